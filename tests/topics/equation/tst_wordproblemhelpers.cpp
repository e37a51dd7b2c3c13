// What the word problems share: the answer record and its choice filler, the money and value texts
// of expressions, and the question widths the document publishes for generation threads.

#include "expressionvaluetext.h"
#include "mattemptbudget.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mwordproblemdata.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "topictestkit.h"

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// A question whose choice 0 is the correct text answer.
std::unique_ptr<MExpQuestion> questionWithAnswer(const MMathObject& answer)
{
    // Callers also pass expressions wrapped in an MMathObject, not just texts. Choices 1 to 4 are
    // left unset here; fillWordProblemChoices has to run before a test reads them.
    auto q = std::make_unique<MExpQuestion>();
    q->setChoice(0, answer, 1);
    return q;
}

// Flattens the choice's item list to one string. The pointer from choice() is used without a null
// check, so call this after the filler has returned true.
QString fillerChoiceText(const MExpQuestion& q, int index)
{
    return q.choice(index)->toPlainText().toQString();
}

// The kinds of the items of choice index, as "text", "expression" or "other", joined by ",".
QString fillerItemKinds(const MExpQuestion& q, int index)
{
    // A choice written as prefix, expression and suffix gives "text,expression,text", while the
    // same words joined into one text item give just "text". That difference is what
    // prefixAndSuffix checks.
    QStringList kinds;
    const MMathList* list = q.choice(index);
    for (int i = 0; i < list->count(); ++i) {
        const MMathObject* item = list->at(i);
        // The expression is asked for first, so an item that holds one counts as "expression"
        // whatever its kind() says.
        kinds << (item->expression() ? QStringLiteral("expression")
                                     : item->kind() == MathObjectText ? QStringLiteral("text") : QStringLiteral("other"));
    }
    return kinds.join(QLatin1Char(','));
}

