#pragma once

// Converting between fractions, decimals and percents: a number given in one form is to be written
// in another, exactly (repeating decimals, fractional parts of a percent) or rounded. Five thin
// subclasses preset the direction for their catalogue entries.

#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathList;
class OvxFormRecord;

// Forms of a number.
enum MConversionForm : int { ConversionPercents = 0, ConversionDecimals = 1, ConversionFractions = 2 };

// The seven settings, in stored order.
struct MFractionsDecimalsPercentsSettings
{
    int m_bMultipleChoice = 0;
    int m_nAccuracy = 0;       // 0 repeating decimals, 1 fractional parts, 2 tenth of a % / thousandths, 3 whole % / hundredths
    int m_nConvertFrom = ConversionFractions;
    int m_nConvertTo = ConversionPercents;
    int m_bBigPercents = 0;    // above 100 % (above 1)
    int m_bSmallPercents = 1;  // below 1 % (below 0.01)
    int m_bSpecialValues = 1;  // favour halves, thirds, fourths, ...

    // A stored accuracy outside 0..3 becomes 0, a form outside 0..2 the class default, and the same
    // form on both sides moves the asked form as the dialog does.
    void clamp();
    // The asked form moved off the given one: percents to fractions, decimals to percents,
    // fractions to decimals.
    void separateForms();
};

class MFractionsDecimalsPercentsOptions : public MQueryOptions, public MFractionsDecimalsPercentsSettings
{
    Q_OBJECT

public:
    explicit MFractionsDecimalsPercentsOptions(QWidget* parent = nullptr);
    ~MFractionsDecimalsPercentsOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    // Keeps the two forms apart, enables and relabels the controls for the direction and corrects
    // an accuracy the direction does not offer; the fields then show in the controls.
    void applyConversionRules();

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MFractionsDecimalsPercentsGenerator
    : public MSettingsGenerator<MFractionsDecimalsPercentsSettings, MFractionsDecimalsPercentsOptions,
                                &MFractionsDecimalsPercentsSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MFractionsDecimalsPercentsGenerator)

public:
    MFractionsDecimalsPercentsGenerator();
    ~MFractionsDecimalsPercentsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // Empties out and writes value in the asked form under the accuracy of the current settings.
    void writeInTargetForm(const MExpression& value, MMathList* out) const;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 162;

protected:
    // Sets m_value.
    void pickValue();
    // Values for the percent/decimal pair: an integer over a power of ten.
    MExpression pickPowerOfTenValue(int magnitude);
    // Values given as percents or decimals (other pairs).
    MExpression pickExactValue(int magnitude);
    // Values given as fractions.
    MExpression pickFractionValue(int magnitude);
    // The question's number, the answer, and identity ints 0..2; false when the attempts ran out.
    bool buildQuestion(MMathList* question, MMathList* answer, int identity[3]);
    // One distractor modelled on a conversion mistake.
    void writeWrongAnswer(MMathList* out);

    MExpression m_value;
    MAttemptBudget m_attempts;

private:
    // pickExactValue, or for given fractions its variant with other denominators and simpler
    // fractions favoured more.
    MExpression exactValue(int magnitude, bool givenFractions);
};

class MFractionToDecimalGenerator : public MFractionsDecimalsPercentsGenerator
{
    VELTO_DECLARE_SERIAL(MFractionToDecimalGenerator)
public:
    ~MFractionToDecimalGenerator() override = default;
    void serialize(CArchive& ar) override { MFractionsDecimalsPercentsGenerator::serialize(ar); }
};

class MDecimalToFractionGenerator : public MFractionsDecimalsPercentsGenerator
{
    VELTO_DECLARE_SERIAL(MDecimalToFractionGenerator)
public:
    ~MDecimalToFractionGenerator() override = default;
    void serialize(CArchive& ar) override { MFractionsDecimalsPercentsGenerator::serialize(ar); }
};

class MDecimalToPercentGenerator : public MFractionsDecimalsPercentsGenerator
{
    VELTO_DECLARE_SERIAL(MDecimalToPercentGenerator)
public:
    ~MDecimalToPercentGenerator() override = default;
    void serialize(CArchive& ar) override { MFractionsDecimalsPercentsGenerator::serialize(ar); }
};

class MPercentToDecimalGenerator : public MFractionsDecimalsPercentsGenerator
{
    VELTO_DECLARE_SERIAL(MPercentToDecimalGenerator)
public:
    ~MPercentToDecimalGenerator() override = default;
    void serialize(CArchive& ar) override { MFractionsDecimalsPercentsGenerator::serialize(ar); }
};

class MPercentToFractionGenerator : public MFractionsDecimalsPercentsGenerator
{
    VELTO_DECLARE_SERIAL(MPercentToFractionGenerator)
public:
    ~MPercentToFractionGenerator() override = default;
    void serialize(CArchive& ar) override { MFractionsDecimalsPercentsGenerator::serialize(ar); }
};
