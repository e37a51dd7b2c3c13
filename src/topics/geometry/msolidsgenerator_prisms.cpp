// The figure steps every solid shares, and the prisms.

#include "msolidsgenerator.h"

#include "exacttrig.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mprism.h"
#include "mquadrilaterals.h"
#include "mrectangularprism.h"
#include "msimplelinesegment.h"
#include "mtriangle.h"
#include "numberfunctions.h"
#include "randomfigures.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "solidfunctions.h"
#include "wordbank.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Builds the prism figures and their measures, and holds the steps that the pyramid builders
// share. A builder draws random dimensions, puts the solid into m_figure, fits it to drawing size,
// labels it and tests how it looks. In the looping builders a failed test leads back to
// startAttempt, which spends one attempt and deletes the rejected figure. The true lengths live in
// m_height and the edge members, while lengths and areas read from m_figure belong to the
// distorted view. Volumes and surface areas must therefore come from the true values, and the
// drawn ones serve for layout and acceptance.
constexpr int solidsRed = 255;
// How far (twips) a line may reach into a label's painted box before it counts as crossing it.
constexpr double prismLineInset = 15;

MLabel solidsLabel(const CString& text)
{
    return MLabel(text, MPoint(0, 0), MLabel::AlignCentred, CString());
}

// Area of child 0, the base as drawn, without its sign. The result is 0 when that child is no
// polygon, which fails the builders' minimum areas and so makes them draw again.
double prismBaseArea(const MShape* figure)
{
    const auto* base = dynamic_cast<const MPolygon*>(figure->childAt(0));
    return base ? std::fabs(base->area()) : 0;
}

} // namespace

// Shared steps ------------------------------------------------------------------------------------

bool MSolidsGenerator::startAttempt()
{
    // An exhausted budget returns before the delete, so the last rejected figure is still held in
    // m_figure when a builder reports false.
    if (!m_attempts.next())
        return false;
    // The first build of a question is not a retry: three builds add two to m_figureRetries.
    if (m_buildsThisQuestion++ > 0)
        ++m_figureRetries;
    // Builders drop a figure by a plain continue and leave it in m_figure, so it is freed here.
    // Pointers into the old figure must not be used after this call.
    delete m_figure;
    m_figure = nullptr;
    return true;
}

void MSolidsGenerator::fitFigure(double secondFactor)
{
    // With a secondFactor of 0.7 and nothing to shrink, the width ends at 2880 × 0.8 × 0.7 =
    // 1612.8; a factor of 0 skips the last scaling. Callouts are added after this step because
    // their offsets are in drawn units.
    m_figure->scaleToWidth(2880);
    m_figure->shrinkToFit(0, 2160, 2880);
    m_figure->scale(0.8);
    if (secondFactor > 0)
        m_figure->scale(secondFactor);
}

MLineSegment* MSolidsGenerator::makeMeasurementSegment(const MPoint& from, const MPoint& to, const CString& name)
{
    auto* segment = new MLineSegment(from, to, name);
    setMeasurementLineStyle(segment);
    return segment;
}

MLineSegment* MSolidsGenerator::addCalloutArrow(MShape* owner, const MPoint& target, const MPoint& tail,
                                                double pullBack, const CString& text, const char* name,
                                                double extendTail)
{
    auto* arrow = new MLineSegment(tail, target, CString(name));
    if (extendTail != 0)
        arrow->extendStart(extendTail);
    // The end is moved before the arrowhead is added, so that the head sits at the shortened tip,
    // pullBack short of the target.
    arrow->extendEnd(-pullBack);
    arrow->addArrowAtEnd(0.7, 0);
    arrow->addStartLabel(solidsLabel(text), 40, CString());
    owner->addChild(arrow);
    return arrow;
}

