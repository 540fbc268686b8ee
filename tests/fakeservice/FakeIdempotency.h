#pragma once
// The service's idempotency record, shared by every route that takes an "Idempotency-Key": a
// request is carried out once per account, route and key, and a repeat is answered with the
// first reply. A refusal is not remembered, so the same request may succeed once its cause is
// gone. Keyed requests run one at a time, so a repeat cannot run beside its first.
#include "FakeService.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace fakeservice {

class FakeIdempotency {
public:
    // Runs `run` unless this account already carried out `route` with the request's key; a
    // request without a key is refused.
    Reply Keyed(const Request& request, const std::string& accountId, const std::string& route,
        const std::function<Reply()>& run);
    // A request carried out without a key still counts for `route`.
    void Count(const std::string& route);
    // Requests carried out (not answered from the record), by route.
    int Applied(const std::string& route) const;

private:
    std::mutex serial;
    mutable std::mutex mutex;
    std::map<std::tuple<std::string, std::string, std::string>, Reply> keyed; // (account, route, key)
    std::map<std::string, int> applied;
};

} // namespace fakeservice
