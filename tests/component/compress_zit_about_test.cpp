#include <gtest/gtest.h>
#include <zlib.h>

#include "support/scripted_prompts.h"
#include "viewport/shape/compress_zit.h"

// The compression component's About: credits in an information box named after the component.
TEST(CompressZItAbout, ShowsCreditLinesInAnInformationBoxTitledWithTheComponent)
{
    ScriptedPromptsScope scope;
    scope->messageAnswers << platform::vbOK;
    orbicam::CompressZIt().About();
    ASSERT_EQ(scope->asked.size(), 1);
    const AskedQuestion& box = scope->asked.first();
    EXPECT_EQ(box.title, QStringLiteral("CompressZIt"));
    EXPECT_EQ(box.style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(box.text.count(QLatin1Char('\n')), 1) << "two credit lines";
    EXPECT_TRUE(box.text.contains(QLatin1String(zlibVersion())));
}
