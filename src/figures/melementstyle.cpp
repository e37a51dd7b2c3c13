/*
 * Holds how a figure element is drawn and turns that into Qt pens and brushes on demand. Colour,
 * width and pen code are the real state: they are compared, archived and described. m_pen and
 * m_brush are working objects that makePen and makeBrush bring up to date and return as copies, so
 * changing a setting does not touch them until the next such call. Pen codes given to the
 * constructors or setPenCode pass through normalizePenCode, while loading and resetDefaults set
 * the field directly.
 */
#include "melementstyle.h"

#include "carchive.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "mpoint.h"
#include "mpreferences.h"
#include "roundingfunctions.h"

VELTO_IMPLEMENT_SERIAL(MElementStyle, "CObject", 1)

namespace {

constexpr std::int32_t elementstyleArchiveVersion = 2;

struct NamedColour
{
    int bgr;
    const char* name;
};

// Keys are 0x00BBGGRR and must match exactly; a shade that differs by one step is described by its
// numbers instead.
constexpr NamedColour namedColours[] = {
    {0x0000FF, "Red"},       {0x000000, "Black"},       {0x00AA00, "DarkGreen"}, {0x00FF00, "Green"},
    {0x03F2FD, "Yellow"},    {0x0505F0, "DarkRed"},     {0x0F0FC8, "VeryDarkRed"}, {0x2AB5FD, "Orange"},
    {0x323232, "DarkGray"},  {0x969696, "Gray"},        {0xAA0000, "DarkBlue"},  {0xFF0000, "Blue"},
    {0xFFFFFF, "White"},
};

// The default pen and brush, shared by every new style until it changes its own (a copy costs a
// reference count, a new one an allocation).
const QPen& defaultStylePen()
{
    static const QPen pen(QColor(0, 0, 0, 255));
    return pen;
}

const QBrush& defaultStyleBrush()
{
    static const QBrush brush(QColor(0, 0, 0, 255), Qt::SolidPattern);
    return brush;
}

} // namespace

MElementStyle::MElementStyle()
{
    resetDefaults();
}

MElementStyle::MElementStyle(const MElementStyle& other)
    : CObject(), m_color(other.m_color), m_width(other.m_width), m_penCode(other.m_penCode), m_pen(other.m_pen),
      m_brush(other.m_brush)
{
}

MElementStyle::MElementStyle(int colour, int width, int penCode)
{
    // The reset comes first because it also gives the working pen and brush their start values;
    // after the assignments below it would wipe them out.
    resetDefaults();
    m_color = colorFromBgr(colour);
    m_width = width;
    // Code 0 becomes 0x2200 with a flat cap, while a default style has 0x2000 with a round one. A
    // black style of width 10 made with code 0 therefore differs from a default style; code -1
    // makes them equal.
    m_penCode = normalizePenCode(penCode);
}

MElementStyle::MElementStyle(const QColor& colour, int width, int penCode)
{
    resetDefaults();
    m_color = colour;
    m_width = width;
    m_penCode = normalizePenCode(penCode);
}

MElementStyle& MElementStyle::operator=(const MElementStyle& other)
{
    if (&other != this) {
        m_color = other.m_color;
        m_width = other.m_width;
        m_penCode = other.m_penCode;
        m_pen = other.m_pen;
        m_brush = other.m_brush;
    }
    return *this;
}

MElementStyle MElementStyle::answerStyle()
{
    return MElementStyle(0x0000C8, 15, 0);
}

MElementStyle MElementStyle::workStyle()
{
    // Pen code 1 is a bare dash and becomes 0x2201; the other three role styles are solid.
    return MElementStyle(0xFF3232, 10, 1);
}

MElementStyle MElementStyle::arcStyle()
{
    return MElementStyle(0xFF3232, 10, 0);
}

MElementStyle MElementStyle::auxiliaryStyle()
{
    return MElementStyle(0xFA2D2D, 10, 0);
}

void MElementStyle::resetDefaults()
{
    m_color = QColor(0, 0, 0, 255);
    m_width = 10;
    m_pen = defaultStylePen();
    m_brush = defaultStyleBrush();
    m_penCode = PenJoinMiter;
}

int MElementStyle::operator==(const MElementStyle& other) const
{
    return m_color == other.m_color && m_width == other.m_width && m_penCode == other.m_penCode ? 1 : 0;
}

int MElementStyle::colorBgr() const
{
    return bgrFromColor(m_color);
}

void MElementStyle::setColor(int colour, int alpha)
{
    // A call without alpha makes a translucent style opaque again.
    m_color = colorFromBgr(colour, alpha);
}

void MElementStyle::setQColor(const QColor& colour)
{
    m_color = colour;
}

void MElementStyle::setPenCode(int penCode)
{
    m_penCode = normalizePenCode(penCode);
}

void MElementStyle::scaleWidth(double f)
{
    // Rounding makes repeated scaling drift: width 10 times 0.25 gives 3, and 3 times 4 gives 12.
    m_width = roundToInt(m_width * f);
}

int MElementStyle::normalizePenCode(int penCode)
{
    // Full codes pass unchanged, so normalising twice does no harm: 1 gives 0x2201, which stays
    // 0x2201. The small values are taken as bare styles, so a dash with round cap and round join,
    // whose full code is also 1, cannot be asked for here.
    switch (penCode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return penCode | PenCapFlat | PenJoinMiter;
    case -1:
        return PenJoinMiter;
    default:
        return penCode;
    }
}

double MElementStyle::lineThicknessFactor()
{
    // Read anew for each pen, so a changed preference shows at the next paint without touching
    // stored widths.
    return MPreferences::global().lineThickness.load();
}

