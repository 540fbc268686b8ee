// Campaign launch and stage set-up: the refusals and their messages, the lesson of each stage,
// bonuses spent locally only after bought ones were confirmed (by hand and through the loopback
// service), the court on the stage collection's arena, the run's own copy of the rules, the clear
// with its boss gear, the next stage, and the stage slide's frame sizes.
#include "controller/CampaignLaunch.h"

#include "CampaignTestAccount.h"
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeService.h"
#include "controller/CampaignLocalState.h"
#include "controller/CampaignSlide.h"
#include "controller/ServiceCampaignAccount.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using B = PreparationBonus;

// Progress with a stock of two extra lives, one opening attack and one shield reserve.
std::string ProgressJson(int cleared)
{
    // The stock array is indexed by bonus, and the flag's bit gives the index: WidePaddle has the
    // value 2, which is bit 1, so its entry here is 0. One test compares the saved text with this
    // string exactly, so key order and spacing matter.
    return R"({"cleared":)" + std::to_string(cleared)
        + R"(,"layoutVersion":3,"encounteredBosses":0,"stock":[2,0,1,0,1,0]})";
}

// Shared set-up for the launch tests: a real state, match and launcher on a temporary preferences
// file, with a test double for the account. Launcher callbacks write into the recorder fields
// below, so a test launches a stage and then reads what was shown, started or refused.
class CampaignLaunchTest : public testing::Test {
protected:
    CampaignLaunchTest()
    {
        fs::remove(file);
        engine::Log::SetStderrEnabled(false);
        // 39 cleared stages make 40 the highest playable stage, and 40 is also a boss stage, so
        // one set-up covers normal stages, a boss and the first locked stage, 41. The offline key
        // gets the same progress, so signing out does not lower the unlocked stage.
        store.SetString("campaign.progress.acc-1.layout3", ProgressJson(39));
        store.SetString("campaign.progress.offline.layout3", ProgressJson(39));
        // Progress must be in the store before this call, because the launcher judges stages and
        // stock by what the state has loaded.
        state.LoadCampaignProgress();
        Wire(launch);
    }
    ~CampaignLaunchTest() override
    {
        engine::Log::SetStderrEnabled(true);
        fs::remove(file);
    }

    // Takes the launcher as a parameter so that the self-test launcher and the service fixture's
    // launcher feed the same recorders as the default one.
    void Wire(CampaignLaunch& l)
    {
        l.PreparationMessage = [this](const std::string& text) { messages.push_back(text); };
        l.PreparationBusy = [this](bool busy) { busyCalls.push_back(busy); };
        // Accepts the lesson at once, so a launch with no bought bonus runs from the request to
        // the started stage within one call. Tests that need the pause replace this callback.
        l.PlayWithLesson = [this](const CampaignLaunch::StageLesson& lesson, std::function<void()> play) {
            lessons.push_back(lesson);
            play();
        };
        // The callback passes the ball before the paddle, while Loadout is filled as arena,
        // paddle, ball; swapping them here would make the gear checks compare the wrong slots. The
        // arena comes through CourtArena instead and stays 0 in this record.
        l.EncounterEquipment = [this](int ball, int paddle) { encounter = { 0, paddle, ball }; };
        l.CourtArena = [this](int arena) { courtArena = arena; };
        // Packs two facts into one number: the stage, negated when the screen offers a way back.
        // Stage 12 with a back button is recorded as -12. This works because stages start at 1.
        l.ShowPreparation
            = [this](const CampaignRun& run, bool back) { preparations.push_back(run.Stage() * (back ? -1 : 1)); };
        l.StageStarted = [this](const CampaignRun& run) { started.push_back(run.Stage()); };
        l.RewardShown = [this](PreparationBonus bonus, const std::string& name) {
            rewardBonus = bonus;
            rewardName = name;
        };
    }

    // Counts only the stock saved with the progress. Bought bonuses are held by the account and
    // are counted apart from this.
    int Stock(PreparationBonus bonus) const { return state.Progress().Count(bonus); }

    // The process id keeps test programs that run at the same time from sharing one preferences
    // file.
    fs::path file = fs::temp_directory_path() / ("vexo-campaign-launch-" + std::to_string(::getpid()) + ".json");
    // Declaration order matters from here to the launcher: members are built top down, the state
    // needs the store and the account, and the launcher needs the state and the match. They are
    // destroyed in reverse, so nothing outlives what it refers to.
    engine::Preferences store { file };
    CampaignTestAccount account;
    CampaignLocalState state { store, &account, false };
    MatchSimulation match { 7 };
    // The last argument turns on self-test behaviour, which skips the online, unlock and stock
    // checks. It stays off here so that the refusals are exercised.
    CampaignLaunch launch { state, match, &account, false };

