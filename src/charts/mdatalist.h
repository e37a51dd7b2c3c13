#pragma once

#include "mchart.h"
#include "mmathlist.h"

class MMathTable;

// The raw values as a compact table: an unlabelled set in a grid filled row by row, a labelled
// set (one label per value) as label/value pairs split into groups side by side (layout 1) or
// stacked (any other layout), with a header when an axis name is set.
class MDataList : public MChart
{
public:
    // Labels from the set; a set with one label per value also gives title, item and value names,
    // any other its displayTitle.
    explicit MDataList(MRealWorldData& data);
    explicit MDataList(QList<double>* values);
    ~MDataList() override;
    // A data list's description (its own, or a stored copy's) read back: title, axis names, values and labels.
    static bool read(const MShape& stored, MChartReading* out);

    // The table with n columns (groups); null without values, for n ≤ 0, or for a labelled list
    // with fewer values than n. The caller owns it.
    MShape* makeTable(int n) const;
    bool buildWithColumns(int n);
    // The most columns whose table stays narrower than the width; one column when two do not fit.
    bool buildToWidth(double inches);
    void addTitle();
    void describe();

    // Alignment codes of value and label cells (1 left, 2 centre, 3 right).
    int valueAlignment = 3;
    int labelAlignment = 1;
    // Points.
    int fontSize = 10;
    bool numbersAsText = true;
    int layout = 1;
    // {left, top, right, bottom} twips of every cell of a labelled list, when not 36 all round.
    MIntRect cellPadding{36, 36, 36, 36};

private:
    bool isLabelled() const;
    // A value as grouped text or as a number, at the font size.
    MMathList valueCell(double v) const;
    // The value and label cells, made and measured once for every column count tried.
    void prepareCells() const;
    MShape* makePlainTable(int n) const;
    MShape* makeLabelledTable(int n) const;
    void fillPlainTable(MMathTable& table, int n) const;
    // False for fewer values than groups.
    bool fillLabelledTable(MMathTable& table, int n) const;
    // The summed widths of the columns of the table with n columns, without drawing it; -1 when
    // makeTable(n) makes none.
    int tableWidthEstimate(int n) const;
    // Takes the table's children and finishes the chart.
    void finishBuild(MShape* table);

    // What the cells were made from.
    mutable QList<double> m_cellValues;
    mutable QList<QString> m_cellLabels;
    mutable int m_cellFontSizes[2] = {0, 0};
    mutable bool m_cellNumbersAsText = true;
    mutable CString m_cellHeadings[2];
    mutable QList<MMathList> m_valueCells;
    mutable QList<MMathList> m_labelCells;
    mutable MMathList m_headingCells[2];
};
