/*
 * Makes word problems whose solution is a two-step equation, told as short stories of thirteen
 * kinds in five groups that the settings switch on or off. generateQuestion restarts the attempt
 * budget, has buildWordProblem pick a kind, and wraps the result in a question with its identity,
 * answer and choices. Each story builder draws the solution first and works forward to the total
 * it prints, so the answer comes out exactly. The builders share m_problem, which carries the
 * names, the answer value and the tempting wrong answers on to addDistractors, so a build has to
 * come before it. Loops that redraw spend from the one budget.
 */
#include "mtwostepwordproblemsgenerator.h"

#include "carchive.h"
#include "expressionvaluetext.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "numberwords.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"
#include "wordproblemsteps.h"

#include <cstdlib>
#include <new>

namespace {

// The value of an expression without variables (0 when it has none).
double twoStepStoryValue(const MExpression& e)
{
    double v = 0.0;
    e.approximate(&v, 0, 0.0);
    return v;
}

// Takes its argument by value, so the simplification works on a copy and the caller's expression
// keeps its form.
MExpression twoStepStorySimplified(MExpression e)
{
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// "$12" or "$4.50": the value rounded to cents first, so that a whole amount reached through
// decimal arithmetic (12.40 + 6 × 6.60) prints as whole.
CString twoStepStoryDollars(const MExpression& e)
{
    double v = 0.0;
    // An expression that gives no numeric value is printed as it stands, since there is nothing to
    // round.
    if (!e.approximate(&v, 0, 0.0))
        return formatExpressionDollars(e);
    // The rounding matters for wrong answers made by division too: $17 shared by 3 prints as
    // $5.67.
    return formatExpressionDollars(MExpression(roundToSubdivision(v, 100)));
}

// A count spelled out in words.
CString twoStepStoryWords(int n)
{
    return numberAsDigitsOrWords(n, 100);
}

CString twoStepStoryInt(int n)
{
    return intToCString(n);
}

} // namespace

// At least one group has to be on. With all five off, the draw in buildWordProblem could never hit
// an enabled group and would only use up its attempts, so no question would ever come out. The
// number format needs no limit here, because formatNumberKind reads every value except 1 as
// integers.
void MTwoStepWordProblemsSettings::clamp()
{
    if (!p_bIncludeType1 && !p_bIncludeType2 && !p_bIncludeType3 && !p_bIncludeType4 && !p_bIncludeType5)
        p_bIncludeType1 = 1;
}

// Gives null instead of throwing when memory for the object runs out.
CObject* newTwoStepWordProblemsGenerator()
{
    return new (std::nothrow) MTwoStepWordProblemsGenerator;
}

VELTO_IMPLEMENT_SERIAL_FACTORY(MTwoStepWordProblemsGenerator, "CObject", 1, newTwoStepWordProblemsGenerator)

MTwoStepWordProblemsGenerator::MTwoStepWordProblemsGenerator()
{
    m_directions = "";
    m_description = "Two-Step Equation Word Problems";
}

MTwoStepWordProblemsGenerator::~MTwoStepWordProblemsGenerator() = default;

void MTwoStepWordProblemsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this array is the archive layout, and storing and loading both walk it.
    // Reordering it would put stored values into the wrong settings of existing documents; a new
    // setting changes the layout and so needs a new ArchiveVersion.
    int* all[] = {&p_bMultipleChoice, &p_nNumberFormat, &p_bIncludeType1, &p_bIncludeType2,
                  &p_bIncludeType3,   &p_bIncludeType4, &p_bIncludeType5};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    // The version is checked before any setting is overwritten, so data from a newer layout is
    // refused with the settings still as they were.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    // Comes last because it has to see the complete set of loaded values.
    settingsLoaded();
}

// Only format 1 gives decimals; any other stored value falls back to integers.
int MTwoStepWordProblemsGenerator::formatNumberKind() const
{
    return current().p_nNumberFormat == 1 ? RandomDecimal : RandomInteger;
}

