#pragma once

// A log in a fresh folder is the application's log while this lives.

#include "cstring.h"
#include "mlogfile.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

struct ScopedLog
{
    explicit ScopedLog(int timeStamp = 0, int minLevel = 1)
        : path(dir.path() + QStringLiteral("/debug.log"))
        , log(CString(path), minLevel, timeStamp)
    {
        MLogFile::setApplication(&log);
    }
    ~ScopedLog() { MLogFile::setApplication(nullptr); }
    ScopedLog(const ScopedLog&) = delete;
    ScopedLog& operator=(const ScopedLog&) = delete;

    QByteArray text() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The records tagged so ("(I) " information, "(W) " warning), without the tag.
    QStringList messages(const char* tag = "(I) ") const
    {
        QStringList out;
        for (const QByteArray& line : text().split('\n')) {
            if (line.startsWith(tag))
                out.append(QString::fromUtf8(line.mid(int(qstrlen(tag)))));
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    MLogFile log;
};
