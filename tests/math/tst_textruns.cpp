/*
 * Tests the functions that measure and draw math text: plain runs, stretched glyphs, angle
 * brackets, radical signs and interleaved text. Most tests measure first or compute the expected
 * numbers, then draw through an MPaintContext and compare the returned box, the moved origin and
 * the calls a recording sink collected. Where the look matters, the context also paints a QImage
 * and the extent of its dark pixels is checked. Lengths are in twips with y growing upward, so
 * positions below the top of the image are negative. At scale 1.0 on a 96 dpi image, 15 twips make
 * one pixel.
 */
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbuiltinfontmetrics.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QTest>
#include <QThread>
#include <cmath>
#include <memory>
#include <random>

namespace {

// Records what a context hands to its sink, with the pen and transform in force.
class TextRunRecordingSink : public OvxPaintSink
{
public:
    // One text call of either kind. Calls that place text at a point leave rect null and flags 0,
    // and calls that place it in a rectangle leave point at (0, 0). Colour and transform are
    // copied during the call, because the drawing function may put both back before a test looks
    // at them.
    struct Text
    {
        QPointF point;
        QRectF rect;
        int flags = 0;
        QString text;
        QColor colour;
        QTransform transform;
    };
    // Holds its own copy of the pen, so the width, cap and join used for the stroke can still be
    // checked after the context has its earlier pen back.
    struct Polyline
    {
        QPolygonF points;
        QPen pen;
    };
    struct Fill
    {
        QPainterPath path;
        QBrush brush;
    };

    void drawText(MPaintContext* ctx, const QPointF& point, const QString& text) override
    {
        // The flip that keeps text upright is in force only while the run is drawn, so the
        // transform has to be read here and not after the drawing function returns.
        texts.append({point, QRectF(), 0, text, ctx->pen().color(), ctx->transform()});
    }
    void drawTextInRect(MPaintContext* ctx, const QRectF& rect, int flags, const QString& text) override
    {
        texts.append({QPointF(), rect, flags, text, ctx->pen().color(), ctx->transform()});
    }
    void drawPolyline(MPaintContext* ctx, const QPolygonF& polyline) override
    {
        polylines.append({polyline, ctx->pen()});
    }
    void fillPath(MPaintContext* ctx, const QPainterPath& path, const QBrush& brush) override
    {
        fills.append({path, brush});
    }

    QList<Text> texts;
    QList<Polyline> polylines;
    QList<Fill> fills;
};


// Sizes are given in pixels of the logical coordinate system. Under the twip mapping a size of 240
// therefore means 240 twips, which is 16 image pixels at scale 1.0.
QFont fontOf(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// The rows and columns holding dark pixels: {left, top, right, bottom}, or an empty rect.
QRect inkBounds(const QImage& image)
{
    // The bounds start inverted, so the first dark pixel sets all four. If none is found, right
    // stays -1 and the null rectangle is returned, which the callers test with isNull().
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The threshold leaves out the lighter antialiased edge pixels. Coloured ink can still
            // count as dark: pure blue has a qGray of 39, which is what lets the radical test find
            // its blue sign.
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The corners given to QRect are inclusive, so bottom() and right() are the last dark row and
    // column themselves and can be compared directly with pixel numbers.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Measures without drawing, on a context of its own. The origin is a throwaway that the measuring
// call leaves alone. Because no context is shared, the worker thread test can call this from
// another thread.
int textWidth(const QFont& font, const QString& text)
{
    MPaintContext ctx;
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, &ctx, font, text, origin, true).width();
}

} // namespace

// Qt Test calls the private slots in order of declaration, and runs a test once for each row that
// the slot of the same name ending in _data supplies.
class TstTextRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row. The glyph set choice outlives the test that made it,
    // so without this reset a test that stops halfway could leave later ones measuring different
    // glyphs.
    void cleanup() { setUseUnicodeGlyphs(false); }

    // Text runs ------------------------------------------------------------------------------

