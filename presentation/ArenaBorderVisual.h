#pragma once
// The sculpted frame around the open court of every arena, and its outer extent, which the screen
// fit and the interface use to keep the whole frame visible.
#include <glm/vec2.hpp>

class ArenaBorderVisual {
public:
    // The arenas drawn with the large frame (the first five designs and Nexus Prime).
    static bool HasExtendedSilhouette(int index) { return index < 5 || index == 12; }
    // Half the frame's outer width and height in world units.
    static glm::vec2 HalfSize(int index)
    {
        return HasExtendedSilhouette(index) ? glm::vec2(6.5f, 9.5f) : glm::vec2(5.65f, 7.75f);
    }
};
