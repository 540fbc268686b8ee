/*
 * Draws the interface's small images in code: each generator fills a buffer of RGBA bytes texel by
 * texel, and MakeTexture turns that buffer into a texture. Store glyphs are described by distance
 * functions that are negative inside a shape, where min joins parts, max intersects them and max
 * with a negated part cuts a hole; Edge then turns the distance into alpha. Rows are written from
 * the lowest y upward, so row 0 is the bottom of the picture. Nothing is cached here, so every
 * request builds a new texture and callers such as HudToolkit keep the ones they reuse.
 */
#include "interface/InterfaceArt.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using glm::vec2;

float Length(vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Union(float a, float b) { return std::min(a, b); }
// A line of half-width w along the zero line of s.
float Outline(float s, float w) { return std::fabs(s) - w; }
// A filled rectangle centred at (cx, cy).
float Rect(vec2 p, float cx, float cy, float hx, float hy)
{
    // The larger of the two axis distances gives square corners, also when Outline draws the
    // border. Outline straddles the edge: a half-width of 0.66 with a line of 0.085 covers x from
    // 0.575 to 0.745.
    return std::max(std::fabs(p.x - cx) - hx, std::fabs(p.y - cy) - hy);
}
// Distance to the band lo <= y <= hi (negative inside), for clipping a part to it.
float Band(vec2 p, float lo, float hi) { return std::max(lo - p.y, p.y - hi); }
// Folds the left half onto the right, so a part described once at positive x shows up on both
// sides.
vec2 Mirror(vec2 p) { return { std::fabs(p.x), p.y }; }

// The body is a rectangle with a round keyhole cut out. The shackle is a ring of which only the
// part above y = 0.09 is kept; a nonzero shackleX shifts it sideways for the open lock.
float Padlock(vec2 p, float shackleX)
{
    float body = std::max(Rect(p, 0.0f, -0.23f, 0.43f, 0.3f), -InterfaceArt::Dot(p, 0.0f, -0.22f, 0.075f));
    float shackle = std::max(Outline(InterfaceArt::Dot(p, shackleX, 0.27f, 0.25f), 0.069f), 0.09f - p.y);
    return Union(body, shackle);
}

// The index counts texels, not bytes.
void Put(InterfaceArt::Pixels& pixels, size_t index, glm::vec4 color)
{
    for (int k = 0; k < 4; ++k)
        pixels[index * 4 + k] = InterfaceArt::ColorByte(color[k]);
}

// The same colour as HudToolkit::SurfaceDark. The campaign fade and shade use it to run into such
// a surface, so a change to one needs the same change to the other.
constexpr glm::vec3 SurfaceDarkRgb { 0.043f, 0.098f, 0.16f };

} // namespace

// The names are looked up by enum value, so their order must follow StoreGlyph. A value outside
// the range gets "Item", matching the fallback shape in StoreGlyphDistance.
std::string_view StoreGlyphName(StoreGlyph glyph)
{
    static constexpr std::array<std::string_view, StoreGlyphCount> names { "Health", "Width", "Attack", "Energy",
        "Ticket", "Shield", "Cash", "Arena", "Paddle", "Ball", "Item", "Envelope", "Podium", "Medal", "Play", "Modes",
        "Collection", "Market", "Pilot", "Pass", "Xp", "Padlock", "Unlocked", "NoAds", "Friends", "Burst" };
    int i = static_cast<int>(glyph);
    return i >= 0 && i < StoreGlyphCount ? names[i] : std::string_view("Item");
}

// Rounds to the nearest byte instead of truncating: 0.043 gives 10.965 and becomes 11.
std::uint8_t InterfaceArt::ColorByte(float c) { return static_cast<std::uint8_t>(std::nearbyint(Clamp01(c) * 255.0f)); }

float InterfaceArt::Dot(vec2 p, float x, float y, float radius) { return Length(p - vec2(x, y)) - radius; }

float InterfaceArt::Stroke(vec2 p, float ax, float ay, float bx, float by, float radius)
{
    return ChevronDistance(p, { ax, ay }, { bx, by }) - radius;
}

float InterfaceArt::Box(vec2 p, float x, float y) { return std::max(std::fabs(p.x) - x, std::fabs(p.y) - y); }

