// The campaign's local state: rules clamps and numbering conversion, the rules cache and the
// service's rules (against the loopback service), progress per account and its survival across
// a reload, the confirmed stage that never goes down, ownership and equip refusals, and the
// loadout restore with its one-time migration.
#include "controller/CampaignLocalState.h"

#include "CampaignTestAccount.h"
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeService.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// --- Rules clamps ---------------------------------------------------------------------------------

struct ClampCase {
    const char* name;
    void (*change)(CampaignRules&);
    // Returns float for whole-number rules too, so that one comparison serves both kinds of field.
    float (*read)(const CampaignRules&);
    float expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class RulesClamp : public testing::TestWithParam<ClampCase> { };

TEST_P(RulesClamp, ReceivedValueIsMadeSafe)
{
    const ClampCase& c = GetParam();
    CampaignRules received;
    // A valid record in the current numbering is the starting point. The change comes afterwards,
    // so a case can also replace the layout and go through the conversion.
    received.layoutVersion = 3;
    received.maxStages = 200;
    c.change(received);
    CampaignRules valid = CampaignLocalState::ValidRules(received);
    EXPECT_FLOAT_EQ(c.read(valid), c.expected);
    // Whatever layout and spacing were received, the result is in layout 3 with a boss every 20
    // stages.
    EXPECT_EQ(valid.layoutVersion, 3);
    EXPECT_EQ(valid.bossEvery, 20);
}

// The lambda captures nothing, so it converts to the plain function pointer that ClampCase stores.
#define FIELD(f) [](const CampaignRules& r) { return static_cast<float>(r.f); }
// Stage counts are converted by world before they are limited. 50 stages of layout 1, with a boss
// every 10, are five worlds and become 5 * 20 = 100. 40 stages of layout 2 end at the boss of
// world 1, which is stage 40 here too. The lower limit of 20 keeps one whole world. The other
// cases lie just outside a limit or well beyond it and land on it.
INSTANTIATE_TEST_SUITE_P(CampaignLocalState, RulesClamp,
    testing::Values(
        ClampCase { "StagesAboveTheCampaign", [](CampaignRules& r) { r.maxStages = 400; }, FIELD(maxStages), 200 },
        ClampCase { "TooFewStages", [](CampaignRules& r) { r.maxStages = 5; }, FIELD(maxStages), 20 },
        ClampCase { "LegacyStageCountConverted",
            [](CampaignRules& r) {
                r.layoutVersion = 1;
                r.maxStages = 50;
            },
            FIELD(maxStages), 100 },
        ClampCase { "ExpandedStageCountConverted",
            [](CampaignRules& r) {
                r.layoutVersion = 2;
                r.maxStages = 40;
            },
            FIELD(maxStages), 40 },
        ClampCase { "NoLives", [](CampaignRules& r) { r.startingLives = 0; }, FIELD(startingLives), 1 },
        ClampCase { "TooManyLives", [](CampaignRules& r) { r.startingLives = 11; }, FIELD(startingLives), 10 },
        ClampCase { "CheapContinue", [](CampaignRules& r) { r.continueCoinCost = 10; }, FIELD(continueCoinCost), 50 },
        ClampCase {
            "DearContinue", [](CampaignRules& r) { r.continueCoinCost = 200000; }, FIELD(continueCoinCost), 100000 },
        ClampCase { "NegativeContinues", [](CampaignRules& r) { r.maxContinues = -1; }, FIELD(maxContinues), 0 },
        ClampCase { "ManyContinues", [](CampaignRules& r) { r.maxContinues = 5; }, FIELD(maxContinues), 3 },
        ClampCase { "NoBossHealth", [](CampaignRules& r) { r.bossHealth = 0; }, FIELD(bossHealth), 1 },
        ClampCase { "LongWarning", [](CampaignRules& r) { r.obstacleWarning = 5; }, FIELD(obstacleWarning), 3 },
        ClampCase { "ShortWarning", [](CampaignRules& r) { r.obstacleWarning = 0.1f; }, FIELD(obstacleWarning), 0.6f },
        ClampCase { "FastWaves", [](CampaignRules& r) { r.obstacleInterval = 1; }, FIELD(obstacleInterval), 4 },
        ClampCase { "LongObstacles", [](CampaignRules& r) { r.obstacleDuration = 9; }, FIELD(obstacleDuration), 6 },
        ClampCase { "OtherBossSpacing", [](CampaignRules& r) { r.bossEvery = 7; }, FIELD(bossEvery), 20 }),
    [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });
#undef FIELD

TEST(CampaignLocalStateRules, MissingRecordGivesTheRecordDefaultsConverted)
{
    // A missing record takes the same path as a received one: its defaults are in the old
    // numbering, so they are converted before use.
    CampaignRules valid = CampaignLocalState::ValidRules(std::nullopt);
    EXPECT_EQ(valid.maxStages, 200); // 100 legacy stages are the whole current campaign
    EXPECT_EQ(valid.layoutVersion, 3);
    EXPECT_EQ(valid.startingLives, 3);
    EXPECT_EQ(valid.continueCoinCost, 120);
}

// --- Fixture --------------------------------------------------------------------------------------

class CampaignLocalStateTest : public testing::Test {
protected:
    CampaignLocalStateTest()
    {
        fs::remove(file);
        engine::Log::SetStderrEnabled(false);
        // Signed out is the starting point, so progress goes under the offline key until SignIn is
        // called.
        account.online = false;
        Wire(state);
    }
    ~CampaignLocalStateTest() override
    {
        engine::Log::SetStderrEnabled(true);
        fs::remove(file);
    }

