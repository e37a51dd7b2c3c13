#pragma once

// The label check: every figure, graph and chart a question carries is walked, and each label is
// held against the other labels and against the line art (segments, polylines, polygons, arcs,
// circles, ellipses, curves, dots) that is not its own. A label's own line art is that of the part
// it labels: the shape holding the label when that shape holds no other label (a segment with its
// length, an angle's arcs with its measure, an axis with its name), and a dot at the label's
// attach point. Boxes are the labels' painted pixels; a crossing counts when a line reaches more
// than one pixel at 96 dpi into a box, or two boxes share more than that much both ways.

#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeometryelement.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "mverticallist.h"
#include "randomfunctions.h"
#include "segmentbox.h"
#include "topictestkit.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace labelcheck {

// One pixel at 96 dpi, in twips: how far ink is measured.
constexpr double tolerance = 15.0;

struct Label
{
    const MLabel* label = nullptr;
    const MShape* parent = nullptr;
    QRectF box;   // y upward
};

struct Art
{
    const MGeometryElement* element = nullptr;
    QList<const MShape*> ancestors;
    QList<QPolygonF> strokes;
};

inline QString elementText(const MGeometryElement* e)
{
    QString name = e->name().toQString();
    if (const auto* label = dynamic_cast<const MLabel*>(e)) {
        const QString text = label->content().toPlainText().toQString();
        return name.isEmpty() ? QStringLiteral("label \"%1\"").arg(text)
                              : QStringLiteral("label \"%1\" (%2)").arg(text, name);
    }
    const QString kind = e->runtimeClass()->className().toQString();
    return name.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, name);
}

inline QPolygonF cubic(const MPoint& p0, const MPoint& c1, const MPoint& c2, const MPoint& p1)
{
    QPolygonF out;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0, u = 1 - t;
        out << QPointF(u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p1.x,
                       u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p1.y);
    }
    return out;
}

inline QPolygonF circlePoints(const MPoint& c, double r, double from, double to)
{
    QPolygonF out;
    const int steps = std::max(4, int(std::ceil((to - from) / 5)));
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * M_PI / 180;
        out << QPointF(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return out;
}

// The strokes of a primitive in figure coordinates; empty for what draws no line.
inline QList<QPolygonF> strokesOf(const MGeometryElement* e)
{
    auto poly = [](const auto& points, bool close) {
        QPolygonF out;
        for (const MPoint& p : points)
            out << QPointF(p.x, p.y);
        if (close && !out.isEmpty())
            out << out.first();
        return out;
    };
    if (const auto* s = dynamic_cast<const MSimpleLineSegment*>(e))
        return {QPolygonF({QPointF(s->start().x, s->start().y), QPointF(s->end().x, s->end().y)})};
    // A shading (filled, no outline width) tints what lies under it and draws no line.
    if (const auto* p = dynamic_cast<const MSimplePolygon*>(e))
        return p->filled() && p->style().width() == 0 ? QList<QPolygonF>() : QList<QPolygonF>{poly(p->points(), true)};
    if (const auto* p = dynamic_cast<const MSimplePolyLine*>(e))
        return {poly(p->points(), false)};
    if (const auto* a = dynamic_cast<const MSimpleArc*>(e))
        return {circlePoints(a->centre(), a->radius(), a->startAngle(), a->endAngle())};
    if (const auto* c = dynamic_cast<const MSimpleCircle*>(e))
        return {circlePoints(c->centre(), c->radius(), 0, 360)};
    if (const auto* d = dynamic_cast<const MPointElement*>(e))
        return {circlePoints(d->point(), std::max(1, d->style().width()) / 2.0, 0, 360)};
    if (const auto* el = dynamic_cast<const MSimpleEllipse*>(e)) {
        QList<QPolygonF> out;
        const auto& p = el->points();
        for (int k = 0; k + 3 < MSimpleEllipse::PointCount; k += 3)
            out << cubic(p[k], p[k + 1], p[k + 2], p[k + 3]);
        return out;
    }
    if (const auto* b = dynamic_cast<const MSimpleBezierFigure*>(e)) {
        QList<QPolygonF> out;
        const QList<MPoint> p = b->pointArray();
        for (int k = 0; k + 3 < p.size(); k += 3)
            out << cubic(p[k], p[k + 1], p[k + 2], p[k + 3]);
        return out;
    }
    return {};
}

inline void collect(const MShape* shape, QList<const MShape*> ancestors, QList<Label>* labels, QList<Art>* art)
{
    ancestors << shape;
    for (MGeometryElement* child : shape->children()) {
        if (const auto* sub = dynamic_cast<const MShape*>(child)) {
            collect(sub, ancestors, labels, art);
        } else if (const auto* label = dynamic_cast<const MLabel*>(child)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            if (label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1) && maxX > minX && maxY > minY)
                labels->append({label, shape, QRectF(QPointF(minX, minY), QPointF(maxX, maxY))});
        } else {
            QList<QPolygonF> strokes = strokesOf(child);
            if (!strokes.isEmpty())
                art->append({child, ancestors, strokes});
        }
    }
}

