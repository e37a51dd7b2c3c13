#pragma once

#include <QDialog>

class MRegenerateThreadController;
class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QVBoxLayout;

// The progress dialog's form, built in code the way a generated form would be.
struct MGenerateProgressForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The failure dialog's form.
struct MRegenerateFailedForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The modal dialog behind which questions are generated: starts the controller when shown, shows
// how far it got, offers more tries on a shortfall, and closes after the controller's finish.
// It cannot be cancelled.
class MGenerateProgress : public QDialog
{
    Q_OBJECT
public:
    MGenerateProgress(MRegenerateThreadController* controller, QWidget* parent, bool offerRetry);

public slots:
    // Escape must not close the dialog.
    void reject() override;
    void onProgress(int done, int total);
    void onFinished(int done, int total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    MGenerateProgressForm m_form;
    MRegenerateThreadController* m_controller = nullptr;
    bool m_offerRetry = false;
    bool m_started = false;
};

// "Possibilities Exhausted": exec returns ResultKeepTrying for "Keep trying...", 1 for OK and 0
// when closed.
class MRegenerateFailedDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultKeepTrying = 56;

    explicit MRegenerateFailedDlg(QWidget* parent = nullptr);

    QAbstractButton* keepTryingButton() const;
    QAbstractButton* okButton() const;

public slots:
    // The button box's accepted() must have no effect: the buttons end the dialog themselves.
    void accept() override;
    void setNumGenerated(int n);
    void buttonClicked(QAbstractButton* button);

private:
    MRegenerateFailedForm m_form;
};
