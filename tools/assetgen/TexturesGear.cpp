// Paddle and ball artwork. Paddles fill the body band of the paddle layout (and, for the crystal
// paddle, its three decoration rectangles); balls fill the disc their catalog row names.
#include "tools/assetgen/TexturesAssets.h"

#include <cmath>
#include <numbers>

namespace assetgen::art {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

// The row number of a Gear in Paddles is the paddle index used everywhere below, both for its
// colours and its shape.
struct Gear {
    const char* Id;
    glm::vec3 Accent;
};
// Row order is a contract: PaddleShape switches on the index (rows 0 to 13 have a case, row 14
// falls to the default), and PaddleArtwork treats row 1 as the crystal layout. Moving a row gives
// its name and accent to another silhouette.
const Gear Paddles[15] = {
    { "Plasma", { 0.12f, 0.94f, 1.0f } }, { "Crystal", { 0.65f, 0.36f, 1.0f } }, { "Forge", { 1.0f, 0.43f, 0.12f } },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f } }, { "QuietPlace", { 0.2f, 1.0f, 0.7f } }, { "AreiasDeRa", { 1.0f, 0.67f, 0.2f } },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f } }, { "MareAbissal", { 0.21f, 1.0f, 0.84f } }, { "GrimorioArcano", { 0.67f, 0.82f, 1.0f } },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f } }, { "AuroraIon", { 0.169f, 0.996f, 0.733f } },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f } }, { "HorizonteNebular", { 0.45f, 0.48f, 1.0f } },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f } }, { "PrismaBoreal", { 0.23f, 0.95f, 0.89f } },
};
// Circle packs the disc as centre x, centre y and radius, all as fractions of the square canvas
// with y up. A radius of 0.32 on the 256 pixel canvas is about 82 pixels.
struct Ball {
    const char* Id;
    glm::vec3 Accent;
    glm::vec3 Circle;
};
// BallArtwork seeds its noise from the row number and gives row 1 the flames, so reordering rows
// changes the pictures.
const Ball Balls[15] = {
    { "Plasma", { 0.12f, 0.85f, 1.0f }, { 0.496f, 0.505f, 0.32f } },
    { "Fire", { 1.0f, 0.3f, 0.045f }, { 0.5f, 0.48f, 0.294f } },
    { "Toxic", { 0.65f, 0.36f, 1.0f }, { 0.485f, 0.495f, 0.32f } },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f }, { 0.5f, 0.5f, 0.3f } },
    { "QuietPlace", { 0.27f, 1.0f, 0.64f }, { 0.498f, 0.501f, 0.35f } },
    { "AreiasDeRa", { 1.0f, 0.67f, 0.2f }, { 0.5f, 0.5f, 0.39f } },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f }, { 0.5f, 0.5f, 0.39f } },
    { "MareAbissal", { 0.21f, 1.0f, 0.84f }, { 0.5f, 0.5f, 0.39f } },
    { "GrimorioArcano", { 0.67f, 0.82f, 1.0f }, { 0.5f, 0.5f, 0.39f } },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f }, { 0.5f, 0.5f, 0.39f } },
    { "AuroraIon", { 0.169f, 0.996f, 0.733f }, { 0.5f, 0.5f, 0.348f } },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f }, { 0.5f, 0.5f, 0.348f } },
    { "HorizonteNebular", { 0.45f, 0.48f, 1.0f }, { 0.5f, 0.5f, 0.344f } },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f }, { 0.5f, 0.5f, 0.344f } },
    { "PrismaBoreal", { 0.23f, 0.95f, 0.89f }, { 0.5f, 0.5f, 0.344f } },
};
} // namespace

// The index must be 0 to 14; it is used unchecked, here and in the functions below.
const char* PaddleArtworkId(int index) { return Paddles[index].Id; }
const char* BallArtworkId(int index) { return Balls[index].Id; }

