// The pyramids of the solids topic.

#include "msolidsgenerator.h"

#include "mlabel.h"
#include "mlinesegment.h"
#include "mpyramid.h"
#include "mrectangularpyramid.h"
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

// Builds the pyramid figures, from triangular to hexagonal, and works out the volume or surface
// area where one is asked. Each builder loops: startAttempt frees the previous figure, random
// dimensions make a new solid in m_figure, fitFigure brings it to size, and the finished drawing
// is tested. Complexity decides which segments and labels are added, and for the triangular
// pyramid also the type of base. Edges and heights are kept as true lengths for the formulas,
// while points for arrows and brackets are taken from the fitted drawing.
constexpr int pyramidRed = 255;

MLabel pyramidLabel(const CString& text)
{
    return MLabel(text, MPoint(0, 0), MLabel::AlignCentred, CString());
}

} // namespace

// Kind 7 ------------------------------------------------------------------------------------------

bool MSolidsGenerator::buildTriangularPyramid()
{
    // Each complexity has its own base: any random triangle for naming, a right triangle for
    // volume, whose legs give the area, and an equilateral one for surface area, whose three
    // lateral faces are then equal.
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        MPyramid* pyramid = nullptr;
        if (complexity == 0) {
            std::unique_ptr<MPolygon> base(randomTriangle(50, 100, 10, CString(), 15));
            if (!base)
                continue;
            // Brings a triangle drawn with bounds of 50 and 100 down to the scale of the height, 5
            // to 15. The edges stay unrounded, as nothing prints them when the solid is only to be
            // named.
            base->scale(0.1);
            base->centerAtOrigin();
            base->rotate(MPoint(0, 0), randomInt(0, 360));
            m_edgeA = base->side(1)->length();
            m_edgeB = base->side(2)->length();
            m_edgeC = base->side(3)->length();
            m_height = randomInt(5, 15);
            pyramid = new MPyramid(*base, m_height, 60, CString("Triangular Pyramid"));
            m_figure = pyramid;
            fitFigure(0.7);
        } else if (complexity == 1) {
            // Whole legs p, q and hypotenuse r, multiplied by e; dividing the limit by e first
            // leaves room for that factor. A zero r means that no triple was found, and the round
            // starts over.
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
            MTriangle base(r, p, q, 0, CString());
            base.centerAtOrigin();
            base.rotate(MPoint(0, 0), randomInt(0, 20));
            m_height = randomInt(std::max(4, roundToInt(r / 2.0)), m);
            pyramid = new MPyramid(base, m_height, 60, CString("Right Triangular Pyramid"));
            // Stored before the checks that follow, so that a continue leaves the pyramid where
            // startAttempt will free it.
            m_figure = pyramid;
            fitFigure(0.9);
            auto* drawn = dynamic_cast<MPolygon*>(pyramid->childAt(0));
            auto* edge3 = dynamic_cast<MLineSegment*>(pyramid->childAt(3));
            if (!drawn || !edge3 || drawn->count() != 3)
                continue;
            // Vertex 2 joins sides 1 and 2, which carry the legs, while side 3 carries the
            // hypotenuse.
            drawn->addRightAngleMark(2, 0.7, pyramidRed);
            const MPoint apex = pyramid->apex();
            const MPoint centroid = drawn->centroid();
            // The foot of the height is the centroid of the base as drawn. The segment belongs to
            // nobody until addChild on the next line.
            MLineSegment* heightSegment = makeMeasurementSegment(apex, centroid, CString());
            drawn->addChild(heightSegment);
            pyramid->addRightAngleBracket(apex, centroid, centroid + MPoint(100, 0), 0.7, pyramidRed, CString());
            drawn->addSideLabel(3, pyramidLabel(lengthText(m_edgeC)), 0, 40, 0);
            const MPoint a = drawn->side(1)->pointAt(0.6);
            addCalloutArrow(pyramid, a, a + MPoint(-600, 200), 40, lengthText(m_edgeA), "Base Edge Arrow");
            // This arrow and the next start on edge3 and are pushed 200 further out, which moves
            // their labels away from the lines inside the solid.
            addCalloutArrow(pyramid, drawn->side(2)->pointAt(0.6), edge3->pointAt(0.2), 40, lengthText(m_edgeB),
                            "Base Edge Arrow", 200);
            addCalloutArrow(pyramid, heightSegment->pointAt(0.4), edge3->pointAt(0.8), 40, lengthText(m_height),
                            "Height Arrow", 200);
            // Half the product of the legs times a third of the height: legs 3 and 4 with height 5
            // give 10.
            m_volume = m_edgeA * m_edgeB * m_height / 6;
            if (chance(50))
                mirrorFigure();
        } else {
            const int l = randomInt(1, m);
            m_edgeA = m_edgeB = m_edgeC = l;
            MTriangle base(l, l, l, 0, CString("Equilateral Triangle"));
            base.centerAtOrigin();
            // Turns the base by -57 to -42 degrees in steps of 3.
            base.rotate(MPoint(0, 0), 3 * randomInt(1, 6) - 60);
            m_height = randomInt(roundToInt(l / 2.0), m);
            pyramid = new MPyramid(base, m_height, 60, CString("Triangular Pyramid"));
            m_figure = pyramid;
            fitFigure(0);
            auto* drawn = dynamic_cast<MPolygon*>(pyramid->childAt(0));
            if (!drawn || drawn->count() != 3)
                continue;
            const MPoint apex = pyramid->apex();
            const MPoint v1 = drawn->vertex(1);
            const MPoint v2 = drawn->vertex(2);
            // Side 2 lies opposite vertex 1, so its midpoint is the foot of both the base altitude
            // and the slant height. The two brackets open toward v2, an end of that side.
            const MPoint middle = drawn->side(2)->midpoint();
            MLineSegment* baseAltitude = makeMeasurementSegment(v1, middle, CString("Base Altitude"));
            drawn->addChild(baseAltitude);
            drawn->addRightAngleBracket(v1, middle, v2, 0.7, pyramidRed, CString());
            MLineSegment* slant = makeMeasurementSegment(apex, middle, CString("Slant Height"));
            drawn->addChild(slant);
            drawn->addRightAngleBracket(apex, middle, v2, 0.7, pyramidRed, CString());
            drawn->addSideLabel(2, pyramidLabel(lengthText(l)), 0, 40, 0);
            drawn->addSideLabel(3, pyramidLabel(lengthText(l)), 0, 40, 0);
            const MPoint onSide1 = drawn->side(1)->pointAt(0.45);
            addCalloutArrow(pyramid, onSide1, onSide1 + MPoint(-600, 600), 30, lengthText(l), "Base Edge Arrow");
            // The altitude of an equilateral triangle is its edge times half the square root of 3,
            // rounded to the tenth: an edge of 6 gives 5.2.
            const double baseHeight = roundToSubdivision(l * 0.8660254037844386, 10);
            const MPoint onAltitude = baseAltitude->pointAt(0.4);
            addCalloutArrow(pyramid, onAltitude, onAltitude + MPoint(-600, -350), 30, lengthText(baseHeight),
                            "Base Altitude Arrow");
            // The centre of the base lies at a squared distance of l × l / 12 from each side,
            // which forms a right triangle with the height. An edge of 6 and a height of 5 give
            // the root of 3 + 25, shown as 5.3.
            m_slantHeight = roundToSubdivision(std::sqrt(double(l) * l / 12 + m_height * m_height), 10);
            const MPoint onSlant = slant->pointAt(0.5);
            addCalloutArrow(pyramid, onSlant, onSlant + MPoint(700, 400), 40, lengthText(m_slantHeight),
                            "Slant Height Arrow");
            // Uses the rounded lengths that the labels print, so that the answer can be reached
            // from the diagram. An edge of 6 with 5.3 and 5.2 gives 47.7 + 15.6 = 63.3, where
            // unrounded lengths would give 63.2.
            m_surfaceArea = 3 * l * m_slantHeight / 2 + baseHeight * l / 2;
            if (chance(50))
                mirrorFigure();
        }
        if (pyramid->hasNarrowBaseAngle(12))
            continue;
        const auto* drawn = dynamic_cast<const MPolygon*>(pyramid->childAt(0));
        // A figure for naming has no measures to fit in, so only the labelled ones need a minimum
        // base area. The absolute value matters because mirroring can reverse the sign of an area.
        if (complexity != 0 && (!drawn || std::fabs(drawn->area()) < 200000))
            continue;
        return true;
    }
}

