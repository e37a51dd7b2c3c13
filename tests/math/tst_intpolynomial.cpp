/*
 * Checks the factoring of integer polynomials, an upper bound on divisor counts, and a pointer
 * list that keeps its first entries inline. Polynomials are built from coefficient lists and
 * compared as text, both with the highest power first. Dividing and factoring change the
 * polynomial in place and hand the split-off factors to the caller, so the cases check the factors
 * as well as what remains. The list cases compare addresses only, and follow count, capacity and
 * inline state through growth, editing, copying and moving.
 */
#include "coblist.h"
#include "mintpolynomial.h"
#include "moperandlist.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <memory>

using Coefficients = QList<int>;

namespace {

// Coefficients from the highest power down: {1, -1, -12} is x² − x − 12.
std::unique_ptr<MIntPolynomial> poly(const Coefficients& highFirst)
{
    // The one-argument constructor takes the number of coefficients, not the degree. Entry i then
    // belongs to power size - 1 - i: for {1, -1, -12} the 1 goes to power 2 and the -12 to power
    // 0.
    auto p = std::make_unique<MIntPolynomial>(int(highFirst.size()));
    for (int i = 0; i < highFirst.size(); ++i)
        p->setCoefficient(int(highFirst.size()) - 1 - i, highFirst.at(i));
    return p;
}

// "1 -1 -12": the coefficients up to the degree, highest first.
QString describe(const MIntPolynomial& p)
{
    QStringList parts;
    // Zeros between the degree and the constant are written out, so the position in the text tells
    // the power: 2x³ − 3x reads "2 0 -3 0".
    for (int k = p.degree(); k >= 0; --k)
        parts << QString::number(p.coefficient(k));
    return parts.join(' ');
}

// Describes and deletes the factors.
QStringList takeFactors(CPtrList& list)
{
    QStringList out;
    while (!list.isEmpty()) {
        // The caller owns the listed factors, and the unique_ptr frees each one after it is
        // described. Taking from the head keeps the order in which they were added, and the
        // emptied list can be used again.
        std::unique_ptr<MIntPolynomial> factor(static_cast<MIntPolynomial*>(list.takeHead()));
        out << describe(*factor);
    }
    return out;
}

// Only the eight distinct addresses matter; the values are not read. Valid indices for item() are
// 0 to 7.
int items[8];

MExpression* item(int i)
{
    // The result points to an int, not to an expression, so it may be stored and compared but must
    // not be dereferenced.
    return reinterpret_cast<MExpression*>(&items[i]);
}

QList<MExpression*> contents(const MOperandList& list)
{
    return QList<MExpression*>(list.begin(), list.end());
}

} // namespace

