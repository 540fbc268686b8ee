// The collection on the interface alone: which tiles the gallery shows for each filter and
// category and what each says about its ownership, the vitrine's paging with wrap-around and
// swipes, its pickers opened on the set's piece, and the preview materials made once per use
// and let go, never piling up across visits.
#include "interface/CollectionScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentPickers.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "presentation/ResponsiveLayout.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Category = CollectionScreen::Category;
using vexotest::FindUnder;
using vexotest::Shown;

// Appends the texts depth first, a parent before its children. Null or destroyed objects add
// nothing, so texts of tiles that were replaced but not yet flushed don't count.
void TextsUnder(engine::GameObject* root, std::vector<std::string>& out)
{
    if (!root || root->IsDestroyed())
        return;
    if (auto* t = root->GetComponent<engine::Text>())
        out.push_back(t->Value());
    for (auto* child : root->Children())
        TextsUnder(child, out);
}

class CollectionScreenTest : public vexotest::HudFixture {
protected:
    CollectionScreen& Collection() { return hud->Collection(); }
    // The live tiles, in grid order.
    std::vector<engine::GameObject*> Tiles()
    {
        std::vector<engine::GameObject*> tiles;
        // The name prefix leaves out other children of the grid, such as the message for an empty
        // category.
        for (auto* child : Collection().Tiles()->Children())
            if (!child->IsDestroyed() && child->Name().rfind("Collection tile ", 0) == 0)
                tiles.push_back(child);
        return tiles;
    }
    std::vector<std::string> TileTexts(engine::GameObject* tile)
    {
        std::vector<std::string> texts;
        TextsUnder(tile, texts);
        return texts;
    }
    // Compares whole texts, not parts of them. Any object works as the root, and the empty
    // category test passes the grid itself.
    bool TileSays(engine::GameObject* tile, const std::string& value)
    {
        for (const auto& t : TileTexts(tile))
            if (t == value)
                return true;
        return false;
    }
    // Replaces the ownership query with a lookup in a fixed set, which the lambda keeps for
    // itself. Call it before SetFilter or ShowCollection, so that the tiles are built with its
    // answers.
    void Own(std::set<std::pair<GearSlot, int>> owned)
    {
        hud->CollectionOwned = [owned = std::move(owned)](GearSlot slot, int index) {
            return owned.count({ slot, index }) > 0;
        };
    }
};

// Enters through the tab on the home screen, then works out from the catalogue how many owned sets
// the default filter has to show.
TEST_F(CollectionScreenTest, HomeTabOpensTheOwnedSetsAndTheirCount)
{
    bool menu = false;
    hud->OnMenu = [&] { menu = true; };
    engine::EventSystem::SendClick(*FindUnder(hud->Home().Root(), "COLEÇÃO"));
    EXPECT_TRUE(menu);
    EXPECT_TRUE(Collection().CollectionVitrineOpen());
    EXPECT_FALSE(Collection().CollectionDetailsOpen());
    EXPECT_FALSE(Shown(hud->Home().Root()));
    EXPECT_TRUE(hud->Home().NavigationOn(Collection().Root()));
    EXPECT_TRUE(Collection().FilteringObtained());
    EXPECT_EQ(Collection().CurrentCategory(), Category::Sets);
    // Without an ownership query only the pieces with index 0 count as owned; set 0 has none
    // of them (it is a boss's reward set), so the owned sets are the partial ones.
    int partial = 0;
    // Applies the default ownership rule to each set. One with Arena 0, Paddle 2 and Ball 0 has
    // two owned pieces but adds just one to the count, since a single piece is enough for a set to
    // be listed.
    for (int s = 0; s < CollectionScreen::CollectionSize(); ++s) {
        const Loadout set = CollectionScreen::SetAt(s);
        const int pieces = int(set.Arena == 0) + int(set.Paddle == 0) + int(set.Ball == 0);
        partial += pieces > 0;
    }
    EXPECT_EQ(int(Tiles().size()), partial);
    EXPECT_EQ(Collection().CountLine()->Value(),
        std::to_string(partial) + " de " + std::to_string(CollectionScreen::CollectionSize()) + " conjuntos");
}