inline int labelsIn(const MShape* shape)
{
    return shape->labelCount();
}

// The art is the label's own: it lies in the part the label names (a part holding that label alone,
// parentLabels being the count labelsIn gives for the label's parent), or is the dot it is attached to.
inline bool isOwn(const Label& label, int parentLabels, const Art& art, const MShape* root)
{
    if (label.parent != root && parentLabels == 1 && art.ancestors.contains(label.parent))
        return true;
    if (label.label->hasAttachPoint()) {
        if (const auto* dot = dynamic_cast<const MPointElement*>(art.element)) {
            const MPoint a = label.label->attachPoint();
            return std::hypot(dot->point().x - a.x, dot->point().y - a.y) < 1;
        }
    }
    return false;
}

inline bool segmentEntersBox(QPointF p, QPointF q, const QRectF& box)
{
    // The box is y upward: its top() is its lowest y.
    return segmentMeetsBox(MPoint(p.x(), p.y()), MPoint(q.x(), q.y()), box.left(), box.right(), box.top(), box.bottom());
}

// The collisions in one figure, each as "first / second".
inline QStringList figureCollisions(const MShape& figure)
{
    QList<Label> labels;
    QList<Art> art;
    collect(&figure, {}, &labels, &art);
    QStringList found;
    // Counted once per part: a part's count walks all of it.
    QHash<const MShape*, int> partLabels;
    for (int i = 0; i < labels.size(); ++i) {
        const QRectF inner = labels[i].box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
        for (int j = i + 1; j < labels.size(); ++j) {
            const QRectF shared = labels[i].box.intersected(labels[j].box);
            if (shared.width() > tolerance && shared.height() > tolerance)
                found << elementText(labels[i].label) + " / " + elementText(labels[j].label);
        }
        if (inner.width() <= 0 || inner.height() <= 0)
            continue;
        const MShape* parent = labels[i].parent;
        auto counted = partLabels.constFind(parent);
        if (counted == partLabels.cend())
            counted = partLabels.insert(parent, labelsIn(parent));
        for (const Art& a : art) {
            if (isOwn(labels[i], *counted, a, &figure))
                continue;
            bool crosses = false;
            for (const QPolygonF& stroke : a.strokes) {
                for (int k = 0; k + 1 < stroke.size() && !crosses; ++k)
                    crosses = segmentEntersBox(stroke[k], stroke[k + 1], inner);
            }
            if (crosses)
                found << elementText(labels[i].label) + " / " + elementText(a.element);
        }
    }
    return found;
}

// The corners of a figure: where two of its straight lines (segments, sides of polygons and
// polylines) at least minLength long cross or end on one another. Ticks, brackets and arrowheads
// are shorter and make none; a line continued by another in its direction makes none either.
inline QList<QPointF> figureVertices(const MShape& figure, double minLength = 300)
{
    QList<Label> labels;
    QList<Art> art;
    collect(&figure, {}, &labels, &art);
    QList<QLineF> lines;
    for (const Art& a : art) {
        if (!dynamic_cast<const MSimpleLineSegment*>(a.element) && !dynamic_cast<const MSimplePolygon*>(a.element)
            && !dynamic_cast<const MSimplePolyLine*>(a.element))
            continue;
        for (const QPolygonF& stroke : a.strokes)
            for (int k = 0; k + 1 < stroke.size(); ++k)
                if (QLineF(stroke[k], stroke[k + 1]).length() >= minLength)
                    lines << QLineF(stroke[k], stroke[k + 1]);
    }
    QList<QPointF> corners;
    const auto add = [&corners](QPointF p) {
        for (const QPointF& c : std::as_const(corners))
            if (QLineF(c, p).length() < 1)
                return;
        corners << p;
    };
    for (int i = 0; i < lines.size(); ++i) {
        for (int j = i + 1; j < lines.size(); ++j) {
            const double turn = std::fabs(lines[i].angleTo(lines[j]));
            if (std::min(std::fmod(turn, 180.0), 180 - std::fmod(turn, 180.0)) < 1)
                continue;
            QPointF at;
            if (lines[i].intersects(lines[j], &at) == QLineF::BoundedIntersection) {
                add(at);
                continue;
            }
            for (QPointF p : {lines[i].p1(), lines[i].p2()})
                for (QPointF q : {lines[j].p1(), lines[j].p2()})
                    if (QLineF(p, q).length() < 1)
                        add(p);
        }
    }
    return corners;
}

