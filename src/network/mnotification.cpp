/*
 * Reads one notice from XML and decides whether it may be shown in a given context. Reading starts
 * from the defaults of reset(), overwrites them element by element and remembers the first
 * problem. Eligibility is a fixed chain of tests that stops at the first failure and returns its
 * text, an empty text meaning eligible. In that chain an address must first match the code
 * delivered with it and then pass the scheme and host check. The free functions at the end keep no
 * state.
 */
#include "mnotification.h"

#include "mnetworkrequesthelper.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QString quotedNoticeValue(const char* prefix, const QString& text)
{
    return QLatin1String(prefix) + QLatin1Char('"') + text + QLatin1Char('"');
}

// Empty text keeps the default; else Qt's text form, "M-d-yyyy" or ISO 8601.
bool readNoticeDate(const QString& text, QDate* date)
{
    if (text.isEmpty())
        return true;
    // The forms are tried in turn and date is written only after one succeeds, so a failure leaves
    // the default in place. Text such as "3-5-2024" is read month first, as 5 March.
    QDate parsed = QDate::fromString(text, Qt::TextDate);
    if (!parsed.isValid())
        parsed = QDate::fromString(text, QStringLiteral("M-d-yyyy"));
    if (!parsed.isValid())
        parsed = QDate::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return false;
    *date = parsed;
    return true;
}

// Empty text keeps the caller's default, and version is written only when the whole text was
// accepted.
bool readNoticeVersion(const QString& text, MVersion* version)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression pattern(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    MVersion parsed;
    if (!parsed.parse(CString(text)))
        return false;
    *version = parsed;
    return true;
}

