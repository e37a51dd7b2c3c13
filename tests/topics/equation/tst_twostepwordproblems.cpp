// The two-step word problems: each kind's story read back with the sentence matcher and solved
// with the test's own arithmetic, money texts, the kinds each setting allows, the wrong answers,
// the stored settings and their copies, hostile stored settings and the options dialog.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mtwostepwordproblemsgenerator.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using TwoStepWordSettings = MTwoStepWordProblemsSettings;
using TwoStepWordGenerator = MTwoStepWordProblemsGenerator;

// Turns every run of white space, line breaks included, into one blank and trims the ends. The
// templates below are written with single blanks, so a story has to go through this before it can
// match.
QString twoStepWordCollapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The story with its wrapped lines joined.
QString twoStepWordStory(const MExpQuestion& q)
{
    // Works on a list built from the question's math and gathers the plain text of each line in
    // order.
    MMathList list(q.questionMath());
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines << list.lineAt(i)->toPlainText().toQString();
    // A wrap falls between two words, so the lines are joined with a blank. Where a line already
    // ends in one, the doubled blank is reduced by the collapse.
    return twoStepWordCollapsed(lines.join(QLatin1Char(' ')));
}

// The text of one choice in the same collapsed form as the story, so both can be read for numbers
// in the same way.
QString twoStepWordChoice(const MExpQuestion& q, int index)
{
    return twoStepWordCollapsed(topickit::listPlainText(*q.choice(index)));
}

// A number as the story states it: digits, a dollar amount or English words up to twenty.
ExactFraction twoStepWordNumber(const QString& field)
{
    // The position in the list is the value, so "seven" must stay at index 7. Adding or moving a
    // word would shift every number after it.
    static const QStringList words = {QStringLiteral("zero"),     QStringLiteral("one"),      QStringLiteral("two"),
                                      QStringLiteral("three"),    QStringLiteral("four"),     QStringLiteral("five"),
                                      QStringLiteral("six"),      QStringLiteral("seven"),    QStringLiteral("eight"),
                                      QStringLiteral("nine"),     QStringLiteral("ten"),      QStringLiteral("eleven"),
                                      QStringLiteral("twelve"),   QStringLiteral("thirteen"), QStringLiteral("fourteen"),
                                      QStringLiteral("fifteen"),  QStringLiteral("sixteen"),  QStringLiteral("seventeen"),
                                      QStringLiteral("eighteen"), QStringLiteral("nineteen"), QStringLiteral("twenty")};
    // Compared in lower case because a number can open a sentence, as in the template that begins
    // with the count of students on a field trip.
    const int index = int(words.indexOf(field.toLower()));
    if (index >= 0)
        return ExactFraction::of(index);
    // Needed for kind 82, where one field holds the whole multiplier. "twice" gives 2, and the
    // branch below turns "3 times" into 3 by cutting the six characters of " times", blank
    // included.
    if (field == QLatin1String("twice"))
        return ExactFraction::of(2);
    if (field.endsWith(QLatin1String(" times")))
        return statedNumber(field.chopped(6));
    // Names and other words also end up here when a whole story is read; the solvers do not use
    // those fields, so their result plays no part.
    return statedNumber(field);
}

using TwoStepWordSolver = std::function<ExactFraction(const QList<ExactFraction>&)>;

// A template (blank runs as the joined story shows them) and the answer from its fields.
struct TwoStepWordTemplate
{
    // The same number the generator stores as constant 1 of the question's identity; it selects
    // which templates a story is tried against.
    int kind;
    // Each %s or %i is one field, and fields are counted from 0 in the order they stand in the
    // sentence.
    const char* pattern;
    // Receives all fields of the sentence, names and nouns included, so its indexes count every
    // placeholder and not just the numbers. Inserting a placeholder into a pattern means
    // renumbering its solver.
    TwoStepWordSolver solve;
};

// The quotient is kept as an exact fraction, so a story whose numbers do not divide evenly shows
// up as a mismatch and is not rounded into agreement.
ExactFraction twoStepWordDiv(const ExactFraction& a, const ExactFraction& b)
{
    return a / b;
}

