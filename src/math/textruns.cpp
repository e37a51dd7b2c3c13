/*
 * Measures and draws text runs, stretched signs, brackets and radical signs on a paint context
 * whose y axis points up, for a painter, a sink or both. drawTextRun is the centre: it splits text
 * into pieces the installed face can show, draws them and derives the box from the pixel size, and
 * the other drawing functions call it to measure or draw. Widths from the painter pass through
 * textAdvance, which sums figure runs and looks other texts up in a table. These tables are kept
 * per thread, so they need no lock. Measuring first and drawing second is the common order, and
 * origin moves only when drawing.
 */
#include "textruns.h"

#include "geometryhelpers.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbuiltinfontmetrics.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "ovxpaintsink.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

const QString fallbackFamily = QStringLiteral("Times New Roman");

// Whether the face found for the font's family shows symbols at the 8-bit positions (the letter p
// shows pi) rather than at their Unicode characters. Asked once per family and thread.
bool isSymbolEncodedFace(const QFont& font)
{
    // The answer is stored under the family name alone, so other sizes and styles of the family
    // reuse it. A face that cannot be loaded counts as Unicode-encoded, and that answer is kept as
    // well.
    thread_local QHash<QString, bool> known;
    const QString family = font.family();
    const auto it = known.constFind(family);
    if (it != known.cend())
        return *it;
    const QRawFont raw = QRawFont::fromFont(font);
    const bool symbolEncoded =
        raw.isValid() && raw.supportsCharacter(QChar(u'p')) && !raw.supportsCharacter(QChar(0x03C0));
    known.insert(family, symbolEncoded);
    return symbolEncoded;
}

// Metrics are taken at the resolution of the painter's device, since the same point size covers a
// different number of pixels there. A painter that is not active has no device and gets the
// default metrics.
QFontMetrics deviceFontMetrics(QPainter* painter, const QFont& font)
{
    if (QPaintDevice* device = painter->device())
        return QFontMetrics(font, device);
    return QFontMetrics(font);
}

QFontMetricsF deviceFontMetricsF(QPainter* painter, const QFont& font)
{
    if (QPaintDevice* device = painter->device())
        return QFontMetricsF(font, device);
    return QFontMetricsF(font);
}

// A text's advance in a font at a resolution: what QFontMetrics reports, remembered per thread.
// Every QFontMetrics call takes the font database's process-wide lock; measuring repeats the same
// few short texts (digits, signs, letters) over and over.
struct TextAdvanceKey
{
    QString family;
    // Only one of the two sizes is meaningful: QFont reports -1 for the pixel size of a font sized
    // in points, and for the point size of one sized in pixels.
    int size[2] = {0, 0};   // pixel size, point size x 64
    int style[8] = {};      // weight, style, strategy, stretch, kerning, capitalization, spacing, hinting
    int dpi = 0;
    QString text;

    TextAdvanceKey(const QFont& font, int resolution, const QString& run)
        : family(font.family()), dpi(resolution), text(run)
    {
        size[0] = font.pixelSize();
        size[1] = qRound(font.pointSizeF() * 64);
        style[0] = font.weight();
        style[1] = font.style();
        style[2] = font.styleStrategy();
        style[3] = font.stretch();
        style[4] = font.kerning() ? 1 : 0;
        style[5] = font.capitalization();
        // The lowest bit holds the spacing type and the bits above it the amount in 1/64: a
        // spacing of 1.5 gives 96 x 2 = 192 as a percentage and 193 as an absolute distance, so
        // the two never share an entry.
        style[6] = qRound(font.letterSpacing() * 64) * 2 + (font.letterSpacingType() == QFont::AbsoluteSpacing ? 1 : 0);
        style[7] = font.hintingPreference();
    }
    bool operator==(const TextAdvanceKey& other) const
    {
        // Compares the integers before the strings, which cost more to compare.
        return dpi == other.dpi && std::equal(size, size + 2, other.size) && std::equal(style, style + 8, other.style)
               && text == other.text && family == other.family;
    }
};

