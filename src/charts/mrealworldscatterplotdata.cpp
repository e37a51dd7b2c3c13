/*
 * Builds randomised modelling exercises: points scattered around a true curve, a regression on
 * them, and answers read off the fitted equation. generate settles on one situation code, then
 * repeats whole attempts, each made of reset, the situation's set-up, which runs generatePoints,
 * and the checks in attemptAccepted. A failure inside an attempt travels through the shared retry
 * flag, not through return values, and a rejected attempt is thrown away whole. After an accepted
 * attempt the text and chart methods work from the finished record, with the situation code
 * choosing units and number formats.
 */
#include "mrealworldscatterplotdata.h"

#include "datastatistics.h"
#include "mbinaryrelation.h"
#include "mdatalist.h"
#include "mlogfile.h"
#include "mmathobject.h"
#include "mregression.h"
#include "mscatterplot.h"
#include "numberfunctions.h"
#include "numberwords.h"
#include "randomdata.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The least-squares model of the category on the record's points.
std::unique_ptr<MRegression> rwsFit(int category, const QList<double>* yValues, const QList<double>* xValues)
{
    if (category == 0)
        return std::make_unique<MLinearRegression>(yValues, xValues);
    if (category == 1)
        return std::make_unique<MQuadraticRegression>(yValues, xValues);
    // Each category other than 0 and 1 ends here, and generatePoints depends on that when it casts
    // a non-polynomial fit to the exponential type.
    return std::make_unique<MExponentialRegression>(yValues, xValues);
}

MMathList rwsNumberWithText(double value, const CString& unit)
{
    MMathList list;
    list.append(MMathObject(MExpression(value)));
    if (!unit.isEmpty())
        list.append(MMathObject(unit));
    return list;
}

// An answer rounded to its step, halves away from zero: the model's value of a decimal is a decimal,
// so a quotient a rounding error short of a half (211.45 / 0.1 gives 2114.4999…) is that half.
double rwsAnswerRounded(double value, double step)
{
    const double quotient = value / step;
    // The nudge grows with the quotient because floating-point error does too. For 211.45 and step
    // 0.1 it is about 0.000002, which lifts 2114.4999… just past 2114.5, so the result is 2115
    // steps, or 211.5. copysign points the nudge away from zero for negative values as well. The
    // step must not be zero.
    return roundToInt(quotient + std::copysign(1e-9 * std::max(1.0, std::fabs(quotient)), quotient)) * step;
}

// x values that are years are listed without thousands commas.
bool rwsYearCode(int code)
{
    return code == 105 || code == 108 || code == 204 || code == 205 || code == 303 || code == 304;
}

} // namespace

// The constructor takes each bound followed by its flag, while set() in reset takes both bounds
// first and then both flags. Keep the values here and in reset the same.
MRealWorldScatterPlotData::MRealWorldScatterPlotData()
    : dataDomain(0.0, true, 0.0, true)
    , extrapolationDomain(0.0, true, 0.0, true)
    , solveDomain(-999999999.0, true, 999999999.0, true)
{
}

MRealWorldScatterPlotData::~MRealWorldScatterPlotData() = default;

bool MRealWorldScatterPlotData::isKnownCode(int code)
{
    // These ranges must agree with the cases in loadSituation and with the random draws in
    // generate; a new situation needs all three changed.
    return (code >= 101 && code <= 110) || (code >= 201 && code <= 207) || (code >= 301 && code <= 304);
}

