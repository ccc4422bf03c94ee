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

    // The published variables.
    ViewerPort* Viewer = nullptr;
    int16_t ShapeGroup = 0;
    float CamX = 0, CamY = 0, CamZ = 0;
    float LookAtX = 0, LookAtY = 0, LookAtZ = 0;
    // Above 0 the camera follows the model whose number (from 1, in the order of Models) is
    // CameraFollowID; 2 also moves the camera closer when the model gets farther than
    // CameraMaxDist.
    int16_t CameraMode = 0;
    int32_t CameraFollowID = 0;
    float CameraMaxDist = 0;
    bool FullyStarted = false;
    float AnimationSpeed = 0;
    bool ShareTextures = true;
    QString LastLoadedId;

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
    std::vector<std::pair<QString, std::unique_ptr<TSViewObject>>> models_;
    std::vector<std::pair<QString, QString>> loadedShapes_;
};

} // namespace converter
