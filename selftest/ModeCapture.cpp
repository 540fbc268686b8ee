/*
 * Plays the running game through its openings, menus, campaign stages and training matches in one
 * long coroutine, checking state along the way and saving screenshots by name. Run awaits one
 * sub-check after another on the same game, so the order matters: CaptureNextStageFlow, for
 * instance, needs the Nexus stage that Run has just started and leaves the first boss in play for
 * the steps after it. In many checks the game is stopped and the run or the match is ticked by
 * hand, which brings up a chosen moment without waiting for it. The report is written as the last
 * act of Run, after the checks have passed. Screenshots lists the file names in the order Run
 * takes them, so a picture added, dropped or moved in one has to change in the other.
 */
#include "selftest/ModeCapture.h"

#include "controller/CampaignFlow.h"
#include "controller/GameAudio.h"
#include "controller/VexoGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/ArenaCarousel.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/CollectionScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/Openings.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignBoss.h"
#include "match/campaign/PhasePower.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"
#include "match/HitKind.h"
#include "match/MatchPhase.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "match/campaign/CampaignBrick.h"
#include "match/campaign/CampaignRun.h"
#include "online/VexoPlatform.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/ResponsiveLayout.h"
#include "selftest/CampaignLoadoutCheck.h"
#include "selftest/CaptureSteps.h"
#include "selftest/CommandScreensCapture.h"
#include "selftest/HudChecks.h"
#include "selftest/SelfTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

using namespace CaptureSteps;

