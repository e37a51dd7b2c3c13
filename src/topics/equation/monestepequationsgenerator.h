#pragma once

// Equations that one inverse operation solves: x + a = b, a + x = b, x - a = b, a - x = b, a·x = b
// and x/a = b, with the variable side on the left or the right, over integers, fractions or
// decimals. The answer is the solution set; the wrong answers are the other operations applied to
// the right side and the constant, then random numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MEquation;
class MExpression;
class OvxFormRecord;

// The ten settings, in archive order.
struct MOneStepEquationsSettings
{
    int multipleChoice = 0;
    int numberSize = 3;               // index of numberLimit: 0..8
    int numberFormat = 0;             // 0 integers, 1 fractions, 2 decimals
    int variableSide = 2;             // 0 left, 1 right, 2 either
    int complexity = 2;               // 0 adding or subtracting, 1 multiplying or dividing, 2 any
    int constantMinusVariable = 0;    // a - x = b
    int negativePlusVariable = 1;     // a + x = b with a negative a
    int subtractNegative = 0;         // x - a = b with a negative a (and some a - x = b)
    int addNegative = 0;              // x + a = b with a negative a
    int negativesInParentheses = 1;

    // Every stored value has a defined effect (an unknown size gives the limit 13, an unknown
    // number format decimals, an unknown complexity addition): nothing to clamp.
    void clamp() {}
    // The largest magnitude of constants and solutions for numberSize.
    int limit() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MOneStepEquationsOptions : public MQueryOptions, public MOneStepEquationsSettings
{
    Q_OBJECT

public:
    explicit MOneStepEquationsOptions(QWidget* parent = nullptr);
    ~MOneStepEquationsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

// The variable side V and the other side b (simplified) of a one-step equation in x with constants
// and solutions within ±g, for the settings st; the operation, a and a × 1000 and the solution ×
// 1000 as buildEquation gives them. For an inequality (inequality set) a made positive stays an
// improper fraction and a product a·x is simplified with its coefficients pulled out of quotients.
// False when the attempts ran out first.
bool buildOneStepSides(const MOneStepEquationsSettings& st, int g, bool inequality, MAttemptBudget& attempts,
                       const MExpression& x, MExpression* variableSide, MExpression* rightSide, MExpression* constant,
                       int* operation, int* constant1000, int* solution1000);

class MOneStepEquationsGenerator
    : public MSettingsGenerator<MOneStepEquationsSettings, MOneStepEquationsOptions>
{
    VELTO_DECLARE_SERIAL(MOneStepEquationsGenerator)

public:
    // Operation codes of the identity constants.
    enum Operation { Addition = 0, Subtraction = 1, Multiplication = 2, Division = 3 };
    static constexpr int IdentityKind = 122;
    static constexpr int ArchiveVersion = 1;

    MOneStepEquationsGenerator();
    ~MOneStepEquationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made (settings that admit none).
    MExpQuestion* generateQuestion() override;

    // The limit of the dialog's numberSize: 5, 10, 15, 20, 30, 40, 50, 100, 1000; 13 for any
    // other index.
    int numberLimit() const;
    // One equation in the variable x: the equation, the constant a, the right side b, the
    // operation, and a and the solution times 1000 truncated toward zero. False when the attempts
    // ran out first.
    bool buildEquation(const MExpression& x, MEquation* equation, MExpression* constant, MExpression* rightSide,
                       int* operation, int* constant1000, int* solution1000) const;

private:
    // Every redraw of the question being made takes an attempt (reset per question).
    mutable MAttemptBudget m_attempts;
};
