// Drawing and measuring angles: the angle ranges, the answers measured from the drawn rays, the
// distractor rules, the spacing without a ray, the answer overlay, storage with the settings
// brought into range, and the options dialog with its ray combo.

#include "anglechecks.h"
#include "manglemeasuregenerator.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "msimplearc.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace anglechecks;

namespace {

using AngleMeasureFields = MAngleMeasureSettings;

// The asked measure of a question: its degree text (drawing) or its identity (measuring).
int askedDegrees(const MExpQuestion& q)
{
    // Both question kinds read the same identity constant. The text a question prints is compared
    // with it separately, in angleMeasureProblem.
    return q.identityConstant(2);
}

// The drawn angle of a shape with the two rays named "<prefix>Angle Start Ray" and "... End Ray".
double drawnAngle(const MShape* shape, const char* start, const char* end)
{
    const MSimpleLineSegment* a = namedSegment(shape, start);
    const MSimpleLineSegment* b = namedSegment(shape, end);
    // A missing ray gives -1, a value angleBetween cannot return, because its results run from 0
    // to 180.
    if (!a || !b)
        return -1;
    // The start ray's own start serves as the vertex for both rays, so the end ray is taken to
    // leave the same point. The result is never reflex: directions of 10 and 210 degrees differ by
    // 200 and come back as 160.
    return angleBetween(a->end(), a->start(), b->end());
}

// Returns an empty string when the question passes, otherwise a text naming the first rule it
// breaks. The key is checked first, then the distractors, and s must hold the settings the
// question was made with, since complexity decides which shapes and texts are looked for.
QString angleMeasureProblem(const MExpQuestion& q, const AngleMeasureFields& s)
{
    const bool measuring = s.complexity == 1;
    const int asked = askedDegrees(q);
    const QString key = listText(q.choice(q.correctChoice()));
    if (measuring) {
        const MShape* work = q.workShape();
        if (!work)
            return QStringLiteral("a measuring question without its angle");
        const double drawn = drawnAngle(work, "Angle Start Ray", "Angle End Ray");
        // The key is compared with the geometry and not with a stored number, so a label that
        // disagrees with its drawing is caught. The small tolerance only absorbs rounding in
        // atan2.
        if (std::fabs(drawn - degreeTextValue(key)) > 1e-6)
            return QStringLiteral("the rays make %1 degrees, the answer reads %2").arg(drawn).arg(key);
        // Here -1 is the wanted result: the question's text must not read as a plain degree value,
        // or it would give the answer away.
        if (degreeTextValue(listText(&q.questionMath())) != -1)
            return QStringLiteral("the question shows the measure");
    } else {
        const int shown = degreeTextValue(listText(&q.questionMath()));
        if (shown != asked)
            return QStringLiteral("the question shows %1, not %2 degrees").arg(listText(&q.questionMath())).arg(asked);
        const MMathList* choice = q.choice(q.correctChoice());
        const MShape* figure = choice && choice->count() == 1 ? choice->at(0)->shape() : nullptr;
        if (!figure)
            return QStringLiteral("the answer is no drawn angle");
        // Inside the correct choice the ray names begin with "Answer"; the distractors further
        // down use the same names without it. Renaming either set in the generator makes
        // drawnAngle return -1.
        const double drawn = drawnAngle(figure, "Answer Angle Start Ray", "Answer Angle End Ray");
        if (std::fabs(drawn - asked) > 1e-6)
            return QStringLiteral("the answer draws %1 degrees for %2").arg(drawn).arg(asked);
    }
    // The loop does not look at multipleChoice, so a free response question must carry five filled
    // choices as well.
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice())
            continue;
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            return QStringLiteral("choice %1 is empty").arg(i);
        double w = 0;
        if (measuring) {
            w = degreeTextValue(listText(choice));
        } else {
            // Only the first item of a distractor is looked at, while the correct choice above
            // must consist of exactly one item.
            const MShape* figure = choice->at(0)->shape();
            if (!figure)
                return QStringLiteral("choice %1 is no drawn angle").arg(i);
            w = drawnAngle(figure, "Angle Start Ray", "Angle End Ray");
        }
        // The bounds admit the whole degrees 1 to 180 with room for rounding. They also catch the
        // -1 that stands for an unreadable text or a missing ray, so neither needs a check of its
        // own.
        if (w < 0.5 || w > 180.5)
            return QStringLiteral("distractor %1 measures %2").arg(i).arg(w);
        // A distractor has to be more than 10 degrees away from the asked angle: for 90, a choice
        // of 100 fails and 101 passes.
        if (std::fabs(w - asked) <= 10)
            return QStringLiteral("distractor %1 measures %2, within 10 of %3").arg(i).arg(w).arg(asked);
    }
    return QString();
}

