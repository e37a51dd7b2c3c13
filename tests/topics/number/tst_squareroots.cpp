// The squares and square roots topic: the radicands of each size and number type, exact and rounded
// answers checked with the test's own arithmetic, distractors near the root and of its sign, sizes
// only a stored set holds, and the options dialog's number types, presets and range label.

#include "choiceform.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "msquarerootgenerator.h"
#include "randomfunctions.h"
#include "sciandrootarithmetic.h"
#include "topictestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

// What a square-root question shows: the radicand, whether the root is negated.
struct RootQuestion
{
    const MExpression* radicand = nullptr;
    bool negative = false;
};

bool readRootQuestion(const MExpression& e, RootQuestion* out)
{
    const MExpression* root = &e;
    out->negative = false;
    if (e.kind() == KindProduct && e.operands().count() == 2 && e.operands().at(0)->equalsInteger(-1)) {
        out->negative = true;
        root = e.operands().at(1);
    }
    if (root->kind() != KindRoot || root->operands().count() != 2 || !root->operands().at(0)->equalsInteger(2))
        return false;
    out->radicand = root->operands().at(1);
    return true;
}

bool rootQuestionOf(const MExpQuestion& q, RootQuestion* out)
{
    const MMathObject* item = sciOnlyItem(&q.questionMath());
    return item && item->expression() && readRootQuestion(*item->expression(), out);
}

const MExpression* rootKeyExpression(const MExpQuestion& q)
{
    const MMathObject* item = sciOnlyItem(q.choice(q.correctChoice()));
    return item ? item->expression() : nullptr;
}

// The printed form of an exact answer: an integer, a decimal, a proper fraction in lowest terms or
// a mixed number whose fraction is proper and in lowest terms (negated as a whole).
QString rootExactFormProblem(const MExpression& answer)
{
    const MExpression* e = &answer;
    if (e->kind() == KindProduct && e->operands().count() == 2 && e->operands().at(0)->equalsInteger(-1))
        e = e->operands().at(1);
    if (e->kind() == KindQuotient) {
        const ExactFraction n = exactValueOfTree(*e->operands().at(0));
        const ExactFraction d = exactValueOfTree(*e->operands().at(1));
        if (!n.ok || !d.ok || !n.isWhole() || !d.isWhole())
            return QStringLiteral("a quotient of other than integers");
        if (ExactFraction::gcd(n.n, d.n) != 1)
            return QStringLiteral("%1/%2 is not in lowest terms").arg(n.n).arg(d.n);
        if (std::llabs(n.n) >= std::llabs(d.n))
            return QStringLiteral("%1/%2 is improper, not a mixed number").arg(n.n).arg(d.n);
        return QString();
    }
    if (e->kind() != KindTerm)
        return QStringLiteral("neither a number nor a quotient");
    static const QRegularExpression mixed(QStringLiteral("^-?(\\d+) (\\d+)/(\\d+)$"));
    const QString text = e->term().coefficient().plainText().toQString();
    const QRegularExpressionMatch m = mixed.match(text);
    if (m.hasMatch()) {
        const qint64 b = m.captured(2).toLongLong();
        const qint64 c = m.captured(3).toLongLong();
        if (b >= c || ExactFraction::gcd(b, c) != 1)
            return QStringLiteral("the mixed number %1 is not in lowest terms").arg(text);
    } else if (text.contains(QLatin1Char('/'))) {
        return QStringLiteral("the fraction leaf %1").arg(text);
    }
    return QString();
}

// Whole numbers and tenths: a over 10^places with __int128 parts.
bool rootAsScaled(const ExactFraction& v, __int128* numerator, __int128* denominator)
{
    if (!v.ok)
        return false;
    *numerator = v.n < 0 ? -__int128(v.n) : __int128(v.n);
    *denominator = v.d;
    return true;
}

