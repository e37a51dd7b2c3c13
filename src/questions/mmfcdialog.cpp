/*
 * Confirming the dialog emits accepted, whose slot calls transferData(true) and so the virtual
 * exchangeData, which moves nothing until a derived dialog overrides it.
 */
#include "mmfcdialog.h"

#include "ovxexchange.h"

MMFCDialog::MMFCDialog(QWidget* parent) : QDialog(parent, Qt::WindowFlags())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(this, &QDialog::accepted, this, &MMFCDialog::onAccepted);
}

void MMFCDialog::transferData(bool saving)
{
    exchangeData(ExchangeContext(saving));
}

void MMFCDialog::exchangeData(const ExchangeContext&)
{
}

void MMFCDialog::onAccepted()
{
    transferData(true);
}
