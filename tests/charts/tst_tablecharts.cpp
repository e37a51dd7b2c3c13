// Charts laid out as tables: the stem-and-leaf plot (leaf unit, stems, key), the frequency table
// and the data list, with their crowding rules and descriptions.

#include "mathclasses.h"
#include "mdatalist.h"
#include "mfrequencytable.h"
#include "mlabel.h"
#include "mrealworlddata.h"
#include "mstemandleafplot.h"
#include "testregistry.h"

#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

using TableValues = QList<double>;

// The anchors of the table's labels that show text, by their text (the first label of each text).
std::map<QString, MPoint> tableChartCells(const MShape& shape)
{
    std::map<QString, MPoint> cells;
    // The title and the key are skipped because their text could equal a cell's. For texts that
    // repeat, such as a header above several groups, the first label in list order supplies the
    // position.
    for (const MLabel* label : MShape::labelList(&shape)) {
        if (label->name() == "Chart Title Label" || label->name() == "Key")
            continue;
        const QString text = label->content().toPlainText().toQString();
        if (!text.isEmpty() && !cells.count(text))
            cells.emplace(text, label->anchor());
    }
    return cells;
}

QStringList tableChartTexts(const MShape& shape)
{
    QStringList texts;
    for (const MLabel* label : MShape::labelList(&shape))
        texts << label->content().toPlainText().toQString();
    return texts;
}

// Rows of the cells that show text: heights more than 120 twips apart (texts and numbers of one
// row sit a little apart on its baseline).
int tableChartRows(const MShape& shape)
{
    // The set sorts the heights and drops equal ones, so the loop below can find rows from the
    // gaps alone.
    std::set<double> heights;
    for (const MLabel* label : MShape::labelList(&shape)) {
        // Named labels, such as the title and the key, are no cells and would add rows.
        if (label->name().isEmpty() && !label->content().toPlainText().isEmpty())
            heights.insert(label->anchor().y);
    }
    int rows = 0;
    double previous = 0;
    for (double y : heights) {
        // Each height is compared with the one just before it, not with the start of its row.
        // Heights 0, 100 and 200 therefore count as one row, while 0 and 150 count as two. The
        // test for rows == 0 counts the first height, which has no predecessor.
        if (rows == 0 || y - previous > 120)
            ++rows;
        previous = y;
    }
    return rows;
}

} // namespace

