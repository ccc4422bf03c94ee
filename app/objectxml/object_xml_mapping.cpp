#include "app/objectxml/object_xml_mapping.h"

#include <algorithm>

namespace objectxml {

namespace {

struct NamedCode {
    int code;
    const char* name; // exactly eight characters, blanks included
};

constexpr NamedCode kTrackTypes[] = {{0, "TRACKST "}, {1, "TRACKNG "}, {2, "QKRMGLVT"}};

constexpr NamedCode kVisualEffects[] = {{4, "EXH1    "}, {5, "SPARK1  "}, {7, "STEAM   "}};

constexpr NamedCode kRunningSounds[] = {
    {0, "SNDTR1  "}, {1, "SNDD1   "}, {2, "SNDD2   "}, {3, "SNDD3   "}, {4, "SNDD4   "},
    {5, "SNDD5   "},  {6, "SNDD6   "}, {7, "SNDD7   "}, {9, "SNDD9   "}, {10, "SNDD10  "},
    {13, "SNDE1   "}, {14, "SNDS1   "}};

constexpr NamedCode kStartSounds[] = {
    {1, "SNDH1   "},  {2, "SNDH2   "},  {3, "SNDH3   "},  {4, "SNDW1   "}, {5, "SNDW2   "},
    {6, "SNDW3   "},  {7, "SNDW4   "},  {8, "SNDW5   "},  {9, "SNDW6   "}, {10, "SNDW7   "},
    {11, "SNDW8   "}, {12, "QKS_MGLV"}};

template <size_t N>
std::optional<QString> nameOf(const NamedCode (&table)[N], int code)
{
    for (const NamedCode& row : table)
        if (row.code == code)
            return QString::fromLatin1(row.name);
    return std::nullopt;
}

// Object names in a document may have lost their padding or changed case.
QString normalised(const QString& objectName)
{
    return objectName.trimmed().toUpper();
}

template <size_t N>
std::optional<int> codeOf(const NamedCode (&table)[N], const QString& objectName)
{
    const QString key = normalised(objectName);
    for (const NamedCode& row : table)
        if (QString::fromLatin1(row.name).trimmed() == key)
            return row.code;
    return std::nullopt;
}

struct SoundRow {
    int code;
    QList<SoundParameter> pairs;
};

const QList<SoundRow>& soundRows()
{
    static const QList<SoundRow> rows = {
        {0, {{3, 4}, {5, 9}, {6, 200}, {7, 50}, {8, 17}, {9, 180}, {10, 210}}},
        {1, {{1, 34}, {2, 86}, {3, 180}, {4, 24}, {5, 121}, {6, 191}, {7, 184}, {8, 136}, {9, 210},
             {10, 34}, {11, 1}, {12, 200}, {14, 3}, {15, 3}, {16, 11}}},
        {2, {{2, 40}, {3, 180}, {4, 80}, {5, 70}, {6, 195}, {7, 250}, {8, 85}, {9, 210}, {10, 150},
             {12, 130}, {14, 3}, {15, 3}, {16, 11}}},
        {3, {{1, 64}, {2, 31}, {3, 180}, {4, 16}, {5, 39}, {6, 191}, {7, 224}, {8, 46}, {9, 210},
             {10, 200}, {12, 150}, {14, 3}, {15, 3}, {16, 11}}},
        {4, {{1, 34}, {2, 86}, {3, 180}, {4, 192}, {5, 93}, {6, 191}, {7, 96}, {8, 109}, {9, 210},
             {10, 34}, {11, 1}, {12, 200}, {14, 3}, {15, 3}, {16, 11}}},
        {5, {{1, 248}, {2, 42}, {3, 170}, {4, 104}, {5, 66}, {6, 185}, {7, 34}, {8, 86}, {9, 200},
             {10, 250}, {12, 180}, {14, 3}, {15, 3}, {16, 11}}},
        {6, {{1, 224}, {2, 46}, {3, 180}, {4, 164}, {5, 56}, {6, 191}, {7, 104}, {8, 66}, {9, 210},
             {10, 200}, {12, 150}, {14, 3}, {15, 3}, {16, 11}}},
        {7, {{1, 104}, {2, 66}, {3, 180}, {4, 56}, {5, 74}, {6, 191}, {7, 34}, {8, 86}, {9, 210},
             {10, 200}, {12, 150}, {14, 3}, {15, 3}, {16, 11}}},
        {9, {{1, 128}, {2, 62}, {3, 170}, {4, 20}, {5, 80}, {6, 35}, {8, 76}, {9, 29}, {10, 55},
             {12, 76}, {13, 29}, {14, 100}, {16, 208}, {17, 7}, {18, 175}, {19, 200}, {20, 44},
             {21, 1}, {22, 250}, {24, 7}, {25, 4}, {26, 8}}},
        {10, {{1, 80}, {2, 70}, {3, 150}, {4, 34}, {5, 86}, {6, 168}, {7, 204}, {8, 91}, {9, 205},
              {10, 225}, {12, 140}, {14, 2}, {15, 2}, {16, 11}}},
        {13, {{1, 34}, {2, 86}, {3, 130}, {4, 34}, {5, 86}, {6, 150}, {7, 34}, {8, 86}, {9, 160},
              {10, 210}, {12, 150}, {14, 2}, {15, 2}, {16, 12}}},
        {14, {{1, 34}, {2, 86}, {3, 150}, {4, 34}, {5, 86}, {6, 150}, {7, 34}, {8, 86}, {9, 150},
              {10, 232}, {11, 3}, {12, 232}, {13, 3}, {14, 2}, {15, 2}, {16, 13}}},
    };
    return rows;
}

// The ids of each cargo code; the written values follow from the position (0, 512, 1024).
struct CargoRow {
    int code;
    QList<int> ids;
};

const QList<CargoRow>& cargoRows()
{
    static const QList<CargoRow> rows = {
        {0, {12}},        {1, {13}},       {2, {11}},       {3, {2}},         {4, {3}},
        {5, {1}},         {6, {4}},        {7, {8}},        {8, {9}},         {9, {7}},
        {10, {5}},        {11, {6}},       {12, {2, 3}},    {13, {8, 9}},     {14, {5, 6, 7}},
        {15, {6, 7}},     {16, {12, 51}},  {17, {12, 52}},
    };
    return rows;
}

constexpr int kCargoValueStep = 512; // second cargo type 512, third 1024

} // namespace

std::optional<QString> TrackTypeObjectName(int code) { return nameOf(kTrackTypes, code); }
std::optional<QString> VisualEffectObjectName(int code) { return nameOf(kVisualEffects, code); }
std::optional<QString> RunningSoundObjectName(int code) { return nameOf(kRunningSounds, code); }
std::optional<QString> StartSoundObjectName(int code) { return nameOf(kStartSounds, code); }

const QList<TrackMod>& TrackModObjectNames()
{
    static const QList<TrackMod> rows = {
        {QStringLiteral("cbxTrackMod3rdRail"), QStringLiteral("TREX3RL ")},
        {QStringLiteral("cbxTrackModCatenary"), QStringLiteral("TREXCAT1")},
        {QStringLiteral("cbxTrackModRackRail"), QStringLiteral("TREXRACK")},
    };
    return rows;
}

std::optional<QString> TrackModObjectName(const QString& field)
{
    for (const TrackMod& row : TrackModObjectNames())
        if (row.field.compare(field, Qt::CaseInsensitive) == 0)
            return row.objectName;
    return std::nullopt;
}

std::optional<QList<SoundParameter>> RunningSoundParameters(int code)
{
    for (const SoundRow& row : soundRows())
        if (row.code == code)
            return row.pairs;
    return std::nullopt;
}

std::optional<QList<CargoTypeId>> CargoTypeIds(int code)
{
    for (const CargoRow& row : cargoRows()) {
        if (row.code != code)
            continue;
        QList<CargoTypeId> pairs;
        for (int i = 0; i < row.ids.size(); ++i)
            pairs.append({row.ids[i], i * kCargoValueStep});
        return pairs;
    }
    return std::nullopt;
}

int StartSndType(int runningSoundCode)
{
    if (runningSoundCode == 0)
        return 1;
    return runningSoundCode == 9 ? 3 : 2;
}

int NumSnd(int startSoundCode) { return startSoundCode == 0 ? 0 : 1; }

int NumMods(int thirdRail, int catenary, int rackRail) { return thirdRail + catenary + rackRail; }

std::optional<int> TrackTypeCode(const QString& objectName) { return codeOf(kTrackTypes, objectName); }
std::optional<int> VisualEffectCode(const QString& objectName) { return codeOf(kVisualEffects, objectName); }
std::optional<int> RunningSoundCode(const QString& objectName) { return codeOf(kRunningSounds, objectName); }
std::optional<int> StartSoundCode(const QString& objectName) { return codeOf(kStartSounds, objectName); }

std::optional<QString> TrackModField(const QString& objectName)
{
    const QString key = normalised(objectName);
    for (const TrackMod& row : TrackModObjectNames())
        if (row.objectName.trimmed() == key)
            return row.field;
    return std::nullopt;
}

std::optional<int> CargoTypeCode(const QList<int>& ids)
{
    // Compared as sorted lists, not as sets: a repeated id must not match a row with one of it.
    QList<int> key = ids;
    std::sort(key.begin(), key.end());
    for (const CargoRow& row : cargoRows()) {
        QList<int> rowIds = row.ids;
        std::sort(rowIds.begin(), rowIds.end());
        if (rowIds == key)
            return row.code;
    }
    return std::nullopt;
}

} // namespace objectxml
