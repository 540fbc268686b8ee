#pragma once
// A first-in first-out queue kept in one contiguous block that wraps around. It grows (doubling)
// when full and never gives its storage back, so a queue that settles at some length stops
// allocating: a trail recording a point and expiring one every frame reuses the same slots, where
// a std::deque would allocate a new block whenever its end crosses a block boundary.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <typename T> class RingQueue {
public:
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    std::size_t capacity() const { return slots.size(); }

    // Element `i` counted from the oldest (0) to the newest (size() - 1).
    T& operator[](std::size_t i) { return slots[Slot(i)]; }
    const T& operator[](std::size_t i) const { return slots[Slot(i)]; }
    T& front() { return slots[head]; }
    const T& front() const { return slots[head]; }
    T& back() { return (*this)[count - 1]; }
    const T& back() const { return (*this)[count - 1]; }

    void push_back(T value)
    {
        if (count == slots.size())
            Grow();
        slots[Slot(count)] = std::move(value);
        ++count;
    }
    void pop_front()
    {
        head = Slot(1);
        --count;
        if (count == 0)
            head = 0;
    }
    // Forgets every element; the storage stays for reuse.
    void clear()
    {
        head = 0;
        count = 0;
    }

private:
    std::size_t Slot(std::size_t i) const
    {
        std::size_t at = head + i;
        return at >= slots.size() ? at - slots.size() : at;
    }
    void Grow()
    {
        std::vector<T> bigger(slots.empty() ? 8 : slots.size() * 2);
        for (std::size_t i = 0; i < count; ++i)
            bigger[i] = std::move(slots[Slot(i)]);
        slots = std::move(bigger);
        head = 0;
    }
    std::vector<T> slots;
    std::size_t head { 0 };
    std::size_t count { 0 };
};

} // namespace engine
