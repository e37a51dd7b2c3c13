// The distance formula: the square of every answer against (x2 − x1)² + (y2 − y1)² of the question's
// pairs or the graph's dots, worked out by the test; the graph's points, the size rule, the
// identities, the dialog's rules and presets, and the stored settings with their migrations.

#include "archivehelpers.h"
#include "graphingchecks.h"
#include "mdistancegenerator.h"
#include "topictestkit.h"

#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

using DistanceSettings = MDistanceSettings;

// The argument order differs from the stored order, which is multiple choice, size, format, answer
// form, complexity. So distanceSettings(2, 5, 1, 1) is saved after the version as 1, 5, 2, 1, 1.
DistanceSettings distanceSettings(int format, int size, int answerForm, int complexity, int multipleChoice = 1)
{
    DistanceSettings s;
    s.p_nNumberFormat = format;
    s.p_nSize = size;
    s.p_nAnswerForm = answerForm;
    s.p_nComplexity = complexity;
    s.p_bMultipleChoice = multipleChoice;
    return s;
}

// The plane in a math item: 1800 twips for −5..5.
constexpr double distanceGraphScale = 180;

// The two points of a question as doubles, and exactly where they are rational.
struct DistancePoints
{
    // The doubles hold the coordinates as read, without rounding, so that a dot off the grid can
    // still be noticed later.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Starts as failed; distanceKeyProblem uses it only when its ok flag is set and otherwise
    // works from the doubles.
    ExactFraction square = ExactFraction::failed();
    bool fromGraph = false;
};

// A drawn plane is tried first, then a pair of ordered pairs. Where it returns false, nothing has
// been written to out, so the caller must not use the points.
bool distancePointsOf(const MExpQuestion& q, DistancePoints* out)
{
    const MMathList& math = q.questionMath();
    if (const MShape* plane = graphingShapeOf(&math)) {
        // Ten units over 1800 twips make 180 twips a unit, the scale that turns drawn positions
        // back into coordinates.
        const QList<QPointF> dots = graphingDrawnPoints(plane, distanceGraphScale);
        if (dots.size() != 2)
            return false;
        out->x1 = dots[0].x();
        out->y1 = dots[0].y();
        out->x2 = dots[1].x();
        out->y2 = dots[1].y();
        // Only the exact square uses rounded dots. The raw values stay in x1 to y2, where
        // distanceKeyProblem refuses any that is not whole, so rounding here can't hide a
        // misplaced dot.
        const auto exact = [](double v) { return ExactFraction::of(std::llround(v)); };
        const ExactFraction dx = exact(out->x2) + -exact(out->x1);
        const ExactFraction dy = exact(out->y2) + -exact(out->y1);
        // For dots (1, 2) and (4, −2), dx is 3 and dy is −4, so the square is 9 + 16 = 25.
        out->square = dx * dx + dy * dy;
        out->fromGraph = true;
        return true;
    }
    // A question in text form has three items with the pairs at 0 and 2; the item between them is
    // not looked at.
    if (math.count() != 3 || !math.at(0)->orderedPair() || !math.at(2)->orderedPair())
        return false;
    const MOrderedPair* p1 = math.at(0)->orderedPair();
    const MOrderedPair* p2 = math.at(2)->orderedPair();
    out->x1 = valueOf(p1->x());
    out->y1 = valueOf(p1->y());
    out->x2 = valueOf(p2->x());
    out->y2 = valueOf(p2->y());
    // Exact arithmetic keeps thirds and the like free of rounding: from 1/3 to 4/3 the difference
    // is exactly 1.
    const ExactFraction dx = exactValueOf(p2->x()) + -exactValueOf(p1->x());
    const ExactFraction dy = exactValueOf(p2->y()) + -exactValueOf(p1->y());
    out->square = dx * dx + dy * dy;
    return true;
}

// The fallback for points whose exact square failed, such as those with irrational coordinates.
double distanceSquareOf(const DistancePoints& p)
{
    return (p.x2 - p.x1) * (p.x2 - p.x1) + (p.y2 - p.y1) * (p.y2 - p.y1);
}