// Charts are built from small fixed data and then read back in two ways: through description(),
// which gives the content as text, and through the labels, whose texts and anchors give the
// layout. Heights grow upwards, so a lower row has a smaller y.
class TstTableCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the classes are registered before any
    // chart is built.
    void initTestCase() { registerMathClasses(); }

    // Stem-and-leaf plot ----------------------------------------------------------------------

    void stemAndLeafWholeNumbers()
    {
        TableValues values{41, 43, 47, 52, 58, 60, 61, 66, 69, 72, 75, 78, 80, 85};
        MStemAndLeafPlot plot(&values);
        // With unit 1 a value such as 58 is 58 units, which split into stem 5 and leaf 8. The call
        // returns the unit; build() then puts it into leafUnit.
        QCOMPARE(plot.chooseLeafUnit(), 1.0);
        QVERIFY(plot.build());
        QCOMPARE(plot.leafUnit, 1.0);
        // The key starts at index 14 / 3 = 4: 58, leaf 8 on stem 5.
        QCOMPARE(plot.description(),
                 CString("A stem-and-leaf plot, key 5 vertical bar 8 means 58.  Stem 4: 1, 3, 7.  Stem 5: 2, 8.  "
                         "Stem 6: 0, 1, 6, 9.  Stem 7: 2, 5, 8.  Stem 8: 0, 5."));
        const QStringList texts = tableChartTexts(plot);
        QVERIFY(texts.contains("Stem"));
        QVERIFY(texts.contains("Leaf"));
        // One label holds all the leaves of a stem, separated by spaces.
        QVERIFY(texts.contains("0 1 6 9"));
        auto* key = dynamic_cast<MLabel*>(MShape::findByName(&plot, CString("Key"), 0));
        QVERIFY(key);
        QVERIFY(key->content().toPlainText().toQString().contains("58"));
        // 14 values on 5 stems, two of them zero leaves: 2 ≥ 14 / 5.
        QVERIFY(plot.crowded);
    }

    void stemAndLeafHundredths()
    {
        TableValues values{0.12, 0.25, 0.31, 0.47, 0.5, 0.63, 0.78, 0.84, 0.95};
        MStemAndLeafPlot plot(&values);
        // With unit 0.01 the value 0.47 is 47 units, stem 4 and leaf 7. The stem is shown at its
        // real size, 4 * 10 * 0.01 = 0.4. The key comes from index 9 / 3 = 3, which is again 0.47.
        QCOMPARE(plot.chooseLeafUnit(), 0.01);
        QVERIFY(plot.build());
        const CString text = plot.description();
        QVERIFY2(text.startsWith("A stem-and-leaf plot, key 0.4 vertical bar 7 means 0.47.  Stem 0.1: 2.  Stem 0.2: 5."),
                 text.data());
        // 0.5 has no second decimal but is 50 units, so its leaf is 0 rather than missing.
        QVERIFY(text.endsWith("Stem 0.5: 0.  Stem 0.6: 3.  Stem 0.7: 8.  Stem 0.8: 4.  Stem 0.9: 5."));
        QVERIFY(tableChartTexts(plot).contains("0.9"));
    }

    void stemAndLeafEmptyAndNegativeStems()
    {
        TableValues gap{41, 43, 62, 65, 71, 80, 85};
        MStemAndLeafPlot withGap(&gap);
        QVERIFY(withGap.build());
        // A stem inside the range keeps its row even without leaves; dropping it would hide the
        // gap between 43 and 62.
        QVERIFY(withGap.description().indexOf("Stem 5: no leaves.  Stem 6: 2, 5.") > 0);

        // Stems truncate toward zero.
        TableValues signs{-7, 7, 12, 25, 33, 41};
        MStemAndLeafPlot signed_(&signs);
        QVERIFY(signed_.build());
        // -7 and 7 both land on stem 0 with leaf 7, since the leaf carries no sign.
        QVERIFY(signed_.description().indexOf("Stem 0: 7, 7.  Stem 1: 2.") > 0);

        // A value below zero on stem 0 would read without its sign (-2 as 0 | 2): such data is
        // crowded, before and after the build, though stems, count and leaves would suit.
        TableValues loss{-1980, 4200, 9800, 14100, 17600, 21300, 24900, 26700,
                         28400, 31200, 35800, 39100, 42600, 47300, 53900, 61000};
        MStemAndLeafPlot withLoss(&loss);
        QVERIFY(withLoss.isCrowded());
        QVERIFY(withLoss.build());
        QVERIFY(withLoss.crowded);
        // Changing the sign of this one value keeps all the magnitudes, so the sign alone decides
        // the different result.
        loss.first() = 1980;
        MStemAndLeafPlot withoutLoss(&loss);
        QVERIFY(!withoutLoss.isCrowded());

        TableValues one{5};
        MStemAndLeafPlot single(&one);
        // One value is too few to build from, and the check made without a build reports the same
        // data as crowded.
        QVERIFY(!single.build());
        QVERIFY(single.isCrowded());
    }

    // Three values on one stem: one row is too few, with a whole or a fractional unit.
    void stemAndLeafOneStem_data()
    {
        QTest::addColumn<TableValues>("values");
        QTest::addColumn<double>("unit");
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("whole") << TableValues{41, 43, 47} << 1.0 << QByteArray("Stem 4: 1, 3, 7.");
        // 4.1 at unit 0.1 is 41 units, the same split as 41 at unit 1, and the stem is shown as 4
        // * 10 * 0.1 = 4. Both rows therefore expect the same text.
        QTest::newRow("tenths") << TableValues{4.1, 4.3, 4.7} << 0.1 << QByteArray("Stem 4: 1, 3, 7.");
    }

    void stemAndLeafOneStem()
    {
        QFETCH(TableValues, values);
        QFETCH(double, unit);
        QFETCH(QByteArray, row);
        MStemAndLeafPlot plot(&values);
        // A unit set beforehand is used as given instead of a chosen one.
        plot.leafUnit = unit;
        QVERIFY(plot.isCrowded());
        // Crowding is a judgement on readability, not a failure: the plot is still built and the
        // flag tells the caller.
        QVERIFY(plot.build());
        QVERIFY(plot.crowded);
        QVERIFY(plot.description().endsWith(row.constData()));

        // A chosen unit is not stored by the check.
        MStemAndLeafPlot chosen(&values);
        QVERIFY(chosen.isCrowded());
        // -1 is the untouched default, meaning that no unit has been set.
        QCOMPARE(chosen.leafUnit, -1.0);
    }

    // A decimal halfway between two leaves goes away from zero, however the quotient comes out in
    // binary (0.95 / 0.1 is 9.4999…).
    void stemAndLeafHalves_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("unit");
        QTest::addColumn<int>("units");
        QTest::newRow("0.95 by tenths") << 0.95 << 0.1 << 10;
        QTest::newRow("5.05 by tenths") << 5.05 << 0.1 << 51;
        QTest::newRow("1.45 by tenths") << 1.45 << 0.1 << 15;
        // Away from zero means -10 here; rounding halves upwards would give -9.
        QTest::newRow("-0.95 by tenths") << -0.95 << 0.1 << -10;
        QTest::newRow("0.94 by tenths") << 0.94 << 0.1 << 9;
        // Rounding halves to the even neighbour would give 2 here, so this row tells the two rules
        // apart.
        QTest::newRow("2.5 by ones") << 2.5 << 1.0 << 3;
        QTest::newRow("1250 by hundreds") << 1250.0 << 100.0 << 13;
    }
    void stemAndLeafHalves()
    {
        QFETCH(double, value);
        QFETCH(double, unit);
        int units = 0;
        int stem = 0;
        int leaf = 0;
        QVERIFY(splitStemAndLeaf(value, unit, &units, &stem, &leaf));
        // Compares with the "units" column of the current row. The stem and leaf are output
        // arguments that this test leaves unchecked.
        QTEST(units, "units");
    }

    // Leaf counts beyond 32 bits take no part: no unit gives these about seven stems.
    void stemAndLeafLargeValues()
    {
        int units = 0;
        int stem = 0;
        int leaf = 0;
        // 24150000 / 0.01 is 2,415,000,000, above the largest 32-bit int, 2,147,483,647. At 0.1
        // the count is 241,500,000 and fits. The next line tests the negative end of the range in
        // the same way.
        QVERIFY(!splitStemAndLeaf(24150000, 0.01, &units, &stem, &leaf));
        QVERIFY(!splitStemAndLeaf(-2.5e9, 1, &units, &stem, &leaf));
        QVERIFY(splitStemAndLeaf(24150000, 0.1, &units, &stem, &leaf));
        QCOMPARE(units, 241500000);
        QVERIFY(splitStemAndLeaf(-7, 1, &units, &stem, &leaf));
        QCOMPARE(stem, 0);
        QCOMPARE(leaf, 7);

        // Clamped counts would put both on one stem at 10^-7 and choose that unit.
        TableValues populations{2500000, 24150000};
        MStemAndLeafPlot plot(&populations);
        // 0 means that no unit suits. The data then count as crowded, and build() fails without
        // adding any shapes.
        QCOMPARE(plot.chooseLeafUnit(), 0.0);
        QVERIFY(plot.isCrowded());
        QVERIFY(!plot.build());
        QCOMPARE(plot.childCount(), 0);

        TableValues incomes{23500, 61200, 87400, 142564};
        MStemAndLeafPlot byThousands(&incomes);
        // Unit 10,000 makes these 2, 6, 9 and 14 units, on stems 0 and 1. Unit 1,000 would spread
        // them over stems 2 to 14.
        QCOMPARE(byThousands.chooseLeafUnit(), 10000.0);
        byThousands.leafUnit = 1e-5;
        // A unit set by the caller is held to the same limit: 23500 / 0.00001 is 2,350,000,000,
        // too large for an int.
        QVERIFY(!byThousands.build());
    }

    // Frequency table -------------------------------------------------------------------------

    void frequencyTableForms()
    {
        MRealWorldData data;
        data.values = {1, 1, 2, 4, 4, 4};
        data.valueName = "Score";
        MFrequencyTable labelled(data);
        // Labels make the table cover each category, so the value 3, which is absent from the
        // data, gets a row with count 0. Without labels, as in the plain table below, the rows
        // come from the values that occur.
        labelled.categoryLabels = {"one", "two", "three", "four"};
        labelled.verticalAxisName = "Votes";
        QVERIFY(labelled.build());
        QCOMPARE(labelled.description(),
                 CString("A frequency table, horizontal axis Score, vertical axis Votes: one: 2; two: 1; three: 0; "
                         "four: 3."));
        QStringList texts = tableChartTexts(labelled);
        QVERIFY(texts.contains("Votes"));
        QVERIFY(texts.contains("three"));
        // A header and four categories; the plain table has a header and three values.
        QCOMPARE(tableChartRows(labelled), 5);

        MFrequencyTable plain(data);
        plain.verticalAxisName = "Votes";
        QVERIFY(plain.build());
        QCOMPARE(plain.description(),
                 CString("A frequency table, horizontal axis Score, vertical axis Votes: 1: 2; 2: 1; 4: 3."));
        texts = tableChartTexts(plain);
        // Without category labels the column is headed "Frequency", although the description still
        // uses the given axis name.
        QVERIFY(texts.contains("Frequency"));
        QVERIFY(!texts.contains("Votes"));
        QCOMPARE(tableChartRows(plain), 4);

        MRealWorldData none;
        MFrequencyTable empty(none);
        QVERIFY(!empty.build());
    }

    void frequencyTableCrowding_data()
    {
        QTest::addColumn<TableValues>("values");
        QTest::addColumn<bool>("crowded");
        // Counts 2, 2, 2 have deviation 0 and never change from one row to the next, so the table
        // would show nothing of interest.
        QTest::newRow("even counts") << TableValues{1, 1, 2, 2, 3, 3} << true;
        // Counts 1, 1, 3, 1: deviation 0.866 and changes 2/3 pass, but three of four occur once.
        QTest::newRow("mostly once") << TableValues{1, 2, 3, 3, 3, 4} << true;
        // Counts 1, 2, 3, 4 have deviation 1.118 and change at each step, and one value of the
        // four occurs once.
        QTest::newRow("readable") << TableValues{1, 2, 2, 3, 3, 3, 4, 4, 4, 4} << false;
    }

    void frequencyTableCrowding()
    {
        QFETCH(TableValues, values);
        QFETCH(bool, crowded);
        MRealWorldData data;
        data.values = values;
        MFrequencyTable table(data);
        QCOMPARE(table.isCrowded(), crowded);
        QVERIFY(table.build());
        // The check before the build and the flag set by the build must agree, and a crowded table
        // is still built.
        QCOMPARE(table.crowded, crowded);
    }

    // Data list -------------------------------------------------------------------------------

    void dataListFillsRowsFirst()
    {
        TableValues values{1, 2, 3, 4, 5, 6, 7};
        MDataList list(&values);
        // The caller owns the returned table, so the unique_ptr deletes it.
        std::unique_ptr<MShape> table(list.makeTable(3));
        QVERIFY(table);
        // The lookups below use at(), which throws if a text is missing from the table instead of
        // supplying a zero position.
        const auto cells = tableChartCells(*table);
        QCOMPARE(cells.at("1").y, cells.at("3").y);
        QCOMPARE(cells.at("4").y, cells.at("6").y);
        QVERIFY(cells.at("4").y < cells.at("1").y);
        QVERIFY(cells.at("7").y < cells.at("4").y);
        // Seven values in three columns give the rows 1 2 3, 4 5 6 and 7, so the last row starts
        // again at the left.
        QCOMPARE(cells.at("7").x, cells.at("1").x);
        QCOMPARE(cells.at("5").x, cells.at("2").x);
        // Zero columns give a null pointer, not an empty table.
        QVERIFY(!list.makeTable(0));
    }

    void dataListLabelledGroups()
    {
        MRealWorldData data;
        data.values = {10, 11, 12, 13, 14, 15, 16};
        // These texts differ from each other and from the values, so a search by text finds the
        // intended cell.
        data.labels = {"L0", "L1", "L2", "L3", "L4", "L5", "L6"};
        data.title = "Rates";
        data.itemName = "Country";
        data.valueName = "Rate";
        MDataList list(data);
        QCOMPARE(list.horizontalAxisName, CString("Country"));
        // 7 pairs in 3 groups make 2 each with 1 left over, which goes to the first group: 3, 2,
        // 2.
        QVERIFY(list.buildWithColumns(3));
        const auto cells = tableChartCells(list);
        // Group 0 holds pairs 0–2, group 1 pairs 3–4, group 2 pairs 5–6, side by side.
        QCOMPARE(cells.at("L1").x, cells.at("L0").x);
        QCOMPARE(cells.at("L2").x, cells.at("L0").x);
        QCOMPARE(cells.at("L4").x, cells.at("L3").x);
        QCOMPARE(cells.at("L6").x, cells.at("L5").x);
        QVERIFY(cells.at("L0").x < cells.at("L3").x && cells.at("L3").x < cells.at("L5").x);
        QCOMPARE(cells.at("L3").y, cells.at("L0").y);
        QCOMPARE(cells.at("L5").y, cells.at("L0").y);
        // The constructor took the item name as the horizontal axis name, and it now stands as the
        // header above the pairs.
        QVERIFY(cells.at("Country").y > cells.at("L0").y);
        QVERIFY(cells.at("L0").x < cells.at("10").x && cells.at("10").x < cells.at("L3").x);
        // A header row and three rows of pairs; the names head every group.
        QCOMPARE(tableChartRows(list), 4);
        // Whole texts are counted, so the title "Rates" does not add to the three headers.
        QCOMPARE(tableChartTexts(list).count("Rate"), 3);
        QCOMPARE(list.description(), CString("A data list titled Rates, horizontal axis Country, vertical axis Rate of 7 "
                                             "values: L0 10, L1 11, L2 12, L3 13, L4 14, L5 15, L6 16."));

        // Transposed: pairs in rows, groups stacked.
        MDataList across(data);
        across.layout = 2;
        QVERIFY(across.buildWithColumns(3));
        const auto rows = tableChartCells(across);
        QCOMPARE(rows.at("L1").y, rows.at("L0").y);
        QCOMPARE(rows.at("L3").x, rows.at("L0").x);
        // Within a group the labels stand above their values, and the next group starts below
        // both.
        QVERIFY(rows.at("L3").y < rows.at("10").y && rows.at("10").y < rows.at("L0").y);
        QVERIFY(rows.at("L5").y < rows.at("L3").y);

        data.values = {1, 2};
        data.labels = {"a", "b"};
        MDataList tooFew(data);
        // Two pairs cannot fill three groups. Both ways of building refuse, and the list is left
        // without children.
        QVERIFY(!tooFew.makeTable(3));
        QVERIFY(!tooFew.buildWithColumns(3));
        QCOMPARE(tooFew.childCount(), 0);
    }

    void dataListToWidth()
    {
        TableValues values{1, 2, 3, 4, 5, 6, 7, 8, 9};
        MDataList narrow(&values);
        // Even one column is wider than this, yet the build succeeds with one column, hence nine
        // rows.
        QVERIFY(narrow.buildToWidth(0.1));
        QCOMPARE(tableChartRows(narrow), 9);

        MDataList wide(&values);
        // The width has room for more columns than there are values; nine values then fill a
        // single row.
        QVERIFY(wide.buildToWidth(100));
        QCOMPARE(tableChartRows(wide), 1);

        // The MDataList is a temporary that ends with this statement, while the table lives on in
        // the unique_ptr.
        std::unique_ptr<MShape> three(MDataList(&values).makeTable(3));
        std::unique_ptr<MShape> four(MDataList(&values).makeTable(4));
        // Sizes are in twips, 1440 to the inch, and buildToWidth() takes inches. Halfway between
        // the two widths three columns fit and four do not, so nine values make three rows.
        const double between = (three->size().width + four->size().width) / 2.0 / 1440;
        MDataList fitted(&values);
        QVERIFY(fitted.buildToWidth(between));
        QCOMPARE(tableChartRows(fitted), 3);

        TableValues none;
        MDataList empty(&none);
        QVERIFY(!empty.buildToWidth(3));
        QCOMPARE(empty.childCount(), 0);
    }

    void dataListDescription()
    {
        TableValues values{1.5, 2, 1000};
        MDataList list(&values);
        QVERIFY(list.buildWithColumns(2));
        QCOMPARE(list.description(), CString("A data list of 3 values: 1.5, 2, 1000."));
        // The label groups thousands with a comma, while the description writes the plain number
        // 1000.
        QVERIFY(tableChartTexts(list).contains("1,000"));

        MDataList titled(&values);
        titled.title = "Times";
        // The column count differs from the list above, but the description changes by the title
        // alone.
        QVERIFY(titled.buildWithColumns(3));
        QCOMPARE(titled.description(), CString("A data list titled Times of 3 values: 1.5, 2, 1000."));
        QVERIFY(MShape::findByName(&titled, CString("Chart Title Label"), 0));
    }
};

VELTO_TEST_CLASS(TstTableCharts)

#include "tst_tablecharts.moc"