// Draws an amount of the kind held in m_problem.numberKind, so a builder must set that field
// before its first call here. The number of decimal places comes from m_decimalPlaces, and the
// drawn value is also handed back through value for the identity record.
MExpression MTwoStepWordProblemsGenerator::decimalAmount(int lo, int hi, int& value) const
{
    MExpression e;
    randomNumberExpressionWithValue(e, lo, hi, m_problem.numberKind, value, true, 0, 0, m_decimalPlaces);
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// Draws a whole number whatever the number format is, for counts of things, hours or people. The
// number handed back in value is in thousandths: a count of 6 arrives as 6000, which is why
// callers divide by 1000 before spelling it out.
MExpression MTwoStepWordProblemsGenerator::integerAmount(int lo, int hi, int& value) const
{
    MExpression e;
    randomNumberExpressionWithValue(e, lo, hi, RandomInteger, value, false, 0, 0, 0);
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// Clears the previous problem, picks one of the enabled groups and a story in it, draws the
// person, and passes control to that story's builder. Returns false when the attempts run out,
// either here or in the builder; question and answer are then not to be used.
bool MTwoStepWordProblemsGenerator::buildWordProblem(MMathList& question, MMathList& answer, int identity[6])
{
    const MTwoStepWordProblemsSettings& st = current();
    resetWordProblem(m_problem, question, answer);
    m_objectPronoun = CString();
    // Builders fill at most three of the five entries after the kind, so the others must start at
    // 0 for equal problems to have equal identities.
    for (int i = 0; i < 6; ++i)
        identity[i] = 0;
    // Drawn once per question, so that all decimal amounts in one story have the same number of
    // places.
    m_decimalPlaces = chance(60) ? 1 : 2;

    const int enabled[] = {st.p_bIncludeType1, st.p_bIncludeType2, st.p_bIncludeType3, st.p_bIncludeType4,
                           st.p_bIncludeType5};
    int group = -1;
    // Draws among all five groups and discards the disabled ones, which gives the enabled groups
    // equal chances. Each draw costs an attempt; with a single group enabled it takes five draws
    // on average.
    while (group < 0) {
        if (!m_attempts.next())
            return false;
        const int g = randomInt(0, 4);
        if (enabled[g])
            group = 20 * g;
    }
    // Group 0 has five stories, numbered 1 to 5, and the other groups have two each, numbered from
    // their multiple of 20. For example g = 3 gives group 60 and so kind 61 or 62. The kind goes
    // into the identity, so renumbering would change the identity of existing problems.
    const int kind = group == 0 ? randomInt(1, 5) : group + randomInt(1, 2);
    identity[0] = kind;

    // Drawn before the builder runs because the stories read these fields straight from m_problem,
    // and the bike rental also compares its shop owner with this name.
    randomPersonName(m_problem.personName, m_problem.subjectPronoun, m_problem.possessivePronoun);
    // Used after verbs, as in "let her wash the car", and also as the stem of "himself" and
    // "herself" in the candy story, so it has to be a form that takes "self".
    m_objectPronoun = m_problem.subjectPronoun == "she" ? CString("her") : CString("him");
    m_problem.subjectPronounCapitalized = capitalizeFirstLetter(m_problem.subjectPronoun);
    m_problem.possessivePronounCapitalized = capitalizeFirstLetter(m_problem.possessivePronoun);

    // The builders write through this pointer, so their values[0] is identity[1]. There is room
    // for five values.
    int* values = identity + 1;
    switch (kind) {
    case 1:
        return buildMagazineProblem(question, answer, values);
    case 2:
        return buildMoneyLeftProblem(question, answer, values);
    case 3:
        return buildBikeRentalProblem(question, answer, values);
    case 4:
        return buildFieldTripProblem(question, answer, values);
    case 5:
        return buildConsecutiveNumbersProblem(question, answer, values);
    case 21:
        return buildHalfSoldProblem(question, answer, values);
    case 22:
        return buildAllowanceProblem(question, answer, values);
    case 41:
        return buildHalfLostProblem(question, answer, values);
    case 42:
        return buildCandyShareProblem(question, answer, values);
    case 61:
        return buildNoteCardsProblem(question, answer, values);
    case 62:
        return buildPieSaleProblem(question, answer, values);
    case 81:
        return buildPrizesGivenProblem(question, answer, values);
    default:
        return buildAgePuzzleProblem(question, answer, values);
    }
}

// Total t = m + n × p, with m the magazine, n the number of items and p the price of one. Half the
// time the price is asked for and otherwise the number of items; both versions use the same drawn
// amounts.
bool MTwoStepWordProblemsGenerator::buildMagazineProblem(MMathList& question, MMathList& answer, int* values)
{
    // Has to come before the calls to decimalAmount, which read it.
    m_problem.numberKind = formatNumberKind();
    static const char* const items[] = {"candy bar", "eraser", "notepad"};
    const CString item(items[randomInt(1, 3) - 1]);
    const MExpression m = decimalAmount(2, 7, values[0]);
    const MExpression p = decimalAmount(2, 5, values[1]);
    const MExpression n = integerAmount(2, 8, values[2]);
    const MExpression t = twoStepStorySimplified(MExpression::makeSum(m, MExpression::makeProduct(n, p)));
    const int count = values[2] / 1000;
    const CString& name = m_problem.personName;
    CString text;
    if (chance(50)) {
        switch (randomInt(1, 3)) {
        case 1:
            text.format("You bought a magazine for %s and %s %ss.  You spent a total of %s.  How much did each %s cost?",
                        twoStepStoryDollars(m).data(), twoStepStoryWords(count).data(), item.data(),
                        twoStepStoryDollars(t).data(), item.data());
            break;
        case 2:
            text.format("%s spent %s on a magazine and %s %ss.  If the magazine cost %s, then how much was each %s?",
                        name.data(), twoStepStoryDollars(t).data(), twoStepStoryWords(count).data(), item.data(),
                        twoStepStoryDollars(m).data(), item.data());
            break;
        default:
            text.format("%s bought a magazine for %s and %s %ss.  %s spent a total of %s.  How much did each %s cost?",
                        name.data(), twoStepStoryDollars(m).data(), twoStepStoryWords(count).data(), item.data(),
                        m_problem.subjectPronounCapitalized.data(), twoStepStoryDollars(t).data(), item.data());
            break;
        }
        setWordProblemSentence(question, text);
        setWordProblemAnswer(answer, twoStepStoryDollars(p));
        m_problem.moneyAnswer = 1;
        m_problem.answerValue = twoStepStoryValue(p);
        // The wrong prices follow typical slips: leaving out the magazine, adding it instead of
        // subtracting, and multiplying instead of dividing. With m = 3, n = 4 and p = 2 the total
        // is 11 and the answer $2, while these give $2.75, $3.50 and $41.
        m_problem.wrongAnswerTexts[0] = twoStepStoryDollars(MExpression::makeQuotient(t, n));
        m_problem.wrongAnswerTexts[1] =
            twoStepStoryDollars(MExpression::makeQuotient(MExpression::makeSum(t, m), n));
        m_problem.wrongAnswerTexts[2] = twoStepStoryDollars(MExpression::makeProduct(t, n).makeDifference(m));
        return true;
    }
    if (randomInt(1, 2) == 1)
        text.format("You bought a magazine for %s and some %ss for %s each.  You spent a total of %s.  How many %ss "
                    "did you buy?",
                    twoStepStoryDollars(m).data(), item.data(), twoStepStoryDollars(p).data(),
                    twoStepStoryDollars(t).data(), item.data());
    else
        text.format("%s spent %s on a magazine and some %ss.  If the magazine cost %s and each %s cost %s, then how "
                    "many %ss did %s buy?",
                    name.data(), twoStepStoryDollars(t).data(), item.data(), twoStepStoryDollars(m).data(),
                    item.data(), twoStepStoryDollars(p).data(), item.data(), m_problem.subjectPronoun.data());
    // The answer here is a number of items, so it is printed without a dollar sign and moneyAnswer
    // is not set. This version suggests no wrong answers of its own.
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, approximationText(n));
    m_problem.answerValue = twoStepStoryValue(n);
    return true;
}

// Money left = b − p × n, with the price p of one item asked for. The number of items is given in
// words in both wordings.
bool MTwoStepWordProblemsGenerator::buildMoneyLeftProblem(MMathList& question, MMathList& answer, int* values)
{
    m_problem.numberKind = formatNumberKind();
    static const char* const items[] = {"pencil", "pen", "notebook", "avocado", "raffle ticket"};
    const CString item(items[randomInt(1, 5) - 1]);
    MExpression p;
    MExpression b;
    MExpression n;
    MExpression left;
    // The largest purchase, 8 items at $4, costs more than any budget drawn here, so amounts are
    // redrawn until the money suffices. With b = 20, p = 4 and n = 8 the rest would be −12 and all
    // three are drawn again. Spending exactly everything is accepted.
    for (;;) {
        if (!m_attempts.next())
            return false;
        p = decimalAmount(2, 4, values[0]);
        b = decimalAmount(20, 25, values[1]);
        n = integerAmount(2, 8, values[2]);
        left = twoStepStorySimplified(b.makeDifference(MExpression::makeProduct(p, n)));
        if (twoStepStoryValue(left) >= 0.0)
            break;
    }
    const int count = values[2] / 1000;
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("You had %s to spend on %s %ss.  After buying them you had %s.  How much did each %s cost?",
                    twoStepStoryDollars(b).data(), twoStepStoryWords(count).data(), item.data(),
                    twoStepStoryDollars(left).data(), item.data());
    else
        text.format("%s had %s to spend on %s %ss.  After buying them %s had %s.  How much did each %s cost?",
                    m_problem.personName.data(), twoStepStoryDollars(b).data(), twoStepStoryWords(count).data(),
                    item.data(), m_problem.subjectPronoun.data(), twoStepStoryDollars(left).data(), item.data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryDollars(p));
    m_problem.moneyAnswer = 1;
    m_problem.answerValue = twoStepStoryValue(p);
    // The first divides only the money left over, the second the whole budget as if nothing were
    // left. With b = 20, n = 4 and p = 3 the rest is 8, so they are $2 and $5 against the right
    // $3.
    m_problem.wrongAnswerTexts[0] = twoStepStoryDollars(MExpression::makeQuotient(left, n));
    m_problem.wrongAnswerTexts[1] = twoStepStoryDollars(MExpression::makeQuotient(b, n));
    return true;
}

// Payment t = f + r × h, with a fixed fee f, an hourly rate r and the hours h asked for.
bool MTwoStepWordProblemsGenerator::buildBikeRentalProblem(MMathList& question, MMathList& answer, int* values)
{
    CString owner;
    // The shop owner must not share the renter's name, or the story would be confusing to read.
    // The pronouns that come with the owner's name are discarded, because the story only uses the
    // renter's.
    for (;;) {
        if (!m_attempts.next())
            return false;
        CString subject;
        CString possessive;
        randomPersonName(owner, subject, possessive);
        if (owner != m_problem.personName)
            break;
    }
    // A name ending in s takes a bare apostrophe: "James" gives "James'", "Anna" gives "Anna's".
    // Reading the last character relies on the name not being empty.
    const CString shop = owner + (owner.charAt(owner.length() - 1) == 's' ? "'" : "'s");
    m_problem.numberKind = formatNumberKind();
    const MExpression f = decimalAmount(10, 20, values[0]);
    const MExpression r = decimalAmount(2, 8, values[1]);
    const MExpression h = integerAmount(2, 8, values[2]);
    const MExpression t = twoStepStorySimplified(MExpression::makeSum(f, MExpression::makeProduct(r, h)));
    const CString& name = m_problem.personName;
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("%s Bikes rents bikes for %s plus %s per hour.  %s paid %s to rent a bike.  For how many hours "
                    "did %s rent the bike?",
                    shop.data(), twoStepStoryDollars(f).data(), twoStepStoryDollars(r).data(), name.data(),
                    twoStepStoryDollars(t).data(), m_problem.subjectPronoun.data());
    else
        text.format("%s rented a bike from %s Bikes.  It cost %s plus %s per hour.  If %s paid %s, then %s rented the "
                    "bike for how many hours?",
                    name.data(), shop.data(), twoStepStoryDollars(f).data(), twoStepStoryDollars(r).data(),
                    name.data(), twoStepStoryDollars(t).data(), m_problem.subjectPronoun.data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, approximationText(h));
    m_problem.answerValue = twoStepStoryValue(h);
    // The whole payment at the hourly rate: offered only as a whole number of hours.
    const double hours = twoStepStoryValue(t) / twoStepStoryValue(r);
    // t / r equals h + f / r, so it is whole just when the fee is a multiple of the rate. With r =
    // 4 and h = 5, a fee of 12 gives 32 / 4 = 8, which is offered; a fee of 10 gives 7.5, which
    // would stand out as wrong among whole hours and is left out.
    if (isNearlyInteger(hours, 400))
        m_problem.wrongAnswerTexts[0] = approximationText(MExpression::makeQuotient(t, r));
    return true;
}

// Students on the trip t = c + b × p, with c in cars and b full buses of p students each; p is
// asked for. People are always whole, so the number format setting has no effect here.
bool MTwoStepWordProblemsGenerator::buildFieldTripProblem(MMathList& question, MMathList& answer, int* values)
{
    const MExpression b = integerAmount(3, 10, values[0]);
    const MExpression p = integerAmount(20, 60, values[1]);
    const MExpression c = integerAmount(4, 30, values[2]);
    const MExpression t = twoStepStorySimplified(MExpression::makeSum(c, MExpression::makeProduct(b, p)));
    const int buses = values[0] / 1000;
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("For a field trip %s students rode in cars and the rest filled %s buses.  How many students were "
                    "in each bus if %s students were on the trip?",
                    approximationText(c).data(), twoStepStoryWords(buses).data(), approximationText(t).data());
    else
        text.format("%s students went on a field trip.  %s buses were filled and %s students traveled in cars.  How "
                    "many students were in each bus?",
                    approximationText(t).data(), capitalizeFirstLetter(twoStepStoryWords(buses)).data(),
                    approximationText(c).data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, approximationText(p));
    m_problem.answerValue = twoStepStoryValue(p);
    // All students shared among the buses: offered only as a whole number of students.
    const double perBus = twoStepStoryValue(t) / twoStepStoryValue(b);
    // With 4 buses of 30 and 12 students in cars, 132 / 4 = 33 is a believable answer and is
    // offered. With 10 in cars it would be 32.5 students, so no wrong answer is suggested.
    if (isNearlyInteger(perBus, 400))
        m_problem.wrongAnswerTexts[0] = approximationText(MExpression::makeQuotient(t, b));
    return true;
}

// The numbers are a, a + step and a + 2 × step, and the smallest, a, is asked for. Everything is
// worked in plain integers, and the values stored for the identity are not in thousandths as they
// are for drawn amounts.
bool MTwoStepWordProblemsGenerator::buildConsecutiveNumbersProblem(MMathList& question, MMathList& answer,
                                                                   int* values)
{
    const int type = randomInt(1, 3);
    // Stored along with a because the same a can occur in two types: 10 may start 10, 11, 12 or
    // 10, 12, 14.
    values[0] = type;
    int a = 0;
    int step = 1;
    const char* word = "consecutive";
    if (type == 1) {
        a = randomInt(8, 28);
    } else if (type == 2) {
        // Doubling keeps a even, from 8 to 28; the odd case below adds 1, giving 9 to 29. Without
        // this the wording would not fit the numbers.
        a = 2 * randomInt(4, 14);
        step = 2;
        word = "consecutive even";
    } else {
        a = 2 * randomInt(4, 14) + 1;
        step = 2;
        word = "consecutive odd";
    }
    values[1] = a;
    // The three numbers add up to 3a + 3 × step: for even numbers from 10, 10 + 12 + 14 = 36.
    const int sum = 3 * a + 3 * step;
    CString text;
    text.format("The sum of three %s numbers is %i.  What is the smallest of these numbers?", word, sum);
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(a));
    m_problem.answerValue = a;
    // The largest and the middle number, then one below the smallest. Going down by 2 keeps the
    // parity, so for the even and odd types all three stay of the kind the question names.
    // Starting from 10 in the even type they are 14, 12 and 8.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(a + 2 * step);
    m_problem.wrongAnswerTexts[1] = twoStepStoryInt(a + step);
    m_problem.wrongAnswerTexts[2] = twoStepStoryInt(a - 2);
    return true;
}

