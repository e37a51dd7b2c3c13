// Writing linear equations: the line recovered from what each question gives (graph, slope and
// intercept, an equation, two points) with the test's own arithmetic; the written answer holds at
// two points of it and has the asked form; the wrong lines are other lines in the same form; the
// dialog's rule that the answer never asks for the form given, also for stored sets.

#include "graphingchecks.h"
#include "mlinearequationsgenerator.h"
#include "topictestkit.h"

#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using LinEqSettings = MLinearEquationsSettings;

// The parameters are the given kind first, then the form asked for. Multiple choice is fixed on
// because linEqKeyProblem reads all five choices by index.
LinEqSettings linEqSettings(int given, int answerForm)
{
    LinEqSettings s;
    s.p_bMultipleChoice = 1;
    s.p_nGiven = given;
    s.p_nAnswerForm = answerForm;
    return s;
}

// The given graph held in a math item: 2160 twips for -5..5.
constexpr double linEqGraphScale = 2160.0 / 10;

// A line of three failed fractions stands for a question that could not be read. linEqGiven
// returns it instead of a null, and callers find out through isLine().
GraphingLine linEqFailed()
{
    return {ExactFraction::failed(), ExactFraction::failed(), ExactFraction::failed()};
}

// The line the question gives.
GraphingLine linEqGiven(const MExpQuestion& q, int given)
{
    // The given kinds are 0 graph, 1 slope and intercept, 2 standard form, 3 slope-intercept form,
    // 4 any equation and 5 two points. Each branch ends in the same a, b, c line, so the later
    // checks need not know where it came from.
    const MMathList& math = q.questionMath();
    const ExactFraction zero = ExactFraction::of(0);
    const ExactFraction one = ExactFraction::of(1);
    switch (given) {
    case 0: {
        // The graph's line through two whole-numbered points read back from the drawing.
        const QList<GraphingDrawnLine> drawn = graphingDrawnLines(graphingShapeOf(&math), linEqGraphScale);
        // More than one line, or none, leaves open which line the question means, so both count as
        // unread.
        if (drawn.size() != 1)
            return linEqFailed();
        // Identity constants 2 to 4 hold the coefficients a, b and c in that order; constant 1
        // holds the given kind, as answers() checks.
        const GraphingLine recorded{ExactFraction::of(q.identityConstant(2)), ExactFraction::of(q.identityConstant(3)),
                                    ExactFraction::of(q.identityConstant(4))};
        // The recorded line is accepted only when the plane is found to show it in the expected
        // colour. The scale is 2160 / 10 = 216 twips for one unit, and a wrong scale would shift
        // every coordinate read back.
        if (graphingPlaneShowsProblem(graphingShapeOf(&math), recorded, 0xFF0000, linEqGraphScale).isEmpty())
            return recorded;
        return linEqFailed();
    }
    case 1: {
        // y = m·x + b through (0, b) and (1, m + b).
        const ExactFraction m = graphingNumberAt(math, 1);
        // The four items alternate between label and number, so the slope sits at index 1 and the
        // intercept at index 3.
        const ExactFraction b = graphingNumberAt(math, 3);
        if (math.count() != 4 || math.at(0)->plainText().toQString() != QLatin1String("Slope = "))
            return linEqFailed();
        // With m = 2 and b = 3 the points are (0, 3) and (1, 5). Since the two x values are 0 and
        // 1, this kind can never produce a vertical line.
        return graphingLineThrough(zero, b, one, m + b);
    }
    case 5: {
        // The pairs have to be at indexes 1 and 3 of exactly four items; what stands at 0 and 2 is
        // not looked at.
        if (math.count() != 4 || !math.at(1)->orderedPair() || !math.at(3)->orderedPair())
            return linEqFailed();
        const MOrderedPair* p1 = math.at(1)->orderedPair();
        const MOrderedPair* p2 = math.at(3)->orderedPair();
        return graphingLineThrough(graphingExact(p1->x()), graphingExact(p1->y()), graphingExact(p2->x()),
                                   graphingExact(p2->y()));
    }
    // Kinds 2, 3 and 4 all show one equation, and graphingLineOf reads it whatever its form.
    default:
        if (const MEquation* eq = graphingEquationOf(&math))
            return graphingLineOf(*eq);
        return linEqFailed();
    }
}

