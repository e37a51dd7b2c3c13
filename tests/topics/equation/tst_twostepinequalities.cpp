// The two-step inequalities generator: answers checked against the shown inequality with the
// test's own exact arithmetic (inside, outside and at the boundary, the graphed ray), the wrong
// answers' boundaries and graphs, the side of the variable, the figures of the two directions, the
// stored settings and their copies, hostile stored settings, the options dialog and a worksheet to
// look at.

#include "inequalitykeys.h"
#include "mtwostepinequalitiesgenerator.h"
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

#include <iterator>
#include <memory>

namespace {

using TwoStepIneqSettings = MTwoStepInequalitiesSettings;
using TwoStepIneqGenerator = MTwoStepInequalitiesGenerator;

// Binds the identity kind and the inequality key check to a count and a seed, so the tests below
// differ only in how many questions they ask for and from which seed.
TopicRun twoStepIneqRun(int count, unsigned seed)
{
    return kindRun(TwoStepIneqGenerator::IdentityKind, count, seed, inequalityKeyProblem);
}

// Runs the dialog's own preset method for 1 to 3 and leaves the factory settings for 0, so the
// tests follow whatever the preset buttons really set. The format, the directions and the question
// type are then written over the result.
TwoStepIneqSettings twoStepIneqPreset(int preset, int numberFormat, int directions)
{
    TwoStepIneqGenerator generator;
    MTwoStepInequalitiesOptions* dialog = generator.dialog();
    if (preset == 1)
        dialog->setEasyOptions();
    else if (preset == 2)
        dialog->setMediumOptions();
    else if (preset == 3)
        dialog->setHardOptions();
    // The dialog is itself a settings object, so this copies just its settings part. The copy has
    // to be by value, because the generator is a local that ends with this function.
    TwoStepIneqSettings s = *dialog;
    // Written after the preset, because every preset chooses Integers itself; in the other order a
    // requested format 1 or 2 would be lost.
    s.p_nNumberFormat = numberFormat;
    s.p_nDirections = directions;
    // The callers read choices 0 to 4 of a question, so multiple choice is forced whatever the
    // preset left.
    s.p_bMultipleChoice = 1;
    return s;
}

// The letter buffer is just scratch space for the call; the count alone decides. A side that is a
// plain number gives 0 and so false.
bool twoStepIneqHasLetter(const MExpression& e)
{
    char letters[8] = {};
    int count = 0;
    e.collectVariableLetters(&count, letters, true, true);
    return count > 0;
}

// The fields stand in the order of the stored block, without the version that precedes them. Each
// number is the highest value this file uses for its field, such as 8 for the size index and 2 for
// the format and the side.
const QList<StoredSetting> twoStepIneqStoredFields = {
    {"p_bMultipleChoice", 1},   {"p_nSizeIndex", 8},     {"p_nNumberFormat", 2}, {"p_nVariableSide", 2},
    {"p_bNegativeDivisors", 1}, {"p_bMultiplyFirst", 1}, {"p_nDirections", 1},   {"p_bProvideGraph", 1},
};

} // namespace

