/*
 * Checks how expression text becomes an MExpression tree, along with the text rewriting, name
 * lookup and comma search used for reading it. A tree is printed by shape() as compact prefix
 * text, so one string comparison covers kinds, operand order and leaves, and a failure shows the
 * whole tree. Tables feed text and expected shape to short test bodies that build their own
 * expressions and share no state. The later tests turn to structure and cost: payloads, copies,
 * nesting depth, very long chains, and simplification work measured against the length of the
 * text.
 */
#include "cstring.h"
#include "expressionparser.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mvariablelist.h"
#include "simplifywork.h"
#include "testregistry.h"
#include "textfunctions.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Returns null for a kind without a name here; shape() then prints "kind" and its number, so an
// unexpected node still appears in the failure message.
const char* kindName(int kind)
{
    switch (kind) {
    case KindSum: return "sum";
    case KindProduct: return "prod";
    case KindQuotient: return "quot";
    case KindPower: return "pow";
    case KindAbsoluteValue: return "abs";
    case KindRoot: return "root";
    case KindLog: return "log";
    case KindSin: return "sin";
    case KindCos: return "cos";
    case KindTan: return "tan";
    case KindSec: return "sec";
    case KindCsc: return "csc";
    case KindCot: return "cot";
    case KindArcsin: return "asin";
    case KindArccos: return "acos";
    case KindArctan: return "atan";
    case KindArcsec: return "asec";
    case KindArccsc: return "acsc";
    case KindArccot: return "acot";
    case KindLimit: return "lim";
    case KindComposition: return "compose";
    case KindPrimeDerivative: return "lagrange";
    case KindLeibnizDerivative: return "leibniz";
    case KindGreatestInteger: return "floor";
    case KindFactorial: return "factorial";
    case KindPermutations: return "perm";
    case KindCombinations: return "comb";
    case KindNorm: return "norm";
    default: return nullptr;
    }
}

// A term as written: coefficient (1 and -1 shortened before variables), then its factors.
QByteArray termText(const MTerm& term)
{
    // Coefficient and variables are printed in stored order without tidying, so the order in which
    // the reader stored the factors is part of the comparison.
    QByteArray coefficient = term.coefficient().plainText().toByteArray();
    const MVariableList& variables = term.variables();
    // A plain number returns here, before 1 or -1 could be shortened to nothing or to a lone minus
    // sign.
    if (variables.count() == 0)
        return coefficient;
    // For the variable y, coefficient 1 gives "y", -1 gives "-y" and 3 gives "3y".
    QByteArray text = coefficient == "1" ? QByteArray() : coefficient == "-1" ? QByteArray("-") : coefficient;
    for (int i = 0; i < variables.count(); ++i) {
        const MVariablePower factor = variables.factorAt(i);
        // Pi is held as a single code like any letter, so it needs its name spelled out to be
        // readable in the expected strings.
        text += factor.code() == char(SpecialPi) ? QByteArray("pi") : QByteArray(1, factor.code());
        if (factor.exponent() != 1)
            text += '^' + QByteArray::number(factor.exponent());
    }
    return text;
}

// The tree as kind(operand, ...), term leaves as their text: "sum(prod(2,pow(x,2)),3x,-5)".
QByteArray shape(const MExpression& e)
{
    // Terms end the recursion. They are handled before the name lookup, which has no entry for
    // them.
    if (e.kind() == KindTerm)
        return termText(e.term());
    // An illegal node should have let go of its operands. The different text makes one that kept
    // them fail against a plain "illegal".
    if (e.kind() == KindIllegal)
        return e.operands().isEmpty() ? "illegal" : "illegal-with-operands";
    const char* name = kindName(e.kind());
    QByteArray text = name ? QByteArray(name) : "kind" + QByteArray::number(e.kind());
    text += '(';
    // Children are printed by the same function, so its recursion goes as deep as the tree.
    for (int i = 0; i < e.operands().count(); ++i)
        text += (i ? "," : "") + shape(*e.operands().at(i));
    return text + ')';
}

QByteArray shapeOf(const char* text)
{
    return shape(MExpression(text));
}

// A node of a payload kind holds its object; every other node holds none.
bool payloadsInPlace(const MExpression& e)
{
    // The two arrays run in parallel: entry i of kinds names the kind that owns entry i of
    // payloads, so a new payload kind needs an entry in both and a larger loop bound.
    const void* payloads[] = {e.matrix(), e.summation(), e.evaluation(), e.integral(), e.vectorVariable(),
                              e.vector2D(), e.vector3D()};
    const int kinds[] = {KindMatrix, KindSummation, KindEvaluation, KindIntegral, KindVectorVariable, KindVector2D,
                         KindVector3D};
    for (int i = 0; i < 7; ++i) {
        // Comparing the two conditions catches both mistakes at once: a payload kind without its
        // object and an object left on a node of another kind.
        if ((e.kind() == kinds[i]) != (payloads[i] != nullptr))
            return false;
    }
    for (const MExpression* operand : e.operands()) {
        if (!payloadsInPlace(*operand))
            return false;
    }
    return true;
}

