// The modelled situations of MRealWorldScatterPlotData: each sets its true model, ranges, steps and
// options, generates the points and, unless the attempt is already lost, fills in its texts.

#include "mrealworldscatterplotdata.h"

#include "datastatistics.h"
#include "mbinaryrelation.h"
#include "mmathobject.h"
#include "numberfunctions.h"
#include "numberwords.h"
#include "randomfunctions.h"
#include "wordbank.h"

#include <QString>

namespace {

// The texts of one situation. Questions hold one "%g" or "%s" (the inverse question's "%s" takes
// the grouped inverse y); the other texts may hold "%s" for a country or a person.
struct RwsSituationTexts
{
    // Titles and labels are copied into the record as they stand, so a percent sign in them is
    // literal. The pointers refer to string literals, which live for the whole program, so nothing
    // here owns or frees memory.
    const char* title;
    const char* xLabel;
    const char* yLabel;
    const char* xShortLabel;
    const char* yShortLabel;
    // The three questions pass through formatCString, so each must hold exactly one placeholder,
    // and a literal percent sign must be written twice. The rounding named in a question has to
    // agree with yAnswerStep or xAnswerStep in the situation's rwsSetRanges call, for example
    // "nearest tenth" with 0.1.
    const char* interpolationQuestion;
    const char* extrapolationQuestion;
    const char* inverseQuestion;
    // Meanings are copied without formatting. A percent sign is therefore written once here,
    // unlike in the questions.
    const char* slopeMeaning;
    const char* interceptMeaning;
    // rwsApplyTexts copies exactly four entries. A table that listed fewer would still compile and
    // leave null pointers at the end of the array.
    const char* wrongMeanings[4];
    // Of the remaining texts, statementLead, dataIntro, modelLead and modelY go through rwsFill. A
    // "%s" in statementX, statementY or modelX would not be replaced and would reach the reader as
    // it is.
    const char* statementLead;
    // The x and y texts are joined to the symbols without any added separator, so each has to
    // bring its own leading space, and the x text also its trailing " and ".
    const char* statementX;
    const char* statementY;
    const char* dataIntro;
    const char* modelLead;
    const char* modelX;
    const char* modelY;
};

// Replaces each "%s" in turn by the next argument.
CString rwsFill(const char* text, const QStringList& arguments = {})
{
    QString out = QString::fromUtf8(text);
    // The search position only moves forward, so the arguments are consumed from left to right and
    // one placeholder takes one argument.
    int from = 0;
    for (const QString& argument : arguments) {
        // Surplus arguments are ignored once no placeholder is left. With too few arguments the
        // later "%s" stay in the text, so the caller must match the count: the nickels
        // introduction needs three.
        const int at = int(out.indexOf(QLatin1String("%s"), from));
        if (at < 0)
            break;
        out.replace(at, 2, argument);
        // The search resumes behind the inserted text. Without this step an argument that itself
        // held "%s" would be filled by the next argument.
        from = at + int(argument.size());
    }
    return CString(out);
}

// A question with its one number: "%g", or "%s" for the grouped number.
CString rwsQuestion(const char* text, double value)
{
    // The placeholder decides the argument type: "%s" needs a character pointer and "%g" a double,
    // so the two calls cannot be merged. The data pointer is used within the same full expression,
    // so a temporary that holds the grouped text lives until formatCString has returned.
    if (QByteArray(text).contains("%s"))
        return withNumberArticles(formatCString(text, formatNumberGrouped(value, false).data()));
    // With its usual printf meaning "%g" keeps six significant digits and changes to exponent form
    // from a million upward. That suits ages, years and distances, while texts with large amounts
    // use "%s" instead.
    return withNumberArticles(formatCString(text, value));
}

// " where ", x, the x text, y, the y text.
void rwsAppendWhere(MMathList& list, const CString& xText, const CString& yText)
{
    // The symbols are appended as expressions and the words as text, so the list alternates
    // between the two kinds. For heights the pieces read: where x is height in feet and y is
    // weight in pounds.
    list.append(MMathObject(" where "));
    list.append(MMathObject(MExpression("x")));
    list.append(MMathObject(xText));
    list.append(MMathObject(MExpression("y")));
    list.append(MMathObject(yText));
}

// Builds slope·x + intercept. A negative intercept stays a negative constant inside the sum, as in
// the nickels line with 2.4855 and -4.2442; no subtraction is built.
MExpression rwsLine(double slope, double intercept)
{
    return MExpression::makeSum(MExpression::makeProduct(MExpression(slope), MExpression("x")),
                                MExpression(intercept));
}

// ((((c4·x + c3)·x + c2)·x + c1)·x + c0) in the nesting of the quartic models.
MExpression rwsQuartic(double c4, double c3, double c2, double c1, double c0)
{
    const MExpression x("x");
    // Horner's scheme works from the highest coefficient down: each step multiplies what has been
    // built so far by x and adds the next coefficient. Swapping two arguments would still give a
    // valid quartic, but with the wrong powers.
    MExpression inner = MExpression::makeSum(MExpression::makeProduct(MExpression(c4), x), MExpression(c3));
    inner = MExpression::makeSum(MExpression::makeProduct(inner, x), MExpression(c2));
    inner = MExpression::makeSum(MExpression::makeProduct(inner, x), MExpression(c1));
    return MExpression::makeSum(MExpression::makeProduct(inner, x), MExpression(c0));
}

// Builds start·factor^x, so the value at x = 0 is start itself. A factor above 1 grows and one
// below 1 decays, such as 1.04 for four percent growth. The start is an expression, not a number,
// so that a caller can pass a product such as m·10^e unevaluated.
MExpression rwsGrowth(const MExpression& start, double factor)
{
    return MExpression::makeProduct(start, MExpression::makePower(MExpression(factor), MExpression("x")));
}

// The tables are filled by position, in the order of the struct's fields, and neighbouring
// literals without a comma join into one text. A comma lost after the braced list would merge two
// texts, shift the rest and leave modelY null, without a type error.
const RwsSituationTexts rwsHeightWeightTexts = {
    "Height vs Weight", "Height (feet)", "Weight (pounds)", "Height (ft)", "Weight (lbs)",
    "Using this model, what would be the weight of someone who is %g ft tall?  Round your answer to the nearest "
    "tenth.",
    "According to the model, what would be the weight of someone who is %g ft tall?  Round your answer to the "
    "nearest tenth.",
    "What height corresponds to a weight of %g pounds?  Round your answer to the nearest hundredth.",
    "The number of pounds heavier an adult one foot taller would weigh", "The weight of an adult zero feet tall",
    {"The height of an adult weighing zero pounds", "The average number of pounds per foot tall",
     "The maximum weight of an adult", "The number of adults in the sample"},
    "The height and weight of adults can be related by the equation ", " is height in feet and ",
    " is weight in pounds.", "The height and weight of several adults were recorded:",
    "It was discovered that this can be modeled by the equation ", " is height in feet and ",
    " is weight in pounds."};

// The wording matches the miles table apart from the unit, so a change to one usually belongs in
// the other too. The inverse question takes the cost through "%s" so that it is written as a
// grouped number.
const RwsSituationTexts rwsFlightKilometersTexts = {
    "Flight Distance vs Cost", "Distance (km)", "Cost ($)", "Kilometers", "Cost ($)",
    "Using this model, what would be the cost of a flight that travels %g kilometers?  Round your answer to the "
    "nearest dollar.",
    "According to the model, how much would a %g-km flight cost?  Round your answer to the nearest dollar.",
    "What distance corresponds to a cost of $%s?  Round your answer to the nearest kilometer.",
    "The additional cost for each additional kilometer", "The cost of a flight that doesn't go anywhere",
    {"The distance you can go for free", "The average cost per kilometer", "The distance of the shortest flight",
     "The rate at which prices change"},
    "The cost of a flight is related to the length of the flight by ", " is distance in kilometers and ",
    " is cost in dollars.", "The cost of a flight is related to the distance traveled:",
    "This can be modeled by the equation ", " is distance in kilometers and ", " is cost in dollars."};

const RwsSituationTexts rwsFlightMilesTexts = {
    "Flight Distance vs Cost", "Distance (miles)", "Cost ($)", "Miles", "Cost ($)",
    "Using this model, what would be the cost of a flight that travels %g miles?  Round your answer to the nearest "
    "dollar.",
    "According to the model, how much would a %g-mile flight cost?  Round your answer to the nearest dollar.",
    "What distance corresponds to a cost of $%s?  Round your answer to the nearest mile.",
    "The additional cost for each additional mile", "The cost of a flight that doesn't go anywhere",
    {"The distance you can go for free", "The average cost per mile", "The distance of the shortest flight",
     "The rate at which prices change"},
    "The cost of a flight is related to the length of the flight by ", " is distance in miles and ",
    " is cost in dollars.", "The cost of a flight is related to the distance traveled:",
    "This can be modeled by the equation ", " is distance in miles and ", " is cost in dollars."};

// The text promises a score from 0 to 100. loadGdpCorruption keeps to it by ending both the
// extrapolation range and the solve range at 100 and starting the solve range at 0.
const RwsSituationTexts rwsGdpCorruptionTexts = {
    "GDP Per Capita vs Corruption", "Corruption Score", "GDP Per Capita ($)", "Corruption Score",
    "GDP Per Capita ($)",
    "According to the model, what would be the GDP per capita of a country with a corruption score of %g?  Round "
    "your answer to the nearest dollar.",
    "Using this model, a country with a corruption score of %g would have what GDP per capita?  Round your answer "
    "to the nearest dollar.",
    "A GDP per capita of $%s corresponds to what corruption score, according to the model?  Round your answer to "
    "the nearest whole number.",
    "The increase in GDP per capita for every increase of one in corruption score",
    "The GDP per capita of a country with a corruption score of zero",
    {"The corruption score needed for a GDP per capita of zero",
     "The GDP per capita of the country with the lowest corruption score",
     "The average GDP per capita for every point in the corruption score",
     "The GDP per capita necessary to decrease the corruption score by one"},
    "Economists have found that the amount of corruption in a country's government is correlated to the gross "
    "domestic product (GDP) per capita of that country.  This can be modeled by ",
    " is the corruption score and ",
    " is GDP per capita in dollars.  Corruption scores range from 0 to 100 with 0 being highly corrupt and 100 "
    "being least corrupt.",
    "Economists have found that the amount of corruption in a country is correlated to the productivity of that "
    "country.  Productivity is measured by gross domestic product (GDP) per capita.  Corruption is measured on a "
    "scale from 0 to 100 with 0 being highly corrupt and 100 being least corrupt:",
    "This can be modeled by the equation ", " is the corruption score and ", " is GDP per capita in dollars."};

// Here x is the calendar year itself, not a count from some start. The request to disregard years
// before 1990 goes with the solve range, which begins at 1990; the two have to change together.
const RwsSituationTexts rwsMarriageTexts = {
    "Las Vegas Marriage Licenses Issued by Year", "Year", "Marriage Licenses", "Year", "Marriage Licenses",
    "According to the model, how many marriage licenses were issued in %g?  Round your answer to the nearest "
    "hundred.",
    "Using this model, how many marriage licenses would you expect to be issued in %g?  Round your answer to the "
    "nearest hundred.",
    "According to the model, in what year did Clark County issue %s marriage licenses?  Disregard years before "
    "1990.  Round your answer to the nearest year.",
    "The change in the number of marriage licenses issued each year",
    "The number of marriage licenses issued in the year 0",
    {"The number of marriage licenses issued in the year 2000",
     "The average number of marriage licenses issued each year", "The maximum number of marriage licenses issued",
     "The marriage rate for the year"},
    "The number of marriage licenses issued by Clark County Nevada, the county where Las Vegas is located, has been "
    "decreasing since the year 2000.  This can be modeled by ",
    " is the year and ", " is the number of marriage licenses issued.",
    "The number of marriage licenses issued by Clark County Nevada, the county where Las Vegas is located, has been "
    "decreasing since the year 2000:",
    "This can be modeled by the equation ", " is the year and ", " is the number of marriage licenses issued."};

const RwsSituationTexts rwsElectricityTexts = {
    "Electricity Consumed vs Temperature", "Temperature (°F)", "Electricity (kWh)", "Temperature (°F)",
    "Electricity (kWh)",
    "Using the model, how much electricity would be consumed if the average daily temperature was %g°F?  Round "
    "your answer to the nearest kilowatt-hour.",
    "According to the model, how much electricity would be consumed if the average daily temperature was %g°F?  "
    "Round your answer to the nearest kilowatt-hour.",
    "What temperature would it need to reach in order for %g kWh to be consumed?  Round your answer to the nearest "
    "degree.",
    "The additional electricity consumption for each additional degree Fahrenheit",
    "The average electricity consumption for a daily average temperature of 0°F",
    {"The electricity consumption for a daily average temperature of 50°F",
     "The minimum amount of electricity consumed",
     "The average amount of electricity consumed for each degree Fahrenheit",
     "The change in temperature for each increase in electricity consumption"},
    "The average amount of electricity consumed by a household in a day is strongly correlated to the average daily "
    "temperature for that day.  This relationship is given by ",
    " is the temperature in °F and ", " is the amount of electricity consumed in kilowatt-hours (kWh).",
    "Households consume much more electricity when the weather is warmer:", "This can be modeled by the equation ",
    " is the average daily temperature in °F and ",
    " is the average amount of electricity consumed in kilowatt-hours (kWh)."};

// The pressures are millibars: written "mb" throughout.
const RwsSituationTexts rwsHurricaneTexts = {
    "Hurricane Air Pressure vs Wind Speed", "Air Pressure (mb)", "Wind Speed (knots)", "Air Pressure (mb)",
    "Wind Speed (knots)",
    "Using the model, what would be the wind speed of a hurricane with an air pressure of %g mb?  Round your answer "
    "to the nearest knot.",
    "According to the model, a hurricane with an air pressure of %g mb would have what wind speed?  Round your "
    "answer to the nearest knot.",
    "The model indicates that a wind speed of %g knots is associated with what air pressure?  Round your answer to "
    "the nearest millibar.",
    "The change in wind speed for every 1 mb increase in air pressure",
    "The wind speed of a hurricane with an air pressure of 0 mb",
    {"The change in wind speed for every hour", "The air pressure at sea level",
     "The average wind speed for every 1 mb of air pressure",
     "The wind speed of a hurricane with an air pressure of 1000 mb"},
    "There is a close relationship between the air pressure inside a hurricane and its maximum sustained wind "
    "speed: ",
    " is the air pressure in millibars (mb) and ", " is the wind speed in knots (nautical miles per hour).",
    "The Hurricane Hunters took the following measurements from a hurricane over several days as it developed:",
    "They found that the air pressure and wind speed are related in the following way: ",
    " is the air pressure in millibars (mb) and ",
    " is the maximum sustained wind speed in knots (nautical miles per hour)."};

// The statement lead and the data introduction each take the country, placed directly after "in".
// The model lead holds no placeholder, so loadCropYield passes no arguments for it.
const RwsSituationTexts rwsCropYieldTexts = {
    "Crop Yield", "Year", "Yield (kg/hectare)", "Year", "Yield (kg/hectare)",
    "According to the model, what was the crop yield in %g?  Round your answer to the nearest whole number.",
    "Assuming that this trend continues, what crop yield is predicted for the year %g by the model?  Round your "
    "answer to the nearest whole number.",
    "The model indicates that a crop yield of %g kg/hectare was achieved in what year?  Round your answer to the "
    "nearest year.",
    "The increase in crop yield every year", "The crop yield in year zero",
    {"The average crop yield", "The crop yield in 1960", "The number of years between an increase in crop yield of 270",
     "The crop yield for a given year"},
    "Scientists have steadily increased the amount of grain that farms can produce each year.  The yield for farms "
    "in %s is given by ",
    " is the year and ", " is the grain yield in kilograms per hectare (kg/ha).",
    "With the help of scientists, farmers in %s have been able to produce more and more grain per hectare each "
    "year.  Here are the crop yields for several years:",
    "The crop yield can be described by the equation ", " is the year and ",
    " is the grain yield in kilograms per hectare (kg/ha)."};

// The placeholders follow a fixed order: the data introduction takes the name and then the subject
// form twice, the model lead takes the name, and the model's y text takes the possessive. Here x
// counts hundreds of millions, so x = 3 stands for 300 million coins.
const RwsSituationTexts rwsNickelsTexts = {
    "Nickels in Sample vs Nickels Minted", "# Minted (100 million)", "# In Sample", "Minted (100 mill.)",
    "In Sample",
    "Using this model, in a sample of 1,000 nickels how many would you expect to be from a year in which %g hundred "
    "million were minted?  Round your answer to the nearest whole number.",
    "According to the model, how many nickels from a year in which %g hundred million were minted would you expect "
    "to find in a sample of 1,000?  Round your answer to the nearest whole number.",
    "A sample of 1,000 nickels contains %g from a particular year.  According to the model, how many would you "
    "expect to have been minted that year?  Round your answer to the nearest tenth of a hundred million.",
    "The additional number of nickels from a particular year you'd expect to find in a sample of 1,000 for every "
    "additional hundred million minted",
    "Number of nickels in a sample of 1,000 from a year in which none were minted",
    {"Number of years in which no nickels were minted", "Number of nickels in a sample of 1,000 from year zero",
     "The additional number of nickels minted each year",
     "The number of nickels you would expect to find in a sample of 1,000 for every hundred million minted"},
    "The number of nickels from a particular year found in a sample of 1,000 is related to the number of nickels "
    "that were minted that year.  This can be expressed as ",
    " is the number of nickels minted in a particular year in hundreds of millions and ",
    " is the number of nickels from that year in a sample of 1,000.",
    "%s collects coins.  Over a three-year period %s collected 1,000 nickels.  After organizing them by year, %s "
    "found that the number of nickels from a given year was related to the number minted that year:",
    "%s discovered that this can be modeled by the equation ",
    " is the number of nickels minted in a particular year in hundreds of millions and ",
    " is the number of nickels from that year in %s sample."};

// The inverse question writes "%g%%" because it is a format string, in which the doubled sign
// yields one percent sign. The wrong meaning "100%" is copied unformatted and therefore has a
// single sign.
const RwsSituationTexts rwsTournamentRankTexts = {
    "Basketball Tournament", "Rank", "Prob. of Winning 1st Game", "Rank", "Probability (%)",
    "According to the model, a school ranked #%g has what probability of winning their first game?  Round your "
    "answer to the nearest percent.",
    "Using this model, a school ranked #%g has what probability of winning their first game?  Round your answer to "
    "the nearest percent.",
    "Based on this model, a school with a %g%% chance of winning their first game would have what rank?  Round your "
    "answer to the nearest whole number.",
    "Change in percent chance of winning first game for every change in rank",
    "The probability that the school ranked #0 will win their first game",
    {"Change in probability of winning for every game played",
     "Change in rank for every one percent change in probability of winning first game",
     "The probability that a school can beat a higher-ranked school", "100%"},
    "The probability that a school wins their first game in the national college basketball tournament is related "
    "to the rank they have going into the tournament.  This can be expressed by the equation ",
    " is their rank (out of 16) and ", " is the percent chance they have of winning their first game.",
    "By examining past tournaments, it's possible to calculate the probability that a school wins their first game "
    "in the national college basketball tournament.",
    "Each school's rank going into the tournament is a strong indicator of their likelihood of winning their first "
    "game.  This can be expressed as ",
    " is their rank (out of 16) and ", " is the percent chance they have of winning their first game."};

// The inverse question asks for "age(s)" because the times fall and then rise with age, so one
// time can belong to two ages.
const RwsSituationTexts rwsMarathonTexts = {
    "Age vs Marathon Time", "Age (years)", "Time (minutes)", "Age", "Time (minutes)",
    "Using this model, what would be the time for the fastest %g-year-old?  Round your answer to the nearest "
    "hundredth.",
    "According to the model, what would be the time for the fastest %g-year-old?  Round your answer to the nearest "
    "hundredth.",
    "What age(s) correspond to a time of %g minutes?  Round your answer(s) to the nearest tenth.", "",
    "The time it would take a newborn baby to run a marathon",
    {"The best marathon time for all ages combined", "The number of minutes longer for every year older",
     "The slowest possible marathon time for all ages", "The age of the fastest runner"},
    "In the Marine Corps Marathon, the fastest time for runners of a certain age can be modeled using the equation ",
    " is the age and ", " is the number of minutes taken.",
    "The time for the fastest runner for their age in the Marine Corps Marathon is given for several ages:",
    "This can be modeled by the equation ", " is the age and ", " is the number of minutes taken."};

const RwsSituationTexts rwsRunningPaceTexts = {
    "Age vs Running Pace", "Age (years)", "Pace (minutes per mile)", "Age", "Pace (minutes per mile)",
    "Using this model, what would be the pace for the fastest %g-year-old woman?  Round your answer to the nearest "
    "hundredth.",
    "According to the model, what would be the pace for the fastest %g-year-old woman?  Round your answer to the "
    "nearest hundredth.",
    "What age(s) correspond to a pace of %g minutes?  Round your answer(s) to the nearest tenth.", "",
    "The running pace of a newborn baby",
    {"The average running pace of all runners", "The slowest running pace of all runners",
     "The number of miles in a 5k race", "The average amount by which the pace increases for every year older"},
    "In the Race for Hope 5k, the running pace for the fastest female runner of a certain age can be modeled using "
    "the equation ",
    " is age and ", " is average pace in minutes per mile.",
    "The running pace for the fastest female runner for their age in the Race for Hope 5k is given for several "
    "ages:",
    "This can be modeled by the equation ", " is age and ", " is average pace in minutes per mile."};

// Only the data introduction and the model lead differ from the other crop yield table. The
// questions, meanings and labels are the same, so edits to them should be made in both.
const RwsSituationTexts rwsCropImprovementTexts = {
    "Crop Yield", "Year", "Yield (kg/hectare)", "Year", "Yield (kg/hectare)",
    "According to the model, what was the crop yield in %g?  Round your answer to the nearest whole number.",
    "Assuming that this trend continues, what crop yield is predicted for the year %g by the model?  Round your "
    "answer to the nearest whole number.",
    "The model indicates that a crop yield of %g kg/hectare was achieved in what year?  Round your answer to the "
    "nearest year.",
    "The increase in crop yield every year", "The crop yield in year zero",
    {"The average crop yield", "The crop yield in 1960", "The number of years between an increase in crop yield of 270",
     "The crop yield for a given year"},
    "Scientists have steadily increased the amount of grain that farms can produce each year.  The yield for farms "
    "in %s is given by ",
    " is the year and ", " is the grain yield in kilograms per hectare (kg/ha).",
    "With the help of scientists, farmers in %s have been able to produce more grain each year on the same farms.  "
    "Here are the crop yields for several years:",
    "The improvement in crop yield can be described by the equation ", " is the year and ",
    " is the grain yield in kilograms per hectare (kg/ha)."};

const RwsSituationTexts rwsEightKTexts = {
    "Age vs 8k Time", "Age (years)", "Time (minutes)", "Age", "Time (minutes)",
    "Using this model, what would be the time for the fastest %g-year-old?  Round your answer to the nearest "
    "hundredth.",
    "According to the model, what would be the time for the fastest %g-year-old?  Round your answer to the nearest "
    "hundredth.",
    "What age(s) correspond to a time of %g minutes?  Round your answer(s) to the nearest tenth.", "",
    "The time it would take a newborn baby to run an 8k",
    {"The best 8k time for all ages combined", "The number of minutes longer for every year older",
     "The slowest possible 8k time for all ages", "The age of the fastest runner"},
    "In the Rockville Rotary Twilight Runfest 8k Race, the fastest time for runners of a certain age can be modeled "
    "using the equation ",
    " is the age and ", " is the number of minutes taken.",
    "The time for the fastest runner for their age in the Rockville Rotary Twilight Runfest 8k Race is given for "
    "several ages:",
    "This can be modeled by the equation ", " is the age and ", " is the number of minutes taken."};

// The inverse question is chosen singular or plural after the inverse y.
const RwsSituationTexts rwsChampionshipsTexts = {
    "Appearances vs Times Winning Basketball Tournament", "Appearances", "Championships Won", "Appearances",
    "Championships Won",
    "According to the model, you would expect a school with %g appearances to have won how many championships?  "
    "Round your answer to the nearest whole number.",
    "Using this model, a school with %g appearances in the tournament would be expected to have won how many "
    "championships?  Round your answer to the nearest whole number.",
    "Based on this model, how many tournament appearances would you expect from a school that won %g "
    "championships?  Round your answer to the nearest whole number.",
    "", "The number of championships won by a school with zero tournament appearances",
    {"The number of schools that won zero championships", "The number of championships won by zero schools",
     "The increase in championships for every additional tournament appearance",
     "The number of appearances by a school that won zero championships"},
    "The number of times that a school has won the national college basketball tournament is related to the number "
    "of times that the school has participated in the tournament.  This can be expressed as ",
    " is the number of appearances in the tournament and ", " is the number of championships they have won.",
    "The number of times that a school has won the national college basketball tournament is related to the number "
    "of times that the school has participated in the tournament.  Here is the data for several schools:",
    "This relationship can be modeled by ", " is the number of appearances in the tournament and ",
    " is the number of championships they have won."};

// The person's name fills the statement lead and the data introduction, each of which adds the
// possessive ending itself. So the plain name is needed there and not the possessive form.
const RwsSituationTexts rwsInvestmentTexts = {
    "Investment Value Over Time", "Year", "Value ($)", "Year", "Value ($)",
    "According to the model, what was the value of the investment after %g years?  Round your answer to the "
    "nearest dollar.",
    "Using the model, what will be the value of the investment after %g years?  Round your answer to the nearest "
    "dollar.",
    "According to the model, how long did it take the investment to be worth $%s?  Round your answer to the "
    "nearest tenth.",
    "", "The original amount invested",
    {"The average amount by which the investment increases each year", "The average annual interest rate",
     "The number of years until the investment triples", "The value of the investment after one year"},
    "The value of %s's investment can be modeled by the equation ", " is the number of years invested and ",
    " is the value in dollars.", "Here is the value of %s's investment over time:",
    "This can be modeled by the equation ", " is the number of years and ", " is the value in dollars."};

// The labels and the model count years since 1900, but the questions ask about calendar years.
// loadOysters bridges the two by adding 1900 before these texts are filled in.
const RwsSituationTexts rwsOystersTexts = {
    "Decline of Chesapeake Bay Oysters", "Years since 1900", "Oysters (metric tons)", "Years since 1900",
    "Oysters (metric tons)",
    "Using this model, how many metric tons of oysters were harvested in %g?  Round your answer to the nearest "
    "tenth.",
    "According to the model, how many metric tons of oysters were harvested in %g?  Round your answer to the "
    "nearest tenth.",
    "The model indicates that %s metric tons of oysters were harvested in what year?  Round your answer to the "
    "nearest year.",
    "", "The amount of oysters harvested in 1900",
    {"The amount of oysters harvested in year 0", "The rate at which the oyster harvested declined each year",
     "The average number of oysters harvested each year", "The number of years since 1900"},
    "The oyster population of the Chesapeake Bay has been in decline for over 100 years.  This can be expressed by "
    "the equation ",
    " is the number of years since 1900 and ", " is the amount of oysters harvested in metric tons.",
    "The National Oceanic and Atmospheric Administration tracks the amount of oysters harvested from the Chesapeake "
    "Bay each year:",
    "This can be modeled by the equation ", " is the number of years since 1900 and ",
    " is the amount of oysters harvested in metric tons."};

// The inverse question takes the population through "%s", since a population can pass a million,
// where "%g" would change to exponent form. The other two questions insert small year counts and
// keep "%g".
const RwsSituationTexts rwsCityPopulationTexts = {
    "City Population", "Years Since Founded", "Population", "Year", "Population",
    "According to the model, what was the city's population %g years after it was founded?  Round your answer to "
    "the nearest hundred.",
    "Using the model, what will the population of the city be when it is %g years old?  Round your answer to the "
    "nearest hundred.",
    "Based on the model, after how many years was the population %s?  Round your answer to the nearest year.", "",
    "The population of the city when it was founded",
    {"The increase in population each year", "The growth factor each year", "The population of the city in year 0",
     "The maximum population of the city"},
    "The population of a certain city can be modeled by ",
    " is the number of years since the city was founded and ", " is the population.",
    "The population of a city is given for several years:", "This can be modeled by the equation ",
    " is the number of years since the city was founded and ", " is the population."};

} // namespace

