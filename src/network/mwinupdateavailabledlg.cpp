/*
 * Builds the update notice in code and saves the check box to the preferences when the dialog is
 * destroyed. The owner supplies the new version through setNewVersion() and reads the choice from
 * the dialog's result; the dialog itself starts no update.
 */
#include "mwinupdateavailabledlg.h"

#include "mpreferences.h"
#include "mwinupdatechecktask.h"
#include "prompts.h"
#include "widgetrefresh.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

MWinUpdateAvailableDlg::MWinUpdateAvailableDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
{
    setObjectName(QStringLiteral("MWinUpdateAvailableDlg"));
    resize(389, 150);
    setWindowTitle(tr("Update Available"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // This number is a placeholder that stays visible until setNewVersion() is called.
    m_newVersion = new QLabel(tr("Version 2.50 is now available."), this);
    m_newVersion->setObjectName(QStringLiteral("newVersion"));
    row->addWidget(m_newVersion);
    // The target "1" is no address: it only makes the label emit linkActivated, and the slot
    // ignores its value.
    auto* details = new QLabel(tr("<a href=\"1\">Details</a>"), this);
    details->setObjectName(QStringLiteral("details"));
    details->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    row->addWidget(details);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    m_currentVersion = new QLabel(tr("You are using version 1.56."), this);
    m_currentVersion->setObjectName(QStringLiteral("currentVersion"));
    layout->addWidget(m_currentVersion);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_stopAutoChecks = new QCheckBox(tr("Stop automatically checking for updates"), this);
    m_stopAutoChecks->setObjectName(QStringLiteral("stopAutoChecks"));
    layout->addWidget(m_stopAutoChecks);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connects on_details_linkActivated to the child named "details". The child must exist and
    // carry that name by now, or the link does nothing.
    QMetaObject::connectSlotsByName(this);

    m_currentVersion->setText(
        tr("You are using version %1.").arg(runningProgramInfo().version.print(2).toQString()));
    // Only the text changes; the button keeps its accept role.
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Update Now"));
    watchColorSchemeChanges(this);
}

// The preference is written both ways, so leaving the box unchecked sets it to 1 even if it was 0
// before. The check box is still alive here, because QObject deletes children after this body has
// run.
MWinUpdateAvailableDlg::~MWinUpdateAvailableDlg()
{
    MPreferences::global().autoCheckForUpdates = m_stopAutoChecks->isChecked() ? 0 : 1;
}

void MWinUpdateAvailableDlg::setNewVersion(const QString& version)
{
    m_newVersion->setText(tr("Version %1 is now available.").arg(version));
}

void MWinUpdateAvailableDlg::on_details_linkActivated(const QString&)
{
    showHelpPage(this, QUrl(runningProgramInfo().updateNotesPage));
}
