/*
 * Holds a chain of cubic Bezier pieces as child 0 of a shape and adds arrowheads, labels and
 * control point marks around it. Curve edits are passed on to that child through m_curve, which is
 * looked up again after each copy, assignment or load. Decorations are worked out from the curve's
 * points at the time of the call and do not follow later edits. Points are stored in one row in
 * which neighbouring pieces share a knot, so knot k has index 3k.
 */
#include "mbezierfigure.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "msimplebezierfigure.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"

#include <cmath>

VELTO_IMPLEMENT_SERIAL(MBezierFigure, "MShape", 1)

namespace {

constexpr std::int32_t bezierfigureArchiveVersion = 1;

// Green marks of the control points.
constexpr int controlColour = 0x00FF00;

// first is the index of the piece's starting knot, and three more points must follow it.
MVector derivativeAt(const MSimpleBezierFigure& curve, int first, double t)
{
    double dx = 0;
    double dy = 0;
    cubicBezierDerivative(curve.pointAt(first), curve.pointAt(first + 1), curve.pointAt(first + 2),
                          curve.pointAt(first + 3), t, dx, dy);
    return MVector(dx, dy);
}

} // namespace

MBezierFigure::MBezierFigure(const CString& name) : MShape(name + " Group")
{
    m_curve = new MSimpleBezierFigure(name);
    addChild(m_curve);
}

MBezierFigure::MBezierFigure(const MShape& other) : MShape(other)
{
    refreshCurve();
}

MBezierFigure::MBezierFigure(const MBezierFigure& other) : MShape(other)
{
    refreshCurve();
}

MBezierFigure& MBezierFigure::operator=(const MShape& other)
{
    MShape::operator=(other);
    refreshCurve();
    return *this;
}

MBezierFigure& MBezierFigure::operator=(const MBezierFigure& other)
{
    return operator=(static_cast<const MShape&>(other));
}

MBezierFigure::~MBezierFigure() = default;

void MBezierFigure::refreshCurve()
{
    // Null when there are no children or the first is no Bezier curve; the other methods then do
    // nothing or return null or 0.
    m_curve = childCount() > 0 ? dynamic_cast<MSimpleBezierFigure*>(childAt(0)) : nullptr;
}

void MBezierFigure::addCurve(MPoint start, MPoint control1, MPoint control2, MPoint end)
{
    if (m_curve)
        m_curve->addCurve(start, control1, control2, end);
}

void MBezierFigure::continueCurve(MPoint control1, MPoint control2, MPoint end)
{
    if (m_curve)
        m_curve->continueCurve(control1, control2, end);
}

int MBezierFigure::curveCount() const
{
    return m_curve ? m_curve->curveCount() : 0;
}

void MBezierFigure::clear()
{
    if (m_curve)
        m_curve->clearPoints();
}

// Arrowheads

MSimplePolygon* MBezierFigure::addStartArrow(double size)
{
    if (!m_curve)
        return nullptr;
    const MPoint p0 = m_curve->pointAt(0);
    const MPoint p1 = m_curve->pointAt(1);
    // The arrow points out of the curve, from the first control point to the start. If the two
    // coincide, the derivative at t = 0 is zero, so it is taken a little way in, at 0.1, and
    // reversed because it runs into the curve.
    const MVector direction = p0 == p1 ? -derivativeAt(*m_curve, 0, 0.1) : MVector(p1, p0);
    return addArrowhead(p0, direction, size, name() + " Start Arrow");
}

MSimplePolygon* MBezierFigure::addEndArrow(double size)
{
    if (!m_curve)
        return nullptr;
    const int last = m_curve->usablePointCount() - 1;
    // The last piece starts three points before the end. Sampling at 0.8 rather than 1 still gives
    // a direction when the last control point lies on the end point.
    const MVector direction = derivativeAt(*m_curve, last - 3, 0.8);
    return addArrowhead(m_curve->pointAt(last), direction, size, name() + " End Arrow");
}

void MBezierFigure::addArrows(double size)
{
    addStartArrow(size);
    addEndArrow(size);
}

// Labels