// The coverage falls from 1 at a distance of -0.015 to 0 at 0.015. On a 96-texel glyph, where a
// texel is about 0.021 wide, that is a soft edge of roughly one and a half texels.
float InterfaceArt::Edge(float distance)
{
    // Written as t = d / 0.03 + 0.5 so the zero line gives exactly half coverage in floats.
    return 1.0f - Smoothstep(Clamp01(distance / 0.03f + 0.5f));
}

// Projects the point onto the segment and clamps to its ends. When both ends coincide, t stays 0
// and the result is the distance to that point, without a division by zero.
float InterfaceArt::ChevronDistance(vec2 point, vec2 start, vec2 end)
{
    vec2 ab = end - start;
    float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0.0f ? Clamp01(((point.x - start.x) * ab.x + (point.y - start.y) * ab.y) / lengthSquared)
                                   : 0.0f;
    return Length(point - (start + ab * t));
}

// Shapes live in a square from -1 to 1 with y pointing up; whatever reaches past it is cut off by
// the texture's edge. Parts that use m are mirrored left to right, parts that use p are not.
float InterfaceArt::StoreGlyphDistance(vec2 p, StoreGlyph glyph)
{
    const float x = p.x, y = p.y;
    const vec2 m = Mirror(p);
    switch (glyph) {
    case StoreGlyph::Health:
        return Union(Stroke(p, -0.6f, 0, 0.6f, 0, 0.12f), Stroke(p, 0, -0.6f, 0, 0.6f, 0.12f));
    case StoreGlyph::Width:
        return Union(Stroke(p, -0.45f, -0.32f, 0.45f, -0.32f, 0.105f),
            Union(Stroke(m, 0.32f, 0.55f, 0.64f, 0.27f, 0.085f), Stroke(m, 0.64f, 0.27f, 0.32f, -0.01f, 0.085f)));
    case StoreGlyph::Attack:
        return Union(Stroke(p, 0.1f, 0.67f, -0.49f, -0.04f, 0.09f),
            Union(Stroke(p, -0.49f, -0.04f, 0.36f, -0.04f, 0.09f), Stroke(p, 0.36f, -0.04f, -0.23f, -0.67f, 0.09f)));
    case StoreGlyph::Energy: {
        static constexpr std::array<vec2, 4> bars { vec2(-0.64f, -0.09f), vec2(-0.21f, 0.16f), vec2(0.21f, 0.37f),
            vec2(0.64f, 0.6f) };
        // Larger than any distance in the square, so the first bar always replaces it.
        float d = 1e9f;
        for (vec2 bar : bars)
            d = Union(d, Stroke(p, bar.x, -0.4f, bar.x, bar.y, 0.095f));
        return d;
    }
    case StoreGlyph::Ticket:
        return Union(Outline(Rect(p, 0, 0, 0.66f, 0.38f), 0.085f), Stroke(p, 0.18f, -0.3f, 0.18f, 0.3f, 0.057f));
    case StoreGlyph::Shield:
        return Union(Stroke(m, 0, 0.68f, 0.6f, 0.37f, 0.086f),
            Union(Stroke(m, 0.6f, 0.37f, 0.52f, -0.24f, 0.086f), Stroke(m, 0.52f, -0.24f, 0, -0.67f, 0.086f)));
    case StoreGlyph::Cash:
        return Union(Outline(Rect(p, 0, 0, 0.67f, 0.43f), 0.08f), Outline(Length(p) - 0.18f, 0.065f));
    case StoreGlyph::Arena:
        return Outline(Rect(p, 0, 0, 0.59f, 0.62f), 0.084f);
    case StoreGlyph::Paddle:
        return Stroke(p, -0.62f, 0, 0.62f, 0, 0.14f);
    case StoreGlyph::Ball:
        return Outline(Length(p) - 0.52f, 0.09f);
    case StoreGlyph::Envelope:
        return Union(Outline(Rect(p, 0, 0, 0.67f, 0.44f), 0.075f), Stroke(m, 0, -0.04f, 0.6f, 0.33f, 0.07f));
    case StoreGlyph::Podium:
        return Union(Rect(p, 0, 0.06f, 0.2f, 0.55f),
            Union(Rect(p, 0.46f, -0.12f, 0.17f, 0.37f), Rect(p, -0.46f, -0.23f, 0.17f, 0.26f)));
    case StoreGlyph::Medal:
        return Union(Outline(Length(p - vec2(0, 0.25f)) - 0.39f, 0.077f),
            Union(Stroke(m, 0.23f, -0.05f, 0.29f, -0.64f, 0.077f), Stroke(m, 0.29f, -0.64f, 0.02f, -0.44f, 0.077f)));
    case StoreGlyph::Play:
        // A triangle pointing right: its left side is at x = -0.26 and its tip at 0.37 / 0.55,
        // about 0.67. A short dash stands to its left.
        return Union(
            std::max(std::fabs(y) + 0.55f * x - 0.37f, -0.26f - x), Stroke(p, -0.64f, -0.19f, -0.47f, -0.19f, 0.045f));
    case StoreGlyph::Modes:
        return Union(Union(Rect(p, -0.29f, 0.29f, 0.22f, 0.22f), Rect(p, 0.29f, -0.29f, 0.22f, 0.22f)),
            Union(Outline(Rect(p, 0.29f, 0.29f, 0.21f, 0.21f), 0.055f),
                Outline(Rect(p, -0.29f, -0.29f, 0.21f, 0.21f), 0.055f)));
    case StoreGlyph::Collection:
        return Union(Outline(std::fabs(x) + std::fabs(y - 0.2f) - 0.6f, 0.072f),
            Union(Stroke(p, -0.57f, -0.15f, 0, -0.65f, 0.06f), Stroke(p, 0, -0.65f, 0.57f, -0.15f, 0.06f)));
    case StoreGlyph::Market:
        // The handle is a ring kept only above y = 0.31, which is the top side of the bag's
        // rectangle (-0.14 + 0.45).
        return Union(
            Union(Outline(Rect(p, 0, -0.14f, 0.51f, 0.45f), 0.065f), Stroke(p, -0.19f, -0.21f, 0.19f, -0.21f, 0.06f)),
            std::max(Outline(Dot(p, 0, 0.32f, 0.23f), 0.06f), 0.31f - y));
    case StoreGlyph::Pilot:
        return Union(Union(Outline(Dot(p, 0, 0, 0.65f), 0.055f), Dot(p, 0, 0.22f, 0.205f)),
            std::max(Dot(p, 0, -0.52f, 0.4f), Band(p, -0.48f, -0.12f)));
    case StoreGlyph::Pass: {
        // The notches are cut out of both sides before Outline is applied, so the line follows
        // them instead of crossing them.
        float ticket = std::max(Rect(p, 0, 0, 0.62f, 0.41f),
            std::max(0.14f - Length(p - vec2(0.64f, 0)), 0.14f - Length(p - vec2(-0.64f, 0))));
        return Union(Outline(ticket, 0.057f),
            Union(Stroke(p, 0, -0.22f, 0, 0.22f, 0.053f), Stroke(p, -0.22f, 0, 0.22f, 0, 0.053f)));
    }
    case StoreGlyph::Xp:
        return Union(Union(Stroke(p, -0.39f, -0.29f, 0, 0.1f, 0.1f), Stroke(p, 0, 0.1f, 0.39f, -0.29f, 0.1f)),
            Union(Stroke(p, -0.39f, 0.08f, 0, 0.47f, 0.1f), Stroke(p, 0, 0.47f, 0.39f, 0.08f, 0.1f)));
    case StoreGlyph::Padlock:
        return Padlock(p, 0.0f);
    case StoreGlyph::Unlocked:
        return Padlock(p, 0.13f);
    case StoreGlyph::NoAds:
        return Union(Union(Outline(Length(p) - 0.69f, 0.085f), Stroke(p, -0.48f, 0.48f, 0.48f, -0.48f, 0.084f)),
            Outline(Rect(p, 0, 0, 0.38f, 0.27f), 0.04f));
    case StoreGlyph::Friends:
        // Both parts use mirrored coordinates, which makes two figures. Shoulders of radius 0.3
        // centred 0.31 from the middle leave a narrow gap between them.
        return Union(Dot(m, 0.31f, 0.26f, 0.186f), std::max(Dot(m, 0.31f, -0.52f, 0.3f), Band(m, -0.54f, -0.13f)));
    case StoreGlyph::Burst:
        return Union(Union(Dot(p, 0.4f, 0.37f, 0.27f), Stroke(p, -0.65f, -0.62f, 0.12f, 0.14f, 0.09f)),
            Union(Stroke(p, -0.63f, -0.19f, -0.13f, 0.31f, 0.053f), Stroke(p, -0.28f, -0.72f, 0.25f, -0.19f, 0.053f)));
    case StoreGlyph::Item:
    default:
        // The sum of |x| and |y| grows faster than true distance across a diamond's sides, so a
        // half-width of 0.1 draws a line of about 0.07.
        return Outline(std::fabs(x) + std::fabs(y) - 0.65f, 0.1f);
    }
}

