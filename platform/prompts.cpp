#include "platform/prompts.h"

#include <cstdio>
#include <utility>

#include "platform/program_info.h"

namespace platform {
namespace {

// Without the GUI part of the platform there is nobody to ask: messages go to the error stream
// and every question is answered as if the person had closed it.
class TextPrompts final : public Prompts {
public:
    int messageBox(QWidget*, const QString& text, int style, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        switch (style & 0xF) {
        case vbOKCancel:
        case vbYesNoCancel:
        case vbRetryCancel: return vbCancel;
        case vbAbortRetryIgnore: return vbAbort;
        case vbYesNo: return vbNo;
        default: return vbOK;
        }
    }
    QString inputBox(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    bool fileDialog(QWidget*, FileDialogRecord&, bool) override { return false; }
    QString pickFolder(QWidget*, const QString&, const QString&) override { return QString(); }
};

// The prompts a test installed, if any.
Prompts*& installed()
{
    static Prompts* replacement = nullptr;
    return replacement;
}

Prompts*& fallback()
{
    static TextPrompts text;
    static Prompts* current = &text;
    return current;
}

} // namespace

Prompts& prompts()
{
    Prompts* replacement = installed();
    return replacement ? *replacement : *fallback();
}

Prompts* setPrompts(Prompts* replacement)
{
    return std::exchange(installed(), replacement);
}

void setDefaultPrompts(Prompts* defaults)
{
    fallback() = defaults;
}

int MsgBox(QWidget* owner, const QString& text, int style)
{
    return prompts().messageBox(owner, text, style, ProgramDescription());
}

QString InputBox(QWidget* owner, const QString& prompt, const QString& defaultText)
{
    return prompts().inputBox(owner, prompt, ProgramDescription(), defaultText);
}

FileDialogRecord& FileDialog()
{
    static FileDialogRecord record;
    return record;
}

} // namespace platform
