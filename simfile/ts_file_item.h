#pragma once

#include <QStringList>
#include <cstring>
#include <new>

#include "platform/component/block_pool.h"
#include "platform/component/member_table.h"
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
    qint16 ChildIndex(const QString& name, qint16 afterIndex) const override;

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;

    // The reader's shortcut. The parameters become the words of text[from, from + length) read as
    // the joined lines read it (tabs are blanks, line breaks are nothing; blank-trimmed, split at
    // every single blank; at most 32767 words), as if set one by one after NumParameters. Until
    // they are first touched, the item keeps a short run in itself and shares the text of a longer
    // one, and the words are not even counted.
    void setParameterRun(const QString& text, qsizetype from, qsizetype length)
    {
        dropForm();
        const char16_t* run = reinterpret_cast<const char16_t*>(text.constData()) + from;
        if (length <= kShortRun) {
            // A copy of the whole room, when the text goes on that far, is a few moves.
            if (text.size() - from >= kShortRun)
                std::memcpy(store_.shortRun, run, sizeof(store_.shortRun));
            else
                std::memcpy(store_.shortRun, run, size_t(length) * sizeof(char16_t));
            shortLength_ = quint8(length);
            form_ = Form::ShortRun;
        } else {
            new (&store_.shared) SharedRun{text, from, length};
            form_ = Form::SharedRun;
        }
        runWords_ = kUncounted;
        hasList_ = true;
        noParameters_ = false;
    }
    // Appends to the children without handing a reference back and forth.
    void appendChild(platform::component::ObjectRef child);

private:
    // The parameters take one of three forms in the same room: a list (as set by callers), the
    // words of a short run kept in the item, or the words of a stretch of a shared text.
    enum class Form : quint8 { List, ShortRun, SharedRun };
    struct SharedRun {
        QString text;
        qsizetype from;
        qsizetype length;
    };
    // Short runs (most values) live in the item, sparing an allocation or a shared count each.
    static constexpr qsizetype kShortRun = 28;
    union Store {
        Store() : list() {}
        ~Store() {}
        QStringList list;
        char16_t shortRun[kShortRun];
        SharedRun shared;
    };

    void unpackRun() const;
    // The run as it stands in the text, with its tabs and line breaks.
    QStringView runView() const
    {
        return form_ == Form::ShortRun ? QStringView(store_.shortRun, shortLength_)
                                       : QStringView(store_.shared.text).mid(store_.shared.from, store_.shared.length);
    }
    bool hasRun() const { return runWords_ != 0; }
    qint16 runWords() const;
    // Ends the present form; the caller makes the next one.
    void dropForm() const
    {
        if (form_ == Form::List)
            store_.list.~QStringList();
        else if (form_ == Form::SharedRun)
            store_.shared.~SharedRun();
    }

    platform::component::ServerModule* module_;
    QString name_;
    // Made on first use: most items of a file are leaves and never need one.
    mutable Ref<Collection> children_;
    // Most items are never asked for their parameters after loading, so the reader's words stay a
    // run until the list is first touched. An item is small (a large file makes hundreds of
    // thousands): the forms share their room, and the small fields sit together without padding.
    mutable Store store_;
    mutable Form form_ = Form::List;
    mutable quint8 shortLength_ = 0;
    // Not 0 while the parameters are the words of a run: their number, or kUncounted.
    static constexpr qint16 kUncounted = -1;
    mutable qint16 runWords_ = 0;
    bool childrenReplaced_ = false;
    bool hasList_ = false;     // the list exists once a count above 0 was set
    bool noParameters_ = true; // NumParameters reads 0 while set
};

// The members of _TSFileItem in the order of its function table, bound to the interface.
const platform::component::MemberTable<ITSFileItem>& tsFileItemMembers();

} // namespace quillset
