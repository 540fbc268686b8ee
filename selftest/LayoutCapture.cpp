/*
 * Drives the game through a fixed sequence of screens and matches, checking the interface and
 * taking pictures as it goes. Run is the routine behind Start: it fits the window, repeats one
 * tour for each window size, then goes on to the reward, home, command, ability and duel checks.
 * These share one game, HUD and match, so the order of steps matters and a check sets up the state
 * it needs before looking at it. The JSON report is filled along the way and written after the
 * checks. Screenshots lists the pictures by the names the routines use.
 */
#include "selftest/LayoutCapture.h"

#include "controller/CampaignFlow.h"
#include "controller/DesktopWindowSizing.h"
#include "controller/DuelClient.h"
#include "controller/VexoGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeChat.h"
#include "interface/HomeScreen.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/SocialHud.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignLayout.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignBrick.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/ResponsiveLayout.h"
#include "protocol/DuelRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/SocialRecords.h"
#include "selftest/CampaignPreparationCheck.h"
#include "selftest/CaptureSteps.h"
#include "selftest/CommandScreensCapture.h"
#include "selftest/HudChecks.h"
#include "selftest/NavigationChecks.h"
#include "selftest/SelfTest.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

using namespace CaptureSteps;

namespace {

std::string Prefix(const LayoutCapture::WindowSize& size) { return fmt::format("{0}x{1}", size.Width, size.Height); }

nlohmann::ordered_json Rect(const engine::RectFloat& r)
{
    nlohmann::ordered_json json;
    json["x"] = r.X;
    json["y"] = r.Y;
    json["width"] = r.Width;
    json["height"] = r.Height;
    return json;
}

nlohmann::ordered_json Rect(const engine::RectInt& r)
{
    nlohmann::ordered_json json;
    json["x"] = r.X;
    json["y"] = r.Y;
    json["width"] = r.Width;
    json["height"] = r.Height;
    return json;
}

// The work area the start-up window is fitted into. Where the video driver has no usable bounds
// (the offscreen driver has no desktop) the window system's display bounds stand in, and the
// log says so.
engine::RectInt WorkArea()
{
    engine::Window* window = engine::Screen::BoundWindow();
    if (window) {
        // The tests run left to right: a negative display index ends the chain before SDL is asked
        // for its bounds, and the size is looked at only after a successful query. The outcome
        // decides the log line alone; the returned area comes from DesktopWindowSizing either way.
        SDL_Rect usable {};
        const int display = SDL_GetWindowDisplayIndex(window->Native());
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
            engine::Log::Info("The video driver reports no desktop work area; the layout capture uses the display "
                              "bounds the window system reports");
    } else {
        engine::Log::Info("No window: the layout capture uses the screen size as the work area");
    }
    return DesktopWindowSizing::AvailableWorkArea();
}

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

// Averages the four canvas corners, which gives the middle whatever the pivot is: corners at x
// 100, 100, 300 and 300 give 200. An object without a RectTransform yields the origin.
glm::vec2 Centre(const engine::GameObject& object)
{
    glm::vec2 centre(0.0f);
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        for (glm::vec2 corner : rect->CanvasCorners())
            centre += corner;
        centre /= 4.0f;
    }
    return centre;
}

// Screen pixels per reference pixel, taken from the safe-area node as HudChecks does for its taps,
// so drag distances worked out here match those; 1 when the node or its transform is missing.
float ReferenceScale(const GameHud& hud)
{
    const engine::GameObject* safe = hud.Safe();
    const auto* rect = safe ? safe->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->CanvasScale() : 1.0f;
}

void TapPause(GameHud& hud, engine::Button* button)
{
    if (!button)
        throw std::logic_error("The pause card has no such button");
    HudChecks::TapMatchControl(hud, *button, 0.0f);
}

// Finds the glow by its object name among the button's direct children. False covers a hidden
// glow, a missing glow and a missing button, so on its own it does not prove the button is there.
bool ShieldGlowing(const GameHud& hud)
{
    const engine::Button* shield = hud.Match().ShieldButton();
    if (!shield)
        return false;
    for (const engine::GameObject* child : shield->Object().Children())
        if (child->Name() == "Brilho da habilidade pronta")
            return child->ActiveInHierarchy();
    return false;
}

const engine::GameObject* ShieldChild(const GameHud& hud, std::string_view name)
{
    const engine::Button* shield = hud.Match().ShieldButton();
    if (shield)
        for (const engine::GameObject* child : shield->Object().Children())
            if (child->Name() == name)
                return child;
    return nullptr;
}

// The fill of the shield button's charge ring (0 to 1).
float ShieldChargeDisplayed(const GameHud& hud)
{
    const engine::GameObject* ring = ShieldChild(hud, "Anel de recarga");
    const auto* image = ring ? ring->GetComponent<engine::UiImage>() : nullptr;
    // -1 lies outside the fill range, so a missing ring cannot be taken for an empty one, and two
    // such readings fail the cooldown check, which needs the second to be larger.
    return image ? image->FillAmount() : -1.0f;
}

