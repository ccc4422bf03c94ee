#pragma once

#include <QString>

#include "simfile/ts_interfaces.h"

// Name lookups among the items of one collection, shared by files and items.
namespace quillset {

// The item of `items` at 1-based `index` as an item; error 13 when it is another kind of object.
Ref<ITSFileItem> itemAt(const Collection& items, qint32 index);

// The first item whose name equals `name` exactly, or with both in lower case when `ignoreCase`.
Ref<ITSFileItem> findChild(const Collection& items, const QString& name, bool ignoreCase);

// The 1-based position of the first item after `afterIndex` whose name is `name` (exact case), or
// one of the alternatives of a name holding "|"; 0 when none. Error 6 when the count or the
// start does not fit 16 bits.
qint16 childIndex(const Collection& items, const QString& name, qint16 afterIndex);

// The children of an item; error 91 when a caller replaced them with none.
Collection& childrenOf(const ITSFileItem& item, Ref<Collection>& holder);

} // namespace quillset
