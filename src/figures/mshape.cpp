/*
 * Implements a composite figure as a list of owned child elements, some of which are shapes
 * themselves, so operations walk a tree. Copying, equality and bulk removal depend on a child's
 * dynamic type, which typeFacts turns into a cached bit mask and table index that select a rule
 * from the class tables. collectLeaves flattens the tree for equality, the position key and
 * removal, so nesting plays no part in them. An element added to a list belongs to it until it is
 * detached, when it passes to the caller. The loops dereference children unchecked, so the list
 * must never hold a null.
 */
#include "mshape.h"

#include "carchive.h"
#include "m3dgraph.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mprism.h"
#include "mpyramid.h"
#include "mrectangularprism.h"
#include "mrectangularpyramid.h"
#include "msphere.h"
#include "marc.h"
#include "mbezierfigure.h"
#include "mcircle.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mparallelandtransversal.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "mquadrilaterals.h"
#include "mpolyline.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "mspiral.h"
#include "msvgelement.h"
#include "mtriangle.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

VELTO_IMPLEMENT_SERIAL(MShape, "CObject", 1)

namespace {

// Version 2 added the layout mode at the end; version 1 data stops after the children.
constexpr std::int32_t shapeArchiveVersion = 2;

struct KindNoun
{
    // Compared whole with the runtime class name, so it must be spelled exactly as the class
    // reports itself.
    const char* className;
    const char* noun;
};

// Matching is by exact name, so the order is free and a subclass does not inherit its base's noun:
// it needs its own row or gets an empty text.
constexpr KindNoun kindNouns[] = {
    {"MTriangle", "a triangle"},
    {"MRectangle", "a rectangle"},
    {"MSquare", "a square"},
    {"MParallelogram", "a parallelogram"},
    {"MRhombus", "a rhombus"},
    {"MTrapezoid", "a trapezoid"},
    {"MKite", "a kite"},
    {"MQuadrilateral", "a quadrilateral"},
    {"MPolygon", "a polygon"},
    {"MCircle", "a circle"},
    {"MArc", "an arc"},
    {"MLineSegment", "a line segment"},
    {"MPolyLine", "a curve"},
    {"MBezierFigure", "a figure"},
    {"MSpiral", "a spiral"},
    {"MCone", "a cone"},
    {"MCylinder", "a cylinder"},
    {"MSphere", "a sphere"},
    {"MPrism", "a prism"},
    {"MRectangularPrism", "a rectangular prism"},
    {"MPyramid", "a pyramid"},
    {"MRectangularPyramid", "a pyramid"},
    {"MParallelAndTransversal", "parallel lines cut by a transversal"},
    {"MBarGraph", "a bar graph"},
    {"MHistogram", "a histogram"},
    {"MCumulativeHistogram", "a cumulative histogram"},
    {"MScatterPlot", "a scatter plot"},
    {"MBoxWhiskersPlot", "a box-and-whisker plot"},
    {"MDotPlot", "a dot plot"},
    {"MStemAndLeafPlot", "a stem-and-leaf plot"},
    {"MFrequencyTable", "a frequency table"},
    {"MGeometryGraph", "a coordinate plane"},
    {"MPolarGraph", "a polar graph"},
    {"M3DGraph", "a three-dimensional graph"},
};

// T's own equality rule for two elements known to belong to T (their type facts say so, so no
// cast needs to check it).
template <class T>
bool equalAs(const MGeometryElement* a, const MGeometryElement* b)
{
    return static_cast<bool>(static_cast<const T*>(a)->equals(*static_cast<const T*>(b)));
}

using LeafRule = bool (*)(const MGeometryElement*, const MGeometryElement*);
using KindTest = bool (*)(const MGeometryElement*);

template <class T>
bool isA(const MGeometryElement* element)
{
    // True for subclasses of T as well, which is why the order of the tables below matters.
    return dynamic_cast<const T*>(element) != nullptr;
}

// The classes leaves compare by, in the order their rules are tried.
struct LeafClass
{
    // The row's position is also its bit number in TypeFacts::leafMask.
    KindTest test;
    // Casts without checking, so it may be called only when test holds for both elements.
    LeafRule equal;
};

constexpr LeafClass leafClasses[] = {
    {isA<MLabel>, equalAs<MLabel>},
    {isA<MPointElement>, equalAs<MPointElement>},
    {isA<MSimpleLineSegment>, equalAs<MSimpleLineSegment>},
    {isA<MSimpleArc>, equalAs<MSimpleArc>},
    {isA<MSimpleCircle>, equalAs<MSimpleCircle>},
    {isA<MSimpleEllipse>, equalAs<MSimpleEllipse>},
    {isA<MSimplePolygon>, equalAs<MSimplePolygon>},
    {isA<MSimpleBezierFigure>, equalAs<MSimpleBezierFigure>},
    {isA<MSimplePolyLine>, equalAs<MSimplePolyLine>},
};
constexpr int leafClassCount = int(sizeof(leafClasses) / sizeof(leafClasses[0]));
// The first bit above the class bits: with nine classes they use bits 0 to 8 and this is bit 9.
// The 32-bit mask therefore has room for at most 31 classes beside it.
constexpr std::uint32_t pictureBit = 1u << leafClassCount;

using Copier = MGeometryElement* (*)(const MGeometryElement*);

template <class T>
MGeometryElement* copyAs(const MGeometryElement* element)
{
    // The cast must succeed, because its result is dereferenced at once; callers go by a copyIndex
    // whose test has passed. For an object of a subclass, only the T part is copied.
    return new T(*dynamic_cast<const T*>(element));
}

template <class T>
const std::type_info& typeOf()
{
    return typeid(T);
}

// The classes elements copy as, in the order they are tried; subclasses without an entry copy as
// their base.
struct CopyClass
{
    KindTest test;
    Copier copy;
    // Gives the class the copy will have, so typeFacts can tell a faithful copy from one reduced
    // to a base class.
    const std::type_info& (*type)();
};

#define VELTO_COPY_CLASS(T) {isA<T>, copyAs<T>, typeOf<T>}
// The first entry whose test passes wins, so a class must stand before its bases or its own entry
// is never reached. MShape comes last because it accepts every shape: one that matched nothing
// earlier is copied as a plain shape.
constexpr CopyClass copyClasses[] = {
    VELTO_COPY_CLASS(MLabel),         VELTO_COPY_CLASS(MPointElement),  VELTO_COPY_CLASS(MSimpleLineSegment),
    VELTO_COPY_CLASS(MSimpleArc),     VELTO_COPY_CLASS(MSimpleCircle),  VELTO_COPY_CLASS(MSimplePolygon),
    VELTO_COPY_CLASS(MSimpleBezierFigure), VELTO_COPY_CLASS(MSimpleEllipse), VELTO_COPY_CLASS(MSimplePolyLine),
    VELTO_COPY_CLASS(MSvgElement),
    VELTO_COPY_CLASS(MTriangle),      VELTO_COPY_CLASS(MParallelogram), VELTO_COPY_CLASS(MTrapezoid),
    VELTO_COPY_CLASS(MLineSegment),   VELTO_COPY_CLASS(MArc),           VELTO_COPY_CLASS(MCircle),
    VELTO_COPY_CLASS(MRectangle),     VELTO_COPY_CLASS(MPolygon),
    VELTO_COPY_CLASS(MParallelAndTransversal), VELTO_COPY_CLASS(MGeometryGraph),
    VELTO_COPY_CLASS(MCone),          VELTO_COPY_CLASS(MCylinder),      VELTO_COPY_CLASS(MSphere),
    VELTO_COPY_CLASS(MRectangularPrism), VELTO_COPY_CLASS(MRectangularPyramid), VELTO_COPY_CLASS(MPyramid),
    VELTO_COPY_CLASS(MPrism),
    VELTO_COPY_CLASS(MSpiral),        VELTO_COPY_CLASS(MBezierFigure),  VELTO_COPY_CLASS(M3DGraph),
    VELTO_COPY_CLASS(MPolyLine),
    VELTO_COPY_CLASS(MShape),
};
#undef VELTO_COPY_CLASS
constexpr int copyClassCount = int(sizeof(copyClasses) / sizeof(copyClasses[0]));

// What the class tests say about one dynamic type, worked out once per type and thread: a chain
// of dynamic_casts costs a string comparison per step, and figures are compared and copied leaf
// by leaf.
struct TypeFacts
{
    std::uint32_t leafMask = 0; // bit i: belongs to leafClasses[i]; pictureBit: an MSvgElement
    int copyIndex = -1;         // the first copyClasses entry, -1 for none
    bool isShape = false;
    bool copiesAsItself = false; // the copyClasses entry makes an element of the same class
};

// The element must not be null, since typeid on a dereferenced null pointer throws
// std::bad_typeid. The map is per thread, so it needs no lock.
const TypeFacts& typeFacts(const MGeometryElement* element)
{
    // Keyed by the type_info object: a type seen through two type_info copies gets two entries.
    thread_local std::unordered_map<const std::type_info*, TypeFacts> known;
    const std::type_info* type = &typeid(*element);
    auto found = known.find(type);
    if (found != known.end())
        return found->second;
    TypeFacts facts;
    for (int i = 0; i < leafClassCount; ++i) {
        if (leafClasses[i].test(element))
            facts.leafMask |= 1u << i;
    }
    if (isA<MSvgElement>(element))
        facts.leafMask |= pictureBit;
    // Stops at the first match, the same choice a chain of casts in table order would make.
    for (int i = 0; i < copyClassCount; ++i) {
        if (copyClasses[i].test(element)) {
            facts.copyIndex = i;
            // False for a subclass without an entry of its own, whose copy is only an object of
            // the base. The type_info objects are compared by value here, not by address as in the
            // map's key.
            facts.copiesAsItself = copyClasses[i].type() == *type;
            break;
        }
    }
    facts.isShape = isA<MShape>(element);
    // References to unordered_map values survive later insertions, so callers may hold this one
    // while a recursive call adds further types.
    return known.emplace(type, facts).first->second;
}

// leavesEqual on the leaves' class masks.
bool leavesEqualByMask(const MGeometryElement* a, std::uint32_t maskA, const MGeometryElement* b,
                       std::uint32_t maskB)
{
    // A picture equals nothing, not even a copy of itself.
    if ((maskA | maskB) & pictureBit)
        return false;
    // The picture bit is ruled out above, so the lowest common bit is a valid index into
    // leafClasses. Masks 0b100 and 0b110, for example, share bit 2, and entry 2, the line segment
    // rule, decides.
    const std::uint32_t common = maskA & maskB;
    if (!common)
        return false;
    // The first listed class both belong to decides.
    return leafClasses[std::countr_zero(common)].equal(a, b);
}

} // namespace

