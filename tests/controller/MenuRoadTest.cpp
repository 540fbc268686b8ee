// The game as a new player walks it, headless, by synthetic clicks: home, modes, the training
// row, match preparation, the lesson card, a match played to its end, the result card and back
// home; the settings rows change and persist across a restart; Escape closes the topmost thing.
#include "controller/VexoGame.h"

#include "controller/VexoLessons.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/TutorialCard.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "tests/support/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

// Shared steps for the menu tests. A test boots the game, finds widgets by node name under a
// screen from Screens(), and drives them with Click and PressKey, each of which also runs one
// frame before the test checks the outcome.
class MenuRoadTest : public vexotest::GameFixture {
protected:
    MenuRoadTest()
        : GameFixture("vexo-menu-road")
    {
    }
    // Sets up the headless 1080 x 1920 screen but does not boot, so each test can first seed
    // preferences or open audio and then call Boot() itself.
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(1080, 1920);
    }
    // Starts (or restarts) the game with the settings as saved.
    VexoGame& Boot()
    {
        // The running application goes before the preferences are reloaded, so the old and new
        // games never overlap and the new one starts from the reloaded values. A test that seeds
        // preferences therefore calls Save() before Boot().
        app.reset();
        engine::Preferences::Default().Reload();
        return GameFixture::Boot();
    }
    // Dereferences the running game without a check, so it and everything built on it may be used
    // only after Boot(). References taken from it must not be kept across a second Boot().
    GameHud& Hud() const { return *game->Hud(); }
    GameHud::Screens Screens() const { return Hud().AllScreens(); }
    // Which of the menu screens is shown, by its node name; "" when none or more than one is.
    std::string ShownScreen() const
    {
        std::string shown;
        int count = 0;
        const GameHud::Screens s = Screens();
        // The match HUD's root counts as a screen here, but the tutorial panel does not. A lesson
        // card open over match preparation therefore still yields "Match preparation".
        for (engine::GameObject* screen : { s.menu, s.modes, s.stages, s.matchPreparation, s.settings, s.result,
                 s.campaignResult, Hud().Match().Root() })
            if (Shown(screen)) {
                shown = screen->Name();
                ++count;
            }
        // Two screens left on together give "" rather than the later name, so a transition that
        // forgets to hide the old screen fails the name checks.
        return count == 1 ? shown : "";
    }
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        // The click goes to the object itself, not to a screen position, so this check ties it to
        // a widget that is active at that moment.
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
        app->RunFrame(1.0 / 60.0);
    }
    void PressKey(SDL_Scancode key)
    {
        // Zeroed first so that no field of the event union is left indeterminate. The event is a
        // fresh press (repeat 0), and no key-up follows, so pressing Escape twice relies on each
        // such key-down counting by itself.
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        e.key.repeat = 0;
        app->SdlEvent.Raise(e);
        app->RunFrame(1.0 / 60.0);
    }
    std::string DifficultyCaption() const
    {
        auto* row = FindUnder(Screens().matchPreparation, "DIFICULDADE");
        // A missing row or label gives "", which fails the caption comparison instead of crashing
        // the test.
        auto* text = row ? row->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->Value() : "";
    }
};

} // namespace

