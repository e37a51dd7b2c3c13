/*
 * Follows a widget to its top-level window and on to that window's screen, and signals when
 * something happens that can change the pixel ratio. Events of the widget lead to followWindow,
 * which renews the window connection if needed and hands the screen to followScreen. A move to
 * another screen arrives through the window's own signal and takes the same last step.
 */
#include "pixelratiowatcher.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

MPixelRatioChangeWatcher::MPixelRatioChangeWatcher(QWidget* widget, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
{
    if (widget == nullptr)
        return;
    widget->installEventFilter(this);
    followWindow();
}

MPixelRatioChangeWatcher::~MPixelRatioChangeWatcher()
{
    if (m_widget)
        m_widget->removeEventFilter(this);
}

bool MPixelRatioChangeWatcher::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_widget) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
        case QEvent::WinIdChange:
        // After each of these events the widget may have another top-level window, native handle
        // or screen.
        case QEvent::ScreenChangeInternal:
            followWindow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(object, event);
}

// Only renews connections and emits nothing, so being shown or reparented is not reported by this
// call itself.
void MPixelRatioChangeWatcher::followWindow()
{
    // The handle is null until the top level has a native window; a later event brings the watcher
    // back here.
    QWindow* window = m_widget ? m_widget->window()->windowHandle() : nullptr;
    if (window != m_window) {
        disconnect(m_windowConnection);
        m_window = window;
        if (window != nullptr) {
            m_windowConnection = connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
                followScreen(screen);
                emit ratioMayHaveChanged();
            });
        }
    }
    // Runs for an unchanged window too, as its screen may differ from the one followed so far.
    followScreen(window != nullptr ? window->screen() : nullptr);
}

void MPixelRatioChangeWatcher::followScreen(QScreen* screen)
{
    // followWindow comes here often, so a screen already connected is left as it is.
    if (screen == m_screen && (screen == nullptr || !m_screenConnections.isEmpty()))
        return;
    // Without this the screen left behind would go on triggering signals. One change of a screen
    // may emit several of the signals connected below, so receivers must bear repeats.
    for (const QMetaObject::Connection& connection : std::as_const(m_screenConnections))
        disconnect(connection);
    m_screenConnections.clear();
    m_screen = screen;
    if (screen == nullptr)
        return;
    // Qt 6.4 has no signal for a screen's ratio; a change of it comes with one of these.
    m_screenConnections << connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                   &MPixelRatioChangeWatcher::ratioMayHaveChanged)
                        << connect(screen, &QScreen::physicalDotsPerInchChanged, this,
                                   &MPixelRatioChangeWatcher::ratioMayHaveChanged)
                        << connect(screen, &QScreen::geometryChanged, this,
                                   &MPixelRatioChangeWatcher::ratioMayHaveChanged);
}
