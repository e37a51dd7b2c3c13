#pragma once

// Writing numerals in words and words as numerals, for whole numbers and decimals. Three thin
// subclasses differ only in the settings their factories preset.

#include "cstring.h"
#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mstandardqueryoptions.h"

class OvxFormRecord;

// The seven settings, in archive order.
struct MWritingWholeNumbersSettings
{
    int multipleChoice = 0;
    int complexity = 5;   // 0 (mostly zeros after the first digit) to 10 (no zeros)
    int highPlace = 2;    // 0 trillions, 1 billions, 2 millions, 3 thousands, 4 hundreds, 5 tenths
    int lowPlace = 0;     // number of decimals: 0 ones ... 9 billionths
    int useCommas = 1;
    int useSpaces = 0;
    int reading = 0;      // 0 the numeral is given, 1 the words are given

    // The ranges the options dialog can set, and its rule that a number below one has at least two
    // decimals when the stored lowest place is ones. The complexity keeps any value: outside 0 to
    // 10 it means 13 % zeros.
    void clamp();
    // Chance in percent that a digit after the first is 0.
    int zeroPercent() const;
};

class MWritingWholeNumbersOptions : public MQueryOptions, public MWritingWholeNumbersSettings
{
    Q_OBJECT

public:
    explicit MWritingWholeNumbersOptions(QWidget* parent = nullptr);
    ~MWritingWholeNumbersOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    // The highest and lowest place keep each other possible: tenths as the highest needs
    // hundredths or lower; ones as the lowest needs hundreds or higher.
    void OnCbnSelchangeHigh(int index);
    void OnCbnSelchangeLow(int index);

private:
    OvxFormRecord* m_record = nullptr;
};

class MWritingWholeNumbersGenerator
    : public MSettingsGenerator<MWritingWholeNumbersSettings, MWritingWholeNumbersOptions>
{
    VELTO_DECLARE_SERIAL(MWritingWholeNumbersGenerator)

public:
    MWritingWholeNumbersGenerator();
    ~MWritingWholeNumbersGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The digit text of the last question, without separators.
    const CString& numberText() const { return m_numberText; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 165;
    // Words are broken into lines this wide (twips); every question has this space after it.
    static constexpr int WordsWidth = 4320;
    static constexpr int SpaceAfter = 700;

protected:
    void makeNumber(CString* questionText, CString* answerText, int identity[6]);
    // One wrong answer in the form of the answer (words or numeral); its value as digits to
    // value, or empty when only its words say it.
    CString makeWrongNumber(QString* value);
    void numberIdentity(int identity[6]) const;

    // The number of the question being made, without separators, and its digit counts.
    CString m_numberText;
    int m_wholeDigits = 0;
    int m_decimalDigits = 0;
    MAttemptBudget m_attempts;
};

class MReadingWholeNumbersGenerator : public MWritingWholeNumbersGenerator
{
    VELTO_DECLARE_SERIAL(MReadingWholeNumbersGenerator)
public:
    ~MReadingWholeNumbersGenerator() override = default;
};

class MWritingDecimalsGenerator : public MWritingWholeNumbersGenerator
{
    VELTO_DECLARE_SERIAL(MWritingDecimalsGenerator)
public:
    ~MWritingDecimalsGenerator() override = default;
};

class MReadingDecimalsGenerator : public MWritingWholeNumbersGenerator
{
    VELTO_DECLARE_SERIAL(MReadingDecimalsGenerator)
public:
    ~MReadingDecimalsGenerator() override = default;
};
