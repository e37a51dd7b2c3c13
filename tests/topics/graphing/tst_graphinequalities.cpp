// Graphing one-variable inequalities: the test solves the shown inequality itself (a negative
// coefficient reverses the relation) and draws the number line it expects, which the answer must
// equal and no distractor may; in complexity 1 the answer inequality must draw the line shown.
// Then the value ranges, the shapes, the subclass and the stored settings.

#include "graphingchecks.h"
#include "mgraphinequalitiesgenerator.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "topictestkit.h"

#include <QTest>

#include <memory>

namespace {

using GraphIneqSettings = MGraphInequalitiesSettings;

// Multiple choice is on unless the last argument says otherwise. The parameter order is also the
// order in which the fields are stored, apart from multiple choice, which is stored first.
GraphIneqSettings graphIneqSettings(int format, int side, int negation, int complexity, int graph, int mc = 1)
{
    GraphIneqSettings s;
    s.p_bMultipleChoice = mc;
    s.p_nNumberFormat = format;
    s.p_nVariableSide = side;
    s.p_nNegation = negation;
    s.p_nComplexity = complexity;
    s.p_bProvideGraph = graph;
    return s;
}

// The largest absolute value a number format may produce. Every format other than 0, 1 and 2 falls
// through to 13, which gives a line of -14 to 14.
int graphIneqBound(int format)
{
    return format == 0 ? 6 : format == 1 ? 2 : format == 2 ? 3 : 13;
}

// The number line the test expects for "value relation" solved: -(b+1)..b+1 at that length, the
// ray in blue, the line in black.
std::unique_ptr<MShape> graphIneqExpectedLine(int bound, double length, const ExactFraction& value, int relation)
{
    // The line runs one unit past the bound on each side: bound 6 gives -7 to 7. A boundary at the
    // very limit therefore still has a piece of line beyond it for its ray.
    MLineGraph line(-(bound + 1), bound + 1, length);
    const double v = value.toDouble();
    const bool closed = relation == RELATION_LESS_EQUAL || relation == RELATION_GREATER_EQUAL;
    // The flags at the two ends say whether the end belongs to the ray, and an unbounded end gets
    // 0. So x ≤ 3 becomes (0, low, 3, 1) and x > -2 becomes (0, -2, high, 0).
    if (relation == RELATION_LESS || relation == RELATION_LESS_EQUAL)
        line.addInterval(MInterval(0, MInterval::UnboundedLow, v, closed ? 1 : 0));
    else
        line.addInterval(MInterval(closed ? 1 : 0, v, MInterval::UnboundedHigh, 0));
    // The result is compared with isEqual, so the length, the colours and the way the ray is added
    // as a child of the line are all part of what is expected. Changing one here makes correct
    // answers fail.
    std::unique_ptr<MShape> figure(line.toShape(0, 255, 7.0, 0));
    figure->addChild(line.intervalsShape(0xFF0000, 255));
    return figure;
}

// Multiplying or dividing by a negative number turns the relation round but keeps whether the
// boundary is included: < becomes >, and ≤ becomes ≥. The default branch serves
// RELATION_GREATER_EQUAL.
int graphIneqReversed(int relation)
{
    switch (relation) {
    case RELATION_LESS:
        return RELATION_GREATER;
    case RELATION_GREATER:
        return RELATION_LESS;
    case RELATION_LESS_EQUAL:
        return RELATION_GREATER_EQUAL;
    default:
        return RELATION_LESS_EQUAL;
    }
}

// The single letter of an inequality.
char graphIneqLetter(const MInequality& inequality)
{
    int count = 0;
    char letters[8] = {};
    inequality.collectVariableLetters(&count, letters, true, true);
    // No letter at all, or more than one, gives 0, which graphIneqSolve takes as a sign to give
    // up.
    return count == 1 ? letters[0] : 0;
}

// The value of one side with the letter replaced by t. The replacement is made in a copy, since
// the side belongs to the question and is evaluated again for the other t. A side without the
// letter gives its constant for every t.
ExactFraction graphIneqSideAt(const MExpression& side, char letter, int t)
{
    MExpression e(side);
    e.substitute(letter, MExpression(t), 1);
    return exactValueOf(e);
}

// The inequality solved by the test: t relation value.
struct GraphIneqSolved
{
    // Starts as failed, so each early return of graphIneqSolve hands back a result whose value.ok
    // is false. The relation means nothing until that has been tested.
    ExactFraction value = ExactFraction::failed();
    int relation = 0;
};

// Solves by sampling instead of rearranging: the difference of the sides is linear in the letter,
// so its values at 0 and 1 fix it. For -2x < 6, f0 is -6, f1 is -8 and k is -2; the boundary is 6
// / -2 = -3 and the negative k turns < round, giving x > -3. With the constant on the left, 3 > x
// gives f0 = 3, f1 = 2 and k = -1, hence x < 3.
GraphIneqSolved graphIneqSolve(const MInequality& shown)
{
    GraphIneqSolved solved;
    const char letter = graphIneqLetter(shown);
    if (!letter)
        return solved;
    // left - right = k·t + f0
    const ExactFraction f0 = graphIneqSideAt(shown.left(), letter, 0) + -graphIneqSideAt(shown.right(), letter, 0);
    const ExactFraction f1 = graphIneqSideAt(shown.left(), letter, 1) + -graphIneqSideAt(shown.right(), letter, 1);
    const ExactFraction k = f1 + -f0;
    // A slope of 0 means that the letter cancels out: there is no boundary, and the division below
    // would be by zero.
    if (!k.ok || !f0.ok || k.n == 0)
        return solved;
    solved.value = -f0 / k;
    solved.relation = k.n < 0 ? graphIneqReversed(shown.relation()) : shown.relation();
    return solved;
}

// Gives null for a null list, for a list that has not exactly one element and for an element of
// another kind, so callers need just one test. graphIneqInequality does the same for inequalities.
const MShape* graphIneqShape(const MMathList* list)
{
    return list && list->count() == 1 ? list->at(0)->shape() : nullptr;
}

const MInequality* graphIneqInequality(const MMathList* list)
{
    return list && list->count() == 1 ? list->at(0)->inequality() : nullptr;
}

// The answer check of the settings' bound (the kit's question check has refused an answer's ray
// alone in a feature before it).
AnswerCheck graphIneqCheck(int bound)
{
    // The bound is captured by value, because the check is run long after this function has
    // returned.
    return [bound](const MExpQuestion& q) -> QString {
        // The question itself tells which task it is: a drawn line means that an inequality is to
        // be written, anything else that one is to be graphed. The check therefore needs no
        // complexity setting.
        const MShape* shownLine = graphIneqShape(&q.questionMath());
        if (!shownLine) {
            // Complexity 0: the shown inequality, solved here, draws the answer and no distractor.
            const MInequality* shown = graphIneqInequality(&q.questionMath());
            if (!shown)
                return QStringLiteral("the question shows neither an inequality nor a line");
            const GraphIneqSolved solved = graphIneqSolve(*shown);
            if (!solved.value.ok)
                return QStringLiteral("the shown inequality cannot be solved");
            const std::unique_ptr<MShape> expected = graphIneqExpectedLine(bound, 2.1, solved.value, solved.relation);
            for (int i = 0; i < 5; ++i) {
                const MShape* drawn = graphIneqShape(q.choice(i));
                if (!drawn)
                    return QStringLiteral("choice %1 is no number line").arg(i);
                // The two sides differ in just the two faulty cases: the correct choice does not
                // match the expected line, or a distractor does. One comparison thus covers both,
                // and the message is chosen by which choice it was.
                if ((expected->isEqual(drawn) != 0) != (i == q.correctChoice()))
                    return i == q.correctChoice() ? QStringLiteral("the answer is not the line of %1 %2")
                                                        .arg(solved.value.text())
                                                        .arg(solved.relation)
                                                  : QStringLiteral("distractor %1 draws the answer").arg(i);
            }
            return QString();
        }
        // Complexity 1: the answer inequality draws the line shown; no distractor does.
        for (int i = 0; i < 5; ++i) {
            const MInequality* choice = graphIneqInequality(q.choice(i));
            if (!choice)
                return QStringLiteral("choice %1 is no inequality").arg(i);
            // One character on the left is the bare variable, so a choice such as 2x < 6 is
            // refused even if it describes the right line.
            if (MExpression(choice->left()).toPlainText().length() != 1)
                return QStringLiteral("choice %1 has more than the variable on the left").arg(i);
            const GraphIneqSolved solved = graphIneqSolve(*choice);
            if (!solved.value.ok)
                return QStringLiteral("choice %1 cannot be solved").arg(i);
            const std::unique_ptr<MShape> line = graphIneqExpectedLine(bound, 2.25, solved.value, solved.relation);
            // Each choice is solved and drawn, and the drawings are compared. Two inequalities
            // that are written differently but have the same solution therefore count as the same.
            if ((line->isEqual(shownLine) != 0) != (i == q.correctChoice()))
                return i == q.correctChoice() ? QStringLiteral("the answer does not draw the line shown")
                                              : QStringLiteral("distractor %1 draws the line shown").arg(i);
        }
        return QString();
    };
}

// The bound follows from the number format of the settings. Callers also pass a generator
// directly, which serves as its own settings, so the check fits the set as it stands at the time
// of the call.
TopicRun graphIneqRun(const GraphIneqSettings& s, int count, unsigned seed)
{
    return kindRun(MGraphInequalitiesGenerator::IdentityKind, count, seed, graphIneqCheck(graphIneqBound(s.p_nNumberFormat)));
}

// Names in stored order, each with the highest value the tests here use. newSetAndStorage counts
// byte offsets from the end of this order: the graph flag is last and the complexity just before
// it.
const QList<StoredSetting> graphIneqStoredFields = {{"p_bMultipleChoice", 1}, {"p_nNumberFormat", 2},
                                                    {"p_nVariableSide", 2},   {"p_nNegation", 2},
                                                    {"p_nComplexity", 1},     {"p_bProvideGraph", 1}};

} // namespace

