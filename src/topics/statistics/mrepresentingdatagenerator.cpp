/*
 * Makes questions that show a data list and ask for its dot plot, stem-and-leaf plot or
 * box-and-whisker plot. generateQuestion has buildQuestionData draw a data set, lay out the list
 * and the key's chart and set the identity by which repeats are dropped; noisy copies of the
 * values then become the wrong charts. These searches share m_attempts, restarted for each
 * question, and have their own build limits besides. A data set that cannot supply enough wrong
 * charts is replaced by another. For a finished question, fitFiguresToPage rebuilds the list and
 * the dot plots at the page's size.
 */
#include "mrepresentingdatagenerator.h"

#include "carchive.h"
#include "datastatistics.h"
#include "mboxwhiskersplot.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mstemandleafplot.h"
#include "randomdata.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "statisticsfigures.h"

#include <algorithm>
#include <memory>

namespace {

int repBit(int value)
{
    return value != 0 ? 1 : 0;
}

void repRoundWhole(QList<double>& values)
{
    for (double& v : values)
        v = roundToMultiple(v, 1.0);
}

} // namespace

void MRepresentingDataSettings::clamp()
{
    // Numbers out of range go to the nearest end and nonzero flags become 1: a sizeIndex of 7
    // turns into 2, a sortValues of -3 into 1.
    m_bMultipleChoice = repBit(m_bMultipleChoice);
    sizeIndex = std::clamp(sizeIndex, 0, 2);
    sortValues = repBit(sortValues);
    drawKind = std::clamp(drawKind, 0, 2);
    presentation = std::clamp(presentation, 0, 2);
}

VELTO_IMPLEMENT_SERIAL(MRepresentingDataGeneratorZPV, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MBoxWhiskersPlotGeneratorZPV, "MRepresentingDataGeneratorZPV", 1)
VELTO_IMPLEMENT_SERIAL(MStemLeafPlotGeneratorZPV, "MRepresentingDataGeneratorZPV", 1)

MRepresentingDataGeneratorZPV::MRepresentingDataGeneratorZPV()
{
    setDirections();
}

MRepresentingDataGeneratorZPV::~MRepresentingDataGeneratorZPV() = default;

MBoxWhiskersPlotGeneratorZPV::MBoxWhiskersPlotGeneratorZPV()
{
    drawKind = BoxAndWhiskerPlot;
    settingsToDialog();
    // The base constructor has already written the texts for the kind it found, so they are
    // written again now that drawKind has changed.
    setDirections();
}

MStemLeafPlotGeneratorZPV::MStemLeafPlotGeneratorZPV()
{
    drawKind = StemAndLeafPlot;
    settingsToDialog();
    setDirections();
}

// The fields carry no tags, so loading must read them in exactly the order and widths in which
// storing wrote them; a new field needs a higher ArchiveVersion and a branch for older data.
void MRepresentingDataGeneratorZPV::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        ar.writeInt32(m_bMultipleChoice);
        ar.writeInt32(sizeIndex);
        ar.writeInt8(sortValues != 0);
        ar.writeInt32(drawKind);
        ar.writeInt32(presentation);
        return;
    }
    // Data of a later version is refused before any setting is overwritten.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    m_bMultipleChoice = ar.readInt32();
    sizeIndex = ar.readInt32();
    sortValues = ar.readBool() ? 1 : 0;
    drawKind = ar.readInt32();
    presentation = ar.readInt32();
    settingsLoaded();
}

// Charges one build to the given counter and one to the question's shared attempts. Reaching the
// bound also spends whatever attempts remain, so the question is given up instead of trying
// further data sets. With a bound of 100, calls 1 to 100 can succeed and call 101 fails.
bool MRepresentingDataGeneratorZPV::nextBuild(int& used, int bound)
{
    if (used >= bound) {
        m_attempts.spendAll();
        return false;
    }
    ++used;
    return m_attempts.next();
}

