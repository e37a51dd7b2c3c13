#pragma once

#include "digestcode.h"
#include "mversion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

class QXmlStreamReader;

// What a notice is tested against.
struct MNotificationContext
{
    int editionId = 0;
    MVersion version;
    // 1 Windows, 2 Mac; this program always says 1.
    int platform = 1;
    QDate today;
    int lastShownId = 0;
    // The code table the addresses' codes are computed with.
    MDigestCodeTable codeTable;
    // Hosts a notice's picture and click addresses may name (compared without case).
    QStringList allowedHosts;
    // Plain http to a loopback host is accepted too ("UseHttps" 2).
    bool plainLoopbackAllowed = false;
};

// One notice of the notifications document.
class MNotification
{
public:
    MNotification() { reset(); }

    void reset();
    // Reads the "Notification" element the reader stands on, up to its end. False, with the first
    // problem in error, when the notice is malformed.
    bool read(QXmlStreamReader& reader, QString* error);
    // True when the notice may be shown; otherwise reason says why (it is cleared when eligible).
    bool isEligible(const MNotificationContext& context, QString* reason) const;
    // The double-resolution picture at a ratio of 2 or more when there is one, else the normal one.
    QUrl imageUrlFor(double devicePixelRatio) const;

    int id = 0;
    QUrl imageUrl;
    QString hUrl;
    QUrl image2xResUrl;
    QString hImage2xResUrl;
    QUrl clickUrl;
    QString hClickUrl;
    QDate startDate;
    QDate endDate;
    int forProducts = 0;
    MVersion minVersion;
    MVersion maxVersion;
    // 0 all, 1 Windows, 2 Mac.
    int platform = 0;

private:
    QString ineligibilityReason(const MNotificationContext& context) const;
};

// The short digest code of a URL's display text in UTF-8.
QString notificationUrlCode(const QUrl& url, const MDigestCodeTable& table);
// Valid, with the scheme http or https (any case) and a host.
bool isAbsoluteHttpUrl(const QUrl& url);
// An address a notice may use: https (or http to a loopback host when the context allows it) to a
// host of the allow-list.
bool isAllowedNotificationUrl(const QUrl& url, const MNotificationContext& context);
// The bit of an edition in ForProducts; 0 for an unknown edition.
int notificationEditionBit(int editionId);
