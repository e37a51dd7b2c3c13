// Testing for a proportion: "Yes" is correct exactly when the cross products are equal, the terms
// and factors follow the size, the question shows both ratios unsimplified, two choices only,
// duplicates, storage and the options dialog.

#include "mcheckproportiongenerator.h"
#include "randomfunctions.h"
#include "ratiochecks.h"
#include "topictestkit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>
#include <memory>

using namespace ratiochecks;

namespace {

using CheckSettings = MCheckProportionSettings;

// The largest first term for each size index (the test's own table); 4 for any other index.
int checkLargestTerm(int size)
{
    // Indexes 0 to 4 share the value 4, and an index off either end of the table gets it too.
    // pairProblem takes half of this number as its lower limit, so for size 6 the first terms lie
    // between 4 and 9.
    static const int largest[] = {4, 4, 4, 4, 4, 6, 9, 10, 14, 22};
    return size >= 0 && size <= 9 ? largest[size] : 4;
}

// readRatios fills this in. The flag starts out true and can only turn false, so one ratio with a
// common factor is enough to clear it for the pair.
struct ShownRatios
{
    ExactFraction terms[4];   // a, b, c, d as shown
    bool reduced = true;      // both ratios in lowest terms
};

// Returns false when the question has another structure or a term without an exact value; the
// output may be partly filled by then, so use it only after a true result.
bool readRatios(const MExpQuestion& q, ShownRatios* out)
{
    const MMathList& math = q.questionMath();
    // Items 0 and 2 must be the ratios and item 1 the text between them. The comparison is exact,
    // including the two blanks on each side of "and".
    if (math.count() != 3 || !math.at(1)->text() || *math.at(1)->text() != CString("  and  "))
        return false;
    for (int r = 0; r < 2; ++r) {
        const MExpression* ratio = math.at(2 * r)->expression();
        if (!ratio || ratio->kind() != KindQuotient || ratio->operands().count() != 2)
            return false;
        out->terms[2 * r] = exactValueOf(*ratio->operands().at(0));
        out->terms[2 * r + 1] = exactValueOf(*ratio->operands().at(1));
        if (!out->terms[2 * r].ok || !out->terms[2 * r + 1].ok)
            return false;
        const ExactFraction value = out->terms[2 * r] / out->terms[2 * r + 1];
        // The quotient's denominator differs from the shown one when the terms have a common
        // factor: 6/8 has the value 3/4, and 4 is not 8. A ratio with a decimal term is passed
        // over and leaves the flag alone.
        if (out->terms[2 * r].isWhole() && out->terms[2 * r + 1].isWhole() && value.d != out->terms[2 * r + 1].n)
            out->reduced = false;
    }
    return true;
}

// The first ratio drawn, the factors and the answer, in one of the two orders the question may
// show them.
QString pairProblem(const ExactFraction* base, const ExactFraction* scaled, int g, bool decimals, bool yes)
{
    // The largest term is at least 4, so the lower limit is at least 2. The range check in the
    // loop therefore also keeps zero out of the divisions further down.
    const int h = g / 2;
    for (int i = 0; i < 2; ++i) {
        const ExactFraction& t = base[i];
        if (t.toDouble() < h || t.toDouble() > g || !(t * ExactFraction::of(10)).isWhole() || (!decimals && !t.isWhole()))
            return QStringLiteral("the term %1 is outside %2 to %3").arg(t.text()).arg(h).arg(g);
    }
    // Different first terms can still scale to equal ones: 2/4 with the factors 4 and 2 would show
    // 8/8.
    if (base[0] == base[1] || scaled[0] == scaled[1])
        return QStringLiteral("a ratio of equal terms");
    // Each term has its own factor: 3/4 beside 6/12 gives 2 and 3. Equal factors mean equal
    // ratios, so the factors have to agree with the answer.
    const ExactFraction k = scaled[0] / base[0];
    const ExactFraction k2 = scaled[1] / base[1];
    if (!k.isWhole() || !k2.isWhole())
        return QStringLiteral("the factors are not whole");
    const qint64 low = std::min(k.n, k2.n);
    const qint64 high = std::max(k.n, k2.n);
    // For "Yes" both factors are the same number from 2 to g. For "No" they differ by 1 or 2 and
    // only the smaller is held to g: with g = 4, the factors 4 and 6 pass, 5 and 6 do not.
    if (low < 2 || (yes ? high != low : (high - low < 1 || high - low > 2 || low > g)) || (yes && high > g))
        return QStringLiteral("the factors %1 and %2").arg(k.text(), k2.text());
    return QString();
}

// Returns an empty string when the question passes, else the first problem found. The expected
// answer is worked out from the shown terms alone; the settings only decide which terms and
// factors are allowed.
QString checkProportionProblem(const MExpQuestion& q, const CheckSettings& s)
{
    ShownRatios r;
    if (!readRatios(q, &r))
        return QStringLiteral("the question is not a/b \"  and  \" c/d");
    const ExactFraction* t = r.terms;
    // Cross products avoid any division: for 3/4 and 6/8 both are 24, for 3/4 and 6/12 they are 36
    // and 24.
    const bool proportion = t[0] * t[3] == t[1] * t[2];
    if (q.availableChoices() != 2)
        return QStringLiteral("%1 choices").arg(q.availableChoices());
    const MMathList* key = q.choice(q.correctChoice());
    const QString answer = key && key->count() == 1 && key->at(0)->text() ? key->at(0)->text()->toQString() : QString();
    if (answer != QLatin1String(proportion ? "Yes" : "No"))
        return QStringLiteral("the answer %1 for a·d %2 b·c").arg(answer, proportion ? "=" : "!=");
    // With two choices the indexes are 0 and 1, so 1 minus the correct index is the other one.
    // This relies on the count checked above.
    const MMathList* other = q.choice(1 - q.correctChoice());
    if (!other || other->count() != 1 || !other->at(0)->text()
        || other->at(0)->text()->toQString() != QLatin1String(proportion ? "No" : "Yes"))
        return QStringLiteral("the other choice");
    const int g = checkLargestTerm(s.m_nSizeIndex);
    const bool decimals = s.m_nNumberType == 1;
    // The drawn ratio may stand on either side, so each side is tried as the base. With g = 4, 6/8
    // and 3/4 fails the first way, because 6 is above 4, and passes the second. Only a pair that
    // fails both ways is a problem, and it is reported by its first reading.
    const QString first = pairProblem(&t[0], &t[2], g, decimals, proportion);
    const QString second = pairProblem(&t[2], &t[0], g, decimals, proportion);
    if (!first.isEmpty() && !second.isEmpty())
        return first;
    // The identity holds the four numbers in the order drawn.
    QList<qint64> identity;
    for (int i = 1; i <= 4; ++i)
        identity << q.identityConstant(i);
    // Makes whole numbers of decimal terms, 2.5 becoming 2500. The numerator alone is enough here:
    // a pair that got this far has base terms in tenths and whole factors, so a thousand times any
    // term is whole.
    auto thousandths = [](const ExactFraction& x) { return (x * ExactFraction::of(1000)).n; };
    const QList<qint64> shown = {thousandths(t[0]), thousandths(t[1]), thousandths(t[2]), thousandths(t[3])};
    const QList<qint64> swapped = {shown[2], shown[3], shown[0], shown[1]};
    // Either order is accepted because the identity ignores which ratio is shown first;
    // swappedRatiosAreDuplicates depends on that.
    if (identity != shown && identity != swapped)
        return QStringLiteral("the identity does not hold the shown numbers");
    return QString();
}

AnswerCheck checkProportionCheck(const CheckSettings& s)
{
    // The settings are captured by value, so the check can outlive the reference and keeps judging
    // by the settings of this moment.
    return [s](const MExpQuestion& q) { return checkProportionProblem(q, s); };
}

// Because the check holds a copy of the settings, set up the generator before calling this. A
// later change to the generator would not reach the check.
TopicRun checkProportionRun(int count, unsigned seed, const CheckSettings& s)
{
    return kindRun(MCheckProportionGenerator::IdentityKind, count, seed, checkProportionCheck(s));
}

// The dialog is brought into line last, after all three fields are set, so that the generator and
// its options agree before a question is drawn.
std::unique_ptr<MCheckProportionGenerator> checkGenerator(int size, int numberType, int multipleChoice = 1)
{
    auto generator = std::make_unique<MCheckProportionGenerator>();
    generator->m_bMultipleChoice = multipleChoice;
    generator->m_nSizeIndex = size;
    generator->m_nNumberType = numberType;
    generator->settingsToDialog();
    return generator;
}

// The number beside the size is the slider's top position, and the one beside the number type is
// the decimals choice.
const QList<StoredSetting> checkStoredFields = {{"m_bMultipleChoice", 1}, {"m_nSizeIndex", 9}, {"m_nNumberType", 1}};

} // namespace

