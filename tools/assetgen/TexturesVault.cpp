// The battle pass's golden vault: the full-screen backdrop "Brand/GoldenVault/Background", the
// panels sheet "Brand/GoldenVault/Panels" (free and premium cabinets, the plaque and the golden
// button face), the rewards sheet "Brand/GoldenVault/Rewards" (coins, diamond, free and premium
// bonus) and the preview season "Brand/GoldenVault/SeasonPreview" (30 tiers). The sheets are cut
// by fixed pixel rectangles measured from their top-left corners; each piece is drawn inside its
// rectangle.
#include "tools/assetgen/AssetGen.h"
#include "tools/assetgen/TexturesKit.h"

#include "engine/core/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

using art::Canvas;
using glm::vec2;
using glm::vec3;
using glm::vec4;

const vec3 Gold(1.0f, 0.78f, 0.36f);
const vec3 DeepGold(0.55f, 0.33f, 0.08f);
const vec3 Blue(0.44f, 0.88f, 1.0f);
const vec3 Night(0.03f, 0.05f, 0.09f);

// A pixel rectangle from the sheet's top-left corner.
struct Area {
    float X, Y, W, H;
};

// Pixel position (top-left origin) of a canvas point.
vec2 Pixel(const Canvas& c, vec2 p) { return { p.x * float(c.Width()), (1.0f - p.y) * float(c.Height()) }; }

vec4 Over(vec4 under, vec3 color, float alpha)
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const float a = alpha + under.a * (1.0f - alpha);
    if (a <= 0.0f)
        return vec4(0.0f);
    const vec3 rgb = (color * alpha + vec3(under) * under.a * (1.0f - alpha)) / a;
    return vec4(rgb, a);
}

// A framed cabinet: a dark rounded body with a glowing rim in the track colour.
void Cabinet(Canvas& c, Area r, vec3 rim, vec3 body)
{
    const vec2 centre(r.X + r.W / 2, r.Y + r.H / 2);
    const vec2 half(r.W / 2 - 6, r.H / 2 - 6);
    c.Each([&](vec2 p, vec4 under) {
        const vec2 q = Pixel(c, p);
        const float d = art::BoxDistance(q, centre, half, 26.0f);
        if (d > 8.0f)
            return under;
        const float fill = art::Fill(d, 1.5f);
        const float shade = 0.75f + 0.25f * (1.0f - (q.y - r.Y) / r.H);
        vec4 out = Over(under, body * shade, fill * 0.94f);
        const float edge = art::Fill(std::fabs(d + 4.0f) - 3.0f, 1.5f);
        out = Over(out, rim, edge);
        const float inner = art::Fill(std::fabs(d + 16.0f) - 1.0f, 1.0f) * 0.45f;
        return Over(out, rim, inner);
    });
}

// The golden button face: a warm gradient with a bright upper bevel.
void ButtonFace(Canvas& c, Area r)
{
    const vec2 centre(r.X + r.W / 2, r.Y + r.H / 2);
    const vec2 half(r.W / 2 - 4, r.H / 2 - 4);
    c.Each([&](vec2 p, vec4 under) {
        const vec2 q = Pixel(c, p);
        const float d = art::BoxDistance(q, centre, half, 40.0f);
        if (d > 4.0f)
            return under;
        const float t = std::clamp((q.y - r.Y) / r.H, 0.0f, 1.0f);
        vec3 color = art::Mix(vec3(1.0f, 0.88f, 0.52f), DeepGold * 1.3f, t);
        color += vec3(0.25f) * art::Fill(std::fabs(d + 6.0f) - 2.0f, 1.5f);
        return Over(under, color, art::Fill(d, 1.5f));
    });
}

Canvas Panels()
{
    Canvas c(1256, 1040);
    Cabinet(c, { 18, 109, 592, 458 }, Blue, vec3(0.03f, 0.1f, 0.17f));
    Cabinet(c, { 645, 109, 592, 458 }, Gold, vec3(0.16f, 0.09f, 0.03f));
    Cabinet(c, { 18, 848, 592, 171 }, Gold, vec3(0.12f, 0.07f, 0.025f));
    ButtonFace(c, { 645, 843, 592, 176 });
    return c;
}

// A gold coin with a raised rim and a star.
void Coin(Canvas& c, vec2 centre, float radius)
{
    c.Each([&](vec2 p, vec4 under) {
        const vec2 q = Pixel(c, p) - centre;
        const float r = glm::length(q);
        if (r > radius + 3)
            return under;
        const float angle = std::atan2(q.y, q.x);
        const float star = r - radius * (0.42f + 0.16f * std::cos(5.0f * angle));
        vec3 color = art::Mix(Gold, DeepGold, std::clamp(r / radius, 0.0f, 1.0f) * 0.6f);
        if (std::fabs(r - radius * 0.82f) < radius * 0.05f)
            color = DeepGold;
        if (star < 0)
            color = vec3(1.0f, 0.95f, 0.7f);
        return Over(under, color, art::Fill(r - radius, 1.5f));
    });
}

// A cut diamond: a rhombus with lighter upper facets.
void Diamond(Canvas& c, vec2 centre, vec2 half)
{
    c.Each([&](vec2 p, vec4 under) {
        const vec2 q = Pixel(c, p) - centre;
        const float d = std::fabs(q.x) / half.x + std::fabs(q.y) / half.y - 1.0f;
        if (d > 0.02f)
            return under;
        const vec3 color = q.y < -half.y * 0.35f ? vec3(0.75f, 0.97f, 1.0f)
            : q.x < 0                            ? vec3(0.25f, 0.8f, 1.0f)
                                                 : vec3(0.12f, 0.55f, 0.9f);
        return Over(under, color, art::Fill(d * std::min(half.x, half.y), 1.5f));
    });
}

