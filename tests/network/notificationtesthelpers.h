#pragma once

// Shared pieces of the notification tests: the test code table and its settings, pictures made
// here, notices written as XML, and a loopback web service with a notifications document.

#include "digestcode.h"
#include "mnotification.h"
#include "mnotificationstask.h"
#include "mpreferences.h"
#include "networktesthelpers.h"
#include "sharedconstants.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

inline const QByteArray notificationTestAlphabet = "ZD7EP5VIRN41JOTQXUGF2Y80B3SAMWK";

// The standard constants, each changed by a multiple of the golden ratio's bits.
inline Sha256RoundConstants notificationTestConstants()
{
    Sha256RoundConstants constants = sha256StandardRoundConstants();
    for (std::size_t i = 0; i < constants.size(); ++i)
        constants[i] ^= std::uint32_t(0x9e3779b9u * std::uint32_t(i + 1));
    return constants;
}

inline MDigestCodeTable notificationTestTable()
{
    return MDigestCodeTable{notificationTestConstants(), notificationTestAlphabet};
}

inline QString notificationTestConstantsText(QChar separator = QLatin1Char(' '))
{
    QStringList parts;
    for (std::uint32_t value : notificationTestConstants())
        parts << QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
    return parts.join(separator);
}

inline void installNotificationTestTable()
{
    QSettings settings;
    settings.setValue(QLatin1String(digestRoundConstantsKey), notificationTestConstantsText());
    settings.setValue(QLatin1String(digestAlphabetKey), QString::fromLatin1(notificationTestAlphabet));
}

inline QString notificationTestCode(const QString& url)
{
    return notificationUrlCode(QUrl(url), notificationTestTable());
}

// A picture drawn here, encoded in format ("PNG" or "JPG").
inline QByteArray notificationTestPicture(const QSize& size, const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 240, 200));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(30, 60, 140), 3));
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    painter.drawLine(0, 0, size.width(), size.height());
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One "Notification" element from element name and text pairs, written in this order.
inline QByteArray notificationTestElement(const QList<QPair<QString, QString>>& fields)
{
    QByteArray xml = "  <Notification>\n";
    for (const auto& [name, text] : fields)
        xml += "    <" + name.toUtf8() + ">" + text.toHtmlEscaped().toUtf8() + "</" + name.toUtf8() + ">\n";
    return xml + "  </Notification>\n";
}

inline QByteArray notificationTestDocument(const QByteArray& notices)
{
    return "<?xml version=\"1.0\"?>\n<CurrentNotifications>\n" + notices + "</CurrentNotifications>\n";
}

// A loopback web service that serves the notifications document, with the test code table, the
// loopback host allowed, a fixed today and no notice received yet.
struct NotificationServer
{
    static inline const QDate today{2026, 3, 10};

    NotificationServer()
    {
        savedUseHttps = MPreferences::global().useHttps;
        MPreferences::global().useHttps = 2;
        server.start();
        QSettings settings;
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), server.baseUrl());
        settings.setValue(QStringLiteral("Notifications/AllowedHosts"), QStringLiteral("127.0.0.1"));
        settings.remove(QLatin1String(lastNotificationReceivedKey));
        installNotificationTestTable();
        MNotificationsTask::setToday(today);
        MNotificationsTask::setDevicePixelRatio(1.0);
    }
    ~NotificationServer()
    {
        MPreferences::global().useHttps = savedUseHttps;
        MNotificationsTask::setToday(QDate());
        MNotificationsTask::setDevicePixelRatio(0.0);
        QSettings settings;
        for (const char* key : {"Notifications/AllowedHosts", digestRoundConstantsKey, digestAlphabetKey,
                                lastNotificationReceivedKey, "Defaults/NextNotificationCheck"})
            settings.remove(QLatin1String(key));
    }

    QString url(const char* path) const { return server.baseUrl() + QLatin1String(path).mid(1); }

    // A notice of this id whose picture is at path, with its code; extra fields follow.
    QByteArray notice(int id, const char* path, const QList<QPair<QString, QString>>& extra = {}) const
    {
        QList<QPair<QString, QString>> fields{{QStringLiteral("ID"), QString::number(id)},
                                              {QStringLiteral("ImageURL"), url(path)},
                                              {QStringLiteral("hURL"), notificationTestCode(url(path))}};
        return notificationTestElement(fields + extra);
    }

    void serveDocument(const QByteArray& body, int status = 200)
    {
        LoopbackResponse response;
        response.status = status;
        response.contentType = "application/xml";
        response.body = body;
        server.route("/notifications/notifications.xml", response);
    }

    void servePicture(const QByteArray& path, const QByteArray& bytes, const QByteArray& type = "image/png")
    {
        LoopbackResponse response;
        response.contentType = type;
        response.body = bytes;
        server.route(path, response);
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const LoopbackRequest& request : server.requests())
            paths << QString::fromLatin1(request.path);
        return paths;
    }

    static int lastReceived() { return QSettings().value(QLatin1String(lastNotificationReceivedKey), 0).toInt(); }
    static QDate nextCheck()
    {
        MPreferences::global().reloadNextNotificationCheck();
        return MPreferences::global().nextNotificationCheck;
    }

    NetworkTestScope scope;
    LoopbackServer server;
    int savedUseHttps = 0;
};

// Starts the task and waits for its end.
inline MNotificationsTask::Outcome runNotificationsTask(MNotificationsTask& task)
{
    QSignalSpy spy(&task, &MNotificationsTask::finished);
    task.start();
    if (spy.isEmpty())
        spy.wait(10000);
    return task.outcome();
}
