#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QList>
#include <QListWidget>
#include <QPushButton>

#include "platform/gui/open_with_dialog.h"
#include "support/open_with_parts.h"

// The Open With windows that show, oldest first.
inline QList<platform::OpenWithDialog*> openWithWindows()
{
    QList<platform::OpenWithDialog*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* openWith = qobject_cast<platform::OpenWithDialog*>(window);
        if (openWith && openWith->isVisible())
            windows << openWith;
    }
    return windows;
}

// Chooses an application by name in the window, and OK.
inline void choose(platform::OpenWithDialog& window, const QString& name)
{
    QListWidget* list = applicationList(window);
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    dialogButton(window, QDialogButtonBox::Ok)->click();
}
