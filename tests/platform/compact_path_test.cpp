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

TEST(CompactPath, LongPathLosesItsMiddleAndFits)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(kLongPath) / 2;
    const std::optional<QString> compact = platform::CompactPath(kLongPath, font, width);
    ASSERT_TRUE(compact);
    EXPECT_LT(compact->size(), kLongPath.size());
    EXPECT_LE(metrics.horizontalAdvance(*compact), width);
    EXPECT_TRUE(kLongPath.startsWith(compact->left(3))) << compact->toStdString();
    EXPECT_TRUE(kLongPath.endsWith(compact->right(3))) << compact->toStdString();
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
