/*
 * Plays the shop, the boosts and the paid matches of the service. Wallets and inventories live in
 * FakeAccounts and bought bonuses in FakeCampaign; kept here under the mutex are the settings, the
 * matches, the open match per account and the video intents. Routes that charge or pay run through
 * keys, so a request repeated with its key gets the first answer. A match goes from start to
 * finish, which pays and settles it, then optionally to a video intent, and ConfirmAdView pays the
 * bonus and updates the settlement that the reward route returns.
 */
#include "FakeEconomy.h"

#include "protocol/RecordJson.h"

#include <algorithm>

namespace fakeservice {

namespace {

// StockOf asks for these values one by one, so a bonus outside the list would not show in a
// bootstrap or a receipt.
constexpr int BonusFlags[] = { 1, 2, 4, 8, 16, 32 };

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

} // namespace

FakeEconomy::FakeEconomy(FakeService& service, FakeAccounts& accounts, FakeCampaign& campaign)
    : accounts(accounts)
    , campaign(campaign)
{
    service.Route("GET", "/v1/vexo/bootstrap",
        accounts.SignedIn([this](const Request&, const FakeAccounts::Account& account, const std::string& id) {
            PlatformBootstrap data = this->accounts.Bootstrap(account);
            data.boostStock = StockOf(id);
            std::lock_guard lock(mutex);
            data.boostOffers = settings.BoostOffers;
            data.integrations = settings.Integrations;
            data.noForcedAds = settings.NoForcedAds;
            // The id is left as it was when the account has no open match.
            if (auto open = activeMatch.find(id); open != activeMatch.end())
                data.activeMatchId = open->second;
            return RecordReply(data);
        }));

    service.Route("POST", "/v1/vexo/shop/buy",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account& account, const std::string& id) {
            return keys.Keyed(request, id, "shop/buy", [&]() -> Reply {
                auto body = protocol::Decode<ShopBuyBody>(request.Body);
                auto products = this->accounts.Bootstrap(account).products;
                // The body test sits inside the search: an unreadable body matches no product and
                // ends in the 404 below, so body can be dereferenced after it. A disabled product
                // is treated as unknown.
                auto product = std::find_if(products.begin(), products.end(),
                    [&](const PlatformProduct& p) { return body && p.id == body->productId && p.enabled; });
                if (product == products.end())
                    return Reply::Failure(404, "unknown_product", "Produto indisponível.");
                // Currency and price must both match the catalogue. This comes before the charge,
                // so a client that shows an old price loses nothing.
                if (body->expectedCurrency != product->currency || body->expectedPrice != product->coin_price)
                    return Reply::Failure(409, "price_changed", "O preço mudou. Abra a loja novamente.");
                // A product of kind "coins" is a pack: it adds 1000 coins, does not enter the
                // inventory and can be bought repeatedly. Other kinds can be owned once.
                const bool consumable = product->kind == std::optional<std::string>("coins");
                // The callback cannot answer the request itself, so a refusal leaves it through
                // this variable. Checks and changes share one Update call, with the checks first,
                // so a refused purchase leaves the account as it was.
                std::optional<Reply> refusal;
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    auto& inventory = held.Inventory;
                    if (!consumable && std::find(inventory.begin(), inventory.end(), *product->id) != inventory.end()) {
                        refusal = Reply::Failure(409, "already_owned", "Você já possui este item.");
                        return;
                    }
                    // Taken by reference, so the subtraction below changes the wallet itself. A
                    // currency other than "diamonds" draws on coins.
                    std::int64_t& balance = product->currency == std::optional<std::string>("diamonds")
                        ? held.Wallet.diamonds
                        : held.Wallet.coins;
                    if (balance < product->coin_price) {
                        refusal = Reply::Failure(402, "insufficient_funds", "Saldo insuficiente.");
                        return;
                    }
                    // A ball priced at 250 coins takes a balance of 750 to 500 and adds its id; a
                    // second purchase stops at the ownership test.
                    balance -= product->coin_price;
                    if (consumable)
                        held.Wallet.coins += 1000;
                    else
                        inventory.push_back(*product->id);
                    ++held.Wallet.version;
                });
                if (refusal)
                    return *refusal;
                return RecordReply(PlatformOk { true });
            });
        }));

    service.Route("POST", "/v1/vexo/boosts/buy",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "boosts/buy", [&]() -> Reply {
                auto body = protocol::Decode<BoostBuy>(request.Body);
                // The offer is copied out so the lock can be dropped before the campaign and
                // account calls. With several offers for one bonus the last wins; with none, or
                // with an unreadable body, it stays empty and gives the 404.
                std::optional<BoostOffer> offer;
                {
                    std::lock_guard lock(mutex);
                    for (const auto& o : settings.BoostOffers)
                        if (body && o.bonus == body->bonus)
                            offer = o;
                }
                if (!offer)
                    return Reply::Failure(404, "unknown_boost", "Bônus indisponível.");
                if (body->expectedPrice != offer->price)
                    return Reply::Failure(409, "price_changed", "O preço mudou. Abra a loja novamente.");
                // Buying stops at nine of a bonus: 8 in stock passes and becomes 9, while 9 is
                // refused before paying.
                if (this->campaign.Stock(id, offer->bonus) >= 9)
                    return Reply::Failure(409, "stock_full", "Estoque cheio.");
                std::optional<Reply> refusal;
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    std::int64_t& balance = offer->currency == std::optional<std::string>("diamonds")
                        ? held.Wallet.diamonds
                        : held.Wallet.coins;
                    if (balance < offer->price) {
                        refusal = Reply::Failure(402, "insufficient_funds", "Saldo insuficiente.");
                        return;
                    }
                    balance -= offer->price;
                    ++held.Wallet.version;
                });
                if (refusal)
                    return *refusal;
                // Raised only once the charge has gone through. The receipt is built afterwards,
                // so it shows the new stock and balance.
                this->campaign.SetStock(id, offer->bonus, this->campaign.Stock(id, offer->bonus) + 1);
                BoostReceipt receipt { StockOf(id), WalletOf(id) };
                return RecordReply(receipt);
            });
        }));

    // The campaign's use of bought bonuses, answered once per key.
    service.Route("POST", "/v1/vexo/boosts/use",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "boosts/use", [&]() -> Reply {
                auto body = protocol::Decode<BoostUse>(request.Body);
                if (!body || body->bonuses.empty())
                    return Reply::Failure(400, "invalid_boosts", "Seleção de bônus inválida.");
                // Stock is looked at for the whole selection before anything is taken. With bonus
                // 1 in stock and bonus 2 missing, the request fails and bonus 1 is not used up.
                for (int bonus : body->bonuses)
                    if (this->campaign.Stock(id, bonus) <= 0)
                        return Reply::Failure(409, "boost_unavailable", "Você não tem esse bônus.");
                for (int bonus : body->bonuses)
                    this->campaign.SetStock(id, bonus, this->campaign.Stock(id, bonus) - 1);
                // No coins move, but the receipt's wallet still carries a higher version than
                // before the use.
                this->accounts.Update(id, [](FakeAccounts::Account& held) { ++held.Wallet.version; });
                return RecordReply(BoostReceipt { StockOf(id), WalletOf(id) });
            });
        }));

    service.Route("POST", "/v1/vexo/matches",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "matches", [&]() -> Reply {
                auto body = protocol::Decode<MatchStartBody>(request.Body);
                if (!body || body->difficulty < 0 || body->difficulty > 3 || !body->ballId)
                    return Reply::Failure(400, "invalid_match", "Partida inválida.");
                std::lock_guard lock(mutex);
                // An account has one open match at a time; it has to be finished or abandoned
                // before a new one starts.
                if (activeMatch.count(id))
                    return Reply::Failure(409, "match_open", "Há uma partida em andamento.");
                Match match;
                match.Id = "match-" + std::to_string(nextMatch++);
                match.AccountId = id;
                match.Start = *body;
                matches[match.Id] = match;
                activeMatch[id] = match.Id;
                return RecordReply(PlatformMatch { match.Id, settings.WinCoins, settings.LoseCoins });
            });
        }));

    service.Route("POST", "/v1/vexo/matches/:id/abandon",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            std::lock_guard lock(mutex);
            auto match = matches.find(request.Param("id"));
            if (match == matches.end() || match->second.AccountId != id)
                return Reply::Failure(404, "unknown_match", "Partida não encontrada.");
            // This route does not run through Keyed, so it reports itself here; repeats for a
            // match the account owns are reported too.
            keys.Count("matches/abandon");
            // A settled match keeps its result: abandoning it answers ok but leaves the flag
            // alone.
            if (!match->second.Settlement)
                match->second.Abandoned = true;
            // A second abandon of the same match finds no open one and must not make one up.
            if (auto open = activeMatch.find(id); open != activeMatch.end() && open->second == match->first)
                activeMatch.erase(open);
            return RecordReply(PlatformOk { true });
        }));

    service.Route("POST", "/v1/vexo/matches/:id/finish",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "matches/finish", [&]() -> Reply {
                auto body = protocol::Decode<MatchFinishBody>(request.Body);
                if (!body)
                    return Reply::Failure(400, "invalid_result", "Resultado inválido.");
                int coins = 0;
                {
                    std::lock_guard lock(mutex);
                    auto match = matches.find(request.Param("id"));
                    if (match == matches.end() || match->second.AccountId != id)
                        return Reply::Failure(404, "unknown_match", "Partida não encontrada.");
                    // A repeat with the same key gets the first answer and does not reach this
                    // test; a finish of a settled match under a new key ends here.
                    if (match->second.Settlement)
                        return Reply::Failure(409, "already_finished", "Partida já finalizada.");
                    // A draw pays as a loss. With 30 coins for a win and 10 for a loss, 7 to 5
                    // gives 30 and 5 to 5 gives 10.
                    coins = body->playerScore > body->opponentScore ? settings.WinCoins : settings.LoseCoins;
                }
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    held.Wallet.coins += coins;
                    ++held.Wallet.version;
                });
                std::lock_guard lock(mutex);
                Match& match = matches[request.Param("id")];
                PlatformSettlement settlement;
                settlement.matchId = match.Id;
                settlement.coins = coins;
                settlement.multiplier = 2;
                settlement.xp = settings.Xp;
                settlement.forcedAd = settings.ForcedAd;
                settlement.canDouble = true;
                // Read after the payment, so it includes the coins. It is stored with the
                // settlement: the reward route shows this balance, not the current one, until
                // ConfirmAdView replaces it.
                settlement.wallet = WalletOf(id);
                match.Settlement = settlement;
                ++match.Payments;
                // Only this match is closed; a different one the account has open stays open.
                if (auto open = activeMatch.find(id); open != activeMatch.end() && open->second == match.Id)
                    activeMatch.erase(open);
                return RecordReply(settlement);
            });
        }));

    service.Route("GET", "/v1/vexo/matches/:id/reward",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            std::lock_guard lock(mutex);
            auto match = matches.find(request.Param("id"));
            if (match == matches.end() || match->second.AccountId != id || !match->second.Settlement)
                return Reply::Failure(404, "unknown_match", "Recompensa não encontrada.");
            return RecordReply(*match->second.Settlement);
        }));

    service.Route("POST", "/v1/vexo/ads/intents",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "ads/intents", [&]() -> Reply {
                auto body = protocol::Decode<RewardBody>(request.Body);
                std::lock_guard lock(mutex);
                // An unreadable body or a missing match id becomes end(), and so shares the 404
                // with unknown, unsettled and other accounts' matches.
                auto match = body && body->matchId ? matches.find(*body->matchId) : matches.end();
                if (match == matches.end() || match->second.AccountId != id || !match->second.Settlement)
                    return Reply::Failure(404, "unknown_match", "Partida não encontrada.");
                if (!match->second.Settlement->canDouble || match->second.Settlement->adPaid)
                    return Reply::Failure(409, "already_doubled", "Recompensa já dobrada.");
                AdIntent intent { "intent-" + std::to_string(nextIntent++), id, settings.VideoBonus };
                // The intent just remembers its match; the bonus is paid when ConfirmAdView is
                // called with this id.
                intents[*intent.id] = match->first;
                return RecordReply(intent);
            });
        }));
}

