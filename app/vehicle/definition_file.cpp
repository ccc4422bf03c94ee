#include "app/vehicle/definition_file.h"

#include <QRegularExpression>

#include "app/vehicle/decimal_text.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/regular_file.h"

namespace editor {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNul = QString(QChar(u'\0'));
const QString kSpriteFolderField = QStringLiteral("txtSpriteFolder");
const QString kCompatibleEntryField = QStringLiteral("txtCompatible");

QString keyOf(const FieldRef& field)
{
    QString key = field.def->name;
    if (IsControlArray(field))
        key += u'(' + QString::number(field.index) + u')';
    return key;
}

// The format has no escape: a line break inside a value would end its line early, and an empty
// line ends the file, losing every field after it. Line breaks are written as blanks instead.
QString oneLine(const QString& value)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    QString line = value;
    return line.replace(kLineBreak, QStringLiteral(" "));
}

// A NUL ends a list item and an empty item ends the list, so neither may be written inside one.
QString listItem(const QString& item)
{
    QString text = oneLine(item);
    return text.remove(QChar(u'\0'));
}

// The index text of "name(index)": empty for no index, else a whole number; nothing for any
// other text, which addresses no field. The range comes first: only a number in range may be
// converted to an integer.
std::optional<int> indexFrom(const QString& text)
{
    if (text.isEmpty())
        return kNoIndex;
    const std::optional<double> number = ParseDecimal(text);
    if (!number || *number < 0 || *number >= kArraySize)
        return std::nullopt;
    const int index = static_cast<int>(*number);
    if (static_cast<double>(index) != *number)
        return std::nullopt;
    return index;
}

void applyLine(VehicleDefinition& vehicle, QString line)
{
    const QString key = NextToken(line, QStringLiteral("="));
    const QString& value = line;
    if (key.isEmpty())
        return;

    QString name = key;
    int index = kNoIndex;
    const qsizetype paren = key.indexOf(u'(');
    if (paren >= 0) {
        name = key.left(paren);
        // Everything after "(" but its last character, normally the ")".
        QString indexText = key.mid(paren + 1);
        indexText.chop(1);
        const std::optional<int> parsed = indexFrom(indexText);
        if (!parsed)
            return;
        index = *parsed;
    }
    if (!VehicleDefinition::isField(name, index))
        return;

    switch (FindField(name)->kind) {
    case FieldKind::Text:
        vehicle.setText(name, index, value);
        break;
    case FieldKind::Option:
        // The first item whose code equals the number; no match leaves the selection alone.
        if (const std::optional<double> code = ParseDecimal(value)) {
            const QList<CodeItem>& items = FindField(name)->table->items;
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (static_cast<double>(items[i].code) == *code) {
                    vehicle.setPosition(name, index, static_cast<int>(i));
                    break;
                }
            }
        }
        break;
    case FieldKind::List: {
        QString rest = value;
        QStringList items;
        for (QString item = NextToken(rest, kNul); !item.isEmpty(); item = NextToken(rest, kNul))
            items.append(item);
        vehicle.setCompatible(items);
        break;
    }
    }
}

} // namespace

QString NextToken(QString& source, const QString& delimiter)
{
    const qsizetype at = source.indexOf(delimiter, 0, Qt::CaseSensitive);
    if (at < 0)
        return QString();
    const QString token = source.left(at);
    source.remove(0, at + delimiter.size());
    return token;
}

bool IsControlArray(const FieldRef& field) { return field.index != kNoIndex; }

QString SaveFormControls(const VehicleDefinition& vehicle)
{
    QString result;
    for (const FieldRef& field : FieldOrder()) {
        const QString& name = field.def->name;
        switch (field.def->kind) {
        case FieldKind::Text:
            if (name == kCompatibleEntryField)
                continue;
            // The sprite folder field holds the full path; only the window's box shows it short.
            result += keyOf(field) + u'=' +
                      oneLine(name == kSpriteFolderField ? vehicle.spriteFolder() : vehicle.text(name, field.index)) +
                      kCrLf;
            break;
        case FieldKind::Option:
            result += keyOf(field) + u'=' + QString::number(vehicle.code(name, field.index)) + kCrLf;
            break;
        case FieldKind::List: {
            result += keyOf(field) + u'=';
            for (const QString& item : vehicle.compatible()) {
                const QString text = listItem(item);
                if (!text.isEmpty())
                    result += text + kNul;
            }
            result += kCrLf;
            break;
        }
        }
    }
    return result;
}

void LoadFormControls(VehicleDefinition& vehicle, const QString& text)
{
    QString copy = text;
    for (QString line = NextToken(copy, kCrLf); !line.isEmpty(); line = NextToken(copy, kCrLf))
        applyLine(vehicle, line);
}

QByteArray DefinitionFileBytes(const VehicleDefinition& vehicle)
{
    return platform::toAnsi(SaveFormControls(vehicle) + kCrLf);
}

bool SaveDefinitionFile(const QString& path, const VehicleDefinition& vehicle, QString* error)
{
    return platform::WriteFileAtomically(path, DefinitionFileBytes(vehicle), error);
}

bool ReadDefinitionFile(const QString& path, QString* text, QString* error)
{
    // A missing file is created, as the open dialog promised; an existing one is only read.
    QByteArray bytes;
    if (!platform::ReadOrCreateFile(path, bytes, error))
        return false;
    if (text)
        *text = platform::fromAnsi(bytes);
    return true;
}

} // namespace editor
