#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/prompts.h"

namespace {

// With the GUI part of the platform loaded, the default prompts are real Qt dialogs; test scripts
// only stand in front of them.
TEST(Prompts, DefaultsAreQtDialogsOnceTheGuiIsLoaded)
{
    platform::Prompts* scripted = platform::setPrompts(nullptr);
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text();
        box->button(QMessageBox::No)->click();
    });
    const int answer = platform::MsgBox(nullptr, QStringLiteral("Keep it?"), platform::vbYesNo | platform::vbQuestion);
    platform::setPrompts(scripted);
    EXPECT_EQ(shown, QStringLiteral("Keep it?"));
    EXPECT_EQ(answer, platform::vbNo);
}

} // namespace