    std::vector<std::string> messages;
    std::vector<bool> busyCalls;
    std::vector<CampaignLaunch::StageLesson> lessons;
    std::vector<int> started, preparations;
    // Row 0 is a real item, so -1 marks gear that was not reported yet.
    Loadout encounter { -1, -1, -1 };
    int courtArena { -1 };
    PreparationBonus rewardBonus { B::None };
    // Starts with a text that no reward carries, because a replayed clear reports an empty name
    // and must be told apart from no report.
    std::string rewardName { "unset" };
};

// --- Refusals -------------------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    int stage;
    // Flags joined with |, so a single value can hold several bonuses.
    PreparationBonus bonuses;
    bool online;
    bool pass;
    const char* message; // "" = silent
    bool starts;
};
// GoogleTest finds this function through the argument's namespace and prints the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class CampaignLaunchRefusal : public CampaignLaunchTest, public testing::WithParamInterface<LaunchCase> { };

TEST_P(CampaignLaunchRefusal, StartsOrRefusesWithItsMessage)
{
    const LaunchCase& c = GetParam();
    account.online = c.online;
    account.pass = c.pass;
    // Loading again after the online flag changes makes the state switch to the progress key that
    // fits the account, offline or acc-1.
    state.LoadCampaignProgress();
    launch.LaunchCampaign(c.stage, c.bonuses);
    // An empty expected text means that the list must be empty, so the silent cases also fail when
    // a message appears where none belongs.
    EXPECT_EQ(messages, c.message[0] ? std::vector<std::string> { c.message } : std::vector<std::string> {});
    EXPECT_EQ(started, c.starts ? std::vector<int> { c.stage } : std::vector<int> {});
    // None of these cases has a bought bonus, so the account must not be asked to confirm
    // anything, and the launcher must not be left busy.
    EXPECT_TRUE(account.uses.empty());
    EXPECT_FALSE(launch.LaunchBusy());
}