// Each solver undoes the equation noted above its group, writing a difference as a + -b. In the
// first template a magazine for $4, three items and a total of $19 give f[0] = 4, f[1] = 3 and
// f[3] = 19, because f[2] is the item's name; the result is (19 - 4) / 3 = 5.
const QList<TwoStepWordTemplate>& twoStepWordTemplates()
{
    using F = QList<ExactFraction>;
    // These are locals of the first call, while the list below is static and outlives it. The
    // lambdas must therefore capture them by value; a capture by reference would dangle from the
    // second call on.
    const auto two = ExactFraction::of(2);
    // Serves the sums of kind 5. Consecutive numbers add up to 3x + 3, so a sum of 36 gives 33 / 3
    // = 11; even or odd ones add up to x + (x + 2) + (x + 4) = 3x + 6, so the same sum gives 30 /
    // 3 = 10.
    const auto three = ExactFraction::of(3);
    // Built once, on the first call. The groups that halve work backwards by doubling: in kind 41,
    // buying 6 and having 10 left after the loss gives 10 · 2 - 6 = 14, and (14 + 6) / 2 is 10
    // again. In kind 81 the divisor is the gift per person: 50 won, 2 each and 8 remaining give
    // (50 - 8) / 2 = 21.
    static const QList<TwoStepWordTemplate> all = {
        // M + N·x = T
        {1, "You bought a magazine for %s and %s %ss. You spent a total of %s. How much did each %s cost?",
         [](const F& f) { return twoStepWordDiv(f[3] + -f[0], f[1]); }},
        {1, "%s spent %s on a magazine and %s %ss. If the magazine cost %s, then how much was each %s?",
         [](const F& f) { return twoStepWordDiv(f[1] + -f[4], f[2]); }},
        {1, "%s bought a magazine for %s and %s %ss. %s spent a total of %s. How much did each %s cost?",
         [](const F& f) { return twoStepWordDiv(f[5] + -f[1], f[2]); }},
        // M + P·x = T
        {1, "You bought a magazine for %s and some %ss for %s each. You spent a total of %s. How many %ss did you buy?",
         [](const F& f) { return twoStepWordDiv(f[3] + -f[0], f[2]); }},
        {1, "%s spent %s on a magazine and some %ss. If the magazine cost %s and each %s cost %s, then how many %ss "
            "did %s buy?",
         [](const F& f) { return twoStepWordDiv(f[1] + -f[3], f[5]); }},
        // B - N·x = L
        {2, "You had %s to spend on %s %ss. After buying them you had %s. How much did each %s cost?",
         [](const F& f) { return twoStepWordDiv(f[0] + -f[3], f[1]); }},
        {2, "%s had %s to spend on %s %ss. After buying them %s had %s. How much did each %s cost?",
         [](const F& f) { return twoStepWordDiv(f[1] + -f[5], f[2]); }},
        // F + R·x = T
        {3, "%s Bikes rents bikes for %s plus %s per hour. %s paid %s to rent a bike. For how many hours did %s rent "
            "the bike?",
         [](const F& f) { return twoStepWordDiv(f[4] + -f[1], f[2]); }},
        {3, "%s rented a bike from %s Bikes. It cost %s plus %s per hour. If %s paid %s, then %s rented the bike for "
            "how many hours?",
         [](const F& f) { return twoStepWordDiv(f[5] + -f[2], f[3]); }},
        // B·x + C = T
        {4, "For a field trip %s students rode in cars and the rest filled %s buses. How many students were in each "
            "bus if %s students were on the trip?",
         [](const F& f) { return twoStepWordDiv(f[2] + -f[0], f[1]); }},
        {4, "%s students went on a field trip. %s buses were filled and %s students traveled in cars. How many "
            "students were in each bus?",
         [](const F& f) { return twoStepWordDiv(f[0] + -f[2], f[1]); }},
        // 3x + 3 = sum or 3x + 6 = sum: the step is 1 or 2 after the word
        {5, "The sum of three consecutive numbers is %i. What is the smallest of these numbers?",
         [three](const F& f) { return twoStepWordDiv(f[0] + -three, three); }},
        {5, "The sum of three consecutive even numbers is %i. What is the smallest of these numbers?",
         [three](const F& f) { return twoStepWordDiv(f[0] + -ExactFraction::of(6), three); }},
        {5, "The sum of three consecutive odd numbers is %i. What is the smallest of these numbers?",
         [three](const F& f) { return twoStepWordDiv(f[0] + -ExactFraction::of(6), three); }},
        // x/2 + B = F
        {21, "%s sold half of %s comic books and then bought %s more. %s now has %i. With how many did %s begin?",
         [two](const F& f) { return (f[4] + -f[2]) * two; }},
        {21, "%s was going to sell all of %s stamp collection to buy a video game. After selling half of them %s "
             "changed %s mind. %s then bought %s more. How many did %s start with if %s now has %i?",
         [two](const F& f) { return (f[8] + -f[5]) * two; }},
        {21, "Half of your baseball card collection got wet and was ruined. You bought %i cards to replace some that "
             "were lost. How many did you begin with if you now have %i?",
         [two](const F& f) { return (f[1] + -f[0]) * two; }},
        // x/2 + E = End
        {22, "%s spent half of %s weekly allowance %s. To earn more money %s parents let %s %s for %s. What is %s "
             "weekly allowance if %s ended with %s?",
         [two](const F& f) { return (f[9] + -f[6]) * two; }},
        // (x + B)/2 = F
        {41, "%s bought %s %s. A week later half of all %s %s were lost during a move. There are now only %i %s "
             "left. With how many did %s start?",
         [two](const F& f) { return f[5] * two + -f[1]; }},
        {41, "On Tuesday %s bought %s %s. On Wednesday half of all the %s that %s had were destroyed. On Thursday "
             "there were only %i left. How many did %s have on Monday?",
         [two](const F& f) { return f[5] * two + -f[1]; }},
        // (x - K)/C = R
        {42, "%s had some candy to give to %s %s children. %s first took %s pieces for %sself and then evenly "
             "divided the rest among %s children. Each child received %s pieces. With how many pieces did %s start?",
         [](const F& f) { return f[7] * f[2] + f[4]; }},
        {42, "%s had some candy to give to %s %s children. %s first took one piece for %sself and then evenly divided "
             "the rest among %s children. Each child received %s pieces. With how many pieces did %s start?",
         [](const F& f) { return f[6] * f[2] + ExactFraction::of(1); }},
        // 2(x + M) = H
        {61, "%s had some paper with which to make note cards. On %s way to %s room %s found %s more pieces to use. "
             "In %s room %s cut each piece of paper in half. When %s was done %s had %i half-pieces of paper. With "
             "how many sheets of paper did %s start?",
         [two](const F& f) { return twoStepWordDiv(f[9], two) + -f[4]; }},
        {61, "%s wanted to make note cards by cutting pieces of paper in half. Before starting %s got %s more pieces "
             "to use. When %s was done %s had %i half-pieces of paper. With how many pieces did %s start?",
         [two](const F& f) { return twoStepWordDiv(f[5], two) + -f[2]; }},
        // P(x + D) = T
        {62, "The Cooking Club made some pies to sell during lunch to raise money for a field trip. The cafeteria "
             "helped by donating %s pies to the club. Each pie was then cut into %s pieces and sold. There were a "
             "total of %i pieces to sell. How many pies did the club make?",
         [](const F& f) { return twoStepWordDiv(f[2], f[1]) + -f[0]; }},
        {62, "The Cooking Club made some pies to sell during lunch to raise money for an end-of-year banquet. The "
             "cafeteria contributed %s pies to the club. Each pie was then cut into %s pieces and sold. There were a "
             "total of %i pieces to sell. How many pies did the club make?",
         [](const F& f) { return twoStepWordDiv(f[2], f[1]) + -f[0]; }},
        {62, "The Cooking Club made some pies to sell at a basketball game to raise money for the new math books. The "
             "cafeteria contributed %s pies to the sale. Each pie was then cut into %s pieces and sold. There were a "
             "total of %i pieces to sell. How many pies did the club make?",
         [](const F& f) { return twoStepWordDiv(f[2], f[1]) + -f[0]; }},
        // W - G·x = R
        {81, "%s won %i %s playing %s at the county fair. At school %s gave %s to every student in %s math class. %s "
             "only has %i remaining. How many students are in %s class?",
         [](const F& f) { return twoStepWordDiv(f[1] + -f[8], f[5]); }},
        {81, "%s won %i %s playing %s at %s school's game night. Later, %s gave %s to each of %s friends. %s only has "
             "%i remaining. How many friends does %s have?",
         [](const F& f) { return twoStepWordDiv(f[1] + -f[9], f[6]); }},
        // N - K·x = R
        {82, "A wise man once said, \"%i reduced by %s my age is %i.\" What is his age?",
         [](const F& f) { return twoStepWordDiv(f[0] + -f[2], f[1]); }},
        {82, "How old am I if %i reduced by %i times my age is %i?",
         [](const F& f) { return twoStepWordDiv(f[0] + -f[2], f[1]); }},
    };
    return all;
}

