// The ten themed boss sprites. Each boss is an opaque figure with its own silhouette, drawn from
// signed distances on a 256 x 224 canvas: the presentation shows the sprite 1.8 court units wide
// (wider for the first five worlds) and 0.83 of its height, standing on a pivot 12 % above its
// lower edge at the machine's paddle line. The canvas is a little wider than tall so that the
// figure's top stays below the top end of the court opening; everything sits inside a margin of
// the canvas so no edge cuts the figure.
#include "tools/assetgen/TexturesAssets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::art {

namespace {

using glm::vec2;
using glm::vec3;

constexpr int CanvasWidth = 256;
constexpr int CanvasHeight = 224;
// Figure units: x spans -1..1 across the canvas, y is 0 on the pivot line and grows upward at
// the same scale as x.
constexpr float Aspect = float(CanvasHeight) / float(CanvasWidth);
constexpr float Pixel = 2.0f / float(CanvasWidth);

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float Capsule(vec2 p, vec2 a, vec2 b, float r) { return SegmentDistance(p, a, b) - r; }
float Ellipse(vec2 p, vec2 c, vec2 radii)
{
    const vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }
float Blend(float a, float b, float k)
{
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
// Distance to a convex polygon given counter-clockwise (negative inside).
template <size_t N> float Polygon(vec2 p, const std::array<vec2, N>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}
// A thin line's glow, for engraved seams and lit trims.
float Line(float distance, float width) { return Fill(std::abs(distance) - width, Pixel); }

// What a boss draws at a point: the silhouette's distance, the body colour there, and light that
// the body gives off (eyes, cores, runes) on top of its shading.
struct Sample {
    float Distance;
    vec3 Body;
    vec3 Light;
};

Sample Sentinel(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    float d = BoxDistance(p, { 0.0f, 0.8f }, { 0.44f, 0.44f }, 0.16f);
    d = Union(d,
        Polygon(
            m, std::array<vec2, 4> { vec2(0.38f, 0.2f), vec2(0.94f, 0.34f), vec2(0.86f, 0.86f), vec2(0.4f, 1.02f) }));
    d = Union(d, BoxDistance(p, { 0.0f, 0.1f }, { 0.92f, 0.12f }, 0.06f));
    d = Union(d, Capsule(p, { 0.0f, 1.2f }, { 0.0f, 1.34f }, 0.035f));
    d = Union(d, Circle(p, { 0.0f, 1.36f }, 0.06f));
    vec3 body = Mix(vec3(0.2f, 0.25f, 0.31f), vec3(0.42f, 0.5f, 0.58f), Smooth(0.0f, 1.3f, p.y));
    vec3 light(0.0f);
    // Shoulder pylons darker, with vents.
    if (m.x > 0.46f && p.y > 0.2f) {
        body *= 0.72f;
        light += accent * 0.9f * Line(std::fmod(p.y + 10.0f, 0.14f) - 0.07f, 0.012f) * Smooth(0.5f, 0.56f, m.x)
            * Smooth(0.84f, 0.78f, m.x);
    }
    // The visor band with its single eye.
    const float visor = BoxDistance(p, { 0.0f, 0.84f }, { 0.33f, 0.065f }, 0.04f);
    body = Mix(body, vec3(0.02f, 0.04f, 0.06f), Fill(visor, Pixel));
    light += accent * 1.4f * Fill(visor + 0.025f, Pixel);
    light += vec3(1.0f) * Fill(Ellipse(p, { 0.0f, 0.84f }, { 0.1f, 0.045f }), Pixel);
    // Armour seams and the chest core.
    light -= vec3(0.12f) * Line(m.x - 0.46f, 0.006f) * Smooth(0.22f, 0.3f, p.y);
    light += accent * 1.2f * Line(Circle(p, { 0.0f, 0.48f }, 0.12f), 0.014f);
    light += accent * 0.8f * Fill(Circle(p, { 0.0f, 0.48f }, 0.06f), Pixel);
    light += accent * 0.9f * Line(p.y - 0.1f, 0.012f) * Smooth(0.9f, 0.8f, m.x);
    light += accent * 1.6f * Fill(Circle(p, { 0.0f, 1.36f }, 0.035f), Pixel);
    return { d, body, light };
}

Sample Vortex(vec2 p, vec3 accent)
{
    const vec2 c(0.0f, 0.68f);
    float d = Ellipse(p, c, { 0.94f, 0.46f });
    d = Union(d, Circle(p, { 0.0f, 0.74f }, 0.42f));
    for (float side : { -1.0f, 1.0f })
        d = Union(d, Circle(p, { side * 0.74f, 1.16f }, 0.1f));
    const vec2 q = (p - c) / vec2(1.0f, 0.55f);
    const float r = glm::length(q);
    const float angle = std::atan2(q.y, q.x);
    // Two spiral arms wound toward the centre.
    const float arms = 0.5f + 0.5f * std::sin(2.0f * angle + 9.0f * std::log(std::max(r, 0.02f)));
    vec3 body = Mix(vec3(0.13f, 0.07f, 0.26f), vec3(0.36f, 0.22f, 0.58f), arms);
    vec3 light = accent * 0.7f * std::pow(arms, 6.0f) * Smooth(0.15f, 0.5f, r);
    // The eye of the storm: a dark core ringed with light, one pupil.
    const float core = Circle(p, { 0.0f, 0.74f }, 0.2f);
    body = Mix(body, vec3(0.02f, 0.0f, 0.05f), Fill(core, Pixel));
    light += (accent * 1.5f + vec3(0.3f)) * Line(core, 0.018f);
    light += vec3(1.0f, 0.9f, 1.0f) * Fill(Ellipse(p, { 0.0f, 0.74f }, { 0.05f, 0.11f }), Pixel);
    for (float side : { -1.0f, 1.0f })
        light += vec3(0.9f, 0.8f, 1.0f) * Fill(Circle(p, { side * 0.74f, 1.16f }, 0.05f), Pixel);
    return { d, body, light };
}

Sample Titan(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    float d = BoxDistance(p, { 0.0f, 0.56f }, { 0.54f, 0.46f }, 0.1f);
    d = Union(d, BoxDistance(m, { 0.36f, 1.12f }, { 0.1f, 0.22f }, 0.02f));
    d = Union(d, BoxDistance(p, { 0.0f, 1.06f }, { 0.19f, 0.12f }, 0.04f));
    d = Union(d, Capsule(m, { 0.5f, 0.84f }, { 0.76f, 0.42f }, 0.12f));
    d = Union(d, BoxDistance(m, { 0.78f, 0.26f }, { 0.17f, 0.2f }, 0.07f));
    vec3 body = Mix(vec3(0.22f, 0.19f, 0.17f), vec3(0.46f, 0.4f, 0.34f), Smooth(0.0f, 1.3f, p.y));
    vec3 light(0.0f);
    // Riveted plates and hazard stripes along the belly.
    light -= vec3(0.12f) * Line(std::fmod(p.y + 10.0f, 0.3f) - 0.15f, 0.006f) * Smooth(0.56f, 0.5f, m.x);
    const float stripes = Smooth(0.45f, 0.55f, 0.5f + 0.5f * std::sin((p.x + p.y) * 28.0f));
    light += accent * 0.45f * stripes * Fill(BoxDistance(p, { 0.0f, 0.18f }, { 0.5f, 0.06f }), Pixel);
    // The reactor heart, the furnace eyes and the glowing stack mouths.
    const float heart = Circle(p, { 0.0f, 0.6f }, 0.19f);
    body = Mix(body, vec3(0.06f, 0.03f, 0.01f), Fill(heart, Pixel));
    light += accent * 1.8f * Fill(heart + 0.05f, Pixel) + vec3(1.0f, 0.9f, 0.6f) * Fill(heart + 0.11f, Pixel);
    light += accent * 1.2f * Line(heart, 0.012f);
    light += accent * 1.8f * Fill(BoxDistance(m, { 0.08f, 1.07f }, { 0.055f, 0.025f }), Pixel);
    light += accent * 1.4f * Fill(BoxDistance(m, { 0.36f, 1.31f }, { 0.08f, 0.025f }), Pixel);
    light += accent * 0.7f * Line(BoxDistance(m, { 0.78f, 0.26f }, { 0.17f, 0.2f }, 0.07f) + 0.05f, 0.01f);
    return { d, body, light };
}

// Pixel Prime: a figure of square blocks, a row of the bitmap per line from the top. '#' body,
// 'e' an eye, '.' empty.
Sample PixelPrimeBoss(vec2 p, vec3 accent)
{
    static const char* rows[] = {
        "..#.........#..",
        "...#.......#...",
        "..###########..",
        ".##.#######.##.",
        ".###ee###ee###.",
        "###############",
        "#.###########.#",
        "#.#.........#.#",
        "...##.....##...",
        ".###.......###.",
    };
    constexpr int Columns = 15, Rows = 10;
    constexpr float Cell = 0.124f, Top = 1.3f;
    const float gx = (p.x + Cell * Columns / 2.0f) / Cell, gy = (Top - p.y) / Cell;
    auto at = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= Columns || row >= Rows)
            return '.';
        return rows[row][col];
    };
    const int col = int(std::floor(gx)), row = int(std::floor(gy));
    const char kind = at(col, row);
    // Signed distance to the figure's outline: outside, to the nearest filled block; inside, to
    // the nearest empty one, so neighbouring blocks join into one solid body.
    const bool filled = kind != '.';
    float d = 1.0f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if ((at(col + dx, row + dy) != '.') != filled) {
                const vec2 centre(
                    -Cell * Columns / 2.0f + (float(col + dx) + 0.5f) * Cell, Top - (float(row + dy) + 0.5f) * Cell);
                d = std::min(d, BoxDistance(p, centre, vec2(Cell * 0.5f)));
            }
    if (filled)
        d = -d;
    const vec2 f(gx - std::floor(gx), gy - std::floor(gy));
    // Each block bevelled: lit on top and left, shaded bottom and right.
    const float bevel = (f.y < 0.16f || f.x < 0.16f) ? 1.25f : (f.y > 0.84f || f.x > 0.84f) ? 0.6f : 1.0f;
    vec3 body = Mix(vec3(0.16f, 0.24f, 0.05f), vec3(0.3f, 0.42f, 0.08f), float(Rows - row) / float(Rows)) * bevel;
    vec3 light(0.0f);
    if (kind == 'e') {
        body = vec3(0.05f);
        light += vec3(1.0f) * Fill(BoxDistance(f, vec2(0.5f), vec2(0.3f)), 0.05f) + accent;
    }
    if (kind == '#' && (row == 5))
        light += accent * 0.5f * (0.5f + 0.5f * std::sin(float(col) * 1.7f));
    return { d, body, light };
}

