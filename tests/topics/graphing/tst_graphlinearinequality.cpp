// Graphing linear inequalities: the shown inequality must agree at every grid point with
// A·x + B·y R C of the identity record; the shading of the answer plane and of the correct choice
// must lie on the side that satisfies it, with a dashed boundary exactly for < and >; no distractor
// may draw the answer's half-plane. Then the boundary rules, the forms and the stored settings.

#include "graphingchecks.h"
#include "graphingplanes.h"
#include "mlabel.h"
#include "melementstyle.h"
#include "mgraphlinearinequalitygenerator.h"
#include "msimplepolygon.h"
#include "topictestkit.h"

#include <QTest>

#include <memory>

namespace {

using LinearIneqSettings = MGraphLinearInequalitySettings;

// The arguments run form, graph, multiple choice, while the stored order is multiple choice, form,
// graph. Multiple choice defaults to 1, so a test names it just to turn it off.
LinearIneqSettings linearIneqSettings(int form, int graph, int mc = 1)
{
    LinearIneqSettings s;
    s.p_bMultipleChoice = mc;
    s.p_nForm = form;
    s.p_bProvideGraph = graph;
    return s;
}

// Compares by the sign of lhs - rhs in exact arithmetic, so a point on the boundary gives exactly
// 0 and separates < from <=. The sign is read from the numerator alone, which needs a positive
// denominator. A code other than 40, 50, 60 or 70 holds nowhere.
bool linearIneqHolds(const ExactFraction& lhs, const ExactFraction& rhs, int relation)
{
    const ExactFraction d = lhs + -rhs;
    switch (relation) {
    case 40:
        return d.n < 0;
    case 50:
        return d.n > 0;
    case 60:
        return d.n <= 0;
    case 70:
        return d.n >= 0;
    default:
        return false;
    }
}

// The element of that name below the shape, depth first.
const MShape* linearIneqNamed(const MShape* shape, const char* name)
{
    // A null shape gives a null result, so callers can pass a missing plane straight in and report
    // the failure once.
    if (!shape)
        return nullptr;
    for (int i = 0; i < shape->childCount(); ++i) {
        const auto* child = dynamic_cast<const MShape*>(shape->childAt(i));
        if (!child)
            continue;
        // A child's own name is tested before its children are searched, so the first match in
        // drawing order wins. The starting shape itself is not tested.
        if (child->name() == CString(name))
            return child;
        if (const MShape* found = linearIneqNamed(child, name))
            return found;
    }
    return nullptr;
}

// One inequality a·x + b·y R c in whole numbers. For example, 2x - y >= -3 is {2, -1, -3, 70},
// which is y <= 2x + 3 rearranged.
struct LinearIneqRecord
{
    int a = 0, b = 0, c = 0, relation = 0;
    bool holdsAt(double x, double y) const
    {
        // The value is signed around the boundary. For {2, -1, -3, 70} the origin gives 0 - 0 + 3
        // = 3, which is >= 0, so the origin is shaded. Unlike linearIneqHolds, a code outside the
        // first three is taken as >=.
        const double v = a * x + b * y - c;
        return relation == 40 ? v < 0 : relation == 50 ? v > 0 : relation == 60 ? v <= 0 : v >= 0;
    }
    // Perpendicular distance to the boundary in plane units; a and b must not both be 0. For {2,
    // -1, -3} the origin lies 3 / √5, about 1.34, away.
    double distance(double x, double y) const { return std::abs(a * x + b * y - c) / std::hypot(a, b); }
};

// The shading of the plane lies where the record holds (the shaded piece farthest from the
// boundary is checked), and its boundary is dashed exactly for a strict relation.
QString linearIneqPlaneProblem(const MShape* plane, const LinearIneqRecord& record, double twipsPerUnit)
{
    const MShape* shading = linearIneqNamed(plane, "Shading");
    const MShape* curves = linearIneqNamed(plane, "Curve Group");
    // The first child of "Curve Group" is read below as the boundary line, so an empty group has
    // to be turned away here.
    if (!shading || !curves || curves->childCount() == 0)
        return QStringLiteral("no shaded inequality on the plane");
    const bool strict = record.relation == 40 || record.relation == 50;
    // The mask keeps the line style and drops the other bits of the pen code. Comparing the two
    // truth values catches both errors: a solid line for < or > and a dashed one for <= or >=.
    if (((curves->childAt(0)->style().penCode() & PenStyleMask) == PenStyleBigDash) != strict)
        return QStringLiteral("the boundary is %1 for relation %2")
            .arg(strict ? QStringLiteral("solid") : QStringLiteral("dashed"))
            .arg(record.relation);
    // Starting below 0 lets the first polygon win even when its centre lies on the boundary. With
    // no polygon at all the value stays -1 and fails the 0.05 test below.
    double best = -1;
    QPointF inside;
    for (int i = 0; i < shading->childCount(); ++i) {
        const auto* piece = dynamic_cast<const MSimplePolygon*>(shading->childAt(i));
        if (!piece || piece->points().isEmpty())
            continue;
        double sx = 0, sy = 0;
        for (const MPoint& p : piece->points()) {
            sx += p.x;
            sy += p.y;
        }
        // The mean of the corners, scaled from twips to plane units. No offset or flip is applied,
        // so the shape's origin must be the plane's origin and its y must grow the same way as the
        // record's y.
        const QPointF centre(sx / piece->points().size() / twipsPerUnit, sy / piece->points().size() / twipsPerUnit);
        const double d = record.distance(centre.x(), centre.y());
        if (d > best) {
            best = d;
            inside = centre;
        }
    }
    // A centre this close to the line can't tell the sides apart, since rounding could decide the
    // sign. It is reported as a failure, so a plane with nothing but slivers along the boundary
    // doesn't pass.
    if (best < 0.05)
        return QStringLiteral("no shaded piece away from the boundary");
    if (!record.holdsAt(inside.x(), inside.y()))
        return QStringLiteral("the shading at (%1, %2) does not satisfy the inequality").arg(inside.x()).arg(inside.y());
    return QString();
}

// The key check handed to the generated runs. It works from the identity constants outwards: first
// the shown inequality, then the correct choice, then the answer plane if there is one, and last
// the distractors. An empty string means the question passed.
QString linearIneqKeyProblem(const MExpQuestion& q)
{
    const LinearIneqRecord record{q.identityConstant(1), q.identityConstant(2), q.identityConstant(3),
                                  q.identityConstant(4)};
    // Anything but exactly one expression becomes null here, so a question without one and a
    // question with two fail with the same message.
    const MInequality* shown = q.questionMath().count() == 1 ? q.questionMath().at(0)->inequality() : nullptr;
    if (!shown)
        return QStringLiteral("the question shows no inequality");
    // The 13 by 13 whole-number points are compared by truth value, not by form, so a rearranged
    // inequality passes. 2x - y < 3 and y > 2x - 3 both hold at (0, 0) and both fail at (2, 1),
    // which lies on the line.
    for (int x = -6; x <= 6; ++x) {
        for (int y = -6; y <= 6; ++y) {
            const bool shownHolds =
                linearIneqHolds(graphingSideAt(shown->left(), x, y), graphingSideAt(shown->right(), x, y), shown->relation());
            // Widening to 64 bits before multiplying keeps the products from overflowing int,
            // whatever constants the record holds.
            const bool recordHolds = linearIneqHolds(ExactFraction::of(qint64(record.a) * x + qint64(record.b) * y),
                                                     ExactFraction::of(record.c), record.relation);
            if (shownHolds != recordHolds)
                return QStringLiteral("at (%1, %2) the shown inequality and the record disagree").arg(x).arg(y);
        }
    }
    // A choice plane is 1872 twips for 12 units, so 156 twips to a unit; the answer plane below is
    // larger, at 2880 / 12 = 240. The wrong scale would move the centres and make the side test
    // meaningless.
    QString problem = linearIneqPlaneProblem(graphingShapeOf(q.choice(q.correctChoice())), record, 1872.0 / 12);
    if (!problem.isEmpty())
        return QStringLiteral("answer choice: ") + problem;
    // A question without an answer plane passes this step; answers() checks separately that the
    // plane is there exactly when the graph setting is on.
    if (q.answerShape()) {
        problem = linearIneqPlaneProblem(q.answerShape(), record, 2880.0 / 12);
        if (!problem.isEmpty())
            return QStringLiteral("answer plane: ") + problem;
    }
    const MShape* answer = graphingShapeOf(q.choice(q.correctChoice()));
    // All five choices must be planes, the correct one included. Distractors are compared with the
    // answer but not with each other.
    for (int i = 0; i < 5; ++i) {
        const MShape* other = graphingShapeOf(q.choice(i));
        if (!other)
            return QStringLiteral("choice %1 is no plane").arg(i);
        if (i != q.correctChoice() && other->isEqual(answer))
            return QStringLiteral("distractor %1 draws the answer's half-plane").arg(i);
    }
    return QString();
}

TopicRun linearIneqRun(int count, unsigned seed)
{
    return kindRun(MGraphLinearInequalityGenerator::IdentityKind, count, seed, linearIneqKeyProblem);
}

const QList<StoredSetting> linearIneqStoredFields = {{"p_bMultipleChoice", 1}, {"p_nForm", 1}, {"p_bProvideGraph", 1}};

} // namespace

