#pragma once

#include <QDialog>

#include "platform/gui/application_list.h"
#include "platform/prompts.h"

class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

// The Open With window: the installed applications, those for the document's type first, each
// with its name and icon, and below them a field for a program of the user's own (typed, or found
// with Browse…). OK gives the choice back; the caller starts it.
class OpenWithDialog : public QDialog {
    Q_OBJECT
public:
    OpenWithDialog(const QString& file, const ApplicationChoices& choices, const QString& title,
                   QWidget* owner = nullptr);

    // What OK chose; empty before OK and after Cancel.
    ProgramChoice choice() const { return choice_; }

    QListWidget* applicationList() const { return list_; }
    QLineEdit* commandField() const { return command_; }
    QPushButton* browseButton() const { return browse_; }
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    void addGroup(const QString& heading, const QList<DesktopEntry>& entries);
    void browse();
    QString selectedId() const;
    void updateOk();
    void accept() override;

    QListWidget* list_ = nullptr;
    QLineEdit* command_ = nullptr;
    QPushButton* browse_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    ProgramChoice choice_;
};

// Shows the window for a file over the applications installed now, and gives what the user chose.
ProgramChoice chooseProgramFor(QWidget* owner, const QString& file, const QString& title);

} // namespace platform