// The answer check: an exact answer squared is the radicand, in lowest terms, with the question's
// sign; a rounded answer lies within half a unit (+ 1e-6) of the root, with the question's sign
// unless it is 0; all distractors have the answer's sign.
QString squareRootKeyProblem(const MExpQuestion& q, int accuracy)
{
    RootQuestion question;
    if (!rootQuestionOf(q, &question))
        return QStringLiteral("the question is not a square root");
    const ExactFraction radicand = exactValueOfTree(*question.radicand);
    if (!radicand.ok || radicand.n < 0)
        return QStringLiteral("the radicand has no exact value");
    if (question.negative && radicand.n == 0)
        return QStringLiteral("the root of 0 is negated");
    const MExpression* key = rootKeyExpression(q);
    if (!key)
        return QStringLiteral("the answer is not one expression");
    const ExactFraction answer = exactValueOfTree(*key);
    if (!answer.ok)
        return QStringLiteral("the answer has no exact value");
    if (accuracy == 0) {
        if (!(answer * answer == radicand))
            return QStringLiteral("%1 squared is not the radicand %2").arg(answer.text(), radicand.text());
        if ((answer.n < 0) != question.negative)
            return QStringLiteral("the answer %1 has the wrong sign").arg(answer.text());
        const QString form = rootExactFormProblem(*key);
        if (!form.isEmpty())
            return form;
    } else {
        // |answer| - h - 1e-6 <= sqrt(radicand) <= |answer| + h + 1e-6, h half a unit.
        const __int128 scale = 1000000;
        __int128 an = 0;
        __int128 ad = 0;
        __int128 rn = 0;
        __int128 rd = 0;
        if (!rootAsScaled(answer, &an, &ad) || !rootAsScaled(radicand, &rn, &rd))
            return QStringLiteral("unreadable values");
        const __int128 half = accuracy == 1 ? 500000 : 50000;
        // In millionths: [an/ad] * 10^6 ± (half + 1).
        const __int128 centre = an * scale;
        const __int128 lowNum = centre - (half + 1) * ad;
        const __int128 highNum = centre + (half + 1) * ad;
        const __int128 d = ad * scale;
        if (lowNum > 0 && rootCompare(lowNum, d, rn, rd) > 0)
            return QStringLiteral("%1 lies below the root of %2").arg(answer.text(), radicand.text());
        if (rootCompare(highNum, d, rn, rd) < 0)
            return QStringLiteral("%1 lies above the root of %2").arg(answer.text(), radicand.text());
        if (answer.n != 0 && (answer.n < 0) != question.negative)
            return QStringLiteral("the answer %1 has the wrong sign").arg(answer.text());
    }
    for (int i = 0; i < 5; ++i) {
        const MMathObject* item = sciOnlyItem(q.choice(i));
        if (!item || i == q.correctChoice())
            continue;
        const ExactFraction v = item->expression() ? exactValueOfTree(*item->expression()) : ExactFraction::failed();
        if (!v.ok)
            return QStringLiteral("choice %1 has no exact value").arg(i);
        // Distractors take the answer's sign; a rounded one may be 0 (-√0.04 to whole numbers),
        // while exact ones of a negative answer are all negative.
        if (answer.n < 0 && (v.n > 0 || (v.n == 0 && accuracy == 0)))
            return QStringLiteral("choice %1 (%2) is not negative").arg(i).arg(v.text());
        if (answer.n >= 0 && v.n < 0)
            return QStringLiteral("choice %1 (%2) is negative").arg(i).arg(v.text());
    }
    return QString();
}

MSquareRootSettings rootSettings(int sizeIndex, int numberType, int accuracy, int useNegative, int multipleChoice = 1)
{
    MSquareRootSettings s;
    s.multipleChoice = multipleChoice;
    s.sizeIndex = sizeIndex;
    s.numberType = numberType;
    s.accuracy = accuracy;
    s.useNegative = useNegative;
    return s;
}

std::unique_ptr<MSquareRootGenerator> rootGenerator(const MSquareRootSettings& settings)
{
    return generatorWithSettings<MSquareRootGenerator>(settings);
}

TopicRun rootRun(int count, unsigned seed, int accuracy)
{
    return kindRun(MSquareRootGenerator::IdentityKind, count, seed,
                   [accuracy](const MExpQuestion& q) { return squareRootKeyProblem(q, accuracy); });
}