// A leaf counts as 1, so "x" has depth 1 and sin(x) depth 2.
int depthOf(const MExpression& e)
{
    int deepest = 0;
    for (const MExpression* operand : e.operands())
        deepest = std::max(deepest, depthOf(*operand));
    return deepest + 1;
}

std::string repeated(const char* piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

class TstParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void constructorStates();
    void normalize_data();
    void normalize();
    void unaryMinus_data();
    void unaryMinus();
    void functionNames();
    void topLevelComma();
    void wordedLimit_data();
    void wordedLimit();
    void limitDirections();
    void expressionList();
    void numberList();
    void deepInput();
    void treesKeepTheirRules_data();
    void treesKeepTheirRules();
    void longChains();
    void subscriptWorkFollowsTextLength_data();
    void subscriptWorkFollowsTextLength();
};

// Each row pairs a text with its expected shape. The trees are not simplified: sum(1,2,3,4,5)
// stays a sum, so the rows show what the reader builds and not what the value would be.
void TstParser::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // Operators, their order and the minus sign
    QTest::newRow("polynomial") << QByteArray("2x^2+3x-5") << QByteArray("sum(prod(2,pow(x,2)),3x,-5)");
    // The power binds tighter than the minus sign, so at x = 3 the value is -9 and not 9. The
    // minus becomes a factor of -1 around the power.
    QTest::newRow("minus before power") << QByteArray("-x^2") << QByteArray("prod(-1,pow(x,2))");
    QTest::newRow("minus before number power") << QByteArray("-3^2") << QByteArray("prod(-1,pow(3,2))");
    // There is no node for a difference: subtraction is a sum whose second operand is negated.
    QTest::newRow("difference") << QByteArray("x-y") << QByteArray("sum(x,-y)");
    QTest::newRow("double minus") << QByteArray("x - - 1") << QByteArray("sum(x,1)");
    QTest::newRow("leading plus") << QByteArray("+x") << QByteArray("x");
    QTest::newRow("minus parenthesis") << QByteArray("-(x+1)") << QByteArray("prod(-1,sum(x,1))");
    QTest::newRow("minus function") << QByteArray("-sin(x)") << QByteArray("prod(-1,sin(x))");
    // Grouping matters for the value: 8/4/2 read to the left is 1, while the other way it would be
    // 4.
    QTest::newRow("quotients to the left") << QByteArray("a/b/c") << QByteArray("quot(quot(a,b),c)");
    // Powers group the other way, so this is 2^9 = 512 and not 8^2 = 64.
    QTest::newRow("powers to the right") << QByteArray("2^3^2") << QByteArray("pow(2,pow(3,2))");
    QTest::newRow("quotient times") << QByteArray("a/b*c") << QByteArray("prod(quot(a,b),c)");
    // A quotient takes just its direct neighbours, so a*b/c is a times b/c, and a/b*c in the row
    // before is a/b times c.
    QTest::newRow("times quotient") << QByteArray("a*b/c") << QByteArray("prod(a,quot(b,c))");
    // A number and the letters joined to it form one term, which goes below the line as a whole:
    // at x = 3 this is 2/9, not 2. The next row shows the same for an exponent.
    QTest::newRow("over term") << QByteArray("2/3x") << QByteArray("quot(2,3x)");
    QTest::newRow("term exponent") << QByteArray("x^2y") << QByteArray("pow(x,2y)");
    QTest::newRow("negative exponent") << QByteArray("x^-2") << QByteArray("pow(x,-2)");
    QTest::newRow("minus after caret") << QByteArray("2^-(x)") << QByteArray("pow(2,prod(-1,x))");
    QTest::newRow("decimal base") << QByteArray("1.5^2") << QByteArray("pow(1.5,2)");
    QTest::newRow("pi base") << QByteArray("pi^2") << QByteArray("pow(pi,2)");
    QTest::newRow("pi base root") << QByteArray("pi^(1/2)") << QByteArray("pow(pi,quot(1,2))");
    QTest::newRow("pi base after number") << QByteArray("3pi^2") << QByteArray("prod(3,pow(pi,2))");
    // A missing operand next to a plus reads as 0 and does not make the text illegal.
    QTest::newRow("empty side") << QByteArray("(x+)") << QByteArray("sum(x,0)");
    QTest::newRow("nested sums merge") << QByteArray("(1+2)+(3+(4+5))") << QByteArray("sum(1,2,3,4,5)");
    QTest::newRow("nested products merge") << QByteArray("(a*b)*c*(d*(e*f))*g") << QByteArray("prod(a,b,c,d,e,f,g)");

    // Implicit products
    QTest::newRow("two brackets") << QByteArray("(x+1)(x-1)") << QByteArray("prod(sum(x,1),sum(x,-1))");
    QTest::newRow("digit function") << QByteArray("2sin(x)") << QByteArray("prod(2,sin(x))");
    // f is not a function name, so it is a variable multiplied by the bracket.
    QTest::newRow("unknown name") << QByteArray("f(x)") << QByteArray("prod(f,x)");
    // A digit in front of a function name makes a product, but a letter does not, because the run
    // of letters "xsin" cannot be split with certainty.
    QTest::newRow("letter function") << QByteArray("xsin(x)") << QByteArray("illegal");
    QTest::newRow("function function") << QByteArray("sin(x)cos(x)") << QByteArray("prod(sin(x),cos(x))");
    QTest::newRow("bracket digit") << QByteArray("(x+1)2") << QByteArray("prod(sum(x,1),2)");

    // Brackets and invalid text
    QTest::newRow("double parentheses") << QByteArray("((x))") << QByteArray("x");
    QTest::newRow("empty parentheses") << QByteArray("()") << QByteArray("illegal");
    QTest::newRow("equation") << QByteArray("x=1") << QByteArray("illegal");
    QTest::newRow("unclosed") << QByteArray("(x+1") << QByteArray("illegal");
    // The counts of opening and closing brackets match, so counting alone is not enough; the order
    // has to be checked too.
    QTest::newRow("closed first") << QByteArray("x]+[1") << QByteArray("illegal");
    QTest::newRow("foreign character") << QByteArray("x$1") << QByteArray("illegal");
    // The top node is still a sum. Code that needs to know whether the whole text was readable has
    // to ask isWellFormed(), as the kind of the root does not tell.
    QTest::newRow("illegal part stays in place") << QByteArray("x+sin()") << QByteArray("sum(x,illegal)");

    // Function calls
    QTest::newRow("no argument") << QByteArray("sin()") << QByteArray("illegal");
    QTest::newRow("too few") << QByteArray("root(3)") << QByteArray("illegal");
    QTest::newRow("too many") << QByteArray("abs(2,3)") << QByteArray("illegal");
    QTest::newRow("empty argument") << QByteArray("log(2,)") << QByteArray("illegal");
    // Unlike a sum, a call with one illegal argument becomes illegal as a whole.
    QTest::newRow("illegal argument") << QByteArray("abs(x=1)") << QByteArray("illegal");
    QTest::newRow("capitals") << QByteArray("SIN(x)") << QByteArray("sin(x)");
    // The base comes first in a logarithm, as the index does in a root, so ln and sqrt turn into
    // the general kinds with e or 2 put in front.
    QTest::newRow("ln") << QByteArray("ln(x)") << QByteArray("log(e,x)");
    QTest::newRow("sqrt") << QByteArray("sqrt(x)") << QByteArray("root(2,x)");
    QTest::newRow("root") << QByteArray("root(3, x)") << QByteArray("root(3,x)");
    QTest::newRow("log") << QByteArray("log(2, x+1)") << QByteArray("log(2,sum(x,1))");
    QTest::newRow("arc form") << QByteArray("arcsec(x)") << QByteArray("asec(x)");
    QTest::newRow("floor") << QByteArray("int(x)") << QByteArray("floor(x)");
    QTest::newRow("compose") << QByteArray("compose(f, g, h)") << QByteArray("compose(f,g,h)");
    QTest::newRow("comb") << QByteArray("comb(n+1, 3)") << QByteArray("comb(sum(n,1),3)");
    QTest::newRow("leibniz with two") << QByteArray("leibniz(1, f)") << QByteArray("leibniz(1,f)");
    // The comma inside log belongs to the inner call and must not count as a separator of perm's
    // arguments.
    QTest::newRow("nested call commas") << QByteArray("perm(log(2,8), 1)") << QByteArray("perm(log(2,8),1)");

    // Limits
    QTest::newRow("limit") << QByteArray("lim(x, 0, sin(x)/x)") << QByteArray("lim(x,0,quot(sin(x),x))");
    // The optional fourth operand is the direction: 1 from the right and, as the worded form below
    // shows, -1 from the left.
    QTest::newRow("limit with direction") << QByteArray("lim(x, 0, 1/x, 1)") << QByteArray("lim(x,0,quot(1,x),1)");
    QTest::newRow("worded limit")
        << QByteArray("lim(as [x] approaches [0] of [sin(x)/x] from the left)")
        << QByteArray("lim(x,0,quot(sin(x),x),-1)");
    // "with" is not one of the keywords, so no function is found for the limit and the text is
    // rejected.
    QTest::newRow("worded limit without of")
        << QByteArray("lim(as [x] approaches [0] with [sin(x)/x])") << QByteArray("illegal");
}

