// The real offscreen window a suite of render tests draws into (offscreen GL on Mesa's software
// renderer): opened once per suite and bound as the screen; on close the render caches are
// emptied first, so no cached GL object outlives its context.
#pragma once

#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>

namespace vexotest {

inline std::unique_ptr<engine::Window> OpenBoundWindow(int width, int height)
{
    engine::WindowOptions o;
    o.Width = width;
    o.Height = height;
    o.Resizable = false;
    std::unique_ptr<engine::Window> window = engine::Window::Create(o);
    engine::Screen::Bind(window.get());
    return window;
}

inline void CloseBoundWindow(std::unique_ptr<engine::Window>& window)
{
    engine::Shader::ClearCache();
    engine::Material::ClearCache();
    engine::Texture2D::ClearCache();
    engine::Screen::Bind(nullptr);
    window.reset();
}

} // namespace vexotest
