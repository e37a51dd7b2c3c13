// The builders of the built-in data sets. The rows of the tables and series are compiled in from
// resources/realworld/ (one file per table: a value, a tab and a label on each line, "#" lines are
// comments); the samples are drawn by their rules.
#include "mrealworlddata.h"

#include "mlogfile.h"
#include "randomdata.h"
#include "randomfunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <iterator>

namespace {

// Must equal the context in the translation files; Qt returns the source text unchanged when it
// finds no entry.
constexpr const char* RealWorldContext = "MAbsValueEquationsGenerator";

// The label stays in UTF-8 bytes as read, because it serves as the source text for the translation
// lookup.
struct RealWorldRow
{
    double value = 0.0;
    QByteArray label;
};

using RealWorldTables = QHash<QByteArray, QList<RealWorldRow>>;

// Reads each .tsv file of the compiled-in resource folder into a table keyed by its file name,
// extension included, which is the name the builders pass to appendTable().
RealWorldTables loadRealWorldTables()
{
    RealWorldTables tables;
    const QDir dir(QStringLiteral(":/realworld"));
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // This creates the entry even if no row proves readable. The reference holds while the
        // file is read, because nothing else is inserted into the hash meanwhile.
        QList<RealWorldRow>& rows = tables[name.toUtf8()];
        for (QByteArray line : file.readAll().split('\n')) {
            // Splitting at the line feed leaves a carriage return on files with Windows line ends,
            // and it would become part of the label.
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            bool ok = false;
            // A line without a tab, or with nothing before it, leaves ok false just like a number
            // that cannot be read. "3.5", a tab and "Oak" give 3.5 and "Oak".
            const double value = tab > 0 ? line.left(tab).toDouble(&ok) : 0.0;
            if (!ok) {
                MLogFile::application()->addFormatted(2, "Real-world data: unreadable row in %s",
                                                      name.toUtf8().constData());
                // One bad row is logged and dropped; the rest of the table still loads.
                continue;
            }
            rows.append({value, line.mid(tab + 1)});
        }
    }
    return tables;
}

// All tables are loaded on the first call and kept until the program ends, so the returned
// reference stays valid. An unknown file name gives the shared empty list, and the set then has no
// rows.
const QList<RealWorldRow>& realWorldTable(const char* fileName)
{
    static const RealWorldTables tables = loadRealWorldTables();
    static const QList<RealWorldRow> none;
    const auto found = tables.constFind(QByteArray(fileName));
    return found != tables.constEnd() ? *found : none;
}

// A null text becomes an empty string, which is what makes chartTitle() and displayTitle() fall
// back to the next title.
CString realWorldText(const char* source)
{
    if (source == nullptr || *source == '\0')
        return CString();
    return CString(QCoreApplication::translate(RealWorldContext, source));
}

} // namespace

// Storing the id marks which set is held, and rebuild() depends on it. The texts are translated at
// this moment, so a language change shows only after the next build.
void MRealWorldData::setTexts(int id, const char* titleText, const char* itemText, const char* valueText,
                              const char* longText, const char* unitText)
{
    setId = id;
    title = realWorldText(titleText);
    itemName = realWorldText(itemText);
    valueName = realWorldText(valueText);
    longTitle = realWorldText(longText);
    unitTitle = realWorldText(unitText);
}

// Adds to what is there, so the record must be emptied first. Each row brings one value and one
// label, which keeps the two lists equally long.
void MRealWorldData::appendTable(const char* fileName, bool translateLabels)
{
    const QList<RealWorldRow>& rows = realWorldTable(fileName);
    values.reserve(values.size() + rows.size());
    labels.reserve(labels.size() + rows.size());
    for (const RealWorldRow& row : rows) {
        values.append(row.value);
        labels.append(translateLabels ? QCoreApplication::translate(RealWorldContext, row.label.constData())
                                      : QString::fromUtf8(row.label));
    }
}

// Calls f once for every value, so a random part inside f is drawn afresh each time. The weights
// only fix how often each index comes up.
template<typename F>
void MRealWorldData::appendWeighted(const std::uint32_t* weights, int n, int count, F f)
{
    for (int i = 0; i < count; ++i)
        values.append(f(weightedIndex(weights, n)));
}