// The story matches a template of its kind, the answer is what the test solves from the numbers
// it states, and every choice states a different number.
QString twoStepWordKeyProblem(const MExpQuestion& q)
{
    // The kind comes from the identity, the numbers come from the printed story. The check
    // therefore also fails when the generator words a story as another kind than the one it
    // recorded.
    const int kind = q.identityConstant(1);
    const QString story = twoStepWordStory(q);
    const QString answerText = twoStepWordChoice(q, q.correctChoice());
    const ExactFraction answer = statedNumber(answerText);
    // Tested before the templates are tried, because the comparison further down means nothing if
    // the answer's text gave no number.
    if (!answer.ok)
        return QStringLiteral("the answer %1 states no number").arg(answerText);
    bool matched = false;
    for (const TwoStepWordTemplate& t : twoStepWordTemplates()) {
        // A story that fits a template of another kind is deliberately not accepted; it ends in
        // the "matches no template" message.
        if (t.kind != kind)
            continue;
        const SentencePattern pattern{QString::fromLatin1(t.pattern)};
        const SentencePattern::Reading reading = pattern.read(story);
        if (!reading.matched)
            continue;
        matched = true;
        QList<ExactFraction> numbers;
        // Every field is converted, even names that are no numbers, so that the positions stay
        // those the solver expects. Skipping the names would move the later indexes.
        for (const QString& field : reading.fields)
            numbers << twoStepWordNumber(field);
        const ExactFraction solved = t.solve(numbers);
        // Values are compared, not texts, so a dollar sign in the answer does not matter.
        if (!(solved == answer))
            return QStringLiteral("the story solves to %1, the answer is %2").arg(solved.text(), answerText);
        // The first template that matches decides, so where two patterns of one kind could fit the
        // same story their order in the list matters.
        break;
    }
    // Reached when no pattern of the kind fits, for instance after a change of wording in the
    // generator. The message carries the story, so the template can be corrected from it.
    if (!matched)
        return QStringLiteral("kind %1 matches no template: %2").arg(kind).arg(story);
    // Holds the values of the choices already seen; each new one is compared with all of them, ten
    // comparisons for five choices.
    QList<ExactFraction> values;
    // The loop includes the correct choice, so the rules on zero and on whole numbers bind the
    // answer as well as the mistakes.
    for (int i = 0; i < 5; ++i) {
        const ExactFraction v = statedNumber(twoStepWordChoice(q, i));
        if (!v.ok)
            return QStringLiteral("choice %1 states no number").arg(i);
        // No student answers 0, nor a part of a student on a bus or hours of a rental by the hour.
        if (v.isZero() || ((kind == 3 || kind == 4) && !v.isWhole()))
            return QStringLiteral("choice %1 states %2").arg(i).arg(v.text());
        for (const ExactFraction& earlier : values) {
            // Equality of values catches two choices that are written differently but mean the
            // same number, which a comparison of the texts would miss.
            if (earlier == v)
                return QStringLiteral("choice %1 repeats the value %2").arg(i).arg(v.text());
        }
        values << v;
    }
    // An empty string means that no problem was found; every other return is the text of the
    // failure.
    return QString();
}

