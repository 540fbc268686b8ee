/*
 * Serves stage runs and continues from in-memory maps guarded by one mutex, while the wallets stay
 * with FakeAccounts and are changed through Update. A stage run goes from registration to finish,
 * where its settlement is written and paid, then to a video intent and ConfirmStageView, which
 * pays the bonus noted in that settlement. A continue is either bought at once or goes through an
 * intent that ConfirmContinueView turns into a grant for the client to fetch. Both ways take their
 * grant from NewGrant, which counts it against the same limit per run.
 */
#include "FakeCampaignRewards.h"

#include "protocol/MatchRecords.h"
#include "protocol/RecordJson.h"

namespace fakeservice {

namespace {

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

Reply UnknownRun() { return Reply::Failure(404, "unknown_run", "Tentativa não encontrada."); }

} // namespace

FakeCampaignRewards::FakeCampaignRewards(FakeService& service, FakeAccounts& accounts)
    : accounts(accounts)
{
    service.Route("POST", "/v1/vexo/campaign/reward-runs",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            auto body = protocol::Decode<StageStart>(request.Body);
            if (!body || !body->runId || body->runId->empty() || body->stage <= 0)
                return Reply::Failure(400, "invalid_run", "Tentativa inválida.");
            std::lock_guard lock(mutex);
            Run fresh;
            fresh.Id = *body->runId;
            fresh.AccountId = id;
            fresh.Stage = body->stage;
            // try_emplace keeps an existing run, so registering again cannot reset its settlement
            // or hand it to another account. The status is 200 either way and the flag tells the
            // result: the same account and stage get true, while a run held for stage 3 and sent
            // again for stage 4 gets false.
            auto held = runs.try_emplace(*body->runId, std::move(fresh)).first;
            return RecordReply(PlatformOk { held->second.AccountId == id && held->second.Stage == body->stage });
        }));

    service.Route("POST", "/v1/vexo/campaign/reward-runs/:id/finish",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            std::lock_guard lock(mutex);
            auto run = runs.find(request.Param("id"));
            if (run == runs.end() || run->second.AccountId != id)
                return UnknownRun();
            // This route does not go through Keyed, so the stored settlement is what stops a
            // second payment: a repeated finish skips the block and is answered from what the
            // first one saved.
            if (!run->second.Settlement) {
                StageSettlement paid;
                paid.credits = settings.Credits;
                paid.diamonds = settings.Diamonds;
                paid.xp = settings.Xp;
                // The bonus is fixed at finish time; a later Configure does not change what
                // ConfirmStageView pays for this run.
                paid.bonusAvailable = settings.VideoBonus;
                paid.multiplier = settings.Multiplier;
                paid.canWatch = settings.VideoBonus > 0;
                paid.forcedAd = settings.ForcedAd;
                run->second.Settlement = paid;
                ++run->second.Payments;
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    held.Wallet.coins += paid.credits;
                    held.Wallet.diamonds += paid.diamonds;
                    ++held.Wallet.version;
                });
            }
            // The wallet goes into a copy, so the stored settlement keeps the amounts alone and a
            // later read shows the balance of that moment, for example after the video bonus.
            StageSettlement reply = *run->second.Settlement;
            reply.wallet = WalletOf(id);
            return RecordReply(reply);
        }));

    service.Route("POST", "/v1/vexo/campaign/reward-runs/:id/ad-intent",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "reward-runs/ad-intent", [&]() -> Reply {
                std::lock_guard lock(mutex);
                auto run = runs.find(request.Param("id"));
                if (run == runs.end() || run->second.AccountId != id || !run->second.Settlement)
                    return UnknownRun();
                // With a video bonus of 0, canWatch is false from the start; after a confirmed
                // view it is false again and adPaid is true.
                if (!run->second.Settlement->canWatch || run->second.Settlement->adPaid)
                    return Reply::Failure(409, "already_paid", "Bônus do vídeo já recebido.");
                AdIntent intent { "stage-intent-" + std::to_string(nextIntent++), id,
                    run->second.Settlement->bonusAvailable };
                stageIntents[*intent.id] = run->first;
                return RecordReply(intent);
            });
        }));

    service.Route("GET", "/v1/vexo/campaign/reward-runs/:id",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            std::lock_guard lock(mutex);
            auto run = runs.find(request.Param("id"));
            if (run == runs.end() || run->second.AccountId != id || !run->second.Settlement)
                return UnknownRun();
            StageSettlement reply = *run->second.Settlement;
            reply.wallet = WalletOf(id);
            return RecordReply(reply);
        }));

    service.Route("POST", "/v1/vexo/campaign/continue",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "continue", [&]() -> Reply {
                auto body = protocol::Decode<ContinueBody>(request.Body);
                if (!body || !body->runId || body->runId->empty())
                    return Reply::Failure(400, "invalid_run", "Tentativa inválida.");
                std::lock_guard lock(mutex);
                if (auto held = runs.find(*body->runId); held != runs.end() && held->second.Settlement)
                    return Reply::Failure(409, "run_finished", "A fase já terminou.");
                if (body->expectedPrice != settings.ContinuePrice)
                    return Reply::Failure(409, "price_changed", "O preço mudou. Tente novamente.");
                // The subscript starts an unknown run at 0. With the default limit of 1 the first
                // continue passes (0 >= 1 is false) and the next one is refused (1 >= 1).
                if (continues[*body->runId] >= settings.MaxContinues)
                    return Reply::Failure(409, "continue_limit", "Limite de continuações atingido.");
                bool enough = false;
                // Balance check and charge share one Update call, and enough carries the outcome
                // out of the callback. At the default price of 120, a balance of 119 is left alone
                // and one of 120 goes down to 0.
                this->accounts.Update(id, [&](FakeAccounts::Account& held) {
                    if (held.Wallet.coins < settings.ContinuePrice)
                        return;
                    enough = true;
                    held.Wallet.coins -= settings.ContinuePrice;
                    ++held.Wallet.version;
                });
                if (!enough)
                    return Reply::Failure(409, "insufficient_funds", "Moedas insuficientes.");
                ++charges;
                // Members in braces are evaluated left to right. NewGrant counts the continue, so
                // it must come after the refusals above, and the wallet is read after the charge.
                ContinueGrant grant { NewGrant(*body->runId), body->runId, body->stage, WalletOf(id) };
                return RecordReply(grant);
            });
        }));

    service.Route("POST", "/v1/vexo/campaign/ad-intent",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            return keys.Keyed(request, id, "ad-intent", [&]() -> Reply {
                auto body = protocol::Decode<ContinueAdBody>(request.Body);
                if (!body || !body->runId || body->runId->empty())
                    return Reply::Failure(400, "invalid_run", "Tentativa inválida.");
                std::lock_guard lock(mutex);
                if (auto held = runs.find(*body->runId); held != runs.end() && held->second.Settlement)
                    return Reply::Failure(409, "run_finished", "A fase já terminou.");
                if (continues[*body->runId] >= settings.MaxContinues)
                    return Reply::Failure(409, "continue_limit", "Limite de continuações atingido.");
                AdIntent intent { "continue-intent-" + std::to_string(nextIntent++), id, 0 };
                // Opening an intent counts nothing against the limit yet; its confirmation does.
                // The empty last member is the grant id still to come.
                continueIntents[*intent.id] = ContinueIntent { id, *body->runId, body->stage, {} };
                return RecordReply(intent);
            });
        }));

    service.Route("GET", "/v1/vexo/campaign/grants/:id",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            std::lock_guard lock(mutex);
            auto intent = continueIntents.find(request.Param("id"));
            if (intent == continueIntents.end() || intent->second.AccountId != id)
                return Reply::Failure(404, "unknown_intent", "Vídeo não encontrado.");
            // The client can ask before the video is confirmed and then gets a grant with an empty
            // id; once ConfirmContinueView has issued one, the same request returns it.
            ContinueGrant grant { intent->second.GrantId, intent->second.RunId, intent->second.Stage, WalletOf(id) };
            return RecordReply(grant);
        }));
}

