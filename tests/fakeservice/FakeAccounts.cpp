/*
 * Keeps accounts and sessions in two maps, token to account id and account id to account, and
 * serves registration, sign-in, logout and the bootstrap snapshot from them. Signing in by any
 * route ends in NewToken, and a request later finds its account by following its bearer token
 * through both maps. One mutex guards the maps, the id counter and the settings. It is not
 * recursive, so code holding it must let go before calling another method that locks. Lookups hand
 * out copies; stored accounts change only through Update.
 */
#include "FakeAccounts.h"

#include "protocol/RecordJson.h"

#include <random>

namespace fakeservice {

namespace {

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

// Turns an absent field into empty text, so the checks below treat a missing e-mail or password
// like a blank one.
std::string TextOf(const protocol::Text& text) { return text.value_or(std::string()); }

} // namespace

FakeAccounts::FakeAccounts(FakeService& service)
{
    service.Route("POST", "/v1/auth/register", [this](const Request& request) {
        auto body = protocol::Decode<PasswordRegistration>(request.Body);
        // Also guarantees that e-mail and password are present when they are dereferenced further
        // down: an absent one has no '@' or fewer than 6 characters.
        if (!body || TextOf(body->email).find('@') == std::string::npos || TextOf(body->password).size() < 6)
            return Reply::Failure(400, "invalid_registration", "Informe um e-mail válido e uma senha de 6 caracteres.");
        {
            // Held for the search only, because SignUp takes the same mutex and would deadlock if
            // this scope were still open.
            std::lock_guard lock(mutex);
            for (const auto& [id, account] : accounts)
                if (account.Record.email == body->email)
                    return Reply::Failure(409, "email_taken", "Este e-mail já está cadastrado.");
        }
        auto token = SignUp(*body->email, *body->password, TextOf(body->displayName));
        return RecordReply(Authorized(*ByToken(token), token));
    });
    service.Route("POST", "/v1/auth/login", [this](const Request& request) {
        auto body = protocol::Decode<PasswordLogin>(request.Body);
        // A copy, so it stays valid after the lock is gone. A body that does not decode leaves it
        // empty and gets the same 401 as a wrong password.
        std::optional<Account> found;
        if (body) {
            std::lock_guard lock(mutex);
            for (const auto& [id, account] : accounts)
                if (account.Record.email == body->email && account.Password == TextOf(body->password))
                    found = account;
        }
        if (!found)
            return Reply::Failure(401, "invalid_credentials", "E-mail ou senha incorretos.");
        auto token = NewToken(*found->Record.id);
        return RecordReply(Authorized(*found, token));
    });
    service.Route("POST", "/v1/dev/session", [this](const Request& request) {
        auto body = protocol::DecodeLenient<DevSession>(request.Body);
        int n;
        {
            std::lock_guard lock(mutex);
            n = nextId;
        }
        auto token = SignUp("dev" + std::to_string(n) + "@loopback.test", "dev-password",
            TextOf(body.role) == "player" ? "Jogador " + std::to_string(n) : TextOf(body.role));
        std::int64_t coins;
        {
            std::lock_guard lock(mutex);
            // Copied out first because Update runs its change with the mutex held, and locking
            // again inside that lambda would deadlock.
            coins = settings.DevCoins;
        }
        Update(*ByToken(token)->Record.id, [coins](Account& held) { held.Wallet.coins = coins; });
        return RecordReply(Authorized(*ByToken(token), token));
    });
    service.Route(
        "POST", "/v1/auth/logout", SignedIn([this](const Request& request, const Account&, const std::string&) {
            // The token is certain to exist here, since SignedIn has just found an account by it.
            // A second logout with the same token gets 401.
            Revoke(*request.BearerToken());
            return RecordReply(PlatformOk { true });
        }));
    service.Route(
        "GET", "/v1/vexo/bootstrap", SignedIn([this](const Request&, const Account& account, const std::string&) {
            return RecordReply(Bootstrap(account));
        }));
}

// A new account starts with 500 coins, 10 diamonds and wallet version 1. Uniqueness of the e-mail
// is not checked here; the register route does that before calling.
std::string FakeAccounts::SignUp(const std::string& email, const std::string& password, const std::string& displayName)
{
    std::string id;
    {
        std::lock_guard lock(mutex);
        id = "acc-" + std::to_string(nextId++);
        Account account;
        account.Record = PlatformAccount { id, email, displayName };
        account.Password = password;
        account.Wallet = PlatformWallet { 500, 10, 1 };
        accounts[id] = std::move(account);
    }
    // Outside the block above, as NewToken locks the mutex itself.
    return NewToken(id);
}

// Ends one session only. Other tokens of the same account keep working, and an unknown token is
// ignored.
void FakeAccounts::Revoke(const std::string& token)
{
    std::lock_guard lock(mutex);
    sessions.erase(token);
}

// Returns a snapshot: editing it does not touch the stored account, and it does not follow later
// updates.
std::optional<FakeAccounts::Account> FakeAccounts::ByToken(const std::string& token) const
{
    std::lock_guard lock(mutex);
    auto session = sessions.find(token);
    if (session == sessions.end())
        return std::nullopt;
    auto account = accounts.find(session->second);
    if (account == accounts.end())
        return std::nullopt;
    return account->second;
}

// The change runs under the mutex, so it must not call back into methods that lock. An unknown id
// is skipped without any sign to the caller.
void FakeAccounts::Update(const std::string& accountId, const std::function<void(Account&)>& change)
{
    std::lock_guard lock(mutex);
    auto it = accounts.find(accountId);
    if (it != accounts.end())
        change(it->second);
}

std::optional<FakeAccounts::Account> FakeAccounts::Authorize(const Request& request) const
{
    auto token = request.BearerToken();
    if (!token)
        return std::nullopt;
    return ByToken(*token);
}

Reply FakeAccounts::Unauthorized() { return Reply::Failure(401, "unauthorized", "Sessão expirada. Entre novamente."); }

Handler FakeAccounts::SignedIn(AccountHandler run) const
{
    // The handler runs without the lock and may therefore call Update. Its account was copied
    // beforehand, so a handler that changes the wallet has to fetch the account again to answer
    // with the new values.
    return [this, run = std::move(run)](const Request& request) {
        auto account = Authorize(request);
        if (!account || !account->Record.id)
            return Unauthorized();
        return run(request, *account, *account->Record.id);
    };
}

// Replaces the settings as a whole. Later developer sessions and snapshots see them; accounts that
// already exist keep their coins.
void FakeAccounts::Configure(const Settings& value)
{
    std::lock_guard lock(mutex);
    settings = value;
}

PlatformBootstrap FakeAccounts::Bootstrap(const Account& account) const
{
    PlatformBootstrap bootstrap;
    bootstrap.account = account.Record;
    bootstrap.wallet = account.Wallet;
    auto product
        = [](std::string id, std::string name, std::string kind, std::string currency, std::string asset, int price) {
              PlatformProduct p;
              p.id = std::move(id);
              p.name = std::move(name);
              p.kind = std::move(kind);
              p.currency = std::move(currency);
              p.asset_id = std::move(asset);
              p.coin_price = price;
              p.enabled = true;
              return p;
          };
    bootstrap.products = { product("ball-neon", "Bola Neon", "ball", "coins", "neon", 300),
        product("campaign-pass", "Passe da Campanha", "campaign_pass", "diamonds", "", 50),
        product("coins-1000", "1.000 moedas", "coins", "diamonds", "", 20) };
    {
        // Needed for the settings alone; the account was passed in as a copy. Extra products
        // follow the three fixed ones.
        std::lock_guard lock(mutex);
        bootstrap.products.insert(
            bootstrap.products.end(), settings.ExtraProducts.begin(), settings.ExtraProducts.end());
    }
    bootstrap.inventory = account.Inventory;
    bootstrap.forcedAdsEnabled = true;
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    bootstrap.config = CampaignConfiguration { rules, 1 };
    return bootstrap;
}

// Order follows the id as text, so "acc-10" comes before "acc-2".
std::vector<FakeAccounts::Account> FakeAccounts::All() const
{
    std::lock_guard lock(mutex);
    std::vector<Account> all;
    for (const auto& [id, account] : accounts)
        all.push_back(account);
    return all;
}

std::optional<FakeAccounts::Account> FakeAccounts::ByEmail(const std::string& email) const
{
    std::lock_guard lock(mutex);
    for (const auto& [id, account] : accounts)
        if (account.Record.email == email)
            return account;
    return std::nullopt;
}

// An unknown id yields a default reply and creates no session. Sessions already open for the
// account stay valid.
PlatformAuth FakeAccounts::OpenSession(const std::string& accountId)
{
    std::optional<Account> account;
    {
        std::lock_guard lock(mutex);
        auto it = accounts.find(accountId);
        if (it != accounts.end())
            account = it->second;
    }
    if (!account)
        return {};
    return Authorized(*account, NewToken(accountId));
}

std::string FakeAccounts::NewToken(const std::string& accountId)
{
    // One generator per thread, so drawing numbers needs no lock.
    static thread_local std::mt19937_64 random { std::random_device {}() };
    std::string token = "tok-";
    for (int i = 0; i < 4; ++i) {
        // Sixteen hex digits plus the terminator. Four zero-padded parts after "tok-" make every
        // token 68 characters long.
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
        token += part;
    }
    std::lock_guard lock(mutex);
    sessions[token] = accountId;
    return token;
}

PlatformAuth FakeAccounts::Authorized(const Account& account, const std::string& token) const
{
    PlatformAuth auth;
    auth.status = "authorized";
    auth.accessToken = token;
    auth.account = account.Record;
    return auth;
}

} // namespace fakeservice
