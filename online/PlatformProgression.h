#pragma once
// The account's progression as the client sees it: the player progress (level, XP, battle pass,
// mail, titles, nickname and its price), the mission board, the weekly challenge table and the
// rankings; the claims (missions, mail, pass rewards, title choice, redeem codes) and the
// nickname change; the home badges for pending missions and unclaimed mail; the confirmed
// campaign stage for the controller and the equipped title's campaign paddle bonus.
//
// Stale replies are dropped, never cancelled: `progressionView` is the generation of whatever
// the online overlay shows, `missionRequest` numbers mission-board requests so only the latest
// sets the badge, and the sign-in generation with the account id drops replies of an earlier
// sign-in. Every claim carries a fresh idempotency key; the nickname change keeps its key for a
// retry of the same text at the same price, so the service charges once.
//
//     PlatformProgression progression(link, screens);
//     progression.HasCampaignPass = [&] { return economy.HasCampaignPass(); };
//     progression.SetWallet = [&](const auto& wallet) { economy.SetWallet(wallet); };
//     progression.Connect();
#include "interface/ProgressionRules.h"
#include "online/PlatformLink.h"
#include "online/ProgressionScreens.h"
#include "protocol/ProgressionRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class PlatformProgression {
public:
    static constexpr std::string_view DeliveredText = "Recompensa entregue.";
    static constexpr std::string_view TitleUpdatedText = "Título atualizado.";
    static constexpr std::string_view SavingText = "Salvando…";
    static constexpr std::string_view PassGateText = "Entre na Conta Orvik para abrir o Passe de Batalha.";
    static constexpr std::string_view ChallengeGateText = "Entre na Conta Orvik para jogar o desafio semanal.";
    static constexpr std::string_view FirstMetric = "stage";

    // `screens` and what `link` refers to must outlive this object.
    // `view`, when given, is the overlay's view counter shared with the other online screens
    // (opening a social view then drops progression replies too); else the client keeps its own.
    PlatformProgression(PlatformLink link, ProgressionScreens& screens, int* view = nullptr);

    // The account owns the campaign pass (unset: never).
    std::function<bool()> HasCampaignPass;
    // Adopts a wallet by its version rule.
    std::function<void(const std::optional<PlatformWallet>&)> SetWallet;
    // Set by the controller: adopts the campaign stage the service confirmed (current numbering).
    std::function<void(int stage)> CampaignProgressConfirmed;
    // The current UTC instant (title expiry, the season's days); defaults to the system clock.
    std::function<ProgressionRules::TimePoint()> UtcNow;

    // Binds the progression screens' actions to this client.
    void Connect();

    const std::optional<PlayerProgress>& Progression() const { return progression; }
    int ProgressionView() const { return progressionView; }
    int MissionRequest() const { return missionRequest; }
    const std::optional<std::string>& NicknameRequestText() const { return nicknameRequestText; }
    int NicknameRequestPrice() const { return nicknameRequestPrice; }
    const std::optional<std::string>& NicknameRequestKey() const { return nicknameRequestKey; }

    // Moves the overlay's view on (opening the account screen, closing the overlay, the social
    // views): replies for the view that was are dropped. Returns the new value.
    int AdvanceView() { return ++progressionView; }

    // The screens' actions.
    void OpenProgression(const std::string& tab);
    void ChooseRankMetric(const std::string& metric);
    void Redeem(const std::string& code);
    void ClaimAllMissions();
    void ClaimMission(const std::string& id);
    void ClaimAllMail();
    void ClaimMail(const std::string& id);
    void ClaimPass(const PassClaimBody& body);
    void EquipTitle(const std::optional<std::string>& id);
    // Ignored offline, while busy or before the first progress.
    void ChangeNickname(const std::string& nickname);

    // Reloads the mission badge and the progress of the signed-in account, silently.
    void RefreshProgressionDetails();

    // The campaign paddle bonus in percent of the equipped, active title; 0 without one.
    int EquippedPaddlePercent() const;

    // Logout: forgets the progress and the kept nickname key, hides the badges and the profile,
    // and drops every reply still awaited by the overlay's view.
    void Forget();

private:
    struct Ask {
        int login;
        std::optional<std::string> account;
    };
    Ask Asking() const;
    bool StillAsking(const Ask& ask) const;
    bool Online() const { return link.Online && link.Online(); }
    bool Premium() const { return HasCampaignPass && HasCampaignPass(); }
    bool ViewCurrent(int generation) const { return generation == progressionView && screens.PlatformScreenOpen(); }
    ProgressionRules::TimePoint Now() const;

    // Sends one claim; `send` makes the request with the given handlers and key.
    using ClaimSend = std::function<engine::Routine(
        std::function<void(PlatformOk)>, std::function<void(std::string)>, std::string key)>;
    template <typename Body> void Claim(std::string method, std::string path, Body body, std::string tab);
    void StartClaim(ClaimSend send, std::string tab);

    void ApplyProgression(PlayerProgress value);
    engine::Routine FetchMissions(
        std::function<void(const MissionBoard&)> show, std::function<void(const std::string&)> failed);
    engine::Routine LoadMissions(int generation);
    engine::Routine LoadProgression(std::string tab, int generation);
    engine::Routine LoadRanking(std::string metric, int generation);
    engine::Routine ClaimProgression(ClaimSend send, std::string tab);
    engine::Routine ChangeNicknameRoutine(NicknameRequest request, std::string key);
    engine::Routine ReloadProgress();

    PlatformLink link;
    ProgressionScreens& screens;
    std::optional<PlayerProgress> progression;
    int ownView { 0 };
    int& progressionView;
    int missionRequest { 0 };
    std::optional<std::string> nicknameRequestText;
    int nicknameRequestPrice { 0 };
    std::optional<std::string> nicknameRequestKey;
};
