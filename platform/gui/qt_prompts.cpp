/*
 * Implements the Prompts interface with Qt dialogs, turning the numeric style flags of messageBox
 * into a QMessageBox's buttons, icon and default button, and its pressed button back into a
 * numeric result. Questions about files and folders go to the Qt file-dialog helpers. A static
 * initializer installs the single instance as the default prompts when this code is loaded.
 */
#include "platform/prompts.h"

#include <QInputDialog>
#include <QMessageBox>

#include "platform/gui/file_dialog_qt.h"

// The prompts as real Qt dialogs. Loading this library makes them the default, so every program
// with windows asks its questions this way unless a test installs others.
namespace platform {
namespace {

QMessageBox::StandardButtons buttonsOf(int style, QList<QMessageBox::StandardButton>& order)
{
    switch (style & 0xF) {
    case vbOKCancel: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case vbAbortRetryIgnore: order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case vbYesNoCancel: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case vbYesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case vbRetryCancel: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: order = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto b : order)
        all |= b;
    return all;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0xF0) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int resultOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}

class QtPrompts final : public Prompts {
public:
    int messageBox(QWidget* owner, const QString& text, int style, const QString& title) override
    {
        QList<QMessageBox::StandardButton> order;
        QMessageBox box(iconOf(style), title, text, buttonsOf(style, order), owner);
        // Bits 8–11 give the default button's index into order; an index past its end leaves Qt's
        // own default, for example 2 with only Yes and No.
        const int defaultIndex = (style >> 8) & 0xF;
        if (defaultIndex < order.size())
            box.setDefaultButton(order[defaultIndex]);
        const int pressed = box.exec();
        // Closing the box with Escape answers Cancel where there is one, else the only button.
        if (pressed == QMessageBox::NoButton || pressed == 0)
            return order.contains(QMessageBox::Cancel) ? vbCancel : resultOf(order.last());
        return resultOf(pressed);
    }

    QString inputBox(QWidget* owner, const QString& prompt, const QString& title,
                     const QString& defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, defaultText, &ok);
        // A cancelled input box returns an empty string, the same as confirming an empty field.
        return ok ? text : QString();
    }

    bool fileDialog(QWidget* owner, FileDialogRecord& record, bool save) override
    {
        return runQtFileDialog(owner, record, save);
    }

    QString pickFolder(QWidget* owner, const QString& title, const QString& startFolder) override
    {
        return runQtFolderDialog(owner, title, startFolder);
    }
};

QtPrompts& qtPrompts()
{
    static QtPrompts prompts;
    return prompts;
}

// Initializing this constant at static-initialization time is what registers the prompts before
// main runs.
const bool kRegistered = (setDefaultPrompts(&qtPrompts()), true);

} // namespace
} // namespace platform