// Fills the texts of the record from a situation's table. leadArguments fill the "%s" of the
// statement lead and the data introduction (the country or the person), modelArguments those of
// the model lead and the model's y text.
static void rwsApplyTexts(MRealWorldScatterPlotData& data, const RwsSituationTexts& texts,
                          const QStringList& leadArguments = {}, const QStringList& dataArguments = {},
                          const QStringList& modelLeadArguments = {}, const QStringList& modelYArguments = {})
{
    data.setTitle = texts.title;
    data.xLabel = texts.xLabel;
    data.yLabel = texts.yLabel;
    data.xShortLabel = texts.xShortLabel;
    data.yShortLabel = texts.yShortLabel;
    // The questions print the values the record holds at this moment. A situation that changes
    // interpolationX, extrapolationX or inverseY has to do so before this call, as loadOysters
    // does.
    data.interpolationQuestion = rwsQuestion(texts.interpolationQuestion, data.interpolationX);
    data.extrapolationQuestion = rwsQuestion(texts.extrapolationQuestion, data.extrapolationX);
    data.inverseQuestion = rwsQuestion(texts.inverseQuestion, data.inverseY);
    data.slopeMeaning = texts.slopeMeaning;
    data.interceptMeaning = texts.interceptMeaning;
    for (int i = 0; i < 4; ++i)
        data.wrongMeanings[i] = texts.wrongMeanings[i];

    // The equation is made from shownModel, not from model, which is the true curve the situation
    // sets. It is built once and put into both the statement and the model introduction, so the
    // two show the same equation.
    const MMathObject equation(MEquation(MExpression("y"), data.shownModel));
    // The list is emptied first because append adds to what is there. Without this, filling the
    // same record a second time would put the new statement behind the old one.
    data.statement.deleteAll();
    data.statement.append(MMathObject(rwsFill(texts.statementLead, leadArguments)));
    data.statement.append(equation);
    // Both texts go in unfilled here, whereas the model introduction below fills its y text.
    rwsAppendWhere(data.statement, texts.statementX, texts.statementY);

    data.dataIntro.deleteAll();
    // The introduction has its own arguments, separate from those of the statement lead. A
    // situation whose two texts name the same country or person passes the same list twice.
    data.dataIntro.append(MMathObject(rwsFill(texts.dataIntro, dataArguments)));

    data.modelIntro.deleteAll();
    data.modelIntro.append(MMathObject(rwsFill(texts.modelLead, modelLeadArguments)));
    data.modelIntro.append(equation);
    // Only the y text is filled, because that is where the nickels table puts its possessive. With
    // an empty argument list rwsFill returns the text unchanged.
    rwsAppendWhere(data.modelIntro, texts.modelX, rwsFill(texts.modelY, modelYArguments));
}

