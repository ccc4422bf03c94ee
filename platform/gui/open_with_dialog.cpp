/*
 * Builds the Open With window: a header with the file's icon, name and MIME type, a list of
 * applications in up to two headed groups, and a field for a command that is typed or picked with
 * Browse…. The list and the field hold one choice between them: picking in one clears the other,
 * and updateOk enables OK while either holds something. accept takes the typed command before the
 * list selection, starts it on file_ in folder_, and closes only when it starts; a failure is
 * reported and the window stays open. showFor makes an instance that deletes itself on close,
 * owned by the active modal window if there is one.
 */
#include "platform/gui/open_with_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/program_start.h"
#include "platform/gui/window_placement.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

// One size serves both the list's icon size and the size iconOf decodes file icons at, so the two
// stay in step.
constexpr int kIconSize = 24;
const QSize kStartSize(440, 500);
// Each application row keeps its Application::id under this role for accept to start; heading rows
// carry none.
constexpr int kIdRole = Qt::UserRole;

// An entry's Icon is a theme icon's name or a file's path. The path comes from a desktop entry that
// anyone may have written, so the picture is read from the file opened as a regular one, at the
// size it is shown, and never from whatever the name leads to.
QIcon iconOf(const QString& icon, const QIcon& fallback)
{
    // A name that is not an absolute path is looked up as a theme icon; an empty name goes
    // straight to the fallback.
    if (!QFileInfo(icon).isAbsolute())
        return icon.isEmpty() ? fallback : QIcon::fromTheme(icon, fallback);
    QFile file;
    // Anything but a regular file that opens gives the fallback rather than an error.
    if (OpenRegularFile(file, icon) != RegularFileOpen::Opened)
        return fallback;
    QImageReader reader(&file);
    const QSize size = reader.size();
    // Scaling happens only when the reader knows the size and its format can decode scaled; a
    // 256×128 picture, for example, is read as 24×12.
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    return picture.isNull() ? fallback : QIcon(QPixmap::fromImage(picture));
}

} // namespace

OpenWithDialog::OpenWithDialog(const QString& file, const ApplicationChoices& choices, const QString& folder,
                               QWidget* owner)
    : QDialog(owner), file_(file), folder_(folder)
{
    setWindowTitle(tr("Open With"));
    // A window of its own, as the desktop's Open With is: in the middle of the screen, or over the
    // window it was opened for.
    CentreWhenShown(*this, Centring::OnOwner);

    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    auto* fileIcon = new QLabel;
    const QIcon genericFile = style()->standardIcon(QStyle::SP_FileIcon);
    // The file's icon falls back from the type's own theme icon, to its generic theme icon, to the
    // style's file icon, drawn at 32 pixels.
    fileIcon->setPixmap(
        QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), genericFile)).pixmap(32));
    auto* fileName = new QLabel(QFileInfo(file).fileName());
    QFont bold = fileName->font();
    bold.setBold(true);
    fileName->setFont(bold);
    fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* fileType = new QLabel(type.comment());

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("applications"));
    list_->setIconSize(QSize(kIconSize, kIconSize));
    list_->setUniformItemSizes(true);
    // Headings appear only when both groups have entries; with one group the list is a plain run
    // of applications.
    const bool both = !choices.forType.isEmpty() && !choices.others.isEmpty();
    addGroup(both ? tr("Programs for this type of file") : QString(), choices.forType);
    addGroup(both ? tr("Other programs") : QString(), choices.others);
    auto* listLabel = new QLabel(tr("&Choose the program to open it with:"));
    listLabel->setBuddy(list_);

    command_ = new QLineEdit;
    command_->setObjectName(QStringLiteral("command"));
    command_->setPlaceholderText(tr("A program and its options"));
    command_->setClearButtonEnabled(true);
    auto* commandLabel = new QLabel(tr("&Other program:"));
    commandLabel->setBuddy(command_);
    browse_ = new QPushButton(tr("&Browse…"));
    browse_->setObjectName(QStringLiteral("browse"));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->setObjectName(QStringLiteral("buttons"));

    auto* header = new QGridLayout;
    header->addWidget(fileIcon, 0, 0, 2, 1);
    header->addWidget(fileName, 0, 1);
    header->addWidget(fileType, 1, 1);
    header->setColumnStretch(1, 1);
    auto* other = new QHBoxLayout;
    other->addWidget(commandLabel);
    other->addWidget(command_, 1);
    other->addWidget(browse_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addSpacing(6);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addLayout(other);
    layout->addWidget(buttons_);
    resize(kStartSize);

    // One choice at a time: picking from the list empties the field, typing leaves the list.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // clear() changes the text without emitting textEdited, so clearing the field here does
        // not run the field's handler and clear the selection back.
        if (selectedApplication())
            command_->clear();
        updateOk();
    });
    // Activating a row, for example by double-click or Enter, tries to start it at once.
    connect(list_, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(command_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Emptying the field leaves any selection alone, so OK can stay enabled for it.
        if (!text.isEmpty())
            list_->clearSelection();
        updateOk();
    });
    connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The closest program for the type is the likely answer.
    if (!choices.forType.isEmpty()) {
        // Heading rows have no flags and are skipped, so with both groups row 0 (the heading) is
        // passed over and row 1, the first program for the type, is chosen.
        for (int row = 0; row < list_->count(); ++row) {
            if (list_->item(row)->flags() & Qt::ItemIsSelectable) {
                list_->setCurrentRow(row);
                break;
            }
        }
    }
    updateOk();
    list_->setFocus();
}

