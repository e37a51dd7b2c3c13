/*
 * Holds one piece of displayable mathematics or text: m_kind names the payload, a single owned
 * heap object, and most methods switch on it and pass the work to that payload. A null payload is
 * tolerated throughout and gives a neutral answer. Beside the payload sit the style values, which
 * painting turns into a font and pen and HTML output into a span, and m_simplified, a second
 * expression built when equivalence is first tested. Non-const access to the payload drops that
 * copy, since the caller may change what it was made from. A new kind needs a case in each switch
 * that should know it, above all those for copying, deleting and archiving.
 */
#include "mmathobject.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msolutionset.h"
#include "mverticallist.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "textruns.h"

#include <QColor>
#include <QFont>
#include <QPen>

#include <cstdlib>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MMathObject, "CObject", 1)

namespace {

// Written at the head of the stored form. Loading takes size and colour from version 2 on, and
// weight, italic and underline from version 3 on, so a further field needs a higher number here
// and its own version test there.
constexpr std::int32_t mathobjectArchiveVersion = 3;
constexpr const char* internalErrorText = "Internal error 76.";
constexpr const char* illegalObjectText = "ILLEGAL MMATHOBJECT (55.3)";

// Lowercases copies, so neither argument changes. Texts of different length are told apart before
// any copy is made.
bool asciiEqualIgnoringCase(const CString& a, const CString& b)
{
    if (a.length() != b.length())
        return false;
    CString la(a), lb(b);
    la.toLowerAscii();
    lb.toLowerAscii();
    return la == lb;
}

// A payload's own stored form; a missing payload stores as a default one.
template <class T>
void storePayload(CArchive& ar, T* payload)
{
    // Something must be written even for a null pointer, because loading always reads a payload
    // once it has seen the kind. Skipping it would make the style values that follow be read as
    // payload data.
    if (payload) {
        payload->serialize(ar);
    } else {
        T empty;
        empty.serialize(ar);
    }
}

} // namespace

// Construction and ownership

MMathObject::MMathObject() = default;

// The converting constructors set the kind and the matching pointer together; the two must never
// disagree, since deletion goes by the kind. Those taking a reference copy their argument, which
// stays with the caller.
MMathObject::MMathObject(const CString& text) : m_kind(MathObjectText), m_text(new CString(text)) {}

// A null pointer becomes an empty text, so the object still has a payload.
MMathObject::MMathObject(const char* text) : m_kind(MathObjectText), m_text(new CString(text ? text : "")) {}

MMathObject::MMathObject(const MExpression& expression)
    : m_kind(MathObjectExpression), m_expression(new MExpression(expression))
{
}

MMathObject::MMathObject(const MEquation& equation) : m_kind(MathObjectEquation), m_equation(new MEquation(equation)) {}

MMathObject::MMathObject(const MInequality& inequality)
    : m_kind(MathObjectInequality), m_inequality(new MInequality(inequality))
{
}

MMathObject::MMathObject(const MSolutionSet& set) : m_kind(MathObjectSolutionSet), m_solutionSet(new MSolutionSet(set))
{
}

MMathObject::MMathObject(const MCompoundInequality& compound)
    : m_kind(MathObjectCompoundInequality), m_compound(new MCompoundInequality(compound))
{
}

MMathObject::MMathObject(const MOrderedPair& pair) : m_kind(MathObjectOrderedPair), m_pair(new MOrderedPair(pair)) {}

MMathObject::MMathObject(const MOrderedNTuple& tuple)
    : m_kind(MathObjectOrderedNTuple), m_tuple(new MOrderedNTuple(tuple))
{
}

MMathObject::MMathObject(const MFancyText& text) : m_kind(MathObjectRichText), m_fancyText(new MFancyText(text)) {}

MMathObject::MMathObject(const MGraph& graph) : m_kind(MathObjectGraph), m_graph(new MGraph(graph)) {}

// Makes a plain MShape from the argument, even if that is of a derived class. The pointer overload
// keeps the object it is given, derived class included.
MMathObject::MMathObject(const MShape& shape) : m_kind(MathObjectShape), m_shape(new MShape(shape)) {}

// Takes ownership: the shape must come from new, must not be deleted by the caller, and goes when
// this object is cleared or destroyed. A null pointer gives a shape object without payload.
MMathObject::MMathObject(MShape* shape) : m_kind(MathObjectShape), m_shape(shape) {}

MMathObject::MMathObject(const MVerticalList& lines)
    : m_kind(MathObjectVerticalList), m_verticalList(new MVerticalList(lines))
{
}

// Takes ownership of the list, as the shape pointer overload does.
MMathObject::MMathObject(MVerticalList* lines) : m_kind(MathObjectVerticalList), m_verticalList(lines) {}

// assign() begins by clearing, so the members' initial values must already describe an empty
// object with nothing to delete.
MMathObject::MMathObject(const MMathObject& other) : CObject(), MPrintable()
{
    assign(other);
}

MMathObject::~MMathObject()
{
    deletePayloads();
}

