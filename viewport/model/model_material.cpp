#include "viewport/model/model_material.h"

#include "viewport/shape/shape_data.h"

namespace orbicam {

namespace {

constexpr d3d::D3DCOLORVALUE kDoubleWhite{2, 2, 2, 1};
constexpr d3d::D3DCOLORVALUE kWhite{1, 1, 1, 1};
constexpr d3d::D3DCOLORVALUE kHalfGrey{0.5f, 0.5f, 0.5f, 1};
constexpr d3d::D3DCOLORVALUE kBlack{0, 0, 0, 1};

} // namespace

d3d::D3DMATERIAL8 lightMaterial(qint32 preset)
{
    d3d::D3DMATERIAL8 material{};
    material.Diffuse = kWhite;
    material.Ambient = kWhite;
    material.Specular = kBlack;
    material.Emissive = kBlack;
    material.Power = 1.0f;
    switch (preset) {
    case -12:
        material.Diffuse = kHalfGrey;
        material.Ambient = kBlack;
        break;
    case -11:
        material.Emissive = kWhite;
        break;
    case -9:
        material.Diffuse = kBlack;
        material.Ambient = kDoubleWhite;
        break;
    case -8:
        material.Emissive = kDoubleWhite;
        break;
    case -7:
        material.Specular = kWhite;
        material.Power = 25.0f;
        break;
    case -6:
        material.Specular = kWhite;
        material.Power = 64.0f;
        break;
    default:
        break;
    }
    return material;
}

d3d::DWORD colourOp(quint32 shaderFlags)
{
    switch (shaderFlags & (ShaderDiff | ShaderTex)) {
    case ShaderDiff:
        return d3d::D3DTOP_SELECTARG2;
    case ShaderTex:
        return d3d::D3DTOP_SELECTARG1;
    default:
        return d3d::D3DTOP_MODULATE;
    }
}

SubObjectStates subObjectStates(qint32 flags)
{
    SubObjectStates states;
    if (flags & kSubObjectAlphaTest) {
        states.alphaTest = 1;
        states.alphaRef = kAlphaTestedRef;
    }
    states.specular = (flags & kSubObjectNoSpecular) ? 0 : 1;
    return states;
}

} // namespace orbicam
