// The brand artwork: the game's logo "Brand/VexoSkarnTrajectory" (neon stroke letters with the
// trajectory the logo opening's ball flies along), the energy-tunnel wallpaper "Brand/EnergyTunnel"
// (receding neon frames on the 9:16 design frame), the missions icon "Brand/VexoMissions" and the
// studio opening "Brand/OrvikStudioIntro": 181 PNG frames packed behind a table of their
// little-endian 32-bit lengths.
#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/TexturesKit.h"

#include "engine/core/Files.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using art::Canvas;
using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec3 Cyan(0.12f, 0.94f, 1.0f);
const vec3 Violet(0.76f, 0.32f, 1.0f);
const vec3 Amber(1.0f, 0.42f, 0.16f);

// Stroke letters on a unit cell (x 0..1, y 0..1 up), each a list of segments.
using Strokes = std::vector<std::array<vec2, 2>>;

Strokes Letter(char c)
{
    switch (c) {
    case 'V':
        return { { vec2(0, 1), vec2(0.5f, 0) }, { vec2(0.5f, 0), vec2(1, 1) } };
    case 'E':
        return { { vec2(0, 0), vec2(0, 1) }, { vec2(0, 1), vec2(1, 1) }, { vec2(0, 0.5f), vec2(0.75f, 0.5f) },
            { vec2(0, 0), vec2(1, 0) } };
    case 'X':
        return { { vec2(0, 0), vec2(1, 1) }, { vec2(0, 1), vec2(1, 0) } };
    case 'O':
        return { { vec2(0, 0), vec2(0, 1) }, { vec2(0, 1), vec2(1, 1) }, { vec2(1, 1), vec2(1, 0) },
            { vec2(1, 0), vec2(0, 0) } };
    case 'S':
        return { { vec2(1, 1), vec2(0, 1) }, { vec2(0, 1), vec2(0, 0.5f) }, { vec2(0, 0.5f), vec2(1, 0.5f) },
            { vec2(1, 0.5f), vec2(1, 0) }, { vec2(1, 0), vec2(0, 0) } };
    case 'I':
        return { { vec2(0.5f, 0), vec2(0.5f, 1) }, { vec2(0.2f, 1), vec2(0.8f, 1) }, { vec2(0.2f, 0), vec2(0.8f, 0) } };
    case 'K':
        return { { vec2(0, 0), vec2(0, 1) }, { vec2(0, 0.5f), vec2(1, 1) }, { vec2(0.3f, 0.65f), vec2(1, 0) } };
    case 'A':
        return { { vec2(0, 0), vec2(0.5f, 1) }, { vec2(0.5f, 1), vec2(1, 0) },
            { vec2(0.25f, 0.45f), vec2(0.75f, 0.45f) } };
    case 'R':
        return { { vec2(0, 0), vec2(0, 1) }, { vec2(0, 1), vec2(1, 1) }, { vec2(1, 1), vec2(1, 0.5f) },
            { vec2(1, 0.5f), vec2(0, 0.5f) }, { vec2(0.35f, 0.5f), vec2(1, 0) } };
    case 'N':
        return { { vec2(0, 0), vec2(0, 1) }, { vec2(0, 1), vec2(1, 0) }, { vec2(1, 0), vec2(1, 1) } };
    default:
        return {};
    }
}

// Distance to a word laid out from `origin` with letters `size` (width, height) and `gap` apart.
float WordDistance(vec2 p, const char* word, vec2 origin, vec2 size, float gap)
{
    float d = 1e9f;
    float x = origin.x;
    for (const char* c = word; *c; ++c) {
        if (*c != ' ')
            for (const auto& s : Letter(*c))
                d = std::min(
                    d, art::SegmentDistance(p, vec2(x, origin.y) + s[0] * size, vec2(x, origin.y) + s[1] * size));
        x += size.x + gap;
    }
    return d;
}

// The ball path of the logo opening, in fractions of the logo (y up); the last point is home.
const std::array<vec2, 4> LogoPath { vec2(0.4f, 0.485f), vec2(0.728f, 0.588f), vec2(0.785f, 0.506f),
    vec2(0.911f, 0.784f) };

