#pragma once

// Inequalities that one inverse operation solves, made like the one-step equations with a random
// relation in place of the equals sign. The answer is the inequality with the variable isolated,
// in "Solve and graph" mode with its ray on a number line; the wrong answers change the relation
// or the boundary, and a graphed one may show the ray of another relation.

#include "mattemptbudget.h"
#include "mbinaryrelation.h"
#include "monestepequationsgenerator.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class CString;
class MExpQuestion;
class MInequality;
class MLineGraph;
class MMathList;
class MMathObject;
class MMathSet;
class MShape;
class OvxFormRecord;

// The twelve settings; the archive order is 0-4, 7-11, then directionsMode and provideGraph.
struct MOneStepInequalitiesSettings
{
    int multipleChoice = 0;
    int numberSize = 3;               // index of numberLimit: 0..8
    int numberFormat = 0;             // 0 integers, 1 fractions, 2 decimals
    int variableSide = 2;             // 0 left, 1 right, 2 either
    int complexity = 2;               // 0 adding or subtracting, 1 multiplying or dividing, 2 any
    int directionsMode = 0;           // 0 solve and graph, 1 solve only
    int provideGraph = 1;             // a blank number line to work on and the graphed answer
    int constantMinusVariable = 0;
    int negativePlusVariable = 1;
    int subtractNegative = 0;
    int addNegative = 0;
    int negativesInParentheses = 1;

    // A stored directionsMode outside the dialog's two choices is brought into 0..1; every other
    // value has a defined effect (as for the one-step equations).
    void clamp();
    // 5, 10, 15, 20, 30, 40, 50, 100, 200 for numberSize 0..8; 13 for any other.
    int limit() const;
    // The fields the one-step equation builder reads.
    MOneStepEquationsSettings equationSettings() const;
};

class MOneStepInequalitiesOptions : public MQueryOptions, public MOneStepInequalitiesSettings
{
    Q_OBJECT

public:
    explicit MOneStepInequalitiesOptions(QWidget* parent = nullptr);
    ~MOneStepInequalitiesOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MOneStepInequalitiesGenerator
    : public MSettingsGenerator<MOneStepInequalitiesSettings, MOneStepInequalitiesOptions>
{
    VELTO_DECLARE_SERIAL(MOneStepInequalitiesGenerator)

public:
    static constexpr int IdentityKind = 126;
    static constexpr int ArchiveVersion = 1;
    static constexpr int SpaceTrailing = 800;

    MOneStepInequalitiesGenerator();
    ~MOneStepInequalitiesGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    int numberLimit() const;
    // One inequality in x, made as the one-step equation with the relation drawn at random: the
    // inequality, a, b, the operation, a and the solution times 1000, and the relation. False when
    // the attempts ran out first.
    bool buildInequality(const MExpression& x, MInequality* inequality, MExpression* constant,
                         MExpression* rightSide, int* operation, int* constant1000, int* solution1000,
                         int* relation) const;

private:
    mutable MAttemptBudget m_attempts;
};

// Puts an inequality whose variable is isolated (variable, relation, value) on two number lines
// of ten units from trunc(value) - 2..8: the first 2.0 inches long, the second 1.3, each with the
// inequality's ray added. False (lines untouched) when the value has no approximation.
bool plotInequalityOnNumberLines(const MInequality& inequality, MLineGraph* firstLine, MLineGraph* secondLine);

// Whether an isolated inequality reads the relation and (within rounding) the value.
bool sameIsolatedInequality(const MInequality& inequality, int relation, double value);

// The prompt and directions of a "Solve: " question, or with graphing of a "Solve and graph: "
// one: the answer then gets the choice line's figure, and with provideGraph the question gets the
// answer line as its work figure and the line's rays with the answer item as its answer figure.
void setInequalitySolveForm(MExpQuestion* question, CString* directions, bool graphing, bool provideGraph,
                            MMathList& answer, const MLineGraph& choiceLine, const MLineGraph& answerLine,
                            const MMathObject& answerItem);
// Puts a wrong choice's ray on the choice line, when mayRedraw 30 % of the time with another
// relation than the one printed (the inequality keeps the printed one; graphedRelation receives the
// one drawn). False, and no ray, when that graph is the answer's (the printed choice reads as the
// answer and the relation stayed) or one already in used.
bool plotWrongInequalityChoice(MInequality& wrong, bool printedAsAnswer, int answerRelation, MMathSet& used,
                               MLineGraph& line, bool mayRedraw = true, int* graphedRelation = nullptr);

// Keeps the shown wrong choices of an isolated answer from leaving it the only one at its boundary,
// the only one pointing its way or the only one with its end, printed or graphed, so that the
// answer is never the odd one out. Wrong relations keep the answer's strictness, so a choice whose
// graph follows its printed relation shares the answer's end.
class MInequalityChoiceCover
{
public:
    // Idle unless active (an isolated answer) with three or more choices shown.
    MInequalityChoiceCover(const MInequality& answer, int shownChoices, bool active);
    // Before the wrong choice at the index is offered: when the shown places left are no more than
    // the features still missing, a choice with neither gets one: the answer's direction (a wrong
    // boundary solved the right way), else the answer's boundary with the other direction. True
    // when the choice was moved to the answer's boundary.
    bool steer(int index, MInequality* wrong) const;
    // Whether the choice at the index must cover a missing feature: its graph then follows the
    // printed relation.
    bool pinned(int index) const;
    // The wrong choice accepted at the index, with the relation its graph shows (the printed one
    // when it has no graph).
    void accepted(int index, const MInequality& wrong, int graphedRelation);

private:
    bool sharesBoundary(const MInequality& wrong) const;

    MInequality m_answer;
    double m_value = 0.0;
    int m_shown = 0;
    bool m_boundaryShared = false;
    bool m_directionShared = false;
    bool m_endShared = false;
};

// The figure of a choice: the line in black with its intervals in the colour (0x00BBGGRR) added.
MShape* numberLineChoiceFigure(const MLineGraph& line, int intervalColour);
// The answer figure: the line's intervals in red with the answer as a red 10-point label at
// (0, -300).
MShape* numberLineAnswerFigure(const MLineGraph& line, const MMathObject& answer);
