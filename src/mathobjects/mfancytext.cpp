/*
 * Keeps a run of text with one style and turns it into drawn text, HTML, TeX or AsciiMath, and
 * archive records. Sizes are held in points and become Qt pixel sizes by a factor of 20, in font()
 * and back again in the QFont constructor. Painting changes the context's own pen and font and
 * puts both back at the end. Markup first asks symbolMathText for a math form and otherwise writes
 * escaped HTML; for Symbol runs, supportsNotation depends on that same answer. Loading replaces
 * the five fields and may then recode a Symbol run.
 */
#include "mfancytext.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "textruns.h"

#include <QColor>
#include <QPen>
#include <QString>

#include <cstdlib>

VELTO_IMPLEMENT_SERIAL(MFancyText, "CObject", 1)

namespace {

// Written first in a record. Loading refuses a higher number, so raise it whenever the fields or
// their order change.
constexpr std::int32_t fancytextArchiveVersion = 1;
constexpr const char* timesFamily = "Times New Roman";

bool isTimesFamily(const CString& family)
{
    return family.compareIgnoringCase(timesFamily) == 0;
}

// Whether some glyph of the text reaches below the baseline in the text faces (commas, brackets,
// the Q's tail; an italic f), or an underline is drawn there.
bool paintsBelowBaseline(const QString& text, int style)
{
    // The micro sign (U+00B5) and the Greek mu (U+03BC) look alike but are different characters,
    // so both are listed.
    static const QString below = QStringLiteral("gjpqy(),;$@Q[]_{|}\u00B5\u00B8\u00C7\u00E7\u03BC");
    if ((style & FancyTextUnderline) != 0)
        return true;
    const bool italic = (style & FancyTextItalic) != 0;
    for (const QChar c : text) {
        if (below.contains(c) || (italic && c == u'f'))
            return true;
    }
    return false;
}

// A family name as the content of a single-quoted CSS string inside a double-quoted HTML
// attribute: neither quote can end its string or the attribute.
CString cssQuotedFamily(const CString& family)
{
    // The text passes two readers: HTML decodes the entities first, then CSS resolves the
    // backslashes. So A"B becomes A&quot;B, while A'B becomes A\'B.
    CString result;
    for (int i = 0; i < family.length(); ++i) {
        const char c = family.charAt(i);
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\'':
            result += "\\'";
            break;
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        // Without the cast, a signed char would make bytes from 0x80 up negative, and the letters
        // outside ASCII would be dropped with the control characters.
        default:
            // Line breaks and other control characters cannot stand in a CSS string.
            if (static_cast<unsigned char>(c) >= 0x20)
                result += c;
            break;
        }
    }
    return result;
}

} // namespace

MFancyText::MFancyText() = default;

MFancyText::MFancyText(const CString& text, int style, int size, const CString& family, int colour)
    : m_text(text), m_style(style), m_size(size), m_family(family), m_colour(colour)
{
}

// The division truncates, so 240 and 259 pixels both give 12 points. A font sized in points
// reports pixel size -1, which gives 0, and font() then sets no size.
MFancyText::MFancyText(const CString& text, const QFont& font)
    : m_text(text), m_style(0), m_size(std::abs(font.pixelSize() / 20)), m_family(CString(font.family())), m_colour(0)
{
    // Oblique fonts count as italic too.
    if (font.style() != QFont::StyleNormal)
        m_style |= FancyTextItalic;
    if (font.underline())
        m_style |= FancyTextUnderline;
    if (font.weight() > 500)
        m_style |= FancyTextBold;
}

MFancyText::MFancyText(const MFancyText& other)
    : CObject(), MPrintable(), m_text(other.m_text), m_style(other.m_style), m_size(other.m_size),
      m_family(other.m_family), m_colour(other.m_colour)
{
}

MFancyText& MFancyText::operator=(const MFancyText& other)
{
    if (&other == this)
        return *this;
    m_text = other.m_text;
    m_style = other.m_style;
    m_size = other.m_size;
    m_family = other.m_family;
    m_colour = other.m_colour;
    return *this;
}

MFancyText::~MFancyText() = default;

bool MFancyText::isEqual(const MFancyText& other) const
{
    return m_text == other.m_text && m_style == other.m_style && m_size == other.m_size
           && m_family == other.m_family && m_colour == other.m_colour;
}

