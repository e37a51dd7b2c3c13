/*
 * Checks the helpers that build AsciiMath and TeX strings, along with expression queries, factor
 * pair stepping, factor signs, and math pens and fonts. Most checks are table driven: a slot
 * ending in _data fills rows, and the slot of the same name without that suffix runs once per row
 * and compares the result as QString. The other slots build their inputs locally and compare
 * directly. The slots share no members, so they do not depend on each other's order. The one
 * global they write is the greatest-integer style, which a scope object puts back.
 */
#include "coblist.h"
#include "markuphelpers.h"
#include "mathglyphs.h"
#include "mexpression.h"
#include "mintpolynomial.h"
#include "mnumber.h"
#include "typesettingaids.h"
#include "testregistry.h"
#include "mpreferences.h"

#include <QTest>

namespace {

// Turns results into QString so that QCOMPARE can print both sides when a check fails.
QString text(const CString& s)
{
    return s.toQString();
}

// Puts a pair into one string, such as "2,-3" or "i,-12i", so a single comparison covers both
// numbers and their imaginary marks. The comma means the result is never empty, which leaves an
// empty string free to stand for "no next pair" in the nextFactorPair rows.
QString pairText(const MNumber& a, const MNumber& b)
{
    return text(a.plainText()) + QLatin1Char(',') + text(b.plainText());
}

// Lists coefficients from the constant term upwards, the reverse of the constructor's order.
// MIntPolynomial(-1, 1) is -x + 1 and gives {1, -1} here, so expected lists must be read from the
// lowest power.
QList<int> coefficients(const MIntPolynomial& p)
{
    QList<int> list;
    for (int k = 0; k <= p.degree(); ++k)
        list.append(p.coefficient(k));
    return list;
}

// Sets the greatest-integer style for one scope.
class GreatIntStyleScope
{
public:
    // The old style is saved in the initializer list, before the body overwrites it. Swapping
    // these steps would save the new value and leave it set for later tests.
    explicit GreatIntStyleScope(int style) : m_saved(MPreferences::global().greatIntStyle)
    {
        MPreferences::global().greatIntStyle = style;
    }
    // Restoring in the destructor matters because a failing QVERIFY returns from the test function
    // at once. A plain assignment at the end of the block would then be skipped.
    ~GreatIntStyleScope() { MPreferences::global().greatIntStyle = m_saved; }

private:
    int m_saved;
};

} // namespace

