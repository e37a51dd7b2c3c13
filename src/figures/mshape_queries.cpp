// Queries, bulk edits, sizing and removal over a whole shape tree.

#include "mshape.h"

#include "mathfonts.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mpaintcontext.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "segmentbox.h"
#include "textruns.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Some descendant of shape is a T.
template <class T>
int hasDescendant(const MShape* shape)
{
    // Only what lies below shape is tested, not shape itself. The cast also accepts classes
    // derived from T.
    for (MGeometryElement* child : shape->children()) {
        if (dynamic_cast<const T*>(child))
            return 1;
        if (const auto* sub = dynamic_cast<const MShape*>(child)) {
            if (hasDescendant<T>(sub))
                return 1;
        }
    }
    return 0;
}

// Deletes every leaf of shape's tree equal to pattern; 1 when something was removed. One pass:
// what a pass has kept stays unequal to the pattern, whatever it removes after it.
int removeLeavesEqualTo(MShape* shape, const MGeometryElement* pattern)
{
    int removed = 0;
    // Sub-shapes are searched but not compared, so one that loses all its leaves stays in the
    // tree.
    for (MGeometryElement* child : shape->children()) {
        if (auto* sub = dynamic_cast<MShape*>(child)) {
            if (removeLeavesEqualTo(sub, pattern))
                removed = 1;
        } else if (leavesEqual(child, pattern)) {
            // Detached first, so the parent no longer holds the pointer when the element is
            // deleted.
            delete shape->detachChild(child);
            removed = 1;
        }
    }
    return removed;
}

} // namespace

// Queries -----------------------------------------------------------------------------------------

int MShape::hasArc() const
{
    return hasDescendant<MSimpleArc>(this);
}

int MShape::hasBezierFigure() const
{
    return hasDescendant<MSimpleBezierFigure>(this);
}

int MShape::hasCircle() const
{
    return hasDescendant<MSimpleCircle>(this);
}

int MShape::hasEllipse() const
{
    return hasDescendant<MSimpleEllipse>(this);
}

int MShape::hasSegment() const
{
    return hasDescendant<MSimpleLineSegment>(this);
}

int MShape::hasPolyLine() const
{
    return hasDescendant<MSimplePolyLine>(this);
}

int MShape::hasPolygon() const
{
    return hasDescendant<MSimplePolygon>(this);
}

int MShape::hasLineArt() const
{
    // Stops at the first kind found. Labels do not count, so a tree of labels alone gives 0.
    return hasArc() || hasBezierFigure() || hasCircle() || hasEllipse() || hasSegment() || hasPolyLine()
                   || hasPolygon()
               ? 1
               : 0;
}

int MShape::labelsContainKind(int kind) const
{
    for (const MLabel* label : labelList(this)) {
        if (label->content().containsKindOrVariable(kind))
            return 1;
    }
    return 0;
}

int MShape::labelsHaveIllFormedItem() const
{
    for (const MLabel* label : labelList(this)) {
        if (label->hasIllFormedItem())
            return 1;
    }
    return 0;
}

// All or nothing: a 0 from any label or nested shape ends the query with 0, and *out is written
// only on success. Other leaves are passed over.
int MShape::largestMagnitude(double* out) const
{
    bool found = false;
    double largest = 0;
    for (MGeometryElement* child : children()) {
        double value = 0;
        if (const auto* sub = dynamic_cast<const MShape*>(child)) {
            if (!sub->largestMagnitude(&value))
                return 0;
        } else if (const auto* label = dynamic_cast<const MLabel*>(child)) {
            if (!label->largestMagnitude(&value))
                return 0;
        } else {
            continue;
        }
        // found makes the first value count whatever it is, rather than measuring it against the
        // initial 0.
        if (!found || value > largest)
            largest = value;
        found = true;
    }
    if (!found)
        return 0;
    *out = largest;
    return 1;
}

// The caller owns the list, but its entries point at the labels in the tree, not at copies, so
// they must not be used once the tree has dropped them.
std::unique_ptr<CObList> MShape::collectLabels() const
{
    auto list = std::make_unique<CObList>();
    collectLabelsInto(list.get());
    return list;
}