namespace {

bool Sounding(const engine::AudioSource* source) { return source && source->IsPlaying(); }

// Awaited after a hand-made tick and before looking at the scene: the new frame lets the drawn
// objects follow the simulation, and its end is the point where a screenshot shows them.
engine::Routine FrameAndItsEnd()
{
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
}

// Names a cue for the failure text of VerifyOpeningAudio. Interrupt shares the default branch, so
// a cue value outside the three named ones is also reported as "Interrupt".
std::string CueName(GameHud::LogoCue cue)
{
    switch (cue) {
    case GameHud::LogoCue::Flight:
        return "Flight";
    case GameHud::LogoCue::Bounce:
        return "Bounce";
    case GameHud::LogoCue::Burst:
        return "Burst";
    default:
        return "Interrupt";
    }
}

// The studio's opening plays first, for at least three seconds, and hands over to the logo.
engine::Routine VerifyStudioOpening(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    Openings& opening = hud.Opening();
    SettingsHold settings(game);
    SetReducedMotion(game, false);
    opening.ReplayOpening(false);
    Check(opening.StudioIntroActive() && !opening.TrajectoryIntroActive(),
        "Orvik opening must play before the Vexo Skarn logo");
    // One deadline of 20 seconds covers both waits below, the one for the assembled logo and the
    // one for the end of the opening. A stuck opening therefore fails a check instead of hanging
    // the capture.
    const double deadline = SelfTestHooks::WallClock() + 20.0;
    // Turns the shown frame's index into seconds: at a rate of 30 frames a second, frame 90 would
    // give 3.0. Once the opening is over it gives -1, so an opening that ended early compares as
    // less than three seconds and fails below.
    const auto studioTime = [&opening] {
        return opening.StudioIntroActive() ? double(opening.StudioFrameIndex()) / Openings::StudioFramesPerSecond
                                           : -1.0;
    };

    script.Step("the studio opening");
    while (opening.StudioIntroActive() && studioTime() < 3.0 && SelfTestHooks::WallClock() < deadline)
        co_await engine::NextFrame {};
    // The wait can end because three seconds were reached, the opening stopped or the deadline
    // passed. The last two both leave studioTime() under 3.0 (-1, or the time where it got stuck),
    // so one comparison catches them.
    if (studioTime() < 3.0 || opening.TrajectoryIntroActive())
        throw std::runtime_error(
            fmt::format("Orvik opening did not reach the assembled logo. Active={0}, frameTime={1}, trajectory={2}",
                opening.StudioIntroActive(), studioTime(), opening.TrajectoryIntroActive()));
    script.Shot("intro-00-orvik.png");

    while (opening.StudioIntroActive() && SelfTestHooks::WallClock() < deadline)
        co_await engine::NextFrame {};
    // A timeout fails here too, because the studio opening would still be active. On success the
    // logo opening is left running, and Run waits inside it.
    Check(!opening.StudioIntroActive() && opening.TrajectoryIntroActive(),
        "Vexo Skarn intro did not start after the Orvik opening");
    SelfTest::Passed("VEXO_STUDIO_OPENING_OK video=true trajectoryAfterVideo=true");
}

// The logo's sounds once each in order, the menu music looping on through navigation, and
// each mute switch silencing only what it names.
engine::Routine VerifyOpeningAudio(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    GameAudio& audio = game.Audio();
    const GameAudio::AudioClips& clips = audio.Clips();
    const engine::AudioSource* menuMusic = audio.MenuMusic();
    const engine::AudioSource* intro = audio.IntroAudio();
    Check(menuMusic && menuMusic->Clip() && intro && clips.logoFlight && clips.logoBounce && clips.logoBurst,
        "Opening audio assets missing");
    SettingsHold settings(game);
    SetSound(game, true);
    SetMusic(game, true);

    // The cues are only recorded while the opening plays and judged after it ends. silentCue keeps
    // the first cue that came without sound, so the failure names where the trouble began.
    std::vector<GameHud::LogoCue> cues;
    std::string silentCue;
    const int recorder = hud.Opening().TrajectoryCue.Subscribe([&](GameHud::LogoCue cue) {
        // An interrupt is dropped before both records: it needs no sound of its own and must not
        // disturb the comparison with the expected sequence.
        if (cue == GameHud::LogoCue::Interrupt)
            return;
        // The source is examined inside the callback, at the moment of the cue, so its sound has
        // to be playing by the time this subscriber is called.
        if (!Sounding(intro) && silentCue.empty())
            silentCue = CueName(cue);
        cues.push_back(cue);
    });
    // The recorder holds references to cues, silentCue and intro, so it must be gone before they
    // are. This object is declared after them and is therefore destroyed first, on a failed check
    // as well as on a normal end.
    struct Unsubscribe {
        GameHud& hud;
        int id;
        ~Unsubscribe() { hud.Opening().TrajectoryCue.Unsubscribe(id); }
    } unsubscribe { hud, recorder };

    // Replayed after the recorder is subscribed; the other way round, a cue raised at the very
    // start could be missed and the sequence would look one short.
    hud.Opening().ReplayTrajectoryIntro();
    const double deadline = SelfTestHooks::WallClock() + 8.0;
    script.Step("the logo opening's sounds");
    while (hud.Opening().TrajectoryIntroActive() && SelfTestHooks::WallClock() < deadline)
        co_await engine::NextFrame {};
    Check(silentCue.empty(), "Logo audio did not play for " + silentCue);
    // Comparing the whole list catches a missing cue, a repeated one and a wrong order at once.
    // The two bounces in the middle are intended. An opening still active at the deadline fails on
    // the first half of the condition.
    Check(!hud.Opening().TrajectoryIntroActive()
            && cues
                == std::vector<GameHud::LogoCue> { GameHud::LogoCue::Flight, GameHud::LogoCue::Bounce,
                    GameHud::LogoCue::Bounce, GameHud::LogoCue::Burst },
        "Opening audio cues were missed, duplicated or out of order");
    Check(Sounding(menuMusic) && menuMusic->Loop(), "Menu music did not loop");
    // The playing time is remembered before the menus change. Music that started again on the way
    // would be back near zero, since the two waits add up to just 0.36 seconds.
    const float position = menuMusic->Time();
    hud.ShowModes();
    co_await script.Wait("the modes menu with music", 0.18);
    hud.Modes().ShowStages(1, game.Campaign().State().Rules(), false);
    co_await script.Wait("the stage picker with music", 0.18);

    Check(Sounding(menuMusic) && menuMusic->Time() > position, "Menu music restarted while navigating");
    // Effects are muted first with the music left on, so the check can tell the two switches
    // apart. The frame awaited after each change gives the audio the chance to react before it is
    // looked at.
    SetSound(game, false);
    co_await engine::NextFrame {};
    Check(Sounding(menuMusic) && !Sounding(intro), "Effects mute did not preserve menu music");
    SetMusic(game, false);
    co_await engine::NextFrame {};
    Check(!Sounding(menuMusic), "Music mute did not stop menu music");
    SetSound(game, true);
    SetMusic(game, true);
    game.MainMenu();
    SelfTest::Passed("VEXO_OPENING_AUDIO_OK flight=true bounces=2 supernova=true continuousMenu=true mute=true");
}

// A pointer dragged across the carousel's touch area by `direction` reference pixels.
void SimulateArenaSwipe(GameHud& hud, glm::vec2 direction)
{
    // Sends the carousel the same begin, drag and end calls a finger would cause, all within one
    // frame. The slide that may follow runs over later frames, so callers await SlideRunning
    // before judging where it stopped.
    ArenaCarousel& carousel = hud.Carousel();
    const engine::GameObject* area = carousel.ArenaTouchArea();
    if (!area)
        throw std::logic_error("The arena carousel has no touch area");
    glm::vec2 start(0.0f);
    // The gesture starts at the middle of the touch area, found as the mean of its four canvas
    // corners. Without a RectTransform the start stays at (0, 0).
    if (const auto* rect = area->GetComponent<engine::RectTransform>()) {
        for (glm::vec2 corner : rect->CanvasCorners())
            start += corner;
        start /= 4.0f;
    }
    engine::PointerEventData pointer;
    pointer.PointerId = 0;
    pointer.Position = start;
    pointer.PressPosition = start;
    carousel.BeginArenaDrag(pointer);
    // The distance is given in reference pixels and scaled to the current layout: at a scale of 2,
    // a swipe of -180 moves the pointer 360 pixels to the left. There is a single drag step, so
    // Delta is the whole movement.
    pointer.Position = start + direction * ResponsiveLayout::Current().Scale;
    pointer.Delta = pointer.Position - start;
    carousel.DragArena(pointer);
    carousel.EndArenaDrag(pointer);
}

engine::WaitWhile SlideRunning(const GameHud& hud)
{
    // The condition keeps a reference to the HUD and is asked again while the wait lasts, so the
    // returned wait must not outlive the HUD.
    return engine::WaitWhile { [&hud] { return hud.Carousel().ArenaCarouselMoving(); } };
}

// Swipes through every arena of the carousel and around, then a cancel and a confirm: browsing
// previews the arena on the court without equipping it; only the confirm equips and stores it.
engine::Routine VerifyArenaCarousel(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    ArenaCarousel& carousel = hud.Carousel();
    ArenaPresentation& presentation = *game.Arena();
    const int count = ArenaCatalog::Count;
    // However the check ends, the equipped arena is selected again and the menu shown.
    struct Restore {
        VexoGame& game;
        int arena;
        ~Restore()
        {
            // The arena is selected before the menu is shown, because the menu puts the equipped
            // arena on the court. In the other order the court would show the arena that the
            // confirm step had equipped.
            game.Campaign().State().SelectArena(arena);
            game.MainMenu();
        }
    } restore { game, game.CurrentLoadout().Arena };
    // A copy taken before browsing. The confirm at the end changes the loadout, so the loadout can
    // no longer tell which arena the player started with.
    const int equipped = restore.arena;

    GameHud::Raise(hud.OnArenas);
    HudChecks::ValidateVisibleButtons(hud);
    // 150 reference pixels along the height against 8 across: the sideways part must not be enough
    // to turn the page. The check follows at once, as a refused swipe starts no slide.
    SimulateArenaSwipe(hud, { 8.0f, 150.0f });
    Check(carousel.ArenaPreviewIndex() == equipped && !carousel.ArenaCarouselMoving(),
        "Vertical swipe changed the arena");

    // The first step looks at the equipped arena before a swipe has been made, and each pass ends
    // with one swipe forward, so the loop makes as many swipes as there are arenas and should end
    // where it began. With ten arenas and number 7 equipped, it looks at 7, 8, 9, 0 and so on up
    // to 6.
    for (int step = 0; step < count; ++step) {
        script.Step(fmt::format("carousel step {0}", step));
        co_await SlideRunning(hud);
        co_await engine::EndOfFrame {};
        const int i = (equipped + step) % count;
        const std::string id(ArenaCatalog::All()[size_t(i)].Id);
        // Three places are compared: the carousel's own index, the arena drawn on the court and
        // the equipped loadout. The first two follow the swipe while the third must stay where it
        // was.
        Check(carousel.ArenaPreviewIndex() == i && presentation.ActiveArenaIndex() == i
                && game.CurrentLoadout().Arena == equipped,
            "Arena preview did not match the carousel without changing the equipped arena");
        presentation.ValidateFraming();
        script.Shot("carrossel-" + id + ".png");
        // These arenas are photographed a second time 0.68 seconds later so that the border's
        // movement shows. Screenshots asks the same function, which keeps the list and the files
        // in step.
        if (ModeCapture::HasUpdatedBorderAnimation(i)) {
            co_await script.Wait("carrossel-" + id, 0.68);
            co_await engine::EndOfFrame {};
            script.Shot("carrossel-" + id + "-animacao.png");
        }
        SimulateArenaSwipe(hud, { -180.0f, 0.0f });
    }

    co_await SlideRunning(hud);
    Check(carousel.ArenaPreviewIndex() == equipped, "Arena carousel failed to wrap forward");
    // The count is added before one is taken away so that the result cannot be negative: with ten
    // arenas and number 0 equipped, (0 + 10 - 1) % 10 gives 9.
    const int before = (equipped + count - 1) % count;
    SimulateArenaSwipe(hud, { 180.0f, 0.0f });
    co_await SlideRunning(hud);
    Check(carousel.ArenaPreviewIndex() == before, "Arena carousel failed to swipe backward");
    // Closing the picker without confirming is the cancel. The carousel stands on a different
    // arena at this point, so the check below proves that the court really went back to the
    // equipped one.
    hud.CloseEquipmentPicker();
    co_await engine::EndOfFrame {};

    Check(!carousel.ArenaSelectionOpen() && presentation.ActiveArenaIndex() == equipped
            && game.CurrentLoadout().Arena == equipped,
        "Canceling preview changed the equipped arena");
    GameHud::Raise(hud.OnArenas);
    // The picker opens on the equipped arena again, so one swipe to the right leads to `before`,
    // the arena reached earlier in the same way.
    SimulateArenaSwipe(hud, { 180.0f, 0.0f });
    co_await SlideRunning(hud);
    if (engine::Button* confirm = carousel.ArenaConfirmButton())
        confirm->OnClick.Raise();
    // A missing confirm button is caught here as well, because the selection would still be open.
    // The stored value is read with a default of -1, which matches no arena, so a preference that
    // was not written fails too.
    Check(!carousel.ArenaSelectionOpen() && game.CurrentLoadout().Arena == before
            && engine::Preferences::Default().GetInt("arena", -1) == before,
        "Confirmed carousel selection was not equipped");
    SelfTest::Passed(fmt::format("VEXO_ARENA_CAROUSEL_OK arenas={0}", count));
}

// Every set of the collection vitrine shows its full kit with the court behind it previewing
// the set's arena, while the equipped arena stays equipped; each swap button opens the picker of
// its piece and comes back to the same set.
engine::Routine VerifyCollectionVitrine(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    ArenaPresentation& presentation = *game.Arena();
    // However the check ends, the menu shows again (which puts the equipped arena back on the
    // court).
    struct Restore {
        VexoGame& game;
        ~Restore() { game.MainMenu(); }
    } restore { game };
    const int equipped = game.CurrentLoadout().Arena;

    hud.ShowCollection();
    script.Step("the collection catalogue");
    co_await engine::EndOfFrame {};
    script.Shot("vitrine-catalogo.png");
    // Opens the first set directly; the loop then steps through the others with
    // MoveCollectionVitrine, as browsing does.
    hud.ShowCollectionDetailForCheck(0);

    const int pixelArena = CampaignBoss::PixelPrime.Arena;
    // Indexed by arena and not by set, because the file name carries the arena's id: a second set
    // with the same arena would write over the first picture.
    std::array<bool, ArenaCatalog::Count> photographed {};
    for (int i = 0; i < ArenaCatalog::Count; ++i) {
        const Loadout expected = ModeCapture::VitrineSet(i);
        const std::string id(ArenaCatalog::All()[size_t(expected.Arena)].Id);
        script.Step("vitrine set " + id);
        co_await FrameAndItsEnd();
        HudChecks::ValidateVisibleButtons(hud);
        ModeCapture::ValidateVitrineItems(hud, expected);
        presentation.ValidateVitrineFraming();
        Check(presentation.ActiveArenaIndex() == expected.Arena && game.CurrentLoadout().Arena == equipped,
            "Browsing Vitrine changed the equipped arena");
        // Two sets with the same kit (the first boss's reward is the Nexus Prime set, which is
        // also a set of its own) make the same picture: the first one is kept.
        if (!photographed[size_t(expected.Arena)])
            script.Shot("vitrine-" + id + ".png");
        photographed[size_t(expected.Arena)] = true;
        // This arena gets a second picture after 0.52 seconds, to catch its animation. Screenshots
        // adds the name under the same condition.
        if (expected.Arena == pixelArena) {
            co_await script.Wait("vitrine-" + id + " animated", 0.52);
            co_await engine::EndOfFrame {};
            script.Shot("vitrine-RerivEzidu-animada.png");
        }
        hud.MoveCollectionVitrine(1);
    }

    // The loop has moved once more after its last set, so this steps back by one. Which arena is
    // now on show is read from the HUD and not worked out, and that value is what the pickers are
    // compared with.
    hud.MoveCollectionVitrine(-1);
    const int shown = hud.CollectionVitrineArena();
    const auto& swaps = hud.Collection().VitrineSwapButtons();
    const GameHud::Screens screens = hud.AllScreens();
    // Category 0 is the arena, 1 the paddle and 2 the ball. The arena picker is the carousel, so
    // it must be open and standing on the arena of the shown set; the other two are plain screens
    // that must be active.
    for (int category = 0; category < 3; ++category) {
        engine::Button* swap = swaps[size_t(category)];
        if (!swap)
            throw std::logic_error("The vitrine has no swap button");
        swap->OnClick.Raise();
        const bool opened = category == 0
            ? hud.Carousel().ArenaSelectionOpen() && hud.Carousel().ArenaPreviewIndex() == shown
            : (category == 1 ? screens.paddleSelection : screens.ballSelection)->ActiveInHierarchy();
        Check(opened, "Vitrine opened the wrong item picker");
        hud.CloseEquipmentPicker();
        // Closing a picker has to lead back to the same set. A vitrine that returned to another
        // one would also spoil the next round, which compares against the same `shown`.
        Check(hud.CollectionVitrineOpen() && hud.CollectionVitrineArena() == shown,
            "Vitrine lost its selected collection");
    }

    // The menu is shown here, ahead of the check, because the restoring object acts only when the
    // routine ends, which is too late to verify that the court went back.
    game.MainMenu();
    co_await engine::NextFrame {};
    Check(presentation.ActiveArenaIndex() == equipped, "Vitrine camera did not restore");
    SelfTest::Passed(fmt::format("VEXO_COLLECTION_VITRINE_OK sets={0}", ArenaCatalog::Count));
}

// The running stage, to drive its clock and board by hand. The match owns the run and hands
// out only a read-only view; the run itself is not const.
CampaignRun& DrivenRun(const MatchSimulation& match)
{
    // Returns the run of the stage being played, so it has to be asked for again after another
    // StartCampaign. A training match has no run and ends in the exception.
    const CampaignRun* run = match.Campaign();
    if (!run)
        throw std::logic_error("No campaign stage is running");
    return const_cast<CampaignRun&>(*run);
}

// The themed bricks of every arena on one board of mixed tiers, some of them damaged.
engine::Routine CaptureThemedBricks(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    ArenaPresentation& presentation = *game.Arena();
    SettingsHold settings(game);
    SetReducedMotion(game, false);

    // The board comes from a stage given in the legacy numbering and translated to the current
    // one. With play stopped and the ball at rest, the board does not change while the arenas are
    // swapped around it.
    game.Campaign().Launch().StartCampaign(CampaignLayout::FromLegacyStage(48), PreparationBonus::None);
    game.StopPlay();
    match.SetTestBall({ 0.0f, -4.0f }, { 0.0f, 0.0f });
    auto& bricks = const_cast<std::vector<CampaignBrick>&>(DrivenRun(match).Bricks());
    // The first four bricks become undamaged ones with 2, 3, 4 and 5 health. The size test lets a
    // smaller board pass through without an index beyond its end.
    for (size_t i = 0; i < 4 && i < bricks.size(); ++i)
        bricks[i].health = bricks[i].maxHealth = int(i) + 2;
    // Bricks 6 to 9 get a maximum of 2, 3, 4 and 5 but a single point left; brick 8, for example,
    // gets 8 - 4 = 4. The pictures then show the same four tiers whole and nearly broken.
    for (size_t i = 6; i < 10 && i < bricks.size(); ++i) {
        bricks[i].maxHealth = int(i) - 4;
        bricks[i].health = 1;
    }

    for (int i = 0; i < ArenaCatalog::Count; ++i) {
        // The court and the HUD are dressed separately, and the loadout is left alone. That is why
        // the equipped arena can be read from the loadout after the loop and applied again.
        presentation.ApplyArena(i);
        hud.ConfigureArena(i);
        const std::string id(ArenaCatalog::All()[size_t(i)].Id);
        script.Step("blocos-" + id);
        co_await engine::NextFrame {};
        co_await engine::EndOfFrame {};
        script.Shot("blocos-" + id + ".png");
        // The arena at index 1 alone is photographed again, 0.23 seconds later; Screenshots
        // repeats this condition.
        if (i == 1) {
            co_await script.Wait("blocos-" + id, 0.23);
            co_await engine::EndOfFrame {};
            script.Shot("blocos-" + id + "-animacao.png");
        }
    }
    const int equipped = game.CurrentLoadout().Arena;
    presentation.ApplyArena(equipped);
    hud.ConfigureArena(equipped);
    SelfTest::Passed("VEXO_THEMED_BRICKS_OK");
}

// A property of a drawn object: its own block's value, else its material's.
float DrawnFloat(const engine::Renderer& renderer, std::string_view property)
{
    // A value set on the object's own block overrides the shared material, so it is asked first.
    // That is how two tiles with one material can report different health. With neither a value
    // nor a material the answer is 0.
    if (renderer.PropertyBlock().HasProperty(property))
        return renderer.PropertyBlock().GetFloat(property);
    return renderer.GetMaterial() ? renderer.GetMaterial()->GetFloat(property) : 0.0f;
}

glm::vec4 DrawnVector(const engine::Renderer& renderer, std::string_view property)
{
    if (renderer.PropertyBlock().HasProperty(property))
        return renderer.PropertyBlock().GetVector(property);
    return renderer.GetMaterial() ? renderer.GetMaterial()->GetVector(property) : glm::vec4(0.0f);
}

bool Near(float a, float b)
{
    // The tolerance is the larger of a fixed floor, about 0.00000095, and one millionth of the
    // greater magnitude. Near zero the floor decides; at 100 the numbers may differ by 0.0001.
    return std::abs(a - b)
        <= std::max(std::numeric_limits<float>::epsilon() * 8.0f, 1e-6f * std::max(std::abs(a), std::abs(b)));
}

// A ball of radius 0.17 swept from just under `brick` into its centre, as the main ball.
void HitFromBelow(CampaignRun& run, const CampaignBrick& brick)
{
    // The sweep starts 0.195 below the brick's lower edge, which is 0.025 more than the radius, so
    // the ball begins clear of the brick and meets it from underneath. The contact's results are
    // dropped: callers look at the run for the damage.
    const glm::vec2 centre { brick.bounds.x + brick.bounds.width * 0.5f, brick.bounds.y + brick.bounds.height * 0.5f };
    glm::vec2 corrected(0.0f), normal(0.0f);
    HitKind kind {};
    run.Contact({ centre.x, brick.bounds.y - 0.195f }, centre, 0.17f, false, corrected, normal, kind, true, -1);
}

// A ball of radius 0.17 swept from one unit above `brick` into its centre; true when the contact
// reports a solid obstacle.
bool HitFromAbove(CampaignRun& run, const CampaignBrick& brick)
{
    // The start is measured from the centre, so the ball comes down onto the top of the brick.
    // Both the contact and its kind must agree; whether health was lost is left to the caller to
    // compare.
    const glm::vec2 centre { brick.bounds.x + brick.bounds.width * 0.5f, brick.bounds.y + brick.bounds.height * 0.5f };
    glm::vec2 corrected(0.0f), normal(0.0f);
    HitKind kind {};
    return run.Contact(centre + glm::vec2(0.0f, 1.0f), centre, 0.17f, false, corrected, normal, kind, true, -1)
        && kind == HitKind::Obstacle;
}

// Hits a target from below until it breaks, at most its maximum health times.
void ClearNexusTile(CampaignRun& run, int id)
{
    // The bound on the number of hits makes the loop end even when a hit does no damage. The id
    // serves as an index into the list of bricks, and the brick is looked up anew for each hit.
    for (int i = 0; i < run.Bricks()[size_t(id)].maxHealth && run.Bricks()[size_t(id)].health > 0; ++i)
        HitFromBelow(run, run.Bricks()[size_t(id)]);
}

// The renderer of the drawn tile of brick `id`, when it is shown.
const engine::Renderer* BrickTile(VexoGame& game, int id)
{
    // Finds the tile by the name the scene gives it, which ends in the brick's id: id 12 becomes
    // "Breakable brick 12". The result is null when there is no such object or it has no renderer.
    const engine::GameObject* tile = game.Scene().Find("Breakable brick " + std::to_string(id));
    return tile ? tile->GetComponent<engine::Renderer>() : nullptr;
}

// The Nexus stage: its defence paddles rising one after the other, generators and core that
// only a ball from below can break, then the victory and the scroll into the first boss's
// preparation, where a chosen bonus is applied before the serve.
engine::Routine CaptureNextStageFlow(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    engine::Scene& scene = game.Scene();
    game.StopPlay();
    CampaignRun& run = DrivenRun(match);
    // The run still holds three bricks, the two arms and the core, but they are drawn as objects
    // of their own. The absence of tile 0 shows that they did not also come out as ordinary
    // blocks.
    Check(run.Bricks().size() == 3 && !scene.Find("Breakable brick 0"),
        "Nexus should show generators and paddles without breakable blocks");
    // After a lost life and 0.33 seconds the first paddle must be no more than a faint warning and
    // the second must not exist yet. The later tick of 1.31 seconds, 1.64 in all, is enough for
    // both to be solid.
    run.LoseLife();
    run.Tick(0.33f);
    script.Step("the Nexus defence");
    co_await FrameAndItsEnd();

    // Gives an empty value when the paddle is not in the scene or has no sprite. An empty optional
    // is unequal to 1.0, so the later check for two solid paddles fails on a missing one without a
    // separate test.
    const auto paddleAlpha = [&scene](int i) -> std::optional<float> {
        const engine::GameObject* paddle = scene.Find("Nexus defense paddle " + std::to_string(i));
        const auto* sprite = paddle ? paddle->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? std::optional<float>(sprite->Color().a) : std::nullopt;
    };
    const std::optional<float> first = paddleAlpha(0);
    const bool second = scene.Find("Nexus defense paddle 1") != nullptr;
    if (!first || *first >= 0.5f || second)
        throw std::runtime_error(
            fmt::format("Nexus paddle warning: first alpha={0}, second visible={1}, obstacle count={2}",
                first ? fmt::format("{0}", *first) : std::string(), second, run.Obstacles().size()));
    script.Shot("nexus-raquete-aviso.png");
    run.Tick(1.31f);
    co_await FrameAndItsEnd();

    Check(paddleAlpha(0) == 1.0f && paddleAlpha(1) == 1.0f, "Both solid Nexus defensive paddles should be rendered");
    script.Shot("nexus-duas-raquetes-fase-09.png");
    // Both arms are tried while the core is skipped. The hit from above comes first, because it
    // has to leave the health at its maximum; the hits from below then break the arm, which the
    // core's exposure needs.
    for (int id = 0; id < int(run.Bricks().size()); ++id) {
        if (run.NexusCore() && id == run.NexusCore()->id)
            continue;
        const int before = run.Bricks()[size_t(id)].health;
        Check(HitFromAbove(run, run.Bricks()[size_t(id)]) && run.Bricks()[size_t(id)].health == before
                && before == run.Bricks()[size_t(id)].maxHealth,
            "Nexus arms were vulnerable to descending balls");
        ClearNexusTile(run, id);
    }
    // A quarter of a second after the arms break, the plates are caught half way; 0.4 seconds more
    // shows the core uncovered.
    run.Tick(0.25f);
    co_await engine::EndOfFrame {};

    script.Shot("nexus-placas-abrindo.png");
    run.Tick(0.4f);
    co_await engine::EndOfFrame {};

    script.Shot("nexus-nucleo-exposto.png");
    // Tested apart from the next check because the core is dereferenced right after it.
    if (!run.NexusCore())
        throw std::runtime_error("Nexus core was vulnerable to a descending ball");
    const CampaignBrick& core = *run.NexusCore();
    Check(HitFromAbove(run, core) && !run.Completed(), "Nexus core was vulnerable to a descending ball");
    // One hit from below must finish the stage. The same core has just withstood a hit from above,
    // so the side of the hit makes the difference and not the state of the plates.
    HitFromBelow(run, core);
    Check(run.Completed(), "Stage 9 did not complete");
    // The panel shown depends on the state of the run: a completed one gives the victory panel
    // here, while Run passes one that has lost its lives to photograph the offer to continue.
    hud.ShowCampaignResult(run, false);
    co_await engine::EndOfFrame {};

    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("campaign-victory-popup.png");
    // Motion is switched to full before the next stage is asked for, because the check below
    // insists on having seen the scroll.
    SettingsHold settings(game);
    SetReducedMotion(game, false);
    // The number is copied now, since the request for the next stage puts another run into the
    // match. From there on `next` is used in place of `run` and `core`.
    const int stage = run.Stage();
    GameHud::Raise(hud.OnCampaignNext);
    const double deadline = SelfTestHooks::WallClock() + 6.0;
    bool slideSeen = false;
    script.Step("the scroll to the next stage");
    // Watches frame by frame for the preparation popup and, on the way, for the scroll. The scroll
    // is photographed once, 0.37 seconds after it is first seen. If the popup does not come within
    // six seconds the loop ends and the check fails.
    while (!hud.CampaignFlow().CampaignPreparationOpen() && SelfTestHooks::WallClock() < deadline) {
        co_await engine::NextFrame {};
        if (!slideSeen && hud.CampaignFlow().CampaignSlideOpen()) {
            slideSeen = true;
            co_await script.Wait("the stage scroll", 0.37);
            co_await engine::EndOfFrame {};
            script.Shot("campaign-stage-scroll.png");
        }
    }
    const CampaignRun* next = match.Campaign();
    Check(slideSeen && hud.CampaignFlow().CampaignPreparationOpen() && !game.Playing() && next
            && next->Stage() == stage + 1 && next->IsBoss(),
        "Next campaign stage did not scroll into the bonus popup");
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("campaign-next-free-bonus.png");
    SelfTest::Passed("VEXO_CAMPAIGN_STAGE_SCROLL_OK");

    // The bonus picker is told that there is one OpeningAttack and none of the others, so that the
    // choice works whatever the player really owns. The refresh after the check puts the actual
    // progress back on the HUD.
    hud.Modes().ConfigureCampaignBonuses(
        [](PreparationBonus bonus) { return bonus == PreparationBonus::OpeningAttack ? 1 : 0; },
        game.Campaign().State().HasCampaignPass());
    hud.CampaignFlow().ChoosePreparedBonus(PreparationBonus::OpeningAttack);
    hud.CampaignFlow().BeginPreparedPhase();
    next = match.Campaign();
    // The bonus shows as full energy, 100, while the match is still in its serving phase; a bonus
    // applied after the serve would fail here.
    Check(game.Playing() && match.Phase() == MatchPhase::Serving && next
            && next->Bonus() == PreparationBonus::OpeningAttack && match.Energy() == 100.0f,
        "Prepared campaign bonus was not applied before the serve");
    game.Campaign().State().RefreshCampaignProgressHud();
    SelfTest::Passed("VEXO_NEXUS_DEFENSE_OK warning=true solidPaddles=2 blocks=0");
}

std::string PowerId(PhasePower power) { return std::string(PhasePowerName(power)); }

// The two echo balls of the Trinca Vexo power, in flight.
engine::Routine CaptureTrincaEchoes(const Script& script)
{
    VexoGame& game = script.Game();
    // Copies 0 and 1 are the two echoes, and both must exist before play goes on. Play resumes for
    // just 0.23 seconds to spread the balls, then stops again because the caller moves the clock
    // by hand.
    glm::vec2 echo(0.0f);
    Check(game.Match()->TryGetCopy(0, echo) && game.Match()->TryGetCopy(1, echo),
        "Trinca Vexo did not create two echoes");
    game.ResumePlay();
    co_await script.Wait("the echo balls", 0.23);
    co_await engine::EndOfFrame {};
    script.Shot("trinca-vexo-sombras.png");
    game.StopPlay();
    SelfTest::Passed("VEXO_TRINCA_ECHOES_OK");
}

// The column lightning armed, striking the block column it meets with its own cue.
engine::Routine CaptureColumnStrike(const Script& script, CampaignRun& run)
{
    VexoGame& game = script.Game();
    MatchSimulation& match = *game.Match();
    // Brick 16 is the fifth in the third row of the 4 by 6 board built by CapturePhasePowerIcons
    // (2 * 6 + 4). Its bounds are copied so that the hit cannot change them under this function.
    const CampaignRect b = run.Bricks()[16].bounds;
    // The ball starts 0.6 under the brick's centre and covers 14 * 0.045 = 0.63 in the one tick,
    // enough to reach the underside, which lies 0.25 below the centre.
    match.SetTestBall({ b.x + b.width * 0.5f, b.y + b.height * 0.5f - 0.6f }, { 0.0f, 14.0f });
    match.Tick(0.045f);
    co_await engine::NextFrame {};
    const auto& clip = game.Audio().Clips().columnLightningImpactClip;
    // The audio reports the serial of the strike it last sounded. Its being 1, like the run's own
    // serial, ties the sound to this first strike. The clip is tested here and used again in the
    // closing message.
    Check(run.HitEffect() == PhasePower::RaioDeColuna && run.HitEffectSerial() == 1
            && game.Audio().LastSpecialBrickImpact() == 1 && clip && Sounding(game.Audio().Effects()),
        "Column lightning did not play its cue on the block collision");
    co_await script.Wait("the column lightning", 0.05);
    co_await engine::EndOfFrame {};
    script.Shot("raio-de-coluna-relampago.png");
    SelfTest::Passed(fmt::format("VEXO_COLUMN_LIGHTNING_OK impactAudio=true samples={0}", clip->SampleCount()));
}

// The phase powers: each pick-up drawn falling, caught by the paddle and sounded with its own
// cue, the column lightning arming in silence.
engine::Routine CapturePhasePowerIcons(const Script& script)
{
    VexoGame& game = script.Game();
    MatchSimulation& match = *game.Match();
    SettingsHold settings(game);
    SetSound(game, true);
    game.Campaign().Launch().StartCampaign(CampaignLayout::FromLegacyStage(46), PreparationBonus::None);
    game.StopPlay();
    match.SetTestBall({ 0.0f, -4.0f }, { 0.0f, 0.0f });
    CampaignRun& run = DrivenRun(match);
    auto& bricks = const_cast<std::vector<CampaignBrick>&>(run.Bricks());
    // The stage's own bricks are replaced by four rows of six with ids in reading order, equal to
    // their index. Health runs from 2 to 5 along the diagonals: row 2, column 4 gets (2 + 4) % 4 +
    // 2 = 4. The columns lie at -3.85 to 2.65 and the rows at 5.25 down to 3.24.
    bricks.clear();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j) {
            CampaignBrick brick;
            brick.id = i * 6 + j;
            brick.health = brick.maxHealth = ((i + j) % 4) + 2;
            brick.bounds = CampaignRect::Centered(1.3f * float(j) - 3.85f, 5.25f - 0.67f * float(i), 1.17f, 0.5f);
            bricks.push_back(brick);
        }