// Sets the ranges (both ends included), steps, noise and window flags of a situation.
static void rwsSetRanges(MRealWorldScatterPlotData& data, double dataLow, double dataHigh, double extrapolationLow,
                         double extrapolationHigh, double solveLow, double solveHigh, double xStep,
                         double yAnswerStep, double xAnswerStep, double noisePercent, bool xWindow, bool yWindow)
{
    // In the calls below, the extrapolation range lies outside the data range, touching it at most
    // at one end: heights share 6.5. It may lie above the data or, as for hurricanes and oysters,
    // below.
    data.dataDomain.set(dataLow, dataHigh, true, true);
    data.extrapolationDomain.set(extrapolationLow, extrapolationHigh, true, true);
    // In the calls below, the solve range contains both the data range and the extrapolation
    // range. It also cuts off unwanted solutions, such as the negative height that a pure square
    // would allow.
    data.solveDomain.set(solveLow, solveHigh, true, true);
    // The numeric arguments are all doubles in a fixed order, so two swapped values compile
    // without complaint. In the calls, yAnswerStep comes before xAnswerStep.
    data.xStep = xStep;
    data.yAnswerStep = yAnswerStep;
    data.xAnswerStep = xAnswerStep;
    // The noise is given in percent, so 2 means two percent and not a factor. yStep, inverseYStep,
    // inverseYDigits and modelDigits are not touched here; a situation that needs its own values
    // assigns them itself before generatePoints.
    data.noisePercent = noisePercent;
    data.xWindowFromData = xWindow;
    data.yWindowFromData = yWindow;
}

