#pragma once
// Pieces the special-stage machines share: switching a group on only when it changes, and a
// named quad child drawn with one material.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace stageparts {

inline void Show(engine::GameObject& object, bool visible)
{
    if (object.ActiveSelf() != visible)
        object.SetActive(visible);
}

inline engine::MeshRenderer* Quad(
    engine::GameObject& root, const char* name, const std::shared_ptr<engine::Material>& material)
{
    engine::GameObject& quad = root.Scene().CreateObject(name, &root);
    return &quad.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), material);
}

} // namespace stageparts