    for (int n = 0; n < CampaignRun::StandardPickupCount; ++n) {
        // The first pick-up is reached after 4.1 seconds and the following ones after 9.1 more; a
        // further 0.9 seconds makes it ready to be caught. These steps go to the run alone, so the
        // ball and the paddles stay where they were put.
        run.Tick(n == 0 ? 4.1f : 9.1f);
        run.Tick(0.9f);
        Check(run.PickupReady(), "Phase power was not ready for capture");
        const PhasePower power = run.Pickup();
        script.Step("power " + PowerId(power));
        co_await engine::EndOfFrame {};
        script.Shot("power-" + PowerId(power) + ".png");

        // Lets the pick-up fall in steps of 0.08 seconds to just under -5.23, where the paddle can
        // take it. The loop also ends when the pick-up is gone, and after 1000 steps at the
        // latest, which is 80 seconds of game time.
        for (int i = 0; i < 1000 && run.Pickup() != PhasePower::None && run.PickupPosition().y > -5.23f; ++i)
            run.Tick(0.08f);
        // The paddle is moved under the pick-up and the ball sent upwards, away from it, so the
        // short tick that follows is about the catch alone.
        match.MovePlayer(run.PickupPosition().x, 1.0f);
        match.SetTestBall({ 0.0f, -3.4f }, { 0.0f, 8.0f });
        // Silences effects left over from the previous power. Whatever sounds after the tick then
        // belongs to this catch, and the silence demanded of the column lightning means something.
        game.Audio().StopEffects();
        match.Tick(0.02f);
        co_await engine::NextFrame {};
        Check(run.Pickup() == PhasePower::None && run.LastPower() == power,
            fmt::format("Failed to collect power: {0}", PowerId(power)));
        if (power == PhasePower::RaioDeColuna) {
            Check(!Sounding(game.Audio().Effects()) && run.ArmedPower() == power,
                "Column lightning should arm silently until a block is hit");
            co_await CaptureColumnStrike(script, run);
        } else {
            // It is not enough that something sounds: the clip filed under this power must also
            // carry the power's name, which catches two cues that were swapped.
            const auto found = game.Audio().Clips().pickupClips.find(power);
            Check(found != game.Audio().Clips().pickupClips.end() && found->second
                    && found->second->Name() == PowerId(power) && Sounding(game.Audio().Effects()),
                fmt::format("Collected power did not play its own cue: {0}", PowerId(power)));
        }
        if (power == PhasePower::TrincaVexo)
            co_await CaptureTrincaEchoes(script);
        if (power == PhasePower::RaqueteExpandida)
            run.Tick(8.1f);
    }
    SelfTest::Passed(fmt::format("VEXO_POWER_ICONS_OK pickupAudio={0}", game.Audio().Clips().pickupClips.size()));
}

