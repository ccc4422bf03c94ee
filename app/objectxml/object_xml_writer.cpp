/*
 * Builds the object XML text of a vehicle definition. GenerateXML calls a fixed run of write
 * helpers, and each one appends to one shared Lines buffer, so the order of the calls is the order
 * of the elements in the output. Fields wraps the definition so that an option field with no
 * selected item reads as nullopt, and every Lines overload that takes a Code then writes nothing.
 * Element names, sizes and field names for repeated sections come from the mapping tables, such as
 * TopLevel, PartElements and SpriteSetElements. The sprite block and the closing tags come last.
 */
#include "app/objectxml/object_xml_writer.h"

#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_name.h"
#include "app/objectxml/object_xml_mapping.h"
#include "app/objectxml/object_xml_names.h"
#include "app/objectxml/sprite_xml.h"
#include "app/objectxml/xml_escape.h"

#include <optional>

namespace objectxml {

namespace {

using editor::kArraySize;
using editor::kNoIndex;
using Code = std::optional<int>;

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
const QString kClosing = QStringLiteral("</chunk></object>");
const QString kHasSprites = QStringLiteral("hassprites");
// Class numbers written into the class attribute of the useobject elements below.
constexpr int kTrackModClass = 16;
constexpr int kCompatibleClass = 23;
constexpr int kTrackTypeClass = 17;
constexpr int kVisualEffectClass = 3;
constexpr int kSoundClass = 1;
constexpr int kCostInd = 8;      // fixed; the running-cost index is a field of its own
constexpr int kBogeyField0 = 1;  // field_B4[0] with bogey sprites
constexpr int kBogeyField1 = 7;  // field_B4[1] with bogey sprites

// Reads fields; an option field without a selection reads as no value.
class Fields {
public:
    // Keeps a reference, so the definition must outlive this object; every read happens at the
    // moment of the call.
    explicit Fields(const editor::VehicleDefinition& v) : v_(v) {}
    Code code(const QString& name, int index = kNoIndex) const
    {
        // The position is checked first, so v_.code is asked only for a field that has a selected
        // item.
        if (v_.position(name, index) < 0)
            return std::nullopt;
        return v_.code(name, index);
    }
    Code code(const char* name, int index = kNoIndex) const { return code(QString::fromLatin1(name), index); }
    // A text field's value, escaped for element content.
    QString text(const QString& name, int index = kNoIndex) const { return EscapeText(v_.text(name, index)); }
    QString text(const char* name, int index = kNoIndex) const { return text(QString::fromLatin1(name), index); }
    // Unescaped, for callers that change the text before escaping it or escape it for an attribute
    // instead, as writeHeader and writeCargo do.
    QString raw(const char* name, int index = kNoIndex) const { return v_.text(QString::fromLatin1(name), index); }

private:
    const editor::VehicleDefinition& v_;
};

// Appends TAB-indented lines ending with CR LF.
class Lines {
public:
    void add(int depth, const QString& line)
    {
        // QString(depth, '\t') gives depth tabs; depth 0 writes the line flush left.
        out_ += QString(depth, u'\t');
        out_ += line;
        out_ += QStringLiteral("\r\n");
    }
    void variable(int depth, const QString& name, int size, const QString& value)
    {
        // The value goes in unchanged, so callers pass numbers or text already escaped by
        // Fields::text.
        add(depth, QStringLiteral("<variable name=\"%1\" size=\"%2\">%3</variable>").arg(name).arg(size).arg(value));
    }
    // A nullopt writes no line at all; this is how an unreadable field drops only its own line.
    void variable(int depth, const QString& name, int size, Code value)
    {
        if (value)
            variable(depth, name, size, QString::number(*value));
    }
    void unknown(int depth, const QString& name, int size, const QString& value)
    {
        add(depth, QStringLiteral("<unknown name=\"%1\" size=\"%2\">%3</unknown>").arg(name).arg(size).arg(value));
    }
    void unknown(int depth, const QString& name, int size, Code value)
    {
        if (value)
            unknown(depth, name, size, QString::number(*value));
    }
    void bit(int depth, const QString& name, Code value)
    {
        if (value)
            add(depth, QStringLiteral("<bit name=\"%1\">%2</bit>").arg(name).arg(*value));
    }
    void useobject(const QString& desc, int objectClass, const QString& object)
    {
        // Always at depth 1, and the object name is escaped here as element text, so callers pass
        // it unescaped.
        add(1, QStringLiteral("<useobject desc=\"%1\" class=\"%2\">%3</useobject>")
                   .arg(desc).arg(objectClass).arg(EscapeText(object)));
    }
    // An element that carries a field: an option field's code, a text field's text.
    void field(int depth, const FieldElement& e, const Fields& f, int index = kNoIndex)
    {
        // A bit element always reads the code, whatever the field's kind. Other elements take the
        // code or the escaped text by the field's kind, and "variable" selects a variable element
        // while any other name selects an unknown element.
        const editor::FieldDef* def = editor::FindField(e.field);
        if (e.element == QLatin1String("bit"))
            bit(depth, e.name, f.code(e.field, index));
        else if (def->kind == editor::FieldKind::Option)
            e.element == QLatin1String("variable") ? variable(depth, e.name, e.size, f.code(e.field, index))
                                                   : unknown(depth, e.name, e.size, f.code(e.field, index));
        else
            e.element == QLatin1String("variable") ? variable(depth, e.name, e.size, f.text(e.field, index))
                                                   : unknown(depth, e.name, e.size, f.text(e.field, index));
    }
    // Only the variables of a section, each with the value 0: an unused vehicle part or sprite set.
    void zero(int depth, const FieldElement& e)
    {
        // Bits and unknown elements are left out entirely for a slot that is not in use.
        if (e.element == QLatin1String("variable"))
            variable(depth, e.name, e.size, QStringLiteral("0"));
    }
    void append(const QString& block) { out_ += block; }
    // Moves the buffer out, so call it once, when the document is complete.
    QString take() { return std::move(out_); }

private:
    QString out_;
};


// A slot counted from 0 is in use when it lies below the count; an unreadable count counts as
// "in use", so the slot keeps its full form.
bool active(int slot, Code count)
{
    // Example: with count 2, slots 0 and 1 are in use and slot 2 is not; with count 0, no slot is
    // in use.
    return !count || slot <= *count - 1;
}

Code sum(Code a, Code b, Code c)
{
    // If any part is unreadable, the total is unreadable, so nummods is left out rather than
    // written as 0.
    if (!a || !b || !c)
        return std::nullopt;
    return NumMods(*a, *b, *c);
}

void writeHeader(Lines& out, const Fields& f, const editor::VehicleDefinition& v)
{
    out.add(0, kDeclaration);
    // The object line needs a readable subclass; the internal name is taken raw and escaped for
    // the attribute only after FixObjectName.
    if (const Code subclass = f.code("cbxSubClass")) {
        QString name = f.raw("txtInternalName");
        out.add(0, QStringLiteral("<object class=\"0x97\" subclass=\"0x%1\" name=\"%2\"><chunk compression=\"1\">")
                       .arg(*subclass)
                       .arg(EscapeAttribute(FixObjectName(name))));
    }
    out.field(1, TopLevel(TopValue::Class), f);
    // type is always 0 and costind always kCostInd, whatever the fields hold.
    out.variable(1, QStringLiteral("type"), 1, Code(0));
    out.field(1, TopLevel(TopValue::DisplayedSprites), f);
    out.variable(1, QStringLiteral("nummods"), 1,
                 sum(f.code("cbxTrackMod3rdRail"), f.code("cbxTrackModCatenary"), f.code("cbxTrackModRackRail")));
    out.variable(1, QStringLiteral("costind"), 1, Code(kCostInd));
    for (TopValue value : {TopValue::CostFactor, TopValue::Reliability, TopValue::RunningCostIndex,
                           TopValue::RunningCostFactor, TopValue::ColourType})
        out.field(1, TopLevel(value), f);
    // Counts every compatible entry, which matches the one useobject line per entry that
    // writeCompatible writes later.
    out.variable(1, QStringLiteral("numcompat"), 1, Code(int(v.compatible().size())));
}

void writeVehicleParts(Lines& out, const Fields& f)
{
    const Code count = f.code("cbxNrOfDisplayedSprites");
    // All kArraySize structures are always written; a slot that is not in use keeps its structure
    // but holds only zero variables.
    for (int i = 0; i < kArraySize; ++i) {
        out.add(1, QStringLiteral("<structure name=\"field_24[%1]\" size=\"6\">").arg(i));
        const bool on = active(i, count);
        for (const FieldElement& e : PartElements())
            on ? out.field(2, e, f, i) : out.zero(2, e);
        out.add(1, QStringLiteral("</structure>"));
    }
}

void writeSpriteSets(Lines& out, const Fields& f)
{
    const Code count = f.code("cbxNrOfSprites");
    for (int i = 0; i < kArraySize; ++i) {
        const bool on = active(i, count);
        out.add(1, QStringLiteral("<structure name=\"sprites[%1]\" size=\"30\">").arg(i));
        const QList<FieldElement>& values = SpriteSetElements();
        for (qsizetype k = 0; k < values.size(); ++k) {
            // In a set that is in use, the bitmask holds hassprites 1, the flip field, bit_3 1 and
            // the reversed field. In a set that is not in use, it holds only hassprites 0 and the
            // reversed bit as 0.
            if (k == values.size() - 1) {
                // The flags go before the last value.
                out.add(2, QStringLiteral("<bitmask name=\"flags\" size=\"1\">"));
                out.bit(3, kHasSprites, Code(on ? 1 : 0));
                if (on) {
                    out.field(3, SpriteFlip(), f, i);
                    out.bit(3, QStringLiteral("bit_3"), Code(1));
                }
                on ? out.field(3, SpriteReversed(), f, i) : out.bit(3, SpriteReversed().name, Code(0));
                out.add(2, QStringLiteral("</bitmask>"));
            }
            on ? out.field(2, values[k], f, i) : out.zero(2, values[k]);
        }
        out.add(1, QStringLiteral("</structure>"));
    }
}

void writeFlags(Lines& out, const Fields& f)
{
    out.add(1, QStringLiteral("<bitmask name=\"flags\" size=\"2\">"));
    for (const FieldElement& flag : VehicleFlagElements())
        out.field(2, flag, f);
    out.add(1, QStringLiteral("</bitmask>"));
}

void writeSounds(Lines& out, const Fields& f)
{
    const Code running = f.code("cbxRunningSoundEffect");
    // An unreadable code takes the first branch of the rule: startsndtype 1.
    out.variable(1, QStringLiteral("startsndtype"), 1, Code(running ? StartSndType(*running) : 1));
    // field_11A lines appear only for a readable running sound for which RunningSoundParameters
    // gives a list.
    if (running)
        if (const auto parameters = RunningSoundParameters(*running))
            for (const SoundParameter& p : *parameters)
                out.unknown(1, QStringLiteral("field_11A[%1]").arg(p.index), 1, Code(p.value));
    const Code start = f.code("cbxStartSoundEffect");
    // An unreadable start sound writes numsnd 0.
    out.variable(1, QStringLiteral("numsnd"), 1, Code(start ? NumSnd(*start) : 0));
}

void writeDescriptions(Lines& out, const Fields& f)
{
    for (const DescriptionElement& d : DescriptionElements())
        out.add(1, QStringLiteral("<description num=\"0\" language=\"%1\">%2</description>")
                       .arg(d.language)
                       .arg(f.text(d.field)));
}

void writeTrackRequirements(Lines& out, const Fields& f)
{
    const Code m = sum(f.code("cbxTrackMod3rdRail"), f.code("cbxTrackModCatenary"), f.code("cbxTrackModRackRail"));
    // A sum of zero writes nothing. An unreadable sum still goes on and writes indexed lines for
    // every mod whose field reads 1.
    if (m && *m == 0)
        return;
    // Indexed when there are several (or when their number cannot be read), over the lines written.
    const bool indexed = !m || *m > 1;
    int k = 0;
    for (const TrackMod& mod : TrackModObjectNames()) {
        const Code set = f.code(qPrintable(mod.field));
        if (!set || *set != 1)
            continue;
        const QString desc = indexed ? QStringLiteral("trackmod[%1]").arg(k++) : QStringLiteral("trackmod");
        out.useobject(desc, kTrackModClass, mod.objectName);
    }
}

void writeCargo(Lines& out, const Fields& f)
{
    // A count that cannot be read writes no cargo slot.
    const int slotCount = f.code("cbxNrOfCargoSlots").value_or(0);
    for (int i = 0; i < slotCount && i < kArraySize; ++i) {
        out.add(1, QStringLiteral("<cargo num=\"%1\" capacity=\"%2\">")
                       .arg(i)
                       .arg(EscapeAttribute(f.raw("txtCargoAmount", i))));
        if (const Code type = f.code("cbxCargoType", i))
            if (const auto ids = CargoTypeIds(*type))
                for (const CargoTypeId& c : *ids)
                    out.add(2, QStringLiteral("<cargotype id=\"%1\">%2</cargotype>").arg(c.id).arg(c.value));
        out.add(1, QStringLiteral("</cargo>"));
    }
}

void writeCompatible(Lines& out, const editor::VehicleDefinition& v)
{
    const QStringList entries = v.compatible();
    for (int i = 0; i < entries.size(); ++i) {
        QString name = entries[i];
        // A single entry gets the plain desc "compatible"; two or more get "compatible[0]",
        // "compatible[1]" and so on.
        const QString desc = entries.size() > 1 ? QStringLiteral("compatible[%1]").arg(i) : QStringLiteral("compatible");
        out.useobject(desc, kCompatibleClass, FixObjectName(name));
    }
}

void writeUseObject(Lines& out, const QString& desc, int objectClass, Code code,
                    std::optional<QString> (*lookup)(int))
{
    // An unreadable code, or a lookup that gives no name, writes no element.
    if (!code)
        return;
    if (const auto name = lookup(*code))
        out.useobject(desc, objectClass, *name);
}

} // namespace

QString GenerateXML(const editor::VehicleDefinition& vehicle, const editor::SpriteList& sprites)
{
    const Fields f(vehicle);
    Lines out;
    writeHeader(out, f, vehicle);
    writeVehicleParts(out, f);
    writeSpriteSets(out, f);
    const Code bogeys = f.code("cbxBogeySprites");
    // The bogey lines are left out only when the field reads exactly 0; an unreadable field still
    // writes them.
    if (!bogeys || *bogeys != 0) {
        out.unknown(1, QStringLiteral("field_B4[0]"), 1, Code(kBogeyField0));
        out.unknown(1, QStringLiteral("field_B4[1]"), 1, Code(kBogeyField1));
    }
    for (TopValue value : {TopValue::Power, TopValue::Speed, TopValue::RackSpeed, TopValue::Weight})
        out.field(1, TopLevel(value), f);
    writeFlags(out, f);
    out.field(1, TopLevel(TopValue::VisFxHeight), f);
    out.field(1, TopLevel(TopValue::VisFxType), f);
    // wakefxtype is always written as 0.
    out.variable(1, QStringLiteral("wakefxtype"), 1, Code(0));
    out.field(1, TopLevel(TopValue::Designed), f);
    out.field(1, TopLevel(TopValue::Obsolete), f);
    writeSounds(out, f);
    writeDescriptions(out, f);
    writeUseObject(out, QStringLiteral("tracktype"), kTrackTypeClass, f.code("cbxTrackType"), TrackTypeObjectName);
    writeTrackRequirements(out, f);
    writeCargo(out, f);
    writeCompatible(out, vehicle);
    writeUseObject(out, QStringLiteral("visualeffect"), kVisualEffectClass, f.code("cbxVisualEffect"),
                   VisualEffectObjectName);
    writeUseObject(out, QStringLiteral("startsnd"), kSoundClass, f.code("cbxRunningSoundEffect"),
                   RunningSoundObjectName);
    // The start sound object is written only for a readable code other than 0.
    const Code start = f.code("cbxStartSoundEffect");
    if (start && *start != 0)
        writeUseObject(out, QStringLiteral("soundeffect"), kSoundClass, start, StartSoundObjectName);
    // Empty when the vehicle's sprite folder is empty, since GenerateSpriteXML returns nothing
    // then.
    out.append(GenerateSpriteXML(vehicle.spriteFolder(), sprites));
    // At depth 0; this closes the chunk and object elements that writeHeader opened.
    out.add(0, kClosing);
    return out.take();
}

} // namespace objectxml