// Sends an id to its builder. The ids must agree with isTableId(), isSampleId() and isSeriesId()
// and with the limits of the random draws. Tables, series and set 101 ignore count and add all
// their rows, which the caller trims; the other samples draw exactly count values. An unknown id
// changes nothing.
bool MRealWorldData::buildSet(int id, int count)
{
    switch (id) {
    case 2: buildBirthRate(); break;
    case 3: buildLifeExpectancyByCountry(); break;
    case 4: buildPerCapitaIncome(); break;
    case 5: buildLifeExpectancyByState(); break;
    case 6: buildOlympicMedals(); break;
    case 7: buildLargeCities(); break;
    case 8: buildLandArea(); break;
    case 9: buildEducationalAttainment(); break;
    case 10: buildLargeUsCities(); break;
    case 11: buildAnimalLifespan(); break;
    case 12: buildTimeToMaturity(); break;
    case 13: buildAgeAtInauguration(); break;
    case 14: buildSenatorAge(); break;
    case 15: buildAcademyAwards(); break;
    case 16: buildMountainHeights(); break;
    case 17: buildTentCampers(); break;
    case 18: buildSalesTax(); break;
    case 19: buildNobelLaureateAge(); break;
    case 20: buildBoilingPoint(); break;
    case 21: buildMeltingPoint(); break;
    case 22: buildTournamentAppearances(); break;
    case 23: buildTournamentChampions(); break;
    case 101: buildWorldSeriesGames(); break;
    case 102: buildHoursSlept(count); break;
    case 103: buildShoeSize(count); break;
    case 104: buildAdultMaleHeights(count); break;
    case 105: buildHackySackHits(count); break;
    case 106: buildTestScores(count); break;
    case 107: buildHockeyGoals(count); break;
    case 108: buildRunningTime(count); break;
    case 109: buildAgeAtFirstJob(count); break;
    case 110: buildHouseholdIncome(count); break;
    case 111: buildPrecipitation(count); break;
    case 112: buildMonthlyRevenue(count); break;
    case 113: buildHomePrices(count); break;
    case 114: buildCarMasses(count); break;
    case 115: buildDistractedDriving(count); break;
    case 116: buildBookTitleLengths(count); break;
    case 201: buildStampCost(); break;
    case 202: buildStrongestEarthquake(); break;
    case 203: buildMajorEarthquakes(); break;
    case 204: buildUnemploymentRate(); break;
    case 205: buildAtlanticHurricanes(); break;
    case 206: buildPrimeRate(); break;
    case 207: buildIncomeTax(); break;
    case 208: buildFlourCost(); break;
    case 209: buildElectricityCost(); break;
    case 210: buildTechRevenue(); break;
    case 211: buildNobelLaureatesPerYear(); break;
    case 212: buildMathScores(); break;
    case 213: buildReadingScores(); break;
    case 214: buildOlympicMedalCount(); break;
    case 215: buildUsLaunches(); break;
    case 216: buildEuropeanLaunches(); break;
    case 217: buildPopulationGrowth(); break;
    case 218: buildCoinsMinted(); break;
    default: return false;
    }
    return true;
}

// Labelled tables ---------------------------------------------------------------------------------

void MRealWorldData::buildBirthRate()
{
    // The texts are the short title, what a row is, what its value measures, the long title and
    // the unit title. Here chartTitle() gives "Birth Rate by Country" and displayTitle() gives
    // "Births/Woman by Country".
    setTexts(2, "Birth Rate", "Country", "Births/woman", "Birth Rate by Country", "Births/Woman by Country");
    appendTable("set02.tsv");
}

void MRealWorldData::buildLifeExpectancyByCountry()
{
    // The country names of this table are shown as stored.
    setTexts(3, "Life Expectancy", "Country", "Years", "Life Expectancy by Country", nullptr);
    appendTable("set03.tsv", false);
}

void MRealWorldData::buildPerCapitaIncome()
{
    // With no unit title, displayTitle() falls back to the long title and agrees with
    // chartTitle().
    setTexts(4, "Per Capita Income", "Country", "US $", "Per Capita Income by Country", nullptr);
    appendTable("set04.tsv");
}

void MRealWorldData::buildLifeExpectancyByState()
{
    // Shares its short title with set 3; the long title tells the two apart.
    setTexts(5, "Life Expectancy", "State", "Years", "Life Expectancy by State", nullptr);
    appendTable("set05.tsv");
}