bool leavesEqual(const MGeometryElement* a, const MGeometryElement* b)
{
    return leavesEqualByMask(a, typeFacts(a).leafMask, b, typeFacts(b).leafMask);
}

MGeometryElement* copyAsListedClass(const MGeometryElement* element)
{
    const int index = typeFacts(element).copyIndex;
    // Null tells the caller that no listed class fits; the child loops then leave the element out.
    return index < 0 ? nullptr : copyClasses[index].copy(element);
}

// Construction and ownership

MShape::MShape(const CString& name) : MGeometryElement(name) {}

MShape::MShape(MGeometryElement* child, const CString& name) : MGeometryElement(name)
{
    addChild(child);
}

// The copy is a plain MShape whatever class other has, so its own class can no longer supply a
// noun. When the description is empty it is therefore taken from other's kindNoun: a source of
// class MTriangle leaves "a triangle" behind. A plain source has no noun, and the description
// stays empty.
MShape::MShape(const MShape& other) : MGeometryElement(other), m_layoutMode(other.m_layoutMode)
{
    if (description().isEmpty())
        setDescription(other.kindNoun());
    copyChildrenFrom(other);
}

std::unique_ptr<MShape> MShape::plainTakingChildren(MShape& other)
{
    auto shape = std::make_unique<MShape>();
    // Assigns the element part only. Assigning as MShape would deep-copy all the children, which
    // are to be moved instead.
    static_cast<MGeometryElement&>(*shape) = static_cast<const MGeometryElement&>(other);
    shape->m_layoutMode = other.m_layoutMode;
    if (shape->description().isEmpty())
        shape->setDescription(other.kindNoun());
    while (!other.m_children.isEmpty()) {
        // Each child leaves other's list before it is dealt with, so it never has two owners.
        // Working from head to tail keeps the drawing order.
        auto* child = static_cast<MGeometryElement*>(other.m_children.takeHead());
        const TypeFacts& facts = typeFacts(child);
        // Such a leaf would only be replaced by a copy of its own class, so the object itself can
        // move. Shapes are held back for the two cases below.
        if (facts.copiesAsItself && !facts.isShape) {
            shape->m_children.addTail(child);
            continue;
        }
        // A shape copied as a plain one is emptied the same way, so its leaves move over too.
        if (facts.isShape && copyClasses[facts.copyIndex].type() == typeid(MShape)) {
            // copyIndex is valid here, because every shape at least matches the MShape entry. The
            // recursive call empties child, so deleting it next does not touch the leaves that
            // moved.
            shape->m_children.addTail(plainTakingChildren(*static_cast<MShape*>(child)).release());
            delete child;
            continue;
        }
        // An element of no listed class yields no copy and is simply deleted, which gives the same
        // result as copyChildrenFrom.
        if (MGeometryElement* copy = copyAsListedClass(child))
            shape->m_children.addTail(copy);
        delete child;
    }
    return shape;
}

