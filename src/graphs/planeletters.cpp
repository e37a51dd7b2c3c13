#include "planeletters.h"

#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "segmentbox.h"

#include <algorithm>
#include <cmath>

namespace {

// A line or dot counts as meeting a letter when it reaches more than this far into the letter's ink.
constexpr double letterInkMargin = 15;

// The ink box shrunk by the margin; false when nothing is left of it.
bool letterInk(int minX, int maxX, int minY, int maxY, double* left, double* right, double* bottom, double* top)
{
    *left = minX + letterInkMargin;
    *right = maxX - letterInkMargin;
    *bottom = minY + letterInkMargin;
    *top = maxY - letterInkMargin;
    return *left < *right && *bottom < *top;
}

// The shapes of the tree (the root included) that hold a plane's gridlines or axis numbers.
void collectPlanes(MShape* shape, QList<MShape*>* planes)
{
    bool gridlines = false;
    for (MGeometryElement* child : shape->children()) {
        if (auto* sub = dynamic_cast<MShape*>(child))
            collectPlanes(sub, planes);
        else if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(child))
            gridlines = gridlines || planeGridlineAxis(*line);
    }
    if (gridlines || !planeTickLabels(*shape).isEmpty())
        planes->append(shape);
}

// What a plane's axis numbers keep clear of on the plane itself: its dots, its lines other than
// gridlines, the figures drawn on it (not its axes) and its labels.
void addPlaneMarks(const MShape& plane, LetterObstacles* marks)
{
    for (const MGeometryElement* child : plane.children()) {
        const auto* line = dynamic_cast<const MSimpleLineSegment*>(child);
        const QByteArray name(child->name().data());
        const bool axis = name.contains("X-Axis") || name.contains("Y-Axis");
        if (dynamic_cast<const MPointElement*>(child) || (line && !planeGridlineAxis(*line))
            || (dynamic_cast<const MShape*>(child) && !axis))
            marks->add(*child);
    }
    for (const MLabel* label : MShape::labelList(&plane))
        marks->add(*label);
}

} // namespace

void LetterObstacles::add(const MShape& shape)
{
    for (const MGeometryElement* child : shape.children())
        add(*child);
}

void LetterObstacles::add(const MGeometryElement& element)
{
    if (const auto* sub = dynamic_cast<const MShape*>(&element)) {
        add(*sub);
    } else if (const auto* label = dynamic_cast<const MLabel*>(&element)) {
        m_labels.append({label, Box()});
    } else if (const auto* dot = dynamic_cast<const MPointElement*>(&element)) {
        m_dots.append({dot->point(), std::max(1, dot->style().width()) / 2.0});
    } else if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(&element)) {
        m_lines.append({line->start(), line->end(), planeGridlineAxis(*line) != 0});
    } else {
        QList<MPoint> points;
        bool closed = false;
        if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(&element)) {
            // A shading (filled, no outline width) is a tint, no line: letters may stand on it.
            if (polygon->filled() && polygon->style().width() == 0)
                return;
            points = polygon->points();
            closed = true;
        } else if (const auto* polyline = dynamic_cast<const MSimplePolyLine*>(&element)) {
            points = polyline->points();
        }
        for (int i = 0; i + 1 < points.size(); ++i)
            m_lines.append({points[i], points[i + 1], false});
        if (closed && points.size() > 2)
            m_lines.append({points.last(), points.first(), false});
    }
}

const LetterObstacles::Box& LetterObstacles::inkBox(Placed& placed)
{
    const MLabel& label = *placed.label;
    Box& box = placed.box;
    const MPoint anchor = label.anchor();
    const MVector direction = label.direction();
    if (!box.inked || box.anchor.x != anchor.x || box.anchor.y != anchor.y || box.direction.x != direction.x
        || box.direction.y != direction.y || box.alignment != label.alignment()) {
        box.anchor = anchor;
        box.direction = direction;
        box.alignment = label.alignment();
        box.inked = label.extents(MIntPoint(0, 0), box.minX, box.maxX, box.minY, box.maxY, 1);
        if (!box.inked)
            box.minX = box.maxX = box.minY = box.maxY = 0;
        box.inked = true;
    }
    return box;
}

