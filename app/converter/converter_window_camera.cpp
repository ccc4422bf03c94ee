// The converter window's scene and camera: opening a shape into a new scene, the camera around it,
// the shape's heading, and the four slider handlers.
#include <QScrollBar>

#include "app/converter/camera_pose.h"
#include "app/converter/converter_window.h"
#include "app/converter/run_time_errors.h"
#include "app/converter/ts_view.h"

namespace converter {
namespace {

constexpr uint32_t kBlue = 0xFF0000;

} // namespace

void frmMSTS2Tarnwick::LoadShape()
{
    view_ = std::make_unique<TSView>(makeModel_);
    // The start pose is the one of both sliders at 0, with the camera at its start distance.
    cameraDistance_ = SliderTenths(kStartDistanceTenths);
    cameraAngle_ = 0;
    cameraHeightOffset_ = 0;
    viewElevation_ = CameraElevation(0);
    shapeRotation_ = ShapeHeading(0, 0);
    shapeElevation_ = 0;

    view_->setViewer(viewer_.get());
    // A viewport that cannot make its device raises here; the Open reports it and gives up.
    view_->Initialise();
    viewer_->setAntiAlias(true);
    viewer_->setOrthogonal(true);
    viewer_->setLatitude(0);
    viewer_->setTime(600);
    view_->LoadShapeInToViewer(QStringLiteral("Shape1"), strCurrentMSTSOutputFile_, 0, 0, 0, 0, 0, 0, 1, false, 0,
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
    view_->setLookAtX(p.atX);
    view_->setLookAtY(p.atY);
    view_->setLookAtZ(p.atZ);
    view_->setCamX(p.eyeX);
    view_->setCamY(p.eyeY);
    view_->setCamZ(p.eyeZ);
    ViewerPort* control = view_->Viewer();
    if (!control)
        return;
    // A slider must never end the program: a viewport without a device keeps the values only.
    Attempt([&] {
        control->setLatitude(60);
        control->setTime(1800);
        view_->ResetCamera(0);
        // The defaults bring the sun light back, so the white light comes after them.
        control->initDefaults();
        control->setLight(1, 1, 1, -500, -500, -1500);
        control->setAntiAlias(true);
        control->setOrthogonal(true);
    });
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
    hsbDistance_->setValue(kStartDistanceTenths);
    hsbRotation_->setValue(0);
    hsbViewElevation_->setValue(0);
    hsbYOffset_->setValue(0);
}

// Both handlers pose the shape and the camera from the two sliders alone. The elevation handler
// recomputes the heading too: its correction depends on the elevation, and a heading left from an
// earlier elevation would put the first exported frame at another angle than its table names.
void frmMSTS2Tarnwick::hsbRotation_Change() { ApplySliderPose(); }

void frmMSTS2Tarnwick::hsbViewElevation_Change() { ApplySliderPose(); }

void frmMSTS2Tarnwick::ApplySliderPose()
{
    const auto r = int16_t(hsbRotation_->value());
    const auto e = int16_t(hsbViewElevation_->value());
    shapeRotation_ = ShapeHeading(r, e);
    viewElevation_ = CameraElevation(e);
    const float corrected = CorrectedDistance(cameraDistance_, e);
    SetShapeOrientation(shapeRotation_, shapeElevation_);
    SetCamera(cameraAngle_, corrected, cameraHeightOffset_);
    UpdateStatusbar();
}

void frmMSTS2Tarnwick::hsbDistance_Change()
{
    cameraDistance_ = SliderTenths(hsbDistance_->value());
    SetCamera(cameraAngle_, cameraDistance_, cameraHeightOffset_);
    UpdateStatusbar();
}

void frmMSTS2Tarnwick::hsbYOffset_Change()
{
    cameraHeightOffset_ = SliderTenths(hsbYOffset_->value());
    SetCamera(cameraAngle_, cameraDistance_, cameraHeightOffset_);
    UpdateStatusbar();
}

} // namespace converter
