// Factoring: the numbers and monomials asked, factor lists and their wrong lists, negative
// numbers, the texts of each kind, the options dialog's rule for "List all factors", the stored
// pairing the dialog never makes, and distractors that keep within 32 bits.

#include "factorchecks.h"
#include "mfactoringgenerator.h"
#include "topictestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Builds a set from the given options and copies them to its dialog as well, so that the two agree
// before the first question is generated. Callers that change a field afterwards have to call
// settingsToDialog() again.
std::unique_ptr<MFactoringGenerator> factoringSet(int complexity, int monomials, int sizeIndex, int negatives,
                                                   int primes)
{
    auto set = std::make_unique<MFactoringGenerator>();
    set->complexity = complexity;
    set->monomials = monomials;
    set->sizeIndex = sizeIndex;
    set->useNegatives = negatives;
    set->includePrimes = primes;
    // Multiple choice is fixed here because the tests look at the choices: primeNumbers() reads
    // the wrong ones, and negativeNumbers() takes the key's expression from the correct one.
    set->multipleChoice = 1;
    set->settingsToDialog();
    return set;
}

// Call this only when the set has its final settings, because the answer check judges by the
// settings as they stand now.
TopicRun factoringRun(const MFactoringGenerator& set, int count, unsigned seed)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    run.identityKind = MFactoringGenerator::IdentityKind;
    // The assignment copies just the settings part of the generator. The lambda keeps that copy by
    // value, so the run stays usable without a reference to the set.
    const MFactoringSettings s = set;
    run.answerCheck = [s](const MExpQuestion& q) { return factoringKeyProblem(q, s); };
    return run;
}

// The questions of a run by the number they show.
QMap<QString, const MExpQuestion*> byNumber(const TopicQuestions& questions)
{
    // The map borrows the questions, so it must not be used after the list it was built from is
    // gone. Its keys come out sorted and without repeats.
    QMap<QString, const MExpQuestion*> map;
    // insert() replaces an earlier entry, so of several questions about 12 the last one is kept.
    // value(0) yields an empty string for a question that shows no number, which then lands under
    // the empty key.
    for (const std::unique_ptr<MExpQuestion>& q : questions)
        map.insert(questionNumbers(*q).value(0), q.get());
    return map;
}

// The factors of a product tree, left to right.
void collectFactors(const MExpression& e, QList<const MExpression*>* out)
{
    // Products may be nested, so the walk goes into each operand in order: (2·2)·3 and 2·(2·3)
    // both give 2, 2, 3. Anything that is not a product is taken whole, even when it contains a
    // product deeper down.
    if (e.kind() == KindProduct) {
        for (const MExpression* operand : e.operands())
            collectFactors(*operand, out);
        return;
    }
    out->append(&e);
}

} // namespace

