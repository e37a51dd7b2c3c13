// The distributive property and simplifying variable expressions: answer keys by the test's own
// polynomial arithmetic at every preset and over a table of options, the distributed factor and
// its place, the extra term, the subclass, the stored settings and copies, and the options dialog.

#include "mdistributivepropgenerator.h"
#include "testpolynomial.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

using DistributiveSettings = MDistributivePropSettings;

// The caller owns the generator; worksheetToLookAt releases that ownership so that it can keep
// several sets in one list.
std::unique_ptr<MDistributivePropGenerator> makeDistributive(const DistributiveSettings& settings)
{
    return generatorWithSettings<MDistributivePropGenerator>(settings);
}

// The format and the question type are written after the preset is applied, because a preset
// brings its own number format (the presets test expects Integers after each button) and would
// otherwise overwrite the one the caller asked for.
DistributiveSettings distributivePresetSettings(int preset, int numberFormat)
{
    DistributiveSettings s = dialogPresetSettings<MDistributivePropGenerator, DistributiveSettings>(preset);
    s.numberFormat = numberFormat;
    s.questionType = 1;
    return s;
}

TopicRun distributiveRun(int count, unsigned seed)
{
    return kindRun(MDistributivePropGenerator::IdentityKind, count, seed,
                   [](const MExpQuestion& q) { return keyIsExpansion(q, false); });
}

// The order is a contract. Every list of seven integers in these tests is read by position through
// this table, and storedSettings also uses it as the order of the fields in the saved bytes. A
// field added or moved here needs the same change in all those lists.
const SettingsFields<DistributiveSettings> distributiveFields = {
    {"questionType", &DistributiveSettings::questionType},
    {"sizeOfNumbers", &DistributiveSettings::sizeOfNumbers},
    {"numberFormat", &DistributiveSettings::numberFormat},
    {"complexity", &DistributiveSettings::complexity},
    {"distributeVariable", &DistributiveSettings::distributeVariable},
    {"leftOnly", &DistributiveSettings::leftOnly},
    {"alwaysNegative", &DistributiveSettings::alwaysNegative},
};

// The list needs a value for each entry of distributiveFields, in that order. For example {1, 3,
// 0, 2, 1, 1, 0} gives question type 1, size index 3, integers, complexity 2, variable factors on,
// left only on and negative factors off.
DistributiveSettings distributiveSettingsFrom(const QList<int>& values)
{
    DistributiveSettings s;
    for (int i = 0; i < distributiveFields.size(); ++i)
        s.*(distributiveFields.at(i).second) = values.at(i);
    return s;
}

// A distributed product as written: the factor, the binomial and whether the factor comes first.
struct Distributed
{
    // The product of all operands except the sum, so a factor written in several parts still
    // counts as one polynomial.
    TestPolynomial factor;
    // Points into the question's own expression and owns nothing, so the question must outlive
    // this record.
    const MExpression* binomial = nullptr;
    bool factorFirst = true;
};

// The products of a factor and a sum in the question, in written order.
void collectDistributed(const MExpression& e, QList<Distributed>* out)
{
    // Only a product with a sum directly among its operands is recorded. A plain product such as
    // 3x finds no sum, leaves sumAt at -1 and falls through to the recursion below.
    if (e.kind() == KindProduct) {
        int sumAt = -1;
        // The scan does not stop at a match, so with several sums the last one becomes the
        // binomial and the earlier ones are multiplied into the factor.
        for (int i = 0; i < e.operands().count(); ++i)
            sumAt = e.operands().at(i)->kind() == KindSum ? i : sumAt;
        if (sumAt >= 0) {
            Distributed d;
            // Starts at 1, the neutral value for the multiplication in the loop below.
            d.factor = TestPolynomial::constant(ExactFraction::of(1));
            for (int i = 0; i < e.operands().count(); ++i) {
                if (i != sumAt)
                    d.factor = d.factor * polynomialOf(*e.operands().at(i));
            }
            d.binomial = e.operands().at(sumAt);
            // Index 0 means the sum is written first. In (x + 2) times 3 sumAt is 0 and the factor
            // comes after; in 3(x + 2) sumAt is 1 and the factor comes first.
            d.factorFirst = sumAt > 0;
            out->append(d);
            // Stops the descent, so nothing inside a recorded product is recorded a second time.
            return;
        }
    }
    // Operands are visited from left to right, which is what keeps the list in written order.
    for (const MExpression* o : e.operands())
        collectDistributed(*o, out);
}

