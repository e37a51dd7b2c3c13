/*
 * Builds a straight segment as a shape whose child 0 is the drawn primitive, then hangs
 * arrowheads, ticks, marks, perpendiculars, altitudes and labels on it as further children. The
 * geometry has one source, the primitive reached through m_segment: queries and edits forward to
 * it, and decorations compute their positions from it when they are added. Later edits here do not
 * move decorations already added, so the segment should have its final ends first. The pointer is
 * a shortcut into the child list, so whatever replaces the children must be followed by
 * attachSegment.
 */
#include "mlinesegment.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "melementstyle.h"
#include "mexception.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "notationfigures.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <memory>

// The factory's object has no children; serialize then supplies them and sets the primitive
// pointer.
VELTO_IMPLEMENT_SERIAL_FACTORY(MLineSegment, "MShape", 1, []() -> CObject* { return new MLineSegment; })

namespace {

constexpr std::int32_t linesegmentArchiveVersion = 1;

// Arrowheads sit this far (times the pen width) beyond the end they mark; a pulled-in arrow has its
// tip this much inside the old end.
constexpr double arrowTipFactor = 1.75;
constexpr double arrowPullIn = 18.0;
constexpr double tickSpacing = 70.0;
constexpr double markSpacing = 115.0;
// Arms of perpendiculars and base extensions shorter than this get no bracket of their own.
constexpr double bracketArmMinimum = 210.0;
// Distance from the nearer base end to an altitude's foot above which the bracket's arm can point
// back at that end.
constexpr double bracketReach = 154.0;
constexpr double baseExtensionMargin = 210.0;
constexpr double labelGap = 50.0;
constexpr double startLabelGap = 10.0;

// Placement codes are character values, 45, 50 and 40. The label methods test for the first two
// and treat every other value as along.
constexpr int placementCentred = '-';
constexpr int placementByDirection = '2';
constexpr int placementAlong = '(';

bool isZeroVector(const MVector& v)
{
    return v.x == 0 && v.y == 0;
}

// The dashed red style of altitudes and their base extensions.
MElementStyle altitudeStyle()
{
    // Colours are 0x00BBGGRR, so 0x0000FF is red.
    return MElementStyle(0x0000FF, 10, 0x1101);
}

} // namespace

// Construction

MLineSegment::MLineSegment() : MShape(CString(" Group")) {}

MLineSegment::MLineSegment(const MPoint& start, const MPoint& end, const CString& name)
    : MShape(name + " Group")
{
    // The primitive has to be the first child added, because attachSegment looks for it at index 0
    // after a copy or a load.
    m_segment = new MSimpleLineSegment(start, end, name);
    addChild(m_segment);
}

MLineSegment::MLineSegment(double x1, double y1, double x2, double y2, const CString& name)
    : MLineSegment(MPoint(x1, y1), MPoint(x2, y2), name)
{
}

MLineSegment::MLineSegment(const MShape& other) : MShape()
{
    // The children are deep copies, so the pointer has to be looked up again among this object's
    // own children; the source's pointer would refer to the source's primitive.
    MShape::operator=(other);
    attachSegment();
}

MLineSegment::MLineSegment(const MLineSegment& other) : MShape()
{
    MShape::operator=(other);
    attachSegment();
}

MLineSegment& MLineSegment::operator=(const MShape& other)
{
    if (&other != this) {
        MShape::operator=(other);
        attachSegment();
    }
    return *this;
}

MLineSegment& MLineSegment::operator=(const MLineSegment& other)
{
    // The cast selects the MShape overload; without it this operator would call itself forever.
    return operator=(static_cast<const MShape&>(other));
}

MLineSegment::~MLineSegment() = default;

void MLineSegment::attachSegment()
{
    // The cast gives null when child 0 is some other kind of element, and the methods below test
    // for that.
    m_segment = dynamic_cast<MSimpleLineSegment*>(childAt(0));
}

// Queries

MPoint MLineSegment::startPoint() const
{
    return m_segment ? m_segment->start() : MPoint();
}

MPoint MLineSegment::endPoint() const
{
    return m_segment ? m_segment->end() : MPoint();
}

MVector MLineSegment::direction() const
{
    return m_segment ? m_segment->direction() : MVector();
}