void MShape::collectLabelsInto(CObList* list) const
{
    // Appends, so whatever the list already holds stays in front.
    for (MLabel* label : labelList(this))
        list->addTail(label);
}

void MShape::collectSegmentsInto(CObList* list) const
{
    for (MSimpleLineSegment* segment : lineSegmentList(this))
        list->addTail(segment);
}

// Depth first in child order: a nested shape's labels come where that shape stands among its
// siblings. A null shape gives an empty list. The pointers are to the live labels, and can be
// changed even though shape is const.
QList<MLabel*> MShape::labelList(const MShape* shape)
{
    QList<MLabel*> list;
    if (!shape)
        return list;
    for (MGeometryElement* child : shape->children()) {
        if (auto* label = dynamic_cast<MLabel*>(child))
            list.append(label);
        else if (auto* sub = dynamic_cast<MShape*>(child))
            list.append(labelList(sub));
    }
    return list;
}

MPoint MShape::center() const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // A shape without extents reports the origin, which callers can't tell from a figure really
    // centred there.
    if (!extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return MPoint(0, 0);
    // Going to double before the sum avoids integer overflow and keeps the half: 3 and 8 give 5.5.
    return MPoint((double(minX) + maxX) / 2, (double(minY) + maxY) / 2);
}

int MShape::labelsOverlap(int margin, int ink) const
{
    const QList<MLabel*> labels = labelList(this);
    for (int i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 takes each pair once and never sets a label against itself; four
        // labels make six tests.
        for (int j = i + 1; j < labels.size(); ++j) {
            if (labels[i]->extentsOverlap(*labels[j], margin, ink))
                return 1;
        }
    }
    return 0;
}

namespace {

// Curves are turned into chains of short chords so that one test serves them all. Labels match no
// branch and are ignored.
bool lineArtMeetsBox(const MShape* shape, const MGeometryElement* except, double x0, double x1, double y0, double y1)
{
    auto chain = [&](const QList<MPoint>& points, bool closed) { return pointsMeetBox(points, closed, x0, x1, y0, y1); };
    for (MGeometryElement* child : shape->children()) {
        // Compared by address at every depth; when except is a shape, its whole subtree is
        // skipped.
        if (child == except)
            continue;
        if (const auto* sub = dynamic_cast<const MShape*>(child)) {
            if (lineArtMeetsBox(sub, except, x0, x1, y0, y1))
                return true;
        } else if (const auto* s = dynamic_cast<const MSimpleLineSegment*>(child)) {
            if (segmentMeetsBox(s->start(), s->end(), x0, x1, y0, y1))
                return true;
        } else if (const auto* p = dynamic_cast<const MSimplePolyLine*>(child)) {
            if (chain(p->points(), false))
                return true;
        } else if (const auto* g = dynamic_cast<const MSimplePolygon*>(child)) {
            // Closed, so that the edge from the last point back to the first is tested too.
            if (chain(g->points(), true))
                return true;
        } else if (const auto* e = dynamic_cast<const MSimpleEllipse*>(child)) {
            const auto& c = e->points();
            QList<MPoint> points;
            // The points are cubic Bezier pieces in a row, each starting on the point where the
            // one before it ended, hence steps of 3 while reading 4. The bound keeps c[k + 3]
            // inside the array.
            for (int k = 0; k + 3 < MSimpleEllipse::PointCount; k += 3) {
                // Thirteen samples a piece, with t from 0 to 1 inclusive, so neighbouring pieces
                // meet without a gap.
                for (int i = 0; i <= 12; ++i) {
                    const double t = i / 12.0, u = 1 - t;
                    // The cubic Bezier weights, which sum to 1; at t = 0.5 they are 0.125, 0.375,
                    // 0.375 and 0.125.
                    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    points << MPoint(w0 * c[k].x + w1 * c[k + 1].x + w2 * c[k + 2].x + w3 * c[k + 3].x,
                                     w0 * c[k].y + w1 * c[k + 1].y + w2 * c[k + 2].y + w3 * c[k + 3].y);
                }
            }
            if (chain(points, false))
                return true;
        } else if (const auto* circle = dynamic_cast<const MSimpleCircle*>(child)) {
            QList<MPoint> points;
            // Both 0 and 360 are sampled, so the 72 chords close the circle and the chain can be
            // passed as open. A chord strays from the circle by about a thousandth of the radius
            // at most.
            for (int t = 0; t <= 360; t += 5)
                points << MPoint(circle->centre().x + circle->radius() * std::cos(t * M_PI / 180),
                                 circle->centre().y + circle->radius() * std::sin(t * M_PI / 180));
            if (chain(points, false))
                return true;
        } else if (const auto* a = dynamic_cast<const MSimpleArc*>(child)) {
            QList<MPoint> points;
            // The extra 2.5 keeps an end that falls on a step from being lost to rounding.
            for (double t = a->startAngle(); t < a->endAngle() + 2.5; t += 5) {
                // A step past the end is pulled back to it: an arc from 0 to 13 takes t = 0, 5,
                // 10, 15 and puts the last point at 13.
                const double r = std::min(t, a->endAngle()) * M_PI / 180;
                points << MPoint(a->centre().x + a->radius() * std::cos(r), a->centre().y + a->radius() * std::sin(r));
            }
            if (chain(points, false))
                return true;
        }
    }
    return false;
}

} // namespace

