#pragma once

// Linear inequalities in one variable whose sides are built like those of the multi-step
// equations, joined by a random relation. The answer is the inequality with the variable isolated
// (in "Solve and graph" mode with its ray on a number line), or with identities and contradictions
// allowed "No solution." or all real numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "multistepsidebuilders.h"
#include "mqueryoptions.h"

class MExpression;
class MInequality;
class MLineGraph;
class MSolutionSet;
class OvxFormRecord;

// The nine settings; the archive order is 0, 1, 3, 4, 5, 8, 2, 6, 7.
struct MMultiStepInequalitiesSettings
{
    int multipleChoice = 0;
    int numberSize = 5;       // slider position 0..13 (rangeFromSizeSlider)
    int numberFormat = 0;     // 0 integers, 1 fractions, 2 decimals
    int variableSide = 2;     // 0 left, 1 right, 2 either
    int complexity = 1;       // 0 no distributing, 1 distribute once, 2 distribute twice
    int bothSides = 0;
    int directionsMode = 0;   // 0 solve and graph, 1 solve only
    int provideGraph = 1;
    int includeSpecial = 1;

    // A stored complexity or directionsMode outside the dialog's choices is brought into range.
    void clamp();
    int range() const { return rangeFromSizeSlider(numberSize); }
};

class MMultiStepInequalitiesOptions : public MQueryOptions, public MMultiStepInequalitiesSettings
{
    Q_OBJECT

public:
    explicit MMultiStepInequalitiesOptions(QWidget* parent = nullptr);
    ~MMultiStepInequalitiesOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MMultiStepInequalitiesGenerator
    : public MSettingsGenerator<MMultiStepInequalitiesSettings, MMultiStepInequalitiesOptions>
{
    VELTO_DECLARE_SERIAL(MMultiStepInequalitiesGenerator)

public:
    static constexpr int IdentityKind = 128;
    static constexpr int ArchiveVersion = 1;
    static constexpr int SpaceTrailing = 800;

    MMultiStepInequalitiesGenerator();
    ~MMultiStepInequalitiesGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    int range() const { return current().range(); }
    // One inequality in v with its identity record and relation; draws the decimal limit of the
    // question anew. Sides without a unique solution only where the settings include them and
    // special is set. False when the attempts ran out first.
    bool buildInequality(const MExpression& v, bool special, MInequality* inequality, int* record,
                         int* relation) const;
    // Most decimal places the question being built may show: 2, or 3 in one call in twenty.
    int decimalLimit() const { return m_decimalLimit; }

private:
    mutable MAttemptBudget m_attempts;
    mutable int m_decimalLimit = 2;
};

// An inequality whose variable cancelled: "No solution." (an empty 1.0-inch line) or all real
// numbers (a fully shaded 0.6-inch line), the line's range moved to lo..lo + 10 for a random lo in
// -10..10. False (nothing changed) when the sides' difference is not a constant.
bool settleInequalityWithoutVariable(const MInequality& inequality, MSolutionSet* solutions, MLineGraph* line);
