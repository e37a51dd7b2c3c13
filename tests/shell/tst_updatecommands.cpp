// The main window's software updates: the start-up road and its log lines, the notice leading to
// the wizard and the installer, the check-for-updates command, and the hand-off to the installer
// launcher (save question, verified package, failure warning).

#include "commandfixture.h"
#include "installerlauncher.h"
#include "loopbackserver.h"
#include "mupdatepackagedownload.h"
#include "mwinupdateavailabledlg.h"
#include "mwinupdatechecktask.h"
#include "mwinupdatewizard.h"
#include "networksettings.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// The tests' "today"; the days since the last check are counted back from it, so the results do
// not depend on the clock.
const QDate updateRoadToday(2026, 3, 10);
// Marks a row with no stored date. A small negative number would not do, as negative values stand
// for dates ahead of today.
constexpr int neverChecked = std::numeric_limits<int>::min();
const QByteArray updateRoadPackage = QByteArray("package ") + QByteArray(30000, 'q');

// Gives the raw digest bytes, the form closeAndRunInstaller() is handed; the manifest carries the
// same digest in hex.
QByteArray updateRoadDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A loopback web service with the edition's manifest and a package, the program's network
// manager, a fixed today, and a recording installer starter.
struct UpdateRoadFixture
{
    // Takes over the settings, today's date and the two hooks. A test that wants other values has
    // to set them after building this fixture.
    UpdateRoadFixture()
    {
        // Both preferences are read before they are overwritten, so the destructor can put them
        // back.
        savedUseHttps = MPreferences::global().useHttps;
        savedAutoCheck = MPreferences::global().autoCheckForUpdates;
        MPreferences::global().useHttps = 2;
        MPreferences::global().autoCheckForUpdates = 1;
        // The server is started before its base URL is written to the settings below.
        server.start();
        QSettings settings;
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), server.baseUrl());
        settings.setValue(QStringLiteral("Network/DownloadUrl"), server.baseUrl());
        settings.setValue(QStringLiteral("Update/InstallerProgram"), QStringLiteral("/opt/installer/run"));
        settings.remove(QStringLiteral("Defaults/LastUpdateCheck"));
        setApplicationNetworkManager(&manager);
        MWinUpdateCheckTask::setToday(updateRoadToday);
        // Records the call as "program|argument|..." and reports success, so no installer is ever
        // run.
        setInstallerStarter([this](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
            return true;
        });
        // Records the text and returns the answer as it stands when the prompt comes, so a test
        // can still set it after construction.
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                QMessageBox::StandardButtons) {
            prompts << text;
            return answer;
        });
    }
    // Both hooks point into this object and the network manager is a member, so they are unhooked
    // here, before the members are destroyed.
    ~UpdateRoadFixture()
    {
        setMessagePrompt({});
        setInstallerStarter({});
        setApplicationNetworkManager(nullptr);
        MWinUpdateCheckTask::setToday(QDate());
        MPreferences::global().useHttps = savedUseHttps;
        MPreferences::global().autoCheckForUpdates = savedAutoCheck;
        QSettings settings;
        for (const char* key : {"Network/DownloadUrl", "Update/InstallerProgram", "Defaults/LastUpdateCheck",
                                "Defaults/Auto check for updates"})
            settings.remove(QLatin1String(key));
        // Overwritten instead of removed like the keys above, so later tests keep a loopback URL.
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), QStringLiteral("http://127.0.0.1:1/"));
        MUpdatePackageDownload::removeEarlierDownloads();
    }

    // Version 9.0 with the package; digestOf is what the manifest claims to be its content.
    void serve(const QByteArray& digestOf)
    {
        LoopbackResponse manifest;
        manifest.contentType = "text/plain";
        // Five lines: the version, two package paths, an empty line and the digest in hex.
        manifest.body = "9.0\n/web/pkg.msi\n/dl/pkg.msi\n\n" + updateRoadDigest(digestOf).toHex() + "\n";
        server.route(runningProgramInfo().updateManifestPath.toLatin1(), manifest);
        LoopbackResponse package;
        package.contentType = "application/octet-stream";
        package.body = updateRoadPackage;
        // Only the manifest's second path has a route, so the download has to use that one. The
        // package itself is always the same; a different digestOf therefore makes the digest check
        // fail.
        server.route("/dl/pkg.msi", package);
    }

    QNetworkAccessManager manager;
    LoopbackServer server;
    QStringList started;
    QStringList prompts;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    int savedUseHttps = 0;
    int savedAutoCheck = 1;
};

