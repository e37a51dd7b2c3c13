#pragma once

// The frame the statistics topics share: the settings struct and its options dialog on the
// restart frame, with the frame's multiple-choice flag following the stored question type in both
// directions and the dialog's question-type buttons set from it.

#include "mattemptbudget.h"
#include "mexpquestion.h"
#include "mgeneratorchain.h"
#include "msettingsgenerator.h"

template <class Settings, class Options>
class MStatisticsGenerator
    : public MSettingsGenerator<Settings, Options, &Settings::m_bMultipleChoice, MModernGenerator<Options>>
{
    using Frame = MSettingsGenerator<Settings, Options, &Settings::m_bMultipleChoice, MModernGenerator<Options>>;

public:
    // The restart frame is handed the dialog the settings frame made (a settings-only copy has none).
    MStatisticsGenerator()
    {
        if (this->dialog())
            this->setOptions(this->dialog());
    }

    void settingsToDialog() override
    {
        this->m_multipleChoice = this->m_bMultipleChoice;
        Frame::settingsToDialog();
        if (Options* d = this->dialog())
            d->setQuestionType(this->m_bMultipleChoice);
    }

    void settingsFromDialog() override
    {
        Frame::settingsFromDialog();
        this->m_multipleChoice = this->m_bMultipleChoice;
    }

protected:
    // The frame's question, or null with one warning naming the topic (none for a dropped repeat).
    // A worker's settings-only copy has no dialog: the stored question type decides the format there.
    MExpQuestion* generateOrWarn(const char* topic, const MAttemptBudget& budget = MAttemptBudget())
    {
        MExpQuestion* question = Frame::generateQuestion();
        if (!question)
            return this->droppedRepeat() ? nullptr : budget.cannotMakeQuestion(topic);
        if (!this->dialog())
            question->setFormat(this->m_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
        return question;
    }
};