QString noticePlatformName(int platform)
{
    switch (platform) {
    case 0:
        return QStringLiteral("All");
    case 1:
        return QStringLiteral("Win");
    case 2:
        return QStringLiteral("Mac");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

void MNotification::reset()
{
    id = 0;
    imageUrl.clear();
    hUrl.clear();
    image2xResUrl.clear();
    hImage2xResUrl.clear();
    clickUrl.clear();
    hClickUrl.clear();
    startDate = QDate(2000, 1, 1);
    endDate = QDate(2050, 1, 1);
    // 2047 is 0x7FF and so contains each bit that notificationEditionBit() gives, 0x01 to 0x40. A
    // notice without ForProducts is therefore for all known editions.
    forProducts = 2047;
    minVersion = MVersion(1, 0, 0, 0);
    maxVersion = MVersion(10, 0, 0, 0);
    platform = 0;
}

bool MNotification::read(QXmlStreamReader& reader, QString* error)
{
    // Elements missing from the XML are never assigned below, so a reused object would otherwise
    // keep values of an earlier notice.
    reset();
    QString firstError;
    // A problem does not stop the loop: the rest of the notice is still consumed, so the reader
    // ends on its end tag and the caller can go on with the next notice.
    auto fail = [&firstError](const QString& text) {
        if (firstError.isEmpty())
            firstError = text;
    };
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Consumes the child up to its end tag, whatever its name, so unknown elements are passed
        // over and the loop resumes at the next sibling. Text inside nested elements is left out
        // instead of raising an error.
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (name == QLatin1String("ID")) {
            bool ok = false;
            const int value = text.toInt(&ok, 10);
            // toInt() also fails on overflow, so "0", "-5", an empty element and "99999999999" all
            // leave id alone and are reported.
            if (ok && value >= 1)
                id = value;
            else
                fail(quotedNoticeValue("ID must be a positive integer, not ", text));
        } else if (name == QLatin1String("ImageURL")) {
            imageUrl = QUrl(text, QUrl::TolerantMode);
        } else if (name == QLatin1String("hURL")) {
            hUrl = text;
        } else if (name == QLatin1String("Image2xResURL")) {
            image2xResUrl = QUrl(text, QUrl::TolerantMode);
        } else if (name == QLatin1String("hImage2xResURL")) {
            hImage2xResUrl = text;
        } else if (name == QLatin1String("ClickURL")) {
            clickUrl = QUrl(text, QUrl::TolerantMode);
        } else if (name == QLatin1String("hClickURL")) {
            hClickUrl = text;
        } else if (name == QLatin1String("StartDate")) {
            if (!readNoticeDate(text, &startDate))
                fail(quotedNoticeValue("StartDate is not a recognized date: ", text));
        } else if (name == QLatin1String("EndDate")) {
            if (!readNoticeDate(text, &endDate))
                fail(quotedNoticeValue("EndDate is not a recognized date: ", text));
        } else if (name == QLatin1String("ForProducts")) {
            if (!text.isEmpty()) {
                bool ok = false;
                const int value = text.toInt(&ok, 10);
                if (ok)
                    forProducts = value;
                else
                    fail(quotedNoticeValue("ForProducts must be an integer, not ", text));
            }
        } else if (name == QLatin1String("MinVersion")) {
            if (!readNoticeVersion(text, &minVersion))
                fail(quotedNoticeValue("MinVersion is not a version number: ", text));
        } else if (name == QLatin1String("MaxVersion")) {
            if (!readNoticeVersion(text, &maxVersion))
                fail(quotedNoticeValue("MaxVersion is not a version number: ", text));
        } else if (name == QLatin1String("Platform")) {
            const QString lower = text.toLower();
            if (lower.isEmpty())
                continue;
            if (lower == QLatin1String("all"))
                platform = 0;
            else if (lower == QLatin1String("win"))
                platform = 1;
            else if (lower == QLatin1String("mac"))
                platform = 2;
            else
                fail(quotedNoticeValue("Platform is not recognized: ", text));
        }
    }
    // Checked after the loop because the elements may come in any order. If the ID was present but
    // bad, its more exact message stands, since fail() ignores later ones.
    if (id < 1)
        fail(QStringLiteral("ID is missing"));
    if (!isAbsoluteHttpUrl(imageUrl))
        fail(QStringLiteral("ImageURL is missing or is not an absolute http(s) URL"));
    // Only presence is tested here. Whether a code matches its address is left to
    // ineligibilityReason(), which has the code table.
    if (hUrl.isEmpty())
        fail(QStringLiteral("hURL is missing"));
    if (error)
        *error = firstError;
    return firstError.isEmpty();
}

bool MNotification::isEligible(const MNotificationContext& context, QString* reason) const
{
    const QString why = ineligibilityReason(context);
    if (reason)
        *reason = why;
    return why.isEmpty();
}

QString MNotification::ineligibilityReason(const MNotificationContext& context) const
{
    // With a last shown ID of 7, notices up to 7 are refused and 8 passes, so a new notice needs a
    // higher ID than those before it.
    if (id <= context.lastShownId)
        return QStringLiteral("ID %1 is not above the last shown ID %2").arg(id).arg(context.lastShownId);
    if (!isAbsoluteHttpUrl(imageUrl))
        return QStringLiteral("Image URL is not an absolute http(s) URL");
    // Both ends are included: a notice whose start and end date are the same is valid for that one
    // day.
    if (context.today < startDate || context.today > endDate)
        return QStringLiteral("Today is outside %1 to %2")
            .arg(startDate.toString(Qt::ISODate), endDate.toString(Qt::ISODate));
    // ForProducts is a bit mask: 3 is 0x01 | 0x02 and matches editions 3 and 2. An unknown edition
    // has bit 0 and matches no mask, not even the default.
    if ((forProducts & notificationEditionBit(context.editionId)) == 0)
        return QStringLiteral("Not for this product (ForProducts = %1)").arg(forProducts);
    if (context.version.isOlderThan(minVersion) || context.version.isNewerThan(maxVersion))
        return QStringLiteral("For versions %1 to %2 only")
            .arg(minVersion.print(2).toQString(), maxVersion.print(2).toQString());
    if (platform != 0 && platform != context.platform)
        return QStringLiteral("For %1 only").arg(noticePlatformName(platform));
    const QString imageCode = notificationUrlCode(imageUrl, context.codeTable);
    if (hUrl != imageCode)
        return QStringLiteral("Wrong hash for image URL.  Should be ") + imageCode;
    // An absent optional address needs no code. One that is given must match even if this screen
    // will use the normal picture.
    if (!image2xResUrl.isEmpty()) {
        const QString code = notificationUrlCode(image2xResUrl, context.codeTable);
        if (hImage2xResUrl != code)
            return QStringLiteral("Wrong hash for 2x res image URL.  Should be ") + code;
    }
    if (!clickUrl.isEmpty()) {
        const QString code = notificationUrlCode(clickUrl, context.codeTable);
        if (hClickUrl != code)
            return QStringLiteral("Wrong hash for click URL.  Should be ") + code;
    }
    // Every address the notice makes us fetch or open stays on an allowed host over https.
    const QString notAllowed = QStringLiteral(" is not an https address on an allowed host");
    if (!isAllowedNotificationUrl(imageUrl, context))
        return QStringLiteral("Image URL") + notAllowed;
    if (!image2xResUrl.isEmpty() && !isAllowedNotificationUrl(image2xResUrl, context))
        return QStringLiteral("2x res image URL") + notAllowed;
    if (!clickUrl.isEmpty() && !isAllowedNotificationUrl(clickUrl, context))
        return QStringLiteral("Click URL") + notAllowed;
    return QString();
}

QUrl MNotification::imageUrlFor(double devicePixelRatio) const
{
    return !image2xResUrl.isEmpty() && devicePixelRatio >= 2.0 ? image2xResUrl : imageUrl;
}

QString notificationUrlCode(const QUrl& url, const MDigestCodeTable& table)
{
    // The code is taken over the URL's display form, which leaves out a password and may decode
    // percent escapes. Codes in the document must be computed over that same form, not over the
    // raw XML text.
    const QByteArray text = url.toDisplayString().toUtf8();
    return digestCodeOfBytes(reinterpret_cast<const unsigned char*>(text.constData()), int(text.size()), table)
        .toQString();
}

bool isAbsoluteHttpUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isAllowedNotificationUrl(const QUrl& url, const MNotificationContext& context)
{
    if (!isAbsoluteHttpUrl(url))
        return false;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host();
    // Loopback only lifts the demand for https; the host must still be found in the list below.
    if (scheme != QLatin1String("https") && !(context.plainLoopbackAllowed && isLoopbackHost(host)))
        return false;
    for (const QString& allowed : context.allowedHosts) {
        // The whole host name is compared, so a subdomain of a listed host does not match, and an
        // empty list refuses every address.
        if (allowed.compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int notificationEditionBit(int editionId)
{
    // The bits do not follow the order of the IDs (edition 1 is 0x40, edition 3 is 0x01), so they
    // cannot be computed by shifting.
    switch (editionId) {
    case 1:
        return 0x40;
    case 2:
        return 0x02;
    case 3:
        return 0x01;
    case 4:
        return 0x08;
    case 5:
        return 0x04;
    case 6:
        return 0x20;
    case 7:
        return 0x10;
    default:
        return 0;
    }
}
