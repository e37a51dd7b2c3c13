/*
 * Keeps a column of owned MMathList lines, optionally between a pair of delimiters, and handles
 * its editing, text flow, drawing, markup and storage. Lines arrive as copies, from the archive,
 * or from flowText(), which wraps plain text to a width; accessibleText() later undoes that
 * wrapping to give running text. Style changes and queries are passed on to the lines one by one.
 * layout() stacks them downward from the first line's baseline and sizes the delimiters to the
 * stack. Entries of m_lines must not be null, since they are used without a check.
 */
#include "mverticallist.h"

#include "carchive.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QColor>
#include <QPen>

#include <algorithm>
#include <memory>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MVerticalList, "CObject", 1)

namespace {

// Version 2 added the delimiters and the colour, version 3 the line gap.
constexpr std::int32_t verticallistArchiveVersion = 3;

struct DelimiterPair
{
    const char* left;
    const char* right;
};

// Indexed by MVerticalListDelimiters; null where that side has none.
constexpr DelimiterPair delimiterGlyphs[] = {
    {nullptr, nullptr}, {"(", ")"},     {"(", nullptr}, {nullptr, ")"}, {"{", "}"}, {"{", nullptr},
    {nullptr, "}"},     {nullptr, "]"}, {"[", nullptr}, {"[", "]"},     {"[", ")"}, {"(", "]"},
};

DelimiterPair delimitersOf(int code)
{
    // The code comes from the archive without a check, so anything outside the table counts as no
    // delimiters. Code 10, for example, gives the half-open pair [ and ).
    if (code < 0 || code >= int(std::size(delimiterGlyphs)))
        return {nullptr, nullptr};
    return delimiterGlyphs[code];
}

QString withoutCarriageReturns(const char* text)
{
    // Null is read as empty text. Only the pair CR LF becomes a line feed; a lone carriage return
    // stays.
    QString s = QString::fromUtf8(text ? text : "");
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

bool isAsciiLetterChar(QChar c)
{
    // isLetter() alone would accept letters of other scripts, which get no hyphen.
    return c.unicode() < 128 && c.isLetter();
}

} // namespace

MVerticalList::MVerticalList() = default;

MVerticalList::MVerticalList(const MVerticalList& other) : CObject(), MPrintable()
{
    // Appends to m_lines, which is still empty here; the assignment has to empty it first.
    copyFrom(other);
}

MVerticalList::MVerticalList(const char* text, int width)
{
    flowText(text, *defaultMathFont(), width);
}

MVerticalList& MVerticalList::operator=(const MVerticalList& other)
{
    // Without this test, assigning a list to itself would delete the lines it is about to copy.
    if (&other != this) {
        deleteLines();
        copyFrom(other);
    }
    return *this;
}

MVerticalList::~MVerticalList()
{
    deleteLines();
}

void MVerticalList::copyFrom(const MVerticalList& other)
{
    // next() returns the present entry and moves pos on. Each line is duplicated, so the two lists
    // share no line objects.
    for (CPosition pos = other.m_lines.headPosition(); pos;)
        m_lines.addTail(new MMathList(*static_cast<MMathList*>(other.m_lines.next(pos))));
    m_delimiters = other.m_delimiters;
    m_color = other.m_color;
    m_lineGap = other.m_lineGap;
}

void MVerticalList::deleteLines()
{
    // The list stores bare pointers, so each line is taken out and deleted here; the destructor,
    // the assignment and loading depend on it.
    while (!m_lines.isEmpty())
        delete m_lines.takeHead();
}

// Lines

void MVerticalList::appendLine(const MMathList& line)
{
    // Stores a copy; the caller keeps its own line.
    m_lines.addTail(new MMathList(line));
}

void MVerticalList::appendLine(const MMathObject& item)
{
    m_lines.addTail(new MMathList(item));
}

MMathList* MVerticalList::line(int index) const
{
    // The line returned still belongs to the list and lasts only until the lines are deleted.
    CPosition pos = m_lines.findIndex(index);
    return pos ? static_cast<MMathList*>(m_lines.valueAt(pos)) : nullptr;
}

MMathList* MVerticalList::lineAt(int index, int create)
{
    if (create && index >= 0) {
        // Fills up with empty lines until the index exists: with 2 lines, asking for index 4 adds
        // 3. A negative index creates nothing.
        while (m_lines.count() <= index)
            m_lines.addTail(new MMathList);
    }
    return line(index);
}

bool MVerticalList::copyLine(int index, MMathList& out) const
{
    MMathList* found = line(index);
    // On failure out keeps its old content.
    if (!found)
        return false;
    out = *found;
    return true;
}

// Style and queries, line by line

#define MVERTICALLIST_FOR_EACH_LINE(call)                                                   \
    for (CPosition pos = m_lines.headPosition(); pos;)                                      \
        static_cast<MMathList*>(m_lines.next(pos))->call;

void MVerticalList::setItalic(int italic)
{
    MVERTICALLIST_FOR_EACH_LINE(setItalic(italic))
}

void MVerticalList::setUnderline(int underline)
{
    MVERTICALLIST_FOR_EACH_LINE(setUnderline(underline))
}

void MVerticalList::setFontSize(int size)
{
    MVERTICALLIST_FOR_EACH_LINE(setFontSize(size))
}

void MVerticalList::setFontWeight(int weight)
{
    MVERTICALLIST_FOR_EACH_LINE(setFontWeight(weight))
}

void MVerticalList::setColor(int colour)
{
    // The colour is also kept in the list itself, as drawDelimiter() needs it for the delimiters.
    MVERTICALLIST_FOR_EACH_LINE(setColor(colour))
    m_color = colour;
}

void MVerticalList::clearCachedSizes()
{
    MVERTICALLIST_FOR_EACH_LINE(clearCachedSizes(1))
}

void MVerticalList::markAsAnswer()
{
    MVERTICALLIST_FOR_EACH_LINE(markAsAnswer())
    m_color = 255;
}

#undef MVERTICALLIST_FOR_EACH_LINE

bool MVerticalList::isEqual(const MVerticalList& other) const
{
    // Equal counts are checked first because the loop uses line(i) of both lists without a null
    // test. Colour and line gap do not take part in the comparison.
    if (m_lines.count() != other.m_lines.count() || m_delimiters != other.m_delimiters)
        return false;
    for (int i = 0; i < m_lines.count(); ++i) {
        if (!line(i)->isEqual(*other.line(i)))
            return false;
    }
    return true;
}

int MVerticalList::hash() const
{
    std::uint32_t h = 0;
    // The order of the lines matters: line hashes 5 and 7 give 7 - 15 = -8, the reverse gives 5 -
    // 21 = -16. Delimiters are left out, which still gives equal lists equal hashes.
    for (CPosition pos = m_lines.headPosition(); pos;)
        h = std::uint32_t(static_cast<MMathList*>(m_lines.next(pos))->hash()) - 3u * h;
    return int(h);
}

bool MVerticalList::largestMagnitude(double* out) const
{
    // An empty list has no magnitude. It fails, as does a list with a line that fails, and out is
    // then left alone.
    if (m_lines.isEmpty())
        return false;
    double largest = 0;
    bool first = true;
    for (CPosition pos = m_lines.headPosition(); pos;) {
        double value = 0;
        if (!static_cast<MMathList*>(m_lines.next(pos))->largestMagnitude(&value))
            return false;
        // The first value is taken whatever it is, so the starting 0 cannot win over it.
        if (first || value > largest)
            largest = value;
        first = false;
    }
    *out = largest;
    return true;
}

namespace {

template <class Test>
bool anyLine(const CObList& lines, Test test)
{
    // Stops at the first line that passes; an empty list gives false.
    for (CPosition pos = lines.headPosition(); pos;) {
        if (test(*static_cast<const MMathList*>(lines.next(pos))))
            return true;
    }
    return false;
}

} // namespace

bool MVerticalList::containsKindOrVariable(int code) const
{
    return anyLine(m_lines, [code](const MMathList& l) { return l.containsKindOrVariable(code); });
}

bool MVerticalList::hasIllFormedItem() const
{
    return anyLine(m_lines, [](const MMathList& l) { return l.hasIllFormedItem(); });
}

bool MVerticalList::hasLineArt() const
{
    return anyLine(m_lines, [](const MMathList& l) { return l.hasLineArt(); });
}

bool MVerticalList::hasMathContent() const
{
    return anyLine(m_lines, [](const MMathList& l) { return l.hasMathContent(); });
}

bool MVerticalList::isManuallyEditable() const
{
    // Asks for no line that is not editable, so an empty list without delimiters counts as
    // editable.
    return m_delimiters == DelimitersNone
           && !anyLine(m_lines, [](const MMathList& l) { return !l.isManuallyEditable(); });
}

CString MVerticalList::toMarkedText() const
{
    CString text;
    for (CPosition pos = m_lines.headPosition(); pos;) {
        // The separator goes in front of each line but the first, so the text does not end in a
        // line break.
        if (pos != m_lines.headPosition())
            text += "\r\n";
        text += static_cast<MMathList*>(m_lines.next(pos))->toMarkedText();
    }
    return text;
}

namespace {

// The text of a line of flowed text (a text item, or rich text in lists flowed before); false for
// any other line.
bool flowedLineText(const MMathList& line, CString* out)
{
    // Flowed lines hold exactly one item, so a line with more or fewer is ruled out at once.
    if (line.count() != 1)
        return false;
    const MMathObject& item = std::as_const(*line.at(0));
    if (const MFancyText* rich = item.fancyText()) {
        *out = rich->text();
        return true;
    }
    if (const CString* text = item.text()) {
        *out = *text;
        return true;
    }
    return false;
}

} // namespace

// Joins the lines into running text. Two flowed lines in a row are parts of one paragraph and get
// a single space, or nothing where a word was cut; other neighbours get two spaces. The raw text
// of the last line is kept in before, because the cut is recognised there and not in the spoken
// text.
CString MVerticalList::accessibleText(int includeAnswers) const
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    CString text;
    bool previous = false;
    CString before;
    for (CPosition pos = m_lines.headPosition(); pos;) {
        const MMathList& line = *static_cast<MMathList*>(m_lines.next(pos));
        CString after;
        const bool flowed = flowedLineText(line, &after);
        const CString piece = line.accessibleText(includeAnswers);
        CString words = flowed ? after : CString();
        words.trim(' ');
        const bool blank = flowed && words.isEmpty();
        // A blank flowed line separates paragraphs: it adds nothing itself, but clearing previous
        // makes the next line start after two spaces.
        if (piece.isEmpty() || blank) {
            previous = false;
            continue;
        }
        if (!text.isEmpty()) {
            if (previous && flowed) {
                // The flow hyphenates a word it cuts: the cut letters join again without it.
                const int n = before.length();
                const bool cutWord = n >= 2 && before.charAt(n - 1) == '-' && letter(before.charAt(n - 2))
                    && letter(after.charAt(0));
                // For the lines "exam-" and "ple" the last hyphen in the joined text is removed,
                // which gives "example". If the spoken text has no hyphen, a space is used
                // instead.
                const int hyphen = cutWord ? text.lastIndexOfChar('-') : -1;
                if (hyphen >= 0)
                    text.removeRange(hyphen, 1);
                else
                    text += " ";
            } else {
                text += "  ";
            }
        }
        text += piece;
        previous = flowed;
        before = after;
    }
    return text;
}

