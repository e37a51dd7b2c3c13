/*
 * Checks a list of variable powers and the factor type it holds, with most cases written as short
 * texts such as x^2*y. listOf turns a text into a list, an operation runs on it, and describe
 * turns the result back into text, so one comparison covers bases, exponents and their order. Many
 * tests also look at isNormalized, a state the list carries and which several operations set or
 * drop. The archive tests work on byte arrays instead, comparing stored bytes or loading
 * handwritten ones. The tests share no data; each builds its own lists.
 */
#include "carchive.h"
#include "mvariablelist.h"
#include "testhelpers.h"
#include "archivehelpers.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <cstring>
#include <memory>

namespace {

MVariableList listOf(const QString& text)
{
    return testtrees::variableList(text);
}

// Writes one factor as text. An exponent of 1 is left out, but zero and negative ones are written,
// so x^1 gives "x" while y^0 gives "y^0" and a zero factor left in a list shows up in a
// comparison.
QString describe(const MVariablePower& factor)
{
    QString text = isSpecialCode(factor.code()) ? QString::fromLatin1(specialCodeName(factor.code()))
                                                : QString(QLatin1Char(factor.code()));
    if (factor.exponent() != 1)
        text += QStringLiteral("^%1").arg(factor.exponent());
    return text;
}

// Joins the factors in the order they are held, without merging or sorting, so duplicates and
// misplaced factors stay visible.
QString describe(const MVariableList& list)
{
    QStringList pieces;
    for (int i = 0; i < list.count(); ++i)
        pieces << describe(list.factorAt(i));
    return pieces.join('*');
}

QByteArray stored(const MVariableList& value)
{
    return storedBytes(value);
}

MVariableList loadedList(QByteArray bytes)
{
    return loadedFrom<MVariableList>(bytes);
}

} // namespace

