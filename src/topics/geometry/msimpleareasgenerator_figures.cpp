// The figure of one area question: drawn to a fixed size, the dimensions the area needs labelled,
// the height as a red altitude where it is no side, and on request further side lengths.

#include "msimpleareasgenerator.h"

#include "mlabel.h"
#include "mlinesegment.h"
#include "mquadrilaterals.h"
#include "mtriangle.h"
#include "numberfunctions.h"
#include "randomfigures.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Degrees in one radian: divide an angle in degrees by it before sin or cos, multiply the result
// of atan by it.
constexpr double simpleAreasDegrees = 180.0 / 3.14159265358979323846;

// Placement of labels beside a segment: set against the side's normal.
constexpr int simpleAreasPlacement = 40;

// How far (twips) a line may reach into a label's painted box before it counts as crossing it.
constexpr double simpleAreasLineInset = 15;

// Pairs the sides of a four-sided figure across from each other: 1 with 3 and 2 with 4.
int simpleAreasOpposite(int side)
{
    return side <= 2 ? side + 2 : side - 2;
}

} // namespace

// The value must already be in the given unit, as nothing is converted here. It is rounded to the
// tenth before it is written.
MLabel* MSimpleAreasGenerator::labelSide(int n, double value, const CString& unit)
{
    const CString text = formatNumberPlain(roundToSubdivision(value, 10)) + " " + unit;
    return m_figure->addSideLabel(n, MLabel(text, MPoint(0, 0), MLabel::AlignCentred), 0, simpleAreasPlacement, 0);
}

// Returns the label that stays on the segment, or null without a segment. The side asked for is
// tried first and the other one only if line art crosses the label there. If both are crossed, the
// first label stays and m_labelBlocked is set.
MLabel* MSimpleAreasGenerator::labelSegment(MLineSegment* segment, int leftSide, double fraction, double value,
                                            const CString& unit)
{
    if (!segment)
        return nullptr;
    const CString text = formatNumberPlain(roundToSubdivision(value, 10)) + " " + unit;
    const MLabel label(text, MPoint(0, 0), MLabel::AlignCentred);
    MLabel* placed = segment->addLabel(label, leftSide, fraction, 0, simpleAreasPlacement, CString(), 0);
    // A label across a right-angle mark or a side goes to the segment's other side; when both sides
    // are blocked the figure is drawn again.
    if (m_figure && m_figure->lineArtCrossesLabel(*placed, simpleAreasLineInset, segment)) {
        MLabel* other = segment->addLabel(label, !leftSide, fraction, 0, simpleAreasPlacement, CString(), 0);
        if (m_figure->lineArtCrossesLabel(*other, simpleAreasLineInset, segment)) {
            // Detaching alone would leave the label without an owner, so the loser of the two is
            // deleted here as well.
            delete segment->detachChild(other);
            m_labelBlocked = true;
        } else {
            delete segment->detachChild(placed);
            placed = other;
        }
    }
    return placed;
}

// Draws base and height in the main unit until neither is more than four times the other: 3 and
// 0.5 give a ratio of 6 and are drawn again. False means that the attempts ran out.
bool MSimpleAreasGenerator::drawStartValues()
{
    // Half the draws are whole numbers from 1 to the limit, the rest are tenths. With a limit of
    // 10 the tenths run from 4/10 to 100/10, so from 0.4 to 10.
    auto draw = [this] { return chance(50) ? double(randomInt(1, m_limit)) : randomInt(4, 10 * m_limit) / 10.0; };
    for (;;) {
        if (!m_attempts.next())
            return false;
        m_base = draw();
        m_height = draw();
        const double ratio = m_base / m_height;
        if (ratio <= 4 && ratio >= 0.25)
            break;
    }
    m_top = 0;
    m_baseUnit = m_mainUnit;
    m_heightUnit = m_mainUnit;
    m_topUnit = m_mainUnit;
    return true;
}

// Puts exactly one of base and height into the small unit, and the top by its own draw. With a
// factor of 100 a height of 2.5 becomes 250. The builders call this only after the figure has its
// shape, because the geometry needs both measures in one unit.
void MSimpleAreasGenerator::mixUnitsInFigure()
{
    if (chance(50)) {
        m_heightUnit = m_smallUnit;
        m_height *= m_unitFactor;
    } else {
        m_baseUnit = m_smallUnit;
        m_base *= m_unitFactor;
    }
    if (chance(50)) {
        m_topUnit = m_smallUnit;
        m_top *= m_unitFactor;
    } else {
        m_topUnit = m_mainUnit;
    }
}

