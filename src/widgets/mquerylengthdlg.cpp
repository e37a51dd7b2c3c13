/*
 * Offers a fractional page count or the whole number above it. setLengths fills in the texts and
 * must come before exec; onButtonClicked then closes the dialog with a result per button.
 */
#include "mquerylengthdlg.h"

#include "ui_mquerylengthdlg.h"

#include <QPushButton>

MQueryLengthDlg::MQueryLengthDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(new Ui::MQueryLengthDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &MQueryLengthDlg::onButtonClicked);
}

MQueryLengthDlg::~MQueryLengthDlg()
{
    delete m_ui;
}

void MQueryLengthDlg::setLengths(double shortest, int roundedUp)
{
    // Two decimals with "." whatever the locale.
    const QString shortestText = QString::number(shortest, 'f', 2);
    m_ui->label->setText(tr("The shortest the assignment can be is %1 pages.").arg(shortestText) + QLatin1Char('\n')
                         + tr("Would you like to make it that length or round up to %n page(s)?", nullptr, roundedUp));
    // button() returns null for a button the form lacks, so the form must hold both Yes and No.
    // With 2.5 and 3, No shows 2.50 and Yes shows 3.
    m_ui->buttonBox->button(QDialogButtonBox::Yes)->setText(tr("%n page(s)", nullptr, roundedUp));
    m_ui->buttonBox->button(QDialogButtonBox::No)->setText(tr("%1 pages").arg(shortestText));
}

void MQueryLengthDlg::onButtonClicked(QAbstractButton* button)
{
    switch (m_ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Yes:
        done(roundUpResult);
        break;
    case QDialogButtonBox::No:
        done(shortestResult);
        break;
    case QDialogButtonBox::Cancel:
        // 0 equals QDialog::Rejected, the result that Escape gives too.
        done(0);
        break;
    default:
        break;
    }
}