namespace {

// A paddle's look at a point of its body, in court units: x across -0.9..0.9, y -0.14..0.14.
struct PaddleSample {
    float Distance; // the silhouette, negative inside
    glm::vec3 Body; // the material there
    glm::vec3 Light; // what glows on top of it
};

// Draws a stroke along the zero contour of any signed value, reaching `width` to each side, so the
// stroke is twice `width` across. With width 0.006 and soft 0.0039 it is solid up to 0.0021 and
// gone at 0.0099. A width below `soft` would never reach full strength.
float Line(float distance, float width, float soft) { return Fill(std::abs(distance) - width, soft); }
float Union(float a, float b) { return std::min(a, b); }
// Like Union, but fills the crease where the shapes meet. Once the distances differ by k or more,
// h clamps to 0 or 1 and the plain minimum comes back; where they are equal the result is k / 4
// lower. k must not be zero.
float SmoothUnion(float a, float b, float k)
{
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
// Distance to a rhombus of half extents h centred on c.
float Rhombus(glm::vec2 p, glm::vec2 c, glm::vec2 h)
{
    const glm::vec2 q = glm::abs(p - c);
    // The bracket is 0 on the edge and -1 at the centre, with no unit; the smaller half extent
    // brings it back to court units. The result is an approximation: for half extents 0.17 and
    // 0.13 it grows at about 0.88 of the true distance.
    return (q.x / h.x + q.y / h.y - 1.0f) * std::min(h.x, h.y) * 0.7f;
}

// Gives colour and light without masking them by the silhouette; PaddleArtwork does that through
// alpha, so a light may run past the outline here. Light values above 1 are fine too, because the
// caller clamps the sum.
PaddleSample PaddleShape(int index, glm::vec2 p, glm::vec3 accent, float seed)
{
    // Folds the left half onto the right, so an end, notch or fin written once in m appears on
    // both sides. Patterns written in p.x are not mirrored.
    const glm::vec2 m(std::abs(p.x), p.y);
    // About one texel in court units: the body takes 0.9 of 512 pixels, roughly 460, for a length
    // of 1.8. Used as the softness of edges and strokes.
    const float px = 1.8f / 460.0f;
    // The higher frequency in y squeezes the noise vertically, leaving streaks along the paddle.
    const float grain = Fbm(glm::vec2(p.x * 9.0f, p.y * 30.0f), seed, 3);
    const glm::vec3 steel
        = Mix(glm::vec3(0.24f, 0.28f, 0.34f), glm::vec3(0.55f, 0.6f, 0.68f), Smooth(-0.14f, 0.1f, p.y))
        * (0.85f + 0.3f * grain);
    switch (index) {
    case 0: { // plasma blade: tapered points, an energy core between two titanium plates
        // Smooth with its edges reversed falls as x grows: the half height is 0.105 up to x 0.62
        // and tapers to 0.0126 at 0.88.
        const float d = std::max(m.x - 0.88f, std::abs(p.y) - 0.105f * (0.12f + 0.88f * Smooth(0.88f, 0.62f, m.x)));
        glm::vec3 body = steel;
        glm::vec3 light
            = accent * 1.6f * Fill(std::abs(p.y) - 0.022f, px) + glm::vec3(0.8f) * Fill(std::abs(p.y) - 0.008f, px);
        light += accent * 0.4f * Line(m.x - 0.56f, 0.006f, px);
        return { d, body, light };
    }
    case 1: { // cosmic crystal: a faceted prism with star specks
        // The third term slants the corners: at x 0.88 it allows only 0.035 of half height,
        // against 0.125 at x 0.7.
        float d = std::max({ std::abs(p.y) - 0.125f, m.x - 0.88f, (m.x - 0.7f) * 0.5f + std::abs(p.y) - 0.125f });
        // fmod keeps the sign of its first argument, so the added 9 keeps it positive and the
        // pattern unbroken across x 0. The sawtooth runs from -0.15 to 0.15 and gives each 0.3
        // wide facet a slanted divide.
        const float facet = Smooth(-0.01f, 0.01f, p.y - (std::fmod(p.x + 9.0f, 0.3f) - 0.15f) * 0.6f);
        glm::vec3 body = Mix(glm::vec3(0.2f, 0.1f, 0.42f), glm::vec3(0.5f, 0.32f, 0.86f),
            facet * 0.6f + 0.3f * Smooth(-0.12f, 0.12f, p.y));
        // Works in cells 0.025 units wide. The hash picks roughly 7 in 100 of them, and each gets
        // one dot of radius 0.2 cells at its centre.
        const glm::vec2 cell = glm::floor(p * 40.0f);
        float star
            = Hash(cell.x, cell.y, seed) > 0.93f ? Fill(glm::length(p * 40.0f - cell - 0.5f) - 0.2f, 0.1f) : 0.0f;
        // The extra half period in 9.15 puts these lines at multiples of 0.3, exactly where the
        // facet sawtooth jumps.
        glm::vec3 light
            = glm::vec3(1.0f) * star + accent * 0.9f * Line(std::fmod(p.x + 9.15f, 0.3f) - 0.15f, 0.004f, px) * 0.5f;
        return { d, body, light };
    }
    case 2: { // infernal forge: a heavy slab with notched ends and glowing fissures
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.88f, 0.128f }, 0.025f);
        // The maximum with a negated distance cuts a shape away. The notch reaches in from each
        // end to x 0.83.
        d = std::max(d, -BoxDistance(m, { 0.88f, 0.0f }, { 0.05f, 0.035f }));
        // Strokes the contour where the noise equals 0.5, so 0.022 is measured in noise values,
        // not court units. The shifted seed keeps the cracks from following the grain.
        const float crack = Line(Fbm(glm::vec2(p.x * 6.0f, p.y * 10.0f), seed + 3.0f, 4) - 0.5f, 0.022f, px);
        glm::vec3 body = Mix(glm::vec3(0.3f, 0.24f, 0.22f), glm::vec3(0.62f, 0.44f, 0.3f), grain);
        glm::vec3 light = (accent * 1.4f + glm::vec3(0.3f, 0.1f, 0.0f)) * crack;
        light += accent * 0.5f * Line(std::abs(p.y) - 0.045f, 0.004f, px);
        return { d, body, light };
    }
    case 3: { // four energy modules on a spine
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.84f, 0.035f });
        // Centres fall at -0.66, -0.22, 0.22 and 0.66. With a half width of 0.2 that leaves gaps
        // of 0.04, which the spine bridges.
        for (int k = 0; k < 4; ++k)
            d = Union(d, BoxDistance(p, { -0.66f + 0.44f * float(k), 0.0f }, { 0.2f, 0.12f }, 0.035f));
        // Local x inside a module, 0 at its centre. 9.68 is 22 periods of 0.44, so it only keeps
        // the fmod argument positive and the lamps stay centred; change it in whole periods.
        const float module = std::fmod(p.x + 0.88f + 9.68f, 0.44f) - 0.22f;
        glm::vec3 body = Mix(glm::vec3(0.3f, 0.36f, 0.18f), glm::vec3(0.52f, 0.6f, 0.32f), grain);
        glm::vec3 light
            = accent * 1.5f * Fill(BoxDistance(glm::vec2(module, p.y), { 0.0f, 0.0f }, { 0.13f, 0.055f }, 0.015f), px);
        return { d, body, light };
    }
    case 4: { // quiet place: two entwined roots with knots at their ends
        // The two strands are the same wave with opposite signs, so they cross wherever the sine
        // is 0.
        const float a = std::max(std::abs(p.y - 0.055f * std::sin(p.x * 9.0f)) - 0.06f, m.x - 0.8f);
        const float b = std::max(std::abs(p.y + 0.055f * std::sin(p.x * 9.0f)) - 0.06f, m.x - 0.8f);
        float d = SmoothUnion(a, b, 0.03f);
        for (float side : { -1.0f, 1.0f })
            d = SmoothUnion(d, glm::length(p - glm::vec2(side * 0.8f, 0.0f)) - 0.11f, 0.04f);
        glm::vec3 body = Mix(glm::vec3(0.42f, 0.3f, 0.17f), glm::vec3(0.72f, 0.55f, 0.32f),
            Fbm(glm::vec2(p.x * 20.0f, p.y * 6.0f), seed, 3));
        // The second factor keeps the glow 0.015 inside the strands. It tests a and b, not d, so
        // the glow stays out of the blended creases and the outer part of the knots.
        glm::vec3 light
            = accent * 1.2f * Line(p.y - 0.03f * std::sin(p.x * 23.0f), 0.014f, px) * Fill(std::min(a, b) + 0.015f, px);
        return { d, body, light };
    }
    case 5: { // sands of Ra: lapis with stepped ends and a vein of sunlight
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.62f, 0.13f });
        d = Union(d, BoxDistance(p, { 0.0f, 0.0f }, { 0.76f, 0.09f }));
        d = Union(d, BoxDistance(p, { 0.0f, 0.0f }, { 0.88f, 0.05f }));
        glm::vec3 body = Mix(glm::vec3(0.06f, 0.12f, 0.42f), glm::vec3(0.16f, 0.28f, 0.7f), grain);
        const float flecks = Hash(std::floor(p.x * 90.0f), std::floor(p.y * 90.0f), seed) > 0.96f ? 1.0f : 0.0f;
        glm::vec3 light
            = accent * 1.5f * Fill(std::abs(p.y) - 0.018f, px) + glm::vec3(0.9f, 0.75f, 0.3f) * flecks * 0.6f;
        // Adding 0.015 to the distance moves the stroke that far inside the central block's edge.
        light += accent * 0.8f * Line(BoxDistance(p, { 0.0f, 0.0f }, { 0.62f, 0.13f }) + 0.015f, 0.004f, px);
        return { d, body, light };
    }
    case 6: { // last signal: salvaged steel with cut corners, hazard stripes and emergency lights
        // The second term cuts the corners: at full height the cut starts at x 0.78, and at x 0.88
        // only 0.02 of half height remains.
        float d
            = std::max(BoxDistance(p, { 0.0f, 0.0f }, { 0.88f, 0.12f }), (m.x - 0.8f) + std::abs(p.y) - 0.12f + 0.02f);
        const float stripe
            = Smooth(0.45f, 0.55f, 0.5f + 0.5f * std::sin((p.x + p.y) * 40.0f)) * Smooth(0.6f, 0.62f, m.x);
        glm::vec3 body = Mix(steel * 0.8f, glm::vec3(0.7f, 0.55f, 0.1f), stripe);
        const float led = glm::length(glm::vec2(std::fmod(p.x + 9.1f, 0.2f) - 0.1f, p.y)) - 0.022f;
        // The lamps fade out by x 0.58, before the stripes begin at 0.6.
        glm::vec3 light = accent * 1.8f * Fill(led, px) * Smooth(0.58f, 0.55f, m.x);
        return { d, body, light };
    }
    case 7: { // abyssal tide: a shell, domed on top and scalloped below, with a turquoise current
        // The half height shrinks by 0.05 times x squared: at the middle the shell spans y -0.14
        // to 0.10, before the scallops below are cut out.
        float d = std::max(std::abs(p.y + 0.02f) - 0.12f + 0.04f * (p.x * p.x / 0.8f), m.x - 0.88f);
        const float scallop = glm::length(glm::vec2(std::fmod(p.x + 9.0f, 0.18f) - 0.09f, p.y + 0.16f)) - 0.06f;
        d = std::max(d, -scallop);
        glm::vec3 body = Mix(glm::vec3(0.5f, 0.55f, 0.62f), glm::vec3(0.82f, 0.85f, 0.92f),
            0.5f + 0.5f * std::sin(p.x * 30.0f + p.y * 60.0f));
        glm::vec3 light = accent * 1.3f * Line(p.y - 0.035f * std::sin(p.x * 12.0f), 0.012f, px);
        return { d, body, light };
    }
    case 8: { // arcane grimoire: an old wooden staff with silver-bound orbs at its ends
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.76f, 0.075f }, 0.03f);
        for (float side : { -1.0f, 1.0f })
            d = Union(d, glm::length(p - glm::vec2(side * 0.76f, 0.0f)) - 0.125f);
        glm::vec3 body = Mix(glm::vec3(0.22f, 0.12f, 0.06f), glm::vec3(0.46f, 0.28f, 0.14f),
            Fbm(glm::vec2(p.x * 30.0f, p.y * 4.0f), seed, 3));
        // The orbs begin at x 0.635, so this switch from wood to silver falls almost on their
        // inner edge.
        if (m.x > 0.64f)
            body = Mix(glm::vec3(0.5f, 0.55f, 0.65f), glm::vec3(0.85f, 0.9f, 1.0f), Smooth(-0.12f, 0.12f, p.y));
        const float rune = Line(std::fmod(p.x + 9.06f, 0.12f) - 0.06f - 0.3f * p.y, 0.006f, px)
            * Smooth(0.04f, 0.03f, std::abs(p.y));
        glm::vec3 light = accent * 1.4f * rune * Smooth(0.6f, 0.55f, m.x);
        light += accent * 1.2f * Fill(glm::length(m - glm::vec2(0.76f, 0.0f)) - 0.045f, px);
        return { d, body, light };
    }
    case 9: { // bronze colosseum: a shield bar with a round boss and laurels at its ends
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.86f, 0.1f }, 0.05f);
        d = Union(d, glm::length(p) - 0.135f);
        for (float side : { -1.0f, 1.0f })
            for (int k = 0; k < 3; ++k) {
                const glm::vec2 c(side * (0.6f + 0.1f * float(k)), 0.08f);
                const glm::vec2 q = p - c;
                // Scaling y by 1.9 before taking the length flattens a circle into a leaf 0.05 by
                // about 0.026.
                d = Union(d, glm::length(q * glm::vec2(1.0f, 1.9f)) - 0.05f);
            }
        glm::vec3 body = Mix(glm::vec3(0.4f, 0.24f, 0.1f), glm::vec3(0.82f, 0.55f, 0.28f), Smooth(-0.14f, 0.12f, p.y));
        if (p.y > 0.09f && m.x > 0.55f)
            body = glm::vec3(0.35f, 0.5f, 0.14f);
        glm::vec3 light = accent * 1.0f * Line(glm::length(p) - 0.09f, 0.01f, px);
        const float rivet = glm::length(glm::vec2(std::fmod(p.x + 9.1f, 0.2f) - 0.1f, p.y + 0.04f)) - 0.016f;
        // The two fades keep rivets away from the boss and the rounded ends.
        light += glm::vec3(1.0f, 0.85f, 0.55f) * Fill(rivet, px) * Smooth(0.2f, 0.24f, m.x) * Smooth(0.82f, 0.78f, m.x);
        return { d, body, light };
    }
    case 10: { // ion aurora: a slim glass bar with swept fins
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.74f, 0.06f }, 0.03f);
        // A wedge from x 0.56 to 0.88 whose half height grows outward from 0 to 0.13.
        const float fin = std::max({ m.x - 0.88f, 0.56f - m.x, std::abs(p.y) - 0.13f * Smooth(0.56f, 0.88f, m.x) });
        d = Union(d, fin);
        glm::vec3 body = Mix(glm::vec3(0.1f, 0.22f, 0.3f), glm::vec3(0.32f, 0.5f, 0.6f), Smooth(-0.1f, 0.1f, p.y));
        glm::vec3 light = accent * 1.2f * Line(p.y - 0.03f * std::sin(p.x * 10.0f + 1.0f), 0.01f, px);
        light += glm::vec3(0.5f, 0.4f, 1.0f) * 0.8f * Line(p.y + 0.02f * std::sin(p.x * 14.0f), 0.006f, px);
        return { d, body, light };
    }
    case 11: { // solar eclipse: a golden bar around a dark disc with a burning corona
        float d = BoxDistance(p, { 0.0f, 0.0f }, { 0.88f, 0.065f }, 0.03f);
        d = Union(d, glm::length(p) - 0.138f);
        glm::vec3 body = Mix(glm::vec3(0.5f, 0.34f, 0.08f), glm::vec3(0.95f, 0.75f, 0.3f), Smooth(-0.07f, 0.07f, p.y));
        body = Mix(body, glm::vec3(0.03f, 0.02f, 0.02f), Fill(glm::length(p) - 0.095f, px));
        // The ring spans radii 0.095 to 0.115, so it starts where the dark disc ends. The disc is
        // painted into the body first and the corona is added as light.
        glm::vec3 light = (accent * 1.6f + glm::vec3(0.3f)) * Line(glm::length(p) - 0.105f, 0.01f, px);
        light += accent * 0.9f * Fill(std::abs(p.y) - 0.012f, px) * Smooth(0.14f, 0.16f, m.x);
        return { d, body, light };
    }
    case 12: { // nebular horizon: a bow whose ends rise like the edge of a world
        // The centre line rises from -0.05 in the middle to 0.04 at x 0.9. Shading and glow below
        // measure from this curve, so they bend with the bar.
        const float curve = -0.05f + 0.09f * (p.x * p.x) / 0.81f;
        float d = std::max(std::abs(p.y - curve) - 0.07f, m.x - 0.88f);
        glm::vec3 body
            = Mix(glm::vec3(0.12f, 0.1f, 0.34f), glm::vec3(0.36f, 0.3f, 0.7f), Smooth(-0.06f, 0.06f, p.y - curve));
        const glm::vec2 cell = glm::floor(p * 50.0f);
        const float star = Hash(cell.x, cell.y, seed) > 0.95f ? 1.0f : 0.0f;
        glm::vec3 light = accent * 1.4f * Line(p.y - curve - 0.035f, 0.007f, px) + glm::vec3(0.9f) * star * 0.7f;
        return { d, body, light };
    }
    case 13: { // red obsidian: volcanic plates with a jagged crest and gold filaments
        // A triangle wave between 0.085 and 0.125: peaks at multiples of 0.2, valleys halfway
        // between.
        const float teeth = 0.085f + 0.04f * std::abs(std::fmod(p.x + 9.0f, 0.2f) - 0.1f) / 0.1f;
        float d = std::max({ p.y - teeth, -p.y - 0.12f, m.x - 0.88f });
        glm::vec3 body = Mix(glm::vec3(0.05f, 0.04f, 0.05f), glm::vec3(0.2f, 0.16f, 0.2f), grain);
        const float magma = Line(Fbm(glm::vec2(p.x * 5.0f, p.y * 12.0f), seed + 1.0f, 4) - 0.5f, 0.01f, px);
        glm::vec3 light = accent * 1.6f * magma + glm::vec3(1.0f, 0.8f, 0.3f) * 0.8f * Line(p.y + 0.05f, 0.004f, px);
        return { d, body, light };
    }
    default: { // boreal prism: a chain of ice facets
        // Starts larger than the distances met on the body, so the first facet replaces it. Facets
        // are 0.34 wide but 0.24 apart, so neighbours overlap by 0.1.
        float d = 1.0f;
        for (int k = 0; k < 7; ++k)
            d = Union(d, Rhombus(p, { -0.72f + 0.24f * float(k), 0.0f }, { 0.17f, 0.13f }));
        d = Union(d, BoxDistance(p, { 0.0f, 0.0f }, { 0.8f, 0.04f }));
        glm::vec3 body = Mix(glm::vec3(0.3f, 0.55f, 0.66f), glm::vec3(0.75f, 0.94f, 1.0f),
            Smooth(-0.1f, 0.1f, p.y + 0.5f * (std::fmod(p.x + 9.0f, 0.24f) - 0.12f)));
        // The lines fall midway between facet centres, which is also where the tilt of the body
        // shading jumps back.
        glm::vec3 light = accent * 0.9f * Line(std::fmod(p.x + 9.12f, 0.24f) - 0.12f, 0.004f, px);
        return { d, body, light };
    }
    }
}

} // namespace

