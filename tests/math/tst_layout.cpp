/*
 * Lays out small expression trees and checks the boxes and the drawing that come out. A case
 * builds a tree, measures it or its operands with measure(), then usually draws the same tree into
 * a recording sink and inspects texts, strokes and positions. Both passes go through
 * MExpression::layout(), so measuring and drawing have to agree on the box. Expected sizes are
 * mostly put together from the font helpers and from the boxes of the operands, with a few fixed
 * margins in layout units. The node keeps the box of a plain layout, and the cache tests state
 * when that box is reused and when it is dropped.
 */
#include "carchive.h"
#include "expressionbuilders.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mexpression.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mterm.h"
#include "ovxpaintsink.h"
#include "recordingsink.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

#include <memory>

namespace {

// Returns a copy, so a test that passes its address to layout() or derives a script font from it
// does not touch the shared default font.
QFont mathFont()
{
    return *defaultMathFont();
}

// Lays out e at (0, 0) without drawing. The font comes in by value because layout() is given its
// address. ctx may be null once e holds a cached plain box; the cache tests use that to show that
// nothing is computed again.
MLayoutBox measure(MExpression& e, MPaintContext* ctx, QFont font = mathFont())
{
    int origin[2] = {0, 0};
    MLayoutBox box;
    // The first flag asks for parentheses around the whole expression and the fourth for measuring
    // only. draw() makes the same call with the fourth flag off.
    e.layout(&box, ctx, origin, &font, false, false, false, true, false);
    return box;
}

// Draws e at (x, y); returns the box and leaves the final origin x in *end.
MLayoutBox draw(MExpression& e, MPaintContext* ctx, int x, int y, int* end = nullptr)
{
    QFont font = mathFont();
    int origin[2] = {x, y};
    MLayoutBox box;
    e.layout(&box, ctx, origin, &font, false, false, false, false, false);
    // Drawing moves origin[0] to the right by the width of the box, so a start at 1000 ends at
    // 1000 + box.width().
    if (end)
        *end = origin[0];
    return box;
}

// Measures one run of text. The final true keeps it out of the sink, so it can be called while a
// sink is attached without disturbing the list of recorded texts.
MLayoutBox textBox(MPaintContext* ctx, const QFont& font, const QString& text)
{
    int origin[2] = {0, 0};
    MLayoutBox box;
    drawTextRun(box, ctx, font, text, origin, true);
    return box;
}

// Operand 0 is the numerator and operand 1 the denominator. The order matters to the sign rules
// tested below, which treat a negative numerator and a negative denominator differently.
MExpression quotient(const MExpression& n, const MExpression& d)
{
    return testtrees::node(KindQuotient, {n, d});
}

QByteArray storedExpression(const MExpression& e)
{
    // The archive works on the array through its address, so it is detached before the array is
    // handed back.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    MExpression::store(ar, e);
    ar.detach();
    return bytes;
}

// A product whose sign style is read back from the stored form as the given code.
MExpression productWithSignStyle(int style)
{
    QByteArray bytes = storedExpression(testtrees::product({testtrees::var('x'), testtrees::var('y')}));
    // marker, schema, quotient style, product sign style
    bytes[12] = char(style & 0xff);
    // Low byte first: 204 puts cc at offset 12 and 00 here. The two bytes after these keep their
    // stored value, zero for this product, so the field reads back as 204.
    bytes[13] = char((style >> 8) & 0xff);
    MExpression e;
    CArchive ar(&bytes, CArchive::Load);
    MExpression::load(ar, e);
    return e;
}

// Records the text runs and the stretched delimiters in the order they are drawn.
class SequenceSink : public RecordingSink
{
public:
    // Calls the base class too, so texts stays filled and drawn only adds the plain running order.
    void drawText(MPaintContext* ctx, const QPointF& point, const QString& text) override
    {
        RecordingSink::drawText(ctx, point, text);
        drawn += text;
    }
    // The base class is not called here, so a delimiter that arrives by this route shows up in
    // drawn but not in texts. Tests that look for parentheses therefore compare drawn.
    void drawTextInRect(MPaintContext*, const QRectF&, int, const QString& text) override { drawn += text; }
    // Runs are joined without separators. The tests strip blanks before comparing, so a sign drawn
    // with padding counts as the bare glyph.
    QString drawn;
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and QFETCH
// picks the row's values by column name. A failing check returns from the slot at once, so later
// lines may rely on earlier ones, as with pointers verified before they are used.
class TstLayout : public QObject
{
    Q_OBJECT

private slots:
    void builtUpFraction()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression one = testtrees::num(1);
        MExpression two = testtrees::num(2);
        const MLayoutBox boxOne = measure(one, &ctx);
        const MLayoutBox boxTwo = measure(two, &ctx);
        MExpression half = quotient(testtrees::num(1), testtrees::num(2));
        const MLayoutBox box = measure(half, &ctx);
        const int wider = std::max(boxOne.width(), boxTwo.width());
        // The bar sticks out 20 beyond the wider part on either side, which makes the 40.
        QCOMPARE(box.width(), wider + 40);
        // The denominator hangs below the math axis (−52 at this size).
        QCOMPARE(box.descent(), -52 + boxTwo.height());

