#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QFont>

#include <cstdint>

class CArchive;
class MPaintContext;

// Style bits of a rich text run.
enum MFancyTextStyle : int {
    FancyTextBold = 1,
    FancyTextItalic = 2,
    FancyTextUnderline = 4,
    FancyTextOverline = 8,
};

// The colour of typed input that could not be read (red 252, green 181, blue 42).
inline constexpr int unparsedTextColor = 2799100;

// A run of text with its own font family, point size, style bits and colour (0x00BBGGRR). It draws
// itself, trims its box to the letters it holds and writes an HTML form of itself.
class MFancyText : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MFancyText)

public:
    // Empty text, bold and italic, 12 points, "Times New Roman", black.
    MFancyText();
    MFancyText(const CString& text, int style, int size, const CString& family, int colour);
    // Family and style from the font (italic, underline, bold above weight 500), size = |pixel
    // size / 20|, black.
    MFancyText(const CString& text, const QFont& font);
    MFancyText(const MFancyText& other);
    MFancyText& operator=(const MFancyText& other);
    ~MFancyText() override;

    // All five fields equal (texts and families byte for byte).
    bool isEqual(const MFancyText& other) const;

    CString text() const { return m_text; }
    void setText(const CString& text) { m_text = text; }
    int style() const { return m_style; }
    int size() const { return m_size; }
    CString family() const { return m_family; }
    int colour() const { return m_colour; }
    void setColour(int colour) { m_colour = colour; }

    // The run's font: pixel size = size x 20, italic, bold (700) and underline by the style bits.
    // The overline is drawn separately.
    QFont font() const;

    // Typed input that could not be read: underlined, 12 points, "Times New Roman", colour
    // unparsedTextColor.
    void makeUnparsed(const CString& text);
    // Exactly the style makeUnparsed gives (family compared ignoring ASCII case).
    bool hasUnparsedStyle() const;

    // TeX (mode 0) or AsciiMath (modes 1 and 2) of a plain 12-point black Symbol run holding " = ",
    // "±" or "± "; empty for anything else.
    CString symbolMathText(int mode) const;

    // CObject
    void serialize(CArchive& ar) override;

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    // The run as HTML: escaped text, in a styled span unless the run is plain.
    CString delimitedMarkup(int mode) override;

private:
    bool isSymbolFamily() const;
    // Old Symbol-font runs that hold Unicode math characters are turned into Symbol positions.
    void convertUnicodeToSymbolPositions();

    CString m_text;
    std::int32_t m_style = FancyTextBold | FancyTextItalic;
    std::int32_t m_size = 12;
    CString m_family = "Times New Roman";
    std::int32_t m_colour = 0;
};

// Draws the text as a red rich text made from the font, as incomplete math objects show
// themselves; out receives the box.
MLayoutBox* drawInvalidObjectText(MLayoutBox* out, MPaintContext* ctx, int* origin, const QFont& font,
                                  const CString& text, bool measureOnly);

// Symbol-font position (0x22 ... 0xFE) of a Unicode character, 0 when the font has none.
int toSymbolEncoding(char32_t unicode);
// Whether loading a Symbol run converts it because it holds this character: every character with a
// Symbol position except ¬, × and ÷.
bool isSymbolConversionTrigger(char32_t unicode);
