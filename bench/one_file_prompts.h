#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "platform/prompts.h"

// A benchmark's stand-in for the user at the program's dialogs: every file dialog is answered with
// one path, every message with OK, and the messages are kept to be looked at afterwards.
class OneFilePrompts final : public platform::Prompts {
public:
    explicit OneFilePrompts(const QString& path) : path_(path) {}
    QStringList messages;

    int messageBox(QWidget*, const QString& text, int, const QString&) override
    {
        messages.append(text);
        return platform::vbOK;
    }
    QString inputBox(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    bool fileDialog(QWidget*, platform::FileDialogRecord& record, bool) override
    {
        record.fileName = path_;
        record.fileTitle = QFileInfo(path_).fileName();
        return true;
    }
    QString pickFolder(QWidget*, const QString&, const QString&) override { return QString(); }

private:
    QString path_;
};
