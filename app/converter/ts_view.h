#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/converter/scene_ports.h"
#include "app/converter/ts_view_object.h"

// The scene of one viewport: the control, the placed models keyed by name, a camera and one
// render pass. Models of one shape file share the first one's textures.
namespace converter {

class TSView {
public:
    // `makeModel` creates the shape model of every object the scene places.
    explicit TSView(ModelFactory makeModel);
    ~TSView();
    TSView(const TSView&) = delete;
    TSView& operator=(const TSView&) = delete;

    // The published variables, each with a read and a write accessor.
    ViewerPort* Viewer() const { return viewer_; }
    void setViewer(ViewerPort* viewer) { viewer_ = viewer; }
    int16_t ShapeGroup() const { return shapeGroup_; }
    void setShapeGroup(int16_t group) { shapeGroup_ = group; }
    // Camera eye and target.
    float CamX() const { return camX_; }
    float CamY() const { return camY_; }
    float CamZ() const { return camZ_; }
    void setCamX(float x) { camX_ = x; }
    void setCamY(float y) { camY_ = y; }
    void setCamZ(float z) { camZ_ = z; }
    float LookAtX() const { return lookAtX_; }
    float LookAtY() const { return lookAtY_; }
    float LookAtZ() const { return lookAtZ_; }
    void setLookAtX(float x) { lookAtX_ = x; }
    void setLookAtY(float y) { lookAtY_ = y; }
    void setLookAtZ(float z) { lookAtZ_ = z; }
    // Above 0 the camera follows the model whose number (from 1, in the order of the models) is
    // CameraFollowID; 2 also moves the camera closer when the model gets farther than
    // CameraMaxDist.
    int16_t CameraMode() const { return cameraMode_; }
    void setCameraMode(int16_t mode) { cameraMode_ = mode; }
    int32_t CameraFollowID() const { return cameraFollowID_; }
    void setCameraFollowID(int32_t id) { cameraFollowID_ = id; }
    float CameraMaxDist() const { return cameraMaxDist_; }
    void setCameraMaxDist(float distance) { cameraMaxDist_ = distance; }
    // ShowModels draws only once this is set.
    bool FullyStarted() const { return fullyStarted_; }
    void setFullyStarted(bool started) { fullyStarted_ = started; }
    // The animation phase handed to the model drawn last.
    float AnimationSpeed() const { return animationSpeed_; }
    void setAnimationSpeed(float phase) { animationSpeed_ = phase; }
    bool ShareTextures() const { return shareTextures_; }
    void setShareTextures(bool share) { shareTextures_ = share; }
    // After a load: the number of models in decimal, or "" when the shape did not load.
    QString LastLoadedId() const { return lastLoadedId_; }
    void setLastLoadedId(const QString& id) { lastLoadedId_ = id; }

    // Models, by position from 1 in the order added, or by key without regard to case.
    int ModelCount() const { return int(models_.size()); }
    TSViewObject* Model(int position) const;
    TSViewObject* Model(const QString& shapeId) const;
    // The ShapeId recorded for the first model of a shape file, or "" when none is.
    QString LoadedShape(const QString& shapeFile) const;

    // Starts the viewer with its defaults and a light-grey background.
    void Initialise();
    // Places one model of a shape file; dYR is its heading in degrees. A file that does not load
    // is reported in a message box and not placed.
    void LoadShapeInToViewer(const QString& shapeId, const QString& shapeFile, float dX, float dY, float dZ,
                             float dXR = 0, float dYR = 0, float dZR = 0, int16_t shapeGroup = 0,
                             bool flipped = false, float animationRate = 0, float shapeLength = 0,
                             float shapeWidth = 0, float shapeHeight = 0);
    void RefreshForm();
    // Sends the camera to the viewer; a tilt (degrees) leans the up vector sideways.
    void ResetCamera(float viewTilt = 0);
    void LookAt(TSViewObject& item, float viewTilt = 0);
    // One render pass: every model for -1 (True), else the models of one group.
    void ShowModels(int16_t onlyShapeGroup = 0);
    void UpdateStatus(const QString& message);

    static constexpr int16_t kAllGroups = -1;

private:
    static float RadToDeg(float x);
    static float DegToRad(float x);
    void DrawPass(int16_t onlyShapeGroup);

    ModelFactory makeModel_;
    ViewerPort* viewer_ = nullptr;
    int16_t shapeGroup_ = 0;
    float camX_ = 0, camY_ = 0, camZ_ = 0;
    float lookAtX_ = 0, lookAtY_ = 0, lookAtZ_ = 0;
    int16_t cameraMode_ = 0;
    int32_t cameraFollowID_ = 0;
    float cameraMaxDist_ = 0;
    bool fullyStarted_ = false;
    float animationSpeed_ = 0;
    bool shareTextures_ = true;
    QString lastLoadedId_;
    std::vector<std::pair<QString, std::unique_ptr<TSViewObject>>> models_;
    std::vector<std::pair<QString, QString>> loadedShapes_;
};

} // namespace converter