MShape& MShape::operator=(const MShape& other)
{
    // Without this check the shape would delete the very children it is about to copy.
    if (&other == this)
        return *this;
    deleteAllChildren();
    MGeometryElement::operator=(other);
    // As in the copy constructor, the noun comes from the source, since this object's class may
    // differ.
    if (description().isEmpty())
        setDescription(other.kindNoun());
    copyChildrenFrom(other);
    m_layoutMode = other.m_layoutMode;
    return *this;
}

MShape::~MShape()
{
    deleteAllChildren();
}

void MShape::deleteAllChildren()
{
    // The child is out of the list before its destructor runs; a child shape deletes its own
    // children the same way.
    while (!m_children.isEmpty())
        delete m_children.takeHead();
}

void MShape::copyChildrenFrom(const MShape& source)
{
    // next returns the element at pos and moves pos on, becoming null after the last one; the
    // loops below all rely on this.
    for (CPosition pos = source.m_children.headPosition(); pos;) {
        const auto* child = static_cast<const MGeometryElement*>(source.m_children.next(pos));
        // Children of no listed class are skipped, so the copy can have fewer children than the
        // source.
        if (MGeometryElement* copy = copyAsListedClass(child))
            m_children.addTail(copy);
    }
}

// Child list

MGeometryElement* MShape::addChild(MGeometryElement* child)
{
    // Turning null away keeps the list free of nulls and lets addCopy pass on the result of a copy
    // that may not exist.
    if (child)
        m_children.addTail(child);
    return child;
}

