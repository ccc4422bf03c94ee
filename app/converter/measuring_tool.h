#pragma once

#include <QWidget>

#include "platform/gui/window_placement.h"

// The converter's measuring tool: a small half-transparent tool window with three outlined
// rectangles of fixed sizes, to hold over the viewport and compare the model with.
namespace converter {

class frmGrid : public QWidget {
    Q_OBJECT
public:
    // Client area, fixed: 1905 x 1335 twips.
    static constexpr int kClientWidth = 127;
    static constexpr int kClientHeight = 89;
    // Opacity of the whole window, caption included.
    static constexpr int kAlpha = 127;

    // Opens centred on its owner through `placement`.
    explicit frmGrid(QWidget* owner, platform::WindowPlacement& placement = platform::ProgramPlacement());

    // The rectangles Shape1 to Shape3 in client pixels (left, top, width, height).
    static QRect Shape1();
    static QRect Shape2();
    static QRect Shape3();

    // Shows the program's one measuring tool, owned by `owner`: creates it the first time (or
    // after its owner has gone), shows it again otherwise, centred on the owner unless it is open
    // already, and brings it forward.
    static frmGrid* showFor(QWidget* owner);
    // The measuring tool if one exists.
    static frmGrid* instance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void MakeLayered();
};

} // namespace converter
