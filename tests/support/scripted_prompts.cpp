#include "support/scripted_prompts.h"

#include <QFileInfo>
#include <gtest/gtest.h>

int ScriptedPrompts::messageBox(QWidget*, const QString& text, int style, const QString& title)
{
    asked.append({AskedQuestion::Message, text, style, title, {}});
    if (messageAnswers.isEmpty()) {
        ADD_FAILURE() << "unscripted message box: " << text.toStdString();
        return platform::vbCancel;
    }
    return messageAnswers.takeFirst();
}

QString ScriptedPrompts::inputBox(QWidget*, const QString& prompt, const QString& title, const QString&)
{
    asked.append({AskedQuestion::Input, prompt, 0, title, {}});
    if (inputAnswers.isEmpty()) {
        ADD_FAILURE() << "unscripted input box: " << prompt.toStdString();
        return QString();
    }
    return inputAnswers.takeFirst();
}

bool ScriptedPrompts::fileDialog(QWidget*, platform::FileDialogRecord& record, bool save)
{
    asked.append({save ? AskedQuestion::SaveFile : AskedQuestion::OpenFile, record.title, 0, record.title, record});
    if (fileAnswers.isEmpty()) {
        ADD_FAILURE() << "unscripted file dialog: " << record.title.toStdString();
        return false;
    }
    const QString answer = fileAnswers.takeFirst();
    if (answer.isEmpty())
        return false;
    record.fileName = answer;
    record.fileTitle = QFileInfo(answer).fileName();
    return true;
}

QString ScriptedPrompts::pickFolder(QWidget*, const QString& title, const QString&)
{
    asked.append({AskedQuestion::Folder, title, 0, title, {}});
    if (folderAnswers.isEmpty()) {
        ADD_FAILURE() << "unscripted folder dialog: " << title.toStdString();
        return QString();
    }
    return folderAnswers.takeFirst();
}

ScriptedPromptsScope::ScriptedPromptsScope() : previous_(platform::setPrompts(&prompts_)) {}
ScriptedPromptsScope::~ScriptedPromptsScope() { platform::setPrompts(previous_); }
