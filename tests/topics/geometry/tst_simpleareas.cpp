// Areas of triangles and quadrilaterals: the labelled dimensions read back from the figure (value
// and unit), the small unit converted with the pair's own factor, the kind's formula applied with
// exact fractions and compared with the answer text; then the options dialog, the thin subclasses
// and storage.

#include "areachecks.h"
#include "msimpleareasgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace areachecks;

namespace {

using SimpleAreasFields = MSimpleAreasSettings;

// Indexed by kind number, so the order has to match the flag arrays below. The names also end the
// expected descriptions, as in "Finding Areas of Squares" for kind 1.
const char* const simpleAreasKindNames[] = {"Triangles", "Squares", "Rectangles", "Parallelograms", "Trapezoids"};

// What one question showed, for the table-wide observations of a run.
struct AreaReading
{
    // Stays at -1 only until the figure is recognised. A reading that reaches a test's list has a
    // kind from 0 to 4, because a figure of no kind is reported as a problem first.
    int kind = -1;
    // Base, height and top are held in the answer's unit, converted from whatever unit the label
    // used.
    ExactFraction base;
    ExactFraction height;
    // Zero for every kind but the trapezoid.
    ExactFraction top;
    // Worked out from the labels, not copied from the answer. In a reading that passed, the two
    // are equal.
    ExactFraction area;
    // Side lengths in the main unit from the drawing's proportions (triangles).
    double sides[3] = {0, 0, 0};
    // True when the base or the height is labelled in the small unit. The top of a trapezoid does
    // not count.
    bool mixed = false;
    // Set when the triangle has no altitude label, so that a leg has to supply the height.
    bool rightTriangle = false;
};

// Divides exactly, so nothing is lost to rounding: with a factor of 10, a label of 35 in the small
// unit becomes 7/2. The label must be in one of the pair's two units and the factor must not be
// zero; simpleAreasProblem settles both before its first call.
ExactFraction areaInMainUnit(const AreaLabel& label, const QString& mainUnit, int factor)
{
    if (label.unit == mainUnit)
        return label.value;
    return label.value / ExactFraction::of(factor);
}

// The kind is used as an index without a range check, so a caller must rule out -1 beforehand.
int simpleAreasFlag(const MSimpleAreasSettings& s, int kind)
{
    const int flags[] = {s.useTriangles, s.useSquares, s.useRectangles, s.useParallelograms, s.useTrapezoids};
    return flags[kind];
}

// The figure's kind from its drawing: three sides, four right angles (a rectangle, which may be a
// square), two pairs of parallel sides, or one.
int simpleAreasKindOf(const AreaFigure& f)
{
    // The tests run from the most special shape to the least, and the first match wins. A side
    // count of three has to be settled first, as the later tests use side 4.
    if (f.sideCount == 3)
        return MSimpleAreasGenerator::Triangle;
    // A cosine of 1 or -1 both mean parallel, so the direction in which a side is drawn does not
    // matter.
    const auto parallel = [&f](int i, int j) { return std::fabs(std::fabs(f.cosBetween(i, j)) - 1) < 1e-9; };
    // A trapezoid has its parallel sides at 2 and 4, so one with an upright leg passes only one of
    // these two tests and is not taken for a rectangle.
    const bool rightAngles = std::fabs(f.cosBetween(1, 2)) < 1e-9 && std::fabs(f.cosBetween(2, 3)) < 1e-9;
    if (rightAngles)
        return MSimpleAreasGenerator::Rectangle;
    // Must come before the trapezoid test: a parallelogram also has sides 2 and 4 parallel and
    // would be caught there.
    if (parallel(1, 3) && parallel(2, 4))
        return MSimpleAreasGenerator::Parallelogram;
    if (parallel(2, 4))
        return MSimpleAreasGenerator::Trapezoid;
    // The caller turns this into a problem text before the value can be used as an index.
    return -1;
}

// The label on the side of figure f that stands perpendicular to side base, among the candidates.
std::optional<AreaLabel> simpleAreasLegLabel(const AreaFigure& f, int base, std::initializer_list<int> candidates)
{
    // Goes through the candidates in the order given and takes the first side that both carries a
    // label and is perpendicular to the base. A labelled slanted side is passed over, and with no
    // match the result is empty.
    for (int side : candidates) {
        const QList<AreaLabel> on = f.labelsOn(areaSideName(side));
        if (!on.isEmpty() && std::fabs(f.cosBetween(side, base)) < 1e-9)
            return on.first();
    }
    return std::nullopt;
}

// Checks one question from its drawing and its choice texts, and returns an empty string if it
// passes or a description of the first thing wrong. The steps build on each other: kind, then
// units, then the labels the formula needs, then the area, then the choices. On a problem, out is
// left untouched.
QString simpleAreasProblem(const MExpQuestion& q, const MSimpleAreasSettings& s, AreaReading* out = nullptr)
{
    AreaFigure f;
    QString problem = readAreaFigure(q, &f);
    if (!problem.isEmpty())
        return problem;
    AreaReading r;
    r.kind = simpleAreasKindOf(f);
    // The tolerance is relative to side 1, so it holds for large and small drawings alike.
    const bool equalSides = std::fabs(f.sideLength(1) - f.sideLength(2)) < 1e-6 * f.sideLength(1);
    // A drawing with four equal sides may come from either kind, so the identity decides. A
    // question marked as a square but drawn with unequal sides stays a rectangle here and fails
    // the identity comparison below.
    if (r.kind == MSimpleAreasGenerator::Rectangle && equalSides && q.identityConstant(1) == MSimpleAreasGenerator::Square)
        r.kind = MSimpleAreasGenerator::Square;
    // Has to stand before simpleAreasFlag, which would read outside its array for -1.
    if (r.kind < 0)
        return QStringLiteral("a figure of no kind");
    if (!simpleAreasFlag(s, r.kind))
        return QStringLiteral("kind %1 is not enabled").arg(r.kind);
    if (q.identityConstant(1) != r.kind)
        return QStringLiteral("identity kind %1 for a figure of kind %2").arg(q.identityConstant(1)).arg(r.kind);

    // The unit of the correct choice becomes the main unit, and all later conversions are made
    // towards it.
    ExactFraction key;
    QString mainUnit;
    if (!readAreaAnswer(listText(q.choice(q.correctChoice())), &key, &mainUnit))
        return QStringLiteral("answer %1").arg(listText(q.choice(q.correctChoice())));

    // The units: the answer's, and perhaps one smaller unit of its pair.
    QString smallUnit;
    // Collects the one unit that differs from the answer's. Labels that all use the main unit
    // leave smallUnit empty.
    for (const AreaLabel& label : f.labels) {
        if (label.unit == mainUnit)
            continue;
        if (!smallUnit.isEmpty() && label.unit != smallUnit)
            return QStringLiteral("labels in three units");
        smallUnit = label.unit;
    }
    // Without a small unit the factor is 1. A factor of 0 is treated as two units that do not
    // belong together, and stopping there also keeps the conversion from dividing by zero.
    const int factor = smallUnit.isEmpty() ? 1 : areaUnitFactor(mainUnit, smallUnit);
    if (factor == 0)
        return QStringLiteral("the answer is in %1, a label in %2").arg(mainUnit, smallUnit);
    if (s.mixUnits == 0 && !smallUnit.isEmpty())
        return QStringLiteral("mixed units without unit mixing");

    // These stay empty when a label is absent, or when a side that should have one label has
    // several. One test after the switch then reports it for all kinds.
    std::optional<AreaLabel> base;
    std::optional<AreaLabel> height;
    std::optional<AreaLabel> top;
    int needed = 2;
    switch (r.kind) {
    // Side 3 is the base. The height is the altitude's label if there is one, otherwise the label
    // on side 1 or 2, provided that side is perpendicular to the base.
    case MSimpleAreasGenerator::Triangle: {
        const QList<AreaLabel> onBase = f.labelsOn(areaSideName(3));
        if (onBase.size() == 1)
            base = onBase.first();
        height = f.altitudeLabel();
        // Recorded before the fallback, because once a leg has filled in the height nothing else
        // tells the two cases apart.
        r.rightTriangle = !height.has_value();
        if (!height)
            height = simpleAreasLegLabel(f, 3, {1, 2});
        // Colour 255 is red and 0 is black: a drawn altitude needs a red label, while a leg used
        // as the height keeps the black one of an ordinary side.
        if (height && !r.rightTriangle && height->colour != 255)
            return QStringLiteral("the height label is not red");
        if (r.rightTriangle) {
            if (height && height->colour != 0)
                return QStringLiteral("the leg's label is not black");
            // Either bracket is enough, as the right angle may be at angle 1 or at angle 3. The
            // cast is there because the figure holds its shape as const and the search takes a
            // plain pointer.
            if (!MShape::findByName(const_cast<MShape*>(f.shape), CString("Angle 1 Right Angle Bracket"), 0)
                && !MShape::findByName(const_cast<MShape*>(f.shape), CString("Angle 3 Right Angle Bracket"), 0))
                return QStringLiteral("a right triangle without its right-angle mark");
        }
        break;
    }
    // Sides 2 and 4 give the width and sides 1 and 3 the height. Either side of a pair may carry
    // the label, and with extra information both may.
    case MSimpleAreasGenerator::Square:
    case MSimpleAreasGenerator::Rectangle: {
        const QList<AreaLabel> widths = f.labelsOn(areaSideName(2)) + f.labelsOn(areaSideName(4));
        const QList<AreaLabel> heights = f.labelsOn(areaSideName(1)) + f.labelsOn(areaSideName(3));
        if (!widths.isEmpty())
            base = widths.first();
        if (!heights.isEmpty())
            height = heights.first();
        // Extra labels repeat a dimension, in either unit.
        for (const auto& group : {widths, heights}) {
            // Compared after conversion, so with a factor of 10 a side of 2.5 and an opposite side
            // of 25 in the small unit agree. For an empty group the loop body never runs, so
            // first() is not called on an empty list.
            for (const AreaLabel& label : group) {
                if (!(areaInMainUnit(label, mainUnit, factor) == areaInMainUnit(group.first(), mainUnit, factor)))
                    return QStringLiteral("opposite sides read %1 and %2").arg(label.text, group.first().text);
            }
        }
        break;
    }
    // There is no fallback to a side here: without an altitude label the height stays empty and
    // the question fails.
    case MSimpleAreasGenerator::Parallelogram: {
        const QList<AreaLabel> onBase = f.labelsOn(areaSideName(4));
        if (onBase.size() == 1)
            base = onBase.first();
        height = f.altitudeLabel();
        if (height && height->colour != 255)
            return QStringLiteral("the height label is not red");
        break;
    }
    // Only the trapezoid is left at this point, since -1 was turned away above and the other kinds
    // have their own cases. It needs three labels: base, top and height.
    default: {
        needed = 3;
        const QList<AreaLabel> onBase = f.labelsOn(areaSideName(4));
        const QList<AreaLabel> onTop = f.labelsOn(areaSideName(2));
        if (onBase.size() == 1)
            base = onBase.first();
        if (onTop.size() == 1)
            top = onTop.first();
        height = f.altitudeLabel();
        if (height && height->colour != 255)
            return QStringLiteral("the height label is not red");
        // In a trapezoid with an upright leg, side 1 or 3 can serve as the height. The colour test
        // above applies to a drawn altitude only.
        if (!height)
            height = simpleAreasLegLabel(f, 4, {1, 3});
        break;
    }
    }
    if (!base || !height || (needed == 3 && !top))
        return QStringLiteral("a needed dimension is not labelled");
    // The spoken text names a drawn altitude's length as the height, apart from the sides', on the
    // base the key is worked from.
    if (const std::optional<AreaLabel> altitude = f.altitudeLabel()) {
        // Removing the tags lets the words be matched as one plain run of text. The expression is
        // static so that it is built once, not for each question.
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        const QString spoken = f.shape->accessibleText(1).toQString().remove(markup);
        if (!spoken.contains(QStringLiteral("height %1 on the %2 side").arg(altitude->text, base->text)))
            return QStringLiteral("the spoken figure does not name the height %1 on the %2 side: %3")
                .arg(altitude->text, base->text, spoken);
    }
    // Two labels, or three for a trapezoid. Any more would be extra information that the settings
    // do not allow.
    if (!s.extraInfo && f.labels.size() != needed)
        return QStringLiteral("%1 labels without extra information").arg(f.labels.size());
    // Mixed units put exactly one of the two main dimensions in the small unit (a rectangle's extra
    // labels stand on equal sides, so only its plain form tells them apart).
    const bool baseSmall = base->unit != mainUnit;
    const bool heightSmall = height->unit != mainUnit;
    r.mixed = baseSmall || heightSmall;
    // With extra information a square or rectangle may show the same dimension in both units, and
    // the first label found need not be the main one. The two rules below would then judge the
    // wrong label, so they are skipped.
    const bool mainLabelsKnown = !s.extraInfo || (r.kind != MSimpleAreasGenerator::Square
                                                  && r.kind != MSimpleAreasGenerator::Rectangle);
    if (mainLabelsKnown && baseSmall && heightSmall)
        return QStringLiteral("both main dimensions in the small unit");
    // Setting 2 means always mixed. Setting 0 was dealt with above, and setting 1 allows either
    // outcome, so answers() can only judge it over a whole run.
    if (mainLabelsKnown && s.mixUnits == 2 && !r.mixed)
        return QStringLiteral("always mixed, but neither main dimension is in the small unit");

    r.base = areaInMainUnit(*base, mainUnit, factor);
    r.height = areaInMainUnit(*height, mainUnit, factor);
    // Zero keeps the field defined for kinds without a top; only the trapezoid's formula reads it.
    r.top = top ? areaInMainUnit(*top, mainUnit, factor) : ExactFraction::of(0);
    // Compared in the main unit, so a square may show its two dimensions in different units.
    if (r.kind == MSimpleAreasGenerator::Square && !(r.base == r.height))
        return QStringLiteral("a square of %1 by %2").arg(base->text, height->text);
    switch (r.kind) {
    case MSimpleAreasGenerator::Triangle:
        // The half is a fraction too, so base 3 and height 5/2 give exactly 15/4.
        r.area = r.base * r.height * ExactFraction::of(1, 2);
        break;
    case MSimpleAreasGenerator::Trapezoid:
        // For example, bases 3 and 2 with height 12/5 give 5 × 12/5 × 1/2 = 6.
        r.area = (r.base + r.top) * r.height * ExactFraction::of(1, 2);
        break;
    default:
        r.area = r.base * r.height;
        break;
    }
    // There is no tolerance: an answer rounded away from the exact product is reported as wrong.
    if (!(r.area == key))
        return QStringLiteral("answered %1, the labels give %2").arg(key.text(), r.area.text());

    // Every choice a different positive value in the main unit.
    QList<ExactFraction> values;
    // Runs over all choices, the correct one included, so a wrong choice that equals the answer in
    // another notation is found as a duplicate.
    for (int i = 0; i < q.availableChoices(); ++i) {
        ExactFraction value;
        QString unit;
        if (!readAreaAnswer(listText(q.choice(i)), &value, &unit) || unit != mainUnit || value.n <= 0)
            return QStringLiteral("choice %1 reads %2").arg(i).arg(listText(q.choice(i)));
        for (const ExactFraction& earlier : values) {
            if (earlier == value)
                return QStringLiteral("two choices of value %1").arg(value.text());
        }
        values << value;
    }

    // The drawing gives only proportions, so each length is scaled by base over side 3. Drawn
    // sides of 60, 80 and 100 with a base of 2.5 give 1.5, 2 and 2.5.
    if (r.kind == MSimpleAreasGenerator::Triangle) {
        // The true sides from the drawing's proportions and the base.
        for (int i = 0; i < 3; ++i)
            r.sides[i] = f.sideLength(i + 1) / f.sideLength(3) * r.base.toDouble();
    }
    // Reached only when every check has passed, so a caller never receives a half-filled reading.
    if (out)
        *out = r;
    return QString();
}

// Builds settings for a test with just the listed kinds switched on. Multiple choice is fixed at 1
// because the checks read the answer from the choices. The numbers are stored as given, which lets
// the loading test pass values out of range.
MSimpleAreasSettings simpleAreasSettings(std::initializer_list<int> kinds, int sizeIndex, int mixUnits, int extraInfo)
{
    MSimpleAreasSettings s;
    s.multipleChoice = 1;
    s.sizeIndex = sizeIndex;
    int* flags[] = {&s.useTriangles, &s.useSquares, &s.useRectangles, &s.useParallelograms, &s.useTrapezoids};
    // All flags are cleared first, or a kind that is on by default would slip into the run.
    for (int* flag : flags)
        *flag = 0;
    for (int kind : kinds)
        *flags[kind] = 1;
    s.mixUnits = mixUnits;
    s.extraInfo = extraInfo;
    return s;
}

// Wraps simpleAreasProblem as the check for each generated question. Only questions that pass add
// a reading, and the vector is held by pointer, so it must outlive the run.
TopicRun simpleAreasRun(int count, unsigned seed, const MSimpleAreasSettings& s,
                        std::vector<AreaReading>* readings = nullptr)
{
    // The settings are captured by value, so the run stays valid after the caller's object is
    // gone, and it does not follow later changes to it.
    return kindRun(MSimpleAreasGenerator::IdentityKind, count, seed, [s, readings](const MExpQuestion& q) {
        AreaReading r;
        const QString problem = simpleAreasProblem(q, s, &r);
        if (problem.isEmpty() && readings)
            readings->push_back(r);
        return problem;
    });
}

// The preference "Units" for the life of the object.
class SimpleAreasUnits
{
public:
    // Restoring in the destructor also covers a test that leaves early, since a failed QVERIFY
    // returns from the function. Without it one row's units would carry over into the next.
    explicit SimpleAreasUnits(int units) : m_saved(currentUnits.load()) { currentUnits.store(units); }
    ~SimpleAreasUnits() { currentUnits.store(m_saved); }

private:
    int m_saved;
};

// Setting names in storage order, each with the top of its range: 9 is also the slider's maximum,
// and loading brings a mixUnits of 5 down to 2.
const QList<StoredSetting> simpleAreasStoredFields = {
    {"multipleChoice", 1}, {"sizeIndex", 9}, {"useTriangles", 1}, {"useSquares", 1}, {"useRectangles", 1},
    {"useParallelograms", 1}, {"useTrapezoids", 1}, {"mixUnits", 2}, {"extraInfo", 1}};

// The order matters: the preset rows list their nine values by position here, so index 7 is
// mixUnits and index 8 is extraInfo.
const SettingsFields<SimpleAreasFields> simpleAreasSettingsFields = {
    {"multipleChoice", &SimpleAreasFields::multipleChoice},
    {"sizeIndex", &SimpleAreasFields::sizeIndex},
    {"useTriangles", &SimpleAreasFields::useTriangles},
    {"useSquares", &SimpleAreasFields::useSquares},
    {"useRectangles", &SimpleAreasFields::useRectangles},
    {"useParallelograms", &SimpleAreasFields::useParallelograms},
    {"useTrapezoids", &SimpleAreasFields::useTrapezoids},
    {"mixUnits", &SimpleAreasFields::mixUnits},
    {"extraInfo", &SimpleAreasFields::extraInfo}};

// Compares through the table, so a setting that is not listed there would not be noticed.
bool simpleAreasSameSettings(const MSimpleAreasSettings& a, const MSimpleAreasSettings& b)
{
    for (const auto& field : simpleAreasSettingsFields) {
        if (a.*(field.second) != b.*(field.second))
            return false;
    }
    return true;
}

} // namespace

