// The interface's loaded art: the ability rail beside the court for every arena (with its two
// wells where the buttons stand), the scoreboard housing panel, and the medallions of coins,
// diamonds, campaign powers and preparation bonuses.
#include "interface/AbilityWells.h"
#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/TexturesKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using art::Canvas;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int RailWidth = 352, RailHeight = 558; // twice the rail's 176 x 279 reference size

glm::vec4 WellsOf(const std::string& id)
{
    for (const auto& row : AbilityWellTable)
        if (row.Id == id)
            return row.Wells;
    return DefaultAbilityWells;
}

Canvas Rail(const art::Theme& theme)
{
    Canvas c(RailWidth, RailHeight);
    const vec2 size(RailWidth, RailHeight);
    const vec4 wells = WellsOf(theme.Id);
    // Well centres in pixels, y up.
    const vec2 burst(wells.x * size.x, (1.0f - wells.y) * size.y);
    const vec2 shield(wells.z * size.x, (1.0f - wells.w) * size.y);
    // A well holds its icon (69 px) and the cooldown ring around it (79 px) with a little room,
    // and no more: the state caption stands right under the icon, and must fall below the well's
    // rim, not on it, while the two wells keep apart. Twice the reference pixels, as the texture.
    const float wellRadius = 2.0f * 39.0f;
    c.Each([&](vec2 p, vec4) {
        const vec2 q = p * size;
        float body = art::BoxDistance(q, size * 0.5f, size * 0.5f - 6.0f, 46.0f);
        float cover = art::Fill(body, 1.2f);
        if (cover <= 0.0f)
            return vec4(0.0f);
        // Brushed dark metal, lighter toward the top, with a faint grid in the theme's colour.
        float shade = 0.05f + 0.05f * p.y + 0.02f * art::Fbm(q * 0.02f, 3.0f, 3);
        vec3 rgb = art::Mix(vec3(shade), theme.Grid, 0.35f);
        float grid = std::max(art::Fill(std::fabs(std::fmod(q.y, 24.0f) - 12.0f) - 11.2f, 0.6f), 0.0f);
        rgb += theme.Grid * grid * 0.25f;
        // The trim hugs the edge, so the shield's caption near the bottom stays clear of it.
        float trim = std::fabs(body + 3.0f) - 1.6f;
        rgb += theme.Accent * (art::Fill(trim, 1.0f) * 0.9f + art::Glow(std::fabs(body + 3.0f), 4.0f) * 0.2f);
        // Two recessed wells with a ring each.
        for (vec2 well : { burst, shield }) {
            float d = glm::length(q - well) - wellRadius;
            float inside = art::Fill(d, 1.5f);
            rgb = art::Mix(rgb, vec3(0.012f, 0.02f, 0.03f) + theme.Grid * 0.25f, inside * 0.9f);
            rgb += theme.Accent * (art::Fill(std::fabs(d) - 2.5f, 1.2f) * 0.8f + art::Glow(std::fabs(d), 7.0f) * 0.2f);
        }
        return vec4(glm::min(rgb, vec3(1.0f)), cover);
    });
    return c;
}

Canvas Decks()
{
    // The housing fills the upper 48 % of the texture; the rest stays clear.
    const vec2 size(512, 512);
    Canvas c(512, 512);
    c.Each([&](vec2 p, vec4) {
        if (p.y < 0.52f)
            return vec4(0.0f);
        const vec2 q((p.x) * size.x, (p.y - 0.52f) / 0.48f * 170.0f * 2.0f);
        const vec2 panel(size.x, 340.0f);
        float body = art::BoxDistance(q, panel * 0.5f, panel * 0.5f - vec2(6.0f), 40.0f);
        float cover = art::Fill(body, 1.2f);
        if (cover <= 0.0f)
            return vec4(0.0f);
        float shade = 0.035f + 0.04f * (q.y / panel.y) + 0.015f * art::Fbm(q * 0.03f, 7.0f, 3);
        vec3 rgb(shade * 0.8f, shade * 1.05f, shade * 1.3f);
        // A pixel-circuit pattern of short traces.
        float cell = art::Hash(std::floor(q.x / 16.0f), std::floor(q.y / 16.0f), 4.0f);
        if (cell > 0.82f)
            rgb += vec3(0.02f, 0.05f, 0.06f);
        float bevel = std::fabs(body + 8.0f) - 1.5f;
        rgb += vec3(0.25f, 0.4f, 0.5f) * art::Fill(bevel, 1.0f) * 0.6f;
        return vec4(rgb, cover * 0.94f);
    });
    return c;
}

using Symbol = std::function<float(vec2)>; // distance in medallion units ([-1, 1], y up)

float Seg(vec2 p, vec2 a, vec2 b, float r) { return art::SegmentDistance(p, a, b) - r; }

struct Medallion {
    const char* Key;
    vec3 Color;
    Symbol Shape;
};

float Bolt(vec2 p)
{
    return std::min({ Seg(p, { 0.12f, 0.55f }, { -0.3f, -0.02f }, 0.08f),
        Seg(p, { -0.3f, -0.02f }, { 0.25f, -0.02f }, 0.08f), Seg(p, { 0.25f, -0.02f }, { -0.15f, -0.55f }, 0.08f) });
}

float ShieldShape(vec2 p)
{
    vec2 m(std::fabs(p.x), p.y);
    return std::min({ Seg(m, { 0.0f, 0.55f }, { 0.45f, 0.3f }, 0.08f), Seg(m, { 0.45f, 0.3f }, { 0.38f, -0.2f }, 0.08f),
        Seg(m, { 0.38f, -0.2f }, { 0.0f, -0.55f }, 0.08f) });
}

