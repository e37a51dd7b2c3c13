/*
 * Checks the expression tree as a data structure: building, copying and moving nodes, their
 * archive bytes, small queries on trees, the operand lists and the labels made for angles. Small
 * builders put trees together, and shape and dump turn them back into text, shape with kinds and
 * terms, dump with states and display options as well. The archive tests assemble their bytes word
 * by word, so the layout is checked against fixed data and not just against its own reader.
 * Damaged, cut and too deep data must still leave a tree that can be walked, copied and deleted.
 * Ownership of operands is checked by comparing pointers.
 */
#include "carchive.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mintpolynomial.h"
#include "mlabel.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "moperandlist.h"
#include "mvariablelist.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>

namespace {

// Building trees -------------------------------------------------------------------------------------

// coefficient · letter^exponent
MExpression varLeaf(char letter, int exponent = 1, int coefficient = 1)
{
    // The exponent comes before the coefficient: varLeaf('x', 2, 3) is 3x^2. Zero and negative
    // values are passed on as they are, which variableCount uses for a term 0z.
    return MExpression(MTerm(MNumber(coefficient), MVariablePower(letter, exponent)));
}

// A leaf made from an int starts in state 851, while one from varLeaf starts in 850. That matters
// wherever dump or stored bytes are compared.
MExpression numLeaf(int n)
{
    return MExpression(n);
}

// A nodeWith of the kind holding copies of the operands, state 850.
MExpression nodeWith(int kind, std::initializer_list<MExpression> operands)
{
    // The number of operands is not checked against the kind, so tests can build any combination.
    // The heap copies belong to the new node.
    MExpression e;
    e.setKind(kind);
    for (const MExpression& operand : operands)
        e.operands().append(new MExpression(operand));
    // A default node starts in state 851. Without this line a freshly assembled tree would claim
    // to be in the standard state already.
    e.setState(StateChanged);
    return e;
}

// Reading trees ---------------------------------------------------------------------------------------

QByteArray termText(const MTerm& term)
{
    // The coefficient is written even when it is 1, so x reads as 1x and differs from the plain
    // number 1. An exponent of 1 is left out: 3x^2 times y gives 3x^2y.
    QByteArray text = term.coefficient().plainText().toByteArray();
    const MVariableList& variables = term.variables();
    for (int i = 0; i < variables.count(); ++i) {
        const MVariablePower factor = variables.factorAt(i);
        // Pi is stored under a special code, which is spelled out here; other codes go into the
        // text as a single byte.
        text += factor.code() == char(SpecialPi) ? QByteArray("pi") : QByteArray(1, factor.code());
        if (factor.exponent() != 1)
            text += '^' + QByteArray::number(factor.exponent());
    }
    return text;
}

// The shape of a tree: "t(3x^2)" for a term leaf, "illegal", else kind(operand, …).
QByteArray shape(const MExpression& e)
{
    if (e.kind() == KindTerm)
        return "t(" + termText(e.term()) + ")";
    // An illegal node that still has operands does not take this path. It is written with its kind
    // number and its operands, so leftovers that should have been cleared become visible.
    if (e.kind() == KindIllegal && e.operands().isEmpty())
        return "illegal";
    // Kinds appear as numbers: x + 3 gives 10(t(1x),t(3)), with 10 for a sum, 11 for a product, 12
    // for a quotient and 13 for a power.
    QByteArray text = QByteArray::number(e.kind()) + "(";
    for (int i = 0; i < e.operands().count(); ++i)
        text += (i ? "," : "") + shape(*e.operands().at(i));
    return text + ")";
}

// Everything the archive form carries, for comparing trees field by field.
QByteArray dump(const MExpression& e)
{
    // The cached size box is not part of this text. Tests that care about the cache ask sizeCached
    // or anySizeCached separately.
    QByteArray text = QByteArray::number(e.kind()) + " s" + QByteArray::number(e.state()) + " o"
                      + QByteArray::number(e.quotientStyle()) + "/" + QByteArray::number(e.productSignStyle()) + "/"
                      + QByteArray::number(e.negativeConstantStyle()) + "/" + QByteArray::number(e.imaginaryStyle())
                      + "/" + QByteArray::number(e.angleUnit());
    if (e.kind() == KindTerm)
        text += " t" + termText(e.term()) + " k" + QByteArray::number(e.term().coefficient().kind()) + " ts"
                + QByteArray::number(e.term().state());
    // The brackets and the semicolon after each operand keep the nesting readable, so two
    // different trees cannot run together into the same list of nodes.
    text += " [";
    for (const MExpression* operand : e.operands())
        text += dump(*operand) + ";";
    return text + "]";
}

// Searches the whole tree, since a box left over in some operand would not show at the root.
bool anySizeCached(const MExpression& e)
{
    if (e.sizeCached())
        return true;
    for (const MExpression* operand : e.operands()) {
        if (anySizeCached(*operand))
            return true;
    }
    return false;
}

// The node itself counts, so a leaf gives 1. The damage tests use the number as an upper bound for
// what a load may create.
int nodeCount(const MExpression& e)
{
    int count = 1;
    for (const MExpression* operand : e.operands())
        count += nodeCount(*operand);
    return count;
}

// Archive helpers -------------------------------------------------------------------------------------

QByteArray stored(const MExpression& e)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    MExpression::store(ar, e);
    // The archive works on the local array through a pointer, so it is detached before the array
    // is returned.
    ar.detach();
    return bytes;
}

// The bytes are taken by value because the archive wants a pointer to a changeable array, while
// callers go on using their own. Exceptions pass through to the caller, with e in the state the
// load left it in.
void loadInto(QByteArray bytes, MExpression& e)
{
    CArchive ar(&bytes, CArchive::Load);
    MExpression::load(ar, e);
}

QByteArray int32s(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values) {
        // Words are written with the lowest byte first. Going through an unsigned value keeps the
        // shifts well defined for negative numbers: -100 becomes 9c ff ff ff.
        const quint32 u = quint32(v);
        bytes += char(u & 0xFF);
        bytes += char((u >> 8) & 0xFF);
        bytes += char((u >> 16) & 0xFF);
        bytes += char((u >> 24) & 0xFF);
    }
    return bytes;
}

// A nodeWith header in the current layout with the default options.
QByteArray header(int kind, int state = StateChanged)
{
    // Nine words, 36 bytes: the marker 50, the layout version 3, five display options, the kind
    // and the state. The options start at byte 8 and the imaginary style is at byte 20; several
    // tests overwrite them at these offsets.
    return int32s({50, 3, 101, 201, 302, 402, 90, kind, state});
}

// The integer n as a term in its archive form.
QByteArray integerTerm(int n)
{
    // Eight words with n in the fourth. Together with the header this makes 68 bytes for an
    // integer leaf.
    return int32s({1003, 2, 0, n, -100, 2, 0, 40});
}

QByteArray integerNode(int n)
{
    // The standard state is used because that is what a leaf built from an int has; with
    // StateChanged the bytes would not match those stored for numLeaf(n).
    return header(KindTerm, StateStandard) + integerTerm(n);
}

// A tree that uses every kind the tree code builds, for round trips and damage.
MExpression sampleTree()
{
    // The tree has twenty nodes. Operand 0 is a quotient with operands of its own and operand 1 a
    // power, and several tests reach for them by index. The limit carries the optional fourth
    // operand, so its count has to survive storing.
    const MExpression x = varLeaf('x');
    const MExpression sum = nodeWith(KindSum, {varLeaf('x', 2, 3), numLeaf(-2), MExpression(MNumber(3, 4, false, false))});
    const MExpression quotient = MExpression::makeQuotient(sum, nodeWith(KindRoot, {numLeaf(2), x}));
    const MExpression limit = nodeWith(KindLimit, {x, numLeaf(0), nodeWith(KindSin, {x}), numLeaf(-1)});
    return nodeWith(KindProduct, {quotient, MExpression::makePower(x, numLeaf(2)), limit, nodeWith(KindFactorial, {numLeaf(5)})});
}

} // namespace