// The capsule blocks of the standard boards: every tier of every collection drawn with its
// collection's artwork and all its chambers lit, and one chamber going out per hit.
engine::Routine CaptureStandardCampaignBoards(const Script& script)
{
    VexoGame& game = script.Game();
    MatchSimulation& match = *game.Match();
    SettingsHold settings(game);
    SetReducedMotion(game, false);
    // The legacy numbers 8, 18 and so on up to 98 give ten stages, which are translated to the
    // current numbering before they start.
    for (int legacy = 8; legacy <= 98; legacy += 10) {
        const int stage = CampaignLayout::FromLegacyStage(legacy);
        game.Campaign().Launch().StartCampaign(stage, PreparationBonus::None);
        game.StopPlay();
        match.SetTestBall({ 0.0f, -3.0f }, { 0.0f, 0.0f });
        CampaignRun& run = DrivenRun(match);
        const auto& bricks = run.Bricks();
        // Finds the first living brick with the given maximum health, or null. The pointer leads
        // into the run's own list, so it is good while that list stays as it is.
        const auto firstOfTier = [&bricks](int maxHealth) {
            const auto it = std::find_if(bricks.begin(), bricks.end(),
                [maxHealth](const CampaignBrick& b) { return b.maxHealth == maxHealth && b.Alive(); });
            return it == bricks.end() ? nullptr : &*it;
        };
        const CampaignBrick* damaged = firstOfTier(5);
        // The collection's arena index picks the row of the artwork sheet that the tiles must use.
        // It is worked out from the run's own rules, so it follows the layout the stage was built
        // with.
        const int theme
            = CampaignRun::CollectionForStage(stage, run.Rules().bossEvery, run.Rules().layoutVersion).Arena;
        script.Step(fmt::format("the capsules of legacy stage {0}", legacy));
        co_await engine::EndOfFrame {};

        // Tiers 0 to 3 stand for a maximum health of 2 to 5.
        for (int tier = 0; tier < 4; ++tier) {
            const CampaignBrick* brick = firstOfTier(tier + 2);
            const engine::Renderer* tile = brick ? BrickTile(game, brick->id) : nullptr;
            Check(tile && tile->GetMaterial() && tile->GetMaterial()->Shader()
                    && tile->GetMaterial()->Shader()->Name() == "VexoSkarn/CampaignBrick",
                fmt::format("The standard stage has no themed block renderer: {0}", legacy));
            const engine::MaterialPropertyBlock& block = tile->PropertyBlock();
            // The artwork sheet has four columns for the tiers and ten rows for the collections,
            // counted from the top. Tier 2 of collection 3 must start at x = 0.25 * 2 = 0.5 and y
            // = 1 - 0.1 * 4 = 0.6.
            const glm::vec4 region = DrawnVector(*tile, "_ArtworkRegion");
            Check(block.HasProperty("_Artwork") && block.HasProperty("_ChamberMask") && Near(region.x, 0.25f * tier)
                    && Near(region.y, 1.0f - 0.1f * float(theme + 1))
                    && DrawnFloat(*tile, "_Health") == float(brick->maxHealth) && DrawnFloat(*tile, "_Reduced") == 0.0f,
                fmt::format("The themed tier is missing from phase {0}", legacy));
        }
        script.Shot(fmt::format("capsulas-fase-{0:02}.png", legacy));
        Check(damaged != nullptr, fmt::format("The first impact did not extinguish one chamber in phase {0}", legacy));
        // The id outlives the hit, so the brick and its tile are looked up by it afterwards. The
        // brick is one of five health; one hit must leave 4 both in the run and in the value its
        // tile is drawn with.
        const int damagedId = damaged->id;
        HitFromBelow(run, *damaged);
        co_await engine::EndOfFrame {};

        const engine::Renderer* tile = BrickTile(game, damagedId);
        Check(run.Bricks()[size_t(damagedId)].health == 4 && tile && DrawnFloat(*tile, "_Health") == 4.0f,
            fmt::format("The first impact did not extinguish one chamber in phase {0}", legacy));
        // One stage is enough to show the damage: a quarter of a second later it is photographed
        // again, and Screenshots has the same exception.
        if (legacy == 18) {
            run.Tick(0.25f);
            co_await engine::EndOfFrame {};
            script.Shot("capsulas-fase-18-um-impacto.png");
        }
    }
    SelfTest::Passed("VEXO_STANDARD_CAPSULES_OK collections=10 tiers=40 chamberDamage=true");
}

