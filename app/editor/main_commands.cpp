// New, Open, Generate, Options and About, and the helpers the save flows share with them.
#include "app/editor/main_commands.h"

#include <QApplication>

#include "app/about/about_window.h"
#include "app/vehicle/blank_text.h"
#include "app/vehicle/definition_file.h"
#include "app/editor/main_commands_dialogs.h"
#include "app/editor/options_window.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/sprite_list.h"
#include "app/vehicle/vehicle_definition.h"
#include "app/editor/xml_status.h"
#include "app/objectxml/object_xml_import.h"
#include "app/objectxml/object_xml_writer.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "platform/prompts.h"
#include "platform/gui/shell.h"

namespace editor {

namespace {

const QString kNewQuestion = QStringLiteral("If you haven't saved your changes, they will be lost. Continue?");
const QString kOpenFilter = QStringLiteral("Plinthwork compatible file (*.def;*.xml)|*.def;*.xml");
const QString kOpenTitle = QStringLiteral("Open file");
const QString kOpenDefaultExt = QStringLiteral("def");
const QString kOpenReadFailed = QStringLiteral("The file \"%1\" could not be read.\n\n%2");
// Open compares these with the result of OpenKindOfTitle, which is lower case and at most
// kKindLength characters long, so both must stay three lower-case letters.
const QString kKindDefinition = QStringLiteral("def");
const QString kKindObjectXml = QStringLiteral("xml");
constexpr int kKindLength = 3;

// One CR LF is appended after the converted text of every file these helpers build.
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

} // namespace

// Fills the one shared record that platform::FileDialog() returns; callers read fileName and
// fileTitle back from that same record once the dialog closes.
void FillFileDialog(const FileDialogSetup& setup)
{
    platform::FileDialogRecord& record = platform::FileDialog();
    record.filter = setup.filter;
    record.initialDir = setup.startFolder;
    record.fileName = setup.suggestedName;
    // Cleared so that no title from an earlier dialog is left in the record before this dialog
    // fills it in.
    record.fileTitle.clear();
    record.defaultExt = setup.defaultExt;
    record.title = setup.title;
    record.flags = setup.flags;
    record.thumbnailHook = false;
}

bool RunNew(const CommandTarget& target)
{
    // No is the default button, so pressing Enter keeps the vehicle; any answer other than Yes
    // returns false without a reset.
    const int style = platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2;
    if (platform::MsgBox(target.owner, kNewQuestion, style) != platform::vbYes)
        return false;
    target.newVehicle();
    return true;
}

void RunOpen(const CommandTarget& target)
{
    FillFileDialog({kOpenFilter, Settings().WorkingFolder, QString(), kOpenDefaultExt, kOpenTitle, kOpenFlags});
    platform::FileDialogRecord& record = platform::FileDialog();
    if (!platform::prompts().fileDialog(target.owner, record, false))
        return;
    const QString path = record.fileName;
    // The kind comes from the title, not the path: "Bus.DEF" gives "def", and so does
    // "Bus.definition", because only three characters are taken.
    const QString kind = OpenKindOfTitle(record.fileTitle);

    if (kind == kKindDefinition) {
        // Read before the reset, so that a file that cannot be read leaves the vehicle as it was.
        QString text, error;
        if (!ReadDefinitionFile(path, &text, &error)) {
            platform::MsgBox(target.owner, kOpenReadFailed.arg(path, error), platform::vbExclamation);
            return;
        }
        target.newVehicle();
        LoadFormControls(*target.vehicle, text);
    } else if (kind == kKindObjectXml) {
        // The importer reports its own failures; the window keeps the reset values then.
        target.newVehicle();
        objectxml::ImportXMLFile(path, *target.vehicle, target.owner);
    } else {
        // An unknown kind returns here, so WorkingFolder stays where it was.
        return;
    }
    // This is reached after any XML import, including one that reported a failure.
    Settings().WorkingFolder = FolderOfPath(path);
}

void RunGenerate(const CommandTarget& target)
{
    {
        // The hourglass lasts only for this block; the status panel is set after it ends.
        WaitCursor hourglass;
        // The sprite list is rebuilt first because GenerateXML is handed Sprites().
        LoadSpriteList(target.vehicle->spriteFolder());
        target.xmlBox->setText(objectxml::GenerateXML(*target.vehicle, Sprites()));
    }
    target.statusBar->setPanelText(QStringLiteral("xml"), XmlStatusText(target.xmlBox));
}

void RunOptions(QWidget* owner, const QString& programFolder, platform::WindowPlacement& placement)
{
    frmOptions options(programFolder, owner, placement);
    options.exec();
}

void RunAbout(const QString& programFolder)
{
    frmAbout::showModalAbout(programFolder);
}

QString OpenKindOfTitle(const QString& title)
{
    // For "Bus.DEF", dot is 3 and mid(4, 3) gives "DEF", which becomes "def"; "readme" has no dot
    // and gives "rea".
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    const QString kind = dot < 0 ? title.left(kKindLength) : title.mid(dot + 1, kKindLength);
    return kind.toLower();
}

QString SuggestedFileName(const VehicleDefinition& vehicle, const QString& extension)
{
    return TrimBlanks(vehicle.text(QStringLiteral("txtInternalName"))) + QLatin1Char('.') + extension;
}

QString FolderOfPath(const QString& path)
{
    // Only '/' counts as a separator: "C:/work/bus.def" gives "C:/work/", with the slash kept.
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator + 1);
}

QByteArray XmlFileBytes(const QString& pageText)
{
    QString text = pageText;
    // Each CR of the page becomes CR LF, then toAnsi converts the text to the code page.
    text.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
    return platform::toAnsi(text) + kCrLf;
}

QByteArray CompilerInputBytes(const QString& pageText)
{
    // No line-break conversion here: the compiler gets the page's single CR breaks.
    return platform::toAnsi(pageText) + kCrLf;
}

QString CompilerInputName(const QString& title)
{
    // This uses the first dot, so "NEW.v2.dat" gives "NEW.xml"; with no dot, indexOf gives -1 and
    // left(0) leaves just "xml".
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    return title.left(dot + 1) + kKindObjectXml;
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* error)
{
    // All three save flows write through here, so each one replaces its target atomically.
    return platform::WriteFileAtomically(path, bytes, error);
}

} // namespace editor