// Pins the catalogue's order: the first sets are the bosses' rewards in boss order, and each later
// set uses its own number for all three pieces.
TEST_F(CollectionScreenTest, SetsFollowTheBossRewardsThenRepeatTheirIndex)
{
    const auto& bosses = CampaignBoss::All();
    for (int s = 0; s < CollectionScreen::CollectionSize(); ++s) {
        // The bounds check picks the case, so the boss list is never read past its end.
        const Loadout expected
            = s < int(bosses.size()) ? CampaignGear::RewardFor(*bosses[size_t(s)]) : Loadout { s, s, s };
        EXPECT_EQ(CollectionScreen::SetAt(s), expected) << s;
    }
}

// Checks the same ownership through the filter counts first and then through the words on single
// tiles.
TEST_F(CollectionScreenTest, EachTileTellsItsOwnershipFromTheQuery)
{
    const Loadout set3 = CollectionScreen::SetAt(3);
    const Loadout set14 = CollectionScreen::SetAt(14);
    // Set 3 whole, set 14 only its paddle, and one ball alone (pieces no other set shares).
    Own({ { GearSlot::Arena, set3.Arena }, { GearSlot::Paddle, set3.Paddle }, { GearSlot::Ball, set3.Ball },
        { GearSlot::Paddle, set14.Paddle }, { GearSlot::Ball, 7 } });
    struct Case {
        bool obtained;
        Category category;
        int tiles;
        std::string count;
    };
    const int n = CollectionScreen::CollectionSize();
    // A set counts as obtained with one piece, so set 7 appears for its ball alone. Paddles come
    // from sets 3 and 14, and balls from sets 3 and 7, which gives two each. Without the filter
    // the count line drops the "de" part and gives only the total.
    for (const Case& c : std::vector<Case> {
             { true, Category::Sets, 3, "3 de 16 conjuntos" }, // set 3 whole, sets 14 and 7 partial
             { true, Category::Arenas, 1, "1 de 16 itens" },
             { true, Category::Paddles, 2, "2 de 16 itens" },
             { true, Category::Balls, 2, "2 de 16 itens" },
             { false, Category::Sets, n, "16 conjuntos" },
             { false, Category::Balls, n, "16 itens" },
         }) {
        Collection().SetFilter(c.obtained, c.category);
        EXPECT_EQ(int(Tiles().size()), c.tiles) << int(c.category) << c.obtained;
        EXPECT_EQ(Collection().CountLine()->Value(), c.count);
    }

    Collection().SetFilter(false, Category::Sets);
    // Without the ownership filter each set has a tile, so the position in the list is the set's
    // number. The pointers serve only until the next SetFilter, which builds new tiles; that is
    // why the ball checks ask for them again.
    const auto tiles = Tiles();
    EXPECT_TRUE(TileSays(tiles[3], "CONJUNTO OBTIDO"));
    // Set 14 owns its paddle but not its arena or ball, hence one of three.
    EXPECT_TRUE(TileSays(tiles[14], "1/3 PEÇAS OBTIDAS"));
    EXPECT_TRUE(TileSays(tiles[0], "BLOQUEADO"));
    EXPECT_TRUE(TileSays(tiles[3], std::string(ArenaCatalog::Get(set3.Arena).Name)));
    EXPECT_TRUE(TileSays(tiles[3], std::string(ArenaCatalog::RewardSource(set3.Arena))));

    Collection().SetFilter(false, Category::Balls);
    EXPECT_TRUE(TileSays(Tiles()[7], "PEÇA OBTIDA"));
    // A tile in a piece category still follows the order of the sets, so tile 7 carries the name
    // of set 7's ball.
    EXPECT_TRUE(TileSays(Tiles()[7], CampaignGear::Name(GearSlot::Ball, CollectionScreen::SetAt(7).Ball)));
}

TEST_F(CollectionScreenTest, AnEmptyOwnedCategorySaysSoAndKeepsTheGridHeight)
{
    // An empty set owns nothing at all. This differs from having no query, where pieces with index
    // 0 count as owned.
    Own({});
    Collection().SetFilter(true, Category::Paddles);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(Collection().CountLine()->Value(), "0 de 16 itens");
    EXPECT_TRUE(TileSays(Collection().Tiles(), "Nenhum item obtido nesta categoria."));
    // With no tiles the grid keeps a height of 1080 instead of shrinking to nothing.
    EXPECT_FLOAT_EQ(Collection().Tiles()->GetComponent<engine::RectTransform>()->Rect().Height, 1080.0f);

    Collection().SetFilter(false, Category::Paddles);
    // Sixteen tiles take eight rows of 282 plus 6, so 2262 in all.
    EXPECT_FLOAT_EQ(Collection().Tiles()->GetComponent<engine::RectTransform>()->Rect().Height, 282.0f * 8 + 6);
}