MGeometryElement* MShape::insertChild(int index, MGeometryElement* child)
{
    if (!child)
        return child;
    // With three children, index 1 inserts between the first and second, while index 3 finds no
    // position and appends.
    if (CPosition pos = m_children.findIndex(index))
        m_children.insertBefore(pos, child);
    else
        m_children.addTail(child);
    return child;
}

MGeometryElement* MShape::childAt(int index) const
{
    CPosition pos = m_children.findIndex(index);
    return pos ? static_cast<MGeometryElement*>(m_children.valueAt(pos)) : nullptr;
}

// The caller owns the returned element; null means there was no such index and nothing changed.
MGeometryElement* MShape::detachChildAt(int index)
{
    CPosition pos = m_children.findIndex(index);
    if (!pos)
        return nullptr;
    auto* child = static_cast<MGeometryElement*>(m_children.valueAt(pos));
    m_children.removeAt(pos);
    return child;
}

MGeometryElement* MShape::detachChild(MGeometryElement* child)
{
    if (!child || child == this)
        return nullptr;
    // This shape's own list is searched completely before any sub-shape is entered.
    if (CPosition pos = m_children.find(child)) {
        m_children.removeAt(pos);
        return child;
    }
    for (CPosition pos = m_children.headPosition(); pos;) {
        if (auto* shape = dynamic_cast<MShape*>(m_children.next(pos))) {
            if (shape->detachChild(child))
                return child;
        }
    }
    return nullptr;
}

int MShape::deleteChild(MGeometryElement* child)
{
    // Only an element found in this tree is deleted; for any other pointer the result is 0 and the
    // element is left alone.
    if (!detachChild(child))
        return 0;
    delete child;
    return 1;
}

void MShape::takeChildren(MShape* other)
{
    // With other equal to this, the loop would move the head to the tail of the same list for
    // ever.
    if (!other || other == this)
        return;
    while (!other->m_children.isEmpty())
        m_children.addTail(other->m_children.takeHead());
}

int MShape::leafCount() const
{
    int count = 0;
    for (CPosition pos = m_children.headPosition(); pos;) {
        // Shapes do not count themselves: a segment beside a sub-shape holding two labels gives 3,
        // and an empty sub-shape adds 0.
        if (const auto* shape = dynamic_cast<const MShape*>(m_children.next(pos)))
            count += shape->leafCount();
        else
            ++count;
    }
    return count;
}

// The returned list is separate from m_children, so a caller can go through it while children are
// being removed, as takeNamed does.
QList<MGeometryElement*> MShape::children() const
{
    QList<MGeometryElement*> list;
    list.reserve(m_children.count());
    for (CPosition pos = m_children.headPosition(); pos;)
        list.append(static_cast<MGeometryElement*>(m_children.next(pos)));
    return list;
}

MShape* MShape::addShapeCopy(const MShape& shape)
{
    // The result is a plain MShape even when the argument is of a derived class; use addCopy to
    // keep a listed class.
    auto* copy = new MShape(shape);
    addChild(copy);
    return copy;
}

