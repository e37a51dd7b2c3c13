#include "mcenterandspreadgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "datastatistics.h"
#include "mbargraph.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mfrequencytable.h"
#include "mlinegraphchart.h"
#include "mlogfile.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mstemandleafplot.h"
#include "mverticallist.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "statisticsfigures.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The words of each measure in the directions, and its answer label.
const char* const casWords[] = {"mode, ",           "median, ",           "mean, ",
                                "range, ",          "lower quartile, ",   "upper quartile, ",
                                "interquartile range, ", "mean absolute deviation"};
const char* const casLabels[] = {"Mode = ", "Median = ", "Mean = ", "Range = ", "", "", "IQR = ", "MAD = "};

int casBit(int value)
{
    return value != 0 ? 1 : 0;
}

// The value rounded to a whole number, halves away from zero.
void casRoundWhole(QList<double>& values)
{
    for (double& v : values)
        v = roundToMultiple(v, 1.0);
}

// Every value to a multiple of the stem-and-leaf plot's leaf unit.
void casRoundToLeafUnit(QList<double>& values)
{
    MStemAndLeafPlot plot(&values);
    const double unit = plot.chooseLeafUnit();
    if (unit > 0)
        for (double& v : values)
            v = roundToMultiple(v, unit);
}

MMathObject casText(const CString& text)
{
    return MMathObject(text);
}

// Width and height of a two-axis chart as the questions show it.
template <class Chart>
void casSizeChart(Chart& chart)
{
    chart.widthInches = std::min(chart.preferredWidth(), MExpQuestion::pageFigureInches(7.0));
    chart.heightInches = std::clamp(chart.preferredHeight(), 1.8, 3.0);
}

// A two-axis chart of the set sized as the questions show it, built; where its labels reach past
// the room a data list has on the page, or it would stand taller than the page leaves beside an
// inch and a half of text and choices, it is built once more that much narrower or lower. Null
// when it cannot be built.
template <class Chart>
std::unique_ptr<Chart> casBuiltChart(MRealWorldData& data)
{
    auto chart = std::make_unique<Chart>(data, Qt::blue);
    casSizeChart(*chart);
    if (!chart->build())
        return nullptr;
    const MIntSize size = chart->size();
    const int overAcross = size.width - roundToInt(MExpQuestion::pageFigureInches(7.0) * 1440);
    const int overDown = size.height - (MExpQuestion::printableHeight() - 2160);
    if (overAcross <= 0 && overDown <= 0)
        return chart;
    const double width = chart->widthInches - std::max(overAcross, 0) / 1440.0;
    const double height = std::max(1.0, chart->heightInches - std::max(overDown, 0) / 1440.0);
    chart = std::make_unique<Chart>(data, Qt::blue);
    chart->widthInches = width;
    chart->heightInches = height;
    return chart->build() ? std::move(chart) : nullptr;
}

// A dot plot of the values with its line lineInches long, built; null when it cannot be built.
// Under a scale below 1 its dots, the gaps between them and the band under the lowest are made
// that much smaller, and no wider than its ticks stand apart.
std::unique_ptr<MDotPlot> casBuiltDotPlot(QList<double>* values, double lineInches, double scale = 1.0)
{
    auto plot = std::make_unique<MDotPlot>(values);
    plot->widthInches = lineInches;
    if (scale < 1.0) {
        const double span = ceilToInt(dataMaximum(*values)) - floorToInt(dataMinimum(*values));
        const int apart = span > 0 ? roundToInt(lineInches * 1440 / span) : plot->dotSize;
        plot->dotSize = std::max(1, std::min(roundToInt(plot->dotSize * scale), apart - 15));
        plot->dotSpacing = roundToInt(plot->dotSpacing * scale);
        plot->axisGap = roundToInt(plot->axisGap * scale);
    }
    return plot->build() ? std::move(plot) : nullptr;
}

