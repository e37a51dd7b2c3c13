// Dividing rational numbers: exact answers in the type's written form, whole integer quotients,
// decimal places, the two ways of writing the division, the identity, storage and copies, hostile
// stored settings, the thin subclasses and the options dialog.

#include "fractionchecks.h"
#include "mdividerationalgenerator.h"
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

// Recurses through the whole tree and stops at the first node with another style. Nodes of every
// kind are compared, not just quotients, so a single leaf left with a different option fails the
// question.
bool everyNodeHasQuotientStyle(const MExpression& e, int style)
{
    if (e.quotientStyle() != style)
        return false;
    for (const MExpression* operand : e.operands()) {
        if (!everyNodeHasQuotientStyle(*operand, style))
            return false;
    }
    return true;
}

// Decimal places of an exact value, -1 when its decimal does not end.
int decimalPlacesOf(const ExactFraction& v)
{
    // The fraction must be in lowest terms with a nonzero denominator. 3/6 would leave 3 after the
    // loops and give -1 although its decimal is 0.5, and a denominator of 0 would keep the first
    // loop running.
    qint64 d = v.d;
    int twos = 0;
    int fives = 0;
    for (; d % 2 == 0; d /= 2)
        ++twos;
    for (; d % 5 == 0; d /= 5)
        ++fives;
    // Each decimal place supplies one factor 2 and one factor 5, so the larger count decides. For
    // 1/40 the loops find three 2s and one 5, which gives 3 places (0.025); for 1/12 a 3 is left
    // over, which gives -1.
    return d == 1 ? std::max(twos, fives) : -1;
}

// The dividend as drawn: the numerator without the (1 x ...) of the fraction-line form.
const MExpression* dividendOf(const MExpression& q, int divisionStyle, QString* problem)
{
    // The caller has already checked that the quotient has two operands, so taking the first one
    // here needs no test of its own.
    const MExpression* numerator = q.operands().at(0);
    if (divisionStyle != 0)
        return numerator;
    // In the fraction-line form the numerator must be a product of exactly two operands, the first
    // an integer leaf equal to 1. The operand count is tested before operand 0 is read. On a
    // mismatch the text goes into problem and the null result tells the caller to report it.
    qint64 one = 0;
    if (numerator->kind() != KindProduct || numerator->operands().count() != 2
        || !integerLeaf(*numerator->operands().at(0), &one) || one != 1) {
        *problem = QStringLiteral("the fraction-line numerator is not 1 x the dividend");
        return nullptr;
    }
    return numerator->operands().at(1);
}

