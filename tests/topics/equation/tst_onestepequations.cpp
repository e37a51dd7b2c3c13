// The one-step equations generator: answer keys checked in the shown equation with the test's own
// exact arithmetic, the equation forms each setting allows, the wrong answers, the stored settings
// and their copies, hostile stored settings, the options dialog, and a worksheet to look at.

#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "monestepequationsgenerator.h"
#include "msolutionset.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

using OneStepSettings = MOneStepEquationsSettings;
using OneStepGenerator = MOneStepEquationsGenerator;

// The one value of a choice that is a one-value finite solution set; failed otherwise.
ExactFraction oneStepChoiceValue(const MExpQuestion& q, int index, QString* problem)
{
    // The tests short-circuit from left to right: a null list or one without exactly one object
    // gives a null set, and the next line turns that into a problem text instead of a crash.
    const MMathList* list = q.choice(index);
    const MSolutionSet* set = list && list->count() == 1 ? list->at(0)->solutionSet() : nullptr;
    if (!set || set->kind() != SOLUTION_FINITE || set->count() != 1) {
        *problem = QStringLiteral("choice %1 is not a set of one value").arg(index);
        return ExactFraction::failed();
    }
    MExpression value;
    // The value is read through a copy of the set, so nothing done while reading can reach the
    // const question.
    MSolutionSet copy(*set);
    copy.valueAt(0, &value);
    // A value without an exact form comes back failed and also sets the text. The problem string
    // is written on failure alone, so a caller that tests it must pass in an empty one.
    const ExactFraction exact = exactValueOf(value);
    if (!exact.ok)
        *problem = QStringLiteral("choice %1 has no exact value").arg(index);
    return exact;
}

// What the test reads from the shown equation: the side with the variable, the other side and
// the letter.
struct ShownOneStepEquation
{
    // The two sides are stored by role and not by position, so x + 4 = 11 and 11 = x + 4 give the
    // same variableSide and otherSide and differ in variableOnLeft.
    MExpression variableSide;
    MExpression otherSide;
    char letter = 0;
    bool variableOnLeft = true;
};

// Splits the question's single equation by asking each side for its one variable. On a false
// return nothing has been written to out, so callers must test the result before they use the
// struct.
bool readOneStepEquation(const MExpQuestion& q, ShownOneStepEquation* out)
{
    const MMathList& math = q.questionMath();
    const MEquation* equation = math.count() == 1 ? math.at(0)->equation() : nullptr;
    if (!equation)
        return false;
    const char left = equation->left().onlyVariable();
    const char right = equation->right().onlyVariable();
    // Exactly one side may have a variable. For x + 4 = 11 the letters are 'x' and 0, so the two
    // tests differ and reading goes on; with a variable on both sides or on neither they are equal
    // and the question is refused.
    if ((left != 0) == (right != 0))
        return false;
    out->variableOnLeft = left != 0;
    out->letter = left ? left : right;
    out->variableSide = left ? equation->left() : equation->right();
    out->otherSide = left ? equation->right() : equation->left();
    return true;
}

// The exact value of e with the letter replaced by value.
ExactFraction oneStepValueAt(const MExpression& e, char letter, const MExpression& value)
{
    // The substitution changes the expression in place, so it is done on a copy. The same shown
    // side can then be evaluated at 0, at 1 and at the key.
    MExpression copy(e);
    copy.substitute(letter, value, 1);
    return exactValueOf(copy);
}

// Lets the tests probe a side at a small whole number; the values at 0 and 1 are enough to tell
// the one-step forms apart.
ExactFraction oneStepValueAt(const MExpression& e, char letter, int value)
{
    return oneStepValueAt(e, letter, MExpression(value));
}

// The answer check: all five choices are one-value sets of different values, and the key put into
// the shown equation gives both sides the same exact value.
QString oneStepKeyProblem(const MExpQuestion& q)
{
    // Returns an empty string for a good question and otherwise the first problem met. The choices
    // are checked before the equation, because the later steps rely on each choice being a
    // readable one-value set.
    QString problem;
    QList<ExactFraction> values;
    for (int i = 0; i < 5; ++i) {
        const ExactFraction v = oneStepChoiceValue(q, i, &problem);
        if (!problem.isEmpty())
            return problem;
        // Each new value is compared with those already accepted, which makes ten comparisons for
        // five choices. The comparison is by value, so 1/2 and 0.5 would count as the same choice.
        for (int j = 0; j < values.size(); ++j) {
            if (values.at(j) == v)
                return QStringLiteral("choices %1 and %2 have the same value %3").arg(j).arg(i).arg(v.text());
        }
        values << v;
    }
    ShownOneStepEquation shown;
    if (!readOneStepEquation(q, &shown))
        return QStringLiteral("the question is not an equation in one variable on one side");
    // The loop above has already read choices 0 to 4, so the list, its object and its set are used
    // here without null tests. This needs correctChoice() to lie in that range.
    const MMathList* key = q.choice(q.correctChoice());
    MSolutionSet set(*key->at(0)->solutionSet());
    MExpression value;
    set.valueAt(0, &value);
    // The key goes in as the expression taken from the choice, not as the fraction computed above,
    // so the displayed answer itself is tested. For x + 4 = 11 with key 7 the left value becomes
    // 11 and must equal the other side.
    const ExactFraction left = oneStepValueAt(shown.variableSide, shown.letter, value);
    const ExactFraction right = exactValueOf(shown.otherSide);
    // Failed values are sorted out before the comparison, so two sides that both failed can't pass
    // as equal.
    if (!left.ok || !right.ok)
        return QStringLiteral("a side has no exact value with the key put in");
    if (!(left == right))
        return QStringLiteral("with the key %1 the sides are %2 and %3").arg(values.at(q.correctChoice()).text(),
                                                                            left.text(), right.text());
    return QString();
}

