#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The resident memory of process `pid` in kB, from /proc; 0 where it cannot be read.
inline long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}