// Flattens a side of an equation to plain text so that the form checks can compare it or search it
// for the letters x and y.
QString linEqText(MExpression e)
{
    return e.toPlainText().toQString();
}

// The written equation has the form: slope-intercept "y = ..." (or "x = c" for a vertical line)
// with y alone on the left; standard form with whole A, B, C without common factor and A ≥ 0.
QString linEqFormProblem(const MEquation& eq, int answerForm)
{
    // The form check needs the equation as a line first: whether it is vertical decides which left
    // side is right, and something that is no line at all has no form to check.
    const GraphingLine line = graphingLineOf(eq);
    if (!line.isLine())
        return QStringLiteral("not a line");
    const QString left = linEqText(eq.left());
    if (answerForm == 1) {
        // A zero coefficient of y means a vertical line. It cannot be solved for y, so "x = 3" is
        // the accepted way to write it in this form.
        const bool vertical = line.b == ExactFraction::of(0);
        // The whole left side is compared, not just searched, so "2y" or "y - 1" fails here.
        if (left != (vertical ? QLatin1String("x") : QLatin1String("y")))
            return QStringLiteral("the left side is %1").arg(left);
        const QString right = linEqText(eq.right());
        // No line may have y on the right. An x there is normal for y = 2x + 1 and wrong only for
        // a vertical line, where the right side must be the constant.
        if (right.contains(QLatin1Char('y')) || (vertical && right.contains(QLatin1Char('x'))))
            return QStringLiteral("the right side is %1").arg(right);
        return QString();
    }
    // A·x + B·y = C read back: the right side is the constant, the left holds no constant.
    const ExactFraction rightValue = graphingSideAt(eq.right(), 0, 0);
    // At x = 0 and y = 0 only a constant term is left, so any value other than 0 means that a
    // constant stayed on the left.
    const ExactFraction leftZero = graphingSideAt(eq.left(), 0, 0);
    if (!(leftZero == ExactFraction::of(0)) || linEqText(eq.right()).contains(QLatin1Char('x'))
        || linEqText(eq.right()).contains(QLatin1Char('y')))
        return QStringLiteral("not A·x + B·y = C");
    // With no constant on the left, its value at (1, 0) is A and at (0, 1) is B. For 2x + 3y these
    // are 2 and 3.
    const ExactFraction a = graphingSideAt(eq.left(), 1, 0);
    const ExactFraction b = graphingSideAt(eq.left(), 0, 1);
    // The denominator d of a whole number is 1, so 1/2·x + y = 3 is refused because of A.
    if (a.d != 1 || b.d != 1 || rightValue.d != 1)
        return QStringLiteral("a coefficient is not whole");
    // A = 0 passes, which lets horizontal lines through. The sign of B is not checked in that
    // case.
    if (a.n < 0)
        return QStringLiteral("A is negative");
    long long g = 0;
    // Starting from 0 works because gcd(0, v) is v, and a zero coefficient leaves the result
    // unchanged. 2x + 4y = 6 gives 2 and fails, while 2x + 3y = 6 gives 1. The signs are removed
    // first so that only the size of each number counts.
    for (const ExactFraction& v : {a, b, rightValue})
        g = std::gcd(g, (long long)(v.n < 0 ? -v.n : v.n));
    if (g > 1)
        return QStringLiteral("A, B and C have the common factor %1").arg(g);
    return QString();
}

// Returns an empty string when the question passes, otherwise the first problem found. The order
// matters: the line read from the question comes first, because the answer and the wrong choices
// are both measured against it.
QString linEqKeyProblem(const MExpQuestion& q, int given, int answerForm)
{
    const GraphingLine line = linEqGiven(q, given);
    if (!line.isLine())
        return QStringLiteral("no line read from the question");
    const MEquation* answer = graphingEquationOf(q.choice(q.correctChoice()));
    if (!answer)
        return QStringLiteral("the answer is no equation");
    // Two points fix a line, so an equation that holds at both is the same line however it is
    // scaled or arranged. An equation that is no line at all is left to linEqFormProblem, which
    // runs right after this.
    for (const auto& point : line.twoPoints()) {
        const GraphingLine written = graphingLineOf(*answer);
        if (!written.holdsAt(point.first, point.second))
            return QStringLiteral("the answer %1 does not hold at (%2, %3)")
                .arg(written.text(), point.first.text(), point.second.text());
    }
    QString problem = linEqFormProblem(*answer, answerForm);
    if (!problem.isEmpty())
        return QStringLiteral("answer: ") + problem;
    // The wrong choices must differ from the answer as lines, not only as text, so the answer's
    // line written another way would also be reported. They must have the asked form too, or the
    // form alone would give the answer away.
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice())
            continue;
        const MEquation* wrong = graphingEquationOf(q.choice(i));
        if (!wrong)
            return QStringLiteral("choice %1 is no equation").arg(i);
        if (graphingLineOf(*wrong).sameAs(line))
            return QStringLiteral("choice %1 is the answer's line").arg(i);
        problem = linEqFormProblem(*wrong, answerForm);
        if (!problem.isEmpty())
            return QStringLiteral("choice %1: ").arg(i) + problem;
    }
    // Kind 4 may show an equation of either form, so it could happen to be the answer itself. The
    // pointer is not null here: for this kind linEqGiven gives a failed line when there is no
    // equation, and the function has then already returned.
    if (given == 4 && graphingEquationOf(&q.questionMath())->isEqual(*answer))
        return QStringLiteral("the question shows its answer");
    return QString();
}

