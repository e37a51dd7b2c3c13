// Circles: the given measure read back from the question (its text, the diagram's label, or the
// drawn radius in twips for measuring), the asked measure worked out by the test (πr², 2πr, 2r or
// r) and compared with the answer: the coefficient of π in exact mode, the whole number or tenth
// otherwise; then the options dialog and storage.

#include "anglechecks.h"
#include "mcirclesgenerator.h"
#include "mexpression.h"
#include "mlabel.h"
#include "msimplecircle.h"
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

using CirclesFields = MCirclesSettings;

constexpr double circlesTestPi = 3.14159265358979323846;
// A twip is 1/1440 inch and an inch is 2.54 cm, which gives about 566.93 twips per centimetre.
constexpr double circlesTwipsPerCentimetre = 1440 / 2.54;

// One value as printed: a number, or a coefficient times π; and the unit text that follows.
struct CircleValue
{
    // The factor π is kept apart from the number, so exact mode can compare coefficients as
    // fractions without rounding. value() multiplies them only where a double will do.
    bool timesPi = false;
    ExactFraction number;
    QString unit;
    double value() const { return number.toDouble() * (timesPi ? circlesTestPi : 1.0); }
};

// The number at index and the unit text after it. The number is an expression, or a text written
// with one decimal place (then *inTenths is set).
bool readCircleValue(const MMathList& list, int index, CircleValue* out, bool* inTenths = nullptr)
{
    // The value and its unit must be the last two items of the list. A choice is read from index 0
    // and so has two items; a given value is read from index 1, after its lead text, and so has
    // three.
    if (list.count() != index + 2)
        return false;
    QString text;
    if (list.at(index)->expression()) {
        text = MExpression(*list.at(index)->expression()).toPlainText().toQString();
    } else {
        // One digit after the point is required, so "17.0" is accepted and "17" or "17.25" is not.
        // A caller that passes no inTenths refuses every value written as text.
        static const QRegularExpression tenths(QStringLiteral("^\\d+\\.\\d$"));
        text = list.at(index)->plainText().toQString();
        if (!inTenths || !tenths.match(text).hasMatch())
            return false;
        *inTenths = true;
    }
    // The plain-text writer spells π "PI".
    if (text.endsWith(QLatin1String("PI"))) {
        // The two letters are removed so that "25PI" leaves "25" for the number parser. The flag
        // is only ever raised here, never cleared, so callers must pass a fresh CircleValue.
        out->timesPi = true;
        text.chop(2);
    }
    out->number = exactFromNumberText(text);
    out->unit = list.at(index + 1)->plainText().toQString();
    // On a number that cannot be parsed the result is false although out has already been written,
    // so callers must not use it then.
    return out->number.ok;
}

// The radius a value of the kind (0 area, 1 circumference, 2 radius, 3 diameter) implies.
double circleRadiusOf(int kind, const CircleValue& v)
{
    // Undoes circleMeasure for the same kind: an area of 25π is divided by π to 25, whose root is
    // the radius 5. A circumference of 10π gives 5 as well.
    switch (kind) {
    case 0:
        return std::sqrt(v.value() / circlesTestPi);
    case 1:
        return v.value() / (2 * circlesTestPi);
    case 2:
        return v.value();
    default:
        return v.value() / 2;
    }
}

// The measure of the kind for radius r.
double circleMeasure(int kind, double r)
{
    // Uses the numbering of MCirclesSettings::find, so s.find can be passed directly. The result
    // is not rounded; the caller allows for rounding.
    switch (kind) {
    case 0:
        return circlesTestPi * r * r;
    case 1:
        return 2 * circlesTestPi * r;
    case 2:
        return r;
    default:
        return 2 * r;
    }
}

// The leading space belongs to the unit text of the question, and only an area carries the square
// sign: kind 0 with "cm" gives " cm²", kind 1 gives " cm".
QString circleUnitText(int kind, const QString& unit)
{
    return QStringLiteral(" ") + unit + (kind == 0 ? QStringLiteral("\u00b2") : QString());
}

