#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/prompts.h"

// Answers the program's questions from a script and records what was asked. Install it with
// ScriptedPromptsScope; an unscripted question fails the test instead of blocking on a dialog.
struct AskedQuestion {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder } kind;
    QString text;   // message or prompt text, dialog title for file and folder dialogs
    int style = 0;  // message box style
    QString title;  // window title
    platform::FileDialogRecord record; // file dialogs: the record as it was when shown
};

class ScriptedPrompts : public platform::Prompts {
public:
    // Scripted answers, consumed in order by the question of their kind.
    QList<int> messageAnswers;
    QList<QString> inputAnswers;
    // A file dialog answer: the full path chosen, or an empty string to cancel.
    QList<QString> fileAnswers;
    QList<QString> folderAnswers;
    QList<AskedQuestion> asked;

    int messageBox(QWidget*, const QString& text, int style, const QString& title) override;
    QString inputBox(QWidget*, const QString& prompt, const QString& title, const QString& defaultText) override;
    bool fileDialog(QWidget*, platform::FileDialogRecord& record, bool save) override;
    QString pickFolder(QWidget*, const QString& title, const QString& startFolder) override;
};

// Installs a ScriptedPrompts for the scope's lifetime, then restores the ones before it. Every test
// already runs inside one that answers nothing; a test that expects questions opens its own.
class ScriptedPromptsScope {
public:
    ScriptedPromptsScope();
    ~ScriptedPromptsScope();
    ScriptedPrompts& operator*() { return prompts_; }
    ScriptedPrompts* operator->() { return &prompts_; }

private:
    ScriptedPrompts prompts_;
    platform::Prompts* previous_ = nullptr;
};