    // Connects the state's callbacks to the recorder fields. The last argument of ProgressChanged
    // is not recorded.
    void Wire(CampaignLocalState& s)
    {
        s.ProgressChanged = [this](int unlocked, int cleared, const CampaignRules& rules, int) {
            shownUnlocked = unlocked;
            shownCleared = cleared;
            shownStages = rules.maxStages;
        };
        s.LoadoutShown = [this](const Loadout& gear) { shown.push_back(gear); };
        s.CosmeticNotice = [this](const std::string& text) { notices.push_back(text); };
        s.StoreExclusive = [this] { ++shopOpened; };
    }

    // Writes only to the store. The state notices it at the next load or change of account, so
    // this has to come before SignIn for the account concerned.
    void StoreProgress(const std::string& account, int cleared)
    {
        store.SetString("campaign.progress." + account + ".layout3",
            R"({"cleared":)" + std::to_string(cleared)
                + R"(,"layoutVersion":3,"encounteredBosses":0,"stock":[0,0,0,0,0,0]})");
    }

    // Changing the account's fields is not enough: OnInventoryChanged makes the state see the new
    // id and switch to that account's progress and loadout.
    void SignIn(const std::string& id)
    {
        account.online = true;
        account.id = id;
        state.OnInventoryChanged();
    }

