#pragma once

// Adding and subtracting signed numbers: a chain of two to four integers, decimals, fractions,
// mixed numbers or improper fractions joined by plus and minus signs. Four thin subclasses preset
// the type of numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class OvxFormRecord;

// The ten settings (stored in another order, see serialize).
struct MAddRationalSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 1;          // slider 0..8, see termLimitOf
    int m_nNumberType = 0;         // 0 integers, 1 decimals, 2 fractions, 3 mixed numbers, 4 improper fractions
    int m_nOperations = 2;         // 0 addition only, 1 subtraction only, 2 both
    int m_nNumbersInvolved = 0;    // numbers - 2
    int m_bNegInParen = 1;
    int m_bAvoidAllPositives = 1;
    int m_bCanUseZero = 0;
    int m_bOnlyPositives = 0;
    int m_bLikeDenominators = 0;

    // What a stored file may hold that admits no question: a number type outside 0..4 becomes
    // integers, a count of numbers outside 0..2 is brought into it, and "only positives" clears
    // "avoid all positives" as the dialog's click would.
    void clamp();
    // The largest magnitude of a number; 13 for a size index outside 0..8.
    int termLimitOf() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MAddRationalOptions : public MQueryOptions, public MAddRationalSettings
{
    Q_OBJECT

public:
    explicit MAddRationalOptions(QWidget* parent = nullptr);
    ~MAddRationalOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void on_IDC_ALLPOSITIVE_clicked();
    void on_IDC_AVOIDADDPOS_clicked();
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MAddRationalGenerator
    : public MSettingsGenerator<MAddRationalSettings, MAddRationalOptions, &MAddRationalSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MAddRationalGenerator)

public:
    MAddRationalGenerator();
    ~MAddRationalGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The largest magnitude of a number for the dialog's current settings.
    int termLimit() const;

    static constexpr int ArchiveVersion = 2;
    static constexpr int IdentityKind = 104;

private:
    // One random number of the type; a common denominator above 1 is used by the fraction types.
    MExpression randomTerm(int commonDenominator) const;
    // The question's chain, and its simplified value in answer; identity receives seven ints (first
    // value x100, then operation code and value x100 of each further number). The illegal
    // expression when the attempts ran out.
    MExpression buildExpression(int* identity, MExpression* answer) const;

    mutable MAttemptBudget m_attempts;
};

class MAddDecimalsGenerator : public MAddRationalGenerator
{
    VELTO_DECLARE_SERIAL(MAddDecimalsGenerator)
public:
    ~MAddDecimalsGenerator() override = default;
    void serialize(CArchive& ar) override { MAddRationalGenerator::serialize(ar); }
};

class MAddFractionsGenerator : public MAddRationalGenerator
{
    VELTO_DECLARE_SERIAL(MAddFractionsGenerator)
public:
    ~MAddFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MAddRationalGenerator::serialize(ar); }
};

class MAddMixedNumGenerator : public MAddRationalGenerator
{
    VELTO_DECLARE_SERIAL(MAddMixedNumGenerator)
public:
    ~MAddMixedNumGenerator() override = default;
    void serialize(CArchive& ar) override { MAddRationalGenerator::serialize(ar); }
};

class MAddImproperFractionsGenerator : public MAddRationalGenerator
{
    VELTO_DECLARE_SERIAL(MAddImproperFractionsGenerator)
public:
    ~MAddImproperFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MAddRationalGenerator::serialize(ar); }
};