// The dot plot a question shows of the values, for the page: as wide as its dots want where the
// page has room for that (as the questions are made), else as wide as the page lets a figure be,
// its dots that much smaller. Null when it cannot be built.
std::unique_ptr<MDotPlot> casDotPlotForPage(QList<double>* values)
{
    const double preferred = MDotPlot(values).preferredWidth();
    const double room = MExpQuestion::pageFigureInches(6.5);
    const int across = roundToInt(MExpQuestion::pageFigureInches(7.0) * 1440);
    double width = std::min(preferred, room);
    std::unique_ptr<MDotPlot> plot = casBuiltDotPlot(values, width, width / preferred);
    // The numbers under its ends reach past its line: narrower by what they reach past the room.
    for (int round = 0; round < 3 && plot && plot->size().width > across; ++round) {
        width -= (plot->size().width - across) / 1440.0;
        if (width <= 0)
            return nullptr;
        plot = casBuiltDotPlot(values, width, width / preferred);
    }
    return plot;
}

// A two-axis chart sized as the questions show it takes the set: not crowded, values readable.
template <class Chart>
bool casChartTakes(MRealWorldData& data)
{
    Chart chart(data, Qt::blue);
    casSizeChart(chart);
    return !chart.isCrowded() && chart.valuesReadable();
}

bool casTwoAxisChartTakes(MRealWorldData& data, int display)
{
    return display == MCenterAndSpreadGeneratorZPV::LineGraph ? casChartTakes<MLineGraphChart>(data)
                                                              : casChartTakes<MBarGraph>(data);
}

// Some window of count rows of the series, at one of the spacings a draw may take, suits the chart.
bool casSeriesCanShow(int id, int display, int count)
{
    MRealWorldData whole;
    whole.chooseSeriesDataSet(MRealWorldData::LongestSeriesRows, id);
    const int n = int(whole.values.size());
    if (n < count)
        return false;
    const bool labelled = whole.labels.size() == n;
    const int step = (n - 1) / (count - 1);
    for (const int stride : {1, 2, 5, 10, 20}) {
        if (stride > 1 && stride > step)
            break;
        MRealWorldData spaced = whole;
        spaced.values.clear();
        spaced.labels.clear();
        for (int i = 0; i < n; i += stride) {
            spaced.values.append(whole.values[i]);
            if (labelled)
                spaced.labels.append(whole.labels[i]);
        }
        const int rows = int(spaced.values.size());
        for (int start = 0; start + count <= rows; ++start) {
            MRealWorldData window = spaced;
            window.values = spaced.values.mid(start, count);
            if (labelled)
                window.labels = spaced.labels.mid(start, count);
            if (casTwoAxisChartTakes(window, display))
                return true;
        }
    }
    return false;
}

// The items of a list, or of the lines of the one vertical list it flowed into.
QList<const MMathObject*> casFlowedItems(const MMathList& list)
{
    QList<const MMathObject*> items;
    const MVerticalList* rows = list.count() == 1 ? list.at(0)->verticalList() : nullptr;
    for (int r = 0; r < (rows ? rows->lineCount() : 1); ++r) {
        const MMathList& row = rows ? *rows->line(r) : list;
        for (int i = 0; i < row.count(); ++i)
            items.append(row.at(i));
    }
    return items;
}

bool casSameItems(const QList<const MMathObject*>& a, const QList<const MMathObject*>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i]->isEquivalent(*b[i]))
            return false;
    }
    return true;
}

// An answer line's label: one of the measures' texts, or Q with " = " after it.
bool casStartsLine(const QList<const MMathObject*>& items, qsizetype i)
{
    const MMathObject* item = items[i];
    if (item->expression())
        return i + 1 < items.size() && items[i + 1]->textEquals(CString(" = "), true);
    for (const char* label : casLabels) {
        if (*label && item->textEquals(CString(label), true))
            return true;
    }
    return false;
}

// The labelled answer lines of an answer makeEnumeration set out: each starts at its label, the
// word between the last two and the mark after each but the last left out. False where the answer
// is not such an enumeration.
bool casAnswerLines(const MMathList& answer, MVerticalList* lines)
{
    const QList<const MMathObject*> items = casFlowedItems(answer);
    QList<QList<const MMathObject*>> found;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->textEquals(CString("and "), true) && i + 1 < items.size() && casStartsLine(items, i + 1))
            continue;
        if (casStartsLine(items, i))
            found.append(QList<const MMathObject*>());
        else if (found.isEmpty())
            return false;
        found.last().append(items[i]);
    }
    if (found.size() < 2)
        return false;
    for (qsizetype k = 0; k < found.size(); ++k) {
        QList<const MMathObject*>& line = found[k];
        const char* mark = k + 2 < found.size() ? ", " : k + 2 == found.size() ? " " : nullptr;
        if (mark) {
            if (line.size() < 2 || !line.last()->textEquals(CString(mark), true))
                return false;
            line.removeLast();
        }
        MMathList text;
        for (const MMathObject* item : line)
            text.append(*item);
        lines->appendLine(text);
    }
    return true;
}

} // namespace

