/*
 * Keeps one viewport's scene. LoadShapeInToViewer places models under case-blind keys in insertion
 * order, and ShowModels draws them in one begin/end pass once Initialise has started the viewer. A
 * pass advances each model's animation phase and can aim the camera at a followed model through
 * LookAt and ResetCamera. Repeat loads of one shape file borrow the textures of the first model
 * loaded from it, found through loadedShapes_.
 */
#include "app/converter/ts_view.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <exception>

#include "app/converter/camera_pose.h"
#include "app/converter/run_time_errors.h"
#include "platform/prompts.h"

namespace converter {
namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;

// Runs queued events so the window can repaint and take input between long steps.
void LetEventsThrough() { QCoreApplication::processEvents(); }

} // namespace

TSView::TSView(ModelFactory makeModel) : makeModel_(std::move(makeModel)) {}

TSView::~TSView()
{
    loadedShapes_.clear();
    models_.clear();
}

TSViewObject* TSView::Model(int position) const
{
    // Positions count from 1: with three models, 3 is the last, and 0 or 4 give nullptr.
    if (position < 1 || position > int(models_.size()))
        return nullptr;
    return models_[position - 1].second.get();
}

TSViewObject* TSView::Model(const QString& shapeId) const
{
    for (const auto& [key, object] : models_)
        if (key.compare(shapeId, Qt::CaseInsensitive) == 0)
            return object.get();
    return nullptr;
}

QString TSView::LoadedShape(const QString& shapeFile) const
{
    for (const auto& [file, id] : loadedShapes_)
        if (file.compare(shapeFile, Qt::CaseInsensitive) == 0)
            return id;
    return QString();
}

void TSView::Initialise()
{
    // Without a viewer nothing starts and fullyStarted_ is left as it was.
    if (!viewer_)
        return;
    viewer_->Startup();
    viewer_->initDefaults();
    viewer_->setBackColor(kLightGrey);
    cameraMode_ = 0;
    cameraMaxDist_ = 100;
    fullyStarted_ = true;
}

void TSView::LoadShapeInToViewer(const QString& shapeId, const QString& shapeFile, float dX, float dY, float dZ,
                                 float /*dXR*/, float dYR, float /*dZR*/, int16_t shapeGroup, bool flipped,
                                 float animationRate, float shapeLength, float shapeWidth, float shapeHeight)
{
    auto object = std::make_unique<TSViewObject>(makeModel_());
    const QString sep = QDir::separator();
    // Each call is attempted alone so a failure leaves the next to run; without a viewer the model
    // gets an empty device handle.
    Attempt([&] { object->Model().setD3dd(viewer_ ? viewer_->d3dd() : nullptr); });
    Attempt([&] { object->Model().setTextureSearchPath(QStringLiteral("..") + sep + QStringLiteral("textures") + sep); });

    ModelPort* source = nullptr;
    if (shareTextures_) {
        const QString earlier = LoadedShape(shapeFile);
        // A later load of the file finds the first id; if no model answers to it, the shape reads
        // its own textures.
        if (!earlier.isEmpty()) {
            if (TSViewObject* first = Model(earlier))
                source = &first->Model();
        } else {
            loadedShapes_.emplace_back(shapeFile, shapeId);
        }
    }

    // On failure the object is dropped on return and LastLoadedId becomes empty.
    if (!object->LoadShape(shapeFile, source)) {
        platform::prompts().messageBox(nullptr, object->LastError(), platform::vbCritical,
                                       QStringLiteral("Error Loading Shape"));
        lastLoadedId_.clear();
        return;
    }
    object->setShapeGroup(shapeGroup);
    // The heading arrives in degrees and the object keeps radians: 90 becomes about 1.5708.
    object->RotateAndMoveTo(dX, dY, dZ, DegToRad(dYR), 0);
    object->setFlippedInGroup(flipped);
    object->setAnimRate(animationRate);
    object->setAnimStep(0);
    object->setLength(shapeLength);
    object->setWidth(shapeWidth);
    object->setHeight(shapeHeight);
    // The collection refuses a key it holds already; the count is reported all the same.
    if (!Model(shapeId))
        models_.emplace_back(shapeId, std::move(object));
    lastLoadedId_ = QString::number(models_.size());
}

void TSView::RefreshForm()
{
    LetEventsThrough();
    if (viewer_) {
        viewer_->Reset();
        for (auto& entry : models_)
            entry.second->Model().ResetState();
        // Drawing waits for a device, so a viewer not yet started is only reset.
        if (viewer_->d3dd())
            ShowModels(kAllGroups);
    }
    LetEventsThrough();
}

