// Rich text runs: fonts, the trimmed box, the overline, HTML, the Symbol-font conversion on load
// and rich text held in a math object.

#include "archivehelpers.h"
#include "mexception.h"
#include "mfancytext.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "paintedextent.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <memory>

namespace {

QByteArray bytes(const CString& text)
{
    return QByteArray(text.data(), text.length());
}


// The run stored and read back through its own archive form.
MFancyText reloaded(MFancyText run)
{
    MFancyText loaded;
    serializeFrom(loaded, serializedBytes(run));
    return loaded;
}

// The box drawTextRun gives for the run's text in its font, before any trimming.
MLayoutBox untrimmedBox(const MFancyText& run)
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, &ctx, run.font(), run.text().toQString(), origin, true);
}

// Unicode ranges and their Symbol-font positions, element by element.
struct SymbolRange
{
    char32_t first;
    char32_t last;
    int code;
};

const SymbolRange symbolRanges[] = {
    {0x00AC, 0x00AC, 0xD8}, {0x00D7, 0x00D7, 0xB4}, {0x00F7, 0x00F7, 0xB8}, {0x0192, 0x0192, 0xA6},
    {0x0391, 0x0392, 0x41}, {0x0393, 0x0393, 0x47}, {0x0394, 0x0395, 0x44}, {0x0396, 0x0396, 0x5A},
    {0x0397, 0x0397, 0x48}, {0x0398, 0x0398, 0x51}, {0x0399, 0x0399, 0x49}, {0x039A, 0x039D, 0x4B},
    {0x039E, 0x039E, 0x58}, {0x039F, 0x03A0, 0x4F}, {0x03A1, 0x03A1, 0x52}, {0x03A3, 0x03A5, 0x53},
    {0x03A6, 0x03A6, 0x46}, {0x03A7, 0x03A7, 0x43}, {0x03A8, 0x03A8, 0x59}, {0x03A9, 0x03A9, 0x57},
    {0x03B1, 0x03B2, 0x61}, {0x03B3, 0x03B3, 0x67}, {0x03B4, 0x03B5, 0x64}, {0x03B6, 0x03B6, 0x7A},
    {0x03B7, 0x03B7, 0x68}, {0x03B8, 0x03B8, 0x71}, {0x03B9, 0x03B9, 0x69}, {0x03BA, 0x03BD, 0x6B},
    {0x03BE, 0x03BE, 0x78}, {0x03BF, 0x03C0, 0x6F}, {0x03C1, 0x03C1, 0x72}, {0x03C2, 0x03C2, 0x56},
    {0x03C3, 0x03C5, 0x73}, {0x03C6, 0x03C6, 0x66}, {0x03C7, 0x03C7, 0x63}, {0x03C8, 0x03C8, 0x79},
    {0x03C9, 0x03C9, 0x77}, {0x03D1, 0x03D1, 0x4A}, {0x03D2, 0x03D2, 0xA1}, {0x03D5, 0x03D5, 0x6A},
    {0x03D6, 0x03D6, 0x76}, {0x2022, 0x2022, 0xB7}, {0x2026, 0x2026, 0xBC}, {0x2032, 0x2032, 0xA2},
    {0x2033, 0x2033, 0xB2}, {0x2044, 0x2044, 0xA4}, {0x20AC, 0x20AC, 0xA0}, {0x2111, 0x2111, 0xC1},
    {0x2118, 0x2118, 0xC3}, {0x211C, 0x211C, 0xC2}, {0x2135, 0x2135, 0xC0}, {0x2190, 0x2193, 0xAC},
    {0x2194, 0x2194, 0xAB}, {0x21B5, 0x21B5, 0xBF}, {0x21D0, 0x21D3, 0xDC}, {0x21D4, 0x21D4, 0xDB},
    {0x2200, 0x2200, 0x22}, {0x2202, 0x2202, 0xB6}, {0x2203, 0x2203, 0x24}, {0x2205, 0x2205, 0xC6},
    {0x2207, 0x2207, 0xD1}, {0x2208, 0x2209, 0xCE}, {0x220B, 0x220B, 0x27}, {0x220F, 0x220F, 0xD5},
    {0x2211, 0x2211, 0xE5}, {0x2212, 0x2212, 0x2D}, {0x2217, 0x2217, 0x2A}, {0x221A, 0x221A, 0xD6},
    {0x221D, 0x221D, 0xB5}, {0x221E, 0x221E, 0xA5}, {0x2220, 0x2220, 0xD0}, {0x2227, 0x2228, 0xD9},
    {0x2229, 0x222A, 0xC7}, {0x222B, 0x222B, 0xF2}, {0x2234, 0x2234, 0x5C}, {0x223C, 0x223C, 0x7E},
    {0x2245, 0x2245, 0x40}, {0x2248, 0x2248, 0xBB}, {0x2260, 0x2261, 0xB9}, {0x2264, 0x2264, 0xA3},
    {0x2265, 0x2265, 0xB3}, {0x2282, 0x2282, 0xCC}, {0x2283, 0x2283, 0xC9}, {0x2284, 0x2284, 0xCB},
    {0x2286, 0x2286, 0xCD}, {0x2287, 0x2287, 0xCA}, {0x2295, 0x2295, 0xC5}, {0x2297, 0x2297, 0xC4},
    {0x22A5, 0x22A5, 0x5E}, {0x22C5, 0x22C5, 0xD7}, {0x2320, 0x2320, 0xF3}, {0x2321, 0x2321, 0xF5},
    {0x2329, 0x2329, 0xE1}, {0x232A, 0x232A, 0xF1}, {0x25CA, 0x25CA, 0xE0}, {0x2660, 0x2660, 0xAA},
    {0x2663, 0x2663, 0xA7}, {0x2665, 0x2665, 0xA9}, {0x2666, 0x2666, 0xA8}, {0xF6D9, 0xF6D9, 0xD3},
    {0xF6DA, 0xF6DA, 0xD2}, {0xF6DB, 0xF6DB, 0xD4}, {0xF8E5, 0xF8E5, 0x60}, {0xF8E6, 0xF8E7, 0xBD},
    {0xF8E8, 0xF8EA, 0xE2}, {0xF8EB, 0xF8F4, 0xE6}, {0xF8F5, 0xF8F5, 0xF4}, {0xF8F6, 0xF8FE, 0xF6},
};

} // namespace

