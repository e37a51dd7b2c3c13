#pragma once

#include "coblist.h"
#include "cobject.h"
#include "cstring.h"
#include "melementstyle.h"
#include "mintgeometry.h"
#include "mlayoutbox.h"
#include "mmathlist.h"
#include "mpoint.h"

#include <cstdint>

class MMathTable;
class MShape;
class MSimpleLineSegment;

// Vertical placement of a cell's content in its row.
enum MTableVerticalAlignment : int {
    TableAlignBaseline = 1,
    TableAlignMiddle = 2,
    TableAlignTop = 3,
    TableAlignBottom = 4,
};

// Horizontal placement of a cell's content in its column.
enum MTableHorizontalAlignment : int {
    TableAlignLeft = 1,
    TableAlignCentre = 2,
    TableAlignRight = 3,
};

// Where the table's figure sits on the surrounding text line; any other value keeps the figure's
// top-left corner on (0, 0).
enum MTableAnchorMode : int {
    TableAnchorMiddle = -20,
    TableAnchorBottom = -30,
    TableAnchorBaseline = -40,   // the first row's baseline on the text baseline
    TableAnchorMathAxis = -50,
};

// The four edge lines of a cell; a width below 1 draws no line.
class MTableEntryBorder : public CObject
{
public:
    MElementStyle left;
    MElementStyle right;
    MElementStyle top;
    MElementStyle bottom;
};

// One cell of a math table: a math list with its measured size, paddings, alignments, borders and
// background colour.
class MTableEntry : public CObject
{
public:
    // A default cell (setDefaults).
    MTableEntry();

    // Empty content, zero size, empty name, 36 twips of padding all round, baseline and left
    // alignment, black borders of width 0, no background (0xFFFFFF).
    void setDefaults();

    const MMathList& content() const { return m_content; }
    // Content = a copy of the list, measured again.
    void setContent(const MMathList& content);
    const MLayoutBox& contentSize() const { return m_contentSize; }
    void setContentSize(const MLayoutBox& size) { m_contentSize = size; }
    // Measures the content on a scratch context and keeps its size.
    void updateSize();

    // The name of the cell's sub-figure.
    const CString& name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }

    // {left, top, right, bottom} in twips.
    const MIntRect& padding() const { return m_padding; }
    void setPadding(const MIntRect& padding) { m_padding = padding; }
    void setLeftPadding(int value) { m_padding.left = value; }
    void setTopPadding(int value) { m_padding.top = value; }
    void setRightPadding(int value) { m_padding.right = value; }
    void setBottomPadding(int value) { m_padding.bottom = value; }

    int verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(int code) { m_verticalAlignment = code; }
    int horizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(int code) { m_horizontalAlignment = code; }

    MTableEntryBorder& borders() { return m_borders; }
    const MTableEntryBorder& borders() const { return m_borders; }

    // 0x00BBGGRR; 0xFFFFFF means no background.
    int backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(int colour) { m_backgroundColor = colour; }

    // Some item of the content has the answer colour.
    bool holdsAnswer() const;

    // The content size with the paddings: width + left + right, height + top + bottom,
    // descent + bottom.
    MLayoutBox paddedSize() const;

    // The cell's figure with its top-left corner at topLeft in a cell of cell.width() by
    // cell.height() whose baseline lies cell.descent() above the bottom (caller owns it).
    MShape* toShape(const MPoint& topLeft, const MLayoutBox& cell) const;

private:
    MMathList m_content;
    MLayoutBox m_contentSize;
    CString m_name;
    MIntRect m_padding;
    std::int32_t m_verticalAlignment = TableAlignBaseline;
    std::int32_t m_horizontalAlignment = TableAlignLeft;
    MTableEntryBorder m_borders;
    std::int32_t m_backgroundColor = 0xFFFFFF;
};

// A list of cells. A row owns its cells; a column (and any copy of a list) is a view of cells
// owned by rows. The setters change every cell of the list.
class MTableEntryList : public CObject
{
    friend class MMathTable;

public:
    // Copying gives a view of the other list's cells; the target first deletes the cells it owns.
    MTableEntryList(const MTableEntryList& other);
    MTableEntryList& operator=(const MTableEntryList& other);
    ~MTableEntryList() override;

    int count() const { return m_entries.count(); }
    int ownsEntries() const { return m_ownsEntries; }
    // Null out of range.
    MTableEntry* entryAt(int index) const;
    // Appends default cells until there are count of them.
    void extendTo(int count);
    // Deletes the cells when owning, then empties the list.
    void clear();

