// Multiplying rational numbers: exact answers in the type's written form, the factors under every
// setting, the product notations, the limits, the identity, storage and copies, hostile stored
// settings, the thin subclasses and the options dialog.

#include "fractionchecks.h"
#include "mmultiplyrationalgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace fractionchecks;

namespace {

// The product display option of every node.
bool everyNodeHasProductStyle(const MExpression& e, int style)
{
    // A node fails the whole tree as soon as its own style differs, before its operands are looked
    // at. The walk also goes down into nested expressions, so a fraction or mixed number inside a
    // factor must carry the option just as the product does.
    if (e.productSignStyle() != style)
        return false;
    for (const MExpression* operand : e.operands()) {
        if (!everyNodeHasProductStyle(*operand, style))
            return false;
    }
    return true;
}

// Returns an empty string when the question obeys the settings, otherwise the text of the first
// rule it breaks. The order matters: the factors are examined only after the root is known to be a
// product with the expected number of operands.
QString productProblem(const MExpQuestion& q, const MMultiplyRationalSettings& s)
{
    const MExpression& product = questionOf(q);
    // The setting is an index: 0 for the cross, 1 for no sign, 2 for the dot. It has to lie in 0
    // to 2, because it subscripts this array directly.
    static const int styles[] = {ProductSignCross, ProductSignNone, ProductSignDot};
    if (!everyNodeHasProductStyle(product, styles[s.m_nProductStyle]))
        return QStringLiteral("a node without product option %1").arg(styles[s.m_nProductStyle]);
    // m_nNumbersInvolved counts from zero, so 0 means two factors and 2 means four. That is why 2
    // is added wherever the real count is needed.
    if (product.kind() != KindProduct || product.operands().count() != s.m_nNumbersInvolved + 2)
        return QStringLiteral("not a product of %1 factors").arg(s.m_nNumbersInvolved + 2);
    const int limit = s.factorLimitOf();
    bool negative = false;
    bool fraction = false;
    for (int i = 0; i < product.operands().count(); ++i) {
        const MExpression& factor = *product.operands().at(i);
        const ExactFraction v = exactValueOf(factor);
        const QString form = numberForm(factor);
        // The limit itself is allowed: with a limit of 20 the factors 20 and -20 pass and 21
        // fails. A factor whose exact value could not be worked out is reported here as well.
        if (!v.ok || std::abs(v.toDouble()) > limit)
            return QStringLiteral("factor %1 (%2) beyond %3").arg(i).arg(v.text()).arg(limit);
        if (v == ExactFraction::of(1))
            return QStringLiteral("factor %1 is 1").arg(i);
        // -1 is refused in the first place only, while the check above refuses 1 in every place.
        // So 3 times -1 passes, and -1 times 3 fails.
        if (i == 0 && v == ExactFraction::of(-1))
            return QStringLiteral("the first factor is -1");
        if (v.isZero() && !s.m_bCanUseZero)
            return QStringLiteral("factor %1 is 0").arg(i);
        // Both flags gather over the whole loop, since the rules after it ask for at least one
        // such factor and not for a property of each. A zero factor does not count as negative.
        negative = negative || v.n < 0;
        fraction = fraction || form == QLatin1String("fraction") || form == QLatin1String("mixed");
        // Type 0 is the only one for which this function fixes how each single factor is written.
        // For types 2 to 4 whole numbers may stand among the factors, as long as one fraction or
        // mixed number is found after the loop.
        if (s.m_nNumberType == 0 && form != QLatin1String("integer"))
            return QStringLiteral("factor %1 is written as %2").arg(i).arg(form);
    }
    if (s.m_bAvoidAllPositives && !negative)
        return QStringLiteral("no negative factor");
    if (s.m_nNumberType >= 2 && !fraction)
        return QStringLiteral("no fraction among the factors");
    // Together with the check for a missing negative factor this means that no product can pass
    // while both flags are on. Settings with both flags are therefore tested apart, in
    // impossibleDialogSettingsGiveNoQuestion and storedSettingsThatAdmitNoQuestion.
    if (s.m_bOnlyPositives && negative)
        return QStringLiteral("a negative factor with only positives");
    // The identity has one constant per factor, counted from 1, and the places left over up to the
    // sixth must stay 0. With two factors constants 3 to 6 are checked, with four factors only 5
    // and 6.
    for (int i = s.m_nNumbersInvolved + 3; i <= 6; ++i) {
        if (q.identityConstant(i) != 0)
            return QStringLiteral("identity %1 is %2").arg(i).arg(q.identityConstant(i));
    }
    return s.m_bOnlyPositives ? choicesNotNegative(q) : QString();
}

AnswerCheck multiplyChecks(const MMultiplyRationalSettings& s)
{
    // The lambda keeps its own copy of the settings, so the check still works after the argument
    // is gone. When a generator is passed, only its settings part is copied, and changes made to
    // the generator afterwards are not seen. Build the check after the last change.
    return answerChecks(s.m_nNumberType, {[s](const MExpQuestion& q) { return productProblem(q, s); }});
}

// Avoid all positives, only positives, zero: every combination the dialog can set.
const int multiplyFlagCombinations[][3] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}};

