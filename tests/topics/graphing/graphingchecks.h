#pragma once

// Checks of the graphing topics with the test's own exact arithmetic: a line recovered from what a
// question shows (an equation, intercepts, points), lines read back from the planes the questions
// draw (converted back from drawing units), and the forms a written equation must have.

#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "mpolyline.h"
#include "msimplelinesegment.h"
#include "msimplepolyline.h"
#include "topictestkit.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// a·x + b·y = c with exact coefficients.
struct GraphingLine
{
    ExactFraction a;
    ExactFraction b;
    ExactFraction c;

    bool holdsAt(const ExactFraction& x, const ExactFraction& y) const { return a * x + b * y == c; }
    bool holdsNear(double x, double y) const
    {
        const double scale = std::abs(a.toDouble()) + std::abs(b.toDouble()) + std::abs(c.toDouble());
        return std::abs(a.toDouble() * x + b.toDouble() * y - c.toDouble()) <= 1e-6 * (1 + scale) * 20;
    }
    bool isLine() const { return a.ok && b.ok && c.ok && !(a == ExactFraction::of(0) && b == ExactFraction::of(0)); }
    // Two points of the line.
    QList<QPair<ExactFraction, ExactFraction>> twoPoints() const
    {
        const ExactFraction zero = ExactFraction::of(0);
        const ExactFraction one = ExactFraction::of(1);
        if (b == zero) {
            const ExactFraction x = c / a;
            return {{x, zero}, {x, one}};
        }
        return {{zero, c / b}, {one, (c + -a) / b}};
    }
    // Both describe the same set of points.
    bool sameAs(const GraphingLine& o) const
    {
        return a * o.b == o.a * b && a * o.c == o.a * c && b * o.c == o.b * c;
    }
    QString text() const { return QStringLiteral("%1x + %2y = %3").arg(a.text(), b.text(), c.text()); }
};

inline GraphingLine graphingLineThrough(const ExactFraction& x1, const ExactFraction& y1, const ExactFraction& x2,
                                        const ExactFraction& y2)
{
    // (y2 − y1)·x − (x2 − x1)·y = (y2 − y1)·x1 − (x2 − x1)·y1
    const ExactFraction dy = y2 + -y1;
    const ExactFraction dx = x2 + -x1;
    return {dy, -dx, dy * x1 + -(dx * y1)};
}

// The value of one side with x and y put in.
inline ExactFraction graphingSideAt(const MExpression& side, int x, int y)
{
    MExpression e(side);
    e.substitute('x', MExpression(x), 1);
    e.substitute('y', MExpression(y), 1);
    return exactValueOf(e);
}

// left − right of the equation with x and y put in.
inline ExactFraction graphingEquationAt(const MEquation& eq, int x, int y)
{
    return graphingSideAt(eq.left(), x, y) + -graphingSideAt(eq.right(), x, y);
}

// The line an equation in x and y states, read from its values at three points; fails (not a
// line) for an equation that is not linear in x and y there.
inline GraphingLine graphingLineOf(const MEquation& eq)
{
    const ExactFraction f00 = graphingEquationAt(eq, 0, 0);
    const ExactFraction f10 = graphingEquationAt(eq, 1, 0);
    const ExactFraction f01 = graphingEquationAt(eq, 0, 1);
    const ExactFraction f11 = graphingEquationAt(eq, 1, 1);
    GraphingLine line{f10 + -f00, f01 + -f00, -f00};
    // Linear: the fourth value follows from the other three.
    if (!(f11 == f10 + f01 + -f00))
        return {ExactFraction::failed(), ExactFraction::failed(), ExactFraction::failed()};
    return line;
}

// The plotted lines of a plane (its curves), each as two of its points converted back to units.
struct GraphingDrawnLine
{
    QPointF from;
    QPointF to;
    int colour = -1;
};

// Drawing units back to graph units: through the plane's own mapping, or (a plane held in a math
// item keeps its children but not its window) with twipsPerUnit on both axes.
struct GraphingUnits
{
    const MGeometryGraph* graph = nullptr;
    double twipsPerUnit = 0;

    QPointF operator()(const MPoint& p) const
    {
        if (graph) {
            MGeometryGraph plane(*graph);
            const MPoint u = plane.pointToUnits(p);
            return QPointF(u.x, u.y);
        }
        return QPointF(p.x / twipsPerUnit, p.y / twipsPerUnit);
    }
};