// Linear situations ------------------------------------------------------------------------------

void MRealWorldScatterPlotData::loadHeightWeight()
{
    const MExpression x("x");
    // The true curve is 4.50594951·x², which gives about 162.2 pounds at 6 feet, since 36 ·
    // 4.50594951 = 162.21. The texts still speak of a slope and an intercept because they describe
    // the shown model, not this curve.
    model = MExpression::makeProduct(MExpression::makeProduct(MExpression(4.50594951), x), x);
    rwsSetRanges(*this, 4.5, 6.5, 6.5, 7.5, 1.75, 9, 0.05, 0.1, 0.01, 2, true, true);
    generatePoints();
    // A raised retry means the method stops with the texts not filled in, so they keep whatever
    // the record held before. A caller has to look at retry before it uses any of them. The other
    // situations follow the same pattern.
    if (retry)
        return;
    rwsApplyTexts(*this, rwsHeightWeightTexts);
}

void MRealWorldScatterPlotData::loadFlightCostKilometers()
{
    model = rwsLine(0.1395696, 31.154354);
    // The five non-zero distances are 1.6 times those of the miles version, for example 320 for
    // 200 and 4000 for 2500. The x step is 50 instead of 25, so the distances remain round
    // numbers.
    rwsSetRanges(*this, 320, 4000, 4800, 8000, 0, 9600, 50, 1, 1, 10, false, false);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsFlightKilometersTexts);
}