    fs::path file = fs::temp_directory_path() / ("vexo-campaign-state-" + std::to_string(::getpid()) + ".json");
    engine::Preferences store { file };
    CampaignTestAccount account;
    CampaignLocalState state { store, &account, false };
    // -1 cleared stages cannot come from real progress, so it shows that ProgressChanged has not
    // been called.
    int shownUnlocked { 0 }, shownCleared { -1 }, shownStages { 0 }, shopOpened { 0 };
    std::vector<Loadout> shown;
    std::vector<std::string> notices;
};

// --- Progress -------------------------------------------------------------------------------------

TEST_F(CampaignLocalStateTest, FreshInstallSeedsProgressFromTheLegacyUnlockedCount)
{
    // 12 unlocked means 11 cleared in the old numbering: the ten stages of world 0 and one of
    // world 1. Worlds now hold 20 stages, so that becomes 20 + 1 = 21 cleared and 22 unlocked.
    store.SetInt("campaign.unlocked", 12);
    state.LoadCampaignProgress();
    EXPECT_EQ(state.ProgressKey(), "campaign.progress.offline.layout3");
    EXPECT_EQ(state.Progress().cleared, 21);
    EXPECT_EQ(state.UnlockedStage(), 22);
    EXPECT_EQ(shownUnlocked, 22);
    EXPECT_EQ(shownCleared, 21);
}

TEST_F(CampaignLocalStateTest, OlderProgressKeyIsReadConvertedAndSavedUnderTheCurrentKey)
{
    // The first boss was stage 10 in layout 1 and is stage 20 now, so the cleared world stays
    // cleared after the conversion.
    store.SetString("campaign.progress.offline", R"({"cleared":10,"layoutVersion":1})");
    state.LoadCampaignProgress();
    EXPECT_EQ(state.Progress().cleared, 20);
    state.SaveCampaignProgress();
    engine::Preferences reread(file);
    EXPECT_TRUE(reread.HasKey("campaign.progress.offline.layout3"));
    // The old entry stays as it was; only the key of the current layout is written.
    EXPECT_EQ(reread.GetString("campaign.progress.offline"), R"({"cleared":10,"layoutVersion":1})");
}

TEST_F(CampaignLocalStateTest, UnreadableProgressIsKeptAsideAndDefaultsUsed)
{
    // Damaged in two ways: a text where a number belongs, and an array that is cut off.
    const std::string broken = R"({"cleared":"forty","stock":[)";
    store.SetString("campaign.progress.offline.layout3", broken);
    store.Save();
    state.LoadCampaignProgress();
    EXPECT_EQ(state.Progress().cleared, 0);
    // Recording a clear saves, which overwrites the damaged entry. Its text must have been copied
    // aside by then, or the player's old data would be lost.
    state.RecordClear(1);
    engine::Preferences reread(file);
    EXPECT_EQ(reread.GetString("campaign.progress.offline.layout3.unreadable"), broken);
    EXPECT_NE(reread.GetString("campaign.progress.offline.layout3"), broken);
}

TEST_F(CampaignLocalStateTest, ProgressIsKeptPerAccount)
{
    StoreProgress("offline", 7);
    StoreProgress("acc-9", 44);
    state.LoadCampaignProgress();
    EXPECT_EQ(state.Progress().cleared, 7);
    SignIn("acc-9");
    EXPECT_EQ(state.ProgressKey(), "campaign.progress.acc-9.layout3");
    EXPECT_EQ(state.Progress().cleared, 44);
    // Signing out returns to the offline progress. The 44 stages of the account must not carry
    // over to it.
    account.online = false;
    state.OnInventoryChanged();
    EXPECT_EQ(state.Progress().cleared, 7);
}

TEST_F(CampaignLocalStateTest, ConfirmedStageOnlyEverRaisesTheClearedStage)
{
    StoreProgress("acc-1", 30);
    SignIn("acc-1");
    account.ownedGear = true; // no reward gear equipped here
    // The local 30 is ahead of the confirmed 12, as it can be when a clear has not reached the
    // service yet. Adopting the lower value would lock stages the player has opened.
    state.ApplyConfirmedCampaignProgress(12);
    EXPECT_EQ(state.Progress().cleared, 30);
    state.ApplyConfirmedCampaignProgress(-4);
    EXPECT_EQ(state.Progress().cleared, 30);
    state.ApplyConfirmedCampaignProgress(35);
    EXPECT_EQ(state.Progress().cleared, 35);
    EXPECT_EQ(shownCleared, 35);
    // Raising the stage also saves it, which a second reader of the file confirms.
    engine::Preferences reread(file);
    EXPECT_NE(reread.GetString("campaign.progress.acc-1.layout3").find(R"("cleared":35)"), std::string::npos);

    account.online = false; // a confirmation while signed out is not adopted
    state.ApplyConfirmedCampaignProgress(60);
    EXPECT_EQ(state.Progress().cleared, 35);
}

TEST_F(CampaignLocalStateTest, ConfirmedBossClearEquipsItsGearForAccountsWithoutBoughtGear)
{
    StoreProgress("acc-1", 19);
    SignIn("acc-1");
    // Going from 19 to 20 passes the boss of world 0, whose reward is row 12 in each slot. The
    // account has no bought gear, so the set is equipped without being asked for.
    state.ApplyConfirmedCampaignProgress(20);
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 12, 12, 12 }));
    // The choice is stored under the account's own key, so it does not change the loadout of
    // another account.
    EXPECT_EQ(store.GetInt("vexo.equipment.acc-1.arena"), 12);
}

