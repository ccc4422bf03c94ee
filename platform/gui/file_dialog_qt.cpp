#include "platform/gui/file_dialog_qt.h"

#include "platform/gui/file_dialog_thumbnails.h"
#include "platform/gui/shell.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace platform {
namespace {

// "Desc|*.a;*.b|Desc2|*.c" becomes Qt's "Desc (*.a *.b)" entries.
QStringList qtFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out;
}

const QString kCreateQuestion = QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?");

// Qt's dialog takes a name that does not exist at once. With OFN_CREATEPROMPT an open dialog first
// asks whether to create it: Yes closes the dialog with the name (creating the file is the caller's
// business), No leaves the dialog open for another name.
class CreatePromptDialog final : public QFileDialog {
public:
    CreatePromptDialog(QWidget* owner, const QString& title, bool createPrompt)
        : QFileDialog(owner, title), createPrompt_(createPrompt)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (createPrompt_ && acceptMode() == AcceptOpen && !files.isEmpty()) {
            const QFileInfo chosen(files.constFirst());
            // A link is a name that exists, whether or not its target does.
            if (!chosen.exists() && !chosen.isSymLink() &&
                QMessageBox::question(this, windowTitle(), kCreateQuestion.arg(chosen.fileName()),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }

private:
    bool createPrompt_;
};

} // namespace

bool runQtFileDialog(QWidget* owner, FileDialogRecord& record, bool save)
{
    CreatePromptDialog dialog(owner, record.title, (record.flags & OFN_CREATEPROMPT) != 0);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without OFN_FILEMUSTEXIST an open dialog gives back any name typed into it.
    dialog.setFileMode(save || !(record.flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile
                                                                   : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters(record.filter));
    // The list shows each description as the record gives it ("MSTS file (*.s)"), as Windows does,
    // not followed by the patterns a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!record.defaultExt.isEmpty())
        dialog.setDefaultSuffix(record.defaultExt);
    if (!(record.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt's own dialog so that behaviour, and the thumbnail view, are the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (record.thumbnailHook)
        applyDialogView(dialog, DialogViewMode());
    if (!record.initialDir.isEmpty())
        dialog.setDirectory(record.initialDir);
    if (!record.fileName.isEmpty())
        dialog.selectFile(record.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    record.fileName = chosen;
    record.fileTitle = QFileInfo(chosen).fileName();
    return true;
}

QString runQtFolderDialog(QWidget* owner, const QString& title, const QString& startFolder)
{
    const QString chosen = QFileDialog::getExistingDirectory(owner, title, startFolder,
                                                             QFileDialog::ShowDirsOnly |
                                                                 QFileDialog::DontUseNativeDialog);
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

} // namespace platform
