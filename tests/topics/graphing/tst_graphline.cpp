// Graphing lines: the line recovered from what each question shows (intercepts or equation) with
// the test's own arithmetic, then found again on the blue choice plane and the red answer plane;
// the drawing rules of each complexity, the distractors, the stored settings and their copies.

#include "graphingchecks.h"
#include "labelcheck.h"
#include "mgraphlinegenerator.h"
#include "mlinearequation.h"
#include "topictestkit.h"

#include <QHash>
#include <QTest>

#include <memory>

namespace {

using GraphLineSettings = MGraphLineSettings;

GraphLineSettings graphLineSettings(int complexity, int provideGraph, int special, int multipleChoice = 1)
{
    GraphLineSettings s;
    s.p_bMultipleChoice = multipleChoice;
    s.p_nComplexity = complexity;
    s.p_bProvideGraph = provideGraph;
    s.p_bSpecialLines = special;
    return s;
}

// A choice plane held in a math item: 1872 twips for -6..6.
constexpr double graphLineChoiceScale = 1872.0 / 12;
// The answer plane: 2880 twips for -6..6.
constexpr double graphLineAnswerScale = 2880.0 / 12;

// The line the question shows: through (p, 0) and (0, q) for intercepts, else its equation.
GraphingLine graphLineShown(const MExpQuestion& q)
{
    const MMathList& math = q.questionMath();
    if (q.identityConstant(1) == 1) {
        const ExactFraction p = graphingNumberAt(math, 2);
        const ExactFraction r = graphingNumberAt(math, 6);
        const ExactFraction zero = ExactFraction::of(0);
        return graphingLineThrough(p, zero, zero, r);
    }
    if (const MEquation* eq = graphingEquationOf(&math))
        return graphingLineOf(*eq);
    return {ExactFraction::failed(), ExactFraction::failed(), ExactFraction::failed()};
}

// Choice 0 is the shown line in blue, the answer plane (when there is one) the same line in red,
// every other choice another line in blue; the identity record holds the line.
QString graphLineKeyProblem(const MExpQuestion& q)
{
    const GraphingLine line = graphLineShown(q);
    if (!line.isLine())
        return QStringLiteral("no line read from the question");
    QString problem = graphingPlaneShowsProblem(graphingShapeOf(q.choice(q.correctChoice())), line, 0xFF0000,
                                                graphLineChoiceScale);
    if (!problem.isEmpty())
        return QStringLiteral("answer choice: ") + problem;
    if (q.answerShape()) {
        problem = graphingPlaneShowsProblem(q.answerShape(), line, 0x0000FF, graphLineAnswerScale);
        if (!problem.isEmpty())
            return QStringLiteral("answer plane: ") + problem;
    }
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice())
            continue;
        const QList<GraphingDrawnLine> drawn = graphingDrawnLines(graphingShapeOf(q.choice(i)), graphLineChoiceScale);
        if (drawn.size() != 1)
            return QStringLiteral("choice %1 shows %2 lines").arg(i).arg(drawn.size());
        if (line.holdsNear(drawn[0].from.x(), drawn[0].from.y()) && line.holdsNear(drawn[0].to.x(), drawn[0].to.y()))
            return QStringLiteral("choice %1 shows the answer's line").arg(i);
    }
    if (q.identityConstant(1) == 2) {
        const GraphingLine recorded{ExactFraction::of(q.identityConstant(2)), ExactFraction::of(q.identityConstant(3)),
                                    ExactFraction::of(q.identityConstant(4))};
        if (!recorded.sameAs(line) || q.identityConstant(2) < 0)
            return QStringLiteral("the record %1 is not the line %2").arg(recorded.text(), line.text());
    }
    return QString();
}

TopicRun graphLineRun(int count, unsigned seed)
{
    return kindRun(MGraphLineGenerator::IdentityKind, count, seed, graphLineKeyProblem);
}

const QList<StoredSetting> graphLineStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_bProvideGraph", 1}, {"p_nComplexity", 3}, {"p_bSpecialLines", 1}};

} // namespace

Q_DECLARE_METATYPE(MGraphLineSettings)

