/*
 * Carries a stage's reward through its service calls: registration at the start, settlement after
 * the clear and an optional video bonus. The object holds one current run with its registration
 * and settlement, while routines work on their own copies, so a new stage can begin before an
 * older routine ends. A finished run is put on the account's pending list and taken off once the
 * service settles it, which lets a retry pick up what a lost connection left behind. After a wait,
 * routines check the shared alive flag before using the owner, and they update the panel only for
 * the current run.
 */
#include "controller/CampaignRewards.h"

#include "controller/CampaignAccount.h"
#include "controller/CampaignAds.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/platform/Crypto.h"
#include "match/campaign/CampaignRun.h"
#include "protocol/AccountRecords.h"
#include "protocol/VexoApi.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

namespace {

// Runs `release` when the routine frame that holds it goes, however it ends (stopped ones
// included), unless the owner is gone by then.
struct Release {
    Release(std::shared_ptr<bool> living, std::function<void()> release)
        : living(std::move(living))
        , release(std::move(release))
    {
    }
    // A copy would run the release a second time.
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release()
    {
        // The release function uses the owner, so the flag is read first. This object shares
        // ownership of the flag, which keeps it readable after the owner has gone.
        if (*living && release)
            release();
    }
    std::shared_ptr<bool> living;
    std::function<void()> release;
};

// A settlement as the panel may use it: no amount below zero.
StageSettlement Sane(StageSettlement s)
{
    for (std::int32_t* amount : { &s.credits, &s.diamonds, &s.xp, &s.bonusPaid, &s.bonusAvailable, &s.multiplier })
        *amount = std::max<std::int32_t>(0, *amount);
    return s;
}

} // namespace

// Stages 1 to 8 need no version check. Stage 9 is supported only when the service client is
// present and its CampaignVersion is 3.
bool ServerSupportsStage(int stage, const VexoApi* api) { return stage <= 8 || (api && api->CampaignVersion == 3); }

// Two clocks are used: time since start-up for the short advertisement window, and Unix seconds
// for expiry times, which are stored and must still make sense after a restart.
CampaignRewards::CampaignRewards(engine::Preferences& store, VexoApi* api, CampaignAccount* account, CampaignAds* ads,
    RoutineStarter start, bool selfTest)
    : Now([] { return engine::Time::RealtimeSinceStartup(); })
    , UnixNow([] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    })
    , store(store)
    , api(api)
    , account(account)
    , ads(ads)
    , start(std::move(start))
    , selfTest(selfTest)
{
}

// Routines hold their own reference to this flag, so one that resumes after destruction can see
// that the owner is gone.
CampaignRewards::~CampaignRewards() { *alive = false; }

bool CampaignRewards::Online() const
{
    return api && api->Authenticated() && account && account->Online() && !account->AccountId().empty();
}

std::string CampaignRewards::SignedInAccount() const { return Online() ? account->AccountId() : std::string(); }

// An empty account in the registration matches nobody, so it cannot pass for a signed-out player.
bool CampaignRewards::CurrentStageAccount(const StageRegistration& registration) const
{
    return Online() && !registration.Account.empty() && account->AccountId() == registration.Account;
}

void CampaignRewards::Start(engine::Routine routine)
{
    if (start)
        start(std::move(routine));
}

void CampaignRewards::Show(const std::string& text, int bonus, int multiplier)
{
    if (SetStageCoins)
        SetStageCoins(text, bonus, multiplier);
}

PendingCampaignResults CampaignRewards::LoadPendingCampaign(const std::string& account)
{
    return pendingcampaign::Load(store, account);
}

bool CampaignRewards::SavePendingCampaign(const std::string& account, const PendingCampaignResults& results)
{
    return pendingcampaign::Save(store, account, results);
}

// --- Registration ---------------------------------------------------------------------------------

