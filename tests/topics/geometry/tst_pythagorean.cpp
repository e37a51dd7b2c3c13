// The Pythagorean theorem: printed lengths read back from the measurements line or the figure,
// the answer worked out with the test's own arithmetic, and the options dialog with its presets.

#include "anglechecks.h"
#include "mpythagoreangenerator.h"
#include "printedvalue.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <memory>

using namespace anglechecks;

namespace {

using PythagoreanFields = MPythagoreanSettings;

// One printed question: the three lengths as printed ("?" for the missing one) and the drawing.
struct PythagoreanPrinted
{
    // Indexes 0 and 1 are the legs a and b, index 2 is the hypotenuse c. They stay text so that
    // the printed digits themselves can be checked.
    QString lengths[3];
    // Side i runs from vertices[i] to the next vertex, and side 2 closes back to vertices[0].
    // Filled only when the question has a figure.
    MPoint vertices[3];
    bool hasFigure = false;
    bool rightMark = false;
};

const MShape* pythagoreanShapeNamed(const MShape* shape, const char* name)
{
    // The lookup takes a non-const shape. The cast only satisfies that signature, and the result
    // goes back to const. A shape that is absent gives null.
    return dynamic_cast<const MShape*>(MShape::findByName(const_cast<MShape*>(shape), CString(name), 0));
}

// Returns an empty string on success, otherwise what is wrong with the layout. The fields of out
// are filled but not reset, so each question needs a fresh PythagoreanPrinted.
QString pythagoreanRead(const MExpQuestion& q, PythagoreanPrinted* out)
{
    // The work shape decides the format: without one the three lengths must be in the question
    // text, with one they must be in the drawing.
    if (!q.workShape()) {
        // The spaces are part of the check, two after each comma. A "?" is accepted in any of the
        // three places; how many may be missing is left to pythagoreanProblem.
        static const QRegularExpression line(
            QStringLiteral("^a = ([0-9.?]+),  b = ([0-9.?]+),  c = ([0-9.?]+)$"));
        const QRegularExpressionMatch m = line.match(listText(&q.questionMath()));
        if (!m.hasMatch())
            return QStringLiteral("measurements \"%1\"").arg(listText(&q.questionMath()));
        for (int i = 0; i < 3; ++i)
            out->lengths[i] = m.captured(i + 1);
        return QString();
    }
    // A figure question carries its lengths as labels only, so text beside the drawing counts as
    // an error.
    if (!q.questionMath().isEmpty())
        return QStringLiteral("a figure with a question text");
    out->hasFigure = true;
    const MShape* work = q.workShape();
    // The shapes are named from 1 while the arrays count from 0, hence the i - 1 below.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray group = QStringLiteral("Triangle Side %1 Group").arg(i).toLatin1();
        const MShape* side = pythagoreanShapeNamed(work, group.constData());
        const QByteArray segmentName = QStringLiteral("Triangle Side %1").arg(i).toLatin1();
        const MSimpleLineSegment* segment = namedSegment(work, segmentName.constData());
        if (!side || !segment)
            return QStringLiteral("no side %1").arg(i);
        // Taking only the start of each segment gives the three corners once each, provided the
        // sides are drawn head to tail. The proportion check in pythagoreanProblem fails if they
        // are not.
        out->vertices[i - 1] = segment->start();
        // The search is limited to this side's group, so a label can't be credited to a
        // neighbouring side. No label at all marks the missing side.
        const QList<MLabel*> labels = MShape::labelList(side);
        if (labels.size() > 1)
            return QStringLiteral("side %1 has %2 labels").arg(i).arg(labels.size());
        out->lengths[i - 1] = labels.isEmpty() ? QStringLiteral("?") : labels.at(0)->content().toPlainText().toQString();
    }
    out->rightMark = pythagoreanShapeNamed(work, "Triangle Angle 2 Right Angle Bracket") != nullptr;
    // A check question has no missing side and so needs no answer shape. Two or more missing sides
    // pass here and are reported by pythagoreanProblem.
    const int missing = int(out->lengths[0] == QLatin1String("?")) + int(out->lengths[1] == QLatin1String("?"))
                        + int(out->lengths[2] == QLatin1String("?"));
    if (missing == 1) {
        const QList<MLabel*> answer = q.answerShape() ? MShape::labelList(q.answerShape()) : QList<MLabel*>();
        // The answer shape must hold a single label with the same text as the correct choice, so
        // that the drawn key and the choice key can't differ.
        if (answer.size() != 1 || answer.at(0)->content().toPlainText() != listText(q.choice(q.correctChoice())))
            return QStringLiteral("the answer shape does not show the answer");
    }
    return QString();
}

