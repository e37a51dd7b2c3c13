// The one-step inequalities generator: answers checked against the shown inequality with the
// test's own exact arithmetic, the number lines, the graphs of the two directions, decimal
// choices, the stored settings and their copies, hostile stored settings, the options dialog, and
// a worksheet to look at.

#include "inequalitykeys.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "monestepinequalitiesgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <iterator>
#include <memory>

namespace {

using OneStepIneqSettings = MOneStepInequalitiesSettings;
using OneStepIneqGenerator = MOneStepInequalitiesGenerator;

// Every run in this class shares one identity kind and one answer check, inequalityKeyProblem.
// Only the number of questions and the seed vary, so a failing case can be repeated from its seed.
TopicRun oneStepIneqRun(int count, unsigned seed)
{
    return kindRun(OneStepIneqGenerator::IdentityKind, count, seed, inequalityKeyProblem);
}

// Takes the preset values from the real options dialog instead of repeating them here, so a
// changed preset is tested as it now stands. 0 is easy, 1 is medium, and any other number gives
// hard.
OneStepIneqSettings oneStepIneqPreset(int preset, int directionsMode, int multipleChoice)
{
    OneStepIneqGenerator generator;
    MOneStepInequalitiesOptions* dialog = generator.dialog();
    // Starts from format 1 (fractions), so the preset has something to overwrite. dialogBehaviour
    // checks that each preset button brings the format back to 0.
    dialog->numberFormat = 1;
    if (preset == 0)
        dialog->setEasyOptions();
    else if (preset == 1)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    // Copies just the settings part of the dialog by value, so nothing returned points into the
    // generator, which is destroyed when this function returns.
    OneStepIneqSettings s = *dialog;
    // Set after the preset, so the caller's directions and question format win over whatever the
    // preset chose.
    s.directionsMode = directionsMode;
    s.multipleChoice = multipleChoice;
    return s;
}

// Field names with their highest valid value, in the order of the stored block that storedSettings
// spells out. For example, numberSize goes up to 8, which is also the slider's maximum, and
// directionsMode goes up to 1.
const QList<StoredSetting> oneStepIneqStoredFields = {
    {"multipleChoice", 1},        {"numberSize", 8},           {"numberFormat", 2},
    {"variableSide", 2},          {"complexity", 2},           {"constantMinusVariable", 1},
    {"negativePlusVariable", 1},  {"subtractNegative", 1},     {"addNegative", 1},
    {"negativesInParentheses", 1}, {"directionsMode", 1},      {"provideGraph", 1},
};

// True as soon as one of the five choices carries a number line. A choice without one reads "-",
// and a null choice is skipped, so a question with no choices at all gives false.
bool oneStepIneqHasGraph(const MExpQuestion& q)
{
    for (int i = 0; i < 5; ++i) {
        if (q.choice(i) && inequalityKeyChoiceGraph(*q.choice(i)) != QLatin1String("-"))
            return true;
    }
    return false;
}

} // namespace

