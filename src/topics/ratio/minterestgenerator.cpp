/*
 * Draws interest problems and turns each into a question with one right and four wrong amounts.
 * generateQuestion restarts the attempt budget and calls makeProblem, which picks principal and
 * rate, has the two choose methods set period and time, and fills in text, answer and identity.
 * The drawn numbers stay in members, and the wrong answers are computed from them afterwards.
 * chooseCompounding has to run before chooseTime, which reads m_periodsPerYear, and the retry
 * loops all draw on the same budget.
 */
#include "minterestgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "percenttext.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <cmath>

void MInterestSettings::clamp()
{
    // With compound interest on and all five flags cleared, chooseCompounding would reject each
    // draw until the budget ran out.
    if (!m_bAnnually && !m_bSemiannually && !m_bQuarterly && !m_bMonthly && !m_bDaily)
        m_bAnnually = 1;
}

VELTO_IMPLEMENT_SERIAL(MInterestGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MCompoundInterestGenerator, "MInterestGenerator", 1, []() -> CObject* {
    auto* g = new MCompoundInterestGenerator;
    // The preset is made here in the factory; the class has no constructor of its own that turns
    // compounding on.
    g->m_bCompound = 1;
    return g;
})

MInterestGenerator::MInterestGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MInterestGenerator::~MInterestGenerator() = default;

void MInterestGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this list ties each stored value to its flag, so reordering it would load
    // existing archives into the wrong settings.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_bCompound, &m_bWholeYears, &m_bWholePercents, &m_bAnnually,
                       &m_bSemiannually, &m_bQuarterly, &m_bMonthly, &m_bDaily});
}

bool MInterestGenerator::chooseCompounding()
{
    const MInterestSettings& s = current();
    // Simple interest leaves with 1 here, which chooseTime needs for its one-year test.
    m_periodsPerYear = 1.0;
    if (!s.m_bCompound)
        return true;
    struct Period
    {
        const char* name;
        double perYear;
        int MInterestSettings::*allowed;
    };
    static const Period periods[] = {
        {"annually", 1, &MInterestSettings::m_bAnnually},     {"semiannually", 2, &MInterestSettings::m_bSemiannually},
        {"quarterly", 4, &MInterestSettings::m_bQuarterly},   {"monthly", 12, &MInterestSettings::m_bMonthly},
        {"daily", 365, &MInterestSettings::m_bDaily},
    };
    // Draws among all five periods and rejects the ones switched off, so the allowed ones stay
    // equally likely. Each draw costs an attempt.
    for (;;) {
        if (!m_attempts.next())
            return false;
        const Period& period = periods[randomInt(1, 5) - 1];
        if (s.*(period.allowed)) {
            m_periodName = period.name;
            m_periodsPerYear = period.perYear;
            return true;
        }
    }
}

bool MInterestGenerator::chooseTime()
{
    const MInterestSettings& s = current();
    // One year with one period a year is drawn again: simple and compound interest then give the
    // same amount, and several wrong answers would equal the right one. A simple interest problem
    // therefore never runs for exactly one year.
    do {
        if (!m_attempts.next())
            return false;
        if (s.m_bWholeYears || chance(25)) {
            // The sum less 6 lies in -4..10, and results of 0 or less become 2: draws 1 and 3 give
            // -2, so 2 years; 8 and 8 give 10.
            int years = randomInt(1, 8) + randomInt(1, 8) - 6;
            if (years <= 0)
                years = 2;
            m_timeExpression = MExpression(years);
            m_time = years;
        } else {
            // Time is k periods of 1/d year, so with compounding the exponent n * t is the whole
            // number k. Simple interest uses quarter years: with d = 4, draws 10 and 21 give 31 -
            // 24 = 7, which is 7/4 or 1.75 years.
            const int d = s.m_bCompound ? int(m_periodsPerYear) : 4;
            int k = randomInt(0, 8 * d) + randomInt(0, 8 * d) - 6 * d;
            if (k <= 0)
                k = randomInt(1, 2 * d);
            m_timeExpression = MExpression::makeQuotient(MExpression(k), MExpression(d));
            m_timeExpression.simplify(SIMPLIFY_STANDARD);
            m_timeExpression.randomlyMixQuotients(100);
            m_time = double(k) / d;
        }
    } while (nearlyEqual(m_time, 1.0, 4) && m_periodsPerYear == 1.0);
    return true;
}

