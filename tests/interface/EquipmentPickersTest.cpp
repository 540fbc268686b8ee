// The equipment pickers in the running game, headless: the paddle and ball pickers page, equip
// and persist what the player may equip and say why they refuse the rest; their preview toggles
// and the paddle picker's motes; the arena carousel steps with the arrows, the arrow keys and
// swipes (with wrap-around), springs back after a short drag, and confirms; Escape and the back
// buttons return to where the picker was opened from.
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/ArenaCarousel.h"
#include "interface/EquipmentPickers.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHud.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include "tests/support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

// Collects the text components themselves, parents before children, hidden ones included. The
// pointers are good only while those objects live, so callers read them at once.
void TextsUnder(engine::GameObject* root, std::vector<engine::Text*>& out)
{
    if (!root)
        return;
    if (auto* t = root->GetComponent<engine::Text>())
        out.push_back(t);
    for (auto* child : root->Children())
        TextsUnder(child, out);
}

// A missing button or one without a text gives an empty string, so a failed lookup shows up as a
// wrong caption and not as a crash.
std::string Caption(engine::GameObject* button)
{
    auto* text = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->Value() : "";
}

// The first row of a slot that a defeated boss unlocks.
int FirstBossRow(GearSlot slot, int count)
{
    // Starts at 1 because row 0 is what a new player has equipped. The result is -1 when no row
    // needs a boss, so tests check for a value above 0 before using it as an index.
    for (int i = 1; i < count; ++i)
        if (CampaignGear::RequiredBoss(slot, i) > 0)
            return i;
    return -1;
}

// Runs the whole game without a window. Clicks go straight to the named objects, while keys wait
// in a queue that is emptied when a frame begins.
class EquipmentPickersTest : public vexotest::GameFixture {
protected:
    EquipmentPickersTest()
        : GameFixture("vexo-pickers")
    {
    }
    // The screen size is set after the base has prepared its part and before Boot creates the
    // game.
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(1080, 1920);
    }
    // Starts the game; with `unlocked` the local campaign has every boss defeated.
    VexoGame& Boot(bool unlocked = false, bool reduced = false)
    {
        // Reads the stored preferences again, so a second Boot in the same test starts from what
        // the first game saved, as a restart would.
        engine::Preferences::Default().Reload();
        // Without the flag the key is left as it is, not cleared. A test that needs both states
        // therefore has to boot the locked one first.
        if (unlocked)
            engine::Preferences::Default().SetInt("campaign.unlocked", 1000);
        engine::Preferences::Default().SetInt("reduced", reduced ? 1 : 0);
        // The values have to be in place before the game is created, so that it starts with them.
        engine::Preferences::Default().Save();
        CreateGame();
        // Keys arrive inside the frame, after the input layer has cleared the last frame's presses.
        app->BeginFrame.Subscribe([this] {
            for (const SDL_Event& e : pendingKeys)
                app->SdlEvent.Raise(e);
            // Without this the same key would be raised again in each later frame.
            pendingKeys.clear();
        });
        Frames(1);
        return *game;
    }
    void Frame(int n = 1) { Frames(n); }
    GameHud& Hud() const { return *game->Hud(); }
    GameHud::Screens Screens() const { return Hud().AllScreens(); }
    // Fails when the object is missing or hidden, so a test can't pass by clicking something the
    // player couldn't reach. ASSERT leaves only this helper, and the calling test goes on. The
    // frame at the end lets the game act on the click.
    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
        Frame();
    }
    // Takes two frames, one for the press and one for the release, so the key isn't still held
    // when the next press comes.
    void PressKey(SDL_Scancode scancode, SDL_Keycode sym)
    {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        pendingKeys.push_back(e);
        Frame();
        SDL_Event up = e;
        up.type = SDL_KEYUP;
        pendingKeys.push_back(up);
        Frame();
    }
    // The limit of 200 frames turns a slide that never ends into a failure instead of an endless
    // loop.
    void SettleCarousel()
    {
        for (int guard = 0; Hud().Carousel().ArenaCarouselMoving() && guard < 200; ++guard)
            Frame();
        ASSERT_FALSE(Hud().Carousel().ArenaCarouselMoving());
    }
    // Finds the label by its shape, seven characters with a slash at index 3 as in "01 / 16",
    // because it isn't looked up by name. The result is empty when no text fits.
    std::string CarouselPosition() const
    {
        std::vector<engine::Text*> texts;
        TextsUnder(Screens().arenaSelection, texts);
        for (auto* t : texts)
            if (t->Value().size() == 7 && t->Value()[3] == '/')
                return t->Value();
        return "";
    }
    // A drag on the carousel's touch area by `delta` reference pixels, through its handlers.
    void DragCarousel(glm::vec2 delta, bool release = true)
    {
        // The distance is given in layout units and turned into pixels here, so the thresholds
        // hold at any scale.
        const float scale = ResponsiveLayout::Current().Scale;
        engine::PointerEventData p;
        p.PointerId = -1;
        p.PressPosition = { 540.0f, 900.0f };
        p.Position = p.PressPosition;
        Hud().Carousel().BeginArenaDrag(p);
        p.Position = p.PressPosition + delta * scale;
        Hud().Carousel().DragArena(p);
        // Without the release the drag stays open, and a test can read the court's offset in the
        // middle of it.
        if (release)
            Hud().Carousel().EndArenaDrag(p);
    }
    // The names count from one, so index 0 is "Equipment card 1".
    engine::GameObject* Card(engine::GameObject* screen, int index) const
    {
        return FindUnder(screen, "Equipment card " + std::to_string(index + 1));
    }
    // Returns whichever of the two state labels the card carries. A missing card or one with
    // neither label gives an empty string.
    std::string CardState(engine::GameObject* screen, int index) const
    {
        std::vector<engine::Text*> texts;
        TextsUnder(Card(screen, index), texts);
        for (auto* t : texts)
            if (t->Value() == "SELECIONAR" || t->Value() == "EQUIPADA  ✓")
                return t->Value();
        return "";
    }

    // Filled by PressKey and emptied by the handler that Boot subscribes to the start of a frame.
    std::vector<SDL_Event> pendingKeys;
};

} // namespace

