/*
 * Builds "From A to B" percent change questions with one right answer and four wrong ones.
 * generateQuestion restarts the attempt budget, makeChangeProblem draws the two values and writes
 * the sentence and answer, and the wrong choices are then worked out from the same two values. The
 * texts pass through percentText, so right and wrong choices share one rounding and one wording.
 * Problem draws and wrong choices spend the same m_attempts, which is mutable because the const
 * makeChangeProblem uses it too.
 */
#include "mpercentchangegenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpercentgenerator.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "percenttext.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <cmath>

int MPercentChangeSettings::maxChangeValueOf() const
{
    static const int limits[] = {20, 50, 80, 100, 150, 200, 400, 1000, 10000};
    // The bound 8 is the last index of the table and also the slider's upper end in the dialog, so
    // a new limit needs all three changed together.
    if (m_nSizeIndex < 0 || m_nSizeIndex > 8)
        return 13;
    return limits[m_nSizeIndex];
}

VELTO_IMPLEMENT_SERIAL(MPercentChangeGenerator, "CObject", 1)

MPercentChangeGenerator::MPercentChangeGenerator()
{
    m_directions = "Find each percent change.  State if it is an increase or a decrease.";
    m_description = "Finding Percent Change";
}

MPercentChangeGenerator::~MPercentChangeGenerator() = default;

void MPercentChangeGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The list order is the archive layout and differs from the field order, with the rounding
    // last; reordering it would load old values into the wrong settings.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_nSizeIndex, &m_bAbove100, &m_bBelow2, &m_bUseUnits, &m_bRoundToTenth});
}

int MPercentChangeGenerator::maxChangeValue() const
{
    return current().maxChangeValueOf();
}

double MPercentChangeGenerator::rounded(double percent) const
{
    return roundToSubdivision(percent, current().m_bRoundToTenth ? 10 : 1);
}

CString MPercentChangeGenerator::percentText(double percent, bool increase) const
{
    // The direction comes from the caller, not from a sign, so percent is expected to be zero or
    // more.
    return percenttext::plainNumber(rounded(percent)) + (increase ? "% increase" : "% decrease");
}

CString MPercentChangeGenerator::changeText(double x, bool increase) const
{
    return percentText(x * 100.0, increase);
}

CString MPercentChangeGenerator::changeBetween(double a, double b) const
{
    // Divides by the old value a, which must not be zero: 40 to 50 gives 10 * 100 / 40, "25%
    // increase". Equal values would read as a decrease, but makeChangeProblem never lets them
    // through.
    return percentText(std::fabs(b - a) * 100.0 / a, b > a);
}

bool MPercentChangeGenerator::makeChangeProblem(CString& sentence, CString& answer, double& from, double& to) const
{
    const MPercentChangeSettings& s = current();
    const int largest = maxChangeValue();
    auto draw = [largest]() {
        // Starting at 1 keeps both values above zero, so the divisions by from and by to are
        // defined.
        double v = randomInt(1, largest);
        if (chance(5))
            v += randomInt(1, 9) / 10.0;
        return v;
    };
    double d = 0.0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        from = draw();
        to = draw();
        d = std::fabs(to - from);
        // Only an increase can be caught here, because a drop between positive values is always
        // smaller than from.
        if (!s.m_bAbove100 && d > from)
            continue;
        if (!s.m_bBelow2 && d / from < 0.02)
            continue;
        if (d / from > 4.0)
            continue;
        // Needed even when small changes are allowed, since equal values have no direction to
        // state.
        if (nearlyEqual(from, to, 4))
            continue;
        break;
    }
    answer = changeBetween(from, to);
    if (s.m_bUseUnits) {
        int unit = -1;
        // The unit is chosen while the new value is formatted and then reused for the old one. Two
        // separate statements fix that order; inside one concatenation it would not be guaranteed.
        const CString toText = MPercentGenerator::formatQuantityWithUnit(to, unit);
        const CString fromText = MPercentGenerator::formatQuantityWithUnit(from, unit);
        sentence = "From " + fromText + " to " + toText;
    } else {
        sentence = "From " + percenttext::plainNumber(from) + " to " + percenttext::plainNumber(to);
    }
    return true;
}

MExpQuestion* MPercentChangeGenerator::generateQuestion()
{
    const MPercentChangeSettings& s = current();
    m_attempts.restart();
    CString sentence;
    CString answer;
    double from = 0.0;
    double to = 0.0;
    if (!makeChangeProblem(sentence, answer, from, to))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* question = new MExpQuestion;
    question->setFormat(s.m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    // Values carry at most one decimal, so thousandths keep them apart as integers: 12.5 becomes
    // 12500.
    question->setIdentityConstants(IdentityKind, truncateToInt(from * 1000.0), truncateToInt(to * 1000.0), 0, 0, 0, 0);
    m_directions = s.m_bRoundToTenth
                       ? "Find each percent change.  Round to the nearest tenth of a percent.  State if it is an "
                         "increase or decrease."
                       : "Find each percent change.  Round to the nearest percent.  State if it is an increase or "
                         "decrease.";
    question->setPrompt("Find the percent change: ");

    MMathList math;
    math.append(MMathObject(sentence));
    question->setQuestionMath(math);
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    const double d = std::fabs(to - from);
    int index = 1;
    while (index <= 4) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        const int r = randomInt(0, 15);
        CString text;
        // For 40 to 50 (answer 25% increase) the cases give: the change back, 20% decrease; the
        // right size with the wrong direction, 25% decrease; division by the new value, 20%
        // increase; the bare difference as a percent, 10% either way; a random percent from 0.1 to
        // 99.9; 100% plus the wrongly based change, 120% increase; and by default the new value as
        // a percent of the old, 125% increase.
        switch (r) {
        case 0:
        case 1:
            text = changeBetween(to, from);
            break;
        case 2:
            text = percentText(d * 100.0 / from, from > to);
            break;
        case 3:
        case 4:
            text = percentText(d * 100.0 / to, to > from);
            break;
        case 5:
        case 6:
            text = changeText(d / 100.0, from > to);
            break;
        case 7:
        case 8:
        case 11:
            text = changeText(d / 100.0, to > from);
            break;
        case 9: {
            const bool increase = randomInt(0, 1) != 0;
            text = changeText(randomInt(1, 999) / 1000.0, increase);
            break;
        }
        case 12:
        case 13:
            text = changeText(1.0 + d / to, to > from);
            break;
        default:
            text = percentText(to * 100.0 / from, to > from);
            break;
        }
        // A refused choice leaves index alone, so the slot is tried again at the cost of another
        // attempt.
        if (question->setChoice(index, MMathObject(text), 0))
            ++index;
    }
    question->shuffleChoices(1);
    return question;
}
