#pragma once

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

// Real simulator files shared beside the repository; tests that read them skip when absent.
inline QString sharedTestData(const QString& relative)
{
    return QDir(QStringLiteral(PLINTHWORK_SHARED_TESTDATA)).filePath(relative);
}

#define SKIP_WITHOUT_SHARED_TESTDATA(relative)                                              \
    do {                                                                                   \
        if (!QFileInfo::exists(sharedTestData(relative)))                                  \
            GTEST_SKIP() << "shared test data not present: " << (relative).toStdString(); \
    } while (0)
