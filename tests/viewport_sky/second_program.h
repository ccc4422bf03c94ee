#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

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
    // Every program must see the release within a fraction of a millisecond for their work to
    // overlap, so the folder is watched for it rather than looked at every 10 ms as
    // QTest::qWaitFor does. The watch starts before the arrival, so no release goes unseen.
    const int watch = inotify_init1(IN_CLOEXEC);
    const bool watching =
        watch >= 0 && inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0;
    QFile(QDir(folder).filePath(QStringLiteral("arrived-") + name)).open(QIODevice::WriteOnly);
    const QString go = QDir(folder).filePath(QStringLiteral("go"));
    const QDeadlineTimer deadline(kSecondProgramWaitMs);
    while (watching && !QFile::exists(go) && !deadline.hasExpired()) {
        pollfd changed{watch, POLLIN, 0};
        char events[4096];
        // The folder has changed: its events are read, and "go" looked for again.
        if (poll(&changed, 1, int(deadline.remainingTime())) > 0 && read(watch, events, sizeof events) <= 0)
            break;
    }
    if (watch >= 0)
        close(watch);
    if (!QFile::exists(go))
        ADD_FAILURE() << "no release within " << kSecondProgramWaitMs << " ms (watching: " << watching << ")";
}

inline void releaseWhenAllArrived(const QString& folder, int programs)
{
    const auto arrived = [&] { return QDir(folder).entryList({QStringLiteral("arrived-*")}, QDir::Files).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived() >= programs; }, kSecondProgramWaitMs))
        << arrived() << " of " << programs << " programs arrived";
    // Those that did arrive are released all the same, so that they end.
    QFile(QDir(folder).filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
}
