/*
 * Fetches the notices document, picks one eligible notice, downloads its picture and announces the
 * end with finished(). Control runs from start() through documentReplyFinished(), which parses,
 * chooses and sends the second request, to imageReplyFinished(), which decodes the picture.
 * Requests run one after the other, so m_reply and m_tooLarge describe just the current one. Each
 * way out goes through finish(). The date of the next check is set before the picture is
 * requested, so a failed picture does not change it.
 */
#include "mnotificationstask.h"

#include "applicationwindow.h"
#include "mlogfile.h"
#include "mnetworkreplyinfo.h"
#include "mnetworkrequesthelper.h"
#include "mpreferences.h"
#include "mwinupdatechecktask.h"
#include "networksettings.h"
#include "sharedconstants.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QXmlStreamReader>

namespace {

constexpr char notificationsDocumentPath[] = "/notifications/notifications.xml";

// An invalid date, the initial state, means no override; today() then takes the system date.
QDate& notificationsTodayOverride()
{
    static QDate date;
    return date;
}

double& notificationsRatioOverride()
{
    static double ratio = 0.0;
    return ratio;
}

void logNotifications(int level, const QString& text)
{
    if (MLogFile* log = MLogFile::application())
        log->add(level, CString(text));
}

void scheduleNextNotificationCheck(int days)
{
    MPreferences::global().setNextNotificationCheck(MNotificationsTask::today().addDays(days));
}

} // namespace

MNotificationsTask::MNotificationsTask(QObject* parent)
    : QObject(parent)
    , m_programInfo(runningProgramInfo())
{
}

MNotificationsTask::~MNotificationsTask()
{
    // Ends a transfer still in hand. Once a finished handler has taken the reply, m_reply is null
    // and the delete does nothing.
    delete m_reply.data();
}

QString MNotificationsTask::outcomeName(int outcome)
{
    switch (outcome) {
    case CannotConnect:
        return QStringLiteral("CannotConnect");
    case XmlInvalid:
        return QStringLiteral("XmlInvalid");
    case NothingToShow:
        return QStringLiteral("NothingToShow");
    case ImageUnavailable:
        return QStringLiteral("ImageUnavailable");
    case Success:
        return QStringLiteral("Success");
    default:
        return QString();
    }
}

QDate MNotificationsTask::today()
{
    const QDate date = notificationsTodayOverride();
    return date.isValid() ? date : QDate::currentDate();
}

void MNotificationsTask::setToday(const QDate& date)
{
    notificationsTodayOverride() = date;
}

double MNotificationsTask::devicePixelRatio()
{
    if (notificationsRatioOverride() > 0.0)
        return notificationsRatioOverride();
    // Screens can differ in ratio, so the main window's own screen is preferred to the primary
    // one.
    QScreen* screen = nullptr;
    if (QWidget* window = applicationMainWindow())
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

void MNotificationsTask::setDevicePixelRatio(double ratio)
{
    notificationsRatioOverride() = ratio;
}

QStringList MNotificationsTask::allowedHosts()
{
    const QVariant value = QSettings().value(QStringLiteral("Notifications/AllowedHosts"));
    // Without the setting, the web service's own host is the only one allowed. A setting that
    // exists but is empty yields an empty list instead of this default, and then no notice address
    // passes.
    if (!value.isValid()) {
        const QString host = QUrl(webServiceUrl(), QUrl::TolerantMode).host();
        return host.isEmpty() ? QStringList() : QStringList{host};
    }
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // QSettings can return a value with commas as a list and a single host as a string. Joining
    // the list first lets both go through the same split.
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(' '))
                                                                  : value.toString();
    return text.split(separators, Qt::SkipEmptyParts);
}

QImage MNotificationsTask::readPicture(const QByteArray& bytes)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpegSignature("\xff\xd8\xff", 3);
    QByteArray format;
    // The leading bytes choose the decoder, so data of another type is refused before an image
    // reader is created.
    if (bytes.startsWith(pngSignature))
        format = "png";
    else if (bytes.startsWith(jpegSignature))
        format = "jpeg";
    else
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    // Only the one decoder, and only for a picture of a bounded size.
    QImageReader reader(&buffer, format);
    // With detection on, the reader could try other decoders after the named one refused the data.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // size() asks the decoder for the dimensions before the pixels are decoded, so an oversized
    // picture is refused before its memory is needed. A size that cannot be told is invalid and
    // refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > imageSideCap || size.height() > imageSideCap)
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

