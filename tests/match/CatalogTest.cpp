/*
 * Checks the arena, ball and paddle tables and the paddle geometry that goes with them. Rows are
 * looked up by index, and a row's artwork may be borrowed from another row. Paddle layouts are
 * parsed from a JSON resource on demand and kept until ReloadArtworkMetadata is called, so tests
 * that change the resource roots must reload around the change. The closing tests feed the parser
 * broken text and extreme numbers.
 */
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <unistd.h>

TEST(CatalogTest, IndicesAreClampedToTheTable)
{
    // Each table has sixteen rows: anything at or below 0 gives the first and anything from 15 up
    // gives the last.
    for (int index : { -3, -1, 0 }) {
        EXPECT_EQ(ArenaCatalog::Get(index).Id, "Nexus") << index;
        EXPECT_EQ(BallCatalog::Get(index).Id, "Plasma") << index;
        EXPECT_EQ(PaddleCatalog::Get(index).Id, "Plasma") << index;
    }
    for (int index : { 15, 16, 99 }) {
        EXPECT_EQ(ArenaCatalog::Get(index).Id, "PrismaBoreal") << index;
        EXPECT_EQ(BallCatalog::Get(index).Id, "PrismaBoreal") << index;
        EXPECT_EQ(PaddleCatalog::Get(index).Id, "PrismaBoreal") << index;
    }
}

TEST(CatalogTest, ThemedRowsShareIdsAcrossTheThreeCatalogs)
{
    // Rows 0 to 2 are left out because they are not aligned; row 0 is Nexus for arenas but Plasma
    // for balls and paddles. Accents are compared only for rows 5 to 9 and 12.
    for (int i = 3; i < 16; ++i) {
        EXPECT_EQ(ArenaCatalog::Get(i).Id, BallCatalog::Get(i).Id) << i;
        EXPECT_EQ(ArenaCatalog::Get(i).Id, PaddleCatalog::Get(i).Id) << i;
        if ((i >= 5 && i <= 9) || i == 12) {
            EXPECT_EQ(ArenaCatalog::Get(i).Accent, BallCatalog::Get(i).Accent) << i;
            EXPECT_EQ(ArenaCatalog::Get(i).Accent, PaddleCatalog::Get(i).Accent) << i;
        }
    }
    // Index and id constants are declared separately, so moving a row without updating both would
    // fail here.
    EXPECT_EQ(ArenaCatalog::Get(ArenaCatalog::AreiasDeRaIndex).Id, ArenaCatalog::AreiasDeRaId);
    EXPECT_EQ(ArenaCatalog::Get(ArenaCatalog::ColiseuDeBronzeIndex).Id, ArenaCatalog::ColiseuDeBronzeId);
    EXPECT_EQ(ArenaCatalog::Get(ArenaCatalog::NexusPrimeIndex).Id, ArenaCatalog::NexusPrimeId);
    EXPECT_EQ(ArenaCatalog::Get(4).Id, ArenaCatalog::QuietPlaceId);
    EXPECT_EQ(BallCatalog::Get(BallCatalog::FireIndex).Name, "FOGO");
    EXPECT_EQ(BallCatalog::Get(BallCatalog::CosmicIndex).Name, "CÓSMICA");
}

TEST(CatalogTest, NexusPrimeRowUsesTheFirstDesignsArtwork)
{
    EXPECT_EQ(ArenaCatalog::Get(12).ArtworkPath(), "Arenas/Nexus");
    EXPECT_EQ(BallCatalog::Get(12).ArtworkPath(), "Balls/Plasma");
    EXPECT_EQ(PaddleCatalog::Get(12).ArtworkPath(), "Paddles/Plasma");
    EXPECT_EQ(ArenaCatalog::Get(7).ArtworkPath(), "Arenas/MareAbissal");
    // The layout is found by the artwork id, so row 12 shares Plasma's geometry and needs no entry
    // of its own.
    EXPECT_EQ(PaddleCatalog::Get(12).Layout().id, "Plasma");
}

