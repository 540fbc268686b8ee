// The generated textures: every path the presentation loads is made, the build's files are
// exactly what a fresh run makes (and a run repeated gives the same bytes), and the artwork
// agrees with what the presentation assumes about it (paddle bodies, ball discs, court
// openings, atlas regions).
#include "tools/assetgen/TexturesAssets.h"

#include "engine/core/Resources.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// Lays images out in a grid over the court's dark blue, scaled by whole pixels, composited by
// their alpha, and writes the sheet as "artifacts/<name>" for a person to look at.
void WriteSheet(const std::vector<engine::Image>& images, int columns, int scale, const std::string& name)
{
    int cellW = 0, cellH = 0;
    for (auto& i : images) {
        cellW = std::max(cellW, i.Width * scale);
        cellH = std::max(cellH, i.Height * scale);
    }
    const int gap = 8;
    const int rows = (int(images.size()) + columns - 1) / columns;
    engine::Image sheet;
    sheet.Width = columns * (cellW + gap) + gap;
    sheet.Height = rows * (cellH + gap) + gap;
    sheet.Channels = 4;
    sheet.Pixels.assign(size_t(sheet.Width) * size_t(sheet.Height) * 4, 255);
    for (size_t i = 0; i < sheet.Pixels.size(); i += 4) {
        sheet.Pixels[i] = 5;
        sheet.Pixels[i + 1] = 7;
        sheet.Pixels[i + 2] = 15;
    }
    for (size_t k = 0; k < images.size(); ++k) {
        const engine::Image& image = images[k];
        const int x0 = gap + int(k % size_t(columns)) * (cellW + gap),
                  y0 = gap + int(k / size_t(columns)) * (cellH + gap);
        for (int y = 0; y < image.Height * scale; ++y)
            for (int x = 0; x < image.Width * scale; ++x) {
                const std::uint8_t* s
                    = &image.Pixels[(size_t(y / scale) * size_t(image.Width) + size_t(x / scale)) * 4];
                std::uint8_t* d = &sheet.Pixels[(size_t(y0 + y) * size_t(sheet.Width) + size_t(x0 + x)) * 4];
                for (int c = 0; c < 3; ++c)
                    d[c] = std::uint8_t((int(s[c]) * s[3] + int(d[c]) * (255 - s[3])) / 255);
            }
    }
    engine::ImageCodec::WritePng(sheet, "artifacts", name);
}

} // namespace

TEST(GeneratedTexturesTest, ArtworkSheetsAreKeptForReview)
{
    std::vector<engine::Image> bosses, paddles, balls, borders;
    for (auto& r : TextureRecipes()) {
        const std::string kind = r.Path.substr(0, r.Path.find('/'));
        if (kind == "Bosses")
            bosses.push_back(r.Make(r.Variant).ToImage());
        else if (kind == "Paddles")
            paddles.push_back(r.Make(r.Variant).ToImage());
        else if (kind == "Balls")
            balls.push_back(r.Make(r.Variant).ToImage());
        else if (kind == "Borders")
            borders.push_back(r.Make(r.Variant).ToImage());
    }
    ASSERT_EQ(bosses.size(), 10u);
    WriteSheet(bosses, 5, 1, "boss-sprites.png");
    WriteSheet(paddles, 3, 1, "paddle-artwork.png");
    WriteSheet(balls, 5, 1, "ball-artwork.png");
    WriteSheet(borders, 5, 1, "border-artwork.png");
}

TEST(GeneratedTexturesTest, BossFiguresAreOpaqueAndStandBelowTheTopOfTheCourt)
{
    for (auto& r : TextureRecipes()) {
        if (r.Path.rfind("Bosses/", 0) != 0)
            continue;
        SCOPED_TRACE(r.Path);
        const engine::Image image = r.Make(r.Variant).ToImage();
        // The body is solid: the pixels inside the figure (covered two pixels round) are opaque,
        // but for a few in the outline's tight notches, and the figure fills most of the sprite's width (shown 1.8
        // court units wide).
        auto alpha = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= image.Width || y >= image.Height)
                return 0;
            return int(image.Pixels[(size_t(y) * size_t(image.Width) + size_t(x)) * 4 + 3]);
        };
        int inside = 0, seeThrough = 0, left = image.Width, right = -1, top = image.Height;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) {
                if (alpha(x, y) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bool deep = true;
                for (int dy = -2; dy <= 2 && deep; ++dy)
                    for (int dx = -2; dx <= 2 && deep; ++dx)
                        deep = alpha(x + dx, y + dy) > 0;
                inside += deep;
                seeThrough += deep && alpha(x, y) < 255;
            }
        ASSERT_GE(right, 0);
        ASSERT_GT(inside, 0);
        EXPECT_LT(double(seeThrough) / inside, 0.02) << seeThrough << " of " << inside;
        EXPECT_GT(double(right - left + 1) / image.Width, 0.7);
        // Nothing touches the sprite's edges, so no edge cuts the figure.
        EXPECT_GT(left, 0);
        EXPECT_LT(right, image.Width - 1);
        EXPECT_GT(top, 0);
        // Standing on its pivot (12 % up) at the machine's line y 5.35 with 0.83 of its height,
        // its highest pixel stays below the top end of the court at y 6.6.
        const float height = 1.8f * float(image.Height) / float(image.Width) * 0.83f;
        const float highest = 5.35f + (1.0f - float(top) / float(image.Height) - 0.12f) * height;
        EXPECT_LT(highest, 6.6f);
    }
}

