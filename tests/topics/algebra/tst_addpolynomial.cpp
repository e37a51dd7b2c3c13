// Adding and subtracting polynomials: answer keys by the test's own polynomial arithmetic at every
// preset and over a table of options, the operations, the monomial pool, the coefficient limits,
// mixed numbers, identity constants, the stored settings and copies, and the options dialog.

#include "maddpolynomialgenerator.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testpolynomial.h"
#include "topictestkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>

namespace {

using AddSettings = MAddPolynomialSettings;

std::unique_ptr<MAddPolynomialGenerator> makeAdding(const AddSettings& settings)
{
    return generatorWithSettings<MAddPolynomialGenerator>(settings);
}

AddSettings addPresetSettings(int preset, int numberFormat)
{
    // The preset buttons leave the number format and question type alone, so both are set
    // afterwards; type 1 is multiple choice.
    AddSettings s = dialogPresetSettings<MAddPolynomialGenerator, AddSettings>(preset);
    s.numberFormat = numberFormat;
    s.questionType = 1;
    return s;
}

TopicRun addingRun(int count, unsigned seed)
{
    // Bundles the question kind, count and seed with the check that each question must pass. The
    // true asks for answer terms in descending degree as well, so every test that generates
    // through this run also checks the answer keys.
    return kindRun(MAddPolynomialGenerator::IdentityKind, count, seed,
                   [](const MExpQuestion& q) { return keyIsExpansion(q, true); });
}

// With parentheses, the addends as written: each a product of +1 or -1 and its polynomial.
struct Addend
{
    // A sign of 0 with a null polynomial marks an operand that is not written as a product of two
    // factors. A first factor other than 1 or -1 also leaves the sign at 0.
    int sign = 0;
    const MExpression* polynomial = nullptr;
};

void collectAddends(const MExpression& e, QList<Addend>* out)
{
    // Opens nested sums, so (A + B) + C gives A, B and C in written order. A polynomial inside a
    // product is not opened: -1 times (x + 2) stays one addend with sign -1.
    if (e.kind() == KindSum) {
        for (const MExpression* o : e.operands())
            collectAddends(*o, out);
        return;
    }
    Addend addend;
    if (e.kind() == KindProduct && e.operands().count() == 2) {
        const MExpression& factor = *e.operands().at(0);
        addend.sign = factor.equalsInteger(1) ? 1 : (factor.equalsInteger(-1) ? -1 : 0);
        addend.polynomial = e.operands().at(1);
    }
    // Appended even when the pattern does not fit, so the number of addends stays true and the
    // sign shows the mismatch.
    out->append(addend);
}

QList<Addend> addendsOf(const MExpQuestion& q)
{
    // The polynomials in the list point into the question's expression, so the question must
    // outlive the list.
    QList<Addend> addends;
    collectAddends(questionExpressionOf(q), &addends);
    return addends;
}

std::set<TestPolynomial::Monomial> monomialsOf(const MExpression& e)
{
    // Coefficients are dropped, so 2x + 1 and 5x - 3 give the same set. An expression that does
    // not expand without an error may give an empty set; the caller compares the size with the
    // number of terms it expects.
    std::set<TestPolynomial::Monomial> out;
    const TestPolynomial p = polynomialOf(e);
    for (const auto& entry : p.terms())
        out.insert(entry.first);
    return out;
}

// The order of this table matters: value lists in the tests below, the stored bytes and the preset
// expectations all address a field by its position here.
const SettingsFields<AddSettings> addFields = {
    {"questionType", &AddSettings::questionType},
    {"sizeOfNumbers", &AddSettings::sizeOfNumbers},
    {"numberFormat", &AddSettings::numberFormat},
    {"operations", &AddSettings::operations},
    {"leadCoefPositive", &AddSettings::leadCoefPositive},
    {"useParentheses", &AddSettings::useParentheses},
    {"twoVariables", &AddSettings::twoVariables},
    {"maxDegreeIndex", &AddSettings::maxDegreeIndex},
    {"firstAddendTerms", &AddSettings::firstAddendTerms},
    {"secondAddendTerms", &AddSettings::secondAddendTerms},
    {"thirdAddendTerms", &AddSettings::thirdAddendTerms},
};

AddSettings addSettingsFrom(const QList<int>& values)
{
    AddSettings s;
    // Runs over the table and not over the values, so the list must have an entry for each of the
    // eleven fields.
    for (int i = 0; i < addFields.size(); ++i)
        s.*(addFields.at(i).second) = values.at(i);
    return s;
}

} // namespace

