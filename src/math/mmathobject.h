#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QFont>
#include <QList>

#include <cstdint>

class CArchive;
class MApproximation;
class MCompoundInequality;
class MEquation;
class MExpression;
class MFancyText;
class MGraph;
class MInequality;
class MLineGraph;
class MMathList;
class MOrderedNTuple;
class MOrderedPair;
class MPaintContext;
class MShape;
class MVerticalList;
class MSolutionSet;

// What a math object holds (every code ends in 08).
enum MMathObjectKind : int {
    MathObjectEmpty = 8,
    MathObjectExpression = 108,
    MathObjectEquation = 208,
    MathObjectInequality = 308,
    MathObjectSolutionSet = 408,
    MathObjectText = 508,
    MathObjectGraph = 608,
    MathObjectLineGraph = 708,
    MathObjectCompoundInequality = 808,
    MathObjectOrderedPair = 908,
    MathObjectVerticalList = 1008,
    MathObjectRichText = 1108,
    MathObjectShape = 1208,
    MathObjectOrderedNTuple = 1308,
    MathObjectApproximation = 1408,
};

// One math item of any kind together with its text style. Lists, questions, answers, choices,
// labels and variable subscripts store their items in these, so they can copy, compare, store,
// measure, draw and write an item without knowing its kind.
class MMathObject : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MMathObject)

