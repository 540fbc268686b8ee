// The texture family of the asset generator: every texture the arena presentation loads by path.
#include "tools/assetgen/TexturesAssets.h"

namespace assetgen {

namespace art {
// Declared here by hand, so a changed signature must be repeated here. The results are joined to a
// std::string below and must not be null.
const char* PaddleArtworkId(int index);
const char* BallArtworkId(int index);
} // namespace art

const std::vector<TextureRecipe>& TextureRecipes()
{
    // Built once, on the first call; later calls return the same list. Recipes hold function
    // pointers, so building it draws nothing.
    static const std::vector<TextureRecipe> recipes = [] {
        std::vector<TextureRecipe> list;
        auto& themes = art::Themes();
        // The bound matches the 16 entries of Openings and themeOf, which ArenaBorder indexes
        // unchecked. Skipping 12 leaves 15 backdrops and 15 borders.
        for (int i = 0; i < 16; ++i) {
            if (i == 12)
                continue; // Nexus Prime shows the Nexus artwork
            list.push_back({ std::string("Arenas/") + themes[static_cast<size_t>(i)].Id, &art::ArenaBackdrop, i });
            list.push_back({ std::string("Borders/") + themes[static_cast<size_t>(i)].Id, &art::ArenaBorder, i });
        }
        // Both ends are included, giving five surfaces.
        for (int i = 5; i <= 9; ++i)
            list.push_back({ std::string("Surfaces/") + themes[static_cast<size_t>(i)].Id, &art::ArenaSurface, i });
        for (int i = 0; i < 15; ++i) {
            list.push_back({ std::string("Paddles/") + art::PaddleArtworkId(i), &art::PaddleArtwork, i });
            list.push_back({ std::string("Balls/") + art::BallArtworkId(i), &art::BallArtwork, i });
        }
        list.push_back({ "CosmosCopper/CopperGiant", &art::Planet, 0 });
        list.push_back({ "CosmosCopper/CrimsonWorld", &art::Planet, 1 });
        list.push_back({ "CosmosCopper/GoldenMoon", &art::Planet, 2 });
        list.push_back({ "CosmosCopper/CrossingSatellite", &art::CrossingSatellite, 0 });
        list.push_back({ "CampaignBlockArtwork", &art::BlockArtwork, 0 });
        list.push_back({ "CampaignBlockChambers", &art::BlockChambers, 0 });
        // The order must follow the switch in BossSprite, which also takes its accent from the
        // theme of that index: entry 3, "PixelPrime", gets PixelPrimeBoss in theme 3's accent.
        const char* bosses[10] = { "SentinelaNexus", "VorticeCosmico", "TitaDoReator", "PixelPrime", "GuardiaoDasRaizes",
            "EsfingeSolar", "ColossoDaRuina", "KrakenAbissal", "ArconteDasRunas", "OInvicto" };
        for (int i = 0; i < 10; ++i)
            list.push_back({ std::string("Bosses/") + bosses[i], &art::BossSprite, i });
        list.push_back({ "NexusSystemAtlas", &art::NexusAtlas, 0 });
        return list;
    }();
    return recipes;
}

} // namespace assetgen
