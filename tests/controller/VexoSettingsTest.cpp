/*
 * Checks how settings come out of stored integers: defaults for missing keys, clamping for numbers
 * out of range, and switches that are on only at exactly 1. Each table row fills a store, reads it
 * back through VexoSettings::Read and compares field by field. A separate test saves the switches
 * and reads them through a second store on the same file.
 */
#include "controller/VexoSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Stored {
    const char* key;
    int value;
};

struct Case {
    const char* name;
    std::vector<Stored> stored;
    // The rows fill this by position, so reordering the fields of VexoSettings changes what the
    // numbers in the table mean.
    VexoSettings expected;
};

class VexoSettingsTest : public ::testing::TestWithParam<Case> {
protected:
    fs::path file = fs::temp_directory_path() / ("vexo-settings-" + std::to_string(::getpid()) + ".json");
    void TearDown() override { fs::remove(file); }
};

TEST_P(VexoSettingsTest, ReadsWithDefaultsAndClamps)
{
    fs::remove(file);
    engine::Preferences prefs(file);
    for (auto& s : GetParam().stored)
        prefs.SetInt(s.key, s.value);
    // With 16 entries in each catalog the last index is 15: a stored arena of 40 reads as 15, a
    // paddle of 15 stays, and a skin of -1 becomes 0.
    VexoSettings got = VexoSettings::Read(prefs, 16, 16, 16);
    const VexoSettings& want = GetParam().expected;
    EXPECT_EQ(got.skin, want.skin);
    EXPECT_EQ(got.difficulty, want.difficulty);
    EXPECT_EQ(got.arenaIndex, want.arenaIndex);
    EXPECT_EQ(got.paddleIndex, want.paddleIndex);
    EXPECT_EQ(got.sound, want.sound);
    EXPECT_EQ(got.music, want.music);
    EXPECT_EQ(got.reduced, want.reduced);
}

// Without its own key, music follows sound: sound 0 alone turns both off, and a stored sound of 2
// does the same. Case names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, VexoSettingsTest,
    ::testing::Values(
        Case { "NoKeys", {}, { 0, 1, 0, 0, true, true, false } },
        Case { "DifficultyAboveRange", { { "difficulty", 7 } }, { 0, 3, 0, 0, true, true, false } },
        Case { "DifficultyBelowRange", { { "difficulty", -2 } }, { 0, 0, 0, 0, true, true, false } },
        Case { "ArenaBeyondCatalog", { { "arena", 40 }, { "skin", -1 }, { "paddle", 15 } },
            { 0, 1, 15, 15, true, true, false } },
        Case { "SoundOffWithoutMusicKey", { { "sound", 0 } }, { 0, 1, 0, 0, false, false, false } },
        Case { "SoundOffMusicOn", { { "sound", 0 }, { "music", 1 } }, { 0, 1, 0, 0, false, true, false } },
        Case { "OnlyOneMeansOn", { { "sound", 2 }, { "reduced", 1 } }, { 0, 1, 0, 0, false, false, true } }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(VexoSettingsSave, SwitchesRoundTrip)
{
    fs::path file = fs::temp_directory_path() / ("vexo-settings-save-" + std::to_string(::getpid()) + ".json");
    fs::remove(file);
    VexoSettings s;
    // Each value differs from what a missing key would give (difficulty 1, sound on, music as
    // sound, reduced off), so a switch that was not written shows up as a failure.
    s.difficulty = 2;
    s.sound = false;
    s.music = true;
    s.reduced = true;
    {
        engine::Preferences prefs(file);
        s.SaveSwitches(prefs);
    }
    engine::Preferences again(file);
    VexoSettings r = VexoSettings::Read(again, 16, 16, 16);
    EXPECT_EQ(r.difficulty, 2);
    EXPECT_FALSE(r.sound);
    EXPECT_TRUE(r.music);
    EXPECT_TRUE(r.reduced);
    fs::remove(file);
}

} // namespace
