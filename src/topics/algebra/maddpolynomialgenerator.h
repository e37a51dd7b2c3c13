#pragma once

// Sums and differences of two or three polynomials in one or two letters, all of whose terms come
// from one small pool of monomials so that the addends share like terms; the answer is the
// collected result in descending degree.

#include "coefficientlimit.h"
#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

#include <vector>

class OvxFormRecord;

// The eleven settings, in archive order.
struct MAddPolynomialSettings
{
    int questionType = 0;      // 0 free response, 1 multiple choice
    int sizeOfNumbers = 2;     // coefficientLimitOfIndex (8)
    int numberFormat = 0;      // 0 integers, 1 fractions, 2 decimals
    int operations = 2;        // 0 addition only, 1 subtraction only, 2 both
    int leadCoefPositive = 1;  // every addend's first written coefficient is positive
    int useParentheses = 1;    // every addend stays a group of its own
    int twoVariables = 0;
    int maxDegreeIndex = 1;    // largest exponent of a letter - 3
    int firstAddendTerms = 0;  // terms - 2
    int secondAddendTerms = 0; // terms - 2
    int thirdAddendTerms = 0;  // 0 none, else terms - 1

    // Every field but the size index brought into what the options dialog offers (the size index
    // keeps its limit 13 outside the table).
    void clamp();
};

class MAddPolynomialOptions : public MQueryOptions, public MAddPolynomialSettings
{
    Q_OBJECT

public:
    explicit MAddPolynomialOptions(QWidget* parent = nullptr);
    ~MAddPolynomialOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MAddPolynomialGenerator
    : public MSettingsGenerator<MAddPolynomialSettings, MAddPolynomialOptions, &MAddPolynomialSettings::questionType>,
      public MCoefficientSizeSource
{
    VELTO_DECLARE_SERIAL(MAddPolynomialGenerator)

public:
    MAddPolynomialGenerator();
    ~MAddPolynomialGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out (settings that admit no question).
    MExpQuestion* generateQuestion() override;
    int sizeOfNumbersIndex() const override { return current().sizeOfNumbers; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 110;
    // Draws of one wrong answer that look for its numbers written as the key's are.
    static constexpr int UnlikeFormDraws = 12;

private:
    // The size of the monomial pool for the current settings.
    int monomialCount() const;
    // The pool of the question; false when the attempts ran out.
    bool buildMonomials();
    // One addend of terms pool entries in random order, each coefficient recorded.
    MExpression buildPolynomial(int terms);
    // The two or three addends joined by the drawn operations.
    MExpression buildQuestionExpression();
    void record(int value);

    std::vector<MExpression> m_pool;
    // The drawn coefficients (value x 1000), in drawing order.
    int m_identity[12] = {};
    int m_identityCount = 0;
    mutable MAttemptBudget m_attempts;
};