class TstFancyText : public QObject
{
    Q_OBJECT

private slots:
    void factoryAndFonts();
    void unparsedStyle();
    void paintTrimsToLetters_data();
    void paintTrimsToLetters();
    void overlineOnlyWhenDrawing();
    void paintedWithinBox_data();
    void paintedWithinBox();
    void html_data();
    void html();
    void htmlUnderCommaLocale();
    void notations();
    void archive();
    void symbolTable();
    void symbolLoading_data();
    void symbolLoading();
    void heldInMathObject();
};

void TstFancyText::factoryAndFonts()
{
    std::unique_ptr<CObject> made(MFancyText::classRecord()->createObject());
    auto* run = dynamic_cast<MFancyText*>(made.get());
    QVERIFY(run);
    QVERIFY(run->isEqual(MFancyText(CString(), 3, 12, "Times New Roman", 0)));

    // A font gives family, size and style; the overline is no font attribute.
    const QFont runFont = MFancyText("x", 15, 10, "Arial", 0).font();
    QCOMPARE(runFont.family(), QStringLiteral("Arial"));
    QCOMPARE(runFont.pixelSize(), 200);
    QVERIFY(runFont.italic() && runFont.underline() && !runFont.overline());
    QCOMPARE(runFont.weight(), QFont::Bold);

    QFont source("Arial");
    source.setPixelSize(319);
    source.setItalic(true);
    source.setUnderline(true);
    source.setWeight(QFont::DemiBold);
    QVERIFY(MFancyText("t", source).isEqual(MFancyText("t", 7, 15, "Arial", 0)));
    source.setWeight(QFont::Medium);
    source.setItalic(false);
    QVERIFY(MFancyText("t", source).isEqual(MFancyText("t", 4, 15, "Arial", 0)));
}

