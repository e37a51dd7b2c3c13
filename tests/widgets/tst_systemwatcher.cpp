// The system watcher: palette changes at once, and a move to a screen with another device pixel
// ratio reported once after the event loop settles. The ratio cases need two screens of different
// ratios (the two-screen offscreen set-up); with one screen they are skipped.

#include "msystemwatcher.h"
#include "testregistry.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// The first screen with the ratio, or null.
QScreen* screenWithRatio(double ratio)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    }
    return nullptr;
}

} // namespace

class TstSystemWatcher : public QObject
{
    Q_OBJECT

private slots:
    void reportsPaletteChangesAtOnce()
    {
        QWidget widget;
        MSystemWatcher watcher(&widget, nullptr);
        QSignalSpy palettes(&watcher, &MSystemWatcher::paletteChanged);
        QSignalSpy ratios(&watcher, &MSystemWatcher::devicePixelRatioChanged);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, QColor(12, 34, 56));
        widget.setPalette(palette);
        QCOMPARE(palettes.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(ratios.count(), 0);
    }

    void reportsARatioChangeOnceAfterABurst()
    {
        QScreen* single = screenWithRatio(1.0);
        QScreen* twice = screenWithRatio(2.0);
        if (single == nullptr || twice == nullptr)
            QSKIP("needs screens with ratios 1 and 2 (run under the two-screen offscreen set-up)");

        QWidget window;
        window.setScreen(single);
        auto* child = new QWidget(&window);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Watching a child: the ratio is its window's.
        MSystemWatcher watcher(child, child);
        QSignalSpy ratios(&watcher, &MSystemWatcher::devicePixelRatioChanged);

        window.setScreen(twice);
        window.setScreen(single);
        window.setScreen(twice);
        QCOMPARE(ratios.count(), 0);
        QTRY_COMPARE(ratios.count(), 1);
        QCOMPARE(ratios.at(0).at(0).toDouble(), 2.0);
        QCoreApplication::processEvents();
        QCOMPARE(ratios.count(), 1);

        window.setScreen(single);
        QTRY_COMPARE(ratios.count(), 2);
        QCOMPARE(ratios.at(1).at(0).toDouble(), 1.0);
    }
};

VELTO_TEST_CLASS(TstSystemWatcher)
#include "tst_systemwatcher.moc"