// The cases also fix the order of the checks. ThreeBonuses includes WidePaddle, whose stock is 0,
// yet expects silence, so the limit of two is applied before the stock check. The last case passes
// three flags and still starts, so unusable bonuses are dropped before the limit counts them.
// ShieldReserve is in stock, which leaves the pass as the only reason for its refusal.
INSTANTIATE_TEST_SUITE_P(CampaignLaunch, CampaignLaunchRefusal,
    testing::Values(
        LaunchCase { "ThreeBonuses", 12, B::ExtraLife | B::WidePaddle | B::OpeningAttack, true, false, "", false },
        LaunchCase { "TwoBonuses", 12, B::ExtraLife | B::OpeningAttack, true, false, "", true },
        LaunchCase { "NoBonus", 40, B::None, true, false, "", true },
        LaunchCase { "StageZero", 0, B::None, true, false, "", false },
        LaunchCase { "NegativeStage", -3, B::ExtraLife, true, false, "", false },
        LaunchCase { "AboveTheUnlockedStage", 41, B::None, true, false, "", false },
        LaunchCase { "BeyondTheCampaign", 9999, B::None, true, false, "", false },
        LaunchCase {
            "Offline", 12, B::ExtraLife, false, false, "Conecte-se à Conta Orvik para iniciar a fase.", false },
        LaunchCase { "PassBonusWithoutThePass", 40, B::ShieldReserve, true, false,
            "Um dos bônus selecionados exige o passe da campanha.", false },
        LaunchCase { "PassBonusWithThePass", 40, B::ShieldReserve, true, true, "", true },
        LaunchCase {
            "BonusOutOfStock", 12, B::WidePaddle, true, false, "Um dos bônus acabou. Revise sua seleção.", false },
        // Bonuses a normal stage cannot use are dropped rather than refused.
        LaunchCase { "BossOnlyBonusDroppedOnANormalStage", 12, B::ExtraLife | B::QuickCooldown | B::EnergyReserve, true,
            false, "", true }),
    [](const testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

TEST_F(CampaignLaunchTest, LocalBonusesAreSpentOnlyWhenTheStageStarts)
{
    launch.LaunchCampaign(40, B::ExtraLife | B::ShieldReserve); // boss stage keeps both
    // One bonus without its pass refuses the whole launch. The permitted ExtraLife is not spent on
    // the way, which the stock of 2 below confirms.
    EXPECT_EQ(messages, std::vector<std::string> { "Um dos bônus selecionados exige o passe da campanha." });
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(Stock(B::ExtraLife), 2);

    messages.clear();
    launch.LaunchCampaign(40, B::ExtraLife | B::OpeningAttack);
    EXPECT_EQ(started, std::vector<int> { 40 });
    // The stock goes from 2 to 1 for ExtraLife and from 1 to 0 for OpeningAttack: one of each
    // chosen bonus for a started stage.
    EXPECT_EQ(Stock(B::ExtraLife), 1);
    EXPECT_EQ(Stock(B::OpeningAttack), 0);
    // ASSERT ends the test here if there is no run, since the next line dereferences it.
    ASSERT_NE(match.Campaign(), nullptr);
    EXPECT_TRUE(match.Campaign()->HasBonus(B::ExtraLife));
    // The boss was met, and that is saved.
    EXPECT_EQ(state.Progress().encounteredBosses, 1 << 1);
    // Stage 40 is the boss of world 1, so bit 1 is set and the saved number is 2. Reading through
    // a second Preferences shows that the launch itself wrote the file, as the test makes no save
    // call.
    engine::Preferences reread(file);
    EXPECT_NE(reread.GetString("campaign.progress.acc-1.layout3").find(R"("encounteredBosses":2)"), std::string::npos);
}

TEST_F(CampaignLaunchTest, LaunchWaitsForTheLessonAndChecksAgainWhenItIsAccepted)
{
    std::function<void()> held;
    // Holds the continuation instead of running it, as a lesson card waiting for the player would.
    // This leaves a gap between the first check and the start in which the account can change.
    launch.PlayWithLesson = [&](const CampaignLaunch::StageLesson& lesson, std::function<void()> play) {
        lessons.push_back(lesson);
        held = std::move(play);
    };
    launch.LaunchCampaign(33, B::None);
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].Lesson, VexoLesson::Cosmos);
    EXPECT_TRUE(started.empty());
    account.online = false; // signed out while the card was open
    // The continuation repeats the checks instead of relying on those made before the card was
    // shown, so the sign-out in between blocks the start.
    held();
    EXPECT_TRUE(started.empty());
    account.online = true;
    // A refused attempt does not use up the continuation: the same callable starts the stage once
    // the account is online again.
    held();
    EXPECT_EQ(started, std::vector<int> { 33 });
}

// --- Bought bonuses, confirmed by hand ------------------------------------------------------------

TEST_F(CampaignLaunchTest, BoughtBonusesAreConfirmedBeforeAnyLocalStockIsSpent)
{
    // The local stock of WidePaddle is 0, so this selection can go ahead only through the bought
    // one, while ExtraLife is covered locally. That mix takes the launch through the confirmation.
    account.bought[B::WidePaddle] = 1;
    launch.LaunchCampaign(12, B::ExtraLife | B::WidePaddle);
    // One request with one id: 2 is WidePaddle. ExtraLife must not be sent, because the local
    // stock pays for it.
    ASSERT_EQ(account.uses, (std::vector<std::vector<int>> { { 2 } }));
    EXPECT_TRUE(launch.LaunchBusy());
    EXPECT_EQ(busyCalls, std::vector<bool> { true });
    // Spending waits for the answer. If the stock fell here, a refused confirmation would cost the
    // player an extra life without a stage.
    EXPECT_EQ(Stock(B::ExtraLife), 2);
    // A second launch while confirming is ignored.
    launch.LaunchCampaign(12, B::ExtraLife);
    EXPECT_EQ(account.uses.size(), 1u);
    EXPECT_TRUE(started.empty());

    // A refusal has to undo the busy state as well as report the failure, or every later launch
    // would be ignored like the second one above.
    account.Answer(false);
    EXPECT_FALSE(launch.LaunchBusy());
    EXPECT_EQ(busyCalls, (std::vector<bool> { true, false }));
    EXPECT_EQ(Stock(B::ExtraLife), 2);
    EXPECT_TRUE(started.empty());
    // The list holds exactly one text, so the launch ignored during confirmation was silent.
    EXPECT_EQ(messages,
        std::vector<std::string> { "Não foi possível usar os bônus. Revise sua seleção ou tente novamente." });

    // The same selection can be tried again after a failure, and this time the positive answer
    // leads to both the local spend and the start.
    launch.LaunchCampaign(12, B::ExtraLife | B::WidePaddle);
    account.Answer(true);
    EXPECT_EQ(started, std::vector<int> { 12 });
    EXPECT_EQ(Stock(B::ExtraLife), 1);
}

