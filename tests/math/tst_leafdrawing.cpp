/*
 * Checks how the leaves of an expression are measured and painted: numbers, terms and variable
 * lists. A typical case paints once with the measuring flag and once without, then compares the
 * boxes, the recorded texts and the distance origin[0] has moved. Measuring must leave the sink
 * and the origin alone, while drawing must advance the origin by the width of the box. A term is
 * painted as its coefficient followed by its variable list, so the checks on numbers and lists
 * also carry the ones on terms. Recorded text points have y negated: an origin of -700 appears as
 * 700.
 */
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mpaintcontext.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "ovxpaintsink.h"
#include "recordingsink.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

#include <climits>

namespace {

// Sets size and weight on a copy, so the shared default font stays as it is. The preset 240 equals
// the pixel size of that default, and the fixed numbers further down, such as 293 and 53, hold for
// this size.
QFont leafFont(int pixelSize = 240, QFont::Weight weight = QFont::Normal)
{
    QFont font(*defaultMathFont());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Measures only, so it can be called between draws without adding to the recorded texts.
int textWidth(MPaintContext* ctx, const QFont& font, const QString& text)
{
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, ctx, font, text, origin, true).width();
}

// The summed widths of the recorded texts, each in the font it was drawn in.
int recordedWidth(MPaintContext* ctx, const RecordingSink& sink)
{
    // Each text is measured in its own font because one number can mix fonts: the i is italic
    // while the digits before it are not.
    int width = 0;
    for (const RecordingSink::Text& t : sink.texts)
        width += textWidth(ctx, t.font, t.text);
    return width;
}

QString minusSign()
{
    return mathGlyph(12);
}

MVariableList listOf(std::initializer_list<MVariablePower> factors)
{
    MVariableList list;
    for (const MVariablePower& f : factors)
        list.append(f);
    return list;
}

// Drawing context on the scratch image with the twip mapping and a recording sink.
struct DrawingContext
{
    // Declared before ctx so that it is destroyed after it; the context is given a pointer to this
    // sink.
    RecordingSink sink;
    MPaintContext ctx;
    DrawingContext()
    {
        ctx.setupTwipMapping(0x0000FF, 1.0);
        ctx.setSink(&sink);
    }
};

} // namespace

