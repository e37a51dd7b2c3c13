// The data list.

#include "mdatalist.h"

#include "melementstyle.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "mrealworlddata.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <memory>

namespace {

// Lays a data set out as a table, plain or in label/value groups, and reads such a chart's
// description back into values and names. buildWithColumns and buildToWidth both draw through
// makeTable and hand the result to finishBuild, which takes over the table's children, then adds
// the title and the description. The table makers share measured cells held in mutable members,
// which prepareCells renews when an input of theirs has changed. read parses the wording that
// describe writes, so the two must change together.
constexpr int dataListHeaderBackground = 16443110;
constexpr int dataListGrey = 13158600;

// Font sizes are kept in points, but cells take twentieths of a point: 10 points become 200.
MMathList dataListTextCell(const CString& text, int points)
{
    MMathList list{MMathObject(text)};
    list.setFontSize(points * 20);
    return list;
}

} // namespace

MDataList::MDataList(MRealWorldData& data) : MChart(data, CString("Data List"))
{
    titleGap = 140;
    // Header cells use this size. It is copied once, so a later change of fontSize leaves the
    // header as it was.
    tickLabelFontSize = fontSize;
    categoryLabels = data.labels;
    // Item and value names head the two lines of a label/value pair, so they are taken only when
    // each value has its label.
    if (data.labels.size() == data.values.size()) {
        title = data.title;
        horizontalAxisName = data.itemName;
        verticalAxisName = data.valueName;
    } else {
        title = data.displayTitle();
    }
}

MDataList::MDataList(QList<double>* values) : MChart(values, CString("Data List"))
{
    titleGap = 140;
    tickLabelFontSize = fontSize;
}

MDataList::~MDataList() = default;

bool MDataList::read(const MShape& stored, MChartReading* out)
{
    static const QRegularExpression body(QStringLiteral(" of (\\d+) values: "));
    QRegularExpressionMatch match;
    QString items;
    if (!readDescribed(stored, "A data list", body, out, &match, &items) || !items.endsWith(QLatin1Char('.')))
        return false;
    items.chop(1);
    // A label may itself hold ", ", so the list could be split in more than one way. The count
    // written in the text must match the values read, or the reading is refused.
    return readItems(items, QStringLiteral(", "), QStringLiteral(" "), out)
           && out->values.size() == match.captured(1).toInt();
}

bool MDataList::isLabelled() const
{
    return values && categoryLabels.size() == values->size();
}

MShape* MDataList::makeTable(int n) const
{
    // Both layouts divide by n, so zero and negative counts stop here.
    if (!values || values->isEmpty() || n <= 0)
        return nullptr;
    return isLabelled() ? makeLabelledTable(n) : makePlainTable(n);
}

MMathList MDataList::valueCell(double v) const
{
    if (numbersAsText)
        return dataListTextCell(formatNumberGrouped(v, false), fontSize);
    MMathList cell{MMathObject(MExpression(v))};
    cell.setFontSize(fontSize * 20);
    return cell;
}

void MDataList::prepareCells() const
{
    // A measured cell keeps its size in every copy: the tables tried measure no text again.
    const int count = int(values->size());
    const bool labelled = isLabelled();
    // Everything that shapes a cell is compared here; a new property that changes a cell's look
    // must join both this test and the copies below. Layout, alignment and padding are left out
    // because they are set on the table, not on the cells.
    if (m_valueCells.size() == count && m_cellValues == *values && m_cellLabels == categoryLabels &&
        m_cellFontSizes[0] == fontSize && m_cellFontSizes[1] == tickLabelFontSize &&
        m_cellNumbersAsText == numbersAsText && m_cellHeadings[0] == horizontalAxisName &&
        m_cellHeadings[1] == verticalAxisName)
        return;
    // The values themselves are copied, not the pointer, so a change made in place to the caller's
    // list is noticed next time.
    m_cellValues = *values;
    m_cellLabels = categoryLabels;
    m_cellFontSizes[0] = fontSize;
    m_cellFontSizes[1] = tickLabelFontSize;
    m_cellNumbersAsText = numbersAsText;
    m_cellHeadings[0] = horizontalAxisName;
    m_cellHeadings[1] = verticalAxisName;
    m_valueCells.clear();
    m_labelCells.clear();
    m_valueCells.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_valueCells.append(valueCell(values->at(i)));
        m_valueCells.last().measure();
    }
    // An unlabelled set leaves the label cells empty; only fillLabelledTable reads them, and it is
    // reached only when isLabelled() holds.
    if (labelled) {
        m_labelCells.reserve(count);
        for (int i = 0; i < count; ++i) {
            m_labelCells.append(dataListTextCell(CString(categoryLabels[i]), fontSize));
            m_labelCells.last().measure();
        }
    }
    for (int line = 0; line < 2; ++line) {
        m_headingCells[line] = dataListTextCell(m_cellHeadings[line], tickLabelFontSize);
        m_headingCells[line].measure();
    }
}