void MRealWorldData::buildOlympicMedals()
{
    // The long title takes the place of the short one in both title methods, so the year shows
    // only where title itself is used.
    setTexts(6, "2012 Summer Olympics", "Country", "Medals", "Olympic Medals Won", nullptr);
    appendTable("set06.tsv");
}

void MRealWorldData::buildLargeCities()
{
    // Without a long title chartTitle() gives "Large Cities", while displayTitle() gives the
    // fuller unit title.
    setTexts(7, "Large Cities", "City", "Population", nullptr, "Populations of Large Cities");
    appendTable("set07.tsv");
}

void MRealWorldData::buildLandArea()
{
    // The unit system decides both the texts and the table, and the two must match. Both branches
    // keep id 8, so a rebuild asks for the unit system again instead of repeating the earlier
    // branch.
    if (chooseUnitSystem() == 1) {
        setTexts(8, "Land Area of US States/Territories", "Place", "Area (km²)", nullptr,
                 "Land Area of US States (km²)");
        appendTable("set08-km.tsv");
    } else {
        setTexts(8, "Land Area of US States/Territories", "Place", "Area (mi²)", nullptr,
                 "Land Area of US States (mi²)");
        appendTable("set08-mi.tsv");
    }
}

void MRealWorldData::buildEducationalAttainment()
{
    // The short title does not say what is measured; the value heading and the unit title do.
    setTexts(9, "Educational Attainment by US State", "State", "% Bachelor's Degree", nullptr,
             "% With Bachelor's Degree by State");
    appendTable("set09.tsv");
}

void MRealWorldData::buildLargeUsCities()
{
    // The title fields follow the pattern of set 7, with "US" added to keep the two city sets
    // apart.
    setTexts(10, "Large US Cities", "City", "Population", nullptr, "Populations of US Cities");
    appendTable("set10.tsv");
}

void MRealWorldData::buildAnimalLifespan()
{
    setTexts(11, "Average Lifespan", "Animal", "Years", "Average Lifespan of Certain Animals", nullptr);
    appendTable("set11.tsv");
}

void MRealWorldData::buildTimeToMaturity()
{
    // All three titles differ: the short one names the quantity, the long one explains it and the
    // unit title gives the days.
    setTexts(12, "Average Time to Maturity", "Plant", "Days", "Average Time Until Plants Bear Fruit",
             "Days Until Plants Bear Fruit");
    appendTable("set12.tsv");
}

void MRealWorldData::buildAgeAtInauguration()
{
    setTexts(13, "Age At Inauguration", "President", "Age", "Age of Presidents at Inauguration", nullptr);
    appendTable("set13.tsv");
}

void MRealWorldData::buildSenatorAge()
{
    // The long title does not mention age, so a chart headed by chartTitle() relies on the value
    // name "Age" for that.
    setTexts(14, "Age Assumed Office", "Senator", "Age", "US Senators When Assuming Office",
             "Age of Senators When Assuming Office");
    appendTable("set14.tsv");
}

void MRealWorldData::buildAcademyAwards()
{
    setTexts(15, "Academy Awards", "Movie", "# Awards", "Academy Awards Won by Movie", "# Academy Awards Won by Movie");
    appendTable("set15.tsv");
}

void MRealWorldData::buildMountainHeights()
{
    // Metres and feet come from separate stored tables, not from a conversion, so a row added to
    // one file has to be added to the other as well.
    if (chooseUnitSystem() == 1) {
        setTexts(16, "Mountain Heights", "Name", "Meters", nullptr, "Mountain Heights (m)");
        appendTable("set16-m.tsv");
    } else {
        setTexts(16, "Mountain Heights", "Name", "Feet", nullptr, "Mountain Heights (ft)");
        appendTable("set16-ft.tsv");
    }
}

void MRealWorldData::buildTentCampers()
{
    setTexts(17, "Campers at National Parks", "Park", "Tent Campers", nullptr, "Tent Campers per Year at National Parks");
    // The rows must be in place before the values are varied; as the record was emptied
    // beforehand, only the values of this table are touched.
    appendTable("set17.tsv");
    // Whole numbers within about 5 % of the stored counts, new for every build.
    jitterValues(values, 0.05, 1);
}

void MRealWorldData::buildSalesTax()
{
    // The values are percentages; the unit title says so, the long title does not.
    setTexts(18, "Sales Tax", "State", "Percent", "Sales Tax by State", "Sales Tax by State (%)");
    appendTable("set18.tsv");
}