// Returns the first broken rule as text, or an empty string when the question agrees with the
// settings. The later tests rely on the earlier ones: the shape is checked before operands are
// taken, and the divisor before its size and sign are used.
QString quotientProblem(const MExpQuestion& q, const MDivideRationalSettings& s)
{
    const MExpression& question = questionOf(q);
    if (question.kind() != KindQuotient || question.operands().count() != 2)
        return QStringLiteral("the question is not a quotient");
    // Division style 0 asks for the fraction line with any number type. With style 1 the option
    // depends on the numbers: integers and decimals (types 0 and 1) take the division sign, while
    // types 2 to 4 take the option for built-up terms.
    const int style = s.m_nDivisionStyle == 0 ? QuotientBuiltUp
                      : s.m_nNumberType <= 1  ? QuotientDivisionSign
                                              : QuotientBuiltUpForTerms;
    if (!everyNodeHasQuotientStyle(question, style))
        return QStringLiteral("a node without quotient option %1").arg(style);
    QString problem;
    const MExpression* dividendNode = dividendOf(question, s.m_nDivisionStyle, &problem);
    if (!dividendNode)
        return problem;
    const ExactFraction dividend = exactValueOf(*dividendNode);
    const ExactFraction divisor = exactValueOf(*question.operands().at(1));
    const ExactFraction answer = exactValueOf(keyOf(q));
    const int limit = s.numberLimitOf();
    // A divisor that could not be read must be refused before its value is used. Dividing by 0 has
    // no answer and dividing by 1 needs no work; a divisor of -1 passes.
    if (!divisor.ok || divisor.isZero() || divisor == ExactFraction::of(1))
        return QStringLiteral("divisor %1").arg(divisor.text());
    if (std::abs(divisor.toDouble()) > limit)
        return QStringLiteral("divisor %1 beyond %2").arg(divisor.text()).arg(limit);
    // An answer of 1 means that the dividend equals the divisor. An answer of -1 is accepted.
    if (answer == ExactFraction::of(1))
        return QStringLiteral("the answer is 1");
    // For integers the limit applies to the quotient and the divisor, not to the dividend. With a
    // limit of 10, 80 / 8 = 10 passes although 80 is far above the limit. The other number types
    // have their dividend limited instead.
    if (s.m_nNumberType == 0) {
        if (!answer.isWhole() || std::abs(answer.toDouble()) > limit)
            return QStringLiteral("the integer quotient is %1").arg(answer.text());
        // The divisor is known to be nonzero here, so a zero answer means a zero dividend.
        if (answer.isZero() && !s.m_bCanUseZero)
            return QStringLiteral("0 divided with zero not allowed");
        // Identity constants 1 and 2 hold the two integers in thousandths: 12 / -3 must carry
        // 12000 and -3000.
        if (q.identityConstant(1) != dividend.n * 1000 || q.identityConstant(2) != divisor.n * 1000)
            return QStringLiteral("identity %1, %2").arg(q.identityConstant(1)).arg(q.identityConstant(2));
    } else if (std::abs(dividend.toDouble()) > limit) {
        return QStringLiteral("dividend %1 beyond %2").arg(dividend.text()).arg(limit);
    }
    // Decimal questions need an answer that ends within 3 places. 1 / 3 gives -1 and 1 / 16 gives
    // 4 places, so both are refused.
    if (s.m_nNumberType == 1) {
        const int places = decimalPlacesOf(answer);
        if (places < 0 || places > 3)
            return QStringLiteral("the decimal answer has %1 places").arg(places);
        // The wrong choices must obey the same 3 place bound, or an answer with more digits would
        // give itself away. Slots without an expression are skipped.
        for (int i = 0; i < 5; ++i) {
            const MExpression* choice = choiceExpression(&q, i);
            if (choice && (decimalPlacesOf(exactValueOf(*choice)) < 0 || decimalPlacesOf(exactValueOf(*choice)) > 3))
                return QStringLiteral("choice %1 has more than 3 places").arg(i);
        }
    }
    // One whole operand is fine among fractions, as in 4 divided by 2/3, but 6 divided by 3 would
    // be an integer question in a fraction set.
    if (s.m_nNumberType >= 2 && dividend.isWhole() && divisor.isWhole())
        return QStringLiteral("one whole number divided by another");
    // For integers the quotient stands in for the dividend. With a positive divisor the two have
    // the same sign, so 12 / 3 is caught either way, while -12 / -3 = 4 passes because its divisor
    // is negative. A zero dividend does not count as positive.
    const ExactFraction drawn = s.m_nNumberType == 0 ? answer : dividend;
    if (s.m_bAvoidAllPositives && drawn.n > 0 && divisor.n > 0)
        return QStringLiteral("two positives divided");
    // Zero is allowed here, since both tests are for values below 0. The choices are examined
    // last, after the question's own numbers have passed.
    if (s.m_bOnlyPositives) {
        if (dividend.n < 0 || divisor.n < 0)
            return QStringLiteral("a negative number with only positives");
        return choicesNotNegative(q);
    }
    return QString();
}

AnswerCheck divideChecks(const MDivideRationalSettings& s)
{
    // The lambda holds its own copy of the settings, so the check goes on judging by the values at
    // the time of this call, even if the caller passes a generator whose settings change later.
    return answerChecks(s.m_nNumberType, {[s](const MExpQuestion& q) { return quotientProblem(q, s); }});
}