// The given radius: exact (a whole or tenths number, or the root of a whole area coefficient) and
// as a double. The label of a diagram reads without trailing zeros.
QString readCircleGivenRadius(const MExpQuestion& q, const MCirclesSettings& s, ExactFraction* exact, double* radius,
                        QString* unit)
{
    const MMathList& math = q.questionMath();
    // Values 0 to 2 of given are diagrams and must consist of one item with a shape; 3 to 6 are
    // written values and are read further down.
    if (s.given <= 2) {
        if (math.count() != 1 || !math.at(0)->shape())
            return QStringLiteral("no diagram");
        const MShape* shape = math.at(0)->shape();
        auto* circle = dynamic_cast<const MSimpleCircle*>(MShape::findByName(const_cast<MShape*>(shape), CString("Work Shape"), 0));
        if (!circle)
            return QStringLiteral("no circle");
        if (!MShape::findByName(const_cast<MShape*>(shape), CString("Work Shape Group Center"), 0))
            return QStringLiteral("no centre point");
        const QList<MLabel*> labels = MShape::labelList(shape);
        if (s.given == 0) {
            // A label would give away the measure that has to be found with a ruler, so a diagram
            // to measure must have none.
            if (!labels.isEmpty())
                return QStringLiteral("a labelled diagram to measure");
            const double cm = circle->radius() / circlesTwipsPerCentimetre;
            const double tenths = std::round(cm * 10);
            // The drawn radius has to be a whole number of tenths between 0.5 and 4.1 cm, so that
            // a ruler can give it exactly. For example, 1814.173 twips is 3.2 cm, or 32 tenths.
            // The tolerance only absorbs the error of converting to twips and back.
            if (std::fabs(cm * 10 - tenths) > 1e-9 || tenths < 5 || tenths > 41)
                return QStringLiteral("a drawn radius of %1 cm").arg(cm);
            *exact = ExactFraction::of(qint64(tenths), 10);
            *radius = exact->toDouble();
            *unit = QStringLiteral("cm");
            return QString();
        }
        if (labels.size() != 1)
            return QStringLiteral("%1 labels").arg(labels.size());
        // The name of the label shows which measure was labelled, so a radius label on a diameter
        // diagram fails before its number is read as the wrong measure.
        const QString expectedName = s.given == 1 ? QStringLiteral("Work Shape Radius Group Label")
                                                  : QStringLiteral("Work Shape Diameter Group Label");
        if (labels.at(0)->name().toQString() != expectedName)
            return QStringLiteral("the label %1").arg(labels.at(0)->name().toQString());
        const QString text = labels.at(0)->content().toPlainText().toQString();
        // A fraction must end in a digit other than zero: "5 cm" and "2.5 cm" match, "5.0 cm" and
        // "2.50 cm" do not.
        static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d*[1-9])?) (cm|m|km|in|ft|yd|mi)$"));
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            return QStringLiteral("the label reads %1").arg(text);
        *exact = exactFromNumberText(m.captured(1));
        // Halving as a fraction keeps an odd diameter exact: a label of 7 gives a radius of 7/2.
        if (s.given == 2)
            *exact = *exact * ExactFraction::of(1, 2);
        *radius = exact->toDouble();
        *unit = m.captured(2);
        return QString();
    }
    // Both tables are indexed by given - 3 and must stay in step: given 5 reads "circumference = "
    // and has kind 1. The kinds are those of circleRadiusOf, which number the measures in another
    // order than given does.
    static const char* const leads[] = {"radius = ", "diameter = ", "circumference = ", "area = "};
    static const int kinds[] = {2, 3, 1, 0};
    const int k = s.given - 3;
    if (math.count() != 3 || math.at(0)->plainText().toQString() != QLatin1String(leads[k]))
        return QStringLiteral("the question %1").arg(listText(&math));
    CircleValue v;
    // No inTenths is passed, so the given value has to be an expression; one written as plain text
    // is refused.
    if (!readCircleValue(math, 1, &v))
        return QStringLiteral("the given value %1").arg(listText(&math));
    static const QRegularExpression unitPattern(QStringLiteral("^ (cm|m|km|in|ft|yd|mi)\u00b2?$"));
    const QRegularExpressionMatch m = unitPattern.match(v.unit);
    // The pattern leaves the square sign optional, so the rebuilt unit text decides: " cm²" is
    // right for a given area and wrong for a given radius, and the reverse holds for " cm".
    if (!m.hasMatch() || v.unit != circleUnitText(kinds[k], m.captured(1)))
        return QStringLiteral("the given unit %1").arg(v.unit);
    *unit = m.captured(1);
    // π has to appear when, and only when, the mode is exact and the given measure is an area or a
    // circumference. A radius or diameter never carries it.
    if (v.timesPi != (s.roundTo == 0 && kinds[k] <= 1))
        return QStringLiteral("the given value %1").arg(listText(&math));
    *radius = circleRadiusOf(kinds[k], v);
    // Only exact mode fills in the fraction for a written value. In the rounded modes exact keeps
    // its default and just the double may be used, as circlesProblem does.
    if (s.roundTo == 0) {
        // Exact: the coefficient is r² or 2r of a whole radius, the radius or diameter whole.
        const double r = std::round(*radius);
        // An area of 25π or a diameter of 10 passes with radius 5. A diameter of 7 fails, since
        // its radius would be 3.5.
        if (std::fabs(*radius - r) > 1e-9)
            return QStringLiteral("a radius of %1 in exact mode").arg(*radius);
        *exact = ExactFraction::of(qint64(r));
    }
    return QString();
}

