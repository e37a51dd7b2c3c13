#pragma once

// Percent change: an original and a new value, the change as a percent with its direction.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class OvxFormRecord;

// The six settings in field order (the archive stores the rounding last).
struct MPercentChangeSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 3;      // slider 0..8, see maxChangeValueOf
    int m_bRoundToTenth = 1;   // 0 nearest percent, 1 nearest tenth
    int m_bAbove100 = 0;
    int m_bBelow2 = 0;
    int m_bUseUnits = 0;

    void clamp() {}
    // The largest whole value drawn; 13 for a size index outside 0..8.
    int maxChangeValueOf() const;
};

class MPercentChangeOptions : public MQueryOptions, public MPercentChangeSettings
{
    Q_OBJECT

public:
    explicit MPercentChangeOptions(QWidget* parent = nullptr);
    ~MPercentChangeOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MPercentChangeGenerator
    : public MSettingsGenerator<MPercentChangeSettings, MPercentChangeOptions,
                                &MPercentChangeSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MPercentChangeGenerator)

public:
    MPercentChangeGenerator();
    ~MPercentChangeGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The largest whole value for the dialog's current size.
    int maxChangeValue() const;

    // x x 100 rounded, as a percent, with " increase" or " decrease".
    CString changeText(double x, bool increase) const;
    // |b - a| x 100 / a rounded, " increase" when b > a.
    CString changeBetween(double a, double b) const;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 135;

private:
    // F, T, the sentence and the answer; false when the attempts ran out.
    bool makeChangeProblem(CString& sentence, CString& answer, double& from, double& to) const;
    double rounded(double percent) const;
    // A percent rounded, with its direction.
    CString percentText(double percent, bool increase) const;

    mutable MAttemptBudget m_attempts;
};
