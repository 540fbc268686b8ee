#pragma once
// Runs the routines of one scene. Each started routine is an entry that remembers the innermost
// coroutine to resume and what it waits for; the frame loop calls the two passes.
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait. Returns an empty id when it finished at once.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // After Update: routines waiting for the next frame, for time or for a predicate.
    void RunFramePass();
    // After rendering: routines waiting for the end of the frame.
    void RunEndOfFramePass();

private:
    void Resume(detail::RoutineEntry& entry);
    void Collect();
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries;
    std::uint64_t nextId { 1 };
    std::uint64_t pass { 0 };
    int running { 0 };
    int holdCollect { 0 };
};

} // namespace engine