float Burst(vec2 p)
{
    float d = glm::length(p) - 0.22f;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 0.785398f;
        vec2 dir(std::cos(a), std::sin(a));
        d = std::min(d, Seg(p, dir * 0.3f, dir * 0.55f, 0.06f));
    }
    return d;
}

const std::vector<Medallion>& Medallions()
{
    static const std::vector<Medallion> list {
        { "Coin", { 1.0f, 0.76f, 0.25f }, [](vec2 p) { return std::fabs(glm::length(p) - 0.38f) - 0.08f; } },
        { "Diamond", { 0.35f, 0.9f, 1.0f },
            [](vec2 p) { return std::fabs(std::fabs(p.x) + std::fabs(p.y) * 0.8f - 0.45f) - 0.08f; } },
        { "ShieldReserve", { 0.38f, 0.79f, 1.0f }, ShieldShape },
        { "ImpactoRubro", { 1.0f, 0.3f, 0.28f }, Burst },
        { "TrincaVexo", { 0.72f, 0.45f, 1.0f },
            [](vec2 p) {
                return std::min({ glm::length(p - vec2(0.0f, 0.3f)) - 0.17f,
                    glm::length(p - vec2(-0.3f, -0.22f)) - 0.17f, glm::length(p - vec2(0.3f, -0.22f)) - 0.17f });
            } },
        { "RaioDeColuna", { 1.0f, 0.9f, 0.35f },
            [](vec2 p) {
                return std::min(Seg(p, { 0.0f, -0.6f }, { 0.0f, 0.6f }, 0.12f), Bolt(p * 1.4f) / 1.4f + 0.02f);
            } },
        { "RaqueteExpandida", { 0.45f, 1.0f, 0.5f },
            [](vec2 p) {
                vec2 m(std::fabs(p.x), p.y);
                return std::min(
                    { Seg(p, { -0.4f, 0.0f }, { 0.4f, 0.0f }, 0.09f), Seg(m, { 0.45f, 0.0f }, { 0.25f, 0.2f }, 0.07f),
                        Seg(m, { 0.45f, 0.0f }, { 0.25f, -0.2f }, 0.07f) });
            } },
        { "BolaRelampago", { 1.0f, 0.95f, 0.55f }, Bolt },
        { "BolaExplosiva", { 1.0f, 0.55f, 0.2f }, Burst },
        { "ExtraLife", { 1.0f, 0.41f, 0.59f },
            [](vec2 p) {
                return std::min(Seg(p, { -0.4f, 0 }, { 0.4f, 0 }, 0.11f), Seg(p, { 0, -0.4f }, { 0, 0.4f }, 0.11f));
            } },
        // A paddle with an arrowhead pushing out at each end: a lone bar would read as a minus.
        { "WidePaddle", { 0.45f, 1.0f, 0.5f },
            [](vec2 p) {
                vec2 m(std::fabs(p.x), p.y);
                return std::min({ Seg(p, { -0.16f, 0.0f }, { 0.16f, 0.0f }, 0.13f),
                    Seg(m, { 0.62f, 0.0f }, { 0.43f, 0.21f }, 0.075f),
                    Seg(m, { 0.62f, 0.0f }, { 0.43f, -0.21f }, 0.075f) });
            } },
        { "OpeningAttack", { 1.0f, 0.6f, 0.39f }, Bolt },
        { "EnergyReserve", { 0.12f, 0.94f, 1.0f },
            [](vec2 p) {
                float d = 1e9f;
                for (int i = 0; i < 3; ++i) {
                    float x = -0.3f + 0.3f * static_cast<float>(i);
                    d = std::min(d, Seg(p, { x, -0.35f }, { x, -0.05f + 0.2f * static_cast<float>(i) }, 0.08f));
                }
                return d;
            } },
        { "QuickCooldown", { 0.78f, 1.0f, 0.36f },
            [](vec2 p) {
                return std::min({ std::fabs(glm::length(p) - 0.42f) - 0.06f, Seg(p, { 0, 0 }, { 0, 0.28f }, 0.06f),
                    Seg(p, { 0, 0 }, { 0.2f, -0.1f }, 0.06f) });
            } },
    };
    return list;
}

Canvas MedallionArt(const Medallion& m)
{
    constexpr int n = 128;
    Canvas c(n, n);
    c.Each([&](vec2 p, vec4) {
        const vec2 q = p * 2.0f - 1.0f;
        const float r = glm::length(q);
        const float px = 2.0f / n;
        float cover = art::Fill(r - 0.94f, px);
        if (cover <= 0.0f)
            return vec4(0.0f);
        // A dark face lit from above, a bright rim, and the symbol in the medallion's colour.
        vec3 rgb = m.Color * (0.16f + 0.12f * (q.y * 0.5f + 0.5f));
        rgb += m.Color * art::Fill(std::fabs(r - 0.86f) - 0.05f, px) * 0.9f;
        float symbol = art::Fill(m.Shape(q), px);
        rgb = art::Mix(rgb, glm::min(m.Color * 1.1f + vec3(0.15f), vec3(1.0f)), symbol);
        rgb += m.Color * art::Glow(std::max(m.Shape(q), 0.0f), 0.06f) * 0.25f * (1.0f - symbol);
        return vec4(glm::min(rgb, vec3(1.0f)), cover);
    });
    return c;
}

void Generate(const std::filesystem::path& outRoot)
{
    for (const auto& theme : art::Themes())
        art::WritePng(outRoot, std::string("AbilityRails/") + theme.Id, Rail(theme));
    art::WritePng(outRoot, "RerivEzidu/Decks", Decks());
    for (const auto& m : Medallions())
        art::WritePng(outRoot, std::string("Brand/PowerIcons/") + m.Key, MedallionArt(m));
}

Family icons("interface icons", &Generate);

} // namespace

} // namespace assetgen