// Makes a deep copy: the old payload goes first, then kind and style are taken over, then the one
// payload the kind names is duplicated. The two objects share no payload afterwards.
MMathObject& MMathObject::assign(const MMathObject& other)
{
    // Without this test clear() would delete the very payload that is about to be copied.
    if (&other == this)
        return *this;
    clear();
    // The kind is copied even when the other object's payload is null. The pointer here is then
    // null as well, because clear() has just reset it.
    m_kind = other.m_kind;
    m_size = other.m_size;
    m_color = other.m_color;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    switch (m_kind) {
    case MathObjectExpression:
        if (other.m_expression)
            m_expression = new MExpression(*other.m_expression);
        // The simplified form is copied too, which spares the copy a fresh simplification at its
        // next comparison.
        if (other.m_simplified)
            m_simplified = new MExpression(*other.m_simplified);
        break;
    case MathObjectEquation:
        if (other.m_equation)
            m_equation = new MEquation(*other.m_equation);
        break;
    case MathObjectInequality:
        if (other.m_inequality)
            m_inequality = new MInequality(*other.m_inequality);
        break;
    case MathObjectSolutionSet:
        if (other.m_solutionSet)
            m_solutionSet = new MSolutionSet(*other.m_solutionSet);
        break;
    case MathObjectText:
        if (other.m_text)
            m_text = new CString(*other.m_text);
        break;
    case MathObjectApproximation:
        if (other.m_approximation)
            m_approximation = new MApproximation(*other.m_approximation);
        break;
    case MathObjectRichText:
        if (other.m_fancyText)
            m_fancyText = new MFancyText(*other.m_fancyText);
        break;
    // As in the reference constructor, the copy is a plain MShape whatever class the source held.
    case MathObjectShape:
        if (other.m_shape)
            m_shape = new MShape(*other.m_shape);
        break;
    case MathObjectVerticalList:
        if (other.m_verticalList)
            m_verticalList = new MVerticalList(*other.m_verticalList);
        break;
    case MathObjectCompoundInequality:
        if (other.m_compound)
            m_compound = new MCompoundInequality(*other.m_compound);
        break;
    case MathObjectOrderedPair:
        if (other.m_pair)
            m_pair = new MOrderedPair(*other.m_pair);
        break;
    case MathObjectOrderedNTuple:
        if (other.m_tuple)
            m_tuple = new MOrderedNTuple(*other.m_tuple);
        break;
    case MathObjectGraph:
        if (other.m_graph)
            m_graph = new MGraph(*other.m_graph);
        break;
    case MathObjectLineGraph:
        if (other.m_lineGraph)
            m_lineGraph = new MLineGraph(*other.m_lineGraph);
        break;
    default:
        break;
    }
    return *this;
}

// Deletes through the pointer type that m_kind names, so the kind must still be the one the
// payload was created under. It leaves m_kind as it is; a caller that keeps the object alive has
// to set the kind itself, as clear() does.
void MMathObject::deletePayloads()
{
    switch (m_kind) {
    case MathObjectExpression:
        delete m_expression;
        break;
    case MathObjectEquation:
        delete m_equation;
        break;
    case MathObjectInequality:
        delete m_inequality;
        break;
    case MathObjectSolutionSet:
        delete m_solutionSet;
        break;
    case MathObjectText:
        delete m_text;
        break;
    case MathObjectApproximation:
        delete m_approximation;
        break;
    case MathObjectRichText:
        delete m_fancyText;
        break;
    case MathObjectShape:
        delete m_shape;
        break;
    case MathObjectVerticalList:
        delete m_verticalList;
        break;
    case MathObjectCompoundInequality:
        delete m_compound;
        break;
    case MathObjectOrderedPair:
        delete m_pair;
        break;
    case MathObjectOrderedNTuple:
        delete m_tuple;
        break;
    case MathObjectGraph:
        delete m_graph;
        break;
    case MathObjectLineGraph:
        delete m_lineGraph;
        break;
    default:
        break;
    }
    // After this the typed pointers read as null, which assign() relies on when the source has no
    // payload.
    m_payload = nullptr;
    dropSimplifiedCopy();
}

// Must run whenever the expression may change, as the copy is otherwise reused by isEquivalent()
// without a check. Deleting null does nothing, so it may be called for any kind.
void MMathObject::dropSimplifiedCopy()
{
    delete m_simplified;
    m_simplified = nullptr;
}

// Payloads are deleted before the kind is reset, since deletePayloads() needs the old kind to
// choose the right type.
void MMathObject::clear()
{
    deletePayloads();
    m_kind = MathObjectEmpty;
    m_size = 0;
    m_color = 0;
    // 400 is the normal weight; the tests for bold elsewhere ask for more than 400.
    m_weight = 400;
    m_italic = 0;
    m_underline = 0;
}

// The result is untyped, so the caller must read it according to the object's kind. It is null for
// an empty or unknown kind and for a payload that was never set.
const void* MMathObject::payload() const
{
    switch (m_kind) {
    case MathObjectExpression:
        return m_expression;
    case MathObjectEquation:
        return m_equation;
    case MathObjectInequality:
        return m_inequality;
    case MathObjectSolutionSet:
        return m_solutionSet;
    case MathObjectText:
        return m_text;
    case MathObjectApproximation:
        return m_approximation;
    case MathObjectRichText:
        return m_fancyText;
    case MathObjectShape:
        return m_shape;
    case MathObjectVerticalList:
        return m_verticalList;
    case MathObjectCompoundInequality:
        return m_compound;
    case MathObjectOrderedPair:
        return m_pair;
    case MathObjectOrderedNTuple:
        return m_tuple;
    case MathObjectGraph:
        return m_graph;
    case MathObjectLineGraph:
        return m_lineGraph;
    default:
        return nullptr;
    }
}

void* MMathObject::payload()
{
    // The caller gets a pointer it can write through, so the simplified form can no longer be
    // relied on.
    dropSimplifiedCopy();
    // as_const selects the const overload; a plain payload() call here would call this function
    // again without end. Casting const away is allowed because the payload was not created const.
    return const_cast<void*>(std::as_const(*this).payload());
}

// The typed accessors: null unless the object is of that kind.
#define MMATHOBJECT_ACCESSOR(Type, name, member, code)                        \
    Type* MMathObject::name()                                                 \
    {                                                                         \
        dropSimplifiedCopy();                                                 \
        return m_kind == code ? member : nullptr;                             \
    }                                                                         \
    const Type* MMathObject::name() const { return m_kind == code ? member : nullptr; }

// The non-const form of an accessor drops the simplified copy even if the caller only reads, and
// even if the kind does not match. Reading through a const object keeps the copy. A pointer from
// the non-const form should not be held for writing across a later isEquivalent(), which may build
// a new copy that a later write would outdate.
MMATHOBJECT_ACCESSOR(MExpression, expression, m_expression, MathObjectExpression)
MMATHOBJECT_ACCESSOR(MEquation, equation, m_equation, MathObjectEquation)
MMATHOBJECT_ACCESSOR(MInequality, inequality, m_inequality, MathObjectInequality)
MMATHOBJECT_ACCESSOR(MSolutionSet, solutionSet, m_solutionSet, MathObjectSolutionSet)
MMATHOBJECT_ACCESSOR(CString, text, m_text, MathObjectText)
MMATHOBJECT_ACCESSOR(MApproximation, approximation, m_approximation, MathObjectApproximation)
MMATHOBJECT_ACCESSOR(MFancyText, fancyText, m_fancyText, MathObjectRichText)
MMATHOBJECT_ACCESSOR(MShape, shape, m_shape, MathObjectShape)
MMATHOBJECT_ACCESSOR(MVerticalList, verticalList, m_verticalList, MathObjectVerticalList)
MMATHOBJECT_ACCESSOR(MCompoundInequality, compoundInequality, m_compound, MathObjectCompoundInequality)
MMATHOBJECT_ACCESSOR(MOrderedPair, orderedPair, m_pair, MathObjectOrderedPair)
MMATHOBJECT_ACCESSOR(MOrderedNTuple, orderedNTuple, m_tuple, MathObjectOrderedNTuple)
MMATHOBJECT_ACCESSOR(MGraph, graph, m_graph, MathObjectGraph)
MMATHOBJECT_ACCESSOR(MLineGraph, lineGraph, m_lineGraph, MathObjectLineGraph)

