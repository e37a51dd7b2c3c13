#pragma once

// The greatest common factor of two or three numbers or monomials; the least common multiple of
// the same numbers is always offered as a wrong answer. The thin subclass starts on monomials.

#include "mcommonfactorgenerator.h"

class OvxFormRecord;

using MGCFSettings = MCommonFactorSettings<3>;

class MGCFOptions : public MQueryOptions, public MGCFSettings
{
    Q_OBJECT

public:
    explicit MGCFOptions(QWidget* parent = nullptr);
    ~MGCFOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MGCFGenerator : public MCommonFactorGenerator<MGCFSettings, MGCFOptions>
{
    VELTO_DECLARE_SERIAL(MGCFGenerator)

public:
    MGCFGenerator();
    ~MGCFGenerator() override;

    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The question's numbers as a list, their GCF and LCM and the identity ints; false when the
    // attempts ran out.
    bool buildNumbers(MMathList& list, MExpression& gcf, MExpression& lcm, int* identity);
    // Choice 0 the GCF, then the LCM, then wrong answers up to choice 4; false when the attempts
    // ran out.
    bool addChoices(MExpQuestion* question, const MExpression& gcf, const MExpression& lcm) const;

    static constexpr int IdentityKind = 160;
};

class MGCFMonomialsGenerator : public MGCFGenerator
{
    VELTO_DECLARE_SERIAL(MGCFMonomialsGenerator)
public:
    ~MGCFMonomialsGenerator() override = default;
    void serialize(CArchive& ar) override { MGCFGenerator::serialize(ar); }
};
