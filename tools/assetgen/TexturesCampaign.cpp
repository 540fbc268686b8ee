// Campaign artwork: planets and the crossing satellite, the themed block sheet and its chamber
// mask and the Nexus system atlas (the boss sprites have a file of their own).
#include "tools/assetgen/TexturesAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::art {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

glm::vec4 Over(glm::vec4 under, glm::vec3 color, float a)
{
    a = std::clamp(a, 0.0f, 1.0f);
    return glm::vec4(Mix(glm::vec3(under), color, a), under.a + a * (1.0f - under.a));
}
} // namespace

// `which` indexes `tones` unchecked, so it must be 0, 1 or 2. It also picks the noise seed, the
// band stretch and whether craters are drawn.
Canvas Planet(int which)
{
    static const glm::vec3 tones[3][2] = {
        { { 0.55f, 0.3f, 0.16f }, { 0.95f, 0.62f, 0.35f } }, // copper giant
        { { 0.4f, 0.06f, 0.08f }, { 1.0f, 0.35f, 0.28f } },  // crimson world
        { { 0.55f, 0.45f, 0.18f }, { 1.0f, 0.88f, 0.5f } },  // golden moon
    };
    Canvas canvas(256, 256);
    float seed = 40.0f + static_cast<float>(which) * 9.0f;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        // Scales so the planet's edge lies at r = 1. The canvas border is then at about 1.087,
        // which leaves a thin margin for the atmosphere.
        glm::vec2 p = (uv - 0.5f) / 0.46f;
        float r = glm::length(p);
        float disc = Fill(r - 1.0f, 0.02f);
        float atmosphere = Glow(r - 1.0f, 0.05f) * (1.0f - disc);
        // Height of a unit sphere above this pixel, so (p, z) serves as the surface normal.
        // Outside the disc 1 - r * r is negative, and without the max the square root would give
        // NaN.
        float z = std::sqrt(std::max(0.0f, 1.0f - r * r));
        // A higher frequency in y than in x squeezes the noise into horizontal bands, strongest
        // for planet 0.
        float bands = Fbm(glm::vec2(p.x * 1.5f, p.y * (which == 0 ? 7.0f : 3.0f)), seed, 5);
        glm::vec3 c = Mix(tones[which][0], tones[which][1], bands);
        // The light comes from the upper left, towards the viewer. Facing it head on gives 1.1;
        // surfaces turned away past a dot product of about -0.29 go fully black.
        float light = std::clamp(0.25f + 0.85f * glm::dot(glm::vec3(p, z), glm::normalize(glm::vec3(-0.5f, 0.4f, 0.75f))), 0.0f, 1.2f);
        c *= light;
        if (which == 2) { // craters
            // Splits the face into cells a quarter of the radius wide. The hash decides per cell
            // whether it holds a crater, so every pixel of a cell agrees.
            glm::vec2 cell = glm::floor(p * 4.0f);
            glm::vec2 f = p * 4.0f - cell - 0.5f;
            if (Hash(cell.x, cell.y, seed) > 0.5f)
                c *= 1.0f - 0.35f * Fill(glm::length(f) - 0.25f, 0.05f);
        }
        return glm::vec4(c * disc + tones[which][1] * atmosphere, std::max(disc, atmosphere * 0.8f));
    });
    return canvas;
}

Canvas CrossingSatellite(int)
{
    Canvas canvas(256, 128);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        // x spans -1..1 and y -0.5..0.5 on the 2:1 canvas, so one unit is 128 pixels on both axes
        // and the lens stays round.
        glm::vec2 p((uv.x - 0.5f) * 2.0f, (uv.y - 0.5f));
        glm::vec4 out(0.0f);
        // Solar panels on both sides, the body in the middle, a lens in front (+x).
        for (float side : { -1.0f, 1.0f }) {
            float panel = BoxDistance(p, { side * 0.58f, 0.0f }, { 0.34f, 0.2f });
            if (panel < 0.01f) {
                float cells = std::exp(-std::abs(std::fmod(std::abs(p.x) * 12.0f, 1.0f) - 0.5f) * 12.0f);
                out = Over(out, Mix(glm::vec3(0.08f, 0.16f, 0.4f), glm::vec3(0.3f, 0.55f, 1.0f), cells * 0.5f), Fill(panel, 0.008f));
            }
        }
        // Draw order matters from here: the strut crosses the panels, the body hides its middle,
        // and the lens goes on last, centred on the body's right edge.
        float strut = BoxDistance(p, { 0.0f, 0.0f }, { 0.9f, 0.02f });
        out = Over(out, glm::vec3(0.5f), Fill(strut, 0.006f));
        float body = BoxDistance(p, { 0.0f, 0.0f }, { 0.2f, 0.3f }, 0.06f);
        out = Over(out, Mix(glm::vec3(0.55f, 0.5f, 0.42f), glm::vec3(0.85f, 0.75f, 0.55f), uv.y), Fill(body, 0.008f));
        float lens = glm::length(p - glm::vec2(0.2f, 0.0f)) - 0.07f;
        out = Over(out, glm::vec3(1.0f, 0.35f, 0.2f), Fill(lens, 0.01f));
        return out;
    });
    return canvas;
}

