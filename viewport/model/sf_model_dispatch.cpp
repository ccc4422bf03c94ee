// Calls by member name, as a script makes them. Out parameters come back as the list the call
// returns, in the order of the member's parameters.
#include "viewport/model/sf_model.h"

#include <cmath>

#include "platform/component/component_error.h"

namespace orbicam {

namespace pc = platform::component;

namespace {

// A signed 32-bit argument (the shared reader stops at 16 bits), halves rounded to even.
qint32 long32(const QVariantList& args, int i, qint32 fallback)
{
    if (i >= args.size() || !args.at(i).isValid())
        return fallback;
    bool ok = false;
    const double d = args.at(i).toDouble(&ok);
    if (!ok)
        pc::raise(pc::kErrTypeMismatch);
    const double r = std::nearbyint(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        pc::raise(pc::kErrOverflow);
    return qint32(r);
}

float single(const QVariantList& args, int i, float fallback)
{
    if (i >= args.size() || !args.at(i).isValid())
        return fallback;
    bool ok = false;
    const double d = args.at(i).toDouble(&ok);
    if (!ok)
        pc::raise(pc::kErrTypeMismatch);
    return float(d);
}

template <class T>
T handle(const QVariantList& args, int i)
{
    if (i >= args.size() || !args.at(i).isValid())
        return {};
    const QVariant& v = args.at(i);
    if (v.metaType() != QMetaType::fromType<T>())
        pc::raise(pc::kErrTypeMismatch);
    return v.value<T>();
}

// Sixteen numbers, row by row.
d3d::D3DMATRIX matrixArgument(const QVariant& v)
{
    const QVariantList values = v.toList();
    if (values.size() != 16)
        pc::raise(pc::kErrTypeMismatch);
    d3d::D3DMATRIX m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = single(values, i, 0);
    return m;
}

} // namespace

QVariant sfModel::Invoke(const QString& member, int kind, const QVariantList& args)
{
    const bool put = kind & (pc::kCallPut | pc::kCallPutRef);
    // Properties: read with no argument, assigned with the value as the only one.
    auto text = [&] { return pc::Arguments(args, 1, 1).string(0); };
    auto flag = [&] { return pc::Arguments(args, 1, 1).boolean(0); };
    if (pc::isMember(member, "d3dd"))
        return pc::propertyCall(put, args, [&] { return QVariant::fromValue(d3dd()); },
                                [&] { d3dd(handle<d3d::Direct3DDevice8Ptr>(args, 0)); });
    if (pc::isMember(member, "textureSearchPath"))
        return pc::propertyCall(put, args, [&] { return QVariant(textureSearchPath()); },
                                [&] { textureSearchPath(text()); });
    if (pc::isMember(member, "fileName"))
        return pc::propertyCall(put, args, [&] { return QVariant(fileName()); }, [&] { fileName(text()); });
    if (pc::isMember(member, "force16BitTexture"))
        return pc::propertyCall(put, args, [&] { return QVariant(force16BitTexture()); },
                                [&] { force16BitTexture(flag()); });
    if (pc::isMember(member, "loadAceFiles"))
        return pc::propertyCall(put, args, [&] { return QVariant(loadAceFiles()); }, [&] { loadAceFiles(flag()); });
    if (put)
        pc::raise(pc::kErrNoSuchMember);

    if (pc::isMember(member, "loadAce")) {
        const pc::Arguments a(args, 1, 2);
        return QVariant::fromValue(loadAce(a.string(0), long32(args, 1, -1)));
    }
    if (pc::isMember(member, "readFile")) {
        const pc::Arguments a(args, 1, 2);
        QByteArray data;
        const qint32 result = readFile(a.string(0), data);
        return QVariantList{result, data};
    }
    if (pc::isMember(member, "showModel")) {
        pc::Arguments(args, 0, 2);
        showModel(long32(args, 0, 1), single(args, 1, -1.0f));
        return {};
    }
    if (pc::isMember(member, "lodRange")) {
        pc::Arguments(args, 1, 1);
        return lodRange(long32(args, 0, 0));
    }
    if (pc::isMember(member, "lodPolys")) {
        pc::Arguments(args, 1, 1);
        return lodPolys(long32(args, 0, 0));
    }
    if (pc::isMember(member, "lodPrims")) {
        pc::Arguments(args, 1, 1);
        return lodPrims(long32(args, 0, 0));
    }
    if (pc::isMember(member, "setMatrix")) {
        pc::Arguments(args, 1, 1);
        setMatrix(matrixArgument(args.at(0)));
        return {};
    }
    if (pc::isMember(member, "getSphere")) {
        pc::Arguments(args, 0, 4);
        float x = single(args, 0, 0), y = single(args, 1, 0), z = single(args, 2, 0), rad = single(args, 3, 0);
        getSphere(x, y, z, rad);
        return QVariantList{x, y, z, rad};
    }
    if (pc::isMember(member, "defaultRender")) {
        pc::Arguments(args, 0, 2);
        return defaultRender(long32(args, 0, 1), long32(args, 1, 0x4030));
    }
    if (pc::isMember(member, "getTexInfo")) {
        const pc::Arguments a(args, 1, 6);
        QString desc = a.string(1), fmt = a.string(2);
        qint32 width = long32(args, 3, 0), height = long32(args, 4, 0);
        bool loaded = a.boolean(5);
        getTexInfo(long32(args, 0, 0), desc, fmt, width, height, loaded);
        return QVariantList{desc, fmt, width, height, loaded};
    }
    if (pc::isMember(member, "setTexture")) {
        pc::Arguments(args, 2, 2);
        setTexture(long32(args, 0, 0), handle<d3d::Direct3DTexture8Ptr>(args, 1));
        return {};
    }
    if (pc::isMember(member, "getTexture")) {
        pc::Arguments(args, 1, 1);
        return QVariant::fromValue(getTexture(long32(args, 0, 0)));
    }
    if (pc::isMember(member, "getBoundingBox")) {
        pc::Arguments(args, 0, 7);
        float box[6];
        for (int i = 0; i < 6; ++i)
            box[i] = single(args, i, 0);
        getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5], long32(args, 6, 0));
        return QVariantList{box[0], box[1], box[2], box[3], box[4], box[5]};
    }
    if (pc::isMember(member, "triggerAnim")) {
        const pc::Arguments a(args, 2, 2);
        triggerAnim(a.string(0), single(args, 1, 0));
        return {};
    }
    if (pc::isMember(member, "shareTextures")) {
        const pc::Arguments a(args, 1, 1);
        shareTextures(a.object<_sfModel>(0));
        return {};
    }
    pc::Arguments(args, 0, 0);
    if (pc::isMember(member, "numLODs"))
        return numLODs();
    if (pc::isMember(member, "info"))
        return info();
    if (pc::isMember(member, "nTextures"))
        return nTextures();
    if (pc::isMember(member, "ResetState")) {
        ResetState();
        return {};
    }
    pc::raise(pc::kErrNoSuchMember);
}

} // namespace orbicam