// The answer and every distractor: the answer is the asked measure of the given radius, each
// choice another value of the same measure and unit whose radius lies in 2 … 3L.
QString circlesProblem(const MExpQuestion& q, const MCirclesSettings& s)
{
    ExactFraction exact;
    double radius = 0;
    QString unit;
    // The radius is worked out from what the student sees, not from the numbers stored in the
    // question, so a question whose text and answer disagree is caught.
    QString problem = readCircleGivenRadius(q, s, &exact, &radius, &unit);
    if (!problem.isEmpty())
        return problem;
    if (s.given == 0 && unit != QLatin1String("cm"))
        return QStringLiteral("measuring in %1").arg(unit);
    const int limit = MCirclesSettings::sizeLimitOf(s.sizeIndex);
    // The rounding step, 1 for whole numbers and 0.1 for tenths. Exact mode does not use it.
    const double step = s.roundTo == 1 ? 1.0 : 0.1;
    QList<double> values;
    for (int i = 0; i < q.availableChoices(); ++i) {
        CircleValue v;
        bool inTenths = false;
        if (!readCircleValue(*q.choice(i), 0, &v, &inTenths))
            return QStringLiteral("choice %1 reads %2").arg(i).arg(listText(q.choice(i)));
        // Multiple choice to the tenth: every choice shows its tenth, a whole one too.
        if (inTenths != (q.format() == QuestionMultipleChoice && s.roundTo == 2))
            return QStringLiteral("choice %1 is written %2").arg(i).arg(listText(q.choice(i)));
        // The unit must be that of the given value, squared only when the area is asked. No
        // conversion between units is expected.
        if (v.unit != circleUnitText(s.find, unit))
            return QStringLiteral("choice %1 in %2").arg(i).arg(v.unit);
        if (v.timesPi != (s.roundTo == 0 && s.find <= 1))
            return QStringLiteral("choice %1 reads %2").arg(i).arg(listText(q.choice(i)));
        // Scaling by 1 or 10 must give a whole number: to the tenth, 17.2 becomes 172 and passes,
        // while 17.25 becomes 172.5 and fails.
        if (s.roundTo != 0) {
            if (!(v.number * ExactFraction::of(s.roundTo == 1 ? 1 : 10)).isWhole())
                return QStringLiteral("choice %1 is not rounded: %2").arg(i).arg(v.number.text());
        }
        // Compares by value and not by text, so two choices of the same size are caught however
        // they are written. The correct answer is in the list too, so no distractor may equal it.
        for (double earlier : values) {
            if (std::fabs(earlier - v.value()) < 1e-9)
                return QStringLiteral("two choices of value %1").arg(v.value());
        }
        values << v.value();
        if (i == q.correctChoice()) {
            // Only the coefficient is compared, as the presence of π was checked above. Radius 5
            // expects 25 for the area, 10 for the circumference and the diameter, and 5 for the
            // radius.
            if (s.roundTo == 0) {
                const ExactFraction expected = s.find == 0 ? exact * exact
                                               : s.find == 1 || s.find == 3 ? exact * ExactFraction::of(2)
                                                                            : exact;
                if (!(v.number == expected))
                    return QStringLiteral("answered %1, expected %2").arg(v.number.text(), expected.text());
            } else {
                // The answer may be off by half a step from the unrounded measure. A given
                // circumference of 14.7 implies a radius of about 2.3396 and an area of 17.196, so
                // 17.2 passes to the tenth and 17.3 fails. The small extra term keeps ties from
                // failing on floating-point error.
                const double expected = circleMeasure(s.find, radius);
                if (std::fabs(v.number.toDouble() - expected) > step / 2 + 1e-9 * std::max(1.0, expected))
                    return QStringLiteral("answered %1 for %2").arg(v.number.text()).arg(expected, 0, 'f', 6);
            }
        } else {
            // The slack of 0.3 is there because a rounded value implies a slightly different
            // radius: radius 2 has the area 12.566, which rounds to 13 and reads back as 2.034.
            // With a limit of 10, radii from 1.7 to 30.3 pass.
            const double r = circleRadiusOf(s.find, v);
            if (r < 2 - 0.3 || r > 3 * limit + 0.3)
                return QStringLiteral("distractor %1 of radius %2").arg(listText(q.choice(i))).arg(r);
        }
    }
    return QString();
}

// The format is always multiple choice, so the tests using these settings have distractors to
// check as well as the answer.
MCirclesSettings circlesSettings(int given, int roundTo, int find, int sizeIndex)
{
    MCirclesSettings s;
    s.multipleChoice = 1;
    s.given = given;
    s.roundTo = roundTo;
    s.find = find;
    s.sizeIndex = sizeIndex;
    return s;
}

