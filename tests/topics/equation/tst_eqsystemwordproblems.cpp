// Systems-of-equations word problems: each story read back with the sentence matcher and its two
// totals solved with the test's own exact arithmetic, the kinds each setting allows, the wording
// and money of the kinds, the wrong answers, the width of the story, the stored settings with
// their copies, the options dialog and a half-width page to look at.

#include "meqsystemwordproblemsgenerator.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using EqWordSettings = MEqSystemWordProblemsSettings;
using EqWordGenerator = MEqSystemWordProblemsGenerator;
using EqWordNumbers = QList<ExactFraction>;

// Every run of blanks and line breaks becomes one blank. The sentence patterns and the anchored
// pattern for the choices are written with single blanks and would fail on anything else.
QString eqWordCollapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The story with its wrapped lines joined.
QString eqWordStory(const MExpQuestion& q)
{
    // The wrapped lines are joined with a blank so that the words on both sides of a break stay
    // apart; a double blank that results is removed by eqWordCollapsed.
    MMathList list(q.questionMath());
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines << list.lineAt(i)->toPlainText().toQString();
    return eqWordCollapsed(lines.join(QLatin1Char(' ')));
}

// Counts the lines after wrapping, which storyWidth uses to measure how wide the story was set.
int eqWordLineCount(const MExpQuestion& q)
{
    MMathList list(q.questionMath());
    return list.lineCount();
}

QString eqWordChoice(const MExpQuestion& q, int index)
{
    return eqWordCollapsed(topickit::listPlainText(*q.choice(index)));
}

// The two equations a story states: r1·x + s1·y = t1 and r2·x + s2·y = t2, with x the answer's
// first count.
struct EqWordSystem
{
    // The two rows are kept in general form because not every story has a plain item count as its
    // first equation: forks and spoons state two money totals.
    ExactFraction r1, s1, t1, r2, s2, t2;
};

using EqWordReader = std::function<EqWordSystem(const EqWordNumbers&)>;

struct EqWordTemplate
{
    // kind is compared with the question's first identity constant. The reader turns the numbers
    // of a matched story into its two equations.
    int kind;
    const char* pattern;
    EqWordReader system;
};

// The usual pair of totals: x + y = count and w1·x + w2·y = weighted. Ten animals with 28 legs
// give x + y = 10 and 2x + 4y = 28, so 6 birds and 4 others. Equal weights would leave the system
// without a single solution.
EqWordSystem eqWordTotals(const ExactFraction& count, const ExactFraction& w1, const ExactFraction& w2,
                          const ExactFraction& weighted)
{
    const ExactFraction one = ExactFraction::of(1);
    return {one, one, count, w1, w2, weighted};
}

