// The stem-and-leaf plot.

#include "mstemandleafplot.h"

#include "datastatistics.h"
#include "melementstyle.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "mnumber.h"
#include "mrealworlddata.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The leaf units tried, smallest first (literals, so that each is the double nearest its power of ten).
constexpr double stemLeafUnits[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};

// How the rows of a plot fall: first and last stem, the number of zero leaves and whether a value
// is below zero. False when a value's count of leaf units does not fit an int.
struct StemLeafRows
{
    int first = 0;
    int last = 0;
    int zeroLeaves = 0;
    bool negative = false;
};

bool stemLeafRows(const QList<double>& sorted, double unit, StemLeafRows* rows)
{
    int units = 0;
    int leaf = 0;
    if (!splitStemAndLeaf(sorted.first(), unit, &units, &rows->first, &leaf) ||
        !splitStemAndLeaf(sorted.last(), unit, &units, &rows->last, &leaf))
        return false;
    rows->zeroLeaves = 0;
    for (double v : sorted) {
        int stem = 0;
        if (!splitStemAndLeaf(v, unit, &units, &stem, &leaf))
            return false;
        if (leaf == 0)
            ++rows->zeroLeaves;
        if (units < 0)
            rows->negative = true;
    }
    return true;
}

// A stem truncated toward zero carries no sign for values between zero and minus one stem (-2
// reads 0 | 2, that is 2): a plot of values below zero makes no question.
bool stemLeafCrowded(int n, const StemLeafRows& rows)
{
    const qint64 r = qint64(rows.last) - rows.first + 1;
    return n <= 2 * r || r < 4 || rows.zeroLeaves >= n / 5 || rows.negative;
}

MMathList stemLeafText(const char* text)
{
    return MMathList(MMathObject(CString(text)));
}

} // namespace

bool splitStemAndLeaf(double value, double unit, int* units, int* stem, int* leaf)
{
    if (!(unit > 0) || !std::isfinite(value))
        return false;
    // The rounded count must fit an int before anything is converted.
    const double q = std::trunc(std::fabs(value / unit) + 0.5);
    if (!(q <= double(INT_MAX)))
        return false;
    // The values are decimals: a quotient a rounding error short of a half (0.95 / 0.1 gives
    // 9.4999…) is that half and goes away from zero.
    const double quotient = value / unit;
    *units = roundToInt(quotient + std::copysign(1e-9 * std::max(1.0, std::fabs(quotient)), quotient));
    *stem = *units / 10;
    *leaf = std::abs(*units % 10);
    return true;
}

MStemAndLeafPlot::MStemAndLeafPlot(MRealWorldData& data) : MChart(data, CString("Stem and Leaf Plot"))
{
    title = data.displayTitle();
}

MStemAndLeafPlot::MStemAndLeafPlot(QList<double>* values) : MChart(values, CString("Stem and Leaf Plot")) {}

MStemAndLeafPlot::~MStemAndLeafPlot() = default;

double MStemAndLeafPlot::chooseLeafUnit() const
{
    if (!values || values->isEmpty())
        return 0.0;
    const double low = dataMinimum(*values);
    const double high = dataMaximum(*values);
    double chosen = 0.0;
    qint64 stems = 0;
    for (double u : stemLeafUnits) {
        int units = 0;
        int lowStem = 0;
        int highStem = 0;
        int leaf = 0;
        // A count clamped to the int range would give a wrong stem count.
        if (!splitStemAndLeaf(low, u, &units, &lowStem, &leaf) || !splitStemAndLeaf(high, u, &units, &highStem, &leaf))
            continue;
        const qint64 d = qint64(highStem) - lowStem;
        if (std::llabs(d - 6) < std::llabs(stems - 7)) {
            chosen = u;
            stems = d + 1;
        }
    }
    return chosen;
}

bool MStemAndLeafPlot::isCrowded() const
{
    if (!values || values->size() < 2)
        return true;
    const double unit = leafUnit > 0 ? leafUnit : chooseLeafUnit();
    StemLeafRows rows;
    if (!stemLeafRows(sortedValues(*values), unit, &rows))
        return true;
    return stemLeafCrowded(int(values->size()), rows);
}

