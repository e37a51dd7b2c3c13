// Adding and subtracting rational numbers: exact answers in the type's written form, the chain's
// numbers under every setting, the limits, the identity, storage and copies, hostile stored
// settings, the thin subclasses and the options dialog.

#include "fractionchecks.h"
#include "maddrationalgenerator.h"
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

// One number of the chain as the checks need it. The node points into the question's own
// expression tree and is not owned, so an entry must not be used after its question is destroyed.
// The operation codes 10 and 20 are also the ones identity() expects among the question's identity
// constants.
struct AddChainNumber
{
    ExactFraction value;
    int operation = 10;   // 10 added, 20 subtracted; the first number is added
    const MExpression* node = nullptr;
};

// The numbers of the question's chain in order: the first, then each (1 or -1) x number.
QList<AddChainNumber> addChainNumbers(const MExpression& q, QString* problem)
{
    // Fails by setting problem and returning an empty list. On success problem is left untouched,
    // so the caller must pass a string that is already empty.
    QList<AddChainNumber> numbers;
    if (q.kind() != KindSum) {
        *problem = QStringLiteral("the question is not a sum");
        return numbers;
    }
    for (int i = 0; i < q.operands().count(); ++i) {
        const MExpression* operand = q.operands().at(i);
        AddChainNumber number;
        number.node = operand;
        // The first operand stands bare, and later ones are a product of a sign and a number. For
        // 3 - 1/2 the sum holds 3 and (-1) x (1/2), giving operation 20 and value 1/2. For 3 +
        // (-1/2) the second operand is 1 x (-1/2), giving operation 10 and value -1/2, so a
        // number's own minus is never confused with a subtraction.
        if (i > 0) {
            qint64 sign = 0;
            // The order of these tests matters: the operand count is known to be 2 before at(0)
            // and at(1) are reached, and sign is compared only after integerLeaf has filled it.
            if (operand->kind() != KindProduct || operand->operands().count() != 2
                || !integerLeaf(*operand->operands().at(0), &sign) || (sign != 1 && sign != -1)) {
                *problem = QStringLiteral("operand %1 is not a signed number").arg(i);
                return {};
            }
            number.operation = sign == 1 ? 10 : 20;
            number.node = operand->operands().at(1);
        }
        // Taken from the node after the sign factor was stripped, so the value is the number as
        // printed and the sign lives in operation alone.
        number.value = exactValueOf(*number.node);
        numbers << number;
    }
    return numbers;
}

