// Cylinders, cones and spheres of the solids topic.

#include "msolidsgenerator.h"

#include "mcone.h"
#include "mcylinder.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "msimpleellipse.h"
#include "msphere.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double roundSolidsPi = 3.141592653589793;
constexpr double roundSolidsTwoPi = 6.283185307179586;
constexpr double roundSolidsFourPi = 12.566370614359172;

// How far (twips) a line may reach into a label's painted box before it counts as crossing it.
constexpr double roundLineInset = 15;

// Null when that child is not a simple ellipse, so callers test the result before reading its
// size.
const MSimpleEllipse* roundSolidEllipse(const MShape* figure, int child)
{
    return dynamic_cast<const MSimpleEllipse*>(figure->childAt(child));
}

// The label of segment runs into a line of the figure, upright or turned by a quarter, a half or
// three quarters.
bool roundLabelCrossesLines(const MShape& figure, const MLabel& label, const MLineSegment& segment)
{
    // Each turn is made on a fresh copy, so the figure itself stays as it stands and the angles do
    // not add up.
    for (int quarter = 0; quarter < 4; ++quarter) {
        MShape turned(figure);
        turned.rotate(MPoint(0, 0), 90 * quarter);
        // label and segment point into figure, not into the copy, so their counterparts are looked
        // up by name.
        auto* ownLabel = dynamic_cast<MLabel*>(MShape::findByName(&turned, label.name(), 0));
        MGeometryElement* ownSegment = MShape::findByName(&turned, segment.name(), 0);
        if (ownLabel && turned.lineArtCrossesLabel(*ownLabel, roundLineInset, ownSegment))
            return true;
    }
    return false;
}

} // namespace

// Needs m_figure already built and fitted, since the choice between a label inside the base and a
// callout depends on the drawn depth of the ellipse.
void MSolidsGenerator::labelRoundSize(int ellipseChild, double labelDepthRadius, double labelDepthDiameter,
                                      bool sphere)
{
    const MSimpleEllipse* ellipse = roundSolidEllipse(m_figure, ellipseChild);
    const double depth = ellipse ? ellipse->height() : 0;
    const bool byRadius = chance(50);
    MLineSegment* segment = nullptr;
    if (auto* cylinder = dynamic_cast<MCylinder*>(m_figure))
        segment = byRadius ? cylinder->addRadius(CString()) : cylinder->addDiameter(CString());
    else if (auto* cone = dynamic_cast<MCone*>(m_figure))
        segment = byRadius ? cone->addRadius(CString()) : cone->addDiameter(CString());
    else if (auto* ball = dynamic_cast<MSphere*>(m_figure))
        segment = byRadius ? ball->addRadius(CString()) : ball->addDiameter(CString());
    if (!segment)
        return;
    const CString text = lengthText(byRadius ? m_radius : 2 * m_radius);
    // With limits 500 and 400, a depth of 450 takes a diameter label inside the base but sends a
    // radius label to a callout. A figure without the ellipse has depth 0 and gets the callout.
    if (depth >= (byRadius ? labelDepthRadius : labelDepthDiameter)) {
        MLabel* placed = segment->addLabel(MLabel(text, MPoint(0, 0), MLabel::AlignCentred), 0,
                                           byRadius ? 0.35 : 0.5, 0, 40, CString(), 0);
        // A label that does not fit inside the base, as the figure stands or turned as it may be
        // later, is called out instead.
        if (!roundLabelCrossesLines(*m_figure, *placed, *segment))
            return;
        // Detaching hands the label back, so it is deleted here; otherwise the size would show
        // twice once the callout is added.
        delete segment->detachChild(placed);
    }
    const MPoint middle = segment->midpoint();
    const char* arrowName = byRadius ? "Radius Arrow" : "Diameter Arrow";
    if (sphere) {
        addCalloutArrow(m_figure, middle, segment->endPoint() + MPoint(100, -300), 30, text, arrowName);
    } else {
        // The callout runs diagonally, at least 170 each way: depth 100 gives 170, depth 300 gives
        // 240.
        const double l = std::max(170.0, 0.8 * depth);
        addCalloutArrow(m_figure, middle, middle + MPoint(l, -l), 30, text, arrowName);
    }
}

// Kind 12 -----------------------------------------------------------------------------------------