// Walks from the first page to the last, then tries page numbers outside the range, and at last
// closes and reopens the picker.
TEST_F(EquipmentPickersTest, PagingClampsAtBothEndsAndKeepsItsPage)
{
    Boot();
    GameHud::Raise(Hud().OnPaddles);
    engine::GameObject* picker = Screens().paddleSelection;
    ASSERT_TRUE(Shown(picker));
    const EquipmentPickers::EquipmentPage* page = Hud().Pickers().PageOf(picker);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Total, PaddleCatalog::Count);
    // Sixteen paddles at five a page make four pages, numbered 0 to 3. The last one holds a single
    // card, hence "16–16".
    EXPECT_EQ(page->Caption->Value(), "1–5 / 16");
    EXPECT_FALSE(page->Previous->Interactable());
    EXPECT_TRUE(page->Next->Interactable());
    EXPECT_TRUE(Shown(Card(picker, 4)));
    EXPECT_FALSE(Shown(Card(picker, 5)));

    for (int i = 0; i < 3; ++i)
        Click(picker, "→");
    EXPECT_EQ(page->Index, 3);
    EXPECT_EQ(page->Caption->Value(), "16–16 / 16");
    EXPECT_FALSE(page->Next->Interactable());
    EXPECT_TRUE(page->Previous->Interactable());
    // Index 15 is alone on the last page; its neighbour 14 belongs to the page before and has to
    // be hidden.
    EXPECT_TRUE(Shown(Card(picker, 15)));
    EXPECT_FALSE(Shown(Card(picker, 14)));

    // Past the end clamps.
    EquipmentPickers::EquipmentPage copy = *page;
    // The copy still points at the live cards, buttons and caption. Dropping them lets Show be
    // tried on the numbers alone, without changing the picker on screen.
    copy.Cards.clear();
    copy.Previous = copy.Next = nullptr;
    copy.Caption = nullptr;
    copy.Show(7);
    // Page 7 falls back to 3, the last one, and page -2 to 0.
    EXPECT_EQ(copy.Index, 3);
    copy.Show(-2);
    EXPECT_EQ(copy.Index, 0);

    Hud().CloseEquipmentPicker();
    Frame();
    GameHud::Raise(Hud().OnPaddles);
    // The page survives closing and opening again; it doesn't go back to the first.
    EXPECT_EQ(Hud().Pickers().PageOf(picker)->Index, 3);
}

