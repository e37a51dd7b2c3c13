/*
 * Stores a table as rows of cells and draws it as one figure. Filling a cell grows the grid and
 * measures the content at once; drawing then takes column widths, row boxes with their cells,
 * horizontal lines and vertical lines in that order, with y falling from 0 at the top, and finally
 * shifts the figure to its anchor. Row copies and column views share the table's cell pointers, so
 * a change made to a cell through them reaches the table. Setting a border also switches on the
 * text descriptions.
 */
#include "mmathtable.h"

#include "mexpression.h"
#include "mlabel.h"
#include "mmathobject.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kAnswerColour = 200;
// A cell whose background is set to exactly this value gets no filled polygon.
constexpr int kNoBackground = 0xFFFFFF;
constexpr int kDefaultPadding = 36;

// Colour 0, width 0, pen code 0: no line.
MElementStyle emptyBorderStyle()
{
    return MElementStyle(0, 0, 0);
}

} // namespace

// MTableEntry -------------------------------------------------------------------------------------

MTableEntry::MTableEntry()
{
    setDefaults();
}

void MTableEntry::setDefaults()
{
    m_content.deleteAll();
    m_contentSize = MLayoutBox();
    m_name = CString();
    // An emptied cell still takes up its padding: 36 on each side gives 72 by 72.
    m_padding = MIntRect(kDefaultPadding, kDefaultPadding, kDefaultPadding, kDefaultPadding);
    m_verticalAlignment = TableAlignBaseline;
    m_horizontalAlignment = TableAlignLeft;
    for (MElementStyle* edge : {&m_borders.left, &m_borders.right, &m_borders.top, &m_borders.bottom}) {
        edge->setColor(0, 255);
        edge->setPenCode(0);
        edge->setWidth(0);
    }
    m_backgroundColor = kNoBackground;
}

void MTableEntry::setContent(const MMathList& content)
{
    m_content = content;
    updateSize();
}

void MTableEntry::updateSize()
{
    // paddedSize and toShape read this stored size and do not measure, so it has to be refreshed
    // whenever the content's size changes by another way than setContent.
    m_contentSize = m_content.measure();
}

bool MTableEntry::holdsAnswer() const
{
    for (int i = 0; i < m_content.count(); ++i) {
        if (m_content.at(i)->color() == kAnswerColour)
            return true;
    }
    return false;
}

MLayoutBox MTableEntry::paddedSize() const
{
    MLayoutBox box = m_contentSize;
    box.grow(m_padding.left + m_padding.right, m_padding.top + m_padding.bottom, m_padding.bottom);
    return box;
}

MShape* MTableEntry::toShape(const MPoint& topLeft, const MLayoutBox& cell) const
{
    auto* shape = new MShape(m_name);
    const int width = cell.width();
    const int height = cell.height();

    if (m_backgroundColor != kNoBackground) {
        auto* background = new MSimplePolygon(1, CString());
        background->addPoint(topLeft);
        background->addPoint(topLeft.x + width, topLeft.y);
        background->addPoint(topLeft.x + width, topLeft.y - height);
        background->addPoint(topLeft.x, topLeft.y - height);
        background->style().setColor(m_backgroundColor, 255);
        background->style().setWidth(0);
        shape->addChild(background);
    }

    const int left = m_padding.left;
    const int top = m_padding.top;
    const int right = m_padding.right;
    const int bottom = m_padding.bottom;
    const int contentWidth = m_contentSize.width();
    const int contentHeight = m_contentSize.height();

    // With a cell 500 wide, paddings of 36 and content 200 wide, x is 36 from the left edge when
    // left aligned, (500 - 72 - 200) / 2 + 36 = 150 when centred, and 500 - 36 - 200 = 264 when
    // right aligned.
    double x = topLeft.x + left;
    if (m_horizontalAlignment == TableAlignCentre)
        x = topLeft.x + (width - right - left - contentWidth) / 2 + left;
    else if (m_horizontalAlignment == TableAlignRight)
        x = topLeft.x + width - right - contentWidth;

    double y;
    // y is the label's top edge and falls downwards. In a cell 300 high with paddings of 36 and
    // content 100 high, the middle case goes 36 + 128 / 2 = 100 below the top and the bottom case
    // 300 - 100 - 36 = 164.
    switch (m_verticalAlignment) {
    case TableAlignTop:
        y = topLeft.y - top;
        break;
    case TableAlignMiddle:
        y = topLeft.y - (top + (height - bottom - contentHeight - top) / 2);
        break;
    case TableAlignBottom:
        y = topLeft.y + contentHeight + bottom - height;
        break;
    default:
        // Puts the content's baseline on the row's: with ascents of 200 and 260 the label starts
        // 60 below the top of the cell.
        y = topLeft.y + m_contentSize.ascent() - cell.ascent();
        break;
    }

    shape->addChild(new MLabel(m_content, MPoint(x, y), MLabel::AlignLeft | MLabel::AlignTop, CString()));
    return shape;
}

