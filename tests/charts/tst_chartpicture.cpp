// Every chart kind drawn for a person to look at: one PNG per kind holding a chart of a fixed
// data set beside one of a built-in real-world set, with titles, axis names and category labels,
// and the spoken descriptions in charts.txt beside them.

#include "mathclasses.h"
#include "mbargraph.h"
#include "mboxwhiskersplot.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mfrequencytable.h"
#include "mlinegraphchart.h"
#include "mpaintcontext.h"
#include "mrealworlddata.h"
#include "mregression.h"
#include "mscatterplot.h"
#include "mstemandleafplot.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Twips to a pixel, and the margin around each chart.
constexpr int chartPictureScale = 15;
// Also in twips: 300 / 15 gives a margin of 20 pixels.
constexpr int chartPictureMargin = 300;

// Dark pixels of the image.
int chartPictureInk(const QImage& image)
{
    // qGray runs from 0 for black to 255 for white, so the white background is never counted. The
    // chart colours used below do count: QColor(200, 90, 60), for one, has a grey of 123, under
    // the limit of 160.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                ++count;
        }
    }
    return count;
}

} // namespace

// Each test builds two charts as locals and passes their addresses to drawCharts, which draws,
// checks and saves them before they go out of scope. Qt Test runs every slot on one object, so the
// descriptions gathered on the way are still there for cleanupTestCase to write.
class TstChartPicture : public QObject
{
    Q_OBJECT

private:
    // One entry per chart, in drawing order, added once that chart has passed its ink check.
    QStringList m_descriptions;

