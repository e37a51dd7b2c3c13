#pragma once

// Percent problems stated in words: find the percent, the part or the whole, optionally with
// quantities that carry units.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class OvxFormRecord;

// The six settings, in archive order.
struct MPercentSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 3;      // slider 0..8, see maxQuantityOf
    int m_nProblemKind = 3;    // 0 find the percent, 1 the part, 2 the whole, 3 any
    int m_bAbove100 = 1;
    int m_bBelow1 = 1;
    int m_bUseUnits = 0;

    // A stored kind outside 0..3 makes neither a sentence nor an answer: it becomes 3 (any).
    void clamp();
    // The largest whole quantity drawn; 13 for a size index outside 0..8.
    int maxQuantityOf() const;
};

class MPercentOptions : public MQueryOptions, public MPercentSettings
{
    Q_OBJECT

public:
    explicit MPercentOptions(QWidget* parent = nullptr);
    ~MPercentOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MPercentGenerator
    : public MSettingsGenerator<MPercentSettings, MPercentOptions, &MPercentSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MPercentGenerator)

public:
    // One question's numbers and texts.
    struct Problem
    {
        int kind = -1;   // 0 percent, 1 part, 2 whole; -1 until drawn
        double percent = 0.0;
        double part = 0.0;
        double whole = 0.0;
        int unit = -1;   // index into the unit table; -1 none chosen yet
        CString sentence;
        CString answer;
    };

    MPercentGenerator();
    ~MPercentGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The largest whole quantity for the dialog's current size.
    int maxQuantity() const;

    // The value with its unit; an index outside 0..10 chooses a unit (never dollars for a value with
    // a fractional part) and is written back.
    static CString formatQuantityWithUnit(double value, int& unit);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 134;

private:
    void pickQuantity(double& value, CString& text, int& unit) const;
    void pickPercent(double& percent) const;
    // Fills the problem; kind and unit are read too. False when the attempts ran out.
    bool makeProblem(Problem& problem) const;
    // The answer's text of a value for the problem's units.
    CString quantityText(double value, int& unit) const;

    mutable MAttemptBudget m_attempts;
};