// Ends with f = s / 2 + b, where s is the starting number asked for and b the number bought
// afterwards.
bool MTwoStepWordProblemsGenerator::buildHalfSoldProblem(MMathList& question, MMathList& answer, int* values)
{
    // Always even, so that exactly half can be sold and the integer division below loses nothing.
    const int s = 2 * randomInt(10, 30);
    const int b = randomInt(4, 20);
    values[0] = s;
    values[1] = b;
    const int f = s / 2 + b;
    const MWordProblemData& d = m_problem;
    CString text;
    switch (randomInt(1, 3)) {
    case 1:
        text.format("%s sold half of %s comic books and then bought %s more.  %s now has %i.  With how many did %s "
                    "begin?",
                    d.personName.data(), d.possessivePronoun.data(), twoStepStoryWords(b).data(),
                    d.subjectPronounCapitalized.data(), f, d.subjectPronoun.data());
        break;
    case 2:
        text.format("%s was going to sell all of %s stamp collection to buy a video game.  After selling half of them "
                    "%s changed %s mind.  %s then bought %s more.  How many did %s start with if %s now has %i?",
                    d.personName.data(), d.possessivePronoun.data(), d.subjectPronoun.data(),
                    d.possessivePronoun.data(), d.subjectPronounCapitalized.data(), twoStepStoryWords(b).data(),
                    d.subjectPronoun.data(), d.subjectPronoun.data(), f);
        break;
    default:
        text.format("Half of your baseball card collection got wet and was ruined.  You bought %i cards to replace "
                    "some that were lost.  How many did you begin with if you now have %i?",
                    b, f);
        break;
    }
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(s));
    m_problem.answerValue = s;
    // These are s + 2b, s + b and s + 3b, and as b is at least 4 they differ from each other and
    // from the answer. With s = 40 and b = 6, f is 26 and they are 52, 46 and 58.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(2 * f);
    m_problem.wrongAnswerTexts[1] = twoStepStoryInt(2 * f - b);
    m_problem.wrongAnswerTexts[2] = twoStepStoryInt(2 * f + b);
    return true;
}

