// The converter window's scene and camera: opening a shape into a new scene, the camera around it,
// the shape's heading, and the four slider handlers.
#include <QScrollBar>
#include <exception>

#include "app/converter/camera_pose.h"
#include "app/converter/converter_window.h"
#include "app/converter/ts_view.h"

namespace converter {
namespace {

constexpr uint32_t kBlue = 0xFF0000;
// The start pose of every opened shape.
constexpr float kStartDistance = 38;
constexpr float kStartElevation = 30;
constexpr float kStartHeading = 315;

} // namespace

void frmMSTS2Tarnwick::LoadShape()
{
    view_ = std::make_unique<TSView>(makeModel_);
    cameraDistance_ = kStartDistance;
    cameraAngle_ = 0;
    cameraHeightOffset_ = 0;
    viewElevation_ = kStartElevation;
    shapeRotation_ = kStartHeading;
    shapeElevation_ = 0;

    view_->Viewer = viewer_.get();
    // A viewport that cannot make its device raises here; the Open reports it and gives up.
    view_->Initialise();
    viewer_->setAntiAlias(true);
    viewer_->setOrthogonal(true);
    viewer_->setLatitude(0);
    viewer_->setTime(600);
    view_->LoadShapeInToViewer(QStringLiteral("Shape1"), strCurrentMSTSOutputFile, 0, 0, 0, 0, 0, 0, 1, false, 0,
                               0, 0, 0);
    viewer_->setBackColor(kBlue);
    SetCamera(cameraAngle_, cameraDistance_, cameraHeightOffset_);
    SetShapeOrientation(shapeRotation_, shapeElevation_);
}

void frmMSTS2Tarnwick::SetCamera(float angle, float distance, float heightOffset)
{
    if (!view_)
        return;
    const CameraPlacement p = PlaceCamera(angle, distance, heightOffset, viewElevation_);
    view_->LookAtX = p.atX;
    view_->LookAtY = p.atY;
    view_->LookAtZ = p.atZ;
    view_->CamX = p.eyeX;
    view_->CamY = p.eyeY;
    view_->CamZ = p.eyeZ;
    ViewerPort* control = view_->Viewer;
    if (!control)
        return;
    // A slider must never end the program: a viewport without a device keeps the values only.
    try {
        control->setLatitude(60);
        control->setTime(1800);
        view_->ResetCamera(0);
        // The defaults bring the sun light back, so the white light comes after them.
        control->initDefaults();
        control->setLight(1, 1, 1, -500, -500, -1500);
        control->setAntiAlias(true);
        control->setOrthogonal(true);
    } catch (const std::exception&) {
    }
}

void frmMSTS2Tarnwick::SetShapeOrientation(float rotation, float elevation)
{
    if (!view_ || view_->ModelCount() == 0)
        return;
    view_->Model(view_->ModelCount())
        ->RotateAndMoveTo(0, 0, 0, DegreesToRadians(rotation), DegreesToRadians(elevation));
}

void frmMSTS2Tarnwick::ResetSliders()
{
    hsbDistance_->setValue(380);
    hsbRotation_->setValue(0);
    hsbViewElevation_->setValue(0);
    hsbYOffset_->setValue(0);
}

void frmMSTS2Tarnwick::hsbRotation_Change()
{
    shapeRotation_ = ShapeHeading(int16_t(hsbRotation_->value()), int16_t(hsbViewElevation_->value()));
    ApplyElevationStep();
}

void frmMSTS2Tarnwick::hsbViewElevation_Change() { ApplyElevationStep(); }

void frmMSTS2Tarnwick::ApplyElevationStep()
{
    const auto e = int16_t(hsbViewElevation_->value());
    viewElevation_ = CameraElevation(e);
    const float corrected = CorrectedDistance(cameraDistance_, e);
    SetShapeOrientation(shapeRotation_, shapeElevation_);
    SetCamera(cameraAngle_, corrected, cameraHeightOffset_);
    UpdateStatusbar();
}

void frmMSTS2Tarnwick::hsbDistance_Change()
{
    cameraDistance_ = float(hsbDistance_->value() / 10.0);
    SetCamera(cameraAngle_, cameraDistance_, cameraHeightOffset_);
    UpdateStatusbar();
}

void frmMSTS2Tarnwick::hsbYOffset_Change()
{
    cameraHeightOffset_ = float(hsbYOffset_->value() / 10.0);
    SetCamera(cameraAngle_, cameraDistance_, cameraHeightOffset_);
    UpdateStatusbar();
}

} // namespace converter
