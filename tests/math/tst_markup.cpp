/*
 * Checks the text an expression tree is written as, in TeX and in AsciiMath, together with the
 * predicates that settle product signs, parentheses and fraction layout. Small helpers build the
 * trees and set display options on them, and one table of trees with expected texts feeds both a
 * plain run and a run under German number formatting. Qt Test calls a slot once per row of the
 * matching _data slot, and the slot fetches the row's columns by name. The notation preferences
 * and the numeric locale are process-wide state, so a test that changes them puts the old values
 * back before it ends.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "expressionbuilders.h"
#include "testregistry.h"
#include "mpreferences.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <initializer_list>
#include <vector>

namespace {

using testtrees::var;
using testtrees::num;
using testtrees::node;
using testtrees::sum;
using testtrees::product;

// Wraps a ready MNumber in a one-term tree. The rows use it for numbers with a special form:
// MNumber(3, true) is written 3i, and MNumber(3, 2, true, false) is written as the mixed number 1
// 1/2.
MExpression numberLeaf(const MNumber& number)
{
    return MExpression(MTerm(number));
}

// Gives makeUnaryNode a local tree to build in and returns the result by value, so calls can be
// nested inside a table row. It does not check that the kind suits a single operand: with
// KindQuotient it yields the quotient without a denominator that a row below expects to be written
// as illegal.
MExpression markupUnary(int kind, const MExpression& operand)
{
    MExpression e;
    return makeUnaryNode(e, kind, operand);
}

// The tree with the display option set on every node.
MExpression absoluteValue(const MExpression& e)
{
    // The bars must survive on a plain number: the row that uses this helper with -3 expects |-3|,
    // not 3.
    MExpression result;
    return MExpression::absoluteValueOf(result, e);
}

// Takes the tree by value, so a shared const tree such as xOver2 can be styled in several ways
// while it stays as built for the rows that use it plain.
MExpression styled(MExpression e, int code)
{
    e.setDisplayOption(code);
    return e;
}

// The tree with each of the display options set on every node.
MExpression styled(MExpression e, std::initializer_list<int> codes)
{
    // Options of different groups add up instead of replacing each other. With ProductSignCross
    // and then NegativeConstantsInParentheses, one text shows both \times and (-4).
    for (int code : codes)
        e.setDisplayOption(code);
    return e;
}

// The term leaf coefficient·letter.
MExpression termLeaf(int coefficient, char letter)
{
    // Coefficient and letter share one MTerm, so the tree is a single leaf, unlike
    // product({num(2), var('p')}), which has two factors. The table uses both shapes as a divisor,
    // and both must come out as q\div(2p).
    return MExpression(MTerm(MNumber(coefficient), MVariablePower(letter, 1)));
}

// The texts are string literals, which live as long as the program, so rows can be copied and the
// vector returned by value with no ownership to track.
struct MarkupCase
{
    const char* name;
    // Already carries its display options; the tests that read the table add none.
    MExpression tree;
    // Compared byte for byte, so an extra space or pair of braces fails the row even where the
    // typeset result would look the same.
    const char* tex;
    const char* asciiMath;
};

// Trees with their TeX and AsciiMath texts, shared by the plain and the comma-locale runs.
std::vector<MarkupCase> markupCases()
{
    // A TeX command that ends in a letter needs a space before a letter but not before a digit: x
    // over 2 gives \frac x2 and 1 over 2 gives \frac12, just as q over x gives q\div x and q over
    // 7 gives q\div7.
    const MExpression x = var('x');
    const MExpression half = MExpression::makeQuotient(num(1), num(2));
    // Tall content makes the delimiters around it grow: |x/2| is written with \left| and \right|,
    // while |x| keeps plain bars. As the argument of a function the fraction needs no parentheses
    // at all, \sec\frac x2.
    const MExpression xOver2 = MExpression::makeQuotient(x, num(2));
    // This is 3/2, shown as 1 1/2, over 2. Built up it gives \frac{1\frac12}2. Under
    // QuotientBuiltUpForTerms a mixed numerator does not count as a simple term, so the quotient
    // drops to one line, 1\frac12\div2.
    const MExpression mixedOver2 = MExpression::makeQuotient(numberLeaf(MNumber(3, 2, true, false)), num(2));
    // Used where grouping matters. The braces of a TeX fraction group the sum without parentheses,
    // \frac{x+1}2, while the linear AsciiMath text needs them, (x+1)/2. Once the quotient is on
    // one line TeX needs them too, (x+1)\div2.
    const MExpression xPlus1 = sum({x, num(1)});
    const MExpression q = var('q');
    // Two letters in one term leaf. AsciiMath puts a space between them, p m^2, where TeX has
    // pm^2. As a divisor the power calls for \left( and \right), while 2p gets plain parentheses.
    MTerm pm2('p', 1);
    pm2.multiplyBy(MTerm('m', 2));
    // This is -4 - (-30 / (10 * (-1))). With negatives bare, the minus of -30 moves in front of
    // the fraction: -4--\frac{30}{10\times(-1)}. With negatives in parentheses it stays in the
    // numerator: (-4)-\frac{(-30)}{10\times(-1)}. The -1 is in parentheses either way because it
    // follows a product sign.
    const MExpression minusFraction =
        num(-4).makeDifference(MExpression::makeQuotient(num(-30), product({num(10), num(-1)})));
    MExpression limitFromRight;
    // After the result come the variable, the point approached, the function and the side: 1 puts
    // ^+ on the point and -1 puts ^-.
    MExpression::makeLimit(&limitFromRight, x, num(0), markupUnary(KindSin, x), 1);
    MExpression limitFromLeft;
    // The point is the sum 1+h here, and a bare ^- would attach to its last h. TeX therefore gets
    // \! before the mark and AsciiMath the empty group {::}, where the single 0 above takes ^+
    // directly.
    MExpression::makeLimit(&limitFromLeft, var('h'), sum({num(1), var('h')}), var('h'), -1);
    // The order is the first operand and the function the second. Order 1 is written as a prime,
    // f', and order 4 as a number in parentheses, f^{(4)}.
    const MExpression derivative = node(KindPrimeDerivative, {num(1), var('f')});
    const MExpression fourth = node(KindPrimeDerivative, {num(4), var('f')});
    MExpression dydx;
    // Order 1 is left out of the text, dy/dx. Order 2 appears on the d above and on the x below,
    // \frac{d^2y}{dx^2}.
    makeLeibnizDerivativeOfOrder(dydx, var('y'), x, 1);
    MExpression second;
    makeLeibnizDerivativeOfOrder(second, var('y'), x, 2);
    MExpression composed;
    makeComposition(composed, var('f'), var('g'));
    MExpression unknown = x;
    // The node now claims to be a matrix but has no matrix object behind it. The writer has to
    // answer with the marker text instead of reaching for that object.
    unknown.setKind(KindMatrix);
    MExpression illegal;
    illegal.makeIllegal();

    // Where a quotient's minus goes depends on both parts. Under NegativeConstantsInParentheses
    // -7/3 gives -\frac73, but the minus stays in the numerator when the denominator is -3, 4-1-6
    // (which is -3) or x-1, whose sign is not known: \frac{(-7)}{(-3)}, \frac{(-6)}{x-1}.
    // QuotientBuiltUpForTerms keeps it there even over 3, as \frac{(-7)}3.
    return {
        {"x - 1", sum({x, num(-1)}), "x-1", "x-1"},
        {"x + 1", xPlus1, "x+1", "x+1"},
        {"-1/2 + x, negatives in parentheses",
         styled(sum({MExpression::makeQuotient(num(-1), num(2)), x}), NegativeConstantsInParentheses),
         "\\left(-\\frac12\\right)+x", "(-1/2)+x"},
        {"x + 3i, imaginary bare", sum({x, numberLeaf(MNumber(3, true))}), "x+3i", "x+3i"},
        {"x + 3i, imaginary in parentheses",
         styled(sum({x, numberLeaf(MNumber(3, true))}), ImaginaryInParentheses), "x+(3i)", "x+(3i)"},
        {"2.5x, decimal", MExpression(MTerm(MNumber(2.5), MVariablePower('x', 1))), "2.5x", "2.5x"},
        // Products in the three sign styles.
        {"2x", product({num(2), x}), "2x", "2x"},
        {"2*3, dot", product({num(2), num(3)}), "2\\cdot3", "2*3"},
        {"2*3, cross", styled(product({num(2), num(3)}), ProductSignCross), "2\\times3", "2xx3"},
        {"2*3, no sign", styled(product({num(2), num(3)}), ProductSignNone), "(2)(3)", "(2)(3)"},
        {"1(x+1), no sign: the leading 1 is not written", styled(product({num(1), xPlus1}), ProductSignNone),
         "(x+1)", "(x+1)"},
        {"-1*x", product({num(-1), x}), "-x", "-x"},
        // A later negative factor is kept apart from the product sign in parentheses, whatever the
        // style for negative constants.
        {"2*(-3), negatives bare", product({num(2), num(-3)}), "2\\cdot(-3)", "2*(-3)"},
        {"(x+1)*(-10)", product({xPlus1, num(-10)}), "(x+1)\\cdot(-10)", "(x+1)*(-10)"},
        {"-2y*(-5y)", product({termLeaf(-2, 'y'), termLeaf(-5, 'y')}), "-2y\\cdot(-5y)", "-2y*(-5y)"},
        {"2*(-3), cross", styled(product({num(2), num(-3)}), ProductSignCross), "2\\times(-3)", "2xx(-3)"},
        {"2*(-3), negatives in parentheses", styled(product({num(2), num(-3)}), NegativeConstantsInParentheses),
         "2\\cdot(-3)", "2*(-3)"},
        {"(x+1)(x-1)", product({xPlus1, sum({x, num(-1)})}), "(x+1)(x-1)", "(x+1)(x-1)"},
        // Quotients in the three styles.
        {"x/2 built up", xOver2, "\\frac x2", "x/2"},
        {"x/2 division sign", styled(xOver2, QuotientDivisionSign), "x\\div2", "x-:2"},
        {"x/2 built up for terms", styled(xOver2, QuotientBuiltUpForTerms), "\\frac x2", "x/2"},
        {"(x+1)/2 built up", MExpression::makeQuotient(xPlus1, num(2)), "\\frac{x+1}2", "(x+1)/2"},
        // A quotient with the division sign keeps the sign before the next factor: "9÷3(4+5)" and
        // "9÷3x" read two ways. Built up, the fraction is juxtaposed.
        {"(9/3)(4+5), division sign",
         styled(styled(product({MExpression::makeQuotient(num(9), num(3)), sum({num(4), num(5)})}), QuotientDivisionSign),
                ProductSignCross),
         "9\\div3\\times(4+5)", "9-:3xx(4+5)"},
        {"(9/3)x, division sign", styled(product({MExpression::makeQuotient(num(9), num(3)), x}), QuotientDivisionSign),
         "9\\div3\\cdot x", "9-:3*x"},
        {"(1/2)(x+1), built up", product({half, xPlus1}), "\\frac12(x+1)", "1/2(x+1)"},
        {"(x+1)/2 built up for terms, inline", styled(MExpression::makeQuotient(xPlus1, num(2)), QuotientBuiltUpForTerms),
         "(x+1)\\div2", "(x+1)-:2"},
        {"-1/2, minus before the fraction", MExpression::makeQuotient(num(-1), num(2)), "-\\frac12", "-1/2"},
        {"1 1/2 over 2 built up", mixedOver2, "\\frac{1\\frac12}2", "(1 1/2)/2"},
        {"1 1/2 over 2 for terms, inline", styled(mixedOver2, QuotientBuiltUpForTerms), "1\\frac12\\div2",
         "1 1/2-:2"},
        // After a division sign, a divisor that is a product, a power or a negative number is kept
        // together in parentheses; the dividend is not.
        {"q / 2p, term leaf divisor", styled(MExpression::makeQuotient(q, termLeaf(2, 'p')), QuotientDivisionSign),
         "q\\div(2p)", "q-:(2p)"},
        {"q / pm^2, term leaf divisor", styled(MExpression::makeQuotient(q, MExpression(pm2)), QuotientDivisionSign),
         "q\\div\\left(pm^2\\right)", "q-:(p m^2)"},
        {"q / x^2, term leaf divisor", styled(MExpression::makeQuotient(q, var('x', 2)), QuotientDivisionSign),
         "q\\div\\left(x^2\\right)", "q-:(x^2)"},
        {"q / 3^2, power divisor",
         styled(MExpression::makeQuotient(q, MExpression::makePower(num(3), num(2))), QuotientDivisionSign),
         "q\\div\\left(3^2\\right)", "q-:(3^2)"},
        {"q / 2*p, product divisor",
         styled(MExpression::makeQuotient(q, product({num(2), var('p')})), QuotientDivisionSign),
         "q\\div(2p)", "q-:(2p)"},
        {"(x+1) / 3x for terms, inline",
         styled(MExpression::makeQuotient(xPlus1, termLeaf(3, 'x')), QuotientBuiltUpForTerms),
         "(x+1)\\div(3x)", "(x+1)-:(3x)"},
        {"6 / -3, negatives bare", styled(MExpression::makeQuotient(num(6), num(-3)), QuotientDivisionSign),
         "6\\div(-3)", "6-:(-3)"},
        {"6 / -3, negatives in parentheses: one pair",
         styled(MExpression::makeQuotient(num(6), num(-3)), {QuotientDivisionSign, NegativeConstantsInParentheses}),
         "6\\div(-3)", "6-:(-3)"},
        {"6 / -2y", styled(MExpression::makeQuotient(num(6), termLeaf(-2, 'y')), QuotientDivisionSign),
         "6\\div(-2y)", "6-:(-2y)"},
        {"(x+1) / (-3/4) for terms, a negative built-up divisor",
         styled(MExpression::makeQuotient(xPlus1, MExpression::makeQuotient(num(-3), num(4))), QuotientBuiltUpForTerms),
         "(x+1)\\div\\left(\\frac{-3}4\\right)", "(x+1)-:((-3)/4)"},
        {"(x+1) / 3/4 for terms, a built-up divisor",
         styled(MExpression::makeQuotient(xPlus1, MExpression::makeQuotient(num(3), num(4))), QuotientBuiltUpForTerms),
         "(x+1)\\div\\frac34", "(x+1)-:3/4"},
        {"q / 7", styled(MExpression::makeQuotient(q, num(7)), QuotientDivisionSign), "q\\div7", "q-:7"},
        {"q / 2.5", styled(MExpression::makeQuotient(q, MExpression(2.5)), QuotientDivisionSign), "q\\div2.5",
         "q-:2.5"},
        {"q / x", styled(MExpression::makeQuotient(q, x), QuotientDivisionSign), "q\\div x", "q-:x"},
        {"q / 2 1/3",
         styled(MExpression::makeQuotient(q, numberLeaf(MNumber(7, 3, true, false))), QuotientDivisionSign),
         "q\\div2\\frac13", "q-:2 1/3"},
        {"2p / q, the dividend bare", styled(MExpression::makeQuotient(termLeaf(2, 'p'), q), QuotientDivisionSign),
         "2p\\div q", "2p-:q"},
        {"-3 / q, the dividend bare", styled(MExpression::makeQuotient(num(-3), q), QuotientDivisionSign),
         "-3\\div q", "-3-:q"},
        // A factor that starts with a minus sign keeps the sign before it and goes in parentheses.
        {"|-3| * (-2(x+1)), cross",
         styled(product({absoluteValue(num(-3)), product({num(-2), xPlus1})}), ProductSignCross),
         "|-3|\\times(-2(x+1))", "|-3|xx(-2(x+1))"},
        // Negative numbers in parentheses reach the parts of a built-up fraction.
        {"-4 - -30/(10*(-1)), negatives in parentheses",
         styled(minusFraction, {ProductSignCross, NegativeConstantsInParentheses}),
         "(-4)-\\frac{(-30)}{10\\times(-1)}", "(-4)-(-30)/(10xx(-1))"},
        {"-4 - -30/(10*(-1)), negatives bare", styled(minusFraction, ProductSignCross),
         "-4--\\frac{30}{10\\times(-1)}", "-4--30/(10xx(-1))"},
        {"-6/(4-1-6), negatives in parentheses: a denominator below zero",
         styled(MExpression::makeQuotient(num(-6), sum({num(4), num(-1), num(-6)})), NegativeConstantsInParentheses),
         "\\frac{(-6)}{4-1-6}", "(-6)/(4-1-6)"},
        {"-6/(x-1), negatives in parentheses: the numerator keeps its sign",
         styled(MExpression::makeQuotient(num(-6), sum({x, num(-1)})), NegativeConstantsInParentheses),
         "\\frac{(-6)}{x-1}", "(-6)/(x-1)"},
        {"7/-3, negatives in parentheses",
         styled(MExpression::makeQuotient(num(7), num(-3)), NegativeConstantsInParentheses), "\\frac7{(-3)}",
         "7/(-3)"},
        {"-7/-3, negatives in parentheses",
         styled(MExpression::makeQuotient(num(-7), num(-3)), NegativeConstantsInParentheses),
         "\\frac{(-7)}{(-3)}", "(-7)/(-3)"},
        {"-7/3 for terms, negatives in parentheses",
         styled(MExpression::makeQuotient(num(-7), num(3)), {QuotientBuiltUpForTerms, NegativeConstantsInParentheses}),
         "\\frac{(-7)}3", "(-7)/3"},
        {"-7/3, negatives in parentheses: minus before the fraction",
         styled(MExpression::makeQuotient(num(-7), num(3)), NegativeConstantsInParentheses), "-\\frac73", "-7/3"},
        {"-7/3, negatives bare", styled(MExpression::makeQuotient(num(-7), num(3)), NegativeConstantsBare),
         "-\\frac73", "-7/3"},
        {"-7/-3, negatives bare", MExpression::makeQuotient(num(-7), num(-3)), "\\frac{-7}{-3}", "(-7)/-3"},
        // Powers, roots, functions.
        {"(x+1)^2", MExpression::makePower(xPlus1, num(2)), "(x+1)^2", "(x+1)^2"},
        {"x^10", MExpression::makePower(x, num(10)), "x^{10}", "x^10"},
        {"(-2)^x", MExpression::makePower(num(-2), x), "(-2)^x", "(-2)^x"},
        {"sqrt x", MExpression(KindRoot, new MExpression(2), new MExpression(x)), "\\sqrt x", "sqrt(x)"},
        {"cube root of x", MExpression(KindRoot, new MExpression(3), new MExpression(x)), "\\sqrt[3]x",
         "root(3)(x)"},
        {"sqrt(x+1)", MExpression(KindRoot, new MExpression(2), new MExpression(xPlus1)), "\\sqrt{x+1}",
         "sqrt(x+1)"},
        {"|x|", markupUnary(KindAbsoluteValue, x), "|x|", "|x|"},
        {"||x|+1|", markupUnary(KindAbsoluteValue, sum({markupUnary(KindAbsoluteValue, x), num(1)})), "\\left||x|+1\\right|",
         "abs(|x|+1)"},
        {"|x/2|", markupUnary(KindAbsoluteValue, xOver2), "\\left|\\frac x2\\right|", "|x/2|"},
        {"sin x", markupUnary(KindSin, x), "\\sin x", "sinx"},
        {"sin(x+1)", markupUnary(KindSin, xPlus1), "\\sin(x+1)", "sin(x+1)"},
        {"arcsin x", markupUnary(KindArcsin, x), "\\sin^{-1}x", "sin^-1x"},
        {"sin(x)^2", MExpression::makePower(markupUnary(KindSin, x), num(2)), "\\sin^2x", "sin^2x"},
        {"sec(x/2)", markupUnary(KindSec, xOver2), "\\sec\\frac x2", "secfrac(x)(2)"},
        {"log x", MExpression(KindLog, new MExpression(10), new MExpression(x)), "\\log x", "logx"},
        {"ln x", MExpression(KindLog, new MExpression(MExpression::constantE), new MExpression(x)), "\\ln x", "lnx"},
        {"log base 2 of 8", MExpression(KindLog, new MExpression(2), new MExpression(8)), "\\log_28", "log_2 8"},
        {"log base x+1 of 8", MExpression(KindLog, new MExpression(xPlus1), new MExpression(8)), "\\log_{x+1}8",
         "log_(x+1)8"},
        {"3!", markupUnary(KindFactorial, num(3)), "3!", "3!"},
        {"(2x)!", markupUnary(KindFactorial, MExpression(MTerm(MNumber(2), MVariablePower('x', 1)))), "(2x)!", "(2x)!"},
        // Limits, derivatives, composition.
        {"limit from the right", limitFromRight, "\\lim_{x\\to0^+}\\sin x", "lim_(x->0^+)sinx"},
        {"limit from the left at a sum", limitFromLeft, "\\lim_{h\\to1+h\\!^-}h", "lim_(h->1+h{::}^-)h"},
        {"limit without a function", MExpression(KindLimit, new MExpression(x), new MExpression(0)),
         "<span style=\"font-weight:bold;font-style:italic;color:red\">Invalid Limit</span>",
         "<span style=\"font-weight:bold;font-style:italic;color:red\">Invalid Limit</span>"},
        {"f'", derivative, "f'", "f^'"},
        {"fourth derivative", fourth, "f^{(4)}", "f^((4))"},
        {"dy/dx", dydx, "\\frac{dy}{dx}", "dy/dx"},
        {"second derivative", second, "\\frac{d^2y}{dx^2}", "(d^2y)/dx^2"},
        {"f o g", composed, "f\\circ g", "f@g"},
        // What cannot be written.
        {"illegal node", illegal, "\\text{Illegal Expression}", "text(Illegal Expression)"},
        {"payload kind without its object", unknown, "\\text{Illegal Expression}", "text(Illegal Expression)"},
        {"quotient without a denominator", markupUnary(KindQuotient, x), "\\text{Illegal Expression}",
         "text(Illegal Expression)"},
    };
}

// Runs the body with the notation preferences set, and restores them.
template <class Body>
void withNotationStyles(int greatIntStyle, int combinatoricsStyle, Body body)
{
    // The preferences are one object for the whole process, so a style left changed would leak
    // into the tests that run later. std::exchange stores the new value and hands back the old
    // one.
    MPreferences& preferences = MPreferences::global();
    const int savedGreatInt = std::exchange(preferences.greatIntStyle, greatIntStyle);
    const int savedCombinatorics = std::exchange(preferences.combinatoricsStyle, combinatoricsStyle);
    // A QCOMPARE or QVERIFY that fails in the body returns from the lambda only, so control still
    // comes back here and the two lines below restore the styles.
    body();
    preferences.greatIntStyle = savedGreatInt;
    preferences.combinatoricsStyle = savedCombinatorics;
}

// By value, so toMarkup works on the helper's own tree and a caller can pass a const one. The
// helper below does the same for AsciiMath.
QByteArray tex(MExpression e)
{
    return e.toMarkup(NotationTeX).toByteArray();
}

QByteArray ascii(MExpression e)
{
    return e.toMarkup(NotationAsciiMath).toByteArray();
}

} // namespace

// QFETCH looks a column up by name and type, so a column renamed or retyped in a _data slot must
// change in its test slot as well.
class TstMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<MExpression>("tree");
        QTest::addColumn<QByteArray>("tex");
        QTest::addColumn<QByteArray>("asciiMath");
        // The C strings are wrapped on purpose: Qt Test stores a bare const char* as a QString,
        // which would not match the QByteArray columns. The row name is also the tag for running
        // one case from the command line, so names should stay distinct.
        for (const MarkupCase& c : markupCases())
            QTest::newRow(c.name) << c.tree << QByteArray(c.tex) << QByteArray(c.asciiMath);
    }

    void texts()
    {
        QFETCH(MExpression, tree);
        QFETCH(QByteArray, tex);
        QFETCH(QByteArray, asciiMath);
        // The :: is needed because the fetched variable tex hides the helper of the same name.
        QCOMPARE(::tex(tree), tex);
        QCOMPARE(::ascii(tree), asciiMath);
        // Ties the second entry point, markup, to the same expected text as toMarkup, so the two
        // cannot drift apart.
        QCOMPARE(tree.markup(NotationTeX).toByteArray(), tex);
    }

    // These rows start from typed text, so they also depend on the tree shape the parser yields.
    // In the functions of two arguments the index or base comes first: root(3,x) is the cube root
    // of x, and log(2,8) is the logarithm of 8 to base 2.
    void parsedTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("tex");
        QTest::addColumn<QByteArray>("asciiMath");
        QTest::newRow("x/2") << QByteArray("x/2") << QByteArray("\\frac x2") << QByteArray("x/2");
        QTest::newRow("-x/2") << QByteArray("-x/2") << QByteArray("-\\frac x2") << QByteArray("-x/2");
        QTest::newRow("x^2-5x+6") << QByteArray("x^2-5x+6") << QByteArray("x^2-5x+6") << QByteArray("x^2-5x+6");
        QTest::newRow("root(3,x)") << QByteArray("root(3,x)") << QByteArray("\\sqrt[3]x") << QByteArray("root(3)(x)");
        QTest::newRow("arcsin(x)") << QByteArray("arcsin(x)") << QByteArray("\\sin^{-1}x") << QByteArray("sin^-1x");
        QTest::newRow("log(2,8)") << QByteArray("log(2,8)") << QByteArray("\\log_28") << QByteArray("log_2 8");
    }

    void parsedTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, tex);
        QFETCH(QByteArray, asciiMath);
        const MExpression tree(text.constData());
        QCOMPARE(::tex(tree), tex);
        QCOMPARE(::ascii(tree), asciiMath);
    }

    // Runs the shared table again with a comma as the decimal separator in both the C library and
    // Qt. The texts must not change: 2.5x has to stay 2.5x, since 2,5x would read as 2 followed by
    // 5x.
    void textsUnderCommaLocale()
    {
        // With a null pointer setlocale only reports the current setting. A later setlocale call
        // may overwrite the string it returns, so it is copied into a QByteArray at once.
        const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
        // A setlocale call that fails leaves the locale as it was, so skipping at this point
        // leaves nothing to restore.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            QSKIP("the de_DE.UTF-8 locale is not installed");
        // A default-constructed QLocale copies the current default, which is kept here for the way
        // back.
        const QLocale savedLocale;
        // Both settings are needed: C functions such as printf follow LC_NUMERIC, while Qt code
        // that uses a default QLocale follows this one.
        QLocale::setDefault(QLocale(QLocale::German));
        // Differences are collected instead of compared in the loop, because a failing QCOMPARE
        // would return at once and leave the German settings on for later tests.
        QStringList differing;
        // The table is built anew after the switch, so constructing the trees is exercised under
        // the comma locale too, not just writing them.
        for (MarkupCase& c : markupCases()) {
            if (tex(c.tree) != c.tex || ascii(c.tree) != c.asciiMath)
                differing << c.name;
        }
        QLocale::setDefault(savedLocale);
        std::setlocale(LC_NUMERIC, saved.constData());
        // Compared only once both locales are back. An empty list joins to an empty string;
        // otherwise the failure message names the rows that differ.
        QCOMPARE(differing.join(", "), QString());
    }

    // Style 1 writes single brackets, 2 hollow brackets and 3 the floor sign. In TeX a plain x
    // gets fixed delimiters and a stacked fraction gets growing ones, such as \left[ and \right].
    // AsciiMath writes styles 1 and 2 alike, as [x].
    void greatestInteger_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<MExpression>("argument");
        QTest::addColumn<QByteArray>("tex");
        QTest::addColumn<QByteArray>("asciiMath");
        const MExpression x = var('x');
        const MExpression stacked = MExpression::makeQuotient(x, num(2));
        QTest::newRow("single bracket") << 1 << x << QByteArray("[x]") << QByteArray("[x]");
        QTest::newRow("single bracket, stacked") << 1 << stacked << QByteArray("\\left[\\frac x2\\right]")
                                                 << QByteArray("[x/2]");
        QTest::newRow("hollow bracket") << 2 << x << QByteArray("\\llbracket x\\rrbracket") << QByteArray("[x]");
        QTest::newRow("hollow bracket, stacked")
            << 2 << stacked << QByteArray("\\llbracketstr\\frac x2\\rrbracketstr") << QByteArray("[x/2]");
        QTest::newRow("floor") << 3 << x << QByteArray("\\lfloor x\\rfloor") << QByteArray("|__x__|");
        QTest::newRow("floor, stacked") << 3 << stacked << QByteArray("\\left\\lfloor\\frac x2\\right\\rfloor")
                                        << QByteArray("|__x/2__|");
    }

    void greatestInteger()
    {
        QFETCH(int, style);
        QFETCH(MExpression, argument);
        QFETCH(QByteArray, tex);
        QFETCH(QByteArray, asciiMath);
        // Built before the style is set, so the rows hold only if the style is read while the text
        // is written and not stored in the tree.
        const MExpression floor = markupUnary(KindGreatestInteger, argument);
        withNotationStyles(style, 0, [&] {
            QCOMPARE(::tex(floor), tex);
            QCOMPARE(::ascii(floor), asciiMath);
        });
    }

    // Style 0 writes the two counts as subscripts around the letter, style 1 as a function call.
    // The first subscript has nothing before it to hang on, so AsciiMath opens with the empty
    // group {::}. A sum is held together in the subscript by braces in TeX, _{n+1}, and by
    // parentheses in AsciiMath, _(n+1).
    void combinatorics_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<MExpression>("tree");
        QTest::addColumn<QByteArray>("tex");
        QTest::addColumn<QByteArray>("asciiMath");
        const MExpression perm = node(KindPermutations, {num(5), num(3)});
        const MExpression comb = node(KindCombinations, {sum({var('n'), num(1)}), num(3)});
        const MExpression stacked = node(KindCombinations, {MExpression::makeQuotient(var('n'), num(2)), num(3)});
        QTest::newRow("perm, subscript") << 0 << perm << QByteArray("{_5P_3}") << QByteArray("{::}_5P_3");
        QTest::newRow("perm, function") << 1 << perm << QByteArray("P(5,3)") << QByteArray("P(5,3)");
        QTest::newRow("comb of n+1, subscript") << 0 << comb << QByteArray("{_{n+1}C_3}")
                                                << QByteArray("{::}_(n+1)C_3");
        QTest::newRow("comb of n+1, function") << 1 << comb << QByteArray("C(n+1,3)") << QByteArray("C(n+1,3)");
        QTest::newRow("comb of a stacked fraction, function")
            << 1 << stacked << QByteArray("C\\left(\\frac n2,3\\right)") << QByteArray("C(n/2,3)");
    }

    void combinatorics()
    {
        QFETCH(int, style);
        QFETCH(MExpression, tree);
        QFETCH(QByteArray, tex);
        QFETCH(QByteArray, asciiMath);
        // These trees contain no greatest integer node, so the 3 merely fills the first argument.
        withNotationStyles(3, style, [&] {
            QCOMPARE(::tex(tree), tex);
            QCOMPARE(::ascii(tree), asciiMath);
        });
    }

    // Pins the depth limit from both sides: 5000 nested bars must give the marker, and 100 nested
    // factorials the full text.
    void depthIsBounded()
    {
        // Nested far beyond what the writer follows: the marker instead of a stack overflow.
        MExpression deep = var('x');
        for (int i = 0; i < 5000; ++i) {
            MExpression wrapper;
            wrapper.setKind(KindAbsoluteValue);
            // Moving asks for the tree to be handed over instead of copied. A copy at each level
            // would add up to 1 + 2 + ... + 5000, about 12.5 million nodes.
            wrapper.operands().append(new MExpression(std::move(deep)));
            // deep was moved from in the line above, so it is given a new value here before
            // anything reads it again.
            deep = std::move(wrapper);
        }
        // The marker stands for the whole text: no opening bars of the outer levels may be left in
        // front of it.
        QCOMPARE(tex(deep), QByteArray("\\text{Illegal Expression}"));
        QCOMPARE(ascii(deep), QByteArray("text(Illegal Expression)"));

        // A moderately deep tree is written in full.
        MExpression nested = var('x');
        QByteArray expected("x");
        for (int i = 0; i < 100; ++i) {
            nested = markupUnary(KindFactorial, nested);
            // The innermost factorial is x!, since a single letter needs no parentheses. Each
            // later round wraps what is there: (x!)!, then ((x!)!)!. After 100 rounds the text has
            // 2 + 99 * 3 = 299 characters.
            expected = i == 0 ? expected + "!" : "(" + expected + ")!";
        }
        QCOMPARE(tex(nested), expected);
    }

    // A sign is expected where plain juxtaposition could be misread: 2 x goes without one, but 2 3
    // would look like 23. A fraction of numbers may stand directly before a letter, as in 1/2 x,
    // while x/2 y, with a letter in the fraction, needs the sign.
    void productSign_data()
    {
        QTest::addColumn<MExpression>("left");
        QTest::addColumn<MExpression>("right");
        // Each row passes 0, because the left factor is the first of the two in the product.
        QTest::addColumn<int>("leftIndex");
        // Marks a left factor of 1 or -1 that is not written out. With 1 before 3 only the 3
        // remains, so no sign is due, although 2 before 3 needs one.
        QTest::addColumn<bool>("leadingUnit");
        QTest::addColumn<bool>("sign");
        const MExpression x = var('x');
        const MExpression two = num(2);
        const MExpression sinX = markupUnary(KindSin, x);
        const MExpression rootX = MExpression(KindRoot, new MExpression(2), new MExpression(x));
        const MExpression half = MExpression::makeQuotient(num(1), num(2));
        QTest::newRow("2 x") << two << x << 0 << false << false;
        QTest::newRow("2 3") << two << num(3) << 0 << false << true;
        QTest::newRow("x y") << x << var('y') << 0 << false << true;
        QTest::newRow("-1 x, leading unit") << num(-1) << x << 0 << true << false;
        QTest::newRow("1 3, leading unit") << num(1) << num(3) << 0 << true << false;
        QTest::newRow("2 sin x") << two << sinX << 0 << false << false;
        QTest::newRow("sin x cos x") << sinX << markupUnary(KindCos, x) << 0 << false << false;
        QTest::newRow("sin x (x+1)") << sinX << sum({x, num(1)}) << 0 << false << true;
        QTest::newRow("(x+1)(x-1)") << sum({x, num(1)}) << sum({x, num(-1)}) << 0 << false << false;
        QTest::newRow("1/2 x") << half << x << 0 << false << false;
        QTest::newRow("1/2 y/2") << half << MExpression::makeQuotient(var('y'), two) << 0 << false << true;
        QTest::newRow("x/2 y") << MExpression::makeQuotient(x, two) << var('y') << 0 << false << true;
        QTest::newRow("1/2 sqrt x") << half << rootX << 0 << false << false;
        QTest::newRow("2 sqrt x") << two << rootX << 0 << false << false;
        QTest::newRow("sqrt x sqrt y") << rootX << MExpression(KindRoot, new MExpression(2), new MExpression(var('y')))
                                       << 0 << false << true;
        QTest::newRow("x^2 y") << MExpression::makePower(x, two) << var('y') << 0 << false << true;
        QTest::newRow("x^2 y^2") << MExpression::makePower(x, two) << MExpression::makePower(var('y'), two) << 0
                                 << false << false;
        QTest::newRow("2 x^2") << two << MExpression::makePower(x, two) << 0 << false << false;
        QTest::newRow("2x 3") << product({two, x}) << num(3) << 0 << false << true;
        QTest::newRow("|x| |y|") << markupUnary(KindAbsoluteValue, x) << markupUnary(KindAbsoluteValue, var('y')) << 0 << false
                                 << true;
        QTest::newRow("ln x x") << MExpression(KindLog, new MExpression(MExpression::constantE), new MExpression(x))
                                << x << 0 << false << true;
        QTest::newRow("2 3!") << two << markupUnary(KindFactorial, num(3)) << 0 << false << true;
        QTest::newRow("3! 4!") << markupUnary(KindFactorial, num(3)) << markupUnary(KindFactorial, num(4)) << 0 << false
                               << false;
        // The display option decides this pair: in parentheses the imaginary unit can follow the 2
        // directly, bare it needs the sign.
        QTest::newRow("2 i, imaginary in parentheses")
            << two << styled(numberLeaf(MNumber::imaginaryUnit), ImaginaryInParentheses) << 0 << false << false;
        QTest::newRow("2 i, imaginary bare") << two << numberLeaf(MNumber::imaginaryUnit) << 0 << false << true;
    }

    void productSign()
    {
        QFETCH(MExpression, left);
        QFETCH(MExpression, right);
        QFETCH(int, leftIndex);
        QFETCH(bool, leadingUnit);
        QFETCH(bool, sign);
        // The question goes to a product node built from the two factors. The left and right
        // passed to it are the fetched trees, separate objects from the operands inside owner.
        const MExpression owner = product({left, right});
        MExpression scratch;
        QCOMPARE(owner.needsProductSign(left, right, leftIndex, leadingUnit, &scratch), sign);
    }

    // True means the tree must be wrapped before an exponent is put on it. Without parentheses the
    // exponent would take only the last part: in 2x^3 just the x is cubed, and the same goes for
    // -2, 3i and 1 1/2. |x| and floor x bring their own delimiters and need no more.
    void parenthesesAsBase_data()
    {
        QTest::addColumn<MExpression>("base");
        QTest::addColumn<bool>("parentheses");
        QTest::newRow("2") << num(2) << false;
        QTest::newRow("-2") << num(-2) << true;
        QTest::newRow("2.5") << numberLeaf(MNumber(2.5)) << false;
        QTest::newRow("1 1/2") << numberLeaf(MNumber(3, 2, true, false)) << true;
        QTest::newRow("x") << var('x') << false;
        QTest::newRow("pi") << MExpression(MTerm(SpecialPi, 1, 1)) << false;
        QTest::newRow("2x") << MExpression(MTerm(MNumber(2), MVariablePower('x', 1))) << true;
        QTest::newRow("x^2 as a term") << var('x', 2) << true;
        QTest::newRow("i") << numberLeaf(MNumber::imaginaryUnit) << false;
        QTest::newRow("3i") << numberLeaf(MNumber(3, true)) << true;
        QTest::newRow("|x|") << markupUnary(KindAbsoluteValue, var('x')) << false;
        QTest::newRow("floor x") << markupUnary(KindGreatestInteger, var('x')) << false;
        QTest::newRow("x+1") << sum({var('x'), num(1)}) << true;
        QTest::newRow("sin x") << markupUnary(KindSin, var('x')) << true;
    }

    void parenthesesAsBase()
    {
        QFETCH(MExpression, base);
        QFETCH(bool, parentheses);
        QCOMPARE(base.needsParenthesesAsBase(), parentheses);
    }

    // Rows named 101 leave the quotient as built, 102 sets QuotientDivisionSign and 103 sets
    // QuotientBuiltUpForTerms. Under the last, x/2 stays a built-up fraction, while a mixed number
    // or the sum x+1 as numerator turns it into a one-line quotient.
    void builtUpFraction_data()
    {
        QTest::addColumn<MExpression>("quotient");
        QTest::addColumn<bool>("builtUp");
        const MExpression xOver2 = MExpression::makeQuotient(var('x'), num(2));
        const MExpression mixedOver2 = MExpression::makeQuotient(numberLeaf(MNumber(3, 2, true, false)), num(2));
        const MExpression sumOver2 = MExpression::makeQuotient(sum({var('x'), num(1)}), num(2));
        QTest::newRow("101") << xOver2 << true;
        QTest::newRow("101, mixed numerator") << mixedOver2 << true;
        QTest::newRow("102") << styled(xOver2, QuotientDivisionSign) << false;
        QTest::newRow("103, two terms") << styled(xOver2, QuotientBuiltUpForTerms) << true;
        QTest::newRow("103, mixed numerator") << styled(mixedOver2, QuotientBuiltUpForTerms) << false;
        QTest::newRow("103, sum numerator") << styled(sumOver2, QuotientBuiltUpForTerms) << false;
    }

    void builtUpFraction()
    {
        QFETCH(MExpression, quotient);
        QFETCH(bool, builtUp);
        QCOMPARE(quotient.drawsAsBuiltUpFraction(), builtUp);
    }

    // Mode 2 hands out the shorter delimited form, TeX when AsciiMath cannot write the tree.
    void shorterDelimitedForm()
    {
        // The TeX form \(\frac x2\) takes 12 characters and the AsciiMath form, x/2 between
        // backticks, takes 5, so AsciiMath is handed out.
        MExpression xOver2("x/2");
        QCOMPARE(xOver2.delimitedMarkup(NotationShorter).toByteArray(), QByteArray("`x/2`"));
        // Style 2 is the hollow bracket. supportsNotation refuses AsciiMath for it, although
        // toMarkup still writes [x], so the choice has to fall on TeX whatever the lengths are.
        withNotationStyles(2, 0, [] {
            MExpression floor = markupUnary(KindGreatestInteger, var('x'));
            QVERIFY(!floor.supportsNotation(NotationAsciiMath));
            const QByteArray tex = floor.markup(NotationTeX).toByteArray();
            QCOMPARE(floor.delimitedMarkup(NotationShorter).toByteArray(), "\\(" + tex + "\\)");
        });
    }
};

// The class with Q_OBJECT is declared in a source file, not a header, so the generated moc code
// has to be included after it; without that include its meta-object would be undefined at link
// time.
VELTO_TEST_CLASS(TstMarkup)
#include "tst_markup.moc"