class TstVariableList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The special codes run from 1 to 31. Both edges are tested from inside and outside: 0 and 32
    // are refused, 1 and 31 accepted.
    void specialCodes()
    {
        QVERIFY(!isSpecialCode(0));
        QVERIFY(isSpecialCode(1));
        QVERIFY(isSpecialCode(31));
        QVERIFY(!isSpecialCode(32));
        QVERIFY(!isSpecialCode('x'));
        QVERIFY(MVariablePower(char(SpecialBox), 1).isSpecial());

        QCOMPARE(specialCodeName(SpecialPi), "PI");
        QCOMPARE(specialCodeName(SpecialOmicron), "OMICRON");
        QCOMPARE(specialCodeName(SpecialRaisedEllipsis), "RAISEDELLIPSIS");
        QCOMPARE(specialCodeName(SpecialBox), "BOX");
        QCOMPARE(specialCodeName(0), "?");
        QCOMPARE(specialCodeName(32), "?");
        QCOMPARE(specialCodeName('x'), "?");
        // Outside the range the name lookup still gives a printable "?", but the info lookup gives
        // null, so its result needs a check unless the code is known to be special.
        QVERIFY(specialCodeInfo('x') == nullptr);

        const MSpecialCodeInfo* theta = specialCodeInfo(SpecialTheta);
        QCOMPARE(theta->glyph, 50);
        QVERIFY(theta->italic);
        QVERIFY(specialCodeInfo(SpecialPhi)->italic);
        QVERIFY(!specialCodeInfo(SpecialPi)->italic);
        QCOMPARE(specialCodeInfo(SpecialPi)->glyph, 48);
        QCOMPARE(specialCodeInfo(SpecialOmega)->glyph, 73);
        QCOMPARE(specialCodeInfo(SpecialEllipsis)->glyph, 75);
        QCOMPARE(specialCodeInfo(SpecialRaisedEllipsis)->glyph, 75);
        QCOMPARE(specialCodeInfo(SpecialCapDelta)->glyph, 80);
        QCOMPARE(specialCodeInfo(SpecialBlank)->drawnText, "__");
        // These two bytes are the degree sign in UTF-8, so drawnText has to be decoded as UTF-8
        // before it is shown.
        QCOMPARE(specialCodeInfo(SpecialDegrees)->drawnText, "\xc2\xb0");
        QCOMPARE(specialCodeInfo(SpecialBlank)->tex, "\\text{__}");
        QCOMPARE(specialCodeInfo(SpecialInfinity)->asciiMath, "oo");
        QCOMPARE(specialCodeInfo(SpecialOmicron)->tex, "o");
        QCOMPARE(specialCodeInfo(SpecialBox)->tex, "\\square");
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("expected");
        // x keeps the place of its first occurrence and collects 1 + 2 = 3, so y stays second.
        QTest::newRow("order of first occurrence") << "x*y*x^2" << "x^3*y";
        QTest::newRow("cancels to empty") << "x^2*x^-2" << "";
        // The running sum for x goes 1, 0, 1. A base that touches zero halfway must still be there
        // at the end.
        QTest::newRow("zero on the way") << "x*x^-1*x" << "x";
        QTest::newRow("zero exponent dropped") << "x^0*y" << "y";
        QTest::newRow("special codes merge") << "PI*x*PI" << "PI^2*x";
        QTest::newRow("letter case differs") << "x*X" << "x*X";
    }

    void normalize()
    {
        QFETCH(QString, list);
        QFETCH(QString, expected);
        MVariableList variables = listOf(list);
        // A list just read from text is not marked as normalized, even when there is nothing to
        // merge: x*X keeps its text, yet reports false here and true after normalize. The answer
        // is a remembered state, not a look at the factors.
        QCOMPARE(variables.isNormalized(), list.isEmpty());
        variables.normalize();
        QVERIFY(variables.isNormalized());
        QCOMPARE(describe(variables), expected);
    }

    void multiplyBy_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("merge") << "x*y" << "x^2" << "x^3*y";
        QTest::newRow("single bases cancel") << "x" << "x^-1" << "";
        QTest::newRow("single bases add") << "x^2" << "x^3" << "x^5";
        QTest::newRow("new base") << "x^2" << "y" << "x^2*y";
        QTest::newRow("cancel inside") << "y*x" << "x^-1" << "y";
        // Multiplying by nothing still merges the list's own factors, so x*x becomes x^2.
        QTest::newRow("by empty") << "x*x" << "" << "x^2";
    }

    void multiplyBy()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        MVariableList product = listOf(a);
        product.multiplyBy(listOf(b));
        QVERIFY(product.isNormalized());
        QCOMPARE(describe(product), expected);
    }

    // Source and target are the same object. Each exponent has to double exactly once, 1 + 1 = 2;
    // reading a factor that was already updated would give another result.
    void multiplyBySelf()
    {
        MVariableList list = listOf("x*y");
        list.multiplyBy(list);
        QCOMPARE(describe(list), QStringLiteral("x^2*y^2"));
    }

    void equals_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("expected");
        QTest::newRow("order ignored") << "x*y" << "y*x" << true;
        QTest::newRow("exponent differs") << "x*y" << "x*y^2" << false;
        QTest::newRow("unnormalised side") << "x^2" << "x*x" << true;
        QTest::newRow("count differs") << "x" << "x*y" << false;
        QTest::newRow("empty and cancelled") << "" << "x*x^-1" << true;
        QTest::newRow("special against letter") << "PI" << "p" << false;
    }

    void equals()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, expected);
        MVariableList first = listOf(a);
        // Only the first list is normalized. The two calls below then use the unmerged list once
        // as the argument and once as the object asked.
        first.normalize();
        const MVariableList second = listOf(b);
        QCOMPARE(first.equals(second), expected);
        QCOMPARE(second.equals(first), expected);
    }

    // Cancelling takes the smaller exponent of a shared base from both lists. For x^3*y over x^2*z
    // that is 2, which leaves x*y and z.
    void cancelCommon_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expectedA");
        QTest::addColumn<QString>("expectedB");
        QTest::newRow("x3y over x2z") << "x^3*y" << "x^2*z" << "x*y" << "z";
        QTest::newRow("equal") << "x^2" << "x^2" << "" << "";
        QTest::newRow("nothing common") << "x" << "y" << "x" << "y";
        // The smaller exponent is -1, and taking it away adds 1 on both sides: -1 + 1 = 0 removes
        // x above, and 1 + 1 = 2 leaves x^2 below.
        QTest::newRow("larger below") << "x^-1*y" << "x" << "y" << "x^2";
        QTest::newRow("unnormalised input") << "x*y*x" << "x*x*x" << "y" << "x";
    }

    void cancelCommon()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        MVariableList first = listOf(a);
        MVariableList second = listOf(b);
        first.cancelCommon(second);
        QTEST(describe(first), "expectedA");
        QTEST(describe(second), "expectedB");
        QVERIFY(first.isNormalized());
        QVERIFY(second.isNormalized());
    }

    // For a shared base the larger exponent wins: max(2, 1) = 2 for x and max(1, 3) = 3 for y. A
    // base found only in the argument, here z, is added at the end.
    void mergeMaxExponents()
    {
        MVariableList list = listOf("x^2*y");
        list.normalize();
        list.mergeMaxExponents(listOf("x*y^3*z"));
        QCOMPARE(describe(list), QStringLiteral("x^2*y^3*z"));
        // The list was normalized before the merge but is not marked so after it. Code that relies
        // on the mark has to normalize again.
        QVERIFY(!list.isNormalized());
    }

    void setAndReadExponents()
    {
        MVariableList list = listOf("x*y*x");
        // Setting 0 on an absent base returns false, yet the call still merges the list: x*y*x
        // becomes x^2*y.
        QVERIFY(!list.setExponent('z', 0));
        QCOMPARE(describe(list), QStringLiteral("x^2*y"));
        QVERIFY(list.isNormalized());

        QVERIFY(list.setExponent('z', 3));
        QCOMPARE(describe(list), QStringLiteral("x^2*y*z^3"));
        QVERIFY(!list.isNormalized());

        QVERIFY(list.setExponent('x', 5));
        // Zero removes the factor instead of storing y^0, which describe would have shown.
        QVERIFY(list.setExponent('y', 0));
        QCOMPARE(describe(list), QStringLiteral("x^5*z^3"));

        // The 99 is a dummy. exponentOf goes by the base and writes the exponent it finds, or 0
        // for an absent base, into its argument as well as returning it.
        MVariablePower z('z', 99);
        QCOMPARE(list.exponentOf(z), 3);
        QCOMPARE(z.exponent(), 3);
        MVariablePower w('w', 99);
        QCOMPARE(list.exponentOf(w), 0);
        QCOMPARE(w.exponent(), 0);
    }

    // Negative exponents do not compete by magnitude, so y beats x^-5. On a tie the earlier factor
    // is kept.
    void highestPower_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("excludeE");
        QTest::addColumn<QString>("expected");
        QTest::newRow("largest") << "x^2*y^2*z^3" << false << "z^3";
        QTest::newRow("first of equals") << "x^2*y^2" << false << "x^2";
        QTest::newRow("e excluded") << "e^5*x^2" << true << "x^2";
        QTest::newRow("e counted") << "e^5*x^2" << false << "e^5";
        QTest::newRow("after a negative") << "x^-5*y" << false << "y";
        QTest::newRow("none positive") << "x^-1*y^-2" << false << "";
    }

    void highestPower()
    {
        QFETCH(QString, list);
        QFETCH(bool, excludeE);
        QFETCH(QString, expected);
        const MVariablePower highest = listOf(list).highestPower(excludeE);
        // Code 0 means that no factor qualified. It is caught here because describe would put a
        // null character into the text.
        QCOMPARE(highest.code() == 0 ? QString() : describe(highest), expected);
    }

    void divideExponents_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("divisible");
        QTest::addColumn<QString>("root");
        QTest::newRow("square root") << "x^4*y^2" << 2 << true << "x^2*y";
        QTest::newRow("odd exponent") << "x^3" << 2 << false << "";
        // 4 / 2 = 2 is written before 3 turns out to be odd, so the output holds x^2 although the
        // call returns false. The output is a root only when the call returns true.
        QTest::newRow("partial output") << "x^4*y^3" << 2 << false << "x^2";
        QTest::newRow("normalised first") << "x*x*x" << 3 << true << "x";
        QTest::newRow("negative") << "x^-4" << -2 << true << "x^2";
        QTest::newRow("by zero") << "x^2" << 0 << false << "";
        QTest::newRow("empty by zero") << "" << 0 << true << "";
    }

    void divideExponents()
    {
        QFETCH(QString, list);
        QFETCH(int, n);
        QFETCH(bool, divisible);
        // The output starts with a factor of its own. No expected root contains q, so the rows
        // also show that old contents are discarded, even when the division fails.
        MVariableList out = listOf("q");
        QCOMPARE(listOf(list).divideExponents(n, out), divisible);
        QTEST(describe(out), "root");
    }

    void divideMostNegativeExponent()
    {
        // The most negative exponent divided by −1 must not trap.
        MVariableList list;
        list.append(MVariablePower('x', INT_MIN));
        MVariableList out;
        QVERIFY(list.divideExponents(-1, out));
        // Only the count is compared, because the true quotient, 2147483648, does not fit a 32-bit
        // int.
        QCOMPARE(out.count(), 1);
        QVERIFY(list.rootComplement(-1).count() == 1);
    }

    // The complement raises each exponent to a multiple of n. The rows fit n - e % n: for n = 3,
    // x^2 gives 3 - 2 = 1 and x^-1 gives 3 + 1 = 4. An exponent that is already a multiple gets a
    // full n rather than 0, as y^3 does.
    void rootComplement_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cube root") << "x^2*y^3" << 3 << "x*y^3";
        QTest::newRow("negative exponent") << "x^-1" << 3 << "x^4";
        QTest::newRow("unnormalised") << "x*x" << 2 << "x^2";
        QTest::newRow("by zero") << "x^2" << 0 << "";
    }

    void rootComplement()
    {
        QFETCH(QString, list);
        QFETCH(int, n);
        const MVariableList complement = listOf(list).rootComplement(n);
        QTEST(describe(complement), "expected");
        QVERIFY(complement.isNormalized());
    }

    void countsAndTests()
    {
        // e, PI and two unmerged powers of x make four factors. Counting does not merge them: with
        // one flag set 3 remain, with both set 2.
        MVariableList list = listOf("e*PI*x^3*x^-1");
        QCOMPARE(list.countVariables(true, true), 2);
        QCOMPARE(list.countVariables(false, false), 4);
        QCOMPARE(list.countVariables(true, false), 3);
        QCOMPARE(list.exponentSum(true), 3);
        QCOMPARE(list.exponentSum(false), 4);
        QVERIFY(list.containsPlain('e'));
        QVERIFY(list.containsPlain(char(SpecialPi)));
        QVERIFY(!list.containsPlain('y'));
        QVERIFY(!list.hasSubscripts());

        char letters[8];
        // Filling the buffer with Z makes a missing terminator visible, since the text equals "x"
        // only if a zero byte follows the letter.
        std::memset(letters, 'Z', sizeof letters);
        int count = -1;
        // Unlike the counts above, this call merges first, so the two powers of x give one letter
        // and the list itself is normalized afterwards.
        list.letters(&count, letters, true, true);
        QCOMPARE(count, 1);
        QCOMPARE(letters, "x");
        QVERIFY(list.isNormalized());

        MVariableList withZero = listOf("x*y^0*e");
        // The array belongs to the caller and is freed with delete[], hence the array form of
        // unique_ptr. Here e and y^0 are filtered out, which leaves x alone.
        std::unique_ptr<MVariablePower[]> array(withZero.factorArray(&count, true, false, true));
        QCOMPARE(count, 1);
        QCOMPARE(describe(array[0]), QStringLiteral("x"));
        array.reset(withZero.factorArray(&count, false, false, false));
        QCOMPARE(count, 3);
        QCOMPARE(describe(array[1]), QStringLiteral("y^0"));
        // With no factor left the result is null and the count 0, so there is nothing to free.
        QVERIFY(listOf("e").factorArray(&count, true, true, true) == nullptr);
        QCOMPARE(count, 0);

        QVERIFY(listOf("x^2*y^-4").allExponentsEven());
        QVERIFY(!listOf("x^2*y").allExponentsEven());
        QVERIFY(MVariableList().allExponentsEven());
        QVERIFY(listOf("x^2").isSingle('x', 2));
        QVERIFY(!listOf("x^2*y").isSingle('x', 2));
        QVERIFY(listOf("x*y").isFlat());
        QVERIFY(!listOf("x*y^2").isFlat());
        // Neither x has exponent 2 by itself; the answer depends on the merged sum.
        QVERIFY(listOf("x*y*x").hasPowerFactor(2));
        QVERIFY(!listOf("x*y").hasPowerFactor(2));
    }

    // The rows fit a term of 51 + 2e for each factor, multiplied together from 1 in 32-bit
    // unsigned arithmetic: x^3 gives 57 and x*y^-1 gives 53 * 49. The letter does not enter, so
    // x^3 and y^3 share a hash.
    void hashValue_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<uint>("expected");
        QTest::newRow("empty") << "" << 1u;
        QTest::newRow("x cubed") << "x^3" << 57u;
        QTest::newRow("letter plays no part") << "y^3" << 57u;
        QTest::newRow("product") << "x*y^-1" << 53u * 49u;
        // 2 * 2147483647 wraps to -2, and 51 - 2 = 49.
        QTest::newRow("factor wraps") << "x^2147483647" << 49u;
        // Each factor gives 51 + 65536 = 65587. The square is 4301654569, and taking off 2^32
        // leaves 6687273.
        QTest::newRow("product wraps") << "x^32768*y^32768" << 6687273u;
    }

    void hashValue()
    {
        QFETCH(QString, list);
        QFETCH(uint, expected);
        QCOMPARE(listOf(list).hashValue(), uint32_t(expected));
    }

    void digitCounts()
    {
        // An exponent of 1 adds no digits, so x^12*y gives 2. The sign is not counted either: -100
        // gives 3.
        QCOMPARE(listOf("x^12*y").subscriptDigitCount(), 2);
        QCOMPARE(listOf("x^-100").subscriptDigitCount(), 3);
        QCOMPARE(listOf("x*y").subscriptDigitCount(), 0);
        QCOMPARE(listOf("x^12").subscriptDecimalPlaces(), 0);
        QVERIFY(listOf("x^2").childPrintables().isEmpty());
    }

    void storage()
    {
        const QByteArray bytes = stored(listOf("x^3*PI"));
        QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("9c ff ff ff 02 00 00 00 02 00 00 00"
                                                       " 01 00 00 00 78 03 00 00 00 00 00 00 00"
                                                       " 01 00 00 00 01 01 00 00 00 00 00 00 00")));
        const MVariableList back = loadedList(bytes);
        QCOMPARE(describe(back), QStringLiteral("x^3*PI"));
        // A loaded list with factors is not marked as normalized, even when nothing in it can be
        // merged. The empty list below does come back marked.
        QVERIFY(!back.isNormalized());

        const MVariableList empty = loadedList(stored(MVariableList()));
        QCOMPARE(empty.count(), 0);
        QVERIFY(empty.isNormalized());
    }

    void loadOldForm()
    {
        // These bytes lack the marker that opens the form checked in storage, and the loader has
        // to accept them all the same.
        const MVariableList list = loadedList(hexBytes("02 00 00 00 78 02 00 00 00 79 01 00 00 00"));
        QCOMPARE(describe(list), QStringLiteral("x^2*y"));
        QVERIFY(!list.isNormalized());
        // A marked list of version 1 has the old factor form as well.
        QCOMPARE(describe(loadedList(hexBytes("9c ff ff ff 01 00 00 00 01 00 00 00 7a 05 00 00 00"))),
                 QStringLiteral("z^5"));
    }

    void loadRefusesNewerVersions()
    {
        MVariableList list = listOf("q");
        QByteArray newerList = hexBytes("9c ff ff ff 03 00 00 00 00 00 00 00");
        CArchive ar(&newerList, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, list.load(ar));

        // Here the newer version belongs to the factor, not to the list, so the exception has to
        // pass out through the list's own load.
        QByteArray newerFactor = hexBytes("9c ff ff ff 02 00 00 00 01 00 00 00 02 00 00 00 78 01 00 00 00 00 00 00 00");
        CArchive ar2(&newerFactor, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, list.load(ar2));
    }

    // The stored count is only an upper limit: reading ends where the data ends and complete
    // factors are kept. None of these rows expects an exception.
    void loadCapsCounts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("current form") << hexBytes("9c ff ff ff 02 00 00 00 ff ff ff 7f"
                                                  " 01 00 00 00 78 02 00 00 00 00 00 00 00")
                                      << "x^2";
        QTest::newRow("old form") << hexBytes("00 ca 9a 3b 78 02 00 00 00 79") << "x^2";
        QTest::newRow("negative count") << hexBytes("9c ff ff ff 02 00 00 00 fe ff ff ff") << "";
        QTest::newRow("cut short") << hexBytes("9c ff ff ff 02") << "";
    }

    void loadCapsCounts()
    {
        QFETCH(QByteArray, bytes);
        QTEST(describe(loadedList(bytes)), "expected");
    }

    void loadReadsSubscripts()
    {
        // A factor whose subscript is a stored math object.
        MVariableList list;
        QByteArray bytes = hexBytes("9c ff ff ff 02 00 00 00 01 00 00 00 01 00 00 00 78 01 00 00 00 01 00 00 00");
        CArchive ar(&bytes, CArchive::Load);
        list.load(ar);
        QCOMPARE(list.count(), 1);
        QVERIFY(list.factorAt(0).subscript() != nullptr);
    }

    void storageAndCopies()
    {
        MVariableList list;
        QCOMPARE(list.capacity(), 0);
        list.append(MVariablePower('x', 1));
        list.append(MVariablePower('y', 1));
        QCOMPARE(list.capacity(), 2);
        list.reserve(5);
        QCOMPARE(list.capacity(), 5);
        // Appending a factor held by the list itself while it grows.
        list.append(MVariablePower('z', 1));
        list.append(MVariablePower('w', 1));
        list.append(MVariablePower('v', 1));
        // The list is full at five factors, so this append has to grow the storage to six while
        // still being able to read the factor it was given.
        list.append(list.factorAt(0));
        QCOMPARE(list.capacity(), 6);
        QCOMPARE(describe(list), QStringLiteral("x*y*z*w*v*x"));
        // -1 and 6 lie just outside the list. Such an index is answered with a zero code or
        // exponent instead of a failure.
        QCOMPARE(list.factorAt(-1).code(), char(0));
        QCOMPARE(list.factorAt(6).exponent(), 0);

        MVariableList copy(list);
        copy.normalize();
        QCOMPARE(describe(copy), QStringLiteral("x^2*y*z*w*v"));
        QCOMPARE(list.count(), 6);
        // Self-assignment has to keep the contents; freeing the old factors before copying would
        // lose them.
        copy = copy;
        QCOMPARE(copy.count(), 5);

        MVariableList moved(std::move(copy));
        QCOMPARE(moved.count(), 5);
        QVERIFY(moved.isNormalized());
        // A moved-from list is left without factors or storage and counts as normalized, the same
        // state as a new one.
        QCOMPARE(copy.count(), 0);
        QCOMPARE(copy.capacity(), 0);
        QVERIFY(copy.isNormalized());

        list = std::move(moved);
        QCOMPARE(describe(list), QStringLiteral("x^2*y*z*w*v"));
        list.clear();
        QCOMPARE(list.count(), 0);
        QVERIFY(list.isNormalized());

        MVariablePower factor('x', 2);
        factor = factor;
        QCOMPARE(describe(factor), QStringLiteral("x^2"));
        QVERIFY(factor.sameBase(MVariablePower('x', 7)));
        QVERIFY(!factor.sameBase(MVariablePower('y', 2)));
        // Only the subscript is searched, so the factor's own letter x is not found.
        QVERIFY(!factor.subscriptContains('x'));
    }
};

VELTO_TEST_CLASS(TstVariableList)
#include "tst_variablelist.moc"