// Found by QHash through argument-dependent lookup. It must hash no field that operator== ignores,
// or equal keys could land in different buckets and be missed.
size_t qHash(const TextAdvanceKey& key, size_t seed = 0)
{
    seed = qHashMulti(seed, key.family, key.text, key.dpi, key.size[0], key.size[1]);
    return qHashRange(key.style, key.style + 8, seed);
}

// Numbers are the texts that rarely repeat. Where a font spaces every pair of figures as the sum of
// their own advances (no kerning, no shaping between them), a run of figures is that sum, and
// QFontMetrics rounds the same exact sum (in 1/64 pixel) to whole pixels.
constexpr char16_t figureCharacters[] = u"0123456789.,";
// The array's size includes the terminating null of the string literal, hence 13 - 1 = 12.
constexpr int figureCount = int(std::size(figureCharacters)) - 1;

// The index must follow the order of figureCharacters, because advance64 is filled by position
// there and read through this function. Digits of other scripts give -1, so a run containing them
// is measured as a whole.
int figureIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return u == u'.' ? 10 : u == u',' ? 11 : -1;
}

struct FigureAdvances
{
    // advance64 may be filled only in part while this is false, so it has to be checked before the
    // advances are used.
    bool additive = false;
    int advance64[figureCount] = {};
};

// The figures' advances in 1/64 pixel; additive is false where any pair differs from the sum.
FigureAdvances measureFigures(QPainter* painter, const QFont& font)
{
    FigureAdvances figures;
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0)
        return figures;
    const QFontMetricsF metrics = deviceFontMetricsF(painter, font);
    // Stores the advance in 1/64 pixel and tells whether that was exact. Multiplying a double by
    // 64 changes only its exponent, so the comparison is not disturbed by rounding.
    const auto advance64 = [&](const QString& text, int* out) {
        const double scaled = metrics.horizontalAdvance(text) * 64;
        *out = int(std::lround(scaled));
        return double(*out) == scaled;
    };
    for (int i = 0; i < figureCount; ++i) {
        if (!advance64(QString(QChar(figureCharacters[i])), &figures.advance64[i]))
            return figures;
    }
    // Both orders of a pair are tried, as kerning may move "17" but not "71". Together with the
    // single figures this takes up to 12 + 144 = 156 measurements, which is why the result is kept
    // per font.
    for (int i = 0; i < figureCount; ++i) {
        for (int j = 0; j < figureCount; ++j) {
            const QChar pair[2] = {QChar(figureCharacters[i]), QChar(figureCharacters[j])};
            int both = 0;
            if (!advance64(QString(pair, 2), &both) || both != figures.advance64[i] + figures.advance64[j])
                return figures;
        }
    }
    figures.additive = true;
    return figures;
}

// The advance of a run of two or more figures, or -1 where it has to be measured as a whole.
int figureRunAdvance(QPainter* painter, const QFont& font, const TextAdvanceKey& textKey)
{
    const QString& text = textKey.text;
    // A single figure gains nothing from summing and goes to the ordinary table. The test also
    // keeps characters without an index away from the lookup below, where -1 would read outside
    // the array.
    if (text.size() < 2 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return figureIndex(c) >= 0; }))
        return -1;
    thread_local QHash<TextAdvanceKey, FigureAdvances> fonts;
    TextAdvanceKey fontKey = textKey;
    // With the text removed, the key stands for the font and resolution alone, so every figure run
    // in that font shares one entry.
    fontKey.text.clear();
    auto it = fonts.constFind(fontKey);
    if (it == fonts.cend()) {
        // Clears before inserting, so that the iterator returned by insert stays valid for the
        // reads below.
        if (fonts.size() >= 1000)
            fonts.clear();
        it = fonts.insert(std::move(fontKey), measureFigures(painter, font));
    }
    if (!it->additive)
        return -1;
    qint64 sum = 0;
    for (QChar c : text)
        sum += it->advance64[figureIndex(c)];
    // Rounds to whole pixels once, after summing. Three figures of 427/64 pixel (6.67) give 1281,
    // and (1281 + 32) >> 6 = 20, whereas rounding each figure to 7 first would give 21.
    return int((sum + 32) >> 6);
}

