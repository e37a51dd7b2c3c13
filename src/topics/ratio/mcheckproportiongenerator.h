#pragma once

// Testing for a proportion: two ratios joined by "and"; the student answers "Yes" or "No".

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathList;
class OvxFormRecord;

struct MCheckProportionSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 4;      // slider 0..9, see sizeLimitOf
    int m_nNumberType = 0;     // 0 integers, 1 decimals

    // A stored number type outside 0..1 becomes integers.
    void clamp();
    // The size limit; 13 for a size index outside 0..9.
    int sizeLimitOf() const;
};

class MCheckProportionOptions : public MQueryOptions, public MCheckProportionSettings
{
    Q_OBJECT

public:
    explicit MCheckProportionOptions(QWidget* parent = nullptr);
    ~MCheckProportionOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MCheckProportionGenerator
    : public MSettingsGenerator<MCheckProportionSettings, MCheckProportionOptions,
                                &MCheckProportionSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MCheckProportionGenerator)

public:
    MCheckProportionGenerator();
    ~MCheckProportionGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit for the dialog's current settings, and the term range it gives: g = the
    // rounded square root of the limit, at least 4, and h = g / 2.
    int sizeLimit() const;
    static int largestTermOf(int limit);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 163;

private:
    // a/b "  and  " c/d into list, a proportion in half of the draws, with the identity ints;
    // false when the attempts ran out.
    bool makeRatioPair(MMathList* list, int* identity);

    bool m_isProportion = false;
    MAttemptBudget m_attempts;
};
