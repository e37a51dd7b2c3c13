/*
 * Turns marked text into list items. setText empties the list, has parseMarkedText cut the string
 * at its outermost brackets, then wraps the result. Plain runs become text items, while each
 * bracketed segment goes to parseSegment, which tries the special forms before general math
 * parsing. The geometric parsers share geometricName, where an empty result means no match, and
 * appendGeometryName, which adds the finished notation to the list.
 */
#include "mmathlist.h"

#include "mmathobject.h"
#include "mpiecewisefunction.h"
#include "mshape.h"
#include "notationfigures.h"

#include <initializer_list>

namespace {

// A plain text run of a marked text, with its escaped brackets made literal.
MMathObject* newTextItem(CString run)
{
    // The backslash has done its work once the text is cut up, so it is dropped only here: \[a] is
    // shown as [a].
    run.replaceAll("\\[", "[");
    return new MMathObject(run);
}

// The name after a geometric keyword when the segment starts with one of the prefixes (ASCII case
// ignored). With search set, the name starts after the first occurrence of the keyword; otherwise
// at the keyword's length. Empty when the segment is not recognised.
CString geometricName(const CString& segment, std::initializer_list<const char*> prefixes, const char* keyword,
                      bool search)
{
    // Normalising lets "[ line AB ]" match the prefix "[line ". The blank that ends the prefix
    // keeps "[linear]" out, and "[line ]" shrinks to "[line]" and is not recognised either.
    const CString normalized = normalizeSegmentBlanks(segment);
    bool matched = false;
    for (const char* prefix : prefixes) {
        if (normalized.hasPrefix(prefix, false)) {
            matched = true;
            break;
        }
    }
    if (!matched)
        return CString();

    CString text(normalized);
    // A line break after the closing bracket would hide it from the test below. Breaks inside are
    // dropped without a blank, so a name split over two lines is joined.
    text.removeChar('\n');
    text.trim(' ');
    if (text.length() >= 2 && text.startsWith("[") && text.endsWith("]")) {
        text = text.middle(1, text.length() - 2);
        text.trim(' ');
    }

    const CString word(keyword);
    // Without search the keyword is taken to open the text: "line AB" gives start 5 and the name
    // AB. In an unclosed "[line AB" the bracket stays, start 5 falls on the blank, and the trim
    // still yields AB.
    int start = word.length();
    if (search) {
        const int found = text.findText(word, 0, false);
        if (found < 0)
            return CString();
        // In "measure of arc AB" the keyword "arc " is found at 11, so the name starts at 15.
        start = found + word.length();
    }
    CString name = text.middle(start);
    name.trim(' ');
    return name;
}

} // namespace

CString normalizeSegmentBlanks(const CString& text)
{
    CString result(text);
    result.trim(' ');
    // The length test leaves "[]" alone, while "[ ]" is shortened to "[]".
    if (result.length() > 2 && result.startsWith("[") && result.endsWith("]")) {
        CString inner = result.middle(1, result.length() - 2);
        inner.trim(' ');
        result = "[" + inner + "]";
    }
    return result;
}

void MMathList::setText(const CString& text, int width, MPaintContext* ctx)
{
    // The text must not be a string owned by one of the items deleted here, as it is read
    // afterwards.
    deleteAll();
    parseMarkedText(text);
    wordWrap(width, ctx);
    // Wrapping may have left measured sizes behind; dropping them in the list and its items makes
    // the next measure start afresh.
    clearCachedSizes(1);
}

void MMathList::parseMarkedText(CString text)
{
    // Done before the length is taken, because the replacement shortens the text.
    text.replaceAll("\r\n", "\n");
    const int length = text.length();
    // depth counts the open brackets and start marks the first character not yet handed over.
    // "Find [x[1]] now" gives the text "Find ", the segment "[x[1]]" and the text " now", as the
    // inner pair only moves depth to 2 and back.
    int depth = 0;
    int start = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text.charAt(i);
        // The test for i == 0 comes first so that the character before the text is not read.
        if (c == '[' && (i == 0 || text.charAt(i - 1) != '\\')) {
            ++depth;
            // No text item is made when nothing lies before the bracket, as at the start of the
            // text or between "[x]" and "[y]".
            if (depth == 1 && start < i) {
                appendOwned(newTextItem(text.middle(start, i - start)));
                start = i;
            }
        }
        if (c == ']') {
            if (depth == 1) {
                parseSegment(text.middle(start, i - start + 1));
                start = i + 1;
            }
            // A stray closing bracket is ordinary text.
            depth = depth > 0 ? depth - 1 : 0;
        }
    }
    if (start < length) {
        // A bracket left open makes the rest a segment without its closing bracket: "a [x" gives
        // the text "a " and the segment "[x".
        if (depth > 0)
            parseSegment(text.middle(start));
        else
            appendOwned(newTextItem(text.middle(start)));
    }
}