void TstParser::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(shapeOf(text.constData()), expected);
}

// The state tells apart trees that look alike: empty text and "0" both read as 0, but only the
// empty one keeps the standard state.
void TstParser::constructorStates()
{
    const MExpression empty("");
    QCOMPARE(shape(empty), QByteArray("0"));
    QCOMPARE(empty.state(), int(StateStandard));

    const MExpression zero("0");
    QCOMPARE(shape(zero), QByteArray("0"));
    QCOMPARE(zero.state(), int(StateChanged));

    // The one operand left of a sum brings no options of its own to the top.
    const MExpression sum("(x)+");
    QCOMPARE(sum.state(), int(StateChanged));
    QCOMPARE(sum.quotientStyle(), int(QuotientBuiltUp));
    QCOMPARE(sum.angleUnit(), int(AngleDegrees));

    QCOMPARE(MExpression("x$").kind(), int(KindIllegal));
    QCOMPARE(MExpression("x$").state(), int(StateChanged));
}

// Normalising drops blanks, writes products out with a star and turns subtraction into adding a
// negative, so later steps can split the text at plain operators.
void TstParser::normalize_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("blanks") << QByteArray(" 2 x + 1 ") << QByteArray("2x+1");
    // Text in square brackets is kept as it stands, inner blanks included, but the blank between
    // the two groups goes.
    QTest::newRow("blanks in brackets stay") << QByteArray("[a b] [c [d e]]") << QByteArray("[a b][c [d e]]");
    QTest::newRow("blanks in quotes stay") << QByteArray("x_\"a b\" c") << QByteArray("x_\"a b\"c");
    QTest::newRow("double minus") << QByteArray("x--1") << QByteArray("x+1");
    // Minus signs cancel in pairs: an even run leaves a plus, an odd run leaves "+-".
    QTest::newRow("triple minus") << QByteArray("x---1") << QByteArray("x+-1");
    QTest::newRow("four minus") << QByteArray("x----1") << QByteArray("x+1");
    QTest::newRow("plus runs") << QByteArray("x+++1") << QByteArray("x+1");
    QTest::newRow("leading plus") << QByteArray("+x") << QByteArray("x");
    QTest::newRow("plus after operators") << QByteArray("2*+3/+x^+2") << QByteArray("2*3/(x)^2");
    QTest::newRow("number base") << QByteArray("12^2") << QByteArray("(12)^2");
    QTest::newRow("decimal base") << QByteArray("1.5^2") << QByteArray("(1.5)^2");
    QTest::newRow("letter base") << QByteArray("2x^2") << QByteArray("2*(x)^2");
    // Only the last letter is the base, since ab^2 means a times b squared; the star and
    // parentheses fix that before the power is split off.
    QTest::newRow("last letter base") << QByteArray("ab^2") << QByteArray("a*(b)^2");
    // A spelled-out name is the exception and is taken whole as the base, in either case and with
    // its spelling kept.
    QTest::newRow("name base") << QByteArray("pi^2") << QByteArray("(pi)^2");
    QTest::newRow("name base after number") << QByteArray("2PI^(1/2)") << QByteArray("2*(PI)^(1/2)");
    QTest::newRow("greek name base") << QByteArray("x+theta^2") << QByteArray("x+(theta)^2");
    // The letters "pi" do not count as the name when another letter stands before them, so the
    // ordinary rule applies and the base is i alone.
    QTest::newRow("letters that are no name") << QByteArray("api^2") << QByteArray("ap*(i)^2");
    // A single character raised to a single digit is the whole text here and stays as it is,
    // without the parentheses that longer texts get.
    QTest::newRow("short number power") << QByteArray("2^3") << QByteArray("2^3");
    QTest::newRow("short letter power") << QByteArray("x^2") << QByteArray("x^2");
    QTest::newRow("bracket base") << QByteArray("(x)^2") << QByteArray("(x)^2");
    QTest::newRow("digit function") << QByteArray("2sin(x)") << QByteArray("2*sin(x)");
    QTest::newRow("bracket bracket") << QByteArray("(x+1)(x-1)") << QByteArray("(x+1)*(x+-1)");
    QTest::newRow("letter bracket") << QByteArray("x(y+1)") << QByteArray("x*(y+1)");
    QTest::newRow("digit bracket") << QByteArray("2(x)") << QByteArray("2*(x)");
    QTest::newRow("unknown name") << QByteArray("f(x)") << QByteArray("f*(x)");
    QTest::newRow("function") << QByteArray("sin(x)") << QByteArray("sin(x)");
    QTest::newRow("letter function") << QByteArray("xsin(x)") << QByteArray("xsin(x)");
    QTest::newRow("bracket digit") << QByteArray("(x+1)2") << QByteArray("(x+1)*2");
    QTest::newRow("function function") << QByteArray("sin(x)cos(x)") << QByteArray("sin(x)*cos(x)");
    QTest::newRow("binary minus") << QByteArray("x-1") << QByteArray("x+-1");
    QTest::newRow("minus bracket") << QByteArray("a-(b)") << QByteArray("a+-(b)");
    // A minus after a comma is treated like a subtraction and gets a plus, although nothing stands
    // before it in that argument.
    QTest::newRow("minus argument") << QByteArray("log(2,-1)") << QByteArray("log(2,+-1)");
    // After a caret, star, plus or opening parenthesis the minus is a sign and gets no plus.
    // Without that rule "x+-1" would gain a further plus each time the text is normalised.
    QTest::newRow("unary minus stays") << QByteArray("2^-1 (-x) 2*-3 x+-1") << QByteArray("2^-1*(-x)*2*-3x+-1");
    // Far more insertions than a fixed reserve would hold.
    QTest::newRow("many insertions")
        << QByteArray(repeated("x-", 200).c_str()) + "x" << QByteArray(repeated("x+-", 200).c_str()) + "x";
}

