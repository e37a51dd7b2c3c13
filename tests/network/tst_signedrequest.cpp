// Signed requests: the header the server checks, the body's member order, the request id and time
// stamp, a missing key, TLS and redirects, the timeout and the reply's cap, and no secret in the log.

#include "mnetworkreplyinfo.h"
#include "networktesthelpers.h"
#include "scopedlog.h"
#include "signedrequest.h"
#include "testregistry.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace {

// The value a server holding the test key expects for body.
QByteArray expectedAuthorization(const QByteArray& body)
{
    // Worked out here with Qt's HMAC and not with the code under test, so a mistake there cannot
    // cancel itself out. The hash covers the body's exact bytes, and the raw 32-byte result goes
    // into Base64, not its hex form.
    const QByteArray mac = QMessageAuthenticationCode::hash(body, testSigningKey(), QCryptographicHash::Sha256);
    return "HMAC-SHA256 id=ZPV;Signature=" + mac.toBase64();
}

// Builds the message with its members out of alphabetical order; QJsonObject keeps them sorted by
// key, which is what the order checks rely on. The message text is a marker that the log test
// later searches for.
QJsonObject feedbackObject()
{
    QJsonObject object;
    object.insert(QStringLiteral("message"), QStringLiteral("Body marker 7Q2W"));
    object.insert(QStringLiteral("machineId"), QStringLiteral("MACHINE"));
    object.insert(QStringLiteral("action"), QStringLiteral("Feedback"));
    return object;
}

} // namespace

class TstSignedRequest : public QObject
{
    Q_OBJECT

private slots:
    void serverChecksTheSignature()
    {
        NetworkTestScope scope;
        installTestSigningKey();
        LoopbackServer server(true);
        QVERIFY(startWebService(server));
        bool valid = false;
        // The comparison runs on the raw body as the server received it, before any parsing, and
        // valid stays false if this route is never called.
        server.route("/desktop", [&valid](const LoopbackRequest& request) {
            valid = request.header("Authorization") == expectedAuthorization(request.body);
            return LoopbackResponse();
        });

        QJsonObject object = feedbackObject();
        QNetworkReply* reply = postSignedRequest(object, QStringLiteral("Feedback agent"));
        QVERIFY(reply);
        QVERIFY(waitForReply(reply));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        delete reply;

        QCOMPARE(server.requests().size(), 1);
        const LoopbackRequest& request = server.requests().first();
        QVERIFY(valid);
        QCOMPARE(request.method, QByteArray("POST"));
        // The prefix up to "Signature=" has 29 characters and 32 bytes make 44 in Base64, together
        // 73.
        QCOMPARE(request.header("Authorization").size(), 73);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Feedback agent"));

        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(sent.keys(), (QStringList{QStringLiteral("action"), QStringLiteral("machineId"), QStringLiteral("message"),
                                           QStringLiteral("requestId"), QStringLiteral("timestamp")}));
        // keys() returns a sorted list whatever the text looked like, so the order actually sent
        // is checked by positions in the raw body.
        QVERIFY(request.body.indexOf("\"action\"") < request.body.indexOf("\"machineId\""));
        QVERIFY(request.body.indexOf("\"requestId\"") < request.body.indexOf("\"timestamp\""));
        QVERIFY(!request.body.contains('\n'));
        static const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY(uuid.match(sent.value(QStringLiteral("requestId")).toString()).hasMatch());
        // toInteger() gives 0 for a member that is missing or not a number, which then fails the
        // 60-second window below; so would a stamp in milliseconds.
        const qint64 stamp = sent.value(QStringLiteral("timestamp")).toInteger();
        QVERIFY(qAbs(stamp - QDateTime::currentSecsSinceEpoch()) < 60);
        // The caller's object carries the added members.
        QCOMPARE(object.value(QStringLiteral("requestId")).toString(), sent.value(QStringLiteral("requestId")).toString());
    }

    void oneChangedByteFailsTheCheck()
    {
        NetworkTestScope scope;
        installTestSigningKey();
        QJsonObject object = feedbackObject();
        MSignedRequestBody signedBody;
        QVERIFY(signRequestBody(object, signedBody));
        QCOMPARE(signedBody.authorization, expectedAuthorization(signedBody.body));
        QByteArray changed = signedBody.body;
        // The first 7 in the body is the one in the message marker, since the sorted members
        // before it, action and machineId, hold none. One digit changes and the length stays the
        // same.
        changed[changed.indexOf('7')] = '8';
        QVERIFY(signedBody.authorization != expectedAuthorization(changed));

        // Every call makes a new id, so the same message signs differently.
        QJsonObject again = feedbackObject();
        MSignedRequestBody second;
        // The time stamp counts whole seconds and can be equal in both bodies, so the new id has
        // to make the difference.
        QVERIFY(signRequestBody(again, second));
        QVERIFY(second.authorization != signedBody.authorization);
    }