// Restores the defaults of everything a situation may change, so one attempt leaves nothing behind
// for the next. generatePoints appends to inverseAnswers and relies on finding it empty.
// samplePointCount and the attempt counters are left alone, because generate sets them before its
// loop and they must outlive each reset.
void MRealWorldScatterPlotData::reset()
{
    MScatterPlotData::reset();
    setTitle = CString();
    xLabel = CString();
    yLabel = CString();
    xShortLabel = CString();
    yShortLabel = CString();
    setCode = 0;
    category = 0;
    interpolationQuestion = CString();
    extrapolationQuestion = CString();
    inverseQuestion = CString();
    slopeMeaning = CString();
    interceptMeaning = CString();
    for (CString& text : wrongMeanings)
        text = CString();
    interpolationX = 0.0;
    extrapolationX = 0.0;
    interpolationAnswer = 0.0;
    extrapolationAnswer = 0.0;
    statement.deleteAll();
    dataIntro.deleteAll();
    modelIntro.deleteAll();
    inverseY = 0.0;
    inverseAnswers.clear();
    model = MExpression();
    shownModel = MExpression();
    dataDomain.set(0.0, 0.0, true, true);
    extrapolationDomain.set(0.0, 0.0, true, true);
    solveDomain.set(-999999999.0, 999999999.0, true, true);
    noisePercent = 2.0;
    xWindowFromData = false;
    yWindowFromData = false;
    retry = false;
    modelDigits = 3;
    xStep = 0.1;
    yDigits = 3;
    yStep = 0.0;
    xAnswerStep = 0.1;
    yAnswerStep = 0.1;
    inverseYDigits = 2;
    inverseYStep = 0.0;
}

// The code selects the situation and the category selects the regression. A non-zero code is used
// with the caller's category as given, so the caller must pass a pair that belongs together.
bool MRealWorldScatterPlotData::generate(int n, int category, int code)
{
    m_attemptsUsed = 0;
    // Fewer than 3 points leave no two distinct slots for the held-back values, and a code without
    // a situation never yields inverse answers: neither request can ever be accepted.
    if (n < 3 || (code != 0 && !isKnownCode(code))) {
        reset();
        samplePointCount = n;
        MLogFile::application()->addFormatted(2, "Real-world scatter data: cannot make %i points of situation %i", n,
                                              code);
        return false;
    }
    samplePointCount = n;
    if (code == 0) {
        if (category == 0) {
            // Draws again until the code suits the unit system: imperial units rule out 102, 106
            // and 108 here, and metric units rule out 101 and 103 in the loop below. With metric
            // units alone the first loop ends after one draw.
            do {
                code = randomInt(101, 110);
            } while (isImperialUnits() && (code == 102 || code == 106 || code == 108));
            while (isMetricUnits() && (code == 101 || code == 103))
                code = randomInt(101, 110);
        } else if (category == 1) {
            do {
                code = randomInt(201, 207);
            } while ((isImperialUnits() && code == 205) || (isMetricUnits() && code == 201));
        } else {
            // The exponential situations are drawn without a unit test, and this branch serves
            // each category other than 0 and 1.
            code = randomInt(301, 304);
        }
    }
    // The code stays fixed over all attempts, so only the random points differ. A limit of zero or
    // less skips the loop and goes straight to the failure path.
    while (m_attemptsUsed < m_attemptLimit) {
        ++m_attemptsUsed;
        retry = false;
        reset();
        // Code and category have to be stored after reset, which sets both to 0, and before
        // loadSituation, which switches on the code.
        setCode = code;
        this->category = category;
        loadSituation();
        if (attemptAccepted())
            return true;
    }
    // Wipes the last rejected attempt, so the caller finds no half-filled record.
    reset();
    MLogFile::application()->addFormatted(2, "Real-world scatter data: situation %i accepted no attempt in %i", code,
                                          m_attemptLimit);
    return false;
}