bool MSolidsGenerator::placeAltitudeLabel(MLineSegment* altitude, const MLabel& label, int towardCentre,
                                          double fraction)
{
    // The side facing the centre at the given fraction, then at the other fractions, then the far side.
    const double fractions[4] = {fraction, 0.5, 0.2, 0.8};
    // Tries the side given by towardCentre at its preferred fraction first, then the remaining
    // fractions, then the other side. A preferred 0.5 gives 0.5, 0.2, 0.8 on each side, six places
    // in all, since the repeated 0.5 is skipped.
    for (int side : {towardCentre, towardCentre ? 0 : 1}) {
        for (int i = 0; i < 4; ++i) {
            const double f = fractions[i];
            if (i > 0 && f == fraction)
                continue;
            MLabel* placed = altitude->addLabel(label, side, f, 0, 40, CString(), 0);
            // The altitude itself is left out of the test, because its own label belongs right
            // beside it.
            if (!m_figure->lineArtCrossesLabel(*placed, prismLineInset, altitude))
                return true;
            // A rejected label has to leave the altitude before the next try, or several copies of
            // the measure would be drawn.
            delete altitude->detachChild(placed);
        }
    }
    return false;
}

void MSolidsGenerator::mirrorFigure()
{
    m_figure->reflect(MSimpleLineSegment(MPoint(0, 100), MPoint(0, -100)));
}

// Kind 1 ------------------------------------------------------------------------------------------