#undef MMATHOBJECT_ACCESSOR

// Style. A vertical-list payload takes each value over for all its lines.

void MMathObject::setSize(int size)
{
    // Only the magnitude is stored, so -480 is kept as 480. A vertical list is handed the value
    // with its sign.
    m_size = std::abs(size);
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->setFontSize(size);
}

void MMathObject::setWeight(int weight)
{
    // The list receives the weight unchanged, while this object itself only tells apart up to 400
    // and above 400 when it draws or writes markup.
    m_weight = weight;
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->setFontWeight(weight);
}

void MMathObject::setColor(int color)
{
    m_color = color;
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->setColor(color);
}

void MMathObject::setItalic(bool italic)
{
    // Kept as 0 or 1 in an integer, the form in which it is archived and handed to the list.
    m_italic = italic ? 1 : 0;
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->setItalic(m_italic);
}

void MMathObject::setUnderline(bool underline)
{
    m_underline = underline ? 1 : 0;
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->setUnderline(m_underline);
}

bool MMathObject::hasStyle() const
{
    // Size 0 (not set) and 240 both stand for the default size. Sizes are in twentieths of a
    // point, as delimitedMarkup() shows, so 240 is 12 points; 480 counts as a style and 240 does
    // not.
    const bool sized = m_size != 0 && m_size != 240;
    // A weight below 400 is not a style, and colour 0 means that no colour of its own was chosen.
    return sized || m_weight > 400 || m_italic != 0 || m_underline != 0 || m_color != 0;
}

// Comparison

bool MMathObject::isWrittenAlike(const MMathObject& other) const
{
    // Compares the written form without simplifying. Only expressions and texts can answer true;
    // for another kind the answer is false even for an object and itself, so false does not prove
    // a difference.
    if (m_kind != other.m_kind)
        return false;
    if (m_kind == MathObjectExpression)
        return m_expression && other.m_expression && m_expression->isSameTree(*other.m_expression);
    if (m_kind == MathObjectText)
        return m_text && other.m_text && *m_text == *other.m_text;
    return false;
}

// Compares content only: size, colour and the other style values play no part. Expressions are
// compared by their simplified forms, the other kinds by the comparison of their own payload, and
// a missing payload on either side makes the result false.
bool MMathObject::isEquivalent(const MMathObject& other) const
{
    // A plain text and a rich text with the same letters differ here; textEquals() is the test
    // that looks at the letters of both.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case MathObjectExpression: {
        if (!m_expression || !other.m_expression)
            return false;
        // Written alike needs no simplified copies.
        if (isWrittenAlike(other))
            return true;
        // Fills in m_simplified on whichever side lacks it, although both objects are const here.
        // Later comparisons reuse it until dropSimplifiedCopy() runs. Because of this hidden
        // write, two threads must not compare the same object at once without a lock.
        for (const MMathObject* side : {this, &other}) {
            if (!side->m_simplified) {
                // The work is done on a copy so that the expression keeps the form in which it was
                // written, which is what painting and the text methods show.
                side->m_simplified = new MExpression(*side->m_expression);
                side->m_simplified->simplify(SIMPLIFY_STANDARD);
            }
        }
        // Two parts that both simplify to nothing legal (1/0) compare as written: an object
        // must equal its copy.
        if (m_simplified->kind() == KindIllegal && other.m_simplified->kind() == KindIllegal)
            return m_expression->isSameTree(*other.m_expression);
        return MExpression::isEquivalent(*m_simplified, *other.m_simplified);
    }
    case MathObjectText:
        return m_text && other.m_text && *m_text == *other.m_text;
    case MathObjectEquation:
        return m_equation && other.m_equation && m_equation->isEqual(*other.m_equation);
    case MathObjectInequality:
        return m_inequality && other.m_inequality && m_inequality->isEqual(*other.m_inequality);
    case MathObjectSolutionSet:
        return m_solutionSet && other.m_solutionSet && m_solutionSet->isEqual(*other.m_solutionSet);
    case MathObjectApproximation:
        return m_approximation && other.m_approximation && m_approximation->isEqual(*other.m_approximation);
    case MathObjectRichText:
        return m_fancyText && other.m_fancyText && m_fancyText->isEqual(*other.m_fancyText);
    case MathObjectShape:
        return m_shape && other.m_shape && m_shape->isEqual(other.m_shape);
    case MathObjectVerticalList:
        return m_verticalList && other.m_verticalList && m_verticalList->isEqual(*other.m_verticalList);
    case MathObjectCompoundInequality:
        return m_compound && other.m_compound && m_compound->isEqual(*other.m_compound);
    case MathObjectOrderedPair:
        return m_pair && other.m_pair && m_pair->isEqual(*other.m_pair);
    case MathObjectOrderedNTuple:
        return m_tuple && other.m_tuple && m_tuple->isEqual(*other.m_tuple);
    // Graphs and line graphs are compared by their features or intervals rather than by a full
    // equality test.
    case MathObjectGraph:
        return m_graph && other.m_graph && m_graph->hasSameFeatures(*other.m_graph);
    case MathObjectLineGraph:
        return m_lineGraph && other.m_lineGraph && m_lineGraph->hasSameIntervals(*other.m_lineGraph);
    default:
        return false;
    }
}

// Works for plain and rich text; with any other kind, or a null payload, the answer is false even
// for an empty argument. With exact unset, upper and lower case count as the same.
bool MMathObject::textEquals(const CString& text, bool exact) const
{
    const CString* own = nullptr;
    // Declared outside the branch because own may point to it: the string has to live until the
    // comparison on the last line.
    CString richText;
    if (m_kind == MathObjectText && m_text) {
        own = m_text;
    } else if (m_kind == MathObjectRichText && m_fancyText) {
        richText = m_fancyText->text();
        own = &richText;
    } else {
        return false;
    }
    return exact ? *own == text : asciiEqualIgnoringCase(*own, text);
}

