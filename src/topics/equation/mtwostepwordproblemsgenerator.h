#pragma once

// Story problems whose solution is a two-step linear equation: thirteen kinds in five equation
// shapes (2x + 5 = 10, x/2 + 5 = 10, (x + 5)/2 = 10, 2(x + 5) = 10, 10 - 2x = 10), with money in
// whole dollars or in cents. The answer is one text; the wrong answers are the kind's typical
// mistakes, then values walking away from the answer.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"
#include "mwordproblemdata.h"

class MExpression;
class MMathList;
class OvxFormRecord;

// The seven settings, in archive order.
struct MTwoStepWordProblemsSettings
{
    int p_bMultipleChoice = 0;
    int p_nNumberFormat = 0;   // 0 integers, 1 decimals when possible
    int p_bIncludeType1 = 1;   // 2x + 5 = 10: kinds 1 to 5
    int p_bIncludeType2 = 1;   // x/2 + 5 = 10: kinds 21, 22
    int p_bIncludeType3 = 1;   // (x + 5) / 2 = 10: kinds 41, 42
    int p_bIncludeType4 = 0;   // 2(x+5) = 10: kinds 61, 62
    int p_bIncludeType5 = 1;   // 10 - 2x = 10: kinds 81, 82

    // The dialog's rule: with every shape off the first is switched on.
    void clamp();
};

class MTwoStepWordProblemsOptions : public MQueryOptions, public MTwoStepWordProblemsSettings
{
    Q_OBJECT

public:
    explicit MTwoStepWordProblemsOptions(QWidget* parent = nullptr);
    ~MTwoStepWordProblemsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MTwoStepWordProblemsGenerator
    : public MSettingsGenerator<MTwoStepWordProblemsSettings, MTwoStepWordProblemsOptions,
                                &MTwoStepWordProblemsSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MTwoStepWordProblemsGenerator)

public:
    static constexpr int IdentityKind = 180;
    static constexpr int ArchiveVersion = 1;

    MTwoStepWordProblemsGenerator();
    ~MTwoStepWordProblemsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;
    // The story set out to the width of a column on the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // One problem: the story into question, the answer text into answer, and the record (kind code,
    // then the kind's drawn values; the rest 0). False when the attempts ran out first.
    bool buildWordProblem(MMathList& question, MMathList& answer, int identity[6]);
    // Choices 1 to 4 of a question whose choice 0 is the answer: the typical mistakes, then the
    // chain of nearby values. False when the attempts ran out first.
    bool addDistractors(MExpQuestion& question);

    // The problem state of the last problem built.
    const MWordProblemData& problem() const { return m_problem; }

private:
    // value* receive the drawn values as the record stores them (×1000 for amounts).
    bool buildMagazineProblem(MMathList& question, MMathList& answer, int* values);
    bool buildMoneyLeftProblem(MMathList& question, MMathList& answer, int* values);
    bool buildBikeRentalProblem(MMathList& question, MMathList& answer, int* values);
    bool buildFieldTripProblem(MMathList& question, MMathList& answer, int* values);
    bool buildConsecutiveNumbersProblem(MMathList& question, MMathList& answer, int* values);
    bool buildHalfSoldProblem(MMathList& question, MMathList& answer, int* values);
    bool buildAllowanceProblem(MMathList& question, MMathList& answer, int* values);
    bool buildHalfLostProblem(MMathList& question, MMathList& answer, int* values);
    bool buildCandyShareProblem(MMathList& question, MMathList& answer, int* values);
    bool buildNoteCardsProblem(MMathList& question, MMathList& answer, int* values);
    bool buildPieSaleProblem(MMathList& question, MMathList& answer, int* values);
    bool buildPrizesGivenProblem(MMathList& question, MMathList& answer, int* values);
    bool buildAgePuzzleProblem(MMathList& question, MMathList& answer, int* values);

    // An amount of the problem's number kind and places in [lo, hi], not 0; value gets it × 1000.
    MExpression decimalAmount(int lo, int hi, int& value) const;
    // A whole amount in [lo, hi]; value gets it × 1000.
    MExpression integerAmount(int lo, int hi, int& value) const;
    // The problem's number kind after the number format: 1 decimals, else 3.
    int formatNumberKind() const;

    MWordProblemData m_problem;
    CString m_objectPronoun;
    int m_decimalPlaces = 1;
    mutable MAttemptBudget m_attempts;
};

// The class record's factory: a new set, null when it cannot be allocated.
CObject* newTwoStepWordProblemsGenerator();
