/*
 * Serves progress, missions, rankings and redeem codes from in-memory maps that the setters fill.
 * Reads answer straight from the maps under `mutex`. Writes first pass the idempotency record,
 * then check and change the held state under `mutex`, and those that move coins or items reach the
 * account through FakeAccounts::Update only once `mutex` is free again. Claims mark a reward as
 * taken before paying it, so a second claim with another key finds nothing left.
 */
#include "FakeProgression.h"

#include "protocol/RecordJson.h"

#include <algorithm>

namespace fakeservice {

namespace {

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

Reply Delivered() { return RecordReply(PlatformOk { true }); }

} // namespace

FakeProgression::FakeProgression(FakeService& service, FakeAccounts& accounts)
    : accounts(accounts)
{
    service.Route(
        "GET", "/v1/vexo/progress", accounts.SignedIn([this](const Request&, const auto& account, const auto&) {
            std::lock_guard lock(mutex);
            return RecordReply(HeldProgress(account));
        }));

    service.Route(
        "GET", "/v1/vexo/missions", accounts.SignedIn([this](const Request&, const auto&, const std::string& id) {
            std::lock_guard lock(mutex);
            // operator[] stores an empty board for an account that has none, so an account without
            // any setup gets a normal reply and not an error.
            return RecordReply(boards[id]);
        }));

    service.Route("GET", "/v1/vexo/challenge", accounts.SignedIn([this](const Request&, const auto&, const auto&) {
        std::lock_guard lock(mutex);
        // Until SetChallenge is called a default table answers, so the route works without setup.
        return RecordReply(challenge.value_or(RankTable { 0, 60, {} }));
    }));

    service.Route(
        "GET", "/v1/vexo/rankings/:metric", accounts.SignedIn([this](const Request& request, const auto&, const auto&) {
            const std::string metric = request.Param("metric");
            // An unknown metric is a 404, while a known one that SetRanking has not filled still
            // succeeds with a default table.
            if (metric != "stage" && metric != "level" && metric != "wins" && metric != "rate")
                return Reply::Failure(404, "unknown_metric", "Ranking indisponível.");
            std::lock_guard lock(mutex);
            auto table = rankings.find(metric);
            return RecordReply(table == rankings.end() ? RankTable { 5, 0, {} } : table->second);
        }));

    // Missions: every pending reward of a mission is paid, and the mission counts as claimed.
    auto claimMissions = [this](const std::string& id, const std::optional<std::string>& only) -> Reply {
        std::vector<ProgressReward> paid;
        {
            std::lock_guard lock(mutex);
            // Keeps two refusals apart: an id that is not on the board gives 404, while a mission
            // that exists with nothing pending falls through to the 409 below.
            bool found = false;
            for (auto& mission : boards[id].items) {
                if (only && mission.id != *only)
                    continue;
                found = true;
                // The whole reward list is added once per pending count: with pending 3 and a list
                // of 10 coins and 1 diamond, six entries are paid, 30 coins and 3 diamonds in
                // total.
                for (int i = 0; i < mission.pending; ++i)
                    paid.insert(paid.end(), mission.rewards.begin(), mission.rewards.end());
                // A mission with nothing pending keeps its `claimed` flag as it was, which matters
                // for claim-all, where the loop passes over every mission.
                if (mission.pending > 0)
                    mission.claimed = true;
                mission.pending = 0;
            }
            if (only && !found)
                return Reply::Failure(404, "unknown_mission", "Missão não encontrada.");
        }
        if (paid.empty())
            return Reply::Failure(409, "nothing_pending", "Nenhuma recompensa para coletar.");
        Pay(id, paid);
        return Delivered();
    };
    service.Route("POST", "/v1/vexo/missions/claim-all",
        accounts.SignedIn([this, claimMissions](const Request& request, const auto&, const std::string& id) {
            // The inner callback borrows the request and id by reference; this holds because Keyed
            // calls it before returning and stores only the reply.
            return keys.Keyed(request, id, "missions/claim-all", [&] { return claimMissions(id, std::nullopt); });
        }));
    service.Route("POST", "/v1/vexo/missions/:id/claim",
        accounts.SignedIn([this, claimMissions](const Request& request, const auto&, const std::string& id) {
            // The mission id is not part of the record's index, so a client needs a new key for
            // each mission: the same key sent for a second one gets the first one's answer and
            // claims nothing.
            return keys.Keyed(request, id, "missions/claim", [&] { return claimMissions(id, request.Param("id")); });
        }));

    auto claimMail = [this](const FakeAccounts::Account& account, const std::optional<std::string>& only) -> Reply {
        const std::string id = account.Record.id.value_or("");
        std::vector<ProgressReward> paid;
        {
            std::lock_guard lock(mutex);
            bool found = false;
            for (auto& mail : HeldProgress(account).mail) {
                // Mail already claimed is passed over like mail with another id, so unlike
                // missions an unknown id and a repeated claim both end in the 409.
                if ((only && mail.id != *only) || mail.claimed)
                    continue;
                // Set even when the mail carries no rewards: such a mail is claimed with success,
                // and Pay then only raises the wallet version.
                found = true;
                paid.insert(paid.end(), mail.rewards.begin(), mail.rewards.end());
                mail.claimed = true;
            }
            if (!found)
                return Reply::Failure(409, "nothing_pending", "Nenhuma mensagem para resgatar.");
        }
        Pay(id, paid);
        return Delivered();
    };
    service.Route("POST", "/v1/vexo/mail/claim-all",
        accounts.SignedIn([this, claimMail](const Request& request, const auto& account, const std::string& id) {
            return keys.Keyed(request, id, "mail/claim-all", [&] { return claimMail(account, std::nullopt); });
        }));
    service.Route("POST", "/v1/vexo/mail/:id/claim",
        accounts.SignedIn([this, claimMail](const Request& request, const auto& account, const std::string& id) {
            return keys.Keyed(request, id, "mail/claim", [&] { return claimMail(account, request.Param("id")); });
        }));

    service.Route("POST", "/v1/vexo/pass/claim",
        accounts.SignedIn([this](const Request& request, const auto& account, const std::string& id) {
            return keys.Keyed(request, id, "pass/claim", [&]() -> Reply {
                // The checks run from the request itself to the account's state, and each one
                // returns before anything is written, so a refused claim leaves the tier open for
                // a later try.
                auto body = protocol::Decode<PassClaimBody>(request.Body);
                if (!body || (body->track != "free" && body->track != "premium"))
                    return Reply::Failure(400, "bad_claim", "Pedido inválido.");
                const bool premium = body->track == "premium";
                const auto& inventory = account.Inventory;
                // The free track needs no pass; only the premium one looks for it in the account's
                // inventory.
                if (premium && std::find(inventory.begin(), inventory.end(), "campaign-pass") == inventory.end())
                    return Reply::Failure(403, "no_pass", "Passe Premium necessário.");
                std::vector<ProgressReward> paid;
                {
                    std::lock_guard lock(mutex);
                    PlayerProgress& held = HeldProgress(account);
                    if (body->season != held.season)
                        return Reply::Failure(409, "season_over", "Temporada encerrada.");
                    auto tier = std::find_if(held.tiers.begin(), held.tiers.end(),
                        [&](const PassTier& t) { return t.index == body->index; });
                    if (tier == held.tiers.end())
                        return Reply::Failure(404, "unknown_tier", "Nível inexistente.");
                    // Reaching the threshold is enough and the XP is not spent: a tier at 200
                    // refuses 199 and accepts 200, and the total still counts for the tiers after
                    // it.
                    if (held.passXp < tier->xp)
                        return Reply::Failure(409, "short", "XP insuficiente.");
                    // A reference to the chosen track's flag, so setting it below writes into the
                    // held tier. Each track has its own flag, so both rewards of one tier can be
                    // claimed, one request each.
                    bool& claimed = premium ? tier->premiumClaimed : tier->freeClaimed;
                    if (claimed)
                        return Reply::Failure(409, "claimed", "Recompensa já resgatada.");
                    claimed = true;
                    // Copied out because `tier` points into held state that may change once the
                    // lock is released, and Pay runs after that.
                    paid = premium ? tier->premium : tier->free;
                }
                Pay(id, paid);
                return Delivered();
            });
        }));

    service.Route("PUT", "/v1/vexo/titles/equipped",
        accounts.SignedIn([this](const Request& request, const auto& account, const std::string& id) {
            return keys.Keyed(request, id, "titles/equipped", [&]() -> Reply {
                auto body = protocol::Decode<TitleBody>(request.Body);
                if (!body)
                    return Reply::Failure(400, "bad_title", "Pedido inválido.");
                std::lock_guard lock(mutex);
                auto& titles = HeldProgress(account).titles;
                // Without an id the request takes the current title off, so the ownership check is
                // skipped and the loop below clears every flag. With an id, the check comes before
                // the loop, so a refusal leaves the equipped title in place.
                if (body->id) {
                    auto title = std::find_if(
                        titles.begin(), titles.end(), [&](const ProgressTitle& t) { return t.id == body->id; });
                    if (title == titles.end() || !title->owned)
                        return Reply::Failure(403, "not_owned", "Título bloqueado.");
                }
                for (auto& title : titles)
                    title.equipped = body->id && title.id == body->id;
                return Delivered();
            });
        }));

    service.Route("POST", "/v1/vexo/redeem",
        accounts.SignedIn([this](const Request& request, const auto&, const std::string& id) {
            return keys.Keyed(request, id, "redeem", [&]() -> Reply {
                auto body = protocol::Decode<RedeemBody>(request.Body);
                int coins = 0;
                {
                    std::lock_guard lock(mutex);
                    // A body that does not decode, a missing code and an unknown code all become
                    // codes.end(), so one 404 covers the three.
                    auto code = body && body->code ? codes.find(*body->code) : codes.end();
                    if (code == codes.end())
                        return Reply::Failure(404, "unknown_code", "Código inválido.");
                    // operator[] enters false on the first use, and the reference lets the
                    // assignment below mark this account and code as used without a second lookup.
                    bool& used = redeemed[{ id, code->first }];
                    if (used)
                        return Reply::Failure(409, "used_code", "Código já utilizado.");
                    used = true;
                    coins = code->second;
                }
                Pay(id, { ProgressReward { "coins", "coins", coins } });
                return Delivered();
            });
        }));

    service.Route("PUT", "/v1/vexo/profile/nickname",
        accounts.SignedIn([this](const Request& request, const auto& account, const std::string& id) {
            return keys.Keyed(request, id, "nickname", [&]() -> Reply {
                auto body = protocol::Decode<NicknameRequest>(request.Body);
                // size() counts bytes, so the limits of 3 and 40 are not letters: "José" in UTF-8
                // counts as 5.
                if (!body || !body->nickname || body->nickname->size() < 3 || body->nickname->size() > 40)
                    return Reply::Failure(400, "bad_nickname", "Apelido inválido.");
                int price = 0;
                {
                    std::lock_guard lock(mutex);
                    price = HeldProgress(account).nicknamePrice;
                }
                // The client sends the price it showed the player; if the price has moved since,
                // nothing is charged.
                if (body->expectedPrice != price)
                    return Reply::Failure(409, "price_changed", "O preço do apelido mudou.");
                // The callback's return ends only the callback, so a refusal is carried out
                // through this variable. Balance check and charge share one Update call, and a
                // refusal leaves coins and version untouched.
                std::optional<Reply> refusal;
                PlatformWallet wallet;
                // `this->` is needed: plain `accounts` would name the constructor's parameter,
                // which this lambda does not capture.
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    if (held.Wallet.coins < price) {
                        refusal = Reply::Failure(402, "insufficient_funds", "Saldo insuficiente.");
                        return;
                    }
                    held.Wallet.coins -= price;
                    ++held.Wallet.version;
                    wallet = held.Wallet;
                });
                if (refusal)
                    return *refusal;
                NicknameReply reply;
                {
                    std::lock_guard lock(mutex);
                    // Looked up again because the lock was released for the charge. The name
                    // changes only after payment, so a player short of coins keeps the old name
                    // and the old price.
                    PlayerProgress& held = HeldProgress(account);
                    held.nickname = body->nickname;
                    // Doubles with each change, 100 to 200 to 400, and never drops below the first
                    // price: a price set to 0 or 30 becomes 100.
                    held.nicknamePrice = std::max(price * 2, FirstNicknamePrice);
                    reply = NicknameReply { held.nickname, held.nicknamePrice, wallet };
                }
                return RecordReply(reply);
            });
        }));
}

