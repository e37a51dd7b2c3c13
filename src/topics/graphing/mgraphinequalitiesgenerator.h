#pragma once

// Graphing one-variable inequalities: an inequality such as x < 3, −x ≥ 1/2 or 2.5 > n to graph on
// a number line (complexity 0), or a number line to write as an inequality (complexity 1). Every
// question carries five choices of the answer's kind: the answer and inequalities with another
// relation or another boundary value.

#include "mattemptbudget.h"
#include "msettingsgenerator.h"
#include "mqueryoptions.h"

class MInequality;
class MLineGraph;
class MMathList;
class MShape;
class OvxFormRecord;

// The six settings in the order of the archive and of the copies to and from the dialog.
struct MGraphInequalitiesSettings
{
    int p_bMultipleChoice = 0;
    int p_nNumberFormat = 0; // 0 integers, 1 fractions, 2 decimals
    int p_nVariableSide = 0; // 0 left, 1 right, 2 either
    int p_nNegation = 0;     // the variable negated: 0 never, 1 sometimes, 2 always
    int p_nComplexity = 0;   // 0 graph a given inequality, 1 write an inequality for a given graph
    int p_bProvideGraph = 1;

    // A complexity no dialog sets is brought into 0..1.
    void clamp();
    // The bound b of the boundary values (−b..b; the number line runs from −(b + 1) to b + 1).
    int bound() const;
};

class MGraphInequalitiesOptions : public MQueryOptions, public MGraphInequalitiesSettings
{
    Q_OBJECT

public:
    explicit MGraphInequalitiesOptions(QWidget* parent = nullptr);
    ~MGraphInequalitiesOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MGraphInequalitiesGenerator
    : public MSettingsGenerator<MGraphInequalitiesSettings, MGraphInequalitiesOptions,
                                &MGraphInequalitiesSettings::p_bMultipleChoice>
{
    VELTO_DECLARE_SERIAL(MGraphInequalitiesGenerator)

public:
    static constexpr int IdentityKind = 129;
    static constexpr int ArchiveVersion = 1;
    static constexpr double WorkLineLength = 2.25;
    static constexpr double ChoiceLineLength = 2.1;

    MGraphInequalitiesGenerator();
    ~MGraphInequalitiesGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out before a question was made.
    MExpQuestion* generateQuestion() override;

    // The inequality as drawn (before the variable is isolated); identity[0..3] get its value × 1000,
    // its relation, the negation flag and the side of the variable.
    MInequality buildInequality(int identity[6]) const;

private:
    MAttemptBudget m_attempts;
};

// The same generator created for writing inequalities for given graphs.
class MInequalityForGraphGenerator : public MGraphInequalitiesGenerator
{
    VELTO_DECLARE_SERIAL(MInequalityForGraphGenerator)

public:
    MInequalityForGraphGenerator();
    ~MInequalityForGraphGenerator() override = default;
    void serialize(CArchive& ar) override { MGraphInequalitiesGenerator::serialize(ar); }
};
