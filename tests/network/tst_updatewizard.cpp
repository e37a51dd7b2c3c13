// The update wizard and the update-available notice: the page flow from the menu and after the
// notice, verified downloads kept in a private folder, every reason to end on "Cannot Connect",
// the busy bar, and pictures of the pages.

#include "shownmessages.h"
#include "updatetesthelpers.h"

#include "displayhelpers.h"
#include "installerlauncher.h"
#include "mwinupdateavailabledlg.h"
#include "mwinupdatewizard.h"
#include "peakmemory.h"
#include "prompts.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Drives the real wizard and notice against loopback servers and checks the page reached, its
// texts and the files left on disk. UpdateServers writes the host addresses into the settings, so
// it must exist before a check or download starts. A wizard built with a null task runs its own
// check; one given a finished task starts at the download. Preferences, settings and the download
// folders are shared between tests, so what a test changes has to be put back. The package body
// here is 18 + 70000 = 70018 bytes, well above the 4096-byte cap that one row sets.
const QByteArray updateWizardPackage = QByteArray("MSI package bytes ") + QByteArray(70000, 'p');

// Gives an empty string when the page has no label of that name, so a misspelt name fails the
// comparison with real text. The page id must be one the wizard has, as the page is used straight
// away.
QString wizardLabel(QWizard& wizard, int page, const char* name)
{
    QLabel* label = wizard.page(page)->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

// A widget is visible only when its parents are too, so this needs a shown wizard with that page
// current. A missing label also counts as not shown.
bool wizardLabelShown(QWizard& wizard, int page, const char* name)
{
    QLabel* label = wizard.page(page)->findChild<QLabel*>(QLatin1String(name));
    return label && label->isVisible();
}

// settle: let the page finish drawing first (not for pages that move on by themselves).
void saveWizardPicture(QWizard& wizard, const char* name, bool settle = true)
{
    if (settle)
        QTest::qWait(20);
    wizard.grab().save(QDir(veltoTestOutputDir()).filePath(QLatin1String(name)));
}

// Files left in the download folders.
QStringList storedUpdateFiles()
{
    // Looks exactly one level down, in the subfolders, and counts hidden files as well. Only bare
    // names are returned, so the same package left in two subfolders appears twice in the list.
    QStringList files;
    const QDir folder(MUpdatePackageDownload::downloadsFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        files += QDir(entry.absoluteFilePath()).entryList(QDir::Files | QDir::Hidden);
    return files;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TstUpdateWizard : public QObject
{
    Q_OBJECT

private slots:
    void upToDateFromTheMenu()
    {
        // Declared before the wizard and so destroyed after it: the preferences are put back and
        // the downloads removed once the wizard is gone.
        UpdateServers servers;
        servers.serveManifest("1.0\n/web/pkg.msi\n");
        MWinUpdateWizard wizard(nullptr, nullptr);
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Software Update"));
        wizard.show();
        QCOMPARE(wizard.currentId(), int(MWinUpdateWizard::CheckPage));
        // No settling here, because waiting runs the event loop and the reply could move the
        // wizard to the next page before the picture is taken.
        saveWizardPicture(wizard, "update-wizard-check.png", false);
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::UpToDatePage), 10000);
        QCOMPARE(wizard.currentPage()->title(), QStringLiteral("Latest and Greatest"));
        // Polled rather than checked once, so a button that is updated shortly after the page id
        // changes still passes.
        QTRY_VERIFY(!wizard.button(QWizard::BackButton)->isEnabled());
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
        QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
        QVERIFY(wizard.button(QWizard::CancelButton)->isEnabled());
        saveWizardPicture(wizard, "update-wizard-up-to-date.png");
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // The result is Accepted here as well as after a finished download, so a caller must look
        // at the path to know whether there is something to install.
        QVERIFY(wizard.installerPath().isEmpty());
    }

    void cannotConnectCloses()
    {
        UpdateServers servers;
        // The failed status must lead to "Cannot Connect" and not be taken for "nothing newer".
        servers.serveManifest("", 404);
        MWinUpdateWizard wizard(nullptr, nullptr);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::CannotConnectPage), 10000);
        // A label is visible only on the current page, so page 4 has to be the page just reached.
        // With no manifest read, the text for a known update stays hidden.
        QVERIFY(wizardLabelShown(wizard, 4, "knowNothing"));
        QVERIFY(!wizardLabelShown(wizard, 4, "updateAvailable"));
        // Built from the running program's own version, so a version change needs no edit here.
        QCOMPARE(wizardLabel(wizard, 4, "version"),
                 QStringLiteral("This is version %1.").arg(MProgramInfo::buildVersion().print(2).toQString()));
        QCOMPARE(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("Close"));
        QVERIFY(!wizard.button(QWizard::CancelButton)->isVisible());
        saveWizardPicture(wizard, "update-wizard-cannot-connect.png");
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(wizard.installerPath().isEmpty());
    }

    // "Cannot Connect" gives the reason in plain words.
    void cannotConnectSaysWhy_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nobody listens") << "refused" << "The update server did not answer.";
        QTest::newRow("no manifest") << "404" << "The update server's answer could not be used.";
        QTest::newRow("untrusted certificate") << "tls" << "A secure connection to the update server could not be made.";
        // A placeholder address never resolves, while the computer itself is connected.
        QTest::newRow("placeholder address") << "placeholder" << "The update server could not be reached.";
    }
    void cannotConnectSaysWhy()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        // The servers speak HTTPS only in this row; the other rows fail in ways that need no
        // certificate.
        const bool tls = failure == QLatin1String("tls");
        if (tls && !LoopbackServer::certificatesExist())
            QSKIP("the TLS test certificates are made by the test set-up (run through ctest)");
        UpdateServers servers(tls);
        // The body is one that would otherwise end on "up to date", so each failure comes from the
        // connection or the status and not from the text.
        servers.serveManifest("1.0\n/web/pkg.msi\n", failure == QLatin1String("404") ? 404 : 200);
        // The UpdateServers constructor has just put the test CA in this setting. Taking it out
        // again before the wizard starts leaves the server running with a certificate the client
        // does not accept.
        if (tls)
            QSettings().remove(QStringLiteral("Network/ExtraCaCertificates"));
        // Must come after UpdateServers, which writes its own web address to the same key. Nothing
        // is expected to listen on port 1, so the connection is refused at once.
        if (failure == QLatin1String("refused"))
            QSettings().setValue(QStringLiteral("Network/WebServiceUrl"), QStringLiteral("http://127.0.0.1:1/"));
        if (failure == QLatin1String("placeholder")) {
            // Without a network, an unknown name gives the "not connected to the internet" text
            // instead, and the row's expected reason would not match.
            if (!MWinUpdateCheckTask::systemHasNetwork())
                QSKIP("this computer reports no network");
            QSettings().setValue(QStringLiteral("Network/WebServiceUrl"), QStringLiteral("http://www.velto.invalid/"));
        }
        MWinUpdateWizard wizard(nullptr, nullptr);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::CannotConnectPage), 10000);
        QVERIFY(wizardLabelShown(wizard, 4, "reason"));
        QCOMPARE(wizardLabel(wizard, 4, "reason"), reason);
        QVERIFY(wizardLabelShown(wizard, 4, "knowNothing"));
    }

    // The words for each kind of failed transfer.
    void failureReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("hasNetwork");
        QTest::addColumn<QString>("reason");
        const QString offline = QStringLiteral("This computer does not seem to be connected to the internet.");
        // An unknown host name alone does not tell whether the server or the computer is at fault.
        // The network flag decides: false gives the offline text here, true gives "could not be
        // reached" in the next row.
        QTest::newRow("name unknown, no network") << int(QNetworkReply::HostNotFoundError) << false << offline;
        QTest::newRow("name unknown, connected")
            << int(QNetworkReply::HostNotFoundError) << true << "The update server could not be reached.";
        QTest::newRow("proxy unknown, connected")
            << int(QNetworkReply::ProxyNotFoundError) << true << "The update server could not be reached.";
        // This error gives the offline text even though the flag says there is a network.
        QTest::newRow("network gone") << int(QNetworkReply::TemporaryNetworkFailureError) << true << offline;
        // Qt reports a transfer that ran into its timeout as a cancelled operation, which is why
        // this code stands for "timed out".
        QTest::newRow("timed out") << int(QNetworkReply::OperationCanceledError) << true
                                   << "The update server did not answer.";
        QTest::newRow("closed") << int(QNetworkReply::RemoteHostClosedError) << true
                                << "The update server did not answer.";
        QTest::newRow("handshake") << int(QNetworkReply::SslHandshakeFailedError) << true
                                   << "A secure connection to the update server could not be made.";
        QTest::newRow("server error") << int(QNetworkReply::InternalServerError) << true
                                      << "The update server's answer could not be used.";
    }
    void failureReasons()
    {
        QFETCH(int, error);
        QFETCH(bool, hasNetwork);
        QFETCH(QString, reason);
        // Called directly with an error code, so no server, wizard or real network state has a
        // part in the result.
        QCOMPARE(MWinUpdateCheckTask::failureReasonFor(error, hasNetwork), reason);
    }

    // From the menu through "Download" to a stored package, over plain loopback and over TLS.
    void downloadStoresAVerifiedPackage_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain loopback") << false;
        QTest::newRow("TLS") << true;
    }

    void downloadStoresAVerifiedPackage()
    {
        QFETCH(bool, tls);
        if (tls && !LoopbackServer::certificatesExist())
            QSKIP("the TLS test certificates are made by the test set-up (run through ctest)");
        UpdateServers servers(tls);
        // The digest is computed from the very bytes that are served, so the check of the package
        // has to succeed.
        servers.servePackage("9.0", updateWizardPackage, updateTestDigestHex(updateWizardPackage));
        MWinUpdateWizard wizard(nullptr, nullptr);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::UpdateAvailablePage), 10000);
        // The manifest says "9.0" and the page shows it with two decimals, "9.00".
        QCOMPARE(wizardLabel(wizard, 1, "newVersion"), QStringLiteral("Version 9.00 is now available."));
        QCOMPARE(wizard.button(QWizard::NextButton)->text(), QStringLiteral("Download"));
        QTRY_VERIFY(!wizard.button(QWizard::BackButton)->isEnabled());
        // Both rows would write the same file name, so only the plain row takes the pictures.
        if (!tls)
            saveWizardPicture(wizard, "update-wizard-update-available.png");
        wizard.button(QWizard::NextButton)->click();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::SuccessPage), 10000);
        QCOMPARE(wizard.currentPage()->title(), QStringLiteral("Ready to Install"));
        QCOMPARE(wizard.button(QWizard::FinishButton)->text(), QStringLiteral("Quit && Install Update"));
        if (!tls)
            saveWizardPicture(wizard, "update-wizard-success.png");
        // The web host serves the same package under another path. One request here shows that the
        // download went to the download host and was made once.
        QCOMPARE(servers.download.requests().size(), 1);
        QVERIFY(servers.download.requests().at(0).header("User-Agent").startsWith("Updater downloading for "));

        const QString path = wizard.installerPath();
        QCOMPARE(QFileInfo(path).fileName(), MUpdatePackageDownload::packageFileName());
        // The added slash keeps a sibling folder whose name merely begins the same way from
        // matching.
        QVERIFY(path.startsWith(MUpdatePackageDownload::downloadsFolder() + QLatin1Char('/')));
        // In Qt's permission flags the mask 0x0077 covers group (0x0070) and others (0x0007). A
        // folder open to its owner alone, 0x7700, gives 0 and passes; one readable by the group,
        // 0x7740, gives 0x0040 and fails.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, QFileDevice::Permissions());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), updateWizardPackage);
        // The manifest holds 64 hex digits, while the wizard hands out the 32 raw bytes, hence the
        // conversion.
        QCOMPARE(wizard.installerSha256(), QByteArray::fromHex(updateTestDigestHex(updateWizardPackage)));
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    // Opened after the notice: no second check, the first page is "Downloading"; a new download
    // removes the package of an earlier one.
    void afterTheNoticeStartsDownloading()
    {
        UpdateServers servers;
        servers.servePackage("9.0", updateWizardPackage, updateTestDigestHex(updateWizardPackage));
        // One finished task serves both rounds, which is what lets the request count at the end
        // stay at 1.
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        QString firstPath;
        for (int round = 0; round < 2; ++round) {
            MWinUpdateWizard wizard(nullptr, &task);
            wizard.show();
            // No event loop has run since show(), so the wizard has to begin on this page rather
            // than pass through the check.
            QCOMPARE(wizard.currentId(), int(MWinUpdateWizard::DownloadPage));
            QCOMPARE(wizard.currentPage()->title(), QStringLiteral("Downloading"));
            if (round == 0)
                saveWizardPicture(wizard, "update-wizard-downloading.png", false);
            QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::SuccessPage), 10000);
            // The second download may or may not get the same path. If the path differs, the first
            // file must be gone; if it is the same, the file there is the new one.
            if (round == 0)
                firstPath = wizard.installerPath();
            else
                QVERIFY(!QFile::exists(firstPath) || firstPath == wizard.installerPath());
        }
        QCOMPARE(servers.manifestRequests(), 1);
        // Both wizards are destroyed by now, so a stored package outlives its wizard. A single
        // entry means the first round's package was not left beside it.
        QCOMPARE(storedUpdateFiles(), QStringList{MUpdatePackageDownload::packageFileName()});
    }

    // Every one of these ends on "Cannot Connect" with nothing stored.
    void unverifiedPackagesAreNotKept_data()
    {
        QTest::addColumn<QByteArray>("package");
        QTest::addColumn<QByteArray>("digestLine");
        // A cap of 0 means the row leaves the size setting alone.
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("reason");
        const QByteArray good = updateTestDigestHex(updateWizardPackage);
        const QString unusable = QStringLiteral("The update server's answer could not be used.");
        const QString notStored = QStringLiteral("The downloaded update could not be checked and stored.");
        // A well-formed digest of other bytes can only be found wrong by comparing it with the
        // package, so the reason speaks of checking and storing.
        QTest::newRow("digest differs") << updateWizardPackage << updateTestDigestHex("another package") << qint64(0)
                                        << QString() << notStored;
        QTest::newRow("digest missing") << updateWizardPackage << QByteArray() << qint64(0) << QString() << unusable;
        // Cutting 64 hex digits to 60 makes the line too short for a SHA-256.
        QTest::newRow("digest malformed") << updateWizardPackage << good.left(60) << qint64(0) << QString()
                                          << unusable;
        // The digest is right, so size alone ends this one: 70018 bytes against a cap of 4096.
        QTest::newRow("larger than the cap") << updateWizardPackage << good << qint64(4096) << QString() << notStored;
        // The digest is the correct one for zero bytes, so a matching digest is not enough when
        // the package is empty.
        QTest::newRow("empty download") << QByteArray() << updateTestDigestHex(QByteArray()) << qint64(0) << QString()
                                        << notStored;
        QTest::newRow("package not found") << updateWizardPackage << good << qint64(0) << "404" << unusable;
        QTest::newRow("download host refuses") << updateWizardPackage << good << qint64(0) << "refused"
                                               << "The update server did not answer.";
    }

    // ... and says why, as the check does.
    void unverifiedPackagesAreNotKept()
    {
        QFETCH(QByteArray, package);
        QFETCH(QByteArray, digestLine);
        QFETCH(qint64, cap);
        QFETCH(QString, transfer);
        QFETCH(QString, reason);
        UpdateServers servers;
        if (cap > 0)
            QSettings().setValue(QStringLiteral("Network/UpdatePackageMaxBytes"), cap);
        servers.servePackage("9.0", package, digestLine);
        if (transfer == QLatin1String("404")) {
            // servePackage() has already given this path a good answer, so the replacement has to
            // be set after it.
            LoopbackResponse missing;
            missing.status = 404;
            missing.reason = "Not Found";
            missing.contentType = "text/plain";
            missing.body = "no such file";
            servers.download.route("/dl/pkg.msi", missing);
        }
        MWinUpdateCheckTask task(nullptr);
        // The check reports a newer version in every row, even with a missing or malformed digest
        // line; the failure comes later, in the wizard.
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        // Changed between the check and the wizard, so the download has to take its host from the
        // settings as they are now, not as they were during the check.
        if (transfer == QLatin1String("refused"))
            QSettings().setValue(QStringLiteral("Network/DownloadUrl"), QStringLiteral("http://127.0.0.1:1/"));
        MWinUpdateWizard wizard(nullptr, &task);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::CannotConnectPage), 10000);
        QVERIFY(wizard.installerPath().isEmpty());
        QVERIFY(storedUpdateFiles().isEmpty());
        // The check did succeed, so the page must offer the known update rather than say that
        // nothing is known.
        QVERIFY(!wizardLabelShown(wizard, 4, "knowNothing"));
        QVERIFY(wizardLabelShown(wizard, 4, "updateAvailable"));
        QVERIFY(wizardLabelShown(wizard, 4, "reason"));
        QCOMPARE(wizardLabel(wizard, 4, "reason"), reason);
    }

    // A package that never ends is cut off at the cap, and what waits to be read stays small: the
    // peak memory grows by less than twice the cap.
    void endlessPackageStaysWithinMemoryBound()
    {
        UpdateServers servers;
        servers.servePackage("9.0", updateWizardPackage, updateTestDigestHex(updateWizardPackage));
        // Sent from a thread of its own, the body comes as fast as the download takes it.
        LoopbackServerThread endlessServer([](LoopbackServer& server) {
            // Replaces nothing on servers.download, which keeps its normal package; this route
            // belongs to the separate endless server.
            server.route("/dl/pkg.msi", LoopbackResponse::endlessBody());
        });
        QVERIFY(endlessServer.started());
        // Overwrites the address UpdateServers stored, so the manifest still comes from its web
        // host while the package comes from the endless server.
        QSettings().setValue(QStringLiteral("Network/DownloadUrl"), endlessServer.baseUrl());
        // 64 MiB rather than the default, to keep the run short.
        const qint64 cap = qint64(64) << 20;
        QSettings().setValue(QStringLiteral("Network/UpdatePackageMaxBytes"), cap);
        // The memory bound below is worked out from this number, so it must be the cap really in
        // force.
        QCOMPARE(updatePackageMaxBytes(), cap);
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        MWinUpdateWizard wizard(nullptr, &task);
        // A peak does not fall by itself, so without the reset an earlier, larger peak could hide
        // the growth measured here. The wizard already exists, which keeps its construction out of
        // the figure.
        if (!resetPeakMemory())
            QSKIP("The peak memory of this process is not measured here");
        const qint64 before = peakMemoryBytes();
        // A busy interface thread takes the data later than it comes.
        BusyEventLoop busy;
        wizard.show();
        // The wait is much longer than elsewhere because 64 MiB must pass through a busy event
        // loop before the cap is reached.
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::CannotConnectPage), 120000);
        const qint64 growth = peakMemoryBytes() - before;
        QVERIFY(storedUpdateFiles().isEmpty());
        // The bound is 2 * 64 = 128 MiB. The shift by 20 turns bytes into MiB for the message.
        QVERIFY2(growth < 2 * cap, qPrintable(QStringLiteral("peak grew by %1 MiB; cap %2 MiB")
                                                  .arg(growth >> 20).arg(cap >> 20)));
    }

    // Paths that would leave the configured host end the check, so the menu's wizard never
    // downloads.
    void unsafePathsEndTheCheck_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("no leading slash") << QByteArray("dl/pkg.msi");
        QTest::newRow("host change") << QByteArray("@evil.example/p.msi");
        // As a relative address, a leading double slash names a new host rather than a folder.
        QTest::newRow("double slash") << QByteArray("//evil.example/p.msi");
        // Some address parsers treat a backslash as a slash, so such a path can be read in two
        // ways.
        QTest::newRow("backslash") << QByteArray("/dl\\pkg.msi");
        // Resolved, this is /pkg.msi, which lies outside the /dl folder it seems to name.
        QTest::newRow("dot-dot") << QByteArray("/dl/../pkg.msi");
    }

    void unsafePathsEndTheCheck()
    {
        QFETCH(QByteArray, path);
        UpdateServers servers;
        // The path stands on both the web and the download line, so it is met whichever of them is
        // used. Version and digest are good, which leaves the path as the reason for the failure.
        servers.serveManifest("9.0\n" + path + "\n" + path + "\n\n" + updateTestDigestHex(updateWizardPackage) + "\n");
        MWinUpdateWizard wizard(nullptr, nullptr);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::CannotConnectPage), 10000);
        QCOMPARE(servers.download.requests().size(), 0);
        QVERIFY(wizard.installerPath().isEmpty());
    }

    void unknownTotalKeepsTheBarBusy()
    {
        // The page is driven by direct calls, so no server is needed and the wizard is never
        // shown.
        MWinUpdateWizard wizard(nullptr, nullptr);
        auto* page = qobject_cast<MWinUpdateWizardPageDownload*>(wizard.page(MWinUpdateWizard::DownloadPage));
        QVERIFY(page);
        auto* bar = page->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        page->downloadProgress(500, 1000);
        QCOMPARE(bar->maximum(), 1000);
        QCOMPARE(bar->value(), 500);
        // Qt passes -1 when the total size is not known. A bar with minimum and maximum both 0
        // shows a busy state instead of a share.
        page->downloadProgress(700, -1);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 0);
        // Totals beyond an int are counted in KiB.
        page->downloadProgress(qint64(3) << 30, qint64(6) << 30);
        // 6 GiB is 6442450944, beyond the largest int of 2147483647. Divided by 1024 it is 6 << 20
        // = 6291456, which fits, and the value is scaled the same way so the bar still stands at
        // one half. It also shows that a known total ends the busy state.
        QCOMPARE(bar->maximum(), 6 << 20);
        QCOMPARE(bar->value(), 3 << 20);
    }

    void cancelAbortsTheDownload()
    {
        UpdateServers servers;
        servers.servePackage("9.0", updateWizardPackage, updateTestDigestHex(updateWizardPackage));
        LoopbackResponse slow;
        slow.body = updateWizardPackage;
        // At 1000 bytes every 50 ms, 70018 bytes take 71 pieces or about 3.5 seconds, so the
        // cancel after roughly 100 ms falls in the middle of the transfer.
        slow.trickleBytes = 1000;
        slow.trickleIntervalMs = 50;
        servers.download.route("/dl/pkg.msi", slow);
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        MWinUpdateWizard wizard(nullptr, &task);
        wizard.show();
        // Cancelling before the request has arrived would test a download that never began.
        QVERIFY(servers.download.waitForRequests(1));
        QTest::qWait(100);
        wizard.reject();
        // Lets events that follow the abort run before the folders are looked at.
        QTest::qWait(50);
        QVERIFY(wizard.installerPath().isEmpty());
        QVERIFY(storedUpdateFiles().isEmpty());
    }

    // Without a browser, every link to the release notes gives their address in a message.
    void releaseNotesWithoutABrowserShowTheAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("notice, Details") << "details";
        QTest::newRow("Cannot Connect, check the website") << "knowNothing";
        QTest::newRow("Cannot Connect, download in a browser") << "updateAvailable";
    }
    void releaseNotesWithoutABrowserShowTheAddress()
    {
        QFETCH(QString, link);
        // Returning false plays the part of a system where no browser could be opened.
        setHelpPageOpener([](const QUrl&) { return false; });
        QStringList shown;
        recordShownMessages(shown);
        // Gives a name such as "on_details_linkActivated". invokeMethod() finds the slot by this
        // text and returns false if there is none, so renaming a label's slot fails the test.
        const QByteArray slot = "on_" + link.toLatin1() + "_linkActivated";
        if (link == QLatin1String("details")) {
            MWinUpdateAvailableDlg notice(nullptr);
            QVERIFY(QMetaObject::invokeMethod(&notice, slot.constData(), Q_ARG(QString, QStringLiteral("1"))));
        } else {
            MWinUpdateWizard wizard(nullptr, nullptr);
            QVERIFY(QMetaObject::invokeMethod(wizard.page(MWinUpdateWizard::CannotConnectPage), slot.constData(),
                                              Q_ARG(QString, QStringLiteral("1"))));
        }
        setHelpPageOpener({});
        // The recorder fills the local list, so it must be taken out before this method returns.
        setMessagePrompt({});
        QCOMPARE(shown, QStringList{QStringLiteral("The page could not be opened in a web browser. You can find it at:\n\n")
                                    + QUrl(runningProgramInfo().updateNotesPage).toString()});
    }

    // The notice: texts, "Update Now", and the check box written whichever button closes it.
    void noticeTexts()
    {
        MWinUpdateAvailableDlg notice(nullptr);
        notice.setNewVersion(QStringLiteral("2.50"));
        QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("newVersion"))->text(),
                 QStringLiteral("Version 2.50 is now available."));
        QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("currentVersion"))->text(),
                 QStringLiteral("You are using version %1.").arg(MProgramInfo::buildVersion().print(2).toQString()));
        // The expected text above comes from the same print(2) call, so that comparison cannot
        // notice a badly formed version. This checks separately that it has a decimal point.
        QVERIFY(MProgramInfo::buildVersion().print(2).toQString().contains(QLatin1Char('.')));
        auto* buttons = notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Update Now"));
        QCOMPARE(notice.windowTitle(), QStringLiteral("Update Available"));
    }

    void noticeCheckBox_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("autoCheck");
        // 0 means the automatic check is switched off, 1 that it stays as set below. Cancel does
        // not discard the tick.
        QTest::newRow("checked, Cancel") << true << false << 0;
        QTest::newRow("checked, Update Now") << true << true << 0;
        QTest::newRow("unchecked, Cancel") << false << false << 1;
    }

    void noticeCheckBox()
    {
        QFETCH(bool, checked);
        QFETCH(bool, accept);
        QFETCH(int, autoCheck);
        const int saved = MPreferences::global().autoCheckForUpdates;
        // Starting from 1 makes a written 0 visible, whatever the user's own setting was.
        MPreferences::global().autoCheckForUpdates = 1;
        {
            // The block ends the notice's life on purpose. The preference is still 1 after exec()
            // returns and has its new value only once the dialog is destroyed, so code that reads
            // it must wait until then.
            MWinUpdateAvailableDlg notice(nullptr);
            notice.findChild<QCheckBox*>(QStringLiteral("stopAutoChecks"))->setChecked(checked);
            auto* buttons = notice.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // exec() does not return until the dialog closes, so the click is queued first and
            // runs inside its event loop. With the notice as context, the timer is dropped if the
            // notice goes away.
            QTimer::singleShot(0, &notice, [buttons, accept] {
                buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
            QCOMPARE(notice.exec(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QCOMPARE(MPreferences::global().autoCheckForUpdates, 1);
        }
        QCOMPARE(MPreferences::global().autoCheckForUpdates, autoCheck);
        MPreferences::global().autoCheckForUpdates = saved;
    }

    // The launcher hashes the stored package again and starts only an unchanged one.
    void launcherChecksThePackageAgain()
    {
        UpdateServers servers;
        servers.servePackage("9.0", updateWizardPackage, updateTestDigestHex(updateWizardPackage));
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        MWinUpdateWizard wizard(nullptr, &task);
        wizard.show();
        QTRY_COMPARE_WITH_TIMEOUT(wizard.currentId(), int(MWinUpdateWizard::SuccessPage), 10000);
        QStringList started;
        // Stands in for starting a process: it records the call as "program|arguments" and reports
        // success, so nothing is run.
        setInstallerStarter([&started](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
            return true;
        });
        QSettings().setValue(QStringLiteral("Update/InstallerProgram"), QStringLiteral("/opt/installer/run"));
        QVERIFY(launchInstaller(wizard.installerPath(), wizard.installerSha256()));
        // The package path is the one argument handed to the configured program.
        QCOMPARE(started, QStringList{QStringLiteral("/opt/installer/run|") + wizard.installerPath()});
        QFile file(wizard.installerPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write("x");
        // Closing writes out the buffered byte, so the launcher reads the changed file of 70019
        // bytes.
        file.close();
        // The digest passed is still the one from the download, so one added byte is enough for a
        // refusal.
        QVERIFY(!launchInstaller(wizard.installerPath(), wizard.installerSha256()));
        // The count stays at 1, so the refusal came before the starter was called.
        QCOMPARE(started.size(), 1);
        // The starter holds a reference to the local list and must not stay in place after this
        // method.
        setInstallerStarter({});
    }
};

// The .moc file is included below because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
VELTO_TEST_CLASS(TstUpdateWizard)
#include "tst_updatewizard.moc"