// Text flow

void MVerticalList::flowText(const char* text, const QFont& font, int width)
{
    // Appends to the lines already present. Each round takes the text from p up to end as one line
    // and then skips the break, and since a round consumes at least one character the loop ends.
    const QString s = withoutCarriageReturns(text);
    const int n = int(s.size());
    MPaintContext scratch;
    auto widthOf = [&](const QString& piece) {
        // Only the width is wanted, so the run is measured on a scratch context and nothing is
        // drawn.
        MLayoutBox box;
        int origin[2] = {0, 0};
        return drawTextRun(box, &scratch, font, piece, origin, true).width();
    };
    auto isBreak = [&](int i) { return i >= n || s[i] == u' ' || s[i] == u'\n'; };

    int p = 0;
    while (p < n) {
        int end = p;
        if (s[p] != u'\n') {
            // The longest run of whole words that fits.
            int best = -1;
            // Tries ends only at word breaks and stops at the first that is too wide. With room
            // for 7 equal characters, "the cat sat" gives "the cat" and then "sat".
            for (int e = p + 1; e <= n; ++e) {
                if (!isBreak(e))
                    continue;
                if (widthOf(s.mid(p, e - p)) > width)
                    break;
                best = e;
                if (e >= n || s[e] == u'\n')
                    break;
            }
            if (best > p) {
                end = best;
            } else {
                // Not even the first word fits: the longest prefix that fits with its hyphen,
                // at least one character, never half of a surrogate pair.
                int wordEnd = p;
                while (!isBreak(wordEnd))
                    ++wordEnd;
                // One character is taken even if it is too wide, or the loop would not advance; a
                // surrogate pair counts as one character.
                end = p + 1;
                if (end < wordEnd && s[p].isHighSurrogate())
                    ++end;
                for (int e = end + 1; e <= wordEnd; ++e) {
                    if (s[e - 1].isHighSurrogate())
                        continue;
                    // Measured with the hyphen that will be added below, so the finished line
                    // still fits. With room for 5 equal characters, "example" is cut into "exam-"
                    // and "ple".
                    const bool hyphen = e < n && isAsciiLetterChar(s[e]);
                    if (widthOf(s.mid(p, e - p) + (hyphen ? QStringLiteral("-") : QString())) > width)
                        break;
                    end = e;
                }
            }
        }

        QString lineText = s.mid(p, end - p);
        // An empty line of the source is kept as a space, so that it still takes up a row.
        if (lineText.isEmpty())
            lineText = QStringLiteral(" ");
        // Holds only for a cut inside a word, since at a word break the next character is a space
        // or a line feed. The condition must agree with the one used for measuring.
        if (end < n && s[end] != u'\n' && isAsciiLetterChar(s[end]))
            lineText += u'-';
        // A text item, spaced as word-wrapped text is: rich text trims its box to the ink, which
        // would set the next line over this one.
        MMathList* newLine = new MMathList;
        newLine->appendOwned(new MMathObject(CString(lineText)));
        m_lines.addTail(newLine);

        p = end;
        // Skips at most one line feed and then one space. Further line feeds remain and become
        // blank lines, while a single one at the end of the text adds no row.
        if (p < n && s[p] == u'\n')
            ++p;
        if (p < n && s[p] == u' ')
            ++p;
    }
}

