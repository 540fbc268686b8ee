/*
 * Fetches the account's progress, mission board and rank tables, sends claims and nickname
 * changes, and hands the results to the screens. A view's load advances the shared view number,
 * starts a routine, and after the wait compares that number and the sign-in again before it draws.
 * Claims pass through Claim, StartClaim and ClaimProgression, which take the shared Busy flag,
 * then refresh the account and reload the tab they came from. ApplyProgression is the one place
 * where a whole progress reply replaces the stored copy, so the mail badge, the profile and the
 * campaign stage move together.
 */
#include "online/PlatformProgression.h"

#include "engine/net/Uri.h"
#include "engine/platform/Crypto.h"
#include "match/CampaignLayout.h"

#include <chrono>
#include <utility>

// Without a shared counter the reference binds to this object's own ownView, so a copy of the
// object would go on counting in the original's field.
PlatformProgression::PlatformProgression(PlatformLink link, ProgressionScreens& screens, int* view)
    : link(std::move(link))
    , screens(screens)
    , progressionView(view ? *view : ownView)
{
}

// The handlers capture this object by address, so it must stay where it is for as long as the
// screens can call them.
void PlatformProgression::Connect()
{
    ProgressionActions actions;
    actions.OnProgression = [this](const std::string& tab) { OpenProgression(tab); };
    actions.OnChangeNickname = [this](const std::string& nickname) { ChangeNickname(nickname); };
    actions.OnRankMetric = [this](const std::string& metric) { ChooseRankMetric(metric); };
    actions.OnRedeem = [this](const std::string& code) { Redeem(code); };
    actions.OnMissionClaimAll = [this] { ClaimAllMissions(); };
    actions.OnMissionClaim = [this](const std::string& id) { ClaimMission(id); };
    actions.OnMailClaimAll = [this] { ClaimAllMail(); };
    actions.OnMailClaim = [this](const std::string& id) { ClaimMail(id); };
    actions.OnPassClaim = [this](const PassClaimBody& body) { ClaimPass(body); };
    actions.OnTitleEquip = [this](const std::optional<std::string>& id) { EquipTitle(id); };
    screens.Connect(std::move(actions));
}

