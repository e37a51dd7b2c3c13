/*
 * Runs the software update dialog as a QWizard whose pages move themselves forward. The wizard
 * carries the shared state: the check task, the installer path with its digest, and the reason a
 * download failed. The Check page runs a task, hands it to the wizard and branches on its outcome;
 * the Download page reads URL and digest from that task, fetches the package and leaves either an
 * installer or a failure reason. A page must store its results and its next page id before calling
 * next(), since the following page reads them while it is initialized.
 */
#include "mwinupdatewizard.h"

#include "mlogfile.h"
#include "mnetworkrequesthelper.h"
#include "mupdatepackagedownload.h"
#include "mwinupdatechecktask.h"
#include "networksettings.h"
#include "prompts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

// Wizard -------------------------------------------------------------------------------------------

MWinUpdateWizard::MWinUpdateWizard(QWidget* parent, MWinUpdateCheckTask* task)
    : MDarkableWizard(parent)
    , m_task(task)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setObjectName(QStringLiteral("MWinUpdateWizard"));
    resize(410, 300);
    setWindowTitle(tr("Software Update"));
    setColors(true);
    setPage(CheckPage, new MWinUpdateWizardPageCheck(this));
    setPage(UpdateAvailablePage, new MWinUpdateWizardPageUpdateAvailable(this));
    setPage(DownloadPage, new MWinUpdateWizardPageDownload(this));
    setPage(SuccessPage, new MWinUpdateWizardPageSuccess(this));
    setPage(UpToDatePage, new MWinUpdateWizardPageUpToDate(this));
    setPage(CannotConnectPage, new MWinUpdateWizardPageCannotConnect(this));
    // Download needs a task that has already found a newer version. A null task, or one with
    // another outcome, starts at the Check page, which runs a task of its own and replaces this
    // one through setTask().
    setStartId(task && task->outcome() == MWinUpdateCheckTask::NewerVersion ? DownloadPage : CheckPage);
}

// Path and digest are set together so that they describe the same package; the Download page calls
// this after finish() has succeeded.
void MWinUpdateWizard::setInstaller(const QString& path, const QByteArray& sha256)
{
    m_installerPath = path;
    m_installerSha256 = sha256;
}

// Must stay a slot, because queueDisableBackButton() invokes it by name. The effect lasts until
// QWizard next recomputes its button states, so pages ask for it again and again.
void MWinUpdateWizard::disableBackButton()
{
    if (QAbstractButton* back = button(QWizard::BackButton))
        back->setEnabled(false);
}

// Page base ----------------------------------------------------------------------------------------

MWinUpdateWizardPage::MWinUpdateWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    resize(400, 300);
}

// Null while the page is not in a wizard, as during its constructor, or sits in one of another
// class; callers test for it.
MWinUpdateWizard* MWinUpdateWizardPage::updateWizard() const
{
    return qobject_cast<MWinUpdateWizard*>(wizard());
}

