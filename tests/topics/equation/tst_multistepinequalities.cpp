// The multi-step inequalities generator: answers checked against the shown inequality with the
// test's own exact arithmetic, the special answers and their number lines, the figures of the two
// directions, decimal places, the stored settings and their copies, hostile stored settings, the
// options dialog, and a worksheet to look at.

#include "inequalitykeys.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "mmultistepinequalitiesgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

namespace {

using MultiIneqSettings = MMultiStepInequalitiesSettings;
using MultiIneqGenerator = MMultiStepInequalitiesGenerator;

TopicRun multiIneqRun(int count, unsigned seed)
{
    return kindRun(MultiIneqGenerator::IdentityKind, count, seed, inequalityKeyProblem);
}

MultiIneqSettings multiIneqPreset(int preset, int directionsMode)
{
    MultiIneqGenerator generator;
    MMultiStepInequalitiesOptions* dialog = generator.dialog();
    dialog->numberFormat = 2;
    if (preset == 0)
        dialog->setEasyOptions();
    else if (preset == 1)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    MultiIneqSettings s = *dialog;
    s.directionsMode = directionsMode;
    s.multipleChoice = 1;
    return s;
}

bool multiIneqSpecialAnswer(const MExpQuestion& q)
{
    return q.choice(q.correctChoice())->at(0)->solutionSet() != nullptr;
}

const QList<StoredSetting> multiIneqStoredFields = {
    {"multipleChoice", 1}, {"numberSize", 13},   {"variableSide", 2},   {"complexity", 2},   {"bothSides", 1},
    {"includeSpecial", 1}, {"numberFormat", 2}, {"directionsMode", 1}, {"provideGraph", 1},
};

} // namespace