InterfaceArt::Pixels InterfaceArt::GlyphPixels(StoreGlyph glyph)
{
    Pixels pixels(GlyphSize * GlyphSize * 4);
    for (int i = 0; i < GlyphSize; ++i)
        for (int j = 0; j < GlyphSize; ++j) {
            // Samples texel centres, so the grid is symmetric about 0 and mirrored shapes come out
            // even.
            vec2 p((j + 0.5f) / GlyphSize * 2.0f - 1.0f, (i + 0.5f) / GlyphSize * 2.0f - 1.0f);
            Put(pixels, static_cast<size_t>(i) * GlyphSize + j, { 1, 1, 1, Edge(StoreGlyphDistance(p, glyph)) });
        }
    return pixels;
}

InterfaceArt::Pixels InterfaceArt::AbilityLightPixels(bool glow)
{
    const int n = AbilityLightSize;
    Pixels pixels(n * n * 4);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // The centre and radius are fixed at 48 texels and do not follow AbilityLightSize, so
            // the two have to change together.
            float r = Length(vec2(j + 0.5f, i + 0.5f) - vec2(48.0f)) / 48.0f;
            // The halo is strongest up to r = 0.1 and gone at 0.98. The ring is solid from about
            // 0.848 to 0.932 and gone by 0.814 and 0.966. Both end before r = 1, so the texture's
            // edge does not cut them.
            float t = glow ? (r - 0.1f) / 0.88f : (std::fabs(r - 0.89f) - 0.042f) / 0.034f;
            float alpha = (glow ? 0.78f : 1.0f) * (1.0f - Smoothstep(Clamp01(t)));
            Put(pixels, static_cast<size_t>(i) * n + j, { 1, 1, 1, alpha });
        }
    return pixels;
}