bool MRepresentingDataGeneratorZPV::chooseDataSet()
{
    const MRepresentingDataSettings& s = current();
    const int n = s.sizeIndex == 0 ? randomInt(9, 11) : s.sizeIndex == 2 ? randomInt(21, 23) : randomInt(15, 17);
    const int percent = s.presentation == 0 ? 0 : s.presentation == 1 ? 100 : 50;
    for (;;) {
        if (!nextBuild(m_dataSetBuilds, MaxDataSetBuilds))
            return false;
        m_dataSet.chooseDataSet(n, percent, 0);
        // A set rejected here or below has already cost a build, so a long run of unsuitable draws
        // ends at the bound instead of looping forever.
        if (m_recentKinds.contains(m_dataSet.setId))
            continue;
        if (s.drawKind == DotPlot) {
            // Rounds the data set itself, not a copy, so the list shown and the dot plot drawn
            // from it agree.
            repRoundWhole(m_dataSet.values);
            MDotPlot plot(&m_dataSet.values);
            // The list is not laid out yet, so its width is unknown. This check weeds out hopeless
            // sets early; dotPlotFor tests again at the width really left.
            plot.widthInches = MExpQuestion::pageFigureInches(7.0);
            if (plot.isCrowded())
                continue;
        } else if (s.drawKind == StemAndLeafPlot) {
            MStemAndLeafPlot plot(&m_dataSet.values);
            if (plot.isCrowded())
                continue;
        }
        break;
    }
    // buildQuestionData sorts after this call when sorting is on; sorting any earlier would be
    // undone by the shuffle.
    m_dataSet.shuffle();
    return true;
}

std::unique_ptr<MShape> MRepresentingDataGeneratorZPV::dotPlotFor(QList<double>& values, const MIntSize& displaySize,
                                                                  bool* crowded)
{
    MDotPlot plot(&values);
    // As wide as the data list beside it leaves room for.
    const double w = displaySize.width / 1440.0;
    // Sizes come in 1440ths of an inch. A list 8640 wide is 6 inches and allows a plot of 5.25; at
    // 3 inches or less the limit is 2.25, where both branches meet. A plot that prefers less stays
    // narrower.
    plot.widthInches = std::min(w > 3 ? w - 0.75 : 2.25, plot.preferredWidth());
    *crowded = plot.isCrowded();
    if (!plot.build())
        return nullptr;
    *crowded = *crowded || plot.crowded;
    return MShape::plainTakingChildren(plot);
}

// Returns false, with the question untouched, unless its math is a single shape that can be read
// back as a data list. Once the list is replaced the result is true, even if no choice was
// redrawn.
bool MRepresentingDataGeneratorZPV::fitFiguresToPage(MExpQuestion* question)
{
    const MMathList& math = question->questionMath();
    const MShape* stored = math.count() == 1 ? math.at(0)->shape() : nullptr;
    MChartReading data;
    const std::unique_ptr<MDataList> list = stored ? dataListForPage(*stored, &data) : nullptr;
    if (!list)
        return false;
    const MIntSize displaySize = list->size();
    MMathList shown;
    shown.appendShape(MShape::plainTakingChildren(*list).release());
    question->replaceQuestionFigures(std::move(shown));
    // The dot plots are as wide as the list leaves room for; the other charts keep their size.
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = question->choice(i);
        const MShape* chart = choice && choice->count() == 1 ? choice->at(0)->shape() : nullptr;
        MChartReading plotted;
        if (!chart || !MDotPlot::read(*chart, &plotted))
            continue;
        bool crowded = false;
        std::unique_ptr<MShape> plot = dotPlotFor(plotted.values, displaySize, &crowded);
        // The redrawn plot is used only if its description equals the stored one, so a choice
        // cannot come to show different data; otherwise the old figure stays.
        if (plot && plot->description() == chart->description()) {
            MMathList drawn;
            drawn.appendShape(plot.release());
            question->replaceChoiceFigures(i, std::move(drawn));
        }
    }
    return true;
}

// Builds the current kind of chart from values. Because failed starts as true, each early return
// reports a refusal along with an empty list, and only the end of the method clears it.
MMathList MRepresentingDataGeneratorZPV::buildChart(QList<double>& values, bool& failed) const
{
    // A chart that would come out crowded is not built.
    failed = true;
    MMathList list;
    switch (current().drawKind) {
    case DotPlot: {
        // Widely spread data is turned down before any plot is constructed: values from 5 to 1200
        // have a range of 1195 and are refused.
        if (dataRange(values) > 1000)
            return list;
        bool crowded = false;
        std::unique_ptr<MShape> plot = dotPlotFor(values, m_displaySize, &crowded);
        if (!plot || crowded)
            return list;
        list.appendShape(plot.release());
        break;
    }
    case StemAndLeafPlot: {
        MStemAndLeafPlot plot(&values);
        // The order matters: isCrowded can refuse before the work of building, while the crowded
        // member is read only after build has succeeded.
        if (plot.isCrowded() || !plot.build() || plot.crowded)
            return list;
        list.appendShape(MShape::plainTakingChildren(plot).release());
        break;
    }
    case BoxAndWhiskerPlot: {
        MBoxWhiskersPlot plot(&values);
        if (plot.gapsCrowded() || !plot.build() || plot.crowded)
            return list;
        list.appendShape(MShape::plainTakingChildren(plot).release());
        break;
    }
    default:
        list.append(MMathObject("Type not specified"));
        break;
    }
    failed = false;
    return list;
}

