#pragma once

// Inequalities built like the two-step equations with a random relation in place of the equals
// sign. The answer is the inequality with the variable isolated, in "Solve and graph" mode with its
// ray on a number line; the wrong answers change the relation or the boundary, and a graphed one
// may show the ray of another relation.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MInequality;
class OvxFormRecord;

// The eight settings in declaration order; the archive stores directions and graph last.
struct MTwoStepInequalitiesSettings
{
    int p_bMultipleChoice = 0;
    int p_nSizeIndex = 3;      // index of twoStepSizeLimit: 0..8
    int p_nNumberFormat = 0;   // 0 integers, 1 fractions, 2 decimals
    int p_nVariableSide = 2;   // 0 left, 1 right, 2 either
    int p_nDirections = 0;     // 0 solve and graph, 1 solve only
    int p_bProvideGraph = 1;   // a blank number line to work on and the graphed answer
    int p_bNegativeDivisors = 0;
    int p_bMultiplyFirst = 1;

    // Every stored value has a defined effect (directions other than 1 graph): nothing to clamp.
    void clamp() {}
};

class MTwoStepInequalitiesOptions : public MQueryOptions, public MTwoStepInequalitiesSettings
{
    Q_OBJECT

public:
    explicit MTwoStepInequalitiesOptions(QWidget* parent = nullptr);
    ~MTwoStepInequalitiesOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MTwoStepInequalitiesGenerator
    : public MSettingsGenerator<MTwoStepInequalitiesSettings, MTwoStepInequalitiesOptions,
                                &MTwoStepInequalitiesSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MTwoStepInequalitiesGenerator)

public:
    static constexpr int IdentityKind = 127;
    static constexpr int ArchiveVersion = 1;
    static constexpr int SpaceTrailing = 800;

    MTwoStepInequalitiesGenerator();
    ~MTwoStepInequalitiesGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The inequality and its identity record (entry 4 the relation drawn, 5 is 0). False when the
    // attempts ran out first.
    bool buildInequality(MInequality* inequality, int identity[6]) const;

private:
    mutable MAttemptBudget m_attempts;
};
