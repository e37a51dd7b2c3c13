// The transfer dialog: the invisible wait, progress texts, Cancel and OK, Escape, TLS errors.

#include "mdownloader.h"
#include "mnetworkrequesthelper.h"
#include "networktesthelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The name is the label's object name in the dialog. It has to exist, since the pointer found is
// used straight away.
QString downloaderText(MDownloader& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QLatin1String(name))->text();
}

// Finds the button by its object name, so renaming a button in the dialog means changing the tests
// here too.
QPushButton* downloaderButton(MDownloader& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// exec() blocks in its own event loop, so whatever drives the dialog is set on a timer or
// connected before that call. Most tests drive a HandDrivenReply by hand; the TLS and screenshot
// tests use a real loopback server.
class TstDownloader : public QObject
{
    Q_OBJECT

private slots:
    void quickTransferShowsNoWindow_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("showDelay");
        QTest::addColumn<int>("result");
        QTest::newRow("success within the delay") << false << 5000 << int(QDialog::Accepted);
        QTest::newRow("failure within the delay") << true << 5000 << int(QDialog::Rejected);
        // A negative delay means the window is not shown at all, however long the transfer takes.
        QTest::newRow("never shown") << false << -1 << int(QDialog::Accepted);
    }

    void quickTransferShowsNoWindow()
    {
        QFETCH(bool, fails);
        QFETCH(int, showDelay);
        QFETCH(int, result);
        // The reply is declared before the dialog, so the dialog is destroyed first and never
        // holds a reply that is already gone.
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        dialog.showDelay = showDelay;
        bool everShown = false;
        QTimer watch;
        // Looks at the dialog every 10 ms while exec() runs. Once the flag is set it stays set, so
        // a window that was shown and closed again still counts.
        connect(&watch, &QTimer::timeout, this, [&] { everShown = everShown || dialog.isVisible(); });
        watch.start(10);
        // The transfer ends after 300 ms, long before the 5000 ms delay runs out, so a window seen
        // here came too early.
        QTimer::singleShot(300, &reply, [&reply, fails] {
            reply.finishWith(fails ? QNetworkReply::ConnectionRefusedError : QNetworkReply::NoError);
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(!everShown);
        QVERIFY(dialog.transferFinished);
    }

    void progressTexts_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("clock");
        QTest::addColumn<QString>("details");
        QTest::addColumn<int>("maximum");
        // With no usable total, -1 or 0, there is neither a percentage nor a second size in the
        // text, and the bar's maximum is 0, which QProgressBar draws as a busy indicator.
        QTest::newRow("unknown total") << qint64(512) << qint64(-1) << qint64(0) << QStringLiteral("512 B") << 0;
        QTest::newRow("zero total") << qint64(512) << qint64(0) << qint64(0) << QStringLiteral("512 B") << 0;
        // 1048576 bytes in 667 ms is about 1572078 bytes a second, which is 1.499 MB/s and is
        // shown rounded as 1.5. Half of 2097152 bytes gives the 50%.
        QTest::newRow("half at 1.5 MB/s") << qint64(1048576) << qint64(2097152) << qint64(667)
                                          << QStringLiteral("1.0 MB / 2.0 MB (50%) at 1.5 MB/s") << 2097152;
    }

    void progressTexts()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(qint64, clock);
        QFETCH(QString, details);
        QFETCH(int, maximum);
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        qint64 now = 0;
        // The clock reads now by reference, so the test moves time by assigning to it. It has to
        // be in place before the first signal, because samples are stamped with it.
        dialog.replyInfo().setClock([&now] { return now; });
        emit reply.metaDataChanged();
        // A speed needs two samples with time between them. This is the first, 0 bytes at time 0;
        // the next signal brings the second. In the rows with clock 0 no time passes, so no speed
        // is shown.
        emit reply.downloadProgress(0, total);
        now = clock;
        emit reply.downloadProgress(received, total);
        QCOMPARE(downloaderText(dialog, "status"), QStringLiteral("Downloading..."));
        QCOMPARE(downloaderText(dialog, "details"), details);
        QCOMPARE(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->maximum(), maximum);
    }

    void requestBodyShowsSending()
    {
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        // A single progress signal gives one sample, so the details show sizes and 100 / 400 = 25%
        // but no speed. The window title keeps its wording while the request body is still going
        // out.
        emit reply.uploadProgress(100, 400);
        QCOMPARE(downloaderText(dialog, "status"), QStringLiteral("Sending request..."));
        QCOMPARE(downloaderText(dialog, "details"), QStringLiteral("100 B / 400 B (25%)"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Downloading..."));
    }

    void withoutAutoCloseOkEnds_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("details");
        QTest::newRow("success") << false << int(QDialog::Accepted) << QString();
        QTest::newRow("failure") << true << int(QDialog::Rejected) << QStringLiteral("Connection refused");
    }

    void withoutAutoCloseOkEnds()
    {
        QFETCH(bool, fails);
        QFETCH(int, result);
        QFETCH(QString, details);
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        // With autoClose off the dialog stays open after the transfer ends and waits for OK, whose
        // result must still tell success from failure.
        dialog.autoClose = false;
        QTimer::singleShot(50, &reply, [&reply, fails] {
            reply.finishWith(fails ? QNetworkReply::ConnectionRefusedError : QNetworkReply::NoError);
        });
        // Runs 350 ms after the transfer ended, so the dialog has had time to swap Cancel for OK.
        // A failing QVERIFY leaves just this lambda, and the click at its end is what makes exec()
        // return.
        QTimer::singleShot(400, &dialog, [&dialog] {
            QVERIFY(dialog.isVisible());
            // isHidden tells whether the button itself was hidden, without depending on the state
            // of the window around it.
            QVERIFY(downloaderButton(dialog, "cancelButton")->isHidden());
            QVERIFY(!downloaderButton(dialog, "okButton")->isHidden());
            QTest::mouseClick(downloaderButton(dialog, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), result);
        // The dialog is a local object, so its labels can still be read after exec() has returned.
        QCOMPARE(downloaderText(dialog, "status"), fails ? QStringLiteral("Error") : QStringLiteral("Done"));
        QCOMPARE(downloaderText(dialog, "details"), details);
    }

    void cancelAbortsAndRejects()
    {
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        // The reply never finishes by itself here, so the click alone ends exec(). Cancel has to
        // abort the transfer as well as reject the dialog.
        QTimer::singleShot(100, &dialog, [&dialog] {
            QTest::mouseClick(downloaderButton(dialog, "cancelButton"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(reply.error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(downloaderText(dialog, "details"), QStringLiteral("Operation canceled"));
    }

    // Escape closes the dialog without aborting the reply, in contrast to Cancel. The caller still
    // has a running transfer afterwards and must deal with it.
    void escapeRejectsAndLeavesTheTransfer()
    {
        HandDrivenReply reply;
        MDownloader dialog(&reply, nullptr);
        QTimer::singleShot(100, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!reply.isFinished());
    }

    void untrustedServerShowsSslError()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("the TLS test certificates are made by the test set-up (run through ctest)");
        NetworkTestScope scope;
        LoopbackServer server(true);
        QVERIFY(server.start());
        server.route("/file", LoopbackResponse());
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("file"));
        QNetworkReply* reply = helper.get();
        MDownloader dialog(reply, nullptr);
        // Keeps the dialog open after the failed handshake so that its final texts can be
        // compared.
        dialog.autoClose = false;
        QStringList statuses;
        // Qt calls slots in the order they were connected. This one is connected after the dialog
        // was built, so it sees the label after the dialog has already reacted to the TLS error.
        connect(reply, &QNetworkReply::sslErrors, this, [&] {
            statuses << downloaderText(dialog, "status");
            QVERIFY(!downloaderText(dialog, "details").isEmpty());
        });
        QTimer::singleShot(0, &dialog, [&dialog] { QVERIFY(dialog.isVisible()); });
        // The zero timer puts the reject behind the remaining handlers of finished, so the dialog
        // has set its closing texts before exec() ends.
        connect(reply, &QNetworkReply::finished, &dialog, [&dialog] {
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        });
        dialog.exec();
        QVERIFY(reply->isFinished());
        QCOMPARE(statuses, QStringList{QStringLiteral("SSL Error")});
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(downloaderText(dialog, "status"), QStringLiteral("Error"));
        // The handshake fails before any HTTP is sent, so the server must not have seen a request.
        QCOMPARE(server.requests().size(), 0);
        delete reply;
    }

    void trustedServerWithTheTestCa()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("the TLS test certificates are made by the test set-up (run through ctest)");
        NetworkTestScope scope;
        // The test CA is added before the request is made; that setting is what separates this
        // test from the one above, where the same kind of server is refused.
        QSettings().setValue(QStringLiteral("Network/ExtraCaCertificates"), LoopbackServer::caCertificatePath());
        LoopbackServer server(true);
        QVERIFY(server.start());
        LoopbackResponse response;
        response.body = "secure body";
        server.route("/file", response);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("file"));
        QNetworkReply* reply = helper.get();
        MDownloader dialog(reply, nullptr);
        dialog.showDelay = -1;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The body can still be read after the dialog has closed, so the dialog must leave the
        // data in the reply for its caller.
        QCOMPARE(reply->readAll(), QByteArray("secure body"));
        delete reply;
    }

    // A picture of the dialog in mid-transfer, for a person to look at.
    void screenshotOfATricklingTransfer()
    {
        NetworkTestScope scope;
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse response;
        // 400000 bytes in pieces of 4000 are 100 pieces, at 20 ms each about 2 seconds. The
        // picture taken after 1200 ms therefore shows a bar a little over half full.
        response.body = QByteArray(400000, 'x');
        response.trickleBytes = 4000;
        response.trickleIntervalMs = 20;
        server.route("/big", response);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("big"));
        QNetworkReply* reply = helper.get();
        MDownloader dialog(reply, nullptr);
        bool saved = false;
        QTimer::singleShot(1200, &dialog, [&] {
            saved = dialog.grab().save(QDir(veltoTestOutputDir()).filePath(QStringLiteral("transfer-dialog.png")));
            // Aborting ends the transfer and with it exec(), so the test does not wait for the
            // remaining pieces.
            reply->abort();
        });
        dialog.exec();
        QVERIFY(saved);
        delete reply;
    }
};

VELTO_TEST_CLASS(TstDownloader)
#include "tst_downloader.moc"
