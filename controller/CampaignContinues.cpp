/*
 * Turns a lost campaign stage into a revived one by getting a grant from the service and handing
 * it to the match. ContinueStage screens the request and starts the ContinueRequest routine with a
 * copy of the run's details. The routine gets its grant from one paid request, or from an ad
 * intent, a video and then polling; both ways end in Apply, which compares the grant with the run
 * the match holds by then. The routine can outlast this object, so it shares a flag with it and
 * tests that flag after its waits before touching members again.
 */
#include "controller/CampaignContinues.h"

#include "controller/CampaignAccount.h"
#include "controller/CampaignAds.h"
#include "controller/CampaignRewards.h"
#include "controller/PendingCampaignResults.h"
#include "engine/platform/Crypto.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "protocol/VexoApi.h"

#include <utility>

CampaignContinues::CampaignContinues(
    VexoApi* api, CampaignAccount* account, CampaignAds* ads, MatchSimulation& match, RoutineStarter start)
    : api(api)
    , account(account)
    , ads(ads)
    , match(match)
    , start(std::move(start))
{
}

// Routines still waiting share this flag and end at their next check of it instead of using a
// destroyed object.
CampaignContinues::~CampaignContinues() { *alive = false; }

void CampaignContinues::Notice(std::string_view text)
{
    if (CampaignNotice)
        CampaignNotice(std::string(text));
}

// True only while the account that asked is the one signed in now. An empty id matches nothing, so
// two unknown accounts never count as the same one.
bool CampaignContinues::SameAccount(const std::string& id) const
{
    return api && api->Authenticated() && account && account->Online() && !id.empty() && account->AccountId() == id;
}

void CampaignContinues::ClearContinueKey()
{
    continueKey.reset();
    continueKeyRun.clear();
}

void CampaignContinues::ContinueStage(bool ad)
{
    if (continueBusy)
        return;
    const CampaignRun* run = match.Campaign();
    if (!run || run->Lives() > 0 || run->Completed())
        return;
    // A continue the run would refuse is never bought.
    if (run->Continues() >= run->Rules().maxContinues)
        return;
    if (!api || !api->Authenticated() || !account || !account->Online() || account->AccountId().empty()) {
        Notice(OfflineText);
        return;
    }
    if (!ServerSupportsStage(run->Stage(), api)) {
        Notice(UnsupportedText);
        return;
    }
    if (!start)
        return;
    // The details are copied because the match may hold another run by the time the service
    // answers.
    start(
        ContinueRequest(Asked { run->RunId(), run->Stage(), run->Rules().continueCoinCost, account->AccountId() }, ad));
}