void TstFancyText::unparsedStyle()
{
    MFancyText run;
    run.makeUnparsed("2x+");
    QVERIFY(run.isEqual(MFancyText("2x+", 4, 12, "Times New Roman", unparsedTextColor)));
    QVERIFY(run.hasUnparsedStyle());
    QVERIFY(MFancyText("a", 4, 12, "TIMES new roman", unparsedTextColor).hasUnparsedStyle());
    QVERIFY(!MFancyText("a", 5, 12, "Times New Roman", unparsedTextColor).hasUnparsedStyle());
    QVERIFY(!MFancyText("a", 4, 12, "Times New Roman", 255).hasUnparsedStyle());
    QVERIFY(!MFancyText("a", 4, 12, "Arial", unparsedTextColor).hasUnparsedStyle());
}

void TstFancyText::paintTrimsToLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("kept");   // "none", "descent" or "whole"

    QTest::newRow("x sits on the baseline") << "x" << 0 << "none";
    QTest::newRow("y keeps its descent") << "y" << 0 << "descent";
    QTest::newRow("parenthesis keeps its descent") << "(a)" << 0 << "descent";
    QTest::newRow("italic Q stays whole") << "Q" << 2 << "whole";
    QTest::newRow("upright Q keeps its descent") << "Q" << 0 << "descent";
    QTest::newRow("comma keeps its descent") << "six thousand, one" << 0 << "descent";
    QTest::newRow("italic f keeps its descent") << "f" << 2 << "descent";
    QTest::newRow("upright f sits on the baseline") << "f" << 0 << "none";
    QTest::newRow("underline keeps the descent") << "4" << 4 << "descent";
}

void TstFancyText::paintTrimsToLetters()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, kept);

    MFancyText run(CString(text), style, 12, "Times New Roman", 0);
    const MLayoutBox full = untrimmedBox(run);
    QVERIFY(full.descent() > 0);
    const int trim = full.height() / 7;
    MLayoutBox expected = full;
    if (kept == "descent") {
        expected.setHeight(full.height() - trim);
    } else if (kept == "none") {
        expected.setHeight(full.height() - trim - full.descent());
        expected.setDescent(0);
    }
    QCOMPARE(run.measure(), expected);
}

void TstFancyText::overlineOnlyWhenDrawing()
{
    MFancyText run("AB", 8, 12, "Times New Roman", 0x00FF00);
    const MLayoutBox full = untrimmedBox(run);
    const int lineAscent = (full.height() - full.height() / 7 - full.descent()) * 23 / 20;
    QImage image = imageAt96Dpi(300, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    RecordingSink sink;
    ctx.setSink(&sink);
    const QPen before = ctx.pen();

    int origin[2] = {100, -1000};
    const MLayoutBox measured = run.paint(&ctx, origin, 1);
    QVERIFY(sink.lines.isEmpty());
    QCOMPARE(origin[0], 100);

    const MLayoutBox drawn = run.paint(&ctx, origin, 0);
    QCOMPARE(drawn, measured);
    QCOMPARE(origin[0], 100 + drawn.width());
    QCOMPARE(sink.lines.size(), 1);
    const RecordingSink::Stroke& line = sink.lines.first();
    // The line stands over the trimmed letters, and the box reaches over the line.
    const double y = -1000 + lineAscent;
    QCOMPARE(drawn.ascent(), lineAscent + 10);
    QCOMPARE(drawn.descent(), 0);
    QCOMPARE(line.points.at(0), QPointF(100, y));
    QCOMPARE(line.points.at(1), QPointF(100 + drawn.width(), y));
    QCOMPARE(line.pen.width(), 20);
    QCOMPARE(line.pen.color(), QColor(0, 255, 0));
    QCOMPARE(sink.texts.size() > 0 ? sink.texts.first().colour : QColor(), QColor(0, 255, 0));
    // The context gets its pen back.
    QCOMPARE(ctx.pen(), before);
}

void TstFancyText::paintedWithinBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("family");

    QTest::newRow("letters") << "xAh" << 0 << "Times New Roman";
    QTest::newRow("descenders") << "gjpqy" << 0 << "Times New Roman";
    QTest::newRow("comma") << "thousand, one" << 0 << "Times New Roman";
    QTest::newRow("semicolon, sans") << "a; b" << 0 << "Arial";
    QTest::newRow("brackets") << "[1]" << 0 << "Times New Roman";
    QTest::newRow("upright Q") << "Q" << 0 << "Times New Roman";
    QTest::newRow("italic Q") << "Q" << 2 << "Times New Roman";
    QTest::newRow("italic f") << "f" << 2 << "Times New Roman";
    QTest::newRow("underlined digit") << "4" << 4 << "Times New Roman";
    QTest::newRow("overlined digits") << "03" << 8 << "Times New Roman";
    QTest::newRow("overlined, bold, large") << "142857" << 9 << "Arial";
}