// Makes the settings usable as a test column in answers_data. It has to stay outside the unnamed
// namespace, since the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(MGraphInequalitiesSettings)

class TstGraphInequalities : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MGraphInequalitiesGenerator", "MInequalityForGraphGenerator"}); }
    void keysAtEveryPreset()
    {
        // The run is built anew for each preset, because the bound depends on that preset's number
        // format.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return graphIneqRun(dynamic_cast<MGraphInequalitiesGenerator&>(set), 0, 0); }));
    }

    // No wrong choice leaves the answer the only ray at its boundary, pointing its way or with its
    // end, with three, four or five choices shown: a seed that gave "x ≤ 3" beside rays from −3 only,
    // then runs of graphing and of writing inequalities.
    void noFeatureOfTheAnswerAlone_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("choices");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("count");
        QTest::newRow("the seed") << QByteArray("MGraphInequalitiesGenerator") << "easy" << 4 << 20261219u << 11;
        // A preset switches the writing class to graphing; its factory settings write inequalities.
        const QPair<const char*, const char*> sets[] = {{"MGraphInequalitiesGenerator", "easy"},
                                                        {"MGraphInequalitiesGenerator", "hard"},
                                                        {"MInequalityForGraphGenerator", "factory"}};
        // Three sets with three, four and five choices give nine rows of 150 questions, besides
        // the single row above.
        for (const auto& [name, preset] : sets) {
            for (int choices = 3; choices <= 5; ++choices)
                QTest::addRow("%s, %s, %d choices", name, preset, choices)
                    << QByteArray(name) << QString::fromLatin1(preset) << choices << 71u << 150;
        }
    }
    void noFeatureOfTheAnswerAlone()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, choices);
        QFETCH(unsigned, seed);
        QFETCH(int, count);
        TopicQuestions questions;
        // The check is left empty here: graphIneqCheck reads five choices, which a question
        // showing three or four does not fit.
        QVERIFY_KIT(
            graphingQuestionsShowing(className, preset, choices, kindRun(0, count, seed, AnswerCheck()), &questions));
        for (const auto& q : questions) {
            QVERIFY(q && q->numChoices() == choices);
            for (int i = 0; i < choices; ++i) {
                topickit::ChoiceRay ray;
                // Every choice, drawn or written, must be readable as a ray before the choices are
                // compared with each other; otherwise the question is reported here as it stands.
                QVERIFY2(topickit::choiceRay(*q->choice(i), &ray), qPrintable(topickit::describe(*q)));
            }
            // An empty text means that the answer shares each of its features with some other
            // choice.
            const QString lone = topickit::loneKeyFeatureFault(*q);
            QVERIFY2(lone.isEmpty(), qPrintable(lone + QStringLiteral(": ") + topickit::describe(*q)));
        }
    }

    void answers_data()
    {
        QTest::addColumn<GraphIneqSettings>("settings");
        // Each format gets three rows that together go through every side, every negation setting
        // and a graph both on and off. The middle row also passes 0 for multiple choice, so
        // free-response sets are covered.
        for (int format = 0; format <= 2; ++format) {
            QTest::addRow("format %d, left, never, graph", format) << graphIneqSettings(format, 0, 0, 0, 1);
            QTest::addRow("format %d, right, always, no graph", format) << graphIneqSettings(format, 1, 2, 0, 0, 0);
            QTest::addRow("format %d, either, sometimes, graph", format) << graphIneqSettings(format, 2, 1, 0, 1);
        }
        // A graph is asked for here although the task is writing; answers() demands that no shape
        // appears all the same.
        QTest::newRow("writing, graph asked") << graphIneqSettings(0, 2, 1, 1, 1);
        QTest::newRow("writing, decimals stored") << graphIneqSettings(2, 0, 0, 1, 0);
    }
    // Answers and distractors against the test's own solution; value ranges, identity, shapes.
    void answers()
    {
        QFETCH(GraphIneqSettings, settings);
        auto generator = generatorWithSettings<MGraphInequalitiesGenerator>(settings);
        TopicQuestions questions;
        // The seed combines format and side, for instance 6600 + 20 + 1 = 6621 for format 2 on the
        // right. The two writing rows therefore share their seeds with graphing rows of the same
        // format and side.
        QVERIFY_KIT(generateTopicQuestions(*generator, graphIneqRun(settings, 300, 6600 + settings.p_nNumberFormat * 10
                                                                                        + settings.p_nVariableSide),
                                           &questions));
        const int b = graphIneqBound(settings.p_nNumberFormat);
        bool zeroSeen = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            // The record keeps the value in thousandths, so that fractions and decimals fit a
            // whole number: 2500 stands for 5/2.
            const ExactFraction value = ExactFraction::of(q->identityConstant(1), 1000);
            QVERIFY2(std::abs(value.toDouble()) <= b, qPrintable(text));
            // Noted before the writing questions leave the loop, so the two zero checks at the end
            // apply to those rows as well.
            zeroSeen = zeroSeen || value.n == 0;
            const int relation = q->identityConstant(2);
            QVERIFY(relation == 40 || relation == 50 || relation == 60 || relation == 70);
            if (settings.p_nComplexity == 1) {
                QCOMPARE(q->labelText().toQString(), QStringLiteral("Write an inequality: "));
                QCOMPARE(q->identityConstant(3) + q->identityConstant(4), 0);
                QVERIFY(!q->workShape() && !q->answerShape());
                continue;
            }
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Graph: "));
            // "Always" must record 1 and "never" 0. For "sometimes" the constant is compared with
            // itself, since either value is right there.
            QCOMPARE(q->identityConstant(3), settings.p_nNegation == 2 ? 1 : settings.p_nNegation == 0 ? 0 : q->identityConstant(3));
            // Left is recorded as 1 and right as 2, one more than the setting. With "either" there
            // is no fixed value to expect.
            if (settings.p_nVariableSide < 2)
                QCOMPARE(q->identityConstant(4), settings.p_nVariableSide + 1);
            const MInequality* shown = graphIneqInequality(&q->questionMath());
            QVERIFY(shown);
            // The minus sign may be the typographic U+2212 or a plain hyphen, so both are looked
            // for.
            if (settings.p_nNegation == 2)
                QVERIFY2(topickit::listPlainText(q->questionMath()).contains(QChar(0x2212))
                             || topickit::listPlainText(q->questionMath()).contains(QLatin1Char('-')),
                         qPrintable(text));
            // Both shapes come and go with the setting: each must be there when a graph is asked
            // for and absent when it is not.
            QCOMPARE(q->workShape() != nullptr, settings.p_bProvideGraph != 0);
            QCOMPARE(q->answerShape() != nullptr, settings.p_bProvideGraph != 0);
            if (q->workShape()) {
                // A blank line 2.25 in long.
                MLineGraph blank(-(b + 1), b + 1, 2.25);
                std::unique_ptr<MShape> expected(blank.toShape(0, 255, 7.0, 0));
                QVERIFY2(expected->isEqual(q->workShape()), qPrintable(text));
            }
        }
        // Format 0 has to produce a zero somewhere in 300 questions, while format 2 must not
        // produce any. Format 1 is left open.
        if (settings.p_nNumberFormat == 0)
            QVERIFY(zeroSeen);
        if (settings.p_nNumberFormat == 2)
            QVERIFY(!zeroSeen);
    }

    // "Always" shows -v and graphs the reversed relation; "Right side" puts the constant first.
    void negationAndSide()
    {
        // Right side and "always" together, so the recorded constants are 2 for the side and 1 for
        // the negation in every question.
        auto generator = generatorWithSettings<MGraphInequalitiesGenerator>(graphIneqSettings(0, 1, 2, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, graphIneqRun(*generator, 60, 6650), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(3), 1);
            QCOMPARE(q->identityConstant(4), 2);
            const MInequality* shown = graphIneqInequality(&q->questionMath());
            // The constant on the left: its value is the drawn boundary.
            QCOMPARE(exactValueOf(shown->left()).n * 1000 / exactValueOf(shown->left()).d,
                     qint64(q->identityConstant(1)));
        }
    }

    // A boundary of 0 still gets five different choices (the fifth from a new value).
    void zeroBoundaryGetsFiveChoices()
    {
        // Zero is its own negative, so a distractor made by changing the sign of the boundary
        // would be the answer again. That is why this value needs a test of its own.
        auto generator = generatorWithSettings<MGraphInequalitiesGenerator>(graphIneqSettings(0, 0, 0, 0, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, graphIneqRun(*generator, 400, 6660), &questions));
        int zeros = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            if (q->identityConstant(1) != 0)
                continue;
            ++zeros;
            int other = 0;
            // Counts the choices that exist and hold one element. That none of the four
            // distractors equals the answer is the part of graphIneqCheck, which the run above
            // carries.
            for (int i = 0; i < 5; ++i)
                other += q->choice(i) && q->choice(i)->count() == 1 ? 1 : 0;
            QCOMPARE(other, 5);
        }
        // Zero comes up by chance, so the run is long and must have met it at least once for the
        // test to mean anything.
        QVERIFY(zeros > 0);
    }

    // The subclass: complexity 1 from the start, loaded as itself with its stored complexity.
    void writingSubclass()
    {
        MInequalityForGraphGenerator writing;
        // The complexity is held twice, in the generator and in its dialog, and the constructor
        // has to set both.
        QCOMPARE(writing.p_nComplexity, 1);
        QCOMPARE(writing.dialog()->p_nComplexity, 1);
        QVERIFY_KIT(classRecordProblem("MInequalityForGraphGenerator"));
        threadSrand(3);
        // The description and directions are read after this call, since they are settled when a
        // question is generated.
        std::unique_ptr<MExpQuestion> q(writing.generateQuestion());
        QVERIFY(q);
        QCOMPARE(writing.description().toQString(), QStringLiteral("Writing Inequalities for Graphs"));
        QCOMPARE(writing.directions().toQString(), QStringLiteral("Write an inequality for each graph."));
        // Set to the opposite of what the constructor gives. If loading skipped the field, the
        // copy would come back with 1 and the comparison below would fail.
        writing.p_nComplexity = 0;
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(writing, &problem));
        QVERIFY2(copy, qPrintable(problem));
        // The cast shows that the copy is again the subclass; a plain MGraphInequalitiesGenerator
        // would give null here.
        auto* loaded = dynamic_cast<MInequalityForGraphGenerator*>(copy.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->p_nComplexity, 0);
        QVERIFY_KIT(savedAndReloadedProblem(writing, graphIneqRun(writing, 5, 6670)));
    }

    void newSetAndStorage()
    {
        MGraphInequalitiesGenerator generator;
        QCOMPARE(generator.directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Graphing Inequalities"));
        // After the leading 1 come the six settings in the order of graphIneqStoredFields, low
        // byte first. A new set has only the graph switched on.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 00000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        QVERIFY_KIT(classRecordProblem("MGraphInequalitiesGenerator"));
        threadSrand(4);
        // The question itself is not looked at: generating it replaces the starting directions
        // with the real ones.
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Draw a graph for each inequality."));
        generator.setQuestionFormat(8);
        // The block above shows that a new set starts with multiple choice off, so the 1 has to
        // come from setQuestionFormat.
        QCOMPARE(generator.dialog()->p_bMultipleChoice, 1);
        auto other = generatorWithSettings<MGraphInequalitiesGenerator>(graphIneqSettings(1, 2, 1, 0, 1));
        // Format 1, side 2 and negation 1 are not the values of a new set, so a field stored in
        // the wrong place or left at its default shows in the block.
        QVERIFY_KIT(settingsBlockProblem(*other, "01000000 01000000 01000000 02000000 01000000 00000000 01000000"));
        QVERIFY_KIT(cloneEquivalenceProblem(*other, graphIneqRun(*other, 10, 6680)));
        QVERIFY_KIT(commaDecimalProblem(*other, graphIneqRun(*other, 10, 6681)));
        auto decimals = generatorWithSettings<MGraphInequalitiesGenerator>(graphIneqSettings(2, 2, 1, 0, 1));
        QVERIFY_KIT(commaDecimalProblem(*decimals, graphIneqRun(*decimals, 10, 6682)));
        // Stored formats no dialog sets give the line of -14..14, which the check above does not assume.
        QVERIFY_KIT(hostileSettingsProblem(generator, graphIneqStoredFields,
                                           kindRun(MGraphInequalitiesGenerator::IdentityKind, 2, 6683, AnswerCheck())));
        // A stored complexity no dialog sets is clamped.
        QByteArray bytes = objectBytes(&generator);
        // The complexity is the last field but one, hence eight bytes from the end; the four after
        // it hold the graph flag.
        topickit::putInt32(bytes, int(bytes.size()) - 8, 7);
        std::unique_ptr<CObject> loaded(loadedObject(bytes));
        // The stored 7 comes back as 1, the highest valid complexity, and not as the 0 a new set
        // has.
        QCOMPARE(dynamic_cast<MGraphInequalitiesGenerator*>(loaded.get())->p_nComplexity, 1);
    }
};

// The moc output is included after this because the class uses Q_OBJECT in a source file and must
// be complete before its meta-object code is compiled.
VELTO_TEST_CLASS(TstGraphInequalities)
#include "tst_graphinequalities.moc"