// The chain's checks under the settings s (the set's limit passed in).
QString addChainProblem(const MExpQuestion& q, const MAddRationalSettings& s)
{
    // Walks the chain once and returns the first broken rule as text, or an empty string when all
    // hold. Rules about a single number are tested inside the loop. Those that need the whole
    // chain, such as not being all positive, wait until after it.
    QString problem;
    const QList<AddChainNumber> numbers = addChainNumbers(questionOf(q), &problem);
    if (!problem.isEmpty())
        return problem;
    // The setting is an index from 0 to 2 for two to four numbers, hence the plus 2.
    if (numbers.size() != s.m_nNumbersInvolved + 2)
        return QStringLiteral("%1 numbers").arg(numbers.size());
    const int limit = s.termLimitOf();
    // The smallest like denominator allowed. Limit 200 gives 200 / 3 = 66, while limit 5 gives 1,
    // which is raised to 2 because a denominator of 1 would make the number whole.
    const int low = std::max(2, limit / 3);
    ExactFraction running = ExactFraction::of(0);
    bool onlyNonNegativeAdditions = true;
    bool laterNumberNotWhole = false;
    // Zero means that no number with a fractional part has been met yet; the first one sets the
    // denominator the others must match.
    qint64 commonDenominator = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        const AddChainNumber& number = numbers.at(i);
        const ExactFraction& v = number.value;
        const QString form = numberForm(*number.node);
        // Indexed by m_nNumberType, so the rows must stay in the order integers, decimals,
        // fractions, mixed numbers, improper fractions. Whole numbers are accepted in each row;
        // the check after the loop is what stops a chain from being whole throughout its later
        // numbers.
        static const QStringList forms[] = {
            {QStringLiteral("integer")},
            {QStringLiteral("integer"), QStringLiteral("decimal")},
            {QStringLiteral("integer"), QStringLiteral("fraction"), QStringLiteral("mixed")},
            {QStringLiteral("integer"), QStringLiteral("fraction"), QStringLiteral("mixed")},
            {QStringLiteral("integer"), QStringLiteral("fraction")},
        };
        if (!forms[s.m_nNumberType].contains(form))
            return QStringLiteral("number %1 is written as %2").arg(i).arg(form);
        // The limit bounds the size of the number, not its denominator. A value that could not be
        // worked out exactly fails here too, before its numerator and denominator are used below.
        if (!v.ok || std::abs(v.toDouble()) > limit)
            return QStringLiteral("number %1 (%2) is beyond %3").arg(i).arg(v.text()).arg(limit);
        if (v.isZero() && !s.m_bCanUseZero)
            return QStringLiteral("number %1 is 0").arg(i);
        if (s.m_nOperations == 0 && number.operation != 10)
            return QStringLiteral("a subtraction with addition only");
        // The first number carries operation 10 by default and has to be exempt here. The
        // addition-only test above needs no such exception, since 10 is what it wants.
        if (s.m_nOperations == 1 && i > 0 && number.operation != 20)
            return QStringLiteral("an addition with subtraction only");
        // Either a subtraction or a negative number is enough to satisfy the avoid-all-positives
        // rule, so 5 - 3 and 5 + (-3) both pass. Zero counts as non-negative: 4 + 0 + 2 is still
        // all positives.
        if (number.operation == 20 || v.n < 0)
            onlyNonNegativeAdditions = false;
        if (i > 0 && !v.isWhole())
            laterNumberNotWhole = true;
        running = number.operation == 10 ? running + v : running + (-v);
        // The running total is tested after each step, not just at the end: 2 - 5 + 4 comes to 1
        // but is refused at number 1, where the total is -3.
        if (s.m_bOnlyPositives && (v.n < 0 || running.n < 0))
            return QStringLiteral("with only positives, number %1 or the chain up to it is negative").arg(i);
        // Whole numbers are skipped because they show no denominator to share. Types 0 and 1 are
        // skipped as well, so the flag may be set for integers or decimals without effect.
        if (s.m_bLikeDenominators && s.m_nNumberType >= 2 && !v.isWhole()) {
            if (commonDenominator == 0)
                commonDenominator = v.d;
            // The number that set the common denominator runs through this test too, which is how
            // its range is checked.
            if (v.d != commonDenominator || v.d < low || v.d > limit)
                return QStringLiteral("denominator %1 with like denominators (first %2, range %3..%4)")
                    .arg(v.d).arg(commonDenominator).arg(low).arg(limit);
        }
    }
    if (s.m_bAvoidAllPositives && onlyNonNegativeAdditions)
        return QStringLiteral("only non-negative numbers added");
    // The first number does not count: 3 + 1/2 passes, but 1/2 + 3 is refused although it contains
    // a fraction.
    if (s.m_nNumberType > 0 && !laterNumberNotWhole)
        return QStringLiteral("every number after the first is whole");
    // The chain itself has passed by now; the wrong choices must also stay non-negative, or a
    // minus sign would give them away.
    if (s.m_bOnlyPositives)
        return choicesNotNegative(q);
    return QString();
}