void MRealWorldData::buildNobelLaureateAge()
{
    // Here the rows are people and the values ages; set 211 has the same short title but counts
    // laureates per year.
    setTexts(19, "Nobel Laureates", "Name", "Age", nullptr, "Age of Nobel Laureates");
    appendTable("set19.tsv");
}

void MRealWorldData::buildBoilingPoint()
{
    // The unit is written into the long title because the table exists in Celsius only.
    // drawTableId() passes over this set under imperial units, but a caller who asks for id 20
    // still gets it.
    setTexts(20, "Boiling Point", "Substance", "°C", "Boiling Point (°C)", nullptr);
    appendTable("set20.tsv");
}

void MRealWorldData::buildMeltingPoint()
{
    // Celsius only, and passed over in the same way as set 20.
    setTexts(21, "Melting Point", "Substance", "°C", "Melting Point (°C)", nullptr);
    appendTable("set21.tsv");
}

void MRealWorldData::buildTournamentAppearances()
{
    // Sets 22 and 23 both list schools; this one counts appearances, the other one wins.
    setTexts(22, "Basketball Tournament", "School", "Appearances", "Appearances in Basketball Tournament",
             "Appearances in Basketball Tournament by School");
    appendTable("set22.tsv");
}

void MRealWorldData::buildTournamentChampions()
{
    setTexts(23, "Basketball Tournament Champions", "School", "Times Won", "Times Winning the Basketball Tournament",
             "Times Winning the Basketball Tournament by School");
    appendTable("set23.tsv");
}

// Unlabelled samples ------------------------------------------------------------------------------

void MRealWorldData::buildWorldSeriesGames()
{
    // The array has the fixed size FixedSampleValues, so if an entry were removed the last one
    // would become 0 without a compile error.
    static constexpr int games[FixedSampleValues] = {7, 6, 4, 7, 5, 6, 5, 4, 5, 4, 4, 6, 7, 7, 5, 4, 4, 7, 6, 6, 6, 6,
                                                     7, 4, 4, 5, 7, 7, 7, 5, 5, 7, 6, 6, 7, 6, 6, 4, 7, 5, 7, 7, 7, 5,
                                                     5, 7, 7, 4, 7, 7, 4, 7, 5, 7, 6, 7, 7, 7, 7, 4, 6, 7, 6, 4};
    setTexts(101, "Games per World Series", "Series", "Games", nullptr, nullptr);
    // Always the same 64 values in the same order. A smaller count leaves a random selection of
    // them, and a larger one is never reached, so a random draw goes on to another set.
    for (int g : games)
        values.append(g);
}

void MRealWorldData::buildHoursSlept(int count)
{
    setTexts(102, "Hours Slept", "Person", "Hours", nullptr, nullptr);
    // Values are drawn around 7 hours.
    appendNormalDensityValues(values, count, 7, 1, 0.25);
}

void MRealWorldData::buildShoeSize(int count)
{
    // Twenty weights for indexes 0 to 19; the largest, 160 at index 8, makes size 8 the most
    // frequent.
    static constexpr std::uint32_t weights[] = {9, 2, 18, 19, 59, 58, 125, 112, 160, 118,
                                                130, 45, 93, 7, 30, 1, 8, 1, 3, 1};
    setTexts(103, "Shoe Size", "Woman", "Size", nullptr, nullptr);
    appendWeighted(weights, int(std::size(weights)), count, [](int k) {
        // Half sizes run from 4 at index 0 to 12.5 at index 17; the last two indexes stand for 13
        // and 14, so 13.5 does not occur.
        return k <= 17 ? 4 + k / 2.0 : k == 18 ? 13.0 : 14.0;
    });
}

void MRealWorldData::buildAdultMaleHeights(int count)
{
    // Each unit system has its own centre, 176 centimetres or 70 inches; no value is converted
    // from the other.
    if (chooseUnitSystem() == 1) {
        setTexts(104, "Adult Male Heights", "Man", "Centimeters", nullptr, "Mens Heights (Centimeters)");
        appendNormalDensityValues(values, count, 176, 5, 1);
    } else {
        setTexts(104, "Adult Male Heights", "Man", "Inches", nullptr, "Mens Heights (Inches)");
        appendNormalDensityValues(values, count, 70, 4, 1);
    }
}