// The lambda holds its own copy of the settings, so the check goes by the values at the time of
// this call. A generator can be passed as s; changes made to it afterwards do not reach the check.
TopicRun circlesRun(int count, unsigned seed, const MCirclesSettings& s)
{
    return kindRun(MCirclesGenerator::IdentityKind, count, seed,
                   [s](const MExpQuestion& q) { return circlesProblem(q, s); });
}

// The fields stand in the order in which they are stored, each with the highest value of its
// range: 6 for given and 2 for roundTo are also what loading cuts larger values down to.
const QList<StoredSetting> circlesStoredFields = {
    {"multipleChoice", 1}, {"given", 6}, {"roundTo", 2}, {"find", 3}, {"sizeIndex", 9}};

// Preset rows list their expected values in this order, so reordering the table means reordering
// those rows as well.
const SettingsFields<CirclesFields> circlesSettingsFields = {{"multipleChoice", &CirclesFields::multipleChoice},
                                                             {"given", &CirclesFields::given},
                                                             {"roundTo", &CirclesFields::roundTo},
                                                             {"find", &CirclesFields::find},
                                                             {"sizeIndex", &CirclesFields::sizeIndex}};

} // namespace

class TstCircles : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MCirclesGenerator"}); }
    void keysAtEveryPreset()
    {
        // The cast is to a reference, so a row holding another class throws std::bad_cast and
        // cannot go on with wrong settings.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return circlesRun(0, 0, dynamic_cast<MCirclesGenerator&>(set)); }));
    }

    // Makes 80 rows: 8 for measuring, which starts at roundTo 1 because it is never exact, and 12
    // for each of the six other givens. Pairs that ask for the given measure itself are included.
    // Size index and units vary with the row: given 6, roundTo 2, find 3 gets size index 15 % 10 =
    // 5 and units 9 % 3 = 0.
    void answers_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("roundTo");
        QTest::addColumn<int>("find");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("units");
        for (int given = 0; given <= 6; ++given) {
            for (int roundTo = given == 0 ? 1 : 0; roundTo <= 2; ++roundTo) {
                for (int find = 0; find <= 3; ++find)
                    QTest::addRow("given %d, round %d, find %d", given, roundTo, find)
                        << given << roundTo << find << (given + roundTo * 3 + find) % 10 << (given + find) % 3;
            }
        }
    }
    void answers()
    {
        QFETCH(int, given);
        QFETCH(int, roundTo);
        QFETCH(int, find);
        QFETCH(int, sizeIndex);
        QFETCH(int, units);
        // The units are shared state outside the generator. They are set before it is built and
        // put back before the result is checked, because a failing check that leaves the function
        // would pass this row's units on to later tests.
        const int saved = currentUnits.load();
        currentUnits.store(units);
        const MCirclesSettings s = circlesSettings(given, roundTo, find, sizeIndex);
        auto set = generatorWithSettings<MCirclesGenerator>(s);
        // The seed is different for each row: roundTo * 10 + find is at most 23 and so stays below
        // the step of 40 between givens. A failing row can be repeated by itself.
        const QString problem =
            generateTopicQuestions(*set, circlesRun(100, unsigned(3 + given * 40 + roundTo * 10 + find), s));
        currentUnits.store(saved);
        QVERIFY_KIT(problem);
    }

    // Exact mode with a whole radius of 5: 25π and 10π, followed by the unit.
    void exactValues()
    {
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(3, 0, 0, 4));
        QCOMPARE(set->areaValue(5, false).toPlainText().toQString(), QStringLiteral("25PI"));
        QCOMPARE(set->circumferenceValue(5, false).toPlainText().toQString(), QStringLiteral("10PI"));
        QCOMPARE(set->diameterValue(5, false).toPlainText().toQString(), QStringLiteral("10"));
        // In exact mode the three calls above leave the stored radius at zero. In a rounded mode
        // the value given sets it, as the next test shows.
        QCOMPARE(set->radius(), 0.0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, circlesRun(20, 4, *set), &questions));
        // Every correct answer must be a whole coefficient of π with a squared unit, since the
        // area is asked.
        static const QRegularExpression pattern(QStringLiteral("^\\d+PI (cm|m|km|in|ft|yd|mi)\u00b2$"));
        for (const auto& q : questions)
            QVERIFY2(pattern.match(listText(q->choice(q->correctChoice()))).hasMatch(),
                     qPrintable(listText(q->choice(q->correctChoice()))));
    }

    // Rounded to tenths with the circumference given: the area comes from the rounded
    // circumference (14.7 gives 17.2), not from the first radius (2.345 would give 17.3).
    void roundedGivenValueSetsTheRadius()
    {
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(5, 2, 0, 4));
        // This call also stores the radius that the rounded text implies, so it has to come before
        // radius() is read. The circumference 14.734 is printed as 14.7, and the stored radius
        // becomes about 2.3396 in place of 2.345.
        QCOMPARE(set->circumferenceValue(2.345, false).toPlainText().toQString(), QStringLiteral("14.7"));
        QCOMPARE(set->radius(), 14.7 / (2 * 3.141592653589793));
        // The same function is called with both radii to show that the difference is visible:
        // 17.196 rounds to 17.2, while 17.276 rounds to 17.3.
        QCOMPARE(set->areaValue(set->radius(), false).toPlainText().toQString(), QStringLiteral("17.2"));
        QCOMPARE(set->areaValue(2.345, false).toPlainText().toQString(), QStringLiteral("17.3"));
    }

    // Measuring: the circle at its true size, centimetres only, and the sentence about the
    // measurement for area and circumference.
    void measuring_data()
    {
        QTest::addColumn<int>("find");
        QTest::addColumn<int>("roundTo");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        // The last sentence of the directions follows roundTo, 2 for the nearest tenth and 1 for
        // the nearest whole. The prompt does not mention rounding.
        QTest::newRow("area") << 0 << 2 << "Find the area by measuring with centimeters: "
                              << "Find the area of each by measuring.  Use centimeters.  Round your measurement to "
                                 "the nearest tenth.  Round your answer to the nearest tenth."
                              << "Circles: Finding Area by Measurement";
        QTest::newRow("circumference") << 1 << 1 << "Find the circumference by measuring with centimeters: "
                                       << "Find the circumference of each by measuring.  Use centimeters.  Round your "
                                          "measurement to the nearest tenth.  Round your answer to the nearest whole."
                                       << "Circles: Finding Circumference by Measurement";
        QTest::newRow("radius") << 2 << 2 << "Find the radius by measuring with centimeters: "
                                << "Find the radius of each by measuring.  Use centimeters.  Round your answer to the "
                                   "nearest tenth."
                                << "Circles: Finding the Radius by Measurement";
        QTest::newRow("diameter") << 3 << 1 << "Find the diameter by measuring with centimeters: "
                                  << "Find the diameter of each by measuring.  Use centimeters.  Round your answer to "
                                     "the nearest whole."
                                  << "Circles: Finding the Diameter by Measurement";
    }
    void measuring()
    {
        QFETCH(int, find);
        QFETCH(int, roundTo);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(0, roundTo, find, 9));
        // Seeding the generator of this thread just before the call makes the question the same on
        // every run.
        threadSrand(7);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        // Reads the drawn radius back in centimetres and checks every choice against it, before
        // the texts are compared.
        QVERIFY_KIT(circlesProblem(*q, *set));
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(set->unit().toQString(), QStringLiteral("cm"));
    }

    void textsByGivenAndFind_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("find");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        // Directions for an area end in "of each", those for the other measures in "of each
        // circle", so the expected texts are written out and not put together from parts.
        QTest::newRow("radius diagram, area") << 1 << 0 << "Find the area: " << "Find the area of each."
                                              << "Circles: Finding Area Given a Diagram with the Radius";
        QTest::newRow("diameter diagram, circumference")
            << 2 << 1 << "Find the circumference: " << "Find the circumference of each circle."
            << "Circles: Finding Circumference Given a Diagram with the Diameter";
        QTest::newRow("radius, diameter") << 3 << 3 << "Find the diameter: " << "Find the diameter of each circle."
                                          << "Circles: Finding the Diameter Given the Radius";
        QTest::newRow("diameter, radius") << 4 << 2 << "Find the radius: " << "Find the radius of each circle."
                                          << "Circles: Finding the Radius Given the Diameter";
        QTest::newRow("circumference, area") << 5 << 0 << "Find the area: " << "Find the area of each."
                                             << "Circles: Finding Area Given the Circumference";
        QTest::newRow("area, circumference") << 6 << 1 << "Find the circumference: "
                                             << "Find the circumference of each circle."
                                             << "Circles: Finding Circumference Given the Area";
    }
    void textsByGivenAndFind()
    {
        QFETCH(int, given);
        QFETCH(int, find);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        // Exact mode keeps any sentence about rounding out of the expected directions.
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(given, 0, find, 4));
        // Both texts are placeholders until a question has been generated, so the real ones can
        // only be compared after generateQuestion.
        QCOMPARE(set->description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        // The constants that identify a question are the kind 174, the radius in hundredths, given
        // and find. A radius of 5 is held as 500.
        QCOMPARE(q->identityConstant(0), 174);
        QCOMPARE(q->identityConstant(2), given);
        QCOMPARE(q->identityConstant(3), find);
        // Exact mode: a whole radius from 2 up.
        QVERIFY(q->identityConstant(1) >= 200 && q->identityConstant(1) % 100 == 0);
    }

    void storage()
    {
        // Given, roundTo, find and size index are all different, so two of them stored in the
        // wrong order would change the bytes.
        const MCirclesSettings s = circlesSettings(3, 1, 2, 9);
        auto set = generatorWithSettings<MCirclesGenerator>(s);
        // find before sizeIndex.
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 03000000 01000000 02000000 09000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 5));
        // Multiple choice to the tenth shows a decimal point in every choice, which gives the
        // decimal-comma check below something to find.
        const MCirclesSettings diagram = circlesSettings(1, 2, 0, 4);
        auto diagramSet = generatorWithSettings<MCirclesGenerator>(diagram);
        QVERIFY_KIT(cloneEquivalenceProblem(*diagramSet, circlesRun(15, 3, diagram)));
        QVERIFY_KIT(commaDecimalProblem(*diagramSet, circlesRun(15, 4, diagram)));
        QVERIFY_KIT(savedAndReloadedProblem(*set, circlesRun(5, 6, s)));
        QVERIFY_KIT(classRecordProblem("MCirclesGenerator"));
    }

    void loadingBringsSettingsIntoRange_data()
    {
        QTest::addColumn<QList<int>>("stored");     // given, roundTo, find
        QTest::addColumn<QList<int>>("loaded");
        QTest::newRow("above the ranges") << QList<int>{9, 7, 4} << QList<int>{6, 2, 3};
        // The rounding comes out as 2 and not 0: a given of -3 is raised to 0, the diagram to
        // measure, and measuring does not allow exact mode.
        QTest::newRow("below the ranges") << QList<int>{-3, -1, -2} << QList<int>{0, 2, 0};
        QTest::newRow("measuring, exact") << QList<int>{0, 0, 1} << QList<int>{0, 2, 1};
        // Given a diagram with the radius and asked for the radius: each value is in range by
        // itself, so loading leaves the pair alone.
        QTest::newRow("a conflicting pair is kept") << QList<int>{1, 0, 2} << QList<int>{1, 0, 2};
    }
    void loadingBringsSettingsIntoRange()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, loaded);
        // The out-of-range values are put into the generator unchanged and reach the copy through
        // its stored bytes, so it is loading that has to correct them. The size index 2 is in
        // range and is not compared.
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(stored[0], stored[1], stored[2], 2));
        MCirclesGenerator copy;
        serializeFrom(copy, serializedBytes(*set));
        QCOMPARE((QList<int>{copy.given, copy.roundTo, copy.find}), loaded);
        // The dialog must hold the corrected rounding too, and the corrected settings must still
        // produce questions that pass the full check.
        QCOMPARE(copy.dialog()->roundTo, loaded[1]);
        QVERIFY_KIT(generateTopicQuestions(copy, circlesRun(10, 9, copy)));
    }

    void hostileStoredSettings()
    {
        MCirclesGenerator set;
        // An empty answer check is passed because circlesProblem has to know the settings in
        // force, and here they come from the altered data.
        QVERIFY_KIT(hostileSettingsProblem(set, circlesStoredFields,
                                           kindRun(MCirclesGenerator::IdentityKind, 3, 52, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MCirclesGenerator set;
        MCirclesOptions* dialog = set.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Given", "label_5",
                     "rangeLabel", "numRange", "IDC_SCALE", "IDC_RADIUSDIAG", "IDC_DIAMDIAG", "IDC_RADIUS",
                     "IDC_DIAMETER", "IDC_CIRCUMFERENCE", "IDC_AREA", "groupBox_Round_to", "IDC_ROUNDEXACT",
                     "IDC_WHOLE", "IDC_TENTHS", "groupBox_Find", "IDC_FINDAREA", "IDC_FINDCIRCUMFERENCE",
                     "IDC_FINDRADIUS", "IDC_FINDDIAMETER"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Circles"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QRadioButton>(dialog, "IDC_RADIUSDIAG")->text(), QStringLiteral("Diagram with radius labeled"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_WHOLE")->text(), QStringLiteral("Nearest whole"));
        // The rounding buttons lie inside the "Given" box, while those for the asked measure lie
        // outside it.
        QVERIFY(child<QWidget>(dialog, "groupBox_Given")->isAncestorOf(child<QWidget>(dialog, "IDC_TENTHS")));
        QVERIFY(!child<QWidget>(dialog, "groupBox_Given")->isAncestorOf(child<QWidget>(dialog, "IDC_FINDAREA")));
        QCOMPARE(child<QWidget>(dialog, "preview")->minimumSize(), QSize(435, 500));
        // Passing false copies the dialog's fields to its buttons, so the checks below show the
        // defaults: a radius diagram, tenths and the area.
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_RADIUSDIAG")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_TENTHS")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_FINDAREA")->isChecked());
    }

    // "Diagram to measure" with "Exact" switches to tenths and disables "Exact".
    void measuringIsNeverExact()
    {
        // Starts from a written radius in exact mode, a valid pair, so that the click on the
        // diagram to measure is what forces the change.
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(3, 0, 0, 4));
        MCirclesOptions* dialog = set->dialog();
        dialog->transferData(false);
        QVERIFY(child<QRadioButton>(dialog, "IDC_ROUNDEXACT")->isChecked());
        child<QRadioButton>(dialog, "IDC_SCALE")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_TENTHS")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_ROUNDEXACT")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_ROUNDEXACT")->isEnabled());
        QCOMPARE(dialog->roundTo, 2);
        // Leaving the diagram to measure makes "Exact" available again but does not select it; the
        // rounding stays at tenths.
        child<QRadioButton>(dialog, "IDC_RADIUS")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_ROUNDEXACT")->isEnabled());
        QCOMPARE(dialog->roundTo, 2);
    }

    // What is given cannot be asked, and back.
    void givenAndFindExclude_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<QStringList>("disabled");
        // Asking for the radius rules out both ways of giving it, as a value and as a labelled
        // diagram. Area and circumference have one button each under "Given".
        QTest::newRow("find radius") << "IDC_FINDRADIUS" << QStringList{"IDC_RADIUS", "IDC_RADIUSDIAG"};
        QTest::newRow("find diameter") << "IDC_FINDDIAMETER" << QStringList{"IDC_DIAMETER", "IDC_DIAMDIAG"};
        QTest::newRow("find area") << "IDC_FINDAREA" << QStringList{"IDC_AREA"};
        QTest::newRow("find circumference") << "IDC_FINDCIRCUMFERENCE" << QStringList{"IDC_CIRCUMFERENCE"};
        // Asked for the area (the circumference before a given area).
        QTest::newRow("given radius") << "IDC_RADIUS" << QStringList{"IDC_FINDRADIUS", "IDC_AREA"};
        QTest::newRow("given radius diagram") << "IDC_RADIUSDIAG" << QStringList{"IDC_FINDRADIUS", "IDC_AREA"};
        QTest::newRow("given diameter") << "IDC_DIAMETER" << QStringList{"IDC_FINDDIAMETER", "IDC_AREA"};
        QTest::newRow("given circumference") << "IDC_CIRCUMFERENCE"
                                             << QStringList{"IDC_FINDCIRCUMFERENCE", "IDC_AREA"};
        QTest::newRow("given area") << "IDC_AREA" << QStringList{"IDC_FINDAREA", "IDC_CIRCUMFERENCE"};
    }
    void givenAndFindExclude()
    {
        QFETCH(QString, click);
        QFETCH(QStringList, disabled);
        // Given the diameter as a value, asked for the circumference; then a diagram to measure
        // (nothing given that could be asked) or the area asked, before the click.
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(4, 2, 1, 4));
        MCirclesOptions* dialog = set->dialog();
        dialog->transferData(false);
        // Brings the enabled states in line with the settings just shown, so that the clicks below
        // start from a consistent dialog.
        dialog->updateControlStates();
        if (click.startsWith(QLatin1String("IDC_FIND")))
            child<QRadioButton>(dialog, "IDC_SCALE")->click();
        else
            child<QRadioButton>(dialog, "IDC_FINDAREA")->click();
        // With the area asked, the button for a given area is disabled, and click() does nothing
        // on a disabled button. Asking for the circumference first makes it available.
        if (click == QLatin1String("IDC_AREA"))
            child<QRadioButton>(dialog, "IDC_FINDCIRCUMFERENCE")->click();
        child<QRadioButton>(dialog, click.toLatin1().constData())->click();
        const QStringList all{"IDC_SCALE",     "IDC_RADIUSDIAG", "IDC_DIAMDIAG",          "IDC_RADIUS",
                              "IDC_DIAMETER",  "IDC_CIRCUMFERENCE", "IDC_AREA",           "IDC_FINDAREA",
                              "IDC_FINDCIRCUMFERENCE", "IDC_FINDRADIUS", "IDC_FINDDIAMETER"};
        // Every button must be enabled exactly when it is not in the row's list, so one disabled
        // too many fails just as one too few does.
        for (const QString& name : all)
            QVERIFY2(child<QRadioButton>(dialog, name.toLatin1().constData())->isEnabled() != disabled.contains(name),
                     qPrintable(name));
    }

    // A conflicting pair from a file shows as stored; only the conflicting buttons are disabled.
    void loadedConflictShownAsStored()
    {
        // Given a radius diagram and asked for the radius, rounded to the whole: a pair that
        // clicks in the dialog cannot produce.
        auto set = generatorWithSettings<MCirclesGenerator>(circlesSettings(1, 1, 2, 4));
        MCirclesGenerator copy;
        serializeFrom(copy, serializedBytes(*set));
        MCirclesOptions* dialog = copy.dialog();
        dialog->transferData(false);
        dialog->updateControlStates();
        QVERIFY(child<QRadioButton>(dialog, "IDC_RADIUSDIAG")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_FINDRADIUS")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_WHOLE")->isChecked());
        // Asking for the radius disables both ways of giving it, and giving it disables asking for
        // it. The two conflicting buttons stay checked although they are disabled, and the others
        // remain available as a way out.
        QVERIFY(!child<QRadioButton>(dialog, "IDC_RADIUSDIAG")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_RADIUS")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_FINDRADIUS")->isEnabled());
        QVERIFY(child<QRadioButton>(dialog, "IDC_FINDAREA")->isEnabled());
        QVERIFY(child<QRadioButton>(dialog, "IDC_DIAMDIAG")->isEnabled());
        // Updating the states must not rewrite the stored choice, or merely opening the dialog
        // would change a loaded set.
        QCOMPARE(dialog->given, 1);
        QCOMPARE(dialog->find, 2);
    }

    void sliderShowsTheLimit()
    {
        MCirclesGenerator set;
        MCirclesOptions* dialog = set.dialog();
        dialog->transferData(false);
        // The watch is set up before the slider moves, so the refresh caused by the move is seen.
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMinimum);
        // QTRY_COMPARE keeps the event loop running until the label matches or the time is up, so
        // the label need not change at once.
        QTRY_COMPARE(rangeLabelText(dialog), QStringLiteral("3"));
        QCOMPARE(dialog->sizeIndex, 0);
        QVERIFY(preview.refreshed());
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        // Every button that the default settings leave enabled (a radius diagram asking for the area
        // disables "Radius" under Find and "Area" under Given).
        for (const char* name : {"IDC_SCALE", "IDC_RADIUSDIAG", "IDC_DIAMDIAG", "IDC_RADIUS", "IDC_DIAMETER",
                                 "IDC_CIRCUMFERENCE", "IDC_ROUNDEXACT", "IDC_WHOLE", "IDC_TENTHS", "IDC_FINDAREA",
                                 "IDC_FINDCIRCUMFERENCE", "IDC_FINDDIAMETER", "multipleChoice", "freeResponse"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MCirclesGenerator set;
        MCirclesOptions* dialog = set.dialog();
        dialog->transferData(false);
        dialog->updateControlStates();
        // Created after the dialog has been filled and its states updated, so only the click
        // counts as a cause of the refresh.
        PreviewWatch preview(dialog);
        // Some rows click a button that is already checked, such as IDC_RADIUSDIAG. Qt then emits
        // clicked() but not toggled(), and the preview has to refresh all the same.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // multipleChoice, given, roundTo, find, sizeIndex
        QTest::addColumn<QString>("range");
        // The last column is the text beside the slider, not the index: size index 3 shows 10 and
        // index 5 shows 14.
        QTest::newRow("easy") << "easy" << QList<int>{1, 1, 2, 1, 3} << "10";
        QTest::newRow("medium") << "medium" << QList<int>{1, 2, 2, 0, 5} << "14";
        // Hard: circumferences from given areas in terms of π.
        QTest::newRow("hard") << "hard" << QList<int>{1, 6, 0, 1, 5} << "14";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, range);
        MCirclesGenerator set;
        MCirclesOptions* dialog = set.dialog();
        // Given, roundTo, find and size index all differ from the values of each preset, so a
        // preset that fails to set one of them is noticed.
        const CirclesFields before = circlesSettings(0, 1, 3, 9);
        const CirclesFields after = settingsWith(before, circlesSettingsFields, 0, expected);
        QVERIFY_KIT(presetProblem<CirclesFields>(dialog, *dialog, circlesSettingsFields,
                                                 button.toLatin1().constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QCOMPARE(rangeLabelText(dialog), range);
        if (button == QLatin1String("hard")) {
            QVERIFY(child<QRadioButton>(dialog, "IDC_AREA")->isChecked());
            QVERIFY(child<QRadioButton>(dialog, "IDC_ROUNDEXACT")->isChecked());
            QVERIFY(child<QRadioButton>(dialog, "IDC_FINDCIRCUMFERENCE")->isChecked());
            // The preset changes the dialog only. The settings have to be copied to the generator
            // before circlesRun takes its own copy of them, or the questions would be checked
            // against the old ones.
            set.settingsFromDialog();
            QVERIFY_KIT(generateTopicQuestions(set, circlesRun(10, 2, set)));
        }
    }
};

// The class is declared in a source file, so its moc output is included at the end of the same
// file; without it the code that Q_OBJECT declares would have no definition.
VELTO_TEST_CLASS(TstCircles)
#include "tst_circles.moc"