engine::Routine CampaignContinues::ContinueRequest(Asked asked, bool ad)
{
    std::shared_ptr<bool> living = alive;
    // The starter decides when this body runs, so a second routine could be queued before the
    // first one has set the flag.
    if (continueBusy)
        co_return;
    continueBusy = true;
    // Clears the busy flag on early exits too, unless the object holding the flag is gone.
    struct Release {
        std::shared_ptr<bool> living;
        bool* busy;
        ~Release()
        {
            if (*living)
                *busy = false;
        }
    } release { living, &continueBusy };

    std::optional<ContinueGrant> grant;
    std::string failure;
    if (!ad) {
        // The same key for every attempt at this run, so the service charges once.
        if (!continueKey || continueKeyRun != asked.RunId) {
            continueKey = engine::Crypto::NewGuid();
            continueKeyRun = asked.RunId;
        }
        // A copy, since ClearContinueKey may empty the member while the request is waiting.
        const std::string key = *continueKey;
        engine::Routine request = api->Send<ContinueGrant>(
            "POST", std::string(ContinuePath), ContinueBody { asked.RunId, asked.Stage, asked.Price },
            [&](ContinueGrant value) { grant = std::move(value); },
            [&](std::string text) { failure = std::move(text); }, key);
        // The callbacks write to locals of this routine, which stay valid while it is suspended
        // here.
        co_await std::move(request);
        if (!*living)
            co_return;
        if (!grant)
            Notice(failure);
    } else {
        if (!ads || !ads->RewardReady()) {
            Notice(NoVideoText);
            co_return;
        }
        std::optional<AdIntent> intent;
        engine::Routine request = api->Send<AdIntent>(
            "POST", std::string(AdIntentPath), ContinueAdBody { asked.RunId, asked.Stage },
            [&](AdIntent value) { intent = std::move(value); }, [&](std::string text) { failure = std::move(text); },
            engine::Crypto::NewGuid());
        co_await std::move(request);
        if (!*living)
            co_return;
        if (!intent) {
            Notice(failure);
            co_return;
        }
        // The intent's id goes into the grant path.
        if (!intent->id || !pendingcampaign::ValidRunId(*intent->id)) {
            Notice(VexoApi::InvalidReplyText);
            co_return;
        }
        // The player may have signed out or changed account during the request; no video is shown
        // then.
        if (!SameAccount(asked.Account))
            co_return;
        // Shared with the callback, so a late answer still has a place to be written if this
        // routine is gone. Empty means no answer yet; false means nothing was earned.
        auto earned = std::make_shared<std::optional<bool>>();
        ads->ShowReward(*intent, [earned](bool value) { *earned = value; });
        while (!earned->has_value())
            co_await engine::NextFrame {};
        if (!*living || !**earned)
            co_return;
        const std::string path = std::string(GrantsPath) + *intent->id;
        // The grant can come later than the end of the video, so it is read repeatedly: 15 reads
        // with 14 waits of 2 seconds between them, about 28 seconds plus the requests themselves.
        for (int poll = 0; poll < GrantPolls && !grant; ++poll) {
            if (!SameAccount(asked.Account))
                break;
            std::optional<ContinueGrant> reply;
            engine::Routine read = api->Send<ContinueGrant>(
                "GET", path, NoBody {}, [&](ContinueGrant value) { reply = std::move(value); },
                [&](std::string text) { failure = std::move(text); });
            co_await std::move(read);
            if (!*living)
                co_return;
            if (reply && reply->grantId && !reply->grantId->empty()) {
                grant = std::move(reply);
                break;
            }
            // A reply without a grant id and a failed read are both tried again; only the text
            // shown differs.
            Notice(reply ? AwaitingText : std::string_view(failure));
            if (poll + 1 < GrantPolls)
                co_await engine::RealSeconds { PollSpacing };
            if (!*living)
                co_return;
        }
    }
    // Released before the callbacks, so code run by Continued already sees Busy() as false.
    continueBusy = false;
    if (grant && Apply(*grant, asked)) {
        if (continueKeyRun == asked.RunId)
            ClearContinueKey();
        if (WalletChanged && grant->wallet)
            WalletChanged(grant->wallet);
        if (Continued)
            Continued();
    }
}

// Tests everything before touching the match, and records the id only after the match accepted it,
// so a refused grant does not count as used.
bool CampaignContinues::Apply(const ContinueGrant& grant, const Asked& asked)
{
    if (!grant.grantId || grant.grantId->empty() || grant.grantId->size() > MaxGrantIdLength)
        return false;
    if (grant.runId != asked.RunId || grant.stage != asked.Stage || !SameAccount(asked.Account))
        return false;
    if (usedGrants.count(*grant.grantId))
        return false;
    if (StillOffered && !StillOffered())
        return false;
    const CampaignRun* run = match.Campaign();
    if (!run || run->RunId() != asked.RunId || run->Stage() != asked.Stage)
        return false;
    // Tested again because the run may have been continued since the request: with a limit of 1
    // and one continue taken, 1 >= 1 refuses.
    if (run->Continues() >= run->Rules().maxContinues)
        return false;
    if (!match.ContinueCampaign(*grant.grantId))
        return false;
    usedGrants.insert(*grant.grantId);
    return true;
}
