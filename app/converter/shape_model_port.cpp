#include <cstring>

#include "app/converter/canvas_ports.h"
#include "app/converter/canvas_viewer.h"
#include "platform/component/component_error.h"
#include "viewport/model/sf_model_interface.h"

namespace converter {
namespace {

class ShapeModelPort final : public ModelPort {
public:
    ShapeModelPort() : model_(orbicam::newSfModel()) {}

    void setDeviceOf(ViewerPort* viewer) override
    {
        if (!viewer) {
            model_->d3dd(nullptr);
            return;
        }
        const auto* control = dynamic_cast<const CanvasViewer*>(viewer);
        if (!control)
            platform::component::raise(platform::component::kErrObjectNotSet);
        model_->d3dd(control->canvas()->d3dd());
    }
    void setTextureSearchPath(const QString& folders) override { model_->textureSearchPath(folders); }
    void setLoadAceFiles(bool load) override { model_->loadAceFiles(load); }
    void setFileName(const QString& path) override { model_->fileName(path); }
    QString info() const override { return model_->info(); }
    void shareTextures(ModelPort& from) override
    {
        model_->shareTextures(static_cast<ShapeModelPort&>(from).model_);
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
    void setTextureFromAce(int32_t index, const QString& aceFile) override
    {
        model_->setTexture(index, model_->loadAce(aceFile, -1));
    }
    void clearTexture(int32_t index) override { model_->setTexture(index, nullptr); }

private:
    platform::component::Ref<orbicam::_sfModel> model_;
};

} // namespace

std::unique_ptr<ModelPort> MakeShapeModel() { return std::make_unique<ShapeModelPort>(); }

} // namespace converter