    // The charts side by side in one picture; each must leave ink in its own part.
    void drawCharts(const char* kind, const std::vector<MChart*>& charts)
    {
        // Starts with the left margin; each chart then adds its width and one margin. Two charts
        // 4320 twips wide need 300 + 2 * 4620 = 9540 twips, or 636 pixels.
        int width = chartPictureMargin;
        int height = 0;
        for (MChart* chart : charts) {
            const MIntSize size = chart->size();
            width += size.width + chartPictureMargin;
            height = std::max(height, size.height);
        }
        // The tallest chart sets the height, with a margin above and below.
        height += 2 * chartPictureMargin;
        QImage image = imageAt96Dpi(width / chartPictureScale, height / chartPictureScale, Qt::white);
        int x = chartPictureMargin;
        {
            // The inner block destroys the paint context, and so ends the drawing, before the
            // pixels are read and the image is saved.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            for (MChart* chart : charts) {
                // Heights grow upwards in this mapping, so the negative y puts the chart one
                // margin below the top edge.
                chart->drawAt(&ctx, MIntPoint(x, -chartPictureMargin), 0);
                x += chart->size().width + chartPictureMargin;
            }
        }
        x = chartPictureMargin;
        for (MChart* chart : charts) {
            const int w = chart->size().width / chartPictureScale;
            // Cuts out the chart's own width at full picture height. The steps in x must match
            // those of the drawing loop, or the ink of one chart would be credited to another.
            const QImage part = image.copy(x / chartPictureScale, 0, w, image.height());
            // A blank chart fails here even when its neighbour drew well. The macro returns from
            // this function on failure, so the picture is then not saved.
            QVERIFY2(chartPictureInk(part) > 200, kind);
            x += chart->size().width + chartPictureMargin;
            m_descriptions << QString::fromLatin1(kind) + QLatin1String(": ") + chart->accessibleText(1).toQString();
        }
        QVERIFY(image.save(veltoTestOutputDir() + QLatin1String("/chart_") + QLatin1String(kind) +
                           QLatin1String(".png")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMathClasses();
        // A fixed seed makes the random choices repeat from run to run. The tests share one
        // sequence, so running one alone can give it other choices than a full run does.
        threadSrand(2024);
    }

    void cleanupTestCase()
    {
        // Qt Test calls this after the last test, also when some have failed. The file is
        // truncated each time, so running a single test leaves only that test's descriptions in
        // it.
        QFile file(veltoTestOutputDir() + QLatin1String("/charts.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream out(&file);
        for (const QString& line : m_descriptions)
            out << line << "\n\n";
    }

    void boxAndWhiskers()
    {
        // A lopsided set: 60 lies 25 above the next value, while the others are at most 4 apart.
        QList<double> fixed{12, 15, 18, 22, 25, 27, 30, 31, 35, 60};
        MBoxWhiskersPlot first(&fixed);
        first.widthInches = 3;
        first.title = "Minutes of Homework";
        first.horizontalAxisName = "Minutes";
        QVERIFY(first.build());

        MRealWorldData heights;
        heights.chooseDataSet(23, 0, 104);
        MBoxWhiskersPlot second(&heights.values);
        second.widthInches = 3;
        // The plot was given bare values, which carry no names, so the title and axis name are
        // copied over by hand, before build().
        second.title = heights.chartTitle();
        second.horizontalAxisName = heights.valueName;
        QVERIFY(second.build());
        drawCharts("boxplot", {&first, &second});
    }

    void dots()
    {
        QList<double> fixed{2, 3, 3, 4, 4, 4, 5, 5, 6, 8};
        MDotPlot first(&fixed);
        first.widthInches = 3;
        first.title = "Pets per Family";
        first.horizontalAxisName = "Pets";
        first.verticalAxisName = "Families";
        // One name for each whole tick from 2 to 8. Seven needs its name although no value is 7,
        // since names are used only when their number matches the ticks.
        first.categoryLabels = {"two", "three", "four", "five", "six", "seven", "eight"};
        QVERIFY(first.build());

        MRealWorldData sizes;
        sizes.chooseDataSet(23, 0, 103);
        MDotPlot second(sizes);
        // The width is settled before build(): the plot's own preference, held between 2 and 6
        // inches.
        second.widthInches = std::clamp(second.preferredWidth(), 2.0, 6.0);
        QVERIFY(second.build());
        drawCharts("dotplot", {&first, &second});
    }

    void bars()
    {
        MRealWorldData fixed;
        fixed.values = {12, 18, 9, 15, 21};
        // The last name is far longer than the rest, and one name too wide for its unit turns the
        // whole row of labels.
        fixed.labels = {"Apples", "Bananas", "Cherries", "Dates", "Elderberries and other long names"};
        fixed.title = "Fruit Sold";
        fixed.itemName = "Fruit";
        fixed.valueName = "Boxes";
        MBarGraph first(fixed, QColor(70, 110, 200));
        first.widthInches = 3;
        first.heightInches = std::clamp(first.preferredHeight(), 1.5, 3.0);
        QVERIFY(first.build());

        MRealWorldData series;
        series.chooseSeriesDataSet(8, 201);
        MBarGraph second(series, QColor(200, 90, 60));
        second.widthInches = 3;
        second.heightInches = std::clamp(second.preferredHeight(), 1.5, 3.0);
        QVERIFY(second.build());
        drawCharts("bargraph", {&first, &second});
    }

    void lines()
    {
        MRealWorldData fixed;
        fixed.values = {3, 7, 4, 9, 6};
        fixed.labels = {"Mon", "Tue", "Wed", "Thu", "Fri"};
        fixed.title = "Visitors";
        fixed.itemName = "Day";
        fixed.valueName = "Hundreds";
        QList<double> second{5, 2, 8, 4};
        MLineGraphChart first(fixed, Qt::red);
        // The further line is passed by address and has four values against the first line's five.
        // It has to be appended before build() and its list must outlive the chart.
        first.furtherSeries.append(MChartSeries(&second, Qt::blue));
        first.widthInches = 3;
        QVERIFY(first.build());

        MRealWorldData series;
        series.chooseSeriesDataSet(10, 204);
        MLineGraphChart other(series, QColor(0, 120, 0));
        other.widthInches = 3;
        QVERIFY(other.build());
        drawCharts("linegraph", {&first, &other});
    }

    void scatter()
    {
        QList<double> xs{1, 2, 3, 4, 5, 6, 7, 8};
        QList<double> ys{2, 4, 3, 6, 7, 6, 9, 10};
        MScatterPlot first(&xs, &ys, Qt::black);
        first.title = "Practice and Score";
        first.horizontalAxisName = "Hours";
        first.verticalAxisName = "Score";
        first.widthInches = 3;
        first.connectPoints = true;
        QVERIFY(first.build());
        MLinearRegression model(&ys, &xs);
        // The curve can only be added to a built chart; on an unbuilt one the call returns null
        // and this check would fail.
        QVERIFY(first.addBestFitCurve(&model, 0x0000C0));

        MRealWorldData series;
        series.chooseSeriesDataSet(12, 206);
        // The series holds one list of values, so their positions 1, 2, 3 and so on serve as x.
        // The loop runs over the values, which keeps both lists the same length.
        QList<double> index;
        for (int i = 0; i < series.values.size(); ++i)
            index.append(i + 1);
        MScatterPlot second(&index, &series.values, QColor(150, 0, 150));
        second.title = series.title;
        second.horizontalAxisName = series.itemName;
        second.verticalAxisName = series.valueName;
        second.widthInches = 3;
        second.yWindowFromData = true;
        QVERIFY(second.build());
        drawCharts("scatterplot", {&first, &second});
    }

    void stemAndLeaf()
    {
        // The tens run from 4 to 8 without a gap, each with at least two values: 41, 43 and 47
        // share the stem 4.
        QList<double> fixed{41, 43, 47, 52, 58, 60, 61, 66, 69, 72, 75, 78, 80, 85};
        MStemAndLeafPlot first(&fixed);
        first.title = "Test Scores";
        QVERIFY(first.build());

        MRealWorldData scores;
        scores.chooseDataSet(23, 0, 106);
        MStemAndLeafPlot second(scores);
        QVERIFY(second.build());
        drawCharts("stemandleaf", {&first, &second});
    }

    void frequency()
    {
        MRealWorldData fixed;
        // 3 is missing from the data, yet the four names below cover 1 to 4. The counts are two
        // for 1, one for 2 and three for 4.
        fixed.values = {1, 1, 2, 4, 4, 4};
        fixed.valueName = "Children";
        MFrequencyTable first(fixed);
        first.title = "Children per Family";
        first.categoryLabels = {"one", "two", "three", "four"};
        QVERIFY(first.build());

        MRealWorldData sizes;
        sizes.chooseDataSet(23, 0, 103);
        MFrequencyTable second(sizes);
        QVERIFY(second.build());
        drawCharts("frequencytable", {&first, &second});
    }

    void dataList()
    {
        MRealWorldData fixed;
        // 1300 is much wider than its neighbours and 11.5 has a decimal part, so the entries
        // differ in width. Seven entries in three columns also leave the grid uneven.
        fixed.values = {10, 11.5, 12, 1300, 14, 15, 16};
        fixed.labels = {"Ada", "Ben", "Cy", "Dee", "Eve", "Flo", "Gus"};
        fixed.title = "Savings";
        fixed.itemName = "Name";
        fixed.valueName = "Dollars";
        MDataList first(fixed);
        QVERIFY(first.buildWithColumns(3));

        MRealWorldData table;
        table.chooseDataSet(12, 100, 2);
        MDataList second(table);
        // The other way to build a list: a width is given here, where the first list was given its
        // number of columns.
        QVERIFY(second.buildToWidth(5));
        drawCharts("datalist", {&first, &second});
    }
};

VELTO_TEST_CLASS(TstChartPicture)

#include "tst_chartpicture.moc"
