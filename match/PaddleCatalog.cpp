/*
 * Holds the fixed table of paddle styles and finds the artwork layout belonging to each. A style
 * asks for its layout by artwork id; the first such request loads the JSON resource, parses it and
 * keeps the result in one shared set. Later requests search that set until a reload empties it.
 * Parsing is lenient and skips entries it cannot identify, whereas a missing resource or an
 * unknown id throws.
 */
#include "match/PaddleCatalog.h"

#include "engine/core/Resources.h"
#include "match/ArenaCatalog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

constexpr glm::vec4 Rgb(float r, float g, float b) { return { r, g, b, 1.0f }; }

using C = ArenaCatalog;

// Get picks a row by position, so reordering rows changes which paddle a given index means. Id and
// ArtworkId may differ: NexusPrime draws the Plasma artwork with its own accent.
const std::array<PaddleStyle, PaddleCatalog::Count> Paddles { {
    { "Plasma", "LÂMINA DE PLASMA", "Titânio e energia elétrica concentrada.", "Plasma", Rgb(0.12f, 0.94f, 1.0f) },
    { "Crystal", "CRISTAL CÓSMICO", "Cristais flutuantes e um núcleo de estrelas.", "Crystal", Rgb(0.65f, 0.36f, 1.0f) },
    { "Forge", "FORJA INFERNAL", "Grafite, cobre e fissuras incandescentes.", "Forge", Rgb(1.0f, 0.43f, 0.12f) },
    { "RerivEzidu", "RERIV EZIDU", "Quatro módulos de energia Orvik.", "RerivEzidu", Rgb(0.65f, 1.0f, 0.025f) },
    { "QuietPlace", "QUIET PLACE", "Raízes entrelaçadas e veios de jade.", "QuietPlace", Rgb(0.2f, 1.0f, 0.7f) },
    { "AreiasDeRa", "AREIAS DE RÁ", "Lápis-lazúli com um veio de luz solar.", "AreiasDeRa", C::SolarAccent },
    { "UltimoSinal", "ÚLTIMO SINAL", "Aço recuperado e LEDs de emergência.", "UltimoSinal", C::RuinAccent },
    { "MareAbissal", "MARÉ ABISSAL", "Madrepérola e corrente turquesa.", "MareAbissal", C::TideAccent },
    { "GrimorioArcano", "GRIMÓRIO ARCANO", "Madeira antiga e runas prateadas.", "GrimorioArcano", C::RuneAccent },
    { "ColiseuDeBronze", "COLISEU DE BRONZE", "Bronze, couro e folhas de louro.", "ColiseuDeBronze", C::BronzeAccent },
    { "AuroraIon", "AURORA IÔNICA", "Vidro iônico e luz polar.", "AuroraIon", Rgb(0.169f, 0.996f, 0.733f) },
    { "EclipseSolar", "ECLIPSE SOLAR", "Ouro de eclipse e plasma incandescente.", "EclipseSolar", Rgb(1.0f, 0.729f, 0.192f) },
    { "NexusPrime", "LÂMINA NEXUS PRIME", "Estrutura ionizada do Sentinela.", "Plasma", C::NexusPrimeAccent },
    { "HorizonteNebular", "HORIZONTE NEBULAR", "Liga estelar com veios violeta.", "HorizonteNebular", Rgb(0.45f, 0.48f, 1.0f) },
    { "ObsidianaRubra", "OBSIDIANA RUBRA", "Placas vulcânicas e filamentos de ouro.", "ObsidianaRubra", Rgb(1.0f, 0.35f, 0.23f) },
    { "PrismaBoreal", "PRISMA BOREAL", "Facetas de gelo e luz ciano.", "PrismaBoreal", Rgb(0.23f, 0.95f, 0.89f) },
} };

// The layout set, read once and shared by every reader (main thread only).
std::unique_ptr<PaddleArtworkSet>& KeptSet()
{
    // Null means not read yet. Callers get the pointer itself by reference, so LayoutFor can fill
    // it and ReloadArtworkMetadata can empty it.
    static std::unique_ptr<PaddleArtworkSet> set;
    return set;
}

// A coordinate, 0 when missing, not a number, or beyond a float's range: an infinite one would
// spread through the paddle's geometry.
float Number(const nlohmann::json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0.0f;
    double value = it->get<double>();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too. A
    // value such as 1e39 is a valid double but beyond float, and becomes 0.
    if (!(std::fabs(value) <= double(std::numeric_limits<float>::max())))
        return 0.0f;
    return static_cast<float>(value);
}

ArtworkRect ReadRect(const nlohmann::json& value)
{
    if (!value.is_object())
        return {};
    return { Number(value, "x"), Number(value, "y"), Number(value, "width"), Number(value, "height") };
}

} // namespace

const std::array<PaddleStyle, PaddleCatalog::Count>& PaddleCatalog::All() { return Paddles; }

const PaddleStyle& PaddleCatalog::Get(int index) { return Paddles[std::clamp(index, 0, Count - 1)]; }

// Looks up ArtworkId, not Id, so styles sharing an artwork share its layout.
PaddleArtworkLayout PaddleStyle::Layout() const { return PaddleCatalog::LayoutFor(ArtworkId); }

PaddleArtworkSet PaddleCatalog::ParseArtworkSet(std::string_view text)
{
    PaddleArtworkSet set;
    // With exceptions turned off, broken text yields a discarded value. That is not an object, so
    // the next check turns it into an empty set.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object())
        return set;
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array())
        return set;
    for (const auto& entry : *entries) {
        if (!entry.is_object())
            continue;
        auto id = entry.find("id");
        // An entry without a text id could never be found by LayoutFor, so it is skipped. A
        // missing body or full only leaves a zero rectangle.
        if (id == entry.end() || !id->is_string())
            continue;
        PaddleArtworkLayout layout;
        layout.id = id->get<std::string>();
        if (auto body = entry.find("body"); body != entry.end())
            layout.body = ReadRect(*body);
        if (auto full = entry.find("full"); full != entry.end())
            layout.full = ReadRect(*full);
        if (auto pieces = entry.find("decorations"); pieces != entry.end() && pieces->is_array())
            for (const auto& piece : *pieces)
                layout.decorations.push_back(ReadRect(piece));
        set.entries.push_back(std::move(layout));
    }
    return set;
}

// Returns a copy, which stays valid after ReloadArtworkMetadata frees the set.
PaddleArtworkLayout PaddleCatalog::LayoutFor(std::string_view id)
{
    auto& kept = KeptSet();
    if (!kept) {
        std::optional<std::string> text = engine::Resources::TryLoadText(LayoutResource);
        if (!text)
            throw std::logic_error("Paddle layout missing. Run Prepare prototype.");
        // Text that was found but could not be parsed is kept as an empty set. Each id then throws
        // below, without another read, until a reload.
        kept = std::make_unique<PaddleArtworkSet>(ParseArtworkSet(*text));
    }
    // Entries keep their file order, so with duplicate ids the earliest wins.
    for (const auto& layout : kept->entries)
        if (layout.id == id)
            return layout;
    throw std::logic_error("Paddle artwork metadata missing: " + std::string(id));
}

void PaddleCatalog::ReloadArtworkMetadata() { KeptSet().reset(); }
