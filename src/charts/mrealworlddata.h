#pragma once

#include "cstring.h"

#include <QList>
#include <QString>

#include <cstdint>

// One built-in real-world data set: its values, an optional label per value, three strengths of
// title, what a row is and what its value measures, and the catalogue id of the set held.
// Catalogue ids: 2-23 labelled tables, 101-116 unlabelled samples (drawn afresh for each build;
// 101 is a fixed list), 201-218 series in period order. Texts and labels are translated when a set
// is built, in the context "MAbsValueEquationsGenerator".
class MRealWorldData
{
public:
    MRealWorldData();
    virtual ~MRealWorldData();

    // Replaces the content with a one-variable set of count rows: the table or sample setId when it
    // is positive, else a random one (a table with tablePercent % chance, a sample otherwise). A given
    // set with fewer rows keeps all of them; an id of another kind or outside the catalogue leaves the
    // set empty with setId 0. A random table draw that no table can meet becomes a sample draw.
    void chooseDataSet(int count, int tablePercent, int setId);
    // Replaces the content with count consecutive rows of a series (setId when positive, else a
    // random one), equally spaced by 1, 2, 5, 10 or 20 periods. A count below 2 or an id that is no
    // series leaves the set empty with setId 0; a given series shorter than count keeps all its rows.
    void chooseSeriesDataSet(int count, int setId);
    // A fresh draw of the set held with as many rows; nothing when no set is held.
    void rebuild();
    void reset();
    // Random row order; labels move with their values.
    void shuffle();
    // Ascending by value, stable; labels move with their values.
    void sortByValue();

    // unitTitle, else longTitle, else title.
    CString displayTitle() const;
    // longTitle, else title.
    CString chartTitle() const;

    static bool isTableId(int id) { return id >= 2 && id <= 23; }
    static bool isSampleId(int id) { return id >= 101 && id <= 116; }
    static bool isSeriesId(int id) { return id >= 201 && id <= 218; }

    static constexpr int LargestTableRows = 314;
    static constexpr int LongestSeriesRows = 154;
    static constexpr int FixedSampleValues = 64;
    // How many random sets a choose call draws before it keeps the last one.
    static constexpr int MaxDrawAttempts = 2000;

    QList<double> values;
    CString title;
    CString itemName;
    CString valueName;
    QList<QString> labels;
    CString longTitle;
    CString unitTitle;
    int setId = 0;

private:
    // Runs the builder of id on an emptied record; false for an id outside the catalogue.
    bool buildSet(int id, int count);
    // Drops random rows until count remain; the rest keep their order.
    void thinTo(int count);
    // Keeps every stride-th row, then a window of count rows whose start leans late.
    void cutSeriesTo(int count);
    int drawTableId() const;

    void setTexts(int id, const char* title, const char* itemName, const char* valueName, const char* longTitle,
                  const char* unitTitle);
    // Appends the rows of a stored table; labels are translated unless translateLabels is false.
    void appendTable(const char* fileName, bool translateLabels = true);
    // Appends count values 0 ... n-1 drawn with the weights, each mapped through f.
    template<typename F>
    void appendWeighted(const std::uint32_t* weights, int n, int count, F f);

    // Labelled tables.
    void buildBirthRate();
    void buildLifeExpectancyByCountry();
    void buildPerCapitaIncome();
    void buildLifeExpectancyByState();
    void buildOlympicMedals();
    void buildLargeCities();
    void buildLandArea();
    void buildEducationalAttainment();
    void buildLargeUsCities();
    void buildAnimalLifespan();
    void buildTimeToMaturity();
    void buildAgeAtInauguration();
    void buildSenatorAge();
    void buildAcademyAwards();
    void buildMountainHeights();
    void buildTentCampers();
    void buildSalesTax();
    void buildNobelLaureateAge();
    void buildBoilingPoint();
    void buildMeltingPoint();
    void buildTournamentAppearances();
    void buildTournamentChampions();

    // Unlabelled samples.
    void buildWorldSeriesGames();
    void buildHoursSlept(int count);
    void buildShoeSize(int count);
    void buildAdultMaleHeights(int count);
    void buildHackySackHits(int count);
    void buildTestScores(int count);
    void buildHockeyGoals(int count);
    void buildRunningTime(int count);
    void buildAgeAtFirstJob(int count);
    void buildHouseholdIncome(int count);
    void buildPrecipitation(int count);
    void buildMonthlyRevenue(int count);
    void buildHomePrices(int count);
    void buildCarMasses(int count);
    void buildDistractedDriving(int count);
    void buildBookTitleLengths(int count);

    // Series.
    void buildStampCost();
    void buildStrongestEarthquake();
    void buildMajorEarthquakes();
    void buildUnemploymentRate();
    void buildAtlanticHurricanes();
    void buildPrimeRate();
    void buildIncomeTax();
    void buildFlourCost();
    void buildElectricityCost();
    void buildTechRevenue();
    void buildNobelLaureatesPerYear();
    void buildMathScores();
    void buildReadingScores();
    void buildOlympicMedalCount();
    void buildUsLaunches();
    void buildEuropeanLaunches();
    void buildPopulationGrowth();
    void buildCoinsMinted();
};
