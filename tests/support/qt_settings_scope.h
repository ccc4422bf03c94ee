#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Qt's own per-user settings (those of its file dialogs among them: their view, history and last
// folder) in an empty folder of the scope's for its lifetime, then in the user's configuration
// folder again.
class QtSettingsScope {
public:
    QtSettingsScope() { setUserFolder(folder_.path()); }
    ~QtSettingsScope() { setUserFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }
    QtSettingsScope(const QtSettingsScope&) = delete;
    QtSettingsScope& operator=(const QtSettingsScope&) = delete;

private:
    static void setUserFolder(const QString& folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QTemporaryDir folder_;
};