// The width of one text in whole pixels: a figure sum if possible, else the table's entry, else a
// fresh measurement that is then stored.
int textAdvance(QPainter* painter, const QFont& font, const QString& text)
{
    // Bounded: a long run of distinct texts starts the table afresh.
    constexpr qsizetype maxEntries = 50000;
    thread_local QHash<TextAdvanceKey, int> advances;
    QPaintDevice* device = painter->device();
    TextAdvanceKey key(font, device ? device->logicalDpiY() : 0, text);
    // Figure runs are summed, never kept in the table.
    const int figures = figureRunAdvance(painter, font, key);
    if (figures >= 0)
        return figures;
    const auto it = advances.constFind(key);
    if (it != advances.cend())
        return *it;
    const int advance = deviceFontMetrics(painter, font).horizontalAdvance(text);
    if (advances.size() >= maxEntries)
        advances.clear();
    // The key is given away here, so it must not be read after this line.
    advances.insert(std::move(key), advance);
    return advance;
}

// Adds up whole-pixel advances piece by piece, the same steps by which drawPieces moves its point,
// so that the width reported matches the width drawn. No pieces give 0.
int piecesWidth(QPainter* painter, const QList<MDrawnTextPiece>& pieces)
{
    int width = 0;
    for (const MDrawnTextPiece& piece : pieces)
        width += textAdvance(painter, piece.font, piece.text);
    return width;
}

void drawPieces(QPainter* painter, const QList<MDrawnTextPiece>& pieces, QPointF point)
{
    for (const MDrawnTextPiece& piece : pieces) {
        painter->setFont(piece.font);
        painter->drawText(point, piece.text);
        // A lone piece needs no following position, which spares the metrics call in the usual
        // case.
        if (pieces.size() > 1)
            point.rx() += deviceFontMetrics(painter, piece.font).horizontalAdvance(piece.text);
    }
}

// Like drawPieces, but the pieces are aligned in a rectangle that moves right by each piece's
// advance. Its size does not change, so the caller's flags must allow text to run past its edge.
void drawPiecesInRect(QPainter* painter, const QList<MDrawnTextPiece>& pieces, QRectF rect, int flags)
{
    for (const MDrawnTextPiece& piece : pieces) {
        painter->setFont(piece.font);
        painter->drawText(rect, flags, piece.text);
        if (pieces.size() > 1)
            rect.translate(deviceFontMetrics(painter, piece.font).horizontalAdvance(piece.text), 0);
    }
}

constexpr double degreesPerRadian = 180.0 / M_PI;

double radians(double degrees)
{
    return degrees / degreesPerRadian;
}

// The direction from a to b in degrees.
double direction(const QPointF& a, const QPointF& b)
{
    // The result lies in -180 ... 180 and, with y upward, grows counter-clockwise.
    return std::atan2(b.y() - a.y(), b.x() - a.x()) * degreesPerRadian;
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

void setPenColour(MPaintContext* ctx, const QColor& colour)
{
    // Changes a copy of the current pen, so its width and style are kept.
    QPen pen = ctx->pen();
    pen.setColor(colour);
    ctx->setPen(pen);
}

QString randomFillerLetter()
{
    return QString(QChar(char16_t(threadRand() % 58 + 65)));
}

// The text split into characters, keeping surrogate pairs together.
QList<QString> characters(const QString& text)
{
    QList<QString> result;
    for (int i = 0; i < text.size(); ++i) {
        // Half a surrogate pair is no character and could not be drawn alone. An unpaired
        // surrogate still becomes an entry of its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(text.mid(i, 2));
            ++i;
        } else {
            result.append(text.mid(i, 1));
        }
    }
    return result;
}