// Equips one paddle and one ball, and checks the stored preference, the arena, the hud and the
// card labels against each other, before and after a restart.
TEST_F(EquipmentPickersTest, ChoosingAnUnlockedPaddleAndBallEquipsAndPersists)
{
    Boot(true);
    const int paddle = FirstBossRow(GearSlot::Paddle, PaddleCatalog::Count);
    const int ball = FirstBossRow(GearSlot::Ball, BallCatalog::Count);
    ASSERT_GT(paddle, 0);
    ASSERT_GT(ball, 0);
    // Both rows must lie on the first page, so that their cards can be clicked without paging.
    ASSERT_LT(paddle, 5);
    ASSERT_LT(ball, 5);

    GameHud::Raise(Hud().OnPaddles);
    engine::GameObject* paddles = Screens().paddleSelection;
    EXPECT_EQ(CardState(paddles, 0), "EQUIPADA  ✓");
    engine::EventSystem::SendClick(*Card(paddles, paddle));
    Frame();
    // The default of -1 is no valid row, so a key that was never written fails the check.
    EXPECT_EQ(engine::Preferences::Default().GetInt("paddle", -1), paddle);
    EXPECT_EQ(game->Arena()->SelectedPaddle(), paddle);
    EXPECT_EQ(Hud().Equipment().EquippedPaddle(), paddle);
    EXPECT_EQ(CardState(paddles, paddle), "EQUIPADA  ✓");
    EXPECT_EQ(CardState(paddles, 0), "SELECIONAR");

    GameHud::Raise(Hud().OnSkin);
    engine::GameObject* balls = Screens().ballSelection;
    ASSERT_TRUE(Shown(balls));
    // Opening one picker has to close the other.
    EXPECT_FALSE(Shown(paddles));
    engine::EventSystem::SendClick(*Card(balls, ball));
    Frame();
    EXPECT_EQ(engine::Preferences::Default().GetInt("skin", -1), ball);
    EXPECT_EQ(game->Arena()->SelectedBall(), ball);
    EXPECT_EQ(CardState(balls, ball), "EQUIPADA  ✓");
    EXPECT_EQ(CardState(balls, 0), "SELECIONAR");

    // A restart comes back with both.
    Boot(true);
    // Nothing is chosen after this boot, so both rows can only come from the saved preferences.
    EXPECT_EQ(game->Arena()->SelectedPaddle(), paddle);
    EXPECT_EQ(game->Arena()->SelectedBall(), ball);
    EXPECT_EQ(CardState(Screens().paddleSelection, paddle), "EQUIPADA  ✓");
    EXPECT_EQ(CardState(Screens().ballSelection, ball), "EQUIPADA  ✓");
}

// Tries one row that needs a boss, one from the premium pass and one from the store; each has its
// own text for the refusal.
TEST_F(EquipmentPickersTest, LockedRowsAreRefusedWithTheReasonInEveryPicker)
{
    struct Case {
        GearSlot slot;
        int index;
        std::string notice;
    };
    const int paddle = FirstBossRow(GearSlot::Paddle, PaddleCatalog::Count);
    const int exclusive = ArenaCatalog::FirstExclusiveIndex;
    ASSERT_TRUE(ArenaCatalog::IsStoreExclusive(exclusive));
    // The boss number required by the gear is converted to the current layout first, because the
    // notice has to name the stage as the player sees it.
    const std::vector<Case> cases {
        { GearSlot::Paddle, paddle,
            "Derrote o chefe da fase "
                + std::to_string(
                    CampaignLayout::ToCurrentStage(CampaignGear::RequiredBoss(GearSlot::Paddle, paddle), 1))
                + " para liberar este item." },
        { GearSlot::Ball, 13, "Resgate este item no Passe Premium." },
        { GearSlot::Arena, exclusive, "Este visual está na loja. A prévia pode ser vista na seleção." },
    };
    Boot();
    for (const Case& c : cases) {
        // Packs slot and index into one number for the failure message: slot value 1 with index 13
        // prints 113.
        SCOPED_TRACE(int(c.slot) * 100 + c.index);
        // Calls the handlers directly, so the refusal is shown to come from the game and not from
        // a disabled card.
        if (c.slot == GearSlot::Paddle)
            Hud().OnChoosePaddle(c.index);
        else if (c.slot == GearSlot::Ball)
            Hud().OnChooseBall(c.index);
        else
            Hud().OnChooseArena(c.index);
        // A refusal must leave the loadout at its default.
        EXPECT_EQ(game->CurrentLoadout(), Loadout {});
        EXPECT_FALSE(engine::Preferences::Default().HasKey("paddle"));
        // There are three notice texts, and a refusal from any slot writes the same reason into
        // all of them.
        ASSERT_EQ(Hud().CosmeticNotices().size(), 3u);
        for (engine::Text* notice : Hud().CosmeticNotices())
            EXPECT_EQ(notice->Value(), c.notice);
    }
    // Opening a picker again clears the notice.
    Hud().Equipment().OpenEquipment(2, nullptr);
    for (engine::Text* notice : Hud().CosmeticNotices())
        EXPECT_EQ(notice->Value(), "");
}

