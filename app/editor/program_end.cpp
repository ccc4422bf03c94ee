#include "app/editor/program_end.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace editor {
namespace {

// Watches the main window. Qt's own end, when its last window closes, asks the windows to close
// only until one refuses (the converter does while it exports), and then stays in its loop as
// long as a window it counts is still up (the converter's measuring tool): the program would
// live on without a window.
class ProgramEnd : public QObject {
public:
    explicit ProgramEnd(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hidden for good, that is closed: a minimised window is hidden by the window system
        // only and still counts as shown.
        if (watched == &window_ && event->type() == QEvent::Hide && window_.isHidden() && !ended_) {
            ended_ = true;
            End();
        }
        return false;
    }

private:
    void End()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && w->isVisible())
                open.append(w);
        // A window that closes may take others with it.
        for (const QPointer<QWidget>& w : open)
            if (w && w->isVisible())
                w->close();
        QCoreApplication::exit(0);
    }

    QWidget& window_;
    bool ended_ = false;
};

} // namespace

void EndProgramWhenClosed(QWidget& mainWindow)
{
    // The main window decides when the program ends, not Qt's count of the windows left.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    new ProgramEnd(mainWindow);
}

} // namespace editor
