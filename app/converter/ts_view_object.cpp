/*
 * Holds one placed shape and drives its model port. Moves, turns and tilts rebuild a world matrix
 * and hand it to the model. LoadShape fills the model from a file or with another model's
 * textures. Flash and Destroy work on the model's texture slots. The object owns its port
 * throughout, and Destroy empties the port without freeing it.
 */
#include "app/converter/ts_view_object.h"

#include <QFileInfo>

#include "app/converter/run_time_errors.h"
#include "platform/prompts.h"

namespace converter {

TSViewObject::TSViewObject(std::unique_ptr<ModelPort> model) : model_(std::move(model)) {}

int16_t TSViewObject::NumTextures() const { return int16_t(textureFiles_.size()); }

// Indexes from 1; value() gives "" when out of range, so Texture(0) is empty.
QString TSViewObject::Texture(int16_t index) const { return textureFiles_.value(index - 1); }

bool TSViewObject::LoadShape(const QString& shapeFile, ModelPort* useTexturesFrom)
{
    // A missing file is reported before the model is touched.
    if (!QFileInfo(shapeFile).isFile()) {
        platform::prompts().messageBox(nullptr, shapeFile + QStringLiteral(" does not exist!"), platform::vbCritical,
                                       QStringLiteral("LoadShape"));
        return false;
    }
    // Each step goes on after a failure of the one before: the model's report tells the outcome.
    if (!useTexturesFrom) {
        Attempt([&] { model_->setFileName(shapeFile); });
    } else {
        Attempt([&] { model_->setLoadAceFiles(false); });
        Attempt([&] { model_->setFileName(shapeFile); });
        Attempt([&] { model_->shareTextures(*useTexturesFrom); });
    }
    // An empty trimmed report means the shape loaded; if info() itself fails, lastError_ keeps its
    // earlier text.
    Attempt([&] { lastError_ = model_->info().trimmed(); });
    return lastError_.isEmpty();
}

void TSViewObject::setX(float newX) { MoveTo(newX, y_, z_); }
void TSViewObject::setY(float newY) { MoveTo(x_, newY, z_); }
void TSViewObject::setZ(float newZ) { MoveTo(x_, y_, newZ); }
void TSViewObject::setR(float newR) { RotateTo(newR); }
void TSViewObject::setE(float newE) { ElevateTo(newE); }

void TSViewObject::MoveBy(float dX, float dY, float dZ)
{
    // A move by nothing skips the matrix rebuild.
    if (dX != 0 || dY != 0 || dZ != 0)
        MoveTo(x_ + dX, y_ + dY, z_ + dZ);
}

void TSViewObject::MoveTo(float newX, float newY, float newZ)
{
    x_ = newX;
    y_ = newY;
    z_ = newZ;
    UpdateWorldMatrix();
}

void TSViewObject::MoveAndRotateTo(float newX, float newY, float newZ, float newR)
{
    x_ = newX;
    y_ = newY;
    z_ = newZ;
    r_ = newR;
    // Elevation is left out here; with the translation first, an object at (10, 0, 0) with heading
    // pi/2 lands at (0, 0, -10).
    UpdateHeadingMatrix();
}

void TSViewObject::RotateAndMoveTo(float newX, float newY, float newZ, float newR, float newE)
{
    x_ = newX;
    y_ = newY;
    z_ = newZ;
    r_ = newR;
    e_ = newE;
    UpdateWorldMatrix();
}

void TSViewObject::RotateBy(float dR)
{
    if (dR != 0)
        RotateTo(r_ + dR);
}

void TSViewObject::RotateTo(float newR)
{
    r_ = newR;
    UpdateWorldMatrix();
}

void TSViewObject::ElevateBy(float dE)
{
    if (dE != 0)
        ElevateTo(e_ + dE);
}

void TSViewObject::ElevateTo(float newE)
{
    e_ = newE;
    UpdateWorldMatrix();
}

void TSViewObject::Flash()
{
    flash_ = !flash_;
    const int32_t slotCount = model_->nTextures();
    for (int32_t i = 0; i < slotCount; ++i) {
        // The list is never filled, so a slot without a name gets no texture rather than a failed read.
        if (flash_ && !textureFiles_.value(i).isEmpty())
            model_->setTextureFromAce(i, textureFiles_.at(i));
        else
            model_->clearTexture(i);
    }
}

void TSViewObject::UnFlash()
{
    flash_ = false;
    // Flash turns the switch back on, so slots with a listed name are filled and the rest emptied.
    Flash();
}

void TSViewObject::setSelected(bool newValue)
{
    selected_ = newValue;
    // Selecting only sets the flag.
    if (!newValue)
        UnFlash();
}

void TSViewObject::Destroy()
{
    const int32_t slotCount = model_->nTextures();
    for (int32_t i = 0; i < slotCount; ++i)
        model_->clearTexture(i);
    // The slots are emptied while the model still has its device.
    model_->setD3dd(nullptr);
}

void TSViewObject::UpdateHeadingMatrix() { model_->setMatrix(Translation(x_, y_, z_) * RotationY(r_)); }

void TSViewObject::UpdateWorldMatrix()
{
    // The heading turns the shape about its own origin before the move; a non-zero elevation tilts
    // it about Z, then X, by the same angle ahead of both.
    Matrix4 world = RotationY(r_) * Translation(x_, y_, z_);
    if (e_ != 0)
        world = RotationZ(e_) * RotationX(e_) * world;
    model_->setMatrix(world);
}

} // namespace converter
