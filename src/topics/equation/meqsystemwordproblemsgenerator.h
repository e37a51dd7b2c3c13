#pragma once

// Word problems that two linear equations answer: two counts to find from two totals (animals and
// legs, a purchase of two items, a school store's sales, the vehicles of a field trip, printing
// presses, a kitchen-supplies shop). The answer names both counts; the wrong answers are nearby
// counts that mostly keep the story's total.

#include "cstring.h"
#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MExpression;
class MMathList;
class OvxFormRecord;

// The eight settings, in archive order.
struct MEqSystemWordProblemsSettings
{
    int multipleChoice = 0;
    int numberType = 0;  // 0 integers, 1 decimals when possible
    int halfPageWide = 1;
    int useAnimalsProblems = 1;
    int usePurchaseProblems = 1;
    int useTransportationProblems = 1;
    int usePrintingPressProblems = 0;
    int useForksAndSpoonsProblems = 0;

    // Every problem type off (which no dialog stores) turns animals and legs on, as the dialog does.
    void clamp();
};

class MEqSystemWordProblemsOptions : public MQueryOptions, public MEqSystemWordProblemsSettings
{
    Q_OBJECT

public:
    explicit MEqSystemWordProblemsOptions(QWidget* parent = nullptr);
    ~MEqSystemWordProblemsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MEqSystemWordProblemsGenerator
    : public MSettingsGenerator<MEqSystemWordProblemsSettings, MEqSystemWordProblemsOptions>
{
    VELTO_DECLARE_SERIAL(MEqSystemWordProblemsGenerator)

public:
    static constexpr int IdentityKind = 181;
    static constexpr int ArchiveVersion = 1;

    MEqSystemWordProblemsGenerator();
    ~MEqSystemWordProblemsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;
    // A question made on another page gets the story wrapped to this page's width (a column's or
    // the page's, as the set wraps its stories).
    bool fitFiguresToPage(MExpQuestion* question) override;

    // One problem: the story into question, the answer sentence into answer, identity gets the
    // kind (1, 11, 12, 21, 31 or 41) and its five values. False when the attempts ran out.
    bool makeProblem(MMathList& question, MMathList& answer, int identity[6]);
    // Choices 1 to 4 from the two counts, changed in place. False when the attempts ran out.
    bool addDistractors(MExpQuestion* question);

    // The problem builders; ids are the five identity values.
    bool makeAnimalsProblem(MMathList& question, MMathList& answer, int ids[5]);
    bool makePurchaseProblem(MMathList& question, MMathList& answer, int ids[5]);
    bool makeStoreSalesProblem(MMathList& question, MMathList& answer, int ids[5]);
    bool makeFieldTripProblem(MMathList& question, MMathList& answer, int ids[5]);
    bool makePrintingPressProblem(MMathList& question, MMathList& answer, int ids[5]);
    bool makeKitchenSuppliesProblem(MMathList& question, MMathList& answer, int ids[5]);

private:
    // The width a story of these settings is set out to: a column's, or the page's.
    static int storyWidth(const MEqSystemWordProblemsSettings& settings);
    // A price in [lo, hi] of the problem's price kind; value1000 is its value × 1000.
    MExpression drawPrice(int lo, int hi, int& value1000) const;
    // The person's name with "'" or "'s".
    CString ownerPossessive() const;
    void finishProblem(MMathList& question, MMathList& answer, const CString& story, const CString& answerText);

    // The problem being made.
    CString m_personName;
    CString m_subjectPronoun;
    CString m_possessivePronoun;
    CString m_subjectPronounCapitalized;
    CString m_possessivePronounCapitalized;
    double m_answerValue1 = 0.0;
    double m_answerValue2 = 0.0;
    double m_answerTotal = 0.0;
    CString m_answerSuffix1;
    CString m_answerSuffix2;
    int m_priceKind = 0;
    int m_questionWidth = 0;

    MAttemptBudget m_attempts;
};