// Fills the gallery several times and checks that the number of materials stays at one per tile
// while the first ones are let go.
TEST_F(CollectionScreenTest, GalleryMaterialsAreReleasedOnEveryRefilter)
{
    Collection().ShowCollection();
    Collection().SetFilter(false, Category::Arenas);
    ASSERT_EQ(Collection().GalleryMaterials().size(), size_t(CollectionScreen::CollectionSize()));
    // Weak pointers watch the materials without keeping them alive; shared ones would make the
    // last check fail by themselves.
    std::vector<std::weak_ptr<engine::Material>> first(
        Collection().GalleryMaterials().begin(), Collection().GalleryMaterials().end());
    for (int visit = 0; visit < 4; ++visit) {
        Collection().ShowCollection();
        // The four visits cast 0 to 3, so each goes through a different category.
        Collection().SetFilter(false, Category(visit % 4));
    }
    // Destroyed tiles remain until the flush and may still hold their materials, so the check for
    // expiry has to come after it.
    scene.FlushDestroyed();
    EXPECT_EQ(Collection().GalleryMaterials().size(), size_t(CollectionScreen::CollectionSize()));
    for (const auto& material : first)
        EXPECT_TRUE(material.expired()) << "a thumbnail material outlived its tile";
}

// Opens the vitrine by clicking a tile and checks that the way back doesn't reset the gallery to
// its obtained sets.
TEST_F(CollectionScreenTest, TileOpensTheVitrineOnItsSetAndBackKeepsTheFilter)
{
    Own({});
    Collection().ShowCollection();
    Collection().SetFilter(false, Category::Balls);
    engine::EventSystem::SendClick(*Tiles()[5]);
    ASSERT_TRUE(Collection().CollectionDetailsOpen());
    EXPECT_EQ(Collection().VitrineIndex(), 5);
    EXPECT_EQ(Collection().VitrineArenaName()->Value(),
        std::string(ArenaCatalog::Get(CollectionScreen::SetAt(5).Arena).Name));
    // The position is shown from one and with two digits, so index 5 reads "06".
    EXPECT_EQ(Collection().VitrinePosition()->Value(),
        "06  /  16  ·  " + std::string(ArenaCatalog::RewardSource(CollectionScreen::SetAt(5).Arena)));
    // Nothing is owned here, so the status of each piece has to say locked.
    for (engine::Text* status : Collection().VitrineStatus())
        EXPECT_EQ(status->Value(), "BLOQUEADO");

    engine::EventSystem::SendClick(*FindUnder(Collection().Detail(), "←  Voltar"));
    EXPECT_FALSE(Collection().CollectionDetailsOpen());
    EXPECT_TRUE(Shown(Collection().Gallery()));
    EXPECT_FALSE(Collection().FilteringObtained());
    EXPECT_EQ(Collection().CurrentCategory(), Category::Balls);
}

// Covers steps of one, whole turns and more than a turn, in both directions.
TEST_F(CollectionScreenTest, VitrinePagingWrapsInsideTheCatalogForAnyStep)
{
    const int n = CollectionScreen::CollectionSize();
    Collection().MoveCollectionVitrine(1); // closed: nothing moves
    EXPECT_EQ(Collection().VitrineIndex(), 0);
    Collection().RestoreCollectionVitrine();
    struct Case {
        int from, step, to;
    };
    // With sixteen sets, 3 - 33 is -30, which wraps to 2. In C++ -30 % 16 is -14, so a plain
    // remainder would leave the catalogue. Steps of 48 or -16 are whole turns and end where they
    // began.
    for (const Case& c : std::vector<Case> {
             { 0, -1, n - 1 }, { n - 1, 1, 0 }, { 3, -(2 * n + 1), 2 }, { 2, 3 * n, 2 }, { 0, -n, 0 } }) {
        Collection().ShowVitrineSet(c.from);
        Collection().MoveCollectionVitrine(c.step);
        EXPECT_EQ(Collection().VitrineIndex(), c.to) << c.from << " by " << c.step;
    }
    // Showing a set directly wraps the same way as stepping does.
    Collection().ShowVitrineSet(-1);
    EXPECT_EQ(Collection().VitrineIndex(), n - 1);

    Collection().ShowVitrineSet(0);
    engine::EventSystem::SendClick(*FindUnder(Collection().Detail(), "‹"));
    EXPECT_EQ(Collection().VitrineIndex(), n - 1);
    // Eight characters reach just past the first digit of the total, enough to show that index 15
    // reads "16".
    EXPECT_EQ(Collection().VitrinePosition()->Value().substr(0, 8), "16  /  1");
}

