// Finding slope: the line recovered from the graph's two marked points, the two given points or
// the equation shown, its slope found with the test's own arithmetic; the choice rules for the
// special slopes, the texts, the dialog's enabling rules and the stored settings.

#include "graphingchecks.h"
#include "mpointelement.h"
#include "mslopegenerator.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using SlopeSettings = MSlopeSettings;

// Multiple choice is always on, because the checks below read the answer from the choices.
// Complexity 0 asks from a graph, 1 from two points, 2 from an equation, 3 for a parallel and 4
// for a perpendicular line. Form 0 is standard form, 1 slope intercept and 2 any equation;
// drawPoints matters for the graph alone.
SlopeSettings slopeSettings(int complexity, int form, int drawPoints)
{
    SlopeSettings s;
    s.p_bMultipleChoice = 1;
    s.p_nComplexity = complexity;
    s.p_nEquationForm = form;
    s.p_bDrawPoints = drawPoints;
    return s;
}

// The question's graph held in a math item: 1.4 inches for -5..5.
constexpr double slopeGraphScale = 1.4 * 1440 / 10;

// The marked points of the question's graph, in units.
QList<QPointF> slopeMarkedPoints(const MExpQuestion& q)
{
    // The scale turns drawing distances into graph units: 1.4 inches at 1440 to the inch is 2016,
    // and spread over 10 units that makes 201.6 for each unit.
    return graphingDrawnPoints(graphingShapeOf(&q.questionMath()), slopeGraphScale);
}

// "Undefined", or the slope's exact value as text.
QString slopeOf(const GraphingLine& line)
{
    // For a line with coefficients a and b of x and y the slope is -a/b, so b = 0 is a vertical
    // line and has to be caught before the division. With a = 2 and b = -1 the slope is 2.
    if (line.b == ExactFraction::of(0))
        return QStringLiteral("Undefined");
    return (-line.a / line.b).text();
}

// Brings a choice to the form in which slopes are compared. A number is replaced by the text of
// its exact value, so that the way it is written in the question does not matter. "Undefined"
// passes through unchanged.
QString slopeChoiceText(const MExpQuestion& q, int index)
{
    const QString text = graphingChoiceText(q, index);
    if (text == QLatin1String("Undefined"))
        return text;
    const MExpression* e = choiceExpression(&q, index);
    // A choice that is neither "Undefined" nor an expression keeps its text behind a prefix that
    // no slope text has, so it fails the comparison and still shows what was read.
    return e ? graphingExact(*e).text() : QStringLiteral("(not a number) ") + text;
}