int digitCount(qint64 n)
{
    // Starts at 1 so that 0 counts as one digit. The sign is dropped: 999 and -999 both give 3,
    // and 1000 gives 4.
    int digits = 1;
    for (n = std::abs(n); n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Every wrong choice is the answer plus or minus one number of the type (not 0, at most the limit,
// over a denominator up to the limit) and reads no harder than the answer: its denominator has at
// most six digits (as 1000 x 999, two numbers of the largest limit over a common denominator), or
// no more than the answer's. Decimals are left out.
QString wrongChoicesProblem(const MExpQuestion& q, const MAddRationalSettings& s)
{
    if (s.m_nNumberType == 1)
        return QString();
    const qint64 limit = s.termLimitOf();
    const ExactFraction key = exactValueOf(keyOf(q));
    // A key with a seven-digit denominator raises the allowance to seven, so wrong choices are
    // never required to look simpler than the answer.
    const int digits = std::max(6, digitCount(key.d));
    for (int i = 0; i < 5; ++i) {
        const MExpression* choice = choiceExpression(&q, i);
        // The correct choice would give a step of zero and be reported, so it is passed over, as
        // is a slot that has no expression.
        if (i == q.correctChoice() || !choice)
            continue;
        const ExactFraction wrong = exactValueOf(*choice);
        // Recovers the number that was added to the answer. With answer 1/2 and choice 5/6 the
        // step is 1/3, which is fine under limit 5.
        const ExactFraction step = wrong + (-key);
        // Comparing the numerator with limit x denominator tests the size without dividing. Under
        // limit 5 a step of 11/2 fails because 11 is more than 10, and a step of 1/6 fails because
        // 6 is more than 5. A zero step would mean a second correct choice.
        if (!step.ok || step.isZero() || std::abs(step.n) > limit * step.d || step.d > limit)
            return QStringLiteral("choice %1 (%2) is not the answer %3 plus or minus a number up to %4")
                .arg(i).arg(wrong.text(), key.text()).arg(limit);
        if (digitCount(wrong.d) > digits)
            return QStringLiteral("choice %1 (%2) has a longer denominator than the answer %3")
                .arg(i).arg(wrong.text(), key.text());
    }
    return QString();
}

// Bundles both checks for a run. The lambdas copy s, so they stay valid after the caller's object
// is gone and do not follow later changes to it. When a generator is passed, its settings part is
// copied as it stands at that moment, so set all fields before calling this.
AnswerCheck addChecks(const MAddRationalSettings& s)
{
    return answerChecks(s.m_nNumberType, {[s](const MExpQuestion& q) { return addChainProblem(q, s); },
                                          [s](const MExpQuestion& q) { return wrongChoicesProblem(q, s); }});
}

// The set the class record makes, as the topic catalogue makes it; null with the record's fault in
// problem.
std::unique_ptr<MAddRationalGenerator> setFromClassRecord(const QString& className, QString* problem)
{
    // Kept in a named variable because the pointers from constData are used further down and would
    // dangle if they came from a temporary.
    const QByteArray name = className.toLatin1();
    *problem = classRecordProblem(name.constData());
    // Must come before the record is looked up and dereferenced below.
    if (!problem->isEmpty())
        return nullptr;
    std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
    // The type is tested while object still owns the instance, so the wrong class is destroyed on
    // the early return.
    if (!dynamic_cast<MAddRationalGenerator*>(object.get())) {
        *problem = className + QStringLiteral(" makes no adding and subtracting set");
        return nullptr;
    }
    // Ownership passes straight from one pointer to the other. The static cast is sound because
    // the dynamic cast above has just succeeded.
    return std::unique_ptr<MAddRationalGenerator>(static_cast<MAddRationalGenerator*>(object.release()));
}

// Every flag combination the dialog can set, cycled over the table's rows: avoid all positives,
// only positives, zero, like denominators, negatives in parentheses.
const int addFlagCombinations[][5] = {
    {1, 0, 0, 0, 1}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 1}, {1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}, {0, 0, 0, 1, 0},
};

// The ten stored settings in archive order with the largest value the dialog sets.
const QList<StoredSetting> addStoredFields = {
    {"m_bMultipleChoice", 1},   {"m_nSizeIndex", 8},   {"m_nNumberType", 4},       {"m_nOperations", 2},
    {"m_bNegInParen", 1},       {"m_nNumbersInvolved", 2}, {"m_bAvoidAllPositives", 1}, {"m_bCanUseZero", 1},
    {"m_bOnlyPositives", 1},    {"m_bLikeDenominators", 1},
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and QFETCH
// reads the row's columns by name and type. The kit helpers return a problem as text, empty when
// there is none. Nearly all the tests create their own generator, so rows do not affect one
// another.
class TstAddRational : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MAddRationalGenerator", "MAddDecimalsGenerator", "MAddFractionsGenerator", "MAddMixedNumGenerator", "MAddImproperFractionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The checks are built inside the callback, so they copy the settings the set has when it
        // is called. The cast to a reference throws if the set is not of the adding family.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(104, 0, 0, addChecks(dynamic_cast<MAddRationalGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("numberType");
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (int type = 0; type <= 4; ++type)
                QTest::addRow("%s, type %d", preset, type) << QString::fromLatin1(preset) << type;
        }
    }
    // A few hundred questions at each preset: the kit's exact answer, the answer's form and the
    // chain's rules.
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        QFETCH(int, numberType);
        MAddRationalGenerator generator;
        // Set before the preset is applied. The comparison that follows proves the preset left the
        // type alone; otherwise the checks would run against another type than the row names.
        generator.m_nNumberType = numberType;
        applyMultipleChoicePreset(generator, preset);
        QCOMPARE(generator.m_nNumberType, numberType);
        // Gives a repeatable seed per row: type 2 at medium is 100 + 20 + 6 = 126. The presets
        // easy and hard have names of equal length and share a seed for a given type, but not
        // their settings.
        const unsigned seed = 100 + 10 * unsigned(numberType) + unsigned(preset.size());
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(104, 250, seed, addChecks(generator))));
    }

    void choicesArePrintedAsTheKeyIs_data() { addNumberTypeRows(); }
    // Every choice prints its number as the key does (whole, places, fraction or mixed number): a
    // proper fraction among mixed numbers is the key found unworked.
    void choicesArePrintedAsTheKeyIs()
    {
        QFETCH(int, numberType);
        // The inner parentheses are needed: without them the preprocessor would split the macro
        // argument at the comma between the template arguments.
        QVERIFY_KIT((choicesPrintedAsTheKeyProblem<MAddRationalGenerator, MAddRationalSettings>(
            numberType, 2, 104, 43 + numberType, [](const MAddRationalSettings& s) { return addChecks(s); })));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("numbersInvolved");
        QTest::addColumn<int>("row");
        // Numbers the 45 rows (5 types x 3 operations x 3 counts) from 0 to 44. The test derives
        // its flags, size, question type and seed from this number, so inserting a row shifts them
        // for the rows after it.
        int row = 0;
        for (int type = 0; type <= 4; ++type) {
            for (int operations = 0; operations <= 2; ++operations) {
                for (int numbers = 0; numbers <= 2; ++numbers) {
                    QTest::addRow("type %d, operations %d, %d numbers", type, operations, numbers + 2)
                        << type << operations << numbers << row;
                    ++row;
                }
            }
        }
    }
    // Every type, operation and count of numbers, with the flag combinations and sizes cycled.
    void answersOverTheTable()
    {
        QFETCH(int, numberType);
        QFETCH(int, operations);
        QFETCH(int, numbersInvolved);
        QFETCH(int, row);
        // Row 13, for example, is type 1 with subtraction and three numbers. It takes combination
        // 13 % 6 = 1 (only positives, zero and like denominators on), is multiple choice because
        // 13 is odd, and has size 65 % 9 = 2.
        const int* flags = addFlagCombinations[row % 6];
        MAddRationalSettings s;
        s.m_bMultipleChoice = row % 2;
        s.m_nNumberType = numberType;
        s.m_nOperations = operations;
        s.m_nNumbersInvolved = numbersInvolved;
        // 5 and 9 share no factor, so nine rows in succession visit all nine sizes: 0, 5, 1, 6, 2,
        // 7, 3, 8, 4. Each type has nine rows and so meets each size once.
        s.m_nSizeIndex = (row * 5) % 9;
        s.m_bAvoidAllPositives = flags[0];
        s.m_bOnlyPositives = flags[1];
        s.m_bCanUseZero = flags[2];
        s.m_bLikeDenominators = flags[3];
        s.m_bNegInParen = flags[4];
        auto generator = generatorWithSettings<MAddRationalGenerator>(s);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(104, 40, 500 + unsigned(row), addChecks(s))));
    }

    void fourNumbersAtTheLargestSize_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("fractions") << "MAddFractionsGenerator";
        QTest::newRow("mixed numbers") << "MAddMixedNumGenerator";
        QTest::newRow("improper fractions") << "MAddImproperFractionsGenerator";
    }
    // Four numbers over denominators up to 200 or 1000 can add up to more than the math engine's
    // 32-bit numbers hold, and the answer plus or minus a further number more still: every question
    // is made all the same, with readable wrong choices.
    void fourNumbersAtTheLargestSize()
    {
        QFETCH(QString, className);
        QString problem;
        const std::unique_ptr<MAddRationalGenerator> generator = setFromClassRecord(className, &problem);
        // Has to precede the first use of generator, which is null when the class record is at
        // fault.
        QVERIFY_KIT(problem);
        // Multiple choice is switched on so that the wrong choices are made and checked too. The
        // type of numbers stays as the class set it.
        generator->m_bMultipleChoice = 1;
        generator->m_nSizeIndex = 8;
        generator->m_nNumbersInvolved = 2;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(104, 50, 71, addChecks(*generator))));
    }

    void limits_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("limit");
        QTest::newRow("integers at 0") << 0 << 0 << 5;
        // The same index can mean different limits: index 6 is 75 for fractions but 100 for
        // integers. The last two rows show that an index outside 0 to 8 falls back to 13 whatever
        // the type.
        QTest::newRow("fractions at 6") << 2 << 6 << 75;
        QTest::newRow("integers at 6") << 0 << 6 << 100;
        QTest::newRow("integers at 8") << 0 << 8 << 1000;
        QTest::newRow("decimals at 8") << 1 << 8 << 1000;
        QTest::newRow("fractions at 8") << 2 << 8 << 200;
        QTest::newRow("mixed numbers at 8") << 3 << 8 << 200;
        QTest::newRow("improper fractions at 8") << 4 << 8 << 1000;
        QTest::newRow("index 9") << 0 << 9 << 13;
        QTest::newRow("index -1") << 3 << -1 << 13;
    }
    void limits()
    {
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        MAddRationalGenerator generator;
        // The values go into the dialog's copy of the settings, not the generator's own fields,
        // and termLimit has to answer from that copy.
        generator.dialog()->m_nNumberType = numberType;
        generator.dialog()->m_nSizeIndex = sizeIndex;
        QCOMPARE(generator.termLimit(), limit);
    }

    void likeDenominators_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("fractions at limit 5") << 2 << 0 << 2 << 5;
        QTest::newRow("mixed numbers at limit 5") << 3 << 0 << 2 << 5;
        QTest::newRow("improper fractions at limit 5") << 4 << 0 << 2 << 5;
        QTest::newRow("fractions at limit 200") << 2 << 8 << 66 << 200;
        QTest::newRow("mixed numbers at limit 200") << 3 << 8 << 66 << 200;
    }
    // One denominator per question, within max(2, limit / 3)..limit, and both ends are reached.
    void likeDenominators()
    {
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        QFETCH(int, low);
        QFETCH(int, high);
        MAddRationalSettings s;
        s.m_nNumberType = numberType;
        s.m_nSizeIndex = sizeIndex;
        // Four numbers per question give more denominators to compare and more chances to reach
        // the ends of the range.
        s.m_nNumbersInvolved = 2;
        s.m_bLikeDenominators = 1;
        auto generator = generatorWithSettings<MAddRationalGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(104, 1000, 32, addChecks(s)), &questions));
        // Starts at the largest value so that the first denominator replaces it. If no number had
        // a fractional part it would stay there and the comparison with low would fail.
        qint64 smallest = LLONG_MAX;
        qint64 largest = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QString problem;
            for (const AddChainNumber& number : addChainNumbers(questionOf(*q), &problem)) {
                // A whole number would bring in a denominator of 1 and hide the true minimum.
                if (!number.value.isWhole()) {
                    smallest = std::min(smallest, number.value.d);
                    largest = std::max(largest, number.value.d);
                }
            }
        }
        QCOMPARE(smallest, qint64(low));
        // Reaching the top exactly is demanded only for limit 5, where the choice is between 2, 3,
        // 4 and 5. For limit 200 the largest denominator drawn just has to stay within the limit.
        if (high == 5)
            QCOMPARE(largest, qint64(high));
        QVERIFY(largest <= high);
    }

    void identity_data()
    {
        QTest::addColumn<int>("numbersInvolved");
        QTest::newRow("two numbers") << 0;
        QTest::newRow("four numbers") << 2;
    }
    // First value x100, then operation code and value x100 of each further number, zeros after;
    // a fourth number's value is not part of it.
    void identity()
    {
        QFETCH(int, numbersInvolved);
        MAddRationalSettings s;
        s.m_nNumbersInvolved = numbersInvolved;
        s.m_nSizeIndex = 4;
        auto generator = generatorWithSettings<MAddRationalGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(104, 60, 41, addChecks(s)), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QString problem;
            const QList<AddChainNumber> numbers = addChainNumbers(questionOf(*q), &problem);
            // The number type is left at its default, integers, so the numerator is the whole
            // value and n x 100 is exact. The chain 7 - 3 is expected as 700, 20, 300, 0, 0, 0.
            QList<qint64> expected{numbers.at(0).value.n * 100};
            for (int i = 1; i < numbers.size(); ++i)
                expected << numbers.at(i).operation << numbers.at(i).value.n * 100;
            while (expected.size() < 6)
                expected << 0;
            QList<qint64> actual;
            for (int i = 1; i <= 6; ++i)
                actual << q->identityConstant(i);
            // Four numbers yield seven entries and the cut to six drops the last value but keeps
            // its operation: 7 - 3 + 2 + 5 gives 700, 20, 300, 10, 200, 10.
            QCOMPARE(actual, expected.mid(0, 6));
        }
    }

    // Settings with no question stop with none instead of drawing for ever.
    void impossibleDialogSettingsGiveNoQuestion()
    {
        MAddRationalGenerator generator;
        // Type 7 is outside the five known types. It is written to the dialog's copy, the one
        // question making reads, so the repair done on loading does not apply.
        generator.dialog()->m_nNumberType = 7;
        // Must exist before the call so that the warning is captured. One warning is expected, so
        // a failed attempt may not log for each draw.
        ScopedLog log;
        threadSrand(3);
        QVERIFY(!generator.generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void storage()
    {
        // The block is the version and ten settings, each a 32-bit number with its lowest byte
        // first: size index 3 becomes 03000000. The order of the words is the stored format, so a
        // change here means that existing sets no longer load.
        MAddRationalGenerator generator;
        generator.m_bMultipleChoice = 1;
        generator.m_nSizeIndex = 3;
        generator.m_nNumberType = 4;
        generator.m_nOperations = 0;
        generator.m_bNegInParen = 1;
        generator.m_nNumbersInvolved = 2;
        generator.m_bAvoidAllPositives = 0;
        generator.m_bCanUseZero = 1;
        generator.m_bOnlyPositives = 1;
        generator.m_bLikeDenominators = 1;
        // Version 2, then the negatives flag before the count of numbers.
        QVERIFY_KIT(settingsBlockProblem(generator, "02000000 01000000 03000000 04000000 00000000 01000000 02000000 "
                                                    "00000000 01000000 01000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 10));
    }

    void versionOneSets_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("numberType");
        QTest::newRow("type 1 is improper fractions") << 1 << 4;
        QTest::newRow("type 2 is decimals") << 2 << 1;
        QTest::newRow("type 3 kept") << 3 << 3;
    }
    // A version-1 block has eight settings; "only positives" and like denominators are off.
    void versionOneSets()
    {
        QFETCH(int, storedType);
        QFETCH(int, numberType);
        MAddRationalGenerator source;
        QByteArray bytes = serializedBytes(source);
        // Drops the last two settings, only positives and like denominators, four bytes each. What
        // remains at the end is the version and eight settings, 36 bytes.
        bytes.chop(8);
        const int end = int(bytes.size());
        // The version is the first of those nine words, at end - 36. The question type and the
        // size follow, which puts the type of numbers at end - 24.
        topickit::putInt32(bytes, end - 36, 1);
        topickit::putInt32(bytes, end - 24, storedType);
        MAddRationalGenerator loaded;
        // Both flags are set beforehand so that the test sees loading clear them, not merely leave
        // them at a default of 0.
        loaded.m_bOnlyPositives = 1;
        loaded.m_bLikeDenominators = 1;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.m_nNumberType, numberType);
        QCOMPARE(loaded.m_bOnlyPositives, 0);
        QCOMPARE(loaded.m_bLikeDenominators, 0);
        // Loading must update the dialog's copy as well, because that is what question making
        // works from.
        QCOMPARE(loaded.dialog()->m_nNumberType, numberType);
    }

    void storedSettingsThatAdmitNoQuestion_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("loaded");   // type, count, avoid, only, size
        // Field indexes in archive order.
        QTest::newRow("type 9 is integers") << 2 << 9 << QList<int>{0, 0, 1, 0, 1};
        QTest::newRow("type -1 is integers") << 2 << -1 << QList<int>{0, 0, 1, 0, 1};
        QTest::newRow("seven numbers are four") << 5 << 5 << QList<int>{0, 2, 1, 0, 1};
        // The factory set already avoids all positives, so storing a 1 in field 8 turns on both
        // flags. Loading keeps only positives and clears the other.
        QTest::newRow("both positives flags") << 8 << 1 << QList<int>{0, 0, 0, 1, 1};
        QTest::newRow("size 42 stays") << 1 << 42 << QList<int>{0, 0, 1, 0, 42};
    }
    // Loading mends what would never finish and keeps the size rule (limit 13); the set then
    // generates.
    void storedSettingsThatAdmitNoQuestion()
    {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(QList<int>, loaded);
        MAddRationalGenerator source;
        // Addition only makes the pair of positives flags impossible to satisfy: one demands a
        // negative number or a subtraction, the other forbids negatives, and no subtraction may
        // occur.
        source.m_nOperations = 0;
        QByteArray bytes = serializedBytes(source);
        // The ten settings are the last 40 bytes, so field 0 starts 40 bytes from the end and
        // field 9 starts 4 from it. The type, field 2, is at 4 x 8 = 32 from the end.
        topickit::putInt32(bytes, int(bytes.size()) - 4 * (10 - field), stored);
        MAddRationalGenerator generator;
        serializeFrom(generator, bytes);
        const QList<int> actual{generator.m_nNumberType, generator.m_nNumbersInvolved, generator.m_bAvoidAllPositives,
                                generator.m_bOnlyPositives, generator.m_nSizeIndex};
        QCOMPARE(actual, loaded);
        // The checks are built after loading and so describe the mended settings, not the stored
        // ones.
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(104, 30, 7, addChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MAddRationalGenerator generator;
        // An empty check is passed on purpose of scope: addChecks copies settings when it is
        // called, so one built here would describe the factory set and not the stored values being
        // tried.
        QVERIFY_KIT(hostileSettingsProblem(generator, addStoredFields, kindRun(104, 3, 51, AnswerCheck())));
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
        MAddRationalSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nNumberType = numberType;
        // Index 1 stands for three numbers, so both kinds of later operand position are covered:
        // one inside the chain and one at its end.
        s.m_nNumbersInvolved = 1;
        auto generator = generatorWithSettings<MAddRationalGenerator>(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(104, 12, 61, addChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(104, 12, 62, addChecks(s))));
    }

    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::newRow("base") << "MAddRationalGenerator" << 0 << "Adding and Subtracting Rational Numbers";
        QTest::newRow("decimals") << "MAddDecimalsGenerator" << 1 << "Adding + Subtracting Decimals";
        // The fractions class keeps the base title, unlike the other three subclasses.
        QTest::newRow("fractions") << "MAddFractionsGenerator" << 2 << "Adding and Subtracting Rational Numbers";
        QTest::newRow("mixed numbers") << "MAddMixedNumGenerator" << 3 << "Adding + Subtracting Mixed Numbers";
        QTest::newRow("improper fractions") << "MAddImproperFractionsGenerator" << 4
                                            << "Adding + Subtracting Improper Fractions";
    }
    // Each class record makes its class with its preset and title; it stores exactly the base's
    // block, reloads as itself and generates; its dialog opens on its type.
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(int, numberType);
        QFETCH(QString, description);
        QString problem;
        const std::unique_ptr<MAddRationalGenerator> generator = setFromClassRecord(className, &problem);
        QVERIFY_KIT(problem);
        QCOMPARE(generator->m_nNumberType, numberType);
        QCOMPARE(generator->description().toQString(), description);
        MAddRationalGenerator base;
        // Copies the settings part alone, leaving base a plain base-class object. Equal blocks
        // then show that the subclass writes nothing of its own.
        static_cast<MAddRationalSettings&>(base) = *generator;
        QCOMPARE(generator->settingsData(), base.settingsData());
        QVERIFY_KIT(savedAndReloadedProblem(*generator, kindRun(104, 5, 9, addChecks(*generator))));

        // Moves the generator's settings into the dialog before it is shown, so the radio button
        // reflects the class's type and not the dialog's earlier state.
        generator->settingsToDialog();
        MAddRationalOptions* dialog = generator->dialog();
        dialog->show();
        // Ordered by number type, since numberType indexes it directly.
        static const char* const radios[] = {"IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS",
                                             "IDC_IMPROPERFRACTIONS"};
        QVERIFY(child<QRadioButton>(dialog, radios[numberType])->isChecked());
        dialog->hide();
    }

    void dialogIsBoundToItsForm()
    {
        MAddRationalGenerator generator;
        MAddRationalOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_1",
                     "IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS", "IDC_MIXEDNUMBERS", "IDC_IMPROPERFRACTIONS",
                     "IDC_LIKEDENOM", "IDC_ADDONLY", "IDC_SUBTRACTONLY", "IDC_ADDANDSUBTRACT", "IDC_NEGINPAREN",
                     "IDC_AVOIDADDPOS", "IDC_ALLPOSITIVE", "IDC_CANUSEZERO", "IDC_TWONUM", "IDC_THREENUM",
                     "IDC_FOURNUM"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Adding and Subtracting Rational Numbers"));
        // The slider covers indexes 0 to 8, the same range for which limits() expects a limit of
        // its own.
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
        QTest::addColumn<bool>("likeEnabled");
        // Columns four and five are the state before the click. Avoid is on and all positive off;
        // the click turns the latter on, which must clear the former and change the range from
        // plus-or-minus 8 to 0 to 8.
        QTest::newRow("all positive unchecks avoid") << "IDC_ALLPOSITIVE" << 0 << 1 << 1 << 0 << "0 to 8" << 0 << 1 << false;
        // The escape takes exactly four hex digits, so the 8 after 00B1 is an ordinary character
        // and the text reads as a plus-minus sign and 8.
        QTest::newRow("avoid unchecks all positive") << "IDC_AVOIDADDPOS" << 0 << 1 << 0 << 1 << "\u00B18" << 1 << 0 << false;
        QTest::newRow("all positive off again") << "IDC_ALLPOSITIVE" << 2 << 1 << 0 << 1 << "\u00B18" << 0 << 0 << true;
        // Only the type changes here, yet the label must move from 75 to 100, because the limit
        // depends on both type and size. Like denominators are disabled for integers.
        QTest::newRow("fractions to integers") << "IDC_INTEGERS" << 2 << 6 << 1 << 0 << "\u00B1100" << 1 << 0 << false;
        QTest::newRow("integers to fractions") << "IDC_FRACTIONS" << 0 << 6 << 1 << 0 << "\u00B175" << 1 << 0 << true;
        QTest::newRow("easy keeps improper fractions") << "easy" << 4 << 5 << 1 << 0 << "0 to 8" << 0 << 1 << true;
    }
    // A click runs the dialog's rules once and refreshes the preview.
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
        QFETCH(bool, likeEnabled);
        MAddRationalGenerator generator;
        MAddRationalOptions* dialog = generator.dialog();
        dialog->m_nNumberType = numberType;
        dialog->m_nSizeIndex = sizeIndex;
        dialog->m_bAvoidAllPositives = avoid;
        dialog->m_bOnlyPositives = positive;
        // Pushes the fields into the widgets. Without it the click would toggle a box from its old
        // state instead of the one the row describes.
        dialog->transferData(false);
        // Created after the setup and before the click, so it is watching when the click happens.
        PreviewWatch preview(dialog);
        const QByteArray name = action.toLatin1();
        // The common button base class lets one line serve check boxes, radio buttons and the
        // preset button.
        child<QAbstractButton>(dialog, name.constData())->click();
        QCOMPARE(rangeLabelText(dialog), label);
        QCOMPARE(dialog->m_bAvoidAllPositives, avoidAfter);
        QCOMPARE(dialog->m_bOnlyPositives, positiveAfter);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_AVOIDADDPOS")->isChecked(), avoidAfter != 0);
        QCOMPARE(child<QCheckBox>(dialog, "IDC_LIKEDENOM")->isEnabled(), likeEnabled);
        // The other rows start from or move to different types, so only the preset row can assert
        // that type 4 survives.
        if (action == QLatin1String("easy"))
            QCOMPARE(dialog->m_nNumberType, 4);
        QVERIFY(preview.refreshed());
    }

    // Each box that excludes the other runs its own slot once per click: it has as many
    // connections as a box on the common slot.
    void exclusiveBoxesAreWiredOnce()
    {
        MAddRationalGenerator generator;
        QWidget* dialog = generator.dialog();
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_ALLPOSITIVE", "IDC_CANUSEZERO"));
        QVERIFY_KIT(wiredOnceProblem(dialog, "IDC_AVOIDADDPOS", "IDC_CANUSEZERO"));
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // size, operations, count, parentheses, avoid, zero, only positives
        QTest::newRow("easy") << "easy" << QList<int>{1, 2, 0, 1, 0, 0, 1};
        QTest::newRow("medium") << "medium" << QList<int>{5, 2, 1, 1, 1, 0, 0};
        QTest::newRow("hard") << "hard" << QList<int>{6, 2, 2, 1, 1, 0, 0};
    }
    // A preset leaves the question type, the type of numbers and like denominators alone.
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // The order carries meaning: the first three fields are those a preset must leave alone,
        // and the remaining seven line up with the expected lists in presets_data.
        const SettingsFields<MAddRationalSettings> fields = {
            {"m_bMultipleChoice", &MAddRationalSettings::m_bMultipleChoice},
            {"m_nNumberType", &MAddRationalSettings::m_nNumberType},
            {"m_bLikeDenominators", &MAddRationalSettings::m_bLikeDenominators},
            {"m_nSizeIndex", &MAddRationalSettings::m_nSizeIndex},
            {"m_nOperations", &MAddRationalSettings::m_nOperations},
            {"m_nNumbersInvolved", &MAddRationalSettings::m_nNumbersInvolved},
            {"m_bNegInParen", &MAddRationalSettings::m_bNegInParen},
            {"m_bAvoidAllPositives", &MAddRationalSettings::m_bAvoidAllPositives},
            {"m_bCanUseZero", &MAddRationalSettings::m_bCanUseZero},
            {"m_bOnlyPositives", &MAddRationalSettings::m_bOnlyPositives},
        };
        // The starting values are chosen to differ from what the presets write: subtraction only,
        // no parentheses, zero allowed. A preset that forgot one of these would leave the old
        // value and be noticed.
        MAddRationalSettings before;
        before.m_bMultipleChoice = 1;
        before.m_nNumberType = 3;
        before.m_bLikeDenominators = 1;
        before.m_nOperations = 1;
        before.m_bNegInParen = 0;
        before.m_bCanUseZero = 1;
        // Starts from before and fills the fields from index 3 on with the expected list, so
        // m_nSizeIndex takes its first value and m_bOnlyPositives its last.
        MAddRationalSettings after = settingsWith(before, fields, 3, expected);
        MAddRationalGenerator generator;
        const QByteArray name = button.toLatin1();
        // The dialog is passed twice because it plays two roles: the window holding the button,
        // and the settings object whose fields are compared.
        QVERIFY_KIT(presetProblem<MAddRationalSettings>(generator.dialog(), *generator.dialog(), fields,
                                                         name.constData(), before, after));
    }

    // A question rewrites the set's title and directions and carries its lead text.
    void texts_data()
    {
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("lead");
        QTest::newRow("addition") << 0 << 1 << "Adding Decimals" << "Find each sum." << "Add ";
        QTest::newRow("subtraction") << 1 << 3 << "Subtracting Mixed Numbers" << "Find each difference." << "Subtract ";
        QTest::newRow("both") << 2 << 4 << "Adding + Subtracting Improper Fractions" << "Evaluate each expression."
                              << "Evaluate ";
    }
    void texts()
    {
        QFETCH(int, operations);
        QFETCH(int, numberType);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, lead);
        MAddRationalGenerator generator;
        // Read before a question exists: the set starts with placeholder directions, which the
        // first question replaces.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Add or subtract...which one?"));
        // Operation and type are set in the dialog's copy, and the title, directions and lead text
        // must all follow from these two values.
        generator.dialog()->m_nOperations = operations;
        generator.dialog()->m_nNumberType = numberType;
        generator.dialog()->m_bAvoidAllPositives = 0;
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        // Stops the test before q is dereferenced if no question was made.
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(q->labelText().toQString(), lead);
    }
};

// The class is declared with Q_OBJECT in a source file, so the moc output has to be included after
// it.
VELTO_TEST_CLASS(TstAddRational)
#include "tst_addrational.moc"