// Kinds 8 and 9 -----------------------------------------------------------------------------------

bool MSolidsGenerator::buildRectangularPyramid(bool square)
{
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        m_edgeA = randomInt(1, m);
        m_edgeB = m_edgeA;
        if (!square) {
            do {
                // Redrawing the edge spends the same budget as building figures, so this loop ends
                // too. Edges 2 and 5 pass; 2 and 6 are drawn again, as the longer must stay below
                // three times the shorter.
                if (!m_attempts.next())
                    return false;
                m_edgeB = randomInt(1, m);
            } while (m_edgeB == m_edgeA || std::max(m_edgeA, m_edgeB) >= 3 * std::min(m_edgeA, m_edgeB));
            // Edge A is the shorter one from here on, and the labels and formulas below depend on
            // which side carries which edge.
            if (m_edgeB < m_edgeA)
                std::swap(m_edgeA, m_edgeB);
        }
        m_edgeC = m_edgeA;
        // At least about a fifth of the longer edge: an edge of 13 gives 2.6, so the height starts
        // at 3.
        m_height = randomInt(std::max(1, roundToInt(std::max(m_edgeA, m_edgeB) / 5)), m);
        auto* pyramid = new MRectangularPyramid(m_edgeA, m_edgeB, m_height, -30, randomInt(55, 75),
                                                CString("Rectangular Pyramid"));
        m_figure = pyramid;
        fitFigure(0.8);
        auto* drawn = dynamic_cast<MPolygon*>(pyramid->childAt(0));
        // Sides 3 and 4 and vertex 3 are used below, so the base has to be a polygon with four
        // corners.
        if (!drawn || drawn->count() != 4)
            continue;
        if (complexity == 0) {
            markBaseRightAngles(pyramid, 0.75, pyramidRed);
            markBaseOppositeSides(pyramid, 1, square ? 1 : 2, 1, pyramidRed);
        } else {
            drawn->addSideLabel(3, pyramidLabel(wholeLengthText(m_edgeA)), 0, 40, 0);
            drawn->addSideLabel(4, pyramidLabel(wholeLengthText(m_edgeB)), 0, 40, 0);
            const MPoint apex = pyramid->apex();
            const MPoint middle3 = drawn->side(3)->midpoint();
            if (complexity == 1) {
                const MPoint centroid = drawn->centroid();
                MLineSegment* heightSegment = makeMeasurementSegment(apex, centroid, CString("Height"));
                pyramid->addChild(heightSegment);
                pyramid->addRightAngleBracket(apex, centroid, middle3, 0.7, pyramidRed, CString());
                const MPoint target = heightSegment->pointAt(0.45);
                addCalloutArrow(pyramid, target, target + MPoint(-500, 350), 30, lengthText(m_height), "Height Arrow");
                // A third of the prism with the same base and height: 3 × 5 × 4 / 3 = 20.
                m_volume = m_edgeA * m_edgeB * m_height / 3;
            } else {
                MLineSegment* slant = makeMeasurementSegment(apex, middle3, CString("Slant Height"));
                pyramid->addChild(slant);
                pyramid->addRightAngleBracket(apex, middle3, drawn->vertex(3), 0.7, pyramidRed, CString());
                // The foot is the middle of side 3, half of edge B away from the centre of the
                // base. Edge 6 and height 4 give the root of 9 + 16, which is 5.
                m_slantHeight = roundToSubdivision(std::sqrt(m_edgeB * m_edgeB / 4 + m_height * m_height), 10);
                const MPoint target = slant->pointAt(0.4);
                addCalloutArrow(pyramid, target, target + MPoint(400, 200), 30, lengthText(m_slantHeight),
                                "Slant Height Arrow");
                // Four faces of half an edge times the slant height, plus the base; this holds
                // because surface area is asked of the square pyramid alone, where both edges are
                // equal. Edge 6 and slant height 5 give 60 + 36 = 96.
                m_surfaceArea = 2 * m_edgeA * m_slantHeight + m_edgeA * m_edgeB;
            }
        }
        // Mirroring comes after the labelling, so that brackets and arrows turn over together with
        // the solid. The measures are not affected.
        if (chance(50))
            mirrorFigure();
        // Child 0 is fetched again, so the tests look at the base as it stands after the possible
        // mirroring. An apex drawn inside the base is refused as well, since the lateral edges
        // would then run across it.
        drawn = dynamic_cast<MPolygon*>(pyramid->childAt(0));
        if (pyramid->hasNarrowBaseAngle(12) || !drawn || std::fabs(drawn->area()) < 196000
            || pyramid->apexInsideBase())
            continue;
        return true;
    }
}

// Kinds 10 and 11 ---------------------------------------------------------------------------------

bool MSolidsGenerator::buildRegularPyramid(int sides)
{
    // Declared outside the loop, so the turn of each rejected round carries over into the next.
    // The height of 70 to 400 is drawn relative to the size of 100 given here.
    MPolygon base(sides, 100, CString("Polygon Pyramid"));
    for (;;) {
        if (!startAttempt())
            return false;
        base.centerAtOrigin();
        base.rotate(MPoint(0, 0), randomInt(0, 20));
        m_height = randomInt(70, 400);
        auto* pyramid = new MPyramid(base, m_height, 0, CString());
        m_figure = pyramid;
        fitFigure(0.8);
        // These kinds are asked by name and carry no labels, so the shape of the view is tested
        // but no minimum area.
        if (!pyramid->hasNarrowBaseAngle(12) && !pyramid->apexInsideBase())
            return true;
    }
}
