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

    // Puts lines "<text>1" to "<text><count>" into the file, as a log in use for a while holds them.
    void fillWith(int count, const QByteArray& text = "old ") const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        QByteArray lines;
        for (int i = 1; i <= count; ++i)
            lines += text + QByteArray::number(i) + '\n';
        file.write(lines);
    }

    QTemporaryDir dir;
    QString path;
    MLogFile log;
};
