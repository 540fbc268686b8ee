/*
 * Takes a stage from the player's choice to a running match and records its clear. LaunchCampaign
 * checks the request and may route it through a lesson; LaunchPreparedCampaign then sorts the
 * bonuses into earned and bought ones, and Begin spends the earned ones and starts play once the
 * bought ones are confirmed. PrepareCampaignCourt builds the court both for real starts and for
 * courts that are only shown ahead of play. launchBusy covers the wait for the service and holds
 * back other launches until Begin clears it.
 */
#include "controller/CampaignLaunch.h"

#include "controller/CampaignLocalState.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"

#include <vector>

CampaignLaunch::StageLesson CampaignLaunch::LessonFor(int stage, const CampaignRules& rules)
{
    StageLesson lesson;
    lesson.Lesson = VexoLessons::ForCampaignStage(stage, rules.layoutVersion, rules.bossEvery);
    lesson.ExplosiveBall = CampaignRun::UsesThemedBlocksAt(stage, rules);
    // A boss stage has abilities even without themed blocks; a stage with themed blocks has both
    // abilities and the explosive ball.
    lesson.AbilitiesEnabled = lesson.ExplosiveBall || CampaignLayout::IsBoss(stage, rules.layoutVersion);
    return lesson;
}

std::optional<int> CampaignLaunch::NextStage(const CampaignRun* run)
{
    // With maxStages at 50, a completed stage 49 leads to 50, and a completed stage 50 leads
    // nowhere.
    if (!run || !run->Completed() || run->Stage() >= run->Rules().maxStages)
        return std::nullopt;
    return run->Stage() + 1;
}

CampaignLaunch::CampaignLaunch(
    CampaignLocalState& state, MatchSimulation& match, CampaignAccount* account, bool selfTest)
    : state(state)
    , match(match)
    , account(account)
    , selfTest(selfTest)
{
}

CampaignLaunch::~CampaignLaunch() { *alive = false; }

void CampaignLaunch::Say(std::string_view text)
{
    if (PreparationMessage)
        PreparationMessage(std::string(text));
}

bool CampaignLaunch::Playable(int stage) const { return stage > 0 && stage <= state.UnlockedStage(); }

void CampaignLaunch::LaunchCampaign(int stage, PreparationBonus bonuses)
{
    // Filtered before counting, so bonuses the filter removes do not use up the limit.
    bonuses = CampaignProgress::FilterStageBonuses(bonuses, stage, state.Rules());
    // Whatever the picker sends, a stage outside the rules or more than two bonuses never
    // starts, not even in a capture run.
    if (stage <= 0 || stage > state.Rules().maxStages || CampaignProgress::SelectedCount(bonuses) > MaxBonuses)
        return;
    // A self test skips the unlock, sign-in, lesson and payment steps.
    if (selfTest) {
        StartCampaign(stage, bonuses);
        return;
    }
    if (launchBusy || !Playable(stage))
        return;
    if (!state.Online() && !SignedOutPlay) {
        Say(OfflineText);
        return;
    }
    // The lesson keeps the callback for as long as it likes; the shared flag stops it from
    // reaching a destroyed launch.
    std::shared_ptr<bool> living = alive;
    auto play = [this, living, stage, bonuses] {
        if (*living)
            LaunchPreparedCampaign(stage, bonuses);
    };
    if (PlayWithLesson)
        PlayWithLesson(LessonFor(stage, state.Rules()), play);
    else
        play();
}

void CampaignLaunch::LaunchPreparedCampaign(int stage, PreparationBonus bonuses)
{
    // The lesson card may have been accepted long after the launch: check everything again.
    if ((!state.Online() && !SignedOutPlay) || launchBusy || !Playable(stage))
        return;
    bonuses = CampaignProgress::FilterStageBonuses(bonuses, stage, state.Rules());
    if (CampaignProgress::SelectedCount(bonuses) > MaxBonuses)
        return;

    const bool pass = state.HasCampaignPass();
    PreparationBonus earned = PreparationBonus::None;
    std::vector<int> bought;
    // Sorts the choices before anything is spent, so a refusal halfway leaves every stock as it
    // was. If one chosen bonus has an earned unit and another only a bought one, the first goes to
    // earned and the second to bought, while bonuses still holds both for the run.
    for (PreparationBonus choice : CampaignProgress::Choices) {
        if (!HasBonus(bonuses, choice))
            continue;
        if (CampaignProgress::PassRequired(choice) && !pass) {
            Say(PassRequiredText);
            return;
        }
        // An earned unit is used first; the bought stock is asked only when none is left.
        if (state.Progress().Count(choice) > 0) {
            earned |= choice;
        } else if (!account || account->PurchasedBonusCount(choice) <= 0) {
            Say(SoldOutText);
            return;
        } else {
            bought.push_back(static_cast<int>(choice));
        }
    }
    if (bought.empty()) {
        Begin(stage, bonuses, earned, true);
        return;
    }

    // Set before the call because the answer may come from within it, and Begin clears the flag.
    launchBusy = true;
    if (PreparationBusy)
        PreparationBusy(true);
    std::shared_ptr<bool> living = alive;
    const std::string accountKey = state.AccountKey();
    account->UsePurchasedBonuses(bought, [this, living, stage, bonuses, earned, accountKey](bool confirmed) {
        if (!*living)
            return;
        // Bonuses confirmed for an account that has since signed out start nothing here.
        Begin(stage, bonuses, earned, confirmed && state.AccountKey() == accountKey);
    });
}

