#pragma once

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

// The parts of an Open With window, found by their names.
inline QListWidget* applicationList(const QWidget& window)
{
    return window.findChild<QListWidget*>(QStringLiteral("applications"));
}

inline QLineEdit* commandField(const QWidget& window)
{
    return window.findChild<QLineEdit*>(QStringLiteral("command"));
}

inline QPushButton* browseButton(const QWidget& window)
{
    return window.findChild<QPushButton*>(QStringLiteral("browse"));
}

// OK or Cancel.
inline QPushButton* dialogButton(const QWidget& window, QDialogButtonBox::StandardButton which)
{
    const auto* buttons = window.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    return buttons ? buttons->button(which) : nullptr;
}