// Layout

int MVerticalList::drawDelimiter(MPaintContext* ctx, int* origin, const QString& glyph, const MLayoutBox& content,
                                 int measureOnly)
{
    const QFont font = *defaultMathFont();
    const bool brace = glyph == QStringLiteral("{") || glyph == QStringLiteral("}");
    MLayoutBox target = content;
    // Braces are stretched to 115 percent of the content's height, 230 for a height of 200, with
    // the descent unchanged.
    if (brace)
        target = MLayoutBox(content.width(), content.height() * 230 / 200, content.descent());
    // The pen colour is changed for the delimiter only, so the context is saved here and restored
    // after drawing.
    ctx->save();
    if (!measureOnly) {
        QPen pen = ctx->pen();
        pen.setColor(colorFromBgr(m_color));
        ctx->setPen(pen);
    }
    MLayoutBox box;
    drawStretchedGlyph(box, ctx, font, glyph, origin, target, !brace, measureOnly != 0, 15, 0.0);
    ctx->restore();
    return box.width();
}

MLayoutBox MVerticalList::layout(MPaintContext* ctx, int* origin, int measureOnly, int contentOnly)
{
    // contentOnly leaves out the delimiters. The call below uses it to measure the lines alone,
    // and without it that call would repeat itself endlessly.
    const DelimiterPair glyphs = contentOnly ? DelimiterPair{nullptr, nullptr} : delimitersOf(m_delimiters);
    int leftWidth = 0;
    int rightWidth = 0;
    int contentWidth = 0;
    MLayoutBox total;
    bool measured = false;

    if (glyphs.left) {
        // The left delimiter comes first but needs the size of the lines, so they are measured
        // beforehand on a copy of the origin.
        int measureOrigin[2] = {origin[0], origin[1]};
        total = layout(ctx, measureOrigin, 1, 1);
        leftWidth = drawDelimiter(ctx, origin, QString::fromLatin1(glyphs.left), total, measureOnly);
        // When only measuring, that result is final and the lines need not be gone through again.
        if (measureOnly) {
            contentWidth = total.width();
            measured = true;
        }
    }

    if (!measured) {
        // Read after the left delimiter was drawn, which has moved the origin to where the lines
        // begin.
        const int x0 = origin[0];
        int y = origin[1];
        int index = 0;
        for (CPosition pos = m_lines.headPosition(); pos; ++index) {
            MMathList* current = static_cast<MMathList*>(m_lines.next(pos));
            int zero[2] = {0, 0};
            // The line is measured before it is painted, because its ascent decides how far its
            // baseline drops.
            const MLayoutBox b = current->paint(ctx, zero, 1);
            // The first line stays on the list's own baseline. With two lines of ascent 15 and
            // descent 5 and a gap of 2, the second baseline lies 5 + 2 + 15 = 22 lower.
            if (index > 0)
                y -= m_lineGap + b.ascent();
            if (!measureOnly) {
                int at[2] = {x0, y};
                current->paint(ctx, at, 0);
            }
            if (index == 0) {
                total = b;
            } else {
                // Height and descent grow by the same amount, so the ascent stays that of the
                // first line: the two lines above give height 42 and descent 27.
                total.setHeight(total.height() + m_lineGap + b.height());
                total.setDescent(total.descent() + m_lineGap + b.height());
            }
            contentWidth = std::max(contentWidth, b.width());
            y -= b.descent();
        }
        total.setWidth(contentWidth);
    }

    if (glyphs.right) {
        // Drawn at a copy of the origin, so both widths are added to the real one afterwards. The
        // left width is not added again, as drawing that delimiter has already moved the origin.
        int at[2] = {origin[0] + contentWidth, origin[1]};
        rightWidth = drawDelimiter(ctx, at, QString::fromLatin1(glyphs.right), total, measureOnly);
    }

    if (!measureOnly)
        origin[0] += contentWidth + rightWidth;
    return MLayoutBox(leftWidth + contentWidth + rightWidth, total.height(), total.descent());
}

