#pragma once
// The campaign routes of the fake service: the campaign rules, answered by the campaign-version
// header the client sends, and the use of bonuses bought in advance, spent from an in-memory
// stock per account (signed-in requests only, through FakeAccounts).
#include "FakeAccounts.h"
#include "FakeService.h"

#include "protocol/CampaignRecords.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace fakeservice {

class FakeCampaign {
public:
    // What the rules route answers for a version header (none when the header is absent).
    using RulesAnswer = std::function<CampaignConfiguration(std::optional<int> version)>;

    // Installs the routes; both objects must outlive the service's use of them. By default the
    // rules are the current numbering for version 3 and the expanded one (layout 2) otherwise.
    FakeCampaign(FakeService& service, FakeAccounts& accounts);

    void SetRules(RulesAnswer answer);
    // The bought stock of one bonus (flag value) for an account.
    void SetStock(const std::string& accountId, int bonus, int quantity);
    int Stock(const std::string& accountId, int bonus) const;

    static CampaignRules SampleRules(int layout);

private:
    FakeAccounts& accounts;
    mutable std::mutex mutex;
    RulesAnswer rules;
    std::map<std::pair<std::string, int>, int> stock; // (account id, bonus) -> quantity
};

} // namespace fakeservice
