// Reply tracking and request building: sizes, error names, speeds, states, the line reader, the
// success test, the HTTPS upgrade, the transfer timeout and the deadline.

#include "mnetworkreplyinfo.h"
#include "mnetworkrequesthelper.h"
#include "mpreferences.h"
#include "networktesthelpers.h"
#include "peakmemory.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>

// The tests go from plain functions, through state tracking with a hand-driven reply, to real
// transfers from a loopback server. Those that need a timeout or a deadline shorten it through the
// settings first, so that they finish quickly.
class TstNetworkReplies : public QObject
{
    Q_OBJECT

private slots:
    void byteSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0 B");
        QTest::newRow("below a KB") << qint64(1023) << QStringLiteral("1023 B");
        QTest::newRow("one KB") << qint64(1024) << QStringLiteral("1.0 KB");
        // The unit is chosen from the byte count before rounding. 1048575 is one byte short of a
        // MB, so it stays in KB and rounds up to 1024.0.
        QTest::newRow("rounded to 1024.0 KB") << qint64(1048575) << QStringLiteral("1024.0 KB");
        QTest::newRow("one MB") << qint64(1048576) << QStringLiteral("1.0 MB");
        QTest::newRow("one and a half MB") << qint64(1572864) << QStringLiteral("1.5 MB");
        // A negative count is printed as plain bytes rather than scaled.
        QTest::newRow("negative") << qint64(-5) << QStringLiteral("-5 B");
        // The value is cast before the shift, because 3 << 30 does not fit an int. In the PB row,
        // 5 << 49 is 2.5 times 2^50, which gives the 2.5.
        QTest::newRow("GB") << (qint64(3) << 30) << QStringLiteral("3.0 GB");
        QTest::newRow("TB") << (qint64(1) << 40) << QStringLiteral("1.0 TB");
        QTest::newRow("PB") << (qint64(5) << 49) << QStringLiteral("2.5 PB");
        QTest::newRow("EB") << (qint64(1) << 62) << QStringLiteral("4.0 EB");
    }

    void byteSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(byteSizeText(bytes), text);
    }

    void errorNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << QStringLiteral("No error");
        QTest::newRow("2") << 2 << QStringLiteral("Remove host closed");
        QTest::newRow("4") << 4 << QStringLiteral("Timeout");
        QTest::newRow("11") << 11 << QStringLiteral("Insecure redirect (from https to http)");
        // A code without a name of its own shows its number, so a report still tells which error
        // it was. Negative codes take the same way.
        QTest::newRow("12 unknown") << 12 << QStringLiteral("Unknown error code (12)");
        QTest::newRow("105") << 105 << QStringLiteral("Proxy authentication required");
        QTest::newRow("207") << 207 << QStringLiteral("Content gone error");
        QTest::newRow("499") << 499 << QStringLiteral("Unknown server error");
        QTest::newRow("negative") << -3 << QStringLiteral("Unknown error code (-3)");
    }

    void errorNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(networkErrorName(code), name);
    }

    void speeds_data()
    {
        using Samples = QList<MNetworkReplyInfo::Sample>;
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("speed");
        // A sample is a byte count and its time in ms. The speed runs from the reference sample to
        // the newest count, but over the time up to now: 4096 bytes in 2000 ms is 2048 a second.
        QTest::newRow("oldest is the reference") << Samples{{0, 0}, {4096, 1000}} << qint64(2000) << qint64(2048);
        // The middle sample is 1900 ms old and serves as the reference: 3000 - 1000 = 2000 bytes
        // in 1900 ms is 1052.6, cut to 1052. Taking the oldest sample would have given 1500.
        QTest::newRow("second-newest is old enough")
            << Samples{{0, 0}, {1000, 100}, {3000, 1900}} << qint64(2000) << qint64(1052);
        QTest::newRow("one sample") << Samples{{10, 0}} << qint64(2000) << qint64(-1);
        // Both samples carry the present time, so there is nothing to divide by. -1 stands for no
        // speed, just as with a single sample.
        QTest::newRow("no time passed") << Samples{{0, 500}, {100, 500}} << qint64(500) << qint64(-1);
    }

    void speeds()
    {
        QFETCH(QList<MNetworkReplyInfo::Sample>, samples);
        QFETCH(qint64, now);
        QFETCH(qint64, speed);
        QCOMPARE(MNetworkReplyInfo::speedOfSamples(samples, now), speed);
    }

    void statesOfARequestWithABody()
    {
        HandDrivenReply reply;
        MNetworkReplyInfo info(&reply, nullptr);
        qint64 clock = 0;
        info.setClock([&clock] { return clock; });
        QList<int> states;
        // Records each change of state, so the list at the end shows both the order and that no
        // state was announced twice.
        connect(&info, &MNetworkReplyInfo::stateChanged, this, [&states](MNetworkReplyInfo::State s) { states << s; });

        emit reply.uploadProgress(0, 100);
        clock = 2000;
        // 50 bytes since the sample at time 0, over 2000 ms, is 25 bytes a second.
        emit reply.uploadProgress(50, 100);
        QCOMPARE(info.speedText(), QStringLiteral("25 B/s"));
        // Once all 100 of 100 bytes are out, the state turns to Waiting, and the speed text goes
        // empty because nothing is moving.
        emit reply.uploadProgress(100, 100);
        QCOMPARE(info.state(), MNetworkReplyInfo::Waiting);
        QCOMPARE(info.speedText(), QString());
        // Repeating the last upload signal must not go back to Uploading or announce Waiting
        // again.
        emit reply.uploadProgress(100, 100);
        emit reply.metaDataChanged();
        // The upload's samples are dropped when the answer begins, or the bytes sent would be
        // mixed into the download speed.
        QVERIFY(info.samples().isEmpty());
        emit reply.metaDataChanged();
        reply.finishWith();
        // The second finish, like the second metaDataChanged, must not add to the list of states.
        reply.finishWith();
        QCOMPARE(states, (QList<int>{MNetworkReplyInfo::Uploading, MNetworkReplyInfo::Waiting,
                                     MNetworkReplyInfo::Downloading, MNetworkReplyInfo::Finished}));
        QCOMPARE(info.stateText(), QStringLiteral("Finished"));
    }

    // A total of 0 means the size is not known, so there is no point at which everything counts as
    // sent. The state goes from Uploading straight to Downloading.
    void uploadOfUnknownTotalNeverWaits()
    {
        HandDrivenReply reply;
        MNetworkReplyInfo info(&reply, nullptr);
        emit reply.uploadProgress(10, 0);
        emit reply.uploadProgress(20, 0);
        QCOMPARE(info.state(), MNetworkReplyInfo::Uploading);
        emit reply.metaDataChanged();
        QCOMPARE(info.state(), MNetworkReplyInfo::Downloading);
    }

    void writeToFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("package.bin"));
        HandDrivenReply empty;
        MNetworkReplyInfo emptyInfo(&empty, nullptr);
        // A reply without data is reported as a failure and leaves no empty file behind that could
        // be taken for a finished download.
        QVERIFY(!emptyInfo.writeToFile(path));
        QVERIFY(!QFile::exists(path));

        HandDrivenReply reply(QByteArray("package bytes"));
        MNetworkReplyInfo info(&reply, nullptr);
        QVERIFY(info.writeToFile(path));
        QFile file(path);
        // Reads the file back while info is still alive, so writeToFile itself must have finished
        // writing by the time it returns.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("package bytes"));
    }

    void successNeedsStatus200_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeded");
        // 201 and 204 end without a network error in Qt, yet count as failures here: success means
        // status 200 and nothing else.
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << false;
        QTest::newRow("201") << 201 << false;
    }

    void successNeedsStatus200()
    {
        QFETCH(int, status);
        QFETCH(bool, succeeded);
        NetworkTestScope scope;
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse response;
        response.status = status;
        response.reason = "Status";
        // A 204 answer has no body by definition, so none is sent with it.
        response.body = status == 204 ? QByteArray() : QByteArray("{}");
        server.route("/status", response);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("status"));
        QNetworkReply* reply = helper.get();
        QVERIFY(waitForReply(reply));
        QCOMPARE(replySucceeded(reply), succeeded);
        delete reply;
    }

    void readLines()
    {
        NetworkTestScope scope;
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse response;
        response.contentType = "text/plain";
        // Covers a normal line, an empty one, and a last line of 3 + 3000 = 3003 bytes without a
        // line end, which is longer than one read takes.
        response.body = QByteArray("1.2.3.4\r\n\r\nabc") + QByteArray(3000, 'z');
        server.route("/manifest.txt", response);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("manifest.txt"));
        helper.userAgent = QStringLiteral("Line reader test");
        QNetworkReply* reply = helper.get();
        QVERIFY(reply);
        // The event loop has not run since the request was made, so no data is there yet. Reading
        // this early must give an empty list and do no harm to the later read.
        QVERIFY(readReplyLines(reply).isEmpty());
        QVERIFY(waitForReply(reply));
        const QStringList lines = readReplyLines(reply);
        // One line, one empty line and two pieces of the long line make 4. The line ends are taken
        // off, and the empty line is kept.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("1.2.3.4"));
        QCOMPARE(lines.at(1), QString());
        // A long line comes in pieces of at most 2047 bytes.
        QCOMPARE(lines.at(2), QStringLiteral("abc") + QString(2044, QLatin1Char('z')));
        // The first piece took abc and 2044 of the 3000 z, which leaves 956. A missing line end
        // does not lose this last piece.
        QCOMPARE(lines.at(3), QString(956, QLatin1Char('z')));
        QCOMPARE(server.requests().value(0).header("User-Agent"), QByteArray("Line reader test"));
        delete reply;
    }

    void getWithoutAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        // The bracket of the IPv6 host is never closed, so QUrl rejects the address.
        QTest::newRow("invalid") << QStringLiteral("http://[::1");
    }

    void getWithoutAddressSendsNothing()
    {
        QFETCH(QString, url);
        NetworkTestScope scope;
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(url);
        // The spy listens for finished on the manager, which would also catch a request that was
        // started and failed at once.
        QSignalSpy started(&scope.manager, &QNetworkAccessManager::finished);
        // Null is the answer for an address that cannot be used, so callers of get() have to check
        // for it before they use the reply.
        QCOMPARE(helper.get(), nullptr);
        QTest::qWait(50);
        QCOMPARE(started.size(), 0);
    }

    void httpsUpgrade_data()
    {
        QTest::addColumn<int>("useHttps");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("upgraded");
        QTest::addColumn<QString>("after");
        // The upgrade changes the scheme and nothing else: host, path and query stay as they were,
        // and in the next row so does the explicit port.
        QTest::newRow("default upgrades") << 0 << QStringLiteral("http://www.velto.invalid/updates/a.txt?x=1") << true
                                          << QStringLiteral("https://www.velto.invalid/updates/a.txt?x=1");
        QTest::newRow("1 upgrades") << 1 << QStringLiteral("http://127.0.0.1:8080/a") << true
                                    << QStringLiteral("https://127.0.0.1:8080/a");
        // Setting 2 leaves http alone for this machine itself, by address or by name. With setting
        // 1 the same loopback address is upgraded.
        QTest::newRow("2 keeps a loopback host") << 2 << QStringLiteral("http://127.0.0.1:8080/a") << false
                                                 << QStringLiteral("http://127.0.0.1:8080/a");
        QTest::newRow("2 keeps localhost") << 2 << QStringLiteral("http://localhost/a") << false
                                           << QStringLiteral("http://localhost/a");
        // Turning the upgrade off never downgrades a real host.
        QTest::newRow("2 still upgrades other hosts") << 2 << QStringLiteral("http://www.velto.invalid/a") << true
                                                      << QStringLiteral("https://www.velto.invalid/a");
    }

    void httpsUpgrade()
    {
        QFETCH(int, useHttps);
        QFETCH(QString, url);
        QFETCH(bool, upgraded);
        QFETCH(QString, after);
        if (!QSslSocket::supportsSsl())
            QSKIP("this Qt has no TLS");
        // The preference is shared by the whole process, so the old value is kept and put back at
        // the end.
        const int saved = MPreferences::global().useHttps;
        MPreferences::global().useHttps = useHttps;
        // No request is sent, so the helper gets no manager. upgradeToHttps works on the url
        // member alone and returns whether it changed it.
        MNetworkRequestHelper helper(nullptr);
        helper.url = QUrl(url);
        QCOMPARE(helper.upgradeToHttps(), upgraded);
        QCOMPARE(helper.url.toString(), after);
        MPreferences::global().useHttps = saved;
    }

    void serverFaultsAreNamed_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("closeAfter");
        QTest::addColumn<QString>("name");
        // The server hangs up partway through the 500-byte body. The status is 200 by then, so the
        // error has to come from the broken connection and not from the status.
        QTest::newRow("closed mid-body") << QByteArray("/fault") << 200 << qint64(150) << QStringLiteral("Remove host closed");
        QTest::newRow("503") << QByteArray("/fault") << 503 << qint64(-1) << QStringLiteral("Service unavailable");
        // Asks for a path that was never routed, which the server must answer as not found.
        QTest::newRow("no route") << QByteArray("/elsewhere") << 200 << qint64(-1) << QStringLiteral("Content not found");
    }

    void serverFaultsAreNamed()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(qint64, closeAfter);
        QFETCH(QString, name);
        NetworkTestScope scope;
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse response;
        response.status = status;
        response.reason = "Fault";
        response.body = QByteArray(500, 'b');
        response.closeAfterBytes = closeAfter;
        server.route("/fault", response);
        MNetworkRequestHelper helper(&scope.manager);
        // The base address ends with a slash already, so the one at the start of the path is
        // dropped.
        helper.url = QUrl(server.baseUrl() + QString::fromLatin1(path.mid(1)));
        QNetworkReply* reply = helper.get();
        QVERIFY(waitForReply(reply));
        QCOMPARE(networkErrorName(replyErrorCode(reply)), name);
        QVERIFY(!replySucceeded(reply));
        delete reply;
    }

    void silentServerTimesOut()
    {
        NetworkTestScope scope;
        // Set before get(), so that the request made below runs with the short limit. The 5000 ms
        // given to waitForReply is just an upper bound for the test.
        QSettings().setValue(QStringLiteral("Network/TransferTimeoutMs"), 300);
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse silence;
        silence.noAnswer = true;
        server.route("/silent", silence);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("silent"));
        QNetworkReply* reply = helper.get();
        QVERIFY(waitForReply(reply, 5000));
        QCOMPARE(networkErrorName(replyErrorCode(reply)), QStringLiteral("Timeout"));
        QVERIFY(!replySucceeded(reply));
        delete reply;

        // A cancelled request stays a cancellation.
        helper.url = QUrl(server.baseUrl() + QStringLiteral("silent"));
        reply = helper.get();
        // Waits until the server has the second request, the first being the one that timed out,
        // so that the abort hits a transfer under way.
        QVERIFY(server.waitForRequests(2));
        reply->abort();
        // The error is there as soon as abort() returns. replyErrorCode has to keep a caller's
        // abort apart from a timeout, or a user who cancels would be told that the server was too
        // slow.
        QCOMPARE(networkErrorName(replyErrorCode(reply)), QStringLiteral("Operation canceled"));
        delete reply;
    }

    // Progress keeps a transfer from the idle timeout, never past its deadline.
    void tricklingReplyEndsAtTheDeadline()
    {
        ScopedLog log;
        NetworkTestScope scope;
        QSettings().setValue(QStringLiteral("Network/TransferDeadlineMs"), 300);
        LoopbackServer server;
        QVERIFY(server.start());
        LoopbackResponse trickle;
        // 900 bytes in pieces of 30 are 30 pieces, 40 ms apart, so the whole body would take about
        // 1200 ms. The 300 ms deadline falls well before that, while data is still coming in.
        trickle.body = QByteArray(900, 't');
        trickle.trickleBytes = 30;
        trickle.trickleIntervalMs = 40;
        server.route("/trickle", trickle);
        MNetworkRequestHelper helper(&scope.manager);
        helper.url = QUrl(server.baseUrl() + QStringLiteral("trickle"));
        QNetworkReply* reply = helper.get();
        QVERIFY(waitForReply(reply, 5000));
        QCOMPARE(networkErrorName(replyErrorCode(reply)), QStringLiteral("Timeout"));
        QCOMPARE(replyErrorText(reply), QStringLiteral("Timeout (not done within 0.3 s)"));
        QVERIFY(!replySucceeded(reply));
        delete reply;
        // The deadline must leave exactly one warning in the log, not one for each piece that
        // arrives.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("not done within 0.3 s")).size(), 1);
    }

    // A capped reply read when it finishes is taken in chunks as it comes, so it holds little more
    // than its cap however long the body: an endless one ends as too large, never more than the
    // cap waits unread, and the peak memory grows by less than twice the cap.
    void endlessReplyStaysWithinItsCap()
    {
        ScopedLog log;
        NetworkTestScope scope;
        // The server runs in a thread of its own, so it goes on sending while this thread is busy
        // reading.
        LoopbackServerThread server([](LoopbackServer& on) {
            on.route("/endless", LoopbackResponse::endlessBody());
            on.route("/small", LoopbackResponse());
        });
        QVERIFY(server.started());
        const qint64 cap = qint64(32) << 20;
        // The network thread and its buffers are set up before the measurement starts.
        QNetworkReply* first = scope.manager.get(QNetworkRequest(QUrl(server.baseUrl() + QStringLiteral("small"))));
        // Finishes a small request first, so that memory taken once for networking is not counted
        // as growth of the large one.
        QVERIFY(waitForReply(first));
        delete first;
        // Returns whether the peak could be reset. If not, the memory figure means nothing and
        // just that check is skipped, further down.
        const bool measured = resetPeakMemory();
        const qint64 before = peakMemoryBytes();
        QNetworkReply* reply = getWithReadBuffer(
            &scope.manager, QNetworkRequest(QUrl(server.baseUrl() + QStringLiteral("endless"))), replyReadBufferBytes);
        // What waits unread as data comes in (looked at before the transfer's own reader runs).
        qint64 mostUnread = 0;
        // Connected before watchTransfer, because slots run in the order of connection. Placed
        // after it, this would look at a buffer the reader had already emptied, and the limit
        // would hold whatever the code did.
        connect(reply, &QIODevice::readyRead, reply,
                [reply, &mostUnread] { mostUnread = std::max(mostUnread, reply->bytesAvailable()); });
        // The cap of 32 MiB is what should end this transfer. The deadline is a second limit, and
        // reaching it would give a different error text from the one compared below.
        watchTransfer(reply, shortTransferDeadlineMs, cap);
        QVERIFY(waitForReply(reply, 120000));
        const qint64 growth = peakMemoryBytes() - before;
        QCOMPARE(replyErrorText(reply), replyTooLargeText(cap));
        // Deleted before the next checks, since a failing one returns from the slot at once.
        delete reply;
        QVERIFY2(mostUnread <= replyReadBufferBytes, qPrintable(QStringLiteral("%1 bytes waited unread").arg(mostUnread)));
        // Stands after the checks that need no measurement, so they still count where the peak
        // cannot be read.
        if (!measured)
            QSKIP("The peak memory of this process is not measured here");
        // The growth must stay under 64 MiB, twice the cap. The shift by 10 turns bytes into KiB
        // for the message.
        QVERIFY2(growth < 2 * cap, qPrintable(QStringLiteral("peak grew by %1 KiB; cap %2 KiB")
                                                  .arg(growth >> 10).arg(cap >> 10)));
    }

    // The network thread has the read buffer size before it reads the body, however long the
    // thread that sent the request is held up right after sending it, and again after each
    // redirect or when the request starts later (a POST): what waits unread never outgrows the
    // buffer.
    void readBufferHoldsFromTheFirstByte_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("redirects");
        QTest::addColumn<bool>("tls");
        QTest::newRow("direct") << QStringLiteral("endless") << false << 0 << false;
        QTest::newRow("direct over TLS") << QStringLiteral("endless") << false << 0 << true;
        QTest::newRow("redirected") << QStringLiteral("moved") << false << 1 << false;
        // Goes from /moved-twice to /moved and from there to /endless, so the buffer size has to
        // survive two changes of request.
        QTest::newRow("redirected twice") << QStringLiteral("moved-twice") << false << 2 << false;
        QTest::newRow("posted") << QStringLiteral("endless") << true << 0 << false;
    }

    void readBufferHoldsFromTheFirstByte()
    {
        QFETCH(QString, path);
        QFETCH(bool, post);
        QFETCH(int, redirects);
        QFETCH(bool, tls);
        // Just the TLS row needs certificates, so the others still run without them.
        if (tls && (!QSslSocket::supportsSsl() || !LoopbackServer::certificatesExist()))
            QSKIP("No TLS here");
        NetworkTestScope scope;
        QSettings().setValue(QStringLiteral("Network/ExtraCaCertificates"), LoopbackServer::caCertificatePath());
        const QByteArray movedBody = "{}";
        LoopbackServerThread server([&movedBody](LoopbackServer& on) {
            on.route("/endless", LoopbackResponse::endlessBody());
            LoopbackResponse moved;
            moved.status = 302;
            moved.reason = "Found";
            moved.body = movedBody;
            moved.extraHeaders.append(qMakePair(QByteArray("Location"), QByteArray("/endless")));
            on.route("/moved", moved);
            moved.extraHeaders.first().second = "/moved";
            on.route("/moved-twice", moved);
        }, tls);
        QVERIFY(server.started());
        // Returns each request a while after it started, as a descheduled thread would.
        class LateManager : public QNetworkAccessManager
        {
        protected:
            // QNetworkAccessManager calls this for both get() and post(). The request is handed
            // over first and the sleep comes after, which gives the network thread 100 ms to run
            // ahead before the caller gets the reply and could set anything on it.
            QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
            {
                QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
                QThread::msleep(100);
                return reply;
            }
        } manager;
        const qint64 buffer = 64 * 1024;
        QNetworkRequest request(QUrl(server.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        prepareNetworkRequest(request);
        QNetworkReply* reply = nullptr;
        if (post) {
            reply = manager.post(request, QByteArray("{}"));
            // The size can be set on the reply here because a POST is not sent until the event
            // loop runs. A GET starts inside the call, so getWithReadBuffer has to take care of
            // the size itself.
            setReplyReadBuffer(reply, buffer);
        } else {
            reply = getWithReadBuffer(&manager, request, buffer);
        }
        // A POST and each redirect are sent from the event loop; the thread is held up after that.
        auto holdUp = [] { QThread::msleep(100); };
        // Queued, so it runs once waitForReply starts the event loop and not right here, where it
        // would delay nothing of interest.
        QMetaObject::invokeMethod(reply, holdUp, Qt::QueuedConnection);
        connect(reply, &QNetworkReply::redirected, reply, holdUp, Qt::QueuedConnection);
        qint64 mostUnread = 0;
        qint64 received = 0;
        connect(reply, &QIODevice::readyRead, reply, [reply, &mostUnread, &received] {
            // Measured before readAll, which empties the buffer.
            mostUnread = std::max(mostUnread, reply->bytesAvailable());
            received += reply->readAll().size();
            // The body has no end, so the test stops after 8 MiB. That is 128 times the 64 KiB
            // buffer, plenty of chances for it to outgrow its size.
            if (received >= (qint64(8) << 20))
                reply->abort();
        });
        QVERIFY(waitForReply(reply, 120000));
        // Shows that the redirects were followed to the end, so the bytes counted belong to the
        // endless body.
        QCOMPARE(reply->url().path(), QStringLiteral("/endless"));
        delete reply;
        // Without this, a transfer that broke off early would pass the limit below with hardly any
        // data.
        QVERIFY(received >= (qint64(8) << 20));
        // Qt counts the body of a redirect as taken from the request that follows it.
        const qint64 slack = redirects * movedBody.size();
        // The redirect body is 2 bytes long, so two redirects allow 4 bytes more: 65540 instead of
        // 65536. The direct and posted rows get no allowance.
        QVERIFY2(mostUnread <= buffer + slack, qPrintable(QStringLiteral("%1 bytes waited unread").arg(mostUnread)));
    }
};

VELTO_TEST_CLASS(TstNetworkReplies)
#include "tst_networkreplies.moc"
