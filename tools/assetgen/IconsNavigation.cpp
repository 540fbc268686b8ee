// The home screen's navigation atlas "Brand/VexoNavigation": a 3 x 3 grid of neon icons. Cells
// 0 to 3 (pass, mail, rankings, titles) are the coloured artwork of the home shortcuts; cells 4
// to 8 (home, modes, collection, shop, account) are white, as the bottom bar tints them.
#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/TexturesKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

using art::Canvas;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int Size = 768;
// Cell centres in texture fractions (y up), row by row from the top.
constexpr std::array<float, 3> CellU { 0.179f, 0.498f, 0.817f };
constexpr std::array<float, 3> CellV { 0.827f, 0.514f, 0.2f };
// Half the drawn icon, in texture fractions: the icon's square [-1, 1]^2 maps onto it.
constexpr float IconHalf = 0.115f;

float Seg(vec2 p, vec2 a, vec2 b, float r) { return art::SegmentDistance(p, a, b) - r; }
float Box(vec2 p, vec2 c, vec2 h, float round = 0.0f) { return art::BoxDistance(p, c, h, round); }
float Ring(vec2 p, vec2 c, float radius, float width) { return std::fabs(glm::length(p - c) - radius) - width; }

// Signed distance of the icon of `cell` at p (icon square, y up).
float IconDistance(int cell, vec2 p)
{
    const vec2 m(std::fabs(p.x), p.y); // mirrored about x = 0
    switch (cell) {
    case 0: { // pass: a ticket with round notches and a plus
        float body = Box(p, { 0, 0 }, { 0.78f, 0.48f }, 0.08f);
        body = std::max(body, 0.2f - glm::length(m - vec2(0.78f, 0.0f)));
        float plus = std::min(Seg(p, { -0.24f, 0 }, { 0.24f, 0 }, 0.07f), Seg(p, { 0, -0.24f }, { 0, 0.24f }, 0.07f));
        return std::min(std::fabs(body) - 0.07f, plus);
    }
    case 1: { // mail: an envelope with its flap
        float body = std::fabs(Box(p, { 0, 0 }, { 0.78f, 0.52f }, 0.06f)) - 0.07f;
        return std::min(body, Seg(m, { 0.0f, -0.06f }, { 0.7f, 0.44f }, 0.07f));
    }
    case 2: // rankings: three steps, the middle highest
        return std::min({ Box(p, { 0, -0.1f }, { 0.24f, 0.62f }, 0.03f),
            Box(p, { 0.55f, -0.3f }, { 0.2f, 0.42f }, 0.03f), Box(p, { -0.55f, -0.42f }, { 0.2f, 0.3f }, 0.03f) });
    case 3: // titles: a medal ring with two ribbon tails
        return std::min({ Ring(p, { 0, 0.25f }, 0.42f, 0.08f), Seg(m, { 0.25f, -0.08f }, { 0.34f, -0.74f }, 0.08f),
            Seg(m, { 0.34f, -0.74f }, { 0.04f, -0.52f }, 0.08f) });
    case 4: // home: a house
        return std::min(std::fabs(Box(p, { 0, -0.3f }, { 0.5f, 0.38f }, 0.04f)) - 0.07f,
            std::min(Seg(m, { 0.0f, 0.66f }, { 0.72f, 0.02f }, 0.08f), Box(p, { 0, -0.46f }, { 0.14f, 0.22f })));
    case 5: // modes: a 2 x 2 grid, two squares filled and two outlined
        return std::min(
            { Box(p, { -0.36f, 0.36f }, { 0.26f, 0.26f }, 0.05f), Box(p, { 0.36f, -0.36f }, { 0.26f, 0.26f }, 0.05f),
                std::fabs(Box(p, { 0.36f, 0.36f }, { 0.23f, 0.23f }, 0.05f)) - 0.055f,
                std::fabs(Box(p, { -0.36f, -0.36f }, { 0.23f, 0.23f }, 0.05f)) - 0.055f });
    case 6: // collection: a gem over a chevron
        return std::min({ std::fabs(std::fabs(p.x) + std::fabs(p.y - 0.22f) - 0.58f) - 0.075f,
            Seg(p, { -0.62f, -0.2f }, { 0.0f, -0.72f }, 0.065f), Seg(p, { 0.0f, -0.72f }, { 0.62f, -0.2f }, 0.065f) });
    case 7: { // shop: a bag with a handle
        float bag = std::fabs(Box(p, { 0, -0.18f }, { 0.56f, 0.5f }, 0.08f)) - 0.07f;
        float handle = std::max(Ring(p, { 0, 0.32f }, 0.26f, 0.065f), 0.31f - p.y);
        return std::min(bag, handle);
    }
    default: { // account: a bust in a circle
        float ring = Ring(p, { 0, 0 }, 0.74f, 0.06f);
        float head = glm::length(p - vec2(0, 0.22f)) - 0.23f;
        // A disc cut to the band below the head and above the ring's bottom.
        float shoulders = std::max({ glm::length(p - vec2(0, -0.58f)) - 0.44f, p.y + 0.12f, -0.54f - p.y });
        return std::min({ ring, head, shoulders });
    }
    }
}

vec3 CellColor(int cell)
{
    switch (cell) {
    case 0:
        return { 1.0f, 0.78f, 0.36f }; // pass gold
    case 1:
        return { 0.45f, 0.87f, 1.0f }; // mail cyan
    case 2:
        return { 1.0f, 0.62f, 0.3f }; // rankings amber
    case 3:
        return { 0.78f, 0.64f, 1.0f }; // titles violet
    default:
        return { 1.0f, 1.0f, 1.0f };
    }
}

Canvas NavigationAtlas()
{
    Canvas c(Size, Size);
    c.Each([](vec2 p, vec4) {
        vec4 out(0.0f);
        for (int cell = 0; cell < 9; ++cell) {
            const vec2 centre(CellU[size_t(cell % 3)], CellV[size_t(cell / 3)]);
            const vec2 q = (p - centre) / IconHalf;
            if (std::fabs(q.x) > 1.3f || std::fabs(q.y) > 1.3f)
                continue;
            const float d = IconDistance(cell, q);
            const float pixel = 1.0f / (IconHalf * float(Size)); // one texel in icon units
            const float cover = art::Fill(d, 1.5f * pixel);
            // The coloured shortcut art carries a soft halo; the white tab icons stay crisp.
            const float halo = cell < 4 ? art::Glow(std::max(d, 0.0f), 0.06f) * 0.45f : 0.0f;
            const float alpha = std::clamp(cover + halo * (1.0f - cover), 0.0f, 1.0f);
            if (alpha > out.a)
                out = vec4(CellColor(cell), alpha);
        }
        return out;
    });
    return c;
}

void Generate(const std::filesystem::path& outRoot)
{
    art::WritePng(outRoot, "Brand/VexoNavigation", NavigationAtlas());
}

Family navigation("navigation", &Generate);

} // namespace

} // namespace assetgen
