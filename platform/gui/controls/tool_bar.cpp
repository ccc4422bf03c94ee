/*
 * Builds a QToolBar whose buttons are addressed by their position in the bar's action list,
 * separators included, and reports clicks and drop-down arrow presses as signals carrying that
 * position. Plain buttons are ordinary actions; drop-down buttons are DropDownButton widgets
 * wrapped in widget actions and tagged with a property, and each button's key is stored as a
 * property on its action. pressButton and pressDropDown let code act as a user would, and
 * dropDownPosition gives where a drop-down menu should open.
 */
#include "platform/gui/controls/tool_bar.h"

#include <QAction>
#include <QToolButton>

#include "platform/gui/controls/drop_down_button.h"
#include "platform/gui/controls/image_list.h"

namespace platform {
namespace {

// What each action of the bar remembers about its button.
const char* const kKeyProperty = "platformButtonKey";
const char* const kDropDownProperty = "platformButtonDropDown";

} // namespace

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
}

void ToolBar::setImageList(const ImageList* images, int imageSize)
{
    // The icon size is square: imageSize 32 gives 32 x 32. Icons are taken from the list when a
    // button is added, so the list must be set before addButton.
    images_ = images;
    setIconSize(QSize(imageSize, imageSize));
}

void ToolBar::addButton(const QString& caption, const QString& key, int image, const QString& toolTip,
                        ButtonStyle style)
{
    // A separator gets no key property, so buttonKey returns an empty string for it, but it still
    // takes an index.
    if (style == Separator) {
        addSeparator();
        return;
    }
    const QIcon icon = images_ ? images_->icon(image) : QIcon();
    QAction* action = nullptr;
    if (style == AutoSizeDropDown) {
        auto* button = new DropDownButton(this);
        button->setText(caption);
        button->setIcon(icon);
        button->setToolTip(toolTip);
        button->setToolButtonStyle(toolButtonStyle());
        button->setIconSize(iconSize());
        button->setAutoRaise(true);
        // The widget does not follow the bar's style and icon size as plain actions' buttons do,
        // so these connections pass changes on to it.
        connect(this, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        connect(this, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        action = addWidget(button);
        action->setText(caption);
        action->setProperty(kDropDownProperty, true);
        connect(button, &QToolButton::clicked, this, [this, action] {
            // The index is looked up at each click, so it is the action's position at that moment.
            emit buttonClick(static_cast<int>(actions().indexOf(action)));
        });
        connect(button, &DropDownButton::arrowPressed, this, [this, action] {
            emit buttonDropDown(static_cast<int>(actions().indexOf(action)));
        });
    } else {
        action = addAction(icon, caption);
        action->setToolTip(toolTip);
        connect(action, &QAction::triggered, this, [this, action] {
            emit buttonClick(static_cast<int>(actions().indexOf(action)));
        });
    }
    action->setProperty(kKeyProperty, key);
}

int ToolBar::buttonCount() const
{
    return static_cast<int>(actions().size());
}

QString ToolBar::buttonKey(int index) const
{
    const QList<QAction*> all = actions();
    return index >= 0 && index < all.size() ? all[index]->property(kKeyProperty).toString() : QString();
}

QString ToolBar::buttonCaption(int index) const
{
    const QList<QAction*> all = actions();
    if (index < 0 || index >= all.size() || all[index]->isSeparator())
        return QString();
    return all[index]->text();
}

void ToolBar::pressButton(int index)
{
    const QList<QAction*> all = actions();
    if (index < 0 || index >= all.size() || all[index]->isSeparator() || !all[index]->isEnabled())
        return;
    // QToolBar keeps a widget for each action it shows, so clicking it emits clicked for drop-down
    // buttons too; trigger covers an action with no widget.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(all[index])))
        button->click();
    else
        all[index]->trigger();
}

void ToolBar::pressDropDown(int index)
{
    const QList<QAction*> all = actions();
    if (index < 0 || index >= all.size() || !all[index]->property(kDropDownProperty).toBool() ||
        !all[index]->isEnabled())
        return;
    emit buttonDropDown(index);
}

QPoint ToolBar::dropDownPosition(int index) const
{
    const QList<QAction*> all = actions();
    if (index < 0 || index >= all.size())
        return mapToGlobal(QPoint(0, height()));
    QWidget* button = widgetForAction(all[index]);
    if (!button)
        return mapToGlobal(QPoint(0, height()));
    return button->mapToGlobal(QPoint(0, button->height()));
}

} // namespace platform
