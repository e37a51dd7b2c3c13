// The assignment view: zoom, the page column and its geometry, the document and page set-up
// listeners, pages drawn once in sight, coordinates, scrolling into view and the background.

#include "mundoredowindow.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

QList<MScreenPage*> pageWidgets(const MScreenAssignment& view)
{
    QList<MScreenPage*> pages;
    for (int page = 1; page <= view.pageWidgetCount(); ++page)
        pages << view.pageWidget(page);
    return pages;
}

// Sets of ten questions added until the column holds at least pages pages.
void growTo(ViewFixture& f, int pages)
{
    for (int guard = 0; f.view->pageWidgetCount() < pages && guard < 100; ++guard) {
        f.document->sets().addTail(newFilledSet(10, 1));
        f.document->renumberQuestionSets();
        f.document->setModified(true);
    }
}

// Drops sets from the end until the column holds at most pages pages.
void shrinkTo(ViewFixture& f, int pages)
{
    while (f.view->pageWidgetCount() > pages && !f.document->sets().isEmpty()) {
        delete static_cast<MGenerator*>(f.document->sets().takeTail());
        f.document->renumberQuestionSets();
        f.document->setModified(true);
    }
}

// A scroll area set up as the main window's: the view resized with it, top-aligned, centred.
std::unique_ptr<QScrollArea> scrollAreaFor(ViewFixture& f, const QSize& size)
{
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setWidget(f.view.release());
    area->resize(size);
    area->show();
    return area;
}

} // namespace