// Repeats until a data set and its chart are both accepted, leaving the list in m_questionMath and
// the chart in m_answerMath. False means that the builds or attempts ran out.
bool MRepresentingDataGeneratorZPV::buildQuestionData()
{
    // The dot plot's width follows the list's; the other charts are tried before the list is made.
    const bool chartFirst = current().drawKind != DotPlot;
    for (;;) {
        if (!chooseDataSet())
            return false;
        if (current().sortValues)
            m_dataSet.sortByValue();
        bool failed = false;
        MMathList chart;
        if (!nextBuild(m_chartBuilds, MaxChartBuilds))
            return false;
        // Leaves with no chart built. generateQuestion tests the same identity again before it
        // hands over the list and the answer.
        if (chartFirst && dropsRepeatBeforeChart())
            break;
        if (chartFirst) {
            MMathList built = buildChart(m_dataSet.values, failed);
            if (failed)
                continue;
            chart.takeItems(built);
        }
        MDataList list(m_dataSet);
        buildDataListForPage(list);
        m_displaySize = list.size();
        // A dot plot refused on the previous pass has left its list here, which must go before the
        // new one is added.
        m_questionMath.deleteAll();
        m_questionMath.appendShape(MShape::plainTakingChildren(list).release());
        if (!chartFirst) {
            MMathList built = buildChart(m_dataSet.values, failed);
            chart.takeItems(built);
        }
        m_answerMath.takeItems(chart);
        if (!failed)
            break;
    }
    // Newest first, with the oldest trimmed off the end; chooseDataSet skips the sets named here.
    m_recentKinds.prepend(m_dataSet.setId);
    while (m_recentKinds.size() > RecentKindCount)
        m_recentKinds.removeLast();
    setIdentityFromData();
    return true;
}

void MRepresentingDataGeneratorZPV::setIdentityFromData()
{
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    dataIdentity(m_dataSet.values, &a, &b, &c, &d, &e);
    // The chart kind is part of the identity, so the same values asked for as another kind of plot
    // are a different problem.
    m_identity = {current().drawKind, a, b, c, d, e};
}

bool MRepresentingDataGeneratorZPV::dropsRepeatBeforeChart()
{
    // Data whose chart would be refused draws again as before; the stem-and-leaf plot's crowding
    // was checked with the draw.
    if (current().drawKind == BoxAndWhiskerPlot) {
        MBoxWhiskersPlot plot(&m_dataSet.values);
        if (plot.gapsCrowded())
            return false;
    }
    setIdentityFromData();
    // A bare question carrying only the identity is enough for the repeat test, which saves
    // building a chart that would be thrown away.
    MExpQuestion probe;
    const std::array<int, 6>& v = m_identity;
    probe.setIdentityConstants(IdentityKind, v[0], v[1], v[2], v[3], v[4], v[5]);
    if (!dropsRepeat(probe))
        return false;
    ++m_repeatsDropped;
    return true;
}

// Relies on generateQuestion having set m_workingValues, m_spread and m_floor from the key's data
// and reset the counter. A refused chart costs a build and the loop tries again.
bool MRepresentingDataGeneratorZPV::buildWrongChart(MMathList& out)
{
    for (;;) {
        if (m_wrongChartBuilds >= MaxWrongChartBuilds || !m_attempts.next())
            return false;
        ++m_wrongChartBuilds;
        // About half the tries start afresh from the key's values; the others add noise to the
        // previous try, so the charts can drift further from the key.
        if (chance(50))
            m_workingValues = m_dataSet.values;
        // The noise is scaled to the data: a standard deviation of 8 passes 4 here.
        addNormalNoise(m_workingValues, m_spread * 0.5, 0.0, m_floor, 75);
        // Noise brings in fractions, while the key's dot plot has whole values only, so a wrong
        // plot would stand out without this.
        if (current().drawKind == DotPlot)
            repRoundWhole(m_workingValues);
        bool failed = false;
        MMathList chart = buildChart(m_workingValues, failed);
        if (!failed) {
            out.takeItems(chart);
            return true;
        }
    }
}

