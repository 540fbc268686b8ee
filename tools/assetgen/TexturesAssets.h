#pragma once
// The textures the arena presentation loads by path, drawn in code: arena backdrops and
// surfaces, border frames, paddle and ball artwork, campaign blocks, planets and satellite, boss
// sprites and the Nexus system atlas.
#include "tools/assetgen/TexturesKit.h"

#include <string>
#include <vector>

namespace assetgen {

struct TextureRecipe {
    std::string Path; // resource path without extension, e.g. "Arenas/Nexus"
    art::Canvas (*Make)(int variant);
    int Variant { 0 };
};
const std::vector<TextureRecipe>& TextureRecipes();

namespace art {
Canvas ArenaBackdrop(int themeIndex);
Canvas ArenaSurface(int themeIndex);
Canvas ArenaBorder(int arenaIndex);
Canvas PaddleArtwork(int paddleIndex);
Canvas BallArtwork(int ballIndex);
Canvas Planet(int which);
Canvas CrossingSatellite(int);
Canvas BlockArtwork(int);
Canvas BlockChambers(int);
Canvas BossSprite(int bossIndex);
Canvas NexusAtlas(int);
} // namespace art

} // namespace assetgen