bool MSolidsGenerator::buildCylinder()
{
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        m_radius = randomInt(1, m);
        // The height is at least about half the radius: radius 8 draws from 4 up to m. The inner
        // maximum keeps a radius of 1 from giving height 0.
        m_height = randomInt(std::max(1, roundToInt(m_radius / 2)), m);
        auto* cylinder = new MCylinder(m_height, m_radius, 0, CString("Cylinder"));
        m_figure = cylinder;
        fitFigure(0.7);
        double width = 0;
        if (complexity > 0) {
            cylinder->labelHeight(MLabel(lengthText(m_height), MPoint(0, 0), MLabel::AlignCentred), chance(50) ? 1 : 0,
                                  0, 40);
            labelRoundSize(0, 500, 400, false);
            if (const MSimpleEllipse* base = roundSolidEllipse(m_figure, 0))
                width = base->width();
            // Radius 3 and height 5 give a volume of 45 pi and a surface of 30 pi + 18 pi = 48 pi.
            m_volume = roundSolidsPi * m_radius * m_radius * m_height;
            m_surfaceArea = roundSolidsTwoPi * m_radius * m_height + roundSolidsTwoPi * m_radius * m_radius;
        }
        // width is measured only when sizes are labelled. At complexity 0 it stays 0, so testing
        // it there would reject every cylinder.
        if (cylinder->facesTooClose() || (complexity > 0 && width < 325))
            continue;
        // Turning comes after labelling, which is why labelRoundSize tests its label at quarter
        // turns too.
        if (chance(40))
            m_figure->rotate(MPoint(0, 0), 90);
        return true;
    }
}

// Kind 13 -----------------------------------------------------------------------------------------

bool MSolidsGenerator::buildCone()
{
    const int complexity = current().complexity;
    const int m = m_limit;
    for (;;) {
        if (!startAttempt())
            return false;
        m_radius = randomInt(1, m);
        const int lowest = std::max(1, roundToInt(2 * m_radius));
        // The height is at least twice the radius, even past the limit: with m = 10, radius 3
        // draws 6 to 10, while radius 8 gives 16 without a draw.
        m_height = lowest >= m ? lowest : randomInt(lowest, m);
        // Rounded here once, so the surface area below agrees with the slant height printed on the
        // figure.
        m_slantHeight = roundToSubdivision(std::sqrt(m_radius * m_radius + m_height * m_height), 10);
        auto* cone = new MCone(m_height, m_radius, 0, CString("Cone"));
        m_figure = cone;
        fitFigure(0.7);
        if (complexity == 1) {
            if (MLineSegment* altitude = cone->addAltitude(1, 0.7, CString())) {
                const MPoint target = altitude->pointAt(0.65);
                addCalloutArrow(cone, target, target + MPoint(400, 200), 30, lengthText(m_height), "Height Arrow");
            }
        } else if (complexity == 2) {
            // Complexity 2 shows the slant height in place of the height, so the height has to be
            // worked out from it and the radius.
            if (auto* right = dynamic_cast<MLineSegment*>(cone->childAt(2)))
                right->addLabel(MLabel(lengthText(m_slantHeight), MPoint(0, 0), MLabel::AlignCentred), 1, 0.5, 0, 40,
                                cone->name() + " Slant Height Label", 0);
        }
        if (complexity > 0) {
            labelRoundSize(0, 500, 400, false);
            // Radius 5 and height 12 have slant height 13: volume 100 pi, surface 65 pi + 25 pi =
            // 90 pi.
            m_volume = roundSolidsPi * m_radius * m_radius * m_height / 3;
            m_surfaceArea = roundSolidsPi * m_radius * m_slantHeight + roundSolidsPi * m_radius * m_radius;
        }
        if (cone->apexOverBase())
            continue;
        if (chance(50))
            m_figure->rotate(MPoint(0, 0), 90 * randomInt(1, 2));
        return true;
    }
}

// Kind 14 -----------------------------------------------------------------------------------------

bool MSolidsGenerator::buildSphere()
{
    if (!startAttempt())
        return false;
    // About two times in three a whole radius, otherwise one in tenths: a limit of 8 gives 0.5 to
    // 8.0.
    m_radius = chance(66) ? randomInt(1, m_limit) : randomInt(5, 10 * m_limit) / 10.0;
    // The drawn size does not depend on m_radius; only the label and the computed values carry it.
    m_figure = new MSphere(10, 70, CString("Sphere"));
    fitFigure(0);
    m_figure->scale(randomInt(5, 6) / 10.0);
    if (current().complexity > 0) {
        labelRoundSize(1, 500, 400, true);
        // Radius 6 gives a volume of 288 pi and a surface of 144 pi.
        m_volume = m_radius * (roundSolidsFourPi * m_radius * m_radius) / 3;
        m_surfaceArea = roundSolidsFourPi * m_radius * m_radius;
    }
    return true;
}