// Leaves each picker in a different way, then checks where closing leads when no way back was
// given.
TEST_F(EquipmentPickersTest, ClosingReturnsWhereThePickerWasOpened)
{
    Boot();
    Hud().ShowMatchPreparation(false);
    Frame();
    // From match preparation's equipment row: back, confirm and Escape all return there.
    const auto open = [&](int slot) {
        // The second argument is what closing the picker will run. Slot 0 opens the arenas, 1 the
        // paddles and 2 the balls.
        Hud().Equipment().OpenEquipment(slot, [this] { Hud().RestoreMatchPreparation(); });
        Frame();
    };
    open(1);
    ASSERT_TRUE(Shown(Screens().paddleSelection));
    Click(Screens().paddleSelection, "←  Voltar");
    EXPECT_TRUE(Shown(Screens().matchPreparation));
    EXPECT_FALSE(Shown(Screens().paddleSelection));

    open(2);
    ASSERT_TRUE(Shown(Screens().ballSelection));
    Click(Screens().ballSelection, "CONFIRMAR ESCOLHA  →");
    EXPECT_TRUE(Shown(Screens().matchPreparation));
    EXPECT_FALSE(Shown(Screens().ballSelection));

    open(0);
    ASSERT_TRUE(Shown(Screens().arenaSelection));
    PressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_TRUE(Shown(Screens().matchPreparation));
    EXPECT_FALSE(Shown(Screens().arenaSelection));
    // The way back is dropped once used; if it stayed, the next picker opened from the menu would
    // close into match preparation.
    EXPECT_FALSE(Hud().Equipment().EquipmentReturn()); // single use

    // Without a stored return, closing goes home.
    GameHud::Raise(Hud().OnPaddles);
    // OnPaddles stores no way back, so Escape leads to the menu.
    PressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_TRUE(Shown(Screens().menu));
    EXPECT_FALSE(Shown(Screens().paddleSelection));
}

// Switches both toggles and reads the result from the materials rather than from the screen.
TEST_F(EquipmentPickersTest, PreviewTogglesDriveEveryPreviewMaterial)
{
    Boot();
    GameHud::Raise(Hud().OnPaddles);
    Click(Screens().paddleSelection, "PRÉVIA  /  ENERGIA NORMAL");
    EXPECT_TRUE(Hud().Pickers().PreviewCharged());
    // The object keeps the name of its first caption when the text changes, so it is still found
    // under the old one.
    EXPECT_EQ(Caption(FindUnder(Screens().paddleSelection, "PRÉVIA  /  ENERGIA NORMAL")), "PRÉVIA  /  BURST CARREGADO");
    // Goes through all paddles, including those on pages that aren't shown, so paging later can't
    // reveal a preview in the old state.
    for (int i = 0; i < PaddleCatalog::Count; ++i) {
        auto* art
            = FindUnder(Screens().paddleSelection, "Live paddle preview " + std::string(PaddleCatalog::Get(i).Id));
        ASSERT_NE(art, nullptr);
        auto material = art->GetComponent<engine::RawImage>()->Material();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetFloat("_Charged"), 1.0f);
    }
    GameHud::Raise(Hud().OnSkin);
    Click(Screens().ballSelection, "PRÉVIA  /  EM MOVIMENTO");
    EXPECT_TRUE(Hud().Pickers().BallImpactPreview());
    for (int i = 0; i < BallCatalog::Count; ++i) {
        auto* art = FindUnder(Screens().ballSelection, "Live ball preview " + std::string(BallCatalog::Get(i).Id));
        ASSERT_NE(art, nullptr);
        auto material = art->GetComponent<engine::RawImage>()->Material();
        EXPECT_EQ(material->GetFloat("_PreviewImpact"), 1.0f);
        // The ball shader needs the shape of its picture, 254 by 170, or about 1.49.
        EXPECT_FLOAT_EQ(material->GetFloat("_Aspect"), 254.0f / 170.0f);
    }
    // The toggles keep their state between openings.
    Hud().CloseEquipmentPicker();
    GameHud::Raise(Hud().OnPaddles);
    // Closing and opening the picker must not switch the preview back to normal.
    EXPECT_TRUE(Hud().Pickers().PreviewCharged());
}

