/*
 * Replaces the small icon size of the underlying style and passes other metrics through. When
 * asked to follow the colour scheme, it drops its base style at each change. One shared instance
 * belongs to the application object.
 */
#include "mbiggericonproxystyle.h"

#include "colorscheme.h"

#include <QCoreApplication>

MBiggerIconProxyStyle::MBiggerIconProxyStyle(int iconSize)
    : QProxyStyle(static_cast<QStyle*>(nullptr))
    , m_iconSize(iconSize)
{
}

int MBiggerIconProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return m_iconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

MBiggerIconProxyStyle::~MBiggerIconProxyStyle()
{
    // The connection may be bound to a context that outlives the style.
    disconnect(m_connection);
}

void MBiggerIconProxyStyle::followColorScheme(QObject* context)
{
    if (m_following)
        return;
    MColorSchemeWatcher* watcher = MColorSchemeWatcher::application();
    // The following flag is still unset here, so a later call can try again.
    if (watcher == nullptr)
        return;
    m_following = true;
    m_context = context;
    m_colorScheme = int(platformColorScheme());
    m_connection = connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, context != nullptr ? context : this,
            [this](MColorScheme scheme) { colorSchemeChanged(int(scheme)); });
}

void MBiggerIconProxyStyle::colorSchemeChanged(int scheme)
{
    if (scheme == m_colorScheme)
        return;
    m_colorScheme = scheme;
    // Given null, QProxyStyle picks the desktop's style afresh.
    setBaseStyle(nullptr);
}

MBiggerIconProxyStyle* bigIconProxyStyle()
{
    // Turns null when the application deletes the style; without an application the function
    // returns null.
    static QPointer<MBiggerIconProxyStyle> style;
    if (!style && QCoreApplication::instance() != nullptr) {
        style = new MBiggerIconProxyStyle(40);
        style->setParent(QCoreApplication::instance());
    }
    return style;
}