TEST_F(MenuRoadTest, NewPlayerWalksFromHomeThroughATrainingMatchAndBack)
{
    Boot();
    EXPECT_EQ(ShownScreen(), "Main menu");
    EXPECT_FALSE(game->Playing());

    Click(FindUnder(Screens().menu, "Main navigation"), "MODOS");
    EXPECT_EQ(ShownScreen(), "Game modes");

    Click(Screens().modes, "Treino");
    EXPECT_EQ(ShownScreen(), "Match preparation");

    Click(Screens().matchPreparation, "JOGAR");
    // The first training shows its lesson before anything is played.
    EXPECT_TRUE(Hud().Tutorial().TutorialOpen());
    // JOGAR only opens the card over the preparation screen; the match waits for the card's own
    // play button.
    EXPECT_FALSE(game->Playing());
    EXPECT_EQ(ShownScreen(), "Match preparation");
    Click(Screens().tutorialPanel, "Jogar   ›");
    EXPECT_FALSE(Hud().Tutorial().TutorialOpen());
    EXPECT_TRUE(game->Playing());
    EXPECT_EQ(ShownScreen(), "Match HUD");
    // The default of 0 makes an unwritten key fail here. This stored 1 is what lets the second
    // JOGAR further down skip the card.
    EXPECT_EQ(engine::Preferences::Default().GetInt(VexoLessons::Key("", VexoLesson::Training), 0), 1);

    PlayToTheEnd();
    EXPECT_FALSE(game->Playing());
    EXPECT_EQ(game->Match()->Phase(), MatchPhase::Finished);
    // The walk expects the player to win, so PlayToTheEnd() has to bring the player, not the
    // machine, to the winning score.
    EXPECT_EQ(game->Match()->PlayerScore(), MatchSimulation::WinningScore);
    EXPECT_TRUE(Hud().Match().MatchResultVisible());

    Click(Screens().result, "VOLTAR AO INÍCIO");
    EXPECT_EQ(ShownScreen(), "Main menu");
    EXPECT_FALSE(game->Playing());
    EXPECT_TRUE(FindUnder(Screens().menu, "Main navigation") != nullptr);

    // The second time the lesson has been seen: JOGAR plays at once.
    Click(FindUnder(Screens().menu, "Main navigation"), "MODOS");
    Click(Screens().modes, "Treino");
    Click(Screens().matchPreparation, "JOGAR");
    EXPECT_FALSE(Hud().Tutorial().TutorialOpen());
    EXPECT_TRUE(game->Playing());
    EXPECT_EQ(ShownScreen(), "Match HUD");
}

TEST_F(MenuRoadTest, PreparationShowsTheSavedEquipment)
{
    auto& prefs = engine::Preferences::Default();
    // The saved gear is only worn when owned: the whole campaign cleared makes every boss's
    // gear the player's.
    prefs.SetInt("campaign.unlocked", 201);
    prefs.SetInt("arena", 7);
    prefs.SetInt("paddle", 3);
    prefs.SetInt("skin", 2);
    prefs.Save();
    Boot();
    Hud().ShowMatchPreparation(false);
    // Run on the spot to take a snapshot of every label under the screen, inactive nodes included.
    // The checks below therefore prove that a name is present, not that it is visible.
    auto texts = [&] {
        std::vector<std::string> out;
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            if (auto* t = o->GetComponent<engine::Text>())
                out.push_back(t->Value());
            for (auto* c : o->Children())
                walk(c);
        };
        walk(Screens().matchPreparation);
        return out;
    }();
    // Compares whole labels, so a name embedded in a longer caption does not count.
    auto has = [&](std::string_view name) { return std::find(texts.begin(), texts.end(), name) != texts.end(); };
    EXPECT_TRUE(has(ArenaCatalog::Get(7).Name));
    EXPECT_TRUE(has(PaddleCatalog::Get(3).Name));
    EXPECT_TRUE(has(BallCatalog::Get(2).Name));
}

TEST_F(MenuRoadTest, HomeCardAndPickerShowTheSavedCampaignProgress)
{
    // A new player: stage 1 of the 200-stage campaign, its first boss at stage 20.
    Boot();
    // Depth-first search for a label equal to the text, stopping at the first hit and also looking
    // into inactive nodes. Callers fetch the root anew through Screens() each time, because the
    // second Boot() replaces the whole interface.
    auto shows = [&](engine::GameObject* root, std::string_view text) {
        std::function<bool(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            if (auto* t = o->GetComponent<engine::Text>(); t && t->Value() == text)
                return true;
            for (auto* c : o->Children())
                if (walk(c))
                    return true;
            return false;
        };
        return walk(root);
    };
    EXPECT_TRUE(shows(Screens().menu, "FASE 01"));
    EXPECT_TRUE(shows(Screens().menu, "0 / 200"));
    EXPECT_TRUE(shows(Screens().menu, "Chefe da fase 20"));

    auto& prefs = engine::Preferences::Default();
    // 24 cleared stages make stage 25 the next one and "24 / 200" the progress line. Only the
    // first stock slot is filled, with 2, which gives "2/9" and an available extra life, while the
    // wide paddle has none.
    prefs.SetString("campaign.progress.offline.layout3",
        R"({"cleared":24,"layoutVersion":3,"encounteredBosses":1,"stock":[2,0,0,0,0,0]})");
    prefs.Save();
    Boot();
    EXPECT_EQ(game->UnlockedStage(), 25);
    EXPECT_TRUE(shows(Screens().menu, "FASE 25"));
    EXPECT_TRUE(shows(Screens().menu, "24 / 200"));
    EXPECT_TRUE(shows(Screens().menu, "Jogar fase 25   ›"));
    Click(Screens().menu, "Fases e bônus   ›");
    EXPECT_EQ(ShownScreen(), "Campaign preparation");
    EXPECT_EQ(Hud().Modes().SelectedStage(), 25);
    EXPECT_TRUE(shows(Screens().stages, "VIDA EXTRA\n2/9"));
    EXPECT_TRUE(Hud().Modes().BonusAvailable(PreparationBonus::ExtraLife));
    EXPECT_FALSE(Hud().Modes().BonusAvailable(PreparationBonus::WidePaddle));
    // Back from a picker opened on the home card leads home.
    Click(Screens().stages, "←  Voltar");
    EXPECT_EQ(ShownScreen(), "Main menu");
}

