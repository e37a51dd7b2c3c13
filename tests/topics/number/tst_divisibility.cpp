// Divisibility: the draws of the one-divisor questions, their two choices, the divisibility rules
// with and without 6 and 9, and the texts a question gives its set.

#include "factorchecks.h"
#include "mdivisibilitygenerator.h"
#include "topictestkit.h"

#include <QTest>

#include <memory>

namespace {

std::unique_ptr<MDivisibilityGenerator> divisibilitySet(int sizeIndex, int complexity, int six, int nine)
{
    auto set = std::make_unique<MDivisibilityGenerator>();
    set->sizeIndex = sizeIndex;
    set->complexity = complexity;
    set->useRuleFor6 = six;
    set->useRuleFor9 = nine;
    set->multipleChoice = 1;
    set->settingsToDialog();
    return set;
}

TopicRun divisibilityRun(const MDivisibilityGenerator& set, int count, unsigned seed)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    run.identityKind = MDivisibilityGenerator::IdentityKind;
    const MDivisibilitySettings s = set;
    run.answerCheck = [s](const MExpQuestion& q) { return divisibilityKeyProblem(q, s); };
    return run;
}

// The preference "NumChoices" for the life of the object.
class NumChoicesPreference
{
public:
    explicit NumChoicesPreference(int n) : m_saved(MPreferences::global().numChoices)
    {
        MPreferences::global().numChoices = n;
    }
    ~NumChoicesPreference() { MPreferences::global().numChoices = m_saved; }

private:
    int m_saved;
};

} // namespace

class TstDivisibility : public QObject
{
    Q_OBJECT

private slots:
    // At the smallest size n is drawn from 12 to 25 and taken down to a multiple of its divisor,
    // a third of the time moved off it; every n exceeds its divisor; 20 by 10 answers "Yes" and
    // 21 by 10 "No".
    void oneDivisorAtTheSmallestSize()
    {
        auto set = divisibilitySet(0, 0, 1, 1);
        QCOMPARE(set->largestNumber(), 25);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, divisibilityRun(*set, 2000, 11), &questions));
        int notDivisible = 0;
        QSet<QString> seen;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QStringList numbers = questionNumbers(*q);
            const int n = numbers.at(0).toInt();
            const int d = numbers.at(1).toInt();
            QVERIFY2(n - n % d >= 12 - (d - 1) && n - n % d <= 25, qPrintable(numbers.join(QStringLiteral(" by "))));
            notDivisible += n % d != 0 ? 1 : 0;
            seen.insert(numbers.join(QStringLiteral(" by ")) + QStringLiteral(": ") + keyText(*q));
        }
        QVERIFY(seen.contains(QStringLiteral("20 by 10: Yes")));
        QVERIFY(seen.contains(QStringLiteral("21 by 10: No")));
        QVERIFY2(notDivisible > 560 && notDivisible < 760, qPrintable(QString::number(notDivisible)));
    }

    void twoChoicesWhateverThePreference_data()
    {
        QTest::addColumn<int>("numChoices");
        QTest::newRow("3") << 3;
        QTest::newRow("5") << 5;
    }
    // A one-divisor question has exactly the choices "Yes" and "No"; a rules question shows as
    // many as the preference asks.
    void twoChoicesWhateverThePreference()
    {
        QFETCH(int, numChoices);
        NumChoicesPreference preference(numChoices);
        auto set = divisibilitySet(4, 0, 0, 1);
        QVERIFY_KIT(generateTopicQuestions(*set, divisibilityRun(*set, 50, 12)));
        auto rules = divisibilitySet(4, 1, 0, 1);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*rules, divisibilityRun(*rules, 50, 13), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QCOMPARE(q->numChoices(), numChoices);
    }

    void rulesWithTheSwitches_data()
    {
        QTest::addColumn<int>("six");
        QTest::addColumn<int>("nine");
        QTest::addColumn<QString>("list");
        QTest::newRow("neither") << 0 << 0 << QStringLiteral("2, 3, 5, 10");
        QTest::newRow("6") << 1 << 0 << QStringLiteral("2, 3, 5, 6, 10");
        QTest::newRow("9") << 0 << 1 << QStringLiteral("2, 3, 5, 9, 10");
        QTest::newRow("both") << 1 << 1 << QStringLiteral("2, 3, 5, 6, 9, 10");
    }
    // The keys name the divisors in force; no wrong choice names 6 or 9 while its rule is off;
    // the set's texts name the list.
    void rulesWithTheSwitches()
    {
        QFETCH(int, six);
        QFETCH(int, nine);
        QFETCH(QString, list);
        auto set = divisibilitySet(1, 1, six, nine);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*set, divisibilityRun(*set, 400, 14), &questions));
        QMap<int, QString> keys;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            keys.insert(questionNumbers(*q).at(0).toInt(), keyText(*q));
            for (int i = 0; i < 5; ++i) {
                const QString text = choiceText(*q, i);
                bool ok = false;
                const QList<qint64> named = text == QLatin1String("None") ? QList<qint64>() : listNumbers(text, &ok);
                QVERIFY(six || !named.contains(6));
                QVERIFY(nine || !named.contains(9));
            }
        }
        if (!six && !nine) {
            QCOMPARE(keys.value(30), QStringLiteral("2, 3, 5, 10"));
            QCOMPARE(keys.value(49), QStringLiteral("None"));
        }
        threadSrand(15);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Which, of %1, are factors of: ").arg(list));
        QCOMPARE(set->directions().toQString(), QStringLiteral("Each number is divisible by which of the following: %1?").arg(list));
        QCOMPARE(set->description().toQString(), QStringLiteral("Divisibility Rules for %1").arg(list));
    }

    // A one-divisor question gives its set the texts of its kind.
    void oneDivisorTexts()
    {
        auto set = divisibilitySet(3, 0, 0, 1);
        QCOMPARE(set->description().toQString(), QStringLiteral("Divisibility"));
        QCOMPARE(set->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(16);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Is this divisible: "));
        QCOMPARE(q->questionMath().at(1)->plainText().toQString(), QStringLiteral(" by "));
        QCOMPARE(set->directions().toQString(), QStringLiteral("State if the first number is divisible by the second number."));
        QCOMPARE(set->description().toQString(), QStringLiteral("Divisibility with a Single Number"));
        QCOMPARE(q->identityConstant(1), 0);
        QCOMPARE(q->identityConstant(2), questionNumbers(*q).at(0).toInt());
        QCOMPARE(q->identityConstant(3), questionNumbers(*q).at(1).toInt());
    }
};

VELTO_TEST_CLASS(TstDivisibility)
#include "tst_divisibility.moc"