void TstParser::normalize()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    std::string working(text.constData());
    normalizeExpressionText(working);
    QCOMPARE(QByteArray(working.c_str()), expected);
}

// This pass turns a minus before a bracket or known function into "-1*", so the sign becomes an
// ordinary factor. It also strips parentheses around the whole text.
void TstParser::unaryMinus_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("wrapped twice") << QByteArray("((x+1))") << QByteArray("x+1");
    // The first and last characters are a pair of brackets by look but not by match, so removing
    // them would break the text.
    QTest::newRow("not wrapped") << QByteArray("(x+1)*(x-1)") << QByteArray("(x+1)*(x-1)");
    // Rewritten as 2^-1*(x), this would mean x/2 instead of 2 to the power -x, so a minus after a
    // caret is left for the power to handle.
    QTest::newRow("after caret") << QByteArray("2^-(x)") << QByteArray("2^-(x)");
    QTest::newRow("bracket") << QByteArray("-(x)") << QByteArray("-1*(x)");
    QTest::newRow("square bracket") << QByteArray("-[x]") << QByteArray("-1*[x]");
    QTest::newRow("function") << QByteArray("x-sqrt(4)") << QByteArray("x-1*sqrt(4)");
    // f is not a known function, so the minus stays as it is, as it does before a variable.
    QTest::newRow("unknown name") << QByteArray("-f(4)") << QByteArray("-f(4)");
    QTest::newRow("variable") << QByteArray("x-y") << QByteArray("x-y");
    QTest::newRow("trailing minus") << QByteArray("x-") << QByteArray("x-");
    QTest::newRow("empty parentheses") << QByteArray("()") << QByteArray("");
}