TEST_F(MenuRoadTest, LessonCancelledPlaysNothingAndShowsItAgain)
{
    Boot();
    Hud().ShowMatchPreparation(false);
    Click(Screens().matchPreparation, "JOGAR");
    ASSERT_TRUE(Hud().Tutorial().TutorialOpen());
    Click(Screens().tutorialPanel, "VOLTAR");
    EXPECT_FALSE(Hud().Tutorial().TutorialOpen());
    EXPECT_FALSE(game->Playing());
    EXPECT_EQ(ShownScreen(), "Match preparation");
    // Cancelling must not record the lesson as seen, or this second JOGAR would start a match at
    // once.
    Click(Screens().matchPreparation, "JOGAR");
    EXPECT_TRUE(Hud().Tutorial().TutorialOpen());
}

TEST_F(MenuRoadTest, DifficultyRowCyclesAndPersistsAcrossARestart)
{
    // Pins the starting tier, so the captions below do not depend on the default difficulty.
    engine::Preferences::Default().SetInt("difficulty", 0);
    engine::Preferences::Default().Save();
    Boot();
    Hud().ShowMatchPreparation(false);
    EXPECT_EQ(DifficultyCaption(), "DIFICULDADE  /  INICIANTE");
    // The first four clicks go once round the tiers, with 3 wrapping to 0. The fifth shows that
    // the cycle goes on, and leaves tier 1.
    const std::pair<int, const char*> steps[] = {
        { 1, "DIFICULDADE  /  MÉDIO" },
        { 2, "DIFICULDADE  /  EXPERT" },
        { 3, "DIFICULDADE  /  IA PROFISSIONAL" },
        { 0, "DIFICULDADE  /  INICIANTE" },
        { 1, "DIFICULDADE  /  MÉDIO" },
    };
    for (const auto& [tier, caption] : steps) {
        Click(Screens().matchPreparation, "DIFICULDADE");
        EXPECT_EQ(game->Settings().difficulty, tier);
        EXPECT_EQ(DifficultyCaption(), caption);
    }
    // The test does not call Save() after this click, so finding tier 2 after the restart shows
    // that the click itself stored it.
    Click(Screens().matchPreparation, "DIFICULDADE"); // 2
    Boot();
    EXPECT_EQ(game->Settings().difficulty, 2);
    Hud().ShowMatchPreparation(false);
    EXPECT_EQ(DifficultyCaption(), "DIFICULDADE  /  EXPERT");
    // The tier chosen is the machine's skill in the next match.
    Hud().OnTraining = [this] { game->StartMatch(); };
    Click(Screens().matchPreparation, "JOGAR");
    EXPECT_FLOAT_EQ(game->Match()->Difficulty(), VexoGame::Tiers[2]);
}

TEST_F(MenuRoadTest, SettingsRowsToggleAndPersist)
{
    Boot();
    Hud().ShowSettings();
    EXPECT_EQ(ShownScreen(), "Settings");
    // One click on each of two rows flips those two alone; the sound effects row is left untouched
    // and must still read as on.
    Click(Screens().settings, "MÚSICA");
    Click(Screens().settings, "MOVIMENTO");
    EXPECT_FALSE(game->Settings().music);
    EXPECT_TRUE(game->Settings().reduced);
    EXPECT_TRUE(Hud().ReducedMotion());
    // Looks the row up anew on each call, so the same lambda still works after the restart below.
    // The row must exist, as the result is dereferenced unchecked.
    auto caption = [&](const char* row) {
        return FindUnder(Screens().settings, row)->GetComponentInChildren<engine::Text>(true)->Value();
    };
    EXPECT_EQ(caption("MÚSICA"), "MÚSICA  /  DESLIGADA");
    EXPECT_EQ(caption("MOVIMENTO"), "MOVIMENTO  /  REDUZIDO");
    EXPECT_EQ(caption("EFEITOS SONOROS"), "EFEITOS SONOROS  /  LIGADOS");

    Boot();
    EXPECT_FALSE(game->Settings().music);
    EXPECT_TRUE(game->Settings().reduced);
    EXPECT_TRUE(game->Settings().sound);
    Hud().ShowSettings();
    EXPECT_EQ(caption("MÚSICA"), "MÚSICA  /  DESLIGADA");

    Click(Screens().settings, "←  Voltar");
    EXPECT_EQ(ShownScreen(), "Main menu");
}