void MMathList::parseSegment(CString segment)
{
    // The special forms come first because the last step takes whatever is left. Each parser
    // appends only when it returns true, so trying one in vain leaves the list unchanged.
    if (parsePiecewiseSegment(segment))
        return;
    if (parseLineName(segment) || parseRayName(segment) || parseSegmentName(segment) || parseArcName(segment)
        || parseAngleName(segment) || parseCircleName(segment) || parseTriangleName(segment))
        return;

    const CString normalized = normalizeSegmentBlanks(segment);
    // The whole segment must match, so "[congruent to x]" goes on to the general parser.
    if (normalized.compareIgnoringCase("[is congruent to]") == 0 || normalized.compareIgnoringCase("[congruent to]") == 0
        || normalized.compareIgnoringCase("[congruent]") == 0) {
        appendCongruenceSign(normalized);
        return;
    }

    auto* item = new MMathObject;
    // The segment is passed as typed, not in its normalised form.
    item->parseText(segment);
    appendOwned(item);
}

// Geometric names

bool MMathList::parseLineName(CString segment)
{
    const CString name = geometricName(segment, {"[line "}, "line ", false);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometryLine, name, CString());
    return true;
}

bool MMathList::parseRayName(CString segment)
{
    const CString name = geometricName(segment, {"[ray "}, "ray ", false);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometryRay, name, CString());
    return true;
}

bool MMathList::parseSegmentName(CString segment)
{
    // The words before the keyword differ in length, so it is searched for: in "m segment AB" it
    // is found at 2 and the name starts at 10.
    CString name =
        geometricName(segment, {"[measure of segment ", "[measure segment ", "[m segment "}, "segment ", true);
    if (!name.isEmpty()) {
        appendGeometryName(GeometrySegmentMeasure, name, CString());
        return true;
    }
    name = geometricName(segment, {"[segment "}, "segment ", true);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometrySegment, name, CString());
    return true;
}

bool MMathList::parseArcName(CString segment)
{
    struct Variant
    {
        std::initializer_list<const char*> prefixes;
        const char* letter;
    };
    // The letter tells the notation which form was typed: "[length of arc AB]" yields the name AB
    // with "l", a plain arc an empty letter.
    const Variant variants[] = {
        {{"[measure of arc ", "[measure arc ", "[m arc "}, "m"},
        {{"[length of arc ", "[length arc ", "[l arc "}, "l"},
        {{"[arc "}, ""},
    };
    for (const Variant& variant : variants) {
        const CString name = geometricName(segment, variant.prefixes, "arc ", true);
        if (!name.isEmpty()) {
            appendGeometryName(GeometryArc, name, variant.letter);
            return true;
        }
    }
    return false;
}

bool MMathList::parseAngleName(CString segment)
{
    // A triangle segment also contains "angle ", but it starts with none of the prefixes used here
    // and so reaches parseTriangleName.
    CString name = geometricName(segment, {"[measure of angle ", "[measure angle ", "[m angle "}, "angle ", true);
    if (!name.isEmpty()) {
        appendGeometryName(GeometryAngleMeasure, name, CString());
        return true;
    }
    name = geometricName(segment, {"[angle "}, "angle ", true);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometryAngle, name, CString());
    return true;
}

bool MMathList::parseCircleName(CString segment)
{
    const CString name = geometricName(segment, {"[circle "}, "circle ", false);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometryCircle, name, CString());
    return true;
}

bool MMathList::parseTriangleName(CString segment)
{
    const CString name = geometricName(segment, {"[triangle "}, "triangle ", false);
    if (name.isEmpty())
        return false;
    appendGeometryName(GeometryTriangle, name, CString());
    return true;
}

// Geometry names, the congruence sign and piecewise functions of marked text

void MMathList::appendGeometryName(GeometryName which, const CString& name, const CString& letter)
{
    // Filled only by the angle, triangle, arc and circle cases. The list takes copies, so figure
    // frees its own items on return.
    MMathList figure;
    switch (which) {
    case GeometryAngle:
    case GeometryAngleMeasure:
        angleNotation(figure, name, which == GeometryAngleMeasure);
        appendCopies(figure);
        return;
    case GeometryTriangle:
        triangleNotation(figure, name);
        appendCopies(figure);
        return;
    case GeometrySegmentMeasure: {
        MMathObject measure;
        segmentMeasureNotation(measure, name);
        append(measure);
        return;
    }
    case GeometryLine:
        appendCopies(lineReference(name));
        return;
    case GeometryRay:
        appendCopies(rayReference(name));
        return;
    case GeometrySegment:
        appendCopies(segmentReference(name));
        return;
    case GeometryArc:
        arcNotation(figure, name, letter);
        appendCopies(figure);
        return;
    case GeometryCircle:
        circleNotation(figure, name);
        appendCopies(figure);
        return;
    }
}

void MMathList::appendCongruenceSign(const CString& segment)
{
    MMathObject sign = congruenceSignObject();
    // Editing gives the typed segment back.
    if (MShape* shape = sign.shape())
        shape->setManualEditName(normalizeSegmentBlanks(segment));
    // append stores a copy, so the edit name has to be set before this.
    append(sign);
}

bool MMathList::parsePiecewiseSegment(const CString& segment)
{
    MPiecewiseFunction function;
    // A result of 0 means the segment is not a piecewise function; nothing has been appended and
    // parseSegment tries the other forms.
    if (function.parse(segment) == 0)
        return false;
    appendCopies(function.toMathList());
    return true;
}