// Ties the generator's kind, the number of questions and the seed to oneStepKeyProblem. A test
// that makes its questions with this run has their keys checked along the way and adds just its
// own conditions afterwards.
TopicRun oneStepRun(int count, unsigned seed)
{
    return kindRun(OneStepGenerator::IdentityKind, count, seed, oneStepKeyProblem);
}

// The key of a question (choice values are checked by the run).
ExactFraction oneStepKey(const MExpQuestion& q)
{
    // The problem text is dropped here; a key that can't be read still shows through ok being
    // false in the returned fraction.
    QString problem;
    return oneStepChoiceValue(q, q.correctChoice(), &problem);
}

// The constant a of the shown equation, read from the variable side: the value at 0 for a + x and
// x + a, minus it for x - a (coefficient 1), the value at 0 for a - x (coefficient -1), the value at
// 1 for a·x and its reciprocal for x / a.
ExactFraction oneStepConstant(const ShownOneStepEquation& shown, int operation)
{
    // The variable side is linear in the letter, so two probes describe it fully: the value at 0
    // is the constant term and the value at 1 minus the value at 0 is the coefficient.
    const ExactFraction at0 = oneStepValueAt(shown.variableSide, shown.letter, 0);
    const ExactFraction at1 = oneStepValueAt(shown.variableSide, shown.letter, 1);
    switch (operation) {
    case OneStepGenerator::Addition:
        return at0;
    case OneStepGenerator::Subtraction:
        // For x - 4 the probes are -4 and -3, the difference is 1 and the constant is 4. For 4 - x
        // they are 4 and 3, the difference is -1 and the value at 0 is already the constant.
        return (at1 + -at0) == ExactFraction::of(1) ? -at0 : at0;
    case OneStepGenerator::Multiplication:
        return at1;
    // Division falls through to here: x / 4 is 1/4 at 1, and the reciprocal gives back 4.
    default:
        return ExactFraction::of(1) / at1;
    }
}

// value × 1000 truncated toward zero, exactly.
int exactThousandths(const ExactFraction& value)
{
    // Multiplying before dividing keeps the digits: 1/3 becomes 1000 / 3 = 333, where dividing
    // first would give 0. The 128-bit product keeps a large numerator from overflowing, and
    // integer division cuts toward zero, so -1/3 gives -333. The result itself must fit an int.
    return int(__int128(value.n) * 1000 / value.d);
}

// The expression is taken by value, so the call works on its own copy and a side of a const
// question can be passed.
int shownDecimalPlaces(MExpression e)
{
    return e.maxDecimalPlaces();
}

// Pairs each setting with its member pointer so that tests can loop over the fields. The order
// matters, because presets() matches its expected lists to this table by position. A setting left
// out here would not be compared in the exchange test.
const SettingsFields<OneStepSettings> oneStepSettingsFields = {
    {"multipleChoice", &OneStepSettings::multipleChoice},
    {"numberSize", &OneStepSettings::numberSize},
    {"numberFormat", &OneStepSettings::numberFormat},
    {"variableSide", &OneStepSettings::variableSide},
    {"complexity", &OneStepSettings::complexity},
    {"constantMinusVariable", &OneStepSettings::constantMinusVariable},
    {"negativePlusVariable", &OneStepSettings::negativePlusVariable},
    {"subtractNegative", &OneStepSettings::subtractNegative},
    {"addNegative", &OneStepSettings::addNegative},
    {"negativesInParentheses", &OneStepSettings::negativesInParentheses},
};

// The number beside each name is the highest value the dialog offers, such as 8 for the numberSize
// slider; the hostile value one past the range is then 9. The names stand in the order in which
// the settings are archived.
const QList<StoredSetting> oneStepStoredFields = {
    {"multipleChoice", 1}, {"numberSize", 8},  {"numberFormat", 2},          {"variableSide", 2},
    {"complexity", 2},     {"constantMinusVariable", 1}, {"negativePlusVariable", 1}, {"subtractNegative", 1},
    {"addNegative", 1},    {"negativesInParentheses", 1},
};

// The values serve as test data, as loop bounds and as indexes into the row names in
// answersAtPresets_data(), so they must stay consecutive from 0 and in this order.
enum OneStepPreset { OneStepEasy, OneStepMedium, OneStepHard };