QPen MElementStyle::makePen(int width)
{
    const int w = width > 0 ? width : m_width;
    // The product is cut, not rounded: width 15 at factor 0.5 gives 7. A result of 0 is a cosmetic
    // pen in Qt, drawn one pixel wide at any zoom.
    m_pen.setWidth(int(w * lineThicknessFactor()));
    m_pen.setColor(m_color);

    int code = m_penCode;
    const int style = code & PenStyleMask;
    // Square caps lengthen each dash by half the pen width at both ends and eat into the gaps, so
    // these three styles are drawn with flat caps: 0x2101 is drawn as 0x2201. The change is made
    // in the local copy; m_penCode keeps the square cap.
    if ((code & PenCapMask) == PenCapSquare && (style == PenStyleDash || style == PenStyleDot || style == PenStyleDashDotDot))
        code = (code & ~(0x100 | 0x400 | 0x800)) | PenCapFlat;

    switch (code & PenStyleMask) {
    case PenStyleSolid:
        m_pen.setStyle(Qt::SolidLine);
        break;
    case PenStyleDash:
        m_pen.setStyle(Qt::DashLine);
        break;
    case PenStyleDot:
        m_pen.setStyle(Qt::DotLine);
        break;
    case PenStyleDashDot:
        m_pen.setStyle(Qt::DashDotLine);
        break;
    case PenStyleDashDotDot:
        m_pen.setStyle(Qt::DashDotDotLine);
        break;
    case PenStyleBigDash:
        // Qt measures the pattern in pen widths, so a pen of width 10 draws dashes of 50 with gaps
        // of 40. The call also switches the pen to a custom dash style, which a later setStyle
        // replaces.
        m_pen.setDashPattern({5, 4});
        break;
    // An unlisted style such as 5 leaves the working pen with the style it already had; the cap
    // and join switches below behave the same way.
    default:
        break;
    }

    switch (code & PenCapMask) {
    case PenCapFlat:
        m_pen.setCapStyle(Qt::FlatCap);
        break;
    case PenCapRound:
        m_pen.setCapStyle(Qt::RoundCap);
        break;
    case PenCapSquare:
        m_pen.setCapStyle(Qt::SquareCap);
        break;
    default:
        break;
    }

    switch (code & PenJoinMask) {
    case PenJoinBevel:
        m_pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PenJoinMiter:
        m_pen.setJoinStyle(Qt::MiterJoin);
        break;
    case PenJoinRound:
        m_pen.setJoinStyle(Qt::RoundJoin);
        break;
    default:
        break;
    }
    return m_pen;
}

QBrush MElementStyle::makeBrush()
{
    m_brush.setColor(m_color);
    return m_brush;
}

CString MElementStyle::describe() const
{
    CString text;
    // The temporary strings live until the end of this statement, so their data pointers stay
    // valid during the call.
    text.format("%i x %s x %s", int(m_width), colorName().data(), penDescription().data());
    return text;
}

CString MElementStyle::colorName() const
{
    // The names stand for opaque colours; red with alpha 128 becomes "RGBA(255, 0, 0, 128)".
    if (m_color.alpha() == 255) {
        const int bgr = colorBgr();
        for (const NamedColour& entry : namedColours) {
            if (entry.bgr == bgr)
                return CString(entry.name);
        }
    }
    CString text;
    text.format("RGBA(%i, %i, %i, %i)", m_color.red(), m_color.green(), m_color.blue(), m_color.alpha());
    return text;
}

CString MElementStyle::penDescription() const
{
    // The text with a question mark remains when the bits match no known value, so a dump shows
    // odd codes instead of hiding them. Code 0x2200 reads "Solid-Miter-Flat".
    const char* style = "Style?";
    switch (m_penCode & PenStyleMask) {
    case PenStyleSolid:
        style = "Solid";
        break;
    case PenStyleDash:
        style = "Dash";
        break;
    case PenStyleDot:
        style = "Dot";
        break;
    case PenStyleDashDot:
        style = "DashDot";
        break;
    case PenStyleDashDotDot:
        style = "DashDotDot";
        break;
    case PenStyleBigDash:
        style = "BigDash";
        break;
    default:
        break;
    }
    const char* join = "Join?";
    switch (m_penCode & PenJoinMask) {
    case PenJoinBevel:
        join = "Bevel";
        break;
    case PenJoinMiter:
        join = "Miter";
        break;
    case PenJoinRound:
        join = "Round";
        break;
    default:
        break;
    }
    const char* cap = "Endcap?";
    switch (m_penCode & PenCapMask) {
    case PenCapFlat:
        cap = "Flat";
        break;
    case PenCapRound:
        cap = "Round";
        break;
    case PenCapSquare:
        cap = "Square";
        break;
    default:
        break;
    }
    CString text;
    text.format("%s-%s-%s", style, join, cap);
    return text;
}

void MElementStyle::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(elementstyleArchiveVersion);
        ar.writeInt32(colorBgr());
        ar.writeInt32(m_width);
        ar.writeInt32(m_penCode);
        // The 32-bit colour value carries no alpha, so alpha is written separately, at the end,
        // where version 1 data has nothing.
        ar.writeInt32(m_color.alpha());
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > elementstyleArchiveVersion)
        throwFutureVersionError();
    const std::int32_t colour = ar.readInt32();
    m_width = std::int32_t(checkedFigureCoordinate(ar.readInt32()));
    // Taken as stored, without normalising: a saved 0 means solid with round cap and round join,
    // and must not gain a flat cap on loading.
    m_penCode = ar.readInt32();
    int alpha = 255;
    // Version 1 data loads as opaque. The test is for exactly 2, so it has to be widened when the
    // archive version is raised, or alpha would be left unread in the stream.
    if (version == 2)
        alpha = qBound(0, int(ar.readInt32()), 255);
    m_color = colorFromBgr(colour, alpha);
}
