#pragma once

// Bytes this process has read and written through system calls so far (Linux), to count the work
// an operation does on files without timing it.

#include <QByteArray>
#include <QFile>

struct ProcessIo
{
    qint64 read = -1;
    qint64 written = -1;

    bool known() const { return read >= 0 && written >= 0; }

    static ProcessIo now()
    {
        ProcessIo io;
        QFile file(QStringLiteral("/proc/self/io"));
        if (!file.open(QIODevice::ReadOnly))
            return io;
        // Read in one go: this file's own reading counts too, so keep it to one small call.
        const QByteArray text = file.read(4096);
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith("rchar: "))
                io.read = line.mid(7).toLongLong();
            else if (line.startsWith("wchar: "))
                io.written = line.mid(7).toLongLong();
        }
        return io;
    }
};
