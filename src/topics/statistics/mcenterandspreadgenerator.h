#pragma once

// Center and spread: a data set shown as a list, a table or a chart, and the measures of center
// and spread asked of it (one answer line per measure).

#include "mattemptbudget.h"
#include "mintgeometry.h"
#include "mrealworlddata.h"
#include "mstandardqueryoptions.h"
#include "mstatisticsgenerator.h"

#include <QList>
#include <QString>

#include <array>

class OvxFormRecord;

// The stored options. Displays: list, table, dot plot, stem-and-leaf plot, bar graph, line graph,
// frequency table. Measures: mode, median, mean, range, lower quartile, upper quartile,
// interquartile range, mean absolute deviation.
struct MCenterAndSpreadSettings
{
    static constexpr int DisplayCount = 7;
    static constexpr int MeasureCount = 8;

    int m_bMultipleChoice = 0;
    int sizeIndex = 1; // 0 Small, 1 Medium, 2 Large
    int sortValues = 0;
    std::array<int, DisplayCount> givenFlags = {1, 1, 1, 0, 0, 0, 0};
    std::array<int, MeasureCount> findFlags = {0, 1, 1, 0, 0, 0, 0, 0};

    // What a stored file may hold brought to what the dialog allows: the question type and size
    // into range, flags 0 or 1, no display → the list, no measure → the mode.
    void clamp();
    int checkedMeasures() const;
    // Only the line graph is given: the series order is kept and sorting is off.
    bool lineGraphOnly() const;
};

class MCenterAndSpreadOptions : public MStandardQueryOptions, public MCenterAndSpreadSettings
{
    Q_OBJECT

public:
    explicit MCenterAndSpreadOptions(QWidget* parent = nullptr);
    ~MCenterAndSpreadOptions() override;

    void exchangeData(const ExchangeContext& context) override;

    static const char* const DisplayControls[DisplayCount];
    static const char* const MeasureControls[MeasureCount];

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MCenterAndSpreadGeneratorZPV
    : public MStatisticsGenerator<MCenterAndSpreadSettings, MCenterAndSpreadOptions>
{
    VELTO_DECLARE_SERIAL(MCenterAndSpreadGeneratorZPV)

public:
    enum Display : int { List, Table, DotPlot, StemAndLeafPlot, BarGraph, LineGraph, FrequencyTable };
    enum Measure : int { Mode, Median, Mean, Range, LowerQuartile, UpperQuartile, InterquartileRange,
                         MeanAbsoluteDeviation };

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 187;
    // Picks within one search that avoid the data sets of the last problems.
    static constexpr int RecentPickWindow = 24;
    static constexpr int RecentSetCount = 5;
    static constexpr int WrongAnswerRounds = 50;
    // Rebuilds of one wrong answer that look for its numbers written as the key's are.
    static constexpr int WrongAnswerFormRounds = 12;
    // Data sets built for one question, rejected ones and wrong answers included; past it the
    // question is given up. Small data sets seldom suit a frequency table: such a question needs
    // up to a thousand builds, each a few microseconds.
    static constexpr int MaxDataSetBuilds = 10000;
    // Data sets rebuilt for the wrong answers of one problem; past it the problem is dropped (a set
    // whose rebuilds all give the same answer would otherwise use up the question's builds).
    static constexpr int MaxWrongAnswerBuilds = 100;

    MCenterAndSpreadGeneratorZPV();
    ~MCenterAndSpreadGeneratorZPV() override;

    void serialize(CArchive& ar) override;
    // Null (one warning) when the attempts ran out.
    MExpQuestion* generateQuestion() override;

    // The data list or two-axis chart a question shows, and its answers of several measures, for
    // the page, from what the display's description and the answers tell.
    bool fitFiguresToPage(MExpQuestion* question) override;

    void buildProblem(bool forChoice) override;
    void setDirectionsAndTitle() override;
    MMathList makeWrongAnswer() override;

    // How the numbers of an answer are written, whatever page lays its lines out: the most decimal
    // places of each measure and the numbers' texts.
    struct AnswerNumbers
    {
        std::array<int, MeasureCount> places = {};
        QString texts;
    };

    // The answer lines of the checked measures over values; restart is set for three or more
    // modes. Sets the set's trailing space. With places, each measure is rounded to the decimal
    // places given for it; printed receives how the numbers are written.
    MMathList makeAnswerList(const QList<double>& values, bool& restart,
                             const std::array<int, MeasureCount>* places = nullptr, AnswerNumbers* printed = nullptr);

    // Working state, readable by tests.
    const MRealWorldData& dataSet() const { return m_dataSet; }
    int displayKind() const { return m_displayKind; }
    const QList<int>& recentDataSets() const { return m_recentDataSets; }
    // The values the last problem showed, in the order shown (wrong answers redraw the data set).
    const QList<double>& shownValues() const { return m_shownValues; }
    // Problems built since the set was made (each rebuild counts), and those dropped as repeats
    // before their display was built.
    int problemsBuilt() const { return m_problemsBuilt; }
    int repeatsDropped() const { return m_repeatsDropped; }
    // Picks the last chooseDataSet made.
    int lastPickCount() const { return m_lastPickCount; }
    // The series a bar graph (display 4) or line graph (display 5) of count points can show:
    // those with a window of count consecutive rows that the chart takes.
    static QList<int> seriesForChart(int display, int count);

protected:
    // Draws a suitable data set of the size and display into m_dataSet; false when the attempts
    // ran out.
    bool chooseDataSet();
    MMathList makeDisplay();

private:
    // How wide answers of several measures are set out under a display that wide.
    static int enumerationWidth(int problemWidth);
    bool displaySuits();
    int valueCount();
    // Puts the data set first among the recent ones.
    void noteRecentDataSet();
    // Takes one data-set build; false (the question given up) once MaxDataSetBuilds are used.
    bool nextBuild();

    MRealWorldData m_dataSet;
    int m_displayKind = 0;
    QList<int> m_recentDataSets;
    QList<double> m_shownValues;
    // How the key's numbers are written: wrong answers are rounded to its places and look for its
    // forms.
    AnswerNumbers m_keyNumbers;
    MIntSize m_problemSize;
    int m_lastPickCount = 0;
    int m_problemsBuilt = 0;
    int m_repeatsDropped = 0;
    int m_dataSetBuilds = 0;
    int m_wrongAnswerBuilds = 0;
    MAttemptBudget m_attempts;
};

// The catalogue's presets of the topic: one class each, with the stored form of the base.
#define VELTO_CENTER_AND_SPREAD_TOPIC(ClassName)                                 \
    class ClassName : public MCenterAndSpreadGeneratorZPV                        \
    {                                                                            \
        VELTO_DECLARE_SERIAL(ClassName)                                          \
                                                                                 \
    public:                                                                      \
        ClassName();                                                             \
    };

VELTO_CENTER_AND_SPREAD_TOPIC(MModeGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MMedianGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MMeanGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MRangeGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MQuartilesGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MInterquartileRangeGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MMeanAbsoluteDeviationGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MReadingBarGraphGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MReadingDotPlotGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MReadingFrequencyTableGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MReadingLineGraphGeneratorZPV)
VELTO_CENTER_AND_SPREAD_TOPIC(MReadingStemAndLeafPlotGeneratorZPV)

#undef VELTO_CENTER_AND_SPREAD_TOPIC