// Qt Test finds the private slots by name, so a test and its _data partner have to be renamed
// together. Many slots carry the name of the free function they test. Inside the class that name
// means the slot, hence the leading :: on those calls.
class TstMarkupHelpers : public QObject
{
    Q_OBJECT

private slots:
    void joinNotationText_data()
    {
        // Notation 1 selects AsciiMath and 0 selects TeX. The last row passes 2 and expects TeX
        // treatment, so any change to how the notation is tested must keep that fallback.
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("joined");

        // AsciiMath: numbers and keywords across the seam are kept apart.
        QTest::newRow("am digits") << 1 << "2" << "3" << "2 3";
        // Without the blank, "2" and ".5" would merge into the single number 2.5.
        QTest::newRow("am digit point") << 1 << "2" << ".5" << "2 .5";
        QTest::newRow("am letter digit") << 1 << "x" << "2" << "x2";
        QTest::newRow("am digit letter") << 1 << "2" << "x" << "2x";
        QTest::newRow("am ox") << 1 << "o" << "x" << "o x";
        QTest::newRow("am arrow") << 1 << "-" << ">" << "- >";
        QTest::newRow("am sin x") << 1 << "sin" << "x" << "sinx";
        // A keyword matters when it spans the seam: "s" and "in" would form sin. In "sin" + "x"
        // the keyword lies wholly on the left, so no blank is added.
        QTest::newRow("am s in") << 1 << "s" << "in" << "s in";
        QTest::newRow("am keyword in left only") << 1 << "ox" << "a" << "oxa";
        QTest::newRow("am keyword in right only") << 1 << "a" << "ox" << "aox";
        // The seam falls inside twoheadrightarrowtail, which has 7 + 14 = 21 letters. The next row
        // moves the seam to after letter 20, so the search has to look back at least 20 characters
        // to see the whole keyword.
        QTest::newRow("am longest keyword") << 1 << "twohead" << "rightarrowtail" << "twohead rightarrowtail";
        QTest::newRow("am 21-letter keyword") << 1 << "twoheadrightarrowtai" << "l" << "twoheadrightarrowtai l";
        // The left piece has 28 characters, more than the longest keyword tried here, and the
        // match "ox" starts at its very last one. A search that looks back a limited distance must
        // count from the end of the left piece.
        QTest::newRow("am long left") << 1 << "abcdefghijklmnopqrstuvwxyz+o" << "x" << "abcdefghijklmnopqrstuvwxyz+o x";
        QTest::newRow("am backslashes") << 1 << "\\" << "\\" << "\\ \\";
        QTest::newRow("am after multibyte") << 1 << QString::fromUtf8("\u03b1o") << "x" << QString::fromUtf8("\u03b1o x");
        QTest::newRow("am empty left") << 1 << "" << "x" << "x";
        QTest::newRow("am empty right") << 1 << "x" << "" << "x";

        // TeX: only a control word running into a letter needs a blank.
        QTest::newRow("tex alpha x") << 0 << "\\alpha" << "x" << "\\alpha x";
        // In these literals each pair of backslashes is one character. The left piece is therefore
        // a complete TeX line break, and a following letter cannot extend it. A single backslash,
        // as in the next row, would turn into the command \x without the blank.
        QTest::newRow("tex line break x") << 0 << "\\\\" << "x" << "\\\\x";
        QTest::newRow("tex backslash x") << 0 << "\\" << "x" << "\\ x";
        // Three backslashes before alpha are a line break followed by \alpha. The length of the
        // run decides: an odd run leaves one backslash to start a control word, so the x needs a
        // blank.
        QTest::newRow("tex odd run then word") << 0 << "\\\\\\alpha" << "x" << "\\\\\\alpha x";
        QTest::newRow("tex 2x") << 0 << "2" << "x" << "2x";
        QTest::newRow("tex digits") << 0 << "2" << "3" << "23";
        QTest::newRow("tex alpha 2") << 0 << "\\alpha" << "2" << "\\alpha2";
        QTest::newRow("tex frac brace") << 0 << "\\frac" << "{a}" << "\\frac{a}";
        QTest::newRow("tex ox") << 0 << "o" << "x" << "ox";
        QTest::newRow("other notation as tex") << 2 << "\\pi" << "r" << "\\pi r";
    }

