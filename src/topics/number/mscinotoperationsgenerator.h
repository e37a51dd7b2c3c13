#pragma once

// Products, quotients and integer powers of numbers in scientific notation, each answered in
// scientific notation. The dialog offers products only; a stored set may ask for the others.

#include "mattemptbudget.h"
#include "mqueryoptions.h"
#include "mscinumber.h"
#include "msettingsgenerator.h"

class MExpression;
class MMathObject;
class OvxFormRecord;

// The four settings, in archive order (the layout of the writing topic's settings).
struct MSciNotOperationsSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;       // slider 0..8: exponents up to sizeIndex + 2
    int operation = 0;       // 0 products, 1 quotients, 3 mixed, 2 and any other value powers
    int includeAlmost = 0;   // operands may be drawn almost in scientific notation

    // Every stored value has a meaning, so loading keeps them all.
    void clamp() {}
};

class MSciNotOperationsOptions : public MQueryOptions, public MSciNotOperationsSettings
{
    Q_OBJECT

public:
    explicit MSciNotOperationsOptions(QWidget* parent = nullptr);
    ~MSciNotOperationsOptions() override;

    // No control carries the operation: it keeps its value.
    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSciNotOperationsGenerator : public MSettingsGenerator<MSciNotOperationsSettings, MSciNotOperationsOptions>
{
    VELTO_DECLARE_SERIAL(MSciNotOperationsGenerator)

public:
    // The operation a question asks for.
    enum Operation { Product = 1, Quotient = 2, Power = 3 };

    MSciNotOperationsGenerator();
    ~MSciNotOperationsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the choices could not be filled within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // A new problem: the question expression shown, the answer, the operands a and b, the result r (in
    // scientific notation), the power p, and the identity values {operation, key(a), key(b) or p}.
    // False when the attempts ran out.
    bool makeProblem(MExpression* shown, MMathObject* answer, MSciNumber* a, MSciNumber* b, MSciNumber* r, int* p,
                     int identity[3]);

    // The result of the operation made (Product, Quotient or Power) in scientific notation: rounded
    // to three decimals of the mantissa, a mantissa of 10 written as 1 with the next exponent.
    static MSciNumber result(int made, const MSciNumber& a, const MSciNumber& b, int p);
    // The question: (a)(b) side by side, a over b, or (a)^p.
    static MExpression question(int made, const MSciNumber& a, const MSciNumber& b, int p);
    // The wrong answer of the other operation: a / b for a product, a x b for a quotient; for a
    // power, working with the mantissa of a not raised to the power.
    static MSciNumber wrongOperation(int made, const MSciNumber& a, const MSciNumber& b, const MSciNumber& working);

    static constexpr int IdentityKind = 148;
    static constexpr int AlmostPercent = 12;

private:
    // Every distractor offered takes an attempt (reset per question).
    MAttemptBudget m_attempts;
};
