// The two-step equations generator and its builders: answers put into the shown equation with the
// test's own exact arithmetic, the forms each setting allows, integer right sides, decimal places,
// the side of the variable, the size table, the stored settings and their copies, hostile stored
// settings and the options dialog.

#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "msolutionset.h"
#include "mtwostepequationsgenerator.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <climits>
#include <cmath>
#include <memory>

namespace {

using TwoStepEqSettings = MTwoStepEquationsSettings;
using TwoStepEqGenerator = MTwoStepEquationsGenerator;

// Returns the letter when exactly one variable occurs in the expression. Zero stands for no
// variable and also for several different ones, so a test against 0 on one side of an equation
// cannot tell those two cases apart.
char twoStepEqLetters(const MExpression& e)
{
    char letters[8] = {};
    int count = 0;
    e.collectVariableLetters(&count, letters, true, true);
    return count == 1 ? letters[0] : 0;
}

// The one value of a choice that is a one-value set; NaN otherwise.
bool twoStepEqChoiceValue(const MExpQuestion& q, int index, MExpression* out)
{
    // A missing choice, a list without exactly one entry, an entry that holds no solution set and
    // a set that is not finite with one member all return false before out is written.
    const MMathList* choice = q.choice(index);
    const MSolutionSet* set = choice && choice->count() == 1 ? choice->at(0)->solutionSet() : nullptr;
    if (!set || set->kind() != SOLUTION_FINITE || set->count() != 1)
        return false;
    // The value is read through a local copy, so the set inside the question stays as it was
    // generated.
    MSolutionSet copy(*set);
    return copy.valueAt(0, out);
}

// The answer put into both sides gives equal values: exactly, or for decimals within 1e-9; every
// wrong choice is one nonzero value other than the answer's.
QString twoStepEqKeyProblem(const MExpQuestion& q)
{
    // Returns an empty string when the question passes, otherwise a text for the first problem
    // found. The shape of the question is checked first, then the answer by substitution, then the
    // wrong choices, because each step uses what the earlier one has established.
    const MMathList& math = q.questionMath();
    const MEquation* shown = math.count() == 1 ? math.at(0)->equation() : nullptr;
    if (!shown)
        return QStringLiteral("the question is not one equation");
    // The two sides are joined into one sum so that letters are collected across the whole
    // equation: x on the left and y on the right count as two variables and are refused.
    const char letter = twoStepEqLetters(MExpression::makeSum(shown->left(), shown->right()));
    if (!letter)
        return QStringLiteral("the question is not in one variable");
    MExpression key;
    if (!twoStepEqChoiceValue(q, q.correctChoice(), &key))
        return QStringLiteral("the answer is not one value");
    // Substitution changes an expression in place, so it works on copies and the equation in the
    // question keeps its variable.
    MExpression left(shown->left());
    MExpression right(shown->right());
    left.substitute(letter, key, 1);
    right.substitute(letter, key, 1);
    const ExactFraction l = exactValueOf(left);
    const ExactFraction r = exactValueOf(right);
    // With a whole or fractional answer any exact difference fails at once. Only an answer with
    // decimal places goes on to the tolerance, which grows with the left side: at 250 a gap of
    // 2.5e-7 still passes, and below 1 it stays at 1e-9. Writing the comparison as a negated "less
    // or equal" makes a NaN on either side fail too.
    if (!(l.ok && r.ok && l == r)) {
        const double lv = valueOf(left);
        const double rv = valueOf(right);
        const bool decimal = key.maxDecimalPlaces() > 0;
        if (!decimal || !(std::fabs(lv - rv) <= 1e-9 * std::max(1.0, std::fabs(lv))))
            return QStringLiteral("the sides differ at the answer: %1 and %2").arg(lv).arg(rv);
    }
    const double keyValue = valueOf(key);
    // The five choices are walked by index and the correct one is skipped, so the answer itself
    // may be 0 although a wrong choice may not.
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice())
            continue;
        MExpression wrong;
        if (!twoStepEqChoiceValue(q, i, &wrong))
            return QStringLiteral("choice %1 is not one value").arg(i);
        const double v = valueOf(wrong);
        if (v == 0.0)
            return QStringLiteral("choice %1 is 0").arg(i);
        // Compared as doubles with a margin, so a wrong choice written in another form, such as
        // 1/2 beside an answer of 0.5, still counts as the answer's value.
        if (std::fabs(v - keyValue) < 1e-9)
            return QStringLiteral("choice %1 has the answer's value").arg(i);
    }
    return QString();
}

