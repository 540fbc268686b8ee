/*
 * Numbers the GL contexts seen so far, so that a handle can be checked against the one it was made
 * in. Generation compares context addresses, and BeginPass adds a marker texture check for a
 * reused address. Both share the file-level state below.
 */
#include "engine/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine::gl {

namespace {
void* lastContext { nullptr };
std::uint64_t generation { 0 };
unsigned marker { 0 };
std::uint64_t markerGeneration { 0 };
constexpr int MarkerWidth = 3, MarkerHeight = 5;

bool MarkerAlive()
{
    // The name alone proves little, as a new context may hand out the same one; the odd 3 by 5
    // size tells the marker apart.
    if (!marker || markerGeneration != generation || !glIsTexture(marker))
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, marker);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return w == MarkerWidth && h == MarkerHeight;
}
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

void BeginPass()
{
    // Remembered so that a change Generation has just counted is not counted twice.
    std::uint64_t before = generation;
    Generation();
    if (!SDL_GL_GetCurrentContext() || (markerGeneration == generation && before == generation && MarkerAlive()))
        return;
    if (markerGeneration == generation && before == generation)
        ++generation; // same address, different context: everything made before is gone
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &marker);
    glBindTexture(GL_TEXTURE_2D, marker);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, MarkerWidth, MarkerHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    markerGeneration = generation;
}

// Changes no state: after a context switch it answers false until Generation has run.
bool IsCurrent(std::uint64_t handleGeneration)
{
    return handleGeneration != 0 && SDL_GL_GetCurrentContext() == lastContext && handleGeneration == generation;
}

} // namespace engine::gl
