// The update check: reading manifests (versions, paths, usability, size), the day recorded, the
// package address for each processor, cancelling, and the check over TLS.

#include "updatetesthelpers.h"

#include "testregistry.h"

namespace {

const QDate updateCheckSentinelDay(2020, 1, 1);

// The padding alone is as long as the cap, so the body exceeds it by the 29 bytes of the three
// lines in front.
QByteArray longManifestBody()
{
    return QByteArray("9.0\n/web/pkg.msi\n/dl/pkg.msi\n") + QByteArray(MWinUpdateCheckTask::manifestByteCap, '#');
}

} // namespace

class TstUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    // Outcome 1 is a newer version, 2 a usable manifest with nothing newer, 4 a manifest that is
    // turned down.
    void manifests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("programVersion");
        QTest::addColumn<int>("outcome");
        QTest::newRow("single line is unusable") << QByteArray("2.50\n") << "1.56" << 4;
        // A version that was merely lower would give 2; the 4 shows that one without a number
        // makes the manifest unusable.
        QTest::newRow("beta parses as zero") << QByteArray("beta\n/web/pkg.msi\n/dl/pkg.msi\n") << "1.56" << 4;
        // Versions compare part by part as whole numbers, not as decimals: 05 and 5 are equal
        // here, and 10 beats 9 in the next row.
        QTest::newRow("2.5 equals 2.05") << QByteArray("2.5\n/web/pkg.msi\n") << "2.05" << 2;
        QTest::newRow("2.10 newer than 2.9") << QByteArray("2.10\n/web/pkg.msi\n") << "2.9" << 1;
        QTest::newRow("2.50 not newer than 2.50.0.0") << QByteArray("2.50\n/web/pkg.msi\n") << "2.50.0.0" << 2;
        QTest::newRow("older version") << QByteArray("2.50\r\n/web/pkg.msi\r\n/dl/pkg.msi\r\n") << "3.1" << 2;
        QTest::newRow("short paths with line 4")
            << QByteArray("9.0\n/web\n/dl\n/dl/arm64.msi\n") << "1.56" << 4;
        QTest::newRow("4-character web path, 5-character download path")
            << QByteArray("9.0\n/abc\n/a.ms\n") << "1.56" << 1;
        QTest::newRow("host change") << QByteArray("9.0\n/web/pkg.msi\n@evil.example/p.msi\n") << "1.56" << 4;
        QTest::newRow("no leading slash") << QByteArray("9.0\nweb/pkg.msi\n") << "1.56" << 4;
        QTest::newRow("double slash") << QByteArray("9.0\n//evil.example/p.msi\n") << "1.56" << 4;
        QTest::newRow("backslash") << QByteArray("9.0\n/web\\..\\p.msi\n") << "1.56" << 4;
        QTest::newRow("dot-dot") << QByteArray("9.0\n/web/../secret/p.msi\n") << "1.56" << 4;
        // %2e%2e decodes to two dots, so a check of the text as written would miss it.
        QTest::newRow("encoded dot-dot") << QByteArray("9.0\n/web/%2e%2e/p.msi\n") << "1.56" << 4;
        QTest::newRow("unsafe ARM64 path") << QByteArray("9.0\n/web/pkg.msi\n/dl/pkg.msi\n/../arm.msi\n") << "1.56" << 4;
        QTest::newRow("over the size cap") << longManifestBody() << "1.56" << 4;
    }

    // "LastUpdateCheck" is written for outcomes 1 and 2 only.
    void manifests()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, programVersion);
        QFETCH(int, outcome);
        UpdateServers servers;
        servers.serveManifest(body);
        MPreferences::global().setLastUpdateCheck(updateCheckSentinelDay);
        MWinUpdateCheckTask task(nullptr);
        // Sets the version the task takes for the installed one, so it has to be in place before
        // the run.
        QVERIFY(task.programInfo().version.parse(CString(programVersion)));
        QSignalSpy available(&task, &MWinUpdateCheckTask::updateAvailable);
        QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
        QCOMPARE(int(runUpdateCheck(task)), outcome);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(available.size(), outcome == 1 ? 1 : 0);
        const QDate expected = outcome == 1 || outcome == 2 ? QDate(2026, 3, 10) : updateCheckSentinelDay;
        // Reloads the day so that the comparison is with the stored setting and not with a value
        // left in memory.
        MPreferences::global().reloadLastUpdateCheck();
        QCOMPARE(MPreferences::global().lastUpdateCheck, expected);
    }

    void failedRequestsRecordNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }

    void failedRequestsRecordNothing()
    {
        QFETCH(int, status);
        UpdateServers servers;
        // The body offers a newer version and would succeed with status 200, so the failure comes
        // from the status alone.
        servers.serveManifest("9.0\n/web/pkg.msi\n", status);
        MPreferences::global().setLastUpdateCheck(updateCheckSentinelDay);
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::Failed);
        QCOMPARE(MPreferences::global().lastUpdateCheck, updateCheckSentinelDay);
    }

    void requestCarriesTheUpdaterAgent()
    {
        UpdateServers servers;
        servers.serveManifest("1.0\n/web/pkg.msi\n");
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::UpToDate);
        QVERIFY(servers.web.requests().value(0).header("User-Agent").startsWith("Updater for "));
    }

    void packageAddress_data()
    {
        QTest::addColumn<QByteArray>("paths");
        QTest::addColumn<bool>("digests");
        QTest::addColumn<QString>("architecture");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("digest");
        const QByteArray x64 = QByteArray(64, 'a');
        const QByteArray arm = QByteArray(64, 'b');
        QTest::newRow("4-character download path: web host")
            << QByteArray("/web/pkg.msi\n/abc\n\n") << true << "x64" << "web" << "/web/pkg.msi" << x64;
        QTest::newRow("download host") << QByteArray("/web/pkg.msi\n/dl/pkg.msi\n\n") << true << "x64" << "download"
                                       << "/dl/pkg.msi" << x64;
        // Address and digest fall back together, so the digest still belongs to the package
        // chosen.
        QTest::newRow("ARM64 with empty line 4 takes x64") << QByteArray("/web/pkg.msi\n/dl/pkg.msi\n\n") << true
                                                           << "ARM64" << "download" << "/dl/pkg.msi" << x64;
        QTest::newRow("ARM64 package") << QByteArray("/web/pkg.msi\n/dl/pkg.msi\n/dl/arm64.msi\n") << true << "ARM64"
                                       << "download" << "/dl/arm64.msi" << arm;
        QTest::newRow("x64 never uses line 4") << QByteArray("/web/pkg.msi\n/dl/pkg.msi\n/dl/arm64.msi\n") << true
                                               << "x64" << "download" << "/dl/pkg.msi" << x64;
        QTest::newRow("no digest lines") << QByteArray("/web/pkg.msi\n/dl/pkg.msi\n") << false << "x64" << "download"
                                         << "/dl/pkg.msi" << QByteArray();
    }

    void packageAddress()
    {
        QFETCH(QByteArray, paths);
        QFETCH(bool, digests);
        QFETCH(QString, architecture);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QByteArray, digest);
        UpdateServers servers;
        QByteArray body = "9.0\n" + paths;
        if (digests)
            body += QByteArray(64, 'a') + "\n" + QByteArray(64, 'b') + "\n";
        servers.serveManifest(body);
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        const QUrl url = task.downloadUrl(architecture);
        const LoopbackServer& server = host == QLatin1String("web") ? servers.web : servers.download;
        QCOMPARE(url.port(), int(server.port()));
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.path(), path);
        QCOMPARE(task.expectedSha256(architecture).toHex(), digest);
    }

    void cancelBeforeTheReply()
    {
        UpdateServers servers;
        LoopbackResponse silent;
        silent.noAnswer = true;
        servers.web.route(UpdateServers::manifestPath(), silent);
        MPreferences::global().setLastUpdateCheck(updateCheckSentinelDay);
        MWinUpdateCheckTask task(nullptr);
        QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
        task.start();
        // Waits until the server holds the request, so that cancel() meets one under way and not a
        // task that has barely started.
        QVERIFY(servers.web.waitForRequests(1));
        task.cancel();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(task.outcome(), MWinUpdateCheckTask::Cancelled);
        QCOMPARE(MPreferences::global().lastUpdateCheck, updateCheckSentinelDay);
    }

    void cancelAfterTheReplyChangesNothing()
    {
        UpdateServers servers;
        servers.serveManifest("9.0\n/web/pkg.msi\n");
        MWinUpdateCheckTask task(nullptr);
        QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        task.cancel();
        QTest::qWait(20);
        QCOMPARE(task.outcome(), MWinUpdateCheckTask::NewerVersion);
        QCOMPARE(finished.size(), 1);
    }

    void noNetworkManagerFailsAtOnce()
    {
        MWinUpdateCheckTask task(nullptr);
        QSignalSpy finished(&task, &MWinUpdateCheckTask::finished);
        task.start();
        // Checked without running the event loop: finished has to be emitted inside start()
        // itself.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(task.outcome(), MWinUpdateCheckTask::Failed);
    }

    void checkOverTls()
    {
        // Checked before the servers are made, since QSKIP leaves the method at once and the TLS
        // servers need these files.
        if (!LoopbackServer::certificatesExist())
            QSKIP("the TLS test certificates are made by the test set-up (run through ctest)");
        UpdateServers servers(true);
        servers.serveManifest("9.0\n/web/pkg.msi\n");
        MWinUpdateCheckTask task(nullptr);
        QCOMPARE(runUpdateCheck(task), MWinUpdateCheckTask::NewerVersion);
        QCOMPARE(task.downloadUrl().scheme(), QStringLiteral("https"));
    }
};

VELTO_TEST_CLASS(TstUpdateCheck)
#include "tst_updatecheck.moc"