Sample Guardian(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    float d = Circle(p, { 0.0f, 0.86f }, 0.4f);
    d = Blend(d, BoxDistance(p, { 0.0f, 0.38f }, { 0.3f, 0.34f }, 0.14f), 0.12f);
    // Antlers of branches.
    float branches = Capsule(m, { 0.22f, 1.12f }, { 0.56f, 1.36f }, 0.05f);
    branches = Union(branches, Capsule(m, { 0.44f, 1.26f }, { 0.78f, 1.2f }, 0.04f));
    branches = Union(branches, Capsule(m, { 0.56f, 1.36f }, { 0.6f, 1.44f }, 0.035f));
    d = Blend(d, branches, 0.05f);
    // Roots spreading along the ground.
    float roots = Capsule(m, { 0.2f, 0.2f }, { 0.62f, 0.04f }, 0.075f);
    roots = Union(roots, Capsule(m, { 0.6f, 0.04f }, { 0.93f, -0.04f }, 0.05f));
    roots = Union(roots, Capsule(m, { 0.3f, 0.36f }, { 0.7f, 0.38f }, 0.05f));
    roots = Union(roots, Capsule(m, { 0.7f, 0.38f }, { 0.88f, 0.56f }, 0.04f));
    d = Blend(d, roots, 0.08f);
    const float bark = Fbm(vec2(p.x * 14.0f, p.y * 3.0f), 311.0f, 3);
    vec3 body = Mix(vec3(0.16f, 0.11f, 0.07f), vec3(0.36f, 0.26f, 0.16f), bark);
    // A mossy crown over the head.
    const float moss = Smooth(0.02f, -0.04f, Circle(p, { 0.0f, 0.9f }, 0.4f)) * Smooth(0.72f, 0.86f, p.y);
    body = Mix(body, vec3(0.12f, 0.36f, 0.22f) * (0.7f + 0.6f * Fbm(p * 12.0f, 312.0f, 3)), moss);
    vec3 light(0.0f);
    // Jade veins, two eyes and a glowing heart knot.
    light
        += accent * 0.9f * Line(Fbm(vec2(p.x * 3.0f, p.y * 6.0f), 313.0f, 3) - 0.5f, 0.012f) * Smooth(0.9f, 0.5f, p.y);
    for (float side : { -1.0f, 1.0f })
        light += (accent * 1.4f + vec3(0.3f)) * Fill(Ellipse(p, { side * 0.15f, 0.82f }, { 0.075f, 0.045f }), Pixel);
    light += accent * 1.2f * Fill(Circle(p, { 0.0f, 0.44f }, 0.07f), Pixel);
    return { d, body, light };
}

