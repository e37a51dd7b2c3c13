#pragma once

// Word problems that one inverse operation answers: a short story about a person (money received
// or spent, change, distances run, ages, cups of an ingredient, prizes, prices, packages, a fraction
// of a cost, a weight or the muffins, a shared bill, found money, a field's area) ending in a
// question. Kinds 1 to 10 are solved by adding or subtracting, kinds 51 to 59 by multiplying or
// dividing; the amounts are integers, decimals or mixed numbers as the settings allow.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"
#include "mwordproblemdata.h"

class MMathList;
class OvxFormRecord;

// The five settings, in archive order.
struct MOneStepWordProblemsSettings
{
    int multipleChoice = 0;
    int complexity = 2;     // 0 adding or subtracting, 1 multiplying or dividing, 2 any
    int useIntegers = 1;
    int useDecimals = 1;
    int useFractions = 1;

    // Every number type off (which no dialog stores) turns integers on, as the dialog does.
    void clamp();
};

// The options dialog; its settings fields are the copy every question is generated from.
class MOneStepWordProblemsOptions : public MQueryOptions, public MOneStepWordProblemsSettings
{
    Q_OBJECT

public:
    explicit MOneStepWordProblemsOptions(QWidget* parent = nullptr);
    ~MOneStepWordProblemsOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MOneStepWordProblemsGenerator
    : public MSettingsGenerator<MOneStepWordProblemsSettings, MOneStepWordProblemsOptions>
{
    VELTO_DECLARE_SERIAL(MOneStepWordProblemsGenerator)

public:
    static constexpr int IdentityKind = 179;
    static constexpr int ArchiveVersion = 1;

    MOneStepWordProblemsGenerator();
    ~MOneStepWordProblemsGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question comes within the attempt budget.
    MExpQuestion* generateQuestion() override;
    // The story set out to the width of a column on the page.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // One problem: the record reset, an allowed kind drawn, the person drawn, then the kind's
    // builder. identity receives the kind code, the builder's three values and 0. False when the
    // attempts ran out.
    bool makeProblem(MMathList& question, MMathList& answer, int identity[5]);

private:
    // The allowed kind for the settings (1..10 or 51..59); 0 when the attempts ran out.
    int drawProblemKind(const MOneStepWordProblemsSettings& st);
    // The amounts' number kind: 1 decimal or 3 integer; 4 mixed number or 3 integer.
    int decimalRuleKind(const MOneStepWordProblemsSettings& st);
    int mixedNumberRuleKind(const MOneStepWordProblemsSettings& st);

    // The builders: the sentence, the answer, three identity values and the record's fields.
    bool buildMoneyReceived(MMathList& question, MMathList& answer, int ids[3]);
    bool buildChange(MMathList& question, MMathList& answer, int ids[3]);
    bool buildDistance(MMathList& question, MMathList& answer, int ids[3], bool more);
    bool buildAge(MMathList& question, MMathList& answer, int ids[3], bool future);
    bool buildCups(MMathList& question, MMathList& answer, int ids[3], bool extra);
    bool buildMoneyBefore(MMathList& question, MMathList& answer, int ids[3]);
    bool buildPrizes(MMathList& question, MMathList& answer, int ids[3]);
    bool buildPriceOfOne(MMathList& question, MMathList& answer, int ids[3]);
    bool buildPackages(MMathList& question, MMathList& answer, int ids[3]);
    bool buildPresentCost(MMathList& question, MMathList& answer, int ids[3]);
    bool buildPackageWeight(MMathList& question, MMathList& answer, int ids[3]);
    bool buildMuffins(MMathList& question, MMathList& answer, int ids[3], bool left);
    bool buildSharedBill(MMathList& question, MMathList& answer, int ids[3]);
    bool buildFoundMoney(MMathList& question, MMathList& answer, int ids[3]);
    bool buildFieldArea(MMathList& question, MMathList& answer, int ids[3]);

    // A fraction n/d with 3 <= d <= 10, 2 <= n < d and n prime to d; false when the attempts ran
    // out.
    bool drawProperFraction(int& n, int& d);

    // The problem being made: its person, answer and wrong answers.
    MWordProblemData m_problem;
    // Every redraw of the question being made takes an attempt (restarted per question).
    MAttemptBudget m_attempts;
};
