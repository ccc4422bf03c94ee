#include "app/objectxml/object_xml_import.h"

#include <QHash>
#include <limits>

#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/whole_number.h"
#include "app/objectxml/object_xml_mapping.h"
#include "app/objectxml/object_xml_names.h"
#include "app/objectxml/object_xml_reader.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "app/vehicle/blank_text.h"

namespace objectxml {

namespace {

using editor::kNoIndex;

const QString kVariable = QStringLiteral("variable");
const QString kUnknown = QStringLiteral("unknown");
const QString kBit = QStringLiteral("bit");
const QString kStructure = QStringLiteral("structure");
const QString kBitmask = QStringLiteral("bitmask");
const QString kCargo = QStringLiteral("cargo");
const QString kErrorPrefix = QStringLiteral("XML Error: ");
const QString kReadFailure = QStringLiteral("The file %1 could not be read: %2");

// The fields of a section's elements of one kind ("variable", "unknown" or "bit"), by name.
QHash<QString, QString> FieldsOf(const QList<FieldElement>& elements, const QString& element)
{
    QHash<QString, QString> fields;
    for (const FieldElement& e : elements)
        if (e.element == element)
            fields.insert(e.name, e.field);
    return fields;
}

const QHash<QString, QString>& VariableFields()
{
    static const QHash<QString, QString> fields = FieldsOf(TopLevelElements(), kVariable);
    return fields;
}

const QHash<QString, QString>& UnknownFields()
{
    static const QHash<QString, QString> fields = [] {
        QHash<QString, QString> f = FieldsOf(TopLevelElements(), kUnknown);
        // The writer derives both from the bogey sprites; the first is read back.
        f.insert(QStringLiteral("field_B4[0]"), QStringLiteral("cbxBogeySprites"));
        return f;
    }();
    return fields;
}

const QHash<QString, QString>& PartVariableFields()
{
    static const QHash<QString, QString> fields = FieldsOf(PartElements(), kVariable);
    return fields;
}

const QHash<QString, QString>& PartUnknownFields()
{
    static const QHash<QString, QString> fields = FieldsOf(PartElements(), kUnknown);
    return fields;
}

const QHash<QString, QString>& SpriteVariableFields()
{
    static const QHash<QString, QString> fields = FieldsOf(SpriteSetElements(), kVariable);
    return fields;
}

const QHash<QString, QString>& SpriteUnknownFields()
{
    static const QHash<QString, QString> fields = FieldsOf(SpriteSetElements(), kUnknown);
    return fields;
}

const QHash<QString, QString>& SpriteBitFields()
{
    static const QHash<QString, QString> fields = FieldsOf({SpriteFlip(), SpriteReversed()}, kBit);
    return fields;
}

const QHash<QString, QString>& VehicleBitFields()
{
    static const QHash<QString, QString> fields = FieldsOf(VehicleFlagElements(), kBit);
    return fields;
}

const QHash<QString, QString>& DescriptionFields()
{
    static const QHash<QString, QString> fields = [] {
        QHash<QString, QString> f;
        for (const DescriptionElement& d : DescriptionElements())
            f.insert(QString::number(d.language), d.field);
        return f;
    }();
    return fields;
}

// Ends the import at its first failure; caught where the import starts.
struct Failure {
    ImportError error;
};

int Whole(const QString& text)
{
    const editor::WholeNumber number = editor::ReadWholeNumber(text);
    if (number.error == editor::WholeNumberError::NotANumber)
        throw Failure{NotANumberError()};
    if (number.error == editor::WholeNumberError::Overflow)
        throw Failure{OverflowError()};
    return number.value;
}

QString Attribute(const QDomElement& element, const QString& name)
{
    if (!element.hasAttribute(name))
        throw Failure{MissingAttributeError(element.tagName(), name)};
    return element.attribute(name);
}

// "sprites[2]" gives base "sprites" and index 2; a name without a final "]" is its own base with
// no index.
struct IndexedName {
    QString base;
    int index = kNoIndex;
};

IndexedName SplitIndexedName(const QString& name)
{
    if (!name.endsWith(u']'))
        return {name, kNoIndex};
    const int open = name.lastIndexOf(u'[');
    if (open < 0)
        throw Failure{InvalidArgumentError()};
    return {name.left(open), Whole(name.mid(open + 1, name.size() - open - 2))};
}

QList<QDomElement> TopLevelNamed(const QDomDocument& document, const QString& name)
{
    QList<QDomElement> found;
    for (const QDomElement& element : ElementsNamed(document, name))
        if (IsTopLevel(element))
            found.append(element);
    return found;
}

class Importer {
public:
    explicit Importer(editor::VehicleDefinition& definition) : definition_(definition) {}