// Finds an account's progress or creates it on first use. The caller must hold `mutex` for as long
// as it uses the reference; adding other accounts does not move the entry, since std::map keeps
// its nodes in place.
PlayerProgress& FakeProgression::HeldProgress(const FakeAccounts::Account& account)
{
    const std::string id = account.Record.id.value_or("");
    auto found = progress.find(id);
    if (found != progress.end())
        return found->second;
    PlayerProgress fresh;
    fresh.level = 1;
    fresh.nextLevelXp = 100;
    fresh.nicknamePrice = FirstNicknamePrice;
    fresh.layoutVersion = 3;
    fresh.nickname = account.Record.displayName;
    return progress.emplace(id, std::move(fresh)).first->second;
}

// Applies a list of rewards in one account update, so the wallet version rises by one per call
// however many rewards there are. A reward of another kind, or a product without an id, adds
// nothing. Call it with `mutex` released.
void FakeProgression::Pay(const std::string& accountId, const std::vector<ProgressReward>& rewards)
{
    accounts.Update(accountId, [&](FakeAccounts::Account& held) {
        for (const auto& reward : rewards) {
            if (reward.kind == "coins")
                held.Wallet.coins += reward.quantity;
            else if (reward.kind == "diamonds")
                held.Wallet.diamonds += reward.quantity;
            else if (reward.kind == "product" && reward.id)
                held.Inventory.push_back(*reward.id);
        }
        ++held.Wallet.version;
    });
}

