#include "simfile/ts_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

#include "platform/case_blind_path.h"
#include "platform/component/component_error.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "platform/text_editor.h"
#include "simfile/child_lookup.h"
#include "simfile/file_types.h"
#include "simfile/text_decoding.h"
#include "simfile/ts_reader.h"
#include "simfile/ts_writer.h"

namespace quillset {
namespace {

namespace pc = platform::component;

const QString kLoadMessage = QStringLiteral("load");
constexpr qint32 kLoadDone = 100;
const QString kCarSpawner = QStringLiteral("datcarspawn");
const QString kDatType = QStringLiteral("dat");

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 13;
const QString kAboutTitle = QStringLiteral("Tessel.TSFile");

// Tests levels 1, 3, 5, ... of the tree below `items`: an item's grandchildren are searched through
// its children. The open levels are kept on a stack, so a deep tree cannot exhaust the call stack.
Ref<ITSFileItem> searchIn(const Ref<Collection>& items, const QString& fileName, const QString& uid)
{
    struct Level {
        Ref<Collection> items;
        qint32 next;               // the next item X to test
        Ref<Collection> children;  // X's children, whose own children are searched next
        qint32 nextChild;
    };
    QVector<Level> open{{items, 1, nullptr, 0}};
    while (!open.isEmpty()) {
        Level& level = open.last();
        if (level.children && level.nextChild <= level.children->Count()) {
            const Ref<ITSFileItem> y = itemAt(*level.children, level.nextChild++);
            Ref<Collection> holder;
            childrenOf(*y, holder);
            open.append({holder, 1, nullptr, 0});
            continue;
        }
        if (level.next > level.items->Count()) {
            open.removeLast();
            continue;
        }
        const Ref<ITSFileItem> x = itemAt(*level.items, level.next++);
        const QString name = x->Name();
        if (name == QLatin1String("FileName") && !fileName.isEmpty()) {
            if (x->Parameter(0).contains(fileName))
                return x;
        } else if (name == QLatin1String("UiD") && !uid.isEmpty()) {
            if (x->Parameter(0).contains(uid))
                return x;
        }
        childrenOf(*x, level.children);
        level.nextChild = 1;
    }
    return {};
}

} // namespace

TSFile::TSFile(pc::ServerModule* module) : ITSFile(module), module_(module) {}

Ref<Collection> TSFile::Items()
{
    if (!items_)
        items_ = make<Collection>(module_);
    return items_;
}

void TSFile::FileName(const QString& vData)
{
    fileName_ = vData;
    const qsizetype dot = vData.lastIndexOf(QLatin1Char('.'));
    fileType_ = dot < 0 ? QString() : vData.mid(dot + 1).toLower();
}

QString TSFile::SubFileType() const
{
    if (fileType_ != kDatType)
        return QString();
    const QString base = fileName_.mid(fileName_.lastIndexOf(QDir::separator()) + 1);
    return base.left(qMax<qsizetype>(0, base.size() - (fileType_.size() + 1)));
}

QString TSFile::FirstElement() const
{
    return fileTypeOf(fileType_, SubFileType()).firstElement;
}

QString TSFile::FirstLine() const
{
    return firstLineOf(fileTypeOf(fileType_, SubFileType()));
}

void TSFile::Load()
{
    // A file that a plain folder listing would not show (missing, a folder, hidden) loads nothing.
    const QString path = platform::caseBlindPath(fileName_);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isHidden())
        return;
    QString text;
    qint64 length = 0;
    {
        // Opened only as a regular file: the name may have come to lead to a FIFO since it was asked.
        QFile file;
        if (platform::OpenRegularFile(file, path) != platform::RegularFileOpen::Opened)
            pc::raise(pc::kErrFileAccess);
        if (!readSimulatorText(file, text, length) || file.error() != QFileDevice::NoError)
            pc::raise(pc::kErrFileAccess);
    }
    ReadOptions options;
    options.firstElement = FirstElement();
    options.fileLength = length;
    options.progress = [this](qint32 percent) { raiseStatus(kLoadMessage, percent); };
    options.module = module_;
    readTSText(text, options, *Items());
    raiseStatus(kLoadMessage, kLoadDone);
}

