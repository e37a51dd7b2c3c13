#pragma once

// Simplifying with the properties of exponents: products, quotients and powers of monomials (or of
// powers of one number) whose answer is the simplified form. Three thin subclasses are the same
// topic with other starting options and titles.

#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class OvxFormRecord;

// The ten settings with the generator's defaults.
struct MExponentSettings
{
    int multipleChoice = 0;       // 1 multiple choice, 0 free response
    int numberSize = 2;           // index 0..8 of numberLimit
    int useVariables = 1;         // 0 powers of one number, 1 algebraic expressions
    int variablesIndex = 0;       // 0, 1, 2: one, two or three letters
    int productProperty = 1;
    int powerProperty = 0;
    int quotientProperty = 0;
    int useNegativeExponents = 0;
    int useZeroExponent = 0;
    int avoidNegatives = 1;       // bases and coefficients are positive

    // Flags and choices brought into range; with no property and no negative exponents the product
    // property is turned on, as the dialog does (a term could otherwise never be made).
    void clamp();
    // The largest exponent and the base of the coefficient bound.
    int numberLimit() const;
    // The bound g: coefficients lie in [1, 2g] or in [-2g, 2g] without 0.
    int coefficientBound() const;
    bool anyProperty() const { return productProperty || powerProperty || quotientProperty; }
};

class MExponentOptions : public MQueryOptions, public MExponentSettings
{
    Q_OBJECT

public:
    explicit MExponentOptions(QWidget* parent = nullptr);
    ~MExponentOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MExponentGenerator : public MSettingsGenerator<MExponentSettings, MExponentOptions>
{
    VELTO_DECLARE_SERIAL(MExponentGenerator)

public:
    MExponentGenerator();
    ~MExponentGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out.
    MExpQuestion* generateQuestion() override;

    // From the settings generation reads (the dialog's copy).
    int numberLimit() const { return current().numberLimit(); }

    // The set's title for the three property flags and the mode.
    static CString titleFor(const MExponentSettings& s);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 146;

private:
    struct Identity
    {
        int values[6] = {};
    };

    // A random exponent; a power node's exponent is never 1. False when the attempts ran out.
    bool randomExponent(int* out, bool powerNode);
    // A coefficient (or numeric base) by the bound; its value goes to value.
    void randomCoefficient(MExpression& out, int* value);
    bool randomTerm(MExpression& out);
    bool buildShape(MExpression& out, int a, int b, int c, bool powerBase);
    bool randomProblemShape(MExpression& out);
    bool makeProblem(MExpression& question, MExpression& answer, Identity* identity, bool first);

    MExpression m_variable1;
    MExpression m_variable2;
    MExpression m_variable3;
    MExpression m_numericBase;
    int m_termSignature = 0;
    int m_previousTermSignature = 0;
    MAttemptBudget m_attempts;
};

class MDividingExponentsGenerator : public MExponentGenerator
{
    VELTO_DECLARE_SERIAL(MDividingExponentsGenerator)
public:
    ~MDividingExponentsGenerator() override = default;
    void serialize(CArchive& ar) override { MExponentGenerator::serialize(ar); }
};

class MNegativeExponentsGenerator : public MExponentGenerator
{
    VELTO_DECLARE_SERIAL(MNegativeExponentsGenerator)
public:
    ~MNegativeExponentsGenerator() override = default;
    void serialize(CArchive& ar) override { MExponentGenerator::serialize(ar); }
};

class MPowerPropertyGenerator : public MExponentGenerator
{
    VELTO_DECLARE_SERIAL(MPowerPropertyGenerator)
public:
    ~MPowerPropertyGenerator() override = default;
    void serialize(CArchive& ar) override { MExponentGenerator::serialize(ar); }
};
