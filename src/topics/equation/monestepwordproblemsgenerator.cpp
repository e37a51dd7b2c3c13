/*
 * Makes one-step word problems by drawing a kind number that the settings allow and passing it to
 * the matching story builder. Kinds 1 to 10 add or subtract and 51 to 59 multiply or divide.
 * generateQuestion restarts the attempt budget, has makeProblem fill the question, the answer and
 * five identity numbers, and turns them into a finished question. The builders work on the shared
 * m_problem, which is reset before each story.
 */
#include "monestepwordproblemsgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "wordproblemsteps.h"

void MOneStepWordProblemsSettings::clamp()
{
    // With all three number types off, drawProblemKind would refuse every kind and use up its
    // attempts, so integers are switched on.
    if (!useIntegers && !useDecimals && !useFractions)
        useIntegers = 1;
}

VELTO_IMPLEMENT_SERIAL(MOneStepWordProblemsGenerator, "CObject", 1)

MOneStepWordProblemsGenerator::MOneStepWordProblemsGenerator()
{
    m_directions = "";
    m_description = "One-Step Equations Word Problems";
    m_problem.randomLow = 1;
    m_problem.randomHigh = 10;
}

MOneStepWordProblemsGenerator::~MOneStepWordProblemsGenerator() = default;

void MOneStepWordProblemsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The array order is the archive layout for both directions and must stay fixed for existing
    // archives.
    int* fields[] = {&multipleChoice, &complexity, &useIntegers, &useDecimals, &useFractions};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

int MOneStepWordProblemsGenerator::decimalRuleKind(const MOneStepWordProblemsSettings& st)
{
    if (!st.useIntegers)
        return 1;
    // With integers on, 1 is returned about half the time if decimals are on too, and otherwise 3.
    // Without integers the answer is 1 and useDecimals is not consulted.
    return st.useDecimals && !chance(50) ? 1 : 3;
}

int MOneStepWordProblemsGenerator::mixedNumberRuleKind(const MOneStepWordProblemsSettings& st)
{
    if (!st.useIntegers)
        return 4;
    // The same choice as in decimalRuleKind, with fractions in place of decimals and 4 in place of
    // 1.
    return st.useFractions && !chance(50) ? 4 : 3;
}

int MOneStepWordProblemsGenerator::drawProblemKind(const MOneStepWordProblemsSettings& st)
{
    // Kinds are drawn blindly and refused if the settings rule them out, so the allowed ones of a
    // group stay equally likely. With fractions alone, 5, 10 and 53 to 56 survive; with decimals
    // alone, 1, 2, 3, 6, 7, 51, 52, 57 and 58.
    while (m_attempts.next()) {
        bool addOrSubtract = false;
        if (st.complexity == 0)
            addOrSubtract = true;
        else if (st.complexity == 2)
            addOrSubtract = chance(50);
        const int k = addOrSubtract ? randomInt(1, 10) : randomInt(51, 59);
        // Integers only.
        if (!st.useIntegers && (k == 4 || k == 8 || k == 9 || k == 59))
            continue;
        // A fraction in the story.
        if (!st.useFractions && (k == 53 || k == 54 || k == 55 || k == 56))
            continue;
        if (st.useIntegers)
            return k;
        // Without integers the amounts are decimals or mixed numbers.
        if (!st.useDecimals && (k == 1 || k == 2 || k == 3 || k == 6 || k == 7 || k == 51 || k == 52 || k == 57
                                || k == 58))
            continue;
        if (!st.useFractions && (k == 5 || k == 10))
            continue;
        return k;
    }
    // No story has number 0, so makeProblem can take it as failure.
    return 0;
}

bool MOneStepWordProblemsGenerator::drawProperFraction(int& n, int& d)
{
    // The denominator stays fixed while numerators are redrawn. One always fits, since d - 1
    // shares no factor with d: for 6, the draws 2, 3 and 4 are refused and 5 is kept. Starting at
    // 2 rules out unit fractions.
    d = randomInt(3, 10);
    do {
        if (!m_attempts.next())
            return false;
        n = randomInt(2, d - 1);
    } while (greatestCommonDivisor(n, d) != 1);
    return true;
}

bool MOneStepWordProblemsGenerator::makeProblem(MMathList& question, MMathList& answer, int identity[5])
{
    const MOneStepWordProblemsSettings& st = current();
    resetWordProblem(m_problem, question, answer);
    // Clearing all five slots gives those that a builder leaves unset a fixed value instead of one
    // from an earlier problem.
    for (int i = 0; i < 5; ++i)
        identity[i] = 0;
    const int kind = drawProblemKind(st);
    if (kind == 0)
        return false;
    identity[0] = kind;
    drawWordProblemPerson(m_problem);
    // Slot 0 holds the kind, so a builder has four slots of its own and must not write past
    // ids[3].
    int* ids = identity + 1;
    switch (kind) {
    case 1:
        return buildMoneyReceived(question, answer, ids);
    case 2:
        return buildChange(question, answer, ids);
    case 3:
        return buildDistance(question, answer, ids, true);
    case 4:
        return buildAge(question, answer, ids, true);
    case 5:
        return buildCups(question, answer, ids, false);
    case 6:
        return buildMoneyBefore(question, answer, ids);
    case 7:
        return buildDistance(question, answer, ids, false);
    case 8:
        return buildAge(question, answer, ids, false);
    case 9:
        return buildPrizes(question, answer, ids);
    case 10:
        return buildCups(question, answer, ids, true);
    case 51:
        return buildPriceOfOne(question, answer, ids);
    case 52:
        return buildPackages(question, answer, ids);
    case 53:
        return buildPresentCost(question, answer, ids);
    case 54:
        return buildPackageWeight(question, answer, ids);
    case 55:
        return buildMuffins(question, answer, ids, false);
    case 56:
        return buildMuffins(question, answer, ids, true);
    case 57:
        return buildSharedBill(question, answer, ids);
    case 58:
        return buildFoundMoney(question, answer, ids);
    // Only 59 arrives here, because drawProblemKind returns no other number without a case. A new
    // kind needs a case as well as a place in the draw.
    default:
        return buildFieldArea(question, answer, ids);
    }
}

MExpQuestion* MOneStepWordProblemsGenerator::generateQuestion()
{
    const MOneStepWordProblemsSettings& st = current();
    m_attempts.restart();
    MMathList question;
    MMathList answer;
    int identity[5] = {};
    if (!makeProblem(question, answer, identity))
        return m_attempts.cannotMakeQuestion("MOneStepWordProblemsGenerator");

    if (st.complexity == 0)
        m_description = "One-Step Equation Word Problems By Adding/Subtracting";
    else if (st.complexity == 1)
        m_description = "One-Step Equation Word Problems By Multiplying/Dividing";
    else if (st.complexity == 2)
        m_description = "One-Step Equation Word Problems";

    MExpQuestion* made = makeWordProblemQuestion(*this, question, answer, IdentityKind, identity, st.multipleChoice != 0,
                                                 m_answersRevealed, CString(), m_problem, m_attempts);
    // A null result has two meanings: a dropped repeat is returned quietly, while any other null
    // is reported as a question that could not be made.
    if (!made && !droppedRepeat())
        return m_attempts.cannotMakeQuestion("MOneStepWordProblemsGenerator");
    return made;
}

bool MOneStepWordProblemsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    // The question text is wrapped again to the column width, and the result of that call is
    // passed straight back.
    return question->rewrapQuestionMath(MExpQuestion::columnQuestionWidth());
}
