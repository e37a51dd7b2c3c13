// Laying a question set out into the page flow: directions above their questions, questions in
// columns over pages, drawing only the requested page, shared directions, the compact pairs of the
// tight layout and the answer key.

#include "coblist.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpagecursor.h"
#include "mpaintcontext.h"
#include "recordingsink.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// A question of a fixed size that records where it is drawn.
class BoxQuestion : public MExpQuestion
{
public:
    // Both sizes are fixed in advance, so the tests can work out every expected position by plain
    // arithmetic.
    BoxQuestion(MIntSize body, MIntSize key) : body(body), key(key) {}

    // Reports the same size whether measuring or drawing, and stores it in the placement both
    // times. Only a real drawing call is recorded, so the length of the drawn list tells how often
    // the question was painted.
    MIntSize paintBody(MPaintContext*, MIntPoint* origin, int measureOnly, int drawNumber, int fixedGrid) override
    {
        m_placement.size = body;
        m_layoutValid = 1;
        if (!measureOnly)
            drawn.append({*origin, drawNumber, fixedGrid});
        return body;
    }
    // Kept apart from paintBody(): it records into its own list and leaves the placement alone, so
    // a test can tell key entries from question bodies.
    MIntSize paintAnswerKeyEntry(MPaintContext*, MIntPoint* origin, int measureOnly) override
    {
        if (!measureOnly)
            keyDrawn.append(*origin);
        return key;
    }

    // The origin is stored by value, so the record stays as it was even if the caller moves its
    // point afterwards.
    struct Drawing
    {
        MIntPoint origin;
        int drawNumber;
        int fixedGrid;
    };
    MIntSize body;
    MIntSize key;
    QList<Drawing> drawn;
    QList<MIntPoint> keyDrawn;
};

// A set of n numbered questions of one size; the set owns them.
class BoxSet : public TestGenerator
{
public:
    // Question i gets the number i + 1, so a number taken from a test row must be reduced by one
    // to index the boxes. An empty directions text makes a set without directions, and n = 0 makes
    // an empty set.
    BoxSet(int n, MIntSize body, const CString& directionsText = "Find each sum.", MIntSize key = MIntSize(2000, 500))
    {
        setGeneratedDirections(directionsText);
        for (int i = 0; i < n; ++i) {
            auto* question = new BoxQuestion(body, key);
            question->setNumber(i + 1);
            m_questionList.addTail(question);
            boxes.append(question);
        }
    }
    // The same pointers as in the question list, kept with their own type so that tests can read
    // the recordings. They must not be deleted through this list.
    QList<BoxQuestion*> boxes;
};

using DrawingContext = RecordingImageContext;

// Size of the directions block (with the gap below it) as laid out at the top of the default page.
MIntSize directionsSize(const CString& text, int printableWidth = -1)
{
    // The expected height depends on the fonts, so it is measured by a real layout instead of
    // being written down. One small question is needed because an empty set lays out no directions
    // at all.
    BoxSet set(1, MIntSize(100, 100), text);
    DrawingContext drawing;
    MPageCursor cursor;
    cursor.setDocumentLayout(printableWidth, 0, nullptr);
    set.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);
    return set.directionsPlacement().size;
}

// Page 77 and position (1, 2) match no place these layouts produce, where x starts at 720. If a
// test still finds these values afterwards, the layout didn't write the directions' placement.
MPlacement sentinelPlacement()
{
    MPlacement placement(77, MIntPoint(1, 2));
    placement.size = MIntSize(3, 4);
    return placement;
}

bool samePlacement(const MPlacement& a, const MPlacement& b)
{
    return a.page == b.page && a.position == b.position && a.size == b.size;
}

} // namespace