Sample Sphinx(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    // The sun disc behind the head, with rays.
    const vec2 s = p - vec2(0.0f, 0.86f);
    const float rays = 0.08f * std::pow(std::max(0.0f, std::cos(12.0f * std::atan2(s.y, s.x))), 6.0f);
    float d = glm::length(s) - (0.58f + rays);
    // The headdress spreading to the shoulders, the paws in front.
    d = Union(d,
        Polygon(m,
            std::array<vec2, 5> {
                vec2(0.0f, 0.12f), vec2(0.66f, 0.12f), vec2(0.62f, 0.42f), vec2(0.3f, 1.08f), vec2(0.0f, 1.16f) }));
    d = Union(d, BoxDistance(p, { 0.0f, 0.08f }, { 0.94f, 0.1f }, 0.06f));
    const bool disc = glm::length(s) > 0.6f || p.y > 1.1f;
    vec3 body = disc ? vec3(0.62f, 0.42f, 0.12f)
                     : Mix(vec3(0.1f, 0.18f, 0.46f), vec3(0.78f, 0.6f, 0.2f),
                         Smooth(0.4f, 0.6f, 0.5f + 0.5f * std::sin(p.y * 40.0f)));
    vec3 light(0.0f);
    if (disc)
        light += accent * 0.5f * Smooth(0.56f, 0.7f, glm::length(s));
    // The face under the headdress.
    const float face = Polygon(
        m, std::array<vec2, 4> { vec2(0.0f, 0.42f), vec2(0.16f, 0.44f), vec2(0.22f, 0.9f), vec2(0.0f, 0.94f) });
    body = Mix(body, vec3(0.72f, 0.52f, 0.26f), Fill(face, Pixel));
    for (float side : { -1.0f, 1.0f }) {
        const float eye = Ellipse(p, { side * 0.1f, 0.76f }, { 0.065f, 0.028f });
        body = Mix(body, vec3(0.04f), Fill(eye - 0.012f, Pixel));
        light += (accent * 1.4f + vec3(0.4f)) * Fill(eye + 0.004f, Pixel);
    }
    light += accent * 1.0f * Line(BoxDistance(p, { 0.0f, 0.08f }, { 0.94f, 0.1f }, 0.06f) + 0.035f, 0.01f);
    light += accent * 1.2f * Fill(Circle(p, { 0.0f, 1.02f }, 0.05f), Pixel); // the uraeus jewel
    return { d, body, light };
}

