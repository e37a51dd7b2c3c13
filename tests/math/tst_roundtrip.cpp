/*
 * Checks both directions between expression trees and their linear text. Trees come from fixed
 * rows or from a random generator; toLinearText(false) turns them into text, the MExpression
 * constructor parses that text, and readsBackAs brings both trees to one shape before it compares
 * them. The small builders make single term leaves, which randomTree then nests under operator
 * nodes. Parsing is also tested alone, from handwritten text to an exact tree.
 */
#include "expressionbuilders.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

// The linear text is the reader's own language: whatever the linear writer writes reads back to
// the tree it came from.

namespace {

using testtrees::node;
using testtrees::num;
using testtrees::var;

// Multiplies the factors into the coefficient one by one, so the result is a single term leaf and
// not a product node. With no factors the loop doesn't run and the leaf is the bare coefficient.
MExpression term(const MNumber& coefficient, const char* variables)
{
    MTerm t(coefficient);
    const MVariableList list = testtrees::variableList(QString::fromLatin1(variables));
    for (int i = 0; i < list.count(); ++i)
        t = MTerm::product(t, MTerm(list.factorAt(i)));
    return MExpression(t);
}

MExpression integer(int n, const char* variables = "")
{
    return term(MNumber(n, false), variables);
}

MExpression imaginary(int n, const char* variables = "")
{
    return term(MNumber(n, true), variables);
}

MExpression pi()
{
    return integer(1, "PI");
}

// The term leaves of a product merged into one term leaf, at the place of the first, at every
// level: the reader gives the term 3πx back as the product of 3π and x, and 2i as 2 times the
// letter i.
void mergeTermFactors(MExpression& e)
{
    // Children go first: a nested product that shrinks to one term is then already a term leaf
    // when its parent looks for terms to merge.
    for (MExpression* operand : e.operands())
        mergeTermFactors(*operand);
    if (e.kind() != KindProduct)
        return;
    MOperandList& operands = e.operands();
    int first = -1;
    for (int i = 0; i < operands.count();) {
        if (operands.at(i)->kind() != KindTerm) {
            ++i;
        } else if (first < 0) {
            first = i++;
        } else {
            // The later term moves into the first one, and i isn't advanced: after the removal the
            // next operand sits at the same index. The list holds plain pointers, so the merged
            // node is deleted while index i still reaches it.
            operands.at(first)->term() = MTerm::product(operands.at(first)->term(), operands.at(i)->term());
            delete operands.at(i);
            operands.removeAt(i);
        }
    }
    if (operands.count() == 1) {
        // A copy is taken first because the operand belongs to e, and assigning to e replaces the
        // operands it would be read from.
        MExpression only(*operands.at(0));
        e = only;
    }
}

// The tree the reader makes of the text is the tree the writer wrote (fraction and mixed-number
// coefficients written as quotients), once nested sums and products are merged and the term
// factors of products are one term.
bool readsBackAs(const MExpression& original, const CString& text)
{
    MExpression back(text.data());
    if (!back.isWellFormed())
        return false;
    MExpression written(original);
    written.coefficientFractionsToQuotients();
    // Flattening has to precede the merge, since mergeTermFactors joins only direct operands of
    // one product: in x·(y·(a + b)) it would leave x and y apart.
    written.flattenTree();
    mergeTermFactors(written);
    mergeTermFactors(back);
    return written.isSameTree(back);
}

// Random trees -----------------------------------------------------------------------------------

const char* const kLetters[] = {"x", "y", "a", "b", "t", "x*y", "a*b^2", "m*u"};

MExpression randomLeaf()
{
    switch (randomInt(0, 11)) {
    case 0:
        return integer(randomInt(-12, 12, true));
    // Eighths in the range -50 to 50 are exact in binary, so the number itself brings no rounding
    // error into the text: 13 / 8.0 is 1.625.
    case 1:
        // Decimals with one or two places, either sign.
        return MExpression(MTerm(MNumber(randomInt(-400, 400, true) / 8.0, false)));
    case 2:
        return term(MNumber(randomInt(-9, 9, true), randomInt(2, 9), false, false), "x");
    // The magnitude starts at 4 and the sign is drawn separately, so the value lies beyond 1 or -1
    // and has a whole part: 4/3 is 1 1/3.
    case 3:
        return term(MNumber(randomInt(4, 30) * (randomInt(0, 1) ? 1 : -1), 3, true, false), "");
    case 4:
        return imaginary(randomInt(-5, 5, true), randomInt(0, 1) ? "PI" : "");
    case 5:
        return integer(randomInt(-6, 6, true), "PI");
    case 6:
        return integer(randomInt(1, 4), randomInt(0, 1) ? "e" : "PI*e");
    case 7:
        return integer(randomInt(-6, 6, true), randomInt(0, 1) ? "PI*x" : "PI*x*y");
    default:
        return integer(randomInt(-9, 9, true), kLetters[randomInt(0, 7)]);
    }
}

// Each recursive call passes depth - 1 and depth 0 yields a leaf, so the recursion ends. The depth
// counts calls and not tree levels: the last case puts a product inside a sum for one step.
MExpression randomTree(int depth)
{
    if (depth <= 0 || randomInt(0, 4) == 0)
        return randomLeaf();
    const int d = depth - 1;
    switch (randomInt(0, 14)) {
    case 0:
        return node(KindSum, {randomTree(d), randomTree(d)});
    case 1:
        return node(KindSum, {randomTree(d), randomTree(d), randomTree(d)});
    case 2:
        return node(KindProduct, {randomTree(d), randomTree(d)});
    case 3:
        return node(KindQuotient, {randomTree(d), randomTree(d)});
    case 4:
        return node(KindPower, {randomTree(d), integer(randomInt(-3, 4))});
    case 5:
        return node(KindPower, {randomTree(d), node(KindQuotient, {num(randomInt(1, 3)), num(randomInt(2, 5))})});
    case 6:
        return node(KindPower, {randomTree(d), randomTree(d)});
    case 7:
        return node(KindRoot, {num(randomInt(2, 4)), randomTree(d)});
    case 8:
        return node(KindAbsoluteValue, {randomTree(d)});
    case 9:
        return node(KindLog, {var('e'), randomTree(d)});
    case 10:
        return node(KindLog, {num(randomInt(2, 10)), randomTree(d)});
    case 11:
        // Adding a random offset relies on six consecutive kind values from KindSin on, and in the
        // next case on three from KindArcsin on.
        return node(KindSin + randomInt(0, 5), {randomTree(d)});
    case 12:
        return node(KindArcsin + randomInt(0, 2), {randomTree(d)});
    case 13:
        return node(KindProduct, {integer(-1), randomTree(d)});
    default:
        return node(KindSum, {randomTree(d), node(KindProduct, {integer(-1), randomTree(d)})});
    }
}

} // namespace

class TstRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void linearText_data()
    {
        QTest::addColumn<MExpression>("tree");
        QTest::addColumn<QByteArray>("text");

        QTest::newRow("pi squared") << node(KindPower, {pi(), num(2)}) << QByteArray("PI ^ 2");
        QTest::newRow("pi to a half") << node(KindPower, {pi(), node(KindQuotient, {num(1), num(2)})})
                                      << QByteArray("PI ^ ((1 / 2))");
        // The parentheses carry meaning: without them the text would read as 2 times the square of
        // pi, as the row 2pi^2 in reading_data shows.
        QTest::newRow("2 pi squared") << node(KindPower, {integer(2, "PI"), num(2)}) << QByteArray("(2PI) ^ 2");
        QTest::newRow("e to x") << node(KindPower, {var('e'), var('x')}) << QByteArray("e ^ x");
        QTest::newRow("over 3 pi x") << node(KindQuotient, {num(-5), integer(3, "PI*x")})
                                     << QByteArray("-5 / (3PI*x)");
        QTest::newRow("pi x over 2") << node(KindQuotient, {integer(1, "PI*x"), num(2)})
                                     << QByteArray("(PI*x) / 2");
        QTest::newRow("exponent pi x") << node(KindPower, {num(2), integer(1, "PI*x")})
                                       << QByteArray("2 ^ (PI*x)");
        QTest::newRow("2 i pi") << imaginary(2, "PI") << QByteArray("2i*PI");
        QTest::newRow("i pi") << imaginary(1, "PI") << QByteArray("i*PI");
        QTest::newRow("letters spelling mu") << integer(3, "m*u") << QByteArray("3m*u");
        QTest::newRow("sum") << node(KindSum, {var('x'), integer(-1, "y")}) << QByteArray("x - y");
        QTest::newRow("decimal power") << node(KindPower, {MExpression(1.5), num(2)}) << QByteArray("1.5 ^ 2");
        QTest::newRow("abs") << node(KindAbsoluteValue, {node(KindSum, {var('x'), num(-2)})})
                             << QByteArray("abs((x - 2))");
        // The written text parses to a quotient node, not to a mixed coefficient; the row passes
        // its second check because readsBackAs turns 7/3 in the original into a quotient as well.
        QTest::newRow("mixed number") << term(MNumber(7, 3, true, false), "") << QByteArray("7 / 3");
    }

    void linearText()
    {
        QFETCH(MExpression, tree);
        QFETCH(QByteArray, text);
        const CString written = tree.toLinearText(false);
        // The text is compared byte for byte, spaces and doubled parentheses included. A failed
        // QCOMPARE leaves the slot, so the read-back check below runs only for the expected text.
        QCOMPARE(QByteArray(written.data()), text);
        QVERIFY(readsBackAs(tree, written));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<MExpression>("tree");

        QTest::newRow("pi^2") << QByteArray("pi^2") << node(KindPower, {pi(), num(2)});
        QTest::newRow("pi^(1/2)") << QByteArray("pi^(1/2)")
                                  << node(KindPower, {pi(), node(KindQuotient, {num(1), num(2)})});
        QTest::newRow("2pi^2") << QByteArray("2pi^2") << node(KindProduct, {num(2), node(KindPower, {pi(), num(2)})});
        QTest::newRow("x+PI^3") << QByteArray("x+PI^3") << node(KindSum, {var('x'), node(KindPower, {pi(), num(3)})});
        QTest::newRow("theta^2") << QByteArray("theta^2") << node(KindPower, {integer(1, "THETA"), num(2)});
        QTest::newRow("(pi)^2") << QByteArray("(pi)^2") << node(KindPower, {pi(), num(2)});
        // Letters that are no name on their own: only the last is the base.
        QTest::newRow("api^2") << QByteArray("api^2")
                               << node(KindProduct, {integer(1, "a*p"), node(KindPower, {MExpression(MTerm(MVariablePower('i', 1))), num(2)})});
    }

    void reading()
    {
        QFETCH(QByteArray, text);
        QFETCH(MExpression, tree);
        const MExpression read(text.constData());
        // No normalising here, unlike in readsBackAs: the reader's tree must match as it is, so
        // 2pi^2 has to give a product of 2 and a power.
        QVERIFY2(read.isSameTree(tree), read.toLinearText(false).data());
    }

    // Thousands of seeded random trees: written, read back, the same.
    void randomTrees()
    {
        threadSrand(20240611);
        int failures = 0;
        QByteArray first;
        for (int i = 0; i < 4000; ++i) {
            const MExpression tree = randomTree(4);
            const CString text = tree.toLinearText(false);
            if (!readsBackAs(tree, text)) {
                // Only the first failure is kept as text while the loop goes on counting, so one
                // message gives the extent and an example.
                if (failures++ == 0)
                    first = QByteArray(text.data()) + " | " + QByteArray(tree.rawPlainText().data());
            }
        }
        QVERIFY2(failures == 0, qPrintable(QStringLiteral("%1 trees, first: %2").arg(failures).arg(first)));
    }
};

VELTO_TEST_CLASS(TstRoundTrip)
#include "tst_roundtrip.moc"
