#pragma once

// Solving proportions: a ratio equal to a ratio with the variable (or a linear expression in it) in
// one place; the answer is the solution set, exact or rounded to hundredths.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MEquation;
class MExpression;
class MSolutionSet;
class OvxFormRecord;

// The seven settings (stored with m_bUseNegatives before m_nExpressionMode).
struct MProportionsSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 3;         // slider 0..8, see termLimitOf
    int m_nNumberType = 0;        // 0 integers, 1 decimals
    int m_nAnswerFormat = 1;      // 0 fractions (exact), 1 decimals (hundredths)
    int m_nExpressionMode = 0;    // 0 bare variable, 1 first numerator, 2 first denominator, 3 both
    int m_bUseNegatives = 0;
    int m_bPrimeCoefficients = 0;

    // A stored number type or answer format outside 0..1 becomes the default.
    void clamp();
    // The largest term; 13 for a size index outside 0..8.
    int termLimitOf() const;
};

class MProportionsOptions : public MQueryOptions, public MProportionsSettings
{
    Q_OBJECT

public:
    explicit MProportionsOptions(QWidget* parent = nullptr);
    ~MProportionsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MProportionsGenerator
    : public MSettingsGenerator<MProportionsSettings, MProportionsOptions, &MProportionsSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MProportionsGenerator)

public:
    MProportionsGenerator();
    ~MProportionsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The term limit for the dialog's current settings.
    int termLimit() const;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 133;

private:
    // The four terms A/B = C/D before they are moved, with the identity ints; false when the
    // attempts ran out.
    bool makeTerms(MExpression* a, MExpression* b, MExpression* c, MExpression* d, int* t);
    // A proportion with exactly one solution, its answer set and the unrounded value; false when
    // the attempts ran out.
    bool makeProportion(MEquation* equation, MSolutionSet* solutions, double* value, int* t);

    MAttemptBudget m_attempts;
};
