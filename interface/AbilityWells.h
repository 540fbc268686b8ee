#pragma once
// Where the two ability buttons stand on each arena's ability rail: the centres of the Burst and
// shield wells as fractions (burst x, burst y, shield x, shield y) of the rail's width and height,
// y measured down from the rail's top. The rail artwork is drawn to the same table.
#include <glm/vec4.hpp>

#include <array>
#include <string_view>

struct AbilityWellRow {
    std::string_view Id;
    glm::vec4 Wells;
};
inline constexpr std::array<AbilityWellRow, 16> AbilityWellTable { {
    { "Nexus", { 0.445f, 0.276f, 0.451f, 0.718f } },
    { "Cosmos", { 0.468f, 0.293f, 0.47f, 0.726f } },
    { "Reator", { 0.435f, 0.275f, 0.441f, 0.725f } },
    { "RerivEzidu", { 0.427f, 0.271f, 0.437f, 0.733f } },
    { "QuietPlace", { 0.47f, 0.279f, 0.47f, 0.721f } },
    { "AreiasDeRa", { 0.457f, 0.282f, 0.46f, 0.712f } },
    { "UltimoSinal", { 0.479f, 0.278f, 0.474f, 0.725f } },
    { "MareAbissal", { 0.478f, 0.28f, 0.48f, 0.714f } },
    { "GrimorioArcano", { 0.495f, 0.268f, 0.495f, 0.736f } },
    { "ColiseuDeBronze", { 0.485f, 0.267f, 0.488f, 0.728f } },
    { "AuroraIon", { 0.485f, 0.276f, 0.494f, 0.734f } },
    { "EclipseSolar", { 0.489f, 0.276f, 0.488f, 0.738f } },
    { "NexusPrime", { 0.467f, 0.272f, 0.466f, 0.744f } },
    { "HorizonteNebular", { 0.467f, 0.266f, 0.47f, 0.744f } },
    { "ObsidianaRubra", { 0.475f, 0.275f, 0.481f, 0.74f } },
    { "PrismaBoreal", { 0.437f, 0.256f, 0.441f, 0.74f } },
} };

inline constexpr glm::vec4 DefaultAbilityWells { 0.5f, 0.28f, 0.5f, 0.73f };
