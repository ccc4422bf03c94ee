#pragma once

#include <QByteArray>
#include <QFile>

#include <cstring>

#include <sys/resource.h>

// The process's largest resident size so far, in MB: a benchmark that reports it runs one case at a
// time (--benchmark_filter) to read it for that case alone.
inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A field of /proc/self/status in MB ("VmRSS:" resident now, "VmHWM:" the peak since the start or
// since restartPeak); 0 when it cannot be read.
inline double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Starts the peak ("VmHWM:") afresh from what is resident now, so that cases run one after another
// each read their own.
inline void restartPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