TEST_F(CampaignLaunchTest, ConfirmationForAnAccountThatSignedOutStartsNothing)
{
    account.bought[B::WidePaddle] = 1;
    launch.LaunchCampaign(12, B::ExtraLife | B::WidePaddle);
    // The account changes while its confirmation is still pending, and the state is told, so the
    // positive answer below belongs to an account that is no longer current.
    account.id = "acc-2";
    state.OnInventoryChanged();
    account.Answer(true);
    EXPECT_TRUE(started.empty());
    // The late answer is discarded, yet it still has to end the busy state so that the new account
    // can launch.
    EXPECT_FALSE(launch.LaunchBusy());
}

// --- Bought bonuses, through the service -----------------------------------------------------------

class CampaignLaunchService : public CampaignLaunchTest {
protected:
    CampaignLaunchService()
    {
        // The client reads its time from the fixture's now, which stays at 0.0 throughout these
        // tests.
        client.SetClock([this] { return now; });
        token = accounts.SignUp("jogador@loopback.test", "segredo1", "Jogador");
        api.Session(token);
        id = *accounts.ByToken(token)->Record.id;
        // The steps up to the load depend on each other: sign-up gives the token, the token gives
        // the id, and the id forms the progress key. The snapshot must reach the account before
        // the load, because the state asks the account whose progress to read.
        store.SetString("campaign.progress." + id + ".layout3", ProgressJson(39));
        remote.SetData(Snapshot(1));
        service_state.LoadCampaignProgress();
        Wire(service_launch);
    }

    // Builds the client's view of the account with a chosen number of bought WidePaddle bonuses.
    // The service's own stock is set separately through SetStock, so a test can make the two
    // disagree.
    PlatformBootstrap Snapshot(int widePaddles)
    {
        PlatformBootstrap data = accounts.Bootstrap(*accounts.ByToken(token));
        data.boostStock = { BoostStock { static_cast<int>(B::WidePaddle), widePaddles } };
        return data;
    }

    // Drives the request to its end by alternating network work and routine steps until no routine
    // is left. The limit of 2000 turns makes a stuck request fail the test instead of hanging it.
    // The failed ASSERT returns from this helper only, not from the calling test.
    void Settle()
    {
        for (int i = 0; i < 2000 && routines.Count() > 0; ++i) {
            client.Poll(5);
            routines.RunFramePass();
        }
        ASSERT_EQ(routines.Count(), 0u) << "boost use did not complete";
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeCampaign campaign { service, accounts };
    engine::HttpClient client { false };
    VexoApi api { service.Origin(), &client };
    engine::RoutineScheduler routines;
    // The account hands its request over as a routine and the fixture's scheduler runs it, so
    // nothing completes until Settle advances both the client and the scheduler.
    ServiceCampaignAccount remote { &api, [this](engine::Routine r) { routines.Start(nullptr, std::move(r)); } };
    CampaignLocalState service_state { store, &remote, false };
    CampaignLaunch service_launch { service_state, match, &remote, false };
    std::string token, id;
    double now { 0.0 };
};

TEST_F(CampaignLaunchService, ConfirmedBoughtBonusIsConsumedThenLocalStockSpent)
{
    // Service and snapshot both hold one WidePaddle here, so the service can accept the use.
    campaign.SetStock(id, static_cast<int>(B::WidePaddle), 1);
    service_launch.LaunchCampaign(12, B::ExtraLife | B::WidePaddle);
    EXPECT_TRUE(service_launch.LaunchBusy());
    EXPECT_EQ(service_state.Progress().Count(B::ExtraLife), 2);
    Settle();
    EXPECT_EQ(started, std::vector<int> { 12 });
    EXPECT_EQ(service_state.Progress().Count(B::ExtraLife), 1);
    // The count drops in both places: on the service, which consumed the bonus, and on the client,
    // without a new snapshot being loaded.
    EXPECT_EQ(campaign.Stock(id, static_cast<int>(B::WidePaddle)), 0);
    EXPECT_EQ(remote.PurchasedBonusCount(B::WidePaddle), 0); // the receipt's stock
    auto request = service.LastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Path, "/v1/vexo/boosts/use");
    // The body names only the bought bonus. The ExtraLife of the same launch is a local matter and
    // does not reach the service.
    EXPECT_EQ(request->BodyJson(), nlohmann::json::parse(R"({"bonuses":[2]})"));
    EXPECT_TRUE(request->Header("Idempotency-Key"));
}