        int end = 0;
        QCOMPARE(draw(half, &ctx, 1000, 5000, &end), box);
        QCOMPARE(end, 1000 + box.width());
        QCOMPARE(sink.lines.count(), 1);
        const RecordingSink::Stroke& bar = sink.lines.first();
        // Strokes are recorded in layout coordinates, where y grows upward. With the baseline at
        // 5000 the bar lies 73 above it.
        QCOMPARE(bar.points.at(0), QPointF(1000, 5073));
        QCOMPARE(bar.points.at(1), QPointF(1000 + wider + 40, 5073));
        QCOMPARE(bar.pen.width(), fontLineHeight(mathFont()) / 25);
        // Each part is centred over the bar, the numerator above and the denominator below it.
        const RecordingSink::Text* top = sink.find(QStringLiteral("1"));
        const RecordingSink::Text* bottom = sink.find(QStringLiteral("2"));
        QVERIFY(top && bottom);
        // The first 20 is the overhang of the bar, the rest centres the part. With widths of 120
        // and 100 the wider part starts at 1020 and the narrower one at 1030.
        QCOMPARE(top->point.x(), qreal(1000 + 20 + (wider - boxOne.width()) / 2));
        QCOMPARE(bottom->point.x(), qreal(1000 + 20 + (wider - boxTwo.width()) / 2));
        // Texts are recorded with y negated, unlike strokes, so the sign is turned back before
        // comparing with the height of the bar.
        QVERIFY(-top->point.y() > 5073);
        QVERIFY(-bottom->point.y() < 5073);
    }

    void negativeFractionDrawsLeadingMinus()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression negative = quotient(testtrees::num(-3), testtrees::num(2));
        MExpression positive = quotient(testtrees::num(3), testtrees::num(2));
        const QFont symbols = symbolFontCopy(mathFont(), QFont::StyleNormal);
        // The sign costs its glyph in the upright symbol font plus three quarters of a space. The
        // multiplication comes first, so rounding down happens once: a space of 61 gives 183 / 4 =
        // 45.
        const int minus = textBox(&ctx, symbols, mathGlyph(12)).width() + 3 * spaceWidth(&ctx, mathFont()) / 4;
        QCOMPARE(measure(negative, &ctx).width(), measure(positive, &ctx).width() + minus);
        draw(negative, &ctx, 0, 0);
        // The minus of the numerator is taken out and drawn before the whole fraction, which is
        // why it is the first text and the numerator is found as a plain 3.
        QCOMPARE(sink.texts.first().text, mathGlyph(12));
        QVERIFY(sink.find(QStringLiteral("3")));
    }

