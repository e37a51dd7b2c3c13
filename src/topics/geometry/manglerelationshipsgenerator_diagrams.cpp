// The seven angle relationship diagrams: lines from the origin with arrowheads, optional
// distracting lines, a random mirror and turn, then the angle records read from the lines' ends.

#include "manglerelationshipsgenerator.h"

#include "mlinesegment.h"
#include "mparallelandtransversal.h"
#include "mpoint.h"
#include "mshape.h"
#include "randomfunctions.h"

namespace {

constexpr int DiagramMarkRed = 255;

// Degrees count from the positive x axis, as the builders' hand-written points do: 0 gives
// (length, 0) and 90 gives (0, length).
MPoint diagramPointAt(double degrees, double length)
{
    const MVector d = MVector(degrees) * length;
    return MPoint(d.x, d.y);
}

// Only the start moves, so a ray from the origin now runs through it. The builders read angles on
// such lines from endPoint(), which stays put.
void extendDiagramLineBack(MLineSegment* line, double d)
{
    line->extendStart(d);
    line->addArrowAtStart(1, 0);
}

// The name has to match in full. The arrow names passed in begin with the name their line was
// given, so renaming a line means renaming them too.
void deleteDiagramElement(MShape& diagram, const char* name)
{
    delete diagram.detachByName(CString(name), 0);
}

} // namespace

// The line becomes a child of m_diagram and the returned pointer is only borrowed: it must not be
// used once buildDiagramOf clears the children for the next diagram.
MLineSegment* MAngleRelationshipsGenerator::addDiagramLine(const MPoint& start, const MPoint& end, const char* name,
                                                          bool arrowAtEnd, bool arrowAtStart)
{
    auto* line = new MLineSegment(start, end, CString(name));
    if (arrowAtEnd)
        line->addArrowAtEnd(1, 0);
    if (arrowAtStart)
        line->addArrowAtStart(1, 0);
    m_diagram.addChild(line);
    return line;
}

// Each builder calls this after its last line and before it reads an angle, because the turn moves
// the lines' ends. The ray builders still pass (0, 0) as the vertex afterwards, so the transform
// has to leave the origin in place.
void MAngleRelationshipsGenerator::finishDiagram()
{
    m_diagram.randomlyReflectAndRotate(50, 80, 10);
}

void MAngleRelationshipsGenerator::buildDiagramOf(int relationship, double size, bool simple, int complexity)
{
    m_diagram.deleteAllChildren();
    m_relationship = relationship;
    m_diagramSize = size;
    // Only buildAdjacent fills the outer angle, so it is emptied here; otherwise the next diagram
    // would keep the previous one's.
    m_outerAngle = MAngleSpec();
    switch (relationship) {
    case 1:
        buildComplementary(simple);
        break;
    case 2:
        buildSupplementary(simple);
        break;
    case 3:
        buildVertical(simple);
        break;
    case 4:
        buildAdjacent(simple, complexity);
        break;
    // Relationships 5, 6 and any other number share one figure. buildTransversal picks the pair
    // from m_relationship, which therefore has to be stored before the switch.
    default:
        buildTransversal(simple);
        break;
    }
}

void MAngleRelationshipsGenerator::buildComplementary(bool simple)
{
    const double s = m_diagramSize;
    const MPoint o(0, 0);
    MLineSegment* horizontal = addDiagramLine(o, MPoint(s, 0), "Horizontal Line", true, false);
    MLineSegment* vertical = addDiagramLine(o, MPoint(0, s), "Vertical Line", true, false);
    if (chance(70)) {
        m_diagram.addRightAngleBracket(MPoint(s, 0), o, MPoint(0, s), 1.0, DiagramMarkRed, CString());
    } else {
        // The mark goes outside the pair, on the far side of the vertical line.
        horizontal->extendStart(224);
        // This bracket needs an arm on the negative side, which the extension by the same 224 has
        // just drawn. The two numbers must change together.
        m_diagram.addRightAngleBracket(MPoint(0, s), o, MPoint(-224, 0), 1.0, DiagramMarkRed, CString());
    }
    // A draw of 30 makes angle A 30 degrees and angle B the remaining 60. The limits keep either
    // part from falling below 22 degrees.
    MLineSegment* diagonal = addDiagramLine(o, diagramPointAt(randomInt(22, 67), s), "Diagonal Line", true, false);
    if (!simple) {
        for (MLineSegment* line : {vertical, horizontal, diagonal}) {
            if (chance(50))
                extendDiagramLineBack(line, s / 2);
        }
    }
    finishDiagram();
    m_angleA.set(horizontal->endPoint(), o, diagonal->endPoint(), 0);
    m_angleB.set(vertical->endPoint(), o, diagonal->endPoint(), 0);
    m_pairRule = PairComplementary;
}