// The cases put the required width above 60 and no higher than 90 units, and the horizontal part
// must also be the larger one.
TEST_F(CollectionScreenTest, OnlyAWideHorizontalSwipeTurnsTheVitrine)
{
    Collection().RestoreCollectionVitrine();
    const float scale = ResponsiveLayout::Current().Scale;
    struct Case {
        glm::vec2 drag;
        int button;
        int to;
    };
    for (const Case& c : std::vector<Case> {
             { { -90, 0 }, 0, 1 }, // to the left: the next set
             { { 90, 10 }, 0, 15 }, // to the right: the previous one
             { { 60, 0 }, 0, 0 }, // too short
             { { 90, 140 }, 0, 0 }, // more vertical than horizontal
             { { 0, -300 }, 0, 0 }, // vertical
             { { -90, 0 }, 1, 0 }, // not the primary button
         }) {
        // Each case starts again from set 0, so a turn made by one can't shift the next.
        Collection().ShowVitrineSet(0);
        engine::PointerEventData p;
        p.Button = c.button;
        p.PressPosition = { 500, 900 };
        // Drags are listed in layout units and the event carries pixels, so the scale is applied
        // here. Without it the distances would change with the screen size.
        p.Position = p.PressPosition + c.drag * scale;
        Collection().FinishVitrineSwipe(p);
        EXPECT_EQ(Collection().VitrineIndex(), c.to) << c.drag.x << "," << c.drag.y;
    }
}

// Watches two previews through a refresh, a reopening and a move to another set.
TEST_F(CollectionScreenTest, VitrinePreviewsAreMadeOncePerSetShown)
{
    Collection().RestoreCollectionVitrine();
    Collection().ShowVitrineSet(4);
    // Held weakly so that only the vitrine decides how long the materials live.
    const std::weak_ptr<engine::Material> paddle = Collection().VitrinePaddleMaterial();
    const std::weak_ptr<engine::Material> ball = Collection().VitrineBallMaterial();
    ASSERT_FALSE(paddle.expired());
    Collection().RefreshCollectionVitrine();
    Collection().RestoreCollectionVitrine();
    // Comparing the pointers shows that the material is the very same one, not an equal copy made
    // again.
    EXPECT_EQ(Collection().VitrinePaddleMaterial(), paddle.lock()); // the same set keeps its previews
    Collection().MoveCollectionVitrine(1);
    EXPECT_EQ(Collection().RenderedVitrine(), 5);
    // The old previews are gone right after the move, with no flush of the scene in between.
    EXPECT_TRUE(paddle.expired());
    EXPECT_TRUE(ball.expired());
}

// Follows both swap buttons from set 12 and then closes the picker to return to it.
TEST_F(CollectionScreenTest, SwapButtonsOpenThePickerOnTheSetsPiece)
{
    int opened = -1;
    hud->OnPaddles = [&] { opened = 1; };
    hud->OnSkin = [&] { opened = 2; };
    Collection().RestoreCollectionVitrine();
    Collection().ShowVitrineSet(12);
    engine::EventSystem::SendClick(*FindUnder(Collection().Detail(), "TROCAR RAQUETE  ›"));
    EXPECT_EQ(opened, 1);
    // A page holds five cards, so the piece's index divided by five is its page. The next check
    // fixes the result at 2, which means a paddle from 10 to 14.
    EXPECT_EQ(hud->Pickers().PageOf(hud->Pickers().PaddleRoot())->Index, CollectionScreen::SetAt(12).Paddle / 5);
    EXPECT_EQ(hud->Pickers().PageOf(hud->Pickers().PaddleRoot())->Index, 2);
    engine::EventSystem::SendClick(*FindUnder(Collection().Detail(), "TROCAR BOLA  ›"));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(hud->Pickers().PageOf(hud->Pickers().BallRoot())->Index, CollectionScreen::SetAt(12).Ball / 5);
    // The picker's way back is the vitrine.
    hud->CloseEquipmentPicker();
    EXPECT_TRUE(Collection().CollectionDetailsOpen());
    EXPECT_EQ(Collection().VitrineIndex(), 12);
}

} // namespace