bool MSolidsGenerator::buildTriangularPrism()
{
    // Takes a right triangle with whole edges in about 60 of 100 rounds, otherwise an oblique one.
    // The oblique base needs a labelled altitude when a measure is asked; the right one does not,
    // as its legs already give the area.
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        double d = 1;
        bool oblique = false;
        double baseArea = 0;
        if (chance(60)) {
            // The factor e is chosen first and the triple's limit divided by it, which leaves room
            // for the multiplication. With m = 13, e = 2 gives a limit of 6, and the triple 3, 4,
            // 5 becomes 6, 8, 10.
            const int e = randomInt(1, m / 5);
            int p = 0, q = 0, r = 0;
            randomPythagoreanTriple(p, q, r, m / e);
            if (r == 0)
                continue;
            p *= e;
            q *= e;
            r *= e;
            m_edgeA = p;
            m_edgeB = q;
            m_edgeC = r;
            MTriangle base(100.0 * r, 100.0 * p, 100.0 * q, 0, CString());
            base.centerAtOrigin();
            base.rotate(MPoint(0, 0), randomInt(0, 360));
            // The base is built at 100 units per unit of length, so its area is 100 × 100 times
            // too large: legs of 3 and 4 give 60000, hence 6.
            baseArea = std::fabs(base.area()) / 10000;
            // The right angle, found on the triangle as given (the view distorts the drawn angles).
            const int rightVertex = base.largestAngleVertex();
            m_height = randomInt(std::max(1, p / 2), m);
            m_figure = new MPrism(base, 100 * m_height, 0, 0, CString("Right Triangular Prism"), 0);
            fitFigure(0.8);
            if (complexity == 0) {
                m_figure->scale(0.7);
            } else if (auto* drawn = dynamic_cast<MPolygon*>(m_figure->childAt(0))) {
                drawn->addRightAngleMark(rightVertex, 0.75, solidsRed);
            }
        } else {
            oblique = true;
            std::unique_ptr<MPolygon> drawnTriangle(randomTriangle(100, 100 * m, 100, CString("Triangle X"), 15));
            auto* base = dynamic_cast<MTriangle*>(drawnTriangle.get());
            if (!base)
                continue;
            base->centerAtOrigin();
            m_edgeA = roundToInt(base->side(1)->length() / 100);
            m_edgeB = roundToInt(base->side(2)->length() / 100);
            m_edgeC = roundToInt(base->side(3)->length() / 100);
            baseArea = std::fabs(base->area()) / 10000;
            int k = 0;
            double trueAltitude = 0;
            if (complexity > 0) {
                // The altitude from the largest angle meets the opposite side between its ends, so
                // it lies inside the triangle.
                k = base->largestAngleVertex();
                // A right angle would make a leg the altitude, with nothing to label: draw again.
                if (std::fabs(base->angleAt(k) - 90) < 1e-6)
                    continue;
                MLineSegment* altitude = base->addAltitude(k, 0);
                if (!altitude)
                    continue;
                // Must be read here, on the undistorted triangle; the altitude found later in the
                // prism has the length of the view.
                trueAltitude = altitude->length();
                altitude->setColorDeep(solidsRed, nullptr, 1);
            }
            m_height = randomInt(std::max(1, roundToInt(m_edgeA) / 2), m);
            m_figure = new MPrism(*base, 100 * m_height, randomInt(20, 40), 0, CString("Triangular Prism"), 0);
            fitFigure(0);
            if (complexity >= 1) {
                // Base and top both carry the altitude under the same group name. The one on top
                // is removed, so that the measure appears on the base alone.
                const CString groupName = formatCString("Triangle X Point %i Altitude Group", k);
                if (auto* top = dynamic_cast<MShape*>(MShape::findByName(m_figure, CString("Triangular Prism Top"), 1)))
                    delete top->detachByName(groupName, 1);
                auto* drawnBase =
                    dynamic_cast<MPolygon*>(MShape::findByName(m_figure, CString("Triangular Prism Base"), 1));
                auto* altitude =
                    drawnBase ? dynamic_cast<MLineSegment*>(MShape::findByName(drawnBase, groupName, 1)) : nullptr;
                if (!altitude)
                    continue;
                // Vertex k % 3 + 1 follows k and wraps from 3 to 1. It is an end of the side
                // opposite k, so the bracket lies between that side and the altitude.
                altitude->addRightAngleBracket(altitude->startPoint(), altitude->endPoint(),
                                               drawnBase->vertex(k % 3 + 1), 0.75, solidsRed, CString());
                altitude->setColorDeep(solidsRed, nullptr, 1);
                // The value is the altitude of the triangle as given; the drawn one is foreshortened.
                const double shown = roundToSubdivision(trueAltitude / 100, 10);
                const double drawnLength = altitude->length();
                const MVector dir = altitude->direction();
                const double angle = std::atan2(dir.y, dir.x);
                const double fraction = drawnLength > 450 ? 0.5 : (angle <= 0 ? 0.2 : 0.8);
                const MLabel label(MMathObject(MFancyText(lengthText(shown), 0, 7, CString("Arial"), 0)),
                                   MPoint(0, 0), MLabel::AlignCentred);
                // No clear place for the measure: the figure is drawn again.
                if (!placeAltitudeLabel(altitude, label, altitude->isPointOnLeft(m_figure->center()), fraction))
                    continue;
                // Carries the rounding of the printed altitude into the area, so the answer agrees
                // with the numbers shown. For a side of 10 and an altitude of 4.27, the label says
                // 4.3 and d turns the area 21.35 into 21.5.
                d = shown / (trueAltitude / 100);
            }
        }
        // Both branches above put an MPrism into m_figure before they arrive here, which is what
        // the static cast relies on.
        auto* prism = static_cast<MPrism*>(m_figure);
        if (complexity > 0) {
            const double edges[3] = {m_edgeA, m_edgeB, m_edgeC};
            for (int i = 1; i <= 3; ++i)
                prism->labelBaseSide(i, solidsLabel(wholeLengthText(edges[i - 1])), 0, MPrism::VisibleBaseOrTop);
            prism->labelHeightEdge(solidsLabel(lengthText(m_height)), 0.5, 0, 1);
        }
        // With base 3, 4, 5 and height 10 the volume is 60 and the surface area 2 × 6 + 12 × 10 =
        // 132. The tests below may still reject the figure; the next round then overwrites these
        // values.
        m_volume = m_height * baseArea * d;
        m_surfaceArea = 2 * baseArea * d + (m_edgeA + m_edgeB + m_edgeC) * m_height;

        if (prism->hasSideAlongEdges(8))
            continue;
        // An oblique base with measures has to hold the altitude and its label, so it needs a
        // larger drawn area than the 200000 asked of the others.
        const double drawnArea = prismBaseArea(m_figure);
        if (complexity > 0 && oblique && drawnArea < 320000)
            continue;
        if (drawnArea < 200000)
            continue;
        return true;
    }
}

// Kinds 2 and 3 -----------------------------------------------------------------------------------

