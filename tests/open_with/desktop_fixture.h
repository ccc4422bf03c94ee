#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/program_recorder.h"

// A desktop of the tests' own, in place of the machine's: application entries, the user's default
// applications (mimeapps.list) and the index of the types each entry declares (mimeinfo.cache, as
// the desktop's tools keep it), for the desktop "TestDesk", with only a stand-in terminal in PATH.
// The desktop's application library reads these places once, on first use, so the environment is
// set before the test program starts; every test of this program sees the same desktop.
//
// Every application is the recorder, started with "--" and the entry's name as its first argument.
// Entries for text/csv ("table.csv"): "table-default" (the user's default, listed last in the
// index), "table-other", "table-here" (only on TestDesk), "table-system" (in a system folder), and
// some not to be shown: "table-elsewhere" (only on another desktop), "table-notshown" (not on
// TestDesk), "table-nodisplay", "table-hidden". For no type: "alpha-notes", "zed-viewer", "console"
// (runs in a terminal), "broken-folder" (whose working folder does not exist; also the default
// for text/tab-separated-values, "broken.tsv"). "mail" handles mailto addresses; nothing handles
// web addresses, nor "NEW.xml" (application/xml, text/plain), nor "manual.pdf". Nothing is the
// default for plain text.
//
// Editors, copies of the recorder under other names and so other programs, in "programs": "full
// screen" (whose entry, not displayed, starts it in a terminal), "window edit" (whose entry, not
// displayed, starts it on its own) and "plain edit" (no entry starts it); and in a folder of their
// own, "editors", "mousepad", a well-known text editor for a test to put on PATH.
struct DesktopFixture {
    QTemporaryDir root;
    ProgramRecorder recorder;
    // A stand-in for the terminal the desktop starts terminal programs in: the recorder under a
    // terminal's name.
    QString terminal;
    QString fullScreenEditor, windowEditor, plainEditor;
    QString editors;

    QString document(const QString& name) const { return root.filePath("docs/" + name); }
};

// The one desktop of this test program.
DesktopFixture& desktop();