Canvas BlockArtwork(int)
{
    // 4 columns (maximum health 2..5) by 10 rows (collection arenas, arena 0 at the top).
    Canvas canvas(384, 480);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        int col = std::min(3, static_cast<int>(uv.x * 4.0f));
        // Rows count down from the top while uv.y grows upwards: uv.y = 0.95 is row 0. At uv.y = 0
        // the product is 10, which the min brings back to the last row.
        int row = std::min(9, static_cast<int>((1.0f - uv.y) * 10.0f));
        const Theme& t = Themes()[static_cast<size_t>(row)];
        glm::vec2 cell(uv.x * 4.0f - static_cast<float>(col), uv.y * 10.0f - std::floor(uv.y * 10.0f));
        glm::vec2 p = cell - 0.5f;
        float frame = BoxDistance(p, { 0.0f, 0.0f }, { 0.47f, 0.44f }, 0.08f);
        // The 6 by 3 scale offsets the 96 by 48 pixel cell, so the grain is equally coarse both
        // ways. The column and row offsets give each cell a different patch of noise.
        float stone = Fbm(cell * glm::vec2(6.0f, 3.0f) + glm::vec2(static_cast<float>(col) * 5.0f, static_cast<float>(row) * 3.0f), 70.0f, 4);
        glm::vec3 c = Mix(t.Grid * 1.5f, t.Grid * 3.2f + glm::vec3(0.05f), stone);
        c += t.Accent * std::exp(-std::abs(frame + 0.02f) * 90.0f) * (0.6f + 0.15f * static_cast<float>(col));
        // Heavier tiers carry more rivets.
        for (int k = 0; k <= col; ++k) {
            // Spreads col + 1 rivets evenly about the centre: for col = 1, x is -0.25 and 0.25,
            // drawn at -0.2 and 0.2.
            float x = (static_cast<float>(k) + 0.5f) / static_cast<float>(col + 1) - 0.5f;
            c += t.Accent * Fill(glm::length((p - glm::vec2(x * 0.8f, -0.3f)) * glm::vec2(1.0f, 2.0f)) - 0.05f, 0.02f) * 0.7f;
        }
        return glm::vec4(c, Fill(frame, 0.01f));
    });
    return canvas;
}

// Uses the same canvas size and 4 by 10 grid as BlockArtwork, so the two must change together for
// the mask to line up. The row has no influence: each column repeats the same chambers all the way
// down.
Canvas BlockChambers(int)
{
    Canvas canvas(384, 480);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        int col = std::min(3, static_cast<int>(uv.x * 4.0f));
        glm::vec2 cell(uv.x * 4.0f - static_cast<float>(col), uv.y * 10.0f - std::floor(uv.y * 10.0f));
        glm::vec2 p = cell - 0.5f;
        float m = 0.0f;
        // One chamber per point of maximum health, 2 in the first column to 5 in the last.
        int chambers = col + 2;
        for (int k = 0; k < chambers; ++k) {
            float x = (static_cast<float>(k) + 0.5f) / static_cast<float>(chambers) - 0.5f;
            // Chamber width shrinks with the count, keeping gaps between them. With two, the
            // centres are at -0.205 and 0.205 and each is 0.3 wide. The max merges them into one
            // mask.
            m = std::max(m, Fill(BoxDistance(p, { x * 0.82f, 0.08f }, { 0.3f / static_cast<float>(chambers), 0.16f }, 0.03f), 0.015f));
        }
        return glm::vec4(m, m, m, 1.0f);
    });
    return canvas;
}