MLayoutBox MVerticalList::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    return layout(ctx, origin, measureOnly, 0);
}

// Markup

bool MVerticalList::supportsNotation(int notation)
{
    // The markup is that of a line alone and has no place for delimiters or an extra gap.
    if (m_delimiters != 0 || m_lineGap != 0)
        return false;
    for (CPosition pos = m_lines.headPosition(); pos;) {
        if (!static_cast<MMathList*>(m_lines.next(pos))->supportsNotation(notation))
            return false;
    }
    return true;
}

CString MVerticalList::markup(int notation)
{
    // Only a single line has markup; an empty list or several lines give an empty string.
    return m_lines.count() == 1 ? line(0)->markup(notation) : CString();
}

CString MVerticalList::delimitedMarkup(int mode)
{
    if (m_lines.isEmpty())
        return CString();
    // A single line goes out without the enclosing V and L elements.
    if (m_lines.count() == 1)
        return line(0)->delimitedMarkup(mode);

    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    const MLayoutBox box = paint(&scratch, origin, 1);
    // The vertical offset follows from the ascent: 79 gives 137 / 274 = 0.5, 216 gives 0, and 353
    // gives -0.5.
    const double v = roundToSubdivision((216 - box.ascent()) / 274.0, 100);
    CString text;
    // An offset of practically zero is left out of the opening element.
    if (nearlyEqual(v, 0, 4)) {
        text = "<V>";
    } else {
        CString number;
        number.format("%.2f", v);
        // The zero before the point is dropped and the sign kept: 0.50 is written as .50 and -0.50
        // as -.50. Values of 1 and more keep their leading digit.
        if (number.startsWith("0."))
            number = number.middle(1);
        else if (number.startsWith("-0."))
            number = CString("-") + number.middle(2);
        text.format("<V%s>", number.data());
    }
    for (CPosition pos = m_lines.headPosition(); pos;)
        text += CString("<L>") + static_cast<MMathList*>(m_lines.next(pos))->delimitedMarkup(mode) + "</L>";
    text += "</V>";
    return text;
}

