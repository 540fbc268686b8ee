/*
 * Turns per-pixel functions into image files. A Canvas holds float colours that may exceed 1 while
 * drawing; Each is the shading loop, and Blend and Add are passes built on it. Artwork code makes
 * coverages from the distance, noise, Fill and Glow functions, whose results depend only on their
 * arguments. WritePng converts the finished canvas once through ToImage, which clamps and flips
 * it, and stores that one image in two formats.
 */
#include "tools/assetgen/TexturesKit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace assetgen::art {

Canvas::Canvas(int w, int h, glm::vec4 fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) { }

void Canvas::Each(const std::function<glm::vec4(glm::vec2, glm::vec4)>& shade)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, so p never reaches 0 or 1: on a 256 pixel width the first
            // x is about 0.002.
            glm::vec2 p((x + 0.5f) / width, (y + 0.5f) / height);
            auto& c = At(x, y);
            c = shade(p, c);
        }
}

void Canvas::Blend(const std::function<float(glm::vec2)>& coverage, glm::vec4 color)
{
    Each([&](glm::vec2 p, glm::vec4 c) {
        float a = std::clamp(coverage(p), 0.0f, 1.0f) * color.a;
        if (a <= 0.0f)
            return c;
        glm::vec3 rgb = glm::vec3(c) * (1.0f - a) + glm::vec3(color) * a;
        // Alpha builds up without passing 1: 0.5 over 0.5 gives 0.75.
        return glm::vec4(rgb, c.a + a * (1.0f - c.a));
    });
}

void Canvas::Add(const std::function<float(glm::vec2)>& amount, glm::vec3 color)
{
    Each([&](glm::vec2 p, glm::vec4 c) {
        float a = amount(p);
        if (a <= 0.0f)
            return c;
        // Colour may grow past 1 until ToImage clamps it. Alpha only rises, so light also shows on
        // a transparent canvas.
        return glm::vec4(glm::vec3(c) + color * a, std::max(c.a, std::min(1.0f, a)));
    });
}

engine::Image Canvas::ToImage() const
{
    engine::Image image;
    image.Width = width;
    image.Height = height;
    image.Channels = 4;
    image.Pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec4& c = pixels[static_cast<size_t>(y) * width + x];
            // Flips the rows: with height 128, canvas row 0 becomes image row 127.
            size_t o = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
            // The clamp must come before the cast, since converting an out-of-range float to a
            // byte is undefined.
            for (int k = 0; k < 4; ++k)
                image.Pixels[o + k] = static_cast<std::uint8_t>(std::nearbyint(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    return image;
}

float Hash(float x, float y, float seed)
{
    // Integer hashing keeps the noise exactly reproducible.
    auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(x)));
    auto iy = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(y)));
    // Goes through a signed integer because casting a negative float straight to unsigned is
    // undefined. The scaling lets fractional seeds differ; the product must fit 32 bits.
    auto is = static_cast<std::uint32_t>(static_cast<std::int32_t>(seed * 7919.0f));
    std::uint32_t h = ix * 0x27d4eb2du ^ (iy + 0x9e3779b9u) * 0x165667b1u ^ is * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result spans 0 to 1 with both ends possible.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// The edges may be given in falling order: Smooth(0.88, 0.62, x) is 1 at 0.62 and 0 at 0.88. They
// must not be equal, as their difference is the divisor.
float Smooth(float e0, float e1, float x)
{
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Noise(glm::vec2 p, float seed)
{
    float ix = std::floor(p.x), iy = std::floor(p.y);
    float fx = p.x - ix, fy = p.y - iy;
    float ux = fx * fx * (3.0f - 2.0f * fx), uy = fy * fy * (3.0f - 2.0f * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

float Fbm(glm::vec2 p, float seed, int octaves)
{
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers are not scaled copies of one pattern.
        sum += Noise(p, seed + static_cast<float>(i) * 13.0f) * amp;
        norm += amp;
        p *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.9375 for 4 octaves) keeps the range 0 to 1; `octaves` must
    // be at least 1.
    return sum / norm;
}

float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius)
{
    // Shrinks the box by the radius, which the return line adds back, so rounding never enlarges
    // the box.
    glm::vec2 q = glm::abs(p - center) - halfSize + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    glm::vec2 pa = p - a, ba = b - a;
    // The floor on the divisor covers a segment of zero length, which then acts as a point.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Gives 0.5 exactly on the edge, 1 from `soft` inside and 0 from `soft` outside; `soft` must be
// above zero.
float Fill(float distance, float soft) { return 1.0f - Smooth(-soft, soft, distance); }

float Glow(float distance, float reach) { return std::exp(-std::max(distance, 0.0f) / std::max(reach, 1e-6f)); }

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

const std::vector<Theme>& Themes()
{
    static const std::vector<Theme> themes {
        { "Nexus", { 0.12f, 0.94f, 1.0f }, { 0.055f, 0.17f, 0.2f } },
        { "Cosmos", { 0.62f, 0.4f, 1.0f }, { 0.12f, 0.08f, 0.23f } },
        { "Reator", { 1.0f, 0.53f, 0.12f }, { 0.2f, 0.12f, 0.045f } },
        { "RerivEzidu", { 0.65f, 1.0f, 0.025f }, { 0.1f, 0.14f, 0.035f } },
        { "QuietPlace", { 0.2f, 1.0f, 0.7f }, { 0.077f, 0.19f, 0.15f } },
        { "AreiasDeRa", { 1.0f, 0.67f, 0.2f }, { 0.23f, 0.15f, 0.07f } },
        { "UltimoSinal", { 1.0f, 0.3f, 0.25f }, { 0.16f, 0.17f, 0.2f } },
        { "MareAbissal", { 0.21f, 1.0f, 0.84f }, { 0.075f, 0.2f, 0.22f } },
        { "GrimorioArcano", { 0.67f, 0.82f, 1.0f }, { 0.17f, 0.16f, 0.23f } },
        { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f }, { 0.23f, 0.14f, 0.08f } },
        { "AuroraIon", { 0.169f, 0.996f, 0.733f }, { 0.09f, 0.16f, 0.24f } },
        { "EclipseSolar", { 1.0f, 0.729f, 0.192f }, { 0.09f, 0.16f, 0.24f } },
        { "NexusPrime", { 0.42f, 0.76f, 1.0f }, { 0.1f, 0.17f, 0.34f } },
        { "HorizonteNebular", { 0.45f, 0.48f, 1.0f }, { 0.12f, 0.09f, 0.27f } },
        { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f }, { 0.24f, 0.07f, 0.065f } },
        { "PrismaBoreal", { 0.23f, 0.95f, 0.89f }, { 0.08f, 0.22f, 0.24f } },
    };
    return themes;
}

// Matches the id exactly, including case, and throws when there is none. The reference stays valid
// because the table is static.
const Theme& ThemeById(const std::string& id)
{
    for (auto& t : Themes())
        if (id == t.Id)
            return t;
    throw std::invalid_argument("No theme " + id);
}

void WritePng(const std::filesystem::path& root, const std::string& path, const Canvas& canvas)
{
    auto file = root / (path + ".png");
    engine::Image image = canvas.ToImage();
    engine::ImageCodec::WritePng(image, file.parent_path(), file.filename().string());
    // The same pixels in the form the game reads fastest.
    engine::PixelFile::Write(image, root / (path + std::string(engine::PixelFile::Extension)));
}

} // namespace assetgen::art
