/*
 * Picks a built-in data set, has it built and trims it to the number of rows asked for. Both
 * choose methods empty the record, call buildSet() and then drop rows; random draws repeat until
 * one has enough rows, and if none does the last one stays and the shortfall is logged. rebuild()
 * goes through the same methods with the id and row count held. Labels belong to values by
 * position, so trimming, shuffling and sorting must move both lists together.
 */
#include "mrealworlddata.h"

#include "datastatistics.h"
#include "mlogfile.h"
#include "randomfunctions.h"

#include <algorithm>
#include <utility>

MRealWorldData::MRealWorldData() = default;

MRealWorldData::~MRealWorldData() = default;

void MRealWorldData::reset()
{
    values.clear();
    labels.clear();
    title = CString();
    itemName = CString();
    valueName = CString();
    longTitle = CString();
    unitTitle = CString();
    setId = 0;
}

int MRealWorldData::drawTableId() const
{
    // The two Celsius-only tables are skipped while the units are imperial.
    for (int tries = 0; tries < MaxDrawAttempts; ++tries) {
        const int id = randomInt(2, 23);
        if (!(isImperialUnits() && (id == 20 || id == 21)))
            return id;
    }
    // Reached when every try hit a skipped table; set 2 does not depend on the unit system.
    return 2;
}

void MRealWorldData::thinTo(int count)
{
    while (values.size() > count && !values.isEmpty()) {
        const int k = randomInt(0, int(values.size()) - 1);
        values.removeAt(k);
        // Fails for sets without labels, so these are thinned by value alone.
        if (k < labels.size())
            labels.removeAt(k);
    }
}

void MRealWorldData::chooseDataSet(int count, int tablePercent, int id)
{
    const bool fromTable = chance(tablePercent);
    if (id > 0 && !isTableId(id) && !isSampleId(id)) {
        MLogFile::application()->addFormatted(2, "Real-world data: %i is no table or sample set", id);
        reset();
        return;
    }
    bool tableDraw = id <= 0 && fromTable;
    if (tableDraw && count > LargestTableRows) {
        MLogFile::application()->addFormatted(2, "Real-world data: no table has %i rows; drawing a sample set", count);
        tableDraw = false;
    }
    // A given id is built once, since another try would not bring it more rows.
    const int attempts = id > 0 ? 1 : MaxDrawAttempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The builders append, so rows of a rejected draw would otherwise stay in front of the new
        // ones.
        reset();
        const int chosen = id > 0 ? id : tableDraw ? drawTableId() : randomInt(101, 116);
        buildSet(chosen, count);
        thinTo(count);
        if (values.size() >= count)
            return;
    }
    MLogFile::application()->addFormatted(2, "Real-world data: set %i has %i of the %i rows asked for", setId,
                                          int(values.size()), count);
}

// Needs a count of at least 2, which chooseSeriesDataSet() checks, because count - 1 is a divisor.
void MRealWorldData::cutSeriesTo(int count)
{
    const int n = int(values.size());
    if (n <= count)
        return;
    const bool labelled = labels.size() == n;
    // The widest stride that still leaves count rows. For 100 rows cut to 10 it is 99 / 9 = 11, so
    // the stride is drawn from 2, 5 and 10; stride 10 keeps rows 0, 10 ... 90, exactly 10.
    const int step = (n - 1) / (count - 1);
    if (step >= 2 && chance(50)) {
        int stride = 2;
        if (step >= 20)
            stride = weightedChoice4(1, 1, 1, 1, 2, 5, 10, 20);
        else if (step >= 10)
            stride = weightedChoice3(1, 1, 1, 2, 5, 10);
        else if (step >= 5)
            stride = weightedChoice2(1, 1, 2, 5);
        const int kept = (n - 1) / stride + 1;
        for (int i = 1; i < kept; ++i) {
            // Copying within the list works because the source index is ahead of the target, so no
            // row is overwritten before it is read.
            values[i] = values[i * stride];
            if (labelled)
                labels[i] = labels[i * stride];
        }
        values.resize(kept);
        if (labelled)
            labels.resize(kept);
    }
    const int size = int(values.size());
    if (size > count) {
        const int start = randomIntRising(0, size - count);
        values = values.mid(start, count);
        if (labels.size() == size)
            labels = labels.mid(start, count);
    }
}

void MRealWorldData::chooseSeriesDataSet(int count, int id)
{
    if (count < 2 || (id > 0 && !isSeriesId(id))) {
        MLogFile::application()->addFormatted(2, "Real-world data: no series of %i rows from set %i", count, id);
        reset();
        return;
    }
    // A given series, or a count that no series reaches, is built once and keeps all its rows.
    const int attempts = id > 0 || count > LongestSeriesRows ? 1 : MaxDrawAttempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        reset();
        buildSet(id > 0 ? id : randomInt(201, 218), count);
        cutSeriesTo(count);
        if (values.size() >= count)
            return;
    }
    MLogFile::application()->addFormatted(2, "Real-world data: series %i has %i of the %i rows asked for", setId,
                                          int(values.size()), count);
}

void MRealWorldData::rebuild()
{
    const int id = setId;
    const int n = int(values.size());
    // The percentage has no effect here, as the id is positive. A set thinned from a longer table
    // may come back with other rows.
    if (isTableId(id) || isSampleId(id))
        chooseDataSet(n, 0, id);
    else if (isSeriesId(id))
        chooseSeriesDataSet(n, id);
}

void MRealWorldData::shuffle()
{
    const int n = int(values.size());
    const bool inStep = labels.size() == n;
    for (int i = 0; i < n - 1; ++i) {
        // Each position takes a random row from those not yet placed, itself included. Labels stay
        // put if their number differs from that of the values.
        const int j = randomInt(i, n - 1);
        if (j == i)
            continue;
        values.swapItemsAt(i, j);
        if (inStep)
            labels.swapItemsAt(i, j);
    }
}

void MRealWorldData::sortByValue()
{
    if (labels.isEmpty()) {
        sortValues(values);
        return;
    }
    const int n = int(values.size());
    QList<std::pair<double, QString>> rows;
    rows.reserve(n);
    // Values past the last label travel with an empty text, which is not written back.
    for (int i = 0; i < n; ++i)
        rows.append({values[i], i < labels.size() ? labels[i] : QString()});
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) {
        values[i] = rows[i].first;
        if (i < labels.size())
            labels[i] = rows[i].second;
    }
}

CString MRealWorldData::displayTitle() const
{
    if (!unitTitle.isEmpty())
        return unitTitle;
    return chartTitle();
}

CString MRealWorldData::chartTitle() const
{
    return longTitle.isEmpty() ? title : longTitle;
}
