/*
 * Answers friend and chat requests from state kept in memory. A request first passes the account
 * check, then the wrapper in SignedIn stores the caller's current name, and after that the route's
 * own handler runs and builds the reply. One mutex guards members, links, messages and reports.
 * The handlers and the public methods take it themselves, while MemberOf, LinkBetween and LogFor
 * expect it to be held already. The mutex is not recursive, so code that holds it must not call a
 * public method that locks.
 */
#include "FakeSocial.h"

#include "protocol/AccountRecords.h"
#include "protocol/RecordJson.h"

#include <algorithm>

namespace fakeservice {

namespace {

constexpr const char* Base = "/v1/vexo/social";

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

Reply Ok() { return RecordReply(PlatformOk { true }); }

// The value of one query field, percent-decoded; none when the field is absent.
std::optional<std::string> QueryField(const std::string& query, const std::string& name)
{
    // With "a=1&friendId=x" and the name "friendId", the first pass cuts "a=1" and moves start to
    // 4, and the second cuts "friendId=x" and returns the decoded "x".
    std::size_t start = 0;
    // The bound includes size() so that an empty query or a trailing "&" yields one empty field,
    // which substr allows at that position. After the last field start is size() + 1 and the loop
    // ends.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string field = query.substr(start, end - start);
        // The "=" belongs to the prefix, so "friendIds=1" does not match "friendId", and a bare
        // "friendId" counts as absent. The first matching field wins.
        if (field.starts_with(name + "="))
            return DecodeSegment(field.substr(name.size() + 1));
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

// The handlers capture this, so the object must stay at its address while the service can call
// them.
FakeSocial::FakeSocial(FakeService& service, FakeAccounts& accounts)
    : accounts(accounts)
{
    const std::string base = Base;

    service.Route(
        "GET", base + "/friends", SignedIn([this](const Request&, const FakeAccounts::Account&, const std::string& me) {
            std::lock_guard lock(mutex);
            FriendList list;
            for (const auto& link : links) {
                if (link.From != me && link.To != me)
                    continue;
                // A link is stored once and read from both ends. For a pending link from A to B, A
                // gets B with the last flag true (sent by me), and B gets A with it false.
                const std::string other = link.From == me ? link.To : link.From;
                list.friends.push_back(VexoFriend { other, MemberOf(other).Name, link.Accepted, link.From == me });
            }
            return RecordReply(list);
        }));

    service.Route("POST", base + "/friends",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<FriendSearch>(request.Body);
            if (!body || !body->query || body->query->size() < 2)
                return Reply::Failure(400, "invalid_query", "Digite o nickname ou o e-mail do jogador.");
            std::optional<std::string> found;
            // The constructor parameter of the same name hides the member and is not captured,
            // hence this->accounts. The e-mail is tried before the nickname.
            if (auto byEmail = this->accounts.ByEmail(*body->query); byEmail && byEmail->Record.id) {
                found = *byEmail->Record.id;
                std::lock_guard lock(mutex);
                // The found account may never have called a social route. Storing its name here
                // lets the friends list show it. The lock ends with the branch, because it is
                // taken again below.
                MemberOf(*found).Name = byEmail->Record.displayName.value_or("");
            } else {
                std::lock_guard lock(mutex);
                // Only accounts already in members can be found by nickname. If several share it,
                // the last one in id order is taken, since the loop runs to the end.
                for (const auto& [id, member] : members)
                    if (member.Name == *body->query)
                        found = id;
            }
            if (!found)
                return Reply::Failure(404, "player_not_found", "Jogador não encontrado.");
            if (*found == me)
                return Reply::Failure(400, "self", "Você não pode adicionar a si mesmo.");
            std::lock_guard lock(mutex);
            // The check and the insertion share one lock, so two simultaneous requests cannot both
            // add a link. Direction does not matter: if A has already asked B, a request from B to
            // A is also refused with 409 and does not accept the first.
            if (LinkBetween(me, *found) != links.end())
                return Reply::Failure(409, "already_linked", "Vocês já estão conectados.");
            links.push_back(Link { me, *found, false });
            return Ok();
        }));