void CampaignRewards::RegisterStageReward(const CampaignRun& run)
{
    // The run is remembered even offline or in self-test mode, but stageRewardStart then stays
    // null, which makes FinishStageReward and WatchStageReward return at once.
    stageRewardRun = RewardRun { run.RunId(), run.Stage() };
    stageSettlement.reset();
    stageRewardStart.reset();
    if (selfTest || !Online())
        return;
    auto registration = std::make_shared<StageRegistration>();
    registration->Account = account->AccountId();
    // Shared with the finish routine, which waits for Done and then reads Accepted. A run that
    // cannot be sent is marked Done straight away so that the wait ends.
    stageRewardStart = registration;
    // The run id goes into the finish path: one the game did not make is never sent.
    if (ServerSupportsStage(run.Stage(), api) && pendingcampaign::ValidRunId(run.RunId()))
        Start(StartStageReward(*stageRewardRun, registration));
    else
        registration->Done = true;
}

engine::Routine CampaignRewards::StartStageReward(RewardRun run, std::shared_ptr<StageRegistration> registration)
{
    // Ended however the routine goes, so a finish waiting on it never waits for ever.
    struct Ended {
        std::shared_ptr<StageRegistration> registration;
        ~Ended() { registration->Done = true; }
    } ended { registration };
    std::optional<PlatformOk> reply;
    engine::Routine request = api->Send<PlatformOk>(
        "POST", std::string(StageRewardsPath), StageStart { run.RunId, run.Stage }, [&](PlatformOk ok) { reply = ok; },
        [](std::string) {});
    co_await std::move(request);
    // A failed request leaves the reply empty and counts as a refusal. Accepted is written before
    // the guard above sets Done, so a waiting finish sees the final answer.
    registration->Accepted = reply && reply->ok;
}

// --- Settlement -----------------------------------------------------------------------------------

void CampaignRewards::FinishStageReward(const CampaignRun& run)
{
    // Ignores a run other than the one last registered, and one that began without a registration.
    if (!stageRewardRun || stageRewardRun->RunId != run.RunId() || !stageRewardStart)
        return;
    Start(FinishRoutine(*stageRewardRun, stageRewardStart));
}

engine::Routine CampaignRewards::FinishRoutine(RewardRun run, std::shared_ptr<StageRegistration> registration)
{
    std::shared_ptr<bool> living = alive;
    // The window is measured from the clear, before any waiting, so a slow registration or
    // settlement uses it up instead of bringing an advertisement late.
    const double adDeadline = Now() + InterstitialWindow;
    while (!registration->Done)
        co_await engine::NextFrame {};
    // After a sign-out or a change of account nothing is written, so the run cannot land on
    // another account's list.
    if (!*living || !CurrentStageAccount(*registration))
        co_return;
    if (!registration->Accepted) {
        if (IsCurrentRun(run.RunId))
            Show(std::string(UnavailableText), 0, 0);
        co_return;
    }
    PendingCampaignResults results = LoadPendingCampaign(registration->Account);
    bool known = std::any_of(
        results.runs.begin(), results.runs.end(), [&](const PendingCampaignResult& r) { return r.id == run.RunId; });
    // Saved before the finish request, so an interrupted settlement leaves an entry for
    // RetryCampaignSettlements. A run already listed keeps its first expiry time.
    if (!known) {
        results.runs.push_back(PendingCampaignResult { run.RunId, UnixNow() + PendingLifetime });
        SavePendingCampaign(registration->Account, results);
    }
    engine::Routine finish = FinishPendingCampaign(registration->Account, run.RunId, adDeadline);
    co_await std::move(finish);
}