void MRealWorldData::buildHackySackHits(int count)
{
    // The index is the number of hits, 0 to 24. The weights add up to 296, and 5 hits has the
    // largest, 45, or about 15 % of the rounds.
    static constexpr std::uint32_t weights[] = {2, 6, 12, 30, 30, 45, 33, 18, 24, 9, 6, 3, 21,
                                                12, 3, 12, 1, 3, 9, 9, 3, 1, 1, 1, 2};
    setTexts(105, "Hits in a Round of Hacky Sack", "Round", "Hits", nullptr, nullptr);
    appendWeighted(weights, int(std::size(weights)), count, [](int k) { return double(k); });
}

void MRealWorldData::buildTestScores(int count)
{
    // No long or unit title is given, so both title methods return "Test Scores".
    setTexts(106, "Test Scores", "Student", "Score", nullptr, nullptr);
    appendReversedGumbelValues(values, count, 50, 5, 1);
}

void MRealWorldData::buildHockeyGoals(int count)
{
    // The leading 0 keeps the index equal to the number of goals while ruling out a game without
    // any; results run from 1 to 12, with 5 the most frequent.
    static constexpr std::uint32_t weights[] = {0, 3, 3, 17, 6, 32, 13, 21, 5, 9, 3, 4, 1};
    setTexts(107, "Goals in a Hockey Game", "Game", "Goals", nullptr, nullptr);
    appendWeighted(weights, int(std::size(weights)), count, [](int k) { return double(k); });
}

void MRealWorldData::buildRunningTime(int count)
{
    static constexpr std::uint32_t weights[] = {2,   8,   11,  24,  55,  66,  80,  101, 119, 128, 204, 237,
                                                249, 247, 301, 330, 323, 372, 286, 260, 208, 181, 131, 111,
                                                100, 82,  106, 83,  64,  52,  52,  32,  29,  16};
    // The same minutes in both unit systems; only the distance named differs.
    if (chooseUnitSystem() == 1)
        setTexts(108, "Time to Run 5km", "Runner", "Minutes", nullptr, "Minutes to Run 5km");
    else
        setTexts(108, "Time to Run 3 miles", "Runner", "Minutes", nullptr, "Minutes to Run 3 miles");
    // Each index covers one minute in tenths: index 17, the heaviest, gives 32.0 to 33.0. Both
    // ends are included, so 33.0 can also come from index 18. The whole range is 15.0 to 49.0.
    appendWeighted(weights, int(std::size(weights)), count,
                   [](int k) { return (150 + 10 * k + randomInt(0, 10)) / 10.0; });
}

void MRealWorldData::buildAgeAtFirstJob(int count)
{
    static constexpr std::uint32_t weights[] = {2, 4, 9, 7, 9, 9, 14, 10, 3, 2, 3, 3, 1};
    setTexts(109, "Age at First Job", "Person", "Age", nullptr, nullptr);
    // Thirteen weights give ages 11 to 23; the largest, 14 at index 6, falls on 17.
    appendWeighted(weights, int(std::size(weights)), count, [](int k) { return double(11 + k); });
}

void MRealWorldData::buildHouseholdIncome(int count)
{
    static constexpr std::uint32_t weights[] = {35, 41, 59, 57, 59, 55, 56, 51, 48, 41, 43, 35, 37, 32,
                                                30, 29, 25, 21, 21, 19, 21, 14, 14, 13, 13, 11, 10, 7,
                                                8,  7,  10, 6,  6,  5,  5,  4,  3,  3,  3,  2};
    setTexts(110, "Annual Household Income", "Household", "Income ($)", nullptr, nullptr);
    // All incomes are multiples of 50. The lowest possible is 5000 and the highest 5000 + 39000 +
    // 4950 = 48950.
    appendWeighted(weights, int(std::size(weights)), count,
                   [](int k) { return double(5000 + 1000 * k + 50 * randomInt(0, 99)); });
}

void MRealWorldData::buildPrecipitation(int count)
{
    // The limits are chosen separately for each unit system, 40 to 160 centimetres or 5 to 70
    // inches, so the two samples do not cover the same span.
    if (chooseUnitSystem() == 1) {
        setTexts(111, "Annual Precipitation", "Year", "cm", nullptr, "Annual Precipitation (Centimeters)");
        appendUniformValues(values, count, 40, 160, 1);
    } else {
        setTexts(111, "Annual Precipitation", "Year", "Inches", nullptr, "Annual Precipitation (Inches)");
        appendUniformValues(values, count, 5, 70, 0.2);
    }
}

