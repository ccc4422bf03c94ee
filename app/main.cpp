#include <QApplication>

#include "app/about/about_window.h"
#include "app/converter/converter_services.h"
#include "app/editor/main_window.h"
#include "app/editor/program_end.h"
#include "app/vehicle/settings.h"
#include "platform/file_dialog.h"

namespace {

// What the converter takes from the program: neither window's library links the other, so the
// program hands these over.
converter::ConverterServices converterServices(const QString& programFolder)
{
    converter::ConverterServices services;
    services.getMSTSFolder = [] { return editor::Settings().MSTSFolder; };
    services.setMSTSFolder = [](const QString& folder) { editor::Settings().MSTSFolder = folder; };
    services.getDefaultGraphicsFolder = [] { return editor::Settings().DefaultGraphicsFolder; };
    services.fileDialog = []() -> platform::FileDialogRecord& { return platform::FileDialog(); };
    services.showAbout = [programFolder](QWidget*) { editor::frmAbout::showModalAbout(programFolder); };
    return services;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    editor::frmMain& window = editor::frmMain::instance();
    window.setConverterCommand(
        [&window] { converter::showConverter(&window, converterServices(window.programFolder())); });
    editor::EndProgramWhenClosed(window);
    window.show();
    return app.exec();
}
