#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/converter/converter_services.h"
#include "app/converter/scene_ports.h"
#include "platform/gui/controls/image_list.h"

class QGroupBox;
class QLabel;
class QMenuBar;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace platform {
class PopupMenu;
class ReBar;
class StatusBar;
class ToolBar;
} // namespace platform

namespace converter {

class TSView;
class frmGrid;

// How long each exported frame is left to settle before the viewport saves it.
inline constexpr std::chrono::milliseconds kSnapshotPause{100};

// Creates the viewport control as a child of `parent`, restored from the window's saved design.
using ViewerFactory = std::function<std::unique_ptr<ViewerPort>(QWidget* parent)>;

// The converter window: one simulator shape in a viewport, four sliders that turn it and move the
// camera, and the export of the numbered views a locomotive or a wagon needs.
class frmMSTS2Tarnwick : public QWidget {
    Q_OBJECT
public:
    // Client area, fixed: 8895 x 5310 twips.
    static constexpr int kClientWidth = 593;
    static constexpr int kClientHeight = 354;

    // The factories make the viewport control and the shape models (canvas_ports.h binds them to
    // orbicam); the export pauses each frame for snapshotPause (the program's is kSnapshotPause).
    frmMSTS2Tarnwick(QWidget* owner, ConverterServices services, ViewerFactory makeViewer, ModelFactory makeModel,
                     std::chrono::milliseconds snapshotPause);
    ~frmMSTS2Tarnwick() override;

    // The commands.
    void LoadShape();
    void SetCamera(float angle, float distance, float heightOffset);
    void SetShapeOrientation(float rotation, float elevation);
    void UpdateStatusbar();
    void ExportGraphics();
    void Snapshot(int16_t photoNumber);
    void ctbMSTS_ButtonClick(int index);
    void m_cMenuMSTS_Click(int itemNumber);

    // State, for the program's own use and for tests.
    // The shape file chosen in the last Open.
    QString strCurrentMSTSOutputFile() const { return strCurrentMSTSOutputFile_; }
    QString shapeName() const { return shapeName_; }
    TSView* view() const { return view_.get(); }
    ViewerPort* viewer() const { return viewer_.get(); }
    bool exporting() const { return exporting_; }
    float cameraDistance() const { return cameraDistance_; }
    float cameraAngle() const { return cameraAngle_; }
    float cameraHeightOffset() const { return cameraHeightOffset_; }
    float viewElevation() const { return viewElevation_; }
    float shapeRotation() const { return shapeRotation_; }
    float shapeElevation() const { return shapeElevation_; }
    // The measuring tool, once it has been opened.
    frmGrid* measuringTool() const;

    // The window's controls.
    platform::PopupMenu* m_cMenuMSTS() const { return menu_.get(); }
    QMenuBar* ctbMenu() const { return menuBar_; }
    platform::ToolBar* ctbMSTS() const { return toolBar_; }
    platform::ReBar* cReBarMSTS() const { return reBar_; }
    platform::StatusBar* statusBar() const { return statusBar_; }
    const platform::ImageList& imageList() const { return images_; }
    QWidget* sfcViewer() const;
    QScrollBar* hsbDistance() const { return hsbDistance_; }
    QScrollBar* hsbYOffset() const { return hsbYOffset_; }
    QScrollBar* hsbRotation() const { return hsbRotation_; }
    QScrollBar* hsbViewElevation() const { return hsbViewElevation_; }
    QRadioButton* optVehicleOption(int index) const;
    QTimer* tmrDisplay() const { return tmrDisplay_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The menu's and the tool bar's rows, each with the routine it runs.
    friend struct CommandRows;

    void BuildFrame();
    void InitialiseBars();
    void CreateMenus();
    void FillToolBar();
    void ConnectHandlers();
    void ResetSliders();
    void RefreshStatusbar();
    void Form_Unload();
    void CommandOpen();
    void CommandMeasuringTool();
    void CommandHelp();
    void CommandExit();
    void tmrDisplay_Timer();
    void hsbDistance_Change();
    void hsbYOffset_Change();
    void hsbRotation_Change();
    void hsbViewElevation_Change();
    // Heading, camera elevation and corrected distance of the rotation and elevation sliders'
    // values, then the status.
    void ApplySliderPose();
    // Shows an exported frame's slider values and poses the frame from them.
    void PoseFrame(int16_t elevation, int16_t rotation);
    void SetSlidersEnabled(bool enabled);

    ConverterServices services_;
    ViewerFactory makeViewer_;
    ModelFactory makeModel_;
    std::unique_ptr<ViewerPort> viewer_;
    std::unique_ptr<TSView> view_;
    std::unique_ptr<platform::PopupMenu> menu_;
    platform::ImageList images_;
    platform::ReBar* reBar_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    platform::ToolBar* toolBar_ = nullptr;
    platform::StatusBar* statusBar_ = nullptr;
    QGroupBox* fraViewer_ = nullptr;
    QScrollBar* hsbDistance_ = nullptr;
    QScrollBar* hsbYOffset_ = nullptr;
    QScrollBar* hsbRotation_ = nullptr;
    QScrollBar* hsbViewElevation_ = nullptr;
    QRadioButton* optLocomotive_ = nullptr;
    QRadioButton* optWagon_ = nullptr;
    QTimer* tmrDisplay_ = nullptr;

    float cameraDistance_ = 0;
    float cameraAngle_ = 0;
    float cameraHeightOffset_ = 0;
    float viewElevation_ = 0;
    float shapeRotation_ = 0;
    float shapeElevation_ = 0;
    QString strCurrentMSTSOutputFile_;
    QString shapeName_;
    bool exporting_ = false;
    // Set when the owner closed during an export: the program is ending.
    bool ownerClosed_ = false;
    const std::chrono::milliseconds snapshotPause_;
};

} // namespace converter
