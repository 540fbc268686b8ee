// The collection, the loadout and the gear comparison in the running game, headless: the home
// tab and the level button open them, ownership comes from the local campaign progress, the
// vitrine shows its set's arena behind it (arrow keys included) without ever equipping it, and
// the set chosen after a first boss clear is what the next stage is played with.
#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "interface/ArenaCarousel.h"
#include "interface/CollectionScreen.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHud.h"
#include "interface/GearComparison.h"
#include "interface/LoadoutScreen.h"
#include "interface/MatchHud.h"
#include "interface/TutorialCard.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"
#include "tests/support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

class CollectionGameTest : public vexotest::GameFixture {
protected:
    CollectionGameTest()
        : GameFixture("vexo-collection")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(1080, 1920);
    }
    // Starts the game with stages up to `cleared` cleared locally.
    void Start(int cleared)
    {
        engine::Preferences::Default().SetString(
            "campaign.progress.offline.layout3", "{\"cleared\":" + std::to_string(cleared) + ",\"layoutVersion\":3}");
        engine::Preferences::Default().Save();
        CreateGame();
        app->BeginFrame.Subscribe([this] {
            for (const SDL_Event& e : pendingKeys)
                app->SdlEvent.Raise(e);
            pendingKeys.clear();
        });
        Frames(1);
    }
    GameHud& Hud() const { return *game->Hud(); }
    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
        Frames(1);
    }
    void PressKey(SDL_Scancode scancode, SDL_Keycode sym)
    {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        pendingKeys.push_back(e);
        Frames(1);
        e.type = SDL_KEYUP;
        pendingKeys.push_back(e);
        Frames(1);
    }
    void AcceptLesson()
    {
        if (Hud().Tutorial().TutorialOpen())
            Click(Hud().AllScreens().tutorialPanel, "Jogar   ›");
    }
    // Beats the boss of the running stage: the ball goes past the machine until it is down.
    void BeatBoss()
    {
        PlayToTheEnd();
        ASSERT_FALSE(game->Playing());
        ASSERT_TRUE(game->Match()->Campaign()->Completed());
    }

    std::vector<SDL_Event> pendingKeys;
};

} // namespace

TEST_F(CollectionGameTest, OwnershipComesFromTheLocalProgress)
{
    // The first boss (stage 20) is beaten: its reward set is whole, the second boss's is not.
    Start(20);
    Click(Hud().AllScreens().menu, "COLEÇÃO");
    CollectionScreen& collection = Hud().Collection();
    ASSERT_TRUE(collection.CollectionVitrineOpen());
    const Loadout first = CollectionScreen::SetAt(0), second = CollectionScreen::SetAt(1);
    struct Case {
        GearSlot slot;
        int index;
        bool owned;
    };
    for (const Case& c :
        std::vector<Case> { { GearSlot::Arena, first.Arena, true }, { GearSlot::Paddle, first.Paddle, true },
            { GearSlot::Ball, first.Ball, true }, { GearSlot::Arena, second.Arena, false },
            { GearSlot::Ball, second.Ball, false }, { GearSlot::Paddle, 0, true } })
        EXPECT_EQ(collection.Owns(c.slot, c.index), c.owned) << int(c.slot) << " " << c.index;
    EXPECT_EQ(collection.OwnedPieces(first), 3);

    collection.SetFilter(false, CollectionScreen::Category::Sets);
    Click(collection.Tiles(), "Collection tile 1");
    ASSERT_TRUE(collection.CollectionDetailsOpen());
    for (engine::Text* status : collection.VitrineStatus())
        EXPECT_EQ(status->Value(), "PEÇA OBTIDA");
    collection.MoveCollectionVitrine(1);
    EXPECT_EQ(collection.VitrineStatus()[0]->Value(), "BLOQUEADO");
}

TEST_F(CollectionGameTest, VitrineShowsItsArenaButNeverEquipsIt)
{
    Start(0);
    const Loadout equipped = game->CurrentLoadout();
    Click(Hud().AllScreens().menu, "COLEÇÃO");
    CollectionScreen& collection = Hud().Collection();
    collection.SetFilter(false, CollectionScreen::Category::Sets);
    Click(collection.Tiles(), "Collection tile 6");
    ASSERT_TRUE(collection.CollectionDetailsOpen());
    Frames(1);
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), CollectionScreen::SetAt(5).Arena);

    PressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(collection.VitrineIndex(), 6);
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), CollectionScreen::SetAt(6).Arena);
    for (int i = 0; i < 8; ++i)
        PressKey(SDL_SCANCODE_LEFT, SDLK_LEFT);
    EXPECT_EQ(collection.VitrineIndex(), CollectionScreen::CollectionSize() - 2);
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), CollectionScreen::SetAt(14).Arena);

    // Nothing of the browsing was equipped or saved.
    EXPECT_EQ(game->CurrentLoadout(), equipped);
    EXPECT_EQ(Hud().Equipment().EquippedArena(), equipped.Arena);
    EXPECT_FALSE(engine::Preferences::Default().HasKey("arena"));

    // Leaving the vitrine gives the court its own arena back on the next frame.
    Click(collection.Detail(), "←  Voltar");
    Frames(1);
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), Hud().Match().CourtArena());
    EXPECT_EQ(Hud().Match().CourtArena(), equipped.Arena);
    // The arrow keys only turn the vitrine while it shows.
    PressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(collection.VitrineIndex(), CollectionScreen::CollectionSize() - 2);
}