QFont MFancyText::font() const
{
    QFont font(m_family.toQString());
    const int pixelSize = m_size * 20;
    // Qt rejects pixel sizes of zero or less, so such a run keeps the default size of QFont.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setItalic((m_style & FancyTextItalic) != 0);
    font.setWeight((m_style & FancyTextBold) != 0 ? QFont::Bold : QFont::Normal);
    font.setUnderline((m_style & FancyTextUnderline) != 0);
    return font;
}

void MFancyText::makeUnparsed(const CString& text)
{
    // The style is assigned, not added, so earlier bold or italic bits are lost. hasUnparsedStyle
    // tests for exactly these values; change the two together.
    m_text = text;
    m_style = FancyTextUnderline;
    m_size = 12;
    m_family = timesFamily;
    m_colour = unparsedTextColor;
}

bool MFancyText::hasUnparsedStyle() const
{
    return m_style == FancyTextUnderline && m_size == 12 && m_colour == unparsedTextColor && isTimesFamily(m_family);
}

bool MFancyText::isSymbolFamily() const
{
    return m_family.compareIgnoringCase("Symbol") == 0;
}

CString MFancyText::symbolMathText(int mode) const
{
    // An empty result means "no math form" to both callers: supportsNotation then refuses the
    // notation and delimitedMarkup goes on to HTML.
    if (m_style != 0 || m_size != 12 || m_colour != 0 || !isSymbolFamily())
        return CString();
    const bool tex = mode == NotationTeX;
    if (!tex && mode != NotationAsciiMath && mode != NotationShorter)
        return CString();
    if (m_text == " = ")
        return tex ? CString(" \\(\\;=\\;\\) ") : CString("`=`");
    if (m_text == "\u00B1")
        return tex ? CString("\\(\\pm\\)") : CString("\u00B1");
    // TeX ignores blanks in math mode, so the trailing one is written as the space command \:
    // instead.
    if (m_text == "\u00B1 ")
        return tex ? CString("\\(\\pm\\:\\)") : CString("\u00B1 ");
    return CString();
}

// Archive form

void MFancyText::serialize(CArchive& ar)
{
    // The reading half below takes the fields in this same order, and nothing in the record names
    // them.
    if (ar.isStoring()) {
        ar.writeInt32(fancytextArchiveVersion);
        ar.writeString(m_text);
        ar.writeInt32(m_style);
        ar.writeInt32(m_size);
        ar.writeString(m_family);
        ar.writeInt32(m_colour);
        return;
    }

    if (ar.readInt32() > fancytextArchiveVersion)
        throwFutureVersionError();
    ar.readString(m_text);
    m_style = ar.readInt32();
    m_size = ar.readInt32();
    ar.readString(m_family);
    m_colour = ar.readInt32();
    // Text and family must both be loaded by now, as the conversion works on m_text in place.
    if (m_family == "Symbol")
        convertUnicodeToSymbolPositions();
}

void MFancyText::convertUnicodeToSymbolPositions()
{
    // Two passes: the first decides whether the run is converted at all, the second converts the
    // whole run. A run whose only mapped characters are ¬, × or ÷ therefore stays as it is, but
    // next to a trigger they are converted as well.
    const QString decoded = m_text.toQString();
    bool triggered = false;
    for (QChar c : decoded) {
        if (isSymbolConversionTrigger(c.unicode())) {
            triggered = true;
            break;
        }
    }
    if (!triggered)
        return;
    QString converted;
    converted.reserve(decoded.size());
    for (QChar c : decoded) {
        // Characters without a Symbol position, such as blanks, yield 0 and are kept.
        const int code = toSymbolEncoding(c.unicode());
        converted += code != 0 ? QChar(code) : c;
    }
    m_text = CString(converted);
}

// Printable slots

