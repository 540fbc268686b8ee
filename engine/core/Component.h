#pragma once
// Behaviour attached to a GameObject. The scene calls the lifecycle in this order: Awake when the
// component is added to an active object (or when its object first becomes active), OnEnable,
// Start before its first Update, then Update and LateUpdate every frame while it is enabled and
// its object is active in the hierarchy, OnDisable, and OnDestroy when it is destroyed.
// Routines started on a component stop when it is disabled, its object is deactivated, or it is
// destroyed.
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *owner; }
    engine::Transform& Transform() const;
    engine::Scene& Scene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner { nullptr };
    bool enabled { true };
    bool awoken { false };
    bool started { false };
    bool live { false }; // OnEnable has run without a matching OnDisable
    bool destroyed { false };
};

} // namespace engine
