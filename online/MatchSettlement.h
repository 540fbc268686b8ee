#pragma once
// The online match against the machine and the settlement of its result. The match is opened
// on the service before play with a start key kept until a start succeeds (a start repeated
// after a lost reply opens no second match). When it ends, the result is written to disk with
// the idempotency key of its finish request before that request goes out, and stays there
// until the service answers with a settlement: retried by the result card, by every automatic
// sync and after a restart or a new sign-in of the same account, always with the same key, so
// the service pays once. The settlement is shown on the result card with the offer to double
// the reward by a rewarded video; duels and the weekly challenge use the same display.
//
//     MatchSettlement match(link, screens, commerce, store);
//     match.Begin(difficulty, ball, [&] { StartPlay(); });
//     ...
//     match.Complete(simulation.PlayerScore(), simulation.OpponentScore());
#include "match/MatchSimulation.h"
#include "online/EconomyScreens.h"
#include "online/NativeCommerce.h"
#include "online/PendingResultStore.h"
#include "online/PlatformLink.h"
#include "protocol/MatchRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class MatchSettlement {
public:
    static constexpr std::string_view OfflineText = "Treino offline · sem moedas";
    static constexpr std::string_view PendingBlocksText
        = "Há um resultado pendente. Use Sincronizar para confirmá-lo antes de iniciar outra partida.";
    static constexpr std::string_view ConfirmingText = "Confirmando recompensa…";
    static constexpr std::string_view RetryText = "Resultado pendente · tentar novamente";
    static constexpr std::string_view VideoUnavailableText = "Vídeo indisponível agora. Tente novamente.";
    static constexpr std::string_view AwaitingAdText = "Aguardando confirmação do anúncio…";
    static constexpr std::string_view AdUnconfirmedText = "Confirmação pendente · atualizar";
    static constexpr std::string_view BonusText = "Bônus recebido.";
    static constexpr double InterstitialWindow = 3.5; // real seconds after the match's end
    static constexpr int BonusPolls = 15;
    static constexpr double BonusPollInterval = 2.0; // real seconds

    // `screens`, `commerce`, `store` and what `link` refers to must outlive this object.
    MatchSettlement(PlatformLink link, EconomyScreens& screens, NativeCommerce& commerce, PendingResultStore& store);

    // Tells the session which online match is open (empty: none), so logout can refuse.
    std::function<void(const std::string& matchId)> OpenMatchChanged;
    // The account gate may not be dismissed (offline starts are refused then).
    std::function<bool()> AccountRequired;
    // Abandons a sign-in in progress (advances the sign-in generation).
    std::function<void()> AbandonSignIn;

    const std::string& MatchId() const { return matchId; }
    const std::optional<std::string>& StartKey() const { return startKey; }
    const std::optional<PendingSettlement>& Pending() const { return pending; }
    const std::optional<PlatformSettlement>& Settlement() const { return settlement; }

    // Opens an online match (skill tier 0..3, ball index) and runs begin once the service has.
    void Begin(int difficulty, int ball, std::function<void()> begin);
    // Runs begin as a match without the service.
    void Offline(std::function<void()> begin);
    // A match against the machine ended (not a campaign run).
    void Complete(int playerScore, int opponentScore);
    void Complete(const MatchSimulation& match) { Complete(match.PlayerScore(), match.OpponentScore()); }
    // Leaving the open online match (to the menu, into a campaign stage).
    void Abandon();
    // Sends the pending result; adDeadline is the real time after which no interstitial may
    // follow (0: none may).
    engine::Routine RetrySettlement(double adDeadline);
    // Settles a duel or weekly challenge the service already knows.
    engine::Routine DuelCompleted(std::string id);
    void ShowEndInterstitial();
    bool RewardReady() const { return commerce.RewardReady(); }
    void ShowReward(const AdIntent& intent, std::function<void(bool)> completed);
    // Shows the held settlement on the result card.
    void UpdateReward();
    // The result card's double-reward button.
    void DoubleReward();
    // Polls the service for the video bonus.
    engine::Routine PollBonus();
    // The result card's retry: the pending result, else the bonus poll, else a loud refresh.
    void Sync();

    // After each successful refresh: takes the signed-in account's result from disk.
    void AdoptPending();
    // Logout: forgets the result and settlement held in memory (the files stay).
    void Forget();

private:
    engine::Routine StartRoutine(int difficulty, int ball, std::function<void()> begin);
    bool Online() const { return link.Online && link.Online(); }
    PlatformBootstrap* Data() const { return link.Data ? link.Data() : nullptr; }
    double Now() const;
    void SetOpenMatch(std::string id);
    void ApplySettlementWallet();

    PlatformLink link;
    EconomyScreens& screens;
    NativeCommerce& commerce;
    PendingResultStore& store;
    std::string matchId;
    std::optional<std::string> startKey;
    std::optional<PendingSettlement> pending;
    std::optional<PlatformSettlement> settlement;
};
