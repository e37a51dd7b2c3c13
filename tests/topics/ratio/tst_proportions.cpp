// Solving proportions: every answer solves the shown proportion (cross-multiplied by the test),
// exactly or rounded to hundredths; the distractors, the term sizes, duplicates, the texts,
// storage and the options dialog.

#include "mbinaryrelation.h"
#include "mproportionsgenerator.h"
#include "msolutionset.h"
#include "randomfunctions.h"
#include "ratiochecks.h"
#include "topictestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>
#include <memory>
#include <set>

using namespace ratiochecks;

namespace {

using ProportionSettings = MProportionsSettings;

// Multiple choice is switched on here because proportionProblem reads five choices from a
// question. Mode and primes default to 0, which gives proportions of plain numbers and one
// variable.
ProportionSettings proportionSettings(int size, int numberType, int answerFormat, int negatives, int mode = 0,
                                      int primes = 0)
{
    ProportionSettings s;
    s.m_bMultipleChoice = 1;
    s.m_nSizeIndex = size;
    s.m_nNumberType = numberType;
    s.m_nAnswerFormat = answerFormat;
    s.m_bUseNegatives = negatives;
    s.m_nExpressionMode = mode;
    s.m_bPrimeCoefficients = primes;
    return s;
}

std::unique_ptr<MProportionsGenerator> proportionGenerator(const ProportionSettings& s)
{
    return generatorWithSettings<MProportionsGenerator>(s);
}

int proportionLimit(int size)
{
    // Indexed by the slider position: index 3 gives 10 and index 8 gives 100. An index outside 0
    // to 8, negative ones included, gives 13.
    static const int limits[] = {4, 6, 8, 10, 12, 14, 20, 50, 100};
    return size >= 0 && size <= 8 ? limits[size] : 13;
}

// The proportion's four places and its variable.
struct ShownProportion
{
    // Order is left numerator, left denominator, right numerator, right denominator, so the cross
    // products are places 0 and 3 against places 1 and 2.
    MExpression places[4];
    // Stays 0 until a letter is found, which readProportion reports as failure.
    char letter = 0;
};

// Accepts only a single equation whose two sides are both quotients of two operands. On false, out
// may already be partly filled, so callers that check must not use it.
bool readProportion(const MExpQuestion& q, ShownProportion* out)
{
    const MMathList& math = q.questionMath();
    const MEquation* equation = math.count() == 1 ? math.at(0)->equation() : nullptr;
    if (!equation)
        return false;
    const MExpression* sides[] = {&equation->left(), &equation->right()};
    for (int side = 0; side < 2; ++side) {
        if (sides[side]->kind() != KindQuotient || sides[side]->operands().count() != 2)
            return false;
        // The left side (0) fills places 0 and 1, the right side (1) fills places 2 and 3.
        out->places[2 * side] = *sides[side]->operands().at(0);
        out->places[2 * side + 1] = *sides[side]->operands().at(1);
    }
    // The variable is found by scanning the plain text of the places. The last letter seen wins,
    // so the check relies on the question having one variable.
    for (MExpression& place : out->places) {
        const QString text = place.toPlainText().toQString();
        for (QChar c : text) {
            if (c.isLetter())
                out->letter = char(c.toLatin1());
        }
    }
    return out->letter != 0;
}

// Value of one place with x put in for the variable. It works on a copy, so the same place can be
// evaluated at several points. Numerator and denominator are narrowed to int and must fit one.
ExactFraction placeAt(const MExpression& place, char letter, const ExactFraction& x)
{
    MExpression e(place);
    e.substitute(letter, MExpression::makeQuotient(MExpression(int(x.n)), MExpression(int(x.d))), 1);
    return exactValueOf(e);
}

// Reads a choice as a finite solution set with exactly one value. A null choice, more than one
// math item, or another kind or size of set gives a failed fraction and leaves keyText untouched.
ExactFraction solutionValue(const MMathList* choice, QString* keyText = nullptr)
{
    const MSolutionSet* set = choice && choice->count() == 1 ? choice->at(0)->solutionSet() : nullptr;
    if (!set || set->count() != 1 || set->kind() != SOLUTION_FINITE)
        return ExactFraction::failed();
    MSolutionSet copy(*set);
    MExpression value;
    copy.valueAt(0, &value);
    if (keyText)
        *keyText = value.toPlainText().toQString();
    return exactValueOf(value);
}

// Solves the shown proportion independently of the generator and compares the result with the key,
// the term sizes and the distractors. It returns the first problem found, or an empty string; root
// receives the exact, unrounded solution only when nothing was wrong.
QString proportionProblem(const MExpQuestion& q, const ProportionSettings& s, ExactFraction* root = nullptr)
{
    ShownProportion p;
    if (!readProportion(q, &p))
        return QStringLiteral("the question is no proportion of a variable");
    // A·D − B·C is linear in the variable: its root is the solution.
    auto cross = [&p](const ExactFraction& x) {
        return placeAt(p.places[0], p.letter, x) * placeAt(p.places[3], p.letter, x)
               + -(placeAt(p.places[1], p.letter, x) * placeAt(p.places[2], p.letter, x));
    };
    // Three samples are enough to recover a line and to prove that it is one. For x/6 = 4/9 the
    // function is 9x − 24, giving −24, −15 and −6 at 0, 1 and 2.
    const ExactFraction f0 = cross(ExactFraction::of(0));
    const ExactFraction f1 = cross(ExactFraction::of(1));
    const ExactFraction f2 = cross(ExactFraction::of(2));
    // The second difference f2 − 2·f1 + f0 is 0 for a line, here −6 + 30 − 24; an x² term would
    // leave a remainder. Failed samples are ruled out first because their values mean nothing.
    if (!f0.ok || !f1.ok || !f2.ok || !(f2 + -(f1 * ExactFraction::of(2)) + f0).isZero())
        return QStringLiteral("the cross products are not linear");
    const ExactFraction slope = f1 + -f0;
    // A zero slope means that no value or each value of the variable balances the cross products;
    // it must be caught before the division below.
    if (slope.isZero())
        return QStringLiteral("the proportion has no single solution");
    // In the example the slope is −15 + 24 = 9, so x = 24/9 = 8/3.
    const ExactFraction x = -f0 / slope;
    // Cross-multiplying can produce a root at which an original fraction is undefined, so both
    // denominators are evaluated at x.
    if (placeAt(p.places[1], p.letter, x).isZero() || placeAt(p.places[3], p.letter, x).isZero())
        return QStringLiteral("the solution makes a denominator 0");
    QString keyText;
    const ExactFraction key = solutionValue(q.choice(q.correctChoice()), &keyText);
    // Only integer proportions with answer format 0 keep the exact fraction. Decimal numbers bring
    // rounding whatever the answer format says.
    const bool exact = s.m_nAnswerFormat == 0 && s.m_nNumberType == 0;
    // With rounding, 8/3 is expected as 267/100, and the key must equal that value, not the exact
    // root.
    const ExactFraction expected = exact ? x : hundredthsOf(x);
    if (!(key == expected))
        return QStringLiteral("the answer %1, not %2").arg(key.text(), expected.text());
    // Equal values can still be written differently, so the text is checked as well: a rounded
    // answer of 3 must not appear as 3.00.
    if (!exact && key.isWhole() && keyText.contains(QLatin1Char('.')))
        return QStringLiteral("the whole answer is written %1").arg(keyText);
    // Numbers of the proportion: from 2 (never 1) up to the limit.
    const int limit = proportionLimit(s.m_nSizeIndex);
    // Positive terms and answers are demanded only for plain numbers with negatives off. The other
    // expression modes are exempt from this and from the size limit.
    const bool positive = !s.m_bUseNegatives && s.m_nExpressionMode == 0;
    for (const MExpression& place : p.places) {
        // Evaluating at 0 and 1 tells the two kinds of place apart: 6 gives 6 and 6, while 3x
        // gives 0 and 3.
        const ExactFraction v0 = placeAt(place, p.letter, ExactFraction::of(0));
        const ExactFraction v1 = placeAt(place, p.letter, ExactFraction::of(1));
        if (s.m_nExpressionMode == 0) {
            // A number, or the variable times 1 or a number.
            const ExactFraction number = v0.isZero() ? v1 : v0;
            const ExactFraction size = number.n < 0 ? -number : number;
            // Size 1 passes only when the place is 0 at x = 0, that is for x or −x. A literal 1 is
            // reported, as is a fraction when the number type is integers.
            if (!(v0.isZero() && size == ExactFraction::of(1))
                && (size.toDouble() <= 1.0 || size.toDouble() > limit || (s.m_nNumberType == 0 && !size.isWhole())))
                return QStringLiteral("the number %1 at limit %2").arg(number.text()).arg(limit);
            if (positive && number.n < 0)
                return QStringLiteral("a negative term");
        }
    }
    // Zero fails here too, not only values below it.
    if (positive && key.n <= 0)
        return QStringLiteral("a negative answer");
    // The choices are numbered 0 to 4. Each wrong one must hold a single readable value that
    // differs from the key.
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice())
            continue;
        const ExactFraction wrong = solutionValue(q.choice(i));
        if (!wrong.ok)
            return QStringLiteral("choice %1 is not a set of one value").arg(i);
        // The comparison uses the key as displayed: where the key is rounded to 2.67, a distractor
        // of 2.67 counts as equal.
        if (wrong == key)
            return QStringLiteral("choice %1 equals the answer").arg(i);
        if (positive && wrong.n <= 0)
            return QStringLiteral("the distractor %1 is not positive").arg(wrong.text());
    }
    if (root)
        *root = x;
    return QString();
}

