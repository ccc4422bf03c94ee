#pragma once

#include <QDialog>

#include "platform/application_list.h"

class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace platform {

// The Open With window: the installed applications, those for the document's type first, each
// with its name and icon, and below them a field for a program of the user's own (typed, or found
// with Browse…). It leaves the program's other windows usable. OK starts the choice on the
// document and closes the window; a choice that does not start is reported and the window stays
// for another. Its parts are named "applications", "command", "browse" and "buttons".
class OpenWithDialog : public QDialog {
    Q_OBJECT
public:
    // folder is the working folder of what is started; empty for none.
    OpenWithDialog(const QString& file, const ApplicationChoices& choices, const QString& folder = QString(),
                   QWidget* owner = nullptr);

    // Shows a window of its own for the file, over the applications installed now, and returns at
    // once; the window goes when it closes. Opened from a window that keeps the program to itself,
    // it belongs to that window.
    static OpenWithDialog* showFor(const QString& file, const QString& folder);

    QString file() const { return file_; }

private:
    void addGroup(const QString& heading, const QList<Application>& applications);
    void browse();
    QListWidgetItem* selectedApplication() const;
    void updateOk();
    void accept() override;

    QString file_;
    QString folder_;
    QListWidget* list_ = nullptr;
    QLineEdit* command_ = nullptr;
    QPushButton* browse_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace platform
