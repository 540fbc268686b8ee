/*
 * Forwards a component's calls to its owner's scene, which does the enabling, disabling and
 * routine handling, while the flags stay here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

engine::Transform& Component::Transform() const { return owner->Transform(); }
engine::Scene& Component::Scene() const { return owner->Scene(); }

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    // Before it is attached, a component only records the flag; GameObject::Attach reads it later.
    if (!owner || destroyed)
        return;
    // Enabling under an inactive object also just records the flag, and PropagateActive acts on it
    // once the object becomes active.
    if (value && owner->ActiveInHierarchy())
        owner->Scene().Enable(*this);
    else if (!value)
        owner->Scene().Disable(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return owner && enabled && !destroyed && owner->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine)
{
    // Like a disabled or inactive owner, a destroyed one cannot run routines.
    if (!IsActiveAndEnabled())
        return {};
    return owner->Scene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id)
{
    if (owner)
        owner->Scene().Routines().Stop(id);
}

void Component::StopAllRoutines()
{
    if (owner)
        owner->Scene().Routines().StopAll(this);
}

} // namespace engine
