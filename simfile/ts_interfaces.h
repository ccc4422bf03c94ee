#pragma once

#include <QString>
#include <functional>

#include "platform/component/collection.h"
#include "platform/component/connection_point.h"
#include "platform/component/dispatch.h"

// The published interfaces of the simulator text-file library. This header is all a caller needs:
// objects are made through the component registry or the library's class factory, and every member
// is reached through the function table (or by name, through Invoke). Failures are raised as
// platform::component::ComponentError with their standard number.
namespace quillset {

using platform::component::Collection;
using platform::component::make;
using platform::component::Ref;

// Identities, chosen once and never to change.
inline constexpr QUuid kLIBID_quillset{0x71c1698f, 0xd0b2, 0x463b, 0x95, 0x7d, 0x5c, 0x9d, 0x20, 0x1c, 0x7a, 0x28};
inline constexpr QUuid kCLSID_TSFile{0x48a21618, 0xf8ef, 0x42c3, 0xbf, 0xdd, 0xc1, 0xc1, 0x6e, 0x10, 0x43, 0x80};
inline constexpr QUuid kCLSID_TSFileItem{0xe028e463, 0x6a4f, 0x4952, 0x85, 0x93, 0xea, 0x88, 0xc0, 0x19, 0xb6, 0xf9};
// The event interface of TSFile (its type-library name is kTypeNameTSFileEvents).
inline constexpr QUuid kDIID_TSFileEvents{0x174cc179, 0xf66e, 0x4ccd, 0x9a, 0x27, 0xf6, 0x9f, 0x96, 0x05, 0x49, 0xda};

inline constexpr char kProgIdTSFile[] = "quillset.TSFile";
inline constexpr char kProgIdTSFileItem[] = "quillset.TSFileItem";
inline constexpr char kStatusEvent[] = "Status";

// The interfaces' names as the library publishes them in its type information; C++ names that begin
// with an underscore and a capital letter are reserved, so the types are called ITSFile and
// ITSFileItem here.
inline constexpr char kTypeNameTSFile[] = "_TSFile";
inline constexpr char kTypeNameTSFileItem[] = "_TSFileItem";
inline constexpr char kTypeNameTSFileEvents[] = "__TSFile";

// ChildIndex without a position to search after searches from the first item.
inline constexpr qint16 kSearchFromFirst = 0;

// One item: a name, parameters (words) and child items. Counts and indexes are signed 16-bit.
class ITSFileItem : public platform::component::Dispatch {
public:
    static constexpr QUuid IID{0xaba53e13, 0x6abf, 0x47fd, 0xbb, 0x11, 0xa4, 0xae, 0xcf, 0x06, 0x82, 0xf6};
    static constexpr const char* kTypeName = kTypeNameTSFileItem;

    virtual QString Name() const = 0;
    virtual void Name(const QString& name) = 0;
    virtual Ref<Collection> Children() const = 0;
    virtual void Children(const Ref<Collection>& children) = 0;
    virtual qint16 NumParameters() const = 0;
    virtual void NumParameters(qint16 newCount) = 0;
    virtual QString Parameter(qint16 item) const = 0;
    virtual void Parameter(qint16 item, const QString& newValue) = 0;
    virtual Ref<ITSFileItem> Child(const QString& name) const = 0;
    virtual qint16 ChildIndex(const QString& name, qint16 afterIndex = kSearchFromFirst) const = 0;

protected:
    using Dispatch::Dispatch;
};

// One file: its top-level items, loading, saving and its type's header.
class ITSFile : public platform::component::Dispatch {
public:
    static constexpr QUuid IID{0x3fe33061, 0xdbf4, 0x425b, 0x90, 0x02, 0xd7, 0x22, 0x6a, 0x63, 0x4f, 0x91};
    static constexpr const char* kTypeName = kTypeNameTSFile;

    virtual Ref<Collection> Items() = 0;
    virtual void FileName(const QString& vData) = 0;
    virtual QString FileName() const = 0;
    virtual QString Filetype() const = 0;
    virtual QString SubFileType() const = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual QString FirstElement() const = 0;
    virtual QString FirstLine() const = 0;
    virtual Ref<ITSFileItem> SearchFor(const QString& fileName = QString(), const QString& position = QString(),
                                       const QString& uid = QString(),
                                       const Ref<ITSFileItem>& item = nullptr) = 0;
    virtual void About() = 0;
    virtual Ref<Collection> Children() = 0;
    virtual void Preview() = 0;
    virtual Ref<ITSFileItem> Child(const QString& name) = 0;
    virtual qint16 ChildIndex(const QString& name, qint16 afterIndex = kSearchFromFirst) = 0;

protected:
    using Dispatch::Dispatch;
};

// Connects a callback to the Status event of a file (`Message`, `Number`); returns the cookie to
// unadvise with on the file's connection point for kDIID_TSFileEvents.
inline quint32 adviseStatus(ITSFile& file, std::function<void(const QString& message, qint32 number)> handler)
{
    platform::component::ConnectionPoint* point = file.FindConnectionPoint(kDIID_TSFileEvents);
    return point->Advise([handler = std::move(handler)](const QString& event, const QVariantList& args) {
        if (event == QLatin1String(kStatusEvent) && args.size() == 2)
            handler(args.at(0).toString(), args.at(1).toInt());
    });
}

} // namespace quillset
