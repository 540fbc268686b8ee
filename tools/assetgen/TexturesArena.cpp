// Arena backdrops, their own floor surfaces and the sculpted border frames.
#include "tools/assetgen/TexturesAssets.h"

#include <cmath>
#include <numbers>

namespace assetgen::art {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// Court opening of each arena's border artwork (x, y, width, height in UV).
const glm::vec4 Openings[16] = {
    { 0.275f, 0.145f, 0.508f, 0.632f }, { 0.215f, 0.144f, 0.582f, 0.632f }, { 0.226f, 0.144f, 0.539f, 0.634f },
    { 0.21f, 0.145f, 0.583f, 0.632f }, { 0.227f, 0.145f, 0.514f, 0.629f }, { 0.263f, 0.129f, 0.501f, 0.68f },
    { 0.208f, 0.128f, 0.584f, 0.679f }, { 0.217f, 0.128f, 0.574f, 0.678f }, { 0.256f, 0.128f, 0.533f, 0.678f },
    { 0.218f, 0.129f, 0.531f, 0.678f }, { 0.22f, 0.14f, 0.56f, 0.72f }, { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.275f, 0.145f, 0.508f, 0.632f }, { 0.22f, 0.14f, 0.56f, 0.72f }, { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
};

glm::vec3 Motif(int index, glm::vec2 p, glm::vec3 accent, float seed)
{
    // p in backdrop units: x in [-1, 1], y in [-1.5, 1.5].
    glm::vec3 c(0.0f);
    switch (index % 4) {
    case 0: { // circuit grid
        glm::vec2 g = p * 6.0f;
        float lx = std::abs(g.x - std::round(g.x)), ly = std::abs(g.y - std::round(g.y));
        float line = std::exp(-std::min(lx, ly) * 30.0f) * (Hash(std::round(g.x), std::floor(g.y), seed) > 0.55f ? 1.0f : 0.25f);
        c += accent * line * 0.35f;
        break;
    }
    case 1: { // star field and nebula
        float n = Fbm(p * 1.6f, seed, 5);
        c += accent * std::pow(n, 3.0f) * 0.9f;
        glm::vec2 cell = glm::floor(p * 40.0f);
        float star = Hash(cell.x, cell.y, seed + 3.0f);
        if (star > 0.985f)
            c += glm::vec3(0.9f) * (star - 0.985f) * 60.0f;
        break;
    }
    case 2: { // rings
        float r = glm::length(p);
        c += accent * std::exp(-std::abs(std::fmod(r * 5.0f, 1.0f) - 0.5f) * 18.0f) * 0.3f * std::exp(-r * 0.6f);
        break;
    }
    default: { // diagonal energy veins
        float v = Fbm(glm::vec2(p.x + p.y, p.y - p.x) * 2.2f, seed, 4);
        c += accent * std::exp(-std::abs(v - 0.5f) * 40.0f) * 0.8f;
        break;
    }
    }
    return c;
}
} // namespace

Canvas ArenaBackdrop(int themeIndex)
{
    const Theme& t = Themes()[static_cast<size_t>(themeIndex)];
    Canvas canvas(384, 576);
    float seed = static_cast<float>(themeIndex) + 1.0f;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        glm::vec2 p((uv.x - 0.5f) * 2.0f, (uv.y - 0.5f) * 3.0f);
        float r = glm::length(p);
        glm::vec3 base = Mix(t.Grid * 1.4f, glm::vec3(0.01f, 0.015f, 0.03f), Smooth(0.0f, 1.8f, r));
        base += t.Accent * 0.18f * Glow(r - 0.2f, 0.5f);
        base += Motif(themeIndex, p, t.Accent, seed);
        // Perspective floor lines toward the horizon at the top.
        float horizon = 1.15f;
        if (p.y < horizon) {
            float depth = 1.0f / (horizon - p.y + 0.15f);
            float gx = p.x * depth * 2.0f;
            float line = std::exp(-std::abs(gx - std::round(gx)) * 22.0f / depth);
            float gy = std::abs(std::fmod(depth * 3.0f, 1.0f) - 0.5f);
            float cross = std::exp(-gy * 25.0f);
            base += t.Accent * (line + cross) * 0.05f * Smooth(0.0f, 1.0f, horizon - p.y);
        }
        base += t.Accent * 0.25f * Glow(std::abs(p.y - horizon), 0.05f) * Smooth(1.0f, 0.0f, std::abs(p.x));
        // The court's floor: the playing surface shows this middle part of the backdrop, so it is
        // kept dark and quiet, with only faint tiles, for the court's grid, centre ring and
        // impact waves (all drawn in the theme's dark grid tones) to stand out on it.
        const float floorMask
            = Smooth(0.36f, 0.31f, std::abs(uv.x - 0.5f)) * Smooth(0.36f, 0.31f, std::abs(uv.y - 0.5f));
        glm::vec2 tile = glm::vec2(uv.x * 14.6f, uv.y * 21.9f) / 1.1f;
        glm::vec2 f = glm::abs(tile - glm::round(tile));
        const float seam = std::exp(-std::min(0.5f - f.x, 0.5f - f.y) * 60.0f);
        glm::vec3 floor
            = t.Grid * 0.16f + glm::vec3(0.004f, 0.006f, 0.012f) + t.Grid * 0.12f * Fbm(p * 3.0f, seed + 9.0f, 3);
        floor += t.Grid * 0.22f * seam + Motif(themeIndex, p, t.Accent, seed) * 0.12f;
        base = Mix(base, floor, floorMask);
        return glm::vec4(base, 1.0f);
    });
    return canvas;
}