class TstMultiStepInequalities : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMultiStepInequalitiesGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return multiIneqRun(0, 0); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("directionsMode");
        const char* const names[] = {"easy", "medium", "hard"};
        for (int preset = 0; preset <= 2; ++preset) {
            QTest::addRow("%s, solve and graph", names[preset]) << preset << 0;
            QTest::addRow("%s, solve only", names[preset]) << preset << 1;
        }
    }
    // Every answer holds exactly where its inequality holds (a special one matches sides that
    // differ by one constant), every graph shows its answer and no wrong answer is right.
    void answersAtPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, directionsMode);
        auto generator = generatorWithSettings<MultiIneqGenerator>(multiIneqPreset(preset, directionsMode));
        QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(120, 1100 + 10 * preset + directionsMode)));
    }

    // Three, four or five choices shown, with graphs or without: every answer shares its boundary,
    // its direction and its end, printed and graphed, each with a wrong choice (a student who picks
    // the odd one out does not find the answer).
    void noFeatureOfTheAnswerAlone_data() { addNoLoneFeatureRows({"easy", "medium", "hard"}); }
    void noFeatureOfTheAnswerAlone()
    {
        QFETCH(int, preset);
        QFETCH(int, directions);
        QFETCH(int, choices);
        const InequalityKeyNumChoices shown(choices);
        auto generator = generatorWithSettings<MultiIneqGenerator>(multiIneqPreset(preset, directions));
        TopicQuestions questions;
        const unsigned seed = 1300 + 20 * preset + 5 * directions + choices;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(150, seed), &questions));
        // Special answers and choices are no rays; a good part of the questions show rays all the same.
        const auto showsRays = [](const std::unique_ptr<MExpQuestion>& q) { return inequalityKeyShowsRays(*q); };
        const auto rays = std::count_if(questions.cbegin(), questions.cend(), showsRays);
        QVERIFY2(rays > qsizetype(questions.size()) / 4, qPrintable(QString::number(rays)));
        // With "All real numbers" or "No solution" shown, the rays are judged among themselves.
        const auto raysBesideSpecial = [](const std::unique_ptr<MExpQuestion>& q) {
            int rays = 0;
            bool special = false;
            for (int i = 0; i < q->numChoices(); ++i) {
                topickit::ChoiceRay ray;
                const MMathObject& printed = *q->choice(i)->at(0);
                special = special || printed.solutionSet();
                rays += topickit::choiceRay(MMathList(printed), &ray) ? 1 : 0;
            }
            return special && rays >= 3 && !multiIneqSpecialAnswer(*q);
        };
        if (preset > 0 && choices > 3)
            QVERIFY(std::any_of(questions.cbegin(), questions.cend(), raysBesideSpecial));
    }

    void answersOverSettings_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numberFormat");
        for (int complexity = 0; complexity <= 2; ++complexity) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("complexity %d format %d", complexity, format) << complexity << format;
        }
    }
    // Both sides settings with and without special answers; without them every answer is an
    // isolated inequality.
    void answersOverSettings()
    {
        QFETCH(int, complexity);
        QFETCH(int, numberFormat);
        for (int both = 0; both <= 1; ++both) {
            MultiIneqSettings s;
            s.complexity = complexity;
            s.numberFormat = numberFormat;
            s.bothSides = both;
            s.includeSpecial = both;
            s.variableSide = numberFormat;
            s.directionsMode = complexity % 2;
            s.multipleChoice = 1;
            auto generator = generatorWithSettings<MultiIneqGenerator>(s);
            TopicQuestions questions;
            const unsigned seed = 1200 + 20 * complexity + 2 * numberFormat + both;
            QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(40, seed), &questions));
            if (!both) {
                for (const std::unique_ptr<MExpQuestion>& q : questions)
                    QVERIFY2(!multiIneqSpecialAnswer(*q), qPrintable(topickit::describe(*q)));
            }
        }
    }

    // Hard with fractions from this seed draws k ≥ −3/2 and then k ≥ −1 1/2 over the same number line
    // as wrong choices beside the key k ≥ −430/2557: one value in two forms is one choice.
    void choicesDifferInValue()
    {
        QVERIFY_KIT(optionTopicQuestions("MMultiStepInequalitiesGenerator", QStringLiteral("hard"), QuestionMultipleChoice,
                                         QStringLiteral("Fractions"), multiIneqRun(25, 10268285)));
    }

    // With special answers allowed about one question in five asks for one.
    void specialShare()
    {
        MultiIneqSettings s;
        s.includeSpecial = 1;
        s.complexity = 0;
        s.bothSides = 1;
        auto generator = generatorWithSettings<MultiIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(300, 1301), &questions));
        int special = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            special += multiIneqSpecialAnswer(*q) ? 1 : 0;
        QVERIFY2(special >= 30 && special <= 105, qPrintable(QString::number(special)));
    }

    void settleWithoutVariable_data()
    {
        QTest::addColumn<QString>("inequality");
        QTest::addColumn<int>("kind");
        QTest::newRow("2 < 0") << QStringLiteral("2<0") << int(SOLUTION_FINITE);
        QTest::newRow("2 < 10") << QStringLiteral("2<10") << int(SOLUTION_ALL_REALS);
        QTest::newRow("3 <= 3") << QStringLiteral("3<=3") << int(SOLUTION_ALL_REALS);
        QTest::newRow("3 > 3") << QStringLiteral("3>3") << int(SOLUTION_FINITE);
        QTest::newRow("x + 2 >= x + 5") << QStringLiteral("x+2>=x+5") << int(SOLUTION_FINITE);
        QTest::newRow("2(x + 1) >= 2x") << QStringLiteral("2(x+1)>=2x") << int(SOLUTION_ALL_REALS);
    }
    // No solution: an empty line 1.0 inch long; all real numbers: the whole line shaded on a line
    // 0.6 inch long; both over ten units from a start in -10..10.
    void settleWithoutVariable()
    {
        QFETCH(QString, inequality);
        QFETCH(int, kind);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            threadSrand(seed);
            MLineGraph line;
            line.addInterval(MInterval(1, 0.0, 1.0, 1));
            MSolutionSet set;
            set.addValue(MExpression(4), 1);
            QVERIFY(settleInequalityWithoutVariable(MInequality(inequality.toLatin1().constData()), &set, &line));
            QCOMPARE(set.kind(), kind);
            QCOMPARE(line.max() - line.min(), 10);
            QVERIFY(line.min() >= -10 && line.min() <= 10);
            if (kind == SOLUTION_FINITE) {
                QVERIFY(set.isEmpty());
                QCOMPARE(set.label().toQString(), QStringLiteral("No solution."));
                QCOMPARE(line.length(), 1.0);
                QVERIFY(line.intervals().isEmpty());
            } else {
                QCOMPARE(line.length(), 0.6);
                QCOMPARE(line.intervals().size(), 1);
                QVERIFY(line.intervals().at(0).isLowUnbounded() && line.intervals().at(0).isHighUnbounded());
            }
        }
        // A side with the variable settles nothing.
        MLineGraph line(0, 10, 2.0);
        MSolutionSet set;
        QVERIFY(!settleInequalityWithoutVariable(MInequality("2x<3"), &set, &line));
        QCOMPARE(line.min(), 0);
        QCOMPARE(line.length(), 2.0);
    }

    // Solve only gives no figure even with "Provide a graph"; solve and graph with it gives the
    // blank 2.0-inch line as work figure and the answer in red at (0, -300) with the answer figure.
    void figuresOfTheDirections_data()
    {
        QTest::addColumn<int>("directionsMode");
        QTest::addColumn<int>("provideGraph");
        QTest::newRow("solve and graph, graph") << 0 << 1;
        QTest::newRow("solve and graph, no graph") << 0 << 0;
        QTest::newRow("solve only, graph") << 1 << 1;
    }
    void figuresOfTheDirections()
    {
        QFETCH(int, directionsMode);
        QFETCH(int, provideGraph);
        MultiIneqSettings s;
        s.directionsMode = directionsMode;
        s.provideGraph = provideGraph;
        s.bothSides = 1;
        s.complexity = 0;
        s.multipleChoice = 1;
        auto generator = generatorWithSettings<MultiIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(60, 1401 + directionsMode), &questions));
        const bool graphing = directionsMode == 0;
        const bool figures = graphing && provideGraph;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->labelText().toQString(),
                     graphing ? QStringLiteral("Solve and graph: ") : QStringLiteral("Solve: "));
            QCOMPARE(q->spaceAfter(), 800);
            QCOMPARE(inequalityKeyChoiceGraph(*q->choice(q->correctChoice())) != QLatin1String("-"), graphing);
            QCOMPARE(q->workShape() != nullptr, figures);
            QCOMPARE(q->answerShape() != nullptr, figures);
            if (!figures)
                continue;
            const QList<MLabel*> labels = MShape::labelList(q->answerShape());
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.at(0)->anchor().y, -300.0);
            QCOMPARE(labels.at(0)->content().at(0)->color(), 0x0000FF);
            QCOMPARE(labels.at(0)->content().at(0)->size(), 200);
        }
        // The first question of a set replaces the placeholder directions.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("SET THE DIRECTIONS"));
        threadSrand(5);
        delete generator->generateQuestion();
        QCOMPARE(generator->directions().toQString(), graphing
                     ? QStringLiteral("Solve each inequality and graph its solution.")
                     : QStringLiteral("Solve each inequality."));
    }

    // Decimals show at most three places in the inequality and the answer, more than two in
    // about one question in twenty.
    void decimalPlaces()
    {
        MultiIneqSettings s;
        s.numberFormat = 2;
        s.includeSpecial = 0;
        s.directionsMode = 1;
        int threePlaces = 0;
        int made = 0;
        for (int complexity = 0; complexity <= 2; ++complexity) {
            s.complexity = complexity;
            s.bothSides = complexity % 2;
            auto generator = generatorWithSettings<MultiIneqGenerator>(s);
            TopicQuestions questions;
            QVERIFY_KIT(generateTopicQuestions(*generator, multiIneqRun(120, 1501 + complexity), &questions));
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                MMathList math = q->questionCopy();
                MMathList key(*q->choice(q->correctChoice()));
                const int places = std::max(math.maxDecimalPlaces(), key.maxDecimalPlaces());
                QVERIFY2(places <= 3, qPrintable(topickit::describe(*q)));
                threePlaces += places == 3 ? 1 : 0;
                ++made;
            }
        }
        QVERIFY2(threePlaces * 100 <= made * 12, qPrintable(QString::number(threePlaces)));
    }

    void storedSettings()
    {
        MultiIneqGenerator generator;
        // Version 1, multipleChoice, numberSize, variableSide, complexity, bothSides,
        // includeSpecial, numberFormat, directionsMode, provideGraph.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 05000000 02000000 01000000 00000000 "
                                                    "01000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 9));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving Multi-Step Inequalities"));
        QCOMPARE(generator.spaceTrailing(), 800);
        QVERIFY_KIT(classRecordProblem("MMultiStepInequalitiesGenerator"));

        MultiIneqSettings s;
        s.multipleChoice = 1;
        s.numberSize = 9;
        s.numberFormat = 1;
        s.variableSide = 0;
        s.complexity = 2;
        s.bothSides = 1;
        s.directionsMode = 1;
        s.provideGraph = 0;
        s.includeSpecial = 0;
        auto changed = generatorWithSettings<MultiIneqGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 01000000 09000000 00000000 02000000 01000000 "
                                                   "00000000 01000000 01000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*changed, multiIneqRun(8, 1601)));
    }

    // A stored complexity or directionsMode outside the dialog's choices loads as the nearest one.
    void storedChoicesLoadClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("directionsMode");
        QTest::newRow("-1") << -1 << 0 << 0;
        QTest::newRow("3") << 3 << 2 << 1;
        QTest::newRow("INT_MIN") << INT_MIN << 0 << 0;
        QTest::newRow("INT_MAX") << INT_MAX << 2 << 1;
    }
    void storedChoicesLoadClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, complexity);
        QFETCH(int, directionsMode);
        MultiIneqGenerator source;
        source.complexity = stored;
        source.directionsMode = stored;
        MultiIneqGenerator target;
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.complexity, complexity);
        QCOMPARE(target.directionsMode, directionsMode);
        QCOMPARE(target.dialog()->complexity, complexity);
        QCOMPARE(target.dialog()->directionsMode, directionsMode);
    }

    void copiesMakeTheSameQuestions()
    {
        auto generator = generatorWithSettings<MultiIneqGenerator>(multiIneqPreset(2, 0));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, multiIneqRun(15, 1701)));
        MultiIneqSettings s;
        s.numberFormat = 2;
        s.multipleChoice = 1;
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MultiIneqGenerator>(s), multiIneqRun(15, 1702)));
    }

    void hostileStoredSettings()
    {
        MultiIneqGenerator generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, multiIneqStoredFields, multiIneqRun(2, 1801)));
    }

    void dialogIsBoundToItsForm()
    {
        MultiIneqGenerator generator;
        MMultiStepInequalitiesOptions* dialog = generator.dialog();
        QStringList controls;
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_3", "rangeLabel", "numRange",
              "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "groupBox_Variable_on_the",
              "IDC_LEFT", "IDC_RIGHT", "IDC_EITHER", "IDC_IDENTITYNOSOLUTION", "IDC_GIVEGRAPH", "groupBox_Directions",
              "IDC_SOLVEANDGRAPH", "IDC_SOLVEONLY", "groupBox_Complexity", "IDC_NODIST", "IDC_DISTONCE", "IDC_DISTTWO",
              "line", "IDC_ONESIDE", "IDC_BOTHSIDES", "directions", "preview", "moreExamples"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving Multi-Step Inequalities"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 13);
    }

    // The slider's ends read ±3 and ±100; "Solve only" greys "Provide a graph" and "Variable on
    // both sides" the side choice, neither changing its field; every preset selects Integers and
    // keeps the directions and the graph; every change makes new examples.
    void dialogBehaviour()
    {
        MultiIneqGenerator generator;
        MMultiStepInequalitiesOptions* dialog = generator.dialog();
        dialog->show();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B18"));
        PreviewWatch preview(dialog);
        threadSrand(11);
        QSlider* slider = child<QSlider>(dialog, "numRange");
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B13"));
        QVERIFY(preview.refreshed());
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));

        QCheckBox* graph = child<QCheckBox>(dialog, "IDC_GIVEGRAPH");
        child<QRadioButton>(dialog, "IDC_SOLVEONLY")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!graph->isEnabled());
        QCOMPARE(dialog->provideGraph, 1);
        child<QRadioButton>(dialog, "IDC_RIGHT")->click();
        child<QRadioButton>(dialog, "IDC_BOTHSIDES")->click();
        for (const char* name : {"IDC_LEFT", "IDC_RIGHT", "IDC_EITHER"})
            QVERIFY2(!child<QRadioButton>(dialog, name)->isEnabled(), name);
        QCOMPARE(dialog->variableSide, 1);

        const int expectedSpecial[] = {0, 1, 1};
        int i = 0;
        for (const char* button : {"easy", "medium", "hard"}) {
            child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
            child<QPushButton>(dialog, button)->click();
            QVERIFY2(preview.refreshed(), button);
            QCOMPARE(dialog->numberFormat, 0);
            QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
            QCOMPARE(dialog->includeSpecial, expectedSpecial[i]);
            QCOMPARE(dialog->complexity, i);
            QCOMPARE(dialog->directionsMode, 1);
            QCOMPARE(dialog->provideGraph, 1);
            ++i;
        }
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B112"));
        child<QRadioButton>(dialog, "IDC_SOLVEANDGRAPH")->click();
        QVERIFY(graph->isEnabled());
        for (const char* name : {"multipleChoice", "IDC_FRACTIONS", "IDC_NODIST", "IDC_ONESIDE", "IDC_LEFT"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        for (const char* name : {"IDC_IDENTITYNOSOLUTION", "IDC_GIVEGRAPH"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        dialog->hide();
        QCOMPARE(generator.directionsMode, 0);
    }

    // For a person: free-response multi-step inequalities with blank number lines and their
    // graphed answer key, as pictures and a PDF.
    void worksheetToLookAt()
    {
        MultiIneqSettings s;
        s.multipleChoice = 0;
        s.complexity = 1;
        s.bothSides = 1;
        auto generator = generatorWithSettings<MultiIneqGenerator>(s);
        fillSet(*generator, 12, 1901);
        QCOMPARE(generator->questionCount(), 12);
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("multi-step-inequalities"), {generator.release()},
                                   QStringLiteral("Solving Multi-Step Inequalities"), &files));
        QVERIFY(files.pages >= 1);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

VELTO_TEST_CLASS(TstMultiStepInequalities)
#include "tst_multistepinequalities.moc"