// The Cosmos stage's traffic: two satellites crossing the court and firing, six planets.
engine::Routine CaptureCosmosTraffic(const Script& script)
{
    VexoGame& game = script.Game();
    MatchSimulation& match = *game.Match();
    const int stage = CampaignLayout::FromLegacyStage(19);
    game.Campaign().Launch().StartCampaign(stage, PreparationBonus::None);
    game.StopPlay();
    match.SetTestBall({ 1.5f, -2.8f }, { 0.0f, 0.0f });
    // 21 steps of 0.1 seconds bring the traffic to 2.1 seconds, with the ball lying still. Small
    // steps let it move and fire on the way as it would in play.
    for (int i = 0; i < 21; ++i)
        match.Tick(0.1f);
    script.Step(fmt::format("the traffic of stage {0}", stage));
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};

    int satellites = 0, planets = 0;
    // Planets and satellites share one shader, so they are told apart by what they are drawn with:
    // `_Traffic` at 0 makes a planet. A satellite counts when it is firing and lies within 4.4 of
    // the middle; others with that shader go into neither number.
    for (const auto& object : game.Scene().Objects()) {
        if (!object->ActiveInHierarchy())
            continue;
        const auto* renderer = object->GetComponent<engine::Renderer>();
        if (!renderer || !renderer->Enabled() || !renderer->GetMaterial() || !renderer->GetMaterial()->Shader()
            || renderer->GetMaterial()->Shader()->Name() != "VexoSkarn/CosmosSatellite")
            continue;
        if (DrawnFloat(*renderer, "_Traffic") == 0.0f)
            ++planets;
        else if (DrawnFloat(*renderer, "_Firing") == 1.0f && std::abs(DrawnVector(*renderer, "_Object").x) < 4.4f)
            ++satellites;
    }
    CheckState(satellites == 2 && planets == 6,
        fmt::format("Cosmos should render two crossing satellites and six planets: {0}/{1}", satellites, planets));
    HudChecks::ValidateVisibleButtons(*game.Hud());
    script.Shot(fmt::format("fase-{0}-mundos-de-cobre.png", stage));
    SelfTest::Passed("VEXO_COSMOS_TRAFFIC_OK satellites=2 planets=6");
}

// Looks at the object's own switch and not at its parents', and takes a missing object as off.
bool Enabled(const engine::GameObject* object) { return object && object->ActiveSelf(); }

// The reactor frame's opening (half its width, court units) as its material draws it.
float ReactorExitHalfWidth(VexoGame& game)
{
    // The frame is searched for even when hidden. A missing frame or renderer gives -1, which
    // cannot be taken for a closed frame, since that is drawn with 0.
    const engine::GameObject* frame = game.Scene().FindIncludingInactive("Reator sculpted border");
    const auto* renderer = frame ? frame->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    return renderer ? DrawnFloat(*renderer, "_ReactorExitHalfWidth") : -1.0f;
}

float PanelProgress(const engine::GameObject* panel)
{
    // Gives -1 for a missing panel or renderer. In the piston checks below, 0.5 is the warning and
    // 1.0 the fully extended piston.
    const auto* renderer = panel ? panel->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? DrawnFloat(*renderer, "_Progress") : -1.0f;
}