// Installs the layout on the page, so call it once per page. A negative spacing keeps the style's
// own.
QVBoxLayout* MWinUpdateWizardPage::makeLayout(int spacing)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(24, 24, 24, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// The object name is more than a label for debugging: connectSlotsByName() matches it against
// slots such as on_details_linkActivated(). The page is the parent from the start, so a label is
// found even if its row has not yet been added to the page's layout.
QLabel* MWinUpdateWizardPage::addLabel(QLayout* layout, const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    layout->addWidget(label);
    return label;
}

// QWizard sets the Back button after it has initialized a page, which would undo a direct call.
// The queued one runs when control is back in the event loop.
void MWinUpdateWizardPage::queueDisableBackButton()
{
    if (MWinUpdateWizard* wizard = updateWizard())
        QMetaObject::invokeMethod(wizard, "disableBackButton", Qt::QueuedConnection);
}

void MWinUpdateWizardPage::openUpdatePage()
{
    showHelpPage(this, QUrl(runningProgramInfo().updateNotesPage));
}

// Check --------------------------------------------------------------------------------------------

MWinUpdateWizardPageCheck::MWinUpdateWizardPageCheck(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setTitle(tr("Checking for updates"));
    QVBoxLayout* layout = makeLayout();
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // A range of 0 to 0 makes the bar a busy indicator, as the length of the check is unknown.
    m_progressBar->setMaximum(0);
    m_progressBar->setValue(-1);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    layout->addItem(new QSpacerItem(20, 237, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The page owns the task. The wizard later holds it through a QPointer, which turns null if
    // the page goes first.
    m_task = new MWinUpdateCheckTask(this);
}

void MWinUpdateWizardPageCheck::initializePage()
{
    // initializePage() can run more than once; unique connections keep taskFinished() from being
    // called twice for one signal.
    connect(m_task, &MWinUpdateCheckTask::finished, this, &MWinUpdateWizardPageCheck::taskFinished,
            Qt::UniqueConnection);
    if (QWizard* owner = wizard())
        connect(owner, &QDialog::rejected, m_task, &MWinUpdateCheckTask::cancel, Qt::UniqueConnection);
    // Starting from the event loop lets the wizard finish switching to this page; a task that
    // ended at once would otherwise call next() in the middle of the switch.
    QTimer::singleShot(0, this, &MWinUpdateWizardPageCheck::beginTask);
}

// QWizard asks again only on completeChanged(), so taskFinished() has to emit it once the outcome
// is known.
bool MWinUpdateWizardPageCheck::isComplete() const
{
    return m_task->outcome() != MWinUpdateCheckTask::NotFinished;
}

void MWinUpdateWizardPageCheck::beginTask()
{
    if (m_started)
        return;
    m_started = true;
    m_task->start();
}

void MWinUpdateWizardPageCheck::taskFinished()
{
    switch (m_task->outcome()) {
    case MWinUpdateCheckTask::NewerVersion:
        m_nextId = MWinUpdateWizard::UpdateAvailablePage;
        break;
    case MWinUpdateCheckTask::UpToDate:
        m_nextId = MWinUpdateWizard::UpToDatePage;
        break;
    // Any outcome other than the two above counts as a failed check.
    default:
        m_nextId = MWinUpdateWizard::CannotConnectPage;
        break;
    }
    emit completeChanged();
    if (MWinUpdateWizard* wizard = updateWizard()) {
        // The task goes to the wizard first, because next() initializes the following page, which
        // reads it.
        wizard->setTask(m_task);
        wizard->next();
    }
}

// Update available ---------------------------------------------------------------------------------

MWinUpdateWizardPageUpdateAvailable::MWinUpdateWizardPageUpdateAvailable(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setTitle(tr("Update Available"));
    QVBoxLayout* layout = makeLayout(24);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // The version numbers given to the labels here are sample text that initializePage() replaces.
    m_newVersion = addLabel(row, "newVersion", tr("Version 2.50 is now available."));
    QLabel* details = addLabel(row, "details", tr("<a href=\"1\">Details</a>"));
    details->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    m_currentVersion = addLabel(layout, "currentVersion", tr("You are using version 1.56."));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Has to follow the labels' creation, since it looks for children by object name.
    QMetaObject::connectSlotsByName(this);
}

void MWinUpdateWizardPageUpdateAvailable::initializePage()
{
    MWinUpdateWizard* wizard = updateWizard();
    const MWinUpdateCheckTask* task = wizard ? wizard->task() : nullptr;
    const QString newest = task ? task->newestVersion().print(2).toQString() : QString();
    m_newVersion->setText(tr("Version %1 is now available.").arg(newest));
    m_currentVersion->setText(tr("You are using version %1.").arg(runningProgramInfo().version.print(2).toQString()));
    // Set on the page, not on the wizard, so Next reads "Download" here alone.
    setButtonText(QWizard::NextButton, tr("Download"));
    queueDisableBackButton();
}

void MWinUpdateWizardPageUpdateAvailable::on_details_linkActivated(const QString&)
{
    openUpdatePage();
}

void MWinUpdateWizardPageUpdateAvailable::showEvent(QShowEvent* event)
{
    MWinUpdateWizardPage::showEvent(event);
    queueDisableBackButton();
}

// Download -----------------------------------------------------------------------------------------

MWinUpdateWizardPageDownload::MWinUpdateWizardPageDownload(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setTitle(tr("Downloading"));
    QVBoxLayout* layout = makeLayout(2);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // Sample value, as is the speed text below; initializePage() resets both before the transfer
    // starts.
    m_progressBar->setValue(24);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_state = addLabel(row, "state", tr("Connecting..."));
    m_speed = addLabel(row, "speed", tr("500 KB/s"));
    m_speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 224, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

MWinUpdateWizardPageDownload::~MWinUpdateWizardPageDownload()
{
    // A transfer still running ends here without reporting to this half-destroyed page.
    if (m_reply) {
        // abort() emits finished(), so the connections are cut first; otherwise downloadFinished()
        // would run from within the destructor.
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
}

void MWinUpdateWizardPageDownload::initializePage()
{
    m_progressBar->setRange(0, 0);
    m_state->clear();
    m_speed->clear();
    // Deferred because beginDownload() can fail at once and call next(), which must not happen
    // while the wizard is still entering this page.
    QTimer::singleShot(0, this, &MWinUpdateWizardPageDownload::beginDownload);
}

// Next stays disabled: the page is left through endDownload(), and QWizard::next() does not ask
// isComplete(). QWizard calls this method whenever it updates its buttons, which makes it the
// place to disable Back again; doing so triggers no further update, so there is no loop.
bool MWinUpdateWizardPageDownload::isComplete() const
{
    const_cast<MWinUpdateWizardPageDownload*>(this)->queueDisableBackButton();
    return false;
}

void MWinUpdateWizardPageDownload::beginDownload()
{
    // One attempt per page: a reply in progress or an ended download makes a further call do
    // nothing.
    if (m_reply || m_ended)
        return;
    MWinUpdateWizard* wizard = updateWizard();
    if (wizard)
        wizard->disableBackButton();
    const MWinUpdateCheckTask* task = wizard ? wizard->task() : nullptr;
    // Without a task both values are empty, and the test below refuses the download.
    m_url = task ? task->downloadUrl() : QUrl();
    m_sha256 = task ? task->expectedSha256() : QByteArray();

    MNetworkRequestHelper helper(applicationNetworkManager());
    helper.url = m_url;
    helper.upgradeToHttps();
    if (MLogFile* log = MLogFile::application())
        log->add(1, CString("Downloading update from '") + CString(m_url.toString()) + "'");
    helper.userAgent = runningProgramInfo().userAgent(QStringLiteral("Updater downloading"));
    helper.deadlineMs = packageTransferDeadlineMs;
    helper.readBufferBytes = MUpdatePackageDownload::readBufferBytes;

    // A package without a digest to check it against is never fetched.
    const bool sendable = m_sha256.size() == 32 && m_url.isValid() && !m_url.host().isEmpty();
    // The digest must be the 32 raw bytes of a SHA-256; its 64-character hex form would be
    // refused. The host test catches a relative URL such as "setup.exe", which QUrl regards as
    // valid.
    QNetworkReply* reply = sendable ? helper.get() : nullptr;
    if (!reply) {
        if (wizard)
            wizard->setDownloadFailureReason(MWinUpdateCheckTask::failureReasonFor(QNetworkReply::NoError));
        // m_nextId still has its initial value 4, which is CannotConnectPage.
        endDownload();
        return;
    }
    m_reply = reply;
    // Both helpers are children of the page and so can outlive the reply, which is deleted soon
    // after it finishes.
    m_info = new MNetworkReplyInfo(reply, this);
    m_download = new MUpdatePackageDownload(reply, m_sha256, updatePackageMaxBytes(), this);
    // Closing the dialog aborts the transfer; the connection disappears with the reply.
    if (wizard)
        connect(wizard, &QDialog::rejected, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, this, &MWinUpdateWizardPageDownload::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, &MWinUpdateWizardPageDownload::downloadFinished);
    connect(m_info, &MNetworkReplyInfo::stateChanged, this, &MWinUpdateWizardPageDownload::stateChanged);
    // The signals are connected before begin(), so a transfer that ends inside it has already gone
    // through downloadFinished() and set m_ended. Otherwise a false result is reported here, or
    // the page would wait on.
    if (!m_download->begin() && !m_ended)
        downloadFinished();
}

void MWinUpdateWizardPageDownload::stateChanged(MNetworkReplyInfo::State)
{
    if (m_info)
        m_state->setText(m_info->stateText());
}

void MWinUpdateWizardPageDownload::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // Qt reports -1 for an unknown length; the bar then shows activity instead of a share.
    if (bytesTotal <= 0) {
        m_progressBar->setRange(0, 0);
    } else {
        // The bar counts in ints: large totals are shown in KiB.
        const int shift = bytesTotal > std::numeric_limits<int>::max() ? 10 : 0;
        // A total of 3 GiB, 3221225472 bytes, exceeds the int maximum of 2147483647 and becomes a
        // range of 0 to 3145728; 1.5 GiB received then gives 1572864.
        m_progressBar->setRange(0, int(bytesTotal >> shift));
        // QProgressBar ignores a value beyond its range, hence the limit to the total.
        m_progressBar->setValue(int(qMin(bytesReceived, bytesTotal) >> shift));
    }
    if (m_info)
        m_speed->setText(m_info->speedText());
}

// Reached from the finished() signal or directly from beginDownload(); m_ended lets only the first
// call count.
void MWinUpdateWizardPageDownload::downloadFinished()
{
    if (m_ended)
        return;
    m_nextId = MWinUpdateWizard::CannotConnectPage;
    MWinUpdateWizard* wizard = updateWizard();
    // A package refused while it arrived (too large, not writable) ended the transfer itself.
    const bool packageRefused = m_download && m_download->failed();
    if (m_download && m_download->finish()) {
        m_nextId = MWinUpdateWizard::SuccessPage;
        if (wizard)
            wizard->setInstaller(m_download->path(), m_sha256);
    } else if (wizard) {
        // The network error is given as the reason only if the transfer itself failed. A refused
        // package also leaves an error on the reply, caused by its own abort, so it gets the
        // storage text, as does a complete transfer that finish() rejects.
        if (!packageRefused && m_reply && !replySucceeded(m_reply))
            wizard->setDownloadFailureReason(MWinUpdateCheckTask::failureReasonFor(m_reply->error()));
        else
            wizard->setDownloadFailureReason(tr("The downloaded update could not be checked and stored."));
    }
    // The reply may be emitting finished() at this moment, so it must not be deleted directly.
    if (m_reply)
        m_reply->deleteLater();
    endDownload();
}

void MWinUpdateWizardPageDownload::endDownload()
{
    // Set before next(), so that a late signal or timer finds the download over.
    m_ended = true;
    if (MWinUpdateWizard* wizard = updateWizard())
        wizard->next();
}

// Success ------------------------------------------------------------------------------------------

MWinUpdateWizardPageSuccess::MWinUpdateWizardPageSuccess(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setTitle(tr("Ready to Install"));
    QVBoxLayout* layout = makeLayout(24);
    addLabel(layout, "label", tr("Success!"));
    addLabel(layout, "label_2", tr("Click below to install the update."));
    layout->addItem(new QSpacerItem(20, 190, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void MWinUpdateWizardPageSuccess::initializePage()
{
    // The doubled ampersand shows as a single one instead of marking a shortcut key. This page
    // only names the button; pressing it accepts the dialog.
    setButtonText(QWizard::FinishButton, tr("Quit && Install Update"));
}

void MWinUpdateWizardPageSuccess::showEvent(QShowEvent* event)
{
    MWinUpdateWizardPage::showEvent(event);
    queueDisableBackButton();
}

// Up to date ---------------------------------------------------------------------------------------

MWinUpdateWizardPageUpToDate::MWinUpdateWizardPageUpToDate(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    // With nextId() at -1 QWizard treats the page as final and offers Finish instead of Next.
    setTitle(tr("Latest and Greatest"));
    QVBoxLayout* layout = makeLayout();
    addLabel(layout, "label", tr("Your software is already up-to-date."));
    layout->addItem(new QSpacerItem(20, 245, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void MWinUpdateWizardPageUpToDate::showEvent(QShowEvent* event)
{
    MWinUpdateWizardPage::showEvent(event);
    queueDisableBackButton();
}

// Cannot connect -----------------------------------------------------------------------------------

MWinUpdateWizardPageCannotConnect::MWinUpdateWizardPageCannotConnect(QWidget* parent)
    : MWinUpdateWizardPage(parent)
{
    setTitle(tr("Cannot Connect"));
    QVBoxLayout* layout = makeLayout(24);
    const auto links = Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;
    m_reason = addLabel(layout, "reason", QString());
    m_reason->setWordWrap(true);
    // Labels for both situations are created here, and initializePage() hides those that do not
    // apply.
    m_knowNothing =
        addLabel(layout, "knowNothing", tr("You can also <a href=\"1\">check our website for updates</a>."));
    m_knowNothing->setTextInteractionFlags(links);
    m_version = addLabel(layout, "version", tr("You currently have version 1.95."));
    m_updateAvailable =
        addLabel(layout, "updateAvailable", tr("You can also <a href=\"1\">download the update in a web browser</a>."));
    m_updateAvailable->setTextInteractionFlags(links);
    layout->addItem(new QSpacerItem(20, 153, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QMetaObject::connectSlotsByName(this);
}

// The task's outcome tells which step failed. NewerVersion means the check worked and the download
// did not, so the wizard's reason and the browser download link are shown; otherwise the task's
// own reason, the website link and the current version are.
void MWinUpdateWizardPageCannotConnect::initializePage()
{
    MWinUpdateWizard* wizard = updateWizard();
    const MWinUpdateCheckTask* task = wizard ? wizard->task() : nullptr;
    QString reason;
    // A non-null task implies a non-null wizard, so the wizard needs no test of its own here.
    if (task && task->outcome() == MWinUpdateCheckTask::NewerVersion)
        reason = wizard->downloadFailureReason();
    else if (task)
        reason = task->failureReason();
    m_reason->setText(reason);
    // Without a reason the label is hidden, so it leaves no empty row at the top.
    m_reason->setVisible(!reason.isEmpty());
    if (task && task->outcome() == MWinUpdateCheckTask::NewerVersion) {
        m_knowNothing->hide();
        m_version->hide();
    } else {
        m_updateAvailable->hide();
        m_version->setText(tr("This is version %1.").arg(runningProgramInfo().version.print(2).toQString()));
    }
    if (wizard) {
        // Changes the buttons of the whole wizard, not just this page: Back, Next and Cancel
        // disappear for good, which suits a final page. The stretch pushes Close to the right.
        wizard->setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
        wizard->setButtonText(QWizard::FinishButton, tr("Close"));
    }
}

void MWinUpdateWizardPageCannotConnect::on_updateAvailable_linkActivated(const QString&)
{
    openUpdatePage();
}

void MWinUpdateWizardPageCannotConnect::on_knowNothing_linkActivated(const QString&)
{
    openUpdatePage();
}

void MWinUpdateWizardPageCannotConnect::showEvent(QShowEvent* event)
{
    MWinUpdateWizardPage::showEvent(event);
    queueDisableBackButton();
}
