#include "platform/prompts.h"

#include <cstdio>

#include "platform/program_info.h"
#include "platform/replaceable.h"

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

Replaceable<Prompts>& seam()
{
    static Replaceable<Prompts> prompts;
    return prompts;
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
    return seam().inForce(*fallback());
}

Prompts* setPrompts(Prompts* replacement)
{
    return seam().install(replacement);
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
