#include "platform/component/dispatch.h"

#include <cmath>

#include "platform/component/component_error.h"

namespace platform::component {

bool Dispatch::Supports(const QUuid& iid) const
{
    return iid == kIID_IDispatch || Object::Supports(iid);
}

Arguments::Arguments(const QVariantList& args, int min, int max) : args_(args)
{
    if (args.size() < min || args.size() > max)
        raise(kErrWrongArguments);
}

bool Arguments::has(int i) const
{
    return i < args_.size() && args_.at(i).isValid();
}

QString Arguments::string(int i, const QString& fallback) const
{
    if (!has(i))
        return fallback;
    const QVariant& v = args_.at(i);
    if (v.canConvert<ObjectRef>() && v.metaType() == QMetaType::fromType<ObjectRef>())
        raise(kErrTypeMismatch);
    return v.toString();
}

qint16 Arguments::integer(int i, qint16 fallback) const
{
    if (!has(i))
        return fallback;
    bool ok = false;
    const double d = args_.at(i).toDouble(&ok);
    if (!ok)
        raise(kErrTypeMismatch);
    // Whole numbers from fractions round halves to the even neighbour.
    const double r = std::nearbyint(d);
    if (r < -32768.0 || r > 32767.0)
        raise(kErrOverflow);
    return static_cast<qint16>(r);
}

bool Arguments::boolean(int i, bool fallback) const
{
    return has(i) ? args_.at(i).toBool() : fallback;
}

ObjectRef Arguments::object(int i) const
{
    if (!has(i))
        return {};
    const QVariant& v = args_.at(i);
    if (v.metaType() != QMetaType::fromType<ObjectRef>())
        raise(kErrTypeMismatch);
    return v.value<ObjectRef>();
}

} // namespace platform::component
