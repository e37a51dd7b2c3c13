// Statistics sets made on one page and printed on another: the data lists and tables, the charts,
// the answers set out to a width and the words wrapped to the page come out as a set made on the
// page it prints on draws them, every question stands inside the printable area of the page it
// prints on, and a set read back from a file, or taken to another page and back, prints as it did.

#include "figurespagecheck.h"
#include "mapplyingstatmodelsgenerator.h"
#include "mcenterandspreadgenerator.h"
#include "mrepresentingdatagenerator.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

using figurespage::Case;
using figurespage::maker;

using Centre = MCenterAndSpreadGeneratorZPV;
using Representing = MRepresentingDataGeneratorZPV;
using Models = MApplyingStatModelsZPVGenerator;

// Centre and spread of large sets given one way, three measures asked.
auto centreGiven(int display, int size = 2)
{
    return [display, size](Centre& g) {
        g.m_bMultipleChoice = 1;
        g.sizeIndex = size;
        g.givenFlags = {0, 0, 0, 0, 0, 0, 0};
        g.givenFlags[size_t(display)] = 1;
        g.findFlags = {1, 1, 1, 0, 0, 0, 0, 0};
    };
}

// A centre-and-spread preset with dot plots among the displays it gives (the only one, with only),
// large sets.
template <class Preset>
figurespage::SetMaker dotPlotsGiven(bool only)
{
    return maker<Preset>(4, [only](Preset& g) {
        g.m_bMultipleChoice = 1;
        g.sizeIndex = 2;
        if (only)
            g.givenFlags = {0, 0, 0, 0, 0, 0, 0};
        g.givenFlags[size_t(Centre::DotPlot)] = 1;
    });
}

auto representing(int draw, int size)
{
    return [draw, size](Representing& g) {
        g.m_bMultipleChoice = 1;
        g.drawKind = draw;
        g.sizeIndex = size;
    };
}

auto models(int data, int plot)
{
    return [data, plot](Models& g) {
        g.m_bMultipleChoice = 1;
        g.provideData = data;
        g.provideScatterPlot = plot;
        g.explainSlope = 1;
        g.interpolate = 1;
        g.approximateXGivenY = 1;
    };
}

// How the figures of a case follow the page: in some of its questions (a data list taller than a
// few inches, say) on the pages of every pair, only on a page narrower than those (a chart), or in
// none of those drawn here.
enum class Follows { Some, OnNarrowPages, Never };

Case varying(const char* name, figurespage::SetMaker make, Follows follows = Follows::Some, bool tall = false)
{
    Case c{name, std::move(make)};
    c.onTallPagesOnly = tall;
    c.shrink = follows != Follows::Never;
    c.someQuestions = true;
    c.narrowPages = follows == Follows::OnNarrowPages;
    return c;
}

QList<Case> statisticsCases()
{
    return {
        varying("centre/list", maker<Centre>(4, centreGiven(Centre::List)), Follows::Never),
        varying("centre/table", maker<Centre>(4, centreGiven(Centre::Table))),
        varying("centre/dot plot", maker<Centre>(4, centreGiven(Centre::DotPlot, 1)), Follows::Never),
        varying("centre/stem-and-leaf plot", maker<Centre>(4, centreGiven(Centre::StemAndLeafPlot)), Follows::Never),
        varying("centre/bar graph", maker<Centre>(4, centreGiven(Centre::BarGraph)), Follows::OnNarrowPages),
        varying("centre/line graph", maker<Centre>(4, centreGiven(Centre::LineGraph)), Follows::OnNarrowPages),
        varying("centre/frequency table", maker<Centre>(4, centreGiven(Centre::FrequencyTable)), Follows::Never),
        // Dot plots as wide as their dots want where the page has room, else narrower.
        varying("mode/dot plot", dotPlotsGiven<MModeGeneratorZPV>(true), Follows::Never),
        varying("range/dot plot", dotPlotsGiven<MRangeGeneratorZPV>(true), Follows::Never),
        varying("mean absolute deviation/dot plot", dotPlotsGiven<MMeanAbsoluteDeviationGeneratorZPV>(true),
                Follows::Never),
        varying("reading bar graph/and dot plot", dotPlotsGiven<MReadingBarGraphGeneratorZPV>(false),
                Follows::Never),
        varying("reading stem-and-leaf plot/and dot plot", dotPlotsGiven<MReadingStemAndLeafPlotGeneratorZPV>(false),
                Follows::Never),
        varying("representing/stem-and-leaf", maker<Representing>(4, representing(Representing::StemAndLeafPlot, 2))),
        varying("representing/box-and-whisker",
                maker<Representing>(4, representing(Representing::BoxAndWhiskerPlot, 2))),
        varying("representing/dot plot", maker<Representing>(4, representing(Representing::DotPlot, 2))),
        // With the plot, a question stands about a page tall.
        varying("models/data and plot", maker<Models>(3, models(1, 1)), Follows::Some, true),
        varying("models/data", maker<Models>(3, models(1, 0))),
        varying("models/plot", maker<Models>(3, models(0, 1)), Follows::Some, true),
        varying("models/statement", maker<Models>(3, models(0, 0))),
    };
}

} // namespace

class TstStatisticsPageChange : public QObject
{
    Q_OBJECT

private slots:
    void printedOnAnotherPage_data() { figurespage::addCaseRows(statisticsCases(), true); }
    void printedOnAnotherPage()
    {
        const QString problem = figurespage::printedOnAnotherPageRowProblem(statisticsCases(), 5100);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void printedAsMadeAgain_data() { figurespage::addCaseRows(statisticsCases(), false); }
    void printedAsMadeAgain()
    {
        const QString problem = figurespage::printedAsMadeAgainRowProblem(statisticsCases(), 5200);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void readBackOnAnotherPage_data() { figurespage::addCaseRows(statisticsCases(), true, true); }
    void readBackOnAnotherPage()
    {
        const QString problem = figurespage::readBackOnAnotherPageRowProblem(statisticsCases(), 5400);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Made on one page and printed on another (A4 to Letter, A4 landscape or Legal to Letter with
    // 2 in margins), every question stands with its choices inside the printable area.
    void printedInsideAnotherPage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<figurespage::Page>("made");
        QTest::addColumn<figurespage::Page>("printed");
        const QList<Case> cases = statisticsCases();
        for (int k = 0; k < cases.size(); ++k) {
            for (const auto& [made, printed] : figurespage::pagePairs()) {
                if (made.setup.wideMargins)
                    continue;
                QTest::addRow("%s: %s to %s", cases[k].name, qPrintable(made.name()), qPrintable(printed.name()))
                    << k << made << printed;
            }
        }
    }
    void printedInsideAnotherPage()
    {
        QFETCH(int, kind);
        QFETCH(figurespage::Page, made);
        QFETCH(figurespage::Page, printed);
        const printedpage::ProgramPage page(made.setup);
        QVERIFY(page.stands());
        const unsigned seed = 5600 + unsigned(kind);
        std::vector<std::unique_ptr<MGenerator>> sets;
        sets.push_back(statisticsCases().at(kind).make(seed));
        QVERIFY(sets.front() && sets.front()->questionCount() > 0);
        QVERIFY_KIT(printedPageChangeProblem(page, std::move(sets), {made.setup, printed.setup}, seed));
    }

    void figuresFollowThePage_data() { figurespage::addFollowRows(statisticsCases()); }
    void figuresFollowThePage()
    {
        const QString problem = figurespage::followRowProblem(statisticsCases(), 5500);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstStatisticsPageChange)
#include "tst_statisticspagechange.moc"
