#pragma once

#include "mlumointerface.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MLumoSignInDlg;
}
class MSystemWatcher;

// Asks for the e-mail address and password of the online service, sends the sign-in and stays
// open until the service has answered: accepted on success, otherwise the reason is shown and the
// typed values stay for another try.
class MLumoSignInDlg : public QDialog
{
    Q_OBJECT

public:
    MLumoSignInDlg(MLumoInterface& lumo, QWidget* parent = nullptr);
    ~MLumoSignInDlg() override;

    // Pre-fills the address; with one, the password field takes the keyboard focus.
    void setEmail(const QString& email);

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void on_buttonBox_accepted();
    void doneSignIn(bool success, MLumoInterface::SignInNextStep nextStep);
    void fields_edited();
    void on_signUpLabel_linkActivated(const QString& link);
    void on_aboutLabel_linkActivated(const QString& link);

private:
    // Shows a message in the information line and grows the dialog until all of it is visible.
    void showInformation(const QString& message);
    void refreshFieldStyles();

    std::unique_ptr<Ui::MLumoSignInDlg> m_ui;
    MLumoInterface& m_lumo;
    MSystemWatcher* m_watcher = nullptr;
};