// The data rescue: a packet the ball carries after touching it, the wall that reflects a
// carrier coming down, the paddle return that saves it into the gauge, and a gate that moves on
// its own.
engine::Routine CapturePixelCircuit(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    engine::Scene& scene = game.Scene();
    SettingsHold settings(game);
    SetReducedMotion(game, false);
    const int stage = CampaignLayout::FromLegacyStage(39);
    game.Campaign().Launch().StartCampaign(stage, PreparationBonus::None);
    game.StopPlay();
    match.SetTestBall({ 0.0f, -3.4f }, { 0.0f, 0.0f });
    const CampaignRun& run = DrivenRun(match);
    script.Step(fmt::format("the data rescue of stage {0}", stage));
    co_await FrameAndItsEnd();

    const engine::GameObject* gate = scene.Find("Pixel gate left");
    const engine::GameObject* packet = scene.Find("Pixel data packet");
    const engine::GameObject* track = scene.Find("Data rescue track");
    const engine::GameObject* summary = scene.Find("Data rescue summary");
    const auto* gateRenderer = gate ? gate->GetComponent<engine::Renderer>() : nullptr;
    const auto* packetRenderer = packet ? packet->GetComponent<engine::Renderer>() : nullptr;
    const auto* trackRect = track ? track->GetComponent<engine::RectTransform>() : nullptr;
    const auto* summaryText = summary ? summary->GetComponent<engine::Text>() : nullptr;
    // The order of the conditions matters, as the later ones dereference what the first ones
    // found. The gate and the packet must share one material, and the track must be at least 400
    // wide because the filled part is measured against it later.
    Check(gateRenderer && packetRenderer && trackRect && summaryText && trackRect->SizeDelta().x >= 400.0f
            && gateRenderer->GetMaterial() && gateRenderer->GetMaterial()->Shader()
            && gateRenderer->GetMaterial()->Shader()->Name() == "VexoSkarn/CircuitPixel"
            && packetRenderer->GetMaterial() == gateRenderer->GetMaterial() && gate->Transform().Parent()
            && gate->Transform().Parent()->Object().Children().size() == 4 && scene.Find("Pixel gate right")
            && !scene.Find("Breakable brick 0"),
        fmt::format("Data Rescue graphics were not rendered in phase {0}", stage));
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot(fmt::format("circuito-pixel-fase-{0}.png", stage));

    const CampaignRect bounds = run.PixelPacketBounds();
    const glm::vec2 packetCentre { bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f };
    // The ball starts 0.93 below the packet and could rise 13 * 0.075 = 0.975 in the tick, so it
    // touches the packet and is sent back down. Touching it must start the transport without
    // adding to the gauge.
    match.SetTestBall({ packetCentre.x, packetCentre.y - 0.93f }, { 0.0f, 13.0f });
    match.Tick(0.075f);
    Check(run.PixelPacketInTransit() && run.PixelProgress() == 0.0f && match.Velocity().y < 0.0f,
        "A packet was credited before the paddle return");
    co_await FrameAndItsEnd();

    Check(scene.Find("Pixel data carrier") && !packet->ActiveInHierarchy(), "The cyan data carrier was not rendered");
    script.Shot("resgate-dados-em-transito.png");
    // Here the ball comes down beside the gap, from 0.58 above the wall and with 0.7 of travel in
    // the tick. It has to bounce up and still hold the packet; losing or crediting it at the wall
    // would fail.
    match.SetTestBall({ 2.9f, run.PixelGate().Height + 0.58f }, { 0.0f, -14.0f });
    match.Tick(0.05f);
    Check(match.Velocity().y > 0.0f && run.PixelPacketInTransit() && run.PixelProgress() == 0.0f,
        "The wall did not reflect the descending data carrier");
    co_await FrameAndItsEnd();

    script.Shot("resgate-dados-rebate-no-muro.png");
    const float gapX = run.PixelGate().GapX;
    // Now the ball drops through the gap, with the paddle waiting at the same x. The fine steps of
    // 0.01 seconds stop as soon as a packet is saved, after 1.05 seconds at the latest.
    match.SetTestBall({ gapX, run.PixelGate().Height + 0.58f }, { 0.0f, -14.0f });
    match.MovePlayer(gapX, 1.0f);
    for (int i = 0; i < 105 && run.PixelPacketsSaved() <= 0; ++i)
        match.Tick(0.01f);
    co_await FrameAndItsEnd();

    const engine::GameObject* saved = nullptr;
    for (const engine::GameObject* child : track->Children())
        if (child->Name() == "Data saved")
            saved = child;
    const auto* savedRect = saved ? saved->GetComponent<engine::RectTransform>() : nullptr;
    const float goal = float(run.PixelPacketGoal());
    // One packet saved out of seven: 1 / 7 is 14 percent, with six left, as the text must say. The
    // filled piece must have a seventh of the track's width, which would be about 57 on a track of
    // 400.
    Check(goal > 0.0f && Near(run.PixelProgress(), 1.0f / goal) && savedRect
            && Near(savedRect->SizeDelta().x, trackRect->SizeDelta().x / goal)
            && summaryText->Value() == "14%  /  FALTAM 6 DADOS",
        "The actual paddle return did not fill one seventh of the data gauge");
    script.Shot("resgate-dados-progresso.png");
    // The positions are copied before the ball is parked and the clock moved on by 1.2 seconds, so
    // the movement found afterwards cannot come from a hit. The gap in the run and the drawn gate
    // are both measured, which catches a wall that moves in the rules but not in the picture.
    const float gateGap = run.PixelGate().GapX;
    const float gateX = gate->Transform().LocalPosition().x;
    const glm::vec3 packetAt = packet->Transform().LocalPosition();
    match.SetTestBall({ 0.0f, -3.4f }, { 0.0f, 0.0f });
    for (int i = 0; i < 12; ++i)
        match.Tick(0.1f);
    co_await FrameAndItsEnd();

    Check(std::abs(run.PixelGate().GapX - gateGap) >= 1.0f
            && std::abs(gate->Transform().LocalPosition().x - gateX) >= 0.4f
            && glm::length(packet->Transform().LocalPosition() - packetAt) >= 0.08f,
        "The wall and packet did not move without a ball impact");
    script.Shot("circuito-pixel-portao-em-movimento.png");
    SelfTest::Passed("VEXO_PIXEL_CIRCUIT_PRESENTATION_OK stage=39 walls=1 carrierBounce=true dataGauge=true");
}

// The reactor escape: three sectors left through the exit, the shutter sliding aside after the
// first, two pistons after the second, and the third exit clearing the stage into the Titan.
engine::Routine CaptureReactorEscape(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    engine::Scene& scene = game.Scene();
    // The escape is the stage just before the one that legacy number 30 translates to, which the
    // end of this check expects to be the Titan.
    game.Campaign().Launch().StartCampaign(CampaignLayout::FromLegacyStage(30) - 1, PreparationBonus::None);
    game.StopPlay();
    match.SetTestBall({ 0.0f, -3.5f }, { 0.0f, 0.0f });
    // The pointer is kept to show that the first two exits go on within the same run: after each,
    // the match must still hold this very run.
    const CampaignRun* run = match.Campaign();
    script.Step("the reactor escape");
    co_await FrameAndItsEnd();

    // The shutter and the pistons start switched off, so the search includes inactive objects. The
    // pointers are used through all three sectors.
    const engine::GameObject* exit = scene.FindIncludingInactive("Reactor exit");
    const engine::GameObject* shutter = scene.FindIncludingInactive("Reactor shutter");
    const engine::GameObject* leftPiston = scene.FindIncludingInactive("Reactor escape piston 0");
    const engine::GameObject* rightPiston = scene.FindIncludingInactive("Reactor escape piston 1");
    Check(exit && shutter && leftPiston && rightPiston && !Enabled(shutter) && !Enabled(leftPiston)
            && !Enabled(rightPiston) && std::abs(ReactorExitHalfWidth(game) - 1.14f) < 1e-4f,
        "Reactor escape should start with a visible opening in an unobstructed arena");
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("fuga-reator-setor-1.png");
    // The ball moves up 12 * 0.09 = 1.08 from 6.04, through the opening at the middle of the
    // frame.
    match.SetTestBall({ 0.0f, 6.04f }, { 0.0f, 12.0f });
    match.Tick(0.09f);
    co_await FrameAndItsEnd();

    Check(run->ReactorExits() == 1 && match.Campaign() == run && match.Phase() == MatchPhase::Serving
            && Enabled(shutter) && !Enabled(leftPiston),
        "The first exit should immediately reveal the shutter and serve again");
    script.Shot("fuga-reator-transicao-1.png");
    match.SetTestBall({ 0.0f, -3.4f }, { 0.0f, 0.0f });
    // A second passes with the ball parked, so that the shutter can slide at least 2.3 to the side
    // and leave the middle open for the next ball.
    for (int i = 0; i < 10; ++i)
        match.Tick(0.1f);
    co_await FrameAndItsEnd();

    Check(
        std::abs(shutter->Transform().LocalPosition().x) >= 2.3f, "The shutter must visibly slide to uncover a route");
    script.Shot("fuga-reator-setor-2.png");
    match.SetTestBall({ 0.0f, 3.75f }, { 0.0f, 12.0f });
    // Small steps are used here because the ball starts lower, at 3.75, and has to pass the
    // shutter's height on its way. The loop stops at the step that counts the exit, so the picture
    // shows the change of sector.
    for (int i = 0; i < 40 && run->ReactorExits() == 1; ++i)
        match.Tick(0.01f);
    co_await FrameAndItsEnd();

    // Both pistons must be present at once but still only announced, with a progress of 0.5. The
    // 1.1 seconds that follow are what the left one needs to become solid and reach across.
    Check(run->ReactorExits() == 2 && match.Campaign() == run && match.Phase() == MatchPhase::Serving
            && !Enabled(shutter) && Enabled(leftPiston) && Enabled(rightPiston) && PanelProgress(leftPiston) == 0.5f,
        "The second exit should swap in the two pistons and start the warning");
    script.Shot("fuga-reator-transicao-2.png");
    match.SetTestBall({ 0.0f, -3.4f }, { 0.0f, 0.0f });
    for (int i = 0; i < 11; ++i)
        match.Tick(0.1f);
    co_await FrameAndItsEnd();

    Check(leftPiston->Transform().LocalScale().x >= 4.9f && PanelProgress(leftPiston) == 1.0f,
        "The solid left piston should visibly extend across the court");
    script.Shot("fuga-reator-setor-3.png");
    match.SetTestBall({ 0.0f, 6.04f }, { 0.0f, 12.0f });
    match.Tick(0.09f);
    Check(run->Completed() && match.Phase() == MatchPhase::Finished,
        "The third exit must finish the reactor escape stage");
    // The same path as after the Nexus stage: the result panel, the request for the next stage,
    // then the wait for its popup, here without a picture of the scroll.
    hud.ShowCampaignResult(*run, false);
    GameHud::Raise(hud.OnCampaignNext);
    const double deadline = SelfTestHooks::WallClock() + 7.0;
    script.Step("the reactor's next stage");
    while (!hud.CampaignFlow().CampaignPreparationOpen() && SelfTestHooks::WallClock() < deadline)
        co_await engine::NextFrame {};

    const CampaignRun* next = match.Campaign();
    // The boss is compared by address with the catalogue's Titan, so another boss with similar
    // values would not do.
    Check(hud.CampaignFlow().CampaignPreparationOpen() && next && next->ThemedBoss() == &CampaignBoss::ReactorTitan
            && !next->IsReactorEscape(),
        "The escape stage did not scroll to the Titan duel");
    co_await FrameAndItsEnd();
    Check(ReactorExitHalfWidth(game) == 0.0f, "The Titan duel must render the normal arena frame");
    script.Shot("reator-transicao-chefe.png");
    SelfTest::Passed("VEXO_REACTOR_ESCAPE_PRESENTATION_OK sectors=3 movingPistons=true titanTransition=true");
}