// Draws text so that its right edge lies at origin x, and leaves x at its left edge.
void drawTextLeftOf(MPaintContext* ctx, const QFont& font, const QString& text, int* origin)
{
    MLayoutBox box;
    // Measures first to find the left edge, then draws, which moves x back to the right edge, so
    // the width is subtracted twice. From x = 100 with a width of 12: 88, drawn back to 100, and
    // finally 88.
    const int width = drawTextRun(box, ctx, font, text, origin, true).width();
    origin[0] -= width;
    drawTextRun(box, ctx, font, text, origin, false);
    origin[0] -= width;
}

} // namespace

QList<MDrawnTextPiece> drawnTextPieces(const QFont& font, const QString& text)
{
    // An empty text also returns one piece, so the loop below starts with at least one character.
    if (!isSymbolFont(font) || text.isEmpty())
        return {MDrawnTextPiece{font, text}};
    if (!isSymbolEncodedFace(font))
        return {MDrawnTextPiece{font, symbolPositionsToUnicode(text)}};

    // The face shows the positions themselves; a character beyond them is drawn at the position that
    // shows it, or else in the fallback family.
    QFont fallback(font);
    fallback.setFamily(fallbackFamily);
    QList<MDrawnTextPiece> pieces;
    bool lastInFace = false;
    for (QChar c : text) {
        bool inFace = true;
        if (c.unicode() > 0xFF) {
            const int position = unicodeToSymbolPosition(c);
            if (position != 0)
                c = QChar(char16_t(position));
            else
                inFace = false;
        }
        // A new piece starts only where the font changes, so neighbours in the same font are drawn
        // in one call. In a Symbol-encoded face, "pq", a Chinese character and "r" give three
        // pieces: face, fallback, face.
        if (pieces.isEmpty() || inFace != lastInFace)
            pieces.append(MDrawnTextPiece{inFace ? font : fallback, QString()});
        pieces.last().text.append(c);
        lastInFace = inFace;
    }
    return pieces;
}

MLayoutBox drawTextRun(MLayoutBox& box, MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                       bool measureOnly)
{
    QPainter* painter = ctx->painter();
    // Measuring reads the pieces' fonts alone; only drawing needs the context's font.
    std::optional<QFont> previousFont;
    if (!measureOnly) {
        previousFont = ctx->font();
        ctx->setFont(font);
    }
    // The pieces serve the painter only. A sink receives the original text, and without a painter
    // the width comes from the built-in metrics.
    QList<MDrawnTextPiece> pieces;
    if (painter)
        pieces = drawnTextPieces(font, text);

    if (!measureOnly) {
        ctx->save();
        // The context's y axis points up, which would draw glyphs upside down. Flipping it makes
        // them upright, and the baseline's y is negated to stay in the same place.
        ctx->scale(1, -1);
        const QPointF point(origin[0], -origin[1]);
        if (painter)
            drawPieces(painter, pieces, point);
        if (OvxPaintSink* sink = ctx->sink())
            sink->drawText(ctx, point, text);
        ctx->restore();
    }

    const int width = painter ? piecesWidth(painter, pieces) : MBuiltinFontMetrics(font).horizontalAdvance(text);
    // The font must be sized in pixels, since pixelSize() is -1 otherwise. Integer division
    // truncates: s = 240 gives descent 29 and height 216 + 29 = 245, or 53 and 293 for Symbol; s =
    // 16 gives 3 and 14 + 3 = 17.
    const qint64 s = font.pixelSize();
    int descent, height;
    if (isSymbolFont(font)) {
        descent = int(s * 53 / 240);
        height = int(s + descent);
    } else {
        descent = int(s * 29 / 120);
        height = int(s * 9 / 10 + descent);
    }
    if (!measureOnly)
        origin[0] += width;

    if (previousFont)
        ctx->setFont(*previousFont);
    // Height and descent do not depend on the characters, so runs in one font line up whatever
    // they contain, and even an empty text has a full-height box.
    box = MLayoutBox(width, height, descent);
    return box;
}