// Settings ----------------------------------------------------------------------------------------

void MCenterAndSpreadSettings::clamp()
{
    m_bMultipleChoice = casBit(m_bMultipleChoice);
    sizeIndex = std::clamp(sizeIndex, 0, 2);
    sortValues = casBit(sortValues);
    for (int& g : givenFlags)
        g = casBit(g);
    for (int& f : findFlags)
        f = casBit(f);
    if (std::none_of(givenFlags.begin(), givenFlags.end(), [](int g) { return g != 0; }))
        givenFlags[0] = 1;
    if (checkedMeasures() == 0)
        findFlags[0] = 1;
}

int MCenterAndSpreadSettings::checkedMeasures() const
{
    return int(std::count_if(findFlags.begin(), findFlags.end(), [](int f) { return f != 0; }));
}

bool MCenterAndSpreadSettings::lineGraphOnly() const
{
    for (int i = 0; i < DisplayCount; ++i)
        if ((givenFlags[i] != 0) != (i == 5))
            return false;
    return true;
}

// Generator ---------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MCenterAndSpreadGeneratorZPV, "CObject", 1)

MCenterAndSpreadGeneratorZPV::MCenterAndSpreadGeneratorZPV()
{
    m_identityKind = IdentityKind;
    m_distractorSource = 0;
    setDirectionsAndTitle();
}

MCenterAndSpreadGeneratorZPV::~MCenterAndSpreadGeneratorZPV() = default;

void MCenterAndSpreadGeneratorZPV::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        ar.writeInt32(m_bMultipleChoice);
        ar.writeInt32(sizeIndex);
        ar.writeInt8(sortValues != 0);
        for (int g : givenFlags)
            ar.writeInt8(g != 0);
        for (int f : findFlags)
            ar.writeInt8(f != 0);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    m_bMultipleChoice = ar.readInt32();
    sizeIndex = ar.readInt32();
    sortValues = ar.readBool() ? 1 : 0;
    for (int& g : givenFlags)
        g = ar.readBool() ? 1 : 0;
    for (int& f : findFlags)
        f = ar.readBool() ? 1 : 0;
    settingsLoaded();
}

MExpQuestion* MCenterAndSpreadGeneratorZPV::generateQuestion()
{
    m_attempts.restart();
    m_dataSetBuilds = 0;
    return generateOrWarn("Center and spread", m_attempts);
}

int MCenterAndSpreadGeneratorZPV::valueCount()
{
    switch (current().sizeIndex) {
    case 0:
        return randomInt(9, 11);
    case 2:
        return randomInt(21, 23);
    default:
        return m_displayKind == BarGraph ? randomInt(14, 15) : randomInt(15, 17);
    }
}

bool MCenterAndSpreadGeneratorZPV::displaySuits()
{
    QList<double>& values = m_dataSet.values;
    switch (m_displayKind) {
    case DotPlot: {
        MDotPlot plot(&values);
        const double width = plot.preferredWidth();
        if (width > MExpQuestion::pageFigureInches(6.5))
            return false;
        plot.widthInches = width;
        return !plot.isCrowded();
    }
    case StemAndLeafPlot: {
        MStemAndLeafPlot plot(&values);
        if (plot.isCrowded())
            return false;
        casRoundToLeafUnit(values);
        return true;
    }
    case BarGraph:
    case LineGraph:
        return casTwoAxisChartTakes(m_dataSet, m_displayKind);
    case FrequencyTable: {
        MFrequencyTable table(m_dataSet);
        return !table.isCrowded();
    }
    default:
        return true;
    }
}