void TSView::ResetCamera(float viewTilt)
{
    float upX = 0, upZ = 0;
    // Up starts at (0, 1, 0); a tilt adds a sideways part of length sin(tilt) across the
    // horizontal line of sight, and y stays 1. A camera at the origin looking at (0, 0, 10) with a
    // tilt of 30 gives up (0.5, 1, 0).
    if (viewTilt != 0) {
        const double s = std::sin(double(DegToRad(viewTilt)));
        const float dx = lookAtX_ - camX_;
        const float dz = lookAtZ_ - camZ_;
        if (dx == 0) {
            upX = float(lookAtZ_ <= camZ_ ? -s : s);
        } else if (dz == 0) {
            upZ = float(lookAtX_ < camX_ ? s : -s);
        } else {
            const double a = std::fabs(std::atan(double(camZ_ - lookAtZ_) / double(camX_ - lookAtX_)));
            upZ = float(camX_ - lookAtX_ >= 0 ? std::cos(a) * s : -std::cos(a) * s);
            upX = float(camZ_ - lookAtZ_ >= 0 ? -std::sin(a) * s : std::sin(a) * s);
        }
    }
    if (viewer_)
        viewer_->setCamera(camX_, camY_, camZ_, lookAtX_, lookAtY_, lookAtZ_, upX, 1, upZ);
}

void TSView::LookAt(TSViewObject& item, float viewTilt)
{
    lookAtX_ = item.X();
    lookAtY_ = item.Y();
    lookAtZ_ = item.Z();
    // Following: a model that has moved out of reach pulls the camera a fifth of the way nearer.
    if (cameraMode_ == 2 && Distance2D(lookAtX_, lookAtZ_, camX_, camZ_) > cameraMaxDist_) {
        camX_ = lookAtX_ + 0.8f * (camX_ - lookAtX_);
        camZ_ = lookAtZ_ + 0.8f * (camZ_ - lookAtZ_);
    }
    ResetCamera(viewTilt);
}

void TSView::ShowModels(int16_t onlyShapeGroup)
{
    if (!fullyStarted_ || !viewer_)
        return;
    // frameOpen is true only between a successful beginScene and the endScene call, so a failure
    // inside endScene does not end the scene twice.
    bool frameOpen = false;
    try {
        if (!viewer_->beginScene()) {
            LetEventsThrough();
            return;
        }
        frameOpen = true;
        DrawPass(onlyShapeGroup);
        frameOpen = false;
        viewer_->endScene();
        LetEventsThrough();
    } catch (const std::exception& error) {
        // Close the frame first, so the device is not left inside a scene while the box is up.
        if (frameOpen)
            Attempt([&] { viewer_->endScene(); });
        UpdateStatus(QStringLiteral("TSView.ShowModel() ") + ErrorDescription(error));
    }
}

void TSView::DrawPass(int16_t onlyShapeGroup)
{
    const bool all = onlyShapeGroup == kAllGroups;
    TSViewObject* followed = nullptr;
    for (size_t i = 0; i < models_.size(); ++i) {
        TSViewObject& object = *models_[i].second;
        if (!all && object.ShapeGroup() != onlyShapeGroup)
            continue;
        // The phase before this pass's step is what reaches the model, with 0 sent as -1.
        animationSpeed_ = object.AnimPercent();
        float phase = object.AnimPercent() + object.AnimStep();
        // In a full pass the phase wraps: 0.995 plus 0.01 gives 0.005, and -0.01 gives 0.99; a
        // single group's pass only drops a phase past 0.999 to 0.
        if (all) {
            if (phase > 0.999f)
                phase -= 1;
            else if (phase < 0)
                phase += 1;
        } else if (phase > 0.999f) {
            phase = 0;
        }
        object.setAnimPercent(phase);
        object.Model().showModel(1, animationSpeed_ == 0 ? -1.0f : animationSpeed_);
        // Only a full pass follows a model, and IDs count from 1.
        if (all && cameraMode_ > 0 && int32_t(i + 1) == cameraFollowID_)
            followed = &object;
    }
    // The camera moves once, after every model of the pass has been drawn.
    if (followed)
        LookAt(*followed, 0);
}

void TSView::UpdateStatus(const QString& message) { platform::MsgBox(nullptr, message, platform::vbOKOnly); }

float TSView::RadToDeg(float x) { return float(x * 180 / 3.1415926535898); }

float TSView::DegToRad(float x) { return float(x / 180 * 3.1415926535898); }

} // namespace converter