bool MRealWorldScatterPlotData::attemptAccepted()
{
    // retry is tested first, since a failed attempt may have incomplete lists. Rounding to xStep
    // can make two x values equal, and such an attempt is dropped rather than left with fewer
    // points.
    if (retry || removeDuplicateValues(xValues) > 0)
        return false;
    // A question whose given value already stands in the data could be answered from the list
    // without using the model.
    if (dataContains(yValues, inverseY) || dataContains(xValues, extrapolationX) ||
        dataContains(xValues, interpolationX))
        return false;
    // Zero passes as an answer, but negative values do not. The inverse list is empty when no
    // solution lay inside solveDomain.
    if (interpolationAnswer < 0 || extrapolationAnswer < 0 || inverseAnswers.isEmpty())
        return false;
    // If the given y matched the answer to another question, that question would already reveal
    // the x being asked for. The loop below rules out the same overlap from the x side.
    if (nearlyEqual(inverseY, interpolationAnswer, 4) || nearlyEqual(inverseY, extrapolationAnswer, 4))
        return false;
    for (double answer : inverseAnswers) {
        if (nearlyEqual(answer, interpolationX, 4))
            return false;
    }
    return true;
}

// Some linear codes share a set-up with a quadratic or exponential one, such as 101 with 201; the
// category stored by generate still decides which curve is fitted.
void MRealWorldScatterPlotData::loadSituation()
{
    switch (setCode) {
    case 101:
    case 201:
        loadHeightWeight();
        break;
    case 102:
        loadFlightCostKilometers();
        break;
    case 103:
        loadFlightCostMiles();
        break;
    case 104:
    case 302:
        loadGdpCorruption();
        break;
    case 105:
    case 204:
        loadMarriageLicenses();
        break;
    case 106:
        loadElectricity();
        break;
    case 107:
        loadHurricane();
        break;
    case 108:
        loadCropYield();
        break;
    case 109:
        loadNickels();
        break;
    case 110:
        loadTournamentRank();
        break;
    case 202:
        loadMarathonTimes();
        break;
    case 203:
        loadRunningPace();
        break;
    case 205:
        loadCropYieldImprovement();
        break;
    case 206:
        loadEightKTimes();
        break;
    case 207:
        loadChampionships();
        break;
    case 301:
        loadInvestment();
        break;
    case 303:
        loadOysters();
        break;
    case 304:
        loadCityPopulation();
        break;
    default:
        // generate screens codes beforehand, so this is a backstop: attemptAccepted turns the
        // attempt down.
        retry = true;
        break;
    }
}