// The records borrow from q through their binomial pointers, so they may be used only while q
// exists.
QList<Distributed> distributedOf(const MExpQuestion& q)
{
    QList<Distributed> out;
    collectDistributed(questionExpressionOf(q), &out);
    return out;
}

// True for a single term with an empty monomial: 3 passes, 3x fails because its monomial is not
// empty, and x + 3 fails because it has two terms. A polynomial that is not ok, or has no terms,
// also gives false, and the order of the checks keeps begin() from being read on an empty one.
bool isNumber(const TestPolynomial& p)
{
    return p.ok() && p.termCount() == 1 && p.terms().begin()->first.empty();
}

// Returns the coefficient of the first term and does not look at its monomial, so 3x would give 3.
// There must be at least one term, since begin() is dereferenced without a check; isNumber
// establishes both conditions.
ExactFraction numberOf(const TestPolynomial& p)
{
    return p.terms().begin()->second;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its namesake. The class has no data members: each test builds its own generators, so the
// tests do not depend on their order.
class TstDistributiveProp : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MDistributivePropGenerator", "MSimplifyVariableExpressionsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The callback ignores the generator it is handed, because the same question kind and the
        // same key check serve both classes.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return distributiveRun(0, 0); }));
    }

    // The fields column has two meanings. Rows for a preset hold one number, the number format,
    // while NoPreset rows hold all seven settings. The loops give nine rows and five more are
    // listed by hand.
    void answersAreCollected_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<int>>("fields");
        // Both tables are indexed directly, by number format here and by preset value below, so
        // their entries must stay in step with those values.
        const char* const formats[] = {"integers", "fractions", "decimals"};
        const char* const presets[] = {"", "easy", "medium", "hard"};
        for (int preset = Easy; preset <= Hard; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s, %s", presets[preset], formats[format]) << preset << QList<int>{format};
        }
        // Settings in field order: type, size, format, complexity, variable factor, left only,
        // negative factor.
        QTest::newRow("distribute once, either side") << int(NoPreset) << QList<int>{1, 3, 0, 1, 0, 0, 0};
        QTest::newRow("distribute a variable, fractions") << int(NoPreset) << QList<int>{1, 2, 1, 1, 1, 0, 0};
        // Variable factors and negative factors are both on here; negativeFactorsOnly checks
        // separately that the negative option wins.
        QTest::newRow("negative factors, decimals, twice") << int(NoPreset) << QList<int>{1, 4, 2, 3, 1, 0, 1};
        // Size index 8 is the slider's maximum, as dialogIsBoundToItsForm checks, so this row
        // covers the top of the range.
        QTest::newRow("combine with a variable factor") << int(NoPreset) << QList<int>{1, 8, 0, 2, 1, 1, 0};
        QTest::newRow("smallest numbers, twice") << int(NoPreset) << QList<int>{1, 0, 0, 3, 0, 1, 0};
    }
    // The correct choice is the question expanded and collected; no other choice is.
    void answersAreCollected()
    {
        QFETCH(int, preset);
        QFETCH(QList<int>, fields);
        // The preset column decides how fields is read: as a full settings list for NoPreset,
        // otherwise as a single format in place 0.
        const DistributiveSettings s =
            preset == NoPreset ? distributiveSettingsFrom(fields) : distributivePresetSettings(preset, fields.at(0));
        auto generator = makeDistributive(s);
        // The seed, from 0 to 9999, is derived from the row's name, so rows normally draw
        // different questions. Renaming a row changes the questions it tests.
        const unsigned seed = unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000);
        QVERIFY_KIT(generateTopicQuestions(*generator, distributiveRun(250, seed)));
    }

    // The defaults give like terms such as 7x - 3x with numbers in [-10, 10]; the subclass gives
    // the same questions under its own title.
    void defaultsGiveLikeTerms()
    {
        MDistributivePropGenerator generator;
        generator.settingsToDialog();
        QCOMPARE(coefficientLimit(generator), 10);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(generator, distributiveRun(200, 3), &questions));
        for (const auto& q : questions) {
            const MExpression& e = questionExpressionOf(*q);
            // No product of a factor and a sum may appear, so the default questions leave nothing
            // to distribute.
            QVERIFY(distributedOf(*q).isEmpty());
            QVERIFY(polynomialOf(e).largestExponent() <= 1);
            for (const MExpression* term : writtenTerms(e)) {
                // A binomial of the sum of two binomials, or one term.
                for (const MExpression* inner : writtenTerms(*term)) {
                    // Each coefficient must be a whole number, not zero and at most 10 in size.
                    // For 7x - 3x both 7 and 3 pass whichever sign the second is read with, while
                    // a zero, a fraction or 11 would fail.
                    const ExactFraction c = coefficientOf(*inner);
                    QVERIFY2(c.isWhole() && c.n != 0 && std::llabs(c.n) <= 10, qPrintable(c.text()));
                }
            }
        }
        // The object is created through its class record and owned by the CObject pointer;
        // simplifying only borrows it, so object must stay in scope until the end of the test.
        std::unique_ptr<CObject> object(MSimplifyVariableExpressionsGenerator::classRecord()->createObject());
        auto* simplifying = static_cast<MDistributivePropGenerator*>(object.get());
        QCOMPARE(simplifying->description().toQString(), QStringLiteral("Simplifying Variable Expressions"));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Using The Distributive Property"));
        QCOMPARE(simplifying->directions().toQString(), QStringLiteral("Simplify each expression."));
        simplifying->settingsToDialog();
        TopicQuestions same;
        // The count of 200 and the seed of 3 must equal those of the first run, because the texts
        // are compared question by question below.
        QVERIFY_KIT(generateTopicQuestions(*simplifying, distributiveRun(200, 3), &same));
        QCOMPARE(topickit::questionTexts(same), topickit::questionTexts(questions));
        QCOMPARE(same.front()->labelText().toQString(), QStringLiteral("Simplify: "));
    }

    void negativeFactorsOnly_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::newRow("distribute once") << 1;
        QTest::newRow("and combine") << 2;
        QTest::newRow("twice") << 3;
    }
    // "Always distribute a negative" with "Can distribute a variable": every distributed factor is a
    // negative number, never a multiple of x.
    void negativeFactorsOnly()
    {
        QFETCH(int, complexity);
        // Variable factors are switched on on purpose: without that, the absence of multiples of x
        // would prove nothing about the negative option.
        auto generator = makeDistributive(distributiveSettingsFrom({1, 3, 0, complexity, 1, 0, 1}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, distributiveRun(200, 5 + unsigned(complexity)), &questions));
        for (const auto& q : questions) {
            const QList<Distributed> products = distributedOf(*q);
            // Complexity 3 distributes twice and so gives two products; 1 and 2 give one, the
            // extra term of 2 not being a product with a sum.
            QCOMPARE(products.size(), complexity == 3 ? 2 : 1);
            for (const Distributed& d : products) {
                // isNumber comes first so that numberOf is reached only for a single constant
                // term; -4 passes, while 4 and -4x fail.
                QVERIFY2(isNumber(d.factor) && numberOf(d.factor).n < 0, qPrintable(d.factor.text()));
                // The count is taken after conversion to a polynomial, where like terms merge, so
                // it also shows that the two terms of the binomial are unlike.
                QCOMPARE(polynomialOf(*d.binomial).termCount(), 2);
            }
        }
    }

    void factorPlaceAndValue_data()
    {
        QTest::addColumn<int>("leftOnly");
        QTest::addColumn<int>("distributeVariable");
        QTest::newRow("either side, numbers") << 0 << 0;
        QTest::newRow("left only, numbers") << 1 << 0;
        QTest::newRow("either side, variable factors") << 0 << 1;
    }
    // With leftOnly off about one question in three puts the factor after the binomial; a
    // distributed number is never 0 or 1, a variable factor is x times a number (which may be 1).
    void factorPlaceAndValue()
    {
        QFETCH(int, leftOnly);
        QFETCH(int, distributeVariable);
        // Size index 0 stands for the smallest numbers, where a factor of 0 or 1 would be most
        // likely to turn up if it were not excluded.
        auto generator = makeDistributive(distributiveSettingsFrom({1, 0, 0, 1, distributeVariable, leftOnly, 0}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, distributiveRun(400, 7), &questions));
        int after = 0;
        int variableFactors = 0;
        for (const auto& q : questions) {
            const QList<Distributed> products = distributedOf(*q);
            QCOMPARE(products.size(), 1);
            const Distributed& d = products.at(0);
            after += d.factorFirst ? 0 : 1;
            QCOMPARE(d.factor.termCount(), 1);
            // Reading the first term is valid because the line above has established that there is
            // exactly one. The names refer into d.factor, which lives in products.
            const auto& [monomial, value] = *d.factor.terms().begin();
            // An empty monomial means a plain number. Only 0 and 1 are ruled out, so -1 is an
            // acceptable factor.
            if (monomial.empty()) {
                QVERIFY2(!value.isZero() && !(value == ExactFraction::of(1)), qPrintable(value.text()));
            } else {
                ++variableFactors;
                QCOMPARE(TestPolynomial::degreeOf(monomial), 1);
            }
        }
        // One third of 400 questions is about 133, and the band from 100 to 180 leaves room for
        // chance. The fixed seed makes the count repeatable, but a change in the order of random
        // draws can move it.
        if (leftOnly)
            QCOMPARE(after, 0);
        else
            QVERIFY2(after >= 100 && after <= 180, qPrintable(QString::number(after)));
        // The band of 120 to 200 accepts variable factors in 30 to 50 percent of the 400
        // questions.
        if (distributeVariable)
            QVERIFY2(variableFactors >= 120 && variableFactors <= 200, qPrintable(QString::number(variableFactors)));
        else
            QCOMPARE(variableFactors, 0);
    }

    // Complexity 2 with a variable factor: the product is quadratic and the extra term a multiple
    // of x or x^2, never a bare number; beside a number factor it is a number or a multiple of x.
    void combiningAddsATermOfTheRightDegree()
    {
        auto generator = makeDistributive(distributiveSettingsFrom({1, 3, 0, 2, 1, 1, 0}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, distributiveRun(300, 9), &questions));
        int quadratic = 0;
        for (const auto& q : questions) {
            const MExpression& e = questionExpressionOf(*q);
            QCOMPARE(e.kind(), int(KindSum));
            QCOMPARE(e.operands().count(), 2);
            // Being a product is not enough to identify the distributed part, since an extra term
            // such as 3x may be a product too; it must also contain a sum. In 3x + 2x(x + 4)
            // operand 0 has no sum, so productAt is 1 and the extra term is operand 0.
            const int productAt = e.operands().at(0)->kind() == KindProduct && e.operands().at(0)->containsKind(KindSum) ? 0 : 1;
            const TestPolynomial product = polynomialOf(*e.operands().at(productAt));
            const MExpression& extra = *e.operands().at(1 - productAt);
            const int extraDegree = writtenDegree(extra);
            // The degree of the product shows which kind of factor was drawn: 2x(x + 4) expands to
            // 2x^2 + 8x with exponent 2, while 5(x + 4) stays at exponent 1.
            if (product.largestExponent() == 2) {
                ++quadratic;
                QVERIFY2(extraDegree == 1 || extraDegree == 2, qPrintable(topickit::describe(*q)));
            } else {
                QVERIFY2(extraDegree == 0 || extraDegree == 1, qPrintable(topickit::describe(*q)));
            }
        }
        // Makes sure the quadratic branch was really exercised, in more than a fifth of the 300
        // questions.
        QVERIFY(quadratic > 60);
    }

    // Version 1 and the seven defaults, for both classes; a newer version is refused; loading
    // clamps the complexity (and the rest but the size index) to what the dialog offers.
    void storedSettings()
    {
        const char* golden = "01000000 00000000 03000000 00000000 00000000 00000000 01000000 00000000";
        MDistributivePropGenerator source;
        // Both classes are compared with the same block, so the subclass must keep the stored
        // layout and defaults of its base.
        QVERIFY_KIT(settingsBlockProblem(source, golden));
        QVERIFY_KIT(futureVersionProblem(source, 7));
        std::unique_ptr<CObject> object(MSimplifyVariableExpressionsGenerator::classRecord()->createObject());
        auto* simplifying = static_cast<MDistributivePropGenerator*>(object.get());
        QVERIFY_KIT(settingsBlockProblem(*simplifying, golden));
        QVERIFY_KIT(futureVersionProblem(*simplifying, 7));
        QVERIFY_KIT(savedAndReloadedProblem(*simplifying, distributiveRun(5, 11)));

        QByteArray bytes = serializedBytes(source);
        const int end = int(bytes.size());
        const QList<int> stored = {-2, 11, 3, -5, 2, -1, 6};
        // The seven settings are the last 28 bytes, four bytes each: i = 0 is written at end - 28
        // and i = 6 at end - 4.
        for (int i = 0; i < stored.size(); ++i)
            topickit::putInt32(bytes, end - 4 * (7 - i), stored.at(i));
        MDistributivePropGenerator loaded;
        serializeFrom(loaded, bytes);
        // Pairs with stored by position. Complexity -5 rises to 0, format 3 falls to 2 and the
        // switches 2, -1 and 6 become 1, 0 and 1, while size index 11 comes back unchanged.
        const QList<int> expected = {0, 11, 2, 0, 1, 0, 1};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(loaded.*(distributiveFields.at(i).second), expected.at(i));
            // Loading must update the dialog's copy as well as the generator's, so that the dialog
            // opens with the clamped values.
            QCOMPARE(loaded.dialog()->*(distributiveFields.at(i).second), expected.at(i));
        }
        // end - 16 is the place of complexity, field 3. The first load tried a value below its
        // range; 9 tries the upper end.
        topickit::putInt32(bytes, end - 16, 9);
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.complexity, 3);
    }

    void copiesMakeTheSameQuestions()
    {
        // Format 2 puts decimals into the questions, which gives the comma check something to act
        // on, and complexity 3 uses the longest form with two products.
        auto generator = makeDistributive(distributiveSettingsFrom({1, 3, 2, 3, 1, 0, 0}));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, distributiveRun(12, 13)));
        QVERIFY_KIT(commaDecimalProblem(*generator, distributiveRun(12, 17)));
    }

    void hostileStoredSettings_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("distributive property") << QStringLiteral("MDistributivePropGenerator");
        QTest::newRow("simplifying variable expressions") << QStringLiteral("MSimplifyVariableExpressionsGenerator");
    }
    void hostileStoredSettings()
    {
        QFETCH(QString, className);
        const QByteArray name = className.toLatin1();
        // Runs before the lookup below, whose result is used without a null check, so a class that
        // is not registered is meant to be reported here first.
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = static_cast<MDistributivePropGenerator*>(object.get());
        // The number beside each field is its highest value: 8 is the slider's maximum, and the
        // others equal the upper limits seen in storedSettings.
        const QList<StoredSetting> fields = {
            {"questionType", 1},       {"sizeOfNumbers", 8}, {"numberFormat", 2},   {"complexity", 3},
            {"distributeVariable", 1}, {"leftOnly", 1},      {"alwaysNegative", 1},
        };
        QVERIFY_KIT(hostileSettingsProblem(*generator, fields, distributiveRun(3, 19)));
    }

    void questionFormat()
    {
        auto generator = makeDistributive(DistributiveSettings());
        fillSet(*generator, 3, 23);
        QCOMPARE(generator->questionAt(0)->format(), 9);
        // The change must reach three places: the generator's setting, the dialog's copy and the
        // questions already made. Question 0 reads 9 before this call and 8 after it.
        generator->setQuestionFormat(8);
        QCOMPARE(generator->questionType, 1);
        QCOMPARE(generator->dialog()->questionType, 1);
        QCOMPARE(generator->questionAt(0)->format(), 8);
        // A different format number must leave the dialog's question type as the previous call set
        // it.
        generator->setQuestionFormat(11);
        QCOMPARE(generator->dialog()->questionType, 1);
    }

    // Dialog ------------------------------------------------------------------------------------

    void dialogIsBoundToItsForm()
    {
        MDistributivePropGenerator generator;
        MDistributivePropOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "numRange", "directions", "preview", "moreExamples",
                     "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "IDC_DISTVAR", "IDC_LEFTONLY", "IDC_NEG",
                     "IDC_ADDLIKETERMS", "IDC_DISTONE", "IDC_DISTANDADD", "IDC_DISTTWO"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Using the Distributive Property"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        // The range column ties the size index to the label shown: index 3 reads as plus or minus
        // 10 and index 2 as plus or minus 8.
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QString>("range");
        // In field order; the question type (1) stays, Decimals return to Integers.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 3, 0, 0, 0, 1, 0} << QStringLiteral("\u00B110");
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 2, 0, 2, 0, 1, 0} << QStringLiteral("\u00B18");
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 2, 0, 3, 1, 1, 0} << QStringLiteral("\u00B18");
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, range);
        MDistributivePropGenerator generator;
        MDistributivePropOptions* dialog = generator.dialog();
        // The watch is created before the button is pressed, so that the refresh it causes can be
        // seen at the end.
        PreviewWatch preview(dialog);
        const QByteArray name = button.toLatin1();
        // The starting values differ from all three presets in size, format, complexity, left only
        // and negative factors, so a preset that failed to write one of these would be noticed.
        // The variable factor differs only for hard, and the question type is equal because it has
        // to survive.
        QVERIFY_KIT(presetProblem<DistributiveSettings>(dialog, *dialog, distributiveFields, name.constData(),
                                                        distributiveSettingsFrom({1, 7, 2, 1, 0, 0, 1}),
                                                        distributiveSettingsFrom(expected)));
        QCOMPARE(rangeLabelText(dialog), range);
        QVERIFY(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked());
        // The start had complexity 1 and no preset uses that value, so this button must have been
        // cleared whichever preset was pressed.
        QVERIFY(!child<QRadioButton>(dialog, "IDC_DISTONE")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_NEG")->isChecked());
        QVERIFY(preview.refreshed());
    }

    // The same dialog serves the subclass; each change refreshes the preview with the new settings.
    void subclassDialogFollowsChanges()
    {
        std::unique_ptr<CObject> object(MSimplifyVariableExpressionsGenerator::classRecord()->createObject());
        auto* generator = static_cast<MDistributivePropGenerator*>(object.get());
        generator->settingsToDialog();
        MDistributivePropOptions* dialog = generator->dialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Using the Distributive Property"));
        // The dialog is brought into step before the watch is created, so the refreshes checked
        // below come from the clicks.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Fixes the random sequence, so the examples built after the click are the same on every
        // run.
        threadSrand(29);
        child<QRadioButton>(dialog, "IDC_DISTONE")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->complexity, 1);
        QCOMPARE(distributedOf(*dialog->example(0)).size(), 1);
        child<QCheckBox>(dialog, "IDC_NEG")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->alwaysNegative, 1);
        // Every example shown must have followed the change, not just the first.
        for (int i = 0; i < dialog->exampleCount(); ++i)
            QVERIFY(numberOf(distributedOf(*dialog->example(i)).at(0).factor).n < 0);
        // The clicks change only the dialog's copy of the settings; the generator still has its
        // default complexity because the dialog was never accepted.
        QCOMPARE(generator->complexity, 0);
    }

    // For a person: the three presets of both topics as pictures and a PDF in the test output folder.
    void worksheetToLookAt()
    {
        QList<MGenerator*> sets;
        for (int preset = Easy; preset <= Hard; ++preset) {
            // Medium is made with fractions and the other two presets with integers, so the pages
            // show both kinds of number.
            auto set = makeDistributive(distributivePresetSettings(preset, preset == Medium ? 1 : 0));
            fillSet(*set, 8, 40 + unsigned(preset));
            // release() keeps the set alive after the unique_ptr goes out of scope at the end of
            // each turn; otherwise the list would hold a dangling pointer.
            sets << set.release();
        }
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("distributive-property"), sets,
                                   QStringLiteral("The Distributive Property"), &files));
        QVERIFY(files.pages >= 1);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included here,
// after the full class definition.
VELTO_TEST_CLASS(TstDistributiveProp)
#include "tst_distributiveprop.moc"
