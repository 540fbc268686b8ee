/*
 * Carries an online match from its opening on the service to the reward on the result card. Begin
 * opens it through StartRoutine, Complete turns the score into a pending result, and
 * RetrySettlement trades that for a settlement, which UpdateReward displays and DoubleReward with
 * PollBonus can enlarge. These steps share four members: the open match id, the start key, the
 * pending result and the held settlement. Requests run as coroutines, so members and the snapshot
 * may change during a wait. link.Busy keeps starts, settlements and reward videos from
 * overlapping.
 */
#include "online/MatchSettlement.h"

#include "engine/core/Time.h"
#include "engine/platform/Crypto.h"
#include "match/BallCatalog.h"

#include <utility>

MatchSettlement::MatchSettlement(
    PlatformLink link, EconomyScreens& screens, NativeCommerce& commerce, PendingResultStore& store)
    : link(std::move(link))
    , screens(screens)
    , commerce(commerce)
    , store(store)
{
}

double MatchSettlement::Now() const { return link.Now ? link.Now() : engine::Time::RealtimeSinceStartup(); }

// The only place that changes matchId, so a listener hears of each opening and closing; it is
// called after the member is set, with an empty id when no match is open.
void MatchSettlement::SetOpenMatch(std::string id)
{
    matchId = std::move(id);
    if (OpenMatchChanged)
        OpenMatchChanged(matchId);
}

// The checks run in order: a busy link ignores the call, a missing sign-in or snapshot leads to
// the account screen, and an unsettled result blocks the start. begin is dropped in all three
// cases.
void MatchSettlement::Begin(int difficulty, int ball, std::function<void()> begin)
{
    if (link.Busy)
        return;
    PlatformBootstrap* data = Data();
    if (!Online() || !data) {
        screens.ShowAccountScreen(nullptr);
        return;
    }
    if (pending) {
        screens.ShowAccountScreen(data);
        screens.PlatformMessage(std::string(PendingBlocksText));
        return;
    }
    // Busy from the abandon of a stale match on, so a second start cannot slip in between.
    link.Busy = true;
    link.Start(StartRoutine(difficulty, ball, std::move(begin)));
}

