// Angle relationships: the seven diagrams over many seeds, the answers checked from the angles
// measured on the drawn lines, the directions, the distractors, storage with the settings brought
// into range, and the options dialog.

#include "anglechecks.h"
#include "manglerelationshipsgenerator.h"
#include "mexactvalue.h"
#include "mlinesegment.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace anglechecks;

namespace {

using RelationshipFields = MAngleRelationshipsSettings;

// Indexed by relationship number minus one: 1 is complementary and 7 alternate exterior. The
// expected answer words and the test row names both come from here, so the order must match the
// generator's numbering and the flag table in relationshipSet().
const char* const relationshipWords[] = {"complementary",      "supplementary", "vertical",          "adjacent",
                                         "alternate interior", "corresponding", "alternate exterior"};

// An absent label gives an empty string. findXWithTheSmallestSize() relies on that to skip the
// reflex label, which not every diagram has.
QString labelText(const MShape* diagram, const char* name)
{
    const MLabel* label = namedLabel(diagram, QString::fromLatin1(name));
    return label ? label->content().toPlainText().toQString() : QString();
}

// Measures the angle sector in which the label sits on the drawing, so neither the label's text
// nor the generator's own record is used. A missing label gives -1, which relationshipProblem()
// rejects for a and b.
double labelledMeasure(const MShape* diagram, const char* name)
{
    const MLabel* label = namedLabel(diagram, QString::fromLatin1(name));
    return label ? sectorMeasureAt(diagram, *label) : -1;
}

// The relation of the pair's measures by relationship: the sum for complementary and supplementary,
// the difference otherwise.
QString pairRelationProblem(int relationship, double a, double b, double outer, double tolerance)
{
    // An empty result means the relation holds. The caller picks the tolerance: 1e-6 for measures
    // taken from coordinates, 0 for values read from the labels.
    if (relationship == 1 && std::fabs(a + b - 90) > tolerance)
        return QStringLiteral("complementary angles of %1 and %2").arg(a).arg(b);
    if (relationship == 2 && std::fabs(a + b - 180) > tolerance)
        return QStringLiteral("supplementary angles of %1 and %2").arg(a).arg(b);
    // Only adjacent angles use the outer measure. The two angles and the reflex angle around them
    // must close the full turn, for example 40 + 60 + 260 = 360.
    if (relationship == 4 && std::fabs(a + b + outer - 360) > tolerance)
        return QStringLiteral("adjacent angles of %1, %2 and %3").arg(a).arg(b).arg(outer);
    // Vertical angles and the three transversal pairs, 5 to 7, share one rule: the two measures
    // are equal.
    if ((relationship == 3 || relationship >= 5) && std::fabs(a - b) > tolerance)
        return QStringLiteral("angles of %1 and %2 in relationship %3").arg(a).arg(b).arg(relationship);
    return QString();
}

// Judges one question and returns the first problem found, or an empty string. Geometry comes
// first and is common to the three complexities; then the answer is checked as a word (0), a
// measure in degrees (1) or a value of x (2). The complexity must be the one the question was
// generated with, since it decides how the key and the labels are read.
QString relationshipProblem(const MExpQuestion& q, int complexity)
{
    // The count is tested before at(0), so a question with no parts is reported as a problem
    // instead of being indexed out of range.
    const MShape* diagram = q.questionMath().count() == 1 ? q.questionMath().at(0)->shape() : nullptr;
    if (!diagram)
        return QStringLiteral("the question is no diagram");
    const int relationship = q.identityConstant(1);
    // This range check also guards the lookup relationshipWords[relationship - 1] further down.
    if (relationship < 1 || relationship > 7)
        return QStringLiteral("relationship %1").arg(relationship);
    const double a = labelledMeasure(diagram, "Angle A Label");
    const double b = labelledMeasure(diagram, "Angle B Label");
    const bool adjacent = relationship == 4;
    // Stays 0 for the other relationships, whose relation does not involve the outer angle.
    const double outer = adjacent ? labelledMeasure(diagram, "Reflex Angle Label") : 0;
    if (a < 0 || b < 0)
        return QStringLiteral("a label lies in no angle");
    // The identity holds the rounded measures in ascending order.
    if (q.identityConstant(2) != int(std::min(a, b) + 0.5) || q.identityConstant(3) != int(std::max(a, b) + 0.5))
        return QStringLiteral("identity %1, %2 for angles %3 and %4")
            .arg(q.identityConstant(2)).arg(q.identityConstant(3)).arg(a).arg(b);
    // When an adjacent pair only has to be named, the sum with the outer angle is not checked.
    // Other combinations, adjacent pairs with measures or x included, go through
    // pairRelationProblem().
    if (adjacent && complexity == 0) {
        if (b < 22.5 && a < 22.5)
            return QStringLiteral("an adjacent angle below 23");
    } else {
        // The outer angle's label lies in the reflex angle that completes the pair.
        const QString relation = pairRelationProblem(relationship, a, b, outer, 1e-6);
        if (!relation.isEmpty())
            return relation;
    }
    const QString key = listText(q.choice(q.correctChoice()));
    if (complexity == 0) {
        if (key != QLatin1String(relationshipWords[relationship - 1]))
            return QStringLiteral("the answer %1 for relationship %2").arg(key).arg(relationship);
        if (labelText(diagram, "Angle A Label") != QLatin1String("a") || labelText(diagram, "Angle B Label") != QLatin1String("b"))
            return QStringLiteral("the labels are not a and b");
        // Two complementary or supplementary angles that share a side are adjacent as well, so
        // offering that word could give the question a second correct choice. The five choices are
        // read in free response too, as answers() runs this check with multipleChoice 0.
        for (int i = 0; i < 5; ++i) {
            const QString word = listText(q.choice(i));
            if ((relationship == 1 || relationship == 2) && word == QLatin1String("adjacent"))
                return QStringLiteral("\"adjacent\" offered for relationship %1").arg(relationship);
        }
        return QString();
    }
    if (complexity == 1) {
        // The expected answer is worked out from the rounded number printed for a, because that is
        // all the student sees. With a = 34.5 and b = 55.5 the label shows 35 and the
        // complementary answer must be 90 - 35 = 55, although b alone would round to 56.
        const int shownA = degreeTextValue(labelText(diagram, "Angle A Label"));
        if (shownA != int(a + 0.5))
            return QStringLiteral("a is labelled %1 for %2 degrees").arg(shownA).arg(a);
        int expected = 0;
        if (relationship == 1)
            expected = 90 - shownA;
        else if (relationship == 2)
            expected = 180 - shownA;
        else if (adjacent)
            expected = int(b + 0.5);
        else
            expected = shownA;
        if (degreeTextValue(key) != expected)
            return QStringLiteral("the answer %1, expected %2 degrees").arg(key).arg(expected);
        // The outer label absorbs the rounding so that the three printed numbers add up to 360.
        // For 40.5, 60.5 and 259 degrees, a shows 41, the answer is 61 and the outer label must
        // read 360 - 41 - 61 = 258, not 259.
        if (adjacent && degreeTextValue(labelText(diagram, "Reflex Angle Label")) != 360 - shownA - expected)
            return QStringLiteral("the outer angle is labelled %1").arg(labelText(diagram, "Reflex Angle Label"));
        return QString();
    }
    bool ok = false;
    // At this complexity the key is x itself. Text that is not a whole number leaves ok false, and
    // zero or a negative x is refused too.
    const int x = key.toInt(&ok);
    if (!ok || x < 1)
        return QStringLiteral("the answer x = %1").arg(key);
    // The labels are expressions in x, evaluated here at the keyed answer as exact fractions.
    const ExactFraction va = angleLabelValue(labelText(diagram, "Angle A Label"), x);
    const ExactFraction vb = angleLabelValue(labelText(diagram, "Angle B Label"), x);
    // A pair without an outer angle gets a plain 0, so the shared ok test below does not fail over
    // a label that is not expected.
    const ExactFraction vo = adjacent ? angleLabelValue(labelText(diagram, "Reflex Angle Label"), x) : ExactFraction::of(0);
    if (!va.ok || !vb.ok || !vo.ok)
        return QStringLiteral("a label does not read as an angle in x");
    // Tolerance 0: putting the answer into the labels must satisfy the relation exactly, or the
    // student's equation would have another solution. Labels 2x - 5 and 3x - 5 with x = 20 give 35
    // and 55, which add up to 90.
    const QString relation = pairRelationProblem(relationship, va.toDouble(), vb.toDouble(), vo.toDouble(), 0);
    if (!relation.isEmpty())
        return QStringLiteral("with x = %1: ").arg(x) + relation;
    // The labels state the drawn angles (a exactly, b to within the rounding of a).
    if (std::fabs(va.toDouble() - a) > 0.5 || std::fabs(vb.toDouble() - b) > 1.5)
        return QStringLiteral("labels %1 and %2 on angles of %3 and %4").arg(va.text(), vb.text()).arg(a).arg(b);
    return QString();
}

// Bundles a question count and a seed with relationshipProblem(). The complexity is captured by
// value because the check is called after this function has returned.
TopicRun relationshipRun(int count, unsigned seed, int complexity)
{
    return angleRun(MAngleRelationshipsGenerator::IdentityKind, count, seed,
                    [complexity](const MExpQuestion& q) { return relationshipProblem(q, complexity); });
}

// Builds a generator with chosen settings. An onlyRelationship of 0 leaves the seven flags as the
// constructor set them; 1 to 7 turns that one on and the rest off. Values are not limited here,
// which loadingBringsSettingsIntoRange() uses to store a complexity of 7.
std::unique_ptr<MAngleRelationshipsGenerator> relationshipSet(int complexity, int sizeIndex, int simple,
                                                             int onlyRelationship = 0, int multipleChoice = 1)
{
    auto set = std::make_unique<MAngleRelationshipsGenerator>();
    set->multipleChoice = multipleChoice;
    set->complexity = complexity;
    set->sizeIndex = sizeIndex;
    set->simpleDiagrams = simple;
    if (onlyRelationship) {
        // Pointers in relationship order, so flags[r - 1] belongs to relationship r. A swapped
        // pair would make oneRelationship() fail on the identity constant.
        int* flags[] = {&set->useComplementary,     &set->useSupplementary, &set->useVertical,
                        &set->useAdjacent,          &set->useAlternateInterior, &set->useCorresponding,
                        &set->useAlternateExterior};
        for (int r = 1; r <= 7; ++r)
            *flags[r - 1] = r == onlyRelationship ? 1 : 0;
    }
    // Copies the fields into the dialog so that the two agree. directions() then changes a flag on
    // the dialog alone and expects the generated text to follow it, so stale dialog values would
    // matter.
    set->settingsToDialog();
    return set;
}

// The const_cast is needed because findByName() is given a non-const shape, while the callers hold
// a const diagram.
bool hasElementNamed(const MShape& diagram, const char* name)
{
    return MShape::findByName(const_cast<MShape*>(&diagram), CString(name), 0) != nullptr;
}

// The stored settings with the largest value each is meant to take: 9 is the last slider position,
// 2 the last complexity, and 1 marks an on/off setting. hostileStoredSettings() works from this
// list, so a newly stored setting needs an entry here.
const QList<StoredSetting> relationshipStoredFields = {
    {"multipleChoice", 1},   {"sizeIndex", 9},       {"complexity", 2},           {"simpleDiagrams", 1},
    {"useComplementary", 1}, {"useSupplementary", 1}, {"useVertical", 1},          {"useAdjacent", 1},
    {"useAlternateInterior", 1}, {"useCorresponding", 1}, {"useAlternateExterior", 1}};

} // namespace

