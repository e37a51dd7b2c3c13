/*
 * Runs the sign-in dialog of the online service. The constructor ties the dialog to the doneSignIn
 * signal of the MLumoInterface it is given; accepting the button box hands the typed values to
 * signIn, and the answer comes back later through doneSignIn. In between the button box is
 * disabled. Refused attempts, local or remote, end in showInformation, and a failed answer also
 * turns both fields red until the user edits one of them.
 */
#include "mlumosignindlg.h"
#include "ui_mlumosignindlg.h"

#include "checksums.h"
#include "mlogfile.h"
#include "msystemwatcher.h"
#include "prompts.h"
#include "servicehelpers.h"
#include "widgetrefresh.h"

#include <QKeyEvent>
#include <QPushButton>

MLumoSignInDlg::MLumoSignInDlg(MLumoInterface& lumo, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MLumoSignInDlg>())
    , m_lumo(lumo)
{
    // The generated setupUi also connects slots by their names, which is how on_buttonBox_accepted
    // and the two linkActivated slots are reached. Renaming a slot or its widget would silently
    // cut that connection.
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(&m_lumo, &MLumoInterface::doneSignIn, this, &MLumoSignInDlg::doneSignIn);
    // textEdited reports typing by the user but not setText, so setEmail does not run
    // fields_edited.
    connect(m_ui->emailEdit, &QLineEdit::textEdited, this, &MLumoSignInDlg::fields_edited);
    connect(m_ui->passwordEdit, &QLineEdit::textEdited, this, &MLumoSignInDlg::fields_edited);
    watchColorSchemeChanges(this);
    m_watcher = new MSystemWatcher(this, this);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MLumoSignInDlg::refreshFieldStyles);
    // A label normally takes no keyboard focus. With it, the key presses arrive in eventFilter,
    // which opens the same pages as a click on the link.
    for (QLabel* label : {m_ui->aboutLabel, m_ui->signUpLabel}) {
        label->setFocusPolicy(Qt::StrongFocus);
        label->installEventFilter(this);
    }
    m_ui->aboutLabel->setAccessibleName(tr("About"));
    m_ui->signUpLabel->setAccessibleName(tr("Sign up"));
    m_ui->emailEdit->setFocus();
}

// Defined here because deleting m_ui needs the complete Ui type, which the header only
// forward-declares.
MLumoSignInDlg::~MLumoSignInDlg() = default;

void MLumoSignInDlg::setEmail(const QString& email)
{
    m_ui->emailEdit->setText(email);
    // With an empty address the focus stays where it was, at first in the address field.
    if (!email.isEmpty())
        m_ui->passwordEdit->setFocus();
}

bool MLumoSignInDlg::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (object == m_ui->aboutLabel || object == m_ui->signUpLabel)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            showHelpPage(this, object == m_ui->aboutLabel ? MLumoInterface::webSiteUrl() : MLumoInterface::signUpUrl());
            // Consumes the key. Passed on, Return would reach the dialog and could press its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void MLumoSignInDlg::on_buttonBox_accepted()
{
    // Without the keys the service checks, nothing is sent and the reason shows at once.
    const QString unusableKey = unusableServiceKey();
    if (!unusableKey.isEmpty()) {
        // The setting's name is for whoever installs the program, so it goes to the log only.
        if (MLogFile* log = MLogFile::application())
            log->add(2, CString(QStringLiteral("Sign-in refused: the service key setting %1 is missing or unusable")
                                    .arg(unusableKey)));
        showInformation(tr("Signing in is not possible: the online service is not set up on this computer. "
                           "Please ask whoever installed Velto, for example your school's IT support, to set it up."));
        // Leaves before the buttons are disabled, since no answer would come to enable them again.
        return;
    }
    // Blocks a second request while this one is open; doneSignIn enables the buttons again after a
    // failure.
    m_ui->buttonBox->setEnabled(false);
    QString email = m_ui->emailEdit->text();
    QString password = m_ui->passwordEdit->text();
    m_lumo.signIn(email, password);
    wipeString(email);
    wipeString(password);
}

void MLumoSignInDlg::doneSignIn(bool success, MLumoInterface::SignInNextStep nextStep)
{
    if (success) {
        accept();
        return;
    }
    QString message;
    switch (nextStep) {
    case MLumoInterface::SignInOnWeb:
        message = tr("Sign in once at ") + MLumoInterface::webSiteUrl().host() + tr(", then try again.");
        break;
    case MLumoInterface::UpdateApp:
        message = tr("Update %1 to keep posting to Velto Works.").arg(m_lumo.programInfo().fullName.toQString());
        break;
    default:
        message = tr("Check the email address and password and try again.");
        break;
    }
    const QString red = QStringLiteral("QLineEdit { color: red; }");
    m_ui->emailEdit->setStyleSheet(red);
    m_ui->passwordEdit->setStyleSheet(red);
    m_ui->passwordEdit->selectAll();
    m_ui->buttonBox->setEnabled(true);
    showInformation(message);
}

void MLumoSignInDlg::showInformation(const QString& message)
{
    m_ui->label_2->setAccessibleName(tr("Information. %1").arg(message));
    m_ui->label_2->setText(message);
    // Makes the layout take in the new text before it is measured. The dialog only grows: at
    // height 200 a need of 240 resizes it to 240, while a need of 180 leaves it at 200.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    if (height() < needed)
        resize(width(), needed);
}

void MLumoSignInDlg::fields_edited()
{
    m_ui->emailEdit->setStyleSheet(QString());
    m_ui->passwordEdit->setStyleSheet(QString());
}

void MLumoSignInDlg::refreshFieldStyles()
{
    // Setting the same sheet again makes Qt work out the field's look afresh for the new palette.
    // A red field stays red and a plain one stays plain.
    for (QLineEdit* edit : {m_ui->emailEdit, m_ui->passwordEdit})
        edit->setStyleSheet(edit->styleSheet());
}

void MLumoSignInDlg::on_signUpLabel_linkActivated(const QString&)
{
    showHelpPage(this, MLumoInterface::signUpUrl());
}

void MLumoSignInDlg::on_aboutLabel_linkActivated(const QString&)
{
    showHelpPage(this, MLumoInterface::webSiteUrl());
}