class TstGraphLine : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MGraphLineGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return graphLineRun(0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<GraphLineSettings>("settings");
        for (int complexity = 0; complexity <= 3; ++complexity) {
            QTest::addRow("complexity %d, graph, special", complexity) << graphLineSettings(complexity, 1, 1);
            QTest::addRow("complexity %d, no graph, no special", complexity) << graphLineSettings(complexity, 0, 0, 0);
        }
    }
    // The shown line is on the answer planes and on no distractor; the rules of each complexity:
    // intercepts never 0, vertical and horizontal lines only with the box checked (about 15 %,
    // the axes included), every other line crossing the y-axis at a whole number in -5..5.
    void answers()
    {
        QFETCH(GraphLineSettings, settings);
        auto generator = generatorWithSettings<MGraphLineGenerator>(settings);
        TopicQuestions questions;
        const int count = settings.p_nComplexity == 0 ? 150 : 400;
        QVERIFY_KIT(generateTopicQuestions(*generator, graphLineRun(count, 7100 + 10 * settings.p_nComplexity
                                                                                   + settings.p_bSpecialLines),
                                           &questions));
        int special = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Graph: "));
            QCOMPARE(q->workShape() != nullptr, settings.p_bProvideGraph != 0);
            QCOMPARE(q->answerShape() != nullptr, settings.p_bProvideGraph != 0);
            if (!settings.p_bProvideGraph)
                QCOMPARE(q->spaceAfter(), 2272);
            const GraphingLine line = graphLineShown(*q);
            const ExactFraction zero = ExactFraction::of(0);
            if (settings.p_nComplexity == 0) {
                QCOMPARE(q->identityConstant(1), 1);
                QVERIFY2(!(line.c == zero), qPrintable(text));
                const ExactFraction p = graphingNumberAt(q->questionMath(), 2);
                const ExactFraction r = graphingNumberAt(q->questionMath(), 6);
                QVERIFY2(p.d == 1 && r.d == 1 && p.n != 0 && r.n != 0 && std::abs(double(p.n)) <= 5
                             && std::abs(double(r.n)) <= 5,
                         qPrintable(text));
                QCOMPARE(q->identityConstant(2), int(p.n) * 1000);
                QCOMPARE(q->identityConstant(3), int(r.n) * 1000);
                continue;
            }
            const bool vertical = line.b == zero;
            const bool horizontal = line.a == zero;
            if (vertical || horizontal)
                ++special;
            if (!vertical) {
                const ExactFraction b = line.c / line.b;
                QVERIFY2(b.d == 1 && std::abs(double(b.n)) <= 5, qPrintable(text));
            }
        }
        if (settings.p_nComplexity == 0)
            return;
        if (settings.p_bSpecialLines)
            QVERIFY2(special >= 30 && special <= 95, qPrintable(QString::number(special)));
        else
            QCOMPARE(special, 0);
    }

    // The axes themselves occur; for x = 0 the swaps and negations give y = 0 among the choices.
    void axesAndTheirDistractors()
    {
        auto generator = generatorWithSettings<MGraphLineGenerator>(graphLineSettings(1, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, graphLineRun(1500, 7201), &questions));
        int xAxis = 0;
        int yAxis = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int a = q->identityConstant(2), b = q->identityConstant(3), c = q->identityConstant(4);
            if (a == 0 && c == 0)
                ++yAxis;
            if (!(a == 1 && b == 0 && c == 0))
                continue;
            ++xAxis;
            bool hasYAxis = false;
            const GraphingLine yZero{ExactFraction::of(0), ExactFraction::of(1), ExactFraction::of(0)};
            for (int i = 0; i < 5; ++i) {
                const QList<GraphingDrawnLine> drawn = graphingDrawnLines(graphingShapeOf(q->choice(i)), graphLineChoiceScale);
                hasYAxis = hasYAxis
                           || (drawn.size() == 1 && yZero.holdsNear(drawn[0].from.x(), drawn[0].from.y())
                               && yZero.holdsNear(drawn[0].to.x(), drawn[0].to.y()));
            }
            QVERIFY2(hasYAxis, qPrintable(topickit::describe(*q)));
        }
        QVERIFY(xAxis > 0);
        QVERIFY(yAxis > 0);
    }

    void answerLineWholeAtNumbers_data()
    {
        // a·x + b·y = c
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::newRow("y = 7/2x - 3, past the -4 and the -5") << 7 << -2 << 6;
        QTest::newRow("y = -4x + 2, past the 3") << 4 << 1 << 2;
        QTest::newRow("y = 4/5x - 1, through (0, -1) and (1.25, 0)") << 4 << -5 << 5;
    }
    // Slope-intercept form with a graph: lines that pass close by the work plane's numbers are
    // drawn whole over it, and the numbers they pass move clear in the answered picture.
    void answerLineWholeAtNumbers()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        const GraphingLine wanted{ExactFraction::of(a), ExactFraction::of(b), ExactFraction::of(c)};
        auto generator = generatorWithSettings<MGraphLineGenerator>(graphLineSettings(2, 1, 1, 0));
        // A seed whose question shows the line: found among those whose first random line it is.
        std::unique_ptr<MExpQuestion> q;
        for (unsigned seed = 1; seed <= 20000 && !q; ++seed) {
            threadSrand(seed);
            const MLinearEquation first = MLinearEquation::randomLine(15, 1, 5);
            const GraphingLine drawn{ExactFraction::of(first.a()), ExactFraction::of(first.b()),
                                     ExactFraction::of(first.c())};
            if (!drawn.sameAs(wanted))
                continue;
            threadSrand(seed);
            q.reset(generator->generateQuestion());
            if (q && !graphLineShown(*q).sameAs(wanted))
                q.reset();
        }
        QVERIFY2(q, "no seed shows the line");
        QVERIFY_KIT(graphLineKeyProblem(*q));
        QVERIFY_KIT(graphingAnswerLinesProblem(*q));
        MShape answered;
        q->workWithAnswer(&answered);
        QCOMPARE(labelcheck::figureCollisions(answered), QStringList());
    }

    // The same line in two arrangements has the same identity: a repeat.
    void sameLineIsARepeat()
    {
        auto generator = generatorWithSettings<MGraphLineGenerator>(graphLineSettings(3, 0, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, graphLineRun(400, 7301), &questions));
        QHash<QString, QString> shown;
        bool rearranged = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QString key;
            for (int i = 1; i <= 6; ++i)
                key += QString::number(q->identityConstant(i)) + QLatin1Char(',');
            const QString text = topickit::listPlainText(q->questionMath());
            rearranged = rearranged || (shown.contains(key) && shown.value(key) != text);
            shown.insert(key, text);
        }
        QVERIFY(rearranged);
    }

    void newSetAndDescriptions()
    {
        MGraphLineGenerator generator;
        QCOMPARE(generator.p_nComplexity, 2);
        QCOMPARE(generator.p_bProvideGraph + generator.p_bSpecialLines, 2);
        QCOMPARE(generator.spaceTrailing(), 2272);
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Sketch the graph of each line."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Graphing Lines"));
        const char* const texts[] = {"Graphing Lines Given The Intercepts", "Graphing Lines From Standard Form",
                                     "Graphing Lines Using Slope-Intercept Form", "Graphing Lines Given Any Equation"};
        for (int complexity = 0; complexity <= 3; ++complexity) {
            generator.dialog()->p_nComplexity = complexity;
            threadSrand(complexity + 1);
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            QCOMPARE(generator.description().toQString(), QString::fromLatin1(texts[complexity]));
        }
        // The answer plane is 2880 twips square, the choice planes 1872, both -6..6.
        generator.dialog()->p_bProvideGraph = 1;
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        // The answer line is drawn whole, from edge to edge.
        const QList<GraphingDrawnLine> answer = graphingDrawnLines(q->answerShape(), graphLineAnswerScale);
        QCOMPARE(answer.size(), 1);
        QVERIFY(graphingEndsOnWindowEdge(answer.first(), 6));
        for (int i = 0; i < 5; ++i) {
            const QList<GraphingDrawnLine> drawn = graphingDrawnLines(graphingShapeOf(q->choice(i)), graphLineChoiceScale);
            QVERIFY(drawn.size() == 1 && graphingEndsOnWindowEdge(drawn[0], 6));
        }
        generator.setQuestionFormat(8);
        QCOMPARE(generator.dialog()->p_bMultipleChoice, 1);
    }

    void storedSettings()
    {
        MGraphLineGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "02000000 00000000 01000000 02000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 4));
        QVERIFY_KIT(classRecordProblem("MGraphLineGenerator"));
        auto other = generatorWithSettings<MGraphLineGenerator>(graphLineSettings(3, 0, 0));
        QVERIFY_KIT(settingsBlockProblem(*other, "02000000 01000000 00000000 03000000 00000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*other, graphLineRun(6, 7401)));
        QVERIFY_KIT(cloneEquivalenceProblem(generator, graphLineRun(10, 7402)));
        QVERIFY_KIT(commaDecimalProblem(*other, graphLineRun(10, 7403)));
        QVERIFY_KIT(hostileSettingsProblem(generator, graphLineStoredFields, graphLineRun(2, 7404)));
    }

    // Version 1 had no special-lines field and loads with it on; the complexity is clamped.
    void olderAndOutOfRangeArchives()
    {
        auto set = generatorWithSettings<MGraphLineGenerator>(graphLineSettings(1, 0, 0));
        QByteArray bytes = objectBytes(set.get());
        bytes.chop(4);
        topickit::putInt32(bytes, int(bytes.size()) - 16, 1);
        std::unique_ptr<CObject> loaded(loadedObject(bytes));
        auto* old = dynamic_cast<MGraphLineGenerator*>(loaded.get());
        QVERIFY(old);
        QCOMPARE(old->p_bSpecialLines, 1);
        QCOMPARE(old->p_nComplexity, 1);
        QCOMPARE(old->dialog()->p_bSpecialLines, 1);

        bytes = objectBytes(set.get());
        topickit::putInt32(bytes, int(bytes.size()) - 8, 7);
        loaded.reset(loadedObject(bytes));
        QCOMPARE(dynamic_cast<MGraphLineGenerator*>(loaded.get())->p_nComplexity, 3);
    }
};

VELTO_TEST_CLASS(TstGraphLine)
#include "tst_graphline.moc"
