/*
 * Builds the small segment plane in one pass: the end points are converted to the graph's pixels
 * first, and the dots and the segment are then made from the converted points.
 */
#include "pointpairs.h"

#include "cstring.h"
#include "graphdescriptions.h"
#include "mgeometrygraph.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "msimplelinesegment.h"
#include "planeletters.h"

MGeometryGraph* newSegmentGraph(int x1, int y1, int x2, int y2)
{
    auto* graph =
        new MGeometryGraph(-5, 5, -5, 5, 1800, 1800, 1, 1, 1, 1, CString(), GraphUnitsPlain, GraphUnitsPlain, 0);
    MPoint p1(x1, y1);
    MPoint p2(x2, y2);
    // Converts the point in place, so this must precede the elements below; the description
    // therefore uses the original integers.
    graph->pointToPixels(&p1);
    graph->pointToPixels(&p2);
    graph->addChild(new MPointElement(p1));
    graph->addChild(new MPointElement(p2));
    auto* segment = new MSimpleLineSegment(p1, p2);
    segment->style().setWidth(24);
    graph->addChild(segment);
    // The axis numbers keep clear of the segment and its end points.
    moveTickLabelsOffMarks(graph);
    graph->addShowing(CString("a line segment from ") + formatPoint(x1, y1) + " to " + formatPoint(x2, y2), 0);
    return graph;
}
