#pragma once

// Simplifying numeric fractions: a proper fraction, mixed number or improper fraction with common
// prime factors in numerator and denominator, to be written in lowest terms. Two thin subclasses
// preset the fraction format.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MMathList;
class OvxFormRecord;

// The four settings (stored in another order, see serialize).
struct MSimplifyingNumericFractionsSettings
{
    int m_bMultipleChoice = 0;
    int m_nSizeIndex = 2;          // slider 0..7, see termLimitOf
    int m_nFractionFormat = 0;     // 0 proper, 1 mixed, 2 improper into mixed, 3 any of 0..2, 4 improper
    int m_nCommonFactors = 1;      // 0 few, 1 some, 2 many

    // Stored values need no change: every one of them makes questions.
    void clamp() {}
    // The size limit; 13 for a size index outside 0..7.
    int termLimitOf() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MSimplifyingNumericFractionsOptions : public MQueryOptions, public MSimplifyingNumericFractionsSettings
{
    Q_OBJECT

public:
    explicit MSimplifyingNumericFractionsOptions(QWidget* parent = nullptr);
    ~MSimplifyingNumericFractionsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSimplifyingNumericFractionsGenerator
    : public MSettingsGenerator<MSimplifyingNumericFractionsSettings, MSimplifyingNumericFractionsOptions,
                                &MSimplifyingNumericFractionsSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MSimplifyingNumericFractionsGenerator)

public:
    MSimplifyingNumericFractionsGenerator();
    ~MSimplifyingNumericFractionsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The size limit for the dialog's current settings.
    int termLimit() const;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 184;
    // The trailing space a set keeps once it was made in multiple choice.
    static constexpr int MultipleChoiceSpacing = 400;

private:
    // The question's fraction (shown unsimplified) and its answer, with the identity ints format,
    // shown numerator and shown denominator; false when the attempts ran out.
    bool buildFractionProblem(MMathList* questionList, MMathList* answerList, int* identity);
    // a/b as a one-item list: a mixed number when improper, unless this question's format is 4.
    MMathList makeFractionList(int a, int b) const;
    // A wrong choice's pair not recorded yet; false when the attempts ran out.
    bool wrongPair(int* a, int* b);
    bool isRecorded(int a, int b) const;

    // The question being built.
    int m_limit = 13;
    int m_format = 0;
    int m_numerator = 1;
    int m_denominator = 2;
    int m_shownNumerator = 1;
    int m_shownDenominator = 2;
    // The pairs of the choices made so far (the answer's first).
    int m_pairs[5][2] = {};
    int m_pairCount = 0;
    MAttemptBudget m_attempts;
};

class MSimplifyMixedNumbersGenerator : public MSimplifyingNumericFractionsGenerator
{
    VELTO_DECLARE_SERIAL(MSimplifyMixedNumbersGenerator)
public:
    ~MSimplifyMixedNumbersGenerator() override = default;
    void serialize(CArchive& ar) override { MSimplifyingNumericFractionsGenerator::serialize(ar); }
};

class MSimplifyImproperFractionsGenerator : public MSimplifyingNumericFractionsGenerator
{
    VELTO_DECLARE_SERIAL(MSimplifyImproperFractionsGenerator)
public:
    ~MSimplifyImproperFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MSimplifyingNumericFractionsGenerator::serialize(ar); }
};
