#pragma once

// Systems of two linear equations to solve by graphing. The answer is the crossing point (or its
// x alone), "No solution" for parallel lines or "Infinite number of solutions" for one line given
// twice; with "Provide a graph" a question carries graph paper and its answer the two lines, the
// point and the answer drawn in red on it. The wrong answers disturb the solution.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class OvxFormRecord;

// The six settings, in archive order.
struct MEqSystemGraphingSettings
{
    int p_bMultipleChoice = 0;
    int p_nRange = 0;        // 0 within ±5, 1 within ±10, 2 within ±20
    int p_bProvideGraph = 0;
    int p_bIncludeSpecial = 1;
    int p_bXOnly = 0;
    int p_nForm = 1;         // 0 standard form, 1 slope-intercept form, 2 any equation

    // A range no dialog sets means ±5; a form no dialog sets is brought into 0..2.
    void clamp();
};

// The half-width E of the window of a range setting: 5, 10 or 20 (5 for an unknown one).
int eqSystemGraphingExtent(int range);

class MEqSystemGraphingOptions : public MQueryOptions, public MEqSystemGraphingSettings
{
    Q_OBJECT

public:
    explicit MEqSystemGraphingOptions(QWidget* parent = nullptr);
    ~MEqSystemGraphingOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MEqSystemGraphingGenerator
    : public MSettingsGenerator<MEqSystemGraphingSettings, MEqSystemGraphingOptions,
                                &MEqSystemGraphingSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MEqSystemGraphingGenerator)

public:
    static constexpr int IdentityKind = 141;
    static constexpr int ArchiveVersion = 1;

    MEqSystemGraphingGenerator();
    ~MEqSystemGraphingGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The graph paper's size in twips for the half-width E: 2880, 3600 from 10, 5256 from 20.
    static int paperSize(int extent);
    // The paper and the answer drawn on it, for the page, from the lines the question records.
    bool fitFiguresToPage(MExpQuestion* question) override;

private:

    MAttemptBudget m_attempts;
};