inline void graphingCollectCurves(const GraphingUnits& units, const MShape& shape, QList<GraphingDrawnLine>& out)
{
    for (int i = 0; i < shape.childCount(); ++i) {
        const MGeometryElement* child = shape.childAt(i);
        if (const auto* poly = dynamic_cast<const MPolyLine*>(child)) {
            // Each stroke of the figure, one primitive each.
            for (int k = 0; k < poly->childCount(); ++k) {
                const auto* piece = dynamic_cast<const MSimplePolyLine*>(poly->childAt(k));
                if (piece && piece->count() >= 2)
                    out.append({units(piece->points().first()), units(piece->points().last()),
                                poly->style().colorBgr()});
            }
        } else if (const auto* inner = dynamic_cast<const MShape*>(child)) {
            graphingCollectCurves(units, *inner, out);
        }
    }
}

// The curves plotted on the plane (its children named "Curve"), in graph units; a plane held in a
// math item is converted with twipsPerUnit.
inline QList<GraphingDrawnLine> graphingDrawnLines(const MShape* shape, double twipsPerUnit = 0)
{
    QList<GraphingDrawnLine> lines;
    if (!shape)
        return lines;
    GraphingUnits units;
    units.graph = dynamic_cast<const MGeometryGraph*>(shape);
    units.twipsPerUnit = twipsPerUnit;
    if (!units.graph && twipsPerUnit <= 0)
        return lines;
    for (int i = 0; i < shape->childCount(); ++i) {
        const auto* curve = dynamic_cast<const MShape*>(shape->childAt(i));
        if (curve && curve->name() == CString("Curve"))
            graphingCollectCurves(units, *curve, lines);
    }
    return lines;
}

// The points drawn on the plane, in graph units.
inline QList<QPointF> graphingDrawnPoints(const MShape* shape, double twipsPerUnit = 0)
{
    QList<QPointF> points;
    if (!shape)
        return points;
    GraphingUnits units;
    units.graph = dynamic_cast<const MGeometryGraph*>(shape);
    units.twipsPerUnit = twipsPerUnit;
    for (int i = 0; i < shape->childCount(); ++i) {
        if (const auto* dot = dynamic_cast<const MPointElement*>(shape->childAt(i)))
            points << units(dot->point());
    }
    return points;
}

// The one drawn line of the plane lies on line in the colour: empty when it does.
inline QString graphingPlaneShowsProblem(const MShape* shape, const GraphingLine& line, int colour,
                                         double twipsPerUnit = 0)
{
    const QList<GraphingDrawnLine> drawn = graphingDrawnLines(shape, twipsPerUnit);
    if (drawn.isEmpty())
        return QStringLiteral("no line is drawn on the plane");
    for (const GraphingDrawnLine& d : drawn) {
        if (d.colour != colour)
            return QStringLiteral("a line drawn in colour %1, not %2").arg(d.colour, 0, 16).arg(colour, 0, 16);
        if (!line.holdsNear(d.from.x(), d.from.y()) || !line.holdsNear(d.to.x(), d.to.y()))
            return QStringLiteral("the line drawn through (%1, %2) and (%3, %4) is not %5")
                .arg(d.from.x())
                .arg(d.from.y())
                .arg(d.to.x())
                .arg(d.to.y())
                .arg(line.text());
    }
    return QString();
}

// Both ends of the drawn line lie on the edge of the window -range..range: the plane's scale and
// window are what the conversion assumed.
inline bool graphingEndsOnWindowEdge(const GraphingDrawnLine& d, double range)
{
    // The tracer's last sample may stop a hair short of the edge, and a line leaving near a corner
    // may end on one edge slightly beyond the other.
    const double tolerance = 1e-3 * range;
    for (const QPointF& p : {d.from, d.to}) {
        const double ax = std::abs(p.x());
        const double ay = std::abs(p.y());
        if (ax > range * 1.01 || ay > range * 1.01)
            return false;
        if (std::abs(ax - range) > tolerance && std::abs(ay - range) > tolerance)
            return false;
    }
    return true;
}

// The plane of a choice or question item, else null.
inline const MShape* graphingShapeOf(const MMathList* list)
{
    return list && list->count() == 1 ? list->at(0)->shape() : nullptr;
}

// The equation of a choice or question item, else null.
inline const MEquation* graphingEquationOf(const MMathList* list, int index = 0)
{
    return list && list->count() > index ? list->at(index)->equation() : nullptr;
}

// The plain text of a choice without blanks and with ASCII minus signs.
inline QString graphingChoiceText(const MExpQuestion& q, int index)
{
    QString text = topickit::listPlainText(*q.choice(index));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    return text;
}

inline QString graphingCorrectText(const MExpQuestion& q)
{
    return graphingChoiceText(q, q.correctChoice());
}

// The value of a number item of a list.
inline ExactFraction graphingNumberAt(const MMathList& list, int index)
{
    if (index >= list.count() || !list.at(index)->expression())
        return ExactFraction::failed();
    return exactValueOf(*list.at(index)->expression());
}

inline ExactFraction graphingExact(const MExpression& e)
{
    return exactValueOf(e);
}

