// Systems by graphing: each shown system solved with the test's own arithmetic, the answer and the
// red answer drawing checked against it, the ranges and special cases, the wrong answers, the
// graph paper sizes and the stored settings.

#include "graphingchecks.h"
#include "meqsystemgraphinggenerator.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mverticallist.h"
#include "randomfunctions.h"
#include "recordingsink.h"
#include "systemwronganswer.h"
#include "topictestkit.h"

#include <QTest>

#include <memory>

namespace {

using SysGraphSettings = MEqSystemGraphingSettings;

// Builds one row's settings. The range code stands for a half-width E elsewhere in these tests: 0
// means 5, 1 means 10 and 2 means 20. Multiple choice is always switched on here, so a test of
// free response has to clear it afterwards, as answerShownOnceWithGraph does.
SysGraphSettings sysGraphSettings(int range, int form, int special, int xOnly, int graph)
{
    SysGraphSettings s;
    s.p_bMultipleChoice = 1;
    s.p_nRange = range;
    s.p_nForm = form;
    s.p_bIncludeSpecial = special;
    s.p_bXOnly = xOnly;
    s.p_bProvideGraph = graph;
    return s;
}

// Reads the two equations of the question into lines, first equation first. It returns false for
// any question that is not a single vertical list of exactly two equations of lines; lines may
// then be half filled, so a caller must not use them.
bool sysGraphLines(const MExpQuestion& q, GraphingLine lines[2])
{
    const MMathList& math = q.questionMath();
    // The order of the conditions matters: the count is tested before at(0) is read, and the list
    // pointer before lineCount is asked of it.
    if (math.count() != 1 || !math.at(0)->verticalList() || math.at(0)->verticalList()->lineCount() != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        const MEquation* eq = graphingEquationOf(math.at(0)->verticalList()->line(i));
        if (!eq)
            return false;
        lines[i] = graphingLineOf(*eq);
        if (!lines[i].isLine())
            return false;
    }
    return true;
}

// The answer of the two lines: "(x,y)", x alone, or one of the two texts.
QString sysGraphSolved(const GraphingLine& p, const GraphingLine& q, bool xOnly, ExactFraction* x = nullptr,
                       ExactFraction* y = nullptr)
{
    // Cramer's rule in exact fractions, for lines read as a·x + b·y = c. For x + y = 3 and x - y =
    // 1, det is 1·(-1) - 1·1 = -2, sx is (-3 - 1) / -2 = 2 and sy is (1 - 3) / -2 = 1, which gives
    // "(2,1)".
    const ExactFraction det = p.a * q.b + -(q.a * p.b);
    // A zero determinant has to leave before the divisions below. The lines then have the same
    // direction, so they either coincide or never meet. In both cases x and y are left as the
    // caller set them.
    if (det == ExactFraction::of(0))
        return p.sameAs(q) ? QStringLiteral("Infinite number of solutions") : QStringLiteral("No solution");
    const ExactFraction sx = (p.c * q.b + -(q.c * p.b)) / det;
    const ExactFraction sy = (p.a * q.c + -(q.a * p.c)) / det;
    if (x)
        *x = sx;
    if (y)
        *y = sy;
    return xOnly ? sx.text() : QStringLiteral("(%1,%2)").arg(sx.text(), sy.text());
}

// The answer solves both equations shown; the red answer drawing holds both lines, the point of a
// single solution and the answer under the paper; the record holds the two lines.
// The paper's twips per unit for the half-width e.
double sysGraphScale(int e)
{
    // The three paper widths are shared out over 2e units: e = 5 gives 2880 / 10 = 288, e = 10
    // gives 3600 / 20 = 180 and e = 20 gives 5256 / 40 = 131.4. A wrong e therefore puts every
    // converted coordinate off, not just the edge test.
    return (e >= 20 ? 5256.0 : e >= 10 ? 3600.0 : 2880.0) / (2 * e);
}

// Returns an empty string when the question passes, otherwise the first problem found. It solves
// the equations as shown and holds the answer text, the recorded constants and the answer drawing
// against that one result, so e must be the half-width of the set's range.
QString sysGraphKeyProblem(const MExpQuestion& q, int e)
{
    GraphingLine lines[2];
    if (!sysGraphLines(q, lines))
        return QStringLiteral("the question is no system of two lines");
    const QString answer = graphingCorrectText(q);
    // The kind of answer is read off its text, because the check is given only the question and e.
    // A pair starts with a bracket, and both special texts contain a small s; what is left is x
    // alone. For a special answer the flag has no effect, since sysGraphSolved returns its text
    // before looking at it.
    const bool xOnly = !answer.startsWith(QLatin1Char('(')) && !answer.contains(QLatin1Char('s'));
    ExactFraction x;
    ExactFraction y;
    const QString solved = sysGraphSolved(lines[0], lines[1], xOnly, &x, &y);
    // The answer text comes without spaces, so the expected text loses its own before the
    // comparison: "No solution" becomes "Nosolution". The message keeps the spaced form.
    QString expected = solved;
    expected.remove(QLatin1Char(' '));
    if (answer != expected)
        return QStringLiteral("the system solves to %1, the answer is %2").arg(solved, answer);
    for (int i = 0; i < 2; ++i) {
        // The record holds a, b and c of the first line in constants 1 to 3 and those of the
        // second in 4 to 6; for i = 1 the indexes are 1 + 3, 2 + 3 and 3 + 3.
        const GraphingLine recorded{ExactFraction::of(q.identityConstant(1 + 3 * i)),
                                    ExactFraction::of(q.identityConstant(2 + 3 * i)),
                                    ExactFraction::of(q.identityConstant(3 + 3 * i))};
        if (!recorded.sameAs(lines[i]))
            return QStringLiteral("the record of line %1 is %2, shown %3").arg(i).arg(recorded.text(), lines[i].text());
    }
    // A question without an answer drawing passes at this point. That a drawing exists when a
    // graph is asked for is checked in answers().
    if (const MShape* drawing = q.answerShape()) {
        const QList<GraphingDrawnLine> drawn = graphingDrawnLines(drawing, sysGraphScale(e));
        const bool sameLine = solved.startsWith(QLatin1String("Infinite"));
        // This holds for an infinite number of solutions too: two equations of the same line must
        // still give two drawn strokes.
        if (drawn.size() < 2)
            return QStringLiteral("the answer drawing holds %1 lines").arg(drawn.size());
        for (const GraphingDrawnLine& d : drawn) {
            // Colours are stored with blue in the high byte and red in the low one, so 0x0000FF is
            // pure red.
            if (d.colour != 0x0000FF)
                return QStringLiteral("a line of the answer drawing is not red");
            if (!graphingEndsOnWindowEdge(d, e))
                return QStringLiteral("the answer's line from (%1, %2) to (%3, %4) does not end on the paper's edge")
                    .arg(d.from.x())
                    .arg(d.from.y())
                    .arg(d.to.x())
                    .arg(d.to.y());
            // Both ends are held against the same equation. A stroke with one end on each line
            // would merely join the two lines, and testing the ends separately would let it
            // through.
            const bool onFirst = lines[0].holdsNear(d.from.x(), d.from.y()) && lines[0].holdsNear(d.to.x(), d.to.y());
            const bool onSecond = lines[1].holdsNear(d.from.x(), d.from.y()) && lines[1].holdsNear(d.to.x(), d.to.y());
            if (!onFirst && !onSecond)
                return QStringLiteral("a line of the answer drawing is on neither line");
        }
        Q_UNUSED(sameLine);
        // Each line is one stroke across the work plane's window (the answered picture draws the
        // answer as it is).
        const QString broken = graphingBrokenLinesProblem(*drawing, q.workShape() ? graphingGridBox(*q.workShape())
                                                                                  : QRectF());
        if (!broken.isEmpty())
            return QStringLiteral("answer drawing: ") + broken;
        const QList<QPointF> points = graphingDrawnPoints(drawing, sysGraphScale(e));
        // Points are compared in units of the paper, with a small tolerance because a scale such
        // as 131.4 has no exact binary value. With no single solution x and y were never filled
        // in, and a point that got past this loop would still fail the count further down.
        for (const QPointF& u : points) {
            if (std::abs(u.x() - x.toDouble()) > 1e-6 || std::abs(u.y() - y.toDouble()) > 1e-6)
                return QStringLiteral("the point is drawn at (%1, %2)").arg(u.x()).arg(u.y());
        }
        int labels = 0;
        for (int i = 0; i < drawing->childCount(); ++i) {
            if (const auto* dot = dynamic_cast<const MPointElement*>(drawing->childAt(i))) {
                if (dot->style().colorBgr() != 0x0000FF)
                    return QStringLiteral("the point is not red");
            }
            // The label goes through the same clean-up as the answer: the typographic minus U+2212
            // becomes a plain hyphen and spaces go, so "(−2, 3)" is compared as "(-2,3)".
            if (const auto* label = dynamic_cast<const MLabel*>(drawing->childAt(i))) {
                ++labels;
                QString text = topickit::listPlainText(label->content());
                text.replace(QChar(0x2212), QLatin1Char('-'));
                text.remove(QLatin1Char(' '));
                if (text != answer)
                    return QStringLiteral("the label reads %1").arg(text);
            }
        }
        // A single solution, whether given as a pair or as x alone, needs exactly one point; both
        // special answers need none. The label is required in every case, so a drawing that lost
        // its text fails here although the loop above found nothing wrong.
        const bool single = answer != QLatin1String("Nosolution") && !answer.startsWith(QLatin1String("Infinite"));
        if (points.size() != (single ? 1 : 0) || labels != 1)
            return QStringLiteral("%1 points and %2 labels on the answer drawing").arg(points.size()).arg(labels);
    }
    return QString();
}

// Bundles the check with a count and a seed. The default e = 5 fits range code 0 only; a run over
// a set of another range has to pass 10 or 20, or correct drawings are refused. The lambda holds e
// by value, so it stays valid after this function returns.
TopicRun sysGraphRun(int count, unsigned seed, int e = 5)
{
    return kindRun(MEqSystemGraphingGenerator::IdentityKind, count, seed,
                   [e](const MExpQuestion& q) { return sysGraphKeyProblem(q, e); });
}

// Each name is paired with the highest value the tests here use for it. The order is that of the
// stored block, which storedSettings and storedRangeOutsideTheDialog also rely on: a field added
// or moved there has to be moved here and in the byte offsets too.
const QList<StoredSetting> sysGraphStoredFields = {{"p_bMultipleChoice", 1}, {"p_nRange", 2}, {"p_bProvideGraph", 1},
                                                   {"p_bIncludeSpecial", 1}, {"p_bXOnly", 1}, {"p_nForm", 2}};

} // namespace

