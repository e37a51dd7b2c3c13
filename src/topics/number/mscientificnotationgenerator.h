#pragma once

// Questions that rewrite one number between standard notation and scientific notation, with
// numbers that may be almost in scientific notation (17 x 10^2).

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MExpression;
class MMathObject;
class MSciNumber;
class OvxFormRecord;

// The four settings, in archive order.
struct MScientificNotationSettings
{
    int multipleChoice = 0;
    int sizeIndex = 3;       // slider 0..8: exponents up to sizeIndex + 2
    int notation = 0;        // 0 write in scientific notation, 1 write in standard notation
    int includeAlmost = 0;   // some numbers are drawn almost in scientific notation

    // Every stored value has a meaning (a size outside the slider's range gives E = 5), so
    // loading keeps them all.
    void clamp() {}
};

class MScientificNotationOptions : public MQueryOptions, public MScientificNotationSettings
{
    Q_OBJECT

public:
    explicit MScientificNotationOptions(QWidget* parent = nullptr);
    ~MScientificNotationOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MScientificNotationGenerator
    : public MSettingsGenerator<MScientificNotationSettings, MScientificNotationOptions>
{
    VELTO_DECLARE_SERIAL(MScientificNotationGenerator)

public:
    MScientificNotationGenerator();
    ~MScientificNotationGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the choices could not be filled within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The question and answer of a new number, the number (normalised in scientific direction) and
    // the identity values {notation, key}.
    void makeProblem(MMathObject* question, MMathObject* answer, MSciNumber* number, int identity[2]) const;
    // The question and answer of a number as drawn (almost: moved out of the normal range) in one
    // direction: standard notation (1) or scientific notation (any other value). number gets the
    // number the wrong answers start from, normalised in scientific direction.
    static void writeProblem(const MSciNumber& drawn, bool almost, int notation, MMathObject* question,
                             MMathObject* answer, MSciNumber* number);

    static constexpr int IdentityKind = 147;
    static constexpr int AlmostPercent = 16;

private:
    // Every distractor offered takes an attempt (reset per question).
    MAttemptBudget m_attempts;
};