// False means the document as a whole is unusable, and notices is then empty. A single malformed
// notice only adds a line to skipped and leaves the result true.
bool MNotificationsTask::parseDocument(const QByteArray& xml, QList<MNotification>* notices, QString* error,
                                       QStringList* skipped)
{
    notices->clear();
    skipped->clear();
    error->clear();
    if (xml.size() > documentByteCap) {
        *error = QStringLiteral("The file is larger than %1 bytes").arg(documentByteCap);
        return false;
    }
    QXmlStreamReader reader(xml);
    bool rootFound = false;
    // The prolog is walked token by token because readNextStartElement() would pass over a DTD
    // silently.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            *error = QStringLiteral("Document type declarations are not allowed");
            return false;
        }
        if (token == QXmlStreamReader::StartElement) {
            rootFound = true;
            break;
        }
    }
    if (!rootFound) {
        *error = reader.hasError() ? reader.errorString() : QStringLiteral("No root element");
        return false;
    }
    if (reader.name() != QLatin1String("CurrentNotifications")) {
        *error = QStringLiteral("Root element is <%1>, not <CurrentNotifications>").arg(reader.name());
        return false;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Notification")) {
            reader.skipCurrentElement();
            continue;
        }
        MNotification notice;
        QString noticeError;
        // Whether read() succeeds or not, it consumes the element, so the loop goes on with the
        // next notice. The line in skipped shows ID 0 when no ID could be read.
        if (notice.read(reader, &noticeError))
            notices->append(notice);
        else
            skipped->append(QStringLiteral("Notification %1: %2").arg(notice.id).arg(noticeError));
    }
    // readNextStartElement() returns false both at the root's end tag and on an XML error, so the
    // error has to be asked for. Notices already read are dropped: a truncated document gives none
    // instead of a few.
    if (reader.hasError()) {
        *error = QStringLiteral("Line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        notices->clear();
        return false;
    }
    return true;
}