TEST(CatalogTest, ArenaTexts)
{
    EXPECT_EQ(ArenaCatalog::Get(0).Surface, "METAL  /  CIRCUITOS");
    EXPECT_EQ(ArenaCatalog::Get(3).Surface, "GRAFITE / PIXELS");
    EXPECT_EQ(ArenaCatalog::Get(5).Name, "AREIAS DE RÁ");
    EXPECT_TRUE(ArenaCatalog::Get(5).HasIndependentSurface);
    EXPECT_FALSE(ArenaCatalog::Get(10).HasIndependentSurface);
    EXPECT_EQ(ArenaCatalog::Get(6).Accent, ArenaCatalog::RuinAccent);
}

TEST(CatalogTest, StoreExclusiveArenasAndRewardSources)
{
    std::set<int> exclusive;
    // The range goes past both ends of the table, so out-of-range answers are pinned as well. Rows
    // 12 and 13 break up the run: one is won in the campaign, the other comes with the premium
    // pass.
    for (int i = -2; i < 20; ++i)
        if (ArenaCatalog::IsStoreExclusive(i))
            exclusive.insert(i);
    EXPECT_EQ(exclusive, (std::set<int> { 10, 11, 14, 15, 16, 17, 18, 19 }));

    struct Case {
        int index;
        std::string_view source;
    };
    // The source is chosen by the raw index: 15 is sold for diamonds, but 16 reads "Campanha"
    // instead of being clamped to 15.
    for (Case c : { Case { 0, "Campanha" }, Case { 9, "Campanha" }, Case { 10, "Loja · moedas" },
             Case { 11, "Loja · moedas" }, Case { 12, "Campanha" }, Case { 13, "Passe premium" },
             Case { 15, "Loja · diamantes" }, Case { 16, "Campanha" }, Case { -1, "Campanha" } })
        EXPECT_EQ(ArenaCatalog::RewardSource(c.index), c.source) << c.index;
}

TEST(CatalogTest, EveryPaddleHasAGeneratedLayout)
{
    // Drops any set kept from an earlier test, so the layouts come from the current resource
    // roots.
    PaddleCatalog::ReloadArtworkMetadata();
    for (const PaddleStyle& style : PaddleCatalog::All()) {
        PaddleArtworkLayout layout = style.Layout();
        EXPECT_EQ(layout.id, style.ArtworkId);
        EXPECT_GT(layout.body.width, 0.0f) << style.Id;
        EXPECT_GT(layout.body.height, 0.0f) << style.Id;
        // Coordinates are fractions of the artwork, so the body's right edge may not pass 1.
        EXPECT_LE(layout.body.x + layout.body.width, 1.0f) << style.Id;
        EXPECT_GT(layout.full.width, 0.0f) << style.Id;
        // Works in both directions: Crystal must have decorations and every other paddle must have
        // none.
        EXPECT_EQ(layout.decorations.empty(), style.Id != "Crystal") << style.Id;
    }
}

namespace {

// Points the resource roots at a folder of the test's own for its lifetime.
class ScratchResources {
public:
    // The current roots are saved in the initialiser list, before the body replaces them. The
    // reload at the end is needed because a set already parsed would otherwise hide the scratch
    // folder.
    ScratchResources()
        : saved(engine::Resources::Roots())
        , folder(std::filesystem::temp_directory_path() / ("vexo-catalog-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Paddles");
        engine::Resources::SetRoots({ folder });
        PaddleCatalog::ReloadArtworkMetadata();
    }
    ~ScratchResources()
    {
        // Roots go back before the reload, so no later lookup can pick up the scratch folder,
        // which is deleted last.
        engine::Resources::SetRoots(saved);
        PaddleCatalog::ReloadArtworkMetadata();
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next lookup. It does not reload anything; a caller that wants a changed file read must
    // do that.
    void Write(const std::string& text) { std::ofstream(folder / "Paddles" / "Layout.json") << text; }

private:
    std::vector<std::filesystem::path> saved;
    std::filesystem::path folder;
};

// Returns the message of the failed lookup, or an empty string if the id was found. Only
// logic_error is caught; any other exception fails the test.
std::string ErrorOf(std::string_view id)
{
    try {
        PaddleCatalog::LayoutFor(id);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(CatalogTest, MissingLayoutResourceIsRetriedOnTheNextCall)
{
    ScratchResources scratch;
    // A failed load must not be remembered: the file written next is found without a reload.
    EXPECT_EQ(ErrorOf("Plasma"), "Paddle layout missing. Run Prepare prototype.");
    scratch.Write(R"({"entries":[{"id":"Plasma","body":{"x":0.1,"y":0.2,"width":0.8,"height":0.5},
        "full":{"x":0,"y":0,"width":1,"height":1},"decorations":[{"x":0.5,"y":0.9,"width":0.1,"height":0.1}]},
        {"id":"Plasma","body":{"x":0.9,"y":0.9,"width":0.1,"height":0.1}}]})");
    PaddleArtworkLayout layout = PaddleCatalog::LayoutFor("Plasma");
    EXPECT_EQ(layout.body, (ArtworkRect { 0.1f, 0.2f, 0.8f, 0.5f })); // the first entry with the id
    EXPECT_EQ(layout.full, (ArtworkRect { 0.0f, 0.0f, 1.0f, 1.0f }));
    ASSERT_EQ(layout.decorations.size(), 1u);
    EXPECT_EQ(ErrorOf("plasma"), "Paddle artwork metadata missing: plasma"); // ids match exactly