TEST_F(CampaignLocalStateTest, ProgressAndLoadoutSurviveAReloadFromTheSameFile)
{
    StoreProgress("acc-1", 19);
    SignIn("acc-1");
    // Returns the bonus earned by the first clear and adds one to its stock, which the reloaded
    // state shows below.
    EXPECT_EQ(state.RecordClear(20), PreparationBonus::WidePaddle); // world 0's boss: index 1
    // Meeting a boss is recorded apart from clearing it: 40 is marked as met while the cleared
    // stage is 20. It is world 1, so bit 1 is set.
    EXPECT_TRUE(state.RecordBossEncounter(40));
    state.SelectPaddle(12);
    state.SelectBall(12);

    // The second state works from the file instead of the first one's memory, so a value that was
    // set but not saved would be missing.
    engine::Preferences reread(file);
    CampaignLocalState again(reread, &account, false);
    again.OnInventoryChanged();
    EXPECT_EQ(again.Progress().cleared, 20);
    EXPECT_EQ(again.Progress().encounteredBosses, 1 << 1);
    EXPECT_EQ(again.Progress().Count(PreparationBonus::WidePaddle), 1);
    // The arena stays at row 0, because only the paddle and the ball were selected. RecordClear on
    // its own does not equip the reward set.
    EXPECT_EQ(again.CurrentLoadout(), (Loadout { 0, 12, 12 }));
}

TEST_F(CampaignLocalStateTest, SelfTestNeverWritesProgressAndEquipsAnything)
{
    // Works on the fixture's store and differs from the normal state only in the self-test flag.
    CampaignLocalState selfTest(store, &account, true);
    selfTest.LoadCampaignProgress();
    selfTest.RecordClear(5);
    // Row 15 was not earned, and the self-test equips it all the same so that any item can be
    // shown.
    selfTest.SelectArena(15);
    EXPECT_EQ(selfTest.CurrentLoadout().Arena, 15);
    engine::Preferences reread(file);
    EXPECT_FALSE(reread.HasKey("campaign.progress.offline.layout3"));
    // Only progress is kept out of the file. The chosen arena is written, under the key without an
    // account id because the player is signed out.
    EXPECT_EQ(reread.GetInt("arena"), 15);
}

// --- Rules cache ----------------------------------------------------------------------------------

TEST_F(CampaignLocalStateTest, CachedRulesAreValidatedOnLoad)
{
    // Cached text gets the same treatment as a reply from the service: lives go from 0 to 1, the
    // continue cost from 10 to 50, and 50 old stages become 100.
    store.SetString("campaign.rules",
        R"({"startingLives":0,"maxStages":50,"layoutVersion":1,"continueCoinCost":10})"); // older key
    state.LoadCachedRules();
    EXPECT_EQ(state.Rules().startingLives, 1);
    EXPECT_EQ(state.Rules().maxStages, 100);
    EXPECT_EQ(state.Rules().continueCoinCost, 50);
    // The count reached the callback, so loading rules also announces them and the stage display
    // follows.
    EXPECT_EQ(shownStages, 100);
}

TEST_F(CampaignLocalStateTest, UnreadableCachedRulesAreKeptAsideAndDefaultsUsed)
{
    // A record that was cut off in the middle. The readable 40 at its start must not be used.
    const std::string broken = "{\"maxStages\": 40,";
    store.SetString("campaign.rules.layout3", broken);
    state.LoadCachedRules();
    EXPECT_EQ(state.Rules().maxStages, 200);
    EXPECT_EQ(state.Rules().layoutVersion, 3);
    engine::Preferences reread(file);
    // The damaged text stays under its own key and is also copied to the second one. Loading
    // writes this to the file by itself, as the test makes no save call.
    EXPECT_EQ(reread.GetString("campaign.rules.layout3"), broken);
    EXPECT_EQ(reread.GetString("campaign.rules.layout3.unreadable"), broken);
}

// --- Rules from the service -----------------------------------------------------------------------

class CampaignRulesFetch : public CampaignLocalStateTest {
protected:
    CampaignRulesFetch()
    {
        client.SetClock([this] { return now; });
    }

    // Runs one fetch to its end by alternating client and scheduler steps, for at most 2000 turns.
    // A routine that does not end is reported as a failure instead of hanging the test.
    void Fetch()
    {
        engine::RoutineId id = routines.Start(nullptr, state.LoadCampaignRules(&api));
        for (int i = 0; i < 2000 && routines.IsRunning(id); ++i) {
            client.Poll(5);
            routines.RunFramePass();
        }
        ASSERT_FALSE(routines.IsRunning(id)) << "rules routine did not end";
    }

