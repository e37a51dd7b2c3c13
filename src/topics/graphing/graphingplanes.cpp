/*
 * Draws lines and inequalities on coordinate planes and recovers them from the finished drawings.
 * Reading back walks the shape tree for named groups, collects the drawn points, divides them by
 * the plane's unit and searches for whole coefficients. ChoicePlanes builds on both directions: to
 * fit a question to another page it reads what each choice shows, then draws the choices and work
 * planes again at the new scale. The shape names and the dashed pen are therefore part of the
 * contract between drawing and reading.
 */
#include "graphingplanes.h"

#include "cstring.h"
#include "melementstyle.h"
#include "mexpquestion.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"

#include <QList>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Largest denominator of a slope or an intercept read back from a plane: far above what the
// topics draw (coordinates within -20..20).
constexpr int readBackDenominators = 1000;

// The first shape of that name below the shape, depth first.
const MShape* namedShapeBelow(const MShape& shape, const char* name)
{
    // A child's own name is tested before its descendants, and the starting shape itself is not
    // tested. Elements that are not shapes have no name to compare and are passed over.
    for (const MGeometryElement* child : shape.children()) {
        const auto* sub = dynamic_cast<const MShape*>(child);
        if (!sub)
            continue;
        if (sub->name() == CString(name))
            return sub;
        if (const MShape* found = namedShapeBelow(*sub, name))
            return found;
    }
    return nullptr;
}

// Every point of the elements of class Element below the shape, in order.
template <class Element>
void pointsBelow(const MShape& shape, QList<MPoint>* points)
{
    // The test for Element comes first: a match gives its points and is not searched further,
    // while other shapes are descended into.
    for (const MGeometryElement* child : shape.children()) {
        if (const auto* element = dynamic_cast<const Element*>(child))
            points->append(element->points());
        else if (const auto* sub = dynamic_cast<const MShape*>(child))
            pointsBelow<Element>(*sub, points);
    }
}

// The tolerance is 1e-6 up to magnitude 1 and grows with the value beyond that, so 3000 may be off
// by 0.003. Coordinates read back from a drawing carry rounding error that an exact test would
// reject.
bool nearWhole(double v)
{
    return std::abs(v - std::round(v)) <= 1e-6 * std::max(1.0, std::abs(v));
}

// The line through the ends of a drawn straight curve (logical units, unit to a graph unit), with
// whole coefficients: the first point and the one farthest from it.
bool lineThroughCurve(const QList<MPoint>& drawn, double unit, MLinearEquation* line)
{
    if (drawn.size() < 2 || !(unit > 0))
        return false;
    const MPoint p(drawn.first().x / unit, drawn.first().y / unit);
    MPoint q = p;
    // Taking the farthest point gives the longest baseline, which keeps rounding errors in the
    // slope small, and it does not depend on the order in which the points were drawn.
    for (const MPoint& d : drawn) {
        const MPoint r(d.x / unit, d.y / unit);
        if (std::hypot(r.x - p.x, r.y - p.y) > std::hypot(q.x - p.x, q.y - p.y))
            q = r;
    }
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (std::hypot(dx, dy) < 1e-6)
        return false;
    // A vertical line has no slope, so it is written a·x = c with the smallest a that makes c
    // whole: x = 2.5 fails at a = 1 and gives 2x = 5 at a = 2.
    if (std::abs(dx) <= 1e-9 * std::abs(dy)) {
        for (int a = 1; a <= readBackDenominators; ++a) {
            if (nearWhole(a * p.x)) {
                *line = MLinearEquation(a, 0, int(std::lround(a * p.x)), 1);
                return true;
            }
        }
        return false;
    }
    // y = m·x + k with m = -A/B and k = C/B.
    const double m = dy / dx;
    const double k = p.y - m * p.x;
    // The smallest b that makes both b·m and b·k whole is the common denominator. With m = 2/3 and
    // k = -1/2 it is 6, which gives -4x + 6y = -3.
    for (int b = 1; b <= readBackDenominators; ++b) {
        if (nearWhole(b * m) && nearWhole(b * k)) {
            *line = MLinearEquation(-int(std::lround(b * m)), b, int(std::lround(b * k)), 1);
            return true;
        }
    }
    return false;
}

} // namespace

MGeometryGraph* newGraphingPlane(int range, double size)
{
    auto* plane = new MGeometryGraph(CString());
    plane->setWindow(-range, range, -range, range, size, size);
    plane->buildAxes(1, 1, 1, 1, GraphUnitsPlain, GraphUnitsPlain, 0);
    return plane;
}

MGeometryGraph* newPlaneWithLine(const MGeometryGraph& plane, const MLinearEquation& line, int colour)
{
    auto* copy = new MGeometryGraph(plane);
    if (const MShape* drawn = copy->plotLinearEquation(&line, colour, 0.01, nullptr))
        copy->moveTickLabelsOffLineArt(*drawn);
    return copy;
}