// Runs the same measurements with and without motion; only the expected result differs.
TEST_F(EquipmentPickersTest, MotesRiseAndThePreviewBobsUnlessMotionIsReduced)
{
    for (bool reduced : { false, true }) {
        SCOPED_TRACE(reduced);
        Boot(false, reduced);
        GameHud::Raise(Hud().OnPaddles);
        Frame();
        auto* field = FindUnder(Screens().paddleSelection, "Floating particles");
        ASSERT_NE(field, nullptr);
        // The field holds ten motes. The next line reads index 1, so a missing mote has to stop
        // the test here.
        ASSERT_EQ(field->Children().size(), 10u);
        auto* mote = field->Children()[1]->GetComponent<engine::RectTransform>();
        // Preview 1 is the one that bobs. Preview 2 is watched next to it to show that the others
        // stay still in both modes.
        auto* bob = FindUnder(Screens().paddleSelection, "Live paddle preview " + std::string(PaddleCatalog::Get(1).Id))
                        ->GetComponent<engine::RectTransform>();
        auto* still
            = FindUnder(Screens().paddleSelection, "Live paddle preview " + std::string(PaddleCatalog::Get(2).Id))
                  ->GetComponent<engine::RectTransform>();
        // Read after a first frame, so the positions come from a picker that has already been
        // updated.
        const glm::vec2 moteBefore = mote->AnchoredPosition();
        const glm::vec2 stillBefore = still->AnchoredPosition();
        // Collects the heights over 30 frames, since a single pair of samples could fall on two
        // equal points of the bob.
        std::vector<float> bobY;
        for (int i = 0; i < 30; ++i) {
            Frame();
            bobY.push_back(bob->AnchoredPosition().y);
        }
        const auto [low, high] = std::minmax_element(bobY.begin(), bobY.end());
        EXPECT_EQ(still->AnchoredPosition(), stillBefore);
        if (reduced) {
            // Mote 1 at t = 0: x = 1019 + 26 sin(2.3), y = 1000 - 118 below the field's top.
            EXPECT_NEAR(mote->AnchoredPosition().x, 1019.0f + 26.0f * std::sin(2.3f), 0.01f);
            // The clock stays at zero for the motes under reduced motion, so the position can be
            // computed: x is about 1038.4 and y is -882.
            EXPECT_NEAR(mote->AnchoredPosition().y, -(1000.0f - 118.0f), 0.01f);
            // Compared exactly, as even a slight movement would break reduced motion.
            EXPECT_EQ(*low, *high);
        } else {
            EXPECT_NE(mote->AnchoredPosition(), moteBefore);
            // The whole travel has to be visible, above half a unit, yet stay within 6 units.
            EXPECT_GT(*high - *low, 0.5f);
            EXPECT_LE(*high - *low, 6.0f);
        }
    }
}