void MRepresentingDataGeneratorZPV::setDirections()
{
    const MRepresentingDataSettings& s = current();
    switch (s.drawKind) {
    case DotPlot:
        m_directions = "Draw a dot plot for each data set.";
        m_description = "Drawing Dot Plots";
        break;
    case StemAndLeafPlot:
        m_directions = "Draw a stem-and-leaf plot for each data set.";
        m_description = "Drawing Stem-and-Leaf Plots";
        break;
    case BoxAndWhiskerPlot:
        m_directions = "Draw a box-and-whisker plot for each data set.";
        m_description = "Drawing Box-and-Whisker Plots";
        break;
    default:
        break;
    }
    static const char* const sizes[] = {"Small", "Medium", "Large"};
    // The finished text reads, for example, "Drawing Dot Plots (Medium, Sorted)".
    m_description += CString(" (") + (s.sizeIndex >= 0 && s.sizeIndex <= 2 ? sizes[s.sizeIndex] : "Small");
    if (s.sortValues)
        m_description += ", Sorted";
    m_description += ")";
}

// Returns a question the caller owns, null when the problem is a repeat, or the result of
// cannotMakeQuestion once the builds or attempts are used up.
MExpQuestion* MRepresentingDataGeneratorZPV::generateQuestion()
{
    // The attempts and both build counters cover the whole question. They are not reset when the
    // loop moves to another data set, which is what bounds it.
    m_attempts.restart();
    m_dataSetBuilds = 0;
    m_chartBuilds = 0;
    const char* topic = "Representing data";
    for (;;) {
        m_identity.fill(0);
        clearCandidateChoices();
        if (!buildQuestionData())
            return m_attempts.cannotMakeQuestion(topic);
        const bool multiple = current().m_bMultipleChoice != 0;
        auto question = std::make_unique<MExpQuestion>();
        question->setFormat(multiple ? QuestionMultipleChoice : QuestionFreeResponse);
        question->setNumChoices(MPreferences::global().numChoices);
        question->setAnswersRevealed(m_answersRevealed);
        const std::array<int, 6>& v = m_identity;
        question->setIdentityConstants(IdentityKind, v[0], v[1], v[2], v[3], v[4], v[5]);
        if (dropsRepeat(*question))
            return nullptr;
        setDirections();
        // The lists are built again for the next question: the question takes them over.
        const int answerHeight = m_answerMath.measure().height();
        // The two lists are moved from here on, which is why the answer's height was measured
        // first. Slot 0 holds the key, marked 1; the wrong charts are marked 0.
        question->setQuestionMath(std::move(m_questionMath));
        question->setChoice(0, std::move(m_answerMath), 1);
        int next = 1;
        fillChoices(&next, question.get(), 1, 0);
        m_workingValues = m_dataSet.values;
        m_spread = dataStandardDeviation(m_workingValues);
        m_floor = dataMinimum(m_workingValues);
        // Counted per data set, unlike the counters above, so each new set gets its full share of
        // wrong charts.
        m_wrongChartBuilds = 0;
        bool complete = true;
        // Free-response questions pass through here too, so they also need all their slots filled.
        while (next < 5 && complete) {
            int attempt = 0;
            for (; attempt < WrongChartAttempts; ++attempt) {
                MMathList wrong;
                if (!buildWrongChart(wrong)) {
                    // This data set's wrong charts ran out: another data set, as when they
                    // keep repeating, unless the question's attempts are spent.
                    if (m_attempts.spent())
                        return m_attempts.cannotMakeQuestion(topic);
                    // Makes this exit look like a loop that ran its full course, so the test below
                    // marks the set as incomplete.
                    attempt = WrongChartAttempts;
                    break;
                }
                if (question->setChoice(next, std::move(wrong), 0))
                    break;
            }
            if (attempt == WrongChartAttempts)
                complete = false;
            else
                ++next;
        }
        // The partly filled question is freed by its unique_ptr, and the loop starts over with a
        // new data set.
        if (!complete)
            continue;
        // Free response leaves room to draw the chart: an answer 2000 high gives 2540. Multiple
        // choice needs only a fixed gap.
        const int space = multiple ? 360 : answerHeight + 540;
        m_spaceTrailing = space;
        question->setSpaceAfter(space);
        // Must come last, because the code above counts on the key being in slot 0.
        question->shuffleChoices(1);
        return question.release();
    }
}
