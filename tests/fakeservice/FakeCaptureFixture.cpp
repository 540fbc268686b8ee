/*
 * Gives the accounts and the economy the amounts a capture run counts on, and turns the requests
 * and accounts the service holds into one JSON document.
 */
#include "FakeCaptureFixture.h"

namespace fakeservice {

void UseCaptureFixture(FakeAccounts& accounts, FakeEconomy& economy)
{
    FakeAccounts::Settings settings;
    settings.DevCoins = 750;
    PlatformProduct fire;
    fire.id = "ball-fire";
    fire.name = "Bola de Fogo";
    fire.kind = "ball";
    fire.currency = "coins";
    fire.asset_id = "Fire";
    fire.coin_price = 250;
    fire.enabled = true;
    settings.ExtraProducts.push_back(fire);
    accounts.Configure(settings);

    FakeEconomy::Settings payouts;
    payouts.WinCoins = 30;
    payouts.LoseCoins = 10;
    economy.Configure(payouts);
}

nlohmann::ordered_json Journal(const FakeService& service, const FakeAccounts& accounts)
{
    // The ordered type keeps members in the order they are added. Both arrays are created up
    // front, so a service with no requests or no accounts still gives [] rather than a missing
    // member.
    nlohmann::ordered_json journal;
    journal["requests"] = nlohmann::ordered_json::array();
    for (const Request& request : service.Requests()) {
        nlohmann::ordered_json entry;
        entry["method"] = request.Method;
        entry["target"] = request.Target;
        entry["body"] = request.Body;
        auto key = request.Header("Idempotency-Key");
        // Both branches are spelled out as JSON values because the conditional needs one common
        // type; a request without the header gets an explicit null.
        entry["key"] = key ? nlohmann::ordered_json(*key) : nlohmann::ordered_json(nullptr);
        journal["requests"].push_back(std::move(entry));
    }
    journal["accounts"] = nlohmann::ordered_json::array();
    for (const FakeAccounts::Account& account : accounts.All()) {
        nlohmann::ordered_json entry;
        entry["id"] = account.Record.id.value_or("");
        entry["email"] = account.Record.email.value_or("");
        entry["coins"] = account.Wallet.coins;
        entry["diamonds"] = account.Wallet.diamonds;
        entry["inventory"] = account.Inventory;
        journal["accounts"].push_back(std::move(entry));
    }
    return journal;
}

} // namespace fakeservice