    // Lists the numbering asked for in each request, in order. A dash stands for a missing header,
    // so it is told apart from a number.
    std::vector<std::string> VersionHeaders() const
    {
        std::vector<std::string> versions;
        for (const auto& request : service.Requests())
            versions.push_back(request.Header("X-orvik-Campaign").value_or("-"));
        return versions;
    }

    // Static so that the lambdas given to SetRules can call it without capturing the fixture.
    static CampaignConfiguration RulesReply(int layout, int maxStages)
    {
        CampaignConfiguration reply;
        reply.campaign = fakeservice::FakeCampaign::SampleRules(layout);
        reply.campaign->maxStages = maxStages;
        return reply;
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeCampaign campaign { service, accounts };
    engine::HttpClient client { false };
    VexoApi api { service.Origin(), &client };
    engine::RoutineScheduler routines;
    double now { 0.0 };
};

TEST_F(CampaignRulesFetch, CurrentNumberingIsAdoptedCachedAndBecomesTheClientVersion)
{
    // The reply uses the numbering asked for, so one request is enough. Its 400 stages exceed the
    // campaign and are limited to 200.
    campaign.SetRules([](std::optional<int> version) { return RulesReply(version == 3 ? 3 : 2, 400); });
    Fetch();
    EXPECT_EQ(VersionHeaders(), (std::vector<std::string> { "3" }));
    EXPECT_EQ(api.CampaignVersion, 3);
    EXPECT_EQ(state.Rules().maxStages, 200);
    // The default is 3 lives, so 4 shows that the values come from the reply.
    EXPECT_EQ(state.Rules().startingLives, 4);
    engine::Preferences reread(file);
    EXPECT_NE(reread.GetString("campaign.rules.layout3").find(R"("startingLives":4)"), std::string::npos);
}

TEST_F(CampaignRulesFetch, OlderNumberingAsksAgainInTheClientVersion)
{
    // Asked for version 3, the service answers in layout 2, so the client asks once more in
    // version 2. The two replies differ in length to show which one is adopted: the first would
    // become 80 stages, the second stays at 40.
    campaign.SetRules([](std::optional<int> version) { return version == 3 ? RulesReply(2, 100) : RulesReply(2, 40); });
    Fetch();
    EXPECT_EQ(VersionHeaders(), (std::vector<std::string> { "3", "2" }));
    // Later requests use the service's version 2, while the state keeps its rules in layout 3.
    // These are two separate numberings, and the conversion takes place between them.
    EXPECT_EQ(api.CampaignVersion, 2);
    EXPECT_EQ(state.Rules().maxStages, 40);
    EXPECT_EQ(state.Rules().layoutVersion, 3);
}

TEST_F(CampaignRulesFetch, FailedSecondRequestAdoptsTheFirstReplyConverted)
{
    service.Route("GET", "/v1/vexo/rules", [](const fakeservice::Request& request) {
        // Only the first request succeeds. The second, in version 2, meets the failure below.
        if (request.Header("X-orvik-Campaign") == "3")
            return fakeservice::Reply::Json(200, protocol::ToJson(RulesReply(2, 100)));
        return fakeservice::Reply::Failure(503, "down", "Fora do ar.");
    });
    Fetch();
    EXPECT_EQ(VersionHeaders().size(), 2u);
    // In layout 2 the boss of world 3 is stage 100, and in layout 3 it is (3 + 1) * 20 = 80. Using
    // the first reply is better than dropping rules that have already arrived.
    EXPECT_EQ(state.Rules().maxStages, 80); // the old boss of world 3 is the new one's stage
    EXPECT_EQ(state.Rules().layoutVersion, 3);
}

TEST_F(CampaignRulesFetch, FailedRequestLeavesTheCachedRules)
{
    // 60 differs from the default of 200, so the result shows whether the cache survived the
    // failed request or was replaced by defaults.
    store.SetString("campaign.rules.layout3", R"({"maxStages":60,"layoutVersion":3})");
    service.Inject("GET", "/v1/vexo/rules", fakeservice::Fault::WithStatus(500, "Erro."));
    Fetch();
    EXPECT_EQ(state.Rules().maxStages, 60);
    EXPECT_EQ(store.GetString("campaign.rules.layout3"), R"({"maxStages":60,"layoutVersion":3})");
}

TEST_F(CampaignRulesFetch, WithoutAServiceOnlyTheCacheIsRead)
{
    store.SetString("campaign.rules.layout3", R"({"maxStages":60,"layoutVersion":3})");
    engine::RoutineId id = routines.Start(nullptr, state.LoadCampaignRules(nullptr));
    // With no service there is nothing to wait for: the routine ends within Start, without a frame
    // pass.
    EXPECT_FALSE(routines.IsRunning(id));
    EXPECT_EQ(state.Rules().maxStages, 60);
    EXPECT_TRUE(service.Requests().empty());
}

// --- Ownership --------------------------------------------------------------------------------------

struct OwnershipCase {
    const char* name;
    GearSlot slot;
    int index;
    int cleared;
    const char* owned; // asset id owned by the account, or ""
    bool expected;
};
void PrintTo(const OwnershipCase& c, std::ostream* os) { *os << c.name; }

class GearOwnership : public CampaignLocalStateTest, public testing::WithParamInterface<OwnershipCase> { };

TEST_P(GearOwnership, DecidesWhatMayBeEquipped)
{
    const OwnershipCase& c = GetParam();
    // Progress and assets have to be in place before SignIn, because signing in is the step that
    // reads them.
    StoreProgress("acc-1", c.cleared);
    if (*c.owned)
        account.assets.insert(c.owned);
    SignIn("acc-1");
    EXPECT_EQ(state.CanEquip(c.slot, c.index), c.expected);
}

// Two pairs sit on either side of a boss: row 12 at 19 and 20 cleared, ball 1 at 59 and 60. Row
// numbers do not follow the order of the worlds, since row 12 belongs to the first boss. Shop and
// pass items stay closed even at 200 cleared stages and open only through the account. Rows
// outside 0 to 15 are refused without being looked up.
INSTANTIATE_TEST_SUITE_P(CampaignLocalState, GearOwnership,
    testing::Values(OwnershipCase { "FirstRowAlways", GearSlot::Arena, 0, 0, "", true },
        OwnershipCase { "NexusPrimeBeforeItsBoss", GearSlot::Paddle, 12, 19, "", false },
        OwnershipCase { "NexusPrimeAfterItsBoss", GearSlot::Paddle, 12, 20, "", true },
        OwnershipCase { "FireBallNeedsTheReactorTitan", GearSlot::Ball, 1, 59, "", false },
        OwnershipCase { "FireBallAfterTheReactorTitan", GearSlot::Ball, 1, 60, "", true },
        OwnershipCase { "ShopArenaNeverFromProgress", GearSlot::Arena, 10, 200, "", false },
        OwnershipCase { "ShopArenaWhenBought", GearSlot::Arena, 10, 0, "arena:AuroraIon", true },
        OwnershipCase { "PassItemNeverFromProgress", GearSlot::Ball, 13, 200, "", false },
        OwnershipCase { "RowBeyondTheCatalog", GearSlot::Ball, 16, 200, "", false },
        OwnershipCase { "NegativeRow", GearSlot::Paddle, -1, 200, "", false }),
    [](const testing::TestParamInfo<OwnershipCase>& info) { return info.param.name; });

TEST_F(CampaignLocalStateTest, RefusedEquipTellsWhyAndKeepsTheEquippedItem)
{
    StoreProgress("acc-1", 20);
    account.ownedGear = true; // starts from the first rows, not the boss reward
    SignIn("acc-1");
    state.SelectPaddle(12);
    state.SelectBall(12);
    // The equipped items must be known before the refusals, because the test is about keeping
    // them.
    ASSERT_EQ(state.CurrentLoadout(), (Loadout { 0, 12, 12 }));

    // Three refusals with three outcomes: the pass item gives a notice, the shop arena opens the
    // shop without a notice, and the boss reward names the stage to beat.
    state.SelectBall(13);
    state.SelectArena(11);
    state.SelectBall(1);
    EXPECT_EQ(notices,
        (std::vector<std::string> {
            "Resgate este item no Passe Premium.", "Derrote o chefe da fase 60 para liberar este item." }));
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 0, 12, 12 }));
    // The saved ball is still row 12, so a refused choice is not written either and cannot return
    // at the next start.
    EXPECT_EQ(store.GetInt("vexo.equipment.acc-1.skin"), 12);
}

