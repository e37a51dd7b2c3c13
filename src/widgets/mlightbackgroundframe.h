#pragma once

#include <QFrame>
#include <QPalette>

class MSystemWatcher;

// A frame whose background stays light whatever the application palette (light mode 1), or
// follows the colour scheme (light mode 0).
class MLightBackgroundFrame : public QFrame
{
    Q_OBJECT

public:
    MLightBackgroundFrame(QWidget* parent, int lightMode);

    int lightMode() const { return m_lightMode; }
    // Refreshes the background when the mode changes.
    void setLightMode(int mode);

public slots:
    // Applies the background for the current colour scheme; without force only when the scheme or
    // the light decision changed since the last update.
    void updateForLightDarkMode(bool force = false);

private:
    QPalette::ColorRole m_role = QPalette::Window;
    int m_lightMode = 0;
    bool m_lastDark = false;
    bool m_lastLight = false;
    MSystemWatcher* m_watcher = nullptr;
};