// Scales the figure to its printed size and returns how much side 1 grew, which the builders keep
// as m_drawScale. A side of 4 that ends up 1000 long gives 250. Zero means that no scale could be
// found.
double MSimpleAreasGenerator::fitFigure()
{
    MLineSegment* first = m_figure->side(1);
    if (!first)
        return 0;
    const double before = first->length();
    m_figure->scaleToWidth(2880);
    const double limit = (m_figureKind == Square || m_figureKind == Rectangle) ? 1728 : 2448;
    m_figure->shrinkToFit(0, limit, limit);
    m_figure->scale(0.7);
    if (nearlyEqual(before, 0))
        return 0;
    return first->length() / before;
}

// Gets the true length back from the drawing: a side drawn 1000 long at a scale of 250 is 4 main
// units. The unit is drawn afresh here, independent of those of base and height. Without a side or
// a scale nothing is added.
void MSimpleAreasGenerator::addExtraMeasure(int n)
{
    MLineSegment* side = m_figure->side(n);
    if (!side || m_drawScale <= 0)
        return;
    double v = side->length() / m_drawScale;
    CString unit = m_mainUnit;
    if (!chance(50)) {
        unit = m_smallUnit;
        v *= m_unitFactor;
    }
    labelSide(n, v, unit);
}

// Undoes mixUnitsInFigure so that the area comes out in the main unit. It has to follow the labels
// of base, height and top, which print the mixed values.
void MSimpleAreasGenerator::convertBack()
{
    if (m_unitFactor == 0)
        return;
    if (m_baseUnit == m_smallUnit)
        m_base /= m_unitFactor;
    if (m_heightUnit == m_smallUnit)
        m_height /= m_unitFactor;
    if (m_topUnit == m_smallUnit)
        m_top /= m_unitFactor;
}

// Start values are drawn for each kind, though the triangle later replaces them with measures of
// its own. False means that the attempts ran out or that a segment the builder needs is missing.
bool MSimpleAreasGenerator::buildFigure()
{
    if (!drawStartValues())
        return false;
    switch (m_figureKind) {
    case Triangle:
        return buildTriangle();
    case Parallelogram:
        return buildParallelogram();
    case Trapezoid:
        return buildTrapezoid();
    default:
        return buildRectangle();
    }
}

bool MSimpleAreasGenerator::buildRectangle()
{
    // Must come before the figure is made, or the drawn square would keep two different sides.
    if (m_figureKind == Square)
        m_height = m_base;
    m_figure = new MRectangle(m_height, m_base, CString());
    m_drawScale = fitFigure();
    mixUnitsInFigure();
    m_figure->addAllRightAngleMarks(1.0, 0);
    // Width lies on sides 2 and 4, height on 1 and 3; each is labelled on one side of its pair,
    // picked at random.
    const int widthSide = chance(50) ? 2 : 4;
    labelSide(widthSide, m_base, m_baseUnit);
    const int heightSide = chance(50) ? 1 : 3;
    labelSide(heightSide, m_height, m_heightUnit);
    if (current().extraInfo) {
        // Extras go opposite the sides already labelled, so no side gets two labels: with the
        // height on side 1 the extra one lands on side 3.
        const bool oppositeHeightFirst = chance(50);
        addExtraMeasure(simpleAreasOpposite(oppositeHeightFirst ? heightSide : widthSide));
        if (chance(40))
            addExtraMeasure(simpleAreasOpposite(oppositeHeightFirst ? widthSide : heightSide));
    }
    convertBack();
    m_area = m_base * m_height;
    return true;
}

