#pragma once

#include <QDir>
#include <QString>

// Where the benchmarks find the shared simulator files: PLINTHWORK_SHARED_TESTDATA in the
// environment, else the shared folder beside the source tree the benchmark was built from.
inline QString SharedMstsPath(const QString& relative)
{
    const QString set = qEnvironmentVariable("PLINTHWORK_SHARED_TESTDATA");
    const QString root = set.isEmpty() ? QStringLiteral(PLINTHWORK_SHARED_TESTDATA) : set;
    return QDir(root).filePath(QStringLiteral("msts/") + relative);
}
