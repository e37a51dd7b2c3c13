/*
 * Builds a cone as a base ellipse and two tangent sides in one tilted view, then adds measurement
 * lines and labels to it. The constructor fixes the child order (base, left side, right side), and
 * the later methods find these parts by index, so nothing may be inserted before them. Height,
 * radius and tilt are kept beside the drawing: the altitude's bracket is computed from them, while
 * the apex and the base are read back from the children.
 */
#include "mcone.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mbezierfigure.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "msimpleellipse.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "solidfunctions.h"

#include <algorithm>

VELTO_IMPLEMENT_SERIAL(MCone, "MShape", 1)

namespace {

constexpr std::int32_t coneArchiveVersion = 1;
constexpr int coneBaseChild = 0;
// Colours are 0x00BBGGRR, so the low byte is the red part.
constexpr int coneRedColour = 0x0000FF;
constexpr int coneLabelAlong = '(';

} // namespace

MCone::MCone(const CString& name) : MShape(name) {}

MCone::MCone(double height, double radius, double tilt, const CString& name)
    : MShape(name), m_height(height), m_radius(radius), m_tilt(nearlyEqual(tilt, 0, 4) ? randomInt(50, 80) : tilt)
{
    auto* base = new MSimpleEllipse(MPoint(0, 0), 2 * radius, 2 * radius, this->name() + " Base");
    // The apex is projected with the same tilt that turns the base on the next line; with
    // different angles the sides would not fit the ellipse.
    const MPoint a = projectPoint3DCoordinates(0, 0, height, 0, m_tilt, 0);
    base->rotate3D(0, m_tilt, 0);

    // The right side touches the upper right quarter of the base, or the lower right one when the
    // apex lies low. A search that compares no slope leaves its point alone, so both start at the
    // base's right end.
    MPoint t = base->pointAt(6);
    double error = 0;
    if (!base->tangentPoint(1, a, t, error)) {
        MPoint lower = base->pointAt(6);
        double lowerError = 0;
        base->tangentPoint(4, a, lower, lowerError);
        // The lower quarter wins only with a strictly smaller error: 0.3 above against 0.1 below
        // moves t, equal errors keep the upper point.
        if (error > lowerError)
            t = lower;
    }

    addChild(base);
    // The base is centred on x = 0, so the left contact point is the right one mirrored: t = (40,
    // 5) gives (-40, 5). This line must end at the apex, because drawnApex reads its end point.
    addChild(new MLineSegment(MPoint(-t.x, t.y), a, this->name() + " Left Side"));
    addChild(new MLineSegment(a, t, this->name() + " Right Side"));
}

MCone::MCone(const MCone& other)
    : MShape(other), m_height(other.m_height), m_radius(other.m_radius), m_tilt(other.m_tilt)
{
}

MCone& MCone::operator=(const MCone& other)
{
    if (&other != this) {
        MShape::operator=(other);
        m_height = other.m_height;
        m_radius = other.m_radius;
        m_tilt = other.m_tilt;
    }
    return *this;
}

MCone::~MCone() = default;

MPoint MCone::drawnApex() const
{
    const auto* side = dynamic_cast<const MLineSegment*>(childAt(1));
    return side ? side->endPoint() : MPoint();
}

MLineSegment* MCone::addAltitude(int withBracket, double bracketSize, const CString& name)
{
    const MPoint foot = solidEllipseCentre(*this, coneBaseChild);
    MLineSegment* altitude = addMeasurementLine(this, foot, drawnApex(), name, " Altitude");
    if (withBracket) {
        // Drawn upright in the plane of the altitude and a radius, then laid into the view.
        MShape* bracket = addRightAngleBracket(MPoint(0, m_height), foot, MPoint(m_radius, 0), bracketSize,
                                               coneRedColour, altitude->name() + " Bracket");
        // Tilt 90 needs no turn, and tilt 60 turns the bracket by -30.
        bracket->rotate3D(0, m_tilt - 90, 0);
    }
    return altitude;
}