// The rail drawn with its three wells empty: no button, no visor, nothing to press.
bool AbilityWellsEmpty(const GameHud& hud)
{
    const MatchHud& m = hud.Match();
    const engine::RawImage* rail = m.AbilityRailImage();
    const engine::GameObject* visor = m.EnergyLabel() ? &m.EnergyLabel()->Object() : nullptr;
    // The rail itself has to be present, textured and shown, and must not take raycasts. A button
    // or visor passes either by being absent or by being hidden.
    return rail && rail->Texture() && Shown(&rail->Object()) && !rail->RaycastTarget()
        && !(m.CurveButton() && Shown(&m.CurveButton()->Object()))
        && !(m.ShieldButton() && Shown(&m.ShieldButton()->Object())) && !Shown(visor);
}

bool AbilityControlsVisible(const GameHud& hud)
{
    const MatchHud& m = hud.Match();
    const engine::GameObject* visor = m.EnergyLabel() ? &m.EnergyLabel()->Object() : nullptr;
    return m.CurveButton() && Shown(&m.CurveButton()->Object()) && m.ShieldButton()
        && Shown(&m.ShieldButton()->Object()) && Shown(visor) && m.AbilityRailImage()
        && Shown(&m.AbilityRailImage()->Object());
}

// Refreshes the text from the match before reading it, so a check made right after a tap sees the
// present state without waiting for a frame to update the HUD.
const std::string& ShieldStatus(GameHud& hud, const MatchSimulation& match)
{
    hud.Match().RefreshShieldStatus(match);
    return hud.Match().ShieldAvailabilityText();
}

bool Begins(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// The ball still in front of the player's paddle.
void HoldBall(MatchSimulation& match) { match.SetTestBall({ 0.0f, -3.0f }, { 0.0f, 0.0f }); }

// The ball onto the player's paddle and back up: one return.
void OneReturn(MatchSimulation& match)
{
    // One tick moves the ball 14 x 0.02 = 0.28 units down, from -4.9 to -5.18, enough to meet the
    // paddle. The return relies on the paddle standing near x = 0.
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    match.Tick(0.02f);
}

// The abilities of a themed-block stage: ten energy a return, the explosive ball for eighty
// taking one level from each block around the one it strikes, and the shield for sixty.
engine::Routine CheckExplosiveBallControls(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    CampaignLaunch& launch = game.Campaign().Launch();
    // The launched stage starts with 40 energy, which the rally below counts up from and which is
    // too little for either ability.
    launch.LaunchCampaign(101, PreparationBonus::None);
    HoldBall(match);
    Check(match.ExplosiveBallEnabled() && !match.ArmExplosiveBall() && !match.ActivateShield(),
        "The block abilities did not wait for enough energy.");
    for (int i = 0; i < 4; ++i) {
        // Energy runs 50, 60, 70, 80 over the four returns, and the primary ability may become
        // ready only on the last, when i is 3.
        OneReturn(match);
        Check(match.Energy() == 50.0f + 10.0f * float(i) && match.PrimaryAbilityReady() == (i == 3),
            "The block rally did not charge ten energy per paddle return.");
    }
    script.Step("the block abilities");
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};

    Check(AbilityControlsVisible(hud) && ShieldGlowing(hud),
        "The block abilities did not appear ready at eighty energy.");
    script.Shot("quebra-blocos-habilidades.png");
    GameHud::Raise(hud.OnCurve);
    const CampaignRun* run = match.Campaign();
    Check(run && match.Energy() == 0.0f && run->ArmedPower() == PhasePower::BolaExplosiva && !match.ArmExplosiveBall(),
        "The first button did not arm the explosive ball for eighty energy exactly once.");

    // Five test blocks: four around the struck one, one far away. The match owns the run and
    // hands out only a read-only view; the run itself is not const.
    auto& bricks = const_cast<std::vector<CampaignBrick>&>(run->Bricks());
    // The stage's own blocks go, so that the five placed here are the only ones the explosion can
    // reach and their indices are known to the check.
    bricks.clear();
    const glm::vec2 centres[] = { { 0.0f, 2.0f }, { -1.3f, 2.0f }, { 1.3f, 2.0f }, { 0.0f, 2.67f }, { 3.9f, 4.0f } };
    for (const glm::vec2 centre : centres) {
        CampaignBrick brick;
        brick.id = int(bricks.size());
        brick.health = brick.maxHealth = 3;
        brick.bounds = CampaignRect::Centered(centre.x, centre.y, 0.84f, 0.32f);
        bricks.push_back(brick);
    }
    // In 0.035 the ball rises 14 x 0.035 = 0.49, from 1.42 to 1.91, past the struck block's lower
    // edge at 2 - 0.16 = 1.84.
    match.SetTestBall({ 0.0f, 1.42f }, { 0.0f, 14.0f });
    match.Tick(0.035f); // the ball strikes the block at (0, 2)
    const auto& clip = game.Audio().Clips().explosiveBallImpactClip;
    // Five blocks must remain, since three levels less one leaves two and destroys none. The far
    // one keeps its 3, which shows the effect is local, and the serial of 1 shows it fired once.
    Check(run->HitEffect() == PhasePower::BolaExplosiva && run->ArmedPower() == PhasePower::None
            && run->HitEffectSerial() == 1 && game.Audio().LastSpecialBrickImpact() == 1 && clip
            && clip->Name() == "ImplosaoCosmica" && bricks.size() == 5 && bricks[4].health == 3,
        "The block impact did not trigger one local explosion and its audio cue.");
    for (size_t i = 0; i < 4; ++i)
        Check(bricks[i].health == 2, "The explosion did not remove exactly one level per block.");
    HoldBall(match);
    co_await engine::EndOfFrame {};

    script.Shot("bola-explosiva-impacto.png");
    launch.LaunchCampaign(101, PreparationBonus::None);
    for (int i = 0; i < 2; ++i)
        OneReturn(match);
    Check(match.Energy() == 60.0f && match.ActivateShield() && match.Energy() == 0.0f,
        "The block shield did not use sixty energy after two returns.");
    SelfTest::Passed("VEXO_EXPLOSIVE_BALL_OK energyPerHit=10 cost=80 damagePerBlock=1 shieldCost=60 impactAudio=true");
}

