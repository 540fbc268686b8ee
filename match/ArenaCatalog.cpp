/*
 * Holds the arena table in one constant array and answers queries by row position. Get and All
 * hand out references into that array, which lives for the whole program, so callers may keep
 * them. IsStoreExclusive and RewardSource decide from the index alone and never read the table, so
 * moving or adding a row means revisiting their numbers and the index constants too. Row 12 names
 * the artwork of row 0, so both give the path Arenas/Nexus.
 */
#include "match/ArenaCatalog.h"

#include <algorithm>

namespace {

// Alpha is fixed at 1 here, while the shared accents in the header spell out their own.
constexpr glm::vec4 Rgb(float r, float g, float b) { return { r, g, b, 1.0f }; }

using C = ArenaCatalog;

// The first three surfaces have two blanks on each side of the "/".
const std::array<ArenaTheme, ArenaCatalog::Count> Arenas { {
    { "Nexus", "NEXUS", "Precisão em metal e luz ciano.", "METAL  /  CIRCUITOS", "Nexus", Rgb(0.12f, 0.94f, 1.0f),
        Rgb(0.055f, 0.17f, 0.2f), false },
    { "Cosmos", "COSMOS", "Um duelo acima das estrelas.", "VIDRO ORBITAL  /  NEBULOSAS", "Cosmos", Rgb(0.62f, 0.4f, 1.0f),
        Rgb(0.12f, 0.08f, 0.23f), false },
    { "Reator", "REATOR", "Energia industrial em cada rebatida.", "GRAFITE  /  ENERGIA ÂMBAR", "Reator",
        Rgb(1.0f, 0.53f, 0.12f), Rgb(0.2f, 0.12f, 0.045f), false },
    { "RerivEzidu", "RERIV EZIDU", "A arena oficial da Orvik.", "GRAFITE / PIXELS", "RerivEzidu", Rgb(0.65f, 1.0f, 0.025f),
        Rgb(0.1f, 0.14f, 0.035f), false },
    { "QuietPlace", "QUIET PLACE", "Santuário das Raízes.", "ARDÓSIA / RAÍZES", "QuietPlace", Rgb(0.2f, 1.0f, 0.7f),
        Rgb(0.077f, 0.19f, 0.15f), false },
    { "AreiasDeRa", "AREIAS DE RÁ", "Um duelo à sombra das pirâmides.", "BASALTO / LÁPIS-LAZÚLI", "AreiasDeRa",
        C::SolarAccent, Rgb(0.23f, 0.15f, 0.07f), true },
    { "UltimoSinal", "ÚLTIMO SINAL", "Um duelo sob o último sinal da cidade.", "ASFALTO / AÇO RECUPERADO", "UltimoSinal",
        C::RuinAccent, Rgb(0.16f, 0.17f, 0.2f), true },
    { "MareAbissal", "MARÉ ABISSAL", "Correntes vivas nas profundezas.", "MADREPÉROLA / CORAIS", "MareAbissal",
        C::TideAccent, Rgb(0.075f, 0.2f, 0.22f), true },
    { "GrimorioArcano", "GRIMÓRIO ARCANO", "Uma biblioteca onde as runas ganham vida.", "COBRE / PERGAMINHO",
        "GrimorioArcano", C::RuneAccent, Rgb(0.17f, 0.16f, 0.23f), true },
    { "ColiseuDeBronze", "COLISEU DE BRONZE", "O desafio final sob os estandartes.", "BRONZE / TRAVERTINO",
        "ColiseuDeBronze", C::BronzeAccent, Rgb(0.23f, 0.14f, 0.08f), true },
    { "AuroraIon", "AURORA IÔNICA", "Vidro iônico e luz polar.", "ENERGIA / CIRCUITOS", "AuroraIon",
        Rgb(0.169f, 0.996f, 0.733f), Rgb(0.09f, 0.16f, 0.24f), false },
    { "EclipseSolar", "ECLIPSE SOLAR", "Ouro de eclipse e plasma incandescente.", "ENERGIA / CIRCUITOS", "EclipseSolar",
        Rgb(1.0f, 0.729f, 0.192f), Rgb(0.09f, 0.16f, 0.24f), false },
    { "NexusPrime", "NEXUS PRIME", "A mesa do Sentinela Nexus.", "METAL / ÍON AZUL", "Nexus", C::NexusPrimeAccent,
        Rgb(0.1f, 0.17f, 0.34f), false },
    { "HorizonteNebular", "HORIZONTE NEBULAR", "Arcos estelares sobre um horizonte violeta.", "LIGA / NEBULOSA",
        "HorizonteNebular", Rgb(0.45f, 0.48f, 1.0f), Rgb(0.12f, 0.09f, 0.27f), false },
    { "ObsidianaRubra", "OBSIDIANA RUBRA", "Veios vulcânicos atravessam a arena.", "OBSIDIANA / MAGMA", "ObsidianaRubra",
        Rgb(1.0f, 0.35f, 0.23f), Rgb(0.24f, 0.07f, 0.065f), false },
    { "PrismaBoreal", "PRISMA BOREAL", "Cristais de gelo espalham luz pelo piso.", "VIDRO / CRISTAL", "PrismaBoreal",
        Rgb(0.23f, 0.95f, 0.89f), Rgb(0.08f, 0.22f, 0.24f), false },
} };

} // namespace

// Rows come in index order, so a position found while iterating is the index that Get and
// RewardSource take.
const std::array<ArenaTheme, ArenaCatalog::Count>& ArenaCatalog::All() { return Arenas; }

// Clamping turns a bad index into an end row instead of a read past the array: -1 gives Nexus and
// 40 gives PrismaBoreal.
const ArenaTheme& ArenaCatalog::Get(int index) { return Arenas[std::clamp(index, 0, Count - 1)]; }

// Within the table this is true for 10, 11, 14 and 15. Row 12 is a boss reward and row 13 comes
// with the premium pass, which is why CampaignGear::RequiredBoss tests 13 separately.
bool ArenaCatalog::IsStoreExclusive(int index) { return index == 10 || index == 11 || index > NebularIndex; }

// The views point at string literals, so they stay valid. Whatever has no case, including rows 0
// and 12 and indexes outside the table, reads as Campanha.
std::string_view ArenaCatalog::RewardSource(int index)
{
    switch (index) {
    case 10:
    case 11:
        return "Loja · moedas";
    case NebularIndex:
        return "Passe premium";
    case ObsidianIndex:
    case BorealIndex:
        return "Loja · diamantes";
    default:
        return "Campanha";
    }
}
