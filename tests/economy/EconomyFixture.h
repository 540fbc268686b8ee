#pragma once
// The economy, ads and match members as the composed online client holds them (the shared
// PlatformClientFixture: the real VexoPlatform, its session and the loopback service), with the
// names these suites read them by: the held snapshot (`data`), the shared busy flag (`busy`),
// the request helper (`api`) and a way to start routines on the client (`routines`).
#include "tests/support/PlatformClientFixture.h"

#include "online/MatchSettlement.h"
#include "online/NativeCommerce.h"
#include "online/PendingResultStore.h"
#include "online/PlatformEconomy.h"

#include <string>
#include <utility>

using RecordingEconomyScreens = RecordingClientScreens;

class EconomyFixture : public PlatformClientFixture {
protected:
    EconomyFixture() { Start(); }

    // The session's snapshot. Assigning one replaces what the signed-in session holds (signing
    // the newest account in first when none is), and starts the screens' record afresh.
    class SnapshotView {
    public:
        explicit SnapshotView(EconomyFixture& f)
            : f(f)
        {
        }
        PlatformBootstrap* operator->() const { return f.Data(); }
        PlatformBootstrap& operator*() const { return *f.Data(); }
        explicit operator bool() const { return f.Data() != nullptr; }
        SnapshotView& operator=(PlatformBootstrap value)
        {
            f.HoldSnapshot(std::move(value));
            return *this;
        }

    private:
        EconomyFixture& f;
    };
    // The session's busy flag.
    class BusyView {
    public:
        explicit BusyView(EconomyFixture& f)
            : f(f)
        {
        }
        operator bool() const { return f.Busy(); }
        BusyView& operator=(bool value)
        {
            f.platform->Session().busy = value;
            return *this;
        }

    private:
        EconomyFixture& f;
    };
    // The client's request helper (a restart makes a new one).
    class ApiView {
    public:
        explicit ApiView(EconomyFixture& f)
            : f(f)
        {
        }
        void Session(std::optional<std::string> token) { f.platform->Api().Session(std::move(token)); }
        template <typename Reply, typename Body>
        engine::Routine Send(std::string method, std::string path, const Body& body, std::function<void(Reply)> success,
            std::function<void(std::string)> failure, std::optional<std::string> key = std::nullopt)
        {
            return f.platform->Api().Send<Reply>(
                std::move(method), std::move(path), body, std::move(success), std::move(failure), std::move(key));
        }

    private:
        EconomyFixture& f;
    };
    // Routines run on the client's object, as its members' own do.
    class Routines {
    public:
        explicit Routines(EconomyFixture& f)
            : f(f)
        {
        }
        void Start(std::nullptr_t, engine::Routine routine) { f.platform->Link().Start(std::move(routine)); }

    private:
        EconomyFixture& f;
    };

    PlatformEconomy& EconomyMember() { return platform->Economy(); }
    MatchSettlement& SettlementMember() { return platform->Settlement(); }
    NativeCommerce& CommerceMember() { return platform->Commerce(); }
    engine::Routine Refresh(bool quiet) { return platform->Refresh(quiet); }
    std::string OpenMatch() const { return platform->Session().OpenMatchId(); }

    // Runs frames (each 0.1 s of real time) until nothing runs any more.
    void Pump() { ASSERT_TRUE(Settle()) << "routines did not settle"; }
    // Runs frames without waiting for the routines to end.
    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    void HoldSnapshot(PlatformBootstrap value)
    {
        if (!platform->Online()) {
            if (tokens.empty())
                NewAccount("conta@vexo.test");
            platform->Api().Session(std::nullopt);
            SignIn(tokens.back());
        }
        *Data() = std::move(value);
        screens.Clear();
        screens.summaryCoins = -1;
    }

    SnapshotView data { *this };
    BusyView busy { *this };
    ApiView api { *this };
    Routines routines { *this };
};
