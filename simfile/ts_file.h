#pragma once

#include "platform/component/connection_point.h"
#include "platform/component/member_table.h"
#include "simfile/ts_interfaces.h"

// The file class: the top-level items of one simulator text file, its name and type, loading,
// saving and lookups.
namespace quillset {

class TSFile final : public ITSFile {
public:
    explicit TSFile(platform::component::ServerModule* module);

    Ref<Collection> Items() override;
    void FileName(const QString& vData) override;
    QString FileName() const override { return fileName_; }
    QString Filetype() const override { return fileType_; }
    QString SubFileType() const override;
    void Load() override;
    void Save() override;
    QString FirstElement() const override;
    QString FirstLine() const override;
    Ref<ITSFileItem> SearchFor(const QString& fileName, const QString& position, const QString& uid,
                               const Ref<ITSFileItem>& item) override;
    void About() override;
    Ref<Collection> Children() override { return Items(); }
    void Preview() override;
    Ref<ITSFileItem> Child(const QString& name) override;
    qint16 ChildIndex(const QString& name, qint16 afterIndex) override;

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;
    platform::component::ConnectionPoint* FindConnectionPoint(const QUuid& eventIid) override;

private:
    void raiseStatus(const QString& message, qint32 number);

    platform::component::ServerModule* module_;
    Ref<Collection> items_;
    QString fileName_;
    QString fileType_;
    platform::component::ConnectionPoint status_;
};

// The members of _TSFile in the order of its function table, bound to the interface.
const platform::component::MemberTable<ITSFile>& tsFileMembers();

} // namespace quillset
