#pragma once

// The online service as the tests need it: the loopback server over TLS with the service's routes,
// the test keys shared with it, web tokens with the "exp" a test needs, a clock the tests set, and
// one client talking to it.

#include "loopbackserver.h"
#include "mlumointerface.h"
#include "mpreferences.h"
#include "msecretstore.h"
#include "networksettings.h"
#include "servicehelpers.h"
#include "compression.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace lumotest {

// A 5 x 5 key matrix with an odd determinant, row by row, and its inverse modulo 256.
inline const QString credentialKeyHex = QStringLiteral("5c68b8871d19fd6188499d3bc40b20e77214966afd4e65dc79");
inline const QByteArray credentialKeyInverse = QByteArray::fromHex("b61a7c3ff234273000a593e935fae4ae07f35ffd1b930f6f79");
inline const QByteArray digestKey(37, 'k');
inline const QByteArray digestTrailer(44, 't');

inline void installServiceKeys()
{
    QSettings settings;
    settings.setValue(QStringLiteral("OnlineService/DigestKey"), digestKey.toBase64());
    settings.setValue(QStringLiteral("OnlineService/DigestTrailer"), digestTrailer.toBase64());
    settings.setValue(QStringLiteral("OnlineService/CredentialKey"), credentialKeyHex);
    settings.sync();
    reloadServiceKeys();
}

inline void removeServiceKeys()
{
    QSettings settings;
    settings.remove(QStringLiteral("OnlineService"));
    settings.sync();
    reloadServiceKeys();
}

// The service's own check of a signature: HMAC-SHA256 under the shared key, computed by Qt.
inline QByteArray serviceSignature(const QByteArray& data)
{
    return QMessageAuthenticationCode::hash(data + digestTrailer, digestKey, QCryptographicHash::Sha256);
}

// The plain text of an enciphered credential (hex), or a null text when it is malformed.
inline QString decipherCredential(const QString& hex)
{
    const QByteArray cipher = QByteArray::fromHex(hex.toLatin1());
    if (cipher.isEmpty() || cipher.size() % 5 != 0 || cipher.toHex() != hex.toLatin1())
        return QString();
    QByteArray stream;
    for (qsizetype g = 0; g < cipher.size(); g += 5) {
        for (int column = 0; column < 4; ++column) {
            unsigned sum = 0;
            for (int row = 0; row < 5; ++row)
                sum += unsigned(quint8(cipher[g + row])) * quint8(credentialKeyInverse[5 * row + column]);
            stream.append(char(sum & 0xFF));
        }
    }
    const int filler = quint8(stream[0]) - 12;
    if (filler < 0 || filler > 3 || stream.size() - 1 - filler < 0)
        return QString();
    return QString::fromUtf8(stream.mid(1, stream.size() - 1 - filler));
}

// A web token whose payload holds the given JSON text.
inline QString tokenWithPayload(const QByteArray& payload)
{
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(payload) + '.' +
                               part("signature-of-the-test-service"));
}

inline QString tokenExpiringAt(qint64 exp)
{
    return tokenWithPayload("{\"exp\":" + QByteArray::number(exp) + ",\"sub\":\"teacher\"}");
}

struct MultipartPart
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& pair : headers) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }
    // The value of one parameter of Content-Disposition (name, filename); null when absent.
    QByteArray dispositionParameter(const QByteArray& parameter) const
    {
        const QByteArray disposition = header("Content-Disposition");
        const QByteArray key = "; " + parameter + "=\"";
        const qsizetype at = disposition.indexOf(key);
        if (at < 0)
            return QByteArray();
        const qsizetype start = at + key.size();
        return disposition.mid(start, disposition.indexOf('"', start) - start);
    }
};

