#pragma once

#include "mfixedsizedialog.h"

#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

// The notice that the start-up check found a newer version: "Update Now" opens the update wizard.
// Whichever button closes it, its check box decides whether later starts check automatically.
class MWinUpdateAvailableDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MWinUpdateAvailableDlg(QWidget* parent);
    // Turns "Auto check for updates" off when "Stop automatically checking for updates" is checked.
    ~MWinUpdateAvailableDlg() override;

    void setNewVersion(const QString& version);

public slots:
    void on_details_linkActivated(const QString& link);

private:
    QLabel* m_newVersion = nullptr;
    QLabel* m_currentVersion = nullptr;
    QCheckBox* m_stopAutoChecks = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
