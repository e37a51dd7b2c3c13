/*
 * Reads light or dark from the application palette, replaces that palette on request and reports
 * when it changes. The palette itself is the shared state: applyApplicationColorScheme only sets a
 * new one, and a watcher learns of it through the events Qt then sends to the object it filters.
 * Each watcher remembers the last scheme it saw, which lets it tell a switch between light and
 * dark from any other palette change.
 */
#include "colorscheme.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

bool isDarkPalette(const QPalette& palette)
{
    // Equal lightness counts as light. The palette of darkVariant has text at 230 on a window at
    // 45, so it is dark.
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

MColorScheme platformColorScheme()
{
    return isDarkPalette(QGuiApplication::palette()) ? MColorScheme::Dark : MColorScheme::Light;
}

bool platformIsDarkColorScheme()
{
    return platformColorScheme() == MColorScheme::Dark;
}

namespace {

QPalette darkVariant()
{
    QPalette palette;
    const QColor window(45, 45, 45);
    const QColor base(30, 30, 30);
    const QColor text(230, 230, 230);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(70, 70, 70));
    palette.setColor(QPalette::Midlight, QColor(60, 60, 60));
    palette.setColor(QPalette::Mid, QColor(40, 40, 40));
    palette.setColor(QPalette::Dark, QColor(20, 20, 20));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(100, 170, 240));
    // These must follow the calls without a colour group, which set the role for all groups and
    // would overwrite the disabled colours.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    return palette;
}

} // namespace

void applyApplicationColorScheme(MColorScheme scheme)
{
    // Styles and widget palettes need a QApplication; with a plain core or GUI application, or
    // none, nothing is changed.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // A palette already of the wanted kind is left alone, so its own colours survive. Unknown sets
    // a default palette, which fixes no roles and so lets the platform's colours through again.
    const bool dark = isDarkPalette(QGuiApplication::palette());
    if (scheme == MColorScheme::Light && dark)
        QApplication::setPalette(QApplication::style()->standardPalette());
    else if (scheme == MColorScheme::Dark && !dark)
        QApplication::setPalette(darkVariant());
    else if (scheme == MColorScheme::Unknown)
        QApplication::setPalette(QPalette());
}

bool isWindows11Style()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QStyle* style = QApplication::style();
    return style != nullptr && style->name().compare(QLatin1String("windows11"), Qt::CaseInsensitive) == 0;
}

// The starting scheme comes from the application palette, even when a single widget is watched.
// With a null object the watcher exists but never signals.
MColorSchemeWatcher::MColorSchemeWatcher(QObject* watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
    , m_scheme(platformColorScheme())
{
    if (watched != nullptr)
        watched->installEventFilter(this);
}

MColorSchemeWatcher::~MColorSchemeWatcher()
{
    // The pointer is null by now if the watched object was destroyed first.
    if (m_watched)
        m_watched->removeEventFilter(this);
}

MColorSchemeWatcher* MColorSchemeWatcher::application()
{
    // The application owns the watcher and deletes it with itself; the guarded pointer then turns
    // null, so a later application gets a new one.
    static QPointer<MColorSchemeWatcher> watcher;
    if (!watcher && QCoreApplication::instance() != nullptr)
        watcher = new MColorSchemeWatcher(QCoreApplication::instance(), QCoreApplication::instance());
    return watcher;
}

bool MColorSchemeWatcher::eventFilter(QObject* object, QEvent* event)
{
    // A filter on the application sees every object's events: only the watched object's count.
    if (object == m_watched) {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange: {
            // Emitted before m_scheme is updated: a receiver that calls colorScheme() here still
            // gets the previous scheme.
            emit paletteChanged();
            const MColorScheme scheme = platformColorScheme();
            if (scheme != m_scheme) {
                // Stored before the signal, so receivers of colorSchemeChanged read the new value.
                m_scheme = scheme;
                emit colorSchemeChanged(scheme);
            }
            break;
        }
        default:
            break;
        }
    }
    // The base class returns false, so the event still reaches the watched object.
    return QObject::eventFilter(object, event);
}