// The nearest tenth of √value, worked out on integers: value is in hundredths.
ExactFraction pythagoreanRootToTenth(const ExactFraction& value)
{
    // The floating-point root is only a starting guess. For the value 2 it gives 1.414, so tenths
    // starts at 14.
    const double root = std::sqrt(value.toDouble());
    long long tenths = std::llround(root * 10);
    // Settle the rounding exactly: (t - 0.5)² <= value * 100 < (t + 0.5)².
    const auto below = [&](long long t) {
        // This is (t - 0.5) / 10 as a fraction. For the value 2, t = 14 gives 1.35² = 1.8225,
        // which fits, and t = 15 gives 1.45² = 2.1025, which doesn't, so the result is 1.4. A tie
        // can't occur for a value in hundredths, because an odd square over 400 never reduces to
        // hundredths.
        const ExactFraction half = ExactFraction::of(2 * t - 1, 20);
        return (value + -(half * half)).n >= 0;
    };
    // The two loops move the guess down, then up, to the largest t that still fits, so an estimate
    // off by one in the last place does no harm. The value must be above zero, or no t would ever
    // fit.
    while (!below(tenths))
        --tenths;
    while (below(tenths + 1))
        ++tenths;
    return ExactFraction::of(tenths, 10);
}

// Returns the first problem found, or an empty string. The settings must be those the question was
// made with, since they decide which rules apply.
QString pythagoreanProblem(const MExpQuestion& q, const MPythagoreanSettings& s)
{
    PythagoreanPrinted printed;
    const QString read = pythagoreanRead(q, &printed);
    if (!read.isEmpty())
        return read;
    const QString key = listText(q.choice(q.correctChoice()));
    const int limit = MPythagoreanSettings::sizeLimitOf(s.sizeIndex);
    // The slot of the missing side stays unset until the drawing is checked, where the answer
    // takes its place.
    ExactFraction v[3];
    int missing = -1;
    for (int i = 0; i < 3; ++i) {
        if (printed.lengths[i] == QLatin1String("?")) {
            if (missing >= 0)
                return QStringLiteral("two missing sides");
            missing = i;
            continue;
        }
        v[i] = exactFromNumberText(printed.lengths[i]);
        // Whole numbers only, or at most one decimal place in decimals mode: 3.4 × 10 = 34 has the
        // denominator 1, while 3.45 × 10 = 69/2 is refused.
        if (!v[i].ok || (v[i] * ExactFraction::of(s.numbersGiven ? 10 : 1)).d != 1)
            return QStringLiteral("length %1").arg(printed.lengths[i]);
    }
    if (s.complexity == 3) {
        if (missing >= 0)
            return QStringLiteral("a missing side in a check question");
        // A check question has exactly two choices, fewer than the five slots looked at for the
        // other questions.
        if (q.availableChoices() != 2 || q.numChoices() != 2)
            return QStringLiteral("%1 choices").arg(q.availableChoices());
        // Sorted because either order of Yes and No is accepted.
        QStringList choices{listText(q.choice(0)), listText(q.choice(1))};
        choices.sort();
        if (choices != QStringList{"No", "Yes"})
            return QStringLiteral("choices %1").arg(choices.join(QLatin1Char(',')));
        // Compared as exact fractions, so a decimal triple is judged without rounding: 0.09 + 0.16
        // = 0.25 = 0.5². Only c is tried as the hypotenuse.
        const bool right = v[0] * v[0] + v[1] * v[1] == v[2] * v[2];
        if (key != (right ? QLatin1String("Yes") : QLatin1String("No")))
            return QStringLiteral("answered %1").arg(key);
        // The mark would give the answer away.
        if (printed.hasFigure && printed.rightMark)
            return QStringLiteral("a check question with a right-angle mark");
    } else {
        if (missing < 0)
            return QStringLiteral("no missing side");
        // Complexity 0 asks for c and complexity 1 for a leg. Complexity 2 passes both tests,
        // since any side may be missing.
        if (s.complexity == 0 && missing != 2)
            return QStringLiteral("a leg is missing");
        if (s.complexity == 1 && missing == 2)
            return QStringLiteral("the hypotenuse is missing");
        for (int i = 0; i < 3; ++i) {
            // Only the given lengths are held to the limit. The answer may exceed it: legs of 6
            // and 6 under a limit of 6 give 8.5.
            if (i != missing && (v[i].toDouble() < 1 || v[i].toDouble() > limit))
                return QStringLiteral("length %1 outside 1 to %2").arg(v[i].text()).arg(limit);
        }
        // Such a triangle would have a missing leg of zero, and pythagoreanRootToTenth needs a
        // value above zero, so this test has to come before the call.
        if (missing != 2 && v[missing == 0 ? 1 : 0] == v[2])
            return QStringLiteral("a leg as long as the hypotenuse");
        // The inner choice picks the leg that is given. With a leg of 3 and a hypotenuse of 5 the
        // square is 25 - 9 = 16.
        const ExactFraction square = missing == 2 ? v[0] * v[0] + v[1] * v[1]
                                                  : v[2] * v[2] + -(v[missing == 0 ? 1 : 0] * v[missing == 0 ? 1 : 0]);
        const ExactFraction expected = pythagoreanRootToTenth(square);
        // Compared by value, so the way the number is written is a separate test below.
        if (!(exactFromNumberText(key) == expected))
            return QStringLiteral("answered %1, expected %2").arg(key, expected.text());
        // A whole answer is printed without its tenth, 5 and not 5.0, and never with an exponent.
        if (key.endsWith(QLatin1String(".0")) || key.contains(QLatin1Char('e')))
            return QStringLiteral("answer printed as %1").arg(key);
        if (printed.hasFigure && !printed.rightMark)
            return QStringLiteral("no right-angle mark");
        // Every choice in plain digits to the tenth; the squared answer (a typical mistake) keeps
        // its tenth however large: 1435204 never as 1.4352e+06, 208574.9 never as 208575.
        static const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d)?$"));
        const ExactFraction k = exactFromNumberText(key);
        const ExactFraction squared = k * k;
        // Rounds the square to the tenth with integer division, halves going up: 8.5² = 289/4
        // becomes (5780 + 4) / 8 = 723, that is 72.3. The 128-bit products keep large squares from
        // overflowing.
        const ExactFraction squaredTenths =
            ExactFraction::of((__int128(squared.n) * 20 + squared.d) / (__int128(squared.d) * 2), 10);
        // All five slots are visited, and one with no text is skipped as not in use.
        for (int i = 0; i < 5; ++i) {
            const QString text = listText(q.choice(i));
            if (text.isEmpty())
                continue;
            if (!plain.match(text).hasMatch())
                return QStringLiteral("choice printed as %1").arg(text);
            // A choice within half a unit of a square of 1000 or more is taken to be the squared
            // answer and must match it to the tenth. For 456.7² = 208574.89 the choice 208574.9
            // passes, while 208575 is only 0.11 away and is reported.
            const double gap = (exactFromNumberText(text) + -squared).toDouble();
            if (squared.toDouble() >= 1000 && std::fabs(gap) < 0.5 && !(exactFromNumberText(text) == squaredTenths))
                return QStringLiteral("choice %1 for the squared answer %2").arg(text, squaredTenths.text());
        }
    }
    if (!printed.hasFigure)
        return QString();
    const MPoint* p = printed.vertices;
    // A check question draws the true right triangle; otherwise the drawing has the printed
    // lengths, the missing side at its answer.
    if (s.complexity == 3) {
        // The right angle lies at the second vertex, between sides 1 and 2. The small tolerance
        // allows for floating-point coordinates.
        if (std::fabs(angleBetween(p[0], p[1], p[2]) - 90) > 1e-6)
            return QStringLiteral("the drawing is not a right triangle");
        return QString();
    }
    // The rounded answer is used, not the true root: legs of 1 and 1 must be drawn with a third
    // side of 1.4, as 1.41421 would fail the tolerance below.
    v[missing] = exactFromNumberText(key);
    // In side order, so drawn[2] is the side from the third vertex back to the first, matching c.
    const double drawn[3] = {std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), std::hypot(p[2].x - p[1].x, p[2].y - p[1].y),
                             std::hypot(p[0].x - p[2].x, p[0].y - p[2].y)};
    for (int i = 0; i < 3; ++i) {
        // Both lengths are divided by the hypotenuse, so the scale of the drawing doesn't matter.
        if (std::fabs(drawn[i] / drawn[2] - v[i].toDouble() / v[2].toDouble()) > 1e-6)
            return QStringLiteral("side %1 drawn out of proportion").arg(i + 1);
    }
    return QString();
}

