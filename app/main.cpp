#include <QApplication>

#include "app/editor/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    editor::frmMain& window = editor::frmMain::instance();
    window.show();
    return app.exec();
}
