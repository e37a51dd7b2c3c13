/*
 * Makes word problems whose answer is a pair of counts. makeProblem draws an enabled problem group
 * and hands over to its builder, which sets the story and answer and leaves the two counts, their
 * total and their suffixes in members. addDistractors then changes those counts in place to form
 * the wrong choices, so it must run after a builder and only once per problem. generateQuestion
 * drives these steps and restarts the attempt budget they share.
 */
#include "meqsystemwordproblemsgenerator.h"

#include "carchive.h"
#include "expressionvaluetext.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"
#include "wordproblemsteps.h"

#include <cmath>

void MEqSystemWordProblemsSettings::clamp()
{
    // With every group off, the draw in makeProblem could never succeed and would use up the whole
    // budget.
    if (!useAnimalsProblems && !usePurchaseProblems && !useTransportationProblems && !usePrintingPressProblems
        && !useForksAndSpoonsProblems)
        useAnimalsProblems = 1;
}

VELTO_IMPLEMENT_SERIAL(MEqSystemWordProblemsGenerator, "CObject", 1)

MEqSystemWordProblemsGenerator::MEqSystemWordProblemsGenerator()
{
    m_directions = "";
    m_description = "Systems of Equations Word Problems";
}

MEqSystemWordProblemsGenerator::~MEqSystemWordProblemsGenerator() = default;

void MEqSystemWordProblemsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The same array is used for writing and reading, so its order is the archive's layout and
    // must not change within a version.
    int* fields[] = {&multipleChoice,           &numberType,          &halfPageWide,
                     &useAnimalsProblems,       &usePurchaseProblems, &useTransportationProblems,
                     &usePrintingPressProblems, &useForksAndSpoonsProblems};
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

bool MEqSystemWordProblemsGenerator::makeProblem(MMathList& question, MMathList& answer, int identity[6])
{
    const MEqSystemWordProblemsSettings& st = current();
    // Clears what the previous problem left behind; the builders set only the members they need.
    m_personName = m_subjectPronoun = m_possessivePronoun = CString();
    m_subjectPronounCapitalized = m_possessivePronounCapitalized = CString();
    m_answerSuffix1 = m_answerSuffix2 = CString();
    m_answerValue1 = m_answerValue2 = m_answerTotal = 0.0;
    m_priceKind = 0;
    question.deleteAll();
    answer.deleteAll();
    // Builders with fewer than five values leave the rest 0. Four birds and three four-legged
    // animals, for instance, give 1, 4, 3, 0, 0, 0.
    for (int i = 0; i < 6; ++i)
        identity[i] = 0;

    // Set before a builder runs, because finishProblem wraps the story to this width.
    m_questionWidth = storyWidth(st);

    const int* groupOn[] = {&st.useAnimalsProblems, &st.usePurchaseProblems, &st.useTransportationProblems,
                            &st.usePrintingPressProblems, &st.useForksAndSpoonsProblems};
    int group = 0;
    // Drawing again until the group is enabled gives the enabled groups equal chances without
    // building a list of them.
    do {
        if (!m_attempts.next())
            return false;
        group = randomInt(0, 4);
    } while (!*groupOn[group]);

    int kind = 1;
    switch (group) {
    case 0:
        kind = 1;
        break;
    case 1:
        // Kind 12 prices its items in steps of five cents, so it is drawn only when decimals are
        // allowed; integers always give kind 11.
        kind = st.numberType == 0 ? 11 : 10 + randomInt(1, 2);
        break;
    case 2:
        kind = 21;
        break;
    case 3:
        kind = 31;
        break;
    default:
        kind = 41;
        break;
    }
    identity[0] = kind;

    randomPersonName(m_personName, m_subjectPronoun, m_possessivePronoun);
    m_subjectPronounCapitalized = capitalizeFirstLetter(m_subjectPronoun);
    m_possessivePronounCapitalized = capitalizeFirstLetter(m_possessivePronoun);

    // The kind takes the first identity value, and the builders see only the five after it.
    int* ids = identity + 1;
    switch (kind) {
    case 1:
        return makeAnimalsProblem(question, answer, ids);
    case 11:
        return makePurchaseProblem(question, answer, ids);
    case 12:
        return makeStoreSalesProblem(question, answer, ids);
    case 21:
        return makeFieldTripProblem(question, answer, ids);
    case 31:
        return makePrintingPressProblem(question, answer, ids);
    default:
        return makeKitchenSuppliesProblem(question, answer, ids);
    }
}