// Answers the notice and finishes the wizard from inside their modal loops.
struct ModalDriver
{
    // A modal dialog blocks the test function, but its event loop still runs timers. The driver
    // therefore looks every 20 ms for the active modal widget, and has to exist before the call
    // that may open one.
    explicit ModalDriver(bool stopAutoChecks)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, stopAutoChecks] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* notice = qobject_cast<MWinUpdateAvailableDlg*>(modal)) {
                // The box is set before the button is clicked, because the click closes the
                // notice.
                notice->findChild<QCheckBox*>(QStringLiteral("stopAutoChecks"))->setChecked(stopAutoChecks);
                notice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                ++notices;
            } else if (auto* wizard = qobject_cast<MWinUpdateWizard*>(modal)) {
                // On any other page the wizard is left to work, and the next tick looks again.
                if (wizard->currentId() == MWinUpdateWizard::SuccessPage
                    || wizard->currentId() == MWinUpdateWizard::CannotConnectPage) {
                    // The pages are noted before Finish closes the wizard. The first visited page
                    // tells whether it began with the check or went straight to the download.
                    firstPage = wizard->visitedIds().value(0, -1);
                    lastPage = wizard->currentId();
                    wizard->button(QWizard::FinishButton)->click();
                }
            }
        });
        timer.start();
    }
    QTimer timer;
    int notices = 0;
    // -1 means that no wizard has reached one of its end pages yet.
    int firstPage = -1;
    int lastPage = -1;
};

} // namespace

class TstUpdateCommands : public QObject
{
    Q_OBJECT

    CommandFixture f;

private slots:
    // Once for the whole class; start() and stop() then run around every test and every data row,
    // so each gets a freshly started fixture.
    void initTestCase() { CommandFixture::initOnce(); }
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void startUpRoad_data()
    {
        QTest::addColumn<int>("autoCheck");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("checks");
        // Thirty days would be long enough for a check, so only the option holds it back.
        QTest::newRow("option off") << 0 << 30 << "Not checking for updates.  Option is off." << false;
        QTest::newRow("never checked") << 1 << neverChecked << "Never checked for updates.  Checking now..." << true;
        // This row and the next mark the limit: six days are too few, seven are enough.
        QTest::newRow("six days ago") << 1 << 6 << "Last checked for updates 6 days ago.  Not checking." << false;
        QTest::newRow("seven days ago") << 1 << 7 << "Last checked for updates 7 days ago.  Checking..." << true;
        // A date ahead of today counts as today and is stored so, so checks start again a week on.
        QTest::newRow("in the future") << 1 << -400 << "Last checked for updates 0 days ago.  Not checking." << false;
    }

    void startUpRoad()
    {
        QFETCH(int, autoCheck);
        QFETCH(int, daysAgo);
        QFETCH(QString, line);
        QFETCH(bool, checks);
        UpdateRoadFixture road;
        // Set after the fixture, whose constructor switches the option on.
        MPreferences::global().autoCheckForUpdates = autoCheck;
        // A row that was never checked keeps the key absent, as the fixture left it. For -400 the
        // date stored is 400 days ahead.
        if (daysAgo != neverChecked)
            QSettings().setValue(QStringLiteral("Defaults/LastUpdateCheck"), updateRoadToday.addDays(-daysAgo));
        ScopedLog log;
        f.window->completeStartup();
        const QStringList messages = log.messages();
        QVERIFY2(messages.contains(line), qPrintable(messages.join(QLatin1Char('\n'))));
        QCOMPARE(f.window->updateCheckStarted(), checks);
        QCOMPARE(f.window->updateCheckTask() != nullptr, checks);
        // The two start-up checks exclude each other: this line is logged exactly when the update
        // check starts.
        QCOMPARE(messages.contains(QStringLiteral("Not checking for notifications because we're checking for updates.")),
                 checks);
        if (checks)
            QVERIFY(road.server.waitForRequests(1));
        else
            QCOMPARE(road.server.requests().size(), 0);
        // The marker for "never checked" is negative too and has to be left out.
        if (daysAgo < 0 && daysAgo != neverChecked) {
            QCOMPARE(MPreferences::global().lastUpdateCheck, updateRoadToday);
            QCOMPARE(QSettings().value(QStringLiteral("Defaults/LastUpdateCheck")).toDate(), updateRoadToday);
        }
    }

    // The notice's "Update Now" with the box checked: the wizard starts downloading at once, the
    // verified package goes to the launcher, the program closes, and later starts do not check.
    void noticeLeadsToTheInstaller()
    {
        UpdateRoadFixture road;
        road.serve(updateRoadPackage);
        // Shown so that its closing at the end can be observed.
        f.window->show();
        ModalDriver driver(true);
        f.window->completeStartup();
        QTRY_COMPARE_WITH_TIMEOUT(road.started.size(), 1, 15000);
        QCOMPARE(driver.notices, 1);
        QCOMPARE(driver.firstPage, int(MWinUpdateWizard::DownloadPage));
        QCOMPARE(driver.lastPage, int(MWinUpdateWizard::SuccessPage));
        QCOMPARE(MPreferences::global().autoCheckForUpdates, 0);
        // Everything after the first bar is the argument, here the package's path.
        const QString path = road.started.first().section(QLatin1Char('|'), 1);
        QCOMPARE(path.section(QLatin1Char('/'), -1), MUpdatePackageDownload::packageFileName());
        QCOMPARE(road.started.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("/opt/installer/run"));
        QTRY_VERIFY(!f.window->isVisible());
        // One manifest request in all: the wizard opened from the notice uses what the start-up
        // check found and does not ask again.
        int manifestRequests = 0;
        for (const LoopbackRequest& request : road.server.requests())
            manifestRequests += request.path.startsWith("/updates/") ? 1 : 0;
        QCOMPARE(manifestRequests, 1);
    }

