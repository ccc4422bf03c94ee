/*
 * Defines each code table as a function that returns a static CodeTable. The table's name is the
 * function's name and its items stay in the order listed. Option fields store positions into these
 * lists, while files and XML use the codes, and positionOf turns a code back into a position by a
 * linear scan.
 */
#include "app/vehicle/code_tables.h"

namespace editor {

int CodeTable::positionOf(int code) const
{
    // The first match wins, so a code listed twice resolves to its earlier position. Example:
    // AnnounceCodes.positionOf(1) gives 0, while YesNoCodes.positionOf(1) gives 1.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].code == code)
            return i;
    return -1;
}

// The function-local static is built on the first call and the same object is returned on every
// call; #fn turns the function name into the table name, for example "YesNoCodes".
#define CODE_TABLE(fn, ...)                                   \
    const CodeTable& fn()                                     \
    {                                                         \
        static const CodeTable table{QStringLiteral(#fn), {__VA_ARGS__}}; \
        return table;                                         \
    }

// Positions and codes differ in general: TrackTypeCodes lists code 1 before code 0, so callers
// must convert through positionOf or items[i].code.
CODE_TABLE(VehicleClassCodes, {"Rail vehicle", 0})
CODE_TABLE(SubclassCodes, {"Engine", 118280}, {"Wagon", 118281})
CODE_TABLE(RunningCostIndexCodes, {"Not powered", 0}, {"Diesel", 4}, {"Electric", 5}, {"Steam", 7})
CODE_TABLE(YesNoCodes, {"No", 0}, {"Yes", 1})
// Inverted on purpose: the code is the object bit that suppresses the announcement.
CODE_TABLE(AnnounceCodes, {"No", 1}, {"Yes", 0})
CODE_TABLE(TrackTypeCodes, {"Narrow gauge", 1}, {"Standard gauge", 0}, {"QK Region Maglev", 2})
CODE_TABLE(BogeySpriteCodes, {"Absent", 0}, {"Present", 1})
CODE_TABLE(OneToFourCodes, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4})
CODE_TABLE(ZeroToFourCodes, {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4})
CODE_TABLE(SpriteSymmetryCodes, {"360 degrees", 0}, {"180 degrees", 1})
CODE_TABLE(SpriteReversedCodes, {"Normal", 0}, {"Reversed", 1})
// Sprite set n has code n - 1 (its array index); the reversed twin sets bit 7.
CODE_TABLE(PartSpriteCodes, {"Sprite 1", 0}, {"Sprite 1 reversed", 128}, {"Sprite 2", 1},
           {"Sprite 2 reversed", 129}, {"Sprite 3", 2}, {"Sprite 3 reversed", 130}, {"Sprite 4", 3},
           {"Sprite 4 reversed", 131})
CODE_TABLE(VisFxTypeCodes, {"Diesel", 4}, {"Electric 3rd rail", 6}, {"Electric catenary", 5}, {"None", 0},
           {"Steam", 7})
CODE_TABLE(VisualEffectCodes, {"Diesel exhaust", 4}, {"Electric spark", 5}, {"None", 0}, {"Steam plume", 7})
CODE_TABLE(ColorTypeCodes, {"Diesel", 2}, {"Electric", 3}, {"Freight", 6}, {"Multiple unit", 4},
           {"Passenger", 5}, {"Steam", 1})
CODE_TABLE(StartSoundCodes, {"Loco horn sound 1", 1}, {"Loco horn sound 2", 2}, {"Loco horn sound 3", 3},
           {"None", 0}, {"Steam whistle sound 1", 4}, {"Steam whistle sound 2", 5},
           {"Steam whistle sound 3", 6}, {"Steam whistle sound 4", 7}, {"Steam whistle sound 5", 8},
           {"Steam whistle sound 6", 9}, {"Steam whistle sound 7", 10}, {"Steam whistle sound 8", 11},
           {"QK Sound Maglev", 12})
// The game has no running sounds 8, 11 and 12.
CODE_TABLE(RunningSoundCodes, {"Diesel sound 1", 1}, {"Diesel sound 2", 2}, {"Diesel sound 3", 3},
           {"Diesel sound 4", 4}, {"Diesel sound 5", 5}, {"Diesel sound 6", 6}, {"Diesel sound 7", 7},
           {"Diesel sound 9", 9}, {"Diesel sound 10", 10}, {"Electric sound 1", 13},
           {"Steam idle sound 1", 14}, {"Track sound 1", 0})
// Texts with slashes name combined cargoes that the object XML lists as several cargo types.
CODE_TABLE(CargoTypeCodes, {"Coal", 3}, {"Coal/Iron ore", 12}, {"Food/Grapes", 8}, {"Goods", 7},
           {"Goods/Food/Grapes", 13}, {"Grain", 5}, {"Iron ore", 4}, {"Livestock", 2}, {"Mail", 1},
           {"Passengers", 0}, {"Oil/Chemicals", 6}, {"Paper", 10}, {"Steel", 11}, {"Timber", 9},
           {"Timber/Paper/Steel", 14}, {"Timber/Steel", 15}, {"QK 2nd Class Passengers/Passengers", 16},
           {"QK 1st Class Passengers/Passengers", 17})

#undef CODE_TABLE

} // namespace editor
