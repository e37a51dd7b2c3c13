#pragma once

// Dividing rational numbers: the quotient of two integers, decimals, fractions, mixed numbers or
// improper fractions, written with a fraction line or with the division sign. Four thin subclasses
// preset the type of numbers.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class OvxFormRecord;

// The seven settings, in archive order.
struct MDivideRationalSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 3;          // slider 0..8, see numberLimitOf
    int m_nNumberType = 0;         // 0 integers, 1 decimals, 2 fractions, 3 mixed numbers, 4 improper fractions
    int m_nDivisionStyle = 1;      // 0 fraction line, 1 division sign
    int m_bAvoidAllPositives = 0;
    int m_bCanUseZero = 0;
    int m_bOnlyPositives = 0;

    // What a stored file may hold that admits no question: "only positives" clears "avoid all
    // positives" as the dialog's click would.
    void clamp();
    // The bound of the divisor and of the drawn dividend (for integers the quotient); 13 for a size
    // index outside 0..8.
    int numberLimitOf() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MDivideRationalOptions : public MQueryOptions, public MDivideRationalSettings
{
    Q_OBJECT

public:
    explicit MDivideRationalOptions(QWidget* parent = nullptr);
    ~MDivideRationalOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void on_IDC_AVOIDDIVPOS_clicked();
    void on_IDC_ALLPOSITIVE_clicked();
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MDivideRationalGenerator
    : public MSettingsGenerator<MDivideRationalSettings, MDivideRationalOptions,
                                &MDivideRationalSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MDivideRationalGenerator)

public:
    MDivideRationalGenerator();
    ~MDivideRationalGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The bound of the drawn numbers for the dialog's current settings.
    int numberLimit() const;

    static constexpr int ArchiveVersion = 2;
    static constexpr int IdentityKind = 107;

private:
    mutable MAttemptBudget m_attempts;
};

class MDivideDecimalsGenerator : public MDivideRationalGenerator
{
    VELTO_DECLARE_SERIAL(MDivideDecimalsGenerator)
public:
    ~MDivideDecimalsGenerator() override = default;
    void serialize(CArchive& ar) override { MDivideRationalGenerator::serialize(ar); }
};

class MDivideFractionsGenerator : public MDivideRationalGenerator
{
    VELTO_DECLARE_SERIAL(MDivideFractionsGenerator)
public:
    ~MDivideFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MDivideRationalGenerator::serialize(ar); }
};

class MDivideMixedNumbersGenerator : public MDivideRationalGenerator
{
    VELTO_DECLARE_SERIAL(MDivideMixedNumbersGenerator)
public:
    ~MDivideMixedNumbersGenerator() override = default;
    void serialize(CArchive& ar) override { MDivideRationalGenerator::serialize(ar); }
};

class MDivideImproperFractionsGenerator : public MDivideRationalGenerator
{
    VELTO_DECLARE_SERIAL(MDivideImproperFractionsGenerator)
public:
    ~MDivideImproperFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MDivideRationalGenerator::serialize(ar); }
};
