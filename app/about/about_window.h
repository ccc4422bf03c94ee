#pragma once

#include <QDialog>
#include <QString>

#include "platform/gui/document_opener.h"
#include "platform/gui/window_placement.h"

class QLabel;
class QPushButton;

namespace editor {

// The program's About window: name, version, purpose, disclaimer and credits, and the way to the
// manual and the read-me file of the program folder it is given (ending with the separator) and to
// the project's site.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The Manual and Read Me are those of programFolder. They and the project's site open through
    // `documents`; the window opens centred through `placement`.
    explicit frmAbout(const QString& programFolder, QWidget* parent = nullptr,
                      platform::DocumentOpener& documents = platform::DesktopOpener(),
                      platform::WindowPlacement& placement = platform::ProgramPlacement());

    // Shows the program's one About window modal to the whole program, without an owner, freshly
    // loaded; returns when the user closes it. The main window's and the converter's Help use it.
    static void showModalAbout(const QString& programFolder);
    // The About window that is open, or nullptr.
    static frmAbout* openInstance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void cmdManual_Click();
    void cmdReadMe_Click();
    void lblURL_Click();
    void openDocument(const QString& file);

    const QString programFolder_;
    // The controls carry these names as object names.
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblURL = nullptr;
    QPushButton* cmdManual = nullptr;
    QPushButton* cmdReadMe = nullptr;
    QPushButton* cmdOK = nullptr;
    platform::DocumentOpener& documents_;
};

} // namespace editor
