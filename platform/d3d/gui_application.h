#pragma once

// The application object as a GUI application, or null where the host has none (a console tool
// with a QCoreApplication, or no application object at all). qGuiApp would cast a plain
// QCoreApplication to QGuiApplication, which is undefined behaviour.

#include <QGuiApplication>
#include <QScreen>

namespace d3d {

inline QGuiApplication* GuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

// The primary screen, or null without a GUI application or a screen.
inline QScreen* PrimaryScreen() { return GuiApplication() ? QGuiApplication::primaryScreen() : nullptr; }

} // namespace d3d