// Qt Test runs the private slots as tests. A slot named like another with _data added fills the
// table from which that test fetches its rows.
class TstFactoring : public QObject
{
    Q_OBJECT

private slots:
    // The smallest size without negatives or primes asks only 6, 8, 9 and 10.
    void smallestNumbers()
    {
        // The comparison works both ways: a fifth number fails, and so does a missing one. The
        // count of 200 therefore has to be large enough for the four numbers to turn up with this
        // seed.
        auto set = factoringSet(0, 0, 0, 0, 0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, factoringRun(*set, 200, 21), &questions));
        const QStringList numbers = byNumber(questions).keys();
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()),
                 (QSet<QString>{QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")}));
    }

    // -12 lists the factors of 12, and its prime factorization leads with the factor -1.
    void negativeNumbers()
    {
        auto list = factoringSet(0, 0, 1, 1, 0);
        TopicQuestions lists;
        QVERIFY_KIT(generateTopicQuestions(*list, factoringRun(*list, 300, 22), &lists));
        const MExpQuestion* q = byNumber(lists).value(QStringLiteral("-12"));
        // The lookup gives null when -12 was not drawn, so this check guards the dereference
        // below. A change in how the generator uses random numbers may call for another seed or a
        // larger count.
        QVERIFY(q);
        QCOMPARE(keyText(*q), QStringLiteral("1, 2, 3, 4, 6, 12"));

        auto primes = factoringSet(1, 0, 1, 1, 0);
        TopicQuestions factorizations;
        QVERIFY_KIT(generateTopicQuestions(*primes, factoringRun(*primes, 300, 23), &factorizations));
        q = byNumber(factorizations).value(QStringLiteral("-12"));
        QVERIFY(q);
        const MExpression* key = q->choice(q->correctChoice())->at(0)->expression();
        QList<const MExpression*> factors;
        collectFactors(*key, &factors);
        // The tree and the print are checked separately because the print alone cannot tell them
        // apart: the factors -1, 2, 2, 3 print as -2·2·3, just as the factors -2, 2, 3 would.
        QVERIFY(factors.first()->equalsInteger(-1));
        QCOMPARE(keyText(*q).remove(QLatin1Char(' ')), QStringLiteral("-2\\cdot2\\cdot3"));
    }

    // A number whose factor list is longer than 55 characters, like 720, is never asked.
    void longFactorListsAreNotAsked()
    {
        // Confirms the premise first: 720 has 30 factors, whose digits alone take 8 + 32 + 18 = 58
        // characters before any separator is counted.
        QVERIFY(ownFactorList(720).size() > 55);
        auto set = factoringSet(0, 0, 9, 0, 1);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, factoringRun(*set, 500, 24), &questions));
        QVERIFY(!byNumber(questions).contains(QStringLiteral("720")));
    }

    void primeNumbers_data()
    {
        QTest::addColumn<int>("negatives");
        QTest::addColumn<QString>("number");
        QTest::newRow("7") << 0 << QStringLiteral("7");
        QTest::newRow("-7") << 1 << QStringLiteral("-7");
    }
    // With "Include prime numbers" 7 lists "1, 7" and every wrong list adds one factor between 1
    // and 7 (for -7 it may also be "1, -7").
    void primeNumbers()
    {
        QFETCH(int, negatives);
        QFETCH(QString, number);
        auto set = factoringSet(0, 0, 0, negatives, 1);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, factoringRun(*set, 300, 25), &questions));
        // Counts the questions about the wanted number, since the loop skips the others and would
        // pass without checking anything if 7 or -7 were never drawn.
        int seen = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            if (questionNumbers(*q).value(0) != number)
                continue;
            ++seen;
            QCOMPARE(keyText(*q), QStringLiteral("1, 7"));
            for (const QString& wrong : wrongChoiceTexts(*q)) {
                bool ok = false;
                const QList<qint64> listed = listNumbers(wrong, &ok);
                // The size test comes first so that at(1) and at(2) are read only when they exist.
                // "1, 3, 7" passes, while "1, 7, 7" fails because the middle factor must be below
                // 7.
                const bool extraFactor = ok && listed.size() == 3 && listed.at(0) == 1 && listed.at(1) > 1
                    && listed.at(1) < 7 && listed.at(2) == 7;
                // "1, -7" has two entries and so never counts as an extra factor. It is accepted
                // by its text, and only in the row with negatives.
                QVERIFY2(extraFactor || (negatives && wrong == QLatin1String("1, -7")), qPrintable(wrong));
            }
        }
        QVERIFY(seen > 0);
    }

    void monomialCoefficients_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("negatives");
        QTest::addColumn<int>("lowest");
        // The bound of 50 is half of 100 and needs both prime powers and negatives: the last row
        // has the same complexity without negatives and goes down to 2.
        QTest::newRow("prime powers, negatives") << 2 << 1 << 50;
        QTest::newRow("prime factors, negatives") << 1 << 1 << 2;
        QTest::newRow("prime powers") << 2 << 0 << 2;
    }
    // A monomial's coefficient lies between the lower bound and the largest number (100), of
    // either sign with "Use negative numbers": half the largest number for prime powers, else 2.
    void monomialCoefficients()
    {
        QFETCH(int, complexity);
        QFETCH(int, negatives);
        QFETCH(int, lowest);
        auto set = factoringSet(complexity, 1, 7, negatives, 1);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, factoringRun(*set, 300, 26), &questions));
        int negative = 0;
        // Starts above the largest coefficient of 100, so the first question already replaces it.
        int smallest = 1000;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const PrintedMonomial m = readMonomial(questionNumbers(*q).value(0));
            negative += m.coefficient < 0 ? 1 : 0;
            // The sign is dropped so that -50 and 50 count as the same distance from zero.
            smallest = std::min<int>(smallest, int(std::llabs(m.coefficient)));
            QVERIFY(m.degree() >= 1 && m.degree() <= 3);
        }
        // An exact match means that the bound is both kept and reached: a coefficient of 49 would
        // fail the first row, and so would 300 questions that never show 50 or -50.
        QCOMPARE(smallest, lowest);
        // With negatives, between 101 and 199 of the 300 coefficients must be negative, which
        // leaves wide room around an even split. Without them a single negative one fails.
        QVERIFY(negatives ? negative > 100 && negative < 200 : negative == 0);
    }

    void textsOfEachKind_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("monomials");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("all factors") << 0 << 0 << QStringLiteral("List all positive factors: ")
                                     << QStringLiteral("List all positive factors of each.")
                                     << QStringLiteral("Finding All Factors of a Number");
        QTest::newRow("primes of numbers") << 1 << 0 << QStringLiteral("Write the prime factorization, without exponents: ")
                                           << QStringLiteral("Write the prime factorization of each.  Do not use exponents.")
                                           << QStringLiteral("Prime Factorization of Numbers Without Exponents");
        QTest::newRow("primes of monomials") << 1 << 1 << QStringLiteral("Write the prime factorization, without exponents: ")
                                             << QStringLiteral("Write the prime factorization of each.  Do not use exponents.")
                                             << QStringLiteral("Prime Factorization of Monomials Without Exponents");
        QTest::newRow("prime powers of numbers") << 2 << 0 << QStringLiteral("Write the prime-power factorization: ")
                                                 << QStringLiteral("Write the prime-power factorization of each.")
                                                 << QStringLiteral("Prime-Power Factorization with Numbers");
        QTest::newRow("prime powers of monomials") << 2 << 1 << QStringLiteral("Write the prime-power factorization: ")
                                                   << QStringLiteral("Write the prime-power factorization of each.")
                                                   << QStringLiteral("Prime-Power Factorization with Monomials");
    }
    void textsOfEachKind()
    {
        QFETCH(int, complexity);
        QFETCH(int, monomials);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto set = factoringSet(complexity, monomials, 4, 0, 0);
        // The description is a placeholder until a question has been generated, so it is compared
        // once before generateQuestion() and once after. Moving this line below the call would
        // make it fail.
        QCOMPARE(set->description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        threadSrand(27);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(set->directions().toQString(), directions);
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->identityConstant(1), complexity);
        QCOMPARE(q->identityConstant(2), monomials);
        // The identity stores the coefficient times 1000, so a question about 12 holds 12000. A
        // plain number is read as a monomial too, which lets the rows for numbers and for
        // monomials share these checks.
        QCOMPARE(q->identityConstant(3), 1000 * int(readMonomial(questionNumbers(*q).value(0)).coefficient));
        QCOMPARE(q->identityConstant(4), readMonomial(questionNumbers(*q).value(0)).degree());
    }

    // "List all factors" sets "Factor a" to "Number" and disables both radios; another complexity
    // enables them. The range label shows the largest number, with "±" for negatives; "Hard"
    // factors monomials into prime powers up to ±100.
    void dialogRuleAndRangeLabel()
    {
        MFactoringGenerator set;
        MFactoringOptions* dialog = set.dialog();
        // Starts from monomials so that the click on "List all factors" has something to reset.
        // transferData(false) carries the fields to the controls; without it the radios would not
        // show these values.
        dialog->complexity = 1;
        dialog->monomials = 1;
        dialog->transferData(false);
        auto* numbers = child<QRadioButton>(dialog, "IDC_NUMBERS");
        auto* monomial = child<QRadioButton>(dialog, "IDC_MONOMIAL");
        child<QRadioButton>(dialog, "IDC_ALLFACTORS")->click();
        QCOMPARE(dialog->complexity, 0);
        QCOMPARE(dialog->monomials, 0);
        QVERIFY(numbers->isChecked() && !numbers->isEnabled() && !monomial->isEnabled());
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("30"));
        child<QRadioButton>(dialog, "IDC_PRIMEPOWER")->click();
        // Enabling the radios does not bring the earlier choice back: "Number" stays selected
        // until "Monomial" is clicked, which is why the click follows.
        QVERIFY(numbers->isEnabled() && monomial->isEnabled());
        monomial->click();
        QCOMPARE(dialog->monomials, 1);

        threadSrand(28);
        child<QPushButton>(dialog, "hard")->click();
        QCOMPARE(rangeLabelText(dialog), QString(QChar(0x00B1)) + QStringLiteral("100"));
        QVERIFY(child<QRadioButton>(dialog, "IDC_PRIMEPOWER")->isChecked() && monomial->isChecked());
        // The examples are not ready as soon as the click returns, so example(0) may be read only
        // after this wait.
        QVERIFY(waitForExamples(dialog));
        const PrintedMonomial example = readMonomial(questionNumbers(*dialog->example(0)).value(0));
        // A printed exponent list that is not empty shows that the preview really asks a monomial,
        // not just that the radio is checked.
        QVERIFY(example.ok && !example.exponents.isEmpty());
        QVERIFY_KIT(factorizationProblem(keyText(*dialog->example(0)), example, true));
    }

    // The monomials subclass starts on the prime factorization of monomials, which its dialog gets
    // with the settings.
    void monomialsSubclass()
    {
        // The object is made through its class record, the way a stored set is created by class
        // name, and the cast then confirms that it is a factoring generator.
        std::unique_ptr<CObject> object(MFactoringMonomialsGenerator::classRecord()->createObject());
        auto* set = dynamic_cast<MFactoringGenerator*>(object.get());
        QVERIFY(set);
        QCOMPARE(set->complexity, 1);
        QCOMPARE(set->monomials, 1);
        set->settingsToDialog();
        QCOMPARE(set->dialog()->complexity, 1);
        QCOMPARE(set->dialog()->monomials, 1);
        QVERIFY(child<QRadioButton>(set->dialog(), "IDC_MONOMIAL"));
    }

    // A stored "List all factors" of monomials, which the dialog never makes, would list only the
    // coefficient's factors: it loads as numbers, and a dialog set so in code still asks numbers.
    void allFactorsOfAMonomialAreNotAsked()
    {
        MFactoringGenerator source;
        // The fields are written straight to the set, past the dialog's rule, so that the stored
        // bytes carry the pairing.
        source.monomials = 1;
        source.complexity = 0;
        MFactoringGenerator loaded;
        serializeFrom(loaded, serializedBytes(source));
        QCOMPARE(loaded.monomials, 0);
        QCOMPARE(loaded.dialog()->monomials, 0);
        // Taken after loading, so it holds complexity 0 and monomials 0. It serves below as the
        // settings by which the questions of the second generator are judged.
        MFactoringSettings numbers = loaded;
        TopicRun run = factoringRun(loaded, 40, 29);
        QVERIFY_KIT(generateFromStoredSet(loaded, run));

        MFactoringGenerator coded;
        // Only the dialog's fields are changed here, not the generator's own, so the pairing is
        // met at generation and not at loading.
        coded.dialog()->complexity = 0;
        coded.dialog()->monomials = 1;
        threadSrand(30);
        for (int i = 0; i < 20; ++i) {
            std::unique_ptr<MExpQuestion> q(coded.generateQuestion());
            QVERIFY(q);
            QVERIFY_KIT(factoringKeyProblem(*q, numbers));
            QCOMPARE(q->identityConstant(2), 0);
        }
    }

    // Distractors change the number left by the previous one; one grown far beyond the question
    // starts again from the question's number instead of leaving 32 bits.
    void runawayDistractorStartsAgain()
    {
        auto set = factoringSet(1, 0, 4, 0, 0);
        threadSrand(31);
        // A question has to be generated first, because the set then holds the number from which a
        // distractor can start again.
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        const PrintedMonomial asked = readMonomial(questionNumbers(*q).value(0));
        // 1 << 30 is 1,073,741,824. Doubling it once gives 2,147,483,648, one more than a 32-bit
        // int can hold, so a single further factor of 2 would already overflow.
        int n = 1 << 30;
        MExpression expression(n);
        for (int i = 0; i < 50; ++i) {
            MMathObject out;
            // n is handed back changed and goes into the next call, so the 50 rounds form one
            // chain and not 50 separate tries.
            QVERIFY(set->makeDistractor(expression, n, out));
            QVERIFY(std::abs(n) <= 10 * MFactoringGenerator::LargestChangedNumber);
            QString form;
            const PrintedMonomial product = readFactorization(printedTeX(*out.expression()), false, &form);
            QVERIFY2(form.isEmpty(), qPrintable(form));
            // The factors that are printed must multiply to the n that was handed back; otherwise
            // the next distractor would be built on a number that the reader never saw.
            QCOMPARE(product.coefficient, qint64(n));
        }
        // The shift binds tighter than the comparison, so this reads abs(n) < (1 << 30): the chain
        // has left its huge starting value.
        QVERIFY(std::abs(n) < 1 << 30);
        QVERIFY(asked.ok);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// here, after the definition.
VELTO_TEST_CLASS(TstFactoring)
#include "tst_factoring.moc"
