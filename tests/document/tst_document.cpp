// Assignment document: change notification, reset from the preferences, page geometry, setters
// that refuse, numbering across sets, measuring and the hit tests that measuring enables.

#include "documentclasses.h"
#include "mdocument.h"
#include "mreadonlygenerator.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QPageSize>
#include <QTest>

namespace {

// Preferences that differ from the defaults in every field reset reads.
MPreferences customPreferences()
{
    // Starts from the defaults, so fields not named here hold known values. The page is A4 in
    // landscape, and margins are given as left, top, right, bottom. Date is the one heading line
    // switched off, which shows that the flags are carried over one by one.
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = 7;
    preferences.defaultPageOrientation = 1;
    preferences.margins.set(1000, 800, 600, 400);
    preferences.tightLayout = 1;
    preferences.subtitle = "Algebra I";
    preferences.title = "Homework 3";
    preferences.nameLineLabel = "Student";
    preferences.dateLineLabel = "Due";
    preferences.periodLineLabel = "Block";
    preferences.additionalLineLabel = "Score";
    preferences.nameLine = 1;
    preferences.dateLine = 0;
    preferences.periodLine = 1;
    preferences.additionalLine = 1;
    preferences.versionLine = 1;
    return preferences;
}

} // namespace

class TstDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDocumentClasses(); }

    void applicationDocumentTellsTheQuestions()
    {
        // Only the application's document (the one with a parent) sets what questions fit to.
        const int columnsBefore = MExpQuestion::documentColumns();
        // Column count and height are static and shared by the whole test program, so both are
        // kept here and put back at the end.
        const int heightBefore = MExpQuestion::printableHeight();
        QObject owner;
        MDocument document(&owner);
        document.reset(customPreferences());
        // reset() leaves two columns, so asking for one is a real change and returns true.
        QVERIFY(document.setNumColumns(1));
        // Setting the columns is not enough: the checks on MExpQuestion come after setModified,
        // the call that reports the new state.
        document.setModified(true);
        QCOMPARE(MExpQuestion::documentColumns(), 1);
        // Questions stand above the page number and the footer.
        QCOMPARE(MExpQuestion::printableHeight(), document.printableSize().height - MDocument::footerBandHeight());

        MDocument temporary;
        // Setting the number it already has returns false, so the second half accepts a document
        // that starts with one column.
        QVERIFY(temporary.setNumColumns(1) || temporary.numColumns() == 1);
        QVERIFY(document.setNumColumns(2));
        // The order matters: the temporary document, with its one column, reports last. If it were
        // listened to, the value below would be 1 and not 2.
        document.setModified(true);
        temporary.setModified(true);
        QCOMPARE(MExpQuestion::documentColumns(), 2);

        // Back to what the other tests start from.
        MExpQuestion::setDocumentColumns(columnsBefore);
        MExpQuestion::setPrintableHeight(heightBefore);
    }

    void setModifiedFiresPageSetupOnlyOnChange()
    {
        MDocument document;
        document.reset(customPreferences());
        // Collects the names in the order the callbacks run, so the comparisons check order as
        // well as number: the page set-up is reported before the document.
        QStringList fired;
        document.pageSetupChanged().add([&] { fired << "page"; });
        document.documentChanged().add([&] { fired << "doc"; });

        // The notified pair starts from the global preferences (Letter, portrait), the document
        // from the custom ones (A4, landscape): the first call reports the page set-up.
        document.setModified(true);
        QCOMPARE(fired, QStringList({"page", "doc"}));
        QVERIFY(document.isModified());

        fired.clear();
        // Nothing about the page has changed since the last call, so only the document callback
        // runs.
        document.setModified(true);
        QCOMPARE(fired, QStringList({"doc"}));

        fired.clear();
        document.setOrientation(0);
        document.setModified(true);
        // Clearing the flag is also reported as a document change. The page is reported just once,
        // by the call before, since that one already took note of the new orientation.
        document.setModified(false);
        QCOMPARE(fired, QStringList({"page", "doc", "doc"}));
        QVERIFY(!document.isModified());

        // A change that is undone before the next call is no change.
        fired.clear();
        // From 7 to 1 and back to 7: setModified compares the page with the one last reported and
        // does not track each setter.
        document.setPageSizeCode(1);
        document.setPageSizeCode(7);
        document.setModified(true);
        QCOMPARE(fired, QStringList({"doc"}));

        // A suppressed registry stays silent, but the change still counts as reported.
        fired.clear();
        document.setPageSizeCode(0);
        // The second call, made with the registry open again, finds the page already noted as
        // reported. That is why "page" is missing from both.
        document.pageSetupChanged().suppressed = true;
        document.setModified(true);
        document.pageSetupChanged().suppressed = false;
        document.setModified(true);
        QCOMPARE(fired, QStringList({"doc", "doc"}));
    }

    void resetFromPreferences()
    {
        MDocument document;
        // The code of a document that has not been reset yet; it differs from the 7 expected
        // later, so the reset must have set it.
        QCOMPARE(document.pageSizeCode(), 31);
        document.sets().addTail(newFilledSet(2));
        bool fired = false;
        // Connected before the setters as well as the reset, so the check on fired covers both:
        // neither reports anything until setModified is called.
        document.documentChanged().add([&] { fired = true; });
        document.pageSetupChanged().add([&] { fired = true; });
        document.setStartNumber(12);
        document.setNumColumns(1);
        // Together with the lines above, this moves away from what reset() should restore, or the
        // checks for 1, 2 columns and shown answers could pass without it.
        document.setAnswersRevealed(false);

        const MPreferences preferences = customPreferences();
        document.reset(preferences);
        QVERIFY(!fired);
        QCOMPARE(document.sets().count(), 0);
        QCOMPARE(document.pageSizeCode(), 7);
        // The size in millimetres is that of the sheet as named, width before height, and is not
        // swapped although the orientation is landscape.
        QCOMPARE(document.pageSizeMm(), QSizeF(210.0, 297.0));
        QCOMPARE(document.orientation(), 1);
        QCOMPARE(document.margins(), MIntRect(1000, 800, 600, 400));
        QCOMPARE(document.tightLayout(), 1);
        QVERIFY(document.answersRevealed());
        QCOMPARE(document.startNumber(), 1);
        QCOMPARE(document.numColumns(), 2);
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(!document.isModified());

        const MHeading& heading = document.heading();
        QCOMPARE(heading.subtitle, CString("Algebra I"));
        QCOMPARE(heading.title, CString("Homework 3"));
        QCOMPARE(heading.nameLabel, CString("Student"));
        QCOMPARE(heading.dateLabel, CString("Due"));
        QCOMPARE(heading.periodLabel, CString("Block"));
        QCOMPARE(heading.additionalLabel, CString("Score"));
        QCOMPARE(heading.version, 1);
        QVERIFY(heading.includeName && !heading.includeDate && heading.includePeriod);
        QVERIFY(heading.includeAdditional && heading.includeVersion);
        // Compares the heading as a whole with the preferences it was made from, after the single
        // fields have been checked.
        QVERIFY(heading.equalsPreferenceHeading(preferences));
    }

    // Both widths follow from the content width. On Letter it is 12240 - 972 - 720 = 10548; a
    // question gets 10548 - 1152 = 9396, and in two columns 5274 - 1152 = 4122. Neither falls
    // below minimumWidth.
    void pageGeometry_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<MIntRect>("margins");
        QTest::addColumn<MIntSize>("twips");
        QTest::addColumn<int>("questionWidth");
        QTest::addColumn<int>("columnWidth");

        const MIntRect standard(972, 576, 720, 432);
        // Letter and Legal are whole inches; A4's 210 mm is 11905.5 twips, rounded away from zero.
        QTest::newRow("letter") << 0 << 0 << standard << MIntSize(12240, 15840) << 9396 << 4122;
        QTest::newRow("legal") << 1 << 0 << standard << MIntSize(12240, 20160) << 9396 << 4122;
        QTest::newRow("a4") << 7 << 0 << standard << MIntSize(11906, 16838) << 9062 << 3955;
        // Orientation 1 swaps width and height after rounding, while the margins stay on the sides
        // they are named for.
        QTest::newRow("a4 landscape") << 7 << 1 << standard << MIntSize(16838, 11906) << 13994 << 6421;
        // A column would come to 3349 - 1152 = 2197 twips, so the minimum takes its place, while
        // the full width of 6699 - 1152 = 5547 stands.
        QTest::newRow("a5 by page size id") << int(QPageSize::A5) << 0 << standard << MIntSize(8391, 11906)
                                            << 5547 << minimumWidth;
        // A code that names no paper (a damaged file or setting) falls back to Letter.
        QTest::newRow("unknown code") << 500 << 0 << standard << MIntSize(12240, 15840) << 9396 << 4122;
        // Content 4320 twips wide or less keeps the minimum question width.
        QTest::newRow("narrow content") << 0 << 0 << MIntRect(3960, 0, 3960, 0) << MIntSize(12240, 15840)
                                        << minimumWidth << minimumWidth;
        // One twip more content than in the row above: 4321 - 1152 = 3169, the first width over
        // the minimum.
        QTest::newRow("just wider") << 0 << 0 << MIntRect(3959, 0, 3960, 0) << MIntSize(12240, 15840) << 3169
                                    << minimumWidth;
    }
    void pageGeometry()
    {
        QFETCH(int, code);
        QFETCH(int, orientation);
        QFETCH(MIntRect, margins);
        QFETCH(MIntSize, twips);
        QFETCH(int, questionWidth);
        QFETCH(int, columnWidth);

        MDocument document;
        document.reset(customPreferences());
        document.setPageSizeCode(code);
        document.setOrientation(orientation);
        // setMargins returns whether anything changed. The expected value is worked out from the
        // margins that customPreferences() gave, so a row with those same margins would expect
        // false.
        QVERIFY(document.setMargins(margins) != (margins == MIntRect(1000, 800, 600, 400)));
        QVERIFY(!document.setMargins(margins));

        QCOMPARE(document.pageSizeInTwips(), twips);
        QCOMPARE(document.printableSize(), MIntSize(twips.width - margins.left - margins.right,
                                                    twips.height - margins.top - margins.bottom));
        // The y axis points up from the top edge of the page, so positions on the page are
        // negative. Letter with the standard margins gives left 972, top -576, right 11520 and
        // bottom -15408.
        QCOMPARE(document.pageContentRect(), MIntRect(margins.left, -margins.top, twips.width - margins.right,
                                                      margins.bottom - twips.height));
        QCOMPARE(document.questionWidth(), questionWidth);
        QCOMPARE(document.columnQuestionWidth(), columnWidth);

        // The cursor has to start with the page and margins set just now, not with those from the
        // reset.
        const MPageCursor cursor = document.initPageCursor();
        QCOMPARE(cursor.pageSize(), twips);
        QCOMPARE(cursor.margins(), margins);
    }

    void cursorBeforeResetKeepsItsDefaultPage()
    {
        MDocument document;
        // Without a reset the cursor is the same size as a default-made one, whatever page code
        // the document holds.
        QCOMPARE(document.initPageCursor().pageSize(), MPageCursor().pageSize());
    }

    void refusedChanges()
    {
        MDocument document;
        document.reset(customPreferences());
        // -1 stands for no common value. An empty document gives it, and so does one whose
        // questions differ, as checked at the end.
        QCOMPARE(document.commonSpaceAfter(), -1);
        QVERIFY(!document.setNumColumns(3));
        // Two columns are already set, so false covers both a number that is refused and one that
        // changes nothing.
        QVERIFY(!document.setNumColumns(2));
        QCOMPARE(document.numColumns(), 2);
        QVERIFY(document.setNumColumns(1));
        QCOMPARE(document.numColumns(), 1);

        document.sets().addTail(newFilledSet(3));
        // The questions of newFilledSet come with format 8. Format 10 is refused without touching
        // them, which is why 8 is checked again after it.
        QVERIFY(document.allQuestionsHaveFormat(8));
        document.setQuestionFormatAll(10);
        QVERIFY(document.allQuestionsHaveFormat(8));
        document.setQuestionFormatAll(9);
        QVERIFY(document.allQuestionsHaveFormat(9));
        QVERIFY(document.anySetCanBecomeMultipleChoice());

        document.setSpaceAfterAll(700);
        QCOMPARE(document.commonSpaceAfter(), 700);
        QList<int> spacing = document.spacingSnapshot();
        QCOMPARE(spacing, QList<int>({700, 700, 700}));
        // The snapshot has one entry per question, in order across the sets. Changing a single
        // entry shows that restoring works question by question.
        spacing[1] = 300;
        document.restoreSpacing(spacing);
        QCOMPARE(document.commonSpaceAfter(), -1);
        QCOMPARE(document.spacingSnapshot(), spacing);
    }

    // Only read-only (and custom-question) sets: nothing can be regenerated.
    void allSetsCustomOrReadOnly()
    {
        MDocument document;
        // With no sets at all the answer is true, so callers cannot take it as proof that there is
        // something read-only.
        QVERIFY(document.allSetsCustomOrReadOnly());
        auto* live = newFilledSet(2);
        // The live set is kept out of the document until its copy has been checked alone; adding
        // it then turns the answer to false.
        document.sets().addTail(live->makeReadOnlyCopy());
        QVERIFY(document.allSetsCustomOrReadOnly());
        document.sets().addTail(live);
        QVERIFY(!document.allSetsCustomOrReadOnly());
    }

    void toggleAnswersReachesEverySet()
    {
        MDocument document;
        document.reset(customPreferences());
        auto* set = newFilledSet(2);
        document.sets().addTail(set);
        // The return value is the new state. Reset leaves the answers shown, so the first call
        // hides them and the second shows them again.
        QVERIFY(!document.toggleAnswers());
        QVERIFY(!document.answersRevealed());
        QVERIFY(!set->answersRevealed());
        QVERIFY(document.toggleAnswers());
        QVERIFY(set->answersRevealed());
    }

    void renumberAcrossSets()
    {
        MDocument document;
        document.reset(customPreferences());
        auto* first = newFilledSet(3);
        auto* empty = newFilledSet(0);
        auto* second = newFilledSet(2, 50);
        document.sets().addTail(first);
        document.sets().addTail(empty);
        document.sets().addTail(second);
        document.setStartNumber(5);
        document.renumberQuestionSets();

        // Counting from 5, the first set takes 5, 6 and 7. The empty set is given the next number,
        // 8, but uses none up, so the last set also starts at 8.
        QCOMPARE(first->startNum(), 5);
        QCOMPARE(empty->startNum(), 8);
        QCOMPARE(second->startNum(), 8);
        QCOMPARE(document.questionCount(), 5);
        QCOMPARE(document.nonEmptySetCount(), 2);
        // Number 9 is the second question of the last set, index 1. Numbers before the start
        // number belong to no question and give null.
        QCOMPARE(document.findQuestionByNumber(9), second->questionAt(1));
        QCOMPARE(document.findQuestionByNumber(4), nullptr);
        QCOMPARE(document.generatorOfQuestion(second->questionAt(0)), second);
        QCOMPARE(document.generatorOfQuestion(nullptr), nullptr);
    }

    void emptyDocumentMeasuresAsItsHeading()
    {
        MDocument document;
        document.reset(customPreferences());
        // The result is measured in pages, so a heading alone comes to a fraction of one, while
        // pageCount still gives a whole page.
        const double extent = document.measurePages(false, false);
        QVERIFY(extent > 0.0 && extent < 1.0);
        QCOMPARE(document.pageCount(), 1);
        // The answer key starts on a page of its own.
        QVERIFY(document.measurePages(true, false) > 1.0);
        // The key is not counted here: the extent has passed one page but the page count has not.
        QCOMPARE(document.pageCount(), 1);
        // The second argument decides whether the answer key counts: it adds one page for code 3,
        // from 0 to 1, and one for code 0, from 1 to 2.
        QCOMPARE(document.printedPageCount(3, false), 0);
        QCOMPARE(document.printedPageCount(3, true), 1);
        QCOMPARE(document.printedPageCount(2, true), 2);
        QCOMPARE(document.printedPageCount(0, true), 2);
        QCOMPARE(document.printedPageCount(0, false), 1);
    }

    void measuringPlacesQuestionsForTheHitTests()
    {
        MDocument document;
        document.reset(customPreferences());
        // Portrait, since the custom preferences are landscape. Forty questions in each set are
        // enough to fill more than one page.
        document.setOrientation(0);
        auto* first = newFilledSet(40);
        auto* second = newFilledSet(40, 100);
        second->setGeneratedDirections("Add.");
        document.sets().addTail(first);
        document.sets().addTail(second);
        document.renumberQuestionSets();

        // Measuring also stores a placement in each question. The page lists and hit tests below
        // read those placements, so they depend on this call having been made after the sets were
        // added.
        const double extent = document.measurePages(false, false);
        QVERIFY(extent > 1.0);
        // A page that is only partly filled counts in full: an extent of 2.3 would give 3 pages.
        QCOMPARE(document.pageCount(), int(std::ceil(extent)));
        QCOMPARE(document.printedPageCount(2, true), 2 * document.pageCount());

        QList<MExpQuestion*> onPage;
        int seen = 0;
        for (int page = 1; page <= document.pageCount(); ++page) {
            // The list is filled afresh for each page. The sum of 80 holds only if no question is
            // missing and none is listed on two pages.
            document.questionsOnPage(page, onPage);
            seen += onPage.size();
        }
        QCOMPARE(seen, 80);

        MExpQuestion* last = second->questionAt(39);
        const MPlacement placement = last->placement();
        // One twip right of and below the top left corner; down means a smaller y.
        const MIntPoint inside(placement.position.x + 1, placement.position.y - 1);
        MExpQuestion* hit = nullptr;
        MIntRect rect;
        QVERIFY(document.questionAtPoint(placement.page, inside, &hit, &rect));
        QCOMPARE(hit, last);
        QCOMPARE(rect, placement.rect());
        // The same point one page on must miss, as a placement is a page together with a
        // rectangle.
        QVERIFY(!document.questionAtPoint(placement.page + 1, inside, &hit, &rect));

    }

    void directionsHitOnTheSetThatPrintsThem()
    {
        MDocument document;
        document.reset(customPreferences());
        auto* first = newFilledSet(2);
        auto* empty = newFilledSet(0);
        auto* second = newFilledSet(2, 10);
        auto* third = newFilledSet(2, 20);
        third->setGeneratedDirections("Add.");
        // The order in which the sets are added matters, because a set prints its directions only
        // when they differ from those shared with the set before it.
        for (TestGenerator* set : {first, empty, second, third}) {
            document.sets().addTail(set);
            // Every block pretends to cover the same spot of page 1.
            set->directionsPlacement() = MPlacement(1, MIntPoint(0, 0));
            // Large enough to contain the point (10, -10) used below, so the position alone cannot
            // tell the sets apart and the answer depends on which of them prints directions.
            set->directionsPlacement().size = MIntSize(20000, 20000);
        }
        first->directionsPlacement().page = 2;
        // The first set prints the shared directions (on page 2 here); the empty set and the second
        // share them and are skipped; the third has its own.
        MGenerator* set = nullptr;
        MIntRect rect;
        QVERIFY(document.directionsAt(1, MIntPoint(10, -10), &set, &rect));
        QCOMPARE(set, third);
        QCOMPARE(rect, third->directionsPlacement().rect());

        // These are the directions the other sets have, so the third now shares them and prints
        // none. No set is left to hit on page 1.
        third->setGeneratedDirections("Find each sum.");
        set = nullptr;
        // The rectangle may be left out by passing null. On a miss the set pointer is not written,
        // which the next line checks.
        QVERIFY(!document.directionsAt(1, MIntPoint(10, -10), &set, nullptr));
        QCOMPARE(set, nullptr);
        QVERIFY(document.directionsAt(2, MIntPoint(10, -10), &set, nullptr));
        QCOMPARE(set, first);
    }

    void headingHitOnlyOnPageOne()
    {
        QObject owner;
        // Made on the heap so that it can be deleted in the middle of the test, to see what the
        // heading falls back to.
        auto* document = new MDocument(&owner);
        document->reset(customPreferences());
        const MIntRect content = document->pageContentRect();
        // The content rectangle of the heading is static and follows the application's document,
        // so the owner passed above is needed for this to hold.
        QCOMPARE(MHeading::contentRect(), content);
        MIntRect rect;
        const MIntPoint inside(content.left + 10, content.top - 10);
        QVERIFY(document->headingAt(1, inside, &rect));
        QCOMPARE(rect.left, content.left);
        QCOMPARE(rect.top, content.top);
        QVERIFY(rect.bottom < rect.top);
        QVERIFY(!document->headingAt(2, inside, &rect));
        // Ten twips under the bottom edge found by the first hit, still on page 1 and within the
        // left margin line, so only the height makes it miss.
        QVERIFY(!document->headingAt(1, MIntPoint(content.left + 10, rect.bottom - 10), &rect));
        delete document;
        // With the document gone the default comes back: a Letter page with margins of 972, 576,
        // 720 and 432.
        QCOMPARE(MHeading::contentRect(), MIntRect(972, -576, 12240 - 720, 432 - 15840));
    }

private:
    // The lower limit for question and column widths in the geometry rows. It is reached at a
    // content width of 4320, as 4320 - 1152 = 3168.
    static constexpr int minimumWidth = 3168;
};

VELTO_TEST_CLASS(TstDocument)
#include "tst_document.moc"