// Works in two requests: first abandon a match left open, then open the new one. begin runs only
// after the second has returned a usable id.
engine::Routine MatchSettlement::StartRoutine(int difficulty, int ball, std::function<void()> begin)
{
    BusyHold hold(link);
    PlatformBootstrap* data = Data();
    // The id held here wins over the one in the snapshot. With matchId empty and activeMatchId
    // "m7", "m7" is abandoned; with both empty the step is skipped.
    std::string stale = !matchId.empty() ? matchId : (data && data->activeMatchId ? *data->activeMatchId : "");
    if (!stale.empty()) {
        PlatformOk body;
        std::optional<PlatformOk> reply;
        std::string failure;
        engine::Routine request = link.Api.Send<PlatformOk>(
            "POST", "/v1/vexo/matches/" + stale + "/abandon", body, [&](PlatformOk value) { reply = value; },
            [&](std::string text) { failure = std::move(text); });
        co_await std::move(request);
        if (!hold.Current())
            co_return;
        if (!reply) {
            screens.PlatformMessage(failure);
            co_return;
        }
        if (!reply->ok)
            co_return;
        if (PlatformBootstrap* held = Data())
            held->activeMatchId.reset();
        SetOpenMatch({});
    }
    // A key left by a failed start is reused: if the first try gets no reply, the second sends the
    // same key, and a new one is made only after a success or Forget.
    if (!startKey)
        startKey = engine::Crypto::NewGuid();
    MatchStartBody body;
    body.difficulty = difficulty;
    // Indexes outside 0..4 fall back to ball 0, so both -1 and 5 send the id of ball 0.
    body.ballId = std::string(BallCatalog::Get(ball >= 0 && ball < 5 ? ball : 0).Id);
    std::optional<PlatformMatch> match;
    std::string failure;
    engine::Routine request = link.Api.Send<PlatformMatch>(
        "POST", "/v1/vexo/matches", body, [&](PlatformMatch value) { match = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, startKey);
    co_await std::move(request);
    if (!hold.Current())
        co_return;
    hold.Release();
    if (!match || !match->id || match->id->empty()) {
        screens.ShowAccountScreen(Data());
        screens.PlatformMessage(match ? std::string(VexoApi::InvalidReplyText) : failure);
        co_return;
    }
    if (PlatformBootstrap* held = Data())
        held->activeMatchId = match->id;
    SetOpenMatch(*match->id);
    startKey.reset();
    settlement.reset();
    screens.ClosePlatformScreen();
    if (begin)
        begin();
}

// Signed out, this also ends a sign-in in progress and frees the link, so offline play need not
// wait for it. Signed in, a busy link refuses the start.
void MatchSettlement::Offline(std::function<void()> begin)
{
    if (AccountRequired && AccountRequired())
        return;
    if (!Online()) {
        link.Busy = false;
        if (AbandonSignIn)
            AbandonSignIn();
    } else if (link.Busy) {
        return;
    }
    screens.ClosePlatformScreen();
    if (begin)
        begin();
}

void MatchSettlement::Complete(int playerScore, int opponentScore)
{
    settlement.reset();
    auto account = link.AccountId();
    if (!Online() || matchId.empty() || !account) {
        screens.SetMatchReward(std::string(OfflineText), false, false, 2);
        ShowEndInterstitial();
        return;
    }
    PendingSettlement result;
    result.accountId = account;
    result.matchId = matchId;
    result.key = engine::Crypto::NewGuid();
    result.result = MatchFinishBody { playerScore, opponentScore };
    pending = result;
    // On disk before the finish goes out: a crash from here on loses nothing.
    store.Write(result);
    // The ended match must leave both places, or the next StartRoutine would treat it as stale and
    // abandon it.
    if (PlatformBootstrap* data = Data())
        data->activeMatchId.reset();
    SetOpenMatch({});
    // A match ending at 100.0 gets the deadline 103.5; a settlement arriving at 104.0 is still
    // shown, but brings no interstitial.
    link.Start(RetrySettlement(Now() + InterstitialWindow));
}

engine::Routine MatchSettlement::RetrySettlement(double adDeadline)
{
    if (link.Busy || !pending || !Online())
        co_return;
    BusyHold hold(link);
    screens.SetMatchReward(std::string(ConfirmingText), false, false, 2);
    // A copy, since AdoptPending or Forget may change pending during the wait.
    const PendingSettlement sent = *pending;
    std::optional<PlatformSettlement> reply;
    std::string failure;
    engine::Routine request = link.Api.Send<PlatformSettlement>(
        "POST", "/v1/vexo/matches/" + sent.matchId.value_or("") + "/finish", sent.result.value_or(MatchFinishBody {}),
        [&](PlatformSettlement value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, sent.key);
    co_await std::move(request);
    if (!hold.Current())
        co_return;
    hold.Release();
    // pending and its file stay untouched here, so a later retry sends the same result under the
    // same key.
    if (!reply) {
        screens.SetMatchReward(std::string(RetryText), false, true, 2);
        screens.PlatformMessage(failure);
        co_return;
    }
    settlement = std::move(reply);
    // Only the result that was sent is settled: one adopted meanwhile for another account
    // stays pending, on disk and in memory.
    if (pending && pending->accountId == sent.accountId && pending->matchId == sent.matchId)
        pending.reset();
    store.Remove(sent.accountId.value_or(""), sent.matchId.value_or(""));
    UpdateReward();
    if (settlement->forcedAd && screens.MatchResultVisible() && Now() <= adDeadline)
        ShowEndInterstitial();
    engine::Routine refresh = link.Refresh(false);
    co_await std::move(refresh);
}

void MatchSettlement::ApplySettlementWallet()
{
    PlatformBootstrap* data = Data();
    if (!data || !settlement)
        return;
    // The settlement's wallet follows the same version rule as every other: an older one (a
    // reply overtaken by a later purchase) never replaces a newer one, and a settlement without
    // a wallet leaves the held one.
    const auto& wallet = settlement->wallet;
    // Equal versions also replace: with version 7 held, 6 is ignored while 7 and 8 are taken.
    if (wallet && (!data->wallet || wallet->version >= data->wallet->version))
        data->wallet = wallet;
    screens.SetPlatformSummary(data);
}

void MatchSettlement::UpdateReward()
{
    if (!settlement)
        return;
    ApplySettlementWallet();
    const std::string text = settlement->bonus > 0 ? std::string(BonusText) : std::string();
    // Doubling is offered only while the service allows it, no ad has been paid for this match and
    // a video is ready to show.
    const bool offer = settlement->canDouble && !settlement->adPaid && commerce.RewardReady();
    screens.SetMatchReward(text, offer, false, settlement->multiplier);
    screens.ShowMatchRewardIcons(settlement->coins + settlement->bonus, 0, settlement->xp);
}

void MatchSettlement::ShowReward(const AdIntent& intent, std::function<void(bool)> completed)
{
    commerce.Reward(intent, std::move(completed));
}

// Asks the service for an ad intent, plays the video for it and then polls for the bonus. Busy
// stays set from the request until the video ends, so no second press or match start gets in
// between.
void MatchSettlement::DoubleReward()
{
    if (link.Busy || !settlement || !Online() || !settlement->canDouble)
        return;
    if (!commerce.RewardReady()) {
        screens.SetMatchReward(std::string(VideoUnavailableText), true, false, settlement->multiplier);
        return;
    }
    link.Busy = true;
    struct Intent {
        static engine::Routine Run(MatchSettlement& self)
        {
            const int generation = self.link.Generation ? self.link.Generation() : 0;
            auto current
                = [&self, generation] { return !self.link.Generation || self.link.Generation() == generation; };
            RewardBody body { self.settlement ? self.settlement->matchId : std::nullopt };
            std::optional<AdIntent> intent;
            std::string failure;
            // busy is given back by whichever way this ends, unless the video takes it over.
            bool handedOver = false;
            // Its destructor runs at each exit of the coroutine. A superseded run leaves Busy
            // alone, as the flag may belong to newer work by then.
            struct Release {
                MatchSettlement& self;
                bool& handedOver;
                std::function<bool()> current;
                ~Release()
                {
                    if (!handedOver && current())
                        self.link.Busy = false;
                }
            } release { self, handedOver, current };
            engine::Routine request = self.link.Api.Send<AdIntent>(
                "POST", "/v1/vexo/ads/intents", body, [&](AdIntent value) { intent = std::move(value); },
                [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
            co_await std::move(request);
            if (!current())
                co_return;
            if (!intent) {
                self.screens.PlatformMessage(failure);
                co_return;
            }
            // Set before the call because ShowReward returns while the video is still playing; the
            // completion below then gives Busy back.
            handedOver = true;
            self.ShowReward(*intent, [&self, current](bool earned) {
                if (!current())
                    return;
                self.link.Busy = false;
                if (earned)
                    self.link.Start(self.PollBonus());
                else
                    self.UpdateReward();
            });
        }
    };
    link.Start(Intent::Run(*this));
}

// Asks up to 15 times with 2 seconds before each request, so it gives up after 30 seconds plus the
// time of the requests.
engine::Routine MatchSettlement::PollBonus()
{
    if (!settlement)
        co_return;
    const std::string id = settlement->matchId.value_or("");
    screens.SetMatchReward(std::string(AwaitingAdText), false, false, settlement->multiplier);
    for (int poll = 0; poll < BonusPolls; ++poll) {
        co_await engine::RealSeconds { BonusPollInterval };
        std::optional<PlatformSettlement> reply;
        engine::Routine request = link.Api.Send<PlatformSettlement>(
            "GET", "/v1/vexo/matches/" + id + "/reward", NoBody {},
            [&](PlatformSettlement value) { reply = std::move(value); }, [](std::string) {});
        co_await std::move(request);
        if (reply)
            settlement = std::move(reply);
        if (settlement && (settlement->adPaid || settlement->bonus > 0)) {
            UpdateReward();
            co_return;
        }
    }
    // The retry flag leads on to Sync, which polls again if nothing is pending. settlement can be
    // gone after a wait, hence the fallback multiplier 2.
    screens.SetMatchReward(std::string(AdUnconfirmedText), false, true, settlement ? settlement->multiplier : 2);
}

engine::Routine MatchSettlement::DuelCompleted(std::string id)
{
    // Taken before the request, so a slow reply uses up the interstitial window.
    const double adDeadline = Now() + InterstitialWindow;
    std::optional<PlatformSettlement> reply;
    std::string failure;
    engine::Routine request = link.Api.Send<PlatformSettlement>(
        "GET", "/v1/vexo/matches/" + id + "/reward", NoBody {},
        [&](PlatformSettlement value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (!reply) {
        screens.SetMatchReward(failure, false, false, 2);
        co_return;
    }
    settlement = std::move(reply);
    UpdateReward();
    if (settlement->forcedAd && screens.MatchResultVisible() && Now() <= adDeadline)
        ShowEndInterstitial();
}

void MatchSettlement::Abandon()
{
    if (!Online() || matchId.empty())
        return;
    const std::string id = matchId;
    SetOpenMatch({});
    // The snapshot keeps the id until the service confirms, so a start after a failed abandon
    // abandons it again before opening another; a confirmed one is never sent twice.
    PlatformOk body;
    link.Start(link.Api.Send<PlatformOk>("POST", "/v1/vexo/matches/" + id + "/abandon", body,
        [this, id](PlatformOk reply) {
            PlatformBootstrap* held = Data();
            // The comparison keeps a late reply from clearing the id of a match opened since.
            if (reply.ok && held && held->activeMatchId == id)
                held->activeMatchId.reset();
        },
        {}));
}

void MatchSettlement::ShowEndInterstitial()
{
    const PlatformBootstrap* data = Data();
    if (!Online() || !data || !data->forcedAdsEnabled || data->noForcedAds)
        return;
    commerce.Interstitial({});
}

void MatchSettlement::Sync()
{
    // The deadline 0 has long passed, so a retry from here brings no interstitial.
    if (pending)
        link.Start(RetrySettlement(0));
    else if (settlement)
        link.Start(PollBonus());
    else
        link.Start(link.Refresh(false));
}

void MatchSettlement::AdoptPending()
{
    auto account = link.AccountId();
    if (!account)
        return;
    // A result already in memory for this account is kept and the file is not read.
    if (pending && pending->accountId == account)
        return;
    if (auto stored = store.Read(*account))
        pending = std::move(stored);
}

void MatchSettlement::Forget()
{
    pending.reset();
    settlement.reset();
    startKey.reset();
}
