// What every chart shares: the description head, number texts, category labels, label
// bookkeeping, the stored form, readability on the plane and the best-fit curve.

#include "archivehelpers.h"
#include "mathclasses.h"
#include "mbargraph.h"
#include "mboxwhiskersplot.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mfrequencytable.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinegraphchart.h"
#include "mrealworlddata.h"
#include "mregression.h"
#include "mscatterplot.h"
#include "mstemandleafplot.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// The labels of the chart's "Category Labels" group.
QList<MLabel*> chartBaseCategoryLabels(MShape& chart)
{
    // A failed lookup gives null, and dynamic_cast passes null through, so a chart without the
    // group yields an empty list. Callers check the size before indexing.
    auto* group = dynamic_cast<MShape*>(MShape::findByName(&chart, CString("Category Labels"), 0));
    return group ? MShape::labelList(group) : QList<MLabel*>();
}

// The description of a chart of the kind built on the values (a scatter plot's y equal to x);
// empty when it did not build.
CString chartBaseDescription(const QByteArray& kind, QList<double>& values)
{
    // Only the values are filled in: with no labels, title or axis names, the bar graph has to
    // number its bars itself ("bar 1", "bar 2").
    MRealWorldData data;
    data.values = values;
    // build() is an argument of this call, so it has run before the body reads the description. A
    // failed build gives empty text, which cannot contain the expected words and so fails the row.
    const auto built = [](const MChart& chart, bool ok) { return ok ? chart.description() : CString(); };
    if (kind == "box") {
        // The chart is handed the address of the caller's list, which outlives it; that is why the
        // parameter is a non-const reference rather than a temporary.
        MBoxWhiskersPlot chart(&values);
        return built(chart, chart.build());
    }
    if (kind == "dots") {
        MDotPlot chart(&values);
        return built(chart, chart.build());
    }
    if (kind == "bars") {
        MBarGraph chart(data, Qt::blue);
        return built(chart, chart.build());
    }
    if (kind == "lines") {
        MLineGraphChart chart(data, Qt::blue);
        return built(chart, chart.build());
    }
    if (kind == "scatter") {
        // One list serves as both x and y, so the value 3 is spoken as "x = 3, y = 3".
        MScatterPlot chart(&values, &values, Qt::blue);
        return built(chart, chart.build());
    }
    if (kind == "table") {
        MFrequencyTable chart(data);
        return built(chart, chart.build());
    }
    // Whatever matches none of the kinds above ends here, "list" as well as a misspelt kind. This
    // build takes a column count, unlike the others.
    MDataList chart(&values);
    return built(chart, chart.buildWithColumns(4));
}

// The names come in the order labelList returns them, so a test can ask whether a tick label such
// as "x = 1 Label" is still there.
QStringList chartBaseLabelNames(const MShape& shape)
{
    QStringList names;
    for (const MLabel* label : MShape::labelList(&shape))
        names << label->name().toQString();
    return names;
}

} // namespace

