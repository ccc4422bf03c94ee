#pragma once

#include <QStringList>

#include "platform/component/block_pool.h"
#include "simfile/ts_interfaces.h"

namespace platform::component {
class ServerModule;
}

// The item class: a name, a parameter list with its no-parameters flag, and child items.
namespace quillset {

class TSFileItem final : public ITSFileItem {
public:
    explicit TSFileItem(platform::component::ServerModule* module, const QString& name = QString());
    TSFileItem(platform::component::ServerModule* module, const QString& name, platform::component::AlreadyCounted);
    ~TSFileItem() override;

    // A large file makes hundreds of thousands of items: they come from a pool.
    static void* operator new(std::size_t size) { return platform::component::pooledNew<TSFileItem>(size); }
    static void operator delete(void* p, std::size_t size) noexcept
    {
        platform::component::pooledDelete<TSFileItem>(p, size);
    }

    QString Name() const override { return name_; }
    void Name(const QString& name) override { name_ = name; }
    Ref<Collection> Children() const override;
    void Children(const Ref<Collection>& children) override;
    qint16 NumParameters() const override;
    void NumParameters(qint16 newCount) override;
    QString Parameter(qint16 item) const override;
    void Parameter(qint16 item, const QString& newValue) override;
    Ref<ITSFileItem> Child(const QString& name) const override;
    qint16 ChildIndex(const QString& name, qint16 afterIndex = 0) const override;

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;

    // The reader's shortcuts. The parameters become the words of text[from, from + length)
    // (blank-trimmed, split at every single blank; `words` of them, 1 to 32767), as if set one by
    // one after NumParameters. Until they are first touched, the item keeps a short run in itself
    // and shares the text of a longer one.
    void setParameterRun(const QString& text, qsizetype from, qsizetype length, qint16 words);
    void setParameterRun(QStringView run, qint16 words);
    // Appends to the children without handing a reference back and forth.
    void appendChild(platform::component::ObjectRef child);

private:
    void unpackRun() const;
    QStringView runView() const
    {
        return runInItem_ ? QStringView(shortRun_, runLength_) : QStringView(run_).mid(runFrom_, runLength_);
    }
    void startRun(qint16 words);

    platform::component::ServerModule* module_;
    QString name_;
    // Made on first use: most items of a file are leaves and never need one.
    mutable Ref<Collection> children_;
    // Most items are never asked for their parameters after loading, so the reader's words stay
    // a stretch of the file's whole text until the list is first touched.
    // Short runs (most values) live in the item, sparing an allocation or a shared count each.
    static constexpr qsizetype kShortRun = 28;
    mutable QString run_;
    mutable qsizetype runFrom_ = 0, runLength_ = 0;
    char16_t shortRun_[kShortRun];
    mutable QStringList parameters_;
    // The small fields together, so that a large file's many items take no room for padding.
    mutable qint16 runWords_ = 0; // above 0 while the parameters are the words of run_
    mutable bool runInItem_ = false;
    bool childrenReplaced_ = false;
    bool hasList_ = false;     // the list exists once a count above 0 was set
    bool noParameters_ = true; // NumParameters reads 0 while set
};

} // namespace quillset