// Works the other way round from the other builders: a random triangle comes first, and base and
// height are then measured from it at 100 drawing units to one unit of length.
bool MSimpleAreasGenerator::buildTriangle()
{
    // Turns down base angles that look right but are not: 80 is rejected, while 90 itself and 74
    // pass.
    auto outOfRightAngle = [](double angle) { return std::fabs(angle - 90) < 15 && !nearlyEqual(angle, 90); };
    MTriangle* triangle = nullptr;
    for (;;) {
        if (!m_attempts.next())
            return false;
        std::unique_ptr<MPolygon> drawn(chance(80) ? randomTriangle(200, 100 * m_limit, 100, CString(), 15)
                                                   : randomTriangle(40, 100 * m_limit, 10, CString(), 15));
        auto* candidate = dynamic_cast<MTriangle*>(drawn.get());
        if (candidate && !outOfRightAngle(candidate->angleAt(1)) && !outOfRightAngle(candidate->angleAt(3))) {
            // Without the release the unique_ptr would delete the accepted triangle on leaving the
            // loop; rejected ones are freed that way on each pass.
            drawn.release();
            triangle = candidate;
            break;
        }
        ++m_triangleRedraws;
    }
    m_figure = triangle;
    // From here on side 3 is the base and vertex 2 the tip above it, whichever side was picked.
    triangle->makeSideBase(chance(60) ? 3 : randomInt(1, 2));
    MLineSegment* base = triangle->side(3);
    MLineSegment* left = triangle->side(1);
    if (!base || !left)
        return false;
    // Read before fitFigure changes the lengths. A side of 734 becomes 7.3, and the area is worked
    // out from these rounded values, so it agrees with the labels.
    m_base = roundToSubdivision(base->length() / 100, 10);
    m_height = roundToSubdivision(base->distanceToLine(triangle->vertex(2)) / 100, 10);

    // The triangle was drawn at 100 to the unit, so the growth is multiplied by 100 to give drawn
    // length per main unit, as addExtraMeasure expects.
    m_drawScale = 100 * fitFigure();
    mixUnitsInFigure();
    MLineSegment* height = triangle->addAltitude2(1);
    labelSide(3, m_base, m_baseUnit);

    const double angle1 = std::fmod(triangle->angleAt(1) + 360, 360);
    const double angle3 = triangle->angleAt(3);
    // mixUnitsInFigure may have multiplied the base, so it is taken back to the main unit: 600
    // with a factor of 100 gives a half base of 3.
    const double halfBase = 0.5 * (m_baseUnit == m_smallUnit && m_unitFactor != 0 ? m_base / m_unitFactor : m_base);
    // The foot of the altitude lies side 1 times cos(angle1) along the base. A side drawn 1000
    // long at 60 degrees and a scale of 250 puts it at 2, which is short of a half base of 3. This
    // picks the side of the altitude tried first for its label.
    const bool leftOfHeight =
        (angle1 < 90 && m_drawScale > 0 && halfBase > left->length() * std::cos(angle1 / simpleAreasDegrees) / m_drawScale)
        || angle3 >= 90;
    MLabel* heightLabel = labelSegment(height, leftOfHeight ? 1 : 0, 0.6, m_height, m_heightUnit);
    // In a right triangle the altitude can be one of the sides; its label then keeps the normal
    // colour.
    const bool heightIsSide = height == triangle->side(1) || height == triangle->side(2);
    if (heightLabel && !heightIsSide)
        heightLabel->setTextColor(255);

    if (current().extraInfo) {
        // Side 2 meets the base at vertex 3, hence angle3. A side that is the height already has
        // its label, and beside a base angle over 90 the altitude falls outside the figure.
        auto extraOnSide = [&](int n) {
            const double angle = n == 1 ? angle1 : angle3;
            if (triangle->side(n) != height && angle < 90)
                addExtraMeasure(n);
        };
        if (chance(50)) {
            extraOnSide(1);
            if (chance(50))
                extraOnSide(2);
        } else {
            extraOnSide(2);
            if (chance(50))
                extraOnSide(1);
        }
    }
    convertBack();
    m_area = m_base * m_height * 0.5;
    return true;
}

