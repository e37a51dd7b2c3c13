#pragma once

#include "coblist.h"
#include "mgeometryelement.h"

#include <QList>

#include <memory>

class MGeometryGraph;
class MLabel;
class MRectangle;
class MSimpleLineSegment;
class MSimplePolyLine;
class MSimplePolygon;
class MTriangle;

// An angle given by a point on each arm and the vertex; reflex means the outer side.
struct MAngleSpec
{
    MPoint first;
    MPoint vertex;
    MPoint second;
    std::int32_t reflex = 0;

    MAngleSpec() = default;
    MAngleSpec(const MPoint& first, const MPoint& vertex, const MPoint& second, int reflex)
        : first(first), vertex(vertex), second(second), reflex(reflex)
    {
    }
    void set(const MPoint& first, const MPoint& vertex, const MPoint& second, int reflex);
    // Degrees, 0 to 180, or 360 minus that for the reflex side.
    double measure() const;
};

// A composite figure: an ordered list of owned child elements, itself an element. Transforms,
// drawing and measuring go to every child; children are found by name; equality compares leaves.
class MShape : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MShape)

public:
    // How the shape sits on the baseline when painted as a math item.
    enum LayoutMode : int {
        HangBelowBaseline = 1,
        StandOnBaseline = 2,
        KeepOwnCoordinates = 3,
    };

    explicit MShape(const CString& name = CString());
    // Takes over child.
    MShape(MGeometryElement* child, const CString& name);
    MShape(const MShape& other);
    MShape& operator=(const MShape& other);
    // The plain shape the copy constructor makes of other, made by emptying other: a child that
    // would be copied as its own class and is no shape moves over as it is, a child shape copied
    // as a plain shape is emptied the same way, the others are copied (and deleted). For a shape
    // of any class that is dropped once copied.
    static std::unique_ptr<MShape> plainTakingChildren(MShape& other);
    ~MShape() override;

    void deleteAllChildren();

    // Child list (the shape owns its children)
    MGeometryElement* addChild(MGeometryElement* child);
    // Before the child at index; appended when there is no such child.
    MGeometryElement* insertChild(int index, MGeometryElement* child);
    int childCount() const { return m_children.count(); }
    MGeometryElement* childAt(int index) const;
    MGeometryElement* detachChildAt(int index);
    // Removes child from whichever list in the tree holds it, without deleting it.
    MGeometryElement* detachChild(MGeometryElement* child);
    int deleteChild(MGeometryElement* child);
    // Moves all of other's children to the end of this list.
    void takeChildren(MShape* other);
    int leafCount() const;
    // The children in drawing order.
    QList<MGeometryElement*> children() const;
    // Each appends a new copy made by that class's copy constructor and returns it.
    MShape* addShapeCopy(const MShape& shape);
    MGeometryGraph* addGraphCopy(const MGeometryGraph& graph);
    MRectangle* addRectangleCopy(const MRectangle& rectangle);
    MSimplePolyLine* addPolyLineCopy(const MSimplePolyLine& polyLine);
    MTriangle* addTriangleCopy(const MTriangle& triangle);
    // A deep copy of any element, of the element's own class (as copyAsListedClass makes it);
    // null, and nothing added, for a class without a copy.
    MGeometryElement* addCopy(const MGeometryElement& element);

    // Lookup: the shape itself, then its children in order, child shapes searched before the next sibling.
    static MGeometryElement* findByName(MShape* shape, CString name, int ignoreCase);
    // As findByName, but never the shape itself; the match is removed from its list.
    MGeometryElement* detachByName(CString name, int ignoreCase);
    // Every segment in the tree, depth first in child order (not owned).
    static QList<MSimpleLineSegment*> lineSegmentList(const MShape* shape);
    // Every label (segment primitive) of the tree whose name contains text (byte comparison when
    // caseSensitive, ASCII letters folded otherwise) is detached and appended to target, or deleted
    // when target is null. Sub-shapes are searched, the target itself is not.
    void takeLabelsNamed(const CString& text, int caseSensitive, MShape* target);
    void takeSegmentsNamed(const CString& text, int caseSensitive, MShape* target);
    // The same for sub-shapes: every shape of the tree whose name contains text goes to target (or
    // is deleted); a shape whose name does not match is searched in turn.
    void moveElementsNamed(const CString& text, int caseSensitive, MShape* target);
    // Every label of the tree is detached and appended to target, or deleted when target is null.
    void takeLabels(MShape* target);
    // The number of labels in the whole tree.
    int labelCount() const;

    int layoutMode() const { return m_layoutMode; }
    void setLayoutMode(int mode) { m_layoutMode = mode; }

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;
    CString debugText(int depth) const override;

    // Same leaf count and every leaf matched by an equal leaf of the other, both ways.
    virtual int isEqual(const MGeometryElement* other) const;
    int isNotEqual(const MGeometryElement* other) const { return !isEqual(other); }
    // Draws with the top-left corner of the bounding box at position.
    virtual MIntSize drawAt(MPaintContext* ctx, MIntPoint position, int measureOnly);
    // The noun phrase of the shape's class ("a triangle"); empty for a plain shape.
    virtual CString kindNoun() const;
    // A description ending in "." followed by the texts of the children described the same way;
    // otherwise the description (or the kind noun) + " with " + the parts read from the children.
    // Empty for an answer-coloured shape when answers are left out.
    CString accessibleText(int includeAnswers) const override;
    // The parts read from the children's classes and names: vertex labels, sides with their labels
    // and ticks, angle labels, arc and right-angle marks, then the other children's texts; a solid
    // (cone, cylinder, sphere, prism, pyramid) first reads each labelled length by what its part is
    // named to measure ("radius 5 cm and height 7 cm"), then its base ("base: a triangle ..."). *composed
    // becomes 1 when a part was recognised (an unlabelled side without ticks counts), else 0 and the
    // text is empty.
    CString describeParts(int includeAnswers, int* composed) const;

    // Painted as an item of a math list: the box by layout mode; drawing advances position x.
    MLayoutBox paintInline(MPaintContext* ctx, int* position, int measureOnly);

    // Queries over the whole tree, depth first in child order --------------------------------
    // Some descendant is a primitive of that class (rounded rectangles count as Bezier figures).
    int hasArc() const;
    int hasBezierFigure() const;
    int hasCircle() const;
    int hasEllipse() const;
    int hasSegment() const;
    int hasPolyLine() const;
    int hasPolygon() const;
    // Any of the seven above; labels, dots and pictures are not line art.
    int hasLineArt() const;
    // Some label's content holds a node of that kind or the variable.
    int labelsContainKind(int kind) const;
    int labelsHaveIllFormedItem() const;
    // The largest number the labels show; 0 (no value) when no label contributes or when a label
    // or a sub-shape yields none.
    int largestMagnitude(double* out) const;
    // Every label of the tree; the list is the caller's, the labels stay the shape's.
    std::unique_ptr<CObList> collectLabels() const;
    void collectLabelsInto(CObList* list) const;
    void collectSegmentsInto(CObList* list) const;
    // Every label of the tree, depth first in child order (not owned).
    static QList<MLabel*> labelList(const MShape* shape);
    // Middle of the extents at (0, 0); (0, 0) for a shape with nothing to measure.
    MPoint center() const;
    // Some two labels' extents, each grown by margin, meet (touching counts).
    int labelsOverlap(int margin, int ink) const;
    // Some segment, polyline, polygon, arc, circle or ellipse of the tree (other than those of except's tree) runs
    // into the label's painted box shrunk by inset on every side.
    int lineArtCrossesLabel(const MLabel& label, double inset, const MGeometryElement* except = nullptr) const;
    // lineArtCrossesLabel for some label of the tree, with no line art excepted.
    int lineArtCrossesAnyLabel(double inset) const;

    // Bulk edits -------------------------------------------------------------------------------
    // Recolours the shape and its tree; children whose colour equals *exceptColour (alpha ignored)
    // keep it, labels get their text recoloured whatever the exception.
    void setColorDeep(int colour, const int* exceptColour, int keepAlpha);
    void setStyleDeep(const MElementStyle& style);
    // Every descendant takes a copy of this shape's style.
    void propagateStyle();
    // Empties every descendant's description (not the shape's own).
    void clearDescriptions();
    // Every label measures again on its next use.
    void invalidateLabelLayouts() override;
    // Scales every leaf's pen width; nothing for a factor nearly 1.
    void scaleLineWidths(double factor);

    // Size and placement -----------------------------------------------------------------------
    // Scales the figure down to the area, height and width limits that are above 0; never grows it.
    void shrinkToFit(double maxArea, double maxHeight, double maxWidth);
    // Scale to that height (width); a shape with nothing to measure is left as it is.
    void scaleToHeight(double height);
    void scaleToWidth(double width);
    // Top-left corner level with the top of capitals of text at that pixel size, left edge at
    // x = 0; painted as a math item the shape then keeps its own coordinates.
    void alignToTextBaseline(int pixelSize);
    // Random mirror (vertical or horizontal axis) and a random turn about (0, 0) by a multiple of
    // angleStep; a step of 0 never turns.
    void randomlyReflectAndRotate(int reflectPercent, int rotatePercent, int angleStep);

    // Marks and placed labels -----------------------------------------------------------------
    // Each builds a new child of this shape (named with name, trimmed) and returns it. Points are in
    // the figure's coordinates; s is a size factor; colours are 0x00BBGGRR.
    MSimplePolygon* addArrowhead(MPoint tip, MVector direction, double s, CString name);
    MSimplePolygon* addMarkTriangle(MPoint tip, MVector direction, double s, CString name);
    MSimpleLineSegment* addTickSegment(MPoint centre, MVector direction, double s, CString name);
    MShape* addRightAngleBracket(MPoint first, MPoint vertex, MPoint second, double s, int colour, CString name);
    // Concentric arcs in the angle; returns the outermost radius (0 for count <= 0).
    double addAngleArcs(int count, MPoint first, MPoint vertex, MPoint second, double radius, int reflex,
                        double radiusFactor, CString name, int colour);
    double addAngleArcs(int count, const MAngleSpec& angle, double radius, double radiusFactor, CString name,
                        int colour);
    // Label modes: '-' centred, pushed out by half the diagonal; '2' keeps the template's alignment
    // and takes the direction; 'A' and '<' fit the box into the angle (in the angle only); any other
    // mode places along the direction.
    MLabel* placeLabelAtVertex(const MLabel& label, MPoint first, MPoint vertex, MPoint second, double distance,
                               int mode, CString name, int inside);
    MLabel* placeLabelInAngle(const MLabel& label, MPoint first, MPoint vertex, MPoint second, double distance,
                              int mode, CString name, int reflex, int useArcRadius);
    MLabel* placeLabelInAngle(const MLabel& label, const MAngleSpec& angle, double distance, int mode,
                              CString name, int useArcRadius);
    MLabel* placeLabelAtPoint(const MLabel& label, MPoint point, MVector direction, double distance, int mode,
                              CString name);
    // The measure as a label in the angle, or a right-angle bracket (and null) for 90 degrees.
    MLabel* addAngleMeasureLabel(const MAngleSpec& angle, double value, double roundingStep, int bracketForRight);

    // Removal ----------------------------------------------------------------------------------
    // Deletes every element of the tree equal to leaf; 1 when something was removed.
    int removeEqualElements(const MGeometryElement* leaf);
    // removeEqualElements for every leaf of other; 1 when each of them removed something.
    int removeMatchingElements(const MShape* other);

    // Printable
    bool supportsNotation(int notation) override;
    // The notation rebuilt from the typed text of the manual-edit name ("[segment AB]",
    // "[piecewise ...]"); empty for any other shape.
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

    void serialize(CArchive& ar) override;

protected:
    // Appends copies of the source's children, each as the first listed class it belongs to.
    void copyChildrenFrom(const MShape& source);

private:
    // takeLabelsNamed and takeSegmentsNamed for the class that matches says.
    void takeNamed(const CString& text, int caseSensitive, MShape* target,
                   bool (*matches)(const MGeometryElement*));
    // describeParts; others receives the texts of the children no other rule took, in order.
    CString composeParts(int includeAnswers, int* composed, QList<CString>* others) const;
    // Every leaf (non-shape descendant) in order.
    void collectLeaves(QList<const MGeometryElement*>& leaves) const;

    CObList m_children;
    std::int32_t m_layoutMode = HangBelowBaseline;
};

// Leaf equality across primitive classes: both of the same listed class and equal by its rule.
bool leavesEqual(const MGeometryElement* a, const MGeometryElement* b);
// A new copy of element made as the first listed class it belongs to; null for other classes.
MGeometryElement* copyAsListedClass(const MGeometryElement* element);
