// The page-flow cursor: column widths, rows, the bottom limit, new pages, the trial operations
// that leave the cursor alone, and the share of pages used.

#include "mpagecursor.h"
#include "testregistry.h"

#include <QTest>

namespace {

struct Placed
{
    MIntSize box;
    MIntPoint position;
    bool newPage = false;
};

Placed placeBox(MPageCursor& cursor, int width, int height, int mode = MPageCursor::PlaceColumn)
{
    Placed placed;
    placed.box = MIntSize(width, height);
    placed.newPage = cursor.place(&placed.box, &placed.position, mode);
    return placed;
}

// The cursor's moving state, to see that a trial left it alone.
struct CursorState
{
    explicit CursorState(const MPageCursor& cursor)
        : page(cursor.currentPage()), rowTop(cursor.rowTop()), rowBottom(cursor.rowBottom()), x(cursor.x())
    {
    }
    bool operator==(const CursorState&) const = default;
    int page, rowTop, rowBottom, x;
};

} // namespace

class TstPageCursor : public QObject
{
    Q_OBJECT

private slots:
    void defaultPage()
    {
        const MPageCursor cursor;
        QCOMPARE(cursor.pageSize(), MIntSize(11520, 15120));
        QCOMPARE(cursor.margins(), MIntRect(720, 720, 720, 720));
        QCOMPARE(cursor.currentPage(), 1);
        QCOMPARE(cursor.rowTop(), -720);
        QCOMPARE(cursor.rowBottom(), -720);
        QCOMPARE(cursor.x(), 720);
        QCOMPARE(cursor.usableWidth(), 10080);
        QCOMPARE(cursor.bottomLimit(), -14400);
        QCOMPARE(cursor.printableWidth(), 10080);
    }

    void setPage()
    {
        MPageCursor cursor;
        placeBox(cursor, 3000, 500);
        cursor.newPage();
        QVERIFY(!cursor.setPage(MIntSize(-1, 15840), MIntRect(1, 2, 3, 4)));
        QVERIFY(!cursor.setPage(MIntSize(12240, -1), MIntRect(1, 2, 3, 4)));
        QCOMPARE(cursor.pageSize(), MIntSize(11520, 15120));
        QCOMPARE(cursor.currentPage(), 2);

        QVERIFY(cursor.setPage(MIntSize(12240, 15840), MIntRect(1000, 500, 800, 600)));
        QCOMPARE(cursor.currentPage(), 1);
        QCOMPARE(cursor.rowTop(), -500);
        QCOMPARE(cursor.rowBottom(), -500);
        QCOMPARE(cursor.x(), 1000);
        QCOMPARE(cursor.usableWidth(), 10440);
        QCOMPARE(cursor.rightEdge(), 11440);
        QCOMPARE(cursor.bottomLimit(), -15240);
    }

    void givenWidth_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("given");