bool MSimpleAreasGenerator::buildParallelogram()
{
    // The longer value becomes the base, so the altitude is never longer than the side it stands
    // on.
    if (m_base < m_height)
        std::swap(m_base, m_height);
    const int n = randomInt(23, 63);
    // An angle and its supplement have the same sine, so the slanted side fits either lean: a
    // height of 4 at 30 degrees needs a side of 8.
    const double angle = chance(50) ? 180 - n : n;
    auto* parallelogram = new MParallelogram(m_base, angle, m_height / std::sin(n / simpleAreasDegrees), CString());
    m_figure = parallelogram;
    m_drawScale = fitFigure();
    mixUnitsInFigure();

    MLineSegment* height = parallelogram->addParallelogramAltitude(2, 1);
    if (!height)
        return false;
    const MPoint start = height->startPoint();
    const bool fromVertex2 =
        start.distanceTo(parallelogram->vertex(2)) <= start.distanceTo(parallelogram->vertex(3));
    const double angle1 = parallelogram->angleAt(1);
    const double angle4 = parallelogram->angleAt(4);

    // An altitude inside the figure: mostly turned upright.
    if ((fromVertex2 && angle1 < 90) || (!fromVertex2 && angle4 < 90)) {
        if (chance(90))
            parallelogram->rotate(MPoint(0, 0), chance(50) ? 90 : -90);
    }
    // Labelled as it will be seen, so that the height label is tried against the turned figure.
    labelSide(4, m_base, m_baseUnit);
    if (MLabel* label = labelSegment(height, angle1 < 90 ? 1 : 0, 0.5, m_height, m_heightUnit))
        label->setTextColor(255);

    if (current().extraInfo) {
        // Sides 1 and 3 are skipped where the altitude falls outside the figure next to them. The
        // three draws are independent, so anything from no extra to three can appear.
        if (chance(50) && !(fromVertex2 && angle1 >= 90))
            addExtraMeasure(1);
        if (chance(50))
            addExtraMeasure(2);
        if (chance(50) && !(!fromVertex2 && angle4 >= 90))
            addExtraMeasure(3);
    }
    convertBack();
    m_area = m_base * m_height;
    return true;
}

bool MSimpleAreasGenerator::buildTrapezoid()
{
    if (m_base < m_height)
        std::swap(m_base, m_height);
    const int k = randomInt(25, 50);
    // The top is 25 to 50 percent of the base. A base of 8.2 with k = 30 gives 2.5; 25 + 82 is
    // odd, so the base drops to 8.1 and the mean is 5.3.
    m_top = roundToSubdivision(k * m_base / 100, 10);
    // (b + t) / 2 with at most one decimal.
    if ((roundToInt(10 * m_top) + roundToInt(10 * m_base)) % 2 != 0)
        m_base = roundToSubdivision(m_base - 0.1, 10);
    // The smallest leg angle that keeps the leg's run within base minus top. Height 3 over 8.1 -
    // 2.5 = 5.6 gives about 28.2 degrees, so m is 29 and the run about 5.4.
    const int m = roundToInt(std::atan(m_height / (m_base - m_top)) * simpleAreasDegrees + 1);
    const int legAngle = randomInt(m, 90);
    auto* trapezoid = new MTrapezoid(m_base, m_height, m_height / std::sin(legAngle / simpleAreasDegrees), m_top, 1,
                                     CString());
    m_figure = trapezoid;
    m_drawScale = fitFigure();
    mixUnitsInFigure();

    MLineSegment* height = nullptr;
    // An upright leg serves as the height itself and only gets a red right-angle mark; otherwise a
    // separate altitude is added.
    if (nearlyEqual(trapezoid->angleAt(1), 90)) {
        trapezoid->addRightAngleMark(1, 1.0, 255);
        height = trapezoid->side(1);
    } else if (nearlyEqual(trapezoid->angleAt(4), 90)) {
        trapezoid->addRightAngleMark(4, 1.0, 255);
        height = trapezoid->side(3);
    } else {
        height = trapezoid->addTrapezoidAltitude(trapezoid->angleAt(1) > 80 ? 0.5 : 0, 1, 1.0);
    }
    if (!height)
        return false;
    const bool heightIsLeg = height == trapezoid->side(1) || height == trapezoid->side(3);

    labelSide(4, m_base, m_baseUnit);
    MLabel* heightLabel = labelSegment(height, 1, 0.5, m_height, m_heightUnit);
    if (heightLabel && !heightIsLeg)
        heightLabel->setTextColor(255);
    labelSide(2, m_top, m_topUnit);

    if (chance(30))
        trapezoid->rotate(MPoint(0, 0), 180);

    if (current().extraInfo) {
        const double angle1 = trapezoid->angleAt(1);
        const double angle4 = trapezoid->angleAt(4);
        // Steep legs are left out because they are almost as long as the height: at 85 degrees the
        // difference is under half a percent.
        auto extraOnLeg = [&](int n) {
            const double angle = n == 1 ? angle1 : angle4;
            if (trapezoid->side(n) != height && angle < 70)
                addExtraMeasure(n);
        };
        if (chance(50)) {
            extraOnLeg(1);
            if (chance(50))
                extraOnLeg(3);
        } else {
            extraOnLeg(3);
            if (chance(50))
                extraOnLeg(1);
        }
    }
    // The area needs all three measures in the main unit: (2.5 + 8.1) * 3 * 0.5 = 15.9.
    convertBack();
    m_area = (m_top + m_base) * m_height * 0.5;
    return true;
}