Canvas ArenaSurface(int themeIndex)
{
    const Theme& t = Themes()[static_cast<size_t>(themeIndex)];
    Canvas canvas(384, 576);
    float seed = static_cast<float>(themeIndex) * 3.0f + 11.0f;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        glm::vec2 p((uv.x - 0.5f) * 8.8f, (uv.y - 0.5f) * 13.4f);
        float stone = Fbm(p * 0.9f, seed, 5);
        // A dark floor so the centre ring and impact waves, drawn in the theme's grid tone, read.
        glm::vec3 base = Mix(t.Grid * 0.3f, t.Grid * 0.75f, stone);
        // Inlaid tiles with faint seams.
        glm::vec2 tile = p / 1.1f;
        glm::vec2 f = glm::abs(tile - glm::round(tile));
        float seam = std::exp(-std::min(0.5f - f.x, 0.5f - f.y) * 40.0f);
        base += t.Accent * seam * 0.08f;
        // A recessed groove under the centre ring (radius 1.03) between two faint accent lines.
        const float r = glm::length(p);
        base = Mix(base, glm::vec3(0.01f, 0.012f, 0.02f), Fill(std::abs(r - 1.03f) - 0.07f, 0.02f));
        base += t.Accent * 0.3f * std::exp(-std::abs(std::abs(r - 1.03f) - 0.1f) * 60.0f);
        base += t.Accent * 0.12f * std::exp(-std::abs(p.y) * 12.0f) * Smooth(4.4f, 3.0f, std::abs(p.x))
            * Smooth(1.0f, 1.3f, r);
        return glm::vec4(base, 1.0f);
    });
    return canvas;
}