TEST_F(CampaignLaunchService, RefusedBoughtBonusSpendsNothing)
{
    // The snapshot still counts one, the service has none left.
    service_launch.LaunchCampaign(12, B::ExtraLife | B::WidePaddle);
    Settle();
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(service_launch.LaunchBusy());
    EXPECT_EQ(service_state.Progress().Count(B::ExtraLife), 2);
    // The service's own reason stays readable on the account, while the player gets the launcher's
    // general message checked next.
    EXPECT_EQ(remote.LastFailure(), "Você não tem esse bônus.");
    EXPECT_EQ(messages,
        std::vector<std::string> { "Não foi possível usar os bônus. Revise sua seleção ou tente novamente." });
    engine::Preferences reread(file);
    // The stored text must match character for character, so a refused launch leaves neither a
    // spent bonus nor any other change in the saved progress.
    EXPECT_EQ(reread.GetString("campaign.progress." + id + ".layout3"), ProgressJson(39));
}

TEST_F(CampaignLaunchService, SignedOutAccountRefusesBoughtBonusesAtOnce)
{
    api.Session(std::nullopt);
    // Both flags start with the opposite of the expected value, so the test passes only if the
    // callback really ran and reported a refusal.
    bool answered = false, confirmed = true;
    remote.UsePurchasedBonuses({ 2 }, [&](bool ok) {
        answered = true;
        confirmed = ok;
    });
    // No Settle comes before this check: the callback has to run inside the call. That also keeps
    // the captured locals valid.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(service.Requests().empty());
}

// --- Stage set-up ---------------------------------------------------------------------------------

TEST_F(CampaignLaunchTest, CourtShowsTheCollectionArenaWhateverIsEquipped)
{
    // Raises the cleared stage from 39 to 130, which both unlocks stage 21 and earns arena 5, the
    // reward of stage 120. Without it the equip below would be refused.
    state.ApplyConfirmedCampaignProgress(130);
    state.SelectArena(5);
    state.SelectBall(2);
    ASSERT_EQ(state.CurrentLoadout().Arena, 5);
    launch.LaunchCampaign(21, B::None);
    // Worlds are 20 stages long, so stage 21 is the first of world 1: (21 - 1) / 20 = 1. The
    // equipped arena 5 has no influence on the court, while the equipped ball is used as it is.
    EXPECT_EQ(courtArena, 1); // the Cosmic Vortex's collection
    EXPECT_EQ(encounter.Ball, 2);
    // Setting up the court directly replaces the current stage without going through the launch
    // checks or the lesson.
    launch.PrepareCampaignCourt(1, B::None);
    EXPECT_EQ(courtArena, 0);
    EXPECT_EQ(launch.CampaignStage(), 1);
}

TEST_F(CampaignLaunchTest, RunningStageKeepsItsOwnRules)
{
    launch.LaunchCampaign(12, B::None);
    ASSERT_NE(match.Campaign(), nullptr);
    // Read before the new rules are adopted, so that the comparison uses the value the run started
    // with.
    const int lives = match.Campaign()->Rules().startingLives;
    CampaignConfiguration later;
    later.campaign = CampaignLocalState::DefaultRules();
    later.campaign->startingLives = lives + 4;
    later.campaign->maxStages = 60;
    state.AdoptRules(later);
    EXPECT_EQ(state.Rules().startingLives, lives + 4);
    // The run has to hold its own copy. If it read the state's rules, a reply from the service
    // during play would change the lives and the length of the campaign under the player.
    EXPECT_EQ(match.Campaign()->Rules().startingLives, lives);
    EXPECT_EQ(match.Campaign()->Rules().maxStages, 200);
}

