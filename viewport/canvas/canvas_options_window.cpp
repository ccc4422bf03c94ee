/*
 * Builds the fixed-size display-options dialog of one viewport control and moves its values to and
 * from the CanvasOptionsTarget in sf. exec runs Form_Load, which copies sf into six check boxes,
 * the fog-mode list and the percentage box. Apply copies them back and, when the control has a
 * device, sets its pixel fog again; OK applies and then accepts, while Cancel rejects without
 * writing. The event filter keeps the percentage box to digits and editing keys. With sf null,
 * loading and applying do nothing.
 */
#include "viewport/canvas/canvas_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "viewport/canvas/canvas_window_design.h"

namespace orbicam {
namespace {

const QString kCaption = QStringLiteral("Viewport 3D Options");

// One check box of the design: its index into chk, its caption, which group box holds it, and its
// twips rectangle inside that box.
struct CheckDesign {
    frmOptions::CheckBox index;
    const char* caption;
    bool inFullScreenFrame;
    QRect twips;
};
// Listed in screen order, not enum order; each of the six indexes appears once, so every chk slot
// is filled.
const CheckDesign kChecks[] = {
    {frmOptions::ShowFrameRate, "Show Frame Rate", false, {660, 240, 2475, 255}},
    {frmOptions::TripleBuffer, "Triple Buffer", true, {120, 300, 2355, 255}},
    {frmOptions::Anisotropic, "Anisotropic Filtering", true, {120, 660, 2475, 255}},
    {frmOptions::AntiAliasing, "Anti-Alias", true, {120, 1020, 2175, 255}},
    {frmOptions::Sky, "Sky", false, {660, 2340, 2475, 255}},
    {frmOptions::SaveAsJpg, "Save Screenshots as JPG", false, {660, 2640, 2475, 255}},
};

// A grey check mark counts as on, as a plain one does.
bool isOn(const QCheckBox* box)
{
    return box->checkState() != Qt::Unchecked;
}

void setChecked(QCheckBox* box, bool on)
{
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// The percentage box as a 16-bit whole number; false when it holds none.
bool wholePercentage(const QString& text, int& value)
{
    bool ok = false;
    // toInt fails on empty or non-numeric text, and "40000" parses but is out of range; both give
    // false and leave value alone.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return false;
    value = n;
    return true;
}

} // namespace

frmOptions::frmOptions(QWidget* parent, platform::WindowPlacement& placement) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(canvasDesignFont());
    setFixedSize(twipsRect(0, 0, 3945, 3645).size());
    platform::CentreWhenShown(*this, platform::Centring::OnScreen, placement);
    buildControls();
}

void frmOptions::buildControls()
{
    fraSample1 = new QGroupBox(QStringLiteral("Display Options"), this);
    fraSample1->setObjectName(QStringLiteral("fraSample1"));
    fraSample1->setGeometry(twipsRect(0, 60, 3915, 3045));
    Frame1 = new QGroupBox(QStringLiteral("Full Screen Mode"), fraSample1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(540, 540, 2775, 1395));
    for (const CheckDesign& d : kChecks) {
        auto* box = new QCheckBox(QLatin1String(d.caption), d.inFullScreenFrame ? Frame1 : fraSample1);
        // Names follow the enum value, so the anti-alias box is "chk(2)".
        box->setObjectName(QStringLiteral("chk(%1)").arg(int(d.index)));
        box->setGeometry(twipsRect(d.twips));
        chk[d.index] = box;
    }
    cmbFog = new QComboBox(fraSample1);
    cmbFog->setObjectName(QStringLiteral("cmbFog"));
    // The list index is the fog mode.
    cmbFog->addItems({QStringLiteral("No Fog"), QStringLiteral("Linear Fog"), QStringLiteral("Exponential Fog")});
    cmbFog->setGeometry(twipsRect(660, 1980, 1875, 315));
    // Shows 8 until Form_Load puts in the control's own percentage.
    txtPC = new QLineEdit(QStringLiteral("8"), fraSample1);
    txtPC->setObjectName(QStringLiteral("txtPC"));
    txtPC->setGeometry(twipsRect(2700, 1980, 435, 315));
    // Routes the box's key presses through eventFilter.
    txtPC->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("%"), fraSample1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(3180, 2040, 195, 255));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(210, 3195, 1095, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(1440, 3195, 1095, 375));
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setGeometry(twipsRect(2640, 3195, 1095, 375));
    cmdApply->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // The design's tab indexes, in order.
    QWidget* const tabOrder[] = {chk[ShowFrameRate], chk[TripleBuffer], chk[Anisotropic], cmbFog,
                                 txtPC, chk[Sky], cmdOK, cmdCancel, cmdApply, chk[AntiAliasing], chk[SaveAsJpg]};
    // Chains neighbours: eleven widgets give ten setTabOrder calls.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Changing the mode enables or disables the percentage box.
    connect(cmbFog, &QComboBox::currentIndexChanged, this, [this] { cmbFog_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
}

int frmOptions::exec()
{
    Form_Load();
    return QDialog::exec();
}

void frmOptions::Form_Load()
{
    if (!sf)
        return;
    // Shows the stored fraction as a percentage with up to seven significant digits, so 0.25 shows
    // as "25".
    txtPC->setText(QString::number(double(sf->fogFactor() * 100.0f), 'g', 7));
    setChecked(chk[ShowFrameRate], sf->showFPS());
    setChecked(chk[TripleBuffer], sf->tripleBuffer());
    // A box stays checked though disabled when the option is on for an adapter that lacks it.
    chk[Anisotropic]->setEnabled(sf->adapterHasAnisotropy());
    setChecked(chk[Anisotropic], sf->anisotropicFilter());
    chk[AntiAliasing]->setEnabled(sf->adapterHasFullScreenTwoSamples());
    setChecked(chk[AntiAliasing], sf->AntiAlias());
    {
        // Signals are blocked while the index is set, and cmbFog_Click is called once by hand
        // afterwards.
        const QSignalBlocker quiet(cmbFog);
        // A mode outside the list's three entries shows no entry (index -1), which cmdApply_Click
        // leaves as it is.
        cmbFog->setCurrentIndex(sf->fog() >= 0 && sf->fog() < cmbFog->count() ? sf->fog() : -1);
    }
    cmbFog_Click();
    setChecked(chk[Sky], sf->sky());
    setChecked(chk[SaveAsJpg], sf->screenshotSaveAsJpg());
}

void frmOptions::cmdApply_Click()
{
    // No target means nothing is written.
    if (!sf)
        return;
    // The box takes digits only, but may be empty or hold too large a number: then the fog
    // density stays as it was and the rest is applied.
    int percent = 0;
    if (wholePercentage(txtPC->text(), percent))
        sf->setFogFactor(static_cast<float>(percent / 100.0));
    sf->setShowFPS(isOn(chk[ShowFrameRate]));
    sf->setTripleBuffer(isOn(chk[TripleBuffer]));
    sf->setAnisotropicFilter(isOn(chk[Anisotropic]));
    sf->setAntiAlias(isOn(chk[AntiAliasing]));
    // A mode the list does not name (from a saved design) shows no entry and stays as it is.
    if (cmbFog->currentIndex() >= 0)
        sf->setFog(cmbFog->currentIndex());
    sf->setSky(isOn(chk[Sky]));
    sf->setScreenshotSaveAsJpg(isOn(chk[SaveAsJpg]));
    // Reads the mode and factor back from sf, so the device gets a mode or density that was kept
    // as it was.
    if (sf->hasDevice())
        sf->SetupPixelFog(sf->fog(), sf->fogFactor());
}

void frmOptions::cmdOK_Click()
{
    // Applied first, so OK writes even when nothing was applied before.
    cmdApply_Click();
    accept();
}

void frmOptions::cmdCancel_Click()
{
    reject();
}

void frmOptions::cmbFog_Click()
{
    // Only a real fog mode takes a density: No Fog (0) and no entry (-1) disable the box.
    txtPC->setEnabled(cmbFog->currentIndex() > 0);
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The percentage box takes digits and the editing keys backspace, tab and delete (127).
    if (watched == txtPC && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text, such as arrows or Home, always pass.
        if (!text.isEmpty()) {
            // Only the first character of the text is judged.
            const char16_t c = text.at(0).unicode();
            const bool passes = c == 8 || c == 9 || c == 127 || (c >= u'0' && c <= u'9');
            // Returning true swallows the key, so the box never sees it.
            if (!passes)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orbicam