// Avoid all positives, only positives, zero: every combination the dialog can set.
const int divideFlagCombinations[][3] = {{1, 0, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}};

// The fields stand in the order in which they are stored, each with its highest valid value: sizes
// run from 0 to 8, number types from 0 to 4, and the style and the flags are 0 or 1.
const QList<StoredSetting> divideStoredFields = {
    {"m_bMultipleChoice", 1},    {"m_nSizeIndex", 8},   {"m_nNumberType", 4},    {"m_nDivisionStyle", 1},
    {"m_bAvoidAllPositives", 1}, {"m_bCanUseZero", 1}, {"m_bOnlyPositives", 1},
};

} // namespace

// Qt Test runs each slot once for every row that the matching _data slot adds. The seeds are
// fixed, so a failing row can be run again with the same questions. Most slots build settings,
// make questions through kindRun() and leave the judging to quotientProblem().
class TstDivideRational : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MDivideRationalGenerator", "MDivideDecimalsGenerator", "MDivideFractionsGenerator", "MDivideMixedNumbersGenerator", "MDivideImproperFractionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is built from the very set that the helper hands over, so each class is judged
        // by its own settings. The cast to a reference throws std::bad_cast if a row names a class
        // that is not derived from the base generator.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(107, 0, 0, divideChecks(dynamic_cast<MDivideRationalGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("numberType");
        // Three presets with five number types make 15 rows.
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (int type = 0; type <= 4; ++type)
                QTest::addRow("%s, type %d", preset, type) << QString::fromLatin1(preset) << type;
        }
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        QFETCH(int, numberType);
        MDivideRationalGenerator generator;
        // The presets leave the number type alone, so a type set before the preset is still in
        // force when the questions are made.
        generator.m_nNumberType = numberType;
        applyMultipleChoicePreset(generator, preset);
        // The seed comes from the type and the length of the preset's name: type 2 with "medium"
        // gives 300 + 20 + 6 = 326. "easy" and "hard" are equally long and share a seed, but
        // differ in their settings.
        const unsigned seed = 300 + 10 * unsigned(numberType) + unsigned(preset.size());
        // The check has to be built after the preset is applied, because it copies the generator's
        // settings at this moment.
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(107, 250, seed, divideChecks(generator))));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("flags");
        // Five types, two styles and six flag rows make 60 combinations.
        for (int type = 0; type <= 4; ++type) {
            for (int style = 0; style <= 1; ++style) {
                for (int flags = 0; flags < 6; ++flags)
                    QTest::addRow("type %d, style %d, flags %d", type, style, flags) << type << style << flags;
            }
        }
    }
    // Every type, way of writing and flag combination, sizes cycled.
    void answersOverTheTable()
    {
        QFETCH(int, numberType);
        QFETCH(int, style);
        QFETCH(int, flags);
        // No row of the table sets both avoid all positives and only positives, since that pair
        // leaves nothing to draw.
        const int* f = divideFlagCombinations[flags];
        MDivideRationalSettings s;
        // Odd flag rows are multiple choice and even ones free response, so both formats are met
        // without doubling the table.
        s.m_bMultipleChoice = flags % 2;
        s.m_nNumberType = numberType;
        s.m_nDivisionStyle = style;
        // The remainder keeps the index within the nine sizes, 0 to 8. Type 4, style 1, flags 5
        // gives 20 + 3 + 10 = 33 and so size 6.
        s.m_nSizeIndex = (numberType * 5 + style * 3 + flags * 2) % 9;
        s.m_bAvoidAllPositives = f[0];
        s.m_bOnlyPositives = f[1];
        s.m_bCanUseZero = f[2];
        auto generator = generatorWithSettings<MDivideRationalGenerator>(s);
        // The flag index stays below 10, so each row has a seed of its own, from 700 up to 795 for
        // type 4, style 1, flags 5.
        const unsigned seed = 700 + unsigned(numberType * 20 + style * 10 + flags);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(107, 40, seed, divideChecks(s))));
    }

    void choicesArePrintedAsTheKeyIs_data() { addNumberTypeRows(); }
    // Every choice prints its number as the key does (whole, places, fraction or mixed number): a
    // proper fraction among mixed numbers, or hundredths among tenths, is the key found unworked.
    void choicesArePrintedAsTheKeyIs()
    {
        QFETCH(int, numberType);
        QVERIFY_KIT((choicesPrintedAsTheKeyProblem<MDivideRationalGenerator, MDivideRationalSettings>(
            numberType, 4, 107, 41 + numberType, [](const MDivideRationalSettings& s) { return divideChecks(s); })));
    }

    // Decimal answers have at most 2 places, 3 in about one question in twenty.
    void decimalPlaces()
    {
        // Size index 2 stands for the limit 8, which keeps both operands small while the number of
        // places is being counted.
        MDivideRationalSettings s;
        s.m_nNumberType = 1;
        s.m_nSizeIndex = 2;
        auto generator = generatorWithSettings<MDivideRationalGenerator>(s);
        TopicQuestions questions;
        // One in twenty of 1000 questions is about 50, so a sample this large makes the share of
        // three-place answers measurable.
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(107, 1000, 13, divideChecks(s)), &questions));
        int threePlaces = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            threePlaces += decimalPlacesOf(exactValueOf(keyOf(*q))) == 3 ? 1 : 0;
        // The lower bound shows that three places do occur, and the upper bound of 60 leaves a
        // little room above the expected 50.
        QVERIFY2(threePlaces > 0 && threePlaces <= 60, qPrintable(QString::number(threePlaces)));
    }

    // With the numerator allowed to be zero, 0 / D comes with the answer 0, and the inverted
    // candidates D / 0 and (-D) / 0 never become choices (every choice has a value).
    void zeroDividend_data()
    {
        QTest::addColumn<int>("numberType");
        for (int type = 0; type <= 4; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void zeroDividend()
    {
        QFETCH(int, numberType);
        MDivideRationalSettings s;
        s.m_nNumberType = numberType;
        // Size index 0 limits the numbers to 2, so few values can be drawn and zero dividends turn
        // up often enough to be counted.
        s.m_nSizeIndex = 0;
        s.m_bCanUseZero = 1;
        // The inverted candidates matter as wrong answers, so the run has to be multiple choice.
        s.m_bMultipleChoice = 1;
        auto generator = generatorWithSettings<MDivideRationalGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(107, 300, 19, divideChecks(s)), &questions));
        int zeros = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            zeros += exactValueOf(keyOf(*q)).isZero() ? 1 : 0;
        // Decimals are never 0.
        if (numberType != 1)
            QVERIFY(zeros > 0);
    }

    void limits_data()
    {
        // The position in this list is the size index, so index 3 means 10. The nine entries match
        // the slider, which ends at 8.
        addSizeLimitRows("sizeIndex", {2, 5, 8, 10, 15, 20, 30, 50, 100});
    }
    void limits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        MDivideRationalGenerator generator;
        // The index is set in the dialog's settings and not in the generator's own, so the test
        // also shows that numberLimit() works from the dialog.
        generator.dialog()->m_nSizeIndex = sizeIndex;
        QCOMPARE(generator.numberLimit(), limit);
    }

    void impossibleDialogSettingsGiveNoQuestion()
    {
        MDivideRationalGenerator generator;
        // With fractions chosen, one flag forbids two positive operands and the other forbids
        // negative ones, and no question can satisfy both.
        generator.dialog()->m_nNumberType = 2;
        generator.dialog()->m_bAvoidAllPositives = 1;
        generator.dialog()->m_bOnlyPositives = 1;
        // The log has to be in place before the generator runs, or the warning would be missed.
        ScopedLog log;
        threadSrand(3);
        QVERIFY(!generator.generateQuestion());
        // Exactly one warning is expected, so the generator has to give up once and not report
        // each failed draw.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void storage()
    {
        MDivideRationalGenerator generator;
        generator.m_bMultipleChoice = 1;
        generator.m_nSizeIndex = 6;
        generator.m_nNumberType = 3;
        generator.m_nDivisionStyle = 0;
        generator.m_bAvoidAllPositives = 1;
        generator.m_bCanUseZero = 1;
        generator.m_bOnlyPositives = 0;
        // The block is eight 32-bit integers with the low byte first: version 2, then multiple
        // choice 1, size 6, type 3, style 0, avoid 1, zero 1 and only positives 0. Changing the
        // order of the fields would break worksheets already saved.
        QVERIFY_KIT(settingsBlockProblem(generator, "02000000 01000000 06000000 03000000 00000000 01000000 01000000 "
                                                    "00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
    }

    void versionOneSets_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("numberType");
        // Version 1 numbered the types differently, so stored 1 has to load as 4 and stored 2 as
        // 1, while 4 keeps its meaning.
        QTest::newRow("type 1 is improper fractions") << 1 << 4;
        QTest::newRow("type 2 is decimals") << 2 << 1;
        QTest::newRow("type 4 kept") << 4 << 4;
    }
    void versionOneSets()
    {
        QFETCH(int, storedType);
        QFETCH(int, numberType);
        MDivideRationalGenerator source;
        QByteArray bytes = serializedBytes(source);
        // The settings block ends the stream, and its last integer is the only positives flag,
        // which version 1 did not have. Cutting 4 bytes leaves a block of 28.
        bytes.chop(4);
        const int end = int(bytes.size());
        // The version is the first integer of the shortened block, 28 bytes from its end. The
        // number type is the fourth, at offset 12, and so 16 bytes from the end.
        topickit::putInt32(bytes, end - 28, 1);
        topickit::putInt32(bytes, end - 16, storedType);
        MDivideRationalGenerator loaded;
        // The flag starts at 1 so that the 0 expected after loading proves that the loader resets
        // it. A fresh generator could hold 0 without the loader doing anything.
        loaded.m_bOnlyPositives = 1;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.m_nNumberType, numberType);
        QCOMPARE(loaded.m_bOnlyPositives, 0);
        QCOMPARE(loaded.dialog()->m_nNumberType, numberType);
    }

    // Both positives flags stored: loading clears "avoid dividing two positives", and the set
    // generates.
    void bothPositivesFlagsStored()
    {
        MDivideRationalGenerator source;
        // The fields are set directly, past the dialog that would clear one of the two flags, so
        // that the contradictory pair really reaches the stream.
        source.m_nNumberType = 2;
        source.m_bAvoidAllPositives = 1;
        source.m_bOnlyPositives = 1;
        MDivideRationalGenerator generator;
        serializeFrom(generator, serializedBytes(source));
        QCOMPARE(generator.m_bAvoidAllPositives, 0);
        QCOMPARE(generator.m_bOnlyPositives, 1);
        // The check takes its settings after loading, when avoid all positives is already 0. Built
        // from the source, it would demand the contradictory pair.
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(107, 30, 7, divideChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MDivideRationalGenerator generator;
        // divideChecks() would judge by one set of valid settings. These stored values are meant
        // to be out of range, so the run goes with an empty check.
        QVERIFY_KIT(hostileSettingsProblem(generator, divideStoredFields, kindRun(107, 3, 51, AnswerCheck())));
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
        MDivideRationalSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nNumberType = numberType;
        auto generator = generatorWithSettings<MDivideRationalGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(107, 12, 81, divideChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(107, 12, 82, divideChecks(s))));
    }

    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("numberType");
        QTest::newRow("base") << "MDivideRationalGenerator" << 0;
        QTest::newRow("decimals") << "MDivideDecimalsGenerator" << 1;
        QTest::newRow("fractions") << "MDivideFractionsGenerator" << 2;
        QTest::newRow("mixed numbers") << "MDivideMixedNumbersGenerator" << 3;
        QTest::newRow("improper fractions") << "MDivideImproperFractionsGenerator" << 4;
    }
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(int, numberType);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        // The object is made by class name through the runtime class, and the cast then confirms
        // that it is a dividing generator.
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = dynamic_cast<MDivideRationalGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->m_nNumberType, numberType);
        // Before a question has been made, all five classes give this general description.
        // Generating one replaces it with the text for the number type, as texts() shows.
        QCOMPARE(generator->description().toQString(), QStringLiteral("Dividing Rational Numbers"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Find each quotient."));
        MDivideRationalGenerator base;
        // The settings are copied into a plain base generator. Equal stored data then means that
        // the subclass adds no settings of its own and differs in its starting values alone.
        static_cast<MDivideRationalSettings&>(base) = *generator;
        QCOMPARE(generator->settingsData(), base.settingsData());
        QVERIFY_KIT(savedAndReloadedProblem(*generator, kindRun(107, 5, 9, divideChecks(*generator))));

        // The dialog has to receive the generator's settings before its buttons are read, or they
        // would not show the subclass's number type.
        generator->settingsToDialog();
        MDivideRationalOptions* dialog = generator->dialog();
        dialog->show();
        // The order follows the number types 0 to 4, since the type is the index.
        static const char* const radios[] = {"IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS",
                                             "IDC_IMPROPERFRACTIONS"};
        QVERIFY(child<QRadioButton>(dialog, radios[numberType])->isChecked());
        // The default writes with the division sign.
        QVERIFY(child<QRadioButton>(dialog, "IDC_DIVSIGN")->isChecked());
        dialog->hide();
    }

    void texts_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::newRow("integers") << 0 << "Dividing Integers";
        QTest::newRow("decimals") << 1 << "Dividing Decimals";
        QTest::newRow("fractions") << 2 << "Dividing Fractions";
        QTest::newRow("mixed numbers") << 3 << "Dividing Mixed Numbers";
        QTest::newRow("improper fractions") << 4 << "Dividing Improper Fractions";
    }
    void texts()
    {
        QFETCH(int, numberType);
        QFETCH(QString, description);
        MDivideRationalGenerator generator;
        // The type is chosen in the dialog's settings, and generateQuestion() has to run before
        // the description is read, because it sets the text.
        generator.dialog()->m_nNumberType = numberType;
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Find each quotient."));
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the quotient: "));
    }

    void dialogIsBoundToItsForm()
    {
        MDivideRationalGenerator generator;
        MDivideRationalOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_4",
                     "IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS", "IDC_IMPROPERFRACTIONS",
                     "IDC_DIVLINE", "IDC_DIVSIGN", "IDC_CANUSEZERO", "IDC_AVOIDDIVPOS", "IDC_ALLPOSITIVE"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Dividing Rational Numbers"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void dialogRules_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("avoid");
        QTest::addColumn<int>("positive");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("after");   // avoid, only positives, zero
        // Each row gives the control to click, the state before, and the label and flags after.
        // Size 3 is the limit 10, and the division sign leaves the flags alone.
        QTest::newRow("default") << "IDC_DIVSIGN" << 3 << 0 << 0 << "\u00B110" << QList<int>{0, 0, 0};
        // Ticking all positive clears the avoid flag, and the label drops its negative half: size
        // 8 reads 0 to 100.
        QTest::newRow("all positive at 8") << "IDC_ALLPOSITIVE" << 8 << 1 << 0 << "0 to 100" << QList<int>{0, 1, 0};
        QTest::newRow("avoid unchecks all positive") << "IDC_AVOIDDIVPOS" << 3 << 0 << 1 << "\u00B110"
                                                     << QList<int>{1, 0, 0};
        // The presets set the size as well, so both labels leave the 10 of size 3: easy goes to
        // size 2, which is 8, and hard to size 6, which is 30.
        QTest::newRow("easy") << "easy" << 3 << 0 << 0 << "0 to 8" << QList<int>{0, 1, 1};
        QTest::newRow("hard") << "hard" << 3 << 0 << 1 << "\u00B130" << QList<int>{0, 0, 0};
    }
    void dialogRules()
    {
        QFETCH(QString, action);
        QFETCH(int, sizeIndex);
        QFETCH(int, avoid);
        QFETCH(int, positive);
        QFETCH(QString, label);
        QFETCH(QList<int>, after);
        MDivideRationalGenerator generator;
        MDivideRationalOptions* dialog = generator.dialog();
        dialog->m_nSizeIndex = sizeIndex;
        dialog->m_bAvoidAllPositives = avoid;
        dialog->m_bOnlyPositives = positive;
        // The hard preset has to switch zero off, so its row starts with zero on. With 0 at the
        // start, the expected 0 would prove nothing.
        dialog->m_bCanUseZero = action == QLatin1String("hard") ? 1 : 0;
        // Passing false copies the fields into the controls. Without it, the click would act on
        // controls that still show the default state.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        const QByteArray name = action.toLatin1();
        child<QAbstractButton>(dialog, name.constData())->click();
        QCOMPARE(rangeLabelText(dialog), label);
        // The flags are listed in the order of the "after" column.
        const QList<int> actual{dialog->m_bAvoidAllPositives, dialog->m_bOnlyPositives, dialog->m_bCanUseZero};
        QCOMPARE(actual, after);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_ALLPOSITIVE")->isChecked(), after.at(1) != 0);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_AVOIDDIVPOS")->isChecked(), after.at(0) != 0);
        QVERIFY(preview.refreshed());
    }

    // Each box that excludes the other runs its own slot once per click: it has as many
    // connections as a box on the common slot.
    void exclusiveBoxesAreWiredOnce()
    {
        MDivideRationalGenerator generator;
        QWidget* dialog = generator.dialog();
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_ALLPOSITIVE", "IDC_CANUSEZERO"));
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_AVOIDDIVPOS", "IDC_CANUSEZERO"));
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // size, style, avoid, zero, only positives
        QTest::newRow("easy") << "easy" << QList<int>{2, 1, 0, 1, 1};
        QTest::newRow("medium") << "medium" << QList<int>{4, 1, 0, 1, 0};
        QTest::newRow("hard") << "hard" << QList<int>{6, 1, 0, 0, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // The order matters: the two fields that a preset leaves alone come first, and the other
        // five follow in the order of the "expected" column.
        const SettingsFields<MDivideRationalSettings> fields = {
            {"m_bMultipleChoice", &MDivideRationalSettings::m_bMultipleChoice},
            {"m_nNumberType", &MDivideRationalSettings::m_nNumberType},
            {"m_nSizeIndex", &MDivideRationalSettings::m_nSizeIndex},
            {"m_nDivisionStyle", &MDivideRationalSettings::m_nDivisionStyle},
            {"m_bAvoidAllPositives", &MDivideRationalSettings::m_bAvoidAllPositives},
            {"m_bCanUseZero", &MDivideRationalSettings::m_bCanUseZero},
            {"m_bOnlyPositives", &MDivideRationalSettings::m_bOnlyPositives},
        };
        // The starting values differ from what the presets set, with style 0 against 1 and avoid 1
        // against 0, so a field that a preset forgets shows up.
        MDivideRationalSettings before;
        before.m_bMultipleChoice = 1;
        before.m_nNumberType = 3;
        before.m_nDivisionStyle = 0;
        before.m_bAvoidAllPositives = 1;
        // The expected values are written from index 2 on. For "easy" that gives size 2, style 1,
        // avoid 0, zero 1 and only positives 1, while multiple choice 1 and type 3 must survive.
        MDivideRationalSettings after = settingsWith(before, fields, 2, expected);
        MDivideRationalGenerator generator;
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MDivideRationalSettings>(generator.dialog(), *generator.dialog(), fields,
                                                            name.constData(), before, after));
    }
};

VELTO_TEST_CLASS(TstDivideRational)
#include "tst_dividerational.moc"
