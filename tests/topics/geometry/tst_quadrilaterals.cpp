// Quadrilaterals: each figure named again from its vertex coordinates, the printed angles and the
// answers checked with the test's own arithmetic, the markings of the identifying questions, and
// the options dialog with its presets, kinds and size slider.

#include "anglechecks.h"
#include "mexactvalue.h"
#include "mlinesegment.h"
#include "mquadrilateralsgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

using namespace anglechecks;

namespace {

using QuadFields = MQuadrilateralsSettings;

// Three angles are printed rounded and the fourth makes the sum 360, so it may be off by 1.5.
constexpr double quadPrintTolerance = 1.5 + 1e-6;

// The order carries meaning: the name at index k - 1 belongs to kind number k, as kindNames()
// checks, and the kind flags in quadSettings() follow the same order. A name moved here has to
// move there too.
const char* const quadNames[] = {"Square", "Rectangle", "Rhombus", "Parallelogram", "Trapezoid", "Quadrilateral"};

// The four vertices of the question's figure, read from its sides' starts, and the figure's name.
bool quadVertices(const MShape* figure, MPoint v[4], QString* name)
{
    // quadFigure() hands over null when a question does not hold exactly one drawing, and
    // quadProblem() turns this false into "no quadrilateral".
    if (!figure)
        return false;
    // A bit set of the sides found so far: side i sets bit i - 1, so sides 1 and 3 alone give 1 +
    // 4 = 5 and all four give 15.
    int found = 0;
    *name = figure->name().toQString();
    for (MSimpleLineSegment* s : MShape::lineSegmentList(figure)) {
        for (int i = 1; i <= 4; ++i) {
            // The match is on the full name, such as "Square Side 2", so tick marks and other
            // segments of the figure are passed over whatever their order in the list.
            if (s->name().toQString() == QStringLiteral("%1 Side %2").arg(*name).arg(i)) {
                // Only the starts are kept. The helpers below take side i to run from v[i] to v[i
                // + 1], so the sides must be numbered in order around the figure.
                v[i - 1] = s->start();
                found |= 1 << (i - 1);
            }
        }
    }
    // Fails if even one side is missing, because its slot in v would then not hold a vertex of the
    // figure. The name is filled in either way.
    return found == 15;
}

// The inner angle in degrees at vertex i, counted from 0, between its two neighbours. Labels and
// brackets count vertices from 1, so callers that loop over those pass i - 1.
double quadAngleAt(const MPoint v[4], int i)
{
    // Adding 3 instead of subtracting 1 keeps the index from going negative: for i = 0 the
    // neighbours are v[3] and v[1].
    return angleBetween(v[(i + 3) % 4], v[i], v[(i + 1) % 4]);
}

// Length of the side that starts at vertex i, counted from 0; side 3 wraps round and ends at v[0].
double quadSideLength(const MPoint v[4], int i)
{
    const MPoint& a = v[i];
    const MPoint& b = v[(i + 1) % 4];
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Compares directions by the sine of the angle between them, which is the cross product over the
// product of the lengths. Sides that run opposite ways, as opposite sides do when walking round
// the figure, still count as parallel because the sign is dropped.
bool quadSidesParallel(const MPoint v[4], int i, int j)
{
    const double ax = v[(i + 1) % 4].x - v[i].x, ay = v[(i + 1) % 4].y - v[i].y;
    const double bx = v[(j + 1) % 4].x - v[j].x, by = v[(j + 1) % 4].y - v[j].y;
    const double sine = (ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
    // Half a degree of slack, a sine of about 0.0087. A side of length zero makes the quotient
    // NaN, and the comparison is then false, so it counts as not parallel.
    return std::fabs(sine) < std::sin(0.5 * M_PI / 180.0);
}

// The most specific name of the drawn figure: parallel opposite sides, equal sides, a right angle.
QString quadTruth(const MPoint v[4])
{
    // Sides 0 and 2 are one opposite pair, 1 and 3 the other. With no pair or one pair the name is
    // settled at once; only a figure with both goes on to the tests of sides and angles.
    const int parallelPairs = int(quadSidesParallel(v, 0, 2)) + int(quadSidesParallel(v, 1, 3));
    if (parallelPairs == 0)
        return QStringLiteral("Quadrilateral");
    if (parallelPairs == 1)
        return QStringLiteral("Trapezoid");
    // The start values lie beyond what a drawn side can reach, so the first side replaces both
    // lengths.
    double shortest = 1e300, longest = 0, largestAngle = 0;
    for (int i = 0; i < 4; ++i) {
        shortest = std::min(shortest, quadSideLength(v, i));
        longest = std::max(longest, quadSideLength(v, i));
        largestAngle = std::max(largestAngle, quadAngleAt(v, i));
    }
    // The slack is relative to the size of the figure: with a longest side of 200, the shortest
    // may be 199.8.
    const bool equalSides = longest - shortest <= 1e-3 * longest;
    // The largest angle is enough here, since both pairs of sides are parallel: a parallelogram
    // with one angle of 70 also has one of 110, so a largest angle of 90 means that all four are
    // right.
    const bool right = std::fabs(largestAngle - 90.0) < 0.01;
    if (equalSides)
        return right ? QStringLiteral("Square") : QStringLiteral("Rhombus");
    return right ? QStringLiteral("Rectangle") : QStringLiteral("Parallelogram");
}

// Text of the label at a vertex counted from 1. A missing label and an empty one both come back as
// an empty string, so callers cannot tell them apart.
QString quadLabel(const MShape* figure, const QString& name, int vertex)
{
    const MLabel* label = namedLabel(figure, QStringLiteral("%1 Angle %2 Label").arg(name).arg(vertex));
    return label ? label->content().toPlainText().toQString() : QString();
}

// Tells whether the vertex, counted from 1, carries a right angle bracket, by looking up the
// bracket's name. The cast is there because the lookup takes a non-const shape; the result is only
// compared with null.
bool quadHasRightMark(const MShape* figure, const QString& name, int vertex)
{
    const CString mark(QStringLiteral("%1 Angle %2 Right Angle Bracket").arg(name).arg(vertex).toUtf8().constData());
    return MShape::findByName(const_cast<MShape*>(figure), mark, 0) != nullptr;
}

// Counts segments with " Tick " in their name over the whole figure, without telling which side
// they belong to.
int quadTickCount(const MShape* figure)
{
    int ticks = 0;
    for (MSimpleLineSegment* s : MShape::lineSegmentList(figure))
        ticks += s->name().toQString().contains(QLatin1String(" Tick ")) ? 1 : 0;
    return ticks;
}

// The drawing of a question, or null unless the question has exactly one math item and that item
// is set. quadVertices() accepts the null, so quadProblem() needs no test of its own.
const MShape* quadFigure(const MExpQuestion& q)
{
    return q.questionMath().count() == 1 && q.questionMath().at(0) ? q.questionMath().at(0)->shape() : nullptr;
}

// The answer check behind quadRun(): returns an empty string when the question holds up, otherwise
// the first problem found. Complexity 0 asks for the name, 1 for the missing angle b, 2 for x. The
// figure's name and the angle sum are checked for all three before the ways part.
QString quadProblem(const MExpQuestion& q, int complexity)
{
    const MShape* figure = quadFigure(q);
    MPoint v[4];
    QString name;
    if (!quadVertices(figure, v, &name))
        return QStringLiteral("no quadrilateral");
    const QString key = listText(q.choice(q.correctChoice()));
    // Worked out from the coordinates alone, so it can contradict both the figure's own name and
    // the answer key.
    const QString truth = quadTruth(v);
    if (name != truth)
        return QStringLiteral("a figure named %1 is drawn as a %2").arg(name, truth);
    // Identity constants 2 to 5 hold the four whole-number angles, smallest first;
    // directionsAndIdentity() checks that order. Their sum has to be exactly 360, with no slack
    // for rounding.
    const int angleSum = q.identityConstant(2) + q.identityConstant(3) + q.identityConstant(4) + q.identityConstant(5);
    if (angleSum != 360)
        return QStringLiteral("the angles of the identity add up to %1").arg(angleSum);
    if (complexity == 0) {
        if (key != truth)
            return QStringLiteral("answered %1, drawn %2").arg(key, truth);
        // Every option that has text must be one of the six names, so a wrong option cannot be a
        // made-up figure. Empty options are passed over.
        for (int i = 0; i < 5; ++i) {
            const QString choice = listText(q.choice(i));
            if (!choice.isEmpty() && std::none_of(std::begin(quadNames), std::end(quadNames),
                                                  [&choice](const char* n) { return choice == QLatin1String(n); }))
                return QStringLiteral("choice %1").arg(choice);
        }
        return QString();
    }
    // Stays 0 for the missing angle questions, whose labels are evaluated through the same call
    // further down.
    int x = 0;
    if (complexity == 2) {
        bool ok = false;
        x = key.toInt(&ok);
        // toInt() gives 0 for text that is not a number, so only ok tells an unreadable key from a
        // zero.
        if (!ok || x < 0)
            return QStringLiteral("the answer x = %1").arg(key);
    }
    // The vertex that shows the unknown, counted from 1, with 0 meaning that none has been seen
    // yet.
    int sought = 0;
    // Kept as an exact fraction so that the final comparison with 360 cannot be blurred by
    // floating point.
    ExactFraction sum = ExactFraction::of(0);
    for (int i = 1; i <= 4; ++i) {
        const QString text = quadLabel(figure, name, i);
        const bool mark = quadHasRightMark(figure, name, i);
        if (complexity == 1 && text == QLatin1String("b")) {
            if (sought)
                return QStringLiteral("two vertices show b");
            // A bracket would state that the angle is 90 and so give the answer away; a
            // rectangle's b therefore has to stand without one.
            if (mark)
                return QStringLiteral("the vertex b has a bracket");
            // The vertex b is left out of the sum, so the sum covers the other three angles and
            // the answer can be derived from it. It also skips the comparison with the drawing.
            sought = i;
            continue;
        }
        ExactFraction value;
        if (mark) {
            // A bracket takes the place of a printed 90, so text beside it is an error. In the
            // questions for x no bracket may appear at all: each vertex must carry a label that
            // can be evaluated.
            if (complexity == 2 || !text.isEmpty())
                return QStringLiteral("vertex %1 has a bracket and \"%2\"").arg(i).arg(text);
            value = ExactFraction::of(90);
        } else {
            // Evaluates the label with x put in: a coefficient of 3 with x = 20 contributes 60,
            // plus whatever constant the label adds.
            value = angleLabelValue(text, x);
            if (!value.ok)
                return QStringLiteral("vertex %1 shows \"%2\"").arg(i).arg(text);
            // In missing angle questions a right angle is shown by the bracket alone, never as a
            // printed 90.
            if (complexity == 1 && value == ExactFraction::of(90))
                return QStringLiteral("a right angle labelled 90 degrees");
            // Several labels may contain x. The last one wins, which does no harm because only
            // zero or not zero is asked afterwards.
            if (complexity == 2 && text.contains(QLatin1Char('x')))
                sought = i;
        }
        // Compares the stated angle with the drawn one: 91 at a corner drawn with 89.6 degrees is
        // off by 1.4 and passes, while a gap of 1.6 fails.
        if (std::fabs(value.toDouble() - quadAngleAt(v, i - 1)) > quadPrintTolerance)
            return QStringLiteral("vertex %1 stands for %2, drawn %3").arg(i).arg(value.text()).arg(quadAngleAt(v, i - 1));
        sum = sum + value;
    }
    if (!sought)
        return complexity == 1 ? QStringLiteral("no vertex shows b") : QStringLiteral("no label in x");
    if (complexity == 1) {
        // The whole-number test comes first because sum.n is the angle itself only when the
        // fraction is whole. With 70, 110 and 95 shown the sum is 275, so the key has to read 85
        // degrees.
        if (!sum.isWhole() || degreeTextValue(key) != 360 - int(sum.n))
            return QStringLiteral("answered %1, the others add to %2").arg(key, sum.text());
        return QString();
    }
    // All four labels were evaluated with the keyed x, so a wrong x shows up as a sum other than
    // 360.
    return sum == ExactFraction::of(360) ? QString()
                                         : QStringLiteral("with x = %1 the angles add to %2").arg(x).arg(sum.text());
}

// Bundles count, seed and quadProblem() for the shared test kit. The lambda captures complexity by
// value because it is called after this function has returned.
TopicRun quadRun(int count, unsigned seed, int complexity)
{
    return kindRun(MQuadrilateralsGenerator::IdentityKind, count, seed,
                   [complexity](const MExpQuestion& q) { return quadProblem(q, complexity); });
}

// Builds a full set of settings, always multiple choice. Kinds are numbered 1 to 6 as in
// quadNames; an empty list turns every kind off, which loadingBringsSettingsIntoRange() relies on.
QuadFields quadSettings(int complexity, int sizeIndex = 4, QList<int> kinds = {1, 2, 3, 4, 5, 6})
{
    QuadFields s;
    s.multipleChoice = 1;
    s.complexity = complexity;
    s.sizeIndex = sizeIndex;
    // Pointers to the flags in kind order, so that kind k switches flags[k - 1]; with kinds {2}
    // only useRectangles becomes 1.
    int* flags[] = {&s.useSquares, &s.useRectangles, &s.useRhombuses, &s.useParallelograms, &s.useTrapezoids,
                    &s.useGeneralQuadrilaterals};
    for (int k = 1; k <= 6; ++k)
        *flags[k - 1] = kinds.contains(k) ? 1 : 0;
    return s;
}

// The stored fields, each with the largest value it takes in these tests: 1 for the flags, 9 for
// the last size index and 2 for the last complexity.
const QList<StoredSetting> quadStoredFields = {{"multipleChoice", 1}, {"useSquares", 1},    {"useRectangles", 1},
                                               {"useRhombuses", 1},   {"useParallelograms", 1},
                                               {"useTrapezoids", 1},  {"useGeneralQuadrilaterals", 1},
                                               {"sizeIndex", 9},      {"complexity", 2}};

// Member pointers let the tests walk over the fields in a loop. The order matters: the value lists
// in presets_data() follow it, beginning with useSquares.
const SettingsFields<QuadFields> quadSettingsFields = {
    {"multipleChoice", &QuadFields::multipleChoice},
    {"useSquares", &QuadFields::useSquares},
    {"useRectangles", &QuadFields::useRectangles},
    {"useRhombuses", &QuadFields::useRhombuses},
    {"useParallelograms", &QuadFields::useParallelograms},
    {"useTrapezoids", &QuadFields::useTrapezoids},
    {"useGeneralQuadrilaterals", &QuadFields::useGeneralQuadrilaterals},
    {"sizeIndex", &QuadFields::sizeIndex},
    {"complexity", &QuadFields::complexity}};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields: each test makes its own generators and question
// lists, so the tests do not hand settings to one another.
class TstQuadrilaterals : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MQuadrilateralsGenerator", "MQuadrilateralAngleSumGenerator"}); }
    void keysAtEveryPreset()
    {
        // The complexity is read from the generator passed in, so the check matches the preset in
        // force on it. The cast works for both classes because the angle sum generator derives
        // from the other one; any other type would throw.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return quadRun(0, 0, dynamic_cast<MQuadrilateralsGenerator&>(set).complexity); }));
    }

    // One row for each complexity at the default size index 4, except that the questions for x run
    // at the smallest, a middle and the largest size.
    void answers_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("sizeIndex");
        QTest::newRow("identify") << 0 << 4;
        QTest::newRow("missing angle") << 1 << 4;
        QTest::newRow("x, smallest size") << 2 << 0;
        QTest::newRow("x, size 14") << 2 << 5;
        QTest::newRow("x, largest size") << 2 << 9;
    }
    void answers()
    {
        QFETCH(int, complexity);
        QFETCH(int, sizeIndex);
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(complexity, sizeIndex));
        // The seed is made from the row's values, so each row draws its own questions and repeats
        // them on every run: complexity 2 at size index 5 gives 7 + 20 + 5 = 32.
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(300, 7 + unsigned(complexity * 10 + sizeIndex), complexity)));
    }

    void presetAnswers_data() { addPresetRows(); }
    void presetAnswers()
    {
        QFETCH(QString, preset);
        for (const bool angleSum : {false, true}) {
            std::unique_ptr<MQuadrilateralsGenerator> set(angleSum ? new MQuadrilateralAngleSumGenerator
                                                                   : new MQuadrilateralsGenerator);
            applyMultipleChoicePreset(*set, preset);
            // The complexity is read only after the preset has been applied, since the preset is
            // what sets it.
            QVERIFY_KIT(generateTopicQuestions(*set, quadRun(200, angleSum ? 3 : 4, set->complexity)));
        }
    }

    void kindNames()
    {
        for (int kind = 1; kind <= 6; ++kind)
            QCOMPARE(MQuadrilateralsGenerator::kindName(kind).toQString(), QString::fromLatin1(quadNames[kind - 1]));
        // Numbers just outside 1 to 6 must give the error text instead of reading past the names.
        for (int kind : {0, 7, -1})
            QCOMPARE(MQuadrilateralsGenerator::kindName(kind).toQString(), QStringLiteral("Error 4.7"));
    }

    // The position in the list is the size index and the value its limit: index 0 stands for 3,
    // the default index 4 for 12 and index 9 for 200.
    void sizeLimits_data() { addSizeLimitRows("sizeIndex", {3, 5, 8, 10, 12, 14, 20, 50, 100, 200}); }
    void sizeLimits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(2, sizeIndex));
        QCOMPARE(set->sizeLimit(), limit);
    }

    // Squares only: every one named "Square" with a tick on each side and four brackets, upright or
    // turned by a multiple of 5 degrees.
    void squaresOnly()
    {
        // Identifying questions with kind 1 as the only one allowed, so a single wrong figure
        // among the 60 fails the test.
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(0, 4, {1}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(60, 5, 0), &questions));
        int turned = 0;
        for (const auto& q : questions) {
            const MShape* figure = quadFigure(*q);
            MPoint v[4];
            QString name;
            QVERIFY(quadVertices(figure, v, &name));
            QCOMPARE(listText(q->choice(q->correctChoice())), QStringLiteral("Square"));
            QCOMPARE(quadTickCount(figure), 4);
            for (int i = 1; i <= 4; ++i)
                QVERIFY(quadHasRightMark(figure, name, i));
            // Direction of the first side in degrees; a square whose first side points to 90
            // counts as upright below.
            const double direction = directionDegrees(v[0], v[1]);
            // Distance to the nearest multiple of 5: a direction of 47 gives 9.4, which is 0.4
            // away from 9, so 2 degrees off.
            const double offFive = std::fabs(direction / 5.0 - std::round(direction / 5.0)) * 5.0;
            QVERIFY2(offFive < 1e-6, qPrintable(QString::number(direction)));
            turned += std::fabs(direction - 90.0) > 1e-6 ? 1 : 0;
        }
        // More than half of the 60 squares must be turned and at least one must be upright, so
        // that both cases are known to occur.
        QVERIFY(turned > 30 && turned < 60);
    }

    // A rectangle's missing angle: three brackets and b, answered 90 degrees.
    void rectangleMissingAngle()
    {
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(1, 4, {2}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(20, 6, 1), &questions));
        for (const auto& q : questions) {
            const MShape* figure = quadFigure(*q);
            QCOMPARE(listText(q->choice(q->correctChoice())), QStringLiteral("90\u00b0"));
            int brackets = 0;
            int b = 0;
            // Counts over all four vertices, so the test does not depend on which of them shows b.
            for (int i = 1; i <= 4; ++i) {
                brackets += quadHasRightMark(figure, QStringLiteral("Rectangle"), i) ? 1 : 0;
                b += quadLabel(figure, QStringLiteral("Rectangle"), i) == QLatin1String("b") ? 1 : 0;
            }
            QCOMPARE(brackets, 3);
            QCOMPARE(b, 1);
        }
    }

    // A general quadrilateral's angle that rounds to 90 gets a bracket though it is not exactly right.
    void roundedRightAngleGetsABracket()
    {
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(1, 4, {6}));
        TopicQuestions questions;
        // Such an angle turns up only in some of the figures, so many are drawn and one hit is
        // enough. quadProblem() has already accepted each bracket as 90 within the printing
        // tolerance.
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(400, 8, 1), &questions));
        bool found = false;
        for (const auto& q : questions) {
            const MShape* figure = quadFigure(*q);
            MPoint v[4];
            QString name;
            QVERIFY(quadVertices(figure, v, &name));
            for (int i = 1; i <= 4; ++i) {
                // The bracket claims a right angle while the coordinates miss it by more than
                // rounding noise.
                if (quadHasRightMark(figure, name, i) && std::fabs(quadAngleAt(v, i - 1) - 90.0) > 1e-6)
                    found = true;
            }
        }
        QVERIFY(found);
    }

    // Size index 0 (limit 3): x is the largest angle over 2 or 3, and each expression's coefficient
    // is its angle over x (at least 1).
    void smallestSizeCoefficients()
    {
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(2, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(150, 9, 2), &questions));
        for (const auto& q : questions) {
            const int x = listText(q->choice(q->correctChoice())).toInt();
            // The angles are stored smallest first, so constant 5 is the largest.
            const int largest = q->identityConstant(5);
            // The divisions drop the remainder: a largest angle of 130 allows x = 65 or x = 43.
            QVERIFY2(x == largest / 2 || x == largest / 3, qPrintable(topickit::describe(*q)));
            const MShape* figure = quadFigure(*q);
            const QString name = figure->name().toQString();
            for (int i = 1; i <= 4; ++i) {
                const QString text = quadLabel(figure, name, i);
                if (!text.contains(QLatin1Char('x')))
                    continue;
                const ExactFraction angle = angleLabelValue(text, x);
                // Raising x by 1 raises a linear label by exactly its coefficient, so the
                // difference of the two values isolates it: 3x + 5 gives 65 at x = 20 and 68 at x
                // = 21, hence 3.
                const ExactFraction coefficient = angleLabelValue(text, x + 1) + (-angle);
                QVERIFY(angle.isWhole() && coefficient.isWhole());
                // Whole-number division again: with x = 43 an angle of 130 needs the coefficient
                // 3. An angle of 50 with x = 65 would give 0, which is raised to 1 so that x does
                // not vanish from the label.
                QCOMPARE(coefficient.n, qint64(std::max<qint64>(1, angle.n / x)));
            }
        }
    }

    // The walk of the distractors is not kept positive.
    void distractorsMayFallBelowOne()
    {
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(2, 8));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, quadRun(600, 10, 2), &questions));
        bool found = false;
        for (const auto& q : questions) {
            // Only questions answered by 7 are looked at: from so small a key, wrong options can
            // step down past 1.
            if (listText(q->choice(q->correctChoice())) != QLatin1String("7"))
                continue;
            for (int i = 0; i < 5; ++i)
                found |= listText(q->choice(i)).toInt() <= 0;
        }
        QVERIFY(found);
    }

    // Ties each complexity to its prompt, directions and description; a change of wording in the
    // generator has to be repeated here.
    void directionsAndIdentity_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("identify") << 0 << "Classify: "
                                  << "Classify each quadrilateral with the name that best describes it."
                                  << "Classifying Quadrilaterals";
        QTest::newRow("angle") << 1 << "Find b: " << "Find the measure of angle b."
                               << "Finding Angle Measures in Quadrilaterals";
        QTest::newRow("x") << 2 << "Find x: " << "Find the value of x."
                           << "Using the Angle Sum of Quadrilaterals to Solve Equations";
    }
    void directionsAndIdentity()
    {
        QFETCH(int, complexity);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(complexity));
        // Before the first question both texts are placeholders. They are filled in while a
        // question is generated, so these two checks must come before generateQuestion().
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(set->description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        // Fixes the random sequence, so the same question is drawn on each run.
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->identityConstant(0), 176);
        // Constant 1 is the kind of the figure, numbered as in quadNames; angleSumSubclass() uses
        // it to see which kinds were drawn.
        QVERIFY(q->identityConstant(1) >= 1 && q->identityConstant(1) <= 6);
        // Each angle is at most the next one. quadProblem() needs only their sum, but
        // smallestSizeCoefficients() counts on the largest being last.
        for (int i = 2; i < 5; ++i)
            QVERIFY(q->identityConstant(i) <= q->identityConstant(i + 1));
        QCOMPARE(q->identityConstant(6), 0);
    }

    // The subclass has to start with missing angle questions on trapezoids and general
    // quadrilaterals, in its own fields as well as in its dialog's.
    void angleSumSubclass()
    {
        MQuadrilateralAngleSumGenerator set;
        const QuadFields expected = quadSettings(1, 4, {5, 6});
        for (const auto& field : quadSettingsFields) {
            // quadSettings() always sets multiple choice, so its value says nothing about what
            // this class should start with.
            if (qstrcmp(field.first, "multipleChoice") == 0)
                continue;
            QCOMPARE(set.*(field.second), expected.*(field.second));
            QCOMPARE(set.dialog()->*(field.second), expected.*(field.second));
        }
        QVERIFY_KIT(classRecordProblem("MQuadrilateralAngleSumGenerator"));
        QVERIFY_KIT(classRecordProblem("MQuadrilateralsGenerator"));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(set, quadRun(100, 31, 1), &questions));
        // Kinds 5 and 6 are the trapezoid and the general quadrilateral, the only two switched on.
        for (const auto& q : questions)
            QVERIFY(q->identityConstant(1) == 5 || q->identityConstant(1) == 6);
        QVERIFY_KIT(savedAndReloadedProblem(set, quadRun(10, 32, 1)));
    }

    void storage()
    {
        // The kinds are switched on unevenly, so two neighbouring flags stored in the wrong order,
        // such as squares and rectangles, would change the stored block.
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(2, 7, {1, 3, 6}));
        QVERIFY_KIT(settingsBlockProblem(
            *set, "01000000 01000000 01000000 00000000 01000000 00000000 00000000 01000000 07000000 02000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 9));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, quadRun(15, 3, 2)));
        QVERIFY_KIT(commaDecimalProblem(*set, quadRun(15, 4, 2)));
    }

    // A stored set with every kind off or an unknown complexity loads as the dialog would leave it.
    void loadingBringsSettingsIntoRange()
    {
        // Complexity 9 lies above the last valid value and the empty list turns every kind off, so
        // one stored set covers both repairs.
        auto set = generatorWithSettings<MQuadrilateralsGenerator>(quadSettings(9, 4, {}));
        MQuadrilateralsGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        // Squares alone are switched on as the fallback. The dialog must agree, or it would show
        // other settings than the generator uses.
        QCOMPARE(loaded.useSquares, 1);
        QCOMPARE(loaded.dialog()->useSquares, 1);
        QCOMPARE(loaded.useRectangles + loaded.useRhombuses + loaded.useParallelograms + loaded.useTrapezoids +
                     loaded.useGeneralQuadrilaterals,
                 0);
        // The value too large comes down to the highest valid one, so the questions generated next
        // are checked as questions for x.
        QCOMPARE(loaded.complexity, 2);
        QVERIFY_KIT(generateTopicQuestions(loaded, quadRun(20, 9, 2)));
    }

    // quadProblem() needs one known complexity, which altered settings do not offer, so an empty
    // answer check is passed and only a few questions are asked for.
    void hostileStoredSettings()
    {
        MQuadrilateralsGenerator set;
        QVERIFY_KIT(hostileSettingsProblem(set, quadStoredFields,
                                           kindRun(MQuadrilateralsGenerator::IdentityKind, 3, 51, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MQuadrilateralsGenerator set;
        MQuadrilateralsOptions* dialog = set.dialog();
        // The object names must match those in the form; a widget renamed there has to be renamed
        // here and in the other tests that look it up.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium",
                     "hard", "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_3",
                     "rangeLabel", "numRange", "groupBox_Quadrilaterals_to_use", "IDC_SQUARES", "IDC_RECTANGLES",
                     "IDC_RHOMBUSES", "IDC_PARALLELOGRAMS", "IDC_TRAPEZOIDS", "IDC_QUAD", "groupBox_Complexity",
                     "IDC_NAME", "IDC_MEASURE", "IDC_VALUE", "moreExamples", "directions", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Quadrilaterals"));
        // The slider runs over the size indices and not the limits, so its last position is 9 for
        // the tenth limit.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_QUAD")->text(), QStringLiteral("General quadrilaterals"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_MEASURE")->text(), QStringLiteral("Find the missing angle measure"));
        // The first and last choice of complexity must share one button group, so that choosing
        // one can clear the other.
        QCOMPARE(child<QRadioButton>(dialog, "IDC_NAME")->group(), child<QRadioButton>(dialog, "IDC_VALUE")->group());
        QCOMPARE(child<QRadioButton>(dialog, "IDC_NAME")->group()->objectName(), QStringLiteral("buttonGroup7"));
    }

    // Starting from parallelograms alone, unchecking them would leave no kind to draw. The dialog
    // then switches squares on, the same fallback as when a set without kinds is loaded.
    void lastKindStaysChecked()
    {
        MQuadrilateralsGenerator set;
        MQuadrilateralsOptions* dialog = set.dialog();
        // The cast assigns only the settings part of the dialog and leaves the rest of the object
        // as it is.
        static_cast<QuadFields&>(*dialog) = quadSettings(0, 4, {4});
        // Carries the fields over to the controls. Without it the check boxes would not match the
        // fields, and the click below could change the wrong state.
        dialog->transferData(false);
        child<QCheckBox>(dialog, "IDC_PARALLELOGRAMS")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_SQUARES")->isChecked());
        QCOMPARE(dialog->useSquares, 1);
        QCOMPARE(dialog->useParallelograms, 0);
    }

    void sliderShowsTheLimit_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << 0 << "3";
        QTest::newRow("last") << 9 << "200";
    }
    void sliderShowsTheLimit()
    {
        QFETCH(int, position);
        QFETCH(QString, shown);
        MQuadrilateralsGenerator set;
        // The helper goes to one end of the slider, the far one for a position other than 0, so
        // the rows can only use the first and last index.
        QVERIFY_KIT(sliderEndProblem(set.dialog(), position != 0, shown));
        // The field has to follow the slider as well as the number shown.
        QCOMPARE(set.dialog()->sizeIndex, position);
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_SQUARES", "IDC_RECTANGLES", "IDC_RHOMBUSES", "IDC_PARALLELOGRAMS",
                                 "IDC_TRAPEZOIDS", "IDC_QUAD", "IDC_MEASURE", "IDC_VALUE", "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MQuadrilateralsGenerator set;
        MQuadrilateralsOptions* dialog = set.dialog();
        // The watch has to be in place before the click, or the refresh it waits for could be
        // missed.
        PreviewWatch preview(dialog);
        // Looked up as QAbstractButton, the common base of check boxes and radio buttons, so one
        // test serves both.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    // Every preset sets its fields and keeps the question type.
    void presets_data()
    {
        // Each list gives the six kind flags, then the size index and the complexity: easy uses
        // all kinds at index 2 to name figures, hard only the last two kinds at index 5 to find x.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("easy") << "easy" << QList<int>{1, 1, 1, 1, 1, 1, 2, 0};
        QTest::newRow("medium") << "medium" << QList<int>{0, 0, 0, 0, 1, 1, 4, 1};
        QTest::newRow("hard") << "hard" << QList<int>{0, 0, 0, 0, 1, 1, 5, 2};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, values);
        MQuadrilateralsGenerator set;
        MQuadrilateralsOptions* dialog = set.dialog();
        // Size index 8 is not used by any of the presets, so a preset that failed to set it would
        // be noticed.
        const QuadFields before = quadSettings(1, 8, {1, 2});
        // The values are laid over the fields from index 1 on, so multipleChoice at index 0 keeps
        // its value from before.
        const QuadFields expected = settingsWith(before, quadSettingsFields, 1, values);
        QVERIFY_KIT(presetProblem<QuadFields>(dialog, *dialog, quadSettingsFields, button.toLatin1().constData(),
                                              before, expected));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
    }
};

// The .moc file must be included below because a class with Q_OBJECT is defined in this source
// file; without it the class's meta-object code would be missing when linking.
VELTO_TEST_CLASS(TstQuadrilaterals)
#include "tst_quadrilaterals.moc"
