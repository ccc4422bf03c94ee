#include "app/objectxml/object_name.h"

namespace objectxml {

namespace {
constexpr int kObjectNameLength = 8;
}

QString FixObjectName(QString& name)
{
    if (name.size() > kObjectNameLength)
        name.truncate(kObjectNameLength);
    else if (name.size() < kObjectNameLength)
        name = name.leftJustified(kObjectNameLength, u' ');
    // Character by character: a full case mapping could lengthen the name (German sharp s becomes
    // "SS"), and the game reads exactly eight characters.
    QString upper = name;
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

} // namespace objectxml
