#pragma once

#include "cstring.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mscatterplotdata.h"
#include "msolutionset.h"

#include <QList>

#include <memory>

class MDataList;
class MScatterPlot;

// A modelled real-world situation as a modelling exercise: n measured-looking points drawn from a
// situation's true model, the fitted model of the requested category with rounded coefficients,
// three questions (inside the data, beyond it, and the x for a given y) with their answers, the
// right and wrong interpretations of slope and intercept, and the sentences around the data.
// Codes: 101 ... 110 linear, 201 ... 207 quadratic, 301 ... 304 exponential.
class MRealWorldScatterPlotData : public MScatterPlotData
{
public:
    MRealWorldScatterPlotData();
    ~MRealWorldScatterPlotData() override;

    // Fills every field for n points of the category; code 0 picks a situation at random (once per
    // call). False, with an empty record and a log entry, for n below 3, an unknown code, or when no
    // attempt is accepted within the attempt limit.
    bool generate(int n, int category, int code);

    // The number with the situation's x or y unit.
    MMathList xValueText(double x) const;
    MMathList yValueText(double y) const;

    // The data list of the points (x values as labels) and the scatter plot with its best-fit curve;
    // the charts point to this record's data sets.
    std::unique_ptr<MDataList> makeDataList(bool defaultLayout, int columns);
    // The data list's layout, in that many columns: its own, or the one with right-aligned cells
    // in a stacked layout that the question's work uses. Builds the list.
    static void layOutDataList(MDataList& list, bool defaultLayout, int columns);
    std::unique_ptr<MScatterPlot> makeScatterPlot(bool withTitle);

    // Whether a code names a situation.
    static bool isKnownCode(int code);

    static constexpr int MaxAttempts = 5000;
    void setAttemptLimit(int limit) { m_attemptLimit = limit; }
    int attemptsUsed() const { return m_attemptsUsed; }

    CString setTitle;
    CString xLabel;
    CString yLabel;
    CString xShortLabel;
    CString yShortLabel;
    int setCode = 0;
    int category = 0;
    CString interpolationQuestion;
    CString extrapolationQuestion;
    CString inverseQuestion;
    CString slopeMeaning;
    CString interceptMeaning;
    CString wrongMeanings[4];
    double interpolationX = 0.0;
    double extrapolationX = 0.0;
    double interpolationAnswer = 0.0;
    double extrapolationAnswer = 0.0;
    MMathList statement;
    MMathList dataIntro;
    MMathList modelIntro;
    double inverseY = 0.0;
    QList<double> inverseAnswers;
    MExpression model;
    MExpression shownModel;
    MSolveDomain dataDomain;
    MSolveDomain extrapolationDomain;
    MSolveDomain solveDomain;
    int samplePointCount = 0;
    double noisePercent = 2.0;
    bool xWindowFromData = false;
    bool yWindowFromData = false;
    bool retry = false;
    int modelDigits = 3;
    double xStep = 0.1;
    int yDigits = 3;
    double yStep = 0.0;
    double xAnswerStep = 0.1;
    double yAnswerStep = 0.1;
    int inverseYDigits = 2;
    double inverseYStep = 0.0;

    // The attempt steps, public for the tests.
    void reset();
    void generatePoints();

    // The situations: each fills the record for one attempt and calls generatePoints.
    void loadHeightWeight();
    void loadFlightCostKilometers();
    void loadFlightCostMiles();
    void loadGdpCorruption();
    void loadMarriageLicenses();
    void loadElectricity();
    void loadHurricane();
    void loadCropYield();
    void loadNickels();
    void loadTournamentRank();
    void loadMarathonTimes();
    void loadRunningPace();
    void loadCropYieldImprovement();
    void loadEightKTimes();
    void loadChampionships();
    void loadInvestment();
    void loadOysters();
    void loadCityPopulation();

private:
    // Runs the set-up of setCode.
    void loadSituation();
    // Whether the finished attempt passes the general acceptance tests.
    bool attemptAccepted();

    int m_attemptLimit = MaxAttempts;
    int m_attemptsUsed = 0;
};