bool MInterestGenerator::makeProblem(MMathList& math, CString& answer, int* identity)
{
    const MInterestSettings& s = current();
    // The later chances apply only to what the earlier ones left: 40%, 24%, 21.6% and 14.4%. Each
    // branch gives whole dollars, as groupedWholeMoney below expects.
    if (chance(40))
        m_principal = randomInt(1, 600) * 100;
    else if (chance(40))
        m_principal = randomInt(1, 60) * 1000;
    else if (chance(60))
        m_principal = randomInt(5, 200) * 10;
    else
        m_principal = randomInt(5, 100) * 5;
    if (s.m_bWholePercents || chance(20))
        m_rate = randomInt(1, 16) / 100.0;
    else
        m_rate = randomInt(10, 160) / 1000.0;
    if (!chooseCompounding() || !chooseTime())
        return false;

    const double n = m_periodsPerYear;
    // For 1000 at 5% over 2 years, semiannual compounding gives 1000 * 1.025^4 = 1103.81 and
    // simple interest gives 1100.
    if (s.m_bCompound)
        m_amount = m_principal * std::pow(1.0 + m_rate / n, n * m_time);
    else
        m_amount = m_time * m_rate * m_principal + m_principal;
    m_amount = roundToSubdivision(m_amount, 100);

    math.deleteAll();
    const CString principal = percenttext::groupedWholeMoney(m_principal);
    const CString rate = percenttext::plainNumber(m_rate * 100.0);
    answer = percenttext::groupedMoney(m_amount);
    const char* yearWord = nearlyEqual(m_time, 1.0, 4) ? " year" : " years";
    if (!s.m_bCompound) {
        math.append(MMathObject(principal + " at " + rate + "% for "));
        math.append(MMathObject(m_timeExpression));
        math.append(MMathObject(yearWord));
    } else {
        MVerticalList lines;
        lines.appendLine(MMathObject(principal + " at " + rate + "% compounded"));
        MMathList second;
        second.append(MMathObject(m_periodName + " for "));
        second.append(MMathObject(m_timeExpression));
        second.append(MMathObject(yearWord));
        lines.appendLine(second);
        math.append(MMathObject(lines));
    }
    // Rate and time are scaled by 1000 so that fractions survive the cut to int: 1.75 years
    // becomes 1750. The caller's array must hold five ints.
    identity[0] = s.m_bCompound;
    identity[1] = truncateToInt(m_principal);
    identity[2] = truncateToInt(m_rate * 1000.0);
    identity[3] = truncateToInt(m_time * 1000.0);
    identity[4] = truncateToInt(n * 1000.0);
    return true;
}

MExpQuestion* MInterestGenerator::generateQuestion()
{
    const MInterestSettings& s = current();
    m_attempts.restart();
    MMathList math;
    CString answer;
    int identity[5] = {};
    if (!makeProblem(math, answer, identity))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4], 0);
    if (s.m_bCompound) {
        question->setPrompt("Find the final amount using compound interest: ");
        m_directions = "Find the total value of the investment after the time given.";
        m_description = "Compound Interest";
    } else {
        question->setPrompt("Find the final amount using simple interest: ");
        m_directions = "Use simple interest to find the ending balance.";
        m_description = "Simple Interest";
    }
    question->setQuestionMath(math);
    // From here on each early return has to delete the question, since nothing else holds it yet.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    const double P = m_principal;
    const double r = m_rate;
    const double t = m_time;
    const double n = m_periodsPerYear;
    int index = 1;
    // Skips a value that would read as the right answer. The index moves on only when setChoice
    // accepts the value, so a refused one leaves its slot open.
    auto offer = [&](double value) {
        if (percenttext::withinACent(value, m_amount))
            return;
        if (question->setChoice(index, MMathObject(percenttext::groupedMoney(value)), 0))
            ++index;
    };
    // The slips, for 1000 at 5% semiannually over 2 years: simple interest (1100), the period
    // ignored (1102.50), the rate not divided by n (1215.51), and the exponent not multiplied by n
    // (about 1050.63). With annual compounding the last three equal the answer and are skipped.
    if (s.m_bCompound) {
        if (chance(90))
            offer(P * r * t + P);
        if (chance(90))
            offer(P * std::pow(1.0 + r, t));
        if (chance(90)) {
            // The undivided rate grows fast: 16% monthly over 10 years multiplies the principal by
            // about 54 million, hence the cap.
            const double v = P * std::pow(1.0 + r, n * t);
            if (v < 1000000000.0)
                offer(v);
        }
        if (chance(90))
            offer(P * std::pow(1.0 + r / n, t));
    } else {
        if (chance(90))
            offer(P * std::pow(1.0 + r, t));
        if (chance(90))
            offer(P * r + P);
        if (chance(60))
            offer(P * r * t);
        // Five candidates compete for slots 1 to 4, so the last ones are offered only while a slot
        // is free.
        if (chance(50) && index <= 4)
            offer(P * std::pow(1.0 + r, t) - P);
        if (chance(50) && index <= 4)
            offer(P * r);
    }
    // Fills the open slots with amounts 5.00 to 20.00 dollars above or below the answer.
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        const double k = randomInt(500, 2000, true) / 100.0;
        const double v = chance(50) ? m_amount + k : m_amount - k;
        if (v < 0.0)
            continue;
        offer(v);
    }
    question->shuffleChoices(1);
    return question;
}
