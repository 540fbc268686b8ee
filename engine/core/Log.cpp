/*
 * Info, Warning, Error, Assert and Exception each build an entry and pass it to Write, which
 * prints it and then calls the subscribers in the order they were added. The subscriber list, id
 * counter and stderr flag sit in one state object behind a single mutex, held while the callbacks
 * run.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    // Recursive because a subscriber that logs, subscribes or unsubscribes takes the lock again on
    // the same thread.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextId { 1 };
    bool toStderr { true };
};

LogState& State()
{
    static LogState state;
    return state;
}
} // namespace

std::string_view ToString(LogKind kind)
{
    // Write prints the result through data() with %s, so each name must be a NUL-terminated
    // literal.
    switch (kind) {
    case LogKind::Info: return "info";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Assert: return "assert";
    case LogKind::Exception: return "exception";
    }
    return "info";
}

void Log::Info(std::string_view message) { Write({ LogKind::Info, std::string(message), {} }); }
void Log::Warning(std::string_view message) { Write({ LogKind::Warning, std::string(message), {} }); }
void Log::Error(std::string_view message) { Write({ LogKind::Error, std::string(message), {} }); }
void Log::Assert(std::string_view message) { Write({ LogKind::Assert, std::string(message), {} }); }
void Log::Exception(std::string_view message, std::string_view stackTrace)
{
    Write({ LogKind::Exception, std::string(message), std::string(stackTrace) });
}

void Log::Write(LogEntry entry)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.toStderr)
        std::fprintf(stderr, "[%s] %s\n", ToString(entry.Kind).data(), entry.Message.c_str());
    // Copy so a subscriber may subscribe or unsubscribe while being called.
    auto subscribers = state.subscribers;
    // A subscriber removed during this loop still gets this entry; one added starts with the next
    // Write.
    for (auto& [id, subscriber] : subscribers)
        if (subscriber)
            subscriber(entry);
}

int Log::Subscribe(Subscriber subscriber)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

void Log::Unsubscribe(int id)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing.
    std::erase_if(state.subscribers, [id](auto& s) { return s.first == id; });
}

void Log::SetStderrEnabled(bool enabled)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

} // namespace engine
