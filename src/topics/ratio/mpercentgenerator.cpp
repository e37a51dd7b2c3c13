/*
 * Builds percent word problems that ask for the percent, the part or the whole. makeProblem draws
 * the numbers through pickPercent and pickQuantity, derives the missing one and writes sentence
 * and answer into a Problem; generateQuestion turns that into a question and adds four wrong
 * choices made by misusing the same numbers. The unit index travels by reference through these
 * calls: the first quantity formatted chooses it and later ones reuse it, so question and choices
 * agree. Problem draws and wrong choices share one attempt budget.
 */
#include "mpercentgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "percenttext.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Tenths above 2 unless the unit is dollars, else hundredths; halves up, in double precision (no
// int32 overflow), with the program's rounding helper (a half a hair below in binary still rounds up).
double percentProblemRounded(double v, int unit)
{
    // 3.14159 becomes 3.1 in feet but 3.14 in dollars, while 1.256 becomes 1.26 in either. Unit -1
    // counts as not dollars.
    return roundToSubdivision(v, std::fabs(v) > 2.0 && unit != 0 ? 10 : 100);
}

// A percent: tenths above 2, else hundredths.
double percentRoundedAsPercent(double v)
{
    return percentProblemRounded(v, -1);
}

// The whole-number test of the unit printer, in 64 bits.
bool percentIsWholeQuantity(double value)
{
    const double scaled = value * 100.0;
    // Converting a double outside the 64-bit range is undefined, so such values are reported as
    // whole before the cast below.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return true;
    // Integer division drops the fraction: 7.5 gives 750 / 100 = 7, which differs from 7.5, while
    // 7 gives 7 again.
    return double(std::int64_t(scaled) / 100) == value;
}

CString percentWithSign(double percent)
{
    return percenttext::plainNumber(percent) + "%";
}

} // namespace

void MPercentSettings::clamp()
{
    if (m_nProblemKind < 0 || m_nProblemKind > 3)
        m_nProblemKind = 3;
}

int MPercentSettings::maxQuantityOf() const
{
    static const int limits[] = {20, 50, 80, 160, 200, 500, 800, 1000, 10000};
    // The bound must follow the table's last index and the slider range set in the dialog.
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    return limits[m_nSizeIndex];
}

VELTO_IMPLEMENT_SERIAL(MPercentGenerator, "CObject", 1)

MPercentGenerator::MPercentGenerator()
{
    m_directions = "Solve each problem.";
    m_description = "Percents";
}

MPercentGenerator::~MPercentGenerator() = default;

void MPercentGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this list is the archive layout; changing it would load stored values into the
    // wrong settings.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_nSizeIndex, &m_nProblemKind, &m_bAbove100, &m_bBelow1, &m_bUseUnits});
}

int MPercentGenerator::maxQuantity() const
{
    return current().maxQuantityOf();
}

CString MPercentGenerator::formatQuantityWithUnit(double value, int& unit)
{
    if (unit < 0 || unit > 10) {
        bool metric = chooseUnitSystem() == 1;
        // One flag for each entry of names below, in the same order: dollars, minutes and hours
        // suit both systems, the rest follow metric. The capture is by reference so that a second
        // call sees the newly drawn system.
        auto pick = [&metric](bool dollars) {
            return randomEnabledOption11(dollars, true, !metric, metric, !metric, metric, !metric, metric, !metric,
                                         metric, true);
        };
        unit = pick(true);
        // A fractional value gets a fresh draw without dollars. This applies only while choosing;
        // a unit passed in is kept, dollars included.
        if (!percentIsWholeQuantity(value)) {
            metric = chooseUnitSystem() == 1;
            unit = pick(false);
        }
    }
    if (unit == 0)
        return formatDollars(value);
    struct UnitName
    {
        const char* plural;
        const char* singular;
    };
    static const UnitName names[] = {
        {"", ""},           {" minutes", " minute"}, {" ft", " ft"},       {" m", " m"},
        {" tons", " ton"},  {" grams", " gram"},     {" inches", " inch"}, {" cm", " cm"},
        {" miles", " mile"}, {" km", " km"},         {" hours", " hour"},
    };
    return percenttext::plainNumber(value) + (value == 1.0 ? names[unit].singular : names[unit].plural);
}

