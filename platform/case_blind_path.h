#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace platform {

// Simulator files are named without regard to case. Returns `path` when it exists as given;
// otherwise each part that does not exist as written is matched against its folder's entries
// whatever their case (the first match in name order). Parts that match nothing are kept as written.
QString caseBlindPath(const QString& path);

// The same lookups for many names, as a shape's load makes them: often missing, in the same few
// folders, each name perhaps many folders deep. Each folder is listed once and each folder a name
// leads through resolved once, for as long as the object lives (one load), so that a name costs a
// lookup in what is already known and no call to the system. What a listing did not see (a file
// made after it) is not found through the object.
class CaseBlindFolders {
public:
    enum class Kind {
        None,   // nothing under that name (or a link that leads nowhere)
        File,   // a regular file, after links
        Folder, // after links
        Other,  // a FIFO, device or socket
    };
    struct Entry {
        QString path; // as caseBlindPath gives it, but cleaned ("./a//b" is "a/b")
        Kind kind = Kind::None;
    };
    // What the lookups have cost so far: names looked up, folders listed and the entries they held.
    struct Work {
        qint64 names = 0;
        qint64 folders = 0;
        qint64 entries = 0;
    };

    // The entry path names, each part matched as caseBlindPath matches it.
    Entry find(const QString& path);
    QString path(const QString& path) { return find(path).path; }
    const Work& work() const { return work_; }
    // Lists no more folders: from now on a name in a folder not listed yet is not found.
    void stopListing() { listing_ = false; }

private:
    struct Named {
        QString name;
        Kind kind = Kind::None;
        qsizetype next = -1; // the next entry of the same name whatever the case
    };
    struct Listing {
        bool read = false; // false: the folder could not be listed; names in it are asked of the system
        std::vector<Named> entries;
        QHash<QString, qsizetype> byFolded; // case-folded name → its first entry in name order
    };

    // The listing of the folder at `folder`; null once listing has stopped and it was not listed.
    const Listing* listing(const QString& folder);
    // The entry named `part` in the folder at `folder` (resolved, of kind Folder).
    Entry inFolder(const QString& folder, const QString& part);
    // The folder `written` names (cleaned, "" for the current one).
    const Entry& folder(const QString& written);

    QHash<QString, Listing> listings_; // by the folder's path as found
    QHash<QString, Entry> folders_;    // by the folder's path as written
    Work work_;
    bool listing_ = true;
};

} // namespace platform