// The slope recovered from what the question shows: the two given points ((y2 - y1)/(x2 - x1),
// undefined for equal x), the graph's line (through its marked points when they are drawn), or the
// equation (perpendicular: -1/m, undefined for m = 0, 0 for an undefined m).
QString slopeKeyProblem(const MExpQuestion& q, int complexity)
{
    // Works in three stages: rebuild the line from what is displayed, derive the slope that this
    // complexity asks for, and compare it with the choice marked correct. Complexities 2, 3 and 4
    // share the equation branch and differ only in the second stage.
    const MMathList& math = q.questionMath();
    GraphingLine line;
    if (complexity == 1) {
        // The count is tested first so that items 0 and 2 exist when they are read. The item
        // between the two pairs may be anything.
        if (math.count() != 3 || !math.at(0)->orderedPair() || !math.at(2)->orderedPair())
            return QStringLiteral("the question is no two points");
        const MOrderedPair* p1 = math.at(0)->orderedPair();
        const MOrderedPair* p2 = math.at(2)->orderedPair();
        // The points (1, 2) and (3, 6) give a line of slope 2; two points with equal x give b = 0,
        // which slopeOf reports as "Undefined".
        line = graphingLineThrough(graphingExact(p1->x()), graphingExact(p1->y()), graphingExact(p2->x()),
                                   graphingExact(p2->y()));
    } else if (complexity == 0) {
        const QList<GraphingDrawnLine> drawn = graphingDrawnLines(graphingShapeOf(&math), slopeGraphScale);
        if (drawn.size() != 1)
            return QStringLiteral("the graph shows %1 lines").arg(drawn.size());
        const QList<QPointF> marked = slopeMarkedPoints(q);
        if (marked.size() == 2) {
            // Marks are measured from the drawing as floating-point values, so 2.0000001 has to
            // become 2 before exact arithmetic can be used. This relies on marks standing at whole
            // units.
            const auto exact = [](double v) { return ExactFraction::of(std::llround(v)); };
            line = graphingLineThrough(exact(marked[0].x()), exact(marked[0].y()), exact(marked[1].x()),
                                       exact(marked[1].y()));
            // Rounding could hide a misplaced mark, so both ends of the drawn line must also
            // satisfy the line found from the rounded points.
            if (!line.holdsNear(drawn[0].from.x(), drawn[0].from.y()) || !line.holdsNear(drawn[0].to.x(), drawn[0].to.y()))
                return QStringLiteral("the marked points are not on the line drawn");
        } else {
            // Without two marks there are no exact points to read, so the line comes from the
            // question's identity constants 1 to 3. The drawing is then compared with it;
            // otherwise the key would be tested against the question's own data without looking at
            // the graph.
            line = {ExactFraction::of(q.identityConstant(1)), ExactFraction::of(q.identityConstant(2)),
                    ExactFraction::of(q.identityConstant(3))};
            const QString problem = graphingPlaneShowsProblem(graphingShapeOf(&math), line, 0xFF0000, slopeGraphScale);
            if (!problem.isEmpty())
                return problem;
        }
    } else {
        const MEquation* eq = graphingEquationOf(&math);
        if (!eq)
            return QStringLiteral("the question is no equation");
        line = graphingLineOf(*eq);
    }
    // Has to come before slopeOf, which looks at b alone: coefficients that are both 0 would
    // otherwise pass for a vertical line and give "Undefined".
    if (!line.isLine())
        return QStringLiteral("no line read from the question");
    // For a parallel line (complexity 3) this value is already the answer, since parallel lines
    // have equal slopes.
    QString expected = slopeOf(line);
    // The two special slopes change places and must be handled before the general formula, which
    // would divide by zero for either. For any other slope the negative reciprocal is taken: 2
    // becomes -1/2, and -2/3 becomes 3/2.
    if (complexity == 4)
        expected = expected == QLatin1String("Undefined") ? QStringLiteral("0")
                   : expected == QLatin1String("0")       ? QStringLiteral("Undefined")
                                                          : (ExactFraction::of(-1) / (-line.a / line.b)).text();
    // Both sides are texts of exact values, so equal slopes compare equal as strings.
    const QString answer = slopeChoiceText(q, q.correctChoice());
    if (answer != expected)
        return QStringLiteral("the answer is %1, the line's %2").arg(answer, expected);
    return QString();
}

// Ties question generation to the key check. The complexity is captured by value because the
// lambda is stored in the returned run and used after this function has ended. It must be the
// complexity of the generator that is run, as slopeKeyProblem reads the question accordingly.
TopicRun slopeRun(int complexity, int count, unsigned seed)
{
    return kindRun(MSlopeGenerator::IdentityKind, count, seed,
                   [complexity](const MExpQuestion& q) { return slopeKeyProblem(q, complexity); });
}

// The number beside each field equals the highest value the tests here give it, such as 2 for the
// equation form and 4 for the complexity. A new form or complexity has to be reflected here.
const QList<StoredSetting> slopeStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nEquationForm", 2}, {"p_bDrawPoints", 1}, {"p_nComplexity", 4}};

} // namespace

// Lets the settings struct be a test data column. The macro must stand at global scope, outside
// the unnamed namespace, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(MSlopeSettings)

