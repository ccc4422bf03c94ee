#include "app/converter/ts_view.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <exception>

#include "app/converter/camera_pose.h"
#include "platform/component/component_error.h"
#include "platform/prompts.h"

namespace converter {
namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;

void LetEventsThrough() { QCoreApplication::processEvents(); }

// Runs one step and carries on whatever it raises.
template <class Step>
void Attempt(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

QString DescriptionOf(const std::exception& error)
{
    if (const auto* component = dynamic_cast<const platform::component::ComponentError*>(&error))
        return component->description();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

TSView::TSView(ModelFactory makeModel) : makeModel_(std::move(makeModel)) {}

TSView::~TSView()
{
    loadedShapes_.clear();
    models_.clear();
}

TSViewObject* TSView::Model(int position) const
{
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
    if (!Viewer)
        return;
    Viewer->Startup();
    Viewer->initDefaults();
    Viewer->setBackColor(kLightGrey);
    CameraMode = 0;
    CameraMaxDist = 100;
    FullyStarted = true;
}

void TSView::LoadShapeInToViewer(const QString& shapeId, const QString& shapeFile, float dX, float dY, float dZ,
                                 float /*dXR*/, float dYR, float /*dZR*/, int16_t shapeGroup, bool flipped,
                                 float animationRate, float shapeLength, float shapeWidth, float shapeHeight)
{
    auto object = std::make_unique<TSViewObject>(makeModel_());
    const QString sep = QDir::separator();
    Attempt([&] { object->Model().setDeviceOf(Viewer); });
    Attempt([&] { object->Model().setTextureSearchPath(QStringLiteral("..") + sep + QStringLiteral("textures") + sep); });

    ModelPort* source = nullptr;
    if (ShareTextures) {
        const QString earlier = LoadedShape(shapeFile);
        if (!earlier.isEmpty()) {
            if (TSViewObject* first = Model(earlier))
                source = &first->Model();
        } else {
            loadedShapes_.emplace_back(shapeFile, shapeId);
        }
    }

    if (!object->LoadShape(shapeFile, source)) {
        platform::prompts().messageBox(nullptr, object->LastError(), platform::vbCritical,
                                       QStringLiteral("Error Loading Shape"));
        LastLoadedId.clear();
        return;
    }
    object->ShapeGroup = shapeGroup;
    object->RotateAndMoveTo(dX, dY, dZ, DegToRad(dYR), 0);
    object->FlippedInGroup = flipped;
    object->AnimRate = animationRate;
    object->AnimStep = 0;
    object->Length = shapeLength;
    object->Width = shapeWidth;
    object->Height = shapeHeight;
    // The collection refuses a key it holds already; the count is reported all the same.
    if (!Model(shapeId))
        models_.emplace_back(shapeId, std::move(object));
    LastLoadedId = QString::number(models_.size());
}

void TSView::RefreshForm()
{
    LetEventsThrough();
    if (Viewer) {
        Viewer->Reset();
        for (auto& entry : models_)
            entry.second->Model().ResetState();
        if (Viewer->hasDevice())
            ShowModels(kAllGroups);
    }
    LetEventsThrough();
}

void TSView::ResetCamera(float viewTilt)
{
    float upX = 0, upZ = 0;
    if (viewTilt != 0) {
        const double s = std::sin(double(DegToRad(viewTilt)));
        const float dx = LookAtX - CamX;
        const float dz = LookAtZ - CamZ;
        if (dx == 0) {
            upX = float(LookAtZ <= CamZ ? -s : s);
        } else if (dz == 0) {
            upZ = float(LookAtX < CamX ? s : -s);
        } else {
            const double a = std::fabs(std::atan(double(CamZ - LookAtZ) / double(CamX - LookAtX)));
            upZ = float(CamX - LookAtX >= 0 ? std::cos(a) * s : -std::cos(a) * s);
            upX = float(CamZ - LookAtZ >= 0 ? -std::sin(a) * s : std::sin(a) * s);
        }
    }
    if (Viewer)
        Viewer->setCamera(CamX, CamY, CamZ, LookAtX, LookAtY, LookAtZ, upX, 1, upZ);
}

void TSView::LookAt(TSViewObject& item, float viewTilt)
{
    LookAtX = item.X();
    LookAtY = item.Y();
    LookAtZ = item.Z();
    // Following: a model that has moved out of reach pulls the camera a fifth of the way nearer.
    if (CameraMode == 2 && Distance2D(LookAtX, LookAtZ, CamX, CamZ) > CameraMaxDist) {
        CamX = LookAtX + 0.8f * (CamX - LookAtX);
        CamZ = LookAtZ + 0.8f * (CamZ - LookAtZ);
    }
    ResetCamera(viewTilt);
}

void TSView::ShowModels(int16_t onlyShapeGroup)
{
    if (!FullyStarted || !Viewer)
        return;
    bool frameOpen = false;
    try {
        if (!Viewer->beginScene()) {
            LetEventsThrough();
            return;
        }
        frameOpen = true;
        DrawPass(onlyShapeGroup);
        frameOpen = false;
        Viewer->endScene();
        LetEventsThrough();
    } catch (const std::exception& error) {
        // Close the frame first, so the device is not left inside a scene while the box is up.
        if (frameOpen)
            Attempt([&] { Viewer->endScene(); });
        UpdateStatus(QStringLiteral("TSView.ShowModel() ") + DescriptionOf(error));
    }
}

void TSView::DrawPass(int16_t onlyShapeGroup)
{
    const bool all = onlyShapeGroup == kAllGroups;
    TSViewObject* followed = nullptr;
    for (size_t i = 0; i < models_.size(); ++i) {
        TSViewObject& object = *models_[i].second;
        if (!all && object.ShapeGroup != onlyShapeGroup)
            continue;
        AnimationSpeed = object.AnimPercent;
        object.AnimPercent += object.AnimStep;
        if (all) {
            if (object.AnimPercent > 0.999f)
                object.AnimPercent -= 1;
            else if (object.AnimPercent < 0)
                object.AnimPercent += 1;
        } else if (object.AnimPercent > 0.999f) {
            object.AnimPercent = 0;
        }
        object.Model().showModel(1, AnimationSpeed == 0 ? -1.0f : AnimationSpeed);
        if (all && CameraMode > 0 && int32_t(i + 1) == CameraFollowID)
            followed = &object;
    }
    if (followed)
        LookAt(*followed, 0);
}

void TSView::UpdateStatus(const QString& message) { platform::MsgBox(nullptr, message, platform::vbOKOnly); }

float TSView::RadToDeg(float x) { return float(x * 180 / 3.1415926535898); }

float TSView::DegToRad(float x) { return float(x / 180 * 3.1415926535898); }

} // namespace converter
