#include <gtest/gtest.h>

#include "platform/gui/controls/mp3_player.h"

namespace {

// There is no sound device where the tests run: what counts is what the player was asked to do,
// and that a file it cannot play disturbs nothing.
TEST(Mp3Player, PlaysTheFileSetLastOnPlay)
{
    platform::Mp3Player player;
    player.setCommand("Play"); // no file yet: nothing to play
    EXPECT_EQ(player.lastPlayedFile(), "");

    player.setFileName("/nonexistent/sounds/first.mp3");
    player.setFileName("/nonexistent/sounds/horn.mp3");
    EXPECT_EQ(player.lastPlayedFile(), "");
    player.setCommand("Play");
    EXPECT_EQ(player.fileName(), "/nonexistent/sounds/horn.mp3");
    EXPECT_EQ(player.lastCommand(), "Play");
    EXPECT_EQ(player.lastPlayedFile(), "/nonexistent/sounds/horn.mp3");

    player.setFileName("/nonexistent/sounds/engine.mp3");
    player.setCommand("Stop");
    EXPECT_EQ(player.lastCommand(), "Stop");
    EXPECT_EQ(player.lastPlayedFile(), "/nonexistent/sounds/horn.mp3");
    player.setCommand("Play");
    EXPECT_EQ(player.lastPlayedFile(), "/nonexistent/sounds/engine.mp3");
}

} // namespace