Canvas NexusAtlas(int)
{
    // Regions in a 1254 x 1254 reference space with y from the top: generator, core, armour plate.
    constexpr float S = 627.0f / 1254.0f;
    Canvas canvas(627, 627);
    // Turns a top-down pixel rectangle into uv with its origin at the bottom left. The generator,
    // y 173 and height 290, starts at (1254 - 463) / 1254, about 0.631.
    auto region = [](glm::vec4 r) {
        return glm::vec4(r.x / 1254.0f, (1254.0f - r.y - r.w) / 1254.0f, r.z / 1254.0f, r.w / 1254.0f);
    };
    // These rectangles do not overlap, so the order of the tests below does not matter. If they
    // are moved to overlap, the earlier test wins.
    const glm::vec4 generator = region({ 51, 173, 524, 290 }), core = region({ 686, 57, 508, 512 }), plate = region({ 187, 651, 274, 580 });
    (void)S;
    glm::vec3 cyan(0.12f, 0.94f, 1.0f), amber(1.0f, 0.55f, 0.2f);
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        auto local = [&](glm::vec4 r) { return glm::vec2((uv.x - r.x) / r.z, (uv.y - r.y) / r.w); };
        auto inside = [](glm::vec2 l) { return l.x >= 0.0f && l.x <= 1.0f && l.y >= 0.0f && l.y <= 1.0f; };
        glm::vec2 g = local(generator), c = local(core), a = local(plate);
        if (inside(g)) {
            glm::vec2 p = g - 0.5f;
            float d = BoxDistance(p, { 0, 0 }, { 0.47f, 0.42f }, 0.08f);
            glm::vec3 col = Mix(glm::vec3(0.1f, 0.12f, 0.15f), glm::vec3(0.3f, 0.34f, 0.4f), Fbm(g * 8.0f, 201.0f, 3));
            col += amber * std::exp(-std::abs(d + 0.03f) * 60.0f) * 0.8f;
            col += amber * 1.5f * Fill(glm::length((p - glm::vec2(0.0f, -0.05f)) * glm::vec2(1.0f, 1.8f)) - 0.12f, 0.02f);
            return glm::vec4(col, Fill(d, 0.01f));
        }
        if (inside(c)) {
            glm::vec2 p = c - 0.5f;
            float r = glm::length(p);
            glm::vec3 col = Mix(glm::vec3(1.0f), cyan, Smooth(0.0f, 0.3f, r)) * (1.2f - r);
            col += cyan * std::exp(-std::abs(r - 0.38f) * 60.0f);
            // Twelve spokes around the core. Adding 6 shifts the angle term from -6..6 to 0..12,
            // because fmod keeps the sign of a negative input and would misplace the spokes on
            // half the circle. Smooth fades them out near the centre.
            col += cyan * 0.5f * std::exp(-std::abs(std::fmod(std::atan2(p.y, p.x) / Pi * 6.0f + 6.0f, 1.0f) - 0.5f) * 20.0f) * Smooth(0.2f, 0.35f, r);
            return glm::vec4(col, Fill(r - 0.46f, 0.01f));
        }
        if (inside(a)) {
            glm::vec2 p = a - 0.5f;
            float d = BoxDistance(p, { 0, 0 }, { 0.45f, 0.47f }, 0.1f);
            glm::vec3 col = Mix(glm::vec3(0.16f, 0.19f, 0.24f), glm::vec3(0.45f, 0.5f, 0.56f), Fbm(a * glm::vec2(4.0f, 8.0f), 202.0f, 3));
            col += cyan * std::exp(-std::abs(d + 0.04f) * 50.0f) * 0.5f;
            // Six glowing lines across the plate, at a.y = 1/12, 3/12 and so on up to 11/12.
            col += cyan * 0.4f * std::exp(-std::abs(std::fmod(a.y * 6.0f, 1.0f) - 0.5f) * 30.0f);
            return glm::vec4(col, Fill(d, 0.01f));
        }
        return glm::vec4(0.0f);
    });
    return canvas;
}

} // namespace assetgen::art