double MLineSegment::length() const
{
    return m_segment ? m_segment->length() : 0.0;
}

MPoint MLineSegment::midpoint() const
{
    return m_segment ? m_segment->midpoint() : MPoint();
}

MPoint MLineSegment::pointAt(double t) const
{
    return m_segment ? m_segment->pointAt(t) : MPoint();
}

double MLineSegment::distanceToLine(const MPoint& p) const
{
    return m_segment ? m_segment->distanceToLine(p) : 0.0;
}

int MLineSegment::isPointOnLeft(const MPoint& p) const
{
    return m_segment && m_segment->isOnLeft(p) ? 1 : 0;
}

int MLineSegment::intersection(const MLineSegment& other, MPoint& out) const
{
    if (!m_segment || !other.m_segment)
        return 0;
    return m_segment->intersect(*other.m_segment, out) ? 1 : 0;
}

// Editing

void MLineSegment::setStartPoint(const MPoint& p)
{
    if (m_segment)
        m_segment->setStart(p);
}

void MLineSegment::setEndPoint(const MPoint& p)
{
    if (m_segment)
        m_segment->setEnd(p);
}

void MLineSegment::reverse()
{
    if (m_segment)
        m_segment->swapEnds();
}

void MLineSegment::extendStart(double d)
{
    if (m_segment)
        m_segment->extendStart(d);
}

void MLineSegment::extendEnd(double d)
{
    if (m_segment)
        m_segment->extendEnd(d);
}

// Arrowheads

MSimplePolygon* MLineSegment::addArrowAtStart(double size, int pullIn)
{
    if (!m_segment)
        return nullptr;
    const double w = m_segment->style().width();
    // Taken before the end moves: pulling in by more than the segment's length would reverse the
    // direction, and the arrow would then point the wrong way.
    const MVector u = direction();
    if (pullIn)
        m_segment->setStart(m_segment->start() + u * (arrowTipFactor * w + arrowPullIn));
    const MPoint tip = m_segment->start() + (-u) * (arrowTipFactor * w);
    return addArrowhead(tip, -u, size, name() + " Point 1 Arrow");
}

MSimplePolygon* MLineSegment::addArrowAtEnd(double size, int pullIn)
{
    if (!m_segment)
        return nullptr;
    const double w = m_segment->style().width();
    const MVector u = direction();
    // With width 10 the end moves in by 17.5 + 18 = 35.5; the tip then sits 17.5 beyond the new
    // end, which is 18 inside the old one.
    if (pullIn)
        m_segment->setEnd(m_segment->end() + (-u) * (arrowTipFactor * w + arrowPullIn));
    const MPoint tip = m_segment->end() + u * (arrowTipFactor * w);
    return addArrowhead(tip, u, size, name() + " Point 2 Arrow");
}

MSimplePolygon* MLineSegment::addArrows(double size, int pullIn)
{
    // With pullIn both ends move, so the end arrow is placed on a segment the start arrow has
    // already shortened.
    addArrowAtStart(size, pullIn);
    return addArrowAtEnd(size, pullIn);
}

// Ticks and parallel marks

void MLineSegment::addTicks(int count, double fraction, double size, int colour, const MVector& direction)
{
    if (!m_segment)
        return;
    const MVector along = this->direction();
    const MVector step = along * (tickSpacing * size);
    // A given direction changes only how each tick is turned; the spacing still runs along the
    // segment.
    const MVector across = isZeroVector(direction) ? along : direction;
    // Centres the row on the point: at size 1, three ticks lie at −70, 0 and 70, two at −35 and
    // 35. A count of 0 or less draws nothing.
    const MPoint first = pointAt(fraction) + step * (-(count - 1) / 2.0);
    for (int i = 1; i <= count; ++i) {
        const MPoint centre = first + step * double(i - 1);
        CString tickName;
        tickName.format("%s Tick %i", name().data(), i);
        MSimpleLineSegment* tick = addTickSegment(centre, across, size, tickName);
        if (tick)
            tick->style().setColor(colour);
    }
}

