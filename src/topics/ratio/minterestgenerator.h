#pragma once

// Simple and compound interest: the final amount of a principal at an annual rate for a time in
// years. A thin subclass presets compound interest.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathList;
class OvxFormRecord;

// The nine settings, in archive order.
struct MInterestSettings
{
    int m_bMultipleChoice = 0;
    int m_bCompound = 0;
    int m_bWholeYears = 1;
    int m_bWholePercents = 1;
    int m_bAnnually = 1;
    int m_bSemiannually = 1;
    int m_bQuarterly = 0;
    int m_bMonthly = 0;
    int m_bDaily = 0;

    // A stored set with every compounding period cleared allows "annually", as the dialog does.
    void clamp();
};

class MInterestOptions : public MQueryOptions, public MInterestSettings
{
    Q_OBJECT

public:
    explicit MInterestOptions(QWidget* parent = nullptr);
    ~MInterestOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MInterestGenerator
    : public MSettingsGenerator<MInterestSettings, MInterestOptions, &MInterestSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MInterestGenerator)

public:
    MInterestGenerator();
    ~MInterestGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 167;

private:
    // False when the attempts ran out.
    bool chooseCompounding();
    bool chooseTime();
    bool makeProblem(MMathList& math, CString& answer, int* identity);

    // The last problem: principal, rate (0.05 is 5%), years, the years as written, the period's
    // name, periods per year and the final amount in cents.
    double m_principal = 0.0;
    double m_rate = 0.0;
    double m_time = 0.0;
    MExpression m_timeExpression{0};
    CString m_periodName;
    double m_periodsPerYear = 1.0;
    double m_amount = 0.0;

    MAttemptBudget m_attempts;
};

class MCompoundInterestGenerator : public MInterestGenerator
{
    VELTO_DECLARE_SERIAL(MCompoundInterestGenerator)
public:
    ~MCompoundInterestGenerator() override = default;
    void serialize(CArchive& ar) override { MInterestGenerator::serialize(ar); }
};