// Ties the story check above to a count and a seed, so a test that generates through this run gets
// the solving and the five distinct values checked and adds just its own conditions.
TopicRun twoStepWordRun(int count, unsigned seed)
{
    return kindRun(TwoStepWordGenerator::IdentityKind, count, seed, twoStepWordKeyProblem);
}

// Presets 1 to 3 go through the dialog's own methods and 0 keeps the factory settings. A number
// format of -1 keeps the format the preset chose, which matters for Hard because that preset
// selects decimals.
TwoStepWordSettings twoStepWordPreset(int preset, int numberFormat)
{
    TwoStepWordGenerator generator;
    MTwoStepWordProblemsOptions* dialog = generator.dialog();
    if (preset == 1)
        dialog->setEasyOptions();
    else if (preset == 2)
        dialog->setMediumOptions();
    else if (preset == 3)
        dialog->setHardOptions();
    // Copies the settings part of the dialog by value, because the generator and its dialog do not
    // outlive this function.
    TwoStepWordSettings s = *dialog;
    if (numberFormat >= 0)
        s.p_nNumberFormat = numberFormat;
    // The story check reads five choices, so the settings have to ask for multiple choice.
    s.p_bMultipleChoice = 1;
    return s;
}

// The fourth shape is the one that is off at the factory; turning it on allows every kind at once,
// which no preset does, since Easy and Medium leave the fourth shape off and Hard the first.
TwoStepWordSettings twoStepWordAllKinds(int numberFormat)
{
    TwoStepWordSettings s;
    s.p_nNumberFormat = numberFormat;
    s.p_bIncludeType4 = 1;
    s.p_bMultipleChoice = 1;
    return s;
}

