#include "mdarkablewizard.h"

#include "colorscheme.h"
#include "widgetrefresh.h"

MDarkableWizard::MDarkableWizard(QWidget* parent)
    : QWizard(parent, Qt::WindowFlags())
    , m_watcher(this, nullptr)
{
    connect(&m_watcher, &MSystemWatcher::paletteChanged, this, [this] { setColors(false); });
}

void MDarkableWizard::initDarkableWizardUI()
{
    setColors(true);
}

void MDarkableWizard::setColors()
{
    setColors(false);
}

void MDarkableWizard::setColors(bool bForce)
{
    const bool dark = platformIsDarkColorScheme();
    if (!bForce && dark == m_dark)
        return;
    m_dark = dark;
    if (dark) {
        setWizardStyle(QWizard::ModernStyle);
        // Every direct child takes the window colour, so no page keeps a light background.
        setStyleSheet(QStringLiteral("QWizard > * { background: palette(Window); }"));
        // Only Windows needs its caption redrawn after a switch; nothing to do elsewhere.
    } else {
        setWizardStyle(QWizard::AeroStyle);
        setStyleSheet(QString());
    }
    refreshLinkLabels(this);
}
