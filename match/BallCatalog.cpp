/*
 * Holds the ball table in one constant array and serves it whole or as one clamped row. Row
 * positions matter elsewhere: FireIndex, CosmicIndex, the Ball field of the campaign bosses and
 * the built-in bonuses in CampaignGear count on them, while the service's gear rules are matched
 * by Id. Rows 5 to 9 and 12 take their accents from ArenaCatalog, so a colour changed there
 * changes the ball as well.
 */
#include "match/BallCatalog.h"

#include "match/ArenaCatalog.h"

#include <algorithm>

namespace {

constexpr glm::vec4 Rgb(float r, float g, float b) { return { r, g, b, 1.0f }; }
// Values are fractions of the artwork's size: Circle(0.5f, 0.48f, 0.294f) on a square 1000-pixel
// image is a disc centred at 500, 480 with radius 294.
constexpr glm::vec4 Circle(float u, float v, float radius) { return { u, v, radius, 0.0f }; }

using C = ArenaCatalog;

// Row 12 reuses the Plasma artwork, so its circle must stay equal to row 0's. The texts of rows 10
// and 11 quote 10% and 12%, the same numbers as CampaignGear's built-in cuts for those rows.
// Raising Count without adding a row still compiles and leaves an empty row at the end.
const std::array<BallStyle, BallCatalog::Count> Balls { {
    { "Plasma", "PLASMA", "Arcos elétricos e filamentos de energia.", "Plasma", Rgb(0.12f, 0.85f, 1.0f),
        Circle(0.496f, 0.505f, 0.32f) },
    { "Fire", "FOGO", "Núcleo em chamas com rastro incandescente.", "Fire", Rgb(1.0f, 0.3f, 0.045f),
        Circle(0.5f, 0.48f, 0.294f) },
    { "Toxic", "CÓSMICA", "Núcleo violeta com rastro de névoa cósmica.", "Toxic", Rgb(0.65f, 0.36f, 1.0f),
        Circle(0.485f, 0.495f, 0.32f) },
    { "RerivEzidu", "RERIV EZIDU", "Energia Orvik e rastros de pixels.", "RerivEzidu", Rgb(0.65f, 1.0f, 0.025f),
        Circle(0.5f, 0.5f, 0.3f) },
    { "QuietPlace", "QUIET PLACE", "Semente de jade com rastro de vaga-lumes.", "QuietPlace", Rgb(0.27f, 1.0f, 0.64f),
        Circle(0.498f, 0.501f, 0.35f) },
    { "AreiasDeRa", "AREIAS DE RÁ", "Núcleo solar e rastro de areia dourada.", "AreiasDeRa", C::SolarAccent,
        Circle(0.5f, 0.5f, 0.39f) },
    { "UltimoSinal", "ÚLTIMO SINAL", "Núcleo branco e rastro de cinzas.", "UltimoSinal", C::RuinAccent,
        Circle(0.5f, 0.5f, 0.39f) },
    { "MareAbissal", "MARÉ ABISSAL", "Pérola luminosa e rastro de bolhas.", "MareAbissal", C::TideAccent,
        Circle(0.5f, 0.5f, 0.39f) },
    { "GrimorioArcano", "GRIMÓRIO ARCANO", "Pedra lunar e símbolos flutuantes.", "GrimorioArcano", C::RuneAccent,
        Circle(0.5f, 0.5f, 0.39f) },
    { "ColiseuDeBronze", "COLISEU DE BRONZE", "Núcleo âmbar e rastro de faíscas.", "ColiseuDeBronze", C::BronzeAccent,
        Circle(0.5f, 0.5f, 0.39f) },
    { "AuroraIon", "AURORA IÔNICA", "Recarga do Burst 10% menor nas lutas contra chefes.", "AuroraIon",
        Rgb(0.169f, 0.996f, 0.733f), Circle(0.5f, 0.5f, 0.348f) },
    { "EclipseSolar", "ECLIPSE SOLAR", "Escudo recarrega 12% mais rápido na campanha e treino.", "EclipseSolar",
        Rgb(1.0f, 0.729f, 0.192f), Circle(0.5f, 0.5f, 0.348f) },
    { "NexusPrime", "NÚCLEO NEXUS PRIME", "Núcleo ionizado do Sentinela.", "Plasma", C::NexusPrimeAccent,
        Circle(0.496f, 0.505f, 0.32f) },
    { "HorizonteNebular", "HORIZONTE NEBULAR", "Núcleo de luz estelar.", "HorizonteNebular", Rgb(0.45f, 0.48f, 1.0f),
        Circle(0.5f, 0.5f, 0.344f) },
    { "ObsidianaRubra", "OBSIDIANA RUBRA", "Núcleo de rocha vulcânica.", "ObsidianaRubra", Rgb(1.0f, 0.35f, 0.23f),
        Circle(0.5f, 0.5f, 0.344f) },
    { "PrismaBoreal", "PRISMA BOREAL", "Esfera facetada de gelo.", "PrismaBoreal", Rgb(0.23f, 0.95f, 0.89f),
        Circle(0.5f, 0.5f, 0.344f) },
} };

} // namespace

const std::array<BallStyle, BallCatalog::Count>& BallCatalog::All() { return Balls; }

// CampaignGear relies on the clamp when it asks for the Id of whatever index it was given.
const BallStyle& BallCatalog::Get(int index) { return Balls[std::clamp(index, 0, Count - 1)]; }
