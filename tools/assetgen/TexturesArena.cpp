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
        glm::vec3 base = Mix(t.Grid * 0.9f, t.Grid * 2.2f, stone);
        // Inlaid tiles with glowing seams.
        glm::vec2 tile = p / 1.1f;
        glm::vec2 f = glm::abs(tile - glm::round(tile));
        float seam = std::exp(-std::min(0.5f - f.x, 0.5f - f.y) * 40.0f);
        base += t.Accent * seam * 0.22f;
        float ring = std::exp(-std::abs(glm::length(p) - 1.4f) * 12.0f);
        base += t.Accent * ring * 0.3f;
        base += t.Accent * 0.35f * std::exp(-std::abs(p.y) * 9.0f) * Smooth(4.4f, 3.0f, std::abs(p.x));
        return glm::vec4(base, 1.0f);
    });
    return canvas;
}

Canvas ArenaBorder(int arenaIndex)
{
    static const int themeOf[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15 };
    const Theme& t = Themes()[static_cast<size_t>(themeOf[arenaIndex])];
    glm::vec4 o = Openings[arenaIndex];
    bool extended = arenaIndex < 5 || arenaIndex == 12;
    Canvas canvas(384, 576);
    float seed = static_cast<float>(arenaIndex) * 5.0f + 2.0f;
    glm::vec2 centre(o.x + o.z * 0.5f, o.y + o.w * 0.5f);
    glm::vec2 hole(o.z * 0.5f, o.w * 0.5f);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        float inner = BoxDistance(uv, centre, hole, 0.01f); // > 0 outside the opening
        float outerRadius = extended ? 0.08f : 0.03f;
        float outer = BoxDistance(uv, { 0.5f, 0.5f }, { 0.495f, 0.495f }, outerRadius);
        if (inner < -0.002f)
            return glm::vec4(0.0f);
        float plate = Fill(outer, 0.004f);
        float metal = Fbm(uv * glm::vec2(18.0f, 27.0f), seed, 3);
        glm::vec3 base = Mix(glm::vec3(0.05f, 0.06f, 0.08f), t.Grid * 1.6f + glm::vec3(0.06f), metal);
        // Bevel: lighter near the opening, darker toward the outside.
        base *= 0.7f + 0.6f * Glow(inner, 0.05f);
        float lip = std::exp(-std::abs(inner - 0.006f) * 260.0f);
        base += t.Accent * lip * 1.2f;
        float outline = std::exp(-std::abs(outer + 0.012f) * 300.0f);
        base += t.Accent * outline * 0.6f;
        if (extended) {
            // Ornaments: rings at the four corners and a crest above the court.
            for (float cx : { 0.12f, 0.88f })
                for (float cy : { 0.07f, 0.93f }) {
                    float d = glm::length(uv - glm::vec2(cx, cy));
                    base += t.Accent * std::exp(-std::abs(d - 0.045f) * 200.0f) * 0.9f;
                }
            float crest = SegmentDistance(uv, { centre.x - 0.12f, o.y + o.w + 0.06f }, { centre.x + 0.12f, o.y + o.w + 0.06f });
            base += t.Accent * std::exp(-crest * 180.0f) * 0.8f;
        }
        float ticks = std::exp(-std::abs(std::fmod(uv.y * 40.0f, 1.0f) - 0.5f) * 30.0f) * Smooth(0.04f, 0.0f, std::abs(inner - 0.03f));
        base += t.Accent * ticks * 0.25f;
        return glm::vec4(base, plate);
    });
    return canvas;
}

} // namespace assetgen::art