public:
    // Empty (kind 8), default style.
    MMathObject();
    // Plain text (508) holding a copy.
    explicit MMathObject(const CString& text);
    explicit MMathObject(const char* text);
    // Kinds 108, 208, 308, 408 holding a copy; default style. An approximation given here is
    // held as an equation.
    explicit MMathObject(const MExpression& expression);
    explicit MMathObject(const MEquation& equation);
    explicit MMathObject(const MInequality& inequality);
    explicit MMathObject(const MSolutionSet& set);
    // Compound inequality (808), ordered pair (908) and n-tuple (1308) holding a copy.
    explicit MMathObject(const MCompoundInequality& compound);
    explicit MMathObject(const MOrderedPair& pair);
    explicit MMathObject(const MOrderedNTuple& tuple);
    // Rich text (1108) holding a copy; the run keeps its own style.
    explicit MMathObject(const MFancyText& text);
    // A printable graph (608) holding a copy.
    explicit MMathObject(const MGraph& graph);
    // A figure (1208), held as a plain MShape copy of its elements whatever the shape's class.
    explicit MMathObject(const MShape& shape);
    // Takes over a shape already on the heap, without copying it.
    explicit MMathObject(MShape* shape);
    // Lines of math lists (1008); the pointer form takes over a list already on the heap.
    explicit MMathObject(const MVerticalList& lines);
    explicit MMathObject(MVerticalList* lines);
    MMathObject(const MMathObject& other);
    MMathObject& operator=(const MMathObject& other) { return assign(other); }
    ~MMathObject() override;

    // Deep copy of kind, style and payload (and an expression's simplified copy).
    MMathObject& assign(const MMathObject& other);
    // Deletes the payload; kind 8 and the default style.
    void clear();

    int kind() const { return m_kind; }
    // The payload of the current kind; null for kind 8 and kinds without a payload. The non-const
    // forms drop the kept simplified copy, since the caller may change the payload through them.
    void* payload();
    const void* payload() const;
    MExpression* expression();
    const MExpression* expression() const;
    MEquation* equation();
    const MEquation* equation() const;
    MInequality* inequality();
    const MInequality* inequality() const;
    MSolutionSet* solutionSet();
    const MSolutionSet* solutionSet() const;
    CString* text();
    const CString* text() const;
    MFancyText* fancyText();
    const MFancyText* fancyText() const;
    MShape* shape();
    const MShape* shape() const;
    MVerticalList* verticalList();
    const MVerticalList* verticalList() const;
    MApproximation* approximation();
    const MApproximation* approximation() const;
    MCompoundInequality* compoundInequality();
    const MCompoundInequality* compoundInequality() const;
    MOrderedPair* orderedPair();
    const MOrderedPair* orderedPair() const;
    MOrderedNTuple* orderedNTuple();
    const MOrderedNTuple* orderedNTuple() const;
    MGraph* graph();
    const MGraph* graph() const;
    MLineGraph* lineGraph();
    const MLineGraph* lineGraph() const;
    // Whether the standard-simplified copy of the expression is kept.
    bool hasSimplifiedCopy() const { return m_simplified != nullptr; }

    // Style
    int size() const { return m_size; }
    int color() const { return m_color; }
    int weight() const { return m_weight; }
    bool italic() const { return m_italic != 0; }
    bool underline() const { return m_underline != 0; }
    // Stores the absolute value; 0 is the default 240.
    void setSize(int size);
    void setWeight(int weight);
    // 0x00BBGGRR.
    void setColor(int color);
    void setItalic(bool italic);
    void setUnderline(bool underline);

    // Comparison. Expressions compare their standard-simplified copies, made on first use and kept.
    bool isEquivalent(const MMathObject& other) const;
    bool isNotEquivalent(const MMathObject& other) const { return !isEquivalent(other); }
    // Written alike without simplifying: expressions of the same tree, or the same plain text.
    // False for other kinds.
    bool isWrittenAlike(const MMathObject& other) const;
    // Plain and rich text only: byte for byte, or with ASCII letters folded.
    bool textEquals(const CString& text, bool exact) const;
    int hash() const;

    // Texts
    CString plainText() const;
    CString linearText() const;
    bool hasLinearText() const;
    CString accessibleText(int mode) const;

    // Math content: what markup writers treat as mathematics rather than text.
    bool isMathContent() const;
    void clearCachedSizes();
    bool isMalformed() const;
    bool containsKindOrVariable(int code) const;
    bool largestMagnitude(double* out) const;
    bool containsFigure() const;
    void applyAnswerStyle();

    // paint in measure-only mode at (0, 0) on ctx, or on a scratch context with the standard
    // twip mapping at scale 1 when ctx is null.
    MLayoutBox measure(MPaintContext* ctx = nullptr);

    // Typed text, plotting and word wrapping
    // Replaces the content by what the typed text denotes.
    void parseText(const CString& text);
    // The function a graph command plots; error gets "Too many variables" or
    // "Isolate x or y on one side" on failure.
    bool graphableFunction(MExpression& out, bool& functionOfX, CString* error) const;
    // Word wrapping of plain and rich text: first and rest are new objects (owned by the caller)
    // or null; both keep this object's style.
    bool splitToWidth(int maxWidth, MMathObject*& first, MMathObject*& rest, bool takeFirstWord);
    // Appends the object to list broken at line feeds: text pieces (in this object's style) and
    // a text item holding one line feed for every line feed; other kinds as one copy.
    void appendLinesTo(MMathList& list) const;
    // Undoes a split of splitToWidth: where rest is text of this object's kind and style, this
    // object takes rest's text after the space the split took away, and true is returned.
    bool joinSplitText(const MMathObject& rest);
    // A text or rich text not ending in a blank gets one (what a split at its closing blank took).
    void restoreClosingBlank();

    // CObject
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString delimitedMarkup(int mode) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    // Deletes the payload and the simplified copy; the style is untouched.
    void deletePayloads();
    void dropSimplifiedCopy();
    // Any style field away from the default.
    bool hasStyle() const;
    // The default math font with this object's size, weight, italics and underline.
    QFont styledFont() const;
    // A copy of this text or rich-text object holding another text.
    MMathObject* withText(const CString& text) const;
    // Ordered pair or n-tuple from "(a, b, ...)"; false leaves the object empty.
    bool parseTuple(const CString& text);

    std::int32_t m_kind = MathObjectEmpty;
    std::int32_t m_size = 0;
    // The payload: each member is read only while m_kind names its type.
    union {
        void* m_payload = nullptr;
        MExpression* m_expression;
        MEquation* m_equation;
        MInequality* m_inequality;
        MSolutionSet* m_solutionSet;
        CString* m_text;
        MApproximation* m_approximation;
        MFancyText* m_fancyText;
        MShape* m_shape;
        MVerticalList* m_verticalList;
        MCompoundInequality* m_compound;
        MOrderedPair* m_pair;
        MOrderedNTuple* m_tuple;
        MGraph* m_graph;
        MLineGraph* m_lineGraph;
    };
    mutable MExpression* m_simplified = nullptr;
    std::int32_t m_color = 0;
    std::int32_t m_weight = 400;
    std::int32_t m_italic = 0;
    std::int32_t m_underline = 0;
};
