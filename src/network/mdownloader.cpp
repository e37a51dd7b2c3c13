/*
 * Follows one network reply to its end and turns the outcome into Accepted or Rejected. Progress
 * and error signals rewrite the labels and the bar, while replyFinished settles the result. exec
 * waits first in short local event loops and, once showDelay has passed, in QDialog::exec;
 * transferEnded ends the first kind of wait, done the second. The reply stays the caller's: it is
 * not deleted here and must outlive the dialog.
 */
#include "mdownloader.h"

#include "networksettings.h"
#include "ui_mdownloader.h"

#include <QAuthenticator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

#include <algorithm>

// m_replyInfo connects to the reply in its own constructor, before the connections below. Qt calls
// slots in connection order, so showProgress finds the newest sample already counted in the speed.
MDownloader::MDownloader(QNetworkReply* reply, QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(new Ui::MDownloader)
    , m_reply(reply)
    , m_replyInfo(reply, nullptr)
{
    m_ui->setupUi(this);
    m_ui->okButton->hide();
    // An empty range makes the bar a busy indicator until a total is known.
    m_ui->progressBar->setRange(0, 0);
    m_ui->status->setText(tr("Connecting..."));
    m_ui->details->setText(QString());
    if (!reply)
        return;
    if (QNetworkAccessManager* manager = reply->manager())
        connect(manager, &QNetworkAccessManager::authenticationRequired, this, &MDownloader::authenticate);
    connect(reply, &QNetworkReply::uploadProgress, this, &MDownloader::replyUploadProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &MDownloader::replyDownloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &MDownloader::replyError);
    connect(reply, &QNetworkReply::sslErrors, this, &MDownloader::replySslErrors);
    connect(reply, &QNetworkReply::finished, this, &MDownloader::replyFinished);
}

MDownloader::~MDownloader()
{
    delete m_ui;
}

int MDownloader::exec()
{
    // Without a reply, or with one that already ended, there is nothing to wait for.
    if (!m_reply) {
        transferFinished = true;
        return Rejected;
    }
    // A reply that ended before the connections were made will not emit finished again, so its end
    // is handled here.
    if (m_reply->isFinished() && !transferFinished)
        replyFinished();

    QElapsedTimer timer;
    timer.start();
    while (!transferFinished) {
        if (showDelay >= 0 && timer.elapsed() >= showDelay)
            return QDialog::exec();
        // User input stays queued while the window is invisible. Each turn lasts at most 100 ms,
        // and less near the deadline: with showDelay 2000 and 1950 ms gone, wait is 50.
        QEventLoop loop;
        connect(this, &MDownloader::transferEnded, &loop, &QEventLoop::quit);
        qint64 wait = 100;
        if (showDelay >= 0)
            wait = std::clamp<qint64>(showDelay - timer.elapsed(), 0, 100);
        QTimer::singleShot(int(wait), &loop, &QEventLoop::quit);
        if (!transferFinished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return result();
}

void MDownloader::authenticate(QNetworkReply*, QAuthenticator*)
{
}

void MDownloader::replyEncrypted()
{
}

void MDownloader::replyUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    showProgress(bytesSent, bytesTotal, tr("Sending request..."));
}

void MDownloader::replyMetaDataChanged()
{
}

void MDownloader::replyReadyRead()
{
}

void MDownloader::replyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    showProgress(bytesReceived, bytesTotal, tr("Downloading..."));
}

void MDownloader::showProgress(qint64 bytes, qint64 total, const QString& status)
{
    // The percentage is an integer division: 1536 of 4096 bytes gives "1.5 KB / 4.0 KB (37%)". A
    // total of zero or less means unknown, so only the count is shown and the bar stays busy.
    QString text;
    if (total > 0)
        text = tr("%1 / %2 (%3%)").arg(byteSizeText(bytes), byteSizeText(total)).arg(bytes * 100 / total);
    else
        text = tr("%1").arg(byteSizeText(bytes));
    const QString speed = m_replyInfo.speedText();
    if (!speed.isEmpty())
        text += tr(" at ") + speed;
    m_ui->progressBar->setMinimum(0);
    if (total > 0) {
        m_ui->progressBar->setMaximum(int(total));
        m_ui->progressBar->setValue(int(bytes));
    } else {
        m_ui->progressBar->setMaximum(0);
    }
    m_ui->status->setText(status);
    m_ui->details->setText(text);
}

void MDownloader::replyError(QNetworkReply::NetworkError)
{
    m_ui->status->setText(tr("Error"));
    m_ui->details->setText(m_reply ? m_reply->errorString() : QString());
}

void MDownloader::replySslErrors(const QList<QSslError>& errors)
{
    QStringList texts;
    for (const QSslError& error : errors)
        texts.append(error.errorString());
    m_ui->details->setText(texts.join(QLatin1Char('\n')));
    m_ui->status->setText(tr("SSL Error"));
}

void MDownloader::replyReadChannelFinished()
{
}

bool MDownloader::replyFailed() const
{
    return !m_reply || replyErrorCode(m_reply) != QNetworkReply::NoError;
}

void MDownloader::replyFinished()
{
    // exec can call this directly as well as the signal, so only the first call counts.
    if (transferFinished)
        return;
    transferFinished = true;
    m_ui->cancelButton->hide();
    m_ui->okButton->show();
    const bool failed = replyFailed();
    if (failed) {
        m_ui->status->setText(tr("Error"));
        m_ui->details->setText(replyErrorText(m_reply));
    } else {
        m_ui->status->setText(tr("Done"));
        m_ui->details->setText(QString());
    }
    if (autoClose)
        done(failed ? Rejected : Accepted);
    emit transferEnded();
}

void MDownloader::on_cancelButton_clicked()
{
    // abort makes the reply emit finished, so Cancel reaches replyFinished as a failed transfer.
    if (m_reply)
        m_reply->abort();
}

void MDownloader::on_okButton_clicked()
{
    done(replyFailed() ? Rejected : Accepted);
}