ProgressionRules::TimePoint PlatformProgression::Now() const
{
    if (UtcNow)
        return UtcNow();
    // The cast cuts the clock to whole microseconds; chrono does not convert a finer time point to
    // a coarser one by itself.
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

PlatformProgression::Ask PlatformProgression::Asking() const
{
    // Has to be taken before the request is awaited, since it records who asked. With no
    // Generation hook the login number is 0 here and in StillAsking, and the account id alone
    // decides.
    return Ask { link.Generation ? link.Generation() : 0, link.AccountId() };
}

// Comparing the account id is not enough: if the same account signs out and in again and the login
// number goes from 3 to 4, a reply asked for under 3 is still refused.
bool PlatformProgression::StillAsking(const Ask& ask) const
{
    return Online() && (link.Generation ? link.Generation() : 0) == ask.login && link.AccountId() == ask.account;
}

int PlatformProgression::EquippedPaddlePercent() const
{
    return ProgressionRules::EquippedPaddlePercent(progression ? &*progression : nullptr, Now());
}

// Dropping the key makes the next nickname change a new request even with the same text and price.
// missionRequest is left alone, because a late mission board is stopped by the sign-in check in
// FetchMissions.
void PlatformProgression::Forget()
{
    progression.reset();
    nicknameRequestKey.reset();
    nicknameRequestText.reset();
    nicknameRequestPrice = 0;
    ++progressionView;
    screens.SetMissionNotification(0);
    screens.SetMailNotification(0);
    screens.SetPlayerProfile(nullptr);
}

// --- Loading ----------------------------------------------------------------------------------------

void PlatformProgression::OpenProgression(const std::string& tab)
{
    // Signed out, only the pass and the challenge lead to the gate; other tabs do nothing, and the
    // view number stays put. The gate is opened before the message, which is written into
    // whichever card is current.
    if (!Online()) {
        if (tab == "pass" || tab == "challenge") {
            screens.ShowAccountScreen(nullptr);
            screens.PlatformMessage(std::string(tab == "pass" ? PassGateText : ChallengeGateText));
        }
        return;
    }
    const int g = AdvanceView();
    if (tab == "missions") {
        // Drawn at once with no board and the second argument true; LoadMissions draws again with
        // false, giving either the board or the failure text.
        screens.ShowMissions(nullptr, true, std::nullopt);
        link.Start(LoadMissions(g));
        return;
    }
    screens.ShowProgression(tab, nullptr, nullptr, Premium(), std::string(FirstMetric));
    link.Start(LoadProgression(tab, g));
}

// Advancing the view lets the last choice win: with two quick presses numbered 7 and 8, the table
// for 7 fails the comparison in LoadRanking even if it arrives last.
void PlatformProgression::ChooseRankMetric(const std::string& metric)
{
    // The screen keeps the previous table until the new one arrives.
    const int g = AdvanceView();
    link.Start(LoadRanking(metric, g));
}

// Does no checks of its own, so callers first make sure that the reply belongs to the present
// sign-in.
void PlatformProgression::ApplyProgression(PlayerProgress value)
{
    // Stored first, because the calls below read the stored copy and the profile is given a
    // pointer into it.
    progression = std::move(value);
    screens.SetMailNotification(ProgressionRules::UnclaimedMail(*progression));
    screens.SetPlayerProfile(&*progression);
    // The stage is counted in the layout version that came with it, so it is converted to the
    // current numbering before it is passed on.
    if (CampaignProgressConfirmed)
        CampaignProgressConfirmed(CampaignLayout::ToCurrentStage(progression->stage, progression->layoutVersion));
}

// Both callbacks may be null, which leaves just the badge update. The request's handlers write to
// locals of this routine by reference, which works because the request is awaited before the
// routine ends.
engine::Routine PlatformProgression::FetchMissions(
    std::function<void(const MissionBoard&)> show, std::function<void(const std::string&)> failed)
{
    if (!Online())
        co_return;
    const int request = ++missionRequest;
    const Ask ask = Asking();
    std::optional<MissionBoard> board;
    std::string failure;
    engine::Routine send = link.Api.Send<MissionBoard>(
        "GET", "/v1/vexo/missions", NoBody {}, [&](MissionBoard value) { board = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(send);
    if (!StillAsking(ask))
        co_return; // another sign-in: neither the badge nor a screen
    if (!board) {
        if (failed)
            failed(failure);
        co_return;
    }
    // With requests 4 and 5 under way, a late reply to 4 leaves the badge as 5 set it. Its board
    // is still passed to show, whose caller judges it by the view number instead.
    if (request == missionRequest)
        screens.SetMissionNotification(board->PendingRewards());
    if (show)
        show(*board);
}

engine::Routine PlatformProgression::LoadMissions(int generation)
{
    engine::Routine fetch = FetchMissions(
        [this, generation](const MissionBoard& board) {
            if (ViewCurrent(generation))
                screens.ShowMissions(&board, false, std::nullopt);
        },
        [this, generation](const std::string& text) {
            if (ViewCurrent(generation))
                screens.ShowMissions(nullptr, false, text);
        });
    co_await std::move(fetch);
}

// The tab is taken by value because the routine outlives the call that started it, and a reference
// to the caller's string could dangle after the first wait.
engine::Routine PlatformProgression::LoadProgression(std::string tab, int generation)
{
    if (tab == "rankings") {
        engine::Routine ranking = LoadRanking(std::string(FirstMetric), generation);
        co_await std::move(ranking);
        co_return;
    }
    const Ask ask = Asking();
    std::string failure;
    // Kept apart from the text so that a failure with an empty message still counts as one.
    bool failed = false;
    if (tab == "challenge") {
        std::optional<RankTable> table;
        engine::Routine send = link.Api.Send<RankTable>(
            "GET", "/v1/vexo/challenge", NoBody {}, [&](RankTable value) { table = std::move(value); },
            [&](std::string text) {
                failure = std::move(text);
                failed = true;
            });
        co_await std::move(send);
        if (!StillAsking(ask) || generation != progressionView)
            co_return;
        if (failed)
            screens.PlatformMessage(failure);
        else if (table && screens.PlatformScreenOpen())
            screens.ShowProgression(tab, nullptr, &*table, Premium(), std::string(FirstMetric));
        co_return;
    }
    std::optional<PlayerProgress> reply;
    engine::Routine send = link.Api.Send<PlayerProgress>(
        "GET", "/v1/vexo/progress", NoBody {}, [&](PlayerProgress value) { reply = std::move(value); },
        [&](std::string text) {
            failure = std::move(text);
            failed = true;
        });
    co_await std::move(send);
    // A reply for a view that is gone, or for an account that is no longer signed in, is not
    // applied at all.
    if (!StillAsking(ask) || generation != progressionView)
        co_return;
    if (failed) {
        screens.PlatformMessage(failure);
        co_return;
    }
    // With the overlay closed the reply is not even stored; ReloadProgress is the path that
    // applies progress whatever is on screen.
    if (!reply || !screens.PlatformScreenOpen())
        co_return;
    ApplyProgression(std::move(*reply));
    // Points at the stored copy, since the reply was moved from on the line before.
    screens.ShowProgression(tab, &*progression, nullptr, Premium(), std::string(FirstMetric));
}

engine::Routine PlatformProgression::LoadRanking(std::string metric, int generation)
{
    const Ask ask = Asking();
    std::optional<RankTable> table;
    std::optional<std::string> failure;
    engine::Routine send = link.Api.Send<RankTable>(
        "GET", "/v1/vexo/rankings/" + metric, NoBody {}, [&](RankTable value) { table = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(send);
    if (!StillAsking(ask) || generation != progressionView)
        co_return;
    if (failure)
        screens.PlatformMessage(*failure);
    else if (table && screens.PlatformScreenOpen())
        screens.ShowProgression("rankings", nullptr, &*table, Premium(), metric);
}

// Leaves the view number as it is, so replies awaited by the open view stay valid.
void PlatformProgression::RefreshProgressionDetails()
{
    if (!Online())
        return;
    link.Start(FetchMissions(nullptr, nullptr));
    link.Start(ReloadProgress());
}

// Checks the sign-in but not the view, and passes no failure handler: if the request fails, the
// earlier progress simply stays.
engine::Routine PlatformProgression::ReloadProgress()
{
    const Ask ask = Asking();
    std::optional<PlayerProgress> reply;
    engine::Routine send = link.Api.Send<PlayerProgress>(
        "GET", "/v1/vexo/progress", NoBody {}, [&](PlayerProgress value) { reply = std::move(value); }, nullptr);
    co_await std::move(send);
    if (reply && StillAsking(ask))
        ApplyProgression(std::move(*reply));
}

// --- Claims -----------------------------------------------------------------------------------------

template <typename Body>
void PlatformProgression::Claim(std::string method, std::string path, Body body, std::string tab)
{
    // Wraps the typed body in a plain callable, so the claim routine need not be a template.
    // Method, path and body are held by value because the call is made later, inside that routine.
    ClaimSend send = [this, method = std::move(method), path = std::move(path), body = std::move(body)](
                         std::function<void(PlatformOk)> reply, std::function<void(std::string)> failure,
                         std::string key) {
        return link.Api.Send<PlatformOk>(method, path, body, std::move(reply), std::move(failure), std::move(key));
    };
    StartClaim(std::move(send), std::move(tab));
}

void PlatformProgression::StartClaim(ClaimSend send, std::string tab)
{
    // A press while something else runs is dropped, not queued.
    if (!Online() || link.Busy)
        return;
    // Taken before the routine's first wait, so a second press in the same frame sends nothing.
    link.Busy = true;
    link.Start(ClaimProgression(std::move(send), std::move(tab)));
}

void PlatformProgression::Redeem(const std::string& code)
{
    Claim("POST", "/v1/vexo/redeem", RedeemBody { code }, "redeem");
}
// The last argument names the tab to reload after delivery; "missions" goes to LoadMissions, the
// others to LoadProgression.
void PlatformProgression::ClaimAllMissions() { Claim("POST", "/v1/vexo/missions/claim-all", NoBody {}, "missions"); }
namespace {

// An id the service sent names one path segment: escaped, and never empty nor a dot segment,
// which the request layer would fold into its parent.
bool NamesASegment(const std::string& id) { return !id.empty() && id != "." && id != ".."; }

} // namespace

void PlatformProgression::ClaimMission(const std::string& id)
{
    // An id of ".." would turn /v1/vexo/missions/../claim into /v1/vexo/claim, a different
    // request, so nothing is sent and Busy is not taken.
    if (!NamesASegment(id))
        return;
    // The id comes from the service: escaped, it names one path segment and nothing else.
    Claim("POST", "/v1/vexo/missions/" + engine::Uri::EscapeData(id) + "/claim", NoBody {}, "missions");
}
void PlatformProgression::ClaimAllMail() { Claim("POST", "/v1/vexo/mail/claim-all", NoBody {}, "mail"); }
void PlatformProgression::ClaimMail(const std::string& id)
{
    if (!NamesASegment(id))
        return;
    Claim("POST", "/v1/vexo/mail/" + engine::Uri::EscapeData(id) + "/claim", NoBody {}, "mail");
}
void PlatformProgression::ClaimPass(const PassClaimBody& body) { Claim("POST", "/v1/vexo/pass/claim", body, "pass"); }
void PlatformProgression::EquipTitle(const std::optional<std::string>& id)
{
    // A missing id is not filtered out: the request goes out with an empty id in its body.
    Claim("PUT", "/v1/vexo/titles/equipped", TitleBody { id }, "titles");
}

engine::Routine PlatformProgression::ClaimProgression(ClaimSend send, std::string tab)
{
    BusyHold hold(link);
    // A claim does not advance the view; it remembers the one it started from, so moving to
    // another tab meanwhile silences its messages.
    const int g = progressionView;
    bool delivered = false;
    std::optional<std::string> failure;
    engine::Routine request = send([&](PlatformOk reply) { delivered = reply.ok; },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    co_await std::move(request);
    if (!hold.Current())
        co_return; // another sign-in: this claim speaks to no screen
    if (!delivered) {
        // A refusal worded as ok false ends quietly; a failure is told only to the view that asked.
        if (failure && g == progressionView)
            screens.PlatformMessage(*failure);
        co_return;
    }
    // Runs before the view is compared, because a delivered claim can change the account snapshot
    // even when the player has moved on.
    engine::Routine refresh = link.Refresh(true);
    co_await std::move(refresh);
    if (!hold.Current() || !ViewCurrent(g))
        co_return;
    engine::Routine reload = tab == "missions" ? LoadMissions(g) : LoadProgression(tab, g);
    co_await std::move(reload);
    // The reload is another wait, so sign-in and view are checked once more before the closing
    // message.
    if (!hold.Current() || !ViewCurrent(g))
        co_return;
    screens.PlatformMessage(std::string(tab == "titles" ? TitleUpdatedText : DeliveredText));
}

// --- Nickname ---------------------------------------------------------------------------------------

void PlatformProgression::ChangeNickname(const std::string& nickname)
{
    // Progress is needed because the price sent with the request is read from it.
    if (!Online() || link.Busy || !progression)
        return;
    const int price = progression->nicknamePrice;
    link.Busy = true;
    // The same change at the same price keeps its key, so a repeat after a lost reply is charged
    // once; any other change is a new request.
    if (!nicknameRequestKey || nicknameRequestText != nickname || nicknameRequestPrice != price) {
        nicknameRequestText = nickname;
        nicknameRequestPrice = price;
        nicknameRequestKey = engine::Crypto::NewGuid();
    }
    // Request and key are passed as copies, so the routine keeps its own values if Forget or a
    // later change alters the fields.
    link.Start(ChangeNicknameRoutine(NicknameRequest { nickname, price }, *nicknameRequestKey));
}

engine::Routine PlatformProgression::ChangeNicknameRoutine(NicknameRequest request, std::string key)
{
    BusyHold hold(link);
    const Ask ask = Asking();
    screens.SetNicknameStatus(std::string(SavingText), true);
    std::optional<NicknameReply> reply;
    std::optional<std::string> failure;
    engine::Routine send = link.Api.Send<NicknameReply>(
        "PUT", "/v1/vexo/profile/nickname", request, [&](NicknameReply value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, key);
    co_await std::move(send);
    if (!hold.Current() || !StillAsking(ask))
        co_return;
    // Busy is given up here instead of at the routine's end, so the refresh and the screen calls
    // below run with it already free.
    hold.Release();
    if (!reply) {
        // The kept key is not cleared on this path. If the fresh progress brings another price,
        // say 120 instead of 100, the next attempt gets a new key by itself.
        screens.SetNicknameStatus(failure.value_or(std::string(VexoApi::UnavailableText)), false);
        // The price may have changed; the editor learns it from the fresh progress.
        RefreshProgressionDetails();
        co_return;
    }
    // Clears the key only if it is still this request's; an empty one never compares equal. After
    // a success, the same text at the same price counts as a new change.
    if (nicknameRequestKey == key)
        nicknameRequestKey.reset();
    // Patches the stored progress from the reply, so the profile below shows the new name and next
    // price without another fetch.
    if (progression) {
        progression->nickname = reply->nickname;
        progression->nicknamePrice = reply->nicknamePrice;
    }
    if (SetWallet)
        SetWallet(reply->wallet);
    screens.SetPlayerProfile(progression ? &*progression : nullptr);
    screens.CloseNicknameEditor();
}