QList<int> MCenterAndSpreadGeneratorZPV::seriesForChart(int display, int count)
{
    static std::mutex mutex;
    static QHash<int, QList<int>> known;
    const int key = display * 1000 + count;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = known.constFind(key);
        if (found != known.constEnd())
            return *found;
    }
    // Building a series may draw (one of them has two forms): the caller's draws stay as they were.
    const unsigned int state = threadRandState();
    QList<int> ids;
    for (int id = 201; id <= 218; ++id) {
        if (count >= 2 && casSeriesCanShow(id, display, count))
            ids.append(id);
    }
    threadSrand(state);
    const std::lock_guard<std::mutex> lock(mutex);
    known.insert(key, ids);
    return ids;
}

bool MCenterAndSpreadGeneratorZPV::nextBuild()
{
    if (m_dataSetBuilds >= MaxDataSetBuilds) {
        m_attempts.spendAll();
        return false;
    }
    ++m_dataSetBuilds;
    return m_attempts.next();
}

bool MCenterAndSpreadGeneratorZPV::chooseDataSet()
{
    const MCenterAndSpreadSettings& s = current();
    const int n = valueCount();
    const bool series = m_displayKind == LineGraph || (m_displayKind == BarGraph && chance(35));
    const int tablePercent = m_displayKind == List ? 0 : m_displayKind == Table ? 100 : 50;
    // Series the chart can never show are left out before anything is built.
    QList<int> shown;
    if (series) {
        if (m_attempts.spent())
            return false;
        shown = seriesForChart(m_displayKind, n);
        if (shown.isEmpty()) {
            MLogFile::application()->addFormatted(2, "Center and spread: no series suits a chart of %i points", n);
            m_attempts.spendAll();
            return false;
        }
    }
    for (;;) {
        int picks = 0;
        for (;;) {
            if (!nextBuild())
                return false;
            ++picks;
            if (series)
                m_dataSet.chooseSeriesDataSet(n, shown.at(randomInt(0, int(shown.size()) - 1)));
            else
                m_dataSet.chooseDataSet(n, tablePercent, 0);
            m_lastPickCount = picks;
            if (picks <= RecentPickWindow && m_recentDataSets.contains(m_dataSet.setId))
                continue;
            if (m_displayKind == DotPlot) {
                if (dataRange(m_dataSet.values) > 1000)
                    continue;
                casRoundWhole(m_dataSet.values);
            }
            break;
        }
        if (displaySuits())
            break;
    }
    if (!series) {
        if (s.sortValues)
            m_dataSet.sortByValue();
        else
            m_dataSet.shuffle();
    }
    return true;
}

MMathList MCenterAndSpreadGeneratorZPV::makeDisplay()
{
    MMathList list;
    switch (m_displayKind) {
    case List:
    case Table: {
        MDataList data(m_dataSet);
        buildDataListForPage(data);
        list.appendShape(new MShape(static_cast<const MShape&>(data)));
        break;
    }
    case DotPlot: {
        MDotPlot plot(&m_dataSet.values);
        const double width = plot.preferredWidth();
        if (width > MExpQuestion::pageFigureInches(6.5)) {
            m_restartRequested = true;
            break;
        }
        // With the numbers under its ends the plot is wider than its line: it must still fit the
        // room a data list has.
        const std::unique_ptr<MDotPlot> built = casBuiltDotPlot(&m_dataSet.values, width);
        if (!built || built->crowded || built->size().width > MExpQuestion::pageFigureInches(7.0) * 1440)
            m_restartRequested = true;
        else
            list.appendShape(new MShape(static_cast<const MShape&>(*built)));
        break;
    }
    case StemAndLeafPlot: {
        MStemAndLeafPlot plot(&m_dataSet.values);
        if (!plot.build() || plot.crowded)
            m_restartRequested = true;
        else
            list.appendShape(new MShape(static_cast<const MShape&>(plot)));
        break;
    }
    case BarGraph: {
        const std::unique_ptr<MBarGraph> chart = casBuiltChart<MBarGraph>(m_dataSet);
        if (!chart || chart->crowded || !chart->MTwoAxisChart::valuesReadable())
            m_restartRequested = true;
        else
            list.appendShape(new MShape(static_cast<const MShape&>(*chart)));
        break;
    }
    case LineGraph: {
        const std::unique_ptr<MLineGraphChart> chart = casBuiltChart<MLineGraphChart>(m_dataSet);
        if (!chart || chart->crowded || !chart->MTwoAxisChart::valuesReadable())
            m_restartRequested = true;
        else
            list.appendShape(new MShape(static_cast<const MShape&>(*chart)));
        break;
    }
    case FrequencyTable: {
        MFrequencyTable table(m_dataSet);
        if (!table.build() || table.crowded)
            m_restartRequested = true;
        else
            list.appendShape(new MShape(static_cast<const MShape&>(table)));
        break;
    }
    default:
        break;
    }
    return list;
}