// activeModalWidget() is null when no modal window is up, and the window is then top-level; the
// returned pointer is good only until the window is deleted after it closes.
OpenWithDialog* OpenWithDialog::showFor(const QString& file, const QString& folder)
{
    // A window that keeps the program to itself (the About window) would block a window of the
    // program's own; the Open With window it leads to belongs to it instead, and goes with it.
    auto* window = new OpenWithDialog(file, applicationsFor(file), folder, QApplication::activeModalWidget());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // raise and activateWindow bring the new window in front of the program's other windows and
    // give it the keyboard.
    window->raise();
    window->activateWindow();
    return window;
}

void OpenWithDialog::addGroup(const QString& heading, const QList<Application>& applications)
{
    // An empty group adds nothing, not even its heading.
    if (applications.isEmpty())
        return;
    if (!heading.isEmpty()) {
        auto* item = new QListWidgetItem(heading, list_);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        // With no flags the heading cannot be selected or activated, which the constructor's
        // first-row search relies on.
        item->setFlags(Qt::NoItemFlags);
    }
    // Entries whose icon is empty or unreadable share this program icon.
    const QIcon program = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                           style()->standardIcon(QStyle::SP_FileIcon));
    for (const Application& application : applications) {
        auto* item = new QListWidgetItem(iconOf(application.icon, program), application.name, list_);
        item->setData(kIdRole, application.id);
    }
}

void OpenWithDialog::browse()
{
    FileDialogRecord record;
    record.title = tr("Choose a program");
    record.filter = tr("All files") + QStringLiteral("|*");
    record.initialDir = QStringLiteral("/usr/bin");
    record.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled file dialog leaves the field and the list as they were.
    if (!prompts().fileDialog(this, record, false))
        return;
    command_->setText(commandWord(record.fileName));
    // setText does not emit textEdited, so the list selection has to be cleared here explicitly.
    list_->clearSelection();
    updateOk();
    // Focus goes to OK so that Enter starts the chosen program.
    buttons_->button(QDialogButtonBox::Ok)->setFocus();
}

QListWidgetItem* OpenWithDialog::selectedApplication() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void OpenWithDialog::updateOk()
{
    // Text made only of spaces does not count as a command.
    buttons_->button(QDialogButtonBox::Ok)
        ->setEnabled(!command_->text().trimmed().isEmpty() || selectedApplication());
}

void OpenWithDialog::accept()
{
    const QString command = command_->text().trimmed();
    const QListWidgetItem* application = selectedApplication();
    QString program, failure;
    // A command in the field wins over a list selection; the handlers above normally leave only
    // one of them set.
    if (!command.isEmpty()) {
        program = command;
        failure = startCommandLine(command, file_, folder_, UnlistedProgram::OwnWindow);
    } else if (application) {
        program = application->text();
        failure = startApplication(application->data(kIdRole).toString(), file_, folder_);
    } else {
        // With neither a command nor a selection nothing starts and the window stays open.
        return;
    }
    if (!failure.isEmpty()) {
        // The start functions return an empty string on success and a message otherwise; the
        // message is reported with the program's name and the window stays open for another try.
        reportStartFailure(this, QFileInfo(file_).fileName(), {{program, failure}});
        return;
    }
    QDialog::accept();
}

} // namespace platform
