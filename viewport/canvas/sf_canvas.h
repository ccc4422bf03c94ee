#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "viewport/canvas/e_fog.h"
#include "viewport/canvas/sf_canvas_device_types.h"
#include "viewport/canvas/frame_rate_counter.h"

class QDrag;
class QMimeData;

// The 3D viewport control of the orbicam library: a widget that owns one Direct3D-shaped device and
// the camera, light, fog, sky and screenshot settings of its view. Shape models draw on the device
// that d3dd() hands out.
//
// A host places it like any widget and drives it in this order:
//     auto* canvas = new orbicam::sfCanvas(frame);     // 160 x 160 pixels in the converter
//     canvas->ReadProperties(savedDesign);              // optional: the host's saved properties
//     canvas->show();
//     canvas->Startup();                                // once visible: makes a windowed device
//     canvas->initDefaults();                           // default states, light, fog, font, sky
//     canvas->Orthogonal(true);
//     canvas->setCamera(0, 0, -38, 0, 0, 0, 0, 1, 0);
//     if (canvas->beginScene()) {                       // false: the device cannot draw now
//         model->showModel(...);                        // draws on canvas->d3dd()
//         canvas->endScene();
//     }
//     canvas->saveImage();
// After a resize the host calls Reset(); after FullScreen() the device is a new one, so models load
// again and the host calls initDefaults(). Members report failures of the graphics platform as
// platform::component::ComponentError (number and description); the same members are reachable by
// name through the component interface (sfCanvasObject, viewport/canvas/sf_canvas_dispatch.h).
namespace orbicam {

class PropertyBag;
class SkyDome;

class sfCanvas : public QWidget {
    Q_OBJECT

public:
    // Its devices draw with OpenGL.
    explicit sfCanvas(QWidget* parent = nullptr);
    // Its devices get their backends from the factory given, which answers for the adapter too, and
    // fps counts with the millisecond tick given: how a test hands in a recording adapter and a clock
    // it turns, the way the constructor above hands in OpenGL and the system's tick.
    sfCanvas(QWidget* parent, std::shared_ptr<d3d::BackendFactory> backends,
             FrameRateCounter::TickSource tick = &FrameRateCounter::systemTick);
    ~sfCanvas() override;

    // Defaults of the optional arguments below, which calls by name take as well: showText's
    // opaque amber, and the fog density of SetupPixelFog (also the control's density at creation).
    static constexpr quint32 kTextColour = 0xFFFFCC00u;
    static constexpr float kFogFactor = 0.08f;

