#pragma once

// Multiplying rational numbers: a product of two to four integers, decimals, fractions, mixed
// numbers or improper fractions. Four thin subclasses preset the type of numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class OvxFormRecord;

// The eight settings, in archive order.
struct MMultiplyRationalSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 3;          // slider 0..8, see factorLimitOf
    int m_nNumberType = 0;         // 0 integers, 1 decimals, 2 fractions, 3 mixed numbers, 4 improper fractions
    int m_nProductStyle = 0;       // 0 "2x3", 1 "(2)(3)", 2 raised dot
    int m_bAvoidAllPositives = 1;
    int m_bCanUseZero = 0;
    int m_nNumbersInvolved = 0;    // factors - 2
    int m_bOnlyPositives = 0;

    // What a stored file may hold that admits no question: a count of factors outside 0..2 is
    // brought into it, and "only positives" clears "avoid all positives" as the dialog's click would.
    void clamp();
    // The largest magnitude of a factor; 13 for a size index outside 0..8.
    int factorLimitOf() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MMultiplyRationalOptions : public MQueryOptions, public MMultiplyRationalSettings
{
    Q_OBJECT

public:
    explicit MMultiplyRationalOptions(QWidget* parent = nullptr);
    ~MMultiplyRationalOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void on_IDC_AVOIDMULTPOS_clicked();
    void on_IDC_ALLPOSITIVE_clicked();
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MMultiplyRationalGenerator
    : public MSettingsGenerator<MMultiplyRationalSettings, MMultiplyRationalOptions,
                                &MMultiplyRationalSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MMultiplyRationalGenerator)

public:
    MMultiplyRationalGenerator();
    ~MMultiplyRationalGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The largest magnitude of a factor for the dialog's current settings.
    int factorLimit() const;

    static constexpr int ArchiveVersion = 2;
    static constexpr int IdentityKind = 105;

private:
    MExpression randomFactor() const;
    // The product, the sum of its factors and the factors' values x1000 (four ints); false when
    // the attempts ran out.
    bool buildProduct(MExpression* product, MExpression* sum, int* identity) const;
    // The answer's written form: a mixed number for the types that show improper fractions so.
    void writeAsAnswer(MExpression& e) const;

    mutable MAttemptBudget m_attempts;
};

class MMultiplyDecimalsGenerator : public MMultiplyRationalGenerator
{
    VELTO_DECLARE_SERIAL(MMultiplyDecimalsGenerator)
public:
    ~MMultiplyDecimalsGenerator() override = default;
    void serialize(CArchive& ar) override { MMultiplyRationalGenerator::serialize(ar); }
};

class MMultiplyFractionsGenerator : public MMultiplyRationalGenerator
{
    VELTO_DECLARE_SERIAL(MMultiplyFractionsGenerator)
public:
    ~MMultiplyFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MMultiplyRationalGenerator::serialize(ar); }
};

class MMultiplyMixedNumbersGenerator : public MMultiplyRationalGenerator
{
    VELTO_DECLARE_SERIAL(MMultiplyMixedNumbersGenerator)
public:
    ~MMultiplyMixedNumbersGenerator() override = default;
    void serialize(CArchive& ar) override { MMultiplyRationalGenerator::serialize(ar); }
};

class MMultiplyImproperFractionsGenerator : public MMultiplyRationalGenerator
{
    VELTO_DECLARE_SERIAL(MMultiplyImproperFractionsGenerator)
public:
    ~MMultiplyImproperFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MMultiplyRationalGenerator::serialize(ar); }
};
