#pragma once

#include "mfixedsizedialog.h"

class QAbstractButton;

namespace Ui {
class MQueryLengthDlg;
}

// Asks what to do when an assignment cannot be made as short as requested.
// exec() returns roundUpResult, shortestResult or 0 (cancelled).
class MQueryLengthDlg : public MFixedSizeDialog
{
    Q_OBJECT

public:
    static constexpr int roundUpResult = 911;
    static constexpr int shortestResult = 910;

    explicit MQueryLengthDlg(QWidget* parent = nullptr);
    ~MQueryLengthDlg() override;

    // The shortest possible length in pages and the whole number of pages it rounds up to.
    void setLengths(double shortest, int roundedUp);

private slots:
    void onButtonClicked(QAbstractButton* button);

private:
    Ui::MQueryLengthDlg* m_ui;
};