class TstAddPolynomial : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MAddPolynomialGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return addingRun(0, 0); }));
    }

    void answersAreExpansions_data()
    {
        // The second column has two forms: for a preset it holds the number format alone, for
        // NoPreset all eleven fields.
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<int>>("fields");
        const char* const formats[] = {"integers", "fractions", "decimals"};
        // The empty first entry stands for NoPreset, so that the enum value itself is the index
        // and Easy finds "easy".
        const char* const presets[] = {"", "easy", "medium", "hard"};
        for (int preset = Easy; preset <= Hard; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s, %s", presets[preset], formats[format]) << preset << QList<int>{format};
        }
        // AddSettings in field order: type, size, format, operations, lead positive, parentheses,
        // two letters, degree, first, second, third.
        QTest::newRow("flat sums of three three-term addends") << int(NoPreset) << QList<int>{1, 4, 0, 2, 0, 0, 0, 0, 1, 1, 2};
        QTest::newRow("subtracting fractions without parentheses") << int(NoPreset) << QList<int>{1, 2, 1, 1, 1, 0, 0, 2, 1, 0, 1};
        QTest::newRow("two letters, decimals, degree 5") << int(NoPreset) << QList<int>{0, 3, 2, 2, 0, 1, 1, 2, 1, 1, 2};
        QTest::newRow("two letters, degree 3, two-term addends") << int(NoPreset) << QList<int>{1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1};
        // Wrong answers that keep adding fractions up to 100 leave the exact range: never shown.
        QTest::newRow("largest numbers, fractions") << int(NoPreset) << QList<int>{1, 8, 1, 2, 0, 1, 0, 1, 0, 1, 1};
        QTest::newRow("smallest numbers, degree 3, one letter") << int(NoPreset) << QList<int>{1, 0, 0, 2, 1, 1, 0, 0, 1, 1, 2};
    }
    // The correct choice is the question expanded and collected, in descending degree; no other
    // choice is.
    void answersAreExpansions()
    {
        QFETCH(int, preset);
        QFETCH(QList<int>, fields);
        const AddSettings s = preset == NoPreset ? addSettingsFrom(fields) : addPresetSettings(preset, fields.at(0));
        auto generator = makeAdding(s);
        // The seed comes from the row's name, so a new row needs no seed column and the order of
        // the rows does not matter.
        const unsigned seed = unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000);
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(250, seed)));
    }

    void operationsFollowTheSetting_data()
    {
        QTest::addColumn<int>("operations");
        QTest::newRow("addition only") << 0;
        QTest::newRow("subtraction only") << 1;
        QTest::newRow("both") << 2;
    }
    // With a third addend both operations follow the setting; mixed, each is drawn on its own.
    void operationsFollowTheSetting()
    {
        QFETCH(int, operations);
        AddSettings s;
        s.operations = operations;
        // A third addend of two terms gives each question two operations, which is what the pairs
        // below are counted by.
        s.thirdAddendTerms = 1;
        auto generator = makeAdding(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(200, 7), &questions));
        // Counts the questions by the signs of their second and third addends.
        QMap<QPair<int, int>, int> seen;
        for (const auto& q : questions) {
            const QList<Addend> addends = addendsOf(*q);
            QCOMPARE(addends.size(), 3);
            // The first addend has no operation before it, so its sign is +1 even when the setting
            // is subtraction.
            QCOMPARE(addends.at(0).sign, 1);
            ++seen[qMakePair(addends.at(1).sign, addends.at(2).sign)];
        }
        if (operations == 0) {
            QCOMPARE(seen.value(qMakePair(1, 1)), 200);
        } else if (operations == 1) {
            QCOMPARE(seen.value(qMakePair(-1, -1)), 200);
        } else {
            // Separate even draws give each of the four pairs about 50 of 200 questions, and 25
            // leaves wide room for chance. One draw shared by both operations would leave the
            // mixed pairs at 0.
            for (const auto& pair : {qMakePair(1, 1), qMakePair(1, -1), qMakePair(-1, 1), qMakePair(-1, -1)})
                QVERIFY2(seen.value(pair) >= 25, qPrintable(QString::number(seen.value(pair))));
        }
    }

    // Two two-term addends share both monomials about three times in four; otherwise they take
    // theirs from three and share one.
    void twoTermAddendsShareThePool()
    {
        // The defaults suit this test as they are: two addends of two terms each, one letter,
        // written with parentheses so that addendsOf can take them apart.
        auto generator = makeAdding(AddSettings());
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(400, 9), &questions));
        int same = 0;
        for (const auto& q : questions) {
            const QList<Addend> addends = addendsOf(*q);
            QCOMPARE(addends.size(), 2);
            const auto first = monomialsOf(*addends.at(0).polynomial);
            const auto second = monomialsOf(*addends.at(1).polynomial);
            // A size of 2 shows that the addend expanded and that its two terms did not collect
            // into one.
            QCOMPARE(int(first.size()), 2);
            QCOMPARE(int(second.size()), 2);
            if (first == second) {
                ++same;
                continue;
            }
            std::set<TestPolynomial::Monomial> all = first;
            all.insert(second.begin(), second.end());
            // Two sets of two that share one monomial have a union of 3; a union of 4 would mean
            // that they share none.
            QCOMPARE(int(all.size()), 3);
        }
        // Three in four of 400 questions is 300, and the band allows 40 either way. The seed is
        // fixed, so the count changes when the drawing changes, not from run to run.
        QVERIFY2(same >= 260 && same <= 340, qPrintable(QString::number(same)));
    }

    void poolFollowsDegreeAndLetters_data()
    {
        QTest::addColumn<int>("twoVariables");
        QTest::addColumn<int>("maxDegreeIndex");
        QTest::newRow("one letter, degree 3") << 0 << 0;
        QTest::newRow("one letter, degree 5") << 0 << 2;
        QTest::newRow("two letters, degree 3") << 1 << 0;
        QTest::newRow("two letters, degree 4") << 1 << 1;
    }
    // Exponents stay within the degree; with one letter the whole question uses at most D + 1
    // monomials; no addend repeats a monomial (each keeps all of its terms).
    void poolFollowsDegreeAndLetters()
    {
        QFETCH(int, twoVariables);
        QFETCH(int, maxDegreeIndex);
        // The setting is an index into the degrees 3, 4 and 5.
        const int degree = maxDegreeIndex + 3;
        AddSettings s;
        s.twoVariables = twoVariables;
        s.maxDegreeIndex = maxDegreeIndex;
        // Each of the three addends gets three terms; the third needs a 2 for that, as its 0
        // stands for no addend.
        s.firstAddendTerms = 1;
        s.secondAddendTerms = 1;
        s.thirdAddendTerms = 2;
        auto generator = makeAdding(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(200, 11 + unsigned(maxDegreeIndex)), &questions));
        bool twoLetterMonomialSeen = false;
        for (const auto& q : questions) {
            std::set<TestPolynomial::Monomial> all;
            for (const Addend& addend : addendsOf(*q)) {
                const TestPolynomial p = polynomialOf(*addend.polynomial);
                // Equal monomials would collect into fewer terms, so three terms after expansion
                // prove that none was repeated.
                QCOMPARE(p.termCount(), 3);
                QVERIFY(p.largestExponent() <= degree);
                for (const auto& entry : p.terms()) {
                    all.insert(entry.first);
                    twoLetterMonomialSeen = twoLetterMonomialSeen || entry.first.size() == 2;
                    // With one letter a monomial holds at most that letter, with two letters at
                    // most both; the constant holds none.
                    QVERIFY(int(entry.first.size()) <= 1 + twoVariables);
                }
            }
            // One letter up to degree 3 offers x^3, x^2, x and the constant, so four monomials at
            // most. With two letters the pool is larger and this bound does not apply.
            if (!twoVariables)
                QVERIFY2(int(all.size()) <= degree + 1, qPrintable(topickit::describe(*q)));
        }
        // Works in both directions: with two letters a monomial holding both must turn up
        // somewhere in the 200 questions, with one letter it must not.
        QCOMPARE(twoLetterMonomialSeen, twoVariables == 1);
    }

    void leadingCoefficients_data()
    {
        QTest::addColumn<int>("leadCoefPositive");
        QTest::addColumn<int>("numberFormat");
        QTest::newRow("positive, integers") << 1 << 0;
        QTest::newRow("positive, fractions") << 1 << 1;
        QTest::newRow("positive, decimals") << 1 << 2;
        QTest::newRow("any sign, integers") << 0 << 0;
    }
    // The first written term of every addend has a coefficient in (0, L] when asked; otherwise
    // negative ones occur.
    void leadingCoefficients()
    {
        QFETCH(int, leadCoefPositive);
        QFETCH(int, numberFormat);
        AddSettings s;
        s.leadCoefPositive = leadCoefPositive;
        s.numberFormat = numberFormat;
        s.thirdAddendTerms = 2;
        // Index 0 is the smallest size with the limit 3, which the bounds below repeat as plain
        // numbers.
        s.sizeOfNumbers = 0;
        auto generator = makeAdding(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(200, 13), &questions));
        int negativeLeads = 0;
        for (const auto& q : questions) {
            for (const Addend& addend : addendsOf(*q)) {
                // Takes the first term as written inside the parentheses, so a minus before the
                // whole addend does not count as a negative lead.
                const ExactFraction lead = coefficientOf(*writtenTerms(*addend.polynomial).at(0));
                QVERIFY(lead.ok && !lead.isZero());
                QVERIFY2(lead.toDouble() <= 3.0 && lead.toDouble() >= -3.0, qPrintable(lead.text()));
                negativeLeads += lead.n < 0 ? 1 : 0;
            }
        }
        if (leadCoefPositive)
            QCOMPARE(negativeLeads, 0);
        else
            QVERIFY(negativeLeads > 100);
    }

    void coefficientLimits_data()
    {
        // The list gives the limit for the indices 0 to 8 in order, so index 2 means 8 and index 8
        // means 100.
        addSizeLimitRows("index", {3, 5, 8, 10, 12, 14, 20, 50, 100});
        // The lowest int is far outside the table and must give the fallback of 13 without being
        // used as an index.
        QTest::newRow("index INT_MIN") << INT_MIN << 13;
    }
    void coefficientLimits()
    {
        QFETCH(int, index);
        QFETCH(int, limit);
        QCOMPARE(coefficientLimitOfIndex(index), limit);
    }

    void storedSizeGivesTheLimit_data()
    {
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<int>("limit");
        QTest::newRow("index 8") << 8 << 100;
        QTest::newRow("stored 9") << 9 << 13;
        QTest::newRow("stored -1") << -1 << 13;
    }
    // A stored size index is kept (outside the table it gives 13); every coefficient of the
    // question lies in [-L, L] without 0, and the largest ones occur.
    void storedSizeGivesTheLimit()
    {
        QFETCH(int, storedIndex);
        QFETCH(int, limit);
        AddSettings s;
        // With free signs on the leads as well, each coefficient can come from the full range on
        // both sides of 0.
        s.leadCoefPositive = 0;
        s.thirdAddendTerms = 2;
        s.firstAddendTerms = 1;
        auto source = makeAdding(s);
        QByteArray bytes = serializedBytes(*source);
        // The settings are the last eleven 32-bit values of the archive, 44 bytes in all. The size
        // is the second of them and so starts 40 bytes before the end.
        topickit::putInt32(bytes, int(bytes.size()) - 40, storedIndex);
        MAddPolynomialGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.sizeOfNumbers, storedIndex);
        // Loading must also reach the dialog, since questions are made from the dialog's settings.
        QCOMPARE(loaded.dialog()->sizeOfNumbers, storedIndex);
        QCOMPARE(coefficientLimit(loaded), limit);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(loaded, addingRun(150, 17), &questions));
        double largest = 0.0;
        for (const auto& q : questions) {
            for (const Addend& addend : addendsOf(*q)) {
                for (const MExpression* term : writtenTerms(*addend.polynomial)) {
                    const ExactFraction c = coefficientOf(*term);
                    QVERIFY(c.ok && !c.isZero());
                    QVERIFY2(std::fabs(c.toDouble()) <= limit, qPrintable(c.text()));
                    largest = std::max(largest, std::fabs(c.toDouble()));
                }
            }
        }
        // A wrongly small limit would pass the check above, so large values must really occur:
        // beyond 90 for the limit 100, and at least 12 for the limit 13.
        QVERIFY(largest > 0.9 * limit);
    }

    // Improper fractions show as mixed numbers in the question, the answer and every distractor.
    void fractionsShowAsMixedNumbers()
    {
        AddSettings s;
        s.numberFormat = 1;
        // Multiple choice, because the loop below looks into all five choices of each question.
        s.questionType = 1;
        // Index 4 allows numbers up to 12, which leaves plenty of room for improper fractions.
        s.sizeOfNumbers = 4;
        s.thirdAddendTerms = 2;
        auto generator = makeAdding(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(150, 19), &questions));
        int mixed = 0;
        for (const auto& q : questions) {
            QVERIFY(onlyProperNumericQuotients(questionExpressionOf(*q)));
            mixed += containsMixedNumber(questionExpressionOf(*q)) ? 1 : 0;
            for (int i = 0; i < 5; ++i) {
                QVERIFY(onlyProperNumericQuotients(*choiceExpression(q.get(), i)));
                mixed += containsMixedNumber(*choiceExpression(q.get(), i)) ? 1 : 0;
            }
        }
        // Each question is looked at in six places, itself and its five choices, so 150 questions
        // give 900 chances. The bound shows that the check on proper fractions did meet mixed
        // numbers.
        QVERIFY(mixed > 100);
    }

    // The identity constants are the kind and the first six drawn coefficients x 1000, in the order
    // the addends and their terms are written.
    void identityHoldsTheFirstSixCoefficients_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<int>("thirdAddendTerms");
        QTest::newRow("integers, three addends") << 0 << 2;
        QTest::newRow("fractions, two addends") << 1 << 0;
        QTest::newRow("decimals, three addends") << 2 << 1;
    }
    void identityHoldsTheFirstSixCoefficients()
    {
        QFETCH(int, numberFormat);
        QFETCH(int, thirdAddendTerms);
        AddSettings s;
        s.numberFormat = numberFormat;
        s.thirdAddendTerms = thirdAddendTerms;
        // Three terms here and two in the second addend by default: with a third addend there are
        // seven or eight coefficients, more than the identity keeps.
        s.firstAddendTerms = 1;
        s.operations = 2;
        auto generator = makeAdding(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, addingRun(100, 23), &questions));
        for (const auto& q : questions) {
            QList<int> drawn;
            for (const Addend& addend : addendsOf(*q)) {
                // The coefficients are read inside the parentheses, so the sign of a subtracted
                // addend is not applied to them. A third becomes 333, as thousandths() truncates.
                for (const MExpression* term : writtenTerms(*addend.polynomial))
                    drawn << thousandths(coefficientOf(*term));
            }
            // Two addends give 3 + 2 = 5 coefficients, so the sixth identity constant is expected
            // to be 0.
            while (drawn.size() < 6)
                drawn << 0;
            for (int i = 0; i < 6; ++i)
                QCOMPARE(q->identityConstant(i + 1), drawn.at(i));
        }
    }

    void textsFollowTheOptions_data()
    {
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("adding integers") << 0 << 0 << "Simplify each sum." << "Adding Polynomials Containing Integers" << "Add: ";
        QTest::newRow("subtracting fractions") << 1 << 1 << "Simplify each difference."
                                               << "Subtracting Polynomials Containing Fractions" << "Subtract: ";
        QTest::newRow("both with decimals") << 2 << 2 << "Simplify each expression."
                                            << "Adding + Subtracting Polynomials Containing Decimals" << "Simplify: ";
    }
    void textsFollowTheOptions()
    {
        QFETCH(int, operations);
        QFETCH(int, numberFormat);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        QFETCH(QString, prompt);
        MAddPolynomialGenerator generator;
        // Until a question has been generated the generator shows fixed texts; generating replaces
        // them with the ones that fit the options.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Add or subtract...set this dynamically."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Adding and Subtracting Polynomials"));
        // The options are set on the dialog and not on the generator, as generateQuestion() works
        // from the dialog's copy.
        generator.dialog()->operations = operations;
        generator.dialog()->numberFormat = numberFormat;
        threadSrand(3);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        // Checked before the texts, because the question is dereferenced below and the generator
        // may return none.
        QVERIFY(q);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(q->labelText().toQString(), prompt);
        // Format 9 is free response, which follows from the default question type 0.
        QCOMPARE(q->format(), 9);
    }

    // Version 1 and the eleven defaults; a newer version is refused; loading clamps what the
    // dialog cannot show (the size index excepted) and hands the result to the dialog.
    void storedSettings()
    {
        MAddPolynomialGenerator source;
        // Twelve 32-bit values with the low byte first: the version, then the fields in the order
        // of addFields. The third group, 02000000, is thus the size index 2.
        QVERIFY_KIT(settingsBlockProblem(source, "01000000 00000000 02000000 00000000 02000000 01000000 01000000 "
                                                 "00000000 01000000 00000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(source, 11));
        QByteArray bytes = serializedBytes(source);
        const int end = int(bytes.size());
        // Mostly values outside what the dialog offers, too high and too low, mixed with two that
        // are valid and must come through unchanged.
        const QList<int> stored = {5, 9, -4, 7, 3, 0, 2, 9, -2, 1, 3};
        for (int i = 0; i < stored.size(); ++i)
            topickit::putInt32(bytes, end - 4 * (11 - i), stored.at(i));
        MAddPolynomialGenerator loaded;
        serializeFrom(loaded, bytes);
        // The nearest valid value is expected: the number format -4 becomes 0 and the degree index
        // 9 becomes 2. The size index 9 stays 9, since the limit lookup has a fallback for it.
        const QList<int> expected = {1, 9, 0, 2, 1, 0, 1, 2, 0, 1, 2};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(loaded.*(addFields.at(i).second), expected.at(i));
            QCOMPARE(loaded.dialog()->*(addFields.at(i).second), expected.at(i));
        }
        // Saves the clamped settings again, including the size index outside the table, so this
        // value must survive a second round as well.
        QVERIFY_KIT(savedAndReloadedProblem(loaded, addingRun(5, 29)));
    }

    // A worker's settings-only copy and a copy read back from the archive make the same questions
    // from a seed, also under a comma-decimal locale.
    void copiesMakeTheSameQuestions()
    {
        AddSettings s;
        // Decimals, because a locale with a decimal comma can disturb just numbers that are
        // written with a point.
        s.numberFormat = 2;
        s.questionType = 1;
        s.twoVariables = 1;
        s.thirdAddendTerms = 1;
        auto generator = makeAdding(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, addingRun(12, 31)));
        QVERIFY_KIT(commaDecimalProblem(*generator, addingRun(12, 37)));
    }

    void hostileStoredSettings()
    {
        MAddPolynomialGenerator generator;
        // Each number is the highest value the dialog offers for that field, given in the order in
        // which the fields are stored.
        const QList<StoredSetting> fields = {
            {"questionType", 1},     {"sizeOfNumbers", 8},    {"numberFormat", 2},     {"operations", 2},
            {"leadCoefPositive", 1}, {"useParentheses", 1},   {"twoVariables", 1},     {"maxDegreeIndex", 2},
            {"firstAddendTerms", 1}, {"secondAddendTerms", 1}, {"thirdAddendTerms", 2},
        };
        QVERIFY_KIT(hostileSettingsProblem(generator, fields, addingRun(3, 41)));
    }

    // Degrees and term counts the dialog never offers give no question (and one warning) instead of
    // reading past the pool.
    void impossibleSettingsGiveNoQuestion()
    {
        MAddPolynomialGenerator generator;
        // Written straight into the dialog, so the clamping that loading does has no part here;
        // index 40 would mean degree 43.
        generator.dialog()->maxDegreeIndex = 40;
        // Set up before the question is asked for, so that the warning falls within its lifetime.
        ScopedLog log;
        threadSrand(5);
        QVERIFY(!generator.generateQuestion());
        // Exactly one: a warning per attempt would flood the log when a whole set is asked for.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void questionFormat_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("questionType");
        QTest::newRow("multiple choice") << 8 << 1;
        QTest::newRow("free response") << 9 << 0;
        QTest::newRow("unset changes nothing") << 10 << 1;
        QTest::newRow("any other changes nothing") << 3 << 1;
    }
    void questionFormat()
    {
        QFETCH(int, code);
        QFETCH(int, questionType);
        AddSettings s;
        s.questionType = 1;
        auto generator = makeAdding(s);
        // The set is filled before the format changes, so the test shows that existing questions
        // are converted and not just later ones.
        fillSet(*generator, 3, 43);
        generator->setQuestionFormat(code);
        // Generator and dialog must agree afterwards, or the next question would be made in the
        // other format.
        QCOMPARE(generator->questionType, questionType);
        QCOMPARE(generator->dialog()->questionType, questionType);
        for (int i = 0; i < generator->questionCount(); ++i)
            QCOMPARE(generator->questionAt(i)->format(), questionType ? 8 : 9);
    }

    void classRecord()
    {
        QVERIFY_KIT(classRecordProblem("MAddPolynomialGenerator"));
    }

    // Dialog ------------------------------------------------------------------------------------

    // A new set opens its dialog with the generator's defaults (the dialog's own starting values
    // give way to them).
    void newSetOpensWithTheDefaults()
    {
        // The smart pointer owns the object through its base class, and the typed pointer below
        // merely looks at it.
        std::unique_ptr<CObject> object(MAddPolynomialGenerator::classRecord()->createObject());
        auto* generator = static_cast<MAddPolynomialGenerator*>(object.get());
        MAddPolynomialOptions* dialog = generator->dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "numRange", "directions", "preview", "moreExamples",
                     "IDC_TWOTERMS1", "IDC_THREETERMS1", "IDC_TWOTERMS2", "IDC_THREETERMS2", "IDC_NONE",
                     "IDC_TWOTERMS3", "IDC_THREETERMS3", "label_11", "label_12", "IDC_INTEGERS", "IDC_FRACTIONS",
                     "IDC_DECIMALS", "IDC_ADDONLY", "IDC_SUBTRACTONLY", "IDC_ADDANDSUBTRACT", "IDC_LEADCOEFPOS",
                     "IDC_USEPAREN", "IDC_TWOVAR", "IDC_MAXDEGREE"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Adding and Subtracting Polynomials"));
        // A fresh dialog starts with three terms for both addends while the generator's default is
        // two. The shown dialog must therefore report two terms, which proves that the generator's
        // values were handed over.
        QCOMPARE(dialog->firstAddendTerms, 1);
        QCOMPARE(dialog->secondAddendTerms, 1);
        auto* degree = child<QComboBox>(dialog, "IDC_MAXDEGREE");
        QCOMPARE(degree->count(), 3);
        QCOMPARE(degree->itemText(0), QStringLiteral("3"));
        QCOMPARE(degree->itemText(2), QStringLiteral("5"));
        // Nine positions from 0 to 8, one for each entry of the table of limits.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);

        // What the shown dialog's controls say; the dialog is closed whatever they say.
        // The dialog is looked at once it is up, then closed; closing is repeated until the dialog's
        // own event loop has ended (showing it runs events of its own, where a close is lost).
        QStringList shown;
        QTimer look;
        look.setInterval(10);
        // The timer fires inside the dialog's modal event loop, the one place where the controls
        // can be read as shown. The lambda refers to local variables, which stay alive because
        // runOptionsDialog() blocks this function.
        connect(&look, &QTimer::timeout, dialog, [&] {
            // The values have been read on an earlier tick, so all that remains is to close the
            // dialog, again on each tick until it is gone.
            if (!shown.isEmpty()) {
                dialog->reject();
                return;
            }
            // Not ready yet: leave the list empty and look again on the next tick, 10 ms later.
            if (!dialog->isVisible() || !dialog->isFitted() || QApplication::activeModalWidget() != dialog)
                return;
            shown << QString::number(child<QRadioButton>(dialog, "IDC_TWOTERMS1")->isChecked())
                  << QString::number(child<QRadioButton>(dialog, "IDC_TWOTERMS2")->isChecked())
                  << QString::number(child<QRadioButton>(dialog, "IDC_NONE")->isChecked())
                  << QString::number(child<QSlider>(dialog, "numRange")->value())
                  << QString::number(child<QRadioButton>(dialog, "IDC_INTEGERS")->isChecked())
                  << QString::number(child<QRadioButton>(dialog, "IDC_ADDANDSUBTRACT")->isChecked())
                  << QString::number(child<QCheckBox>(dialog, "IDC_LEADCOEFPOS")->isChecked())
                  << QString::number(child<QCheckBox>(dialog, "IDC_USEPAREN")->isChecked())
                  << QString::number(child<QCheckBox>(dialog, "IDC_TWOVAR")->isChecked())
                  << child<QComboBox>(dialog, "IDC_MAXDEGREE")->currentText()
                  << QString::number(child<QRadioButton>(dialog, "freeResponse")->isChecked())
                  << rangeLabelText(dialog);
            dialog->reject();
        });
        // Started before the dialog runs, as the next call does not return until the dialog is
        // closed.
        look.start();
        // Closing by reject() makes the call return 0.
        QCOMPARE(generator->runOptionsDialog(0, 0, 10, CString("Add && Continue")), 0);
        // Read in the order collected: two terms, two terms, no third addend, size index 2,
        // integers, both operations, positive leads, parentheses, one letter, degree 4, free
        // response, and the limit 8 that belongs to index 2.
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("1 1 1 2 1 1 1 1 0 4 1 \u00B18"));
    }

    void rangeLabelFollowsTheSlider_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left end") << int(QAbstractSlider::SliderToMinimum) << QStringLiteral("\u00B13");
        QTest::newRow("right end") << int(QAbstractSlider::SliderToMaximum) << QStringLiteral("\u00B1100");
    }
    void rangeLabelFollowsTheSlider()
    {
        QFETCH(int, action);
        QFETCH(QString, expected);
        MAddPolynomialGenerator generator;
        generator.settingsToDialog();
        MAddPolynomialOptions* dialog = generator.dialog();
        // Passing false writes the fields into the controls, so the slider starts from the
        // generator's settings.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Triggering a slider action moves it as a user would and emits its signals, which the
        // label and the preview depend on.
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderAction(action));
        // Lets queued events run before the label is read.
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), expected);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // In field order; the question type (1) and the number format (2) chosen before stay.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 2, 2, 1, 1, 0, 1, 0, 0, 0};
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 5, 2, 2, 0, 1, 0, 2, 1, 1, 0};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 5, 2, 2, 0, 1, 1, 1, 0, 1, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        MAddPolynomialGenerator generator;
        // The size index 7 and the three-term third addend occur in no preset, so a button that
        // forgot one of these fields would leave it visible in the result.
        AddSettings before = addSettingsFrom({1, 7, 2, 0, 0, 0, 0, 0, 1, 0, 2});
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<AddSettings>(generator.dialog(), *generator.dialog(), addFields, name.constData(),
                                            before, addSettingsFrom(expected)));
    }

    // Every change of a control refreshes the preview with the changed settings.
    void previewFollowsChanges()
    {
        MAddPolynomialGenerator generator;
        generator.settingsToDialog();
        MAddPolynomialOptions* dialog = generator.dialog();
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // The preview draws its example questions at random, so the seed is fixed before the first
        // click.
        threadSrand(47);
        child<QRadioButton>(dialog, "IDC_SUBTRACTONLY")->click();
        QVERIFY(preview.refreshed());
        // The click must have reached the field as well, without a separate transferData(true).
        QCOMPARE(dialog->operations, 1);
        QCOMPARE(dialog->example(0)->labelText().toQString(), QStringLiteral("Subtract: "));
        child<QCheckBox>(dialog, "IDC_TWOVAR")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->twoVariables, 1);
        child<QComboBox>(dialog, "IDC_MAXDEGREE")->setCurrentIndex(2);
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->maxDegreeIndex, 2);
        child<QRadioButton>(dialog, "IDC_THREETERMS3")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->thirdAddendTerms, 2);
        // The example was made anew with the third addend; the default has two.
        QCOMPARE(addendsOf(*dialog->example(0)).size(), 3);
        // The set's own settings wait for acceptance.
        QCOMPARE(generator.operations, 2);
    }

    // Without its Qt form the dialog still holds and exchanges its fields through the form's nodes.
    void unboundDialogExchangesItsFields()
    {
        // The switch is shared by the whole program, so its earlier value is kept and put back for
        // the tests that follow.
        const bool saved = formWidgetsSuppressed();
        // Set before the generator exists, because it decides whether the dialog gets real widgets
        // when it is created.
        setFormWidgetsSuppressed(true);
        {
            // The inner block ends the life of the generator and its dialog while the switch is
            // still on.
            MAddPolynomialGenerator generator;
            MAddPolynomialOptions* dialog = generator.dialog();
            QVERIFY(!dialog->findChild<QRadioButton*>());
            const AddSettings chosen = addSettingsFrom({1, 6, 1, 0, 0, 1, 1, 2, 1, 0, 2});
            static_cast<AddSettings&>(*dialog) = chosen;
            dialog->transferData(false);
            // The fields go back to the defaults after their values were written to the nodes, so
            // the read that follows can find the chosen values nowhere but in the nodes.
            static_cast<AddSettings&>(*dialog) = AddSettings();
            dialog->transferData(true);
            for (const auto& field : addFields)
                QCOMPARE(dialog->*(field.second), chosen.*(field.second));
            OvxWidget* degree = dialog->findFormNode(QStringLiteral("IDC_MAXDEGREE"));
            // The node exists and keeps its state although no widget stands behind it.
            QVERIFY(degree && !degree->isBound());
            QCOMPARE(degree->currentIndex(), 2);
        }
        setFormWidgetsSuppressed(saved);
    }

    // For a person: three sets with their answer key as pictures and a PDF in the test output folder.
    void worksheetToLookAt()
    {
        // The three sets cover each preset once and each number format once: easy with integers,
        // medium with fractions, hard with decimals.
        auto easy = makeAdding(addPresetSettings(Easy, 0));
        fillSet(*easy, 8, 51);
        auto fractions = makeAdding(addPresetSettings(Medium, 1));
        fillSet(*fractions, 6, 52);
        auto hard = makeAdding(addPresetSettings(Hard, 2));
        fillSet(*hard, 6, 53);
        WorksheetFiles files;
        // release() gives up ownership of the three generators, so they must not be used here
        // after this call.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("adding-polynomials"),
                                   {easy.release(), fractions.release(), hard.release()},
                                   QStringLiteral("Adding and Subtracting Polynomials"), &files));
        QVERIFY(files.pages >= 1);
    }
};

VELTO_TEST_CLASS(TstAddPolynomial)
#include "tst_addpolynomial.moc"