// Half the allowance is spent and e is earned, so the final amount is allowance / 2 + e; the full
// allowance is asked for.
bool MTwoStepWordProblemsGenerator::buildAllowanceProblem(MMathList& question, MMathList& answer, int* values)
{
    static const char* const chores[] = {"wash the car",  "clean the windows in the house", "wash the dog",
                                         "mow the lawn",  "weed the garden",                "clean the oven",
                                         "clean the gutters"};
    static const char* const spendings[] = {"playing mini-golf", "playing arcade games", "on candy",
                                            "at the movies",     "buying pizza",         "on clothes"};
    const char* chore = chores[randomInt(1, 7) - 1];
    const char* spending = spendings[randomInt(1, 6) - 1];
    m_problem.numberKind = formatNumberKind();
    // The half is drawn and then doubled, so that the half spent keeps the chosen decimal places
    // and never falls between cents. The identity therefore records the half, not the allowance.
    const MExpression h = decimalAmount(3, 10, values[0]);
    const MExpression allowance = twoStepStorySimplified(MExpression::makeProduct(h, MExpression(2)));
    const MExpression e = decimalAmount(4, 10, values[1]);
    const MExpression end = twoStepStorySimplified(
        MExpression::makeSum(MExpression::makeQuotient(allowance, MExpression(2)), e));
    const MWordProblemData& d = m_problem;
    CString text;
    text.format("%s spent half of %s weekly allowance %s.  To earn more money %s parents let %s %s for %s.  What is "
                "%s weekly allowance if %s ended with %s?",
                d.personName.data(), d.possessivePronoun.data(), spending, d.possessivePronoun.data(),
                m_objectPronoun.data(), chore, twoStepStoryDollars(e).data(), d.possessivePronoun.data(),
                d.subjectPronoun.data(), twoStepStoryDollars(end).data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryDollars(allowance));
    m_problem.moneyAnswer = 1;
    m_problem.answerValue = twoStepStoryValue(allowance);
    // The first halves where it should double, the second doubles before subtracting the earnings.
    // With an allowance of 10 and e = 7 the final amount is 12, giving $2.50 and $17.
    m_problem.wrongAnswerTexts[0] =
        twoStepStoryDollars(MExpression::makeQuotient(end.makeDifference(e), MExpression(2)));
    m_problem.wrongAnswerTexts[1] =
        twoStepStoryDollars(MExpression::makeProduct(end, MExpression(2)).makeDifference(e));
    return true;
}