MGeometryGraph* MShape::addGraphCopy(const MGeometryGraph& graph)
{
    auto* copy = new MGeometryGraph(graph);
    addChild(copy);
    return copy;
}

MRectangle* MShape::addRectangleCopy(const MRectangle& rectangle)
{
    auto* copy = new MRectangle(rectangle);
    addChild(copy);
    return copy;
}

MSimplePolyLine* MShape::addPolyLineCopy(const MSimplePolyLine& polyLine)
{
    auto* copy = new MSimplePolyLine(polyLine);
    addChild(copy);
    return copy;
}

MTriangle* MShape::addTriangleCopy(const MTriangle& triangle)
{
    auto* copy = new MTriangle(triangle);
    addChild(copy);
    return copy;
}

MGeometryElement* MShape::addCopy(const MGeometryElement& element)
{
    return addChild(copyAsListedClass(&element));
}

// Lookup

MGeometryElement* MShape::findByName(MShape* shape, CString name, int ignoreCase)
{
    // The method is static so that a null shape can be passed, which finds nothing.
    if (!shape)
        return nullptr;
    if (shape->nameMatches(name, ignoreCase))
        return shape;
    for (CPosition pos = shape->m_children.headPosition(); pos;) {
        auto* child = static_cast<MGeometryElement*>(shape->m_children.next(pos));
        if (child->nameMatches(name, ignoreCase))
            return child;
        if (auto* sub = dynamic_cast<MShape*>(child)) {
            if (MGeometryElement* found = findByName(sub, name, ignoreCase))
                return found;
        }
    }
    return nullptr;
}

MGeometryElement* MShape::detachByName(CString name, int ignoreCase)
{
    // A match on the outermost shape ends the search at once, even if a descendant has the same
    // name. In the recursive calls this test fails, because the parent has already compared the
    // sub-shape's name.
    if (nameMatches(name, ignoreCase))
        return nullptr;
    for (CPosition pos = m_children.headPosition(); pos;) {
        // next moves pos past the child, so its own position is kept for the removal.
        const CPosition here = pos;
        auto* child = static_cast<MGeometryElement*>(m_children.next(pos));
        if (child->nameMatches(name, ignoreCase)) {
            m_children.removeAt(here);
            return child;
        }
        if (auto* sub = dynamic_cast<MShape*>(child)) {
            if (MGeometryElement* found = sub->detachByName(name, ignoreCase))
                return found;
        }
    }
    return nullptr;
}

QList<MSimpleLineSegment*> MShape::lineSegmentList(const MShape* shape)
{
    QList<MSimpleLineSegment*> list;
    if (!shape)
        return list;
    for (CPosition pos = shape->m_children.headPosition(); pos;) {
        CObject* child = shape->m_children.next(pos);
        if (auto* segment = dynamic_cast<MSimpleLineSegment*>(child))
            list.append(segment);
        else if (auto* sub = dynamic_cast<MShape*>(child))
            list.append(lineSegmentList(sub));
    }
    return list;
}

// Walks the tree and takes out the elements that pass matches and whose name contains text. A
// shape that is taken goes as a whole, its contents unsearched; other sub-shapes are searched in
// turn.
void MShape::takeNamed(const CString& text, int caseSensitive, MShape* target,
                       bool (*matches)(const MGeometryElement*))
{
    // The children as they are now: what the walk appends to a list (the target may lie in this
    // tree, or be this shape) is not visited again.
    const QList<MGeometryElement*> snapshot = children();
    for (MGeometryElement* child : snapshot) {
        const CString& name = child->name();
        if (matches(child) && child != target
            && (caseSensitive ? name.indexOf(text.data()) : name.indexOfIgnoringCase(text.data())) >= 0) {
            // The child leaves this list before it is added or deleted, so no list is left with a
            // stale pointer. When target is this shape, the child moves to the end.
            m_children.removeAt(m_children.find(child));
            if (target)
                target->addChild(child);
            else
                delete child;
        } else if (auto* sub = dynamic_cast<MShape*>(child)) {
            // What already lies in the target stays there instead of being taken out and appended
            // again.
            if (sub != target)
                sub->takeNamed(text, caseSensitive, target, matches);
        }
    }
}

void MShape::takeLabelsNamed(const CString& text, int caseSensitive, MShape* target)
{
    takeNamed(text, caseSensitive, target,
              [](const MGeometryElement* element) { return dynamic_cast<const MLabel*>(element) != nullptr; });
}

void MShape::takeLabels(MShape* target)
{
    // Every name contains the empty text, so only the class test filters.
    takeLabelsNamed(CString(), 1, target);
}