void MLineSegment::addMarks(int count, double fraction, double size, const MVector& direction, int colour)
{
    if (!m_segment)
        return;
    MVector d = direction;
    if (isZeroVector(d)) {
        // Default marks point into the upper half-plane (or along +x).
        d = this->direction();
        double angle = d.angle();
        if (angle < 0)
            angle += 360.0;
        // Marks on parallel segments drawn in opposite senses thus point the same way: −30 becomes
        // 330 and is flipped to 150, and 180 is flipped to 0. A direction passed in by the caller
        // is not flipped.
        if (angle >= 180.0)
            d = -d;
    }
    const MVector step = d * (markSpacing * size);
    // The tips average a quarter step ahead of the point. At size 1 with a unit direction the step
    // is 115: one mark has its tip at 28.75, two have theirs at −28.75 and 86.25.
    const MPoint first = pointAt(fraction) + step * (-(count - 0.5) / 2.0) + step * 0.5;
    for (int i = 1; i <= count; ++i) {
        const MPoint tip = first + step * double(i - 1);
        CString markName;
        markName.format("%s Mark %i", name().data(), i);
        MSimplePolygon* mark = addMarkTriangle(tip, step, size, markName);
        if (mark)
            mark->style().setColor(colour);
    }
}

// Perpendiculars

MLineSegment* MLineSegment::addPerpendicular(double leftLength, double rightLength, double fraction,
                                             int withBracket, const CString& name)
{
    if (!m_segment)
        return nullptr;
    const MVector u = direction();
    const MVector right = u.rotated(-90) * rightLength;
    const MVector left = u.rotated(90) * leftLength;
    const MPoint centre = pointAt(fraction);
    // Runs from the right-hand end to the left-hand end, so its start point is the one on the
    // right.
    auto* perpendicular = new MLineSegment(centre + right, centre + left, name);
    addChild(perpendicular);

    if (withBracket) {
        // The end farther from the crossing gives the bracket the longer arm along the base.
        const MPoint reference = fraction >= 0.5 ? m_segment->start() : m_segment->end();
        const CString bracketName = name + " Right Angle Bracket";
        // Only the longer side can carry the bracket, and equal lengths choose the left. An arm of
        // exactly 210 gets none.
        if (rightLength > leftLength) {
            if (rightLength > bracketArmMinimum)
                addRightAngleBracket(reference, centre, centre + right, 1.0, 0, bracketName);
        } else if (leftLength > bracketArmMinimum) {
            addRightAngleBracket(reference, centre, centre + left, 1.0, 0, bracketName);
        }
    }
    return perpendicular;
}

MLineSegment* MLineSegment::dropPerpendicular(const MPoint& from, int withBracket, const CString& name, double size)
{
    if (!m_segment)
        return nullptr;
    const MElementStyle style = altitudeStyle();
    const MPoint start = m_segment->start();
    const MPoint end = m_segment->end();

    // The foot for a point on the right, where a clockwise polygon's interior lies.
    const double dist = distanceToLine(from);
    // For a base from (0, 0) to (100, 0) and a point at (30, −40), the distance is 40 and the foot
    // is (30, 0).
    const MPoint foot = from + direction().rotated(90) * dist;

    auto* altitude = new MLineSegment(from, foot, name);
    altitude->setStyle(style);
    altitude->propagateStyle();
    addChild(altitude);

    const double l = foot.distanceTo(start);
    const double m = foot.distanceTo(end);
    const double o = length();
    const CString bracketName = name + " Right Angle Bracket";

    // A foot between the ends gives l + m = o, and one lying e outside gives o + 2e. The 1% margin
    // absorbs rounding: on a base of 1000, a foot up to 5 beyond an end still counts as inside.
    if (l + m > 1.01 * o) {
        // The foot lies outside: extend the base from the nearer end past the foot.
        const bool beyondEnd = l > m;
        const MPoint base = beyondEnd ? end : start;
        const double reach = beyondEnd ? m : l;
        // The extension ends 210 past the foot: with the foot 100 beyond the end it is 310 long.
        const MVector extension = MVector(base, foot).unit() * (reach + baseExtensionMargin);
        if (withBracket) {
            // When the foot is close to the base end, the arm points to the extension's far tip
            // instead, 210 from the foot, so that the bracket has room.
            const MPoint arm = reach > bracketReach ? base : base + extension;
            addRightAngleBracket(from, foot, arm, size, 0x0000FF, bracketName);
        }
        auto* baseExtension =
            new MLineSegment(base, base + extension, name + " Base Extension");
        baseExtension->setStyle(style);
        baseExtension->propagateStyle();
        addChild(baseExtension);
    } else if (withBracket) {
        // The arm runs towards the farther end, which leaves the bracket the most room.
        addRightAngleBracket(from, foot, l > m ? start : end, size, 0x0000FF, bracketName);
    }
    return altitude;
}