Sample Colossus(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    // A hunched giant: broad shoulders over a narrow waist, arms hanging to fists on the ground.
    float d = Ellipse(p, { 0.0f, 0.78f }, { 0.66f, 0.3f });
    d = Blend(d,
        Polygon(m, std::array<vec2, 4> { vec2(0.0f, 0.08f), vec2(0.3f, 0.08f), vec2(0.52f, 0.74f), vec2(0.0f, 0.8f) }),
        0.08f);
    d = Union(d, Capsule(m, { 0.58f, 0.8f }, { 0.78f, 0.3f }, 0.13f));
    d = Union(d, BoxDistance(m, { 0.8f, 0.17f }, { 0.15f, 0.15f }, 0.06f));
    d = Blend(d, BoxDistance(p, { 0.0f, 1.08f }, { 0.17f, 0.15f }, 0.06f), 0.06f);
    // One horn whole, one broken off; boulders grown into the shoulders.
    d = Union(d, Capsule(p, { -0.12f, 1.16f }, { -0.36f, 1.42f }, 0.05f));
    d = Union(d, Capsule(p, { 0.12f, 1.16f }, { 0.22f, 1.27f }, 0.055f));
    d = Union(d, Polygon(p, std::array<vec2, 3> { vec2(-0.7f, 0.84f), vec2(-0.4f, 0.98f), vec2(-0.58f, 1.14f) }));
    d = Union(d, Polygon(p, std::array<vec2, 3> { vec2(0.44f, 0.98f), vec2(0.72f, 0.86f), vec2(0.66f, 1.12f) }));
    const float stone = Fbm(p * 6.0f, 331.0f, 4);
    vec3 body = Mix(vec3(0.2f, 0.17f, 0.17f), vec3(0.46f, 0.4f, 0.38f), stone);
    vec3 light(0.0f);
    // Molten cracks through the stone, a furnace in the chest and ember eyes.
    const float crack = Fbm(p * 2.2f + vec2(7.0f, 3.0f), 332.0f, 4);
    light += accent * 1.2f * Line(crack - 0.5f, 0.01f);
    for (float side : { -1.0f, 1.0f })
        light += (accent * 1.3f + vec3(0.5f, 0.3f, 0.2f))
            * Fill(BoxDistance(p, { side * 0.07f, 1.1f }, { 0.045f, 0.02f }), Pixel);
    const float chest = Polygon(m, std::array<vec2, 3> { vec2(0.0f, 0.38f), vec2(0.16f, 0.66f), vec2(0.0f, 0.7f) });
    body = Mix(body, vec3(0.08f, 0.02f, 0.02f), Fill(chest, Pixel));
    light += accent * 1.4f * Fill(chest + 0.03f, Pixel);
    return { d, body, light };
}