void MRealWorldScatterPlotData::loadFlightCostMiles()
{
    model = rwsLine(0.087231, 31.154354);
    // The range runs from 200 to 2500 miles for the data and from 3000 to 5000 for the
    // extrapolation, which leaves a gap of 500 miles between them.
    rwsSetRanges(*this, 200, 2500, 3000, 5000, 0, 6000, 25, 1, 1, 10, false, false);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsFlightMilesTexts);
}

void MRealWorldScatterPlotData::loadGdpCorruption()
{
    // The value grows by about 4.4 percent per point of the score. The curve gives about 2,900
    // dollars at a score of 15 and about 31,400 at 70, the two ends of the data range.
    model = rwsGrowth(MExpression(1515.35), 1.0442525);
    rwsSetRanges(*this, 15, 70, 75, 100, 0, 100, 1, 1, 1, 15, false, false);
    generatePoints();
    if (retry)
        return;
    // One point below a dollar loses the whole attempt, since a country with no income or a
    // negative one would make no sense in the table. Exactly 1 is accepted. The check needs the
    // generated y values, so it can only follow generatePoints.
    if (dataMinimum(yValues) < 1) {
        retry = true;
        return;
    }
    rwsApplyTexts(*this, rwsGdpCorruptionTexts);
}

void MRealWorldScatterPlotData::loadMarriageLicenses()
{
    const MExpression x("x");
    // The parabola opens downward with its top near 1986.4, from 350279.37 / (2 · 88.17). Beyond
    // 1990 it only falls, so a number of licenses matches one year there. At 2000 it gives
    // 347,878,740 - 347,735,677.48, about 143,063 licenses; at 2014 about 92,172.
    model = MExpression::makeSum(
        MExpression::makeProduct(
            MExpression::makeSum(MExpression::makeProduct(MExpression(-88.17), x), MExpression(350279.37)), x),
        MExpression(-347735677.48));
    rwsSetRanges(*this, 2000, 2014, 2016, 2024, 1990, 2040, 1, 100, 1, 2, true, true);
    // With x near 2000, a change of 1 in a slope moves y by about 2000, so the shown equation is
    // very sensitive to how many digits its coefficients keep. This is the one situation here that
    // sets modelDigits.
    modelDigits = 5;
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsMarriageTexts);
}

