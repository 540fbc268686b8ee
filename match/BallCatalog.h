#pragma once
// The 16 balls. Rows 0-2 carry the special behaviours of an armed return (plasma bend, fire
// speed, toxic slow-down); the rest share their ids with the arena and paddle of their theme.
#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

struct BallStyle {
    std::string_view Id;
    std::string_view Name;
    std::string_view Description;
    std::string_view ArtworkId;
    glm::vec4 Accent;
    glm::vec4 ArtworkCircle; // u, v, radius of the ball's disc inside its artwork, and 0

    // The texture resource of the ball's artwork; the presentation loads and caches it.
    std::string ArtworkPath() const { return "Balls/" + std::string(ArtworkId); }
};

class BallCatalog {
public:
    static constexpr int Count = 16;
    static constexpr int FireIndex = 1;
    static constexpr int CosmicIndex = 2;

    static const std::array<BallStyle, Count>& All();
    // The row at index clamped to 0..15.
    static const BallStyle& Get(int index);
};
