/*
 * Taps the home play button three times: once to leave the preparation, once to confirm it with
 * bonuses and once to confirm it without any, checking the game's state after each. The order
 * matters, because the last pass can show that an old selection is dropped only after the second
 * pass has made one. Between passes the main menu is showing and a frame ends before the next tap.
 */
#include "selftest/CampaignPreparationCheck.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "match/CampaignProgress.h"
#include "match/MatchPhase.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "protocol/CampaignRecords.h"
#include "selftest/CaptureSteps.h"
#include "selftest/HudChecks.h"
#include "selftest/SelfTest.h"

#include <stdexcept>

using namespace CaptureSteps;

namespace {

// Must stay one above the cleared count of 100 installed below, so that the home button leads to
// this stage.
constexpr int Stage = 101;

void TapHomeCampaign(GameHud& hud)
{
    engine::Button* play = hud.Home().PlayButton();
    if (!play)
        throw std::logic_error("The home screen has no play button");
    HudChecks::TapMatchControl(hud, *play, 0.0f);
}

} // namespace

engine::Routine CampaignPreparationCheck::VerifyHomeCampaignPreparation(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    CampaignLocalState& state = game.Campaign().State();
    CampaignFlowScreen& flow = hud.CampaignFlow();

    // Copies taken before the fixture goes in; the destructor also runs when a check throws or the
    // suspended routine is destroyed.
    struct Restore {
        VexoGame& game;
        CampaignProgress progress;
        CampaignRules rules;
        ~Restore()
        {
            CampaignLocalState& state = game.Campaign().State();
            state.ReplaceForCheck(progress, rules);
            state.LoadCampaignProgress();
            game.MainMenu();
        }
    } restore { game, state.Progress(), state.Rules() };

    CampaignProgress progress;
    progress.cleared = 100;
    progress.layoutVersion = 3;
    // startingLives keeps its default and is read back by the lives check, which therefore does
    // not depend on the number.
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    state.ReplaceForCheck(progress, rules);
    hud.Modes().ConfigureCampaignBonuses([](PreparationBonus) { return 1; }, true);
    hud.Modes().SetCampaignProgress(state.UnlockedStage(), 100, rules, 0);

    TapHomeCampaign(hud);
    const CampaignRun* preview = match.Campaign();
    CheckState(flow.CampaignPreparationOpen() && !game.Playing() && preview && preview->Stage() == Stage,
        "The home action did not open preparation for stage 101.");
    const float countdown = match.Countdown();
    // Waits past the whole countdown: one of 3 seconds gives 3.2, enough for a running one to end,
    // so an unchanged value shows that it is held.
    co_await script.Wait("the preparation of stage 101", double(countdown) + 0.2);

    const engine::Text* countdownText = hud.Match().CountdownLabel();
    // Exact float comparison fits here, because a held countdown keeps the very same value. A
    // label that exists but is hidden or empty is no failure.
    CheckState(match.Campaign() == preview && !game.Playing() && match.Countdown() == countdown
            && !(countdownText && countdownText->Object().ActiveInHierarchy() && !countdownText->Value().empty()),
        "The serve started before the player confirmed the bonuses.");
    HudChecks::ValidateVisibleButtons(hud);
    script.Shot("fase-101-escolher-bonus.png");
    engine::Button* back = flow.PreparationBackHomeButton();
    if (!back)
        throw std::logic_error("The preparation has no back-to-home button");
    HudChecks::TapMatchControl(hud, *back, 0.0f);
    co_await engine::EndOfFrame {};

    CheckState(!game.Playing() && !flow.CampaignPreparationOpen() && hud.IsPreMatchScreen(),
        "Leaving the preparation started the match or did not return to the menu.");

    TapHomeCampaign(hud);
    for (PreparationBonus bonus :
        { PreparationBonus::ExtraLife, PreparationBonus::WidePaddle, PreparationBonus::QuickCooldown })
        flow.ChoosePreparedBonus(bonus); // the third is refused: two at most
    flow.BeginPreparedPhase();
    const CampaignRun* run = match.Campaign();
    // The two bonuses are flags joined with |, and ExtraLife shows as one life above the starting
    // count, so 3 would become 4.
    CheckState(game.Playing() && !flow.CampaignPreparationOpen() && run && run->Stage() == Stage
            && run->Bonus() == (PreparationBonus::ExtraLife | PreparationBonus::WidePaddle)
            && run->Lives() == rules.startingLives + 1 && match.Phase() == MatchPhase::Serving,
        "Confirming preparation did not start the stage with the two selected bonuses.");
    game.MainMenu();
    co_await engine::EndOfFrame {};

    // No bonus is chosen in this pass, so anything other than None would have come from the pass
    // before.
    TapHomeCampaign(hud);
    flow.BeginPreparedPhase();
    run = match.Campaign();
    CheckState(game.Playing() && run && run->Stage() == Stage && run->Bonus() == PreparationBonus::None,
        "Starting without bonuses kept the previous selection.");
    SelfTest::Passed("VEXO_HOME_CAMPAIGN_PREPARATION_OK stage=101 optionalBonuses=true");
}