// The radicand left after taking squares out of a whole number.
int distanceSquareFreePart(int n)
{
    // The bound uses the shrinking n, and the inner loop takes out a repeated square. For 72, k =
    // 2 leaves 18 and k = 3 leaves 2, so √72 is 6√2. The caller must pass at least 1: 0 would come
    // back as 0 and then be divided by.
    for (int k = 2; k * k <= n; ++k) {
        while (n % (k * k) == 0)
            n /= k * k;
    }
    return n;
}

// Returns an empty string when the question passes, otherwise a description of the first rule it
// breaks. The order matters: points and key must exist before the answer is judged, and the
// graph's coordinates are known to be whole before later steps convert them to int.
QString distanceKeyProblem(const MExpQuestion& q, const DistanceSettings& s)
{
    DistancePoints p;
    if (!distancePointsOf(q, &p))
        return QStringLiteral("the question shows no two points");
    const MExpression* key = choiceExpression(&q, q.correctChoice());
    if (!key)
        return QStringLiteral("the answer is no number");
    const double answer = valueOf(*key);
    const double square = p.square.ok ? p.square.toDouble() : distanceSquareOf(p);
    if (s.p_nAnswerForm == 0) {
        // Squaring the answer avoids comparing two rounded roots: 5√2 is held against 50. The
        // tolerance grows with the square, so 10000 allows 1e-5, and stays at 1e-9 for squares
        // below 1.
        if (std::abs(answer * answer - square) > 1e-9 * std::max(1.0, square))
            return QStringLiteral("the answer squared is %1, the points give %2").arg(answer * answer).arg(square);
    } else {
        // Rounding to a tenth moves a value by at most 0.05. For √50 = 7.0711, 7.1 is off by 0.029
        // and passes, while 7.2 is off by 0.129 and fails. The extra 1e-9 absorbs floating-point
        // error at an exact half.
        if (std::abs(answer - std::sqrt(square)) > 0.05 + 1e-9)
            return QStringLiteral("the rounded answer %1 for the distance %2").arg(answer).arg(std::sqrt(square));
        // The distance test alone would let 7.07 through for √50; times ten it is 70.7, which is
        // 0.3 from a whole number, so it fails here.
        if (std::abs(answer * 10 - std::round(answer * 10)) > 1e-9)
            return QStringLiteral("the rounded answer %1 has more than one decimal").arg(answer);
    }
    if (s.p_nComplexity == 1) {
        if (!p.fromGraph)
            return QStringLiteral("no graph");
        // The bounds are those of the drawn plane and do not depend on p_nSize, even when that
        // stands for a range of ±500.
        for (double v : {p.x1, p.y1, p.x2, p.y2}) {
            if (v < -5 || v > 5 || v != std::round(v))
                return QStringLiteral("a graph coordinate %1").arg(v);
        }
        // With whole coordinates this refuses a square of 0, the same point twice, and 1,
        // neighbours along a gridline. The closest pair allowed is a diagonal step, √2 apart.
        if (square < 2)
            return QStringLiteral("the points are %1 apart").arg(std::sqrt(square));
        // The spoken plane names what is drawn on it.
        const QString spoken = graphingShapeOf(&q.questionMath())->accessibleText(1).toQString();
        // The numbers come from the dots found in the drawing, so a text that names other points,
        // or the same points in the other order, fails.
        const QString segment = QStringLiteral("A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.  "
                                               "Showing a line segment from (%1, %2) to (%3, %4).")
                                    .arg(p.x1).arg(p.y1).arg(p.x2).arg(p.y2);
        if (spoken != segment)
            return QStringLiteral("the plane reads \"%1\"").arg(spoken);
        // The four coordinates are followed by 1 and 0, whereas a question without a graph ends in
        // 0 and 0. Constants are read from index 1 but reported from 0, so "identity 0" in a
        // message means identityConstant(1).
        const int record[6] = {int(p.x1), int(p.y1), int(p.x2), int(p.y2), 1, 0};
        for (int i = 0; i < 6; ++i) {
            if (q.identityConstant(i + 1) != record[i])
                return QStringLiteral("identity %1 is %2, not %3").arg(i).arg(q.identityConstant(i + 1)).arg(record[i]);
        }
        if (s.p_nAnswerForm == 0 && square == std::round(square)) {
            // The answer k√m is refused when k or m exceeds ten times the range.
            const int m = distanceSquareFreePart(int(square));
            // Dividing by m leaves a perfect square: 50 gives m = 2 and k = 5. With a range of 2
            // the limit is 20, so dots 5 and 2 apart, with square 29 and m = 29, are refused.
            const int k = int(std::lround(std::sqrt(square / m)));
            const int limit = 10 * distanceCoordinateRange(s.p_nSize, 0);
            if ((m > 1 && m > limit) || k > limit)
                return QStringLiteral("the answer %1 exceeds %2").arg(answer).arg(limit);
        }
    } else if (s.p_nNumberFormat <= 2) {
        // Coordinates are recorded in thousandths cut toward zero, so 2/3 becomes 666 and −1.5
        // becomes −1500. The slack of 1 covers a product that lands just under a whole number.
        // Format 3, the square roots, skips this check.
        const double record[4] = {p.x1, p.y1, p.x2, p.y2};
        for (int i = 0; i < 4; ++i) {
            if (std::abs(q.identityConstant(i + 1) - std::trunc(record[i] * 1000)) > 1)
                return QStringLiteral("identity %1 is %2 for %3").arg(i).arg(q.identityConstant(i + 1)).arg(record[i]);
        }
        if (q.identityConstant(5) != 0 || q.identityConstant(6) != 0)
            return QStringLiteral("the last identities are not 0");
    }
    // Every distractor is another distance.
    for (int i = 0; i < 5; ++i) {
        // All five choices are read, whatever p_bMultipleChoice says. They are compared by value,
        // so the answer written in another form, such as √4 beside 2, counts as equal. Distractors
        // are compared with the answer, not with one another.
        const MExpression* e = choiceExpression(&q, i);
        if (!e)
            return QStringLiteral("choice %1 is no number").arg(i);
        if (i != q.correctChoice() && std::abs(valueOf(*e) - answer) < 1e-12)
            return QStringLiteral("choice %1 equals the answer").arg(i);
    }
    return QString();
}