TEST_F(CampaignLocalStateTest, RowsNoBossRewardsSendThePlayerToTheShopInEverySlot)
{
    StoreProgress("acc-1", 200); // every boss defeated: only the shop can still refuse
    account.ownedGear = true;
    SignIn("acc-1");
    const Loadout equipped = state.CurrentLoadout();
    struct Row {
        GearSlot slot;
        int index;
    };
    // None of these rows is a boss reward. With all 200 stages cleared, a row wrongly treated as
    // one would be allowed or would ask for a boss that does not exist.
    for (Row row : { Row { GearSlot::Arena, 11 }, Row { GearSlot::Paddle, 10 }, Row { GearSlot::Paddle, 15 },
             Row { GearSlot::Ball, 11 }, Row { GearSlot::Ball, 14 } }) {
        const int before = shopOpened;
        EXPECT_FALSE(state.CheckGear(row.slot, row.index)) << int(row.slot) << " " << row.index;
        // Compared with the count before the call, so each refusal must open the shop exactly
        // once.
        EXPECT_EQ(shopOpened, before + 1) << int(row.slot) << " " << row.index;
    }
    EXPECT_TRUE(notices.empty()) << "never a boss of stage 0";
    EXPECT_EQ(state.CurrentLoadout(), equipped);
}

