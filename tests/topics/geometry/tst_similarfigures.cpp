// Similar figures: the missing side checked against the other figure's printed values with the
// test's own exact arithmetic, the side values and scale of each size, the orientation of the big
// figure, the distractors, and the options dialog with its presets and figure kinds.

#include "anglechecks.h"
#include "msimilarfiguresgenerator.h"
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
#include <memory>

using namespace anglechecks;

namespace {

using SimilarFields = MSimilarFiguresSettings;

// One drawn figure of a question: its sides by name and the text beside each (empty when none).
struct SimilarFigure
{
    // Borrowed from the question's math list, so a SimilarFigure must not be used after its
    // question is gone. The labels are copies.
    const MShape* shape = nullptr;
    // How many leading entries of the three arrays are filled: 3 or 4 after a successful read.
    int sides = 0;
    // Each side's own ends: a mirrored figure keeps the names of its sides but not their order.
    MPoint starts[4];
    MPoint ends[4];
    // Holds "x" for the side asked for, otherwise the number exactly as printed.
    QString labels[4];
};

// Finds the sides by name, for example "Small Shape Side 1" and its "Small Shape Side 1 Group",
// and stops at the first one that is absent. Fewer than three sides, or two labels on one side,
// make the read fail.
bool readSimilarFigure(const MShape* shape, SimilarFigure* out)
{
    out->shape = shape;
    const QString name = shape->name().toQString();
    out->sides = 0;
    for (int i = 1; i <= 4; ++i) {
        const QString sideName = QStringLiteral("%1 Side %2").arg(name).arg(i);
        const MSimpleLineSegment* segment = namedSegment(shape, sideName.toUtf8().constData());
        // The segment gives the ends and the group gives the label, so both are needed. The
        // const_cast only satisfies findByName's parameter; the shape is not changed here.
        auto* side = dynamic_cast<MShape*>(
            MShape::findByName(const_cast<MShape*>(shape), CString((sideName + " Group").toUtf8().constData()), 0));
        // For a triangle this is the normal end, at i = 4. A gap earlier, say at side 2, leaves
        // sides at 1 and the final return reports failure.
        if (!segment || !side)
            break;
        out->starts[i - 1] = segment->start();
        out->ends[i - 1] = segment->end();
        const QList<MLabel*> labels = MShape::labelList(side);
        if (labels.size() > 1)
            return false;
        out->labels[i - 1] = labels.isEmpty() ? QString() : labels.first()->content().toPlainText().toQString();
        // Raised only after the ends and the label are stored, so sides does not count a half-read
        // side.
        out->sides = i;
    }
    return out->sides >= 3;
}

// The small and the big figure of the question; false when the list is not figure, blank, figure.
bool similarFigures(const MExpQuestion& q, SimilarFigure* small, SimilarFigure* big)
{
    const MMathList& math = q.questionMath();
    // The count is tested first because the calls to at() after it rely on three entries being
    // there.
    if (math.count() != 3 || !math.at(0)->shape() || !math.at(2)->shape() ||
        math.at(1)->plainText().toQString() != QLatin1String("    "))
        return false;
    bool haveSmall = false, haveBig = false;
    // The name decides which figure is which, not the position, so the big figure may come first.
    // Two figures of the same name leave one flag false and the question is rejected.
    for (int i : {0, 2}) {
        const MShape* shape = math.at(i)->shape();
        const QString name = shape->name().toQString();
        if (name == QLatin1String("Small Shape"))
            haveSmall = readSimilarFigure(shape, small);
        else if (name == QLatin1String("Big Shape"))
            haveBig = readSimilarFigure(shape, big);
    }
    // Equal side counts let the callers index both figures with one i.
    return haveSmall && haveBig && small->sides == big->sides;
}

// Takes a zero-based index and measures between the side's own ends, so turning or mirroring the
// figure does not change the result.
double similarSideLength(const SimilarFigure& f, int i)
{
    return std::hypot(f.ends[i].x - f.starts[i].x, f.ends[i].y - f.starts[i].y);
}

// The drawn ratio of the big figure to the small one, the same for every side of that name; 0 when
// the sides do not match.
double similarDrawnRatio(const SimilarFigure& small, const SimilarFigure& big)
{
    // Side 0 sets the ratio and the other sides are held to it. Index i means the same named side
    // in both figures, which is what makes this work for mirrored ones.
    const double ratio = similarSideLength(big, 0) / similarSideLength(small, 0);
    for (int i = 1; i < small.sides; ++i) {
        // The tolerance is relative to the side. Small sides 3, 4, 5 against big sides 6, 8, 10
        // give 2; with 11 in place of 10 the last side is off by 1 and the result is 0.
        if (std::fabs(similarSideLength(big, i) - ratio * similarSideLength(small, i)) > 1e-6 * similarSideLength(big, i))
            return 0;
    }
    return ratio;
}

// The missing side equals the other figure's value of it times the ratio of a given side's two
// printed values; every printed value is exact, and the sides of one name are drawn in one ratio.
QString similarProblem(const MExpQuestion& q, int extraInformation)
{
    SimilarFigure small, big;
    if (!similarFigures(q, &small, &big))
        return QStringLiteral("no pair of figures");
    // Comparing a double with 0 is exact here, because the mismatch case returns a literal 0.
    if (similarDrawnRatio(small, big) == 0)
        return QStringLiteral("the big figure is no enlargement of the small one");
    const int n = small.sides;
    const QString* smallLabels = small.labels;
    const QString* bigLabels = big.labels;
    int missing = -1;
    bool xInSmall = false;
    int labelled = 0;
    for (int i = 0; i < n; ++i) {
        // A side must carry a label in both figures or in neither. The later steps rely on this: a
        // label found in one figure implies one in the other.
        const bool a = !smallLabels[i].isEmpty(), b = !bigLabels[i].isEmpty();
        if (a != b)
            return QStringLiteral("side %1 is labelled in one figure only").arg(i + 1);
        labelled += a ? 1 : 0;
        if (smallLabels[i] == QLatin1String("x") || bigLabels[i] == QLatin1String("x")) {
            // Catches an x on a second side as well as an x on the same side of both figures.
            if (missing >= 0 || smallLabels[i] == bigLabels[i])
                return QStringLiteral("x twice");
            missing = i;
            xInSmall = smallLabels[i] == QLatin1String("x");
        }
    }
    if (missing < 0)
        return QStringLiteral("no side x");
    // Sides are counted by name, not per figure. Without extra information exactly two are
    // labelled, the given side and the one asked for; with it all n are.
    if (labelled != (extraInformation ? n : 2))
        return QStringLiteral("%1 sides labelled").arg(labelled);
    // From here on the two figures are told apart by where x stands, since either the small or the
    // big one may hold it.
    const QString* withX = xInSmall ? smallLabels : bigLabels;
    const QString* other = xInSmall ? bigLabels : smallLabels;
    // The number printed on the side that corresponds to x, in the figure where every labelled
    // side has a value.
    const ExactFraction known = exactFromNumberText(other[missing]);
    if (!known.ok)
        return QStringLiteral("the printed value \"%1\"").arg(other[missing]);
    const MExpression* key = choiceExpression(&q, q.correctChoice());
    if (!key)
        return QStringLiteral("the answer is not one number");
    const ExactFraction answer = exactValueOf(*key);
    for (int i = 0; i < n; ++i) {
        // Testing one figure for an empty label is enough, as labels were found to come in pairs.
        if (i == missing || other[i].isEmpty())
            continue;
        const ExactFraction here = exactFromNumberText(withX[i]);
        const ExactFraction there = exactFromNumberText(other[i]);
        if (!here.ok || !there.ok)
            return QStringLiteral("printed values \"%1\" and \"%2\"").arg(withX[i], other[i]);
        // With small sides 3 and x and big sides 6 and 8, known is 8, here is 3 and there is 6, so
        // x must be 8 * (3 / 6) = 4. With all sides labelled, each further side has to give the
        // same answer.
        const ExactFraction expected = known * (here / there);
        if (!(answer == expected))
            return QStringLiteral("answered %1, side %2 gives %3").arg(answer.text()).arg(i + 1).arg(expected.text());
        // Always big over small, whichever figure holds x: 6 / 3 = 2 in that example. The printed
        // scale has to be a whole number of at least 2.
        const ExactFraction scale = xInSmall ? there / here : here / there;
        if (!scale.isWhole() || scale.n < 2)
            return QStringLiteral("scale factor %1").arg(scale.text());
    }
    // An empty string means that no problem was found.
    return QString();
}

// Ties similarProblem to a question count and a seed. extraInformation has to equal the
// generator's own setting, because the check derives the expected number of labelled sides from
// it. It is captured by value, so the check does not depend on this call's parameter.
TopicRun similarRun(int count, unsigned seed, int extraInformation)
{
    return kindRun(MSimilarFiguresGenerator::IdentityKind, count, seed,
                   [extraInformation](const MExpQuestion& q) { return similarProblem(q, extraInformation); });
}

// In kinds, 1 stands for triangles, 2 for rectangles and 3 for quadrilaterals; an empty list turns
// all three off. Multiple choice is always on, as the answer checks read the key from the choices.
SimilarFields similarSettings(int sizeIndex, int numberFormat, QList<int> kinds = {1, 2, 3}, int extraInformation = 0,
                              int sameOrientation = 1)
{
    SimilarFields s;
    s.multipleChoice = 1;
    s.sizeIndex = sizeIndex;
    s.numberFormat = numberFormat;
    s.useTriangles = kinds.contains(1) ? 1 : 0;
    s.useRectangles = kinds.contains(2) ? 1 : 0;
    s.useQuadrilaterals = kinds.contains(3) ? 1 : 0;
    s.extraInformation = extraInformation;
    s.sameOrientation = sameOrientation;
    return s;
}

// The number is 9 for sizeIndex, the slider's last position, and 1 for the on/off fields and for
// numberFormat.
const QList<StoredSetting> similarStoredFields = {
    {"multipleChoice", 1}, {"sizeIndex", 9},        {"numberFormat", 1},     {"useTriangles", 1},
    {"useRectangles", 1},  {"useQuadrilaterals", 1}, {"extraInformation", 1}, {"sameOrientation", 1}};

// The order matters: presets() lists its expected values by position in this table, starting at
// sizeIndex.
const SettingsFields<SimilarFields> similarSettingsFields = {
    {"multipleChoice", &SimilarFields::multipleChoice},
    {"sizeIndex", &SimilarFields::sizeIndex},
    {"numberFormat", &SimilarFields::numberFormat},
    {"useTriangles", &SimilarFields::useTriangles},
    {"useRectangles", &SimilarFields::useRectangles},
    {"useQuadrilaterals", &SimilarFields::useQuadrilaterals},
    {"extraInformation", &SimilarFields::extraInformation},
    {"sameOrientation", &SimilarFields::sameOrientation}};

// The printed values of the small figure's labelled sides (x left out).
QList<ExactFraction> smallSideValues(const MExpQuestion& q)
{
    SimilarFigure small, big;
    QList<ExactFraction> values;
    // An unreadable question gives an empty list rather than an error, so a loop over the result
    // would check nothing. sideValues is covered by its run's own check, and textsAndIdentity
    // tests for an empty list.
    if (!similarFigures(q, &small, &big))
        return values;
    for (int i = 0; i < small.sides; ++i) {
        // A number that cannot be read still enters the list with ok false, so callers have to
        // test ok before using a value.
        if (!small.labels[i].isEmpty() && small.labels[i] != QLatin1String("x"))
            values << exactFromNumberText(small.labels[i]);
    }
    return values;
}

} // namespace