    void run(const QDomDocument& document)
    {
        objects(document);
        namedValues(TopLevelNamed(document, QStringLiteral("variable")), VariableFields(), kNoIndex);
        namedValues(TopLevelNamed(document, QStringLiteral("unknown")), UnknownFields(), kNoIndex);
        structures(document);
        vehicleFlags(document);
        descriptions(document);
        useObjects(document);
        spriteFolder(document);
        cargoSlots(document);
    }

private:
    void set(const QString& field, const QString& value, int index = kNoIndex)
    {
        if (const std::optional<ImportError> error = SetControlValue(definition_, field, value, index))
            throw Failure{*error};
    }

    void objects(const QDomDocument& document)
    {
        for (const QDomElement& object : ElementsNamed(document, QStringLiteral("object"))) {
            // The writer puts "0x" before the decimal code.
            set(QStringLiteral("cbxSubClass"), Attribute(object, QStringLiteral("subclass")).mid(2));
            set(QStringLiteral("txtInternalName"), Attribute(object, QStringLiteral("name")));
        }
    }

    // Elements whose `name` attribute picks a field from `fields`; the element's text is the value.
    void namedValues(const QList<QDomElement>& elements, const QHash<QString, QString>& fields, int index)
    {
        for (const QDomElement& element : elements) {
            const QString field = fields.value(Attribute(element, QStringLiteral("name")));
            if (!field.isEmpty())
                set(field, element.text(), index);
        }
    }

    void structures(const QDomDocument& document)
    {
        for (const QDomElement& structure : TopLevelNamed(document, QStringLiteral("structure"))) {
            const IndexedName name = SplitIndexedName(Attribute(structure, QStringLiteral("name")));
            if (name.base == QLatin1String("field_24")) {
                namedValues(ElementsNamed(structure, QStringLiteral("variable"), kStructure), PartVariableFields(),
                            name.index);
                namedValues(ElementsNamed(structure, QStringLiteral("unknown"), kStructure), PartUnknownFields(),
                            name.index);
            } else if (name.base == QLatin1String("sprites")) {
                spriteSet(structure, name.index);
            }
        }
    }

    void spriteSet(const QDomElement& sprites, int index)
    {
        namedValues(ElementsNamed(sprites, QStringLiteral("variable"), kStructure), SpriteVariableFields(), index);
        namedValues(ElementsNamed(sprites, QStringLiteral("unknown"), kStructure), SpriteUnknownFields(), index);
        for (const QDomElement& bitmask : ElementsNamed(sprites, kBitmask, kStructure)) {
            if (Attribute(bitmask, QStringLiteral("name")) != QLatin1String("flags"))
                continue;
            for (const QDomElement& bit : ElementsNamed(bitmask, QStringLiteral("bit"), kBitmask)) {
                const QString bitName = Attribute(bit, QStringLiteral("name"));
                if (bitName == QLatin1String("hassprites")) {
                    // Sets in use are counted over the whole document.
                    if (bit.text() != QLatin1String("0")) {
                        ++spriteSetsInUse_;
                        set(QStringLiteral("cbxNrOfSprites"), QString::number(spriteSetsInUse_));
                    }
                } else if (const QString field = SpriteBitFields().value(bitName); !field.isEmpty()) {
                    set(field, bit.text(), index);
                }
            }
        }
    }

    void vehicleFlags(const QDomDocument& document)
    {
        for (const QDomElement& bitmask : TopLevelNamed(document, QStringLiteral("bitmask"))) {
            if (Attribute(bitmask, QStringLiteral("name")) != QLatin1String("flags"))
                continue;
            namedValues(ElementsNamed(bitmask, QStringLiteral("bit"), kBitmask), VehicleBitFields(), kNoIndex);
        }
    }

    void descriptions(const QDomDocument& document)
    {
        for (const QDomElement& description : TopLevelNamed(document, QStringLiteral("description"))) {
            const QString field = DescriptionFields().value(Attribute(description, QStringLiteral("language")));
            if (!field.isEmpty())
                set(field, description.text());
        }
    }

