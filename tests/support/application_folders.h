#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/env_scope.h"

// Where the desktop looks for applications, moved to a temporary home ("home") and two system
// folders ("first", "second"), with a program "viewer" in an otherwise empty PATH. The system's
// MIME database is linked into "second", so that file types are known as usual.
struct ApplicationFolders : ::testing::Test {
    QTemporaryDir root;
    QString home = root.filePath("home");
    QString first = root.filePath("first");
    QString second = root.filePath("second");
    QString program = root.filePath("bin/viewer");
    EnvScope dataHome{"XDG_DATA_HOME", QFile::encodeName(home)};
    EnvScope dataDirs{"XDG_DATA_DIRS", QFile::encodeName(first + ":relative/share:" + second)};
    EnvScope path{"PATH", QFile::encodeName(root.filePath("bin"))};
    EnvScope language{"LC_ALL", "C"};

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(second));
        for (const QString& system : {QStringLiteral("/usr/local/share/mime"), QStringLiteral("/usr/share/mime")}) {
            if (QFileInfo(system + "/mime.cache").exists()) {
                ASSERT_TRUE(QFile::link(system, second + "/mime"));
                break;
            }
        }
        writeProgram(program, "#!/bin/sh\n");
    }

    void writeProgram(const QString& path, const QByteArray& script)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile exe(path);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.write(script);
        exe.close();
        exe.setPermissions(exe.permissions() | QFile::ExeOwner);
    }

    // Writes an application entry below a data folder's applications/. The extra lines come first,
    // so that they win over the usual ones.
    void add(const QString& data, const QString& relative, const QString& name, const QString& extra = QString(),
             const QString& exec = QStringLiteral("viewer %f"))
    {
        const QString path = data + "/applications/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Desktop Entry]\n" + extra + "Type=Application\nName=" + name + "\nExec=" + exec + "\n").toUtf8());
    }
};
