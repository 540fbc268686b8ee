/*
 * Ties a transform, a place in the object tree and a list of owned components together under one
 * scene. AddComponent builds a component and hands it to Attach, which runs its lifecycle, while
 * the lookups search the same list by dynamic type and pass over destroyed entries. Parent and
 * child links are plain pointers that own nothing.
 */
#pragma once
// A named object of the scene: a transform, active flags, children and components. Objects are
// owned by their Scene; hold them by pointer only while they live, and compare them by Serial.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject {
public:
    // Copying is ruled out because the transform, the components and the tree links all refer to
    // this object by address.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Never reused within a run.
    std::uint64_t Serial() const { return serial; }
    engine::Scene& Scene() const { return scene; }
    engine::Transform& Transform() { return transform; }
    const engine::Transform& Transform() const { return transform; }

    GameObject* Parent() const { return parent; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    const std::vector<GameObject*>& Children() const { return children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // The first direct child with that exact name, or null.
    GameObject* FindChild(const std::string& childName) const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    // True from the moment destruction is requested, while the object itself may still exist.
    bool IsDestroyed() const { return destroyRequested; }

    // The constructor of T runs before the component has an owner, so work that needs the object
    // belongs in Awake or later. On an active object, waking and enabling happen before this
    // returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Returns the first match in the order of attachment; a base class or interface as T matches
    // whatever derives from it.
    template <typename T>
    T* GetComponent() const
    {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    // Searches depth first: this object, then each child's whole subtree in sibling order. An
    // inactive child hides its subtree unless includeInactive is set, but this object's own flag
    // is not checked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* child : children)
            if (includeInactive || child->activeSelf)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    found.push_back(t);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Component;
    // Private, so that objects are created through a friend class and not by general code.
    GameObject(engine::Scene& scene, std::string name, std::uint64_t serial);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool nowActive);

    engine::Scene& scene;
    std::string name;
    std::uint64_t serial;
    engine::Transform transform { *this };
    GameObject* parent { nullptr };
    // The reverse of `parent`: SetParent updates both together, and the order here is the sibling
    // order.
    std::vector<GameObject*> children;
    // Each component has its own allocation, so references from AddComponent stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf { true };
    bool destroyRequested { false };
};

} // namespace engine
