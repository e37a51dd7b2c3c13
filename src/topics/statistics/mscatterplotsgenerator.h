#pragma once

// Scatter plots: generated two-variable data shown as a table, a small plot or both; the student
// constructs the plot, names the correlation, the kind of relationship and the best-fitting line.
// Wrong choices are the answers of varied problems.

#include "mattemptbudget.h"
#include "mscatterplotdata.h"
#include "mstandardqueryoptions.h"
#include "mstatisticsgenerator.h"

#include <memory>

class MShape;
class OvxFormRecord;

struct MScatterPlotsSettings
{
    int m_bMultipleChoice = 0;
    int construct = 1;
    int describeCorrelation = 1;
    int describeRelationship = 0;
    int fitLine = 0;
    int dataSetSize = 0; // 0 Small (6 points), 1 Medium (10), 2 Large (14)
    int provideGraph = 1;
    int sortData = 1;
    int allowNonlinear = 0;

    // What a stored file may hold brought to what the dialog allows: flags 0 or 1, the size into
    // range, and a set that asks nothing asks for the plot.
    void clamp();
};

class MScatterPlotsZPVOptions : public MStandardQueryOptions, public MScatterPlotsSettings
{
    Q_OBJECT

public:
    explicit MScatterPlotsZPVOptions(QWidget* parent = nullptr);
    ~MScatterPlotsZPVOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MScatterPlotsZPVGenerator
    : public MStatisticsGenerator<MScatterPlotsSettings, MScatterPlotsZPVOptions>
{
    VELTO_DECLARE_SERIAL(MScatterPlotsZPVGenerator)

public:
    static constexpr int ArchiveVersion = 2;
    static constexpr int IdentityKind = 188;
    // 0x00BBGGRR
    static constexpr int AnswerRed = 255;

    MScatterPlotsZPVGenerator();
    ~MScatterPlotsZPVGenerator() override;

    void serialize(CArchive& ar) override;
    // Null (one warning) when no question could be made.
    MExpQuestion* generateQuestion() override;

    void buildProblem(bool variant) override;
    void setDirectionsAndTitle() override;

    // The answer texts of the current codes, one line each.
    MMathList buildAnswerLabels() const;
    // The plot with the texts beside it (construct), else the texts.
    MMathList buildAnswer() const;

    // Working state, readable by tests.
    const MScatterPlotData& scatterData() const { return m_data; }
    // Problems built since the set was made, wrong-choice variants included.
    int problemsBuilt() const { return m_problemsBuilt; }

    // Problems (wrong-choice variants included) and candidate data sets one question may use
    // before it is given up.
    static constexpr int MaxProblemsPerQuestion = 500;
    static constexpr int MaxCandidatesPerQuestion = MScatterPlotData::MaxAttempts;

protected:
    void buildQuestionDisplay();

private:
    // Draws the data set within what is left of the question's candidates; false (the question
    // given up once they are spent) when none was accepted.
    bool generateData();

    MScatterPlotData m_data;
    int m_problemsBuilt = 0;
    MAttemptBudget m_attempts;
    int m_questionProblems = 0;
    int m_questionCandidates = 0;
    // The answer's plot of the points it was last built for: wrong choices on the same points
    // copy it instead of building it again.
    mutable std::unique_ptr<MShape> m_answerPlot;
    mutable QList<double> m_answerPlotX;
    mutable QList<double> m_answerPlotY;
};

class MCorrelationZPVGenerator : public MScatterPlotsZPVGenerator
{
    VELTO_DECLARE_SERIAL(MCorrelationZPVGenerator)

public:
    MCorrelationZPVGenerator();
};

class MFindLinearRegressionZPVGenerator : public MScatterPlotsZPVGenerator
{
    VELTO_DECLARE_SERIAL(MFindLinearRegressionZPVGenerator)

public:
    MFindLinearRegressionZPVGenerator();
};
