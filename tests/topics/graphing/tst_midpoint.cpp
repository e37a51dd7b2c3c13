// The midpoint formula: every answer against ((x1 + x2)/2, (y1 + y2)/2) of the question's pairs or
// the graph's dots, worked out by the test; the graph's points, equal endpoints, the size rule,
// spacing and texts, the dialog's rules and presets, and the stored settings.

#include "graphingchecks.h"
#include "mmidpointgenerator.h"
#include "randomexpressions.h"
#include "topictestkit.h"

#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

using MidpointSettings = MMidpointSettings;

// Formats are 0 integers, 1 fractions and 2 decimals; size is an index from 0 to 10, not the range
// itself; answer form 0 is exact and 1 a decimal; complexity 0 shows ordered pairs and 1 a graph.
// Format and size come first, which is easy to mix up in the calls below.
MidpointSettings midpointSettings(int format, int size, int answerForm, int complexity, int multipleChoice = 1)
{
    MidpointSettings s;
    s.p_nNumberFormat = format;
    s.p_nSize = size;
    s.p_nAnswerForm = answerForm;
    s.p_nComplexity = complexity;
    s.p_bMultipleChoice = multipleChoice;
    return s;
}

// Drawing length of one coordinate unit, so the plane from -5 to 5 spans 1800. The dots are turned
// back into coordinates with it.
constexpr double midpointGraphScale = 180;

// The two endpoints as exact fractions, so that the midpoint can be worked out without rounding.
struct MidpointEnds
{
    ExactFraction x1, y1, x2, y2;
};

// Reads the endpoints from the graph if the question has one, otherwise from its ordered pairs.
// When it returns false, the caller's struct is left as it was.
bool midpointEndsOf(const MExpQuestion& q, MidpointEnds* out)
{
    const MMathList& math = q.questionMath();
    if (const MShape* plane = graphingShapeOf(&math)) {
        // The order of the dots matters: the first becomes (x1, y1), and the key check later
        // compares that order with the spoken text and the recorded constants.
        const QList<QPointF> dots = graphingDrawnPoints(plane, midpointGraphScale);
        if (dots.size() != 2)
            return false;
        // Positions read from the drawing may be slightly off, so each is rounded to the nearest
        // whole number: 2.98 becomes 3 and -2.98 becomes -3.
        const auto exact = [](double v) { return ExactFraction::of(std::llround(v)); };
        *out = {exact(dots[0].x()), exact(dots[0].y()), exact(dots[1].x()), exact(dots[1].y())};
        return true;
    }
    // The pairs have to be the first and last of exactly three items; the one between them is not
    // examined.
    if (math.count() != 3 || !math.at(0)->orderedPair() || !math.at(2)->orderedPair())
        return false;
    const MOrderedPair* p1 = math.at(0)->orderedPair();
    const MOrderedPair* p2 = math.at(2)->orderedPair();
    *out = {exactValueOf(p1->x()), exactValueOf(p1->y()), exactValueOf(p2->x()), exactValueOf(p2->y())};
    return true;
}

// The coordinates of a choice that is one ordered pair.
bool midpointChoiceOf(const MExpQuestion& q, int index, ExactFraction* x, ExactFraction* y)
{
    const MMathList* list = q.choice(index);
    // A choice with extra items beside its pair is refused, since it would no longer be a single
    // point.
    if (!list || list->count() != 1 || !list->at(0)->orderedPair())
        return false;
    *x = exactValueOf(list->at(0)->orderedPair()->x());
    *y = exactValueOf(list->at(0)->orderedPair()->y());
    // Both coordinates must have parsed as numbers. On a failure here the outputs have already
    // been overwritten, so callers must not use them after false.
    return x->ok && y->ok;
}

// At most three decimals.
bool midpointThousandths(const ExactFraction& v)
{
    // 0.125 · 1000 = 125 is whole and passes. 1/3 · 1000 is not whole and fails.
    return (v * ExactFraction::of(1000)).isWhole();
}