    service.Route("POST", base + "/friends/:id/accept",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            std::lock_guard lock(mutex);
            auto link = LinkBetween(me, request.Param("id"));
            // Only the receiver may accept. The sender gets the same 404 as someone without any
            // request. Accepting an already accepted link succeeds again.
            if (link == links.end() || link->To != me)
                return Reply::Failure(404, "no_request", "Solicitação não encontrada.");
            link->Accepted = true;
            return Ok();
        }));

    service.Route("DELETE", base + "/friends/:id",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            std::lock_guard lock(mutex);
            auto link = LinkBetween(me, request.Param("id"));
            // Either side may remove the link in either state, so this one route declines a
            // request, withdraws it or ends a friendship. Messages already exchanged stay stored.
            if (link == links.end())
                return Reply::Failure(404, "not_friends", "Jogador não está na sua lista.");
            links.erase(link);
            return Ok();
        }));

    service.Route("GET", base + "/chat",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            std::lock_guard lock(mutex);
            return RecordReply(LogFor(me, QueryField(request.Query, "friendId")));
        }));

    service.Route("POST", base + "/chat",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<ChatEntry>(request.Body);
            if (!body || !body->message || body->message->empty())
                return Reply::Failure(400, "empty_message", "Mensagem vazia.");
            std::lock_guard lock(mutex);
            Member& member = MemberOf(me);
            // The order of these refusals decides the answer when several apply: an account that
            // is both disabled and suspended gets "chat_disabled".
            if (member.Disabled)
                return Reply::Failure(403, "chat_disabled", "O chat está desativado para sua conta.");
            if (member.Suspended)
                return Reply::Failure(403, "chat_suspended", "Envio de mensagens suspenso.");
            // A new member starts at 0 and the rules at version 1, so a first message is refused
            // until the rules are accepted.
            if (member.AcceptedPolicy < policyVersion)
                return Reply::Failure(428, "policy_required", "Aceite as regras do chat.");
            if (body->friendId) {
                auto link = LinkBetween(me, *body->friendId);
                // A pending request is refused just like a missing link.
                if (link == links.end() || !link->Accepted)
                    return Reply::Failure(403, "not_friends", "Vocês não são amigos.");
            }
            // The sender's name is copied into the message, so a later rename leaves older
            // messages as they were. The id counter is shared with Post, which keeps ids such as
            // "m1" and "m2" unique across both.
            messages.push_back(
                Message { "m" + std::to_string(nextMessage++), me, member.Name, body->friendId, *body->message });
            return Ok();
        }));

    service.Route("GET", base + "/chat/settings",
        SignedIn([this](const Request&, const FakeAccounts::Account&, const std::string& me) {
            std::lock_guard lock(mutex);
            Member& member = MemberOf(me);
            ChatSettings settings;
            settings.disabled = member.Disabled;
            settings.policyRequired = member.AcceptedPolicy < policyVersion;
            settings.suspended = member.Suspended;
            settings.version = policyVersion;
            // MemberOf may add an entry for a blocked id while this loop runs. That is harmless
            // because inserting into a std::map leaves references to other members valid, and the
            // set being walked does not change.
            for (const auto& id : member.Blocked)
                settings.blocked.push_back(VexoFriend { id, MemberOf(id).Name, false, false });
            return RecordReply(settings);
        }));

    service.Route("PUT", base + "/chat/settings",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<ChatPreference>(request.Body);
            if (!body)
                return Reply::Failure(400, "invalid_body", "Requisição inválida.");
            std::lock_guard lock(mutex);
            MemberOf(me).Disabled = body->disabled;
            return Ok();
        }));

    service.Route("PUT", base + "/chat/blocks/:id",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<ChatBlock>(request.Body);
            if (!body)
                return Reply::Failure(400, "invalid_body", "Requisição inválida.");
            std::lock_guard lock(mutex);
            // The id is not checked against known accounts, and blocking or unblocking twice gives
            // the same result as once.
            auto& blocked = MemberOf(me).Blocked;
            if (body->blocked)
                blocked.insert(request.Param("id"));
            else
                blocked.erase(request.Param("id"));
            return Ok();
        }));

    service.Route("POST", base + "/chat/reports",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<ChatReport>(request.Body);
            if (!body || !body->messageId)
                return Reply::Failure(400, "invalid_body", "Requisição inválida.");
            std::lock_guard lock(mutex);
            // The message id is only required to be present. It is not looked up among the
            // messages.
            reports.push_back(Report { me, *body });
            return Ok();
        }));

    service.Route("POST", base + "/chat/policy",
        SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& me) {
            auto body = protocol::Decode<ChatConsent>(request.Body);
            std::lock_guard lock(mutex);
            // The version must equal the current one: once the rules are at 2, consent to 1 gets a
            // 409 and records nothing.
            if (!body || body->version != policyVersion)
                return Reply::Failure(409, "policy_changed", "As regras do chat mudaram.");
            MemberOf(me).AcceptedPolicy = policyVersion;
            return Ok();
        }));
}