TEST(GeneratedTexturesTest, StudioOpeningHoldsTheWholeStudioName)
{
    const auto bytes = engine::Resources::TryLoadBytes("Brand/OrvikStudioIntro");
    ASSERT_TRUE(bytes);
    constexpr size_t Frames = 181;
    ASSERT_GT(bytes->size(), Frames * 4);
    auto length = [&](size_t k) {
        std::uint32_t n = 0;
        for (int b = 0; b < 4; ++b)
            n |= std::uint32_t((*bytes)[k * 4 + size_t(b)]) << (8 * b);
        return size_t(n);
    };
    size_t offset = Frames * 4;
    for (size_t k = 0; k + 1 < Frames; ++k)
        offset += length(k);
    ASSERT_LE(offset + length(Frames - 1), bytes->size());
    const auto last = engine::ImageCodec::Decode(bytes->data() + offset, length(Frames - 1));
    ASSERT_TRUE(last);
    // Five letter cells, 0.1 wide and 0.14 apart from x 0.17, between y 0.2 and 0.3 (y up): each
    // holds lettering, and the gaps between them stay dark. The fourth cell is the I.
    auto lit = [&](float u0, float u1) {
        int n = 0;
        for (int y = int(0.2f * float(last->Height)); y < int(0.3f * float(last->Height)); ++y)
            for (int x = int(u0 * float(last->Width)); x < int(u1 * float(last->Width)); ++x) {
                const std::uint8_t* p
                    = &last->Pixels[(size_t(last->Height - 1 - y) * size_t(last->Width) + size_t(x)) * 4];
                n += std::min({ p[0], p[1], p[2] }) > 180;
            }
        return n;
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const float u = 0.17f + 0.14f * float(k);
        EXPECT_GT(lit(u, u + 0.1f), 25);
        if (k < 4) {
            EXPECT_EQ(lit(u + 0.115f, u + 0.125f), 0);
        }
    }
    // The I's stem runs up the middle of its cell.
    EXPECT_GT(lit(0.63f, 0.65f), 10);
    engine::Image big;
    big.Width = last->Width * 3;
    big.Height = last->Height * 3;
    big.Channels = 4;
    big.Pixels.resize(size_t(big.Width) * size_t(big.Height) * 4);
    for (int y = 0; y < big.Height; ++y)
        for (int x = 0; x < big.Width; ++x)
            for (int c = 0; c < 4; ++c)
                big.Pixels[(size_t(y) * size_t(big.Width) + size_t(x)) * 4 + size_t(c)]
                    = last->Pixels[(size_t(y / 3) * size_t(last->Width) + size_t(x / 3)) * 4 + size_t(c)];
    engine::ImageCodec::WritePng(big, "artifacts", "studio-last-frame.png");
}

TEST(GeneratedTexturesTest, BallSwirlsHaveNoSeam)
{
    // Across the disc's left radius (where a swirl laid out by polar angle would wrap from -pi to
    // pi) the colour changes no more than across its right radius.
    struct Disc {
        const char* Path;
        float U, V; // the disc's centre in texture coordinates (y up)
    };
    for (const Disc& d : { Disc { "Balls/Plasma", 0.496f, 0.505f }, Disc { "Balls/Fire", 0.5f, 0.48f },
             Disc { "Balls/Toxic", 0.485f, 0.495f } }) {
        SCOPED_TRACE(d.Path);
        const engine::Image ball = Recipe(d.Path).Make(Recipe(d.Path).Variant).ToImage();
        auto at = [&](int x, int y, int c) {
            return int(ball.Pixels[(size_t(y) * size_t(ball.Width) + size_t(x)) * 4 + size_t(c)]);
        };
        // The rows just above and below the disc's centre (the image is stored top row first).
        const int centreX = int(d.U * float(ball.Width));
        const int centreRow = ball.Height - 1 - int(d.V * float(ball.Height));
        auto jump = [&](int from, int to) {
            long sum = 0;
            for (int x = from; x < to; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(at(x, centreRow - 1, c) - at(x, centreRow + 1, c));
            return double(sum) / double(to - from);
        };
        const int reach = ball.Width / 4;
        const double left = jump(centreX - reach, centreX - 8), right = jump(centreX + 8, centreX + reach);
        EXPECT_LT(left, right * 1.6 + 6.0) << "left " << left << " right " << right;
    }
}