int MShape::labelCount() const
{
    // Counted in place: no lists of children or labels are made.
    int count = 0;
    for (CPosition pos = m_children.headPosition(); pos;) {
        const CObject* child = m_children.next(pos);
        if (dynamic_cast<const MLabel*>(child))
            ++count;
        else if (const auto* sub = dynamic_cast<const MShape*>(child))
            count += sub->labelCount();
    }
    return count;
}

void MShape::takeSegmentsNamed(const CString& text, int caseSensitive, MShape* target)
{
    takeNamed(text, caseSensitive, target, [](const MGeometryElement* element) {
        return dynamic_cast<const MSimpleLineSegment*>(element) != nullptr;
    });
}

void MShape::moveElementsNamed(const CString& text, int caseSensitive, MShape* target)
{
    takeNamed(text, caseSensitive, target,
              [](const MGeometryElement* element) { return dynamic_cast<const MShape*>(element) != nullptr; });
}

// Transforms go to every child

#define MSHAPE_FOR_EACH_CHILD(call)                                                         \
    for (CPosition pos = m_children.headPosition(); pos;)                                   \
        static_cast<MGeometryElement*>(m_children.next(pos))->call;

void MShape::scale(double factor)
{
    MSHAPE_FOR_EACH_CHILD(scale(factor))
}

void MShape::rotate(MPoint centre, double degrees)
{
    MSHAPE_FOR_EACH_CHILD(rotate(centre, degrees))
}

void MShape::translate(double dx, double dy)
{
    MSHAPE_FOR_EACH_CHILD(translate(dx, dy))
}

void MShape::reflect(const MSimpleLineSegment& mirror)
{
    // A copy: the mirror may be one of this shape's own segments.
    const MSimpleLineSegment line(mirror);
    MSHAPE_FOR_EACH_CHILD(reflect(line))
}

void MShape::rotate3D(double z, double angleX, double angleY)
{
    MSHAPE_FOR_EACH_CHILD(rotate3D(z, angleX, angleY))
}

void MShape::mapToBasis(const MVector& a, const MVector& b)
{
    // Copied for the same reason as the mirror in reflect: the vectors may belong to an element
    // that the walk changes.
    const MVector first(a);
    const MVector second(b);
    MSHAPE_FOR_EACH_CHILD(mapToBasis(first, second))
}

#undef MSHAPE_FOR_EACH_CHILD

// Drawing and measuring

MIntSize MShape::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    // Children are drawn in list order, so later ones land on top. Measuring skips them and only
    // reports the size.
    if (!measureOnly) {
        for (CPosition pos = m_children.headPosition(); pos;)
            static_cast<MGeometryElement*>(m_children.next(pos))->draw(ctx, origin, 0);
    }
    return size();
}

// The outputs are written only when some child can be measured; on false they keep the caller's
// values.
bool MShape::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    bool found = false;
    for (CPosition pos = m_children.headPosition(); pos;) {
        const auto* child = static_cast<const MGeometryElement*>(m_children.next(pos));
        int a = 0, b = 0, c = 0, d = 0;
        if (!child->extents(origin, a, b, c, d, ink))
            continue;
        // The first measured child sets the box outright, so the caller's starting values never
        // stretch it. Children spanning x 10 to 20 and 15 to 40 give 10 to 40, not 0 to 40.
        if (!found) {
            minX = a;
            maxX = b;
            minY = c;
            maxY = d;
            found = true;
        } else {
            minX = std::min(minX, a);
            maxX = std::max(maxX, b);
            minY = std::min(minY, c);
            maxY = std::max(maxY, d);
        }
    }
    return found;
}

MIntSize MShape::drawAt(MPaintContext* ctx, MIntPoint position, int measureOnly)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // y grows upwards here, so maxY is the top edge. With minX -5, maxY 30 and position (100, 200)
    // the origin becomes (105, 170), which puts the left edge at 100 and the top at 200.
    if (extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return draw(ctx, MIntPoint(position.x - minX, position.y - maxY), measureOnly);
    // With nothing to measure there is no corner to align, and position serves as the origin
    // itself.
    return draw(ctx, position, measureOnly);
}

