#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Every address the program talks to and every limit of its transfers is a setting ("Network/...")
// whose default is the program's own address.
QString serviceApiUrl();      // "Network/ServiceApiUrl": the online service
QString webServiceUrl();      // "Network/WebServiceUrl": feedback, update manifests, notifications
QString downloadUrl();        // "Network/DownloadUrl": installer packages
// "Network/TransferTimeoutMs": a transfer that makes no progress for this long is ended.
int transferTimeoutMs();
// The certificates of the PEM file named by "Network/ExtraCaCertificates" (none without one).
QList<QSslCertificate> extraCaCertificates();

// The program's network manager, reachable below the application shell; null until set.
QNetworkAccessManager* applicationNetworkManager();
void setApplicationNetworkManager(QNetworkAccessManager* manager);

// Trusts the extra CA certificates besides the system's for this request.
void prepareNetworkRequest(QNetworkRequest& request);
// Ends the reply as timed out when it makes no progress for transferTimeoutMs.
void watchTransferTimeout(QNetworkReply* reply);
// The reply's error code, with QNetworkReply::TimeoutError for a reply the watch ended (Qt reports
// such an abort as a cancellation).
int replyErrorCode(const QNetworkReply* reply);
// "Network/UpdatePackageMaxBytes": the largest installer package a download keeps.
qint64 updatePackageMaxBytes();