Sample Kraken(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    // The mantle, pointed at its crown.
    float d = Ellipse(p, { 0.0f, 0.86f }, { 0.38f, 0.44f });
    d = Blend(d, Polygon(m, std::array<vec2, 3> { vec2(0.0f, 0.9f), vec2(0.3f, 1.0f), vec2(0.0f, 1.44f) }), 0.06f);
    // Tentacles: three per side, each a chain of shrinking capsules along a curl.
    float arms = 1.0f;
    for (int k = 0; k < 3; ++k) {
        // Each arm leaves the mantle downward and outward, then curls back up at its tip.
        vec2 prev(0.12f + 0.08f * float(k), 0.58f - 0.06f * float(k));
        float a = -1.2f + 0.35f * float(k);
        const float length = 0.1f - 0.012f * float(k);
        for (int j = 1; j <= 9; ++j) {
            const float t = float(j) / 9.0f;
            a += 0.28f + 0.1f * float(k);
            const vec2 next = prev + vec2(std::cos(a), std::sin(a)) * length;
            arms = Union(arms, Capsule(m, prev, next, 0.1f * (1.0f - 0.65f * t)));
            prev = next;
        }
    }
    d = Blend(d, arms, 0.05f);
    vec3 body = Mix(vec3(0.05f, 0.2f, 0.24f), vec3(0.16f, 0.46f, 0.48f), Smooth(0.2f, 1.3f, p.y));
    vec3 light(0.0f);
    light += accent * 0.5f * Line(std::sin(p.y * 30.0f + std::sin(p.x * 8.0f)), 0.1f) * Smooth(0.5f, 0.7f, p.y)
        * Fill(d + 0.04f, Pixel);
    // Suckers along the arms.
    const vec2 cell = glm::floor(m / 0.09f);
    const vec2 f = m / 0.09f - cell - 0.5f;
    light += accent * 0.6f * Fill(glm::length(f) - 0.22f, 0.08f) * Smooth(0.48f, 0.4f, p.y) * Fill(arms + 0.02f, Pixel);
    for (float side : { -1.0f, 1.0f }) {
        const float eye = Circle(p, { side * 0.17f, 0.74f }, 0.085f);
        body = Mix(body, vec3(0.9f, 0.85f, 0.4f), Fill(eye, Pixel));
        body = Mix(body, vec3(0.02f), Fill(Ellipse(p, { side * 0.17f, 0.74f }, { 0.02f, 0.065f }), Pixel));
        light += accent * 0.8f * Line(eye, 0.01f);
    }
    return { d, body, light };
}