// Most tests build a generator from chosen settings and run it through simpleAreasRun, so the
// per-question rules live in simpleAreasProblem. The slots themselves add what a single question
// cannot show, such as counts over a run, stored bytes and the behaviour of the dialog.
class TstSimpleAreas : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSimpleAreasGenerator", "MAreaTrianglesGenerator", "MAreaSquaresGenerator", "MAreaRectanglesGenerator", "MAreaParallelogramsGenerator", "MAreaTrapezoidsGenerator", "MQuadrilateralAreaGenerator"}); }
    void keysAtEveryPreset()
    {
        // The settings are read from the set at the moment the lambda is called, so the check
        // follows whatever the set holds then. The cast is to a reference and throws if the set is
        // of another class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return simpleAreasRun(0, 0, dynamic_cast<MSimpleAreasGenerator&>(set)); }));
    }

    // One table over kinds, sizes, unit mixing and extra information.
    void answers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("mixUnits");
        QTest::addColumn<int>("extraInfo");
        QTest::addColumn<int>("units");
        // Gives 5 × 3 × 2 = 30 rows. Size and units are spread over them by formula instead of
        // being crossed in full: kind 4, mix 2, extra 1 gets size (12 + 4 + 1) % 10 = 7 and units
        // (4 + 2) % 3 = 0.
        for (int kind = 0; kind < 5; ++kind) {
            for (int mix = 0; mix <= 2; ++mix) {
                for (int extra = 0; extra <= 1; ++extra)
                    QTest::addRow("%s, mix %d, extra %d", simpleAreasKindNames[kind], mix, extra)
                        << kind << (kind * 3 + mix * 2 + extra) % 10 << mix << extra << (kind + mix) % 3;
            }
        }
        // A kind of -1 stands for all five kinds together.
        QTest::newRow("every kind, largest, always mixed") << -1 << 9 << 2 << 1 << 0;
        QTest::newRow("every kind, smallest, metric") << -1 << 0 << 1 << 0 << 1;
        QTest::newRow("every kind, imperial") << -1 << 5 << 2 << 0 << 2;
    }
    void answers()
    {
        QFETCH(int, kind);
        QFETCH(int, sizeIndex);
        QFETCH(int, mixUnits);
        QFETCH(int, extraInfo);
        QFETCH(int, units);
        // Must be in place before any question is made and stay until the run is over, hence a
        // local object at the top.
        SimpleAreasUnits preference(units);
        const MSimpleAreasSettings s = kind < 0 ? simpleAreasSettings({0, 1, 2, 3, 4}, sizeIndex, mixUnits, extraInfo)
                                                : simpleAreasSettings({kind}, sizeIndex, mixUnits, extraInfo);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        std::vector<AreaReading> readings;
        // The seed differs from row to row but is fixed for each. With kind -1 the sum can be
        // negative, as in 11 - 31 + 9 = -11; the cast wraps it to a large number, which is well
        // defined.
        QVERIFY_KIT(generateTopicQuestions(*set, simpleAreasRun(200, unsigned(11 + kind * 31 + sizeIndex), s, &readings)));
        // Makes sure the loop below has something to judge and does not pass on an empty list.
        QCOMPARE(int(readings.size()), 200);
        const double limit = MSimpleAreasSettings::sizeLimitOf(sizeIndex);
        int mixed = 0;
        for (const AreaReading& r : readings) {
            mixed += r.mixed ? 1 : 0;
            // Triangles are left out of these limits; smallestSize() checks their sides from the
            // drawing instead.
            if (r.kind == MSimpleAreasGenerator::Triangle)
                continue;
            QVERIFY2(r.base.toDouble() <= limit && r.height.toDouble() <= limit && r.height.toDouble() >= 0.3,
                     qPrintable(r.base.text() + QLatin1Char(' ') + r.height.text()));
            if (r.kind == MSimpleAreasGenerator::Trapezoid) {
                // Bases of whole fifths: (b + t)·10 even.
                const ExactFraction tenfold = (r.base + r.top) * ExactFraction::of(10);
                // Half the sum of the bases is then a whole number of tenths: 3.2 + 1.6 gives 48,
                // which passes, while 3.1 + 1.6 gives 47 and fails.
                QVERIFY2(tenfold.isWhole() && tenfold.n % 2 == 0, qPrintable(tenfold.text()));
            }
        }
        // "Sometimes" has to show both outcomes clearly in 200 questions, so the bounds are wide
        // and only rule out a run that is nearly all one way.
        if (mixUnits == 1) {
            QVERIFY(mixed > 20);
            QVERIFY(mixed < 180);
        }
    }

    // L = 3: start values from 0.4 to 3; most triangles are whole-unit ones with sides 2 or 3.
    void smallestSize()
    {
        const MSimpleAreasSettings s = simpleAreasSettings({0, 1, 2, 3}, 0, 0, 0);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        std::vector<AreaReading> readings;
        QVERIFY_KIT(generateTopicQuestions(*set, simpleAreasRun(300, 5, s, &readings)));
        int triangles = 0;
        int wholeTwoOrThree = 0;
        for (const AreaReading& r : readings) {
            if (r.kind != MSimpleAreasGenerator::Triangle) {
                for (const ExactFraction& v : {r.base, r.height})
                    QVERIFY2(v.toDouble() >= 0.4 && v.toDouble() <= 3, qPrintable(v.text()));
                continue;
            }
            ++triangles;
            // Stays true only if all three sides are 2 or 3; one other side is enough to clear it.
            bool whole = true;
            for (double side : r.sides) {
                // The sides come from drawing coordinates as doubles, so the small margins let the
                // end values 0.4 and 3 themselves pass.
                QVERIFY2(side > 0.4 - 1e-9 && side < 3 + 1e-9, qPrintable(QString::number(side)));
                // Every side must be a whole number of tenths, again within rounding error.
                QVERIFY2(std::fabs(side * 10 - std::round(side * 10)) < 1e-6, qPrintable(QString::number(side)));
                const double w = std::round(side);
                whole = whole && std::fabs(side - w) < 1e-6 && (w == 2 || w == 3);
            }
            wholeTwoOrThree += whole ? 1 : 0;
        }
        QVERIFY(triangles > 30);
        // At least 60 percent, in whole numbers: of 45 triangles, 27 are just enough, as 270 >=
        // 270.
        QVERIFY2(wholeTwoOrThree * 10 >= triangles * 6, qPrintable(QStringLiteral("%1 of %2").arg(wholeTwoOrThree).arg(triangles)));
    }

    // A right triangle shows a leg as the height: a black label and a red right-angle mark.
    void rightTriangles()
    {
        const MSimpleAreasSettings s = simpleAreasSettings({0}, 3, 0, 1);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        std::vector<AreaReading> readings;
        QVERIFY_KIT(generateTopicQuestions(*set, simpleAreasRun(400, 8, s, &readings)));
        int right = 0;
        for (const AreaReading& r : readings)
            right += r.rightTriangle ? 1 : 0;
        // One is enough. The label colour and the angle mark were already checked for each
        // question, and this count shows that the branch was reached at all.
        QVERIFY(right > 0);
    }

    void descriptionNamesTheEnabledKinds_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QString>("description");
        for (int kind = 0; kind < 5; ++kind)
            QTest::newRow(simpleAreasKindNames[kind])
                << QList<int>{kind} << QStringLiteral("Finding Areas of ") + QLatin1String(simpleAreasKindNames[kind]);
        QTest::newRow("three") << QList<int>{0, 2, 4} << "Finding Areas of Triangles, Rectangles, Trapezoids";
    }
    // The order of the steps is the point here: a fresh set must give the general title and the
    // placeholder directions, and only after questions have been generated do the directions and
    // the list of kinds appear.
    void descriptionNamesTheEnabledKinds()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QString, description);
        MSimpleAreasSettings s = simpleAreasSettings({}, 4, 0, 0);
        // The kinds come from the row as a list, which simpleAreasSettings cannot take, so the
        // flags are set here in the same order.
        int* flags[] = {&s.useTriangles, &s.useSquares, &s.useRectangles, &s.useParallelograms, &s.useTrapezoids};
        for (int kind : kinds)
            *flags[kind] = 1;
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        QCOMPARE(set->description().toQString(), QStringLiteral("Area of Triangles and Quadrilaterals"));
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        // Fixes the random sequence, so a failure can be repeated.
        threadSrand(3);
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QVERIFY(kinds.contains(set->figureKind()));
            QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the area: "));
            QCOMPARE(q->identityConstant(0), 175);
        }
        QCOMPARE(set->directions().toQString(), QStringLiteral("Find the area of each."));
        QCOMPARE(set->description().toQString(), description);
    }

    // Choices 1 and 2 are usually twice and half the area (half rounded to tenths, halves up).
    void doubledAndHalvedChoices()
    {
        const MSimpleAreasSettings s = simpleAreasSettings({0, 1, 2, 3, 4}, 5, 1, 0);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, simpleAreasRun(200, 21, s), &questions));
        int doubled = 0;
        int halved = 0;
        for (const auto& q : questions) {
            ExactFraction area;
            QString unit;
            QVERIFY(readAreaAnswer(listText(q->choice(q->correctChoice())), &area, &unit));
            // For an area of 7.5, twice is 15. The half is 3.75; scaled is 37.5 + 0.5 = 38, which
            // gives 3.8.
            const ExactFraction twice = area * ExactFraction::of(2);
            // Half to the nearest tenth, halves up: floor(5·area + 1/2) / 10.
            const ExactFraction scaled = area * ExactFraction::of(5) + ExactFraction::of(1, 2);
            // Integer division cuts towards zero, which is a floor only for values that are not
            // negative; the second branch rounds away from zero instead, so -7/2 gives -4. Areas
            // that passed the run are positive and take the first branch.
            const qint64 floored = scaled.n >= 0 ? scaled.n / scaled.d : -((-scaled.n + scaled.d - 1) / scaled.d);
            const ExactFraction half = ExactFraction::of(floored, 10);
            bool hasTwice = false;
            bool hasHalf = false;
            for (int i = 0; i < 5; ++i) {
                // The wrong choices are searched in any position, as the place of each one on the
                // page is not assumed.
                if (i == q->correctChoice())
                    continue;
                ExactFraction value;
                QVERIFY(readAreaAnswer(listText(q->choice(i)), &value, &unit));
                hasTwice = hasTwice || value == twice;
                hasHalf = hasHalf || value == half;
            }
            doubled += hasTwice ? 1 : 0;
            halved += hasHalf ? 1 : 0;
        }
        // Out of 200 questions. The thresholds leave room for questions in which one of these
        // values is not offered.
        QVERIFY2(doubled >= 150, qPrintable(QString::number(doubled)));
        QVERIFY2(halved >= 140, qPrintable(QString::number(halved)));
    }

    // At the largest size the answer key prints the whole value: 999.9 × 999.8 is 999700.02 and a
    // square of 1000 has 1000000, never "999700" or "1e+06".
    void largeAreasPrintExactly()
    {
        const MSimpleAreasSettings s = simpleAreasSettings({1, 2}, 9, 0, 0);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, simpleAreasRun(300, 31, s), &questions));
        int beyondSixDigits = 0;
        for (const auto& q : questions) {
            for (int i = 0; i < 5; ++i) {
                const QString text = listText(q->choice(i));
                QVERIFY2(!text.contains(QLatin1Char('e')), qPrintable(text));
                // Takes the number before the unit and drops the point: "999700.02" becomes eight
                // digits and "1000000" has seven.
                const QString digits = text.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('.'));
                beyondSixDigits += digits.size() > 6 ? 1 : 0;
            }
        }
        // Without at least one such number the run would not have tested printing beyond six
        // digits.
        QVERIFY(beyondSixDigits > 0);
    }

    void storage()
    {
        const MSimpleAreasSettings s = simpleAreasSettings({0, 2, 4}, 7, 2, 1);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        // Four bytes per number, lowest byte first. After the leading number come the nine
        // settings in table order: 1, then size 7, the kind flags 1 0 1 0 1, mixing 2 and extra
        // information 1.
        QVERIFY_KIT(settingsBlockProblem(
            *set, "01000000 01000000 07000000 01000000 00000000 01000000 00000000 01000000 02000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 9));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, simpleAreasRun(15, 3, s)));
        QVERIFY_KIT(commaDecimalProblem(*set, simpleAreasRun(15, 4, s)));
    }

    // Each class loads back as itself with its nine settings, and its record names the base.
    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QList<int>>("kinds");
        // The base class starts with triangles, parallelograms and trapezoids on, while each
        // subclass starts with its own kinds only.
        QTest::newRow("base") << "MSimpleAreasGenerator" << QList<int>{0, 3, 4};
        QTest::newRow("triangles") << "MAreaTrianglesGenerator" << QList<int>{0};
        QTest::newRow("squares") << "MAreaSquaresGenerator" << QList<int>{1};
        QTest::newRow("rectangles") << "MAreaRectanglesGenerator" << QList<int>{2};
        QTest::newRow("parallelograms") << "MAreaParallelogramsGenerator" << QList<int>{3};
        QTest::newRow("trapezoids") << "MAreaTrapezoidsGenerator" << QList<int>{4};
        QTest::newRow("quadrilaterals") << "MQuadrilateralAreaGenerator" << QList<int>{1, 2, 3, 4};
    }
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(QList<int>, kinds);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        // Created by name through the runtime class, so the class must be registered under exactly
        // this name.
        std::unique_ptr<CObject> made(findRuntimeClass(name.constData())->createObject());
        auto* set = dynamic_cast<MSimpleAreasGenerator*>(made.get());
        QVERIFY(set);
        for (int kind = 0; kind < 5; ++kind)
            QCOMPARE(simpleAreasFlag(*set, kind) != 0, kinds.contains(kind));
        QCOMPARE(set->sizeIndex, 4);
        QCOMPARE(set->mixUnits, 0);
        QCOMPARE(set->extraInfo, 0);
        // The dialog holds its own copy of the settings, which must start out equal to the set's.
        QVERIFY(simpleAreasSameSettings(*set->dialog(), *set));
        // Changed settings survive the round trip in the same class.
        set->sizeIndex = 6;
        set->mixUnits = 1;
        set->extraInfo = 1;
        // The fields were changed directly on the set, so the dialog's copy has to be brought into
        // step before saving.
        set->settingsToDialog();
        QVERIFY_KIT(savedAndReloadedProblem(*set, simpleAreasRun(5, 2, *set)));
        QString problem;
        std::unique_ptr<MGenerator> copy(topickit::storedCopy(*set, &problem));
        auto* loaded = dynamic_cast<MSimpleAreasGenerator*>(copy.get());
        QVERIFY(loaded);
        // Looks at the class actually created on loading; the cast above would also accept the
        // base class in place of a subclass.
        QCOMPARE(loaded->runtimeClass()->className().toQString(), className);
        QVERIFY(simpleAreasSameSettings(*loaded, *set));
    }

    // A stored set with every kind off loads with triangles on; the other fields come into range.
    void loadingBringsSettingsIntoRange()
    {
        // No kind is on, and size 12, mixing 5 and extra information 3 are all above their ranges.
        // They are stored as they are and corrected only on loading.
        MSimpleAreasSettings s = simpleAreasSettings({}, 12, 5, 3);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        MSimpleAreasGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        QCOMPARE(loaded.useTriangles, 1);
        QCOMPARE(loaded.useSquares + loaded.useRectangles + loaded.useParallelograms + loaded.useTrapezoids, 0);
        QCOMPARE(loaded.mixUnits, 2);
        QCOMPARE(loaded.extraInfo, 1);
        QCOMPARE(loaded.dialog()->useTriangles, 1);
        // An index of 12 is not simply cut to the top one, whose limit is 1000; the loaded set
        // ends up with a limit of 13.
        QCOMPARE(loaded.sizeLimit(), 13);
        QVERIFY_KIT(generateTopicQuestions(loaded, simpleAreasRun(20, 9, loaded)));
    }

    // A set whose settings admit no kind (never through a dialog or a file) gives up with null.
    void noKindGivesUp()
    {
        // These settings go straight into the generator and are never loaded, so the correction
        // that turns triangles on does not happen.
        const MSimpleAreasSettings s = simpleAreasSettings({}, 4, 0, 0);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        // Must exist before the question is requested in order to catch the warning.
        ScopedLog log;
        threadSrand(1);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(!q);
        // Exactly one warning: giving up must be logged, but not once per attempt.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void hostileStoredSettings()
    {
        MSimpleAreasGenerator set;
        // Uses a default check instead of simpleAreasRun, whose settings are fixed when the run is
        // built and could not follow the values loaded here.
        QVERIFY_KIT(hostileSettingsProblem(set, simpleAreasStoredFields,
                                           kindRun(MSimpleAreasGenerator::IdentityKind, 3, 52, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MSimpleAreasGenerator set;
        MSimpleAreasOptions* dialog = set.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options", "label_4",
                     "rangeLabel", "numRange", "groupBox_Use", "IDC_TRIANGLES", "IDC_SQUARES", "IDC_RECTANGLES",
                     "IDC_PARALLELOGRAMS", "IDC_TRAPEZOIDS", "groupBox_Mix_units", "IDC_NEVER", "IDC_SOMETIMES",
                     "IDC_ALWAYS", "IDC_EXTRAINFO"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Area of Triangles and Quadrilaterals"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_EXTRAINFO")->text(), QStringLiteral("Provide extra information"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_SOMETIMES")->text(), QStringLiteral("Sometimes"));
        QVERIFY(child<QWidget>(dialog, "groupBox_Use")->isAncestorOf(child<QWidget>(dialog, "IDC_TRAPEZOIDS")));
        QVERIFY(child<QWidget>(dialog, "groupBox_Options")->isAncestorOf(child<QWidget>(dialog, "IDC_EXTRAINFO")));
        QCOMPARE(child<QWidget>(dialog, "preview")->minimumSize(), QSize(450, 400));
        // Fills the controls from the settings; the checks on the boxes below depend on it.
        dialog->transferData(false);
        QVERIFY(child<QCheckBox>(dialog, "IDC_TRIANGLES")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_SQUARES")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_NEVER")->isChecked());
    }

    void lastFigureBoxStaysOn()
    {
        MSimpleAreasSettings s = simpleAreasSettings({3}, 4, 0, 0);
        auto set = generatorWithSettings<MSimpleAreasGenerator>(s);
        MSimpleAreasOptions* dialog = set->dialog();
        dialog->transferData(false);
        // Clears the only box that is on. The dialog must answer by turning triangles on, so that
        // the settings always admit some kind.
        child<QCheckBox>(dialog, "IDC_PARALLELOGRAMS")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_TRIANGLES")->isChecked());
        QCOMPARE(dialog->useTriangles, 1);
        QCOMPARE(dialog->useParallelograms, 0);
    }

    void sliderShowsTheLimit()
    {
        MSimpleAreasGenerator set;
        MSimpleAreasOptions* dialog = set.dialog();
        dialog->transferData(false);
        // Starts watching after the controls have been filled, so that a refresh can be put down
        // to the slider.
        PreviewWatch preview(dialog);
        auto* slider = child<QSlider>(dialog, "numRange");
        // Moves the slider the way a user action would, so the handlers connected to it run.
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        // Waits for the label, since it need not change at once.
        QTRY_COMPARE(rangeLabelText(dialog), QStringLiteral("1000"));
        QCOMPARE(dialog->sizeIndex, 9);
        QVERIFY(preview.refreshed());
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_TRIANGLES", "IDC_SQUARES", "IDC_RECTANGLES", "IDC_PARALLELOGRAMS",
                                 "IDC_TRAPEZOIDS", "IDC_NEVER", "IDC_SOMETIMES", "IDC_ALWAYS", "IDC_EXTRAINFO",
                                 "multipleChoice", "freeResponse"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MSimpleAreasGenerator set;
        MSimpleAreasOptions* dialog = set.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Check boxes and radio buttons are both abstract buttons, so one click serves every row.
        // "Never" is already on at the start, and even then the click must refresh the preview.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // the nine settings
        QTest::addColumn<QString>("range");
        // The same rows serve a subclass too: a preset sets all the kind flags, so the squares
        // class does not keep to squares alone.
        for (const char* cls : {"MSimpleAreasGenerator", "MAreaSquaresGenerator"}) {
            QTest::addRow("%s easy", cls) << cls << "easy" << QList<int>{1, 2, 1, 1, 1, 0, 0, 0, 0} << "8";
            QTest::addRow("%s medium", cls) << cls << "medium" << QList<int>{1, 4, 1, 1, 1, 1, 1, 0, 1} << "12";
            // Hard means size 7, triangles, parallelograms and trapezoids, sometimes mixed units,
            // and extra information.
            QTest::addRow("%s hard", cls) << cls << "hard" << QList<int>{1, 7, 1, 0, 0, 1, 1, 1, 1} << "50";
        }
    }
    void presets()
    {
        QFETCH(QString, className);
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, range);
        std::unique_ptr<CObject> made(findRuntimeClass(className.toLatin1().constData())->createObject());
        auto* set = dynamic_cast<MSimpleAreasGenerator*>(made.get());
        QVERIFY(set);
        MSimpleAreasOptions* dialog = set->dialog();
        // Copies only the settings out of the set. Size 9 and mixing 2 are values that no preset
        // uses, so a preset that left either alone would be noticed.
        SimpleAreasFields before = *set;
        before.multipleChoice = 1;
        before.sizeIndex = 9;
        before.mixUnits = 2;
        const SimpleAreasFields after = settingsWith(before, simpleAreasSettingsFields, 0, expected);
        QVERIFY_KIT(presetProblem<SimpleAreasFields>(dialog, *dialog, simpleAreasSettingsFields,
                                                     button.toLatin1().constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QCOMPARE(rangeLabelText(dialog), range);
        // Positions 8 and 7 are extraInfo and mixUnits. For the hard preset mixing is 1, so
        // "Never" must be off.
        QCOMPARE(child<QCheckBox>(dialog, "IDC_EXTRAINFO")->isChecked(), expected[8] == 1);
        QCOMPARE(child<QRadioButton>(dialog, "IDC_NEVER")->isChecked(), expected[7] == 0);
    }
};

VELTO_TEST_CLASS(TstSimpleAreas)
#include "tst_simpleareas.moc"
