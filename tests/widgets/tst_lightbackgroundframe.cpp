// The light background frame: white, off-white or the application's colours, by light mode and
// colour scheme, also when the scheme changes while the frame is shown.

#include "mlightbackgroundframe.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace {

// Used both to build the dark palette and as the expected colour of the follow rows, so the two
// cannot drift apart.
const QColor darkWindow(30, 30, 30);


// Replaces the palette of the whole application: near-black text on 240 grey for light, 230 grey
// text on darkWindow for dark. A frame built later starts from it; a shown one hears of it through
// events.
void useScheme(bool dark)
{
    QApplication::setPalette(dark ? paletteWith(darkWindow, QColor(230, 230, 230))
                                  : paletteWith(QColor(240, 240, 240), QColor(10, 10, 10)));
}

// The colour the frame paints in its middle.
QColor paintedBackground(MLightBackgroundFrame& frame)
{
    // grab() paints the widget off screen, so this also works on a frame that was never shown. The
    // middle is taken from the image's own size, which holds at any device pixel ratio.
    const QImage shot = frame.grab().toImage();
    return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
}

} // namespace

class TstLightBackgroundFrame : public QObject
{
    Q_OBJECT

private slots:
    void init() { useScheme(false); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    void backgroundFollowsModeAndScheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<QColor>("background");
        // Mode 1 stays light and mode 0 follows the scheme. The rows differ by mode only in the
        // dark: mode 1 then gives 240 grey, not white, and mode 0 the palette's window colour.
        QTest::newRow("light scheme, stay light") << false << 1 << QColor(255, 255, 255);
        QTest::newRow("light scheme, follow") << false << 0 << QColor(255, 255, 255);
        QTest::newRow("dark scheme, stay light") << true << 1 << QColor(240, 240, 240);
        QTest::newRow("dark scheme, follow") << true << 0 << darkWindow;
    }

    void backgroundFollowsModeAndScheme()
    {
        QFETCH(bool, dark);
        QFETCH(int, lightMode);
        QFETCH(QColor, background);
        // The scheme is set before the frame is built, so these rows check the colours chosen at
        // construction.
        useScheme(dark);
        MLightBackgroundFrame frame(nullptr, lightMode);
        frame.resize(40, 30);
        QCOMPARE(frame.backgroundRole(), QPalette::Window);
        QVERIFY(frame.autoFillBackground());
        QCOMPARE(frame.palette().color(frame.backgroundRole()), background);
        QCOMPARE(paintedBackground(frame), background);
    }

    void schemeChangesReachAShownFrame_data()
    {
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<QColor>("inDark");
        QTest::newRow("stay light") << 1 << QColor(240, 240, 240);
        QTest::newRow("follow") << 0 << darkWindow;
    }

    void schemeChangesReachAShownFrame()
    {
        QFETCH(int, lightMode);
        QFETCH(QColor, inDark);
        MLightBackgroundFrame frame(nullptr, lightMode);
        frame.resize(40, 30);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(paintedBackground(frame), QColor(Qt::white));
        // A shown window hears of the application's palette through posted events.
        useScheme(true);
        QCoreApplication::processEvents();
        QCOMPARE(paintedBackground(frame), inDark);
        useScheme(false);
        QCoreApplication::processEvents();
        QCOMPARE(paintedBackground(frame), QColor(Qt::white));
    }

    void changingTheModeRefreshes()
    {
        // This test does not run the event loop: setLightMode() itself has to renew the colours
        // before the next grab.
        useScheme(true);
        MLightBackgroundFrame frame(nullptr, 1);
        frame.resize(40, 30);
        QCOMPARE(paintedBackground(frame), QColor(240, 240, 240));
        frame.setLightMode(0);
        QCOMPARE(frame.lightMode(), 0);
        QCOMPARE(paintedBackground(frame), darkWindow);
        frame.setLightMode(1);
        QCOMPARE(paintedBackground(frame), QColor(240, 240, 240));
    }
};

VELTO_TEST_CLASS(TstLightBackgroundFrame)
#include "tst_lightbackgroundframe.moc"