engine::Routine CampaignRewards::FinishPendingCampaign(std::string forAccount, std::string id, double adDeadline)
{
    std::shared_ptr<bool> living = alive;
    // The clear and the retry pass can both reach the same run. The set lets one request through
    // at a time, and the second caller returns without waiting.
    if (!api || !pendingcampaign::ValidRunId(id) || settlingStages.count(id))
        co_return;
    settlingStages.insert(id);
    Release settled { living, [this, id] { settlingStages.erase(id); } };

    std::optional<StageSettlement> reply;
    engine::Routine request = api->Send<StageSettlement>(
        "POST", std::string(StageRewardsPath) + "/" + id + "/finish", NoBody {},
        [&](StageSettlement value) { reply = Sane(std::move(value)); }, [](std::string) {});
    co_await std::move(request);
    // If the account changed during the request, the reply is dropped and the entry stays pending
    // for a later retry under its own account.
    if (!*living || SignedInAccount() != forAccount || forAccount.empty())
        co_return;
    if (reply) {
        // The list is read again here because other runs may have been added during the request;
        // saving a copy from before it would lose them.
        PendingCampaignResults results = LoadPendingCampaign(forAccount);
        std::erase_if(results.runs, [&](const PendingCampaignResult& r) { return r.id == id; });
        SavePendingCampaign(forAccount, results);
        if (WalletChanged)
            WalletChanged(reply->wallet);
        if (ProgressionChanged)
            ProgressionChanged();
    }
    // The panel shows only the run it is about, and only to the account that played it.
    if (IsCurrentRun(id) && stageRewardStart && stageRewardStart->Account == forAccount) {
        // Without a reply this clears the settlement, so no video can be offered, and the panel
        // shows the syncing notice while the entry stays pending.
        stageSettlement = reply;
        UpdateStageReward(reply ? std::nullopt : std::optional<std::string>(SyncingText));
        // The advertisement needs the victory panel still on screen and the deadline not yet
        // passed. Retries pass a deadline of 0.0, which has already gone by.
        if (reply && reply->forcedAd && ads && VictoryVisible && VictoryVisible() && Now() <= adDeadline)
            ads->ShowEndInterstitial();
    }
}

// --- Retries --------------------------------------------------------------------------------------

void CampaignRewards::RetryCampaignSettlements()
{
    if (!api || !Online() || campaignRetrying)
        return;
    Start(RetryRoutine(account->AccountId()));
}

engine::Routine CampaignRewards::RetryRoutine(std::string forAccount)
{
    std::shared_ptr<bool> living = alive;
    // Tested again because another retry may have begun between the call that started this routine
    // and its first step.
    if (campaignRetrying)
        co_return;
    campaignRetrying = true;
    Release done { living, [this] { campaignRetrying = false; } };

    PendingCampaignResults results = LoadPendingCampaign(forAccount);
    const std::int64_t now = UnixNow();
    // An entry that expires exactly now is dropped: with now at 1000, 1000 goes and 1001 stays.
    auto expired = std::erase_if(results.runs, [&](const PendingCampaignResult& r) { return r.expires <= now; });
    if (expired > 0)
        SavePendingCampaign(forAccount, results);
    // Runs are settled one after another from this local copy, so the rewriting of the stored list
    // by FinishPendingCampaign does not disturb the loop. The account is checked before each run,
    // as the previous request took time.
    for (const PendingCampaignResult& result : results.runs) {
        if (!*living || SignedInAccount() != forAccount)
            co_return;
        engine::Routine finish = FinishPendingCampaign(forAccount, *result.id, 0.0);
        co_await std::move(finish);
    }
}

// --- Victory panel and video ----------------------------------------------------------------------

void CampaignRewards::UpdateStageReward(const std::optional<std::string>& notice)
{
    // A notice replaces the offer: the zeros withdraw the bonus and multiplier while it is shown.
    if (notice) {
        Show(*notice, 0, 0);
        return;
    }
    if (!stageSettlement || !stageRewardStart || !CurrentStageAccount(*stageRewardStart)) {
        Show("", 0, 0);
        return;
    }
    const StageSettlement& s = *stageSettlement;
    // The bonus is offered only when a video is ready to play, not merely allowed by the
    // settlement.
    bool video = s.canWatch && ads && ads->RewardReady();
    Show("", video ? s.bonusAvailable : 0, video ? s.multiplier : 0);
    if (ShowStageRewardIcons) {
        // Summed in 64 bits: 2000000000 credits plus a bonus of 500000000 would overflow an int
        // and is shown as 2147483647 instead.
        std::int64_t coins = std::int64_t(s.credits) + s.bonusPaid;
        ShowStageRewardIcons(static_cast<int>(std::min<std::int64_t>(coins, INT_MAX)), s.diamonds, s.xp);
    }
}

