#include "networksettings.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

namespace {

constexpr char timedOutProperty[] = "veltoTransferTimedOut";

QString networkSetting(const char* key, const char* fallback)
{
    const QString value = QSettings().value(QLatin1String(key)).toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

QPointer<QNetworkAccessManager>& networkManagerPointer()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

} // namespace

QString serviceApiUrl()
{
    return networkSetting("Network/ServiceApiUrl", "https://lumo.velto.invalid/");
}

QString webServiceUrl()
{
    return networkSetting("Network/WebServiceUrl", "https://www.velto.invalid/");
}

QString downloadUrl()
{
    return networkSetting("Network/DownloadUrl", "https://download.velto.invalid/");
}

int transferTimeoutMs()
{
    bool ok = false;
    const int value = QSettings().value(QStringLiteral("Network/TransferTimeoutMs")).toInt(&ok);
    return ok && value > 0 ? value : 30000;
}

QList<QSslCertificate> extraCaCertificates()
{
    const QString path = QSettings().value(QStringLiteral("Network/ExtraCaCertificates")).toString();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.read(1 << 20), QSsl::Pem);
}

QNetworkAccessManager* applicationNetworkManager()
{
    return networkManagerPointer();
}

void setApplicationNetworkManager(QNetworkAccessManager* manager)
{
    networkManagerPointer() = manager;
}

void prepareNetworkRequest(QNetworkRequest& request)
{
    const QList<QSslCertificate> extra = extraCaCertificates();
    if (extra.isEmpty())
        return;
    QSslConfiguration configuration = request.sslConfiguration();
    configuration.addCaCertificates(extra);
    request.setSslConfiguration(configuration);
}

void watchTransferTimeout(QNetworkReply* reply)
{
    if (!reply)
        return;
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(transferTimeoutMs());
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    auto restart = [timer](qint64, qint64) { timer->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start();
}

int replyErrorCode(const QNetworkReply* reply)
{
    if (!reply)
        return QNetworkReply::UnknownNetworkError;
    if (reply->property(timedOutProperty).toBool())
        return QNetworkReply::TimeoutError;
    return reply->error();
}

qint64 updatePackageMaxBytes()
{
    bool ok = false;
    const qint64 value = QSettings().value(QStringLiteral("Network/UpdatePackageMaxBytes")).toLongLong(&ok);
    return ok && value > 0 ? value : qint64(512) * 1024 * 1024;
}
