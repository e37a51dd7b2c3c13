/*
 * Appends levelled records to a text file, cuts the oldest lines when the file outgrows its cap,
 * and feeds Qt's own messages into the same log. A record copies its prefix and path under one
 * mutex, then is written and counted under a recursive one that also covers the cut. Where both
 * are held, the write mutex is taken first. A per-thread counter ends chains of records that cause
 * further records. At start-up setApplication must precede startApplicationLog, which sets the
 * path on whichever log is current.
 */
#include "mlogfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>

namespace {

// Records in progress on this thread: a record may cause one nested record (its own failure
// report, or a toolkit message raised while it writes), never a deeper chain.
thread_local int recordsInProgress = 0;

std::atomic<MLogFile*> applicationLog{nullptr};

// Counts by scope, so every early return in add lowers the counter again.
struct InProgress
{
    InProgress() { ++recordsInProgress; }
    ~InProgress() { --recordsInProgress; }
};

} // namespace

MLogFile::MLogFile(const CString& path, int minLevel, int timeStamp)
    : m_path(path)
    , m_minLevel(minLevel)
    , m_timeStamp(timeStamp)
{
}

MLogFile* MLogFile::application()
{
    if (MLogFile* log = applicationLog.load(std::memory_order_acquire))
        return log;
    // Built on first use with an empty path, which makes add return before it touches any file.
    static MLogFile standIn(CString(), 1, 1);
    return &standIn;
}

void MLogFile::setApplication(MLogFile* log)
{
    applicationLog.store(log, std::memory_order_release);
}

const char* MLogFile::levelTag(int level)
{
    switch (level) {
    case 0:
        return "(D) ";
    case 1:
        return "(I) ";
    case 2:
        return "(W) ";
    case 3:
        return "(!) ";
    default:
        return "    ";
    }
}

CString MLogFile::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

void MLogFile::setPath(const CString& path)
{
    QMutexLocker writeLock(&m_writeMutex);
    // The count and size describe the old file, so both are forgotten and the next record counts
    // the new one.
    m_lineCount = -1;
    m_knownSize = -1;
    QMutexLocker lock(&m_mutex);
    m_path = path;
}

CString MLogFile::prefix() const
{
    QMutexLocker lock(&m_mutex);
    return m_prefix;
}

void MLogFile::appendToPrefix(const CString& text)
{
    QMutexLocker lock(&m_mutex);
    m_prefix += text;
}

int MLogFile::removeFromPrefix(const CString& text)
{
    // An empty text counts as removed, so a caller that appended nothing gets no warning.
    if (text.isEmpty())
        return 1;
    CString prefix;
    {
        QMutexLocker lock(&m_mutex);
        if (m_prefix.endsWith(text.data())) {
            m_prefix.dropLast(text.length());
            return 1;
        }
        prefix = m_prefix;
    }
    // Logged only after the lock is released: the application's log may be this very object, and
    // add takes the same non-recursive mutex.
    application()->addFormatted(2, "%s: Unable to find '%s' at end of '%s'", "MLogFile::removeFromPrefix",
        text.data(), prefix.data());
    return 0;
}

int MLogFile::addFormatted(int level, const char* format, ...)
{
    // Tested here as well as in add, to skip the formatting of a record that would be dropped.
    if (level < m_minLevel)
        return 1;
    CString text;
    va_list args;
    va_start(args, format);
    text.formatArgs(format, args);
    va_end(args);
    return add(level, text, 1);
}

void MLogFile::reportFailure(int reportFailures, const char* format, ...)
{
    if (!reportFailures)
        return;
    CString text;
    va_list args;
    va_start(args, format);
    text.formatArgs(format, args);
    va_end(args);
    // Passing 0 keeps a failure to write this report from being reported in turn.
    add(3, text, 0);
}

int MLogFile::add(int level, CString text, int reportFailures)
{
    if (level < m_minLevel)
        return 1;
    // The count covers all logs on this thread: a record and one nested record pass, a third is
    // dropped.
    if (recordsInProgress >= 2)
        return 0;
    InProgress inProgress;

    // Only newlines at the ends go; those inside the text stay, so one record can fill several
    // lines.
    text.trimTrailing('\n');
    text.trimLeading('\n');
    CString line(levelTag(level));
    CString path;
    {
        QMutexLocker lock(&m_mutex);
        line += m_prefix;
        path = m_path;
    }
    line += text;
    line += '\n';

    if (path.isEmpty())
        return 1;

    // Must be recursive, because reportFailure calls add again and enforceMaxFileLength locks
    // again, both on this thread with the lock held.
    QMutexLocker writeLock(&m_writeMutex);
    const QString filePath = path.toQString();
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        reportFailure(reportFailures, "Failed to create path: %s", CString(folder).data());
        return 0;
    }

    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        reportFailure(reportFailures, "%s: Error opening file (%s: %s) to record '%s'", "MLogFile::add", path.data(),
            CString(file.errorString()).data(), line.data());
        return 0;
    }
    if (m_timeStamp) {
        const CString stamp(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy hh:mm:ss  ")));
        line = stamp + line;
    }
    // Taken before the write: if it differs from m_knownSize, something else changed the file and
    // the kept count no longer holds.
    const qint64 sizeBefore = file.size();
    file.seek(sizeBefore);
    const bool whole = file.write(line.data(), line.length()) == line.length() && file.flush();
    if (m_lineCount >= 0 && whole && sizeBefore == m_knownSize) {
        m_lineCount += qsizetype(std::count(line.data(), line.data() + line.length(), '\n'));
        // Read back from the file instead of adding the record's length, since text mode may write
        // more than one byte per newline.
        m_knownSize = file.size();
    } else {
        // Unknown makes enforceMaxFileLength below recount the file at once.
        m_lineCount = -1;
    }
    file.close();

    enforceMaxFileLength(reportFailures);
    return 1;
}

