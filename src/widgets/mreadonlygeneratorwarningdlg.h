#pragma once

#include "mfixedsizedialog.h"

namespace Ui {
class MReadOnlyGeneratorWarningDlg;
}

// The notice shown after opening an assignment that holds read-only question sets.
// Accepting it stores whether it is to be shown again.
class MReadOnlyGeneratorWarningDlg : public MFixedSizeDialog
{
    Q_OBJECT

public:
    explicit MReadOnlyGeneratorWarningDlg(QWidget* parent = nullptr);
    ~MReadOnlyGeneratorWarningDlg() override;

private slots:
    void on_MReadOnlyGeneratorWarningDlg_accepted();

private:
    Ui::MReadOnlyGeneratorWarningDlg* m_ui;
};
