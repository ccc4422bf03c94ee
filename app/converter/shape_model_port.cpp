/*
 * Binds ModelPort to the orbicam shape model. Each port creates one model when constructed and
 * forwards calls to it. The port's Matrix4 reaches the model's matrix by a byte copy, and the slot
 * calls become setTexture with a loaded texture, another port's texture or nullptr. MakeShapeModel
 * hands out such ports and is the model factory that showConverter gives the window.
 */
#include <cstring>

#include "app/converter/canvas_ports.h"
#include "viewport/model/sf_model_interface.h"

namespace converter {
namespace {

class ShapeModelPort final : public ModelPort {
public:
    ShapeModelPort() : model_(orbicam::newSfModel()) {}

    void setD3dd(const d3d::Direct3DDevice8Ptr& device) override { model_->d3dd(device); }
    void setTextureSearchPath(const QString& folders) override { model_->textureSearchPath(folders); }
    void setLoadAceFiles(bool load) override { model_->loadAceFiles(load); }
    void setFileName(const QString& path) override { model_->fileName(path); }
    QString info() const override { return model_->info(); }
    // Slot by slot, as the model itself shares them, so any port can lend its textures.
    void shareTextures(const ModelPort& from) override
    {
        // The count is taken from this model, so any slots the lending model has beyond it are not
        // copied.
        for (int32_t i = 0; i < model_->nTextures(); ++i)
            model_->setTexture(i, from.getTexture(i));
    }
    void showModel(int32_t lod, float animTime) override { model_->showModel(lod, animTime); }
    void setMatrix(const Matrix4& world) override
    {
        d3d::D3DMATRIX m;
        static_assert(sizeof(m) == sizeof(world), "both are sixteen singles row by row");
        std::memcpy(&m, world.data(), sizeof(m));
        model_->setMatrix(m);
    }
    void ResetState() override { model_->ResetState(); }
    int32_t nTextures() const override { return model_->nTextures(); }
    d3d::Direct3DTexture8Ptr getTexture(int32_t index) const override { return model_->getTexture(index); }
    void setTextureFromAce(int32_t index, const QString& aceFile) override
    {
        // Whatever loadAce returns replaces the slot's texture.
        model_->setTexture(index, model_->loadAce(aceFile, -1));
    }
    // A null texture empties the slot.
    void clearTexture(int32_t index) override { model_->setTexture(index, nullptr); }

private:
    platform::component::Ref<orbicam::_sfModel> model_;
};

} // namespace

std::unique_ptr<ModelPort> MakeShapeModel() { return std::make_unique<ShapeModelPort>(); }

} // namespace converter
