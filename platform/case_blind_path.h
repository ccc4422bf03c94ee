#pragma once

#include <QHash>
#include <QString>

namespace platform {

// Simulator files are named without regard to case. Returns `path` when it exists as given;
// otherwise each part that does not exist as written is matched against its folder's entries
// whatever their case (the first match in name order). Parts that match nothing are kept as written.
QString caseBlindPath(const QString& path);

// The same lookups, each folder listed once: a shape's load looks up many names, often missing, in
// the same few folders. The listings are kept as long as the object, so one serves one load.
class CaseBlindFolders {
public:
    QString path(const QString& path);

private:
    // Case-folded entry name → the entry's own name, in the folder's name order.
    const QHash<QString, QString>& entries(const QString& folder);

    QHash<QString, QHash<QString, QString>> listings_;
};

} // namespace platform
