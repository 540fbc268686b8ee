// The generated textures: every path the presentation loads is made, the build's files are
// exactly what a fresh run makes (and a run repeated gives the same bytes), and the artwork
// agrees with what the presentation assumes about it (paddle bodies, ball discs, court
// openings, atlas regions).
#include "tools/assetgen/TexturesAssets.h"

#include "engine/core/Resources.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

using namespace assetgen;

namespace {

std::vector<std::uint8_t> Png(const TextureRecipe& r) { return engine::ImageCodec::EncodePng(r.Make(r.Variant).ToImage()); }

const TextureRecipe& Recipe(const std::string& path)
{
    for (auto& r : TextureRecipes())
        if (r.Path == path)
            return r;
    throw std::runtime_error("no recipe " + path);
}

// Alpha at a UV point (y up) of an image stored top row first.
int AlphaAt(const engine::Image& image, float u, float v)
{
    int x = std::min(image.Width - 1, static_cast<int>(u * image.Width));
    int y = std::min(image.Height - 1, static_cast<int>(v * image.Height));
    return image.Pixels[(static_cast<size_t>(image.Height - 1 - y) * image.Width + x) * 4 + 3];
}

TEST(GeneratedTexturesTest, EveryPathThePresentationLoadsIsMade)
{
    std::set<std::string> made;
    for (auto& r : TextureRecipes())
        EXPECT_TRUE(made.insert(r.Path).second) << "twice: " << r.Path;
    const char* themes[] = { "Nexus", "Cosmos", "Reator", "RerivEzidu", "QuietPlace", "AreiasDeRa", "UltimoSinal", "MareAbissal",
        "GrimorioArcano", "ColiseuDeBronze", "AuroraIon", "EclipseSolar", "HorizonteNebular", "ObsidianaRubra", "PrismaBoreal" };
    for (auto* t : themes) {
        EXPECT_TRUE(made.count(std::string("Arenas/") + t)) << t;
        EXPECT_TRUE(made.count(std::string("Borders/") + t)) << t;
        EXPECT_TRUE(made.count(std::string("Paddles/") + (std::string(t) == "Nexus" ? "Plasma" : std::string(t) == "Cosmos" ? "Crystal" : std::string(t) == "Reator" ? "Forge" : t))) << t;
    }
    for (auto* s : { "AreiasDeRa", "UltimoSinal", "MareAbissal", "GrimorioArcano", "ColiseuDeBronze" })
        EXPECT_TRUE(made.count(std::string("Surfaces/") + s)) << s;
    for (auto* b : { "Plasma", "Fire", "Toxic", "RerivEzidu", "QuietPlace", "AreiasDeRa", "UltimoSinal", "MareAbissal",
             "GrimorioArcano", "ColiseuDeBronze", "AuroraIon", "EclipseSolar", "HorizonteNebular", "ObsidianaRubra", "PrismaBoreal" })
        EXPECT_TRUE(made.count(std::string("Balls/") + b)) << b;
    for (auto* b : { "SentinelaNexus", "VorticeCosmico", "TitaDoReator", "PixelPrime", "GuardiaoDasRaizes", "EsfingeSolar",
             "ColossoDaRuina", "KrakenAbissal", "ArconteDasRunas", "OInvicto" })
        EXPECT_TRUE(made.count(std::string("Bosses/") + b)) << b;
    for (auto* p : { "CosmosCopper/CopperGiant", "CosmosCopper/CrimsonWorld", "CosmosCopper/GoldenMoon",
             "CosmosCopper/CrossingSatellite", "CampaignBlockArtwork", "CampaignBlockChambers", "NexusSystemAtlas" })
        EXPECT_TRUE(made.count(p)) << p;
}

TEST(GeneratedTexturesTest, BuildFilesMatchAFreshRun)
{
    for (auto& r : TextureRecipes()) {
        SCOPED_TRACE(r.Path);
        auto file = engine::Resources::Find(r.Path);
        ASSERT_TRUE(file) << "not generated";
        std::ifstream in(*file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Image image = r.Make(r.Variant).ToImage();
        ASSERT_EQ(bytes, engine::ImageCodec::EncodePng(image));
        // The pixel file the game loads holds the same pixels.
        auto pixelFile = engine::Resources::Find(r.Path + std::string(engine::PixelFile::Extension));
        ASSERT_TRUE(pixelFile) << "no pixel file";
        std::ifstream raw(*pixelFile, std::ios::binary);
        std::string rawBytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        ASSERT_EQ(rawBytes, engine::PixelFile::Encode(image));
    }
}

TEST(GeneratedTexturesTest, RepeatedRunsGiveIdenticalBytes)
{
    // One recipe of each kind of drawing.
    for (const char* path : { "Arenas/Cosmos", "Borders/AreiasDeRa", "Surfaces/MareAbissal", "Paddles/Crystal", "Balls/Fire",
             "CosmosCopper/GoldenMoon", "CosmosCopper/CrossingSatellite", "CampaignBlockArtwork", "CampaignBlockChambers",
             "Bosses/OInvicto", "NexusSystemAtlas" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Png(Recipe(path)), Png(Recipe(path)));
    }
}

TEST(GeneratedTexturesTest, ArtworkAgreesWithTheLayoutsThePresentationUses)
{
    auto paddle = Recipe("Paddles/Plasma").Make(Recipe("Paddles/Plasma").Variant).ToImage();
    EXPECT_EQ(AlphaAt(paddle, 0.5f, 0.5f), 255);   // body (0.05, 0.22, 0.9, 0.56)
    EXPECT_EQ(AlphaAt(paddle, 0.5f, 0.9f), 0);     // above it
    auto crystal = Recipe("Paddles/Crystal").Make(Recipe("Paddles/Crystal").Variant).ToImage();
    EXPECT_EQ(AlphaAt(crystal, 0.16f, 0.85f), 255); // first floating crystal (0.1, 0.74, 0.12, 0.22)
    EXPECT_EQ(AlphaAt(crystal, 0.3f, 0.85f), 0);    // between crystals
    auto ball = Recipe("Balls/Fire").Make(Recipe("Balls/Fire").Variant).ToImage();
    EXPECT_EQ(AlphaAt(ball, 0.5f, 0.48f), 255);    // disc centre (0.5, 0.48), radius 0.294
    EXPECT_LT(AlphaAt(ball, 0.02f, 0.98f), 8);
    auto border = Recipe("Borders/RerivEzidu").Make(Recipe("Borders/RerivEzidu").Variant).ToImage();
    EXPECT_EQ(AlphaAt(border, 0.21f + 0.583f / 2, 0.145f + 0.632f / 2), 0); // the court opening
    EXPECT_EQ(AlphaAt(border, 0.1f, 0.5f), 255);                            // the frame
    auto atlas = Recipe("NexusSystemAtlas").Make(0).ToImage();
    // Region centres in the 1254 reference space (y from the top): generator, core, plate.
    EXPECT_EQ(AlphaAt(atlas, (51 + 262) / 1254.0f, 1.0f - (173 + 145) / 1254.0f), 255);
    EXPECT_EQ(AlphaAt(atlas, (686 + 254) / 1254.0f, 1.0f - (57 + 256) / 1254.0f), 255);
    EXPECT_EQ(AlphaAt(atlas, (187 + 137) / 1254.0f, 1.0f - (651 + 290) / 1254.0f), 255);
    EXPECT_EQ(AlphaAt(atlas, 0.02f, 0.02f), 0);
}

} // namespace
