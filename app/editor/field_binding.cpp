#include "app/editor/field_binding.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "app/vehicle/vehicle_definition.h"

namespace editor {

FieldBinder::FieldBinder(VehicleDefinition& definition, QObject* parent)
    : QObject(parent), definition_(definition)
{
    connect(&definition_, &VehicleDefinition::fieldChanged, this, &FieldBinder::onFieldChanged);
    connect(&definition_, &VehicleDefinition::compatibleChanged, this, &FieldBinder::onCompatibleChanged);
}

QString FieldBinder::key(const QString& name, int index)
{
    return index == kNoIndex ? name.toLower() : QStringLiteral("%1(%2)").arg(name.toLower()).arg(index);
}

void FieldBinder::add(const QString& name, int index, Binding binding)
{
    Q_ASSERT(VehicleDefinition::isField(name, index));
    bindings_.insert(key(name, index), binding);
    showField(binding, name);
}

void FieldBinder::bindText(QLineEdit* box, const QString& name, int index)
{
    add(name, index, {Binding::Text, box, index, {}});
    // textChanged, not textEdited: a text set on the box by code must reach the definition too.
    connect(box, &QLineEdit::textChanged, this,
            [this, name, index](const QString& text) { definition_.setText(name, index, text); });
}

void FieldBinder::bindOption(QComboBox* list, const QString& name, int index)
{
    const FieldDef* def = FindField(name);
    Q_ASSERT(def && def->table);
    list->clear();
    for (const CodeItem& item : def->table->items)
        list->addItem(item.text, item.code);
    // Show the field's item before listening: the list selects its first item on its own while
    // it is filled, which must not reach the definition.
    add(name, index, {Binding::Option, list, index, {}});
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, list, name, index](int position) { onOptionIndexChanged(list, name, index, position); });
    connect(list, &QComboBox::activated, this,
            [this, list, name, index](int position) { onOptionActivated(list, name, index, position); });
}

void FieldBinder::bindList(QListWidget* list, const QString& name)
{
    QAbstractItemModel* model = list->model();
    auto edited = [this, list] { onListEdited(list); };
    connect(model, &QAbstractItemModel::rowsInserted, this, edited);
    connect(model, &QAbstractItemModel::rowsRemoved, this, edited);
    connect(model, &QAbstractItemModel::rowsMoved, this, edited);
    connect(model, &QAbstractItemModel::dataChanged, this, edited);
    connect(model, &QAbstractItemModel::modelReset, this, edited);
    add(name, kNoIndex, {Binding::List, list, kNoIndex, {}});
}

void FieldBinder::bindDisplay(QLineEdit* box, const QString& name,
                              std::function<void(QLineEdit*, const QString&)> show)
{
    add(name, kNoIndex, {Binding::Display, box, kNoIndex, std::move(show)});
}

void FieldBinder::onFieldChanged(const QString& name, int index)
{
    // The list box follows compatibleChanged, which says what changed.
    const auto it = bindings_.constFind(key(name, index));
    if (it != bindings_.constEnd() && it->kind != Binding::List)
        showField(*it, name);
}

void FieldBinder::onCompatibleChanged(VehicleDefinition::ListEdit edit, int row)
{
    const auto it = bindings_.constFind(key(QStringLiteral("lstCompatible"), kNoIndex));
    if (it == bindings_.constEnd())
        return;
    auto* list = static_cast<QListWidget*>(it->control);
    const QStringList names = definition_.compatible();
    // One item at a time while the box showed the list as it was; anything else fills it anew.
    if (edit == VehicleDefinition::ListEdit::Appended && list->count() == row && row == names.size() - 1) {
        fillingList_ = true;
        list->addItem(names.at(row));
        fillingList_ = false;
    } else if (edit == VehicleDefinition::ListEdit::Removed && list->count() == names.size() + 1 && row >= 0 &&
               row < list->count()) {
        fillingList_ = true;
        delete list->takeItem(row);
        fillingList_ = false;
    } else {
        showList(list);
    }
}

void FieldBinder::showList(QListWidget* list)
{
    const QStringList names = definition_.compatible();
    QStringList shown;
    shown.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    if (shown == names)
        return;
    fillingList_ = true;
    list->clear();
    list->addItems(names);
    fillingList_ = false;
}

void FieldBinder::showField(const Binding& binding, const QString& name)
{
    switch (binding.kind) {
    case Binding::Text: {
        auto* box = static_cast<QLineEdit*>(binding.control);
        const QString text = definition_.text(name, binding.index);
        if (box->text() != text)
            box->setText(text);
        break;
    }
    case Binding::Option: {
        auto* list = static_cast<QComboBox*>(binding.control);
        const int position = definition_.position(name, binding.index);
        if (list->currentIndex() != position)
            list->setCurrentIndex(position);
        break;
    }
    case Binding::List:
        showList(static_cast<QListWidget*>(binding.control));
        break;
    case Binding::Display:
        binding.show(static_cast<QLineEdit*>(binding.control), definition_.text(name, binding.index));
        break;
    }
}

void FieldBinder::onOptionIndexChanged(QComboBox* list, const QString& name, int index, int position)
{
    if (position < 0 || position == definition_.position(name, index))
        return;
    justChanged_.insert(list, position);
    // A choice by the user raises activated right after this, in the same event; the mark must not
    // outlive that event, or a later choice of the same item would be taken for this one.
    QTimer::singleShot(0, this, [this, list] { justChanged_.remove(list); });
    definition_.setPosition(name, index, position);
}

void FieldBinder::onOptionActivated(QComboBox* list, const QString& name, int index, int position)
{
    const auto it = justChanged_.find(list);
    if (it != justChanged_.end() && *it == position) {
        justChanged_.erase(it);
        return;
    }
    // The user chose the item already selected: a selection all the same, with its reaction.
    definition_.setPosition(name, index, position);
}

void FieldBinder::onListEdited(QListWidget* list)
{
    if (fillingList_)
        return;
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    if (names != definition_.compatible())
        definition_.setCompatible(names);
}

} // namespace editor