// Measures the glyph at its natural size, derives the target width from the content's height, then
// draws it under a transform that scales the natural box to the target. Measuring returns before
// anything is drawn or origin moves.
MLayoutBox drawStretchedGlyph(MLayoutBox& box, MPaintContext* ctx, const QFont& font, const QString& glyph,
                              int* origin, const MLayoutBox& content, bool fitVertically, bool measureOnly,
                              int widenPercent, double angle)
{
    MLayoutBox glyphBox;
    int measureOrigin[2] = {origin[0], origin[1]};
    drawTextRun(glyphBox, ctx, font, glyph, measureOrigin, true);
    const int gw = glyphBox.width();
    const int gh = glyphBox.height();
    const int contentHeight = content.height();
    const bool symbol = isSymbolFont(font);

    // A glyph without height is not widened (and not drawn below).
    const qint64 widening = gh != 0 ? qint64(contentHeight) * gw * widenPercent / gh : 0;
    // The extra width grows with the stretch. With gw = 80, gh = 245, content height 490 and 15
    // percent: 490 x 80 x 15 / 245 = 2400, so length = 80 + 24 = 104, of which 82 percent, about
    // 85, becomes the width.
    const int length = int(gw + widening / 100);
    const int width = multiplyDivideRounded(length, symbol ? 46 : 82, 100);
    box = MLayoutBox(width, contentHeight, content.descent());
    if (measureOnly)
        return box;

    // Both sizes are divisors of the scales below. A glyph lacking either is not drawn, yet origin
    // still advances by the width, in step with the box.
    if (gw > 0 && gh > 0) {
        const int s = font.pixelSize();
        const int topX = origin[0];
        int topY = origin[1] + content.ascent();
        int height = contentHeight;
        // The drawn height exceeds the content's by v / (v - u), and the top is raised to suit.
        // For Symbol at s = 240, v = 300 and u = 60: a content height of 400 is drawn 500 high,
        // and topY rises by 500 - 406 = 94.
        if (fitVertically) {
            int v, u;
            if (symbol) {
                v = multiplyDivideRounded(s, 300, 240);
                u = s / 4;
            } else {
                v = multiplyDivideRounded(s, 285, 240);
                u = multiplyDivideRounded(s, 45, 225);
            }
            height = multiplyDivideRounded(contentHeight, v, v - u);
            topY += roundToInt(height - 1.015 * contentHeight);
        }

        ctx->save();
        const double scaleX = double(width) / gw;
        const double scaleY = double(height) / gh;
        ctx->translate(-topX, -topY);
        ctx->scale(scaleX, -scaleY);
        ctx->setTransform(QTransform().rotate(angle), true);
        // The corner is the target point (topX, topY) taken back through scale and rotation. It
        // enters twice, as translation and as the rectangle's position, and so maps to twice the
        // target; the first translation by (-topX, -topY) takes one away, leaving the glyph's
        // corner on the target at any angle.
        const QPointF corner = QTransform().rotate(-angle).map(QPointF(topX / scaleX, -topY / scaleY));
        ctx->translate(corner.x(), corner.y());
        const QRectF rect(QRect(int(corner.x()), int(corner.y()), gw, gh));
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        ctx->setFont(font);
        if (QPainter* painter = ctx->painter()) {
            // Top alignment puts the face's ascent below the rectangle's top. The Symbol box assumes the
            // classic face's ascent (the box's own); a substitute face with a smaller one would lift the
            // glyph off its content, so the glyph is lowered by the difference.
            QRectF faceRect(rect);
            if (symbol)
                faceRect.translate(0, glyphBox.ascent() - deviceFontMetricsF(painter, font).ascent());
            drawPiecesInRect(painter, drawnTextPieces(font, glyph), faceRect, flags);
        }
        if (OvxPaintSink* sink = ctx->sink())
            sink->drawTextInRect(ctx, rect, flags, glyph);
        ctx->restore();
    }
    origin[0] += width;
    return box;
}

MLayoutBox drawStretchedParenthesis(MLayoutBox& box, MPaintContext* ctx, int* origin, const QFont& font,
                                    const MLayoutBox& content, bool opening, bool measureOnly)
{
    return drawStretchedGlyph(box, ctx, font, opening ? QStringLiteral("(") : QStringLiteral(")"), origin, content,
                              true, measureOnly, 15, 0.0);
}