// The check captures the settings by value because the returned run outlives this call and s may
// refer to a temporary.
TopicRun distanceRun(const DistanceSettings& s, int count, unsigned seed)
{
    return kindRun(MDistanceGenerator::IdentityKind, count, seed,
                   [s](const MExpQuestion& q) { return distanceKeyProblem(q, s); });
}

// Listed in the order of the stored ints, which distanceFieldsOf follows too; a change to the
// stored layout has to reach both.
const QList<StoredSetting> distanceStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nSize", 10}, {"p_nNumberFormat", 2}, {"p_nAnswerForm", 1}, {"p_nComplexity", 1}};

// Puts the settings in stored order, so the result compares directly with the lists in
// migrations_data. It serves the generator and its dialog alike.
QList<int> distanceFieldsOf(const DistanceSettings& s)
{
    return {s.p_bMultipleChoice, s.p_nSize, s.p_nNumberFormat, s.p_nAnswerForm, s.p_nComplexity};
}

// The set stored, its settings block replaced by version and these ints, read back.
std::unique_ptr<MDistanceGenerator> distanceLoadedAs(int version, const QList<int>& ints)
{
    MDistanceGenerator source;
    QByteArray bytes = objectBytes(&source);
    // Six 4-byte ints, the version and five settings, must be the last bytes of the saved object.
    // If a setting is added to the block, this count has to grow with it.
    bytes.chop(4 * 6);
    for (int v : QList<int>{version} + ints) {
        // Writes the lowest byte first, so 3 becomes 03 00 00 00. The cast to quint32 keeps the
        // shift well defined for negative values. The list may be shorter than the block removed,
        // as it is for versions 1 and 2.
        for (int b = 0; b < 4; ++b)
            bytes.append(char((quint32(v) >> (8 * b)) & 0xff));
    }
    std::unique_ptr<CObject> object(loadedObject(bytes));
    return std::unique_ptr<MDistanceGenerator>(dynamic_cast<MDistanceGenerator*>(object.release()));
}

} // namespace

// Lets test columns and QFETCH carry the settings struct. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(MDistanceSettings)

