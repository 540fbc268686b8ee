/*
 * Plays the game through a sweep of arenas as one coroutine: it raises the HUD's own callbacks or
 * places the ball by hand, waits for the game to run on, then checks what the match and the arena
 * presentation report and takes a picture. The presentation's counters add up over the whole run,
 * so checks inside a pass compare with a value read shortly before or with a minimum that grows by
 * pass. The loadout and the reduced setting are saved first and put back once the last scripted
 * moment is over, and only then are the totals checked and the report written.
 */
#include "selftest/RuntimeSmoke.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/Preferences.h"
#include "engine/render/Texture.h"
#include "interface/EquipmentPickers.h"
#include "interface/GameHud.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"
#include "selftest/CaptureSteps.h"
#include "selftest/HudChecks.h"
#include "selftest/SelfTest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

using namespace CaptureSteps;

namespace {

// A key that was never stored reads as -1. Catalog indices start at 0, so a choice that was not
// saved cannot pass for the choice of the first entry.
int Preference(const char* key) { return engine::Preferences::Default().GetInt(key, -1); }

// The curve shot armed on the match, with the preparation the court shows when a shot is armed
// (the player's request arms the Burst, which flies straight and fast instead of bending).
void ArmCurve(VexoGame& game)
{
    MatchSimulation& match = *game.Match();
    // The match may refuse to arm, and then no preparation is shown. The refusal is not returned
    // to the caller, which has to look at CurveArmed or CurveActive afterwards.
    if (match.ArmCurve())
        game.Arena()->PrepareCurve({ match.PlayerX(), -MatchSimulation::PaddleY }, game.Settings().reduced);
}

// The ordered JSON type keeps keys in the order they are inserted, so the order of these lines is
// the order in the report.
nlohmann::ordered_json Counters(const AbilityEffects::Counters& c)
{
    nlohmann::ordered_json json;
    json["preparations"] = c.preparations;
    json["curveLaunches"] = c.curveLaunches;
    json["shieldActivations"] = c.shieldActivations;
    json["shieldImpacts"] = c.shieldImpacts;
    json["reducedImpacts"] = c.reducedImpacts;
    return json;
}

} // namespace

void RuntimeSmoke::SetupShieldFeedbackTest(VexoGame& game)
{
    game.StartMatch();
    MatchSimulation& match = *game.Match();
    // The ball starts just before the paddle at 14 units per second, so one tick of 0.02 s carries
    // it 0.28 units, from -4.9 to about -5.18. Ticking by hand makes the return happen inside this
    // call: without its 24 energy the match would hold 40, too little for a shield that costs 60.
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    match.Tick(0.02f); // the ball meets the player's paddle
    GameHud::Raise(game.Hud()->OnShield);
    // 40 at the serve, plus 24 for the return, less the shield's 60.
    Check(match.ShieldTime() > 0.0f && match.Energy() == 4.0f, "Shield activation must consume its normal energy cost");
    // Sends the ball up and away from the player's side, so the shield stays unspent until the
    // caller places a ball against it.
    match.SetTestBall({ 0.0f, 1.0f }, { 0.0f, 7.2f });
}

// The routine table holds plain functions that take only the game, so this form fixes the number
// of arenas to the whole catalog.
engine::Routine RuntimeSmoke::Start(VexoGame& game) { return Run(game, ArenaCatalog::Count); }

