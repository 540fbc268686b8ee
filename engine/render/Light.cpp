/*
 * Each class keeps a static list of its enabled instances, and For returns the first active one in
 * the given scene. Enabling appends, so the earliest enabled wins and re-enabling moves an
 * instance to the back.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// Erased here as well as in OnDisable, so the list never keeps a dangling pointer.
Light::~Light() { std::erase(live, this); }

PostProcessVolume::~PostProcessVolume() { std::erase(live, this); }

glm::vec3 Light::Direction() const { return Object().Transform().Forward(); }

void Light::OnEnable()
{
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
}

void Light::OnDisable() { std::erase(live, this); }

Light* Light::For(const engine::Scene& scene)
{
    for (auto* l : live)
        if (&l->Scene() == &scene && l->IsActiveAndEnabled())
            return l;
    return nullptr;
}

void PostProcessVolume::OnEnable()
{
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
}

void PostProcessVolume::OnDisable() { std::erase(live, this); }

PostProcessVolume* PostProcessVolume::For(const engine::Scene& scene)
{
    for (auto* v : live)
        if (v->global && &v->Scene() == &scene && v->IsActiveAndEnabled())
            return v;
    return nullptr;
}

} // namespace engine