namespace {

// Theme motifs engraved into the border's plates, by arena: `q` is the point in square texture
// units, `along` runs along the band, `across` from its inner to its outer edge (0..1).
glm::vec3 BorderMotif(int arenaIndex, glm::vec2 q, float along, float across, glm::vec3 accent, float seed)
{
    const float px = 1.0f / 576.0f;
    auto line = [&](float d, float w) { return Fill(std::abs(d) - w, px); };
    switch (arenaIndex) {
    case 0:
    case 10:
    case 12: { // circuit traces ending in pads
        const float lane = std::floor(across * 4.0f);
        const float on = Hash(lane, std::floor(along * 10.0f), seed) > 0.35f ? 1.0f : 0.0f;
        const float trace = line(std::fmod(across * 4.0f, 1.0f) - 0.5f, 0.05f) * on;
        const float pad = Fill(glm::length(glm::vec2(std::fmod(along * 10.0f + 20.0f, 1.0f) - 0.5f,
                                   (std::fmod(across * 4.0f, 1.0f) - 0.5f) * 0.6f))
                - 0.12f,
            0.02f);
        return accent * (0.35f * trace + 0.7f * pad * on);
    }
    case 1:
    case 13: { // star specks and a nebula sheen
        const glm::vec2 cell = glm::floor(q * 90.0f);
        const float star
            = Hash(cell.x, cell.y, seed) > 0.965f ? Fill(glm::length(q * 90.0f - cell - 0.5f) - 0.18f, 0.12f) : 0.0f;
        return glm::vec3(0.9f) * star + accent * 0.18f * std::pow(Fbm(q * 5.0f, seed, 4), 2.0f);
    }
    case 2:
    case 11: { // hazard stripes along the inner trim, vents further out
        const float stripe = Smooth(0.4f, 0.6f, 0.5f + 0.5f * std::sin((along + across * 0.12f) * 150.0f));
        const float vents = line(std::fmod(along * 60.0f + 40.0f, 1.0f) - 0.5f, 0.12f) * Smooth(0.5f, 0.55f, across)
            * Smooth(0.85f, 0.8f, across);
        return glm::vec3(0.55f, 0.4f, 0.05f) * stripe * Smooth(0.3f, 0.28f, across) * Smooth(0.1f, 0.12f, across)
            + accent * 0.25f * vents;
    }
    case 3: { // pixel blocks
        const glm::vec2 cell = glm::floor(q * 48.0f);
        const float h = Hash(cell.x, cell.y, seed);
        const glm::vec2 f = q * 48.0f - cell;
        const float square = Fill(std::max(std::abs(f.x - 0.5f), std::abs(f.y - 0.5f)) - 0.36f, 0.03f);
        return accent * square * (h > 0.8f ? 0.6f : h > 0.6f ? 0.18f : 0.0f);
    }
    case 4: { // roots winding along the band
        const float root
            = line(across - 0.5f - 0.18f * std::sin(along * 22.0f) - 0.08f * std::sin(along * 57.0f), 0.02f);
        return glm::vec3(0.3f, 0.2f, 0.1f) * root
            + accent * 0.3f * line(across - 0.5f - 0.18f * std::sin(along * 22.0f), 0.004f);
    }
    case 5: { // bands of glyph cartouches
        const float slot = std::fmod(along * 16.0f + 40.0f, 1.0f);
        const float glyph = Hash(std::floor(along * 16.0f), std::floor(across * 3.0f), seed);
        const float mark = Fill(BoxDistance(glm::vec2(slot, std::fmod(across * 3.0f, 1.0f)), glm::vec2(0.5f),
                                    glm::vec2(0.18f + 0.15f * glyph, 0.08f)),
            0.03f);
        return accent * 0.45f * mark;
    }
    case 6: { // rust streaks and bolted straps
        const float rust = Fbm(glm::vec2(q.x * 40.0f, q.y * 6.0f), seed, 3);
        const float strap = Fill(std::abs(std::fmod(along * 8.0f + 40.0f, 1.0f) - 0.5f) - 0.07f, 0.02f);
        return glm::vec3(0.35f, 0.12f, 0.04f) * Smooth(0.55f, 0.75f, rust) + glm::vec3(0.2f) * strap;
    }
    case 7: { // waves of coral light
        const float wave = line(across - 0.5f - 0.2f * std::sin(along * 30.0f), 0.025f);
        return accent * 0.4f * wave
            + glm::vec3(0.5f, 0.45f, 0.55f) * 0.15f * (0.5f + 0.5f * std::sin(q.x * 120.0f + q.y * 80.0f));
    }
    case 8: { // runes
        const float cell = std::fmod(along * 14.0f + 40.0f, 1.0f);
        const float h = Hash(std::floor(along * 14.0f), 1.0f, seed);
        const float rune
            = std::min(std::abs(cell - 0.5f), std::abs((cell - 0.5f) + (across - 0.5f) * (h > 0.5f ? 1.5f : -1.5f)));
        return accent * 0.7f * Fill(rune - 0.03f, 0.02f) * Smooth(0.3f, 0.35f, across) * Smooth(0.7f, 0.65f, across);
    }
    case 9: { // fluted columns
        const float flute = 0.5f + 0.5f * std::cos(along * 90.0f);
        return glm::vec3(0.25f, 0.16f, 0.08f) * flute * Smooth(0.25f, 0.3f, across) * Smooth(0.75f, 0.7f, across);
    }
    case 14: { // magma veins
        return accent * 0.9f * line(Fbm(q * 7.0f, seed, 4) - 0.5f, 0.004f);
    }
    default: { // ice facets
        const float facet = std::abs(std::fmod(along * 12.0f + across * 2.0f + 40.0f, 1.0f) - 0.5f);
        return accent * 0.3f * Fill(facet - 0.02f, 0.02f) + glm::vec3(0.2f, 0.3f, 0.35f) * Smooth(0.3f, 0.5f, facet);
    }
    }
}

} // namespace

