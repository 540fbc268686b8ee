// Writes the court's artwork: the arena backdrops ("Arenas/<artwork>"), the floors of the arenas
// that have their own ("Surfaces/<id>"), the sculpted border frames with their open court
// ("Borders/<artwork>"), the ball faces ("Balls/<artwork>") and the paddle artwork
// ("Paddles/<artwork>", laid out as "Paddles/Layout" says). Neon on dark, procedural and
// deterministic: the same build always writes the same bytes.
#include "tools/assetgen/AssetGen.h"

#include "engine/core/Files.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Paints every picture from formulas and small tables, without reading any source image. Generate
// walks the tables in order; for each row a painter sizes a Picture and hands Fill a shading
// lambda, which is called once per pixel, and Write encodes the result as a PNG. Colours are plain
// floats that may pass 1 while layers of light are added, and are clamped only when Fill stores
// them. One seed counter runs through all three tables, so the order of rows and loops is part of
// the output.
struct Rgb {
    float r, g, b;
};
Rgb operator*(Rgb c, float k) { return { c.r * k, c.g * k, c.b * k }; }
Rgb operator+(Rgb a, Rgb b) { return { a.r + b.r, a.g + b.g, a.b + b.b }; }
// t is not clamped, so callers keep it within 0 to 1; outside that range the result overshoots a
// or b.
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rises from 0 at e0 to 1 at e1 with flat ends, and stays at 0 or 1 beyond them. e0 and e1 must
// differ, or the division breaks down. Smooth(0.94, 1.0, 0.97) has t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x)
{
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// A repeatable hash of a lattice point, in [0, 1).
float Hash(int x, int y, int seed)
{
    // The casts make the arithmetic unsigned, so negative coordinates and overflow wrap in a
    // defined way and hash the same everywhere.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only 24 bits are kept because a float holds them exactly; dividing by 2^24 then stays below
    // 1 without rounding up to it.
    return float((h ^ (h >> 16)) & 0xFFFFFFu) / float(0x1000000);
}
// Blends the hashes of the four lattice points around (x, y). The eased weights sx and sy flatten
// out at the lattice points, which hides the cell edges, and floor rather than truncation keeps
// cells the same size below zero.
float Noise(float x, float y, int seed)
{
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed),
          d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// RGBA8 picture, row 0 at the top as image files store it.
struct Picture {
    int width, height;
    std::vector<std::uint8_t> pixels;
    Picture(int w, int h)
        : width(w)
        , height(h)
        , pixels(size_t(w) * size_t(h) * 4, 0)
    {
    }
    // (u, v) texture coordinates of a pixel's centre, v upward.
    template <typename F> void Fill(F shade)
    {
        // Rows are stored downward while v runs upward, hence the flip: with 128 rows, row 0 gets
        // v = 0.996 and row 127 gets v = 0.004. Alpha starts opaque for each pixel, so a shader
        // that ignores it paints a solid picture.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                float u = (float(x) + 0.5f) / float(width);
                float v = 1.0f - (float(row) + 0.5f) / float(height);
                float alpha = 1.0f;
                Rgb c = shade(u, v, alpha);
                std::uint8_t* p = &pixels[(size_t(row) * size_t(width) + size_t(x)) * 4];
                // Clamping before the conversion matters, since a sum such as 1.3 would not fit in
                // a byte; it saturates to 255 instead.
                p[0] = std::uint8_t(std::lround(Clamp01(c.r) * 255.0f));
                p[1] = std::uint8_t(std::lround(Clamp01(c.g) * 255.0f));
                p[2] = std::uint8_t(std::lround(Clamp01(c.b) * 255.0f));
                p[3] = std::uint8_t(std::lround(Clamp01(alpha) * 255.0f));
            }
    }
};

// Receives encoded bytes from the PNG writer; context is the string that Write passes. It appends,
// so the data may arrive in several pieces.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), size_t(size));
}

void Write(const std::filesystem::path& root, const std::string& resource, const Picture& picture)
{
    std::string bytes;
    stbi_write_png_to_func(
        &AppendBytes, &bytes, picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4);
    std::filesystem::path path = root / (resource + ".png");
    // The resource name holds a folder, as in "Balls/Fire", which must exist before the file is
    // written.
    std::filesystem::create_directories(path.parent_path());
    engine::Files::WriteAtomic(path, bytes);
}

