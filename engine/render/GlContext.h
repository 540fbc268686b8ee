#pragma once
// Internal: which OpenGL context GPU objects belong to. GPU handles remember the generation they
// were made in; when the current context changes (a test opens a new window, the program
// recreates its window) every older handle counts as gone and is made again on next use, and
// nothing is ever deleted in a context it does not belong to.
#include <cstdint>

namespace engine::gl {

// True when a GL context is current on this thread.
bool HasContext();
// Bumps the generation when the current context is not the one seen last; returns it.
std::uint64_t Generation();
// Start of a render pass: also notices a new context that happens to sit at the address of the
// old one (a test closing one window and opening another), by a marker texture it keeps.
void BeginPass();
// The generation a handle made now would get, without touching GL (0 when there is no context).
bool IsCurrent(std::uint64_t generation);

} // namespace engine::gl