const QList<EqWordTemplate>& eqWordTemplates()
{
    using F = EqWordNumbers;
    // The lambdas of the animal stories copy these two values. The list is static and outlives
    // this call, so a reference to them would dangle.
    const ExactFraction two = ExactFraction::of(2);
    const ExactFraction four = ExactFraction::of(4);
    // An index into f counts every placeholder of the pattern, the words as well as the numbers.
    // In "%s bought %s %s for a total of %s. %s cost %s and %s cost %s" the count is f[1], the
    // total f[3] and the prices f[5] and f[7]. Changing a pattern therefore means counting its
    // indexes again. The weight of the item named first belongs to x. Kind 41 sets material costs
    // against the sum spent and selling prices against the sum earned.
    static const QList<EqWordTemplate> all = {
        // Birds (two legs) first in the answer.
        {1, "There are %i animals in the barn. Some are %s and some are %s. There are %i legs in all. How many of "
            "each animal are there?",
         [two, four](const F& f) { return eqWordTotals(f[0], two, four, f[3]); }},
        {1, "There are %i animals in the field. Some are %s and some are %s. There are %i legs in all. How many of "
            "each animal are in the field?",
         [two, four](const F& f) { return eqWordTotals(f[0], two, four, f[3]); }},
        {1, "A farmhouse shelters %i animals. Some are %s and some are %s. Altogether there are %i legs. How many of "
            "each animal are there?",
         [two, four](const F& f) { return eqWordTotals(f[0], two, four, f[3]); }},
        {11, "%s bought %s %s for a total of %s. %s cost %s and %s cost %s. How many of each %s did %s buy?",
         [](const F& f) { return eqWordTotals(f[1], f[5], f[7], f[3]); }},
        {11, "%s spent %s on %s. %s cost %s and %s cost %s. If %s bought a total of %s, then how many of each kind "
             "did %s buy?",
         [](const F& f) { return eqWordTotals(f[8], f[4], f[6], f[1]); }},
        {12, "%s sells %s and %s. %s cost %s and %s cost %s. On %s they sold %s %s earning a total of %s. How many "
             "of each item did they sell?",
         [](const F& f) { return eqWordTotals(f[8], f[4], f[6], f[10]); }},
        {12, "%s sells %s for %s and %s for %s. On %s they sold %s %s earning a total of %s. How many of each item "
             "did they sell?",
         [](const F& f) { return eqWordTotals(f[6], f[2], f[4], f[8]); }},
        {21, "A class used %s and %s to go on a field trip because all of the buses were already in use. They used "
             "%i vehicles to go on the trip. Each %s holds %i students and each %s holds %i students. If %i students "
             "went on the trip, then how many of each type of vehicle did the class use?",
         [](const F& f) { return eqWordTotals(f[2], f[4], f[6], f[7]); }},
        {21, "A class used %s and %s to go on a field trip. They used %i vehicles to go on the trip. Each %s holds "
             "%i students and each %s holds %i students. If %i students went on the trip, then how many of each type "
             "of vehicle did the class use?",
         [](const F& f) { return eqWordTotals(f[2], f[4], f[6], f[7]); }},
        {21, "A class of %i students went on a field trip. They took %i vehicles, some %s and some %s. Find the "
             "number of %s and the number of %s they took if each %s holds %i students and each %s holds %i "
             "students.",
         [](const F& f) { return eqWordTotals(f[1], f[7], f[9], f[0]); }},
        {21, "All %i students in the Math Club went on a field trip. Some students rode in %s which hold %i students "
             "each and some students rode in %s which hold %i students each. How many of each type of vehicle did "
             "they use if there were %i vehicles total?",
         [](const F& f) { return eqWordTotals(f[5], f[2], f[4], f[0]); }},
        {31, "%s Printing Inc. has two types of printing presses: Model A and Model B. Model A can print %i books per "
             "day and Model B can print %i books per day. Altogether %s has %i printing presses. If %s can print %i "
             "books in a day, then how many of each press does %s have?",
         [](const F& f) { return eqWordTotals(f[4], f[1], f[2], f[6]); }},
        {31, "At %s Printing Company LLC there are two kinds of printing presses: Model A which can print %i books "
             "per day and Model B which can print %i books per day. The company owns %i total printing presses and "
             "this allows them to print %i books per day. How many of each type of press do they have?",
         [](const F& f) { return eqWordTotals(f[3], f[1], f[2], f[4]); }},
        {41, "%s Custom Kitchen Supplies sells handmade forks and spoons. It costs the store %s to buy the supplies "
             "to make a fork and %s to buy the supplies to make a spoon. The store sells forks for %s and spoons for "
             "%s. Last April %s Custom Kitchen Supplies spent %s on materials for forks and spoons. They sold the "
             "finished products for a total of %s. How many forks and how many spoons did they make last April?",
         [](const F& f) { return EqWordSystem{f[1], f[2], f[6], f[3], f[4], f[7]}; }},
    };
    // The list is built on the first call and shared after that. A story whose wording has no
    // entry here is reported by eqWordKeyProblem, so new wordings have to be added.
    return all;
}

