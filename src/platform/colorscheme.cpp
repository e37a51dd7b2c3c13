#include "colorscheme.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

bool isDarkPalette(const QPalette& palette)
{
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

bool isWindows11Style()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QStyle* style = QApplication::style();
    return style != nullptr && style->name().compare(QLatin1String("windows11"), Qt::CaseInsensitive) == 0;
}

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
    if (m_watched)
        m_watched->removeEventFilter(this);
}

MColorSchemeWatcher* MColorSchemeWatcher::application()
{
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
            emit paletteChanged();
            const MColorScheme scheme = platformColorScheme();
            if (scheme != m_scheme) {
                m_scheme = scheme;
                emit colorSchemeChanged(scheme);
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(object, event);
}
