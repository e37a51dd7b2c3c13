// The printed form of a choice's number, and values written in another number's form.

#include "choiceforms.h"
#include "mexactvalue.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mterm.h"
#include "testregistry.h"

#include <QTest>

#include <cstdlib>
#include <numeric>

using choiceforms::NumberForm;

// Checks how a choice's number is classified by its printed form, read back as an exact fraction,
// written in a requested form, and varied into nearby values that keep that form. Data rows pair
// an expression or a numerator and denominator with the expected form, and small builders make
// those inputs. The writing test goes full circle: it writes a value, classifies the result and
// evaluates it again. Registering NumberForm as a metatype lets it be a column of the data tables.
Q_DECLARE_METATYPE(NumberForm)

namespace {

// Places matters for decimals; the other kinds leave it at 0, and the tests compare it for them as
// well.
NumberForm form(int kind, int places = 0)
{
    NumberForm f;
    f.kind = kind;
    f.places = places;
    return f;
}

MExactValue value(qint64 n, qint64 d)
{
    MExactValue v;
    makeExactRational(n, d, &v);
    return v;
}

MExpression quotient(int n, int d)
{
    MExpression q = MExpression::makeQuotient(MExpression(n), MExpression(d));
    q.simplify(SIMPLIFY_STANDARD);
    return q;
}

// Goes through the simplified quotient, so -13 over 4 becomes the mixed number for -3 1/4.
MExpression mixedNumber(int n, int d)
{
    MExpression mixed;
    quotient(n, d).quotientToMixedNumber(mixed);
    return mixed;
}

} // namespace

class TstChoiceForms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once per row of the slot with the same name plus _data. The list test
    // has no such partner and runs once.
    void printedForm_data();
    void printedForm();
    void printedFormOfAList();
    void printedValue_data();
    void printedValue();
    void writeInForm_data();
    void writeInForm();
    void nearbyValuesKeepTheForm_data();
    void nearbyValuesKeepTheForm();
};

void TstChoiceForms::printedForm_data()
{
    QTest::addColumn<MExpression>("number");
    QTest::addColumn<NumberForm>("expected");
    QTest::newRow("whole") << MExpression(-17) << form(NumberForm::Whole);
    QTest::newRow("tenths") << MExpression(15.6) << form(NumberForm::Decimal, 1);
    QTest::newRow("hundredths") << MExpression(-5.33) << form(NumberForm::Decimal, 2);
    QTest::newRow("quotient") << quotient(-19, 20) << form(NumberForm::Fraction);
    // Here the fraction sits inside a single number instead of a quotient of two expressions, and
    // both must be classified alike.
    QTest::newRow("fraction number") << MExpression(MTerm(MNumber(7, 3, false, false))) << form(NumberForm::Fraction);
    QTest::newRow("mixed") << mixedNumber(-13, 4) << form(NumberForm::Mixed);
    // The sum is left unevaluated: 2 + 3 has the value 5 but is not printed as one number, so it
    // has no form.
    QTest::newRow("expression") << MExpression::makeSum(MExpression(2), MExpression(3)) << form(NumberForm::None);
}

// A list has a number's form when it shows a single number, even with a percent sign after it or
// with commas grouping its digits as text. Two numbers joined by words have none.
void TstChoiceForms::printedFormOfAList()
{
    MMathList percent;
    percent.append(MMathObject(MExpression(68.8)));
    percent.append(MMathObject("%"));
    QCOMPARE(choiceforms::printedForm(percent).kind, int(NumberForm::Decimal));
    QCOMPARE(choiceforms::printedForm(percent).places, 1);
    QCOMPARE(choiceforms::printedForm(MMathList(MMathObject("880,000"))).kind, int(NumberForm::Whole));
    MMathList words;
    words.append(MMathObject(MExpression(3)));
    words.append(MMathObject(" and "));
    words.append(MMathObject(MExpression(4)));
    QCOMPARE(choiceforms::printedForm(words).kind, int(NumberForm::None));
}

void TstChoiceForms::printedForm()
{
    QFETCH(MExpression, number);
    QFETCH(NumberForm, expected);
    const NumberForm got = choiceforms::printedForm(number);
    QCOMPARE(got.kind, expected.kind);
    QCOMPARE(got.places, expected.places);
}

// The expected fractions are in lowest terms: -7.0596 is -70596/10000, and dividing both by 4
// gives -17649/2500.
void TstChoiceForms::printedValue_data()
{
    QTest::addColumn<MExpression>("number");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::newRow("whole") << MExpression(-17) << qint64(-17) << qint64(1);
    // Four places: beyond what reading the double back as a small fraction finds.
    QTest::newRow("ten-thousandths") << MExpression(-7.0596) << qint64(-17649) << qint64(2500);
    QTest::newRow("quotient") << quotient(-19, 20) << qint64(-19) << qint64(20);
    // The sign covers the whole mixed number: -3 1/4 is -(3 * 4 + 1)/4, or -13/4.
    QTest::newRow("mixed") << mixedNumber(-13, 4) << qint64(-13) << qint64(4);
}

void TstChoiceForms::printedValue()
{
    QFETCH(MExpression, number);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    MExactValue got;
    QVERIFY(choiceforms::printedValue(number, &got));
    QCOMPARE(got.numerator, numerator);
    QCOMPARE(got.denominator, denominator);
    // An unevaluated sum must be refused although its value is known. Only the result is checked,
    // as got still holds the row's earlier value.
    QVERIFY(!choiceforms::printedValue(MExpression::makeSum(MExpression(2), MExpression(3)), &got));
}