    void useObjects(const QDomDocument& document)
    {
        for (const QDomElement& use : TopLevelNamed(document, QStringLiteral("useobject"))) {
            // The index of "trackmod[1]" or "compatible[3]" only numbers the lines.
            const QString desc = SplitIndexedName(Attribute(use, QStringLiteral("desc"))).base;
            const QString objectName = editor::TrimBlanks(use.text()).toUpper();
            std::optional<int> code;
            QString field;
            if (desc == QLatin1String("tracktype")) {
                code = TrackTypeCode(objectName);
                field = QStringLiteral("cbxTrackType");
            } else if (desc == QLatin1String("startsnd")) {
                // The useobject called startsnd carries the running sound.
                code = RunningSoundCode(objectName);
                field = QStringLiteral("cbxRunningSoundEffect");
            } else if (desc == QLatin1String("soundeffect")) {
                code = StartSoundCode(objectName);
                field = QStringLiteral("cbxStartSoundEffect");
            } else if (desc == QLatin1String("visualeffect")) {
                code = VisualEffectCode(objectName);
                field = QStringLiteral("cbxVisualEffect");
            } else if (desc == QLatin1String("trackmod")) {
                if (const std::optional<QString> requirement = TrackModField(objectName)) {
                    code = 1;
                    field = *requirement;
                }
            } else if (desc == QLatin1String("compatible")) {
                // Taken as written: neither trimmed nor brought to eight characters.
                set(QStringLiteral("lstCompatible"), use.text());
            }
            if (code)
                set(field, QString::number(*code));
        }
    }

    void spriteFolder(const QDomDocument& document)
    {
        const QDomNodeList files = document.elementsByTagName(QStringLiteral("pngfile"));
        if (files.count() > 0)
            set(QStringLiteral("txtSpriteFolder"), files.item(0).toElement().text());
    }

    void cargoSlots(const QDomDocument& document)
    {
        for (const QDomElement& cargo : TopLevelNamed(document, QStringLiteral("cargo"))) {
            const int slot = Whole(Attribute(cargo, QStringLiteral("num")));
            if (slot == std::numeric_limits<int>::max())
                throw Failure{OverflowError()};
            // The last cargo element decides how many slots are in use.
            set(QStringLiteral("cbxNrOfCargoSlots"), QString::number(slot + 1));
            set(QStringLiteral("txtCargoAmount"), QString::number(Whole(Attribute(cargo, QStringLiteral("capacity")))),
                slot);

            QString ids;
            for (const QDomElement& type : ElementsNamed(cargo, QStringLiteral("cargotype"), kCargo))
                ids += Attribute(type, QStringLiteral("id")) + u' ';
            if (const std::optional<int> code = CargoCodeOfIds(editor::TrimBlanks(ids)))
                set(QStringLiteral("cbxCargoType"), QString::number(*code), slot);
        }
    }

    // The ids must be written as the writer writes them: plain decimal numbers, one blank apart.
    static std::optional<int> CargoCodeOfIds(const QString& joined)
    {
        QList<int> ids;
        for (const QString& id : joined.split(u' ')) {
            bool ok = false;
            const int value = id.toInt(&ok);
            if (!ok || QString::number(value) != id)
                return std::nullopt;
            ids.append(value);
        }
        return CargoTypeCode(ids);
    }

    editor::VehicleDefinition& definition_;
    int spriteSetsInUse_ = 0;
};

} // namespace

std::optional<ImportError> ApplyObjectXml(const QString& text, editor::VehicleDefinition& definition)
{
    // Refused before anything reads the document: the readers' time grows with the square of the
    // attributes on one element.
    if (const std::optional<CrowdedElement> crowded = FindCrowdedElement(text))
        return TooManyAttributesError(crowded->name, crowded->attributes);
    const QDomDocument document = LoadObjectXmlDocument(text);
    try {
        Importer(definition).run(document);
    } catch (const Failure& failure) {
        return failure.error;
    }
    return std::nullopt;
}

QString ImportErrorMessage(const ImportError& error)
{
    return kErrorPrefix + QString::number(error.number) + QStringLiteral(" (") + error.description +
           QStringLiteral(")");
}

void ImportXML(const QString& text, editor::VehicleDefinition& definition, QWidget* owner)
{
    if (const std::optional<ImportError> error = ApplyObjectXml(text, definition))
        platform::MsgBox(owner, ImportErrorMessage(*error), platform::vbOKOnly);
}

void ImportXMLFile(const QString& path, editor::VehicleDefinition& definition, QWidget* owner)
{
    // A missing file is created empty, as opening it for reading would, and imports nothing.
    QByteArray bytes;
    QString reason;
    if (!platform::ReadOrCreateFile(path, bytes, &reason)) {
        platform::MsgBox(owner, kReadFailure.arg(path, reason), platform::vbOKOnly);
        return;
    }
    ImportXML(platform::fromAnsi(bytes), definition, owner);
}

} // namespace objectxml
