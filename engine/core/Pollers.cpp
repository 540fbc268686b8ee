/*
 * Keeps callbacks under increasing ids and calls them in the order they were added; no lock guards
 * the list.
 */
#include "engine/core/Pollers.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct PollerList {
    std::vector<std::pair<int, std::function<void()>>> items;
    int nextId { 1 };
};
PollerList& List()
{
    static PollerList list;
    return list;
}
} // namespace

int Pollers::Add(std::function<void()> poll)
{
    int id = List().nextId++;
    List().items.emplace_back(id, std::move(poll));
    return id;
}

void Pollers::Remove(int id)
{
    std::erase_if(List().items, [id](auto& p) { return p.first == id; });
}

void Pollers::RunAll()
{
    auto items = List().items; // a poller may add or remove pollers
    // A poller removed before its turn still runs this once; one added waits for the next RunAll.
    for (auto& [id, poll] : items)
        if (poll)
            poll();
}

} // namespace engine
