// Reusing the buffers of loads: memory comes back only when no one else holds it.

#include <gtest/gtest.h>

#include "viewport/shape/load_buffers.h"

using namespace orbicam;

namespace {

// Empties this thread's kept buffers (taking them for sizes any holds).
void drainKeptBuffers()
{
    for (int i = 0; i < 4; ++i)
        takeLoadBuffer(0);
}

TEST(LoadBuffers, KeptBufferComesBackForALoadItHolds)
{
    drainKeptBuffers();
    QByteArray first = takeLoadBuffer(100000);
    ASSERT_EQ(first.size(), 100000);
    const char* memory = first.constData();
    keepLoadBuffer(first);
    EXPECT_TRUE(first.isEmpty());

    QByteArray larger = takeLoadBuffer(400000); // more than the kept one holds: fresh memory
    EXPECT_EQ(larger.size(), 400000);
    EXPECT_NE(larger.constData(), memory);
    QByteArray again = takeLoadBuffer(90000);
    EXPECT_EQ(again.constData(), memory);
    EXPECT_EQ(again.size(), 90000);
}

TEST(LoadBuffers, SharedBufferIsNotKept)
{
    drainKeptBuffers();
    // Another holder would see its bytes overwritten by the next load.
    QByteArray shared = takeLoadBuffer(50000);
    const QByteArray other = shared;
    const char* memory = shared.constData();
    keepLoadBuffer(shared);
    EXPECT_TRUE(shared.isEmpty());
    EXPECT_NE(takeLoadBuffer(50000).constData(), memory);
}

} // namespace