// Steps back over the start, forward over the end, and then closes, checking the label, the button
// and the court at each stop.
TEST_F(EquipmentPickersTest, CarouselArrowsAndKeysWrapAroundAndIgnoreTapsDuringASlide)
{
    Boot();
    GameHud::Raise(Hud().OnArenas);
    ASSERT_TRUE(Hud().Carousel().ArenaSelectionOpen());
    EXPECT_EQ(CarouselPosition(), "01 / 16");
    // The previewed arena is the equipped one at first, and the button's caption says so.
    EXPECT_EQ(Caption(&Hud().Carousel().ArenaConfirmButton()->Object()), "USAR ARENA EQUIPADA  ✓");

    Click(Screens().arenaSelection, "‹");
    ASSERT_TRUE(Hud().Carousel().ArenaCarouselMoving());
    // Confirming is blocked during the slide, when the arena shown is still changing.
    EXPECT_FALSE(Hud().Carousel().ArenaConfirmButton()->Interactable());
    // A tap during the slide does nothing.
    Click(Screens().arenaSelection, "‹");
    Frame(3);
    // Stepping back slides the court to the right while the veil darkens.
    EXPECT_GT(Hud().Carousel().ArenaPreviewOffset(), 0.0f);
    EXPECT_GT(Hud().Carousel().ArenaVeil()->Color().a, 0.0f);
    SettleCarousel();
    // One step back from the first arena leads to the last. Had the second tap counted, this would
    // read "15 / 16".
    EXPECT_EQ(CarouselPosition(), "16 / 16");
    EXPECT_EQ(Hud().Carousel().ArenaPreviewIndex(), ArenaCatalog::Count - 1);
    // Offset and veil have to return to exactly zero, or the court would stay shifted or dimmed
    // after the slide.
    EXPECT_EQ(Hud().Carousel().ArenaPreviewOffset(), 0.0f);
    EXPECT_EQ(Hud().Carousel().ArenaVeil()->Color().a, 0.0f);
    EXPECT_TRUE(Hud().Carousel().ArenaConfirmButton()->Interactable());
    EXPECT_EQ(Caption(&Hud().Carousel().ArenaConfirmButton()->Object()), "EQUIPAR ARENA  →");
    // The court behind shows the previewed arena.
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), ArenaCatalog::Count - 1);

    PressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    SettleCarousel();
    // The right arrow key wraps from the last arena to the first, the opposite of the tap before.
    EXPECT_EQ(CarouselPosition(), "01 / 16");
    PressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    SettleCarousel();
    EXPECT_EQ(CarouselPosition(), "02 / 16");
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), 1);

    // Closing leaves the equipped arena on the court, and reopening starts from it.
    PressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_FALSE(Hud().Carousel().ArenaSelectionOpen());
    // Arena 1 was only previewed, so closing has to put the equipped arena 0 back on the court.
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), 0);
    GameHud::Raise(Hud().OnArenas);
    EXPECT_EQ(CarouselPosition(), "01 / 16");
}

// Places the threshold between 81 and 82 units, in both what happens during the drag and what
// remains after it.
TEST_F(EquipmentPickersTest, SwipesStepAtTheThresholdAndShortOrVerticalDragsSpringBack)
{
    struct Case {
        glm::vec2 delta;
        int index; // previewed arena afterwards, starting from 0
        // Whether the court follows the finger before the release. A drag that springs back can
        // still move it, as -81 does, while a mostly vertical one never does.
        bool movesCourt;
    };
    const std::vector<Case> cases {
        { { -81, 0 }, 0, true },
        { { -82, 0 }, 1, true },
        { { 82, 0 }, ArenaCatalog::Count - 1, true },
        { { -120, 130 }, 0, false }, // more vertical than horizontal
        { { 0, 300 }, 0, false },
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta.x * 1000 + c.delta.y);
        // Opening the carousel again starts from the equipped arena 0, so each case has the same
        // start.
        GameHud::Raise(Hud().OnArenas);
        // Left unreleased, so the offset can be read while the finger is still down.
        DragCarousel(c.delta, false);
        // The court follows at 0.31 of the drag, so -82 units give -25.42. The clamp would be
        // reached at about 361 units.
        if (c.movesCourt)
            EXPECT_FLOAT_EQ(Hud().Carousel().ArenaPreviewOffset(), std::clamp(0.31f * c.delta.x, -112.0f, 112.0f));
        else
            EXPECT_EQ(Hud().Carousel().ArenaPreviewOffset(), 0.0f);
        engine::PointerEventData p;
        p.PointerId = -1;
        p.PressPosition = { 540.0f, 900.0f };
        // Ends the drag at the same point where it was held. Any other position would make the
        // release judge another distance than the one just checked.
        p.Position = p.PressPosition + c.delta * ResponsiveLayout::Current().Scale;
        Hud().Carousel().EndArenaDrag(p);
        SettleCarousel();
        EXPECT_EQ(Hud().Carousel().ArenaPreviewIndex(), c.index);
        // Step or spring back, the court has to come to rest at zero.
        EXPECT_EQ(Hud().Carousel().ArenaPreviewOffset(), 0.0f);
        Hud().CloseEquipmentPicker();
        Frame();
    }

    // The same through the event system on the touch area.
    GameHud::Raise(Hud().OnArenas);
    engine::GameObject* area = Hud().Carousel().ArenaTouchArea();
    const float scale = ResponsiveLayout::Current().Scale;
    const glm::vec2 from(540.0f, 900.0f);
    // Here the event system delivers press, move and release to the touch area, so the wiring is
    // covered and not just the handlers.
    engine::EventSystem::SendDrag(*area, from, from + glm::vec2(-200.0f * scale, 0.0f));
    Frame();
    SettleCarousel();
    EXPECT_EQ(Hud().Carousel().ArenaPreviewIndex(), 1);
}