// Binds the question kind and the answer check to a count and a seed, so the tests below differ
// only in how many questions they ask for and where the random sequence starts.
TopicRun twoStepEqRun(int count, unsigned seed)
{
    return kindRun(TwoStepEqGenerator::IdentityKind, count, seed, twoStepEqKeyProblem);
}

// Settings after a preset (0 none, 1 easy, 2 medium, 3 hard) with the number format.
TwoStepEqSettings twoStepEqPreset(int preset, int numberFormat)
{
    // The preset is applied through the dialog's own methods, so the tests follow whatever the
    // buttons set. The settings are then copied by value, which lets the result outlive this local
    // generator and its dialog. Format and question type are written last and therefore hold for
    // every preset.
    TwoStepEqGenerator generator;
    MTwoStepEquationsOptions* dialog = generator.dialog();
    if (preset == 1)
        dialog->setEasyOptions();
    else if (preset == 2)
        dialog->setMediumOptions();
    else if (preset == 3)
        dialog->setHardOptions();
    TwoStepEqSettings s = *dialog;
    s.p_nNumberFormat = numberFormat;
    s.p_bMultipleChoice = 1;
    return s;
}

// The number beside each name is the field's highest regular value: 8 is the last index of the
// size table and the slider's maximum, 2 the last of three radio buttons, 1 a ticked box. The
// order is that of the stored block spelled out in storedSettings.
const QList<StoredSetting> twoStepEqStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nSizeIndex", 8},        {"p_nNumberFormat", 2},
    {"p_nVariableSide", 2},   {"p_bNegativeDivisors", 1}, {"p_bMultiplyFirst", 1},
};

} // namespace

