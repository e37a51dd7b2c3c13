// The two scientific-notation topics: numbers written in either direction and operations on them,
// their answer keys checked with the test's own exact arithmetic on mantissas and exponents, the
// wrong-operation distractor, the sizes and operations only a stored set holds, and the presets.

#include "choiceform.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mscientificnotationgenerator.h"
#include "mscinotoperationsgenerator.h"
#include "mscinumber.h"
#include "randomfunctions.h"
#include "sciandrootarithmetic.h"
#include "topictestkit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <set>

namespace {

// The filled choices differ pairwise by value.
QString sciChoicesDifferProblem(const MExpQuestion& q)
{
    // Values seen so far, in choice order; each new choice is compared with the earlier ones, so a
    // pair is compared once and five filled choices need ten comparisons.
    QList<SciExact> values;
    for (int i = 0; i < 5; ++i) {
        // A free-response question or a short list of choices can leave slots null or empty. They
        // are skipped, so a question with no filled choices passes this check.
        if (!q.choice(i) || q.choice(i)->count() == 0)
            continue;
        const SciExact v = sciChoiceValue(q.choice(i));
        // A choice that cannot be parsed ends the check here, before the comparison, because a
        // failed value has nothing meaningful to compare.
        if (!v.ok)
            return QStringLiteral("choice %1 is no number in either notation").arg(i);
        for (const SciExact& earlier : values) {
            if (sciSameValue(earlier, v))
                return QStringLiteral("two choices have the value %1").arg(v.text());
        }
        values << v;
    }
    // An empty string means no problem was found. The other checks here return their result the
    // same way, so the first non-empty text is the one reported.
    return QString();
}

// Writing: the answer has the question's value within a relative 1e-9; in scientific direction it
// is a number in scientific notation with a mantissa in [1, 10), in standard direction a plain
// numeral (no exponent; five whole digits and more grouped by thousands).
QString sciWritingKeyProblem(const MExpQuestion& q, int notation)
{
    const MMathObject* shown = sciOnlyItem(&q.questionMath());
    if (!shown)
        return QStringLiteral("the question is not one item");
    // The form of the item decides the parser: an expression is read as scientific notation, a
    // text as a printed numeral. An item with neither becomes a failed value rather than a null
    // dereference, and the next check reports it.
    const SciExact question = shown->expression() ? sciExactFromScientific(*shown->expression())
                                                  : (shown->text() ? sciExactFromPrintedNumeral(shown->text()->toQString())
                                                                   : SciExact::failed());
    if (!question.ok)
        return QStringLiteral("the question shows no number");
    const MMathObject* key = sciOnlyItem(q.choice(q.correctChoice()));
    if (!key)
        return QStringLiteral("the answer is not one item");
    SciExact answer;
    if (notation == 1) {
        // Both forms are tested before the key's text is dereferenced on the next line. The test
        // also stops a question that merely repeats a numeral from passing, since its value would
        // agree.
        if (!shown->expression() || !key->text())
            return QStringLiteral("standard direction: not from scientific notation to a numeral");
        answer = sciExactFromPrintedNumeral(key->text()->toQString());
    } else {
        // The mantissa is taken as text because the value alone cannot show whether it is
        // normalized: 17 x 10^2 equals 1.7 x 10^3, yet only the second may be the key.
        QString mantissa;
        if (!key->expression())
            return QStringLiteral("scientific direction: the answer is no expression");
        answer = sciExactFromScientific(*key->expression(), &mantissa);
        if (!sciMantissaIsNormal(mantissa))
            return QStringLiteral("the answer's mantissa %1 is not in [1, 10)").arg(mantissa);
    }
    if (!answer.ok)
        return QStringLiteral("the answer is no number");
    // The tolerance is the size of the question's value times 10^-9: copy it, drop the sign, lower
    // the power of ten by nine. For 34,500 that gives 0.0000345. The sign must go because the
    // tolerance is used as a distance.
    SciExact tolerance = question;
    tolerance.negative = false;
    tolerance.pow -= 9;
    if (sciDistanceCompare(answer, question, tolerance) > 0)
        return QStringLiteral("the answer %1 is not the question's value %2").arg(answer.text(), question.text());
    // The choices are compared last, so a wrong key is reported as such and not as a clash between
    // two choices.
    return sciChoicesDifferProblem(q);
}

// The exact value of an operation question: (a)(b), a over b, or (a)^p.
SciExact sciOperationValue(const MExpression& e)
{
    // The three question shapes each have exactly two operands, and the first is always a number
    // in scientific notation. The second is another such number for a product or quotient, but a
    // plain integer for a power.
    const auto& ops = e.operands();
    if (ops.count() != 2)
        return SciExact::failed();
    const SciExact a = sciExactFromScientific(*ops.at(0));
    if (e.kind() == KindProduct)
        return a.times(sciExactFromScientific(*ops.at(1)));
    if (e.kind() == KindQuotient)
        return a.dividedBy(sciExactFromScientific(*ops.at(1)));
    int p = 0;
    // The integer is read only once the base is known to have parsed. If the second operand is not
    // an integer leaf, or the expression is of another kind, control falls through to the failed
    // value.
    if (e.kind() == KindPower && a.ok && sciIntegerLeaf(*ops.at(1), &p))
        return a.toPower(p);
    return SciExact::failed();
}

// answer is exact rounded to three mantissa decimals, a half away from zero: within half a unit of
// the third decimal, and on a tie the one of larger magnitude.
QString sciRoundingProblem(const SciExact& answer, const SciExact& exact)
{
    // With the exact value's leading digit at 10^d, one unit of the third mantissa decimal is
    // 10^(d-3) and half of it is 5 x 10^(d-4). For 0.37665, d is -1 and the half is 0.00005.
    const SciExact half = SciExact::of(5, exact.decade() - 4);
    // The sign of the comparison is kept because three cases matter: above zero the answer is too
    // far off, below zero it is the nearest value, and zero is a tie that needs the magnitude test
    // below.
    const int gap = sciDistanceCompare(answer, exact, half);
    SciExact size = exact;
    size.negative = false;
    // Magnitudes are compared as distances from zero, so the tie rule works for either sign. For
    // 0.37665 both 0.3766 and 0.3767 lie exactly half a unit away; 0.3766 is smaller and is
    // rejected, 0.3767 passes.
    const bool smaller = sciDistanceCompare(answer, SciExact::zero(), size) < 0;
    if (gap > 0 || (gap == 0 && smaller))
        return QStringLiteral("the answer %1 is not the exact %2 rounded half up to three decimals")
            .arg(answer.text(), exact.text());
    return QString();
}

// Operations: the answer is the exact result rounded to three mantissa decimals, its mantissa in
// [1, 10).
QString sciOperationKeyProblem(const MExpQuestion& q)
{
    const MMathObject* shown = sciOnlyItem(&q.questionMath());
    if (!shown || !shown->expression())
        return QStringLiteral("the question is not one expression");
    // The expected value is worked out from the expression the student sees, not from the
    // generator's own numbers, so a question that shows the wrong operands fails too.
    const SciExact exact = sciOperationValue(*shown->expression());
    // Zero is refused along with unparsable questions: it has no leading digit from which the
    // rounding check could take its unit.
    if (!exact.ok || exact.isZero())
        return QStringLiteral("the question has no value");
    const MMathObject* key = sciOnlyItem(q.choice(q.correctChoice()));
    QString mantissa;
    // A missing key or one that is not an expression becomes a failed value, so the single test
    // below covers a null item, a wrong form and an unreadable number.
    const SciExact answer =
        key && key->expression() ? sciExactFromScientific(*key->expression(), &mantissa) : SciExact::failed();
    if (!answer.ok)
        return QStringLiteral("the answer is no number in scientific notation");
    if (!sciMantissaIsNormal(mantissa))
        return QStringLiteral("the answer's mantissa %1 is not in [1, 10)").arg(mantissa);
    const QString rounding = sciRoundingProblem(answer, exact);
    if (!rounding.isEmpty())
        return rounding;
    return sciChoicesDifferProblem(q);
}

// The values go into the settings block unchecked, which lets the tests hand the generator sizes
// such as -1 or INT_MIN that the slider cannot produce.
MScientificNotationSettings sciWritingSettings(int sizeIndex, int notation, int includeAlmost, int multipleChoice = 1)
{
    MScientificNotationSettings s;
    s.multipleChoice = multipleChoice;
    s.sizeIndex = sizeIndex;
    s.notation = notation;
    s.includeAlmost = includeAlmost;
    return s;
}

// The operation is settable here although the dialog has no control for it; this is how the tests
// reach quotients, powers and mixed sets.
MSciNotOperationsSettings sciOperationSettings(int sizeIndex, int operation, int includeAlmost, int multipleChoice = 1)
{
    MSciNotOperationsSettings s;
    s.multipleChoice = multipleChoice;
    s.sizeIndex = sizeIndex;
    s.operation = operation;
    s.includeAlmost = includeAlmost;
    return s;
}

// Callers name the generator and the settings type is deduced from the argument, so one helper
// serves both topics.
template <class Generator, class Settings>
std::unique_ptr<Generator> sciGenerator(const Settings& settings)
{
    return generatorWithSettings<Generator>(settings);
}

TopicRun sciWritingRun(int count, unsigned seed, int notation)
{
    // The direction is captured by value because the check runs later, after this function has
    // returned. It must match the notation of the generator the run is used with, or right keys
    // are reported as wrong.
    return kindRun(MScientificNotationGenerator::IdentityKind, count, seed,
                   [notation](const MExpQuestion& q) { return sciWritingKeyProblem(q, notation); });
}

TopicRun sciOperationRun(int count, unsigned seed)
{
    return kindRun(MSciNotOperationsGenerator::IdentityKind, count, seed, sciOperationKeyProblem);
}

// The number in scientific notation as written: mantissa text and exponent.
QString sciScientificText(const MExpression& e)
{
    // The mantissa is kept as printed rather than rebuilt from the value, so a comparison with "2
    // x 10^3" also notices a mantissa written with needless zeros.
    QString mantissa;
    const SciExact v = sciExactFromScientific(e, &mantissa);
    // This return guards the operand accesses below, which rely on the shape mantissa times a
    // power of ten: operand 1 is the power, and its own operand 1 is the exponent.
    if (!v.ok)
        return QStringLiteral("(not scientific notation)");
    const MExpression& power = *e.operands().at(1);
    int exponent = 0;
    sciIntegerLeaf(*power.operands().at(1), &exponent);
    return QStringLiteral("%1 x 10^%2").arg(mantissa).arg(exponent);
}

// Expressions and plain numerals become comparable strings, with a marker for an item that holds
// neither, so a failed comparison prints something readable.
QString sciItemText(const MMathObject& item)
{
    if (item.expression())
        return sciScientificText(*item.expression());
    return item.text() ? item.text()->toQString() : QStringLiteral("(empty)");
}

// The exponents of the numbers a run's questions show (the drawn numbers in standard direction).
std::set<int> sciQuestionExponents(const TopicQuestions& questions)
{
    // The ordered set gives the smallest exponent at begin() and the largest at rbegin(). It stays
    // empty if the questions show plain numerals, so a caller that dereferences either end needs a
    // run in the standard direction.
    std::set<int> exponents;
    for (const std::unique_ptr<MExpQuestion>& q : questions) {
        const MMathObject* shown = sciOnlyItem(&q->questionMath());
        int exponent = 0;
        // The kind is tested before the nested operands are reached; the chain of conditions
        // depends on short-circuit evaluation from left to right.
        if (shown && shown->expression() && shown->expression()->kind() == KindProduct
            && sciIntegerLeaf(*shown->expression()->operands().at(1)->operands().at(1), &exponent))
            exponents.insert(exponent);
    }
    return exponents;
}

} // namespace

