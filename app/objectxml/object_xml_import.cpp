#include "app/objectxml/object_xml_import.h"

#include <QFile>
#include <QHash>
#include <limits>

#include "app/vehicle/vehicle_definition.h"
#include "app/vehicle/whole_number.h"
#include "app/objectxml/object_xml_mapping.h"
#include "app/objectxml/object_xml_reader.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "app/vehicle/blank_text.h"

namespace objectxml {

namespace {

using editor::kNoIndex;

const QString kStructure = QStringLiteral("structure");
const QString kBitmask = QStringLiteral("bitmask");
const QString kCargo = QStringLiteral("cargo");
const QString kErrorPrefix = QStringLiteral("XML Error: ");
const QString kReadFailure = QStringLiteral("The file %1 could not be read: %2");

// Top-level variables that each carry one field.
const QHash<QString, QString>& VariableFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("class"), QStringLiteral("cbxClass")},
        {QStringLiteral("colourtype"), QStringLiteral("cbxColorType")},
        {QStringLiteral("costfact"), QStringLiteral("txtCostFactor")},
        {QStringLiteral("designed"), QStringLiteral("txtDesigned")},
        {QStringLiteral("obsolete"), QStringLiteral("txtObsolete")},
        {QStringLiteral("power"), QStringLiteral("txtPower")},
        {QStringLiteral("rackspeed"), QStringLiteral("txtRackSpeed")},
        {QStringLiteral("reliability"), QStringLiteral("txtReliability")},
        {QStringLiteral("runcostfact"), QStringLiteral("txtRunningCostFactor")},
        {QStringLiteral("runcostind"), QStringLiteral("cbxRunningCostIndex")},
        {QStringLiteral("speed"), QStringLiteral("txtSpeed")},
        {QStringLiteral("visfxheight"), QStringLiteral("txtVisFxHeight")},
        {QStringLiteral("visfxtype"), QStringLiteral("cbxVisFxType")},
        {QStringLiteral("weight"), QStringLiteral("txtWeight")},
    };
    return fields;
}

const QHash<QString, QString>& UnknownFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("field_4"), QStringLiteral("cbxNrOfDisplayedSprites")},
        {QStringLiteral("field_B4[0]"), QStringLiteral("cbxBogeySprites")},
    };
    return fields;
}

// The children of a vehicle part structure, `field_24[i]`.
const QHash<QString, QString>& PartVariableFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("length"), QStringLiteral("txtVehPosField0")},
        {QStringLiteral("spriteind"), QStringLiteral("cbxVehPosField4")},
    };
    return fields;
}

const QHash<QString, QString>& PartUnknownFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("field_1"), QStringLiteral("txtVehPosField1")},
        {QStringLiteral("field_2"), QStringLiteral("txtVehPosField2")},
        {QStringLiteral("field_3"), QStringLiteral("txtVehPosField3")},
        {QStringLiteral("field_5"), QStringLiteral("txtVehPosField5")},
    };
    return fields;
}

// The children of a sprite set structure, `sprites[i]`.
const QHash<QString, QString>& SpriteVariableFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("numdir"), QStringLiteral("txtSpriteField0")},
        {QStringLiteral("vehtype"), QStringLiteral("txtSpriteField3")},
        {QStringLiteral("numunits"), QStringLiteral("txtSpriteField4")},
        {QStringLiteral("bogeypos"), QStringLiteral("txtSpriteField6")},
        {QStringLiteral("spritenum"), QStringLiteral("txtSpriteField7")},
    };
    return fields;
}

const QHash<QString, QString>& SpriteUnknownFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("field_1"), QStringLiteral("txtSpriteField1")},
        {QStringLiteral("field_2"), QStringLiteral("txtSpriteField2")},
        {QStringLiteral("field_5"), QStringLiteral("txtSpriteField5")},
    };
    return fields;
}

const QHash<QString, QString>& SpriteBitFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("bit_1"), QStringLiteral("cbxSpriteFlag1")},
        {QStringLiteral("reversed"), QStringLiteral("cbxSpriteFlagReversed")},
    };
    return fields;
}

// The bits of the vehicle's own bitmask.
const QHash<QString, QString>& VehicleBitFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("bit_0"), QStringLiteral("cbxBit_0")},
        {QStringLiteral("bit_1"), QStringLiteral("cbxBit_1")},
        {QStringLiteral("bit_3"), QStringLiteral("cbxBit_3")},
        {QStringLiteral("bit_5"), QStringLiteral("cbxBit_5")},
        {QStringLiteral("bit_D"), QStringLiteral("cbxBit_D")},
        {QStringLiteral("anytrack"), QStringLiteral("cbxAnyTrack")},
        {QStringLiteral("cancouple"), QStringLiteral("cbxCanCouple")},
        {QStringLiteral("dualhead"), QStringLiteral("cbxDualHead")},
        {QStringLiteral("noannounce"), QStringLiteral("cbxAnnounce")},
        {QStringLiteral("rackrail"), QStringLiteral("cbxRackRail")},
        {QStringLiteral("refittable"), QStringLiteral("cbxRefittable")},
    };
    return fields;
}

const QHash<QString, QString>& DescriptionFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("0"), QStringLiteral("txtDescriptionUS")},
        {QStringLiteral("1"), QStringLiteral("txtDescriptionUK")},
        {QStringLiteral("2"), QStringLiteral("txtDescriptionFR")},
        {QStringLiteral("3"), QStringLiteral("txtDescriptionDE")},
        {QStringLiteral("4"), QStringLiteral("txtDescriptionES")},
        {QStringLiteral("5"), QStringLiteral("txtDescriptionIT")},
        {QStringLiteral("9"), QStringLiteral("txtDescription9")},
        {QStringLiteral("11"), QStringLiteral("txtDescription11")},
    };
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
    QFile file(path);
    if (!file.exists()) {
        // Opening a missing file for reading creates it empty, and an empty text imports nothing.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            platform::MsgBox(owner, kReadFailure.arg(path, file.errorString()), platform::vbOKOnly);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        platform::MsgBox(owner, kReadFailure.arg(path, file.errorString()), platform::vbOKOnly);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        platform::MsgBox(owner, kReadFailure.arg(path, file.errorString()), platform::vbOKOnly);
        return;
    }
    file.close();
    ImportXML(platform::fromAnsi(bytes), definition, owner);
}

} // namespace objectxml
