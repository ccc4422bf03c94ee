#pragma once

#include <QList>
#include <QString>

// The fixed lists of game codes that the option fields offer. Order is part of each table: lists
// show it unsorted, defaults are chosen by position, and the sound previews pick files by position.
namespace editor {

struct CodeItem {
    QString text;
    int code;
};

struct CodeTable {
    QString name;
    QList<CodeItem> items;

    // Position of the first item with this code, or -1.
    int positionOf(int code) const;
};

const CodeTable& VehicleClassCodes();
const CodeTable& SubclassCodes();
const CodeTable& RunningCostIndexCodes();
const CodeTable& YesNoCodes();
const CodeTable& AnnounceCodes();
const CodeTable& TrackTypeCodes();
const CodeTable& BogeySpriteCodes();
const CodeTable& OneToFourCodes();
const CodeTable& ZeroToFourCodes();
const CodeTable& SpriteSymmetryCodes();
const CodeTable& SpriteReversedCodes();
const CodeTable& PartSpriteCodes();
const CodeTable& VisFxTypeCodes();
const CodeTable& VisualEffectCodes();
const CodeTable& ColorTypeCodes();
const CodeTable& StartSoundCodes();
const CodeTable& RunningSoundCodes();
const CodeTable& CargoTypeCodes();

} // namespace editor
