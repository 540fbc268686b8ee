#pragma once
// The social routes of the fake service under "/v1/vexo/social": the friends list with requests
// sent by e-mail or nickname, accepted and removed; the global chat and the chat between two
// friends; the chat settings (switch and blocked players), reports and the acceptance of the
// chat rules, with the service's refusals (chat switched off, sending suspended, rules not
// accepted, a friend chat without the friendship). Ids arrive percent-encoded in paths and in
// the chat query and are decoded as the real service does; FakeService::Requests() shows them
// as sent.
#include "FakeAccounts.h"
#include "FakeService.h"

#include "protocol/SocialRecords.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fakeservice {

class FakeSocial {
public:
    struct Message {
        std::string Id;
        std::string FromId;
        std::string FromName;
        std::optional<std::string> ToId; // none: the global chat
        std::string Text;
    };
    struct Report {
        std::string ReporterId;
        ChatReport Body;
    };

    // Installs the routes; every object must outlive the service's use of them.
    FakeSocial(FakeService& service, FakeAccounts& accounts);

    // The version of the chat rules every account must accept before sending (1 unless set).
    void SetPolicyVersion(int version);
    void Suspend(const std::string& accountId, bool suspended);
    // Records that the account accepted the current rules.
    void AcceptPolicy(const std::string& accountId);
    // A message written by an account directly into the service (another player's).
    void Post(const std::string& fromId, const std::string& fromName, const std::string& text,
        const std::optional<std::string>& toId = std::nullopt);

    std::vector<Message> Messages() const;
    std::vector<Report> Reports() const;
    std::set<std::string> Blocked(const std::string& accountId) const;
    bool Disabled(const std::string& accountId) const;
    // The friendship (or request) between two accounts: none, or whether it is accepted.
    std::optional<bool> Friendship(const std::string& a, const std::string& b) const;

private:
    struct Link {
        std::string From;
        std::string To;
        bool Accepted { false };
    };
    struct Member {
        std::string Name;
        bool Disabled { false };
        bool Suspended { false };
        int AcceptedPolicy { 0 };
        std::set<std::string> Blocked;
    };

    // A route of a signed-in account (as FakeAccounts::SignedIn) that first remembers the
    // caller by id and name, so others can find it.
    Handler SignedIn(FakeAccounts::AccountHandler run);
    Member& MemberOf(const std::string& id); // under the lock
    std::vector<Link>::iterator LinkBetween(const std::string& a, const std::string& b); // under the lock
    ChatLog LogFor(const std::string& accountId, const std::optional<std::string>& friendId); // under the lock

    FakeAccounts& accounts;
    mutable std::mutex mutex;
    int policyVersion { 1 };
    std::map<std::string, Member> members; // by account id
    std::vector<Link> links;
    std::vector<Message> messages;
    std::vector<Report> reports;
    int nextMessage { 1 };
};

} // namespace fakeservice
