/*
 * Turns the settings into one finished word problem. generateQuestion restarts the attempt budget,
 * has buildWordProblem draw a kind and a person and run that kind's builder, then sets the
 * directions and description and wraps the result as a question. The builders share m_problem,
 * which carries the person in and the answer and wrong answers out, and they draw on the same
 * m_attempts.
 */
#include "mproportionwordproblemsgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "wordproblemsteps.h"

void MProportionWordProblemsSettings::clamp()
{
    if (!m_bExchangeRateProblems && !m_bCostProblems && !m_bEnlargementProblems)
        m_bExchangeRateProblems = 1;
}

VELTO_IMPLEMENT_SERIAL(MProportionWordProblemsGenerator, "CObject", 1)

MProportionWordProblemsGenerator::MProportionWordProblemsGenerator()
{
    m_directions = "";
    m_description = "Proportion Word Problems";
}

MProportionWordProblemsGenerator::~MProportionWordProblemsGenerator() = default;

void MProportionWordProblemsGenerator::serialize(CArchive& ar)
{
    // The base class data comes first in the archive, so reading and writing must keep this order.
    MGenerator::serialize(ar);
    // The size index comes sixth.
    serializeSettings(ar, ArchiveVersion,
                      {&m_bMultipleChoice, &m_bUseDecimals, &m_bExchangeRateProblems, &m_bCostProblems,
                       &m_bEnlargementProblems, &m_nSizeIndex, &m_bUnitRatesOnly});
}

int MProportionWordProblemsGenerator::maxWordProblemValue() const
{
    return wordProblemSizeLimit(current().m_nSizeIndex);
}

bool MProportionWordProblemsGenerator::buildWordProblem(MMathList& question, MMathList& answer, int identity[5])
{
    const MProportionWordProblemsSettings& st = current();
    resetWordProblem(m_problem, question, answer);
    // Zeroed first because a builder may leave an identity int unset, as the exchange-rate one
    // does with its last.
    for (int i = 0; i < 5; ++i)
        identity[i] = 0;
    const int kind = drawWordProblemKind(st.m_bExchangeRateProblems, st.m_bCostProblems, st.m_bEnlargementProblems,
                                         m_attempts);
    // Zero means that no kind could be drawn, and the caller then reports the failure.
    if (kind == 0)
        return false;
    identity[0] = kind;
    // The person must be in the record before a builder runs, since the sentences take the name
    // and pronouns from it.
    drawWordProblemPerson(m_problem);
    if (kind == ExchangeRateKind)
        return buildExchangeRateProblem(question, answer, identity + 1);
    if (kind == CostKind)
        return buildCostProblem(question, answer, identity + 1);
    return buildEnlargementProblem(question, answer, identity + 1);
}

MExpQuestion* MProportionWordProblemsGenerator::generateQuestion()
{
    const MProportionWordProblemsSettings& st = current();
    // One budget covers the kind draw, the builder's redraws and the making of the question, so it
    // is restarted here and nowhere further down.
    m_attempts.restart();
    MMathList question;
    MMathList answer;
    int identity[5] = {};
    if (!buildWordProblem(question, answer, identity))
        return m_attempts.cannotMakeQuestion("MProportionWordProblemsGenerator");

    CString lead;
    // Directions and description are set again for each question because the dialog's settings may
    // have changed since the last one.
    if (st.m_bUseDecimals) {
        m_directions = "Answer each question.  Round your answer to the nearest tenth.  Round dollar amounts to the "
                       "nearest cent.";
        lead = "Round to the nearest tenth: ";
    } else {
        m_directions = "Answer each question and round your answer to the nearest whole number.";
        lead = "Round to the nearest whole: ";
    }
    const bool exchange = st.m_bExchangeRateProblems != 0;
    const bool cost = st.m_bCostProblems != 0;
    const bool enlargement = st.m_bEnlargementProblems != 0;
    // A kind is named when it is the sole one switched on; two or three together get the general
    // title.
    if (exchange && !cost && !enlargement)
        m_description = "Exchange Rate Problems";
    else if (cost && !exchange && !enlargement)
        m_description = "Cost Word Problems";
    else if (enlargement && !exchange && !cost)
        m_description = "Enlargement/Reduction Word Problems";
    else
        m_description = "Proportion Word Problems";
    m_description += st.m_bUseDecimals ? " with Decimals" : " with Integers";

    MExpQuestion* made = makeWordProblemQuestion(*this, question, answer, IdentityKind, identity, st.m_bMultipleChoice != 0,
                                                 m_answersRevealed, lead, m_problem, m_attempts);
    // A null question left by a dropped repeat is returned as it is; any other null is reported as
    // a failure.
    if (!made && !droppedRepeat())
        return m_attempts.cannotMakeQuestion("MProportionWordProblemsGenerator");
    return made;
}

bool MProportionWordProblemsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    return question->rewrapQuestionMath(MExpQuestion::columnQuestionWidth());
}