// Takes the preset from the dialog's own functions instead of repeating the numbers, so a changed
// preset is tested with its new values.
OneStepSettings oneStepPresetSettings(int preset, int numberFormat, int multipleChoice)
{
    OneStepGenerator generator;
    MOneStepEquationsOptions* dialog = generator.dialog();
    if (preset == OneStepEasy)
        dialog->setEasyOptions();
    else if (preset == OneStepMedium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    // The dialog derives from the settings struct, so this copies the settings part alone. The
    // copy is a plain value and outlives the local generator and its dialog.
    OneStepSettings s = *dialog;
    // The presets leave the number format and the question type as they find them, so both have to
    // be set here after the preset.
    s.numberFormat = numberFormat;
    s.multipleChoice = multipleChoice;
    return s;
}

// Include boxes of the option table: none, each one alone, all of them with negatives bare.
OneStepSettings withOneStepIncludeBoxes(OneStepSettings s, int boxes)
{
    // The boxes are cleared first because negativePlusVariable is on by default; without this,
    // cases 1, 3 and 4 would test two boxes together instead of one alone.
    s.constantMinusVariable = 0;
    s.negativePlusVariable = 0;
    s.subtractNegative = 0;
    s.addNegative = 0;
    switch (boxes) {
    case 1:
        s.constantMinusVariable = 1;
        break;
    case 2:
        s.negativePlusVariable = 1;
        break;
    case 3:
        s.subtractNegative = 1;
        break;
    case 4:
        s.addNegative = 1;
        break;
    case 5:
        s.constantMinusVariable = s.negativePlusVariable = s.subtractNegative = s.addNegative = 1;
        // This is the one case that touches the parentheses setting. Cases 0 to 4 keep what the
        // caller passed in, which is 1 for default settings.
        s.negativesInParentheses = 0;
        break;
    default:
        break;
    }
    return s;
}

// The markup is made from a copy of the question's math, and the equation is used without a null
// test, so the question must already have passed the key check. The text has no spaces, as in
// x+(-4)=11.
QString oneStepEquationTeX(const MExpQuestion& q)
{
    MMathList math = q.questionCopy();
    return QString::fromUtf8(math.at(0)->equation()->markup(NotationTeX).data());
}

} // namespace

