#pragma once

#include "coblist.h"
#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QFont>
#include <QList>

#include <cstdint>

class CArchive;
class MMathList;
class MMathObject;
class MPaintContext;

// Which stretched delimiters enclose a vertical list's lines.
enum MVerticalListDelimiters : int {
    DelimitersNone = 0,
    DelimitersParentheses = 1,
    DelimitersLeftParenthesis = 2,
    DelimitersRightParenthesis = 3,
    DelimitersBraces = 4,
    DelimitersLeftBrace = 5,
    DelimitersRightBrace = 6,
    DelimitersRightBracket = 7,
    DelimitersLeftBracket = 8,
    DelimitersBrackets = 9,
    DelimitersBracketParenthesis = 10,
    DelimitersParenthesisBracket = 11,
};

// Math lists stacked one under another, left-aligned, the first line's baseline being the
// list's own; optionally between a pair of stretched delimiters.
class MVerticalList : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MVerticalList)

public:
    MVerticalList();
    MVerticalList(const MVerticalList& other);
    // Plain text broken into lines of text that fit width (twips) in the default math font.
    MVerticalList(const char* text, int width);
    MVerticalList& operator=(const MVerticalList& other);
    ~MVerticalList() override;

    // Appends a copy of the list, or a new line holding a copy of the item.
    void appendLine(const MMathList& line);
    void appendLine(const MMathObject& item);
    int lineCount() const { return m_lines.count(); }
    // The line, or null out of range.
    MMathList* line(int index) const;
    // With create set, empty lines are appended until the index exists.
    MMathList* lineAt(int index, int create);
    // out becomes a copy of the line; false out of range.
    bool copyLine(int index, MMathList& out) const;

    int delimiters() const { return m_delimiters; }
    void setDelimiters(int code) { m_delimiters = code; }
    int color() const { return m_color; }
    int lineGap() const { return m_lineGap; }
    void setLineGap(int gap) { m_lineGap = gap; }

    // Style of every line; the colour also goes to the delimiters.
    void setItalic(int italic);
    void setUnderline(int underline);
    void setFontSize(int size);
    void setFontWeight(int weight);
    void setColor(int colour);
    void clearCachedSizes();
    // Every line marked as an answer, delimiters in red.
    void markAsAnswer();

    // Same lines and delimiters; colour and gap are not compared.
    bool isEqual(const MVerticalList& other) const;
    int hash() const;
    bool largestMagnitude(double* out) const;
    bool containsKindOrVariable(int code) const;
    bool hasIllFormedItem() const;
    bool hasLineArt() const;
    bool hasMathContent() const;
    bool isManuallyEditable() const;
    // The lines' marked texts joined with CR LF.
    CString toMarkedText() const;
    // The lines' spoken texts: lines of one flowed text joined as the text they came from, with a
    // blank (a word cut by the flow joined again), other lines with two blanks.
    CString accessibleText(int includeAnswers) const;

    // Breaks plain text into lines of text that fit width in font (pixel size in twips), each a
    // text item in the default math font.
    void flowText(const char* text, const QFont& font, int width);

    // Lays out the lines (and, unless contentOnly, the delimiters) with the first baseline at origin.
    MLayoutBox layout(MPaintContext* ctx, int* origin, int measureOnly, int contentOnly);

    // Printable
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    CString delimitedMarkup(int mode) override;
    QList<MPrintable*> childPrintables() override;

    void serialize(CArchive& ar) override;
    void selfTest() override {}

private:
    void copyFrom(const MVerticalList& other);
    void deleteLines();
    // Draws (or measures) one delimiter glyph around content at origin; returns its width.
    int drawDelimiter(MPaintContext* ctx, int* origin, const QString& glyph, const MLayoutBox& content, int measureOnly);

    CObList m_lines;
    std::int32_t m_delimiters = DelimitersNone;
    std::int32_t m_color = 0;
    std::int32_t m_lineGap = 0;
};
