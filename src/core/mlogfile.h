#pragma once

#include "cstring.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QtGlobal>
#include <cstdarg>

// The program's diagnostic log: one-line records at four levels (0 debug, 1 information, 2 warning, 3 error),
// appended to a text file that never holds more than maxLines lines. The log keeps the file's line count, so a
// record costs its own line; past the cap the oldest lines are cut with some room to spare, so a cut (a pass over
// the whole file) comes once in many records.
class MLogFile
{
public:
    explicit MLogFile(const CString& path = CString(), int minLevel = 1, int timeStamp = 1);

    MLogFile(const MLogFile&) = delete;
    MLogFile& operator=(const MLogFile&) = delete;

    // Formats with printf rules and adds the record; the format must be the program's own text.
    int addFormatted(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Adds one record; 1 when written or skipped by rule, 0 when dropped or failed.
    int add(int level, CString text, int reportFailures = 1);
    void enforceMaxFileLength(int reportFailures);

    // Indentation written between the level tag and the message; one nesting step is NestingIndent.
    static constexpr const char* NestingIndent = "   ";
    CString prefix() const;
    void appendToPrefix(const CString& text);
    int removeFromPrefix(const CString& text);

    CString path() const;
    void setPath(const CString& path);
    int minLevel() const { return m_minLevel; }
    void setMinLevel(int level) { m_minLevel = level; }
    int maxLines() const { return m_maxLines; }
    void setMaxLines(int lines) { m_maxLines = lines; }
    int timeStamp() const { return m_timeStamp; }

    // The log the whole program writes to. Until the application object hands over its own,
    // a log without a path stands in (its records are skipped).
    static MLogFile* application();
    static void setApplication(MLogFile* log);

    static const char* levelTag(int level);

private:
    void reportFailure(int reportFailures, const char* format, ...) __attribute__((format(printf, 3, 4)));

    CString m_path;
    CString m_prefix;
    int m_minLevel;
    int m_maxLines = 10000;
    int m_timeStamp;
    mutable QMutex m_mutex;          // guards path and prefix
    QRecursiveMutex m_writeMutex;    // one record at a time reaches the file; guards the two below
    // The file's lines and size as this log last left it; -1: not known, counted at the next record.
    // A size that differs from what the file holds (another writer, a file replaced) means a recount.
    qint64 m_lineCount = -1;
    qint64 m_knownSize = -1;
};

// Routes Qt's own messages into the application's log; returns the handler it replaced.
QtMessageHandler installLogMessageHandler();
void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The log step of start-up: the application's log goes to "debug.log" in the per-user
// application-data folder, and Qt's messages follow it there.
void startApplicationLog();
// "debug.log" in a folder, joined with exactly one "/".
QString logFilePathInFolder(QString folder);