// Tests both topics at three levels: static functions of the generators on chosen numbers, seeded
// runs whose questions go through the key checks above, and the dialogs with their presets. Qt
// Test runs each private slot as a test and calls the slot with the suffix _data first to supply
// its rows, so the two names must stay paired. Fixed seeds keep the runs repeatable.
class TstSciNotationTopics : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MScientificNotationGenerator", "MSciNotOperationsGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) {
            // The set's type selects the check. A writing key can be judged only with the
            // direction known, so it is read from the set in hand; operation keys need no such
            // setting.
            if (auto* writing = dynamic_cast<MScientificNotationGenerator*>(&set))
                return sciWritingRun(0, 0, writing->notation);
            return sciOperationRun(0, 0);
        }));
    }

    // Questions and answers of chosen numbers in both directions.
    void writtenForms_data()
    {
        // Mantissa and exponent are the number as drawn, before any normalizing. With almost set
        // the mantissa may lie outside [1, 10), and the notation is 0 for a scientific answer and
        // 1 for a standard one.
        QTest::addColumn<double>("mantissa");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<bool>("almost");
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("large numeral") << 3.45 << 4 << false << 0 << "34,500" << "3.45 x 10^4";
        QTest::newRow("small numeral") << 3.45 << -3 << false << 0 << "0.00345" << "3.45 x 10^-3";
        // 17 x 10^2 is 1700, so moving the point one place left raises the exponent by one to 1.7
        // x 10^3. The next row reaches the same answer from the other side, where the exponent
        // falls by one.
        QTest::newRow("almost, ten times") << 17.0 << 2 << true << 0 << "17 x 10^2" << "1.7 x 10^3";
        QTest::newRow("almost, a hundredth") << 0.17 << 4 << true << 0 << "0.17 x 10^4" << "1.7 x 10^3";
        QTest::newRow("exponent 0 to scientific") << 3.5 << 0 << false << 0 << "3.5" << "3.5 x 10^0";
        QTest::newRow("exponent 0 to standard") << 3.5 << 0 << false << 1 << "3.5 x 10^0" << "3.5";
        // The largest slider size, 8, allows exponents up to 10 either way. Here 9.99 x 10^10
        // needs eleven whole digits and three commas.
        QTest::newRow("largest size, large") << 9.99 << 10 << false << 1 << "9.99 x 10^10" << "99,900,000,000";
        // The first digit of 1.01 x 10^-10 stands in the tenth decimal place, so nine zeros follow
        // the point.
        QTest::newRow("largest size, small") << 1.01 << -10 << false << 1 << "1.01 x 10^-10"
                                            << "0." + QString(9, '0') + "101";
        // A four-digit whole number is printed without a comma; grouping begins at five digits, as
        // in 34,500 above.
        QTest::newRow("whole mantissa") << 2.0 << 3 << false << 1 << "2 x 10^3" << "2000";
        QTest::newRow("almost, a hundredth to standard") << 0.0456 << 2 << true << 1 << "0.0456 x 10^2" << "4.56";
        QTest::newRow("almost, ten times to standard") << 45.6 << -3 << true << 1 << "45.6 x 10^-3" << "0.0456";
    }
    void writtenForms()
    {
        QFETCH(double, mantissa);
        QFETCH(int, exponent);
        QFETCH(bool, almost);
        QFETCH(int, notation);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        // The three objects are filled by writeProblem: the question item, the key item and the
        // key's number before it is formatted.
        MMathObject shown;
        MMathObject key;
        MSciNumber number;
        MScientificNotationGenerator::writeProblem(MSciNumber(mantissa, exponent), almost, notation, &shown, &key,
                                                   &number);
        QCOMPARE(sciItemText(shown), question);
        QCOMPARE(sciItemText(key), answer);
        // The wrong answers start from the answer's number.
        MMathObject fromNumber = notation == 1 ? number.toDecimalText() : MMathObject(number.toExpression());
        // Formatting the returned number must reproduce the key exactly. If the two drifted apart,
        // wrong answers would be derived from a number other than the one marked correct.
        QCOMPARE(sciItemText(fromNumber), answer);
    }

    // Every preset and a table of settings: a few hundred seeded questions checked with the
    // test's own arithmetic.
    void writingAnswersAreRight_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("notation");
        QTest::addColumn<int>("includeAlmost");
        // The first three rows repeat the values that writingPresets expects of the buttons, so a
        // change to a preset has to be made in both places.
        QTest::newRow("easy") << 1 << 1 << 0;
        QTest::newRow("medium") << 4 << 0 << 1;
        QTest::newRow("hard") << 6 << 0 << 1;
        QTest::newRow("smallest, scientific") << 0 << 0 << 0;
        QTest::newRow("largest, standard, almost") << 8 << 1 << 1;
        QTest::newRow("largest, scientific, almost") << 8 << 0 << 1;
        // Size 12 lies past the slider's end at 8 and can come only from a stored set.
        QTest::newRow("stored size, standard") << 12 << 1 << 1;
    }
    void writingAnswersAreRight()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, notation);
        QFETCH(int, includeAlmost);
        auto generator =
            sciGenerator<MScientificNotationGenerator>(sciWritingSettings(sizeIndex, notation, includeAlmost));
        // The seed depends on the row, for example 200 + 4 * 3 + 0 = 212 for medium, so each row
        // draws its own questions and repeats them on every run.
        QVERIFY_KIT(generateTopicQuestions(*generator, sciWritingRun(300, 200 + sizeIndex * 3 + notation, notation)));
    }

    // A shifted mantissa (88 x 10^5 for 8.8 x 10^5) prints unlike the key, and so do the mistakes
    // made on top of it; the key still never stands alone in its form.
    void writingKeyIsNeverAloneInItsForm()
    {
        // Size 6, scientific direction and almost-normal numbers are the Hard preset's settings.
        auto generator = sciGenerator<MScientificNotationGenerator>(sciWritingSettings(6, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, sciWritingRun(200, 83, 0), &questions));
        // A wrong choice may stand out in its form; the test fails only when the one standing out
        // is the key.
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QVERIFY2(choiceform::choiceStandingOut(*q) != q->correctChoice(), qPrintable(q->plainText().toQString()));
    }

    // A size only a stored set holds gives exponents up to ±5.
    void writingSizeOutsideTheSlider_data()
    {
        QTest::addColumn<int>("sizeIndex");
        // -1 and 9 lie just outside the slider's range of 0 to 8 at either end, and INT_MIN is the
        // extreme where careless arithmetic on the size would overflow.
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
        QTest::newRow("INT_MIN") << INT_MIN;
    }
    void writingSizeOutsideTheSlider()
    {
        QFETCH(int, sizeIndex);
        // The standard direction is needed here because its questions show the exponent; in the
        // other direction they show a plain numeral with none to read.
        auto generator = sciGenerator<MScientificNotationGenerator>(sciWritingSettings(sizeIndex, 1, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, sciWritingRun(200, 211, 1), &questions));
        const std::set<int> exponents = sciQuestionExponents(questions);
        // Comparing for equality checks two things at once: no exponent goes past 5 in size, and
        // 200 questions are enough to reach both ends.
        QCOMPARE(*exponents.begin(), -5);
        QCOMPARE(*exponents.rbegin(), 5);
    }

    void writingTexts_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("scientific") << 0 << "Write in scientific notation: "
                                    << "Write each number in scientific notation."
                                    << "Writing Numbers in Scientific Notation";
        QTest::newRow("standard") << 1 << "Write in standard notation: " << "Write each number in standard notation."
                                  << "Changing Scientific Notation To Decimal Notation";
    }
    void writingTexts()
    {
        QFETCH(int, notation);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto generator = sciGenerator<MScientificNotationGenerator>(sciWritingSettings(3, notation, 0));
        // The generator starts with general texts and takes on those of its direction only when a
        // question is made. The order of this test matters: compare, generate, then compare again.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Writing Using Scientific Notation"));
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        // The prompt is stored with the question but not displayed beside it.
        QVERIFY(!q->showLabelText());
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), description);
        QCOMPARE(q->identityConstant(1), notation);
    }

    // Chosen operations: the answer in scientific notation and the wrong-operation value.
    void operations_data()
    {
        // The operands are given as mantissa and exponent pairs. Product and quotient rows carry
        // an unused power of 2, and power rows carry a filler second operand, since every row must
        // fill all columns.
        QTest::addColumn<int>("made");
        QTest::addColumn<double>("am");
        QTest::addColumn<int>("ae");
        QTest::addColumn<double>("bm");
        QTest::addColumn<int>("be");
        QTest::addColumn<int>("p");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("wrong");
        const int product = MSciNotOperationsGenerator::Product;
        const int quotient = MSciNotOperationsGenerator::Quotient;
        const int power = MSciNotOperationsGenerator::Power;
        // 2 x 5 gives a mantissa of 10, which must be carried: 10 x 10^7 becomes 1 x 10^8. The
        // wrong value is the quotient of the same operands, 2000 / 50,000 = 0.04.
        QTest::newRow("mantissa 10 carried") << product << 2.0 << 3 << 5.0 << 4 << 2 << "1 x 10^8" << "4 x 10^-2";
        QTest::newRow("rounded mantissa") << product << 1.23 << 2 << 4.56 << 3 << 2 << "5.609 x 10^5"
                                          << "2.697 x 10^-2";
        QTest::newRow("product") << product << 2.0 << 3 << 4.0 << 5 << 2 << "8 x 10^8" << "5 x 10^-3";
        // For a quotient the wrong value is the product: 2 x 10^3 times 8 x 10^5 is 1.6 x 10^9.
        QTest::newRow("quotient") << quotient << 2.0 << 3 << 8.0 << 5 << 2 << "2.5 x 10^-3" << "1.6 x 10^9";
        // 1 / 4000 is 0.00025. For powers, the wrong value in these rows keeps the base's mantissa
        // and takes the answer's exponent, here 4 x 10^-4.
        QTest::newRow("negative power") << power << 4.0 << 3 << 2.0 << 1 << -1 << "2.5 x 10^-4" << "4 x 10^-4";
        QTest::newRow("square") << power << 3.0 << 2 << 2.0 << 1 << 2 << "9 x 10^4" << "3 x 10^4";
        QTest::newRow("almost operand") << product << 17.0 << 2 << 3.0 << 4 << 2 << "5.1 x 10^7" << "5.667 x 10^-2";
        // Half-way mantissas round up, though their binary products lie just below the half.
        QTest::newRow("product 0.37665") << product << 4.05 << 0 << 9.3 << -2 << 2 << "3.767 x 10^-1"
                                         << "4.355 x 10^1";
        // 7.5 x 82.9 is exactly 621.75, midway between 6.217 and 6.218 x 10^2, so the larger is
        // expected.
        QTest::newRow("product 62.175") << product << 7.5 << 0 << 8.29 << 1 << 2 << "6.218 x 10^2"
                                        << "9.047 x 10^-2";
        QTest::newRow("product 0.0047175") << product << 8.5 << 0 << 5.55 << -4 << 2 << "4.718 x 10^-3"
                                           << "1.532 x 10^4";
        QTest::newRow("quotient 0.14125") << quotient << 1.13 << 0 << 8.0 << 0 << 2 << "1.413 x 10^-1"
                                          << "9.04 x 10^0";
        // 11.5 squared is exactly 132.25, a tie between 1.322 and 1.323 x 10^2.
        QTest::newRow("power 13225") << power << 1.15 << 1 << 2.0 << 0 << 2 << "1.323 x 10^2" << "1.15 x 10^2";
    }
    void operations()
    {
        QFETCH(int, made);
        QFETCH(double, am);
        QFETCH(int, ae);
        QFETCH(double, bm);
        QFETCH(int, be);
        QFETCH(int, p);
        QFETCH(QString, answer);
        QFETCH(QString, wrong);
        const MSciNumber a(am, ae);
        const MSciNumber b(bm, be);
        const MSciNumber r = MSciNotOperationsGenerator::result(made, a, b, p);
        QCOMPARE(sciScientificText(r.toExpression()), answer);
        QCOMPARE(sciScientificText(MSciNotOperationsGenerator::wrongOperation(made, a, b, r).toExpression()), wrong);
        // The question shows the operands as drawn and has the answer's value.
        const MExpression shown = MSciNotOperationsGenerator::question(made, a, b, p);
        const SciExact exact = sciOperationValue(shown);
        QVERIFY(exact.ok);
        // The typed answers above are checked a second way, against exact arithmetic on the
        // question as shown, so a mistake in a row's expected text cannot pass unnoticed.
        QVERIFY_KIT(sciRoundingProblem(sciExactFromScientific(r.toExpression()), exact));
        if (made == MSciNotOperationsGenerator::Product)
            QCOMPARE(shown.productSignStyle(), int(ProductSignNone));
    }

    // Every preset and a table of settings, the operations only a stored set holds among them.
    void operationAnswersAreRight_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("includeAlmost");
        QTest::newRow("easy") << 1 << 0 << 0;
        QTest::newRow("medium") << 4 << 0 << 0;
        QTest::newRow("hard") << 6 << 0 << 1;
        QTest::newRow("stored quotients") << 5 << 1 << 1;
        QTest::newRow("stored powers") << 8 << 2 << 1;
        QTest::newRow("stored mixed") << 3 << 3 << 1;
        QTest::newRow("stored powers, smallest") << 0 << 2 << 0;
        // Both values lie outside what the dialog can store: the operations run from 0 to 3 and
        // the slider ends at 8. The set must still make questions with right keys.
        QTest::newRow("stored operation 9, size 20") << 20 << 9 << 1;
    }
    void operationAnswersAreRight()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, operation);
        QFETCH(int, includeAlmost);
        auto generator =
            sciGenerator<MSciNotOperationsGenerator>(sciOperationSettings(sizeIndex, operation, includeAlmost));
        QVERIFY_KIT(generateTopicQuestions(*generator, sciOperationRun(300, 300 + sizeIndex * 5 + operation)));
    }

    // The operation made (identity value 1) and, for powers, the power (identity value 3).
    void operationsOfStoredSettings()
    {
        auto powers = sciGenerator<MSciNotOperationsGenerator>(sciOperationSettings(0, 2, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*powers, sciOperationRun(200, 17), &questions));
        std::set<int> seen;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(1), int(MSciNotOperationsGenerator::Power));
            seen.insert(q->identityConstant(3));
        }
        // Set equality demands that each of the three powers turns up and that no other does, so 0
        // and 1 are never drawn at this size.
        QCOMPARE(seen, (std::set<int>{-2, -1, 2}));

        auto mixed = sciGenerator<MSciNotOperationsGenerator>(sciOperationSettings(4, 3, 0));
        QVERIFY_KIT(generateTopicQuestions(*mixed, sciOperationRun(200, 19), &questions));
        // The set now collects operations instead of powers; without clearing, -2 and -1 from the
        // first run would remain and the comparison below would fail.
        seen.clear();
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            seen.insert(q->identityConstant(1));
        // The stored value 3 mixes the operations, while each question records the one actually
        // made as 1, 2 or 3. The stored and recorded numberings differ: stored 2 gives Power
        // above, which is recorded as 3.
        QCOMPARE(seen, (std::set<int>{1, 2, 3}));
    }

    // Whatever the stored operation, the directions and title stay; the prompt is the same.
    void operationTexts_data()
    {
        QTest::addColumn<int>("operation");
        for (int operation = 0; operation <= 3; ++operation)
            QTest::addRow("operation %d", operation) << operation;
    }
    void operationTexts()
    {
        QFETCH(int, operation);
        auto generator = sciGenerator<MSciNotOperationsGenerator>(sciOperationSettings(4, operation, 0));
        // The first pass reads the texts before any question exists and the second after one was
        // made, which shows that generating does not change them.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(generator->directions().toQString(),
                     QStringLiteral("Simplify.  Write each answer in scientific notation."));
            QCOMPARE(generator->description().toQString(),
                     QStringLiteral("Multiplying Numbers in Scientific Notation"));
            threadSrand(5);
            std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
            QVERIFY(q);
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Simplify.  Write in scientific notation: "));
        }
    }

    // The dialog has no control for the operation: a stored value survives editing.
    void operationSurvivesTheDialog()
    {
        MSciNotOperationsGenerator generator;
        generator.operation = 2;
        // The order matters: the settings go into the dialog, its controls are filled from them,
        // the controls are moved, and only settingsFromDialog brings the result back to the
        // generator.
        generator.settingsToDialog();
        MSciNotOperationsOptions* dialog = generator.dialog();
        dialog->transferData(false);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        child<QRadioButton>(dialog, "multipleChoice")->click();
        // The dialog's own fields have already followed the controls here: the size has moved to 8
        // while the operation has kept its stored value.
        QCOMPARE(dialog->operation, 2);
        QCOMPARE(dialog->sizeIndex, 8);
        generator.settingsFromDialog();
        QCOMPARE(generator.operation, 2);
        QCOMPARE(generator.multipleChoice, 1);
    }

    void writingPresets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // multipleChoice, sizeIndex, notation, includeAlmost.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 1, 0};
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 4, 0, 1};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 6, 0, 1};
    }
    void writingPresets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // The entries must stand in the same order as the numbers in the expected lists, because
        // the loop below pairs them by index.
        const SettingsFields<MScientificNotationSettings> fields = {
            {"multipleChoice", &MScientificNotationSettings::multipleChoice},
            {"sizeIndex", &MScientificNotationSettings::sizeIndex},
            {"notation", &MScientificNotationSettings::notation},
            {"includeAlmost", &MScientificNotationSettings::includeAlmost},
        };
        MScientificNotationGenerator generator;
        MScientificNotationOptions* dialog = generator.dialog();
        MScientificNotationSettings after;
        for (int i = 0; i < fields.size(); ++i)
            after.*(fields.at(i).second) = expected.at(i);
        const QByteArray name = button.toLatin1();
        // The preset is applied over size 8, standard direction and no almost-normal numbers, so
        // Medium and Hard have to change three fields, and Easy has to bring the size down from 8
        // to 1.
        QVERIFY_KIT(presetProblem<MScientificNotationSettings>(dialog, *dialog, fields, name.constData(),
                                                               sciWritingSettings(8, 1, 0, 1), after));
        // The label shows the largest exponent, two more than the size: Easy reads ±3, Medium ±6
        // and Hard ±8.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00b1%1").arg(expected.at(1) + 2));
    }

    void operationPresets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // multipleChoice, sizeIndex, operation, includeAlmost; the stored operation before is 3.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 0, 0};
        // Medium leaves the stored operation at 3, whereas Easy and Hard reset it to 0. Starting
        // from 3 is what makes that difference visible.
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 4, 3, 0};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 6, 0, 1};
    }
    void operationPresets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MSciNotOperationsSettings> fields = {
            {"multipleChoice", &MSciNotOperationsSettings::multipleChoice},
            {"sizeIndex", &MSciNotOperationsSettings::sizeIndex},
            {"operation", &MSciNotOperationsSettings::operation},
            {"includeAlmost", &MSciNotOperationsSettings::includeAlmost},
        };
        MSciNotOperationsGenerator generator;
        MSciNotOperationsOptions* dialog = generator.dialog();
        MSciNotOperationsSettings after;
        for (int i = 0; i < fields.size(); ++i)
            after.*(fields.at(i).second) = expected.at(i);
        const QByteArray name = button.toLatin1();
        // Almost-normal operands are switched on beforehand, so Easy and Medium must turn them off
        // and Hard must leave them on.
        QVERIFY_KIT(presetProblem<MSciNotOperationsSettings>(dialog, *dialog, fields, name.constData(),
                                                             sciOperationSettings(8, 3, 1, 1), after));
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00b1%1").arg(expected.at(1) + 2));
    }
};

// The class has Q_OBJECT inside a source file, so the generated moc code has to be included here,
// after the class definition it refers to.
VELTO_TEST_CLASS(TstSciNotationTopics)
#include "tst_scinotationtopics.moc"