// Each private slot is one test. A slot whose name ends in _data runs first and fills the rows
// that the slot of the same name then reads with QFETCH, so column names and types must agree
// between the two.
class TstOneStepInequalities : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MOneStepInequalitiesGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return oneStepIneqRun(0, 0); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("directionsMode");
        const char* const names[] = {"easy", "medium", "hard"};
        // Three presets by two direction modes make six rows. The numbers are the ones
        // oneStepIneqPreset takes.
        for (int preset = 0; preset <= 2; ++preset) {
            QTest::addRow("%s, solve and graph", names[preset]) << preset << 0;
            QTest::addRow("%s, solve only", names[preset]) << preset << 1;
        }
    }
    // A few hundred questions at each preset: every answer holds exactly where its inequality
    // holds, its graph shows its ray, and no wrong answer is right.
    void answersAtPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, directionsMode);
        auto generator = generatorWithSettings<OneStepIneqGenerator>(oneStepIneqPreset(preset, directionsMode, 1));
        // The seed differs for each row: easy with graphs runs from 300, and hard, solve only,
        // from 300 + 20 + 1 = 321.
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(200, 300 + 10 * preset + directionsMode)));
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
        // This must stay a named object. An unnamed temporary would be destroyed at the end of
        // this statement, before the questions are generated and checked.
        const InequalityKeyNumChoices shown(choices);
        auto generator = generatorWithSettings<OneStepIneqGenerator>(oneStepIneqPreset(preset, directions, 1));
        TopicQuestions questions;
        // No two rows share a seed: within a preset the last two terms add 3 to 10, less than the
        // step of 20 between presets. Hard, solve only, with five choices gives 700 + 40 + 5 + 5 =
        // 750.
        const unsigned seed = 700 + 20 * preset + 5 * directions + choices;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(150, seed), &questions));
        // Runs over the finished questions, after the answer check has passed for the whole set. A
        // failure prints the full question, since the seed alone does not tell which of the 150
        // was wrong.
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QVERIFY2(inequalityKeyShowsRays(*q), qPrintable(topickit::describe(*q)));
    }

    void answersOverSettings_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numberFormat");
        // Nine rows, one for each pair of complexity and number format. The variable's side is not
        // a column, because the test itself loops over it.
        for (int complexity = 0; complexity <= 2; ++complexity) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("complexity %d format %d", complexity, format) << complexity << format;
        }
    }
    // Every side and number size with all forms allowed, in both directions.
    void answersOverSettings()
    {
        QFETCH(int, complexity);
        QFETCH(int, numberFormat);
        for (int side = 0; side <= 2; ++side) {
            OneStepIneqSettings s;
            s.complexity = complexity;
            s.numberFormat = numberFormat;
            s.variableSide = side;
            // With side and complexity both in 0..2 this takes each size from 0 to 8 exactly once
            // per number format: side 0, complexity 0 gives 0, and side 2, complexity 2 gives 6 +
            // 2 = 8.
            s.numberSize = (3 * side + complexity) % 9;
            // These three forms are off in the factory settings. The other two,
            // negativePlusVariable and negativesInParentheses, are already on, as the factory
            // block in storedSettings shows, so all five are allowed here.
            s.constantMinusVariable = s.subtractNegative = s.addNegative = 1;
            // Sides 0 and 2 are solved and graphed, side 1 is solved only, so both directions are
            // met within each row.
            s.directionsMode = side % 2;
            s.multipleChoice = 1;
            auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
            // Gives seeds from 400 to 400 + 60 + 20 + 2 = 482 with no repeats, so the 27 sets are
            // drawn independently.
            const unsigned seed = 400 + 30 * complexity + 10 * numberFormat + side;
            QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(60, seed)));
        }
    }

    // Isolating keeps the relation or turns it for a negative coefficient, and both number lines
    // span ten units from trunc(boundary) - 2..8 with the ray of the isolated inequality.
    void numberLines_data()
    {
        QTest::addColumn<QString>("inequality");
        QTest::addColumn<int>("relation");
        QTest::addColumn<double>("boundary");
        // Dividing by -3 turns "<" into ">" and gives 12 / -3 = -4. This row fails if the relation
        // is kept when the coefficient is negative.
        QTest::newRow("-3x < 12") << QStringLiteral("-3x<12") << int(RELATION_GREATER) << -4.0;
        // The variable stands on the right here. Subtracting 2 leaves 3 < x, which has to be
        // turned round and read as x > 3.
        QTest::newRow("5 < x + 2") << QStringLiteral("5<x+2") << int(RELATION_GREATER) << 3.0;
        QTest::newRow("x/2 <= 7") << QStringLiteral("x/2<=7") << int(RELATION_LESS_EQUAL) << 14.0;
        QTest::newRow("2x >= 5") << QStringLiteral("2x>=5") << int(RELATION_GREATER_EQUAL) << 2.5;
        QTest::newRow("-2x >= 5") << QStringLiteral("-2x>=5") << int(RELATION_LESS_EQUAL) << -2.5;
        // A boundary with no finite decimal form, which is why the test compares with a tolerance
        // instead of asking for equality.
        QTest::newRow("3x > 7") << QStringLiteral("3x>7") << int(RELATION_GREATER) << 7.0 / 3.0;
    }
    void numberLines()
    {
        QFETCH(QString, inequality);
        QFETCH(int, relation);
        QFETCH(double, boundary);
        MInequality shown(inequality.toLatin1().constData());
        MInequality isolated;
        QVERIFY(shown.isolateVariable(&isolated));
        QCOMPARE(isolated.relation(), relation);
        double v = 0.0;
        QVERIFY(isolated.right().approximate(&v, 0, 0.0));
        QVERIFY(std::fabs(v - boundary) < 1e-9);
        // Collects the distinct distances between the boundary and the left end, to show after the
        // loop that the placement really varies.
        QSet<int> offsets;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // The position of the window is random, so each pass fixes the seed first. Without
            // that a failure could not be repeated.
            threadSrand(seed);
            MLineGraph first;
            MLineGraph second;
            QVERIFY(plotInequalityOnNumberLines(isolated, &first, &second));
            QCOMPARE(first.max() - first.min(), 10);
            QCOMPARE(second.min(), first.min());
            QCOMPARE(second.max(), first.max());
            QCOMPARE(first.length(), 2.0);
            QCOMPARE(second.length(), 1.3);
            // trunc rounds towards zero, so -2.5 counts as -2: a line starting at -4 gives offset
            // 2 and one starting at -10 gives 8. As the line is ten units long, the range 2 to 8
            // keeps the truncated boundary two units from both ends.
            const int offset = int(std::trunc(boundary)) - first.min();
            QVERIFY2(offset >= 2 && offset <= 8, qPrintable(QString::number(offset)));
            offsets << offset;
            QCOMPARE(first.intervals().size(), 1);
            QVERIFY(first.intervals().at(0) == MInterval(isolated));
            QVERIFY(second.intervals().at(0) == MInterval(isolated));
            // Reads the drawn interval back from its text and compares it with the relation and
            // boundary of the row, so the check does not rest on MInterval's own comparison alone.
            QVERIFY_KIT(inequalityKeyRayProblem(first.describeIntervals().toQString(), relation, boundary));
        }
        // The seven values 2 to 8 must all turn up within the 60 seeds. A generator that placed
        // the boundary at one fixed spot would pass the range check above but fail here.
        QCOMPARE(offsets.size(), 7);
    }

    // Solve only puts a number line nowhere; without "Provide a graph" the choices keep their
    // graphs but the question has no work or answer figure; with it the answer figure holds the
    // red ray and the answer as a red 10-point label at (0, -300).
    void figuresOfTheDirections_data()
    {
        QTest::addColumn<int>("directionsMode");
        QTest::addColumn<int>("provideGraph");
        QTest::newRow("solve and graph, graph") << 0 << 1;
        QTest::newRow("solve and graph, no graph") << 0 << 0;
        QTest::newRow("solve only, graph") << 1 << 1;
        QTest::newRow("solve only, no graph") << 1 << 0;
    }
    void figuresOfTheDirections()
    {
        QFETCH(int, directionsMode);
        QFETCH(int, provideGraph);
        OneStepIneqSettings s;
        s.directionsMode = directionsMode;
        s.provideGraph = provideGraph;
        s.multipleChoice = 1;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        TopicQuestions questions;
        // The seed depends on the direction mode alone, so the rows with and without "Provide a
        // graph" start from the same seed.
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(40, 501 + directionsMode), &questions));
        const bool graphing = directionsMode == 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->labelText().toQString(),
                     graphing ? QStringLiteral("Solve and graph: ") : QStringLiteral("Solve: "));
            QCOMPARE(q->spaceAfter(), 800);
            // All five choices must agree with the mode: each has a graph when graphing, none has
            // one when solving only. The choices are used without a null check, so the question
            // must have all five.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(inequalityKeyChoiceGraph(*q->choice(i)) != QLatin1String("-"), graphing);
            // The work and answer figures need both conditions. "Provide a graph" has no effect on
            // them in solve-only mode.
            const bool figures = graphing && provideGraph;
            QCOMPARE(q->workShape() != nullptr, figures);
            QCOMPARE(q->answerShape() != nullptr, figures);
            // The two comparisons above have already shown that both shapes are null, so there is
            // nothing more to look at and the lines below must not touch them.
            if (!figures)
                continue;
            QCOMPARE(q->workShape()->name().toQString(), QStringLiteral("Line Graph"));
            const QList<MLabel*> labels = MShape::labelList(q->answerShape());
            QCOMPARE(labels.size(), 1);
            const MLabel* label = labels.at(0);
            QCOMPARE(label->anchor().x, 0.0);
            QCOMPARE(label->anchor().y, -300.0);
            QCOMPARE(label->content().count(), 1);
            // The low byte of the colour is red, so 0x0000FF is red here and not blue.
            QCOMPARE(label->content().at(0)->color(), 0x0000FF);
            // The size counts twentieths of a point: 10 points are 200.
            QCOMPARE(label->content().at(0)->size(), 200);
            const MMathList* key = q->choice(q->correctChoice());
            // The label in the figure must state the same inequality as the keyed choice, so the
            // picture and the answer key cannot disagree.
            QVERIFY(label->content().at(0)->inequality()->isEqual(*key->at(0)->inequality()));
        }
        threadSrand(3);
        // The directions text is settled when a question is made, so one is generated first. The
        // question returned belongs to the caller and is deleted at once, since just the side
        // effect is needed.
        delete generator->generateQuestion();
        QCOMPARE(generator->directions().toQString(), graphing
                     ? QStringLiteral("Solve each inequality and graph its solution.")
                     : QStringLiteral("Solve each inequality."));
    }

    // Every choice's line spans ten units with its printed boundary at least two units inside
    // either end: the answer's line as plotted, a wrong boundary's line re-centred 2 to 5 units
    // each side of it and widened back to ten.
    void choiceLinesSpanTenUnits()
    {
        OneStepIneqSettings s;
        s.multipleChoice = 1;
        s.numberSize = 5;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(100, 571), &questions));
        // Reads the two ends of the line, with their signs, out of the shape's description. A
        // description worded differently does not match and fails the test with its full text.
        static const QRegularExpression range(QStringLiteral("A blank number line from (-?\\d+) to (-?\\d+)"));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            for (int i = 0; i < 5; ++i) {
                const MMathList* choice = q->choice(i);
                // A graphed choice has three items: the inequality comes first and the number line
                // last, and the lines below rely on those positions.
                QCOMPARE(choice->count(), 3);
                const MShape* line = choice->at(2)->shape();
                QVERIFY(line);
                const QRegularExpressionMatch m = range.match(line->description().toQString());
                QVERIFY2(m.hasMatch(), qPrintable(line->description().toQString()));
                const int min = m.captured(1).toInt();
                const int max = m.captured(2).toInt();
                QCOMPARE(max - min, 10);
                const ExactFraction boundary = exactValueOf(choice->at(0)->inequality()->right());
                // Integer division drops the fraction towards zero, just as trunc does in
                // numberLines: -5/2 gives -2. The same two-unit margin can then be asked of wrong
                // choices as well as of the key.
                const qint64 whole = boundary.n / boundary.d;
                QVERIFY2(whole - min >= 2 && max - whole >= 2, qPrintable(topickit::describe(*q)));
            }
        }
    }

    // numberSize 8 draws constants and solutions up to ±200 (read from the identity record).
    void largestNumbers()
    {
        OneStepIneqSettings s;
        s.numberSize = 8;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        QCOMPARE(generator->numberLimit(), 200);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(150, 511), &questions));
        int beyondHundred = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // The identity record holds these values in thousandths, so a limit of 200 becomes 200
            // * 1000 = 200000.
            QVERIFY(std::abs(q->identityConstant(2)) <= 200000);
            const int operation = q->identityConstant(1);
            // For a division the value in slot 3 is not held to this limit, so the check is
            // limited to the other operations.
            if (operation != MOneStepEquationsGenerator::Division)
                QVERIFY(std::abs(q->identityConstant(3)) <= 200000);
            beyondHundred += std::abs(q->identityConstant(2)) > 100000 ? 1 : 0;
            const int relation = q->identityConstant(4);
            // The relation must be one of the four inequalities. Any other code in the record,
            // such as one for equality, fails here.
            QVERIFY(relation == RELATION_LESS || relation == RELATION_GREATER || relation == RELATION_LESS_EQUAL
                    || relation == RELATION_GREATER_EQUAL);
        }
        // The limits above would also pass if the numbers were all small. At least one beyond 100
        // shows that the widest range is really used.
        QVERIFY(beyondHundred > 0);
    }

    // Decimal choices show at most two decimal places, three in about one question in twenty.
    void decimalChoices()
    {
        OneStepIneqSettings s;
        s.numberFormat = 2;
        s.numberSize = 7;
        s.directionsMode = 1;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(400, 521), &questions));
        int threePlaces = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            int most = 0;
            for (int i = 0; i < 5; ++i) {
                // The correct choice is left out, since the rule on decimal places concerns the
                // wrong answers.
                if (i == q->correctChoice())
                    continue;
                MMathList choice(*q->choice(i));
                most = std::max(most, choice.maxDecimalPlaces());
            }
            QVERIFY2(most <= 3, qPrintable(topickit::describe(*q)));
            threePlaces += most == 3 ? 1 : 0;
        }
        // One in twenty of 400 questions is about 20. The limit of 60 leaves room for chance while
        // still failing if three places became common.
        QVERIFY2(threePlaces <= 60, qPrintable(QString::number(threePlaces)));
    }

    // Beside a decimal key every wrong boundary is a decimal too, a wrong quotient included (left a
    // fraction, -34/5 would also print the key's -6.8 in another form).
    void decimalBoundariesBesideADecimalKey()
    {
        OneStepIneqSettings s = oneStepIneqPreset(2, 1, 1);
        // Set after the preset has been read, because the preset itself puts the number format
        // back to integers.
        s.numberFormat = 2;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepIneqRun(300, 523), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            for (int i = 0; i < 5; ++i) {
                const QString text = MMathList(*q->choice(i)).toPlainText().toQString();
                // A slash in the plain text gives a fraction away. All five choices are searched,
                // the key included, and solve-only mode keeps number lines out of them.
                QVERIFY2(!text.contains(QLatin1Char('/')), qPrintable(topickit::describe(*q)));
            }
        }
    }

    void storedSettings()
    {
        OneStepIneqGenerator generator;
        // Version 1, fields 0-4, 7-11, then directionsMode and provideGraph.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 02000000 02000000 "
                                                    "00000000 01000000 00000000 00000000 01000000 00000000 01000000"));
        // 12 is the number of stored fields that follow the version number.
        QVERIFY_KIT(futureVersionProblem(generator, 12));
        // Until a question has been generated the directions hold this fixed text.
        // figuresOfTheDirections checks the real wording after the first question.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("SET THE DIRECTIONS DYNAMICALLY"));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Solving One-Step Inequalities"));
        QCOMPARE(generator.spaceTrailing(), 800);
        QVERIFY_KIT(classRecordProblem("MOneStepInequalitiesGenerator"));

        // Nine of the twelve fields leave their factory value here, so a field that was written in
        // the wrong place or not at all would change the expected block.
        OneStepIneqSettings s;
        s.multipleChoice = 1;
        s.numberSize = 6;
        s.numberFormat = 1;
        s.variableSide = 0;
        s.complexity = 1;
        s.directionsMode = 1;
        s.provideGraph = 0;
        s.constantMinusVariable = 1;
        s.addNegative = 1;
        auto changed = generatorWithSettings<OneStepIneqGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*changed, "01000000 01000000 06000000 01000000 00000000 01000000 "
                                                   "01000000 01000000 00000000 01000000 01000000 01000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*changed, oneStepIneqRun(10, 531)));
    }

    // A stored directionsMode outside 0..1 loads as the nearest choice of the dialog.
    void directionsModeLoadsClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("INT_MIN") << INT_MIN << 0;
        QTest::newRow("INT_MAX") << INT_MAX << 1;
    }
    void directionsModeLoadsClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        OneStepIneqGenerator source;
        // Written straight into the generator, past the dialog, whose radio buttons could not
        // produce such a value.
        source.directionsMode = stored;
        OneStepIneqGenerator target;
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.directionsMode, loaded);
        // The dialog keeps its own copy of the settings, so the corrected value has to reach it
        // too. Otherwise the buttons would disagree with the generator after loading.
        QCOMPARE(target.dialog()->directionsMode, loaded);
    }

    void copiesMakeTheSameQuestions()
    {
        OneStepIneqSettings s;
        s.multipleChoice = 1;
        // Format 2 puts decimals into the questions, without which a check about decimal commas
        // would have nothing to look at.
        s.numberFormat = 2;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, oneStepIneqRun(20, 541)));
        QVERIFY_KIT(commaDecimalProblem(*generator, oneStepIneqRun(20, 542)));
    }

    void hostileStoredSettings()
    {
        OneStepIneqGenerator generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, oneStepIneqStoredFields, oneStepIneqRun(3, 551)));
    }

    void dialogIsBoundToItsForm()
    {
        OneStepIneqGenerator generator;
        MOneStepInequalitiesOptions* dialog = generator.dialog();
        QStringList controls;
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_1", "rangeLabel", "numRange",
              "groupBox_Number_Format", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "groupBox_Variable_on_the",
              "IDC_LEFT", "IDC_RIGHT", "IDC_EITHER", "IDC_SUBVAR", "IDC_NEGPLUSVAR", "IDC_SUBNEG", "IDC_ADDNEG",
              "IDC_NEGINPAREN", "groupBox_Directions", "IDC_SOLVEANDGRAPH", "IDC_SOLVEONLY", "IDC_GIVEGRAPH",
              "groupBox_Complexity", "IDC_ADDORSUB", "IDC_MULTDIV", "IDC_ANY", "directions", "preview",
              "moreExamples"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Solving One-Step Inequalities"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_SUBVAR")->text(), QStringLiteral("Include problems like: 10 - x < 20"));
    }

    // "Solve only" greys "Provide a graph" without changing it; any preset after Fractions returns
    // to Integers and keeps the directions and the graph; the slider's right end reads ±200; every
    // change makes new examples.
    void dialogBehaviour()
    {
        OneStepIneqGenerator generator;
        MOneStepInequalitiesOptions* dialog = generator.dialog();
        // Passing false writes the settings into the controls, and passing true reads them back.
        // The controls must show the current settings before the clicks below start from them.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        threadSrand(7);
        QCheckBox* graph = child<QCheckBox>(dialog, "IDC_GIVEGRAPH");
        child<QRadioButton>(dialog, "IDC_SOLVEONLY")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!graph->isEnabled());
        // Both the stored field and the tick must survive: the box is merely disabled, so going
        // back to "Solve and graph" restores the earlier choice.
        QCOMPARE(dialog->provideGraph, 1);
        QVERIFY(graph->isChecked());
        child<QRadioButton>(dialog, "IDC_SOLVEANDGRAPH")->click();
        QVERIFY(graph->isEnabled());
        for (const char* button : {"easy", "medium", "hard"}) {
            // Fractions are chosen anew before each preset, so that all three have a format to
            // reset and none passes just because the one before it did the work.
            child<QRadioButton>(dialog, "IDC_FRACTIONS")->click();
            QCOMPARE(dialog->numberFormat, 1);
            child<QPushButton>(dialog, button)->click();
            QVERIFY2(preview.refreshed(), button);
            QCOMPARE(dialog->numberFormat, 0);
            QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
            QCOMPARE(dialog->directionsMode, 0);
            QCOMPARE(dialog->provideGraph, 1);
        }
        // These values come from the hard preset, the last one clicked in the loop above.
        QCOMPARE(dialog->numberSize, 7);
        QCOMPARE(dialog->variableSide, 2);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        // Lets queued events run, so the label and the preview have caught up with the slider
        // before they are read.
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1200"));
        QVERIFY(preview.refreshed());
        // The order matters at the end: "Solve only" is clicked last and stays chosen, which the
        // check of the examples below depends on.
        for (const char* name : {"multipleChoice", "IDC_DECIMALS", "IDC_RIGHT", "IDC_MULTDIV", "IDC_SOLVEONLY"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        for (const char* name : {"IDC_SUBVAR", "IDC_NEGPLUSVAR", "IDC_SUBNEG", "IDC_ADDNEG", "IDC_NEGINPAREN"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // Examples in solve-only mode carry no number line.
        for (int i = 0; i < MQueryOptions::MaxExamples; ++i) {
            MExpQuestion* example = dialog->example(i);
            QVERIFY(example);
            QVERIFY(!oneStepIneqHasGraph(*example));
        }
        // The clicks changed the dialog's copy and nothing has transferred it to the generator, so
        // the generator still has its factory value.
        QCOMPARE(generator.directionsMode, 0);
    }

    // For a person: graphed one-step inequalities with their answer key as pictures and a PDF.
    void worksheetToLookAt()
    {
        OneStepIneqSettings s;
        s.multipleChoice = 1;
        s.constantMinusVariable = s.subtractNegative = s.addNegative = 1;
        auto generator = generatorWithSettings<OneStepIneqGenerator>(s);
        fillSet(*generator, 12, 561);
        QCOMPARE(generator->questionCount(), 12);
        WorksheetFiles files;
        // release() gives the generator away and leaves the pointer null, so the question count
        // has to be read before this line.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("one-step-inequalities"), {generator.release()},
                                   QStringLiteral("Solving One-Step Inequalities"), &files));
        QVERIFY(files.pages >= 1);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

VELTO_TEST_CLASS(TstOneStepInequalities)
#include "tst_onestepinequalities.moc"
