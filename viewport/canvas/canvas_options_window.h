#pragma once

#include <QDialog>

#include "platform/gui/window_placement.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbicam {

// What the Options window edits: the display options of one viewport control, and what its
// adapter offers. The control hands itself over through this, so the window knows nothing else of
// it.
class CanvasOptionsTarget {
public:
    virtual ~CanvasOptionsTarget() = default;
    virtual float fogFactor() const = 0;
    virtual void setFogFactor(float value) = 0;
    virtual bool showFPS() const = 0;
    virtual void setShowFPS(bool on) = 0;
    virtual bool tripleBuffer() const = 0;
    virtual void setTripleBuffer(bool on) = 0;
    virtual bool anisotropicFilter() const = 0;
    virtual void setAnisotropicFilter(bool on) = 0;
    virtual bool AntiAlias() const = 0;
    virtual void setAntiAlias(bool on) = 0;
    virtual int fog() const = 0;
    virtual void setFog(int mode) = 0;
    virtual bool sky() const = 0;
    virtual void setSky(bool on) = 0;
    virtual bool screenshotSaveAsJpg() const = 0;
    virtual void setScreenshotSaveAsJpg(bool on) = 0;
    virtual bool hasDevice() const = 0;
    virtual void SetupPixelFog(int mode, float factor) = 0;
    // Adapter 0's answers for the hardware device type; no device is needed.
    virtual bool adapterHasAnisotropy() const = 0;
    virtual bool adapterHasFullScreenTwoSamples() const = 0;
};

// "Viewport 3D Options": the display options of one control. Loaded from sf when shown; Apply and
// OK write them back, Cancel closes keeping what an earlier Apply wrote.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Opens centred on the screen through `placement`.
    explicit frmOptions(QWidget* parent = nullptr, platform::WindowPlacement& placement = platform::ProgramPlacement());

    // The control whose options the window edits; set before the window is shown.
    CanvasOptionsTarget* sf = nullptr;

    // Loads from sf, then shows the window modal; returns when it closes.
    int exec() override;

    // Indexes into chk and the property each box stands for.
    enum CheckBox { ShowFrameRate = 0, TripleBuffer, AntiAliasing, Anisotropic, SaveAsJpg, Sky, CheckBoxCount };
    QCheckBox* chk[CheckBoxCount] = {};
    QComboBox* cmbFog = nullptr;
    QLineEdit* txtPC = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    void Form_Load();
    void cmdApply_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void cmbFog_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QGroupBox* fraSample1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace orbicam