// The shield button in every arena: missing energy explained, ready after a return, a dragged
// tap refused, a real tap raising it, and the raised shield saving a missed ball.
engine::Routine CheckShieldControls(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    ArenaHold arenaHold(game);

    game.StartMatch();
    HoldBall(match);
    GameHud::Raise(hud.OnCurve);
    // The match starts with 40 energy and the curve costs those 40, so zero is the exact result of
    // arming it once.
    Check(match.CurveArmed() && match.Energy() == 0.0f, "Training did not arm Burst at the expected energy cost.");

    // Fetched once and used for the rest of the routine, across arenas, campaign launches and a
    // window resize, so the HUD must keep this same button object.
    engine::Button* shield = hud.Match().ShieldButton();
    if (!shield)
        throw std::logic_error("The match HUD has no shield button");
    for (int a = 0; a < ArenaCatalog::Count; ++a) {
        // SelectArena comes before StartMatch so that the new match is played in that arena.
        // Restarting also brings the energy back to 40 from the 4 left by the previous pass.
        game.Campaign().State().SelectArena(a);
        game.StartMatch();
        HoldBall(match);
        script.Step(fmt::format("shield controls in arena {0}", a));
        co_await engine::EndOfFrame {};

        // A tap that must arrive but raise nothing: 40 energy is held, 60 is needed, and the
        // status names the gap of 20.
        HudChecks::TapMatchControl(hud, *shield, 0.0f);
        Check(match.Energy() == 40.0f && match.ShieldTime() <= 0.0f && !ShieldGlowing(hud)
                && AbilityControlsVisible(hud) && ShieldStatus(hud, match).find("FALTAM 20") != std::string::npos,
            fmt::format("Shield did not explain missing energy in arena {0}", a));
        if (a == 0)
            script.Shot("habilidade-sem-energia.png");
        OneReturn(match);
        co_await engine::EndOfFrame {};

        // One return adds 24 here, against ten on a themed-block stage: 40 + 24 = 64, which covers
        // the cost of 60.
        Check(match.Energy() == 64.0f && ShieldGlowing(hud) && Begins(ShieldStatus(hud, match), "PRONTO"),
            "Shield did not become ready after the first rebound");
        // The two drifts bracket the cancel distance: 58 reference pixels must cancel the tap, 33
        // must leave it a tap. The refused one comes first, while the energy is still 64, so the
        // shield does not stay down for want of energy.
        HudChecks::TapMatchControl(hud, *shield, 58.0f);
        Check(match.ShieldTime() <= 0.0f, "Dragging activated the shield");
        HudChecks::TapMatchControl(hud, *shield, 33.0f);
        Check(match.ShieldTime() > 0.0f && match.Energy() == 4.0f && Begins(ShieldStatus(hud, match), "ATIVO"),
            fmt::format("Valid shield tap did not activate in arena {0}", a));

        // At x = 3 the ball is clear of the paddle and falls 14 x 0.03 = 0.42, from -5.9 to -6.32.
        // The shield must turn it upward, be used up by that one save, and keep the opponent at
        // zero.
        match.SetTestBall({ 3.0f, -5.9f }, { 0.0f, -14.0f });
        match.Tick(0.03f);
        Check(match.Velocity().y > 0.0f && match.ShieldTime() == 0.0f && match.OpponentScore() == 0,
            fmt::format("Shield did not save a missed ball in arena {0}", a));
    }

    engine::Screen::SetResolution(348, 754, false);
    co_await script.Wait("the window back to 348x754", 0.45);
    co_await CheckExplosiveBallControls(script);

    // The stage before the first boss is an objective of its own: no ability at all.
    CampaignLaunch& launch = game.Campaign().Launch();
    // BossStage gives the first boss's stage under the current layout, so the number follows the
    // layout instead of being written in.
    const int nexus = CampaignLayout::BossStage(0, CampaignLayout::Current) - 1;
    launch.LaunchCampaign(nexus, PreparationBonus::None);
    OneReturn(match);
    script.Step(fmt::format("abilities on stage {0}", nexus));
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
    // The three activation calls are made besides reading the flag, so the match must refuse the
    // abilities itself, not just hide their buttons.
    Check(!match.MatchAbilitiesEnabled() && !match.ActivateShield() && !match.ArmBurst() && !match.ArmExplosiveBall(),
        "A special objective stage enabled match abilities.");
    Check(AbilityWellsEmpty(hud), "A special objective stage did not show empty ability wells.");

    // The Cosmos boss: both abilities ready after one return.
    launch.LaunchCampaign(40, PreparationBonus::None);
    OneReturn(match);
    script.Step("abilities on the Cosmos boss");
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
    Check(AbilityControlsVisible(hud) && ShieldGlowing(hud), "The boss match did not show ready abilities.");
    script.Shot("habilidades-prontas.png");
    HudChecks::TapMatchControl(hud, *shield, 0.0f);
    Check(match.ShieldTime() > 0.0f && match.Energy() == 4.0f, "Shield did not activate in the Cosmos campaign");
    co_await engine::EndOfFrame {};

    script.Shot("cosmos-escudo-ativo.png");
    match.SetTestBall({ 3.0f, -5.9f }, { 0.0f, -14.0f });
    match.Tick(0.03f); // the shield takes it
    // The returns refill the energy past 60 while the shield is still recharging, so the refused
    // tap below can be put down to the cooldown and not to missing energy.
    for (int i = 0; i < 3; ++i)
        OneReturn(match);
    co_await engine::EndOfFrame {};

    HudChecks::TapMatchControl(hud, *shield, 0.0f);
    Check(match.ShieldTime() <= 0.0f && match.Energy() >= 60.0f && !ShieldGlowing(hud)
            && Begins(ShieldStatus(hud, match), "RECARREGANDO"),
        "Cooldown did not block or explain a second shield activation");
    const float charge = ShieldChargeDisplayed(hud);
    HoldBall(match);
    match.MovePlayer(3.0f, 1.0f); // the paddle out of the ball's way
    // 35 ticks of 0.1 add 3.5 of match time, which must leave the shield part way through its
    // recharge; the 60 further on bring the total to 9.5, by which it must be ready. A change to
    // the cooldown length has to fit between these.
    for (int i = 0; i < 35; ++i)
        match.Tick(0.1f);
    co_await engine::EndOfFrame {};

    const float halfway = ShieldChargeDisplayed(hud);
    Check(!ShieldGlowing(hud) && charge < halfway && halfway < 1.0f,
        "The shield indicator did not progress during cooldown.");
    script.Shot("habilidade-recarregando.png");
    HoldBall(match);
    match.MovePlayer(3.0f, 1.0f);
    for (int i = 0; i < 60; ++i)
        match.Tick(0.1f);
    co_await engine::EndOfFrame {};

    Check(ShieldGlowing(hud), "A fully charged shield did not glow.");
    HudChecks::TapMatchControl(hud, *shield, 0.0f);
    Check(match.ShieldTime() > 0.0f && Begins(ShieldStatus(hud, match), "ATIVO"),
        "Shield did not become available again after cooldown");
    SelfTest::Passed(fmt::format("VEXO_SHIELD_TOUCH_OK arenas={0} campaign=true", ArenaCatalog::Count));
}

