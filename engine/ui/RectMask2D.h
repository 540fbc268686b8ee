#pragma once
// Clips everything below this node to its rectangle (axis-aligned in canvas space), for drawing
// and for pointer hits alike.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    RectMask2D() = default;
};

} // namespace engine