// The radicands of the run's questions by their exact value, with how often each came.
std::map<QString, int> rootRadicandsOf(const TopicQuestions& questions)
{
    std::map<QString, int> seen;
    for (const std::unique_ptr<MExpQuestion>& q : questions) {
        RootQuestion question;
        if (q && rootQuestionOf(*q, &question))
            ++seen[exactValueOfTree(*question.radicand).text()];
    }
    return seen;
}

double rootNumericValue(const MExpression& e)
{
    double v = 0.0;
    return e.approximate(&v, 0, 0.0) ? v : std::nan("");
}

} // namespace

class TstSquareRoots : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MSquareRootGenerator"}); }
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return rootRun(0, 0, dynamic_cast<MSquareRootGenerator&>(set).accuracy); }));
    }

    // Every preset and a table of settings: a few hundred seeded questions whose keys the test's
    // own arithmetic confirms, with five different choices.
    void answersAreRight_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("useNegative");
        QTest::newRow("easy") << 3 << 0 << 0 << 0;
        QTest::newRow("medium") << 5 << 0 << 1 << 1;
        QTest::newRow("hard") << 6 << 1 << 0 << 1;
        QTest::newRow("integers to tenths, largest") << 9 << 0 << 2 << 1;
        QTest::newRow("decimal squares, negative") << 4 << 2 << 0 << 1;
        QTest::newRow("decimals to whole numbers") << 2 << 2 << 1 << 0;
        QTest::newRow("decimals to tenths, negative") << 7 << 2 << 2 << 1;
        QTest::newRow("fraction squares, smallest") << 0 << 1 << 0 << 0;
        QTest::newRow("fraction squares, largest") << 9 << 1 << 0 << 1;
        QTest::newRow("stored: fractions to tenths") << 8 << 1 << 2 << 0;
    }
    void answersAreRight()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, numberType);
        QFETCH(int, accuracy);
        QFETCH(int, useNegative);
        auto generator = rootGenerator(rootSettings(sizeIndex, numberType, accuracy, useNegative));
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(300, 100 + 10 * sizeIndex + numberType, accuracy)));
    }

    // The integer perfect squares of the smallest size; the root of 0 is never negated.
    void smallestSizeSquares()
    {
        auto generator = rootGenerator(rootSettings(0, 0, 0, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(300, 7, 0), &questions));
        std::set<QString> radicands;
        for (const auto& [value, count] : rootRadicandsOf(questions))
            radicands.insert(value);
        QCOMPARE(radicands, (std::set<QString>{"0", "1", "4", "9", "16"}));
        QCOMPARE(generator->largestNumber(), 20);
    }

    // Distractors near the roots 0 and 1 (integers, exact or rounded): every whole number up to 5
    // other than the root, and nothing beyond; the occasional fresh radicand of the smallest size
    // gives no root above 4.
    void distractorsNearSmallRoots_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("root");
        QTest::addColumn<QList<int>>("nearby");
        QTest::newRow("root 0, perfect squares") << 0 << 0 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("root 0, whole numbers") << 1 << 0 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("root 1, perfect squares") << 0 << 1 << QList<int>{2, 3, 4, 5};
        QTest::newRow("root 1, whole numbers") << 1 << 1 << QList<int>{2, 3, 4, 5};
    }
    void distractorsNearSmallRoots()
    {
        QFETCH(int, accuracy);
        QFETCH(int, root);
        QFETCH(QList<int>, nearby);
        auto generator = rootGenerator(rootSettings(0, 0, accuracy, 0));
        threadSrand(41);
        std::map<int, int> seen;
        const int draws = 1000;
        for (int i = 0; i < draws; ++i) {
            const MExpression d = generator->makeDistractor(MExpression(root));
            QVERIFY(d.isLegal());
            const ExactFraction v = exactValueOfTree(d);
            QVERIFY(v.ok && v.isWhole());
            ++seen[int(v.n)];
        }
        int others = 0;
        for (const auto& [value, count] : seen) {
            QVERIFY2(value >= 0 && value <= 5, qPrintable(QString::number(value)));
            if (!nearby.contains(value))
                others += count;
        }
        for (int value : nearby)
            QVERIFY2(seen[value] > draws / 10, qPrintable(QString::number(value)));
        // Only the fresh radicands (about one draw in a hundred) fall outside.
        QVERIFY2(others < draws / 25, qPrintable(QString::number(others)));
    }

    // √(9/36) keeps its radicand and answers 1/2; an improper root is a mixed number, negated
    // as a whole.
    void fractionsStayUnreduced()
    {
        auto generator = rootGenerator(rootSettings(6, 1, 0, 1));
        const struct
        {
            int numerator;
            int denominator;
            bool negative;
            const char* answer;
        } cases[] = {{9, 36, false, "1/2"}, {25, 16, false, "1 1/4"}, {4, 16, true, "-1/2"}, {49, 4, true, "-3 1/2"}};
        for (const auto& c : cases) {
            MExpression root;
            MExpression::makeRoot(&root, MExpression(2),
                                  MExpression::makeQuotient(MExpression(c.numerator), MExpression(c.denominator)));
            const MExpression question = c.negative ? MExpression::makeNegative(root) : root;
            MExpression answer = generator->answerForm(question);
            QCOMPARE(answer.toPlainText().toQString().remove(QLatin1Char(' ')),
                     QString::fromLatin1(c.answer).remove(QLatin1Char(' ')));
            QVERIFY_KIT(rootExactFormProblem(answer));
        }
        // Drawn questions keep both squares; some of them share a factor.
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(200, 13, 0), &questions));
        int unreduced = 0;
        int improper = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            RootQuestion question;
            QVERIFY(rootQuestionOf(*q, &question));
            QCOMPARE(question.radicand->kind(), int(KindQuotient));
            const ExactFraction n = exactValueOfTree(*question.radicand->operands().at(0));
            const ExactFraction d = exactValueOfTree(*question.radicand->operands().at(1));
            const qint64 rn = qint64(rootIntegerSqrt(n.n));
            const qint64 rd = qint64(rootIntegerSqrt(d.n));
            QVERIFY(rn * rn == n.n && rd * rd == d.n && d.n > 1);
            unreduced += ExactFraction::gcd(n.n, d.n) > 1 ? 1 : 0;
            improper += n.n > d.n ? 1 : 0;
        }
        QVERIFY(unreduced > 0);
        QVERIFY(improper > 0);
    }

    // Rounding to whole numbers never asks for a root whose fractional part lies in [0.25, 0.75]
    // (√12, −√12.25), while roots just off a whole number come (√10).
    void roundingSkipsRootsNearAHalf_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::newRow("integers") << 0;
        QTest::newRow("decimals") << 2;
    }
    void roundingSkipsRootsNearAHalf()
    {
        QFETCH(int, numberType);
        auto generator = rootGenerator(rootSettings(0, numberType, 1, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(400, 23 + numberType, 1), &questions));
        bool sawTen = false;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            RootQuestion question;
            QVERIFY(rootQuestionOf(*q, &question));
            const ExactFraction r = exactValueOfTree(*question.radicand);
            // w = floor(√r); near a half when (w + 1/4)² <= r <= (w + 3/4)².
            const __int128 w = rootIntegerSqrt(__int128(r.n) / r.d);
            const bool above = rootCompare(4 * w + 1, 4, r.n, r.d) <= 0;
            const bool below = rootCompare(4 * w + 3, 4, r.n, r.d) >= 0;
            QVERIFY2(!(above && below), qPrintable(r.text()));
            sawTen = sawTen || r == ExactFraction::of(10);
        }
        if (numberType == 0)
            QVERIFY(sawTen);
    }

    // With negative roots the answer and every distractor are negative.
    void negativeRootsHaveNegativeChoices_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("integer squares") << 0 << 0;
        QTest::newRow("integers to whole numbers") << 0 << 1;
        QTest::newRow("fraction squares") << 1 << 0;
        QTest::newRow("decimal squares") << 2 << 0;
    }
    void negativeRootsHaveNegativeChoices()
    {
        QFETCH(int, numberType);
        QFETCH(int, accuracy);
        auto generator = rootGenerator(rootSettings(3, numberType, accuracy, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(200, 31 + numberType, accuracy), &questions));
        int negatives = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            RootQuestion question;
            QVERIFY(rootQuestionOf(*q, &question));
            if (!question.negative)
                continue;
            ++negatives;
            QCOMPARE(q->identityConstant(1), 1);
            for (int i = 0; i < 5; ++i) {
                const MMathObject* item = sciOnlyItem(q->choice(i));
                QVERIFY(item && item->expression());
                QVERIFY2(rootNumericValue(*item->expression()) < 0, qPrintable(topickit::describe(*q)));
            }
        }
        QVERIFY(negatives > 50);
    }

    // The decimal perfect squares of size 4 have the roots 0.0 to 1.2, while the range label shows
    // the largest radicand of the size.
    void decimalSquaresAtSizeFour()
    {
        auto generator = rootGenerator(rootSettings(4, 2, 0, 0));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(300, 43, 0), &questions));
        std::set<QString> radicands;
        for (const auto& [value, count] : rootRadicandsOf(questions))
            radicands.insert(value);
        std::set<QString> expected;
        for (int k = 0; k <= 12; ++k)
            expected.insert(ExactFraction::of(k * k, 100).text());
        QCOMPARE(radicands, expected);
        MSquareRootOptions* dialog = generator->dialog();
        dialog->transferData(false);
        dialog->optionsChanged();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("0 to 150"));
    }

    void choicesArePrintedAsTheKeyIs_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("useNegative");
        QTest::newRow("integers, rounded to tenths") << 0 << 2 << 1;
        QTest::newRow("decimals, exact") << 2 << 0 << 0;
        QTest::newRow("decimals, exact, negative") << 2 << 0 << 1;
        QTest::newRow("decimals, rounded to tenths") << 2 << 2 << 0;
    }
    // Every choice prints its number as the key does: the root 0 or 2 among tenths, or a tenth
    // among whole roots, is the key found unworked.
    void choicesArePrintedAsTheKeyIs()
    {
        QFETCH(int, numberType);
        QFETCH(int, accuracy);
        QFETCH(int, useNegative);
        auto generator = rootGenerator(rootSettings(1, numberType, accuracy, useNegative));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, rootRun(150, 61 + numberType + accuracy, accuracy), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString keyForm = choiceform::choiceForm(*q->choice(q->correctChoice()));
            for (int c = 0; c < choiceform::shownChoices(*q); ++c)
                QVERIFY2(choiceform::choiceForm(*q->choice(c)) == keyForm, qPrintable(q->plainText().toQString()));
        }
    }

    // A size only a stored set holds has the largest radicand 13 and the root bound 3; fractions
    // of perfect squares then have four roots only, too few for five choices: no question, one
    // warning, where the distractor loop used to run for ever.
    void sizeOutsideTheTable_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::newRow("-1") << -1;
        QTest::newRow("10") << 10;
        QTest::newRow("INT_MAX") << INT_MAX;
    }
    void sizeOutsideTheTable()
    {
        QFETCH(int, sizeIndex);
        auto squares = rootGenerator(rootSettings(sizeIndex, 0, 0, 0));
        QCOMPARE(squares->largestNumber(), 13);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*squares, rootRun(200, 47, 0), &questions));
        std::set<QString> radicands;
        for (const auto& [value, count] : rootRadicandsOf(questions))
            radicands.insert(value);
        QCOMPARE(radicands, (std::set<QString>{"0", "1", "4", "9"}));

        auto rounded = rootGenerator(rootSettings(sizeIndex, 0, 2, 0));
        QVERIFY_KIT(generateTopicQuestions(*rounded, rootRun(200, 53, 2), &questions));
        for (const auto& [value, count] : rootRadicandsOf(questions))
            QVERIFY2(value.toInt() >= 0 && value.toInt() <= 13, qPrintable(value));

        auto fractions = rootGenerator(rootSettings(sizeIndex, 1, 0, 0));
        ScopedLog log;
        threadSrand(59);
        QVERIFY(!fractions->generateQuestion());
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    // Each question rewrites the set's title and directions; the prompt stays hidden.
    void textsFollowTheSettings_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("integers, exact") << 0 << 0 << "Squares and Square Roots with Integers"
                                         << "Find each square root." << "Simplify: ";
        QTest::newRow("fractions, exact") << 1 << 0 << "Squares and Square Roots with Fractions"
                                          << "Find each square root." << "Simplify: ";
        QTest::newRow("decimals, whole numbers")
            << 2 << 1 << "Squares and Square Roots with Decimals"
            << "Find each square root.  Round to the nearest whole number."
            << "Simplify. Round to the nearest whole number: ";
        QTest::newRow("stored number type and accuracy")
            << 5 << 7 << "Squares and Square Roots" << "Find each square root.  Round to the nearest tenth."
            << "Simplify. Round to the nearest tenth: ";
    }
    void textsFollowTheSettings()
    {
        QFETCH(int, numberType);
        QFETCH(int, accuracy);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, prompt);
        auto generator = rootGenerator(rootSettings(4, numberType, accuracy, 0));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        threadSrand(61);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator->description().toQString(), description);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(q->labelText().toQString(), prompt);
        QVERIFY(!q->showLabelText());
    }

    // "Fractions" checks "Use only perfect squares" and disables the rounding choices; another
    // number type enables them again and keeps the choice.
    void fractionsForcePerfectSquares()
    {
        MSquareRootGenerator generator;
        MSquareRootOptions* dialog = generator.dialog();
        dialog->accuracy = 2;
        dialog->transferData(false);
        auto* perfect = child<QRadioButton>(dialog, "IDC_PERFECT");
        auto* whole = child<QRadioButton>(dialog, "IDC_WHOLE");
        auto* tenths = child<QRadioButton>(dialog, "IDC_TENTHS");
        QVERIFY(tenths->isChecked());

        child<QRadioButton>(dialog, "IDC_FRACTIONS")->click();
        QCOMPARE(dialog->numberType, 1);
        QCOMPARE(dialog->accuracy, 0);
        QVERIFY(perfect->isChecked() && !whole->isChecked() && !tenths->isChecked());
        QVERIFY(!whole->isEnabled() && !tenths->isEnabled());

        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->numberType, 2);
        QCOMPARE(dialog->accuracy, 0);
        QVERIFY(whole->isEnabled() && tenths->isEnabled() && perfect->isChecked());
        whole->click();
        QCOMPARE(dialog->accuracy, 1);
        child<QRadioButton>(dialog, "IDC_INTEGERS")->click();
        QCOMPARE(dialog->accuracy, 1);
        QVERIFY(whole->isChecked() && whole->isEnabled());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // multipleChoice, sizeIndex, numberType, accuracy, useNegative; the question type stays.
        QTest::newRow("easy") << QStringLiteral("easy") << QList<int>{1, 3, 0, 0, 0};
        QTest::newRow("medium") << QStringLiteral("medium") << QList<int>{1, 5, 0, 1, 1};
        QTest::newRow("hard") << QStringLiteral("hard") << QList<int>{1, 6, 1, 0, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MSquareRootSettings> fields = {
            {"multipleChoice", &MSquareRootSettings::multipleChoice},
            {"sizeIndex", &MSquareRootSettings::sizeIndex},
            {"numberType", &MSquareRootSettings::numberType},
            {"accuracy", &MSquareRootSettings::accuracy},
            {"useNegative", &MSquareRootSettings::useNegative},
        };
        MSquareRootGenerator generator;
        MSquareRootOptions* dialog = generator.dialog();
        const MSquareRootSettings before = rootSettings(8, 2, 2, 0, 1);
        MSquareRootSettings after;
        for (int i = 0; i < fields.size(); ++i)
            after.*(fields.at(i).second) = expected.at(i);
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MSquareRootSettings>(dialog, *dialog, fields, name.constData(), before, after));
    }
};

VELTO_TEST_CLASS(TstSquareRoots)
#include "tst_squareroots.moc"
