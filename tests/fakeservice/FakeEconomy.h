#pragma once
// The economy and online-match routes of the fake service: the account snapshot with its boost
// offers, stock and open match; shop purchases and boost purchases charged from the account's
// wallet, and the use of bought boosts (replacing FakeCampaign's, on the same stock); online matches against the
// machine with their start, abandon, finish and reward; and rewarded-video intents whose bonus is paid once the ad
// network's confirmation arrives (ConfirmAdView). Requests that carry an idempotency key are carried out once per
// account and key: a repeat gets the first answer again and changes nothing, as the real service does. Combine with
// FakeService::Inject for lost replies (Fault::Lost), failure statuses and held replies.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeIdempotency.h"
#include "FakeService.h"

#include "protocol/MatchRecords.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fakeservice {

class FakeEconomy {
public:
    struct Settings {
        std::vector<BoostOffer> BoostOffers; // on sale for every account
        std::optional<PlatformIntegrations> Integrations;
        bool NoForcedAds { false };
        bool ForcedAd { false }; // settlements ask for an interstitial
        int WinCoins { 50 };
        int LoseCoins { 10 };
        int Xp { 25 };
        int VideoBonus { 40 }; // paid once a rewarded video is confirmed
    };

    struct Match {
        std::string Id;
        std::string AccountId;
        MatchStartBody Start;
        bool Abandoned { false };
        std::optional<PlatformSettlement> Settlement; // once finished
        int Payments { 0 }; // times the reward was paid
    };

    // Installs the routes (replacing the plain bootstrap of FakeAccounts with one that also
    // carries the economy); every object must outlive the service's use of them.
    FakeEconomy(FakeService& service, FakeAccounts& accounts, FakeCampaign& campaign);

    void Configure(const Settings& value);
    std::vector<Match> Matches() const;
    std::optional<Match> MatchById(const std::string& id) const;
    // The ad network confirmed the view of this intent: its match's bonus is paid (once).
    void ConfirmAdView(const std::string& intentId);
    // Requests carried out (not answered from the idempotency record), by path pattern.
    int Applied(const std::string& route) const;

private:
    PlatformWallet WalletOf(const std::string& accountId) const;
    std::vector<BoostStock> StockOf(const std::string& accountId) const;

    FakeAccounts& accounts;
    FakeCampaign& campaign;
    mutable std::mutex mutex;
    FakeIdempotency keys;
    Settings settings;
    std::map<std::string, Match> matches; // by id
    std::map<std::string, std::string> activeMatch; // account id -> open match id
    std::map<std::string, std::string> intents; // intent id -> match id
    int nextMatch { 1 };
    int nextIntent { 1 };
};

} // namespace fakeservice
