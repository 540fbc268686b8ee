/*
 * Carries components through Awake, OnEnable, Start, Update, LateUpdate, OnDisable and OnDestroy,
 * with exceptions from those callbacks logged so one failure does not stop the rest. Update and
 * LateUpdate work on a snapshot of live components, since callbacks may create or disable others
 * meanwhile. Destroying has two stages: Destroy and DestroyComponent deactivate and queue at once,
 * and FlushDestroyed later runs OnDestroy and frees the memory. Raw pointers held by the snapshot
 * and the queues rely on that delay.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine {

namespace {
// A failing component is reported and the frame goes on, as a player would expect of a game
// that hit one bad object.
template <typename F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("Unknown exception in a component");
    }
}
} // namespace

Scene::Scene() = default;

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextSerial++));
    // Taken before the move. The object lives on the heap, so the reference survives growth of the
    // objects vector.
    GameObject& ref = *owned;
    objects.push_back(std::move(owned));
    if (parent)
        ref.SetParent(parent);
    return ref;
}

GameObject* Scene::Find(const std::string& name) const
{
    // The scan follows creation order, so among duplicates the oldest match wins.
    for (auto& o : objects)
        if (o->name == name && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& name) const
{
    for (auto& o : objects)
        if (o->name == name && !o->destroyRequested)
            return o.get();
    return nullptr;
}

void Scene::Awaken(Component& c)
{
    if (c.awoken)
        return;
    // Set before the call, so an Awake that throws or leads back here does not run twice.
    c.awoken = true;
    Guarded([&] { c.Awake(); });
}

void Scene::Enable(Component& c)
{
    // A component marked destroyed can never go live again, even while it waits in the queue.
    if (c.live || c.destroyed)
        return;
    c.live = true;
    Guarded([&] { c.OnEnable(); });
}

void Scene::Disable(Component& c)
{
    if (!c.live)
        return;
    c.live = false;
    // Routines stop before OnDisable runs, and a second Disable is a no-op because live is already
    // false.
    routines.StopAll(&c);
    Guarded([&] { c.OnDisable(); });
}

void Scene::Destroy(GameObject* object)
{
    if (!object || object->destroyRequested)
        return;
    // Deactivation has to come before the marking below, because marked objects no longer count as
    // active.
    bool wasActive = object->ActiveInHierarchy();
    if (wasActive)
        object->PropagateActive(false);
    // Mark the whole subtree so lookups and activity checks skip it from now on.
    std::vector<GameObject*> stack { object };
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested = true;
        for (GameObject* c : o->children)
            stack.push_back(c);
    }
    // Only the top of the subtree is queued; FlushDestroyed walks down to the children itself.
    pendingDestroy.push_back(object);
}

void Scene::DestroyComponent(Component* component)
{
    if (!component || component->destroyed)
        return;
    Disable(*component);
    component->destroyed = true;
    pendingComponentDestroy.push_back(component);
}

void Scene::CollectSnapshot()
{
    snapshot.clear();
    for (auto& o : objects) {
        if (o->destroyRequested || !o->ActiveInHierarchy())
            continue;
        for (auto& c : o->components)
            if (c->live)
                snapshot.push_back(c.get());
    }
}

void Scene::Update()
{
    CollectSnapshot();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        // An earlier callback in this same pass may have disabled it.
        if (!c->live)
            continue;
        if (!c->started) {
            // Set first, so a Start that throws is not repeated; Update still follows if the
            // component stays live.
            c->started = true;
            Guarded([&] { c->Start(); });
            if (!c->live)
                continue;
        }
        Guarded([&] { c->Update(); });
    }
}

void Scene::LateUpdate()
{
    CollectSnapshot();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        // A component that went live after this frame's Update has not had Start yet, so it waits.
        if (c->live && c->started)
            Guarded([&] { c->LateUpdate(); });
    }
}

void Scene::FlushDestroyed()
{
    // OnDestroy may destroy more; loop until nothing is pending.
    while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
        // The queue is moved out because OnDestroy may append to it; additions are handled in the
        // next round. Single components go before whole objects, while their owners still exist.
        auto components = std::move(pendingComponentDestroy);
        pendingComponentDestroy.clear();
        for (Component* c : components) {
            if (c->awoken)
                Guarded([&] { c->OnDestroy(); });
            routines.StopAll(c);
            auto& list = c->owner->components;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        auto roots = std::move(pendingDestroy);
        pendingDestroy.clear();
        std::unordered_set<GameObject*> doomed;
        for (GameObject* root : roots) {
            std::vector<GameObject*> stack { root };
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (!doomed.insert(o).second)
                    continue;
                for (auto& c : o->components) {
                    if (c->awoken && !c->destroyed)
                        Guarded([&] { c->OnDestroy(); });
                    c->destroyed = true;
                    routines.StopAll(c.get());
                }
                for (GameObject* child : o->children)
                    stack.push_back(child);
            }
            // A surviving parent must drop its pointer before the object is freed. After
            // Destroy(child) and then Destroy(parent), the child is unlinked first, so the
            // parent's walk no longer meets it.
            if (root->parent && !doomed.count(root->parent))
                std::erase(root->parent->children, root);
        }
        // Freed only after the walks, so OnDestroy can still reach other objects doomed in this
        // round.
        std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
    }
}

void Scene::Clear()
{
    // Guards against an OnDestroy that calls Clear again.
    if (clearing)
        return;
    clearing = true;
    for (auto& o : objects)
        if (!o->parent && !o->destroyRequested)
            Destroy(o.get());
    FlushDestroyed();
    routines.StopEverything();
    objects.clear();
    clearing = false;
}

} // namespace engine