// The parts of a multipart/form-data body; empty when the request is not one.
inline QList<MultipartPart> multipartParts(const LoopbackRequest& request)
{
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<MultipartPart> parts;
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (request.body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray raw = request.body.mid(pos, next - pos);
        const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
        MultipartPart part;
        for (const QByteArray& line : raw.left(headerEnd).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        part.body = raw.mid(headerEnd + 4);
        parts.append(part);
        pos = next + 2;
    }
    return parts;
}

// The service on the loopback server.
class TestService
{
public:
    TestService()
        : server(true)
    {
        QSettings settings;
        settings.remove(QStringLiteral("Lumo"));
        for (const char* key : {"Network/TransferTimeoutMs", "Network/TransferDeadlineMs", "Network/ServiceReplyMaxBytes"})
            settings.remove(QLatin1String(key));
        installServiceKeys();
        routeAll();
    }
    ~TestService()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Network/ServiceApiUrl"), QStringLiteral("https://127.0.0.1:1/"));
        settings.remove(QStringLiteral("Network/ExtraCaCertificates"));
        for (const char* key : {"Network/TransferTimeoutMs", "Network/TransferDeadlineMs", "Network/ServiceReplyMaxBytes"})
            settings.remove(QLatin1String(key));
        settings.remove(QStringLiteral("Lumo"));
    }

    // Listens and points the program at it, trusting the test CA.
    bool start(bool trustTestCa = true)
    {
        if (!server.start())
            return false;
        QSettings settings;
        settings.setValue(QStringLiteral("Network/ServiceApiUrl"), server.baseUrl());
        if (trustTestCa)
            settings.setValue(QStringLiteral("Network/ExtraCaCertificates"), LoopbackServer::caCertificatePath());
        else
            settings.remove(QStringLiteral("Network/ExtraCaCertificates"));
        return true;
    }

    // The requests to one path, in order.
    QList<LoopbackRequest> requestsTo(const QByteArray& path) const
    {
        QList<LoopbackRequest> found;
        for (const LoopbackRequest& request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    LoopbackServer server;

    // Sign-in: who may sign in, and the token given out.
    QString email = QStringLiteral("teacher@school.invalid");
    QString password = QStringLiteral("correct horse");
    QString token;
    QJsonObject userFields{{QStringLiteral("FirstName"), QStringLiteral("Ada")},
                           {QStringLiteral("LastName"), QStringLiteral("Lovelace")}};
    std::optional<LoopbackResponse> signInReply;
    // What the sign-in received, deciphered.
    QStringList receivedEmails;
    QStringList receivedPasswords;

    // Refresh: the token given out for a well-formed bearer, or a fixed reply.
    QString refreshedToken;
    std::optional<LoopbackResponse> refreshReply;

    // Courses.
    LoopbackResponse coursesReply;
    LoopbackResponse addCourseReply;

    // Images and posts.
    std::optional<LoopbackResponse> queryReply;
    // Names (base64url) of the images that arrived intact, and what was wrong with the others.
    QStringList verifiedImages;
    QStringList imageProblems;
    int acceptedPosts = 0;
    int refusedPosts = 0;

private:
    static LoopbackResponse jsonReply(int status, const QJsonDocument& document)
    {
        LoopbackResponse response;
        response.status = status;
        response.reason = status == 200 ? "OK" : "Error";
        response.body = document.toJson(QJsonDocument::Compact);
        return response;
    }

    void routeAll()
    {
        coursesReply.body = "[]";
        addCourseReply.body = "{}";
        server.route("/authentication_/signin", [this](const LoopbackRequest& request) {
            if (signInReply)
                return *signInReply;
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const QString mail = decipherCredential(body.value(QLatin1String("email")).toString());
            const QString word = decipherCredential(body.value(QLatin1String("password")).toString());
            receivedEmails.append(mail);
            receivedPasswords.append(word);
            if (mail != email || word != password || body.value(QLatin1String("userType")).toString() != "faculty")
                return jsonReply(401, QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("denied")}}));
            QJsonObject reply = userFields;
            reply.insert(QStringLiteral("Token"), token);
            return jsonReply(200, QJsonDocument(reply));
        });
        server.route("/account_/refreshtoken", [this](const LoopbackRequest& request) {
            if (refreshReply)
                return *refreshReply;
            const QByteArray bearer = request.header("Authorization");
            if (!bearer.startsWith("Bearer ") ||
                !MLumoInterface::isWellFormedToken(QString::fromLatin1(bearer.mid(7))))
                return jsonReply(401, QJsonDocument(QJsonObject()));
            return jsonReply(200, QJsonDocument(QJsonObject{{QStringLiteral("Token"), refreshedToken}}));
        });
        server.route("/faculty_/veltogetcourses", [this](const LoopbackRequest&) { return coursesReply; });
        server.route("/faculty_/veltoaddcourse", [this](const LoopbackRequest&) { return addCourseReply; });
        server.route("/assignment_/queryimages", [this](const LoopbackRequest& request) {
            if (queryReply)
                return *queryReply;
            // Every image asked about is needed.
            const QJsonArray hashes = QJsonDocument::fromJson(request.body).object().value(QLatin1String("ImageHash")).toArray();
            return jsonReply(200, QJsonDocument(QJsonObject{{QStringLiteral("NeededImages"), hashes}}));
        });
        server.route("/assignment_/uploadimages", [this](const LoopbackRequest& request) {
            for (const MultipartPart& part : multipartParts(request)) {
                if (part.dispositionParameter("name") != "math-image")
                    continue;
                const QByteArray name = part.dispositionParameter("filename");
                const QByteArray svg = gzipDecompress(part.body);
                const QByteArray expected = serviceSignature(part.body)
                                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
                if (!svg.startsWith("<?xml"))
                    imageProblems.append(QString::fromLatin1(name) + QStringLiteral(": no XML declaration"));
                else if (name != expected)
                    imageProblems.append(QString::fromLatin1(name) + QStringLiteral(": wrong name"));
                else
                    verifiedImages.append(QString::fromLatin1(name));
            }
            return jsonReply(imageProblems.isEmpty() ? 200 : 400, QJsonDocument(QJsonObject()));
        });
        server.route("/assignment_/post", [this](const LoopbackRequest& request) {
            QByteArray json = request.body;
            const QList<MultipartPart> parts = multipartParts(request);
            if (!parts.isEmpty())
                json = parts.first().body;
            const bool good = request.header("Velto-HMAC") == serviceSignature(json).toHex();
            (good ? acceptedPosts : refusedPosts) += 1;
            return jsonReply(good ? 201 : 403, QJsonDocument(QJsonObject()));
        });
    }
};

