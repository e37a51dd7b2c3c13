#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>
#include <QRgb>

class CArchive;
class MApproximation;
class MCompoundInequality;
class MEquation;
class MExpression;
class MInequality;
class MMathObject;
class MPaintContext;
class MShape;
class MVerticalList;

// A horizontal run of math items laid out left to right on one baseline, with a cached size.
// Question bodies, answers, choices, labels, bounds and table cells are such lists. The list owns
// its items: it deletes every item it removes and all of them when it is destroyed.
class MMathList : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MMathList)

public:
    // Empty, not measured.
    MMathList();
    // Copies of every item; the source's cached size comes along.
    MMathList(const MMathList& other);
    // One item, a copy of the given one; not measured.
    explicit MMathList(const MMathObject& item);
    // Takes the source's items (and cached size) without copying; the source is left empty.
    MMathList(MMathList&& source) noexcept;
    ~MMathList() override;

    // Deletes the own items, then copies as the copy constructor does. Assigning to itself keeps the list.
    MMathList& operator=(const MMathList& other);
    // Takes the source's items as takeItems does, without copying (swaps and sorts move lists).
    MMathList& operator=(MMathList&& source) noexcept;
    // Deletes the own items and moves the source's over (with its cached size), leaving the
    // source empty. Taking from itself changes nothing.
    void takeItems(MMathList& source);

    // Items
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The item at index, null when out of range.
    MMathObject* at(int index);
    const MMathObject* at(int index) const;
    // Appends a copy.
    void append(const MMathObject& item);
    // Appends the pointer and takes ownership (null is ignored).
    void appendOwned(MMathObject* item);
    // Appends a new shape item (kind 1208) that owns the shape (null is ignored).
    void appendShape(MShape* shape);
    // Appends copies of the other list's items (the list itself may be passed). An empty list
    // takes over the other's cached size; a non-empty one becomes unmeasured.
    void appendCopies(const MMathList& other);
    // Deletes every item.
    void deleteAll();

    // The payload of the only item when the list holds exactly one item of that kind, else null.
    MExpression* singleExpression();
    MEquation* singleEquation();
    MInequality* singleInequality();
    MCompoundInequality* singleCompoundInequality();
    MShape* singleShape();
    MApproximation* singleApproximation();

    // Lines. An empty list has no lines; a list holding one vertical-list item has that list's
    // lines; any other list is one line.
    int lineCount() const;
    // The line with that index, made on demand; null when it cannot be made.
    MMathList* lineAt(int index);
    // The next line receives copies of the other list's items.
    void appendLine(const MMathList& other);
    // The same taking the other list's items over (a temporary's, say); the other is left empty.
    void appendLine(MMathList&& other);

    // Line breaking. Re-flows the items to width (ctx null: a scratch context); a list that
    // needs several lines ends up holding one vertical-list item.
    void wordWrap(int width, MPaintContext* ctx);
    // The list a wrapped one was before wordWrap set it out: the lines of its one vertical-list
    // item joined again, each text split at a line's end whole again (joinSplitText). Texts are
    // taken to be words with blanks between them: two texts of one style side by side come back
    // as one where a line ended between them, and a text that ends a line before another item gets
    // back the blank a split at its end took. Any other list is returned as it is.
    MMathList unwrapped() const;
    // The lines of a vertical list joined into as few lines as fit width.
    MMathList(const MVerticalList& lines, int width);
    // out becomes "A, B and C" of the lines, flowed to width.
    static void makeEnumeration(MMathList* out, const MVerticalList& lines, int width);
    // Leading blanks removed from a first text or rich-text item.
    void trimLeadingBlank();

    // Printable slots. Painting visits every item with the same origin; measuring a list whose
    // size is cached returns the cached box without visiting the items. The returned box is
    // always the cached one.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    // The cached box, so that measuring a measured list makes no scratch context.
    const MLayoutBox* knownMeasure() const override { return m_sizeCached != 0 ? &m_cachedSize : nullptr; }
    // The only item's markup; "" for an empty list or several items.
    CString markup(int notation) override;
    // Every item's delimited markup, one after the other.
    CString delimitedMarkup(int mode) override;
    // Every item supports the notation (true for an empty list).
    bool supportsNotation(int notation) override;
    // Every item's child printables in item order.
    QList<MPrintable*> childPrintables() override;

    // Text forms
    // Marked text that setText reads back into the same items.
    CString toMarkedText() const;
    CString toPlainText() const;
    // Spoken text; answer items are left out unless includeAnswers is set.
    CString accessibleText(int includeAnswers) const;

    // Comparison and hashing
    // Same count and every pair of items equivalent.
    bool isEqual(const MMathList& other) const;
    bool isNotEqual(const MMathList& other) const { return !isEqual(other); }
    // h = item hash - 3h over the items, 32-bit wrap-around; 0 for an empty list.
    int hash() const;

    // Queries
    // The largest of the items' magnitudes; false when empty or some item has no value.
    bool largestMagnitude(double* out) const;
    bool containsKindOrVariable(int code) const;
    bool hasIllFormedItem() const;
    bool hasLineArt() const;
    bool hasMathContent() const;
    // Every item can be edited as marked text (true for an empty list).
    bool isManuallyEditable() const;

    // Style, forwarded to every item. Colour and underline keep the cached size.
    void setItalic(int italic);
    void setUnderline(int underline);
    // Twentieths of a point; the absolute value is stored.
    void setFontSize(int size);
    // 400 normal, above 400 bold.
    void setFontWeight(int weight);
    // 0x00BBGGRR.
    void setColor(int color);
    // Size 0, colour 0, weight 400, italic and underline off.
    void resetStyle();

    // Drops the cached size; with deep set, every item's cached layout as well.
    void clearCachedSizes(int deep);
    // Simplifies expression, equation and inequality items in that mode.
    void simplifyItems(int mode);
    // Gives every item the answer marking.
    void markAsAnswer();

    // Marked text: plain words with math in square brackets, "\[" a literal bracket.
    // Replaces the items by those of the text, wrapped to width (ctx null: a scratch context).
    void setText(const CString& text, int width, MPaintContext* ctx);
    // Appends the items of a marked text.
    void parseMarkedText(CString text);
    // Appends the items of one math segment (with its enclosing brackets when it has them).
    void parseSegment(CString segment);
    // Named geometric objects: true when the segment was theirs and items were appended.
    bool parseLineName(CString segment);
    bool parseRayName(CString segment);
    bool parseSegmentName(CString segment);
    bool parseArcName(CString segment);
    bool parseAngleName(CString segment);
    bool parseCircleName(CString segment);
    bool parseTriangleName(CString segment);

    // CObject
    // Version 1, then the items as an object list. A newer version throws before anything changes.
    void serialize(CArchive& ar) override;
    void serializeTo(CArchive& ar) { serialize(ar); }

private:
    enum GeometryName {
        GeometryLine,
        GeometryRay,
        GeometrySegment,
        GeometrySegmentMeasure,
        GeometryArc,
        GeometryAngle,
        GeometryAngleMeasure,
        GeometryCircle,
        GeometryTriangle,
    };

    void takeOver(MMathList& source);
    // The items of a recognised geometric name (letter: "m", "l" or "" for arcs).
    void appendGeometryName(GeometryName which, const CString& name, const CString& letter);
    // The congruence sign of a recognised segment.
    void appendCongruenceSign(const CString& segment);
    // Piecewise-function segments; false when the segment is not one.
    bool parsePiecewiseSegment(const CString& segment);

    QList<MMathObject*> m_items;
    int m_sizeCached = 0;
    MLayoutBox m_cachedSize;
};

// A copy trimmed of blanks; a bracketed text longer than two characters also loses the blanks
// right inside its brackets.
CString normalizeSegmentBlanks(const CString& text);

// Gives every figure of the list, down to its parts, the colour; other items keep theirs.
void setShapesColor(MMathList& list, QRgb colour);