class TstExpression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Construction -----------------------------------------------------------------------------------

    void constructors_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("termState");
        QTest::addColumn<int>("coefficientKind");

        // Numbers passed as int or double give a node in state 851; a finished MNumber or MTerm
        // gives 850. The term below has its own state, 40 or 45, which does not follow the node's
        // state.
        QTest::newRow("default") << 0 << QByteArray("t(0)") << 851 << 40 << int(MNumber::Integer);
        QTest::newRow("int 0") << 1 << QByteArray("t(0)") << 851 << 40 << int(MNumber::Integer);
        QTest::newRow("int -7") << 2 << QByteArray("t(-7)") << 851 << 40 << int(MNumber::Integer);
        // A double with a whole value is kept as an Integer, while 2.5 stays a Decimal.
        QTest::newRow("double 2.0") << 3 << QByteArray("t(2)") << 851 << 40 << int(MNumber::Integer);
        QTest::newRow("double 2.5") << 4 << QByteArray("t(2.5)") << 851 << 45 << int(MNumber::Decimal);
        QTest::newRow("number") << 5 << QByteArray("t(1/2)") << 850 << 45 << int(MNumber::Fraction);
        QTest::newRow("term") << 6 << QByteArray("t(1y^3)") << 850 << 40 << int(MNumber::Integer);
    }

    void constructors()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, shape);
        QFETCH(int, state);
        QFETCH(int, termState);
        QFETCH(int, coefficientKind);

        // A row cannot hold a constructor, so it holds a number that picks one here. Any value not
        // listed builds the term 1y^3.
        const MExpression e = which == 0   ? MExpression()
                              : which == 1 ? MExpression(0)
                              : which == 2 ? MExpression(-7)
                              : which == 3 ? MExpression(2.0)
                              : which == 4 ? MExpression(2.5)
                              : which == 5 ? MExpression(MNumber(1, 2, false, false))
                                           : MExpression(MTerm('y', 3));
        // The fetched column hides the helper function of the same name, hence the ::.
        QCOMPARE(::shape(e), shape);
        QCOMPARE(e.state(), state);
        QCOMPARE(e.term().state(), termState);
        QCOMPARE(e.term().coefficient().kind(), coefficientKind);
        QCOMPARE(e.kind(), int(KindTerm));
        QVERIFY(e.operands().isEmpty());
    }

    void defaultDisplayOptions()
    {
        // An initializer list copies its elements, so this also shows that the default options
        // survive a copy.
        for (const MExpression& e : {MExpression(), MExpression(3), MExpression::makeSum(numLeaf(1), numLeaf(2))}) {
            QCOMPARE(e.quotientStyle(), 101);
            QCOMPARE(e.productSignStyle(), 201);
            QCOMPARE(e.negativeConstantStyle(), 302);
            QCOMPARE(e.imaginaryStyle(), 402);
            QCOMPARE(e.angleUnit(), 90);
            QVERIFY(!e.sizeCached());
        }
    }

    void nonFiniteDoublesAreIllegal_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("1/0") << std::numeric_limits<double>::infinity();
        QTest::newRow("-1/0") << -std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    }

    void nonFiniteDoublesAreIllegal()
    {
        QFETCH(double, x);
        const MExpression e(x);
        // An infinity or NaN must not end up inside a term as a coefficient. The node becomes
        // illegal instead, marked as changed and without operands.
        QCOMPARE(e.kind(), int(KindIllegal));
        QCOMPARE(e.state(), 850);
        QVERIFY(e.operands().isEmpty());
    }

    void polynomialConstructor_data()
    {
        QTest::addColumn<int>("a2");
        QTest::addColumn<int>("a1");
        QTest::addColumn<int>("a0");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QByteArray>("shape");

        // A polynomial without terms gives the leaf 0 and not an empty sum. In the same way one
        // remaining term gives a bare leaf and not a sum with a single operand.
        QTest::newRow("zero") << 0 << 0 << 0 << false << QByteArray("t(0)");
        QTest::newRow("one term") << 3 << 0 << 0 << false << QByteArray("t(3x^2)");
        QTest::newRow("constant") << 0 << 0 << -4 << true << QByteArray("t(-4)");
        // The coefficient 0 of x is skipped. Ascending order puts the constant first, descending
        // order the highest power.
        QTest::newRow("ascending") << -2 << 0 << 1 << true << QByteArray("10(t(1),t(-2x^2))");
        QTest::newRow("descending") << -2 << 0 << 1 << false << QByteArray("10(t(-2x^2),t(1))");
        QTest::newRow("three terms") << 1 << -5 << 6 << false << QByteArray("10(t(1x^2),t(-5x),t(6))");
    }

    void polynomialConstructor()
    {
        QFETCH(int, a2);
        QFETCH(int, a1);
        QFETCH(int, a0);
        QFETCH(bool, ascending);
        QFETCH(QByteArray, shape);

        const MIntPolynomial polynomial(a2, a1, a0);
        const MExpression e(polynomial, 'x', ascending);
        QCOMPARE(::shape(e), shape);
        QCOMPARE(e.state(), 851);
        // The terms come out finished: node state 851 and term state 40 on each operand, so the
        // caller need not normalise them again.
        for (const MExpression* child : e.operands()) {
            QCOMPARE(child->state(), 851);
            QCOMPARE(child->term().state(), 40);
        }
        if (e.kind() == KindTerm)
            QCOMPARE(e.term().state(), 40);
    }

    void polynomialConstructorLetterI()
    {
        // The letter i is folded into the coefficient on normalisation, so it stays unnormalised.
        const MExpression e(MIntPolynomial(0, 2, 0), 'i', false);
        QCOMPARE(e.term().state(), 45);
        QCOMPARE(MExpression(MIntPolynomial(), 'x', false).kind(), int(KindTerm));
    }

    void constants()
    {
        // The rows hold references, so the shared constants themselves are examined and not copies
        // of them.
        const struct {
            const MExpression& e;
            QByteArray shape;
            int state;
        } rows[] = {
            {MExpression::zero, "t(0)", 851},     {MExpression::one, "t(1)", 851},
            {MExpression::two, "t(2)", 851},      {MExpression::three, "t(3)", 851},
            {MExpression::four, "t(4)", 851},     {MExpression::ten, "t(10)", 851},
            {MExpression::minusOne, "t(-1)", 851}, {MExpression::constantE, "t(1e)", 850},
            {MExpression::imaginaryUnit, "t(i)", 850},
        };
        for (const auto& row : rows) {
            // The expected texts show a difference: e is a variable with the coefficient 1, while
            // i sits in the coefficient and leaves no variable behind.
            QCOMPARE(shape(row.e), row.shape);
            QCOMPARE(row.e.state(), row.state);
            QCOMPARE(row.e.quotientStyle(), 101);
            QCOMPARE(row.e.angleUnit(), 90);
        }
        QVERIFY(MExpression::one.term().equals(MExpression(1).term()));
    }

    // Copying and moving -------------------------------------------------------------------------------

    void copyIsDeep()
    {
        MExpression source = sampleTree();
        // The box is set last because a write to the state would drop it again. Unlike a load, a
        // copy keeps the cached box.
        source.setSizeBox(MLayoutBox(10, 20, 5));
        const MExpression copy(source);
        QCOMPARE(dump(copy), dump(source));
        QVERIFY(copy.sizeCached());
        QCOMPARE(copy.sizeBox(), MLayoutBox(10, 20, 5));
        QVERIFY(copy.operands().at(0) != source.operands().at(0));

        // Changing or deleting the source leaves the copy alone.
        auto* heapSource = new MExpression(sampleTree());
        const MExpression second(*heapSource);
        const QByteArray before = dump(second);
        // Changing an operand and then deleting the source would both show up in the copy if the
        // two shared nodes.
        heapSource->operands().at(0)->makeIllegal();
        delete heapSource;
        QCOMPARE(dump(second), before);
    }

    void moveConstructor()
    {
        MExpression source = sampleTree();
        const QByteArray before = dump(source);
        MExpression* firstChild = source.operands().at(0);
        const MExpression moved(std::move(source));
        QCOMPARE(dump(moved), before);
        // The same pointer shows that the operand changed owner instead of being copied. The
        // source has to end up empty, or both destructors would free it.
        QCOMPARE(moved.operands().at(0), firstChild);
        QVERIFY(source.operands().isEmpty());
    }

    void moveAssign()
    {
        MExpression source = MExpression::makeSum(varLeaf('x'), numLeaf(3));
        MExpression* first = source.operands().at(0);
        MExpression* second = source.operands().at(1);
        MExpression target = sampleTree();
        target.moveAssign(source);
        QCOMPARE(target.kind(), int(KindSum));
        QCOMPARE(target.operands().count(), 2);
        QCOMPARE(target.operands().at(0), first);
        QCOMPARE(target.operands().at(1), second);
        QCOMPARE(target.state(), 850);
        QVERIFY(source.operands().isEmpty());
        // The source keeps its kind, so it is now a sum without operands and should be assigned
        // anew before it is used as an expression.
        QCOMPARE(source.kind(), int(KindSum));

        // A term leaf brings its term along.
        MExpression leaf = varLeaf('y', 2, 5);
        target.moveAssign(leaf);
        QCOMPARE(shape(target), QByteArray("t(5y^2)"));

        // Moving a node onto itself must not clear it first, since the content to be moved would
        // be lost.
        target.moveAssign(target);
        QCOMPARE(shape(target), QByteArray("t(5y^2)"));
    }

    void assignIsCleanDeepCopy()
    {
        MExpression target = sampleTree();
        const MExpression source = MExpression::makeQuotient(varLeaf('x'), numLeaf(2));
        MExpression::assign(target, source);
        QCOMPARE(dump(target), dump(source));
        QVERIFY(target.operands().at(0) != source.operands().at(0));

        // Self-assignment and assignment from inside the target's own tree.
        target = target;
        QCOMPARE(dump(target), dump(source));
        // The source of this assignment is an operand of the target, so it would be freed together
        // with the old operands. The content has to be secured before the old tree goes, and the
        // expected text is taken beforehand for the same reason.
        MExpression tree = sampleTree();
        const QByteArray part = dump(*tree.operands().at(1));
        tree = *tree.operands().at(1);
        QCOMPARE(dump(tree), part);
    }

    // Builders and in-place operations -----------------------------------------------------------------

    void builders_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("shape");

        const MExpression a = varLeaf('x');
        const MExpression b = numLeaf(3);
        QTest::newRow("sum") << shape(MExpression::makeSum(a, b)) << QByteArray("10(t(1x),t(3))");
        QTest::newRow("product") << shape(MExpression::makeProduct(a, b)) << QByteArray("11(t(1x),t(3))");
        QTest::newRow("quotient") << shape(MExpression::makeQuotient(a, b)) << QByteArray("12(t(1x),t(3))");
        QTest::newRow("power") << shape(MExpression::makePower(a, b)) << QByteArray("13(t(1x),t(3))");
        // The sign is a separate factor -1 in front; the coefficient of x stays 1. A difference is
        // built in the same way, as a sum whose second operand is a product with -1.
        QTest::newRow("negative") << shape(MExpression::makeNegative(a)) << QByteArray("11(t(-1),t(1x))");
        QTest::newRow("difference") << shape(a.makeDifference(b)) << QByteArray("10(t(1x),11(t(-1),t(3)))");
    }

    void builders()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, shape);
        QCOMPARE(built, shape);
    }

    void buildersMarkChangedAndKeepInputs()
    {
        const MExpression a = sampleTree();
        const MExpression b = numLeaf(3);
        const QByteArray before = dump(a);
        for (const MExpression& e : {MExpression::makeSum(a, b), MExpression::makeProduct(a, b),
                                     MExpression::makeQuotient(a, b), MExpression::makePower(a, b),
                                     MExpression::makeNegative(a), a.makeDifference(b)}) {
            // The inputs may be in any state, but the new top node is marked as changed. The dump
            // of a after the loop shows that the builders worked on copies.
            QCOMPARE(e.state(), 850);
            QCOMPARE(e.quotientStyle(), 101);
        }
        QCOMPARE(dump(a), before);
    }

    void multiplyBy()
    {
        MExpression product = MExpression::makeProduct(varLeaf('x'), numLeaf(2));
        // A product takes the new factor directly into its list; any other node is first wrapped
        // as the first factor of a new product, as the sum below shows.
        product.multiplyBy(varLeaf('y'));
        QCOMPARE(shape(product), QByteArray("11(t(1x),t(2),t(1y))"));
        QCOMPARE(product.state(), 850);

        MExpression sum = MExpression::makeSum(varLeaf('x'), numLeaf(2));
        // The state is set so that both effects can be told apart: the new product must be 850,
        // while the sum that has moved down keeps 851.
        sum.setState(StateStandard);
        sum.multiplyBy(numLeaf(3));
        QCOMPARE(shape(sum), QByteArray("11(10(t(1x),t(2)),t(3))"));
        QCOMPARE(sum.state(), 850);
        // The former content keeps its state.
        QCOMPARE(sum.operands().at(0)->state(), 851);

        MExpression leaf = varLeaf('x');
        // The argument is the node being changed, so it must be copied before the node turns into
        // a product, or the leaf would end up multiplied by a half-built tree.
        leaf.multiplyBy(leaf);
        QCOMPARE(shape(leaf), QByteArray("11(t(1x),t(1x))"));
    }

    void addSubtractDivide()
    {
        MExpression sum = MExpression::makeSum(varLeaf('x'), numLeaf(2));
        // Unlike multiplyBy on a product, add does not extend an existing sum. The old sum becomes
        // the first operand of a new one, so the nesting grows with each call.
        sum.add(numLeaf(5));
        QCOMPARE(shape(sum), QByteArray("10(10(t(1x),t(2)),t(5))"));

        MExpression e = varLeaf('x');
        e.subtract(varLeaf('y'));
        QCOMPARE(shape(e), QByteArray("10(t(1x),11(t(-1),t(1y)))"));
        QCOMPARE(e.state(), 850);

        MExpression q = varLeaf('x');
        q.divideBy(numLeaf(4));
        QCOMPARE(shape(q), QByteArray("12(t(1x),t(4))"));

        MExpression self = varLeaf('z');
        self.add(self);
        QCOMPARE(shape(self), QByteArray("10(t(1z),t(1z))"));
    }

    void stateWriteDropsCachedBox()
    {
        MExpression e(3);
        e.setSizeBox(MLayoutBox(1, 2, 0));
        QVERIFY(e.sizeCached());
        // A state write drops the box even when the value stays the same: the node built from 3 is
        // already in the standard state.
        e.setState(StateStandard);
        QVERIFY(!e.sizeCached());
        e.setSizeBox(MLayoutBox(1, 2, 0));
        e.markChanged();
        QVERIFY(!e.sizeCached());
        QCOMPARE(e.state(), 850);
    }

    // Archive form -----------------------------------------------------------------------------------

    void goldenDefaultNode()
    {
        // Seventeen words written out by hand, nine for the header and eight for the term 0.
        // 53030000 is the state 851 and 9cffffff is -100. A change to the layout breaks this test
        // first, before files already written become unreadable.
        QCOMPARE(spacedHex(stored(MExpression())),
                 spacedHex(hexBytes("32000000 03000000 65000000 c9000000 2e010000 92010000 5a000000 0e000000 "
                                    "53030000 eb030000 02000000 00000000 00000000 9cffffff 02000000 00000000 "
                                    "28000000")));
    }

    void sumWritesItsCount()
    {
        const MExpression sum = nodeWith(KindSum, {numLeaf(1), numLeaf(2), numLeaf(3)});
        // The count stands between the header and the operands, for kinds that may have any number
        // of them.
        QCOMPARE(stored(sum), header(KindSum) + int32s({3}) + integerNode(1) + integerNode(2) + integerNode(3));
    }

    void fixedArityWritesNoCount()
    {
        const MExpression quotient = MExpression::makeQuotient(numLeaf(1), numLeaf(2));
        QCOMPARE(stored(quotient), header(KindQuotient) + integerNode(1) + integerNode(2));

        // Exactly two operands are read back, and what follows stays in place.
        QByteArray bytes = stored(quotient) + integerNode(9);
        CArchive ar(&bytes, CArchive::Load);
        MExpression first, second;
        MExpression::load(ar, first);
        MExpression::load(ar, second);
        QCOMPARE(shape(first), QByteArray("12(t(1),t(2))"));
        QCOMPARE(shape(second), QByteArray("t(9)"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("operands");

        QTest::newRow("sum") << int(KindSum) << 3;
        QTest::newRow("product") << int(KindProduct) << 2;
        QTest::newRow("quotient") << int(KindQuotient) << 2;
        QTest::newRow("power") << int(KindPower) << 2;
        QTest::newRow("absolute value") << int(KindAbsoluteValue) << 1;
        QTest::newRow("root") << int(KindRoot) << 2;
        QTest::newRow("log") << int(KindLog) << 2;
        // The loop relies on the numbers of the trigonometric kinds following one another without
        // a gap.
        for (int kind = KindSin; kind <= KindArctan; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("trig %1").arg(kind))) << kind << 1;
        // Limits and prime derivatives have an optional last operand, so both lengths are stored
        // and read back; the file has to record which one was written.
        QTest::newRow("limit") << int(KindLimit) << 3;
        QTest::newRow("limit from the left") << int(KindLimit) << 4;
        QTest::newRow("composition") << int(KindComposition) << 3;
        QTest::newRow("prime derivative") << int(KindPrimeDerivative) << 2;
        QTest::newRow("prime derivative at") << int(KindPrimeDerivative) << 3;
        QTest::newRow("leibniz") << int(KindLeibnizDerivative) << 3;
        for (int kind = KindArcsec; kind <= KindArccot; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("inverse trig %1").arg(kind))) << kind << 1;
        QTest::newRow("greatest integer") << int(KindGreatestInteger) << 1;
        QTest::newRow("factorial") << int(KindFactorial) << 1;
        QTest::newRow("permutations") << int(KindPermutations) << 2;
        QTest::newRow("combinations") << int(KindCombinations) << 2;
        QTest::newRow("norm") << int(KindNorm) << 1;
        QTest::newRow("illegal") << int(KindIllegal) << 0;
        QTest::newRow("term") << int(KindTerm) << 0;
    }

    void roundTrip()
    {
        QFETCH(int, kind);
        QFETCH(int, operands);

        // A term with a negative coefficient, a fraction, a deep tree, pi and a decimal, so that
        // the number and variable formats pass through the archive as operands. The index below
        // wraps at 5, the length of this array.
        const MExpression pieces[] = {varLeaf('x', 2, -3), MExpression(MNumber(7, 2, true, false)), sampleTree(),
                                      MExpression(MTerm(int(SpecialPi), 1, 2)), MExpression(2.25)};
        MExpression e = kind == KindTerm ? varLeaf('t', -2, 4) : MExpression();
        if (kind != KindTerm) {
            e.setKind(kind);
            for (int i = 0; i < operands; ++i)
                e.operands().append(new MExpression(pieces[i % 5]));
            // A state that is neither the one a default node has nor the changed mark, so a reader
            // that fills in a default instead of the stored value is noticed.
            e.setState(StateFactored);
        }
        e.setSizeBox(MLayoutBox(100, 200, 50));

        const QByteArray bytes = stored(e);
        // The target already holds a tree and a cached box. A load has to replace both completely,
        // and the box must not come back from the file either.
        MExpression loaded = sampleTree();
        loaded.setSizeBox(MLayoutBox(1, 1, 1));
        loadInto(bytes, loaded);
        QCOMPARE(dump(loaded), dump(e));
        QVERIFY(!anySizeCached(loaded));
        QCOMPARE(stored(loaded), bytes);
    }

    void roundTripKeepsDisplayOptions()
    {
        // Options that no builder sets are written straight into the data.
        QByteArray bytes = header(KindQuotient, StateStandard) + integerNode(1) + integerNode(2);
        const QByteArray options = int32s({103, 202, 301, 401, 91});
        // Byte 8 follows the marker and the version. The twenty bytes cover the five options of
        // the quotient itself; its operands have headers of their own and keep the defaults.
        bytes.replace(8, options.size(), options);
        MExpression e;
        loadInto(bytes, e);
        QCOMPARE(e.quotientStyle(), 103);
        QCOMPARE(e.productSignStyle(), 202);
        QCOMPARE(e.negativeConstantStyle(), 301);
        QCOMPARE(e.imaginaryStyle(), 401);
        QCOMPARE(e.angleUnit(), 91);
        QCOMPARE(e.state(), 851);
        QCOMPARE(e.operands().at(0)->quotientStyle(), 101);
        QCOMPARE(stored(e), bytes);
    }

    void futureSchemaThrows()
    {
        MExpression e = sampleTree();
        // The second word is 4, one more than the version that the current layout writes.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 loadInto(int32s({50, 4, 101, 201, 302, 402, 90, 14, 851}) + integerTerm(1), e));
        // The old tree must not survive a failed load, where it could be mistaken for the content
        // of the file. The node is illegal and empty although an exception was thrown.
        QCOMPARE(e.kind(), int(KindIllegal));
        QVERIFY(e.operands().isEmpty());
    }

    void olderLayout_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("quotientStyle");
        QTest::addColumn<int>("productSignStyle");
        QTest::addColumn<int>("negativeConstantStyle");
        QTest::addColumn<int>("imaginaryStyle");

        // Older layouts have no marker and start with the quotient style. In 301402 two options
        // share a word: 301 times 1000 plus 402, the negative style and then the imaginary style.
        QTest::newRow("combined") << int32s({102, 203, 301402, 14, 851}) + integerTerm(5) << 102 << 203 << 301 << 402;
        QTest::newRow("combined 302401") << int32s({101, 201, 302401, 14, 851}) + integerTerm(5) << 101 << 201 << 302
                                         << 401;
        // The imaginary style and the angle unit keep what the nodeWith had (401 and 91 here).
        QTest::newRow("single") << int32s({101, 201, 302, 14, 851}) + integerTerm(5) << 101 << 201 << 302 << 401;
    }

    void olderLayout()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, quotientStyle);
        QFETCH(int, productSignStyle);
        QFETCH(int, negativeConstantStyle);
        QFETCH(int, imaginaryStyle);

        MExpression e;
        QByteArray earlier = header(KindTerm) + integerTerm(0);
        // Two words from byte 20 are replaced, the imaginary style and the angle unit. This first
        // load gives e values that differ from the defaults, so the second one can show what an
        // older layout leaves alone.
        earlier.replace(20, 8, int32s({401, 91}));
        loadInto(earlier, e);
        QCOMPARE(e.imaginaryStyle(), 401);

        loadInto(bytes, e);
        QCOMPARE(shape(e), QByteArray("t(5)"));
        QCOMPARE(e.state(), 851);
        QCOMPARE(e.quotientStyle(), quotientStyle);
        QCOMPARE(e.productSignStyle(), productSignStyle);
        QCOMPARE(e.negativeConstantStyle(), negativeConstantStyle);
        QCOMPARE(e.imaginaryStyle(), imaginaryStyle);
        QCOMPARE(e.angleUnit(), 91);
    }

    void layoutsMixAtAnyLevel()
    {
        // The sum is in the current layout and its first operand in an older one. The layout
        // therefore has to be recognised per node and not once for the whole tree.
        const QByteArray bytes = header(KindSum) + int32s({2}) + int32s({102, 201, 302, 14, 850}) + integerTerm(1)
                                 + integerNode(2);
        MExpression e;
        loadInto(bytes, e);
        QCOMPARE(shape(e), QByteArray("10(t(1),t(2))"));
        QCOMPARE(e.operands().at(0)->quotientStyle(), 102);
        // An older node brings no angle unit, so this newly created operand shows the default 90.
        QCOMPARE(e.operands().at(0)->angleUnit(), 90);
        QCOMPARE(e.operands().at(1)->quotientStyle(), 101);
    }

    // Damaged and hostile data -----------------------------------------------------------------------

    void unknownKindsLoadIllegal_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << 0;
        QTest::newRow("8") << 8;
        QTest::newRow("46") << 46;
        QTest::newRow("-98") << -98;
        QTest::newRow("huge") << 0x7FFFFFFF;
    }

    void unknownKindsLoadIllegal()
    {
        QFETCH(int, kind);
        // An unknown kind gives no hint of how many operands follow, so just its header is
        // consumed. The second load then has to find the leaf 4 directly behind it.
        QByteArray bytes = header(kind) + integerNode(4);
        CArchive ar(&bytes, CArchive::Load);
        MExpression e, next;
        MExpression::load(ar, e);
        MExpression::load(ar, next);
        QCOMPARE(e.kind(), int(KindIllegal));
        QCOMPARE(e.state(), 850);
        QVERIFY(e.operands().isEmpty());
        QCOMPARE(shape(next), QByteArray("t(4)"));
    }

    void countsAreBoundedByTheData()
    {
        // The smallest value is written as a subtraction because 2147483648 does not fit into an
        // int, so it cannot be written as a negated literal.
        for (qint32 count : {qint32(0x7FFFFFFF), qint32(-1), qint32(-2147483647 - 1)}) {
            const QByteArray bytes = header(KindSum) + int32s({count}) + integerNode(1) + integerNode(2);
            MExpression e;
            loadInto(bytes, e);
            QCOMPARE(e.kind(), int(KindSum));
            // A huge count must not lead to a huge allocation or to endless reading: loading ends
            // with the data, after two operands. A negative count means none.
            QCOMPARE(e.operands().count(), count > 0 ? 2 : 0);
            if (count > 0)
                QCOMPARE(shape(e), QByteArray("10(t(1),t(2))"));
        }
    }

    void overDeepTreeLoadsIllegal()
    {
        // A quotient whose numerator nests 2000 absolute values, then a second expression.
        const int depth = 2000;
        // Layout of the bytes: the quotient, 2000 absolute values, the innermost 1, the
        // denominator 7, and then 5 as a separate expression.
        QByteArray bytes = header(KindQuotient);
        for (int i = 0; i < depth; ++i)
            bytes += header(KindAbsoluteValue);
        bytes += integerNode(1) + integerNode(7) + integerNode(5);

        CArchive ar(&bytes, CArchive::Load);
        MExpression e, next;
        MExpression::load(ar, e);
        MExpression::load(ar, next);
        QCOMPARE(ar.nestingDepth(), 0);
        // The levels that are too deep are still read past, though not kept. Otherwise the
        // denominator and the next expression would be taken from the middle of the nested data.
        QCOMPARE(shape(*e.operands().at(1)), QByteArray("t(7)"));
        QCOMPARE(shape(next), QByteArray("t(5)"));

        const MExpression* n = &e;
        int levels = 0;
        // Follows the first operand down, iteratively, and counts the steps to the node that has
        // none.
        while (!n->operands().isEmpty()) {
            n = n->operands().at(0);
            ++levels;
        }
        // Nodes at levels 1 to 512 are read; the one below them stands for the rest.
        QCOMPARE(n->kind(), int(KindIllegal));
        QCOMPARE(levels, CArchive::MaxNestingDepth);

        // Nesting already counted by an enclosing object lowers the room left.
        QByteArray shallow = header(KindAbsoluteValue) + integerNode(3);
        CArchive nested(&shallow, CArchive::Load);
        // Room is left for a single level. The absolute value is still read and its operand
        // becomes illegal, but the operand's bytes are consumed all the same, so nothing remains.
        nested.setNestingDepth(CArchive::MaxNestingDepth - 1);
        MExpression inner;
        MExpression::load(nested, inner);
        QCOMPARE(shape(inner), QByteArray("15(illegal)"));
        QCOMPARE(nested.bytesRemaining(), 0);
    }

    void leibnizAlwaysWritesThreeOperands()
    {
        // This constructor takes over the two heap nodes. The missing third operand is filled up
        // with an illegal node on writing, because the reader expects three without seeing a
        // count.
        const MExpression twoOperands(KindLeibnizDerivative, new MExpression(1), new MExpression(varLeaf('x', 2)));
        QByteArray bytes = stored(twoOperands) + integerNode(6);
        CArchive ar(&bytes, CArchive::Load);
        MExpression e, next;
        MExpression::load(ar, e);
        MExpression::load(ar, next);
        QCOMPARE(shape(e), QByteArray("33(t(1),t(1x^2),illegal)"));
        QCOMPARE(shape(next), QByteArray("t(6)"));

        // Extra operands of a fixed-arity kind are not written.
        MExpression threeOperands = MExpression::makeQuotient(numLeaf(1), numLeaf(2));
        // The third operand of a quotient has no place in the layout. Writing it would shift what
        // comes after, so it is dropped.
        threeOperands.operands().append(new MExpression(3));
        MExpression back;
        loadInto(stored(threeOperands) + integerNode(6), back);
        QCOMPARE(shape(back), QByteArray("12(t(1),t(2))"));
    }

    void payloadKinds()
    {
        // A payload written by a newer program (its version word here is the nodeWith marker 50) is
        // refused.
        for (int kind : {int(KindMatrix), int(KindSummation), int(KindEvaluation), int(KindIntegral),
                         int(KindVectorVariable), int(KindVector2D), int(KindVector3D)}) {
            MExpression e;
            // The word after the header belongs to the payload, and the leaf that follows here
            // begins with 50, higher than any payload version known to the reader.
            QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadInto(header(kind) + integerNode(1), e));

            // A payload kind without its object is written as an illegal nodeWith.
            MExpression bare;
            // Setting the kind creates no payload object. Such a node must be written in a form
            // that can be read back.
            bare.setKind(kind);
            MExpression back;
            loadInto(stored(bare) + integerNode(2), back);
            QCOMPARE(back.kind(), int(KindIllegal));
        }
    }

    void everyCutLoadsAndDeletes()
    {
        const QByteArray bytes = stored(sampleTree());
        // Tries every length short of the full one, starting with no bytes at all, so each field
        // of the format is cut somewhere.
        for (int length = 0; length < bytes.size(); ++length) {
            // A new tree for each length, on the heap, so that the destructor runs on whatever the
            // cut load has left behind before the next round.
            auto e = std::make_unique<MExpression>(sampleTree());
            try {
                loadInto(bytes.left(length), *e);
            } catch (const MArchiveException&) {
            }
            // The sample has twenty nodes, so at most 23 are accepted. The message gives the
            // length at which a load went beyond that.
            QVERIFY2(nodeCount(*e) <= nodeCount(sampleTree()) + 3, qPrintable(QString::number(length)));
            // The exception itself is no failure. What counts is that the remaining tree has no
            // dangling or missing operands, which copying, storing and deleting would run into.
            MExpression copy(*e);
            stored(copy);
        }
    }

    void randomDamageLoadsAndDeletes()
    {
        const QByteArray valid = stored(sampleTree());
        // The fixed seed makes the rounds repeatable with the same standard library; the
        // distributions may give other numbers with another one.
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> position(0, valid.size() - 1);
        std::uniform_int_distribution<int> flips(1, 6);
        // The type is int because the standard does not allow character types for this
        // distribution.
        std::uniform_int_distribution<int> byte(0, 255);
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes = valid;
            // One to six bytes are overwritten. A position may be hit twice, and a new value may
            // equal the old one, so a round can leave the data intact.
            for (int i = flips(generator); i > 0; --i)
                bytes[position(generator)] = char(byte(generator));
            auto e = std::make_unique<MExpression>();
            try {
                loadInto(bytes, *e);
            } catch (const MArchiveException&) {
            }
            // A damaged count could ask for far more nodes than the data holds. A tree with more
            // nodes than bytes would mean that they were made up and not read.
            QVERIFY(nodeCount(*e) <= bytes.size());
            // What loaded can be written and read again.
            MExpression again;
            try {
                loadInto(stored(*e), again);
            } catch (const MArchiveException&) {
            }
        }
    }

    // Tree utilities ---------------------------------------------------------------------------------

    void takeContents()
    {
        auto* source = new MExpression(sampleTree());
        source->setState(StateFactored);
        const QByteArray before = dump(*source);
        MExpression* firstOperand = source->operands().at(0);
        MExpression target = nodeWith(KindSum, {numLeaf(1), numLeaf(2)});
        target.takeContents(*source);
        // The operands now belong to the target. If the source still listed them, the delete that
        // follows would free them a second time.
        QVERIFY(source->operands().isEmpty());
        delete source;
        QCOMPARE(dump(target), before);
        QCOMPARE(target.operands().at(0), firstOperand);

        MExpression leaf = varLeaf('w', 3);
        MExpression holder = sampleTree();
        holder.takeContents(leaf);
        QCOMPARE(shape(holder), QByteArray("t(1w^3)"));
        // Taking its own contents must leave the node as it is.
        holder.takeContents(holder);
        QCOMPARE(shape(holder), QByteArray("t(1w^3)"));
    }

    void copyInto()
    {
        MExpression target = nodeWith(KindSum, {numLeaf(1)});
        const MExpression source = nodeWith(KindProduct, {varLeaf('x'), numLeaf(2)});
        source.copyInto(target);
        // The target takes the kind of the source but keeps its own operands, and the copies are
        // appended: the sum's 1 stays in front. assign below replaces them instead.
        QCOMPARE(shape(target), QByteArray("11(t(1),t(1x),t(2))"));
        QCOMPARE(target.state(), 850);

        MExpression::assign(target, source);
        QCOMPARE(shape(target), QByteArray("11(t(1x),t(2))"));

        MExpression self = nodeWith(KindSum, {numLeaf(1), numLeaf(2)});
        // The list being read is also the one that grows. The result has four operands only if the
        // loop stops at the original count of two.
        self.copyInto(self);
        QCOMPARE(shape(self), QByteArray("10(t(1),t(2),t(1),t(2))"));
    }

    void makeIllegal()
    {
        MExpression e = sampleTree();
        e.setSizeBox(MLayoutBox(1, 1, 0));
        // The return value is true. The operands, the cached box and the old state all go
        // together, so no caller has to clean up afterwards.
        QVERIFY(e.makeIllegal());
        QCOMPARE(e.kind(), int(KindIllegal));
        QCOMPARE(e.state(), 850);
        QVERIFY(!e.sizeCached());
        QVERIFY(e.operands().isEmpty());
    }

    void nodeBuilders()
    {
        const MExpression x = varLeaf('x');
        const MExpression f = MExpression::makePower(x, numLeaf(2));
        // The result starts with a full tree, and the same variable is reused for each call below,
        // so a builder that forgot to clear it would show leftovers.
        MExpression result = sampleTree();

        QCOMPARE(shape(makeUnaryNode(result, KindCos, x)), QByteArray("21(t(1x))"));
        QCOMPARE(result.state(), 850);
        QCOMPARE(shape(MExpression::absoluteValueOf(result, f)), QByteArray("15(13(t(1x),t(2)))"));
        QCOMPARE(shape(makeComposition(result, f, x)), QByteArray("30(13(t(1x),t(2)),t(1x))"));
        // The order is passed last but stored first: the operands are the order, the function and
        // the variable.
        QCOMPARE(shape(makeLeibnizDerivative(result, f, x, numLeaf(2))), QByteArray("33(t(2),13(t(1x),t(2)),t(1x))"));
        QCOMPARE(shape(makeLeibnizDerivativeOfOrder(result, f, x, 3)), QByteArray("33(t(3),13(t(1x),t(2)),t(1x))"));
        QCOMPARE(result.state(), 850);

        // The result may be one of the inputs.
        MExpression e = varLeaf('y');
        // Input and result are the same node here. The builder has to copy its inputs before it
        // clears the result, or sin would be wrapped around nothing.
        makeUnaryNode(e, KindSin, e);
        QCOMPARE(shape(e), QByteArray("20(t(1y))"));
        makeComposition(e, e, e);
        QCOMPARE(shape(e), QByteArray("30(20(t(1y)),20(t(1y)))"));
    }

    void primeDerivativeBuilders_data()
    {
        QTest::addColumn<MExpression>("argument");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("argument x") << varLeaf('x') << QByteArray("32(t(2),13(t(1x),t(2)),t(1x))");
        QTest::newRow("argument 3") << numLeaf(3) << QByteArray("32(t(2),13(t(1x),t(2)),t(3))");
        // An argument of 0 is not stored, which leaves the short form with two operands. A reader
        // of such a node has to take a missing third operand into account.
        QTest::newRow("argument 0 left out") << numLeaf(0) << QByteArray("32(t(2),13(t(1x),t(2)))");
    }
    void primeDerivativeBuilders()
    {
        QFETCH(MExpression, argument);
        QFETCH(QByteArray, expected);
        const MExpression f = MExpression::makePower(varLeaf('x'), numLeaf(2));
        MExpression result = sampleTree();
        QCOMPARE(shape(makePrimeDerivative(result, f, argument, numLeaf(2))), expected);
        QCOMPARE(result.state(), 850);
        result = sampleTree();
        QCOMPARE(shape(makePrimeDerivativeOfOrder(result, f, argument, 2)), expected);

        // The argument may be the result itself.
        MExpression e = argument;
        // The argument lies in the node that is about to be overwritten, so whether it is 0 must
        // be found out, and its copy made, before the result is cleared.
        makePrimeDerivativeOfOrder(e, f, e, 2);
        QCOMPARE(shape(e), expected);
    }

    void containsSubexpression_data()
    {
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("contains");
        QTest::newRow("itself") << QByteArray("x+1") << QByteArray("x+1") << true;
        // The comparison is by equivalence, not by form, so the order of the operands does not
        // matter.
        QTest::newRow("an equivalent tree") << QByteArray("x+1") << QByteArray("1+x") << true;
        QTest::newRow("an operand") << QByteArray("2*(x+1)") << QByteArray("x+1") << true;
        QTest::newRow("deep inside") << QByteArray("sin(sqrt(x+1))/3") << QByteArray("x+1") << true;
        // For term leaves containment means divisibility: 6xy divided by 3x is 2y. With 4x the
        // coefficients 6 and 4 do not divide, and 3x does not contain the larger 6xy.
        QTest::newRow("a term dividing a leaf") << QByteArray("6xy+1") << QByteArray("3x") << true;
        QTest::newRow("a term not dividing") << QByteArray("6xy+1") << QByteArray("4x") << false;
        QTest::newRow("a leaf the term does not divide") << QByteArray("3x") << QByteArray("6xy") << false;
        QTest::newRow("a sum is no term") << QByteArray("x+2") << QByteArray("x+1") << false;
        QTest::newRow("absent") << QByteArray("sin(x)") << QByteArray("y") << false;
    }
    void containsSubexpression()
    {
        QFETCH(QByteArray, tree);
        QFETCH(QByteArray, target);
        QFETCH(bool, contains);
        QCOMPARE(MExpression(tree.constData()).containsSubexpression(MExpression(target.constData())), contains);
    }

    void containsKindOrVariable()
    {
        const MExpression e = sampleTree();
        // One int stands for either a kind or a variable code, and both are searched with the same
        // call. Plain numbers are not searched: the 5 at the end is a coefficient and does not
        // count.
        QVERIFY(e.containsKindOrVariable('x'));
        QVERIFY(!e.containsKindOrVariable('y'));
        QVERIFY(e.containsKindOrVariable(KindSin));
        QVERIFY(e.containsKindOrVariable(KindRoot));
        QVERIFY(!e.containsKindOrVariable(KindCos));
        QVERIFY(MExpression(MTerm(int(SpecialTheta), 2, 1)).containsKindOrVariable(SpecialTheta));
        QVERIFY(!MExpression(5).containsKindOrVariable(5));
    }

    void countTermLeavesWithVariable()
    {
        // Leaves are counted and not powers: x^2, x and x^3 make three, whatever their exponents,
        // and those inside the product count as well.
        const MExpression e = nodeWith(KindSum, {varLeaf('x', 2), varLeaf('y'), nodeWith(KindProduct, {varLeaf('x'), varLeaf('x', 3)})});
        QCOMPARE(e.countTermLeavesWithVariable('x'), 3);
        QCOMPARE(e.countTermLeavesWithVariable('y'), 1);
        QCOMPARE(e.countTermLeavesWithVariable('z'), 0);
    }

    void variableCount()
    {
        MTerm twoPiR(int(SpecialPi), 1, 2);
        twoPiR.multiplyBy(MTerm('r', 1));
        const MExpression e = MExpression::makeSum(MExpression(twoPiR), MExpression::constantE);
        // The tree is 2·pi·r + e. Without flags pi, r and e count, which makes 3; each flag takes
        // out one of the constants, and with both set r alone is left.
        QCOMPARE(e.variableCount(true, true), 1);
        QCOMPARE(e.variableCount(false, false), 3);
        QCOMPARE(e.variableCount(true, false), 2);

        // A term equal to 0 adds nothing; like variables count once.
        const MExpression f = nodeWith(KindSum, {varLeaf('z', 1, 0), varLeaf('x', 2), varLeaf('x')});
        QCOMPARE(f.variableCount(false, false), 1);
        QCOMPARE(MExpression(4).variableCount(false, false), 0);
    }

    void leadingCoefficientIsNegative_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("negative");

        // The row name shows the expression, while the column holds just a key into the table of
        // trees in the test.
        QTest::newRow("(-2x)(y + 1)") << QByteArray("a") << true;
        QTest::newRow("-3/x") << QByteArray("b") << true;
        QTest::newRow("(y - 2)*3") << QByteArray("c") << false;
        QTest::newRow("x") << QByteArray("d") << false;
        // The minus sign belongs to the base, so the tree is (-x)^2. The step does not look into a
        // power for a sign.
        QTest::newRow("-x^2") << QByteArray("e") << false;
        // The tree is i^2, which is -1: the sign appears only when the power of i is worked out.
        QTest::newRow("i*i*x") << QByteArray("f") << true;
    }

    void leadingCoefficientIsNegative()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, negative);
        const QHash<QByteArray, MExpression> trees = {
            {"a", nodeWith(KindProduct, {varLeaf('x', 1, -2), MExpression::makeSum(varLeaf('y'), numLeaf(1))})},
            {"b", MExpression::makeQuotient(numLeaf(-3), varLeaf('x'))},
            {"c", nodeWith(KindProduct, {MExpression::makeSum(varLeaf('y'), numLeaf(-2)), numLeaf(3)})},
            {"d", varLeaf('x')},
            {"e", MExpression::makePower(varLeaf('x', 1, -1), numLeaf(2))},
            {"f", varLeaf('i', 2)},
        };
        // QHash returns a default-constructed value for a key it does not have, which here is the
        // leaf 0. A new row therefore needs an entry with the same key in the table.
        QCOMPARE(trees.value(text).leadingCoefficientIsNegative(), negative);
    }

    void leadingTermIsMonic()
    {
        // The first factor decides: x times 2 passes although the product has the coefficient 2. A
        // bare number does not pass, not even 1, since a variable is required.
        QVERIFY(nodeWith(KindProduct, {varLeaf('x'), numLeaf(2)}).leadingTermIsMonic());
        QVERIFY(MExpression(MTerm(int(SpecialPi), 1, 1)).leadingTermIsMonic());
        QVERIFY(!varLeaf('x', 1, 2).leadingTermIsMonic());
        QVERIFY(!numLeaf(1).leadingTermIsMonic());
        QVERIFY(!MExpression::makeSum(varLeaf('x'), numLeaf(1)).leadingTermIsMonic());
        QVERIFY(!MExpression::makeQuotient(varLeaf('x'), numLeaf(2)).leadingTermIsMonic());
        MTerm imaginaryX('x', 1);
        imaginaryX.setCoefficient(MNumber::imaginaryUnit);
        QVERIFY(!MExpression(imaginaryX).leadingTermIsMonic());
    }

    void isFlat()
    {
        QVERIFY(MExpression::makeSum(varLeaf('x', 1, 2), numLeaf(3)).isFlat());
        // An exponent above 1 is enough to make a tree not flat, whether it sits in the term
        // itself or in a separate power node.
        QVERIFY(!MExpression::makeSum(varLeaf('x', 2), numLeaf(1)).isFlat());
        QVERIFY(!MExpression::makeSum(MExpression::makePower(varLeaf('x'), numLeaf(2)), numLeaf(1)).isFlat());
        QVERIFY(nodeWith(KindSin, {varLeaf('x')}).isFlat());
        QVERIFY(!nodeWith(KindAbsoluteValue, {varLeaf('x')}).isFlat());
        QVERIFY(!nodeWith(KindArcsin, {varLeaf('x')}).isFlat());
        QVERIFY(!MExpression(1.0 / 0.0).isFlat());

        // 1/2 is flat only with the division sign.
        const MExpression half = MExpression::makeQuotient(numLeaf(1), numLeaf(2));
        QVERIFY(!half.isFlat());
        QByteArray bytes = stored(half);
        // Byte 8 holds the quotient style of the root. The four bytes change it from 101 to 102
        // and leave the operands as they were.
        bytes.replace(8, 4, int32s({102}));
        MExpression divided;
        loadInto(bytes, divided);
        QCOMPARE(divided.quotientStyle(), 102);
        QVERIFY(divided.isFlat());
    }

    void negateAndSimplify()
    {
        // The simplification is the simplifier's; with a code that is no mode the product stays as built.
        MExpression x = varLeaf('x');
        x.negateAndSimplify(0);
        // The factor -1 is appended behind x, while makeNegative puts it in front.
        QCOMPARE(shape(x), QByteArray("11(t(1x),t(-1))"));
    }

    // Operand lists ----------------------------------------------------------------------------------

    void operandListSplice()
    {
        MOperandList list;
        auto* inner = new MExpression(nodeWith(KindSum, {numLeaf(2), numLeaf(3)}));
        list.append(new MExpression(1));
        list.append(inner);
        list.append(new MExpression(4));
        auto* empty = new MExpression(5);
        list.append(empty);
        // Item 1 is replaced by its own two operands, so the list grows from four entries to five.
        // The replaced node is not deleted and still lists the same operands, so for a while both
        // lists point to them.
        list.spliceChildrenAt(1);
        QCOMPARE(list.count(), 5);
        QCOMPARE(shape(*list.at(1)), QByteArray("t(2)"));
        QCOMPARE(shape(*list.at(2)), QByteArray("t(3)"));
        QCOMPARE(inner->operands().count(), 2);
        // Index 4 is now the leaf 5. It has no operands to put in its place, so it just disappears
        // from the list. An index beyond the end, as in the next call, changes nothing.
        list.spliceChildrenAt(4);
        QCOMPARE(list.count(), 4);
        list.spliceChildrenAt(9);
        QCOMPARE(list.count(), 4);
        // The operands now belong to the list, so they are taken out of inner before it is
        // deleted; otherwise they would be freed twice. The list no longer holds inner and empty,
        // so the test deletes them itself.
        inner->operands().clear();
        delete inner;
        delete empty;

        list.deleteAt(0);
        QCOMPARE(list.count(), 3);
        QCOMPARE(shape(*list.at(0)), QByteArray("t(2)"));
        list.deleteAll();
        QVERIFY(list.isEmpty());
    }

    void operandListNegateProduct()
    {
        MOperandList list;
        list.append(new MExpression(MExpression::makeSum(varLeaf('x'), numLeaf(1))));
        list.append(new MExpression(varLeaf('y', 1, 3)));
        list.at(1)->setSizeBox(MLayoutBox(1, 1, 0));
        // The sign goes to a term leaf and not to the first item: the sum stays as it is and 3y
        // becomes -3y. Its cached box has to go because the text has changed.
        QVERIFY(list.negateProduct());
        QCOMPARE(shape(*list.at(1)), QByteArray("t(-3y)"));
        QVERIFY(!list.at(1)->sizeCached());
        list.deleteAt(1);
        // With no term leaf left to carry the sign, a new leaf -1 is inserted at the front.
        QVERIFY(list.negateProduct());
        QCOMPARE(list.count(), 2);
        QCOMPARE(shape(*list.at(0)), QByteArray("t(-1)"));
        list.deleteAll();
    }

    void operandListToProduct()
    {
        MOperandList none;
        // The caller owns the returned node. An empty list gives 1, the value of a product without
        // factors.
        std::unique_ptr<MExpression> one(none.toProduct());
        QCOMPARE(shape(*one), QByteArray("t(1)"));

        MOperandList single;
        auto* item = new MExpression(varLeaf('x'));
        single.append(item);
        std::unique_ptr<MExpression> same(single.toProduct());
        // A single item is handed over itself, without a product around it. The list must then be
        // empty, or item would have two owners.
        QCOMPARE(same.get(), item);
        QVERIFY(single.isEmpty());

        MOperandList three;
        three.append(new MExpression(1));
        three.append(new MExpression(2));
        three.append(new MExpression(3));
        std::unique_ptr<MExpression> product(three.toProduct());
        QCOMPARE(shape(*product), QByteArray("11(t(1),t(2),t(3))"));
        QCOMPARE(product->state(), 850);
        QVERIFY(three.isEmpty());
    }

    void operandListUnitPowersAndFactors()
    {
        MOperandList list;
        list.append(new MExpression(MExpression::makePower(varLeaf('x'), numLeaf(1))));
        list.append(new MExpression(MExpression::makePower(varLeaf('y'), numLeaf(2))));
        list.append(new MExpression(1));
        list.append(new MExpression(MExpression::makePower(varLeaf('z'), numLeaf(0))));
        // 0^0 has no agreed value, so this entry must survive, while z^0 counts as 1 and is
        // dropped.
        list.append(new MExpression(MExpression::makePower(numLeaf(0), numLeaf(0))));
        list.append(new MExpression(7));

        QVERIFY(list.unwrapUnitPowers());
        QCOMPARE(shape(*list.at(0)), QByteArray("t(1x)"));
        // The second call finds nothing left to do and says so, which lets a caller repeat the
        // step until it returns false.
        QVERIFY(!list.unwrapUnitPowers());

        QVERIFY(list.dropUnitFactors());
        // Six entries less the 1 and z^0 leave four, in their old order.
        QCOMPARE(list.count(), 4);
        QCOMPARE(shape(*list.at(0)), QByteArray("t(1x)"));
        QCOMPARE(shape(*list.at(1)), QByteArray("13(t(1y),t(2))"));
        QCOMPARE(shape(*list.at(2)), QByteArray("13(t(0),t(0))"));
        QCOMPARE(shape(*list.at(3)), QByteArray("t(7)"));
        QVERIFY(!list.dropUnitFactors());
        list.deleteAll();
    }
};