struct Theme {
    const char* artwork;
    Rgb accent;
    Rgb grid;
    // Indexes Openings without a bounds check, so it must stay within 0 to 15. It also decides in
    // Generate whether the theme gets a floor.
    int arena; // the first arena index using this artwork (its opening)
};

// One row per distinct artwork id, with the accent and grid colour of the arena that uses it.
const std::array<Theme, 15> Themes { {
    { "Nexus", { 0.12f, 0.94f, 1.0f }, { 0.055f, 0.17f, 0.2f }, 0 },
    { "Cosmos", { 0.62f, 0.4f, 1.0f }, { 0.12f, 0.08f, 0.23f }, 1 },
    { "Reator", { 1.0f, 0.53f, 0.12f }, { 0.2f, 0.12f, 0.045f }, 2 },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f }, { 0.1f, 0.14f, 0.035f }, 3 },
    { "QuietPlace", { 0.2f, 1.0f, 0.7f }, { 0.077f, 0.19f, 0.15f }, 4 },
    { "AreiasDeRa", { 1.0f, 0.67f, 0.2f }, { 0.23f, 0.15f, 0.07f }, 5 },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f }, { 0.16f, 0.17f, 0.2f }, 6 },
    { "MareAbissal", { 0.21f, 1.0f, 0.84f }, { 0.075f, 0.2f, 0.22f }, 7 },
    { "GrimorioArcano", { 0.67f, 0.82f, 1.0f }, { 0.17f, 0.16f, 0.23f }, 8 },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f }, { 0.23f, 0.14f, 0.08f }, 9 },
    { "AuroraIon", { 0.169f, 0.996f, 0.733f }, { 0.09f, 0.16f, 0.24f }, 10 },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f }, { 0.09f, 0.16f, 0.24f }, 11 },
    { "HorizonteNebular", { 0.45f, 0.48f, 1.0f }, { 0.12f, 0.09f, 0.27f }, 13 },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f }, { 0.24f, 0.07f, 0.065f }, 14 },
    { "PrismaBoreal", { 0.23f, 0.95f, 0.89f }, { 0.08f, 0.22f, 0.24f }, 15 },
} };