MLayoutBox MShape::paintInline(MPaintContext* ctx, int* position, int measureOnly)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Nothing to measure: an empty box, nothing drawn and no advance.
    if (!extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return MLayoutBox(0, 0, 0);
    // Both end pixels belong to the box, so extents 10 to 19 are 10 wide.
    const int width = maxX - minX + 1;
    int height = maxY - minY + 1;
    // These starting values are the hanging layout: the top edge lies on the baseline and the
    // whole height is descent. Any mode value other than the two tested below also ends up here.
    int descent = height;
    int y = position[1] - maxY;
    if (m_layoutMode == StandOnBaseline) {
        descent = 0;
        // Puts the bottom edge on the baseline. With minY -4 and maxY 10 the height is 15, the
        // descent 0 and the origin 4 above the baseline.
        y = position[1] - minY;
    } else if (m_layoutMode == KeepOwnCoordinates) {
        // The figure's own y = 0 lies on the baseline, and the box is widened to reach it. Extents
        // 5 to 20 give height 20 and descent 0; -20 to -5 give height 20 and descent 20; -4 to 10
        // give height 15 and descent 4.
        y = position[1];
        if (minY > 0) {
            height = maxY;
            descent = 0;
        } else if (maxY < 0) {
            height = -minY;
            descent = -minY;
        } else {
            descent = -minY;
        }
    }
    const MLayoutBox box(width, height, descent);
    // Returns before position is touched, so measuring can be repeated without moving the pen.
    if (measureOnly)
        return box;
    draw(ctx, MIntPoint(position[0] - minX, y), 0);
    position[0] += width;
    return box;
}

// Keys, texts, equality

void MShape::collectLeaves(QList<const MGeometryElement*>& leaves) const
{
    for (CPosition pos = m_children.headPosition(); pos;) {
        const auto* child = static_cast<const MGeometryElement*>(m_children.next(pos));
        // The cached fact makes the static_cast below valid. Shapes are entered but not listed
        // themselves, so two trees with different nesting give the same list.
        if (typeFacts(child).isShape)
            static_cast<const MShape*>(child)->collectLeaves(leaves);
        else
            leaves.append(child);
    }
}

int MShape::removeMatchingElements(const MShape* other)
{
    // Nothing to remove counts as success, and a shape without leaves also returns 1.
    if (!other)
        return 1;
    // Copies first: other may be this shape or part of it.
    std::vector<std::unique_ptr<MGeometryElement>> patterns;
    QList<const MGeometryElement*> leaves;
    other->collectLeaves(leaves);
    for (const MGeometryElement* leaf : leaves)
        patterns.emplace_back(copyAsListedClass(leaf));
    // This tree's leaves, each with the list that holds it. A leaf equal to a pattern is marked and
    // left out of the later patterns' search, then deleted once all are through: the same as
    // deleting it at once, without walking the lists again for every pattern.
    struct Candidate
    {
        // The shape whose own list holds the leaf, so detachChild finds it without searching the
        // tree.
        MShape* list;
        MGeometryElement* leaf;
        // Looked up once per leaf, to keep the map out of the nested comparison loops.
        std::uint32_t mask;
        bool matched;
    };
    std::vector<Candidate> candidates;
    // A lambda cannot name itself, so it receives itself as the second argument in order to
    // recurse.
    const auto collect = [&candidates](MShape* shape, const auto& self) -> void {
        for (CPosition pos = shape->m_children.headPosition(); pos;) {
            auto* child = static_cast<MGeometryElement*>(shape->m_children.next(pos));
            const TypeFacts& facts = typeFacts(child);
            if (facts.isShape)
                self(static_cast<MShape*>(child), self);
            else
                candidates.push_back({shape, child, facts.leafMask, false});
        }
    };
    collect(this, collect);
    int all = 1;
    for (const auto& pattern : patterns) {
        // A leaf of a class without equality matches nothing.
        if (!pattern) {
            all = 0;
            continue;
        }
        const std::uint32_t patternMask = typeFacts(pattern.get()).leafMask;
        bool removed = false;
        // One pattern marks every equal leaf, not just the first. If other holds two equal
        // segments, the first marks all their matches, the second finds none left, and the result
        // is 0 although all were removed.
        for (Candidate& candidate : candidates) {
            if (!candidate.matched
                && leavesEqualByMask(candidate.leaf, candidate.mask, pattern.get(), patternMask)) {
                candidate.matched = true;
                removed = true;
            }
        }
        if (!removed)
            all = 0;
    }
    for (const Candidate& candidate : candidates) {
        // Only leaves are deleted; a sub-shape that loses its last one stays in the tree, empty.
        if (candidate.matched)
            delete candidate.list->detachChild(candidate.leaf);
    }
    return all;
}

int MShape::positionKey() const
{
    QList<const MGeometryElement*> leaves;
    collectLeaves(leaves);
    // Unsigned, because the sum may wrap and signed overflow would be undefined.
    std::uint32_t sum = 0;
    for (const MGeometryElement* leaf : leaves)
        sum += std::uint32_t(leaf->positionKey());
    // A sum does not depend on order, so reordering or regrouping leaves keeps the key. Leaf keys
    // 3 and 4 give 21 * 7 + 2 = 149; an empty shape gives 0.
    return int(21u * sum + std::uint32_t(leaves.size()));
}