    // The test key is 64 bytes long, so two rows sit one byte either side of the accepted length.
    // They are encoded as Base64 after the change, which makes the decoded length the thing
    // tested. The empty row stands for a setting that isn't written.
    void withoutAValidKeyNothingIsSent_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("63 bytes") << testSigningKey().left(63).toBase64();
        QTest::newRow("65 bytes") << (testSigningKey() + 'x').toBase64();
    }

    void withoutAValidKeyNothingIsSent()
    {
        QFETCH(QByteArray, setting);
        NetworkTestScope scope;
        if (!setting.isEmpty())
            QSettings().setValue(QStringLiteral("WebService/FeedbackSigningKey"), setting);
        LoopbackServer server(true);
        QVERIFY(startWebService(server));
        QVERIFY(!requestSigningKeyAvailable());
        QVERIFY(requestSignature("data").isEmpty());
        QJsonObject object = feedbackObject();
        QCOMPARE(postSignedRequest(object, QStringLiteral("agent")), nullptr);
        // Running the event loop for a moment gives a request sent by mistake time to arrive;
        // without it the empty list would prove little.
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
    }

    // A plain address of the web service is upgraded: the signature never travels in the clear.
    void plainAddressIsUpgradedToHttps()
    {
        NetworkTestScope scope;
        installTestSigningKey();
        LoopbackServer server(true);
        QVERIFY(startWebService(server));
        server.route("/desktop", LoopbackResponse());
        // Written after startWebService so that this address is in force when the request is made.
        // Host and port stay those of the TLS server, so only the scheme has to change for the
        // request to get through.
        QSettings().setValue(QStringLiteral("Network/WebServiceUrl"),
                             QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
        QJsonObject object = feedbackObject();
        QNetworkReply* reply = postSignedRequest(object, QStringLiteral("agent"));
        QVERIFY(reply);
        QVERIFY(waitForReply(reply));
        QCOMPARE(reply->url().scheme(), QStringLiteral("https"));
        QCOMPARE(replyErrorText(reply), QStringLiteral("No error"));
        delete reply;
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(!server.requests().first().header("Authorization").isEmpty());
    }

    // A redirect is followed on the service's own origin only; elsewhere, nothing of the message goes.
    void redirectsStayOnTheOrigin_data()
    {
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("same origin") << true;
        QTest::newRow("another https origin") << false;
    }

    void redirectsStayOnTheOrigin()
    {
        QFETCH(bool, sameOrigin);
        NetworkTestScope scope;
        installTestSigningKey();
        LoopbackServer server(true);
        LoopbackServer elsewhere(true);
        QVERIFY(elsewhere.start());
        QVERIFY(startWebService(server));
        const QString target = (sameOrigin ? server.baseUrl() : elsewhere.baseUrl()) + QStringLiteral("moved");
        LoopbackResponse redirect;
        // 307 keeps the method and the body, so following it repeats the POST with the whole
        // message, unlike a 303, which turns it into a GET.
        redirect.status = 307;
        redirect.reason = "Temporary Redirect";
        redirect.extraHeaders = {{"Location", target.toLatin1()}};
        server.route("/desktop", redirect);
        server.route("/moved", LoopbackResponse());
        elsewhere.route("/moved", LoopbackResponse());

        QJsonObject object = feedbackObject();
        QNetworkReply* reply = postSignedRequest(object, QStringLiteral("agent"));
        QVERIFY(reply);
        QVERIFY(waitForReply(reply));
        QCOMPARE(reply->error() == QNetworkReply::NoError, sameOrigin);
        delete reply;
        QTest::qWait(50);
        // The same origin sees the first POST and the repeated one, 2 in all; with another origin
        // the chain ends after 1.
        QCOMPARE(server.requests().size(), sameOrigin ? 2 : 1);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // The acknowledgement is never read, but nor is an endless one held.
    void longAcknowledgementIsCutOff()
    {
        ScopedLog log;
        NetworkTestScope scope;
        installTestSigningKey();
        LoopbackServer server(true);
        QVERIFY(startWebService(server));
        LoopbackResponse flood;
        // One byte over the limit: 65536 + 1 = 65537 bytes, the smallest body that has to be
        // refused.
        flood.body = QByteArray(feedbackReplyMaxBytes + 1, 'x');
        server.route("/desktop", flood);
        QJsonObject object = feedbackObject();
        QNetworkReply* reply = postSignedRequest(object, QStringLiteral("agent"));
        QVERIFY(waitForReply(reply));
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QCOMPARE(replyErrorText(reply), QStringLiteral("The reply is larger than 65536 bytes"));
        delete reply;
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("larger than 65536 bytes")).size(), 1);
    }

    void silentServerTimesOutAndNothingSecretIsLogged()
    {
        ScopedLog log;
        NetworkTestScope scope;
        installTestSigningKey();
        // The limit is stored before the request is made, and 300 ms is far below the 5000 ms
        // given to waitForReply, so the request ends by its own timeout and not by the helper's.
        QSettings().setValue(QStringLiteral("Network/TransferTimeoutMs"), 300);
        LoopbackServer server(true);
        QVERIFY(startWebService(server));
        LoopbackResponse silence;
        silence.noAnswer = true;
        server.route("/desktop", silence);
        QJsonObject object = feedbackObject();
        QNetworkReply* reply = postSignedRequest(object, QStringLiteral("agent"));
        QVERIFY(waitForReply(reply, 5000));
        QCOMPARE(networkErrorName(replyErrorCode(reply)), QStringLiteral("Timeout"));
        delete reply;
        // Read after the reply is deleted, so lines logged up to its end count too. The key is
        // looked for both raw, as the HMAC uses it, and in Base64, as the setting holds it.
        const QByteArray text = log.text();
        QVERIFY(!text.contains("Body marker"));
        QVERIFY(!text.contains(testSigningKey()));
        QVERIFY(!text.contains(testSigningKey().toBase64()));
    }
};

VELTO_TEST_CLASS(TstSignedRequest)
#include "tst_signedrequest.moc"
