// The greatest common factor and least common multiple: the wrong answers of co-prime numbers and
// of a prime GCF, the numbers of a common factor, the redraw of numbers whose LCM is one of them,
// the product that equals the LCM, identities, defaults and texts.

#include "factorchecks.h"
#include "mgcfgenerator.h"
#include "mlcmgenerator.h"
#include "topictestkit.h"

#include <QTest>

#include <memory>

namespace {

template <class G>
std::unique_ptr<G> commonFactorSet(int sizeIndex, int three, int monomials)
{
    auto set = std::make_unique<G>();
    set->sizeIndex = sizeIndex;
    set->threeNumbers = three;
    set->monomials = monomials;
    set->multipleChoice = 1;
    set->settingsToDialog();
    return set;
}

template <class G>
TopicRun commonFactorRun(const G& set, int count, unsigned seed)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    const bool multiple = std::is_same_v<G, MLCMGenerator>;
    run.identityKind = multiple ? MLCMGenerator::IdentityKind : MGCFGenerator::IdentityKind;
    const int largest = commonFactorLargestNumber(set.sizeIndex);
    const bool three = set.threeNumbers;
    const bool monomials = set.monomials;
    run.answerCheck = [=](const MExpQuestion& q) { return commonFactorKeyProblem(q, multiple, three, monomials, largest); };
    return run;
}

QList<PrintedMonomial> shownNumbers(const MExpQuestion& q)
{
    QList<PrintedMonomial> numbers;
    for (const QString& text : questionNumbers(q))
        numbers << readMonomial(text);
    return numbers;
}

// The values of all five choices other than the key and the one given.
QList<qint64> otherWrongValues(const MExpQuestion& q, qint64 besides)
{
    QList<qint64> values;
    for (int i = 0; i < 5; ++i) {
        const qint64 v = readMonomial(choiceText(q, i)).coefficient;
        if (i != q.correctChoice() && v != besides)
            values << v;
    }
    return values;
}

// The share of questions whose LCM is one of their numbers.
template <class G>
double lcmIsANumberShare(int three, unsigned seed)
{
    auto set = commonFactorSet<G>(0, three, 0);
    TopicQuestions questions;
    const QString problem = generateTopicQuestions(*set, commonFactorRun(*set, 1500, seed), &questions);
    if (!problem.isEmpty())
        qFatal("%s", qPrintable(problem));
    int count = 0;
    for (const std::unique_ptr<MExpQuestion>& q : questions)
        count += shownNumbers(*q).contains(ownCommonFactor(shownNumbers(*q), true)) ? 1 : 0;
    return double(count) / double(questions.size());
}

} // namespace