// MTableEntryList ---------------------------------------------------------------------------------

MTableEntryList::MTableEntryList(int ownsEntries)
    : m_ownsEntries(ownsEntries)
{
}

MTableEntryList::MTableEntryList(const MTableEntryList& other)
    : CObject(), m_ownsEntries(0)
{
    // The copy points at the same entries but does not own them, so they are left for the owning
    // list to delete. It must not be used after that list is gone.
    m_entries.addTailAll(other.m_entries);
}

MTableEntryList& MTableEntryList::operator=(const MTableEntryList& other)
{
    if (this == &other)
        return *this;
    deleteOwnedEntries();
    m_entries.removeAll();
    m_ownsEntries = 0;
    m_entries.addTailAll(other.m_entries);
    return *this;
}

MTableEntryList::~MTableEntryList()
{
    deleteOwnedEntries();
}

void MTableEntryList::deleteOwnedEntries()
{
    if (m_ownsEntries)
        destroyOwningObList(&m_entries);
}

MTableEntry* MTableEntryList::entryAt(int index) const
{
    // Border lookups ask for index -1 and for one past the end and count on getting null there.
    CPosition position = m_entries.findIndex(index);
    return position ? static_cast<MTableEntry*>(m_entries.valueAt(position)) : nullptr;
}

void MTableEntryList::extendTo(int count)
{
    while (m_entries.count() < count)
        append(new MTableEntry);
}

void MTableEntryList::clear()
{
    deleteOwnedEntries();
    m_entries.removeAll();
}

void MTableEntryList::append(MTableEntry* entry)
{
    // An owning list deletes the entry later; with any other list that stays the task of the real
    // owner.
    m_entries.addTail(entry);
}

template <typename Change>
static void forEachEntry(const CObList& entries, Change change)
{
    for (CPosition position = entries.headPosition(); position;)
        change(static_cast<MTableEntry*>(entries.next(position)));
}

void MTableEntryList::setLeftPadding(int value)
{
    forEachEntry(m_entries, [value](MTableEntry* e) { e->setLeftPadding(value); });
}

void MTableEntryList::setTopPadding(int value)
{
    forEachEntry(m_entries, [value](MTableEntry* e) { e->setTopPadding(value); });
}

void MTableEntryList::setRightPadding(int value)
{
    forEachEntry(m_entries, [value](MTableEntry* e) { e->setRightPadding(value); });
}

void MTableEntryList::setBottomPadding(int value)
{
    forEachEntry(m_entries, [value](MTableEntry* e) { e->setBottomPadding(value); });
}

void MTableEntryList::setPaddings(const MIntRect& padding)
{
    forEachEntry(m_entries, [&padding](MTableEntry* e) { e->setPadding(padding); });
}

void MTableEntryList::setHorizontalAlignment(int code)
{
    forEachEntry(m_entries, [code](MTableEntry* e) { e->setHorizontalAlignment(code); });
}

void MTableEntryList::setBackgroundColor(int colour)
{
    forEachEntry(m_entries, [colour](MTableEntry* e) { e->setBackgroundColor(colour); });
}

void MTableEntryList::updateSizes()
{
    forEachEntry(m_entries, [](MTableEntry* e) { e->updateSize(); });
}