CString MShape::debugText(int depth) const
{
    CString text = MGeometryElement::debugText(depth);
    for (CPosition pos = m_children.headPosition(); pos;)
        text += static_cast<const MGeometryElement*>(m_children.next(pos))->debugText(depth + 1);
    return text;
}

int MShape::isEqual(const MGeometryElement* other) const
{
    // Null fails this cast too and so is unequal. The shapes' own classes are not compared: a
    // derived shape equals a plain one with equal leaves.
    const auto* shape = dynamic_cast<const MShape*>(other);
    if (!shape)
        return 0;
    QList<const MGeometryElement*> mine;
    QList<const MGeometryElement*> theirs;
    collectLeaves(mine);
    shape->collectLeaves(theirs);
    // Equal sizes let both directions below share n. Two empty shapes are equal, and with n = 0
    // the remainder by n is never computed.
    if (mine.size() != theirs.size())
        return 0;
    const qsizetype n = mine.size();
    std::vector<std::uint32_t> mineMasks(static_cast<size_t>(n));
    std::vector<std::uint32_t> theirMasks(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        mineMasks[size_t(i)] = typeFacts(mine[i]).leafMask;
        theirMasks[size_t(i)] = typeFacts(theirs[i]).leafMask;
    }
    // Every leaf has an equal one in the other list. The search starts at the leaf's own place,
    // where copies of one figure keep their match.
    auto allMatched = [n](const QList<const MGeometryElement*>& from, const std::vector<std::uint32_t>& fromMasks,
                          const QList<const MGeometryElement*>& in, const std::vector<std::uint32_t>& inMasks) {
        for (qsizetype i = 0; i < n; ++i) {
            const std::uint32_t mask = fromMasks[size_t(i)];
            bool matched = false;
            for (qsizetype k = 0; k < n && !matched; ++k) {
                // Goes round the list once from the leaf's own index: with n = 4 and i = 2 it
                // tries 2, 3, 0, 1.
                const qsizetype j = (i + k) % n;
                // Leaves with no class in common are passed over here without a further call.
                matched = (mask & inMasks[size_t(j)]) != 0
                          && leavesEqualByMask(from[i], mask, in[j], inMasks[size_t(j)]);
            }
            if (!matched)
                return false;
        }
        return true;
    };
    // Both directions are needed: for leaves A, A against A, B the first finds a match for each A,
    // and only the second notices that B has none. Leaves are not paired off, so how often each
    // occurs is not compared. A shape holding a picture is unequal even to itself.
    return allMatched(mine, mineMasks, theirs, theirMasks) && allMatched(theirs, theirMasks, mine, mineMasks) ? 1 : 0;
}

CString MShape::kindNoun() const
{
    const CString className = runtimeClass()->className();
    for (const KindNoun& entry : kindNouns) {
        if (className == entry.className)
            return CString(entry.noun);
    }
    return CString();
}

// Printable

bool MShape::supportsNotation(int notation)
{
    // The shorter notation has no test of its own: it counts as supported whenever the TeX markup
    // is not empty.
    return !markup(notation == NotationShorter ? NotationTeX : notation).isEmpty();
}

QList<MPrintable*> MShape::childPrintables()
{
    QList<MPrintable*> list;
    // Joins the lists the children return; the children themselves are not added here.
    for (CPosition pos = m_children.headPosition(); pos;)
        list.append(static_cast<MGeometryElement*>(m_children.next(pos))->childPrintables());
    return list;
}

// Archive

void MShape::serialize(CArchive& ar)
{
    // The base part comes first in both directions, and the fields after it must be read in
    // exactly the order they are written.
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(shapeArchiveVersion);
        ar.writeCount(quint32(m_children.count()));
        for (CPosition pos = m_children.headPosition(); pos;)
            ar.writeObject(m_children.next(pos));
        ar.writeInt32(m_layoutMode);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > shapeArchiveVersion)
        throwFutureVersionError();
    // Loading replaces the children, so those already held are deleted rather than added to.
    deleteAllChildren();
    // Every child takes at least its two-byte reference tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        // A null result is skipped, so the loaded list may be shorter than count but holds no
        // nulls.
        if (MGeometryElement* child = ar.readOwnedObjectAs<MGeometryElement>())
            m_children.addTail(child);
    }
    // Version 1 data has no such field to read, so those shapes get the hanging layout.
    m_layoutMode = version >= 2 ? ar.readInt32() : HangBelowBaseline;
}