void MCenterAndSpreadGeneratorZPV::buildProblem(bool)
{
    const MCenterAndSpreadSettings& s = current();
    ++m_problemsBuilt;
    m_wrongAnswerBuilds = 0;
    m_displayKind = randomEnabledOption7(s.givenFlags[0], s.givenFlags[1], s.givenFlags[2], s.givenFlags[3],
                                         s.givenFlags[4], s.givenFlags[5], s.givenFlags[6]);
    if (!chooseDataSet()) {
        m_restartRequested = true;
        return;
    }
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    dataIdentity(m_dataSet.values, &a, &b, &c, &d, &e);
    m_identityValues = {m_displayKind, a, b, c, d, e};
    // A repeat of an accepted question is dropped before its display is built; data a question
    // would be rebuilt for (three modes or more) is rebuilt as before.
    if (m_question && !(s.findFlags[Mode] && dataModes(m_dataSet.values).size() >= 3)) {
        m_question->setIdentityConstants(m_identityKind, m_displayKind, a, b, c, d, e);
        if (dropsRepeat(*m_question)) {
            noteRecentDataSet();
            ++m_repeatsDropped;
            return;
        }
    }
    MMathList display = makeDisplay();
    if (m_restartRequested)
        return;
    m_questionMath.takeItems(display);
    m_shownValues = m_dataSet.values;
    m_problemSize = m_questionMath.measure().size();
    noteRecentDataSet();
    m_keyNumbers = AnswerNumbers();
    MMathList answer = makeAnswerList(m_dataSet.values, m_restartRequested, nullptr, &m_keyNumbers);
    m_answerMath.takeItems(answer);
}

int MCenterAndSpreadGeneratorZPV::enumerationWidth(int problemWidth)
{
    return std::min(std::max(3240, problemWidth), MExpQuestion::questionWidth());
}

bool MCenterAndSpreadGeneratorZPV::fitFiguresToPage(MExpQuestion* question)
{
    const MMathList& math = question->questionMath();
    const MShape* stored = math.count() == 1 ? math.at(0)->shape() : nullptr;
    if (!stored)
        return false;
    // The display: a data list, a dot plot or a two-axis chart from what its description tells;
    // the others keep their size on every page.
    MChartReading reading;
    MRealWorldData data;
    std::unique_ptr<MShape> display;
    switch (question->identityConstant(1)) {
    case List:
    case Table:
        if (const std::unique_ptr<MDataList> list = dataListForPage(*stored, &reading))
            display = std::make_unique<MShape>(static_cast<const MShape&>(*list));
        break;
    case DotPlot: {
        if (!MDotPlot::read(*stored, &reading))
            break;
        std::unique_ptr<MDotPlot> plot = casDotPlotForPage(&reading.values);
        if (plot && plot->description() == stored->description())
            display = std::make_unique<MShape>(static_cast<const MShape&>(*plot));
        break;
    }
    case BarGraph:
    case LineGraph: {
        const bool bars = question->identityConstant(1) == BarGraph;
        if (!(bars ? MBarGraph::read(*stored, &reading)
                   : MLineGraphChart::read(*stored, &reading)))
            break;
        data.values = reading.values;
        data.labels = reading.labels;
        data.title = reading.title;
        data.itemName = reading.horizontalAxisName;
        data.valueName = reading.verticalAxisName;
        std::unique_ptr<MShape> chart;
        if (bars) {
            if (std::unique_ptr<MBarGraph> built = casBuiltChart<MBarGraph>(data))
                chart = std::make_unique<MShape>(static_cast<const MShape&>(*built));
        } else if (std::unique_ptr<MLineGraphChart> built = casBuiltChart<MLineGraphChart>(data)) {
            chart = std::make_unique<MShape>(static_cast<const MShape&>(*built));
        }
        if (chart && chart->description() == stored->description())
            display = std::move(chart);
        break;
    }
    default:
        break;
    }
    bool changed = false;
    if (display) {
        MMathList shown;
        shown.appendShape(display.release());
        question->replaceQuestionFigures(std::move(shown));
        changed = true;
    }
    // Answers of several measures are set out no wider than the display, within the page.
    const int width = enumerationWidth(MMathList(question->questionMath()).measure().size().width);
    for (int i = 0; i < 5; ++i) {
        MVerticalList lines;
        if (!casAnswerLines(*question->choice(i), &lines))
            continue;
        MMathList answer;
        MMathList::makeEnumeration(&answer, lines, width);
        if (!casSameItems(casFlowedItems(answer), casFlowedItems(*question->choice(i))))
            continue;
        question->replaceChoiceFigures(i, std::move(answer));
        changed = true;
    }
    return changed;
}

