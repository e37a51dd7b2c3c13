#pragma once

// Writing linear equations: a line given by a graph, its slope and y-intercept, an equation (in
// standard form, slope-intercept form or any arrangement) or two points, to write in standard or
// slope-intercept form. The wrong answers are lines made from it by random changes of its
// coefficients, written in the same form.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MEquation;
class MLinearEquation;
class MMathList;
class OvxFormRecord;

// The three settings, in archive order.
struct MLinearEquationsSettings
{
    int p_bMultipleChoice = 0;
    int p_nGiven = 0;      // 0 graph, 1 slope and y-intercept, 2 standard form, 3 slope-intercept form,
                           // 4 any equation, 5 two points
    int p_nAnswerForm = 1; // 0 standard form, 1 slope-intercept form

    // Values no dialog sets are brought into range; an answer form equal to the form given is
    // switched to the other one, as the dialog does.
    void clamp();
};

class MLinearEquationsOptions : public MQueryOptions, public MLinearEquationsSettings
{
    Q_OBJECT

public:
    explicit MLinearEquationsOptions(QWidget* parent = nullptr);
    ~MLinearEquationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    // The answer form never asks for the form given: the clashing buttons are disabled and a
    // clashing answer form is switched.
    void updateControls();

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MLinearEquationsGenerator
    : public MSettingsGenerator<MLinearEquationsSettings, MLinearEquationsOptions,
                                &MLinearEquationsSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MLinearEquationsGenerator)

public:
    static constexpr int IdentityKind = 140;
    static constexpr int ArchiveVersion = 1;
    static constexpr int GraphSize = 2160;

    MLinearEquationsGenerator();
    ~MLinearEquationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The line of the given kind, what the question shows and its prompt text; sets the
    // directions. False when the attempts ran out first.
    bool chooseLine(MLinearEquation& line, MMathList& math, CString& prompt);
    // The line in the answer form of the settings.
    MEquation answerEquation(const MLinearEquation& line) const;

private:
    // Draws of a wrong line that must print its numbers in the answer's forms.
    static constexpr int FormMatchingDraws = 40;
    MAttemptBudget m_attempts;
};