// Needs the model, the domains, the steps, the noise and the category to be set already. On
// failure it sets retry and returns early, leaving later fields unfilled.
void MRealWorldScatterPlotData::generatePoints()
{
    const int n = samplePointCount;
    // With n = 2 both draws below could only give 1, and the loop looking for a different slot
    // would never end.
    if (n < 3) {
        retry = true;
        return;
    }
    // The interpolation slot and the held-back slot: two different slots of 1 ... n - 1.
    const int a = randomInt(1, n - 1);
    // Slots are numbered 0 to n + 1, so slots 0, n and n + 1 always become data points. Both
    // withheld values therefore come from between the outer data slots, and n points remain.
    int b = randomInt(1, n - 1);
    while (b == a)
        b = randomInt(1, n - 1);

    // n + 2 slots across the data range; each value keeps a tenth of a slot away from the slot's
    // edges, drawn over the whole span of ten-thousandths.
    xValues.clear();
    yValues.clear();
    // For a range of 0 to 10 and n = 8, each slot is 1 wide, and slot 3 draws from 3.1 to 3.9.
    const double w = (dataDomain.high - dataDomain.low) / (n + 2);
    double heldBackX = 0.0;
    for (int i = 0; i < n + 2; ++i) {
        const double lo = dataDomain.low + i * w;
        double v = randomIntFullSpan(truncateToInt((lo + w / 10) * 10000), truncateToInt((lo + w - w / 10) * 10000)) /
                   10000.0;
        // A coarse step can undo the gap between slots: with slots 1 wide and a step of 0.5, 3.9
        // and 4.1 both become 4. attemptAccepted catches such duplicates.
        v = roundToMultiple(v, xStep);
        if (i == a)
            interpolationX = v;
        else if (i == b)
            heldBackX = v;
        else
            xValues.append(v);
    }

    // The y values are computed from the already rounded x values, then scattered, then rounded,
    // so the listed pairs are exactly those the regression sees. A positive yStep takes precedence
    // over yDigits.
    yValues = dataMappedThrough(xValues, model);
    scaleByRandomFactors(yValues, noisePercent);
    if (yStep > 0)
        roundValuesToMultiple(yValues, yStep);
    else
        roundValuesToSignificantDigits(yValues, yDigits);

    const std::unique_ptr<MRegression> fit = rwsFit(category, &yValues, &xValues);
    if (!fit->fitted()) {
        retry = true;
        return;
    }
    // Linear and quadratic fits share the polynomial base. The unchecked cast in the else branch
    // holds only while rwsFit returns no further kind.
    if (auto* polynomial = dynamic_cast<MPolynomialRegression*>(fit.get()))
        shownModel = polynomial->equationSignificant(modelDigits);
    else
        shownModel = static_cast<MExponentialRegression*>(fit.get())->equationRounded(modelDigits);
    if (!shownModel.isWellFormed()) {
        retry = true;
        return;
    }

    extrapolationX = roundToMultiple(randomIntFullSpan(truncateToInt(extrapolationDomain.low * 1000),
                                                       truncateToInt(extrapolationDomain.high * 1000)) /
                                         1000.0,
                                     xStep);

    double value = 0.0;
    // The answers come from shownModel, with its rounded coefficients, and not from the true model
    // or the exact fit, so they agree with what a reader gets from the displayed equation.
    if (!shownModel.approximate(&value, 'x', interpolationX)) {
        retry = true;
        return;
    }
    interpolationAnswer = rwsAnswerRounded(value, yAnswerStep);
    if (!shownModel.approximate(&value, 'x', extrapolationX)) {
        retry = true;
        return;
    }
    extrapolationAnswer = rwsAnswerRounded(value, yAnswerStep);
    if (!shownModel.approximate(&value, 'x', heldBackX)) {
        retry = true;
        return;
    }
    // Taking y from a withheld x means the shown equation reaches about this value within the data
    // range. The x must still be solved for afresh, as rounding moves it: with 3.1x + 2 and x =
    // 4.3, y is 15.33, shown as 15 to two digits, which gives x = 4.19…, or 4.2 at a step of 0.1.
    inverseY = inverseYStep > 0 ? roundToMultiple(value, inverseYStep) : roundToSignificant(value, inverseYDigits);

    MEquation equation(MExpression(inverseY), shownModel);
    MSolutionSet solutions;
    // An equation with no finite set of solutions cannot supply an answer, so the attempt is given
    // up.
    if (!equation.solve(&solutions, nullptr, true) || solutions.kind() != SOLUTION_FINITE) {
        retry = true;
        return;
    }
    for (int i = 0; i < solutions.count(); ++i) {
        MExpression solution;
        double x = 0.0;
        if (!solutions.valueAt(i, &solution) || !solution.approximate(&x, 0, 0.0)) {
            retry = true;
            return;
        }
        // A quadratic can yield two solutions, and both are kept if they lie in the domain. The
        // test uses the unrounded x, and a solution outside is skipped without failing the
        // attempt.
        if (solveDomain.contains(x))
            inverseAnswers.append(rwsAnswerRounded(x, xAnswerStep));
    }
}

MMathList MRealWorldScatterPlotData::xValueText(double x) const
{
    CString unit;
    switch (setCode) {
    case 101:
    case 201:
        unit = " ft";
        break;
    case 102:
        unit = " kilometers";
        break;
    case 103:
        unit = " miles";
        break;
    case 106:
        unit = "°F";
        break;
    case 107:
        unit = " mb";
        break;
    case 109:
        unit = " hundred million nickels";
        break;
    case 110:
        // The suffix depends on the number itself, so it is worked out from x rounded to an
        // integer.
        unit = ordinalSuffix(roundToInt(x));
        break;
    case 202:
    case 203:
    case 206:
        unit = " years old";
        break;
    case 207:
        unit = nearlyEqual(x, 1, 4) ? " appearance" : " appearances";
        break;
    case 301:
        unit = " years";
        break;
    default:
        break;
    }
    return rwsNumberWithText(x, unit);
}

