// Writes "Paddles/Layout.json": where each paddle artwork's body and loose decorations lie inside
// its texture, in texture coordinates (lower-left corner and size). The paddle artwork is drawn
// on a 4:1 canvas with the body as a centred band whose proportions match the court paddle
// (1.8 x 0.28 units); the cosmic crystal paddle also carries three floating crystals above it.
#include "tools/assetgen/AssetGen.h"

#include "engine/core/Files.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json Rect(double x, double y, double width, double height)
{
    return Json { { "x", x }, { "y", y }, { "width", width }, { "height", height } };
}

void Generate(const std::filesystem::path& outRoot)
{
    const char* artworks[] = { "Plasma", "Crystal", "Forge", "RerivEzidu", "QuietPlace", "AreiasDeRa", "UltimoSinal",
        "MareAbissal", "GrimorioArcano", "ColiseuDeBronze", "AuroraIon", "EclipseSolar", "HorizonteNebular",
        "ObsidianaRubra", "PrismaBoreal" };

    Json entries = Json::array();
    for (const char* id : artworks) {
        Json entry;
        entry["id"] = id;
        Json decorations = Json::array();
        if (std::string_view(id) == "Crystal") {
            // The body sits lower to leave room for the crystals that float above it.
            entry["body"] = Rect(0.05, 0.12, 0.9, 0.56);
            decorations.push_back(Rect(0.1, 0.74, 0.12, 0.22));
            decorations.push_back(Rect(0.44, 0.76, 0.12, 0.2));
            decorations.push_back(Rect(0.78, 0.74, 0.12, 0.22));
        } else {
            entry["body"] = Rect(0.05, 0.22, 0.9, 0.56);
        }
        entry["full"] = Rect(0.0, 0.0, 1.0, 1.0);
        entry["decorations"] = decorations;
        entries.push_back(entry);
    }
    Json set { { "entries", entries } };
    std::filesystem::create_directories(outRoot / "Paddles");
    engine::Files::WriteAtomic(outRoot / "Paddles" / "Layout.json", set.dump(2) + "\n");
}

assetgen::Family family("paddle-layout", &Generate);

} // namespace
