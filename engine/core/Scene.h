#pragma once
// The scene: owns every GameObject, runs the component lifecycle and the routines, and destroys
// objects at the end of the frame in which Destroy was asked, so pointers stay valid for the rest
// of that frame.
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // The first object active in the hierarchy with this exact name, or null.
    GameObject* Find(const std::string& name) const;
    // Same, including inactive objects.
    GameObject* FindIncludingInactive(const std::string& name) const;
    // Destroys the object and its children at the end of the frame; they are deactivated now.
    void Destroy(GameObject* object);
    void DestroyComponent(Component* component);
    // Destroys everything at once (tests, shutdown).
    void Clear();

    size_t ObjectCount() const { return objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    RoutineScheduler& Routines() { return routines; }

    // The frame loop's steps (Application calls them; tests may call them directly).
    void Update();
    void LateUpdate();
    void RunRoutines() { routines.RunFramePass(); }
    void RunEndOfFrameRoutines() { routines.RunEndOfFramePass(); }
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Component;
    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void CollectSnapshot();

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> snapshot;
    std::vector<GameObject*> pendingDestroy;
    std::vector<Component*> pendingComponentDestroy;
    RoutineScheduler routines;
    std::uint64_t nextSerial { 1 };
    bool clearing { false };
};

} // namespace engine