void TSFile::Save()
{
    WriteOptions options;
    options.firstLine = FirstLine();
    options.countedList = FirstElement().startsWith(kCountedMark);
    options.carSpawnerEnding = fileType_ + SubFileType() == kCarSpawner;
    const QByteArray bytes = writeTSFile(*Items(), options);
    // The whole file is replaced at once: a failed save leaves the previous file as it was.
    QSaveFile file(platform::caseBlindPath(fileName_));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        pc::raise(pc::kErrFileAccess);
}

Ref<ITSFileItem> TSFile::SearchFor(const QString& fileName, const QString&, const QString& uid,
                                   const Ref<ITSFileItem>& item)
{
    Ref<Collection> items = Items();
    if (item)
        childrenOf(*item, items);
    return searchIn(items, fileName, uid);
}

void TSFile::About()
{
    const QString text = QStringLiteral("TS File Reader Class\nV%1.%2.%3\n\n"
                                        "Reads and writes simulator text files as a tree of items.\n\n"
                                        "Part of Plinthwork for Tarnwick.")
                             .arg(kVersionMajor)
                             .arg(kVersionMinor)
                             .arg(kVersionRevision);
    platform::prompts().messageBox(nullptr, text, platform::vbOKOnly | platform::vbInformation, kAboutTitle);
}

void TSFile::Preview()
{
    // The file goes to the editor as one absolute argument, so no name can be taken for an option.
    const QString file = fileName_.isEmpty() ? QString() : QFileInfo(fileName_).absoluteFilePath();
    QList<platform::StartFailure> failures;
    if (platform::startTextEditor(file, QString(), failures))
        return;
    // No editor at all is the file not found; editors that did not start say why.
    pc::raise(pc::kErrFileNotFound,
              failures.isEmpty() ? QString() : platform::startFailureText(QFileInfo(file).fileName(), failures));
}

Ref<ITSFileItem> TSFile::Child(const QString& name)
{
    return findChild(*Items(), name, true);
}

qint16 TSFile::ChildIndex(const QString& name, qint16 afterIndex)
{
    return childIndex(*Items(), name, afterIndex);
}

void TSFile::raiseStatus(const QString& message, qint32 number)
{
    status_.Fire(QLatin1String(kStatusEvent), {message, number});
}

bool TSFile::Supports(const QUuid& iid) const
{
    return iid == IID || ITSFile::Supports(iid);
}

pc::ConnectionPoint* TSFile::FindConnectionPoint(const QUuid& eventIid)
{
    return eventIid == kDIID_TSFileEvents ? &status_ : nullptr;
}

const pc::MemberTable<ITSFile>& tsFileMembers()
{
    using F = ITSFile;
    static const pc::MemberTable<F> members = {
        pc::readOnly("Items", "", &F::Items),
        pc::property("FileName", "", &F::FileName, &F::FileName),
        pc::readOnly("Filetype", "", &F::Filetype),
        pc::readOnly("SubFileType", "", &F::SubFileType),
        pc::method("Load", "", &F::Load),
        pc::method("Save", "", &F::Save),
        pc::method("FirstElement", "", &F::FirstElement),
        pc::method("FirstLine", "", &F::FirstLine),
        pc::readOnly("SearchFor", "", &F::SearchFor, pc::emptyDefault, pc::emptyDefault, pc::emptyDefault,
                     pc::emptyDefault),
        pc::method("About", "", &F::About),
        pc::readOnly("Children", "", &F::Children),
        pc::method("Preview", "", &F::Preview),
        pc::readOnly("Child", "", &F::Child),
        pc::readOnly("ChildIndex", "", &F::ChildIndex, kSearchFromFirst),
    };
    return members;
}

QVariant TSFile::Invoke(const QString& member, int kind, const QVariantList& args)
{
    return tsFileMembers().invoke(*this, member, kind, args);
}

} // namespace quillset