// 99 stands for a missing payload and for kinds without a hash of their own, so equal numbers
// never prove equal objects. A caller has to follow up with a comparison.
int MMathObject::hash() const
{
    switch (m_kind) {
    case MathObjectExpression:
        return m_expression ? int(m_expression->hashCode()) : 99;
    case MathObjectText:
        return m_text ? int(m_text->simpleHash()) : 99;
    case MathObjectRichText:
        return m_fancyText ? int(m_fancyText->text().simpleHash()) : 99;
    // One value for the whole kind: two equal figures are sure to agree, and different ones simply
    // collide.
    case MathObjectGraph:
    case MathObjectLineGraph:
    case MathObjectShape:
        return m_kind;
    case MathObjectVerticalList:
        return m_verticalList ? m_verticalList->hash() : 99;
    case MathObjectEquation:
        return m_equation ? int(m_equation->hashCode()) : 99;
    case MathObjectInequality:
        return m_inequality ? int(m_inequality->hashCode()) : 99;
    case MathObjectSolutionSet:
        return m_solutionSet ? int(m_solutionSet->hashCode()) : 99;
    case MathObjectApproximation:
        return m_approximation ? int(m_approximation->hashCode()) : 99;
    case MathObjectCompoundInequality:
        return m_compound ? int(m_compound->hashCode()) : 99;
    case MathObjectOrderedPair:
        return m_pair ? int(m_pair->hash()) : 99;
    case MathObjectOrderedNTuple:
        return m_tuple ? int(m_tuple->hash()) : 99;
    default:
        return 99;
    }
}

// Texts

CString MMathObject::plainText() const
{
    // A case whose payload is missing breaks out of the switch and ends at the fixed error text,
    // as do the empty and unknown kinds.
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            return m_expression->toPlainText();
        break;
    case MathObjectEquation:
        if (m_equation)
            return m_equation->toPlainText();
        break;
    case MathObjectInequality:
        if (m_inequality)
            return m_inequality->toPlainText();
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            return m_solutionSet->toPlainText();
        break;
    case MathObjectApproximation:
        if (m_approximation)
            return m_approximation->toPlainText();
        break;
    case MathObjectText:
        if (m_text)
            return *m_text;
        break;
    case MathObjectRichText:
        if (m_fancyText)
            return m_fancyText->text();
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            return m_compound->toPlainText();
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            return m_pair->toPlainText();
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            return m_tuple->toPlainText();
        break;
    // Figures and vertical lists give a fixed label whether or not a payload is present; their
    // content is not described here.
    case MathObjectGraph:
        return CString("(GRAPH)");
    case MathObjectLineGraph:
        return CString("(LINE GRAPH)");
    case MathObjectVerticalList:
        return CString("(VERTICAL LIST)");
    case MathObjectShape:
        return CString("(Shape)");
    default:
        break;
    }
    // The result is a visible message and not an empty string, so a caller cannot detect failure
    // by testing for emptiness.
    return CString(illegalObjectText);
}

CString MMathObject::linearText() const
{
    // hasLinearText() tells beforehand whether this form is meaningful. Graphs, line graphs and
    // empty objects have none and get the error text.
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            return m_expression->toLinearText(true);
        break;
    case MathObjectText:
        if (m_text) {
            // A literal bracket is told apart from the start of a math segment.
            CString escaped(*m_text);
            // The text [0, 1) comes out as \[0, 1). The replacement is made on a copy, so m_text
            // stays as typed.
            escaped.replaceAll("[", "\\[");
            return escaped;
        }
        break;
    case MathObjectEquation:
        if (m_equation)
            return m_equation->toLinearText();
        break;
    case MathObjectInequality:
        if (m_inequality)
            return m_inequality->toLinearText();
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            return m_solutionSet->toLinearText();
        break;
    case MathObjectApproximation:
        if (m_approximation)
            return m_approximation->toLinearText();
        break;
    case MathObjectRichText:
        // Only runs in the unparsed-input style have a linear text: the text that was typed.
        if (m_fancyText)
            return m_fancyText->text();
        break;
    case MathObjectVerticalList:
        if (m_verticalList)
            return m_verticalList->toMarkedText();
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            return m_compound->toLinearText();
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            return m_pair->toLinearText();
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            return m_tuple->toLinearText();
        break;
    case MathObjectShape:
        // A figure's text form is the notation typed for it, when it has one.
        if (m_shape)
            return m_shape->manualEditText();
        break;
    default:
        break;
    }
    // Reached for a kind without linear text and for a missing payload alike.
    return CString(internalErrorText);
}

bool MMathObject::hasLinearText() const
{
    // Goes with linearText(): the first group answers by kind alone, while for the others it
    // depends on the state of the payload, such as whether a figure has a typed notation.
    switch (m_kind) {
    case MathObjectExpression:
    case MathObjectEquation:
    case MathObjectInequality:
    case MathObjectSolutionSet:
    case MathObjectText:
    case MathObjectOrderedPair:
    case MathObjectOrderedNTuple:
    case MathObjectApproximation:
        return true;
    // A compound inequality has to be valid as well as present.
    case MathObjectCompoundInequality:
        return m_compound && m_compound->isValid();
    case MathObjectRichText:
        return m_fancyText && m_fancyText->hasUnparsedStyle();
    case MathObjectShape:
        return m_shape && m_shape->hasManualEditText();
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->isManuallyEditable();
    default:
        return false;
    }
}

// Gives a spoken description for figures and lists only. The mode matters just for shapes and
// vertical lists, which receive it unchanged; other kinds return an empty string, so their wording
// must come from elsewhere.
CString MMathObject::accessibleText(int mode) const
{
    if (m_kind == MathObjectGraph)
        return CString(m_graph ? "a coordinate plane" : "");
    if (m_kind == MathObjectLineGraph)
        return CString(m_lineGraph ? "a number line" : "");
    if (m_kind == MathObjectShape && m_shape)
        return m_shape->accessibleText(mode);
    if (m_kind == MathObjectVerticalList && m_verticalList)
        return m_verticalList->accessibleText(mode);
    return CString();
}

