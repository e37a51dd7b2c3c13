/*
 * Builds proportions with one unknown, solves them and offers four wrong values beside the key.
 * makeTerms draws the four terms, makeProportion rearranges them, optionally negates some and
 * solves the result, starting over when no usable solution comes out. generateQuestion then draws
 * wrong values written in the same form as the key. The array t carries the drawn numbers to the
 * question's identity, and all the loops spend one attempt budget, restarted for each question.
 */
#include "mproportionsgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "msolutionset.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace {

// A term of the proportion: a number from 2 (never 1) up to the limit, with its value × 1000.
MExpression proportionTerm(int limit, int kind, int* value1000)
{
    MExpression term;
    randomNumberExpressionWithValue(term, 1, limit, kind, *value1000, true, 1);
    return term;
}

// c1·x + c2: c1 is 1, or with prime coefficients a prime up to the limit in 40 % of the draws.
MExpression proportionLinear(const MExpression& variable, int limit, int kind, bool primes, int* v1, int* v2)
{
    MExpression out;
    MExpression c1;
    MExpression c2;
    // Without prime coefficients the first one is always 1, so the linear term is x plus a number.
    const bool firstIsOne = !primes || chance(60);
    randomLinearCombination(out, variable, MExpression::one, *v1, *v2, c1, c2, -limit, limit, kind, !firstIsOne,
                            firstIsOne, !firstIsOne);
    return out;
}

} // namespace

void MProportionsSettings::clamp()
{
    // Unknown stored values fall back to integers and to the rounded decimal answer.
    if (m_nNumberType < 0 || m_nNumberType > 1)
        m_nNumberType = 0;
    if (m_nAnswerFormat < 0 || m_nAnswerFormat > 1)
        m_nAnswerFormat = 1;
}

int MProportionsSettings::termLimitOf() const
{
    static const int limits[] = {4, 6, 8, 10, 12, 14, 20, 50, 100};
    // The check must match the table's last index; outside it the limit is 13.
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    return limits[m_nSizeIndex];
}

VELTO_IMPLEMENT_SERIAL(MProportionsGenerator, "CObject", 1)

MProportionsGenerator::MProportionsGenerator()
{
    m_directions = "Solve each proportion.";
    m_description = "Solving Proportions";
}

MProportionsGenerator::~MProportionsGenerator() = default;

void MProportionsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The list order is the archive layout, so a moved entry would misread stored settings.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_nSizeIndex, &m_nNumberType, &m_nAnswerFormat, &m_bUseNegatives,
                       &m_nExpressionMode, &m_bPrimeCoefficients});
}

int MProportionsGenerator::termLimit() const
{
    return current().termLimitOf();
}

// Fills a / b = c / d and records the numbers in t: slots 0 and 1 for a, 2 and 3 for b, 4 for c, 5
// for d. Slots it does not use are not written, so the caller zeroes t beforehand.
bool MProportionsGenerator::makeTerms(MExpression* a, MExpression* b, MExpression* c, MExpression* d, int* t)
{
    const MProportionsSettings& s = current();
    const int limit = termLimit();
    const int kind = s.m_nNumberType == 1 ? RandomDecimal : RandomInteger;
    const bool primes = s.m_bPrimeCoefficients != 0;
    MExpression variable;
    randomVariableExpression(variable);

    // Modes 1 and 3 make a linear, modes 2 and 3 make b linear; otherwise a is x, or now and then
    // a multiple of x, and b is a number.
    if (s.m_nExpressionMode == 1 || s.m_nExpressionMode == 3) {
        *a = proportionLinear(variable, limit, kind, primes, &t[0], &t[1]);
    } else if (chance(5)) {
        const MExpression k = proportionTerm(limit, kind, &t[0]);
        *a = MExpression::makeProduct(k, variable);
        a->simplify(SIMPLIFY_STANDARD);
    } else {
        *a = variable;
        t[0] = 1;
    }
    if (s.m_nExpressionMode == 2 || s.m_nExpressionMode == 3)
        *b = proportionLinear(variable, limit, kind, primes, &t[2], &t[3]);
    else
        *b = proportionTerm(limit, kind, &t[3]);
    *c = proportionTerm(limit, kind, &t[4]);
    // With d equal to b, as in x/5 = 3/5, the answer could be read off. With d equal to c the
    // right side is 1, and (x+1)/(x+2) = 3/3 has no solution at all.
    do {
        if (!m_attempts.next())
            return false;
        *d = proportionTerm(limit, kind, &t[5]);
    } while (MExpression::isEquivalent(*d, *b) || MExpression::isEquivalent(*d, *c));
    return true;
}

