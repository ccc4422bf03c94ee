/*
 * Looks up items by name in a 1-based collection. itemAt fetches one position and raises a type
 * mismatch for any other kind of object. findChild and childIndex fetch every position they visit
 * through itemAt. childrenOf stores an item's children in a reference the caller holds and raises
 * when there are none.
 */
#include "simfile/child_lookup.h"

#include "platform/component/component_error.h"

namespace quillset {

using platform::component::raise;

Ref<ITSFileItem> itemAt(const Collection& items, qint32 index)
{
    Ref<ITSFileItem> item = items.ItemAs<ITSFileItem>(index);
    if (!item)
        raise(platform::component::kErrTypeMismatch);
    return item;
}

Ref<ITSFileItem> findChild(const Collection& items, const QString& name, bool ignoreCase)
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qint32 count = items.Count();
    for (qint32 i = 1; i <= count; ++i) {
        Ref<ITSFileItem> item = itemAt(items, i);
        // With ignoreCase, both names go through toLower before being compared.
        if (ignoreCase ? item->Name().toLower() == name.toLower() : item->Name().compare(name, cs) == 0)
            return item;
    }
    return {};
}

qint16 childIndex(const Collection& items, const QString& name, qint16 afterIndex)
{
    const qint32 count = items.Count();
    // An afterIndex of 32767 is refused because the next position would not fit a qint16.
    if (count > 32767 || afterIndex == 32767)
        raise(platform::component::kErrOverflow);
    const bool alternatives = name.contains(QLatin1Char('|'));
    // Bars around both the pattern and each child name mean only a whole alternative matches. With
    // name "a|bc", the child "bc" matches because "|a|bc|" contains "|bc|", but "b" does not.
    const QString pattern = QLatin1Char('|') + name + QLatin1Char('|');
    for (qint32 i = afterIndex + 1; i <= count; ++i) {
        // A start before the first item reads position 0 or below, which the collection refuses.
        const QString childName = itemAt(items, i)->Name();
        const bool match = alternatives ? pattern.contains(QLatin1Char('|') + childName + QLatin1Char('|'))
                                        : childName == name;
        if (match)
            return qint16(i);
    }
    return 0;
}

Collection& childrenOf(const ITSFileItem& item, Ref<Collection>& holder)
{
    holder = item.Children();
    if (!holder)
        raise(platform::component::kErrObjectNotSet);
    return *holder;
}

} // namespace quillset