    void inlineQuotient()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression q = quotient(testtrees::var('x'), testtrees::num(2));
        // This option puts both operands on one line with a division glyph between them. The width
        // is then the two operands, the glyph and two spaces, and no bar may be drawn.
        q.setDisplayOption(QuotientDivisionSign);
        MExpression x = testtrees::var('x');
        MExpression two = testtrees::num(2);
        const QFont symbols = symbolFontCopy(mathFont(), QFont::StyleNormal);
        const int sp = spaceWidth(&ctx, mathFont());
        QCOMPARE(measure(q, &ctx).width(), measure(x, &ctx).width() + 2 * sp
                                               + textBox(&ctx, symbols, mathGlyph(18)).width()
                                               + measure(two, &ctx).width());
        draw(q, &ctx, 0, 0);
        QVERIFY(sink.find(mathGlyph(18)));
        QVERIFY(sink.lines.isEmpty());
    }

    // The layout keeps a divisor together as the markup writer does, and with negatives in parentheses
    // puts them around the numbers in a built-up fraction.
    void quotientParentheses_data()
    {
        QTest::addColumn<MExpression>("tree");
        QTest::addColumn<QString>("drawn");
        const QString divide = mathGlyph(18);
        // 2p is a single term but a product of two factors. Without parentheses, q divided by 2p
        // would read as q / 2 times p.
        MExpression byTwoP = quotient(testtrees::var('q'), MExpression(MTerm(MNumber(2), MVariablePower('p', 1))));
        byTwoP.setDisplayOption(QuotientDivisionSign);
        MExpression bySeven = quotient(testtrees::var('q'), testtrees::num(7));
        bySeven.setDisplayOption(QuotientDivisionSign);
        // The divisor gets its parentheses although this tree does not ask for negative constants
        // in parentheses, since its minus would otherwise stand right after the division sign.
        MExpression byMinusThree = quotient(testtrees::num(6), testtrees::num(-3));
        byMinusThree.setDisplayOption(QuotientDivisionSign);
        // With both parts negative no sign is moved before the bar; the option then wraps each
        // number where it stands.
        MExpression bothNegative = quotient(testtrees::num(-7), testtrees::num(-3));
        bothNegative.setDisplayOption(NegativeConstantsInParentheses);
        // Combines three places where a negative number is wrapped: at the start of a difference,
        // as a numerator, and as a later factor of the denominator. The expected text runs
        // numerator first, then denominator, because the bar leaves no text.
        MExpression minusFraction = testtrees::num(-4).makeDifference(quotient(testtrees::num(-30), testtrees::product({testtrees::num(10), testtrees::num(-1)})));
        minusFraction.setDisplayOption(NegativeConstantsInParentheses);
        minusFraction.setDisplayOption(ProductSignCross);
        // Only the numerator is negative, so its minus goes in front of the bar. What is left
        // above is a plain 7, and the option finds nothing to wrap: minus, 7, 3.
        MExpression minusBeforeBar = quotient(testtrees::num(-7), testtrees::num(3));
        minusBeforeBar.setDisplayOption(NegativeConstantsInParentheses);
        QTest::newRow("q / 2p") << byTwoP << QStringLiteral("q") + divide + QStringLiteral("(2p)");
        QTest::newRow("q / 7") << bySeven << QStringLiteral("q") + divide + QStringLiteral("7");
        QTest::newRow("6 / -3, negatives bare")
            << byMinusThree << QStringLiteral("6") + divide + QStringLiteral("(-3)");
        QTest::newRow("-7/-3") << bothNegative << QStringLiteral("(-7)(-3)");
        QTest::newRow("-4 - -30/(10*(-1))")
            << minusFraction << QStringLiteral("(-4)") + mathGlyph(12) + QStringLiteral("(-30)10") + mathGlyph(17)
                + QStringLiteral("(-1)");
        QTest::newRow("-7/3, minus before the bar") << minusBeforeBar << QStringLiteral("-73");
    }
    void quotientParentheses()
    {
        QFETCH(MExpression, tree);
        QFETCH(QString, drawn);
        MPaintContext ctx;
        SequenceSink sink;
        ctx.setSink(&sink);
        draw(tree, &ctx, 0, 0);
        // Signs are drawn with blanks beside them. Taking the blanks out lets a row list just the
        // signs, digits, letters and parentheses in drawing order.
        QCOMPARE(sink.drawn.remove(QLatin1Char(' ')), drawn);
    }

    // A later factor that starts with a minus sign is drawn in parentheses after the product sign.
    void negativeFactorParentheses_data()
    {
        QTest::addColumn<MExpression>("tree");
        QTest::addColumn<QString>("drawn");
        const QString dot = mathGlyph(16);
        MExpression byMinusTen = testtrees::product({testtrees::sum({testtrees::var('x'), testtrees::num(1)}), testtrees::num(-10)});
        // The first factor keeps its minus bare, as no product sign stands before it; the second
        // is wrapped as a whole term, coefficient and power together. The exponent arrives as
        // ordinary text, so y squared appears as y2.
        MExpression twoNegatives = testtrees::product({MExpression(MTerm(MNumber(-2), MVariablePower('y', 1))),
                                                       MExpression(MTerm(MNumber(-5), MVariablePower('y', 2)))});
        QTest::newRow("(x+1)*(-10)") << byMinusTen << QStringLiteral("(x") + mathGlyph(11) + QStringLiteral("1)") + dot
                + QStringLiteral("(-10)");
        QTest::newRow("-2y*(-5y^2)") << twoNegatives << QStringLiteral("-2y") + dot + QStringLiteral("(-5y2)");
    }
    void negativeFactorParentheses()
    {
        QFETCH(MExpression, tree);
        QFETCH(QString, drawn);
        MPaintContext ctx;
        SequenceSink sink;
        ctx.setSink(&sink);
        draw(tree, &ctx, 0, 0);
        QCOMPARE(sink.drawn.remove(QLatin1Char(' ')), drawn);
    }

    void absoluteValue()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression x = testtrees::var('x');
        const MLayoutBox inner = measure(x, &ctx);
        MExpression bars = testtrees::node(KindAbsoluteValue, {testtrees::var('x')});
        const MLayoutBox box = measure(bars, &ctx);
        // The centre of each stroke lies 56 in from its end of the box, and the extra 224 is four
        // times that distance.
        QCOMPARE(box.width(), inner.width() + 224);
        // The strokes reach 10 past the operand at the top and at the bottom, so the height grows
        // by 20 and the descent by 10.
        QCOMPARE(box.height(), inner.height() + 20);
        QCOMPARE(box.descent(), inner.descent() + 10);

        int end = 0;
        draw(bars, &ctx, 1000, 0, &end);
        QCOMPARE(end, 1000 + box.width());
        QCOMPARE(sink.lines.count(), 2);
        const QPolygonF left = sink.lines.at(0).points;
        // The stroke runs from bottom to top. With the baseline at 0 and y growing upward, the
        // descent of the operand enters with a minus sign.
        QCOMPARE(left.at(0), QPointF(1056, -10 - inner.descent()));
        QCOMPARE(left.at(1), QPointF(1056, inner.ascent() + 10));
        QCOMPARE(sink.lines.at(1).points.at(0).x(), qreal(1000 + box.width() - 56));
        QCOMPARE(sink.lines.at(0).pen.width(), 12);
        QCOMPARE(sink.lines.at(0).pen.capStyle(), Qt::SquareCap);
    }

    void sumSigns()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // Adding -3 has to read as a subtraction. The sign is drawn once, as the operator between
        // the terms, and the 3 follows without a sign of its own.
        MExpression difference = testtrees::sum({testtrees::var('x'), testtrees::num(-3)});
        draw(difference, &ctx, 0, 0);
        const QString all = sink.allText();
        QCOMPARE(all.count(mathGlyph(12)), 1);
        QVERIFY(sink.find(mathGlyph(12) + QLatin1Char(' ')));
        QVERIFY(sink.find(QStringLiteral("3")));
        QVERIFY(all.endsWith(QLatin1Char('3')));
        QVERIFY(all.indexOf(mathGlyph(12)) > all.indexOf(QLatin1Char('x')));
    }

    void negativeConstantParentheses_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("first term") << true;
        QTest::newRow("later term") << false;
    }
    void negativeConstantParentheses()
    {
        QFETCH(bool, first);
        MPaintContext ctx;
        MExpression bare = first ? testtrees::sum({testtrees::num(-3), testtrees::var('x')}) : testtrees::sum({testtrees::var('x'), testtrees::num(-3)});
        // Both trees come from the same source before their options differ, so a difference in
        // width can only stem from the option.
        MExpression wrapped(bare);
        bare.setDisplayOption(NegativeConstantsBare);
        wrapped.setDisplayOption(NegativeConstantsInParentheses);
        const int widthBare = measure(bare, &ctx).width();
        const int widthWrapped = measure(wrapped, &ctx).width();
        // At the start of the sum, -3 becomes (-3) and the tree gets wider. After x the minus has
        // already turned into the operator, so x - 3 has no negative constant left to wrap and
        // both styles measure the same.
        if (first)
            QVERIFY(widthWrapped > widthBare);
        else
            QCOMPARE(widthWrapped, widthBare);
    }

    void halfSpaceAfterFractionInSum()
    {
        MPaintContext ctx;
        const QFont symbols = symbolFontCopy(mathFont(), QFont::StyleNormal);
        MExpression fraction = quotient(testtrees::var('x'), testtrees::num(2));
        MExpression one = testtrees::num(1);
        MExpression s = testtrees::sum({quotient(testtrees::var('x'), testtrees::num(2)), testtrees::num(1)});
        // After a fraction the sum adds a blank and then half a space before the operator, which
        // is the plus glyph and a trailing blank in one run. These pieces are measured in the
        // symbol font, not in the font of the operands.
        const int expected = measure(fraction, &ctx).width() + textBox(&ctx, symbols, QStringLiteral(" ")).width()
            + spaceWidth(&ctx, symbols) / 2 + textBox(&ctx, symbols, mathGlyph(11) + QLatin1Char(' ')).width()
            + measure(one, &ctx).width();
        QCOMPARE(measure(s, &ctx).width(), expected);
    }

    void productSigns_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("sign");
        QTest::newRow("dot") << int(ProductSignDot) << mathGlyph(16);
        QTest::newRow("cross") << int(ProductSignCross) << mathGlyph(17);
        QTest::newRow("none") << int(ProductSignNone) << QString();
    }
    void productSigns()
    {
        QFETCH(int, style);
        QFETCH(QString, sign);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression p = testtrees::product({testtrees::num(2), testtrees::num(3)});
        p.setDisplayOption(style);
        draw(p, &ctx, 0, 0);
        const QString all = sink.allText();
        // With no sign wanted, the check is that neither glyph turns up. Otherwise the sign must
        // be a run of its own with a blank on both sides.
        if (sign.isEmpty()) {
            QVERIFY(!all.contains(mathGlyph(16)) && !all.contains(mathGlyph(17)));
        } else {
            QVERIFY(sink.find(QLatin1Char(' ') + sign + QLatin1Char(' ')));
        }
    }

    void productSignStyleOutOfRangeIsEmpty()
    {
        // Pins the bytes that productWithSignStyle() overwrites: a four-byte field at offset 12,
        // holding c9 (201) for an ordinary product. If the stored form moves, this fails before
        // the patched tree misleads. The explicit length 4 is needed because the literal holds
        // zero bytes, where a plain C string would end.
        QCOMPARE(storedExpression(testtrees::product({testtrees::var('x'), testtrees::var('y')})).mid(12, 4), QByteArray("\xc9\x00\x00\x00", 4));
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // Loading keeps the unknown code as it is. The layout then answers with an empty box in
        // both passes and draws nothing, not even the text used for illegal expressions.
        MExpression p = productWithSignStyle(204);
        QCOMPARE(p.productSignStyle(), 204);
        QCOMPARE(measure(p, &ctx), MLayoutBox());
        QCOMPARE(draw(p, &ctx, 0, 0), MLayoutBox());
        QVERIFY(sink.texts.isEmpty());
    }

    void leadingMinusOneShowsOnlySign()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // Before another factor, -1 is reduced to its minus, so this reads as -x and not as -1x.
        MExpression p = testtrees::product({testtrees::num(-1), testtrees::var('x')});
        draw(p, &ctx, 0, 0);
        QVERIFY(!sink.allText().contains(QLatin1Char('1')));
        QVERIFY(sink.allText().contains(QLatin1Char('x')));
    }

    void powerRaisesExponent()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression base = testtrees::var('y');
        const MLayoutBox baseBox = measure(base, &ctx);
        MExpression p = testtrees::node(KindPower, {testtrees::var('y'), testtrees::num(3)});
        const MLayoutBox box = measure(p, &ctx);
        MExpression three = testtrees::num(3);
        const QFont small = scriptFont(mathFont());
        const MLayoutBox threeBox = measure(three, &ctx, small);
        // A third of a blank in the script font separates the base from its exponent.
        const int gap = spaceWidth(&ctx, small) / 3;
        const int drop = scriptBaselineOffset(&ctx, mathFont());
        QCOMPARE(box.width(), baseBox.width() + gap + threeBox.width());
        QCOMPARE(box.descent(), baseBox.descent());
        // The bottom of the exponent sits drop below the top of the base, so only what exceeds
        // drop adds to the ascent. An exponent 200 high with a drop of 120 adds 80; one that is
        // 100 high adds nothing.
        QCOMPARE(box.ascent(), baseBox.ascent() + std::max(0, threeBox.height() - drop));
        draw(p, &ctx, 100, 0);
        const RecordingSink::Text* exponent = sink.find(QStringLiteral("3"));
        QVERIFY(exponent);
        // The lower edge of the exponent's box is at the ascent of the base minus drop, and its
        // baseline lies its own descent above that edge.
        QCOMPARE(-exponent->point.y(), qreal(threeBox.descent() + baseBox.ascent() - drop));
        QCOMPARE(exponent->point.x(), qreal(100 + baseBox.width() + gap));
    }

    void measuringTwiceUsesCache()
    {
        MPaintContext ctx;
        MExpression e = testtrees::sum({quotient(testtrees::var('x'), testtrees::num(2)), testtrees::num(1)});
        const MLayoutBox first = measure(e, &ctx);
        QVERIFY(e.sizeCached());
        // The second measurement needs no context at all.
        QCOMPARE(measure(e, nullptr), first);
        // What is cached is what comes back.
        const MLayoutBox marker(1, 2, 3);
        // A box of width 1 is nothing this tree would produce, so getting it back proves that the
        // cache was read and no layout was done.
        e.setSizeBox(marker);
        QCOMPARE(measure(e, &ctx), marker);
        // A parenthesized measurement is computed afresh from the cached inner box.
        QFont font = mathFont();
        // The first flag of the call below asks for parentheses. The result must be wider than the
        // marker, so the cached box may serve as the inner part but not as the answer.
        int origin[2] = {0, 0};
        MLayoutBox wrapped;
        e.layout(&wrapped, &ctx, origin, &font, true, false, false, true, false);
        QVERIFY(wrapped.width() > marker.width());
        // Any change of the node, its options or the font size drops the box.
        e.markChanged();
        QCOMPARE(measure(e, &ctx), first);
        // The measurement above has stored the true box again, so the marker goes back in before
        // the next way of dropping the cache is tried.
        e.setSizeBox(marker);
        e.setDisplayOption(QuotientDivisionSign);
        QVERIFY(measure(e, &ctx) != marker);
        e.setSizeBox(marker);
        e.clearCachedSizes();
        QVERIFY(measure(e, &ctx) != marker);
    }

    void parenthesizedLeafKeepsPlainCache()
    {
        MPaintContext ctx;
        MExpression x = testtrees::var('x');
        const MLayoutBox plain = measure(x, &ctx);
        QFont font = mathFont();
        int origin[2] = {0, 0};
        MLayoutBox wrapped;
        x.layout(&wrapped, &ctx, origin, &font, true, false, false, false, false);
        QVERIFY(wrapped.width() > plain.width());
        QCOMPARE(origin[0], wrapped.width());
        // The null context shows that the plain box is still in the cache. Had the parenthesized
        // box replaced it, later plain layouts of x would come back too wide.
        QCOMPARE(measure(x, nullptr), plain);
    }

    void overDeepTreeIsIllegal()
    {
        MPaintContext ctx;
        const MLayoutBox illegal = textBox(&ctx, mathFont(), QStringLiteral("Illegal Expression"));
        // Wraps x in the given number of absolute values, from the inside out. It is a loop and
        // not a recursion, so that building the tree does not itself depend on the depth of the
        // stack.
        auto nested = [](int depth) {
            auto e = std::make_unique<MExpression>(MTerm('x', 1));
            for (int i = 0; i < depth; ++i) {
                auto outer = std::make_unique<MExpression>();
                outer->setKind(KindAbsoluteValue);
                // The operand list takes over the raw pointer, so the unique_ptr has to give it up
                // here; otherwise both would delete the node.
                outer->operands().append(e.release());
                outer->markChanged();
                e = std::move(outer);
            }
            return e;
        };
        // A depth of 100 is laid out normally and 5000 is refused. The limit lies somewhere in
        // between and is not pinned by this test.
        auto shallow = nested(100);
        QVERIFY(measure(*shallow, &ctx) != illegal);
        auto deep = nested(5000);
        // The words replace the whole tree and not just the part that is too deep, so the box is
        // exactly that of the text.
        QCOMPARE(measure(*deep, &ctx), illegal);
        RecordingSink sink;
        ctx.setSink(&sink);
        int end = 0;
        draw(*deep, &ctx, 0, 0, &end);
        QCOMPARE(sink.allText(), QStringLiteral("Illegal Expression"));
        QCOMPARE(end, illegal.width());
        // No bars may be recorded: the outer levels must not have drawn their strokes before the
        // depth is found to be too great.
        QVERIFY(sink.lines.isEmpty());
        // Releasing the chain one level at a time keeps the destructor shallow as well.
        while (deep->operands().count() == 1) {
            // inner takes over the operand first, then release() makes the list forget it. Without
            // that step, the assignment below would destroy the old outer node together with the
            // operand that inner now holds.
            std::unique_ptr<MExpression> inner(deep->operands().at(0));
            deep->operands().release();
            deep = std::move(inner);
        }
    }

    void kindsWithoutRuleAreIllegal_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("operands");
        QTest::newRow("illegal") << int(KindIllegal) << 0;
        QTest::newRow("unknown code") << 77 << 1;
        QTest::newRow("quotient without denominator") << int(KindQuotient) << 1;
        // The index comes first in a root, so a single operand is an index with nothing under the
        // sign.
        QTest::newRow("root without radicand") << int(KindRoot) << 1;
    }
    void kindsWithoutRuleAreIllegal()
    {
        QFETCH(int, kind);
        QFETCH(int, operands);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression e;
        e.setKind(kind);
        for (int i = 0; i < operands; ++i)
            e.operands().append(new MExpression(MTerm('x', 1)));
        e.markChanged();
        draw(e, &ctx, 0, 0);
        QCOMPARE(sink.allText(), QStringLiteral("Illegal Expression"));
    }

    void roots()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // An index of 2 is left out, so the radicand is the only text.
        MExpression square = testtrees::node(KindRoot, {testtrees::num(2), testtrees::num(5)});
        draw(square, &ctx, 0, 0);
        QCOMPARE(sink.allText(), QStringLiteral("5"));

        // The sink keeps collecting, so the texts of the square root are removed before the cube
        // root is examined.
        sink.texts.clear();
        MExpression cube = testtrees::node(KindRoot, {testtrees::num(3), testtrees::num(5)});
        draw(cube, &ctx, 1000, 0);
        const RecordingSink::Text* index = sink.find(QStringLiteral("3"));
        QVERIFY(index);
        MExpression three = testtrees::num(3);
        const int indexWidth = measure(three, &ctx, scriptFont(mathFont())).width();
        const int m = letterMWidth(&ctx, mathFont());
        // The index ends 15/20 of an M past the first sixth of an M, and one that is wider pushes
        // the root to the right by the excess. With m = 200 and an index of 170, shift is 170 -
        // 150 = 20, the right edge is 1000 + 20 + 33 + 150 = 1203 and the index starts at 1033.
        const int shift = std::max(0, indexWidth - 15 * m / 20);
        QCOMPARE(int(index->point.x()) + indexWidth, 1000 + shift + m / 6 + 15 * m / 20);
        QVERIFY(-index->point.y() > 0);
    }

    void logNames_data()
    {
        QTest::addColumn<int>("base");   // 0 for e
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("baseShown");
        QTest::newRow("ten") << 10 << "log" << false;
        QTest::newRow("two") << 2 << "log" << true;
        QTest::newRow("e") << 0 << "ln" << false;
    }
    void logNames()
    {
        QFETCH(int, base);
        QFETCH(QString, name);
        QFETCH(bool, baseShown);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // The base is operand 0 and the argument operand 1. The row value 0 is replaced by the
        // constant e, as 0 is only a code here.
        MExpression log = testtrees::node(KindLog, {base ? testtrees::num(base) : MExpression::constantE, testtrees::var('x')});
        draw(log, &ctx, 0, 0);
        QCOMPARE(sink.texts.first().text, name);
        const QString all = sink.allText();
        // For e the comparison is forced to false, since the 0 of that row is not a digit the
        // drawing could show.
        QCOMPARE(all.contains(QString::number(base)) && base != 0, baseShown);
        QVERIFY(all.endsWith(QLatin1Char('x')));
    }

    void limitDirections_data()
    {
        QTest::addColumn<int>("direction");   // 0: none
        QTest::newRow("from the right") << 1;
        QTest::newRow("from the left") << -1;
        QTest::newRow("two-sided") << 0;
    }
    void limitDirections()
    {
        QFETCH(int, direction);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // The operands are the variable, the point approached, the expression and, if there is
        // one, the direction. A two-sided limit has three operands rather than a fourth that is 0.
        MExpression limit = direction ? testtrees::node(KindLimit, {testtrees::var('x'), testtrees::num(0), testtrees::var('y'), testtrees::num(direction)})
                                      : testtrees::node(KindLimit, {testtrees::var('x'), testtrees::num(0), testtrees::var('y')});
        draw(limit, &ctx, 0, 0);
        const QString all = sink.allText();
        QVERIFY(all.startsWith(QStringLiteral("lim")));
        // Neither the point 0 nor the operand y brings a sign, so a plus or minus in the text can
        // only be the mark of the direction.
        QCOMPARE(all.contains(mathGlyph(11)), direction == 1);
        QCOMPARE(all.contains(mathGlyph(12)), direction == -1);
        QVERIFY(all.contains(mathGlyph(77)));
    }

    void incompleteLimitIsRedText()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression limit = testtrees::node(KindLimit, {testtrees::var('x'), testtrees::num(0)});
        draw(limit, &ctx, 0, 0);
        QCOMPARE(sink.texts.count(), 1);
        QCOMPARE(sink.texts.first().text, QStringLiteral("Invalid Limit"));
        QCOMPARE(sink.texts.first().colour, QColor(255, 0, 0));
        // Red applies to this message alone. The pen must be black again, or what is drawn next
        // would turn red too.
        QCOMPARE(ctx.pen().color(), QColor(Qt::black));
    }

    void trigSuperscripts()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression inverse = testtrees::node(KindArctan, {testtrees::var('x')});
        draw(inverse, &ctx, 0, 0);
        QCOMPARE(sink.texts.first().text, QStringLiteral("tan"));
        // The inverse is written as tan with a raised -1, so a 1 must appear although the tree
        // contains no number.
        QVERIFY(sink.allText().contains(QLatin1Char('1')));
        QVERIFY(sink.allText().endsWith(QLatin1Char('x')));
        // After the raised part the argument is back on the baseline, which is 0 here.
        QCOMPARE(sink.texts.last().point.y(), 0.0);

        sink.texts.clear();
        // The exponent of a sine goes between the name and the argument: sin, 2, x. Drawn after
        // the argument, it would seem to belong to x.
        MExpression squared = testtrees::node(KindPower, {testtrees::node(KindSin, {testtrees::var('x')}), testtrees::num(2)});
        draw(squared, &ctx, 0, 0);
        QCOMPARE(sink.texts.first().text, QStringLiteral("sin"));
        QCOMPARE(sink.texts.at(1).text, QStringLiteral("2"));
        QVERIFY(-sink.texts.at(1).point.y() > 0);
        QVERIFY(sink.allText().endsWith(QLatin1Char('x')));
        QVERIFY(sink.texts.last().point.x() > sink.texts.at(1).point.x());
    }

    void primeDerivative_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("marks");
        QTest::newRow("first") << 1 << "'";
        QTest::newRow("second") << 2 << "''";
        QTest::newRow("third") << 3 << "'''";
        // From the fourth order on, the marks give way to the order itself as a raised number. The
        // empty string in this row selects that branch of the test.
        QTest::newRow("fourth") << 4 << "";
    }
    void primeDerivative()
    {
        QFETCH(int, order);
        QFETCH(QString, marks);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression d = testtrees::node(KindPrimeDerivative, {testtrees::num(order), testtrees::var('f')});
        draw(d, &ctx, 0, 0);
        if (marks.isEmpty()) {
            QVERIFY(!sink.allText().contains(QLatin1Char('\'')));
            const RecordingSink::Text* raised = sink.find(QString::number(order));
            QVERIFY(raised);
            QVERIFY(-raised->point.y() > 0);
        } else {
            QVERIFY(sink.find(marks));
            QVERIFY(!sink.allText().contains(QString::number(order)));
        }
    }

    void compositionRing()
    {
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression c = testtrees::node(KindComposition, {testtrees::var('f'), testtrees::var('g')});
        draw(c, &ctx, 0, 0);
        QCOMPARE(sink.ellipses.count(), 1);
        // The ring takes its measure from a blank in the symbol font, so it grows with the font.
        // For a blank of 60 it is 60 by 60, with its y at 42.
        const int sp = spaceWidth(&ctx, symbolFontCopy(mathFont(), QFont::StyleNormal));
        const QRectF ring = sink.ellipses.first().rect;
        QCOMPARE(ring.size(), QSizeF(sp, sp));
        QCOMPARE(ring.y(), qreal(7 * sp / 10));
        QCOMPARE(sink.ellipses.first().pen.width(), 10);
    }

    void greatestIntegerFloor()
    {
        MPreferences& preferences = MPreferences::global();
        const int saved = preferences.greatIntStyle;
        preferences.greatIntStyle = 0;
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        MExpression x = testtrees::var('x');
        const MLayoutBox inner = measure(x, &ctx);
        // The brackets reach this far past the operand at the top and the bottom, besides the
        // fixed 10. A space of 60 gives k = 40, so the height grows by 100 and the descent by 50.
        const int k = 2 * spaceWidth(&ctx, mathFont()) / 3;
        MExpression g = testtrees::node(KindGreatestInteger, {testtrees::var('x')});
        const MLayoutBox box = measure(g, &ctx);
        QCOMPARE(box.width(), inner.width() + 2 * (12 + 50 + 40));
        QCOMPARE(box.height(), inner.height() + 2 * k + 20);
        QCOMPARE(box.descent(), inner.descent() + k + 10);
        draw(g, &ctx, 0, 0);
        QCOMPARE(sink.polylines.count(), 2);
        // The first polyline ends at the tip of the lower foot, 50 to the right of x = 26 and
        // level with the bottom of the box. A foot at the bottom is what marks the floor form.
        QCOMPARE(sink.polylines.first().points.last(), QPointF(26 + 50, -10 - inner.descent() - k));
        preferences.greatIntStyle = saved;
    }

    void selectionsSubscriptNotation()
    {
        MPreferences& preferences = MPreferences::global();
        const int saved = preferences.combinatoricsStyle;
        preferences.combinatoricsStyle = 0;
        MPaintContext ctx;
        const QFont small = scriptFont(mathFont());
        MExpression n = testtrees::num(5);
        MExpression r = testtrees::num(2);
        const MLayoutBox nBox = measure(n, &ctx, small);
        const MLayoutBox rBox = measure(r, &ctx, small);
        const MLayoutBox letter = textBox(&ctx, mathFont(), QStringLiteral("C"));
        // A quarter of the letter's descent serves as spacing. Combinations count it twice and
        // permutations once, so the two widths need separate formulas.
        const int q = letter.descent() / 4;
        MExpression c = testtrees::node(KindCombinations, {testtrees::num(5), testtrees::num(2)});
        MExpression p = testtrees::node(KindPermutations, {testtrees::num(5), testtrees::num(2)});
        QCOMPARE(measure(c, &ctx).width(), nBox.width() + letter.width() + rBox.width() + 2 * q);
        QCOMPARE(measure(p, &ctx).width(),
                 nBox.width() + textBox(&ctx, mathFont(), QStringLiteral("P")).width() + rBox.width() + q);
        preferences.combinatoricsStyle = saved;
    }
};

// The include below is needed because a Q_OBJECT class defined in a source file must have its
// generated meta-object code compiled in the same unit.
VELTO_TEST_CLASS(TstLayout)
#include "tst_layout.moc"