// Returns an empty string when the question passes, otherwise the first problem found. The
// settings choose the branches: the answer form decides how strictly the midpoint is compared, and
// the complexity decides whether the graph is checked.
QString midpointKeyProblem(const MExpQuestion& q, const MidpointSettings& s)
{
    MidpointEnds e;
    if (!midpointEndsOf(q, &e))
        return QStringLiteral("the question shows no two endpoints");
    // Everything stays in fractions here: x values 1 and 4 give (1 + 4) · 1/2 = 5/2, with no
    // rounding that could hide a small error.
    const ExactFraction half = ExactFraction::of(1, 2);
    const ExactFraction mx = (e.x1 + e.x2) * half;
    const ExactFraction my = (e.y1 + e.y2) * half;
    ExactFraction ax;
    ExactFraction ay;
    if (!midpointChoiceOf(q, q.correctChoice(), &ax, &ay))
        return QStringLiteral("the answer is no pair of numbers");
    // An exact answer must equal the midpoint as a fraction, so 5/2 and 2.5 both pass but a
    // rounded value does not.
    if (s.p_nAnswerForm == 0) {
        if (!(ax == mx) || !(ay == my))
            return QStringLiteral("the answer (%1, %2), the midpoint (%3, %4)").arg(ax.text(), ay.text(), mx.text(), my.text());
    } else {
        // Rounding to three decimals moves a value by at most 0.0005. A midpoint of 0.0625 lies
        // exactly between 0.062 and 0.063, so either is accepted; the extra 1e-12 keeps
        // floating-point noise from failing such a tie.
        if (std::abs(ax.toDouble() - mx.toDouble()) > 0.0005 + 1e-12 || std::abs(ay.toDouble() - my.toDouble()) > 0.0005 + 1e-12)
            return QStringLiteral("the answer (%1, %2), the midpoint (%3, %4)").arg(ax.text(), ay.text(), mx.text(), my.text());
        // Being close is not enough: 0.3333 is near 1/3 but has a fourth decimal, which only this
        // check notices.
        if (!midpointThousandths(ax) || !midpointThousandths(ay))
            return QStringLiteral("the answer (%1, %2) has more than three decimals").arg(ax.text(), ay.text());
    }
    if (s.p_nComplexity == 1) {
        for (const ExactFraction& v : {e.x1, e.y1, e.x2, e.y2}) {
            // The graph keeps to whole numbers from -5 to 5 whatever size is set, which the ±1000
            // graph row in answers_data() puts to the test.
            if (!v.isWhole() || v.toDouble() < -5 || v.toDouble() > 5)
                return QStringLiteral("a graph coordinate %1").arg(v.text());
        }
        const ExactFraction dx = e.x2 + -e.x1;
        const ExactFraction dy = e.y2 + -e.y1;
        // The squared distance avoids a square root. 0 means one and the same point and 1 means
        // direct neighbours on the grid; both are refused, while (0, 0) and (1, 1) give 2 and are
        // accepted.
        const ExactFraction d2 = dx * dx + dy * dy;
        if (d2 == ExactFraction::of(0) || d2 == ExactFraction::of(1))
            return QStringLiteral("the endpoints are %1 apart").arg(d2.text());
        // The spoken plane names what is drawn on it.
        const QString spoken = graphingShapeOf(&q.questionMath())->accessibleText(1).toQString();
        // The text is compared whole, including the two spaces between the sentences, so any
        // change to the spoken wording has to be made here too.
        const QString segment = QStringLiteral("A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.  "
                                               "Showing a line segment from (%1, %2) to (%3, %4).")
                                    .arg(e.x1.text(), e.y1.text(), e.x2.text(), e.y2.text());
        if (spoken != segment)
            return QStringLiteral("the plane reads \"%1\"").arg(spoken);
        // Identity constants 1 to 4 hold the endpoints in order, then come 1 and 0. For ordered
        // pairs the last two are both 0, so constant 5 tells the two kinds of question apart.
        const int record[6] = {int(e.x1.toDouble()), int(e.y1.toDouble()), int(e.x2.toDouble()), int(e.y2.toDouble()), 1, 0};
        for (int i = 0; i < 6; ++i) {
            if (q.identityConstant(i + 1) != record[i])
                return QStringLiteral("identity %1 is %2, not %3").arg(i).arg(q.identityConstant(i + 1)).arg(record[i]);
        }
    } else if (q.identityConstant(5) != 0 || q.identityConstant(6) != 0) {
        return QStringLiteral("the last identities are not 0");
    }
    // Every distractor is another point.
    for (int i = 0; i < 5; ++i) {
        ExactFraction cx;
        ExactFraction cy;
        if (!midpointChoiceOf(q, i, &cx, &cy))
            return QStringLiteral("choice %1 is no pair of numbers").arg(i);
        // The comparison is with the written answer, not the exact midpoint, so in decimal form a
        // wrong choice that matches the answer after rounding is caught as well. Sharing one
        // coordinate is allowed.
        if (i != q.correctChoice() && cx == ax && cy == ay)
            return QStringLiteral("choice %1 is the answer").arg(i);
    }
    if (q.spaceAfter() != 900)
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    return QString();
}