void MCenterAndSpreadGeneratorZPV::noteRecentDataSet()
{
    m_recentDataSets.prepend(m_dataSet.setId);
    while (m_recentDataSets.size() > RecentSetCount)
        m_recentDataSets.removeLast();
}

MMathList MCenterAndSpreadGeneratorZPV::makeAnswerList(const QList<double>& values, bool& restart,
                                                       const std::array<int, MeasureCount>* places,
                                                       AnswerNumbers* printed)
{
    const MCenterAndSpreadSettings& s = current();
    const int m = s.checkedMeasures();
    m_spaceTrailing = 360 + 144 * m;
    const bool labelled = m > 1;
    MVerticalList lines;
    for (int k = 0; k < MeasureCount; ++k) {
        if (!s.findFlags[k])
            continue;
        MMathList line;
        if (labelled) {
            if (k == LowerQuartile || k == UpperQuartile) {
                line.append(MMathObject(MExpression('Q', 1, MExpression(k == LowerQuartile ? 1 : 3))));
                line.append(casText(" = "));
            } else {
                line.append(casText(casLabels[k]));
            }
        }
        auto number = [&line, k, places, printed](double v) {
            if (places) {
                int subdivision = 1;
                for (int p = 0; p < (*places)[size_t(k)]; ++p)
                    subdivision *= 10;
                v = roundToSubdivision(v, subdivision);
            }
            const CString text = formatNumberGrouped(v, false);
            if (printed) {
                const int point = text.indexOfChar('.');
                const int shown = point < 0 ? 0 : text.length() - point - 1;
                printed->places[size_t(k)] = std::max(printed->places[size_t(k)], shown);
                printed->texts += text.toQString() + QStringLiteral("; ");
            }
            line.append(casText(text));
        };
        switch (k) {
        case Mode: {
            const QList<double> modes = dataModes(values);
            // Three modes or more: such data sets are rebuilt (the line is still written).
            if (modes.size() >= 3)
                restart = true;
            for (int i = 0; i < modes.size(); ++i) {
                if (i > 0)
                    line.append(casText(i == modes.size() - 1 ? " and " : ", "));
                number(modes[i]);
            }
            break;
        }
        case Median:
            number(dataMedian(values));
            break;
        case Mean:
            number(roundToSubdivision(dataMean(values), 100));
            break;
        case Range:
            number(dataRange(values));
            break;
        case LowerQuartile:
            number(dataQuartile(values, 1));
            break;
        case UpperQuartile:
            number(dataQuartile(values, 3));
            break;
        case InterquartileRange:
            number(dataQuartile(values, 3) - dataQuartile(values, 1));
            break;
        default:
            number(roundToSubdivision(dataMeanAbsoluteDeviation(values), 100));
            break;
        }
        lines.appendLine(line);
    }
    MMathList answer;
    if (lines.lineCount() == 1)
        answer = *lines.line(0);
    else if (lines.lineCount() > 1)
        // As a choice it stands indented and lettered under a question that may be as wide as the
        // page: flowed no wider than the room the page gives a question, it stays inside the margins.
        MMathList::makeEnumeration(&answer, lines, enumerationWidth(m_problemSize.width));
    return answer;
}

