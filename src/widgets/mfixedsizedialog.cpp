/*
 * Drops the help button when constructed; the size follows the layout only after setMacFixedSize,
 * called once a layout exists.
 */
#include "mfixedsizedialog.h"

#include <QLayout>

MFixedSizeDialog::MFixedSizeDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
}

void MFixedSizeDialog::setMacFixedSize()
{
    if (QLayout* box = layout())
        box->setSizeConstraint(QLayout::SetFixedSize);
}
