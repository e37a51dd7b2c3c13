#pragma once

#include "coblist.h"
#include "mattemptbudget.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mqueryoptions.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <limits>
#include <type_traits>

class MExpQuestion;

// A set that collects candidate wrong answers while it builds a problem and hands them to a
// question's choices on demand. Owns the candidates.
class MDeferredChoicesGenerator : public MGenerator
{
public:
    MDeferredChoicesGenerator();
    ~MDeferredChoicesGenerator() override;

    // Appends a copy of the list to the candidates.
    void addCandidateChoice(const MMathList& choice);
    // Offers the candidates to the question as choices *next, *next + 1, ... up to choice 4;
    // *next advances past every accepted one (a choice equal to an earlier one is refused).
    // Modes 2 and 4 shuffle the candidates first; modes 3 and 4 offer each one only with
    // percent % chance; any other mode offers every candidate in order.
    void fillChoices(int* next, MExpQuestion* question, int mode, int percent);
    // Deletes every candidate.
    void clearCandidateChoices();

    int candidateCount() const { return m_candidates.count(); }

protected:
    CObList m_candidates;
};

// A deferred-choices set with a stored multiple-choice option.
class MStandardGenerator : public MDeferredChoicesGenerator
{
public:
    // 8 or 9: the base behaviour, then the option follows the code and goes to the dialog.
    // Other codes do nothing.
    void setQuestionFormat(int code) override;

    int multipleChoice() const { return m_multipleChoice; }

protected:
    // 1 for multiple choice.
    int m_multipleChoice = 0;
};

// A set whose subclass builds one problem at a time; generateQuestion assembles the question,
// collects distinct wrong answers and starts over with a new problem when the choices cannot be
// completed.
class MRestartGenerator : public MStandardGenerator
{
public:
    // Problems rebuilt in a row (after restart requests or ill-formed math) before giving up.
    static constexpr int MaxRebuilds = 10000;
    // Problems dropped for lack of distinct choices before generateQuestion gives up.
    static constexpr int MaxProblems = 1000;
    // Wrong answers tried for one choice before the problem is dropped.
    static constexpr int MaxWrongAnswerAttempts = 200;

    MRestartGenerator();
    ~MRestartGenerator() override;

    // A new question (caller owns it), or null when no usable problem with complete choices
    // could be built within the bounds above or within the attempt budget's processor time.
    MExpQuestion* generateQuestion() override;

    // Builds one problem into m_questionMath, m_answerMath, m_identityValues and the candidates;
    // may set m_restartRequested to have it thrown away. distractor: the problem only supplies
    // a wrong answer (its answer math) for another question.
    virtual void buildProblem(bool distractor) = 0;
    // Sets the set's directions and description from the options.
    virtual void setDirectionsAndTitle() = 0;
    // One wrong answer; may set m_restartRequested. Default: a random integer from 1 to 10.
    virtual MMathList makeWrongAnswer();

protected:
    MMathList m_questionMath;
    MMathList m_answerMath;
    std::array<int, 6> m_identityValues = {};
    int m_identityKind = 0;
    // Choices a question gets, 2 to 5.
    int m_choiceCount = 5;
    bool m_restartRequested = false;
    // The question being assembled; owned until generateQuestion hands it out.
    MExpQuestion* m_question = nullptr;
    // The processor time a question may take, over all its problems and wrong answers.
    MAttemptBudget m_questionTime{std::numeric_limits<int>::max()};
    // Mode and chance passed to fillChoices.
    int m_fillMode = 1;
    int m_fillChance = 50;
    // 0: wrong answers from makeWrongAnswer; 2: no wrong answers; any other value: each wrong
    // answer is the answer of a freshly built distractor problem.
    int m_distractorSource = 0;

private:
    enum class ChoicesResult { Complete, DropProblem, GiveUp };

    // A new empty question and a new problem in it, rebuilt while the problem is unusable; false
    // (and no question) when no usable problem came within MaxRebuilds.
    bool buildFresh(bool distractor);
    // Fills choices 1 onwards; DropProblem and GiveUp delete the question.
    ChoicesResult makeChoices();
    // The format the options dialog asks for: 8 or 9.
    int requestedFormat() const;
    void discardQuestion();
};

// The newer topic generators: a restart generator with a typed pointer to its options dialog
// (Options, a QObject), the same object as optionsDialog. The dialog is deleted later, through
// the event loop of its thread, when the set goes.
template <class Options>
class MModernGenerator : public MRestartGenerator
{
    static_assert(std::is_base_of_v<QObject, Options>, "the options dialog is a QObject");

public:
    ~MModernGenerator() override
    {
        if (m_options)
            m_options->deleteLater();
    }

    Options* options() const { return m_options.data(); }

protected:
    // The concrete constructor hands over the dialog it created.
    void setOptions(Options* dialog)
    {
        m_options = dialog;
        if constexpr (std::is_convertible_v<Options*, MQueryOptions*>)
            m_optionsDialog = dialog;
    }

    // Guarded: a dialog whose parent window went first is not touched again.
    QPointer<Options> m_options;
};

// A deferred-choices set with a second list of owned objects, emptied together with the
// candidates before each problem.
class MMeasurementGenerator : public MDeferredChoicesGenerator
{
public:
    MMeasurementGenerator();
    ~MMeasurementGenerator() override;

    // Deletes every candidate and every object of the own list.
    virtual void clearCandidates();

protected:
    CObList m_ownedObjects;
};
