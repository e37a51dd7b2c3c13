#pragma once

// Linear expressions in one letter to simplify: like terms to add, or one or two products of a
// number (or the letter times a number) with a binomial, with a further term to combine. The
// subclass is the same topic under the title "Simplifying Variable Expressions".

#include "coefficientlimit.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpression;
class OvxFormRecord;

// The seven settings, in archive order.
struct MDistributivePropSettings
{
    int questionType = 0;       // 0 free response, 1 multiple choice
    int sizeOfNumbers = 3;      // coefficientLimitOfIndex (10)
    int numberFormat = 0;       // 0 integers, 1 fractions, 2 decimals
    int complexity = 0;         // 0 like terms, 1 distribute once, 2 and add a term, 3 distribute twice
    int distributeVariable = 0; // the distributed factor may be the letter times a number
    int leftOnly = 1;           // the distributed factor always stands before the binomial
    int alwaysNegative = 0;     // the distributed factor is always a negative number

    // Every field but the size index brought into what the options dialog offers.
    void clamp();
};

class MDistributivePropOptions : public MQueryOptions, public MDistributivePropSettings
{
    Q_OBJECT

public:
    explicit MDistributivePropOptions(QWidget* parent = nullptr);
    ~MDistributivePropOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MDistributivePropGenerator
    : public MSettingsGenerator<MDistributivePropSettings, MDistributivePropOptions,
                                &MDistributivePropSettings::questionType>,
      public MCoefficientSizeSource
{
    VELTO_DECLARE_SERIAL(MDistributivePropGenerator)

public:
    MDistributivePropGenerator();
    ~MDistributivePropGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out (settings that admit no question).
    MExpQuestion* generateQuestion() override;
    int sizeOfNumbersIndex() const override { return current().sizeOfNumbers; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 123;
    // Draws of one wrong answer that look for its numbers written as the key's are.
    static constexpr int UnlikeFormDraws = 12;

private:
    // A random expression of the current complexity in x; its coefficients go to record.
    MExpression randomExpression(const MExpression& x, int* record) const;

    mutable MAttemptBudget m_attempts;
};

class MSimplifyVariableExpressionsGenerator : public MDistributivePropGenerator
{
    VELTO_DECLARE_SERIAL(MSimplifyVariableExpressionsGenerator)
public:
    ~MSimplifyVariableExpressionsGenerator() override = default;
    void serialize(CArchive& ar) override { MDistributivePropGenerator::serialize(ar); }
};
