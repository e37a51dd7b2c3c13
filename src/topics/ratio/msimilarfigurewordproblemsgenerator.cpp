/*
 * Makes one similar-figure word problem at a time and stores the settings that steer it.
 * generateQuestion restarts the attempt budget, and buildWordProblem then resets the shared
 * problem record, draws a kind and hands over to that kind's builder. The builder leaves sentence
 * and answer in the two lists, wrong answers in m_problem and its numbers in identity, from which
 * makeWordProblemQuestion puts the question together. The whole chain draws on the same budget, so
 * the redraws of an early step leave fewer for a later one.
 */
#include "msimilarfigurewordproblemsgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "wordproblemsteps.h"

void MSimilarFigureWordProblemsSettings::clamp()
{
    if (!m_bScaleModelProblems && !m_bShadowProblems && !m_bMapProblems)
        m_bScaleModelProblems = 1;
}

VELTO_IMPLEMENT_SERIAL(MSimilarFigureWordProblemsGenerator, "CObject", 1)

MSimilarFigureWordProblemsGenerator::MSimilarFigureWordProblemsGenerator()
{
    m_directions = "";
    m_description = "Similar Figure Word Problems";
}

MSimilarFigureWordProblemsGenerator::~MSimilarFigureWordProblemsGenerator() = default;

void MSimilarFigureWordProblemsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Version and flags come first both when storing and when loading, so the size index below has
    // to keep its place behind them.
    const int version = serializeFields(ar, ArchiveVersion,
                                        {&m_bMultipleChoice, &m_bUseDecimals, &m_bScaleModelProblems,
                                         &m_bShadowProblems, &m_bMapProblems, &m_bUnitRatiosOnly});
    if (ar.isStoring()) {
        ar.writeInt32(m_nSizeIndex);
        return;
    }
    // A version-1 block holds no index; reading one anyway would swallow bytes that belong to
    // whatever was stored next.
    m_nSizeIndex = version >= 2 ? ar.readInt32() : 3;
    settingsLoaded();
}

int MSimilarFigureWordProblemsGenerator::maxWordProblemValue() const
{
    return wordProblemSizeLimit(current().m_nSizeIndex);
}

bool MSimilarFigureWordProblemsGenerator::buildWordProblem(MMathList& question, MMathList& answer, int identity[5])
{
    const MSimilarFigureWordProblemsSettings& st = current();
    resetWordProblem(m_problem, question, answer);
    // The map builder fills just three of its four ints, so without this the last slot would keep
    // whatever the caller had in it.
    for (int i = 0; i < 5; ++i)
        identity[i] = 0;
    const int kind = drawWordProblemKind(st.m_bScaleModelProblems, st.m_bShadowProblems, st.m_bMapProblems,
                                         m_attempts);
    if (kind == 0)
        return false;
    identity[0] = kind;
    // Drawn as for every word problem, though no sentence here names a person.
    drawWordProblemPerson(m_problem);
    if (kind == ScaleModelKind)
        return buildScaleModelProblem(question, answer, identity + 1);
    if (kind == ShadowKind)
        return buildShadowProblem(question, answer, identity + 1);
    return buildMapProblem(question, answer, identity + 1);
}

MExpQuestion* MSimilarFigureWordProblemsGenerator::generateQuestion()
{
    const MSimilarFigureWordProblemsSettings& st = current();
    // Without the restart, attempts spent on the previous question would count against this one.
    m_attempts.restart();
    MMathList question;
    MMathList answer;
    int identity[5] = {};
    if (!buildWordProblem(question, answer, identity))
        return m_attempts.cannotMakeQuestion("MSimilarFigureWordProblemsGenerator");

    CString lead;
    if (st.m_bUseDecimals) {
        m_directions = "Answer each question and round your answer to the nearest tenth.";
        lead = "Round to the nearest tenth: ";
    } else {
        m_directions = "Answer each question and round your answer to the nearest whole number.";
        lead = "Round to the nearest whole: ";
    }
    const bool scaleModel = st.m_bScaleModelProblems != 0;
    const bool shadow = st.m_bShadowProblems != 0;
    const bool map = st.m_bMapProblems != 0;
    if (scaleModel && !shadow && !map)
        m_description = "Scale Model Problems";
    else if (shadow && !scaleModel && !map)
        m_description = "Shadow Problems";
    else if (map && !scaleModel && !shadow)
        m_description = "Map Scale Problems";
    else
        m_description = "Similar Figure Word Problems";
    m_description += st.m_bUseDecimals ? " with Decimals" : " with Integers";

    MExpQuestion* made = makeWordProblemQuestion(*this, question, answer, IdentityKind, identity, st.m_bMultipleChoice != 0,
                                                 m_answersRevealed, lead, m_problem, m_attempts);
    // When droppedRepeat() is true, the null goes back to the caller as it is, without passing
    // through cannotMakeQuestion.
    if (!made && !droppedRepeat())
        return m_attempts.cannotMakeQuestion("MSimilarFigureWordProblemsGenerator");
    return made;
}

bool MSimilarFigureWordProblemsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    return question->rewrapQuestionMath(MExpQuestion::columnQuestionWidth());
}
