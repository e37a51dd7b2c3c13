#pragma once

// Questions asking for the square root of an integer, a fraction or a decimal: exact roots of
// perfect squares, or roots rounded to the nearest whole number or tenth, optionally negative.

#include "mattemptbudget.h"
#include "mexpression.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class OvxFormRecord;

// The five settings, in archive order.
struct MSquareRootSettings
{
    int multipleChoice = 0;
    int sizeIndex = 4;     // 0..9 into the table of largest radicands; a stored set may hold any value
    int numberType = 0;    // 0 integers, 1 fractions, 2 decimals
    int accuracy = 0;      // 0 perfect squares, 1 nearest whole number, 2 nearest tenth
    int useNegative = 0;   // about half of the questions ask for the negative root

    // Every stored value has a meaning (a size outside the table has its own radicand), so
    // loading keeps them all.
    void clamp() {}
    // The largest radicand and the root bound B of sizeIndex.
    int largestRadicand() const;
    int rootBound() const;
};

// The options dialog; its settings fields are the copy every question is generated from.
class MSquareRootOptions : public MQueryOptions, public MSquareRootSettings
{
    Q_OBJECT

public:
    explicit MSquareRootOptions(QWidget* parent = nullptr);
    ~MSquareRootOptions() override;

    void exchangeData(const ExchangeContext& context) override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

public slots:
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MSquareRootGenerator : public MSettingsGenerator<MSquareRootSettings, MSquareRootOptions>
{
    VELTO_DECLARE_SERIAL(MSquareRootGenerator)

public:
    MSquareRootGenerator();
    ~MSquareRootGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when no question with five different choices comes within the attempt budget.
    MExpQuestion* generateQuestion() override;

    // The largest radicand of the dialog's settings.
    int largestNumber() const;
    // A radicand of the dialog's settings; value1000 gets its value times 1000, truncated. The
    // illegal node when the attempts ran out.
    MExpression pickRadicand(int* value1000);
    // The question (a root, negated for a negative question) and its answer; identity gets the
    // negative flag, the radicand's value1000 and four zeros. False when the attempts ran out.
    bool makeProblem(MExpression* question, MExpression* answer, int identity[6]);
    // The expression in the answer's form: the exact root with improper fractions as mixed numbers,
    // or the value rounded to a whole number or a tenth.
    MExpression answerForm(const MExpression& e) const;
    // A wrong answer in the answer's form and sign; the illegal node when none could be drawn.
    MExpression makeDistractor(const MExpression& answer);

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 166;
private:
    // The radicand of the question being made.
    MExpression m_lastRadicand;
    // Every draw of a radicand or a distractor takes an attempt (reset per question). A stored
    // setting with fewer than five different roots (fractions of a size outside the table) runs
    // out of them.
    MAttemptBudget m_attempts;
};