Canvas Logo()
{
    constexpr int Width = 880, Height = 440;
    Canvas c(Width, Height);
    const float aspect = float(Width) / float(Height);
    c.Each([&](vec2 p, vec4) {
        // Work in units where x spans 0..aspect so strokes keep their thickness.
        const vec2 q(p.x * aspect, p.y);
        const float top = WordDistance(q, "VEXO", vec2(0.12f, 0.56f), vec2(0.3f, 0.3f), 0.1f) - 0.022f;
        const float bottom = WordDistance(q, "SKARN", vec2(0.12f, 0.12f), vec2(0.22f, 0.22f), 0.08f) - 0.016f;
        float trail = 1e9f;
        for (size_t k = 0; k + 1 < LogoPath.size(); ++k)
            trail = std::min(
                trail, art::SegmentDistance(q, LogoPath[k] * vec2(aspect, 1.0f), LogoPath[k + 1] * vec2(aspect, 1.0f)));
        const float home = glm::length(q - LogoPath[3] * vec2(aspect, 1.0f)) - 0.035f;
        const float px = 1.0f / float(Height);
        const float letters = art::Fill(std::min(top, bottom), 1.5f * px);
        const float halo = art::Glow(std::max(std::min(top, bottom), 0.0f), 0.03f) * 0.55f;
        const float path = art::Fill(trail - 0.006f, 1.5f * px) * 0.7f;
        const float ball = art::Fill(home, 1.5f * px) + art::Glow(std::max(home, 0.0f), 0.03f) * 0.6f;
        // Letters shade from white at the top to cyan at the bottom; the top word leans violet.
        vec3 letterColor = art::Mix(Cyan, vec3(1.0f), std::clamp(p.y, 0.0f, 1.0f));
        if (top < bottom)
            letterColor = art::Mix(letterColor, Violet, 0.25f);
        vec4 out(0.0f);
        auto over = [&](vec3 color, float a) {
            a = std::clamp(a, 0.0f, 1.0f);
            const float outA = a + out.a * (1.0f - a);
            if (outA > 0.0f)
                out = vec4((color * a + vec3(out) * out.a * (1.0f - a)) / outA, outA);
        };
        over(Cyan, halo);
        over(letterColor, letters);
        over(Amber, path);
        over(vec3(1.0f, 0.95f, 0.85f), ball);
        return out;
    });
    return c;
}

// Nested neon frames receding to a vanishing point, over a deep blue gradient with faint noise.
Canvas EnergyTunnel()
{
    constexpr int Width = 540, Height = 960;
    Canvas c(Width, Height);
    const vec2 vanish(0.5f, 0.56f);
    c.Each([&](vec2 p, vec4) {
        vec3 color = art::Mix(vec3(0.012f, 0.02f, 0.05f), vec3(0.02f, 0.05f, 0.11f), p.y);
        const vec2 d = (p - vanish) * vec2(float(Width) / float(Height), 1.0f);
        // Rectangular "radius": frames are squares around the vanishing point.
        const float r = std::max(std::fabs(d.x) / 0.5625f, std::fabs(d.y));
        // Depth grows toward the centre; frames sit at equal steps of depth.
        const float depth = 0.12f / std::max(r, 0.02f);
        const float ring = std::fabs(std::fmod(depth, 0.5f) - 0.25f);
        const float line = art::Glow(ring, 0.018f) * std::clamp(r * 2.2f, 0.0f, 1.0f);
        const float hue = 0.5f + 0.5f * std::sin(depth * 1.7f);
        color += art::Mix(Cyan, Violet, hue) * line * 0.55f;
        // Diagonal rails from the corners toward the centre.
        const float rail = std::min(std::fabs(std::fabs(d.x) / 0.5625f - std::fabs(d.y)), 1.0f);
        color += Cyan * art::Glow(rail, 0.006f) * 0.25f * std::clamp(r * 1.5f, 0.0f, 1.0f);
        // A soft glow at the far end and a whisper of noise so large areas do not band.
        color += Violet * art::Glow(r, 0.12f) * 0.35f;
        color += vec3(art::Fbm(p * 9.0f, 3.0f, 3) * 0.025f);
        return vec4(color, 1.0f);
    });
    return c;
}