QList<MPrintable*> MVerticalList::childPrintables()
{
    QList<MPrintable*> list;
    // The children of the lines go into one flat list, in line order; the lines themselves are not
    // in it.
    for (CPosition pos = m_lines.headPosition(); pos;)
        list.append(static_cast<MMathList*>(m_lines.next(pos))->childPrintables());
    return list;
}

// Archive

void MVerticalList::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(verticallistArchiveVersion);
        // Loading reads the fields in this same order, so a new field belongs at the end together
        // with a higher version.
        ar.writeCount(quint32(m_lines.count()));
        for (CPosition pos = m_lines.headPosition(); pos;)
            ar.writeObject(m_lines.next(pos));
        ar.writeInt32(m_delimiters);
        ar.writeInt32(m_color);
        ar.writeInt32(m_lineGap);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > verticallistArchiveVersion)
        throwFutureVersionError();
    // The old lines go only after the version was accepted, so a list refused for its version
    // keeps its content.
    deleteLines();
    // Every line takes at least its two-byte reference tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        // An entry that yields no object is skipped, which keeps null out of the list; the result
        // may then have fewer lines than the count says.
        if (MMathList* read = ar.readOwnedObjectAs<MMathList>())
            m_lines.addTail(read);
    }
    // Fields that an older archive lacks are set to 0, so nothing remains from before loading.
    m_delimiters = version >= 2 ? ar.readInt32() : 0;
    m_color = version >= 2 ? ar.readInt32() : 0;
    m_lineGap = version >= 3 ? ar.readInt32() : 0;
}