void MLogFile::enforceMaxFileLength(int reportFailures)
{
    QMutexLocker writeLock(&m_writeMutex);
    // The cheap path for nearly every record: a known count within the cap needs no read.
    if (m_lineCount >= 0 && m_lineCount <= m_maxLines)
        return;
    const CString path = this->path();
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_lineCount = -1;
        reportFailure(reportFailures, "%s: Error opening file to count number of lines (%s: %s)",
            "MLogFile::enforceMaxFileLength", path.data(), CString(file.errorString()).data());
        return;
    }
    const QByteArray content = file.readAll();
    const qint64 size = file.size();
    file.close();

    const qsizetype lines = content.count('\n');
    m_lineCount = lines;
    m_knownSize = size;
    if (lines <= m_maxLines)
        return;

    // Stays unknown unless the rewrite below succeeds in full, so a failed one leads to a recount.
    m_lineCount = -1;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        reportFailure(reportFailures, "%s: Error opening file to rewrite with fewer lines (%s: %s)",
            "MLogFile::enforceMaxFileLength", path.data(), CString(file.errorString()).data());
        return;
    }
    const QByteArray marker = "...Beginning has been removed...\n" + QByteArray(32, '-') + '\n';
    // A tenth of the cap is cut beyond it, so the next cut is that many records away.
    const qsizetype kept = std::max<qsizetype>(1, m_maxLines - m_maxLines / 10);
    // With a cap of 10000 and 10001 lines, kept is 9000 and cut is 1001.
    qsizetype cut = lines - kept;
    qsizetype index = -1;
    // Ends with index on the newline of the last line to drop; the tail starts one past it.
    while (cut > 0) {
        index = content.indexOf('\n', index + 1);
        --cut;
    }
    const qint64 tail = content.size() - index - 1;
    const bool whole = file.write(marker) == marker.size()
                       && file.write(content.constData() + index + 1, tail) == tail && file.flush();
    if (whole) {
        // The marker text adds two lines, so a cap of 10000 leaves 9002.
        m_lineCount = 2 + kept;
        m_knownSize = file.size();
    }
    file.close();
}

QtMessageHandler installLogMessageHandler()
{
    return qInstallMessageHandler(logQtMessage);
}

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message that cannot get the lock within 20 ms is dropped, so the handler does not stall
    // its thread for long.
    static QMutex handlerMutex;
    if (!handlerMutex.tryLock(20))
        return;

    const QString fileName = context.file ? QFileInfo(QString::fromUtf8(context.file)).fileName() : QString();
    const int line = context.line;
    QString text;
    if (fileName.isEmpty())
        text = line < 1 ? message : QStringLiteral("%1    (line %2)").arg(message).arg(line);
    else if (line >= 1)
        text = QStringLiteral("%1    (%2:%3)").arg(message, fileName).arg(line);
    else
        text = QStringLiteral("%1    (%2)").arg(message, fileName);

    // A name starting with q is taken as Qt's own: the source file's name or, without one, the
    // message text.
    auto startsWithQ = [](const QString& s) { return s.startsWith(QLatin1Char('q')) || s.startsWith(QLatin1Char('Q')); };
    const bool fromToolkit = fileName.isEmpty() ? startsWithQ(message) : startsWithQ(fileName);
    // Released before logging, so a Qt message raised during the write can enter here; add's
    // nesting limit then bounds it.
    handlerMutex.unlock();

    MLogFile* log = MLogFile::application();
    const CString record(text);
    switch (type) {
    case QtDebugMsg:
        // At the default minimum level of 1, Qt's debug messages are kept while the program's own
        // are skipped.
        log->add(fromToolkit ? 1 : 0, record, 0);
        break;
    case QtInfoMsg:
        log->add(1, record, 0);
        break;
    case QtWarningMsg:
        log->add(2, record, 0);
        break;
    case QtCriticalMsg:
        // Logged, not fatal: ending here would lose the teacher's unsaved assignment.
        log->add(3, record, 0);
        break;
    case QtFatalMsg:
        // Qt aborts the program once the handler returns from a fatal message, so the record has
        // to be written by then.
        log->add(3, record, 0);
        break;
    }
}

QString logFilePathInFolder(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("debug.log");
}

void startApplicationLog()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The path is set before the handler goes in, so the first message routed here already has a
    // file.
    MLogFile::application()->setPath(CString(logFilePathInFolder(folder)));
    installLogMessageHandler();
}
