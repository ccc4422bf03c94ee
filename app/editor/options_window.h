#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "platform/gui/window_placement.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

// The Options window: the four default folders and the balloon-tips switch. It edits copies;
// Apply (or OK with pending changes) stores them program-wide, resets the working folders to their
// defaults and rewrites the settings file in the program folder it is given. Cancel and the close
// box discard what was not applied.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    enum Folder { WorkingFolder, DATFolder, MSTSFolder, GraphicsFolder, FolderCount };

    // Saves the settings file in programFolder; opens centred on its owner through `placement`.
    explicit frmOptions(const QString& programFolder, QWidget* parent = nullptr,
                        platform::WindowPlacement& placement = platform::ProgramPlacement());

    // The window's copy of a folder, and the box that shows it shortened.
    QString folderCopy(Folder folder) const { return copies_[folder]; }
    QLineEdit* folderBox(Folder folder) const { return rows_[folder].box; }
    QPushButton* folderButton(Folder folder) const { return rows_[folder].button; }
    QCheckBox* balloonTipsBox() const { return chkBalloonTips_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    QPushButton* applyButton() const { return cmdApply_; }

private:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* box = nullptr;
        QPushButton* button = nullptr;
    };

    void selectFolder(Folder folder);
    void apply();
    void ok();
    void showFolder(Folder folder);

    const QString programFolder_;
    std::array<Row, FolderCount> rows_;
    std::array<QString, FolderCount> copies_;
    QLabel* lblBalloonTips_ = nullptr;
    QCheckBox* chkBalloonTips_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
};

} // namespace editor