MShape* MDataList::makePlainTable(int n) const
{
    MMathTable table;
    fillPlainTable(table, n);
    return table.toShape();
}

void MDataList::fillPlainTable(MMathTable& table, int n) const
{
    prepareCells();
    const int count = int(values->size());
    // Rounded up so that a part-filled last row counts: 10 values in 4 columns give (10 + 3) / 4 =
    // 3 rows, the last with two empty cells.
    const int k = (count + n - 1) / n;
    table.resize(k, n);
    for (int i = 0; i < count; ++i)
        table.setEntry(i / n, i % n, m_valueCells.at(i));
    table.setHorizontalAlignment(valueAlignment);
    // Padding goes between columns and between rows only; the last of each gets none, so the
    // table's outer edge stays tight.
    for (int c = 0; c + 1 < n; ++c)
        table.column(c).setRightPadding(360);
    for (int r = 0; r + 1 < k; ++r)
        table.rowAt(r).setBottomPadding(72);
}

MShape* MDataList::makeLabelledTable(int n) const
{
    MMathTable table;
    return fillLabelledTable(table, n) ? table.toShape() : nullptr;
}

bool MDataList::fillLabelledTable(MMathTable& table, int n) const
{
    const int count = int(values->size());
    // With at least one value per group, a below is 1 or more, which the division by a further
    // down relies on.
    if (count < n)
        return false;
    prepareCells();
    // The first r groups hold a + 1 values and the others a. For 11 values in 3 groups a = 3 and r
    // = 2, so the groups hold 4, 4 and 3, and with a header the table is 3 + 1 + 1 = 5 cells long.
    const int a = count / n;
    const int r = count % n;
    const int hd = horizontalAxisName.isEmpty() && verticalAxisName.isEmpty() ? 0 : 1;
    const int across = a + (r > 0 ? 1 : 0) + hd;
    const bool columns = layout == 1;
    const MElementStyle headerRule(0, 24, 0);
    const MElementStyle valueRule(0, 16, 0);
    const MElementStyle greyRule(dataListGrey, 16, 0);

    // Cell of line (label 0 / value 1) of group g at position q along the group.
    auto cellRow = [&](int g, int line, int q) { return columns ? q : 3 * g + line; };
    auto cellColumn = [&](int g, int line, int q) { return columns ? 3 * g + line : q; };

    // A group takes three lines: labels, values and an empty gap. The last group has no gap, so 3
    // groups need 3 * 3 - 1 = 8 lines.
    if (columns)
        table.resize(across, 3 * n - 1);
    else
        table.resize(3 * n - 1, across);

    auto groupSize = [&](int g) { return g < r ? a + 1 : a; };
    for (int g = 0; g < n; ++g) {
        if (hd) {
            for (int line = 0; line < 2; ++line) {
                MTableEntry* entry =
                    table.setEntry(cellRow(g, line, 0), cellColumn(g, line, 0), m_headingCells[line]);
                entry->setBackgroundColor(dataListHeaderBackground);
            }
        }
        // The gap line holds no entries; its padding alone sets the groups apart.
        if (g < n - 1) {
            if (columns)
                table.column(3 * g + 2).setLeftPadding(300);
            else
                table.rowAt(3 * g + 2).setTopPadding(300);
        }
    }

    for (int i = 0; i < count; ++i) {
        int g = 0;
        int p = 0;
        // The longer groups come first and cover r * (a + 1) values; the rest are counted from
        // there. With 11 values in 3 groups, i = 9 is past the first 8, so j = 1, g = 1 / 3 + 2 =
        // 2 and p = 1: the second pair of the last group.
        if (i < r * (a + 1)) {
            g = i / (a + 1);
            p = i % (a + 1);
        } else {
            const int j = i - r * (a + 1);
            g = j / a + r;
            p = j % a;
        }
        table.setEntry(cellRow(g, 0, p + hd), cellColumn(g, 0, p + hd), m_labelCells.at(i));
        table.setEntry(cellRow(g, 1, p + hd), cellColumn(g, 1, p + hd), m_valueCells.at(i));
        // A grey rule closes each pair. It spans two lines, label and value, and so leaves the gap
        // between groups open.
        if (columns)
            table.setRowBorder(3 * g, p + hd + 1, 2, greyRule);
        else
            table.setColumnBorder(p + hd + 1, 3 * g, 2, greyRule);
    }

    for (int g = 0; g < n; ++g) {
        if (columns) {
            // This edge lies under the header, or at the table's start without one. The pair rules
            // above begin one edge further on, so they do not overlap it.
            table.setRowBorder(3 * g, hd ? 1 : 0, 2, hd ? headerRule : greyRule);
            // The rule between labels and values is as long as its own group, so a shorter group
            // does not draw it beside its empty last cell.
            table.setColumnBorder(3 * g + 1, 0, hd + groupSize(g), valueRule);
            table.column(3 * g).setHorizontalAlignment(labelAlignment);
            table.column(3 * g + 1).setHorizontalAlignment(valueAlignment);
        } else {
            table.setColumnBorder(hd ? 1 : 0, 3 * g, 2, hd ? headerRule : greyRule);
            table.setRowBorder(0, 3 * g + 1, hd + groupSize(g), valueRule);
            table.rowAt(3 * g).setHorizontalAlignment(labelAlignment);
            table.rowAt(3 * g + 1).setHorizontalAlignment(valueAlignment);
        }
    }

    if (!(cellPadding == MIntRect(36, 36, 36, 36)))
        table.setPaddings(cellPadding);
    return true;
}