// Other operations

bool MMathObject::isMathContent() const
{
    // Decides whether bold, italic and underline restrict the notations in supportsNotation() and
    // delimitedMarkup(). Texts, shapes and graphs are not math in this sense, so their styles can
    // be written as plain CSS.
    switch (m_kind) {
    case MathObjectExpression:
    case MathObjectEquation:
    case MathObjectInequality:
    case MathObjectCompoundInequality:
    case MathObjectOrderedPair:
    case MathObjectOrderedNTuple:
    case MathObjectApproximation:
        return true;
    // A solution set without entries does not count as math content.
    case MathObjectSolutionSet:
        return m_solutionSet && m_solutionSet->count() > 0;
    // A vertical list counts as soon as it reports math content of its own.
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->hasMathContent();
    default:
        return false;
    }
}

// Forwards to the payload kinds that keep sizes or label layouts. Texts and graphs have no case
// and are left alone.
void MMathObject::clearCachedSizes()
{
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            m_expression->clearCachedSizes();
        // The simplified form is a full expression with sizes of its own, so it is reset too. It
        // is not dropped, because sizes do not affect equivalence.
        if (m_simplified)
            m_simplified->clearCachedSizes();
        break;
    case MathObjectEquation:
        if (m_equation)
            m_equation->clearCachedSizes();
        break;
    case MathObjectInequality:
        if (m_inequality)
            m_inequality->clearCachedSizes();
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            m_solutionSet->clearCachedSizes();
        break;
    case MathObjectApproximation:
        if (m_approximation)
            m_approximation->clearCachedSizes();
        break;
    case MathObjectVerticalList:
        if (m_verticalList)
            m_verticalList->clearCachedSizes();
        break;
    case MathObjectShape:
        if (m_shape)
            m_shape->invalidateLabelLayouts();
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            m_compound->clearCachedSizes();
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            m_pair->clearCachedSizes();
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            m_tuple->clearCachedSizes();
        break;
    default:
        break;
    }
}

bool MMathObject::isMalformed() const
{
    switch (m_kind) {
    case MathObjectExpression:
        // The expression's test has the opposite sense, hence the negation. A missing payload is
        // not reported as malformed, here or in the other cases.
        return m_expression && !m_expression->isWellFormed();
    case MathObjectEquation:
        return m_equation && m_equation->isMalformed();
    case MathObjectInequality:
        return m_inequality && m_inequality->isMalformed();
    case MathObjectSolutionSet:
        return m_solutionSet && m_solutionSet->isMalformed();
    case MathObjectApproximation:
        return m_approximation && m_approximation->isMalformed();
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->hasIllFormedItem();
    case MathObjectShape:
        return m_shape && m_shape->labelsHaveIllFormedItem();
    case MathObjectCompoundInequality:
        return m_compound && m_compound->isMalformed();
    case MathObjectOrderedPair:
        return m_pair && m_pair->isMalformed();
    case MathObjectOrderedNTuple:
        return m_tuple && m_tuple->isMalformed();
    default:
        return false;
    }
}

// One integer carries either a kind or a variable, and the payload tells which is meant. Kinds
// without a case, texts and graphs among them, answer false.
bool MMathObject::containsKindOrVariable(int code) const
{
    switch (m_kind) {
    case MathObjectExpression:
        return m_expression && m_expression->containsKindOrVariable(code);
    case MathObjectEquation:
        return m_equation && m_equation->containsKindOrVariable(code);
    case MathObjectInequality:
        return m_inequality && m_inequality->containsKindOrVariable(code);
    case MathObjectSolutionSet:
        return m_solutionSet && m_solutionSet->containsKindOrVariable(code);
    case MathObjectApproximation:
        return m_approximation && m_approximation->containsKindOrVariable(code);
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->containsKindOrVariable(code);
    // Only the labels of a shape can contain math, so only they are searched.
    case MathObjectShape:
        return m_shape && m_shape->labelsContainKind(code);
    case MathObjectCompoundInequality:
        return m_compound && m_compound->containsKindOrVariable(code);
    case MathObjectOrderedPair:
        return m_pair && m_pair->containsKindOrVariable(code);
    case MathObjectOrderedNTuple:
        return m_tuple && m_tuple->containsKindOrVariable(code);
    default:
        return false;
    }
}

// The value at out is to be used only after a true result: with a missing payload or a kind
// without a case nothing is written to it.
bool MMathObject::largestMagnitude(double* out) const
{
    switch (m_kind) {
    case MathObjectExpression:
        return m_expression && m_expression->largestMagnitude(out);
    case MathObjectEquation:
        return m_equation && m_equation->largestMagnitude(out);
    case MathObjectInequality:
        return m_inequality && m_inequality->largestMagnitude(out);
    case MathObjectSolutionSet:
        return m_solutionSet && m_solutionSet->largestMagnitude(out);
    case MathObjectApproximation:
        return m_approximation && m_approximation->largestMagnitude(out);
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->largestMagnitude(out);
    case MathObjectShape:
        // The shape's result is turned into a truth value by comparing it with 0.
        return m_shape && m_shape->largestMagnitude(out) != 0;
    case MathObjectCompoundInequality:
        return m_compound && m_compound->largestMagnitude(out);
    case MathObjectOrderedPair:
        return m_pair && m_pair->largestMagnitude(out);
    case MathObjectOrderedNTuple:
        return m_tuple && m_tuple->largestMagnitude(out);
    default:
        return false;
    }
}

// Asks for line art in a shape or in the lines of a list. Graphs and line graphs answer false
// although they are drawings, so a caller that means them too has to test the kind.
bool MMathObject::containsFigure() const
{
    if (m_kind == MathObjectShape)
        return m_shape && m_shape->hasLineArt();
    return m_kind == MathObjectVerticalList && m_verticalList && m_verticalList->hasLineArt();
}

