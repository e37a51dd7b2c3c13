#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>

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
// The longest each kind of transfer may take in all, progress or not.
constexpr int shortTransferDeadlineMs = 2 * 60 * 1000;        // manifests, notifications, feedback
constexpr int serviceTransferDeadlineMs = 10 * 60 * 1000;     // the online service, uploads included
constexpr int packageTransferDeadlineMs = 3 * 60 * 60 * 1000; // installer packages
// "Network/TransferDeadlineMs": when positive, the deadline of every transfer in place of its own
// (defaultMs).
int transferDeadlineMs(int defaultMs);
// "Network/ServiceReplyMaxBytes": the largest reply of the online service that is read (4 MiB).
qint64 serviceReplyMaxBytes();
// The feedback service answers with a short acknowledgement, never read.
constexpr qint64 feedbackReplyMaxBytes = 64 * 1024;
// The certificates of the PEM file named by "Network/ExtraCaCertificates" (none without one).
QList<QSslCertificate> extraCaCertificates();

// The program's network manager, reachable below the application shell; null until set.
QNetworkAccessManager* applicationNetworkManager();
void setApplicationNetworkManager(QNetworkAccessManager* manager);

// Trusts the extra CA certificates besides the system's for this request.
void prepareNetworkRequest(QNetworkRequest& request);
// Ends the reply as timed out when it makes no progress for transferTimeoutMs or is not done within
// transferDeadlineMs (deadlineMs); with maxBytes >= 0, ends it as too large as soon as its body,
// announced or received, exceeds maxBytes, the body being collected meanwhile (collectReplyBody).
// An end at the deadline or the cap is logged.
void watchTransfer(QNetworkReply* reply, int deadlineMs, qint64 maxBytes = -1);
// Lets the reply hold at most bytes unread: past that the transfer waits for the reader. A request
// of the reply that starts later (a POST, each redirect) has the size before it reads a byte; one
// that already runs (a GET) may have read on without it meanwhile, which getWithReadBuffer avoids.
// Set again when the headers come.
void setReplyReadBuffer(QNetworkReply* reply, qint64 bytes);
// Sends a GET whose reply holds at most bytes unread from its first byte on: the network thread
// has the size before it reads anything. Called from the main thread; elsewhere the size is set
// as by setReplyReadBuffer.
QNetworkReply* getWithReadBuffer(QNetworkAccessManager* manager, const QNetworkRequest& request, qint64 bytes);
// What a capped reply may hold unread (collectReplyBody reads it in chunks of this size).
constexpr qint64 replyReadBufferBytes = 64 * 1024;
// Takes a capped reply's body as it arrives, a chunk at a time through a small read buffer, so
// that no more than maxBytes of it is ever held however long it runs. Past maxBytes the body is
// dropped and tooLarge runs (it ends the reply).
void collectReplyBody(QNetworkReply* reply, qint64 maxBytes, std::function<void()> tooLarge);
// The body collected so far with what still waits unread; for a reply without a collector, up to
// maxBytes + 1 bytes read from it.
QByteArray takeReplyBody(QNetworkReply* reply, qint64 maxBytes);
// The reply's error code, with QNetworkReply::TimeoutError for a reply the watch ended for time (Qt
// reports such an abort as a cancellation).
int replyErrorCode(const QNetworkReply* reply);
// "The reply is larger than <maxBytes> bytes".
QString replyTooLargeText(qint64 maxBytes);
// Why the reply failed, for a person: what the watch ended it for, else the network error's name.
QString replyErrorText(const QNetworkReply* reply);
// "Network/UpdatePackageMaxBytes": the largest installer package a download keeps.
qint64 updatePackageMaxBytes();
