// The page widget: size and cached image at the device pixel ratio, paper and shadow, selection
// highlights, hover outline, drop bracket, punch holes, dark mode, the image cap, conversions,
// the last drawing kept during a generation. Runs once more at a device pixel ratio of 2.

#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

bool isPureBlue(const QColor& colour)
{
    return colour.blue() >= 250 && colour.red() <= 5 && colour.green() <= 5 && colour.alpha() == 255;
}

bool isYellow(const QColor& colour)
{
    return sameRgb(colour, 255, 242, 0);
}

// Whether a pure blue pixel lies within reach pixels of the pixel (a stroke of one or two pixels).
bool blueNear(const PageImage& image, const QPoint& pixel, int reach = 3)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (isPureBlue(image.at(pixel + QPoint(dx, dy))))
                return true;
        }
    }
    return false;
}

// Pixels of the page image that lie inside a page box (twips).
QRect pixelBox(const PageImage& image, const MIntRect& box)
{
    return QRect(image.pixelOf(MIntPoint(box.left, box.top)), image.pixelOf(MIntPoint(box.right, box.bottom)))
        .normalized();
}

int countPixels(const PageImage& image, const QRect& area, bool (*test)(const QColor&))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.at(QPoint(x, y))) ? 1 : 0;
    }
    return count;
}

class PunchHolesOn
{
public:
    PunchHolesOn() : m_saved(MPreferences::global().showPunchHoles) { MPreferences::global().showPunchHoles = 1; }
    ~PunchHolesOn() { MPreferences::global().showPunchHoles = m_saved; }

private:
    int m_saved;
};

} // namespace

class TstScreenPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
    }

    void sizeAndImageFollowTheRatio()
    {
        ViewFixture f({3});
        MScreenPage* page = f.page(1);
        QVERIFY(page);
        const double ratio = page->devicePixelRatioF();
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
            QCOMPARE(ratio, 2.0);
        // The offscreen screen reports 96 dpi logical, whatever the scale factor.
        QCOMPARE(page->logicalDpiX(), 96);
        QCOMPARE(page->sizeHint(), QSize(840, 1080));
        QCOMPARE(page->pagePixmap().size(), QSize(qRound(840 * ratio), qRound(1080 * ratio)));
        QCOMPARE(page->renderScale(), ratio);

        // The paper starts 12 device-independent pixels in, with the shadow right outside it.
        const PageImage image(page);
        const int inset = qRound(12 * ratio);
        QVERIFY(sameRgb(image.at(QPoint(inset, inset)), 255, 255, 255));
        QVERIFY(sameRgb(image.at(QPoint(image.image.width() - inset - 1, image.image.height() - inset - 1)), 255,
                        255, 255));
        const QColor shadow = image.at(QPoint(inset - 1, image.image.height() / 2));
        QVERIFY(shadow.alpha() > 100);
        QVERIFY2(shadow.red() >= 145 && shadow.red() <= 155, qPrintable(shadow.name()));
        QCOMPARE(image.at(QPoint(0, 0)).alpha(), 0);
        QCOMPARE(image.pixelOf(MIntPoint(0, 0)), QPoint(inset, inset));

        // Painting copies the image pixel for pixel.
        const QImage painted = page->grab().toImage();
        QCOMPARE(painted.size(), page->pagePixmap().size());
        QVERIFY(sameRgb(painted.pixelColor(inset, inset), 255, 255, 255));
    }

    void conversionsRoundTrip()
    {
        ViewFixture f({3});
        MScreenPage* page = f.page(1);
        QCOMPARE(page->logicalToWidget(MIntPoint(0, 0)), MIntPoint(12, 12));
        QCOMPARE(page->logicalToWidget(MIntPoint(1440, -2880)), MIntPoint(12 + 96, 12 + 192));
        QCOMPARE(page->widgetToLogical(12 + 96, 12 + 192), MIntPoint(1440, -2880));
        f.view->setZoom(200);
        QCOMPARE(page->logicalToWidget(MIntPoint(1440, -2880)), MIntPoint(12 + 192, 12 + 384));
        QCOMPARE(page->widgetToLogical(12 + 192, 12 + 384), MIntPoint(1440, -2880));
    }

    void highlightFillsTheSelectedQuestion()
    {
        ViewFixture f({3});
        MExpQuestion* question = f.question(2);
        const MIntRect box = question->placement().rect();
        QVERIFY(box.right > box.left && box.top > box.bottom);

        const QRect area = pixelBox(PageImage(f.page(1)), box).adjusted(2, 2, -2, -2);
        QCOMPARE(countPixels(PageImage(f.page(1)), area, isYellow), 0);

        f.view->selectQuestionExclusive(question);
        const PageImage image(f.page(1));
        // Yellow under the question, with its text on top; nothing above the box.
        QVERIFY(countPixels(image, area, isYellow) > area.width() * area.height() / 2);
        const QPoint above = image.pixelOf(MIntPoint((box.left + box.right) / 2, box.top + 60));
        QVERIFY(!isYellow(image.at(above)));

        // A selected question whose set left the document (as after undo) is not drawn.
        MGenerator* set = f.set(0);
        f.document->sets().removeAt(f.document->sets().find(set));
        f.page(1)->renderPage();
        QCOMPARE(countPixels(PageImage(f.page(1)), area, isYellow), 0);
        f.document->sets().addTail(set);
    }

    void outlineFollowsTheRectangle()
    {
        ViewFixture f({3});
        MScreenPage* page = f.page(1);
        const MIntRect box = f.question(1)->placement().rect();
        const QRect outline = box.toQRect();
        const MIntPoint leftMiddle(box.left, (box.top + box.bottom) / 2);
        QVERIFY(!blueNear(PageImage(page), PageImage(page).pixelOf(leftMiddle)));

        page->setOutlineRect(outline);
        QCOMPARE(page->outlineRect(), outline);
        QVERIFY(blueNear(PageImage(page), PageImage(page).pixelOf(leftMiddle)));
        const qint64 drawn = page->pagePixmap().cacheKey();
        page->setOutlineRect(outline); // the same: not drawn again
        QCOMPARE(page->pagePixmap().cacheKey(), drawn);

        // Cleared without a refresh the old outline stays until the next drawing.
        page->clearOutlineRect(false);
        QVERIFY(page->outlineRect().isNull());
        QCOMPARE(page->pagePixmap().cacheKey(), drawn);
        QVERIFY(blueNear(PageImage(page), PageImage(page).pixelOf(leftMiddle)));
        page->renderPage();
        QVERIFY(!blueNear(PageImage(page), PageImage(page).pixelOf(leftMiddle)));

        // A zoom change removes the outline.
        page->setOutlineRect(outline);
        f.view->setZoom(150);
        QVERIFY(page->outlineRect().isNull());
        QVERIFY(!blueNear(PageImage(page), PageImage(page).pixelOf(leftMiddle)));
    }

    void dropBracketMarksWhereTheQuestionLands_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<bool>("after");
        QTest::newRow("onto a higher number: after it") << 3 << 1 << true;
        QTest::newRow("onto a lower number: before it") << 1 << 3 << false;
    }
    void dropBracketMarksWhereTheQuestionLands()
    {
        QFETCH(int, target);
        QFETCH(int, dragged);
        QFETCH(bool, after);
        ViewFixture f({3});
        MScreenPage* page = f.page(1);
        const QRect r = f.question(target)->placement().rect().toQRect();
        const MIntPoint topLeft(r.left() + 250, r.top());
        const MIntPoint bottomRight(r.right() - 250, r.bottom());

        page->setDragDropIndicator(r, target, dragged);
        QCOMPARE(page->dropRect(), r);
        PageImage image(page);
        QCOMPARE(blueNear(image, image.pixelOf(bottomRight)), after);
        QCOMPARE(blueNear(image, image.pixelOf(topLeft)), !after);

        // The same rectangle with other numbers keeps the bracket as it is.
        const qint64 drawn = page->pagePixmap().cacheKey();
        page->setDragDropIndicator(r, dragged, target);
        QCOMPARE(page->pagePixmap().cacheKey(), drawn);

        f.view->clearAllDragDropIndicatorRects();
        QVERIFY(page->dropRect().isNull());
        image = PageImage(page);
        QVERIFY(!blueNear(image, image.pixelOf(bottomRight)));
        QVERIFY(!blueNear(image, image.pixelOf(topLeft)));
    }

    void punchHoles_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<QPoint>>("centres");

        // Letter: t = 7920; three holes half an inch from the left edge, 4.25 inches apart.
        QTest::newRow("letter") << 0 << 0 << QList<QPoint>{{720, -7920}, {720, -1800}, {720, -14040}};
        // A4 in landscape (16838 x 11906, t = 8419): four holes 680 twips below the top edge.
        QTest::newRow("a4 landscape") << 7 << 1
                                      << QList<QPoint>{{1617, -680}, {6152, -680}, {10686, -680}, {15221, -680}};
        QTest::newRow("legal: none") << 1 << 0 << QList<QPoint>{};
    }
    void punchHoles()
    {
        QFETCH(int, pageSize);
        QFETCH(int, orientation);
        QFETCH(QList<QPoint>, centres);
        PunchHolesOn on;
        ViewFixture f({}, pageSize, orientation);
        QVERIFY(f.view->pageWidgetCount() >= 1);
        MScreenPage* page = f.page(1);
        const MIntSize paper = f.document->pageSizeInTwips();
        const int t = (orientation == 1 ? paper.width : paper.height) / 2;

        PageImage image(page);
        for (const QPoint& centre : centres) {
            // The faintest inner rings can reach the middle of a small hole.
            const QColor middle = image.atTwips(MIntPoint(centre.x(), centre.y()));
            QVERIFY2(middle.red() == middle.green() && middle.green() == middle.blue() && middle.red() >= 176
                         && middle.red() <= 180 && middle.alpha() == 255,
                     qPrintable(middle.name()));
            // The rim is shaded darker than the middle.
            const QColor rim = image.atTwips(MIntPoint(centre.x() - (pageSize == 0 ? 225 : 170) + 20, centre.y()));
            QVERIFY2(rim.red() < 180, qPrintable(rim.name()));
        }
        if (centres.isEmpty()) {
            // Where Letter and A4 put holes, Legal paper stays white.
            for (const MIntPoint& spot : {MIntPoint(720, -t), MIntPoint(680, -t + 2267), MIntPoint(720, -t + 6120)})
                QVERIFY(sameRgb(image.atTwips(spot), 255, 255, 255));
        }

        // Off: no holes anywhere.
        MPreferences::global().showPunchHoles = 0;
        page->renderPage();
        image = PageImage(page);
        for (const QPoint& centre : centres)
            QVERIFY(sameRgb(image.atTwips(MIntPoint(centre.x(), centre.y())), 255, 255, 255));
    }

    void darkModeColours()
    {
        PunchHolesOn on;
        ViewFixture f({});
        MScreenPage* page = f.page(1);
        const MIntPoint hole(720, -7920);
        const MIntPoint paper(6000, -7920);
        QVERIFY(sameRgb(PageImage(page).atTwips(paper), 255, 255, 255));

        // The palette change alone draws the page again (its events are posted).
        QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
        PageImage image(page);
        QApplication::setPalette(lightPalette());
        QCoreApplication::processEvents();
        QVERIFY2(sameRgb(image.atTwips(paper), 240, 240, 240), qPrintable(image.atTwips(paper).name()));
        QVERIFY2(sameRgb(image.atTwips(hole), 45, 45, 45), qPrintable(image.atTwips(hole).name()));
        const int inset = qRound(12 * page->renderScale());
        const QColor shadow = image.at(QPoint(inset - 1, image.image.height() / 2));
        QVERIFY(shadow.alpha() > 100);
        QVERIFY2(shadow.red() <= 12 && shadow.red() >= 8, qPrintable(shadow.name()));

        QVERIFY(sameRgb(PageImage(page).atTwips(paper), 255, 255, 255));
    }

    // A huge page is drawn at a capped resolution and scaled up; a page without a document draws
    // nothing.
    void imageIsCapped()
    {
        ViewFixture f({});
        MScreenPage* page = f.page(1);
        f.view->setZoom(1000);
        QCOMPARE(page->sizeHint(), QSize(8184, 10584));
        const QPixmap& pixmap = page->pagePixmap();
        QVERIFY(!pixmap.isNull());
        QVERIFY(qint64(pixmap.width()) * pixmap.height() <= MScreenPage::maxImagePixels);
        QVERIFY(page->renderScale() < page->devicePixelRatioF());
        QVERIFY(std::abs(pixmap.width() / page->renderScale() - 8184) <= 1.0);
        QVERIFY(std::abs(pixmap.height() / page->renderScale() - 10584) <= 1.0);
        const PageImage image(page);
        QVERIFY(sameRgb(image.atTwips(MIntPoint(6000, -7920)), 255, 255, 255));

        MScreenPage empty(1, nullptr, nullptr);
        QCOMPARE(empty.sizeHint(), QSize(0, 0));
        empty.renderPage();
        QVERIFY(empty.pagePixmap().isNull());
        empty.resize(10, 10);
        QVERIFY(!empty.grab().isNull());
    }

    // While a generation fills the sets a page would show its heading only: one drawn before
    // keeps that drawing until the generation has ended.
    void aGenerationKeepsTheLastDrawing()
    {
        ViewFixture f({3});
        MScreenPage* page = f.page(1);
        const qint64 drawn = page->pagePixmap().cacheKey();
        f.set(0)->beginGeneration();
        f.document->setModified(true);
        page->grab();
        QVERIFY(page->isStale());
        QCOMPARE(page->pagePixmap().cacheKey(), drawn);
        f.set(0)->endGeneration();
        QVERIFY(page->pagePixmap().cacheKey() != drawn);
        QVERIFY(!page->isStale());
    }

    void ratioChangeDrawsAgain_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("drawnAt");
        QTest::newRow("3") << 3.0 << 3.0;
        QTest::newRow("1.5") << 1.5 << 1.5;
        QTest::newRow("not a number") << double(NAN) << 1.0;
    }
    void ratioChangeDrawsAgain()
    {
        QFETCH(double, ratio);
        QFETCH(double, drawnAt);
        ViewFixture f({1});
        MScreenPage* page = f.page(1);
        page->onDevicePixelRatioChanged(ratio);
        QCOMPARE(page->renderScale(), drawnAt);
        QCOMPARE(page->pagePixmap().size(), QSize(qRound(840 * drawnAt), qRound(1080 * drawnAt)));
        const PageImage image(page);
        QVERIFY(sameRgb(image.at(QPoint(qRound(12 * drawnAt), qRound(12 * drawnAt))), 255, 255, 255));
    }
};

VELTO_TEST_CLASS(TstScreenPage)
#include "tst_screenpage.moc"
