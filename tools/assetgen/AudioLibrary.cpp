/*
 * Maps each audio asset's path to the function that synthesizes it, and renders the whole table on
 * request.
 */
#include "tools/assetgen/AudioAssets.h"

namespace assetgen {

const std::vector<AudioRecipe>& AudioRecipes()
{
    using namespace audio;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It stores function pointers, so listing recipes renders nothing. The loop flag must
    // match the Buffer the maker creates: MenuMusic mixes into looping ones, OrganicLaugh into a
    // one-shot.
    static const std::vector<AudioRecipe> recipes = {
        { "Music/LimiarVexo", true, &MenuMusic },
        { "Music/VexoOverdrive", true, &MatchMusic },
        { "Music/ColisaoCritica", true, &BossMusic },
        { "Music/LogoFlight", false, &LogoFlight },
        { "Music/LogoBounce", false, &LogoBounce },
        { "Music/LogoSupernova", false, &LogoSupernova },
        { "SoundEffects/ImplosaoCosmica", false, &CosmicImplosion },
        { "SoundEffects/RaioDeColuna", false, &ColumnLightning },
        { "SoundEffects/TrincaVexo", false, &TripleBall },
        { "SoundEffects/RaqueteExpandida", false, &PaddleExpand },
        { "SoundEffects/BolaRelampago", false, &LightningBall },
        { "BossLaughs/Risada-Chefe-Organica-com-Eco", false, &OrganicLaugh },
        { "BossLaughs/Risada-Chefe-Mecanica-Intensa", false, &MechanicalLaugh },
    };
    return recipes;
}

// Runs every maker in table order and holds all the results in memory together.
std::vector<AudioAsset> BuildAudioAssets()
{
    std::vector<AudioAsset> assets;
    for (const auto& recipe : AudioRecipes())
        assets.push_back({ recipe.Path, recipe.Loop, recipe.Make() });
    return assets;
}

} // namespace assetgen
