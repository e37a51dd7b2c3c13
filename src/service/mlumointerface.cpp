// The service client's core: the endpoint table, the common request, reading replies, and the
// three requests of posting an assignment.

#include "mlumointerface.h"

#include "checksums.h"
#include "mlogfile.h"
#include "mlumoimage.h"
#include "mnetworkreplyinfo.h"
#include "networksettings.h"
#include "servicehelpers.h"
#include "textfunctions.h"

#include <QHttpMultiPart>
#include <QHttpPart>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

struct LumoEndpointRow
{
    const char* path;
};

// Rows are looked up by the Endpoint value, so their order must follow that enum: GetCourses is 5
// and takes the sixth row. A row too many does not compile, but one too few leaves a null path at
// the end.
const LumoEndpointRow lumoEndpoints[MLumoInterface::EndpointCount] = {
    {"/assignment_/queryimages"}, {"/assignment_/uploadimages"}, {"/assignment_/post"},
    {"/authentication_/signin"},  {"/account_/refreshtoken"},    {"/faculty_/veltogetcourses"},
    {"/faculty_/veltoaddcourse"},
};

const char lumoDefaultServiceUrl[] = "https://lumo.velto.invalid/";

// The QPointer becomes null by itself when the interface it holds is destroyed, so instance()
// never hands out a dangling pointer. Being a function's static, it is made at its first use.
QPointer<MLumoInterface>& lumoInstancePointer()
{
    static QPointer<MLumoInterface> pointer;
    return pointer;
}

// The service's address: "Network/ServiceApiUrl" when it is an https address with a host,
// otherwise the program's own (the bearer token never travels in the clear).
QUrl lumoServiceUrl()
{
    // QUrl lowercases the scheme, so a setting written with HTTPS passes too. A refused setting is
    // logged on each call, and buildRequest calls this for every request.
    const QUrl configured(serviceApiUrl());
    if (configured.scheme() == QLatin1String("https") && !configured.host().isEmpty())
        return configured;
    if (MLogFile* log = MLogFile::application())
        log->add(2, CString("The service address setting is not an https address; the default address is used"));
    return QUrl(QString::fromLatin1(lumoDefaultServiceUrl));
}

// Name and file name go between the quotes unescaped, so callers must pass text without quotes or
// line breaks; those here pass literals, base64url and hex. The name "details" alone gives:
// form-data; name="details".
QHttpPart lumoFormPart(const QByteArray& contentType, const QByteArray& name, const QString& fileName = QString())
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromLatin1(contentType));
    QByteArray disposition = "form-data; name=\"" + name + '"';
    if (!fileName.isEmpty())
        disposition += "; filename=\"" + fileName.toLatin1() + '"';
    part.setRawHeader("Content-Disposition", disposition);
    return part;
}

// The program's network manager; without one (a program part run on its own), one of the client's.
QNetworkAccessManager* lumoNetworkManager(QObject* client)
{
    if (QNetworkAccessManager* manager = applicationNetworkManager())
        return manager;
    // The client's own manager is its direct child, so the next call finds and reuses it, and it
    // is deleted together with the client.
    auto* own = client->findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    return own ? own : new QNetworkAccessManager(client);
}

} // namespace

void MLumoUserInfo::wipe()
{
    wipeString(firstName);
    wipeString(lastName);
    wipeString(location);
    wipeString(phone);
}

// Construction ------------------------------------------------------------------------------------

MLumoInterface::MLumoInterface(const MProgramInfo& info, const QString& platformTag, QObject* parent)
    : QObject(parent)
    , m_programInfo(info)
    , m_platformTag(platformTag)
{
    qRegisterMetaType<MLumoActionResult>("MLumoActionResult");
    qRegisterMetaType<MLumoInterface::SignInNextStep>("MLumoInterface::SignInNextStep");
    // Each arming gives one refresh attempt; whoever handles the outcome has to arm the timer
    // again.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &MLumoInterface::jwtRefreshTriggered);
    // A second interface made while the first is alive does not take its place.
    if (!lumoInstancePointer())
        lumoInstancePointer() = this;
}

