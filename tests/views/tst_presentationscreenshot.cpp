// Pictures of the presentation window on a real X display, for a person to look at: the five
// layouts in light and dark mode, with answers and work lines.

#include "colorscheme.h"
#include "mpresentationview.h"
#include "testhelpers.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QSettings>
#include <QTest>

#include <algorithm>

// One data-driven test saves a picture for each of the ten rows. Before the picture counts as
// good, two pixel checks make sure the slot has the expected background and that work lines were
// drawn.
class TstPresentationScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
    }
    void cleanupTestCase() { QApplication::setPalette(lightPalette()); }
    void init()
    {
        // Runs before each data row, so on another platform the rows are skipped instead of saving
        // offscreen pictures.
        VELTO_SKIP_UNLESS(QGuiApplication::platformName() == QLatin1String("xcb"),
                          "needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        QApplication::setPalette(lightPalette());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("dark");
        // Two modes times five setups give ten rows, named like "setup 3, dark".
        for (bool dark : {false, true}) {
            for (int setup = 0; setup <= 4; ++setup)
                QTest::newRow(qPrintable(QStringLiteral("setup %1%2").arg(setup).arg(dark ? ", dark" : "")))
                    << setup << dark;
        }
    }
    void layouts()
    {
        QFETCH(int, setup);
        QFETCH(bool, dark);
        applyApplicationColorScheme(dark ? MColorScheme::Dark : MColorScheme::Light);
        QSettings settings;
        // Clears the group first, so the keys not written below, such as DrawLines, fall back to
        // their defaults.
        settings.remove(QStringLiteral("Isolate"));
        settings.setValue(QStringLiteral("Isolate/N-up"), setup);
        // Both keys are needed: with auto-hide on, a window opens with its answers hidden even
        // when PrintAnswer is 1.
        settings.setValue(QStringLiteral("Isolate/AutoHideAnswer"), 0);
        settings.setValue(QStringLiteral("Isolate/PrintAnswer"), 1);
        settings.setValue(QStringLiteral("Isolate/Size"), 3);

        ViewFixture f({3, 3});
        f.document->setModified(true);
        auto* window = new MPresentationView(nullptr, 2);
        // The window opens maximized; without clearing that state the fixed size would not hold.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1200, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
        QVERIFY(window->findChild<QAction*>(QStringLiteral("actionShowAnswers"))->isChecked());

        const QImage shot = window->grab().toImage();
        const QString name = QStringLiteral("presentation-setup%1-%2.png").arg(setup).arg(dark ? "dark" : "light");
        QVERIFY(shot.save(QDir(veltoTestOutputDir()).filePath(name)));

        // The top-left slot's background, and blue work lines somewhere.
        auto* frame = window->findChild<QFrame*>(QStringLiteral("frameTL"));
        const QPoint inside = frame->mapTo(window, QPoint(4, frame->height() - 4));
        // The grab is in device pixels, the mapped point in widget coordinates: at a ratio of 2, x
        // = 10 is read at 20.
        const double ratio = shot.devicePixelRatio();
        const int grey = dark ? 240 : 255;
        QCOMPARE(shot.pixelColor(int(inside.x() * ratio), int(inside.y() * ratio)), QColor(grey, grey, grey));
        bool blue = false;
        for (int y = 0; y < shot.height() && !blue; ++y) {
            for (int x = 0; x < shot.width() && !blue; x += 2) {
                const QColor c = shot.pixelColor(x, y);
                // Blue must exceed the larger of red and green by more than 40. White and the
                // greys give 0, pure blue gives 255.
                blue = c.blue() - std::max(c.red(), c.green()) > 40;
            }
        }
        QVERIFY(blue);
        // Deleted by hand because the window is not closed here, and before f, whose document it
        // shows.
        delete window;
    }
};

VELTO_TEST_CLASS(TstPresentationScreenshot)
#include "tst_presentationscreenshot.moc"
