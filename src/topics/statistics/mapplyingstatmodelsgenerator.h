#pragma once

// Statistical models of real-world data: a generated data set with its fitted line, shown as a
// table, a scatter plot with the line, both side by side, or a sentence; then up to five questions
// on the model (meaning of slope and y-intercept, interpolation, extrapolation, the x of a given y)
// with their answers in red below each. Wrong choices combine plausible wrong parts.

#include "mrealworldscatterplotdata.h"
#include "mstandardqueryoptions.h"
#include "mstatisticsgenerator.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

class MDataList;
class OvxFormRecord;
struct MChartReading;

struct MApplyingStatModelsSettings
{
    int m_bMultipleChoice = 0;
    int provideData = 1;
    int provideScatterPlot = 1;
    int explainSlope = 0;
    int explainYIntercept = 1;
    int interpolate = 1;
    int extrapolate = 0;
    int approximateXGivenY = 0;

    // What a stored file may hold brought to what the dialog allows: flags 0 or 1, and a set that
    // asks nothing asks for the meaning of the slope.
    void clamp();
};

class MApplyingStatModelsZPVOptions : public MStandardQueryOptions, public MApplyingStatModelsSettings
{
    Q_OBJECT

public:
    explicit MApplyingStatModelsZPVOptions(QWidget* parent = nullptr);
    ~MApplyingStatModelsZPVOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
    void optionsChanged() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MApplyingStatModelsZPVGenerator
    : public MStatisticsGenerator<MApplyingStatModelsSettings, MApplyingStatModelsZPVOptions>
{
    VELTO_DECLARE_SERIAL(MApplyingStatModelsZPVGenerator)

public:
    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 189;
    // 0x00BBGGRR
    static constexpr int AnswerRed = 255;
    static constexpr int PointCount = 6;

    MApplyingStatModelsZPVGenerator();
    ~MApplyingStatModelsZPVGenerator() override;

    void serialize(CArchive& ar) override;
    // Null (one warning) when no question could be made.
    MExpQuestion* generateQuestion() override;

    // The words, the block of data and plot, the work with its answers and the answers of the
    // choices set out to the page, from what the question shows.
    bool fitFiguresToPage(MExpQuestion* question) override;

    void buildProblem(bool variant) override;
    void setDirectionsAndTitle() override;
    MMathList makeWrongAnswer() override;

    // The question list as it hashes, before any figure: a shape stands where the figure block goes.
    void buildQuestionText();
    // The figures into the question list and the current question's work and answer shapes.
    void buildQuestionFigures();
    // A complete answer: the asked meanings one line each, then the line of asked values.
    MMathList answerList(const CString& slopeText, const CString& interceptText, double interpolation,
                         double extrapolation, const QList<double>& xValues) const;
    // "none", one x value, or two joined by " and "; empty for a longer list.
    MMathList xValuesText(const QList<double>& xValues) const;
    // The five pools of wrong parts around the current set, the correct entry first in each; false
    // when a pool could not be filled within its bound.
    bool buildDistractorPools();

    // Asked parts (slope, y-intercept, interpolation, extrapolation, given y) and pool sizing.
    int partCount() const;
    int poolSize() const;

    // Working state, readable by tests.
    const MRealWorldScatterPlotData& modelData() const { return m_data; }
    const QList<CString>& slopeTextPool() const { return m_slopeTextPool; }
    const QList<CString>& interceptTextPool() const { return m_interceptTextPool; }
    const QList<double>& interpolationPool() const { return m_interpolationPool; }
    const QList<double>& extrapolationPool() const { return m_extrapolationPool; }
    const QList<QList<double>>& xValuesPool() const { return m_xValuesPool; }
    // Problems built since the set was made, and those of them whose figures were built (a repeat's
    // are not).
    int problemsBuilt() const { return m_problemsBuilt; }
    int figuresBuilt() const { return m_figuresBuilt; }

private:
    // What a question's words and figures are made of before they are set out to a width.
    struct FigureParts
    {
        enum Shows { DataAndPlot, Data, Plot, Statement };
        Shows shows = Statement;
        // The question's words where it shows the plot or nothing; those above the data, and
        // those above the plot (the model's), where it shows the data.
        MMathList statement;
        MMathList dataIntro;
        MMathList modelIntro;
        // The data list and the scatter plot as the block of data and plot shows them, and what
        // the block reads as.
        MMathList table;
        MMathList plot;
        CString spoken;
        // The data list of the pairs in that many rows, where the question shows the data alone.
        std::function<std::unique_ptr<MDataList>(int rows)> tableInRows;
        // Each sub-question with its letter, and its answer.
        QList<std::pair<MMathList, MMathList>> parts;
    };
    // The parts of the current problem (its charts only withCharts).
    FigureParts figureParts(bool withCharts);
    // The question's words set out to width (a shape where the block of data and plot goes), as
    // the question hashes.
    static MMathList questionText(const FigureParts& parts, int width);
    // The figures set out to width: the block of data and plot into question, the work (its
    // chart, the model's words, the sub-questions) and the answers under each sub-question.
    // workOut stays null when the work cannot be made.
    static void layOutFigures(const FigureParts& parts, int width, MMathList* question,
                              std::unique_ptr<MShape>* workOut, std::unique_ptr<MShape>* answersOut);
    // The parts a stored question shows, read back from its words and figures; false where they
    // are not those layOutFigures sets out. The data list read back keeps its values in data.
    static bool storedParts(const MExpQuestion& question, MChartReading* data, FigureParts* parts);

    bool slopeAsked() const;
    // The question width the texts wrap to.
    static int wrapWidth();

    MRealWorldScatterPlotData m_data;
    QList<CString> m_slopeTextPool;
    QList<CString> m_interceptTextPool;
    QList<double> m_interpolationPool;
    QList<double> m_extrapolationPool;
    QList<QList<double>> m_xValuesPool;
    int m_problemsBuilt = 0;
    int m_figuresBuilt = 0;
};