TEST_F(CampaignLaunchTest, SelfTestStartsAnyStageAtOnceWithTheCollectionGear)
{
    account.online = false;
    // Shares the state, match and account with the normal launcher, so the different outcome comes
    // from the self-test flag alone.
    CampaignLaunch selfTest(state, match, &account, true);
    Wire(selfTest);
    // Three things would refuse this normally: the account is offline, stage 150 is far above 40,
    // and WidePaddle is out of stock. The self-test starts anyway, shows no lesson and spends
    // nothing.
    selfTest.LaunchCampaign(150, B::ExtraLife | B::WidePaddle);
    EXPECT_EQ(started, std::vector<int> { 150 });
    EXPECT_TRUE(lessons.empty());
    EXPECT_EQ(Stock(B::ExtraLife), 2);
    EXPECT_EQ(encounter.Ball, 7); // the Abyssal Kraken's set (world 7)
    EXPECT_EQ(encounter.Paddle, 7);
    // With this flag the self-test plays with the equipped loadout instead of the gear of the
    // stage's world.
    selfTest.VerifySelectedGear = true;
    selfTest.LaunchCampaign(150, B::None);
    EXPECT_EQ(encounter.Ball, state.CurrentLoadout().Ball);
    // Even a capture run never starts a stage outside the campaign.
    selfTest.LaunchCampaign(0, B::None);
    selfTest.LaunchCampaign(201, B::None);
    // Only the two launches of stage 150 count. Both ends of the range 1 to 200 still hold in a
    // self-test.
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(CampaignLaunchTest, HomeCardPreparesAnUnlockedStageWhenOnline)
{
    // Three separate refusals in a row: a locked stage, a stage below the range and an account
    // that is offline. None may open the preparation.
    launch.PrepareHomeCampaign(41);
    launch.PrepareHomeCampaign(0);
    account.online = false;
    launch.PrepareHomeCampaign(12);
    EXPECT_TRUE(preparations.empty());
    account.online = true;
    launch.PrepareHomeCampaign(12);
    EXPECT_EQ(preparations, std::vector<int> { -12 }); // with a back button
    EXPECT_TRUE(started.empty());
    // The court behind the preparation is already set for stage 12, which lies in world 0,
    // although no stage has started.
    EXPECT_EQ(courtArena, 0);
}

TEST_F(CampaignLaunchTest, FirstBossClearGrantsItsGearAndAReplayNothing)
{
    // Sets up a run on the match without a launch, so no bonus is spent and no start is reported.
    launch.PrepareCampaignCourt(40, B::None);
    const CampaignRun& run = *match.Campaign();
    // The run took no hits. Recording uses its stage to raise the progress and choose the reward,
    // and leaves it to the caller to call this only after a win.
    std::optional<Loadout> gear = launch.RecordCampaignClear(run);
    ASSERT_TRUE(gear);
    EXPECT_EQ(*gear, (Loadout { 1, 1, 2 }));
    EXPECT_EQ(rewardName, "COSMOS");
    EXPECT_EQ(rewardBonus, B::OpeningAttack); // world 1: index 2
    EXPECT_EQ(state.Progress().cleared, 40);

    // Stage 40 is already cleared by now, so the replay returns no gear. RewardShown is still
    // called, with an empty name and None, which replaces the earlier reward instead of leaving it
    // in place.
    EXPECT_FALSE(launch.RecordCampaignClear(run));
    EXPECT_EQ(rewardName, "");
    EXPECT_EQ(rewardBonus, B::None);
}

TEST(CampaignLaunchNext, NextStageFollowsACompletedRunWithinTheRules)
{
    const CampaignRules rules = CampaignLocalState::DefaultRules();
    // Produces a finished run by hitting the boss until it falls. The limit of 100 hits keeps the
    // loop finite if a run never completes.
    auto beaten = [&](int stage) {
        auto run = std::make_unique<CampaignRun>(stage, rules, PreparationBonus::None);
        for (int hit = 0; hit < 100 && !run->Completed(); ++hit)
            run->HitBoss();
        return run;
    };
    EXPECT_FALSE(CampaignLaunch::NextStage(nullptr));
    CampaignRun playing(40, rules, PreparationBonus::None);
    // An unfinished run has no next stage, even though stage 41 exists.
    EXPECT_FALSE(CampaignLaunch::NextStage(&playing));
    EXPECT_EQ(CampaignLaunch::NextStage(beaten(40).get()), 41);
    // Stage 200 is the last one under these rules, so winning it leads nowhere.
    EXPECT_FALSE(CampaignLaunch::NextStage(beaten(200).get()));
}

// --- Lessons by stage -----------------------------------------------------------------------------

struct LessonCase {
    const char* name;
    int stage;
    int layout;
    VexoLesson lesson;
    bool abilities;
    bool explosive;
};
void PrintTo(const LessonCase& c, std::ostream* os) { *os << c.name; }

class StageLessons : public testing::TestWithParam<LessonCase> { };

TEST_P(StageLessons, LessonAndCardFlags)
{
    const LessonCase& c = GetParam();
    CampaignRules rules;
    rules.layoutVersion = c.layout;
    // Gives each numbering its own boss spacing: 20 for layout 3, 30 for layout 2 and 10 for
    // layout 1.
    rules.bossEvery = c.layout == 3 ? 20 : c.layout == 2 ? 30 : 10;
    rules.maxStages = 200;
    EXPECT_EQ(CampaignLaunch::LessonFor(c.stage, rules),
        (CampaignLaunch::StageLesson { c.lesson, c.abilities, c.explosive }));
}

// Under layout 3 the preludes come seven stages before their boss: 33 before 40, 53 before 60 and
// 73 before 80. Nexus comes directly before the first boss, at 19, or at 9 under layout 1. Layout
// 2 does not put bosses at multiples of 30: 40 is one and 60 is not, which fits 10 + 30 * world. A
// boss card shows abilities without explosives.
INSTANTIATE_TEST_SUITE_P(CampaignLaunch, StageLessons,
    testing::Values(LessonCase { "FirstStage", 1, 3, VexoLesson::Campaign, true, true },
        LessonCase { "NexusBeforeTheFirstBoss", 19, 3, VexoLesson::Nexus, false, false },
        LessonCase { "FirstBoss", 20, 3, VexoLesson::Campaign, true, false },
        LessonCase { "CosmosPrelude", 33, 3, VexoLesson::Cosmos, false, false },
        LessonCase { "ReactorPrelude", 53, 3, VexoLesson::Reactor, false, false },
        LessonCase { "PixelPrelude", 73, 3, VexoLesson::Pixel, false, false },
        LessonCase { "LastBoss", 200, 3, VexoLesson::Campaign, true, false },
        LessonCase { "LegacyNexus", 9, 1, VexoLesson::Nexus, false, false },
        LessonCase { "LegacyPrelude", 39, 1, VexoLesson::Pixel, false, false },
        LessonCase { "LegacyBoss", 20, 1, VexoLesson::Campaign, true, false },
        LessonCase { "LegacyStage", 15, 1, VexoLesson::Campaign, true, true },
        LessonCase { "ExpandedBoss", 40, 2, VexoLesson::Campaign, true, false },
        LessonCase { "NotABossOfTheExpandedNumbering", 60, 2, VexoLesson::Campaign, true, true }),
    [](const testing::TestParamInfo<LessonCase>& info) { return info.param.name; });

// --- Stage slide ----------------------------------------------------------------------------------

struct SlideCase {
    int width, height;
    int frameWidth, frameHeight;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class SlideFrames : public testing::TestWithParam<SlideCase> { };

TEST_P(SlideFrames, SizeForTheWindow)
{
    const SlideCase& c = GetParam();
    EXPECT_EQ(CampaignSlide::FrameSize(c.width, c.height), (CampaignSlide::Size { c.frameWidth, c.frameHeight }))
        << c.width << " x " << c.height;
}

// Large windows shrink with their proportions kept: 1080 x 2400 is scaled by 960 / 2400 = 0.4 to
// 432 x 960. Small ones are not enlarged. 3 x 100000 would give a width of about 0.03, so each
// side is held at 1 or more, which also covers zero and negative sizes.
INSTANTIATE_TEST_SUITE_P(CampaignSlide, SlideFrames,
    testing::Values(SlideCase { 1080, 2400, 432, 960 }, SlideCase { 540, 960, 540, 960 },
        SlideCase { 1920, 1080, 1280, 720 }, SlideCase { 1081, 1920, 540, 960 }, // 540.5 goes to even
        SlideCase { 1083, 1920, 542, 960 }, // 541.5 goes to even
        SlideCase { 3, 100000, 1, 960 }, SlideCase { 1, 1, 1, 1 }, SlideCase { 0, 0, 1, 1 },
        SlideCase { -5, 300, 1, 300 }),
    [](const testing::TestParamInfo<SlideCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a case name, so a minus sign
        // is spelled out: -5 by 300 becomes Windowminus5x300.
        auto side = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
        return "Window" + side(info.param.width) + "x" + side(info.param.height);
    });

TEST(CampaignSlide, ProgressEasesFromZeroToOne)
{
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(-1.0), 0.0f);
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(0.0), 0.0f);
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(0.425), 0.5f);
    // The slide lasts 0.85, so this is a quarter of the way: 3 * 0.25² - 2 * 0.25³ = 0.15625. A
    // linear slide would give 0.25 here, while the halfway point is the same for both. Times
    // outside the slide are held at 0 and 1.
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(0.2125), 0.15625f);
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(0.85), 1.0f);
    EXPECT_FLOAT_EQ(CampaignSlide::Progress(5.0), 1.0f);
}