// A bonus bolt inside a glowing ring.
void Bolt(Canvas& c, vec2 centre, float radius, vec3 color)
{
    c.Each([&](vec2 p, vec4 under) {
        const vec2 q = (Pixel(c, p) - centre) / radius;
        const float ring = std::fabs(glm::length(q) - 0.85f) - 0.06f;
        const float a = art::SegmentDistance(q, vec2(0.2f, -0.7f), vec2(-0.25f, 0.05f));
        const float b = art::SegmentDistance(q, vec2(-0.25f, 0.05f), vec2(0.25f, -0.05f));
        const float e = art::SegmentDistance(q, vec2(0.25f, -0.05f), vec2(-0.2f, 0.7f));
        const float bolt = std::min({ a, b, e }) - 0.1f;
        const float d = std::min(ring, bolt);
        const float glow = art::Glow(std::max(d, 0.0f), 0.12f) * 0.5f;
        vec4 out = Over(under, color, glow);
        return Over(out, bolt < ring ? vec3(1.0f) * 0.3f + color * 0.7f : color, art::Fill(d * radius, 1.5f));
    });
}

Canvas Rewards()
{
    Canvas c(1216, 1152);
    Coin(c, { 93 + 245, 133 + 188 }, 170);
    Diamond(c, { 670 + 269, 148 + 179 }, { 250, 165 });
    Bolt(c, { 78 + 253, 730 + 202 }, 190, Blue);
    Bolt(c, { 682 + 253, 730 + 202 }, 190, Gold);
    return c;
}

// The vault behind the pass: a warm dark room with the round vault door glowing in its middle.
Canvas Background()
{
    Canvas c(540, 960);
    c.Each([&](vec2 p, vec4) {
        const vec2 q = Pixel(c, p);
        const vec2 centre(270, 470);
        const float r = glm::length(q - centre);
        vec3 color = art::Mix(vec3(0.1f, 0.06f, 0.02f), Night, std::clamp(q.y / 960.0f, 0.0f, 1.0f));
        color += DeepGold * art::Glow(std::fabs(r - 210.0f), 14.0f) * 0.8f;
        color += Gold * art::Glow(std::fabs(r - 150.0f), 4.0f) * 0.35f;
        const float angle = std::atan2(q.y - centre.y, q.x - centre.x);
        const float bolts = std::pow(std::max(0.0f, std::cos(angle * 12.0f)), 40.0f);
        color += Gold * bolts * art::Glow(std::fabs(r - 180.0f), 6.0f) * 0.5f;
        color += vec3(0.05f, 0.03f, 0.01f) * art::Fbm(q / 90.0f, 7.0f);
        return vec4(color, 1.0f);
    });
    return c;
}

// The preview season: thirty tiers, each 120 pass XP above the last, with coins, diamonds and
// bonuses on the free track and richer rewards, a title and the nebular set on the premium one.
std::string SeasonPreview()
{
    using Json = nlohmann::ordered_json;
    auto reward = [](const char* kind, const std::string& id, int quantity) {
        Json r;
        r["kind"] = kind;
        r["id"] = id;
        r["quantity"] = quantity;
        return r;
    };
    Json tiers = Json::array();
    for (int k = 0; k < 30; ++k) {
        Json tier;
        tier["xp"] = 120 * (k + 1);
        tier["index"] = k;
        Json free = Json::array();
        Json premium = Json::array();
        switch (k % 3) {
        case 0:
            free.push_back(reward("coins", "coins", 150 + 50 * k));
            premium.push_back(reward("diamonds", "diamonds", 5 + k));
            break;
        case 1:
            free.push_back(reward("boost", "ExtraLife", 1));
            premium.push_back(reward("coins", "coins", 400 + 100 * k));
            premium.push_back(reward("boost", "TrincaVexo", 1));
            break;
        default:
            free.push_back(reward("diamonds", "diamonds", 2 + k / 3));
            premium.push_back(reward("boost", "ShieldReserve", 2));
            break;
        }
        if (k == 14)
            premium = Json::array({ reward("title", "Guardião do Cofre", 1) });
        if (k == 29)
            premium = Json::array({ reward("product", "horizonte-nebular-bola", 1),
                reward("product", "horizonte-nebular-raquete", 1), reward("product", "horizonte-nebular-arena", 1) });
        tier["free"] = free;
        tier["premium"] = premium;
        tier["freeClaimed"] = false;
        tier["premiumClaimed"] = false;
        tiers.push_back(tier);
    }
    Json season;
    season["durationDays"] = 30;
    season["tiers"] = tiers;
    return season.dump(2) + "\n";
}

void Generate(const std::filesystem::path& outRoot)
{
    std::filesystem::create_directories(outRoot / "Brand" / "GoldenVault");
    art::WritePng(outRoot, "Brand/GoldenVault/Background", Background());
    art::WritePng(outRoot, "Brand/GoldenVault/Panels", Panels());
    art::WritePng(outRoot, "Brand/GoldenVault/Rewards", Rewards());
    engine::Files::WriteAtomic(outRoot / "Brand" / "GoldenVault" / "SeasonPreview.json", SeasonPreview());
}

Family vault("vault", &Generate);

} // namespace

} // namespace assetgen