// The box the gridlines of a plane span, in drawing units: its window; empty for a figure without
// gridlines.
inline QRectF graphingGridBox(const MShape& plane)
{
    double left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    for (const MGeometryElement* child : plane.children()) {
        const auto* line = dynamic_cast<const MSimpleLineSegment*>(child);
        if (!line || !planeGridlineAxis(*line))
            continue;
        for (const MPoint& p : {line->start(), line->end()}) {
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            bottom = any ? std::min(bottom, p.y) : p.y;
            top = any ? std::max(top, p.y) : p.y;
            any = true;
        }
    }
    return any ? QRectF(QPointF(left, bottom), QPointF(right, top)) : QRectF();
}

// The shapes of the figure that draw a line, ray or curve: those holding polyline strokes (a
// plotted curve's polyline figure, an inequality's boundary group), each with its strokes.
inline void graphingCollectLineFigures(const MShape& shape,
                                       QList<QPair<const MShape*, QList<const MSimplePolyLine*>>>* out)
{
    QList<const MSimplePolyLine*> strokes;
    for (const MGeometryElement* child : shape.children()) {
        if (const auto* stroke = dynamic_cast<const MSimplePolyLine*>(child)) {
            if (stroke->count() >= 2)
                strokes.append(stroke);
        } else if (const auto* inner = dynamic_cast<const MShape*>(child)) {
            graphingCollectLineFigures(*inner, out);
        }
    }
    if (!strokes.isEmpty())
        out->append({&shape, strokes});
}

// Every plotted line, ray or curve of the figure is drawn whole: one unbroken stroke, and with a
// window (graphingGridBox) from one edge of it to another. Empty when so, else what is broken.
inline QString graphingBrokenLinesProblem(const MShape& figure, const QRectF& window = QRectF())
{
    // One pixel at 96 dpi, in twips.
    constexpr double tolerance = 15;
    QList<QPair<const MShape*, QList<const MSimplePolyLine*>>> figures;
    graphingCollectLineFigures(figure, &figures);
    const auto at = [](const MPoint& p) { return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y); };
    QStringList found;
    for (const auto& [line, strokes] : figures) {
        if (strokes.size() != 1) {
            QStringList pieces;
            for (const MSimplePolyLine* stroke : strokes)
                pieces << at(stroke->points().first()) + QStringLiteral("..") + at(stroke->points().last());
            found << QStringLiteral("\"%1\" drawn in %2 pieces: %3")
                         .arg(line->name().toQString())
                         .arg(strokes.size())
                         .arg(pieces.join(", "));
            continue;
        }
        if (window.isEmpty())
            continue;
        for (const MPoint& end : {strokes.first()->points().first(), strokes.first()->points().last()}) {
            const bool inside = end.x >= window.left() - tolerance && end.x <= window.right() + tolerance
                                && end.y >= window.top() - tolerance && end.y <= window.bottom() + tolerance;
            const bool onEdge = std::abs(end.x - window.left()) <= tolerance
                                || std::abs(end.x - window.right()) <= tolerance
                                || std::abs(end.y - window.top()) <= tolerance
                                || std::abs(end.y - window.bottom()) <= tolerance;
            if (!inside || !onEdge)
                found << QStringLiteral("\"%1\" ends at %2, not on the edge of the window")
                             .arg(line->name().toQString(), at(end));
        }
    }
    return found.join(QStringLiteral("; "));
}

// The answer figure of a question drawn over its work plane, alone and in the answered picture:
// its plotted lines whole (graphingBrokenLinesProblem, the window that of the work plane). Empty
// when so or when the question has no such pair.
inline QString graphingAnswerLinesProblem(const MExpQuestion& q)
{
    if (!q.workShape() || !q.answerShape())
        return QString();
    const QRectF window = graphingGridBox(*q.workShape());
    QString problem = graphingBrokenLinesProblem(*q.answerShape(), window);
    if (!problem.isEmpty())
        return QStringLiteral("answer figure: ") + problem;
    MShape answered;
    q.workWithAnswer(&answered);
    problem = graphingBrokenLinesProblem(answered, window);
    return problem.isEmpty() ? QString() : QStringLiteral("answered work plane: ") + problem;
}

// The run's questions of the class at the preset in multiple choice, made with the preference of
// choices shown set to choices (then set back); the first fault found, or empty.
inline QString graphingQuestionsShowing(const QByteArray& className, const QString& preset, int choices,
                                        const TopicRun& run, TopicQuestions* questions)
{
    const int savedChoices = MPreferences::global().numChoices;
    MPreferences::global().numChoices = choices;
    QString problem;
    std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, QuestionMultipleChoice, &problem);
    if (set)
        problem = generateTopicQuestions(*set, run, questions);
    MPreferences::global().numChoices = savedChoices;
    return problem;
}