    void boxes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("descent");
        QTest::newRow("Times 240") << "Times New Roman" << 240 << "x + 1" << 274 << 58;
        QTest::newRow("Times 240 empty") << "Times New Roman" << 240 << "" << 274 << 58;
        QTest::newRow("Symbol 240") << "Symbol" << 240 << "p" << 293 << 53;
        QTest::newRow("Symbol 240 empty") << "Symbol" << 240 << "" << 293 << 53;
        QTest::newRow("symbol lower case") << "symbol" << 240 << "p" << 274 << 58;
        QTest::newRow("Arial 240") << "Arial" << 240 << "Ag" << 274 << 58;
        QTest::newRow("Times 100") << "Times New Roman" << 100 << "ab" << 114 << 24;
        QTest::newRow("Symbol 100") << "Symbol" << 100 << "ab" << 122 << 22;
        QTest::newRow("Times 140") << "Times New Roman" << 140 << "7" << 159 << 33;
    }

    void boxes()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, descent);
        const QFont font = fontOf(family, size);
        MPaintContext ctx;
        const QFont contextFont = ctx.font();
        MLayoutBox box;
        // A nonzero origin shows both a call that resets it and one that moves it when it should
        // not.
        int origin[2] = {500, -700};
        // The last argument selects measuring only. The box is returned and also written to the
        // first parameter, and the two must agree.
        const MLayoutBox measured = drawTextRun(box, &ctx, font, text, origin, true);
        QCOMPARE(measured, box);
        QCOMPARE(box.height(), height);
        QCOMPARE(box.descent(), descent);
        // The width is zero exactly when the text is empty. An empty run still has the font's
        // height and descent, so a line holding nothing keeps its size.
        QCOMPARE(box.width() == 0, text.isEmpty());
        QCOMPARE(origin[0], 500);

        MLayoutBox drawn;
        drawTextRun(drawn, &ctx, font, text, origin, false);
        QCOMPARE(drawn, box);
        // Drawing moves the origin right by the width just drawn, so that successive runs can
        // share one origin. The baseline stays, and the context gets its own font back.
        QCOMPARE(origin[0], 500 + box.width());
        QCOMPARE(origin[1], -700);
        QCOMPARE(ctx.font(), contextFont);
    }

    void widthsAgreeWithFontMetrics_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("text");
        QTest::newRow("Times letter") << "Times New Roman" << false << "x";
        QTest::newRow("Times words") << "Times New Roman" << false << "Hello, world";
        QTest::newRow("Times digits") << "Times New Roman" << false << "3.14159";
        QTest::newRow("Times italic") << "Times New Roman" << true << "f(x) = 2x";
        QTest::newRow("Arial kerning") << "Arial" << false << "Wavy AV To";
        QTest::newRow("Symbol") << "Symbol" << false << "a+b=p";
        // The en dash is the case where a Symbol run may need more than one piece, since each
        // piece carries its own font.
        QTest::newRow("Symbol with en dash") << "Symbol" << false << QString::fromUtf16(u"a\u2013b");
    }

    void widthsAgreeWithFontMetrics()
    {
        QFETCH(QString, family);
        QFETCH(bool, italic);
        QFETCH(QString, text);
        QFont font = fontOf(family, 240);
        font.setItalic(italic);
        // Each piece of the run is rounded to whole units on its own.
        double expected = 0;
        // The expected width is summed from the same pieces the drawing code uses, because a run
        // may change font partway and one metrics object could not measure it.
        const QList<MDrawnTextPiece> pieces = drawnTextPieces(font, text);
        for (const MDrawnTextPiece& piece : pieces)
            expected += QFontMetricsF(piece.font).horizontalAdvance(piece.text);
        const int width = textWidth(font, text);
        // Rounding to whole units can cost up to one unit for each piece, so a run of three pieces
        // may differ from the exact sum by 3.
        QVERIFY2(std::abs(width - expected) <= double(pieces.size()),
                 qPrintable(QStringLiteral("%1 against %2").arg(width).arg(expected)));
        QVERIFY(width > 0);
    }

    // Numbers are measured from their figures' own advances where a font allows it: the widths must
    // stay exactly what the font metrics say, kerned and unkerned fonts, sizes and styles alike.
    void figureRunsMeasureAsFontMetricsDo()
    {
        MPaintContext ctx;
        // The seed is fixed and the raw generator output is used with a remainder. The C++
        // standard fixes that sequence, so a failing string comes up again on each run and
        // platform.
        std::mt19937 random(7);
        const QString figures = QStringLiteral("0123456789.,");
        for (const QString& family : {QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                      QStringLiteral("Courier New"), QStringLiteral("Symbol")}) {
            for (int pixelSize : {9, 13, 100, 173, 240, 331}) {
                for (bool italic : {false, true}) {
                    QFont font = fontOf(family, pixelSize);
                    font.setItalic(italic);
                    // The metrics are made for the context's paint device, since font metrics can
                    // depend on the device and the comparison below leaves no room for rounding.
                    const QFontMetrics metrics(font, ctx.painter()->device());
                    for (int n = 0; n < 40; ++n) {
                        QString text;
                        // Lengths run from 2 to 12 characters. There are always at least two, so
                        // each string has a neighbouring pair that kerning could affect. With 4
                        // families, 6 sizes, 2 styles and 40 strings each, 1920 strings are
                        // compared.
                        const int length = 2 + int(random() % 11);
                        for (int i = 0; i < length; ++i)
                            text.append(figures.at(int(random() % figures.size())));
                        QCOMPARE(textWidth(font, text), metrics.horizontalAdvance(text));
                    }
                }
            }
        }
    }

    // Generation threads measure on their own scratch contexts.
    void measuringOnAWorkerThread()
    {
        const QFont symbol = fontOf(QStringLiteral("Symbol"), 240);
        const QString text = QStringLiteral("p+q") + mathGlyph(2);
        const int onMain = textWidth(symbol, text);
        // Both results start at -1, so a worker that never got as far as measuring fails the
        // comparisons below.
        int onWorker = -1;
        int italicOnWorker = -1;
        // The lambda writes to the locals by reference. They are read only after wait() has
        // returned, which orders the worker's writes before the main thread's reads.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            onWorker = textWidth(symbol, text);
            italicOnWorker = textWidth(italicFont(*defaultMathFont()), QStringLiteral("xyz"));
        }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(onWorker, onMain);
        QCOMPARE(italicOnWorker, textWidth(italicFont(*defaultMathFont()), QStringLiteral("xyz")));
    }

    // Symbol-family text reaches the painter as characters its face shows.
    void symbolTextPieces()
    {
        const QFont times = fontOf(QStringLiteral("Times New Roman"), 240);
        const QString text = QString::fromUtf16(u"p\u2013q-");
        // A family other than Symbol needs no translation here: the run stays in one piece with
        // its text unchanged, en dash included.
        QCOMPARE(drawnTextPieces(times, text).size(), 1);
        QCOMPARE(drawnTextPieces(times, text).first().text, text);

        const QFont symbol = fontOf(QStringLiteral("Symbol"), 240);
        QString shown;
        for (const MDrawnTextPiece& piece : drawnTextPieces(symbol, text)) {
            // QRawFont looks at the face itself, without the fallback to other fonts that QFont
            // makes when a character is missing. A missing character therefore shows up here even
            // if it would seem to draw properly.
            const QRawFont raw = QRawFont::fromFont(piece.font);
            for (QChar c : piece.text)
                QVERIFY2(raw.supportsCharacter(c), qPrintable(QString::number(c.unicode(), 16)));
            shown += piece.text;
        }
        // Only the length is compared, because characters may be replaced by others that the face
        // holds. Each of the four input characters must still yield exactly one.
        QCOMPARE(shown.size(), text.size());
    }

    void drawingFlipsTextUpright()
    {
        QImage image = imageAt96Dpi(200, 200, Qt::white);
        TextRunRecordingSink sink;
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 240);
        {
            // The inner block ends the context before the image is examined, so painting on it is
            // finished by then. The sink is declared outside and its records stay readable.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            ctx.setSink(&sink);
            const QTransform before = ctx.transform();
            MLayoutBox box;
            int origin[2] = {300, -2000};
            drawTextRun(box, &ctx, font, QStringLiteral("x"), origin, false);
            QCOMPARE(ctx.transform(), before);
        }
        QCOMPARE(sink.texts.size(), 1);
        // The text is drawn with the y axis turned over, so its position is negated to land in the
        // same place: y -2000 becomes 2000.
        QCOMPARE(sink.texts[0].point, QPointF(300, 2000));
        QCOMPARE(sink.texts[0].text, QStringLiteral("x"));
        // The vertical scale of -1 cancels the upward y axis of the twip mapping. Without it the
        // glyphs would come out upside down.
        QCOMPARE(sink.texts[0].transform.m22(), -1.0);

        // 2000 twips down is pixel row 133; an upright "x" sits on the baseline, about 7 pixels tall.
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isNull());
        QVERIFY2(ink.bottom() >= 130 && ink.bottom() <= 134, qPrintable(QString::number(ink.bottom())));
        QVERIFY2(ink.top() >= 122 && ink.top() <= 129, qPrintable(QString::number(ink.top())));
        // The origin at 300 twips is pixel column 20. The range leaves a little room for the space
        // before the glyph and for antialiasing.
        QVERIFY2(ink.left() >= 19 && ink.left() <= 23, qPrintable(QString::number(ink.left())));
    }

    void withoutPainterOnlyTheSinkDraws()
    {
        QImage image = imageAt96Dpi(100, 100, Qt::white);
        TextRunRecordingSink sink;
        QFont arimo = fontOf(QStringLiteral("Arimo"), 240);
        const QFont times = fontOf(QStringLiteral("Times New Roman"), 240);
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            ctx.setSink(&sink);
            // Removing the painter leaves the sink as the only receiver, and text can no longer be
            // measured through the painter. The width must then come from the built-in metrics.
            ctx.setPainter(nullptr);
            MLayoutBox box;
            int origin[2] = {0, -1000};
            drawTextRun(box, &ctx, arimo, QStringLiteral("AV A"), origin, false);
            QCOMPARE(box.width(), MBuiltinFontMetrics(arimo).horizontalAdvance(QStringLiteral("AV A")));
            QVERIFY(box.width() > 0);
            QCOMPARE(origin[0], box.width());
            QCOMPARE(box.height(), 274);
            // A family without built-in metrics measures 0 wide.
            drawTextRun(box, &ctx, times, QStringLiteral("x"), origin, true);
            QCOMPARE(box.width(), 0);
            // Height and descent do not depend on the built-in metrics, so they stay right even
            // where the width is 0.
            QCOMPARE(box.descent(), 58);
        }
        // Only the drawing call reaches the sink. The Times call above just measures and must
        // leave no record.
        QCOMPARE(sink.texts.size(), 1);
        QCOMPARE(sink.texts[0].point, QPointF(0, 1000));
        QVERIFY(inkBounds(image).isNull());
    }

    // Stretched glyphs -----------------------------------------------------------------------

    void stretchedGlyphMeasures_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("widenPercent");
        QTest::addColumn<int>("percentOfLength");
        QTest::newRow("Times parenthesis") << "Times New Roman" << "(" << 15 << 82;
        QTest::newRow("Times brace") << "Times New Roman" << "{" << 18 << 82;
        QTest::newRow("Symbol bracket") << "Symbol" << "[" << 15 << 46;
        QTest::newRow("Symbol integral") << "Symbol" << QString(QChar(0xF2)) << 5 << 46;
    }

    void stretchedGlyphMeasures()
    {
        QFETCH(QString, family);
        QFETCH(QString, glyph);
        QFETCH(int, widenPercent);
        QFETCH(int, percentOfLength);
        const QFont font = fontOf(family, 240);
        const MLayoutBox content(900, 1500, 500);
        MPaintContext ctx;
        MLayoutBox glyphBox;
        int origin[2] = {100, 200};
        drawTextRun(glyphBox, &ctx, font, glyph, origin, true);
        const int gw = glyphBox.width(), gh = glyphBox.height();
        // The glyph's own width grows with the height to cover. Both divisions are on integers and
        // their order matters: a glyph 80 wide and 274 high, widened by 15 percent, gives 1500 *
        // 80 * 15 / 274 = 6569, then 65 after dividing by 100, so length is 145.
        const int length = gw + (1500 * gw * widenPercent / gh) / 100;

        MLayoutBox box;
        const MLayoutBox result =
            drawStretchedGlyph(box, &ctx, font, glyph, origin, content, true, true, widenPercent, 0.0);
        QCOMPARE(result, box);
        // The content's height and descent, not the enlarged height of the fit.
        QCOMPARE(box.height(), 1500);
        QCOMPARE(box.descent(), 500);
        // The box takes only part of that length, rounded half up. With a length of 145 and 82
        // percent, 118.9 becomes 119.
        QCOMPARE(box.width(), int(std::floor(length * percentOfLength / 100.0 + 0.5)));
        QCOMPARE(origin[0], 100);
    }

    void stretchedParenthesisCoversContent_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("opening");
        QTest::newRow("Times opening") << "Times New Roman" << true;
        QTest::newRow("Times closing") << "Times New Roman" << false;
        QTest::newRow("Symbol opening") << "Symbol" << true;
    }

    void stretchedParenthesisCoversContent()
    {
        QFETCH(QString, family);
        QFETCH(bool, opening);
        const QFont font = fontOf(family, 240);
        // The box is width, height and descent, so 2000 with a descent of 800 leaves 1200 above
        // the baseline.
        const MLayoutBox content(600, 2000, 800);
        QImage image = imageAt96Dpi(200, 400, Qt::white);
        TextRunRecordingSink sink;
        MLayoutBox box;
        int origin[2] = {300, -3000};
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            ctx.setSink(&sink);
            drawStretchedParenthesis(box, &ctx, origin, font, content, opening, false);
        }
        QCOMPARE(origin[0], 300 + box.width());
        QCOMPARE(box.height(), 2000);
        QCOMPARE(sink.texts.size(), 1);
        QCOMPARE(sink.texts[0].text, opening ? QStringLiteral("(") : QStringLiteral(")"));
        // The stretched glyph is placed in a rectangle instead of at a baseline point.
        // TextDontClip keeps strokes that reach outside that rectangle from being cut off.
        QCOMPARE(sink.texts[0].flags, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip));

        // Content from 1200 twips above the baseline (pixel row 120) to 800 below (row 253).
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isNull());
        // The limits are loose because the ink of the glyph does not fill its font box exactly. It
        // may begin from 30 rows above to 20 rows below the top of the content at row 120.
        QVERIFY2(ink.top() <= 140 && ink.top() >= 90, qPrintable(QString::number(ink.top())));
        QVERIFY2(ink.bottom() >= 240 && ink.bottom() <= 285, qPrintable(QString::number(ink.bottom())));
        QVERIFY2(ink.left() >= 19 && ink.right() <= (300 + box.width()) / 15 + 2,
                 qPrintable(QStringLiteral("%1 ... %2").arg(ink.left()).arg(ink.right())));
    }

    // Angle brackets -------------------------------------------------------------------------

    void angleBracket_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::newRow("opening") << true;
        QTest::newRow("closing") << false;
    }

    void angleBracket()
    {
        QFETCH(bool, opening);
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 240);
        const int s = textWidth(font, QStringLiteral(" "));
        // The stroke width and the bracket's size both derive from the width of a space. With s =
        // 60, k is 12 and the content box of height 1000 and descent 300 gives a bracket 960 high
        // with descent 290. The content's width plays no part.
        const int k = s / 5;
        QVERIFY(s > 0);
        const MLayoutBox content(700, 1000, 300);
        const MLayoutBox expected(s, 1000 - s / 6 - s / 2, 300 - s / 6);

        MPaintContext ctx;
        TextRunRecordingSink sink;
        ctx.setSink(&sink);
        // The pen's width differs from the bracket's stroke width on purpose, so the test can tell
        // that the bracket keeps the colour, sets its own width and then restores the pen.
        const QPen pen(QColor(200, 0, 0), 3);
        ctx.setPen(pen);
        MLayoutBox box;
        int origin[2] = {1000, -500};
        QCOMPARE(drawAngleBracket(box, content, opening, &ctx, origin, font, true), expected);
        QCOMPARE(origin[0], 1000);
        QVERIFY(sink.polylines.isEmpty());

        QCOMPARE(drawAngleBracket(box, content, opening, &ctx, origin, font, false), expected);
        QCOMPARE(origin[0], 1000 + s);
        QCOMPARE(ctx.pen(), pen);
        QCOMPARE(sink.polylines.size(), 1);
        const double ends = opening ? 1000 + s : 1000;
        // The tip is set in by half the stroke width from the outer edge. With s = 60, an opening
        // bracket has its tip at 1006 and its ends at 1060, and a closing one has its tip at 1054
        // and its ends at 1000.
        const double tip = opening ? 1000 + k / 2 : 1000 + s - k / 2;
        // The points run from the lower end through the tip to the upper end. With s = 60 their y
        // values are -790, -310 and 170.
        const QPolygonF line{QPointF(ends, -500 - expected.descent()),
                             QPointF(tip, -500 - expected.descent() + expected.height() / 2),
                             QPointF(ends, -500 + expected.ascent())};
        QCOMPARE(sink.polylines[0].points, line);
        QCOMPARE(sink.polylines[0].pen.width(), k);
        QCOMPARE(sink.polylines[0].pen.color(), QColor(200, 0, 0));
        QCOMPARE(sink.polylines[0].pen.capStyle(), Qt::FlatCap);
        QCOMPARE(sink.polylines[0].pen.joinStyle(), Qt::MiterJoin);
    }

    // Radical sign ---------------------------------------------------------------------------

    void radicalSign()
    {
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 240);
        const MLayoutBox covered(1200, 400, 100);
        const int b = 250;
        // Expected measures for this font: m is the thickness of the bar, as corners 6 and 7 show,
        // and e is the descent of a 240 font box. Both are written out so that the corners are
        // checked against fixed numbers.
        const double m = 10, e = 58;
        QImage image = imageAt96Dpi(200, 200, Qt::white);
        TextRunRecordingSink sink;
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            ctx.setSink(&sink);
            ctx.setPen(QPen(QColor(0, 0, 255)));
            // The origin is the lower left corner of the sign, not a baseline point, and it is
            // const: the caller has to move on by the sign's width itself.
            const int origin[2] = {300, -1500};
            drawRadicalSign(&ctx, font, origin, b, covered);
        }
        QCOMPARE(sink.fills.size(), 1);
        QCOMPARE(sink.fills[0].brush.color(), QColor(0, 0, 255));
        QCOMPARE(sink.fills[0].brush.style(), Qt::SolidPattern);
        const QPainterPath& path = sink.fills[0].path;
        // Closing the path adds a line back to the start as an element of its own, which is why
        // corner 10 must equal corner 0.
        QCOMPARE(path.elementCount(), 11);   // ten corners and the closing line
        for (int i = 0; i < path.elementCount(); ++i)
            QVERIFY(std::isfinite(path.elementAt(i).x) && std::isfinite(path.elementAt(i).y));
        auto corner = [&](int i) { return QPointF(path.elementAt(i).x, path.elementAt(i).y); };
        // Fractions of b place the corners across and fractions of the covered height place them
        // upward. Here that gives x = 300 + 55 = 355 and y = -1500 + 160 + 58 = -1282.
        QCOMPARE(corner(0), QPointF(300 + 0.22 * b, -1500 + 0.4 * 400 + e));
        QCOMPARE(corner(4), QPointF(300 + 0.62 * b, -1500 + 0.75 * e));
        QCOMPARE(corner(6), QPointF(300 + b + 1200, -1500 + 400 - m));
        QCOMPARE(corner(7), QPointF(300 + b + 1200, -1500 + 400));
        QCOMPARE(corner(10), corner(0));
        QCOMPARE(corner(1).x(), 300 - m / 2);
        // The bar's top edge and the strokes meet at the top; the bottom corner lies above the sign's foot.
        QCOMPARE(corner(8).y(), -1500 + 400.0);
        QVERIFY(corner(8).x() < corner(5).x());
        QVERIFY(corner(9).y() > corner(4).y());
        // The left tip lies below the top of the short stroke.
        QVERIFY(corner(1).y() < corner(0).y());

        // Blue ink between the origin and the bar's right end, up to the bar.
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isNull());
        QVERIFY2(ink.left() >= 18 && ink.left() <= 21, qPrintable(QString::number(ink.left())));
        // The bar ends at 300 + 250 + 1200 = 1750 twips, which is pixel column 116. Its top edge
        // at -1100 is row 73.
        QVERIFY2(ink.right() >= 115 && ink.right() <= 117, qPrintable(QString::number(ink.right())));
        QVERIFY2(ink.top() >= 72 && ink.top() <= 74, qPrintable(QString::number(ink.top())));
    }

    // Interleaved text -----------------------------------------------------------------------

    void interleavedText()
    {
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 240);
        MPaintContext ctx;
        TextRunRecordingSink sink;
        ctx.setSink(&sink);
        const QColor text(0, 0, 0), filler(250, 250, 250);
        const QPen pen(QColor(1, 2, 3));
        ctx.setPen(pen);

        // Fillers are picked at random, so the seed is set before drawing to make them repeatable.
        threadSrand(7);
        int origin[2] = {100, -300};
        drawInterleavedText(&ctx, font, QStringLiteral("abc"), origin, text, filler);
        QCOMPARE(ctx.pen(), pen);
        // One filler goes between each two neighbouring characters: three characters give 3 + 2 =
        // 5 calls, with the real text at the even places.
        QCOMPARE(sink.texts.size(), 5);
        int x = 100;
        for (int i = 0; i < 5; ++i) {
            const TextRunRecordingSink::Text& t = sink.texts[i];
            QCOMPARE(t.point, QPointF(x, 300));
            QCOMPARE(t.text.size(), 1);
            if (i % 2 == 0) {
                QCOMPARE(t.text, QString(QChar(u"abc"[i / 2])));
                QCOMPARE(t.colour, text);
            } else {
                QVERIFY(t.text.at(0).unicode() >= 65 && t.text.at(0).unicode() <= 122);
                QCOMPARE(t.colour, filler);
            }
            // Fillers take up their full width like real characters, so each piece starts where
            // the one before it ended, whichever kind that was.
            x += textWidth(font, t.text);
        }
        QCOMPARE(origin[0], x);

        // The same seed gives the same fillers.
        const QString first = sink.texts[1].text + sink.texts[3].text;
        sink.texts.clear();
        threadSrand(7);
        drawInterleavedText(&ctx, font, QStringLiteral("abc"), origin, text, filler);
        QCOMPARE(sink.texts[1].text + sink.texts[3].text, first);

        // One character draws no filler.
        sink.texts.clear();
        // The origin has moved on from the earlier runs and is not reset, since only the number of
        // calls matters here.
        drawInterleavedText(&ctx, font, QStringLiteral("Z"), origin, text, filler);
        QCOMPARE(sink.texts.size(), 1);
    }

    void interleavedTextLeftward()
    {
        const QFont font = fontOf(QStringLiteral("Times New Roman"), 240);
        MPaintContext ctx;
        TextRunRecordingSink sink;
        ctx.setSink(&sink);
        const QColor text(0, 0, 0), filler(250, 250, 250);
        int origin[2] = {5000, -300};
        // No seed is set, because the checks below hold for any filler: each width is measured
        // from the text that was recorded.
        drawInterleavedTextLeftward(&ctx, font, QStringLiteral("abc"), origin, text, filler);
        QCOMPARE(sink.texts.size(), 5);
        // Drawn from the last character leftward, each one ending where the previous one began.
        int right = 5000;
        for (int i = 0; i < 5; ++i) {
            const TextRunRecordingSink::Text& t = sink.texts[i];
            const int width = textWidth(font, t.text);
            // The starting point is the right edge, so each piece must be measured before it is
            // drawn and placed one width to the left.
            QCOMPARE(t.point, QPointF(right - width, 300));
            if (i % 2 == 0) {
                QCOMPARE(t.text, QString(QChar(u"cba"[i / 2])));
                QCOMPARE(t.colour, text);
            } else {
                QCOMPARE(t.colour, filler);
            }
            right -= width;
        }
        QCOMPARE(origin[0], right);

        sink.texts.clear();
        origin[0] = 5000;
        drawInterleavedTextLeftward(&ctx, font, QStringLiteral("Z"), origin, text, filler);
        QCOMPARE(sink.texts.size(), 1);
        // The origin ends at the left edge of the drawn text, the mirror of the rightward version.
        QCOMPARE(origin[0], 5000 - textWidth(font, QStringLiteral("Z")));
    }

    // A picture for a person to look at ------------------------------------------------------

    void picture()
    {
        QImage image = imageAt96Dpi(1100, 800, Qt::white);
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.5);
            const QFont& times = *defaultMathFont();
            // Made while the default glyph set is in force. The drawing after the glyph rows uses
            // it with glyphs from that same set.
            const QFont symbol = symbolFontCopy(times, QFont::StyleNormal);
            MLayoutBox box;

            // Every glyph code in both glyph sets, one row each.
            for (int row = 0; row < 2; ++row) {
                setUseUnicodeGlyphs(row == 1);
                // The font is made again after each switch, so that font and glyph text come from
                // the same set.
                const QFont glyphFont = symbolFontCopy(times, QFont::StyleNormal);
                int origin[2] = {200, -500 - row * 450};
                drawTextRun(box, &ctx, times, row == 0 ? QStringLiteral("Symbol: ") : QStringLiteral("Unicode: "),
                            origin, false);
                for (int code = 1; code <= 81; ++code) {
                    // A code that has no glyph in the current set yields "?" and is skipped, so
                    // the row shows only real glyphs.
                    if (mathGlyph(code) != QLatin1String("?"))
                        drawTextRun(box, &ctx, glyphFont, mathGlyph(code), origin, false);
                }
            }
            // This must happen before the drawing below, which pairs mathGlyph() with the symbol
            // font made earlier. The reset in cleanup() would come only after the whole picture is
            // done.
            setUseUnicodeGlyphs(false);

            // A run in italic, one in the large font, an angle-bracketed pair.
            int origin[2] = {200, -1500};
            drawTextRun(box, &ctx, italicFont(times), QStringLiteral("f(x) = 3x"), origin, false);
            drawTextRun(box, &ctx, symbol, mathGlyph(16), origin, false);
            drawTextRun(box, &ctx, times, QStringLiteral("2 "), origin, false);
            drawTextRun(box, &ctx, symbol, mathGlyph(78), origin, false);
            drawTextRun(box, &ctx, largeMathFont(), QStringLiteral(" 7"), origin, false);
            drawTextRun(box, &ctx, scriptFont(times), QStringLiteral("2"), origin, false);
            origin[0] += 200;
            // The width can be 0 because the brackets take only height and descent from the box.
            // The two numbers match a plain run at size 240.
            const MLayoutBox pair(0, 274, 58);
            drawAngleBracket(box, pair, true, &ctx, origin, times, false);
            drawTextRun(box, &ctx, times, QStringLiteral("3, 4"), origin, false);
            drawAngleBracket(box, pair, false, &ctx, origin, times, false);

            // Stretched parentheses, brackets, braces and a slanted integral around growing boxes.
            origin[0] = 200;
            origin[1] = -3000;
            for (int height : {274, 600, 1000}) {
                // The descent grows with the height, 37, 200 and then 400, so the signs have to
                // stretch below the baseline as well as above it.
                const MLayoutBox content(0, height, height / 2 - 100);
                drawStretchedParenthesis(box, &ctx, origin, times, content, true, false);
                drawTextRun(box, &ctx, times, QStringLiteral("x"), origin, false);
                drawStretchedParenthesis(box, &ctx, origin, times, content, false, false);
                drawStretchedGlyph(box, &ctx, times, QStringLiteral("["), origin, content, true, false, 15, 0.0);
                drawTextRun(box, &ctx, times, QStringLiteral("y"), origin, false);
                drawStretchedGlyph(box, &ctx, times, QStringLiteral("]"), origin, content, true, false, 15, 0.0);
                drawStretchedGlyph(box, &ctx, times, QStringLiteral("{"), origin, content, true, false, 18, 0.0);
                drawTextRun(box, &ctx, times, QStringLiteral("z"), origin, false);
                drawStretchedGlyph(box, &ctx, times, QStringLiteral("}"), origin, content, true, false, 18, 0.0);
                drawStretchedGlyph(box, &ctx, symbol, mathGlyph(79), origin, content, false, false, 5, 12.0);
                drawTextRun(box, &ctx, times, QStringLiteral("t dt   "), origin, false);
            }

            // Radicals over radicands of growing size, with their boxes outlined.
            origin[0] = 200;
            origin[1] = -4800;
            for (int size : {240, 480}) {
                const QFont font = scaledFont(times, size, 240);
                for (const QString& radicand : {QStringLiteral("2"), QStringLiteral("x + 1"), QStringLiteral("ab")}) {
                    MLayoutBox text;
                    // Measured without drawing, because the sign stands to the left of the
                    // radicand but needs its size first. The origin stays in place until the sign
                    // is drawn.
                    drawTextRun(text, &ctx, font, radicand, origin, true);
                    const int margin = ruleLineWidth(font) * 3;
                    // The margin leaves room for the bar above the radicand and lets it reach a
                    // little past the right end. The descent is unchanged, so the extra height
                    // goes above the baseline.
                    const MLayoutBox covered(text.width() + margin, text.height() + margin, text.descent());
                    const int radicalWidth = text.height() * 2 / 3;
                    // The radical starts from the bottom of the box, so the baseline is lowered by
                    // the descent first. For a radicand 274 high, the sign is 274 * 2 / 3 = 182
                    // wide.
                    const int bottom[2] = {origin[0], origin[1] - text.descent()};
                    drawRadicalSign(&ctx, font, bottom, radicalWidth, covered);
                    // drawRadicalSign does not move the origin, so the sign's width is added by
                    // hand before the radicand is drawn under the bar.
                    origin[0] += radicalWidth;
                    drawTextRun(box, &ctx, font, radicand, origin, false);
                    origin[0] += margin + 300;
                }
            }
            // A tall radical over a fraction-sized box.
            const MLayoutBox tall(1200, 1400, 500);
            const int bottom[2] = {origin[0], origin[1] - 500};
            drawRadicalSign(&ctx, times, bottom, 500, tall);

            // Interleaved footer text, rightward and leftward.
            threadSrand(3);
            origin[0] = 200;
            origin[1] = -6900;
            drawInterleavedText(&ctx, times, QStringLiteral("Page 1"), origin, Qt::black, QColor(230, 230, 230));
            // For the leftward run this is the right edge of the text and not its start.
            origin[0] = 9500;
            drawInterleavedTextLeftward(&ctx, times, QStringLiteral("Velto"), origin, Qt::black,
                                        QColor(230, 230, 230));
        }
        const QString path = veltoTestOutputDir() + QStringLiteral("/textruns.png");
        // Only writing the file can fail the test here. Whether the drawing looks right is left to
        // the person who opens it.
        QVERIFY(image.save(path));
        qInfo("picture written to %s", qPrintable(path));
    }
};

// The moc output included after this is needed because a class with Q_OBJECT is declared in a
// source file and not in a header.
VELTO_TEST_CLASS(TstTextRuns)
#include "tst_textruns.moc"
