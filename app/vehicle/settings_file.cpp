#include "app/vehicle/settings_file.h"

#include "app/vehicle/decimal_text.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/program_info.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"

namespace editor {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBalloonTipsKey = QStringLiteral("DisplayBalloonTips");
const QString kWorkingFolderKey = QStringLiteral("DefaultWorkingFolder");
const QString kDatFolderKey = QStringLiteral("DefaultDATFolder");
const QString kMstsFolderKey = QStringLiteral("DefaultMSTSFolder");
const QString kGraphicsFolderKey = QStringLiteral("DefaultGraphicsFolder");

bool onlyBlanks(const QString& value)
{
    for (QChar c : value)
        if (c != u' ')
            return false;
    return true;
}

// "True"/"False" in any case, or a number that is true unless it is zero; anything else is true.
bool toBoolean(const QString& value)
{
    const QString word = value.trimmed();
    if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (const std::optional<double> number = ParseDecimal(value))
        return *number != 0.0;
    return true;
}

} // namespace

QString SettingsFilePath(const QString& programFolder)
{
    return programFolder + platform::ProgramName() + QStringLiteral(".ini");
}

QString GetSettingValue(const QString& text, const QString& key, const QString& defaultValue)
{
    const qsizetype start = text.indexOf(key, 0, Qt::CaseSensitive);
    if (start < 0)
        return defaultValue;
    const qsizetype end = text.indexOf(kCrLf, start);
    if (end < 0)
        return defaultValue;
    const QString line = text.mid(start, end - start);
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return defaultValue;
    const QString value = line.mid(equals + 1);
    return onlyBlanks(value) ? defaultValue : value;
}

ProgramSettings SettingsFromText(const QString& fileText, const QString& programFolder)
{
    // The last line counts even without its line end.
    const QString text = fileText + kCrLf;
    const ProgramSettings defaults = DefaultSettings(programFolder);
    ProgramSettings s = defaults;
    s.DisplayBalloonTips = toBoolean(GetSettingValue(text, kBalloonTipsKey, QStringLiteral("True")));
    s.DefaultWorkingFolder = GetSettingValue(text, kWorkingFolderKey, defaults.DefaultWorkingFolder);
    s.DefaultDATFolder = GetSettingValue(text, kDatFolderKey, defaults.DefaultDATFolder);
    s.DefaultMSTSFolder = GetSettingValue(text, kMstsFolderKey, defaults.DefaultMSTSFolder);
    s.DefaultGraphicsFolder = GetSettingValue(text, kGraphicsFolderKey, defaults.DefaultGraphicsFolder);
    s.WorkingFolder = s.DefaultWorkingFolder;
    s.MSTSFolder = s.DefaultMSTSFolder;
    return s;
}

QByteArray SettingsFileBytes(const ProgramSettings& s)
{
    QString text;
    text += kBalloonTipsKey + u'=' + (s.DisplayBalloonTips ? QStringLiteral("True") : QStringLiteral("False")) + kCrLf;
    text += kWorkingFolderKey + u'=' + s.DefaultWorkingFolder + kCrLf;
    text += kDatFolderKey + u'=' + s.DefaultDATFolder + kCrLf;
    text += kMstsFolderKey + u'=' + s.DefaultMSTSFolder + kCrLf;
    text += kGraphicsFolderKey + u'=' + s.DefaultGraphicsFolder + kCrLf;
    return platform::toAnsi(text);
}

void LoadSettings(const QString& programFolder)
{
    // A file that cannot be read, or is no file, reads as empty: every setting takes its default.
    QByteArray bytes;
    platform::ReadRegularFile(SettingsFilePath(programFolder), bytes);
    Settings() = SettingsFromText(platform::fromAnsi(bytes), programFolder);
}

bool SaveSettings(const QString& programFolder, QWidget* owner)
{
    const QString path = SettingsFilePath(programFolder);
    QString reason;
    if (platform::WriteFileAtomically(path, SettingsFileBytes(Settings()), &reason))
        return true;
    platform::MsgBox(owner,
                     QStringLiteral("The settings could not be saved to %1:\n%2").arg(path, reason),
                     platform::vbExclamation);
    return false;
}

} // namespace editor
