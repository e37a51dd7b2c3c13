#pragma once

// Proportion word problems written as sentences about a person, money and things: exchange rates
// between dollars and a foreign currency, how many items a sum of money buys, and a shape enlarged
// or reduced by a whole factor. Integers, or decimals with tenths (prices also cents).

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"
#include "mwordproblemdata.h"

class MMathList;
class OvxFormRecord;

// The seven settings (stored in another order, see serialize).
struct MProportionWordProblemsSettings
{
    int m_bMultipleChoice = 0;
    int m_bUseDecimals = 0;
    int m_nSizeIndex = 3;              // 0..9, see wordProblemSizeLimit
    int m_bExchangeRateProblems = 1;
    int m_bCostProblems = 1;
    int m_bEnlargementProblems = 1;
    int m_bUnitRatesOnly = 1;

    // Every kind off (which no dialog stores) turns exchange-rate problems on, as the dialog does.
    void clamp();
};

// The options dialog; its settings fields are the copy every question is generated from.
class MProportionWordProblemsOptions : public MQueryOptions, public MProportionWordProblemsSettings
{
    Q_OBJECT

public:
    explicit MProportionWordProblemsOptions(QWidget* parent = nullptr);
    ~MProportionWordProblemsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MProportionWordProblemsGenerator
    : public MSettingsGenerator<MProportionWordProblemsSettings, MProportionWordProblemsOptions,
                                &MProportionWordProblemsSettings::m_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MProportionWordProblemsGenerator)

public:
    // Kind codes, the first identity int.
    enum Kind { ExchangeRateKind = 1, CostKind = 11, EnlargementKind = 21 };
    static constexpr int IdentityKind = 183;
    static constexpr int ArchiveVersion = 1;

    MProportionWordProblemsGenerator();
    ~MProportionWordProblemsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;
    // The story set out to the width of a column on the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // The largest number a problem may show or ask for, from the dialog's size index.
    int maxWordProblemValue() const;

    // One problem: the record reset, the kind drawn among those switched on, the person drawn, then
    // the kind's builder; identity receives the kind code and the builder's four ints. False when
    // the attempts ran out.
    bool buildWordProblem(MMathList& question, MMathList& answer, int identity[5]);
    // The builders: the sentence, the answer, four identity ints and the record's wrong answers.
    bool buildCostProblem(MMathList& question, MMathList& answer, int ints[4]);
    bool buildExchangeRateProblem(MMathList& question, MMathList& answer, int ints[4]);
    bool buildEnlargementProblem(MMathList& question, MMathList& answer, int ints[4]);

private:
    // The problem being made: its person, answer and wrong answers.
    MWordProblemData m_problem;
    // Every redraw of the question being made takes an attempt (restarted per question).
    MAttemptBudget m_attempts;
};