class TstLeafDrawing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup() after every test function and every data row, also when one has
    // failed, so a switch to Unicode glyphs does not carry over into the next case.
    void cleanup() { setUseUnicodeGlyphs(false); }

    // Numbers -------------------------------------------------------------------------------

    void numberPieces_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<bool>("omitSign");
        QTest::addColumn<bool>("omitOne");
        QTest::addColumn<QStringList>("texts");

        const QString m = minusSign();
        QTest::newRow("integer") << MNumber(42) << false << false << QStringList{"42"};
        QTest::newRow("negative") << MNumber(-7) << false << false << QStringList{m, "7"};
        // omitSign leaves out only the minus and keeps the magnitude. It serves a caller that has
        // already drawn the sign itself, for instance as an operator.
        QTest::newRow("negative, sign omitted") << MNumber(-7) << true << false << QStringList{"7"};
        // The magnitude 2147483648 does not fit in an int, so plain negation would overflow. The
        // digits must come out right all the same, after a separate minus.
        QTest::newRow("smallest int") << MNumber(INT_MIN) << false << false << QStringList{m, "2147483648"};
        QTest::newRow("1, one omitted") << MNumber(1) << false << true << QStringList{};
        // omitOne drops the digit but not the sign, so that -1 before a letter leaves its minus
        // standing. With both flags set, nothing remains.
        QTest::newRow("-1, one omitted") << MNumber(-1) << false << true << QStringList{m};
        QTest::newRow("-1, both omitted") << MNumber(-1) << true << true << QStringList{};
        // A unit imaginary number shows no 1 even though omitOne is off; 3i keeps its digit, and
        // the i is a piece of its own.
        QTest::newRow("i") << MNumber(1, true) << false << false << QStringList{"i"};
        QTest::newRow("-i") << MNumber(-1, true) << false << false << QStringList{m, "i"};
        QTest::newRow("-i, sign omitted") << MNumber(-1, true) << true << false << QStringList{"i"};
        QTest::newRow("3i") << MNumber(3, true) << false << false << QStringList{"3", "i"};
        QTest::newRow("decimal") << MNumber(-2.5) << false << false << QStringList{m, "2.5"};
        QTest::newRow("decimal, sign omitted") << MNumber(-2.5) << true << false << QStringList{"2.5"};
        // In double arithmetic, 2.3 - 1.3 comes out slightly below 1 but is still shown as 1.
        // Whether the digit is left out therefore has to follow the number as shown, not an exact
        // comparison with 1.
        const MNumber decimalOne(2.3 - 1.3);
        QTest::newRow("decimal 1") << decimalOne << false << false << QStringList{"1"};
        QTest::newRow("decimal 1, one omitted") << decimalOne << false << true << QStringList{};
        QTest::newRow("decimal -1, one omitted") << decimalOne.negated() << false << true << QStringList{m};
        // A denominator of 0 makes the number illegal, and the painter shows an error text in
        // place of digits.
        QTest::newRow("illegal") << MNumber(1, 0, false, false) << false << false << QStringList{"ERROR 011.4"};
    }

    void numberPieces()
    {
        QFETCH(MNumber, number);
        QFETCH(bool, omitSign);
        QFETCH(bool, omitOne);
        QFETCH(QStringList, texts);

        DrawingContext d;
        const QFont font = leafFont();
        // A start away from zero on both axes reveals a painter that ignores the origin or
        // overwrites it instead of adding to it.
        int origin[2] = {500, -700};
        MLayoutBox measured;
        number.paintNumber(measured, &d.ctx, origin, font, omitSign, omitOne, true);
        QCOMPARE(origin[0], 500);
        QVERIFY(d.sink.texts.isEmpty());

        MLayoutBox drawn;
        // The box comes back twice, through the reference and as the return value, and the two
        // must be equal.
        const MLayoutBox returned = number.paintNumber(drawn, &d.ctx, origin, font, omitSign, omitOne, false);
        QCOMPARE(returned, drawn);
        QCOMPARE(drawn, measured);
        QCOMPARE(d.sink.textList(), texts);
        QCOMPARE(drawn.width(), recordedWidth(&d.ctx, d.sink));
        QCOMPARE(origin[0], 500 + drawn.width());

        // Pieces sit side by side on the baseline.
        int x = 500;
        for (const RecordingSink::Text& t : d.sink.texts) {
            // Each piece begins where the one before it ends. No gap is put between sign, digits
            // and i, so the sum of the widths is also the width of the box.
            QCOMPARE(t.point, QPointF(x, 700));
            x += textWidth(&d.ctx, t.font, t.text);
            if (t.text == "i")
                QCOMPARE(t.font.style(), QFont::StyleItalic);
            else if (t.text == "ERROR 011.4")
                QCOMPARE(t.font.family(), font.family());
            else
                QVERIFY(isSymbolFont(t.font) || useUnicodeGlyphs());
        }
        // When nothing is drawn the box must be empty in height as well. An empty box with the
        // height of a line could still stretch whatever it is joined with.
        if (texts.isEmpty())
            QCOMPARE(drawn, MLayoutBox());
    }

    void numberSlotUsesDefaultFont()
    {
        MPaintContext ctx;
        MNumber number(-12);
        int origin[2] = {0, 0};
        MLayoutBox expected;
        number.paintNumber(expected, &ctx, origin, *defaultMathFont(), false, false, true);
        // paint() is given no font and has to fall back on the default one. The 1 asks for
        // measuring, so the result can be compared with the box measured above.
        QCOMPARE(number.paint(&ctx, origin, 1), expected);
        QVERIFY(expected.width() > 0);
    }

    void fractionsAreBuiltUp()
    {
        MPaintContext ctx;
        const QFont font = leafFont();
        QFont layoutFont(font);
        int origin[2] = {0, 0};

        MLayoutBox quotientBox;
        // A fraction held in a number has to look like a quotient node with the same parts, so the
        // node's layout supplies the expected box.
        MExpression::makeQuotient(MExpression(3), MExpression(4))
            .layout(&quotientBox, &ctx, origin, &layoutFont, false, false, false, true, false);
        MLayoutBox box;
        MNumber(3, 4, false, false).paintNumber(box, &ctx, origin, font, false, false, true);
        QCOMPARE(box, quotientBox);

        // 7/2 as a mixed number: 3, half a blank, then 1/2.
        MLayoutBox half;
        MExpression::makeQuotient(MExpression(1), MExpression(2))
            .layout(&half, &ctx, origin, &layoutFont, false, false, false, true, false);
        MLayoutBox whole;
        MNumber(3).paintNumber(whole, &ctx, origin, font, false, false, true);
        MLayoutBox mixed;
        MNumber(7, 2, true, false).paintNumber(mixed, &ctx, origin, font, false, false, true);
        QCOMPARE(mixed.width(), whole.width() + spaceWidth(&ctx, font) / 2 + half.width());
        // The whole part and the fraction share one baseline, so the higher of the two decides the
        // ascent.
        QCOMPARE(mixed.ascent(), std::max(whole.ascent(), half.ascent()));

        // A stored mixed number whose whole part leaves the int range still draws.
        MLayoutBox extreme;
        // The quotient is 2147483648, one more than an int can hold, and dividing INT_MIN by -1 in
        // int is undefined in C++. The test only asks for a visible result, not for particular
        // digits.
        MNumber(INT_MIN, -1, true, false).paintNumber(extreme, &ctx, origin, font, false, false, true);
        QVERIFY(extreme.width() > 0);
    }

    void mixedNumberDrawsItsWholePart()
    {
        DrawingContext d;
        const QFont font = leafFont();
        int origin[2] = {0, 0};
        MLayoutBox box;
        // -7/2 splits into -3 and a half. The minus belongs to the number as a whole and is drawn
        // once, before the 3, and not a second time at the fraction.
        MNumber(-7, 2, true, false).paintNumber(box, &d.ctx, origin, font, false, false, false);
        QVERIFY(d.sink.texts.size() >= 2);
        QCOMPARE(d.sink.texts[0].text, minusSign());
        QCOMPARE(d.sink.texts[1].text, QStringLiteral("3"));
        QCOMPARE(origin[0], box.width());

        // A fresh context is used because the sink keeps collecting; here index 0 has to be the
        // first piece of this drawing.
        DrawingContext e;
        int origin2[2] = {0, 0};
        MNumber(-7, 2, true, false).paintNumber(box, &e.ctx, origin2, font, true, false, false);
        QCOMPARE(e.sink.texts[0].text, QStringLiteral("3"));
    }

    // Terms --------------------------------------------------------------------------------

    void termPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("omitSign");
        QTest::addColumn<bool>("omitOne");
        QTest::addColumn<QStringList>("texts");

        const QString m = minusSign();
        // The coefficient is -1, yet no digit is expected: a letter after it is enough to drop the
        // 1, whether or not omitOne is set.
        QTest::newRow("-x") << "-x" << false << false << QStringList{m, "x"};
        QTest::newRow("-x, sign omitted") << "-x" << true << false << QStringList{"x"};
        QTest::newRow("x") << "x" << false << false << QStringList{"x"};
        QTest::newRow("x, one omitted") << "x" << false << true << QStringList{"x"};
        QTest::newRow("3x") << "3x" << false << false << QStringList{"3", "x"};
        QTest::newRow("-3x, sign omitted") << "-3x" << true << false << QStringList{"3", "x"};
        // Standing alone, the 1 is the whole term and stays unless omitOne asks for its removal.
        // In that case 1 leaves nothing and -1 leaves only the minus.
        QTest::newRow("1") << "1" << false << false << QStringList{"1"};
        QTest::newRow("1, one omitted") << "1" << false << true << QStringList{};
        QTest::newRow("-1") << "-1" << false << false << QStringList{m, "1"};
        QTest::newRow("-1, one omitted") << "-1" << false << true << QStringList{m};
        QTest::newRow("2.5x") << "2.5x" << false << false << QStringList{"2.5", "x"};
        QTest::newRow("2i") << "2i" << false << false << QStringList{"2", "i"};
    }

    void termPieces()
    {
        QFETCH(QString, text);
        QFETCH(bool, omitSign);
        QFETCH(bool, omitOne);
        QFETCH(QStringList, texts);

        MTerm term(text.toUtf8().constData());
        term.normalize();
        DrawingContext d;
        QFont font = leafFont();
        int origin[2] = {100, 0};
        MLayoutBox box;
        term.paintTerm(box, &d.ctx, origin, &font, omitSign, omitOne, false);
        QCOMPARE(d.sink.textList(), texts);
        QCOMPARE(origin[0], 100 + box.width());
    }

    void degreeKeepsItsOne()
    {
        MTerm degree(int(SpecialDegrees), 1, 1);
        DrawingContext d;
        QFont font = leafFont();
        int origin[2] = {0, 0};
        MLayoutBox box;
        // omitOne is set and the 1 is still drawn. The degree sign is the exception to the rule
        // for letters, since without its number it would not read as an angle.
        degree.paintTerm(box, &d.ctx, origin, &font, false, true, false);
        QCOMPARE(d.sink.textList(), (QStringList{"1", QString(QChar(0x00B0))}));

        MTerm minusDegree(int(SpecialDegrees), 1, -1);
        DrawingContext e;
        int origin2[2] = {0, 0};
        // The same holds for a coefficient of -1, which gives a minus, the 1 and the degree sign,
        // where x would give only a minus and the letter.
        minusDegree.paintTerm(box, &e.ctx, origin2, &font, false, false, false);
        QCOMPARE(e.sink.textList(), (QStringList{minusSign(), "1", QString(QChar(0x00B0))}));
    }

    // A decimal coefficient that reads 1 or -1 shows no digit before its letters, as the integer,
    // and keeps it standing alone.
    void decimalOneCoefficient_data()
    {
        QTest::addColumn<bool>("negative");
        QTest::addColumn<bool>("withLetter");
        QTest::addColumn<QStringList>("texts");
        const QString m = minusSign();
        QTest::newRow("x") << false << true << QStringList{"x"};
        QTest::newRow("-x") << true << true << QStringList{m, "x"};
        QTest::newRow("1 alone") << false << false << QStringList{"1"};
        QTest::newRow("-1 alone") << true << false << QStringList{m, "1"};
    }
    void decimalOneCoefficient()
    {
        QFETCH(bool, negative);
        QFETCH(bool, withLetter);
        QFETCH(QStringList, texts);
        MNumber one(2.3 - 1.3);
        // Makes sure that the decimal path is being tested: the difference must not have been
        // turned into the integer 1 on construction.
        QCOMPARE(one.kind(), int(MNumber::Decimal));
        if (negative)
            one = one.negated();
        // Without a letter the term is just the number and shows its 1. With x the digit goes,
        // although both omit flags are off in the call below.
        MTerm term = withLetter ? MTerm(one, MVariablePower('x', 1)) : MTerm(one);
        DrawingContext d;
        QFont font = leafFont();
        int origin[2] = {0, 0};
        MLayoutBox box;
        term.paintTerm(box, &d.ctx, origin, &font, false, false, false);
        QCOMPARE(d.sink.textList(), texts);
        const QByteArray markup = term.markupText(NotationAsciiMath, false, false).data();
        // The markup writer has to follow the same rule as the painter. The expected texts are
        // joined and the minus glyph is replaced by a hyphen, so that one list serves both.
        QCOMPARE(QString::fromLatin1(markup), texts.join(QString()).replace(minusSign(), QStringLiteral("-")));
    }

    void termBoxIsCoefficientThenVariables()
    {
        MPaintContext ctx;
        QFont font = leafFont();
        MTerm term("3xy");
        int origin[2] = {0, 0};
        MLayoutBox coefficient, variables, box;
        term.coefficient().paintNumber(coefficient, &ctx, origin, font, false, false, true);
        MVariableList list(term.variables());
        list.paintList(variables, &ctx, origin, font, true);
        term.paintTerm(box, &ctx, origin, &font, false, false, true);
        // Nothing is added where the two parts meet. The space between 3 and x is the leading gap
        // that the variable list already counts in its own box.
        QCOMPARE(box, coefficient.joinHorizontally(variables));
    }

    void termBoxIsCached()
    {
        MPaintContext ctx;
        QFont small = leafFont(240);
        QFont large = leafFont(480);
        MTerm term("3x");
        int origin[2] = {0, 0};
        MLayoutBox first, second;
        term.paintTerm(first, &ctx, origin, &small, false, false, true);
        QVERIFY(term.hasCachedSize());
        // A second measurement returns the cached box, whatever the font.
        term.paintTerm(second, &ctx, origin, &large, false, false, true);
        // The cache does not notice a change of font, so this box still belongs to size 240.
        // Whoever changes the font has to call clearCachedSize() before measuring again.
        QCOMPARE(second, first);

        // Drawing after measuring draws, and returns the measured box.
        DrawingContext d;
        MLayoutBox drawn;
        term.paintTerm(drawn, &d.ctx, origin, &large, false, false, false);
        // Drawing reports the cached box too, even though the glyphs are drawn at size 480 here.
        QCOMPARE(drawn, first);
        QCOMPARE(d.sink.textList(), (QStringList{"3", "x"}));

        term.clearCachedSize();
        MLayoutBox fresh;
        int origin2[2] = {0, 0};
        term.paintTerm(fresh, &ctx, origin2, &large, false, false, true);
        // Once the cache is cleared, the doubled font size takes effect and the box becomes wider.
        QVERIFY(fresh.width() > first.width());

        // Copies carry the cache; a change of state drops it.
        MTerm copy(term);
        QVERIFY(copy.hasCachedSize());
        // negate() changes what is drawn, as a sign comes or goes, so the box copied along with
        // the term no longer fits.
        copy.negate();
        QVERIFY(!copy.hasCachedSize());
    }

    void termSlotUsesDefaultFont()
    {
        MPaintContext ctx;
        MTerm a("-2x");
        // A second, equal term is needed. The first one keeps its box after being measured and
        // would answer from the cache, which would prove nothing about the default font.
        MTerm b("-2x");
        QFont font(*defaultMathFont());
        int origin[2] = {0, 0};
        MLayoutBox expected;
        a.paintTerm(expected, &ctx, origin, &font, false, false, true);
        QCOMPARE(b.paint(&ctx, origin, 1), expected);
        // The default font is shared by the whole program, so painting must leave its size
        // unchanged.
        QCOMPARE(defaultMathFont()->pixelSize(), 240);
    }

    // Variable lists ----------------------------------------------------------------------

    void emptyListDrawsNothing()
    {
        DrawingContext d;
        MVariableList list;
        int origin[2] = {10, 20};
        // The box starts out filled, so that a painter which returns early without writing to it
        // is caught.
        MLayoutBox box(5, 5, 5);
        list.paintList(box, &d.ctx, origin, leafFont(), false);
        QCOMPARE(box, MLayoutBox());
        QCOMPARE(origin[0], 10);
        QVERIFY(d.sink.texts.isEmpty());
    }

    void singleLetterHasGapsAndPlusHeight()
    {
        DrawingContext d;
        const QFont font = leafFont();
        const QFont letter = italicFont(font);
        const int space = spaceWidth(&d.ctx, letter);
        const int lead = leadingLetterGap(space, 'f');
        const int trail = trailingLetterGap(space, 'f');
        MLayoutBox plus;
        int zero[2] = {0, 0};
        // Height and descent are those of a plus sign in the upright symbol font and not of the
        // letter. Lists therefore have the same height whichever letters they hold.
        drawTextRun(plus, &d.ctx, symbolFontCopy(font, QFont::StyleNormal), QStringLiteral("+"), zero, true);

        MVariableList list = listOf({MVariablePower('f', 1)});
        int origin[2] = {1000, -300};
        MLayoutBox measured;
        list.paintList(measured, &d.ctx, origin, font, true);
        QCOMPARE(origin[0], 1000);
        // The width is the leading gap, the glyph and the trailing gap. The gaps depend on the
        // letter, so they are asked for with f itself.
        QCOMPARE(measured, MLayoutBox(lead + textWidth(&d.ctx, letter, "f") + trail, plus.height(), plus.descent()));

        MLayoutBox drawn;
        list.paintList(drawn, &d.ctx, origin, font, false);
        QCOMPARE(drawn, measured);
        QCOMPARE(origin[0], 1000 + drawn.width());
        QCOMPARE(d.sink.texts.size(), 1);
        // The glyph starts after the leading gap, and the baseline of -300 is recorded as 300.
        QCOMPARE(d.sink.texts[0].point, QPointF(1000 + lead, 300));
        QCOMPARE(d.sink.texts[0].font.style(), QFont::StyleItalic);
    }

    void trailingGapOnlyAfterLastFactor()
    {
        DrawingContext d;
        const QFont font = leafFont();
        const QFont letter = italicFont(font);
        const int space = spaceWidth(&d.ctx, letter);
        // Only the outer gaps count: the leading one of x and the trailing one of V. Between the
        // letters there is neither, so V begins right where x ends.
        MVariableList list = listOf({MVariablePower('x', 1), MVariablePower('V', 1)});
        int origin[2] = {0, 0};
        MLayoutBox box;
        list.paintList(box, &d.ctx, origin, font, false);
        const int lead = leadingLetterGap(space, 'x');
        const int wx = textWidth(&d.ctx, letter, "x");
        QCOMPARE(box.width(), lead + wx + textWidth(&d.ctx, letter, "V") + trailingLetterGap(space, 'V'));
        QCOMPARE(d.sink.texts.size(), 2);
        QCOMPARE(d.sink.texts[1].point.x(), double(lead + wx));
    }

    void exponentIsRaisedScript()
    {
        DrawingContext d;
        const QFont font = leafFont();
        const QFont letter = italicFont(font);
        const QFont script = scriptFont(symbolFontCopy(font, QFont::StyleNormal));
        const int space = spaceWidth(&d.ctx, letter);
        const int g3 = spaceWidth(&d.ctx, script) / 3;
        const int rise = lineHeightSevenEighteenths(font);
        // Fixes the rise for size 240 as a plain number, because the positions below are computed
        // with the same helper and would follow a change in it unnoticed.
        QCOMPARE(rise, 106);

        MVariableList list = listOf({MVariablePower('x', -12), MVariablePower('y', 1)});
        int origin[2] = {200, -1000};
        MLayoutBox measured;
        list.paintList(measured, &d.ctx, origin, font, true);
        MLayoutBox drawn;
        list.paintList(drawn, &d.ctx, origin, font, false);
        QCOMPARE(drawn, measured);
        QCOMPARE(origin[0], 200 + drawn.width());

        const int lead = leadingLetterGap(space, 'x');
        const int wx = textWidth(&d.ctx, letter, "x");
        const int trail = trailingLetterGap(space, 'x');
        // The exponent is one run with an ordinary hyphen, unlike a coefficient, whose minus is a
        // piece of its own.
        const int we = textWidth(&d.ctx, script, "-12");
        QCOMPARE(d.sink.textList(), (QStringList{"x", "-12", "y"}));
        // x is not the last factor and still gets its trailing gap, because an exponent follows
        // it. The raised text then starts a third of a script blank further on.
        QCOMPARE(d.sink.texts[1].point, QPointF(200 + lead + wx + trail + g3, 1000 - rise));
        // The script font has two thirds of the size: 240 * 2 / 3 = 160.
        QCOMPARE(d.sink.texts[1].font.pixelSize(), 160);
        // The exponent advances by the gap and by gap plus its own width.
        QCOMPARE(d.sink.texts[2].point.x(), double(200 + lead + wx + trail + 2 * g3 + we));
        // Its height does not count.
        QCOMPARE(drawn.height(), 293);
    }

    void specialCodesDraw_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("italic");

        QTest::newRow("pi") << int(SpecialPi) << mathGlyph(48) << false;
        QTest::newRow("theta") << int(SpecialTheta) << mathGlyph(50) << true;
        QTest::newRow("phi") << int(SpecialPhi) << mathGlyph(70) << true;
        QTest::newRow("omega") << int(SpecialOmega) << mathGlyph(73) << false;
        QTest::newRow("blank") << int(SpecialBlank) << QStringLiteral("__") << false;
        QTest::newRow("degrees") << int(SpecialDegrees) << QString(QChar(0x00B0)) << false;
        QTest::newRow("ellipsis") << int(SpecialEllipsis) << mathGlyph(75) << false;
        QTest::newRow("capital delta") << int(SpecialCapDelta) << mathGlyph(80) << false;
    }

    void specialCodesDraw()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, italic);

        DrawingContext d;
        const QFont font = leafFont();
        // Special symbols share the char field that otherwise holds a letter, so the code is
        // narrowed to char and the painter must recognise it there.
        MVariableList list = listOf({MVariablePower(char(code), 1)});
        int origin[2] = {0, -500};
        MLayoutBox box;
        list.paintList(box, &d.ctx, origin, font, false);
        QCOMPARE(d.sink.texts.size(), 1);
        const RecordingSink::Text& t = d.sink.texts[0];
        QCOMPARE(t.text, text);
        // A slanted symbol such as theta still comes from the symbol font; only its style changes.
        QVERIFY(isSymbolFont(t.font));
        QCOMPARE(t.font.style() == QFont::StyleItalic, italic);
        QCOMPARE(t.point.y(), 500.0);
        // These are the height and descent of the plus sign at size 240, so a symbol takes up as
        // much vertical space as a letter does.
        QCOMPARE(box.height(), 293);
        QCOMPARE(box.descent(), 53);
    }

    void raisedEllipsisIsLifted()
    {
        DrawingContext d;
        const QFont font = leafFont();
        const QFont symbol = symbolFontCopy(font, QFont::StyleNormal);
        // Both codes draw the same glyph. The raised one is lifted by 240 * 21 / 100 = 50, rounded
        // down, and recorded points have y negated, so the lift makes y smaller.
        MVariableList raised = listOf({MVariablePower(char(SpecialRaisedEllipsis), 1)});
        MVariableList plain = listOf({MVariablePower(char(SpecialEllipsis), 1)});
        int origin[2] = {0, -500};
        MLayoutBox raisedBox, plainBox;
        raised.paintList(raisedBox, &d.ctx, origin, font, false);
        const int afterRaised = origin[0];
        plain.paintList(plainBox, &d.ctx, origin, font, true);
        // The lift does not show in the box, so a raised ellipsis does not make its line higher
        // than a plain one would.
        QCOMPARE(raisedBox, plainBox);
        QCOMPARE(afterRaised, raisedBox.width());
        QCOMPARE(d.sink.texts.size(), 1);
        // 21/100 of the glyph's ascent of 240.
        QCOMPARE(d.sink.texts[0].point.y(), 500.0 - 50);
        QCOMPARE(d.sink.texts[0].text, mathGlyph(75));
    }

    void boxIsRoundedSquare_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("penWidth");
        QTest::newRow("normal") << int(QFont::Normal) << 10;
        QTest::newRow("bold") << int(QFont::Bold) << 20;
    }

    void boxIsRoundedSquare()
    {
        QFETCH(int, weight);
        QFETCH(int, penWidth);

        DrawingContext d;
        const QFont font = leafFont(240, QFont::Weight(weight));
        const int space = spaceWidth(&d.ctx, italicFont(font));
        const int lead = leadingLetterGap(space, SpecialBox);
        const int trail = trailingLetterGap(space, SpecialBox);
        // The square is drawn with a red pen of its own. The pen is kept here so that the last
        // check can tell whether the context got its old one back.
        const QPen before = d.ctx.pen();
        MVariableList list = listOf({MVariablePower(char(SpecialBox), 1)});
        int origin[2] = {1000, -2000};
        MLayoutBox measured;
        list.paintList(measured, &d.ctx, origin, font, true);
        MLayoutBox drawn;
        list.paintList(drawn, &d.ctx, origin, font, false);
        QCOMPARE(drawn, measured);
        // The symbol is 198 wide: the rectangle of 168 with 15 on either side.
        QCOMPARE(drawn.width(), lead + 198 + trail);
        QCOMPARE(drawn.height(), 293);
        QCOMPARE(drawn.descent(), 53);
        QCOMPARE(origin[0], 1000 + drawn.width());

        QVERIFY(d.sink.texts.isEmpty());
        QCOMPARE(d.sink.rects.size(), 1);
        const RecordingSink::RoundedRect& r = d.sink.rects[0];
        // The rectangle is recorded in layout coordinates without a change of sign. It starts 20
        // below the baseline, at -2020, and its height of 220 takes it up to 200 above, at -1800.
        QCOMPARE(r.rect, QRectF(1000 + lead + 15, -2000 - 20, 168, 220));
        QCOMPARE(r.xRadius, 20.0);
        QCOMPARE(r.yRadius, 20.0);
        QCOMPARE(r.penWidth, penWidth);
        QCOMPARE(r.colour, QColor(255, 0, 0));
        QCOMPARE(r.brush, Qt::NoBrush);
        // The context's pen comes back.
        QCOMPARE(d.ctx.pen(), before);
    }

    void boxScalesWithFont()
    {
        DrawingContext d;
        MVariableList list = listOf({MVariablePower(char(SpecialBox), 2)});
        int origin[2] = {0, 0};
        MLayoutBox box;
        list.paintList(box, &d.ctx, origin, leafFont(480), false);
        QCOMPARE(d.sink.rects.size(), 1);
        // Twice the font size doubles the measures: 168 by 220 becomes 336 by 440, and the corner
        // radius goes from 20 to 40.
        QCOMPARE(d.sink.rects[0].rect.size(), QSizeF(336, 440));
        QCOMPARE(d.sink.rects[0].xRadius, 40.0);
        // The square is a rectangle and leaves no text, so the exponent is the only one recorded.
        QCOMPARE(d.sink.textList(), QStringList{"2"});
    }

    void subscriptHangsBelowBaseline_data()
    {
        QTest::addColumn<int>("exponent");
        QTest::newRow("no exponent") << 1;
        QTest::newRow("exponent") << 3;
    }

    void subscriptHangsBelowBaseline()
    {
        QFETCH(int, exponent);

        DrawingContext d;
        const QFont font = leafFont();
        const QFont letter = italicFont(font);
        const QFont script = scriptFont(symbolFontCopy(font, QFont::StyleNormal));
        const int space = spaceWidth(&d.ctx, letter);
        const int scriptSpace = spaceWidth(&d.ctx, script);
        const int g3 = scriptSpace / 3;

        // The subscript as the list will size it: seven twelfths of the font.
        MMathObject expected("max");
        // 240 * 7 / 12 = 140.
        expected.setSize(140);
        const MLayoutBox r = expected.measure(&d.ctx);
        QVERIFY(r.width() > 0);

        MVariableList list = listOf({MVariablePower('x', exponent, new MMathObject("max"))});
        int origin[2] = {400, -900};
        MLayoutBox measured;
        list.paintList(measured, &d.ctx, origin, font, true);
        // The list sets the size on its own subscript object during layout, so the new size can be
        // read even after a pass that only measured.
        QCOMPARE(list.factorAt(0).subscript()->size(), 140);

        const int base = leadingLetterGap(space, 'x') + textWidth(&d.ctx, letter, "x") + trailingLetterGap(space, 'x');
        const int we = textWidth(&d.ctx, script, QString::number(exponent));
        // An exponent of 1 is not drawn, and the subscript simply follows the letter. Otherwise
        // the two stand one above the other and the wider one counts. With base 150, g3 10, a
        // subscript of 120 and an exponent of 50, the width is 150 + 10 + max(120, 60) = 280.
        const int width = exponent == 1 ? base + r.width() : base + g3 + std::max(r.width(), g3 + we);
        QCOMPARE(measured.width(), width);
        // The top of the subscript is one script blank above the baseline, so the rest of its
        // height hangs below. The descent of 53 that every factor has is the least the list can
        // return.
        QCOMPARE(measured.descent(), std::max(53, r.height() - scriptSpace));

        MLayoutBox drawn;
        list.paintList(drawn, &d.ctx, origin, font, false);
        QCOMPARE(drawn, measured);
        QCOMPARE(origin[0], 400 + width);

        // The subscript is drawn with its top script space above the baseline, right after the letter.
        RecordingSink alone;
        {
            MPaintContext ctx;
            ctx.setupTwipMapping(0x0000FF, 1.0);
            ctx.setSink(&alone);
            // paint() expects the baseline, not the top edge. The wanted top is scriptSpace above
            // -900, and going down by the ascent of the subscript gives its baseline.
            int anchor[2] = {400 + base, -900 + scriptSpace - r.ascent()};
            expected.paint(&ctx, anchor, 0);
        }
        QVERIFY(!alone.texts.isEmpty());
        // The subscript painted alone tells which text to expect and where. The list must have
        // recorded the same text at the same point, among those of the letter and the exponent.
        const RecordingSink::Text& first = alone.texts.first();
        bool found = false;
        for (const RecordingSink::Text& t : d.sink.texts)
            found = found || (t.text == first.text && t.point == first.point);
        QVERIFY2(found, qPrintable(d.sink.textList().join('|')));
    }

    void listSlotUsesDefaultFont()
    {
        MPaintContext ctx;
        // A raised power followed by a symbol brings letter, script and symbol fonts into play,
        // and each of them has to be derived from the default font for the boxes to match.
        MVariableList list = listOf({MVariablePower('r', 2), MVariablePower(char(SpecialPi), 1)});
        int origin[2] = {0, 0};
        MLayoutBox expected;
        list.paintList(expected, &ctx, origin, *defaultMathFont(), true);
        QCOMPARE(list.paint(&ctx, origin, 1), expected);
        QVERIFY(expected.width() > 0);
    }
};

VELTO_TEST_CLASS(TstLeafDrawing)
#include "tst_leafdrawing.moc"
