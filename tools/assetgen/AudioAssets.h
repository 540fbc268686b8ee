#pragma once
// The music loops and sound-effect clips the game loads by path, synthesized in code. Each is
// mono at the clip rate; loops repeat without a seam, one-shots start and end in silence.
#include <string>
#include <vector>

namespace assetgen {

struct AudioAsset {
    std::string Path; // resource path without extension, e.g. "Music/VexoOverdrive"
    bool Loop { false };
    std::vector<float> Samples;
};

// What to make under each path, so one clip can be made without the others.
struct AudioRecipe {
    const char* Path;
    bool Loop;
    std::vector<float> (*Make)();
};
const std::vector<AudioRecipe>& AudioRecipes();

std::vector<AudioAsset> BuildAudioAssets();

namespace audio {
// Music loops.
std::vector<float> MenuMusic(); // "Music/LimiarVexo"
std::vector<float> MatchMusic(); // "Music/VexoOverdrive"
std::vector<float> BossMusic(); // "Music/ColisaoCritica"
// The logo opening.
std::vector<float> LogoFlight();
std::vector<float> LogoBounce();
std::vector<float> LogoSupernova();
// Campaign effects and power pick-ups.
std::vector<float> CosmicImplosion();
std::vector<float> ColumnLightning();
std::vector<float> TripleBall();
std::vector<float> PaddleExpand();
std::vector<float> LightningBall();
// Boss laughs.
std::vector<float> OrganicLaugh();
std::vector<float> MechanicalLaugh();
} // namespace audio

} // namespace assetgen
