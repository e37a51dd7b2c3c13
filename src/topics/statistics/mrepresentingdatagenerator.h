#pragma once

// Representing data: a real-world data set as a list or a table, and the dot plot, stem-and-leaf
// plot or box-and-whisker plot to draw of it; wrong choices are the same chart of perturbed data.

#include "mattemptbudget.h"
#include "mgeneratorchain.h"
#include "mintgeometry.h"
#include "mmathlist.h"
#include "mqueryoptions.h"
#include "mrealworlddata.h"
#include "msettingsgenerator.h"

#include <QList>

#include <array>
#include <memory>

class OvxFormRecord;

struct MRepresentingDataSettings
{
    int m_bMultipleChoice = 0;
    int sizeIndex = 1;    // 0 Small, 1 Medium, 2 Large
    int sortValues = 0;
    int drawKind = 0;     // 0 dot plot, 1 stem-and-leaf plot, 2 box-and-whisker plot
    int presentation = 2; // 0 list of numbers, 1 tabular, 2 either

    // What a stored file may hold brought to what the dialog allows.
    void clamp();
};

class MRepresentingDataOptions : public MQueryOptions, public MRepresentingDataSettings
{
    Q_OBJECT

public:
    explicit MRepresentingDataOptions(QWidget* parent = nullptr);
    ~MRepresentingDataOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MRepresentingDataGeneratorZPV
    : public MSettingsGenerator<MRepresentingDataSettings, MRepresentingDataOptions,
                                &MRepresentingDataSettings::m_bMultipleChoice, MDeferredChoicesGenerator>
{
    VELTO_DECLARE_SERIAL(MRepresentingDataGeneratorZPV)

public:
    enum DrawKind : int { DotPlot, StemAndLeafPlot, BoxAndWhiskerPlot };

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 186;
    static constexpr int RecentKindCount = 5;
    static constexpr int WrongChartAttempts = 200;
    // Data sets drawn and their charts tried for one question, rejected ones included; past either
    // the question is given up. Small data sets seldom suit a stem-and-leaf plot: such a question
    // draws up to a few thousand data sets, each a few microseconds.
    static constexpr int MaxDataSetBuilds = 10000;
    static constexpr int MaxChartBuilds = 200;
    // Wrong charts tried for one data set; past it the question starts again from a new data set.
    static constexpr int MaxWrongChartBuilds = 200;

    MRepresentingDataGeneratorZPV();
    ~MRepresentingDataGeneratorZPV() override;

    void serialize(CArchive& ar) override;
    // Null (one warning) when the attempts ran out.
    MExpQuestion* generateQuestion() override;
    // The data list and the dot plots beside it, for the page, from what their descriptions tell.
    bool fitFiguresToPage(MExpQuestion* question) override;

    // Working state, readable by tests.
    const MRealWorldData& dataSet() const { return m_dataSet; }
    const QList<int>& recentKinds() const { return m_recentKinds; }
    const MIntSize& displaySize() const { return m_displaySize; }
    // Repeats of accepted questions dropped before their charts were built.
    int repeatsDropped() const { return m_repeatsDropped; }

protected:
    // False when the attempts ran out.
    bool chooseDataSet();
    bool buildQuestionData();
    // The chart of the draw kind on values; failed when it cannot be read.
    MMathList buildChart(QList<double>& values, bool& failed) const;
    // False when this data set's wrong charts or the question's attempts ran out.
    bool buildWrongChart(MMathList& out);
    void setDirections();

private:
    // A dot plot of the values as wide as a data list of that size leaves room for; crowded when
    // it would be hard to read. Null when it cannot be built.
    static std::unique_ptr<MShape> dotPlotFor(QList<double>& values, const MIntSize& displaySize, bool* crowded);
    // Takes one data-set draw or chart try; false (the question given up) once its bound is used.
    bool nextBuild(int& used, int bound);
    void setIdentityFromData();
    // The data set drawn repeats an accepted question (its identity set): its charts need not be
    // built.
    bool dropsRepeatBeforeChart();

    MRealWorldData m_dataSet;
    QList<double> m_workingValues;
    double m_spread = 0.0;
    double m_floor = 0.0;
    std::array<int, 6> m_identity = {};
    MMathList m_questionMath;
    MMathList m_answerMath;
    QList<int> m_recentKinds;
    MIntSize m_displaySize;
    MAttemptBudget m_attempts;
    int m_dataSetBuilds = 0;
    int m_chartBuilds = 0;
    int m_wrongChartBuilds = 0;
    int m_repeatsDropped = 0;
};

class MBoxWhiskersPlotGeneratorZPV : public MRepresentingDataGeneratorZPV
{
    VELTO_DECLARE_SERIAL(MBoxWhiskersPlotGeneratorZPV)

public:
    MBoxWhiskersPlotGeneratorZPV();
};

class MStemLeafPlotGeneratorZPV : public MRepresentingDataGeneratorZPV
{
    VELTO_DECLARE_SERIAL(MStemLeafPlotGeneratorZPV)

public:
    MStemLeafPlotGeneratorZPV();
};