MLayoutBox MTableRow::rowBox() const
{
    // Baseline cells are joined into one box, while the others count only by height. If the joined
    // box is 200 high and a middle-aligned cell needs 300, the missing 100 are added, with 50
    // passed as the last argument of grow.
    MLayoutBox box;
    int tallest = 0;
    for (int i = 0; i < count(); ++i) {
        const MTableEntry* entry = entryAt(i);
        const MLayoutBox padded = entry->paddedSize();
        if (entry->verticalAlignment() == TableAlignBaseline)
            box.joinHorizontallyInPlace(padded);
        else
            tallest = std::max(tallest, padded.height());
    }
    if (box.height() < tallest) {
        const int extra = tallest - box.height();
        box.grow(0, extra, extra / 2);
    }
    box.setWidth(0);
    return box;
}

MLayoutBox MTableColumn::columnBox() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, entryAt(i)->paddedSize().width());
    return MLayoutBox(widest, 0, 0);
}

// MMathTable --------------------------------------------------------------------------------------

MMathTable::MMathTable() = default;

MMathTable::~MMathTable()
{
    destroyOwningObList(&m_rows);
}

MTableRow* MMathTable::row(int index) const
{
    CPosition position = m_rows.findIndex(index);
    return position ? static_cast<MTableRow*>(m_rows.valueAt(position)) : nullptr;
}

int MMathTable::columnCount() const
{
    int longest = 0;
    for (CPosition position = m_rows.headPosition(); position;)
        longest = std::max(longest, static_cast<MTableRow*>(m_rows.next(position))->count());
    return longest;
}

void MMathTable::resize(int rows, int columns)
{
    // Only grows. After setEntry(0, 4) and setEntry(2, 1) on an empty table the first row has 5
    // cells and the other two have 2, so rows may differ in length and columnCount returns the
    // longest, 5.
    while (m_rows.count() < rows)
        m_rows.addTail(new MTableRow);
    for (CPosition position = m_rows.headPosition(); position;)
        static_cast<MTableRow*>(m_rows.next(position))->extendTo(columns);
}

MTableEntry* MMathTable::setEntry(int row, int column, const MMathList& content)
{
    if (row < 0 || column < 0)
        return nullptr;
    resize(row + 1, column + 1);
    MTableEntry* entry = entryAt(row, column);
    entry->setContent(content);
    return entry;
}

MTableEntry* MMathTable::entryAt(int row, int column) const
{
    const MTableRow* cells = this->row(row);
    return cells ? cells->entryAt(column) : nullptr;
}

MTableRow MMathTable::rowAt(int row) const
{
    const MTableRow* cells = this->row(row);
    // The copy shares the cell pointers, so setting a padding on it changes the table.
    return cells ? MTableRow(*cells) : MTableRow();
}

MTableColumn MMathTable::column(int column)
{
    MTableColumn view;
    if (column < 0)
        return view;
    for (CPosition position = m_rows.headPosition(); position;) {
        auto* cells = static_cast<MTableRow*>(m_rows.next(position));
        // Asking for a column has a side effect: short rows are filled up, so entry r of the view
        // belongs to row r. Asking for column 9 of a 3-column table widens it to 10.
        cells->extendTo(column + 1);
        view.append(cells->entryAt(column));
    }
    return view;
}

void MMathTable::setHorizontalAlignment(int code)
{
    for (CPosition position = m_rows.headPosition(); position;)
        static_cast<MTableRow*>(m_rows.next(position))->setHorizontalAlignment(code);
}

void MMathTable::setPaddings(const MIntRect& padding)
{
    for (CPosition position = m_rows.headPosition(); position;)
        static_cast<MTableRow*>(m_rows.next(position))->setPaddings(padding);
}

void MMathTable::setRowBorder(int firstColumn, int line, int count, const MElementStyle& style)
{
    // Set even when the call goes on to change nothing.
    m_bordersSet = 1;
    const int longest = columnCount();
    if (firstColumn < 0 || line < 0 || count <= 0)
        return;
    // Subtracting, instead of adding firstColumn and count, avoids overflow for a huge count. A
    // firstColumn past the end makes count zero or negative, and the loop does not run.
    if (count > longest - firstColumn)
        count = longest - firstColumn;
    const bool bottomLine = line == rowCount();
    MTableRow* cells = row(bottomLine ? line - 1 : line);
    if (!cells)
        return;
    for (int c = firstColumn; c < firstColumn + count; ++c) {
        if (MTableEntry* entry = cells->entryAt(c))
            (bottomLine ? entry->borders().bottom : entry->borders().top) = style;
    }
}