CString MPercentGenerator::quantityText(double value, int& unit) const
{
    // With units off the index is left untouched, so it stays -1 and rounding follows the rule for
    // plain numbers.
    if (current().m_bUseUnits)
        return formatQuantityWithUnit(value, unit);
    return percenttext::plainNumber(value);
}

void MPercentGenerator::pickQuantity(double& value, CString& text, int& unit) const
{
    // The value is at least 1, which keeps later divisions by part or whole defined; the added
    // tenths can take it up to 0.9 past the limit.
    value = randomInt(1, maxQuantity());
    if (chance(18))
        value += randomInt(1, 9) / 10.0;
    text = quantityText(value, unit);
}

void MPercentGenerator::pickPercent(double& percent) const
{
    const MPercentSettings& s = current();
    if (s.m_bAbove100 && chance(20)) {
        // Either 101 to 200 in single steps or 110 to 400 in tens, the tens being the more
        // frequent.
        percent = chance(30) ? randomInt(101, 200) : randomInt(11, 40) * 10;
        return;
    }
    // Reached only when no percent above 100 was drawn, so with both settings on it applies to 15%
    // of the remaining 80%, or 12% of draws.
    if (s.m_bBelow1 && chance(15)) {
        percent = chance(30) ? randomInt(1, 9) / 10.0 : randomInt(1, 99) / 100.0;
        return;
    }
    // None of the branches yields 0, and makeProblem relies on that when it divides by the
    // percent.
    percent = randomInt(1, 99);
    if (chance(10))
        percent += randomInt(1, 9) / 10.0;
}

bool MPercentGenerator::makeProblem(Problem& p) const
{
    const MPercentSettings& s = current();
    // A kind already set is kept, which lets generateQuestion call again for fresh numbers of the
    // same kind.
    if (p.kind == -1) {
        p.kind = s.m_nProblemKind == 3 ? randomInt(0, 2) : s.m_nProblemKind;
        if (p.kind < 0 || p.kind > 2)
            p.kind = randomInt(0, 2);
    }
    if (p.kind == 1) {
        CString wholeText;
        // A part that rounds to 0 ("0.03% of 7 tons" is 0 tons) is no answer: drawn again.
        for (;;) {
            pickPercent(p.percent);
            pickQuantity(p.whole, wholeText, p.unit);
            // Rounding depends on the unit, so the quantity has to be picked first. The unit found
            // on the first pass stays for the redraws.
            p.part = percentProblemRounded(p.percent * p.whole / 100.0, p.unit);
            if (p.part != 0.0)
                break;
            if (!m_attempts.next())
                return false;
        }
        const CString percent = percenttext::plainNumber(p.percent);
        if (chance(50))
            p.sentence = "What is " + percent + "% of " + wholeText + "?";
        else
            p.sentence = percent + "% of " + wholeText + " is what?";
        p.answer = quantityText(p.part, p.unit);
        return true;
    }
    if (p.kind == 2) {
        pickPercent(p.percent);
        CString partText;
        pickQuantity(p.part, partText, p.unit);
        // 30 as 25% gives 30 * 100 / 25 = 120; 10 as 3% gives 333.3, so the whole may be a rounded
        // value.
        p.whole = percentProblemRounded(p.part * 100.0 / p.percent, p.unit);
        const CString percent = percenttext::plainNumber(p.percent);
        if (chance(50))
            p.sentence = percent + "% of what is " + partText + "?";
        else
            p.sentence = partText + " is " + percent + "% of what?";
        p.answer = quantityText(p.whole, p.unit);
        return true;
    }
    // Find the percent: the unit of its own stays over the redraws.
    int unit = -1;
    CString partText;
    CString wholeText;
    for (;;) {
        if (!m_attempts.next())
            return false;
        pickQuantity(p.part, partText, unit);
        pickQuantity(p.whole, wholeText, unit);
        // Putting the smaller quantity first keeps the percent at 100 or below; with percents
        // above 100 allowed, 30% of such pairs stay as drawn. The texts are swapped along with the
        // numbers so that the sentence still matches.
        if (p.part > p.whole && (chance(70) || !s.m_bAbove100)) {
            std::swap(p.part, p.whole);
            std::swap(partText, wholeText);
        }
        // Rejects results of 1% and less: 2 of 200 is redrawn, 3 of 200 (1.5%) passes.
        if (!s.m_bBelow1 && p.whole >= p.part * 100.0)
            continue;
        // Caps the answer at 800%.
        if (p.part / p.whole > 8.0)
            continue;
        break;
    }
    p.percent = percentRoundedAsPercent(p.part * 100.0 / p.whole);
    if (chance(50))
        p.sentence = partText + " is what percent of " + wholeText + "?";
    else
        p.sentence = "What percent of " + wholeText + " is " + partText + "?";
    p.answer = percentWithSign(p.percent);
    return true;
}