VELTO_TEST_CLASS(TstExpression)

// Angle labels: parentheses around the whole text dropped, a sum put in parentheses before the
// degree sign, the text as Arial fancy text of the size.
class TstAngleLabel : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QByteArray>("expression");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<QString>("expected");
        QTest::newRow("term in degrees") << QByteArray("40") << true << QStringLiteral("40\u00b0");
        QTest::newRow("variable term in degrees") << QByteArray("3x") << true << QStringLiteral("3x\u00b0");
        QTest::newRow("plain term") << QByteArray("45") << false << QStringLiteral("45");
        // The minus sign in the label is U+2212 with spaces around it and not the hyphen that was
        // parsed. The parentheses make the degree sign apply to the whole difference.
        QTest::newRow("difference prints a minus sign") << QByteArray("x-6") << true << QStringLiteral("(x \u2212 6)\u00b0");
        QTest::newRow("negative term prints a minus sign") << QByteArray("-5") << false << QStringLiteral("\u22125");
    }
    void text()
    {
        QFETCH(QByteArray, expression);
        QFETCH(bool, degrees);
        QFETCH(QString, expected);
        MExpression e(expression.constData());
        MLabel label;
        e.angleLabel(label, degrees, 7);
        QCOMPARE(label.content().count(), 1);
        const MFancyText* text = label.content().at(0)->fancyText();
        // fancyText is asked of the one item in the label, so a null pointer here means that the
        // item is of another type.
        QVERIFY(text);
        QCOMPARE(label.content().toPlainText().toQString(), expected);
    }

    // A sum in degrees is put in parentheses around its plain text; without degrees the
    // parentheses the plain text wraps it in are dropped, however deep.
    void sumsAndWrappedTexts()
    {
        MExpression sum("3x+10");
        // The expected label is derived from the plain text of the tree, so the test does not fix
        // the order or the spacing of the terms.
        const QString plain = sum.toPlainText().toQString();
        MLabel label;
        sum.angleLabel(label, true, 7);
        QString bare = plain;
        // Strips one pair of parentheses per pass, so a text wrapped twice ends up bare as well.
        while (bare.startsWith(QLatin1Char('(')) && bare.endsWith(QLatin1Char(')')))
            bare = bare.mid(1, bare.size() - 2);
        QCOMPARE(label.content().toPlainText().toQString(), QStringLiteral("(") + bare + QStringLiteral(")\u00b0"));
        QVERIFY(bare.contains(QLatin1String("3x")) && bare.contains(QLatin1String("10")));

        MExpression wrapped("((45))");
        // The label still holds the text of the sum from above. The comparison with 45 alone shows
        // that angleLabel replaces the old content and does not append to it.
        wrapped.angleLabel(label, false, 9);
        QCOMPARE(label.content().toPlainText().toQString(), QStringLiteral("45"));
        const MFancyText* text = label.content().at(0)->fancyText();
        QVERIFY(text);
        QCOMPARE(text->size(), 9);
        QCOMPARE(text->family().toQString(), QStringLiteral("Arial"));
    }
};

VELTO_TEST_CLASS(TstAngleLabel)
#include "tst_expression.moc"
