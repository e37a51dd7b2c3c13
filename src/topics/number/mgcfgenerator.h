#pragma once

// The greatest common factor of two or three numbers or monomials; the least common multiple of
// the same numbers is always offered as a wrong answer. The thin subclass starts on monomials.

#include "commonfactors.h"
#include "msettingsgenerator.h"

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

class MGCFGenerator : public MSettingsGenerator<MGCFSettings, MGCFOptions>
{
    VELTO_DECLARE_SERIAL(MGCFGenerator)

public:
    MGCFGenerator();
    ~MGCFGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // For the dialog's current settings.
    int largestNumber() const;
    MExpression randomFactor(int divisor, int& value1000, int& degree) const;
    // The question's numbers as a list, their GCF and LCM and the identity ints; false when the
    // attempts ran out.
    bool buildNumbers(MMathList& list, MExpression& gcf, MExpression& lcm, int* identity);
    // A wrong answer for the correct answer with coefficient a; illegal when the attempts ran out.
    MExpression makeDistractor(const MExpression& answer, int a) const;
    // Choice 0 the GCF, then the LCM, then wrong answers up to choice 4; false when the attempts
    // ran out.
    bool addChoices(MExpQuestion* question, const MExpression& gcf, const MExpression& lcm) const;

    const MExpression& number(int index) const { return m_numbers[index]; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 160;

protected:
    MCommonFactorDraw draw() const;

    // The numbers of the last question and its two letters.
    MExpression m_numbers[3];
    mutable MExpression m_variableA;
    mutable MExpression m_variableB;
    mutable MAttemptBudget m_attempts;
};

class MGCFMonomialsGenerator : public MGCFGenerator
{
    VELTO_DECLARE_SERIAL(MGCFMonomialsGenerator)
public:
    ~MGCFMonomialsGenerator() override = default;
    void serialize(CArchive& ar) override { MGCFGenerator::serialize(ar); }
};