TopicRun pythagoreanRun(int count, unsigned seed, const MPythagoreanSettings& s)
{
    // The settings are captured by value, so the check stays valid after the caller's copy is
    // gone.
    return angleRun(MPythagoreanGenerator::IdentityKind, count, seed,
                    [s](const MExpQuestion& q) { return pythagoreanProblem(q, s); });
}

MPythagoreanSettings pythagoreanSettings(int complexity, int numbersGiven, int given, int sizeIndex)
{
    // The result is always multiple choice. The arguments are not brought into range here, which
    // loadingBringsSettingsIntoRange relies on.
    MPythagoreanSettings s;
    s.multipleChoice = 1;
    s.complexity = complexity;
    s.numbersGiven = numbersGiven;
    s.given = given;
    s.sizeIndex = sizeIndex;
    return s;
}

std::unique_ptr<MPythagoreanGenerator> pythagoreanSet(const MPythagoreanSettings& s)
{
    auto set = std::make_unique<MPythagoreanGenerator>();
    // Assigns only the settings part of the generator. It must come before settingsToDialog, so
    // that the dialog is given the new values and not the factory ones.
    static_cast<MPythagoreanSettings&>(*set) = s;
    set->settingsToDialog();
    return set;
}

// The printed lengths of every question of a run.
QList<QStringList> pythagoreanLengths(const TopicQuestions& questions)
{
    QList<QStringList> all;
    for (const auto& q : questions) {
        PythagoreanPrinted printed;
        // The result of the read is ignored because the tests that call this have already passed
        // each question through pythagoreanProblem.
        pythagoreanRead(*q, &printed);
        all << QStringList{printed.lengths[0], printed.lengths[1], printed.lengths[2]};
    }
    return all;
}