// Changes the colours inside the payload for good; the former ones are not kept. Expressions,
// equations and plain texts are not touched, as they are drawn with the pen that paint() finds in
// the context. The kind matches at most one of the tests.
void MMathObject::applyAnswerStyle()
{
    if (m_kind == MathObjectGraph && m_graph)
        m_graph->setAnswerColors(1);
    if (m_kind == MathObjectLineGraph && m_lineGraph)
        m_lineGraph->setColorMode(MLineGraph::ColorAnswer);
    if (m_kind == MathObjectRichText && m_fancyText)
        m_fancyText->setColour(255);
    if (m_kind == MathObjectVerticalList && m_verticalList)
        m_verticalList->markAsAnswer();
    if (m_kind == MathObjectShape && m_shape) {
        // Elements in the near-white "keep" colour stay as they are.
        const int spared = 0xFFFEFE;
        // The last two arguments pass a list of spared colours with a single entry.
        m_shape->setColorDeep(240, &spared, 1);
    }
}

// Printable slots

MLayoutBox MMathObject::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // Pairs with restore() at the end. The switch has no early return, and a new case must not add
    // one, or the pen set below would leak into whatever is drawn next.
    ctx->save();

    // A local font, passed by address to the layouts, so nothing they do to it outlasts this call.
    QFont font = styledFont();

    // An outer colour (such as the answer colour) wins over the object's own.
    // A pen of the colour already is left alone: setting it would copy the pen's data.
    QPen pen = ctx->pen();
    // A black pen is taken to mean that no outer colour is set; the mask removes the alpha byte
    // before the test. With a red pen the object stays red whatever m_color holds, and with a
    // black pen it takes on m_color.
    if ((pen.color().rgb() & 0xFFFFFF) == 0) {
        const QColor own = colorFromBgr(m_color);
        if (pen.color() != own) {
            pen.setColor(own);
            ctx->setPen(pen);
        }
    }

    MLayoutBox box;
    // The payloads differ in what they expect: the layout methods take a bool, the paint methods
    // the original integer.
    const bool measure = measureOnly != 0;
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            m_expression->layout(&box, ctx, origin, &font, false, false, false, measure, false);
        break;
    case MathObjectText:
        if (m_text)
            drawTextRun(box, ctx, font, m_text->toQString(), origin, measure);
        break;
    case MathObjectEquation:
        if (m_equation)
            m_equation->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectInequality:
        if (m_inequality)
            m_inequality->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectApproximation:
        if (m_approximation)
            m_approximation->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            m_solutionSet->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            m_compound->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            m_pair->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            m_tuple->layout(&box, ctx, origin, &font, measure);
        break;
    case MathObjectRichText:
        // The run carries its own font and colour.
        if (m_fancyText)
            box = m_fancyText->paint(ctx, origin, measureOnly);
        break;
    case MathObjectShape:
        if (m_shape)
            box = m_shape->paintInline(ctx, origin, measureOnly);
        break;
    case MathObjectVerticalList:
        if (m_verticalList)
            box = m_verticalList->paint(ctx, origin, measureOnly);
        break;
    case MathObjectGraph:
        // The graph hangs wholly below the baseline and leaves the origin where it was.
        if (m_graph) {
            // The graph does not move the origin, so the width is added here for the next item to
            // start to its right. At x = 100 and a width of 3000 the origin ends at 3100; when
            // only measuring it stays at 100.
            box = m_graph->paint(ctx, origin, measureOnly);
            if (!measure)
                origin[0] += box.width();
        }
        break;
    case MathObjectLineGraph:
        // The line is drawn from its top-left corner and advances the origin itself.
        if (m_lineGraph) {
            // A measuring pass comes first, because the ascent has to be known before the origin
            // can be shifted for drawing.
            box = m_lineGraph->paint(ctx, origin, 1);
            if (!measure) {
                // With y = 500 and an ascent of 200 the line is painted at 700, and the
                // subtraction afterwards brings y back to 500. Only the vertical shift is undone;
                // the horizontal advance made by the painting is kept.
                origin[1] += box.ascent();
                m_lineGraph->paint(ctx, origin, 0);
                origin[1] -= box.ascent();
            }
        }
        break;
    default:
        // Empty and unknown kinds draw nothing.
        break;
    }

    // Brings back the caller's pen, so that an object's own colour ends with the object.
    ctx->restore();
    return box;
}

QFont MMathObject::styledFont() const
{
    // A private copy: the thread's default font is shared and must stay as it is.
    QFont font = *defaultMathFont();
    // 0 and 240 in either sign keep the default font's size. setSize() stores no negative value,
    // but loading takes over whatever number was archived.
    const bool sized = m_size != 0 && m_size != 240 && m_size != -240;
    // Without any style the default font is returned untouched, weight and slant included.
    if (sized || m_weight > 400 || m_italic != 0 || m_underline != 0) {
        // There are just two weights: 600 and 700 both become bold, and 400 or less is normal.
        font.setWeight(m_weight > 400 ? QFont::Bold : QFont::Normal);
        font.setItalic(m_italic != 0);
        font.setUnderline(m_underline != 0);
        // The size goes in unscaled, as one pixel is one twentieth of a point under the twip
        // mapping that measure() sets up. The test for sized has already ruled out 0, which is no
        // valid pixel size in Qt.
        if (sized)
            font.setPixelSize(std::abs(m_size));
    }
    return font;
}

// Runs paint() in measuring mode with an origin that is thrown away, so drawn and measured boxes
// come from the same code.
MLayoutBox MMathObject::measure(MPaintContext* ctx)
{
    int origin[2] = {0, 0};
    if (ctx)
        return paint(ctx, origin, 1);
    // Without a context a temporary one with twip mapping at scale 1.0 is used, so the result is
    // in the units in which sizes are stored.
    MScratchContext scratch;
    scratch->setupTwipMapping(0, 1.0);
    return paint(scratch.get(), origin, 1);
}