MMathList MCenterAndSpreadGeneratorZPV::makeWrongAnswer()
{
    // Wrong answers come from data rounded as the shown data is, each measure rounded to the key's
    // places; a few rebuilds look for one whose numbers are written as the key's are.
    const QString keyForms = choiceforms::printedNumberForms(m_keyNumbers.texts);
    MMathList unlike;
    bool haveUnlike = false;
    for (int round = 0; round < WrongAnswerRounds; ++round) {
        if (++m_wrongAnswerBuilds > MaxWrongAnswerBuilds || !nextBuild())
            break;
        m_dataSet.rebuild();
        if (m_displayKind == StemAndLeafPlot)
            casRoundToLeafUnit(m_dataSet.values);
        else if (m_displayKind == DotPlot)
            casRoundWhole(m_dataSet.values);
        bool restart = false;
        AnswerNumbers printed;
        MMathList answer = makeAnswerList(m_dataSet.values, restart, &m_keyNumbers.places, &printed);
        if (restart)
            continue;
        if (keyForms.isEmpty() || choiceforms::printedNumberForms(printed.texts) == keyForms)
            return answer;
        if (!haveUnlike) {
            unlike = answer;
            haveUnlike = true;
        }
        if (round >= WrongAnswerFormRounds)
            return unlike;
    }
    if (haveUnlike)
        return unlike;
    m_restartRequested = true;
    return MMathList();
}

void MCenterAndSpreadGeneratorZPV::setDirectionsAndTitle()
{
    const MCenterAndSpreadSettings& s = current();
    CString words;
    for (int k = 0; k < MeasureCount; ++k)
        if (s.findFlags[k])
            words += casWords[k];
    if (words.endsWith(", "))
        words.dropLast(2);
    CString joined = words;
    joined.joinLastWith("and");
    m_directions = CString("Find the ") + joined + " for each data set.";
    CString title = words;
    title.replaceAll("interquartile range", "IQR");
    title.replaceAll("mean absolute deviation", "MAD");
    title.capitalizeWords();
    m_description = CString("Finding ") + title;
    if (m_question)
        m_question->setPrompt(CString("Find the ") + joined + ".");
}

// The catalogue's presets ---------------------------------------------------------------------------

#define VELTO_CENTER_AND_SPREAD_PRESET(ClassName, ...)                        \
    VELTO_IMPLEMENT_SERIAL(ClassName, "MCenterAndSpreadGeneratorZPV", 1)      \
    ClassName::ClassName()                                                    \
    {                                                                         \
        __VA_ARGS__;                                                          \
        settingsToDialog();                                                   \
        setDirectionsAndTitle();                                              \
    }

VELTO_CENTER_AND_SPREAD_PRESET(MModeGeneratorZPV, findFlags = {1, 0, 0, 0, 0, 0, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MMedianGeneratorZPV, findFlags = {0, 1, 0, 0, 0, 0, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MMeanGeneratorZPV, findFlags = {0, 0, 1, 0, 0, 0, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MRangeGeneratorZPV, findFlags = {0, 0, 0, 1, 0, 0, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MQuartilesGeneratorZPV, findFlags = {0, 0, 0, 0, 1, 1, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MInterquartileRangeGeneratorZPV, findFlags = {0, 0, 0, 0, 0, 0, 1, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MMeanAbsoluteDeviationGeneratorZPV, findFlags = {0, 0, 0, 0, 0, 0, 0, 1})
VELTO_CENTER_AND_SPREAD_PRESET(MReadingBarGraphGeneratorZPV, givenFlags = {0, 0, 0, 0, 1, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MReadingDotPlotGeneratorZPV, givenFlags = {0, 0, 1, 0, 0, 0, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MReadingFrequencyTableGeneratorZPV, givenFlags = {0, 0, 0, 0, 0, 0, 1})
VELTO_CENTER_AND_SPREAD_PRESET(MReadingLineGraphGeneratorZPV, givenFlags = {0, 0, 0, 0, 0, 1, 0})
VELTO_CENTER_AND_SPREAD_PRESET(MReadingStemAndLeafPlotGeneratorZPV, givenFlags = {0, 0, 0, 1, 0, 0, 0})

#undef VELTO_CENTER_AND_SPREAD_PRESET
