/*
 * Builds small tables cell by cell and checks the sizes, border choices, figures, drawn strokes
 * and spoken descriptions that come out of them. Cells hold either texts or line figures of known
 * size, so coordinates can be worked out by hand from the content boxes and the default paddings
 * of 36. Most geometry checks follow one path: fill the table, set borders or alignment, call
 * toShape, then read the direct children of the figure. Two tests go on to draw the figure into a
 * recording sink. Y grows upwards throughout, so lower rows have more negative coordinates. Math
 * classes must be registered before the first table is made.
 */
#include "mathclasses.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

// Lets MLayoutBox, and lists of it, travel through the QVariant based columns that
// QTest::addColumn and QFETCH use.
Q_DECLARE_METATYPE(MLayoutBox)

namespace {

// Content whose box is w wide and h high with descent d (a figure kept on its own coordinates).
MMathList box(int w, int h, int d)
{
    auto* shape = new MShape;
    // The segment's ends are inclusive, hence the - 1: box(100, 300, 60) runs from (0, -60) to
    // (99, 239), which covers 100 units across and 300 up.
    shape->addChild(new MSimpleLineSegment(0, -d, w - 1, h - d - 1));
    shape->setLayoutMode(MShape::KeepOwnCoordinates);
    MMathList list;
    list.appendShape(shape);
    return list;
}

// Built from a plain string, not from an MExpression, so the item is of the text kind and its
// content reads back unchanged through toPlainText.
MMathList text(const char* s)
{
    return MMathList(MMathObject(s));
}

// A rows × columns table whose every cell holds a 100 × 300 box with descent 60: with the default
// paddings each cell is 172 wide, each row 372 high with ascent 276.
void fillBoxes(MMathTable& table, int rows, int columns)
{
    // The table may start empty, because setEntry grows it as needed. The sizes come from 36 + 100
    // + 36 = 172, 36 + 300 + 36 = 372, and an ascent of 300 - 60 + 36 = 276, which leaves 96 below
    // the baseline.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            table.setEntry(r, c, box(100, 300, 60));
    }
}

// The width comes first here but second in MElementStyle. Colours are packed with blue in the high
// byte, so 0xFF0000 is drawn as QColor(0, 0, 255).
MElementStyle lineStyle(int width, int colour = 0)
{
    return MElementStyle(colour, width, 0);
}

// The figure's direct children of one class, in order.
template <typename T>
QList<T*> childrenOf(const MShape& figure)
{
    // Objects of classes derived from T match too, and the search does not go down into nested
    // figures. Child order is kept, which lets callers pick a cell by its index.
    QList<T*> found;
    for (MGeometryElement* child : figure.children()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found << typed;
    }
    return found;
}

// Given a table's figure this yields the border lines alone: the segments made by box() sit
// deeper, inside the cell figures, and are not direct children.
QList<QLineF> segmentLines(const MShape& figure)
{
    QList<QLineF> lines;
    for (const MSimpleLineSegment* s : childrenOf<MSimpleLineSegment>(figure))
        lines << QLineF(s->start().x, s->start().y, s->end().x, s->end().y);
    return lines;
}

// Null unless there is exactly one label, so callers check the result with QVERIFY before they use
// it.
MLabel* labelOf(MShape* cellFigure)
{
    const QList<MLabel*> labels = childrenOf<MLabel>(*cellFigure);
    return labels.size() == 1 ? labels.first() : nullptr;
}

// Which edges of a 2 × 3 table carry a line: one letter per cell and edge kind, row by row.
QString edgeMap(const MMathTable& table, char edge)
{
    // For example "..x/..." means that only the third cell of the first row has a line on that
    // edge. Each cell up to columnCount() is dereferenced, so the table must be rectangular, as it
    // is after resize(2, 3); a ragged one would give a null entry.
    QString map;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (r > 0)
            map += '/';
        for (int c = 0; c < table.columnCount(); ++c) {
            const MTableEntry* e = table.entryAt(r, c);
            const MTableEntryBorder& b = e->borders();
            // Any letter other than t, b and l selects the right edge.
            const MElementStyle& s = edge == 't' ? b.top : edge == 'b' ? b.bottom : edge == 'l' ? b.left : b.right;
            map += s.width() > 0 ? 'x' : '.';
        }
    }
    return map;
}