// inset is the depth to which line art may reach into the label on each side without counting as
// crossing it. A label with no extents is not crossed.
int MShape::lineArtCrossesLabel(const MLabel& label, double inset, const MGeometryElement* except) const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
        return 0;
    // Nothing would be left of the box: a label 40 wide with inset 20 shrinks to nothing and
    // counts as not crossed.
    if (maxX - minX <= 2 * inset || maxY - minY <= 2 * inset)
        return 0;
    return lineArtMeetsBox(this, except, minX + inset, maxX - inset, minY + inset, maxY - inset) ? 1 : 0;
}

int MShape::lineArtCrossesAnyLabel(double inset) const
{
    for (const MLabel* label : labelList(this)) {
        if (lineArtCrossesLabel(*label, inset))
            return 1;
    }
    return 0;
}

// Bulk edits ------------------------------------------------------------------------------------------

void MShape::setColorDeep(int colour, const int* exceptColour, int keepAlpha)
{
    // The shape's own style takes the colour at full opacity, whatever exceptColour and keepAlpha
    // say.
    style().setColor(colour, 255);
    for (MGeometryElement* child : children()) {
        MElementStyle& s = child->style();
        // With a null exceptColour every child is recoloured. The mask drops the bits above the
        // three colour bytes, so 0xFF0000FF is compared as 0x0000FF.
        if (!exceptColour || s.colorBgr() != (*exceptColour & 0xFFFFFF))
            s.setColor(colour, keepAlpha ? s.color().alpha() : 255);
        if (auto* sub = dynamic_cast<MShape*>(child))
            sub->setColorDeep(colour, exceptColour, keepAlpha);
        else if (auto* label = dynamic_cast<MLabel*>(child))
            label->setTextColor(colour);
    }
}

void MShape::setStyleDeep(const MElementStyle& newStyle)
{
    // Must come first, because propagateStyle hands down the style the shape has at that moment.
    setStyle(newStyle);
    propagateStyle();
}

void MShape::propagateStyle()
{
    for (MGeometryElement* child : children()) {
        // Replaces the whole style, so widths and pen settings of the children are lost along with
        // their colours. A sub-shape gets its new style before it passes it on, which brings the
        // same style to every depth.
        child->setStyle(style());
        if (auto* sub = dynamic_cast<MShape*>(child))
            sub->propagateStyle();
    }
}

void MShape::clearDescriptions()
{
    // Reaches everything below the shape; the shape's own description stays.
    for (MGeometryElement* child : children()) {
        child->setDescription(CString());
        if (auto* sub = dynamic_cast<MShape*>(child))
            sub->clearDescriptions();
    }
}

// The cast below relies on m_children holding nothing but geometry elements, and next both returns
// the element and moves pos on.
void MShape::invalidateLabelLayouts()
{
    // Called for every choice whenever a question changes: no list of labels is made.
    for (CPosition pos = m_children.headPosition(); pos;)
        static_cast<MGeometryElement*>(m_children.next(pos))->invalidateLabelLayouts();
}