// Here the purchase comes before the halving, the reverse of the half-sold story: f = (s + b) / 2,
// with the starting number s asked for.
bool MTwoStepWordProblemsGenerator::buildHalfLostProblem(MMathList& question, MMathList& answer, int* values)
{
    static const char* const things[] = {"boxes", "posters", "hats", "CDs"};
    const char* thing = things[randomInt(1, 4) - 1];
    int s = 2 * randomInt(8, 20);
    const int b = randomInt(4, 10);
    // s and b must be both even or both odd for half of their sum to be whole. For s = 20 and b =
    // 7, s becomes 21 and f = 14; with s left at 20 the division would drop a half and the story
    // would no longer lead back to s.
    if (b % 2 == 1)
        s += 1;
    const int f = (s + b) / 2;
    values[0] = s;
    values[1] = b;
    const MWordProblemData& d = m_problem;
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("%s bought %s %s.  A week later half of all %s %s were lost during a move.  There are now only %i "
                    "%s left.  With how many did %s start?",
                    d.personName.data(), twoStepStoryWords(b).data(), thing, d.possessivePronoun.data(), thing, f,
                    thing, d.subjectPronoun.data());
    else
        text.format("On Tuesday %s bought %s %s.  On Wednesday half of all the %s that %s had were destroyed.  On "
                    "Thursday there were only %i left.  How many did %s have on Monday?",
                    d.personName.data(), twoStepStoryWords(b).data(), thing, thing, d.subjectPronoun.data(), f,
                    d.subjectPronoun.data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(s));
    m_problem.answerValue = s;
    // With s = 21, b = 7 and f = 14 these are 7, 3 and 14. The middle one is an integer division
    // that drops a remainder, here 7 / 2. All stay positive because s is at least 16 and b at most
    // 10.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt((s - b) / 2);
    m_problem.wrongAnswerTexts[1] = twoStepStoryInt((f - b) / 2);
    m_problem.wrongAnswerTexts[2] = twoStepStoryInt(2 * (f - b));
    return true;
}

