#include "platform/case_blind_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

using Kind = CaseBlindFolders::Kind;

Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::File;
    return S_ISDIR(mode) ? Kind::Folder : Kind::Other;
}

// What an entry of an open folder is, after links: the listing says it for most entries, a link
// (or a file system that does not say) is asked.
Kind kindOfEntry(DIR* dir, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG: return Kind::File;
    case DT_DIR: return Kind::Folder;
    case DT_FIFO:
    case DT_CHR:
    case DT_BLK:
    case DT_SOCK: return Kind::Other;
    default: break;
    }
    struct stat status {};
    if (::fstatat(::dirfd(dir), entry.d_name, &status, 0) != 0)
        return Kind::None;
    return kindOfMode(status.st_mode);
}

Kind kindOfPath(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::None;
    return kindOfMode(status.st_mode);
}

// The order a folder lists its entries by name: without regard to case, then as written.
bool listsBefore(const QString& a, const QString& b)
{
    const int folded = a.toLower().compare(b.toLower());
    return folded != 0 ? folded < 0 : a < b;
}

QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString caseBlindPath(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    return CaseBlindFolders().path(path);
}

const CaseBlindFolders::Listing* CaseBlindFolders::listing(const QString& folder)
{
    const auto listed = listings_.constFind(folder);
    if (listed != listings_.constEnd())
        return &*listed;
    if (!listing_)
        return nullptr;
    ++work_.folders;
    Listing listing;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        listing.read = true;
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            ++work_.entries;
            const qsizetype at = qsizetype(listing.entries.size());
            listing.entries.push_back({QFile::decodeName(entry->d_name), kindOfEntry(dir, *entry)});
            // The names that are one whatever their case are chained, the first in name order first.
            const QString folded = listing.entries.back().name.toCaseFolded();
            const auto first = listing.byFolded.find(folded);
            if (first == listing.byFolded.end()) {
                listing.byFolded.insert(folded, at);
                continue;
            }
            Named& head = listing.entries[size_t(*first)];
            if (listsBefore(listing.entries.back().name, head.name)) {
                listing.entries.back().next = *first;
                *first = at;
            } else {
                listing.entries.back().next = head.next;
                head.next = at;
            }
        }
        ::closedir(dir);
    }
    return &*listings_.emplace(folder, std::move(listing));
}

CaseBlindFolders::Entry CaseBlindFolders::inFolder(const QString& folder, const QString& part)
{
    if (part == QLatin1String(".") || part == QLatin1String(".."))
        return {joined(folder, part), Kind::Folder};
    const QString path = joined(folder, part);
    const Listing* entries = listing(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!entries)
        return {path, Kind::None};
    // A folder that may be passed through but not listed: only the name as written can be found.
    if (!entries->read)
        return {path, kindOfPath(path)};
    const auto first = entries->byFolded.constFind(part.toCaseFolded());
    if (first == entries->byFolded.constEnd())
        return {path, Kind::None};
    // A name that exists as written is taken as written, else the first whatever its case.
    for (qsizetype at = *first; at >= 0; at = entries->entries[size_t(at)].next) {
        const Named& named = entries->entries[size_t(at)];
        if (named.name == part && named.kind != Kind::None)
            return {path, named.kind};
    }
    const Named& named = entries->entries[size_t(*first)];
    return {joined(folder, named.name), named.kind};
}

const CaseBlindFolders::Entry& CaseBlindFolders::folder(const QString& written)
{
    const auto resolved = folders_.constFind(written);
    if (resolved != folders_.constEnd())
        return *resolved;
    Entry at{written.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString(), Kind::Folder};
    for (const QString& part : written.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Once a part matches no folder, the parts after it are kept as written.
        if (at.kind == Kind::Folder)
            at = inFolder(at.path, part);
        else
            at = {joined(at.path, part), Kind::None};
    }
    return *folders_.insert(written, at);
}

CaseBlindFolders::Entry CaseBlindFolders::find(const QString& path)
{
    ++work_.names;
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString name = clean.mid(slash + 1);
    const Entry& in = folder(slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : clean.left(slash));
    if (name.isEmpty())
        return in; // the root
    if (in.kind != Kind::Folder)
        return {joined(in.path, name), Kind::None};
    return inFolder(in.path, name);
}

} // namespace platform
