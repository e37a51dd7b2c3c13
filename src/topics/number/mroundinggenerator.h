#pragma once

// Rounding a number to a marked place and naming the place of a digit. One generator serves three
// topics: rounding decimals (MRoundingGenerator itself), rounding whole numbers and naming places;
// the two subclasses differ only in the settings their factories preset.
//
// A question's number is built on an 18-character digit text: ten whole digits (positions 0 to 9),
// the point (10) and seven decimals (11 to 17). A place has an index into usePlace (0 billions to
// 15 millionths) and an exponent (9 down to -6).

#include "cstring.h"
#include "mattemptbudget.h"
#include "mmathlist.h"
#include "msettingsgenerator.h"
#include "mstandardqueryoptions.h"

class OvxFormRecord;

// The digits of text from position on rounded half up (position keeps its digit, the carry runs
// left over '.', ' ' and ','; a carry past the first character puts a "1" in front), every digit
// after position set to '0'. With cutOff the text then ends before the point when the point comes
// after position, or right after position's digit when the point comes before it. A position
// without a digit after it leaves the text unchanged.
CString roundDigitText(CString text, int position, int cutOff);
// The text with the character at position underlined: up to three items, the text before it, the
// character as rich text (underline, 12 points, "Times New Roman", black) and the text after it.
MMathList underlinedDigitList(const CString& text, int position);
// wholeDigits random digits, then "." and decimalDigits random digits ("0" before the point when
// there are no whole digits); without allowZeroEnds neither the first nor the last digit is 0.
CString randomDigitsText(int wholeDigits, int decimalDigits, int allowZeroEnds);
// The number as the place-value topics show it: groupDigits for leading zeros and thousands
// commas, and with spaces a blank after the first two decimals and after every three further ones
// (1234567.8912345 -> 1,234,567.89 123 45). caret goes on pointing at the same character.
CString groupPlaceValueDigits(const CString& text, int& caret, bool commas, bool spaces);

// The six settings, in archive order.
struct MRoundingSettings
{
    static constexpr int PlaceCount = 16;

    int questionType = 0;   // 0 free response, 1 multiple choice
    // 1 where the place of that index may be marked: tenths to ten-thousandths.
    int usePlace[PlaceCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0};
    int indicateBy = 1;     // 0 the place's name after the number, 1 its digit underlined
    int useCommas = 1;
    int useSpaces = 0;
    int complexity = 1;     // 0 name the place, 1 round to it

    // Every field brought into the range the options dialog can set.
    void clamp();
    // Some whole place (index 0 to 9) may be marked.
    bool anyWholePlace() const;
    bool anyDecimalPlace() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MRoundingOptions : public MQueryOptions, public MRoundingSettings
{
    Q_OBJECT

public:
    explicit MRoundingOptions(QWidget* parent = nullptr);
    ~MRoundingOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MRoundingGenerator
    : public MSettingsGenerator<MRoundingSettings, MRoundingOptions, &MRoundingSettings::questionType>
{
    VELTO_DECLARE_SERIAL(MRoundingGenerator)

public:
    MRoundingGenerator();
    ~MRoundingGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The digit text of the last question, without separators.
    const CString& numberText() const { return m_numberText; }

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 164;

protected:
    // Steps of a question, on the dialog's settings. False when the attempts ran out.
    bool choosePlace();
    bool buildNumber(MMathList* question, MMathList* answer, int identity[6]);
    void shapeNumber();
    bool hasWholePlace() const;
    // Choices 1 to 4 of the question being made; false when the attempts ran out first.
    bool addNamingDistractors(MExpQuestion* question);
    bool addRoundingDistractors(MExpQuestion* question);

    // The question being made: its digit text, its answer as shown, the marked place's exponent
    // and the position of its digit in the digit text. Every question overwrites them.
    CString m_numberText;
    CString m_answerText;
    int m_placeExponent = 0;
    int m_placeIndex = 9;
    MAttemptBudget m_attempts;
};

class MRoundingIntegersGenerator : public MRoundingGenerator
{
    VELTO_DECLARE_SERIAL(MRoundingIntegersGenerator)
public:
    ~MRoundingIntegersGenerator() override = default;
};

class MNamingPlacesGenerator : public MRoundingGenerator
{
    VELTO_DECLARE_SERIAL(MNamingPlacesGenerator)
public:
    ~MNamingPlacesGenerator() override = default;
};