// s = r × c + k, with c children getting r pieces each after k were kept; s is asked for. Unlike
// most of the stories, the unknown is found by multiplying and then adding.
bool MTwoStepWordProblemsGenerator::buildCandyShareProblem(MMathList& question, MMathList& answer, int* values)
{
    const int c = randomInt(3, 5);
    const int r = randomInt(2, 5);
    const int k = randomInt(1, 10);
    values[0] = c;
    values[1] = r;
    values[2] = k;
    const int s = r * c + k;
    const MWordProblemData& d = m_problem;
    CString text;
    // "one piece" after exactly 1.
    text.format("%s had some candy to give to %s %s children.  %s first took %s %s for %sself and then evenly "
                "divided the rest among %s children.  Each child received %s pieces.  With how many pieces did %s "
                "start?",
                d.personName.data(), d.possessivePronoun.data(), twoStepStoryWords(c).data(),
                d.subjectPronounCapitalized.data(), twoStepStoryWords(k).data(), k == 1 ? "piece" : "pieces",
                m_objectPronoun.data(),
                d.possessivePronoun.data(), twoStepStoryWords(r).data(), d.subjectPronoun.data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(s));
    m_problem.answerValue = s;
    // Swaps the pieces kept with the pieces per child. With c = 4, r = 3 and k = 2 the answer is
    // 14 and this gives 11.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(k * c + r);
    return true;
}