    void setLeftPadding(int value);
    void setTopPadding(int value);
    void setRightPadding(int value);
    void setBottomPadding(int value);
    void setPaddings(const MIntRect& padding);
    void setHorizontalAlignment(int code);
    // 0x00BBGGRR.
    void setBackgroundColor(int colour);
    // Every cell measures its content again.
    void updateSizes();

protected:
    explicit MTableEntryList(int ownsEntries);

    // Appends the cell; an owning list takes it over.
    void append(MTableEntry* entry);

private:
    void deleteOwnedEntries();

    CObList m_entries;
    std::int32_t m_ownsEntries = 1;
};

// A row of a table; owns its cells unless it is a copy.
class MTableRow : public MTableEntryList
{
public:
    MTableRow() : MTableEntryList(1) {}
    MTableRow(const MTableRow& other) = default;
    MTableRow& operator=(const MTableRow& other) = default;

    // The row's height and descent (width 0): baseline-aligned cells share one baseline and the
    // row is at least as tall as its tallest other cell, half of the extra going below.
    MLayoutBox rowBox() const;
};

// A view of one column's cells.
class MTableColumn : public MTableEntryList
{
public:
    MTableColumn() : MTableEntryList(0) {}
    MTableColumn(const MTableColumn& other) = default;
    MTableColumn& operator=(const MTableColumn& other) = default;

    // (the largest padded width, 0, 0).
    MLayoutBox columnBox() const;
};

// A grid of math cells that lays itself out into a figure with border lines and spoken
// descriptions. A transient builder: filled, turned into a figure and thrown away.
class MMathTable
{
public:
    MMathTable();
    ~MMathTable();
    MMathTable(const MMathTable&) = delete;
    MMathTable& operator=(const MMathTable&) = delete;

    int rowCount() const { return m_rows.count(); }
    // The largest row length.
    int columnCount() const;

    int anchorMode() const { return m_anchorMode; }
    void setAnchorMode(int mode) { m_anchorMode = mode; }
    // 1 once a border setter has run.
    int bordersSet() const { return m_bordersSet; }

    // Adds rows up to rows and cells up to columns in every row; nothing is removed.
    void resize(int rows, int columns);
    // The cell, after adding rows and cells as needed; null for a negative index.
    MTableEntry* setEntry(int row, int column, const MMathList& content);
    // Null out of range.
    MTableEntry* entryAt(int row, int column) const;
    // A view of the row's cells; an empty row out of range.
    MTableRow rowAt(int row) const;
    // A view of the column's cells, after extending every row to reach it; empty for a negative index.
    MTableColumn column(int column);

    void setHorizontalAlignment(int code);
    void setPaddings(const MIntRect& padding);

    // Top edges of cells firstColumn… of row line (line rowCount: bottom edges of the last row).
    void setRowBorder(int firstColumn, int line, int count, const MElementStyle& style);
    // Left edges of cells firstRow… of column line (line = the largest row length: right edges of
    // the last column).
    void setColumnBorder(int line, int firstRow, int count, const MElementStyle& style);
    // Every row line and every column line.
    void setAllBorders(const MElementStyle& style);

    // The style drawn along horizontal line `line` (the top of row line) above column `column`:
    // the wider of the two cells' edges, the lower cell's on a tie.
    MElementStyle horizontalBorderStyle(int line, int column) const;
    // The style drawn along vertical line `line` (the left of column line) beside row `row`: the
    // wider of the two cells' edges, the right cell's on a tie.
    MElementStyle verticalBorderStyle(int row, int line) const;

    // The laid-out figure (caller owns it); null for a table without rows.
    MShape* toShape();
    // A one-item list holding the figure, or the text "<Table Empty>".
    MMathList toMathList();

private:
    MTableRow* row(int index) const;
    // The segment along vertical line `line` beside row `row` from top down by height; null
    // without a line there.
    MSimpleLineSegment* verticalSegment(int row, int line, const MPoint& top, int height) const;
    // The segment along the right edge of column `column`, whose top-left corner is topLeft.
    MSimpleLineSegment* rightEdgeSegment(int row, int column, const MPoint& topLeft, int width, int height) const;
    CString describe(int columns) const;

    CObList m_rows;
    std::int32_t m_anchorMode = TableAnchorBaseline;
    std::int32_t m_bordersSet = 0;
};
