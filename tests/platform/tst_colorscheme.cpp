/*
 * Checks that light or dark is decided by comparing a palette's window and text colours, and that
 * MColorSchemeWatcher reports palette changes and scheme flips as separate signals. Tests push
 * palettes through QApplication::setPalette, or onto a single widget, and count the resulting
 * signals with QSignalSpy. The application watcher is one shared object whose state carries over
 * between tests, so the light palette set before each test is the baseline that the expected
 * counts rely on. Widget watchers are local to their test and depend on event delivery.
 */
#include "colorscheme.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TstColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::setPalette(lightPalette()); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    void decidesFromWindowAndTextColours_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("dark");
        QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black) << false;
        QTest::newRow("white on black") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("light grey on dark blue") << QColor(0, 0, 80) << QColor(200, 200, 200) << true;
        // This row pins the boundary: with gray on gray neither colour is lighter, and the tie
        // must come out as light.
        QTest::newRow("equal colours count as light") << QColor(Qt::gray) << QColor(Qt::gray) << false;
    }

    void decidesFromWindowAndTextColours()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(bool, dark);
        QCOMPARE(isDarkPalette(paletteWith(window, text)), dark);
        // The platform functions take no palette, so the same pair is installed application-wide
        // and must give the same answer as the direct call.
        QApplication::setPalette(paletteWith(window, text));
        QCOMPARE(platformIsDarkColorScheme(), dark);
        QCOMPARE(platformColorScheme(), dark ? MColorScheme::Dark : MColorScheme::Light);
    }

    void applicationWatcherReportsSchemeFlipsOnly()
    {
        MColorSchemeWatcher* watcher = MColorSchemeWatcher::application();
        QVERIFY(watcher != nullptr);
        QCOMPARE(MColorSchemeWatcher::application(), watcher);
        // Holds only because init() has already put the light palette back, whatever an earlier
        // test left behind.
        QCOMPARE(watcher->colorScheme(), MColorScheme::Light);
        QSignalSpy palettes(watcher, &MColorSchemeWatcher::paletteChanged);
        QSignalSpy schemes(watcher, &MColorSchemeWatcher::colorSchemeChanged);

        QApplication::setPalette(darkPalette());
        QCOMPARE(palettes.count(), 1);
        QCOMPARE(schemes.count(), 1);
        // The first at() picks the emission, the second its argument.
        QCOMPARE(schemes.at(0).at(0).value<MColorScheme>(), MColorScheme::Dark);
        QCOMPARE(watcher->colorScheme(), MColorScheme::Dark);

        // Another dark palette: a palette change, but the scheme stays.
        QApplication::setPalette(paletteWith(QColor(0, 0, 60), QColor(Qt::white)));
        QCOMPARE(palettes.count(), 2);
        QCOMPARE(schemes.count(), 1);

        QApplication::setPalette(lightPalette());
        QCOMPARE(schemes.count(), 2);
        QCOMPARE(schemes.at(1).at(0).value<MColorScheme>(), MColorScheme::Light);
    }

    void applicationWatcherIgnoresOtherObjects()
    {
        MColorSchemeWatcher* watcher = MColorSchemeWatcher::application();
        QSignalSpy palettes(watcher, &MColorSchemeWatcher::paletteChanged);
        QWidget widget;
        widget.setPalette(darkPalette());
        QCOMPARE(palettes.count(), 0);
    }

    void widgetWatcherSeesTheWidgetsPaletteChange()
    {
        QWidget widget;
        QWidget other;
        MColorSchemeWatcher watcher(&widget);
        QSignalSpy palettes(&watcher, &MColorSchemeWatcher::paletteChanged);
        QSignalSpy schemes(&watcher, &MColorSchemeWatcher::colorSchemeChanged);

        // A widget that follows the application palette hears of its change once the
        // posted events are delivered.
        QApplication::setPalette(darkPalette());
        QCoreApplication::sendPostedEvents();
        // The number of palette events a widget gets for one change is not fixed here, but the
        // scheme flip must be reported exactly once.
        QVERIFY(palettes.count() >= 1);
        QCOMPARE(schemes.count(), 1);
        QApplication::setPalette(lightPalette());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(schemes.count(), 2);

        palettes.clear();
        // A palette set on an unwatched widget must not reach this watcher.
        other.setPalette(darkPalette());
        QCOMPARE(palettes.count(), 0);
        widget.setPalette(darkPalette());
        QVERIFY(palettes.count() >= 1);
        // The scheme is the platform's: a widget's own palette does not change it.
        QCOMPARE(schemes.count(), 2);

        palettes.clear();
        // No palette changes here: the theme event alone must count as one palette change.
        // sendEvent delivers before it returns, so the event can live on the stack.
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(&widget, &themeChange);
        QCOMPARE(palettes.count(), 1);
    }

    void watcherOutlivesItsWidget()
    {
        auto* widget = new QWidget;
        MColorSchemeWatcher watcher(widget);
        delete widget;
        QApplication::setPalette(darkPalette());
        // With its widget deleted, the watcher no longer follows the palette and keeps the Light
        // it held before.
        QCOMPARE(watcher.colorScheme(), MColorScheme::Light);
    }
};

VELTO_TEST_CLASS(TstColorScheme)
#include "tst_colorscheme.moc"
