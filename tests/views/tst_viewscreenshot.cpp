// A picture of the assignment view on a real X display, for a person to look at.

#include "testhelpers.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

// Takes the middle of the question's placement rectangle in logical page units and converts it to
// the view's own widget coordinates, the ones sendShotMouse expects. The question must already
// have been laid out on a page.
QPoint questionCentreInView(MScreenAssignment* view, MExpQuestion* question)
{
    const MPlacement& placement = question->placement();
    const MIntRect box = placement.rect();
    const MIntPoint point = view->logicalToWidget(
        placement.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    return QPoint(point.x, point.y);
}

// Delivers the event synchronously, so the view's handler has finished on return. The argument
// button is the one that changed and buttons are those held afterwards: a right press passes right
// and right, its release right and none.
void sendShotMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// Moves the view from the fixture into the scroll area, which then owns it. Afterwards f.view is
// null, so callers take the raw pointer first and avoid fixture helpers that go through f.view.
// The returned area must be destroyed before the fixture, because the view has to go before its
// document.
std::unique_ptr<QScrollArea> shownArea(ViewFixture& f)
{
    auto area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setWidget(f.view.release());
    area->resize(900, 700);
    area->show();
    return area;
}

} // namespace

class TstViewScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        // Set before any widget exists, so the pictures do not depend on the desktop's colours.
        QApplication::setPalette(lightPalette());
    }
    void init() { VELTO_SKIP_UNLESS(QGuiApplication::platformName() == QLatin1String("xcb"),
                                    "needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)"); }

    void screenshotOfTheView()
    {
        ViewFixture f({6, 5});
        f.document->heading().title = "Sums";
        f.document->setModified(true);
        MScreenAssignment* view = f.view.get();

        // Declared after the fixture and so destroyed first, taking the view with it while the
        // document still exists.
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area.setWidget(f.view.release());
        area.resize(900, 700);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        // Questions 1 to 6 form the first set and 7 to 11 the second, so this selects 1 to 6 and
        // then 9. The outline goes on 8, which stays unselected.
        view->selectSetExclusive(f.set(0));
        view->selectQuestionAdditional(f.question(9));
        const MIntRect hovered = f.question(8)->placement().rect();
        view->pageWidget(1)->setOutlineRect(hovered.toQRect());
        QTest::qWait(50);

        const QImage shot = area.grab().toImage();
        QVERIFY(!shot.isNull());
        const QString path = QDir(veltoTestOutputDir()).filePath("assignment-view.png");
        QVERIFY(shot.save(path));
        // Reading the file back shows that it decodes to an image of the same size.
        QVERIFY(QImage(path).size() == shot.size());

        // The paper of page 1 (its right margin) is there, with the selected set's yellow on it.
        const MIntPoint paper = view->logicalToWidget(1, MIntPoint(11900, -5000));
        const QPoint inArea = view->mapTo(&area, QPoint(paper.x, paper.y));
        // The grabbed image is in device pixels: at a ratio of 2, the widget point (300, 200) is
        // read at (600, 400).
        const double ratio = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(int(inArea.x() * ratio), int(inArea.y() * ratio)), QColor(Qt::white));
        bool yellow = false;
        // Sampling every second pixel both ways still hits any solid block of 2 by 2 pixels.
        for (int y = 0; y < shot.height() && !yellow; y += 2) {
            for (int x = 0; x < shot.width() && !yellow; x += 2)
                yellow = shot.pixelColor(x, y) == QColor(255, 242, 0);
        }
        QVERIFY(yellow);
    }

    // The whole screen while the context menu is open on three selected questions.
    void screenshotOfTheContextMenu()
    {
        ViewFixture f({6, 5});
        MScreenAssignment* view = f.view.get();
        auto area = shownArea(f);
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        for (int number : {2, 3, 4})
            view->selectQuestionAdditional(f.question(number));

        QImage shot;
        // Armed before the click, because the shot is checked straight after the release with no
        // wait between: the callback has to run while the menu is open.
        QTimer::singleShot(300, [&] {
            QMenu* menu = view->contextMenu();
            // The menu is a window of its own, so the whole screen is grabbed instead of the
            // scroll area.
            if (menu && menu->isVisible())
                shot = menu->screen()->grabWindow(0).toImage();
            // Closed even when no shot was taken, so that the click's handling can end and the
            // check below can report it.
            if (menu)
                menu->close();
        });
        const QPoint at = questionCentreInView(view, f.question(3));
        sendShotMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        sendShotMouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir(veltoTestOutputDir()).filePath("assignment-view-context-menu.png")));
        // The right click landed on a question already selected, and must leave all three selected
        // in their order.
        QCOMPARE(view->selectedQuestions(), (QList<MExpQuestion*>{f.question(2), f.question(3), f.question(4)}));
    }

    // The view during a drag: the bracket where the question will land and the hover outline.
    void screenshotOfADrag()
    {
        ViewFixture f({6, 5});
        MScreenAssignment* view = f.view.get();
        auto area = shownArea(f);
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        sendShotMouse(view, QEvent::MouseButtonPress, questionCentreInView(view, f.question(2)), Qt::LeftButton,
                      Qt::LeftButton);
        // A move changes no button, hence NoButton, while the left one is still held.
        sendShotMouse(view, QEvent::MouseMove, questionCentreInView(view, f.question(5)), Qt::NoButton,
                      Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(!view->pageWidget(1)->dropRect().isNull());
        QVERIFY(!view->pageWidget(1)->outlineRect().isNull());
        // Grabbed before the release, which ends the drag.
        const QImage shot = area->grab().toImage();
        QVERIFY(shot.save(QDir(veltoTestOutputDir()).filePath("assignment-view-drag.png")));
        sendShotMouse(view, QEvent::MouseButtonRelease, questionCentreInView(view, f.question(5)), Qt::LeftButton,
                      Qt::NoButton);
        // An override cursor applies to the whole application, so one left behind would outlast
        // this drag.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

VELTO_TEST_CLASS(TstViewScreenshot)
#include "tst_viewscreenshot.moc"