bool MMathObject::supportsNotation(int notation)
{
    // Italic or underline rules out any notation for math content, while bold alone rules out only
    // AsciiMath. Bold math can thus still be written in another notation if the payload agrees.
    // Size and colour do not matter here, since delimitedMarkup() puts them into a span around the
    // math.
    if (isMathContent() && ((m_weight > 400 && notation == NotationAsciiMath) || m_italic != 0 || m_underline != 0))
        return false;
    switch (m_kind) {
    // Plain text fits any notation, as delimitedMarkup() writes it as escaped HTML and not as
    // math.
    case MathObjectText:
        return true;
    case MathObjectExpression:
        return m_expression && m_expression->supportsNotation(notation);
    case MathObjectEquation:
        return m_equation && m_equation->supportsNotation(notation);
    case MathObjectInequality:
        return m_inequality && m_inequality->supportsNotation(notation);
    case MathObjectSolutionSet:
        return m_solutionSet && m_solutionSet->supportsNotation(notation);
    case MathObjectApproximation:
        return m_approximation && m_approximation->supportsNotation(notation);
    case MathObjectRichText:
        return m_fancyText && m_fancyText->supportsNotation(notation);
    case MathObjectShape:
        return m_shape && m_shape->supportsNotation(notation);
    case MathObjectVerticalList:
        return m_verticalList && m_verticalList->supportsNotation(notation);
    case MathObjectCompoundInequality:
        return m_compound && m_compound->supportsNotation(notation);
    case MathObjectOrderedPair:
        return m_pair && m_pair->supportsNotation(notation);
    case MathObjectOrderedNTuple:
        return m_tuple && m_tuple->supportsNotation(notation);
    default:
        return false;
    }
}

// Gives the bare notation without delimiters or a span. An empty string means that the object
// cannot be written this way.
CString MMathObject::markup(int notation)
{
    // There is no wrapper here to carry a style, so any style at all, even a mere colour, makes
    // the result empty instead of being lost silently.
    if (hasStyle())
        return CString();
    // The cases only pick the payload as an MPrintable; the check and the call that follow are the
    // same for all of them.
    MPrintable* item = nullptr;
    switch (m_kind) {
    case MathObjectExpression:
        item = m_expression;
        break;
    case MathObjectEquation:
        item = m_equation;
        break;
    case MathObjectInequality:
        item = m_inequality;
        break;
    case MathObjectApproximation:
        item = m_approximation;
        break;
    case MathObjectVerticalList:
        item = m_verticalList;
        break;
    case MathObjectCompoundInequality:
        item = m_compound;
        break;
    case MathObjectOrderedPair:
        item = m_pair;
        break;
    case MathObjectOrderedNTuple:
        item = m_tuple;
        break;
    case MathObjectSolutionSet:
        // Only a finite set with at least one entry has a bare form. It is answered directly and
        // does not pass through the notation check below.
        if (m_solutionSet && m_solutionSet->kind() == SOLUTION_FINITE && m_solutionSet->count() > 0)
            return m_solutionSet->markup(notation);
        return CString();
    default:
        return CString();
    }
    // Asks the payload itself, since the object's own style was dealt with at the start.
    if (item && item->supportsNotation(notation))
        return item->markup(notation);
    return CString();
}

CString MMathObject::delimitedMarkup(int mode)
{
    if (isMathContent()) {
        // The weight is looked at before the content is built because it may change the mode
        // handed to the payload: asking for the shorter notation becomes asking for TeX, and
        // asking for AsciiMath ends with an empty result.
        if (m_weight > 400) {
            // Bold shows only in TeX.
            if (mode == NotationShorter)
                mode = NotationTeX;
            else if (mode == NotationAsciiMath)
                return CString();
        }
        // Math in italic or underlined gives no markup, matching supportsNotation(). Text and
        // figures go on and get these styles as CSS below.
        if (m_italic != 0 || m_underline != 0)
            return CString();
    }

    CString style;
    if (m_size != 0 && m_size != 240) {
        CString part;
        // Twentieths of a point become points: 360 / 20 gives font-size:18pt. With %g a whole
        // number is written without decimals.
        part.format("font-size:%gpt;", roundToSubdivision(std::abs(m_size) / 20.0, 10));
        style += part;
    }
    if (m_color != 0)
        style += CString("color:") + colorToCssText(m_color) + ";";
    if (m_weight > 400)
        style += "font-weight:bold;";
    if (m_italic != 0)
        style += "font-style:italic;";
    if (m_underline != 0)
        style += "text-decoration:underline;";
    // The parts each end in a semicolon so that they can be joined in any combination; the last
    // one is not needed.
    if (style.endsWith(";"))
        style.dropLast(1);

    CString content;
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            content = m_expression->delimitedMarkup(mode);
        break;
    case MathObjectText:
        if (m_text)
            content = escapeHtml(*m_text);
        break;
    case MathObjectEquation:
        if (m_equation)
            content = m_equation->delimitedMarkup(mode);
        break;
    case MathObjectInequality:
        if (m_inequality)
            content = m_inequality->delimitedMarkup(mode);
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            content = m_solutionSet->delimitedMarkup(mode);
        break;
    case MathObjectApproximation:
        if (m_approximation)
            content = m_approximation->delimitedMarkup(mode);
        break;
    case MathObjectRichText:
        if (m_fancyText)
            content = m_fancyText->delimitedMarkup(mode);
        break;
    case MathObjectShape:
        if (m_shape)
            content = m_shape->delimitedMarkup(mode);
        break;
    case MathObjectVerticalList:
        if (m_verticalList)
            content = m_verticalList->delimitedMarkup(mode);
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            content = m_compound->delimitedMarkup(mode);
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            content = m_pair->delimitedMarkup(mode);
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            content = m_tuple->delimitedMarkup(mode);
        break;
    default:
        // Graphs, line graphs and empty objects have no markup. The error text is returned at
        // once, without the span.
        return CString(internalErrorText);
    }

    // An unstyled object adds no element of its own around the content.
    if (style.isEmpty())
        return content;
    return CString("<span style=\"") + style + "\">" + content + "</span>";
}

// An expression is itself the one child; for the other kinds the payload is skipped over and its
// own children are returned. The pointers still belong to this object and become invalid when the
// payload is replaced or cleared. Texts and graphs have no children.
QList<MPrintable*> MMathObject::childPrintables()
{
    switch (m_kind) {
    case MathObjectExpression:
        if (m_expression)
            return {m_expression};
        break;
    case MathObjectEquation:
        if (m_equation)
            return m_equation->childPrintables();
        break;
    case MathObjectInequality:
        if (m_inequality)
            return m_inequality->childPrintables();
        break;
    case MathObjectSolutionSet:
        if (m_solutionSet)
            return m_solutionSet->childPrintables();
        break;
    case MathObjectApproximation:
        if (m_approximation)
            return m_approximation->childPrintables();
        break;
    case MathObjectShape:
        if (m_shape)
            return m_shape->childPrintables();
        break;
    case MathObjectVerticalList:
        if (m_verticalList)
            return m_verticalList->childPrintables();
        break;
    case MathObjectCompoundInequality:
        if (m_compound)
            return m_compound->childPrintables();
        break;
    case MathObjectOrderedPair:
        if (m_pair)
            return m_pair->childPrintables();
        break;
    case MathObjectOrderedNTuple:
        if (m_tuple)
            return m_tuple->childPrintables();
        break;
    default:
        break;
    }
    return {};
}