// A slot ending in _data fills the rows for the slot of the same name without the ending, and Qt
// Test runs that one once per row. The class has no fields, so generators, dialogs and questions
// live only inside a slot and nothing is handed from one test to the next.
class TstTwoStepEquations : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MTwoStepEquationsGenerator"}); }
    void keysAtEveryPreset()
    {
        // Only one generator class is listed in the rows, so the callback can ignore the generator
        // it is given. Adding a class with another question kind would mean choosing the run by
        // that argument.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return twoStepEqRun(0, 0); }));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("limit");
        // The position in this list is the size index, so index 3 means a limit of 10 and index 8
        // a limit of 100.
        const int limits[] = {3, 5, 8, 10, 12, 14, 20, 40, 100};
        for (int i = 0; i <= 8; ++i)
            QTest::addRow("%d", i) << i << limits[i];
        // Indexes outside 0 to 8 give 13, a number that does not occur in the table, so the
        // fallback cannot be mistaken for a neighbouring entry. The rows take the nearest values
        // on both sides and the two extremes of int.
        QTest::newRow("-1") << -1 << 13;
        QTest::newRow("9") << 9 << 13;
        QTest::newRow("INT_MIN") << INT_MIN << 13;
        QTest::newRow("INT_MAX") << INT_MAX << 13;
    }
    void sizeLimit()
    {
        QFETCH(int, index);
        QFETCH(int, limit);
        QCOMPARE(twoStepSizeLimit(index), limit);
    }

    void answersOverPresetsAndFormats_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberFormat");
        const char* const presets[] = {"defaults", "easy", "medium", "hard"};
        const char* const formats[] = {"integers", "fractions", "decimals"};
        // Four presets by three formats give twelve rows. Preset 0 leaves the factory settings as
        // they are.
        for (int preset = 0; preset <= 3; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s, %s", presets[preset], formats[format]) << preset << format;
        }
    }
    // Every answer makes the sides equal, no wrong choice is 0 or the answer; fractions give only
    // form 1, form 3 needs "multiplying first"; with integers forms 2 and 3 have a whole right side;
    // a decimal right side has at most three places; the presets put the variable on the left.
    void answersOverPresetsAndFormats()
    {
        QFETCH(int, preset);
        QFETCH(int, numberFormat);
        const TwoStepEqSettings s = twoStepEqPreset(preset, numberFormat);
        auto generator = generatorWithSettings<TwoStepEqGenerator>(s);
        TopicQuestions questions;
        // Each row gets a seed of its own: the hard preset with decimals uses 2100 + 30 + 2 =
        // 2132. The format stays below 10, so no two rows share one.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepEqRun(200, 2100 + 10 * preset + numberFormat), &questions));
        // Indexed directly by form number, so element 0 stays unused.
        int forms[4] = {};
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            const int form = q->identityConstant(1);
            // This range check has to come before the counter is raised, since the form is used as
            // an array index.
            QVERIFY2(form >= 1 && form <= 3, qPrintable(text));
            ++forms[form];
            const MEquation* shown = q->questionMath().at(0)->equation();
            // The side without the letter is taken as the value side. If the letter stood on both
            // sides, the left would be chosen as the variable side and the check on the value side
            // below would fail.
            const bool variableLeft = twoStepEqLetters(shown->left()) != 0;
            const MExpression valueSide(variableLeft ? shown->right() : shown->left());
            QVERIFY2(twoStepEqLetters(valueSide) == 0, qPrintable(text));
            if (s.p_nVariableSide == 0)
                QVERIFY2(variableLeft, qPrintable(text));
            if (numberFormat == 0 && form >= 2) {
                const ExactFraction r = exactValueOf(valueSide);
                // A denominator of 1 is what makes the value whole: 12 passes, 7/2 does not.
                QVERIFY2(r.ok && r.d == 1, qPrintable(text));
            }
            if (numberFormat == 2)
                QVERIFY2(MExpression(valueSide).maxDecimalPlaces() <= 3, qPrintable(text));
        }
        // The bounds are loose on purpose of the random draw: an even split of 200 would give
        // about 67 for each of three forms against a floor of 20, or 100 for each of two against a
        // floor of 40. With fractions the exact 200 also proves that the full number of questions
        // came back.
        if (numberFormat == 1)
            QCOMPARE(forms[1], 200);
        else if (s.p_bMultiplyFirst)
            QVERIFY(forms[1] > 20 && forms[2] > 20 && forms[3] > 20);
        else
            QVERIFY(forms[3] == 0 && forms[1] > 40 && forms[2] > 40);
    }

    // Fractions ignore both check boxes; without "multiplying first" form 3 never comes.
    void formsFollowTheCheckBoxes_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<int>("multiplyFirst");
        QTest::addColumn<int>("negativeDivisors");
        // Both boxes are ticked here, so form 1 alone can only be due to the format. The other two
        // rows leave "multiplying first" off, once with negative divisors on and once with them
        // off.
        QTest::newRow("fractions, both on") << 1 << 1 << 1;
        QTest::newRow("integers, no multiplying first") << 0 << 0 << 1;
        QTest::newRow("decimals, no multiplying first") << 2 << 0 << 0;
    }
    void formsFollowTheCheckBoxes()
    {
        QFETCH(int, numberFormat);
        QFETCH(int, multiplyFirst);
        QFETCH(int, negativeDivisors);
        TwoStepEqSettings s;
        s.p_nNumberFormat = numberFormat;
        s.p_bMultiplyFirst = multiplyFirst;
        s.p_bNegativeDivisors = negativeDivisors;
        auto generator = generatorWithSettings<TwoStepEqGenerator>(s);
        TopicQuestions questions;
        // The format is added to the seed, so the three rows start from 2202, 2201 and 2203.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepEqRun(150, 2201 + numberFormat), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            if (numberFormat == 1)
                QCOMPARE(q->identityConstant(1), 1);
            else
                QVERIFY(q->identityConstant(1) != 3);
        }
    }

    // "Right side" writes r = c·v + b; the solution may be 0 (the small size makes it common) and
    // a dividend of value 0 is divided by 1.
    void rightSideAndZeroSolutions()
    {
        TwoStepEqSettings s;
        // Index 0 is the smallest limit in the size table, 3.
        s.p_nSizeIndex = 0;
        s.p_nVariableSide = 1;
        s.p_bMultipleChoice = 1;
        auto generator = generatorWithSettings<TwoStepEqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepEqRun(300, 2301), &questions));
        int zeros = 0;
        int dividedByOne = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MEquation* shown = q->questionMath().at(0)->equation();
            QVERIFY2(twoStepEqLetters(shown->left()) == 0 && twoStepEqLetters(shown->right()) != 0,
                     qPrintable(topickit::describe(*q)));
            // Constant 2 carries the solution as an integer scaled by 1000, the way
            // storedSizeOutsideTheSlider reads it, so zero can be tested exactly.
            zeros += q->identityConstant(2) == 0 ? 1 : 0;
            const int form = q->identityConstant(1);
            // The divisor sits in constant 3 for form 2 but in constant 4 for form 3, so each
            // constant is read only together with its form.
            dividedByOne += (form == 2 && q->identityConstant(3) == 1) || (form == 3 && q->identityConstant(4) == 1);
        }
        // One occurrence of each is enough. The fixed seed makes the outcome repeatable, but a
        // change in the order of random draws in the generator can shift these counts.
        QVERIFY(zeros > 0);
        QVERIFY(dividedByOne > 0);
    }

    // A decimal right side has two places at most, three in about one question in twenty.
    void decimalPlaces()
    {
        TwoStepEqSettings s;
        s.p_nNumberFormat = 2;
        auto generator = generatorWithSettings<TwoStepEqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepEqRun(400, 2401), &questions));
        int three = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MEquation* shown = q->questionMath().at(0)->equation();
            // The variable may stand on either side, so the value side is picked for each
            // question.
            MExpression valueSide(twoStepEqLetters(shown->left()) ? shown->right() : shown->left());
            const int places = valueSide.maxDecimalPlaces();
            QVERIFY2(places <= 3, qPrintable(topickit::describe(*q)));
            three += places == 3 ? 1 : 0;
        }
        // One in twenty of 400 questions is about 20, so the ceiling of 50 leaves room for chance
        // and still catches a third place that has become common.
        QVERIFY2(three <= 50, qPrintable(QString::number(three)));
    }

    void descriptionFollowsTheFormat_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<QString>("description");
        QTest::newRow("integers") << 0 << QStringLiteral("Solving Two-Step Equations Containing Integers");
        QTest::newRow("fractions") << 1 << QStringLiteral("Solving Two-Step Equations Containing Fractions");
        QTest::newRow("decimals") << 2 << QStringLiteral("Solving Two-Step Equations Containing Decimals");
    }
    void descriptionFollowsTheFormat()
    {
        QFETCH(int, numberFormat);
        QFETCH(QString, description);
        TwoStepEqSettings s;
        s.p_nNumberFormat = numberFormat;
        auto generator = generatorWithSettings<TwoStepEqGenerator>(s);
        // This has to be read before a question is generated: the description starts out general
        // and names the number format only after generateQuestion has run.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Solving Two-Step Equations"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Solve each equation."));
        threadSrand(7);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator->description().toQString(), description);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve: "));
    }

    void storedSettings()
    {
        // Each group of eight hex digits below is one 32-bit integer with its low byte first, so
        // 03000000 is size index 3, which the table turns into a limit of 10, and 02000000 is side
        // 2.
        TwoStepEqGenerator generator;
        // Version 1, then multiple choice, size, format, side, negative divisors, multiplying first.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 02000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        QVERIFY_KIT(classRecordProblem("MTwoStepEquationsGenerator"));
        // All six values differ from the factory block above, so a field that is left out of the
        // stored block or falls back to its default shows up in the comparison.
        TwoStepEqSettings s;
        s.p_bMultipleChoice = 1;
        s.p_nSizeIndex = 6;
        s.p_nNumberFormat = 2;
        s.p_nVariableSide = 1;
        s.p_bNegativeDivisors = 1;
        s.p_bMultiplyFirst = 0;
        auto changed = generatorWithSettings<TwoStepEqGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 01000000 06000000 02000000 01000000 01000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*changed, twoStepEqRun(8, 2501)));
    }

    void copiesMakeTheSameQuestions()
    {
        // The hard preset with integers turns on negative divisors and "multiplying first", so the
        // copy has all the options to reproduce. The comma test uses decimals because only numbers
        // with decimal places show a separator.
        QVERIFY_KIT(cloneEquivalenceProblem(*generatorWithSettings<TwoStepEqGenerator>(twoStepEqPreset(3, 0)), twoStepEqRun(15, 2601)));
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<TwoStepEqGenerator>(twoStepEqPreset(0, 2)), twoStepEqRun(15, 2602)));
    }

    void hostileStoredSettings()
    {
        TwoStepEqGenerator generator;
        // The run is the same kind as in the ordinary tests and brings the same answer check with
        // it.
        QVERIFY_KIT(hostileSettingsProblem(generator, twoStepEqStoredFields, twoStepEqRun(2, 2701)));
    }

    void dialogIsBoundToItsForm()
    {
        TwoStepEqGenerator generator;
        MTwoStepEquationsOptions* dialog = generator.dialog();
        QStringList controls;
        // The controls are looked up by object name, so renaming one in the form means changing it
        // here as well.
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_1", "rangeLabel", "numRange",
              "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "groupBox_Variable_on_the",
              "IDC_LEFT", "IDC_RIGHT", "IDC_EITHER", "IDC_DIVNEG", "IDC_BIGDIVISION", "moreExamples", "directions",
              "preview"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Two-Step Equations"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_BIGDIVISION")->text(),
                 QStringLiteral("Include problems that require multiplying first, like (x+2) / 3 = 10"));
        // The maximum must equal the last index of the size table; a larger one would let the
        // slider reach the fallback limit of 13.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
        for (const char* layout : {"horizontalLayout_NumQ_OK_Add_Cancel", "verticalLayout_LeftPane",
                                   "verticalLayout_RightPane", "verticalLayout_4", "horizontalLayout_2",
                                   "verticalLayout_3"})
            QVERIFY2(dialog->findChild<QLayout*>(QLatin1String(layout)), layout);
        const QStringList groups = {QStringLiteral("buttonGroup1"), QStringLiteral("buttonGroup2")};
        for (const QString& group : groups)
            QVERIFY2(dialog->findChild<QButtonGroup*>(group), qPrintable(group));
        // Radio buttons in one exclusive group switch each other off, so a format button in the
        // wrong group would clear the choice of side or stay checked beside another format.
        QCOMPARE(child<QRadioButton>(dialog, "IDC_FRACTIONS")->group(),
                 dialog->findChild<QButtonGroup*>(QStringLiteral("buttonGroup1")));
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("negativeDivisors");
        QTest::addColumn<int>("multiplyFirst");
        // By the size table, index 1 means a limit of 5, index 4 a limit of 12 and index 6 a limit
        // of 20.
        QTest::newRow("easy") << QByteArray("easy") << 1 << 0 << 0;
        QTest::newRow("medium") << QByteArray("medium") << 4 << 0 << 1;
        QTest::newRow("hard") << QByteArray("hard") << 6 << 1 << 1;
    }
    // Each preset sets size, side and the two check boxes; the number format and the question
    // type stay.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, size);
        QFETCH(int, negativeDivisors);
        QFETCH(int, multiplyFirst);
        TwoStepEqGenerator generator;
        MTwoStepEquationsOptions* dialog = generator.dialog();
        // Every field a preset writes starts at a value other than the expected one: size 8 is
        // used by no preset, side 1 must become 0, and each box starts as the opposite of its
        // result. A preset that forgets a field therefore fails.
        TwoStepEqSettings before;
        before.p_bMultipleChoice = 1;
        before.p_nNumberFormat = 2;
        before.p_nVariableSide = 1;
        before.p_nSizeIndex = 8;
        before.p_bNegativeDivisors = 1 - negativeDivisors;
        before.p_bMultiplyFirst = 1 - multiplyFirst;
        // Starting from a copy of the earlier state carries multiple choice and decimals over,
        // which makes their staying unchanged part of the expected result.
        TwoStepEqSettings after = before;
        after.p_nSizeIndex = size;
        after.p_nVariableSide = 0;
        after.p_bNegativeDivisors = negativeDivisors;
        after.p_bMultiplyFirst = multiplyFirst;
        const SettingsFields<TwoStepEqSettings> fields = {
            {"p_bMultipleChoice", &TwoStepEqSettings::p_bMultipleChoice},
            {"p_nSizeIndex", &TwoStepEqSettings::p_nSizeIndex},
            {"p_nNumberFormat", &TwoStepEqSettings::p_nNumberFormat},
            {"p_nVariableSide", &TwoStepEqSettings::p_nVariableSide},
            {"p_bNegativeDivisors", &TwoStepEqSettings::p_bNegativeDivisors},
            {"p_bMultiplyFirst", &TwoStepEqSettings::p_bMultiplyFirst},
        };
        threadSrand(3);
        // The dialog is passed twice, once as the window that holds the button and once as the
        // object that holds the settings fields.
        QVERIFY_KIT(presetProblem<TwoStepEqSettings>(dialog, *dialog, fields, button.constData(), before, after));
        // The fields alone could be right while the window shows something else, so the buttons
        // are looked at as well.
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_DECIMALS")->isChecked());
    }

    // The label reads "(±5)" until the first change, then the limit; the slider stays in 0..8;
    // every control change makes new examples from the unsaved controls.
    void dialogBehaviour()
    {
        TwoStepEqGenerator generator;
        MTwoStepEquationsOptions* dialog = generator.dialog();
        // Until the dialog is shown the label has its initial text. Showing it brings in the
        // stored size index 3, hence the 10 below.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        threadSrand(11);
        dialog->show();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B110"));
        PreviewWatch preview(dialog);
        QSlider* slider = child<QSlider>(dialog, "numRange");
        // The slider is moved by an action, as a user would move it, and pending events are
        // processed before the label is read.
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));
        QVERIFY(preview.refreshed());
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B13"));

        child<QRadioButton>(dialog, "IDC_FRACTIONS")->click();
        QVERIFY(preview.refreshed());
        for (int i = 0; i < 4; ++i) {
            MExpQuestion* example = dialog->example(i);
            QVERIFY(example);
            // Fractions give only form 1, so all four examples having it shows that they were made
            // with the format just clicked.
            QCOMPARE(example->identityConstant(1), 1);
        }
        // The generator still has integers: the click has changed the dialog's settings, not those
        // the generator itself holds.
        QCOMPARE(generator.p_nNumberFormat, 0);
        // The order matters for the side. The factory setting is already "either", so "right" is
        // clicked first and the click on "either" is then a real change.
        for (const char* name : {"multipleChoice", "IDC_DECIMALS", "IDC_RIGHT", "IDC_EITHER"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // From the factory settings these clicks turn negative divisors on and "multiplying first"
        // off, which the checks below rely on.
        for (const char* name : {"IDC_DIVNEG", "IDC_BIGDIVISION"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // Without "multiplying first" no example has form 3.
        QCOMPARE(dialog->p_bMultiplyFirst, 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY(dialog->example(i)->identityConstant(1) != 3);
        dialog->hide();
        // Hiding the window does not save: the box is cleared in the dialog, while the generator
        // keeps its 1.
        QCOMPARE(generator.p_bMultiplyFirst, 1);
    }

    // A stored size outside the slider generates with 13; loaded into the dialog the slider holds
    // 0..8 and the label follows the saved slider value.
    void storedSizeOutsideTheSlider()
    {
        TwoStepEqGenerator source;
        // Index 12 lies past the end of the size table. It reaches the target through the stored
        // bytes, and the first check shows that loading keeps it as it is.
        source.p_nSizeIndex = 12;
        source.p_bMultipleChoice = 1;
        TwoStepEqGenerator target;
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.dialog()->p_nSizeIndex, 12);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(target, twoStepEqRun(60, 2801), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int solution1000 = q->identityConstant(2);
            // The bound is 2 · 13 · 1000: solutions may reach twice the limit of 13, and the
            // constant holds them times 1000.
            QVERIFY(std::abs(solution1000) <= 26000);
        }
        MTwoStepEquationsOptions* dialog = target.dialog();
        threadSrand(12);
        dialog->show();
        // Showing the dialog moves its index from 12 to the slider's end at 8, so the label reads
        // 100 although the questions above were made with 13. That is why the stored 12 is checked
        // before the window opens.
        QCOMPARE(dialog->p_nSizeIndex, 8);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));
        dialog->hide();
    }
};

// The moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code in no other unit; without it the program does not link.
VELTO_TEST_CLASS(TstTwoStepEquations)
#include "tst_twostepequations.moc"