// Covers both ways to step, the arrow and the swipe, with motion reduced.
TEST_F(EquipmentPickersTest, ReducedMotionStepsAtOnceAndDragsDoNotMoveTheCourt)
{
    Boot(false, true);
    GameHud::Raise(Hud().OnArenas);
    Click(Screens().arenaSelection, "›");
    // There is nothing to settle: the new position is already there after the click's own frame.
    EXPECT_FALSE(Hud().Carousel().ArenaCarouselMoving());
    EXPECT_EQ(CarouselPosition(), "02 / 16");
    DragCarousel({ -60, 0 }, false);
    // The drag is under way but the court stays in place; the swipe is judged only at its release.
    EXPECT_EQ(Hud().Carousel().ArenaPreviewOffset(), 0.0f);
    Hud().CloseEquipmentPicker();
    GameHud::Raise(Hud().OnArenas);
    // 90 units lie above the threshold, so the swipe still steps. The reopened carousel starts at
    // 1 again, which makes the result "02 / 16".
    DragCarousel({ -90, 0 });
    EXPECT_FALSE(Hud().Carousel().ArenaCarouselMoving());
    EXPECT_EQ(CarouselPosition(), "02 / 16");
}

// Tries the same arena twice, first with the boss undefeated and then with everything unlocked.
// The locked part has to come first, since Boot doesn't take an unlock back.
TEST_F(EquipmentPickersTest, ConfirmEquipsAnOwnedArenaAndKeepsALockedOneOnScreen)
{
    const int owned = FirstBossRow(GearSlot::Arena, ArenaCatalog::Count);
    ASSERT_GT(owned, 0);
    // Locked: the carousel stays open on it with the reason.
    Boot();
    GameHud::Raise(Hud().OnArenas);
    // Moves one arena at a time from the equipped one. Each slide is finished before the next
    // step, because the carousel ignores taps while it moves.
    for (int i = 0; i < owned; ++i) {
        Hud().Carousel().MoveArenaCarousel(1);
        SettleCarousel();
    }
    // The button keeps this name whatever its caption says, so the same lookup serves for locked,
    // owned and equipped arenas.
    Click(Screens().arenaSelection, "CONFIRMAR ESCOLHA  →");
    EXPECT_TRUE(Hud().Carousel().ArenaSelectionOpen());
    EXPECT_EQ(Hud().Carousel().ArenaPreviewIndex(), owned);
    // The preview may stay on the locked arena, but the loadout must still hold the default.
    EXPECT_EQ(game->CurrentLoadout().Arena, 0);
    EXPECT_NE(Hud().CosmeticNotices().back()->Value(), "");
    // A step clears the notice.
    Hud().Carousel().MoveArenaCarousel(1);
    // Read straight after the step, so the notice goes when the slide begins, not when it ends.
    EXPECT_EQ(Hud().CosmeticNotices().back()->Value(), "");

    // Owned: equipped, saved, closed, and the court shows it.
    Boot(true);
    GameHud::Raise(Hud().OnArenas);
    for (int i = 0; i < owned; ++i) {
        Hud().Carousel().MoveArenaCarousel(1);
        SettleCarousel();
    }
    Click(Screens().arenaSelection, "CONFIRMAR ESCOLHA  →");
    EXPECT_FALSE(Hud().Carousel().ArenaSelectionOpen());
    EXPECT_TRUE(Shown(Screens().menu));
    // The loadout, the stored preference, the court and the hud each keep the arena, and all four
    // have to agree after confirming.
    EXPECT_EQ(game->CurrentLoadout().Arena, owned);
    EXPECT_EQ(engine::Preferences::Default().GetInt("arena", -1), owned);
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), owned);
    EXPECT_EQ(Hud().Equipment().EquippedArena(), owned);

    // Already equipped: confirming only closes.
    GameHud::Raise(Hud().OnArenas);
    EXPECT_EQ(Caption(&Hud().Carousel().ArenaConfirmButton()->Object()), "USAR ARENA EQUIPADA  ✓");
    Click(Screens().arenaSelection, "CONFIRMAR ESCOLHA  →");
    EXPECT_FALSE(Hud().Carousel().ArenaSelectionOpen());
    EXPECT_EQ(game->CurrentLoadout().Arena, owned);
}