// The court opening of each arena's border texture, as the border frames map it.
const std::array<std::array<float, 4>, 16> Openings { {
    { 0.275f, 0.145f, 0.508f, 0.632f },
    { 0.215f, 0.144f, 0.582f, 0.632f },
    { 0.226f, 0.144f, 0.539f, 0.634f },
    { 0.21f, 0.145f, 0.583f, 0.632f },
    { 0.227f, 0.145f, 0.514f, 0.629f },
    { 0.263f, 0.129f, 0.501f, 0.68f },
    { 0.208f, 0.128f, 0.584f, 0.679f },
    { 0.217f, 0.128f, 0.574f, 0.678f },
    { 0.256f, 0.128f, 0.533f, 0.678f },
    { 0.218f, 0.129f, 0.531f, 0.678f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.275f, 0.145f, 0.508f, 0.632f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
} };

const Rgb Night { 0.018f, 0.029f, 0.057f };

Picture Backdrop(const Theme& t, int seed)
{
    Picture p(320, 480);
    p.Fill([&](float u, float v, float&) {
        // The picture is 2:3, so x spans -1 to 1 and y spans -1.5 to 1.5; equal units on both axes
        // keep the glow and rings round.
        float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 3.0f;
        Rgb c = Mix(Night, t.grid * 1.4f, Smooth(-1.5f, 1.5f, y) * 0.7f);
        // Soft nebula of the accent and a bright core behind the court centre.
        float cloud = Noise(u * 5.0f, v * 7.0f, seed) * 0.6f + Noise(u * 13.0f, v * 19.0f, seed + 1) * 0.4f;
        // Squaring the noise deepens the gaps between clouds: 0.5 adds only 0.04 of the accent,
        // while 1 would add 0.16.
        c = c + t.accent * (0.16f * cloud * cloud);
        float r = std::sqrt(x * x + y * y);
        c = c + t.accent * (0.22f * std::exp(-r * r * 1.6f));
        // Circuit grid with glowing nodes.
        float gx = std::abs(std::fmod(u * 16.0f, 1.0f) - 0.5f), gy = std::abs(std::fmod(v * 24.0f, 1.0f) - 0.5f);
        // gx and gy reach 0.5 at the cell borders, so the lines fall there. The cells are square:
        // 320 / 16 and 480 / 24 are both 20 pixels.
        float line = std::max(Smooth(0.47f, 0.5f, gx), Smooth(0.47f, 0.5f, gy));
        c = c + t.grid * (0.9f * line);
        // Rings around the centre.
        float ring
            = std::exp(-std::pow((r - 0.9f) * 30.0f, 2.0f)) + 0.5f * std::exp(-std::pow((r - 1.6f) * 24.0f, 2.0f));
        // The ring at 0.9 fits inside the width; the one at 1.6 lies beyond the middle of every
        // edge and shows only as arcs in the corners.
        c = c + t.accent * (0.35f * ring);
        // Stars.
        float star = Hash(int(u * 320.0f), int(v * 480.0f), seed + 7);
        // About 0.6 % of the pixels pass, and their brightness grows from 0 at the threshold to
        // almost 0.72.
        if (star > 0.994f)
            c = c + Rgb { 1.0f, 1.0f, 1.0f } * ((star - 0.994f) * 120.0f);
        return c * (1.0f - 0.35f * Smooth(0.6f, 1.6f, r));
    });
    return p;
}

Picture Surface(const Theme& t, int seed)
{
    Picture p(256, 390);
    p.Fill([&](float u, float v, float&) {
        Rgb stone = Mix(Night * 1.4f, t.grid * 1.6f, Noise(u * 9.0f, v * 14.0f, seed));
        float tu = std::fmod(u * 8.0f, 1.0f), tv = std::fmod(v * 12.0f, 1.0f);
        // max(tu, 1 - tu) is 0.5 in the middle of a tile and 1 at both its edges, so one step
        // lights both sides of a seam, about two pixels each on a 32-pixel tile.
        float seam
            = std::max(Smooth(0.94f, 1.0f, std::max(tu, 1.0f - tu)), Smooth(0.94f, 1.0f, std::max(tv, 1.0f - tv)));
        Rgb c = stone + t.accent * (0.22f * seam);
        float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 3.0f;
        c = c + t.accent * (0.12f * std::exp(-(x * x + y * y)));
        return c;
    });
    return p;
}

Picture Border(const Theme& t, int seed)
{
    // An opening is left, bottom, width and height in UV with v upward: the first row spans u
    // 0.275 to 0.783 and v 0.145 to 0.777.
    const auto& o = Openings[size_t(t.arena)];
    Picture p(512, 768);
    p.Fill([&](float u, float v, float& alpha) {
        // Signed distance (in UV) to the court opening; negative inside it.
        float dx = std::max(o[0] - u, u - (o[0] + o[2]));
        float dy = std::max(o[1] - v, v - (o[1] + o[3]));
        // The larger of the two is negative only when both are, that is, inside the rectangle. At
        // (0.5, 0.5) with the first opening, dx is -0.225 and dy is -0.277, so d is -0.225 and the
        // pixel is clear.
        float d = std::max(dx, dy);
        // Outer silhouette: rounded corners and a soft edge, so the frame reads as a sculpture.
        float ex = std::abs(u - 0.5f) * 2.0f, ey = std::abs(v - 0.5f) * 2.0f;
        float corner
            = std::sqrt(std::pow(std::max(ex - 0.86f, 0.0f), 2.0f) + std::pow(std::max(ey - 0.9f, 0.0f), 2.0f));
        // At mid-height on the left and right edges corner reaches 0.14, past 0.13, so the frame
        // fades out just before them. At the middle of the top and bottom it reaches only 0.10,
        // where the fade begins.
        float outer = 1.0f - Smooth(0.10f, 0.13f, corner);
        // Multiplying the two masks lets either one clear a pixel: the court opening or the
        // outside of the silhouette.
        alpha = Smooth(-0.002f, 0.004f, d) * outer;
        float grain = Noise(u * 40.0f, v * 60.0f, seed) * 0.12f;
        Rgb metal = Mix(Rgb { 0.1f, 0.12f, 0.16f }, Rgb { 0.24f, 0.28f, 0.34f }, Clamp01(v * 0.7f + grain + 0.15f));
        metal = Mix(metal, t.grid * 1.8f, 0.35f);
        // Bright accent lip at the opening and a second engraved line further out.
        float lip = std::exp(-std::pow(d / 0.006f, 2.0f));
        float groove = std::exp(-std::pow((d - 0.045f) / 0.004f, 2.0f));
        // Each stud fills one 8 by 8 pixel cell, and about 1.5 % of cells have one. The d limit
        // keeps them outside the groove at 0.045.
        float studs = (Hash(int(u * 64.0f), int(v * 96.0f), seed + 3) > 0.985f && d > 0.07f) ? 0.25f : 0.0f;
        return metal + t.accent * (1.1f * lip + 0.45f * groove + studs);
    });
    return p;
}

struct BallArt {
    const char* artwork;
    Rgb accent;
    // Centre and radius of the disc as fractions of the square picture; 0.39 is about 50 of 128
    // pixels. Centre plus or minus radius must stay within 0 to 1, or the disc is cut off.
    float u, v, radius;
};

const std::array<BallArt, 15> Balls { {
    { "Plasma", { 0.12f, 0.85f, 1.0f }, 0.496f, 0.505f, 0.32f },
    { "Fire", { 1.0f, 0.3f, 0.045f }, 0.5f, 0.48f, 0.294f },
    { "Toxic", { 0.65f, 0.36f, 1.0f }, 0.485f, 0.495f, 0.32f },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f }, 0.5f, 0.5f, 0.3f },
    { "QuietPlace", { 0.27f, 1.0f, 0.64f }, 0.498f, 0.501f, 0.35f },
    { "AreiasDeRa", { 1.0f, 0.67f, 0.2f }, 0.5f, 0.5f, 0.39f },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f }, 0.5f, 0.5f, 0.39f },
    { "MareAbissal", { 0.21f, 1.0f, 0.84f }, 0.5f, 0.5f, 0.39f },
    { "GrimorioArcano", { 0.67f, 0.82f, 1.0f }, 0.5f, 0.5f, 0.39f },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f }, 0.5f, 0.5f, 0.39f },
    { "AuroraIon", { 0.169f, 0.996f, 0.733f }, 0.5f, 0.5f, 0.348f },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f }, 0.5f, 0.5f, 0.348f },
    { "HorizonteNebular", { 0.45f, 0.48f, 1.0f }, 0.5f, 0.5f, 0.344f },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f }, 0.5f, 0.5f, 0.344f },
    { "PrismaBoreal", { 0.23f, 0.95f, 0.89f }, 0.5f, 0.5f, 0.344f },
} };

