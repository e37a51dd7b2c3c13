#pragma once

// Letters beside the points of a plane kept clear of the other letters, the points and the lines:
// the place a placement rule gives a letter is taken when it is free, else the first free one of
// the other places the caller allows, else the one that meets the least.

#include "mpoint.h"

#include <QHash>
#include <QList>

class MGeometryElement;
class MGeometryGraph;
class MLabel;
class MShape;

// What a letter must keep clear of: the labels, dots and lines of the given shapes.
class LetterObstacles
{
public:
    void add(const MShape& shape);
    void add(const MGeometryElement& element);

    // How much the label meets: 100 for each label or dot under it, 10 for each line through it
    // and 1 for each gridline. The label itself is not counted.
    int met(const MLabel& label) const;
    // The same for the label's ink box given.
    int met(const MLabel& label, int minX, int maxX, int minY, int maxY) const;

    static constexpr int overlapWeight = 100;
    static constexpr int lineWeight = 10;

private:
    struct Dot
    {
        MPoint centre;
        double radius = 0;
    };
    struct Box
    {
        MPoint anchor;
        MVector direction;
        int alignment = 0;
        bool inked = false;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    struct Placed
    {
        const MLabel* label = nullptr;
        Box box;
    };
    // The ink box of a label where it stands, measured again only when it has moved.
    static const Box& inkBox(Placed& placed);

    // Each label with its ink box as last measured.
    mutable QList<Placed> m_labels;
    QList<Dot> m_dots;
    struct Line
    {
        MPoint start;
        MPoint end;
        bool gridline = false;
    };
    QList<Line> m_lines;
};

// The label put on each direction in turn, anchored at distance from the point and aligned by the
// direction, then on each again a little further out; it keeps the first that meets nothing, else,
// with gridlinesCut, the first that meets only gridlines (cut under it), else the first that meets
// the least. False when every place meets more than gridlines.
bool placeLetterClear(MLabel* label, const MPoint& point, double distance, const QList<MVector>& directions,
                      const LetterObstacles& obstacles, MGeometryGraph* gridlinesCut = nullptr);

// Each tick label of the plane (or of a plain copy of one) that meets the obstacles moves across its
// axis, or further out from it, to the first place that meets nothing, centred on its tick or,
// failing that, with a corner on it; it is left out where there is none. The gridlines are then
// whole again except under the plane's labels. A shading is no obstacle.
void moveTickLabelsClear(MShape* plane, const LetterObstacles& obstacles);

// moveTickLabelsClear for the plane's own marks: its dots, its segments other than gridlines and
// its labels.
void moveTickLabelsOffMarks(MGeometryGraph* plane);

// The answered picture: work, a copy of a work figure, makes room for the answer drawn over it. On
// each of its planes the axis numbers under the answer's dots, letters and lines move clear (as
// moveTickLabelsClear), and the gridlines leave a gap under the answer's letters. Only the copy
// changes: the blank work figure gives nothing of the answer away.
void makeRoomForAnswer(MShape* work, const MShape& answer);

// The directions a vertex letter may take: its own first, then the four diagonals and the four
// directions along the axes, nearest first.
QList<MVector> letterDirections(const MVector& preferred);