// The references to the HUD, the arena presentation and the match are held across every co_await,
// so those objects must stay the same ones for the whole run, through each StartMatch and
// MainMenu.
engine::Routine RuntimeSmoke::Run(VexoGame& game, int arenas)
{
    SelfTestHooks& hooks = game.SelfTest();
    const Script script(game, Switch);
    GameHud& hud = *game.Hud();
    ArenaPresentation& arena = *game.Arena();
    MatchSimulation& match = *game.Match();

    // A report left by an earlier run in the same folder must not pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(hooks.SmokeFile(ReportFile), ignored);

    // Read before the sweep, because every choice made in it also overwrites the stored
    // preference; the values go back into the campaign state at the end.
    const int savedArena = game.CurrentLoadout().Arena;
    const int savedPaddle = game.CurrentLoadout().Paddle;
    const int savedBall = game.CurrentLoadout().Ball;
    const bool savedReduced = game.Settings().reduced;
    // The sweep requires camera shake and the arena atmosphere, which reduced effects suppress, so
    // full effects are set whatever the player had chosen.
    SetReducedMotion(game, false);
    // Object counts from before the sweep. They must be equal after the return to the menu, which
    // shows that the effects neither left objects behind nor used any up.
    const int feedbackObjects = arena.FeedbackObjectCount();
    const int borderObjects = arena.BorderObjectCount();
    const int ballObjects = arena.BallObjectCount();
    co_await script.Wait("start-up", 2.0);

    script.Shot("00-menu.png");
    for (int i = 0; i < arenas; ++i) {
        // One index picks the arena, the paddle and the ball, so all three catalogs need at least
        // as many entries as the number of arenas swept.
        const std::string arenaId(ArenaCatalog::All()[size_t(i)].Id);
        const std::string paddleId(PaddleCatalog::All()[size_t(i)].Id);
        const std::string ballId(BallCatalog::All()[size_t(i)].Id);

        // A pass ends with a match in play, so the next one has to return to the menu before it
        // opens the pickers.
        game.MainMenu();
        GameHud::Raise(hud.OnArenas);
        hud.OnChooseArena(i);
        Check(Preference("arena") == i
                && engine::Texture2D::Load(ArenaCatalog::All()[size_t(i)].ArtworkPath()) != nullptr,
            "Arena selection or artwork failed");
        HudChecks::ValidateVisibleButtons(hud);
        co_await script.Wait("choosing arena " + arenaId, 0.3);

        script.Shot("01-selection-" + arenaId + ".png");
        GameHud::Raise(hud.OnPaddles);
        // Paddles and balls are cosmetic, so score and energy must not move when one is chosen.
        // The ball check further down compares with these same two values.
        const int score = match.PlayerScore();
        const float energy = match.Energy();
        hud.OnChoosePaddle(i);
        // The preview is held uncharged for the next two pictures and charged for the third, so
        // the pictures do not depend on the state the picker opens in.
        hud.Pickers().SetPreviewCharge(false);
        Check(arena.SelectedPaddle() == i && Preference("paddle") == i && match.PlayerScore() == score
                && match.Energy() == energy,
            "Cosmetic paddle selection or persistence failed");
        HudChecks::ValidateVisibleButtons(hud);
        co_await script.Wait("choosing paddle " + paddleId, 0.15);

        script.Shot("01-paddles-" + paddleId + ".png");
        co_await script.Wait("01-paddles-" + paddleId, 0.4);
        script.Shot("01-live-energy-" + paddleId + ".png");
        hud.Pickers().SetPreviewCharge(true);
        co_await script.Wait("01-live-energy-" + paddleId, 0.15);

        script.Shot("01-charged-preview-" + paddleId + ".png");
        hud.Pickers().SetPreviewCharge(false);
        GameHud::Raise(hud.OnSkin);
        hud.OnChooseBall(i);
        hud.Pickers().SetBallImpactPreview(false);
        Check(arena.SelectedBall() == i && Preference("skin") == i && match.PlayerScore() == score
                && match.Energy() == energy,
            "Ball selection must persist without changing score or energy");
        HudChecks::ValidateVisibleButtons(hud);
        co_await script.Wait("choosing ball " + ballId, 0.15);

        script.Shot("01-balls-" + ballId + ".png");
        co_await script.Wait("01-balls-" + ballId, 0.4);
        script.Shot("01-balls-live-" + ballId + ".png");
        // The impact preview is switched on only after the two plain pictures of the ball, and off
        // again before play starts.
        hud.Pickers().SetBallImpactPreview(true);
        co_await script.Wait("01-balls-live-" + ballId, 0.25);

        script.Shot("01-balls-impact-" + ballId + ".png");
        hud.Pickers().SetBallImpactPreview(false);
        GameHud::Raise(hud.OnPlay); // a training match at once in self-test mode
        co_await script.Wait("playing on " + arenaId, 2.6);

        script.Shot("02-gameplay-" + arenaId + ".png");
        arena.ValidateFraming();
        // A new match puts the score back to zero after the free play above; the goal check below
        // relies on that when it expects a score of exactly 1.
        game.StartMatch();
        // A ball without speed touches nothing, so the two border pictures show the border's own
        // idle motion and no reaction to a hit.
        match.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 0.0f });
        co_await script.Wait("a still ball on " + arenaId, 0.05);

        script.Shot("09-border-idle-" + arenaId + ".png");
        co_await script.Wait("09-border-idle-" + arenaId, 0.35);

        script.Shot("09-border-flow-" + arenaId + ".png");
        if (arenaId == ArenaCatalog::QuietPlaceId)
            SelfTest::Passed("VEXO_QUIET_PLACE_OK arena=true paddle=true ball=true previews=true");
        // Both wall checks count from this one reading, the right wall expecting one more and the
        // left wall two more, so an extra bounce in between would fail the second check.
        const int walls = arena.BorderWallImpacts();
        // At 12 units per second the ball covers 0.6 units in the 0.05 s wait, enough to meet the
        // wall and turn. In the following 0.14 s it comes back by about 1.7 units, far from the
        // opposite wall, so the count rises by one only.
        match.SetTestBall({ 4.2f, -0.8f }, { 12.0f, 0.0f });
        co_await script.Wait("a ball at the right wall of " + arenaId, 0.05);

        Check(arena.BorderWallImpacts() == walls + 1 && match.Velocity().x < 0.0f,
            "Right border did not react to real collision");
        script.Shot("10-border-impact-" + arenaId + ".png");
        co_await script.Wait("10-border-impact-" + arenaId, 0.14);

        script.Shot("10-border-wave-" + arenaId + ".png");
        match.SetTestBall({ -4.2f, 1.0f }, { -12.0f, 0.0f });
        co_await script.Wait("a ball at the left wall of " + arenaId, 0.05);

        Check(arena.BorderWallImpacts() == walls + 2 && match.Velocity().x > 0.0f,
            "Left border did not react to real collision");
        const int goals = arena.BorderGoalImpacts();
        match.SetTestBall({ 2.0f, 6.55f }, { 0.0f, 10.0f });
        co_await script.Wait("a ball into the goal of " + arenaId, 0.05);

        Check(arena.BorderGoalImpacts() == goals + 1 && match.PlayerScore() == 1,
            "Goal portal blocked scoring or missed feedback");
        script.Shot("11-goal-portal-" + arenaId + ".png");
        game.StartMatch();
        // At 7.2 units per second the ball falls about 0.36 units during the 0.05 s wait, to
        // roughly -1.86. It is still well short of the paddle, so the shot can be photographed
        // armed but not yet launched.
        match.SetTestBall({ 0.0f, -1.5f }, { 0.0f, -7.2f });
        ArmCurve(game);
        Check(match.CurveArmed(), "Cannot arm curve in runtime check");
        co_await script.Wait("a Burst armed on " + arenaId, 0.05);

        script.Shot("03-prepared-" + arenaId + ".png");
        // The paddle's return is what launches the armed shot, so the ball is now put right in
        // front of it.
        match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
        co_await script.Wait("a Burst launched on " + arenaId, 0.08);

        Check(match.CurveActive(), "Special shot did not launch");
        script.Shot("04-launch-" + arenaId + ".png");
        co_await script.Wait("04-launch-" + arenaId, 0.45);

        script.Shot("04-curve-" + arenaId + ".png");
        // The total grows by at least one launch in each pass and i starts at 0, so the third pass
        // needs at least 3.
        Check(arena.AmbientBursts() >= i + 1, "Special launch must trigger the equipped ball atmosphere");
        script.Shot("12-arena-pulse-" + ballId + ".png");
        SetupShieldFeedbackTest(game);
        co_await script.Wait("a shield raised on " + arenaId, 0.2);

        script.Shot("06-barrier-" + arenaId + ".png");
        // This ball starts behind the paddle's line, so only the shield can stop it. The block
        // must use up the shield, send the ball back up and leave the opponent without a goal.
        match.SetTestBall({ 2.8f, -5.9f }, { 0.0f, -14.0f });
        co_await script.Wait("a ball at the shield on " + arenaId, 0.05);

        Check(match.ShieldTime() <= 0.0f && match.OpponentScore() == 0 && match.Velocity().y > 0.0f
                && arena.ShakeStrength() > 0.0f,
            "Barrier impact feedback or defensive rule failed");
        script.Shot("07-impact-" + arenaId + ".png");
        // Counted after the pass's last check, so the final comparison with the catalog size
        // counts completed passes.
        hooks.AddSmokeArena();
    }

    SetReducedMotion(game, true);
    SetupShieldFeedbackTest(game);
    match.SetTestBall({ 2.8f, -5.9f }, { 0.0f, -14.0f });
    co_await script.Wait("a shield impact with reduced effects", 0.05);

    Check(arena.ShakeStrength() <= 0.0f && arena.FeedbackStats().reducedImpacts >= 1,
        "Reduced effects must suppress camera shake");
    script.Shot("08-reduced-impact.png");
    // Read just before the launch, because with reduced effects the number must stay exactly the
    // same.
    const int bursts = arena.AmbientBursts();
    game.StartMatch();
    match.SetTestBall({ 0.0f, -1.5f }, { 0.0f, -7.2f });
    ArmCurve(game);
    // The ball goes to the paddle with no wait after arming, since no picture of the armed shot is
    // taken here; CurveActive below fails if the arming was refused.
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    co_await script.Wait("a Burst launched with reduced effects", 0.08);

    Check(match.CurveActive() && arena.AmbientBursts() == bursts, "Reduced effects must suppress the arena atmosphere");
    script.Shot("13-reduced-special.png");
    SetReducedMotion(game, savedReduced);
    GameHud::Raise(hud.OnPause);
    script.Shot("05-pause.png");
    co_await script.Wait("05-pause", 1.0);

    GameHud::Raise(hud.OnResume);
    game.MainMenu();
    game.Campaign().State().SelectArena(savedArena);
    game.Campaign().State().SelectPaddle(savedPaddle);
    game.Campaign().State().SelectBall(savedBall);
    Check(arena.FeedbackObjectCount() == feedbackObjects && arena.BorderObjectCount() == borderObjects
            && arena.BallObjectCount() == ballObjects && !arena.HasTransientFeedback() && arena.ShakeStrength() <= 0.0f,
        "Feedback must reuse its pool and clear on returning to menu");

    const AbilityEffects::Counters& feedback = arena.FeedbackStats();
    // Each pass arms and launches one shot and has one shield raised and struck, and the reduced
    // part adds another of each. Three passes therefore reach the minimum of 4 shields.
    Check(feedback.preparations >= 3 && feedback.curveLaunches >= 3 && feedback.shieldActivations >= 4
            && feedback.shieldImpacts >= 4,
        "Special ability feedback event was missed");

    // The run's own totals are its last check: the report is written only by a run that passed,
    // so a report in the folder always speaks for a whole sweep.
    Check(hooks.SmokeHits() > 0 && hooks.SmokeArenas() == ArenaCatalog::Count && hooks.SmokeCurveFrames() >= 1,
        "Runtime smoke needs a paddle return, every arena and a frame with an active curve");

    nlohmann::ordered_json report;
    report["hits"] = hooks.SmokeHits();
    report["goals"] = hooks.SmokeGoals();
    report["arenas"] = hooks.SmokeArenas();
    report["paddles"] = int(PaddleCatalog::All().size());
    report["balls"] = int(BallCatalog::All().size());
    report["ballObjects"] = ballObjects;
    report["ballImpacts"] = arena.BallImpacts();
    report["arenaPulses"] = arena.AmbientBursts();
    report["curveFrames"] = hooks.SmokeCurveFrames();
    report["feedbackObjects"] = feedbackObjects;
    report["borderWallImpacts"] = arena.BorderWallImpacts();
    report["borderGoalImpacts"] = arena.BorderGoalImpacts();
    report["borderObjects"] = borderObjects;
    // These flags are constants because the checks behind them come earlier in the routine.
    report["reducedEffectsPassed"] = true;
    report["poolReusePassed"] = true;
    report["paddlePersistencePassed"] = true;
    report["ballPersistencePassed"] = true;
    report["cosmeticSelectionPassed"] = true;
    report["feedback"] = Counters(feedback);
    report["seconds"] = game.UnscaledElapsed();
    report["pipeline"] = nullptr; // the renderer has no pipeline configurations
    SelfTest::WriteReport(game, ReportFile, report);
    SelfTest::Passed(fmt::format("VEXO_RUNTIME_SMOKE hits={0} arenas={1} curveFrames={2}", hooks.SmokeHits(),
        hooks.SmokeArenas(), hooks.SmokeCurveFrames()));
    co_await script.Wait("the report", 1.0);

    script.Step("finished");
    hooks.EndSelfTest(0);
}