// Builds a won run of stage 10 (its boss hit down to nothing) and shows its victory panel with
// a reward line, a waiting coin line and the three reward tiles.
void ShowCampaignRewardSample(GameHud& hud, CampaignRun& run)
{
    for (int i = run.BossMaxHealth(); i > 0; --i)
        run.HitBoss();
    CampaignFlowScreen& flow = hud.CampaignFlow();
    flow.SetCampaignReward(PreparationBonus::WidePaddle, "NEXUS PRIME · equipado");
    hud.ShowCampaignResult(run, false);
    flow.SetStageCoins("Aguardando confirmação do vídeo…", 0, 2);
    // VerifyCampaignRewardLayout passes the same 153, 3 and 65 again and expects no change, so the
    // two calls must be altered together.
    flow.ShowStageRewardIcons(153, 3, 65);
}

// The home screen with a level, pending missions and mail, then its floating chat with two
// messages, collapsed and expanded; then the collection's gallery and one vitrine set. What the
// samples set on the interface is cleared on every way out, and the controller's own campaign
// progress is pushed back.
engine::Routine ShowHomeSamples(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    // The destructor runs when the routine's frame is destroyed, so it covers a failed check as
    // well as the normal end. After a normal end it repeats resets already made.
    struct Cleanup {
        VexoGame& game;
        GameHud& hud;
        ~Cleanup()
        {
            hud.CloseHomeChat();
            hud.Social().SetHomeChatFeed(nullptr);
            hud.SetPlayerProfile(nullptr);
            hud.Home().SetMissionNotification(0);
            hud.Home().SetMailNotification(0);
            game.Campaign().State().RefreshCampaignProgressHud();
        }
    } cleanup { game, hud };

    hud.Modes().SetCampaignProgress(1, 0, game.Campaign().State().Rules(), 0);
    PlayerProgress profile;
    profile.xp = 50;
    profile.level = 2;
    profile.nextLevelXp = 200;
    hud.SetPlayerProfile(&profile);
    hud.Home().SetMissionNotification(3);
    hud.Home().SetMailNotification(2);
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("home-rewards.png");
    game.Campaign().State().RefreshCampaignProgressHud();

    std::vector<VexoChatMessage> feed(2);
    feed[0].id = "qa-1";
    feed[0].fromName = "Luna";
    feed[0].message = "Alguém para um duelo?";
    feed[1].id = "qa-2";
    feed[1].fromName = "Vega";
    feed[1].message = "Bora, acabei de sair da campanha.";
    hud.Social().SetHomeChatFeed(&feed);
    // This call also does the opening: it shows the chat if it is closed, and the later call with
    // true taps the expand button. The collapsed picture therefore has to come first.
    LayoutCapture::VerifyHomeChatLayout(hud, false);
    script.Step("the collapsed home chat");
    co_await engine::EndOfFrame {};
    script.Shot("home-chat-popup.png");
    LayoutCapture::VerifyHomeChatLayout(hud, true);
    script.Step("the expanded home chat");
    co_await engine::EndOfFrame {};
    script.Shot("home-chat-expanded.png");

    hud.CloseHomeChat();
    hud.Social().SetHomeChatFeed(nullptr);
    hud.SetPlayerProfile(nullptr);
    hud.Home().SetMissionNotification(0);
    hud.Home().SetMailNotification(0);
    hud.ShowCollection();
    script.Step("the collection gallery");
    co_await engine::EndOfFrame {};
    script.Shot("collection-gallery.png");
    hud.ShowCollectionDetailForCheck(10);
    script.Step("a collection set");
    co_await engine::EndOfFrame {};
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("collection-detail.png");
    game.MainMenu();
    co_await engine::EndOfFrame {};
}

