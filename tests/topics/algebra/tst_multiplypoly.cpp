// Multiplying polynomials: answer keys by the test's own polynomial arithmetic at every preset and
// over a table of options, the factor shapes and ranges, differences and perfect squares, the
// typical-error distractors, the stored settings and copies, and the options dialog.

#include "mmultiplypolygenerator.h"
#include "testpolynomial.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <functional>

#include <memory>

namespace {

using ProductSettings = MMultiplyPolySettings;

// Returns a generator that already holds the given settings. The caller owns it, so a test that
// passes it on must release it first, as worksheetToLookAt does.
std::unique_ptr<MMultiplyPolyGenerator> makeMultiplying(const ProductSettings& settings)
{
    return generatorWithSettings<MMultiplyPolyGenerator>(settings);
}

// Takes the settings a preset gives and then overwrites two of them. The presets leave the number
// format and question type as they were (see presets below), so both must be set here to be
// definite.
ProductSettings productPresetSettings(int preset, int numberFormat)
{
    ProductSettings s = dialogPresetSettings<MMultiplyPolyGenerator, ProductSettings>(preset);
    s.numberFormat = numberFormat;
    s.questionType = 1;
    return s;
}

// Bundles what the kit's helpers need for this topic: the question kind, how many questions, the
// seed, and the check each answer key must pass. A fixed seed keeps a sample the same from run to
// run.
TopicRun multiplyingRun(int count, unsigned seed)
{
    return kindRun(MMultiplyPolyGenerator::IdentityKind, count, seed,
                   [](const MExpQuestion& q) { return keyIsExpansion(q, true); });
}

// The order here is a contract. The rows of nine numbers below are read by position in this list,
// and storedSettings relies on the same order for the stored integers. Moving an entry changes the
// meaning of those rows without a compile error.
const SettingsFields<ProductSettings> productFields = {
    {"questionType", &ProductSettings::questionType},
    {"sizeOfNumbers", &ProductSettings::sizeOfNumbers},
    {"numberFormat", &ProductSettings::numberFormat},
    {"twoVariables", &ProductSettings::twoVariables},
    {"diffOfSquares", &ProductSettings::diffOfSquares},
    {"perfectSquares", &ProductSettings::perfectSquares},
    {"firstFactor", &ProductSettings::firstFactor},
    {"secondFactor", &ProductSettings::secondFactor},
    {"leadCoefPositive", &ProductSettings::leadCoefPositive},
};

// Turns a row of numbers into settings by position. For example {0, 0, 0, 0, 1, 0, 1, 0, 1}
// switches on diffOfSquares, firstFactor and leadCoefPositive and leaves the rest at 0.
ProductSettings productSettingsFrom(const QList<int>& values)
{
    ProductSettings s;
    // The loop runs over the fields, not the values, so the list must hold at least nine numbers;
    // QList::at does not accept an index past the end.
    for (int i = 0; i < productFields.size(); ++i)
        s.*(productFields.at(i).second) = values.at(i);
    return s;
}

// The two factors of a question: a product of two, or the base of a square twice.
struct Factors
{
    // Both pointers refer into the question's own expression and own nothing, so they are valid
    // only while the question lives. They stay null when the question has neither expected shape.
    const MExpression* first = nullptr;
    const MExpression* second = nullptr;
    // True only for a written power. Two equal binomials written as a product leave it false,
    // which is how differencesAndSquares tells the two forms apart.
    bool square = false;
};

// Recognises exactly two shapes: a product with two operands and a power with exponent 2. Anything
// else, such as a product of three operands, comes back with null pointers, so callers check first
// before they rely on the shape.
Factors factorsOf(const MExpQuestion& q)
{
    const MExpression& e = questionExpressionOf(q);
    Factors f;
    if (e.kind() == KindProduct && e.operands().count() == 2) {
        f.first = e.operands().at(0);
        f.second = e.operands().at(1);
    } else if (e.kind() == KindPower && e.operands().count() == 2 && e.operands().at(1)->equalsInteger(2)) {
        // Both pointers name the same base, so code that compares or multiplies the two factors
        // works for (x + 3)² just as for (x + 3)(x + 3).
        f.first = f.second = e.operands().at(0);
        f.square = true;
    }
    return f;
}

// The coefficients of a binomial ax + b in one letter: {a, b}.
QPair<ExactFraction, ExactFraction> linearCoefficients(const MExpression& binomial)
{
    // Starting from zero means that a term absent from the polynomial reads as coefficient 0.
    ExactFraction a = ExactFraction::of(0);
    ExactFraction b = ExactFraction::of(0);
    // The polynomial is held in a named variable so that it outlives the loop over its terms.
    const TestPolynomial p = polynomialOf(binomial);
    for (const auto& [m, c] : p.terms()) {
        // A constant has an empty set of letters. Every other term is taken as the linear one, so
        // 3x - 5 gives {3, -5}, but a second letter or an x² term would overwrite a; callers must
        // pass a linear binomial in one letter.
        if (m.empty())
            b = c;
        else
            a = c;
    }
    return {a, b};
}

// The reverse of linearCoefficients: 2, -3 and 'x' give 2x - 3. Tests use it to rebuild a factor
// with a changed sign and multiply it out.
TestPolynomial linearPolynomial(const ExactFraction& a, const ExactFraction& b, char letter)
{
    TestPolynomial p;
    p.addTerm({{letter, 1}}, a);
    p.addTerm({}, b);
    return p;
}

// Takes the letter from the first term that has one. It suits expressions in a single letter; with
// two letters it would report just one of them. A plain constant yields 'x'.
char onlyLetterOf(const MExpression& e)
{
    const TestPolynomial p = polynomialOf(e);
    for (const auto& entry : p.terms()) {
        if (!entry.first.empty())
            return entry.first.begin()->first;
    }
    return 'x';
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data companion once per row of it.
// Several tests count how often something occurs in a random sample, so their thresholds belong to
// the given seed and number of questions; changing either changes the sample being counted.
class TstMultiplyPoly : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMultiplyPolyGenerator"}); }
    void keysAtEveryPreset()
    {
        // The row decides which class, preset and format are under test. The lambda ignores the
        // generator it is handed because the same kind and key check apply to every row.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return multiplyingRun(0, 0); }));
    }

    void answersAreExpansions_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<int>>("fields");
        const char* const formats[] = {"integers", "fractions", "decimals"};
        const char* const presets[] = {"", "easy", "medium", "hard"};
        // The preset value doubles as the index into the labels, whose entry 0 is blank. These
        // nine rows store a single number, the format, while the rows further down store all nine
        // fields.
        for (int preset = Easy; preset <= Hard; ++preset) {
            for (int format = 0; format <= 2; ++format)
                QTest::addRow("%s, %s", presets[preset], formats[format]) << preset << QList<int>{format};
        }
        // Settings in field order: type, size, format, two letters, differences, squares, first,
        // second, lead positive.
        QTest::newRow("two letters, binomial x trinomial") << int(NoPreset) << QList<int>{1, 3, 0, 1, 1, 1, 1, 1, 0};
        QTest::newRow("two letters, monomial x binomial, decimals") << int(NoPreset) << QList<int>{1, 2, 2, 1, 0, 0, 0, 0, 1};
        QTest::newRow("binomials without differences or squares") << int(NoPreset) << QList<int>{1, 0, 0, 0, 0, 0, 1, 0, 1};
        // Size index 8 is the top of the slider, shown there as ±100, so this row combines the
        // widest range with fractions and the longest products.
        QTest::newRow("largest numbers, binomial x trinomial, fractions") << int(NoPreset) << QList<int>{1, 8, 1, 0, 1, 1, 1, 1, 0};
        QTest::newRow("two letters, binomials, fractions") << int(NoPreset) << QList<int>{0, 1, 1, 1, 1, 1, 1, 0, 0};
    }
    // The correct choice is the product expanded and collected, in descending degree; no other
    // choice is.
    void answersAreExpansions()
    {
        QFETCH(int, preset);
        QFETCH(QList<int>, fields);
        // The meaning of the list depends on the preset: with NoPreset it holds nine fields,
        // otherwise its one entry is the number format.
        const ProductSettings s =
            preset == NoPreset ? productSettingsFrom(fields) : productPresetSettings(preset, fields.at(0));
        auto generator = makeMultiplying(s);
        // The seed is derived from the row's name, so rows get samples of their own and yet repeat
        // them on every run. Renaming a row therefore changes its questions.
        const unsigned seed = unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000);
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(250, seed)));
    }

    // The defaults: a monomial from 2 to 8 (a bare number in about 60 % of the questions) times a
    // binomial with a positive leading coefficient, all in [-8, 8].
    void defaultsGiveMonomialTimesBinomial()
    {
        MMultiplyPolyGenerator generator;
        // Questions are made from the dialog's copy of the settings, as
        // descriptionFollowsTheOptions shows, so the generator's defaults are copied there before
        // anything is generated.
        generator.settingsToDialog();
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(generator, multiplyingRun(400, 3), &questions));
        int bare = 0;
        for (const auto& q : questions) {
            const Factors f = factorsOf(*q);
            // The pointers are checked before they are dereferenced below. A square is ruled out
            // because a monomial times a binomial can never be one.
            QVERIFY(f.first && !f.square);
            const TestPolynomial monomial = polynomialOf(*f.first);
            // One term exactly, which also makes the begin() calls below valid.
            QCOMPARE(monomial.termCount(), 1);
            const ExactFraction m = monomial.terms().begin()->second;
            QVERIFY2(m.isWhole() && m.n >= 2 && m.n <= 8, qPrintable(m.text()));
            bare += monomial.terms().begin()->first.empty() ? 1 : 0;
            // The terms are taken in the order they are written, since the leading coefficient is
            // the one of the first written term.
            const QList<const MExpression*> terms = writtenTerms(*f.second);
            QCOMPARE(terms.size(), 2);
            const ExactFraction lead = coefficientOf(*terms.at(0));
            const ExactFraction last = coefficientOf(*terms.at(1));
            QVERIFY2(lead.isWhole() && lead.n >= 1 && lead.n <= 8, qPrintable(lead.text()));
            // The last term may be negative but not zero, because a zero would leave a monomial
            // instead of a binomial.
            QVERIFY2(last.isWhole() && last.n != 0 && std::llabs(last.n) <= 8, qPrintable(last.text()));
        }
        // 60 % of 400 questions is 240; the bounds allow 50 % to 70 %, that is 40 questions either
        // way.
        QVERIFY2(bare >= 200 && bare <= 280, qPrintable(QString::number(bare)));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Multiplying Polynomials"));
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Find each product."));
    }

    void differencesAndSquares_data()
    {
        QTest::addColumn<int>("diffOfSquares");
        QTest::addColumn<int>("perfectSquares");
        QTest::newRow("neither") << 0 << 0;
        QTest::newRow("differences only") << 1 << 0;
        QTest::newRow("squares only") << 0 << 1;
    }
    // Without differences of squares no (ax + b)(ax - b) is asked; with them such questions occur
    // and have no middle term. Equal binomials are asked as a square exactly when squares are on.
    void differencesAndSquares()
    {
        QFETCH(int, diffOfSquares);
        QFETCH(int, perfectSquares);
        // One letter, integers, binomial times binomial. The low size index keeps the coefficients
        // few, so that equal and opposite pairs turn up often enough in 400 questions to be
        // counted.
        ProductSettings s = productSettingsFrom({0, 0, 0, 0, diffOfSquares, perfectSquares, 1, 0, 1});
        auto generator = makeMultiplying(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(400, 5), &questions));
        int conjugates = 0;
        int equalFactors = 0;
        int squares = 0;
        for (const auto& q : questions) {
            const Factors f = factorsOf(*q);
            QVERIFY(f.first);
            squares += f.square ? 1 : 0;
            const auto [a, b] = linearCoefficients(*f.first);
            const auto [c, d] = linearCoefficients(*f.second);
            // Matches pairs such as (2x + 3)(2x - 3). Comparing a with c is enough because the
            // leading coefficients are positive here; otherwise (-2x + 3)(2x + 3) would also be a
            // difference of squares and would slip through.
            if (a == c && b == -d) {
                ++conjugates;
                const char letter = onlyLetterOf(*f.first);
                const TestPolynomial answer = polynomialOf(*choiceExpression(q.get(), q->correctChoice()));
                // In (2x + 3)(2x - 3) the terms -6x and +6x cancel and leave 4x² - 9: two terms,
                // none of them of degree one.
                QCOMPARE(answer.termCount(), 2);
                QVERIFY(answer.terms().count({{letter, 1}}) == 0);
            }
            // Counts equal binomials that were written out as a product; those written as a power
            // are already in squares.
            if (a == c && b == d && !f.square)
                ++equalFactors;
        }
        // With the option on, a count above 5 proves that such questions occur at all; with it
        // off, a single one fails the test.
        if (diffOfSquares)
            QVERIFY(conjugates > 5);
        else
            QCOMPARE(conjugates, 0);
        if (perfectSquares) {
            QVERIFY(squares > 5);
            QCOMPARE(equalFactors, 0);
        } else {
            // Switching squares off changes the written form and does not ban equal binomials, so
            // they must still occur as products.
            QCOMPARE(squares, 0);
            QVERIFY(equalFactors > 5);
        }
    }

    // Products of two binomials get distractors of the three typical errors, made from the
    // question's own factors.
    void binomialDistractorsImitateErrors()
    {
        auto generator = makeMultiplying(productSettingsFrom({1, 2, 0, 0, 1, 1, 1, 0, 0}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(200, 7), &questions));
        int middleLeftOut = 0;
        int firstSign = 0;
        int secondSign = 0;
        for (const auto& q : questions) {
            const Factors f = factorsOf(*q);
            const char letter = onlyLetterOf(*f.first);
            const auto [a, b] = linearCoefficients(*f.first);
            const auto [c, d] = linearCoefficients(*f.second);
            // The first error multiplies first by first and last by last and forgets the middle.
            // For (2x + 3)(x - 4), whose product is 2x² - 5x - 12, it gives 2x² - 12.
            TestPolynomial leftOut;
            leftOut.addTerm({{letter, 2}}, a * c);
            leftOut.addTerm({}, b * d);
            // The other two errors flip the sign of one constant. For (2x + 3)(x - 4), flipping
            // the first gives (2x - 3)(x - 4) = 2x² - 11x + 12, and flipping the second gives (2x
            // + 3)(x + 4) = 2x² + 11x + 12.
            const TestPolynomial signOfFirst = linearPolynomial(a, -b, letter) * linearPolynomial(c, d, letter);
            const TestPolynomial signOfSecond = linearPolynomial(a, b, letter) * linearPolynomial(c, -d, letter);
            for (int i = 0; i < 5; ++i) {
                // The key must be left out: for (x + 3)(x - 3) the product without its middle term
                // is x² - 9, which is the correct answer itself and would be counted as an error.
                if (i == q->correctChoice())
                    continue;
                const TestPolynomial choice = polynomialOf(*choiceExpression(q.get(), i));
                // The counters are independent, since one choice can match two errors. For (x +
                // 3)² either sign change gives x² - 9, and both counters rise.
                middleLeftOut += choice == leftOut ? 1 : 0;
                firstSign += choice == signOfFirst ? 1 : 0;
                secondSign += choice == signOfSecond ? 1 : 0;
            }
        }
        // These are totals over 200 questions, so a single question need not show all three
        // errors. On failure the message gives the three counts in the same order.
        QVERIFY2(middleLeftOut > 50 && firstSign > 30 && secondSign > 30,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(middleLeftOut).arg(firstSign).arg(secondSign)));
    }

    void otherShapesGetOtherProducts_data()
    {
        QTest::addColumn<int>("firstFactor");
        QTest::addColumn<int>("secondFactor");
        QTest::addColumn<int>("terms");
        QTest::newRow("monomial x binomial") << 0 << 0 << 2;
        QTest::newRow("monomial x trinomial") << 0 << 1 << 3;
        // Six partial products collapse to at most four terms: (x + 2)(x² + 3x + 4) = x³ + 5x² +
        // 10x + 8, because two of them meet at x² and two at x.
        QTest::newRow("binomial x trinomial") << 1 << 1 << 4;
    }
    // A monomial or a trinomial factor: every distractor is another product of the same shapes
    // (never more terms than such a product has).
    void otherShapesGetOtherProducts()
    {
        QFETCH(int, firstFactor);
        QFETCH(int, secondFactor);
        QFETCH(int, terms);
        auto generator = makeMultiplying(productSettingsFrom({1, 2, 0, 0, 1, 1, firstFactor, secondFactor, 1}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(100, 9), &questions));
        for (const auto& q : questions) {
            // The limit is an upper bound and not an exact count, since terms can cancel. The
            // correct choice is held to it as well.
            for (int i = 0; i < 5; ++i)
                QVERIFY(polynomialOf(*choiceExpression(q.get(), i)).termCount() <= terms);
        }
    }

    void fractionQuestions_data()
    {
        QTest::addColumn<int>("firstFactor");
        QTest::addColumn<int>("secondFactor");
        QTest::newRow("monomial x binomial") << 0 << 0;
        QTest::newRow("binomial x trinomial") << 1 << 1;
    }
    // Every factor has a coefficient that is not whole, and 800 twips follow every question.
    void fractionQuestions()
    {
        QFETCH(int, firstFactor);
        QFETCH(int, secondFactor);
        auto generator = makeMultiplying(productSettingsFrom({1, 3, 1, 0, 1, 1, firstFactor, secondFactor, 1}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(150, 11), &questions));
        for (const auto& q : questions) {
            QCOMPARE(q->spaceAfter(), 800);
            const Factors f = factorsOf(*q);
            QVERIFY(f.first);
            // For a square both entries are the same base, which is then simply examined twice.
            for (const MExpression* factor : {f.first, f.second}) {
                bool fraction = false;
                const TestPolynomial p = polynomialOf(*factor);
                // One coefficient that is not whole is enough for a factor to pass; the others may
                // be integers.
                for (const auto& entry : p.terms())
                    fraction = fraction || !entry.second.isWhole();
                QVERIFY2(fraction, qPrintable(topickit::describe(*q)));
            }
            QVERIFY(onlyProperNumericQuotients(questionExpressionOf(*q)));
        }
        // Other number formats keep the question's own space.
        auto integers = makeMultiplying(productSettingsFrom({1, 3, 0, 0, 1, 1, firstFactor, secondFactor, 1}));
        // This question is generated directly and not through generateTopicQuestions, so the
        // random numbers are seeded here to make it repeatable.
        threadSrand(13);
        std::unique_ptr<MExpQuestion> q(integers->generateQuestion());
        QCOMPARE(q->spaceAfter(), 480);
    }

    // With fractions the wrong answers are written as the answer is (coefficients pulled out of
    // the quotients): the correct choice must not be the one choice of its form.
    void fractionChoicesShareTheAnswersForm()
    {
        // A quotient whose numerator holds a letter: "49m²/16" rather than "49/16 m²".
        const std::function<bool(const MExpression&)> letterOverNumber = [&](const MExpression& e) {
            // Looks at the numerator alone, operand 0 of the quotient. A letter anywhere in it
            // decides the form; if there is none, the search goes on through the operands below.
            if (e.kind() == KindQuotient && e.operands().count() == 2 && e.operands().at(0)->variableCount(false, false) > 0)
                return true;
            for (const MExpression* operand : e.operands()) {
                if (operand && letterOverNumber(*operand))
                    return true;
            }
            return false;
        };
        auto generator = makeMultiplying(productSettingsFrom({1, 3, 1, 0, 1, 1, 1, 0, 1}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(150, 17), &questions));
        int alone = 0;
        for (const auto& q : questions) {
            // Counts the wrong choices written in the key's form. If the key is "49m²/16" and
            // every other choice looks like "49/16 m²", the count stays 0 and the form alone would
            // give the answer away.
            int sameForm = 0;
            const bool keyForm = letterOverNumber(*choiceExpression(q.get(), q->correctChoice()));
            for (int i = 0; i < q->availableChoices(); ++i) {
                if (i != q->correctChoice() && letterOverNumber(*choiceExpression(q.get(), i)) == keyForm)
                    ++sameForm;
            }
            if (sameForm == 0)
                ++alone;
        }
        // Allows one question in ten: with 150 questions, 15 pass and 16 fail. Multiplying by ten
        // avoids the rounding of an integer division.
        QVERIFY2(alone * 10 <= int(questions.size()), qPrintable(QString::number(alone)));
    }

    // The identity constants are the kind and the factors' coefficients x 1000: slots 1 and 2 for
    // the first factor, 5 and 6 for a binomial second factor.
    void identityHoldsTheCoefficients_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::newRow("integers") << 0;
        QTest::newRow("fractions") << 1;
    }
    void identityHoldsTheCoefficients()
    {
        QFETCH(int, numberFormat);
        auto generator = makeMultiplying(productSettingsFrom({1, 2, numberFormat, 0, 1, 1, 1, 0, 0}));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, multiplyingRun(100, 15), &questions));
        for (const auto& q : questions) {
            const Factors f = factorsOf(*q);
            const auto [a, b] = linearCoefficients(*f.first);
            const auto [c, d] = linearCoefficients(*f.second);
            // For (2x - 3)(4x + 5) the slots hold 2000, -3000, 0, 0, 4000, 5000. For a square the
            // last two repeat the first two, because factorsOf returns the base twice.
            const QList<int> expected = {thousandths(a), thousandths(b), 0, 0, thousandths(c), thousandths(d)};
            // The list counts from 0 while the coefficients begin at slot 1, after the kind.
            for (int i = 0; i < 6; ++i)
                QCOMPARE(q->identityConstant(i + 1), expected.at(i));
        }
    }

    void descriptionFollowsTheOptions_data()
    {
        QTest::addColumn<int>("firstFactor");
        QTest::addColumn<int>("secondFactor");
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<QString>("description");
        QTest::newRow("monomials x binomials") << 0 << 0 << 0 << "Multiplying Monomials x Binomials Containing Integers";
        QTest::newRow("binomials x trinomials") << 1 << 1 << 2 << "Multiplying Binomials x Trinomials Containing Decimals";
        QTest::newRow("binomials x binomials") << 1 << 0 << 1 << "Multiplying Binomials x Binomials Containing Fractions";
    }
    void descriptionFollowsTheOptions()
    {
        QFETCH(int, firstFactor);
        QFETCH(int, secondFactor);
        QFETCH(int, numberFormat);
        QFETCH(QString, description);
        MMultiplyPolyGenerator generator;
        // Only the dialog's fields are changed and the generator's own stay at their defaults; the
        // question and the description must follow the dialog.
        generator.dialog()->firstFactor = firstFactor;
        generator.dialog()->secondFactor = secondFactor;
        generator.dialog()->numberFormat = numberFormat;
        threadSrand(17);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Multiply: "));
    }

    // Version 1 and the nine defaults; a newer version is refused; loading clamps what the dialog
    // cannot show (the size index excepted).
    void storedSettings()
    {
        MMultiplyPolyGenerator source;
        // Ten 32-bit integers with the low byte first. After the version come the fields in
        // productFields order: 0, 2, 0, 0, 1, 1, 0, 0, 1, which means size index 2, differences
        // and squares on, and a positive leading coefficient.
        QVERIFY_KIT(settingsBlockProblem(source, "01000000 00000000 02000000 00000000 00000000 01000000 01000000 "
                                                 "00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(source, 9));
        QByteArray bytes = serializedBytes(source);
        // The nine settings are the last 36 bytes of the block. Counting back from the end puts
        // field 0 at end - 36 and field 8 at end - 4, whatever precedes them.
        const int end = int(bytes.size());
        const QList<int> stored = {3, -1, 5, 2, -7, 4, 9, -3, 2};
        for (int i = 0; i < stored.size(); ++i)
            topickit::putInt32(bytes, end - 4 * (9 - i), stored.at(i));
        MMultiplyPolyGenerator loaded;
        serializeFrom(loaded, bytes);
        // Values above the range drop to the highest allowed, such as 5 to 2 for the format, and
        // negative ones rise to 0, such as -7. The size index alone keeps its -1.
        const QList<int> expected = {1, -1, 2, 1, 0, 1, 1, 0, 1};
        for (int i = 0; i < expected.size(); ++i) {
            // Loading has to fill both copies of the settings, the generator's and the dialog's.
            QCOMPARE(loaded.*(productFields.at(i).second), expected.at(i));
            QCOMPARE(loaded.dialog()->*(productFields.at(i).second), expected.at(i));
        }
        // The size index of -1 that was let through must still lead to a definite limit for the
        // coefficients.
        QCOMPARE(coefficientLimit(loaded), 13);
        QVERIFY_KIT(savedAndReloadedProblem(loaded, multiplyingRun(5, 19)));
    }

    void copiesMakeTheSameQuestions()
    {
        // Decimals are chosen because the comma check below needs numbers with a decimal separator
        // in them.
        auto generator = makeMultiplying(productSettingsFrom({1, 3, 2, 1, 1, 1, 1, 1, 0}));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, multiplyingRun(12, 21)));
        QVERIFY_KIT(commaDecimalProblem(*generator, multiplyingRun(12, 23)));
    }

    void hostileStoredSettings()
    {
        MMultiplyPolyGenerator generator;
        // Beside each name stands the highest value the dialog offers for it: 8 for the size
        // slider, 2 for the three number formats and 1 for the on/off choices. The order is that
        // of productFields.
        const QList<StoredSetting> fields = {
            {"questionType", 1}, {"sizeOfNumbers", 8}, {"numberFormat", 2},
            {"twoVariables", 1}, {"diffOfSquares", 1}, {"perfectSquares", 1},
            {"firstFactor", 1},  {"secondFactor", 1},  {"leadCoefPositive", 1},
        };
        QVERIFY_KIT(hostileSettingsProblem(generator, fields, multiplyingRun(3, 25)));
    }

    void questionFormat()
    {
        auto generator = makeMultiplying(ProductSettings());
        // The set needs questions first, because the test also looks at the format of one that
        // already exists.
        fillSet(*generator, 3, 27);
        // Format 8 reaches three places: the generator's question type, the dialog's copy of it,
        // and the questions already in the set.
        generator->setQuestionFormat(8);
        QCOMPARE(generator->questionType, 1);
        QCOMPARE(generator->dialog()->questionType, 1);
        QCOMPARE(generator->questionAt(0)->format(), 8);
        // Format 10 must change nothing: the type stays 1 and the existing question keeps format
        // 8.
        generator->setQuestionFormat(10);
        QCOMPARE(generator->questionType, 1);
        QCOMPARE(generator->questionAt(0)->format(), 8);
    }

    void classRecord()
    {
        QVERIFY_KIT(classRecordProblem("MMultiplyPolyGenerator"));
    }

    // Dialog ------------------------------------------------------------------------------------

    void dialogIsBoundToItsForm()
    {
        MMultiplyPolyGenerator generator;
        MMultiplyPolyOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "numRange", "directions", "preview", "moreExamples",
                     "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS", "IDC_TWOVAR", "IDC_DIFFOFSQUARES",
                     "IDC_PERFECTSQUARES", "IDC_LEADCOEFPOS", "IDC_MONOMIAL1", "IDC_BINOMIAL1", "label_16",
                     "IDC_BINOMIAL2", "IDC_TRINOMIAL2"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Multiplying Polynomials"));
        // The slider's maximum is the highest size index, the same 8 used in hostileStoredSettings
        // and in the row with the largest numbers.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void rangeLabelFollowsTheSlider()
    {
        MMultiplyPolyGenerator generator;
        generator.settingsToDialog();
        MMultiplyPolyOptions* dialog = generator.dialog();
        // The order matters: the settings go into the dialog's fields, then transferData runs, and
        // only then is a control touched.
        dialog->transferData(false);
        auto* slider = child<QSlider>(dialog, "numRange");
        // triggerAction moves the slider the way a user's action does. Pending events are then
        // processed so that the label and the field are up to date when they are read.
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B1100"));
        QCOMPARE(dialog->sizeOfNumbers, 8);
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("\u00B13"));
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // In field order; the question type (1) and Fractions chosen before stay.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 1, 1, 0, 0, 0, 0, 0, 1};
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 2, 1, 0, 1, 1, 0, 1, 0};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 2, 1, 0, 1, 1, 1, 0, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        MMultiplyPolyGenerator generator;
        // The byte array needs a name of its own because constData() points into it and must stay
        // valid during the call below.
        const QByteArray name = button.toLatin1();
        // The starting settings have size index 6 and two letters, which no preset has, so a
        // button that failed to set either would be noticed. Question type 1 and format 1 must
        // come through unchanged.
        QVERIFY_KIT(presetProblem<ProductSettings>(generator.dialog(), *generator.dialog(), productFields,
                                                   name.constData(), productSettingsFrom({1, 6, 1, 1, 1, 0, 1, 1, 0}),
                                                   productSettingsFrom(expected)));
    }

    // Medium's examples are monomial x trinomial; Hard's are binomial x binomial with squares as
    // powers; each change refreshes the preview.
    void presetExamples()
    {
        MMultiplyPolyGenerator generator;
        generator.settingsToDialog();
        MMultiplyPolyOptions* dialog = generator.dialog();
        dialog->transferData(false);
        // The watch has to exist before the first click, or the refresh caused by that click would
        // be missed.
        PreviewWatch preview(dialog);
        threadSrand(29);
        child<QPushButton>(dialog, "medium")->click();
        QVERIFY(preview.refreshed());
        for (int i = 0; i < dialog->exampleCount(); ++i) {
            const Factors f = factorsOf(*dialog->example(i));
            QCOMPARE(polynomialOf(*f.first).termCount(), 1);
            QCOMPARE(polynomialOf(*f.second).termCount(), 3);
        }
        QCOMPARE(generator.description().toQString(), QStringLiteral("Multiplying Monomials x Trinomials Containing Integers"));
        child<QPushButton>(dialog, "hard")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(child<QCheckBox>(dialog, "IDC_PERFECTSQUARES")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_BINOMIAL1")->isChecked());
        // An example may be a power here. factorsOf then returns its base twice, so both checks
        // for two terms still hold.
        for (int i = 0; i < dialog->exampleCount(); ++i) {
            const Factors f = factorsOf(*dialog->example(i));
            QCOMPARE(polynomialOf(*f.first).termCount(), 2);
            QCOMPARE(polynomialOf(*f.second).termCount(), 2);
        }
        child<QRadioButton>(dialog, "IDC_TRINOMIAL2")->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->secondFactor, 1);
        // The set's own settings wait for acceptance.
        QCOMPARE(generator.firstFactor, 0);
    }

    // For a person: three sets with their answer key as pictures and a PDF in the test output folder.
    void worksheetToLookAt()
    {
        // Fixed seeds give the same worksheet on every run, so pictures from two runs can be
        // compared by eye.
        auto easy = makeMultiplying(productPresetSettings(Easy, 0));
        fillSet(*easy, 8, 31);
        auto medium = makeMultiplying(productPresetSettings(Medium, 1));
        fillSet(*medium, 6, 32);
        auto hard = makeMultiplying(productPresetSettings(Hard, 0));
        fillSet(*hard, 8, 33);
        WorksheetFiles files;
        // The generators are handed over as raw pointers. After release() the unique_ptrs are
        // empty and must not be used again.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("multiplying-polynomials"),
                                   {easy.release(), medium.release(), hard.release()},
                                   QStringLiteral("Multiplying Polynomials"), &files));
        QVERIFY(files.pages >= 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it is included
// below, after the class definition it needs.
VELTO_TEST_CLASS(TstMultiplyPoly)
#include "tst_multiplypoly.moc"
