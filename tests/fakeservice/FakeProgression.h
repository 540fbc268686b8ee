#pragma once
// The progression routes of the fake service: each account's progress (battle pass, mail,
// titles, nickname and its price) and mission board, the weekly challenge table, the rankings
// per metric, and redeem codes. Claims pay coin and diamond rewards into the account's wallet;
// the nickname change charges its price and raises the next one. Requests that carry an
// idempotency key are carried out once per account and key: a repeat gets the first answer
// again and changes nothing; a request without a key is refused. Combine with
// FakeService::Inject for lost replies, failure statuses and held replies.
#include "FakeAccounts.h"
#include "FakeIdempotency.h"
#include "FakeService.h"

#include "protocol/ProgressionRecords.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace fakeservice {

class FakeProgression {
public:
    static constexpr int FirstNicknamePrice = 100;

    // Installs the routes; every object must outlive the service's use of them.
    FakeProgression(FakeService& service, FakeAccounts& accounts);

    // An account's progress and board; an account never set gets a fresh progress (level 1,
    // its display name as nickname, the first nickname price) and an empty board.
    void SetProgress(const std::string& accountId, const PlayerProgress& progress);
    PlayerProgress Progress(const std::string& accountId) const;
    void SetMissions(const std::string& accountId, const MissionBoard& board);
    MissionBoard Missions(const std::string& accountId) const;
    void SetChallenge(const RankTable& table);
    void SetRanking(const std::string& metric, const RankTable& table);
    // A code that pays `coins` once per account.
    void AddCode(const std::string& code, int coins);

    // Requests carried out (not answered from the idempotency record), by route name
    // ("missions/claim", "mail/claim-all", "pass/claim", "nickname", ...).
    int Applied(const std::string& route) const;

private:
    PlayerProgress& HeldProgress(const FakeAccounts::Account& account); // under mutex
    void Pay(const std::string& accountId, const std::vector<ProgressReward>& rewards);

    FakeAccounts& accounts;
    mutable std::mutex mutex;
    FakeIdempotency keys;
    std::map<std::string, PlayerProgress> progress; // by account id
    std::map<std::string, MissionBoard> boards;
    std::optional<RankTable> challenge;
    std::map<std::string, RankTable> rankings;
    std::map<std::string, int> codes;
    std::map<std::pair<std::string, std::string>, bool> redeemed; // (account, code)
};

} // namespace fakeservice