        QTest::newRow("three columns") << 11520 << 3000 << 0 << 3360;
        QTest::newRow("no width asks for 4320") << 11520 << 0 << 0 << 5040;
        QTest::newRow("negative width asks for 4320") << 11520 << -50 << 0 << 5040;
        QTest::newRow("just over half") << 11520 << 5041 << 0 << 10080;
        QTest::newRow("exactly half") << 11520 << 5040 << 0 << 5040;
        QTest::newRow("wider than the page") << 11520 << 20000 << 0 << 10080;
        QTest::newRow("narrow") << 11520 << 1000 << 0 << 1008;
        QTest::newRow("unknown mode is column") << 11520 << 3000 << 7 << 3360;
        QTest::newRow("full width") << 11520 << 100 << 1 << 10080;
        QTest::newRow("half width") << 11520 << 100 << 2 << 5040;
        QTest::newRow("third of 10000") << 11440 << 100 << 3 << 3333;
        QTest::newRow("columns of 10000") << 11440 << 3000 << 0 << 3333;
    }
    void givenWidth()
    {
        QFETCH(int, pageWidth);
        QFETCH(int, requested);
        QFETCH(int, mode);
        QFETCH(int, given);
        MPageCursor cursor;
        QVERIFY(cursor.setPage(MIntSize(pageWidth, 15120), MIntRect(720, 720, 720, 720)));
        const Placed placed = placeBox(cursor, requested, 400, mode);
        QCOMPARE(placed.box.width, given);
        QCOMPARE(placed.position, MIntPoint(720, -720));
        QCOMPARE(cursor.x(), 720 + given);
    }

    // The default for a box without a width is written into the box before the columns are worked
    // out: a trial shows the same 5040 as place.
    void zeroWidthTrial()
    {
        MPageCursor cursor;
        MIntSize box(0, 300);
        QVERIFY(cursor.staysInRow(&box));
        QCOMPARE(box.width, 5040);
        box = MIntSize(0, 300);
        QVERIFY(cursor.fitsOnPage(&box, MPageCursor::PlaceColumn));
        QCOMPARE(box.width, 5040);
    }

    void rows()
    {
        MPageCursor cursor;
        const Placed a = placeBox(cursor, 3000, 1000);
        const Placed b = placeBox(cursor, 3000, 1500);
        const Placed c = placeBox(cursor, 3000, 800);
        QCOMPARE(a.position, MIntPoint(720, -720));
        QCOMPARE(b.position, MIntPoint(4080, -720));
        QCOMPARE(c.position, MIntPoint(7440, -720));
        QCOMPARE(cursor.rowTop(), -720);
        QCOMPARE(cursor.rowBottom(), -2220);   // the row is as deep as its deepest box
        QVERIFY(!a.newPage && !b.newPage && !c.newPage);

        // The fourth box starts a row below the deepest box of the first.
        const Placed d = placeBox(cursor, 3000, 700);
        QVERIFY(!d.newPage);
        QCOMPARE(d.position, MIntPoint(720, -2220));
        QCOMPARE(cursor.rowTop(), -2220);
        QCOMPARE(cursor.rowBottom(), -2920);
        QCOMPARE(cursor.x(), 4080);

        // A full-width box never shares a row that has begun.
        const Placed e = placeBox(cursor, 100, 300, MPageCursor::PlaceFullWidth);
        QCOMPARE(e.position, MIntPoint(720, -2920));
        QCOMPARE(cursor.x(), 10800);
        QCOMPARE(cursor.currentPage(), 1);
    }

    // A box whose bottom lands exactly on the bottom limit fits, in the row and below it; one twip
    // more starts a new page.
    void bottomLimit()
    {
        MPageCursor cursor;
        const Placed tall = placeBox(cursor, 3000, 13680);
        QVERIFY(!tall.newPage);
        QCOMPARE(cursor.rowBottom(), cursor.bottomLimit());

        MPageCursor below;
        placeBox(below, 100, 4000, MPageCursor::PlaceFullWidth);
        const Placed exact = placeBox(below, 3000, 9680);
        QVERIFY(!exact.newPage);
        QCOMPARE(exact.position, MIntPoint(720, -4720));
        QCOMPARE(below.rowBottom(), -14400);

        MPageCursor over;
        placeBox(over, 100, 4000, MPageCursor::PlaceFullWidth);
        const Placed next = placeBox(over, 3000, 9681);
        QVERIFY(next.newPage);
        QCOMPARE(next.position, MIntPoint(720, -720));
        QCOMPARE(over.currentPage(), 2);
        QCOMPARE(over.rowTop(), -720);
        QCOMPARE(over.rowBottom(), -720 - 9681);
        QCOMPARE(over.x(), 720 + 3360);

        // In the row: the row's top counts, not its bottom.
        MPageCursor inRow;
        placeBox(inRow, 3000, 100);
        QVERIFY(!placeBox(inRow, 3000, 13680).newPage);
        const Placed third = placeBox(inRow, 3000, 13681);
        QVERIFY(third.newPage);
        QCOMPARE(third.position, MIntPoint(720, -720));
    }

    void fitsOnPage()
    {
        MPageCursor cursor;
        placeBox(cursor, 3000, 10000);
        placeBox(cursor, 3000, 2000);
        const CursorState before(cursor);

        MIntSize fits(3000, 13680);
        QVERIFY(cursor.fitsOnPage(&fits, MPageCursor::PlaceColumn));
        QCOMPARE(fits.width, 3360);
        QCOMPARE(CursorState(cursor), before);

        MIntSize lastRow(100, 3680);   // a new row below the 10000-deep box has 3680 left
        QVERIFY(cursor.fitsOnPage(&lastRow, MPageCursor::PlaceFullWidth));
        MIntSize tooDeep(100, 3681);
        QVERIFY(!cursor.fitsOnPage(&tooDeep, MPageCursor::PlaceFullWidth));
        QCOMPARE(tooDeep.width, 10080);
        QCOMPARE(CursorState(cursor), before);

        // place agrees: the same box starts page 2 at the top-left corner.
        MIntPoint position;
        QVERIFY(cursor.place(&tooDeep, &position, MPageCursor::PlaceFullWidth));
        QCOMPARE(position, MIntPoint(720, -720));
        QCOMPARE(cursor.currentPage(), 2);
    }

    void staysInRow()
    {
        MPageCursor fresh;
        QVERIFY(fresh.staysInRow(nullptr));
        QVERIFY(!fresh.rowIsFull());

        MPageCursor cursor;
        placeBox(cursor, 3000, 1000);
        placeBox(cursor, 3000, 1000);
        const CursorState before(cursor);
        MIntSize third(3000, 500);
        QVERIFY(cursor.staysInRow(&third));
        QCOMPARE(third.width, 3360);
        MIntSize wide(6000, 500);
        QVERIFY(!cursor.staysInRow(&wide));
        QCOMPARE(wide.width, 10080);
        // A null box asks for 4320, a column of 5040: it does not fit beside two 3360 boxes.
        QVERIFY(!cursor.staysInRow(nullptr));
        QVERIFY(cursor.rowIsFull());
        QCOMPARE(CursorState(cursor), before);

        // A box that would need a new page does not stay in a row that has begun.
        MPageCursor low;
        placeBox(low, 100, 1000, MPageCursor::PlaceFullWidth);
        placeBox(low, 3000, 500);
        MIntSize deep(3000, 13000);
        QVERIFY(!low.staysInRow(&deep));
        MIntSize shallow(3000, 12680);
        QVERIFY(low.staysInRow(&shallow));

        // On a fresh page a box too deep for it still counts as staying (a new page starts at the same top).
        MPageCursor top;
        top.newPage();
        MIntSize tooDeep(3000, 20000);
        QVERIFY(top.staysInRow(&tooDeep));
        QCOMPARE(top.currentPage(), 2);
    }

    void newPage()
    {
        MPageCursor cursor;
        placeBox(cursor, 3000, 1000);
        placeBox(cursor, 3000, 1000);
        cursor.newPage();
        QCOMPARE(cursor.currentPage(), 2);
        QCOMPARE(cursor.x(), 720);
        QCOMPARE(cursor.rowTop(), -720);
        QCOMPARE(cursor.rowBottom(), -720);
        const Placed next = placeBox(cursor, 3000, 1000);
        QVERIFY(!next.newPage);
        QCOMPARE(next.position, MIntPoint(720, -720));
    }

    // Boxes keep flowing: each new page starts at the top-left corner and counts on.
    void flowsOverPages()
    {
        MPageCursor cursor;
        QList<int> pages;
        int newPages = 0;
        for (int i = 0; i < 30; ++i) {
            const Placed placed = placeBox(cursor, 5000, 2000);   // two columns, six rows a page
            newPages += placed.newPage ? 1 : 0;
            pages.append(cursor.currentPage());
            if (placed.newPage)
                QCOMPARE(placed.position, MIntPoint(720, -720));
        }
        QCOMPARE(newPages, 2);
        QCOMPARE(pages.indexOf(2), 12);
        QCOMPARE(pages.indexOf(3), 24);
        QCOMPARE(cursor.currentPage(), 3);
    }

    void pageExtent()
    {
        MPageCursor cursor;
        QCOMPARE(cursor.pageExtent(), 0.0);
        cursor.newPage();
        placeBox(cursor, 100, 6840, MPageCursor::PlaceFullWidth);   // half of the usable 13680
        QCOMPARE(cursor.pageExtent(), 1.5);

        // Margins that leave no height: whole pages only, never a division by zero.
        MPageCursor flat;
        QVERIFY(flat.setPage(MIntSize(11520, 1440), MIntRect(720, 720, 720, 720)));
        flat.newPage();
        flat.newPage();
        QCOMPARE(flat.pageExtent(), 2.0);
    }

    // What a walk reads from its document travels with copies of the cursor.
    void documentLayout()
    {
        MPageCursor cursor;
        cursor.setDocumentLayout(9000, 1, nullptr);
        const MPageCursor copy = cursor;
        QCOMPARE(copy.printableWidth(), 9000);
        QCOMPARE(copy.tightLayout(), 1);
        cursor.setDocumentLayout(-1, 0, nullptr);
        QCOMPARE(cursor.printableWidth(), 10080);
    }
};

VELTO_TEST_CLASS(TstPageCursor)
#include "tst_pagecursor.moc"