    void joinNotationText()
    {
        QFETCH(int, notation);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, joined);
        // Without the :: the name would resolve to this slot, which takes no arguments, and the
        // call would not compile.
        QCOMPARE(text(::joinNotationText(notation, CString(left), CString(right))), joined);
    }

    void joinSeveralPieces()
    {
        QCOMPARE(text(::joinNotationText(1, "s", "i", "n")), QStringLiteral("si n"));
        // The empty piece must not hide the seam between 2 and 3. The blank is still needed there,
        // or the result would read as 1 and 23.
        QCOMPARE(text(::joinNotationText(1, "1", "2", "", "3")), QStringLiteral("1 2 3"));
        QCOMPARE(text(::joinNotationText(0, "\\pi", "r", "\\alpha", "x", "2")), QStringLiteral("\\pi r\\alpha x2"));
        QCOMPARE(text(::joinNotationText(0, "\\pi", "r", "\\alpha", "x", "2", "y")),
                 QStringLiteral("\\pi r\\alpha x2y"));
    }

    // The flags tell whether a subscript or a power at the top level may belong to the operand.
    // Scripts inside a group do not count, so "(x^2)" passes with both flags off.
    void isSingleAsciiMathOperand_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("allowSubscript");
        QTest::addColumn<bool>("allowSuperscript");
        QTest::addColumn<bool>("single");

        QTest::newRow("letter") << "x" << false << false << true;
        QTest::newRow("minus digit") << "-3" << false << false << true;
        QTest::newRow("decimal") << "2.5" << false << false << true;
        QTest::newRow("negative decimal") << "-12.75" << false << false << true;
        QTest::newRow("greek") << "pi" << false << false << true;
        QTest::newRow("integral sign") << "int" << false << false << true;
        QTest::newRow("function blank") << "sin x" << false << false << true;
        QTest::newRow("function group") << "sin(x+1)" << false << false << true;
        QTest::newRow("nested functions") << "abs sin x" << false << false << true;
        QTest::newRow("root") << "root(3)(x)" << false << false << true;
        QTest::newRow("frac") << "frac(1)(x+2)" << false << false << true;
        QTest::newRow("text") << "text(abc)" << false << false << true;
        QTest::newRow("group") << "(x+1)" << false << false << true;
        QTest::newRow("sum") << "x+1" << false << false << false;
        QTest::newRow("product") << "2x" << false << false << false;
        QTest::newRow("text then more") << "text(a)b" << false << false << false;
        // A function takes just the next operand. In "sin 2x" that is 2, which leaves x over, so
        // the text is not a single operand.
        QTest::newRow("function of product") << "sin 2x" << false << false << false;
        QTest::newRow("root one group") << "root(3)" << false << false << false;
        QTest::newRow("root empty second") << "root(3)()" << false << false << false;
        QTest::newRow("two groups") << "(a)(b)" << false << false << false;
        QTest::newRow("empty") << "" << false << false << false;
        QTest::newRow("power refused") << "x^2" << false << false << false;
        QTest::newRow("power allowed") << "x^2" << false << true << true;
        QTest::newRow("power of group") << "x^(n+1)" << false << true << true;
        // The power ends after n, which leaves "+1" outside. Compare "x^(n+1)" above, where the
        // group keeps the whole exponent together.
        QTest::newRow("power of sum") << "x^n+1" << false << true << false;
        QTest::newRow("double power") << "x^2^3" << false << true << false;
        QTest::newRow("subscript refused") << "x_1" << false << true << false;
        QTest::newRow("subscript allowed") << "x_1" << true << false << true;
        QTest::newRow("subscript then power") << "x_1^2" << true << true << true;
        // Allowing a power does not let a subscript in along with it: the base "x_1" is still
        // refused while the subscript flag is off.
        QTest::newRow("subscript under power refused") << "x_1^2" << false << true << false;
        QTest::newRow("power inside group") << "(x^2)" << false << false << true;
        QTest::newRow("unbalanced") << "x)^2" << false << true << false;
    }

    void isSingleAsciiMathOperand()
    {
        QFETCH(QString, input);
        QFETCH(bool, allowSubscript);
        QFETCH(bool, allowSuperscript);
        QFETCH(bool, single);
        QCOMPARE(::isSingleAsciiMathOperand(CString(input), allowSubscript, allowSuperscript), single);
    }

    // Each command must be followed by exactly as many arguments as it takes: two for \frac, one
    // for \vec and \sqrt, none for \pi. One too few or too many makes the text more, or less, than
    // a single operand.
    void isSingleTeXOperand_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("single");

        QTest::newRow("letter") << "x" << true;
        QTest::newRow("minus") << "-" << true;
        QTest::newRow("braced") << "{x+1}" << true;
        QTest::newRow("symbol") << "\\pi" << true;
        QTest::newRow("symbol trailing blank") << "\\infty " << true;
        QTest::newRow("sqrt digit") << "\\sqrt2" << true;
        QTest::newRow("sqrt blank letter") << "\\sqrt x" << true;
        QTest::newRow("sqrt braced") << "\\sqrt{x+1}" << true;
        QTest::newRow("sqrt index") << "\\sqrt[3]{x}" << true;
        QTest::newRow("frac") << "\\frac{a}{b}" << true;
        // Arguments need no braces: \pi is the numerator and 2 the denominator.
        QTest::newRow("frac of symbols") << "\\frac\\pi2" << true;
        QTest::newRow("vec") << "\\vec{v}" << true;
        QTest::newRow("text") << "\\text{area}" << true;
        QTest::newRow("two letters") << "xy" << false;
        QTest::newRow("two digits") << "12" << false;
        QTest::newRow("frac one argument") << "\\frac{a}" << false;
        QTest::newRow("vec two arguments") << "\\vec{u}{v}" << false;
        QTest::newRow("three arguments") << "\\frac{a}{b}c" << false;
        QTest::newRow("sin x") << "\\sin x" << false;
        QTest::newRow("unknown command") << "\\foo" << false;
        QTest::newRow("sqrt alone") << "\\sqrt" << false;
        QTest::newRow("sqrt sum") << "\\sqrt{x}+1" << false;
        // The index bracket is never closed, so no argument can be told apart from the index and
        // the text is refused.
        QTest::newRow("sqrt unclosed index") << "\\sqrt[3{x}x" << false;
        QTest::newRow("closing brace too many") << "\\vec{v}}" << false;
        QTest::newRow("two groups") << "{a}{b}" << false;
        QTest::newRow("backslash") << "\\" << false;
    }

    void isSingleTeXOperand()
    {
        QFETCH(QString, input);
        QFETCH(bool, single);
        QCOMPARE(::isSingleTeXOperand(CString(input)), single);
    }

    // Braces are added where the text is not one operand already. Empty text is the exception: it
    // is no single operand, yet it stays empty instead of becoming "{}".
    void texBraced_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("braced");

        QTest::newRow("letter") << "x" << "x";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("group") << "{ab}" << "{ab}";
        QTest::newRow("symbol") << "\\pi" << "\\pi";
        QTest::newRow("word") << "ab" << "{ab}";
        QTest::newRow("function") << "\\sin x" << "{\\sin x}";
        QTest::newRow("unknown command") << "\\pix" << "{\\pix}";
        // Starting with { and ending with } is not enough to count as braced. Here the first brace
        // closes after a, so an outer pair is required to hold both groups.
        QTest::newRow("two groups") << "{a}{b}" << "{{a}{b}}";
    }

    void texBraced()
    {
        QFETCH(QString, input);
        QFETCH(QString, braced);
        QCOMPARE(text(::texBraced(CString(input))), braced);
    }

    void texDigits()
    {
        QCOMPARE(text(::texDigits(0)), QStringLiteral("0"));
        QCOMPARE(text(::texDigits(9)), QStringLiteral("9"));
        QCOMPARE(text(::texDigits(10)), QStringLiteral("{10}"));
        // The value is above 2147483647, the largest signed 32-bit number, so it would come out
        // negative if it passed through an int on the way.
        QCOMPARE(text(::texDigits(4000000000u)), QStringLiteral("{4000000000}"));
    }

    void textAndLabelMarkup()
    {
        QCOMPARE(text(textMarkup(true, "area")), QStringLiteral("text(area)"));
        QCOMPARE(text(textMarkup(false, "area")), QStringLiteral("\\text{area}"));
        // One character needs no braces, but a letter needs a blank to keep it out of the command
        // name. The digit in the next check cannot extend \text, so it follows directly.
        QCOMPARE(text(textMarkup(false, "A")), QStringLiteral("\\text A"));
        QCOMPARE(text(textMarkup(false, "5")), QStringLiteral("\\text5"));
        // The one input character becomes the four characters "&lt;", so the need for braces must
        // be judged on the escaped text. Otherwise \text would apply to the & alone.
        QCOMPARE(text(textMarkup(false, "<")), QStringLiteral("\\text{&lt;}"));
        QCOMPARE(text(textMarkup(true, "a<b")), QStringLiteral("text(a&lt;b)"));

        // A label must show its letters, so "pi" is split to stop AsciiMath from reading the Greek
        // letter. "AB" holds no keyword and stays whole.
        QCOMPARE(text(labelMarkup(1, "pi")), QStringLiteral("p i"));
        QCOMPARE(text(labelMarkup(1, "AB")), QStringLiteral("AB"));
        QCOMPARE(text(labelMarkup(0, "pi")), QStringLiteral("pi"));
        QCOMPARE(text(labelMarkup(0, "AB 2")), QStringLiteral("\\textit{AB 2}"));
        QCOMPARE(text(labelMarkup(0, "a<b")), QStringLiteral("\\textit{a&lt;b}"));
        // An empty result means the label has no markup in this notation. An empty label gives the
        // same result, so a caller cannot tell the two apart. QString's == treats null and empty
        // strings as equal, so the comparison works for either.
        QCOMPARE(text(labelMarkup(0, "f{x}")), QString());
        QCOMPARE(text(labelMarkup(1, "AB 2")), QString());
        QCOMPARE(text(labelMarkup(1, "")), QString());
    }

    void relationMarkup_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("asciiMath");
        QTest::addColumn<QString>("tex");

        // AsciiMath gets the word lt, which keeps a raw < out of text that may end up in HTML.
        QTest::newRow("less") << 40 << "lt" << "\\lt";
        QTest::newRow("greater") << 50 << ">" << ">";
        QTest::newRow("less or equal") << 60 << "lt=" << "\\le";
        QTest::newRow("greater or equal") << 70 << ">=" << "\\ge";
        QTest::newRow("not equal") << 100 << "!=" << "\\ne";
        // A code without a relation gives empty text in both notations rather than some default
        // sign.
        QTest::newRow("invalid") << 80 << "" << "";
        QTest::newRow("other") << 0 << "" << "";
    }

    void relationMarkup()
    {
        QFETCH(int, code);
        QFETCH(QString, asciiMath);
        QFETCH(QString, tex);
        QCOMPARE(text(::relationMarkup(true, code)), asciiMath);
        QCOMPARE(text(::relationMarkup(false, code)), tex);
    }

    void escapeHtml_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("escaped");

        QTest::newRow("signs and backquotes") << "a<b & `c`" << "a&lt;b &amp; 'c'";
        // Every second blank of a run becomes &nbsp;, since HTML would otherwise collapse the run.
        // Three blanks turn into blank, &nbsp;, blank, which keeps the width and still allows a
        // line break.
        QTest::newRow("three blanks") << "a   b" << "a &nbsp; b";
        QTest::newRow("four blanks") << "a    b" << "a &nbsp; &nbsp;b";
        // Existing entities are not recognized, so text must pass through escapeHtml just once. A
        // second pass would show the reader the letters of the entity.
        QTest::newRow("entity escaped again") << "&lt;" << "&amp;lt;";
        QTest::newRow("greater") << "x>1" << "x&gt;1";
        // An empty HTML comment separates the backslash from the parenthesis. The reader sees the
        // same characters, but the page source no longer contains the TeX delimiter pair.
        QTest::newRow("tex delimiters") << "\\(x\\)" << "\\<!---->(x\\<!---->)";
        QTest::newRow("plain") << "a b" << "a b";
    }

    void escapeHtml()
    {
        QFETCH(QString, input);
        QFETCH(QString, escaped);
        QCOMPARE(text(::escapeHtml(CString(input))), escaped);
    }

    void isPlainMarkupText()
    {
        QVERIFY(::isPlainMarkupText(1, "a b"));
        // What counts as plain depends on the notation: parentheses delimit text(...) in
        // AsciiMath, while braces delimit \text{...} in TeX. TeX also refuses the pairs \( and \),
        // even when just one of them occurs.
        QVERIFY(!::isPlainMarkupText(1, "f(x)"));
        QVERIFY(::isPlainMarkupText(0, "f(x)"));
        QVERIFY(!::isPlainMarkupText(0, "{x}"));
        QVERIFY(!::isPlainMarkupText(0, "a\\(x"));
        QVERIFY(!::isPlainMarkupText(0, "x\\)"));
    }

    void isDecimalNumberText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("withMinus");
        QTest::addColumn<bool>("withoutMinus");

        QTest::newRow("integer") << "12" << true << true;
        QTest::newRow("decimal") << "2.5" << true << true;
        QTest::newRow("point first") << ".5" << true << true;
        QTest::newRow("negative") << "-12" << true << false;
        // A lone minus is accepted when a minus is allowed, so a true result does not promise that
        // the text holds a digit. A caller that converts the text has to handle this case itself.
        QTest::newRow("minus alone") << "-" << true << false;
        QTest::newRow("point last") << "5." << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("two points") << "1.2.3" << false << false;
        QTest::newRow("letter") << "1a" << false << false;
        QTest::newRow("two minus") << "--1" << false << false;
        QTest::newRow("inner minus") << "1-2" << false << false;
    }

    void isDecimalNumberText()
    {
        QFETCH(QString, input);
        QFETCH(bool, withMinus);
        QFETCH(bool, withoutMinus);
        QCOMPARE(CString(input).isDecimalNumberText(true), withMinus);
        QCOMPARE(CString(input).isDecimalNumberText(false), withoutMinus);
    }

    void indexOfTopLevel_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("index");

        QTest::newRow("plain") << "x^2" << 1;
        // The ^ at index 2 sits at depth one and is passed over. The parenthesis closes at index
        // 4, so the ^ at index 5 is the first one at the top level.
        QTest::newRow("after group") << "(x^2)^3" << 5;
        QTest::newRow("only inside") << "(x^2)" << -1;
        QTest::newRow("none") << "x_1" << -1;
        // The closing parenthesis has no partner, so nothing after it counts as top level and the
        // search gives -1.
        QTest::newRow("closes too early") << "a)^2" << -1;
    }

    void indexOfTopLevel()
    {
        QFETCH(QString, input);
        QFETCH(int, index);
        QCOMPARE(CString(input).indexOfTopLevel('^'), index);
    }

    void isAsciiMathFunctionForm_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("form");

        QTest::newRow("blank letter") << "sin x" << true;
        // The name sin also fits the start of this text but would leave "h(x)". The longer name
        // has to be found for the form to be recognized.
        QTest::newRow("longer name") << "sinh(x)" << true;
        QTest::newRow("number") << "sqrt2" << true;
        QTest::newRow("nested") << "abs sin 3.5" << true;
        QTest::newRow("name alone") << "sin" << false;
        QTest::newRow("product") << "sin 2x" << false;
        QTest::newRow("open parenthesis") << "sin (" << false;
        QTest::newRow("number ending in point") << "log 5." << false;
        QTest::newRow("not a function") << "x" << false;
        QTest::newRow("name then word") << "cosec x" << false;
    }

    void isAsciiMathFunctionForm()
    {
        QFETCH(QString, input);
        QFETCH(bool, form);
        QCOMPARE(CString(input).isAsciiMathFunctionForm(), form);
    }

    void supportsNotation()
    {
        MExpression two(2);
        QVERIFY(two.supportsNotation(NotationTeX));
        QVERIFY(two.supportsNotation(NotationAsciiMath));

        MExpression illegal(3);
        illegal.makeIllegal();
        QVERIFY(!illegal.supportsNotation(NotationTeX));
        // One illegal leaf is enough to refuse the whole tree, even though the other summand is
        // fine.
        MExpression sumWithIllegal = MExpression::makeSum(MExpression(1), illegal);
        QVERIFY(!sumWithIllegal.supportsNotation(NotationAsciiMath));
        MExpression quotient = MExpression::makeQuotient(MExpression(1), MExpression(2));
        QVERIFY(quotient.supportsNotation(NotationAsciiMath));

        // Style 2 of the greatest integer has no AsciiMath form.
        MExpression greatest;
        makeUnaryNode(greatest, KindGreatestInteger, MExpression(2.5));
        // The greatest-integer node sits below a power, so the answer has to come from a walk down
        // the tree. The same object is queried under both styles, which shows that the style is
        // read at query time and not stored when the node is built.
        MExpression power = MExpression::makePower(greatest, MExpression(2));
        {
            GreatIntStyleScope style(2);
            QVERIFY(!power.supportsNotation(NotationAsciiMath));
            QVERIFY(power.supportsNotation(NotationTeX));
        }
        {
            GreatIntStyleScope style(0);
            QVERIFY(power.supportsNotation(NotationAsciiMath));
        }
    }

    void digitAndDecimalCountsWalkTheTree()
    {
        // (12345 / (1.5 + 0.125))^2: the largest counts come from different leaves.
        const MExpression sum = MExpression::makeSum(MExpression(1.5), MExpression(0.125));
        MExpression tree = MExpression::makePower(MExpression::makeQuotient(MExpression(12345), sum), MExpression(2));
        // The 5 comes from 12345 in the numerator, and the 3 decimal places come from 0.125, two
        // levels down in the denominator.
        QCOMPARE(tree.maxDigitCount(), 5);
        QCOMPARE(tree.maxDecimalPlaces(), 3);

        MExpression illegal(7);
        illegal.makeIllegal();
        // An illegal node counts as 0 for both, although the 7 it was made from has one digit.
        QCOMPARE(illegal.maxDigitCount(), 0);
        QCOMPARE(illegal.maxDecimalPlaces(), 0);
    }

    void nextFactorPairEnumeratesAllPairs()
    {
        // Every pair with product 12: positive, negative, then imaginary values of a.
        const QStringList expected = {
            "2,6", "3,4", "4,3", "6,2", "12,1",
            "-1,-12", "-2,-6", "-3,-4", "-4,-3", "-6,-2", "-12,-1",
            "i,-12i", "2i,-6i", "3i,-4i", "4i,-3i", "6i,-2i", "12i,-i",
            "-i,12i", "-2i,6i", "-3i,4i", "-4i,3i", "-6i,2i", "-12i,i",
        };
        MNumber a(1);
        MNumber b(12);
        QStringList pairs;
        // Each call moves both numbers on in place and returns false after the last pair. The
        // starting pair 1,12 is never appended, so the expected list begins at 2,6.
        while (a.nextFactorPair(b)) {
            pairs.append(pairText(a, b));
            QVERIFY(a.multiply(b).equals(MNumber(12)));
            // A sequence that never ends would otherwise loop forever. One pair beyond the
            // expected 23 fails here and leaves the function.
            QVERIFY(pairs.size() <= expected.size());
        }
        QCOMPARE(pairs, expected);
    }

    void nextFactorPair_data()
    {
        QTest::addColumn<MNumber>("a");
        QTest::addColumn<MNumber>("b");
        QTest::addColumn<QString>("next");

        QTest::newRow("last positive") << MNumber(12) << MNumber(1) << "-1,-12";
        QTest::newRow("prime") << MNumber(5) << MNumber(1) << "-1,-5";
        // After the last negative pair the factors turn imaginary, and the product still holds: i
        // times -12i is -12 times i squared, which is 12.
        QTest::newRow("last negative") << MNumber(-12) << MNumber(-1) << "i,-12i";
        QTest::newRow("negative product") << MNumber(1) << MNumber(-6) << "2,-3";
        QTest::newRow("decimal") << MNumber(2.5) << MNumber(2) << "";
        QTest::newRow("zero") << MNumber(0) << MNumber(7) << "";
        // The second argument makes a number imaginary, so this is -12i and i, the last pair of
        // the whole sequence for 12.
        QTest::newRow("complete") << MNumber(-12, true) << MNumber(1, true) << "";
        // The product is 2 to the power 32, which does not fit into 32 bits, so no step is made.
        QTest::newRow("product out of range") << MNumber(65536) << MNumber(65536) << "";
    }

    void nextFactorPair()
    {
        QFETCH(MNumber, a);
        QFETCH(MNumber, b);
        QFETCH(QString, next);
        // The pair is kept as text beforehand because the call changes both numbers. A refused
        // step has to leave them as they were, and the last comparison checks this against the
        // copy.
        const QString before = pairText(a, b);
        const bool stepped = a.nextFactorPair(b);
        QCOMPARE(stepped, !next.isEmpty());
        QCOMPARE(pairText(a, b), stepped ? next : before);
    }

    void normalizeFactorSigns()
    {
        // Descending: -x + 1 and -x - 2 both lead with a minus.
        {
            MIntPolynomial p(-1, 1), q(-1, -2);
            CPtrList list;
            // The list takes addresses of local polynomials, so sign changes are read back
            // directly from p and q. The list is declared after them and is therefore destroyed
            // first.
            list.addTail(&p);
            list.addTail(&q);
            ::normalizeFactorSigns(list, false);
            QCOMPARE(coefficients(p), (QList<int>{-1, 1}));
            QCOMPARE(coefficients(q), (QList<int>{2, 1}));
        }
        // Only one leads with a minus: negating it would change the product.
        {
            MIntPolynomial p(-1, 1), q(1, 2);
            CPtrList list;
            list.addTail(&p);
            list.addTail(&q);
            ::normalizeFactorSigns(list, false);
            QCOMPARE(coefficients(p), (QList<int>{1, -1}));
            QCOMPARE(coefficients(q), (QList<int>{2, 1}));
        }
        // Ascending: the constant coefficients decide, -1 + x and -2 + x.
        {
            // The leading signs would pick r alone, but in ascending order the constants -1 and -2
            // pick p and q. Negating these two keeps the product, and r stays 3 - x.
            MIntPolynomial p(1, -1), q(1, -2), r(-1, 3);
            CPtrList list;
            list.addTail(&p);
            list.addTail(&q);
            list.addTail(&r);
            ::normalizeFactorSigns(list, true);
            QCOMPARE(coefficients(p), (QList<int>{1, -1}));
            QCOMPARE(coefficients(q), (QList<int>{2, -1}));
            QCOMPARE(coefficients(r), (QList<int>{3, -1}));
        }
    }

    void mathPenAndFonts()
    {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(240);
        font.setItalic(true);

        const QPen pen = makeMathPen(font, Qt::blue);
        // The width grows with the pixel size: 240 gives 10, while 23 rounds down to 0. Both fit
        // an integer division by 24. A QPen of width 0 still draws, as a line one pixel wide under
        // any transformation.
        QCOMPARE(pen.width(), 10);
        QCOMPARE(pen.color(), QColor(Qt::blue));
        QCOMPARE(pen.capStyle(), Qt::FlatCap);
        QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
        QFont small(font);
        small.setPixelSize(23);
        QCOMPARE(makeMathPen(small, Qt::black).width(), 0);

        const QFont smaller = threeFifthsSizeFont(font);
        QCOMPARE(smaller.pixelSize(), 144);
        QCOMPARE(smaller.family(), font.family());
        QVERIFY(smaller.italic());

        const QFont half = halfSizeFont(font);
        QCOMPARE(half.pixelSize(), 120);
        // Unlike threeFifthsSizeFont, which keeps the family and the italics, halfSizeFont
        // switches to the symbol font's family and an upright style.
        QCOMPARE(half.family(), symbolFontCopy(font, QFont::StyleNormal).family());
        QCOMPARE(half.style(), QFont::StyleNormal);
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included below
// it. Without that include the meta-object code would be missing and the program would not link.
VELTO_TEST_CLASS(TstMarkupHelpers)
#include "tst_markuphelpers.moc"
