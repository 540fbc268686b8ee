/*
 * Checks the static pulse record: a pulse is stored with its feedback number, frame and time, and
 * is refused while the window lacks focus.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

using engine::Haptics;

TEST(Haptics, RecordsEachPulseWithItsFrame)
{
    engine::Time::Reset();
    Haptics::ClearPulses();
    Haptics::SetWindowFocused(true);
    EXPECT_TRUE(Haptics::Perform(Haptics::KeyboardPress));
    engine::Time::Advance(0.5);
    EXPECT_TRUE(Haptics::Perform(Haptics::ContextClick));
    ASSERT_EQ(Haptics::Pulses().size(), 2u);
    // Compares raw numbers on purpose, so renumbering the named constants fails here.
    EXPECT_EQ(Haptics::Pulses()[0].Feedback, 3);
    EXPECT_EQ(Haptics::Pulses()[1].Feedback, 6);
    // A single Advance(0.5) lies between the pulses, hence one frame and half a second.
    EXPECT_EQ(Haptics::Pulses()[1].Frame, Haptics::Pulses()[0].Frame + 1);
    EXPECT_DOUBLE_EQ(Haptics::Pulses()[1].Time - Haptics::Pulses()[0].Time, 0.5);
}

TEST(Haptics, NothingIsSentWithoutWindowFocus)
{
    Haptics::ClearPulses();
    Haptics::SetWindowFocused(false);
    EXPECT_FALSE(Haptics::Perform(Haptics::KeyboardPress));
    EXPECT_TRUE(Haptics::Pulses().empty());
    // Focus is static state, so it is given back for later tests too.
    Haptics::SetWindowFocused(true);
    EXPECT_TRUE(Haptics::Perform(Haptics::KeyboardPress));
    EXPECT_EQ(Haptics::Pulses().size(), 1u);
}
