/*
 * Looks a request up by account, route and key and runs it only when no stored reply is found.
 * `serial` spans the whole run, while `mutex` covers just the maps, so Applied can be read while a
 * request is being carried out.
 */
#include "FakeIdempotency.h"

namespace fakeservice {

Reply FakeIdempotency::Keyed(
    const Request& request, const std::string& accountId, const std::string& route, const std::function<Reply()>& run)
{
    auto key = request.Header("Idempotency-Key");
    if (!key || key->empty())
        return Reply::Failure(400, "missing_key", "Requisição sem chave de idempotência.");
    const auto index = std::make_tuple(accountId, route, *key);
    // Held from lookup to storing; `run` must not call Keyed on this object, since std::mutex is
    // not recursive.
    std::lock_guard one(serial);
    {
        std::lock_guard lock(mutex);
        if (auto seen = keyed.find(index); seen != keyed.end())
            return seen->second;
    }
    Reply reply = run();
    if (reply.Status < 400) {
        std::lock_guard lock(mutex);
        keyed.emplace(index, reply);
        ++applied[route];
    }
    return reply;
}

void FakeIdempotency::Count(const std::string& route)
{
    std::lock_guard lock(mutex);
    ++applied[route];
}

int FakeIdempotency::Applied(const std::string& route) const
{
    std::lock_guard lock(mutex);
    auto it = applied.find(route);
    return it == applied.end() ? 0 : it->second;
}

} // namespace fakeservice
