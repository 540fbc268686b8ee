// Paddle and ball artwork. Paddles fill the body band of the paddle layout (and, for the crystal
// paddle, its three decoration rectangles); balls fill the disc their catalog row names.
#include "tools/assetgen/TexturesAssets.h"

#include <cmath>
#include <numbers>

namespace assetgen::art {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

struct Gear {
    const char* Id;
    glm::vec3 Accent;
};
const Gear Paddles[15] = {
    { "Plasma", { 0.12f, 0.94f, 1.0f } }, { "Crystal", { 0.65f, 0.36f, 1.0f } }, { "Forge", { 1.0f, 0.43f, 0.12f } },
    { "RerivEzidu", { 0.65f, 1.0f, 0.025f } }, { "QuietPlace", { 0.2f, 1.0f, 0.7f } }, { "AreiasDeRa", { 1.0f, 0.67f, 0.2f } },
    { "UltimoSinal", { 1.0f, 0.3f, 0.25f } }, { "MareAbissal", { 0.21f, 1.0f, 0.84f } }, { "GrimorioArcano", { 0.67f, 0.82f, 1.0f } },
    { "ColiseuDeBronze", { 1.0f, 0.59f, 0.27f } }, { "AuroraIon", { 0.169f, 0.996f, 0.733f } },
    { "EclipseSolar", { 1.0f, 0.729f, 0.192f } }, { "HorizonteNebular", { 0.45f, 0.48f, 1.0f } },
    { "ObsidianaRubra", { 1.0f, 0.35f, 0.23f } }, { "PrismaBoreal", { 0.23f, 0.95f, 0.89f } },
};
struct Ball {
    const char* Id;
    glm::vec3 Accent;
    glm::vec3 Circle;
};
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

const char* PaddleArtworkId(int index) { return Paddles[index].Id; }
const char* BallArtworkId(int index) { return Balls[index].Id; }

Canvas PaddleArtwork(int index)
{
    const Gear& g = Paddles[index];
    bool crystal = index == 1;
    // The body band of the paddle layout, in UV.
    glm::vec2 bodyMin(0.05f, crystal ? 0.12f : 0.22f), bodySize(0.9f, 0.56f);
    glm::vec2 bodyCentre = bodyMin + bodySize * 0.5f;
    const glm::vec4 decorations[3] = { { 0.1f, 0.74f, 0.12f, 0.22f }, { 0.44f, 0.76f, 0.12f, 0.2f }, { 0.78f, 0.74f, 0.12f, 0.22f } };
    Canvas canvas(512, 128);
    float seed = static_cast<float>(index) * 7.0f + 5.0f;
    canvas.Each([&](glm::vec2 uv, glm::vec4) {
        // Body in aspect-correct units (the canvas is 4:1).
        glm::vec2 p((uv.x - bodyCentre.x) * 4.0f, uv.y - bodyCentre.y);
        glm::vec2 half(bodySize.x * 2.0f, bodySize.y * 0.5f);
        float d = BoxDistance(p, { 0.0f, 0.0f }, half, half.y * 0.9f);
        float body = Fill(d, 0.01f);
        glm::vec4 out(0.0f);
        if (body > 0.0f) {
            float across = p.y / half.y; // -1 .. 1
            float metal = Fbm(glm::vec2(p.x * 3.0f, p.y * 9.0f), seed, 3);
            glm::vec3 c = Mix(glm::vec3(0.12f, 0.15f, 0.2f), glm::vec3(0.45f, 0.5f, 0.58f), 0.5f + 0.5f * std::cos(across * 1.4f));
            c *= 0.75f + 0.5f * metal;
            float core = std::exp(-across * across * 18.0f);
            c += g.Accent * core * 1.4f;
            float rim = std::exp(-std::abs(d + 0.02f) * 120.0f);
            c += g.Accent * rim * 0.8f;
            float segments = std::exp(-std::abs(std::fmod(p.x * 2.0f + 8.0f, 1.0f) - 0.5f) * 40.0f) * (1.0f - core);
            c += g.Accent * segments * 0.25f;
            out = glm::vec4(c, body);
        }
        if (crystal)
            for (auto& r : decorations) {
                glm::vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
                glm::vec2 q((uv.x - c.x) / (r.z * 0.5f), (uv.y - c.y) / (r.w * 0.5f));
                float diamond = std::abs(q.x) + std::abs(q.y);
                float a = Fill(diamond - 0.9f, 0.06f);
                if (a > 0.0f) {
                    glm::vec3 col = Mix(g.Accent * 1.2f, glm::vec3(1.0f), Smooth(0.9f, 0.0f, diamond) * 0.6f);
                    out = glm::vec4(Mix(glm::vec3(out), col, a), std::max(out.a, a));
                }
            }
        return out;
    });
    return canvas;
}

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
        float halo = Glow(r - 1.0f, 0.12f) * 0.5f * (1.0f - disc);
        float angle = std::atan2(p.y, p.x);
        float swirl = Fbm(glm::vec2(angle * 1.5f + r * 3.0f, r * 4.0f), seed, 4);
        glm::vec3 core = Mix(glm::vec3(1.0f), b.Accent, Smooth(0.0f, 0.8f, r));
        glm::vec3 c = core * (0.6f + 0.7f * swirl);
        c += b.Accent * std::exp(-std::abs(r - 0.92f) * 25.0f) * 0.8f;
        if (index == 1) // fire: flickering tongues upward
            c += glm::vec3(1.0f, 0.5f, 0.1f) * Smooth(0.3f, 1.0f, Fbm(glm::vec2(p.x * 3.0f, p.y * 2.0f - 1.0f), seed, 3)) * 0.6f;
        return glm::vec4(Mix(b.Accent * halo * 2.0f, c, disc), std::max(disc, halo));
    });
    return canvas;
}

} // namespace assetgen::art