// Each entry pairs a field with its largest regular value, in the order in which the settings
// block stores the fields (see storage()). The field numbers in storedSettingsThatAdmitNoQuestion
// follow the same order, counted from 0.
const QList<StoredSetting> multiplyStoredFields = {
    {"m_bMultipleChoice", 1},   {"m_nSizeIndex", 8},   {"m_nNumberType", 4},      {"m_nProductStyle", 2},
    {"m_bAvoidAllPositives", 1}, {"m_bCanUseZero", 1}, {"m_nNumbersInvolved", 2}, {"m_bOnlyPositives", 1},
};

} // namespace

// Qt Test runs each private slot as a test, once for every row that the slot with the same name
// and the ending _data adds. The helpers inside QVERIFY_KIT report a problem as text, and an empty
// text means success.
class TstMultiplyRational : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMultiplyRationalGenerator", "MMultiplyDecimalsGenerator", "MMultiplyFractionsGenerator", "MMultiplyMixedNumbersGenerator", "MMultiplyImproperFractionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is built inside the lambda, from the set handed to it, so it holds the
        // settings that set has at that moment. The cast to a reference throws if a listed class
        // does not derive from MMultiplyRationalGenerator.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(105, 0, 0, multiplyChecks(dynamic_cast<MMultiplyRationalGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        // Three presets times five number types give 15 rows. The type is a column of its own
        // because a preset leaves it alone, as presets() checks.
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("numberType");
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (int type = 0; type <= 4; ++type)
                QTest::addRow("%s, type %d", preset, type) << QString::fromLatin1(preset) << type;
        }
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        QFETCH(int, numberType);
        MMultiplyRationalGenerator generator;
        generator.m_nNumberType = numberType;
        // The preset has to be applied before multiplyChecks(generator) is called below, since
        // that call copies the settings. Built earlier, the check would compare the questions with
        // the factory sizes and flags.
        applyMultipleChoicePreset(generator, preset);
        // A seed worked out from the row makes a failure repeatable. Type 3 with "medium" gives
        // 200 + 30 + 6 = 236.
        const unsigned seed = 200 + 10 * unsigned(numberType) + unsigned(preset.size());
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(105, 250, seed, multiplyChecks(generator))));
    }

    void choicesArePrintedAsTheKeyIs_data() { addNumberTypeRows(); }
    // Every choice prints its number as the key does (whole, places, fraction or mixed number): a
    // proper fraction among mixed numbers is the key found unworked.
    void choicesArePrintedAsTheKeyIs()
    {
        QFETCH(int, numberType);
        // The extra parentheses around the call are needed: without them the preprocessor would
        // take the comma between the two template arguments as a separator of macro arguments.
        QVERIFY_KIT((choicesPrintedAsTheKeyProblem<MMultiplyRationalGenerator, MMultiplyRationalSettings>(
            numberType, 2, 105, 43 + numberType, [](const MMultiplyRationalSettings& s) { return multiplyChecks(s); })));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("numbersInvolved");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("row");
        // Five types, three counts and three notations give 45 rows, numbered 0 to 44 as 9 * type
        // + 3 * numbers + style. The test derives flags, size, format and seed from this number,
        // so reordering the loops or adding a value changes which combinations meet.
        int row = 0;
        for (int type = 0; type <= 4; ++type) {
            for (int numbers = 0; numbers <= 2; ++numbers) {
                for (int style = 0; style <= 2; ++style) {
                    QTest::addRow("type %d, %d factors, style %d", type, numbers + 2, style)
                        << type << numbers << style << row;
                    ++row;
                }
            }
        }
    }
    // Every type, count of factors and notation, with the flag combinations and sizes cycled (the
    // largest size with four mixed numbers among them).
    void answersOverTheTable()
    {
        QFETCH(int, numberType);
        QFETCH(int, numbersInvolved);
        QFETCH(int, style);
        QFETCH(int, row);
        // The style equals row % 3, so each notation always meets the same two of the six flag
        // combinations: style 0 gets entries 0 and 3, style 1 gets 1 and 4, style 2 gets 2 and 5.
        const int* flags = multiplyFlagCombinations[row % 6];
        MMultiplyRationalSettings s;
        s.m_bMultipleChoice = row % 2;
        s.m_nNumberType = numberType;
        s.m_nNumbersInvolved = numbersInvolved;
        s.m_nProductStyle = style;
        // Each type spans nine rows, so it drops out of the remainder and every type meets the
        // same sizes. Row 33 is type 3 with four factors and style 0: 33 * 7 + 2 = 233, and 233 %
        // 9 = 8, the largest size.
        s.m_nSizeIndex = (row * 7 + numbersInvolved) % 9;
        s.m_bAvoidAllPositives = flags[0];
        s.m_bOnlyPositives = flags[1];
        s.m_bCanUseZero = flags[2];
        auto generator = generatorWithSettings<MMultiplyRationalGenerator>(s);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(105, 40, 600 + unsigned(row), multiplyChecks(s))));
    }

    void extremeSizes_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::newRow("largest decimals") << 1 << 8;
        QTest::newRow("smallest decimals") << 1 << 0;
        QTest::newRow("largest fractions") << 2 << 8;
        QTest::newRow("largest mixed numbers") << 3 << 8;
        QTest::newRow("largest improper fractions") << 4 << 8;
    }
    // Four factors: a decimal key is never rounded to the 12 digits a decimal shows, nor written
    // in exponent form below 0.0001 (such a product is drawn again, such a choice dropped), and
    // fraction keys stay exact.
    void extremeSizes()
    {
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        MMultiplyRationalSettings s;
        s.m_nNumberType = numberType;
        // Index 2 asks for four factors, the most the dialog offers, which makes the products as
        // long or as small as the chosen size allows.
        s.m_nNumbersInvolved = 2;
        s.m_nSizeIndex = sizeIndex;
        s.m_bMultipleChoice = 1;
        auto generator = generatorWithSettings<MMultiplyRationalGenerator>(s);
        const unsigned seed = 17 + unsigned(numberType + sizeIndex);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(105, 400, seed, multiplyChecks(s))));
    }

    void limits_data()
    {
        // Fractions and mixed numbers have lower limits than the other types: at size 8 they stop
        // at 20, where integers, decimals and improper fractions reach 50. The last two rows lie
        // outside the dialog's choices, a size past the slider's end and a count index of 3, and
        // both expect 13.
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("numbersInvolved");
        QTest::addColumn<int>("limit");
        QTest::newRow("integers at 0") << 0 << 0 << 0 << 4;
        QTest::newRow("integers at 6") << 0 << 6 << 0 << 20;
        QTest::newRow("integers at 8") << 0 << 8 << 0 << 50;
        QTest::newRow("decimals at 8") << 1 << 8 << 1 << 50;
        QTest::newRow("improper fractions at 8") << 4 << 8 << 2 << 50;
        QTest::newRow("fractions at 8") << 2 << 8 << 0 << 20;
        QTest::newRow("mixed numbers at 7") << 3 << 7 << 2 << 18;
        QTest::newRow("index 9") << 0 << 9 << 0 << 13;
        QTest::newRow("fractions with five factors") << 2 << 3 << 3 << 13;
    }
    void limits()
    {
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        QFETCH(int, numbersInvolved);
        QFETCH(int, limit);
        MMultiplyRationalGenerator generator;
        // The values go into the dialog's settings and nothing copies them to the generator, so
        // this pins down that factorLimit() answers for what the dialog holds at the moment.
        generator.dialog()->m_nNumberType = numberType;
        generator.dialog()->m_nSizeIndex = sizeIndex;
        generator.dialog()->m_nNumbersInvolved = numbersInvolved;
        QCOMPARE(generator.factorLimit(), limit);
    }

    // Decimal factors stay in drawing order: each factor's value x1000 is its identity value, so
    // 2.5 gives 2500 and -0.3 gives -300.
    void identityOfDecimalFactors()
    {
        MMultiplyRationalSettings s;
        s.m_nNumberType = 1;
        s.m_nSizeIndex = 0;
        auto generator = generatorWithSettings<MMultiplyRationalGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(105, 400, 23, multiplyChecks(s)), &questions));
        int seen25 = 0;
        int seenMinus03 = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const MExpression& product = questionOf(*q);
            for (int i = 0; i < product.operands().count(); ++i) {
                const ExactFraction v = exactValueOf(*product.operands().at(i));
                if (v == ExactFraction::of(5, 2)) {
                    // Operands count from 0 and identity constants from 1, hence i + 1. The
                    // thousandfold value keeps a decimal factor in an integer constant: 5/2
                    // becomes 2500.
                    QCOMPARE(q->identityConstant(i + 1), 2500);
                    ++seen25;
                } else if (v == ExactFraction::of(-3, 10)) {
                    QCOMPARE(q->identityConstant(i + 1), -300);
                    ++seenMinus03;
                } else if (v.isWhole()) {
                    // Whole factors follow the same scale, so 3 is stored as 3000. Decimals other
                    // than 2.5 and -0.3 are passed over here.
                    QCOMPARE(q->identityConstant(i + 1), int(v.n * 1000));
                }
            }
        }
        // Without these counters the test would also pass if neither value had ever been drawn.
        // The outcome hangs on the seed and the number of questions, so a change to either, or to
        // the order of random draws, may call for another seed.
        QVERIFY(seen25 > 0 && seenMinus03 > 0);
    }

    void impossibleDialogSettingsGiveNoQuestion()
    {
        MMultiplyRationalGenerator generator;
        // The factory settings already ask for a negative factor, so this flag makes the two
        // demands contradict each other. The generator has to give up with a null question and log
        // exactly one warning, not loop or ignore a flag.
        generator.dialog()->m_bOnlyPositives = 1;
        // The log has to be in place before the question is asked for, otherwise the warning would
        // not be caught.
        ScopedLog log;
        threadSrand(3);
        QVERIFY(!generator.generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void storage()
    {
        MMultiplyRationalGenerator generator;
        generator.m_bMultipleChoice = 1;
        generator.m_nSizeIndex = 5;
        generator.m_nNumberType = 3;
        generator.m_nProductStyle = 2;
        generator.m_bAvoidAllPositives = 0;
        generator.m_bCanUseZero = 1;
        generator.m_nNumbersInvolved = 2;
        generator.m_bOnlyPositives = 1;
        // The expected block is nine 32-bit integers with the lowest byte first. The first is the
        // version, 2, and the other eight are the fields in the order they are assigned above, so
        // 05000000 is the size index 5.
        QVERIFY_KIT(settingsBlockProblem(generator, "02000000 01000000 05000000 03000000 02000000 00000000 01000000 "
                                                    "02000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 8));
    }

    void versionOneSets_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("numberType");
        QTest::newRow("type 1 is improper fractions") << 1 << 4;
        QTest::newRow("type 2 is decimals") << 2 << 1;
        QTest::newRow("type 0 kept") << 0 << 0;
    }
    void versionOneSets()
    {
        QFETCH(int, storedType);
        QFETCH(int, numberType);
        MMultiplyRationalGenerator source;
        QByteArray bytes = serializedBytes(source);
        // Rebuilds a version 1 block from a current one. Cutting the last integer removes
        // m_bOnlyPositives, which that version does not have. Eight integers remain, 32 bytes: the
        // version at end - 32, then multiple choice, size, and the number type at end - 20.
        bytes.chop(4);
        const int end = int(bytes.size());
        topickit::putInt32(bytes, end - 32, 1);
        topickit::putInt32(bytes, end - 20, storedType);
        MMultiplyRationalGenerator loaded;
        // Set to 1 beforehand so that the comparison with 0 below proves that loading resets the
        // flag. With the factory value left in place a loader that skipped the field would pass
        // too.
        loaded.m_bOnlyPositives = 1;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.m_nNumberType, numberType);
        QCOMPARE(loaded.m_bOnlyPositives, 0);
        QCOMPARE(loaded.dialog()->m_nNumberType, numberType);
    }

    void storedSettingsThatAdmitNoQuestion_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("loaded");   // count, avoid, only, size
        // The first row turns on the stored only-positives flag while the avoid flag is on, and
        // loading settles the conflict by clearing the avoid flag. Counts out of range are pulled
        // to the nearest end, 2 or 0, but an odd size index is kept as stored.
        QTest::newRow("both positives flags") << 7 << 1 << QList<int>{0, 0, 1, 3};
        QTest::newRow("a huge count of factors") << 6 << 2147483647 << QList<int>{2, 1, 0, 3};
        QTest::newRow("a negative count of factors") << 6 << -4 << QList<int>{0, 1, 0, 3};
        QTest::newRow("size 42 stays") << 1 << 42 << QList<int>{0, 1, 0, 42};
    }
    void storedSettingsThatAdmitNoQuestion()
    {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(QList<int>, loaded);
        MMultiplyRationalGenerator source;
        QByteArray bytes = serializedBytes(source);
        // The eight settings are the last 32 bytes, so field 7 starts 4 bytes before the end,
        // field 6 starts 8 before it and field 1 starts 28 before it.
        topickit::putInt32(bytes, int(bytes.size()) - 4 * (8 - field), stored);
        MMultiplyRationalGenerator generator;
        serializeFrom(generator, bytes);
        const QList<int> actual{generator.m_nNumbersInvolved, generator.m_bAvoidAllPositives,
                                generator.m_bOnlyPositives, generator.m_nSizeIndex};
        QCOMPARE(actual, loaded);
        // The check is built from the generator after loading, so the questions are measured
        // against the repaired settings and not against the stored ones.
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(105, 30, 7, multiplyChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MMultiplyRationalGenerator generator;
        // A default AnswerCheck is passed here because multiplyChecks would hold a copy of the
        // settings from before the stored values were overwritten, and would judge the questions
        // by those.
        QVERIFY_KIT(hostileSettingsProblem(generator, multiplyStoredFields, kindRun(105, 3, 51, AnswerCheck())));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("numberType");
        for (int type = 0; type <= 4; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, numberType);
        MMultiplyRationalSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nNumberType = numberType;
        s.m_nNumbersInvolved = 1;
        auto generator = generatorWithSettings<MMultiplyRationalGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(105, 12, 71, multiplyChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(105, 12, 72, multiplyChecks(s))));
    }

    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("numberType");
        QTest::newRow("base") << "MMultiplyRationalGenerator" << 0;
        QTest::newRow("decimals") << "MMultiplyDecimalsGenerator" << 1;
        QTest::newRow("fractions") << "MMultiplyFractionsGenerator" << 2;
        QTest::newRow("mixed numbers") << "MMultiplyMixedNumbersGenerator" << 3;
        QTest::newRow("improper fractions") << "MMultiplyImproperFractionsGenerator" << 4;
    }
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(int, numberType);
        const QByteArray name = className.toLatin1();
        // The class record is checked first because the next line uses the result of the lookup by
        // name without testing it.
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = dynamic_cast<MMultiplyRationalGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->m_nNumberType, numberType);
        // Before a question has been made the description is the general one, whatever the number
        // type. The wording for each type, tested in texts(), appears after generateQuestion().
        QCOMPARE(generator->description().toQString(), QStringLiteral("Multiplying Rational Numbers"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Find each product."));
        MMultiplyRationalGenerator base;
        // Only the settings part is assigned, not the whole generator. Equal settings data
        // afterwards shows that the subclass stores nothing beyond the base class and differs from
        // it just in its starting values.
        static_cast<MMultiplyRationalSettings&>(base) = *generator;
        QCOMPARE(generator->settingsData(), base.settingsData());
        QVERIFY_KIT(savedAndReloadedProblem(*generator, kindRun(105, 5, 9, multiplyChecks(*generator))));

        // The dialog has settings of its own, so the generator's values must be copied over before
        // the radio button for the number type can be expected to be checked.
        generator->settingsToDialog();
        MMultiplyRationalOptions* dialog = generator->dialog();
        dialog->show();
        static const char* const radios[] = {"IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS",
                                             "IDC_IMPROPERFRACTIONS"};
        QVERIFY(child<QRadioButton>(dialog, radios[numberType])->isChecked());
        dialog->hide();
    }

    void texts_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::newRow("integers") << 0 << "Multiplying Integers";
        QTest::newRow("decimals") << 1 << "Multiplying Decimals";
        QTest::newRow("fractions") << 2 << "Multiplying Fractions";
        QTest::newRow("mixed numbers") << 3 << "Multiplying Mixed Numbers";
        QTest::newRow("improper fractions") << 4 << "Multiplying Improper Fractions";
    }
    void texts()
    {
        QFETCH(int, numberType);
        QFETCH(QString, description);
        MMultiplyRationalGenerator generator;
        // The type is set in the dialog only; generateQuestion() takes it from there, and the
        // description follows once the question exists.
        generator.dialog()->m_nNumberType = numberType;
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Find each product."));
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Multiply: "));
    }

    void dialogIsBoundToItsForm()
    {
        MMultiplyRationalGenerator generator;
        MMultiplyRationalOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_3",
                     "IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS", "IDC_IMPROPERFRACTIONS",
                     "IDC_MULTX", "IDC_MULTPAREN", "IDC_MULTDOT", "IDC_CANUSEZERO", "IDC_AVOIDMULTPOS",
                     "IDC_ALLPOSITIVE", "IDC_TWONUM", "IDC_THREENUM", "IDC_FOURNUM"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Multiplying Rational Numbers"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void dialogRules_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("avoid");
        QTest::addColumn<int>("positive");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("avoidAfter");
        QTest::addColumn<int>("positiveAfter");
        // Each row starts from a state that the click has to change, either in the flags or in the
        // label. The label shows "0 to" the limit with only positives and the plus-minus sign
        // otherwise. "integers at 8" starts as fractions, where the same size means 20, and must
        // end at 50.
        QTest::newRow("only positives unchecks avoid") << "IDC_ALLPOSITIVE" << 0 << 6 << 1 << 0 << "0 to 20" << 0 << 1;
        QTest::newRow("avoid unchecks only positives") << "IDC_AVOIDMULTPOS" << 0 << 6 << 0 << 1 << "\u00B120" << 1 << 0;
        QTest::newRow("integers at 8") << "IDC_INTEGERS" << 2 << 8 << 1 << 0 << "\u00B150" << 1 << 0;
        QTest::newRow("fractions at 8") << "IDC_FRACTIONS" << 0 << 8 << 1 << 0 << "\u00B120" << 1 << 0;
        QTest::newRow("mixed numbers at 8") << "IDC_MIXEDNUMBERS" << 0 << 8 << 1 << 0 << "\u00B120" << 1 << 0;
        QTest::newRow("improper fractions at 8") << "IDC_IMPROPERFRACTIONS" << 0 << 8 << 1 << 0 << "\u00B150" << 1 << 0;
        QTest::newRow("easy") << "easy" << 3 << 6 << 1 << 0 << "0 to 6" << 0 << 1;
        QTest::newRow("medium") << "medium" << 0 << 0 << 0 << 1 << "\u00B120" << 1 << 0;
        QTest::newRow("hard") << "hard" << 0 << 0 << 0 << 1 << "\u00B110" << 1 << 0;
    }
    void dialogRules()
    {
        QFETCH(QString, action);
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        QFETCH(int, avoid);
        QFETCH(int, positive);
        QFETCH(QString, label);
        QFETCH(int, avoidAfter);
        QFETCH(int, positiveAfter);
        MMultiplyRationalGenerator generator;
        MMultiplyRationalOptions* dialog = generator.dialog();
        dialog->m_nNumberType = numberType;
        dialog->m_nSizeIndex = sizeIndex;
        dialog->m_bAvoidAllPositives = avoid;
        dialog->m_bOnlyPositives = positive;
        // Puts the fields just set into the widgets. The click below has to act on boxes that show
        // this starting state, and the watch is created afterwards so that it observes the click
        // and not this filling.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        const QByteArray name = action.toLatin1();
        child<QAbstractButton>(dialog, name.constData())->click();
        QCOMPARE(rangeLabelText(dialog), label);
        QCOMPARE(dialog->m_bAvoidAllPositives, avoidAfter);
        QCOMPARE(dialog->m_bOnlyPositives, positiveAfter);
        // The box is compared as well as the field, since one could change without the other when
        // a flag is cleared by the opposite box.
        QCOMPARE(child<QCheckBox>(dialog, "IDC_ALLPOSITIVE")->isChecked(), positiveAfter != 0);
        QVERIFY(preview.refreshed());
    }

    // Each box that excludes the other runs its own slot once per click: it has as many
    // connections as a box on the common slot.
    void exclusiveBoxesAreWiredOnce()
    {
        MMultiplyRationalGenerator generator;
        QWidget* dialog = generator.dialog();
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_ALLPOSITIVE", "IDC_CANUSEZERO"));
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_AVOIDMULTPOS", "IDC_CANUSEZERO"));
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // size, style, avoid, zero, count, only positives
        QTest::newRow("easy") << "easy" << QList<int>{1, 0, 0, 0, 0, 1};
        QTest::newRow("medium") << "medium" << QList<int>{6, 0, 1, 1, 0, 0};
        QTest::newRow("hard") << "hard" << QList<int>{3, 0, 1, 0, 1, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MMultiplyRationalSettings> fields = {
            {"m_bMultipleChoice", &MMultiplyRationalSettings::m_bMultipleChoice},
            {"m_nNumberType", &MMultiplyRationalSettings::m_nNumberType},
            {"m_nSizeIndex", &MMultiplyRationalSettings::m_nSizeIndex},
            {"m_nProductStyle", &MMultiplyRationalSettings::m_nProductStyle},
            {"m_bAvoidAllPositives", &MMultiplyRationalSettings::m_bAvoidAllPositives},
            {"m_bCanUseZero", &MMultiplyRationalSettings::m_bCanUseZero},
            {"m_nNumbersInvolved", &MMultiplyRationalSettings::m_nNumbersInvolved},
            {"m_bOnlyPositives", &MMultiplyRationalSettings::m_bOnlyPositives},
        };
        MMultiplyRationalSettings before;
        // Multiple choice and the number type get values that no preset may touch, while style and
        // count start at 2, which every preset has to change. "Hard", for example, must bring the
        // count from 2 to 1.
        before.m_bMultipleChoice = 1;
        before.m_nNumberType = 2;
        before.m_nProductStyle = 2;
        before.m_nNumbersInvolved = 2;
        // The 2 skips the first two entries of the field list, so those keep their values from
        // before. The order of the list therefore has to match the order of the expected values.
        MMultiplyRationalSettings after = settingsWith(before, fields, 2, expected);
        MMultiplyRationalGenerator generator;
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MMultiplyRationalSettings>(generator.dialog(), *generator.dialog(), fields,
                                                              name.constData(), before, after));
    }
};

VELTO_TEST_CLASS(TstMultiplyRational)
#include "tst_multiplyrational.moc"
