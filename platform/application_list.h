#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// An application the desktop offers to open documents with, as its application library (GIO)
// knows it from the installed desktop entries.
struct Application {
    QString id;   // desktop-file ID, by which it is started
    QString name; // in the user's language
    QString icon; // a theme icon's name or an icon file's path; empty for none
};

struct ApplicationChoices {
    // The user's default for the file's type first, then the others for the type or a type it
    // derives from, in the desktop's order.
    QList<Application> forType;
    QList<Application> others; // by name
};

// The applications to offer for a file, as the desktop's own menus show them: hidden entries,
// entries not to be displayed and entries meant for other desktops (OnlyShowIn, NotShowIn) are
// left out.
ApplicationChoices applicationsFor(const QString& file);
// The application the desktop opens the file with: the user's default for its type (mimeapps.list)
// or a type it derives from, else one that declares the type. Empty when there is none.
std::optional<Application> defaultApplicationFor(const QString& file);
// The same for files of a content type ("text/plain").
std::optional<Application> defaultApplicationForType(const QByteArray& contentType);
// Whether the installed applications' entries that start program (a path; links count as what they
// lead to) run it in a terminal: true when each of them does, false when one starts it on its own.
// Empty when no entry starts it.
std::optional<bool> entriesStartInTerminal(const QString& program);

} // namespace platform
