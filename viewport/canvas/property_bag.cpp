#include "viewport/canvas/property_bag.h"

namespace orbicam {

MemoryPropertyBag::MemoryPropertyBag(const QVector<Entry>& entries)
{
    for (const Entry& e : entries)
        set(e.name, e.value);
}

int MemoryPropertyBag::find(const QString& name) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant MemoryPropertyBag::value(const QString& name) const
{
    const int i = find(name);
    return i < 0 ? QVariant() : entries_.at(i).value;
}

void MemoryPropertyBag::set(const QString& name, const QVariant& value)
{
    const int i = find(name);
    if (i < 0)
        entries_.append({name.toLower(), value});
    else
        entries_[i].value = value;
}

QVariant MemoryPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue)
{
    const int i = find(name);
    return i < 0 ? defaultValue : entries_.at(i).value;
}

void MemoryPropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const int i = find(name);
    if (value == defaultValue) {
        if (i >= 0)
            entries_.removeAt(i);
        return;
    }
    set(name, value);
}

} // namespace orbicam