    // Members in the order of the published interface. Properties read with the plain name and
    // assign with the one-argument overload.
    D3DX8Ref d3dx8() const { return d3dx8_; }
    void d3dx8(const D3DX8Ref& helper) { d3dx8_ = helper; }
    bool showFPS() const { return showFPS_; }
    void showFPS(bool on) { showFPS_ = on; }
    bool tripleBuffer() const { return tripleBuffer_; }
    void tripleBuffer(bool on) { tripleBuffer_ = on; }
    bool AntiAlias() const { return antiAlias_; }
    void AntiAlias(bool on) { antiAlias_ = on; }
    bool anisotropicFilter() const { return anisotropicFilter_; }
    void anisotropicFilter(bool on) { anisotropicFilter_ = on; }
    bool sky() const { return sky_; }
    void sky(bool on) { sky_ = on; }
    float fogFactor() const { return fogFactor_; }
    void fogFactor(float factor) { fogFactor_ = factor; }
    QString screenshotLocation() const;
    void screenshotLocation(const QString& prefix);
    bool OK() const { return ok_; }
    // OLE colours, 0x00BBGGRR. Assigning BackColor also sets the clear and fog colour.
    quint32 BackColor() const { return backColor_; }
    void BackColor(quint32 oleColour);
    quint32 ForeColor() const { return foreColor_; }
    void ForeColor(quint32 oleColour);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool on);
    QFont Font() const { return font(); }
    void Font(const QFont& f);
    void Refresh();
    void Startup();
    void fps();
    void showText(const QString& tx, const TextRect& rect, quint32 col = kTextColour);
    bool Windowed();
    bool FullScreen(qint32& width, qint32& height);
    qint32 hwnd() const;
    DirectX8Ref dx() const { return dx_; }
    Direct3D8Ref d3d() const { return d3d_; }
    DeviceRef d3dd() const { return device_; }
    bool isWindowed() const { return isWindowed_; }
    void initDefaults();
    void setLight(float r, float g, float b, float x, float y, float z);
    void Reset();
    void setCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                   float upZ);
    virtual void saveImage();
    virtual void About();
    bool beginScene();
    void endScene();
    void SetupPixelFog(qint32 mode, float factor = kFogFactor);
    virtual void showOptions();
    eFog fog() const { return fog_; }
    void fog(eFog mode);
    TextureRef loadTex(const QString& fName);
    QString skyTexture() const;
    void skyTexture(const QString& path);
    qint32 Time() const;
    void Time(qint32 minutes);
    qint32 Latitude() const;
    void Latitude(qint32 degrees);
    bool AutoRedraw() const { return autoRedraw_; }
    void AutoRedraw(bool on);
    // Starts a drag from the control; the host fills the data and may narrow the allowed effects
    // (copy 1, move 2) in OLEStartDrag. Returns the effect the drop target performed.
    qint32 OLEDrag();
    qint16 OLEDropMode() const { return oleDropMode_; }
    void OLEDropMode(qint16 mode);
    bool screenshotSaveAsJpg() const;
    void screenshotSaveAsJpg(bool on);
    void setViewParams(float fovAngle, float minClip, float maxClip);
    bool Orthogonal() const { return orthogonal_; }
    void Orthogonal(bool on);

    // The saved design: a new instance takes the container's font; a restored one reads the
    // properties in their fixed order; saving writes them in theirs.
    void InitProperties();
    void ReadProperties(PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    // 0 none, 1 fixed single: a sunken edge drawn around the client area, outside the device's.
    qint16 BorderStyle() const { return borderStyle_; }

    // The control's client area: the window that its windowed device draws into, inside the border.
    // Mouse and drag positions count from its top-left corner.
    QWidget* clientArea() const { return client_; }

    // State the members above work with, for hosts and tests.
    quint32 clearColour() const { return clearColour_; }
    QSize viewportSize() const { return {int(viewport_.Width), int(viewport_.Height)}; }
    // The size of the client area in whole pixels, from its size in twips.
    QSize pixelSize() const;
    float cameraDistance() const { return cameraDistance_; }
    const D3DMATRIX& viewMatrix() const { return view_; }
    const D3DMATRIX& projectionMatrix() const { return projection_; }
    const D3DLIGHT8& light() const { return light_; }
    int framesShown() const { return frameRate_.framesShown(); }
    bool multisamplingAvailable() const { return multisampleAvailable_; }
    const D3DPRESENT_PARAMETERS& presentParameters() const { return present_; }
    // The sky and sun as last built and lit; none before the first initDefaults.
    const SkyDome* skyDome() const;

signals:
    // The events of the control, in their published order.
    void Click();
    void DblClick();
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void KeyPress(qint16 KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    void MouseDown(qint16 Button, qint16 Shift, float x, float y);
    void MouseMove(qint16 Button, qint16 Shift, float x, float y);
    void MouseUp(qint16 Button, qint16 Shift, float x, float y);
    void Resize();
    void Paint();
    // The arguments passed by reference are the host's answers, which the control acts on: the
    // effects a drag it starts allows, the effect of a drop onto it (0 refuses it), and whether a
    // drag it started shows the default cursors (false: the control's own cursor picture).
    void OLEStartDrag(QMimeData* data, qint32& AllowedEffects);
    void OLECompleteDrag(qint32 Effect);
    void OLEDragDrop(const QMimeData* data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y);
    void OLEDragOver(const QMimeData* data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y,
                     qint16 State);
    void OLEGiveFeedback(qint32 Effect, bool& DefaultCursors);
    // A drop target asks for a format offered in OLEStartDrag without its data (drag_data.h).
    void OLESetData(QMimeData* data, qint16 DataFormat);

    // Tells the host container that a property changed (its design is then modified).
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs a drag that the control starts until it is dropped or cancelled (QDrag::exec).
    virtual Qt::DropAction runDrag(QDrag& drag, Qt::DropActions allowed);

private:
    // What both public constructors come to: a control whose graphics objects come from dx.
    sfCanvas(QWidget* parent, DirectX8Ref dx, FrameRateCounter::TickSource tick);

    struct SkyState;
    struct SkyStateDeleter {
        void operator()(SkyState* state) const;
    };

    // Device life (sf_canvas_device.cpp).
    void create(DirectX8Ref dx);
    d3d::Direct3DDevice8& device() const;
    void fillPresentParameters(bool windowed, int width, int height);
    void releaseFont();
    void releaseDevice();
    void setViewportOnDevice();
    void watchPaint();
    void layoutClient();
    // Projection, fog and light (sf_canvas_camera.cpp).
    void setProjection();
    void applyClearColour(quint32 oleColour);
    void notifyChanged(const char* name);
    QFont ambientFont() const;
    // Size changes (sf_canvas_frame.cpp).
    void updateViewportSize();
    // Sky and sun (sf_canvas_sky.cpp).
    void buildSky();
    void deleteSkyStateBlock();
    void releaseSky();
    void drawSky();
    void updateSunLight();
    void updateSunSize();
    // Events (sf_canvas_events.cpp).
    qint16 shiftState(Qt::KeyboardModifiers modifiers) const;
    float toTwipsX(qreal x) const;
    float toTwipsY(qreal y) const;

    // The client area, a child covering the control inside its border.
    QWidget* client_ = nullptr;

    // The graphics objects of the view.
    D3DX8Ref d3dx8_;
    DirectX8Ref dx_;
    Direct3D8Ref d3d_;
    DeviceRef device_;
    FontRef font_;
    D3DDISPLAYMODE displayMode_{};
    D3DCAPS8 caps_{};
    quint32 fullScreenBehaviour_ = d3d::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    D3DPRESENT_PARAMETERS present_{};
    D3DVIEWPORT8 viewport_{};
    QPointer<QWidget> topLevel_;
    QRect savedWindowRect_;
    bool savedWasFullScreen_ = false;

    // Camera, projection, light and fog.
    D3DMATRIX view_{};
    D3DMATRIX world_{};
    D3DMATRIX projection_{};
    float fieldOfView_;
    float nearClip_ = 1.0f;
    float farClip_ = 1800.0f;
    bool orthogonal_ = false;
    float cameraDistance_ = 1.0f;
    D3DLIGHT8 light_{};
    D3DMATERIAL8 defaultMaterial_{};
    quint32 clearColour_ = 0;
    eFog fog_ = eFog::None;
    float fogFactor_ = kFogFactor;

    // Flags and the window object's properties.
    bool isWindowed_ = false;
    bool ok_ = false;
    bool multisampleAvailable_ = false;
    bool showFPS_ = false;
    bool tripleBuffer_ = false;
    bool antiAlias_ = false;
    bool anisotropicFilter_ = false;
    bool sky_ = false;
    bool autoRedraw_ = false;
    qint16 oleDropMode_ = 0;
    qint16 borderStyle_ = 0;
    bool doubleClicked_ = false;
    quint32 backColor_ = 0;
    quint32 foreColor_ = 0xFFFFFF;
    FrameRateCounter frameRate_;

    // Sky, sun and screenshots: values kept here, behaviour in sf_canvas_sky.cpp and
    // sf_canvas_screenshots.cpp.
    qint32 time_ = 0;
    qint32 latitude_ = 0;
    QString skyTexture_;
    QString screenshotLocation_;
    bool screenshotSaveAsJpg_ = false;
    std::unique_ptr<SkyState, SkyStateDeleter> skyState_;
};

} // namespace orbicam
