#pragma once
// The campaign's paid routes of the fake service: stage reward runs (registration, finish,
// video intent and the settlement read back) and continues (bought with coins, or granted
// once the ad network confirms a video). A run is finished and paid once, however many finish
// requests arrive, and only for the account that registered it; requests that carry an
// idempotency key are carried out once per account and key (a repeat gets the first answer and
// changes nothing). Combine with FakeService::Inject for lost replies (Fault::Lost), failure
// statuses and held replies. A run whose reward was finished takes no more continues.
#include "FakeAccounts.h"
#include "FakeIdempotency.h"
#include "FakeService.h"

#include "protocol/CampaignRecords.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace fakeservice {

class FakeCampaignRewards {
public:
    struct Settings {
        int Credits { 30 };
        int Diamonds { 1 };
        int Xp { 20 };
        int VideoBonus { 30 };
        int Multiplier { 2 };
        bool ForcedAd { false };
        int ContinuePrice { 120 };
        int MaxContinues { 1 };
    };

    struct Run {
        std::string Id;
        std::string AccountId;
        int Stage { 0 };
        std::optional<StageSettlement> Settlement; // once finished
        int Payments { 0 }; // times the stage reward was paid
        int BonusPayments { 0 }; // times the video bonus was paid
    };

    FakeCampaignRewards(FakeService& service, FakeAccounts& accounts);

    void Configure(const Settings& value);
    std::optional<Run> RunById(const std::string& id) const;
    // The ad network confirmed the view of a stage-reward intent: its bonus is paid (once).
    void ConfirmStageView(const std::string& intentId);
    // The ad network confirmed the view of a continue intent: its grant is issued (once, within
    // the continue limit).
    void ConfirmContinueView(const std::string& intentId);
    // Continues granted for a run (coins and videos), and coin continues charged.
    int Continues(const std::string& runId) const;
    int Charges() const;

private:
    struct ContinueIntent {
        std::string AccountId;
        std::string RunId;
        int Stage { 0 };
        std::string GrantId; // empty until confirmed
    };
    PlatformWallet WalletOf(const std::string& accountId) const;
    std::string NewGrant(const std::string& runId); // under the lock

    FakeAccounts& accounts;
    mutable std::mutex mutex;
    FakeIdempotency keys;
    Settings settings;
    std::map<std::string, Run> runs; // by id
    std::map<std::string, std::string> stageIntents; // intent id -> run id
    std::map<std::string, ContinueIntent> continueIntents; // by intent id
    std::map<std::string, int> continues; // run id -> granted
    int charges { 0 };
    int nextIntent { 1 };
    int nextGrant { 1 };
};

} // namespace fakeservice
