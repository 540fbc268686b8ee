#include "engine/render/GlContext.h"

#include <SDL.h>

namespace engine::gl {

namespace {
void* lastContext { nullptr };
std::uint64_t generation { 0 };
} // namespace

bool HasContext() { return SDL_GL_GetCurrentContext() != nullptr; }

std::uint64_t Generation()
{
    void* now = SDL_GL_GetCurrentContext();
    if (!now)
        return 0;
    if (now != lastContext) {
        lastContext = now;
        ++generation;
    }
    return generation;
}

bool IsCurrent(std::uint64_t handleGeneration)
{
    return handleGeneration != 0 && SDL_GL_GetCurrentContext() == lastContext && handleGeneration == generation;
}

} // namespace engine::gl
