// shape_report FILE [--search PATH] [--no-ace]
//
// Loads a simulator shape through the shape model's members, or decodes an .ace texture, and prints
// what it found as JSON: the load report, levels, texture table, bounding box, sphere, animation and
// the node matrices that move at animation time 0.5. A check of a shape of one's own, and what the
// tests compare with an independent reader's figures. Draws nothing: the device only records.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_device.h"
#include "viewport/shape/ace_file.h"
#include "viewport/model/sf_model.h"

using namespace orbicam;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: shape_report FILE [--search PATH] [--no-ace]\n");
    return 2;
}


QJsonArray floats(std::initializer_list<float> values)
{
    QJsonArray a;
    for (float v : values)
        a.append(double(v));
    return a;
}

QJsonArray matrixValues(const ShapeMatrix& m)
{
    QJsonArray a;
    for (const auto& row : m.m)
        for (float v : row)
            a.append(double(v));
    return a;
}

QString sha1(const void* data, qsizetype size)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(static_cast<const char*>(data), size), QCryptographicHash::Sha1)
            .toHex());
}

QJsonObject levelFigures(const DistanceLevel& level)
{
    QJsonArray hierarchy;
    for (qint32 parent : level.hierarchy)
        hierarchy.append(parent);
    QJsonArray subObjects;
    for (const SubObject& subObject : level.subObjects) {
        QJsonArray trilists;
        for (const Trilist& trilist : subObject.trilists)
            trilists.append(QJsonArray{trilist.indexCount, trilist.minIndex, trilist.maxIndex, trilist.primState});
        subObjects.append(QJsonObject{
            {QStringLiteral("flags"), subObject.flags},
            {QStringLiteral("vertexCount"), subObject.vertexCount()},
            {QStringLiteral("primitiveCount"), subObject.primitiveCount},
            {QStringLiteral("trilistCount"), subObject.trilistCount()},
            {QStringLiteral("trilists"), trilists},
            {QStringLiteral("vertexBufferSha1"),
             sha1(subObject.vertices.data(), qsizetype(subObject.vertices.size() * sizeof(ModelVertex)))},
            // The trilists' indices lie one after another, as their buffers do.
            {QStringLiteral("indexBuffersSha1"),
             sha1(subObject.indices.data(), qsizetype(subObject.indices.size() * sizeof(quint16)))},
        });
    }
    return QJsonObject{{QStringLiteral("selection"), double(level.selection)},
                       {QStringLiteral("triangleCount"), level.triangleCount()},
                       {QStringLiteral("hierarchy"), hierarchy},
                       {QStringLiteral("subObjects"), subObjects}};
}

// What the parsed tables hold, beyond the published members.
void addTables(QJsonObject& out, const sfModel& model)
{
    const ShapeData& shape = model.shape();
    out[QStringLiteral("frameCount")] = shape.frameCount;
    out[QStringLiteral("frameRate")] = shape.frameRate;
    out[QStringLiteral("animNodeCount")] = qint64(shape.animNodes.size());
    out[QStringLiteral("counts")] = QJsonObject{
        {QStringLiteral("points"), shape.numPoints()},
        {QStringLiteral("normals"), shape.numNormals()},
        {QStringLiteral("uvPoints"), shape.numUVPoints()},
        {QStringLiteral("matrices"), shape.numMatrices()},
        {QStringLiteral("shaders"), qint64(shape.shaderFlags.size())},
        {QStringLiteral("textureSlots"), qint64(shape.slotImages.size())},
        {QStringLiteral("vtxStates"), qint64(shape.vtxStates.size())},
        {QStringLiteral("primStates"), qint64(shape.primStates.size())},
    };
    QJsonArray shaderFlags, matrixNames, vtxStates, primStates, levels, animNodes;
    for (quint32 flags : shape.shaderFlags)
        shaderFlags.append(qint64(flags));
    for (const QString& name : shape.matrixNames)
        matrixNames.append(name);
    for (const VtxState& state : shape.vtxStates)
        vtxStates.append(QJsonArray{state.matrixIndex, state.lightMaterial});
    for (const PrimState& state : shape.primStates)
        primStates.append(QJsonArray{state.shader, int(state.texture), state.vtxState, state.alphaTestMode});
    for (const DistanceLevel& level : shape.levels)
        levels.append(levelFigures(level));
    for (const AnimNode& node : shape.animNodes) {
        QJsonArray controllers;
        for (const AnimController& controller : node.controllers)
            controllers.append(QJsonArray{controller.type, qint64(controller.keys.size())});
        animNodes.append(QJsonObject{{QStringLiteral("name"), node.name},
                                     {QStringLiteral("notTimeAnimated"), node.notTimeAnimated},
                                     {QStringLiteral("controllers"), controllers}});
    }
    out[QStringLiteral("shaderFlags")] = shaderFlags;
    out[QStringLiteral("matrixNames")] = matrixNames;
    out[QStringLiteral("vtxStates")] = vtxStates;
    out[QStringLiteral("primStates")] = primStates;
    out[QStringLiteral("levels")] = levels;
    out[QStringLiteral("animNodes")] = animNodes;

    QJsonObject changed;
    for (int node = 0; node < shape.numMatrices(); ++node) {
        const ShapeMatrix still = model.nodeMatrix(node, -1.0f);
        const ShapeMatrix moved = model.nodeMatrix(node, 0.5f);
        if (std::memcmp(still.m, moved.m, sizeof still.m) != 0)
            changed[QString::number(node)] = matrixValues(moved);
    }
    out[QStringLiteral("animSample")] =
        QJsonObject{{QStringLiteral("animTime"), 0.5}, {QStringLiteral("changedNodeMatrices"), changed}};
}

