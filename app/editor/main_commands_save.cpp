// The save flows: the definition, the object XML, and the object file made by the outside compiler.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/vehicle/definition_file.h"
#include "app/editor/main_commands.h"
#include "app/editor/main_commands_dialogs.h"
#include "app/editor/outside_compiler.h"
#include "app/vehicle/settings.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/prompts.h"
#include "platform/gui/shell.h"

namespace editor {
namespace {

const QString kSaveFailed = QStringLiteral("The file \"%1\" could not be saved.\n\n%2");
const QString kCompilerInputFailed =
    QStringLiteral("The temporary file \"%1\" for the compiler could not be written.\n\n%2");
const QString kNoTempFolder = QStringLiteral("There is no temporary folder.");
const QString kCompilerNotStarted = QStringLiteral("The compiler \"%1\" could not be started.\n\n%2");
const QString kObjectFileNotMoved =
    QStringLiteral("The compiled file could not be saved as \"%1\".\n\n%2\n\nIt is still in \"%3\".");

struct SaveFlow {
    QString filter;
    QString extension;
    QString title;
};

const SaveFlow kDefinitionFlow{QStringLiteral("DEF File (*.def)|*.def"), QStringLiteral("def"),
                               QStringLiteral("Save this Plinthwork Definition as")};
const SaveFlow kXmlFlow{QStringLiteral("XML File (*.xml)|*.xml"), QStringLiteral("xml"),
                        QStringLiteral("Save the generated XML as")};
const SaveFlow kDatFlow{QStringLiteral("DAT File (*.dat)|*.dat"), QStringLiteral("dat"),
                        QStringLiteral("Compile the generated XML as DAT")};

// Shows the save dialog of a flow; false when the user cancelled.
bool AskSaveFile(const CommandTarget& target, const SaveFlow& flow, const QString& startFolder)
{
    FillFileDialog({flow.filter, startFolder, SuggestedFileName(*target.vehicle, flow.extension), flow.extension,
                    flow.title, kSaveFlags});
    return platform::prompts().fileDialog(target.owner, platform::FileDialog(), true);
}

// Whether two paths name the same place: their folders resolved, their names as they are.
bool SamePlace(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    return first.fileName() == second.fileName() &&
           first.absoluteDir().canonicalPath() == second.absoluteDir().canonicalPath();
}

void SaveBytes(const CommandTarget& target, const QString& path, const QByteArray& bytes)
{
    QString error;
    if (!ReplaceFileContents(path, bytes, &error))
        platform::MsgBox(target.owner, kSaveFailed.arg(path, error), platform::vbExclamation);
}

} // namespace

void RunSaveDefinitionAs(const CommandTarget& target)
{
    if (AskSaveFile(target, kDefinitionFlow, Settings().WorkingFolder))
        SaveBytes(target, platform::FileDialog().fileName, DefinitionFileBytes(*target.vehicle));
}

void RunSaveXMLAs(const CommandTarget& target)
{
    if (AskSaveFile(target, kXmlFlow, Settings().WorkingFolder))
        SaveBytes(target, platform::FileDialog().fileName, XmlFileBytes(target.xmlBox->text()));
}

void RunSaveDATAs(const CommandTarget& target)
{
    if (!AskSaveFile(target, kDatFlow, Settings().DefaultDATFolder))
        return;
    const QString destination = platform::FileDialog().fileName;
    const QString title = platform::FileDialog().fileTitle;

    const QString tempFolder = platform::GetTempFolder();
    const QString inputPath = tempFolder + CompilerInputName(title);
    const QString objectPath = tempFolder + title;
    QString error;
    if (tempFolder.isEmpty()) {
        platform::MsgBox(target.owner, kCompilerInputFailed.arg(inputPath, kNoTempFolder), platform::vbExclamation);
        return;
    }
    // An object file left from an earlier run must not pass for the result of this one, unless it
    // is the very file the user chose to replace: the compiler writes over it in place then.
    const bool targetIsOutput = SamePlace(destination, objectPath);
    if (!targetIsOutput)
        QFile::remove(objectPath);
    if (!WriteCompilerInput(inputPath, CompilerInputBytes(target.xmlBox->text()), &error)) {
        platform::MsgBox(target.owner, kCompilerInputFailed.arg(inputPath, error), platform::vbExclamation);
        return;
    }

    WaitCursor hourglass;
    const QString compilerPath = OutsideCompilerPath(target.programFolder);
    const bool ran = RunOutsideCompiler(compilerPath, inputPath, &error);
    QFile::remove(inputPath);
    if (!ran) {
        hourglass.release();
        platform::MsgBox(target.owner, kCompilerNotStarted.arg(compilerPath, error), platform::vbExclamation);
        return;
    }
    // Without an object file the compile failed: the target stays as it was, and the compiler has
    // said why in its own output.
    if (targetIsOutput || !IsCompilerOutput(objectPath))
        return;
    if (!MoveObjectFile(objectPath, destination, &error)) {
        hourglass.release();
        platform::MsgBox(target.owner, kObjectFileNotMoved.arg(destination, error, objectPath),
                         platform::vbExclamation);
    }
}

} // namespace editor