TEST_F(CollectionGameTest, LevelButtonOpensTheLoadoutAndBackLeadsHome)
{
    Start(0);
    Click(Hud().AllScreens().menu, "Nível e equipamento");
    ASSERT_TRUE(Shown(Hud().AllScreens().loadoutScreen));
    EXPECT_EQ(Hud().Profile().ProfileName()->Value(), "Seu perfil");
    Click(Hud().AllScreens().loadoutScreen, "←  Voltar");
    EXPECT_FALSE(Shown(Hud().AllScreens().loadoutScreen));
    EXPECT_TRUE(Shown(Hud().AllScreens().menu));
}

TEST_F(CollectionGameTest, TheChosenSetCarriesIntoTheNextStage)
{
    Start(19);
    GameHud::Screens screens = Hud().AllScreens();
    Hud().OnCampaign(20, PreparationBonus::None);
    Frames(1);
    AcceptLesson();
    ASSERT_TRUE(game->Playing());
    ASSERT_TRUE(game->Match()->Campaign()->IsBoss());
    const Loadout current = game->CurrentLoadout();
    const Loadout reward = CampaignGear::RewardFor(*game->Match()->Campaign()->ThemedBoss());
    ASSERT_NE(reward.Paddle, current.Paddle);
    ASSERT_NE(reward.Ball, current.Ball);

    BeatBoss();
    ASSERT_TRUE(Hud().Comparison().GearComparisonOpen());
    // The new arena and paddle, the current ball.
    Click(screens.gearComparison, "Ball " + std::to_string(current.Ball));
    Click(screens.gearComparison, "Confirmar escolhas do conjunto");
    EXPECT_FALSE(Hud().Comparison().GearComparisonOpen());
    const Loadout chosen { reward.Arena, reward.Paddle, current.Ball };
    EXPECT_EQ(game->CurrentLoadout(), chosen);
    EXPECT_EQ(engine::Preferences::Default().GetInt("paddle", -1), reward.Paddle);

    Click(screens.campaignAdvance, "Próxima fase   ›");
    ASSERT_TRUE(FramesUntil(
        [&] {
            return FindUnder(screens.campaignPrepare, "Iniciar fase   ›") != nullptr
                && Shown(FindUnder(screens.campaignPrepare, "Iniciar fase   ›"));
        },
        20));
    Click(screens.campaignPrepare, "Iniciar fase   ›");
    AcceptLesson();
    ASSERT_TRUE(game->Playing());
    EXPECT_EQ(game->Match()->Campaign()->Stage(), 21);
    EXPECT_EQ(game->Arena()->SelectedPaddle(), chosen.Paddle);
    EXPECT_EQ(game->Arena()->SelectedBall(), chosen.Ball);
    EXPECT_EQ(game->Match()->SpecialBall(), chosen.Ball);
}

TEST_F(CollectionGameTest, ALockedPieceOpenedFromTheVitrineIsRefusedAndThePickerStays)
{
    Start(0);
    const Loadout equipped = game->CurrentLoadout();
    Hud().ShowCollectionDetailForCheck(3);
    Frames(1);
    CollectionScreen& collection = Hud().Collection();
    const Loadout set = CollectionScreen::SetAt(3);
    ASSERT_FALSE(collection.Owns(GearSlot::Arena, set.Arena));

    // The arena carousel opens on the set's arena; confirming it is refused and keeps it open.
    Click(collection.Detail(), "TROCAR ARENA  ›");
    GameHud::Screens screens = Hud().AllScreens();
    ASSERT_TRUE(Shown(screens.arenaSelection));
    EXPECT_EQ(Hud().Carousel().ArenaPreviewIndex(), set.Arena);
    Click(screens.arenaSelection, "CONFIRMAR ESCOLHA  →");
    EXPECT_TRUE(Shown(screens.arenaSelection));
    EXPECT_FALSE(collection.CollectionVitrineOpen());
    EXPECT_FALSE(Hud().Carousel().Notice()->Value().empty());
    EXPECT_EQ(game->CurrentLoadout(), equipped);
    // Its back button returns to the vitrine on the same set.
    Click(screens.arenaSelection, "←  Voltar");
    ASSERT_TRUE(collection.CollectionDetailsOpen());
    EXPECT_EQ(collection.VitrineIndex(), 3);

    // The paddle picker opens on the set's page; the locked card is refused and the picker stays.
    Click(collection.Detail(), "TROCAR RAQUETE  ›");
    ASSERT_TRUE(Shown(screens.paddleSelection));
    Click(screens.paddleSelection, "Equipment card " + std::to_string(set.Paddle + 1));
    EXPECT_TRUE(Shown(screens.paddleSelection));
    EXPECT_EQ(game->CurrentLoadout(), equipped);
    EXPECT_FALSE(Hud().CosmeticNotices()[1]->Value().empty());
}