QNetworkReply* MNotificationsTask::sendRequest(const QUrl& url, const char* purpose, qint64 byteCap)
{
    MNetworkRequestHelper helper(applicationNetworkManager());
    helper.url = url;
    // Must come before get(). The result can be ignored because, without TLS, the helper blocks
    // itself and get() returns null.
    helper.upgradeToHttps();
    helper.userAgent = m_programInfo.userAgent(QLatin1String(purpose));
    helper.readBufferBytes = replyReadBufferBytes;
    QNetworkReply* reply = helper.get();
    m_reply = reply;
    m_tooLarge = false;
    if (!reply)
        return nullptr;
    // Never hold more than the cap: a longer body ends the transfer.
    auto cap = [this, reply, byteCap](qint64 received, qint64 total) {
        // total is the announced length, or -1 when unknown, so a body announced as too long is
        // stopped early. The flag is set before abort() because aborting makes the reply emit
        // finished(), whose handler reads it.
        if ((received > byteCap || total > byteCap) && !reply->isFinished()) {
            m_tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, this, cap);
    // The callback passes cap() a count just above the limit, 1001 for a cap of 1000, so calling
    // it ends the transfer the same way as a progress signal.
    collectReplyBody(reply, byteCap, [cap, byteCap] { cap(byteCap + 1, -1); });
    return reply;
}

// finished() can be emitted before this returns, when there is no code table or no request was
// sent, so receivers must connect first.
void MNotificationsTask::start()
{
    logNotifications(1, QStringLiteral("Beginning notifications task"));
    QString why;
    const std::optional<MDigestCodeTable> table = configuredDigestCodeTable(&why);
    if (!table) {
        logNotifications(1, QStringLiteral("Not requesting notifications: ") + why);
        scheduleNextNotificationCheck(2);
        finish(CannotConnect);
        return;
    }
    m_codeTable = *table;
    QUrl url(webServiceUrl(), QUrl::TolerantMode);
    QNetworkReply* reply = nullptr;
    if (url.isValid() && !url.host().isEmpty()) {
        // Host and port of the web service are kept, while its path, query and fragment are
        // replaced or dropped.
        url.setPath(QLatin1String(notificationsDocumentPath));
        url.setQuery(QString());
        url.setFragment(QString());
        reply = sendRequest(url, "Notification check", documentByteCap);
    }
    if (!reply) {
        scheduleNextNotificationCheck(2);
        finish(CannotConnect);
        return;
    }
    connect(reply, &QNetworkReply::finished, this, &MNotificationsTask::documentReplyFinished);
}

void MNotificationsTask::documentReplyFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_outcome != NotFinished)
        return;
    reply->deleteLater();
    // Cleared because the picture request further down stores its own reply here. The local
    // pointer stays usable, as deleteLater() waits for the event loop.
    m_reply = nullptr;
    QByteArray body;
    if (!m_tooLarge && replySucceeded(reply)) {
        body = takeReplyBody(reply, documentByteCap);
        // Measured again because cap() does nothing once the reply has finished. A body of exactly
        // the cap is accepted.
        m_tooLarge = body.size() > documentByteCap;
    }
    // Tested before the reply's success: an aborted transfer also counts as a network error and
    // would otherwise end as CannotConnect.
    if (m_tooLarge) {
        logNotifications(2, QStringLiteral("Notification file is invalid: The file is larger than %1 bytes")
                                .arg(documentByteCap));
        scheduleNextNotificationCheck(2);
        finish(XmlInvalid);
        return;
    }
    if (!replySucceeded(reply)) {
        logNotifications(1, QStringLiteral("Error getting notification file: ") + replyErrorText(reply));
        scheduleNextNotificationCheck(2);
        finish(CannotConnect);
        return;
    }

    QList<MNotification> notices;
    QString error;
    QStringList skipped;
    if (!parseDocument(body, &notices, &error, &skipped)) {
        logNotifications(2, QStringLiteral("Notification file is invalid: ") + error);
        scheduleNextNotificationCheck(2);
        finish(XmlInvalid);
        return;
    }
    for (const QString& line : skipped)
        logNotifications(2, QStringLiteral("Notification skipped: ") + line);

    MNotificationContext context;
    context.editionId = m_programInfo.editionId;
    context.version = m_programInfo.version;
    context.platform = 1;
    context.today = today();
    // Without a stored value this is 0, so the first notice may have any positive ID.
    context.lastShownId = QSettings().value(QLatin1String(lastNotificationReceivedKey), 0).toInt();
    context.codeTable = m_codeTable;
    context.allowedHosts = allowedHosts();
    context.plainLoopbackAllowed = MPreferences::global().useHttps == 2;

    int eligible = 0;
    const MNotification* chosen = nullptr;
    for (const MNotification& notice : std::as_const(notices)) {
        QString reason;
        if (notice.isEligible(context, &reason)) {
            ++eligible;
            // The lowest eligible ID wins. With 4 shown last and 9, 5 and 7 eligible, 5 is taken
            // now and 7 is left for a later check.
            if (!chosen || notice.id < chosen->id)
                chosen = &notice;
        } else {
            logNotifications(0, QStringLiteral("Notification %1 not eligible: %2").arg(notice.id).arg(reason));
        }
    }
    // This run uses up one notice at most. Two or more eligible ones mean another is waiting, so
    // the next check comes after one day instead of two.
    scheduleNextNotificationCheck(eligible < 2 ? 2 : 1);
    logNotifications(1, QStringLiteral("%1 notifications in file, %2 eligible").arg(notices.size()).arg(eligible));
    if (!chosen) {
        finish(NothingToShow);
        return;
    }

    // Copied because chosen points into the local list, which is gone by the time the picture
    // arrives.
    m_notification = *chosen;
    const QUrl imageUrl = m_notification.imageUrlFor(devicePixelRatio());
    const bool doubleResolution = !m_notification.image2xResUrl.isEmpty() && imageUrl == m_notification.image2xResUrl;
    QNetworkReply* imageReply = sendRequest(imageUrl, "Notification getting image", imageByteCap);
    if (!imageReply) {
        finish(ImageUnavailable);
        return;
    }
    connect(imageReply, &QNetworkReply::finished, this,
            [this, doubleResolution] { imageReplyFinished(doubleResolution); });
}

void MNotificationsTask::imageReplyFinished(bool doubleResolution)
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_outcome != NotFinished)
        return;
    reply->deleteLater();
    m_reply = nullptr;
    QImage picture;
    if (!m_tooLarge && replySucceeded(reply)) {
        const QByteArray body = takeReplyBody(reply, imageByteCap);
        if (body.size() <= imageByteCap)
            picture = readPicture(body);
    }
    // A failed or oversized transfer and data that cannot be decoded all leave the picture null
    // and end here.
    if (picture.isNull()) {
        logNotifications(2, QStringLiteral("Error getting notification image: ") + replyErrorText(reply));
        finish(ImageUnavailable);
        return;
    }
    m_image = QPixmap::fromImage(picture);
    // A picture of 400 by 200 pixels then takes up 200 by 100 logical ones.
    if (doubleResolution)
        m_image.setDevicePixelRatio(2.0);
    // Stored only once the picture is usable, so a notice whose picture failed can be chosen again
    // at the next check.
    QSettings().setValue(QLatin1String(lastNotificationReceivedKey), m_notification.id);
    finish(Success);
}

void MNotificationsTask::finish(Outcome outcome)
{
    // Set before the signal so that receivers can read it; both reply handlers also test it and
    // ignore a reply that comes after the end. Callers return right after finish() without
    // touching a member.
    m_outcome = outcome;
    logNotifications(1, QStringLiteral("Notifications task finished: ") + outcomeName(outcome));
    emit finished();
}