class TstCommonFactors : public QObject
{
    Q_OBJECT

private slots:
    // Co-prime numbers answer 1; all five choices are filled, one of them the LCM, the other
    // three between 2 and 5. A prime GCF 2 takes its other wrong answers from 4, 6, 8 and 10.
    void wrongAnswersOfSmallGcfs()
    {
        auto set = commonFactorSet<MGCFGenerator>(1, 0, 0);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, commonFactorRun(*set, 1500, 41), &questions));
        int coPrime = 0;
        int two = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->availableChoices(), 5);
            QCOMPARE(q->numChoices(), 4);
            const QList<PrintedMonomial> numbers = shownNumbers(*q);
            const qint64 lcm = ownCommonFactor(numbers, true).coefficient;
            const qint64 key = readMonomial(keyText(*q)).coefficient;
            const QList<qint64> others = otherWrongValues(*q, lcm);
            QCOMPARE(others.size(), 3);
            for (qint64 v : others) {
                if (key == 1)
                    QVERIFY2(v >= 2 && v <= 5, qPrintable(QString::number(v)));
                else if (key == 2)
                    QVERIFY2(QList<qint64>({4, 6, 8, 10}).contains(v), qPrintable(QString::number(v)));
            }
            coPrime += key == 1 ? 1 : 0;
            two += key == 2 ? 1 : 0;
        }
        QVERIFY(coPrime > 0);
        QVERIFY(two > 0);
    }

    // At size 0 three numbers with the common factor 5 are 10, 15 and 20: GCF 5, LCM 60, and
    // product 3000 offered with the LCM.
    void tenFifteenTwenty()
    {
        auto gcf = commonFactorSet<MGCFGenerator>(0, 1, 0);
        auto lcm = commonFactorSet<MLCMGenerator>(0, 1, 0);
        const QSet<QString> numbers = {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")};
        for (int topic = 0; topic < 2; ++topic) {
            TopicQuestions questions;
            if (topic == 0)
                QVERIFY_KIT(generateTopicQuestions(*gcf, commonFactorRun(*gcf, 400, 42), &questions));
            else
                QVERIFY_KIT(generateTopicQuestions(*lcm, commonFactorRun(*lcm, 400, 43), &questions));
            const MExpQuestion* found = nullptr;
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                const QStringList shown = questionNumbers(*q);
                if (QSet<QString>(shown.begin(), shown.end()) == numbers)
                    found = q.get();
            }
            QVERIFY(found);
            QStringList choices;
            for (int i = 0; i < 5; ++i)
                choices << choiceText(*found, i);
            QCOMPARE(keyText(*found), topic == 0 ? QStringLiteral("5") : QStringLiteral("60"));
            QVERIFY(choices.contains(topic == 0 ? QStringLiteral("60") : QStringLiteral("5")));
            QVERIFY(topic == 0 || choices.contains(QStringLiteral("3000")));
        }
    }

    // Two numbers of which one divides the other (10 and 20) stay in an LCM question only with the
    // 8 % waiver (13 % for three), while a GCF question keeps them as drawn.
    void lcmEqualToANumberIsRedrawn()
    {
        const double gcfTwo = lcmIsANumberShare<MGCFGenerator>(0, 44);
        const double lcmTwo = lcmIsANumberShare<MLCMGenerator>(0, 45);
        const double gcfThree = lcmIsANumberShare<MGCFGenerator>(1, 46);
        const double lcmThree = lcmIsANumberShare<MLCMGenerator>(1, 47);
        qInfo("LCM one of the numbers: two %g (GCF %g), three %g (GCF %g)", lcmTwo, gcfTwo, lcmThree, gcfThree);
        QVERIFY(lcmTwo > 0.0 && lcmTwo < 0.15 * gcfTwo);
        QVERIFY(lcmThree > 0.0 && lcmThree < 0.4 * gcfThree);
    }

    // For 4 and 9 the product 36 equals the LCM and takes no place; the GCF 1 is offered.
    void productEqualToTheLcm()
    {
        MLCMGenerator lcm;
        MExpQuestion q;
        threadSrand(48);
        QVERIFY(lcm.addChoices(&q, MExpression(36), MExpression(1), MExpression(36)));
        QCOMPARE(q.correctChoice(), 0);
        QCOMPARE(choiceText(q, 0), QStringLiteral("36"));
        QCOMPARE(choiceText(q, 1), QStringLiteral("1"));
        QStringList choices;
        for (int i = 0; i < 5; ++i)
            choices << choiceText(q, i);
        QCOMPARE(choices.count(QStringLiteral("36")), 1);
        QCOMPARE(QSet<QString>(choices.begin(), choices.end()).size(), 5);

        MGCFGenerator gcf;
        MExpQuestion g;
        QVERIFY(gcf.addChoices(&g, MExpression(1), MExpression(36)));
        QCOMPARE(choiceText(g, 1), QStringLiteral("36"));
        for (int i = 2; i < 5; ++i) {
            const int v = choiceText(g, i).toInt();
            QVERIFY(v >= 2 && v <= 5);
        }
    }

    // The monomial settings of the presets (and of the Monomials topics' factory settings), each
    // over several seeds: every key is the test's own GCF or LCM of the numbers shown, and every
    // number and choice writes its letters in alphabetical order (80x^2y, not 80yx^2), keys of two
    // letters included.
    void monomialLettersInOrder_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("three");
        QTest::addColumn<unsigned>("seed");
        const struct
        {
            const char* name;
            bool multiple;
            int sizeIndex;
            int three;
        } settings[] = {{"GCF factory", false, 3, 0},
                        {"GCF medium", false, 5, 0},
                        {"GCF hard", false, 5, 1},
                        {"LCM factory", true, 2, 0},
                        {"LCM hard", true, 4, 1}};
        for (const auto& s : settings) {
            for (const unsigned seed : {51u, 52u, 53u})
                QTest::addRow("%s/%u", s.name, seed) << s.multiple << s.sizeIndex << s.three << seed;
        }
    }
    void monomialLettersInOrder()
    {
        QFETCH(bool, multiple);
        QFETCH(int, sizeIndex);
        QFETCH(int, three);
        QFETCH(unsigned, seed);
        TopicQuestions questions;
        if (multiple) {
            auto set = commonFactorSet<MLCMGenerator>(sizeIndex, three, 1);
            QVERIFY_KIT(generateTopicQuestions(*set, commonFactorRun(*set, 300, seed), &questions));
        } else {
            auto set = commonFactorSet<MGCFGenerator>(sizeIndex, three, 1);
            QVERIFY_KIT(generateTopicQuestions(*set, commonFactorRun(*set, 300, seed), &questions));
        }
        int twoLetterKeys = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            twoLetterKeys += readMonomial(keyText(*q)).letters.size() >= 2 ? 1 : 0;
        QVERIFY(twoLetterKeys > 0);
    }

    void identities_data()
    {
        QTest::addColumn<int>("three");
        QTest::addColumn<int>("monomials");
        QTest::newRow("two integers") << 0 << 0;
        QTest::newRow("three integers") << 1 << 0;
        QTest::newRow("two monomials") << 0 << 1;
        QTest::newRow("three monomials") << 1 << 1;
    }
    // The identity holds the variant code and the numbers' coefficients, largest first, while the
    // numbers keep their order.
    void identities()
    {
        QFETCH(int, three);
        QFETCH(int, monomials);
        auto set = commonFactorSet<MLCMGenerator>(5, three, monomials);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, commonFactorRun(*set, 100, 48), &questions));
        bool unsortedShown = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(1), (three + 2) * 100 + monomials);
            QList<qint64> coefficients;
            for (const PrintedMonomial& m : shownNumbers(*q))
                coefficients << m.coefficient;
            unsortedShown = unsortedShown || coefficients.first() < coefficients.last();
            std::sort(coefficients.begin(), coefficients.end(), std::greater<qint64>());
            QCOMPARE(q->identityConstant(2), int(coefficients.at(0)));
            QCOMPARE(q->identityConstant(4), int(coefficients.at(1)));
            QCOMPARE(q->identityConstant(6), three ? int(coefficients.at(2)) : 0);
            if (!monomials) {
                QCOMPARE(q->identityConstant(3), 0);
                QCOMPARE(q->identityConstant(5), 0);
            }
        }
        QVERIFY(unsortedShown);
    }

    void textsAndDefaults_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<int>("three");
        QTest::addColumn<int>("monomials");
        QTest::addColumn<QString>("description");
        QTest::newRow("GCF two numbers") << false << 0 << 0 << QStringLiteral("Finding the GCF of Two Numbers");
        QTest::newRow("GCF three monomials") << false << 1 << 1 << QStringLiteral("Finding the GCF of Three Monomials");
        QTest::newRow("LCM three numbers") << true << 1 << 0 << QStringLiteral("Finding the LCM of Three Numbers");
        QTest::newRow("LCM two monomials") << true << 0 << 1 << QStringLiteral("Finding the LCM of Two Monomials");
    }
    // A new set starts at size 3 (largest 50) for the GCF and 2 (largest 40) for the LCM, with
    // texts not yet set; each question writes its kind's texts.
    void textsAndDefaults()
    {
        QFETCH(bool, multiple);
        QFETCH(int, three);
        QFETCH(int, monomials);
        QFETCH(QString, description);
        std::unique_ptr<MGenerator> set;
        if (multiple) {
            auto lcm = std::make_unique<MLCMGenerator>();
            QCOMPARE(lcm->sizeIndex, 2);
            QCOMPARE(lcm->largestNumber(), 40);
            set = commonFactorSet<MLCMGenerator>(4, three, monomials);
        } else {
            auto gcf = std::make_unique<MGCFGenerator>();
            QCOMPARE(gcf->sizeIndex, 3);
            QCOMPARE(gcf->largestNumber(), 50);
            set = commonFactorSet<MGCFGenerator>(4, three, monomials);
        }
        QCOMPARE(set->description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(49);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QVERIFY(q);
        const QString kind = multiple ? QStringLiteral("LCM") : QStringLiteral("GCF");
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the %1: ").arg(kind));
        QCOMPARE(set->directions().toQString(), QStringLiteral("Find the %1 of each.").arg(kind));
        QCOMPARE(set->description().toQString(), description);
        QCOMPARE(q->questionMath().at(1)->plainText().toQString(), QStringLiteral(", "));
    }
};

VELTO_TEST_CLASS(TstCommonFactors)
#include "tst_commonfactors.moc"
