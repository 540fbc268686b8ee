#pragma once
// Work that must run once at the start of every frame on the main thread, such as polling
// network transfers or delivering messages queued by worker threads. The frame loop calls
// RunAll right after input; tests that drive a layer without the loop call it themselves.
#include <functional>

namespace engine {

class Pollers {
public:
    static int Add(std::function<void()> poll);
    static void Remove(int id);
    static void RunAll();
};

} // namespace engine
