/*
 * Reads a call's arguments by position. at() gives the caller's value, read through a by-reference
 * variable; a missing one turns each reader's result into its fallback before any conversion. All
 * numeric readers go through number(), which raises kErrTypeMismatch, and the whole-number readers
 * then round and bound the result through wholeNumber.
 */
#include "platform/component/arguments.h"

#include <cmath>

namespace platform::component {

namespace {

// Whole numbers from fractions round halves to the even neighbour; error 6 outside [low, high].
double wholeNumber(double d, double low, double high)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(d);
    // Written negated so that NaN, for which both comparisons are false, raises as well.
    if (!(r >= low && r <= high))
        raise(kErrOverflow);
    return r;
}

} // namespace

Arguments::Arguments(const QVariantList& args, int min, int max) : args_(args)
{
    if (args.size() < min || args.size() > max)
        raise(kErrWrongArguments);
}

bool Arguments::has(int i) const
{
    return at(i).isValid();
}

const QVariant& Arguments::at(int i) const
{
    // A static empty variant keeps the returned reference valid for a missing argument.
    static const QVariant missing;
    return i >= 0 && i < args_.size() ? valueOf(args_.at(i)) : missing;
}

void Arguments::write(int i, const QVariant& value)
{
    if (i >= 0 && i < args_.size())
        store(args_.at(i), value);
    // Recorded even for a position the caller did not pass, so outputs() holds it; QMap keeps the
    // values in position order.
    written_.insert(i, value);
}

double Arguments::number(int i) const
{
    const QVariant& v = at(i);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.metaType() == QMetaType::fromType<ObjectRef>())
        raise(kErrTypeMismatch);
    return d;
}

QString Arguments::string(int i, const QString& fallback) const
{
    if (!has(i))
        return fallback;
    const QVariant& v = at(i);
    if (v.metaType() == QMetaType::fromType<ObjectRef>())
        raise(kErrTypeMismatch);
    return v.toString();
}

bool Arguments::boolean(int i, bool fallback) const
{
    return has(i) ? at(i).toBool() : fallback;
}

qint16 Arguments::integer(int i, qint16 fallback) const
{
    // 32767.5 rounds to 32768 and raises kErrOverflow; 32766.5 gives 32766.
    return has(i) ? qint16(wholeNumber(number(i), -32768.0, 32767.0)) : fallback;
}

qint32 Arguments::long32(int i, qint32 fallback) const
{
    return has(i) ? qint32(wholeNumber(number(i), -2147483648.0, 2147483647.0)) : fallback;
}

float Arguments::single(int i, float fallback) const
{
    return has(i) ? float(number(i)) : fallback;
}

quint32 Arguments::colour(int i, quint32 fallback) const
{
    if (!has(i))
        return fallback;
    const double r = wholeNumber(number(i), -2147483648.0, 4294967295.0);
    // A negative value keeps its 32 bits: -1 becomes 0xFFFFFFFF, the same as 4294967295.
    return r < 0 ? quint32(qint32(r)) : quint32(r);
}

QVariantList Arguments::list(int i, int size) const
{
    // A value that is not a list gives an empty list, which passes only when size is 0.
    const QVariantList values = at(i).toList();
    if (values.size() != size)
        raise(kErrTypeMismatch);
    return values;
}

ObjectRef Arguments::object(int i) const
{
    const QVariant& v = at(i);
    // A missing argument reads as no object.
    if (!v.isValid())
        return {};
    if (v.metaType() != QMetaType::fromType<ObjectRef>())
        raise(kErrTypeMismatch);
    return v.value<ObjectRef>();
}

} // namespace platform::component
