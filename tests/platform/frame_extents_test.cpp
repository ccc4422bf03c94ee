#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The window manager's frame source against real X servers, each the test's own: one without a
// window manager, one with openbox. A program has one display connection, and the tests run on
// another platform, so the source is asked by a program of its own (probe/frame_extents_probe.cpp).

namespace {

// Only a run that hangs ends here.
constexpr int kHungMs = 60000;

void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kHungMs))
        process.kill();
    process.waitForFinished();
}

// An Xvfb of its own while it lives, and a window manager on it once one is started.
class PrivateDisplay {
    static constexpr char kRunning[] = "window-manager-running";

public:
    explicit PrivateDisplay(const QString& server)
    {
        // It writes its display number once it takes connections.
        server_.start(server, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        while (!server_.canReadLine() && server_.waitForReadyRead(kHungMs)) {
        }
        if (server_.canReadLine())
            name_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~PrivateDisplay()
    {
        Stop(manager_);
        Stop(server_);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool isUp() const { return !name_.isEmpty(); }

    // Starts the window manager and gives whether it came to the point where it handles what
    // windows ask (it runs its start-up command then, which here says so).
    bool startWindowManager(const QString& program, const QString& echo)
    {
        // Its settings and cache in a folder of the test's.
        QProcessEnvironment environment = displayEnvironment();
        environment.insert("XDG_CONFIG_HOME", home_.path());
        environment.insert("XDG_CACHE_HOME", home_.path());
        manager_.setProcessEnvironment(environment);
        manager_.start(program, {"--sm-disable", "--startup", echo + QStringLiteral(" ") + kRunning});
        while (manager_.waitForReadyRead(kHungMs)) {
            while (manager_.canReadLine())
                if (manager_.readLine().trimmed() == kRunning)
                    return true;
        }
        return false;
    }

    // The probe's report, "key" to "value"; empty when it did not end well.
    QMap<QString, QString> probe(const QStringList& arguments)
    {
        QProcess probe;
        QProcessEnvironment environment = displayEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(FRAME_EXTENTS_PROBE_PATH), arguments);
        QMap<QString, QString> report;
        if (!probe.waitForFinished(kHungMs)) {
            Stop(probe);
            return report;
        }
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return report;
        for (const QString& line : QString::fromLatin1(probe.readAllStandardOutput()).split('\n')) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            if (colon > 0)
                report.insert(line.left(colon), line.mid(colon + 2));
        }
        return report;
    }

private:
    QProcessEnvironment displayEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        return environment;
    }

    QProcess server_;
    QProcess manager_;
    QTemporaryDir home_;
    QString name_;
};

QString Program(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Where no window manager runs, a window asks and shows without waiting for anyone, and no
// property change on it (the probe changes one of its own) passes for an announcement.
TEST(WindowManagerFrames, WithoutAWindowManagerNothingIsAnnouncedAndNothingWaits)
{
    const QString xvfb = Program("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    PrivateDisplay display(xvfb);
    ASSERT_TRUE(display.isUp());

    const QMap<QString, QString> report = display.probe({});
    ASSERT_FALSE(report.isEmpty()) << "the probe did not end, or failed";
    EXPECT_EQ(report.value("heard-before-show"), QStringLiteral("no"));
    EXPECT_EQ(report.value("heard"), QStringLiteral("no"));
    EXPECT_EQ(report.value("announced"), QStringLiteral("none"));
    EXPECT_EQ(report.value("drawn"), QStringLiteral("0 0 0 0")) << "nobody framed it";
}

// A window manager answers the request made when the window is built, before it shows, with the
// frame it then draws around the window: left, top, right, bottom.
TEST(WindowManagerFrames, AWindowManagerAnswersBeforeTheWindowShowsWithTheFrameItDraws)
{
    const QString xvfb = Program("Xvfb");
    const QString openbox = Program("openbox");
    const QString echo = Program("echo");
    if (xvfb.isEmpty() || openbox.isEmpty() || echo.isEmpty())
        GTEST_SKIP() << "Xvfb, openbox or echo is not installed";
    PrivateDisplay display(xvfb);
    ASSERT_TRUE(display.isUp());
    ASSERT_TRUE(display.startWindowManager(openbox, echo));

    const QMap<QString, QString> report = display.probe({"--window-manager"});
    ASSERT_FALSE(report.isEmpty()) << "the probe did not end, or failed";
    EXPECT_EQ(report.value("heard-before-show"), QStringLiteral("yes"));
    const QStringList frame = report.value("announced").split(' ');
    ASSERT_EQ(frame.size(), 4) << report.value("announced").toStdString();
    EXPECT_GT(frame[1].toInt(), frame[3].toInt()) << "a title bar at the top";
    EXPECT_EQ(report.value("announced"), report.value("drawn"));
}

} // namespace