// --- Loadout restore and migration ------------------------------------------------------------------

TEST_F(CampaignLocalStateTest, SavedLoadoutIsCheckedAgainstOwnershipAtStartUp)
{
    store.SetInt("arena", 5); // needs the Solar Sphinx (stage 120)
    store.SetInt("paddle", 12); // needs the first boss (stage 20)
    store.SetInt("skin", 40); // beyond the catalog: the last row, never owned from progress
    StoreProgress("offline", 30);
    state.LoadCampaignProgress();
    // Must follow the load, since the saved rows are checked against the cleared stage.
    state.RefreshCampaignCosmetics();
    // Each slot is judged by itself: 30 cleared stages cover the paddle of stage 20, so it stays,
    // while the arena and the ball fall back to row 0.
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 0, 12, 0 }));
}

TEST_F(CampaignLocalStateTest, SignedOutLoadoutMigratesOnceToTheFirstNewAccount)
{
    store.SetInt("arena", 3); // Pixel Prime's arena, stage 80
    StoreProgress("offline", 0);
    StoreProgress("acc-1", 80);
    StoreProgress("acc-2", 40);
    state.LoadCampaignProgress();
    state.RefreshCampaignCosmetics();
    // The arena is not worn while signed out, but its saved value has to survive this fallback.
    // The sign-in below still finds it and can pass it on.
    EXPECT_EQ(state.CurrentLoadout(), Loadout {}); // not earned signed out

    SignIn("acc-1");
    // With 80 stages cleared the arena is now earned. The migrated loadout takes priority over the
    // newest earned set, which is why paddle and ball stay at row 0.
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 3, 0, 0 }));
    EXPECT_EQ(store.GetInt("vexo.equipment.acc-1.arena"), 3);
    // This mark belongs to the whole installation, not to one account, which is what limits the
    // migration to a single account.
    EXPECT_EQ(store.GetInt("vexo.equipment.migrated"), 1);

    // The second new account does not inherit it: it starts in its newest earned set.
    SignIn("acc-2");
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 1, 1, 2 }));
    EXPECT_EQ(store.GetInt("vexo.equipment.acc-2.arena"), 1);

    // Back on the first account: its own saved loadout.
    SignIn("acc-1");
    // acc-1 has a saved loadout by now, so signing in restores it and neither migrates again nor
    // picks a new set.
    EXPECT_EQ(state.CurrentLoadout(), (Loadout { 3, 0, 0 }));
}

TEST_F(CampaignLocalStateTest, NewAccountWithBoughtGearStartsFromTheFirstRows)
{
    StoreProgress("acc-1", 200);
    account.ownedGear = true;
    // Marks the migration as done, so only the bought gear can decide the starting loadout.
    store.SetInt("vexo.equipment.migrated", 1);
    SignIn("acc-1");
    // With 200 stages cleared, an account without bought gear would start in its newest boss set.
    // Bought gear switches that off and leaves the first rows.
    EXPECT_EQ(state.CurrentLoadout(), Loadout {});
    // The starting loadout is saved even though every row is 0, so the account has an entry of its
    // own from its first sign-in.
    EXPECT_TRUE(store.HasKey("vexo.equipment.acc-1.arena"));
}

} // namespace