void MAngleRelationshipsGenerator::buildSupplementary(bool simple)
{
    const double s = m_diagramSize;
    const MPoint o(0, 0);
    // Drawn from right to left, so the start lies at 0 degrees and the end at 180. The angles
    // below depend on this direction: a diagonal at 50 gives A = 50 and B = 130.
    MLineSegment* horizontal = addDiagramLine(MPoint(s, 0), MPoint(-s, 0), "Horizontal Line", true, true);
    MLineSegment* diagonal = addDiagramLine(o, diagramPointAt(randomInt(22, 157), s), "Diagonal Line", true, false);
    if (!simple) {
        // The second chance is drawn only when the first fails, so the three variants come up
        // about equally: 33, 33.5 and 33.5 percent.
        if (chance(33)) {
            extendDiagramLineBack(diagonal, s);
        } else if (chance(50)) {
            // A triangle closed on the diagonal's end and the horizontal line's start.
            addDiagramLine(diagonal->endPoint(), MPoint(s, 0), "Extra Line", false, false);
            deleteDiagramElement(m_diagram, "Diagonal Line Group Point 2 Arrow");
            deleteDiagramElement(m_diagram, "Horizontal Line Group Point 1 Arrow");
        } else {
            // Negative degrees put the extra ray across the horizontal line from the diagonal, so
            // it splits neither angle of the pair.
            addDiagramLine(o, diagramPointAt(randomInt(-157, -22), s), "Extra Line", true, false);
        }
    }
    finishDiagram();
    m_angleA.set(horizontal->startPoint(), o, diagonal->endPoint(), 0);
    m_angleB.set(horizontal->endPoint(), o, diagonal->endPoint(), 0);
    m_pairRule = PairSupplementary;
}

void MAngleRelationshipsGenerator::buildVertical(bool simple)
{
    const double s = m_diagramSize;
    const MPoint o(0, 0);
    // The pair is measured from the horizontal line's end at 180 degrees, so v at 120 gives 60 on
    // both sides of the crossing. The range 90 to 150 yields angles from 90 down to 30.
    const MPoint v = diagramPointAt(randomInt(90, 150), s);
    const MPoint minusV(-v.x, -v.y);
    MLineSegment* horizontal = addDiagramLine(MPoint(s, 0), MPoint(-s, 0), "Horizontal Line", false, false);
    MLineSegment* diagonal = addDiagramLine(minusV, v, "Diagonal Line", false, false);
    // The crossing lines keep their arrowheads unless triangles are closed on their ends.
    bool arrows = simple;
    if (!simple) {
        if (chance(33)) {
            // Between 22 and 67 degrees the extra line, with its opposite half, stays inside the
            // two sectors that are not asked about, so it cuts neither angle of the pair.
            const MPoint w = diagramPointAt(randomInt(22, 67), s);
            MLineSegment* extra = addDiagramLine(MPoint(-w.x, -w.y), w, "Extra Intersection Line", true, true);
            Q_UNUSED(extra);
            arrows = true;
        } else if (chance(50)) {
            // These closures join the ends that bound the pair, giving each angle its own
            // triangle. The other branch closes the two remaining sectors instead.
            addDiagramLine(MPoint(s, 0), minusV, "Triangle Closure 1", false, false);
            addDiagramLine(MPoint(-s, 0), v, "Triangle Closure 2", false, false);
        } else {
            addDiagramLine(MPoint(s, 0), v, "Triangle Closure 1", false, false);
            addDiagramLine(MPoint(-s, 0), minusV, "Triangle Closure 2", false, false);
        }
    }
    if (arrows) {
        for (MLineSegment* line : {horizontal, diagonal})
            line->addArrows(1, 0);
    }
    finishDiagram();
    m_angleA.set(horizontal->endPoint(), o, diagonal->endPoint(), 0);
    m_angleB.set(horizontal->startPoint(), o, diagonal->startPoint(), 0);
    m_pairRule = PairEqual;
}