// The match HUD of server-run matches, driven by the duel client's own message handler: the
// weekly challenge shows empty ability wells; a duel shows both abilities and the visor, its
// pause card leaves the match running, and its exit button leaves the duel.
engine::Routine CheckDuelHud(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    DuelClient* duel = game.Duel();
    if (!duel)
        throw std::logic_error("The game has no duel client");
    // However the check ends, no duel is left behind it.
    struct Cleanup {
        VexoGame& game;
        ~Cleanup()
        {
            if (game.Duel() && game.Duel()->Duel())
                game.CancelDuel();
        }
    } cleanup { game };

    // A hand-made start message takes the place of one from the server, so the HUD is reached
    // through the client's own handler without a connection.
    DuelMessage start;
    start.type = "start";
    start.challenge = true;
    duel->HandleDuel(start);
    script.Step("the weekly challenge HUD");
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
    Check(!match.MatchAbilitiesEnabled() && AbilityWellsEmpty(hud),
        "The weekly challenge did not show empty ability wells.");

    // The same message is sent again with the challenge flag off; the challenge is not cancelled
    // first, so this start has to take over from it.
    start.challenge = false;
    duel->HandleDuel(start);
    script.Step("the duel HUD");
    co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
    Check(match.BurstEnabled() && AbilityControlsVisible(hud),
        "Online duels did not show both abilities and the energy visor.");
    TapPause(hud, hud.Match().PauseButton());
    // Unlike the pause in Run, the card must open with Paused() still false, since the duel goes
    // on.
    Check(
        duel->Duel() && !game.Paused() && hud.Match().PauseOpen(), "Online match menu did not leave the duel running");
    co_await engine::EndOfFrame {};

    TapPause(hud, hud.Match().ResumeButton());
    Check(!hud.Match().PauseOpen() && duel->Duel(), "Online Continue did not close the menu");
    co_await engine::EndOfFrame {};
    TapPause(hud, hud.Match().PauseButton());
    co_await engine::EndOfFrame {};

    TapPause(hud, hud.Match().ExitMatchButton());
    Check(!duel->Duel() && !game.Playing() && !hud.Match().PauseOpen(), "Exit did not leave the online match");
}

