#pragma once

// Systems of two linear equations in x and y, one or both shown solved for y, to solve by
// substitution. The answer is the solution pair, its x alone, "Infinite number of solutions" (one
// line twice) or "No solution" (parallel lines); the wrong answers disturb the solution.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MMathList;
class MMathObject;
class MOrderedPair;
class OvxFormRecord;

// The six settings, in archive order.
struct MEqSystemSubstitutionSettings
{
    int multipleChoice = 0;
    int complexity = 1;  // 0 both equations solved for y, 1 one of them; other values neither
    int numberSize = 2;  // index of numberLimit: 0..8
    int xOnly = 0;
    int includeSpecialCases = 1;
    int includeHorizontalLines = 1;

    // Every stored value has a defined effect (an unknown size gives 13): nothing to clamp.
    void clamp() {}
};

// Solution kinds of a built system.
enum MEqSystemKind : int {
    EqSystemOneSolution = 25,
    EqSystemSameLine = 30,
    EqSystemParallel = 35,
};

// 4, 6, 8, 10, 12, 14, 20, 50, 100 for size indexes 0..8; 13 for any other.
int eqSystemNumberLimit(int numberSize);

class MEqSystemSubstitutionOptions : public MQueryOptions, public MEqSystemSubstitutionSettings
{
    Q_OBJECT

public:
    explicit MEqSystemSubstitutionOptions(QWidget* parent = nullptr);
    ~MEqSystemSubstitutionOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MEqSystemSubstitutionGenerator
    : public MSettingsGenerator<MEqSystemSubstitutionSettings, MEqSystemSubstitutionOptions>
{
    VELTO_DECLARE_SERIAL(MEqSystemSubstitutionGenerator)

public:
    static constexpr int IdentityKind = 142;
    static constexpr int ArchiveVersion = 1;

    MEqSystemSubstitutionGenerator();
    ~MEqSystemSubstitutionGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The size limit N of the current settings.
    int numberLimit() const;

    // One system: list gets the two equations one above the other, answer the answer, answerPair
    // the solution (kind 25 only), kind 25, 30 or 35, coefficients a1, b1, c1, a2, b2, c2 as built.
    // False when the attempts ran out first.
    bool buildSystem(MMathList& list, MMathObject& answer, MOrderedPair& answerPair, int& kind,
                     int coefficients[6]);

private:
    MAttemptBudget m_attempts;
};