// Labels

MLabel* MLineSegment::addLabel(const MLabel& label, int leftSide, double fraction, double distance, int placement,
                               const CString& name, int withDot)
{
    const MPoint at = pointAt(fraction);
    // The dot goes in before the label, and so precedes it among the children.
    if (withDot)
        addChild(new MPointElement(at, CString()));

    MVector n = direction().rotated(90);
    if (!leftSide)
        n = -n;

    auto* placed = new MLabel(label);
    placed->setName(name.isEmpty() ? this->name() + " Label" : name);
    if (placement == placementCentred) {
        placed->setAlignment(MLabel::AlignCentred);
        // The label's centre lies on the anchor, so half its diagonal is added to keep the box off
        // the segment at any angle.
        placed->setAnchor(at + n * (labelHalfDiagonal(*placed) + distance));
    } else {
        // The order matters: setAlignment drops the direction, and setDirection works out the
        // placement from the anchor, which setAnchor alone does not refresh. So alignment comes
        // first, then anchor, then direction.
        if (placement != placementByDirection)
            placed->setAlignment(MLabel::AlignAlong);
        placed->setAnchor(at + n * (distance + labelGap));
        placed->setDirection(n);
    }
    addChild(placed);
    return placed;
}

MLabel* MLineSegment::addStartLabel(const MLabel& label, int placement, const CString& name)
{
    const MPoint start = startPoint();
    // Points from the end to the start, so the label moves outwards, off the segment.
    const MVector d = MVector(endPoint(), start).unit();

    auto* placed = new MLabel(label);
    // Unlike in addLabel, an empty name stays empty.
    placed->setName(name);
    if (placement == placementCentred) {
        placed->setAlignment(MLabel::AlignCentred);
        placed->setAnchor(start + d * (labelHalfDiagonal(*placed) + startLabelGap));
    } else if (placement == placementByDirection) {
        placed->setAnchor(start + d * (labelHalfDiagonal(*placed) + startLabelGap));
        placed->setDirection(d);
    } else {
        placed->setAlignment(MLabel::AlignAlong);
        // No half diagonal is needed here, since along mode itself moves the box until it clears
        // the anchor.
        placed->setAnchor(start + d * startLabelGap);
        placed->setDirection(d);
    }
    addChild(placed);
    return placed;
}

MLabel* MLineSegment::addLengthLabel(int leftSide, double length, double step, double scale)
{
    // A positive length is shown without applying scale. A measured one is divided by it, unless
    // scale is practically 0: 1234 at scale 100 gives 12.34 before rounding.
    double value = length;
    if (value <= 0) {
        value = this->length();
        if (!nearlyEqual(scale, 0.0))
            value /= scale;
    }
    // A step of 0 (or less) would divide by zero: the value is then shown as it is.
    if (step > 0)
        value = roundToMultiple(value, step);

    MLabel number;
    numberWithUnitLabel(number, value, CString(), 9, 0);
    // The local label can be passed because addLabel places a copy of it.
    return addLabel(number, leftSide, 0.5, 0, placementAlong, CString(), 0);
}

// Archive

void MLineSegment::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(linesegmentArchiveVersion);
        return;
    }
    // The shape part replaces the children, so the field never points at a deleted primitive,
    // not even when reading fails half-way.
    m_segment = nullptr;
    try {
        MShape::serialize(ar);
    } catch (...) {
        // Picks up whatever child 0 is left after the failed read, so the object stays consistent
        // while the error travels on.
        attachSegment();
        throw;
    }
    attachSegment();
    // The version follows the shape part, as in writing. It is checked after the pointer is set,
    // so the object is already consistent if this throws.
    const std::int32_t version = ar.readInt32();
    if (version > linesegmentArchiveVersion)
        throwFutureVersionError();
}