engine::Routine Run(VexoGame& game)
{
    const Script script(game, LayoutCapture::Switch);
    SelfTestHooks& hooks = game.SelfTest();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    ArenaPresentation& arena = *game.Arena();

    // A report left by an earlier run in the same folder must not pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(hooks.SmokeFile(LayoutCapture::ReportFile), ignored);

    // Only the script's own taps reach the widgets from here on.
    if (engine::EventSystem* events = engine::EventSystem::Current())
        events->SetPointerInputEnabled(false);
    nlohmann::ordered_json report;
    // Stays false until the checks below have ended; the report is written after it turns true, so
    // a run that stops early writes none here.
    report["completed"] = false;
    ArenaHold arenaHold(game);
    // The arena is set in three places that must agree: the campaign state, the court presentation
    // and the HUD. The end of the routine sets the three back to the arena saved in arenaHold.
    game.Campaign().State().SelectArena(1);
    arena.ApplyArena(1);
    hud.ConfigureArena(1);
    co_await script.Wait("start-up", 1.0);

    co_await DesktopWindowSizing::FitAtStartup();
    const engine::RectInt workArea = WorkArea();
    report["startupWidth"] = engine::Screen::Width();
    report["startupHeight"] = engine::Screen::Height();
    report["workArea"] = Rect(workArea);
    Check(LayoutCapture::FitsWorkArea(engine::Screen::Width(), engine::Screen::Height(), workArea),
        "Initial window exceeds desktop work area");

    nlohmann::ordered_json cases = nlohmann::ordered_json::array();
    for (const LayoutCapture::WindowSize& size : LayoutCapture::WindowSizes) {
        const std::string prefix = Prefix(size);
        game.StartMatch();
        // In one tick the ball goes 10 x 0.02 = 0.2 up, from 6.55 to 6.75, and scores. That point
        // is a marker: a match restarted by the resize would show 0 instead of 1.
        match.SetTestBall({ 0.0f, 6.55f }, { 0.0f, 10.0f });
        match.Tick(0.02f); // the player scores once
        engine::Screen::SetResolution(size.Width, size.Height, false);
        co_await script.Wait("resizing to " + prefix, 0.6);
        if (engine::Screen::Width() != size.Width || engine::Screen::Height() != size.Height) {
            engine::Screen::SetResolution(size.Width, size.Height, false);
            co_await script.Wait("resizing to " + prefix + " again", 0.4);
        }

        Check(match.PlayerScore() == 1, "Window resizing restarted the match");
        arena.ValidateFraming();
        HudChecks::ValidateVisibleButtons(hud);
        LayoutCapture::ValidateAbilityTouch(hud);
        co_await script.Wait("checking " + prefix, 1.4);

        script.Shot(prefix + "-game.png");
        TapPause(hud, hud.Match().PauseButton());
        Check(game.Paused() && hud.Match().PauseOpen(), "Pause button did not pause the match");
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-pause.png");
        // Resumes once before leaving, so that Continue and Exit are both tried from an open card;
        // the card is reopened below because Exit sits on it.
        TapPause(hud, hud.Match().ResumeButton());
        Check(game.Playing() && !game.Paused() && !hud.Match().PauseOpen(), "Continue did not resume the match");
        co_await engine::EndOfFrame {};

        TapPause(hud, hud.Match().PauseButton());
        co_await engine::EndOfFrame {};

        TapPause(hud, hud.Match().ExitMatchButton());
        Check(!game.Playing() && !hud.Match().PauseOpen() && hud.IsPreMatchScreen(),
            "Exit did not return to the main menu");
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-menu.png");
        hud.ShowModes();
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-modos.png");
        hud.Modes().ShowStages(game.UnlockedStage(), game.Campaign().State().Rules(), false);
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-fases.png");
        game.MainMenu();
        GameHud::Raise(hud.OnArenas);
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-arenas.png");
        GameHud::Raise(hud.OnPaddles);
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-paddles.png");
        GameHud::Raise(hud.OnSkin);
        HudChecks::ValidateVisibleButtons(hud);
        script.Shot(prefix + "-balls.png");

        const ResponsiveLayout::Fit fit = ResponsiveLayout::Current();
        nlohmann::ordered_json layoutCase;
        layoutCase["requestedWidth"] = size.Width;
        layoutCase["requestedHeight"] = size.Height;
        layoutCase["width"] = engine::Screen::Width();
        layoutCase["height"] = engine::Screen::Height();
        layoutCase["safeArea"] = Rect(fit.SafeArea);
        layoutCase["content"] = Rect(fit.Content);
        layoutCase["playArea"] = Rect(fit.PlayArea);
        cases.push_back(layoutCase);
    }
    report["cases"] = cases;

    game.MainMenu();
    // A local of the coroutine lives in its frame across the waits, so the run is still there
    // while the reward panel is showing.
    CampaignRun rewardRun(10, CampaignRules {}, PreparationBonus::None);
    ShowCampaignRewardSample(hud, rewardRun);
    co_await engine::EndOfFrame {};
    LayoutCapture::VerifyCampaignRewardLayout(hud);
    HudChecks::ValidateVisibleButtons(hud);
    co_await script.Wait("the campaign reward panel", 0.65);
    script.Shot("campaign-reward-layout.png");
    game.MainMenu();
    co_await NavigationChecks::VerifyHomeRoutes(hud, VexoGame::PvpEnabled);

    co_await ShowHomeSamples(script);
    co_await CampaignPreparationCheck::VerifyHomeCampaignPreparation(script);
    co_await CommandScreensCapture::CaptureCommandScreens(script);
    co_await CheckShieldControls(script);
    co_await CheckDuelHud(script);

    game.MainMenu();
    game.Campaign().State().SelectArena(arenaHold.Saved());
    game.SetCourtArena(arenaHold.Saved());
    hud.ConfigureArena(arenaHold.Saved());
    report["completed"] = true;
    SelfTest::WriteReport(game, LayoutCapture::ReportFile, report);
    SelfTest::Passed(fmt::format("VEXO_LAYOUT_OK cases={0}", cases.size()));
    co_await script.Wait("the report", 0.5);

    script.Step("finished");
    hooks.EndSelfTest(0);
}

} // namespace

