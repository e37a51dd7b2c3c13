// The multi-step equations generator and its side builders: answers checked in the shown equation
// with the test's own exact arithmetic, the size table, what each complexity builds, decimal
// places, the special answers, the stored settings and their copies, hostile stored settings and
// the options dialog.

#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmultistepequationsgenerator.h"
#include "msolutionset.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <climits>
#include <memory>

namespace {

using MultiEqSettings = MMultiStepEquationsSettings;
using MultiEqGenerator = MMultiStepEquationsGenerator;

// Gives null unless the question holds exactly one math object. multiEqKeyProblem turns that null
// into a message; the other callers use the result unchecked, and may do so because their
// questions come from a run that carries multiEqKeyProblem as its check.
const MEquation* multiEqShown(const MExpQuestion& q)
{
    const MMathList& math = q.questionMath();
    return math.count() == 1 ? math.at(0)->equation() : nullptr;
}

// Gives 0 both for an equation without a variable, such as 3 = 5, and for one with two different
// letters, so a caller needs only one test for "not in one variable".
char multiEqLetter(const MEquation& e)
{
    // The sum is never evaluated; it only joins both sides so that their letters are collected
    // together. With 2x + 1 = y - 4 each side alone has one letter, but the sum has two and is
    // refused.
    MExpression sum = MExpression::makeSum(e.left(), e.right());
    char letters[8] = {};
    int count = 0;
    sum.collectVariableLetters(&count, letters, true, true);
    return count == 1 ? letters[0] : 0;
}

// The value goes in as the quotient n/d and not as a decimal, so a point such as 3/7 is put in
// without rounding. Numerator and denominator are narrowed to int, so t must be small enough for
// both to fit.
ExactFraction multiEqAt(const MExpression& e, char letter, const ExactFraction& t)
{
    // substitute changes the expression it is called on, and e belongs to the question, which is
    // evaluated again at other points.
    MExpression copy(e);
    copy.substitute(letter, MExpression::makeQuotient(MExpression(int(t.n)), MExpression(int(t.d))), 1);
    return exactValueOf(copy);
}

// left - right at t, exactly.
ExactFraction multiEqDifference(const MEquation& e, char letter, const ExactFraction& t)
{
    return multiEqAt(e.left(), letter, t) + -multiEqAt(e.right(), letter, t);
}

// The one value of a finite one-value set; failed otherwise.
ExactFraction multiEqSetValue(const MSolutionSet& set)
{
    // An empty set and the set of all real numbers both end here as failed, so callers test ok
    // before they rely on the value. The count test also keeps valueAt(0) from being asked of an
    // empty set.
    if (set.kind() != SOLUTION_FINITE || set.count() != 1)
        return ExactFraction::failed();
    MSolutionSet copy(set);
    MExpression value;
    copy.valueAt(0, &value);
    return exactValueOf(value);
}

// The answer check: a one-value answer makes both sides equal exactly and no other choice holds
// that value; "No solution." has sides that differ by one nonzero constant; all real numbers has
// sides equal at several points.
QString multiEqKeyProblem(const MExpQuestion& q)
{
    const MEquation* shown = multiEqShown(q);
    if (!shown)
        return QStringLiteral("the question is not one equation");
    // The letter is read from the equation and not fixed as x, so the check holds whatever letter
    // the question uses.
    const char letter = multiEqLetter(*shown);
    if (!letter)
        return QStringLiteral("the equation is not in one variable");
    const MMathList* key = q.choice(q.correctChoice());
    const MSolutionSet* answer = key->count() == 1 ? key->at(0)->solutionSet() : nullptr;
    if (!answer)
        return QStringLiteral("the answer is not a solution set");
    // If both sides are linear, two points already decide whether they are equal or differ by a
    // constant. Four are used, among them a negative number, zero and a fraction.
    const QList<ExactFraction> points = {ExactFraction::of(-5), ExactFraction::of(0), ExactFraction::of(3, 7),
                                         ExactFraction::of(11)};
    if (answer->kind() == SOLUTION_ALL_REALS) {
        for (const ExactFraction& t : points) {
            if (!multiEqDifference(*shown, letter, t).isZero())
                return QStringLiteral("all real numbers, but the sides differ at %1").arg(t.text());
        }
    } else if (answer->kind() == SOLUTION_FINITE && answer->count() == 0) {
        // The difference at the first point, -5, is what the other points are compared with. For
        // 2x + 3 = 2x + 5 it is -2 at every point, so no value solves the equation; a difference
        // of zero would mean that all real numbers do.
        const ExactFraction c = multiEqDifference(*shown, letter, points.at(0));
        if (!c.ok || c.isZero())
            return QStringLiteral("no solution, but the sides do not differ by a nonzero constant");
        for (const ExactFraction& t : points) {
            if (!(multiEqDifference(*shown, letter, t) == c))
                return QStringLiteral("no solution, but the sides do not differ by one constant");
        }
    } else {
        // A finite set of two or more values also lands in this branch and is reported here, since
        // multiEqSetValue accepts one value only.
        const ExactFraction v = multiEqSetValue(*answer);
        if (!v.ok)
            return QStringLiteral("the answer is not one exact value");
        if (!multiEqDifference(*shown, letter, v).isZero())
            return QStringLiteral("the sides differ at the answer %1").arg(v.text());
        // Five is the largest number of choices looked at; a slot without a choice is skipped by
        // the null test. The comparison is by value, so a wrong choice of 2/4 is caught beside the
        // answer 1/2 although the two print differently.
        for (int i = 0; i < 5; ++i) {
            const MMathList* choice = q.choice(i);
            const MSolutionSet* set = choice && choice->count() == 1 ? choice->at(0)->solutionSet() : nullptr;
            if (i != q.correctChoice() && set && multiEqSetValue(*set) == v)
                return QStringLiteral("choice %1 is the answer in another form").arg(i);
        }
    }
    return QString();
}

// The tests that look at sizes, decimal places or special answers take their questions through
// this run too, so their answer keys are checked along the way. Callers pass a fixed seed, which
// makes a failure repeatable.
TopicRun multiEqRun(int count, unsigned seed)
{
    return kindRun(MultiEqGenerator::IdentityKind, count, seed, multiEqKeyProblem);
}

// Presses the dialog's own preset instead of repeating its numbers, so a changed preset is tested
// as it now is. Preset 0 is easy, 1 is medium and any other number is hard.
MultiEqSettings multiEqPreset(int preset, int numberFormat)
{
    MultiEqGenerator generator;
    MMultiStepEquationsOptions* dialog = generator.dialog();
    if (preset == 0)
        dialog->setEasyOptions();
    else if (preset == 1)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    // Copies the settings out of the dialog by value, so the result does not depend on the
    // generator that ends with this function.
    MultiEqSettings s = *dialog;
    // Set after the preset because the presets leave the number format as it was.
    s.numberFormat = numberFormat;
    // Multiple choice gives multiEqKeyProblem wrong choices to compare with the answer.
    s.multipleChoice = 1;
    return s;
}

// The side that holds no variable, or null when both hold it.
const MExpression* multiEqConstantSide(const MEquation& e)
{
    if (e.left().variableCount(true, true) == 0)
        return &e.left();
    if (e.right().variableCount(true, true) == 0)
        return &e.right();
    return nullptr;
}

// The larger count of the equation and the right answer. Wrong choices are left out, so a longer
// decimal among them does not count.
int multiEqDecimalPlaces(const MExpQuestion& q)
{
    MMathList math = q.questionCopy();
    MMathList key(*q.choice(q.correctChoice()));
    return std::max(math.maxDecimalPlaces(), key.maxDecimalPlaces());
}

// The fields stand in the order of the stored settings block, each with the largest value it takes
// in these tests; 13 is the last slider position. A setting added to the block needs its entry at
// the same place here.
const QList<StoredSetting> multiEqStoredFields = {
    {"multipleChoice", 1}, {"numberSize", 13},    {"variableSide", 2}, {"complexity", 2},
    {"bothSides", 1},      {"includeSpecial", 1}, {"numberFormat", 2},
};

} // namespace