MLayoutBox drawParenthesizedRow(MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly,
                                const std::function<MLayoutBox(bool)>& drawRow)
{
    // The opening sign is drawn before the row but needs the row's height, so the row is always
    // measured first. drawRow therefore runs twice, and must leave origin alone when asked to
    // measure.
    const MLayoutBox content = drawRow(true);
    MLayoutBox open;
    drawStretchedParenthesis(open, ctx, origin, font, content, true, measureOnly);
    // When drawing, this call must advance the same origin, because the closing sign is placed
    // wherever the row ended.
    const MLayoutBox body = drawRow(measureOnly);
    MLayoutBox close;
    drawStretchedParenthesis(close, ctx, origin, font, content, false, measureOnly);
    return open.joinHorizontally(body).joinHorizontally(close);
}

MLayoutBox drawAngleBracket(MLayoutBox& box, const MLayoutBox& content, bool opening, MPaintContext* ctx,
                            int* origin, const QFont& font, bool measureOnly)
{
    MLayoutBox spaceBox;
    int measureOrigin[2] = {origin[0], origin[1]};
    const int s = drawTextRun(spaceBox, ctx, font, QStringLiteral(" "), measureOrigin, true).width();
    const int penWidth = s / 5;
    // The bracket is shorter than the content: its bottom lies s / 6 higher and its top s / 2 - s
    // / 6 + s / 6 = s / 2 lower. With s = 60, height 245 and descent 29 become 205 and 19.
    box = MLayoutBox(s, content.height() - s / 6 - s / 2, content.descent() - s / 6);
    if (measureOnly)
        return box;

    const int x = origin[0];
    const int y = origin[1];
    const double ends = opening ? x + s : x;
    // The stroke spreads to both sides of the line, so the tip is set half a pen width inside the
    // box.
    const double tip = opening ? x + penWidth / 2 : x + s - penWidth / 2;
    const QPolygonF polyline{QPointF(ends, y - box.descent()), QPointF(tip, y - box.descent() + box.height() / 2),
                             QPointF(ends, y + box.ascent())};

    // The pen is put back by hand below, as this function does not save the whole context.
    const QPen previousPen = ctx->pen();
    QPen pen(previousPen);
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    ctx->setPen(pen);
    if (QPainter* painter = ctx->painter())
        painter->drawPolyline(polyline);
    if (OvxPaintSink* sink = ctx->sink())
        sink->drawPolyline(ctx, polyline);
    ctx->setPen(previousPen);
    origin[0] += s;
    return box;
}

