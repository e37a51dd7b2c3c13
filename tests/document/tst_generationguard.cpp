// While a generation fills a document's set on worker threads, the interface thread draws only
// the pages' headings, keeps the last page count and finds no question; afterwards the new
// questions show.

#include "documentclasses.h"
#include "mdocument.h"
#include "mgeneratorthread.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "recordingsink.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QImage>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <limits>
#include <cmath>
#include <memory>

namespace {

// Counts the text runs that reach the sink instead of looking at pixels, so the same call gives
// the bare heading's count from an empty document and can be compared with it while the workers
// run.
int textsDrawnOnPage(MDocument& document, int page)
{
    RecordingSink sink;
    QImage image = imageAt96Dpi(400, 400, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&sink);
    document.drawPage(&ctx, page, false, true, nullptr, true);
    return int(sink.texts.size());
}

} // namespace

// Calls to the document stay on the test's own thread, which plays the interface thread. The
// generator's gate and the global thread pool are static, so the test sets both up before the
// controller starts.
class TstGenerationGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        GatedTestGenerator::classRecord();
    }

    void pagesLeaveSetsUnderGenerationAlone()
    {
        MPreferences preferences;
        preferences.setDefaults();
        MDocument empty;
        empty.reset(preferences);
        // Both documents are reset with the same preferences, so this count is the heading's share
        // of page 1. A larger count later means that questions were drawn as well.
        const int headingOnly = textsDrawnOnPage(empty, 1);

        MDocument document;
        document.reset(preferences);
        GatedTestGenerator::reset(false);
        // The gate is open while fill makes five questions on this thread and closed again before
        // the controller starts, so that the workers are still on the set during the checks.
        GatedTestGenerator::open = true;
        auto* set = new GatedTestGenerator;
        set->setStartNum(1);
        set->fill(5);
        GatedTestGenerator::open = false;
        document.sets().addTail(set);
        document.renumberQuestionSets();
        // Rounded up because a measurement can end part way down a page. During the generation the
        // document has to answer with this whole number.
        const int pages = int(std::ceil(document.measurePages(false, false)));
        QVERIFY(textsDrawnOnPage(document, 1) > headingOnly);

        const int savedMax = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(2);
        std::atomic<bool> finished{false};
        {
            MRegenerateThreadController controller(false);
            controller.setFailureLimit(std::numeric_limits<int>::max());
            // A direct connection runs the lambda in the thread that emits the signal, hence the
            // atomic flag.
            connect(&controller, &MGeneratorThreadController::finished, &controller,
                    [&finished](int, int) { finished = true; }, Qt::DirectConnection);
            controller.addWork(set, 40);
            controller.start();

            // Workers are busy on the set: only the heading is drawn, nothing is found or measured.
            QVERIFY(document.isBeingGenerated());
            // The gate opens at the end of round 10, so rounds 0 to 10 check with it closed and
            // rounds 11 to 19 with it open.
            for (int round = 0; round < 20; ++round) {
                QCOMPARE(textsDrawnOnPage(document, 1), headingOnly);
                QCOMPARE(document.measurePages(false, false), double(pages));
                QList<MExpQuestion*> onPage;
                document.questionsOnPage(1, onPage);
                QVERIFY(onPage.isEmpty());
                MExpQuestion* hit = nullptr;
                QVERIFY(!document.questionAtPoint(1, MIntPoint(2000, -2000), &hit, nullptr));
                GatedTestGenerator::open = round >= 10;
                QTest::qWait(2);
            }
            QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 20000);
            // The finished signal alone does not release the document: it counts as being
            // generated until finish has been called.
            QVERIFY(document.isBeingGenerated());
            controller.finish();
        }
        QThreadPool::globalInstance()->setMaxThreadCount(savedMax);

        QVERIFY(!document.isBeingGenerated());
        QCOMPARE(set->questionCount(), 40);
        document.renumberQuestionSets();
        QVERIFY(document.measurePages(false, false) > pages);
        QVERIFY(textsDrawnOnPage(document, 1) > headingOnly);
    }
};

VELTO_TEST_CLASS(TstGenerationGuard)
#include "tst_generationguard.moc"
