#include "app/editor/pages/page_builder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QtMath>

#include "app/editor/field_binding.h"
#include "app/editor/text_box.h"
#include "platform/gui/controls/list_bar.h"

namespace editor {
namespace {

// Fields that need the user's particular attention are drawn on yellow.
const QColor kYellow(255, 255, 0);

void paintIfYellow(QWidget* field, const QString& name)
{
    const FieldDef* def = FindField(name);
    Q_ASSERT(def);
    if (!def || !def->yellow)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kYellow);
    field->setPalette(palette);
}

QString objectNameFor(const QString& name, int index)
{
    return index == kNoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

} // namespace

QString ControlMap::key(const QString& name, int index) { return objectNameFor(name.toLower(), index); }

void ControlMap::add(QWidget* control, const QString& name, int index)
{
    control->setObjectName(objectNameFor(name, index));
    controls_.insert(key(name, index), control);
}

QWidget* ControlMap::find(const QString& name, int index) const { return controls_.value(key(name, index)); }

PageBuilder::PageBuilder(FieldBinder& binder, ControlMap& controls) : binder_(binder), controls_(controls) {}

void PageBuilder::named(QWidget* control, const QString& name, int index) { controls_.add(control, name, index); }

QWidget* PageBuilder::panel(QWidget* parent, const QString& name, int index, const QRect& twips)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    named(panel, name, index);
    return panel;
}

platform::ListBar* PageBuilder::listBar(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* bar = new platform::ListBar(parent);
    bar->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    named(bar, name);
    return bar;
}

QGroupBox* PageBuilder::frame(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    named(frame, name);
    return frame;
}

QLabel* PageBuilder::label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, top, width, height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* PageBuilder::fieldLabel(QWidget* parent, const QString& name, int left, int top, int width)
{
    const FieldDef* def = FindField(name);
    Q_ASSERT(def);
    return label(parent, def ? def->label : QString(), left, top, width);
}

QLineEdit* PageBuilder::textField(QWidget* parent, const QString& name, int index, int left, int top, int width)
{
    auto* box = NewTextBox(parent);
    box->setGeometry(TwipsRect(left, top, width, kTextHeight));
    named(box, name, index);
    paintIfYellow(box, name);
    binder_.bindText(box, name, index);
    return box;
}

QComboBox* PageBuilder::optionField(QWidget* parent, const QString& name, int index, int left, int top, int width)
{
    auto* list = new QComboBox(parent);
    // Editable, as the designs have it; the window makes the edit part read-only once the lists
    // are filled, so that only listed items can be chosen.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(20);
    list->setGeometry(TwipsRect(left, top, width, kOptionHeight));
    named(list, name, index);
    paintIfYellow(list, name);
    binder_.bindOption(list, name, index);
    return list;
}

QListWidget* PageBuilder::listField(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    named(list, name);
    binder_.bindList(list, name);
    return list;
}

QPushButton* PageBuilder::button(QWidget* parent, const QString& name, int index, const QString& caption,
                                 const QRect& twips)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    button->setAutoDefault(false);
    named(button, name, index);
    return button;
}

} // namespace editor
