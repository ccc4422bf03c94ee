#pragma once

#include <QList>
#include <QString>
#include <optional>

// The fixed tables that turn option codes into the object XML's references to other game objects
// (eight-character object names), the running sound's parameter lines and the cargotype lines, plus
// the values derived from codes. The writer reads them forwards, the importer backwards.
namespace objectxml {

// One `field_11A[index]` line of a running sound.
struct SoundParameter {
    int index;
    int value;
};

// One cargotype line: the game's cargo id and the value written as its content.
struct CargoTypeId {
    int id;
    int value;
};

// A track requirement: its yes/no field and the object it refers to.
struct TrackMod {
    QString field;      // e.g. "cbxTrackMod3rdRail"
    QString objectName; // eight characters
};

// Forward lookups: code to eight-character object name; nullopt for a code without a row.
std::optional<QString> TrackTypeObjectName(int code);
std::optional<QString> VisualEffectObjectName(int code);
std::optional<QString> RunningSoundObjectName(int code);
std::optional<QString> StartSoundObjectName(int code);

// The three track requirements in the order the document writes them.
const QList<TrackMod>& TrackModObjectNames();
// The object of one requirement field (name compared without regard to case).
std::optional<QString> TrackModObjectName(const QString& field);

// The running sound's parameter lines in writing order (index ascending); nullopt without a row.
std::optional<QList<SoundParameter>> RunningSoundParameters(int code);
// The cargotype lines of a cargo code in writing order; nullopt without a row.
std::optional<QList<CargoTypeId>> CargoTypeIds(int code);

// Derived values.
int StartSndType(int runningSoundCode); // 1 for code 0, 3 for code 9, else 2
int NumSnd(int startSoundCode);         // 0 for code 0, else 1
int NumMods(int thirdRail, int catenary, int rackRail);

// Reverse lookups for the importer. Names are compared after removing surrounding blanks and in
// upper case, so "spark1", "SPARK1" and "SPARK1  " all find visual effect 5. A name in no row gives
// nullopt.
std::optional<int> TrackTypeCode(const QString& objectName);
std::optional<int> VisualEffectCode(const QString& objectName);
std::optional<int> RunningSoundCode(const QString& objectName);
std::optional<int> StartSoundCode(const QString& objectName);
// The requirement field ("cbxTrackMod3rdRail", ...) that refers to this object.
std::optional<QString> TrackModField(const QString& objectName);
// The cargo code whose row lists exactly these ids, in any order; a repeated id matches no row.
std::optional<int> CargoTypeCode(const QList<int>& ids);

} // namespace objectxml
