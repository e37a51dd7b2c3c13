/*
 * Reports palette and device pixel ratio changes of one widget. Palette changes are passed
 * straight on from an MColorSchemeWatcher, while a ratio change starts a zero-interval timer and
 * is sent once control is back in the event loop. Without a widget neither is reported.
 */
#include "msystemwatcher.h"

#include "colorscheme.h"
#include "pixelratiowatcher.h"

#include <QEvent>
#include <QWidget>

MSystemWatcher::MSystemWatcher(QWidget* watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &MSystemWatcher::reportDevicePixelRatio);
    if (watched == nullptr)
        return;
    m_devicePixelRatio = watched->devicePixelRatioF();

    auto* palettes = new MColorSchemeWatcher(watched, this);
    connect(palettes, &MColorSchemeWatcher::paletteChanged, this, &MSystemWatcher::paletteChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    watched->installEventFilter(this);
#else
    auto* ratios = new MPixelRatioChangeWatcher(watched, this);
    connect(ratios, &MPixelRatioChangeWatcher::ratioMayHaveChanged, this, &MSystemWatcher::checkDevicePixelRatio);
#endif
}

bool MSystemWatcher::eventFilter(QObject* object, QEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (object == m_watched && event->type() == QEvent::DevicePixelRatioChange)
        checkDevicePixelRatio();
#endif
    // The event is only observed: the base returns false, so the widget still receives it.
    return QObject::eventFilter(object, event);
}

void MSystemWatcher::checkDevicePixelRatio()
{
    // Restarting the single-shot timer folds several checks in a row into one report.
    if (m_watched && !qFuzzyCompare(m_watched->devicePixelRatioF(), m_devicePixelRatio))
        m_timer.start();
}

void MSystemWatcher::reportDevicePixelRatio()
{
    if (!m_watched)
        return;
    // Read again, since the ratio may have changed while the timer waited.
    m_devicePixelRatio = m_watched->devicePixelRatioF();
    emit devicePixelRatioChanged(m_devicePixelRatio);
}