// What a run paints stays in the box it measures, as the page places it.
void TstFancyText::paintedWithinBox()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, family);

    MFancyText run(CString(text), style, style == 9 ? 18 : 12, CString(family), 0);
    const paintcheck::Overflow o = paintcheck::printableOverflow(run);
    QVERIFY2(!o.exceeds(), qPrintable(o.text()));
}

void TstFancyText::html_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("html");

    QTest::newRow("plain run is escaped text") << "a<b" << 0 << 12 << "Times New Roman" << 0 << 0 << QByteArray("a&lt;b");
    QTest::newRow("family case ignored") << "a  b" << 0 << 12 << "times new roman" << 0 << 1
                                         << QByteArray("a &nbsp;b");
    QTest::newRow("empty text") << "" << 1 << 30 << "Arial" << 255 << 0 << QByteArray();
    QTest::newRow("bold, size 10, red")
        << "a<b" << 1 << 10 << "Times New Roman" << 255 << 0
        << QByteArray("<span style=\"font-weight:bold;font-size:.83em;color:red\">a&lt;b</span>");
    QTest::newRow("every bit, Arial, size 24")
        << "x" << 15 << 24 << "ARIAL" << 0 << 2
        << QByteArray("<span style=\"font-weight:bold;font-style:italic;text-decoration:underline overline;"
                      "font-family:Arial,Helvetica,sans-serif;font-size:2em\">x</span>");
    QTest::newRow("underline alone") << "x" << 4 << 12 << "Times New Roman" << 0 << 0
                                     << QByteArray("<span style=\"text-decoration:underline\">x</span>");
    QTest::newRow("overline alone, grey") << "x" << 8 << 12 << "Times New Roman" << 0x888888 << 0
                                          << QByteArray("<span style=\"text-decoration:overline;color:#888\">x</span>");
    QTest::newRow("other family quoted") << "x" << 0 << 12 << "Courier New" << 0 << 0
                                         << QByteArray("<span style=\"font-family:'Courier New'\">x</span>");
    QTest::newRow("quotes in a family stay inside the attribute")
        << "x" << 0 << 12 << "A\"><b x='1'\\" << 0 << 0
        << QByteArray("<span style=\"font-family:'A&quot;&gt;&lt;b x=\\'1\\'\\\\'\">x</span>");
    QTest::newRow("Symbol equals in TeX") << " = " << 0 << 12 << "Symbol" << 0 << 0 << QByteArray(" \\(\\;=\\;\\) ");
    QTest::newRow("Symbol equals in AsciiMath") << " = " << 0 << 12 << "symbol" << 0 << 1 << QByteArray("`=`");
    QTest::newRow("Symbol plus-minus, shorter") << "±" << 0 << 12 << "Symbol" << 0 << 2 << QByteArray("±");
    QTest::newRow("Symbol plus-minus blank in TeX") << "± " << 0 << 12 << "Symbol" << 0 << 0
                                                    << QByteArray("\\(\\pm\\:\\)");
    QTest::newRow("Symbol plus-minus blank in AsciiMath") << "± " << 0 << 12 << "Symbol" << 0 << 1
                                                          << QByteArray("± ");
    QTest::newRow("bold Symbol equals is text") << " = " << 1 << 12 << "Symbol" << 0 << 1
                                                << QByteArray("<span style=\"font-weight:bold;font-family:'Symbol'\"> = </span>");
}