// A whole-second moment for the test clock.
inline QDateTime testClockStart()
{
    return QDateTime::fromSecsSinceEpoch(1767225600); // 2026-01-01 00:00:00 UTC
}

// The program's network manager, an in-memory secret store and a client on the test clock while
// this lives.
struct ClientScope
{
    ClientScope()
    {
        setApplicationNetworkManager(&manager);
        MSecretStore::setInstance(&secrets);
        MPreferences::global().lumoRememberEmail = 1;
        MPreferences::global().lumoAutoSignOut = 0;
        lumo = std::make_unique<MLumoInterface>(programInfo());
        lumo->setClock([this] { return clock; });
    }
    ~ClientScope()
    {
        lumo.reset();
        setApplicationNetworkManager(nullptr);
        MSecretStore::setInstance(nullptr);
    }
    static MProgramInfo programInfo()
    {
        MProgramInfo info;
        info.editionId = MProgramInfo::buildEditionId;
        info.loadEdition(info.editionId);
        info.version = MProgramInfo::buildVersion();
        return info;
    }
    // A new client, as a new start of the program makes (same store and settings).
    void restart()
    {
        lumo = std::make_unique<MLumoInterface>(programInfo());
        lumo->setClock([this] { return clock; });
    }
    qint64 nowSeconds() const { return clock.toSecsSinceEpoch(); }
    // A token whose expiry lies secondsLeft after the test clock (the client takes one second off).
    QString tokenWithSecondsLeft(qint64 secondsLeft) const { return tokenExpiringAt(nowSeconds() + secondsLeft + 1); }

    QDateTime clock = testClockStart();
    QNetworkAccessManager manager;
    MMemorySecretStore secrets;
    std::unique_ptr<MLumoInterface> lumo;
};

} // namespace lumotest