class TstScreenAssignment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
    }

    void bindsTheApplicationsDocument()
    {
        ViewFixture f({3});
        QCOMPARE(f.view->document(), f.document);
        QCOMPARE(f.view->zoom(), 100);
        QCOMPARE(f.view->accessibleName(), QString("Assignment view"));
        QVERIFY(f.view->pageWidgetCount() >= 1);
        for (int page = 1; page <= f.view->pageWidgetCount(); ++page)
            QCOMPARE(f.page(page)->pageNumber(), page);
        QVERIFY(!f.page(0));
        QVERIFY(!f.page(f.view->pageWidgetCount() + 1));

        // Binding another document rebuilds the column for it; the same one changes nothing.
        MDocument other;
        other.reset(viewPreferences());
        for (int i = 0; i < 6; ++i)
            other.sets().addTail(newFilledSet(10, 1));
        other.renumberQuestionSets();
        const QList<MScreenPage*> before = pageWidgets(*f.view);
        f.view->setDocument(f.document);
        QCOMPARE(pageWidgets(*f.view), before);
        f.view->setDocument(&other);
        QCOMPARE(f.view->document(), &other);
        QVERIFY(f.view->pageWidgetCount() > before.size());
        // Every page shows the new document, the first ones included.
        for (MScreenPage* page : pageWidgets(*f.view))
            QCOMPARE(page->document(), &other);
        f.view->setDocument(f.document);
        for (MScreenPage* page : pageWidgets(*f.view))
            QCOMPARE(page->document(), f.document);
    }

    void zoomRange_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("pageWidth");
        QTest::newRow("0") << 0 << 100 << 840;
        QTest::newRow("1001") << 1001 << 100 << 840;
        QTest::newRow("-50") << -50 << 100 << 840;
        QTest::newRow("current") << 100 << 100 << 840;
        QTest::newRow("1") << 1 << 1 << 8 + 24;
        QTest::newRow("250") << 250 << 250 << 2040 + 24;
        QTest::newRow("1000") << 1000 << 1000 << 8160 + 24;
    }
    void zoomRange()
    {
        QFETCH(int, percent);
        QFETCH(int, zoom);
        QFETCH(int, pageWidth);
        ViewFixture f({1});
        MScreenPage* page = f.page(1);
        const qint64 drawn = page->pagePixmap().cacheKey();
        f.view->setZoom(percent);
        QCOMPARE(f.view->zoom(), zoom);
        QCOMPARE(page->sizeHint().width(), pageWidth);
        // Only a taken zoom draws the pages again.
        QCOMPARE(page->pagePixmap().cacheKey() != drawn, zoom != 100);
    }

    void columnChangesAtItsEnd()
    {
        ViewFixture f({});
        growTo(f, 5);
        shrinkTo(f, 5);
        QCOMPARE(f.view->pageWidgetCount(), 5);
        const QList<MScreenPage*> five = pageWidgets(*f.view);

        shrinkTo(f, 3);
        QCOMPARE(f.view->pageWidgetCount(), 3);
        QCOMPARE(pageWidgets(*f.view), five.mid(0, 3));
        // Removed pages are gone from the zoom listeners: a zoom change reaches only the others.
        f.view->setZoom(50);
        for (MScreenPage* page : pageWidgets(*f.view))
            QCOMPARE(page->sizeHint().width(), 408 + 24);

        growTo(f, 4);
        const QList<MScreenPage*> grown = pageWidgets(*f.view);
        QCOMPARE(grown.mid(0, 3), five.mid(0, 3));
        QCOMPARE(grown.last()->pageNumber(), grown.size());
    }

    void geometryOfTheColumn()
    {
        ViewFixture f({40});
        QVERIFY(f.view->pageWidgetCount() >= 2);
        f.view->adjustSize();
        MScreenPage* first = f.page(1);
        MScreenPage* second = f.page(2);
        QCOMPARE(first->size(), QSize(840, 1080));
        QCOMPARE(first->pos(), QPoint(10, 10));
        // Papers 34 pixels apart; the first one 22 pixels from the top.
        QCOMPARE(f.view->logicalToWidget(1, MIntPoint(0, 0)), MIntPoint(22, 22));
        QCOMPARE(f.view->logicalToWidget(2, MIntPoint(0, 0)), MIntPoint(22, 22 + 1056 + 34));
        QCOMPARE(second->y(), 10 + 1080 + 10);
        QCOMPARE(f.view->width(), 860);

        // View points to page points and back.
        const MIntPoint onSecond(1440, -2880);
        const MIntPoint viewPoint = f.view->logicalToWidget(2, onSecond);
        const MPagePosition position = f.view->pageAt(viewPoint.x, viewPoint.y);
        QCOMPARE(position.page, 2);
        QCOMPARE(position.point, onSecond);
        QCOMPARE(position.secondPoint, MIntPoint(0, 0));

        const MPagePosition outside = f.view->pageAt(3, 4);
        QCOMPARE(outside.page, -1);
        QCOMPARE(outside.point, MIntPoint(3, 4));
        QCOMPARE(f.view->logicalToWidget(99, onSecond), onSecond);
        f.view->redrawPage(99); // no such page: nothing
    }

    void pageSetupChangeResizesThePages()
    {
        ViewFixture f({3});
        f.document->setPageSizeCode(1);
        f.document->setModified(true);
        MScreenPage* page = f.page(1);
        QCOMPARE(page->sizeHint(), QSize(840, 20160 / 15 + 24));
        QCOMPARE(page->pagePixmap().height(), qRound((20160 / 15 + 24) * page->renderScale()));
    }

    // Undo restores the page set-up quietly; the refresh after it still resizes the pages.
    void undoOfAPageSetupChangeResizesThePages()
    {
        ViewFixture f({3});
        MUndoRedoWindow window;
        f.document->documentChanged().add([&window] { window.saveUndoState(); });
        window.resetUndoHistory();
        f.document->setPageSizeCode(1);
        f.document->setModified(true);
        f.view->adjustSize();
        MScreenPage* page = f.page(1);
        QCOMPARE(page->size(), QSize(840, 1368));

        window.onUndo();
        f.view->clearSelectedQuestions();
        f.view->docChanged();
        f.view->adjustSize();
        page = f.page(1);
        QCOMPARE(page->sizeHint(), QSize(840, 1080));
        QCOMPARE(page->size(), QSize(840, 1080));
        QCOMPARE(page->pagePixmap().height(), qRound(1080 * page->renderScale()));
    }

    void ensureVisibleCentresOrCutsToTheViewport()
    {
        ViewFixture f({40});
        MGenerator* set = f.set(0);
        const int lastPage = set->questionAt(set->questionCount() - 1)->placement().page;
        QVERIFY(lastPage >= 2);
        MScreenAssignment* view = f.view.get();
        auto area = scrollAreaFor(f, QSize(700, 500));
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        QScrollBar* bar = area->verticalScrollBar();
        const int viewportHeight = area->viewport()->height();

        // The set spans two pages: taller than the viewport, so its top comes to the viewport's top.
        const MExpQuestion* firstQuestion = set->questionAt(0);
        const int top = view->logicalToWidget(1, firstQuestion->placement().position).y;
        view->ensureVisible(set);
        QVERIFY(qAbs(bar->value() - top) <= 1);

        // One question on the second page is centred vertically.
        MExpQuestion* question = nullptr;
        for (int i = 0; i < set->questionCount() && !question; ++i) {
            if (set->questionAt(i)->placement().page == 2)
                question = set->questionAt(i);
        }
        QVERIFY(question);
        view->ensureVisible(question);
        const MPlacement& placement = question->placement();
        const int centre = (view->logicalToWidget(2, placement.position).y
                            + view->logicalToWidget(2, placement.bottomRight()).y) / 2;
        QVERIFY2(qAbs(bar->value() + viewportHeight / 2 - centre) <= 2,
                 qPrintable(QString("%1 %2").arg(bar->value()).arg(centre)));

        // An empty set scrolls nowhere.
        const int value = bar->value();
        TestGenerator empty;
        view->ensureVisible(&empty);
        QCOMPARE(bar->value(), value);
    }

    // A change only marks the pages: those in sight are drawn when the view paints, the others
    // once scrolled into sight.
    void changesDrawOnlyThePagesInSight()
    {
        ViewFixture f({60});
        MScreenAssignment* view = f.view.get();
        auto area = scrollAreaFor(f, QSize(700, 500));
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        const int last = view->pageWidgetCount();
        QVERIFY(last >= 3);

        f.document->setModified(true);
        for (MScreenPage* page : pageWidgets(*view))
            QVERIFY(page->isStale());
        area->repaint();
        QVERIFY(!view->pageWidget(1)->isStale());
        for (int page = 2; page <= last; ++page)
            QVERIFY2(view->pageWidget(page)->isStale(), qPrintable(QString::number(page)));

        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->maximum());
        area->repaint();
        QVERIFY(!view->pageWidget(last)->isStale());
        QVERIFY(view->pageWidget(2)->isStale());
    }

    void ensureVisibleOutsideAScrollArea()
    {
        ViewFixture f({3});
        QWidget holder;
        f.view->setParent(&holder);
        f.view->ensureVisible(f.set(0)); // no scroll area: nothing
        f.view->ensureVisible(QRect(0, 0, 10, 10));
        f.view->setParent(nullptr);
    }

    void focusStaysThroughAPageCountChange()
    {
        ViewFixture f({1});
        MScreenAssignment* view = f.view.get();
        auto area = scrollAreaFor(f, QSize(600, 400));
        area->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area.get()));
        view->setFocus();
        QVERIFY(view->hasFocus());
        const int pages = view->pageWidgetCount();
        f.document->sets().addTail(newFilledSet(60, 1));
        f.document->renumberQuestionSets();
        f.document->setModified(true);
        QVERIFY(view->pageWidgetCount() > pages);
        QVERIFY(view->isVisible());
        QVERIFY(view->hasFocus());
    }

    // The view and its pages leave the document's registries when they go.
    void destructionWithdrawsListeners()
    {
        ViewFixture f({3});
        const int before = int(f.document->documentChanged().entryIds().size());
        f.view.reset();
        f.document->setPageSizeCode(7);
        f.document->setModified(true); // would reach the destroyed view and pages
        // The next entry purges the view's emptied one.
        f.document->documentChanged().add([] {});
        QCOMPARE(int(f.document->documentChanged().entryIds().size()), before);
    }

    void backgroundGradient_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("light") << false << 200 << 160;
        QTest::newRow("dark") << true << 50 << 30;
    }
    void backgroundGradient()
    {
        QFETCH(bool, dark);
        QFETCH(int, left);
        QFETCH(int, right);
        ViewFixture f({1});
        f.view->adjustSize();
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        const QImage image = f.view->grab().toImage();
        QApplication::setPalette(lightPalette());
        const int y = image.height() - 2;
        QVERIFY(sameRgb(image.pixelColor(0, y), left, left, left));
        QVERIFY(sameRgb(image.pixelColor(image.width() - 1, y), right, right, right));
        const QColor middle = image.pixelColor(image.width() / 2, 3);
        QVERIFY(middle.red() < left && middle.red() > right);
    }
};

VELTO_TEST_CLASS(TstScreenAssignment)
#include "tst_screenassignment.moc"