void TstParser::unaryMinus()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    std::string working(text.constData());
    rewriteUnaryMinus(working);
    QCOMPARE(QByteArray(working.c_str()), expected);

    // The in-place form, in a buffer with room for its insertions.
    QByteArray buffer = text + QByteArray(2 * text.size() + 1, '\0');
    // This form cannot enlarge its buffer. A rewrite turns "-" into "-1*" and so adds two
    // characters; with at most one per character, 2 * size spare bytes are enough, and one more
    // holds the terminator.
    rewriteUnaryMinus(buffer.data());
    QCOMPARE(QByteArray(buffer.constData()), expected);
}

// Two lookups with different rules: one looks for a name at the start of a text and wants the
// opening parenthesis after it, the other takes the bare name and rejects "sin(". Both ignore
// case.
void TstParser::functionNames()
{
    for (const char* text : {"Sin(x)", "SIN(x)", "int(x)", "integral(x)", "ln(", "log(", "arccot(1)", "norm("})
        QVERIFY2(startsWithFunctionName(text), text);
    // "sinh(" and "interval(" begin with known names but must not match, so the parenthesis has to
    // follow directly after the full name.
    for (const char* text : {"sin x", "sin", "sinh(x)", "interval(", "lg(", "absolute(x)", "", "magnitude(x)"})
        QVERIFY2(!startsWithFunctionName(text), text);
    QVERIFY(!startsWithFunctionName(nullptr));

    for (const char* word : {"SIN", "abs", "arccot", "compose", "Integral", "norm"})
        QVERIFY2(isKnownFunctionName(CString(word)), word);
    for (const char* word : {"magnitude", "sinh", "lg", "", "sin("})
        QVERIFY2(!isKnownFunctionName(CString(word)), word);
}

// The search begins after the given index, so the result of one call can be passed to the next.
// That is why "," from 0 finds nothing and -1 is the start that includes the first character.
void TstParser::topLevelComma()
{
    // Index 1 is the opening parenthesis of the call; starting there puts the commas between its
    // arguments at the top level.
    QCOMPARE(nextTopLevelComma(CString("f(a,b)"), 1), 3);
    QCOMPARE(nextTopLevelComma(CString("f(a,b)"), 3), -1);
    // The comma at 4 is inside the inner pair, so the first one at the top level is at 7. Square
    // brackets and quotes hide their commas in the same way below.
    QCOMPARE(nextTopLevelComma(CString("f((a,b),c)"), 1), 7);
    QCOMPARE(nextTopLevelComma(CString("f([a,b],c)"), 1), 7);
    QCOMPARE(nextTopLevelComma(CString("f(\"a,b\",c)"), 1), 7);
    QCOMPARE(nextTopLevelComma(CString("a,b"), -1), 1);
    QCOMPARE(nextTopLevelComma(CString(","), 0), -1);
}