// Clears memory without signing out: the stored token stays and no signal is emitted. saveSession
// reads the token and the address, so it has to run before this.
MLumoInterface::~MLumoInterface()
{
    m_refreshTimer.stop();
    m_courseCache.clear();
    m_userInfo.wipe();
    wipeString(m_token);
    wipeString(m_email);
}

MLumoInterface* MLumoInterface::instance()
{
    return lumoInstancePointer();
}

QDateTime MLumoInterface::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QUrl MLumoInterface::webSiteUrl()
{
    return QUrl(QStringLiteral("https://works.velto.invalid/"));
}

QUrl MLumoInterface::signUpUrl()
{
    return QUrl(QStringLiteral("https://works.velto.invalid/signup"));
}

// Requests ----------------------------------------------------------------------------------------

QString MLumoInterface::endpointPath(int index)
{
    // EndpointCount itself is out of range: index 7 gives an empty path, as does a negative one.
    if (index < 0 || index >= EndpointCount)
        return QString();
    return QString::fromLatin1(lumoEndpoints[index].path);
}

// Takes just the host and port from the configured address; a path, query or user name in it is
// dropped. With port 8443 and path /x configured, GetCourses still goes to
// /faculty_/veltogetcourses on port 8443. Callers add the content type themselves, because it
// depends on the body.
QNetworkRequest MLumoInterface::buildRequest(int index) const
{
    const QUrl base = lumoServiceUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(base.host(), QUrl::DecodedMode);
    if (base.port() != -1)
        url.setPort(base.port());
    url.setPath(endpointPath(index), QUrl::DecodedMode);

    QNetworkRequest request(url);
    // With the platform tag "Win" the value is "Win Desktop/1.1".
    request.setRawHeader("Velto-Client", QStringLiteral("%1 Desktop/%2.%3").arg(m_platformTag).arg(1).arg(1).toLatin1());
    // Signing in is what obtains a token, so that request carries no Authorization header. For the
    // other endpoints the header is set even without a usable token, then with nothing after
    // "Bearer ".
    if (index != SignIn) {
        // Only a well-formed token goes into the header: nothing in it can end the line.
        QByteArray value = "Bearer ";
        if (isWellFormedToken(m_token))
            value += m_token.toLatin1();
        request.setRawHeader("Authorization", value);
    }
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Redirects stay on the service's own origin, so the token never reaches another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    prepareNetworkRequest(request);
    return request;
}

// The common start of the JSON bodies: callers insert their own keys beside AppInfo, and
// uploadImages sends it unchanged as its details part.
QJsonObject MLumoInterface::appInfoJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("AppInfo"), m_programInfo.productJson(m_platformTag));
    return object;
}

QString MLumoInterface::userAgent() const
{
    // The three values are filled in by one arg call, so a percent sign inside one of them is not
    // taken for a placeholder.
    return QStringLiteral("%1 v%2 on %3")
        .arg(QString::fromUtf8(m_programInfo.productCode().toByteArray()), m_programInfo.version.print(2).toQString(),
             operatingSystemDescription());
}

// Any verb but "GET" is sent as a POST, and a GET ignores the body. The slot finds its reply
// through sender(), so it has to be run by the reply's signal, and it is the slot that releases
// the reply.
QNetworkReply* MLumoInterface::send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                                    void (MLumoInterface::*slot)())
{
    QNetworkAccessManager* manager = lumoNetworkManager(this);
    QNetworkReply* reply = verb == "GET" ? manager->get(request) : manager->post(request, body);
    watchTransfer(reply, serviceTransferDeadlineMs, serviceReplyMaxBytes());
    connect(reply, &QNetworkReply::finished, this, slot);
    return reply;
}