engine::Routine Run(VexoGame& game)
{
    const Script script(game, ModeCapture::Switch);
    SelfTestHooks& hooks = game.SelfTest();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    CampaignLaunch& launch = game.Campaign().Launch();

    // A report left by an earlier run in the same folder must not pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(hooks.SmokeFile(ModeCapture::ReportFile), ignored);
    const int savedDifficulty = game.Settings().difficulty;
    // The training matches below change the player's difficulty setting. The destructor puts it
    // back when the routine ends, including by a failed check.
    struct DifficultyHold {
        VexoGame& game;
        int saved;
        ~DifficultyHold() { SetDifficulty(game, saved); }
    } difficultyHold { game, savedDifficulty };

    co_await VerifyStudioOpening(script);
    co_await script.Wait("the logo opening", 2.0);

    Check(hud.Opening().TrajectoryLogo() != nullptr, "Trajectory logo assets missing");
    // These moments are set directly with SampleTrajectoryIntro and need no waiting, so the
    // pictures do not depend on the frame rate. The hold on the settings ends with the inner
    // block, before the audio check takes its own.
    const struct {
        float time;
        const char* file;
    } poses[] = { { 0.65f, "intro-01-vexo.png" }, { 1.33f, "intro-02-skarn.png" }, { 1.94f, "intro-03-rebatida.png" },
        { 2.5f, "intro-04-supernova.png" }, { 3.12f, "intro-05-menu.png" } };
    {
        SettingsHold settings(game);
        SetReducedMotion(game, false);
        for (const auto& pose : poses) {
            hud.Opening().SampleTrajectoryIntro(pose.time, false);
            script.Shot(pose.file);
        }
    }
    SelfTest::Passed("VEXO_TRAJECTORY_INTRO_OK");
    co_await VerifyOpeningAudio(script);

    // The required sign-in gate: the back action does not dismiss it.
    game.Platform()->RequireAccount();
    Check(game.Platform()->AccountRequired() && hud.Account().PlatformScreenOpen(), "Account gate did not open");
    GameHud::Raise(hud.OnPlatformClose);
    Check(hud.Account().PlatformScreenOpen(), "Back dismissed the required sign-in");
    co_await engine::EndOfFrame {};
    script.Shot("login-obrigatorio.png");
    // The requirement is lifted before the screen is closed; while it stands, closing is refused,
    // as was just checked.
    hud.Account().RequireAccount(false);
    hud.ClosePlatformScreen();

    launch.StartCampaign(1, PreparationBonus::None);
    co_await script.Wait("stage 1", 2.5);
    game.Pause(true);
    // A paused match must leave the ball where it is: after 0.32 seconds its squared movement has
    // to be under 1e-10, which is a distance of less than 0.00001.
    const glm::vec2 ball = match.Ball();
    co_await script.Wait("the paused stage", 0.32);
    const glm::vec2 moved = match.Ball() - ball;
    Check(
        hud.Match().PauseOpen() && moved.x * moved.x + moved.y * moved.y < 1e-10f, "Pause did not preserve the match");
    script.Shot("partida-pausada.png");
    game.Pause(false);
    game.MainMenu();
    SelfTest::Passed("VEXO_PREVIEW_GATE_PAUSE_OK");
    co_await CampaignLoadoutCheck::VerifyCampaignLoadout(script);
    co_await CommandScreensCapture::CaptureCommandScreens(script);
    co_await VerifyCollectionVitrine(script);
    co_await VerifyArenaCarousel(script);

    ModeCapture::CheckCampaignStock();
    SelfTest::Passed("VEXO_CAMPAIGN_STOCK_OK");

    hud.ShowModes();
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("01-modes.png");
    hud.Modes().ShowStages(1, game.Campaign().State().Rules(), false);
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("02-preparation.png");
    launch.StartCampaign(1, PreparationBonus::ExtraLife);
    co_await script.Wait("stage 1 with an extra life", 2.5);

    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("03-stage-01.png");
    ModeCapture::VerifyMusic(game, "VexoOverdrive");
    Check(!Sounding(game.Audio().MenuMusic()) && !Sounding(game.Audio().IntroAudio()),
        "Opening audio continued into the match");
    // Four lives are the sign that the chosen extra life was applied.
    const CampaignRun* run = match.Campaign();
    Check(
        run && run->Lives() == 4 && !run->IsNexusStage() && !run->Bricks().empty(), "Initial stage or bonus mismatch");
    // The Nexus stage comes right before the first boss, so it is found from the boss's number
    // under the current layout and not written as a constant.
    const int firstBoss = CampaignLayout::BossStage(0, CampaignLayout::Current);
    const int nexus = firstBoss - 1;
    launch.StartCampaign(nexus, PreparationBonus::WidePaddle);
    co_await script.Wait(fmt::format("stage {0}", nexus), 2.5);

    script.Shot(fmt::format("04-stage-{0}.png", nexus));
    // Takes over the Nexus stage just started and ends with the first boss in its serving phase;
    // the boss steps below rely on that.
    co_await CaptureNextStageFlow(script);
    co_await script.Wait(fmt::format("boss stage {0}", firstBoss), 2.0);

    ModeCapture::VerifyMusic(game, "ColisaoCritica");
    game.Pause(true);
    co_await script.Wait("the paused boss", 0.65);
    Check(!Sounding(game.Audio().MatchMusic()), "Boss music did not pause");
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("pause.png");
    game.Pause(false);
    co_await script.Wait("the resumed boss", 0.15);
    ModeCapture::VerifyMusic(game, "ColisaoCritica");
    // Moves the boss's clock ahead by seven seconds in one go to reach the warning. One more
    // second and four returns by the opponent then bring on the special.
    DrivenRun(match).Tick(7.0f);
    co_await engine::NextFrame {};

    script.Shot("05-boss-warning.png");
    DrivenRun(match).Tick(1.0f);
    for (int i = 0; i < 4; ++i)
        DrivenRun(match).OpponentReturned();
    co_await engine::NextFrame {};

    script.Shot("06-boss-special.png");
    // Play stops before three lives are taken from the run, and the result panel is then shown for
    // a run that is lost.
    game.StopPlay();
    for (int i = 0; i < 3; ++i)
        DrivenRun(match).LoseLife();
    hud.ShowCampaignResult(DrivenRun(match), false);
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("07-continue.png");

    launch.StartCampaign(CampaignLayout::StageCount, PreparationBonus::None);
    co_await script.Wait("the last boss", 2.5);
    script.Shot("08-boss-professional.png");
    Check(match.Difficulty() >= 0.82f, "Boss AI did not reach professional tier");
    launch.StartCampaign(CampaignLayout::FromLegacyStage(60), PreparationBonus::None);
    co_await script.Wait("the Solar Sphinx", 3.2);
    run = match.Campaign();
    CheckState(run && run->IsSolarSphinx(), "The Solar Sphinx phase did not activate its boss.");
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("09-areias-de-ra.png");
    // Six seconds are added by hand to the 3.2 already played, which brings up the warning without
    // the wait.
    DrivenRun(match).Tick(6.0f);
    co_await engine::NextFrame {};
    script.Shot("10-esfinge-solar-warning.png");

    for (int tier = 0; tier < int(VexoGame::Tiers.size()); ++tier) {
        // The tier is set before the match starts, because the check expects the new match to have
        // taken it over. The loop leaves the last tier's match running for the music and result
        // checks that follow.
        SetDifficulty(game, tier);
        game.StartMatch();
        Check(match.Difficulty() == VexoGame::Tiers[size_t(tier)], "Training difficulty mismatch");
        co_await script.Wait(fmt::format("training tier {0}", tier), 0.6);
    }
    ModeCapture::VerifyMusic(game, "VexoOverdrive");
    game.StopPlay();
    hud.Match().ShowResult(match);
    HudChecks::ValidateVisibleButtons(hud);
    co_await engine::EndOfFrame {};
    script.Shot("match-result.png");
    game.MainMenu();
    co_await script.Wait("the menu after the match", 0.65);
    Check(!Sounding(game.Audio().MatchMusic()), "Match music continued in the menu");
    Check(Sounding(game.Audio().MenuMusic()), "Menu music did not return from the match");
    SelfTest::Passed("VEXO_MATCH_MUSIC_OK normal=VexoOverdrive boss=ColisaoCritica pause=true menu=true");

    co_await CaptureThemedBricks(script);
    co_await CaptureStandardCampaignBoards(script);
    co_await CapturePhasePowerIcons(script);
    co_await CaptureCosmosTraffic(script);
    co_await CapturePixelCircuit(script);
    co_await CaptureReactorEscape(script);

    // The menu is shown before the report is written and the self test ended. The three steps
    // stand last because the report's presence is the sign that nothing above them failed.
    game.MainMenu();
    hooks.WriteSmokeFile(ModeCapture::ReportFile, ModeCapture::ReportText());
    SelfTest::Passed("VEXO_MODES_SMOKE_OK");
    script.Step("finished");
    hooks.EndSelfTest(0);
}

} // namespace