Sample Archon(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    // A pointed hood over a robe that widens to the ground, and a ring of runes around the head.
    float hood = std::max(Circle(m, { -0.34f, 0.8f }, 0.6f), p.y - 1.38f);
    hood = std::max(hood, 0.5f - p.y);
    const float robe = Polygon(
        m, std::array<vec2, 4> { vec2(0.0f, -0.04f), vec2(0.72f, -0.04f), vec2(0.3f, 0.9f), vec2(0.0f, 0.9f) });
    const float ringD = std::abs(Circle(p, { 0.0f, 0.86f }, 0.6f)) - 0.045f;
    float d = Union(Union(hood, robe), ringD);
    vec3 body = Mix(vec3(0.14f, 0.14f, 0.26f), vec3(0.34f, 0.36f, 0.54f), Smooth(0.0f, 1.3f, p.y));
    vec3 light(0.0f);
    if (ringD < 0.0f && hood > 0.0f && robe > 0.0f) {
        body = vec3(0.5f, 0.56f, 0.7f);
        const float angle = std::atan2(p.y - 0.86f, p.x);
        light += accent * 1.2f * Smooth(0.6f, 0.9f, std::abs(std::sin(angle * 9.0f)));
    }
    // The dark face in the hood with two eyes; rune lines down the robe.
    const float face = Ellipse(p, { 0.0f, 0.92f }, { 0.2f, 0.24f });
    body = Mix(body, vec3(0.02f, 0.02f, 0.05f), Fill(face, Pixel));
    for (float side : { -1.0f, 1.0f })
        light += (accent * 1.6f + vec3(0.4f)) * Fill(Ellipse(p, { side * 0.08f, 0.94f }, { 0.045f, 0.02f }), Pixel);
    const float runes
        = Line(std::fmod(p.y + 10.0f, 0.16f) - 0.08f, 0.01f) * Smooth(0.09f, 0.07f, m.x) * Smooth(0.7f, 0.62f, p.y);
    light += accent * 1.1f * runes;
    light += accent * 0.8f * Line(robe + 0.04f, 0.008f) * Smooth(0.7f, 0.6f, p.y);
    return { d, body, light };
}