QNetworkReply* MLumoInterface::sendMultipart(const QNetworkRequest& request, QHttpMultiPart* multipart,
                                             void (MLumoInterface::*slot)())
{
    QNetworkAccessManager* manager = lumoNetworkManager(this);
    QNetworkReply* reply = manager->post(request, multipart);
    // The manager does not take over the multipart, which must live as long as the transfer reads
    // from it. As a child of the reply it is deleted with it.
    multipart->setParent(reply);
    watchTransfer(reply, serviceTransferDeadlineMs, serviceReplyMaxBytes());
    connect(reply, &QNetworkReply::finished, this, slot);
    return reply;
}

quint64 MLumoInterface::tagReply(QNetworkReply* reply)
{
    // Counting up before use makes the first id 1, which keeps 0 free to mean that no reply is
    // being reported.
    const quint64 id = ++m_nextRequestId;
    reply->setProperty("lumoRequestId", id);
    return id;
}

// The previous id is put back afterwards, so if a receiver runs an event loop and a second reply
// is reported inside it, the first one's id is current again when that returns. With ids 4 and
// then 5 nested, the value goes 4, 5, 4, 0. The body stands in this source file, so the template
// can be used from here but not from another one.
template <typename Emitter>
void MLumoInterface::emitForReply(QNetworkReply* reply, Emitter emitter)
{
    const quint64 outer = m_currentReplyId;
    m_currentReplyId = reply->property("lumoRequestId").toULongLong();
    emitter();
    m_currentReplyId = outer;
}

// Replies -----------------------------------------------------------------------------------------

MLumoActionResult MLumoInterface::initActionResult(QNetworkReply* reply) const
{
    MLumoActionResult result;
    const int code = replyErrorCode(reply);
    // On a network error the HTTP status and content type are left unset in the result. A caller
    // that needs the status of a failed request reads it from the reply, as replyFinishedSignIn
    // does.
    if (code != QNetworkReply::NoError) {
        result.failed = true;
        result.error = replyErrorText(reply);
        return result;
    }
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without a network error can still fail here: status 204 gives "HTTP Code 204".
    if (result.httpStatus != 200 && result.httpStatus != 201) {
        result.failed = true;
        result.error = QStringLiteral("HTTP Code %1").arg(result.httpStatus);
    }
    QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    // Parameters are cut off so that the type can be compared exactly: "application/json;
    // charset=utf-8" becomes "application/json".
    const qsizetype semicolon = type.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        type.truncate(semicolon);
    result.contentType = type;
    return result;
}

// Turns a finished reply into a result, a parsed document and, if asked for, the raw body. The
// document is null after a failure, and also after a success of another content type, so callers
// that need a certain shape must test for it.
MLumoActionResult MLumoInterface::readReply(QNetworkReply* reply, QJsonDocument& document, QByteArray* body) const
{
    document = QJsonDocument();
    MLumoActionResult result = initActionResult(reply);
    // Nothing past the cap is read, let alone parsed.
    const qint64 cap = serviceReplyMaxBytes();
    QByteArray bytes = takeReplyBody(reply, cap);
    if (bytes.size() > cap) {
        bytes[cap] = '\0';
        bytes.truncate(cap);
        // An earlier failure keeps its own text; being too large becomes the error just for a
        // reply that was good until now.
        if (!result.failed) {
            result.failed = true;
            result.error = replyTooLargeText(cap);
        }
    }
    // The body of a failed reply is still handed out, since replyNextStep reads the reason for a
    // refused sign-in from it. It is not parsed here.
    if (result.failed) {
        if (body)
            *body = bytes;
        wipeByteArray(bytes);
        return result;
    }
    if (result.contentType == QLatin1String("application/json")) {
        QJsonParseError error;
        document = QJsonDocument::fromJson(bytes, &error);
        if (document.isNull()) {
            result.failed = true;
            result.error = error.errorString();
        }
    }
    if (body)
        *body = bytes;
    wipeByteArray(bytes);
    return result;
}