// Lets the settings travel through QTest::addColumn and QFETCH as a column type. The macro
// specialises a Qt template, so it has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(MEqSystemGraphingSettings)

class TstEqSystemGraphing : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MEqSystemGraphingGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) {
            // The half-width comes from the range of the set being tested, so each preset is
            // checked against its own paper. The cast to a reference throws if a row ever names a
            // class that is not this generator.
            const int range = dynamic_cast<MEqSystemGraphingGenerator&>(set).p_nRange;
            return sysGraphRun(0, 0, range == 0 ? 5 : range == 1 ? 10 : 20);
        }));
    }

    void answers_data()
    {
        // Nine rows cross every range with every form, with special cases and a graph. The three
        // rows after them cover what the cross leaves out: special cases off, and x alone with and
        // without a graph.
        QTest::addColumn<SysGraphSettings>("settings");
        for (int range = 0; range <= 2; ++range) {
            for (int form = 0; form <= 2; ++form)
                QTest::addRow("range %d, form %d, special", range, form) << sysGraphSettings(range, form, 1, 0, 1);
        }
        QTest::newRow("no special cases") << sysGraphSettings(0, 1, 0, 0, 1);
        // The one row without a graph, and so the one that reaches the branch in answers()
        // demanding that both shapes are absent.
        QTest::newRow("x only") << sysGraphSettings(0, 2, 1, 1, 0);
        QTest::newRow("x only, range 20") << sysGraphSettings(2, 0, 0, 1, 1);
    }
    // The answer solves the shown system; with the range E every coordinate of the solution lies
    // within E - 1 and is never 0, wrong pairs within E; special answers only with special cases
    // (where the texts still appear among the wrong answers); x-only choices are numbers or texts.
    void answers()
    {
        QFETCH(SysGraphSettings, settings);
        auto generator = generatorWithSettings<MEqSystemGraphingGenerator>(settings);
        TopicQuestions questions;
        const int e = settings.p_nRange == 0 ? 5 : settings.p_nRange == 1 ? 10 : 20;
        // The seed is put together from the settings so that rows draw different questions: range
        // 2, form 0, x only gives 8000 + 20 + 0 + 100 = 8120. The row without special cases shares
        // 8001 with the row of range 0, form 1.
        QVERIFY_KIT(generateTopicQuestions(*generator,
                                           sysGraphRun(250, 8000 + 10 * settings.p_nRange + settings.p_nForm
                                                                + 100 * settings.p_bXOnly,
                                                       e),
                                           &questions));
        int specialAnswers = 0;
        int specialWrong = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            GraphingLine lines[2];
            QVERIFY(sysGraphLines(*q, lines));
            ExactFraction x;
            ExactFraction y;
            // Solved with xOnly false whatever the setting, so that a single solution always
            // begins with a bracket here and the special cases can be told apart by that.
            const QString solved = sysGraphSolved(lines[0], lines[1], false, &x, &y);
            if (solved.startsWith(QLatin1Char('('))) {
                QVERIFY2(x.d == 1 && y.d == 1 && x.n != 0 && y.n != 0 && std::abs(double(x.n)) <= e - 1
                             && std::abs(double(y.n)) <= e - 1,
                         qPrintable(text));
            } else {
                ++specialAnswers;
                QVERIFY2(settings.p_bIncludeSpecial, qPrintable(text));
                // Only form 2 may show the same line twice; in forms 0 and 1 a special answer has
                // to be "No solution".
                QVERIFY2(settings.p_nForm == 2 || solved == QLatin1String("No solution"), qPrintable(text));
            }
            for (int i = 0; i < 5; ++i) {
                if (i == q->correctChoice())
                    continue;
                const QString choice = graphingChoiceText(*q, i);
                if (choice == QLatin1String("Nosolution") || choice == QLatin1String("Infinitenumberofsolutions")) {
                    ++specialWrong;
                    continue;
                }
                // Choices that are one of the two texts have been dealt with above, so an x-only
                // choice left here must be a whole number. The bounds of such numbers are tested
                // in wrongAnswersOfTheRanges.
                if (settings.p_bXOnly) {
                    const MExpression* value = choiceExpression(q.get(), i);
                    QVERIFY2(value && graphingExact(*value).d == 1, qPrintable(text));
                } else {
                    const MOrderedPair* pair = q->choice(i)->at(0)->orderedPair();
                    QVERIFY2(pair, qPrintable(text));
                    if (!solved.startsWith(QLatin1Char('('))) {
                        // Drawn afresh: within the range and never 0.
                        for (const MExpression* c : {&pair->x(), &pair->y()}) {
                            const ExactFraction v = graphingExact(*c);
                            QVERIFY2(v.n != 0 && std::abs(double(v.n)) <= e, qPrintable(text));
                        }
                    }
                }
            }
            if (settings.p_bProvideGraph) {
                // The paper's size is checked through the answer's lines ending on its edge.
                QVERIFY(q->workShape() && q->answerShape());
                QVERIFY(q->alwaysShowWorkShape() && !q->stillShowAnswerWithWorkShape());
            } else {
                QVERIFY(!q->workShape() && !q->answerShape());
            }
        }
        // Without this a row could pass although none of its 250 questions was special, and the
        // special branch above would have tested nothing.
        if (settings.p_bIncludeSpecial)
            QVERIFY(specialAnswers > 0);
        // Asked in every row, including the ones without special cases: the two texts must remain
        // possible wrong answers, or their absence would give the setting away.
        QVERIFY(specialWrong > 0);
    }

    void wrongAnswersOfTheRanges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("xOnly");
        // The column holds the half-width itself, not the range code 0 to 2 of the settings.
        for (int e : {5, 10, 20}) {
            QTest::addRow("E = %d", e) << e << false;
            QTest::addRow("E = %d, x only", e) << e << true;
        }
    }
    // From a fresh pair every wrong answer stays within -E..E and off 0; an x-only wrong answer is
    // the pair's x after the call.
    void wrongAnswersOfTheRanges()
    {
        QFETCH(int, range);
        QFETCH(bool, xOnly);
        // Seeding has to come before the pair is built, because its two coordinates are drawn from
        // the same random sequence as the calls that follow.
        threadSrand(8400 + range);
        MOrderedPair pair(MExpression(randomInt(-range, range, true)), MExpression(randomInt(-range, range, true)));
        int texts = 0;
        for (int call = 0; call < 400; ++call) {
            MMathObject out;
            // The pair is not put back between calls, so each call starts from what the last one
            // left. Over 400 calls a step that could leave the range or land on 0 has many chances
            // to show up.
            makeSystemWrongAnswer(pair, out, range, xOnly);
            const ExactFraction x = graphingExact(pair.x());
            const ExactFraction y = graphingExact(pair.y());
            // The pair is checked before the kind of answer is looked at, so the rule holds also
            // after a call that produced one of the texts.
            QVERIFY(x.d == 1 && y.d == 1 && x.n != 0 && y.n != 0);
            QVERIFY(std::abs(double(x.n)) <= range && std::abs(double(y.n)) <= range);
            if (out.text()) {
                ++texts;
                continue;
            }
            if (xOnly) {
                QVERIFY(out.expression());
                QVERIFY(graphingExact(*out.expression()) == x);
            } else {
                QVERIFY(out.orderedPair());
                QVERIFY(graphingExact(out.orderedPair()->y()) == y);
            }
        }
        // Between 1 and 59 texts in 400 calls: they have to occur, but stay below 15 percent of
        // the wrong answers.
        QVERIFY(texts > 0 && texts < 60);
    }

    // With parallel lines the answer drawing holds two parallel red lines, no point, and "No
    // solution" below the paper's lower-left corner.
    void parallelLinesDrawing()
    {
        // Form 0 with special cases on, since there the special answer is "No solution" and so the
        // lines are parallel.
        auto generator = generatorWithSettings<MEqSystemGraphingGenerator>(sysGraphSettings(0, 0, 1, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, sysGraphRun(120, 8101), &questions));
        int parallel = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            if (graphingCorrectText(*q) != QLatin1String("Nosolution"))
                continue;
            ++parallel;
            const MShape& plane = *q->answerShape();
            const QList<GraphingDrawnLine> drawn = graphingDrawnLines(&plane, sysGraphScale(5));
            // Exactly two, where sysGraphKeyProblem accepts two or more.
            QCOMPARE(drawn.size(), 2);
            QVERIFY(graphingDrawnPoints(&plane, sysGraphScale(5)).isEmpty());
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            // The corner is measured on the blank work plane rather than on the answer drawing,
            // whose label would itself widen the extents. Since y grows upwards here, minY is the
            // lower edge, and 144 twips below it is a tenth of an inch.
            q->workShape()->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0);
            bool labelled = false;
            for (int i = 0; i < plane.childCount(); ++i) {
                if (const auto* label = dynamic_cast<const MLabel*>(plane.childAt(i))) {
                    labelled = true;
                    QCOMPARE(label->anchor().x, double(minX));
                    QCOMPARE(label->anchor().y, double(minY - 144));
                }
            }
            // The comparisons above run only if a label is found, so without this flag a drawing
            // with none would pass.
            QVERIFY(labelled);
        }
        QVERIFY(parallel > 0);
    }

    // With a graph, a free-response question with its answer shown prints the answer once: as the
    // label under the answer graph, with no answer line besides (the key lists it as usual).
    void answerShownOnceWithGraph()
    {
        SysGraphSettings settings = sysGraphSettings(0, 0, 1, 0, 1);
        // Cleared before the generator is built from the settings, so that every question is made
        // as free response.
        settings.p_bMultipleChoice = 0;
        auto generator = generatorWithSettings<MEqSystemGraphingGenerator>(settings);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, sysGraphRun(60, 8102), &questions));
        int special = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString answer = q->choice(q->correctChoice())->toPlainText().toQString();
            // Only the special answers are followed, because their word can be counted in the
            // printed text. The question's own label, "Solve by graphing: ", does not contain it,
            // so each hit is a printing of the answer.
            if (!answer.contains(QLatin1String("solution")))
                continue;
            ++special;
            q->setAnswersRevealed(1);
            q->setNumbered(1);
            RecordingImageContext drawing;
            MIntPoint origin(0, 0);
            q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
            // Counts text pieces, not occurrences: a piece holding the word adds one. Zero would
            // mean that the answer was lost, two that it stands both under the graph and on an
            // answer line.
            int shown = 0;
            for (const RecordingSink::Text& t : drawing.sink.texts)
                shown += t.text.contains(QLatin1String("solution")) ? 1 : 0;
            QVERIFY2(shown == 1, qPrintable(QStringLiteral("%1 printed %2 times").arg(answer).arg(shown)));
        }
        QVERIFY(special > 0);
    }

    void texts()
    {
        auto generator = generatorWithSettings<MEqSystemGraphingGenerator>(sysGraphSettings(0, 2, 0, 1, 0));
        // Read before the first question on purpose: a new generator still has this fixed text and
        // a description without the form. Both are settled when a question is generated, so moving
        // this below generateQuestion would break it.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("SET DIRECTIONS BASED ON p_bXOnly"));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Solving Systems of Equations by Graphing"));
        threadSrand(30);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find x by graphing: "));
        QCOMPARE(generator->directions().toQString(),
                 QStringLiteral("Use graphing to find the x-coordinate of the solution to each system."));
        QCOMPARE(generator->description().toQString(),
                 QStringLiteral("Solving Systems of Equations, Graphing/Any Form"));
        // The settings are changed through the dialog object, and the texts are expected to follow
        // only after another question has been generated.
        generator->dialog()->p_bXOnly = 0;
        generator->dialog()->p_nForm = 0;
        q.reset(generator->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Solve by graphing: "));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Solve each system by graphing."));
        QCOMPARE(generator->description().toQString(),
                 QStringLiteral("Solving Systems of Equations, Graphing/Standard Form"));
    }

    void storedSettings()
    {
        MEqSystemGraphingGenerator generator;
        // Each group is a 32-bit number with its low byte first, so 02000000 is 2. After the
        // leading 1 come the six settings in the order of sysGraphStoredFields; a new set
        // therefore has special cases on, form 1 and everything else 0.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 00000000 01000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        QVERIFY_KIT(classRecordProblem("MEqSystemGraphingGenerator"));
        auto other = generatorWithSettings<MEqSystemGraphingGenerator>(sysGraphSettings(2, 2, 1, 1, 1));
        QVERIFY_KIT(settingsBlockProblem(*other, "01000000 01000000 02000000 01000000 01000000 01000000 02000000"));
        // The set has range code 2, so its runs must be given the half-width 20; the plain
        // generator further down has range 0 and uses the default of 5.
        QVERIFY_KIT(savedAndReloadedProblem(*other, sysGraphRun(6, 8201, 20)));
        QVERIFY_KIT(cloneEquivalenceProblem(*other, sysGraphRun(10, 8202, 20)));
        QVERIFY_KIT(commaDecimalProblem(generator, sysGraphRun(10, 8203)));
        // The run carries no answer check, because sysGraphKeyProblem needs one known half-width
        // and an altered range would not keep to it.
        QVERIFY_KIT(hostileSettingsProblem(generator, sysGraphStoredFields,
                                           kindRun(MEqSystemGraphingGenerator::IdentityKind, 2, 8204, nullptr)));
    }

    void storedRangeOutsideTheDialog_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("form");
        // The rows take the first value on either side of the valid ranges 0 to 2; the second also
        // stores a form far above its limit.
        QTest::newRow("range 3") << 3 << 1;
        QTest::newRow("range -1, form 7") << -1 << 7;
    }
    // A range no dialog sets means ±5; a form outside 0..2 is brought into range.
    void storedRangeOutsideTheDialog()
    {
        QFETCH(int, range);
        QFETCH(int, form);
        MEqSystemGraphingGenerator set;
        QByteArray bytes = objectBytes(&set);
        // The settings end the stored bytes, four bytes each. Counting back, the form is at -4, x
        // only at -8, special cases at -12, the graph at -16 and the range at -20. A field added
        // behind the form would shift both offsets used here.
        topickit::putInt32(bytes, int(bytes.size()) - 20, range);
        topickit::putInt32(bytes, int(bytes.size()) - 4, form);
        std::unique_ptr<CObject> object(loadedObject(bytes));
        auto* loaded = dynamic_cast<MEqSystemGraphingGenerator*>(object.get());
        QVERIFY(loaded);
        // An unknown range must come back as exactly 0, while for the form it is enough that the
        // value is a valid one.
        QCOMPARE(loaded->p_nRange, 0);
        QVERIFY(loaded->p_nForm >= 0 && loaded->p_nForm <= 2);
    }
};

// Because Q_OBJECT is used in a source file, the moc output has to be included below, after the
// class is complete; without it the class has no meta-object and does not link.
VELTO_TEST_CLASS(TstEqSystemGraphing)
#include "tst_eqsystemgraphing.moc"