void MAngleRelationshipsGenerator::buildAdjacent(bool simple, int complexity)
{
    const double s = m_diagramSize;
    const MPoint o(0, 0);
    // The outer angle comes from two bands, so it never lies from 68 to 111 degrees, around a
    // right angle.
    const int outer = chance(50) ? randomInt(60, 67) : randomInt(112, 157);
    // Leaves at least 23 degrees for the second angle: with outer = 60, 37.5 is cut to 37, and 60
    // - 37 = 23.
    const int inner = randomInt(22, int(outer - 22.5));
    MLineSegment* horizontal = addDiagramLine(o, MPoint(s, 0), "Horizontal Line", true, false);
    MLineSegment* diagonal1 = addDiagramLine(o, diagramPointAt(inner, s), "Diagonal Line 1", true, false);
    MLineSegment* diagonal2 = addDiagramLine(o, diagramPointAt(outer, s), "Diagonal Line 2", true, false);
    if (!simple && complexity == 0) {
        for (MLineSegment* line : {horizontal, diagonal1, diagonal2}) {
            if (chance(50))
                extendDiagramLineBack(line, s);
        }
    }
    finishDiagram();
    m_angleA.set(horizontal->endPoint(), o, diagonal1->endPoint(), 0);
    m_angleB.set(diagonal1->endPoint(), o, diagonal2->endPoint(), 0);
    // The whole that the two parts add up to: inner 25 and outer 60 give A = 25, B = 35 and this
    // angle 60.
    m_outerAngle.set(horizontal->endPoint(), o, diagonal2->endPoint(), 1);
    m_pairRule = PairAdjacent;
}

void MAngleRelationshipsGenerator::buildTransversal(bool simple)
{
    const double s = m_diagramSize;
    const int t = randomInt(30, 90);
    auto* figure = new MParallelAndTransversal(2, 0.6 * s, 0, 2.2 * s, t, CString("Transversal Diagram"));
    figure->addParallelMarks(1, -1, 1, 0);
    m_diagram.addChild(figure);
    MLineSegment* transversal = figure->transversal();
    MLineSegment* line1 = figure->parallelLine(1);
    if (!simple && chance(75) && t > 50 && transversal && line1) {
        // The shift has to come first, since the extra line's range is worked out from the
        // transversal's new position.
        transversal->translate(-400, 0);
        // Both ends of the extra line are drawn separately between this midpoint and 250 short of
        // the parallel line's end, so it may lean either way. Its heights are those of the
        // transversal's ends.
        const int m = int(transversal->endPoint().x + line1->endPoint().x) / 2;
        const int r = int(line1->endPoint().x - 250);
        const double x1 = randomInt(m, r);
        const double x2 = randomInt(m, r);
        addDiagramLine(MPoint(x1, transversal->endPoint().y), MPoint(x2, transversal->startPoint().y),
                       "Extra Transversal", true, true);
    }
    finishDiagram();
    int a = 1;
    int b = 5;
    if (m_relationship == 5) {
        if (chance(50)) {
            a = 3;
            b = 6;
        } else {
            a = 4;
            b = 5;
        }
    } else if (m_relationship == 6) {
        a = randomInt(1, 4);
        b = a + 4;
    } else if (chance(50)) {
        a = 1;
        b = 8;
    } else {
        a = 2;
        b = 7;
    }
    // The figure is asked only now, after the turn, so that the records match what is drawn. The
    // lines cut are parallel, hence one equal-pair rule for all the pairs chosen above.
    figure->angleSpec(m_angleA, a);
    figure->angleSpec(m_angleB, b);
    m_pairRule = PairEqual;
}