// Posting -----------------------------------------------------------------------------------------

quint64 MLumoInterface::queryImages(const QList<QByteArray>& hashes)
{
    // Hashes travel as base64url text, the same form uploadImages uses for its file names and the
    // reply is decoded from. An empty list is still sent, as an empty array.
    QJsonObject body = appInfoJson();
    QJsonArray names;
    for (const QByteArray& hash : hashes)
        names.append(toBase64Url(hash));
    body.insert(QStringLiteral("ImageHash"), names);
    QNetworkRequest request = buildRequest(QueryImages);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return tagReply(send(request, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact),
                         &MLumoInterface::replyFinishedQueryImages));
}

void MLumoInterface::replyFinishedQueryImages()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    // Stays empty on failure as well, so receivers must look at result.failed before taking an
    // empty list to mean that no image is needed.
    QList<QByteArray> needed;
    if (!result.failed) {
        const QJsonArray names = document.object().value(QLatin1String("NeededImages")).toArray();
        for (const QJsonValue& name : names)
            needed.append(QByteArray::fromBase64(name.toString().toLatin1(), QByteArray::Base64UrlEncoding));
    }
    // Deletion waits for the event loop, so the reply's id can still be read on the next line.
    reply->deleteLater();
    emitForReply(reply, [&] { emit doneQueryImages(result, needed); });
}

// One details part comes first, then one part per image, named by its hash so that the service can
// tell the images apart.
quint64 MLumoInterface::uploadImages(const MLumoImageTable& images)
{
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart details = lumoFormPart("application/json", "details");
    details.setBody(QJsonDocument(appInfoJson()).toJson(QJsonDocument::Compact));
    multipart->append(details);
    for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
        QHttpPart part = lumoFormPart("image/svg+xml", "math-image", toBase64Url(it.key()));
        part.setRawHeader("Content-Encoding", "gzip");
        // A null image still gets its part, with an empty body.
        if (it.value())
            part.setBody(it.value()->compressed());
        multipart->append(part);
    }
    return tagReply(sendMultipart(buildRequest(UploadImages), multipart, &MLumoInterface::replyFinishedUploadImages));
}

void MLumoInterface::replyFinishedUploadImages()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    reply->deleteLater();
    emitForReply(reply, [&] { emit doneUploadImages(result); });
}

quint64 MLumoInterface::postAssignment(const QJsonObject& assignment, const QByteArray& assignmentFile)
{
    QJsonObject object = appInfoJson();
    object.insert(QStringLiteral("Assignment"), assignment);
    // Serialized once: the digest and both ways of sending use this same array, so they cannot
    // differ by a byte.
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);

    QNetworkRequest request = buildRequest(PostAssignment);
    // Signs exactly the JSON bytes that are sent, also when a file goes with them.
    request.setRawHeader("Velto-HMAC", serviceDigest(body).toHex());
    // Without a file the JSON is the whole body. With one, no content type is set here, because Qt
    // writes the multipart type with its boundary.
    if (assignmentFile.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        return tagReply(send(request, "POST", body, &MLumoInterface::replyFinishedPostAssignment));
    }
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart json = lumoFormPart("application/json", "json_assignment");
    json.setBody(body);
    multipart->append(json);
    // The file name sent is the hex digest of the file's content.
    QHttpPart file = lumoFormPart("application/octet-stream", "original_assignment",
                                  QString::fromLatin1(serviceDigest(assignmentFile).toHex()));
    file.setBody(assignmentFile);
    multipart->append(file);
    return tagReply(sendMultipart(request, multipart, &MLumoInterface::replyFinishedPostAssignment));
}

void MLumoInterface::replyFinishedPostAssignment()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    reply->deleteLater();
    emitForReply(reply, [&] { emit donePostAssignment(result); });
}