void MRealWorldScatterPlotData::loadElectricity()
{
    // At 70 degrees the line gives 0.47727 · 70 + 4.9545, about 38.4 kilowatt-hours.
    model = rwsLine(0.47727, 4.9545);
    rwsSetRanges(*this, 55, 85, 90, 105, 45, 120, 1, 1, 1, 2, true, true);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsElectricityTexts);
}

void MRealWorldScatterPlotData::loadHurricane()
{
    model = rwsLine(-1.0851, 1122.2647);
    // The line falls from about 124 knots at 920 mb to about 26 at 1010 and would reach zero near
    // 1034. The extrapolation therefore goes down to 860–900 mb, where the wind is stronger, and
    // the solve range stops at 1020 while the speed is still positive.
    rwsSetRanges(*this, 920, 1010, 860, 900, 850, 1020, 1, 1, 1, 8, true, true);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsHurricaneTexts);
}

void MRealWorldScatterPlotData::loadCropYield()
{
    // Each country has its own line over calendar years, which is why the intercepts are large and
    // negative. For China the year 2000 gives 90.38 · 2000 - 175871 = 4889 kg/ha. The names
    // include the article where English needs one, because they are inserted after "in".
    static const struct
    {
        const char* country;
        double slope;
        double intercept;
    } lines[6] = {{"China", 90.38, -175871},          {"the United Kingdom", 84.161, -161710},
                  {"Colombia", 43.691, -84269},        {"Cameroon", 22.084, -42701},
                  {"the Philippines", 49.665, -96668}, {"the United States", 84.46, -163160}};
    // The draw counts from 1 while the array counts from 0, hence the k - 1 below. Adding a
    // country means changing both the array size and the upper bound here.
    const int k = randomInt(1, 6);
    model = rwsLine(lines[k - 1].slope, lines[k - 1].intercept);
    rwsSetRanges(*this, 1960, 2010, 2020, 2040, 1950, 2050, 1, 1, 1, 10, true, true);
    generatePoints();
    if (retry)
        return;
    const QStringList country{QString::fromUtf8(lines[k - 1].country)};
    // The country is passed twice, once for the statement lead and once for the data introduction.
    rwsApplyTexts(*this, rwsCropYieldTexts, country, country);
}