MLabel* MBezierFigure::labelAtKnot(int k, const MLabel& label, double distance, int placement, CString name)
{
    if (!m_curve)
        return nullptr;
    const int knots = m_curve->knotCount();
    if (k < 0 || k >= knots)
        return nullptr;
    const int index = 3 * k;
    const MPoint knot = m_curve->pointAt(index);
    MVector direction;
    if (k == 0) {
        // At either end of the chain the label direction runs from the neighbouring control point
        // through the knot, away from the curve.
        direction = MVector(m_curve->pointAt(1), knot);
    } else if (k == knots - 1) {
        direction = MVector(m_curve->pointAt(index - 1), knot);
    } else {
        const MPoint before = m_curve->pointAt(index - 1);
        const MPoint after = m_curve->pointAt(index + 1);
        // back and ahead both lead away from the knot, along the piece before and the piece after
        // it. A control point lying on the knot gives no direction, so the derivative close to the
        // knot stands in, reversed for the earlier piece.
        const MVector back = before == knot ? -derivativeAt(*m_curve, index - 3, 0.9) : MVector(knot, before);
        const MVector ahead = after == knot ? derivativeAt(*m_curve, index, 0.1) : MVector(knot, after);
        // Equal lengths make the sum halve the angle between the two, and the minus sign turns it
        // to the outside of the bend. With back at 180 and ahead at 90 degrees the sum is (−20,
        // 20), so the label goes towards (20, −20). On a nearly straight passage the two would
        // cancel out, so the perpendicular to back is used instead.
        if (std::abs(angleBetweenDirections(back.angle(), ahead.angle()) - 180) > 1)
            direction = -(back.unit() * 20 + ahead.unit() * 20);
        else
            direction = back.rotated(90);
    }
    return placeLabelAtPoint(label, knot, direction, distance, placement, name);
}

MLabel* MBezierFigure::labelAtEnd(const MLabel& label, double distance, int placement, CString name)
{
    if (!m_curve)
        return nullptr;
    // Without knots the index is −1, which labelAtKnot refuses.
    return labelAtKnot(m_curve->knotCount() - 1, label, distance, placement, name);
}

void MBezierFigure::showControlPoints()
{
    if (!m_curve || m_curve->points().count() < 4)
        return;
    // Complete pieces only: points past the last knot belong to no piece.
    const int lastKnot = 3 * m_curve->curveCount();
    // Each piece marks only its starting knot, so a shared knot is marked once, and the last one
    // follows after the loop. With two pieces lastKnot is 6 and j takes 0 and 3.
    for (int j = 0; j < lastKnot; j += 3) {
        auto* knot = new MPointElement(m_curve->pointAt(j));
        knot->style().setWidth(90);
        addChild(knot);
        for (int c = 1; c <= 2; ++c) {
            auto* control = new MPointElement(m_curve->pointAt(j + c));
            control->style().setColor(controlColour, 255);
            control->style().setWidth(60);
            addChild(control);
        }
        // The lines join each control point to the knot it belongs to: the first to the start of
        // the piece, the second to its end.
        auto* first = new MSimpleLineSegment(m_curve->pointAt(j), m_curve->pointAt(j + 1));
        auto* second = new MSimpleLineSegment(m_curve->pointAt(j + 2), m_curve->pointAt(j + 3));
        for (MSimpleLineSegment* segment : {first, second}) {
            segment->style().setColor(controlColour, 255);
            segment->style().setPenCode(1);
            addChild(segment);
        }
    }
    auto* end = new MPointElement(m_curve->pointAt(lastKnot));
    end->style().setWidth(90);
    addChild(end);
}

// Archive

void MBezierFigure::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(bezierfigureArchiveVersion);
        return;
    }
    // The children are replaced (possibly only in part when reading fails): point at child 0
    // again however the read ends.
    m_curve = nullptr;
    // The destructor runs on a normal return and when an exception passes through, including the
    // one for a future version, so the object must be declared before the first read.
    struct Refresh
    {
        MBezierFigure* figure;
        ~Refresh() { figure->refreshCurve(); }
    } refresh{this};
    MShape::serialize(ar);
    const std::int32_t version = ar.readInt32();
    if (version > bezierfigureArchiveVersion)
        throwFutureVersionError();
}
