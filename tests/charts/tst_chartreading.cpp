// Charts read back from their descriptions: a data list, bar graph, line graph and dot plot built
// from a data set (names and labels holding the marks that part their items among them), and a
// stored copy of each, give back the title, axis names, values and labels they were built from;
// texts that are no such description are refused.

#include "mathclasses.h"
#include "mbargraph.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mlinegraphchart.h"
#include "mrealworlddata.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ChartReader = std::function<bool(const MShape&, MChartReading*)>;

// A stored chart: a plain shape with that description.
MShape describedAs(const QByteArray& text)
{
    MShape shape;
    shape.setDescription(CString(text.constData()));
    return shape;
}

MRealWorldData readingData(bool labelled)
{
    MRealWorldData data;
    data.values = {12.5, -3, 40, 7.25, 0.001, 1234567};
    data.title = "Rainfall, in inches";
    data.itemName = "City";
    data.valueName = "Rain: yearly";
    if (labelled)
        data.labels = {"Austin, TX", "Bend; OR", "Cork 2", "Dover: DE", "Erie", "Fargo, ND"};
    return data;
}

} // namespace

class TstChartReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMathClasses(); }

    void builtChartsReadBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("labelled");
        for (const int kind : {0, 1, 2})
            for (const bool labelled : {false, true})
                QTest::addRow("%s, %s", kind == 0 ? "data list" : kind == 1 ? "bar graph" : "line graph",
                              labelled ? "labelled" : "unlabelled")
                    << kind << labelled;
    }
    void builtChartsReadBack()
    {
        QFETCH(int, kind);
        QFETCH(bool, labelled);
        MRealWorldData data = readingData(labelled);
        std::unique_ptr<MChart> chart;
        ChartReader read;
        if (kind == 0) {
            auto list = std::make_unique<MDataList>(data);
            list->buildToWidth(3);
            chart = std::move(list);
            read = &MDataList::read;
        } else if (kind == 1) {
            auto bars = std::make_unique<MBarGraph>(data, Qt::blue);
            bars->build();
            chart = std::move(bars);
            read = &MBarGraph::read;
        } else {
            auto line = std::make_unique<MLineGraphChart>(data, Qt::blue);
            line->build();
            chart = std::move(line);
            read = &MLineGraphChart::read;
        }
        const MShape stored(static_cast<const MShape&>(*chart));
        MChartReading reading;
        QVERIFY2(read(stored, &reading), stored.description().data());
        QCOMPARE(reading.values, data.values);
        QCOMPARE(reading.labels, data.labels);
        QCOMPARE(reading.title, chart->title);
        QCOMPARE(reading.horizontalAxisName, chart->horizontalAxisName);
        QCOMPARE(reading.verticalAxisName, chart->verticalAxisName);
        // Each reader takes its own chart's description only.
        MChartReading other;
        for (const ChartReader& reader : {ChartReader(&MDataList::read), ChartReader(&MBarGraph::read),
                                          ChartReader(&MLineGraphChart::read), ChartReader(&MDotPlot::read)})
            QVERIFY(reader.target_type() == read.target_type() || !reader(stored, &other));
    }

    // A dot plot tells how many dots stand above each value: the values come back from the smallest.
    void dotPlotReadsBack()
    {
        QList<double> values = {3, 1, 3, 2, 7, 3, 1};
        MDotPlot plot(&values);
        plot.widthInches = 3;
        QVERIFY(plot.build());
        MChartReading reading;
        QVERIFY(MDotPlot::read(plot, &reading));
        std::sort(values.begin(), values.end());
        QCOMPARE(reading.values, values);
        QVERIFY(reading.labels.isEmpty());
    }

    void otherTextsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another lead") << QByteArray("A pie chart: a: 1.");
        QTest::newRow("no values") << QByteArray("A data list of 2 values: .");
        QTest::newRow("too few values") << QByteArray("A data list of 3 values: 1, 2.");
        QTest::newRow("a word for a value") << QByteArray("A bar graph: a: 1; b: two.");
        QTest::newRow("labels for some") << QByteArray("A data list of 2 values: a 1, 2.");
        QTest::newRow("two lines") << QByteArray("A line graph: connected points 1; 2.  A second line connects 3; 4.");
        QTest::newRow("a huge stack") << QByteArray("A dot plot: a number line from 0 to 9 with 99999999 dots above 1.");
        QTest::newRow("no full stop") << QByteArray("A bar graph: a: 1; b: 2");
    }
    void otherTextsAreRefused()
    {
        QFETCH(QByteArray, text);
        MChartReading reading;
        for (const ChartReader& read : {ChartReader(&MDataList::read), ChartReader(&MBarGraph::read),
                                        ChartReader(&MLineGraphChart::read), ChartReader(&MDotPlot::read)})
            QVERIFY(!read(describedAs(text), &reading));
    }
};

VELTO_TEST_CLASS(TstChartReading)
#include "tst_chartreading.moc"