void MRealWorldScatterPlotData::loadNickels()
{
    // The line gives about 3.2 coins at x = 3 and about 40.5 at x = 18, and it passes zero near
    // 1.7. The data range therefore begins at 3, where the expected count is still positive.
    model = rwsLine(2.4855, -4.2442);
    rwsSetRanges(*this, 3, 18, 20, 30, 1, 100, 0.1, 1, 0.1, 30, false, true);
    // The sample counts whole coins, so y moves in steps of 1.
    yStep = 1;
    inverseYDigits = 1;
    generatePoints();
    if (retry)
        return;
    // The low end of the line lies only a little above 3 coins, so with 30 percent noise a count
    // can come out too small. A year with less than one coin in the sample loses the attempt.
    if (dataMinimum(yValues) < 1) {
        retry = true;
        return;
    }
    CString name;
    CString subject;
    CString possessive;
    // The name is drawn after the checks, so an attempt that is given up never gets this far. The
    // three results are forms of the same person, and the texts must not mix them from separate
    // calls.
    randomPersonName(name, subject, possessive);
    // The empty first list belongs to the statement lead, which names no person. The three entries
    // of the second list follow the order of the placeholders in the data introduction.
    rwsApplyTexts(*this, rwsNickelsTexts, {}, {name.toQString(), subject.toQString(), subject.toQString()},
                  {name.toQString()}, {possessive.toQString()});
}

void MRealWorldScatterPlotData::loadTournamentRank()
{
    const MExpression x("x");
    // The line is 100 - 100·(x - 1)/15, which runs from 100 percent at rank 1 down to 0 at rank
    // 16. Rank 8 gives 100 - 700/15, about 53.3.
    model = MExpression::makeSum(
        MExpression(100),
        MExpression::makeNegative(MExpression::makeQuotient(
            MExpression::makeProduct(MExpression(100), MExpression::makeSum(x, MExpression(-1))), MExpression(15))));
    // The solve range of 1 to 16 covers exactly the ranks that the text allows.
    rwsSetRanges(*this, 1, 11, 12, 16, 1, 16, 1, 1, 1, 3, false, false);
    yStep = 1;
    // A whole-number step for the inverse y matches the whole percentages in the table.
    inverseYStep = 1;
    generatePoints();
    if (retry)
        return;
    // The line already stands at 100 for rank 1, so a little upward noise there leaves the range
    // of a percentage. Both bounds are tested, and the values 0 and 100 themselves are accepted.
    if (dataMinimum(yValues) < 0 || dataMaximum(yValues) > 100) {
        retry = true;
        return;
    }
    rwsApplyTexts(*this, rwsTournamentRankTexts);
}

// Quadratic situations ---------------------------------------------------------------------------

void MRealWorldScatterPlotData::loadMarathonTimes()
{
    // The curve falls and rises again: about 201.8 minutes at age 16, 149.9 at 30 and 193.6 at 60.
    // A time between the lowest point and both ends thus belongs to two ages.
    model = rwsQuartic(0.00012843, -0.02274469, 1.5014013, -42.39116564, 580.45339272);
    rwsSetRanges(*this, 16, 60, 70, 95, 0, 120, 1, 0.01, 0.1, 2, false, true);
    inverseYDigits = 3;
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsMarathonTexts);
}

void MRealWorldScatterPlotData::loadRunningPace()
{
    // The pace is about 7.7 minutes per mile at 16, 7.2 at 30 and 9.6 at 60. The coefficients are
    // small because they multiply powers of the age: at 60 the fourth power is 12,960,000, so
    // 0.00000334 still adds about 43.
    model = rwsQuartic(0.00000334, -0.00059363, 0.03876657, -1.0243453, 16.3888453);
    rwsSetRanges(*this, 16, 60, 70, 95, 0, 120, 1, 0.01, 0.1, 2, false, true);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsRunningPaceTexts);
}

void MRealWorldScatterPlotData::loadCropYieldImprovement()
{
    // The rows are the coefficients of a·x² + b·x + c over calendar years. Canada and Brazil open
    // upward, while France opens downward with its top near 2018.7, just before its extrapolation
    // range begins.
    static const struct
    {
        const char* country;
        double a;
        double b;
        double c;
    } parabolas[3] = {{"Canada", 0.3733, -1447, 1403680},
                      {"France", -1.5579, 6290, -6340734},
                      {"Brazil", 1.6794, -6616.8, 6518979}};
    const int k = randomInt(1, 3);
    // The reference stays valid throughout the method because the array is static. It is used
    // again for the country name after the points are generated.
    const auto& p = parabolas[k - 1];
    const MExpression x("x");
    // Terms of millions nearly cancel: for France in 2000 the sum is 6,348,400 - 6,340,734 =
    // 7,666. Changing b by only 0.1 would move that result by 200, so the table's coefficients
    // must not be shortened.
    model = MExpression::makeSum(
        MExpression::makeProduct(MExpression::makeSum(MExpression::makeProduct(MExpression(p.a), x), MExpression(p.b)),
                                 x),
        MExpression(p.c));
    rwsSetRanges(*this, 1960, 2010, 2020, 2040, 1950, 2050, 1, 1, 1, 10, true, true);
    generatePoints();
    if (retry)
        return;
    // This check looks at the two answers and not at the y values as the other situations do. A
    // yield below 1000 in either answer gives up the attempt, even if the recorded points look
    // reasonable.
    if (interpolationAnswer < 1000 || extrapolationAnswer < 1000) {
        retry = true;
        return;
    }
    const QStringList country{QString::fromUtf8(p.country)};
    rwsApplyTexts(*this, rwsCropImprovementTexts, country, country);
}

