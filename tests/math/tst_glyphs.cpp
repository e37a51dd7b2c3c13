/*
 * Checks the math glyph table, the fonts derived for formulas and the measurements taken from
 * them. One process-wide choice, read by useUnicodeGlyphs() and set by setUseUnicodeGlyphs(),
 * decides whether a glyph code yields a Symbol font position or a Unicode character, and it also
 * decides the font family that goes with it. Text and font must therefore be fetched under the
 * same setting. Tests that switch it rely on a scope object, an explicit reset or cleanup() to put
 * it back. Rendering tests draw into a white image and count dark pixels, while metric tests
 * compare with exact integers.
 */
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mpaintcontext.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QImage>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <memory>

namespace {

// The codes that have a glyph. The gaps 5 to 10 and 19 to 46 are left out on purpose: the rows 5,
// 19 and 46 of glyphTexts expect "?" there. A new code in the table belongs here too, or the loops
// below miss it.
const int glyphCodes[] = {1,  2,  3,  4,  11, 12, 13, 14, 15, 16, 17, 18, 47, 48, 49, 50, 51, 52, 53, 54, 55,
                          56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,
                          77, 78, 79, 80, 81};

// Restores the glyph set after a test that switches it.
struct UnicodeGlyphsScope
{
    // The old setting is read in the initializer, before the body changes it.
    explicit UnicodeGlyphsScope(bool on) : previous(useUnicodeGlyphs()) { setUseUnicodeGlyphs(on); }
    // The destructor also runs when QVERIFY2 or QSKIP returns early, so the setting does not leak
    // into the next row.
    ~UnicodeGlyphsScope() { setUseUnicodeGlyphs(previous); }
    bool previous;
};

QFont fontOf(const QString& family, int pixelSize)
{
    QFont font(family);
    // The size is set in pixels because the metrics below are computed from pixelSize(), which is
    // -1 for a font sized in points.
    font.setPixelSize(pixelSize);
    return font;
}

// The text drawn through a twip-mapped context (one pixel = 3.75 twips) into a white image.
QImage renderRun(const QFont& font, const QString& text)
{
    QImage image = imageAt96Dpi(160, 160, Qt::white);
    {
        // The context is destroyed at the end of this block, before the image is returned.
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 4.0);
        MLayoutBox box;
        // At 3.75 twips per pixel this is pixel (40, 120), which leaves room above and to the
        // right for tall and wide glyphs.
        int origin[2] = {150, -450};
        // The last argument is false here, so the run is drawn; measuredMetrics passes true where
        // it needs just the box.
        drawTextRun(box, &ctx, font, text, origin, false);
    }
    return image;
}

// Counts pixels darker than mid grey, so pale antialiased edges are left out.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

// Counts the pixels that are dark in one image and light in the other; a mere change of shade does
// not count. The loops use the size of the first image, so both must have the same size.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                ++count;
        }
    }
    return count;
}

// Characters of the drawn text that no installed face has a glyph for.
QString missingCharacters(const QFont& font, const QString& text)
{
    QString missing;
    // The text is checked in the pieces and fonts in which it is drawn, since a piece may use
    // another font than the one passed in.
    for (const MDrawnTextPiece& piece : drawnTextPieces(font, text)) {
        QTextLayout layout(piece.text, piece.font);
        // QTextLayout has no glyph runs until a line has been created between beginLayout() and
        // endLayout().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            // Glyph index 0 is the font's placeholder for a missing character. The whole piece is
            // added, not the single character, which is enough for a caller that asks whether the
            // result is empty.
            if (run.glyphIndexes().contains(0))
                missing += piece.text;
        }
    }
    return missing;
}

} // namespace

