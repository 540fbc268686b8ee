#pragma once
// The interface's procedural pictures: the white icon shapes, the ability ring and glow, the
// swipe-strip chevrons, the rounded-surface and primary-command sprites and two shading
// gradients. Each picture is a pure function of its pixel grid, so the pixels can be checked
// without a GPU; the texture makers fill, upload once and drop the CPU copy.
#include "interface/StoreGlyph.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
} // namespace engine

class InterfaceArt {
public:
    // RGBA bytes, row 0 at the bottom.
    using Pixels = std::vector<std::uint8_t>;

    static constexpr int GlyphSize = 96;
    static constexpr int AbilityLightSize = 96;
    static constexpr int ChevronSize = 64;

    // A float channel as a texture byte: clamp01(c) x 255, halves to the even neighbour.
    static std::uint8_t ColorByte(float c);
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
    static float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

    // Distance primitives (negative inside).
    static float Dot(glm::vec2 p, float x, float y, float radius);
    static float Stroke(glm::vec2 p, float ax, float ay, float bx, float by, float radius);
    static float Box(glm::vec2 p, float x, float y);
    // Coverage of a shape at distance d: opaque below -0.015, clear above 0.015.
    static float Edge(float distance);
    static float ChevronDistance(glm::vec2 point, glm::vec2 start, glm::vec2 end);
    // The signed distance of p (the icon square [-1, 1]^2, y up) to the glyph's shape.
    static float StoreGlyphDistance(glm::vec2 p, StoreGlyph glyph);

    static Pixels GlyphPixels(StoreGlyph glyph);
    static Pixels AbilityLightPixels(bool glow);
    static Pixels ChevronPixels(bool glow);
    static Pixels RoundedSurfacePixels();
    static Pixels CommandPrimaryPixels();
    static Pixels CampaignFadePixels();
    static Pixels HomeCampaignShadePixels();

    // Clamped, mipmap-free RGBA textures filled from the pixel functions above.
    static std::shared_ptr<engine::Texture2D> MakeTexture(
        const std::string& name, int width, int height, Pixels pixels, bool bilinear = true);
    static std::shared_ptr<engine::Texture2D> GlyphTexture(StoreGlyph glyph);
    static std::shared_ptr<engine::Texture2D> AbilityLight(bool glow);
    static std::shared_ptr<engine::Texture2D> Chevron(bool glow);
    static std::shared_ptr<engine::Texture2D> CampaignFade();
    static std::shared_ptr<engine::Texture2D> HomeCampaignShade();
};