void MMathTable::setColumnBorder(int line, int firstRow, int count, const MElementStyle& style)
{
    m_bordersSet = 1;
    if (line < 0 || firstRow < 0 || count <= 0)
        return;
    count = std::min(count, rowCount() - firstRow);
    const int longest = columnCount();
    // Rows without cells have no last column to take a right edge.
    if (count <= 0 || (line == longest && longest == 0))
        return;
    const bool rightLine = line == longest;
    // column() also fills short rows, so each row in the range has a cell to take the style.
    const MTableColumn cells = column(rightLine ? longest - 1 : line);
    for (int r = firstRow; r < firstRow + count; ++r) {
        if (MTableEntry* entry = cells.entryAt(r))
            (rightLine ? entry->borders().right : entry->borders().left) = style;
    }
}

void MMathTable::setAllBorders(const MElementStyle& style)
{
    const int longest = columnCount();
    // There is one line more than there are rows. Inner lines are stored once, as the top or left
    // edge of the following cell; bottom and right edges are set only at the outside.
    for (int line = 0; line <= rowCount(); ++line)
        setRowBorder(0, line, longest, style);
    for (int line = 0; line <= longest; ++line)
        setColumnBorder(line, 0, rowCount(), style);
}

MElementStyle MMathTable::horizontalBorderStyle(int line, int column) const
{
    const MTableEntry* above = entryAt(line - 1, column);
    const MTableEntry* below = entryAt(line, column);
    // Two cells share this line and the wider style wins; on equal widths the lower cell does. A
    // bottom of 20 over a top of 15 gives the 20. At the outer lines just one cell exists and
    // decides alone.
    if (above && (!below || below->borders().top.width() < above->borders().bottom.width()))
        return above->borders().bottom;
    if (below)
        return below->borders().top;
    return emptyBorderStyle();
}

MElementStyle MMathTable::verticalBorderStyle(int row, int line) const
{
    const MTableEntry* before = entryAt(row, line - 1);
    const MTableEntry* after = entryAt(row, line);
    if (before && (!after || after->borders().left.width() < before->borders().right.width()))
        return before->borders().right;
    if (after)
        return after->borders().left;
    return emptyBorderStyle();
}

MSimpleLineSegment* MMathTable::verticalSegment(int row, int line, const MPoint& top, int height) const
{
    const MElementStyle style = verticalBorderStyle(row, line);
    if (style.width() <= 0)
        return nullptr;
    MPoint start = top;
    MPoint end(top.x, top.y - height);
    // Where no vertical line continues, the end covers half the crossing horizontal line.
    if (verticalBorderStyle(row - 1, line).width() == 0)
        start.y += std::max(horizontalBorderStyle(row, line).width(), horizontalBorderStyle(row, line - 1).width()) / 2;
    // If the horizontals on both sides are 20 and 15 wide, the end moves down by 10, which fills
    // the corner where they meet.
    if (verticalBorderStyle(row + 1, line).width() == 0)
        end.y -= std::max(horizontalBorderStyle(row + 1, line).width(),
                          horizontalBorderStyle(row + 1, line - 1).width()) / 2;
    auto* segment = new MSimpleLineSegment(start, end, CString());
    segment->setStyle(style);
    return segment;
}

MSimpleLineSegment* MMathTable::rightEdgeSegment(int row, int column, const MPoint& topLeft, int width,
                                                 int height) const
{
    return verticalSegment(row, column + 1, MPoint(topLeft.x + width, topLeft.y), height);
}

CString MMathTable::describe(int columns) const
{
    CString text;
    text.format("A table with %i rows and %i columns.", rowCount(), columns);
    for (int r = 0; r < rowCount(); ++r) {
        CString line;
        line.format("  Row %i: ", r + 1);
        for (int c = 0; c < columns; ++c) {
            const MTableEntry* entry = entryAt(r, c);
            CString cell;
            // An answer cell reads the same as an empty one, so the text does not give the answer
            // away. A cell reading 3 followed by an answer comes out as "Row 1: 3, blank."
            if (entry && !entry->holdsAnswer())
                cell = entry->content().accessibleText(1);
            if (cell.isEmpty())
                cell = "blank";
            if (c > 0)
                line += ", ";
            line += cell;
        }
        line += ".";
        text += line;
    }
    return text;
}

