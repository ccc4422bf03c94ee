#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "app/converter/scene_ports.h"

// One placed shape: a shape model with position, heading and elevation (radians), animation phase
// and a texture switch. It owns its model from creation to release.
namespace converter {

class TSViewObject {
public:
    explicit TSViewObject(std::unique_ptr<ModelPort> model);
    TSViewObject(const TSViewObject&) = delete;
    TSViewObject& operator=(const TSViewObject&) = delete;

    // The published variables, each with a read and a write accessor: the scene reads ShapeGroup
    // and the animation fields, the rest are kept for the host.
    int16_t DetailLevel() const { return detailLevel_; }
    void setDetailLevel(int16_t level) { detailLevel_ = level; }
    int16_t ShapeGroup() const { return shapeGroup_; }
    void setShapeGroup(int16_t group) { shapeGroup_ = group; }
    bool FlippedInGroup() const { return flippedInGroup_; }
    void setFlippedInGroup(bool flipped) { flippedInGroup_ = flipped; }
    // Animation phase, 0 to 1, and its step per render pass.
    float AnimPercent() const { return animPercent_; }
    void setAnimPercent(float phase) { animPercent_ = phase; }
    float AnimStep() const { return animStep_; }
    void setAnimStep(float step) { animStep_ = step; }
    float AnimRate() const { return animRate_; }
    void setAnimRate(float rate) { animRate_ = rate; }
    float Width() const { return width_; }
    void setWidth(float width) { width_ = width; }
    float Length() const { return length_; }
    void setLength(float length) { length_ = length; }
    float Height() const { return height_; }
    void setHeight(float height) { height_ = height; }

    int16_t NumTextures() const;
    // Name `index` (from 1) of the texture list; empty for a name the list lacks.
    QString Texture(int16_t index) const;
    QString LastError() const { return lastError_; }
    // Loads a shape file into the model, with the textures of another model when given. A missing
    // file is reported in a message box; a file the model cannot read leaves its report in
    // LastError. True when the model loaded.
    bool LoadShape(const QString& shapeFile, ModelPort* useTexturesFrom = nullptr);
    ModelPort& Model() { return *model_; }

    float X() const { return x_; }
    float Y() const { return y_; }
    float Z() const { return z_; }
    float R() const { return r_; }
    float E() const { return e_; }
    void setX(float newX);
    void setY(float newY);
    void setZ(float newZ);
    void setR(float newR);
    void setE(float newE);

    void MoveBy(float dX = 0, float dY = 0, float dZ = 0);
    void MoveTo(float newX, float newY, float newZ);
    // Position and heading with the translation applied first, so the position turns with it.
    void MoveAndRotateTo(float newX, float newY, float newZ, float newR);
    // Position, heading and elevation; an elevation left out is 0.
    void RotateAndMoveTo(float newX, float newY, float newZ, float newR, float newE = 0);
    void RotateBy(float dR = 0);
    void RotateTo(float newR);
    void ElevateBy(float dE = 0);
    void ElevateTo(float newE);

    // Switches the model's textures off, or on again from the texture list.
    void Flash();
    void UnFlash();
    bool FlashOn() const { return !flash_; }
    bool Selected() const { return selected_; }
    void setSelected(bool newValue);
    // Empties every texture slot and takes the device away; the object stays.
    void Destroy();

private:
    void UpdateHeadingMatrix();
    void UpdateWorldMatrix();

    std::unique_ptr<ModelPort> model_;
    int16_t detailLevel_ = 0;
    int16_t shapeGroup_ = 0;
    bool flippedInGroup_ = false;
    float animPercent_ = 0;
    float animStep_ = 0.01f;
    float animRate_ = 0;
    float width_ = 0, length_ = 0, height_ = 0;
    float x_ = 0, y_ = 0, z_ = 0, r_ = 0, e_ = 0;
    QString lastError_;
    QStringList textureFiles_;
    bool flash_ = false;
    bool selected_ = false;
};

} // namespace converter
