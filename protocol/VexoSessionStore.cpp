/*
 * Turns each read or write into one call on the current session store under the origin's key.
 */
#include "protocol/VexoSessionStore.h"

namespace {
// Borrowed, never deleted here. Null selects the default store, and the choice is made again on
// each call, so a change applies to the next read or write.
engine::SessionStore* chosen = nullptr;
}

std::string VexoSessionStore::Key(std::string_view origin) { return "Orvik.VexoSkarn:" + std::string(origin); }

engine::SessionStore& VexoSessionStore::Store() { return chosen ? *chosen : engine::SessionStore::Default(); }

void VexoSessionStore::UseStore(engine::SessionStore* store) { chosen = store; }

std::optional<std::string> VexoSessionStore::Read(std::string_view origin) { return Store().Get(Key(origin)); }

void VexoSessionStore::Write(std::string_view origin, const std::optional<std::string>& token)
{
    // The store's own result is ignored: a lost write only means signing in again.
    if (!token || token->empty())
        Store().Clear(Key(origin));
    else
        Store().Save(Key(origin), *token);
}