MShape* MMathTable::toShape()
{
    if (rowCount() == 0)
        return nullptr;
    const int columns = columnCount();
    const int rows = rowCount();

    // This must come before the cells are drawn: column() fills short rows, so every row then has
    // an entry at each index below columns and the pointers used later are not null.
    std::vector<int> widths(columns);
    for (int c = 0; c < columns; ++c)
        widths[c] = column(c).columnBox().width();

    auto* figure = new MShape(CString());

    // Cells, row by row from the top.
    std::vector<MLayoutBox> rowBoxes;
    rowBoxes.reserve(rows);
    int y = 0;
    int total = 0;
    for (int r = 0; r < rows; ++r) {
        const MTableRow* cells = row(r);
        MLayoutBox box = cells->rowBox();
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            // The row's height and ascent stay, so the cells of a row share a baseline while the
            // width follows the column.
            box.setWidth(widths[c]);
            const MTableEntry* entry = cells->entryAt(c);
            MShape* cellFigure = entry->toShape(MPoint(x, y), box);
            if (m_bordersSet && entry->holdsAnswer()) {
                CString text;
                text.format("Row %i, column %i: ", r + 1, c + 1);
                text += entry->content().accessibleText(1);
                text += ".";
                cellFigure->setDescription(text);
                cellFigure->style().setColor(kAnswerColour, 255);
            }
            figure->addChild(cellFigure);
            x += widths[c];
        }
        rowBoxes.push_back(box);
        y -= box.height();
        total += box.height();
    }

    // Horizontal lines: the top of every row, then the bottom of the last.
    y = 0;
    for (int line = 0; line <= rows; ++line) {
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            const MElementStyle style = horizontalBorderStyle(line, c);
            if (style.width() >= 1) {
                auto* segment = new MSimpleLineSegment(MPoint(x, y), MPoint(x + widths[c], y), CString());
                segment->setStyle(style);
                figure->addChild(segment);
            }
            x += widths[c];
        }
        if (line < rows)
            y -= rowBoxes[line].height();
    }

    // Vertical lines, row by row; the last one is the right edge of the last column.
    if (columns > 0) {
        y = 0;
        for (int r = 0; r < rows; ++r) {
            const int height = rowBoxes[r].height();
            int x = 0;
            for (int c = 0; c <= columns; ++c) {
                MSimpleLineSegment* segment = nullptr;
                if (c < columns) {
                    segment = verticalSegment(r, c, MPoint(x, y), height);
                    x += widths[c];
                } else {
                    const int last = widths[columns - 1];
                    segment = rightEdgeSegment(r, columns - 1, MPoint(x - last, y), last, height);
                }
                if (segment)
                    figure->addChild(segment);
            }
            y -= height;
        }
    }

    // The figure spans y from 0 down to -total here, so a shift of total puts its bottom at 0; the
    // default leaves the top at 0.
    switch (m_anchorMode) {
    case TableAnchorBottom:
        figure->translate(0, total);
        break;
    case TableAnchorBaseline:
        figure->translate(0, rowBoxes.front().ascent());
        break;
    case TableAnchorMiddle:
        figure->translate(0, total / 2);
        break;
    case TableAnchorMathAxis: {
        MMathObject x(MExpression("x"));
        const int ascent = x.measure().ascent();
        // For an ascent of 120 and a total of 600 the shift is 44 + 300 = 344, which leaves the
        // middle of the table 44 above y 0. Multiplying before dividing matters, as 11 / 30 alone
        // is 0 in integers.
        figure->translate(0, ascent * 11 / 30 + total / 2);
        break;
    }
    default:
        break;
    }

    figure->setLayoutMode(MShape::KeepOwnCoordinates);
    if (m_bordersSet)
        figure->setDescription(describe(columns));
    return figure;
}

MMathList MMathTable::toMathList()
{
    MMathList list;
    // toShape returns null only for a table without rows, which gets a text in place of a figure.
    if (MShape* figure = toShape())
        list.appendShape(figure);
    else
        list.append(MMathObject("<Table Empty>"));
    return list;
}