PlatformWallet FakeEconomy::WalletOf(const std::string& accountId) const
{
    PlatformWallet wallet;
    accounts.Update(accountId, [&](FakeAccounts::Account& held) { wallet = held.Wallet; });
    return wallet;
}

std::vector<BoostStock> FakeEconomy::StockOf(const std::string& accountId) const
{
    std::vector<BoostStock> stock;
    // Bonuses with nothing in stock are left out, so an account without any gets an empty list.
    for (int bonus : BonusFlags)
        if (int quantity = campaign.Stock(accountId, bonus); quantity > 0)
            stock.push_back(BoostStock { bonus, quantity });
    return stock;
}

void FakeEconomy::Configure(const Settings& value)
{
    std::lock_guard lock(mutex);
    settings = value;
}

std::vector<FakeEconomy::Match> FakeEconomy::Matches() const
{
    std::lock_guard lock(mutex);
    std::vector<Match> all;
    for (const auto& [id, match] : matches)
        all.push_back(match);
    return all;
}

std::optional<FakeEconomy::Match> FakeEconomy::MatchById(const std::string& id) const
{
    std::lock_guard lock(mutex);
    auto match = matches.find(id);
    if (match == matches.end())
        return std::nullopt;
    return match->second;
}

void FakeEconomy::ConfirmAdView(const std::string& intentId)
{
    std::string accountId;
    int bonus = 0;
    {
        std::lock_guard lock(mutex);
        // An unknown intent, or one whose match already had its bonus paid, ends the call with
        // nothing changed. Two intents for one match, confirmed one after the other, therefore pay
        // once.
        auto intent = intents.find(intentId);
        if (intent == intents.end())
            return;
        Match& match = matches[intent->second];
        if (!match.Settlement || match.Settlement->adPaid)
            return;
        accountId = match.AccountId;
        bonus = settings.VideoBonus;
    }
    // Copied inside Update right after the bonus is added, so the stored settlement gets exactly
    // that balance.
    PlatformWallet wallet;
    accounts.Update(accountId, [&](FakeAccounts::Account& held) {
        held.Wallet.coins += bonus;
        ++held.Wallet.version;
        wallet = held.Wallet;
    });
    std::lock_guard lock(mutex);
    Match& match = matches[intents[intentId]];
    match.Settlement->bonus = bonus;
    match.Settlement->adPaid = true;
    match.Settlement->canDouble = false;
    match.Settlement->wallet = wallet;
    // The video bonus goes into the same counter as the finish payment, so a match finished and
    // then doubled stands at 2.
    ++match.Payments;
}

int FakeEconomy::Applied(const std::string& route) const { return keys.Applied(route); }

} // namespace fakeservice