TEST_F(MenuRoadTest, SoundOffStopsTheEffects)
{
    // Neither a device nor the loopback pump is used, so the test asks for output itself through
    // Audio::Render().
    engine::AudioOptions options;
    options.UseDevice = false;
    options.PumpLoopback = false;
    engine::Audio::Open(options);
    Boot();
    engine::AudioSource* effects = game->Audio().Effects();
    ASSERT_NE(effects, nullptr);
    EXPECT_FLOAT_EQ(effects->Volume(), 0.35f);
    EXPECT_FALSE(effects->IsPlaying()); // not playing on start
    // 88200 samples against the 256 rendered below: the clip cannot simply run out, so a later
    // stop must come from the settings row.
    effects->SetClip(engine::AudioClip::Create("tone", std::vector<float>(22050 * 4, 0.25f)));
    effects->Play();
    engine::Audio::Render(256);
    // Without a source that is really playing, the stop checked below would prove nothing.
    ASSERT_TRUE(effects->IsPlaying());

    Hud().ShowSettings();
    Click(Screens().settings, "EFEITOS SONOROS");
    EXPECT_FALSE(game->Settings().sound);
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_EQ(engine::Preferences::Default().GetInt("sound", 1), 0);

    // Turning sound back on starts nothing by itself.
    Click(Screens().settings, "EFEITOS SONOROS");
    EXPECT_TRUE(game->Settings().sound);
    EXPECT_FALSE(effects->IsPlaying());
    // The game and its audio sources are torn down while the audio system is still open.
    app.reset();
    engine::Audio::Close();
}

TEST_F(MenuRoadTest, EscapeClosesOnlyTheTopmostThing)
{
    Boot();
    // The tutorial card over the stage picker: Escape closes the card alone.
    Hud().Modes().ShowStages(1, CampaignRules {}, false);
    // The callback would start a match, so Playing() staying false shows Escape did not run it.
    // The picker still being shown proves the same key press did not also reach the screen
    // beneath.
    game->Lessons()->PlayWithLesson(
        "", VexoLesson::Training, [this] { game->StartMatch(); }, true, false, false);
    ASSERT_TRUE(Hud().Tutorial().TutorialOpen());
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Hud().Tutorial().TutorialOpen());
    EXPECT_EQ(ShownScreen(), "Campaign preparation");
    EXPECT_FALSE(game->Lessons()->Pending()); // the pending play was dropped, not run
    EXPECT_FALSE(game->Playing());

    // With nothing above it, Escape leaves the picker for the home screen.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(ShownScreen(), "Main menu");

    // During a match Escape toggles the pause card.
    game->StartMatch();
    app->RunFrame(1.0 / 60.0);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(game->Paused());
    EXPECT_TRUE(Hud().Match().PauseOpen());
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game->Paused());
    EXPECT_FALSE(Hud().Match().PauseOpen());
}

TEST_F(MenuRoadTest, RetryOfAFailedStageOpensThePickerOnIt)
{
    Boot();
    // This progress does not move the picker's selection: the retry below opens on stage 1, not 5.
    Hud().Modes().SetCampaignProgress(5, 4, std::nullopt, 0);
    // Raises the retry callback directly, without first playing and losing a stage.
    GameHud::Raise(Hud().OnCampaignRetry);
    EXPECT_EQ(ShownScreen(), "Campaign preparation");
    EXPECT_EQ(Hud().Modes().SelectedStage(), 1); // the stage last set up
    // Back from a picker opened by the retry leads to the modes screen.
    Click(Screens().stages, "←  Voltar");
    EXPECT_EQ(ShownScreen(), "Game modes");
}
