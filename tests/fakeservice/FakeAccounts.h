#pragma once
// Accounts on the fake service, with in-memory state that behaves like the real one: password
// registration and sign-in, throw-away developer sessions, logout that revokes the token, and
// the bootstrap snapshot of the signed-in account. Requests with an unknown or revoked bearer
// token get 401 with the service's JSON message.
#include "FakeService.h"

#include "protocol/AccountRecords.h"
#include "protocol/BootstrapRecords.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fakeservice {

class FakeAccounts {
public:
    struct Account {
        PlatformAccount Record;
        std::string Password;
        PlatformWallet Wallet;
        std::vector<std::string> Inventory;
    };

    // What differs between fixtures: the coins a developer session's new account starts with,
    // and products on sale besides the fixed samples.
    struct Settings {
        std::int64_t DevCoins { 500 };
        std::vector<PlatformProduct> ExtraProducts;
    };

    // Installs the routes on `service`; the object must outlive the service's use of them.
    explicit FakeAccounts(FakeService& service);
    void Configure(const Settings& value);

    // Creates an account and returns a fresh session token for it.
    std::string SignUp(const std::string& email, const std::string& password, const std::string& displayName);
    void Revoke(const std::string& token);
    std::optional<Account> ByToken(const std::string& token) const;
    // Changes the stored account (wallet, inventory, ...).
    void Update(const std::string& accountId, const std::function<void(Account&)>& change);

    // The account of the request's bearer token, or nothing (the caller answers 401).
    std::optional<Account> Authorize(const Request& request) const;
    static Reply Unauthorized();

    // A route of a signed-in account: `run` gets the request, the account of its bearer token
    // and that account's id; an unknown or revoked token is answered 401 without it.
    //
    //     service.Route("GET", "/v1/vexo/missions", accounts.SignedIn([this](const Request&,
    //         const FakeAccounts::Account&, const std::string& id) { return Board(id); }));
    using AccountHandler = std::function<Reply(const Request&, const Account&, const std::string& id)>;
    Handler SignedIn(AccountHandler run) const;

    // What the bootstrap route answers for an account; products and config are fixed samples.
    PlatformBootstrap Bootstrap(const Account& account) const;

    // Every account, by id.
    std::vector<Account> All() const;
    // The account with this e-mail, if any.
    std::optional<Account> ByEmail(const std::string& email) const;
    // A fresh session of an existing account, as a sign-in reply.
    PlatformAuth OpenSession(const std::string& accountId);

private:
    std::string NewToken(const std::string& accountId);
    PlatformAuth Authorized(const Account& account, const std::string& token) const;

    mutable std::mutex mutex;
    std::map<std::string, Account> accounts; // by id
    std::map<std::string, std::string> sessions; // token -> account id
    int nextId { 1 };
    Settings settings;
};

} // namespace fakeservice