// Lets the settings travel through QTest's data table as a column type. Qt needs the macro at
// global scope, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(MGraphLinearInequalitySettings)

class TstGraphLinearInequality : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MGraphLinearInequalityGenerator"}); }
    void keysAtEveryPreset()
    {
        // The lambda ignores the generator it is given, because the same key check fits every
        // preset and format.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return linearIneqRun(0, 0); }));
    }

    // No wrong choice leaves the answer the only plane with its boundary line, shaded on its side or
    // with its line's style, with three, four or five choices shown: the seed whose first question,
    // y ≤ 2x + 3, was once shaded below alone, then runs at every preset.
    void noFeatureOfTheAnswerAlone_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("choices");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("count");
        // This row pins one seed and asks for a single question. The count of 1 is also what marks
        // the row for the exact text comparison in the test body.
        QTest::newRow("y <= 2x + 3, shaded below") << QStringLiteral("easy") << 4 << 20274845u << 1;
        // The seed grows by one per row, so the twelve preset rows use 73 to 84. Adding or
        // reordering presets or choice counts changes the questions that the later rows see.
        unsigned seed = 73;
        for (const char* preset : {"factory", "easy", "medium", "hard"}) {
            for (int choices = 3; choices <= 5; ++choices)
                QTest::addRow("%s, %d choices", preset, choices) << QString::fromLatin1(preset) << choices << seed++ << 150;
        }
    }
    void noFeatureOfTheAnswerAlone()
    {
        QFETCH(QString, preset);
        QFETCH(int, choices);
        QFETCH(unsigned, seed);
        QFETCH(int, count);
        TopicQuestions questions;
        QVERIFY_KIT(graphingQuestionsShowing("MGraphLinearInequalityGenerator", preset, choices,
                                             linearIneqRun(count, seed), &questions));
        // Confirms that the pinned seed still yields the inequality the row is named after;
        // otherwise the row would go on passing with some unrelated question.
        if (count == 1)
            QCOMPARE(topickit::listPlainText(questions.front()->questionMath()), QStringLiteral("y <= (2 * x) + 3"));
        for (const auto& q : questions) {
            QVERIFY(q && q->numChoices() == choices);
            for (int i = 0; i < choices; ++i) {
                topickit::ChoiceRay plane;
                // Each shown choice must first be readable as a line with a shaded side, so that
                // the comparison of features below has all its data.
                QVERIFY2(topickit::choiceRay(*q->choice(i), &plane) && !plane.side.isEmpty(),
                         qPrintable(topickit::describe(*q)));
            }
            // An empty text means no single feature picks out the key; otherwise the text names
            // the fault and is put in front of the question's description.
            const QString lone = topickit::loneKeyFeatureFault(*q);
            QVERIFY2(lone.isEmpty(), qPrintable(lone + QStringLiteral(": ") + topickit::describe(*q)));
        }
    }

    void answers_data()
    {
        QTest::addColumn<LinearIneqSettings>("settings");
        QTest::newRow("standard form, graph") << linearIneqSettings(0, 1);
        QTest::newRow("slope-intercept form, graph") << linearIneqSettings(1, 1);
        // This row turns multiple choice off, yet the run's key check still reads five choice
        // planes, so the choices have to be built in either format.
        QTest::newRow("slope-intercept form, no graph") << linearIneqSettings(1, 0, 0);
    }
    // Answers against the record; about 10 % vertical or horizontal boundaries, every other with a
    // whole y-intercept in -5..5 and a slope; the slope-intercept form isolates y (or x).
    void answers()
    {
        QFETCH(LinearIneqSettings, settings);
        auto generator = generatorWithSettings<MGraphLinearInequalityGenerator>(settings);
        TopicQuestions questions;
        // The seed is built from the settings, which gives the three rows 6701, 6703 and 6702 and
        // thus a separate sequence each.
        QVERIFY_KIT(generateTopicQuestions(*generator, linearIneqRun(300, 6700 + settings.p_nForm * 2 + settings.p_bProvideGraph),
                                           &questions));
        int special = 0;
        bool reversedShown = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            const int a = q->identityConstant(1), b = q->identityConstant(2), c = q->identityConstant(3);
            // The record keeps A at 0 or above. The sign cases below lean on this: with B = 0, A
            // is positive and isolating x can't turn the relation round.
            QVERIFY2(a >= 0, qPrintable(text));
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Graph: "));
            QCOMPARE(q->workShape() != nullptr, settings.p_bProvideGraph != 0);
            QCOMPARE(q->answerShape() != nullptr, settings.p_bProvideGraph != 0);
            // Without a graph the question must reserve blank space after it instead.
            if (!settings.p_bProvideGraph)
                QCOMPARE(q->spaceAfter(), 2272);
            if (a == 0 || b == 0) {
                ++special;
                // With A = 0 the line is y = C/B, otherwise x = C/A. The cut must be a whole
                // number from -5 to 5: C = 6 with B = -2 gives -3 and passes, while 4/3 keeps the
                // denominator 3 and fails.
                const ExactFraction cut = a == 0 ? ExactFraction::of(c, b) : ExactFraction::of(c, a);
                QVERIFY2(cut.d == 1 && std::abs(double(cut.n)) <= 5, qPrintable(text));
            } else {
                // Setting x = 0 leaves y = C/B. For 2x - y = -3 that is -3 / -1 = 3.
                const ExactFraction intercept = ExactFraction::of(c, b);
                QVERIFY2(intercept.d == 1 && std::abs(double(intercept.n)) <= 5, qPrintable(text));
            }
            const MInequality* shown = q->questionMath().at(0)->inequality();
            if (settings.p_nForm == 1) {
                const QString left = MExpression(shown->left()).toPlainText().toQString();
                QVERIFY2(left == QLatin1String(b == 0 ? "x" : "y"), qPrintable(text));
                // B < 0 shows the other relation: 2x - y < 3 as y > 2x - 3.
                if (b < 0) {
                    const int r = q->identityConstant(4);
                    // Dividing by a negative B swaps 40 with 50 and 60 with 70. For B >= 0 nothing
                    // is compared here, but the grid test in linearIneqKeyProblem still covers the
                    // relation.
                    const int flipped = r == 40 ? 50 : r == 50 ? 40 : r == 60 ? 70 : 60;
                    QCOMPARE(shown->relation(), flipped);
                    reversedShown = true;
                }
            } else {
                QCOMPARE(shown->relation(), q->identityConstant(4));
            }
        }
        // At about 10 % of 300 questions some 30 are expected. The wide limits leave room for
        // chance while still catching a share that has dropped out or doubled.
        QVERIFY2(special >= 12 && special <= 55, qPrintable(QString::number(special)));
        // Makes sure the negative B case really occurred, so that the flipped relation was tested
        // at least once.
        if (settings.p_nForm == 1)
            QVERIFY(reversedShown);
    }

    // A choice plane keeps the numbers under its shading, a tint that draws no line: only a number
    // its boundary runs through may move or be left out.
    void choiceNumbersUnderShadingKept()
    {
        auto generator = generatorWithSettings<MGraphLinearInequalityGenerator>(linearIneqSettings(1, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, linearIneqRun(20, 6720), &questions));
        // An empty plane of the same range and size as a choice supplies the full set of numbers
        // at their normal places. It has to outlive the labels taken from it.
        const std::unique_ptr<MGeometryGraph> bare(newGraphingPlane(MGraphLinearInequalityGenerator::PlaneRange,
                                                                    MGraphLinearInequalityGenerator::ChoicePlaneSize));
        const QList<MLabel*> numbers = planeTickLabels(*bare);
        QVERIFY(!numbers.isEmpty());
        int planes = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            for (int i = 0; i < 5; ++i) {
                const MShape* plane = graphingShapeOf(q->choice(i));
                const MShape* boundary = linearIneqNamed(plane, "Boundary");
                // A missing plane also stops the test here, since the search returns null for a
                // null shape; the plane is dereferenced just below.
                QVERIFY(boundary);
                ++planes;
                QStringList kept;
                for (const MLabel* tick : planeTickLabels(*plane))
                    kept << tick->name().toQString();
                for (const MLabel* tick : numbers) {
                    // Numbers are matched by name, not by place, so one that was moved counts as
                    // kept. One that is gone must have been crossed by the boundary at its normal
                    // place on the bare plane.
                    if (!kept.contains(tick->name().toQString()))
                        QVERIFY2(boundary->lineArtCrossesLabel(*tick, 15),
                                 qPrintable(QStringLiteral("%1, choice %2: %3 left out")
                                                .arg(topickit::describe(*q))
                                                .arg(i)
                                                .arg(tick->name().toQString())));
                }
            }
        }
        // 20 questions with 5 choices each; the count shows that the loops above really ran over
        // all the planes.
        QCOMPARE(planes, 100);
    }

    // The same inequality in both forms has one identity: a repeat.
    void sameInequalityInBothFormsIsARepeat()
    {
        auto standard = generatorWithSettings<MGraphLinearInequalityGenerator>(linearIneqSettings(0, 0));
        auto slope = generatorWithSettings<MGraphLinearInequalityGenerator>(linearIneqSettings(1, 0));
        TopicQuestions a;
        TopicQuestions b;
        // Both runs use the same seed and differ in the form setting alone, so question i of one
        // list is the counterpart of question i of the other.
        QVERIFY_KIT(generateTopicQuestions(*standard, linearIneqRun(5, 6710), &a));
        QVERIFY_KIT(generateTopicQuestions(*slope, linearIneqRun(5, 6710), &b));
        bool shownDifferently = false;
        for (int i = 0; i < 5; ++i) {
            shownDifferently = shownDifferently
                               || topickit::listPlainText(a[i]->questionMath()) != topickit::listPlainText(b[i]->questionMath());
            // Constants 1 to 4 are A, B, C and the relation. They must match before the form is
            // applied, or the same inequality could appear twice in different dress.
            for (int k = 0; k <= 6; ++k)
                QCOMPARE(a[i]->identityConstant(k), b[i]->identityConstant(k));
        }
        // Without this the test would also pass if the form setting had no effect on what is
        // shown.
        QVERIFY(shownDifferently);
    }

    void newSetAndStorage()
    {
        MGraphLinearInequalityGenerator generator;
        QCOMPARE(generator.spaceTrailing(), 2272);
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Sketch the graph of each linear inequality."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Graphing Linear Inequalities"));
        for (int form = 0; form <= 1; ++form) {
            // The form is set on the dialog, and the description is read after a question has been
            // generated. Before that, the set still answers with the general title checked above.
            generator.dialog()->p_nForm = form;
            threadSrand(form + 1);
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            QCOMPARE(generator.description().toQString(),
                     form == 0 ? QStringLiteral("Graphing Linear Inequalities Using Standard Form")
                               : QStringLiteral("Graphing Linear Inequalities Using Slope-Intercept Form"));
        }
        generator.setQuestionFormat(8);
        QCOMPARE(generator.dialog()->p_bMultipleChoice, 1);
        // The stored bytes depend on the state left by the steps above: the loop ended with form
        // 1, and the format call was made just before. Reordering these steps changes what is
        // compared.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 01000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 3));
        QVERIFY_KIT(classRecordProblem("MGraphLinearInequalityGenerator"));
        // Form and graph are 0 here, while a new set starts with both at 1, so a reload that fell
        // back to the starting values would be noticed.
        auto other = generatorWithSettings<MGraphLinearInequalityGenerator>(linearIneqSettings(0, 0, 0));
        QVERIFY_KIT(savedAndReloadedProblem(*other, linearIneqRun(4, 6720)));
        QVERIFY_KIT(cloneEquivalenceProblem(*other, linearIneqRun(6, 6721)));
        QVERIFY_KIT(commaDecimalProblem(*other, linearIneqRun(6, 6722)));
        QVERIFY_KIT(hostileSettingsProblem(*other, linearIneqStoredFields, linearIneqRun(1, 6723)));
        QByteArray bytes = objectBytes(other.get());
        // Overwrites the form, which is followed by one more 32-bit value at the end of the
        // record, with an impossible -4. Loading must bring it back into range as 0.
        topickit::putInt32(bytes, int(bytes.size()) - 8, -4);
        std::unique_ptr<CObject> loaded(loadedObject(bytes));
        QCOMPARE(dynamic_cast<MGraphLinearInequalityGenerator*>(loaded.get())->p_nForm, 0);
    }
};

VELTO_TEST_CLASS(TstGraphLinearInequality)
#include "tst_graphlinearinequality.moc"
