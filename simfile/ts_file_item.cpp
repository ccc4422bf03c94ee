#include "simfile/ts_file_item.h"

#include "platform/component/component_error.h"
#include "simfile/child_lookup.h"
#include "simfile/text_scan.h"

namespace quillset {

namespace pc = platform::component;

namespace {
constexpr qint32 kChildrenAtFirst = 8;
}

TSFileItem::TSFileItem(pc::ServerModule* module, const QString& name)
    : ITSFileItem(module), module_(module), name_(name)
{
}

TSFileItem::TSFileItem(pc::ServerModule* module, const QString& name, pc::AlreadyCounted counted)
    : ITSFileItem(module, counted), module_(module), name_(name)
{
}

Ref<Collection> TSFileItem::Children() const
{
    if (!children_ && !childrenReplaced_)
        children_ = make<Collection>(module_);
    return children_;
}

void TSFileItem::Children(const Ref<Collection>& children)
{
    children_ = children;
    childrenReplaced_ = true;
}

namespace {
// Moves the items of a collection that only `holder` still holds into `pending`.
void takeIfLastHolder(Ref<Collection>& holder, QVector<pc::ObjectRef>& pending)
{
    if (holder && holder->referenceCount() == 1)
        pending += holder->TakeAll();
    holder = nullptr;
}
} // namespace

// A deep tree is taken apart level by level here instead of by nested destructors, which a
// deeply nested file would otherwise turn into a stack overflow.
TSFileItem::~TSFileItem()
{
    QVector<pc::ObjectRef> pending;
    takeIfLastHolder(children_, pending);
    while (!pending.isEmpty()) {
        pc::ObjectRef object = pending.takeLast();
        auto* item = dynamic_cast<TSFileItem*>(object.get());
        if (item && item->referenceCount() == 1)
            takeIfLastHolder(item->children_, pending);
    }
    dropForm();
}

void TSFileItem::appendChild(pc::ObjectRef child)
{
    if (!children_ && !childrenReplaced_) {
        children_ = make<Collection>(module_);
        // Items with children mostly have a handful: this saves growing the list step by step.
        children_->reserve(kChildrenAtFirst);
    }
    if (!children_)
        pc::raise(pc::kErrObjectNotSet);
    children_->Add(std::move(child));
}

qint16 TSFileItem::runWords() const
{
    if (runWords_ == kUncounted) {
        // The reader has made sure that they fit.
        qsizetype blanks = 0;
        for (const QChar c : runView())
            blanks += scan::isBlankOrTab(c.unicode());
        runWords_ = qint16(blanks + 1);
    }
    return runWords_;
}

void TSFileItem::unpackRun() const
{
    if (!hasRun())
        return;
    const QString run = scan::joined(runView());
    QStringList words;
    words.reserve(runWords());
    qsizetype start = 0;
    for (qsizetype blank; (blank = run.indexOf(QLatin1Char(' '), start)) >= 0; start = blank + 1)
        words.append(run.mid(start, blank - start));
    words.append(run.mid(start));
    dropForm();
    new (&store_.list) QStringList(std::move(words));
    form_ = Form::List;
    runWords_ = 0;
}

qint16 TSFileItem::NumParameters() const
{
    if (noParameters_)
        return 0;
    return hasRun() ? runWords() : qint16(store_.list.size());
}

void TSFileItem::NumParameters(qint16 newCount)
{
    if (newCount == -32768)
        pc::raise(pc::kErrOverflow);
    if (newCount < 0)
        pc::raise(pc::kErrSubscript);
    if (newCount == 0) {
        // The list keeps its values: a later count above 0 brings them back.
        noParameters_ = true;
        return;
    }
    noParameters_ = false;
    hasList_ = true;
    unpackRun();
    store_.list.resize(newCount);
}

QString TSFileItem::Parameter(qint16 item) const
{
    // A single word is the run itself: no list needs making, only a string of its own.
    if (item == 0 && hasRun() && runWords() == 1) {
        if (form_ == Form::ShortRun || store_.shared.from != 0 || store_.shared.length != store_.shared.text.size()
            || !scan::isJoined(runView())) {
            QString word = scan::joined(runView());
            dropForm();
            const qsizetype length = word.size();
            new (&store_.shared) SharedRun{std::move(word), 0, length};
            form_ = Form::SharedRun;
        }
        return store_.shared.text;
    }
    unpackRun();
    if (!hasList_ || item < 0 || item >= store_.list.size())
        pc::raise(pc::kErrSubscript);
    return store_.list.at(item);
}

void TSFileItem::Parameter(qint16 item, const QString& newValue)
{
    unpackRun();
    if (!hasList_ || item < 0 || item >= store_.list.size())
        pc::raise(pc::kErrSubscript);
    store_.list[item] = newValue;
}

Ref<ITSFileItem> TSFileItem::Child(const QString& name) const
{
    Ref<Collection> holder;
    return findChild(childrenOf(*this, holder), name, false);
}

qint16 TSFileItem::ChildIndex(const QString& name, qint16 afterIndex) const
{
    Ref<Collection> holder;
    return childIndex(childrenOf(*this, holder), name, afterIndex);
}

bool TSFileItem::Supports(const QUuid& iid) const
{
    return iid == IID || ITSFileItem::Supports(iid);
}

const pc::MemberTable<ITSFileItem>& tsFileItemMembers()
{
    using I = ITSFileItem;
    static const pc::MemberTable<I> members = {
        pc::property("Name", "", &I::Name, &I::Name),
        pc::property("Children", "", &I::Children, &I::Children),
        pc::property("NumParameters", "", &I::NumParameters, &I::NumParameters),
        pc::indexedProperty("Parameter", "", &I::Parameter, &I::Parameter),
        pc::readOnly("Child", "", &I::Child),
        pc::readOnly("ChildIndex", "", &I::ChildIndex, kSearchFromFirst),
    };
    return members;
}

QVariant TSFileItem::Invoke(const QString& member, int kind, const QVariantList& args)
{
    return tsFileItemMembers().invoke(*this, member, kind, args);
}

} // namespace quillset
