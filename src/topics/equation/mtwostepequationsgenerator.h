#pragma once

// Equations that two inverse operations solve: c·v + b = r, v/d + b = r and (v + b)/d = r (each
// term order possible, either side), over integers, fractions (always the first form) or
// decimals. The answer is the solution set; the wrong answers are random values.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class MEquation;
class OvxFormRecord;

// The six settings, in archive order.
struct MTwoStepEquationsSettings
{
    int p_bMultipleChoice = 0;
    int p_nSizeIndex = 3;      // index of twoStepSizeLimit: 0..8
    int p_nNumberFormat = 0;   // 0 integers, 1 fractions, 2 decimals
    int p_nVariableSide = 2;   // 0 left, 1 right, 2 either
    int p_bNegativeDivisors = 0;
    int p_bMultiplyFirst = 1;  // (v + b)/d = r may be drawn

    // Every stored value has a defined effect (an unknown size gives 13, an unknown format
    // decimals, an unknown side the right): nothing to clamp.
    void clamp() {}
};

// 3, 5, 8, 10, 12, 14, 20, 40, 100 for size indexes 0..8; 13 for any other.
int twoStepSizeLimit(int sizeIndex);

// The builders of a two-step side. x is the expression being built, limit the size limit, kind the
// number kind of randomNumberExpression; estimate follows the integer value of x at the solution.
// x becomes b + x or x + b with b in [-limit, limit], not 0; out = b × 1000.
void addRandomConstant(MExpression& x, int limit, int kind, int& estimate, int& out);
// x becomes x / d: for integers d a divisor of |estimate| (1 for 0; false, x unchanged, when
// |estimate| is 1 or a prime), else d in [2, limit]; out = d or its integer part (at least 1);
// negated with 30 % chance when allowNegative.
bool divideByRandomDivisor(MExpression& x, int limit, int kind, bool allowNegative, int& estimate, int& out);
// x becomes c·x with c in [-limit, limit], not 0 or 1; out = c × 1000.
void multiplyByRandomCoefficient(MExpression& x, int limit, int kind, int& estimate, int& out);

// The two sides of a two-step equation or inequality for the settings: the side with the variable
// (tidied) and the value side; identity gets its entries 0..3 (form, solution, and the builders'
// values by form). False when the attempts ran out first.
bool buildTwoStepSides(int sizeIndex, int numberFormat, int negativeDivisors, int multiplyFirst,
                       MAttemptBudget& attempts, MExpression* variableSide, MExpression* valueSide, int identity[6]);

class MTwoStepEquationsOptions : public MQueryOptions, public MTwoStepEquationsSettings
{
    Q_OBJECT

public:
    explicit MTwoStepEquationsOptions(QWidget* parent = nullptr);
    ~MTwoStepEquationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MTwoStepEquationsGenerator
    : public MSettingsGenerator<MTwoStepEquationsSettings, MTwoStepEquationsOptions,
                                &MTwoStepEquationsSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MTwoStepEquationsGenerator)

public:
    static constexpr int IdentityKind = 124;
    static constexpr int ArchiveVersion = 1;

    MTwoStepEquationsGenerator();
    ~MTwoStepEquationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The equation and its identity record (entries 4 and 5 are 0). False when the attempts ran
    // out first.
    bool buildEquation(MEquation* equation, int identity[6]) const;

private:
    mutable MAttemptBudget m_attempts;
};