// Half-pieces h = 2 × (s + m): m sheets are added to the starting s before all are cut. The
// starting number is asked for.
bool MTwoStepWordProblemsGenerator::buildNoteCardsProblem(MMathList& question, MMathList& answer, int* values)
{
    const int s = randomInt(3, 10);
    const int m = randomInt(2, 7);
    values[0] = s;
    values[1] = m;
    const int h = 2 * (s + m);
    const MWordProblemData& d = m_problem;
    // These point into the strings held by m_problem, so they are valid only while the pronouns
    // stay unchanged, which holds until the text is formatted.
    const char* he = d.subjectPronoun.data();
    const char* his = d.possessivePronoun.data();
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("%s had some paper with which to make note cards.  On %s way to %s room %s found %s more pieces to "
                    "use.  In %s room %s cut each piece of paper in half.  When %s was done %s had %i half-pieces of "
                    "paper.  With how many sheets of paper did %s start?",
                    d.personName.data(), his, his, he, twoStepStoryWords(m).data(), his, he, he, he, h, he);
    else
        text.format("%s wanted to make note cards by cutting pieces of paper in half.  Before starting %s got %s more "
                    "pieces to use.  When %s was done %s had %i half-pieces of paper.  With how many pieces did %s "
                    "start?",
                    d.personName.data(), he, twoStepStoryWords(m).data(), he, he, h, he);
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(s));
    m_problem.answerValue = s;
    // Subtracts the extra sheets before halving instead of after. With s = 6 and m = 4, h is 20
    // and this gives 8. It is s + m / 2 in whole numbers, and m is at least 2, so it never meets
    // the answer.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt((h - m) / 2);
    return true;
}

// Pieces t = (m + d) × p, with m pies made, d donated and p pieces per pie; m is asked for.
bool MTwoStepWordProblemsGenerator::buildPieSaleProblem(MMathList& question, MMathList& answer, int* values)
{
    const int m = randomInt(5, 10);
    // In this method d is the number of donated pies, not the alias for m_problem that
    // neighbouring builders give that name.
    const int d = randomInt(2, 4);
    const int p = randomInt(4, 8);
    values[0] = m;
    values[1] = d;
    values[2] = p;
    const int t = (m + d) * p;
    // All templates are filled by the same call, so each needs two %s and one %i in this order:
    // pies donated, pieces per pie, total pieces. Other conversions or another order would misread
    // the arguments.
    static const char* const templates[] = {
        "The Cooking Club made some pies to sell during lunch to raise money for a field trip.  The cafeteria helped "
        "by donating %s pies to the club.  Each pie was then cut into %s pieces and sold.  There were a total of %i "
        "pieces to sell.  How many pies did the club make?",
        "The Cooking Club made some pies to sell during lunch to raise money for an end-of-year banquet.  The "
        "cafeteria contributed %s pies to the club.  Each pie was then cut into %s pieces and sold.  There were a "
        "total of %i pieces to sell.  How many pies did the club make?",
        "The Cooking Club made some pies to sell at a basketball game to raise money for the new math books.  The "
        "cafeteria contributed %s pies to the sale.  Each pie was then cut into %s pieces and sold.  There were a "
        "total of %i pieces to sell.  How many pies did the club make?"};
    CString text;
    text.format(templates[randomInt(1, 3) - 1], twoStepStoryWords(d).data(), twoStepStoryWords(p).data(), t);
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(m));
    m_problem.answerValue = m;
    // The first forgets the donated pies and is m + d; the second subtracts them from the pieces
    // before dividing. As d never exceeds p, the second always comes to one less, and with d at
    // least 2 both stay above the answer. With m = 7, d = 3 and p = 6, t is 60 and they are 10 and
    // 9.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(t / p);
    m_problem.wrongAnswerTexts[1] = twoStepStoryInt((t - d) / p);
    return true;
}

