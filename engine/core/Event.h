#pragma once
// A small multicast event: subscribers are called in the order they subscribed. A subscriber
// may unsubscribe (itself or another) while the event is being raised.
#include <functional>
#include <utility>
#include <deque>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler)
    {
        int id = nextId++;
        handlers.push_back({ id, std::move(handler) });
        return id;
    }
    int operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(int id)
    {
        for (auto& h : handlers)
            if (h.id == id)
                h.handler = nullptr;
        if (raising == 0)
            Compact();
    }

    void Clear()
    {
        for (auto& h : handlers)
            h.handler = nullptr;
        if (raising == 0)
            Compact();
    }

    void Raise(Args... args)
    {
        ++raising;
        // Index loop: handlers added during the raise are not called this time.
        size_t count = handlers.size();
        for (size_t i = 0; i < count; ++i)
            if (handlers[i].handler)
                handlers[i].handler(args...);
        if (--raising == 0)
            Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    bool Empty() const
    {
        for (auto& h : handlers)
            if (h.handler)
                return false;
        return true;
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Compact()
    {
        std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
    }
    std::deque<Entry> handlers; // stable references: a handler may subscribe while called
    int nextId { 1 };
    int raising { 0 };
};

} // namespace engine
