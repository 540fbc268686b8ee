/*
 * Drives coroutine routines on a headless Application, passing each frame's length by hand, and
 * checks when they resume, stop or fail. The routines report through references into the test's
 * own variables, so the order of the strings in a vector is the order in which code ran. The
 * fixture clears the static Time state and gathers log entries, which lets a test assert on an
 * exception thrown inside a routine.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log { nullptr };
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

// Set as a local in a coroutine, it reports the end of that coroutine's frame, whether the body
// finished or was dropped while suspended.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

Routine Steps(std::vector<std::string>& log)
{
    log.push_back("start");
    co_await NextFrame {};
    log.push_back("next");
    co_await EndOfFrame {};
    log.push_back("end");
}

Routine Inner(std::vector<std::string>& log, bool& guardRan)
{
    Guard g { &guardRan };
    log.push_back("inner");
    co_await RealSeconds { 1.0 };
    log.push_back("inner done");
}

Routine Outer(std::vector<std::string>& log, bool& guardRan)
{
    // Outer goes on only once Inner has finished, so "outer done" can't come before "inner done".
    // Stopping Outer has to destroy the suspended Inner as well.
    co_await Inner(log, guardRan);
    log.push_back("outer done");
}

Routine Throws()
{
    co_await NextFrame {};
    throw std::runtime_error("boom in routine");
}

Routine ThrowsNested()
{
    // The exception is thrown one level down and has to travel through this co_await before the
    // outermost routine can report it.
    co_await Throws();
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        Log::SetStderrEnabled(false);
        // The callback captures this, so TearDown must unsubscribe it before the fixture and its
        // entries are destroyed.
        logId = Log::Subscribe([this](const LogEntry& e) { entries.push_back(e); });
    }
    void TearDown() override
    {
        Log::Unsubscribe(logId);
        Log::SetStderrEnabled(true);
    }
    Application app { HeadlessOptions() };
    std::vector<LogEntry> entries;
    int logId { 0 };
};

TEST_F(RoutineTest, ResumesInFrameOrder)
{
    std::vector<std::string> log;
    auto& rec = app.Scene().CreateObject("Recorder").AddComponent<Recorder>();
    rec.log = &log;
    rec.StartRoutine(Steps(log));
    // StartRoutine runs the body up to its first co_await at once, so "start" is there before any
    // frame.
    ASSERT_EQ(log, std::vector<std::string>({ "start" }));
    app.RunFrame(1.0 / 60);
    // Waits begun outside a frame resume after the next Update; EndOfFrame waits for the frame end.
    EXPECT_EQ(log, std::vector<std::string>({ "start", "update", "next", "late", "end" }));
}

TEST_F(RoutineTest, NestedRoutineWaitsRealTimeAndGuardRunsOnStop)
{
    std::vector<std::string> log;
    bool guardRan = false;
    auto& obj = app.Scene().CreateObject("Owner");
    auto& rec = obj.AddComponent<Recorder>();
    // Recorder writes through its log pointer without a null check, so it needs a vector even
    // here. A separate one keeps "update" and "late" out of the log under test.
    std::vector<std::string> ignore;
    rec.log = &ignore;
    RoutineId id = rec.StartRoutine(Outer(log, guardRan));
    ASSERT_TRUE(id);
    app.RunFrame(0.5);
    EXPECT_EQ(log, std::vector<std::string>({ "inner" }));
    app.RunFrame(0.6); // 1.1 s of real time since the wait
    EXPECT_EQ(log, std::vector<std::string>({ "inner", "inner done", "outer done" }));
    EXPECT_TRUE(guardRan);

    log.clear();
    guardRan = false;
    id = rec.StartRoutine(Outer(log, guardRan));
    // Inner is suspended in its wait here. The guard is checked before another frame runs, so
    // stopping must destroy both coroutine frames immediately.
    rec.StopRoutine(id);
    EXPECT_TRUE(guardRan);
    // 2.0 s would be enough to end the 1.0 s wait, so a log still holding just "inner" shows that
    // nothing resumed.
    app.RunFrame(2.0);
    EXPECT_EQ(log, std::vector<std::string>({ "inner" }));
}

TEST_F(RoutineTest, OwnerDestroyedOrDeactivatedStopsItsRoutines)
{
    std::vector<std::string> log, ignore;
    bool guardA = false, guardB = false;
    auto& a = app.Scene().CreateObject("A");
    auto& ra = a.AddComponent<Recorder>();
    ra.log = &ignore;
    auto& b = app.Scene().CreateObject("B");
    auto& rb = b.AddComponent<Recorder>();
    rb.log = &ignore;
    ra.StartRoutine(Outer(log, guardA));
    rb.StartRoutine(Outer(log, guardB));
    // One owner is destroyed and the other deactivated. No frame runs before the checks, so both
    // must stop their routines within the call itself.
    app.Scene().Destroy(&a);
    b.SetActive(false);
    EXPECT_TRUE(guardA);
    EXPECT_TRUE(guardB);
    EXPECT_EQ(app.Scene().Routines().Count(), 0u);
    // An inactive owner cannot start a routine.
    EXPECT_FALSE(rb.StartRoutine(Outer(log, guardB)));
}

TEST_F(RoutineTest, ExceptionReachesLogAsExceptionEntry)
{
    auto& rec = app.Scene().CreateObject("R").AddComponent<Recorder>();
    std::vector<std::string> ignore;
    rec.log = &ignore;
    rec.StartRoutine(ThrowsNested());
    app.RunFrame(0.016);
    // Exactly one entry: passing through the nested routine must not log the same exception twice.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Kind, LogKind::Exception);
    EXPECT_NE(entries[0].Message.find("boom in routine"), std::string::npos);
    EXPECT_EQ(app.Scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale)
{
    auto& rec = app.Scene().CreateObject("R").AddComponent<Recorder>();
    std::vector<std::string> ignore;
    rec.log = &ignore;
    bool done = false;
    // The flag is a parameter and not a capture: a lambda coroutine's captures stay in the closure
    // object, while its parameters are kept in the coroutine frame.
    auto wait = [](bool& flag) -> Routine {
        co_await Seconds { 1.0 };
        flag = true;
    };
    rec.StartRoutine(wait(done));
    Time::SetTimeScale(0.0f); // paused: scaled time stands still
    // Ten frames of 0.25 s make 2.5 s of real time but 0 s of scaled time, so the 1.0 s wait must
    // not end.
    for (int i = 0; i < 10; ++i)
        app.RunFrame(0.25);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    // Five frames of 0.25 s give 1.25 s of scaled time, past the 1.0 s wait.
    for (int i = 0; i < 5; ++i)
        app.RunFrame(0.25);
    EXPECT_TRUE(done);
}

} // namespace