// Each slot is a Qt test, and a slot ending in _data supplies the rows for the one of the same
// name. The class has no fields: a test builds its own generator, usually fixes the seed through
// oneStepRun(), and then checks the shown equations against conditions of its own. A failure can
// therefore be repeated by running that one test or row alone.
class TstOneStepEquations : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MOneStepEquationsGenerator"}); }
    // The lambda returns this file's key check whatever generator it is given, since the check
    // reads the question alone and needs no settings.
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return oneStepRun(0, 0); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberFormat");
        const char* const names[] = {"easy", "medium", "hard"};
        const char* const formats[] = {"integers", "fractions", "decimals"};
        // Three presets by three formats give nine rows, so a failure names the combination, for
        // example "hard decimals".
        for (int preset = OneStepEasy; preset <= OneStepHard; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s %s", names[preset], formats[format]) << preset << format;
        }
    }
    // A few hundred questions at each preset: every key solves its equation exactly and every
    // wrong answer differs from it.
    void answersAtPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, numberFormat);
        // The number format is not part of a preset, so it comes from the row. The seed below
        // differs for each row, from 100 for easy integers to 122 for hard decimals.
        auto generator = generatorWithSettings<OneStepGenerator>(oneStepPresetSettings(preset, numberFormat, 1));
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(120, 100 + 10 * preset + numberFormat)));
    }

    void answersOverEveryOption_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numberFormat");
        // Complexity and format make the nine rows; side and include boxes are looped inside the
        // test, which adds 18 combinations to each row.
        for (int complexity = 0; complexity <= 2; ++complexity) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("complexity %d format %d", complexity, format) << complexity << format;
        }
    }
    // Every side and include box of each complexity and number format, in free response (whose
    // five choices are filled too).
    void answersOverEveryOption()
    {
        QFETCH(int, complexity);
        QFETCH(int, numberFormat);
        for (int side = 0; side <= 2; ++side) {
            for (int boxes = 0; boxes <= 5; ++boxes) {
                OneStepSettings s;
                s.complexity = complexity;
                s.numberFormat = numberFormat;
                s.variableSide = side;
                // Spreads the number sizes over the combinations without another loop. The sum
                // runs from 0 for side 0 without boxes to 7 for side 2 with box set 5, so the
                // largest size, 8, is left to other tests.
                s.numberSize = (side + boxes) % 9;
                s = withOneStepIncludeBoxes(s, boxes);
                auto generator = generatorWithSettings<OneStepGenerator>(s);
                TopicQuestions questions;
                // No two combinations share a seed: side and boxes add at most 25, less than the
                // step of 30 for the format, and with the format they add at most 85, less than
                // the step of 100 for the complexity.
                const unsigned seed = 500 + 100 * complexity + 30 * numberFormat + 10 * side + boxes;
                QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(15, seed), &questions));
                for (const std::unique_ptr<MExpQuestion>& q : questions) {
                    ShownOneStepEquation shown;
                    QVERIFY(readOneStepEquation(*q, &shown));
                    // Side 0 asks for the variable on the left and side 1 on the right. Side 2
                    // allows either, so there is nothing to compare.
                    if (side != 2)
                        QCOMPARE(shown.variableOnLeft, side == 0);
                    // The settings here keep the default multipleChoice of 0, so the format must
                    // be free response even though the key check has just read five choices.
                    QCOMPARE(q->format(), int(QuestionFreeResponse));
                }
            }
        }
    }

    // Multiplying or dividing never shows a coefficient or divisor of 1 or -1.
    void noUnitCoefficient_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::newRow("integers") << 0;
        QTest::newRow("fractions") << 1;
        QTest::newRow("decimals") << 2;
    }
    void noUnitCoefficient()
    {
        QFETCH(int, numberFormat);
        OneStepSettings s;
        s.complexity = 1;
        s.numberFormat = numberFormat;
        // Size 0 is the smallest range, ±5, where 1 and -1 would turn up often in 200 questions if
        // the generator let them through.
        s.numberSize = 0;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(200, 21 + numberFormat), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int operation = q->identityConstant(1);
            // Complexity 1 must give multiplications and divisions only. The probe below relies on
            // that, since for x + a the value at 1 would not be a coefficient.
            QVERIFY(operation == OneStepGenerator::Multiplication || operation == OneStepGenerator::Division);
            ShownOneStepEquation shown;
            QVERIFY(readOneStepEquation(*q, &shown));
            // One probe covers both operations: a·x is a at 1 and x / a is 1/a at 1, and 1/a
            // equals 1 or -1 exactly when a does.
            const ExactFraction coefficient = oneStepValueAt(shown.variableSide, shown.letter, 1);
            QVERIFY2(!(coefficient == ExactFraction::of(1)) && !(coefficient == ExactFraction::of(-1)),
                     qPrintable(topickit::describe(*q)));
        }
    }

    // With every include box off an addition has a positive constant (x + 4 or 4 + x) and a
    // subtraction reads x - a with a positive a.
    void includeBoxesOffGiveBasicForms()
    {
        for (int format = 0; format <= 2; ++format) {
            OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 0);
            // Complexity 0 limits the set to additions and subtractions, so the else branch below
            // can take whatever is not an addition as a subtraction.
            s.complexity = 0;
            s.numberFormat = format;
            auto generator = generatorWithSettings<OneStepGenerator>(s);
            TopicQuestions questions;
            QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(150, 31 + format), &questions));
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                ShownOneStepEquation shown;
                QVERIFY(readOneStepEquation(*q, &shown));
                const ExactFraction at0 = oneStepValueAt(shown.variableSide, shown.letter, 0);
                const ExactFraction at1 = oneStepValueAt(shown.variableSide, shown.letter, 1);
                // A difference of 1 means that the variable enters with coefficient 1, which rules
                // out 4 - x, the form that constantMinusVariable would allow.
                QVERIFY2((at1 + -at0) == ExactFraction::of(1), qPrintable(topickit::describe(*q)));
                // The value at 0 is a for an addition and -a for a subtraction: x + 4 gives 4 and
                // x - 4 gives -4. Both tests are strict, so a constant of 0 fails as well.
                if (q->identityConstant(1) == OneStepGenerator::Addition)
                    QVERIFY2(at0.n > 0, qPrintable(topickit::describe(*q)));
                else
                    QVERIFY2(at0.n < 0, qPrintable(topickit::describe(*q)));
            }
        }
    }

    // x + (-4) = 11 shows with addNegative and the parentheses; without the parentheses the same
    // questions show no parenthesised negative.
    void negativeConstantInParentheses()
    {
        OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 4);
        s.complexity = 0;
        // The variable is held on the left because the pattern below is anchored at the start of
        // the equation and expects the letter there.
        s.variableSide = 0;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(60, 41), &questions));
        // Matches a lower-case letter, a plus sign, a negative whole number in parentheses and the
        // equals sign. It fits integers, which is the default number format kept by these
        // settings.
        static const QRegularExpression addedNegative(QStringLiteral("^[a-z]\\+\\(-\\d+\\)="));
        int shown = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            shown += addedNegative.match(oneStepEquationTeX(*q)).hasMatch() ? 1 : 0;
        // The setting permits the form but other forms may appear too, so one match among the 60
        // questions is enough.
        QVERIFY(shown > 0);

        // The second run repeats seed 41 and the other settings, so the parentheses are the one
        // intended difference. The search for "(-" covers both sides of the equation, not just the
        // added constant.
        s.negativesInParentheses = 0;
        auto bare = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions bareQuestions;
        QVERIFY_KIT(generateTopicQuestions(*bare, oneStepRun(60, 41), &bareQuestions));
        for (const std::unique_ptr<MExpQuestion>& q : bareQuestions)
            QVERIFY2(!oneStepEquationTeX(*q).contains(QStringLiteral("(-")), qPrintable(oneStepEquationTeX(*q)));
    }

    // Decimal multiplication needs no more than three places in a and s together; decimal division
    // uses positive divisors of at most one place and a right side of at most one place.
    void decimalPlaces()
    {
        OneStepSettings s;
        s.complexity = 1;
        s.numberFormat = 2;
        // Size 7 allows numbers up to ±100, which leaves room for values with several digits and
        // decimal places.
        s.numberSize = 7;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(300, 51), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            ShownOneStepEquation shown;
            QVERIFY(readOneStepEquation(*q, &shown));
            const ExactFraction a = oneStepConstant(shown, q->identityConstant(1));
            const ExactFraction key = oneStepKey(*q);
            // Counts how often a value must be multiplied by ten to become whole: 2.5 becomes 25
            // after one step, so it has one place. A value such as 1/3 never becomes whole and
            // stops at 10, which is over each limit below. A failed value leaves the loop at once
            // with 0.
            auto places = [](ExactFraction v) {
                int n = 0;
                while (v.ok && !v.isWhole() && n < 10) {
                    v = v * ExactFraction::of(10);
                    ++n;
                }
                return n;
            };
            if (q->identityConstant(1) == OneStepGenerator::Multiplication) {
                // The product a·s needs as many places as its factors have together. With a = 2.5
                // and a solution of 1.25 that is 1 + 2 = 3, just allowed.
                QVERIFY2(places(a) + places(key) <= 3, qPrintable(topickit::describe(*q)));
            } else {
                QVERIFY2(a.n > 0 && places(a) <= 1, qPrintable(topickit::describe(*q)));
                // Both counts are needed: 2.50 has one place by value but two as shown, while a
                // right side without a finite decimal form would be caught by its value.
                QVERIFY2(shownDecimalPlaces(shown.otherSide) <= 1 && places(exactValueOf(shown.otherSide)) <= 1,
                         qPrintable(topickit::describe(*q)));
            }
        }
    }

    // The identity is {122, operation, a × 1000, solution × 1000, 0, 0, 0}, truncated toward zero
    // (2.5 gives 2500, 1/3 gives 333), with a read from the shown equation.
    void identityConstants_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::newRow("integers") << 0;
        QTest::newRow("fractions") << 1;
        QTest::newRow("decimals") << 2;
    }
    void identityConstants()
    {
        QFETCH(int, numberFormat);
        // With all include boxes on, the constants can be negative and a - x can appear, so the
        // check also covers the harder branches of oneStepConstant().
        OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 5);
        s.numberFormat = numberFormat;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(200, 61 + numberFormat), &questions));
        QSet<int> operations;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            ShownOneStepEquation shown;
            QVERIFY(readOneStepEquation(*q, &shown));
            const int operation = q->identityConstant(1);
            operations << operation;
            // The constant is worked out from the displayed equation, so the stored identity is
            // compared with an independent result and not with the generator's own number.
            const ExactFraction a = oneStepConstant(shown, operation);
            QVERIFY(a.ok);
            QCOMPARE(q->identityConstant(2), exactThousandths(a));
            QCOMPARE(q->identityConstant(3), exactThousandths(oneStepKey(*q)));
            for (int i = 4; i <= 6; ++i)
                QCOMPARE(q->identityConstant(i), 0);
        }
        // Complexity stays at its default, 2, so 200 questions must show all four operations.
        // Without this a generator stuck on one operation could pass the loop above.
        QCOMPARE(operations.size(), 4);
        // These lines test the helper itself. The negative case matters most: rounding down would
        // give -334 where cutting toward zero gives -333.
        QCOMPARE(exactThousandths(ExactFraction::of(5, 2)), 2500);
        QCOMPARE(exactThousandths(ExactFraction::of(1, 3)), 333);
        QCOMPARE(exactThousandths(ExactFraction::of(-1, 3)), -333);
    }

    // The solution may be 0 (5x = 0).
    void solutionMayBeZero()
    {
        OneStepSettings s;
        s.complexity = 1;
        // The ±5 range leaves few whole solutions, so 0 is likely to come up among 200 questions.
        s.numberSize = 0;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(200, 71), &questions));
        int zeros = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            zeros += oneStepKey(*q).isZero() ? 1 : 0;
        QVERIFY(zeros > 0);
    }

    // At ±1000 the operation results of three or more digits are skipped and random values fill
    // in: no wrong answer is such a result.
    void largeNumbersSkipLongOperationResults()
    {
        OneStepSettings s;
        s.numberSize = 8;
        s.multipleChoice = 1;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepRun(150, 81), &questions));
        int longResults = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            ShownOneStepEquation shown;
            QVERIFY(readOneStepEquation(*q, &shown));
            const ExactFraction a = oneStepConstant(shown, q->identityConstant(1));
            const ExactFraction b = exactValueOf(shown.otherSide);
            // These are the results of applying each operation to the two shown numbers. For x +
            // 400 = 250 they are 650, -150, 5/8 and 100000.
            const ExactFraction results[] = {b + a, b + -a, b / a, a * b};
            // Takes the longer of numerator and denominator, without the sign: 650 counts 3, 5/8
            // counts 1 and 1/125 counts 3.
            auto digits = [](const ExactFraction& v) {
                return std::max(QString::number(std::llabs(v.n)).size(), QString::number(v.d).size());
            };
            for (const ExactFraction& r : results) {
                if (!r.ok || digits(r) < 3)
                    continue;
                ++longResults;
                QString problem;
                for (int i = 0; i < 5; ++i) {
                    // The key is left out because it can be one of these results itself: for x +
                    // 400 = 250 it is -150, which has three digits and is still correct.
                    if (i != q->correctChoice())
                        QVERIFY2(!(oneStepChoiceValue(*q, i, &problem) == r), qPrintable(topickit::describe(*q)));
                }
            }
        }
        // The loop passes trivially when no result is long, so this demands that over 100 of the
        // 600 results really were compared.
        QVERIFY(longResults > 100);
    }

    // A loaded numberSize outside 0..8 gives the limit 13 (and is kept as stored): constants, and
    // solutions but those of divisions, lie within the limit.
    void numberLimits_data()
    {
        QTest::addColumn<int>("numberSize");
        QTest::addColumn<int>("limit");
        // Indexed by numberSize, so size 3 means ±20. The fallback limit 13 is not among these
        // values, which lets the last three rows tell a fallback from a valid size.
        const int limits[] = {5, 10, 15, 20, 30, 40, 50, 100, 1000};
        for (int i = 0; i <= 8; ++i)
            QTest::addRow("size %d", i) << i << limits[i];
        QTest::newRow("size 9") << 9 << 13;
        QTest::newRow("size -1") << -1 << 13;
        QTest::newRow("size INT_MIN") << INT_MIN << 13;
    }
    void numberLimits()
    {
        QFETCH(int, numberSize);
        QFETCH(int, limit);
        OneStepGenerator source;
        source.numberSize = numberSize;
        OneStepGenerator loaded;
        // The size travels through the serialized bytes so that the loading code is what handles
        // the bad value; setting the field directly would skip it.
        serializeFrom(loaded, serializedBytes(source));
        QCOMPARE(loaded.numberSize, numberSize);
        // Loading must fill the dialog as well as the set, because questions are made from the
        // dialog's settings.
        QCOMPARE(loaded.dialog()->numberSize, numberSize);
        QCOMPARE(loaded.numberLimit(), limit);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(loaded, oneStepRun(40, 91), &questions));
        // Compares |n / d| with the limit without dividing: for limit 13, 25/2 passes since 25 ≤
        // 26 and 27/2 fails since 27 > 26. The limit is widened to 64 bits before the
        // multiplication.
        auto within = [limit](const ExactFraction& v) { return v.ok && std::llabs(v.n) <= qint64(limit) * v.d; };
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            ShownOneStepEquation shown;
            QVERIFY(readOneStepEquation(*q, &shown));
            const int operation = q->identityConstant(1);
            QVERIFY2(within(oneStepConstant(shown, operation)), qPrintable(topickit::describe(*q)));
            // The solution of a division is a product and may leave the range: x / 12 = 10 gives
            // 120 although the limit is 13.
            if (operation != OneStepGenerator::Division)
                QVERIFY2(within(oneStepKey(*q)), qPrintable(topickit::describe(*q)));
        }
    }

    void storedSettings()
    {
        OneStepGenerator generator;
        // Version 1, then the ten defaults in archive order.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 02000000 02000000 "
                                                    "00000000 01000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 10));
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each equation."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving One-Step Equations"));
        QVERIFY_KIT(classRecordProblem("MOneStepEquationsGenerator"));

        OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 5);
        s.multipleChoice = 1;
        s.numberSize = 8;
        s.numberFormat = 1;
        auto changed = generatorWithSettings<OneStepGenerator>(s);
        // Each group is a 32-bit number with its lowest byte first, so 08000000 is numberSize 8.
        // The last group is 0 because box set 5 turns the parentheses off.
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 01000000 08000000 01000000 02000000 02000000 "
                                                   "01000000 01000000 01000000 01000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*changed, oneStepRun(10, 93)));
    }

    // Only 8 and 9 are acted on: the multiple-choice setting and the dialog follow them.
    void questionFormat()
    {
        OneStepGenerator generator;
        generator.setQuestionFormat(8);
        QCOMPARE(generator.multipleChoice, 1);
        QCOMPARE(generator.dialog()->multipleChoice, 1);
        // The setting is 1 at this point, so an unwanted change to free response would show.
        generator.setQuestionFormat(10);
        QCOMPARE(generator.multipleChoice, 1);
        // The dialog is set apart from the set by hand. If 11 were acted on by copying the set's 1
        // into the dialog, the next comparison would fail.
        generator.dialog()->multipleChoice = 0;
        generator.setQuestionFormat(11);
        QCOMPARE(generator.dialog()->multipleChoice, 0);
        // The set still holds 1 here, so this step tests a real change back to 0.
        generator.setQuestionFormat(9);
        QCOMPARE(generator.multipleChoice, 0);
        QCOMPARE(generator.dialog()->multipleChoice, 0);
    }

    // A question rewrites the set's title from the dialog's settings; the directions stay.
    void titleFollowsTheSettings_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<QString>("title");
        // Complexity 0 and 1 name the pair of operations in the title; with complexity 2 the title
        // names just the kind of number, after "Containing".
        QTest::newRow("adding, integers") << 0 << 0 << QStringLiteral("Solving One-Step Equations By Adding/Subtracting Integers");
        QTest::newRow("multiplying, fractions") << 1 << 1 << QStringLiteral("Solving One-Step Equations By Multiplying/Dividing Fractions");
        QTest::newRow("any, decimals") << 2 << 2 << QStringLiteral("Solving One-Step Equations Containing Decimals");
    }
    void titleFollowsTheSettings()
    {
        QFETCH(int, complexity);
        QFETCH(int, numberFormat);
        QFETCH(QString, title);
        OneStepGenerator generator;
        // The dialog alone is changed. The set's own complexity keeps its default, which the last
        // line of the test confirms after a question has been made.
        generator.dialog()->complexity = complexity;
        generator.dialog()->numberFormat = numberFormat;
        threadSrand(3);
        // The caller owns the returned question, so it goes straight into a smart pointer and is
        // freed even when a check below ends the test early.
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), title);
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each equation."));
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve: "));
        QCOMPARE(generator.complexity, 2);
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::newRow("integers") << 0;
        QTest::newRow("fractions") << 1;
        QTest::newRow("decimals") << 2;
    }
    // A worker's copy and a copy read back from the archive make the same questions from a seed,
    // and so does a run under a comma-decimal locale.
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, numberFormat);
        // Turning the include boxes on brings more settings into play, so one that a copy lost
        // would have a chance to change the questions.
        OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 5);
        s.numberFormat = numberFormat;
        s.multipleChoice = 1;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, oneStepRun(20, 101 + numberFormat)));
        QVERIFY_KIT(commaDecimalProblem(*generator, oneStepRun(20, 111 + numberFormat)));
    }

    // Every stored setting at -1, one past its dialog range, INT_MIN and INT_MAX loads and the set
    // makes questions whose keys are right.
    void hostileStoredSettings()
    {
        OneStepGenerator generator;
        // Each hostile value gets a short run of three questions, whose keys go through the same
        // check as those from valid settings.
        QVERIFY_KIT(hostileSettingsProblem(generator, oneStepStoredFields, oneStepRun(3, 121)));
    }

    void dialogIsBoundToItsForm()
    {
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        // The names must match the object names in the form exactly. A control renamed there has
        // to be renamed here and in the other tests that find it by name.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {QStringLiteral("numQuestionsLabel"), QStringLiteral("quantity"), QStringLiteral("ok"),
                     QStringLiteral("addContinue"), QStringLiteral("cancel"), QStringLiteral("presetsGroup"),
                     QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                     QStringLiteral("typeGroup"), QStringLiteral("freeResponse"), QStringLiteral("multipleChoice"),
                     QStringLiteral("groupBox_Options"), QStringLiteral("label_2"), QStringLiteral("rangeLabel"),
                     QStringLiteral("numRange"), QStringLiteral("groupBox_Number_Format"),
                     QStringLiteral("IDC_INTEGERS"), QStringLiteral("IDC_FRACTIONS"), QStringLiteral("IDC_DECIMALS"),
                     QStringLiteral("groupBox_Variable_on_the"), QStringLiteral("IDC_LEFT"),
                     QStringLiteral("IDC_RIGHT"), QStringLiteral("IDC_EITHER"), QStringLiteral("IDC_SUBVAR"),
                     QStringLiteral("IDC_NEGPLUSVAR"), QStringLiteral("IDC_SUBNEG"), QStringLiteral("IDC_ADDNEG"),
                     QStringLiteral("line"), QStringLiteral("IDC_NEGINPAREN"), QStringLiteral("groupBox_Complexity"),
                     QStringLiteral("IDC_ADDORSUB"), QStringLiteral("IDC_MULTDIV"), QStringLiteral("IDC_ANY"),
                     QStringLiteral("directions"), QStringLiteral("preview"), QStringLiteral("moreExamples")}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving One-Step Equations"));
        // The slider's top value equals the highest valid numberSize, so the dialog can't choose a
        // size that falls back to the limit 13.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    // The fields follow the controls in both directions.
    void exchangeMovesEveryField()
    {
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        // All ten values differ from the defaults. After the reset further down, a field that is
        // not read back from its control therefore shows up as a mismatch.
        OneStepSettings s;
        s.multipleChoice = 1;
        s.numberSize = 6;
        s.numberFormat = 1;
        s.variableSide = 1;
        s.complexity = 0;
        s.constantMinusVariable = 1;
        s.negativePlusVariable = 0;
        s.subtractNegative = 1;
        s.addNegative = 1;
        s.negativesInParentheses = 0;
        // The cast assigns the settings part of the dialog and leaves the widget alone.
        // transferData(false) then writes the fields into the controls.
        static_cast<OneStepSettings&>(*dialog) = s;
        dialog->setNumQuestions(17);
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QCOMPARE(child<QSlider>(dialog, "numRange")->value(), 6);
        QVERIFY(child<QRadioButton>(dialog, "IDC_FRACTIONS")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_RIGHT")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_ADDORSUB")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_NEGINPAREN")->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "quantity")->text(), QStringLiteral("17"));
        // The fields go back to defaults and the count to 0 while the controls keep the test
        // values, so what transferData(true) brings back can come from the controls alone.
        static_cast<OneStepSettings&>(*dialog) = OneStepSettings();
        dialog->setNumQuestions(0);
        dialog->transferData(true);
        for (const auto& field : oneStepSettingsFields)
            QCOMPARE(dialog->*(field.second), s.*(field.second));
        QCOMPARE(dialog->numQuestions(), 17);
    }

    // Shown, the dialog replaces the form's "(±5)" with the range of its settings.
    void rangeLabelOnShow()
    {
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        dialog->show();
        // The default numberSize is 3, which stands for ±20.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B120"));
        dialog->hide();
    }

    void rangeLabelFollowsTheSlider_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("smallest") << int(QAbstractSlider::SliderToMinimum) << QStringLiteral("\u00B15");
        QTest::newRow("largest") << int(QAbstractSlider::SliderToMaximum) << QStringLiteral("\u00B11000");
        // The start is the default size 3, so one step gives size 4 and ±30. The other two rows go
        // to size 0, ±5, and size 8, ±1000.
        QTest::newRow("one step up") << int(QAbstractSlider::SliderSingleStepAdd) << QStringLiteral("\u00B130");
    }
    void rangeLabelFollowsTheSlider()
    {
        QFETCH(int, action);
        QFETCH(QString, expected);
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        // Puts the slider at the set's size first, which the "one step up" row depends on. The
        // watch is created after this so that it looks for a refresh caused by the slider action.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Triggers the action as a user would instead of setting a value, so the slider's signals
        // run. Pending events are processed before the label and the preview are looked at.
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderAction(action));
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), expected);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // Fields in settings order; multiple choice and the number format set before stay.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 2, 0, 2, 0, 0, 0, 0, 1};
        // Medium and hard differ in the number size alone: 4 stands for ±30 and 7 for ±100. Easy
        // uses size 1, ±10, keeps the variable on the left and turns the include boxes off.
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 4, 2, 2, 2, 1, 1, 1, 1, 1};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 7, 2, 2, 2, 1, 1, 1, 1, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        // Size, side, complexity and parentheses start at values that no preset uses, so a preset
        // that forgets one of them is noticed.
        OneStepSettings before;
        before.multipleChoice = 1;
        before.numberSize = 5;
        before.numberFormat = 2;
        before.variableSide = 1;
        before.complexity = 0;
        before.negativesInParentheses = 0;
        before.negativePlusVariable = 1;
        OneStepSettings after;
        // The expected list is unpacked by position, so each row must have ten numbers in the
        // order of oneStepSettingsFields; a shorter list would be read past its end.
        for (int i = 0; i < oneStepSettingsFields.size(); ++i)
            after.*(oneStepSettingsFields.at(i).second) = expected.at(i);
        // The bytes are kept in a named variable because constData() points into them and must
        // stay valid during the call below.
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<OneStepSettings>(dialog, *dialog, oneStepSettingsFields, name.constData(), before, after));
    }

    // Easy after Decimals still gives decimals, and every control change refreshes the examples.
    void previewFollowsEveryControl()
    {
        OneStepGenerator generator;
        MOneStepEquationsOptions* dialog = generator.dialog();
        dialog->transferData(false);
        // Created after the controls are filled, so the refreshes it reports belong to the clicks
        // that follow.
        PreviewWatch preview(dialog);
        threadSrand(5);
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QVERIFY(preview.refreshed());
        child<QPushButton>(dialog, "easy")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->numberFormat, 2);
        // Easy sets size 1, hence ±10; the label shows that the preset reached the display as well
        // as the fields.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B110"));
        int decimalExamples = 0;
        for (int i = 0; i < MQueryOptions::MaxExamples; ++i) {
            MExpQuestion* example = dialog->example(i);
            QVERIFY(example);
            MMathList math = example->questionCopy();
            // An example in decimal format may still consist of whole numbers, so the test asks
            // for decimals in at least one example and not in each.
            decimalExamples += math.maxDecimalPlaces() > 0 ? 1 : 0;
        }
        QVERIFY(decimalExamples > 0);

        // The order is deliberate: each click picks a button that is not yet chosen, starting from
        // free response, decimals, left and any complexity. A click on a button already checked
        // would change no setting.
        for (const char* name : {"multipleChoice", "freeResponse", "IDC_FRACTIONS", "IDC_INTEGERS", "IDC_RIGHT",
                                 "IDC_EITHER", "IDC_LEFT", "IDC_MULTDIV", "IDC_ANY", "IDC_ADDORSUB"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // After Easy the four include boxes are off and the parentheses are on, so each click
        // flips one box; the addNegative value of 1 checked below comes from here.
        for (const char* name : {"IDC_SUBVAR", "IDC_NEGPLUSVAR", "IDC_SUBNEG", "IDC_ADDNEG", "IDC_NEGINPAREN"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        QCOMPARE(dialog->complexity, 0);
        QCOMPARE(dialog->addNegative, 1);
        // The set's own settings wait for acceptance.
        QCOMPARE(generator.numberFormat, 0);
        QCOMPARE(generator.addNegative, 0);
    }

    // For a person: 20 one-step equations with their answer key as pictures and a PDF in the test
    // output folder.
    void worksheetToLookAt()
    {
        OneStepSettings s = withOneStepIncludeBoxes(OneStepSettings(), 5);
        // Box set 5 turned the parentheses off; they go back on so that the sheet can show forms
        // such as x + (-4) = 11.
        s.negativesInParentheses = 1;
        s.multipleChoice = 1;
        auto generator = generatorWithSettings<OneStepGenerator>(s);
        fillSet(*generator, 20, 131);
        QCOMPARE(generator->questionCount(), 20);
        WorksheetFiles files;
        // release() gives up ownership of the set and leaves the pointer null, so the question
        // count has to be read before this call and the generator must not be used after it.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("one-step-equations"), {generator.release()},
                                   QStringLiteral("Solving One-Step Equations"), &files));
        QVERIFY(files.pages >= 1);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in a source
// file; it has to come after the class definition.
VELTO_TEST_CLASS(TstOneStepEquations)
#include "tst_onestepequations.moc"