// Replaces the whole record, claimed flags and nickname price included. The idempotency record is
// kept, so a key that was already used still gets its old answer.
void FakeProgression::SetProgress(const std::string& accountId, const PlayerProgress& value)
{
    std::lock_guard lock(mutex);
    progress[accountId] = value;
}

PlayerProgress FakeProgression::Progress(const std::string& accountId) const
{
    std::lock_guard lock(mutex);
    auto found = progress.find(accountId);
    // A lookup that creates nothing: before the first stored entry the caller gets a default-built
    // value.
    return found == progress.end() ? PlayerProgress {} : found->second;
}

void FakeProgression::SetMissions(const std::string& accountId, const MissionBoard& board)
{
    std::lock_guard lock(mutex);
    boards[accountId] = board;
}

MissionBoard FakeProgression::Missions(const std::string& accountId) const
{
    std::lock_guard lock(mutex);
    auto found = boards.find(accountId);
    return found == boards.end() ? MissionBoard {} : found->second;
}

void FakeProgression::SetChallenge(const RankTable& table)
{
    std::lock_guard lock(mutex);
    challenge = table;
}

void FakeProgression::SetRanking(const std::string& metric, const RankTable& table)
{
    std::lock_guard lock(mutex);
    rankings[metric] = table;
}

void FakeProgression::AddCode(const std::string& code, int coins)
{
    std::lock_guard lock(mutex);
    // Adding a known code again changes its amount but does not let accounts that used it redeem
    // it once more.
    codes[code] = coins;
}

int FakeProgression::Applied(const std::string& route) const { return keys.Applied(route); }

} // namespace fakeservice