void TstFancyText::html()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(QString, family);
    QFETCH(int, colour);
    QFETCH(int, mode);
    QFETCH(QByteArray, html);

    MFancyText run(CString(text), style, size, CString(family), colour);
    QCOMPARE(bytes(run.delimitedMarkup(mode)), html);
}

void TstFancyText::htmlUnderCommaLocale()
{
    GermanLocale german;
    MFancyText run("a<b", 1, 10, "Times New Roman", 255);
    QCOMPARE(bytes(run.delimitedMarkup(0)),
             QByteArray("<span style=\"font-weight:bold;font-size:.83em;color:red\">a&lt;b</span>"));
    QCOMPARE(bytes(MFancyText("z", 0, 15, "Times New Roman", 0).delimitedMarkup(0)),
             QByteArray("<span style=\"font-size:1.25em\">z</span>"));
}

void TstFancyText::notations()
{
    QVERIFY(MFancyText("x", 0, 12, "Arial", 0).supportsNotation(NotationTeX));
    QVERIFY(MFancyText("x", 0, 12, "Arial", 0).supportsNotation(NotationAsciiMath));
    QVERIFY(!MFancyText("x", 0, 12, "Symbol", 0).supportsNotation(NotationTeX));
    QVERIFY(!MFancyText("x", 0, 12, "Symbol", 0).supportsNotation(NotationAsciiMath));
    QVERIFY(MFancyText(" = ", 0, 12, "Symbol", 0).supportsNotation(NotationAsciiMath));
    QVERIFY(!MFancyText(" = ", 0, 14, "Symbol", 0).supportsNotation(NotationAsciiMath));
    QCOMPARE(bytes(MFancyText(" = ", 0, 12, "Symbol", 0).symbolMathText(3)), QByteArray());
    QCOMPARE(bytes(MFancyText(" = ", 0, 12, "Symbol", 200).symbolMathText(1)), QByteArray());
}

void TstFancyText::archive()
{
    MFancyText run("ab", 9, 14, "Arial", 255);
    QCOMPARE(serializedBytes(run), hexBytes("01000000 02 6162 09000000 0e000000 05 417269616c ff000000"));
    QVERIFY(reloaded(run).isEqual(run));

    MFancyText target;
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                             serializeFrom(target, hexBytes("02000000 00 00000000 0c000000 00 00000000")));
}

void TstFancyText::symbolTable()
{
    int pairs = 0;
    for (const SymbolRange& range : symbolRanges) {
        for (char32_t u = range.first; u <= range.last; ++u, ++pairs) {
            const int code = range.code + int(u - range.first);
            QCOMPARE(toSymbolEncoding(u), code);
            const bool ordinaryLatin = u == 0x00AC || u == 0x00D7 || u == 0x00F7;
            QCOMPARE(isSymbolConversionTrigger(u), !ordinaryLatin);
        }
    }
    QCOMPARE(pairs, 154);
    // Neighbours and gaps of the table have no position.
    for (char32_t u : {char32_t('a'), char32_t(0x00B1), char32_t(0x03A2), char32_t(0x03CA), char32_t(0x2201),
                       char32_t(0x2285), char32_t(0xF8FF), char32_t(0x1D6FC)}) {
        QCOMPARE(toSymbolEncoding(u), 0);
        QVERIFY(!isSymbolConversionTrigger(u));
    }
}

