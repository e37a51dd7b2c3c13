// Triangle classifications and angle sums: each triangle classified again from its vertex
// coordinates, the printed angles and the answers checked with the test's own arithmetic, and the
// options dialog with its presets and size slider.

#include "anglechecks.h"
#include "mexactvalue.h"
#include "mlinesegment.h"
#include "mtriangleclassificationsgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <memory>

using namespace anglechecks;

namespace {

using TriangleFields = MTriangleClassificationsSettings;

// Two angles are printed rounded and the third makes the sum 180, so it may be off by a degree.
constexpr double trianglePrintTolerance = 1.0 + 1e-6;

// The three vertices of the question's triangle, read from its sides' starts; false without them.
bool triangleVertices(const MShape* figure, MPoint v[3], QString* name)
{
    // Bit i - 1 is set once Side i is seen, so a side listed twice can't stand in for a missing
    // one.
    int found = 0;
    for (MSimpleLineSegment* s : MShape::lineSegmentList(figure)) {
        const QString n = s->name().toQString();
        for (int i = 1; i <= 3; ++i) {
            // The leading blank belongs to the suffix: "Random Triangle Side 2" fills v[1] and
            // leaves the name "Random Triangle", from which the label and bracket names are built
            // later.
            const QString suffix = QStringLiteral(" Side %1").arg(i);
            if (n.endsWith(suffix)) {
                // Side i has to start at the vertex that carries Angle i, because the printed
                // label of Angle i is compared with the angle at v[i - 1].
                v[i - 1] = s->start();
                *name = n.left(n.size() - suffix.size());
                found |= 1 << (i - 1);
            }
        }
    }
    // 7 is 1 + 2 + 4, all three sides. On false, v and name may be partly filled and must not be
    // used.
    return found == 7;
}

// The angle in degrees at v[i], with i counted from 0, while the names in the figure count from 1;
// callers going by label pass i - 1.
double triangleAngleAt(const MPoint v[3], int i)
{
    // Adding 2 rather than subtracting 1 keeps the index from going negative: for i = 0 the arms
    // run to v[2] and v[1].
    return angleBetween(v[(i + 2) % 3], v[i], v[(i + 1) % 3]);
}

// The most specific names of the drawn triangle, by sides, by angles and by both.
struct TriangleTruth
{
    // These words are compared with the answer key letter for letter, so they must be spelled as
    // the choices are.
    QString bySides;
    QString byAngles;
    QString both;
};

// Works from the coordinates alone, never from the figure's name, so a figure drawn as the wrong
// kind shows up as a mismatch with the key.
TriangleTruth triangleTruth(const MPoint v[3])
{
    const double a = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
    const double b = std::hypot(v[2].x - v[1].x, v[2].y - v[1].y);
    const double c = std::hypot(v[0].x - v[2].x, v[0].y - v[2].y);
    // Relative to the longer side, so the size of the drawing doesn't matter: 1000 and 1000.5 are
    // equal, 1000 and 1002 are not.
    const auto same = [](double p, double q) { return std::fabs(p - q) <= 1e-3 * std::max(p, q); };
    const int equalPairs = int(same(a, b)) + int(same(b, c)) + int(same(a, c));
    TriangleTruth t;
    // With a tolerance, two pairs can match while the third just misses; a count of 2 is then
    // isosceles, like a count of 1.
    t.bySides = equalPairs == 3 ? "equilateral" : (equalPairs >= 1 ? "isosceles" : "scalene");
    double largest = 0;
    for (int i = 0; i < 3; ++i)
        largest = std::max(largest, triangleAngleAt(v, i));
    // Right is tested first: a computed 90.005 would otherwise be called obtuse through rounding
    // alone.
    t.byAngles = std::fabs(largest - 90) < 0.01 ? "right" : (largest > 90 ? "obtuse" : "acute");
    // An equilateral triangle goes without an angle word; the others put the angle word first, as
    // in "right isosceles".
    t.both = equalPairs == 3 ? QStringLiteral("equilateral") : t.byAngles + " " + t.bySides;
    return t;
}

// Sides that differ by less than 5 % of the longer look equal on the page: a triangle's sides are
// either equal or visibly different.
QString triangleLookProblem(const MPoint v[3])
{
    double sides[3];
    for (int i = 0; i < 3; ++i)
        sides[i] = std::hypot(v[(i + 1) % 3].x - v[i].x, v[(i + 1) % 3].y - v[i].y);
    // The three passes compare sides 0 and 1, 1 and 2, then 2 and 0, so each pair is seen once.
    for (int i = 0; i < 3; ++i) {
        const double p = sides[i];
        const double q = sides[(i + 1) % 3];
        const double longer = std::max(p, q);
        const double gap = std::fabs(p - q);
        // The lower bound is the tolerance triangleTruth uses for equal sides. Sides of 100 and 97
        // are refused with a gap of 3 %; 100 and 100.05 count as equal, and 100 and 94 as visibly
        // different.
        if (gap > 1e-3 * longer && gap < 0.05 * longer)
            return QStringLiteral("sides %1 and %2 differ by only %3 %").arg(p).arg(q).arg(100 * gap / longer, 0, 'f', 1);
    }
    return QString();
}

QString triangleLabel(const MShape* figure, const QString& name, int vertex)
{
    // A missing label and a label without text both come back as an empty string, which
    // triangleProblem reads as "nothing printed here".
    const MLabel* label = namedLabel(figure, QStringLiteral("%1 Angle %2 Label").arg(name).arg(vertex));
    return label ? label->content().toPlainText().toQString() : QString();
}

bool triangleHasRightMark(const MShape* figure, const QString& name, int vertex)
{
    const CString mark(QStringLiteral("%1 Angle %2 Right Angle Bracket").arg(name).arg(vertex).toUtf8().constData());
    // The cast is there because findByName is given a non-const shape; the result is only compared
    // with null.
    return MShape::findByName(const_cast<MShape*>(figure), mark, 0) != nullptr;
}

// Checks one question and returns the first fault, or an empty string. Complexity 0 to 2 compares
// the key with the class of the drawn triangle, 3 solves for the vertex showing b, and 4 puts the
// answered x into the labels.
QString triangleProblem(const MExpQuestion& q, int complexity, int classifyUsing)
{
    const MShape* figure = q.questionMath().at(0) ? q.questionMath().at(0)->shape() : nullptr;
    MPoint v[3];
    QString name;
    // This has to come first: everything below relies on v and name being complete.
    if (!figure || !triangleVertices(figure, v, &name))
        return QStringLiteral("no triangle");
    const QString key = listText(q.choice(q.correctChoice()));
    const TriangleTruth truth = triangleTruth(v);
    if (complexity <= 2) {
        if (name == QLatin1String("Random Triangle"))
            return QStringLiteral("a random triangle to classify");
        const QString expected = complexity == 0 ? truth.bySides : (complexity == 1 ? truth.byAngles : truth.both);
        // Tested before the key, so a triangle with nearly equal sides is reported as a drawing
        // fault and not as a wrong answer.
        const QString look = triangleLookProblem(v);
        if (!look.isEmpty())
            return look;
        if (key != expected)
            return QStringLiteral("answered %1, drawn %2").arg(key, expected);
        // Applies to a right triangle classified by angles in multiple choice, where the five
        // choices also offer two side words.
        if (complexity == 1 && truth.byAngles == QLatin1String("right") && q.format() == QuestionMultipleChoice) {
            QStringList choices;
            for (int i = 0; i < 5; ++i)
                choices << listText(q.choice(i));
            // Sorted because the position of a choice doesn't matter here, only which five are
            // offered.
            choices.sort();
            if (choices != QStringList{"acute", "isosceles", "obtuse", "right", "scalene"})
                return QStringLiteral("choices %1").arg(choices.join(QLatin1Char(',')));
        }
        // Only classifyUsing 2 prints measures, so for the other two the check is complete at this
        // point.
        if (classifyUsing != 2)
            return QString();
        int sum = 0;
        for (int i = 1; i <= 3; ++i) {
            const QString text = triangleLabel(figure, name, i);
            const bool mark = triangleHasRightMark(figure, name, i);
            const int shown = mark ? 90 : degreeTextValue(text);
            // The first test is true when a vertex has both a mark and text, or neither; exactly
            // one is allowed. The second refuses a right angle written as 90 degrees instead of
            // marked.
            if (mark == !text.isEmpty() || (shown == 90 && !mark))
                return QStringLiteral("vertex %1 shows \"%2\" and %3 mark").arg(i).arg(text).arg(mark ? "a" : "no");
            // Angles of 50.4, 50.4 and 79.2 may be printed as 50, 50 and 80: the last is 0.8 off
            // and still passes.
            if (std::fabs(shown - triangleAngleAt(v, i - 1)) > trianglePrintTolerance)
                return QStringLiteral("vertex %1 labelled %2 for %3").arg(i).arg(shown).arg(triangleAngleAt(v, i - 1));
            sum += shown;
        }
        // The tolerance covers single angles only; the printed numbers themselves must make
        // exactly 180.
        return sum == 180 ? QString() : QStringLiteral("printed angles add up to %1").arg(sum);
    }
    // The vertex number from 1 to 3, so 0 can mean that none has been found.
    int sought = 0;
    int x = 0;
    // The key must read as a whole number of at least 0. For complexity 3, x stays 0.
    if (complexity == 4) {
        bool ok = false;
        x = key.toInt(&ok);
        if (!ok || x < 0)
            return QStringLiteral("the answer x = %1").arg(key);
    }
    // Exact fractions, so the sum is compared without rounding. It ends up holding the two known
    // angles for complexity 3 and all three for complexity 4.
    ExactFraction sum = ExactFraction::of(0);
    for (int i = 1; i <= 3; ++i) {
        const QString text = triangleLabel(figure, name, i);
        const bool mark = triangleHasRightMark(figure, name, i);
        // The vertex showing b is left out of the sum, and its drawn angle is not measured here;
        // the key is checked against the other two below.
        if (complexity == 3 && text == QLatin1String("b")) {
            if (sought)
                return QStringLiteral("two vertices show b");
            sought = i;
            continue;
        }
        // A bracket counts as exactly 90 and must stand alone, since a label beside it would state
        // the angle twice.
        if (mark) {
            if (!text.isEmpty())
                return QStringLiteral("a marked right angle is labelled too");
            sum = sum + ExactFraction::of(90);
            continue;
        }
        const ExactFraction value = angleLabelValue(text, x);
        if (!value.ok)
            return QStringLiteral("vertex %1 shows \"%2\"").arg(i).arg(text);
        // Applies to complexity 3 only: there a known right angle has to carry the bracket. With
        // complexity 4 a label worth 90 is accepted.
        if (complexity == 3 && value.n == 90 && value.isWhole())
            return QStringLiteral("a right angle labelled 90 degrees");
        // Ties the label to the picture: without this, labels that merely add up to 180 would pass
        // on a triangle of another shape.
        if (std::fabs(value.toDouble() - triangleAngleAt(v, i - 1)) > trianglePrintTolerance)
            return QStringLiteral("vertex %1 stands for %2, drawn %3").arg(i).arg(value.text()).arg(triangleAngleAt(v, i - 1));
        // Several labels may contain x; this only records that at least one does.
        if (text.contains(QLatin1Char('x')))
            sought = i;
        sum = sum + value;
    }
    if (complexity == 3) {
        if (!sought)
            return QStringLiteral("no vertex shows b");
        // If the known angles are 35 and 90, the key must read 55. A sum that isn't whole fails in
        // any case, so sum.n is only relied on for whole sums.
        if (degreeTextValue(key) != 180 - int(sum.n) || !sum.isWhole())
            return QStringLiteral("answered %1, the others add to %2").arg(key, sum.text());
        return QString();
    }
    if (!sought)
        return QStringLiteral("no label in x");
    return sum.isWhole() && sum.n == 180 ? QString()
                                         : QStringLiteral("with x = %1 the angles add to %2").arg(x).arg(sum.text());
}

TopicRun triangleRun(int count, unsigned seed, int complexity, int classifyUsing)
{
    // The check captures both numbers by value because it is used after this function has
    // returned.
    return angleRun(MTriangleClassificationsGenerator::IdentityKind, count, seed,
                    [complexity, classifyUsing](const MExpQuestion& q) {
                        return triangleProblem(q, complexity, classifyUsing);
                    });
}

std::unique_ptr<MTriangleClassificationsGenerator> triangleSet(int complexity, int classifyUsing, int sizeIndex = 4,
                                                               int multipleChoice = 1)
{
    auto set = std::make_unique<MTriangleClassificationsGenerator>();
    // The values are stored as given, without a range check; loadingBringsSettingsIntoRange uses
    // that to write 9 and -3.
    set->multipleChoice = multipleChoice;
    set->complexity = complexity;
    set->classifyUsing = classifyUsing;
    set->sizeIndex = sizeIndex;
    // Needed after assigning the fields directly, so that the dialog's own copy of the settings
    // agrees with the set.
    set->settingsToDialog();
    return set;
}

// Listed in the order in which storage() expects the values in the stored block, each with the
// highest value these tests use for it.
const QList<StoredSetting> triangleStoredFields = {
    {"multipleChoice", 1}, {"sizeIndex", 9}, {"complexity", 4}, {"classifyUsing", 2}};

const SettingsFields<TriangleFields> triangleSettingsFields = {{"multipleChoice", &TriangleFields::multipleChoice},
                                                               {"sizeIndex", &TriangleFields::sizeIndex},
                                                               {"complexity", &TriangleFields::complexity},
                                                               {"classifyUsing", &TriangleFields::classifyUsing}};

// The first question of the seed whose figure passes the test; null when none of count does.
template <class Pick>
std::unique_ptr<MExpQuestion> firstTriangleQuestion(MTriangleClassificationsGenerator& set, int count, Pick pick)
{
    // A fixed seed makes the search repeatable: the same question is found on each run until the
    // generator changes.
    threadSrand(5);
    for (int i = 0; i < count; ++i) {
        // The pointer takes ownership, so a question that is passed over is freed before the next
        // try. A null question uses up a try as well.
        std::unique_ptr<MExpQuestion> q(set.generateQuestion());
        if (q && pick(*q))
            return q;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name without that ending. Tests of generated questions mostly build a set with triangleSet
// and hand each question to triangleProblem through triangleRun.
class TstTriangleClassifications : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MTriangleClassificationsGenerator", "MTriangleAngleSumGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) {
            // What to expect is read from the set once the preset is in place. The cast to a
            // reference throws for an unrelated class, so both classes in the rows must be of this
            // generator's type.
            const auto& s = dynamic_cast<MTriangleClassificationsGenerator&>(set);
            return triangleRun(0, 0, s.complexity, s.classifyUsing);
        }));
    }

    void answers_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("classifyUsing");
        QTest::addColumn<int>("sizeIndex");
        // Nine rows, each way of classifying with each way of showing the triangle, all at size 4.
        for (int c = 0; c <= 2; ++c) {
            for (int u = 0; u <= 2; ++u)
                QTest::addRow("complexity %d, classify using %d", c, u) << c << u << 4;
        }
        QTest::newRow("missing angle") << 3 << 0 << 4;
        // For complexity 3 and 4 triangleProblem ignores classifyUsing, so this row shows that the
        // setting does no harm there.
        QTest::newRow("missing angle, measures set") << 3 << 2 << 4;
        QTest::newRow("x, smallest size") << 4 << 0 << 0;
        QTest::newRow("x, size 14") << 4 << 0 << 5;
        QTest::newRow("x, largest size") << 4 << 1 << 9;
    }
    void answers()
    {
        QFETCH(int, complexity);
        QFETCH(int, classifyUsing);
        QFETCH(int, sizeIndex);
        auto set = triangleSet(complexity, classifyUsing, sizeIndex);
        // The seed varies with the row: complexity 2 with classifyUsing 1 gives 11 + 7 = 18. The
        // first two rows in x share seed 23 and differ in size.
        QVERIFY_KIT(generateTopicQuestions(*set, triangleRun(300, 11 + unsigned(3 * complexity + classifyUsing),
                                                             complexity, classifyUsing)));
    }

    void names_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QStringList>("names");
        // The position in the list is the kind number. Kinds 0 to 6 are triangles; 7 lies just
        // past them and must give the error text.
        QTest::newRow("sides") << 0 << QStringList{"isosceles", "scalene", "isosceles", "scalene", "isosceles",
                                                   "scalene", "equilateral", "Error 1024b"};
        // Kind 6, the equilateral triangle, is "acute" when only angles are asked.
        QTest::newRow("angles") << 1 << QStringList{"obtuse", "obtuse", "right", "right", "acute", "acute", "acute",
                                                    "Error 1024b"};
        const QStringList both{"obtuse isosceles", "obtuse scalene", "right isosceles", "right scalene",
                               "acute isosceles",  "acute scalene",  "equilateral",     "Error 1024b"};
        QTest::newRow("both") << 2 << both;
        QTest::newRow("missing angle") << 3 << both;
    }
    void names()
    {
        QFETCH(int, complexity);
        QFETCH(QStringList, names);
        auto set = triangleSet(complexity, 0);
        for (int kind = 0; kind <= 7; ++kind)
            QCOMPARE(set->classificationName(kind).toQString(), names.at(kind));
        // One below the range must give the same text as one above it.
        QCOMPARE(set->classificationName(-1).toQString(), QStringLiteral("Error 1024b"));
    }

    // The sought angle may be the right angle: the vertex shows b, not a mark.
    void soughtRightAngle()
    {
        auto set = triangleSet(3, 0);
        // The key "90°" is what picks the question, so the tests below can fail only through the
        // figure.
        auto q = firstTriangleQuestion(*set, 400, [](const MExpQuestion& q) {
            return listText(q.choice(q.correctChoice())) == QStringLiteral("90\u00b0");
        });
        QVERIFY(q);
        MPoint v[3];
        QString name;
        const MShape* figure = q->questionMath().at(0)->shape();
        QVERIFY(triangleVertices(figure, v, &name));
        int bVertex = 0;
        for (int i = 1; i <= 3; ++i) {
            if (triangleLabel(figure, name, i) == QLatin1String("b"))
                bVertex = i;
        }
        QVERIFY(bVertex);
        // Much tighter than the one degree allowed for printed angles: here the drawing itself
        // must be right-angled.
        QVERIFY(std::fabs(triangleAngleAt(v, bVertex - 1) - 90) < 0.01);
        QVERIFY(!triangleHasRightMark(figure, name, bVertex));
    }

    // A sought angle below d: x is 0 and the label is the angle itself.
    void xIsZeroBelowTheDivisor()
    {
        // Size 9 is the top of the slider.
        auto set = triangleSet(4, 0, 9);
        auto q = firstTriangleQuestion(*set, 2000, [](const MExpQuestion& q) {
            return listText(q.choice(q.correctChoice())) == QLatin1String("0");
        });
        QVERIFY(q);
        // With x = 0 a term in x adds nothing, so the constant in the label must match the drawn
        // angle by itself; a label without an x would still be refused.
        QVERIFY_KIT(triangleProblem(*q, 4, 0));
    }

    // Random triangles only where an angle is asked, and a retry keeps them random.
    void randomTriangles_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<bool>("random");
        QTest::newRow("both") << 2 << false;
        QTest::newRow("missing angle") << 3 << true;
        QTest::newRow("x") << 4 << true;
    }
    void randomTriangles()
    {
        QFETCH(int, complexity);
        QFETCH(bool, random);
        auto set = triangleSet(complexity, 0);
        TopicQuestions questions;
        // The questions are kept so that their figures can be counted after the answers have been
        // checked.
        QVERIFY_KIT(generateTopicQuestions(*set, triangleRun(200, 21, complexity, 0), &questions));
        int randomCount = 0;
        for (const auto& q : questions) {
            MPoint v[3];
            QString name;
            QVERIFY(triangleVertices(q->questionMath().at(0)->shape(), v, &name));
            randomCount += name == QLatin1String("Random Triangle");
        }
        // Of the 200 asked for, between 81 and 199 must be random, so named kinds have to turn up
        // as well.
        if (random)
            QVERIFY(randomCount > 80 && randomCount < 200);
        else
            QCOMPARE(randomCount, 0);
    }

    void directionsAndIdentity_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("sides") << 0 << "Classify by its sides: " << "Classify each triangle by its sides."
                               << "Classifying Triangles by Sides";
        QTest::newRow("angles") << 1 << "Classify by its angles: " << "Classify each triangle by its angles."
                                << "Classifying Triangles by Angles";
        QTest::newRow("both") << 2 << "Classify by its angles and sides: "
                              << "Classify each triangle by its angles and sides."
                              << "Classifying Triangles by Angles and Sides";
        QTest::newRow("angle") << 3 << "Find b: " << "Find the measure of angle b."
                               << "Finding Angle Measures in Triangles";
        QTest::newRow("x") << 4 << "Find x: " << "Find the value of x."
                           << "Using the Angle Sum of Triangles to Solve Equations";
    }
    void directionsAndIdentity()
    {
        QFETCH(int, complexity);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = triangleSet(complexity, 2);
        // Both texts are placeholders until a question is generated, so these two comparisons must
        // stay above generateQuestion.
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(set->description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->identityConstant(0), 177);
        const int a = q->identityConstant(2), b = q->identityConstant(3), c = q->identityConstant(4);
        // Constants 2 to 4 are the angles in ascending order, for example 30, 60 and 90. The order
        // makes them independent of which vertex holds which angle.
        QVERIFY(a <= b && b <= c && a + b + c == 180);
    }

    void angleSumPreset()
    {
        // Made directly rather than through triangleSet, which would overwrite the factory values
        // this test reads.
        MTriangleAngleSumGenerator set;
        QCOMPARE(set.complexity, 3);
        QCOMPARE(set.dialog()->complexity, 3);
        QCOMPARE(set.classifyUsing, 0);
        QCOMPARE(set.sizeIndex, 4);
        QVERIFY_KIT(classRecordProblem("MTriangleAngleSumGenerator"));
        QVERIFY_KIT(generateTopicQuestions(set, triangleRun(40, 31, 3, 0)));
    }

    void storage()
    {
        auto set = triangleSet(4, 2, 7);
        // Each group is a 32-bit number, lowest byte first. The last four are multipleChoice 1,
        // sizeIndex 7, complexity 4 and classifyUsing 2.
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 07000000 04000000 02000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 4));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, triangleRun(15, 3, 4, 2)));
        QVERIFY_KIT(commaDecimalProblem(*set, triangleRun(15, 4, 4, 2)));
        QVERIFY_KIT(classRecordProblem("MTriangleClassificationsGenerator"));
    }

    void loadingBringsSettingsIntoRange()
    {
        // Complexity 9 and classifyUsing -3 are out of range on opposite sides; loading must bring
        // them to the nearest limits, 4 and 0.
        auto set = triangleSet(9, -3, 2);
        MTriangleClassificationsGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        QCOMPARE(loaded.complexity, 4);
        QCOMPARE(loaded.classifyUsing, 0);
        // The dialog keeps its own copy, which has to be corrected too, or a later transfer from
        // it could bring the 9 back.
        QCOMPARE(loaded.dialog()->complexity, 4);
        QVERIFY_KIT(generateTopicQuestions(loaded, triangleRun(20, 9, 4, 0)));
    }

    void hostileStoredSettings()
    {
        MTriangleClassificationsGenerator set;
        // Takes a default AnswerCheck because triangleProblem needs one complexity fixed in
        // advance, and here the stored values vary.
        QVERIFY_KIT(hostileSettingsProblem(set, triangleStoredFields,
                                           angleRun(MTriangleClassificationsGenerator::IdentityKind, 3, 51,
                                                    AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MTriangleClassificationsGenerator set;
        MTriangleClassificationsOptions* dialog = set.dialog();
        // These are the object names of the form's widgets; renaming one in the form breaks this
        // test and the lookups by name in the tests below.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options", "label_2",
                     "rangeLabel", "numRange", "groupBox_Classify_using", "IDC_APPEARANCE", "IDC_DIAGRAM",
                     "IDC_ANGLEMEASURE", "groupBox_Complexity", "IDC_SIDES", "IDC_ANGLES", "IDC_BOTH", "line",
                     "IDC_MEASUREMENT", "line_2", "IDC_VALUE"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Triangle Classifications and Angle Sum"));
        // Must agree with the highest sizeIndex, 9, which the answers and storage tests use.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 200"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_VALUE")->text(), QStringLiteral("Solve for x"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_ANGLEMEASURE")->text(), QStringLiteral("Angle measures"));
    }

    // The slider is live only for "Solve for x" and keeps its value either way.
    void sliderFollowsComplexity_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("sides") << "IDC_SIDES" << false;
        QTest::newRow("angles") << "IDC_ANGLES" << false;
        QTest::newRow("both") << "IDC_BOTH" << false;
        QTest::newRow("missing angle") << "IDC_MEASUREMENT" << false;
        QTest::newRow("x") << "IDC_VALUE" << true;
    }
    void sliderFollowsComplexity()
    {
        QFETCH(QString, radio);
        QFETCH(bool, enabled);
        MTriangleClassificationsGenerator set;
        MTriangleClassificationsOptions* dialog = set.dialog();
        // Starts from complexity 4, where the slider is live, so the rows expecting it disabled
        // see a real change.
        dialog->sizeIndex = 7;
        dialog->complexity = 4;
        // Puts the fields into the widgets. It comes before the PreviewWatch so that only the
        // click can account for a refresh.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // In the row for IDC_VALUE the button is already selected; click() still emits clicked,
        // and the preview must refresh then too.
        child<QRadioButton>(dialog, radio.toLatin1().constData())->click();
        QCOMPARE(child<QSlider>(dialog, "numRange")->isEnabled(), enabled);
        QCOMPARE(dialog->sizeIndex, 7);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("50"));
        QVERIFY(preview.refreshed());
        set.settingsFromDialog();
        // The block's last 12 bytes are sizeIndex, complexity and classifyUsing, so the first 4 of
        // them are the size. settingsFromDialog has to run first, as the set is what gets
        // serialized.
        QCOMPARE(serializedBytes(set).right(12).left(4), QByteArray::fromHex("07000000"));
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_DIAGRAM", "IDC_ANGLEMEASURE", "IDC_APPEARANCE", "IDC_ANGLES", "IDC_VALUE",
                                 "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MTriangleClassificationsGenerator set;
        MTriangleClassificationsOptions* dialog = set.dialog();
        // Not the factory value 0, so clicking IDC_APPEARANCE really changes the setting.
        dialog->classifyUsing = 1;
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    // Every preset sets its fields, resets "Classify using", keeps the question type and shows its
    // size beside a slider enabled only for Hard.
    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QString>("range");
        QTest::newRow("easy") << "easy" << 3 << 2 << "10";
        QTest::newRow("medium") << "medium" << 3 << 3 << "10";
        QTest::newRow("hard") << "hard" << 5 << 4 << "14";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(int, sizeIndex);
        QFETCH(int, complexity);
        QFETCH(QString, range);
        MTriangleClassificationsGenerator set;
        MTriangleClassificationsOptions* dialog = set.dialog();
        // The starting sizeIndex, complexity and classifyUsing differ from what any of the three
        // buttons sets, so a field a preset forgets is noticed.
        TriangleFields before;
        before.multipleChoice = 1;
        before.sizeIndex = 8;
        before.complexity = 1;
        before.classifyUsing = 2;
        // Copied from before, so multipleChoice is expected to come through unchanged.
        TriangleFields expected = before;
        expected.sizeIndex = sizeIndex;
        expected.complexity = complexity;
        expected.classifyUsing = 0;
        QVERIFY_KIT(presetProblem<TriangleFields>(dialog, *dialog, triangleSettingsFields,
                                                  button.toLatin1().constData(), before, expected));
        // The fields alone could be right while the widgets lag behind, so the radio buttons, the
        // size text and the slider are looked at as well.
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_APPEARANCE")->isChecked());
        QCOMPARE(rangeLabelText(dialog), range);
        QCOMPARE(child<QSlider>(dialog, "numRange")->isEnabled(), complexity == 4);
    }
};

VELTO_TEST_CLASS(TstTriangleClassifications)
#include "tst_triangleclassifications.moc"