PlatformWallet FakeCampaignRewards::WalletOf(const std::string& accountId) const
{
    PlatformWallet wallet;
    accounts.Update(accountId, [&](FakeAccounts::Account& held) { wallet = held.Wallet; });
    return wallet;
}

// Changes continues and nextGrant without locking, because its callers already hold the mutex and
// a std::mutex must not be locked twice by one thread.
std::string FakeCampaignRewards::NewGrant(const std::string& runId)
{
    ++continues[runId];
    return "grant-" + std::to_string(nextGrant++);
}

void FakeCampaignRewards::Configure(const Settings& value)
{
    std::lock_guard lock(mutex);
    settings = value;
}

std::optional<FakeCampaignRewards::Run> FakeCampaignRewards::RunById(const std::string& id) const
{
    std::lock_guard lock(mutex);
    auto run = runs.find(id);
    if (run == runs.end())
        return std::nullopt;
    return run->second;
}

void FakeCampaignRewards::ConfirmStageView(const std::string& intentId)
{
    std::lock_guard lock(mutex);
    auto intent = stageIntents.find(intentId);
    if (intent == stageIntents.end())
        return;
    // Intents are created only for runs found in the map, and runs are not removed, so the
    // subscript finds the run rather than adding one.
    Run& run = runs[intent->second];
    if (!run.Settlement || run.Settlement->adPaid)
        return;
    // Saved before it is zeroed below. With the default settings a run pays 30 coins at finish and
    // 30 more here, then shows bonusPaid 30 and bonusAvailable 0. A second confirmation stops at
    // adPaid.
    const int bonus = run.Settlement->bonusAvailable;
    accounts.Update(run.AccountId, [&](FakeAccounts::Account& held) {
        held.Wallet.coins += bonus;
        ++held.Wallet.version;
    });
    run.Settlement->bonusPaid = bonus;
    run.Settlement->bonusAvailable = 0;
    run.Settlement->adPaid = true;
    run.Settlement->canWatch = false;
    ++run.BonusPayments;
}

void FakeCampaignRewards::ConfirmContinueView(const std::string& intentId)
{
    std::lock_guard lock(mutex);
    auto intent = continueIntents.find(intentId);
    if (intent == continueIntents.end() || !intent->second.GrantId.empty())
        return;
    // The limit is checked again because several intents may be open for one run: with a limit of
    // 1, the first confirmed view gets the grant and the second leaves its intent without one.
    if (continues[intent->second.RunId] >= settings.MaxContinues)
        return;
    intent->second.GrantId = NewGrant(intent->second.RunId);
}

int FakeCampaignRewards::Continues(const std::string& runId) const
{
    std::lock_guard lock(mutex);
    auto found = continues.find(runId);
    return found == continues.end() ? 0 : found->second;
}

int FakeCampaignRewards::Charges() const
{
    std::lock_guard lock(mutex);
    return charges;
}

} // namespace fakeservice