// An angle label reads as the angle at the corner it lies nearest: the centre of its box lies
// nearer vertex, the corner of its own angle, than any other corner of the figure
// (figureVertices). Empty when it does, else what is wrong.
inline QString angleLabelVertexProblem(const MShape& figure, const MLabel& label, QPointF vertex)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
        return QStringLiteral("%1 has no box").arg(elementText(&label));
    const QPointF centre((minX + maxX) / 2.0, (minY + maxY) / 2.0);
    const double own = QLineF(centre, vertex).length();
    for (const QPointF& corner : figureVertices(figure)) {
        const double other = QLineF(centre, corner).length();
        if (QLineF(corner, vertex).length() >= 1 && other <= own)
            return QStringLiteral("%1 lies %2 from its vertex (%3, %4) but %5 from the corner (%6, %7)")
                .arg(elementText(&label))
                .arg(own, 0, 'f', 0).arg(vertex.x(), 0, 'f', 0).arg(vertex.y(), 0, 'f', 0)
                .arg(other, 0, 'f', 0).arg(corner.x(), 0, 'f', 0).arg(corner.y(), 0, 'f', 0);
    }
    return QString();
}

inline void collectListFigures(const MMathList& list, QList<const MShape*>* out)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MShape* shape = item->shape())
            out->append(shape);
        else if (const MVerticalList* lines = item->verticalList()) {
            for (int k = 0; k < lines->lineCount(); ++k)
                if (const MMathList* line = lines->line(k))
                    collectListFigures(*line, out);
        }
    }
}

// Every figure a question carries, with where it is.
inline QList<QPair<QString, const MShape*>> questionFigures(const MExpQuestion& q)
{
    QList<QPair<QString, const MShape*>> out;
    auto add = [&out](const QString& where, const MMathList& list) {
        QList<const MShape*> shapes;
        collectListFigures(list, &shapes);
        for (const MShape* s : shapes)
            out.append({where, s});
    };
    add(QStringLiteral("question"), q.questionMath());
    for (int i = 0; i < 5; ++i)
        if (const MMathList* choice = q.choice(i))
            add(QStringLiteral("choice %1").arg(i + 1), *choice);
    add(QStringLiteral("answer"), q.specialFreeResponseAnswer());
    // The answer figure is drawn over the work figure: together they are checked in setCollisions.
    if (q.workShape() && !q.answerShape())
        out.append({QStringLiteral("work figure"), q.workShape()});
    if (q.answerShape() && !q.workShape())
        out.append({QStringLiteral("answer figure"), q.answerShape()});
    if (q.multipleChoiceShape())
        out.append({QStringLiteral("choices figure"), q.multipleChoiceShape()});
    return out;
}

// The collisions in the figures of one question, each named with the question's seed.
inline QStringList questionCollisions(const MExpQuestion& q, unsigned seed)
{
    QStringList found;
    for (const auto& [where, figure] : questionFigures(q))
        for (const QString& c : figureCollisions(*figure))
            found << QStringLiteral("seed %1, %2: %3").arg(seed).arg(where, c);
    if (q.workShape() && q.answerShape()) {
        MShape both;
        q.workWithAnswer(&both);
        for (const QString& c : figureCollisions(both))
            found << QStringLiteral("seed %1, work figure with its answer: %2").arg(seed).arg(c);
    }
    return found;
}

// One question of the class at the preset, multiple choice, from the seed on a fresh set: its
// collisions, or that it made none.
inline QString seedCollisionsProblem(const QByteArray& className, const QString& preset, unsigned seed)
{
    QString problem;
    std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, QuestionMultipleChoice, &problem);
    if (!set)
        return problem;
    threadSrand(seed);
    std::unique_ptr<MExpQuestion> q(set->generateQuestion());
    if (!q)
        return QStringLiteral("seed %1: no question").arg(seed);
    return questionCollisions(*q, seed).join(QStringLiteral("\n"));
}

} // namespace labelcheck

// Rows ---------------------------------------------------------------------------------------------

// Seeded questions of each class/preset row of the label check.
constexpr int labelCheckQuestionCount = 60;
// Those of each row with an option clicked beyond its preset.
constexpr int labelCheckOptionQuestionCount = 10;

// The rows class/preset of a family's classes: factory settings and each preset, then each option
// beyond the presets (forEachOptionRow) that a click reaches in the format, by default multiple
// choice so that figures among the choices are checked too.
inline void addLabelCheckRows(const QByteArray& family, int optionFormat = QuestionMultipleChoice)
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("option");
    const QList<QByteArray> classes = topicFamilyClasses(family);
    for (const QByteArray& name : classes)
        for (const char* preset : {"factory", "easy", "medium", "hard"})
            QTest::addRow("%s/%s", name.constData(), preset) << name << QString::fromLatin1(preset) << -1;
    for (const QByteArray& name : classes) {
        forEachOptionRow(name, optionFormat, [&name](const QString& preset, int place, const QString& text) {
            QTest::addRow("%s/%s+%d.%s", name.constData(), qPrintable(preset), place, qPrintable(text))
                << name << preset << place;
        });
    }
    if (classes.isEmpty())
        QTest::newRow(noTopicClassesRow) << QByteArray() << QStringLiteral("factory") << -1;
}