// Follows the same guards and the same choice of layout as makeTable, so that -1 here goes with a
// null there.
int MDataList::tableWidthEstimate(int n) const
{
    if (!values || values->isEmpty() || n <= 0)
        return -1;
    MMathTable table;
    if (isLabelled()) {
        if (!fillLabelledTable(table, n))
            return -1;
    } else {
        fillPlainTable(table, n);
    }
    int width = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        width += table.column(c).columnBox().width();
    return width;
}

void MDataList::finishBuild(MShape* table)
{
    std::unique_ptr<MShape> owned(table);
    // The children must be in place before the title, which is placed against the chart's bounds
    // at that moment. The description comes last because setting it empties the descriptions of
    // all descendants, the title label included.
    takeChildren(owned.get());
    addTitle();
    alignToChartBaseline();
    describe();
}

bool MDataList::buildWithColumns(int n)
{
    MShape* table = makeTable(n);
    if (!table)
        return false;
    finishBuild(table);
    return true;
}

bool MDataList::buildToWidth(double inches)
{
    const int target = roundToInt(inches * 1440);
    // Whether the table of n columns is made and narrower than the target. The drawn table lies
    // within a cell's padding of its columns' summed widths: only a sum near the target is
    // settled by making the table.
    constexpr int sureMargin = 720;
    const auto fits = [&](int n) {
        const int estimate = tableWidthEstimate(n);
        // This test must come first: -1 would otherwise pass as a very narrow table.
        if (estimate < 0)
            return false;
        // For 6 inches the target is 8640 twips: an estimate of 7000 is accepted, 9500 is refused,
        // and 8000 lies within 720 of the target, so that table is made and measured.
        if (estimate < target - sureMargin)
            return true;
        if (estimate > target + sureMargin)
            return false;
        const std::unique_ptr<MShape> table(makeTable(n));
        return table && table->size().width < target;
    };
    // One column is the fallback and is not tested against the width. The search stops at the
    // first count that does not fit. Without values fits(2) is false, so values is not
    // dereferenced below.
    int n = 1;
    if (fits(2)) {
        n = 2;
        // More columns than values only adds empty ones.
        while (n < values->size() && fits(n + 1))
            ++n;
    }
    std::unique_ptr<MShape> best(makeTable(n));
    if (!best)
        return false;
    finishBuild(best.release());
    return true;
}

void MDataList::addTitle()
{
    addTitleLabel(nullptr);
}

void MDataList::describe()
{
    if (!values)
        return;
    // This class's describe() hides the base one, so the base must be named. Two labelled values
    // without title or axis names give "A data list of 2 values: red 4, blue 2.5."
    CString text = MChart::describe("A data list");
    CString part;
    part.format(" of %i values: ", int(values->size()));
    text += part;
    const bool labelled = isLabelled();
    for (int i = 0; i < values->size(); ++i) {
        if (i > 0)
            text += ", ";
        if (labelled)
            text += CString(categoryLabels[i]) + " ";
        // Written ungrouped, unlike the text cells, because readNumber accepts the form
        // chartNumberText writes.
        text += chartNumberText(values->at(i));
    }
    text += ".";
    setChartDescription(text);
}
