// Registers the texture family with the asset generator.
#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/TexturesAssets.h"

namespace assetgen {

namespace {
void Generate(const std::filesystem::path& outRoot)
{
    for (auto& recipe : TextureRecipes())
        art::WritePng(outRoot, recipe.Path, recipe.Make(recipe.Variant));
}

Family textures("textures", &Generate);
} // namespace

} // namespace assetgen