// Qt Test runs the private slots as tests, and a slot with a matching _data function once per row.
// Most bodies hand their work to helpers that return a problem text, which QVERIFY_KIT reports
// when it is not empty.
class TstAngleRelationships : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MAngleRelationshipsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The complexity is read from the set inside the callback, after the row has configured
        // it, so the check fits the preset in use. The cast is to a reference and throws if the
        // set is of another class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return relationshipRun(0, 0, dynamic_cast<MAngleRelationshipsGenerator&>(set).complexity); }));
    }

    // The recorded pair over many seeds, simple and full, for every relationship.
    void diagrams_data()
    {
        QTest::addColumn<int>("relationship");
        QTest::addColumn<int>("simple");
        for (int r = 1; r <= 7; ++r) {
            for (int simple = 0; simple <= 1; ++simple)
                QTest::addRow("%s, %s", relationshipWords[r - 1], simple ? "simple" : "full") << r << simple;
        }
    }
    void diagrams()
    {
        QFETCH(int, relationship);
        QFETCH(int, simple);
        MAngleRelationshipsGenerator set;
        // buildDiagramOf() is called directly here, so the random sequence is seeded by hand to
        // make the 300 diagrams repeat from run to run. The simple and full rows of a relationship
        // share a seed.
        threadSrand(100 + unsigned(relationship));
        int extraTransversals = 0;
        for (int i = 0; i < 300; ++i) {
            // The 1000 is the drawing size s; the line lengths of 1000 and 2000 expected below
            // follow from it.
            set.buildDiagramOf(relationship, 1000, simple != 0, 0);
            const double a = set.angleA().measure();
            const double b = set.angleB().measure();
            // The records agree with the lines as drawn.
            QVERIFY(std::fabs(a - angleBetween(set.angleA().first, set.angleA().vertex, set.angleA().second)) < 1e-6);
            if (relationship == 3)
                QVERIFY2(a > 30 - 1e-6 && a < 90 + 1e-6, qPrintable(QString::number(a)));
            if (relationship == 4) {
                QVERIFY2(b > 23 - 1e-6, qPrintable(QString::number(b)));
                const double outer = set.outerAngle().measure();
                // The outer angle falls in one of two separate bands. Since the three angles make
                // 360, the pair together spans 60 to 67 degrees in the first band and 112 to 157
                // in the second.
                const bool inRange = (outer > 293 - 1e-6 && outer < 300 + 1e-6) || (outer > 203 - 1e-6 && outer < 248 + 1e-6);
                QVERIFY2(inRange, qPrintable(QString::number(outer)));
                QVERIFY_KIT(pairRelationProblem(4, a, b, outer, 1e-6));
            } else {
                QVERIFY_KIT(pairRelationProblem(relationship, a, b, 0, 1e-6));
            }
            if (simple) {
                // These are the additions a simple diagram must leave out. The loop looks them up
                // by name, so renaming one in the generator would let it pass unnoticed.
                for (const char* name : {"Extra Line", "Extra Intersection Line", "Triangle Closure 1",
                                         "Triangle Closure 2", "Extra Transversal"})
                    QVERIFY2(!hasElementNamed(set.diagram(), name), name);
                for (MGeometryElement* child : set.diagram().children()) {
                    auto* line = dynamic_cast<MLineSegment*>(child);
                    // Labels, arcs and nested shapes among the direct children are not line
                    // segments and are passed over.
                    if (!line)
                        continue;
                    const double length = line->length();
                    // Rays of s and lines of 2s; only the complementary horizontal line grows, by 224.
                    const bool plain = std::fabs(length - 1000) < 1e-6 || std::fabs(length - 2000) < 1e-6;
                    const bool markOutside = relationship == 1 && line->name().toQString() == QLatin1String("Horizontal Line Group")
                                             && std::fabs(length - 1224) < 1e-6;
                    QVERIFY2(plain || markOutside, qPrintable(line->name().toQString() + QString::number(length)));
                }
            }
            if (relationship >= 5) {
                // The transversal angle: the acute angle between the transversal and line 1.
                const MShape* figure = dynamic_cast<const MShape*>(set.diagram().childAt(0));
                const MSimpleLineSegment* transversal = namedSegment(figure, "Transversal Diagram Transversal");
                const MSimpleLineSegment* line1 = namedSegment(figure, "Transversal Diagram Parallel Line 1");
                // Both segments must be found before the next statement reads their end points.
                QVERIFY(transversal && line1);
                double t = angleBetween(transversal->end(), transversal->start(),
                                        MPoint(transversal->start().x + line1->end().x - line1->start().x,
                                               transversal->start().y + line1->end().y - line1->start().y));
                // The directions in which the segments were drawn may give the obtuse angle
                // instead; 130 degrees becomes 50, the acute angle of the same crossing.
                t = std::min(t, 180 - t);
                const bool extra = hasElementNamed(set.diagram(), "Extra Transversal");
                // A second transversal may appear only when the first one is steeper than 50
                // degrees.
                QVERIFY2(!extra || t > 50 + 1e-6, qPrintable(QString::number(t)));
                extraTransversals += extra ? 1 : 0;
            }
        }
        // Without a minimum count the angle condition above would pass even if the extra
        // transversal were never drawn. Simple rows are left out because there it must not appear
        // at all.
        if (relationship >= 5 && !simple)
            QVERIFY(extraTransversals > 20);
    }

    // Every preset, both question types, and each complexity over every relationship.
    void answers_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("multipleChoice");
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (int mc = 0; mc <= 1; ++mc)
                QTest::addRow("%s, mc %d", preset, mc) << QString::fromLatin1(preset) << mc;
        }
    }
    void answers()
    {
        QFETCH(QString, preset);
        QFETCH(int, multipleChoice);
        MAngleRelationshipsGenerator set;
        if (preset == QLatin1String("easy"))
            set.dialog()->setEasyOptions();
        else if (preset == QLatin1String("medium"))
            set.dialog()->setMediumOptions();
        else
            set.dialog()->setHardOptions();
        // Set after the preset so that the row decides the question type, whatever the preset
        // does.
        set.dialog()->multipleChoice = multipleChoice;
        // Moves the dialog's choices into the set. It has to come before the run is built, because
        // set.complexity selects the check.
        set.settingsFromDialog();
        QVERIFY_KIT(generateTopicQuestions(set, relationshipRun(300, 60 + unsigned(preset.size() * 2 + multipleChoice),
                                                                set.complexity)));
    }

    void oneRelationship_data()
    {
        QTest::addColumn<int>("relationship");
        QTest::addColumn<int>("complexity");
        for (int r = 1; r <= 7; ++r) {
            for (int c = 0; c <= 2; ++c)
                QTest::addRow("%s, complexity %d", relationshipWords[r - 1], c) << r << c;
        }
    }
    void oneRelationship()
    {
        QFETCH(int, relationship);
        QFETCH(int, complexity);
        // Size index 9 is the last slider position, so these rows use the widest range of numbers.
        auto set = relationshipSet(complexity, 9, 0, relationship);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, relationshipRun(60, 70 + unsigned(relationship), complexity), &questions));
        // With a single flag on, a different relationship in the identity means that the flags and
        // the numbering have come apart.
        for (const auto& q : questions)
            QCOMPARE(q->identityConstant(1), relationship);
    }

    // N = 2: x is half the largest angle, truncated.
    void findXWithTheSmallestSize()
    {
        auto set = relationshipSet(2, 0, 0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, relationshipRun(200, 15, 2), &questions));
        for (const auto& q : questions) {
            const MShape* diagram = q->questionMath().at(0)->shape();
            const int x = listText(q->choice(q->correctChoice())).toInt();
            // The labels' values at x are the angles the question was made from.
            qint64 largest = 0;
            for (const char* name : {"Angle A Label", "Angle B Label", "Reflex Angle Label"}) {
                const QString text = labelText(diagram, name);
                // The reflex label is read for adjacent pairs; where it is absent, its empty text
                // is no error.
                if (text.isEmpty())
                    continue;
                const ExactFraction value = angleLabelValue(text, x);
                QVERIFY(value.ok && value.isWhole());
                largest = std::max(largest, value.n);
            }
            // Integer division does the truncating: a largest angle of 75 must give x = 37.
            QVERIFY2(x == largest / 2, qPrintable(topickit::describe(*q)));
            // For this complexity the fourth identity constant records x, so questions that differ
            // only in x count as different.
            QCOMPARE(q->identityConstant(4), x);
        }
    }

    void directions_data()
    {
        QTest::addColumn<int>("onlyOne");
        QTest::addColumn<bool>("complementaryAndVertical");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all seven") << 0 << false
                                   << "Name the relationship: complementary, supplementary, vertical, adjacent, "
                                      "alternate interior, corresponding, or alternate exterior.";
        QTest::newRow("two") << 0 << true << "Name the relationship: complementary, or vertical.";
        QTest::newRow("one") << 3 << false << "Name the relationship: vertical.";
    }
    void directions()
    {
        QFETCH(int, onlyOne);
        QFETCH(bool, complementaryAndVertical);
        QFETCH(QString, expected);
        auto set = relationshipSet(0, 2, 0, complementaryAndVertical ? 1 : onlyOne);
        if (complementaryAndVertical) {
            // Only the dialog is changed, on top of the complementary flag set by
            // relationshipSet(). The expected text therefore also shows that generating a question
            // takes up the dialog's settings.
            set->dialog()->useVertical = 1;
        }
        // The directions hold this placeholder until a question has been generated, so reading
        // them earlier gives no usable text.
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(4);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(set->directions().toQString(), expected);
        QCOMPARE(set->description().toQString(), QStringLiteral("Naming Angle Relationships"));
    }

    void storage()
    {
        // Size 7, complexity 2 and a single relationship turned on put unlike values next to each
        // other, so that a change in the order of the stored fields shows in the block.
        auto set = relationshipSet(2, 7, 1, 5);
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 07000000 02000000 01000000 00000000 00000000 "
                                               "00000000 00000000 01000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(*set, 11));
        // The runs passed to the clone and decimal comma checks use complexity 2, which must match
        // the set above or the keys would be read in the wrong form.
        QVERIFY_KIT(cloneEquivalenceProblem(*set, relationshipRun(15, 3, 2)));
        QVERIFY_KIT(commaDecimalProblem(*set, relationshipRun(15, 4, 2)));
        QVERIFY_KIT(classRecordProblem("MAngleRelationshipsGenerator"));
    }

    // No relationship stored: complementary is turned on; the complexity is brought into 0..2.
    void loadingBringsSettingsIntoRange()
    {
        auto set = relationshipSet(7, 2, 0, 1);
        // Cleared by hand, since relationshipSet() has no argument for turning off all seven; its
        // 0 means keep the defaults.
        set->useComplementary = 0;
        MAngleRelationshipsGenerator loaded;
        serializeFrom(loaded, serializedBytes(*set));
        QCOMPARE(loaded.useComplementary, 1);
        QCOMPARE(loaded.complexity, 2);
        // Loading must update the dialog as well as the set, or the next transfer from the dialog
        // would bring the old flags back.
        QCOMPARE(loaded.dialog()->useComplementary, 1);
        // The repaired settings must also work: with complementary as the only relationship, the
        // twenty questions all have to be of that kind.
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(loaded, relationshipRun(20, 9, 2), &questions));
        for (const auto& q : questions)
            QCOMPARE(q->identityConstant(1), 1);
    }

    void hostileStoredSettings()
    {
        // An empty AnswerCheck is passed because relationshipProblem() needs one known complexity,
        // and the complexity is among the stored values being varied.
        MAngleRelationshipsGenerator set;
        QVERIFY_KIT(hostileSettingsProblem(set, relationshipStoredFields,
                                           angleRun(MAngleRelationshipsGenerator::IdentityKind, 3, 51, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MAngleRelationshipsGenerator set;
        MAngleRelationshipsOptions* dialog = set.dialog();
        // The names are the form's object names, by which the child<>() lookups in the other tests
        // find their controls.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "groupBox_Options", "label_1",
                     "numRange", "rangeLabel", "IDC_SIMPLE", "groupBox_Relationships_to_use", "IDC_COMPLEMENTARY",
                     "IDC_SUPPLEMENTARY", "IDC_VERTICAL", "IDC_ADJACENT", "IDC_ALTINTERIOR", "IDC_CORRESPONDING",
                     "IDC_ALTEXTERIOR", "groupBox_Complexity", "IDC_NAME", "IDC_MEASURE", "IDC_VALUE"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Angle Relationships"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        // Read before any transferData() call, while the label still has this text; once the
        // settings are loaded, rangeLabel() expects a plus-minus label.
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 200"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_ALTEXTERIOR")->text(), QStringLiteral("Alternate exterior"));
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 0 << "\u00b12";
        QTest::newRow("Hard") << 2 << "\u00b16";
        QTest::newRow("last") << 9 << "\u00b1100";
    }
    void rangeLabel()
    {
        QFETCH(int, position);
        QFETCH(QString, label);
        MAngleRelationshipsGenerator set;
        MAngleRelationshipsOptions* dialog = set.dialog();
        // Loads the settings into the controls. The preview watch is created afterwards, so that
        // only the changes made by the test are observed.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->setValue(position);
        child<QRadioButton>(dialog, "IDC_VALUE")->click();
        // No transfer back is requested here, so the dialog must have copied the slider position
        // into its field as the control changed.
        QCOMPARE(dialog->sizeIndex, position);
        QCOMPARE(rangeLabelText(dialog), label);
        QVERIFY(preview.refreshed());
    }

    void lastRelationshipStaysOn()
    {
        auto set = relationshipSet(0, 2, 0, 6);
        MAngleRelationshipsOptions* dialog = set->dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Corresponding is the only box ticked, so this click would leave no relationship to ask
        // about. The dialog must tick complementary in its place, the same fallback as when a set
        // is loaded, and both the box and the field must show it.
        child<QCheckBox>(dialog, "IDC_CORRESPONDING")->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_COMPLEMENTARY")->isChecked());
        QCOMPARE(dialog->useComplementary, 1);
        QCOMPARE(dialog->useCorresponding, 0);
        QVERIFY(preview.refreshed());
    }

    void previewFollowsControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"IDC_SIMPLE", "IDC_COMPLEMENTARY", "IDC_SUPPLEMENTARY", "IDC_VERTICAL", "IDC_ADJACENT",
                                 "IDC_ALTINTERIOR", "IDC_CORRESPONDING", "IDC_ALTEXTERIOR", "IDC_MEASURE", "IDC_VALUE",
                                 "multipleChoice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void previewFollowsControls()
    {
        QFETCH(QString, control);
        MAngleRelationshipsGenerator set;
        MAngleRelationshipsOptions* dialog = set.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Looked up as QAbstractButton, the common base class, because the rows mix check boxes
        // and radio buttons.
        child<QAbstractButton>(dialog, control.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("expected");   // complexity, sizeIndex, simple, the seven flags
        QTest::newRow("easy") << QStringList{"easy"} << QList<int>{0, 8, 1, 1, 1, 1, 1, 0, 0, 0};
        QTest::newRow("medium") << QStringList{"medium"} << QList<int>{1, 8, 0, 1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("hard") << QStringList{"hard"} << QList<int>{2, 2, 0, 1, 1, 1, 1, 1, 1, 1};
        // Pressing one preset after another must not leave traces: medium has to clear the simple
        // diagrams and turn on the three transversal relationships that easy turned off.
        QTest::newRow("easy, then medium") << QStringList{"easy", "medium"} << QList<int>{1, 8, 0, 1, 1, 1, 1, 1, 1, 1};
    }
    void presets()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, expected);
        MAngleRelationshipsGenerator set;
        MAngleRelationshipsOptions* dialog = set.dialog();
        // The starting values make the presets do visible work: supplementary is off and must come
        // back on, easy must turn on simple diagrams, and easy and medium must change the
        // complexity from 2. Size index 8 is already what those two expect, while hard must bring
        // it to 2.
        dialog->multipleChoice = 1;
        dialog->sizeIndex = 8;
        dialog->complexity = 2;
        dialog->simpleDiagrams = 0;
        dialog->useSupplementary = 0;
        dialog->transferData(false);
        for (const QString& button : buttons)
            child<QPushButton>(dialog, button.toLatin1().constData())->click();
        const QList<int> got = {dialog->complexity,           dialog->sizeIndex,        dialog->simpleDiagrams,
                                dialog->useComplementary,     dialog->useSupplementary, dialog->useVertical,
                                dialog->useAdjacent,          dialog->useAlternateInterior,
                                dialog->useCorresponding,     dialog->useAlternateExterior};
        QCOMPARE(got, expected);
        // The presets must leave the question type alone, in the field and on the radio button.
        QCOMPARE(dialog->multipleChoice, 1);
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
    }
};

VELTO_TEST_CLASS(TstAngleRelationships)
#include "tst_anglerelationships.moc"
