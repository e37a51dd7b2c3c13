// The service client's requests: headers, bodies, multipart forms and signatures as the service
// receives them, and how replies are read.

#include "lumotestservice.h"
#include "mlumoimage.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QRegularExpression>

#include <algorithm>

using namespace lumotest;

namespace {

// The result of one image query, waited for.
struct LumoQueryOutcome
{
    // Stays false when the wait times out. The other two fields then keep their defaults, so
    // callers check this one before they read anything else.
    bool arrived = false;
    MLumoActionResult result;
    QList<QByteArray> needed;
};

// The spy is attached before the query goes out and the wait runs the event loop until the signal
// comes. The wait counts only signals emitted while it is running, so a result emitted inside
// queryImages itself would come back as not arrived.
LumoQueryOutcome lumoRunQuery(MLumoInterface& lumo, const QList<QByteArray>& hashes, int timeoutMs = 10000)
{
    QSignalSpy spy(&lumo, &MLumoInterface::doneQueryImages);
    lumo.queryImages(hashes);
    LumoQueryOutcome outcome;
    outcome.arrived = spy.wait(timeoutMs);
    if (outcome.arrived) {
        // Only the first emission is read: argument 0 is the result, argument 1 the hashes the
        // service asks for.
        outcome.result = spy.first().at(0).value<MLumoActionResult>();
        outcome.needed = spy.first().at(1).value<QList<QByteArray>>();
    }
    return outcome;
}

// Makes a 32-byte name of one repeated byte, so a test can tell its hashes apart by a letter and
// work out their base64url text by hand.
QByteArray lumoHash(char fill)
{
    return QByteArray(32, fill);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The class has no fields: a test that needs a client or a service builds
// its own, so tests do not depend on their order.
class TstLumoRequests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the certificate check also covers the tests that
    // never start a server.
    void init() { VELTO_SKIP_UNLESS(LoopbackServer::certificatesExist(),
                                    "the test certificates are made by the test set-up (ctest)"); }

    void everyRequestCarriesClientHeaders()
    {
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        MLumoInterface& lumo = *scope.lumo;

        // Signed out: a bearer of nothing, and no Authorization at all on the sign-in.
        QCOMPARE(lumo.buildRequest(MLumoInterface::GetCourses).rawHeader("Authorization"), QByteArray("Bearer "));
        QVERIFY(!lumo.buildRequest(MLumoInterface::SignIn).hasRawHeader("Authorization"));
        // Goes by index up to EndpointCount, so an endpoint added below that limit is checked
        // without a change here.
        for (int index = 0; index < MLumoInterface::EndpointCount; ++index) {
            const QNetworkRequest request = lumo.buildRequest(index);
            QCOMPARE(request.url().scheme(), QStringLiteral("https"));
            QCOMPARE(request.url().path(), MLumoInterface::endpointPath(index));
            // Same origin means that scheme, host and port must all match. Here only the attribute
            // is checked; redirectsStayOnTheServicesOrigin checks the behaviour.
            QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                     int(QNetworkRequest::SameOriginRedirectPolicy));
        }
        QVERIFY2(QRegularExpression(QStringLiteral("^ALD v3\\.07 on \\S.*$")).match(lumo.userAgent()).hasMatch(),
                 qPrintable(lumo.userAgent()));

        // The byte 0xfb is chosen for its base64url text: three of them give the values 62, 63, 47
        // and 59, which is "-_v7". Both characters that differ from plain base64 therefore appear.
        const LumoQueryOutcome outcome = lumoRunQuery(lumo, {lumoHash('a'), lumoHash('\xfb')});
        QVERIFY(outcome.arrived);
        QVERIFY2(!outcome.result.failed, qPrintable(outcome.result.error));
        // The hashes travel as text but must come back as the same raw bytes, in the order asked.
        QCOMPARE(outcome.needed, (QList<QByteArray>{lumoHash('a'), lumoHash('\xfb')}));

        lumo.signIn(QStringLiteral("nobody@school.invalid"), QStringLiteral("x"));
        // Two requests are the query above and this sign-in. Only what the server received matters
        // here, so the outcome of the sign-in is not waited for.
        QVERIFY(service.server.waitForRequests(2));
        // If a request is absent, value(0) gives an empty one, and the comparisons below fail
        // instead of reading out of range.
        const LoopbackRequest query = service.requestsTo("/assignment_/queryimages").value(0);
        const LoopbackRequest signIn = service.requestsTo("/authentication_/signin").value(0);
        for (const LoopbackRequest& request : {query, signIn}) {
            QCOMPARE(request.header("Velto-Client"), QByteArray("Win Desktop/1.1"));
            QCOMPARE(request.header("User-Agent"), lumo.userAgent().toLatin1());
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            // Compact, keys sorted, beginning with the program's identity.
            QVERIFY(request.body.startsWith("{\"AppInfo\":{\"OS\":\"Win\",\"Product\":\""));
            // Qt's JSON objects keep their keys sorted and the compact form has no blanks, so
            // parsing and printing again gives the same bytes only if the body already had that
            // form.
            QCOMPARE(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact), request.body);
        }
        // The server trims the blank after "Bearer".
        QCOMPARE(query.header("Authorization"), QByteArray("Bearer"));
        QVERIFY(signIn.header("Authorization").isEmpty());
        const QJsonArray names = QJsonDocument::fromJson(query.body).object().value("ImageHash").toArray();
        QCOMPARE(names.size(), 2);
        // 32 bytes are 256 bits: 42 characters carry 252 of them and one more carries the last 4.
        // There is no "=" padding.
        QCOMPARE(names.at(1).toString().size(), 43);
        // Ten groups of three bytes give "-_v7" ten times; the two bytes left over give "-_s".
        QCOMPARE(names.at(1).toString(), QStringLiteral("-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s"));
    }

    // Only a token of three base64url parts reaches the header, so nothing in it can add a line.
    void onlyWellFormedTokensAreSent_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("sent");
        // Its first part has an upper-case letter, a lower-case letter, a digit, "-" and "_", one
        // of each kind allowed.
        QTest::newRow("three parts") << QStringLiteral("aA0-_.bB1.cC2") << true;
        // Splits at the dots into exactly three parts, so counting parts would let it through;
        // only the check of the characters rejects it.
        QTest::newRow("line break") << QStringLiteral("a.b\r\nX-Evil: 1.c") << false;
        QTest::newRow("two parts") << QStringLiteral("a.b") << false;
        QTest::newRow("four parts") << QStringLiteral("a.b.c.d") << false;
        // Also three parts by count, but the middle one has no characters.
        QTest::newRow("empty part") << QStringLiteral("a..c") << false;
        QTest::newRow("blank") << QStringLiteral("a.b c.d") << false;
        QTest::newRow("padding") << QStringLiteral("a.b=.c") << false;
    }

    void onlyWellFormedTokensAreSent()
    {
        QFETCH(QString, token);
        QFETCH(bool, sent);
        QCOMPARE(MLumoInterface::isWellFormedToken(token), sent);
    }

    void uploadsReachTheServiceIntact()
    {
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        MLumoInterface& lumo = *scope.lumo;
        QSignalSpy uploaded(&lumo, &MLumoInterface::doneUploadImages);

        // No images: the details part alone.
        lumo.uploadImages(MLumoImageTable());
        QVERIFY(uploaded.wait(10000));
        // takeFirst empties the spy, so the next wait and takeFirst deal with the second upload
        // alone.
        QVERIFY(!uploaded.takeFirst().at(0).value<MLumoActionResult>().failed);
        const QList<MultipartPart> detailsOnly = multipartParts(service.requestsTo("/assignment_/uploadimages").value(0));
        QCOMPARE(detailsOnly.size(), 1);
        QCOMPARE(detailsOnly.at(0).header("Content-Disposition"), QByteArray("form-data; name=\"details\""));
        QCOMPARE(detailsOnly.at(0).header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(detailsOnly.at(0).body, QJsonDocument(lumo.appInfoJson()).toJson(QJsonDocument::Compact));

        MMathList first(MMathObject("x"));
        MMathList second(MMathObject("y+1"));
        MLumoImage a(&first), b(&second);
        QVERIFY(!a.failed() && !b.failed());
        // The table holds the addresses of local images, which live to the end of the test, beyond
        // the reply that is waited for.
        lumo.uploadImages(MLumoImageTable{{a.name(), &a}, {b.name(), &b}});
        QVERIFY(uploaded.wait(10000));
        const MLumoActionResult result = uploaded.takeFirst().at(0).value<MLumoActionResult>();
        QVERIFY2(!result.failed, qPrintable(service.imageProblems.join(QLatin1Char('\n'))));
        QCOMPARE(service.verifiedImages.size(), 2);
        // The service lists images by the base64url text of their names, not by the raw bytes.
        QVERIFY(service.verifiedImages.contains(toBase64Url(a.name())));
        const QList<MultipartPart> parts = multipartParts(service.requestsTo("/assignment_/uploadimages").value(1));
        // The details part comes first, followed by one part for each of the two images.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(1).header("Content-Type"), QByteArray("image/svg+xml"));
        QCOMPARE(parts.at(1).header("Content-Encoding"), QByteArray("gzip"));
    }

    void postsAreSignedOverWhatIsSent()
    {
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        MLumoInterface& lumo = *scope.lumo;
        QSignalSpy posted(&lumo, &MLumoInterface::donePostAssignment);
        const QJsonObject assignment{{QStringLiteral("Title"), QStringLiteral("Fractions \u00bd")},
                                     {QStringLiteral("Questions"), QJsonArray{1, 2}}};

        // Two identical posts without a file, so that their signatures can be compared below.
        lumo.postAssignment(assignment, QByteArray());
        lumo.postAssignment(assignment, QByteArray());
        // The explicit length is needed because the data contains a zero byte. 24 covers 21
        // characters of text, the zero, the 1 and the literal's own closing zero; without it the
        // array would end after 21. The comparisons below must use the same length.
        lumo.postAssignment(assignment, QByteArray("assignment file bytes\0\x01", 24));
        QVERIFY(service.server.waitForRequests(3));
        // The server having all three requests does not mean that the client has read all three
        // replies, so this is a second wait.
        QTRY_COMPARE_WITH_TIMEOUT(posted.size(), 3, 10000);
        for (const QList<QVariant>& signal : std::as_const(posted))
            QCOMPARE(signal.at(0).value<MLumoActionResult>().httpStatus, 201);
        QCOMPARE(service.acceptedPosts, 3);

        // The three posts travel side by side: the one with the file is the form.
        QList<LoopbackRequest> posts = service.requestsTo("/assignment_/post");
        // Moves the plain JSON posts to the front and keeps their order. If they arrive as form,
        // JSON, JSON, they end as JSON, JSON, form, which makes index 2 the form below.
        std::stable_partition(posts.begin(), posts.end(), [](const LoopbackRequest& request) {
            return request.header("Content-Type") == "application/json";
        });
        QCOMPARE(posts.at(0).header("Content-Type"), QByteArray("application/json"));
        // Equal bodies must give equal signatures, so nothing that changes from one post to the
        // next may go into them.
        QCOMPARE(posts.at(0).header("Velto-HMAC"), posts.at(1).header("Velto-HMAC"));
        QCOMPARE(posts.at(0).header("Velto-HMAC").size(), 64);
        QVERIFY(posts.at(0).body.startsWith("{\"AppInfo\":"));

        const QList<MultipartPart> parts = multipartParts(posts.at(2));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).header("Content-Disposition"), QByteArray("form-data; name=\"json_assignment\""));
        // Adding a file must not change the JSON: the part holds the same bytes as the body of a
        // plain post.
        QCOMPARE(parts.at(0).body, posts.at(0).body);
        QCOMPARE(parts.at(1).header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(parts.at(1).dispositionParameter("name"), QByteArray("original_assignment"));
        const QByteArray fileName = parts.at(1).dispositionParameter("filename");
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(fileName)).hasMatch());
        // The file is named after its content: the 32-byte signature of its bytes, written as 64
        // hex digits.
        QCOMPARE(fileName, serviceSignature(QByteArray("assignment file bytes\0\x01", 24)).toHex());
        QCOMPARE(parts.at(1).body, QByteArray("assignment file bytes\0\x01", 24));
    }

    void repliesAreRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("closeAfter");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("resultStatus");
        // Holds the exact text expected, or one of two markers that repliesAreRead handles
        // separately: "<parser>" and "<any>".
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("resultType");
        QTest::addColumn<int>("needed");

        const QByteArray json = "application/json";
        // "YWFh" decodes to the three bytes "aaa". The rows check only how many images are needed,
        // not their length.
        const QByteArray oneNeeded = "{\"NeededImages\":[\"YWFh\"]}";
        QTest::newRow("200") << 200 << json << oneNeeded << qint64(-1) << false << 200 << QString() << "application/json" << 1;
        QTest::newRow("201") << 201 << json << oneNeeded << qint64(-1) << false << 201 << QString() << "application/json" << 1;
        // A 2xx status is not enough for success: 204 counts as failed, yet its status and content
        // type are still reported.
        QTest::newRow("204") << 204 << json << QByteArray() << qint64(-1) << true << 204 << "HTTP Code 204" << "application/json" << 0;
        // The type is expected back in lower case and without its parameters.
        QTest::newRow("type with parameters") << 200 << QByteArray("Application/JSON; charset=utf-8") << oneNeeded
                                              << qint64(-1) << false << 200 << QString() << "application/json" << 1;
        // The failure is in the body, so the status stays 200.
        QTest::newRow("not JSON") << 200 << json << QByteArray("{\"NeededImages\": [") << qint64(-1) << true << 200
                                  << "<parser>" << "application/json" << 0;
        QTest::newRow("no images needed") << 200 << json << QByteArray("{\"NeededImages\": []}") << qint64(-1) << false
                                          << 200 << QString() << "application/json" << 0;
        // The body is not valid JSON, yet the query succeeds with nothing needed: a text/plain
        // reply must not be judged as JSON.
        QTest::newRow("plain text") << 200 << QByteArray("text/plain") << QByteArray("fine") << qint64(-1) << false
                                    << 200 << QString() << "text/plain" << 0;
        // The connection closes after 0 bytes, so there is no status or type to report: 0 and an
        // empty string.
        QTest::newRow("connection closed") << 200 << json << oneNeeded << qint64(0) << true << 0
                                           << "<any>" << QString() << 0;
    }

    void repliesAreRead()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(qint64, closeAfter);
        QFETCH(bool, failed);
        QFETCH(int, resultStatus);
        QFETCH(QString, error);
        QFETCH(QString, resultType);
        QFETCH(int, needed);

        ClientScope scope;
        TestService service;
        LoopbackResponse reply;
        reply.status = status;
        reply.contentType = contentType;
        reply.body = body;
        reply.closeAfterBytes = closeAfter;
        service.queryReply = reply;
        QVERIFY(service.start());

        const LumoQueryOutcome outcome = lumoRunQuery(*scope.lumo, {lumoHash('q')});
        QVERIFY(outcome.arrived);
        QCOMPARE(outcome.result.failed, failed);
        QCOMPARE(outcome.result.httpStatus, resultStatus);
        QCOMPARE(outcome.result.contentType, resultType);
        if (error == QLatin1String("<parser>")) {
            // Runs Qt's parser on the same body to get the expected message, so the test does not
            // depend on Qt's wording.
            QJsonParseError parser;
            QVERIFY(QJsonDocument::fromJson(body, &parser).isNull());
            QCOMPARE(outcome.result.error, parser.errorString());
        } else if (error == QLatin1String("<any>")) {
            QVERIFY(!outcome.result.error.isEmpty());
        } else {
            QCOMPARE(outcome.result.error, error);
        }
        QCOMPARE(outcome.needed.size(), needed);
    }

    // A reply past the cap is never read, and one that trickles past the deadline ends: both say why.
    void repliesEndAtTheCapAndTheDeadline_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("trickleBytes");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<QString>("error");
        // The cap is 1000 bytes and is inclusive: a reply of exactly that size is accepted.
        QTest::newRow("at the cap") << 1000 << 0 << 10000 << QString();
        QTest::newRow("past the cap") << 5000 << 0 << 10000 << QStringLiteral("The reply is larger than 1000 bytes");
        // At 30 bytes every 40 ms, 900 bytes need about 1200 ms, well beyond the 300 ms allowed.
        // The size is under the cap, so only the deadline can end this reply.
        QTest::newRow("trickling past the deadline")
            << 900 << 30 << 300 << QStringLiteral("Timeout (not done within 0.3 s)");
    }

    void repliesEndAtTheCapAndTheDeadline()
    {
        QFETCH(int, size);
        QFETCH(int, trickleBytes);
        QFETCH(int, deadlineMs);
        QFETCH(QString, error);
        ClientScope scope;
        TestService service;
        QSettings settings;
        settings.setValue(QStringLiteral("Network/ServiceReplyMaxBytes"), 1000);
        settings.setValue(QStringLiteral("Network/TransferDeadlineMs"), deadlineMs);
        LoopbackResponse reply;
        // The text around the blanks is 25 bytes long: 24 up to the "]" and the closing brace. A
        // size of 1000 thus gets 975 blanks, which JSON ignores, so the reply still names one
        // image.
        reply.body = "{\"NeededImages\":[\"YWFh\"]" + QByteArray(size - 25, ' ') + '}';
        QCOMPARE(reply.body.size(), qsizetype(size));
        reply.trickleBytes = trickleBytes;
        reply.trickleIntervalMs = 40;
        service.queryReply = reply;
        QVERIFY(service.start());

        const LumoQueryOutcome outcome = lumoRunQuery(*scope.lumo, {lumoHash('s')});
        QVERIFY(outcome.arrived);
        QCOMPARE(outcome.result.error, error);
        QCOMPARE(outcome.result.failed, !error.isEmpty());
        QCOMPARE(outcome.needed.size(), error.isEmpty() ? 1 : 0);
    }

    void closedPortIsANetworkFailure()
    {
        ClientScope scope;
        // Nothing is expected to listen on port 1, so the connection fails before there is any
        // HTTP reply. That is why the status is 0 and the type empty.
        QSettings().setValue(QStringLiteral("Network/ServiceApiUrl"), QStringLiteral("https://127.0.0.1:1/"));
        const LumoQueryOutcome outcome = lumoRunQuery(*scope.lumo, {lumoHash('c')});
        QVERIFY(outcome.arrived);
        QVERIFY(outcome.result.failed);
        QCOMPARE(outcome.result.httpStatus, 0);
        QVERIFY(outcome.result.contentType.isEmpty());
        QVERIFY(!outcome.result.error.isEmpty());
    }

    // The service address is https or nothing: a plain address is refused for the program's own.
    void plainServiceAddressIsRefused()
    {
        ClientScope scope;
        QSettings settings;
        settings.setValue(QStringLiteral("Network/ServiceApiUrl"), QStringLiteral("http://127.0.0.1:8080/"));
        const QUrl url = scope.lumo->buildRequest(MLumoInterface::GetCourses).url();
        // Put back to an https address before the checks, because a failing check returns from the
        // test at once.
        settings.setValue(QStringLiteral("Network/ServiceApiUrl"), QStringLiteral("https://127.0.0.1:1/"));
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        // The host must differ too: turning http into https on the refused address would not pass.
        QVERIFY(url.host() != QStringLiteral("127.0.0.1"));
    }

    // A redirect to another origin is not followed: the token stays with the service.
    void redirectsStayOnTheServicesOrigin()
    {
        ClientScope scope;
        TestService service;
        LoopbackServer elsewhere(true);
        QVERIFY(elsewhere.start());
        LoopbackResponse redirect;
        redirect.status = 302;
        redirect.reason = "Found";
        // Both servers run on this machine at the same time, so they differ by port, which is
        // enough to make another origin.
        redirect.extraHeaders = {{"Location", (elsewhere.baseUrl() + QStringLiteral("collect")).toLatin1()}};
        service.queryReply = redirect;
        // The target has a route, so a redirect that was followed would show up as a request
        // there.
        elsewhere.route("/collect", LoopbackResponse());
        QVERIFY(service.start());

        const LumoQueryOutcome outcome = lumoRunQuery(*scope.lumo, {lumoHash('r')});
        QVERIFY(outcome.arrived);
        QVERIFY(outcome.result.failed);
        // Gives a request sent late time to arrive; without the pause, a count of zero could
        // simply be too early.
        QTest::qWait(100);
        QCOMPARE(elsewhere.requests().size(), 0);
    }
};

VELTO_TEST_CLASS(TstLumoRequests)
#include "tst_lumorequests.moc"