bool MEqSystemWordProblemsGenerator::addDistractors(MExpQuestion* question)
{
    // Moves a count below 8 by up to 2 before it is scaled, since a percentage alone often rounds
    // back to the same number: 4 × 1.10 = 4.4 gives 4. The absolute value folds negative results
    // back, and the loop goes on until the count is above 1.
    auto shiftSmall = [this](double& value) {
        if (value >= 8)
            return true;
        do {
            if (!m_attempts.next())
                return false;
            value = std::fabs(value + randomInt(-2, 2, true));
        } while (value <= 1);
        return true;
    };
    // Changes a count by 5 to 15 percent up or down, so 20 at 110 percent becomes 22.
    auto scale = [](double& value) {
        const int p = chance(50) ? randomInt(105, 115) : randomInt(85, 95);
        value = value * p / 100.0;
    };

    for (int i = 1; i <= 4; ++i) {
        // Each round starts from the values the last one left, not from the correct counts, so the
        // choices drift and a refused text is not simply repeated.
        for (;;) {
            if (!m_attempts.next())
                return false;
            if (!shiftSmall(m_answerValue1) || !shiftSmall(m_answerValue2))
                return false;
            scale(m_answerValue1);
            scale(m_answerValue2);
            m_answerValue1 = roundToSubdivision(m_answerValue1, 1);
            m_answerValue2 = roundToSubdivision(m_answerValue2, 1);
            // A total of 0 marks a story that states no total, and then both counts stay as
            // scaled.
            if (!nearlyEqual(m_answerTotal, 0.0)) {
                // A pair that misses the stated total is easy to rule out, so 95 percent of them
                // are repaired through one count. With a total of 10, the pair 6 and 5 becomes 5
                // and 5, or 6 and 4.
                if (!nearlyEqual(m_answerValue1 + m_answerValue2, m_answerTotal) && chance(95)) {
                    if (chance(50))
                        m_answerValue1 = m_answerTotal - m_answerValue2;
                    else
                        m_answerValue2 = m_answerTotal - m_answerValue1;
                }
                // No count below 2 where the total leaves room for two of each.
                if (m_answerValue1 < 2 && m_answerTotal >= 4) {
                    m_answerValue1 = 2;
                    m_answerValue2 = m_answerTotal - 2;
                }
                // The repair can even leave a negative count. With a total of 12 and a first count
                // of 14, the second is -2, and this turns the pair into 10 and 2. A total of at
                // least 4 keeps the other count at 2 or more.
                if (m_answerValue2 < 2 && m_answerTotal >= 4) {
                    m_answerValue2 = 2;
                    m_answerValue1 = m_answerTotal - 2;
                }
            }
            CString text;
            // Follows the wording of the builders' answers, count and noun twice, so that a wrong
            // choice is not recognised by its form.
            text.format("%s%s%s and %s%s%s", "", approximationText(MExpression(m_answerValue1)).data(),
                        m_answerSuffix1.data(), "", approximationText(MExpression(m_answerValue2)).data(),
                        m_answerSuffix2.data());
            if (question->setChoice(i, MMathObject(text), 0))
                break;
        }
    }
    return true;
}

MExpQuestion* MEqSystemWordProblemsGenerator::generateQuestion()
{
    const MEqSystemWordProblemsSettings& st = current();
    m_attempts.restart();
    MMathList story;
    MMathList answer;
    int identity[6] = {};
    if (!makeProblem(story, answer, identity))
        return m_attempts.cannotMakeQuestion("MEqSystemWordProblemsGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    question->setPrompt(CString());
    question->setQuestionMath(story);
    // A repeat also returns null, but without reporting a failure; it is dropped before any work
    // goes into wrong choices.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answer, 1);
    if (!addDistractors(question)) {
        delete question;
        return m_attempts.cannotMakeQuestion("MEqSystemWordProblemsGenerator");
    }
    question->shuffleChoices(1);
    return question;
}

MExpression MEqSystemWordProblemsGenerator::drawPrice(int lo, int hi, int& value1000) const
{
    // Depends on m_priceKind, which makeProblem resets to 0, so a builder has to set it before its
    // first price.
    MExpression price;
    randomNumberExpressionWithValue(price, lo, hi, m_priceKind, value1000, true, 0, 0, 1);
    return price;
}

CString MEqSystemWordProblemsGenerator::ownerPossessive() const
{
    CString owner = m_personName;
    // A name such as James becomes James', and Anna becomes Anna's.
    owner += m_personName.endsWith("s") ? "'" : "'s";
    return owner;
}

void MEqSystemWordProblemsGenerator::finishProblem(MMathList& question, MMathList& answer, const CString& story,
                                                   const CString& answerText)
{
    question.setText(story, m_questionWidth, nullptr);
    answer.deleteAll();
    answer.append(MMathObject(answerText));
}

int MEqSystemWordProblemsGenerator::storyWidth(const MEqSystemWordProblemsSettings& settings)
{
    // Only the value 1 selects the column; any other stored value means the full page.
    return settings.halfPageWide == 1 ? MExpQuestion::columnQuestionWidth() : MExpQuestion::questionWidth();
}

bool MEqSystemWordProblemsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    // Takes the width from the settings held by this generator, where makeProblem takes it from
    // current().
    return question->rewrapQuestionMath(storyWidth(*this));
}