// Qt Test pairs each slot X with X_data where there is one: X_data fills a table, then X runs once
// per row and fetches its cells by column name. The slots share no members, so each can run alone.
class TstChartBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the registration holds for all of them,
    // including the one that loads a stored chart.
    void initTestCase() { registerMathClasses(); }

    void descriptionHead()
    {
        MRealWorldData data;
        data.values = {3, 5};
        data.labels = {"2020", "2021"};
        data.title = "Sales";
        data.itemName = "Year";
        data.valueName = "Dollars";
        MBarGraph named(data, Qt::blue);
        QVERIFY(named.build());
        // The head joins the lead, the title and the two axis names with commas. For a bar graph
        // the item name becomes the horizontal axis and the value name the vertical one.
        QCOMPARE(named.describe("A bar graph"), CString("A bar graph titled Sales, horizontal axis Year, vertical axis Dollars"));
        QVERIFY(named.description().startsWith("A bar graph titled Sales, horizontal axis Year, vertical axis Dollars: "));

        // Emptying the names must drop each phrase together with its comma. The labels and values
        // stay, so the body of the description is still written.
        data.title = data.itemName = data.valueName = CString();
        MBarGraph plain(data, Qt::blue);
        // The head is asked for before build() here, so it must depend on the names alone and not
        // on anything building creates.
        QCOMPARE(plain.describe("A bar graph"), CString("A bar graph"));
        QVERIFY(plain.build());
        QCOMPARE(plain.description(), CString("A bar graph: 2020: 3; 2021: 5."));
    }

    void numberText_data()
    {
        // Qt Test checks each cell's type against its column, so whole values are written as 3.0,
        // not 3.
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("negative whole") << -4.0 << QByteArray("-4");
        QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
        QTest::newRow("whole") << 3.0 << QByteArray("3");
        QTest::newRow("half") << 2.5 << QByteArray("2.5");
        QTest::newRow("millions") << 1234567.0 << QByteArray("1234567");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        // Every digit, never an exponent: "%g" would give 2.38303e+06, 373878 and 5e-05.
        QTest::newRow("millions and a half") << 2383030.5 << QByteArray("2383030.5");
        QTest::newRow("thousands and a half") << 373878.5 << QByteArray("373878.5");
        QTest::newRow("negative half") << -4.5 << QByteArray("-4.5");
        QTest::newRow("small") << 0.00005 << QByteArray("0.00005");
        // 5000000000 is above 2147483647, the largest 32-bit int, so a whole number must not be
        // written by way of an int.
        QTest::newRow("whole beyond an int") << 5000000000.0 << QByteArray("5000000000");
    }

    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        // The comparison is exact: a trailing zero, a thousands comma or an exponent fails the
        // row.
        QCOMPARE(QByteArray(chartNumberText(value).data()), text);
    }

    // Each kind speaks its values as the data hold them: every digit, halves kept, no exponent.
    void descriptionsWriteEveryDigit_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QByteArray>("spoken");
        // Quartiles of eight values: the means of the 2nd and 3rd, 4th and 5th, 6th and 7th.
        const QList<double> large{205294, 373878, 373879, 1400720, 1400721, 2383030, 2383031, 2500000};
        // The quartiles are (373878 + 373879) / 2 = 373878.5, (1400720 + 1400721) / 2 = 1400720.5
        // and (2383030 + 2383031) / 2 = 2383030.5. The whiskers end at the smallest and largest
        // values.
        QTest::newRow("box, millions") << QByteArray("box") << large
                                       << QByteArray("the left whisker runs from 205294 to 373878.5; the box runs from "
                                                     "373878.5 to 2383030.5 with the median line at 1400720.5; the "
                                                     "right whisker runs to 2500000.");
        // The same rule across zero: (-5 - 4) / 2 = -4.5, (-2 - 1) / 2 = -1.5 and (0 + 3) / 2 =
        // 1.5.
        QTest::newRow("box, negative halves")
            << QByteArray("box") << QList<double>{-7, -5, -4, -2, -1, 0, 3, 6}
            << QByteArray("the box runs from -4.5 to 1.5 with the median line at -1.5;");
        // Equal values stack into one count, and a count of one takes the singular "dot".
        QTest::newRow("dot plot") << QByteArray("dots") << QList<double>{1234567.5, 1234567.5, 1234568}
                                  << QByteArray("with 2 dots above 1234567.5, 1 dot above 1234568.");
        QTest::newRow("bar graph") << QByteArray("bars") << QList<double>{1234567.5, 2.25, 3500000}
                                   << QByteArray(": bar 1: 1234567.5; bar 2: 2.25; bar 3: 3500000.");
        QTest::newRow("line graph") << QByteArray("lines") << QList<double>{1500000.5, -3.25, 2, 1750000}
                                    << QByteArray(": connected points 1500000.5; -3.25; 2; 1750000.");
        QTest::newRow("scatter plot") << QByteArray("scatter") << QList<double>{2500000.5, 0.00005, 3}
                                      << QByteArray(": points x = 2500000.5, y = 2500000.5; x = 0.00005, y = 0.00005; "
                                                    "x = 3, y = 3.");
        // 2.5 stands first and third in the data but is counted in a single entry, written as
        // value, then count.
        QTest::newRow("frequency table") << QByteArray("table") << QList<double>{2.5, 1234567.5, 2.5}
                                         << QByteArray(": 2.5: 2; 1234567.5: 1.");
        // The values are spoken in data order, not sorted: -4.5 stays second. The count in the
        // head must match them.
        QTest::newRow("data list") << QByteArray("list") << QList<double>{373878.5, -4.5, 2383030.5, 2500000}
                                   << QByteArray(" of 4 values: 373878.5, -4.5, 2383030.5, 2500000.");
    }

    void descriptionsWriteEveryDigit()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QList<double>, values);
        QFETCH(QByteArray, spoken);
        const CString text = chartBaseDescription(kind, values);
        // Each row gives only the part that carries the numbers, so the search may match anywhere
        // and the wording of the head is left free. On failure the whole description is printed.
        QVERIFY2(text.indexOf(spoken.constData()) >= 0, text.data());
    }

    void categoryLabelsFromValues()
    {
        QList<double> values{1, 2};
        MDotPlot chart(&values);
        // With true the thousands are grouped by commas, while 0.25 is left as it is.
        chart.setCategoryLabelsFromValues({1234.5, 0.25}, true);
        QCOMPARE(chart.categoryLabels, (QList<QString>{"1,234.5", "0.25"}));
        // With false the text is cut to six significant digits, so 1234567 becomes 1.23457e+06,
        // unlike chartNumberText, which writes every digit. The single label left also shows that
        // a call replaces the list and does not append to it.
        chart.setCategoryLabelsFromValues({1234567.0}, false);
        QCOMPARE(chart.categoryLabels, (QList<QString>{"1.23457e+06"}));
    }

    // One label too wide for its unit turns every label of the group.
    void wideCategoryLabelsTurnTogether_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("alignment");
        QTest::newRow("short") << "B" << 0 << int(MLabel::AlignCentre | MLabel::AlignTop);
        QTest::newRow("too wide") << "A category name far too long for one unit of the axis" << 90
                                  << int(MLabel::AlignRight | MLabel::AlignMiddle);
    }

    void wideCategoryLabelsTurnTogether()
    {
        QFETCH(QString, second);
        QFETCH(int, rotation);
        QFETCH(int, alignment);
        MRealWorldData data;
        data.values = {3, 5};
        // "A" is short in both rows, so when it turns, the cause can only be its neighbour's
        // width.
        data.labels = {"A", second};
        MBarGraph chart(data, Qt::red);
        QVERIFY(chart.build());
        const QList<MLabel*> labels = chartBaseCategoryLabels(chart);
        // This check comes first because the loop would pass on an empty list and labels[0] would
        // be out of range.
        QCOMPARE(labels.size(), 2);
        for (MLabel* label : labels) {
            QCOMPARE(label->rotation(), rotation);
            QCOMPARE(label->alignment(), alignment);
        }
        // The names count from 1 while the list counts from 0.
        QCOMPARE(labels[0]->name(), CString("Category 1"));
    }

    // Category labels replace the number line's tick labels only when there is one per whole tick.
    void oneAxisCategoryLabels()
    {
        QList<double> values{1, 2, 3};
        MDotPlot mismatched(&values);
        // The values 1 to 3 span three whole ticks, so two names do not fit and the number line
        // must keep its own labels.
        mismatched.categoryLabels = {"low", "high"};
        QVERIFY(mismatched.build());
        QVERIFY(chartBaseLabelNames(mismatched).contains("x = 1 Label"));

        MDotPlot matched(&values);
        matched.categoryLabels = {"low", "middle", "high"};
        QVERIFY(matched.build());
        const QList<MLabel*> labels = MShape::labelList(&matched);
        // Exactly three labels means the names stand in for the tick labels; if they were added
        // beside them there would be more.
        QCOMPARE(labels.size(), 3);
        QCOMPARE(labels[1]->content().toPlainText(), CString("middle"));
        // The names must run along the axis in list order, the first one leftmost.
        QVERIFY(labels[0]->anchor().x < labels[1]->anchor().x);
    }

    void takeLabelsAndCount()
    {
        MShape shape(CString("Figure"));
        shape.addChild(new MLabel("one", MPoint(0, 0), MLabel::AlignCentred));
        auto* sub = new MShape(CString("Inner"));
        sub->addChild(new MLabel("two", MPoint(0, 0), MLabel::AlignCentred));
        sub->addChild(new MLabel("three", MPoint(0, 0), MLabel::AlignCentred));
        shape.addChild(sub);
        // Labels are counted at any depth: one directly in the figure and two inside the inner
        // shape.
        QCOMPARE(shape.labelCount(), 3);

        MShape target;
        shape.takeLabels(&target);
        QCOMPARE(shape.labelCount(), 0);
        // The nested labels arrive as direct children of the target, three in all. The inner shape
        // itself stays behind, emptied, which leaves the figure with one child.
        QCOMPARE(target.childCount(), 3);
        QCOMPARE(shape.childCount(), 1);

        // Null is a valid target: the labels still leave the shape, but no other shape receives
        // them.
        target.takeLabels(nullptr);
        QCOMPARE(target.childCount(), 0);
    }

    // A chart stores as a plain shape with the same children and description.
    void storedAsPlainShape()
    {
        MRealWorldData data;
        data.values = {3, 5, 4};
        data.labels = {"a", "b", "c"};
        MBarGraph chart(data, Qt::green);
        QVERIFY(chart.build());
        // The test owns the object that loading creates, and the smart pointer frees it even when
        // a check returns early.
        std::unique_ptr<CObject> loaded(loadedObject(objectBytes(&chart)));
        auto* shape = dynamic_cast<MShape*>(loaded.get());
        QVERIFY(shape);
        // The cast above would also accept a class derived from MShape, so the runtime class name
        // is what shows that the chart was stored as a plain shape.
        QCOMPARE(shape->runtimeClass()->className(), CString("MShape"));
        QCOMPARE(shape->childCount(), chart.childCount());
        // Equality must hold across the two types, the loaded MShape against the original
        // MBarGraph.
        QVERIFY(shape->isEqual(&chart));
        QCOMPARE(shape->description(), chart.description());
    }

    // Every value on a gridline, or whole values on a grid at most 2 apart.
    void graphValuesReadable()
    {
        MGeometryGraph fine(0, 2, 0, 10, 2880, 2880, 0, 1, 0, 1, CString("Fine"), 1, 1, 1);
        QCOMPARE(fine.yGridSpacing(), 1.0);
        QVERIFY(fine.valuesReadable({2, 7, 10}));
        // One value is enough to refuse the whole list: 2 is on a gridline, but 7.5 is neither on
        // one nor whole.
        QVERIFY(!fine.valuesReadable({2, 7.5}));

        MGeometryGraph coarse(0, 2, 0, 100, 1440, 2880, 0, 1, 0, 1, CString("Coarse"), 1, 1, 1);
        const double step = coarse.yGridSpacing();
        QVERIFY(step > 2);
        QVERIFY(coarse.valuesReadable({step, 2 * step}));
        // The spacing is read from the graph, not assumed. As it is above 2, step + 1 falls
        // strictly between two gridlines, where even a whole number cannot be read off.
        QVERIFY(!coarse.valuesReadable({step, step + 1}));

        // Whole values off a 2-unit grid still read.
        MGeometryGraph two(0, 2, 0, 20, 2880, 2880, 0, 1, 0, 1, CString("Two"), 1, 1, 1);
        QCOMPARE(two.yGridSpacing(), 2.0);
        // 7 lies midway between the gridlines at 6 and 8.
        QVERIFY(two.valuesReadable({4, 7}));
        // A default-constructed graph refuses even a single whole value.
        QVERIFY(!MGeometryGraph().valuesReadable({1}));
    }

    void bestFitSentence_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<QByteArray>("sentence");
        QTest::newRow("line") << 1 << QByteArray("A line of best fit is drawn through the points.");
        QTest::newRow("curve") << 2 << QByteArray("A curve of best fit is drawn through the points.");
    }

    void bestFitSentence()
    {
        QFETCH(int, degree);
        QFETCH(QByteArray, sentence);
        QList<double> xs{1, 2, 3, 4, 5};
        QList<double> ys{2, 3, 5, 4, 6};
        MScatterPlot chart(&xs, &ys, Qt::black);
        QVERIFY(chart.build());
        const int before = chart.childCount();
        // The regression takes the y list before the x list, the reverse of the scatter plot. Both
        // are pointers to the same type, so swapped arguments would compile and fit the wrong
        // curve.
        MPolynomialRegression model(degree, &ys, &xs);
        MShape* curve = chart.addBestFitCurve(&model, 0xFF);
        QVERIFY(curve);
        QVERIFY(chart.childCount() > before);
        // The sentence is added after the existing description, set off by a full stop and two
        // spaces, and must also end the accessible text.
        QVERIFY(chart.description().endsWith((".  " + sentence).constData()));
        QVERIFY(chart.accessibleText(1).endsWith(sentence.constData()));

        MScatterPlot unbuilt(&xs, &ys, Qt::black);
        // The chart has to be built first: without that no curve is added and null comes back.
        QVERIFY(!unbuilt.addBestFitCurve(&model, 0));
    }

    // Every kind leaves its description, ending with ".", as the accessible text of the figure.
    void everyKindSpeaksItsDescription()
    {
        QList<double> values{41, 43, 47, 52, 58, 60, 61, 66, 69, 72, 75, 78, 80, 85};
        // Fourteen values, as many as in the list above, since the scatter plot pairs the two
        // lists by position.
        QList<double> ys{1, 3, 2, 5, 4, 6, 5, 7, 9, 8, 10, 12, 11, 13};
        MRealWorldData data;
        data.values = values;
        // The vector is declared after the lists and the data set, so the charts are destroyed
        // before the values they were given pointers to. Each chart is built through its own type
        // before it moves in, as the data list is built by a different call.
        std::vector<std::unique_ptr<MChart>> charts;
        auto box = std::make_unique<MBoxWhiskersPlot>(&values);
        QVERIFY(box->build());
        charts.push_back(std::move(box));
        auto dots = std::make_unique<MDotPlot>(&values);
        QVERIFY(dots->build());
        charts.push_back(std::move(dots));
        auto bars = std::make_unique<MBarGraph>(data, Qt::blue);
        QVERIFY(bars->build());
        charts.push_back(std::move(bars));
        auto lines = std::make_unique<MLineGraphChart>(data, Qt::blue);
        QVERIFY(lines->build());
        charts.push_back(std::move(lines));
        auto scatter = std::make_unique<MScatterPlot>(&values, &ys, Qt::blue);
        QVERIFY(scatter->build());
        charts.push_back(std::move(scatter));
        auto stems = std::make_unique<MStemAndLeafPlot>(&values);
        QVERIFY(stems->build());
        charts.push_back(std::move(stems));
        auto table = std::make_unique<MFrequencyTable>(data);
        QVERIFY(table->build());
        charts.push_back(std::move(table));
        auto list = std::make_unique<MDataList>(&values);
        QVERIFY(list->buildWithColumns(4));
        charts.push_back(std::move(list));
        for (const auto& chart : charts) {
            const CString text = chart->accessibleText(1);
            QVERIFY2(text.endsWith("."), text.data());
            // Reading the figure as a whole must give the description and nothing more, with no
            // text from the labels mixed in.
            QCOMPARE(text, chart->description());
            QCOMPARE(chart->layoutMode(), int(MShape::KeepOwnCoordinates));
        }
    }
};

VELTO_TEST_CLASS(TstChartBase)

#include "tst_chartbase.moc"