std::string ModeCapture::ReportText()
{
    // The text is fixed and measures nothing, so it has to be edited by hand when a check or a
    // count changes. The two raw strings join into one JSON object.
    return R"({"modesMenu":true,"campaign":true,"bosses":true,"trainingLevels":4,"visibleButtons":true,)"
           R"("liveArenaCarousel":true,"liveCollectionVitrine":10})";
}

// `equippedArena` must be the arena that is equipped when the capture starts, because the carousel
// pictures begin there.
std::vector<std::string> ModeCapture::Screenshots(int equippedArena)
{
    std::vector<std::string> files { "intro-00-orvik.png", "intro-01-vexo.png", "intro-02-skarn.png",
        "intro-03-rebatida.png", "intro-04-supernova.png", "intro-05-menu.png", "login-obrigatorio.png",
        "partida-pausada.png", "equipamento-do-jogador.png", "comparativo-equipamento.png",
        fmt::format("fase-{0}-equipamento-desbloqueado.png", CampaignLayout::BossStage(0, 3) + 1) };
    for (std::string& name : CommandScreensCapture::Screenshots())
        files.push_back(std::move(name));
    // Repeats the naming of VerifyCollectionVitrine, including the rule that an arena shared by
    // two sets is photographed once.
    files.push_back("vitrine-catalogo.png");
    std::array<bool, ArenaCatalog::Count> photographed {};
    for (int i = 0; i < ArenaCatalog::Count; ++i) {
        const int arena = VitrineSet(i).Arena;
        if (!photographed[size_t(arena)])
            files.push_back("vitrine-" + std::string(ArenaCatalog::All()[size_t(arena)].Id) + ".png");
        photographed[size_t(arena)] = true;
        if (arena == CampaignBoss::PixelPrime.Arena)
            files.push_back("vitrine-RerivEzidu-animada.png");
    }
    for (int step = 0; step < ArenaCatalog::Count; ++step) {
        // The same walk as in VerifyArenaCarousel: with ten arenas and number 3 equipped, the list
        // runs from 3 to 9 and then from 0 to 2.
        const int i = (equippedArena + step) % ArenaCatalog::Count;
        const std::string id(ArenaCatalog::All()[size_t(i)].Id);
        files.push_back("carrossel-" + id + ".png");
        if (HasUpdatedBorderAnimation(i))
            files.push_back("carrossel-" + id + "-animacao.png");
    }
    const int nexus = CampaignLayout::BossStage(0, CampaignLayout::Current) - 1;
    // The order is that of the run and not of the numbers in the names: "pause.png" comes before
    // "05-boss-warning.png" because the boss is paused first.
    for (std::string name :
        { std::string("01-modes.png"), std::string("02-preparation.png"), std::string("03-stage-01.png"),
            fmt::format("04-stage-{0}.png", nexus), std::string("nexus-raquete-aviso.png"),
            std::string("nexus-duas-raquetes-fase-09.png"), std::string("nexus-placas-abrindo.png"),
            std::string("nexus-nucleo-exposto.png"), std::string("campaign-victory-popup.png"),
            std::string("campaign-stage-scroll.png"), std::string("campaign-next-free-bonus.png"),
            std::string("pause.png"), std::string("05-boss-warning.png"), std::string("06-boss-special.png"),
            std::string("07-continue.png"), std::string("08-boss-professional.png"), std::string("09-areias-de-ra.png"),
            std::string("10-esfinge-solar-warning.png"), std::string("match-result.png") })
        files.push_back(std::move(name));
    for (int i = 0; i < ArenaCatalog::Count; ++i) {
        const std::string id(ArenaCatalog::All()[size_t(i)].Id);
        files.push_back("blocos-" + id + ".png");
        if (i == 1)
            files.push_back("blocos-" + id + "-animacao.png");
    }
    for (int legacy = 8; legacy <= 98; legacy += 10) {
        files.push_back(fmt::format("capsulas-fase-{0:02}.png", legacy));
        if (legacy == 18)
            files.push_back("capsulas-fase-18-um-impacto.png");
    }
    // The pick-ups come in the run's fixed order.
    for (const char* name : { "power-TrincaVexo.png", "trinca-vexo-sombras.png", "power-RaioDeColuna.png",
             "raio-de-coluna-relampago.png", "power-RaqueteExpandida.png", "power-BolaRelampago.png" })
        files.push_back(name);
    files.push_back(fmt::format("fase-{0}-mundos-de-cobre.png", CampaignLayout::FromLegacyStage(19)));
    files.push_back(fmt::format("circuito-pixel-fase-{0}.png", CampaignLayout::FromLegacyStage(39)));
    for (const char* name : { "resgate-dados-em-transito.png", "resgate-dados-rebate-no-muro.png",
             "resgate-dados-progresso.png", "circuito-pixel-portao-em-movimento.png" })
        files.push_back(name);
    for (const char* name : { "fuga-reator-setor-1.png", "fuga-reator-transicao-1.png", "fuga-reator-setor-2.png",
             "fuga-reator-transicao-2.png", "fuga-reator-setor-3.png", "reator-transicao-chefe.png" })
        files.push_back(name);
    return files;
}

bool ModeCapture::HasUpdatedBorderAnimation(int index)
{
    // The range is tested before the catalogue is read, so an index outside it gives false.
    if (index < 0 || index >= ArenaCatalog::Count)
        return false;
    const std::string_view id = ArenaCatalog::All()[size_t(index)].Id;
    return id == "RerivEzidu" || id == "MareAbissal" || id == "GrimorioArcano";
}

void ModeCapture::CheckCampaignStock()
{
    // Works on a fresh CampaignProgress of its own, so the player's stock is not involved. The
    // checks share one message, which means a failure does not say which rule broke.
    const std::string failure = "Campaign inventory, reward or pass rules failed";
    CampaignProgress progress;
    Check(!progress.Spend(
              PreparationBonus::ExtraLife | PreparationBonus::WidePaddle | PreparationBonus::OpeningAttack, false),
        failure);
    Check(!progress.Spend(PreparationBonus::ShieldReserve, false), failure);
    Check(!progress.Spend(PreparationBonus::QuickCooldown, false), failure);
    // A refused spend must leave the count at 0 and not push it below.
    Check(progress.Count(PreparationBonus::ExtraLife) == 0, failure);
    Check(progress.RecordClear(1, false) == PreparationBonus::None, failure);
    // The fifth stage pays an extra life on its first clear, and clearing it again pays nothing.
    // The spend that follows proves that the reward really went into the stock.
    Check(progress.RecordClear(5, false) == PreparationBonus::ExtraLife, failure);
    Check(progress.RecordClear(5, false) == PreparationBonus::None, failure);
    Check(progress.Spend(PreparationBonus::ExtraLife, false), failure);
}

void ModeCapture::VerifyMusic(const VexoGame& game, const std::string& expected)
{
    const engine::AudioSource* music = game.Audio().MatchMusic();
    // The tests run from left to right, so the clip's name is read only when there is a source
    // with a clip. Music that plays the right piece without looping fails as well.
    if (!music || !music->IsPlaying() || !music->Loop() || !music->Clip() || music->Clip()->Name() != expected)
        throw std::runtime_error("Expected looping match music: " + expected);
}

// The routine keeps the reference to the game across its waits, so the game has to live until the
// routine is finished.
engine::Routine ModeCapture::Start(VexoGame& game) { return Run(game); }

Loadout ModeCapture::VitrineSet(int index)
{
    const auto& bosses = CampaignBoss::All();
    // The first sets are the bosses' rewards, in the order of the boss list. After them, arena,
    // paddle and ball share one index: with six bosses, set 6 would be arena 6, paddle 6 and ball
    // 6.
    if (index >= 0 && size_t(index) < bosses.size())
        return CampaignGear::RewardFor(*bosses[size_t(index)]);
    return { index, index, index };
}

void ModeCapture::ValidateVitrineItems(const GameHud& hud, const Loadout& expected)
{
    const CollectionScreen& collection = hud.Collection();
    const engine::RawImage* arena = collection.VitrineArena();
    const engine::Text* name = collection.VitrineArenaName();
    const engine::RawImage* paddle = collection.VitrinePaddle();
    const engine::RawImage* ball = collection.VitrineBall();
    // The paddle and the ball are recognised by comparing textures, which relies on loading the
    // same path again giving the same texture. The arena is judged by the name shown beside it;
    // for its picture it is enough to be there.
    const bool shown = hud.CollectionVitrineOpen() && arena && name
        && name->Value() == ArenaCatalog::Get(expected.Arena).Name && paddle && paddle->Texture()
        && paddle->Texture() == engine::Texture2D::Load(PaddleCatalog::Get(expected.Paddle).ArtworkPath()) && ball
        && ball->Texture() && ball->Texture() == engine::Texture2D::Load(BallCatalog::Get(expected.Ball).ArtworkPath());
    CheckState(shown, "Vitrine did not show the expected full collection");
}
