/*
 * Turns problems built by a subclass into complete questions with distinct wrong answers.
 * generateQuestion gets a problem from buildFresh, puts its math into m_question with the right
 * answer as choice 0, and lets makeChoices offer the collected candidates before producing further
 * wrong answers. A dropped problem leads to the next one, while a failed build or spent time ends
 * the call. These steps share m_question, the math lists, the candidates and one time budget, so
 * the order in which they are read and cleared matters.
 */
#include "mgeneratorchain.h"

#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mquestion.h"
#include "mstandardqueryoptions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <memory>
#include <utility>

// MDeferredChoicesGenerator ---------------------------------------------------------------------

MDeferredChoicesGenerator::MDeferredChoicesGenerator() = default;

MDeferredChoicesGenerator::~MDeferredChoicesGenerator()
{
    destroyOwningObList(&m_candidates);
}

void MDeferredChoicesGenerator::addCandidateChoice(const MMathList& choice)
{
    m_candidates.addTail(new MMathList(choice));
}

// In mode 1, starting at 1 with candidates 7, 7 and 9, the first 7 becomes choice 1, the second is
// refused, 9 becomes choice 2, and *next ends at 3.
void MDeferredChoicesGenerator::fillChoices(int* next, MExpQuestion* question, int mode, int percent)
{
    if (!next || !question || *next >= 5)
        return;
    if (mode == 2 || mode == 4)
        m_candidates.shuffle();
    const bool byChance = mode == 3 || mode == 4;
    for (CPosition pos = m_candidates.headPosition(); pos && *next <= 4;) {
        const auto* candidate = static_cast<const MMathList*>(m_candidates.next(pos));
        if (byChance && !chance(percent))
            continue;
        if (question->setChoice(*next, *candidate, 0))
            ++*next;
    }
}

void MDeferredChoicesGenerator::clearCandidateChoices()
{
    destroyOwningObList(&m_candidates);
}

// MStandardGenerator ----------------------------------------------------------------------------

void MStandardGenerator::setQuestionFormat(int code)
{
    if (code != QuestionMultipleChoice && code != QuestionFreeResponse)
        return;
    MGenerator::setQuestionFormat(code);
    m_multipleChoice = code != QuestionFreeResponse ? 1 : 0;
    // The option has to be stored before this call, which passes the settings on to the dialog.
    settingsToDialog();
}

// MRestartGenerator -----------------------------------------------------------------------------

MRestartGenerator::MRestartGenerator() = default;

MRestartGenerator::~MRestartGenerator()
{
    discardQuestion();
}

// Resetting the pointer makes repeated calls harmless, which the many exit paths below rely on.
void MRestartGenerator::discardQuestion()
{
    delete m_question;
    m_question = nullptr;
}

// Ten values are enough for four distinct wrong answers even if the right answer is among them;
// repeats are refused by setChoice and drawn again.
MMathList MRestartGenerator::makeWrongAnswer()
{
    return MMathList(MMathObject(MExpression(randomInt(1, 10))));
}

// Without a dialog, or with one of another type, the cast gives null and the answer is free
// response.
int MRestartGenerator::requestedFormat() const
{
    // Only standard options dialogs have a question type.
    const auto* options = dynamic_cast<const MStandardQueryOptions*>(m_optionsDialog.data());
    return options && options->questionType() != 0 ? QuestionMultipleChoice : QuestionFreeResponse;
}