class TstIntPolynomial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction()
    {
        QVERIFY(!MIntPolynomial().isValid());
        QVERIFY(!MIntPolynomial(0).isValid());
        // Built from a count, the polynomial keeps its leading zeros: three coefficients give
        // degree 2 although all are 0. Built from values, as below, it drops them, down to degree
        // 0 at the lowest.
        const MIntPolynomial zeros(3);
        QVERIFY(zeros.isValid());
        QCOMPARE(describe(zeros), QStringLiteral("0 0 0"));
        QCOMPARE(MIntPolynomial(0, 5).degree(), 0);
        QCOMPARE(describe(MIntPolynomial(2, -3)), QStringLiteral("2 -3"));
        QCOMPARE(describe(MIntPolynomial(0, 4, 1)), QStringLiteral("4 1"));
        QCOMPARE(describe(MIntPolynomial(0, 0, 2, 1)), QStringLiteral("2 1"));
        QCOMPARE(MIntPolynomial(0, 0, 0, 0).degree(), 0);
        // Reading a power above the degree or below zero yields 0 instead of failing.
        QCOMPARE(MIntPolynomial(1, 2).coefficient(5), 0);
        QCOMPARE(MIntPolynomial(1, 2).coefficient(-1), 0);

        // A zero constant does not count as negative, and the two zeros are left out of
        // nonZeroCount().
        auto p = poly({-2, 0, 3, 0});
        QCOMPARE(p->nonZeroCount(), 2);
        QVERIFY(p->hasNegativeLeading());
        QVERIFY(!p->hasNegativeConstant());
        p->negate();
        QCOMPARE(describe(*p), QStringLiteral("2 0 -3 0"));
        QVERIFY(!p->hasNegativeLeading());
    }

    void evaluate_data()
    {
        QTest::addColumn<Coefficients>("coefficients");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("root") << Coefficients{1, -1, -12} << 4 << true << 0;
        QTest::newRow("negative root") << Coefficients{1, -1, -12} << -3 << true << 0;
        QTest::newRow("value") << Coefficients{1, -1, -12} << 5 << true << 8;
        // Results up to ±2147483645 are accepted, two short of INT_MAX: 2147483644 + 1 just fits,
        // and the next row, one higher, is refused.
        QTest::newRow("largest value") << Coefficients{1, 1} << 2147483644 << true << 2147483645;
        QTest::newRow("one beyond") << Coefficients{1, 1} << 2147483645 << false << 0;
        QTest::newRow("lowest value") << Coefficients{1, -1} << -2147483644 << true << -2147483645;
        // 46340² = 2147395600 is within the bound, while 46341² = 2147488281 is beyond it.
        QTest::newRow("square within") << Coefficients{1, 0, 0} << 46340 << true << 2147395600;
        QTest::newRow("square beyond") << Coefficients{1, 0, 0} << 46341 << false << 0;
        // Intermediate values are held to the bound too: 2 · 1073741823 = 2147483646 is refused
        // although adding the constant would bring it back to 1.
        QTest::newRow("product beyond, sum within") << Coefficients{2, -2147483645} << 1073741823 << false << 0;
        QTest::newRow("constant beyond") << Coefficients{2147483646} << 0 << false << 0;
        QTest::newRow("most negative coefficient") << Coefficients{1, INT_MIN} << 0 << false << 0;
    }

    void evaluate()
    {
        QFETCH(Coefficients, coefficients);
        QFETCH(int, x);
        // Failing rows expect 0, so the start value matters: they pass whether evaluate() leaves
        // the output alone or sets it to 0.
        int value = 0;
        QTEST(poly(coefficients)->evaluate(x, &value), "ok");
        QTEST(value, "value");
    }

    void divideByLinear()
    {
        auto p = poly({6, 5, 1});
        // The arguments a, b stand for the factor a·x − b, so (2, 1) means 2x − 1 and (2, -1)
        // means 2x + 1. A zero a is refused. A failed division returns null and leaves the
        // polynomial as it was.
        QVERIFY(p->divideByLinear(0, 1) == nullptr);
        QVERIFY(!p->isDivisibleByLinear(0, 1));
        QVERIFY(!p->isDivisibleByLinear(2, 1));
        QVERIFY(p->divideByLinear(2, 1) == nullptr);
        QCOMPARE(describe(*p), QStringLiteral("6 5 1"));

        QVERIFY(p->isDivisibleByLinear(2, -1));
        // On success the caller owns the returned factor and the polynomial becomes the quotient:
        // 6x² + 5x + 1 = (2x + 1)(3x + 1).
        std::unique_ptr<MIntPolynomial> factor(p->divideByLinear(2, -1));
        QVERIFY(factor);
        QCOMPARE(describe(*factor), QStringLiteral("2 1"));
        QCOMPARE(describe(*p), QStringLiteral("3 1"));

        auto q = poly({1, -1, -12});
        factor.reset(q->divideByLinear(1, 4));
        QCOMPARE(describe(*factor), QStringLiteral("1 -4"));
        QCOMPARE(describe(*q), QStringLiteral("1 3"));

        // A constant has no linear factor.
        auto zero = poly({0});
        QVERIFY(zero->divideByLinear(1, 0) == nullptr);
        QCOMPARE(zero->degree(), 0);
    }

    void divideByQuadratic()
    {
        auto p = poly({1, 1, 3, 2, 2});
        // Here the arguments are the plain coefficients of a·x² + b·x + c; unlike in
        // divideByLinear(), the constant is not negated. x² + 1 leaves a remainder, while x² + x +
        // 1 divides exactly and leaves x² + 2.
        QVERIFY(p->divideByQuadratic(1, 0, 1) == nullptr);
        QCOMPARE(describe(*p), QStringLiteral("1 1 3 2 2"));
        std::unique_ptr<MIntPolynomial> factor(p->divideByQuadratic(1, 1, 1));
        QVERIFY(factor);
        QCOMPARE(describe(*factor), QStringLiteral("1 1 1"));
        QCOMPARE(describe(*p), QStringLiteral("1 0 2"));

        // Without a square term the division is by b·x + c.
        auto q = poly({1, -1, -12});
        factor.reset(q->divideByQuadratic(0, 1, -4));
        QCOMPARE(describe(*factor), QStringLiteral("1 -4"));
        QCOMPARE(describe(*q), QStringLiteral("1 3"));
        // By now q is x + 3, whose degree is too low for a quadratic divisor.
        QVERIFY(q->divideByQuadratic(1, 0, 3) == nullptr);
    }

    void valuesBeyondTheGuard()
    {
        // Coefficients and factors beyond ±2147483645 are refused, whatever the division would give.
        auto p = poly({INT_MIN, INT_MIN});
        CPtrList list;
        QVERIFY(!p->extractCommonFactor(list));
        QVERIFY(p->divideByLinear(-1, -1) == nullptr);
        // Dividing by −x − 1 would come out even, but the quotient 2147483648 does not fit in an
        // int.
        QVERIFY(p->divideByQuadratic(0, -1, -1) == nullptr);
        p->factor(list, 0, true);
        QVERIFY(list.isEmpty());
        QCOMPARE(describe(*p), QStringLiteral("-2147483648 -2147483648"));

        auto q = poly({1, -1});
        // INT_MIN is tried in each position of the factor, since its negation does not fit in an
        // int.
        QVERIFY(q->divideByLinear(1, INT_MIN) == nullptr);
        QVERIFY(q->divideByLinear(INT_MIN, 1) == nullptr);
        QVERIFY(q->divideByQuadratic(0, 1, INT_MIN) == nullptr);
        QCOMPARE(describe(*q), QStringLiteral("1 -1"));

        // x² − 2147483645: the root search reaches no value it cannot hold.
        auto r = poly({1, 0, -2147483645});
        // The constant lies exactly on the guard. It falls between 46340² and 46341², so it is no
        // square and the polynomial has to stay whole.
        r->factor(list, 0, true);
        QVERIFY(list.isEmpty());
        QCOMPARE(describe(*r), QStringLiteral("1 0 -2147483645"));
    }

    void factor_data()
    {
        QTest::addColumn<Coefficients>("coefficients");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("general");
        QTest::addColumn<QStringList>("factors");
        QTest::addColumn<QString>("remainder");
        // The last factor is not listed but stays in the polynomial: x − 4 goes to the list and x
        // + 3 remains. Multiplying the list by the remainder gives back the input in each row.
        QTest::newRow("x2-x-12") << Coefficients{1, -1, -12} << 10000 << true << QStringList{"1 -4"} << "1 3";
        // The sign stays with the remainder: (x − 4)(−x − 3) = −x² + x + 12.
        QTest::newRow("negative leading") << Coefficients{-1, 1, 12} << 10000 << true << QStringList{"1 -4"} << "-1 -3";
        QTest::newRow("common factor 2") << Coefficients{2, 4, 2} << 10000 << true << QStringList{"2", "1 1"} << "1 1";
        QTest::newRow("all positive") << Coefficients{6, 5, 1} << 10000 << true << QStringList{"2 1"} << "3 1";
        QTest::newRow("no real roots") << Coefficients{1, 0, 1} << 10000 << true << QStringList{} << "1 0 1";
        // Taken as a quadratic in x² this is (x² − 4)(x² − 1). This route lists all the factors,
        // so only the constant 1 remains.
        QTest::newRow("quadratic in x2") << Coefficients{1, 0, -5, 0, 4} << 10000 << true
                                         << QStringList{"1 -2", "1 2", "1 -1", "1 1"} << "1";
        QTest::newRow("x4-1") << Coefficients{1, 0, 0, 0, -1} << 10000 << true
                              << QStringList{"1 -1", "1 1", "1 0 1"} << "1";
        QTest::newRow("root then quadratic") << Coefficients{1, 2, 1, 2} << 10000 << true << QStringList{"1 2"}
                                             << "1 0 1";
        // The limit does not hold back the common factor: 12000 is taken out although it exceeds
        // 10000.
        QTest::newRow("large common factor") << Coefficients{12000, 24000} << 10000 << true
                                             << QStringList{"12000"} << "1 2";
        // The power of x comes out first and as a single entry, x², rather than as x twice.
        QTest::newRow("power of x taken out") << Coefficients{1, 0, -1, 0, 0} << 10000 << true
                                              << QStringList{"1 0 0", "1 -1"} << "1 1";
        // The flag decides whether quadratics with a middle term are tried. With it x² + x + 1 is
        // found first; without it, in the next row, only x² + 2 can be found, and the two swap
        // places.
        QTest::newRow("general quadratic") << Coefficients{1, 1, 3, 2, 2} << 10000 << true
                                           << QStringList{"1 1 1"} << "1 0 2";
        QTest::newRow("quadratics without middle term") << Coefficients{1, 1, 3, 2, 2} << 10000 << false
                                                        << QStringList{"1 0 2"} << "1 1 1";
        // A root is tried again after it succeeds: (x − 2)³ gives two listed copies, and the third
        // remains.
        QTest::newRow("repeated root") << Coefficients{1, -6, 12, -8} << 10000 << true
                                       << QStringList{"1 -2", "1 -2"} << "1 -2";
        QTest::newRow("fractional roots") << Coefficients{6, -5, -6, 5} << 10000 << true
                                          << QStringList{"1 -1", "6 -5"} << "1 1";
        // x² − 10000 = (x − 100)(x + 100), but with a limit of 10000 it is left whole. A limit of
        // 0, in the next row, lifts the restriction and both factors appear.
        QTest::newRow("too large to search") << Coefficients{1, 0, -10000} << 10000 << true << QStringList{}
                                             << "1 0 -10000";
        QTest::newRow("no limit") << Coefficients{1, 0, -10000} << 0 << true << QStringList{"1 -100"} << "1 100";
        // A lone constant is not treated as its own common factor.
        QTest::newRow("constant") << Coefficients{7} << 10000 << true << QStringList{} << "7";
        QTest::newRow("linear") << Coefficients{3, 6} << 10000 << true << QStringList{"3"} << "1 2";
    }

    void factor()
    {
        QFETCH(Coefficients, coefficients);
        QFETCH(int, limit);
        QFETCH(bool, general);
        auto p = poly(coefficients);
        CPtrList list;
        p->factor(list, limit, general);
        // The comparison includes the order of the factors, so changing the order of the searches
        // in factor() can fail rows whose product is still right.
        QTEST(takeFactors(list), "factors");
        QTEST(describe(*p), "remainder");
    }

    void splitKeepsCommonFactor()
    {
        // Called on its own, the split keeps a constant factor of the quadratic: 2x⁴ − 2 = 2(x − 1)(x + 1)(x² + 1).
        auto p = poly({2, 0, 0, 0, -2});
        CPtrList list;
        QVERIFY(p->splitQuadraticInPower(list, 10000, true));
        QCOMPARE(takeFactors(list), (QStringList{"2", "1 -1", "1 1", "1 0 1"}));
        QCOMPARE(describe(*p), QStringLiteral("1"));

        // An odd degree cannot be a quadratic in a power of x. The polynomial after it differs
        // from the splittable x⁴ − 5x² + 4 only by its x³ term, which is enough to rule it out.
        auto odd = poly({1, 0, 0, 1});
        QVERIFY(!odd->splitQuadraticInPower(list, 10000, true));
        auto middle = poly({1, 1, -5, 0, 4});
        QVERIFY(!middle->splitQuadraticInPower(list, 10000, true));
        // takeFactors() emptied the list above, so this shows that the refused splits added
        // nothing.
        QVERIFY(list.isEmpty());
    }

    void partialSearches()
    {
        CPtrList list;
        // x² + 1 has no real root, and x + 1 is already linear: a polynomial is not reported as a
        // factor of itself.
        QVERIFY(!poly({1, 0, 1})->findLinearFactors(list));
        QVERIFY(!poly({1, 1})->findLinearFactors(list));
        QVERIFY(!poly({1, 0, 1})->findQuadraticFactors(list, true));
        // A root 1 left behind gives the quadratic search nothing to work from.
        QVERIFY(!poly({1, 0, 0, -1})->findQuadraticFactors(list, true));
        // A single term such as 5x² is left alone, and 1, 2, 3 share neither a divisor above 1 nor
        // a power of x.
        QVERIFY(!poly({5, 0, 0})->extractCommonFactor(list));
        QVERIFY(!poly({1, 2, 3})->extractCommonFactor(list));
        QVERIFY(list.isEmpty());

        // The number and the power of x come out together as one factor: 4x³ + 6x = 2x(2x² + 3).
        auto p = poly({4, 0, 6, 0});
        QVERIFY(p->extractCommonFactor(list));
        QCOMPARE(takeFactors(list), QStringList{"2 0"});
        QCOMPARE(describe(*p), QStringLiteral("2 0 3"));
    }

    void divisorCountBound_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("bound");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("4") << 4 << 3;
        QTest::newRow("9") << 9 << 3;
        QTest::newRow("-12") << -12 << 6;
        // The expected value is the highest divisor count among numbers of the same parity up to
        // n. For 44 that is 9, from 36, though 44 itself has 6. For the odd 45 it is 6, its own
        // count.
        QTest::newRow("44") << 44 << 9;
        QTest::newRow("45") << 45 << 6;
        QTest::newRow("5038") << 5038 << 48;
        QTest::newRow("5039") << 5039 << 24;
        QTest::newRow("5040") << 5040 << 60;
        QTest::newRow("largest odd") << INT_MAX << 576;
        // The magnitude 2147483648 does not fit in an int, so a plain negation would overflow.
        QTest::newRow("most negative") << INT_MIN << 1600;
        QTest::newRow("below the last record") << 2095133038 << 1536;
    }

    void divisorCountBound()
    {
        QFETCH(int, n);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside this class.
        QTEST(::divisorCountBound(n), "bound");
    }

    void divisorCountBoundHolds()
    {
        for (int n = 1; n <= 3000; ++n) {
            int divisors = 0;
            for (int d = 1; d <= n; ++d)
                divisors += n % d == 0 ? 1 : 0;
            // This checks only that the bound is never below the true count; a bound that is too
            // generous would pass here and is caught by the fixed rows instead.
            QVERIFY2(divisors <= ::divisorCountBound(n), qPrintable(QString::number(n)));
        }
    }

    void operandListGrowth()
    {
        MOperandList list;
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.capacity(), 2);
        QVERIFY(list.isInline());
        list.append(item(0));
        list.append(item(1));
        QVERIFY(list.isInline());
        list.append(item(2));
        QVERIFY(!list.isInline());
        // Two entries fit inline. The third moves the list to a heap block, and from there
        // append() adds room for four at a time: 2, 6, 10.
        QCOMPARE(list.capacity(), 6);
        for (int i = 3; i < 7; ++i)
            list.append(item(i));
        QCOMPARE(list.capacity(), 10);
        QCOMPARE(contents(list), (QList<MExpression*>{item(0), item(1), item(2), item(3), item(4), item(5), item(6)}));

        // reserve() does not shrink, and when it grows it takes exactly the requested size,
        // without the step of four.
        list.reserve(8);
        QCOMPARE(list.capacity(), 10);
        list.reserve(12);
        QCOMPARE(list.capacity(), 12);

        // Appending a list to itself needs 7 + 7 = 14 entries and outgrows the 12 available, so
        // the source block is replaced during the call. The last entry shows that the copy still
        // read the right pointers.
        list.appendAll(list);
        QCOMPARE(list.count(), 14);
        QCOMPARE(list.capacity(), 14);
        QCOMPARE(list.at(13), item(6));

        // clear() keeps the block for reuse; release() gives it up and returns to inline storage.
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.capacity(), 14);
        list.release();
        QVERIFY(list.isInline());
        QCOMPARE(list.capacity(), 2);
    }

    void operandListEditing()
    {
        MOperandList list;
        for (int i = 0; i < 5; ++i)
            list.append(item(i));
        QVERIFY(list.removeAt(1));
        // Four entries are left, so index 4 is just past the end and is refused.
        QVERIFY(!list.removeAt(4));
        QVERIFY(!list.removeAt(-1));
        QVERIFY(list.remove(item(3)));
        QVERIFY(!list.remove(item(3)));
        QCOMPARE(contents(list), (QList<MExpression*>{item(0), item(2), item(4)}));

        QVERIFY(list.insertAt(0, item(5)));
        // Inserting at an index equal to the count appends. With five entries, index 6 would leave
        // a gap and is refused.
        QVERIFY(list.insertAt(4, item(6)));
        QVERIFY(!list.insertAt(6, item(7)));
        QCOMPARE(contents(list), (QList<MExpression*>{item(5), item(0), item(2), item(4), item(6)}));

        // replaceAt() hands back the pointer it displaced, or null when the index is out of range.
        QCOMPARE(list.replaceAt(1, item(1)), item(0));
        QVERIFY(list.replaceAt(5, item(1)) == nullptr);
        // The entries before the moved one shift back by one and keep their order. Index 0 and an
        // index past the end, used next, change nothing.
        list.moveToFront(3);
        QCOMPARE(contents(list), (QList<MExpression*>{item(4), item(5), item(1), item(2), item(6)}));
        list.moveToFront(0);
        list.moveToFront(5);
        QCOMPARE(list.at(0), item(4));

        // Clearing a slot keeps the other indices stable, so several can be cleared before
        // compact() closes the gaps in order. Index 9 is out of range and ignored.
        list.setNullAt(1);
        list.setNullAt(3);
        list.setNullAt(9);
        list.compact();
        QCOMPARE(contents(list), (QList<MExpression*>{item(4), item(1), item(6)}));
        QCOMPARE(list.indexOf(item(6)), 2);
        QCOMPARE(list.indexOf(item(7)), -1);
    }

    void operandListCopies()
    {
        MOperandList small;
        small.append(item(0));
        MOperandList large;
        for (int i = 0; i < 7; ++i)
            large.append(item(i));

        const MOperandList smallCopy(small);
        QVERIFY(smallCopy.isInline());
        QCOMPARE(contents(smallCopy), contents(small));
        const MOperandList largeCopy(large);
        // A copy is sized to the count, 7, not to the capacity of 10 that the source had grown to.
        QCOMPARE(largeCopy.capacity(), 7);
        QCOMPARE(contents(largeCopy), contents(large));

        MOperandList target;
        target.assign(large);
        QCOMPARE(target.capacity(), 7);
        target.assign(small);
        // Assigning a shorter list keeps the larger block instead of going back to inline storage.
        QCOMPARE(target.capacity(), 7);
        QCOMPARE(contents(target), contents(small));
        target = target;
        QCOMPARE(target.count(), 1);

        // Moving takes a heap block over and copies inline pointers; the source is left empty inline.
        MOperandList movedLarge(std::move(large));
        QCOMPARE(movedLarge.count(), 7);
        QCOMPARE(movedLarge.capacity(), 10);
        QVERIFY(large.isInline());
        QCOMPARE(large.count(), 0);
        MOperandList movedSmall(std::move(small));
        QVERIFY(movedSmall.isInline());
        QCOMPARE(contents(movedSmall), QList<MExpression*>{item(0)});
        QCOMPARE(small.count(), 0);

        // The block of movedLarge is taken over with its capacity of 10, replacing the block of 7
        // that target had.
        target.moveAssign(movedLarge);
        QCOMPARE(target.count(), 7);
        QCOMPARE(target.capacity(), 10);
        QVERIFY(movedLarge.isInline());
        QCOMPARE(movedLarge.count(), 0);
        // Moving a list onto itself must not empty it, although a move normally leaves its source
        // empty.
        target.moveAssign(target);
        QCOMPARE(target.count(), 7);
        target.moveAssign(movedSmall);
        QCOMPARE(contents(target), QList<MExpression*>{item(0)});
        QCOMPARE(movedSmall.count(), 0);
    }
};

VELTO_TEST_CLASS(TstIntPolynomial)
#include "tst_intpolynomial.moc"
