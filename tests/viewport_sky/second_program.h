#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Another program working beside the test: this test program run again for the current test
// alone, with a role in the environment that the test reads to play its part there.
inline constexpr char kSecondProgramRoleVariable[] = "PLINTHWORK_TEST_SECOND_PROGRAM";

// The role this process plays, or empty in the test itself.
inline QString secondProgramRole()
{
    return qEnvironmentVariable(kSecondProgramRoleVariable);
}

inline std::unique_ptr<QProcess> startSecondProgram(const QString& role)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kSecondProgramRoleVariable), role);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                                QLatin1String(test->name()))});
    EXPECT_TRUE(process->waitForStarted(30000));
    return process;
}

// Waits for the program to end and expects it to have played its part.
inline void expectPlayedItsPart(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(120000));
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(process.exitCode(), 0) << output.constData();
    // A filter that matched nothing would pass too.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// Programs that start their work at once, so that it overlaps however long each took to start:
// each one calls arriveAndWait, the test waits for all of them with releaseWhenAllArrived.
// The folder holds one file per arrival and one that releases them. A wait that runs out fails the
// test it waits in (a program's failure fails expectPlayedItsPart).
inline constexpr int kSecondProgramWaitMs = 60000;

inline void arriveAndWait(const QString& folder, const QString& name)
{
    QFile(QDir(folder).filePath(QStringLiteral("arrived-") + name)).open(QIODevice::WriteOnly);
    // Every program must see the release within a fraction of a millisecond for their work to
    // overlap, so the file is looked for this often rather than at QTest::qWaitFor's 10 ms.
    const QString go = QDir(folder).filePath(QStringLiteral("go"));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(go)) {
        if (waited.elapsed() > kSecondProgramWaitMs) {
            ADD_FAILURE() << "no release within " << kSecondProgramWaitMs << " ms";
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

inline void releaseWhenAllArrived(const QString& folder, int programs)
{
    const auto arrived = [&] { return QDir(folder).entryList({QStringLiteral("arrived-*")}, QDir::Files).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived() >= programs; }, kSecondProgramWaitMs))
        << arrived() << " of " << programs << " programs arrived";
    // Those that did arrive are released all the same, so that they end.
    QFile(QDir(folder).filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
}