MExpQuestion* MRestartGenerator::generateQuestion()
{
    discardQuestion();
    m_questionTime.restart();
    for (int problem = 0; problem < MaxProblems; ++problem) {
        if (!buildFresh(false))
            return nullptr;

        MExpQuestion* question = m_question;
        question->setFormat(requestedFormat());
        // The values are handed over before the choices are made, because building a distractor
        // problem overwrites m_identityValues.
        const std::array<int, 6>& v = m_identityValues;
        question->setIdentityConstants(m_identityKind, v[0], v[1], v[2], v[3], v[4], v[5]);
        question->setAnswersRevealed(m_answersRevealed);
        if (m_choiceCount < 5)
            question->setAvailableChoices(m_choiceCount);
        // This may be smaller than the number of choices filled: with a preference of 4 and
        // m_choiceCount 5 the question is set to 4, yet makeChoices still works up to 5.
        question->setNumChoices(std::min(MPreferences::global().numChoices, m_choiceCount));
        // makeWrongAnswer may read the problem's lists, so they are copied for it; distractor
        // problems start from empty lists, so then they are handed over.
        const bool keepLists = m_distractorSource == 0;
        question->setQuestionMath(keepLists ? MMathList(m_questionMath) : std::move(m_questionMath));
        // Tested as soon as the question math is in place, before any work goes into wrong
        // answers. A repeat ends the call with null and does not move on to another problem.
        if (dropsRepeat(*question, true)) {
            discardQuestion();
            return nullptr;
        }
        question->setChoice(0, keepLists ? MMathList(m_answerMath) : std::move(m_answerMath), 1);
        question->setSpaceAfter(m_spaceTrailing);
        setDirectionsAndTitle();

        switch (makeChoices()) {
        case ChoicesResult::Complete: {
            // Shuffling has to wait until now, since the choices are filled by index with the
            // right answer at 0.
            m_question->shuffleChoices(1);
            MExpQuestion* done = m_question;
            // Ownership passes to the caller; a pointer left here would be deleted by the next
            // call or by the destructor.
            m_question = nullptr;
            return done;
        }
        // The question is already deleted at this point, and continue applies to the surrounding
        // for loop, so a new problem is built.
        case ChoicesResult::DropProblem:
            continue;
        case ChoicesResult::GiveUp:
            return nullptr;
        }
    }
    return nullptr;
}

// Everything buildProblem fills is cleared before each attempt, so nothing of a rejected problem
// leaks into the next; m_identityKind is not reset. Running out of attempts or of time both end in
// false.
bool MRestartGenerator::buildFresh(bool distractor)
{
    for (int attempt = 0; attempt < MaxRebuilds && m_questionTime.next(); ++attempt) {
        m_questionMath.deleteAll();
        m_answerMath.deleteAll();
        clearCandidateChoices();
        m_identityValues.fill(0);
        discardQuestion();
        m_restartRequested = false;
        m_question = new MExpQuestion;
        buildProblem(distractor);
        if (m_restartRequested)
            continue;
        if (m_questionMath.hasIllFormedItem() || m_answerMath.hasIllFormedItem()) {
            m_restartRequested = true;
            continue;
        }
        return true;
    }
    discardQuestion();
    return false;
}

MRestartGenerator::ChoicesResult MRestartGenerator::makeChoices()
{
    int next = 1;
    if (m_distractorSource == 2)
        return ChoicesResult::Complete;
    // Must come before the loop, as building a distractor problem clears the candidates.
    fillChoices(&next, m_question, m_fillMode, m_fillChance);

    while (next < m_choiceCount) {
        for (int attempts = 1;; ++attempts) {
            if (!m_questionTime.next()) {
                discardQuestion();
                return ChoicesResult::GiveUp;
            }
            MMathList wrong;
            if (m_distractorSource == 0) {
                MMathList made = makeWrongAnswer();
                if (m_restartRequested) {
                    discardQuestion();
                    return ChoicesResult::DropProblem;
                }
                wrong.takeItems(made);
            } else {
                // The distractor problem is built on a question of its own; ours waits aside.
                std::unique_ptr<MExpQuestion> kept(m_question);
                m_question = nullptr;
                const bool built = buildFresh(true);
                discardQuestion();
                m_question = kept.release();
                if (!built) {
                    discardQuestion();
                    return ChoicesResult::GiveUp;
                }
                // Taken, not copied: the next problem starts from an empty answer anyway.
                wrong.takeItems(m_answerMath);
            }
            // The count starts anew for each choice. Wrong answers 1 to 200 are offered; the 201st
            // is made but not offered, and the problem is dropped.
            if (attempts > MaxWrongAnswerAttempts) {
                discardQuestion();
                return ChoicesResult::DropProblem;
            }
            if (m_question->setChoice(next, std::move(wrong), 0))
                break;
        }
        ++next;
    }
    return ChoicesResult::Complete;
}

// MMeasurementGenerator -------------------------------------------------------------------------

MMeasurementGenerator::MMeasurementGenerator() = default;

MMeasurementGenerator::~MMeasurementGenerator()
{
    // Only the second list is emptied here; the candidates follow in the base class destructor,
    // which runs afterwards.
    destroyOwningObList(&m_ownedObjects);
}

void MMeasurementGenerator::clearCandidates()
{
    clearCandidateChoices();
    destroyOwningObList(&m_ownedObjects);
}