class TstDistance : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MDistanceGenerator"}); }
    void keysAtEveryPreset()
    {
        // The run is built from the set handed in, so the answers are judged by the settings that
        // set holds at that moment.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return distanceRun(dynamic_cast<MDistanceGenerator&>(set), 0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<DistanceSettings>("settings");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("integers, exact") << distanceSettings(0, 3, 0, 0) << 9303u;
        QTest::newRow("integers, rounded, ±500") << distanceSettings(0, 10, 1, 0) << 9310u;
        QTest::newRow("fractions, exact") << distanceSettings(1, 8, 0, 0) << 9318u;
        QTest::newRow("decimals, rounded") << distanceSettings(2, 4, 1, 0) << 9324u;
        // Rows marked stored use settings the dialog doesn't offer: it forces rounding for
        // decimals and has no button for format 3. Saved sets can still hold them, so their
        // answers are checked as well.
        QTest::newRow("decimals, exact (stored)") << distanceSettings(2, 2, 0, 0, 0) << 9322u;
        // A distractor of the answer's size: a root beside the answer's decimal (the seventh
        // question), a decimal beside the answer's root (the nineteenth).
        QTest::newRow("decimals, exact, a root the answer's size") << distanceSettings(2, 3, 0, 0) << 14975u;
        QTest::newRow("decimals, exact, a decimal the answer's size") << distanceSettings(2, 3, 0, 0) << 14565u;
        QTest::newRow("square roots, exact (stored)") << distanceSettings(3, 3, 0, 0) << 9333u;
        QTest::newRow("square roots, rounded (stored)") << distanceSettings(3, 5, 1, 0) << 9335u;
        QTest::newRow("graph, exact, ±8") << distanceSettings(0, 3, 0, 1) << 9303u;
        // Size does not move the dots here, but it bounds the exact answer: a range of 2 allows k
        // and m up to 20.
        QTest::newRow("graph, exact, ±2") << distanceSettings(0, 0, 0, 1) << 9300u;
        QTest::newRow("graph, rounded, ±500") << distanceSettings(0, 10, 1, 1) << 9310u;
    }
    void answers()
    {
        QFETCH(DistanceSettings, settings);
        QFETCH(unsigned, seed);
        auto generator = generatorWithSettings<MDistanceGenerator>(settings);
        TopicQuestions questions;
        // This applies distanceKeyProblem to the questions; what follows is a property of the
        // whole batch that no single question can show.
        QVERIFY_KIT(generateTopicQuestions(*generator, distanceRun(settings, 300, seed), &questions));
        if (settings.p_nComplexity == 1) {
            // Points sharing an x or a y come only from the 6 % of questions allowed them.
            int aligned = 0;
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                DistancePoints p;
                QVERIFY(distancePointsOf(*q, &p));
                // A pair counts once, whether it shares x, y or both.
                aligned += p.x1 == p.x2 || p.y1 == p.y2 ? 1 : 0;
            }
            // 18 is 6 % of the 300 questions requested above, so the two numbers have to change
            // together.
            QVERIFY2(aligned < 18, qPrintable(QString::number(aligned)));
        }
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("integers 0") << 0 << 0 << QStringLiteral("\u00B12");
        QTest::newRow("integers 10") << 0 << 10 << QStringLiteral("\u00B1500");
        QTest::newRow("decimals 8") << 2 << 8 << QStringLiteral("\u00B150");
        // The range for fractions stops growing at ±14, so the slider positions from 6 to 10 share
        // one label.
        for (int index = 7; index <= 10; ++index)
            QTest::addRow("fractions %d", index) << 1 << index << QStringLiteral("\u00B114");
        QTest::newRow("fractions 6") << 1 << 6 << QStringLiteral("\u00B114");
        QTest::newRow("fractions 0") << 1 << 0 << QStringLiteral("\u00B12");
    }
    void rangeLabel()
    {
        QFETCH(int, format);
        QFETCH(int, index);
        QFETCH(QString, label);
        MDistanceGenerator generator;
        MDistanceOptions* dialog = generator.dialog();
        // Until settings are transferred, the label holds its initial text, with parentheses; the
        // labels expected later have none.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        threadSrand(61);
        generator.p_nNumberFormat = format;
        // The format goes from the generator to the dialog's fields and then to its widgets,
        // before the slider is moved.
        generator.settingsToDialog();
        dialog->transferData(false);
        auto* slider = child<QSlider>(dialog, "numRange");
        // Checked before setValue because QSlider clamps to its maximum, and a lower one would
        // quietly turn index 10 into another.
        QCOMPARE(slider->maximum(), 10);
        slider->setValue(index);
        dialog->optionsChanged();
        QCOMPARE(rangeLabelText(dialog), label);
        // Dropping the ± sign leaves the number, so "±14" must match a range of 14. The generator
        // has to follow the dialog with no copying back here.
        QCOMPARE(generator.coordinateRange(), label.mid(1).toInt());
    }

    // The graph forces integers, decimals force rounding.
    void dialogRules()
    {
        MDistanceGenerator generator;
        MDistanceOptions* dialog = generator.dialog();
        threadSrand(62);
        generator.settingsToDialog();
        dialog->transferData(false);
        const QStringList formats = {"IDC_INTEGERS", "IDC_FRACTION", "IDC_DECIMALS"};
        // Fractions are chosen first so that the graph has a format to change, from 1 to 0;
        // starting from integers, the check below would prove nothing.
        child<QRadioButton>(dialog, "IDC_FRACTION")->click();
        child<QRadioButton>(dialog, "IDC_GRAPH")->click();
        QCOMPARE(dialog->p_nNumberFormat, 0);
        QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
        for (const QString& name : formats)
            QVERIFY(!dialog->findChild<QRadioButton*>(name)->isEnabled());
        // Leaving the graph has to unlock the formats again, and the click on decimals below
        // depends on it.
        child<QRadioButton>(dialog, "IDC_ORDEREDPAIRS")->click();
        for (const QString& name : formats)
            QVERIFY(dialog->findChild<QRadioButton*>(name)->isEnabled());
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->p_nAnswerForm, 1);
        // IDC_DECIMAL is the rounded answer form, IDC_DECIMALS the number format. Both answer
        // buttons are locked while decimals are chosen.
        QVERIFY(child<QRadioButton>(dialog, "IDC_DECIMAL")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_EXACT")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_DECIMAL")->isEnabled());
        child<QRadioButton>(dialog, "IDC_INTEGERS")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_EXACT")->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<DistanceSettings>("before");
        QTest::addColumn<DistanceSettings>("after");
        // In these rows the settings before differ from those after in size, format, answer form
        // and complexity, so a preset that leaves one of them unset fails. Multiple choice is the
        // same on both sides, since a preset must keep it.
        QTest::newRow("easy") << QByteArray("easy") << distanceSettings(1, 9, 0, 0, 1) << distanceSettings(0, 2, 1, 1, 1);
        QTest::newRow("medium") << QByteArray("medium") << distanceSettings(0, 0, 0, 1, 0)
                                << distanceSettings(2, 3, 1, 0, 0);
        QTest::newRow("hard") << QByteArray("hard") << distanceSettings(2, 7, 1, 1, 1) << distanceSettings(1, 2, 0, 0, 1);
    }
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(DistanceSettings, before);
        QFETCH(DistanceSettings, after);
        MDistanceGenerator generator;
        MDistanceOptions* dialog = generator.dialog();
        threadSrand(63);
        // The dialog is passed twice, as the window that holds the button and as the settings
        // object whose fields are compared.
        QVERIFY_KIT(presetProblem<DistanceSettings>(dialog, *dialog,
                                                    {{"p_bMultipleChoice", &DistanceSettings::p_bMultipleChoice},
                                                     {"p_nSize", &DistanceSettings::p_nSize},
                                                     {"p_nNumberFormat", &DistanceSettings::p_nNumberFormat},
                                                     {"p_nAnswerForm", &DistanceSettings::p_nAnswerForm},
                                                     {"p_nComplexity", &DistanceSettings::p_nComplexity}},
                                                    button.constData(), before, after));
        // The fields alone would not show a button out of step with its setting.
        QCOMPARE(child<QRadioButton>(dialog, "multipleChoice")->isChecked(), after.p_bMultipleChoice == 1);
    }

    void texts()
    {
        auto generator = generatorWithSettings<MDistanceGenerator>(distanceSettings(1, 3, 0, 0));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Find the distance between each pair of points."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using the Distance Formula"));
        threadSrand(64);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the distance: "));
        // Generating a question changes the description, so the general wording has to be checked
        // before the first one is made.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Distance Formula with Fractions"));
        generator->p_nAnswerForm = 1;
        generator->p_nComplexity = 1;
        generator->settingsToDialog();
        q.reset(generator->generateQuestion());
        // The number format is still 1 here, so this also shows that the graph takes precedence
        // over fractions in the description.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Distance Formula with a Graph"));
        QCOMPARE(generator->directions().toQString(),
                 QStringLiteral("Find the distance between each pair of points.  Round your answer to the nearest "
                                "tenth, if necessary."));
        generator->p_nNumberFormat = 3;
        generator->p_nComplexity = 0;
        generator->settingsToDialog();
        q.reset(generator->generateQuestion());
        // Square roots bring no wording of their own: the description keeps what the graph
        // question left, so this result depends on the order of the steps above.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Distance Formula with a Graph"));
    }

    void storedSettings()
    {
        MDistanceGenerator generator;
        // The factory block: version 3, then multiple choice 0, size 3, and 0 for format, answer
        // form and complexity.
        QVERIFY_KIT(settingsBlockProblem(generator, "03000000 00000000 03000000 00000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 5));
        QVERIFY_KIT(classRecordProblem("MDistanceGenerator"));
        const DistanceSettings s = distanceSettings(2, 5, 1, 1);
        auto other = generatorWithSettings<MDistanceGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*other, "03000000 01000000 05000000 02000000 01000000 01000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*other, distanceRun(s, 6, 9401)));
        QVERIFY_KIT(cloneEquivalenceProblem(generator, distanceRun(DistanceSettings(), 10, 9402)));
        // The settings are given twice, to the generator and to the run's check, and must agree or
        // answers would be judged by the wrong form.
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MDistanceGenerator>(distanceSettings(2, 4, 1, 0)),
                                        distanceRun(distanceSettings(2, 4, 1, 0), 10, 9403)));
        // No key check is passed, because distanceKeyProblem judges by one fixed group of
        // settings.
        QVERIFY_KIT(hostileSettingsProblem(generator, distanceStoredFields,
                                           kindRun(MDistanceGenerator::IdentityKind, 2, 9404, nullptr)));
    }

    void migrations_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("loaded");
        // Version 1 stores four ints and no complexity, which loads as 0. Its formats 1 and 2
        // trade places on loading, while 3 stays.
        QTest::newRow("version 1, fractions") << 1 << QList<int>{1, 4, 1, 0} << QList<int>{1, 4, 2, 0, 0};
        QTest::newRow("version 1, decimals") << 1 << QList<int>{0, 4, 2, 1} << QList<int>{0, 4, 1, 1, 0};
        QTest::newRow("version 1, square roots") << 1 << QList<int>{0, 4, 3, 0} << QList<int>{0, 4, 3, 0, 0};
        // Version 2 also has four ints but already uses the present format numbers, so its 2 stays
        // 2.
        QTest::newRow("version 2") << 2 << QList<int>{1, 6, 2, 1} << QList<int>{1, 6, 2, 1, 0};
        // Both the answer form 5 and the complexity 7 come down to 1.
        QTest::newRow("version 3, complexity 7") << 3 << QList<int>{0, 2, 0, 5, 7} << QList<int>{0, 2, 0, 1, 1};
    }
    // Older blocks load with their migrations; values no dialog gives are brought into range.
    void migrations()
    {
        QFETCH(int, version);
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, loaded);
        std::unique_ptr<MDistanceGenerator> set = distanceLoadedAs(version, stored);
        QVERIFY(set);
        QCOMPARE(distanceFieldsOf(*set), loaded);
        // The dialog must hold the migrated values straight after loading, without a call to
        // settingsToDialog.
        QCOMPARE(distanceFieldsOf(*set->dialog()), loaded);
    }
};

VELTO_TEST_CLASS(TstDistance)
#include "tst_distance.moc"
