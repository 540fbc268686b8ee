/*
 * Walks from the level badge to a won boss stage, the set comparison and the next stage, checking
 * the match and the court after each confirmation. The routine suspends to the end of a frame
 * before each screenshot, and frame by frame while the next preparation opens. A failed check
 * throws, and the unwinding runs the guard that puts the game back. The boss reward computed near
 * the start is what the later gear checks compare with.
 */
#include "selftest/CampaignLoadoutCheck.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"
#include "protocol/CampaignRecords.h"
#include "protocol/ProgressionRecords.h"
#include "selftest/CaptureSteps.h"
#include "selftest/SelfTest.h"

#include <fmt/format.h>

#include <stdexcept>

using namespace CaptureSteps;

engine::Routine CampaignLoadoutCheck::VerifyCampaignLoadout(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();
    MatchSimulation& match = *game.Match();
    ArenaPresentation& presentation = *game.Arena();
    CampaignLocalState& state = game.Campaign().State();

    // Holds copies taken before the first change. Its destructor runs on a normal end, on a throw
    // and when the suspended routine is destroyed.
    struct Restore {
        VexoGame& game;
        Loadout loadout;
        CampaignProgress progress;
        CampaignRules rules;
        ~Restore()
        {
            CampaignLocalState& state = game.Campaign().State();
            state.ReplaceForCheck(progress, rules);
            game.SelfTest().SetVerifySelectedGear(false);
            game.Hud()->SetPlayerProfile(nullptr);
            game.MainMenu();
            state.EquipLoadout(loadout);
            state.RefreshCampaignProgressHud();
        }
    } restore { game, game.CurrentLoadout(), state.Progress(), state.Rules() };

    const Loadout reward = CampaignGear::RewardFor(CampaignBoss::NexusSentinel);
    PlayerProgress profile;
    profile.level = 1;
    profile.nextLevelXp = 50;
    hud.SetPlayerProfile(&profile);
    TapPreviewButton(game, "Nível e equipamento");
    const engine::GameObject* loadoutScreen = hud.Safe()->Scene().Find("Equipamento do jogador");
    CheckState(loadoutScreen != nullptr, "The level does not open the loadout");
    script.Step("the player's loadout");
    co_await engine::EndOfFrame {};

    script.Shot("equipamento-do-jogador.png");
    game.MainMenu();
    const int boss = CampaignLayout::BossStage(0, 3);
    CampaignProgress progress;
    // Leaves the boss as the first uncleared stage, so this win is its first defeat: a boss at
    // stage 20 would give cleared = 19.
    progress.cleared = boss - 1;
    progress.layoutVersion = 3;
    state.ReplaceForCheck(progress, state.Rules());
    const Loadout current { 0, 0, 0 };
    state.EquipLoadout(current);
    game.SelfTest().SetVerifySelectedGear(true);
    game.Campaign().Launch().StartCampaign(boss, PreparationBonus::None);
    const CampaignRun* run = match.Campaign();
    if (!run)
        throw std::logic_error("The boss stage did not start");
    // One tick for each point of boss health, read once before the loop, so a boss with 5 gets 5
    // ticks. The ball is placed again before each tick to line up the next strike. Too few strikes
    // leave the run uncompleted, which the check below catches.
    for (int i = run->BossMaxHealth(); i > 0; --i) {
        match.SetTestBall({ 3.0f, 6.57f }, { 0.0f, 7.0f });
        match.Tick(0.02f); // strikes the boss
    }
    run = match.Campaign();
    Check(run && run->Completed(), "The test did not defeat the boss");
    script.Step("the boss set comparison");
    co_await engine::EndOfFrame {};

    script.Shot("comparativo-equipamento.png");
    TapPreviewButton(game, "Confirmar escolhas do conjunto");
    state.RefreshCampaignCosmetics();
    GameHud::Raise(hud.OnCampaignNext);
    // Opening can take several frames. The limit of 600 turns a preparation that never opens into
    // a failure at the check below instead of an endless wait.
    for (int frame = 0; frame < 600 && !hud.CampaignFlow().CampaignPreparationOpen(); ++frame) {
        script.Step("the next stage preparation");
        co_await engine::NextFrame {};
    }
    Check(hud.CampaignFlow().CampaignPreparationOpen(), "The next stage preparation did not open");
    hud.CampaignFlow().BeginPreparedPhase();
    run = match.Campaign();
    // Ball and paddle must be the reward's, while the arena must be the one tied to CosmicVortex.
    // The half width above 0.9 covers the attributes.
    Check(run && run->Stage() == boss + 1 && presentation.ActiveArenaIndex() == CampaignBoss::CosmicVortex.Arena
            && presentation.SelectedBall() == reward.Ball && presentation.SelectedPaddle() == reward.Paddle
            && match.PlayerHalfWidth() > 0.9f,
        "The confirmed kit did not carry into the next stage with its attributes");
    script.Step("the unlocked kit on the next stage");
    co_await engine::EndOfFrame {};

    script.Shot(fmt::format("fase-{0}-equipamento-desbloqueado.png", boss + 1));
    hud.ShowGearComparison(current, reward, [&state](const Loadout& gear) { state.EquipLoadout(gear); });
    // Only the arena and paddle are switched back to the current gear. The ball is left alone, so
    // the check below expects the reward's.
    TapPreviewButton(game, fmt::format("Arena {0}", current.Arena));
    TapPreviewButton(game, fmt::format("Paddle {0}", current.Paddle));
    TapPreviewButton(game, "Confirmar escolhas do conjunto");
    state.RefreshCampaignCosmetics();
    Check(presentation.ActiveArenaIndex() == current.Arena && presentation.SelectedPaddle() == current.Paddle
            && presentation.SelectedBall() == reward.Ball,
        "The confirmed mix of current and new gear did not persist");
    SelfTest::Passed("VEXO_LOADOUT_OK level=true comparison=true campaign=true");
}