// Keeps 32 pixels of width and 48 of height free: a 1920x1080 work area admits at most 1888x1032.
// An empty work area gives negative limits, so no window fits.
bool LayoutCapture::FitsWorkArea(int width, int height, engine::RectInt workArea)
{
    return width > 0 && height > 0 && width <= workArea.Width - 32 && height <= workArea.Height - 48;
}

std::vector<std::string> LayoutCapture::Screenshots()
{
    std::vector<std::string> files;
    // These eight suffixes repeat the ones Run writes, in its order: a picture added or renamed
    // there has to be changed here too.
    for (const WindowSize& size : WindowSizes)
        for (const char* screen : { "game", "pause", "menu", "modos", "fases", "arenas", "paddles", "balls" })
            files.push_back(Prefix(size) + "-" + screen + ".png");
    for (const char* name :
        { "campaign-reward-layout.png", "home-rewards.png", "home-chat-popup.png", "home-chat-expanded.png",
            "collection-gallery.png", "collection-detail.png", "fase-101-escolher-bonus.png" })
        files.push_back(name);
    // The command screens photograph the collection's detail again, under the same name.
    for (const std::string& name : CommandScreensCapture::Screenshots())
        if (std::find(files.begin(), files.end(), name) == files.end())
            files.push_back(name);
    // Taken by CheckShieldControls and CheckExplosiveBallControls, in this order; the two block
    // pictures come second and third because that check runs inside the first.
    for (const char* name :
        { "habilidade-sem-energia.png", "quebra-blocos-habilidades.png", "bola-explosiva-impacto.png",
            "habilidades-prontas.png", "cosmos-escudo-ativo.png", "habilidade-recarregando.png" })
        files.push_back(name);
    return files;
}

engine::Routine LayoutCapture::Start(VexoGame& game) { return Run(game); }

// Brings the chat into the wanted state, then measures it. It opens a closed chat and taps the
// expand button only when the state differs, because the button toggles and a needless tap would
// undo it.
void LayoutCapture::VerifyHomeChatLayout(GameHud& hud, bool expanded)
{
    HomeChat& chat = hud.Social().Home();
    if (!chat.Open())
        hud.Social().ShowHomeChat();
    if (chat.Expanded() != expanded) {
        if (!chat.ExpandButton())
            throw std::logic_error("The home chat has no expand button");
        HudChecks::TapMatchControl(hud, *chat.ExpandButton(), 0.0f);
    }
    engine::Canvas::ForceUpdateCanvases();
    // The scroll's own viewport is preferred; failing that, the parent of the item list stands in.
    // With neither, the height stays 0 and the size check fails.
    const engine::ScrollRect* scroll = chat.Messages().scroll;
    const engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!viewport && chat.Messages().items && chat.Messages().items->Parent())
        viewport = chat.Messages().items->Parent()->GetComponent<engine::RectTransform>();
    const float height = viewport ? viewport->Size().y : 0.0f;
    CheckState(chat.Open() && chat.Expanded() == expanded && height >= (expanded ? 1100.0f : 330.0f),
        "The home chat did not resize.");
    HudChecks::ValidateVisibleButtons(hud);
}

// Follows the victory widgets from top to bottom, then checks the panel and the last action, and
// finally the reward icons' animation. The panel must already be filled by
// ShowCampaignRewardSample.
void LayoutCapture::VerifyCampaignRewardLayout(GameHud& hud)
{
    engine::Canvas::ForceUpdateCanvases();
    CampaignFlowScreen& flow = hud.CampaignFlow();
    // Positions go down from 0 as negatives. A widget at 0 with height 120 puts `bottom` at -120,
    // so the next one has to start at -120 or lower; touching is allowed. Hidden widgets take no
    // room.
    float bottom = 0.0f;
    for (engine::GameObject* widget : flow.VictoryStack()) {
        if (!widget || !widget->ActiveSelf())
            continue;
        const auto* rect = widget->GetComponent<engine::RectTransform>();
        if (!rect)
            continue;
        const float top = rect->AnchoredPosition().y;
        CheckState(top <= bottom, "Campaign results overlap.");
        bottom = top - rect->SizeDelta().y;
    }
    const engine::GameObject* panel = flow.VictoryPanel();
    const auto* panelRect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    // back() needs a stack that is not empty. The panel must be at least as tall as the stack is
    // deep: a `bottom` of -900 asks for 900.
    const engine::GameObject* home = flow.VictoryStack().back();
    const auto* homeRect = home ? home->GetComponent<engine::RectTransform>() : nullptr;
    CheckState(panelRect && homeRect && panelRect->SizeDelta().y >= -bottom && homeRect->SizeDelta().y >= 100.0f,
        "Campaign result actions do not fit.");

    CampaignFlowScreen::RewardIcons& icons = flow.StageRewardIcons();
    const float shownAt = icons.shownAt;
    flow.ShowStageRewardIcons(153, 3, 65);
    CheckState(icons.shownAt == shownAt, "An unchanged settlement restarted the animation.");

    // Tiles with no amount or no icon are skipped. At rest y must be exactly -20; before the
    // animation it must be lower. A tile without a transform reads as 0 and fails both ways.
    const auto iconsAt = [&icons](bool resting) {
        for (size_t i = 0; i < icons.icons.size(); ++i) {
            if (icons.amounts[i] <= 0 || !icons.icons[i])
                continue;
            const auto* rect = icons.icons[i]->Object().GetComponent<engine::RectTransform>();
            const float y = rect ? rect->AnchoredPosition().y : 0.0f;
            if (resting ? y != -20.0f : y >= -20.0f)
                return false;
        }
        return true;
    };
    // Sampling at chosen times checks both ends of the animation without waiting for it; the
    // second sample, at 1, leaves the icons at rest.
    CampaignFlowScreen::SampleRewardIcons(icons, 0.0f, false);
    CheckState(iconsAt(false), "Reward icons did not start below their resting position.");
    CampaignFlowScreen::SampleRewardIcons(icons, 1.0f, false);
    CheckState(iconsAt(true), "Reward icons did not reach their resting position.");
}