void TstParser::wordedLimit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("two-sided") << QByteArray("lim(as[x]approaches[0]of[sin(x)/x])")
                               << QByteArray("lim(x,0,quot(sin(x),x))");
    QTest::newRow("from the right") << QByteArray("lim(as[x]approaches[0]of[1/x]fromtheright)")
                                    << QByteArray("lim(x,0,quot(1,x),1)");
    QTest::newRow("wrapped in brackets") << QByteArray(" [as[x]approaches[2]of[x^2]] ")
                                         << QByteArray("lim(x,2,pow(x,2))");
    QTest::newRow("any case") << QByteArray("AS[x]APPROACHES[0]OF[x]FROMTHELEFT") << QByteArray("lim(x,0,x,-1)");
    // The groups are found by keyword, while the operands keep their fixed order of variable,
    // target and function.
    QTest::newRow("keywords in any order") << QByteArray("of[x]as[t]approaches[0]") << QByteArray("lim(t,0,x)");
    // Each direction found adds its own operand, left before right, so this limit ends up with
    // five.
    QTest::newRow("both directions") << QByteArray("as[x]approaches[0]of[x]fromtheleftfromtheright")
                                     << QByteArray("lim(x,0,x,-1,1)");
    // The direction is matched without blanks. Here it goes unrecognised and the limit silently
    // comes out two-sided, so blanks have to be removed before parseLimit is called.
    QTest::newRow("blanks in direction") << QByteArray("as[x]approaches[0]of[x] from the left")
                                         << QByteArray("lim(x,0,x)");
    QTest::newRow("no of group") << QByteArray("as[x]approaches[0]") << QByteArray("illegal");
    QTest::newRow("unclosed group") << QByteArray("as[x]approaches[0]of[x") << QByteArray("illegal");
}

void TstParser::wordedLimit()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    // Starts out as the number 7, so a failed reading must replace the node with an illegal one
    // and not leave the old value in place.
    MExpression limit(7);
    MExpression::parseLimit(&limit, text.constData());
    QCOMPARE(shape(limit), expected);
    if (limit.kind() == KindLimit)
        QCOMPARE(limit.state(), int(StateChanged));
}

// One node is reused for all three directions, so makeLimit must replace the earlier operands; a
// leftover 1 would make the last limit look like one from the right.
void TstParser::limitDirections()
{
    const MExpression x("x");
    const MExpression zero(0);
    const MExpression f("1/x");
    MExpression limit;

    MExpression::makeLimit(&limit, x, zero, f, 0);
    QCOMPARE(shape(limit), QByteArray("lim(x,0,quot(1,x))"));
    QCOMPARE(limit.state(), int(StateChanged));
    QVERIFY(limit.isTwoSidedLimit());
    QVERIFY(!limit.isLimitFromRight());

    MExpression::makeLimit(&limit, x, zero, f, 1);
    QCOMPARE(shape(limit), QByteArray("lim(x,0,quot(1,x),1)"));
    QVERIFY(limit.isLimitFromRight());
    QVERIFY(!limit.isTwoSidedLimit());

    MExpression::makeLimit(&limit, x, zero, f, -1);
    // A limit from the left has no query of its own: it answers false to both. So do nodes of
    // other kinds, as the last lines show, so the kind has to be checked first.
    QVERIFY(!limit.isLimitFromRight());
    QVERIFY(!limit.isTwoSidedLimit());

    // A fourth operand that is neither direction counts as two-sided; other kinds as neither.
    MExpression odd("lim(x, 0, 1/x, 2)");
    QVERIFY(odd.isTwoSidedLimit());
    QVERIFY(!MExpression("x").isTwoSidedLimit());
    QVERIFY(!MExpression("x").isLimitFromRight());
}

void TstParser::expressionList()
{
    int count = -1;
    CString error;
    // The list is a plain array that the caller owns, hence the array form of unique_ptr, which
    // frees it with delete[].
    std::unique_ptr<MExpression[]> list(parseExpressionList(CString("line(1, 2, x+1, sin(x))"), count, error, 91));
    QVERIFY(list);
    QCOMPARE(count, 4);
    QCOMPARE(shape(list[2]), QByteArray("sum(x,1)"));
    QCOMPARE(shape(list[3]), QByteArray("sin(x)"));
    // The unit passed as 91 must reach the operands inside the call too, since a nested function
    // is evaluated with its own setting.
    QCOMPARE(list[3].angleUnit(), int(AngleRadians));
    QCOMPARE(list[3].operands().at(0)->angleUnit(), int(AngleRadians));

    struct Case
    {
        const char* text;
        const char* message;
    };
    // A missing bracket, an empty list and an empty argument give the same message. An argument
    // that does not read is quoted, so the user can see which one it was.
    for (const Case& c : {Case{"line()", "Function parameter required"}, Case{"line(1,,2)", "Function parameter required"},
                          Case{"line", "Function parameter required"},
                          Case{"line(1,x=2)", "Invalid expression 'x=2'"},
                          Case{"line(1,sin())", "Invalid expression 'sin()'"}}) {
        error = CString();
        // Preset to -1 so that the later check proves a failed call sets the count to 0.
        count = -1;
        QVERIFY2(parseExpressionList(CString(c.text), count, error, 90) == nullptr, c.text);
        QCOMPARE(QByteArray(error.data()), QByteArray(c.message));
        QCOMPARE(count, 0);
    }
}