// Compares by cross products, so no division by a zero coefficient can occur, and in 64 bits
// because a product of two ints may overflow an int. All three pairs are needed: y = 1 and y = 2
// agree on the first two and differ only in the one of b and c.
bool linesCoincide(const MLinearEquation& p, const MLinearEquation& q)
{
    const auto cross = [](int u, int v, int s, int t) { return std::int64_t(u) * t - std::int64_t(v) * s; };
    return cross(p.a(), p.b(), q.a(), q.b()) == 0 && cross(p.a(), p.c(), q.a(), q.c()) == 0
           && cross(p.b(), p.c(), q.b(), q.c()) == 0;
}

bool lineOnPlane(const MShape& plane, int range, MLinearEquation* line)
{
    const MShape* curve = namedShapeBelow(plane, "Curve");
    if (!curve)
        return false;
    QList<MPoint> drawn;
    pointsBelow<MSimplePolyLine>(*curve, &drawn);
    return lineThroughCurve(drawn, planeXUnit(plane, range), line);
}

bool inequalityOnPlane(const MShape& plane, int range, MLinearInequality* inequality)
{
    // Boundary and shading are looked up inside the inequality's own group, so a curve elsewhere
    // on the plane is not mistaken for its boundary.
    const MShape* group = namedShapeBelow(plane, "Inequality");
    const MShape* boundary = group ? namedShapeBelow(*group, "Curve Group") : nullptr;
    const MShape* shading = group ? namedShapeBelow(*group, "Shading") : nullptr;
    if (!boundary || !shading)
        return false;
    const double unit = planeXUnit(plane, range);
    QList<MPoint> drawn;
    pointsBelow<MSimplePolyLine>(*boundary, &drawn);
    MLinearEquation line;
    if (!lineThroughCurve(drawn, unit, &line))
        return false;
    // The shaded region lies on one side of the boundary: so does the middle of its corners.
    QList<MPoint> shaded;
    pointsBelow<MSimplePolygon>(*shading, &shaded);
    if (shaded.isEmpty())
        return false;
    double x = 0;
    double y = 0;
    for (const MPoint& corner : shaded) {
        x += corner.x / unit;
        y += corner.y / unit;
    }
    // The sign of A·x + B·y - C at the mean corner tells the side: for -2x + y = 1 and a mean of
    // (0, 3) it is 2, hence a greater relation. The coefficients come from the line as stored, so
    // the relation fits it even if its constructor changed their signs.
    const double side = line.a() * x / shaded.size() + line.b() * y / shaded.size() - line.c();
    if (std::abs(side) < 1e-6)
        return false;
    // A dashed boundary means that points on the line are excluded.
    const bool strict = boundary->style().penCode() == MElementStyle::normalizePenCode(PenStyleBigDash);
    const int relation = side < 0 ? (strict ? RELATION_LESS : RELATION_LESS_EQUAL)
                                  : (strict ? RELATION_GREATER : RELATION_GREATER_EQUAL);
    *inequality = MLinearInequality(line, relation);
    return true;
}

const MShape* choiceShape(const MExpQuestion& question, int i)
{
    const MMathList* choice = question.choice(i);
    return choice && choice->count() == 1 ? choice->at(0)->shape() : nullptr;
}

template <class Shown>
MGeometryGraph* ChoicePlanes<Shown>::newChoicePlane() const
{
    return newGraphingPlane(range, choiceSize * MExpQuestion::pageFigureScale());
}

template <class Shown>
MMathList ChoicePlanes<Shown>::choice(const MGeometryGraph& bare, const Shown& shown) const
{
    MMathList list;
    list.appendShape(drawChoice(bare, shown));
    return list;
}

template <class Shown>
void ChoicePlanes<Shown>::setWorkPlanes(MExpQuestion& question, const Shown& key) const
{
    const double side = workSize * MExpQuestion::pageFigureScale();
    MGeometryGraph plane(-range, range, -range, range, side, side, 1, 1, 1, 1, CString(), GraphUnitsPlain,
                         GraphUnitsPlain, 0);
    question.setWorkShapeCopy(plane);
    // The answer is drawn over the work plane, the key whole: the numbers under it move where the
    // two are shown together.
    MGeometryGraph answer(plane);
    answer.deleteAllChildren();
    drawKey(answer, key);
    question.setAnswerShapeCopy(answer);
}

template <class Shown>
bool ChoicePlanes<Shown>::fitFiguresToPage(MExpQuestion& question) const
{
    // All five choices are read before one is replaced, so a failure halfway leaves the question
    // untouched.
    std::array<Shown, 5> shown;
    for (int i = 0; i < 5; ++i) {
        const MShape* plane = choiceShape(question, i);
        if (!plane || !read(*plane, range, &shown[size_t(i)]))
            return false;
    }
    const std::unique_ptr<MGeometryGraph> bare(newChoicePlane());
    for (int i = 0; i < 5; ++i)
        question.replaceChoiceFigures(i, choice(*bare, shown[size_t(i)]));
    if (question.workShape())
        setWorkPlanes(question, shown[size_t(question.correctChoice())]);
    return true;
}

// The header declares these instantiations extern, so the member bodies are compiled here only.
// Another Shown type needs a line in both places.
template struct ChoicePlanes<MLinearEquation>;
template struct ChoicePlanes<MLinearInequality>;