// Checks that the paddle lane and the ability buttons keep apart, and how far a finger may slide
// on a button. It sends drag events but no click, so no tap is completed on the running match.
void LayoutCapture::ValidateAbilityTouch(const GameHud& hud)
{
    engine::Canvas::ForceUpdateCanvases();
    const MatchHud& m = hud.Match();
    const engine::GameObject* lane = m.PaddleLane();
    const auto* laneRect = lane ? lane->GetComponent<engine::RectTransform>() : nullptr;
    const auto* laneImage = lane ? lane->GetComponent<engine::Graphic>() : nullptr;
    const glm::vec2 laneCentre = lane ? Centre(*lane) : glm::vec2(0.0f);
    // The corner loop below relies on laneRect having been tested here. An image on the lane is
    // optional but must not take raycasts, or it could receive touches meant for other widgets.
    Check(laneRect && ResponsiveLayout::AllowsPaddleInput(laneCentre) && !m.TouchStartsOnAbility(laneCentre)
            && !(laneImage && laneImage->RaycastTarget()),
        "The paddle lane must accept a drag without hitting the ability buttons.");

    // The court's bottom edge on screen (y upward), for the arena the HUD is dressed for.
    const int deck = m.CourtArena();
    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(deck);
    // From the middle of the play area, down by half the court's height turned into pixels. With a
    // play area from y 100, 800 high, the middle is 500; a half height of 6 at 0.02 units a pixel
    // is 300, so the edge lies at 200.
    const float courtBottom
        = fit.PlayArea.Y + fit.PlayArea.Height * 0.5f - ArenaBorderVisual::HalfSize(deck).y / fit.WorldUnitsPerPixel.y;
    for (glm::vec2 corner : laneRect->CanvasCorners())
        Check(corner.y < courtBottom && ResponsiveLayout::AllowsPaddleInput(corner) && !m.TouchStartsOnAbility(corner),
            "The full paddle lane must remain clear of the enlarged court and ability targets.");

    const float scale = ReferenceScale(hud);
    const engine::EventSystem* events = engine::EventSystem::Current();
    const float dragThreshold = events ? float(events->PixelDragThreshold()) : 0.0f;
    for (engine::Button* button : { m.CurveButton(), m.ShieldButton() }) {
        // A button not on screen is passed over, so a match without abilities does not fail here.
        if (!button || !button->Object().ActiveInHierarchy())
            continue;
        engine::GameObject& target = button->Object();
        const glm::vec2 centre = Centre(target);
        const auto* rect = target.GetComponent<engine::RectTransform>();
        Check(m.TouchStartsOnAbility(centre) && rect && rect->Size().y >= 120.0f,
            "The ability button must have an enlarged touch target.");

        // The events go straight to the button, without the raycast TapMatchControl makes. One
        // data object serves both drags, and the handler answers through its EligibleForClick
        // flag.
        engine::PointerEventData data;
        data.PointerId = -100;
        data.Button = 0;
        data.Position = centre;
        data.PressPosition = centre;
        data.EligibleForClick = true;
        data.PointerPress = &target;
        data.PointerDrag = &target;
        // PressPosition stays at the centre, so the distance dragged is 1 pixel: a slight finger
        // movement that must not lose the tap.
        data.Position = centre + glm::vec2(1.0f, 0.0f);
        engine::EventSystem::Execute(&target, engine::PointerEventType::Drag, data);
        Check(data.EligibleForClick, "An incidental touch movement canceled the ability tap.");
        // Just past both limits together: the HUD's threshold scaled to screen pixels, the event
        // system's own in pixels, and one more. With a threshold of, say, 40, a scale of 0.5 and
        // 10 from the event system, the drag is 31.
        data.Position = centre + glm::vec2(MatchHud::AbilityDragThreshold * scale + dragThreshold + 1.0f, 0.0f);
        engine::EventSystem::Execute(&target, engine::PointerEventType::Drag, data);
        Check(!data.EligibleForClick, "Dragging an ability button must cancel the tap.");
    }
}
