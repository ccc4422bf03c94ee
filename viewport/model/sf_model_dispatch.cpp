// Calls by member name, as a script makes them. Out parameters come back as the list the call
// returns, in the order of the member's parameters, after the member's result when it has one.
#include "viewport/model/sf_model.h"

#include "platform/component/member_table.h"

namespace orbicam {

namespace pc = platform::component;

namespace {

// Sixteen numbers, row by row.
d3d::D3DMATRIX matrix(const pc::Arguments& a, int i)
{
    const QVariantList values = a.list(i, 16);
    const pc::Arguments m(values, 16, 16);
    d3d::D3DMATRIX result;
    for (int k = 0; k < 16; ++k)
        result.m[k / 4][k % 4] = m.single(k);
    return result;
}

} // namespace

const pc::MemberTable<sfModel>& sfModelMembers()
{
    using pc::method;
    using pc::property;
    using pc::readOnly;
    using M = sfModel;
    static const pc::MemberTable<sfModel> members = {
        property("d3dd",
                 "Direct3DDevice8 object where the model is to be drawn. Must be set before calling showObject Method.",
                 &M::d3dd, &M::d3dd),
        property("textureSearchPath",
                 "If a texture is not found in the same folder as the S file, this ; delimited string is scanned.",
                 &M::textureSearchPath, &M::textureSearchPath),
        method("loadAce", "Load ACE file into Texture8 structure", &M::loadAce, M::kNoTextureEntry),
        method<M>("readFile", "Returns uncompressed file in a byte array. Return values >0 indicate an error.", 1, 2,
                  [](M& m, pc::Arguments& a) {
                      QByteArray data;
                      const qint32 result = m.readFile(a.string(0), data);
                      a.write(1, data);
                      return QVariant(QVariantList{result} + a.outputs());
                  }),
        property("fileName",
                 "Setting this property triggers the loading of the S file and all textures into memory. Check info "
                 "property for loading error messages.",
                 &M::fileName, &M::fileName),
        method("showModel", "renders the object onto the current device within a BeginScene/EndScene pair.",
               &M::showModel, M::kFirstLod, M::kNoAnimation),
        method("lodRange", "Get distance for the lod index given. The index starts at 1.", &M::lodRange),
        method("lodPolys", "", &M::lodPolys),
        method("lodPrims", "", &M::lodPrims),
        readOnly("numLODs", "How many LOD's", &M::numLODs),
        method<M>("setMatrix", "Sets the main position and orientation of the model.", 1, 1,
                  [](M& m, pc::Arguments& a) {
                      m.setMatrix(matrix(a, 0));
                      return QVariant();
                  }),
        method<M>("getSphere",
                  "Pass values by reference to return the coordinates of the centre and radius of the model view "
                  "sphere.",
                  0, 4,
                  [](M& m, pc::Arguments& a) {
                      float v[4] = {a.single(0), a.single(1), a.single(2), a.single(3)};
                      m.getSphere(v[0], v[1], v[2], v[3]);
                      for (int i = 0; i < 4; ++i)
                          a.write(i, v[i]);
                      return QVariant(a.outputs());
                  }),
        method("defaultRender", "This can be called if the sfModel object is not being used in an sfCanvas Control.",
               &M::defaultRender, M::kFirstLod, M::kDefaultRenderColour),
        readOnly("info", "File Loading Info - blank of OK", &M::info),
        readOnly("nTextures", "", &M::nTextures),
        method<M>("getTexInfo", "", 1, 6,
                  [](M& m, pc::Arguments& a) {
                      QString desc = a.string(1), fmt = a.string(2);
                      qint32 width = a.long32(3), height = a.long32(4);
                      bool loaded = a.boolean(5);
                      m.getTexInfo(a.long32(0), desc, fmt, width, height, loaded);
                      a.write(1, desc);
                      a.write(2, fmt);
                      a.write(3, width);
                      a.write(4, height);
                      a.write(5, loaded);
                      return QVariant(a.outputs());
                  }),
        method("ResetState", "", &M::ResetState),
        method("setTexture", "", &M::setTexture),
        method("getTexture", "", &M::getTexture),
        property("force16BitTexture", "", &M::force16BitTexture, &M::force16BitTexture),
        method<M>("getBoundingBox", "", 0, 7,
                  [](M& m, pc::Arguments& a) {
                      float box[6];
                      for (int i = 0; i < 6; ++i)
                          box[i] = a.single(i);
                      m.getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5], a.long32(6, M::kFirstLodFromZero));
                      for (int i = 0; i < 6; ++i)
                          a.write(i, box[i]);
                      return QVariant(a.outputs());
                  }),
        method("triggerAnim", "", &M::triggerAnim),
        property("loadAceFiles", "", &M::loadAceFiles, &M::loadAceFiles),
        method("shareTextures", "", &M::shareTextures),
    };
    return members;
}

QVariant sfModel::Invoke(const QString& member, int kind, const QVariantList& args)
{
    return sfModelMembers().invoke(*this, member, kind, args);
}

} // namespace orbicam