class TstSetLayout : public QObject
{
    Q_OBJECT

private slots:
    void emptySet()
    {
        BoxSet set(0, MIntSize());
        DrawingContext drawing;
        MPageCursor cursor;
        // An earlier box moves the cursor off its starting point, so a layout that reset or
        // advanced it would show up in the comparisons below.
        MIntSize earlier(3000, 400);
        MIntPoint at;
        cursor.place(&earlier, &at, MPageCursor::PlaceColumn);
        const MPageCursor before = cursor;
        set.directionsPlacement() = sentinelPlacement();
        QCOMPARE(set.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr), MIntSize(0, 0));
        QCOMPARE(cursor.x(), before.x());
        QCOMPARE(cursor.rowBottom(), before.rowBottom());
        QVERIFY(samePlacement(set.directionsPlacement(), sentinelPlacement()));
        QVERIFY(drawing.sink.texts.isEmpty());
    }

    // Directions across the page, then questions in three columns of 3360, row after row, over
    // onto page 2 from its top-left corner.
    void flowsOverPages()
    {
        const MIntSize directions = directionsSize("Find each sum.");
        QVERIFY(directions.height > 200);
        BoxSet set(20, MIntSize(3000, 2500));
        DrawingContext drawing;
        MPageCursor cursor;
        const MIntSize out = set.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);

        // The height adds up all 20 questions, not the rows they stand in: 20 * 2500 = 50000 plus
        // the directions, although three questions share a row. The width is that of the
        // directions alone.
        QCOMPARE(out, MIntSize(directions.width, directions.height + 20 * 2500));
        QCOMPARE(set.directionsPlacement().position, MIntPoint(720, -720));
        QCOMPARE(set.directionsPlacement().size, directions);
        QCOMPARE(set.directionsPlacement().page, 1);

        const int firstRow = -720 - directions.height;
        // Integer division drops the part row at the foot of the page. With directions 400 high,
        // (13680 - 400) / 2500 gives 5 rows, so 15 questions stay on page 1 and five go to page 2.
        const int rowsOnFirstPage = (13680 - directions.height) / 2500;
        for (int k = 0; k < 20; ++k) {
            const MPlacement& placement = set.boxes[k]->placement();
            const int onFirst = 3 * rowsOnFirstPage;
            const int page = k < onFirst ? 1 : 2;
            // The row count starts again on page 2, while the column is simply k % 3 on both
            // pages, because page 1 ends with a full row. With 15 questions on page 1, k = 17 is
            // in row 0 of page 2 at x = 7440.
            const int row = k < onFirst ? k / 3 : (k - onFirst) / 3;
            const int top = page == 1 ? firstRow : -720;
            QCOMPARE(placement.page, page);
            QCOMPARE(placement.position, MIntPoint(720 + 3360 * (k % 3), top - 2500 * row));
            QCOMPARE(set.boxes[k]->drawn.size(), 1);
            QCOMPARE(set.boxes[k]->drawn[0].origin, placement.position);
            QCOMPARE(set.boxes[k]->drawn[0].drawNumber, 1);
            QCOMPARE(set.boxes[k]->drawn[0].fixedGrid, 0);
        }
        QCOMPARE(cursor.currentPage(), 2);
        QVERIFY(drawing.sink.allText().contains("Find each sum."));
    }

    // Every page is laid out from the start: boxes before the requested page are placed but not
    // drawn, and a page beyond the last draws nothing at all.
    void drawsOnlyRequestedPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("page 1") << 1;
        QTest::newRow("page 2") << 2;
        QTest::newRow("measuring") << 9999;
    }
    void drawsOnlyRequestedPage()
    {
        QFETCH(int, page);
        // Laid out with page 0, which draws every page, to give the placements that each
        // single-page run must reproduce.
        BoxSet reference(20, MIntSize(3000, 2500));
        {
            DrawingContext drawing;
            MPageCursor cursor;
            reference.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);
        }

        BoxSet set(20, MIntSize(3000, 2500));
        set.directionsPlacement() = sentinelPlacement();
        DrawingContext drawing;
        MPageCursor cursor;
        const MIntSize out = set.layoutQuestions(drawing.ctx.get(), &cursor, 0, page, nullptr);
        // The size returned covers the whole set whichever page is requested, even when nothing is
        // drawn.
        QCOMPARE(out.height, reference.directionsPlacement().size.height + 20 * 2500);

        for (int k = 0; k < 20; ++k) {
            const MPlacement& placement = set.boxes[k]->placement();
            QCOMPARE(placement.page, reference.boxes[k]->placement().page);
            QCOMPARE(placement.position, reference.boxes[k]->placement().position);
            QCOMPARE(set.boxes[k]->drawn.size(), placement.page == page ? 1 : 0);
        }
        if (page == 1) {
            QVERIFY(samePlacement(set.directionsPlacement(), reference.directionsPlacement()));
            // The directions' text lies inside their box (the sink's y runs downward).
            const MPlacement& box = set.directionsPlacement();
            QVERIFY(!drawing.sink.texts.isEmpty());
            for (const RecordingSink::Text& text : drawing.sink.texts) {
                QVERIFY2(text.point.x() >= box.position.x && text.point.x() < box.position.x + box.size.width,
                         qPrintable(text.text));
                // The layout's y is negative and falls down the page, so the sink's y is negated
                // before comparing. The box runs from position.y down to position.y - height.
                QVERIFY2(-text.point.y() <= box.position.y && -text.point.y() > box.position.y - box.size.height,
                         qPrintable(text.text));
                QVERIFY(text.font.bold());
            }
        } else {
            // The directions stand on page 1. Unlike a question's placement, which is set for
            // every page, theirs is written only when their own page is drawn, so the sentinel
            // survives here.
            QVERIFY(samePlacement(set.directionsPlacement(), sentinelPlacement()));
            QVERIFY(drawing.sink.texts.isEmpty());
        }
    }

    // The directions never end a page without their first question: with exactly room for both
    // they stay; one twip less and both go to the next page.
    void keepsDirectionsWithFirstQuestion_data()
    {
        QTest::addColumn<int>("slack");
        QTest::addColumn<bool>("moves");
        QTest::newRow("exact room") << 0 << false;
        QTest::newRow("one twip short") << -1 << true;
        // Leaves the directions' height plus one twip, so the directions alone would fit but not
        // with their question.
        QTest::newRow("room for the directions only") << -2999 << true;
    }
    void keepsDirectionsWithFirstQuestion()
    {
        QFETCH(int, slack);
        QFETCH(bool, moves);
        const MIntSize directions = directionsSize("Find each sum.");
        BoxSet set(2, MIntSize(3000, 3000));
        DrawingContext drawing;
        MPageCursor cursor;
        // The filler leaves directions.height + 3000 + slack free on the page. A slack of 0 is an
        // exact fit, and -1 makes the filler one twip taller and the room one twip too small.
        const int used = 13680 - directions.height - 3000 - slack;
        MIntSize filler(100, used);
        MIntPoint at;
        cursor.place(&filler, &at, MPageCursor::PlaceFullWidth);

        set.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);
        const MPlacement& placed = set.directionsPlacement();
        const MPlacement& first = set.boxes[0]->placement();
        QCOMPARE(placed.page, moves ? 2 : 1);
        // When they stay, the directions start right below the filler; when they move, they start
        // at the top of page 2. The question follows directly below them in both cases.
        QCOMPARE(placed.position, MIntPoint(720, moves ? -720 : -720 - used));
        QCOMPARE(first.page, placed.page);
        QCOMPARE(first.position, MIntPoint(720, placed.position.y - directions.height));
    }

    // A set that shares the previous set's directions, or has none, places only its questions.
    void withoutOwnDirections_data()
    {
        QTest::addColumn<int>("sameDirections");
        QTest::addColumn<QString>("directions");
        QTest::newRow("same directions") << 1 << "Find each sum.";
        QTest::newRow("no directions") << 0 << "";
    }
    void withoutOwnDirections()
    {
        QFETCH(int, sameDirections);
        QFETCH(QString, directions);
        BoxSet set(2, MIntSize(3000, 1200), CString(directions));
        set.directionsPlacement() = sentinelPlacement();
        DrawingContext drawing;
        MPageCursor cursor;
        MIntSize earlier(3000, 400);
        MIntPoint at;
        cursor.place(&earlier, &at, MPageCursor::PlaceColumn);

        const MIntSize out = set.layoutQuestions(drawing.ctx.get(), &cursor, sameDirections, 0, nullptr);
        // Without directions of its own the set reports a width of 0, and its height is just the
        // two questions, 2 * 1200.
        QCOMPARE(out, MIntSize(0, 2400));
        QVERIFY(samePlacement(set.directionsPlacement(), sentinelPlacement()));
        QVERIFY(drawing.sink.texts.isEmpty());
        // The earlier box holds the first column, so the questions take the second and third
        // columns of the same row: 720 + 3360 = 4080, then 7440. No new row is started.
        QCOMPARE(set.boxes[0]->placement().position, MIntPoint(4080, -720));
        QCOMPARE(set.boxes[1]->placement().position, MIntPoint(7440, -720));
    }

    // The directions wrap to seven eighths of the document's printable width.
    void directionsWrapToPrintableWidth()
    {
        const CString text = "Simplify each expression completely, then write the answer in the space provided "
                             "below the question and check it by substituting a value.";
        const MIntSize wide = directionsSize(text);
        const MIntSize narrow = directionsSize(text, 4000);
        // The bounds are the full printable widths, looser than the wrapping widths of 8820 and
        // 3500. The extra height in the narrow case is what shows that the text really wrapped
        // sooner.
        QVERIFY(wide.width <= 10080);
        QVERIFY(narrow.width <= 4000);
        QVERIFY2(narrow.height > wide.height, qPrintable(QString("%1 / %2").arg(narrow.height).arg(wide.height)));
    }

    // Tight layout: one-question sets with different directions stand side by side, each with its
    // narrow directions above its question.
    void compactPairs_data()
    {
        QTest::addColumn<int>("tight");
        QTest::addColumn<bool>("sameSecondDirections");
        QTest::addColumn<bool>("fullRowFirst");
        QTest::addColumn<bool>("compact");
        QTest::newRow("tight") << 1 << false << false << true;
        QTest::newRow("spacious") << 0 << false << false << false;
        QTest::newRow("second continues the directions") << 1 << true << false << false;
        QTest::newRow("first starts the row the second joins") << 1 << false << true << true;
    }
    void compactPairs()
    {
        QFETCH(int, tight);
        QFETCH(bool, sameSecondDirections);
        QFETCH(bool, fullRowFirst);
        QFETCH(bool, compact);
        BoxSet a(1, MIntSize(3000, 2000), "Find each sum.");
        BoxSet b(1, MIntSize(3000, 2000), sameSecondDirections ? "Find each sum." : "Find each difference.");
        CObList sets;
        sets.addTail(&a);
        sets.addTail(&b);
        DrawingContext drawing;
        MPageCursor cursor;
        // The cursor needs the whole list of sets, because layoutQuestions() is handed only the
        // next one and compactness can depend on sets further on.
        cursor.setDocumentLayout(10080, tight, &sets);
        int top = -720;
        if (fullRowFirst) {
            for (int i = 0; i < 3; ++i) {
                MIntSize box(3000, 600);
                MIntPoint at;
                cursor.place(&box, &at, MPageCursor::PlaceColumn);
            }
            QVERIFY(cursor.rowIsFull());
            // The three boxes fill the first row and are 600 high, so the next row starts at -720
            // - 600.
            top = -1320;
        }

        const MIntSize outA = a.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, &b);
        // The last set has no successor. When it continues the first set's directions it is told
        // so, and it then places only its question.
        const MIntSize outB = b.layoutQuestions(drawing.ctx.get(), &cursor, sameSecondDirections ? 1 : 0, 0, nullptr);
        const MPlacement& da = a.directionsPlacement();
        const MPlacement& db = b.directionsPlacement();
        const MPlacement& qa = a.boxes[0]->placement();
        const MPlacement& qb = b.boxes[0]->placement();
        QCOMPARE(da.page, 1);
        QCOMPARE(da.position, MIntPoint(720, top));
        QCOMPARE(qa.position, MIntPoint(720, top - da.size.height));
        if (compact) {
            // Narrow directions: wrapped to (10080 / 2 - 200) * 7 / 8.
            QVERIFY(da.size.width <= 4235 + 200);
            // A compact set counts as one column box, so its width is the column's 3360 and not
            // the directions' own width.
            QCOMPARE(outA, MIntSize(3360, da.size.height + 2000));
            QCOMPARE(outB, MIntSize(3360, db.size.height + 2000));
            QCOMPARE(db.position, MIntPoint(4080, top));
            // Each question hangs below its own directions, so the two questions needn't be level
            // if one text wraps to more lines.
            QCOMPARE(qb.position, MIntPoint(4080, top - db.size.height));
            QCOMPARE(qb.page, 1);
        } else {
            QCOMPARE(outA, MIntSize(da.size.width, da.size.height + 2000));
            const int belowA = qa.position.y - 2000;
            if (sameSecondDirections) {
                // Both questions belong to one run under the same directions, so the second joins
                // the first in its row, one column to the right.
                QCOMPARE(qb.position, MIntPoint(4080, qa.position.y));
            } else {
                // The second set's directions go across the page, so they must wait for a new row
                // below the first question, 2000 further down.
                QCOMPARE(db.position, MIntPoint(720, belowA));
                QCOMPARE(qb.position, MIntPoint(720, belowA - db.size.height));
            }
        }
    }

    // A set that would start a row for the next one checks the next set's whole run: when a third
    // set continues the second's directions, the second is no single question and the first stays
    // spacious. An empty second set never qualifies, whatever follows it.
    void compactRunSpansSets_data()
    {
        QTest::addColumn<int>("secondQuestions");
        QTest::addColumn<bool>("thirdContinues");
        QTest::addColumn<bool>("compact");
        QTest::newRow("third has its own directions") << 1 << false << true;
        QTest::newRow("third continues the second") << 1 << true << false;
        QTest::newRow("empty second, third continues it") << 0 << true << false;
    }
    void compactRunSpansSets()
    {
        QFETCH(int, secondQuestions);
        QFETCH(bool, thirdContinues);
        QFETCH(bool, compact);
        BoxSet a(1, MIntSize(3000, 2000), "Find each sum.");
        BoxSet b(secondQuestions, MIntSize(3000, 2000), "Find each difference.");
        BoxSet c(1, MIntSize(3000, 2000), thirdContinues ? "Find each difference." : "Find each product.");
        CObList sets;
        sets.addTail(&a);
        sets.addTail(&b);
        sets.addTail(&c);
        DrawingContext drawing;
        MPageCursor cursor;
        cursor.setDocumentLayout(10080, 1, &sets);
        // Fills the row, so that the first set has to start a new one. That is the case in which
        // it must look ahead for a partner.
        for (int i = 0; i < 3; ++i) {
            MIntSize box(3000, 600);
            MIntPoint at;
            cursor.place(&box, &at, MPageCursor::PlaceColumn);
        }
        // Only the first set is laid out. The result therefore shows what it decided from the
        // other sets before they had any placement.
        const MIntSize out = a.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, &b);
        QCOMPARE(a.directionsPlacement().position, MIntPoint(720, -1320));
        if (!compact) {
            // Directions across the page, the question in the row below them.
            QCOMPARE(cursor.rowTop(), a.boxes[0]->placement().position.y);
            // The width tells the two forms apart: a spacious set reports its directions' width, a
            // compact one the column's 3360.
            QCOMPARE(out.width, a.directionsPlacement().size.width);
        } else {
            // One column box holding both; the row stays open for the next set.
            QCOMPARE(cursor.rowTop(), -1320);
            QCOMPARE(cursor.x(), 4080);
            QCOMPARE(out.width, 3360);
        }
    }

    // A lone one-question set at the end joins a row with room; without room it is laid out normally.
    void compactLastSet()
    {
        BoxSet a(1, MIntSize(3000, 2000), "Find each sum.");
        CObList sets;
        sets.addTail(&a);
        DrawingContext drawing;
        MPageCursor cursor;
        cursor.setDocumentLayout(10080, 1, &sets);
        MIntSize earlier(3000, 600);
        MIntPoint at;
        cursor.place(&earlier, &at, MPageCursor::PlaceColumn);
        a.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);
        // With no set after it, the set can still be compact because it completes a row already
        // begun; its directions stand beside the earlier box in the second column.
        QCOMPARE(a.directionsPlacement().position, MIntPoint(4080, -720));

        BoxSet b(1, MIntSize(3000, 2000), "Find each sum.");
        CObList others;
        others.addTail(&b);
        // A second cursor whose row is full. The set would have to start a new row with nothing to
        // put beside it, so it gets directions across the page.
        MPageCursor full;
        full.setDocumentLayout(10080, 1, &others);
        for (int i = 0; i < 3; ++i) {
            MIntSize box(3000, 600);
            full.place(&box, &at, MPageCursor::PlaceColumn);
        }
        const MIntSize out = b.layoutQuestions(drawing.ctx.get(), &full, 0, 0, nullptr);
        QCOMPARE(b.directionsPlacement().position, MIntPoint(720, -1320));
        QCOMPARE(out.width, b.directionsPlacement().size.width);
        // The directions took the whole row; the question starts the next one.
        QCOMPARE(b.boxes[0]->placement().position, MIntPoint(720, -1320 - b.directionsPlacement().size.height));
    }

    // A set of two questions is never compact, even in the tight layout.
    void compactNeedsOneQuestion()
    {
        BoxSet a(2, MIntSize(3000, 2000), "Find each sum.");
        CObList sets;
        sets.addTail(&a);
        DrawingContext drawing;
        MPageCursor cursor;
        cursor.setDocumentLayout(10080, 1, &sets);
        a.layoutQuestions(drawing.ctx.get(), &cursor, 0, 0, nullptr);
        const MPlacement& directions = a.directionsPlacement();
        QCOMPARE(a.boxes[0]->placement().position, MIntPoint(720, -720 - directions.size.height));
        // Both questions share the row below the directions, in the first and second columns, as
        // in the spacious layout.
        QCOMPARE(a.boxes[1]->placement().position, MIntPoint(4080, -720 - directions.size.height));
    }

    void answerKey_data()
    {
        QTest::addColumn<int>("oddOnly");
        QTest::addColumn<int>("page");
        // Entries that take up room, as against those painted. The two differ when another page is
        // requested: all six entries still move the cursor, but none is drawn.
        QTest::addColumn<QList<int>>("placedNumbers");
        QTest::addColumn<QList<int>>("drawnNumbers");
        QTest::newRow("all") << 0 << 0 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("odd only") << 1 << 0 << QList<int>{1, 3, 5} << QList<int>{1, 3, 5};
        QTest::newRow("another page") << 0 << 2 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{};
    }
    void answerKey()
    {
        QFETCH(int, oddOnly);
        QFETCH(int, page);
        QFETCH(QList<int>, placedNumbers);
        QFETCH(QList<int>, drawnNumbers);
        BoxSet set(6, MIntSize(3000, 3000), "Find each sum.", MIntSize(2000, 500));
        DrawingContext drawing;
        MPageCursor cursor;
        set.paintAnswerKey(drawing.ctx.get(), &cursor, page, oddOnly);

        // Columns of 2016, five to a row.
        for (int i = 0; i < drawnNumbers.size(); ++i) {
            const BoxQuestion* question = set.boxes[drawnNumbers[i] - 1];
            QCOMPARE(question->keyDrawn.size(), 1);
            // Entries are placed by their order in the key, not by question number, so leaving out
            // even numbers leaves no gaps. Question 5 is third in the odd-only key, at x = 720 + 2
            // * 2016 = 4752; question 6 in the full key opens the second row at (720, -1220).
            QCOMPARE(question->keyDrawn[0], MIntPoint(720 + 2016 * (i % 5), -720 - 500 * (i / 5)));
        }
        for (BoxQuestion* question : set.boxes) {
            if (!drawnNumbers.contains(question->number()))
                QVERIFY(question->keyDrawn.isEmpty());
            // The key must not paint the question bodies, so their own list stays empty
            // throughout.
            QVERIFY(question->drawn.isEmpty());
        }
        const int placed = int(placedNumbers.size());
        // The cursor ends just right of the last entry placed. Six entries give (5 % 5 + 1) = 1
        // column, so x = 2736, and two rows, so the bottom is -1720. Three entries give x = 6768
        // and -1220.
        QCOMPARE(cursor.x(), 720 + 2016 * ((placed - 1) % 5 + 1));
        QCOMPARE(cursor.rowBottom(), -720 - 500 * ((placed - 1) / 5 + 1));
        QVERIFY(drawing.sink.texts.isEmpty());
    }
};

VELTO_TEST_CLASS(TstSetLayout)
#include "tst_setlayout.moc"