void drawRadicalSign(MPaintContext* ctx, const QFont& font, const int* origin, int radicalWidth,
                     const MLayoutBox& covered)
{
    const double b = radicalWidth;
    const double coveredWidth = covered.width();
    const double coveredHeight = covered.height();
    const double m = ruleLineWidth(font);
    MLayoutBox xBox;
    int measureOrigin[2] = {origin[0], origin[1]};
    const double e = drawTextRun(xBox, ctx, font, QStringLiteral("x"), measureOrigin, true).descent();

    // The outline's corners, relative to origin: p[0] to p[3] form the hook at the left, p[4] is
    // the lower tip, p[5] to p[8] bound the rule over the radicand, and p[9] is the inner corner
    // above the tip. The short falling stroke is 1.5 m thick, the hook, long stroke and rule m.
    QPointF p[10];
    p[0] = QPointF(0.22 * b, 0.4 * coveredHeight + e);
    p[4] = QPointF(0.62 * b, 0.75 * e);
    p[6] = QPointF(b + coveredWidth, coveredHeight - m);
    p[7] = QPointF(b + coveredWidth, coveredHeight);

    // The long stroke's slope, and the short stroke's less the part its width takes.
    const double omega = angleBetweenDirections(direction(p[4], QPointF(b + m / 2, coveredHeight)), 0.0);
    // p[0] lies on the upper edge of the short stroke and p[4] on the lower, 1.5 m apart. The line
    // joining them is thus steeper than the stroke by asin(1.5 m / distance), which requires the
    // two points to be at least 1.5 m apart.
    const double epsilon = angleBetweenDirections(direction(p[4], p[0]), 180.0)
                           - std::asin(1.5 * m / distance(p[0], p[4])) * degreesPerRadian;

    // Both points follow from the long stroke's slope: p[5] is where its lower edge meets the
    // underside of the rule, and p[8] lies m / sin(omega) left of that edge's upper end, which
    // makes the stroke m thick. At omega = 60 and m = 10 the shifts are 5.8 and 11.5.
    p[5] = QPointF(b + m / 2 - m / std::tan(radians(omega)), coveredHeight - m);
    p[8] = QPointF(b + m / 2 - m / std::cos(radians(90.0 - omega)), coveredHeight);
    // The hook's edge from p[1] to p[0] stands at right angles to the short stroke. Stopping p[3]
    // 1.5 m short of the hook's full length therefore puts it on the stroke's lower edge, in line
    // with p[4].
    p[1] = QPointF(-m / 2, p[0].y() - (p[0].x() + m / 2) / std::tan(radians(epsilon)));
    p[2] = p[1] + m * QPointF(std::cos(radians(360.0 - epsilon)), std::sin(radians(360.0 - epsilon)));
    const double tipToTop = distance(p[1], p[0]);
    p[3] = p[2] + (tipToTop - 1.5 * m) * ((p[0] - p[1]) / tipToTop);
    const double l = std::sin(radians(180.0 - omega - epsilon));
    // The inner corner where the two upper edges cross. Dividing by l, the sine of the angle
    // between the strokes, turns the thicknesses into lengths along the edges, so the point lies m
    // from the long stroke's lower edge and 1.5 m from the short one's.
    p[9] = p[4] + (1.5 * m / l) * QPointF(std::cos(radians(omega)), std::sin(radians(omega)))
           + (m / l) * QPointF(std::cos(radians(180.0 - epsilon)), std::sin(radians(180.0 - epsilon)));

    const QPointF shift(origin[0], origin[1]);
    QPainterPath path(p[0] + shift);
    for (int i = 1; i < 10; ++i)
        path.lineTo(p[i] + shift);
    path.closeSubpath();

    // The sign is a filled area, so only the pen's colour matters here, not its width.
    const QBrush brush(ctx->pen().color(), Qt::SolidPattern);
    if (QPainter* painter = ctx->painter())
        painter->fillPath(path, brush);
    if (OvxPaintSink* sink = ctx->sink())
        sink->fillPath(ctx, path, brush);
}

void drawInterleavedText(MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                         const QColor& textColour, const QColor& fillerColour)
{
    ctx->save();
    const QList<QString> chars = characters(text);
    MLayoutBox box;
    for (int i = 0; i < chars.size(); ++i) {
        // Fillers stand only between characters: n characters take n - 1 random draws, and each
        // filler widens the run by its own advance. An empty text draws nothing and leaves origin
        // as it is.
        if (i > 0) {
            setPenColour(ctx, fillerColour);
            drawTextRun(box, ctx, font, randomFillerLetter(), origin, false);
        }
        setPenColour(ctx, textColour);
        drawTextRun(box, ctx, font, chars.at(i), origin, false);
    }
    ctx->restore();
}

void drawInterleavedTextLeftward(MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                                 const QColor& textColour, const QColor& fillerColour)
{
    ctx->save();
    const QList<QString> chars = characters(text);
    // Runs from the last character to the first, since each one is placed against the left edge of
    // what is already drawn. The cast to int lets the index reach -1 and end the loop, at once for
    // an empty text.
    for (int i = int(chars.size()) - 1; i >= 0; --i) {
        if (i != chars.size() - 1) {
            setPenColour(ctx, fillerColour);
            drawTextLeftOf(ctx, font, randomFillerLetter(), origin);
        }
        setPenColour(ctx, textColour);
        drawTextLeftOf(ctx, font, chars.at(i), origin);
    }
    ctx->restore();
}
