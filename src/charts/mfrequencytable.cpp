// The frequency table.

#include "mfrequencytable.h"

#include "datastatistics.h"
#include "melementstyle.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "mnumber.h"
#include "mrealworlddata.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Builds a two-column table of how often each value occurs, with its rules, title and spoken
// description. build chooses between one row per category label, zero counts included, and one row
// per distinct value, and the description follows the same choice so that text and table list the
// same rows. Whether the result is crowded is judged from the counts alone, whichever rows were
// drawn.
MMathList frequencyCell(const MMathObject& item)
{
    return MMathList(item);
}

} // namespace

MFrequencyTable::MFrequencyTable(MRealWorldData& data) : MChart(data, CString("Frequency Table"))
{
    titleGap = 140;
    title = data.chartTitle();
    horizontalAxisName = data.valueName;
}

MFrequencyTable::~MFrequencyTable() = default;

bool MFrequencyTable::isCrowded() const
{
    if (!values || values->isEmpty())
        return true;
    const QList<MValueFrequency> frequencies = dataFrequencies(*values);
    QList<double> counts;
    int ones = 0;
    for (const MValueFrequency& f : frequencies) {
        counts.append(f.count);
        if (f.count == 1)
            ++ones;
    }
    // Crowded when the counts hardly differ, or when more than half of the distinct values occur
    // just once: with 5 distinct values, 3 single ones give 5 < 6 and are crowded, 2 give 5 < 4
    // and are not.
    return dataStandardDeviation(counts) < 0.8 || dataChangeRatio(counts) < 0.25 ||
           frequencies.size() < 2 * ones;
}

bool MFrequencyTable::build()
{
    if (!values || values->isEmpty())
        return false;
    const int m = roundToInt(dataMinimum(*values));
    const int big = roundToInt(dataMaximum(*values));
    // Labels are used only when there is exactly one for each whole number from smallest to
    // largest value: values from 2 to 5 need 4 labels, the first standing for 2. The sum is done
    // in 64 bits because the difference of two ints may not fit an int.
    const bool labelled =
        qint64(categoryLabels.size()) == qint64(big) - m + 1 && dataAllIntegers(*values);
    const QString frequencyWord = QCoreApplication::translate("MFrequencyTable", "Frequency");

    MMathTable table;
    // Filled only without labels, and declared out here because the description reads it again.
    QList<MValueFrequency> frequencies;
    int rows = 0;
    if (labelled) {
        rows = int(categoryLabels.size()) + 1;
        table.resize(rows, 2);
        if (!horizontalAxisName.isEmpty())
            table.setEntry(0, 0, frequencyCell(MMathObject(horizontalAxisName)));
        table.setEntry(0, 1, frequencyCell(MMathObject(verticalAxisName.isEmpty() ? CString(frequencyWord)
                                                                                    : verticalAxisName)));
        for (int i = 0; i < categoryLabels.size(); ++i) {
            table.setEntry(i + 1, 0, frequencyCell(MMathObject(CString(categoryLabels[i]))));
            // Each label starts with a count of 0, which stays if no value falls on it.
            table.setEntry(i + 1, 1, frequencyCell(MMathObject(MExpression(0))));
        }
        // Runs of equal values in ascending order; the rows between runs keep their 0.
        const QList<double> sorted = sortedValues(*values);
        for (int i = 0; i < sorted.size();) {
            int j = i + 1;
            while (j < sorted.size() && nearlyEqual(sorted[j], sorted[i], 4))
                ++j;
            // Row 0 is the header, so with a smallest value of 2 the count of value 4 goes to row
            // 4 - 2 + 1 = 3. The run's length j - i replaces the 0 there.
            table.setEntry(roundToInt(sorted[i]) - m + 1, 1, frequencyCell(MMathObject(MExpression(j - i))));
            i = j;
        }
    } else {
        frequencies = dataFrequencies(*values);
        rows = int(frequencies.size()) + 1;
        table.resize(rows, 2);
        if (!horizontalAxisName.isEmpty())
            table.setEntry(0, 0, frequencyCell(MMathObject(horizontalAxisName)));
        table.setEntry(0, 1, frequencyCell(MMathObject(CString(frequencyWord))));
        for (int i = 0; i < frequencies.size(); ++i) {
            table.setEntry(i + 1, 0, frequencyCell(MMathObject(MExpression(MNumber(frequencies[i].value)))));
            table.setEntry(i + 1, 1, frequencyCell(MMathObject(MExpression(frequencies[i].count))));
        }
    }

    MTableColumn first = table.column(0);
    first.setRightPadding(144);
    MTableColumn second = table.column(1);
    second.setLeftPadding(144);
    second.setHorizontalAlignment(TableAlignCentre);
    table.setRowBorder(0, 1, 2, MElementStyle(0, 15, 0));
    table.setColumnBorder(1, 0, rows, MElementStyle(0, 15, 0));
    // Edge 1 already has the header rule, so the light rules start at 2; the one at rows closes
    // the table at the bottom.
    for (int i = 2; i <= rows; ++i)
        table.setRowBorder(0, i, 2, MElementStyle(9868950, 7, 0));
    std::unique_ptr<MShape> figure(table.toShape());
    if (figure)
        takeChildren(figure.get());
    // A null frame measures the chart as it stands, so the table's children must have been taken
    // before this.
    addTitleLabel(nullptr);
    alignToChartBaseline();
    crowded = isCrowded();

    CString text = describe("A frequency table") + ": ";
    if (labelled) {
        for (int i = 0; i < categoryLabels.size(); ++i) {
            if (i > 0)
                text += "; ";
            // Row i stands for the value m + i, as in the table, so labels without values are
            // spoken with 0.
            text += CString(categoryLabels[i]) + ": " + chartNumberText(dataCountOf(*values, m + i));
        }
    } else {
        for (int i = 0; i < frequencies.size(); ++i) {
            if (i > 0)
                text += "; ";
            // Items are parted by "; " because each already holds a colon: the values 2, 2, 5 end
            // the text with "2: 2; 5: 1."
            text += chartNumberText(frequencies[i].value) + ": " + chartNumberText(frequencies[i].count);
        }
    }
    text += ".";
    // Set after the title label is added, since this empties the descriptions of all children and
    // leaves the chart with a single one.
    setChartDescription(text);
    return true;
}
