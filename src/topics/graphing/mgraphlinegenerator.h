#pragma once

// Graphing lines: a line given by its intercepts or by an equation (standard form, slope-intercept
// form or any arrangement) to sketch. Every question carries five small planes as its choices,
// the line itself and lines with swapped or negated coefficients; with "Provide a graph" it has a
// blank plane to draw on and the line in red on that plane as its answer.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MLinearEquation;
class MMathList;
class OvxFormRecord;

// The four settings in the order the dialog copies them; the archive stores the graph flag
// before the complexity.
struct MGraphLineSettings
{
    int p_bMultipleChoice = 0;
    int p_nComplexity = 2;   // 0 intercepts, 1 standard form, 2 slope-intercept form, 3 any equation
    int p_bProvideGraph = 1;
    int p_bSpecialLines = 1; // vertical and horizontal lines (complexities 1 to 3)

    // A complexity no dialog sets is brought into 0..3.
    void clamp();
};

class MGraphLineOptions : public MQueryOptions, public MGraphLineSettings
{
    Q_OBJECT

public:
    explicit MGraphLineOptions(QWidget* parent = nullptr);
    ~MGraphLineOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MGraphLineGenerator
    : public MSettingsGenerator<MGraphLineSettings, MGraphLineOptions, &MGraphLineSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MGraphLineGenerator)

public:
    static constexpr int IdentityKind = 139;
    static constexpr int ArchiveVersion = 2;
    static constexpr int SpaceTrailing = 2272;
    static constexpr int AnswerPlaneSize = 2880;
    static constexpr int ChoicePlaneSize = 1872;
    static constexpr int PlaneRange = 6;

    MGraphLineGenerator();
    ~MGraphLineGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The line of a question for the current settings: list gets what the question shows, line
    // the line and identity the identity record. False when the attempts ran out first.
    bool chooseLine(MMathList& list, MLinearEquation& line, int identity[6]);

    // The choice planes, the work plane and the answer drawn on it, for the line each choice
    // plane shows, sized for the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

private:
    MAttemptBudget m_attempts;
};
