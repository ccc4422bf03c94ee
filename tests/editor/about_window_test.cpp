#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/about/about_window.h"
#include "platform/program_info.h"
#include "support/recorded_documents.h"

namespace {

QLabel* label(const editor::frmAbout& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name));
}

QPushButton* button(const editor::frmAbout& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

TEST(AboutVersionTest, MinorInTwoDigitsAndSuffixByRevision)
{
    struct Case {
        platform::ProgramVersion version;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 8, 0, 0}, "0.08 Alpha"},
        {{1, 12, 1, 0}, "1.12 Beta"},
        {{2, 3, 5, 0}, "2.03"},
        {{1, 123, 2, 7}, "1.123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VersionText(c.version), QLatin1String(c.expected)) << c.expected;
}

TEST(AboutWindowTest, TextsComeFromTheVersionInformation)
{
    editor::frmAbout window(platform::ProgramFolder());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About Plinthwork for Tarnwick"));
    EXPECT_EQ(label(window, "lblTitle")->text(), QStringLiteral("Plinthwork for Tarnwick"));
    EXPECT_EQ(label(window, "lblVersion")->text(), QStringLiteral("Version 0.08 Alpha"));
    EXPECT_EQ(label(window, "lblDescription")->text(),
              QStringLiteral("Plinthwork for Tarnwick is a tool to create vehicles for use in Tarnwick. Please see "
                             "the 'Read me' and the manual for operating instructions."));
    EXPECT_EQ(label(window, "lblProjectSite")->text(), QStringLiteral("Projectsite:"));

    // Legal notice, disclaimer, blank, compiler credit, blank, four component credits.
    const QStringList lines = label(window, "lblDisclaimer")->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('.')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Use of this program is at your own risk.")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("agree to its contents.")));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].contains(QStringLiteral("Datsmith")));
    EXPECT_TRUE(lines[4].isEmpty());
    for (int k = 5; k < 9; ++k)
        EXPECT_FALSE(lines[k].isEmpty());

    EXPECT_EQ(button(window, "cmdManual")->text(), QStringLiteral("&Manual..."));
    EXPECT_EQ(button(window, "cmdReadMe")->text(), QStringLiteral("&Read Me..."));
    EXPECT_TRUE(button(window, "cmdOK")->isDefault());
}

TEST(AboutWindowTest, ManualReadMeAndLinkOpenThroughTheShell)
{
    RecordedDocuments documents;
    editor::frmAbout window(QStringLiteral("/opt/plinthwork/"), nullptr, documents);
    window.show();

    QTest::mouseClick(button(window, "cmdManual"), Qt::LeftButton);
    QTest::mouseClick(button(window, "cmdReadMe"), Qt::LeftButton);
    QLabel* url = label(window, "lblURL");
    QTest::mouseClick(url, Qt::LeftButton);

    const QList<OpenedDocument>& requests = documents.opened;
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].file, QStringLiteral("/opt/plinthwork/manual.pdf"));
    EXPECT_EQ(requests[1].file, QStringLiteral("/opt/plinthwork/readme.txt"));
    EXPECT_EQ(requests[2].file, url->text());
    EXPECT_TRUE(url->text().startsWith(QStringLiteral("https://")));
    for (const OpenedDocument& request : requests)
        EXPECT_EQ(request.verb, QStringLiteral("Open"));
    EXPECT_TRUE(window.isVisible());
}

TEST(AboutWindowTest, ModalToTheProgramAndClosedByOkEnterOrEsc)
{
    const Qt::Key closingKeys[] = {Qt::Key_Return, Qt::Key_Escape};
    for (Qt::Key key : closingKeys) {
        bool wasOpen = false;
        QTimer::singleShot(0, [&] {
            editor::frmAbout* open = editor::frmAbout::openInstance();
            ASSERT_NE(open, nullptr);
            wasOpen = open->isVisible();
            EXPECT_EQ(open->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(open->parentWidget(), nullptr);
            QTest::keyClick(open, key);
        });
        editor::frmAbout::showModalAbout(platform::ProgramFolder());
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(editor::frmAbout::openInstance(), nullptr);
    }

    QTimer::singleShot(0, [] {
        QTest::mouseClick(editor::frmAbout::openInstance()->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
    });
    editor::frmAbout::showModalAbout(platform::ProgramFolder());
    EXPECT_EQ(editor::frmAbout::openInstance(), nullptr);
}

} // namespace
