#pragma once

// Factors of a whole number or a monomial: the list of all positive factors, the prime
// factorization without exponents or the prime-power factorization. The thin subclass starts on
// the prime factorization of monomials.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathObject;
class OvxFormRecord;

// The six settings, in archive order except useNegatives, which the archive stores before
// sizeIndex.
struct MFactoringSettings
{
    int multipleChoice = 0;
    int monomials = 0;      // "Factor a": 0 number, 1 monomial
    int complexity = 0;     // 0 all factors, 1 prime factorization, 2 prime-power factorization
    int sizeIndex = 4;      // index into the largest numbers 10 ... 1000
    int useNegatives = 0;
    int includePrimes = 0;

    // Every switch brought into what the dialog can set, the dialog's rule included: the list of
    // all factors is asked of numbers only. sizeIndex stays (13 beyond the table).
    void clamp();
    // The largest number of the size; 13 for an index outside 0 ... 9.
    int largestNumber() const;
};

class MFactoringOptions : public MQueryOptions, public MFactoringSettings
{
    Q_OBJECT

public:
    explicit MFactoringOptions(QWidget* parent = nullptr);
    ~MFactoringOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MFactoringGenerator : public MSettingsGenerator<MFactoringSettings, MFactoringOptions>
{
    VELTO_DECLARE_SERIAL(MFactoringGenerator)

public:
    MFactoringGenerator();
    ~MFactoringGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // For the dialog's current settings.
    int largestNumber() const;

    // The expression to factor and its number (a monomial's coefficient) and degree; false when
    // the attempts ran out.
    bool makeNumber(MExpression& expression, int& n, int& degree);
    // The expression, its answer and its identity ints (complexity, monomials, n x 1000, degree);
    // false when the attempts ran out.
    bool makeProblem(MExpression& expression, MMathObject& answer, int& n, int* identity);
    // A wrong answer made from expression and n, which the factorization kinds change in place
    // (each distractor starts from what the previous one left). False when the attempts ran out.
    bool makeDistractor(MExpression& expression, int& n, MMathObject& out);
    // "1", the factors of |n| with one wrong factor w (not a factor, below |n|) in its place;
    // "0" for |n| <= 1, empty when the attempts ran out.
    CString factorListWithWrongFactor(int n);

    // A number whose factorization distractors grew beyond this starts again from the question's
    // number, so that repeated changes stay within 32 bits.
    static constexpr int LargestChangedNumber = 10000000;
    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 159;

private:
    // "Factor a" monomial; the list of all factors is asked of numbers only.
    bool factorsMonomials() const;
    // Multiplies by the second letter (when there is one, half of the time) or else the first.
    void multiplyByALetter(MExpression& expression) const;

    // The letters of the monomial being built (the constant 1 until chosen); the third is drawn
    // but not used.
    MExpression m_variables[3];
    // The question's own expression and number, where a runaway distractor starts again.
    MExpression m_questionExpression;
    int m_questionNumber = 0;
    mutable MAttemptBudget m_attempts;
};

class MFactoringMonomialsGenerator : public MFactoringGenerator
{
    VELTO_DECLARE_SERIAL(MFactoringMonomialsGenerator)
public:
    ~MFactoringMonomialsGenerator() override = default;
    void serialize(CArchive& ar) override { MFactoringGenerator::serialize(ar); }
};