class TstSlope : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSlopeGenerator"}); }
    void keysAtEveryPreset()
    {
        // The run is built from the generator handed in, so the key check follows whatever
        // complexity its settings hold.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return slopeRun(dynamic_cast<MSlopeGenerator&>(set).p_nComplexity, 0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<SlopeSettings>("settings");
        QTest::newRow("graph, points drawn") << slopeSettings(0, 1, 1);
        QTest::newRow("graph, no points") << slopeSettings(0, 1, 0);
        QTest::newRow("two points") << slopeSettings(1, 0, 0);
        // Every equation complexity is paired with every form, nine rows in addition to the three
        // above.
        for (int complexity = 2; complexity <= 4; ++complexity) {
            for (int form = 0; form <= 2; ++form)
                QTest::addRow("complexity %d, form %d", complexity, form) << slopeSettings(complexity, form, 1);
        }
    }
    // The answer is the slope of the line shown; the choices of the special slopes follow their
    // rules; the points of a graph lie within ±4.
    void answers()
    {
        QFETCH(SlopeSettings, settings);
        auto generator = generatorWithSettings<MSlopeGenerator>(settings);
        TopicQuestions questions;
        // The seed is made of the settings, so each pairing of complexity and form gets its own
        // questions: complexity 3 with form 2 uses 7532. The two graph rows share 7501 and differ
        // in whether points are drawn.
        QVERIFY_KIT(generateTopicQuestions(*generator,
                                           slopeRun(settings.p_nComplexity, 300,
                                                    7500 + 10 * settings.p_nComplexity + settings.p_nEquationForm),
                                           &questions));
        // Counts how often the special slopes come up, so that the rules for them cannot pass
        // merely because no such question was made.
        int undefinedAnswers = 0;
        int zeroAnswers = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            QStringList choices;
            for (int i = 0; i < 5; ++i)
                choices << slopeChoiceText(*q, i);
            const QString answer = choices.at(q->correctChoice());
            // These two must appear together: when the answer is "0", "Undefined" has to be among
            // the choices, and the other way round.
            if (answer == QLatin1String("Undefined") || answer == QLatin1String("0")) {
                const QString other = answer == QLatin1String("0") ? QStringLiteral("Undefined") : QStringLiteral("0");
                QVERIFY2(choices.contains(other), qPrintable(text));
                (answer == QLatin1String("0") ? zeroAnswers : undefinedAnswers)++;
            } else if (answer == QLatin1String("1") || answer == QLatin1String("-1")) {
                QVERIFY2(choices.contains(answer == QLatin1String("1") ? QStringLiteral("-1") : QStringLiteral("1")),
                         qPrintable(text));
            } else {
                // The opposite, the reciprocal and its opposite.
                const ExactFraction m = statedNumber(answer);
                for (const ExactFraction& v : {-m, ExactFraction::of(1) / m, ExactFraction::of(-1) / m})
                    QVERIFY2(choices.contains(v.text()), qPrintable(text));
            }
            if (settings.p_nComplexity == 0 && settings.p_bDrawPoints) {
                const QList<QPointF> marked = slopeMarkedPoints(*q);
                // Checked before the loop, which would pass without testing anything if no marks
                // were found.
                QCOMPARE(marked.size(), 2);
                // With a window from -5 to 5, a limit of 4 keeps each mark at least one unit
                // inside the edge; 1e-9 allows for floating-point error.
                for (const QPointF& p : marked)
                    QVERIFY2(std::abs(p.x()) <= 4 + 1e-9 && std::abs(p.y()) <= 4 + 1e-9, qPrintable(text));
                const QList<GraphingDrawnLine> drawn =
                    graphingDrawnLines(graphingShapeOf(&q->questionMath()), slopeGraphScale);
                // The size test stands first so that drawn[0] is read only when there is a line.
                QVERIFY(drawn.size() == 1 && graphingEndsOnWindowEdge(drawn[0], 5) && drawn[0].colour == 0xFF0000);
            }
        }
        // Among 300 questions both special answers must occur at least once. Two-point questions
        // are exempt from this demand.
        if (settings.p_nComplexity != 1) {
            QVERIFY(undefinedAnswers > 0);
            QVERIFY(zeroAnswers > 0);
        }
    }

    void texts_data()
    {
        // The rows can stream plain string literals because Qt Test stores a const char* as a
        // QString, the type of the three text columns. The prompts are compared in full, including
        // the space at the end.
        QTest::addColumn<SlopeSettings>("settings");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("graph, points") << slopeSettings(0, 0, 1) << "Find the slope: " << "Find the slope of each line."
                                       << "Finding the Slope of a Line from a Graph with Points Labeled";
        QTest::newRow("graph") << slopeSettings(0, 0, 0) << "Find the slope: " << "Find the slope of each line."
                               << "Finding the Slope of a Line from a Graph";
        QTest::newRow("points") << slopeSettings(1, 0, 1) << "Find the slope of the line through the points: "
                                << "Find the slope of the line through each pair of points."
                                << "Finding Slope Given Two Points";
        QTest::newRow("equation") << slopeSettings(2, 1, 1) << "Find the slope of the line: "
                                  << "Find the slope of each line." << "Finding Slope from Slope Intercept Form";
        QTest::newRow("parallel") << slopeSettings(3, 0, 1) << "Find the slope of a line parallel to: "
                                  << "Find the slope of a line parallel to each given line."
                                  << "Finding Slope from Parallel Line in Standard Form";
        QTest::newRow("perpendicular") << slopeSettings(4, 2, 1) << "Find the slope of a line perpendicular to: "
                                       << "Find the slope of a line perpendicular to each given line."
                                       << "Finding Slope from Perpendicular Line as Any Equation";
    }
    void texts()
    {
        QFETCH(SlopeSettings, settings);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto generator = generatorWithSettings<MSlopeGenerator>(settings);
        // These are the texts before any question exists. The same two getters must return the
        // row's texts after generateQuestion, so this check has to stay ahead of it.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Finding Slope"));
        threadSrand(12);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        // Stops the test here if no question was made, before the pointer is used.
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), description);
    }

    // Equation-form buttons only for equations, the points box only for a graph; a stored
    // complexity 3 leaves the complexity buttons as they were.
    void dialogEnabling()
    {
        MSlopeGenerator generator;
        MSlopeOptions* dialog = generator.dialog();
        threadSrand(5);
        generator.settingsToDialog();
        dialog->transferData(false);
        QCheckBox* points = child<QCheckBox>(dialog, "IDC_DRAWPOINTS");
        const QList<QRadioButton*> forms = {child<QRadioButton>(dialog, "IDC_STANDARDFORM"),
                                            child<QRadioButton>(dialog, "IDC_SLOPEINTERCEPT"),
                                            child<QRadioButton>(dialog, "IDC_RANDOM")};
        // True only if all three buttons are in the given state, so formsEnabled(false) means that
        // every one is disabled, which is stricter than the negation of formsEnabled(true).
        const auto formsEnabled = [&forms](bool on) {
            for (QRadioButton* b : forms) {
                if (b->isEnabled() != on)
                    return false;
            }
            return true;
        };
        // The order of the clicks makes both rules switch: the points box goes off, on and off
        // again, while the form buttons stay off until the equation is chosen.
        child<QRadioButton>(dialog, "IDC_POINTS")->click();
        QVERIFY(!points->isEnabled() && formsEnabled(false));
        child<QRadioButton>(dialog, "IDC_GRAPH")->click();
        QVERIFY(points->isEnabled() && formsEnabled(false));
        child<QRadioButton>(dialog, "IDC_EQUATION")->click();
        QVERIFY(!points->isEnabled() && formsEnabled(true));
        QVERIFY(child<QWidget>(dialog, "groupBox_Equation_Form")->isEnabled());

        generator.p_nComplexity = 3;
        generator.settingsToDialog();
        dialog->transferData(false);
        // The equation button is checked because of the last click above, so this expectation
        // depends on that click coming before the new settings are shown.
        QVERIFY(child<QRadioButton>(dialog, "IDC_EQUATION")->isChecked());
        QCOMPARE(dialog->p_nComplexity, 3);
        // Made from the generator's own complexity 3, with nothing read back from the dialog; the
        // prompt for a parallel line confirms it.
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the slope of a line parallel to: "));
    }

    void storedSettings()
    {
        MSlopeGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 01000000 01000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 4));
        QVERIFY_KIT(classRecordProblem("MSlopeGenerator"));
        // A second generator with settings away from the factory ones, so the block is also
        // compared where its contents differ.
        auto other = generatorWithSettings<MSlopeGenerator>(slopeSettings(4, 2, 0));
        QVERIFY_KIT(settingsBlockProblem(*other, "01000000 01000000 02000000 00000000 04000000"));
        // Each slopeRun here is given its generator's own complexity: 4 for this one, 1 for the
        // two-point set below. A two-point question checked as a graph would fail for want of a
        // drawn line.
        QVERIFY_KIT(savedAndReloadedProblem(*other, slopeRun(4, 6, 7601)));
        QVERIFY_KIT(cloneEquivalenceProblem(generator, slopeRun(0, 10, 7602)));
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MSlopeGenerator>(slopeSettings(1, 0, 0)),
                                        slopeRun(1, 10, 7603)));
        // No key check is passed, because slopeKeyProblem must know the complexity beforehand and
        // p_nComplexity is itself one of the fields listed.
        QVERIFY_KIT(hostileSettingsProblem(generator, slopeStoredFields,
                                           kindRun(MSlopeGenerator::IdentityKind, 2, 7604, nullptr)));
    }
};

// The class is declared in a source file with Q_OBJECT, so the moc output has to be included after
// it, at the end.
VELTO_TEST_CLASS(TstSlope)
#include "tst_slope.moc"
