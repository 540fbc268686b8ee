#pragma once
// An axis-aligned rectangle in court units: the lower-left corner, a width and a height. Bricks,
// hazards and the moving parts of the special stages are all boxes of this kind.
#include <glm/vec2.hpp>

struct CampaignRect {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };

    // The rectangle of size w x h centred on (cx, cy).
    static constexpr CampaignRect Centered(float cx, float cy, float w, float h)
    {
        return CampaignRect { cx - w * 0.5f, cy - h * 0.5f, w, h };
    }

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    constexpr glm::vec2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    // Half-open on the right and top edges, so neighbouring boxes never both contain a point.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The same rectangle grown by `by` on every side.
    constexpr CampaignRect Grown(float by) const
    {
        return CampaignRect { x - by, y - by, width + 2.0f * by, height + 2.0f * by };
    }
    constexpr bool operator==(const CampaignRect&) const = default;
};