// Qt Test runs each slot once, or once per row when a slot of the same name ending in _data adds
// rows. Most tests follow one path: fill a MultiEqSettings, build a generator from it, make
// questions through multiEqRun, then look at those questions for the one property under test.
class TstMultiStepEquations : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMultiStepEquationsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The lambda ignores the generator it is handed, because the answer check reads everything
        // it needs from the question itself.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return multiEqRun(0, 0); }));
    }

    // Nine rows, three presets by three number formats. The row numbers go straight to
    // multiEqPreset, so the order of both name lists must stay that of the presets and of
    // numberFormat.
    void answersAtPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberFormat");
        const char* const names[] = {"easy", "medium", "hard"};
        const char* const formats[] = {"integers", "fractions", "decimals"};
        for (int preset = 0; preset <= 2; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s %s", names[preset], formats[format]) << preset << format;
        }
    }
    void answersAtPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, numberFormat);
        auto generator = generatorWithSettings<MultiEqGenerator>(multiEqPreset(preset, numberFormat));
        // The seed is built from the row, for example 722 for hard decimals, so no two rows draw
        // the same sequence.
        QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(150, 700 + 10 * preset + numberFormat)));
    }

    // Only complexity and sides are rows; the test itself loops over three formats with special
    // equations on and off, so each row covers six settings of 40 questions.
    void answersOverSettings_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("bothSides");
        for (int complexity = 0; complexity <= 2; ++complexity) {
            QTest::addRow("complexity %d, one side", complexity) << complexity << 0;
            QTest::addRow("complexity %d, both sides", complexity) << complexity << 1;
        }
    }
    // Every number format and side with special equations allowed, and without them no equation
    // whose sides differ only by a constant.
    void answersOverSettings()
    {
        QFETCH(int, complexity);
        QFETCH(int, bothSides);
        for (int format = 0; format <= 2; ++format) {
            for (int special = 0; special <= 1; ++special) {
                MultiEqSettings s;
                s.complexity = complexity;
                s.bothSides = bothSides;
                s.numberFormat = format;
                s.includeSpecial = special;
                // One loop variable moves three settings together: integers go with the variable
                // on the left, fractions with the right, decimals with either side. All three side
                // choices are met without another loop.
                s.variableSide = format;
                // Gives positions 2, 6 and 10, which are the ranges 5, 9 and 20.
                s.numberSize = 2 + 4 * format;
                auto generator = generatorWithSettings<MultiEqGenerator>(s);
                TopicQuestions questions;
                // The steps are wide enough that no two combinations share a seed; the largest is
                // 800 + 40 + 10 + 4 + 1 = 855.
                const unsigned seed = 800 + 20 * complexity + 10 * bothSides + 2 * format + special;
                QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(40, seed), &questions));
                for (const std::unique_ptr<MExpQuestion>& q : questions) {
                    const MEquation* shown = multiEqShown(*q);
                    const char letter = multiEqLetter(*shown);
                    // Equal differences at 0 and 1 mean the variable cancels. For 2x + 3 = 2x + 5
                    // both are -2, while 2x + 3 = x + 5 gives -2 and -1.
                    const ExactFraction d0 = multiEqDifference(*shown, letter, ExactFraction::of(0));
                    const ExactFraction d1 = multiEqDifference(*shown, letter, ExactFraction::of(1));
                    if (!special)
                        QVERIFY2(!(d0 == d1), qPrintable(topickit::describe(*q)));
                    // The side built first holds the variable and is written where variableSide says.
                    if (!bothSides && format != 2) {
                        // Format 2 is left out because its variableSide lets the variable stand on
                        // either side, and with both sides holding it there is no constant side to
                        // look for.
                        const MExpression* constant = multiEqConstantSide(*shown);
                        QVERIFY(constant);
                        // Compares addresses, not values: multiEqConstantSide points into the
                        // shown equation. Format 0 puts the variable on the left, so the constant
                        // must be the right side; format 1 is the reverse.
                        QCOMPARE(constant == &shown->right(), format == 0);
                    }
                }
            }
        }
    }

    // The last good position, 13, gives the range 100, while a position outside 0..13 gives the
    // range 13. The two numbers 13 are a position and a range and should not be mixed up.
    void rangeTable_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("range");
        const int ranges[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 20, 40, 75, 100};
        for (int i = 0; i <= 13; ++i)
            QTest::addRow("%d", i) << i << ranges[i];
        QTest::newRow("-1") << -1 << 13;
        QTest::newRow("14") << 14 << 13;
        QTest::newRow("INT_MIN") << INT_MIN << 13;
        QTest::newRow("INT_MAX") << INT_MAX << 13;
    }
    // The range of a position, also for a stored position, which loads as stored.
    void rangeTable()
    {
        QFETCH(int, position);
        QFETCH(int, range);
        QCOMPARE(rangeFromSizeSlider(position), range);
        MultiEqGenerator source;
        source.numberSize = position;
        MultiEqGenerator loaded;
        serializeFrom(loaded, serializedBytes(source));
        // Loading keeps a position outside the table as it is, and only range() falls back.
        // complexity behaves differently and is moved into its limits on loading.
        QCOMPARE(loaded.numberSize, position);
        QCOMPARE(loaded.range(), range);
    }

    void constantSideSizes_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numberFormat");
        for (int complexity = 0; complexity <= 2; ++complexity) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("complexity %d format %d", complexity, format) << complexity << format;
        }
    }
    // With the variable on one side the constant side exceeds 10r when distributing once, stays
    // within 3r without distributing and within 10r when distributing twice.
    void constantSideSizes()
    {
        QFETCH(int, complexity);
        QFETCH(int, numberFormat);
        // bothSides keeps its default, and the check that a constant side exists fails if that
        // default ever puts the variable on both sides.
        MultiEqSettings s;
        s.complexity = complexity;
        s.numberFormat = numberFormat;
        s.includeSpecial = 0;
        // Position 4 gives r = 7, so the bounds below are 21 and 70.
        s.numberSize = 4;
        const int r = rangeFromSizeSlider(4);
        auto generator = generatorWithSettings<MultiEqGenerator>(s);
        TopicQuestions questions;
        const unsigned seed = 900 + 10 * complexity + numberFormat;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(100, seed), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MExpression* constant = multiEqConstantSide(*multiEqShown(*q));
            QVERIFY(constant);
            const ExactFraction c = exactValueOf(*constant);
            QVERIFY(c.ok);
            // The division drops the fraction before the comparison. A constant of 43/2 counts as
            // 21 and still passes the limit of 21, while 141/2 counts as 70 and does not exceed
            // 70.
            const qint64 size = std::llabs(c.n) / c.d;
            if (complexity == 0)
                QVERIFY2(size <= 3 * r, qPrintable(topickit::describe(*q)));
            else if (complexity == 1)
                QVERIFY2(size > 10 * r, qPrintable(topickit::describe(*q)));
            else
                QVERIFY2(size <= 10 * r, qPrintable(topickit::describe(*q)));
        }
    }

    // Distributing twice with the variable on both sides and integers: the solution is a whole
    // number of size at most 2r, never a quotient.
    void distributeTwiceSolutions()
    {
        MultiEqSettings s;
        s.complexity = 2;
        s.bothSides = 1;
        s.includeSpecial = 0;
        // Position 6 gives r = 9, so a solution may be at most 18 in size.
        s.numberSize = 6;
        const int r = rangeFromSizeSlider(6);
        auto generator = generatorWithSettings<MultiEqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(150, 951), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const ExactFraction v = multiEqSetValue(*q->choice(q->correctChoice())->at(0)->solutionSet());
            // The set can be read without a null test because the run has already checked that the
            // answer is a solution set.
            QVERIFY2(v.isWhole() && std::llabs(v.n) <= 2 * r, qPrintable(topickit::describe(*q)));
        }
    }

    // Decimals show at most 3 places in the equation and the answer, more than 2 in about one
    // question in twenty.
    void decimalPlaces()
    {
        MultiEqSettings s;
        s.numberFormat = 2;
        s.includeSpecial = 0;
        TopicQuestions questions;
        int threePlaces = 0;
        int made = 0;
        for (int complexity = 0; complexity <= 2; ++complexity) {
            s.complexity = complexity;
            // Complexity 1 has the variable on both sides, 0 and 2 on one, so both layouts add to
            // the count.
            s.bothSides = complexity % 2;
            auto generator = generatorWithSettings<MultiEqGenerator>(s);
            QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(120, 961 + complexity), &questions));
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                const int places = multiEqDecimalPlaces(*q);
                QVERIFY2(places <= 3, qPrintable(topickit::describe(*q)));
                threePlaces += places == 3 ? 1 : 0;
                ++made;
            }
        }
        // The limit is 12 in 100, well above the expected one in twenty, so that chance alone does
        // not fail the test. With 360 questions, 43 with three places pass and 44 do not.
        // Multiplying instead of dividing keeps the comparison exact.
        QVERIFY2(threePlaces * 100 <= made * 12, qPrintable(QString::number(threePlaces)));
    }

    // With special equations some answers are "No solution." or all real numbers, and the extra
    // choices of the same sets never stand beside an equal answer.
    void specialAnswers()
    {
        MultiEqSettings s;
        s.includeSpecial = 1;
        s.multipleChoice = 1;
        int none = 0;
        int all = 0;
        for (int complexity = 0; complexity <= 2; ++complexity) {
            s.complexity = complexity;
            s.bothSides = 1;
            auto generator = generatorWithSettings<MultiEqGenerator>(s);
            TopicQuestions questions;
            QVERIFY_KIT(generateTopicQuestions(*generator, multiEqRun(150, 971 + complexity), &questions));
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                const MSolutionSet* answer = q->choice(q->correctChoice())->at(0)->solutionSet();
                // "No solution." is a finite set with no values, so the kind alone does not tell
                // it from an ordinary answer.
                none += answer->kind() == SOLUTION_FINITE && answer->count() == 0 ? 1 : 0;
                all += answer->kind() == SOLUTION_ALL_REALS ? 1 : 0;
            }
        }
        // The counts run over all three complexities together; a single complexity may lack one of
        // the two answers.
        QVERIFY(none > 0);
        QVERIFY(all > 0);
    }

    // Builders 0 to 2 are the complexities handed to buildMultiStepSides; 3 stands for
    // buildSidesWithoutUniqueSolution, which the test calls separately.
    void sideBuildersStopWhenAttemptsRunOut_data()
    {
        QTest::addColumn<int>("builder");
        QTest::addColumn<int>("bothSides");
        const char* const names[] = {"no distributing", "distribute once", "distribute twice", "no unique solution"};
        for (int builder = 0; builder <= 3; ++builder) {
            QTest::addRow("%s, one side", names[builder]) << builder << 0;
            QTest::addRow("%s, both sides", names[builder]) << builder << 1;
        }
    }
    // Every builder gives up once its attempts are spent (none at all: at once) and otherwise
    // builds a side holding the variable.
    void sideBuildersStopWhenAttemptsRunOut()
    {
        QFETCH(int, builder);
        QFETCH(int, bothSides);
        const MExpression x("x");
        auto build = [&](MAttemptBudget& attempts, MExpression* a, MExpression* b) {
            // A fresh, zeroed record for each call, so nothing from an earlier build carries over.
            MultiStepRecord record = {};
            if (builder == 3)
                return buildSidesWithoutUniqueSolution(x, 5, RandomInteger, bothSides, true, a, b, record, attempts);
            return buildMultiStepSides(builder, x, 5, RandomInteger, bothSides, true, a, b, record, attempts);
        };
        for (const int limit : {0, 1, 3, 10, 40}) {
            for (unsigned seed = 1; seed <= 10; ++seed) {
                // Seeding before each build makes a failure depend only on the row, the limit and
                // the seed, not on the builds before it.
                threadSrand(seed);
                MAttemptBudget attempts(limit);
                MExpression a;
                MExpression b;
                // Under a small limit both results are allowed. What fails is giving up while
                // attempts are left, or reporting success with a side that has no variable.
                if (!build(attempts, &a, &b))
                    QVERIFY(attempts.spent());
                else
                    QVERIFY(a.variableCount(true, true) > 0);
            }
        }
        for (unsigned seed = 1; seed <= 10; ++seed) {
            threadSrand(seed);
            // With the default budget giving up is no longer allowed: each of the ten seeds must
            // produce sides.
            MAttemptBudget attempts;
            MExpression a;
            MExpression b;
            QVERIFY(build(attempts, &a, &b));
            QVERIFY(a.variableCount(true, true) > 0);
        }
    }

    // The expected blocks are 32-bit integers with the lowest byte first, so 05000000 is 5 and
    // 0d000000 is 13. They pin the stored layout: a change in field order or factory value shows
    // here before it alters how saved worksheets open.
    void storedSettings()
    {
        MultiEqGenerator generator;
        // Version 1, multipleChoice, numberSize, variableSide, complexity, bothSides,
        // includeSpecial, numberFormat.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 05000000 02000000 01000000 00000000 "
                                                    "01000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each equation."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving Multi-Step Equations"));
        QVERIFY_KIT(classRecordProblem("MMultiStepEquationsGenerator"));

        // Each of the seven fields gets a value other than its factory one, so a field that is not
        // saved, or comes back at its default, is noticed.
        MultiEqSettings s;
        s.multipleChoice = 1;
        s.numberSize = 13;
        s.numberFormat = 2;
        s.variableSide = 1;
        s.complexity = 2;
        s.bothSides = 1;
        s.includeSpecial = 0;
        auto changed = generatorWithSettings<MultiEqGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 01000000 0d000000 01000000 02000000 01000000 "
                                                   "00000000 02000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*changed, multiEqRun(8, 981)));
    }

    // A stored complexity outside 0..2 loads as the nearest choice of the dialog.
    void complexityLoadsClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("INT_MIN") << INT_MIN << 0;
        QTest::newRow("INT_MAX") << INT_MAX << 2;
    }
    void complexityLoadsClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        MultiEqGenerator source;
        // Set on the generator directly, since the dialog offers no such value.
        source.complexity = stored;
        MultiEqGenerator target;
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.complexity, loaded);
        // The dialog holds settings of its own, so the value it received on loading is checked
        // apart from the generator's.
        QCOMPARE(target.dialog()->complexity, loaded);
    }

    void titleFollowsTheNumberFormat()
    {
        MultiEqGenerator generator;
        const char* const titles[] = {"Solving Multi-Step Equations Containing Integers",
                                      "Solving Multi-Step Equations Containing Fractions",
                                      "Solving Multi-Step Equations Containing Decimals"};
        for (int format = 0; format <= 2; ++format) {
            // Only the dialog's setting is changed; the question and the title must follow it
            // without the dialog being accepted.
            generator.dialog()->numberFormat = format;
            threadSrand(format + 1);
            // The question must be made before the title is read. A fresh generator, though set to
            // integers, describes itself without naming a number format, as storedSettings checks.
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            QCOMPARE(generator.description().toQString(), QString::fromLatin1(titles[format]));
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve: "));
        }
    }

    void copiesMakeTheSameQuestions()
    {
        MultiEqSettings s = multiEqPreset(2, 1);
        auto generator = generatorWithSettings<MultiEqGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, multiEqRun(15, 991)));
        // The comma check uses decimals, because integers and fractions would show no decimal
        // separator.
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MultiEqGenerator>(multiEqPreset(1, 2)), multiEqRun(15, 992)));
    }

    void hostileStoredSettings()
    {
        MultiEqGenerator generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, multiEqStoredFields, multiEqRun(2, 993)));
    }

    void dialogIsBoundToItsForm()
    {
        MultiEqGenerator generator;
        MMultiStepEquationsOptions* dialog = generator.dialog();
        QStringList controls;
        // These are the object names in the form, so a control renamed, added or removed there
        // needs the same change here.
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_1", "rangeLabel", "numRange",
              "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "groupBox_Variable_on_the",
              "IDC_LEFT", "IDC_RIGHT", "IDC_EITHER", "IDC_IDENTITYNOSOLUTION", "groupBox_Complexity", "IDC_NODIST",
              "IDC_DISTONCE", "IDC_DISTTWO", "line", "IDC_ONESIDE", "IDC_BOTHSIDES", "directions", "preview",
              "moreExamples"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Multi-Step Equations"));
        // The slider's end must match the last entry of the range table. A longer slider without a
        // longer table would drop from 100 to the fallback range of 13.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 13);
    }

    // The label reads ±8 when shown and ±3 and ±100 at the slider's ends; "Variable on both sides"
    // greys the side choice without changing it; Easy keeps the number format and switches special
    // equations off, Medium and Hard on; every change makes new examples.
    void dialogBehaviour()
    {
        MultiEqGenerator generator;
        MMultiStepEquationsOptions* dialog = generator.dialog();
        dialog->show();
        // The factory position is 5, which the range table turns into 8.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B18"));
        // The watch is set up before the first change, so the slider's own refresh is seen.
        PreviewWatch preview(dialog);
        threadSrand(9);
        QSlider* slider = child<QSlider>(dialog, "numRange");
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        // Lets pending events run, so the label and preview are read after the dialog has reacted.
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B13"));
        QVERIFY(preview.refreshed());
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));
        QVERIFY(preview.refreshed());

        // Moves the side choice off its factory value first. If greying the buttons reset it,
        // variableSide would read 2 below instead of 1.
        child<QRadioButton>(dialog, "IDC_RIGHT")->click();
        child<QRadioButton>(dialog, "IDC_BOTHSIDES")->click();
        QVERIFY(preview.refreshed());
        for (const char* name : {"IDC_LEFT", "IDC_RIGHT", "IDC_EITHER"})
            QVERIFY2(!child<QRadioButton>(dialog, name)->isEnabled(), name);
        QCOMPARE(dialog->variableSide, 1);
        child<QRadioButton>(dialog, "IDC_ONESIDE")->click();
        for (const char* name : {"IDC_LEFT", "IDC_RIGHT", "IDC_EITHER"})
            QVERIFY2(child<QRadioButton>(dialog, name)->isEnabled(), name);

        const int expectedSpecial[] = {0, 1, 1};
        const int expectedComplexity[] = {0, 1, 2};
        // Positions 3, 5 and 8 are the ranges 6, 8 and 12.
        const int expectedSize[] = {3, 5, 8};
        int i = 0;
        for (const char* button : {"easy", "medium", "hard"}) {
            // Fractions is not the factory format, so a preset that reset the format to integers
            // would fail the numberFormat check.
            child<QRadioButton>(dialog, "IDC_FRACTIONS")->click();
            child<QPushButton>(dialog, button)->click();
            QVERIFY2(preview.refreshed(), button);
            QCOMPARE(dialog->numberFormat, 1);
            QCOMPARE(dialog->includeSpecial, expectedSpecial[i]);
            QCOMPARE(dialog->complexity, expectedComplexity[i]);
            QCOMPARE(dialog->numberSize, expectedSize[i]);
            QCOMPARE(dialog->bothSides, i == 0 ? 0 : 1);
            // The side was set to 1 above, so reading 2 shows that the presets set this choice,
            // unlike the number format.
            QCOMPARE(dialog->variableSide, 2);
            ++i;
        }
        // The order matters: Hard leaves the complexity at 2, so each click here picks a button
        // not yet chosen. Starting the three with IDC_DISTTWO would change nothing and give no
        // refresh to wait for.
        for (const char* name : {"multipleChoice", "IDC_DECIMALS", "IDC_NODIST", "IDC_DISTONCE", "IDC_DISTTWO"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        child<QCheckBox>(dialog, "IDC_IDENTITYNOSOLUTION")->click();
        QVERIFY(preview.refreshed());
        dialog->hide();
        // The dialog's last complexity choice was 2, but it was hidden and never accepted, so the
        // generator must still have its factory value of 1.
        QCOMPARE(generator.complexity, 1);
    }
};

// The moc include that follows has to stay at the end: the Q_OBJECT class is defined in a source
// file, and its generated code needs the full class above it.
VELTO_TEST_CLASS(TstMultiStepEquations)
#include "tst_multistepequations.moc"
