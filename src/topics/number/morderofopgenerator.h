#pragma once

// Questions asking for the value of an expression: numeric (two to five operations over integers,
// decimals, fractions, mixed numbers or improper fractions) or algebraic (two or three letters with
// given values). Five thin subclasses differ only in the setting their factory presets.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mstandardqueryoptions.h"

class MExpression;
struct MExactValue;
class OvxFormRecord;

// The ten settings, in archive order.
struct MOrderOfOpSettings
{
    int multipleChoice = 0;
    int numberType = 0;            // 0 integers, 1 decimals, 2 fractions, 3 mixed numbers, 4 improper fractions
    int multiplicationStyle = 0;   // 0 "2x3", 1 "(2)(3)", 2 raised dot
    int divisionStyle = 1;         // 0 fraction line, 1 division sign
    int avoidNegatives = 1;
    int useAbsoluteValue = 0;
    int algebraic = 0;
    int stepsIndex = 0;            // operations - 2
    int sizeIndex = 1;             // slider 0..5
    int parenthesizeNegatives = 1;

    // Every field brought into the range the options dialog can set.
    void clamp();
    // low to high after sizeIndex and avoidNegatives.
    void numberRangeOf(int& low, int& high) const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MOrderOfOpOptions : public MQueryOptions, public MOrderOfOpSettings
{
    Q_OBJECT

public:
    explicit MOrderOfOpOptions(QWidget* parent = nullptr);
    ~MOrderOfOpOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MOrderOfOpGenerator : public MSettingsGenerator<MOrderOfOpSettings, MOrderOfOpOptions>
{
    VELTO_DECLARE_SERIAL(MOrderOfOpGenerator)

public:
    MOrderOfOpGenerator();
    ~MOrderOfOpGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget (a setting that admits none).
    MExpQuestion* generateQuestion() override;

    // The number range of the dialog's current settings.
    void numberRange(int& low, int& high) const;

    static constexpr int ArchiveVersion = 2;

private:
    int kind() const;
    MExpression randomOperand(int limit) const;
    void pickVariables(MExpression* letters, MExpression* values) const;
    MExpression buildNumericExpression(int count, int target, bool noDivision, bool noAbsolute) const;
    MExpression buildAlgebraicExpression(int count, const MExpression* letters, const MExpression* values,
                                         bool noDivision, bool noAbsolute) const;
    bool evaluateWithValues(const MExpression& e, const MExpression* letters, const MExpression* values,
                            double* out) const;
    void applyDisplayOptions(MExpression& e) const;
    MExpression numericQuestion(int decimalLimit, double* v);
    MExpression algebraicQuestion(int decimalLimit, MExpression* letters, MExpression* values, MExpression* s,
                                  MExpression* q, MExactValue* key);
    // Some letter of e changes nothing: other values for it, the other letters kept, leave the
    // value of e as it is.
    bool hasIdleLetter(const MExpression& e, const MExpression* letters, const MExpression* values) const;
    // A letter cancels itself in e: idle in e or in a part of it (x − x, |y − y|, b²(a − a)), or
    // two terms of a sum cancel each other (m + nm² − m).
    bool hasCancellingLetter(const MExpression& e, const MExpression* letters, const MExpression* values) const;
    // A copy of e with each letter replaced by its value.
    MExpression withValues(const MExpression& e, const MExpression* letters, const MExpression* values) const;
    // The key of a question whose value (letters replaced) is valued: one number of the number
    // kind written from its exact value, which goes to key. False when the kind cannot show that
    // value exactly within decimalLimit places or it strays from the reference value.
    bool answerFor(const MExpression& valued, int decimalLimit, double reference, MExpression* answer,
                   MExactValue* key) const;
    // Choices 1 to 4: the key plus or minus a random number of the kind, computed exactly, each
    // printed in the form of keyNumber (the key as shown); values near the key in that form when
    // no random one fits. False when the attempts ran out first.
    bool addDistractors(MExpQuestion* question, const MExactValue& key, const MExpression& keyNumber) const;

    int m_variableCount = 2;
    // Every redraw of the question being made takes an attempt (reset per question).
    mutable MAttemptBudget m_attempts;
};

class MOrderOfOpDecimalsGenerator : public MOrderOfOpGenerator
{
    VELTO_DECLARE_SERIAL(MOrderOfOpDecimalsGenerator)
public:
    ~MOrderOfOpDecimalsGenerator() override = default;
    void serialize(CArchive& ar) override { MOrderOfOpGenerator::serialize(ar); }
};

class MOrderOfOpFractionsGenerator : public MOrderOfOpGenerator
{
    VELTO_DECLARE_SERIAL(MOrderOfOpFractionsGenerator)
public:
    ~MOrderOfOpFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MOrderOfOpGenerator::serialize(ar); }
};

class MOrderOfOpMixedNumbersGenerator : public MOrderOfOpGenerator
{
    VELTO_DECLARE_SERIAL(MOrderOfOpMixedNumbersGenerator)
public:
    ~MOrderOfOpMixedNumbersGenerator() override = default;
    void serialize(CArchive& ar) override { MOrderOfOpGenerator::serialize(ar); }
};

class MOrderOfOpImproperFractionsGenerator : public MOrderOfOpGenerator
{
    VELTO_DECLARE_SERIAL(MOrderOfOpImproperFractionsGenerator)
public:
    ~MOrderOfOpImproperFractionsGenerator() override = default;
    void serialize(CArchive& ar) override { MOrderOfOpGenerator::serialize(ar); }
};

class MEvaluatingExpressionsGenerator : public MOrderOfOpGenerator
{
    VELTO_DECLARE_SERIAL(MEvaluatingExpressionsGenerator)
public:
    ~MEvaluatingExpressionsGenerator() override = default;
    void serialize(CArchive& ar) override { MOrderOfOpGenerator::serialize(ar); }
};