Picture Ball(const BallArt& b, int seed)
{
    Picture p(128, 128);
    p.Fill([&](float u, float v, float& alpha) {
        float dx = (u - b.u) / b.radius, dy = (v - b.v) / b.radius;
        float r = std::sqrt(dx * dx + dy * dy);
        alpha = 1.0f - Smooth(0.96f, 1.0f, r);
        // A whole multiple of the angle makes three arms that join without a break where atan2
        // jumps from pi to -pi; the r term bends them into a spiral and the seed turns them.
        float swirl = 0.5f + 0.5f * std::sin(std::atan2(dy, dx) * 3.0f + r * 9.0f + float(seed));
        float cells = Noise(dx * 4.0f + 10.0f, dy * 4.0f + 10.0f, seed);
        Rgb core = Mix(Rgb { 1.0f, 1.0f, 1.0f }, b.accent, Smooth(0.0f, 0.55f, r));
        Rgb c = Mix(core, b.accent * 0.45f, Smooth(0.5f, 1.0f, r));
        // Beyond r = 1 the swirl term turns negative, which does not show because alpha is already
        // 0 there.
        return c + b.accent * (0.25f * swirl * (1.0f - r)) + Rgb { 1, 1, 1 } * (0.1f * cells);
    });
    return p;
}

struct PaddleArt {
    const char* artwork;
    Rgb accent;
};

const std::array<PaddleArt, 15> Paddles { {
    { "Plasma", { 0.12f, 0.94f, 1.0f } },
    { "Crystal", { 0.65f, 0.36f, 1.0f } },
    { "Forge", { 1.0f, 0.43f, 0.12f } },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f } },
    { "QuietPlace", { 0.2f, 1.0f, 0.7f } },
    { "AreiasDeRa", { 1.0f, 0.67f, 0.2f } },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f } },
    { "MareAbissal", { 0.21f, 1.0f, 0.84f } },
    { "GrimorioArcano", { 0.67f, 0.82f, 1.0f } },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f } },
    { "AuroraIon", { 0.169f, 0.996f, 0.733f } },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f } },
    { "HorizonteNebular", { 0.45f, 0.48f, 1.0f } },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f } },
    { "PrismaBoreal", { 0.23f, 0.95f, 0.89f } },
} };

