/*
 * Serves the campaign rules and lets a signed-in account spend its bonuses. Rules come from a
 * replaceable function, stock from a map keyed by account id and bonus number, and one mutex
 * guards both. Spending also raises the wallet version in FakeAccounts, which links the stock in a
 * receipt to a wallet the client can order by version.
 */
#include "FakeCampaign.h"

#include "protocol/EconomyRecords.h"
#include "protocol/RecordJson.h"

#include <charconv>

namespace fakeservice {

CampaignRules FakeCampaign::SampleRules(int layout)
{
    CampaignRules rules;
    rules.layoutVersion = layout;
    // Layout 3 gives 200 stages with a boss every 20, layout 2 gives 280 and 30, and any other
    // value 100 and 10.
    rules.maxStages = layout == 3 ? 200 : layout == 2 ? 280 : 100;
    rules.bossEvery = layout == 3 ? 20 : layout == 2 ? 30 : 10;
    rules.startingLives = 4;
    return rules;
}

FakeCampaign::FakeCampaign(FakeService& service, FakeAccounts& accounts)
    : accounts(accounts)
    , rules([](std::optional<int> version) {
        CampaignConfiguration reply;
        // Anything but version 3, including no version at all, is answered with layout 2.
        reply.campaign = SampleRules(version == 3 ? 3 : 2);
        reply.revision = 1;
        return reply;
    })
{
    service.Route("GET", "/v1/vexo/rules", [this](const Request& request) {
        std::optional<int> version;
        if (auto header = request.Header("X-orvik-Campaign")) {
            int value = 0;
            auto [end, error] = std::from_chars(header->data(), header->data() + header->size(), value);
            // The whole header must be a number: "3x" stops early and counts as no version.
            if (error == std::errc() && end == header->data() + header->size())
                version = value;
        }
        RulesAnswer answer;
        {
            std::lock_guard lock(mutex);
            // Copied so that it runs outside the lock and may itself call SetRules or SetStock.
            answer = rules;
        }
        return Reply::Json(200, protocol::ToJson(answer(version)));
    });

    service.Route("POST", "/v1/vexo/boosts/use",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            if (!request.Header("Idempotency-Key"))
                return Reply::Failure(400, "missing_key", "Requisição sem chave de idempotência.");
            auto body = protocol::Decode<BoostUse>(request.Body);
            if (!body || body->bonuses.empty())
                return Reply::Failure(400, "invalid_boosts", "Seleção de bônus inválida.");
            BoostReceipt receipt;
            {
                std::lock_guard lock(mutex);
                // Every bonus is checked before any is taken, so a refusal spends nothing.
                for (int bonus : body->bonuses)
                    if (stock[{ id, bonus }] <= 0)
                        return Reply::Failure(409, "boost_unavailable", "Você não tem esse bônus.");
                for (int bonus : body->bonuses)
                    --stock[{ id, bonus }];
                for (const auto& [key, quantity] : stock)
                    if (key.first == id)
                        receipt.stock.push_back(BoostStock { key.second, quantity });
            }
            // Raised before the wallet is read back, so the receipt carries the new version. The
            // explicit this-> is needed because the constructor parameter of the same name is not
            // captured.
            this->accounts.Update(id, [](FakeAccounts::Account& held) { ++held.Wallet.version; });
            receipt.wallet = this->accounts.ByToken(*request.BearerToken())->Wallet;
            return Reply::Json(200, protocol::ToJson(receipt));
        }));
}

void FakeCampaign::SetRules(RulesAnswer answer)
{
    std::lock_guard lock(mutex);
    rules = std::move(answer);
}

void FakeCampaign::SetStock(const std::string& accountId, int bonus, int quantity)
{
    std::lock_guard lock(mutex);
    stock[{ accountId, bonus }] = quantity;
}

int FakeCampaign::Stock(const std::string& accountId, int bonus) const
{
    std::lock_guard lock(mutex);
    auto found = stock.find({ accountId, bonus });
    return found == stock.end() ? 0 : found->second;
}

} // namespace fakeservice
