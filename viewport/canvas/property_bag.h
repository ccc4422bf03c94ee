#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The saved design of a host window: name/value pairs that a control reads when it is restored and
// writes when the host saves. Names are compared without regard to letter case.
namespace orbicam {

class PropertyBag {
public:
    virtual ~PropertyBag() = default;

    // The stored value of `name`, or `defaultValue` when the design lacks it.
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) = 0;
    // Stores `value` under `name`; a bag may leave out a value equal to `defaultValue`.
    virtual void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) = 0;
};

// A design kept in memory, as a host window holds it: names in lower case in the order first
// written, values equal to their default left out.
class MemoryPropertyBag : public PropertyBag {
public:
    struct Entry {
        QString name;
        QVariant value;
    };

    MemoryPropertyBag() = default;
    // A design with these values (any letter case in the names), as a host's saved form gives them.
    explicit MemoryPropertyBag(const QVector<Entry>& entries);

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) override;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) override;

    const QVector<Entry>& entries() const { return entries_; }
    bool contains(const QString& name) const { return find(name) >= 0; }
    QVariant value(const QString& name) const;
    void set(const QString& name, const QVariant& value);

private:
    int find(const QString& name) const;

    QVector<Entry> entries_;
};

} // namespace orbicam
