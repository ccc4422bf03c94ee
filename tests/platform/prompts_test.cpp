#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/file_dialog.h"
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

// Each description is listed as the record gives it, and its patterns still choose the files.
TEST(Prompts, FileDialogListsEachDescriptionOnce)
{
    platform::Prompts* scripted = platform::setPrompts(nullptr);
    QStringList listed;
    QString chosenFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                listed << types->itemText(i);
        chosenFilter = dialog->selectedNameFilter();
        dialog->reject();
    });
    platform::FileDialogRecord record;
    record.filter = QStringLiteral("MSTS file (*.s)|*.s|Plinthwork compatible file (*.def;*.xml)|*.def;*.xml");
    platform::prompts().fileDialog(nullptr, record, false);
    platform::setPrompts(scripted);
    EXPECT_EQ(listed, QStringList({"MSTS file (*.s)", "Plinthwork compatible file (*.def;*.xml)"}));
    EXPECT_TRUE(chosenFilter.endsWith(QStringLiteral("(*.s)"))) << chosenFilter.toStdString();
}

} // namespace