// The test functions are defined inside the class body; each _data function feeds the function of
// the same name that follows it.
class TstGlyphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, even a failed one, so a test
    // that stops while Unicode glyphs are on does not affect the next.
    void cleanup() { setUseUnicodeGlyphs(false); }

    // Glyph table -------------------------------------------------------------------------

    void glyphTexts_data()
    {
        // Each row gives the text expected with the Unicode set off and with it on. Codes without
        // a glyph, among them 0, 82 and -1, give "?" in both sets.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("symbolText");
        QTest::addColumn<QString>("unicodeText");
        const QString unknown = QStringLiteral("?");
        QTest::newRow("0") << 0 << unknown << unknown;
        QTest::newRow("5") << 5 << unknown << unknown;
        QTest::newRow("19") << 19 << unknown << unknown;
        QTest::newRow("46") << 46 << unknown << unknown;
        QTest::newRow("82") << 82 << unknown << unknown;
        QTest::newRow("-1") << -1 << unknown << unknown;
        QTest::newRow("1 en dash") << 1 << QString(QChar(0x2013)) << QString(QChar(0x2013));
        // 0xD6 is the position of the radical in the Symbol font, not the Latin-1 letter with that
        // code; U+221A is the same sign in Unicode.
        QTest::newRow("2 radical") << 2 << QString(QChar(0xD6)) << QString(QChar(0x221A));
        QTest::newRow("11 plus") << 11 << QStringLiteral("+") << QStringLiteral("+");
        QTest::newRow("12 minus") << 12 << QStringLiteral("-") << QString(QChar(0x2212));
        QTest::newRow("13 equals") << 13 << QStringLiteral("=") << QStringLiteral("=");
        QTest::newRow("14 greater") << 14 << QStringLiteral(">") << QStringLiteral(">");
        QTest::newRow("15 less") << 15 << QStringLiteral("<") << QStringLiteral("<");
        QTest::newRow("17 times") << 17 << QString(QChar(0xB4)) << QString(QChar(0x00D7));
        QTest::newRow("47 vertical") << 47 << QString(QChar(0xBD)) << QString(QChar(0x23D0));
        QTest::newRow("48 pi") << 48 << QStringLiteral("p") << QString(QChar(0x03C0));
        QTest::newRow("74 capital sigma") << 74 << QStringLiteral("S") << QString(QChar(0x03A3));
        QTest::newRow("75 ellipsis") << 75 << QString(QChar(0xBC)) << QString(QChar(0x2026));
        QTest::newRow("76 ellipsis") << 76 << QString(QChar(0xBC)) << QString(QChar(0x2026));
        QTest::newRow("79 integral") << 79 << QString(QChar(0xF2)) << QString(QChar(0x222B));
        QTest::newRow("80 capital delta") << 80 << QStringLiteral("D") << QString(QChar(0x0394));
        QTest::newRow("81 congruent") << 81 << QStringLiteral("@") << QString(QChar(0x2245));
    }

    void glyphTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, symbolText);
        QFETCH(QString, unicodeText);
        // The code is looked up with the setting off, on and off again, which shows that the
        // choice takes effect at each call and is not remembered from the first.
        QCOMPARE(mathGlyph(code), symbolText);
        setUseUnicodeGlyphs(true);
        QCOMPARE(mathGlyph(code), unicodeText);
        setUseUnicodeGlyphs(false);
        QCOMPARE(mathGlyph(code), symbolText);
    }

    // Both columns of the table name the same symbol: the Symbol position shows the Unicode character.
    void glyphColumnsAgree()
    {
        for (int code : glyphCodes) {
            const QString symbolText = mathGlyph(code);
            setUseUnicodeGlyphs(true);
            const QString unicodeText = mathGlyph(code);
            setUseUnicodeGlyphs(false);
            // Without this check a code missing from the table would pass the comparison below,
            // since "?" is the same in both columns.
            QVERIFY2(symbolText != QLatin1String("?"), qPrintable(QString::number(code)));
            QCOMPARE(symbolPositionsToUnicode(symbolText), unicodeText);
        }
    }

    void symbolPositions_data()
    {
        // Positions with no symbol map to themselves: the control character 0x09, the undefined
        // 0x80 and 0xFF, and values beyond one byte such as 0x2013.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("unicode");
        QTest::newRow("space") << 0x20 << 0x20;
        QTest::newRow("for all") << 0x22 << 0x2200;
        QTest::newRow("minus") << 0x2D << 0x2212;
        QTest::newRow("digit") << 0x37 << 0x37;
        QTest::newRow("congruent") << 0x40 << 0x2245;
        QTest::newRow("capital alpha") << 0x41 << 0x0391;
        QTest::newRow("radical extender") << 0x60 << 0x203E;
        QTest::newRow("pi") << 0x70 << 0x03C0;
        QTest::newRow("similar") << 0x7E << 0x223C;
        QTest::newRow("undefined 0x80") << 0x80 << 0x80;
        QTest::newRow("euro") << 0xA0 << 0x20AC;
        QTest::newRow("times") << 0xB4 << 0x00D7;
        QTest::newRow("right angle bracket") << 0xF1 << 0x232A;
        QTest::newRow("last") << 0xFE << 0x23AD;
        QTest::newRow("undefined 0xFF") << 0xFF << 0xFF;
        QTest::newRow("tab") << 0x09 << 0x09;
        QTest::newRow("beyond") << 0x2013 << 0x2013;
    }

    void symbolPositions()
    {
        QFETCH(int, position);
        QFETCH(int, unicode);
        QCOMPARE(int(symbolPositionToUnicode(QChar(char16_t(position))).unicode()), unicode);
    }

    // The reverse lookup returns 0 for a character that the Symbol font does not show. A letter p
    // gives 0 although position 0x70 exists, because pi is drawn there; the quotation mark fails
    // likewise, as 0x22 holds the "for all" sign.
    void unicodeToPositions()
    {
        QCOMPARE(unicodeToSymbolPosition(QChar(0x2212)), 0x2D);
        QCOMPARE(unicodeToSymbolPosition(QChar(0x03C0)), 0x70);
        QCOMPARE(unicodeToSymbolPosition(QChar(u'+')), int('+'));
        QCOMPARE(unicodeToSymbolPosition(QChar(0x00AE)), 0xD2);
        QCOMPARE(unicodeToSymbolPosition(QChar(0x2013)), 0);
        QCOMPARE(unicodeToSymbolPosition(QChar(u'p')), 0);
        QCOMPARE(unicodeToSymbolPosition(QChar(u'"')), 0);
    }

    void symbolFonts()
    {
        // Weight and strategy are set so that the copy can be seen to keep them; just the family
        // and the style are meant to change.
        QFont base = fontOf(QStringLiteral("Times New Roman"), 300);
        base.setBold(true);
        base.setStyleStrategy(QFont::PreferQuality);

        QFont copy = symbolFontCopy(base, QFont::StyleItalic);
        QCOMPARE(copy.family(), QStringLiteral("Symbol"));
        QCOMPARE(copy.style(), QFont::StyleItalic);
        QCOMPARE(copy.pixelSize(), 300);
        QVERIFY(copy.bold());
        QCOMPARE(copy.styleStrategy(), QFont::PreferQuality);
        QCOMPARE(smallSymbolFont().family(), QStringLiteral("Symbol"));
        QCOMPARE(smallSymbolFont().pixelSize(), 140);
        QCOMPARE(smallSymbolFont().styleStrategy(), QFont::PreferQuality);

        setUseUnicodeGlyphs(true);
        // The source is now the Symbol copy from above, which shows that the family is replaced in
        // this direction too, and italic is reset by the style argument.
        copy = symbolFontCopy(copy, QFont::StyleNormal);
        QCOMPARE(copy.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(copy.style(), QFont::StyleNormal);
        QCOMPARE(copy.pixelSize(), 300);
        QCOMPARE(smallSymbolFont().family(), QStringLiteral("Times New Roman"));
    }

    // The family name must begin with "Symbol", in that case: a suffix is accepted, while lower
    // case or a word in front is not.
    void symbolFamilyTest_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("symbol");
        QTest::newRow("Symbol") << "Symbol" << true;
        QTest::newRow("Symbol Velto") << "Symbol Velto" << true;
        QTest::newRow("lower case") << "symbol" << false;
        QTest::newRow("Times") << "Times New Roman" << false;
        QTest::newRow("inner") << "My Symbol" << false;
    }

    void symbolFamilyTest()
    {
        QFETCH(QString, family);
        QFETCH(bool, symbol);
        QCOMPARE(isSymbolFont(QFont(family)), symbol);
    }

    // Rendering ---------------------------------------------------------------------------

    void everyGlyphDraws_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("unicode");
        // Both glyph sets are crossed with the full list of codes, and the row name carries the
        // set and the code so that a failure can be placed.
        for (bool unicode : {false, true}) {
            for (int code : glyphCodes)
                QTest::addRow("%s %d", unicode ? "unicode" : "symbol", code) << code << unicode;
        }
    }

    void everyGlyphDraws()
    {
        QFETCH(int, code);
        QFETCH(bool, unicode);
        // The setting must be in place before the next two calls, because both the font family and
        // the glyph text depend on it.
        UnicodeGlyphsScope scope(unicode);
        const QFont font = symbolFontCopy(*defaultMathFont(), QFont::StyleNormal);
        const QString glyph = mathGlyph(code);
        const QString missing = missingCharacters(font, glyph);
        // Code 47 in the Unicode set is the one case that may be skipped; a missing glyph for
        // another code fails the test.
        if (unicode && code == 47 && !missing.isEmpty())
            QSKIP("no installed font draws U+23D0 (fonts-dejavu-extra has it)");
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph for U+%1").arg(glyph.at(0).unicode(), 4, 16)));
        // Having a glyph does not prove that something was drawn, so at least 4 dark pixels are
        // asked for. The limit is low so that small or thin signs still pass.
        QVERIFY2(inkedPixels(renderRun(font, glyph)) >= 4, "nothing visible drawn");
    }

    // The Symbol family shows the symbol, not the Latin-1 character at its position.
    void symbolGlyphsAreNotLatin_data()
    {
        QTest::addColumn<int>("code");
        for (int code : glyphCodes) {
            // Codes 1 and 11 to 15 are left out. Their Symbol text is an en dash or one of + - = >
            // <, which look much the same in a Latin font, so the comparison would say nothing.
            if ((code >= 2 && code <= 4) || (code >= 16 && code <= 18) || code >= 47)
                QTest::addRow("%d", code) << code;
        }
    }

    void symbolGlyphsAreNotLatin()
    {
        QFETCH(int, code);
        const QFont font = symbolFontCopy(*defaultMathFont(), QFont::StyleNormal);
        const QString glyph = mathGlyph(code);
        const QImage drawn = renderRun(font, glyph);
        // The same characters are drawn in the default text font. If the Symbol font were replaced
        // by a Latin one, the two images would be nearly equal.
        const QImage latin = renderRun(*defaultMathFont(), glyph);
        QVERIFY2(differingPixels(drawn, latin) > 20, "draws the Latin-1 character of its position");
    }

    // Codes 75 and 76 both stand for the ellipsis, so in either set the two images must match
    // pixel for pixel.
    void ellipsisCodesDrawAlike()
    {
        for (bool unicode : {false, true}) {
            UnicodeGlyphsScope scope(unicode);
            const QFont font = symbolFontCopy(*defaultMathFont(), QFont::StyleNormal);
            QCOMPARE(renderRun(font, mathGlyph(75)), renderRun(font, mathGlyph(76)));
        }
    }

    // Fonts ---------------------------------------------------------------------------------

    void defaultFontPerThread()
    {
        // Within a thread the same font object is returned each time, so callers may compare and
        // keep the pointer while the thread runs.
        const QFont* first = defaultMathFont();
        QCOMPARE(defaultMathFont(), first);
        QCOMPARE(first->family(), QStringLiteral("Times New Roman"));
        QCOMPARE(first->pixelSize(), 240);
        QCOMPARE(first->styleStrategy(), QFont::PreferQuality);

        const QFont* other[2] = {nullptr, nullptr};
        std::unique_ptr<QThread> thread(QThread::create([&] {
            other[0] = defaultMathFont();
            other[1] = defaultMathFont();
        }));
        thread->start();
        // Waiting for the thread makes its writes to the array visible here before they are read.
        QVERIFY(thread->wait(10000));
        QVERIFY(other[0]);
        QCOMPARE(other[1], other[0]);
        // Another thread gets its own font object, so two threads do not share one QFont.
        QVERIFY(other[0] != first);
        QCOMPARE(other[0]->pixelSize(), 240);
    }

    void fontCacheSlots()
    {
        // The slot is a pointer to a pointer: it starts out empty, the caller stores a font in it,
        // and later calls from the same thread return the same slot.
        MThreadFontCache cache;
        QFont** slot = cache.fontSlot();
        QVERIFY(slot);
        QCOMPARE(*slot, nullptr);
        *slot = new QFont(QStringLiteral("Arial"));
        QCOMPARE(cache.fontSlot(), slot);

        QFont** otherSlot = nullptr;
        std::unique_ptr<QThread> thread(QThread::create([&] { otherSlot = cache.fontSlot(); }));
        thread->start();
        QVERIFY(thread->wait(10000));
        // The second thread's slot is compared by address and not read, since that thread has
        // already ended.
        QVERIFY(otherSlot && otherSlot != slot);

        cache.clear();
        // The slot is asked for again after clear(), not reached through the old pointer, and it
        // is empty as on first use.
        QCOMPARE(*cache.fontSlot(), nullptr);
    }

    // The larger size must not reach the shared default font of the thread, which is why its size
    // is checked again at the end.
    void largeFontIsACopy()
    {
        const QFont large = largeMathFont();
        QCOMPARE(large.pixelSize(), 320);
        QCOMPARE(large.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(defaultMathFont()->pixelSize(), 240);
    }

    // Sizes are whole pixels, rounded down: a script is 2/3 of the size, so 100 gives 66 and 7
    // gives 4, and 3/2 of 7 gives 10.
    void derivedFonts_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("threeHalves");
        QTest::newRow("240") << 240 << 160 << 360;
        QTest::newRow("100") << 100 << 66 << 150;
        QTest::newRow("7") << 7 << 4 << 10;
    }

    void derivedFonts()
    {
        QFETCH(int, size);
        QFETCH(int, script);
        QFETCH(int, threeHalves);
        const QFont font = fontOf(QStringLiteral("Times New Roman"), size);
        QCOMPARE(fontPixelSize(scriptFont(font)), script);
        QCOMPARE(fontPixelSize(scaledFont(font, 3, 2)), threeHalves);
        // A denominator of 0 leaves the size as it is instead of dividing by it.
        QCOMPARE(fontPixelSize(scaledFont(font, 3, 0)), size);
        QCOMPARE(italicFont(font).style(), QFont::StyleItalic);
        // Going from italic back to upright must end in the normal style.
        QCOMPARE(uprightFont(italicFont(font)).style(), QFont::StyleNormal);
        QCOMPARE(fontPixelSize(italicFont(font)), size);
    }

    // Names are joined with "| " in the order of the function's own table, not by bit value:
    // NoAntialias (0x100) comes before PreferAntialias (0x80). Bits without a name, such as 0x200,
    // add nothing.
    void styleStrategyNames_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("quality") << 0x40 << "PreferQuality";
        QTest::newRow("default and quality") << 0x41 << "PreferDefault| PreferQuality";
        QTest::newRow("table order") << (0x8000 | 0x80 | 0x800 | 0x100)
                                     << "NoAntialias| NoSubpixelAntialias| PreferAntialias| NoFontMerging";
        QTest::newRow("unnamed bit") << 0x200 << "";
    }

    void styleStrategyNames()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(styleStrategyText(flags), text);
    }

    // Metrics -------------------------------------------------------------------------------

    void lineHeights_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("threeFifths");
        QTest::addColumn<int>("sevenEighteenths");
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("rise");
        QTest::newRow("Times 240") << "Times New Roman" << 240 << 274 << 164 << 106 << 10 << 140;
        QTest::newRow("Symbol 240") << "Symbol" << 240 << 293 << 175 << 113 << 11 << 140;
        QTest::newRow("symbol 240") << "symbol" << 240 << 274 << 164 << 106 << 10 << 140;
        QTest::newRow("Times 160") << "Times New Roman" << 160 << 183 << 109 << 71 << 7 << 93;
        QTest::newRow("Times 1") << "Times New Roman" << 1 << 1 << 0 << 0 << 0 << 0;
    }

    void lineHeights()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(int, lineHeight);
        QFETCH(int, threeFifths);
        QFETCH(int, sevenEighteenths);
        QFETCH(int, rule);
        QFETCH(int, rise);
        const QFont font = fontOf(family, size);
        QCOMPARE(fontLineHeight(font), lineHeight);
        QCOMPARE(lineHeightThreeFifths(font), threeFifths);
        QCOMPARE(lineHeightSevenEighteenths(font), sevenEighteenths);
        QCOMPARE(ruleLineWidth(font), rule);
        QCOMPARE(superscriptRise(font), rise);
    }

    // Qt reports a pixel size of -1 for a font sized in points, and the line height passes that
    // value on instead of computing with it.
    void lineHeightWithoutPixelSize()
    {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(12);
        QCOMPARE(fontPixelSize(font), -1);
        QCOMPARE(fontLineHeight(font), -1);
    }

    void measuredMetrics()
    {
        // This context is made without an image, as measuring needs no surface to draw on.
        MPaintContext ctx;
        const QFont& font = *defaultMathFont();
        // Kept for the comparison at the end, since the measuring functions work with other fonts
        // than the one set in the context.
        const QFont contextFont = ctx.font();
        MLayoutBox box;
        int origin[2] = {0, 0};
        // The width functions must agree with what drawTextRun measures, or spacing computed from
        // them would not fit the drawn text.
        QCOMPARE(spaceWidth(&ctx, font), drawTextRun(box, &ctx, font, QStringLiteral(" "), origin, true).width());
        QVERIFY(spaceWidth(&ctx, font) > 0);
        QCOMPARE(letterMWidth(&ctx, font), drawTextRun(box, &ctx, font, QStringLiteral("m"), origin, true).width());
        QCOMPARE(halfLetterXWidth(&ctx, font),
                 drawTextRun(box, &ctx, font, QStringLiteral("x"), origin, true).width() / 2);
        // Half of the line height 274, and not a height taken from the shape of the letter.
        QCOMPARE(halfLetterHHeight(&ctx, font), 137);
        QCOMPARE(letterXDescent(&ctx, font), 58);
        // 274 x 3 / 5 less the ascent 274 - 58 of a blank.
        QCOMPARE(mathAxisOffset(&ctx, font), 164 - 216);
        // "Q" in Symbol (height 293) less 274 x 7 / 18 less the descent of "Q" at pixel size 160.
        QCOMPARE(scriptBaselineOffset(&ctx, font), 293 - 106 - 38);
        // Just the first term changes with the glyph set: the Q is now measured in Times with 274
        // instead of 293, so the offset drops from 149 to 130. The setting is put back by
        // cleanup().
        setUseUnicodeGlyphs(true);
        QCOMPARE(scriptBaselineOffset(&ctx, font), 274 - 106 - 38);
        // Measuring leaves the context's font alone.
        QCOMPARE(ctx.font(), contextFont);
    }

    // The colour comes from the context's current pen and the width, 10, from the font at size
    // 240. Flat caps keep a fraction bar from reaching past its end points, and mitred joins keep
    // corners sharp.
    void rulePen()
    {
        MPaintContext ctx;
        ctx.setPen(QPen(QColor(10, 20, 30)));
        const QPen pen = ruleLinePen(&ctx, *defaultMathFont());
        QCOMPARE(pen.color(), QColor(10, 20, 30));
        QCOMPARE(pen.width(), 10);
        QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
        QCOMPARE(pen.capStyle(), Qt::FlatCap);
        QCOMPARE(pen.style(), Qt::SolidLine);
    }

    void letterGaps_data()
    {
        // The codes 1, 2 and 3 stand for pi, theta and infinity, as the row names say; the other
        // rows use the letter's character code. Gaps are shares of the width, rounded down, so a
        // third of 100 is 33.
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("trailing");
        // w = 100
        QTest::newRow("a") << int('a') << 0 << 0;
        QTest::newRow("pi") << 1 << 0 << 25;
        QTest::newRow("theta") << 2 << 0 << 55;
        QTest::newRow("infinity") << 3 << 33 << 0;
        QTest::newRow("M") << int('M') << 20 << 40;
        QTest::newRow("N") << int('N') << 20 << 40;
        QTest::newRow("g") << int('g') << 20 << 0;
        QTest::newRow("x") << int('x') << 20 << 0;
        QTest::newRow("f") << int('f') << 80 << 90;
        QTest::newRow("j") << int('j') << 60 << 20;
        QTest::newRow("p") << int('p') << 50 << 0;
        QTest::newRow("y") << int('y') << 40 << 0;
        QTest::newRow("T") << int('T') << 0 << 50;
        QTest::newRow("F") << int('F') << 0 << 33;
        QTest::newRow("Z") << int('Z') << 0 << 33;
        QTest::newRow("d") << int('d') << 0 << 33;
        QTest::newRow("l") << int('l') << 0 << 20;
        // The gaps depend on case: a small g has a leading gap of 20, a capital G has none.
        QTest::newRow("G") << int('G') << 0 << 0;
    }

    void letterGaps()
    {
        QFETCH(int, letter);
        QFETCH(int, leading);
        QFETCH(int, trailing);
        QCOMPARE(leadingLetterGap(100, letter), leading);
        QCOMPARE(trailingLetterGap(100, letter), trailing);
        // A width of 0 gives no leading gap for any of these letters, so no fixed minimum is
        // added.
        QCOMPARE(leadingLetterGap(0, letter), 0);
    }
};

VELTO_TEST_CLASS(TstGlyphs)
#include "tst_glyphs.moc"
