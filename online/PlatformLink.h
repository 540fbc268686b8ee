#pragma once
// What the economy, ads and match members of the online client share with its session, handed
// to each of them when it is made: the request helper, the one busy flag that keeps account and
// economy operations apart, the held account snapshot, the sign-in generation, the bootstrap
// refresh, a way to start routines, and the real clock.
//
//     PlatformLink link { api, session.busy };
//     link.Online = [&] { return session.Online(); };
//     link.Data = [&] { return session.MutableData(); };
//     ...
//     PlatformEconomy economy(link, screens);
#include "engine/core/Routine.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/VexoApi.h"

#include <functional>
#include <optional>
#include <string>

struct PlatformLink {
    PlatformLink(VexoApi& api, bool& busy)
        : Api(api)
        , Busy(busy)
    {
    }

    VexoApi& Api;
    bool& Busy; // an account or economy operation runs

    // Signed in with an account snapshot.
    std::function<bool()> Online;
    // The held account snapshot, changed in place by wallet and stock updates; null when none.
    std::function<PlatformBootstrap*()> Data;
    // The sign-in generation: work that waited drops what arrives after it moved.
    std::function<int()> Generation;
    // The bootstrap refresh routine (a quiet one fails without a message).
    std::function<engine::Routine(bool quiet)> Refresh;
    // Starts a routine on the online client's object.
    std::function<engine::RoutineId(engine::Routine)> Start;
    // Real seconds since start-up.
    std::function<double()> Now;

    // The signed-in account's id, or none.
    std::optional<std::string> AccountId() const
    {
        const PlatformBootstrap* data = Data ? Data() : nullptr;
        if (!data || !data->account || !data->account->id)
            return std::nullopt;
        return data->account->id;
    }
};

// Takes the shared busy flag for the life of a routine's frame and gives it back however the
// routine ends, a stopped one included, unless the sign-in generation moved meanwhile (then the
// flag belongs to whoever moved it).
class BusyHold {
public:
    explicit BusyHold(const PlatformLink& link)
        : link(link)
        , generation(link.Generation ? link.Generation() : 0)
    {
        link.Busy = true;
    }
    ~BusyHold() { Release(); }
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;

    // Gives the flag back early (idempotent).
    void Release()
    {
        if (held && (!link.Generation || link.Generation() == generation))
            link.Busy = false;
        held = false;
    }
    // The generation this hold was taken in is still the current one.
    bool Current() const { return !link.Generation || link.Generation() == generation; }

private:
    const PlatformLink& link;
    int generation;
    bool held { true };
};
