#include "desktop_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

// Creates the parent folders first. The result of mkpath is not checked, but a missing folder
// makes open fail, and that aborts. A short write also aborts.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write the test desktop's %s\n", qPrintable(path));
        std::abort();
    }
}

// Writes "<folder>/applications/<id>.desktop". For example, id "table-here" gives
// Exec="<recorder>" --table-here %f, so the recorder logs which entry started it. The quotes keep
// program paths with spaces as one word. Each line in extra must end in a newline.
void entry(const QString& folder, const QString& id, const QString& name, const QString& program,
           const QString& extra = QString())
{
    write(folder + "/applications/" + id + ".desktop",
          QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" --%3 %f\n%4")
              .arg(name, program, id, extra)
              .toUtf8());
}

// A copy of the recorder, as a program of its own.
QString copyOf(const QString& program, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    // QFile::copy does not overwrite an existing file, which works here only because root starts
    // empty.
    if (!QFile::copy(program, path)) {
        std::fprintf(stderr, "cannot write the test desktop's %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void build(DesktopFixture& d)
{
    const QDir root(d.root.path());
    const QString home = root.filePath("data");
    const QString system = root.filePath("system");
    const QString program = d.recorder.path();
    // The user's entries go under "data" (XDG_DATA_HOME). Only table-system goes under "system"
    // (XDG_DATA_DIRS), which checks that both places are searched.
    entry(home, "table-default", "Table Default", program, "MimeType=text/csv;\n");
    entry(home, "table-other", "Another Table Tool", program, "MimeType=text/csv;\n");
    entry(home, "table-here", "Table Here", program, "MimeType=text/csv;\nOnlyShowIn=TestDesk;\n");
    entry(home, "table-elsewhere", "Table Elsewhere", program, "MimeType=text/csv;\nOnlyShowIn=OtherDesk;\n");
    entry(home, "table-notshown", "Table Not Here", program, "MimeType=text/csv;\nNotShowIn=TestDesk;\n");
    entry(home, "table-nodisplay", "Table Handler", program, "MimeType=text/csv;\nNoDisplay=true\n");
    entry(home, "table-hidden", "Table Removed", program, "MimeType=text/csv;\nHidden=true\n");
    entry(system, "table-system", "System Table", program, "MimeType=text/csv;\n");
    // These entries have no MimeType, so they can appear only in a list of all applications.
    entry(home, "alpha-notes", "Alpha Notes", program);
    entry(home, "zed-viewer", "Zed Viewer", program);
    entry(home, "console", "Console Tool", program, "Terminal=true\n");
    // A working folder that does not exist, so the desktop refuses to start this entry and gives a
    // reason that names the folder.
    entry(home, "broken-folder", "Broken Folder", program, "Path=" + root.filePath("no-such-folder") + "\n");
    // Separate copies give each editor its own path. The spaces in the names exercise quoting in
    // VISUAL and in typed commands.
    d.fullScreenEditor = copyOf(program, root.filePath("programs/full screen"));
    d.windowEditor = copyOf(program, root.filePath("programs/window edit"));
    d.plainEditor = copyOf(program, root.filePath("programs/plain edit"));
    // NoDisplay keeps these two out of application lists. Their Terminal setting is still there
    // for the desktop to find from the program's path.
    entry(home, "full-screen", "Full Screen", d.fullScreenEditor, "Terminal=true\nNoDisplay=true\n");
    entry(home, "window-edit", "Window Edit", d.windowEditor, "NoDisplay=true\n");
    d.editors = root.filePath("editors");
    // Sits outside bin, so mousepad is found only when a test adds this folder to PATH.
    copyOf(program, d.editors + "/mousepad");
    // Written by hand rather than through entry, because a scheme handler takes %u, an address,
    // not %f.
    write(home + "/applications/mail.desktop",
          QStringLiteral("[Desktop Entry]\nType=Application\nName=Mail\nExec=\"%1\" --mail %u\n"
                         "MimeType=x-scheme-handler/mailto;\n")
              .arg(program)
              .toUtf8());
    // table-default comes last in the index. Only mimeapps.list makes it the default, so a
    // default-first result shows the defaults list is read. The hidden and filtered entries are
    // also listed here, so that filtering comes from the entries themselves.
    write(home + "/applications/mimeinfo.cache",
          "[MIME Cache]\n"
          "text/csv=table-other.desktop;table-here.desktop;table-elsewhere.desktop;table-notshown.desktop;"
          "table-nodisplay.desktop;table-hidden.desktop;table-default.desktop;\n"
          "text/tab-separated-values=broken-folder.desktop;\n"
          "x-scheme-handler/mailto=mail.desktop;\n");
    write(system + "/applications/mimeinfo.cache", "[MIME Cache]\ntext/csv=table-system.desktop;\n");
    // Written under XDG_CONFIG_HOME. XDG_CONFIG_DIRS points at a folder that is never created, so
    // no defaults from elsewhere apply.
    write(root.filePath("config/mimeapps.list"), "[Default Applications]\ntext/csv=table-default.desktop;\n"
                                                 "text/tab-separated-values=broken-folder.desktop;\n");
    // File types as the machine knows them.
    for (const char* mime : {"/usr/local/share/mime", "/usr/share/mime"}) {
        // XDG_DATA_DIRS is replaced below, so without this link the type of each document could
        // not be looked up. Only the first database found is linked. If neither exists, nothing is
        // linked.
        if (QFileInfo::exists(QString::fromLatin1(mime) + "/mime.cache")) {
            QFile::link(QString::fromLatin1(mime), system + "/mime");
            break;
        }
    }
    d.terminal = root.filePath("bin/xterm");
    QDir().mkpath(root.filePath("bin"));
    // A link named xterm in bin, which is all of PATH. A terminal start is recorded as the
    // recorder seeing "-e" and the program.
    QFile::link(program, d.terminal);

    write(d.document("table.csv"), "a,b\n1,2\n");
    write(d.document("broken.tsv"), "a\tb\n");
    write(d.document("NEW.xml"), "<?xml version=\"1.0\"?>\n<object/>\n");
    write(d.document("manual.pdf"), "%PDF-1.4\n");

    // Set after every file exists, because the desktop library reads these places once, on first
    // use.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath("config-system")));
    qputenv("XDG_CURRENT_DESKTOP", "TestDesk");
    qputenv("PATH", QFile::encodeName(root.filePath("bin")));
    // Without VISUAL, Edit falls to the desktop's text editor unless a test sets VISUAL itself.
    qunsetenv("VISUAL");
}

} // namespace

// The fixture is constructed before build fills it. The second static's initialiser runs build
// exactly once, even if several callers arrive at once.
DesktopFixture& desktop()
{
    static DesktopFixture fixture;
    static const bool built = (build(fixture), true);
    (void)built;
    return fixture;
}

// Before main: before anything in the process asks the desktop.
static const bool kDesktopReady = (desktop(), true);
