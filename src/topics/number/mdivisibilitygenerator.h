#pragma once

// Divisibility of whole numbers: whether a number is divisible by one divisor ("Yes" or "No"), or
// which of the divisors 2, 3, 5, [6], [9], 10 divide a number.

#include "cstring.h"
#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

#include <vector>

class MMathList;
class OvxFormRecord;

// The five settings; the archive stores them in the order multipleChoice, sizeIndex, useRuleFor6,
// useRuleFor9, complexity.
struct MDivisibilitySettings
{
    int multipleChoice = 0;
    int sizeIndex = 3;     // index into the largest numbers 25 ... 10000
    int complexity = 0;    // 0 one divisor, 1 the divisibility rules
    int useRuleFor6 = 0;
    int useRuleFor9 = 1;

    // The switches brought into what the dialog can set; sizeIndex stays (13 beyond the table).
    void clamp();
    // The largest number of the size; 13 for an index outside 0 ... 9.
    int largestNumber() const;
    // 2, 3, 5, [6], [9], 10.
    std::vector<int> divisors() const;
    // "2, 3, 5, 9, 10".
    CString divisorListText() const;
};

class MDivisibilityOptions : public MQueryOptions, public MDivisibilitySettings
{
    Q_OBJECT

public:
    explicit MDivisibilityOptions(QWidget* parent = nullptr);
    ~MDivisibilityOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MDivisibilityGenerator : public MSettingsGenerator<MDivisibilitySettings, MDivisibilityOptions>
{
    VELTO_DECLARE_SERIAL(MDivisibilityGenerator)

public:
    MDivisibilityGenerator();
    ~MDivisibilityGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // For the dialog's current settings.
    int largestNumber() const;
    // One of twelve wrong divisor lists, without 6 or 9 where their rule is off.
    CString randomDivisorListChoice() const;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 158;

private:
    // Each fills the question and answer lists, the prompt, the identity ints and the set's texts;
    // false when the attempts ran out.
    bool makeSingleQuestion(MMathList& question, MMathList& answer, CString& prompt, int* identity);
    bool makeRulesQuestion(MMathList& question, MMathList& answer, CString& prompt, int* identity);

    mutable MAttemptBudget m_attempts;
};