// Prizes won w = g × n + r, with g given to each of n people and r left over; n is asked for. The
// rest r can be larger than g, so it has to be subtracted and is not simply the remainder of
// dividing w by g.
bool MTwoStepWordProblemsGenerator::buildPrizesGivenProblem(MMathList& question, MMathList& answer, int* values)
{
    m_problem.numberKind = RandomInteger;
    const int n = randomInt(12, 31);
    const int g = randomInt(2, 4);
    const int r = randomInt(1, 10);
    const int w = g * n + r;
    values[0] = w;
    values[1] = n;
    values[2] = g;
    static const char* const prizes[] = {"lollipops", "pieces of gum", "super bouncy balls"};
    static const char* const games[] = {"hoops", "basketball", "horseshoes", "the bean bag toss"};
    const char* prize = prizes[randomInt(1, 3) - 1];
    const char* game = games[randomInt(1, 4) - 1];
    const MWordProblemData& d = m_problem;
    CString text;
    if (randomInt(1, 2) == 1)
        text.format("%s won %i %s playing %s at the county fair.  At school %s gave %s to every student in %s math "
                    "class.  %s only has %i remaining.  How many students are in %s class?",
                    d.personName.data(), w, prize, game, d.subjectPronoun.data(), twoStepStoryWords(g).data(),
                    d.possessivePronoun.data(), d.subjectPronounCapitalized.data(), r, d.possessivePronoun.data());
    else
        text.format("%s won %i %s playing %s at %s school's game night.  Later, %s gave %s to each of %s friends.  %s "
                    "only has %i remaining.  How many friends does %s have?",
                    d.personName.data(), w, prize, game, d.possessivePronoun.data(), d.subjectPronoun.data(),
                    twoStepStoryWords(g).data(), d.possessivePronoun.data(), d.subjectPronounCapitalized.data(), r,
                    d.subjectPronoun.data());
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(n));
    m_problem.answerValue = n;
    // The first multiplies the two small numbers in the story, the second adds the rest instead of
    // subtracting it and drops any remainder. With n = 20, g = 3 and r = 5, w is 65 and they are
    // 15 and 23.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(r * g);
    m_problem.wrongAnswerTexts[1] = twoStepStoryInt((r + w) / g);
    return true;
}

// r = n − k × a, with the age a asked for and n a round number of hundreds.
bool MTwoStepWordProblemsGenerator::buildAgePuzzleProblem(MMathList& question, MMathList& answer, int* values)
{
    const int a = randomInt(50, 100);
    const int k = randomInt(2, 4);
    int n = 0;
    // Only n is redrawn, until it exceeds k × a, so the result r in the text is at least 1. A
    // fitting n always exists: k × a is at most 400 and n can be 500.
    do {
        if (!m_attempts.next())
            return false;
        n = 100 * randomInt(2, 5);
    } while (n <= k * a);
    values[0] = a;
    values[1] = k;
    values[2] = n;
    const int r = n - k * a;
    CString text;
    if (randomInt(1, 2) == 1) {
        CString times("twice");
        // "twice" is used for 2 only; 3 and 4 read "3 times" and "4 times". The other wording
        // always prints the number.
        if (k != 2)
            times.format("%i times", k);
        text.format("A wise man once said, \"%i reduced by %s my age is %i.\"  What is his age?", n, times.data(), r);
    } else {
        text.format("How old am I if %i reduced by %i times my age is %i?", n, k, r);
    }
    setWordProblemSentence(question, text);
    setWordProblemAnswer(answer, twoStepStoryInt(a));
    m_problem.answerValue = a;
    // Puts the result r in the place of the age. With a = 60, k = 2 and n = 200, r is 80 and this
    // gives 40. The absolute value is needed when k × r exceeds n: a = 50, k = 2 and n = 500 give
    // r = 400 and −300, shown as 300.
    m_problem.wrongAnswerTexts[0] = twoStepStoryInt(std::abs(n - k * r));
    return true;
}

// Works from the answer value and wrong texts the last build left in m_problem, so it must follow
// buildWordProblem for the same question. It spends from the same attempt budget and passes on
// failure as false.
bool MTwoStepWordProblemsGenerator::addDistractors(MExpQuestion& question)
{
    return fillWordProblemChoices(m_problem, question, &m_attempts);
}

MExpQuestion* MTwoStepWordProblemsGenerator::generateQuestion()
{
    const MTwoStepWordProblemsSettings& st = current();
    // The budget covers one whole question, story and choices together, so it is restarted here
    // and nowhere in between.
    m_attempts.restart();
    MMathList questionMath;
    MMathList answer;
    int identity[6] = {};
    if (!buildWordProblem(questionMath, answer, identity))
        return m_attempts.cannotMakeQuestion("MTwoStepWordProblemsGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(st.p_bMultipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    question->setQuestionMath(questionMath);
    // Checked once the identity and question text are set but before work goes into the choices.
    // The question still belongs to this method, so it is deleted on this and the later failing
    // path; a repeat simply gives null.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    // The right answer takes place 0 before the wrong ones are added, and the shuffle comes last
    // so that it moves the complete set. The choices are filled in for free response questions as
    // well.
    question->setChoice(0, answer, 1);
    if (!addDistractors(*question)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MTwoStepWordProblemsGenerator");
    }
    question->shuffleChoices(1);
    return question;
}

// Only the question text is wrapped again, to the current column width; the drawn numbers and the
// answers stay as they are.
bool MTwoStepWordProblemsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    return question->rewrapQuestionMath(MExpQuestion::columnQuestionWidth());
}