MLineSegment* MCone::addDiameter(const CString& name)
{
    return addMeasurementLine(this, solidEllipsePoint(*this, coneBaseChild, 0),
                              solidEllipsePoint(*this, coneBaseChild, 6), name, " Diameter");
}

MLineSegment* MCone::addRadius(const CString& name)
{
    return addMeasurementLine(this, solidEllipseCentre(*this, coneBaseChild),
                              solidEllipsePoint(*this, coneBaseChild, 6), name, " Radius");
}

MLabel* MCone::addRadiusLabel(MLabel label)
{
    // The radius is added before the fit is tested, so it stays in the figure whichever place the
    // label gets.
    MLineSegment* r = addRadius(CString());
    const MIntSize size = label.size();
    const double w = size.width;
    const double h = size.height;
    const auto* base = dynamic_cast<const MSimpleEllipse*>(childAt(coneBaseChild));
    const double v = base ? base->height() : 0;
    const double wide = base ? base->width() : 0;
    const double length = r->length();

    // Inside the base ellipse, beside the radius, when the label's box clears the outline.
    const double across = (h / 2 + 145) / (v / 2);
    // The label's far corner, with its margins, is measured in half-axes of the ellipse and lies
    // inside when the squares add up to less than 1. For a base 1000 wide and 700 high, a 200 by
    // 100 label gives 0.75 along and about 0.56 across, sum 0.87, and fits; a 300 wide one gives
    // 0.85 along, sum 1.03, and gets the leader. Without a base the divisions by zero also lead to
    // the leader.
    const double along = (w / 2 + length / 2 + 25) / (wide / 2);
    if (across * across + along * along < 1)
        return r->addLabel(label, 0, 0.5, 0, coneLabelAlong, CString(), 0);

    // Otherwise a leader curving down and to the right from just below the middle of the radius.
    const MPoint p = r->pointAt(0.5) + r->direction().rotated(-90) * 25;
    // The leader grows with the base but not below the size for a half height of 180. A base 700
    // high gives s = 1.4, so the leader ends 210 to the right of p and 420 below it. The last
    // control point is level with the end, so the curve arrives horizontally.
    const double s = std::max(180.0, v / 2) * 0.004;
    const MPoint p2 = p + MVector(0, -200) * s;
    const MPoint p3 = p2 + MVector(50, -100) * s;
    const MPoint p4 = p3 + MVector(100, 0) * s;
    auto* leader = new MBezierFigure(name() + " Radius Leader");
    leader->addCurve(p, p2, p3, p4);
    leader->addStartArrow(0.75);
    MLabel* placed = leader->labelAtEnd(label, 30, coneLabelAlong, CString());
    addChild(leader);
    return placed;
}

void MCone::labelSlantSide(const MLabel& label)
{
    if (auto* side = dynamic_cast<MLineSegment*>(childAt(1)))
        side->addLabel(label, 1, 0.4, 0, coneLabelAlong, name() + " Slant Height Label", 0);
}

int MCone::apexOverBase() const
{
    const auto* base = dynamic_cast<const MSimpleEllipse*>(childAt(coneBaseChild));
    if (!base)
        return 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Without a base or without extents the answer is 0, the same as for an apex clear of the box.
    // An apex exactly on the box's edge counts as over the base.
    if (!base->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return 0;
    const MPoint a = drawnApex();
    return minX <= a.x && a.x <= maxX && minY <= a.y && a.y <= maxY ? 1 : 0;
}

void MCone::serialize(CArchive& ar)
{
    // The shape part comes first in both directions, and the numbers must be read in the order
    // they are written. Loading does not rebuild the children from the numbers; they come from the
    // shape part.
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(coneArchiveVersion);
        ar.writeDouble(m_height);
        ar.writeDouble(m_radius);
        ar.writeDouble(m_tilt);
        return;
    }
    if (ar.readInt32() > coneArchiveVersion)
        throwFutureVersionError();
    m_height = readFigureCoordinate(ar);
    m_radius = readFigureCoordinate(ar);
    m_tilt = readFigureCoordinate(ar);
}