Picture Paddle(const PaddleArt& a, int seed)
{
    // The artwork name selects the variant. Its band sits lower, at v 0.12 to 0.68 instead of 0.22
    // to 0.78, which leaves room for the crystals from 0.74 up.
    const bool crystal = std::string(a.artwork) == "Crystal";
    // The body band and crystals where "Paddles/Layout" places them.
    const float bx = 0.05f, by = crystal ? 0.12f : 0.22f, bw = 0.9f, bh = 0.56f;
    const float crystals[3][4]
        = { { 0.1f, 0.74f, 0.12f, 0.22f }, { 0.44f, 0.76f, 0.12f, 0.2f }, { 0.78f, 0.74f, 0.12f, 0.22f } };
    Picture p(512, 128);
    p.Fill([&](float u, float v, float& alpha) {
        // Capsule body: local coordinates in [-1, 1].
        float lx = (u - (bx + bw * 0.5f)) / (bw * 0.5f), ly = (v - (by + bh * 0.5f)) / (bh * 0.5f);
        // Zero along the straight part, then 0 to 1 over the last 9 % of each half, so the length
        // below rounds only the ends. For example, lx = 0.955 gives 0.5.
        float ax = std::max(std::abs(lx) - (1.0f - 0.09f), 0.0f) / 0.09f;
        float body = std::sqrt(ax * ax + ly * ly);
        alpha = 1.0f - Smooth(0.92f, 1.0f, body);
        Rgb metal = Mix(Rgb { 0.12f, 0.14f, 0.19f }, Rgb { 0.34f, 0.38f, 0.46f }, Clamp01(0.5f + 0.5f * ly));
        // The noise is sampled at a fixed y, so the bright centre line varies along the paddle but
        // not across it.
        float energy = std::exp(-ly * ly * 18.0f) * (0.8f + 0.2f * Noise(u * 30.0f, 0.0f, seed));
        // A rising step times a falling one: the rim peaks at body = 0.92 and dies away together
        // with alpha.
        float rim = Smooth(0.7f, 0.92f, body) * (1.0f - Smooth(0.92f, 1.0f, body));
        Rgb c = metal + a.accent * (1.2f * energy + 0.8f * rim);
        if (crystal)
            for (const auto& r : crystals) {
                float cx = (u - (r[0] + r[2] * 0.5f)) / (r[2] * 0.5f), cy = (v - (r[1] + r[3] * 0.5f)) / (r[3] * 0.5f);
                float diamond = std::abs(cx) + std::abs(cy);
                if (diamond < 1.0f) {
                    float a2 = 1.0f - Smooth(0.85f, 1.0f, diamond);
                    c = Mix(c, a.accent * (1.3f - 0.6f * diamond) + Rgb { 0.3f, 0.3f, 0.3f } * (1.0f - diamond), a2);
                    // The crystals stand above the band, where the body's alpha is 0; taking the
                    // larger value makes them visible without thinning the body.
                    alpha = std::max(alpha, a2);
                }
            }
        return c;
    });
    return p;
}

void Generate(const std::filesystem::path& root)
{
    // Adding, removing or moving a row shifts the seeds of the rows after it and so changes their
    // pictures. The 15 themes take the counter from 11 to 86, where the balls start; the paddles
    // follow at 101.
    int seed = 11;
    for (const Theme& t : Themes) {
        Write(root, std::string("Arenas/") + t.artwork, Backdrop(t, seed));
        Write(root, std::string("Borders/") + t.artwork, Border(t, seed + 1));
        // The themed boss sets (arenas 5 to 9) have floors of their own.
        if (t.arena >= 5 && t.arena <= 9)
            Write(root, std::string("Surfaces/") + t.artwork, Surface(t, seed + 2));
        seed += 5;
    }
    for (const BallArt& b : Balls)
        Write(root, std::string("Balls/") + b.artwork, Ball(b, seed++));
    for (const PaddleArt& a : Paddles)
        Write(root, std::string("Paddles/") + a.artwork, Paddle(a, seed++));
}

// Ties the family name to Generate when this object is constructed; nothing else here refers to
// that function.
assetgen::Family family("court-textures", &Generate);

} // namespace