// Dollar amounts and the counts of 105 and 204 are rounded to integers before grouping, while 108,
// 205 and 304 pass y on as it is.
MMathList MRealWorldScatterPlotData::yValueText(double y) const
{
    MMathList list;
    switch (setCode) {
    case 101:
    case 201:
        return rwsNumberWithText(y, " lbs");
    case 102:
    case 103:
    case 104:
    case 301:
    case 302:
        list.append(MMathObject(CString("$") + formatNumberGrouped(roundToInt(y), false)));
        return list;
    case 105:
    case 204:
        list.append(MMathObject(formatNumberGrouped(roundToInt(y), false)));
        return list;
    case 106:
        return rwsNumberWithText(y, " kWh");
    case 107:
        return rwsNumberWithText(y, " knots");
    case 108:
    case 205:
        list.append(MMathObject(formatNumberGrouped(y, false)));
        list.append(MMathObject(" kg/ha"));
        return list;
    case 109:
        return rwsNumberWithText(y, " nickels");
    case 110:
        return rwsNumberWithText(y, "%");
    case 202:
    case 206:
        return rwsNumberWithText(y, " minutes");
    case 203:
        return rwsNumberWithText(y, " minutes/mile");
    case 207:
        return rwsNumberWithText(y, nearlyEqual(y, 1, 4) ? " championship" : " championships");
    case 303:
        return rwsNumberWithText(y, " metric tons");
    case 304:
        list.append(MMathObject(formatNumberGrouped(y, false)));
        return list;
    default:
        return rwsNumberWithText(y, CString());
    }
}

std::unique_ptr<MDataList> MRealWorldScatterPlotData::makeDataList(bool defaultLayout, int columns)
{
    auto list = std::make_unique<MDataList>(&yValues);
    // Labels are made from the x values, and the flag keeps a year such as 2005 from being shown
    // as 2,005.
    list->setCategoryLabelsFromValues(xValues, !rwsYearCode(setCode));
    list->horizontalAxisName = xShortLabel;
    list->verticalAxisName = yShortLabel;
    // Comes last because it builds the list, so the labels and axis names must be in place by
    // then.
    layOutDataList(*list, defaultLayout, columns);
    return list;
}

void MRealWorldScatterPlotData::layOutDataList(MDataList& list, bool defaultLayout, int columns)
{
    // Changes to the layout have to precede buildWithColumns. With defaultLayout true the list
    // keeps the settings it arrived with.
    if (!defaultLayout) {
        list.layout = 0;
        list.labelAlignment = 3;
        list.valueAlignment = 3;
        list.cellPadding = MIntRect(72, 36, 72, 36);
    }
    list.buildWithColumns(columns);
}

std::unique_ptr<MScatterPlot> MRealWorldScatterPlotData::makeScatterPlot(bool withTitle)
{
    auto plot = std::make_unique<MScatterPlot>(&xValues, &yValues, QColor(Qt::black));
    plot->integerSpacing = setCode == 207;
    plot->xWindowFromData = xWindowFromData;
    plot->yWindowFromData = yWindowFromData;
    plot->widthInches = 1.3;
    plot->heightInches = 1.3;
    if (withTitle)
        plot->title = setTitle;
    plot->horizontalAxisName = xLabel;
    plot->verticalAxisName = yLabel;
    plot->build();
    // The curve is fitted again from the stored points, so it uses unrounded coefficients and may
    // differ slightly from shownModel. If the fit fails, the plot is returned without a curve.
    const std::unique_ptr<MRegression> fit = rwsFit(category, &yValues, &xValues);
    if (fit->fitted())
        plot->addBestFitCurve(fit.get(), 0xFF0000);
    return plot;
}