// The two counts a choice names: "3 chickens and 5 cows", "4 of Model A and 6 of Model B".
bool eqWordCounts(const QString& text, ExactFraction& first, ExactFraction& second, QString* firstNoun = nullptr)
{
    // The nouns may hold several words: "4 of Model A and 6 of Model B" splits into 4, "of Model
    // A", 6 and "of Model B". The pattern accepts any word in a number's place; whether it is a
    // number is decided by statedNumber below.
    static const QRegularExpression shape(QStringLiteral("^(\\S+) (.+) and (\\S+) (.+)$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    first = statedNumber(m.captured(1));
    second = statedNumber(m.captured(3));
    // The noun is handed over only to a caller that asks for it, and it is set even if one of the
    // counts turns out unreadable.
    if (firstNoun)
        *firstNoun = m.captured(2);
    return first.ok && second.ok;
}

// The story matches a template of its kind, its two equations have exactly one solution, and
// that solution is the answer's two counts.
QString eqWordKeyProblem(const MExpQuestion& q)
{
    // Returns an empty string for a good question and the first problem found otherwise. The
    // constant is used only to choose the templates; the numbers come from the story's text.
    const int kind = q.identityConstant(1);
    const QString story = eqWordStory(q);
    const QString answerText = eqWordChoice(q, q.correctChoice());
    ExactFraction x;
    ExactFraction y;
    QString firstNoun;
    if (!eqWordCounts(answerText, x, y, &firstNoun))
        return QStringLiteral("the answer %1 names no two counts").arg(answerText);
    // The templates fix two legs for x, so the count named first has to be the birds. Without this
    // check "6 cows and 4 chickens" would pass for a story that solves to 6 birds and 4 cows.
    if (kind == 1 && !QStringList({QStringLiteral("chickens"), QStringLiteral("ducks"), QStringLiteral("geese")})
                          .contains(firstNoun))
        return QStringLiteral("the answer does not name the birds first: ") + answerText;
    // The first template of the right kind that matches decides the result; later ones are not
    // tried, even if the solution disagrees.
    for (const EqWordTemplate& t : eqWordTemplates()) {
        if (t.kind != kind)
            continue;
        const SentencePattern::Reading reading = SentencePattern(QString::fromLatin1(t.pattern)).read(story);
        if (!reading.matched)
            continue;
        const EqWordSystem s = t.system(reading.numbers);
        // Exact fractions keep prices such as $0.35 free of rounding. For 10 animals and 28 legs
        // the determinant is 1·4 - 2·1 = 2, x = (10·4 - 28·1) / 2 = 6 and y = (1·28 - 2·10) / 2 =
        // 4.
        const ExactFraction det = s.r1 * s.s2 + -(s.r2 * s.s1);
        // Checked before the divisions below: a zero determinant would mean that no answer, or
        // more than one, fits the story.
        if (!det.ok || det == ExactFraction::of(0))
            return QStringLiteral("the story has no single solution: ") + story;
        const ExactFraction sx = (s.t1 * s.s2 + -(s.t2 * s.s1)) / det;
        const ExactFraction sy = (s.r1 * s.t2 + -(s.r2 * s.t1)) / det;
        if (!(sx == x) || !(sy == y))
            return QStringLiteral("the story solves to %1 and %2, the answer is %3: %4")
                .arg(sx.text(), sy.text(), answerText, story);
        return QString();
    }
    // Reached when no template of the kind fits, so a changed wording fails the test and is not
    // passed over.
    return QStringLiteral("kind %1 matches no template: %2").arg(kind).arg(story);
}

// Joins count and seed with the generator's kind and eqWordKeyProblem, so a run made with it
// checks each story against its answer.
TopicRun eqWordRun(int count, unsigned seed)
{
    return kindRun(EqWordGenerator::IdentityKind, count, seed, eqWordKeyProblem);
}

// As for the substitution systems, the dialog's preset method supplies the values and a copy
// leaves the function, because the generator and its dialog end here. Multiple choice is switched
// on because answersOverSettings looks at the wrong choices too.
EqWordSettings eqWordPreset(int preset)
{
    EqWordGenerator generator;
    MEqSystemWordProblemsOptions* dialog = generator.dialog();
    if (preset == 1)
        dialog->setEasyOptions();
    else if (preset == 2)
        dialog->setMediumOptions();
    else if (preset == 3)
        dialog->setHardOptions();
    EqWordSettings s = *dialog;
    s.multipleChoice = 1;
    return s;
}

// numberType is 0 for integers and 1 for decimals. The arguments follow the order of the expected
// lists in presets_data. halfPageWide is not set here and keeps the struct's initial value; tests
// that depend on it set it themselves.
EqWordSettings eqWordKinds(int numberType, int animals, int purchase, int transport, int printing, int forks)
{
    EqWordSettings s;
    s.multipleChoice = 1;
    s.numberType = numberType;
    s.useAnimalsProblems = animals;
    s.usePurchaseProblems = purchase;
    s.useTransportationProblems = transport;
    s.usePrintingPressProblems = printing;
    s.useForksAndSpoonsProblems = forks;
    return s;
}

QStringList eqWordDollars(const QString& text)
{
    // The fraction needs digits after its point, so the full stop of a sentence is not taken in:
    // "$12." gives "$12", while "$1,250.50" is found whole.
    static const QRegularExpression dollars(QStringLiteral("\\$[0-9,]+(?:\\.[0-9]+)?"));
    QStringList found;
    for (auto it = dollars.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// In the order of the stored block: after the leading word the factory block in storedSettings
// reads 0, 0, 1, 1, 1, 1, 0, 0 for these fields.
const QList<StoredSetting> eqWordStoredFields = {
    {"multipleChoice", 1},          {"numberType", 1},
    {"halfPageWide", 1},            {"useAnimalsProblems", 1},
    {"usePurchaseProblems", 1},     {"useTransportationProblems", 1},
    {"usePrintingPressProblems", 1}, {"useForksAndSpoonsProblems", 1},
};

} // namespace

// Lets the settings travel through the column of answersOverSettings; it stands at global scope,
// ahead of the class that uses it.
Q_DECLARE_METATYPE(MEqSystemWordProblemsSettings)

class TstEqSystemWordProblems : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MEqSystemWordProblemsGenerator"}); }
    // One key check serves the whole class, so the lambda has no use for the generator it is
    // given.
    void keysAtEveryPreset()
    {
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return eqWordRun(0, 0); }));
    }

    // No preset switches on all five problem types, so two rows do it by hand, once with integers
    // and once with decimals.
    void answersOverSettings_data()
    {
        QTest::addColumn<EqWordSettings>("settings");
        QTest::newRow("easy") << eqWordPreset(1);
        QTest::newRow("medium") << eqWordPreset(2);
        QTest::newRow("hard") << eqWordPreset(3);
        QTest::newRow("all kinds, integers") << eqWordKinds(0, 1, 1, 1, 1, 1);
        QTest::newRow("all kinds, decimals") << eqWordKinds(1, 1, 1, 1, 1, 1);
    }
    // Every story's two totals have the answer as their only solution; every wrong answer names
    // two counts of at least 2, and most keep the story's total except for forks and spoons.
    void answersOverSettings()
    {
        QFETCH(EqWordSettings, settings);
        auto generator = generatorWithSettings<EqWordGenerator>(settings);
        TopicQuestions questions;
        // The numbers added to 7100 give each row its own repeatable seed: Easy 7100, Medium 7200,
        // Hard 7111 and the rows with all kinds 7210 and 7211.
        QVERIFY_KIT(generateTopicQuestions(*generator, eqWordRun(300, 7100 + settings.numberType
                                                                      + 10 * settings.usePrintingPressProblems
                                                                      + 100 * settings.useTransportationProblems),
                                           &questions));
        int totalKept = 0;
        int totalDistractors = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            ExactFraction x, y;
            QVERIFY(eqWordCounts(eqWordChoice(*q, q->correctChoice()), x, y));
            // The four wrong choices among the five; the correct one has been checked by the run
            // itself.
            for (int i = 0; i < 5; ++i) {
                if (i == q->correctChoice())
                    continue;
                ExactFraction dx, dy;
                QVERIFY2(eqWordCounts(eqWordChoice(*q, i), dx, dy), qPrintable(text));
                // The denominators must be 1 and both counts at least 2, so a wrong answer cannot
                // be told by a fraction, a zero or a single item.
                QVERIFY2(dx.d == 1 && dy.d == 1 && dx.n >= 2 && dy.n >= 2, qPrintable(text));
                // Forks and spoons state no total number of items, so there is no total that a
                // wrong answer could keep.
                if (q->identityConstant(1) != 41) {
                    ++totalDistractors;
                    totalKept += dx + dy == x + y ? 1 : 0;
                }
            }
        }
        // More than 80 percent, in whole numbers: of 1200 wrong answers at least 961 must keep the
        // total, as 9610 > 9600. With forks and spoons alone nothing is counted, and the
        // comparison 0 > 0 would fail.
        if (totalDistractors > 0)
            QVERIFY2(totalKept * 10 > totalDistractors * 8, qPrintable(QStringLiteral("%1 of %2").arg(totalKept).arg(totalDistractors)));
    }

    // Only printing presses gives kind 31; purchases in integers give kind 11 only, with decimals
    // kinds 11 and 12 about evenly.
    void kindsOfTheSettings()
    {
        // One list serves all three runs. The second loop accepts kind 11 alone, so it relies on
        // each run replacing the questions of the one before.
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<EqWordGenerator>(eqWordKinds(1, 0, 0, 0, 1, 0)), eqWordRun(100, 7201),
                                           &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QCOMPARE(q->identityConstant(1), 31);
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<EqWordGenerator>(eqWordKinds(0, 0, 1, 0, 0, 0)), eqWordRun(200, 7202),
                                           &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QCOMPARE(q->identityConstant(1), 11);
            // With integers not a single amount in the story may show a decimal point, neither the
            // prices nor the total.
            for (const QString& amount : eqWordDollars(eqWordStory(*q)))
                QVERIFY2(!amount.contains(QLatin1Char('.')), qPrintable(eqWordStory(*q)));
        }
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<EqWordGenerator>(eqWordKinds(1, 0, 1, 0, 0, 0)), eqWordRun(300, 7203),
                                           &questions));
        int storeSales = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int kind = q->identityConstant(1);
            QVERIFY(kind == 11 || kind == 12);
            storeSales += kind == 12 ? 1 : 0;
        }
        // Half of 300 would be 150; the wide bounds allow for chance but fail if one of the two
        // kinds is clearly preferred.
        QVERIFY2(storeSales > 100 && storeSales < 200, qPrintable(QString::number(storeSales)));
    }

    void wordingOfTheKinds_data()
    {
        QTest::addColumn<int>("numberType");
        QTest::newRow("integers") << 0;
        QTest::newRow("decimals") << 1;
    }
    // Money shows two places or none; the book prices of purchases; the store's nickel prices,
    // capitalised seller and the cafeteria's goods; the buses story for cars and vans only; the
    // owner's apostrophe; material costs never both $1 in integers.
    void wordingOfTheKinds()
    {
        QFETCH(int, numberType);
        // The animals are off because their stories state no money and name no owner. The run is
        // long because several checks below concern wordings that only some of the stories have.
        auto generator = generatorWithSettings<EqWordGenerator>(eqWordKinds(numberType, 0, 1, 1, 1, 1));
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, eqWordRun(1200, 7300 + numberType), &questions));
        // The second price is followed by the full stop of its sentence. The group first takes
        // that in as well and gives it back, so "$60." yields "$60".
        static const QRegularExpression bookPrices(
            QStringLiteral("Math books cost (\\$\\S+) and science books cost (\\$\\S+)\\."));
        static const QRegularExpression owner(
            QStringLiteral("^(?:At )?(\\S+) (?:Printing|Custom Kitchen)"));
        int books = 0, centsShown = 0, buses = 0, apostropheOnly = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString story = eqWordStory(*q);
            const int kind = q->identityConstant(1);
            for (const QString& amount : eqWordDollars(story)) {
                const qsizetype point = amount.indexOf(QLatin1Char('.'));
                // An amount has no point at all or exactly two digits after it, and never ".00".
                // "$3.50" has its point at 2 = 5 - 3 and passes; "$3.5" and "$3.00" fail.
                QVERIFY2(point < 0 || (point == amount.size() - 3 && !amount.endsWith(QLatin1String(".00"))),
                         qPrintable(story));
                // Counts amounts such as "$3.50", whose last zero a plain number format would
                // drop. The end of the test asks for at least one when decimals are on.
                centsShown += amount.endsWith(QLatin1Char('0')) && point > 0 ? 1 : 0;
            }
            const QRegularExpressionMatch b = bookPrices.match(story);
            // Book prices are whole dollars from 50 to 80 even with decimals on; with integers
            // they are tens as well, which leaves 50, 60, 70 and 80.
            if (kind == 11 && b.hasMatch()) {
                ++books;
                for (int i = 1; i <= 2; ++i) {
                    const ExactFraction price = statedNumber(b.captured(i));
                    QVERIFY2(price.ok && price.d == 1 && price.n >= 50 && price.n <= 80, qPrintable(story));
                    if (numberType == 0)
                        QVERIFY2(price.n % 10 == 0, qPrintable(story));
                }
            }
            if (kind == 12) {
                // The store stories belong to decimals only; kindsOfTheSettings makes the same
                // demand from the side of the settings.
                QVERIFY(numberType == 1);
                QVERIFY2(story.startsWith(QLatin1String("The school store sells "))
                             || story.startsWith(QLatin1String("The school cafeteria sells ")),
                         qPrintable(story));
                if (story.startsWith(QLatin1String("The school cafeteria"))) {
                    const QString goods = story.section(QLatin1String(" sells "), 1).section(QLatin1Char('.'), 0, 0);
                    QVERIFY2(goods.contains(QRegularExpression(
                                 QStringLiteral("apples|bananas|pears|oranges|tangerines|corn chips|potato chips")))
                                 && !goods.contains(QRegularExpression(QStringLiteral("pen|paper|batter|erase|mark|correction"))),
                             qPrintable(story));
                }
                // In both wordings of the store story the two prices come before the total earned,
                // so the first two amounts are the prices.
                const QStringList prices = eqWordDollars(story);
                QVERIFY(prices.size() == 3);
                const ExactFraction p1 = statedNumber(prices[0]);
                const ExactFraction p2 = statedNumber(prices[1]);
                // Equal prices would make the determinant zero, and the story would have no single
                // solution.
                QVERIFY2(!(p1 == p2), qPrintable(story));
                for (const ExactFraction& p : {p1, p2}) {
                    // Twenty nickels to the dollar: $0.35 · 20 = 7 is whole, while $0.37 gives 7.4
                    // and fails. The range from 3 to 26 means $0.15 to $1.30.
                    const ExactFraction nickels = p * ExactFraction::of(20);
                    QVERIFY2(nickels.ok && nickels.d == 1 && nickels.n >= 3 && nickels.n <= 26, qPrintable(story));
                }
            }
            // A story that says the buses are taken must not send the class off in buses, so this
            // wording is allowed for cars and vans alone.
            if (kind == 21 && story.contains(QLatin1String("buses were already in use"))) {
                ++buses;
                QVERIFY2(story.startsWith(QLatin1String("A class used cars and vans ")), qPrintable(story));
            }
            if (kind == 31 || kind == 41) {
                const QRegularExpressionMatch m = owner.match(story);
                QVERIFY2(m.hasMatch(), qPrintable(story));
                const QString shop = m.captured(1);
                // A name takes "'s" unless it ends in s, when the apostrophe stands alone: "Ann's"
                // but "James'". Cutting off the two characters leaves the bare name to look at.
                if (shop.endsWith(QLatin1String("'s"))) {
                    QVERIFY2(!shop.chopped(2).endsWith(QLatin1Char('s')), qPrintable(story));
                } else {
                    QVERIFY2(shop.endsWith(QLatin1String("s'")), qPrintable(story));
                    ++apostropheOnly;
                }
            }
            if (kind == 41 && numberType == 0) {
                // The first two amounts of the story are the material costs of a fork and of a
                // spoon; the selling prices and the two totals come later.
                const QStringList costs = eqWordDollars(story);
                QVERIFY2(!(costs[0] == QLatin1String("$1") && costs[1] == QLatin1String("$1")), qPrintable(story));
            }
        }
        // Book and bus stories turn up by chance. Without these counts their checks could be
        // skipped from start to end and the test would still pass.
        QVERIFY(books > 5 && buses > 5);
        if (numberType == 1)
            QVERIFY(centsShown > 0);
        Q_UNUSED(apostropheOnly);
    }

    // Half-page stories wrap to the column width even in a one-column document; whole-page ones
    // to the page's question width.
    void storyWidth()
    {
        // The columns and widths are static and apply to all questions in the program, so the
        // values found here are kept and put back at the end.
        const int columns = MExpQuestion::documentColumns();
        const int wide = MExpQuestion::questionWidth();
        const int narrow = MExpQuestion::columnQuestionWidth();
        // With a single column the document gives no reason for narrow text, so shorter lines can
        // come from halfPageWide alone.
        MExpQuestion::setDocumentColumns(1);
        MExpQuestion::setQuestionWidths(10080, 4320);
        int halfLines = 0;
        int wholeLines = 0;
        // Both rounds use the same count and the same seed, so halfPageWide is the only setting
        // that differs between them.
        for (int half : {1, 0}) {
            EqWordSettings s = eqWordKinds(0, 1, 1, 1, 1, 1);
            s.halfPageWide = half;
            TopicQuestions questions;
            QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<EqWordGenerator>(s), eqWordRun(40, 7401), &questions));
            for (const std::unique_ptr<MExpQuestion>& q : questions)
                (half ? halfLines : wholeLines) += eqWordLineCount(*q);
        }
        // Put back ahead of the check below, because QVERIFY2 leaves the method when it fails and
        // would skip this step.
        MExpQuestion::setQuestionWidths(wide, narrow);
        MExpQuestion::setDocumentColumns(columns);
        // The narrow width fits about 2.3 times into the wide one. Asking for more than one and a
        // half times the lines leaves room for stories whose last line is short: 80 whole-page
        // lines call for at least 121.
        QVERIFY2(halfLines > wholeLines * 3 / 2, qPrintable(QStringLiteral("%1 %2").arg(halfLines).arg(wholeLines)));
    }

    void newSetAndQuestionFormat()
    {
        EqWordGenerator generator;
        QCOMPARE(generator.multipleChoice, 0);
        QCOMPARE(generator.numberType, 0);
        QCOMPARE(generator.halfPageWide, 1);
        // The fields are 0 or 1, so a sum of 3 means that all three are on and the sum of 0 below
        // that both others are off.
        QCOMPARE(generator.useAnimalsProblems + generator.usePurchaseProblems + generator.useTransportationProblems, 3);
        QCOMPARE(generator.usePrintingPressProblems + generator.useForksAndSpoonsProblems, 0);
        QCOMPARE(generator.description().toQString(), QStringLiteral("Systems of Equations Word Problems"));
        // Unlike the substitution systems, these problems have no directions and, as checked
        // further down, no label in front of the question.
        QCOMPARE(generator.directions().toQString(), QString());
        generator.setQuestionFormat(8);
        QCOMPARE(generator.dialog()->multipleChoice, 1);
        threadSrand(9);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->format(), int(QuestionMultipleChoice));
        QCOMPARE(q->labelText().toQString(), QString());
    }

    void storedSettings()
    {
        EqWordGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 01000000 01000000 01000000 01000000 "
                                                    "00000000 00000000"));
        // The 8 equals the number of entries in eqWordStoredFields, as the 6 does for the
        // substitution settings.
        QVERIFY_KIT(futureVersionProblem(generator, 8));
        QVERIFY_KIT(classRecordProblem("MEqSystemWordProblemsGenerator"));
        // Hard supplies a second block with other values: the number type and all five problem
        // types are the opposite of the factory ones, so a field that is not stored would show.
        auto hard = generatorWithSettings<EqWordGenerator>(eqWordPreset(3));
        QVERIFY_KIT(settingsBlockProblem(*hard, "01000000 01000000 01000000 01000000 00000000 00000000 00000000 "
                                                "01000000 01000000"));
        QVERIFY_KIT(savedAndReloadedProblem(*hard, eqWordRun(8, 7501)));
        QVERIFY_KIT(cloneEquivalenceProblem(*generatorWithSettings<EqWordGenerator>(eqWordKinds(1, 1, 1, 1, 1, 1)), eqWordRun(15, 7502)));
        // Purchases and forks in decimals are used because both kinds state prices, which is where
        // a decimal sign appears.
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<EqWordGenerator>(eqWordKinds(1, 0, 1, 0, 0, 1)), eqWordRun(15, 7503)));
        QVERIFY_KIT(hostileSettingsProblem(generator, eqWordStoredFields, eqWordRun(2, 7504)));
    }

    // Stored settings with every problem type off load with animals and legs on and generate.
    void storedSettingsWithEveryTypeOff()
    {
        // The fields are written straight into the generator and not through the dialog's boxes,
        // which would check animals and legs again. This way the saved bytes really come from
        // settings with all types off.
        EqWordGenerator source;
        static_cast<EqWordSettings&>(source) = eqWordKinds(0, 0, 0, 0, 0, 0);
        EqWordGenerator target;
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.useAnimalsProblems, 1);
        // The dialog's copy has to be corrected as well, not just the generator's, or showing the
        // dialog would bring back a state with no type chosen.
        QCOMPARE(target.dialog()->useAnimalsProblems, 1);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(target, eqWordRun(20, 7601), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QCOMPARE(q->identityConstant(1), 1);
    }

    void dialogIsBoundToItsForm()
    {
        EqWordGenerator generator;
        MEqSystemWordProblemsOptions* dialog = generator.dialog();
        QStringList controls;
        // Object names of the form's controls. Renaming one in the form means changing it here, as
        // dialogBindingProblem is given exactly this list.
        for (const char* name : {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy",
                                 "medium", "hard", "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options",
                                 "IDC_INTEGERS", "IDC_DECIMALS", "line", "IDC_WHOLE", "IDC_HALF", "line_2",
                                 "IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3", "IDC_TYPE4", "line_3", "label", "label_2",
                                 "label_3", "IDC_TYPE5", "moreExamples", "directions", "preview"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Systems of Equations Word Problems"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_TYPE5")->text(), QStringLiteral("Spoons and forks"));
    }

    void presets_data()
    {
        QTest::addColumn<QByteArray>("button");
        // The six numbers are the number type followed by the five problem types, in the argument
        // order of eqWordKinds.
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("easy") << QByteArray("easy") << QList<int>{0, 1, 1, 0, 0, 0};
        QTest::newRow("medium") << QByteArray("medium") << QList<int>{0, 1, 1, 1, 0, 0};
        QTest::newRow("hard") << QByteArray("hard") << QList<int>{1, 0, 0, 0, 1, 1};
    }
    // The presets set the number type and the five types; the width and question type stay.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, expected);
        EqWordGenerator generator;
        MEqSystemWordProblemsOptions* dialog = generator.dialog();
        // The loop below pairs the first six entries with the expected list by index, so their
        // order must stay. Width and question type come last and are there to show that a preset
        // leaves them alone.
        const SettingsFields<EqWordSettings> fields = {
            {"numberType", &EqWordSettings::numberType},
            {"useAnimalsProblems", &EqWordSettings::useAnimalsProblems},
            {"usePurchaseProblems", &EqWordSettings::usePurchaseProblems},
            {"useTransportationProblems", &EqWordSettings::useTransportationProblems},
            {"usePrintingPressProblems", &EqWordSettings::usePrintingPressProblems},
            {"useForksAndSpoonsProblems", &EqWordSettings::useForksAndSpoonsProblems},
            {"halfPageWide", &EqWordSettings::halfPageWide},
            {"multipleChoice", &EqWordSettings::multipleChoice},
        };
        // The number type starts as the opposite of what the preset wants, and the types start as
        // a mixture that none of the presets has. Hard has to go from 0, 1, 0, 1, 0, 1 to 1, 0, 0,
        // 0, 1, 1.
        EqWordSettings before = eqWordKinds(1 - expected[0], 1, 0, 1, 0, 1);
        // The factory value is 1, so a preset that reset the width would be noticed.
        before.halfPageWide = 0;
        EqWordSettings after = before;
        for (int i = 0; i < 6; ++i)
            after.*(fields.at(i).second) = expected.at(i);
        threadSrand(4);
        QVERIFY_KIT(presetProblem<EqWordSettings>(dialog, *dialog, fields, button.constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "IDC_WHOLE")->isChecked());
    }

    // Unchecking the last type checks animals and legs again, whichever box it was.
    void lastTypeStaysChecked_data()
    {
        // One row for each box, because the first box is a case of its own: there the unchecked
        // box and the one checked again are the same.
        QTest::addColumn<QByteArray>("box");
        for (const char* box : {"IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3", "IDC_TYPE4", "IDC_TYPE5"})
            QTest::newRow(box) << QByteArray(box);
    }
    void lastTypeStaysChecked()
    {
        QFETCH(QByteArray, box);
        EqWordGenerator generator;
        MEqSystemWordProblemsOptions* dialog = generator.dialog();
        threadSrand(17);
        // Begins with all types off and then switches on the one under test, so that the click
        // below takes away the last type.
        static_cast<EqWordSettings&>(*dialog) = eqWordKinds(0, 0, 0, 0, 0, 0);
        // The last character of the name gives the index: "IDC_TYPE3" ends in '3', and '3' - '1' =
        // 2 is transportation in the array below.
        const int index = box.back() - '1';
        // Pointers into the dialog's own fields, in the order of the boxes. They are read again
        // after the click and then show the new values.
        int* fields[] = {&dialog->useAnimalsProblems, &dialog->usePurchaseProblems, &dialog->useTransportationProblems,
                         &dialog->usePrintingPressProblems, &dialog->useForksAndSpoonsProblems};
        *fields[index] = 1;
        // Carries the fields over to the boxes. Without it the box under test might not be
        // checked, and the click would then check it where it should clear it.
        dialog->transferData(false);
        dialog->show();
        child<QCheckBox>(dialog, box.constData())->click();
        QVERIFY(child<QCheckBox>(dialog, "IDC_TYPE1")->isChecked());
        QCOMPARE(dialog->useAnimalsProblems, 1);
        // Only animals and legs may come back on; the cleared type must stay off, and no other may
        // be switched on with it.
        for (int i = 1; i < 5; ++i)
            QCOMPARE(*fields[i], 0);
        dialog->hide();
    }

    // A half-width page of word problems for a person to look at.
    void pageOfWordProblems()
    {
        auto* set = new EqWordGenerator;
        static_cast<EqWordSettings&>(*set) = eqWordKinds(1, 1, 1, 1, 1, 1);
        // Brings the dialog in line with the fields just written to the generator, before fillSet
        // asks for questions. The fixed seed gives the same page on every run.
        set->settingsToDialog();
        fillSet(*set, 10, 7701);
        QVERIFY_KIT(writeWorksheet(QStringLiteral("eqsystem-wordproblems"), {set}, QStringLiteral("Systems word problems")));
    }
};

// The moc output is included after the macro because the Q_OBJECT class is defined in this source
// file and not in a header.
VELTO_TEST_CLASS(TstEqSystemWordProblems)
#include "tst_eqsystemwordproblems.moc"
