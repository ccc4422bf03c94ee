#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QList>
#include <QListWidget>
#include <QPushButton>

#include "platform/gui/open_with_dialog.h"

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
    window.applicationList()->setCurrentItem(window.applicationList()->findItems(name, Qt::MatchExactly).value(0));
    window.buttons()->button(QDialogButtonBox::Ok)->click();
}
