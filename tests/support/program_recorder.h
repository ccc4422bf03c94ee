#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A stand-in program that writes down, for each start, its working folder and then its arguments,
// one a line, and what its standard streams are. Its name may hold blanks and quotes, to show that
// it reaches the program whole. A copy of it, under another name, writes to the same records.
class ProgramRecorder {
public:
    explicit ProgramRecorder(const QString& name = QStringLiteral("recorder"))
        : path_(QDir(dir_.path()).filePath(name)), records_(QDir(dir_.path()).filePath(QStringLiteral("records")))
    {
        QDir().mkpath(records_.path());
        QFile script(path_);
        if (!script.open(QIODevice::WriteOnly))
            return;
        // Written whole, then renamed, so that a test never reads half a record. Only absolute
        // paths: tests may run it with an empty PATH.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "streams=$(/bin/readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                                    "printf '%s\\n' \"$streams\" > '%1'/$$.streams\n"
                                    "{ pwd; printf '%s\\n' \"$@\"; } > '%1'/$$.tmp\n"
                                    "/bin/mv '%1'/$$.tmp '%2'/$$\n")
                         .arg(dir_.path(), records_.path())
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    QString path() const { return path_; }
    QStringList starts() const { return records_.entryList(QDir::Files); }
    void forget()
    {
        for (const QString& name : starts())
            records_.remove(name);
    }
    // The working folder and the arguments of the one start so far, waiting a while for it; a note
    // in angle brackets when there was none or more than one.
    QStringList seen() const
    {
        if (!QTest::qWaitFor([this] { return !starts().isEmpty(); }, 5000))
            return {QStringLiteral("<not started>")};
        if (starts().size() != 1)
            return {QStringLiteral("<started %1 times>").arg(starts().size())};
        QFile record(records_.filePath(starts().constFirst()));
        record.open(QIODevice::ReadOnly);
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The standard input, output and error of the one start so far, as the system names them
    // ("/dev/null", "pipe:[…]", a terminal's device), once seen() has found it.
    QStringList streams() const
    {
        if (starts().size() != 1)
            return {};
        QFile record(QDir(dir_.path()).filePath(starts().constFirst() + QStringLiteral(".streams")));
        record.open(QIODevice::ReadOnly);
        return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QDir records_;
};
