#pragma once
// One more chance after a campaign stage is lost with no life left, paid with coins or earned
// with a rewarded video. The service grants each continue; the grant's id goes to the match,
// which revives the run. A grant is taken only when it is for the run the match still holds
// (same run id and stage), carries an id not used before and fits the run's continue limit, and
// only for the account that asked for it. The coin request's idempotency key is kept across
// failed attempts for the same run, so a retry is charged at most once.
//
//     CampaignContinues continues(&api, &account, &ads, *match, starter);
//     continues.CampaignNotice = [&](const std::string& text) { hud->CampaignNotice(text); };
//     continues.Continued = [&] { playing = true; paused = false; hud->ShowGame(); };
//     hud->OnContinueCoins = [&] { continues.ContinueStage(false); };
#include "engine/core/Routine.h"
#include "protocol/CampaignRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class VexoApi;
class CampaignAccount;
class CampaignAds;
class MatchSimulation;

class CampaignContinues {
public:
    using RoutineStarter = std::function<void(engine::Routine)>;

    static constexpr std::string_view ContinuePath = "/v1/vexo/campaign/continue";
    static constexpr std::string_view AdIntentPath = "/v1/vexo/campaign/ad-intent";
    static constexpr std::string_view GrantsPath = "/v1/vexo/campaign/grants/";
    static constexpr int GrantPolls = 15;
    static constexpr double PollSpacing = 2.0; // real seconds
    static constexpr std::size_t MaxGrantIdLength = 128;

    static constexpr std::string_view OfflineText = "Entre na sua conta Orvik pelo menu para usar moedas ou vídeos.";
    static constexpr std::string_view UnsupportedText
        = "Continuação indisponível nesta fase. Tente novamente mais tarde.";
    static constexpr std::string_view NoVideoText = "Vídeos indisponíveis neste aparelho no momento.";
    static constexpr std::string_view AwaitingText = "Aguardando confirmação do vídeo…";

    // `api`, `account` and `ads` may be null (no service, signed out, no ads); `match` must
    // outlive this object. `start` runs the routines on the frame loop.
    CampaignContinues(
        VexoApi* api, CampaignAccount* account, CampaignAds* ads, MatchSimulation& match, RoutineStarter start);
    ~CampaignContinues();
    CampaignContinues(const CampaignContinues&) = delete;
    CampaignContinues& operator=(const CampaignContinues&) = delete;

    // The notice line of the defeat card.
    std::function<void(const std::string& text)> CampaignNotice;
    // The wallet after a paid continue.
    std::function<void(const std::optional<PlatformWallet>& wallet)> WalletChanged;
    // The run was revived: play resumes.
    std::function<void()> Continued;
    // Whether the player is still on the lost stage's card (empty: always). A grant that
    // arrives after the player left it revives nothing, so play never starts behind the menus.
    std::function<bool()> StillOffered;

    // The defeat card's coin (false) or video (true) offer.
    void ContinueStage(bool ad);
    // A stage was set up: the next coin continue is a new purchase.
    void ClearContinueKey();

    bool Busy() const { return continueBusy; }
    const std::optional<std::string>& ContinueKey() const { return continueKey; }

private:
    struct Asked {
        std::string RunId;
        int Stage { 0 };
        int Price { 0 };
        std::string Account;
    };
    engine::Routine ContinueRequest(Asked asked, bool ad);
    // Hands a grant to the match when it is the asked run's and usable; true when revived.
    bool Apply(const ContinueGrant& grant, const Asked& asked);
    void Notice(std::string_view text);
    bool SameAccount(const std::string& id) const;

    VexoApi* api;
    CampaignAccount* account;
    CampaignAds* ads;
    MatchSimulation& match;
    RoutineStarter start;

    bool continueBusy { false };
    std::optional<std::string> continueKey;
    std::string continueKeyRun; // the run the kept key was made for
    std::set<std::string> usedGrants;
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
};
