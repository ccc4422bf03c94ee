#include "app/about/about_window.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/program_info.h"

namespace editor {
namespace {
const QString kOpenVerb = QStringLiteral("Open");
const QString kManualFile = QStringLiteral("manual.pdf");
const QString kReadMeFile = QStringLiteral("readme.txt");
const QString kProjectSite = QStringLiteral("https://plinthwork.example.org/");
const QString kLineBreak = QStringLiteral("\r\n");

const QString kLegalNotice = QStringLiteral("Copyright (C) the Plinthwork authors.");
const QString kDisclaimer = QStringLiteral(
    "Use of this program is at your own risk. The author cannot be held responsible for any damage, "
    "direct or indirect, ensuing the installation or use of this program. By using this program you "
    "acknowledge to have read this disclaimer and agree to its contents.");
const QString kCompilerCredit =
    QStringLiteral("Object files are compiled by Datsmith, the outside compiler for Tarnwick objects.");
const QStringList kComponentCredits = {
    QStringLiteral("Windows, controls and dialogs: the Qt 6 toolkit by The Qt Company and contributors."),
    QStringLiteral("PNG sprite pictures are read with the FreeImage library."),
    QStringLiteral("Compressed simulator files are read with the zlib library."),
    QStringLiteral("The 3D viewport draws through OpenGL, as provided by the system's graphics driver."),
};
const QString kDescriptionTail = QStringLiteral(
    " is a tool to create vehicles for use in Tarnwick. Please see the 'Read me' and the manual for "
    "operating instructions.");

constexpr int kWindowWidth = 520;
constexpr int kIconSize = 32;
constexpr qreal kTitleScale = 1.4;

QPointer<frmAbout>& openAbout()
{
    static QPointer<frmAbout> window;
    return window;
}

QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QFrame* etchedLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

frmAbout::frmAbout(const QString& programFolder, QWidget* parent, platform::DocumentOpener& documents,
                   platform::WindowPlacement& placement)
    : QDialog(parent), programFolder_(programFolder), documents_(documents)
{
    setObjectName(QStringLiteral("frmAbout"));
    buildControls();
    // Shown without an owner, it opens in the middle of the screen.
    platform::CentreWhenShown(*this, platform::Centring::OnScreen, placement);
    Form_Load();
}

void frmAbout::buildControls()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* picIcon = namedLabel(QStringLiteral("picIcon"), this);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = namedLabel(QStringLiteral("lblTitle"), this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleScale);
    lblTitle->setFont(titleFont);
    lblVersion = namedLabel(QStringLiteral("lblVersion"), this);
    lblDescription = namedLabel(QStringLiteral("lblDescription"), this);
    lblDescription->setWordWrap(true);

    auto* heading = new QVBoxLayout;
    heading->addWidget(lblTitle);
    heading->addWidget(lblVersion);
    heading->addSpacing(8);
    heading->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(heading, 1);

    lblDisclaimer = namedLabel(QStringLiteral("lblDisclaimer"), this);
    lblDisclaimer->setWordWrap(true);

    auto* lblProjectSite = namedLabel(QStringLiteral("lblProjectSite"), this);
    lblProjectSite->setText(QStringLiteral("Projectsite:"));
    lblURL = namedLabel(QStringLiteral("lblURL"), this);
    lblURL->setText(kProjectSite);
    lblURL->setTextFormat(Qt::PlainText);
    lblURL->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->installEventFilter(this);

    cmdManual = new QPushButton(QStringLiteral("&Manual..."), this);
    cmdManual->setObjectName(QStringLiteral("cmdManual"));
    cmdReadMe = new QPushButton(QStringLiteral("&Read Me..."), this);
    cmdReadMe->setObjectName(QStringLiteral("cmdReadMe"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter and Esc both close the window: OK is the default, and a dialog's Esc rejects.
    cmdOK->setDefault(true);
    cmdManual->setAutoDefault(false);
    cmdReadMe->setAutoDefault(false);
    connect(cmdManual, &QPushButton::clicked, this, &frmAbout::cmdManual_Click);
    connect(cmdReadMe, &QPushButton::clicked, this, &frmAbout::cmdReadMe_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* site = new QHBoxLayout;
    site->addWidget(lblProjectSite);
    site->addWidget(lblURL);
    site->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdManual);
    buttons->addWidget(cmdReadMe);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(lblDisclaimer);
    layout->addLayout(site);
    layout->addWidget(etchedLine(this));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblDescription->setFixedWidth(kWindowWidth - kIconSize - 40);
    lblDisclaimer->setFixedWidth(kWindowWidth - 20);
}

void frmAbout::Form_Load()
{
    const QString description = platform::ProgramDescription();
    setWindowTitle(QStringLiteral("About ") + description);
    lblVersion->setText(QStringLiteral("Version ") + platform::VersionText(platform::ProgramFileVersion()));
    lblTitle->setText(description);
    lblDescription->setText(description + kDescriptionTail);

    QStringList lines{kLegalNotice, kDisclaimer, QString(), kCompilerCredit, QString()};
    lines += kComponentCredits;
    lblDisclaimer->setText(lines.join(kLineBreak));
}

void frmAbout::showModalAbout(const QString& programFolder)
{
    if (frmAbout* open = openAbout()) {
        open->raise();
        open->activateWindow();
        return;
    }
    frmAbout window(programFolder);
    window.setWindowModality(Qt::ApplicationModal);
    openAbout() = &window;
    window.exec();
    openAbout() = nullptr;
}

frmAbout* frmAbout::openInstance() { return openAbout().data(); }

void frmAbout::cmdManual_Click() { openDocument(programFolder_ + kManualFile); }

void frmAbout::cmdReadMe_Click() { openDocument(programFolder_ + kReadMeFile); }

void frmAbout::lblURL_Click() { openDocument(lblURL->text()); }

void frmAbout::openDocument(const QString& file)
{
    // What the desktop makes of a missing file, or of a file or address it has no program for, is
    // left to it; the window stays as it is.
    documents_.open(kOpenVerb, file);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblURL && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblURL_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace editor