QJsonObject shapeReport(const QString& file, const QString& searchPath, bool loadAce)
{
    Ref<_sfModel> object = newSfModel();
    auto* model = static_cast<sfModel*>(object.get());
    model->d3dd(d3d::CreateRecordingDevice(16, 16, false));
    model->textureSearchPath(searchPath);
    model->loadAceFiles(loadAce);
    model->fileName(file);

    QJsonObject out{{QStringLiteral("file"), file},
                    {QStringLiteral("textureSearchPath"), searchPath},
                    {QStringLiteral("loadAceFiles"), loadAce},
                    {QStringLiteral("info"), model->info()},
                    {QStringLiteral("numLODs"), model->numLODs()},
                    {QStringLiteral("nTextures"), model->nTextures()}};
    QJsonArray textures;
    for (qint32 i = 0; i < model->nTextures(); ++i) {
        QString name, description;
        qint32 width = 0, height = 0;
        bool loaded = false;
        model->getTexInfo(i, name, description, width, height, loaded);
        textures.append(QJsonObject{{QStringLiteral("index"), i},
                                    {QStringLiteral("name"), name},
                                    {QStringLiteral("description"), description},
                                    {QStringLiteral("width"), width},
                                    {QStringLiteral("height"), height},
                                    {QStringLiteral("loaded"), loaded},
                                    {QStringLiteral("textureIndex"), model->shape().textureTable[size_t(i)].textureIndex},
                                    {QStringLiteral("usedByTexture"), !name.isEmpty()}});
    }
    out[QStringLiteral("textures")] = textures;
    QJsonArray lods;
    for (qint32 lod = 1; lod <= model->numLODs(); ++lod)
        lods.append(QJsonObject{{QStringLiteral("lod"), lod},
                                {QStringLiteral("range"), double(model->lodRange(lod))},
                                {QStringLiteral("polys"), model->lodPolys(lod)},
                                {QStringLiteral("prims"), model->lodPrims(lod)}});
    out[QStringLiteral("lods")] = lods;
    float minX, minY, minZ, maxX, maxY, maxZ;
    model->getBoundingBox(minX, minY, minZ, maxX, maxY, maxZ, 0);
    out[QStringLiteral("boundingBox")] = QJsonObject{{QStringLiteral("lod"), 0},
                                                     {QStringLiteral("min"), floats({minX, minY, minZ})},
                                                     {QStringLiteral("max"), floats({maxX, maxY, maxZ})}};
    float x, y, z, radius;
    model->getSphere(x, y, z, radius);
    out[QStringLiteral("sphere")] = floats({x, y, z, radius});
    addTables(out, *model);
    return out;
}

QJsonObject aceReport(const QString& file)
{
    Ref<_sfModel> model = newSfModel();
    QByteArray data;
    const qint32 rc = model->readFile(file, data);
    QJsonObject out{{QStringLiteral("file"), file},
                    {QStringLiteral("readFile"),
                     QJsonObject{{QStringLiteral("rc"), rc}, {QStringLiteral("dataLength"), qint64(data.size())}}}};
    if (rc != 0) {
        out[QStringLiteral("info")] = model->info();
        return out;
    }
    const AceImage image = decodeAce(data);
    out[QStringLiteral("flags")] = image.flags;
    out[QStringLiteral("width")] = image.width;
    out[QStringLiteral("height")] = image.height;
    out[QStringLiteral("channels")] = image.channels;
    out[QStringLiteral("refused")] = image.status == AceStatus::Refused;
    if (image.status == AceStatus::Damaged)
        out[QStringLiteral("error")] = image.error;
    if (image.status != AceStatus::Decoded)
        return out;
    out[QStringLiteral("description")] = image.description;
    out[QStringLiteral("pow2Size")] =
        QJsonArray{aceTextureSide(image.width, true), aceTextureSide(image.height, true)};

    // Pixels in RGBA order, as the expected figures give them.
    QByteArray rgba = image.bgra;
    double sums[4] = {0, 0, 0, 0};
    qint64 alpha0 = 0, alpha255 = 0;
    for (qsizetype i = 0; i + 3 < rgba.size(); i += 4) {
        std::swap(rgba[i], rgba[i + 2]);
        for (int c = 0; c < 4; ++c)
            sums[c] += quint8(rgba[i + c]);
        const quint8 alpha = quint8(rgba[i + 3]);
        alpha0 += alpha == 0;
        alpha255 += alpha == 255;
    }
    const double pixels = std::max<double>(1, double(rgba.size() / 4));
    out[QStringLiteral("rgba")] = QJsonObject{
        {QStringLiteral("sha1"), sha1(rgba.constData(), rgba.size())},
        {QStringLiteral("meanRGBA"),
         QJsonArray{sums[0] / pixels, sums[1] / pixels, sums[2] / pixels, sums[3] / pixels}},
        {QStringLiteral("alpha0"), alpha0},
        {QStringLiteral("alpha255"), alpha255},
    };
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString file, searchPath;
    bool loadAce = true;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--search") && i + 1 < args.size())
            searchPath = args[++i];
        else if (args[i] == QLatin1String("--no-ace"))
            loadAce = false;
        else if (file.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            file = args[i];
        else
            return usage();
    }
    if (file.isEmpty())
        return usage();
    // The load makes the shape's folder current: name the file as the caller meant it first.
    const QString path = QFileInfo(file).isRelative() ? QFileInfo(file).absoluteFilePath() : file;
    const QJsonObject report = file.endsWith(QLatin1String(".ace"), Qt::CaseInsensitive)
                                   ? aceReport(path)
                                   : shapeReport(path, searchPath, loadAce);
    const QByteArray text = QJsonDocument(report).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