class TstCheckProportion : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MCheckProportionGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is built from the set handed to the lambda, so its expectations follow that
        // set's settings. The cast to a reference throws for another class, which is why the rows
        // name this class only.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return checkProportionRun(0, 0, dynamic_cast<MCheckProportionGenerator&>(set)); }));
    }

    void answers_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("numberType");
        // Sizes -1 and 10 lie just outside the table. checkLargestTerm gives 4 for them, so the
        // generator has to fall back to the same terms instead of failing.
        for (int size = -1; size <= 10; ++size) {
            for (int numberType = 0; numberType <= 1; ++numberType)
                QTest::addRow("size %d, numbers %d", size, numberType) << size << numberType;
        }
    }
    void answers()
    {
        QFETCH(int, size);
        QFETCH(int, numberType);
        auto generator = checkGenerator(size, numberType, (size + numberType) % 2);
        // Every row gets its own seed: twice the size plus the number type runs from -2 to 21,
        // which makes the seeds 698 to 721. The unsigned sum wraps round for the negative values
        // and still comes out right.
        QVERIFY_KIT(generateTopicQuestions(*generator, checkProportionRun(80, 700 + unsigned(size * 2 + numberType), *generator)));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MCheckProportionGenerator generator;
        // The preset has to be applied before the run is built, since the run copies the settings.
        applyNamedPreset(generator, preset);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(generator, checkProportionRun(400, 800 + unsigned(preset.size()), generator),
                                           &questions));
        // About half are proportions.
        int yes = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            yes += q->choice(q->correctChoice())->at(0)->text()->toQString() == QLatin1String("Yes") ? 1 : 0;
        // With even odds, 400 draws give 200 on average with a standard deviation of 10, so the
        // limits lie five deviations out on each side.
        QVERIFY2(yes > 150 && yes < 250, qPrintable(QStringLiteral("%1 of 400 are proportions").arg(yes)));
    }

    // Two choices whatever the preference says; the ratios are shown as drawn, not reduced.
    void twoChoicesAndUnreducedRatios_data()
    {
        QTest::addColumn<int>("numChoices");
        QTest::newRow("5") << 5;
        QTest::newRow("3") << 3;
    }
    void twoChoicesAndUnreducedRatios()
    {
        QFETCH(int, numChoices);
        // Keep this a named object: its destructor puts the preference back, also when a failing
        // check returns early. A temporary would restore it before any question is drawn.
        RatioNumChoices preference(numChoices);
        auto generator = checkGenerator(4, 0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, checkProportionRun(100, 13, *generator), &questions));
        bool unreduced = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->numChoices(), 2);
            ShownRatios r;
            QVERIFY(readRatios(*q, &r));
            // One such question is enough. Any "Yes" pair supplies it, since its second ratio is
            // the first with both terms multiplied by the same factor of at least 2.
            unreduced = unreduced || !r.reduced;
        }
        QVERIFY(unreduced);
        QCOMPARE(questions.front()->labelText().toQString(), QStringLiteral("Is this a proportion? "));
    }

    // The same four numbers with the ratios in the other order are a duplicate.
    void swappedRatiosAreDuplicates()
    {
        // The smallest size makes repeats certain to be frequent. Whole first terms from 2 to 4
        // give 6 ordered pairs and pairProblem allows 15 pairs of factors, so at most 90
        // combinations meet 600 questions.
        auto generator = checkGenerator(0, 0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, checkProportionRun(600, 17, *generator), &questions));
        // The map only points at questions owned by the list above, which must stay alive until
        // the copies are made.
        std::map<QList<int>, const MExpQuestion*> seen;
        const MExpQuestion* first = nullptr;
        const MExpQuestion* swapped = nullptr;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QList<int> identity;
            for (int i = 1; i <= 6; ++i)
                identity << q->identityConstant(i);
            auto it = seen.find(identity);
            // The same identity with the same text is a plain repeat and is skipped. Only a
            // different text shows the ratios in the other order.
            if (it != seen.end() && it->second->questionMath().toPlainText().toQString()
                                        != q->questionMath().toPlainText().toQString()) {
                first = it->second;
                swapped = q.get();
                break;
            }
            seen[identity] = q.get();
        }
        QVERIFY(first && swapped);
        MCheckProportionGenerator set;
        set.setStartNumber(1);
        // The set gets copies because the originals belong to the list. An accepted question
        // passes to the set, while a refused one stays with the caller, hence the delete below.
        QVERIFY(set.addQuestionIfAcceptable(new MExpQuestion(*first)));
        auto* duplicate = new MExpQuestion(*swapped);
        QVERIFY(!set.addQuestionIfAcceptable(duplicate));
        delete duplicate;
    }

    void texts_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::newRow("integers") << 0 << "Testing for a Proportion Using Integers";
        QTest::newRow("decimals") << 1 << "Testing for a Proportion Using Decimals";
    }
    void texts()
    {
        QFETCH(int, numberType);
        QFETCH(QString, description);
        MCheckProportionGenerator generator;
        QCOMPARE(generator.directions().toQString(), QStringLiteral("State if each pair of ratios forms a proportion."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Testing for a Proportion"));
        // The number type is set on the dialog alone. The description is general until a question
        // has been drawn, and names the number type only afterwards, so the order of these steps
        // matters.
        generator.dialog()->m_nNumberType = numberType;
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
    }

    void storage()
    {
        auto generator = checkGenerator(7, 1);
        // Each group is a 32-bit integer with its low byte first, so 07000000 is the size index 7.
        // That size differs from the other stored values and would show up in the wrong place.
        QVERIFY_KIT(settingsBlockProblem(*generator, "01000000 01000000 07000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(*generator, 3));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, checkProportionRun(15, 5, *generator)));
        QVERIFY_KIT(commaDecimalProblem(*generator, checkProportionRun(15, 6, *generator)));
        QVERIFY_KIT(classRecordProblem("MCheckProportionGenerator"));
        // A stored number type outside 0..1 reads as integers.
        generator->m_nNumberType = 4;
        // The out-of-range value is set only after the checks above, which draw questions from the
        // same generator with decimals. A new set then reads the bytes, and the result is looked
        // up in its dialog.
        MCheckProportionGenerator loaded;
        serializeFrom(loaded, serializedBytes(*generator));
        QCOMPARE(loaded.dialog()->m_nNumberType, 0);
    }

    void hostileStoredSettings()
    {
        MCheckProportionGenerator generator;
        // The run carries an empty check: checkProportionCheck would judge by a copy of the
        // settings taken here, before any stored values are read.
        QVERIFY_KIT(hostileSettingsProblem(generator, checkStoredFields, kindRun(163, 3, 51, AnswerCheck())));
    }

    void dialogIsBoundToItsForm()
    {
        MCheckProportionGenerator generator;
        MCheckProportionOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard",
                                                  "freeResponse", "multipleChoice", "rangeLabel", "directions",
                                                  "preview", "moreExamples", "numRange", "label_6", "IDC_INTEGERS",
                                                  "IDC_DECIMALS"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Testing For A Proportion"));
        // The top position equals the last index of the table in checkLargestTerm and the size in
        // checkStoredFields; change all three together.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "1 to 8";
        QTest::newRow("4") << 4 << "1 to 20";
        QTest::newRow("9") << 9 << "1 to 500";
    }
    void rangeLabel()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        MCheckProportionGenerator generator;
        MCheckProportionOptions* dialog = generator.dialog();
        dialog->transferData(false);
        // The watch has to exist before the slider and the button are touched, or it would miss
        // the refresh they cause.
        PreviewWatch preview(dialog);
        // A QSlider emits no valueChanged when it already stands at the value, so the label must
        // also be right for a size that is not a change.
        child<QSlider>(dialog, "numRange")->setValue(size);
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->m_nSizeIndex, size);
        QCOMPARE(rangeLabelText(dialog), label);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // size, number type
        // By the test's table, size 1 means first terms up to 4, size 5 up to 6 and size 7 up to
        // 10; only the hard preset uses decimals.
        QTest::newRow("easy") << "easy" << QList<int>{1, 0};
        QTest::newRow("medium") << "medium" << QList<int>{5, 0};
        QTest::newRow("hard") << "hard" << QList<int>{7, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<CheckSettings> fields = {
            {"m_bMultipleChoice", &CheckSettings::m_bMultipleChoice},
            {"m_nSizeIndex", &CheckSettings::m_nSizeIndex},
            {"m_nNumberType", &CheckSettings::m_nNumberType},
        };
        CheckSettings before;
        before.m_bMultipleChoice = 1;
        // No preset uses size 9, so a button that leaves the size alone is noticed.
        before.m_nSizeIndex = 9;
        before.m_nNumberType = 1;
        // Starting from a copy states that a preset must not touch the question format; only the
        // size and the number type are replaced.
        CheckSettings after = before;
        after.m_nSizeIndex = expected.at(0);
        after.m_nNumberType = expected.at(1);
        MCheckProportionGenerator generator;
        // The bytes need a name of their own, because constData points into them during the call
        // below.
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<CheckSettings>(generator.dialog(), *generator.dialog(), fields, name.constData(),
                                                 before, after));
    }
};

VELTO_TEST_CLASS(TstCheckProportion)
#include "tst_checkproportion.moc"
