/*
 * Drives routines from their start to their end. Start runs a routine up to its first wait; each
 * wait records in the current entry what it waits for and which coroutine to continue, and the two
 * frame passes resume the entries whose wait is over. Resume sets the thread's current entry,
 * which the awaiters look up, so waits work only inside it. Finished entries stay in the list
 * until Collect finds no routine running and no walk holding it.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <stdexcept>

namespace engine {

namespace detail {

enum class WaitKind { Running, NextFrame, EndOfFrame, RealTime, ScaledTime, Predicate };

// The entry owns the outermost coroutine through root, a plain handle that must be destroyed by
// hand. Nested coroutines live in awaiters inside their parents' frames, so destroying root takes
// them along. The leaf is the innermost coroutine, the one to resume.
struct RoutineEntry {
    std::uint64_t id { 0 };
    Component* owner { nullptr };
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait { WaitKind::Running };
    long frame { 0 };          // frame in which the wait began
    std::uint64_t pass { 0 };  // pass in which the wait began
    double until { 0.0 };
    std::function<bool()> predicate;
    bool executing { false };
    bool stopRequested { false };
    bool finished { false };
    RoutineScheduler* scheduler { nullptr };
};

namespace {
thread_local RoutineEntry* current = nullptr;
thread_local std::uint64_t currentPass = 0;

RoutineEntry* Require(RoutineEntry* e)
{
    // Without this check a wait with no current entry would write through a null pointer.
    if (!e)
        throw std::logic_error("A routine wait was awaited outside a running routine");
    return e;
}

void BeginWait(RoutineEntry* e, std::coroutine_handle<> h, WaitKind kind)
{
    Require(e);
    e->leaf = h;
    e->wait = kind;
    e->frame = Time::FrameCount();
    // Both passes skip an entry whose wait began in the current pass. A wait begun between passes
    // carries the previous number and can end in the next one.
    e->pass = currentPass;
    e->predicate = nullptr;
}
} // namespace

RoutineEntry* CurrentRoutine() { return current; }
void SetLeaf(RoutineEntry* e, std::coroutine_handle<> h) { Require(e)->leaf = h; }
void WaitNextFrame(RoutineEntry* e, std::coroutine_handle<> h) { BeginWait(e, h, WaitKind::NextFrame); }
void WaitEndOfFrame(RoutineEntry* e, std::coroutine_handle<> h) { BeginWait(e, h, WaitKind::EndOfFrame); }
void WaitRealUntil(RoutineEntry* e, std::coroutine_handle<> h, double t)
{
    BeginWait(e, h, WaitKind::RealTime);
    e->until = t;
}
void WaitScaledUntil(RoutineEntry* e, std::coroutine_handle<> h, double t)
{
    BeginWait(e, h, WaitKind::ScaledTime);
    e->until = t;
}
void WaitPredicate(RoutineEntry* e, std::coroutine_handle<> h, std::function<bool()> p)
{
    BeginWait(e, h, WaitKind::Predicate);
    // Must follow BeginWait, which clears the predicate.
    e->predicate = std::move(p);
}

void LogRoutineException(std::exception_ptr error)
{
    try {
        // Rethrowing gives access to the type and message behind the exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("Unknown exception in a routine");
    }
}

} // namespace detail

void RealSeconds::await_suspend(std::coroutine_handle<> h)
{
    // The deadline is fixed when the wait begins: at 10.0 a wait of 2.5 ends in the first frame
    // pass that reads 12.5 or more.
    detail::WaitRealUntil(detail::CurrentRoutine(), h, Time::RealtimeSinceStartup() + Seconds);
}

void Seconds::await_suspend(std::coroutine_handle<> h)
{
    detail::WaitScaledUntil(detail::CurrentRoutine(), h, Time::ScaledTime() + Value);
}

using detail::RoutineEntry;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler() = default;

// Entries do not destroy their coroutine frames themselves, so the frames must be ended here while
// the list still exists.
RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    entry->scheduler = this;
    // The list holds pointers, so this reference stays good when the routine starts others and the
    // vector grows.
    RoutineEntry& ref = *entry;
    entries.push_back(std::move(entry));
    Resume(ref);
    // The id and the finished flag are read before Collect, which may free the entry. A routine
    // that ends without waiting yields the empty id.
    RoutineId id { ref.id };
    bool alive = !ref.finished;
    Collect();
    return alive ? id : RoutineId {};
}

void RoutineScheduler::Resume(RoutineEntry& entry)
{
    // A routine may start another while it runs, so the outer entry has to be current again
    // afterwards.
    RoutineEntry* saved = detail::current;
    detail::current = &entry;
    entry.wait = WaitKind::Running;
    entry.executing = true;
    ++running;
    entry.leaf.resume();
    --running;
    entry.executing = false;
    detail::current = saved;
    // A stop requested while the routine ran takes effect here, once it has suspended and its
    // frame can be destroyed.
    if (entry.root.done() || entry.stopRequested) {
        entry.root.destroy();
        entry.root = {};
        entry.finished = true;
    }
}

void RoutineScheduler::Stop(RoutineId id)
{
    for (auto& e : entries) {
        if (e->id != id.Value || e->finished)
            continue;
        if (e->executing) {
            e->stopRequested = true; // destroyed as soon as it suspends
        } else {
            e->finished = true;
            auto root = std::exchange(e->root, {});
            root.destroy(); // may run guards that stop other routines: entries stays intact
        }
    }
    Collect();
}

void RoutineScheduler::StopAll(const Component* owner)
{
    // Stop ends with Collect, which would shift entries under this index loop; the hold delays
    // removal until the loop is done.
    ++holdCollect;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->owner == owner && !entries[i]->finished)
            Stop(RoutineId { entries[i]->id });
    --holdCollect;
    Collect();
}

void RoutineScheduler::StopEverything()
{
    ++holdCollect;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i]->finished)
            Stop(RoutineId { entries[i]->id });
    --holdCollect;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const
{
    for (auto& e : entries)
        if (e->id == id.Value)
            return !e->finished && !e->stopRequested;
    return false;
}

size_t RoutineScheduler::Count() const
{
    size_t n = 0;
    // A routine asked to stop no longer counts, even if it is still executing.
    for (auto& e : entries)
        n += (!e->finished && !e->stopRequested) ? 1 : 0;
    return n;
}

void RoutineScheduler::RunFramePass()
{
    ++holdCollect;
    detail::currentPass = ++pass;
    // The clocks are read once, so all routines in this pass are judged against the same moment.
    long frame = Time::FrameCount();
    double real = Time::RealtimeSinceStartup();
    double scaled = Time::ScaledTime();
    // Routines started during the pass wait for the next one.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries[i];
        if (e.finished || e.executing || e.pass == pass)
            continue;
        bool ready = false;
        switch (e.wait) {
        // A wait begun in frame 41 ends once the count reads 42, so a second pass within frame 41
        // does not resume it.
        case WaitKind::NextFrame: ready = frame > e.frame; break;
        case WaitKind::RealTime: ready = real >= e.until; break;
        case WaitKind::ScaledTime: ready = scaled >= e.until; break;
        case WaitKind::Predicate:
            try {
                ready = !e.predicate || e.predicate();
            } catch (...) {
                detail::LogRoutineException(std::current_exception());
                // A throwing predicate ends only its own routine; the hold keeps the entry in
                // place while the loop goes on.
                Stop(RoutineId { e.id });
                continue;
            }
            break;
        // End-of-frame waits are left for RunEndOfFramePass.
        default: break;
        }
        if (ready)
            Resume(e);
    }
    --holdCollect;
    Collect();
}

void RoutineScheduler::RunEndOfFramePass()
{
    ++holdCollect;
    detail::currentPass = ++pass;
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries[i];
        // There is no frame test, so a wait begun in this frame's RunFramePass ends here in the
        // same frame. A routine that awaits EndOfFrame again during this pass waits for the next
        // one.
        if (!e.finished && !e.executing && e.wait == WaitKind::EndOfFrame && e.pass != pass)
            Resume(e);
    }
    --holdCollect;
    Collect();
}

// Start, the stops and both passes all end here; the call that finds both counters at zero removes
// the finished entries left by the others.
void RoutineScheduler::Collect()
{
    // Entries are walked by index during passes and stops; removal waits until none is.
    if (running > 0 || holdCollect > 0)
        return;
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

} // namespace engine
