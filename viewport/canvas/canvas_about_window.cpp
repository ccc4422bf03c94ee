/*
 * Builds the library's fixed-size About dialog: a drawn cube picture, the title, version,
 * description and credits, and a button that starts the system-information program. The
 * constructor sizes, centres and lays out the controls. Form_Load then fills their texts, and
 * showAbout ties both together and runs the window modal, one at a time. StartSysInfo finds the
 * program through GetKeyValue, which matches a slash-joined name against the component registry's
 * values in any letter case. It hands the program to starter_, which tests can replace, and any
 * failure ends in one message box.
 */
#include "viewport/canvas/canvas_about_window.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include "platform/component/component_registry.h"
#include "platform/prompts.h"
#include "viewport/canvas/canvas_window_design.h"

namespace orbicam {
namespace {

const QString kCaption = QStringLiteral("About sfCanvas OCX");
const QString kLibraryTitle = QStringLiteral("Lumarch");
const QString kTitle = QStringLiteral("sfCanvas Control\nA 3D viewport for simulator shapes");
const QString kDescription = QStringLiteral(
    " This basic 3D viewport control was designed to be used alongside the sfModel ActiveX\u00AE object for "
    "displaying objects stored using the the Microsoft\u00AE Train Simulator Shape File format.");
const QString kCredits = QStringLiteral(
    "My thanks to:\n"
    "The Qt project, for windows and controls\n"
    "The Mesa 3D project, for OpenGL\n"
    "The FreeImage project, for pictures");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoValue = QStringLiteral("PATH");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kSysInfoLocationValue = QStringLiteral("MSINFO");
const QString kSysInfoProgram = QStringLiteral("MSINFO32.EXE");

// The library's version: its type library's major and minor numbers.
constexpr LibraryVersion kVersion{2, 11, 0};

// A registry value is read into 1024 characters at most.
constexpr int kValueBufferSize = 1024;

QString rootName(long root)
{
    // The mask keeps the low 32 bits, so a root passed as a sign-extended negative long matches
    // too: 0xFFFFFFFF80000002 masks to 0x80000002, HKEY_LOCAL_MACHINE.
    switch (static_cast<unsigned long>(root) & 0xFFFFFFFFul) {
    case 0x80000000ul: return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001ul: return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002ul: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003ul: return QStringLiteral("HKEY_USERS");
    // An unknown root gives an empty name, which GetKeyValue takes as failure.
    default: return QString();
    }
}

// The program's picture: a lit cube.
QPixmap iconPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Corners are fractions of the side: for 48 pixels the top corner sits at (24, 3.84) and the
    // bottom one at (24, 45.12).
    const QPointF top(s * 0.5, s * 0.08), left(s * 0.1, s * 0.3), right(s * 0.9, s * 0.3), centre(s * 0.5, s * 0.52);
    const QPointF bottom(s * 0.5, s * 0.94), bottomLeft(s * 0.1, s * 0.72), bottomRight(s * 0.9, s * 0.72);
    p.setPen(QPen(QColor(30, 40, 70), 1.2));
    // Fills and outlines one closed polygon; it needs at least one point, and each call here
    // passes four.
    const auto face = [&p](std::initializer_list<QPointF> points, const QColor& colour) {
        QPainterPath path;
        auto it = points.begin();
        path.moveTo(*it);
        for (++it; it != points.end(); ++it)
            path.lineTo(*it);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    face({top, right, centre, left}, QColor(150, 190, 240));
    face({left, centre, bottom, bottomLeft}, QColor(70, 110, 180));
    face({centre, right, bottomRight, bottom}, QColor(40, 70, 130));
    return pixmap;
}

// Places a top-left aligned, word-wrapped label at a rectangle given in twips, bold when asked.
QLabel* label(const QString& name, const QRect& twips, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(twipsRect(twips));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

bool startDetached(const QString& program)
{
    // Starts the program with no arguments; false when the process could not be started.
    return QProcess::startDetached(program, QStringList());
}

} // namespace

LibraryVersion libraryVersion()
{
    return kVersion;
}

QString versionLine(const LibraryVersion& version)
{
    return QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

// starter_ begins as startDetached; setProgramStarter replaces it.
frmAbout::frmAbout(QWidget* parent, platform::WindowPlacement& placement)
    : QDialog(parent), starter_(&startDetached)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(canvasDesignFont());
    // Only the size of the twips rectangle is used.
    setFixedSize(twipsRect(0, 0, 5730, 3555).size());
    platform::CentreWhenShown(*this, platform::Centring::OnScreen, placement);
    buildControls();
}

void frmAbout::buildControls()
{
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(twipsRect(120, 180, 780, 780));
    // A 48-pixel cube inside a 780-twip box.
    picIcon->setPixmap(iconPicture(48));
    // Title, version and disclaimer start empty and Form_Load fills them; only the description is
    // set here.
    lblTitle = label(QStringLiteral("lblTitle"), {1050, 240, 3885, 480}, this, true);
    lblVersion = label(QStringLiteral("lblVersion"), {1050, 780, 3885, 225}, this, true);
    lblDescription = label(QStringLiteral("lblDescription"), {1050, 1140, 3885, 1170}, this);
    lblDescription->setText(kDescription);
    // Designed 825 twips high for a font of 13-pixel lines; ours are taller, so the label reaches to
    // the window's foot to keep the fourth line whole.
    lblDisclaimer = label(QStringLiteral("lblDisclaimer"), {255, 2625, 3870, 915}, this);

    // The etched separator: a grey line over a white one.
    auto* dark = new QFrame(this);
    dark->setGeometry(twipsRect(0, 2445, 5730, 15));
    dark->setStyleSheet(QStringLiteral("background-color: #808080;"));
    auto* light = new QFrame(this);
    light->setGeometry(twipsRect(0, 2460, 5730, 15));
    light->setStyleSheet(QStringLiteral("background-color: #ffffff;"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1245, 345));
    // Not auto-default, so Enter still goes to OK when this button has focus.
    cmdSysInfo->setAutoDefault(false);
    // OK is the cancel button too: Escape closes through it (QDialog's reject).
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::showAbout()
{
    // The library has one About window. Asked for while it is open (a host's call while the user
    // has it up), it comes to the front instead of a second one opening.
    static QPointer<frmAbout> open;
    // QPointer clears itself when the stack window below is destroyed, so once exec returns the
    // next call opens a new window.
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    frmAbout window;
    open = &window;
    // Texts are filled before exec, so the window never shows empty labels.
    window.Form_Load();
    window.exec();
}

void frmAbout::Form_Load()
{
    lblDisclaimer->setText(kCredits);
    // Replaces the constructor's plain caption.
    setWindowTitle(kCaption);
    // With kVersion this reads "Version 2.11.0".
    lblVersion->setText(versionLine(libraryVersion()));
    lblTitle->setText(kTitle);
}

bool frmAbout::GetKeyValue(long keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal)
{
    // Cleared first, so every false return leaves keyVal empty.
    keyVal.clear();
    const QString root = rootName(keyRoot);
    if (root.isEmpty())
        return false;
    // The registry's keys are groups of the file: root/key/with/its/parts/value, any letter case.
    const QString wanted = root + QLatin1Char('/') + QString(keyName).replace(QLatin1Char('\\'), QLatin1Char('/'))
        + QLatin1Char('/') + subKeyRef;
    // Example: root HKEY_LOCAL_MACHINE, keyName "A\B" and subKeyRef "C" give
    // "HKEY_LOCAL_MACHINE/A/B/C". The map is copied and scanned whole because a case-insensitive
    // match cannot use its ordering, so the first match in key order wins.
    const QMap<QString, QVariant> registry = platform::component::RegistryValues();
    for (auto value = registry.cbegin(); value != registry.cend(); ++value) {
        if (value.key().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // A matching value that is not text ends the search with false.
        if (!value->canConvert<QString>())
            return false;
        // At most kValueBufferSize - 1, that is 1023, characters are kept.
        keyVal = value->toString().left(kValueBufferSize - 1);
        return true;
    }
    return false;
}

void frmAbout::StartSysInfo()
{
    QString program;
    // The program's full path is tried first; the folder fallback below runs only when that value
    // is missing or not text.
    if (!GetKeyValue(kHKeyLocalMachine, kSysInfoKey, kSysInfoValue, program)) {
        QString folder;
        program.clear();
        if (GetKeyValue(kHKeyLocalMachine, kSysInfoLocationKey, kSysInfoLocationValue, folder)) {
            // The folder value is joined with the program's file name and used only when that file
            // exists; a direct path from the first value is not checked.
            const QString candidate = QDir(folder).filePath(kSysInfoProgram);
            if (QFileInfo(candidate).isFile())
                program = QDir::toNativeSeparators(candidate);
        }
    }
    // An empty name and a failed start both end in the same message under the library's title.
    if (program.isEmpty() || !starter_(program))
        platform::prompts().messageBox(this, kUnavailable, platform::vbOKOnly, kLibraryTitle);
}

} // namespace orbicam
