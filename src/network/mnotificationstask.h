#pragma once

#include "mnotification.h"
#include "mprograminfo.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkReply;

// Fetches the notifications document from the maker's web service, picks the eligible notice with
// the smallest ID and downloads its picture. GUI thread only; started once.
class MNotificationsTask : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        NotFinished = 0,
        CannotConnect = 1,
        XmlInvalid = 2,
        NothingToShow = 3,
        ImageUnavailable = 4,
        Success = 5
    };
    Q_ENUM(Outcome)

    // A longer document is invalid; its transfer is ended once it passes this.
    static constexpr qint64 documentByteCap = 256 * 1024;
    // A longer picture is unavailable; likewise ended.
    static constexpr qint64 imageByteCap = 4 * 1024 * 1024;
    // The largest picture side decoded, in pixels.
    static constexpr int imageSideCap = 4096;

    explicit MNotificationsTask(QObject* parent);
    ~MNotificationsTask() override;

    void start();

    Outcome outcome() const { return m_outcome; }
    const QPixmap& image() const { return m_image; }
    const MNotification& notification() const { return m_notification; }
    QUrl clickUrl() const { return m_notification.clickUrl; }

    // "CannotConnect" ... "Success"; "" for 0 and anything else.
    static QString outcomeName(int outcome);

    // Reads a whole document. False, with error set and no notices, for a document that is not a
    // notifications document; malformed notices are left out and described in skipped.
    static bool parseDocument(const QByteArray& xml, QList<MNotification>* notices, QString* error,
                              QStringList* skipped);

    // The hosts a notice may name: "Notifications/AllowedHosts" (a list, or names separated by
    // blanks or commas); without the setting, the web service's host.
    static QStringList allowedHosts();

    // A PNG or JPEG picture of at most imageSideCap pixels a side; null for anything else.
    static QImage readPicture(const QByteArray& bytes);

    // Name and version notices are tested against; the running program's unless replaced.
    MProgramInfo& programInfo() { return m_programInfo; }

    // The day the task calls today; the real date unless a test set another (an invalid date
    // brings the real one back).
    static QDate today();
    static void setToday(const QDate& date);
    // The device pixel ratio the picture is chosen for; the main window's screen's unless a test
    // set one (0 brings that back).
    static double devicePixelRatio();
    static void setDevicePixelRatio(double ratio);

signals:
    void finished();

private:
    void documentReplyFinished();
    void imageReplyFinished(bool doubleResolution);
    void finish(Outcome outcome);
    QNetworkReply* sendRequest(const QUrl& url, const char* purpose, qint64 byteCap);

    MNotification m_notification;
    QPixmap m_image;
    Outcome m_outcome = NotFinished;
    MDigestCodeTable m_codeTable;
    MProgramInfo m_programInfo;
    QPointer<QNetworkReply> m_reply;
    bool m_tooLarge = false;
};