Sample Undefeated(vec2 p, vec3 accent)
{
    const vec2 m(std::abs(p.x), p.y);
    // The helmet, its cheek guards, a crest of plumes and the shield wall of the shoulders.
    float d = Circle(p, { 0.0f, 0.76f }, 0.44f);
    d = Union(d, BoxDistance(m, { 0.3f, 0.46f }, { 0.16f, 0.26f }, 0.08f));
    const float crest
        = Cut(Ellipse(p, { 0.0f, 1.06f }, { 0.74f, 0.36f }), Ellipse(p, { 0.0f, 0.92f }, { 0.6f, 0.32f }));
    d = Union(d, std::max(crest, 0.96f - p.y));
    d = Union(d, BoxDistance(p, { 0.0f, 0.12f }, { 0.94f, 0.13f }, 0.07f));
    vec3 body = Mix(vec3(0.36f, 0.22f, 0.1f), vec3(0.78f, 0.52f, 0.26f), Smooth(0.0f, 1.1f, p.y));
    vec3 light(0.0f);
    if (crest < 0.0f && p.y > 0.96f) {
        body = Mix(vec3(0.5f, 0.08f, 0.06f), vec3(0.8f, 0.18f, 0.1f),
            0.5f + 0.5f * std::sin(std::atan2(p.y - 0.92f, p.x) * 60.0f));
    }
    // The T of the visor, with eyes burning inside it.
    const float visor
        = Union(BoxDistance(p, { 0.0f, 0.72f }, { 0.26f, 0.045f }), BoxDistance(p, { 0.0f, 0.56f }, { 0.05f, 0.16f }));
    body = Mix(body, vec3(0.03f, 0.02f, 0.01f), Fill(visor, Pixel));
    for (float side : { -1.0f, 1.0f })
        light += (accent * 1.5f + vec3(0.4f)) * Fill(Ellipse(p, { side * 0.15f, 0.72f }, { 0.06f, 0.024f }), Pixel);
    // Rivets along the shield wall and laurel leaves at its ends.
    const float rivet = Circle(vec2(std::fmod(p.x + 10.05f, 0.2f) - 0.1f, p.y), { 0.0f, 0.12f }, 0.025f);
    light += accent * 0.8f * Fill(rivet, Pixel) * Smooth(0.86f, 0.8f, m.x);
    for (int k = 0; k < 4; ++k) {
        const vec2 at(0.48f + 0.1f * float(k), 0.3f + 0.09f * float(k));
        light += vec3(0.45f, 0.6f, 0.15f) * Fill(Ellipse(m, at, { 0.06f, 0.025f }), Pixel);
    }
    light += accent * 0.7f * Line(Circle(p, { 0.0f, 0.76f }, 0.44f) + 0.04f, 0.008f) * Smooth(0.76f, 0.8f, p.y);
    return { d, body, light };
}

} // namespace

Canvas BossSprite(int bossIndex)
{
    const Theme& t = Themes()[static_cast<size_t>(bossIndex)];
    Canvas canvas(CanvasWidth, CanvasHeight);
    const float seed = 100.0f + static_cast<float>(bossIndex) * 17.0f;
    canvas.Each([&](vec2 uv, glm::vec4) {
        const vec2 p((uv.x - 0.5f) * 2.0f, (uv.y - 0.12f) * 2.0f * Aspect);
        Sample s {};
        switch (bossIndex) {
        case 0:
            s = Sentinel(p, t.Accent);
            break;
        case 1:
            s = Vortex(p, t.Accent);
            break;
        case 2:
            s = Titan(p, t.Accent);
            break;
        case 3:
            s = PixelPrimeBoss(p, t.Accent);
            break;
        case 4:
            s = Guardian(p, t.Accent);
            break;
        case 5:
            s = Sphinx(p, t.Accent);
            break;
        case 6:
            s = Colossus(p, t.Accent);
            break;
        case 7:
            s = Kraken(p, t.Accent);
            break;
        case 8:
            s = Archon(p, t.Accent);
            break;
        default:
            s = Undefeated(p, t.Accent);
            break;
        }
        const float cover = Fill(s.Distance, Pixel);
        if (cover <= 0.0f)
            return glm::vec4(0.0f);
        // Light from above, a little surface grain, an accent rim just inside the edge and a dark
        // outline on the edge itself so the figure stands out from any court.
        vec3 c = s.Body * (0.75f + 0.35f * Smooth(-0.1f, 1.4f, p.y)) * (0.9f + 0.2f * Fbm(p * 18.0f, seed, 2));
        c += t.Accent * 0.7f * Line(s.Distance + 0.035f, 0.01f);
        c = Mix(c, vec3(0.02f, 0.02f, 0.03f), Smooth(-0.022f, -0.012f, s.Distance));
        c += s.Light;
        return glm::vec4(glm::clamp(c, vec3(0.0f), vec3(1.0f)), cover);
    });
    return canvas;
}

} // namespace assetgen::art