void MRealWorldData::buildMonthlyRevenue(int count)
{
    setTexts(112, "Monthly Revenue", "Month", "Revenue", nullptr, nullptr);
    // Drawn once, before the rows, so that all months share one level between 20000 and 60000;
    // drawing it per row would mix different levels into one set. A rebuild draws a new level.
    const double location = 1000.0 * randomInt(20, 60);
    appendGumbelValuesWithSpread(values, count, location, 15000, 10);
}

void MRealWorldData::buildHomePrices(int count)
{
    setTexts(113, "Single Family Home Prices", "House", "Price", nullptr, nullptr);
    // One price level for the whole set, a whole thousand from 120000 to 600000, drawn once for
    // the same reason as in set 112.
    const double mean = 1000.0 * randomInt(120, 600);
    appendNormalDensityValues(values, count, mean, 12000, 100);
}

void MRealWorldData::buildCarMasses(int count)
{
    // One list of weights serves both unit systems, so the shape of the data is the same; the
    // heaviest class is index 9.
    static constexpr std::uint32_t weights[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3, 1};
    if (chooseUnitSystem() == 1) {
        setTexts(114, "Car Masses", "Car", "Mass (kg)", nullptr, "Car Masses (kg)");
        // Classes are 100 kg wide in steps of 5 and do not overlap: index 9 gives 1700 to 1795,
        // and the highest value is 1995.
        appendWeighted(weights, int(std::size(weights)), count,
                       [](int k) { return double(800 + 100 * k + 5 * randomInt(0, 19)); });
    } else {
        setTexts(114, "Car Weights", "Car", "Weight (lb)", nullptr, "Car Weights (lb)");
        // Classes are 200 lb wide in steps of 5: index 9 gives 3600 to 3795, and the highest value
        // is 4195.
        appendWeighted(weights, int(std::size(weights)), count,
                       [](int k) { return double(1800 + 200 * k + 5 * randomInt(0, 39)); });
    }
}

void MRealWorldData::buildDistractedDriving(int count)
{
    // The fuller wording is passed as the long title here, so chartTitle() shows it as well as
    // displayTitle().
    setTexts(115, "Injuries Due to Distracted Driving", "Month", "Injuries",
             "Injuries Due to Distracted Driving per Month", nullptr);
    appendNormalDensityValues(values, count, 8100, 2000, 1);
}

void MRealWorldData::buildBookTitleLengths(int count)
{
    static constexpr std::uint32_t weights[] = {11, 32, 16, 10, 7, 4};
    setTexts(116, "Length of Book Titles", "Book", "# Words", nullptr, "# Words in Book Titles");
    // Adding 1 turns indexes 0 to 5 into lengths of 1 to 6 words; two words has 32 of the total
    // weight of 80, or 40 %.
    appendWeighted(weights, int(std::size(weights)), count, [](int k) { return double(1 + k); });
}

// Series ------------------------------------------------------------------------------------------

void MRealWorldData::buildStampCost()
{
    setTexts(201, "Cost of a Stamp", "Year", "Cost (¢)", nullptr, "Cost of a Stamp (¢)");
    // File order becomes row order. cutSeriesTo() takes every stride-th row or a run of
    // neighbours, so the rows of a series file must stand in order and evenly spaced.
    appendTable("set201.tsv");
}

void MRealWorldData::buildStrongestEarthquake()
{
    // The values are magnitudes, not counts; set 203 is the one that counts earthquakes.
    setTexts(202, "Strongest Earthquake", "Year", "Magnitude", "Strongest Earthquake Each Year",
             "Strength of Strongest Earthquake");
    appendTable("set202.tsv");
}

void MRealWorldData::buildMajorEarthquakes()
{
    setTexts(203, "7.0+ Magnitude Earthquakes", "Year", "Number", nullptr,
             "Number of 7.0+ Magnitude Earthquakes by Year");
    appendTable("set203.tsv");
}

void MRealWorldData::buildUnemploymentRate()
{
    // The long title leaves out the percent sign that the unit title carries; set 206 is worded
    // the same way.
    setTexts(204, "Unemployment Rate", "Year", "Percent", "Unemployment Rate By Year", "Unemployment Rate By Year (%)");
    appendTable("set204.tsv");
}

