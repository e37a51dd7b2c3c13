#pragma once

#include "msystemwatcher.h"

#include <QWizard>

// A wizard whose look follows light and dark mode.
class MDarkableWizard : public QWizard
{
    Q_OBJECT

public:
    explicit MDarkableWizard(QWidget* parent = nullptr);

    // Whether the dark colours are applied.
    bool darkColorsApplied() const { return m_dark; }

public slots:
    void initDarkableWizardUI();
    // Applies light or dark colours; without force only when the mode has switched.
    void setColors(bool bForce);
    void setColors();

private:
    bool m_dark = false;
    MSystemWatcher m_watcher;
};
