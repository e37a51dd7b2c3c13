#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkReply;

// Follows one reply through its phases and keeps progress samples for its current speed. Never
// owns or deletes the reply. GUI thread only.
class MNetworkReplyInfo : public QObject
{
    Q_OBJECT
public:
    enum State { Connecting = 0, Uploading = 1, Waiting = 2, Downloading = 3, Finished = 4 };
    Q_ENUM(State)

    // (bytes, elapsed ms), oldest first.
    using Sample = QPair<qint64, qint64>;

    MNetworkReplyInfo(QNetworkReply* reply, QObject* parent);

    State state() const { return m_state; }
    const QList<Sample>& samples() const { return m_samples; }
    QString stateText() const;
    static QString stateText(int state);
    // Bytes per second over about the last 1.5 seconds; -1 when unknown.
    qint64 currentSpeed() const;
    // The speed of samples as seen at now (ms); -1 when unknown.
    static qint64 speedOfSamples(const QList<Sample>& samples, qint64 now);
    // "2.0 KB/s" while uploading or downloading at a known speed, else "".
    QString speedText() const;

    // Replaces the clock of the samples (elapsed ms); for tests.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void stateChanged(MNetworkReplyInfo::State state);

public slots:
    bool writeToFile(const QString& path);
    void replyUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void replyMetaDataChanged();
    void replyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void replyFinished();

private:
    qint64 now() const;
    void setState(State state);

    QNetworkReply* m_reply = nullptr;
    QElapsedTimer m_timer;
    std::function<qint64()> m_clock;
    QList<Sample> m_samples;
    State m_state = Connecting;
};

// "0 B", "1023 B", "1.0 KB", "1.5 MB" ... up to "EB"; not translated.
QString byteSizeText(qint64 bytes);
// English name of a QNetworkReply::NetworkError code; not translated.
QString networkErrorName(int code);
// No network error and HTTP status 200.
bool replySucceeded(QNetworkReply* reply);
// The finished reply's body as lines of at most 2047 bytes, line ends removed; empty while the
// reply runs.
QStringList readReplyLines(QNetworkReply* reply);
// A body already read, as the same lines.
QStringList readLines(const QByteArray& body);