// The lambda keeps its own copy of the settings, so temporaries may be passed and later changes to
// the caller's settings do not reach the run.
TopicRun midpointRun(const MidpointSettings& s, int count, unsigned seed)
{
    return kindRun(MMidpointGenerator::IdentityKind, count, seed,
                   [s](const MExpQuestion& q) { return midpointKeyProblem(q, s); });
}

// The number beside each field is its highest valid value, for example 10 for the size index and 2
// for the number format.
const QList<StoredSetting> midpointStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nSize", 10}, {"p_nNumberFormat", 2}, {"p_nAnswerForm", 1}, {"p_nComplexity", 1}};

} // namespace

// Needed before addColumn and QFETCH can carry the settings struct, and it must stand outside any
// namespace.
Q_DECLARE_METATYPE(MMidpointSettings)

class TstMidpoint : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMidpointGenerator"}); }
    void keysAtEveryPreset()
    {
        // The generator is passed where settings are expected, so the run checks against the
        // values the set holds at the time of the call.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return midpointRun(dynamic_cast<MMidpointGenerator&>(set), 0, 0); }));
    }

    void answers_data()
    {
        QTest::addColumn<MidpointSettings>("settings");
        QTest::newRow("integers, exact") << midpointSettings(0, 3, 0, 0);
        QTest::newRow("integers, ±1000, a decimal") << midpointSettings(0, 10, 1, 0);
        QTest::newRow("fractions, exact") << midpointSettings(1, 2, 0, 0);
        QTest::newRow("fractions, a decimal") << midpointSettings(1, 5, 1, 0);
        QTest::newRow("decimals, a decimal") << midpointSettings(2, 4, 1, 0);
        // The dialog does not offer this pair, because choosing decimals switches it to a decimal
        // answer, but stored settings can hold it. This row also turns multiple choice off, and
        // the key check still reads all five choices.
        QTest::newRow("decimals, exact (stored)") << midpointSettings(2, 7, 0, 0, 0);
        QTest::newRow("graph, exact") << midpointSettings(0, 1, 0, 1);
        QTest::newRow("graph, a decimal, ±1000") << midpointSettings(0, 10, 1, 1);
    }
    void answers()
    {
        QFETCH(MidpointSettings, settings);
        auto generator = generatorWithSettings<MMidpointGenerator>(settings);
        TopicQuestions questions;
        // The seed is fixed for each row: decimals with size 7 use 9500 + 20 + 7 = 9527. Rows that
        // agree in format and size share a seed and differ only in their other settings.
        QVERIFY_KIT(generateTopicQuestions(
            *generator, midpointRun(settings, 300, 9500 + 10 * settings.p_nNumberFormat + settings.p_nSize), &questions));
        if (settings.p_nComplexity == 1) {
            // Endpoints may share a coordinate.
            int aligned = 0;
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                MidpointEnds e;
                QVERIFY(midpointEndsOf(*q, &e));
                // Counts vertical and horizontal segments. Both conditions cannot hold at once
                // here, since the key check has already refused endpoints that coincide.
                aligned += e.x1 == e.x2 || e.y1 == e.y2 ? 1 : 0;
            }
            QVERIFY(aligned > 0);
        }
    }

    // Equal endpoints: the answer is that point and (0, 0) is a choice unless it is the answer.
    void equalEndpoints()
    {
        // Size 0 is the range ±4, which leaves only 9 · 9 = 81 whole-numbered points. With so few,
        // equal endpoints can be expected among 1500 questions.
        const MidpointSettings s = midpointSettings(0, 0, 0, 0);
        auto generator = generatorWithSettings<MMidpointGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, midpointRun(s, 1500, 9550), &questions));
        int equal = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            MidpointEnds e;
            QVERIFY(midpointEndsOf(*q, &e));
            if (!(e.x1 == e.x2 && e.y1 == e.y2))
                continue;
            ++equal;
            ExactFraction ax;
            ExactFraction ay;
            QVERIFY(midpointChoiceOf(*q, q->correctChoice(), &ax, &ay));
            QVERIFY(ax == e.x1 && ay == e.y1);
            // When the answer itself is (0, 0), no wrong choice may repeat it, so there is nothing
            // further to look for.
            if (e.x1.isZero() && e.y1.isZero())
                continue;
            bool origin = false;
            for (int i = 0; i < 5; ++i) {
                ExactFraction cx;
                ExactFraction cy;
                QVERIFY(midpointChoiceOf(*q, i, &cx, &cy));
                origin = origin || (cx.isZero() && cy.isZero());
            }
            QVERIFY2(origin, qPrintable(topickit::describe(*q)));
        }
        // Without this count the test would also pass if no question ever had equal endpoints.
        QVERIFY(equal > 0);
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // The slider index maps to the same range in each format: 0 gives ±4, 8 gives ±75 and 10
        // gives ±1000.
        for (int format = 0; format <= 2; ++format) {
            QTest::addRow("format %d, 0", format) << format << 0 << QStringLiteral("\u00B14");
            QTest::addRow("format %d, 10", format) << format << 10 << QStringLiteral("\u00B11000");
        }
        QTest::newRow("index 8") << 1 << 8 << QStringLiteral("\u00B175");
    }
    void rangeLabel()
    {
        QFETCH(int, format);
        QFETCH(int, index);
        QFETCH(QString, label);
        MMidpointGenerator generator;
        MMidpointOptions* dialog = generator.dialog();
        // Before any settings are transferred the label shows its initial text, with parentheses
        // that the updated label does not have. This check must therefore come before
        // transferData().
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("(\u00B15)"));
        threadSrand(71);
        generator.p_nNumberFormat = format;
        generator.settingsToDialog();
        dialog->transferData(false);
        auto* slider = child<QSlider>(dialog, "numRange");
        QCOMPARE(slider->maximum(), 10);
        // The slider holds the index, not the range. optionsChanged() follows the move so that the
        // label and the generator are both read after the update.
        slider->setValue(index);
        dialog->optionsChanged();
        QCOMPARE(rangeLabelText(dialog), label);
        // mid(1) drops the ± sign, so "±75" becomes 75, the number the generator has to report as
        // its range.
        QCOMPARE(generator.coordinateRange(), label.mid(1).toInt());
    }

    void dialogRules()
    {
        MMidpointGenerator generator;
        MMidpointOptions* dialog = generator.dialog();
        threadSrand(72);
        generator.settingsToDialog();
        dialog->transferData(false);
        const QStringList formats = {"IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS"};
        // Fractions are chosen first so that the graph click really has to set the format back to
        // integers; starting from integers, the check would prove nothing.
        child<QRadioButton>(dialog, "IDC_FRACTIONS")->click();
        child<QRadioButton>(dialog, "IDC_GRAPH")->click();
        QCOMPARE(dialog->p_nNumberFormat, 0);
        QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
        for (const QString& name : formats)
            QVERIFY(!dialog->findChild<QRadioButton*>(name)->isEnabled());
        // Going back to ordered pairs has to come first: the graph disabled the format buttons,
        // and a click on a disabled button does nothing.
        child<QRadioButton>(dialog, "IDC_ORDEREDPAIRS")->click();
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        // Decimals force the decimal answer, and both form buttons are then disabled because no
        // choice is left.
        QCOMPARE(dialog->p_nAnswerForm, 1);
        QVERIFY(child<QRadioButton>(dialog, "IDC_DECIMAL")->isChecked());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_EXACT")->isEnabled());
        QVERIFY(!child<QRadioButton>(dialog, "IDC_DECIMAL")->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<MidpointSettings>("before");
        QTest::addColumn<MidpointSettings>("after");
        // In each row the size, format, answer form and complexity before the click all differ
        // from those after it, so a preset that forgot one of them would be noticed. Multiple
        // choice stays the same in each row, since a preset must not touch it.
        QTest::newRow("easy") << QByteArray("easy") << midpointSettings(1, 9, 0, 0, 1) << midpointSettings(0, 1, 1, 1, 1);
        QTest::newRow("medium") << QByteArray("medium") << midpointSettings(0, 0, 0, 1, 0)
                                << midpointSettings(2, 4, 1, 0, 0);
        QTest::newRow("hard") << QByteArray("hard") << midpointSettings(2, 7, 1, 1, 1) << midpointSettings(1, 2, 0, 0, 1);
    }
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(MidpointSettings, before);
        QFETCH(MidpointSettings, after);
        MMidpointGenerator generator;
        MMidpointOptions* dialog = generator.dialog();
        threadSrand(73);
        // The dialog is passed twice, once as the window that holds the buttons and once as the
        // settings to read. The table pairs each field with its name for the messages.
        QVERIFY_KIT(presetProblem<MidpointSettings>(dialog, *dialog,
                                                    {{"p_bMultipleChoice", &MidpointSettings::p_bMultipleChoice},
                                                     {"p_nSize", &MidpointSettings::p_nSize},
                                                     {"p_nNumberFormat", &MidpointSettings::p_nNumberFormat},
                                                     {"p_nAnswerForm", &MidpointSettings::p_nAnswerForm},
                                                     {"p_nComplexity", &MidpointSettings::p_nComplexity}},
                                                    button.constData(), before, after));
        QCOMPARE(child<QRadioButton>(dialog, "multipleChoice")->isChecked(), after.p_bMultipleChoice == 1);
    }

    void textsAndSpace()
    {
        auto generator = generatorWithSettings<MMidpointGenerator>(midpointSettings(2, 3, 1, 0));
        // Both texts are read before any question exists; generating the first one puts the
        // directions and the description for decimals in place.
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Set the directions dynamically."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Midpoint Formula"));
        threadSrand(74);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the midpoint: "));
        QCOMPARE(q->spaceAfter(), 900);
        QCOMPARE(generator->spaceTrailing(), 900);
        QCOMPARE(generator->directions().toQString(),
                 QStringLiteral("Find the midpoint of the line segment with the given endpoints."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Midpoint Formula with Decimals"));
        // The format is still decimals, yet the description must speak only of the graph. The new
        // setting is passed on and a new question generated before the texts are compared again.
        generator->p_nComplexity = 1;
        generator->settingsToDialog();
        q.reset(generator->generateQuestion());
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Find the midpoint of each line segment."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Using The Midpoint Formula Given a Graph"));
    }

    void randomValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("integers") << int(RandomInteger);
        QTest::newRow("fractions") << int(RandomFractionOrMixed);
        QTest::newRow("decimals") << int(RandomDecimal);
    }
    // The values of the random wrong midpoints lie within ±R, come in the question's number kind
    // (not only whole numbers) and may be 0.
    void randomValues()
    {
        QFETCH(int, kind);
        threadSrand(75);
        int zeros = 0;
        int whole = 0;
        for (int n = 0; n < 500; ++n) {
            // Four values a round over 500 rounds make the 2000 that the integer case expects
            // below.
            MExpression v[4];
            midpointRandomValues(4, kind, v);
            for (const MExpression& e : v) {
                const ExactFraction value = exactValueOf(e);
                QVERIFY(value.ok && std::abs(value.toDouble()) <= 4);
                zeros += value.isZero() ? 1 : 0;
                whole += value.isWhole() ? 1 : 0;
            }
        }
        // Integers must all be whole and must include 0. For the other kinds fewer than 1800 of
        // the 2000 may be whole, so at least 201 have to be real fractions or decimals.
        if (kind == RandomInteger) {
            QVERIFY(zeros > 0);
            QCOMPARE(whole, 2000);
        } else {
            QVERIFY2(whole < 1800, qPrintable(QString::number(whole)));
        }
    }

    void storedSettings()
    {
        MMidpointGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 5));
        QVERIFY_KIT(classRecordProblem("MMidpointGenerator"));
        const MidpointSettings s = midpointSettings(1, 6, 1, 1);
        auto other = generatorWithSettings<MMidpointGenerator>(s);
        QVERIFY_KIT(settingsBlockProblem(*other, "01000000 01000000 06000000 01000000 01000000 01000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*other, midpointRun(s, 6, 9601)));
        // The default settings object must agree with a newly made generator, or the key check
        // would judge the clone's questions by other rules.
        QVERIFY_KIT(cloneEquivalenceProblem(generator, midpointRun(MidpointSettings(), 10, 9602)));
        // Decimals are used because a decimal comma can only matter where numbers have a
        // fractional part. The same settings appear in the generator and in the run and must be
        // changed together.
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<MMidpointGenerator>(midpointSettings(2, 4, 1, 0)),
                                        midpointRun(midpointSettings(2, 4, 1, 0), 10, 9603)));
        QVERIFY_KIT(hostileSettingsProblem(generator, midpointStoredFields,
                                           kindRun(MMidpointGenerator::IdentityKind, 2, 9604, nullptr)));
    }
};

// As the Q_OBJECT class lives in this source file, its moc output is included after the
// definition.
VELTO_TEST_CLASS(TstMidpoint)
#include "tst_midpoint.moc"