// Ends a launch either way. The flag is cleared first, so a refused launch can be tried again.
void CampaignLaunch::Begin(int stage, PreparationBonus bonuses, PreparationBonus earned, bool authorised)
{
    launchBusy = false;
    if (PreparationBusy)
        PreparationBusy(false);
    // The order matters: earned bonuses are spent only when the bought ones were confirmed, so a
    // refusal costs none of them.
    if (authorised && state.SpendBonuses(earned))
        StartCampaign(stage, bonuses);
    else
        Say(UnusableText);
}

void CampaignLaunch::StartCampaign(int stage, PreparationBonus bonus)
{
    if (LeavingOtherPlay)
        LeavingOtherPlay();
    PrepareCampaignCourt(stage, bonus);
    const CampaignRun* run = match.Campaign();
    if (!run)
        return;
    // Recorded here and not in PrepareCampaignCourt, so a boss court that is only shown does not
    // count as an encounter.
    if (CampaignLayout::IsBoss(stage, run->Rules().layoutVersion))
        state.RecordBossEncounter(stage);
    if (StageStarted)
        StageStarted(*run);
}

void CampaignLaunch::PrepareCampaignCourt(int stage, PreparationBonus bonus)
{
    campaignStage = stage;
    if (CourtCleared)
        CourtCleared();
    // The run keeps a copy of its own: rules received later never change a stage in play.
    match.StartCampaign(stage, std::optional<CampaignRules>(state.Rules()), bonus);
    match.SetCampaignPaddleTitlePercent(PaddleTitlePercent ? PaddleTitlePercent() : 0);
    const CampaignRun* run = match.Campaign();
    if (!run)
        return;
    // Uses the run's own rules, so the scenery matches the stage being played even if state
    // receives others.
    const CampaignBoss& collection
        = CampaignRun::CollectionForStage(run->Stage(), run->Rules().bossEvery, run->Rules().layoutVersion);

    const Loadout gear = state.CurrentLoadout();
    // A self test wears the stage collection's gear instead of the player's, unless
    // VerifySelectedGear asks for the latter.
    const bool collectionGear = selfTest && !VerifySelectedGear;
    const int ball = collectionGear ? collection.Ball : gear.Ball;
    const int paddle = collectionGear ? collection.Arena : gear.Paddle;
    if (EncounterEquipment)
        EncounterEquipment(ball, paddle);
    match.SetSpecialBall(ball);
    // Collection gear changes the look only: EncounterEquipment got its paddle above, but the
    // attributes are set to 0.
    match.SetPaddleAttributes(collectionGear ? 0 : paddle);
    if (CourtArena)
        CourtArena(collection.Arena);
    if (CourtReady)
        CourtReady();
}

// Shows a stage ahead of play: the court is built, but StageStarted is not called and no bonus is
// spent.
void CampaignLaunch::PrepareHomeCampaign(int stage)
{
    if (launchBusy || !Playable(stage) || !(selfTest || SignedOutPlay || state.Online()))
        return;
    PrepareCampaignCourt(stage, PreparationBonus::None);
    if (const CampaignRun* run = match.Campaign(); run && ShowPreparation)
        ShowPreparation(*run, true);
}

std::optional<Loadout> CampaignLaunch::RecordCampaignClear(const CampaignRun& run)
{
    const int stage = run.Stage();
    // Read before RecordClear, which may raise it. If stage 10 is a themed boss, its first clear
    // finds 9 here and earns the gear; a replay finds 10, and 10 < 10 gives none.
    const int previous = state.Progress().cleared;
    const PreparationBonus reward = state.RecordClear(stage);
    std::optional<Loadout> gear;
    std::string setName;
    if (previous < stage && run.ThemedBoss() && CampaignLayout::IsBoss(stage, run.Rules().layoutVersion)) {
        gear = CampaignGear::RewardFor(*run.ThemedBoss());
        setName = std::string(ArenaCatalog::Get(gear->Arena).Name);
    }
    // Called for replays and ordinary stages too; the set name is empty when no gear was earned.
    if (RewardShown)
        RewardShown(reward, setName);
    return gear;
}