InterfaceArt::Pixels InterfaceArt::ChevronPixels(bool glow)
{
    const int n = ChevronSize;
    Pixels pixels(n * n * 4);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            vec2 q(j + 0.5f, i + 0.5f);
            // Two arms meet at (44, 32), a chevron pointing right. The points are in texels and do
            // not scale with ChevronSize.
            float d = std::min(ChevronDistance(q, { 24, 52 }, { 44, 32 }), ChevronDistance(q, { 24, 12 }, { 44, 32 }));
            // The stroke is solid up to 3.5 texels from the line and gone at 4.6. The halo fades
            // slowly instead: alpha 0.48 on the line, about 0.08 at 10 texels.
            float v = glow ? 0.48f * std::exp(-0.018f * d * d) : 1.0f - Smoothstep(Clamp01((d - 3.5f) / 1.1f));
            // A byte offset, unlike the texel index that Put takes.
            size_t at = (static_cast<size_t>(i) * n + j) * 4;
            pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
            pixels[at + 3] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(255.0f * v), 0.0f, 255.0f));
        }
    return pixels;
}

InterfaceArt::Pixels InterfaceArt::RoundedSurfacePixels()
{
    Pixels pixels(64 * 64 * 4);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            // Measures from an inner square reaching 14 texels from the centre. Beside a flat side
            // only one axis counts, so the outermost texel has distance 17.5 and alpha 0.95; at a
            // corner both count, giving about 24.7 and alpha 0. That difference rounds the
            // corners.
            float dy = std::max(std::fabs(i + 0.5f - 32.0f) - 14.0f, 0.0f);
            float dx = std::max(std::fabs(j + 0.5f - 32.0f) - 14.0f, 0.0f);
            Put(pixels, static_cast<size_t>(i) * 64 + j, { 1, 1, 1, Clamp01(18.45f - std::sqrt(dx * dx + dy * dy)) });
        }
    return pixels;
}