void TstFancyText::symbolLoading_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("loaded");

    QTest::newRow("alpha") << "Symbol" << "α" << "a";
    QTest::newRow("times alone stays") << "Symbol" << "×" << "×";
    QTest::newRow("not, times and divide alone stay") << "Symbol" << "¬ × ÷" << "¬ × ÷";
    QTest::newRow("one trigger converts every table character")
        << "Symbol" << "x × α ≤ ∞ ÷ z" << QString("x ") + QChar(0xB4) + " a " + QChar(0xA3) + " " + QChar(0xA5) + " "
               + QChar(0xB8) + " z";
    QTest::newRow("private-use positions") << "Symbol" << QString(QChar(0xF8F6)) + QChar(0xF6D9)
                                           << QString(QChar(0xF6)) + QChar(0xD3);
    QTest::newRow("family must match exactly") << "symbol" << "α" << "α";
    QTest::newRow("other families untouched") << "Times New Roman" << "α" << "α";
}

void TstFancyText::symbolLoading()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(QString, loaded);

    const MFancyText run = reloaded(MFancyText(CString(text), 0, 12, CString(family), 0));
    QCOMPARE(run.text().toQString(), loaded);
    QCOMPARE(run.family().toQString(), family);
}

void TstFancyText::heldInMathObject()
{
    MFancyText run("Hello", 4, 12, "Times New Roman", unparsedTextColor);
    MMathObject item(run);
    QCOMPARE(item.kind(), int(MathObjectRichText));
    QVERIFY(item.fancyText() && item.fancyText()->isEqual(run));
    QCOMPARE(item.payload(), static_cast<void*>(item.fancyText()));

    MMathObject copy(item);
    QVERIFY(copy.fancyText() != item.fancyText());
    QVERIFY(copy.isEquivalent(item));
    QVERIFY(!copy.isEquivalent(MMathObject(MFancyText("Hello", 0, 12, "Times New Roman", 0))));
    QVERIFY(!copy.isEquivalent(MMathObject("Hello")));

    QVERIFY(item.textEquals("Hello", true));
    QVERIFY(!item.textEquals("hello", true));
    QVERIFY(item.textEquals("hELLO", false));
    QCOMPARE(item.hash(), int(CString("Hello").simpleHash()));
    QCOMPARE(bytes(item.plainText()), QByteArray("Hello"));
    QVERIFY(item.hasLinearText());
    QCOMPARE(bytes(item.linearText()), QByteArray("Hello"));
    QVERIFY(!MMathObject(MFancyText("Hello", 0, 12, "Times New Roman", 0)).hasLinearText());
    QVERIFY(!item.isMathContent());
    QVERIFY(item.markup(NotationTeX).isEmpty());

    // The run draws in its own style; the holder's style wraps its HTML.
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    QCOMPARE(item.measure(&ctx), run.measure());
    item.setWeight(700);
    QCOMPARE(bytes(item.delimitedMarkup(1)),
             QByteArray("<span style=\"font-weight:bold\"><span style=\"text-decoration:underline;color:#FCB52A\">"
                        "Hello</span></span>"));

    // Stored with its payload, read back whole.
    MMathObject loaded;
    serializeFrom(loaded, serializedBytes(item));
    QCOMPARE(loaded.kind(), int(MathObjectRichText));
    QVERIFY(loaded.fancyText() && loaded.fancyText()->isEqual(run));
    QCOMPARE(loaded.weight(), 700);

    item.applyAnswerStyle();
    QCOMPARE(item.fancyText()->colour(), 255);
    item.clear();
    QVERIFY(!item.fancyText());
}

VELTO_TEST_CLASS(TstFancyText)
#include "tst_fancytext.moc"