// Paints one paddle by turning each pixel into court units, asking PaddleShape for its sample and
// layering rim, outline and light on the body. Pixels outside the silhouette stay transparent.
Canvas PaddleArtwork(int index)
{
    const Gear& g = Paddles[index];
    // With y up, the crystal's band covers 0.12 to 0.68 and leaves room for the decorations above
    // it, which start at 0.74. The other bands are centred, 0.22 to 0.78.
    const bool crystal = index == 1;
    // The body band of the paddle layout, in UV; the body's court size is 1.8 x 0.28.
    const glm::vec2 bodyMin(0.05f, crystal ? 0.12f : 0.22f), bodySize(0.9f, 0.56f);
    const glm::vec2 bodyCentre = bodyMin + bodySize * 0.5f;
    const glm::vec4 decorations[3]
        = { { 0.1f, 0.74f, 0.12f, 0.22f }, { 0.44f, 0.76f, 0.12f, 0.2f }, { 0.78f, 0.74f, 0.12f, 0.22f } };
    Canvas canvas(512, 128);
    const float seed = static_cast<float>(index) * 7.0f + 5.0f;
    // Must match the px in PaddleShape, so that outline and details are equally soft.
    const float px = 1.8f / 460.0f;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        // For example, uv.x 0.275 gives (0.275 - 0.5) / 0.9 * 1.8 = -0.45.
        const glm::vec2 p((uv.x - bodyCentre.x) / bodySize.x * 1.8f, (uv.y - bodyCentre.y) / bodySize.y * 0.28f);
        glm::vec4 out(0.0f);
        if (std::abs(p.x) < 0.9f && std::abs(p.y) < 0.14f) {
            const PaddleSample s = PaddleShape(index, p, g.Accent, seed);
            const float body = Fill(s.Distance, px);
            if (body > 0.0f) {
                // Lit from above, an accent rim inside the edge and a dark outline on it.
                glm::vec3 c = s.Body * (0.95f + 0.4f * Smooth(-0.14f, 0.14f, p.y));
                c += g.Accent * 0.9f * Line(s.Distance + 0.012f, 0.004f, px);
                // Order matters from here: the dark outline covers the outer side of the rim, and
                // the light is added last so the outline does not dim it.
                c = Mix(c, glm::vec3(0.02f, 0.025f, 0.035f), Smooth(-0.008f, -0.003f, s.Distance));
                c += s.Light;
                // Coverage goes into alpha alone; the colour is not multiplied by it.
                out = glm::vec4(glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)), body);
            }
        }
        if (crystal)
            for (auto& r : decorations) {
                const glm::vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
                // Scales the decoration rectangle to -1..1, so the diamond below fits it whatever
                // its proportions; it fades out at 0.96, just inside the border.
                const glm::vec2 q((uv.x - c.x) / (r.z * 0.5f), (uv.y - c.y) / (r.w * 0.5f));
                const float diamond = std::abs(q.x) + std::abs(q.y);
                const float a = Fill(diamond - 0.9f, 0.06f);
                if (a > 0.0f) {
                    const float facet = q.x > 0.0f ? 1.0f : 0.7f;
                    const glm::vec3 col
                        = Mix(g.Accent * 0.8f * facet, glm::vec3(1.0f), Smooth(0.9f, 0.0f, diamond) * 0.6f);
                    out = glm::vec4(Mix(glm::vec3(out), col, a), std::max(out.a, a));
                }
            }
        return out;
    });
    return canvas;
}