Handler FakeSocial::SignedIn(FakeAccounts::AccountHandler run)
{
    return accounts.SignedIn([this, run = std::move(run)](
                                 const Request& request, const FakeAccounts::Account& account, const std::string& id) {
        {
            // Others see the name the account has now.
            std::lock_guard lock(mutex);
            MemberOf(id).Name = account.Record.displayName.value_or("");
        }
        // The block above has released the lock by now. The handler locks the same mutex, so
        // calling it from inside that block would lock it twice on one thread.
        return run(request, account, id);
    });
}

// An unknown id gets a default entry: no name, chat on, not suspended, no rules accepted. The
// reference stays usable after later insertions, since members is a std::map and nothing here
// erases from it.
FakeSocial::Member& FakeSocial::MemberOf(const std::string& id) { return members[id]; }

// Matches the pair in either order and returns links.end() when there is none. The iterator is
// good only while the lock is held and links is unchanged.
std::vector<FakeSocial::Link>::iterator FakeSocial::LinkBetween(const std::string& a, const std::string& b)
{
    return std::find_if(links.begin(), links.end(),
        [&](const Link& link) { return (link.From == a && link.To == b) || (link.From == b && link.To == a); });
}

ChatLog FakeSocial::LogFor(const std::string& accountId, const std::optional<std::string>& friendId)
{
    Member& member = MemberOf(accountId);
    ChatLog log;
    log.disabled = member.Disabled;
    log.policyRequired = member.AcceptedPolicy < policyVersion;
    log.suspended = member.Suspended;
    log.version = policyVersion;
    // With the chat off the caller still gets the flags and the version, but no messages.
    // Suspension and unaccepted rules do not stop reading.
    if (member.Disabled)
        return log;
    for (const auto& message : messages) {
        // Blocking hides the sender from this reader alone, in the global chat and in friend
        // chats.
        if (member.Blocked.contains(message.FromId))
            continue;
        // For caller A and friend B this keeps A to B and B to A, and drops A to C and global
        // messages. Without a friend only messages with no receiver pass. Links are not consulted,
        // so a conversation stays readable after the friendship ends.
        const bool wanted = friendId ? message.ToId
                && ((message.FromId == accountId && *message.ToId == *friendId)
                    || (message.FromId == *friendId && *message.ToId == accountId))
                                     : !message.ToId;
        if (wanted)
            log.messages.push_back(VexoChatMessage {
                message.Id, message.FromId, message.FromName, message.Text, message.FromId == accountId });
    }
    return log;
}

// Acceptances are kept and compared with the new number: going from 1 to 2 makes accounts that
// accepted 1 accept again before sending.
void FakeSocial::SetPolicyVersion(int version)
{
    std::lock_guard lock(mutex);
    policyVersion = version;
}

void FakeSocial::Suspend(const std::string& accountId, bool suspended)
{
    std::lock_guard lock(mutex);
    MemberOf(accountId).Suspended = suspended;
}

void FakeSocial::AcceptPolicy(const std::string& accountId)
{
    std::lock_guard lock(mutex);
    MemberOf(accountId).AcceptedPolicy = policyVersion;
}

// Skips the checks of the chat route, so neither rules, suspension nor friendship matter. It also
// stores the name, which makes the sender findable by nickname.
void FakeSocial::Post(const std::string& fromId, const std::string& fromName, const std::string& text,
    const std::optional<std::string>& toId)
{
    std::lock_guard lock(mutex);
    MemberOf(fromId).Name = fromName;
    messages.push_back(Message { "m" + std::to_string(nextMessage++), fromId, fromName, toId, text });
}

// Returns a copy made under the lock, so a test can walk it while requests add more.
std::vector<FakeSocial::Message> FakeSocial::Messages() const
{
    std::lock_guard lock(mutex);
    return messages;
}

std::vector<FakeSocial::Report> FakeSocial::Reports() const
{
    std::lock_guard lock(mutex);
    return reports;
}

std::set<std::string> FakeSocial::Blocked(const std::string& accountId) const
{
    std::lock_guard lock(mutex);
    // Looks up with find because MemberOf would insert, which a const method cannot do. An unknown
    // account reads as having blocked nobody.
    auto member = members.find(accountId);
    return member == members.end() ? std::set<std::string> {} : member->second.Blocked;
}

bool FakeSocial::Disabled(const std::string& accountId) const
{
    std::lock_guard lock(mutex);
    auto member = members.find(accountId);
    return member != members.end() && member->second.Disabled;
}

std::optional<bool> FakeSocial::Friendship(const std::string& a, const std::string& b) const
{
    std::lock_guard lock(mutex);
    for (const auto& link : links)
        if ((link.From == a && link.To == b) || (link.From == b && link.To == a))
            return link.Accepted;
    return std::nullopt;
}

} // namespace fakeservice