// Numbers are read as expressions and then approximated, so there are two ways to fail: the text
// does not read, or it reads but has no numeric value.
void TstParser::numberList()
{
    int count = 0;
    CString error;
    std::unique_ptr<double[]> numbers(parseNumberList(CString("f(1, 2^3, sqrt(4), -1/4)"), count, error, 90));
    QVERIFY(numbers);
    QCOMPARE(count, 4);
    QCOMPARE(numbers[0], 1.0);
    QCOMPARE(numbers[1], 8.0);
    QCOMPARE(numbers[2], 2.0);
    QCOMPARE(numbers[3], -0.25);

    // The angle unit reaches the trigonometric functions.
    numbers.reset(parseNumberList(CString("f(sin(90), sin(pi/2))"), count, error, 90));
    QVERIFY(numbers);
    // The same text is read in both units: sin(90) is 1 in degrees and sin(pi/2) is 1 in radians.
    // A tolerance is used because pi and the sine are rounded.
    QVERIFY(std::abs(numbers[0] - 1.0) < 1e-12);
    numbers.reset(parseNumberList(CString("f(sin(90), sin(pi/2))"), count, error, 91));
    QVERIFY(numbers);
    QVERIFY(std::abs(numbers[1] - 1.0) < 1e-12);

    numbers.reset(parseNumberList(CString("line(1, y)"), count, error, 90));
    QVERIFY(!numbers);
    QCOMPARE(QByteArray(error.data()), QByteArray("Could not approximate y"));
    // The list did read as two expressions and only the value of y is missing, so the count stays
    // at 2. A null result, not the count, is the sign of failure.
    QCOMPARE(count, 2);

    numbers.reset(parseNumberList(CString("line(1,,2)"), count, error, 90));
    QVERIFY(!numbers);
    QCOMPARE(QByteArray(error.data()), QByteArray("Function parameter required"));
}

// Every text reads to an illegal node or to a tree that is well formed, holds its payloads where
// its kinds say, equals itself and equals its copy.
void TstParser::treesKeepTheirRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("legal");

    QTest::newRow("subscript comma") << QByteArray("R_,") << false;
    QTest::newRow("subscript comma, capital") << QByteArray("B_,") << false;
    QTest::newRow("subscript underscore") << QByteArray("o__") << false;
    QTest::newRow("subscript that does not read") << QByteArray("x_)") << false;
    // Without a parenthesis after it the name is not a call, so the letters are read as ordinary
    // variables and the payload check must not find an integral object.
    QTest::newRow("integral name before a caret") << QByteArray("integral4^") << true;
    QTest::newRow("integral call to a power") << QByteArray("integral(x)^2") << true;
    QTest::newRow("subscript expression") << QByteArray("x_n+1") << true;
    QTest::newRow("bracketed subscript") << QByteArray("x_[n+1]y") << true;
    QTest::newRow("text subscript") << QByteArray("a_\"max\"") << true;
    QTest::newRow("digit subscript") << QByteArray("theta2") << true;
}

void TstParser::treesKeepTheirRules()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, legal);
    const MExpression e(text.constData());
    // For rejected text the exact shape is compared, which also rules out an illegal node that
    // still has operands.
    if (!legal) {
        QCOMPARE(shape(e), QByteArray("illegal"));
        return;
    }
    QVERIFY(e.isWellFormed());
    QVERIFY(payloadsInPlace(e));
    QVERIFY(e.isSameTree(e));
    // The copy is compared as a tree, so payload objects and subscripts have to be carried over
    // along with the operands.
    const MExpression copy(e);
    QVERIFY(copy.isSameTree(e));
}

void TstParser::deepInput()
{
    // Unbalanced, and balanced but nested far beyond what the reader follows: illegal, no overflow.
    QCOMPARE(shapeOf(repeated("(", 10000).c_str()), QByteArray("illegal"));
    const std::string deepCalls = repeated("sin(", 500) + "x" + repeated(")", 500);
    // Each call around an illegal argument is illegal itself, so the failure travels outward and a
    // single node remains.
    QCOMPARE(shapeOf(deepCalls.c_str()), QByteArray("illegal"));
    // Sums and products keep their legal parts: the part too deep is the illegal node.
    const std::string deepMinus = repeated("-(1+", 500) + "x" + repeated(")", 500);
    // Sums and products do not collapse like that, so this tree survives down to the limit and
    // isWellFormed() has to find the illegal node at the bottom.
    const MExpression minus(deepMinus.c_str());
    QVERIFY(!minus.isWellFormed());
    // The extra 1 allows for the illegal leaf below the deepest level that is still read.
    QVERIFY(depthOf(minus) <= kMaxExpressionTextDepth + 1);

    // Parentheses around the whole text are dropped without nesting.
    const std::string wrapped = repeated("(", 1000) + "x" + repeated(")", 1000);
    QCOMPARE(shapeOf(wrapped.c_str()), QByteArray("x"));

    // Nesting well inside the bound reads in full.
    const std::string nested = repeated("sin(", 100) + "x" + repeated(")", 100);
    const MExpression e(nested.c_str());
    // One level for each of the 100 calls and one for the x.
    QCOMPARE(depthOf(e), 101);
    QVERIFY(e.isWellFormed());
}