bool MSolidsGenerator::buildRectangularPrism(bool square)
{
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        m_edgeA = randomInt(1, m);
        m_edgeC = m_edgeA;
        m_edgeB = m_edgeA;
        // Equal edges would make a square prism, so the second edge is redrawn until it differs.
        // Each redraw spends an attempt from the same budget, which bounds this loop, but does not
        // count as a figure retry.
        while (!square && m_edgeB == m_edgeA) {
            if (!m_attempts.next())
                return false;
            m_edgeB = randomInt(1, m);
        }
        m_height = randomInt(2, m);
        auto* prism = new MRectangularPrism(m_edgeA, m_edgeB, m_height, randomInt(0, 360), 0, 0,
                                            CString("Rectangular Prism"), 0);
        m_figure = prism;
        fitFigure(0.7);
        if (complexity == 0) {
            markBaseRightAngles(m_figure, 0.75, solidsRed);
            // A square passes the same mark value, 1, for both pairs of opposite sides; a
            // rectangle passes 1 and 2 to tell the pairs apart.
            markBaseOppositeSides(m_figure, 1, square ? 1 : 2, 1, solidsRed);
        } else {
            const MLabel a = solidsLabel(wholeLengthText(m_edgeA));
            const MLabel b = solidsLabel(wholeLengthText(m_edgeB));
            prism->labelBaseSide(1, a, 0, MPrism::VisibleBaseOrTop);
            prism->labelBaseSide(3, a, 0, MPrism::VisibleBaseOrTop);
            prism->labelBaseSide(2, b, 0, MPrism::VisibleBaseOrTop);
            prism->labelBaseSide(4, b, 0, MPrism::VisibleBaseOrTop);
            prism->labelHeightEdge(solidsLabel(wholeLengthText(m_height)), 0.5, 0, 1);
        }
        // Edges 3 and 5 with height 4 give a volume of 60 and a surface area of 30 + 24 + 40 = 94.
        m_volume = m_edgeA * m_edgeB * m_height;
        m_surfaceArea = 2 * m_edgeA * m_edgeB + 2 * m_edgeA * m_height + 2 * m_edgeB * m_height;
        if (prism->hasSideAlongEdges(8))
            continue;
        if (prismBaseArea(m_figure) >= 196000)
            return true;
    }
}

// Kind 4 ------------------------------------------------------------------------------------------

bool MSolidsGenerator::buildTrapezoidalPrism()
{
    const int m = m_limit;
    // Called once, since the loop below redraws only numbers and the finished figure goes through
    // no acceptance test.
    if (!startAttempt())
        return false;
    int a = 0, l = 0, s = 0;
    double theta = 0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        a = randomInt(m / 2, m);
        l = randomInt(1, std::max(1, roundToInt(0.6 * a)));
        s = randomInt(std::max(1, roundToInt(0.2 * a)), std::max(2, roundToInt(0.6 * a)));
        // Keeps a - s at or below l, so the cosine below is at most one half and acos is defined;
        // s == a would give a rectangle. With a = 10, l = 6, s = 4 the overhang at each end is 3,
        // and acos(6 / 12) is 60 degrees.
        if (a > l + s || s == a)
            continue;
        theta = radiansToDegrees(std::acos(double(a - s) / (2.0 * l)));
        if (theta >= 20)
            break;
    }
    m_edgeA = a;
    m_edgeB = l;
    m_edgeC = s;
    MTrapezoid base(a, theta, l, s, CString("Original Base"));
    base.centerAtOrigin();
    base.rotate(MPoint(0, 0), randomInt(-18, -15));
    const double w = base.shortestSideLength();
    // An even height from about one to three times the shortest side: w = 4 draws 2 to 6 and
    // yields 4 to 12.
    m_height = 2 * randomInt(std::max(1, roundToInt(0.5 * w)), std::max(2, roundToInt(1.5 * w)));
    m_figure = new MPrism(base, m_height, 0, randomInt(-40, -20), CString(), 0);
    fitFigure(0.6);
    return true;
}

// Kinds 5 and 6 -----------------------------------------------------------------------------------

bool MSolidsGenerator::buildRegularPrism(int sides)
{
    // The base outlives the rounds, so its turns add up: 15 degrees and then 10 leave it at 25. No
    // measures are set besides the height, as these kinds are asked by name.
    MPolygon base(sides, 100, CString("Polygon Prism"));
    for (;;) {
        if (!startAttempt())
            return false;
        base.centerAtOrigin();
        base.rotate(MPoint(0, 0), randomInt(0, 20));
        m_height = randomInt(50, 400);
        auto* prism = new MPrism(base, m_height, 0, 0, CString(), 0);
        m_figure = prism;
        fitFigure(0.6);
        if (!prism->hasSideAlongEdges(8))
            return true;
    }
}
