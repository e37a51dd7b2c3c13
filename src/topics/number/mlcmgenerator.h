#pragma once

// The least common multiple of two or three numbers or monomials; the greatest common factor and
// the product of the same numbers are offered as wrong answers. The thin subclass starts on
// monomials.

#include "mcommonfactorgenerator.h"

class OvxFormRecord;

using MLCMSettings = MCommonFactorSettings<2>;

class MLCMOptions : public MQueryOptions, public MLCMSettings
{
    Q_OBJECT

public:
    explicit MLCMOptions(QWidget* parent = nullptr);
    ~MLCMOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MLCMGenerator : public MCommonFactorGenerator<MLCMSettings, MLCMOptions>
{
    VELTO_DECLARE_SERIAL(MLCMGenerator)

public:
    MLCMGenerator();
    ~MLCMGenerator() override;

    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The question's numbers as a list, their LCM, GCF and product and the identity ints; unless a
    // waiver is drawn (8 % for two numbers, 13 % for three) the LCM is none of the numbers. False
    // when the attempts ran out.
    bool buildNumbers(MMathList& list, MExpression& lcm, MExpression& gcf, MExpression& product, int* identity);
    // Choice 0 the LCM, then the GCF, the product unless it equals an earlier choice, then wrong
    // answers up to choice 4; false when the attempts ran out.
    bool addChoices(MExpQuestion* question, const MExpression& lcm, const MExpression& gcf,
                    const MExpression& product) const;

    static constexpr int IdentityKind = 161;
};

class MLCMMonomialsGenerator : public MLCMGenerator
{
    VELTO_DECLARE_SERIAL(MLCMMonomialsGenerator)
public:
    ~MLCMMonomialsGenerator() override = default;
    void serialize(CArchive& ar) override { MLCMGenerator::serialize(ar); }
};