void TstParser::longChains()
{
    // Long sums and products are one node each, however many operands they have.
    const std::string sum = repeated("x+", 3000) + "1";
    const MExpression s(sum.c_str());
    QCOMPARE(s.kind(), int(KindSum));
    // There are 3000 times x and the final 1; like terms are not combined while reading.
    QCOMPARE(s.operands().count(), 3001);
    // Depth 2 means a root with its leaves directly below. A nested pair per plus sign would be
    // 3000 levels deep and put every recursive walk of the tree at risk of running out of stack.
    QCOMPARE(depthOf(s), 2);

    const std::string product = repeated("(x-1)", 3000);
    const MExpression p(product.c_str());
    QCOMPARE(p.kind(), int(KindProduct));
    QCOMPARE(p.operands().count(), 3000);
    // The last operand is checked in full, so a chain that was cut short or damaged near its end
    // would be noticed.
    QCOMPARE(shape(*p.operands().at(2999)), QByteArray("sum(x,-1)"));
}

// A subscript holds any expression and is simplified each time a term holding it is normalised
// (approximated, written, compared); hostile ones (chains of subscripts, each the rest of the text;
// quotients without end in an evaluation; derivatives) cost work in proportion to the text, not the
// whole work bound of each simplification.
void TstParser::subscriptWorkFollowsTextLength_data()
{
    QTest::addColumn<QByteArray>("text");

    // No bracket closes these subscripts, so each underscore takes the remaining text as its
    // subscript and the next one nests inside it.
    const QByteArray chain("evalo1NU_Ming_l_o1NU_Mnng_o_Q2l_Uo_Q2l_U_o1NU_Ming_l_o1NU_Ming_o_Q2l_Uo_Q2alo1NU_Ming_l_o1NU_"
                           "Mnng_o_Q2l_Uo_Q2l_U_o1NU_Ming_l_o1NU_Minl_U");
    const QByteArray quotients("B_eval(oogoooo-o/ooox1evs, xxlnDFKaBS-^i, 4)hic-W");
    const QByteArray derivatives("x_[Ix_[1111integral(x-^cot222^,2^t- 1114)intmmmmm-leibniz(2,32+3iarctan--i^p f, t)"
                                 "SBn xDFKegral111105integral(x^, 3114)intmmmmm-leibniz(6,3+3i^i+ -^--Function "
                                 "paramarccoteter requiredi^p f, t)1]SBn xDFKegral(230)x-^]");
    // Written, each subscript level wrote the levels inside it again.
    const QByteArray nested(
        "tiiix_[q/^^2^^2x^x_tiiiiaxevs_[acot/i0iiiiiiiiii+ -/tI^1xi^^-PI^tiiix_[q/^^2^^2x^x_tiiiiaxevs_[acot/"
        "i0iiiiiiiiii+ -/tI^3xi^^-PI^ianx^x_tiiiiaxevs_[acot/i0iiiiiiiiii+ -/tI^3xi^^-PI^ianx_[Lqiiiw/qianx^x"
        "_tiiiiaxevs_[acot/i0iiiiiiiiii+ -li_asiniqli_asini^] ^^] as_[Lqiii/tI^3xi^^-PI^ianx_[Lqiiiw/qli_asin"
        "w/qli_asiniqli_asini^] ^^DFMing] as^^2^3xiiqli_asini^] ^^] as_[Lqiiiw/qli_asiniqli_asini^] ^^] as^^2"
        "^3xi^^-] ^^^-c] ^c");
    QTest::newRow("deep subscript chain") << chain;
    QTest::newRow("endless quotients in a subscript") << quotients;
    QTest::newRow("derivatives in a subscript") << derivatives;
    // The copies are joined with plus signs and the last sign is cut off. Eight times the text may
    // cost about eight times the work, so growth faster than linear breaks the limit.
    QTest::newRow("deep subscript chain, eight times") << QByteArray(chain + '+').repeated(8).chopped(1);
    QTest::newRow("subscripts nested in written subscripts") << nested;
    QTest::newRow("endless quotients, sixteen times") << QByteArray(quotients + '+').repeated(16).chopped(1);
}

// Work is counted in steps and copied nodes, not in seconds, so the result does not depend on the
// speed of the machine.
void TstParser::subscriptWorkFollowsTextLength()
{
    QFETCH(QByteArray, text);
    // One count for reading the text, approximating it and writing it.
    const SimplifyWorkScope work;
    MExpression e(text.constData());
    double value = 0.0;
    // The returned value does not matter, as these texts need not have one; the call is here for
    // the simplification it causes, and so is the writing below.
    e.approximate(&value, 0, 0.0);
    e.toPlainText();
    const long length = text.size();
    // The limit scales with the text: 200 characters may take 20000 steps.
    QVERIFY2(SimplifyWorkScope::steps() <= 100 * length,
             qPrintable(QStringLiteral("%1 steps for %2 characters").arg(SimplifyWorkScope::steps()).arg(length)));
    // Counted separately because a small number of steps can still be expensive when each one
    // copies a large subtree.
    QVERIFY2(SimplifyWorkScope::copies() <= 300 * length,
             qPrintable(QStringLiteral("%1 copied nodes for %2 characters").arg(SimplifyWorkScope::copies()).arg(length)));
}

VELTO_TEST_CLASS(TstParser)
#include "tst_parser.moc"