void MRealWorldData::buildAtlanticHurricanes()
{
    setTexts(205, "Atlantic Hurricanes", "Year", "Number", nullptr, "# Hurricanes Each Year");
    appendTable("set205.tsv");
}

void MRealWorldData::buildPrimeRate()
{
    setTexts(206, "Prime Interest Rate", "Year", "Percent", "Prime Interest Rate By Year",
             "Prime Interest Rate By Year (%)");
    appendTable("set206.tsv");
}

void MRealWorldData::buildIncomeTax()
{
    // The rows of this series follow income, not time, so a stride or window picks out income
    // levels.
    setTexts(207, "Federal Income Tax", "Income", "Tax Rate (%)", nullptr, "Federal Income Tax Rate (%)");
    appendTable("set207.tsv");
}

void MRealWorldData::buildFlourCost()
{
    setTexts(208, "Cost of Flour, per Pound", "Year", "Cost (¢)", nullptr, "Cost of Flour per Pound by Year (¢)");
    appendTable("set208.tsv");
}

void MRealWorldData::buildElectricityCost()
{
    // Prices are in cents, as in sets 201 and 208, and the unit title repeats the sign for charts
    // that show no value heading.
    setTexts(209, "Cost of Electricity, per kWh", "Year", "Cost (¢)", nullptr,
             "Cost of Electricity per kWh by Year (¢)");
    appendTable("set209.tsv");
}

void MRealWorldData::buildTechRevenue()
{
    // The rows are months; the amounts are in billions, which both the value name and the unit
    // title state.
    setTexts(210, "Tech Company Revenue", "Month", "Revenue (Billions)", nullptr,
             "Tech Company Monthly Revenue (Billions)");
    appendTable("set210.tsv");
}

void MRealWorldData::buildNobelLaureatesPerYear()
{
    // A count per year; its long and unit titles keep it apart from set 19, which holds ages.
    setTexts(211, "Nobel Laureates", "Year", "Number", "Nobel Laureates per Year", "# Nobel Laureates per Year");
    appendTable("set211.tsv");
}

void MRealWorldData::buildMathScores()
{
    // Worded in parallel with set 213, so that the two score series differ only in the subject
    // named.
    setTexts(212, "Average Math SAT Score", "Year", "Score", "Average Math SAT Score by Year", nullptr);
    appendTable("set212.tsv");
}

void MRealWorldData::buildReadingScores()
{
    setTexts(213, "Average Reading SAT Score", "Year", "Score", "Average Reading SAT Score by Year", nullptr);
    appendTable("set213.tsv");
}

void MRealWorldData::buildOlympicMedalCount()
{
    // Medals by year; set 6 has medals by country.
    setTexts(214, "Olympic Medal Count", "Year", "Medals", "Olympic Medal Count by Year", nullptr);
    appendTable("set214.tsv");
}

void MRealWorldData::buildUsLaunches()
{
    // Shares its wording and value name with set 216, so the two launch series can be told apart
    // by region alone.
    setTexts(215, "US Spacecraft Launches", "Year", "Launches", "US Spacecraft Launches per Year", nullptr);
    appendTable("set215.tsv");
}

void MRealWorldData::buildEuropeanLaunches()
{
    setTexts(216, "European Spacecraft Launches", "Year", "Launches", "European Spacecraft Launches per Year", nullptr);
    appendTable("set216.tsv");
}

void MRealWorldData::buildPopulationGrowth()
{
    // The percent sign appears in the unit title only, so chartTitle() and the value name do not
    // show it.
    setTexts(217, "US Population Growth", "Year", "Growth Rate", "US Population Growth Rate by Year",
             "US Population Growth Rate by Year (%)");
    appendTable("set217.tsv");
}

void MRealWorldData::buildCoinsMinted()
{
    // Pennies or dimes whatever the units.
    if (randomInt(1, 2) == 1) {
        setTexts(218, "Pennies Minted", "Year", "Millions of Pennies", "Pennies Minted by Year",
                 "Millions of Pennies Minted by Year");
        appendTable("set218-pennies.tsv");
    } else {
        setTexts(218, "Dimes Minted", "Year", "Millions of Dimes", "Dimes Minted by Year",
                 "Millions of Dimes Minted by Year");
        appendTable("set218-dimes.tsv");
    }
}