int LetterObstacles::met(const MLabel& label) const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
        return 0;
    return met(label, minX, maxX, minY, maxY);
}

int LetterObstacles::met(const MLabel& label, int minX, int maxX, int minY, int maxY) const
{
    int met = 0;
    for (Placed& other : m_labels) {
        if (other.label == &label)
            continue;
        const Box& b = inkBox(other);
        met += maxX >= b.minX && b.maxX >= minX && maxY >= b.minY && b.maxY >= minY ? overlapWeight : 0;
    }
    double left = 0, right = 0, bottom = 0, top = 0;
    if (letterInk(minX, maxX, minY, maxY, &left, &right, &bottom, &top)) {
        for (const Dot& dot : m_dots) {
            const double dx = dot.centre.x - std::clamp(dot.centre.x, left, right);
            const double dy = dot.centre.y - std::clamp(dot.centre.y, bottom, top);
            met += dx * dx + dy * dy < dot.radius * dot.radius ? overlapWeight : 0;
        }
        for (const Line& line : m_lines)
            met += segmentMeetsBox(line.start, line.end, left, right, bottom, top) ? (line.gridline ? 1 : lineWeight)
                                                                                   : 0;
    }
    return met;
}

bool placeLetterClear(MLabel* label, const MPoint& point, double distance, const QList<MVector>& directions,
                      const LetterObstacles& obstacles, MGeometryGraph* gridlinesCut)
{
    // Further out in these steps when no direction is free at the distance given.
    constexpr double step = 40;
    constexpr int steps = 3;
    int best = -1;
    int fewest = 0;
    int gridOnly = -1;
    const int count = int(directions.size()) * steps;
    auto put = [&](int i) {
        const MVector d = directions[i % directions.size()].unit();
        label->setAnchor(point + d * (distance + step * (i / directions.size())));
        label->setDirection(d);
    };
    // The ink box keeps its offset from the layout box for each alignment: measured once each.
    struct Offsets
    {
        bool inked = false;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    QHash<int, Offsets> offsets;
    for (int i = 0; i < count && (best < 0 || fewest > 0); ++i) {
        put(i);
        // The layout box (cheaper to measure) stands for the pivot.
        int px = 0, pxMax = 0, py = 0, pyMax = 0;
        label->extents(MIntPoint(0, 0), px, pxMax, py, pyMax, 0);
        if (!offsets.contains(label->alignment())) {
            Offsets o;
            o.inked = label->extents(MIntPoint(0, 0), o.minX, o.maxX, o.minY, o.maxY, 1);
            o.minX -= px;
            o.maxX -= px;
            o.minY -= py;
            o.maxY -= py;
            offsets.insert(label->alignment(), o);
        }
        const Offsets& o = offsets[label->alignment()];
        const int met = o.inked ? obstacles.met(*label, px + o.minX, px + o.maxX, py + o.minY, py + o.maxY) : 0;
        if (best < 0 || met < fewest) {
            best = i;
            fewest = met;
        }
        if (gridOnly < 0 && met < LetterObstacles::lineWeight)
            gridOnly = i;
        // Where gridlines may be cut, a place only they meet ends the search at the first distance.
        if (gridlinesCut && gridOnly >= 0 && (i + 1) % directions.size() == 0)
            break;
    }
    if (best < 0)
        return true;
    put(gridlinesCut && fewest > 0 && gridOnly >= 0 ? gridOnly : best);
    // The offsets stand in for measuring at every place, to a twip: the place kept is measured,
    // and the gridlines it meets there are cut (a place the offsets found free may meet one).
    const int met = obstacles.met(*label);
    if (gridlinesCut && met > 0 && met < LetterObstacles::lineWeight)
        gridlinesCut->clearGridlinesUnder({label->boundingRect(MIntPoint(0, 0))});
    return met < LetterObstacles::lineWeight;
}

void moveTickLabelsClear(MShape* plane, const LetterObstacles& obstacles)
{
    // Distance of a tick label from its axis, and the steps further out it may take.
    constexpr double tickGap = 7;
    constexpr double tickStep = 15;
    constexpr int tickSteps = 4;
    // Clear of the other labels' whole boxes, not their ink only.
    const QList<MLabel*> labels = MShape::labelList(plane);
    auto meetsLabel = [&labels](const MLabel& label) {
        return std::any_of(labels.cbegin(), labels.cend(), [&label](const MLabel* other) {
            return other != &label && label.extentsOverlap(*other, 0, 0);
        });
    };
    bool moved = false;
    QList<MLabel*> dropped;
    for (MLabel* label : planeTickLabels(*plane)) {
        if (obstacles.met(*label) == 0)
            continue;
        const bool onX = QByteArray(label->name().data()).contains("x = ");
        const MPoint anchor = label->anchor();
        const int alignment = label->alignment();
        // Centred on its tick first; failing that, with a corner on the tick, so that a line
        // crossing the axis at the number's own tick passes beside it.
        const int centred = onX ? MLabel::AlignCentre : MLabel::AlignMiddle;
        const int corners[] = {onX ? MLabel::AlignLeft : MLabel::AlignBottom,
                               onX ? MLabel::AlignRight : MLabel::AlignTop};
        bool clear = false;
        for (int along = -1; along < 2 && !clear; ++along) {
            const int alongAlignment = along < 0 ? centred : corners[along];
            for (int k = 0; k < tickSteps && !clear; ++k) {
                for (const int side : {-1, 1}) {
                    const double off = side * (tickGap + k * tickStep);
                    if (onX) {
                        label->setAnchor(MPoint(anchor.x, off));
                        label->setAlignment(alongAlignment | (side < 0 ? MLabel::AlignTop : MLabel::AlignBottom));
                    } else {
                        label->setAnchor(MPoint(off, anchor.y));
                        label->setAlignment(alongAlignment | (side < 0 ? MLabel::AlignRight : MLabel::AlignLeft));
                    }
                    if (obstacles.met(*label) == 0 && !meetsLabel(*label)) {
                        clear = true;
                        break;
                    }
                }
            }
        }
        if (clear) {
            moved = true;
        } else {
            // Covered wherever it stands: the number is left out.
            label->setAnchor(anchor);
            label->setAlignment(alignment);
            dropped.append(label);
        }
    }
    for (MLabel* label : dropped)
        plane->deleteChild(label);
    if (moved)
        recutPlaneGridlines(*plane);
}

void moveTickLabelsOffMarks(MGeometryGraph* plane)
{
    LetterObstacles marks;
    addPlaneMarks(*plane, &marks);
    moveTickLabelsClear(plane, marks);
}

QList<MVector> letterDirections(const MVector& preferred)
{
    // The diagonals first, then along the axes, each nearest the preferred direction first.
    QList<MVector> diagonals = {MVector(1, 1), MVector(-1, 1), MVector(-1, -1), MVector(1, -1)};
    QList<MVector> straight = {MVector(1, 0), MVector(0, 1), MVector(-1, 0), MVector(0, -1)};
    QList<MVector> out;
    if (preferred.length() > 0) {
        const auto nearer = [&preferred](const MVector& a, const MVector& b) {
            return preferred.angleTo(a) < preferred.angleTo(b);
        };
        std::stable_sort(diagonals.begin(), diagonals.end(), nearer);
        std::stable_sort(straight.begin(), straight.end(), nearer);
        out.append(preferred);
    }
    return out + diagonals + straight;
}

void makeRoomForAnswer(MShape* work, const MShape& answer)
{
    LetterObstacles marks;
    marks.add(answer);
    const QList<MLabel*> letters = MShape::labelList(&answer);
    QList<MIntRect> letterBoxes;
    for (const MLabel* letter : letters)
        letterBoxes.append(letter->boundingRect(MIntPoint(0, 0)));
    QList<MShape*> planes;
    collectPlanes(work, &planes);
    for (MShape* plane : planes) {
        // A number moved off the answer keeps clear of the plane's own marks too.
        LetterObstacles all = marks;
        addPlaneMarks(*plane, &all);
        moveTickLabelsClear(plane, all);
        clearPlaneGridlinesUnder(*plane, letterBoxes);
    }
}
