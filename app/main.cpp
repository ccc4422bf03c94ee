#include <QApplication>

#include "app/editor/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    editor::frmMain& window = editor::frmMain::instance();
    // The converter command: the converter window is not part of this version, so it opens nothing.
    window.setConverterCommand(nullptr);
    window.show();
    return app.exec();
}
