#pragma once

// Finding slope: a line shown on a small plane, through two points, or by an equation (itself, or
// one parallel or perpendicular to the line asked for). The answer is the slope or "Undefined";
// the wrong answers are its opposite, its reciprocal and the reciprocal's opposite, then random
// slopes and their opposites.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpQuestion;
class MExpression;
class OvxFormRecord;

// The four settings; the archive and the dialog take them as multiple choice, equation form,
// draw points, complexity.
struct MSlopeSettings
{
    int p_bMultipleChoice = 0;
    int p_nEquationForm = 1; // 0 standard form, 1 slope-intercept form, 2 any equation
    int p_nComplexity = 0;   // 0 graph, 1 two points, 2 equation, 3 parallel line, 4 perpendicular line
    int p_bDrawPoints = 1;   // the two points marked on the graph (complexity 0)

    // An equation form or complexity no dialog or stored set gives is brought into range.
    void clamp();
};

class MSlopeOptions : public MQueryOptions, public MSlopeSettings
{
    Q_OBJECT

public:
    explicit MSlopeOptions(QWidget* parent = nullptr);
    ~MSlopeOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSlopeGenerator : public MSettingsGenerator<MSlopeSettings, MSlopeOptions, &MSlopeSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MSlopeGenerator)

public:
    static constexpr int IdentityKind = 138;
    static constexpr int ArchiveVersion = 1;
    static constexpr double GraphSize = 1.4 * 1440;

    MSlopeGenerator();
    ~MSlopeGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The five choices of the slope m (illegal: undefined), choice 0 the answer. False when the
    // attempts ran out first.
    bool addSlopeChoices(MExpQuestion& question, const MExpression& m);

private:
    MAttemptBudget m_attempts;
};