void MRealWorldScatterPlotData::loadEightKTimes()
{
    // The time goes from about 34.7 minutes at age 10 to 26.3 at 30 and 44.9 at 70, so here too
    // one time can match two ages.
    model = rwsQuartic(0.000013464, -0.002283185, 0.14474112, -3.781077653, 60.196627152);
    rwsSetRanges(*this, 10, 70, 75, 80, 0, 120, 1, 0.01, 0.1, 2, false, true);
    inverseYDigits = 3;
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsEightKTexts);
}

void MRealWorldScatterPlotData::loadChampionships()
{
    const MExpression x("x");
    // The cubic is nested like the quartics, from the highest power down. It stays close to zero
    // for few appearances, about 0.04 at 10, then climbs to about 1.2 at 30 and 7.4 at 50. Many
    // schools with few appearances therefore come out at no championships.
    MExpression cubic = MExpression::makeSum(MExpression::makeProduct(MExpression(0.0000952975), x),
                                             MExpression(-0.0021762262));
    cubic = MExpression::makeSum(MExpression::makeProduct(cubic, x), MExpression(0.0187546963));
    model = MExpression::makeSum(MExpression::makeProduct(cubic, x), MExpression(-0.020436434));
    // The noise of 70 percent is by far the largest among the situations, which makes the checks
    // after generatePoints matter more here.
    rwsSetRanges(*this, 0, 50, 55, 65, 0, 90, 1, 1, 1, 70, true, false);
    // Championships are whole numbers, both in the table and in the inverse question, so both y
    // steps are 1.
    yStep = 1;
    inverseYStep = 1;
    generatePoints();
    if (retry)
        return;
    // The fitted parabola must open upward, and at most half of the schools may have won nothing.
    MExpression squareTerms;
    // The test reads the square term of shownModel, the equation the reader will see. The true
    // model is a cubic and would not answer the question of how that parabola opens.
    shownModel.termsOfDegree(squareTerms, 2, true, true);
    double squareCoefficient = 0.0;
    // The coefficient is compared only if approximate succeeded, since the conditions are
    // evaluated from left to right. The limit of 0.001 also refuses parabolas that are almost
    // flat. An inverse y below 0.5 would ask about zero championships. The half is an integer
    // division, so with 9 points 4 zeros pass and 5 do not.
    if (!squareTerms.approximate(&squareCoefficient, 0, 0.0) || squareCoefficient < 0.001 ||
        dataMinimum(yValues) < 0 || inverseY < 0.5 || dataCountOf(yValues, 0) > int(yValues.size()) / 2) {
        retry = true;
        return;
    }
    rwsApplyTexts(*this, rwsChampionshipsTexts);
    // This must follow rwsApplyTexts, which has just written the plural wording; in the other
    // order the singular would be overwritten.
    if (nearlyEqual(inverseY, 1, 4))
        inverseQuestion = formatCString("Based on this model, how many tournament appearances would you expect from "
                                        "a school that won %g championship?  Round your answer to the nearest whole "
                                        "number.",
                                        inverseY);
}

// Exponential situations -------------------------------------------------------------------------

void MRealWorldScatterPlotData::loadInvestment()
{
    // The amount is a multiple of 100 from 1,000 to 10,000, and r is a whole yearly percentage
    // from 2 to 15.
    const int p = randomInt(10, 100);
    const int r = randomInt(2, 15);
    // Dividing by 100.0 keeps the fraction; an integer division would give 0 and a value that
    // never grows. With p = 50 and r = 6 the model is 5000 · 1.06^x, about 8,954 after ten years.
    model = rwsGrowth(MExpression(100 * p), 1 + r / 100.0);
    rwsSetRanges(*this, 1, 20, 25, 30, 0, 60, 1, 1, 0.1, 6, false, true);
    generatePoints();
    if (retry)
        return;
    CString name;
    CString subject;
    CString possessive;
    // The call delivers three forms of the person, but these texts use only the name.
    randomPersonName(name, subject, possessive);
    const QStringList person{name.toQString()};
    rwsApplyTexts(*this, rwsInvestmentTexts, person, person);
}

void MRealWorldScatterPlotData::loadOysters()
{
    // The harvest shrinks by about 3.3 percent a year, from 47.6 tons at x = 0 to about 1.6 at x =
    // 100.
    model = rwsGrowth(MExpression(47.6), 0.96676704);
    // Negative x values are years before 1900. The extrapolation looks back to 1860–1890, where
    // the curve gives larger harvests, about 184 tons at x = -40, instead of forward, where almost
    // nothing is left.
    rwsSetRanges(*this, 0, 100, -40, -10, -100, 125, 1, 0.1, 1, 10, false, false);
    generatePoints();
    if (retry)
        return;
    // The curve ends near 1.6 tons, so noise in the last years can bring a point below 1 and lose
    // the attempt. The check comes before the shift to calendar years, so a rejected attempt keeps
    // its x values unshifted.
    if (dataMinimum(yValues) < 1) {
        retry = true;
        return;
    }
    // The table counts years since 1900; the questions and answers speak of calendar years.
    interpolationX += 1900;
    // An x of -25 becomes the year 1875. From here on these values no longer fit shownModel, which
    // still counts from 1900; anything that evaluates the model at them has to subtract 1900
    // first.
    extrapolationX += 1900;
    // The loop variable is a reference so that the stored answers themselves change. The inverse y
    // is an amount in tons and needs no shift.
    for (double& answer : inverseAnswers)
        answer += 1900;
    rwsApplyTexts(*this, rwsOystersTexts);
}

void MRealWorldScatterPlotData::loadCityPopulation()
{
    // The founding population is m·10^e, from 11 · 100 = 1,100 up to 99 · 10,000 = 990,000.
    const int e = randomInt(2, 4);
    const int m = randomInt(11, 99);
    const int r = randomInt(1, 10);
    // The start is passed as the unevaluated product m·10^e. With m = 25, e = 3 and r = 4 the
    // model is 25·10^3·1.04^x, about 37,006 after ten years, which the question's rounding turns
    // into 37,000.
    model = rwsGrowth(MExpression::makeProduct(MExpression(double(m)), MExpression::makePower(MExpression(10.0),
                                                                                            MExpression(double(e)))),
                      1 + r / 100.0);
    // Answers for the population are rounded to 100, while those for the year are rounded to 1, as
    // the questions say.
    rwsSetRanges(*this, 0, 20, 25, 40, 0, 50, 1, 100, 1, 2, false, true);
    generatePoints();
    if (retry)
        return;
    rwsApplyTexts(*this, rwsCityPopulationTexts);
}
