// Object XML built to cost the main window much, each under 1 MB. Aim: no such file takes more than
// 5 s or 600 MB to open or to be refused. The counter peak_MB is the process's largest resident size
// so far: run one benchmark at a time (--benchmark_filter) to read it for that case alone.
//
//   OpenCompatibleVehicles/N  Open of an object XML file listing N compatible vehicles (20,000:
//                             949 KB), through the shown main window until its list is laid out
//   OpenManyAttributes        Open of an object XML file whose one element has 60,000 attributes
//                             (649 KB); refused with the import's error message
//   ImportEntityExpansion     import of a document whose declared entities would expand to a
//                             billion characters; refused before they expand
//   ImportDeepNesting         import of a document whose sections nest 20,000 deep; refused
//                             before the document is read into the DOM
//
// Run it where the program can open a window: under xvfb-run, or with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/editor/main_window.h"
#include "app/objectxml/object_xml_import.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_definition.h"
#include "bench/one_file_prompts.h"
#include "bench/peak_memory.h"
#include "platform/codepage.h"
#include "platform/prompts.h"

namespace {

// A document in the writer's frame around `body` (the chunk's children).
QString objectXml(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<object class=\"0x97\" "
                          "subclass=\"0x118280\" name=\"NEW     \"><chunk compression=\"1\">\r\n%1</chunk>"
                          "</object>\r\n")
        .arg(body);
}

// Opens `document` as a file through the shown main window's Open command, then lets the window
// lay out what changed; `done` says whether the window shows what it should.
void openInWindow(benchmark::State& state, const QString& document,
                  const std::function<bool(editor::frmMain&, const OneFilePrompts&)>& done)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.xml"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(platform::toAnsi(document)) < 0)
        return state.SkipWithError("cannot write the file");
    file.close();
    state.counters["file_KB"] = double(QFileInfo(path).size()) / 1024;

    const editor::ProgramSettings saved = editor::Settings();
    OneFilePrompts prompts(path);
    platform::Prompts* previous = platform::setPrompts(&prompts);
    {
        editor::frmMain window(platform::ProgramFolder());
        window.show();
        QApplication::processEvents();
        for (auto _ : state) {
            window.ctbMain_ButtonClick(1); // Open
            QApplication::processEvents();
        }
        if (!done(window, prompts))
            state.SkipWithError("the window does not show the file as it should");
    }
    platform::setPrompts(previous);
    editor::Settings() = saved;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_OpenCompatibleVehicles(benchmark::State& state)
{
    const int count = int(state.range(0));
    QString body;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("<useobject desc=\"compatible\">V%1</useobject>\r\n").arg(i, 5, 10, QLatin1Char('0'));
    openInWindow(state, objectXml(body), [count](editor::frmMain& window, const OneFilePrompts&) {
        auto* list = qobject_cast<QListWidget*>(window.fieldControl(QStringLiteral("lstCompatible")));
        return list && list->count() == count && window.definition().compatible().size() == count &&
               list->item(count - 1)->text() == QStringLiteral("V%1").arg(count - 1, 5, 10, QLatin1Char('0'));
    });
}
BENCHMARK(BM_OpenCompatibleVehicles)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenManyAttributes(benchmark::State& state)
{
    QString attributes;
    for (int i = 0; i < 60000; ++i)
        attributes += QStringLiteral(" a%1=\"1\"").arg(i);
    const QString body = QStringLiteral("\t<variable name=\"power\" size=\"2\"%1>5</variable>\r\n").arg(attributes);
    openInWindow(state, objectXml(body), [](editor::frmMain& window, const OneFilePrompts& prompts) {
        return !prompts.messages.isEmpty() && prompts.messages.last().startsWith(QStringLiteral("XML Error: ")) &&
               window.definition().text(QStringLiteral("txtPower")) == QStringLiteral("0");
    });
}
BENCHMARK(BM_OpenManyAttributes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Imports `document` into a fresh vehicle; `refused` says whether it was left unread.
void import(benchmark::State& state, const QString& document)
{
    state.counters["file_KB"] = double(document.size()) / 1024;
    editor::VehicleDefinition vehicle;
    vehicle.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(objectxml::ApplyObjectXml(document, vehicle));
    if (vehicle.text(QStringLiteral("txtInternalName")) != QStringLiteral("NEW     "))
        state.SkipWithError("the document was read");
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_ImportEntityExpansion(benchmark::State& state)
{
    QString entities = QStringLiteral("<!ENTITY e0 \"xxxxxxxxxx\">");
    for (int i = 1; i < 10; ++i)
        entities += QStringLiteral("<!ENTITY e%1 \"%2\">").arg(i).arg(QStringLiteral("&e%1;").arg(i - 1).repeated(10));
    import(state, QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE object [%1]><object subclass=\"0x118281\" "
                                 "name=\"X\"><chunk><variable name=\"power\">&e9;</variable></chunk></object>")
                      .arg(entities));
}
BENCHMARK(BM_ImportEntityExpansion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportDeepNesting(benchmark::State& state)
{
    const int depth = 20000;
    import(state, QStringLiteral("<object subclass=\"0x1\" name=\"N\"><chunk>") +
                      QStringLiteral("<structure name=\"sprites\"><bitmask name=\"flags\"><chunk>").repeated(depth) +
                      QStringLiteral("</chunk></bitmask></structure>").repeated(depth) +
                      QStringLiteral("</chunk></object>"));
}
BENCHMARK(BM_ImportDeepNesting)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
