// The order-of-operations generator: ranges, exact answers and divisions, distractors, the stored
// settings, and its options dialog.

#include "archivehelpers.h"
#include "mbinaryrelation.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeneratorthread.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderofopgenerator.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// A missing widget ends the run through qFatal, so callers use the pointer without a null check.
// The lookup needs both the object name and the widget type to match.
template <class T>
T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// An expression that cannot be evaluated gives NaN, and comparisons such as >= or < with NaN are
// false, so the checks built on this value fail instead of passing unnoticed.
double valueOf(const MExpression& e)
{
    double v = 0.0;
    if (!e.approximate(&v, 'x', 0.0))
        return std::nan("");
    return v;
}

// Null unless the choice holds exactly one item; callers verify the pointer before using it.
const MExpression* choiceExpression(const MExpQuestion* q, int index)
{
    const MMathList* list = q->choice(index);
    return list && list->count() == 1 ? list->at(0)->expression() : nullptr;
}

// The question's expression with the listed letter values put in.
MExpression questionWithValues(const MExpQuestion* q)
{
    const MMathList& math = q->questionMath();
    // Works on a copy, so the question keeps its letters and can still be inspected afterwards.
    MExpression e(*math.at(0)->expression());
    for (int i = 1; i < math.count(); ++i) {
        if (const MEquation* eq = math.at(i)->equation()) {
            MExpression letter(eq->left());
            // An entry such as a = 3 has the letter on its left side; the first character of that
            // side's text names what is replaced by the right side.
            e.substitute(letter.toPlainText().charAt(0), eq->right(), 1);
        }
    }
    return e;
}

// Every quotient of integers divides exactly by a divisor other than 0 and 1.
void checkIntegerDivisions(const MExpression& e)
{
    // 12 / 4 passes because 3 is whole, while 7 / 2 = 3.5 lies 0.5 from the nearest integer.
    // Rounding n / d leaves room for the error of double division. A failed check returns from
    // this call only, so an outer call goes on with its other operands, but the failure stays
    // recorded.
    if (e.kind() == KindQuotient) {
        const double n = valueOf(*e.operands().at(0));
        const double d = valueOf(*e.operands().at(1));
        QVERIFY2(d != 0.0 && d != 1.0, "divisor 0 or 1");
        QVERIFY2(std::fabs(n / d - std::round(n / d)) < 1e-9, "inexact division");
    }
    for (const MExpression* operand : e.operands())
        checkIntegerDivisions(*operand);
}

// The settings exist twice, in the generator and in its options dialog, and generateQuestion()
// works from the dialog's copy. The cast assigns just the settings part of the generator, then
// settingsToDialog() carries it over; without that step the questions would follow the dialog's
// defaults.
std::unique_ptr<MOrderOfOpGenerator> makeGenerator(const MOrderOfOpSettings& settings)
{
    auto generator = std::make_unique<MOrderOfOpGenerator>();
    static_cast<MOrderOfOpSettings&>(*generator) = settings;
    generator->settingsToDialog();
    return generator;
}

// A seeded set made on the calling thread, as the options dialog makes it: one numbered line per
// question with its choices and the correct one marked.
QString generatedSetText(const MOrderOfOpSettings& settings, int count, unsigned seed)
{
    auto generator = makeGenerator(settings);
    generator->setStartNumber(1);
    generator->setAnswersRevealed(1);
    // Seeded after the generator is built and right before the work starts, so that nothing done
    // during setup can shift the random sequence. The seed belongs to this thread, which is why
    // the set must be made here and not on a worker.
    threadSrand(seed);
    MRegenerateThreadController controller(false);
    controller.addWork(generator.get(), count);
    controller.startSync();
    controller.finish();
    QString text;
    for (int i = 0; i < generator->questionCount(); ++i) {
        MExpQuestion* q = generator->questionAt(i);
        // Exactly one line break is added per question; seededSetsKeepTheirQuestions() counts the
        // breaks to check the size of the set.
        text += QString::number(q->number()) + QStringLiteral(". ") + q->plainText().toQString() + QLatin1Char('\n');
    }
    return text;
}

} // namespace

