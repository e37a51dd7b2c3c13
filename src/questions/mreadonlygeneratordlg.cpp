/*
 * Builds the notice shown in place of an options page for a set that cannot generate: a wrapped
 * label above an OK button. The form object creates the widgets and sets their texts, and the
 * dialog owns the form but has no settings to exchange.
 */
#include "mreadonlygeneratordlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

void MReadOnlyGeneratorForm::setupUi(QDialog* dialog)
{
    // A name the dialog already carries is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MReadOnlyGeneratorDlg"));
    dialog->resize(346, 122);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);

    // Texts are set only once the label exists, since retranslateUi writes to it.
    retranslateUi(dialog);
    // The notice has to close on OK.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    // Matches slots by object name, so it has to follow the setObjectName calls above.
    QMetaObject::connectSlotsByName(dialog);
}

void MReadOnlyGeneratorForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MReadOnlyGeneratorDlg", "Read-Only Question Set"));
    label->setText(QCoreApplication::translate("MReadOnlyGeneratorDlg",
        "This question set was created in a different program.  The questions in it cannot be regenerated in "
        "this program."));
}

MReadOnlyGeneratorDlg::MReadOnlyGeneratorDlg(QWidget* parent)
    : MQueryOptions(parent), m_form(new MReadOnlyGeneratorForm)
{
    m_form->setupUi(this);
}

MReadOnlyGeneratorDlg::~MReadOnlyGeneratorDlg()
{
    // This frees only the struct of pointers; the label, button box and layout are children of the
    // dialog and go with it.
    delete m_form;
}

void MReadOnlyGeneratorDlg::exchangeData(const ExchangeContext&)
{
}
