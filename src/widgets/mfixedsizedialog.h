#pragma once

#include <QDialog>

// The base of the program's fixed-size dialogs: no context-help button in the title bar.
class MFixedSizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MFixedSizeDialog(QWidget* parent = nullptr);

public slots:
    // Fixes the dialog at its layout's size (nothing without a layout).
    void setMacFixedSize();
};
