#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/converter/scene_ports.h"
#include "platform/component/component_error.h"

// Recording stand-ins for the viewport control and the shape model, so that the scene and the
// window can be checked without a device.
namespace converter_test {

struct CameraCall {
    float eye[3];
    float at[3];
    float up[3];
};

class RecordingViewer : public converter::ViewerPort {
public:
    // The control's window takes the keyboard focus, as the viewport control does.
    explicit RecordingViewer(QWidget* parent = nullptr) : widget_(new QWidget(parent))
    {
        widget_->resize(160, 160);
        widget_->setFocusPolicy(Qt::StrongFocus);
    }

    QStringList calls;
    std::vector<CameraCall> cameras;
    bool device = true;
    bool canDraw = true;
    bool startupFails = false;
    QString screenshotLocation;
    // Called by saveImage: what a test wants to note about the frame being saved.
    std::function<void()> onSaveImage;

    QWidget* widget() const override { return widget_; }
    void Startup() override
    {
        calls << QStringLiteral("Startup");
        if (startupFails)
            platform::component::raise(5, QStringLiteral("no device"));
    }
    void initDefaults() override { calls << QStringLiteral("initDefaults"); }
    void Reset() override { calls << QStringLiteral("Reset"); }
    // A device handle that stands for a device: the doubles never draw on it.
    d3d::Direct3DDevice8Ptr d3dd() const override
    {
        static char token;
        if (!device)
            return nullptr;
        return d3d::Direct3DDevice8Ptr(std::shared_ptr<void>(), reinterpret_cast<d3d::Direct3DDevice8*>(&token));
    }
    void setBackColor(uint32_t c) override { calls << QStringLiteral("BackColor %1").arg(c, 0, 16); }
    void setAntiAlias(bool on) override { calls << QStringLiteral("AntiAlias %1").arg(on); }
    void setOrthogonal(bool on) override { calls << QStringLiteral("Orthogonal %1").arg(on); }
    void setLatitude(int32_t d) override { calls << QStringLiteral("Latitude %1").arg(d); }
    void setTime(int32_t m) override { calls << QStringLiteral("Time %1").arg(m); }
    void setLight(float r, float g, float b, float x, float y, float z) override
    {
        calls << QStringLiteral("setLight %1 %2 %3 %4 %5 %6").arg(r).arg(g).arg(b).arg(x).arg(y).arg(z);
    }
    void setCamera(float ex, float ey, float ez, float ax, float ay, float az, float ux, float uy, float uz) override
    {
        calls << QStringLiteral("setCamera");
        cameras.push_back({{ex, ey, ez}, {ax, ay, az}, {ux, uy, uz}});
    }
    bool beginScene() override
    {
        calls << QStringLiteral("beginScene");
        return canDraw;
    }
    void endScene() override { calls << QStringLiteral("endScene"); }
    void setScreenshotLocation(const QString& prefix) override { screenshotLocation = prefix; }
    void saveImage() override
    {
        calls << QStringLiteral("saveImage");
        if (onSaveImage)
            onSaveImage();
    }

private:
    QWidget* widget_;
};

// What every model made by one factory shares with the test.
struct ModelLog {
    QStringList calls;
    // The report each load leaves; "" loads.
    QString info;
    bool drawFails = false;
    std::vector<converter::Matrix4> matrices;
};

class RecordingModel : public converter::ModelPort {
public:
    explicit RecordingModel(std::shared_ptr<ModelLog> log, int id) : log_(std::move(log)), id_(id) {}

    void setD3dd(const d3d::Direct3DDevice8Ptr& device) override
    {
        note(device ? QStringLiteral("d3dd") : QStringLiteral("d3dd none"));
    }
    void setTextureSearchPath(const QString& folders) override { note(QStringLiteral("textureSearchPath ") + folders); }
    void setLoadAceFiles(bool load) override { note(QStringLiteral("loadAceFiles %1").arg(load)); }
    void setFileName(const QString& path) override
    {
        note(QStringLiteral("fileName ") + path);
        info_ = log_->info;
    }
    QString info() const override { return info_; }
    // Notes the sharing, then asks the other model for its slots as the real port does.
    void shareTextures(const converter::ModelPort& from) override
    {
        note(QStringLiteral("shareTextures"));
        for (int32_t i = 0; i < nTextures(); ++i)
            from.getTexture(i);
    }
    void showModel(int32_t lod, float animTime) override
    {
        if (log_->drawFails)
            platform::component::raise(5, QStringLiteral("draw failed"));
        note(QStringLiteral("showModel %1 %2").arg(lod).arg(double(animTime)));
    }
    void setMatrix(const converter::Matrix4& world) override { log_->matrices.push_back(world); }
    void ResetState() override { note(QStringLiteral("ResetState")); }
    int32_t nTextures() const override { return 2; }
    d3d::Direct3DTexture8Ptr getTexture(int32_t index) const override
    {
        note(QStringLiteral("getTexture %1").arg(index));
        return nullptr;
    }
    void setTextureFromAce(int32_t index, const QString& file) override
    {
        note(QStringLiteral("setTexture %1 %2").arg(index).arg(file));
    }
    void clearTexture(int32_t index) override { note(QStringLiteral("setTexture %1 none").arg(index)); }

private:
    void note(const QString& call) const { log_->calls << QStringLiteral("%1: %2").arg(id_).arg(call); }
    std::shared_ptr<ModelLog> log_;
    int id_;
    QString info_;
};

inline converter::ModelFactory RecordingModels(std::shared_ptr<ModelLog> log)
{
    auto next = std::make_shared<int>(0);
    return [log, next] { return std::make_unique<RecordingModel>(log, ++*next); };
}

} // namespace converter_test