TopicRun angleMeasureRun(int count, unsigned seed, const AngleMeasureFields& s)
{
    // The lambda keeps its own copy of the settings, so the check outlives the caller's object.
    // Later changes to the generator do not reach it, so build the run after the settings are
    // final.
    return angleRun(MAngleMeasureGenerator::IdentityKind, count, seed,
                    [s](const MExpQuestion& q) { return angleMeasureProblem(q, s); });
}

// The arguments are the raw indices the generator stores. For multiple, 0 is any degree, 1 twos, 2
// fives and 3 tens; for types, 0 is acute, 1 obtuse and 2 either; complexity 1 measures and 0
// draws.
std::unique_ptr<MAngleMeasureGenerator> angleMeasureSet(int multiple, int ray, int types, int complexity,
                                                       int multipleChoice = 1)
{
    auto set = std::make_unique<MAngleMeasureGenerator>();
    set->multipleChoice = multipleChoice;
    set->angleMultiple = multiple;
    set->rayLength = ray;
    set->angleTypes = types;
    set->complexity = complexity;
    // This has to follow the assignments, so that the dialog is given the new values and not the
    // factory ones.
    set->settingsToDialog();
    return set;
}

void applyAngleMeasurePreset(MQueryOptions* dialog, const QString& preset)
{
    // Any text other than "easy" and "medium" selects the hard preset, so a misspelt row name
    // would quietly test that one.
    if (preset == QLatin1String("easy"))
        dialog->setEasyOptions();
    else if (preset == QLatin1String("medium"))
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
}

// Each number is the largest index the setting accepts, as the "above" row of
// loadingClampsSettings shows. The exception is rayLength, where 4 is accepted only for drawing.
const QList<StoredSetting> angleMeasureStoredFields = {
    {"multipleChoice", 1}, {"angleMultiple", 3}, {"rayLength", 4}, {"angleTypes", 2}, {"complexity", 1}};

QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Qt Test runs each private slot as a test and calls it once for every row that the slot of the
// same name ending in _data adds. Tests that draw random angles use fixed seeds, so a failure can
// be repeated.
class TstAngleMeasure : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MAngleMeasureGenerator", "MMeasuringAnglesGenerator"}); }
    void keysAtEveryPreset()
    {
        // The cast to a reference throws if a row names a class that does not derive from
        // MAngleMeasureGenerator. The run is built from the set it is handed, so its check follows
        // the preset in force.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return angleMeasureRun(0, 0, dynamic_cast<MAngleMeasureGenerator&>(set)); }));
    }

    void angleRanges_data()
    {
        QTest::addColumn<int>("multiple");
        QTest::addColumn<int>("types");
        QTest::addColumn<QList<int>>("expected");
        QList<int> tens;
        for (int a = 10; a <= 90; a += 10)
            tens << a;
        QList<int> evens;
        // Twos begin at 14 and not at 2, which makes (180 - 14) / 2 + 1 = 84 possible angles.
        for (int a = 14; a <= 180; a += 2)
            evens << a;
        QList<int> obtuseFives;
        for (int a = 90; a <= 180; a += 5)
            obtuseFives << a;
        // Both end points belong to their ranges: 90 counts as acute here and also as obtuse, and
        // 180 counts as obtuse.
        QTest::newRow("tens, acute") << 3 << 0 << tens;
        QTest::newRow("twos, either") << 1 << 2 << evens;
        QTest::newRow("fives, obtuse") << 2 << 1 << obtuseFives;
    }
    void angleRanges()
    {
        QFETCH(int, multiple);
        QFETCH(int, types);
        QFETCH(QList<int>, expected);
        auto set = angleMeasureSet(multiple, 2, types, 0);
        QSet<int> seen;
        threadSrand(11);
        // The largest range has 84 angles, so 3000 draws give about 36 of each if they are evenly
        // spread. Far fewer draws could leave an angle unseen and fail the size comparison below.
        for (int i = 0; i < 3000; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QVERIFY2(expected.contains(set->currentAngle()), qPrintable(QString::number(set->currentAngle())));
            seen.insert(set->currentAngle());
        }
        // Every drawn angle was found in the expected list, so equal sizes mean that the two sets
        // are the same and no allowed angle is left out.
        QCOMPARE(seen.size(), int(expected.size()));
    }

    // Every preset and both question types, for the drawing topic and the measuring one.
    void answers_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("measuringClass");
        QTest::addColumn<int>("multipleChoice");
        // Three presets, two classes and two question types make 12 rows.
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (bool measuringClass : {false, true}) {
                for (int mc = 0; mc <= 1; ++mc)
                    QTest::addRow("%s, %s, mc %d", preset, measuringClass ? "measuring" : "drawing", mc)
                        << QString::fromLatin1(preset) << measuringClass << mc;
            }
        }
    }
    void answers()
    {
        QFETCH(QString, preset);
        QFETCH(bool, measuringClass);
        QFETCH(int, multipleChoice);
        std::unique_ptr<MAngleMeasureGenerator> set(measuringClass ? new MMeasuringAnglesGenerator
                                                                   : new MAngleMeasureGenerator);
        applyAngleMeasurePreset(set->dialog(), preset);
        // Set after the preset, so that the row's question type is the one that counts.
        set->dialog()->multipleChoice = multipleChoice;
        // The preset changed only the dialog. Without this step the generator would keep its old
        // settings, and the run built from *set below would check for the wrong kind of question.
        set->settingsFromDialog();
        // The seed depends on the length of the preset's name: "easy" and "hard" both give 44,
        // "medium" gives 46.
        QVERIFY_KIT(generateTopicQuestions(*set, angleMeasureRun(300, 40 + unsigned(preset.size()), *set)));
    }

    // The first rule never offers 180 for 180 degrees; for 90 degrees the second and third rules
    // both give 180 and only one is kept; no distractor is 0.
    void rightAndStraightAngles_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::newRow("measuring") << 1;
        QTest::newRow("drawing") << 0;
    }
    void rightAndStraightAngles()
    {
        QFETCH(int, complexity);
        // Tens among the obtuse angles are 90, 100 and so on to 180, ten values, so 400 questions
        // should hold about 40 of each.
        auto set = angleMeasureSet(3, 2, 1, complexity);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, angleMeasureRun(400, 7, *set), &questions));
        int rights = 0;
        int straights = 0;
        for (const auto& q : questions) {
            rights += askedDegrees(*q) == 90 ? 1 : 0;
            straights += askedDegrees(*q) == 180 ? 1 : 0;
        }
        // The distractor rules were already checked for each question during generation. These
        // counts make sure that the two special angles really came up, since the test would
        // otherwise pass without having met them.
        QVERIFY(rights > 10 && straights > 10);
    }

    void freeDrawingWithoutRay_data()
    {
        QTest::addColumn<int>("multipleChoice");
        QTest::addColumn<int>("spacing");
        QTest::newRow("free response") << 0 << 1000;
        QTest::newRow("multiple choice") << 1 << MGenerator::DefaultSpaceTrailing;
    }
    void freeDrawingWithoutRay()
    {
        QFETCH(int, multipleChoice);
        QFETCH(int, spacing);
        // Ray length 4 is the "None" entry of the combo, which exists only for drawing.
        auto set = angleMeasureSet(2, 4, 2, 0, multipleChoice);
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        // With no ray there is nothing to draw on, so both shapes must be absent, for free
        // response as well as for multiple choice.
        QVERIFY(!q->workShape());
        QVERIFY(!q->answerShape());
        QCOMPARE(q->questionMath().count(), 1);
        QCOMPARE(degreeTextValue(listText(&q->questionMath())), set->currentAngle());
        QCOMPARE(q->spaceAfter(), multipleChoice ? 480 : 1000);
        QCOMPARE(set->spaceTrailing(), spacing);
        // The label ends in a colon and a space because the measure follows it; the directions
        // stand alone and end in a full stop.
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Draw an angle with the given measurement: "));
        QCOMPARE(set->directions().toQString(), QStringLiteral("Draw an angle with the given measurement."));
    }

    // Drawing on a ray: the start ray, the origin and the phantom point; the answer is the red
    // end ray at the asked angle.
    void drawingOnARay()
    {
        auto set = angleMeasureSet(0, 0, 2, 0, 0);
        threadSrand(9);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q && q->workShape() && q->answerShape());
        const MSimpleLineSegment* start = namedSegment(q->workShape(), "Angle Start Ray");
        QVERIFY(start);
        // Ray length 0 is the "2.5 inches long" entry, and 2.5 inches at 1440 twips each are 3600.
        QCOMPARE(start->end().x, 3600.0);
        QVERIFY(MShape::findByName(q->workShape(), "Origin", 0));
        QVERIFY(MShape::findByName(q->workShape(), "Phantom Point", 0));
        const MSimpleLineSegment* end = namedSegment(q->answerShape(), "Angle End Ray");
        QVERIFY(end);
        // The colour is stored with red in the lowest byte, so 255 is pure red. The mask drops the
        // byte above the three colour bytes.
        QCOMPARE(end->style().colorBgr() & 0xFFFFFF, 255);
        // The angle is taken from the positive x axis at the origin, so the given ray has to lie
        // along that axis. angleBetween has no sign, so an end ray above the axis and one below it
        // measure the same.
        QVERIFY(std::fabs(angleBetween(MPoint(1, 0), MPoint(0, 0), end->end()) - set->currentAngle()) < 1e-6);
    }

    void measuringOverlay()
    {
        auto set = angleMeasureSet(2, 1, 2, 1, 0);
        threadSrand(21);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q && q->workShape() && q->answerShape());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Measure: "));
        QCOMPARE(set->description().toQString(), QStringLiteral("Measuring Angles"));
        const auto* arc = dynamic_cast<const MSimpleArc*>(MShape::findByName(q->answerShape(), "Answer Arc", 0));
        QVERIFY(arc);
        QCOMPARE(arc->style().colorBgr() & 0xFFFFFF, 255);
        const QList<MLabel*> labels = MShape::labelList(q->answerShape());
        // This check comes before first(), which must not be called on an empty list. It also
        // fails if any second label appears in the overlay.
        QCOMPARE(labels.size(), 1);
        const MFancyText* text = labels.first()->content().at(0)->fancyText();
        QVERIFY(text);
        QCOMPARE(text->colour() & 0xFFFFFF, 255);
        QCOMPARE(degreeTextValue(labels.first()->content().toPlainText().toQString()), set->currentAngle());
    }

    void storage()
    {
        auto set = angleMeasureSet(3, 2, 1, 1);
        // The stored block is compared literally, so adding, removing or reordering a stored
        // setting means changing this text and the one in measuringClassStartsWithItsPreset.
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 03000000 02000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 5));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, angleMeasureRun(15, 3, *set)));
        QVERIFY_KIT(commaDecimalProblem(*set, angleMeasureRun(15, 4, *set)));
        QVERIFY_KIT(classRecordProblem("MAngleMeasureGenerator"));
        QVERIFY_KIT(classRecordProblem("MMeasuringAnglesGenerator"));
    }

    void measuringClassStartsWithItsPreset()
    {
        // Registration has to come first, because the class is looked up by its name on the next
        // line.
        registerTopicClasses();
        std::unique_ptr<CObject> made(findRuntimeClass("MMeasuringAnglesGenerator")->createObject());
        // The cast pointer is only a view; made keeps ownership and deletes the object.
        auto* set = dynamic_cast<MMeasuringAnglesGenerator*>(made.get());
        QVERIFY(set);
        QCOMPARE(set->complexity, 1);
        QCOMPARE(set->rayLength, 1);
        // The dialog must start from the same preset as the generator, or accepting it unchanged
        // would turn the topic back into drawing.
        QCOMPARE(set->dialog()->complexity, 1);
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 00000000 02000000 01000000 02000000 01000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*set, angleMeasureRun(10, 2, *set)));
    }

    // Stored values outside the dialog's ranges come back inside them; measuring has no "None".
    void loadingClampsSettings_data()
    {
        QTest::addColumn<QList<int>>("stored");     // angleMultiple, rayLength, angleTypes, complexity
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("measuring without a ray") << QList<int>{2, 4, 2, 1} << QList<int>{2, 3, 2, 1};
        QTest::newRow("drawing without a ray") << QList<int>{2, 4, 2, 0} << QList<int>{2, 4, 2, 0};
        // Ray length 9 becomes 3 and not 4 because complexity 3 is itself brought down to 1, which
        // is measuring. The limit for the ray therefore has to be taken from the corrected
        // complexity, not from the stored one.
        QTest::newRow("above") << QList<int>{7, 9, 5, 3} << QList<int>{3, 3, 2, 1};
        QTest::newRow("below") << QList<int>{-1, -5, -2, -1} << QList<int>{0, 0, 0, 0};
    }
    void loadingClampsSettings()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, expected);
        // The values go straight into the fields and are written out as they stand; the correction
        // is expected when they are read into the second object.
        auto set = angleMeasureSet(stored[0], stored[1], stored[2], stored[3]);
        MAngleMeasureGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        const QList<int> got = {loaded.angleMultiple, loaded.rayLength, loaded.angleTypes, loaded.complexity};
        QCOMPARE(got, expected);
        QCOMPARE(loaded.dialog()->rayLength, expected[1]);
        // The corrected settings must also work together, so questions are generated and checked
        // with the values that were loaded, not with the stored ones.
        QVERIFY_KIT(generateTopicQuestions(loaded, angleMeasureRun(30, 8, loaded)));
    }

    void hostileStoredSettings()
    {
        MAngleMeasureGenerator set;
        // The run has an empty answer check. angleMeasureProblem is tied to one copy of the
        // settings and would look for the wrong shapes once a stored complexity changed the kind
        // of question.
        QVERIFY_KIT(hostileSettingsProblem(set, angleMeasureStoredFields,
                                           angleRun(MAngleMeasureGenerator::IdentityKind, 3, 51, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MAngleMeasureGenerator set;
        MAngleMeasureOptions* dialog = set.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options",
                     "groupBox_Angles_are_", "IDC_ANY", "IDC_TWO", "IDC_FIVE", "IDC_TEN", "IDC_RAYSTATIC",
                     "IDC_RAYCOMBO", "groupBox_Angle_types", "IDC_ACUTE", "IDC_OBTUSE", "IDC_EITHER",
                     "groupBox_Complexity", "IDC_DRAW", "IDC_MEASURE"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Drawing and Measuring Angles"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_TWO")->text(), QStringLiteral("Multiples of 2\u00b0"));
        QCOMPARE(child<QLabel>(dialog, "IDC_RAYSTATIC")->text(), QStringLiteral("Provide a ray:"));
        // The order matters as much as the texts, because the position in the combo is the value
        // of rayLength: 0 is 2.5 inches and 4 is "None".
        QCOMPARE(comboItems(child<QComboBox>(dialog, "IDC_RAYCOMBO")),
                 QStringList({"2.5 inches long", "2 inches long", "1.5 inches long", "1 inch long", "None"}));
    }

    // From drawing with "None" to measuring: "1 inch" and ray length 3; back to drawing keeps 3.
    // Refilling the combo emits nothing, so optionsChanged never runs inside itself.
    void rayComboFollowsComplexity()
    {
        MAngleMeasureGenerator set;
        MAngleMeasureOptions* dialog = set.dialog();
        dialog->complexity = 0;
        dialog->rayLength = 4;
        // Passing false moves the members into the controls; the combo shows "None" only after
        // this call.
        dialog->transferData(false);
        auto* combo = child<QComboBox>(dialog, "IDC_RAYCOMBO");
        QCOMPARE(combo->currentText(), QStringLiteral("None"));
        int comboSignals = 0;
        // Connected after the controls are filled, so only signals caused by the clicks below are
        // counted.
        connect(combo, &QComboBox::currentIndexChanged, this, [&comboSignals] { ++comboSignals; });
        PreviewWatch preview(dialog);
        child<QRadioButton>(dialog, "IDC_MEASURE")->click();
        QCOMPARE(comboSignals, 0);
        // The combo stays silent while it is refilled, so the refresh has to come from the radio
        // button's own handling.
        QVERIFY(preview.refreshed());
        QCOMPARE(child<QLabel>(dialog, "IDC_RAYSTATIC")->text(), QStringLiteral("Angle size:"));
        QCOMPARE(comboItems(combo), QStringList({"2.5 inches", "2 inches", "1.5 inches", "1 inch"}));
        QCOMPARE(combo->currentText(), QStringLiteral("1 inch"));
        // Index 4 has no entry in the shorter measuring list, so the member must move to the last
        // one left, in step with the combo.
        QCOMPARE(dialog->rayLength, 3);
        child<QRadioButton>(dialog, "IDC_DRAW")->click();
        QCOMPARE(comboSignals, 0);
        QCOMPARE(combo->count(), 5);
        // "None" is in the list again, but the earlier choice of it is not remembered: the
        // selection stays at "1 inch long".
        QCOMPARE(combo->currentIndex(), 3);
        QCOMPARE(dialog->rayLength, 3);
    }

    void easyShowsMeasuringItems()
    {
        MAngleMeasureGenerator set;
        MAngleMeasureOptions* dialog = set.dialog();
        dialog->transferData(false);
        child<QPushButton>(dialog, "easy")->click();
        QCOMPARE(dialog->complexity, 1);
        QCOMPARE(comboItems(child<QComboBox>(dialog, "IDC_RAYCOMBO")),
                 QStringList({"2.5 inches", "2 inches", "1.5 inches", "1 inch"}));
        // Index 1 is "2 inches", the ray length of the easy preset. The items have to be refilled
        // for measuring without disturbing that selection.
        QCOMPARE(child<QComboBox>(dialog, "IDC_RAYCOMBO")->currentIndex(), 1);
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_TEN", "IDC_TWO", "IDC_OBTUSE", "IDC_EITHER", "IDC_MEASURE", "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // The empty name stands for the combo, which is worked by choosing an index and not by a
        // click.
        QTest::newRow("combo") << QString();
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MAngleMeasureGenerator set;
        MAngleMeasureOptions* dialog = set.dialog();
        dialog->transferData(false);
        // Created after the controls are filled, so that a refresh caused by the filling cannot
        // pass for one caused by the control under test.
        PreviewWatch preview(dialog);
        if (control.isEmpty()) {
            child<QComboBox>(dialog, "IDC_RAYCOMBO")->setCurrentIndex(3);
            QCOMPARE(dialog->rayLength, 3);
        } else {
            child<QRadioButton>(dialog, control.toLatin1().constData())->click();
        }
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // angleMultiple, rayLength, angleTypes, complexity
        // Read through the indices, easy is tens with 2 inch rays, measuring. Medium is twos and
        // hard is any degree, both drawing on a ray of 1.5 inches. All three ask for acute and
        // obtuse angles alike.
        QTest::newRow("easy") << "easy" << QList<int>{3, 1, 2, 1};
        QTest::newRow("medium") << "medium" << QList<int>{1, 2, 2, 0};
        QTest::newRow("hard") << "hard" << QList<int>{0, 2, 2, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<AngleMeasureFields> fields = {
            {"multipleChoice", &AngleMeasureFields::multipleChoice},
            {"angleMultiple", &AngleMeasureFields::angleMultiple},
            {"rayLength", &AngleMeasureFields::rayLength},
            {"angleTypes", &AngleMeasureFields::angleTypes},
            {"complexity", &AngleMeasureFields::complexity},
        };
        // The multiple, the ray length and the angle types start from values that no preset uses,
        // so a preset that failed to set one of them would show. Complexity starts at 1, so it
        // changes only for medium and hard.
        AngleMeasureFields before;
        before.multipleChoice = 1;
        before.angleMultiple = 2;
        before.rayLength = 0;
        before.angleTypes = 0;
        before.complexity = 1;
        // Copying the starting values first means multipleChoice is expected to stay 1: a preset
        // must leave the question type alone.
        AngleMeasureFields after = before;
        after.angleMultiple = expected[0];
        after.rayLength = expected[1];
        after.angleTypes = expected[2];
        after.complexity = expected[3];
        MAngleMeasureGenerator set;
        // The byte array needs a name of its own because constData points into it during the call
        // below.
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<AngleMeasureFields>(set.dialog(), *set.dialog(), fields, name.constData(), before,
                                                      after));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
VELTO_TEST_CLASS(TstAngleMeasure)
#include "tst_anglemeasure.moc"
