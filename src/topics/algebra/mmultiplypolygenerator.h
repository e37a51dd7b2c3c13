#pragma once

// Products of two polynomial factors, a monomial or a binomial times a binomial or a trinomial, in
// one or two letters; the answer is the expanded product in descending degree. Products of two
// binomials get distractors that imitate the typical multiplication errors.

#include "coefficientlimit.h"
#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class OvxFormRecord;

// The nine settings, in archive order.
struct MMultiplyPolySettings
{
    int questionType = 0;     // 0 free response, 1 multiple choice
    int sizeOfNumbers = 2;    // coefficientLimitOfIndex (8)
    int numberFormat = 0;     // 0 integers, 1 fractions, 2 decimals
    int twoVariables = 0;     // (ax + by)(cx + dy) rather than (ax + b)(cx + d)
    int diffOfSquares = 1;    // (ax + b)(ax - b) may be asked
    int perfectSquares = 1;   // (ax + b)(ax + b) is asked as (ax + b)^2
    int firstFactor = 0;      // 0 monomial, 1 binomial
    int secondFactor = 0;     // 0 binomial, 1 trinomial
    int leadCoefPositive = 1;

    // Every field but the size index brought into what the options dialog offers.
    void clamp();
};

class MMultiplyPolyOptions : public MQueryOptions, public MMultiplyPolySettings
{
    Q_OBJECT

public:
    explicit MMultiplyPolyOptions(QWidget* parent = nullptr);
    ~MMultiplyPolyOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MMultiplyPolyGenerator
    : public MSettingsGenerator<MMultiplyPolySettings, MMultiplyPolyOptions, &MMultiplyPolySettings::questionType>,
      public MCoefficientSizeSource
{
    VELTO_DECLARE_SERIAL(MMultiplyPolyGenerator)

public:
    MMultiplyPolyGenerator();
    ~MMultiplyPolyGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out (settings that admit no question).
    MExpQuestion* generateQuestion() override;
    int sizeOfNumbersIndex() const override { return current().sizeOfNumbers; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 108;

private:
    // first x second of the letters u and w (w is 1 with one letter); the coefficients of the first
    // factor go to slots 0-2, those of the second to 3-5 (a binomial uses 4 and 5), values x 1000
    // in k. Illegal when the attempts ran out.
    MExpression buildProduct(const MExpression& u, const MExpression& w, int* k, MExpression* c);

    mutable MAttemptBudget m_attempts;
};