void MShape::scaleLineWidths(double factor)
{
    if (nearlyEqual(factor, 1, 4))
        return;
    for (MGeometryElement* child : children()) {
        // Shapes keep their own widths; their leaves scale.
        if (auto* sub = dynamic_cast<MShape*>(child))
            sub->scaleLineWidths(factor);
        else
            child->style().scaleWidth(factor);
    }
}

// Size and placement ------------------------------------------------------------------------------------

void MShape::shrinkToFit(double maxArea, double maxHeight, double maxWidth)
{
    // A limit of 0 or less is switched off. Each step measures the size left by the one before,
    // and none enlarges the figure.
    if (maxArea > 0) {
        const MIntSize s = size();
        // In 64 bits: a large figure must not wrap to a small or negative area.
        const std::int64_t area = std::int64_t(s.width) * s.height;
        // The root is taken because both sides scale: 400 by 300 is 120000, and a limit of 30000
        // gives factor 0.5 and 200 by 150.
        if (double(area) > maxArea)
            scale(std::sqrt(maxArea / double(area)));
    }
    // Continuing with 200 by 150, a height limit of 100 scales by 100 / 150.
    if (maxHeight > 0 && size().height > maxHeight)
        scaleToHeight(maxHeight);
    if (maxWidth > 0 && size().width > maxWidth)
        scaleToWidth(maxWidth);
}

// Can enlarge as well as shrink; shrinkToFit checks the limit before calling it.
void MShape::scaleToHeight(double height)
{
    // A shape with nothing to measure has height 0 and nothing to scale.
    const int current = size().height;
    if (current != 0)
        scale(height / current);
}

void MShape::scaleToWidth(double width)
{
    // As with the height, a width of 0 leaves the shape alone and avoids dividing by zero.
    const int current = size().width;
    if (current != 0)
        scale(width / current);
}

void MShape::alignToTextBaseline(int pixelSize)
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    // A copy, so that setting the pixel size does not alter the shared default font.
    QFont font(*defaultMathFont());
    font.setPixelSize(pixelSize);
    MLayoutBox box;
    int origin[2] = {0, 0};
    // Run for the sake of box, whose ascent gives the shift below; the sample text does not become
    // part of the shape.
    drawTextRun(box, &ctx, font, QStringLiteral("Text"), origin, true);
    // Aligning comes before the translation, which is measured from the aligned position; the
    // other way round the shift would be lost.
    alignCorner(4);
    translate(0, box.ascent());
    setLayoutMode(KeepOwnCoordinates);
}

// The percentages are separate chances, so a shape may be reflected, turned, both or neither.
// Turns are whole multiples of angleStep about the origin: with 90 the draw goes up to 360 / 90 =
// 4, and a draw of 3 turns by 270. The division is whole, so a step of 50 goes up to 7, or 350.
void MShape::randomlyReflectAndRotate(int reflectPercent, int rotatePercent, int angleStep)
{
    if (chance(reflectPercent)) {
        // Even odds between mirroring in the vertical and the horizontal line through the origin;
        // the 2000 only gives each line a direction.
        if (chance(50))
            reflect(MSimpleLineSegment(0, 0, 0, 2000));
        else
            reflect(MSimpleLineSegment(0, 0, 2000, 0));
    }
    // A step of 0 has no multiples to turn by.
    if (chance(rotatePercent) && angleStep != 0)
        rotate(MPoint(0, 0), double(angleStep) * randomInt(1, 360 / angleStep));
}

// Removal ------------------------------------------------------------------------------------------------

int MShape::removeEqualElements(const MGeometryElement* leaf)
{
    // Compared against a copy: the leaf may belong to this very tree and be deleted on the way.
    const std::unique_ptr<MGeometryElement> pattern(leaf ? copyAsListedClass(leaf) : nullptr);
    // Reached for a null leaf and also when no copy could be made; the tree is then unchanged.
    if (!pattern)
        return 0;
    return removeLeavesEqualTo(this, pattern.get());
}