MExpQuestion* MPercentGenerator::generateQuestion()
{
    const MPercentSettings& s = current();
    m_attempts.restart();
    Problem problem;
    if (!makeProblem(problem))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Part and whole identify the problem together with its kind; the percent is left out because
    // it follows from them, up to rounding.
    question->setIdentityConstants(IdentityKind, problem.kind, truncateToInt(problem.part * 1000.0),
                                   truncateToInt(problem.whole * 1000.0), 0, 0, 0);

    static const char* const descriptions[] = {
        "Percent Problems, Finding The Percent", "Percent Problems, Finding The Part",
        "Percent Problems, Finding The Whole", "Percent Problems, Any Kind"};
    if (s.m_nProblemKind >= 0 && s.m_nProblemKind <= 3)
        m_description = descriptions[s.m_nProblemKind];

    MMathList math;
    math.append(MMathObject(problem.sentence));
    question->setQuestionMath(math);
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(problem.answer), 1);

    // Later attempts may work on fresh numbers of the same kind and unit.
    Problem numbers = problem;
    int index = 1;
    while (index <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        // Fresh numbers are a necessity: one set gives at most three different wrong values when
        // the percent is asked and two otherwise, while four are needed. Working on a copy keeps
        // the asked problem intact.
        if (chance(10) && !makeProblem(numbers)) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        CString text;
        if (numbers.kind == 0) {
            // For 30 of 120 (answer 25%) these are the inverted ratio, 400%, the ratio without the
            // factor 100, 0.25% shown as such, and the inverted ratio without it, 4%.
            const int r = randomInt(0, 5);
            double v = 0.0;
            if (r <= 3)
                v = numbers.whole * 100.0 / numbers.part;
            else if (r == 4)
                v = numbers.part / numbers.whole;
            else
                v = numbers.whole / numbers.part;
            v = percentRoundedAsPercent(v);
            // "0%" is no answer a student gives: drawn again.
            if (v == 0.0)
                continue;
            text = percentWithSign(v);
        } else {
            // With 25%, 30 and 120: if the part is asked, 120 * 100 / 25 = 480 or 25 * 120 = 3000;
            // if the whole is asked, 25 * 30 / 100 = 7.5 or 25 * 30 = 750.
            const int r = randomInt(0, 3);
            double v = 0.0;
            if (numbers.kind == 1)
                v = r <= 2 ? numbers.whole * 100.0 / numbers.percent : numbers.percent * numbers.whole;
            else
                v = r <= 2 ? numbers.percent * numbers.part / 100.0 : numbers.percent * numbers.part;
            v = percentProblemRounded(v, numbers.unit);
            // "0 hours" or "$0" is no answer a student gives: drawn again.
            if (v == 0.0)
                continue;
            text = quantityText(v, numbers.unit);
        }
        // Duplicates are refused and do not advance index, so the loop ends with four distinct
        // wrong choices or an exhausted budget.
        if (question->setChoice(index, MMathObject(text), 0))
            ++index;
    }
    question->shuffleChoices(1);
    return question;
}