// Puts one image through all three slots in turn, then follows the paddle's charge over time.
TEST_F(EquipmentPickersTest, AnimatedPreviewsForEachSlotAndTheirPulse)
{
    Boot();
    engine::GameObject& holder = app->Scene().CreateObject("Preview holder");
    auto& art = holder.AddComponent<engine::RawImage>();

    auto ball = Hud().Pickers().ApplyAnimatedPreview(art, GearSlot::Ball, 2);
    ASSERT_NE(ball, nullptr);
    // The material returned is the one set on the image, so a caller can go on changing it through
    // the returned pointer.
    EXPECT_EQ(art.Material(), ball);
    EXPECT_EQ(ball->GetFloat("_Mode"), 4.0f);
    EXPECT_EQ(art.UvRect(), glm::vec4(0, 0, 1, 1));

    auto arena = Hud().Pickers().ApplyAnimatedPreview(art, GearSlot::Arena, 3);
    EXPECT_EQ(arena->GetFloat("_PreviewFx"), 1.0f);
    EXPECT_EQ(arena->GetColor("_Accent"), ArenaCatalog::Get(3).Accent);
    // The arena uses the full width but only a band of the height, from 0.31 to 0.69.
    EXPECT_EQ(art.UvRect(), glm::vec4(0.0f, 0.31f, 1.0f, 0.38f));
    // Each preview gets a material of its own.
    auto other = Hud().Pickers().ApplyAnimatedPreview(art, GearSlot::Arena, 4);
    // The first material must keep its accent after the image was given another one. A shared
    // material would now show arena 4's colour.
    EXPECT_EQ(arena->GetColor("_Accent"), ArenaCatalog::Get(3).Accent);
    EXPECT_EQ(other->GetColor("_Accent"), ArenaCatalog::Get(4).Accent);

    auto paddle = Hud().Pickers().ApplyAnimatedPreview(art, GearSlot::Paddle, 5);
    const ArtworkRect crop = PaddleCatalog::Get(5).Layout().full;
    // The paddle's picture is cut out by the crop from its own layout, so the rectangle differs
    // from the ball's full one.
    EXPECT_EQ(art.UvRect(), glm::vec4(crop.x, crop.y, crop.width, crop.height));

    // The charge pulses between 0.04 and 0.5 over time, and rests at 0 with reduced motion.
    paddle->SetFloat("_Charged", 0.0f);
    paddle->SetFloat("_Reduced", 0.0f);
    // Both start beyond the other end of the expected range, so the first sample replaces them.
    float low = 1.0f, high = 0.0f;
    // 90 frames have to cover enough of the pulse for the swing to pass 0.3, out of at most 0.46
    // between 0.04 and 0.5.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The effect is set anew in each frame, and the frame before it moves the clock on;
        // without it the samples would all be equal.
        EquipmentPickers::UpdatePreviewEffect(paddle.get(), false);
        low = std::min(low, paddle->GetFloat("_Charged"));
        high = std::max(high, paddle->GetFloat("_Charged"));
    }
    EXPECT_GE(low, 0.04f - 1e-4f);
    EXPECT_LE(high, 0.5f + 1e-4f);
    EXPECT_GT(high - low, 0.3f);
    EquipmentPickers::UpdatePreviewEffect(paddle.get(), true);
    // Reduced motion sets the charge to zero in this one call, whatever point of the pulse it had
    // reached.
    EXPECT_EQ(paddle->GetFloat("_Charged"), 0.0f);
    EXPECT_EQ(paddle->GetFloat("_Reduced"), 1.0f);
    EquipmentPickers::UpdatePreviewEffect(nullptr, true); // nothing to do
}