// Paints one ball in units of its own radius, so the shading is the same for any disc size. The
// square canvas keeps the disc round.
Canvas BallArtwork(int index)
{
    const Ball& b = Balls[index];
    Canvas canvas(256, 256);
    float seed = static_cast<float>(index) * 11.0f + 3.0f;
    glm::vec2 centre(b.Circle.x, b.Circle.y);
    float radius = b.Circle.z;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        glm::vec2 p = (uv - centre) / radius; // unit disc
        float r = glm::length(p);
        float disc = Fill(r - 1.0f, 0.02f);
        // Starts at 0.5 on the rim and drops to about 0.18 at 1.12 radii; the last factor keeps it
        // out of the disc.
        float halo = Glow(r - 1.0f, 0.12f) * 0.5f * (1.0f - disc);
        // The swirl turns the disc by an angle that grows toward the rim; sampling the noise on
        // the turned plane (not on the polar angle) keeps it seamless all the way round.
        const float turn = r * 2.4f;
        const glm::vec2 q(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn));
        float swirl = Fbm(q * 2.2f + glm::vec2(5.0f), seed, 4);
        glm::vec3 core = Mix(glm::vec3(1.0f), b.Accent, Smooth(0.0f, 0.8f, r));
        glm::vec3 c = core * (0.6f + 0.7f * swirl);
        // A bright ring just inside the rim, strongest at 0.92 and down to about a third 0.04
        // away.
        c += b.Accent * std::exp(-std::abs(r - 0.92f) * 25.0f) * 0.8f;
        if (index == 1) // fire: flickering tongues upward
            c += glm::vec3(1.0f, 0.5f, 0.1f) * Smooth(0.3f, 1.0f, Fbm(glm::vec2(p.x * 3.0f, p.y * 2.0f - 1.0f), seed, 3)) * 0.6f;
        return glm::vec4(Mix(b.Accent * halo * 2.0f, c, disc), std::max(disc, halo));
    });
    return canvas;
}

} // namespace assetgen::art