MLayoutBox MFancyText::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    const QFont keptFont = ctx->font();
    const QPen keptPen = ctx->pen();

    QPen pen = keptPen;
    QColor colour = colorFromBgr(m_colour);
    colour.setAlpha(255);
    pen.setColor(colour);
    ctx->setPen(pen);

    const QFont runFont = font();
    // Kept for the overline, which runs from here to where origin[0] stands once the text is
    // drawn.
    const int startX = origin[0];
    MLayoutBox box;
    drawTextRun(box, ctx, runFont, m_text.toQString(), origin, measureOnly != 0);

    // Trim the line spacing away: only runs that paint below the baseline keep the descent.
    const int trim = box.height() / 7;
    // The order of the tests matters. An italic "Qy" must be trimmed here before the Q test sees
    // it, and an italic Q must be caught before paintsBelowBaseline, whose list also holds Q.
    if (m_text.indexOfAnyOf("gjpqy()") >= 0) {
        box.setHeight(box.height() - trim);
    } else if ((m_style & FancyTextItalic) != 0 && m_text.indexOfChar('Q') >= 0) {
        // An italic Q's tail reaches below the baseline: the box stays whole.
    } else if (paintsBelowBaseline(m_text.toQString(), m_style)) {
        box.setHeight(box.height() - trim);
    } else {
        // With height 70 and descent 14 the trim is 10, so this branch leaves height 46 and
        // descent 0, while a trimmed run with descenders keeps height 60.
        box.setHeight(box.height() - trim - box.descent());
        box.setDescent(0);
    }

    if ((m_style & FancyTextOverline) != 0) {
        // At 12 points (240 pixels) the line is 20 thick. An ascent of 100 puts its middle at 115
        // and raises the box to 125; this happens when measuring too, so both passes report the
        // same box.
        const int lineWidth = multiplyDivideRounded(20, std::abs(runFont.pixelSize()), 240);
        const int lineAscent = box.ascent() * 23 / 20;
        if (measureOnly == 0) {
            QPen linePen = pen;
            linePen.setWidth(lineWidth);
            ctx->setPen(linePen);
            const int y = origin[1] + lineAscent;
            ctx->drawLine(startX, y, origin[0], y);
        }
        // The box reaches over the line.
        box.setAscent(lineAscent + (lineWidth + 1) / 2);
    }

    ctx->setFont(keptFont);
    ctx->setPen(keptPen);
    return box;
}

bool MFancyText::supportsNotation(int notation)
{
    // Symbol text holds font positions rather than readable characters, so it needs a math form;
    // other families can be written as HTML.
    if (!isSymbolFamily())
        return true;
    return !symbolMathText(notation).isEmpty();
}

CString MFancyText::delimitedMarkup(int mode)
{
    if (m_text.isEmpty())
        return CString();
    const CString symbolText = symbolMathText(mode);
    if (!symbolText.isEmpty())
        return symbolText;

    const CString escaped = escapeHtml(m_text);
    // Masking keeps unknown style bits from forcing a span around plain text.
    const int styleBits = m_style & (FancyTextBold | FancyTextItalic | FancyTextUnderline | FancyTextOverline);
    const bool timesFamily = isTimesFamily(m_family);
    if (styleBits == 0 && timesFamily && m_size == 12 && m_colour == 0)
        return escaped;

    CString style;
    if ((m_style & FancyTextBold) != 0)
        style += "font-weight:bold;";
    if ((m_style & FancyTextItalic) != 0)
        style += "font-style:italic;";
    // Both lines must share one declaration, because a second text-decoration would replace the
    // first.
    const bool underline = (m_style & FancyTextUnderline) != 0;
    const bool overline = (m_style & FancyTextOverline) != 0;
    if (underline && overline)
        style += "text-decoration:underline overline;";
    else if (underline)
        style += "text-decoration:underline;";
    else if (overline)
        style += "text-decoration:overline;";
    if (!timesFamily) {
        if (m_family.compareIgnoringCase("Arial") == 0)
            style += "font-family:Arial,Helvetica,sans-serif;";
        else
            style += CString("font-family:'") + cssQuotedFamily(m_family) + "';";
    }
    if (m_size != 12) {
        CString number;
        // Sizes are relative to 12 points: 18 gives 1.5em, and 9 gives 0.75, shortened below to
        // .75em.
        number.format("%g", roundToSubdivision(m_size / 12.0, 100));
        if (number.startsWith("0."))
            number.removeRange(0, 1);
        style += CString("font-size:") + number + "em;";
    }
    if (m_colour != 0)
        style += CString("color:") + colorToCssText(m_colour) + ";";
    // The plain case has returned above, so there is at least one declaration here and the last
    // semicolon can go.
    if (style.endsWith(";"))
        style.dropLast(1);
    return CString("<span style=\"") + style + "\">" + escaped + "</span>";
}

MLayoutBox* drawInvalidObjectText(MLayoutBox* out, MPaintContext* ctx, int* origin, const QFont& font,
                                  const CString& text, bool measureOnly)
{
    MFancyText invalid(text, font);
    // Red is the low byte of the colour, so 255 is pure red.
    invalid.setColour(255);
    *out = invalid.paint(ctx, origin, measureOnly ? 1 : 0);
    return out;
}