InterfaceArt::Pixels InterfaceArt::CommandPrimaryPixels()
{
    Pixels pixels(256 * 32 * 4);
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 256; ++j) {
            float u = (j + 0.5f) / 256.0f, v = (i + 0.5f) / 32.0f;
            glm::vec3 rgb;
            // Two colour ramps that share the value (0.33, 0.94, 0.97) at u = 0.6. Changing one
            // end there without the other would show as a vertical seam.
            if (u < 0.6f) {
                float t = Clamp01(u / 0.6f);
                rgb = { 0.57f - 0.24f * t, 0.96f - 0.02f * t, 1.0f - 0.03f * t };
            } else {
                float t = Clamp01((u - 0.6f) / 0.4f);
                rgb = { 0.33f + 0.43f * t, 0.94f + 0.06f * t, 0.97f - 0.38f * t };
            }
            // Slants both ends the same way: the left edge moves from u = 0 at the bottom to 0.027
            // at the top, the right edge from 0.973 to 1. Multiplying by 256 turns the distance
            // into texels, so each edge is about one texel soft.
            float alpha = Clamp01(256.0f * std::min(u - 0.027f * v, 1.0f - u - 0.027f * (1.0f - v)));
            Put(pixels, static_cast<size_t>(i) * 256 + j, { rgb, alpha });
        }
    return pixels;
}

// Opaque at the bottom row and fully clear at the top one; dividing by 79, the last row's index,
// makes the top exactly 0. The rows are uniform, so two columns are enough.
InterfaceArt::Pixels InterfaceArt::CampaignFadePixels()
{
    Pixels pixels(2 * 80 * 4);
    for (int i = 0; i < 80; ++i)
        for (int j = 0; j < 2; ++j)
            Put(pixels, static_cast<size_t>(i) * 2 + j, { SurfaceDarkRgb, 1.0f - Smoothstep(Clamp01(i / 79.0f)) });
    return pixels;
}

InterfaceArt::Pixels InterfaceArt::HomeCampaignShadePixels()
{
    Pixels pixels(64 * 64 * 4);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            float a = Smoothstep(Clamp01(i / 63.0f / 0.48f));
            float b = Smoothstep(Clamp01((j / 63.0f - 0.1f) / 0.62f));
            // Bottom rows stay opaque because a is 0 there. Higher up the shade depends on the
            // column: alpha is 0.96 at the left and 0.08 at the right, so a picture behind it
            // shows through mainly at the upper right.
            float lerp = 0.04f + (0.92f - 0.04f) * b;
            Put(pixels, static_cast<size_t>(i) * 64 + j, { SurfaceDarkRgb, 1.0f - a * lerp });
        }
    return pixels;
}

// The buffer must hold width x height x 4 bytes in the row order the generators use.
std::shared_ptr<engine::Texture2D> InterfaceArt::MakeTexture(
    const std::string& name, int width, int height, Pixels pixels, bool bilinear)
{
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA8, false);
    texture->SetName(name);
    // Keeps bilinear filtering from mixing opposite edges, which would bleed the fade's opaque
    // bottom row into its clear top row.
    texture->SetWrap(engine::WrapMode::Clamp);
    texture->SetFilter(bilinear ? engine::FilterMode::Bilinear : engine::FilterMode::Point);
    texture->SetRawPixels(std::move(pixels));
    texture->Apply(true);
    return texture;
}

std::shared_ptr<engine::Texture2D> InterfaceArt::GlyphTexture(StoreGlyph glyph)
{
    return MakeTexture("Shop " + std::string(StoreGlyphName(glyph)), GlyphSize, GlyphSize, GlyphPixels(glyph));
}

std::shared_ptr<engine::Texture2D> InterfaceArt::AbilityLight(bool glow)
{
    return MakeTexture(
        glow ? "Halo da habilidade" : "Anel de recarga", AbilityLightSize, AbilityLightSize, AbilityLightPixels(glow));
}

std::shared_ptr<engine::Texture2D> InterfaceArt::Chevron(bool glow)
{
    return MakeTexture(glow ? "Chevron halo" : "Chevron stroke", ChevronSize, ChevronSize, ChevronPixels(glow));
}

// The size repeats the one CampaignFadePixels fills; change both together, or the buffer no longer
// fits the texture.
std::shared_ptr<engine::Texture2D> InterfaceArt::CampaignFade()
{
    return MakeTexture("Campaign preview fade", 2, 80, CampaignFadePixels());
}

// Here too the 64 x 64 must agree with the loops in HomeCampaignShadePixels.
std::shared_ptr<engine::Texture2D> InterfaceArt::HomeCampaignShade()
{
    return MakeTexture("Home campaign shade", 64, 64, HomeCampaignShadePixels());
}