struct Extents
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Measured from origin (0, 0), so the results are in the figure's own coordinates and show how far
// the anchor mode has moved it.
Extents extentsOf(const MShape& figure)
{
    Extents e;
    figure.extents(MIntPoint(0, 0), e.minX, e.maxX, e.minY, e.maxY, 0);
    return e;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each test
// builds its own tables, so no test relies on what another one left behind.
class TstMathTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test slot.
    void initTestCase() { registerMathClasses(); }

    // A table without rows has no figure at all, so toMathList falls back to a single text item
    // instead of returning an empty list.
    void emptyTable()
    {
        MMathTable table;
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(table.anchorMode(), -40);
        QCOMPARE(table.bordersSet(), 0);
        QVERIFY(table.toShape() == nullptr);
        MMathList list = table.toMathList();
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0)->kind(), int(MathObjectText));
        QCOMPARE(*list.at(0)->text(), CString("<Table Empty>"));
    }

    // Border setters on tables without cells change nothing, and the figure is empty.
    void bordersOnTablesWithoutCells_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << 0;
        QTest::newRow("rows without cells") << 2;
    }
    void bordersOnTablesWithoutCells()
    {
        QFETCH(int, rows);
        MMathTable table;
        // Rows can exist without cells. That is a different state from no rows: it still gives a
        // figure, though one without children.
        table.resize(rows, 0);
        const MElementStyle s = lineStyle(10);
        table.setRowBorder(0, 0, 5, s);
        table.setRowBorder(0, rows, 5, s);
        table.setColumnBorder(0, 0, 5, s);
        table.setAllBorders(s);
        // The flag records that a border setter was called, not that some edge received a line.
        QCOMPARE(table.bordersSet(), 1);
        QCOMPARE(table.columnCount(), 0);
        std::unique_ptr<MShape> figure(table.toShape());
        QCOMPARE(figure != nullptr, rows > 0);
        if (figure) {
            QCOMPARE(figure->childCount(), 0);
            // The description is written because the border flag is set. With no cells to list,
            // nothing stands between the colon and the full stop of each row.
            QCOMPARE(figure->description(), CString("A table with 2 rows and 0 columns.  Row 1: .  Row 2: ."));
        }
    }

    void indexesOutsideTheTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("negative row") << -1 << 0;
        QTest::newRow("negative column") << 0 << -1;
        QTest::newRow("row past the end") << 2 << 0;
        QTest::newRow("column past the end") << 1 << 3;
        QTest::newRow("far away") << 1000000 << 1000000;
    }
    void indexesOutsideTheTable()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        MMathTable table;
        table.resize(2, 3);
        QVERIFY(table.entryAt(row, column) == nullptr);
        QVERIFY(table.rowAt(row).entryAt(column) == nullptr);
        QCOMPARE(table.horizontalBorderStyle(row + 5, column).width(), 0);
        QCOMPARE(table.verticalBorderStyle(row, column + 5).width(), 0);
        // Tried for negative indexes only, since setEntry grows the table for indexes past the end
        // and the counts below would no longer hold.
        if (row < 0 || column < 0)
            QVERIFY(table.setEntry(row, column, text("a")) == nullptr);
        // Nothing above grows the table.
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.columnCount(), 3);
        // Asking for a column can add cells to rows that are too short, so the column count is
        // checked again after the request for column -1.
        QCOMPARE(table.column(-1).count(), 0);
        QCOMPARE(table.columnCount(), 3);
    }

    void setEntryGrowsTheTable()
    {
        MMathTable table;
        table.setEntry(0, 0, text("a"));
        // The table has one cell at this point; this call adds two rows and a second column.
        MTableEntry* entry = table.setEntry(2, 1, box(100, 300, 60));
        QVERIFY(entry);
        QCOMPARE(entry, table.entryAt(2, 1));
        QCOMPARE(table.rowCount(), 3);
        // Growth covers the rows before the target as well: row 0 had one cell and now has two. It
        // goes no further than the requested column, so a later setEntry(1, 0) below a longer row
        // leaves row 1 short, which other tests here use.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(table.rowAt(r).count(), 2);
        // The content is a copy, measured.
        QCOMPARE(entry->contentSize(), MLayoutBox(100, 300, 60));
        QCOMPARE(entry->content().count(), 1);
        QCOMPARE(table.entryAt(0, 0)->content().toPlainText(), CString("a"));
        // Resizing never shrinks.
        table.resize(1, 1);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.columnCount(), 2);
    }

    void newCellDefaults()
    {
        MTableEntry e;
        QVERIFY(e.content().isEmpty());
        QCOMPARE(e.contentSize(), MLayoutBox());
        QCOMPARE(e.padding(), MIntRect(36, 36, 36, 36));
        QCOMPARE(e.verticalAlignment(), 1);
        QCOMPARE(e.horizontalAlignment(), 1);
        // White stands for no background: a cell left at this value gets no polygon in its figure.
        QCOMPARE(e.backgroundColor(), 0xFFFFFF);
        for (const MElementStyle* s : {&e.borders().left, &e.borders().right, &e.borders().top, &e.borders().bottom}) {
            QCOMPARE(s->width(), 0);
            QCOMPARE(s->penCode(), 0x2200);
            QCOMPARE(s->color(), QColor(0, 0, 0, 255));
        }
        // The content is empty, so only the paddings count: 36 + 36 in both directions, with the
        // bottom 36 below the baseline.
        QCOMPARE(e.paddedSize(), MLayoutBox(72, 72, 36));
    }

    // Rows and columns handed out are views: setters reach the table's cells, and a view going
    // away leaves them alone.
    void viewsChangeTheTablesCells()
    {
        MMathTable table;
        table.setEntry(0, 2, text("a"));   // row 0: three cells
        table.setEntry(1, 0, text("b"));
        {
            // The inner scopes end the life of each view before the checks, which shows that the
            // changes live in the table's cells and that destroying a view does not delete them.
            MTableRow row = table.rowAt(1);
            QCOMPARE(row.ownsEntries(), 0);
            row.setBackgroundColor(0x00FF00);
            row.setLeftPadding(5);
        }
        {
            // Row 1 has a single cell here, so taking column 1 gives it a second one. The view
            // therefore holds one cell for each of the two rows.
            MTableColumn column = table.column(1);
            QCOMPARE(column.count(), 2);
            column.setHorizontalAlignment(3);
            column.setTopPadding(7);
        }
        QCOMPARE(table.entryAt(1, 0)->backgroundColor(), 0x00FF00);
        QCOMPARE(table.entryAt(0, 0)->backgroundColor(), 0xFFFFFF);
        // The rectangle lists left, top, right, bottom: the left padding of 5 is the first value,
        // and the top padding of 7 set through the column is the second one below.
        QCOMPARE(table.entryAt(1, 0)->padding(), MIntRect(5, 36, 36, 36));
        QCOMPARE(table.entryAt(0, 1)->horizontalAlignment(), 3);
        // Row 1 had one cell; the column view added the second after the row's setters ran.
        QCOMPARE(table.rowAt(1).count(), 2);
        QCOMPARE(table.entryAt(1, 1)->padding(), MIntRect(36, 7, 36, 36));
        QCOMPARE(table.entryAt(0, 0)->horizontalAlignment(), 1);
        QCOMPARE(table.entryAt(1, 0)->content().toPlainText(), CString("b"));

        // Setters on the table itself reach every cell and replace what was set through a view
        // earlier.
        table.setPaddings(MIntRect(1, 2, 3, 4));
        table.setHorizontalAlignment(2);
        QCOMPARE(table.entryAt(1, 1)->padding(), MIntRect(1, 2, 3, 4));
        QCOMPARE(table.entryAt(0, 0)->horizontalAlignment(), 2);
    }

    void assigningAListMakesAView()
    {
        MTableRow owner;
        owner.extendTo(2);
        QCOMPARE(owner.ownsEntries(), 1);
        // Assignment normally drops the row's own cells and turns it into a view. Assigning a row
        // to itself has to be recognised first, or it would delete the very cells it is about to
        // show.
        const MTableRow& same = owner;
        owner = same;   // keeps its cells
        QCOMPARE(owner.ownsEntries(), 1);
        QCOMPARE(owner.count(), 2);

        MMathTable table;
        table.setEntry(0, 0, text("a"));
        MTableRow view = table.rowAt(0);
        owner = view;   // deletes its own two cells, then shows the table's
        QCOMPARE(owner.ownsEntries(), 0);
        QCOMPARE(owner.count(), 1);
        // The same pointer, not an equal copy: the row now shows the table's own cell.
        QCOMPARE(owner.entryAt(0), table.entryAt(0, 0));
        owner.clear();   // a view never deletes
        QCOMPARE(table.entryAt(0, 0)->content().toPlainText(), CString("a"));
    }

    void updateSizesMeasuresAgain()
    {
        MMathTable table;
        MTableEntry* e = table.setEntry(0, 0, box(100, 300, 60));
        // The content size is stored in the cell, not worked out on each read, so a wrong value
        // stays until updateSizes measures the content again.
        e->setContentSize(MLayoutBox(1, 2, 1));
        table.column(0).updateSizes();
        QCOMPARE(e->contentSize(), MLayoutBox(100, 300, 60));
    }

    void rowBox_data()
    {
        // Each cell: content box (already measured) and vertical alignment; paddings 36.
        QTest::addColumn<QList<MLayoutBox>>("contents");
        QTest::addColumn<QList<int>>("alignments");
        // The expected width is 0 in every case: a row's box carries only height and descent,
        // while the width comes from the columns.
        QTest::addColumn<MLayoutBox>("expected");
        QTest::newRow("empty row") << QList<MLayoutBox>() << QList<int>() << MLayoutBox(0, 0, 0);
        // Padded (172, 372, 96) and (122, 272, 136): the larger ascent 276 and descent 136.
        QTest::newRow("baselines") << QList<MLayoutBox>{MLayoutBox(100, 300, 60), MLayoutBox(50, 200, 100)}
                                   << QList<int>{1, 1} << MLayoutBox(0, 412, 136);
        // A top-aligned cell of padded height 600 adds 188, half of it below the baseline.
        QTest::newRow("taller top cell")
            << QList<MLayoutBox>{MLayoutBox(100, 300, 60), MLayoutBox(50, 200, 100), MLayoutBox(10, 528, 0)}
            << QList<int>{1, 1, 3} << MLayoutBox(0, 600, 230);
        // Padded, the centred cell is 100 + 72 = 172 high. That fits within the 372 of the
        // baseline cell, so the row box is not changed by it.
        QTest::newRow("shorter centred cell")
            << QList<MLayoutBox>{MLayoutBox(100, 300, 60), MLayoutBox(10, 100, 0)} << QList<int>{1, 2}
            << MLayoutBox(0, 372, 96);
        // Without baseline cells the row is the tallest cell, half of it (rounded down) below.
        QTest::newRow("no baseline cells") << QList<MLayoutBox>{MLayoutBox(10, 429, 0), MLayoutBox(10, 100, 0)}
                                           << QList<int>{4, 2} << MLayoutBox(0, 501, 250);
    }
    void rowBox()
    {
        QFETCH(QList<MLayoutBox>, contents);
        QFETCH(QList<int>, alignments);
        QFETCH(MLayoutBox, expected);
        // A row on its own owns its cells, so no table is needed. The sizes are set directly and
        // no content is built; rowBox adds each cell's default paddings to them.
        MTableRow row;
        row.extendTo(contents.size());
        for (int i = 0; i < contents.size(); ++i) {
            row.entryAt(i)->setContentSize(contents[i]);
            row.entryAt(i)->setVerticalAlignment(alignments[i]);
        }
        QCOMPARE(row.rowBox(), expected);
    }

    void columnBox()
    {
        MMathTable table;
        QCOMPARE(table.column(0).columnBox(), MLayoutBox(0, 0, 0));
        table.setEntry(0, 0, box(100, 300, 60));
        table.setEntry(1, 0, box(250, 100, 0));
        table.entryAt(1, 0)->setRightPadding(4);
        // The widest padded cell decides: 36 + 250 + 4 = 290 against 36 + 100 + 36 = 172. Height
        // and descent stay 0, the counterpart of the row box without a width.
        QCOMPARE(table.column(0).columnBox(), MLayoutBox(290, 0, 0));
    }

    // The wider of the two edges meeting on a line wins; on a tie the lower (right) cell's.
    void borderResolution_data()
    {
        QTest::addColumn<int>("first");    // bottom of the upper / right of the left cell
        QTest::addColumn<int>("second");   // top of the lower / left of the right cell
        QTest::addColumn<int>("winner");   // 1 first, 2 second
        QTest::newRow("equal widths") << 10 << 10 << 2;
        QTest::newRow("first wider") << 20 << 10 << 1;
        QTest::newRow("second wider") << 10 << 20 << 2;
        // Two absent lines are a tie as well, so the lower or right cell's style comes back; its
        // colour shows which one it was even though its width is 0.
        QTest::newRow("both without line") << 0 << 0 << 2;
    }
    void borderResolution()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, winner);
        // Indexed by the winner column, so entry 0 only fills the place before 1 and 2. With
        // widths 20 and 10 the winner is 1 and the resolved line must have colour 0x0000FF.
        const int colours[] = {0, 0x0000FF, 0x00FF00};
        MMathTable table;
        table.resize(2, 2);
        table.entryAt(0, 0)->borders().bottom = lineStyle(first, colours[1]);
        table.entryAt(1, 0)->borders().top = lineStyle(second, colours[2]);
        table.entryAt(0, 0)->borders().right = lineStyle(first, colours[1]);
        table.entryAt(0, 1)->borders().left = lineStyle(second, colours[2]);
        QCOMPARE(table.horizontalBorderStyle(1, 0).colorBgr(), colours[winner]);
        QCOMPARE(table.verticalBorderStyle(0, 1).colorBgr(), colours[winner]);
        // Outer lines have one cell only.
        table.entryAt(1, 0)->borders().bottom = lineStyle(3, 0x123456);
        table.entryAt(0, 1)->borders().right = lineStyle(4, 0x654321);
        QCOMPARE(table.horizontalBorderStyle(2, 0).colorBgr(), 0x123456);
        QCOMPARE(table.verticalBorderStyle(0, 2).colorBgr(), 0x654321);
        QCOMPARE(table.horizontalBorderStyle(0, 0), table.entryAt(0, 0)->borders().top);
    }

    void rowBorder_data()
    {
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tops");
        QTest::addColumn<QString>("bottoms");
        QTest::newRow("count cut to the row") << 2 << 0 << 5 << "..x/..." << ".../...";
        QTest::newRow("inner line") << 0 << 1 << 2 << ".../xx." << ".../...";
        QTest::newRow("bottom line") << 1 << 2 << 2 << ".../..." << ".../.xx";
        QTest::newRow("beyond the last row") << 0 << 3 << 3 << ".../..." << ".../...";
        QTest::newRow("first column past the end") << 3 << 0 << 3 << ".../..." << ".../...";
        QTest::newRow("negative column") << -1 << 0 << 3 << ".../..." << ".../...";
        QTest::newRow("negative line") << 0 << -1 << 3 << ".../..." << ".../...";
        QTest::newRow("no count") << 0 << 0 << 0 << ".../..." << ".../...";
        // First column plus count, 1 + 2147483647, does not fit in an int, so the count has to be
        // cut to the row without forming that sum.
        QTest::newRow("huge count") << 1 << 0 << 2147483647 << ".xx/..." << ".../...";
    }
    void rowBorder()
    {
        QFETCH(int, firstColumn);
        QFETCH(int, line);
        QFETCH(int, count);
        QFETCH(QString, tops);
        QFETCH(QString, bottoms);
        MMathTable table;
        table.resize(2, 3);
        table.setRowBorder(firstColumn, line, count, lineStyle(10));
        // Set even for the ranges that are rejected and leave every edge empty.
        QCOMPARE(table.bordersSet(), 1);
        QCOMPARE(edgeMap(table, 't'), tops);
        QCOMPARE(edgeMap(table, 'b'), bottoms);
        QCOMPARE(edgeMap(table, 'l'), QString(".../..."));
    }

    // The same scheme turned by a quarter: a column line is stored as the left edge of the cells
    // after it, and only the line past the last column goes to right edges. A count of 9 from row
    // 1 is cut to the one row that remains.
    void columnBorder_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lefts");
        QTest::addColumn<QString>("rights");
        QTest::newRow("inner line") << 1 << 0 << 2 << ".x./.x." << ".../...";
        QTest::newRow("count cut to the rows") << 0 << 1 << 9 << ".../x.." << ".../...";
        QTest::newRow("right edge") << 3 << 0 << 2 << ".../..." << "..x/..x";
        QTest::newRow("first row past the end") << 0 << 2 << 1 << ".../..." << ".../...";
        QTest::newRow("negative line") << -1 << 0 << 2 << ".../..." << ".../...";
        QTest::newRow("negative row") << 0 << -1 << 2 << ".../..." << ".../...";
        QTest::newRow("no count") << 0 << 0 << 0 << ".../..." << ".../...";
    }
    void columnBorder()
    {
        QFETCH(int, line);
        QFETCH(int, firstRow);
        QFETCH(int, count);
        QFETCH(QString, lefts);
        QFETCH(QString, rights);
        MMathTable table;
        table.resize(2, 3);
        // The line comes first here, whereas setRowBorder takes it second, after the first column.
        table.setColumnBorder(line, firstRow, count, lineStyle(10));
        QCOMPARE(table.bordersSet(), 1);
        QCOMPARE(edgeMap(table, 'l'), lefts);
        QCOMPARE(edgeMap(table, 'r'), rights);
        QCOMPARE(edgeMap(table, 't'), QString(".../..."));
    }

    // A column line past a short row extends that row through the column view.
    void columnBorderExtendsShortRows()
    {
        MMathTable ragged;
        ragged.setEntry(0, 2, text("a"));
        ragged.setEntry(1, 0, text("b"));
        QCOMPARE(ragged.rowAt(1).count(), 1);
        ragged.setColumnBorder(1, 0, 2, lineStyle(10));
        QCOMPARE(ragged.rowAt(1).count(), 2);
        QCOMPARE(ragged.entryAt(1, 1)->borders().left.width(), 10);
        // The right edge goes to the last column of the longest row.
        ragged.setColumnBorder(3, 0, 2, lineStyle(10));
        // Row 1 had two cells before this call and has been extended to three, so both right edges
        // lie on the same column line.
        QCOMPARE(ragged.entryAt(1, 2)->borders().right.width(), 10);
        QCOMPARE(ragged.entryAt(0, 2)->borders().right.width(), 10);
    }

    void cellAlignment_data()
    {
        // Cell 400 wide, 500 high, descent 100 (ascent 400) at top-left (1000, 2000); content
        // 100 × 200, descent 50; paddings left 10, top 20, right 30, bottom 40.
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<QPointF>("corner");
        // Y grows upwards, so the cell's baseline is at 2000 - 400 = 1600. The content's top lies
        // its own ascent, 200 - 50 = 150, above that, at 1750; the left padding is not affected by
        // this.
        QTest::newRow("left, baseline") << 1 << 1 << QPointF(1010, 2000 + 150 - 400);
        // Only the space left inside the paddings is halved: across, 260 / 2 = 130 plus 10 gives x
        // = 1140; down, 240 / 2 = 120 plus 20 gives y = 2000 - 140 = 1860.
        QTest::newRow("centre, middle") << 2 << 2 << QPointF(1000 + (400 - 30 - 10 - 100) / 2 + 10, 2000 - (20 + (500 - 40 - 200 - 20) / 2));
        QTest::newRow("right, top") << 3 << 3 << QPointF(1000 + 400 - 30 - 100, 2000 - 20);
        // Worked from the bottom edge at 2000 - 500 = 1500: bottom padding 40 and content height
        // 200 put the content's top at 1740.
        QTest::newRow("left, bottom") << 1 << 4 << QPointF(1010, 2000 + 200 + 40 - 500);
        QTest::newRow("odd centre rounds down") << 2 << 1 << QPointF(1000 + 130 + 10, 1750);
    }
    void cellAlignment()
    {
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        QFETCH(QPointF, corner);
        MTableEntry e;
        e.setContentSize(MLayoutBox(100, 200, 50));
        e.setPadding(MIntRect(10, 20, 30, 40));
        e.setHorizontalAlignment(horizontal);
        e.setVerticalAlignment(vertical);
        e.setName("cell");
        std::unique_ptr<MShape> figure(e.toShape(MPoint(1000, 2000), MLayoutBox(400, 500, 100)));
        QCOMPARE(figure->name(), CString("cell"));
        QCOMPARE(figure->childCount(), 1);   // no background
        MLabel* label = labelOf(figure.get());
        QVERIFY(label);
        // The same code for every combination of alignments: the cell's alignment shows in the
        // label's anchor point, not in the label's own alignment.
        QCOMPARE(label->alignment(), 9);
        QCOMPARE(QPointF(label->anchor().x, label->anchor().y), corner);
    }

    void background()
    {
        MTableEntry e;
        e.setContent(text("a"));
        e.setBackgroundColor(0x00FFEE);
        std::unique_ptr<MShape> figure(e.toShape(MPoint(10, -20), MLayoutBox(300, 400, 100)));
        QCOMPARE(figure->childCount(), 2);
        // The polygon comes before the label among the children.
        auto* polygon = dynamic_cast<MSimplePolygon*>(figure->childAt(0));
        QVERIFY(polygon);
        QCOMPARE(polygon->filled(), 1);
        QCOMPARE(polygon->style().colorBgr(), 0x00FFEE);
        QCOMPARE(polygon->style().color().alpha(), 255);
        QCOMPARE(polygon->style().width(), 0);
        // The corners follow the box passed to toShape, not the size of the content: 300 to the
        // right of x = 10 and 400 down from y = -20, to -420.
        QCOMPARE(polygon->points(), (QList<MPoint>{MPoint(10, -20), MPoint(310, -20), MPoint(310, -420), MPoint(10, -420)}));
        QVERIFY(dynamic_cast<MLabel*>(figure->childAt(1)));
    }

    // Rows of lengths 3 and 1: the short row gains two default cells and the figure is three
    // columns wide.
    void shortRowsAreExtended()
    {
        auto fill = [](MMathTable& table) {
            // Mode 0 leaves the table's top left corner at the origin, so the coordinates below
            // can be read straight from cell sizes.
            table.setAnchorMode(0);
            for (int c = 0; c < 3; ++c)
                table.setEntry(0, c, box(100, 300, 60));
            table.setEntry(1, 0, MMathList());
        };
        MMathTable ragged;
        fill(ragged);
        QCOMPARE(ragged.rowAt(1).count(), 1);
        std::unique_ptr<MShape> plain(ragged.toShape());
        // Making the figure changes the table itself: the missing cells are added to its rows and
        // stay there afterwards.
        QCOMPARE(ragged.rowAt(1).count(), 3);
        const MTableEntry* added = ragged.entryAt(1, 2);
        QVERIFY(added->content().isEmpty());
        QCOMPARE(added->padding(), MIntRect(36, 36, 36, 36));
        const QList<MShape*> cells = childrenOf<MShape>(*plain);
        QCOMPARE(cells.size(), 6);
        // The added last cell of row 1 (72 high, below the 372 of row 0) sits in the third column.
        MLabel* label = labelOf(cells[5]);
        QVERIFY(label);
        // Column 2 starts after two columns of 172, at 344. The label is inset by 36 from the
        // cell's left and top edges.
        QCOMPARE(QPointF(label->anchor().x, label->anchor().y), QPointF(344 + 36, -372 - 36));

        MMathTable bordered;
        fill(bordered);
        bordered.setAllBorders(lineStyle(10));
        std::unique_ptr<MShape> figure(bordered.toShape());
        const QList<QLineF> lines = segmentLines(*figure);
        // The borders were set while row 1 had one cell: its row lines stop after column 0, while
        // the column lines reached every column through the column views. Row 1 is 72 high.
        const QList<QLineF> expected{
            QLineF(0, 0, 172, 0), QLineF(172, 0, 344, 0), QLineF(344, 0, 516, 0),
            QLineF(0, -372, 172, -372), QLineF(0, -444, 172, -444),
            QLineF(0, 5, 0, -372), QLineF(172, 5, 172, -372), QLineF(344, 5, 344, -372), QLineF(516, 5, 516, -372),
            QLineF(0, -372, 0, -449), QLineF(172, -372, 172, -449), QLineF(344, -372, 344, -444),
            QLineF(516, -372, 516, -444)};
        // Horizontal lines come first, then the vertical pieces row by row. In row 1 the pieces at
        // x = 0 and 172 touch the bottom line of column 0 and reach half its width further, to
        // -444 - 5 = -449. Those at 344 and 516 meet no bottom line and stop at -444.
        QCOMPARE(lines, expected);
        QCOMPARE(figure->description(),
                 CString("A table with 2 rows and 3 columns.  Row 1: blank, blank, blank.  Row 2: blank, blank, blank."));
    }

    void noBordersNoLines()
    {
        MMathTable table;
        const char* digits[] = {"1", "2", "3", "4"};
        // i / 2 is the row and i % 2 the column, so the digits fill the table row by row.
        for (int i = 0; i < 4; ++i)
            table.setEntry(i / 2, i % 2, MMathList(MMathObject(MExpression(digits[i]))));
        std::unique_ptr<MShape> figure(table.toShape());
        QCOMPARE(table.bordersSet(), 0);
        QCOMPARE(figure->childCount(), 4);
        QVERIFY(childrenOf<MSimpleLineSegment>(*figure).isEmpty());
        QVERIFY(figure->description().isEmpty());
        // Descriptions depend on the border flag, so without borders neither the table nor its
        // cells carry one.
        for (MShape* cell : childrenOf<MShape>(*figure))
            QVERIFY(cell->description().isEmpty());
        QCOMPARE(figure->layoutMode(), 3);
    }

    // setAllBorders on 2 × 3: three horizontal lines of three pieces, two rows of four vertical
    // pieces, the verticals lengthened by half the line width at the outer top and bottom only.
    void allBordersSegments()
    {
        MMathTable table;
        table.setAnchorMode(0);
        fillBoxes(table, 2, 3);
        table.setAllBorders(lineStyle(10, 0xFF0000));
        std::unique_ptr<MShape> figure(table.toShape());
        QList<QLineF> expected;
        // The order matters for the comparison: all horizontal lines from the top down, each from
        // left to right, then the vertical pieces of row 0 and of row 1.
        for (int y : {0, -372, -744}) {
            for (int x : {0, 172, 344})
                expected << QLineF(x, y, x + 172, y);
        }
        // Half of the width 10 is added at the top only, giving 5. The piece ends exactly at -372,
        // where the piece of the next row begins; that one gets its extra 5 at the bottom, -744 -
        // 5 = -749.
        for (int x : {0, 172, 344, 516})
            expected << QLineF(x, 5, x, -372);
        for (int x : {0, 172, 344, 516})
            expected << QLineF(x, -372, x, -749);
        QCOMPARE(segmentLines(*figure), expected);
        for (const MSimpleLineSegment* s : childrenOf<MSimpleLineSegment>(*figure))
            QCOMPARE(s->style().colorBgr(), 0xFF0000);

        // Drawn through the paint context: the same lines in the border colour.
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        figure->draw(&ctx, MIntPoint(0, 0), 0);
        QList<QLineF> drawn;
        for (const RecordingSink::Stroke& stroke : sink.lines) {
            // The boxes in the cells are line segments too and reach the sink as well, so the
            // strokes are picked by the border's colour.
            if (stroke.pen.color() == QColor(0, 0, 255))
                drawn << QLineF(stroke.points[0], stroke.points[1]);
        }
        QCOMPARE(drawn, expected);
    }

    // Wider horizontal lines lengthen the outer verticals by half of the wider one.
    void verticalEndsCoverTheWiderLine()
    {
        MMathTable table;
        table.setAnchorMode(0);
        fillBoxes(table, 1, 2);
        table.setColumnBorder(0, 0, 1, lineStyle(10));
        // This wide line covers column 0 only, while the bottom line below spans both columns.
        table.setRowBorder(0, 0, 1, lineStyle(31));
        table.setRowBorder(0, 1, 2, lineStyle(8));
        std::unique_ptr<MShape> figure(table.toShape());
        const QList<QLineF> lines = segmentLines(*figure);
        // The left line: up by 31/2, down by 8/2; no other vertical line.
        QVERIFY(lines.contains(QLineF(0, 15, 0, -376)));
        // Each comparison adds 0 or 1. A count of one shows that edges of width 0 produce no
        // segment at all.
        int verticals = 0;
        for (const QLineF& l : lines)
            verticals += l.x1() == l.x2();
        QCOMPARE(verticals, 1);
    }

    void answerCells()
    {
        MMathTable table;
        table.setEntry(0, 0, text("a"));
        table.setEntry(0, 1, text("b"));
        MMathList answer = text("c");
        // Cells with content in this colour are treated as answers: they get a description and a
        // style colour of their own, and the table's description leaves their content out.
        answer.setColor(200);
        table.setEntry(1, 0, answer);
        table.setEntry(1, 1, text("d"));
        {
            // Without borders nothing is described.
            std::unique_ptr<MShape> figure(table.toShape());
            QVERIFY(childrenOf<MShape>(*figure)[2]->description().isEmpty());
        }
        // A line on one cell is enough to turn descriptions on for the whole table, including the
        // answer in row 1 that has no border itself.
        table.setRowBorder(0, 0, 1, lineStyle(10));
        std::unique_ptr<MShape> figure(table.toShape());
        MShape* cell = childrenOf<MShape>(*figure)[2];
        // Row and column are counted from 1 in the spoken text, so the cell at (1, 0) is row 2,
        // column 1.
        const CString expected = CString("Row 2, column 1: ") + answer.accessibleText(1) + ".";
        QCOMPARE(cell->description(), expected);
        QVERIFY(cell->description().startsWith("Row 2, column 1: "));
        QCOMPARE(cell->style().colorBgr(), 200);
        QCOMPARE(cell->style().color().alpha(), 255);
        QVERIFY(childrenOf<MShape>(*figure)[3]->description().isEmpty());
        // The answer is given as blank here, so the table's own description does not reveal it.
        QCOMPARE(figure->description(), CString("A table with 2 rows and 2 columns.  Row 1: a, b.  Row 2: blank, d."));
        // Spoken without answers, the answer cell is left out.
        QCOMPARE(cell->accessibleText(0), CString());
    }

    void anchorModes_data()
    {
        // The table is 2 × 372 = 744 high. Its top edge ends at the full height, at the first
        // row's ascent of 276, or at half the height, 372, depending on the mode. A mode that is
        // not known leaves the table where mode 0 does.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("top");   // where the top edge ends up; total height 744, first ascent 276
        QTest::newRow("bottom edge on the baseline") << -30 << 744;
        QTest::newRow("first baseline") << -40 << 276;
        QTest::newRow("middle") << -20 << 372;
        QTest::newRow("no move") << 0 << 0;
        QTest::newRow("unknown mode") << 7 << 0;
    }
    void anchorModes()
    {
        QFETCH(int, mode);
        QFETCH(int, top);
        MMathTable table;
        fillBoxes(table, 2, 2);
        // The backgrounds fill each cell up to its edges, so the extents are those of the whole
        // table and not just of the contents inside the paddings.
        table.rowAt(0).setBackgroundColor(0xEEEEEE);
        table.rowAt(1).setBackgroundColor(0xEEEEEE);
        table.setAnchorMode(mode);
        std::unique_ptr<MShape> figure(table.toShape());
        const Extents e = extentsOf(*figure);
        QCOMPARE(e.maxY, top);
        QCOMPARE(e.minY, top - 744);
        QCOMPARE(e.minX, 0);
        // Two columns of 172. The anchor modes move the table up or down only, so its left edge
        // stays at 0.
        QCOMPARE(e.maxX, 344);
        QCOMPARE(figure->layoutMode(), 3);
    }

    // The math-axis mode centres the table a little above the baseline: by 11/30 of the ascent of x.
    void mathAxisAnchor()
    {
        MMathTable table;
        fillBoxes(table, 2, 2);
        table.rowAt(0).setBackgroundColor(0xEEEEEE);
        table.rowAt(1).setBackgroundColor(0xEEEEEE);
        table.setAnchorMode(-50);
        std::unique_ptr<MShape> figure(table.toShape());
        // Measured at run time, since the ascent of x depends on the font in use.
        const int ascent = MMathObject(MExpression("x")).measure().ascent();
        QVERIFY(ascent > 0);
        const Extents e = extentsOf(*figure);
        // The product is formed before the division, because 11 / 30 alone would be 0 in integers.
        // An ascent of 100 would give 1100 / 30 = 36.
        QCOMPARE(e.maxY, 372 + ascent * 11 / 30);
        QCOMPARE(e.minY, e.maxY - 744);
    }

    // Cells are drawn at their places: texts of later columns further right, of later rows lower.
    void drawnCellPositions()
    {
        MMathTable table;
        table.setAnchorMode(0);
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            table.setEntry(i / 2, i % 2, text(names[i]));
        table.setHorizontalAlignment(1);
        std::unique_ptr<MShape> figure(table.toShape());
        // Text widths and heights depend on the font, so the expected distances are taken from the
        // table's own column and row boxes instead of fixed numbers.
        const int firstWidth = table.column(0).columnBox().width();
        const int rowHeight = table.rowAt(0).rowBox().height();
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        figure->draw(&ctx, MIntPoint(0, 0), 0);
        const RecordingSink::Text* a = sink.find("a");
        const RecordingSink::Text* b = sink.find("b");
        const RecordingSink::Text* c = sink.find("c");
        QVERIFY(a && b && c);
        // Both texts are left-aligned with the same left padding, so their distance is the full
        // width of the first column.
        QCOMPARE(b->point.x() - a->point.x(), double(firstWidth));
        QCOMPARE(c->point.x(), a->point.x());
        // Only the distance is compared, whichever way y runs in the sink.
        QCOMPARE(qAbs(c->point.y() - a->point.y()), double(rowHeight));
        QCOMPARE(a->point.x(), 36.0);
    }

    void toMathListHoldsTheFigure()
    {
        MMathTable table;
        fillBoxes(table, 1, 2);
        MMathList list = table.toMathList();
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0)->kind(), int(MathObjectShape));
        // The whole table becomes one shape item; the two children are its cells, as no borders
        // were set.
        QCOMPARE(list.at(0)->shape()->childCount(), 2);
        QCOMPARE(list.at(0)->shape()->layoutMode(), 3);
    }
};

VELTO_TEST_CLASS(TstMathTable)
#include "tst_mathtable.moc"