    void wrongDigestNeverReachesTheLauncher()
    {
        UpdateRoadFixture road;
        // The manifest gives the digest of other bytes, so the download itself succeeds and only
        // the check of its content fails.
        road.serve("a different package");
        f.window->show();
        ModalDriver driver(false);
        f.window->completeStartup();
        QTRY_COMPARE_WITH_TIMEOUT(driver.lastPage, int(MWinUpdateWizard::CannotConnectPage), 15000);
        // Leaves time for a late start of the installer or closing of the window to show up before
        // both are ruled out.
        QTest::qWait(50);
        QVERIFY(road.started.isEmpty());
        QVERIFY(f.window->isVisible());
        QCOMPARE(MPreferences::global().autoCheckForUpdates, 1);
    }

    void checkForUpdatesOpensTheWizard()
    {
        UpdateRoadFixture road;
        road.serve(updateRoadPackage);
        QVERIFY(f.window->ui()->actionCheckForUpdates->isEnabled());
        // -2 is never a page id, and QWizard uses -1 for "no page", so this value left over would
        // mean that no wizard was found.
        int firstPage = -2;
        QWidget* parent = nullptr;
        // Queued before the trigger, which does not return until the wizard closes; the call runs
        // inside the wizard's modal loop, and reject() lets the test go on.
        QTimer::singleShot(0, f.window.get(), [&firstPage, &parent] {
            if (auto* wizard = qobject_cast<MWinUpdateWizard*>(QApplication::activeModalWidget())) {
                firstPage = wizard->currentId();
                parent = wizard->parentWidget();
                wizard->reject();
            }
        });
        f.window->ui()->actionCheckForUpdates->trigger();
        QCOMPARE(firstPage, int(MWinUpdateWizard::CheckPage));
        QCOMPARE(parent, static_cast<QWidget*>(f.window.get()));
        QVERIFY(road.started.isEmpty());
    }

    // closeAndRunInstaller: the save question first, then the launcher, which checks the file.
    void installerHandOff_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("digestMatches");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("warned");
        QTest::newRow("unmodified") << false << int(QMessageBox::Ok) << true << true << true << false;
        // "No" drops the changes and still goes on to the installer.
        QTest::newRow("modified, No") << true << int(QMessageBox::No) << true << true << true << false;
        // Cancel stops before the launcher is reached, so there is neither a start nor a warning.
        QTest::newRow("modified, Cancel") << true << int(QMessageBox::Cancel) << true << true << false << false;
        QTest::newRow("no installer program") << false << int(QMessageBox::Ok) << false << true << false << true;
        // The launcher computes the digest again from the file and refuses one that does not
        // match.
        QTest::newRow("package changed") << false << int(QMessageBox::Ok) << true << false << false << true;
    }

    void installerHandOff()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, program);
        QFETCH(bool, digestMatches);
        QFETCH(bool, started);
        QFETCH(bool, warned);
        UpdateRoadFixture road;
        road.answer = QMessageBox::StandardButton(answer);
        // The fixture has just stored a program, so it is taken out again here.
        if (!program)
            QSettings().remove(QStringLiteral("Update/InstallerProgram"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("update-package.msi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(updateRoadPackage);
        // Closing writes out the buffered bytes; the launcher reads the file by its path and needs
        // all of them.
        file.close();
        f.window->show();
        f.window->setWindowModified(modified);
        ScopedLog log;
        f.window->closeAndRunInstaller(path, updateRoadDigest(digestMatches ? updateRoadPackage : QByteArray("x")));
        QCOMPARE(road.started.size(), started ? 1 : 0);
        // The window closes only when the installer was started; after Cancel or a failure the
        // user keeps it.
        QCOMPARE(f.window->isVisible(), !started);
        const QString warning =
            QStringLiteral("Failed to start installer.  Please try downloading and installing the update manually.");
        QCOMPARE(road.prompts.contains(warning), warned);
        QCOMPARE(log.messages("(!) ").contains(QStringLiteral("Failed to start installer")), warned);
        QCOMPARE(log.messages().contains(QStringLiteral("Starting installer for new version and quitting")), started);
    }
};

VELTO_TEST_CLASS(TstUpdateCommands)
#include "tst_updatecommands.moc"