// The dollar amounts of a text.
QStringList twoStepWordDollars(const QString& text)
{
    // The decimal part needs a digit after the point, so "$5." at the end of a sentence is read as
    // "$5" while "$12.50" is taken whole. A minus sign after the dollar sign does not match, so
    // negative amounts have to be looked for separately.
    static const QRegularExpression dollars(QStringLiteral("\\$[0-9]+(?:\\.[0-9]+)?"));
    QStringList found;
    // The loop header has no step because next() in the body moves the iterator on.
    for (auto it = dollars.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// Listed in the order of the stored block after its version: question type, number format, then
// the five shapes. All seven are switches between 0 and 1.
const QList<StoredSetting> twoStepWordStoredFields = {
    {"p_bMultipleChoice", 1}, {"p_nNumberFormat", 1}, {"p_bIncludeType1", 1}, {"p_bIncludeType2", 1},
    {"p_bIncludeType3", 1},   {"p_bIncludeType4", 1}, {"p_bIncludeType5", 1},
};

} // namespace

class TstTwoStepWordProblems : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MTwoStepWordProblemsGenerator"}); }
    void keysAtEveryPreset()
    {
        // One class means one kind of run for all rows, so the generator handed to the lambda is
        // ignored; count and seed are left at 0.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator&) { return twoStepWordRun(0, 0); }));
    }

    // Row 0 is "all kinds" and not the factory settings, so that the kinds of the fourth shape are
    // covered with integers as well; Hard would bring them too, but the factory settings leave
    // that shape off.
    void answersOverPresetsAndFormats_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("numberFormat");
        const char* const presets[] = {"all kinds", "easy", "medium", "hard"};
        for (int preset = 0; preset <= 3; ++preset) {
            QTest::addRow("%s, integers", presets[preset]) << preset << 0;
            QTest::addRow("%s, decimals", presets[preset]) << preset << 1;
        }
    }
    // Every story solves to its answer, the five choices state five values; the story's money and
    // the answer are whole with integers; every amount that is not whole shows two places and a
    // whole one none; kind 2 never leaves a negative amount.
    void answersOverPresetsAndFormats()
    {
        QFETCH(int, preset);
        QFETCH(int, numberFormat);
        // Preset 0 is caught here and never reaches twoStepWordPreset(), which would return the
        // factory settings for it.
        const TwoStepWordSettings s = preset == 0 ? twoStepWordAllKinds(numberFormat) : twoStepWordPreset(preset, numberFormat);
        auto generator = generatorWithSettings<TwoStepWordGenerator>(s);
        TopicQuestions questions;
        // The seeds run from 4100 to 4131 without repeating: the format adds 0 or 1 to a step of
        // 10 per preset. The run's own check has solved each story by the time the loop below
        // looks at the amounts.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepWordRun(300, 4100 + 10 * preset + numberFormat), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString text = topickit::describe(*q);
            // The story and the answer; a typical mistake (T/N and the like) may be non-whole.
            QStringList drawn = twoStepWordDollars(twoStepWordStory(*q));
            // The answer joins the story's amounts because both must be whole with integers,
            // unlike the wrong choices.
            drawn << twoStepWordDollars(twoStepWordChoice(*q, q->correctChoice()));
            // Extended by all five choices for the rule on decimal places. The answer is then
            // listed twice, which merely repeats its check.
            QStringList amounts = drawn;
            for (int i = 0; i < 5; ++i)
                amounts << twoStepWordDollars(twoStepWordChoice(*q, i));
            for (const QString& amount : amounts) {
                const qsizetype point = amount.indexOf(QLatin1Char('.'));
                // "$12.50" has its point at index 3 of 6 characters and passes; "$12.5" fails
                // because 3 is not 5 - 3, and "$12.00" fails because a whole amount must be
                // written "$12".
                QVERIFY2(point < 0 || (point == amount.size() - 3 && !amount.endsWith(QLatin1String(".00"))),
                         qPrintable(text));
                // Whether an amount belongs to the story is decided by its text, so a wrong choice
                // with cents is let through unless the same text also stands in the story or the
                // answer.
                if (numberFormat == 0 && drawn.contains(amount))
                    QVERIFY2(point < 0, qPrintable(text));
            }
            // The pattern for dollar amounts skips negative ones, so the story is searched for the
            // sign itself. Kind 2 subtracts a purchase from a budget, where too large a purchase
            // would leave less than nothing.
            if (q->identityConstant(1) == 2)
                QVERIFY2(!twoStepWordStory(*q).contains(QLatin1String("$-")), qPrintable(text));
        }
    }

    // The kinds each setting allows: only the last shape gives kinds 81 and 82 about evenly; Easy
    // only kinds 1 to 5 with whole numbers; Hard no kind 1 to 5 and decimal allowance amounts.
    void kindsOfTheSettings()
    {
        // The first four shapes are switched off and the fifth on, so a kind other than 81 or 82
        // in this run means the shape flags are not respected.
        TwoStepWordSettings last;
        last.p_bIncludeType1 = last.p_bIncludeType2 = last.p_bIncludeType3 = last.p_bIncludeType4 = 0;
        last.p_bIncludeType5 = 1;
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<TwoStepWordGenerator>(last), twoStepWordRun(400, 4201), &questions));
        int kind81 = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int kind = q->identityConstant(1);
            QVERIFY(kind == 81 || kind == 82);
            kind81 += kind == 81 ? 1 : 0;
        }
        // With even odds 400 questions give about 200 of kind 81 with a standard deviation of 10,
        // so the limits lie five deviations away. The seed is fixed, so the count is the same on
        // every run of unchanged code.
        QVERIFY2(kind81 > 150 && kind81 < 250, qPrintable(QString::number(kind81)));

        // The -1 leaves the preset's own number format in force, which is part of what is tested.
        // The same list is used again, and the loop below relies on it being refilled: a question
        // of kind 81 left from the first run would fail it.
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<TwoStepWordGenerator>(twoStepWordPreset(1, -1)), twoStepWordRun(200, 4202),
                                           &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            QVERIFY(q->identityConstant(1) >= 1 && q->identityConstant(1) <= 5);
            // A digit on both sides of the point marks a decimal; a number that merely ends a
            // sentence has a blank or nothing after its full stop.
            QVERIFY2(!twoStepWordStory(*q).contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
                     qPrintable(topickit::describe(*q)));
        }

        // More questions than for Easy, because the second half of this check looks at a single
        // kind, 22, and needs enough of its stories to count.
        QVERIFY_KIT(generateTopicQuestions(*generatorWithSettings<TwoStepWordGenerator>(twoStepWordPreset(3, -1)), twoStepWordRun(300, 4203),
                                           &questions));
        int allowance = 0;
        int decimalAllowance = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Hard switches the first shape off, and that shape alone brings kinds 1 to 5.
            QVERIFY(q->identityConstant(1) > 5);
            if (q->identityConstant(1) != 22)
                continue;
            ++allowance;
            // The amounts of the story are joined into one text, so a story counts once when at
            // least one of its amounts has a point, however many do.
            decimalAllowance += twoStepWordDollars(twoStepWordStory(*q)).join(QString()).contains(QLatin1Char('.'));
        }
        // Decimals are not demanded of every allowance story, just of more than half. The lower
        // limit on their number keeps that share from resting on a handful of questions or on
        // none.
        QVERIFY(allowance > 10 && decimalAllowance > allowance / 2);
    }

    // Kind 82 reads "twice" in the first template and "2 times" in the second; kind 3 names the
    // shop after someone else, with only an apostrophe after a final "s".
    void wordingOfTheKinds()
    {
        // Leaves the first and the fifth shape on, with the fourth off from the factory, so the
        // run consists of the kinds whose wording is examined: 3 from the first shape and 82 from
        // the fifth.
        TwoStepWordSettings s;
        s.p_bIncludeType2 = s.p_bIncludeType3 = 0;
        s.p_bIncludeType1 = s.p_bIncludeType5 = 1;
        auto generator = generatorWithSettings<TwoStepWordGenerator>(s);
        TopicQuestions questions;
        // The run is long because the cases wanted are narrow: kind 82 counts only when its
        // multiplier is exactly 2, and both of its templates have to turn up.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepWordRun(1500, 4301), &questions));
        // Captures the shop's owner, apostrophe included, and the word right before "paid", which
        // is the customer. The second pattern covers the other wording of the kind.
        static const QRegularExpression shopFirst(QStringLiteral("^(\\S+) Bikes rents bikes for .* (\\S+) paid "));
        static const QRegularExpression shopSecond(QStringLiteral("^(\\S+) rented a bike from (\\S+) Bikes\\."));
        int twiceSeen = 0;
        int twoTimesSeen = 0;
        int apostropheOnly = 0;
        int shops = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const QString story = twoStepWordStory(*q);
            // For kind 82 constant 3 of the identity is the multiplier of the age, so just the
            // stories that may say "twice" are examined.
            if (q->identityConstant(1) == 82 && q->identityConstant(3) == 2) {
                if (story.startsWith(QLatin1String("A wise man"))) {
                    QVERIFY2(story.contains(QLatin1String(" reduced by twice my age is ")), qPrintable(story));
                    ++twiceSeen;
                } else {
                    QVERIFY2(story.contains(QLatin1String(" reduced by 2 times my age is ")), qPrintable(story));
                    ++twoTimesSeen;
                }
            }
            if (q->identityConstant(1) != 3)
                continue;
            QRegularExpressionMatch m = shopFirst.match(story);
            QString shop;
            QString person;
            // The two wordings name shop and customer in opposite order, so the captures are
            // assigned crosswise. A story of kind 3 that fits neither wording fails here.
            if (m.hasMatch()) {
                shop = m.captured(1);
                person = m.captured(2);
            } else {
                m = shopSecond.match(story);
                QVERIFY2(m.hasMatch(), qPrintable(story));
                person = m.captured(1);
                shop = m.captured(2);
            }
            ++shops;
            // Takes the possessive ending off again: "Anna's" loses two characters and "James'"
            // one, leaving the plain names to compare with the customer.
            const QString owner = shop.endsWith(QLatin1String("'s")) ? shop.chopped(2) : shop.chopped(1);
            QVERIFY2(owner != person, qPrintable(story));
            if (shop.endsWith(QLatin1String("'s"))) {
                // Both directions of the spelling rule are held: an owner with "'s" must not end
                // in "s", and one without it must end in "s'". "James's" fails the first check and
                // "Anna'" the second.
                QVERIFY2(!owner.endsWith(QLatin1Char('s')), qPrintable(story));
            } else {
                QVERIFY2(shop.endsWith(QLatin1String("s'")), qPrintable(story));
                ++apostropheOnly;
            }
        }
        // The checks above run only for stories that occur, so without these counts the test would
        // pass on a run that held none of them.
        QVERIFY(twiceSeen > 0 && twoTimesSeen > 0 && shops > 20);
        Q_UNUSED(apostropheOnly);
    }

    // The person who takes exactly one piece of candy first takes "one piece", never "one pieces".
    void candyOfOnePiece()
    {
        // The third shape alone stays on, the fourth being off at the factory, so the candy
        // stories of kind 42 are not thinned out by the other shapes.
        TwoStepWordSettings s;
        s.p_bIncludeType1 = s.p_bIncludeType2 = s.p_bIncludeType5 = 0;
        s.p_bIncludeType3 = 1;
        auto generator = generatorWithSettings<TwoStepWordGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepWordRun(300, 4302), &questions));
        // The run has already solved these stories with the template that has "one piece" as fixed
        // words and adds 1 where its twin adds a field. What is left to prove is that the case
        // really occurs.
        int onePiece = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            onePiece += twoStepWordStory(*q).contains(QLatin1String(" first took one piece for ")) ? 1 : 0;
        QVERIFY(onePiece > 0);
    }

    // A typical mistake equal to the answer is not shown twice: the chain fills its place.
    void mistakeEqualToTheAnswer()
    {
        // The fifth shape alone is left on, which raises the share of kind 81, the kind whose
        // coincidence is counted below.
        TwoStepWordSettings s;
        s.p_bIncludeType1 = s.p_bIncludeType2 = s.p_bIncludeType3 = 0;
        s.p_bIncludeType5 = 1;
        auto generator = generatorWithSettings<TwoStepWordGenerator>(s);
        TopicQuestions questions;
        // The run's own check refuses two choices of equal value, so it fails if the mistake is
        // shown beside an equal answer. The large count is there to make the coincidence turn up.
        QVERIFY_KIT(generateTopicQuestions(*generator, twoStepWordRun(2000, 4401), &questions));
        int equal = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Kind 81 with R·G = N.
            if (q->identityConstant(1) != 81)
                continue;
            const int w = q->identityConstant(2);
            const int n = q->identityConstant(3);
            const int g = q->identityConstant(4);
            // W - G·N is what remains, R. With 20 won and 2 given to each of 8 people, 4 remain,
            // and 4 · 2 = 8 is also the number of people, so the mistaken product equals the
            // answer.
            equal += (w - g * n) * g == n ? 1 : 0;
        }
        // Without such a case the clean run above would say nothing about how an equal mistake is
        // handled.
        QVERIFY(equal > 0);
    }

    void newSetAndQuestionFormat()
    {
        // Pins the state of a new question set: free response, integers, and all shapes except the
        // fourth.
        TwoStepWordGenerator generator;
        QCOMPARE(generator.p_bMultipleChoice, 0);
        QCOMPARE(generator.p_nNumberFormat, 0);
        // The flags are 0 or 1, so a sum of 3 means that all three are on.
        QCOMPARE(generator.p_bIncludeType1 + generator.p_bIncludeType2 + generator.p_bIncludeType3, 3);
        QCOMPARE(generator.p_bIncludeType4, 0);
        QCOMPARE(generator.p_bIncludeType5, 1);
        QCOMPARE(generator.description().toQString(), QStringLiteral("Two-Step Equation Word Problems"));
        QCOMPARE(generator.directions().toQString(), QString());
        // Format 10 must leave the question type alone. It is tried here with the setting at 0 and
        // again below with the setting at 1, because one try could not tell "unchanged" from "set
        // to this value".
        generator.setQuestionFormat(10);
        QCOMPARE(generator.p_bMultipleChoice, 0);
        generator.setQuestionFormat(8);
        QCOMPARE(generator.p_bMultipleChoice, 1);
        // The dialog holds its own set of values, so the new format has to arrive there as well as
        // in the generator.
        QCOMPARE(generator.dialog()->p_bMultipleChoice, 1);
        threadSrand(9);
        // The caller owns the generated question; the smart pointer deletes it even when one of
        // the checks below leaves the function early.
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->format(), int(QuestionMultipleChoice));
        generator.setQuestionFormat(10);
        QCOMPARE(generator.p_bMultipleChoice, 1);
        // Creates an object through the class record, without naming its type. The dynamic_cast
        // gives null for any other class, so the record is shown to make this generator.
        CObject* made = TwoStepWordGenerator::classRecord()->createObject();
        QVERIFY(dynamic_cast<TwoStepWordGenerator*>(made));
        delete made;
    }

    void storedSettings()
    {
        TwoStepWordGenerator generator;
        // Reads as version 1, free response, integers and then the five shapes, where the fourth
        // group of the shapes is the one that is 0.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 01000000 01000000 01000000 00000000 "
                                                    "01000000"));
        // The 7 agrees with the number of settings after the version: question type, number format
        // and five shapes.
        QVERIFY_KIT(futureVersionProblem(generator, 7));
        QVERIFY_KIT(classRecordProblem("MTwoStepWordProblemsGenerator"));
        // The preset's own format is kept by -1, while the helper switches on multiple choice, so
        // the block below begins with version 1, multiple choice 1 and decimals 1.
        auto hard = generatorWithSettings<TwoStepWordGenerator>(twoStepWordPreset(3, -1));
        QVERIFY_KIT(settingsBlockProblem(*hard, "01000000 01000000 01000000 00000000 01000000 01000000 01000000 "
                                                "01000000"));
        // Hard differs from the factory settings in the question type, the format and the first
        // and fourth shapes, so values that were not read back would not go unnoticed.
        QVERIFY_KIT(savedAndReloadedProblem(*hard, twoStepWordRun(8, 4501)));
    }

    // Stored settings with every shape off load with the first one on and generate.
    void storedSettingsWithEveryShapeOff()
    {
        // The flags are cleared directly in the generator, because in the dialog unchecking the
        // last shape would check the first one again and such settings could not be produced.
        TwoStepWordGenerator source;
        source.p_bIncludeType1 = source.p_bIncludeType2 = source.p_bIncludeType3 = 0;
        source.p_bIncludeType4 = source.p_bIncludeType5 = 0;
        TwoStepWordGenerator target;
        // The bytes of the source are loaded into a second generator that starts with the factory
        // shapes, so the result comes from loading and not from the assignments above.
        serializeFrom(target, serializedBytes(source));
        QCOMPARE(target.p_bIncludeType1, 1);
        // Both the generator's values and the dialog's must show the repair, or the two would
        // disagree about which shapes are on.
        QCOMPARE(target.dialog()->p_bIncludeType1, 1);
        TopicQuestions questions;
        // Beyond the flag itself this shows that questions can be made again, and the kinds 1 to 5
        // show that no other shape was switched on along with the first.
        QVERIFY_KIT(generateTopicQuestions(target, twoStepWordRun(20, 4601), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QVERIFY(q->identityConstant(1) >= 1 && q->identityConstant(1) <= 5);
    }

    // Settings that admit no kind (every shape off behind the dialog's back) end the kind draw:
    // no question, one warning.
    void noShapeMakesNoQuestion()
    {
        TwoStepWordGenerator generator;
        // The flags are written into the dialog's fields without a click or a load, so neither of
        // the two rules that put the first shape back comes into play, and generateQuestion()
        // meets settings with nothing to draw from.
        MTwoStepWordProblemsOptions* dialog = generator.dialog();
        dialog->p_bIncludeType1 = dialog->p_bIncludeType2 = dialog->p_bIncludeType3 = 0;
        dialog->p_bIncludeType4 = dialog->p_bIncludeType5 = 0;
        // Has to exist before the question is asked for, so that the warning falls into its
        // lifetime.
        ScopedLog log;
        threadSrand(21);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(!q);
        // Exactly one message is expected, so a draw that tries several times must not warn at
        // every attempt.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void copiesMakeTheSameQuestions()
    {
        // All kinds with decimals are used for both comparisons, so money with cents and the
        // wording of every shape take part in them.
        QVERIFY_KIT(cloneEquivalenceProblem(*generatorWithSettings<TwoStepWordGenerator>(twoStepWordAllKinds(1)), twoStepWordRun(15, 4701)));
        QVERIFY_KIT(commaDecimalProblem(*generatorWithSettings<TwoStepWordGenerator>(twoStepWordAllKinds(1)), twoStepWordRun(15, 4702)));
    }

    void hostileStoredSettings()
    {
        TwoStepWordGenerator generator;
        QVERIFY_KIT(hostileSettingsProblem(generator, twoStepWordStoredFields, twoStepWordRun(2, 4801)));
    }

    void dialogIsBoundToItsForm()
    {
        // Names the controls the code and the form must agree on; a control renamed in one place
        // has to be renamed here too.
        TwoStepWordGenerator generator;
        MTwoStepWordProblemsOptions* dialog = generator.dialog();
        QStringList controls;
        for (const char* name :
             {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium", "hard",
              "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "groupBox_Number_Format",
              "IDC_INTEGERS", "IDC_DECIMALS", "groupBox_Complexity", "IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3", "IDC_TYPE4",
              "IDC_TYPE5", "moreExamples", "directions", "preview"})
            controls << QString::fromLatin1(name);
        QVERIFY_KIT(dialogBindingProblem(dialog, controls));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Two-Step Equation Word Problems"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_DECIMALS")->text(), QStringLiteral("Decimals when possible"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_TYPE5")->text(),
                 QStringLiteral("Include problems resulting in equations like 10 - 2x = 10"));
        // One of the two format buttons is checked for membership of its button group, which is
        // what lets a click on one release the other.
        QCOMPARE(child<QRadioButton>(dialog, "IDC_DECIMALS")->group(),
                 dialog->findChild<QButtonGroup*>(QStringLiteral("buttonGroup12")));
        // Layouts are not widgets, so they are looked up by their own type.
        for (const char* layout : {"horizontalLayout_MainPanes", "verticalLayout_LeftPane", "verticalLayout_RightPane",
                                   "verticalLayout_3", "verticalLayout_2", "verticalLayout"})
            QVERIFY2(dialog->findChild<QLayout*>(QLatin1String(layout)), layout);
    }

    void presets_data()
    {
        // The six numbers are the number format followed by shapes 1 to 5. Hard, for example,
        // means decimals with every shape on except the first.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("easy") << QByteArray("easy") << QList<int>{0, 1, 0, 0, 0, 0};
        QTest::newRow("medium") << QByteArray("medium") << QList<int>{0, 1, 1, 1, 0, 1};
        QTest::newRow("hard") << QByteArray("hard") << QList<int>{1, 0, 1, 1, 1, 1};
    }
    // The presets set the number format and the five shapes; the question type stays.
    void presets()
    {
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, expected);
        TwoStepWordGenerator generator;
        MTwoStepWordProblemsOptions* dialog = generator.dialog();
        // The first six entries must keep the order of the numbers in presets_data(), because the
        // loop below pairs them by index. The question type stands last, outside that loop, since
        // the presets leave it alone.
        const SettingsFields<TwoStepWordSettings> fields = {
            {"p_nNumberFormat", &TwoStepWordSettings::p_nNumberFormat},
            {"p_bIncludeType1", &TwoStepWordSettings::p_bIncludeType1},
            {"p_bIncludeType2", &TwoStepWordSettings::p_bIncludeType2},
            {"p_bIncludeType3", &TwoStepWordSettings::p_bIncludeType3},
            {"p_bIncludeType4", &TwoStepWordSettings::p_bIncludeType4},
            {"p_bIncludeType5", &TwoStepWordSettings::p_bIncludeType5},
            {"p_bMultipleChoice", &TwoStepWordSettings::p_bMultipleChoice},
        };
        TwoStepWordSettings before;
        // Not the factory value, so a preset that reset the question type would be noticed.
        before.p_bMultipleChoice = 1;
        // Starts the format at the opposite of what is expected, 1 for Easy and 0 for Hard, so the
        // preset has to change it.
        before.p_nNumberFormat = 1 - expected[0];
        // The other shapes are on from the factory; with this one on too, each preset has at least
        // one shape to switch off.
        before.p_bIncludeType4 = 1;
        TwoStepWordSettings after = before;
        // Writes the expected numbers through the member pointers; whatever is not among the six
        // keeps its value from before the click.
        for (int i = 0; i < 6; ++i)
            after.*(fields.at(i).second) = expected.at(i);
        threadSrand(4);
        QVERIFY_KIT(presetProblem<TwoStepWordSettings>(dialog, *dialog, fields, button.constData(), before, after));
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
    }

    // Unchecking the last shape checks the first again; every change makes new examples from the
    // unsaved controls.
    void dialogBehaviour()
    {
        TwoStepWordGenerator generator;
        MTwoStepWordProblemsOptions* dialog = generator.dialog();
        // Seeded before show(), so the examples made from here on are the same in every run.
        threadSrand(17);
        dialog->show();
        PreviewWatch preview(dialog);
        // These three shapes are on at the factory and the fourth is off, so after the third click
        // the fifth is the last one left.
        for (const char* name : {"IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3"}) {
            child<QCheckBox>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // The four examples are already of kinds 81 and 82 although nothing has been accepted,
        // which shows that they are made from the controls.
        for (int i = 0; i < 4; ++i) {
            const int kind = dialog->example(i)->identityConstant(1);
            QVERIFY(kind == 81 || kind == 82);
        }
        // Takes away the last shape. The dialog must never be left without one, so it answers by
        // checking the first; both the visible box and the value behind it are compared below.
        child<QCheckBox>(dialog, "IDC_TYPE5")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(child<QCheckBox>(dialog, "IDC_TYPE1")->isChecked());
        QCOMPARE(dialog->p_bIncludeType1, 1);
        QCOMPARE(dialog->p_bIncludeType5, 0);
        // Kinds up to 5 belong to the first shape, so the examples were made after the box had
        // been checked again and not in the moment when no shape was on.
        for (int i = 0; i < 4; ++i)
            QVERIFY(dialog->example(i)->identityConstant(1) <= 5);
        for (const char* name : {"multipleChoice", "IDC_DECIMALS"}) {
            child<QRadioButton>(dialog, name)->click();
            QVERIFY2(preview.refreshed(), name);
        }
        // The examples follow the question type as well; multiple choice was clicked in the loop
        // above and the generator still holds free response.
        QCOMPARE(dialog->example(0)->format(), int(QuestionMultipleChoice));
        dialog->hide();
        // The dialog was hidden without being accepted, so the generator keeps its factory values:
        // the fifth shape on and free response.
        QCOMPARE(generator.p_bIncludeType5, 1);
        QCOMPARE(generator.p_bMultipleChoice, 0);
    }
};

VELTO_TEST_CLASS(TstTwoStepWordProblems)
#include "tst_twostepwordproblems.moc"
