#include "mparallelandtransversal.h"

#include "geometryhelpers.h"
#include "mlinesegment.h"
#include "numberfunctions.h"

#include <cmath>

VELTO_IMPLEMENT_SERIAL_FACTORY(MParallelAndTransversal, "MShape", 1,
                               []() -> CObject* { return new MParallelAndTransversal; })

namespace {

constexpr double defaultTransversalAngle = 70.0;
constexpr int defaultParallelLineCount = 2;
// Marks sit near the ends of the lines unless the transversal lies flat enough to run through them.
constexpr double marksNearEnd = 0.15;
constexpr double marksInMiddle = 0.5;

// Where the whole lines through the two segment figures cross; false when they are parallel.
bool crossingOfLines(const MLineSegment& a, const MLineSegment& b, MPoint& out)
{
    if (a.intersection(b, out))
        return true;
    // The segments may end short of each other; the drawn lines stand for whole lines.
    double s = 0;
    double t = 0;
    const MVector u(a.startPoint(), a.endPoint());
    const MVector v(b.endPoint(), b.startPoint());
    if (!solveLinear2x2(u, v, MVector(a.startPoint(), b.startPoint()), s, t))
        return false;
    out = a.pointAt(s);
    return true;
}

// Where the arm of an angle at x runs along the segment: to its end (atEnd) or start when that lies
// beyond x in that direction, else one segment length from x that way. A flat transversal crosses
// a line beyond the line's drawn end, and the arm must still point away from the crossing.
MPoint angleArmEnd(const MLineSegment& segment, bool atEnd, const MPoint& x)
{
    const MVector u = atEnd ? segment.direction() : -segment.direction();
    const MPoint end = atEnd ? segment.endPoint() : segment.startPoint();
    const MVector toEnd(x, end);
    if (toEnd.x * u.x + toEnd.y * u.y > 0)
        return end;
    return x + u * segment.length();
}

} // namespace

MParallelAndTransversal::MParallelAndTransversal() : MShape(CString(" Group")) {}

MParallelAndTransversal::MParallelAndTransversal(unsigned count, double gap1, double gap2, double length,
                                                 double angle, const CString& name)
    : MShape(name + " Group")
{
    if (angle < 1 || angle > 179)
        angle = defaultTransversalAngle;
    m_lineCount = count >= 1 && count <= 3 ? std::int32_t(count) : defaultParallelLineCount;

    const double levels[3] = {0.0, -gap1, -(gap1 + gap2)};
    for (int i = 1; i <= m_lineCount; ++i) {
        CString lineName;
        lineName.format("%s Parallel Line %i", name.data(), i);
        auto* line = new MLineSegment(MPoint(0, levels[i - 1]), MPoint(length, levels[i - 1]), lineName);
        line->addArrowAtStart(1, 0);
        line->addArrowAtEnd(1, 0);
        addChild(line);
    }

    const double span = -levels[m_lineCount - 1];
    const double radians = degreesToRadians(angle);
    const double half = (span / std::sin(radians) + length / 2) / 2;
    const MPoint middle(length / 2, -span / 2);
    const MVector reach(std::cos(radians) * half, std::sin(radians) * half);
    auto* transversal = new MLineSegment(middle + (-reach), middle + reach, name + " Transversal");
    transversal->addArrowAtStart(1, 0);
    transversal->addArrowAtEnd(1, 0);
    insertChild(0, transversal);
}

MParallelAndTransversal::MParallelAndTransversal(const MShape& other) : MShape()
{
    MShape::operator=(other);
    if (const auto* figure = dynamic_cast<const MParallelAndTransversal*>(&other))
        m_lineCount = figure->m_lineCount;
}

MParallelAndTransversal::MParallelAndTransversal(const MParallelAndTransversal& other) : MShape()
{
    MShape::operator=(other);
    m_lineCount = other.m_lineCount;
}

MParallelAndTransversal& MParallelAndTransversal::operator=(const MParallelAndTransversal& other)
{
    if (&other != this) {
        MShape::operator=(other);
        m_lineCount = other.m_lineCount;
    }
    return *this;
}

MParallelAndTransversal::~MParallelAndTransversal() = default;

MLineSegment* MParallelAndTransversal::parallelLine(int i) const
{
    if (i < 1 || i > m_lineCount)
        return nullptr;
    return dynamic_cast<MLineSegment*>(childAt(i));
}

MLineSegment* MParallelAndTransversal::transversal() const
{
    return dynamic_cast<MLineSegment*>(childAt(0));
}

MAngleSpec& MParallelAndTransversal::angleSpec(MAngleSpec& spec, int n) const
{
    // A loaded figure has no lines to number; nothing is read beyond the lines there are.
    if (n < 1 || n > 4 * m_lineCount)
        return spec;
    const MLineSegment* line = parallelLine((n - 1) / 4 + 1);
    const MLineSegment* cross = transversal();
    MPoint x;
    if (!line || !cross || !crossingOfLines(*line, *cross, x))
        return spec;
    const MPoint lineStart = angleArmEnd(*line, false, x);
    const MPoint lineEnd = angleArmEnd(*line, true, x);
    const MPoint crossStart = angleArmEnd(*cross, false, x);
    const MPoint crossEnd = angleArmEnd(*cross, true, x);
    switch ((n - 1) % 4) {
    case 0:
        spec.set(lineStart, x, crossEnd, 0);
        break;
    case 1:
        spec.set(crossEnd, x, lineEnd, 0);
        break;
    case 2:
        spec.set(lineStart, x, crossStart, 0);
        break;
    default:
        spec.set(crossStart, x, lineEnd, 0);
        break;
    }
    return spec;
}

void MParallelAndTransversal::addParallelMarks(int count, double fraction, double size, int colour)
{
    if (m_lineCount < 1)
        return;
    if (nearlyEqual(fraction, -1, 4)) {
        MAngleSpec second;
        const double degrees = angleSpec(second, 2).measure();
        fraction = degrees < 35 || degrees > 145 ? marksInMiddle : marksNearEnd;
    }
    for (int i = 1; i <= m_lineCount; ++i) {
        if (MLineSegment* line = parallelLine(i))
            line->addMarks(count, fraction, size, MVector(), colour);
    }
}