bool MProportionsGenerator::makeProportion(MEquation* equation, MSolutionSet* solutions, double* value, int* t)
{
    const MProportionsSettings& s = current();
    for (;;) {
        if (!m_attempts.next())
            return false;
        // Clears what a rejected round left behind, since makeTerms writes only some of the slots.
        for (int i = 0; i < 6; ++i)
            t[i] = 0;
        MExpression a;
        MExpression b;
        MExpression c;
        MExpression d;
        if (!makeTerms(&a, &b, &c, &d, t))
            return false;
        // Three independent rearrangements that keep the cross products: exchanging the sides,
        // inverting both fractions, and exchanging b with c. From x/5 = 6/10 they give 6/10 = x/5,
        // 5/x = 10/6 and x/6 = 5/10, all with x = 3. The slots of t are not moved along.
        if (chance(50)) {
            std::swap(a, c);
            std::swap(b, d);
        }
        if (chance(50)) {
            std::swap(a, b);
            std::swap(c, d);
        }
        if (chance(50))
            std::swap(b, c);
        if (s.m_bUseNegatives) {
            // Only a single term is negated, so a sum such as x + 3 keeps its form. The sign also
            // goes into t, making the negated problem count as a different one.
            if (chance(30) && a.termCount() == 1) {
                a = MExpression::makeNegative(a);
                a.simplify(SIMPLIFY_STANDARD);
                t[0] = -t[0];
            }
            if (chance(30) && c.termCount() == 1) {
                c = MExpression::makeNegative(c);
                c.simplify(SIMPLIFY_STANDARD);
                t[5] = -t[5];
            }
        }
        *equation = MEquation(MExpression::makeQuotient(a, b), MExpression::makeQuotient(c, d));
        *solutions = MSolutionSet();
        // Solving works on a copy, so the equation shown to the student keeps its form.
        MEquation solved(*equation);
        if (!solved.solve(solutions, nullptr, true) || solutions->kind() != SOLUTION_FINITE || solutions->count() < 1)
            continue;
        MExpression first;
        if (!solutions->valueAt(0, &first) || !first.approximate(value, 0, 0.0))
            continue;
        break;
    }
    // The key becomes a decimal rounded to hundredths, 10/3 turning into 3.33, while value keeps
    // the unrounded number. Integer problems with answer format 0 keep the exact solution.
    if (s.m_nAnswerFormat == 1 || s.m_nNumberType == 1) {
        solutions->clear();
        solutions->appendValue(MExpression(roundToSubdivision(*value, 100)), 1);
    }
    return true;
}

MExpQuestion* MProportionsGenerator::generateQuestion()
{
    const MProportionsSettings& s = current();
    m_attempts.restart();
    MEquation equation;
    MSolutionSet answer;
    double value = 0.0;
    int t[6] = {};
    if (!makeProportion(&equation, &answer, &value, t))
        return m_attempts.cannotMakeQuestion("MProportionsGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, t[0], t[1], t[2], t[3], t[4], t[5]);
    question->setPrompt("Solve: ");
    if (s.m_nNumberType == 0)
        m_description = "Solving Proportions Of Integers";
    else if (s.m_nNumberType == 1)
        m_description = "Solving Proportions Of Decimals";

    question->setQuestionMath(MMathList(MMathObject(equation)));
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Wrong values from the answer's side of zero. The question refuses a set equal to an earlier
    // choice but tells 5/2 from 2.5, so a value equal to an earlier choice's is refused here first.
    QList<double> values;
    MExpression key;
    double keyValue = 0.0;
    if (answer.valueAt(0, &key) && key.approximate(&keyValue, 0, 0.0))
        values.append(keyValue);
    // The wrong values are written as the key is: whole, in its decimal places or as a fraction.
    const QString keyForms = choiceforms::printedNumberForms(answer);
    const bool decimalKey = s.m_nAnswerFormat == 1 || s.m_nNumberType == 1;
    // A key of 3.33 has 2 places and the wrong decimals are drawn with as many; a key that rounds
    // to a whole number has none and gets whole wrong values.
    const int keyPlaces = decimalKey ? answer.maxDecimalPlaces() : 0;
    const bool wholeKey = decimalKey ? keyPlaces == 0 : key.isIntegerConstant();
    const int kind = wholeKey ? RandomInteger : (decimalKey ? RandomDecimal : RandomFraction);
    // Whole numbers up to a small limit are too few to choose four from.
    const int limit = wholeKey ? std::max(termLimit(), 10) : termLimit();
    // For a key of -3 and limit 10 the range is -10 to -1; a key of zero uses the positive side.
    // Neither range contains 0.
    const int low = value < 0 ? -limit : 1;
    const int high = value < 0 ? -1 : limit;
    // Where negative answers can occur, some wrong values change sign, so the sign alone does not
    // give the key away.
    const bool mayNegate = s.m_nExpressionMode > 0 || s.m_bUseNegatives;
    constexpr int UnlikeFormDraws = 200;
    // Counts over the whole question and is not reset per choice: after 200 mismatched draws any
    // written form is accepted.
    int unlike = 0;
    for (int index = 1; index < 5;) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MProportionsGenerator");
        }
        MExpression wrong;
        randomNumberExpression(wrong, low, high, kind, false, 0, 0, kind == RandomDecimal ? keyPlaces : 0);
        if (mayNegate && chance(40)) {
            wrong = MExpression::makeNegative(wrong);
            wrong.simplify(SIMPLIFY_STANDARD);
        }
        double v = 0.0;
        if (!wrong.approximate(&v, 0, 0.0))
            continue;
        bool seen = false;
        // The list starts with the key's value, so a wrong choice equal to the key in another form
        // is caught as well.
        for (double earlier : values)
            seen = seen || nearlyEqual(v, earlier);
        if (seen)
            continue;
        MSolutionSet set;
        set.appendValue(wrong, 1);
        // Where the draws find none written like the key, another form rather than no question.
        if (choiceforms::printedNumberForms(set) != keyForms && ++unlike <= UnlikeFormDraws)
            continue;
        if (question->setChoice(index, MMathObject(set), 0)) {
            // Recorded only once accepted, so a value the question refused does not enter the
            // list.
            values.append(v);
            ++index;
        }
    }
    question->shuffleChoices(1);
    return question;
}