void CampaignRewards::WatchStageReward()
{
    if (stageVideoBusy || !api || !stageSettlement || !stageSettlement->canWatch || !ads || !ads->RewardReady()
        || !stageRewardStart || !stageRewardRun || !CurrentStageAccount(*stageRewardStart))
        return;
    // The most the video may pay on top of what was paid already.
    std::int64_t offered = std::int64_t(stageSettlement->bonusPaid) + stageSettlement->bonusAvailable;
    // With 20 already paid and 40 available the limit is 60, so WatchRoutine accepts a reported
    // bonus of 60 but not 61.
    Start(WatchRoutine(*stageRewardRun, stageRewardStart, static_cast<int>(std::min<std::int64_t>(offered, INT_MAX))));
}

engine::Routine CampaignRewards::WatchRoutine(
    RewardRun run, std::shared_ptr<StageRegistration> registration, int offered)
{
    std::shared_ptr<bool> living = alive;
    if (stageVideoBusy)
        co_return;
    stageVideoBusy = true;
    Release done { living, [this] { stageVideoBusy = false; } };
    const std::string path = std::string(StageRewardsPath) + "/" + run.RunId;

    UpdateStageReward(std::string(OpeningVideoText));
    std::optional<AdIntent> intent;
    std::string failure;
    engine::Routine request = api->Send<AdIntent>(
        "POST", path + "/ad-intent", NoBody {}, [&](AdIntent value) { intent = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    co_await std::move(request);
    if (!*living)
        co_return;
    // Without an intent the panel shows the service's error text and the routine ends below,
    // before any video opens.
    if (!intent && IsCurrentRun(run.RunId))
        UpdateStageReward(failure);
    if (!intent || !CurrentStageAccount(*registration)) {
        if (intent && IsCurrentRun(run.RunId))
            UpdateStageReward(std::nullopt);
        co_return;
    }

    // The result lives in shared storage because the callback may arrive after this routine's
    // frame has gone.
    auto earned = std::make_shared<std::optional<bool>>();
    ads->ShowReward(*intent, [earned](bool value) { *earned = value; });
    while (!earned->has_value())
        co_await engine::NextFrame {};
    if (!*living)
        co_return;
    // An unfinished video leaves the settlement unchanged, so a refresh brings the offer back.
    if (!**earned) {
        if (IsCurrentRun(run.RunId))
            UpdateStageReward(std::nullopt);
        co_return;
    }

    if (IsCurrentRun(run.RunId))
        UpdateStageReward(std::string(AwaitingVideoText));
    // Watching to the end does not credit anything by itself. The bonus counts once a read of the
    // settlement reports it, so the service is asked up to VideoPolls times.
    for (int poll = 0; poll < VideoPolls; ++poll) {
        if (!CurrentStageAccount(*registration))
            break;
        std::optional<StageSettlement> reply;
        engine::Routine read = api->Send<StageSettlement>(
            "GET", path, NoBody {}, [&](StageSettlement value) { reply = Sane(std::move(value)); }, [](std::string) {});
        co_await std::move(read);
        if (!*living)
            co_return;
        // A bonus above the offer is no confirmation of this video.
        bool confirmed = reply && (reply->adPaid || reply->bonusPaid > 0) && reply->bonusPaid <= offered;
        // The wallet belongs to the account and is updated even if another stage has started
        // since; the settlement and panel change only for the current run.
        if (confirmed && CurrentStageAccount(*registration)) {
            if (WalletChanged)
                WalletChanged(reply->wallet);
            if (IsCurrentRun(run.RunId)) {
                stageSettlement = reply;
                UpdateStageReward(std::nullopt);
            }
            co_return;
        }
        // There is no pause after the last read: three polls would mean three reads and two
        // pauses.
        if (poll + 1 < VideoPolls)
            co_await engine::RealSeconds { PollSpacing };
        if (!*living)
            co_return;
    }
    // Reached when the polls run out or the account changes. The settlement is left as it was and
    // only the notice changes.
    if (IsCurrentRun(run.RunId))
        UpdateStageReward(std::string(PendingVideoText));
}
