/*
 * Turns glyph codes into drawable characters and picks the font family that shows them. One
 * process-wide switch selects between two columns of the glyph table, Symbol-font positions or
 * Unicode characters, and the font makers read the same switch. Text and font must therefore be
 * produced under the same setting, or a pi may appear as the letter p. A second table, independent
 * of the switch, translates between Symbol positions and the Unicode characters they show.
 */
#include "mathglyphs.h"

#include <atomic>

namespace {

// Atomic because layout threads read it while another thread may write it. Relaxed access is
// enough, as no other data is published along with the flag.
std::atomic<bool> unicodeGlyphs{false};

// One table row: the same sign in both glyph sets. Both fields are zero for codes that have no
// glyph.
struct GlyphEntry
{
    char16_t unicode;   // drawn in "Times New Roman"
    char16_t symbol;    // position drawn in "Symbol"
};

// Indexed by glyph code; a zero entry is not a glyph.
constexpr GlyphEntry glyphTable[] = {
    {0, 0},                 // 0
    {0x2013, 0x2013},       // 1 en dash
    {0x221A, 0xD6},         // 2 radical sign
    {0x2264, 0xA3},         // 3 less than or equal
    {0x2265, 0xB3},         // 4 greater than or equal
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},   // 5 ... 10
    {u'+', u'+'},           // 11
    {0x2212, u'-'},         // 12 minus
    {u'=', u'='},           // 13
    {u'>', u'>'},           // 14
    {u'<', u'<'},           // 15
    {0x22C5, 0xD7},         // 16 dot operator
    {0x00D7, 0xB4},         // 17 multiplication sign
    {0x00F7, 0xB8},         // 18 division sign
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},   // 19 ... 28
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},   // 29 ... 38
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},                   // 39 ... 46
    {0x23D0, 0xBD},         // 47 vertical line extension
    {0x03C0, u'p'},         // 48 pi
    {0x2248, 0xBB},         // 49 almost equal
    {0x03B8, u'q'},         // 50 theta
    {0x221E, 0xA5},         // 51 infinity
    {0x03B1, u'a'},         // 52 alpha
    {0x03B2, u'b'},         // 53 beta
    {0x03B3, u'g'},         // 54 gamma
    {0x03B4, u'd'},         // 55 delta
    {0x03B5, u'e'},         // 56 epsilon
    {0x03B6, u'z'},         // 57 zeta
    {0x03B7, u'h'},         // 58 eta
    {0x03B9, u'i'},         // 59 iota
    {0x03BA, u'k'},         // 60 kappa
    {0x03BB, u'l'},         // 61 lambda
    {0x03BC, u'm'},         // 62 mu
    {0x03BD, u'n'},         // 63 nu
    {0x03BE, u'x'},         // 64 xi
    {0x03BF, u'o'},         // 65 omicron
    {0x03C1, u'r'},         // 66 rho
    {0x03C3, u's'},         // 67 sigma
    {0x03C4, u't'},         // 68 tau
    {0x03C5, u'u'},         // 69 upsilon
    {0x03C6, u'f'},         // 70 phi
    {0x03C7, u'c'},         // 71 chi
    {0x03C8, u'y'},         // 72 psi
    {0x03C9, u'w'},         // 73 omega
    {0x03A3, u'S'},         // 74 capital sigma
    {0x2026, 0xBC},         // 75 ellipsis
    {0x2026, 0xBC},         // 76 ellipsis
    {0x2192, 0xAE},         // 77 rightwards arrow
    {0x2260, 0xB9},         // 78 not equal
    {0x222B, 0xF2},         // 79 integral
    {0x0394, u'D'},         // 80 capital delta
    {0x2245, 0x40},         // 81 congruent
};
constexpr int glyphCount = int(sizeof(glyphTable) / sizeof(glyphTable[0]));
// A glyph code is its row number, so inserting or dropping a row would shift the codes after it.
// This check catches a changed count but not two rows swapped.
static_assert(glyphCount == 82);

// The character that the Symbol font shows at each position 0x20 ... 0xFF; 0 where it shows none.
constexpr char16_t symbolEncoding[0xE0] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80 ... 0x9F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// symbolFontCopy() sets this name and isSymbolFont() tests for it, so both must go on using the
// same constant.
const QString symbolFamily = QStringLiteral("Symbol");
const QString unicodeFamily = QStringLiteral("Times New Roman");

} // namespace

bool useUnicodeGlyphs()
{
    return unicodeGlyphs.load(std::memory_order_relaxed);
}

void setUseUnicodeGlyphs(bool on)
{
    // Takes effect for later calls on all threads. Glyph texts and fonts already made keep the set
    // they were made with.
    unicodeGlyphs.store(on, std::memory_order_relaxed);
}

QString mathGlyph(int code)
{
    // The range is tested before the table is read, and gaps in the table also yield "?". Code 48
    // gives U+03C0 or "p" depending on the switch, while code 5 gives "?".
    if (code < 0 || code >= glyphCount || glyphTable[code].unicode == 0)
        return QStringLiteral("?");
    const GlyphEntry& entry = glyphTable[code];
    return QString(QChar(useUnicodeGlyphs() ? entry.unicode : entry.symbol));
}

QFont symbolFontCopy(const QFont& font, QFont::Style style)
{
    QFont copy(font);
    // With the Unicode set this yields "Times New Roman", so isSymbolFont() is false for the copy
    // and fontLineHeight() uses the 274 ratio instead of 293.
    copy.setFamily(useUnicodeGlyphs() ? unicodeFamily : symbolFamily);
    copy.setStyle(style);
    return copy;
}

QFont smallSymbolFont()
{
    // Built from scratch, not from the thread's default math font, so a style strategy set there
    // has no effect here.
    QFont font(useUnicodeGlyphs() ? unicodeFamily : symbolFamily);
    font.setPixelSize(140);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

bool isSymbolFont(const QFont& font)
{
    // Looks at the family name the font was given, not at the face Qt finds for it. A longer name
    // such as "Symbol Neu" counts too, but "symbol" does not.
    return font.family().startsWith(symbolFamily, Qt::CaseSensitive);
}

QChar symbolPositionToUnicode(QChar c)
{
    const char16_t u = c.unicode();
    // The table starts at 0x20, hence the offset: "p" is 0x70, entry 0x50, which holds U+03C0.
    // Characters above 0xFF, such as the en dash of glyph code 1, pass through unchanged.
    if (u < 0x20 || u > 0xFF || symbolEncoding[u - 0x20] == 0)
        return c;
    return QChar(symbolEncoding[u - 0x20]);
}

// Run this only once on a text, because results can be positions themselves: 0xB4 becomes U+00D7,
// and a second pass would turn that into U+22C5.
QString symbolPositionsToUnicode(const QString& text)
{
    QString result(text);
    // Works on a copy, so the caller's text is untouched. Each character is replaced by exactly
    // one, so length and indexes stay valid.
    for (QChar& c : result)
        c = symbolPositionToUnicode(c);
    return result;
}

int unicodeToSymbolPosition(QChar c)
{
    // The first match wins where a character appears twice: U+00AE stands at 0xD2 and 0xE2, and
    // 0xD2 is returned. Because positions start at 0x20, a result of 0 cannot be mistaken for one.
    for (int i = 0; i < 0xE0; ++i) {
        if (symbolEncoding[i] == c.unicode())
            return i + 0x20;
    }
    return 0;
}