    // The set is kept: a changed file is read only after a reload.
    scratch.Write(R"({"entries":[{"id":"Forge","body":{"x":0,"y":0,"width":1,"height":1}}]})");
    // The new file holds Forge, but the set parsed for Plasma is still in use. After the reload
    // the roles swap, because the new set replaces the old one instead of being merged with it.
    EXPECT_EQ(ErrorOf("Forge"), "Paddle artwork metadata missing: Forge");
    PaddleCatalog::ReloadArtworkMetadata();
    EXPECT_EQ(PaddleCatalog::LayoutFor("Forge").body.width, 1.0f);
    EXPECT_EQ(ErrorOf("Plasma"), "Paddle artwork metadata missing: Plasma");
}

TEST(CatalogTest, MalformedLayoutTextYieldsNoEntries)
{
    // The last text has a proper list, but one element is a number and the other has no id, so
    // both are dropped.
    for (const char* text : { "not json", "[]", R"({"entries":{}})", R"({"entries":[1,{"body":{}}]})" }) {
        PaddleArtworkSet set = PaddleCatalog::ParseArtworkSet(text);
        EXPECT_TRUE(set.entries.empty()) << text;
    }
    PaddleArtworkSet partial = PaddleCatalog::ParseArtworkSet(R"({"entries":[{"id":"Forge","body":{"x":"a","y":0.5}}]})");
    ASSERT_EQ(partial.entries.size(), 1u);
    // A bad coordinate does not cost the entry: x is text and reads as 0, y keeps its 0.5, and the
    // absent width and height are 0.
    EXPECT_EQ(partial.entries[0].body, (ArtworkRect { 0.0f, 0.5f, 0.0f, 0.0f }));
}

// A coordinate past a float's range used to be read as infinity and spread through the paddle's
// geometry; it reads as 0, like any coordinate that cannot be used.
TEST(CatalogTest, LayoutCoordinatesBeyondFloatRangeReadAsZero)
{
    struct Case {
        const char* Number;
        float Expected;
    };
    // The list type is spelled out because a range-for cannot deduce it from nested braces. 1e308
    // would fit a double but not a float, so it reads as 0, while the largest float is kept
    // exactly. 1e-50 is too small for a float and ends up as 0 as well.
    for (Case c : std::initializer_list<Case> { { "1e39", 0.0f }, { "-1e39", 0.0f }, { "1e308", 0.0f },
             { "3.4028234e38", 3.4028234e38f }, { "-0.25", -0.25f }, { "1e-50", 0.0f } }) {
        // The same number goes into a body and a decoration, so both places where rectangles are
        // read are checked.
        std::string text = std::string(R"({"entries":[{"id":"Forge","body":{"x":)") + c.Number
            + R"(},"decorations":[{"width":)" + c.Number + "}]}]}";
        PaddleArtworkSet set = PaddleCatalog::ParseArtworkSet(text);
        ASSERT_EQ(set.entries.size(), 1u) << c.Number;
        EXPECT_EQ(set.entries[0].body.x, c.Expected) << c.Number;
        ASSERT_EQ(set.entries[0].decorations.size(), 1u) << c.Number;
        EXPECT_EQ(set.entries[0].decorations[0].width, c.Expected) << c.Number;
    }
}
