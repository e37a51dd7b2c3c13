#pragma once

// Linear equations in one variable that take several steps: combining like terms, distributing
// once or twice, collecting the variable from both sides, and on request identities and equations
// without a solution. The answer is the solution set; the wrong answers are random one-value sets
// and, at times, "No solution." and all real numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "multistepsidebuilders.h"
#include "mqueryoptions.h"

class MEquation;
class MExpression;
class OvxFormRecord;

// The seven settings; the archive holds the number format last.
struct MMultiStepEquationsSettings
{
    int multipleChoice = 0;
    int numberSize = 5;      // slider position 0..13 (rangeFromSizeSlider)
    int numberFormat = 0;    // 0 integers, 1 fractions, 2 decimals
    int variableSide = 2;    // where the side holding the variable is written: 0 left, 1 right, 2 either
    int complexity = 1;      // 0 no distributing, 1 distribute once, 2 distribute twice
    int bothSides = 0;       // the variable on both sides
    int includeSpecial = 1;  // identities and equations with no solution

    // A stored complexity outside the dialog's three choices is brought into 0..2; other values
    // have a defined effect (an unknown size gives the range 13).
    void clamp();
    int range() const { return rangeFromSizeSlider(numberSize); }
};

class MMultiStepEquationsOptions : public MQueryOptions, public MMultiStepEquationsSettings
{
    Q_OBJECT

public:
    explicit MMultiStepEquationsOptions(QWidget* parent = nullptr);
    ~MMultiStepEquationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MMultiStepEquationsGenerator
    : public MSettingsGenerator<MMultiStepEquationsSettings, MMultiStepEquationsOptions>
{
    VELTO_DECLARE_SERIAL(MMultiStepEquationsGenerator)

public:
    static constexpr int IdentityKind = 125;
    static constexpr int ArchiveVersion = 1;

    MMultiStepEquationsGenerator();
    ~MMultiStepEquationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The range of the dialog's slider position.
    int range() const { return current().range(); }
    // One equation in v with its identity record; false when the attempts ran out first.
    bool buildEquation(const MExpression& v, MEquation* equation, int* record) const;

private:
    mutable MAttemptBudget m_attempts;
};