// The question tests share one path: similarSettings configures a generator,
// generateTopicQuestions runs it with similarRun, whose check holds each key to the printed
// values, and the test then looks at the collected questions for its own property. The remaining
// tests cover storage and the options dialog.
class TstSimilarFigures : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSimilarFiguresGenerator"}); }
    void keysAtEveryPreset()
    {
        // extraInformation is read from each set handed in, since the presets differ in it and the
        // check counts labelled sides by it. The reference cast throws if the set is of another
        // class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return similarRun(0, 0, dynamic_cast<MSimilarFiguresGenerator&>(set).extraInformation); }));
    }

    void answers_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<int>("extraInformation");
        QTest::addColumn<int>("sameOrientation");
        // The names follow the size table in sizeLimits: index 4 is 12, 0 is 3 and 9 is 1000.
        QTest::newRow("whole, size 12") << 4 << 0 << 0 << 1;
        QTest::newRow("decimals, size 12, all sides") << 4 << 1 << 1 << 0;
        QTest::newRow("whole, smallest") << 0 << 0 << 1 << 1;
        QTest::newRow("decimals, largest") << 9 << 1 << 0 << 0;
        QTest::newRow("whole, largest, all sides") << 9 << 0 << 1 << 1;
    }
    void answers()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, numberFormat);
        QFETCH(int, extraInformation);
        QFETCH(int, sameOrientation);
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(
            similarSettings(sizeIndex, numberFormat, {1, 2, 3}, extraInformation, sameOrientation));
        // The seed is fixed for each row but differs between rows: size index 4 gives 9 with whole
        // numbers and 19 with decimals.
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(300, 5 + unsigned(sizeIndex + 10 * numberFormat),
                                                            extraInformation)));
    }

    void presetAnswers_data() { addPresetRows(); }
    void presetAnswers()
    {
        QFETCH(QString, preset);
        MSimilarFiguresGenerator set;
        applyMultipleChoicePreset(set, preset);
        // extraInformation must be read after the preset is applied, because the preset changes
        // it.
        QVERIFY_KIT(generateTopicQuestions(set, similarRun(200, 12, set.extraInformation)));
    }

    // The place in the list is the size index, so 12 belongs to index 4 and 1000 to index 9.
    void sizeLimits_data() { addSizeLimitRows("sizeIndex", {3, 5, 8, 10, 12, 14, 20, 50, 100, 1000}); }
    void sizeLimits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(sizeIndex, 0));
        QCOMPARE(set->sizeLimit(), limit);
    }

    // The unit and step of a size and format, the small figure's side values (in steps of 1 / twice)
    // and the scale factor.
    void sideValues_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<double>("unit");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<int>("perUnit");
        // perUnit says how finely values are graded: 10 permits 1.2 and 11.9, while 2 permits
        // 100.5 but not 100.3. In the decimal rows the lowest value is a tenth of the highest.
        QTest::newRow("whole, size 12") << 4 << 0 << 166.0 << 166 << 1.0 << 12.0 << 1;
        QTest::newRow("decimals, size 12") << 4 << 1 << 16.6 << 16 << 1.2 << 12.0 << 10;
        QTest::newRow("decimals, size 1000") << 9 << 1 << 0.2 << 1 << 100.0 << 1000.0 << 2;
    }
    void sideValues()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, numberFormat);
        QFETCH(double, unit);
        QFETCH(int, step);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(int, perUnit);
        // Extra information labels every side, so each question yields at least two small side
        // values to check.
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(sizeIndex, numberFormat, {1, 2, 3}, 1));
        QVERIFY(std::fabs(set->unitLength() - unit) < 1e-9);
        QCOMPARE(set->sideStep(), step);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(200, 17, 1), &questions));
        const int limit = set->sizeLimit();
        for (const auto& q : questions) {
            for (const ExactFraction& v : smallSideValues(*q)) {
                QVERIFY(v.ok);
                // Multiplying turns the grading into a test for wholeness: 1.2 * 10 is 12 and
                // passes, 1.25 * 10 is 12.5 and fails. This part is exact; only the range test
                // below goes through doubles and needs the slack of 1e-9.
                const ExactFraction scaled = v * ExactFraction::of(perUnit);
                QVERIFY2(scaled.isWhole() && v.toDouble() >= lowest - 1e-9 && v.toDouble() <= highest + 1e-9,
                         qPrintable(v.text()));
            }
            // Identity constant 6 is read as the scale factor in thousandths, so 3000 means 3.
            // This checks the factor without going through the labels.
            const int factor = q->identityConstant(6) / 1000;
            QVERIFY(factor >= 2 && factor <= limit);
        }
    }

    // The size bounds the small figure's sides and the scale factor, as its label says; every other
    // number of the question, the big figure's sides, the key and the choices, is at most the size
    // times the scale factor, the longest side the big figure can have.
    void numbersWithinTheSize_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("numberFormat");
        // Ten sizes in two formats make twenty rows, covering every position of the slider.
        for (int sizeIndex = 0; sizeIndex <= 9; ++sizeIndex)
            for (int numberFormat : {0, 1})
                QTest::addRow("size %d, %s", sizeIndex, numberFormat ? "decimals" : "whole")
                    << sizeIndex << numberFormat;
    }
    void numbersWithinTheSize()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, numberFormat);
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(sizeIndex, numberFormat, {1, 2, 3}, 1));
        const ExactFraction limit = ExactFraction::of(set->sizeLimit());
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(100, 29, 1), &questions));
        // v > bound, exactly; a value not read counts as beyond.
        const auto exceeds = [](const ExactFraction& v, const ExactFraction& bound) {
            // The sign of the difference decides: 13 against 12 leaves 1 and exceeds, 12 against
            // 12 leaves 0 and does not.
            const ExactFraction over = v + -bound;
            return !over.ok || over.n > 0;
        };
        QStringList beyond;
        for (const auto& q : questions) {
            SimilarFigure small, big;
            QVERIFY(similarFigures(*q, &small, &big));
            // Starting from a failed value means that a question without a side numbered in both
            // figures is reported instead of passing unnoticed.
            ExactFraction scale = ExactFraction::failed();
            QList<ExactFraction> smallValues, others;
            for (int i = 0; i < small.sides; ++i) {
                // The x is kept out of both lists because it is no number and would be counted as
                // beyond the limit.
                const bool smallX = small.labels[i] == QLatin1String("x"), bigX = big.labels[i] == QLatin1String("x");
                const ExactFraction a = exactFromNumberText(small.labels[i]);
                const ExactFraction b = exactFromNumberText(big.labels[i]);
                // Several sides may set this in turn. They agree, because the run has already
                // checked every side against the same answer.
                if (!smallX && !bigX)
                    scale = b / a;
                if (!smallX)
                    smallValues << a;
                if (!bigX)
                    others << b;
            }
            // The scale factor is held to the size itself, like the small sides, and not to the
            // larger bound.
            smallValues << scale;
            // The key is among the five choices and is checked with them. A choice without a
            // single expression gives null and is skipped.
            for (int c = 0; c < 5; ++c)
                if (const MExpression* choice = choiceExpression(q.get(), c))
                    others << exactValueOf(*choice);
            const QString shown = topickit::describe(*q);
            for (const ExactFraction& v : std::as_const(smallValues))
                if (exceeds(v, limit))
                    beyond << QStringLiteral("%1 beyond %2: %3").arg(v.text(), limit.text(), shown);
            // For size 12 and scale 3 the bound is 36, the longest small side times the scale.
            for (const ExactFraction& v : std::as_const(others))
                if (exceeds(v, limit * scale))
                    beyond << QStringLiteral("%1 beyond %2: %3").arg(v.text(), (limit * scale).text(), shown);
        }
        // The message gives the full count but lists only the first six, which keeps a broad
        // failure readable.
        QVERIFY2(beyond.isEmpty(), qPrintable(QStringLiteral("%1 numbers:\n  %2").arg(beyond.size()).arg(beyond.mid(0, 6).join(QStringLiteral("\n  ")))));
    }

    // Halves up to 1000 times factors up to 1000 need seven significant digits: every label shows
    // them all, never rounded or in exponent form (the answer check holds them to the key).
    void largeValuesArePrintedExactly()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(9, 1, {2}, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(200, 23, 1), &questions));
        int sevenDigits = 0;
        for (const auto& q : questions) {
            SimilarFigure small, big;
            QVERIFY(similarFigures(*q, &small, &big));
            for (int i = 0; i < big.sides; ++i) {
                // A label in exponent form, such as 1e+06, would contain this letter.
                QVERIFY(!big.labels[i].contains(QLatin1Char('e')));
                // Counts digits by dropping the decimal point: 500.5 * 999 = 499999.5 has seven.
                // The copy is needed because remove() edits the string in place.
                sevenDigits += QString(big.labels[i]).remove(QLatin1Char('.')).size() >= 7 ? 1 : 0;
            }
        }
        // Makes sure the sample really contains such long values; without them the test above
        // would show little.
        QVERIFY(sevenDigits > 20);
    }

    // With every side labelled, a rectangle's side opposite x shows the answer.
    void rectangleOppositeSide()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(4, 0, {2}, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(60, 19, 1), &questions));
        for (const auto& q : questions) {
            SimilarFigure small, big;
            QVERIFY(similarFigures(*q, &small, &big));
            QCOMPARE(small.sides, 4);
            for (const SimilarFigure* f : {&small, &big}) {
                for (int i = 0; i < 4; ++i) {
                    // Sides i and i + 2 are opposite, wrapping round so that side 3 pairs with
                    // side 1. Both lie in the same figure, so no scaling is involved. The key can
                    // be dereferenced because the run's check rejects a question without one.
                    if (f->labels[i] == QLatin1String("x"))
                        QVERIFY(exactFromNumberText(f->labels[(i + 2) % 4]) ==
                                exactValueOf(*choiceExpression(q.get(), q->correctChoice())));
                }
            }
        }
    }

    // Two sides labelled: a rectangle never asks for the side opposite the given one.
    void rectangleTwoSides()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(4, 0, {2}, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(60, 20, 0), &questions));
        for (const auto& q : questions) {
            SimilarFigure small, big;
            QVERIFY(similarFigures(*q, &small, &big));
            for (int i = 0; i < 4; ++i) {
                // Opposite sides of a rectangle are equal, so such a pair would give the answer
                // away without any use of similarity. Looking at the small figure is enough, as
                // the run's check requires the same sides to be labelled in both.
                if (!small.labels[i].isEmpty())
                    QVERIFY(small.labels[(i + 2) % 4].isEmpty());
            }
        }
    }

    // The same orientation keeps every side's direction, the big figure 1.3 to 1.9 times as large;
    // otherwise the big figure is turned (and sometimes mirrored).
    void orientation_data()
    {
        QTest::addColumn<int>("sameOrientation");
        QTest::newRow("same") << 1;
        QTest::newRow("turned") << 0;
    }
    void orientation()
    {
        QFETCH(int, sameOrientation);
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(4, 0, {1, 2, 3}, 0, sameOrientation));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(100, 29, 0), &questions));
        int kept = 0;
        for (const auto& q : questions) {
            SimilarFigure small, big;
            QVERIFY(similarFigures(*q, &small, &big));
            const double drawn = similarDrawnRatio(small, big);
            // This is the ratio on paper, not the printed scale, which is a whole number of at
            // least 2. A ratio of 0, for figures that do not match, fails here too.
            QVERIFY2(drawn > 1.3 - 1e-9 && drawn < 1.9 + 1e-9, qPrintable(QString::number(drawn)));
            bool same = true;
            for (int i = 0; i < small.sides; ++i) {
                const MPoint& a = small.starts[i];
                const MPoint& b = small.ends[i];
                const MPoint& c = big.starts[i];
                const MPoint& d = big.ends[i];
                // Directions wrap at 360 degrees, so the shorter way round is taken: 350 and 10
                // differ by 340, which counts as 20. Without this, two nearly equal directions on
                // either side of 0 would look turned.
                const double turn = std::fmod(std::fabs(directionDegrees(a, b) - directionDegrees(c, d)), 360.0);
                // A single side with another direction is enough to call the figure turned.
                same &= std::min(turn, 360.0 - turn) < 1e-6;
            }
            kept += same ? 1 : 0;
        }
        // The 100 is the number of questions asked for in the run above and has to change with it.
        // For turned figures up to four questions may still line up.
        if (sameOrientation)
            QCOMPARE(kept, 100);
        else
            QVERIFY(kept < 5);
    }

    // The scale factor is a choice in about a third of the questions.
    void scaleFactorOffered()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(5, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, similarRun(400, 31, 0), &questions));
        int offered = 0;
        for (const auto& q : questions) {
            const ExactFraction factor = ExactFraction::of(q->identityConstant(6) / 1000);
            for (int i = 0; i < 5; ++i) {
                const MExpression* e = choiceExpression(q.get(), i);
                // The correct choice is left out, so a question whose answer happens to equal the
                // factor does not count as offering it.
                if (i != q->correctChoice() && e && exactValueOf(*e) == factor) {
                    ++offered;
                    // Counts a question once, even if the factor stands in two of its choices.
                    break;
                }
            }
        }
        // The accepted range is 101 to 219 of the 400 questions.
        QVERIFY2(offered > 100 && offered < 220, qPrintable(QString::number(offered)));
    }

    void textsAndIdentity()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(4, 1));
        QCOMPARE(set->directions().toQString(), QStringLiteral("Each pair of figures is similar.  Find the missing side."));
        QCOMPARE(set->description().toQString(), QStringLiteral("Similar Figures"));
        // Seeding directly before the call makes the single question repeatable.
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the missing side.  Figures are similar: "));
        QCOMPARE(q->identityConstant(0), 169);
        QCOMPARE(q->identityConstant(5), 0);
        const QList<ExactFraction> values = smallSideValues(*q);
        // Two sides are labelled and at most one of them is x, so the small figure has at least
        // one number.
        QVERIFY(!values.isEmpty());
    }

    void storage()
    {
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(7, 1, {1, 3}, 1, 0));
        QVERIFY_KIT(settingsBlockProblem(
            *set, "01000000 01000000 07000000 01000000 01000000 00000000 01000000 01000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 8));
        // The last argument of similarRun repeats the extraInformation of the set above; with 0
        // the check would expect only two labelled sides.
        QVERIFY_KIT(cloneEquivalenceProblem(*set, similarRun(15, 3, 1)));
        QVERIFY_KIT(commaDecimalProblem(*set, similarRun(15, 4, 1)));
        QVERIFY_KIT(classRecordProblem("MSimilarFiguresGenerator"));
    }

    // A stored set with every figure kind off or an unknown number format loads as the dialog would
    // leave it.
    void loadingBringsSettingsIntoRange()
    {
        // Builds a set that the dialog could not produce, with no figure kind and number format 7,
        // and passes it through the stored bytes. Triangles come back as the only kind and the
        // format becomes 1.
        auto set = generatorWithSettings<MSimilarFiguresGenerator>(similarSettings(4, 7, {}));
        MSimilarFiguresGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        QCOMPARE(loaded.useTriangles, 1);
        // The dialog has settings of its own, so the corrected value has to reach it as well as
        // the generator.
        QCOMPARE(loaded.dialog()->useTriangles, 1);
        QCOMPARE(loaded.useRectangles + loaded.useQuadrilaterals, 0);
        QCOMPARE(loaded.numberFormat, 1);
        QVERIFY_KIT(generateTopicQuestions(loaded, similarRun(20, 9, 0)));
    }

    void hostileStoredSettings()
    {
        MSimilarFiguresGenerator set;
        // A default-constructed AnswerCheck stands here because similarProblem needs one known
        // extraInformation, while that field is among those listed as stored.
        QVERIFY_KIT(hostileSettingsProblem(set, similarStoredFields,
                                           kindRun(MSimilarFiguresGenerator::IdentityKind, 3, 51, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MSimilarFiguresGenerator set;
        MSimilarFiguresOptions* dialog = set.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium",
                     "hard", "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "label_10",
                     "rangeLabel", "numRange", "groupBox_Number_Format", "IDC_INTEGERS", "IDC_DECIMALS",
                     "groupBox_Figures_to_use_", "IDC_TRIANGLES", "IDC_RECTANGLES", "IDC_QUAD", "IDC_EXTRAINFO",
                     "IDC_SAMEORIENTATION", "moreExamples", "directions", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Similar Figures"));
        // The maximum has to match the last index of the size table, which has ten entries.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_QUAD")->text(), QStringLiteral("Random quadrilaterals"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_SAMEORIENTATION")->text(),
                 QStringLiteral("Figures have the same orientation"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_INTEGERS")->group()->objectName(), QStringLiteral("buttonGroup19"));
    }

    void lastKindStaysChecked()
    {
        MSimilarFiguresGenerator set;
        MSimilarFiguresOptions* dialog = set.dialog();
        // The cast assigns only the settings part of the dialog and leaves its controls as they
        // are.
        static_cast<SimilarFields&>(*dialog) = similarSettings(4, 0, {3});
        // Passes the fields on to the controls. It has to come before the click, which would
        // otherwise act on the earlier check marks.
        dialog->transferData(false);
        // Unchecks the only kind that is on; triangles must then switch on in its place. The
        // fields are compared below without another transferData call, so the click itself has to
        // update them.
        child<QCheckBox>(dialog, "IDC_QUAD")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_TRIANGLES")->isChecked());
        QCOMPARE(dialog->useTriangles, 1);
        QCOMPARE(dialog->useQuadrilaterals, 0);
    }

    void sliderShowsTheLimit_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << 0 << "3 (small figure's sides and scale factor)";
        QTest::newRow("last") << 9 << "1000 (small figure's sides and scale factor)";
    }
    void sliderShowsTheLimit()
    {
        QFETCH(int, position);
        QFETCH(QString, shown);
        MSimilarFiguresGenerator set;
        // The second argument picks the end of the slider, false for the first position and true
        // for the last, so this test suits only rows for the two ends.
        QVERIFY_KIT(sliderEndProblem(set.dialog(), position != 0, shown));
        QCOMPARE(set.dialog()->sizeIndex, position);
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_DECIMALS", "IDC_TRIANGLES", "IDC_RECTANGLES", "IDC_QUAD", "IDC_EXTRAINFO",
                                 "IDC_SAMEORIENTATION", "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MSimilarFiguresGenerator set;
        MSimilarFiguresOptions* dialog = set.dialog();
        // The watch has to exist before the click, or it would miss the refresh that the click
        // sets off.
        PreviewWatch preview(dialog);
        // Looking the control up as QAbstractButton lets check boxes and radio buttons share one
        // test.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("values");
        // Values run from sizeIndex to sameOrientation in the order of similarSettingsFields. Easy
        // is size index 2, limit 8, with whole numbers, rectangles only, every side labelled and
        // the same orientation.
        QTest::newRow("easy") << "easy" << QList<int>{2, 0, 0, 1, 0, 1, 1};
        QTest::newRow("medium") << "medium" << QList<int>{4, 0, 1, 0, 1, 0, 1};
        QTest::newRow("hard") << "hard" << QList<int>{5, 1, 1, 0, 1, 1, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, values);
        MSimilarFiguresGenerator set;
        MSimilarFiguresOptions* dialog = set.dialog();
        // No preset uses size index 8, so a button that left the size alone would be noticed.
        const SimilarFields before = similarSettings(8, 1, {1, 2}, 0, 0);
        // The 1 skips multipleChoice, the first field of the table, so a preset is expected to
        // leave it as it was; the last line checks its radio button too.
        const SimilarFields expected = settingsWith(before, similarSettingsFields, 1, values);
        QVERIFY_KIT(presetProblem<SimilarFields>(dialog, *dialog, similarSettingsFields, button.toLatin1().constData(),
                                                 before, expected));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
    }
};

VELTO_TEST_CLASS(TstSimilarFigures)
#include "tst_similarfigures.moc"