// The first value the thread's generator gives after seeding.
int firstDrawAfterSeeding(unsigned seed)
{
    // This restarts the calling thread's generator, so a caller that wants to compare its own next
    // draw must take that draw before calling.
    threadSrand(seed);
    return threadRand();
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name. The filler tests build a fresh record and question for each seed, so one round
// leaves nothing behind in the next.
class TstWordProblemHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The fields are first given values that differ from their cleared state, so a field that
    // reset() forgot would show. What survives is the two capitalized pronouns and the random
    // range.
    void resetKeepsWhatTheOwnerSetsOnce()
    {
        MWordProblemData data;
        data.personName = "Ana";
        data.subjectPronoun = "she";
        data.possessivePronoun = "her";
        data.subjectPronounCapitalized = "She";
        data.possessivePronounCapitalized = "Her";
        // One text and one expression are set, at different indexes; the loop after reset() still
        // looks at all four places of both arrays.
        data.wrongAnswerTexts[2] = "$4";
        data.wrongAnswerExpressions[1] = MExpression(7);
        data.choicePrefix = "about ";
        data.choiceSuffix = " miles";
        data.choiceSuffixOne = " mile";
        data.moneyAnswer = 1;
        data.expressionChoices = 1;
        data.randomLow = 3;
        data.randomHigh = 12;
        data.answerValue = 9.5;
        data.numberKind = 1;
        data.roundingStep = 100;
        data.reset();
        QVERIFY(data.personName.isEmpty() && data.subjectPronoun.isEmpty() && data.possessivePronoun.isEmpty());
        QCOMPARE(data.subjectPronounCapitalized.toQString(), QStringLiteral("She"));
        QCOMPARE(data.possessivePronounCapitalized.toQString(), QStringLiteral("Her"));
        // A cleared wrong expression is the integer 0, not an empty object. The filler takes such
        // a zero as "no mistake given", which expressionFormDrawsMixedNumbers relies on.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(data.wrongAnswerTexts[size_t(i)].isEmpty());
            QVERIFY(data.wrongAnswerExpressions[size_t(i)].equalsInteger(0));
        }
        QVERIFY(data.choicePrefix.isEmpty() && data.choiceSuffix.isEmpty() && data.choiceSuffixOne.isEmpty());
        QCOMPARE(data.moneyAnswer, 0);
        QCOMPARE(data.expressionChoices, 0);
        // The range outlives reset(), so a record used again keeps its old range until new bounds
        // are set.
        QCOMPARE(data.randomLow, 3);
        QCOMPARE(data.randomHigh, 12);
        QCOMPARE(data.answerValue, 0.0);
        QCOMPARE(data.numberKind, 0);
        // The neutral rounding step is 1, unlike the other numbers, which go back to 0.
        QCOMPARE(data.roundingStep, 1);
    }

    // The column names and types must match the QFETCH lines of filler(), and the values of a row
    // must be streamed in the order of the columns. In these rows numberKind 3 goes with whole
    // numbers and 1 with decimals.
    void filler_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("answerValue");
        QTest::addColumn<int>("numberKind");
        QTest::addColumn<int>("roundingStep");
        QTest::addColumn<int>("money");
        QTest::addColumn<QStringList>("mistakes");
        // What every random wrong answer must look like.
        QTest::addColumn<QString>("randomPattern");
        // The choices 1.. the mistakes give, in order; the rest are random.
        QTest::addColumn<QStringList>("fromMistakes");
        QTest::addColumn<bool>("drawsRandom");
        // filler() reads entries 0 to 3 of the mistakes, so a row needs four of them; an empty
        // string means that no mistake is given at that place.
        const QStringList none = {QString(), QString(), QString(), QString()};
        // The pattern refuses 0 itself, a minus sign and a leading zero.
        QTest::newRow("answer 0, step 1: positive wrong answers")
            << QStringLiteral("0") << 0.0 << 3 << 1 << 0 << none << QStringLiteral("^[1-9]\\d*$") << QStringList() << true;
        // The cents are optional in the pattern because whole amounts are written without them,
        // but one decimal alone, as in "$12.5", does not match.
        QTest::newRow("decimal money: cents")
            << QStringLiteral("$12.35") << 12.35 << 1 << 1 << 1 << none << QStringLiteral("^\\$\\d+(\\.\\d\\d)?$")
            << QStringList() << true;
        // The pattern has no decimals at all: with numberKind 3 the wrong answers must stay whole
        // dollars even though the step is 100.
        QTest::newRow("integer money: whole dollars")
            << QStringLiteral("$48") << 48.0 << 3 << 100 << 1 << none << QStringLiteral("^\\$\\d+$") << QStringList()
            << true;
        QTest::newRow("tenths")
            << QStringLiteral("3.5") << 3.5 << 1 << 10 << 0 << none << QStringLiteral("^\\d+(\\.\\d)?$") << QStringList()
            << true;
        // Four usable mistakes fill choices 1 to 4, so the pattern is not consulted and the
        // generator must be left untouched.
        QTest::newRow("four distinct mistakes, no draw")
            << QStringLiteral("$12") << 12.0 << 3 << 1 << 1
            << QStringList({QStringLiteral("$6"), QStringLiteral("$24"), QStringLiteral("$10"), QStringLiteral("$14")})
            << QString() << QStringList({QStringLiteral("$6"), QStringLiteral("$24"), QStringLiteral("$10"), QStringLiteral("$14")})
            << false;
        // The second "$6" is dropped and the later mistake moves up: choices 1 to 3 are $6, $24
        // and $14, and choice 4 is drawn at random.
        QTest::newRow("two equal mistakes leave one random")
            << QStringLiteral("$12") << 12.0 << 3 << 1 << 1
            << QStringList({QStringLiteral("$6"), QStringLiteral("$24"), QStringLiteral("$6"), QStringLiteral("$14")})
            << QStringLiteral("^\\$\\d+$") << QStringList({QStringLiteral("$6"), QStringLiteral("$24"), QStringLiteral("$14")})
            << true;
        // No student gives 0: such a mistake is passed over, and a walk that rounds to 0 draws again.
        QTest::newRow("mistakes stating 0 are passed over")
            << QStringLiteral("12") << 12.0 << 3 << 1 << 0
            << QStringList({QStringLiteral("0"), QStringLiteral("$0.00"), QStringLiteral("7"), QStringLiteral("0 ft")})
            << QStringLiteral("^[1-9]\\d*$") << QStringList({QStringLiteral("7")}) << true;
        // The value 0.04 lies so near 0 that it would itself round to 0 at one decimal, which
        // makes such draws likely. The lookahead refuses a bare "0" but lets "0.2" through.
        QTest::newRow("tenths near 0: none rounds to 0")
            << QStringLiteral("0.1") << 0.04 << 1 << 10 << 0 << none << QStringLiteral("^(?!0$)\\d+(\\.\\d)?$")
            << QStringList() << true;
        // "$12" repeats the answer and two places are empty, so "$9" becomes choice 1 and choices
        // 2 to 4 are random.
        QTest::newRow("a mistake equal to the answer is replaced")
            << QStringLiteral("$12") << 12.0 << 3 << 1 << 1
            << QStringList({QStringLiteral("$12"), QString(), QStringLiteral("$9"), QString()})
            << QStringLiteral("^\\$\\d+$") << QStringList({QStringLiteral("$9")}) << true;
    }
    // Text choices: typical mistakes first, in order, then random wrong answers of the answer's
    // form; all four differ from the answer and from each other.
    void filler()
    {
        QFETCH(QString, answer);
        QFETCH(double, answerValue);
        QFETCH(int, numberKind);
        QFETCH(int, roundingStep);
        QFETCH(int, money);
        QFETCH(QStringList, mistakes);
        QFETCH(QString, randomPattern);
        QFETCH(QStringList, fromMistakes);
        QFETCH(bool, drawsRandom);
        // Random wrong answers differ from seed to seed, so one seed would prove little; 40 fixed
        // seeds cover many draws and still give the same run each time.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            MWordProblemData data;
            data.answerValue = answerValue;
            data.numberKind = numberKind;
            data.roundingStep = roundingStep;
            data.moneyAnswer = money;
            for (int i = 0; i < 4; ++i)
                data.wrongAnswerTexts[size_t(i)] = CString(mistakes.at(i));
            auto q = questionWithAnswer(MMathObject(CString(answer)));
            // Seeding comes right before the filler. A draw between the two would spoil the check
            // below that no random number was used.
            threadSrand(seed);
            QVERIFY(fillWordProblemChoices(data, *q));
            // If the filler drew nothing, the next value equals the first one after the same seed.
            // It is stored in a variable first because firstDrawAfterSeeding reseeds the
            // generator, and the order in which two arguments are evaluated is not fixed.
            if (!drawsRandom) {
                const int next = threadRand();
                QCOMPARE(next, firstDrawAfterSeeding(seed));
            }
            // The set starts with the answer, so one lookup checks a choice against the answer and
            // against the earlier choices.
            QSet<QString> seen = {answer};
            const QRegularExpression pattern(randomPattern);
            for (int i = 1; i <= 4; ++i) {
                const QString text = fillerChoiceText(*q, i);
                QCOMPARE(fillerItemKinds(*q, i), QStringLiteral("text"));
                QVERIFY2(!seen.contains(text), qPrintable(text));
                seen << text;
                // Choice i belongs to entry i - 1. With three expected mistakes, choices 1 to 3
                // are compared exactly and choice 4 goes on to the pattern.
                if (i <= fromMistakes.size()) {
                    QCOMPARE(text, fromMistakes.at(i - 1));
                    continue;
                }
                QVERIFY2(pattern.match(text).hasMatch(), qPrintable(text));
                // Money is written by formatDollars: whole amounts without decimals.
                if (money) {
                    // mid(1) cuts off the "$", and the number is formatted again for comparison.
                    // "$12.00" would match the cents pattern but fails here, since 12 is written
                    // as "$12".
                    const double v = text.mid(1).toDouble();
                    QCOMPARE(text, formatDollars(v).toQString());
                }
            }
        }
    }

    // The prefix and suffix go around random wrong answers only, and only when not empty.
    void prefixAndSuffix_data()
    {
        QTest::addColumn<int>("expressionChoices");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("expressions, neither") << 1 << QString() << QString() << QStringLiteral("expression");
        QTest::newRow("expressions, both") << 1 << QStringLiteral("about ") << QStringLiteral(" miles")
                                           << QStringLiteral("text,expression,text");
        QTest::newRow("expressions, suffix") << 1 << QString() << QStringLiteral(" cups")
                                             << QStringLiteral("expression,text");
        // In the text form the prefix, number and suffix are joined into one text item, so a
        // single "text" is expected instead of three items.
        QTest::newRow("texts, both") << 0 << QStringLiteral("about ") << QStringLiteral(" miles")
                                     << QStringLiteral("text");
    }
    void prefixAndSuffix()
    {
        QFETCH(int, expressionChoices);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, kinds);
        MWordProblemData data;
        data.expressionChoices = expressionChoices;
        data.choicePrefix = CString(prefix);
        data.choiceSuffix = CString(suffix);
        data.answerValue = 20;
        // Both forms of a mistake are given, and expressionChoices decides which one becomes
        // choice 1: the expression 7/2 or the text "3 miles".
        data.wrongAnswerExpressions[0] = MExpression("7/2");
        data.wrongAnswerTexts[0] = "3 miles";
        auto q = questionWithAnswer(MMathObject(MExpression(20)));
        threadSrand(9);
        QVERIFY(fillWordProblemChoices(data, *q));
        // The typical mistake stands alone.
        QCOMPARE(fillerItemKinds(*q, 1), expressionChoices ? QStringLiteral("expression") : QStringLiteral("text"));
        // Starts at 2 because choice 1 is the mistake, which gets neither prefix nor suffix.
        for (int i = 2; i <= 4; ++i) {
            QCOMPARE(fillerItemKinds(*q, i), kinds);
            // The item kinds cannot show whether a joined text carries its prefix and suffix, so
            // the words themselves are checked.
            if (!expressionChoices) {
                const QString text = fillerChoiceText(*q, i);
                QVERIFY2(text.startsWith(prefix) && text.endsWith(suffix), qPrintable(text));
            }
        }
    }

    // After the number 1 the singular suffix ("1 Pound"), after any other the plural.
    void suffixAfterOne()
    {
        // The pattern accepts both endings with any number, so "1 Pounds" passes it; the
        // comparison of the two captures below is what refuses that pairing, and "7 Pound"
        // likewise.
        static const QRegularExpression choice(QStringLiteral("^(\\d+) (Pounds?)$"));
        int ones = 0;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            MWordProblemData data;
            // The small answer 3 keeps 1 within reach of the random wrong answers.
            data.answerValue = 3;
            data.numberKind = 3;
            data.choiceSuffix = " Pounds";
            data.choiceSuffixOne = " Pound";
            auto q = questionWithAnswer(MMathObject(CString("3 Pounds")));
            threadSrand(seed);
            QVERIFY(fillWordProblemChoices(data, *q));
            for (int i = 1; i <= 4; ++i) {
                const QString text = fillerChoiceText(*q, i);
                const QRegularExpressionMatch m = choice.match(text);
                QVERIFY2(m.hasMatch(), qPrintable(text));
                const bool one = m.captured(1) == QLatin1String("1");
                QVERIFY2(one == (m.captured(2) == QLatin1String("Pound")), qPrintable(text));
                ones += one ? 1 : 0;
            }
        }
        // Without this the test could pass without the singular having appeared among its 240
        // choices.
        QVERIFY(ones > 0);
    }

    // With four zero expressions the wrong answers are random mixed numbers (now and then integers)
    // between randomLow and randomHigh.
    void expressionFormDrawsMixedNumbers()
    {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            MWordProblemData data;
            // reset() must come before the settings, because it would put expressionChoices back
            // to 0.
            data.reset();
            data.expressionChoices = 1;
            data.randomLow = 1;
            data.randomHigh = 10;
            auto q = questionWithAnswer(MMathObject(MExpression(5)));
            threadSrand(seed);
            QVERIFY(fillWordProblemChoices(data, *q));
            // Values are compared by the text of their exact fraction, so two ways of writing one
            // number count as equal. The answer 5 is in the set from the start.
            QSet<QString> values = {QStringLiteral("5")};
            for (int i = 1; i <= 4; ++i) {
                // The pointer is checked before it is used: a choice that holds no expression must
                // fail the test, not crash it.
                const MExpression* e = choiceExpression(q.get(), i);
                QVERIFY(e);
                const ExactFraction v = exactValueOf(*e);
                // Checks 1 <= n/d <= 10 by multiplying, so nothing is rounded. For 7/2 that is 7
                // >= 2 and 7 <= 20. Both bounds of the range are allowed.
                QVERIFY2(v.ok && v.n >= v.d && v.n <= 10 * v.d, qPrintable(v.text()));
                QVERIFY(!values.contains(v.text()));
                values << v.text();
            }
        }
    }

    // A typical mistake or a random mixed number of the answer's value, or of an earlier wrong
    // answer's, is refused even when written otherwise (7/2 or 3 1/2 beside 3.5).
    void expressionFormRefusesEqualValues()
    {
        // A simplified quotient of integers, as the random number pickers make them.
        auto quotient = [](int n, int d) {
            MExpression e = MExpression::makeQuotient(MExpression(n), MExpression(d));
            e.simplify(SIMPLIFY_STANDARD);
            return e;
        };
        for (unsigned seed = 1; seed <= 30; ++seed) {
            MWordProblemData data;
            data.expressionChoices = 1;
            // The narrow range from 1 to 4 makes draws that equal 3.5 or 2.5 likely, so refusing
            // them is really put to the test.
            data.randomLow = 1;
            data.randomHigh = 4;
            // Against the answer 3.5 the mistake 7/2 is refused, 2.5 is taken as choice 1, and 5/2
            // is refused because it equals choice 1. Choices 2 to 4 are therefore random.
            data.wrongAnswerExpressions[0] = quotient(7, 2);
            data.wrongAnswerExpressions[1] = MExpression(2.5);
            data.wrongAnswerExpressions[2] = quotient(5, 2);
            auto q = questionWithAnswer(MMathObject(MExpression(3.5)));
            threadSrand(seed);
            QVERIFY(fillWordProblemChoices(data, *q));
            // The decimal 2.5 has the exact value 5/2, so this holds in whichever form the choice
            // is written.
            QCOMPARE(exactValueOf(*choiceExpression(q.get(), 1)), ExactFraction::of(5, 2));
            QSet<QString> values;
            // Starts at 0 so that the answer is compared along with the four wrong answers.
            for (int i = 0; i <= 4; ++i) {
                const ExactFraction v = exactValueOf(*choiceExpression(q.get(), i));
                QVERIFY2(!values.contains(v.text()), qPrintable(topickit::describe(*q)));
                values << v.text();
            }
        }
    }

    // A record that admits no four wrong answers (a value that never changes) ends with false
    // once the attempts are spent.
    void fillerGivesUpOnceTheAttemptsAreSpent()
    {
        MWordProblemData data;
        data.answerValue = std::numeric_limits<double>::infinity();
        data.moneyAnswer = 1;
        data.numberKind = 1;
        auto q = questionWithAnswer(MMathObject("$5"));
        // The budget bounds the filler's search; with an infinite answer value no number of draws
        // would yield four different texts.
        MAttemptBudget attempts(2000);
        threadSrand(3);
        QVERIFY(!fillWordProblemChoices(data, *q, &attempts));
        // Shows that false came from using up the attempts and not from turning the record down at
        // once.
        QVERIFY(attempts.spent());

        // The same in the expression form: the range from 4 to 4 holds a single value, and that is
        // the answer, so each draw is refused.
        MWordProblemData nothing;
        nothing.expressionChoices = 1;
        nothing.randomLow = 4;
        nothing.randomHigh = 4;
        auto same = questionWithAnswer(MMathObject(MExpression(4)));
        // A budget of its own is needed, as the first one is already spent.
        MAttemptBudget few(500);
        QVERIFY(!fillWordProblemChoices(nothing, *same, &few));
    }

    void valueTexts_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("dollars");
        QTest::addColumn<QString>("value");
        // An expression without a numeric value gives this message as its value text but an empty
        // money text, as the last two rows expect.
        const QString none = QStringLiteral("Value could not be approximated [e16].");
        QTest::newRow("whole") << QStringLiteral("12") << QStringLiteral("$12") << QStringLiteral("12");
        QTest::newRow("cents") << QStringLiteral("4.5") << QStringLiteral("$4.50") << QStringLiteral("4.5");
        // Money is rounded to two decimals, while "%g" keeps six significant digits: 1/3 gives
        // $0.33 and 0.333333.
        QTest::newRow("fraction") << QStringLiteral("1/3") << QStringLiteral("$0.33") << QStringLiteral("0.333333");
        QTest::newRow("sum") << QStringLiteral("3*2.25+1") << QStringLiteral("$7.75") << QStringLiteral("7.75");
        // The minus sign stands after the dollar sign.
        QTest::newRow("negative") << QStringLiteral("-2.5") << QStringLiteral("$-2.50") << QStringLiteral("-2.5");
        // Seven digits are more than the six of "%g", so the value text turns to exponent form,
        // while the money text writes the number out.
        QTest::newRow("a million") << QStringLiteral("1000000") << QStringLiteral("$1000000") << QStringLiteral("1e+06");
        QTest::newRow("a variable") << QStringLiteral("x+1") << QString() << none;
        QTest::newRow("division by zero") << QStringLiteral("1/0") << QString() << none;
    }
    // The money text and the "%g" text of an expression's value, with "." also under a
    // comma-decimal locale.
    void valueTexts()
    {
        QFETCH(QString, expression);
        QFETCH(QString, dollars);
        QFETCH(QString, value);
        // The bytes are kept in a named variable so that the pointer passed to MExpression stays
        // valid for the whole test.
        const QByteArray text = expression.toLatin1();
        const MExpression e(text.constData());
        QCOMPARE(formatExpressionDollars(e).toQString(), dollars);
        QCOMPARE(approximationText(e).toQString(), value);
        // Declared after the first two comparisons, so those run under the locale of the test run
        // and the next two under the German one, with the same expected texts.
        GermanLocale locale;
        QCOMPARE(formatExpressionDollars(e).toQString(), dollars);
        QCOMPARE(approximationText(e).toQString(), value);
    }

    // The application document publishes both question widths on every change of the page size,
    // the orientation, the margins and the columns.
    void publishedWidthsFollowThePageSetup()
    {
        // The published widths are static and shared by the whole process; they are saved here and
        // put back at the end for the tests that follow.
        const int widthBefore = MExpQuestion::questionWidth();
        const int columnBefore = MExpQuestion::columnQuestionWidth();
        // The document built with an owner is the one that publishes; the one built without an
        // owner further down must leave the widths alone.
        QObject owner;
        MDocument document(&owner);
        // Reads both sides anew at each call, so the same check can follow every change below.
        auto published = [&document] {
            return MExpQuestion::questionWidth() == document.questionWidth()
                   && MExpQuestion::columnQuestionWidth() == document.columnQuestionWidth();
        };
        MPreferences preferences;
        preferences.setDefaults();
        preferences.defaultPageSize = 0;
        preferences.margins.set(720, 720, 720, 720);
        document.reset(preferences);
        QVERIFY(published());
        // Pins an actual number, since published() would also hold if both sides were wrong alike.
        // 1440 is the two side margins of 720, and the result is 9648.
        QCOMPARE(MExpQuestion::questionWidth(), 12240 - 1440 - 1152);
        // The setters are checked one at a time, so one that fails to publish is not hidden by the
        // next one that does.
        document.setPageSizeCode(7);
        QVERIFY(published());
        document.setOrientation(1);
        QVERIFY(published());
        QVERIFY(document.setMargins(MIntRect(2000, 720, 3000, 720)));
        QVERIFY(published());
        document.setNumColumns(1);
        QVERIFY(published());
        document.setModified(true);
        QVERIFY(published());
        // Only the application's document publishes.
        MDocument other;
        // These margins differ from those of the publishing document, so if this one published its
        // widths, the check below would fail.
        other.setMargins(MIntRect(100, 100, 100, 100));
        other.setModified(true);
        QVERIFY(published());
        MExpQuestion::setQuestionWidths(widthBefore, columnBefore);
    }

    // A generation thread reads the widths while the interface thread changes the page setup: it
    // only ever sees widths of a setup the document had.
    void widthsReadFromAnotherThread()
    {
        const int widthBefore = MExpQuestion::questionWidth();
        const int columnBefore = MExpQuestion::columnQuestionWidth();
        QObject owner;
        MDocument document(&owner);
        // The reader starts before the first change, so the page size and margins the document has
        // after this reset must be among the permitted setups too.
        document.reset();
        // Every page size, margins and orientation the document passes through below.
        const MIntRect margins[] = {document.margins(), MIntRect(720, 720, 720, 720),
                                    MIntRect(1440, 720, 1440, 720), MIntRect(360, 720, 500, 720)};
        // Both sets are complete before the thread starts and are not changed afterwards, so the
        // reader can use them without a lock.
        QSet<int> widths;
        QSet<int> columns;
        // The setters run one after another, so the document passes through mixed setups, such as
        // a new page size with the previous margins. That is why all 4 x 4 x 2 = 32 combinations
        // are collected and not just the final ones. The probes have no owner and so publish
        // nothing.
        for (int code : {document.pageSizeCode(), 0, 7, 1}) {
            for (const MIntRect& m : margins) {
                for (int orientation : {0, 1}) {
                    MDocument probe;
                    probe.setPageSizeCode(code);
                    probe.setOrientation(orientation);
                    probe.setMargins(m);
                    widths << probe.questionWidth();
                    columns << probe.columnQuestionWidth();
                }
            }
        }
        std::atomic<bool> stop{false};
        std::atomic<int> strangers{0};
        std::atomic<int> reads{0};
        std::thread reader([&] {
            while (!stop.load()) {
                // The two widths are looked up separately, not as a pair: between the two reads
                // the document may change, so a new question width beside an old column width is
                // no failure.
                if (!widths.contains(MExpQuestion::questionWidth())
                    || !columns.contains(MExpQuestion::columnQuestionWidth()))
                    ++strangers;
                ++reads;
            }
        });
        // Makes 50 x 3 x 4 = 600 passes through the setters; the orientation is 0 in even rounds
        // and 1 in odd ones.
        for (int round = 0; round < 50; ++round) {
            for (int code : {0, 7, 1}) {
                document.setPageSizeCode(code);
                for (const MIntRect& m : margins) {
                    document.setMargins(m);
                    document.setOrientation(round % 2);
                    document.setModified(true);
                }
            }
        }
        // The loop above may finish before the reader has done much; waiting for 1000 reads keeps
        // the test from passing with hardly a look at the widths.
        while (reads.load() < 1000)
            std::this_thread::yield();
        // The reader must be stopped and joined before any check, because a failing QCOMPARE
        // returns from the function, and destroying a std::thread that is still joinable ends the
        // program.
        stop = true;
        reader.join();
        QCOMPARE(strangers.load(), 0);
        // Restored after the join, so the reader cannot count these older widths as strangers.
        MExpQuestion::setQuestionWidths(widthBefore, columnBefore);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
VELTO_TEST_CLASS(TstWordProblemHelpers)
#include "tst_wordproblemhelpers.moc"