bool MStemAndLeafPlot::build()
{
    if (!values || values->size() < 2)
        return false;
    if (leafUnit <= 0)
        leafUnit = chooseLeafUnit();
    const QList<double> s = sortedValues(*values);
    const int n = int(s.size());
    StemLeafRows rows;
    if (!stemLeafRows(s, leafUnit, &rows))
        return false;
    const int low = rows.first;
    const int rowCount = rows.last - rows.first + 1;

    double h = 1;
    if (leafUnit <= 0.01) {
        const int l = roundToInt(1 / (leafUnit * 100));
        if (!(std::abs(low) < l && std::abs(rows.last) < l))
            h = 1 / (leafUnit * 10);
    }

    MMathTable table;
    table.resize(rowCount + 1, 2);
    table.setEntry(0, 0, stemLeafText("Stem"));
    table.setEntry(0, 1, stemLeafText("Leaf"));
    QList<MMathList> leafCells(rowCount);
    QList<QList<int>> leaves(rowCount);
    for (double v : s) {
        int units = 0;
        int stem = 0;
        int leaf = 0;
        splitStemAndLeaf(v, leafUnit, &units, &stem, &leaf);
        MMathList& cell = leafCells[stem - low];
        if (cell.count() > 0)
            cell.append(MMathObject(CString(" ")));
        cell.append(MMathObject(MExpression(leaf)));
        leaves[stem - low].append(leaf);
    }
    for (int j = 0; j < rowCount; ++j) {
        table.setEntry(j + 1, 0, MMathList(MMathObject(MExpression(MNumber((low + j) / h)))));
        table.setEntry(j + 1, 1, leafCells[j]);
    }
    table.column(1).updateSizes();
    table.setRowBorder(0, 1, 2, MElementStyle(0, 24, 0));
    table.setColumnBorder(1, 0, rowCount + 1, MElementStyle(0, 14, 0));
    MTableColumn stems = table.column(0);
    stems.setHorizontalAlignment(TableAlignRight);
    stems.setRightPadding(144);
    MTableColumn leafColumn = table.column(1);
    leafColumn.setHorizontalAlignment(TableAlignLeft);
    leafColumn.setLeftPadding(144);
    std::unique_ptr<MShape> figure(table.toShape());
    if (figure)
        takeChildren(figure.get());

    // The key: from a third of the way up, the first value whose leaf is not 0, not its stem and
    // whose stem is not 0.
    int keyUnits = 0;
    int keyStem = 0;
    int keyLeaf = 0;
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
        splitStemAndLeaf(s[(n / 3 + i) % n], leafUnit, &keyUnits, &keyStem, &keyLeaf);
        found = keyLeaf != 0 && keyStem != 0 && keyLeaf != keyStem;
    }
    if (!found)
        splitStemAndLeaf(s[n / 3], leafUnit, &keyUnits, &keyStem, &keyLeaf);
    const MExpression keyStemValue(MNumber(keyStem / h));
    const MExpression keyLeafValue(keyLeaf);
    const CString keyValueText = formatNumberGrouped(keyUnits * leafUnit, false);
    const MIntRect bounds = boundingRect(MIntPoint(0, 0));
    MMathList key(MMathObject(CString("Key: ")));
    key.append(MMathObject(keyStemValue));
    key.append(MMathObject(CString("|")));
    key.append(MMathObject(keyLeafValue));
    key.append(MMathObject(CString(" = ")));
    key.append(MMathObject(keyValueText));
    key.setFontSize(10 * 20);
    addChild(new MLabel(key, MPoint(bounds.left, bounds.bottom - 200), MLabel::AlignLeft | MLabel::AlignTop,
                        CString("Key")));

    addTitleLabel(nullptr);
    alignToChartBaseline();

    crowded = stemLeafCrowded(n, rows);

    CString text = describe("A stem-and-leaf plot") + ", key " + keyStemValue.toLinearText(false, 0) +
                   " vertical bar " + keyLeafValue.toLinearText(false, 0) + " means " + keyValueText + ".  ";
    for (int j = 0; j < rowCount; ++j) {
        text += "Stem " + formatNumberGrouped((low + j) / h, false) + ": ";
        if (leaves[j].isEmpty())
            text += "no leaves";
        for (int i = 0; i < leaves[j].size(); ++i) {
            CString leafText;
            leafText.format(i > 0 ? ", %li" : "%li", long(leaves[j][i]));
            text += leafText;
        }
        text += ".  ";
    }
    text.trimTrailing(" ");
    setChartDescription(text);
    return true;
}
