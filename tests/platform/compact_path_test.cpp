#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/compact_path.h"

namespace {

const QString kLongPath =
    QStringLiteral("/home/someone/projects/tarnwick/vehicles/locomotives/electric/sprites/final");

TEST(CompactPath, ShortPathComesBackUnchanged)
{
    const QFont font;
    const QString path = QStringLiteral("/tmp/a/");
    const int width = QFontMetrics(font).horizontalAdvance(path);
    EXPECT_EQ(platform::CompactPath(path, font, width), path);
    EXPECT_EQ(platform::CompactPath(QString(), font, 0), QString());
}

// Whole components give way to the ellipsis: the first one stays, then as many of the last as fit.
// Each case is given exactly the width of the form it expects, which every fuller form exceeds.
TEST(CompactPath, MiddleComponentsGiveWayToAnEllipsis)
{
    const QString deep = QStringLiteral("/home/user/projects/tarnwick/locomotive_class_66/final/");
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {deep, QStringLiteral("/home/\u2026/locomotive_class_66/final/")},
        {deep, QStringLiteral("/home/\u2026/final/")},
        {deep, QStringLiteral("/\u2026/final/")}, // the first component goes before the last one is cut
        {deep, QStringLiteral("/\u2026/fi\u2026/")},
        {QStringLiteral("/home/user/projects/final"), QStringLiteral("/home/\u2026/final")}, // no closing separator
        {QStringLiteral("/home/sprites_of_a_locomotive/"), QStringLiteral("/\u2026/sprites_of_a_locomotive/")},
        {QStringLiteral("/sprites_of_a_locomotive/"), QStringLiteral("/sprites_of\u2026/")}, // at the root
        {QStringLiteral("home/user/projects/final/"), QStringLiteral("home/\u2026/final/")},   // relative
        {QStringLiteral("sprites_of_a_locomotive"), QStringLiteral("sprites\u2026")},
        {deep, QStringLiteral("\u2026")}, // too narrow for any component
    };
    const QFont font;
    const QFontMetrics metrics(font);
    for (const auto& c : cases)
        EXPECT_EQ(platform::CompactPath(c.path, font, metrics.horizontalAdvance(c.expected)), c.expected);
    EXPECT_EQ(platform::CompactPath(deep, font, metrics.horizontalAdvance(QStringLiteral("\u2026")) - 1), QString());
}

TEST(CompactPath, NeverWiderThanTheWidth)
{
    const QFont font;
    const QFontMetrics metrics(font);
    for (const QString& path : {kLongPath, QStringLiteral("/home/a_folder_name_much_longer_than_the_box/"),
                                QStringLiteral("/x/"), QString::fromUtf8("/Łódź/é/über/ß/")}) {
        const std::optional<QString> whole = platform::CompactPath(path, font, 100000);
        ASSERT_TRUE(whole);
        for (int width = -1; width <= metrics.horizontalAdvance(*whole); ++width) {
            const std::optional<QString> compact = platform::CompactPath(path, font, width);
            ASSERT_TRUE(compact);
            EXPECT_LE(metrics.horizontalAdvance(*compact), qMax(width, 0)) << compact->toStdString() << " at " << width;
        }
    }
}

TEST(CompactPath, BufferLimitAndWhatTheBufferCanHold)
{
    const QFont font;
    const QString p259 = QStringLiteral("/") + QString(258, u'x');
    EXPECT_TRUE(platform::CompactPath(p259, font, 10000).has_value());
    EXPECT_TRUE(platform::CompactPath(p259, font, 40).has_value());
    EXPECT_FALSE(platform::CompactPath(p259 + u'x', font, 10000).has_value());
    // The text stops at a NUL; characters outside the code page come back as '?'.
    EXPECT_EQ(platform::CompactPath(QStringLiteral("/a") + QChar(u'\0') + QStringLiteral("/b"), font, 10000),
              QStringLiteral("/a"));
    EXPECT_EQ(platform::CompactPath(QString::fromUtf8("/Łódź/é"), font, 10000), QString::fromUtf8("/?ód?/é"));
}

TEST(CompactPath, BoxShowsShortFormAtNinetySixPercentOfItsWidth)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 0, 257, 19);
    EXPECT_EQ(platform::CompactWidthFor(box), 247); // 246.72
    box->resize(100, 19);
    EXPECT_EQ(platform::CompactWidthFor(box), 96);
    box->resize(50, 19);
    EXPECT_EQ(platform::CompactWidthFor(box), 48);
    box->resize(1050, 19);
    EXPECT_EQ(platform::CompactWidthFor(box), 1008);

    box->resize(150, 19);
    EXPECT_TRUE(platform::ShowCompactPath(box, kLongPath));
    EXPECT_EQ(box->text(), platform::CompactPath(kLongPath, window.font(), 144));
    EXPECT_NE(box->text(), kLongPath);

    const QString tooLong = QStringLiteral("/") + QString(300, u'y');
    EXPECT_FALSE(platform::ShowCompactPath(box, tooLong));
    EXPECT_EQ(box->text(), tooLong);
}

} // namespace
