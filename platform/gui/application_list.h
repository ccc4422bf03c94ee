#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/gui/desktop_entry.h"

class QMimeType;

namespace platform {

// At most this many entry files are read from all folders together, so that a folder flooded with
// them cannot stall the program.
constexpr int kMaxApplicationFiles = 5000;

// The folders that hold application entries, the one that wins first: $XDG_DATA_HOME/applications
// (~/.local/share by default), then those of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
QStringList applicationFolders();

// The applications the user may open a document with, by desktop-file ID, where an entry in an
// earlier folder hides one with the same ID in a later folder (a hidden entry too, as that is how
// a user removes one). Left out: entries that are not applications, hidden, not to be shown, run
// in a terminal (nothing here runs one), whose TryExec or Exec program is not installed, or whose
// Exec is malformed. Sorted by name.
QList<DesktopEntry> installedApplications();
std::optional<DesktopEntry> findApplication(const QString& id);

struct ApplicationChoices {
    QList<DesktopEntry> forType; // declaring the type or one of its ancestors, the closest first
    QList<DesktopEntry> others;
};
ApplicationChoices applicationsFor(const QMimeType& type, const QList<DesktopEntry>& applications);

} // namespace platform
