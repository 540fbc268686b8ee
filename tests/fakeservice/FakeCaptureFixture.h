#pragma once
// The fixture the game's online captures expect of the service: a developer session's account
// starts with 750 coins and without the fire ball, which is on sale for 250 coins, and an online
// win pays 30 coins, a loss 10. The journal is what the service saw and holds, for checking a
// capture run afterwards: every request in order (method, target, body, idempotency key) and
// every account with its wallet and inventory.
#include "FakeAccounts.h"
#include "FakeEconomy.h"
#include "FakeService.h"

#include <nlohmann/json.hpp>

namespace fakeservice {

void UseCaptureFixture(FakeAccounts& accounts, FakeEconomy& economy);
nlohmann::ordered_json Journal(const FakeService& service, const FakeAccounts& accounts);

} // namespace fakeservice
