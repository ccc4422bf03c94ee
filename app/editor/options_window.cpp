/*
 * This file builds the Options dialog. It lays out four folder rows, each a label, a read-only box
 * and a picker button, from a design table, then adds the balloon-tip check box and OK, Cancel and
 * Apply. The constructor loads private copies of the folders and the check state from the
 * program-wide settings. Picking a folder or clicking the check box only changes those copies and
 * enables Apply. The enabled state of Apply is the only record that changes are pending. apply()
 * writes the copies into Settings(), resets the working and MSTS folders to their defaults and
 * saves the file. OK applies only when Apply is enabled, and Cancel leaves the settings untouched.
 */
#include "app/editor/options_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/window_design.h"
#include "app/editor/text_box.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/settings_file.h"
#include "platform/gui/compact_path.h"
#include "platform/gui/folder_picker.h"
#include "platform/gui/window_placement.h"

namespace editor {
namespace {

// The window is laid out in twips.
QRect twips(int left, int top, int width, int height) { return platform::TwipsRect(left, top, width, height); }

// One row's control names, label text, picker title and top edge in twips. The left edges and
// widths are the same for every row.
struct RowDesign {
    const char* labelName;
    const char* labelText;
    const char* boxName;
    const char* buttonName;
    const char* pickerTitle;
    int top;
};

// The rows are indexed by Folder, so their order must match that enum and kProgramFolders.
constexpr RowDesign kRows[frmOptions::FolderCount] = {
    {"lblDefaultWorkingFolder", "Default working folder:", "txtDefaultFolder", "cmdSelectDefaultWorkingFolder",
     "Select your default working folder", 120},
    {"lblDefaultDATFolder", "Default DAT folder:", "txtDefaultDATFolder", "cmdSelectDefaultDATFolder",
     "Select your default DAT folder", 480},
    {"lblDefaultMSTSFolder", "Default MSTS folder:", "txtDefaultMSTSFolder", "cmdSelectDefaultMSTSFolder",
     "Select your default MSTS folder", 840},
    {"lblDefaultGraphicsFolder", "Default graphics folder:", "txtDefaultGraphicsFolder",
     "cmdSelectDefaultGraphicsFolder", "Select your default graphics folder", 1200},
};

// The program-wide value each row edits, in row order.
constexpr QString ProgramSettings::*kProgramFolders[frmOptions::FolderCount] = {
    &ProgramSettings::DefaultWorkingFolder, &ProgramSettings::DefaultDATFolder, &ProgramSettings::DefaultMSTSFolder,
    &ProgramSettings::DefaultGraphicsFolder};

// With autoDefault off, a focused row button never becomes the default, so Enter keeps going to
// OK.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

frmOptions::frmOptions(const QString& programFolder, QWidget* parent, platform::WindowPlacement& placement)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programFolder_(programFolder)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    setFont(platform::DesignFont());
    setFixedSize(twips(0, 0, 6135, 2535).size());
    platform::CentreWhenShown(*this, platform::Centring::OnOwner, placement);

    // Each row's button captures its own Folder value, so one selectFolder serves all four rows.
    for (int i = 0; i < FolderCount; ++i) {
        const RowDesign& design = kRows[i];
        Row& row = rows_[i];
        row.label = new QLabel(QString::fromLatin1(design.labelText), this);
        row.label->setObjectName(QString::fromLatin1(design.labelName));
        row.label->setGeometry(twips(120, design.top, 1695, 255));
        row.box = NewTextBox(this);
        row.box->setObjectName(QString::fromLatin1(design.boxName));
        row.box->setReadOnly(true);
        row.box->setGeometry(twips(1800, design.top, 3855, 285));
        row.button = makeButton(this, design.buttonName, QStringLiteral("..."), twips(5760, design.top, 255, 255));
        const Folder folder = static_cast<Folder>(i);
        connect(row.button, &QPushButton::clicked, this, [this, folder] { selectFolder(folder); });
    }

    lblBalloonTips_ = new QLabel(QStringLiteral("Display balloon tips (requires Windows XP):"), this);
    lblBalloonTips_->setObjectName(QStringLiteral("lblBalloonTips"));
    lblBalloonTips_->setWordWrap(true);
    // Three lines in this font: the label runs down beside the buttons, which start further right.
    lblBalloonTips_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblBalloonTips_->setGeometry(twips(120, 1560, 1695, 675));
    chkBalloonTips_ = new QCheckBox(this);
    chkBalloonTips_->setObjectName(QStringLiteral("chkBalloonTips"));
    chkBalloonTips_->setGeometry(twips(1800, 1560, 375, 255));
    lblBalloonTips_->setBuddy(chkBalloonTips_);

    cmdOK_ = makeButton(this, "cmdOK", QStringLiteral("OK"), twips(2520, 2040, 1095, 375));
    cmdOK_->setDefault(true);
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("Cancel"), twips(3720, 2040, 1095, 375));
    cmdApply_ = makeButton(this, "cmdApply", QStringLiteral("Apply"), twips(4920, 2040, 1095, 375));
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::ok);
    // Cancel only rejects the dialog, so the copies and any changes not yet applied are dropped.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &frmOptions::apply);

    // Load: the copies and the check box from the program-wide values, nothing pending yet.
    const ProgramSettings& settings = Settings();
    for (int i = 0; i < FolderCount; ++i) {
        copies_[i] = settings.*kProgramFolders[i];
        showFolder(static_cast<Folder>(i));
    }
    chkBalloonTips_->setChecked(settings.DisplayBalloonTips);
    // Only a user's click marks a change; setting the box above does not.
    connect(chkBalloonTips_, &QCheckBox::clicked, this, [this] { cmdApply_->setEnabled(true); });
    // Apply is disabled last, after loading, so the dialog opens with nothing pending.
    cmdApply_->setEnabled(false);
}

void frmOptions::showFolder(Folder folder)
{
    // A path too long to shorten is shown in full.
    platform::ShowCompactPath(rows_[folder].box, copies_[folder]);
}

void frmOptions::selectFolder(Folder folder)
{
    // The picker starts at the row's current copy.
    const QString chosen = platform::BrowseForFolder(nullptr, copies_[folder],
                                                     QString::fromLatin1(kRows[folder].pickerTitle));
    // A cancelled picker gives back the start folder, which changes nothing.
    if (chosen == copies_[folder])
        return;
    // For example, choosing a new DAT folder updates only copies_[DATFolder] and its box.
    // Settings() is unchanged until Apply.
    copies_[folder] = chosen;
    showFolder(folder);
    cmdApply_->setEnabled(true);
}

void frmOptions::apply()
{
    ProgramSettings& settings = Settings();
    settings.DisplayBalloonTips = chkBalloonTips_->isChecked();
    // The pointers-to-member map row i to its settings field in the same Folder order as kRows.
    for (int i = 0; i < FolderCount; ++i)
        settings.*kProgramFolders[i] = copies_[i];
    // Every Apply sends the working folders back to their defaults, whatever was changed.
    settings.WorkingFolder = settings.DefaultWorkingFolder;
    settings.MSTSFolder = settings.DefaultMSTSFolder;
    // A failed save has told the user; the applied values stay in effect for this run.
    SaveSettings(programFolder_, this);
    // Disabling Apply here means a later OK just closes without applying again.
    cmdApply_->setEnabled(false);
}

void frmOptions::ok()
{
    // If Apply was already clicked and nothing has changed since, OK only accepts.
    if (cmdApply_->isEnabled())
        apply();
    accept();
}

} // namespace editor