TEST(CampaignSlide, CropIsThePlayAreaAsAFractionOfTheWindow)
{
    engine::RectFloat crop = CampaignSlide::CourtCrop({ 108, 240, 864, 1920 }, 1080, 2400);
    // Each value is divided by the window side on its axis: 108 / 1080 and 240 / 2400 both give
    // 0.1, and 864 / 1080 gives 0.8.
    EXPECT_FLOAT_EQ(crop.X, 0.1f);
    EXPECT_FLOAT_EQ(crop.Y, 0.1f);
    EXPECT_FLOAT_EQ(crop.Width, 0.8f);
    EXPECT_FLOAT_EQ(crop.Height, 0.8f);
    engine::RectFloat empty = CampaignSlide::CourtCrop({ 0, 0, 10, 10 }, 0, 0);
    // A window without size must not cause a division by zero. The divisor is taken as 1, so the
    // width of 10 comes back unchanged.
    EXPECT_FLOAT_EQ(empty.Width, 10.0f);
}

} // namespace

namespace {

TEST(ServiceCampaignAccount, AnswersFromTheSnapshotWhileSignedIn)
{
    engine::HttpClient client(false);
    VexoApi api("http://127.0.0.1:9", &client);
    // No routine starter is needed, because this test applies its receipts directly and sends no
    // request.
    ServiceCampaignAccount account(&api, nullptr);
    auto product = [](std::string id, std::string kind, std::string asset) {
        PlatformProduct p;
        p.id = std::move(id);
        p.kind = std::move(kind);
        p.asset_id = std::move(asset);
        return p;
    };
    PlatformBootstrap data;
    data.account = PlatformAccount { "acc-7", {}, {} };
    data.wallet = PlatformWallet { 10, 0, 5 };
    // Products are only the catalogue; the inventory below decides what is owned. The neon ball is
    // listed here but not owned at first, so it tells the two apart.
    data.products = { product("pass", "campaign_pass", ""), product("ball-neon", "ball", "neon"),
        product("test-cosmetic:ball", "ball", "arena:AuroraIon") };
    data.inventory = { "pass", "test-cosmetic:ball" };
    data.boostStock = { BoostStock { 2, 3 } };
    account.SetData(data);

    EXPECT_FALSE(account.Online()); // no session token
    EXPECT_FALSE(account.HasCampaignPass());
    // The bought stock is read from the snapshot even without a session, while the pass on the
    // lines above counts only when signed in.
    EXPECT_EQ(account.PurchasedBonusCount(B::WidePaddle), 3);

    api.Session("token");
    EXPECT_TRUE(account.Online());
    EXPECT_EQ(account.AccountId(), "acc-7");
    EXPECT_TRUE(account.HasCampaignPass());
    EXPECT_FALSE(account.HasOwnedGear()) << "test cosmetics are not bought gear";
    // The test cosmetic does count as owned when asked for by its asset id, although it does not
    // make the account one with bought gear.
    EXPECT_TRUE(account.OwnsCosmetic("arena:AuroraIon"));
    EXPECT_FALSE(account.OwnsCosmetic("neon"));
    data.inventory.push_back("ball-neon");
    account.SetData(data);
    EXPECT_TRUE(account.HasOwnedGear());
    EXPECT_TRUE(account.OwnsCosmetic("neon"));

    // A receipt older than the held wallet changes nothing.
    account.ApplyBoostReceipt(BoostReceipt { { BoostStock { 2, 0 } }, PlatformWallet { 9, 0, 4 } });
    // The third wallet number orders the updates. The snapshot holds 5, so a receipt with 4 is
    // ignored as a whole, and the stock stays at 3 instead of falling to 0.
    EXPECT_EQ(account.PurchasedBonusCount(B::WidePaddle), 3);
    account.ApplyBoostReceipt(BoostReceipt { { BoostStock { 2, 1 } }, PlatformWallet { 9, 0, 5 } });
    // A receipt with the same number, 5, is accepted. It replaces both the stock and the wallet,
    // so the coins go from 10 to 9 as well.
    EXPECT_EQ(account.PurchasedBonusCount(B::WidePaddle), 1);
    EXPECT_EQ(account.Data()->wallet->coins, 9);
}

} // namespace
