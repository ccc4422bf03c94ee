#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What a launcher needs from one desktop entry file (the freedesktop.org format that describes an
// installed application): the keys of its [Desktop Entry] group, with the format's string escapes
// undone. Exec keeps its own quoting; desktop_exec.h reads that.
struct DesktopEntry {
    QString id;   // desktop-file ID: the path below an applications folder, '/' turned into '-'
    QString file; // where it was read from
    QString type;
    QString name; // in the user's language where the entry has it
    QString icon;
    QString exec;
    QString tryExec;
    QString workingFolder; // Path=
    QStringList mimeTypes;
    bool hidden = false;
    bool noDisplay = false;
    bool terminal = false;
};

// Entry files are a few kilobytes; one larger than this is not read at all.
constexpr qsizetype kMaxDesktopEntryBytes = 256 * 1024;

// Reads the [Desktop Entry] group of an entry file's bytes. locale is the user's language as
// POSIX names it ("de_DE.UTF-8@euro"): it picks the localized Name. Empty when the bytes hold no
// such group or are larger than kMaxDesktopEntryBytes.
std::optional<DesktopEntry> parseDesktopEntry(const QByteArray& bytes, const QString& locale);
// The same for a file, which becomes the entry's file; the ID is the caller's to give.
std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& locale);

} // namespace platform