// The settings are captured by value. When a generator is passed, the check keeps the settings it
// had at that moment, so later changes to the generator do not reach the check.
AnswerCheck proportionCheck(const ProportionSettings& s)
{
    return [s](const MExpQuestion& q) { return proportionProblem(q, s); };
}

// Combines the question kind, the count and the seed with the check, so the settings given here
// must match those of the generator that will run.
TopicRun proportionRun(int count, unsigned seed, const ProportionSettings& s)
{
    return kindRun(MProportionsGenerator::IdentityKind, count, seed, proportionCheck(s));
}

// The numbers a question shows (the variable's own coefficient left out), sorted.
QList<ExactFraction> shownNumbers(const MExpQuestion& q)
{
    ShownProportion p;
    // The result is not checked, so pass only questions that proportionProblem has already
    // accepted.
    readProportion(q, &p);
    QList<ExactFraction> numbers;
    for (const MExpression& place : p.places) {
        // A place that is 0 at x = 0 holds only a multiple of the variable and is skipped. From
        // x/6 = 4/9 the numbers 4, 6 and 9 remain.
        if (!placeAt(place, p.letter, ExactFraction::of(0)).isZero())
            numbers << placeAt(place, p.letter, ExactFraction::of(0));
    }
    // Sorting removes the layout: x/6 = 4/9 and 6/x = 9/4 give the same list.
    std::sort(numbers.begin(), numbers.end(),
              [](const ExactFraction& a, const ExactFraction& b) { return a.toDouble() < b.toDouble(); });
    return numbers;
}