// Each number is the top of that setting's valid range; a stored complexity of 7, for example, is
// loaded as 3.
const QList<StoredSetting> pythagoreanStoredFields = {
    {"multipleChoice", 1}, {"numbersGiven", 1}, {"given", 1}, {"complexity", 3}, {"sizeIndex", 9}};

// Pairs each setting's name with its member, so that presetProblem can go through the fields and
// name the one that is wrong.
const SettingsFields<PythagoreanFields> pythagoreanSettingsFields = {
    {"multipleChoice", &PythagoreanFields::multipleChoice}, {"sizeIndex", &PythagoreanFields::sizeIndex},
    {"numbersGiven", &PythagoreanFields::numbersGiven},     {"given", &PythagoreanFields::given},
    {"complexity", &PythagoreanFields::complexity}};

} // namespace

class TstPythagorean : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MPythagoreanGenerator"}); }
    void keysAtEveryPreset()
    {
        // The generator itself serves as the settings for the check, so the questions are judged
        // by whatever the preset has just set.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return pythagoreanRun(0, 0, dynamic_cast<MPythagoreanGenerator&>(set)); }));
    }

    void answers_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("numbersGiven");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("sizeIndex");
        // Sixteen combinations, with the size index taken from their sum. That sum reaches only 3
        // + 1 + 1 = 5, so the rows after the loop add the largest size.
        for (int c = 0; c <= 3; ++c) {
            for (int d = 0; d <= 1; ++d) {
                for (int g = 0; g <= 1; ++g)
                    QTest::addRow("complexity %d, %s, %s", c, d ? "decimals" : "integers", g ? "measurements" : "figure")
                        << c << d << g << (c + d + g) % 10;
            }
        }
        QTest::newRow("integers, smallest") << 2 << 0 << 1 << 0;
        QTest::newRow("decimals, largest") << 2 << 1 << 0 << 9;
        QTest::newRow("check, largest") << 3 << 1 << 1 << 9;
        QTest::newRow("hypotenuse missing, integers, largest") << 0 << 0 << 1 << 9;
        QTest::newRow("hypotenuse missing, decimals, largest") << 0 << 1 << 0 << 9;
    }
    void answers()
    {
        QFETCH(int, complexity);
        QFETCH(int, numbersGiven);
        QFETCH(int, given);
        QFETCH(int, sizeIndex);
        const MPythagoreanSettings s = pythagoreanSettings(complexity, numbersGiven, given, sizeIndex);
        auto set = pythagoreanSet(s);
        // The seed depends on the row, for example 7 + 3 * 8 + 9 = 40 for the largest check
        // question, and is fixed, so a failure can be repeated.
        QVERIFY_KIT(generateTopicQuestions(*set, pythagoreanRun(200, 7 + unsigned(complexity * 8 + sizeIndex), s)));
    }

    // Limit 6 with integers: whole lengths 1 to 6; equal legs occur only with the hypotenuse missing.
    void smallestIntegers()
    {
        const MPythagoreanSettings s = pythagoreanSettings(2, 0, 1, 0);
        auto set = pythagoreanSet(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, pythagoreanRun(300, 12, s), &questions));
        bool equalLegs = false;
        QSet<QString> seen;
        for (const QStringList& l : pythagoreanLengths(questions)) {
            for (const QString& length : l) {
                if (length != QLatin1String("?"))
                    seen << length;
            }
            // Equal legs are looked for only where the hypotenuse is missing; with a leg missing,
            // the texts compared would include a "?".
            equalLegs = equalLegs || (l[2] == QLatin1String("?") && l[0] == l[1]);
        }
        // Set equality works both ways: each length from 1 to 6 has to turn up in the 300
        // questions, and nothing else may.
        QCOMPARE(seen, (QSet<QString>{"1", "2", "3", "4", "5", "6"}));
        QVERIFY(equalLegs);
    }

    // A check question with decimals scales a triple in tenths: 0.3, 0.4, 0.5 can show.
    void checkWithDecimals()
    {
        const MPythagoreanSettings s = pythagoreanSettings(3, 1, 1, 0);
        auto set = pythagoreanSet(s);
        TopicQuestions questions;
        // The tests below need this run to contain one particular triple and both answers. A
        // change in how the generator draws its random numbers can therefore fail them, even with
        // every question correct.
        QVERIFY_KIT(generateTopicQuestions(*set, pythagoreanRun(40, 13, s), &questions));
        bool small = false;
        bool yes = false;
        bool no = false;
        for (const auto& q : questions) {
            const QString key = listText(q->choice(q->correctChoice()));
            yes = yes || key == QLatin1String("Yes");
            no = no || key == QLatin1String("No");
        }
        // The order counts: 0.4, 0.3, 0.5 would not be accepted as a match.
        for (const QStringList& l : pythagoreanLengths(questions))
            small = small || l == QStringList{"0.3", "0.4", "0.5"};
        QVERIFY(small);
        QVERIFY(yes && no);
    }

    void promptsAndIdentity_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        const QString find = QStringLiteral("Find each missing length to the nearest tenth.");
        QTest::newRow("hypotenuse") << 0 << "Find the missing side: " << find
                                    << "Using The Pythagorean Theorem to Find the Hypotenuse";
        QTest::newRow("leg") << 1 << "Find the missing side: " << find
                             << "Using The Pythagorean Theorem to Find the Missing Leg";
        QTest::newRow("any") << 2 << "Find the missing side: " << find
                             << "Using The Pythagorean Theorem to Find the Missing Side";
        QTest::newRow("check") << 3 << "Does this make a right triangle? "
                               << "Do the following lengths form a right triangle?"
                               << "Using The Pythagorean Theorem to Check for Right Triangles";
    }
    void promptsAndIdentity()
    {
        QFETCH(int, complexity);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = pythagoreanSet(pythagoreanSettings(complexity, 0, 0, 3));
        // Read before any question is made, when the description is still the general title. After
        // generateQuestion it names the kind of question, so this line can't move below that call.
        QCOMPARE(set->description().toQString(), QStringLiteral("The Pythagorean Theorem"));
        threadSrand(2);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->identityConstant(0), 173);
        QVERIFY(q->identityConstant(1) <= q->identityConstant(2));
        // The settings above ask for a figure (given is 0), so the question must have a work
        // shape.
        QVERIFY(q->workShape());
        QVERIFY(q->workShape()->name() == CString("Container Shape"));
    }

    void storage()
    {
        auto set = pythagoreanSet(pythagoreanSettings(3, 0, 1, 7));
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 00000000 01000000 03000000 07000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 5));
        // A second set with other values, decimals and a figure, so that the clone and
        // decimal-comma checks run on printed decimals and a drawing.
        const MPythagoreanSettings s = pythagoreanSettings(2, 1, 0, 4);
        auto figureSet = pythagoreanSet(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*figureSet, pythagoreanRun(15, 3, s)));
        QVERIFY_KIT(commaDecimalProblem(*figureSet, pythagoreanRun(15, 4, s)));
        QVERIFY_KIT(classRecordProblem("MPythagoreanGenerator"));
    }

    void loadingBringsSettingsIntoRange()
    {
        // Complexity 7, numbersGiven 5 and given -2 are out of range on purpose. Loading must
        // bring each to the nearest valid value: 3, 1 and 0.
        MPythagoreanSettings s = pythagoreanSettings(7, 5, -2, 1);
        auto set = pythagoreanSet(s);
        MPythagoreanGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        QCOMPARE(loaded.complexity, 3);
        QCOMPARE(loaded.numbersGiven, 1);
        QCOMPARE(loaded.given, 0);
        // The dialog must hold the corrected value too, not just the generator.
        QCOMPARE(loaded.dialog()->complexity, 3);
        // Judged by the corrected settings rather than by s, whose complexity of 7 matches no kind
        // of question.
        QVERIFY_KIT(generateTopicQuestions(loaded, pythagoreanRun(20, 9, pythagoreanSettings(3, 1, 0, 1))));
    }

    void hostileStoredSettings()
    {
        MPythagoreanGenerator set;
        // No answer check is given, because pythagoreanProblem can judge a question only when it
        // knows the settings in force.
        QVERIFY_KIT(hostileSettingsProblem(set, pythagoreanStoredFields,
                                           angleRun(MPythagoreanGenerator::IdentityKind, 3, 52, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MPythagoreanGenerator set;
        MPythagoreanOptions* dialog = set.dialog();
        // These names must match the form's object names. A control renamed in the form has to be
        // renamed here and in the child lookups of the tests below.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options", "label_7",
                     "rangeLabel", "numRange", "groupBox_Numbers_Given_", "IDC_INTEGERS", "IDC_DECIMALS",
                     "groupBox_Given", "IDC_TRIANGLE", "IDC_MEASUREMENTS", "groupBox_Complexity", "IDC_HYPOTENUSE",
                     "IDC_LEG", "IDC_ANY", "IDC_VERIFY"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("The Pythagorean Theorem"));
        // The slider position is the size index, so its maximum has to agree with the largest
        // sizeIndex stored, 9.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 200"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_VERIFY")->text(),
                 QStringLiteral("Check if the lengths form a right triangle"));
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_INTEGERS", "IDC_MEASUREMENTS", "IDC_LEG", "IDC_VERIFY", "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MPythagoreanGenerator set;
        MPythagoreanOptions* dialog = set.dialog();
        // Done before the watch is created, so that the refresh it reports comes from the click.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
        // The size applies to every kind of question, so none of these controls may disable the
        // slider.
        QVERIFY(child<QSlider>(dialog, "numRange")->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // sizeIndex, numbersGiven, given, complexity
        QTest::addColumn<QString>("range");
        QTest::newRow("easy") << "easy" << QList<int>{2, 0, 0, 0} << "10";
        QTest::newRow("medium") << "medium" << QList<int>{4, 1, 0, 2} << "14";
        QTest::newRow("hard") << "hard" << QList<int>{6, 1, 1, 2} << "50";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, range);
        MPythagoreanGenerator set;
        MPythagoreanOptions* dialog = set.dialog();
        // Complexity 3 and size 9 differ from every preset, so a button that leaves them alone is
        // caught. Only the medium preset changes all four values.
        PythagoreanFields before = pythagoreanSettings(3, 0, 1, 9);
        PythagoreanFields after = before;
        // The indexes follow the order given at the expected column. multipleChoice is left as it
        // was, since a preset must not change the format.
        after.sizeIndex = expected[0];
        after.numbersGiven = expected[1];
        after.given = expected[2];
        after.complexity = expected[3];
        // The dialog is passed twice, once as the window whose button is clicked and once as the
        // settings it holds.
        QVERIFY_KIT(presetProblem<PythagoreanFields>(dialog, *dialog, pythagoreanSettingsFields,
                                                     button.toLatin1().constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QCOMPARE(rangeLabelText(dialog), range);
        // Checks that the radio button itself follows the preset, not only the stored value: 0
        // means a figure.
        QCOMPARE(child<QRadioButton>(dialog, "IDC_TRIANGLE")->isChecked(), expected[2] == 0);
    }
};

VELTO_TEST_CLASS(TstPythagorean)
#include "tst_pythagorean.moc"