class TstTwoStepInequalities : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MTwoStepInequalitiesGenerator"}); }
    void keysAtEveryPreset()
    {
        // The lambda ignores the generator it is handed, since all rows belong to one class, and
        // leaves count and seed at 0.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return twoStepIneqRun(0, 0); }));
    }

    // Four presets, three formats and two kinds of directions make 24 rows. The position in the
    // name array is the number twoStepIneqPreset() takes, so the names must keep the order 0
    // defaults, 1 easy, 2 medium, 3 hard.
    void answersOverPresetsAndFormats_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<int>("directions");
        const char* const presets[] = {"defaults", "easy", "medium", "hard"};
        const char* const formats[] = {"integers", "fractions", "decimals"};
        for (int preset = 0; preset <= 3; ++preset) {
            for (int format = 0; format <= 2; ++format) {
                QTest::addRow("%s, %s, solve and graph", presets[preset], formats[format]) << preset << format << 0;
                QTest::addRow("%s, %s, solve only", presets[preset], formats[format]) << preset << format << 1;
            }
        }
    }
    // Every answer holds exactly where the question holds and its graph shows it; no wrong choice
    // is right; wrong boundaries are the answer's or lie in [-5L, L]; no ray is graphed twice; the
    // relation drawn is the question's, whichever side holds the variable.
    void answersOverPresetsAndFormats()
    {
        QFETCH(int, preset);
        QFETCH(int, numberFormat);
        QFETCH(int, directions);
        const TwoStepIneqSettings s = twoStepIneqPreset(preset, numberFormat, directions);
        // The L of the range [-5L, L] checked further down, taken from the size index of the
        // settings and not from the questions.
        const int limit = twoStepSizeLimit(s.p_nSizeIndex);
        auto generator = generatorWithSettings<TwoStepIneqGenerator>(s);
        TopicQuestions questions;
        // Each row gets its own seed: format and directions add at most 5, less than the step of
        // 20 between presets. Hard, decimals, solve only gives 3100 + 60 + 4 + 1 = 3165.
        const unsigned seed = 3100 + 20 * preset + 2 * numberFormat + directions;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepIneqRun(120, seed), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            const MInequality* shown = q->questionMath().at(0)->inequality();
            // The identity stores the relation as its constant 5; the printed sign has to be that
            // same code, not its mirror image.
            QCOMPARE(shown->relation(), q->identityConstant(5));
            // The three presets put the variable on the left, so their rows are checked here. The
            // factory setting is 2, either side, and the default rows skip this.
            if (s.p_nVariableSide == 0)
                QVERIFY2(twoStepIneqHasLetter(shown->left()) && !twoStepIneqHasLetter(shown->right()), qPrintable(text));
            if (numberFormat == 1)
                QCOMPARE(q->identityConstant(1), 1);
            // The boundary is read from the right side of the choice even when the question holds
            // its variable on the right, so a choice has to be printed with its number on the
            // right.
            const MInequality* answer = q->choice(q->correctChoice())->at(0)->inequality();
            const ExactFraction answerBoundary = exactValueOf(answer->right());
            QStringList graphs;
            for (int i = 0; i < 5; ++i) {
                const MMathList* choice = q->choice(i);
                // The graph is compared as text, where "-" stands for a choice without one. With
                // solve and graph all five texts must exist and differ; with solve only all five
                // must be "-".
                if (directions == 0) {
                    const QString graph = inequalityKeyChoiceGraph(*choice);
                    QVERIFY2(graph != QLatin1String("-") && !graphs.contains(graph), qPrintable(text));
                    graphs << graph;
                } else {
                    QCOMPARE(inequalityKeyChoiceGraph(*choice), QStringLiteral("-"));
                }
                // The answer is skipped here and not earlier, so that its own graph is already in
                // the list against which the wrong choices are compared.
                if (i == q->correctChoice())
                    continue;
                const ExactFraction b = exactValueOf(choice->at(0)->inequality()->right());
                QVERIFY2(b.ok, qPrintable(text));
                // Both limits are tested by the sign of a difference's numerator, which holds as
                // long as the denominator is positive. With L = 10, a boundary of -50 gives -50 +
                // 50 = 0 and passes, while 11 gives 10 - 11 = -1 and fails.
                const bool inRange = (b + -ExactFraction::of(-5 * limit)).n >= 0 && (ExactFraction::of(limit) + -b).n >= 0;
                // A wrong choice may repeat the answer's boundary and differ in direction or end,
                // so that boundary is accepted even when it lies outside the range.
                QVERIFY2(b == answerBoundary || inRange, qPrintable(text));
            }
        }
    }

    // Three, four or five choices shown, with graphs or without: every answer shares its boundary,
    // its direction and its end, printed and graphed, each with a wrong choice (a student who picks
    // the odd one out does not find the answer).
    void noFeatureOfTheAnswerAlone_data() { addNoLoneFeatureRows({"defaults", "easy", "medium", "hard"}); }
    void noFeatureOfTheAnswerAlone()
    {
        QFETCH(int, preset);
        QFETCH(int, directions);
        QFETCH(int, choices);
        // The object is not used again by name. Being a named local it lives through the
        // generation and the checks below; an unnamed temporary would be gone at the end of this
        // line.
        const InequalityKeyNumChoices shown(choices);
        // The remainder spreads the formats over the presets without more rows: defaults and hard
        // run with integers, easy with fractions and medium with decimals.
        auto generator = generatorWithSettings<TwoStepIneqGenerator>(twoStepIneqPreset(preset, preset % 3, directions));
        TopicQuestions questions;
        // With 3 to 5 choices the last two terms stay between 3 and 10, so no two rows share a
        // seed.
        const unsigned seed = 3300 + 20 * preset + 5 * directions + choices;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepIneqRun(150, seed), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QVERIFY2(inequalityKeyShowsRays(*q), qPrintable(topickit::describe(*q)));
    }

    // "Right side" keeps the relation code with the sides exchanged (11 < 3v + 2).
    void rightSideKeepsTheRelation()
    {
        TwoStepIneqSettings s;
        s.p_nVariableSide = 1;
        s.p_nDirections = 1;
        auto generator = generatorWithSettings<TwoStepIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepIneqRun(80, 3301), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MInequality* shown = q->questionMath().at(0)->inequality();
            // The mirror image of the left-side check: in 11 < 3v + 2 the left side has no letter,
            // the right side has one, and the stored code is still the "less than" that is
            // printed.
            QVERIFY(!twoStepIneqHasLetter(shown->left()) && twoStepIneqHasLetter(shown->right()));
            QCOMPARE(shown->relation(), q->identityConstant(5));
        }
    }

    // Solve only never attaches figures, whatever "Provide a graph" holds; solve and graph with it
    // gives the blank line and the answer in red; the directions follow the kind.
    void figuresOfTheDirections_data()
    {
        QTest::addColumn<int>("directions");
        QTest::addColumn<int>("provideGraph");
        QTest::newRow("solve and graph, graph") << 0 << 1;
        QTest::newRow("solve and graph, no graph") << 0 << 0;
        QTest::newRow("solve only, graph") << 1 << 1;
        QTest::newRow("solve only, no graph") << 1 << 0;
    }
    void figuresOfTheDirections()
    {
        QFETCH(int, directions);
        QFETCH(int, provideGraph);
        TwoStepIneqSettings s;
        s.p_nDirections = directions;
        s.p_bProvideGraph = provideGraph;
        auto generator = generatorWithSettings<TwoStepIneqGenerator>(s);
        TopicQuestions questions;
        // The seed depends on the directions alone, so the rows with and without "Provide a graph"
        // start from the same seed and differ in the setting under test.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepIneqRun(40, 3401 + directions), &questions));
        // Figures need both settings; the label, in contrast, follows the directions alone, and
        // the space after a question is 800 in all four rows.
        const bool figures = directions == 0 && provideGraph;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->labelText().toQString(),
                     directions == 0 ? QStringLiteral("Solve and graph: ") : QStringLiteral("Solve: "));
            QCOMPARE(q->spaceAfter(), 800);
            QCOMPARE(q->workShape() != nullptr, figures);
            QCOMPARE(q->answerShape() != nullptr, figures);
        }
        // The placeholder is still there after the run above, and generateQuestion() replaces it,
        // so this comparison has to come before that call.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("SET THE DIRECTIONS"));
        threadSrand(5);
        // Called for its effect on the generator's texts. The caller owns the returned question,
        // so it is deleted at once.
        delete generator->generateQuestion();
        QCOMPARE(generator->directions().toQString(), directions == 0
                     ? QStringLiteral("Solve each inequality and graph its solution.")
                     : QStringLiteral("Solve each inequality."));
        // The description gains "Containing Integers" once a question has been generated;
        // storedSettings() reads the shorter text from a fresh generator.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Solving Two-Step Inequalities Containing Integers"));
    }

    void storedSettings()
    {
        TwoStepIneqGenerator generator;
        QCOMPARE(generator.spaceTrailing(), 800);
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving Two-Step Inequalities"));
        // Version 1, multiple choice, size, format, side, negative divisors, multiplying first,
        // then the directions kind and "Provide a graph".
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 02000000 00000000 01000000 "
                                                    "00000000 01000000"));
        // The 8 agrees with the number of settings that follow the version in the block above.
        QVERIFY_KIT(futureVersionProblem(generator, 8));
        QVERIFY_KIT(classRecordProblem("MTwoStepInequalitiesGenerator"));
        // Every field set here differs from its factory value, and neighbours in the stored block
        // differ from each other, so a field that is dropped or swapped with the next one changes
        // the bytes compared below.
        TwoStepIneqSettings s;
        s.p_nSizeIndex = 5;
        s.p_nNumberFormat = 1;
        s.p_nVariableSide = 0;
        s.p_nDirections = 1;
        s.p_bProvideGraph = 0;
        s.p_bNegativeDivisors = 1;
        s.p_bMultiplyFirst = 0;
        auto changed = generatorWithSettings<TwoStepIneqGenerator>(s);
        // Each group is a 32-bit number with its lowest byte first, so 05000000 is 5. In order:
        // version 1, free response, size 5, fractions, left side, negative divisors on,
        // multiplying first off, solve only, no graph.
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 00000000 05000000 01000000 00000000 01000000 00000000 "
                                                   "01000000 00000000"));
        // The changed generator is used because one at factory values would look the same if a
        // setting were not read back at all.
        QVERIFY_KIT(savedAndReloadedProblem(*changed, twoStepIneqRun(8, 3501)));
    }

    void copiesMakeTheSameQuestions()
    {
        QVERIFY_KIT(cloneEquivalenceProblem(*generatorWithSettings<TwoStepIneqGenerator>(twoStepIneqPreset(3, 0, 0)),
                                            twoStepIneqRun(15, 3601)));
        // Decimals are chosen here because a decimal separator can matter only where decimals are
        // printed.
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<TwoStepIneqGenerator>(twoStepIneqPreset(0, 2, 0)), twoStepIneqRun(15, 3602)));
    }

    void hostileStoredSettings()
    {
        TwoStepIneqGenerator generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, twoStepIneqStoredFields, twoStepIneqRun(2, 3701)));
    }

    void dialogIsBoundToItsForm()
    {
        TwoStepIneqGenerator generator;
        MTwoStepInequalitiesOptions* dialog = generator.dialog();
        QStringList controls;
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_2", "rangeLabel", "numRange",
              "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "groupBox_Variable_on_the",
              "IDC_LEFT", "IDC_RIGHT", "IDC_EITHER", "IDC_DIVNEG", "IDC_BIGDIVISION", "IDC_GIVEGRAPH",
              "groupBox_Directions", "IDC_SOLVEANDGRAPH", "IDC_SOLVEONLY", "moreExamples", "directions", "preview"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Two-Step Inequalities"));
        QCOMPARE(child<QWidget>(dialog, "preview")->minimumSize(), QSize(352, 600));
        // Layouts are looked up separately because QLayout is not a widget and cannot be found
        // among the controls.
        for (const char* layout : {"verticalLayout_5", "horizontalLayout", "horizontalLayout_2", "verticalLayout_4",
                                   "verticalLayout_3", "horizontalLayout_MoreSamples"})
            QVERIFY2(dialog->findChild<QLayout*>(QLatin1String(layout)), layout);
        // One button stands for each group; membership of a shared button group is what makes its
        // radio buttons exclude one another.
        const char* const groups[][2] = {
            {"IDC_INTEGERS", "buttonGroup5"}, {"IDC_LEFT", "buttonGroup6"}, {"IDC_SOLVEONLY", "buttonGroup7"}};
        for (const auto& pair : groups)
            QCOMPARE(child<QRadioButton>(dialog, pair[0])->group(),
                     dialog->findChild<QButtonGroup*>(QLatin1String(pair[1])));
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("negativeDivisors");
        QTest::addColumn<int>("multiplyFirst");
        QTest::newRow("easy") << QByteArray("easy") << 1 << 0 << 0;
        QTest::newRow("medium") << QByteArray("medium") << 4 << 0 << 1;
        QTest::newRow("hard") << QByteArray("hard") << 6 << 1 << 1;
    }
    // Each preset sets size, Integers, the left side and the two check boxes; the question type,
    // the directions kind and "Provide a graph" stay.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, size);
        QFETCH(int, negativeDivisors);
        QFETCH(int, multiplyFirst);
        TwoStepIneqGenerator generator;
        MTwoStepInequalitiesOptions* dialog = generator.dialog();
        // The start values are picked so that an untouched field cannot pass by luck. Fields the
        // preset sets begin at another value, such as size 8 against 1, 4 or 6; the three it must
        // leave alone begin away from their factory values, so a reset would show as well.
        TwoStepIneqSettings before;
        before.p_bMultipleChoice = 1;
        before.p_nNumberFormat = 2;
        before.p_nVariableSide = 2;
        before.p_nSizeIndex = 8;
        before.p_nDirections = 1;
        before.p_bProvideGraph = 0;
        before.p_bNegativeDivisors = 1 - negativeDivisors;
        before.p_bMultiplyFirst = 1 - multiplyFirst;
        // Starts as a copy of the state before the click, so the question type, the directions and
        // the graph setting are expected unchanged without being listed.
        TwoStepIneqSettings after = before;
        after.p_nSizeIndex = size;
        after.p_nNumberFormat = 0;
        after.p_nVariableSide = 0;
        after.p_bNegativeDivisors = negativeDivisors;
        after.p_bMultiplyFirst = multiplyFirst;
        const SettingsFields<TwoStepIneqSettings> fields = {
            {"p_bMultipleChoice", &TwoStepIneqSettings::p_bMultipleChoice},
            {"p_nSizeIndex", &TwoStepIneqSettings::p_nSizeIndex},
            {"p_nNumberFormat", &TwoStepIneqSettings::p_nNumberFormat},
            {"p_nVariableSide", &TwoStepIneqSettings::p_nVariableSide},
            {"p_nDirections", &TwoStepIneqSettings::p_nDirections},
            {"p_bProvideGraph", &TwoStepIneqSettings::p_bProvideGraph},
            {"p_bNegativeDivisors", &TwoStepIneqSettings::p_bNegativeDivisors},
            {"p_bMultiplyFirst", &TwoStepIneqSettings::p_bMultiplyFirst},
        };
        threadSrand(3);
        // The dialog is passed twice: as the window that holds the button and, through its
        // settings base, as the values to compare.
        QVERIFY_KIT(presetProblem<TwoStepIneqSettings>(dialog, *dialog, fields, button.constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
    }

    // "Solve only" greys "Provide a graph" without changing it, and the examples then have no
    // figures; every change makes new examples.
    void dialogBehaviour()
    {
        TwoStepIneqGenerator generator;
        MTwoStepInequalitiesOptions* dialog = generator.dialog();
        // The text before the dialog is shown; show() replaces it with the range of the current
        // size, so the two comparisons must stay on either side of that call.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        // The seed is set before show() because the examples read below already exist once the
        // dialog is open.
        threadSrand(13);
        dialog->show();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B110"));
        PreviewWatch preview(dialog);
        QCheckBox* graph = child<QCheckBox>(dialog, "IDC_GIVEGRAPH");
        QVERIFY(graph->isEnabled());
        QVERIFY(dialog->example(0)->workShape());
        child<QRadioButton>(dialog, "IDC_SOLVEONLY")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!graph->isEnabled());
        // Greying the box must not clear the stored setting, or going back to "Solve and graph"
        // would come back without graphs.
        QCOMPARE(dialog->p_bProvideGraph, 1);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!dialog->example(i)->workShape() && !dialog->example(i)->answerShape());
        child<QRadioButton>(dialog, "IDC_SOLVEANDGRAPH")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(graph->isEnabled());
        // Each of these buttons is unchecked at this point, since the factory settings are free
        // response, integers and either side. Clicking a radio button that is already checked
        // would change nothing to refresh for.
        for (const char* name : {"multipleChoice", "IDC_FRACTIONS", "IDC_RIGHT"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // click() does nothing on a disabled box, so "Solve and graph" has to be chosen again
        // above before IDC_GIVEGRAPH can be toggled.
        for (const char* name : {"IDC_DIVNEG", "IDC_BIGDIVISION", "IDC_GIVEGRAPH"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        dialog->hide();
        // Fractions were chosen in the dialog, but it was hidden without being accepted, so the
        // generator keeps Integers.
        QCOMPARE(generator.p_nNumberFormat, 0);
    }

    // For a person: solve-and-graph two-step inequalities with blank number lines and their graphed
    // answer key, as pictures and a PDF.
    void worksheetToLookAt()
    {
        TwoStepIneqSettings s;
        s.p_nDirections = 0;
        s.p_bProvideGraph = 1;
        auto generator = generatorWithSettings<TwoStepIneqGenerator>(s);
        fillSet(*generator, 12, 3901);
        QCOMPARE(generator->questionCount(), 12);
        WorksheetFiles files;
        // release() gives up ownership and leaves the pointer empty, so anything read from the
        // generator, such as its question count, has to be read before this line.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("two-step-inequalities"), {generator.release()},
                                   QStringLiteral("Solving Two-Step Inequalities"), &files));
        // Just the existence of a page is asserted; the look is judged by a person, who finds the
        // file through the path logged below.
        QVERIFY(files.pages >= 1);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

VELTO_TEST_CLASS(TstTwoStepInequalities)
#include "tst_twostepinequalities.moc"