// Archive form

void MMathObject::serialize(CArchive& ar)
{
    // One method serves both directions. The order is version, kind, payload, then the five style
    // values, and the loading half below must read exactly what this half writes.
    if (ar.isStoring()) {
        ar.writeInt32(mathobjectArchiveVersion);
        ar.writeInt32(m_kind);
        switch (m_kind) {
        case MathObjectExpression:
            // A missing expression is stored as a default one, since loading expects an expression
            // after this kind.
            MExpression::store(ar, m_expression ? *m_expression : MExpression());
            // The flag tells loading whether a simplified form follows; without it the reader
            // could not know where the style values begin.
            ar.writeInt32(m_simplified ? 1 : 0);
            if (m_simplified)
                MExpression::store(ar, *m_simplified);
            break;
        case MathObjectEquation:
            (m_equation ? *m_equation : MEquation()).store(ar);
            break;
        case MathObjectInequality:
            (m_inequality ? *m_inequality : MInequality()).store(ar);
            break;
        case MathObjectSolutionSet:
            (m_solutionSet ? *m_solutionSet : MSolutionSet()).store(ar);
            break;
        case MathObjectApproximation:
            (m_approximation ? *m_approximation : MApproximation()).store(ar);
            break;
        case MathObjectText:
            ar.writeString(m_text ? *m_text : CString());
            break;
        case MathObjectRichText:
            if (m_fancyText) {
                m_fancyText->serialize(ar);
            } else {
                // Built with the same arguments as the one that loading creates before it reads
                // into it.
                MFancyText empty(CString(), 0, 12, "Times New Roman", 0);
                empty.serialize(ar);
            }
            break;
        // The qualified call switches off virtual dispatch. Extra data from a derived class would
        // not be read by the plain shape on loading and would be mistaken for the style values
        // behind it.
        case MathObjectShape:
            // Always the plain shape form: loading makes a plain shape, whatever class was held.
            if (m_shape)
                m_shape->MShape::serialize(ar);
            else
                storePayload(ar, m_shape);
            break;
        case MathObjectVerticalList:
            storePayload(ar, m_verticalList);
            break;
        case MathObjectCompoundInequality:
            storePayload(ar, m_compound);
            break;
        case MathObjectOrderedPair:
            storePayload(ar, m_pair);
            break;
        case MathObjectOrderedNTuple:
            storePayload(ar, m_tuple);
            break;
        case MathObjectGraph:
            storePayload(ar, m_graph);
            break;
        case MathObjectLineGraph:
            storePayload(ar, m_lineGraph);
            break;
        // An empty or unknown kind has no payload data; its style values follow the kind directly.
        default:
            break;
        }
        ar.writeInt32(m_size);
        ar.writeInt32(m_color);
        ar.writeInt32(m_weight);
        ar.writeInt32(m_italic);
        ar.writeInt32(m_underline);
        return;
    }

    // The version is checked before anything is cleared, so an archive that is too new leaves the
    // object as it was.
    const std::int32_t version = ar.readInt32();
    if (version > mathobjectArchiveVersion)
        throwFutureVersionError();
    // Besides freeing the old payload this sets the defaults that remain in force for style values
    // an older archive does not contain.
    clear();
    // The number is taken over even if no case knows it. Such an object has no payload and behaves
    // like an empty one in the other methods.
    m_kind = ar.readInt32();
    switch (m_kind) {
    case MathObjectExpression:
        // The new payload is attached to its member before it is filled. If reading throws, kind
        // and pointer already agree and the destructor frees it.
        m_expression = new MExpression;
        MExpression::load(ar, *m_expression);
        // Reads the flag written after the expression, and the simplified form only if one was
        // stored.
        if (ar.readInt32() != 0) {
            m_simplified = new MExpression;
            MExpression::load(ar, *m_simplified);
        }
        break;
    case MathObjectEquation:
        m_equation = new MEquation;
        m_equation->load(ar);
        break;
    case MathObjectInequality:
        m_inequality = new MInequality;
        m_inequality->load(ar);
        break;
    case MathObjectSolutionSet:
        m_solutionSet = new MSolutionSet;
        m_solutionSet->load(ar);
        break;
    case MathObjectApproximation:
        m_approximation = new MApproximation;
        m_approximation->load(ar);
        break;
    case MathObjectText:
        m_text = new CString;
        ar.readString(*m_text);
        break;
    case MathObjectRichText:
        // The arguments are mere placeholders, replaced by what is read next.
        m_fancyText = new MFancyText(CString(), 0, 12, "Times New Roman", 0);
        m_fancyText->serialize(ar);
        break;
    case MathObjectShape:
        // Always a plain shape, which is why the storing half writes only the plain form.
        m_shape = new MShape;
        m_shape->serialize(ar);
        break;
    case MathObjectVerticalList:
        m_verticalList = new MVerticalList;
        m_verticalList->serialize(ar);
        break;
    case MathObjectCompoundInequality:
        m_compound = new MCompoundInequality;
        m_compound->serialize(ar);
        break;
    case MathObjectOrderedPair:
        m_pair = new MOrderedPair;
        m_pair->serialize(ar);
        break;
    case MathObjectOrderedNTuple:
        m_tuple = new MOrderedNTuple;
        m_tuple->serialize(ar);
        break;
    case MathObjectGraph:
        m_graph = new MGraph;
        m_graph->serialize(ar);
        break;
    case MathObjectLineGraph:
        m_lineGraph = new MLineGraph;
        m_lineGraph->serialize(ar);
        break;
    default:
        break;
    }
    // A version 1 archive ends after the payload: size and colour stay 0, the values from clear().
    if (version >= 2) {
        m_size = ar.readInt32();
        m_color = ar.readInt32();
    }
    // A version 2 archive stops after the colour, so weight 400 without italic or underline
    // remains from clear(). Reading further would consume data belonging to the next object in the
    // archive.
    if (version >= 3) {
        m_weight = ar.readInt32();
        m_italic = ar.readInt32();
        m_underline = ar.readInt32();
    }
}