// Listed in the order in which the storage test expects the fields after the version number.
const QList<StoredSetting> proportionStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_nSizeIndex", 8},      {"m_nNumberType", 1},        {"m_nAnswerFormat", 1},
    {"m_bUseNegatives", 1},   {"m_nExpressionMode", 0}, {"m_bPrimeCoefficients", 0}};

} // namespace

// The answer tests generate seeded questions and pass them to proportionProblem, which works from
// the settings copied into the run. The remaining tests cover question identity, texts, the stored
// form and the options dialog. Each test builds its own generators, so they can run in any order.
class TstProportions : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MProportionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The cast to a reference throws if the set is of another class, so the data rows must
        // name only the proportions generator.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return proportionRun(0, 0, dynamic_cast<MProportionsGenerator&>(set)); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MProportionsGenerator generator;
        // The preset must be applied before the run is built, because the run copies the settings
        // for its check.
        applyMultipleChoicePreset(generator, preset);
        // The seed depends on the length of the preset name: a name of four letters gives 604.
        QVERIFY_KIT(generateTopicQuestions(generator, proportionRun(300, 600 + unsigned(preset.size()), generator)));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("answerFormat");
        QTest::addColumn<int>("negatives");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("primes");
        // Sizes 0, 4 and 8 stand for the limits 4, 12 and 100. With the three two-way settings
        // this makes 24 rows.
        for (int size : {0, 4, 8}) {
            for (int numberType = 0; numberType <= 1; ++numberType) {
                for (int answerFormat = 0; answerFormat <= 1; ++answerFormat) {
                    for (int negatives = 0; negatives <= 1; ++negatives)
                        QTest::addRow("size %d, numbers %d, answers %d, negatives %d", size, numberType, answerFormat,
                                      negatives)
                            << size << numberType << answerFormat << negatives << 0 << 0;
                }
            }
        }
        // Expression modes and prime coefficients come only from stored sets.
        for (int mode = 1; mode <= 3; ++mode) {
            // The answer format follows the mode: modes 1 and 3 ask for decimals, mode 2 for exact
            // answers. Size index 3 means a limit of 10, though proportionProblem skips term sizes
            // in these modes.
            for (int primes = 0; primes <= 1; ++primes)
                QTest::addRow("expression mode %d, primes %d", mode, primes) << 3 << 0 << mode % 2 << 0 << mode << primes;
        }
        // An index beyond the slider's range reaches the fallback limit in proportionLimit.
        QTest::newRow("size index 12 (limit 13)") << 12 << 0 << 1 << 0 << 0 << 0;
    }
    void answersOverTheTable()
    {
        QFETCH(int, size);
        QFETCH(int, numberType);
        QFETCH(int, answerFormat);
        QFETCH(int, negatives);
        QFETCH(int, mode);
        QFETCH(int, primes);
        const ProportionSettings s = proportionSettings(size, numberType, answerFormat, negatives, mode, primes);
        auto generator = proportionGenerator(s);
        // The weights give the 24 table rows different seeds: size 4, decimals, format 0 and
        // negatives on make 1000 + 160 + 20 + 5 = 1185. Primes are left out, so both rows of a
        // mode use the same seed.
        const unsigned seed = 1000 + unsigned(size * 40 + numberType * 20 + answerFormat * 10 + negatives * 5 + mode);
        QVERIFY_KIT(generateTopicQuestions(*generator, proportionRun(60, seed, s)));
    }

    // x/6 = 4/9 and its like: 8/3 exactly with Fractions, 2.67 with Decimals; a whole answer
    // stays the integer 3.
    void exactAndRoundedAnswers()
    {
        // The two generators differ only in the answer format, so that one seed can be used to
        // compare the same question in both forms.
        auto exact = proportionGenerator(proportionSettings(3, 0, 0, 0));
        auto rounded = proportionGenerator(proportionSettings(3, 0, 1, 0));
        bool eightThirds = false;
        bool three = false;
        // The search ends as soon as both wanted answers have turned up. The bound makes the test
        // fail, not hang, if one of them does not appear.
        for (unsigned seed = 1; seed < 3000 && !(eightThirds && three); ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> a(exact->generateQuestion());
            // Generating the first question has consumed random numbers, so the seed is set again
            // to give the second generator the same sequence.
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> b(rounded->generateQuestion());
            QVERIFY(a && b);
            // The comparison of answers means something only if both questions are the same; a
            // draw that depended on the answer format would show up here.
            QCOMPARE(a->questionMath().toPlainText().toQString(), b->questionMath().toPlainText().toQString());
            QString exactText;
            QString roundedText;
            const ExactFraction x = solutionValue(a->choice(a->correctChoice()), &exactText);
            const ExactFraction y = solutionValue(b->choice(b->correctChoice()), &roundedText);
            if (x == ExactFraction::of(8, 3)) {
                eightThirds = true;
                QCOMPARE(y, ExactFraction::of(267, 100));
                QCOMPARE(roundedText, QStringLiteral("2.67"));
            }
            if (x == ExactFraction::of(3)) {
                three = true;
                QCOMPARE(roundedText, QStringLiteral("3"));
            }
        }
        QVERIFY(eightThirds);
        QVERIFY(three);
    }

    // Questions that differ only in the variable's place have one identity and are duplicates.
    void placeOfTheVariableIsNoNewQuestion()
    {
        // Size 0 allows only the numbers 2 to 4. With so small a pool, 400 questions are expected
        // to show the same numbers in different layouts.
        auto generator = proportionGenerator(proportionSettings(0, 0, 1, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, proportionRun(400, 77, *generator), &questions));
        std::map<QList<int>, std::set<QString>> texts;
        std::map<QList<int>, QList<ExactFraction>> numbers;
        // These are plain pointers into questions, which owns the objects and must stay unchanged
        // while they are in use.
        std::map<QList<int>, const MExpQuestion*> earliest;
        const MExpQuestion* first = nullptr;
        const MExpQuestion* moved = nullptr;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QList<int> identity;
            // The six identity constants form the key of the three maps.
            for (int i = 1; i <= 6; ++i)
                identity << q->identityConstant(i);
            const QString text = q->questionMath().toPlainText().toQString();
            if (numbers.count(identity)) {
                // The reverse must hold as well: questions with one identity must show the same
                // numbers, or different questions would be dropped as duplicates.
                QCOMPARE(shownNumbers(*q), numbers[identity]);
                // The text is looked up before it is inserted below. The first new text for a
                // known identity is kept as moved, paired with the earliest question of that
                // identity.
                if (!texts[identity].count(text) && !moved) {
                    moved = q.get();
                    first = earliest[identity];
                }
            } else {
                earliest[identity] = q.get();
            }
            numbers[identity] = shownNumbers(*q);
            texts[identity].insert(text);
        }
        // Without such a pair the duplicate check below would have nothing to test, so a missing
        // pair is a failure.
        QVERIFY(first && moved);
        MProportionsGenerator set;
        set.setStartNumber(1);
        QVERIFY(set.addQuestionIfAcceptable(new MExpQuestion(*first)));
        auto* duplicate = new MExpQuestion(*moved);
        // A refused question stays with the caller, which is why it is deleted here, while the
        // accepted copy above is not.
        QVERIFY(!set.addQuestionIfAcceptable(duplicate));
        delete duplicate;
    }

    void texts_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::newRow("integers") << 0 << "Solving Proportions Of Integers";
        QTest::newRow("decimals") << 1 << "Solving Proportions Of Decimals";
    }
    void texts()
    {
        QFETCH(int, numberType);
        QFETCH(QString, description);
        MProportionsGenerator generator;
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each proportion."));
        // The general wording is expected before a question exists; the same call is checked again
        // after generation, when it must name the kind of number.
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving Proportions"));
        generator.dialog()->m_nNumberType = numberType;
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve: "));
    }

    void storage()
    {
        MProportionsGenerator generator;
        // The cast assigns only the settings part of the generator. Negatives (1) and expression
        // mode (2) get different values, so that swapping the two in the stored block would be
        // noticed.
        static_cast<ProportionSettings&>(generator) = proportionSettings(6, 1, 0, 1, 2, 1);
        // Version 1; negatives are stored before the expression mode.
        QVERIFY_KIT(settingsBlockProblem(
            generator, "01000000 01000000 06000000 01000000 00000000 01000000 02000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
        // The settings combine decimal numbers with answer format 0, so the check expects answers
        // rounded to hundredths. Expression mode 2 leaves term sizes and signs unchecked.
        QVERIFY_KIT(cloneEquivalenceProblem(generator, proportionRun(15, 5, generator)));
        QVERIFY_KIT(commaDecimalProblem(generator, proportionRun(15, 6, generator)));
        QVERIFY_KIT(classRecordProblem("MProportionsGenerator"));
    }

    void hostileStoredSettings()
    {
        MProportionsGenerator generator;
        // The run asks for three questions with seed 51 and carries an empty check, so
        // proportionProblem is not applied to them.
        QVERIFY_KIT(hostileSettingsProblem(generator, proportionStoredFields, kindRun(133, 3, 51, AnswerCheck())));
    }

    void clampedOnLoad_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("answerFormat");
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<int>("expectedFormat");
        // A value out of range goes back to a fixed default, not to the nearest limit: number type
        // 5 becomes 0, not 1.
        QTest::newRow("number type 5") << 5 << 0 << 0 << 0;
        // Likewise −2 becomes 1, not 0.
        QTest::newRow("answer format -2") << 1 << -2 << 1 << 1;
        // Decimals with answer format 0 must load unchanged; the dialog's rule that couples the
        // two is not applied on loading.
        QTest::newRow("in range") << 1 << 0 << 1 << 0;
    }
    void clampedOnLoad()
    {
        QFETCH(int, numberType);
        QFETCH(int, answerFormat);
        QFETCH(int, expectedType);
        QFETCH(int, expectedFormat);
        MProportionsGenerator source;
        // The values are written straight into the fields, past the dialog, so that the bytes
        // contain them as given and the correction has to happen on loading.
        source.m_nNumberType = numberType;
        source.m_nAnswerFormat = answerFormat;
        MProportionsGenerator loaded;
        serializeFrom(loaded, serializedBytes(source));
        QCOMPARE(loaded.dialog()->m_nNumberType, expectedType);
        QCOMPARE(loaded.dialog()->m_nAnswerFormat, expectedFormat);
        // The loaded settings must also be usable: questions are generated from them and checked
        // against the corrected values.
        QVERIFY_KIT(generateTopicQuestions(loaded, proportionRun(20, 9, loaded)));
    }

    void dialogIsBoundToItsForm()
    {
        MProportionsGenerator generator;
        MProportionsOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard",
                                                  "freeResponse", "multipleChoice", "rangeLabel", "directions",
                                                  "preview", "moreExamples", "numRange", "label_7", "IDC_INTEGERS",
                                                  "IDC_DECIMALS", "IDC_ANSFRACTION", "IDC_ANSDECIMAL"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Proportions"));
        // Position 8 is the last entry of the table in proportionLimit; the two must change
        // together.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void rangeLabelAtTheEnds()
    {
        MProportionsGenerator generator;
        MProportionsOptions* dialog = generator.dialog();
        dialog->transferData(false);
        // Created after the fields have been transferred, so that the refresh it reports comes
        // from moving the slider.
        PreviewWatch preview(dialog);
        // Triggering the action moves the slider the way a user's input does, with the signals
        // that go with it. The events are then processed before the label and the preview are
        // checked.
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B14"));
        QVERIFY(preview.refreshed());
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        // The labels at both ends show the limits of index 0 and index 8, 4 and 100.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));
    }

    // Decimal numbers grey out the answer format and select Decimals; integers enable it again
    // and keep Decimals.
    void decimalNumbersForceDecimalAnswers()
    {
        MProportionsGenerator generator;
        MProportionsOptions* dialog = generator.dialog();
        // Starts from fractions, so that the change to decimals can be seen. The transfer has to
        // follow the assignment for the buttons to show it.
        dialog->m_nAnswerFormat = 0;
        dialog->transferData(false);
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->m_nNumberType, 1);
        QCOMPARE(dialog->m_nAnswerFormat, 1);
        QVERIFY(child<QRadioButton>(dialog, "IDC_ANSDECIMAL")->isChecked());
        // Both buttons are disabled, including the selected one, so the format cannot be changed
        // while the numbers are decimals.
        QVERIFY(!child<QRadioButton>(dialog, "IDC_ANSFRACTION")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_ANSDECIMAL")->isEnabled());
        child<QRadioButton>(dialog, "IDC_INTEGERS")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_ANSFRACTION")->isEnabled());
        // Going back to integers does not restore the fractions selected at the start; the user
        // has to choose them again.
        QVERIFY(child<QRadioButton>(dialog, "IDC_ANSDECIMAL")->isChecked());
        QCOMPARE(dialog->m_nAnswerFormat, 1);
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // size, number type, answer format, negatives
        // The first number is an index, not a limit: easy, medium and hard use 2, 4 and 6, which
        // mean 8, 12 and 20. All three ask for integers with rounded answers.
        QTest::newRow("easy") << "easy" << QList<int>{2, 0, 1, 0};
        QTest::newRow("medium") << "medium" << QList<int>{4, 0, 1, 1};
        QTest::newRow("hard") << "hard" << QList<int>{6, 0, 1, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // The order matters: the four expected values are laid over the entries from index 1 on,
        // which are size, number type, answer format and negatives.
        const SettingsFields<ProportionSettings> fields = {
            {"m_bMultipleChoice", &ProportionSettings::m_bMultipleChoice},
            {"m_nSizeIndex", &ProportionSettings::m_nSizeIndex},
            {"m_nNumberType", &ProportionSettings::m_nNumberType},
            {"m_nAnswerFormat", &ProportionSettings::m_nAnswerFormat},
            {"m_bUseNegatives", &ProportionSettings::m_bUseNegatives},
            {"m_nExpressionMode", &ProportionSettings::m_nExpressionMode},
            {"m_bPrimeCoefficients", &ProportionSettings::m_bPrimeCoefficients},
        };
        // Size, number type and answer format differ from all three presets, so a button that
        // failed to set one of them is noticed. Mode 2 and primes 1 show whether a preset leaves
        // those fields alone.
        const ProportionSettings before = proportionSettings(7, 1, 0, 1, 2, 1);
        // Only the four fields from index 1 are replaced. Multiple choice, expression mode and
        // primes keep their values from before.
        ProportionSettings after = settingsWith(before, fields, 1, expected);
        MProportionsGenerator generator;
        // Holds the bytes that constData() points to, so it has to live until the call below has
        // returned.
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<ProportionSettings>(generator.dialog(), *generator.dialog(), fields,
                                                      name.constData(), before, after));
    }
};

VELTO_TEST_CLASS(TstProportions)
#include "tst_proportions.moc"