// Ties a key check for one pair of settings to a question count and a seed. The lambda holds
// copies of both numbers, so the run stays usable after this function returns.
TopicRun linEqRun(int given, int answerForm, int count, unsigned seed)
{
    return kindRun(MLinearEquationsGenerator::IdentityKind, count, seed, [given, answerForm](const MExpQuestion& q) {
        return linEqKeyProblem(q, given, answerForm);
    });
}

// The number beside each field is its highest valid value: the given kind runs from 0 to 5 and the
// answer form from 0 to 1. The names must match the stored field names.
const QList<StoredSetting> linEqStoredFields = {{"p_bMultipleChoice", 1}, {"p_nGiven", 5}, {"p_nAnswerForm", 1}};

} // namespace

// Lets addColumn and QFETCH carry the settings struct as test data. The macro has to stand outside
// any namespace and ahead of the first use of the type in a test table.
Q_DECLARE_METATYPE(MLinearEquationsSettings)

class TstLinearEquations : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MLinearEquationsGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) {
            // The run is built from whatever settings the set holds when the helper calls this.
            // The cast is to a reference, so a set of another class throws instead of giving a
            // null pointer.
            const auto& s = dynamic_cast<MLinearEquationsGenerator&>(set);
            return linEqRun(s.p_nGiven, s.p_nAnswerForm, 0, 0);
        }));
    }

    void answers_data()
    {
        QTest::addColumn<LinEqSettings>("settings");
        for (int given = 0; given <= 5; ++given) {
            for (int form = 0; form <= 1; ++form) {
                // These two pairs would ask for the very form the question gives. Leaving them out
                // of the 6 × 2 combinations gives 10 rows.
                if ((given == 2 && form == 0) || (given == 3 && form == 1))
                    continue;
                QTest::addRow("given %d, form %d", given, form) << linEqSettings(given, form);
            }
        }
    }
    // The answer is the given line in the asked form; kind 1 never shows a vertical line, kind 0
    // draws a 2160-twip blue graph on -5..5; the texts follow the settings.
    void answers()
    {
        QFETCH(LinEqSettings, settings);
        auto generator = generatorWithSettings<MLinearEquationsGenerator>(settings);
        TopicQuestions questions;
        // The seed differs for each row and is fixed, so a failure can be repeated: given 4 with
        // form 1 uses 7700 + 40 + 1 = 7741. Every question has passed linEqKeyProblem before the
        // loop below looks at it.
        QVERIFY_KIT(generateTopicQuestions(*generator,
                                           linEqRun(settings.p_nGiven, settings.p_nAnswerForm, 250,
                                                    7700 + 10 * settings.p_nGiven + settings.p_nAnswerForm),
                                           &questions));
        int horizontal = 0;
        int verticalWrong = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(1), settings.p_nGiven);
            const GraphingLine line = linEqGiven(*q, settings.p_nGiven);
            if (settings.p_nGiven == 1) {
                QVERIFY(!(line.b == ExactFraction::of(0)));
                // Slope 0 is allowed for this kind and is counted, so that the check after the
                // loop can prove that such lines do turn up.
                horizontal += line.a == ExactFraction::of(0) ? 1 : 0;
            }
            if (settings.p_nGiven == 0) {
                const QList<GraphingDrawnLine> drawn =
                    graphingDrawnLines(graphingShapeOf(&q->questionMath()), linEqGraphScale);
                // The single drawn line must reach the border of the -5..5 window at both ends. In
                // the colour value red is the lowest byte, so 0xFF0000 is blue.
                QVERIFY(drawn.size() == 1 && graphingEndsOnWindowEdge(drawn[0], 5) && drawn[0].colour == 0xFF0000);
            }
            for (int i = 0; i < 5; ++i) {
                // Taking the equation without a null check relies on the key check above, which
                // has already found an equation in every choice.
                const GraphingLine wrong = graphingLineOf(*graphingEquationOf(q->choice(i)));
                verticalWrong += i != q->correctChoice() && wrong.b == ExactFraction::of(0) ? 1 : 0;
            }
        }
        if (settings.p_nGiven == 1)
            QVERIFY(horizontal > 0);
        // In slope-intercept form a vertical wrong choice reads "x = c". At least one must occur
        // in the 250 questions, otherwise the vertical branch of linEqFormProblem would go
        // untested here.
        if (settings.p_nAnswerForm == 1)
            QVERIFY(verticalWrong > 0);
    }

    void texts_data()
    {
        QTest::addColumn<LinEqSettings>("settings");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("graph") << linEqSettings(0, 0) << "Write the standard form equation of: "
                               << "Write the standard form of the equation of each line."
                               << "Writing Standard Form Given a Graph";
        QTest::newRow("slope and intercept")
            << linEqSettings(1, 1) << "Write the slope-intercept form equation when: "
            << "Write the slope-intercept form of the equation of each line given the slope and y-intercept."
            << "Writing Slope-Intercept Form Given Slope And Y-Intercept";
        QTest::newRow("any") << linEqSettings(4, 1) << "Write the slope-intercept form of the equation of: "
                             << "Write the slope-intercept form of the equation of each line."
                             << "Writing Slope-Intercept Form Given Any Equation";
        QTest::newRow("points") << linEqSettings(5, 0)
                                << "Write the standard form of the equation of the line through: "
                                << "Write the standard form of the equation of the line through the given points."
                                << "Writing Standard Form Given Two Points";
    }
    void texts()
    {
        QFETCH(LinEqSettings, settings);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto generator = generatorWithSettings<MLinearEquationsGenerator>(settings);
        // These two texts are the ones held before the first question. The comparisons must stay
        // ahead of generateQuestion(), after which the texts that fit the settings are in place.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Writing Linear Equations"));
        threadSrand(21);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), description);
    }

    void dialogRule_data()
    {
        // The button names are easy to confuse: IDC_STANDARD and IDC_SIFORM choose what is given,
        // while IDC_STANDARDFORM and IDC_SLOPEINTERCEPT choose the form of the answer.
        QTest::addColumn<int>("answerForm");
        QTest::addColumn<QByteArray>("givenButton");
        QTest::addColumn<QByteArray>("switchedTo");
        QTest::addColumn<QByteArray>("disabledForm");
        QTest::addColumn<QByteArray>("disabledGiven");
        QTest::newRow("standard form given") << 0 << QByteArray("IDC_STANDARD") << QByteArray("IDC_SLOPEINTERCEPT")
                                             << QByteArray("IDC_STANDARDFORM") << QByteArray("IDC_SIFORM");
        QTest::newRow("slope-intercept form given") << 1 << QByteArray("IDC_SIFORM") << QByteArray("IDC_STANDARDFORM")
                                                    << QByteArray("IDC_SLOPEINTERCEPT") << QByteArray("IDC_STANDARD");
    }
    // The rules apply on the first change after the dialog opens: choosing the given form that
    // the answer form asks for switches the answer form and disables its button, and the given
    // form of the new answer form is disabled.
    void dialogRule()
    {
        QFETCH(int, answerForm);
        QFETCH(QByteArray, givenButton);
        QFETCH(QByteArray, switchedTo);
        QFETCH(QByteArray, disabledForm);
        QFETCH(QByteArray, disabledGiven);
        MLinearEquationsGenerator generator;
        MLinearEquationsOptions* dialog = generator.dialog();
        threadSrand(6);
        // The answer form has to reach the dialog before the click, because the rule being tested
        // depends on the form that is selected at that moment.
        generator.p_nAnswerForm = answerForm;
        generator.settingsToDialog();
        dialog->transferData(false);
        child<QRadioButton>(dialog, givenButton.constData())->click();
        // The forms are 0 and 1, so 1 - answerForm is the other one.
        QCOMPARE(dialog->p_nAnswerForm, 1 - answerForm);
        QVERIFY(child<QRadioButton>(dialog, switchedTo.constData())->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, disabledForm.constData())->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, disabledGiven.constData())->isEnabled());
        // Counting all six given kinds shows that the rule disables no more than the one button
        // checked above: 6 - 1 = 5.
        int enabledGiven = 0;
        for (const char* name : {"IDC_GRAPH", "IDC_SLOPEANDINTERCEPT", "IDC_STANDARD", "IDC_SIFORM", "IDC_ANY",
                                 "IDC_TWOPOINTS"})
            enabledGiven += child<QRadioButton>(dialog, name)->isEnabled() ? 1 : 0;
        QCOMPARE(enabledGiven, 5);
        // Another given kind enables both answer forms again.
        child<QRadioButton>(dialog, "IDC_TWOPOINTS")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_STANDARDFORM")->isEnabled());
        QVERIFY(child<QRadioButton>(dialog, "IDC_SLOPEINTERCEPT")->isEnabled());
    }

    void storedSettings()
    {
        MLinearEquationsGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 3));
        QVERIFY_KIT(classRecordProblem("MLinearEquationsGenerator"));
        // Two points with standard form is a pair without a clash, so loading has no reason to
        // change the answer form and the reloaded set can be held to the same key check.
        auto other = generatorWithSettings<MLinearEquationsGenerator>(linEqSettings(5, 0));
        QVERIFY_KIT(savedAndReloadedProblem(*other, linEqRun(5, 0, 6, 7801)));
        QVERIFY_KIT(cloneEquivalenceProblem(*other, linEqRun(5, 0, 10, 7802)));
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MLinearEquationsGenerator>(linEqSettings(1, 1)),
                                        linEqRun(1, 1, 10, 7803)));
        // No key check is passed here, because linEqKeyProblem is bound to one given kind and one
        // form, while this helper works with changing field values.
        QVERIFY_KIT(hostileSettingsProblem(generator, linEqStoredFields,
                                           kindRun(MLinearEquationsGenerator::IdentityKind, 2, 7804, nullptr)));
    }

    void storedClashIsMended_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("storedForm");
        QTest::addColumn<int>("loadedForm");
        QTest::newRow("slope-intercept given and asked") << 3 << 1 << 0;
        QTest::newRow("standard given and asked") << 2 << 0 << 1;
        // For the out-of-range rows the answer form must load as exactly 0. The given kind is only
        // required to land somewhere in 0 to 5.
        QTest::newRow("given out of range") << 9 << 0 << 0;
        QTest::newRow("answer form out of range") << 1 << -4 << 0;
    }
    // A stored set asking for the very form it gives loads with the other answer form, and its
    // questions never show their answer.
    void storedClashIsMended()
    {
        QFETCH(int, given);
        QFETCH(int, storedForm);
        QFETCH(int, loadedForm);
        MLinearEquationsGenerator set;
        // The bad values are written straight into the bytes of a saved default set. This relies
        // on the given kind and the answer form being the last two 32-bit fields, in that order; a
        // field stored after them would make these offsets hit the wrong values.
        QByteArray bytes = objectBytes(&set);
        topickit::putInt32(bytes, int(bytes.size()) - 8, given);
        topickit::putInt32(bytes, int(bytes.size()) - 4, storedForm);
        // The unique_ptr owns the loaded object, and the cast pointer below is only a typed view
        // of it.
        std::unique_ptr<CObject> object(loadedObject(bytes));
        auto* loaded = dynamic_cast<MLinearEquationsGenerator*>(object.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->p_nAnswerForm, loadedForm);
        QVERIFY(loaded->p_nGiven >= 0 && loaded->p_nGiven <= 5);
        // The dialog must show the mended form as well, or opening it could bring the clash back.
        QCOMPARE(loaded->dialog()->p_nAnswerForm, loadedForm);
        // The run uses the kind that was loaded, not the one stored, because a stored 9 is no kind
        // the questions could have. For given 3 the check runs with form 0 and seed 7903.
        QVERIFY_KIT(generateTopicQuestions(*loaded, linEqRun(loaded->p_nGiven, loadedForm, 40, 7900 + given)));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
VELTO_TEST_CLASS(TstLinearEquations)
#include "tst_linearequations.moc"