Canvas ArenaBorder(int arenaIndex)
{
    static const int themeOf[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
    const Theme& t = Themes()[static_cast<size_t>(themeOf[arenaIndex])];
    const glm::vec4 o = Openings[arenaIndex];
    const bool extended = arenaIndex < 5 || arenaIndex == 12;
    constexpr int W = 384, H = 576;
    Canvas canvas(W, H);
    const float seed = static_cast<float>(arenaIndex) * 5.0f + 2.0f;
    // Work in square units (the texture's height is 1) so distances are the same both ways.
    const glm::vec2 unit(float(W) / float(H), 1.0f);
    const glm::vec2 centre = glm::vec2(o.x + o.z * 0.5f, o.y + o.w * 0.5f) * unit;
    const glm::vec2 hole = glm::vec2(o.z * 0.5f, o.w * 0.5f) * unit;
    const float px = 1.0f / float(H);
    // The metal: the theme's ground colour raised well above the court's darkness, tinted by
    // its accent, so the frame reads as a sculpted plate and never as smoke.
    const glm::vec3 metal = t.Grid * 1.05f + t.Accent * 0.03f + glm::vec3(0.045f, 0.05f, 0.06f);
    const glm::vec3 dark(0.018f, 0.022f, 0.032f);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        const glm::vec2 q = uv * unit;
        const float inner = BoxDistance(q, centre, hole, 0.008f); // > 0 outside the opening
        const float outerRadius = extended ? 0.07f : 0.025f;
        const float outer = BoxDistance(q, glm::vec2(0.5f) * unit, glm::vec2(0.496f) * unit, outerRadius); // < 0 inside
        if (inner < -0.002f)
            return glm::vec4(0.0f);
        const float cover = Fill(outer, 1.5f * px) * Smooth(-0.002f, 0.0f, inner);
        // Across the band (0 at the opening, 1 at the outer edge) and along it.
        const float across = std::clamp(inner / std::max(inner - outer, 1e-4f), 0.0f, 1.0f);
        const glm::vec2 rel = q - centre;
        const bool side = std::abs(rel.x) - hole.x > std::abs(rel.y) - hole.y;
        const float along = side ? q.y : q.x;
        // Bevelled plates, separated by seams across the band; each lit from the top left.
        const float pitch = extended ? 0.11f : 0.09f;
        const float cell = std::fmod(along / pitch + 100.0f, 1.0f);
        const float seam = Fill(std::abs(cell - 0.5f) - (0.5f - 1.2f * px / pitch), px / pitch);
        const float plateShade = 0.82f + 0.3f * (side ? (rel.x < 0.0f ? 1.0f : 0.55f) : (rel.y > 0.0f ? 1.0f : 0.6f));
        const float grain
            = Fbm(side ? glm::vec2(q.x * 6.0f, q.y * 110.0f) : glm::vec2(q.x * 110.0f, q.y * 6.0f), seed, 3);
        glm::vec3 c = metal * plateShade * (0.88f + 0.24f * grain);
        // Bevel toward the inner and outer edges of the band.
        c *= 0.75f + 0.45f * Smooth(0.0f, 0.18f, across) * Smooth(1.0f, 0.82f, across);
        c += BorderMotif(arenaIndex, q, along, across, t.Accent, seed) * Smooth(0.12f, 0.2f, across)
            * Smooth(0.9f, 0.82f, across);
        c = Mix(c, c * 0.35f, 1.0f - seam);
        // The recessed channel and lit lip along the court opening.
        // A bright lip on the edge, an accent-lit trim beside it, then a dark channel.
        c = Mix(c, t.Accent * 0.55f + metal * 0.6f, Fill(std::abs(inner - 0.009f) - 0.005f, px));
        c += t.Accent * 1.3f * Fill(std::abs(inner - 0.0025f) - 0.002f, px);
        c = Mix(c, dark, Fill(std::abs(inner - 0.019f) - 0.004f, px));
        // A light strip running round the middle of the band with brighter nodes on the seams.
        const float strip = Fill(std::abs(across - 0.55f) * (inner - outer) - 0.003f, px);
        c = Mix(c, t.Accent * 0.95f, strip * 0.85f);
        const float node
            = Fill(glm::length(glm::vec2((cell - 0.5f) * pitch, (across - 0.55f) * (inner - outer))) - 0.009f, px);
        c += t.Accent * 0.9f * node * (1.0f - seam + 0.0f) + t.Accent * 0.5f * node;
        // Rivets near both edges of each plate.
        for (float a : { 0.3f, 0.82f }) {
            const float rivet = glm::length(glm::vec2((cell - 0.5f) * pitch - 0.35f * pitch * (a < 0.5f ? 1.0f : -1.0f),
                                    (across - a) * (inner - outer)))
                - 0.0055f;
            c = Mix(c, metal * 1.8f + glm::vec3(0.08f), Fill(rivet, px));
            c = Mix(c, dark, Fill(std::abs(rivet) - 0.0012f, px) * 0.7f);
        }
        // The dark outer rim with an accent outline.
        c = Mix(c, dark, Smooth(-0.012f, -0.004f, outer));
        c += t.Accent * 0.7f * Fill(std::abs(outer + 0.006f) - 0.0018f, px);
        if (extended) {
            // Ornaments: rings at the four corners and a crest above the court.
            for (float cx : { 0.12f, 0.88f })
                for (float cy : { 0.07f, 0.93f }) {
                    const float d = glm::length(q - glm::vec2(cx, cy) * unit);
                    c = Mix(c, dark, Fill(d - 0.035f, px) * 0.8f);
                    c += t.Accent * Fill(std::abs(d - 0.03f) - 0.004f, px);
                    c += t.Accent * 0.8f * Fill(d - 0.01f, px);
                }
            const float crest = SegmentDistance(
                q, glm::vec2(centre.x - 0.09f, (o.y + o.w) + 0.06f), glm::vec2(centre.x + 0.09f, (o.y + o.w) + 0.06f));
            c = Mix(c, dark, Fill(crest - 0.014f, px));
            c += t.Accent * 1.2f * Fill(crest - 0.006f, px);
        }
        return glm::vec4(glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)), cover);
    });
    return canvas;
}

} // namespace assetgen::art
