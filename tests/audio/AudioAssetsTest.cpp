// The generated music and effects: every clip the game loads by path exists, is usable audio,
// loops join without a seam, one-shots start and end in silence, and the build's files are
// exactly what a fresh run of the generator makes.
#include "tools/assetgen/AudioAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

using assetgen::AudioAsset;

namespace {

// Makes one clip (each test process needs only its own), kept for the tests that share it.
const AudioAsset& Asset(const std::string& path)
{
    static std::map<std::string, AudioAsset> made;
    if (auto it = made.find(path); it != made.end())
        return it->second;
    for (const auto& recipe : assetgen::AudioRecipes())
        if (recipe.Path == path)
            return made[path] = AudioAsset { recipe.Path, recipe.Loop, recipe.Make() };
    throw std::logic_error("no generated asset " + path);
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

constexpr int Rate = 22050;

const char* const LoadedPaths[]
    = { "Music/LimiarVexo", "Music/VexoOverdrive", "Music/ColisaoCritica", "Music/LogoFlight", "Music/LogoBounce",
          "Music/LogoSupernova", "SoundEffects/ImplosaoCosmica", "SoundEffects/RaioDeColuna", "SoundEffects/TrincaVexo",
          "SoundEffects/RaqueteExpandida", "SoundEffects/BolaRelampago", "BossLaughs/Risada-Chefe-Organica-com-Eco",
          "BossLaughs/Risada-Chefe-Mecanica-Intensa" };

std::string TestName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

} // namespace

TEST(AudioAssets, MakeExactlyTheClipsTheGameLoads)
{
    std::set<std::string> made;
    for (const auto& recipe : assetgen::AudioRecipes())
        EXPECT_TRUE(made.insert(recipe.Path).second) << "made twice: " << recipe.Path;
    EXPECT_EQ(made, std::set<std::string>(std::begin(LoadedPaths), std::end(LoadedPaths)));
    for (const char* music : { "Music/LimiarVexo", "Music/VexoOverdrive", "Music/ColisaoCritica" })
        EXPECT_TRUE(Asset(music).Loop) << music;
}

class GeneratedClip : public ::testing::TestWithParam<const char*> { };

TEST_P(GeneratedClip, IsAudibleAndNeverClips)
{
    const auto& s = Asset(GetParam()).Samples;
    ASSERT_GT(s.size(), static_cast<std::size_t>(Rate / 10));
    float peak = 0.0f;
    for (float v : s) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.95f) << "headroom below full scale";
    EXPECT_GT(Rms(s, 0, s.size()), 0.05);
}

TEST_P(GeneratedClip, LoopsJoinWithoutASeamAndOneShotsStartAndEndInSilence)
{
    const auto& asset = Asset(GetParam());
    const auto& s = asset.Samples;
    std::size_t n = s.size();
    if (asset.Loop) {
        EXPECT_GT(n, static_cast<std::size_t>(15 * Rate)) << "long enough not to tire";
        // The jump from the last sample back to the first is no bigger than the music's own
        // sample-to-sample steps...
        std::vector<float> steps(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i)
            steps[i] = std::fabs(s[i + 1] - s[i]);
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), steps[steps.size() * 999 / 1000]);
        // ...and the music plays straight through the join: no fade or gap either side of it.
        std::size_t quarter = Rate / 4;
        EXPECT_GT(Rms(s, 0, quarter), 0.05);
        EXPECT_GT(Rms(s, n - quarter, quarter), 0.05);
    } else {
        EXPECT_LT(n, static_cast<std::size_t>(3.5 * Rate)) << "a cue, not a track";
        EXPECT_EQ(s.front(), 0.0f);
        float tail = 0.0f;
        for (std::size_t i = n - Rate / 100; i < n; ++i)
            tail = std::max(tail, std::fabs(s[i]));
        EXPECT_LT(tail, 0.01f) << "ends in silence";
        // It answers a hit or a cue, so it sounds at once.
        EXPECT_GT(Rms(s, 0, Rate / 20), 0.02);
    }
}

TEST_P(GeneratedClip, BuildFileHoldsExactlyAFreshRunsSamples)
{
    const auto& asset = Asset(GetParam());
    auto clip = engine::AudioClip::Load(asset.Path);
    ASSERT_TRUE(clip) << asset.Path << " is missing from the generated resources";
    EXPECT_EQ(clip->Name(), asset.Path.substr(asset.Path.rfind('/') + 1));
    EXPECT_EQ(clip->Frequency(), Rate);
    EXPECT_EQ(clip->Channels(), 1);
    ASSERT_EQ(clip->Samples().size(), asset.Samples.size());
    for (std::size_t i = 0; i < asset.Samples.size(); ++i)
        ASSERT_EQ(clip->Samples()[i], engine::WavFile::ToInt16(asset.Samples[i]) / 32768.0f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Loaded, GeneratedClip, ::testing::ValuesIn(LoadedPaths), TestName);