void TstChoiceForms::writeInForm_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<NumberForm>("target");
    QTest::addColumn<bool>("written");
    QTest::newRow("whole") << qint64(576) << qint64(1) << form(NumberForm::Whole) << true;
    QTest::newRow("hundredths") << qint64(-533) << qint64(100) << form(NumberForm::Decimal, 2) << true;
    // 5/8 is 0.625, which ends after exactly the three places asked for.
    QTest::newRow("eighths as thousandths") << qint64(5) << qint64(8) << form(NumberForm::Decimal, 3) << true;
    // 156/10 is 15.6 and needs one place, so two places are refused: the count must be exact, not
    // merely sufficient.
    QTest::newRow("tenths are not hundredths") << qint64(156) << qint64(10) << form(NumberForm::Decimal, 2)
                                               << false;
    QTest::newRow("whole is no decimal") << qint64(16) << qint64(1) << form(NumberForm::Decimal, 1) << false;
    QTest::newRow("thirds have no decimal") << qint64(1) << qint64(3) << form(NumberForm::Decimal, 1) << false;
    QTest::newRow("fraction") << qint64(-237) << qint64(287) << form(NumberForm::Fraction) << true;
    // 27/4 may be written either as an improper fraction or, as in the next row with its sign
    // changed, as a mixed number; the target decides.
    QTest::newRow("improper fraction") << qint64(27) << qint64(4) << form(NumberForm::Fraction) << true;
    QTest::newRow("mixed") << qint64(-27) << qint64(4) << form(NumberForm::Mixed) << true;
    // 3/4 has no whole part to print in front of the fraction, so the mixed form is refused.
    QTest::newRow("proper is not mixed") << qint64(3) << qint64(4) << form(NumberForm::Mixed) << false;
    QTest::newRow("whole is no fraction") << qint64(4) << qint64(1) << form(NumberForm::Fraction) << false;
    QTest::newRow("not whole") << qint64(9) << qint64(2) << form(NumberForm::Whole) << false;
}

void TstChoiceForms::writeInForm()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(NumberForm, target);
    QFETCH(bool, written);
    // The 99 is a marker that no row uses as its value, so a refused write that still changed the
    // output would show.
    MExpression out(99);
    QCOMPARE(choiceforms::writeInForm(value(numerator, denominator), target, &out), written);
    if (!written) {
        QVERIFY(MExpression::isEquivalent(out, MExpression(99)));
        return;
    }
    // Classifying the written expression proves that it prints in the requested form, which the
    // success result alone would not show.
    const NumberForm got = choiceforms::printedForm(out);
    QCOMPARE(got.kind, target.kind);
    QCOMPARE(got.places, target.places);
    // The value is kept exactly.
    MExactValue back;
    QCOMPARE(evaluateExact(out, false, &back), 1);
    QVERIFY(back.exact);
    // The gcd is never negative, so the numerator keeps its sign. The division lets a row be given
    // unreduced: 6/4 would be compared as 3/2.
    const qint64 g = std::gcd(numerator, denominator);
    QCOMPARE(back.numerator, numerator / g);
    QCOMPARE(back.denominator, denominator / g);
}

void TstChoiceForms::nearbyValuesKeepTheForm_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<NumberForm>("target");
    QTest::newRow("whole") << qint64(16) << qint64(1) << form(NumberForm::Whole);
    QTest::newRow("hundredths") << qint64(533) << qint64(100) << form(NumberForm::Decimal, 2);
    // Fewer than four positive tenths lie below 0.3, so the four neighbours cannot all be found by
    // stepping down.
    QTest::newRow("small tenths") << qint64(3) << qint64(10) << form(NumberForm::Decimal, 1);
    // No other proper positive fraction has the denominator 2, so the neighbours of 1/2 need other
    // denominators.
    QTest::newRow("half") << qint64(1) << qint64(2) << form(NumberForm::Fraction);
    QTest::newRow("negative proper") << qint64(-237) << qint64(287) << form(NumberForm::Fraction);
    QTest::newRow("improper") << qint64(7) << qint64(3) << form(NumberForm::Fraction);
    QTest::newRow("mixed") << qint64(-3) << qint64(2) << form(NumberForm::Mixed);
}

// Asks for neighbours 1 to 4 of one key and requires each to differ from the key and from those
// before it, keep the sign, and be writable in the target form.
void TstChoiceForms::nearbyValuesKeepTheForm()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(NumberForm, target);
    const MExactValue key = value(numerator, denominator);
    // Whether the key's size is below 1, ignoring the sign: true for -237/287, false for 7/3.
    const bool proper = std::llabs(numerator) < denominator;
    QList<QPair<qint64, qint64>> seen;
    // Enough for the four wrong choices of a question.
    for (int n = 1; n <= 4; ++n) {
        MExactValue near;
        // The message carries n, so a failure tells which neighbour could not be found.
        QVERIFY2(choiceforms::nearbyValueInForm(key, target, n, &near), qPrintable(QString::number(n)));
        const QPair<qint64, qint64> pair(near.numerator, near.denominator);
        QVERIFY(pair != qMakePair(key.numerator, key.denominator));
        QVERIFY(!seen.contains(pair));
        seen << pair;
        // The key's sign, and (for fractions) its side of 1.
        QCOMPARE(near.numerator < 0, numerator < 0);
        // Wholes and decimals are exempt from this check and may cross 1.
        if (target.kind == NumberForm::Fraction || target.kind == NumberForm::Mixed)
            QCOMPARE(std::llabs(near.numerator) < near.denominator, proper);
        MExpression written;
        QVERIFY(choiceforms::writeInForm(near, target, &written));
    }
}

VELTO_TEST_CLASS(TstChoiceForms)
#include "tst_choiceforms.moc"