// One frame of the studio opening at `k` of 180: a ring that draws itself, the studio's name
// sweeping in under it, then a steady glow.
Canvas StudioFrame(int k)
{
    constexpr int Size = 192;
    const float t = float(k) / 180.0f;
    Canvas c(Size, Size);
    c.Each([&](vec2 p, vec4) {
        vec3 color(0.014f, 0.02f, 0.03f);
        const vec2 d = p - vec2(0.5f, 0.58f);
        const float angle = std::atan2(d.y, d.x); // -pi..pi
        const float drawn = std::clamp(t / 0.45f, 0.0f, 1.0f) * 6.2832f;
        const float along = angle + 3.1416f; // 0..2pi from the left
        const float ringD = std::fabs(glm::length(d) - 0.2f) - 0.012f;
        if (along <= drawn)
            color += Cyan * (art::Fill(ringD, 0.006f) + art::Glow(std::max(ringD, 0.0f), 0.03f) * 0.5f);
        const float reveal = std::clamp((t - 0.35f) / 0.35f, 0.0f, 1.0f);
        const float word = WordDistance(p, "ORVIK", vec2(0.17f, 0.2f), vec2(0.1f, 0.1f), 0.04f) - 0.01f;
        const float letters = art::Fill(word, 0.006f) * (p.x < 0.1f + reveal * 0.85f ? 1.0f : 0.0f);
        color = art::Mix(color, vec3(0.92f, 0.97f, 1.0f), letters);
        const float pulse = std::clamp((t - 0.7f) / 0.3f, 0.0f, 1.0f);
        color += Violet * art::Glow(glm::length(d), 0.15f) * 0.3f * pulse;
        return vec4(color, 1.0f);
    });
    return c;
}

void WriteStudioIntro(const std::filesystem::path& outRoot)
{
    constexpr int Frames = 181;
    std::vector<std::vector<std::uint8_t>> frames;
    frames.reserve(Frames);
    for (int k = 0; k < Frames; ++k) {
        engine::Image image = StudioFrame(k).ToImage();
        // Opaque frames: RGB keeps the packed resource small.
        engine::Image rgb;
        rgb.Width = image.Width;
        rgb.Height = image.Height;
        rgb.Channels = 3;
        rgb.Pixels.reserve(size_t(image.Width) * image.Height * 3);
        for (size_t i = 0; i < image.Pixels.size(); i += 4)
            rgb.Pixels.insert(rgb.Pixels.end(), image.Pixels.begin() + long(i), image.Pixels.begin() + long(i) + 3);
        frames.push_back(engine::ImageCodec::EncodePng(rgb));
    }
    std::string bytes;
    for (const auto& frame : frames) {
        const auto length = static_cast<std::uint32_t>(frame.size());
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((length >> (8 * b)) & 0xFFu));
    }
    for (const auto& frame : frames)
        bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    engine::Files::WriteAtomic(outRoot / "Brand" / "OrvikStudioIntro.bytes", bytes);
}

// The missions icon: a gold target with a white bull's-eye, square, on transparency.
Canvas MissionsIcon()
{
    constexpr int Size = 256;
    Canvas c(Size, Size);
    const vec3 gold(0.99f, 0.78f, 0.38f);
    c.Each([&](vec2 p, vec4) {
        const vec2 q = p - vec2(0.5f);
        const float r = glm::length(q);
        const float rings = std::min(std::fabs(r - 0.38f) - 0.035f, std::fabs(r - 0.22f) - 0.03f);
        const float check = r - 0.09f; // the bull's-eye
        const float d = std::min(rings, check);
        const float px = 1.0f / float(Size);
        const float cover = art::Fill(d, 1.5f * px);
        const float halo = art::Glow(std::max(d, 0.0f), 0.04f) * 0.4f;
        return vec4(check < rings ? vec3(1.0f) : gold, std::clamp(cover + halo * (1.0f - cover), 0.0f, 1.0f));
    });
    return c;
}

void Generate(const std::filesystem::path& outRoot)
{
    art::WritePng(outRoot, "Brand/VexoMissions", MissionsIcon());
    art::WritePng(outRoot, "Brand/VexoSkarnTrajectory", Logo());
    art::WritePng(outRoot, "Brand/EnergyTunnel", EnergyTunnel());
    WriteStudioIntro(outRoot);
}

Family brand("brand", &Generate);

} // namespace

} // namespace assetgen
