#pragma once

#include "msystemwatcher.h"

#include <QDialog>
#include <QNetworkProxy>
#include <QSettings>

namespace Ui {
class MConfigureProxy;
}

// Chooses how the program reaches the network: no proxy, the system's proxy or a manual one. The
// choice lives in the settings group "Proxy", the manual password in the secret store; OK applies
// it to the program's network manager. GUI thread only.
class MConfigureProxy : public QDialog
{
    Q_OBJECT
public:
    explicit MConfigureProxy(QWidget* parent);
    ~MConfigureProxy() override;

    QNetworkProxy systemProxy;
    QNetworkProxy customProxy;

public slots:
    void on_buttonBox_accepted();
    void on_useSystem_toggled(bool checked);
    void on_useCustom_toggled(bool checked);

private:
    void refreshErrorBorders();

    Ui::MConfigureProxy* m_ui = nullptr;
    QSettings m_settings;
    MSystemWatcher m_systemWatcher;
};