class TstOrderOfOp : public QObject
{
    Q_OBJECT

private slots:
    void avoidNegativesSmallRange_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        for (int type = 0; type <= 4; ++type) {
            QTest::addRow("numeric type %d", type) << type << 0;
            QTest::addRow("algebraic type %d", type) << type << 1;
        }
    }
    // Takes the smallest number range together with the highest steps index used in these tests,
    // where subtraction and distractors have the least room to stay at or above zero.
    void avoidNegativesSmallRange()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        MOrderOfOpSettings s;
        s.numberType = numberType;
        s.algebraic = algebraic;
        s.avoidNegatives = 1;
        s.sizeIndex = 0;
        s.stepsIndex = 3;
        s.multipleChoice = 1;
        auto generator = makeGenerator(s);
        int low = 0;
        int high = 0;
        generator->numberRange(low, high);
        QCOMPARE(low, 1);
        QCOMPARE(high, 4);
        // The seed changes with the number type, so the types draw different sequences; the
        // numeric and algebraic rows of one type share a seed.
        threadSrand(17 + numberType);
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
            QVERIFY(q);
            // The wrong choices are checked as well as the correct one, since a negative
            // distractor would break the setting just the same.
            for (int c = 0; c < 5; ++c) {
                const MExpression* choice = choiceExpression(q.get(), c);
                QVERIFY(choice);
                QVERIFY2(valueOf(*choice) >= 0.0, qPrintable(QString::number(valueOf(*choice))));
            }
        }
    }

    void answersMatchTheirExpressions_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::addColumn<int>("avoidNegatives");
        for (int type = 0; type <= 4; ++type) {
            for (int algebraic = 0; algebraic <= 1; ++algebraic)
                QTest::addRow("type %d %s", type, algebraic ? "algebraic" : "numeric") << type << algebraic << 0;
        }
        QTest::newRow("integers without negatives") << 0 << 0 << 1;
    }
    // No answer lies near 0, integer division is exact, and the answer is the expression's value.
    void answersMatchTheirExpressions()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        QFETCH(int, avoidNegatives);
        // Seeded once per row, so the six sizes continue one sequence: a change in how many
        // numbers one size draws also changes the questions of the sizes after it. Type 2
        // algebraic, for example, starts from 1000 + 14 + 1 = 1015.
        threadSrand(1000 + numberType * 7 + algebraic);
        for (int size = 0; size <= 5; ++size) {
            MOrderOfOpSettings s;
            s.numberType = numberType;
            s.algebraic = algebraic;
            s.avoidNegatives = avoidNegatives;
            s.useAbsoluteValue = 1;
            s.sizeIndex = size;
            // Even sizes use division style 0 and odd sizes style 1, which covers both without
            // another loop.
            s.divisionStyle = size % 2;
            auto generator = makeGenerator(s);
            for (int i = 0; i < 50; ++i) {
                // Set in the dialog's copy, the one generation reads, so the steps index runs
                // through 0 to 3 without building a new generator.
                generator->dialog()->stepsIndex = i % 4;
                std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
                QVERIFY(q);
                const MExpression* answer = choiceExpression(q.get(), q->correctChoice());
                QVERIFY(answer);
                const double a = valueOf(*answer);
                // Keeps answers away from 0; a NaN from valueOf() fails here too.
                QVERIFY2(std::fabs(a) >= 0.1, qPrintable(QString::number(a)));
                const MExpression e = questionWithValues(q.get());
                if (numberType == 0 && !algebraic)
                    checkIntegerDivisions(e);
                MExactValue exact;
                // Where the evaluator finds a fraction, the answer is held to a tolerance of 1e-9;
                // decimals that stay doubles and expressions it refuses are compared by their
                // approximate value at 1e-6. The factor |v| + 1 makes the tolerance relative for
                // large values without letting it vanish near 0: for v = 99 the exact branch
                // allows 1e-7.
                if (evaluateExact(e, numberType == 1, &exact) == 1 && exact.exact) {
                    const double v = double(exact.numerator) / double(exact.denominator);
                    QVERIFY2(std::fabs(a - v) <= (std::fabs(v) + 1) * 1e-9,
                             qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(v)));
                } else {
                    const double v = valueOf(e);
                    QVERIFY2(std::fabs(a - v) <= (std::fabs(v) + 1) * 1e-6,
                             qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(v)));
                }
            }
        }
    }

    // What a seed generates stays as it was (a digest of the printed set; a failure shows the text),
    // also for a large set in a small range, where many draws are refused as duplicates.
    void seededSetsKeepTheirQuestions_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("algebraic");
        QTest::addColumn<int>("multipleChoice");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integers, multiple choice") << 0 << 0 << 1 << 1 << 6 << 1 << QStringLiteral("acc6cb157a2f8564f120d64d99994bce");
        QTest::newRow("fractions, free response") << 2 << 0 << 0 << 2 << 6 << 2 << QStringLiteral("53c24f5153cdb28d2470bf5d48490c8d");
        QTest::newRow("evaluating with decimals") << 1 << 1 << 1 << 3 << 5 << 3 << QStringLiteral("ff4b8c5b93d18b2d0e5bf248fb53cab0");
        QTest::newRow("120 integers in the smallest range") << 0 << 0 << 1 << 0 << 120 << 4 << QStringLiteral("a6a6396316c377f0a5d1bc2f39ecab91");
    }

    void seededSetsKeepTheirQuestions()
    {
        QFETCH(int, numberType);
        QFETCH(int, algebraic);
        QFETCH(int, multipleChoice);
        QFETCH(int, sizeIndex);
        QFETCH(int, count);
        QFETCH(int, seed);
        QFETCH(QString, expected);
        MOrderOfOpSettings s;
        s.numberType = numberType;
        s.algebraic = algebraic;
        s.multipleChoice = multipleChoice;
        s.sizeIndex = sizeIndex;
        s.stepsIndex = 1;
        const QString text = generatedSetText(s, count, unsigned(seed));
        // Checked before the digest, so that a set that came out too short is reported by its
        // count and not as changed text.
        QCOMPARE(text.count(QLatin1Char('\n')), count);
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        // The digest covers numbering, wording, choices and the marked answer, so a single extra
        // random draw can change it. The message starts with the new digest, which is the value to
        // put in the row when a change of the questions is intended.
        QVERIFY2(digest == expected, qPrintable(digest + QLatin1Char('\n') + text));
    }

    void algebraicQuestionsListTheirLetters()
    {
        MOrderOfOpSettings s;
        s.algebraic = 1;
        auto generator = makeGenerator(s);
        threadSrand(5);
        for (int i = 0; i < 100; ++i) {
            std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
            QVERIFY(q);
            const MMathList& math = q->questionMath();
            // At least two different letters, and below exactly one equation for each of them: a
            // letter without a value could not be evaluated.
            QVERIFY(math.at(0)->expression()->variableCount(true, true) >= 2);
            int equations = 0;
            for (int k = 1; k < math.count(); ++k)
                equations += math.at(k)->equation() ? 1 : 0;
            QCOMPARE(equations, math.at(0)->expression()->variableCount(true, true));
        }
        QCOMPARE(generator->description().toQString(), QStringLiteral("Evaluating Expressions with Integers"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Evaluate each using the values given."));
    }

    // Version 1 numbered the types differently: its 1 loads as 4 and its 2 as 1, while 3 keeps its
    // meaning. Values outside the range are clamped to the nearest end, so type 77 becomes 4, size
    // -5 becomes 0 and size 1000000 becomes 5.
    void storedSettings_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("sizeIndex");
        QTest::newRow("v1 type 1 is improper fractions") << 1 << 1 << 1 << 4 << 1;
        QTest::newRow("v1 type 2 is decimals") << 1 << 2 << 1 << 1 << 1;
        QTest::newRow("v1 type 3 kept") << 1 << 3 << 1 << 3 << 1;
        QTest::newRow("v2 type 1 kept") << 2 << 1 << 1 << 1 << 1;
        QTest::newRow("out of range clamped") << 2 << 77 << -5 << 4 << 0;
        QTest::newRow("huge size clamped") << 2 << 0 << 1000000 << 0 << 5;
    }
    void storedSettings()
    {
        QFETCH(int, version);
        QFETCH(int, storedType);
        QFETCH(int, storedSize);
        QFETCH(int, numberType);
        QFETCH(int, sizeIndex);
        MOrderOfOpGenerator source;
        // The bytes of a default generator serve as a template whose tail is then patched. The
        // comparison below pins the layout first, because the offsets mean something only while
        // the last 44 bytes are eleven 4-byte integers.
        QByteArray bytes = serializedBytes(source);
        // Version 2, then the ten defaults.
        QCOMPARE(spacedHex(bytes.right(44)),
                 spacedHex(hexBytes("02000000 00000000 00000000 00000000 01000000 01000000 00000000 00000000 "
                                    "00000000 01000000 01000000")));
        // Writes the integer with its lowest byte first, counting from the end so that whatever
        // precedes the settings does not matter. -5 becomes fb ff ff ff.
        auto put = [&bytes](int offsetFromEnd, int value) {
            for (int b = 0; b < 4; ++b)
                bytes[bytes.size() - offsetFromEnd + b] = char((unsigned(value) >> (8 * b)) & 0xff);
        };
        // Offset 44 is the version, 36 the second of the ten settings and 8 the ninth; adding a
        // setting at the end would shift all three.
        put(44, version);
        put(36, storedType);
        put(8, storedSize);
        MOrderOfOpGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.numberType, numberType);
        QCOMPARE(loaded.sizeIndex, sizeIndex);
        // Loading has to fill the dialog's copy as well, since generation reads that one.
        QCOMPARE(loaded.dialog()->numberType, numberType);
        QCOMPARE(loaded.dialog()->sizeIndex, sizeIndex);

        // One above the version written today: loading must throw instead of reading a layout it
        // does not know.
        put(44, 3);
        MOrderOfOpGenerator future;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(future, bytes));
    }

    void subclassesKeepTheirNameAndPreset()
    {
        std::unique_ptr<CObject> object(MOrderOfOpImproperFractionsGenerator::classRecord()->createObject());
        auto* generator = dynamic_cast<MOrderOfOpGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->numberType, 4);
        // Creating the object sets the type in the generator alone; the dialog still has its
        // default 0. After the round trip below the loaded copy has 4 in its dialog as well,
        // because loading carries the settings over.
        QCOMPARE(generator->dialog()->numberType, 0);
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(generator)));
        QCOMPARE(copy->runtimeClass(), MOrderOfOpImproperFractionsGenerator::classRecord());
        QCOMPARE(static_cast<MOrderOfOpGenerator*>(copy.get())->dialog()->numberType, 4);
    }

    // Settings that admit no question end generation with none instead of retrying for ever.
    void impossibleSettingsGiveNoQuestion()
    {
        MOrderOfOpGenerator generator;
        // Outside the types 0 to 4 and put straight into the dialog, so the clamping done on
        // loading does not correct it.
        generator.dialog()->numberType = 7;
        threadSrand(11);
        QVERIFY(!generator.generateQuestion());
    }

    void avoidNegativesDisablesBothBoxes()
    {
        MOrderOfOpGenerator generator;
        MOrderOfOpOptions* dialog = generator.dialog();
        dialog->avoidNegatives = 0;
        dialog->useAbsoluteValue = 1;
        dialog->parenthesizeNegatives = 1;
        // With false the values go from the dialog's members to its widgets. Without this call the
        // boxes would not show the settings made above, and the clicks would start from another
        // state.
        dialog->transferData(false);
        auto* noNeg = child<QCheckBox>(dialog, "IDC_NONEG");
        auto* abs = child<QCheckBox>(dialog, "IDC_USEABS");
        auto* paren = child<QCheckBox>(dialog, "IDC_USEPAREN");
        QVERIFY(abs->isChecked() && paren->isChecked());

        noNeg->click();
        // The click updates the members as well as the widgets: both dependent settings drop to 0,
        // so neither can stay in force behind a disabled box.
        QCOMPARE(dialog->avoidNegatives, 1);
        QCOMPARE(dialog->useAbsoluteValue, 0);
        QCOMPARE(dialog->parenthesizeNegatives, 0);
        QVERIFY(!abs->isChecked() && !abs->isEnabled());
        QVERIFY(!paren->isChecked() && !paren->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "rangeLabel")->text(), QStringLiteral("1 to 6"));

        noNeg->click();
        // Switching back enables the boxes but does not restore their checks, although both were
        // set before the first click.
        QVERIFY(!abs->isChecked() && abs->isEnabled());
        QVERIFY(!paren->isChecked() && paren->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "rangeLabel")->text(), QStringLiteral("-6 to 6"));
    }

    void hardPresetAndPreviewFollowChanges()
    {
        std::unique_ptr<CObject> object(MOrderOfOpDecimalsGenerator::classRecord()->createObject());
        auto* generator = static_cast<MOrderOfOpGenerator*>(object.get());
        // The class presets decimals in the generator only, so its settings are copied to the
        // dialog first and then shown in the widgets by transferData(false).
        generator->settingsToDialog();
        MOrderOfOpOptions* dialog = generator->dialog();
        dialog->transferData(false);
        // Seeded before the click, because the click makes a new example.
        threadSrand(3);
        child<QRadioButton>(dialog, "IDC_NUMOP4")->click();
        QCOMPARE(dialog->stepsIndex, 2);
        QVERIFY(dialog->example(0));
        // A numeric question holds the expression alone; an algebraic one adds the values of its
        // letters, which is what the count above 1 shows after the hard preset.
        QCOMPARE(dialog->example(0)->questionMath().count(), 1);

        child<QPushButton>(dialog, "hard")->click();
        QVERIFY(child<QRadioButton>(dialog, "IDC_ALGEBRAIC")->isChecked());
        QCOMPARE(dialog->algebraic, 1);
        // The hard preset switches to algebraic questions but leaves the number type of the class,
        // decimals, as it was.
        QCOMPARE(dialog->numberType, 1);
        QVERIFY(dialog->example(0));
        QVERIFY(dialog->example(0)->questionMath().count() > 1);
        // The generator's own copy waits for acceptance.
        QCOMPARE(generator->algebraic, 0);
    }
};

VELTO_TEST_CLASS(TstOrderOfOp)
#include "tst_orderofop.moc"
