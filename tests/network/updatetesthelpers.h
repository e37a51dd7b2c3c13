#pragma once

// Shared pieces of the update tests: a web server with the edition's manifest and a download server
// with the packages, on loopback, and a check run to its end.

#include "mpreferences.h"
#include "mupdatepackagedownload.h"
#include "mwinupdatechecktask.h"
#include "networktesthelpers.h"

#include <QCryptographicHash>
#include <QSignalSpy>

// The SHA-256 of bytes in lower-case hex, as a manifest names it.
inline QByteArray updateTestDigestHex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct UpdateServers
{
    // tls: both servers speak HTTPS with the test CA trusted; otherwise plain loopback under
    // "UseHttps" 2.
    explicit UpdateServers(bool tls = false)
        : web(tls)
        , download(tls)
    {
        savedUseHttps = MPreferences::global().useHttps;
        savedLastCheck = MPreferences::global().lastUpdateCheck;
        MPreferences::global().useHttps = tls ? 0 : 2;
        if (tls)
            QSettings().setValue(QStringLiteral("Network/ExtraCaCertificates"), LoopbackServer::caCertificatePath());
        web.start();
        download.start();
        QSettings settings;
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), web.baseUrl());
        settings.setValue(QStringLiteral("Network/DownloadUrl"), download.baseUrl());
        MWinUpdateCheckTask::setToday(QDate(2026, 3, 10));
    }
    ~UpdateServers()
    {
        MPreferences::global().useHttps = savedUseHttps;
        MPreferences::global().setLastUpdateCheck(savedLastCheck);
        MWinUpdateCheckTask::setToday(QDate());
        QSettings settings;
        for (const char* key : {"Network/DownloadUrl", "Network/UpdatePackageMaxBytes", "Update/InstallerProgram"})
            settings.remove(QLatin1String(key));
        MUpdatePackageDownload::removeEarlierDownloads();
    }

    static QByteArray manifestPath() { return runningProgramInfo().updateManifestPath.toLatin1(); }

    void serveManifest(const QByteArray& body, int status = 200)
    {
        LoopbackResponse response;
        response.status = status;
        response.contentType = "text/plain";
        response.body = body;
        web.route(manifestPath(), response);
    }

    // A manifest of version, web path, download path, ARM64 path and the x64 package's digest,
    // with the package served on both hosts.
    void servePackage(const QByteArray& version, const QByteArray& package, const QByteArray& digestLine)
    {
        serveManifest(version + "\n/web/pkg.msi\n/dl/pkg.msi\n\n" + digestLine + "\n");
        LoopbackResponse response;
        response.contentType = "application/octet-stream";
        response.body = package;
        web.route("/web/pkg.msi", response);
        download.route("/dl/pkg.msi", response);
    }

    int manifestRequests() const
    {
        int count = 0;
        for (const LoopbackRequest& request : web.requests())
            count += request.path == manifestPath() ? 1 : 0;
        return count;
    }

    NetworkTestScope scope;
    LoopbackServer web;
    LoopbackServer download;
    int savedUseHttps = 0;
    QDate savedLastCheck;
};

// Starts the check and waits for its end.
inline MWinUpdateCheckTask::Outcome runUpdateCheck(MWinUpdateCheckTask& task)
{
    QSignalSpy spy(&task, &MWinUpdateCheckTask::finished);
    task.start();
    if (spy.isEmpty())
        spy.wait(10000);
    return task.outcome();
}
