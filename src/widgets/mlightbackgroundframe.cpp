/*
 * Fills a frame's background according to the light mode and the platform's colour scheme. The
 * constructor makes one forced pass. After that, setLightMode and the watcher's signal both end in
 * updateForLightDarkMode, which skips the work while its last recorded scheme and light decision
 * still hold.
 */
#include "mlightbackgroundframe.h"

#include "colorscheme.h"
#include "msystemwatcher.h"

MLightBackgroundFrame::MLightBackgroundFrame(QWidget* parent, int lightMode)
    : QFrame(parent)
    , m_lightMode(lightMode)
    , m_watcher(new MSystemWatcher(this, this))
{
    if (isWindows11Style())
        m_role = QPalette::Base;
    setBackgroundRole(m_role);
    setAutoFillBackground(true);
    updateForLightDarkMode(true);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, [this] { updateForLightDarkMode(false); });
}

void MLightBackgroundFrame::setLightMode(int mode)
{
    if (mode == m_lightMode)
        return;
    m_lightMode = mode;
    updateForLightDarkMode(false);
}

void MLightBackgroundFrame::updateForLightDarkMode(bool force)
{
    const bool dark = platformIsDarkColorScheme();
    const bool light = m_lightMode == 1 || (m_lightMode == 0 && !dark);
    if (!force && dark == m_lastDark && light == m_lastLight)
        return;
    m_lastDark = dark;
    m_lastLight = light;

    // A light scheme gets white in any mode, a dark one with mode 1 gets 0xF0F0F0, and a dark one
    // with mode 0 takes the other branch.
    if (!dark || light) {
        QPalette pal = palette();
        pal.setBrush(QPalette::All, m_role, QBrush(QColor(QRgb(dark ? 0xF0F0F0 : 0xFFFFFF))));
        setPalette(pal);
    } else {
        // Nothing set of our own: the frame takes the application's palette, and keeps following it.
        setPalette(QPalette());
    }
}
