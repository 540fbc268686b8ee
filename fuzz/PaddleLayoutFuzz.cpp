// The paddle artwork layout resource. Every rectangle read is finite (they size and place
// geometry), and the set read, written back in the resource's format, reads as the same set.
#include "fuzz/FuzzCheck.h"
#include "match/PaddleCatalog.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

bool Finite(const ArtworkRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Widening a float to double is exact, and the library prints a double with enough digits to read
// back the same, so the round trip can be compared without a tolerance.
nlohmann::json Write(const ArtworkRect& r)
{
    return { { "x", double(r.x) }, { "y", double(r.y) }, { "width", double(r.width) }, { "height", double(r.height) } };
}

std::string Write(const PaddleArtworkSet& set)
{
    // Made an array explicitly: a default json value is null, so a set without entries would
    // otherwise be written as null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& layout : set.entries) {
        nlohmann::json pieces = nlohmann::json::array();
        for (const auto& piece : layout.decorations)
            pieces.push_back(Write(piece));
        entries.push_back({ { "id", layout.id }, { "body", Write(layout.body) }, { "full", Write(layout.full) },
            { "decorations", pieces } });
    }
    return nlohmann::json { { "entries", entries } }.dump();
}

// Exact comparison, in which the order of the decorations counts too.
bool Same(const PaddleArtworkLayout& a, const PaddleArtworkLayout& b)
{
    return a.id == b.id && a.body == b.body && a.full == b.full && a.decorations == b.decorations;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PaddleArtworkSet set = PaddleCatalog::ParseArtworkSet(fuzz::Text(data, size));
    // Checked before anything is written, since the library dumps NaN and infinity as null and the
    // text would no longer hold the value read.
    for (const auto& layout : set.entries) {
        FUZZ_REQUIRE(Finite(layout.body) && Finite(layout.full), "a paddle rectangle is not finite");
        for (const auto& piece : layout.decorations)
            FUZZ_REQUIRE(Finite(piece), "a decoration rectangle is not finite");
    }
    PaddleArtworkSet again = PaddleCatalog::ParseArtworkSet(Write(set));
    // The lengths must match first, because the loop indexes both lists by the first one's size.
    FUZZ_REQUIRE(again.entries.size() == set.entries.size(), "the written layout set has another length");
    for (std::size_t i = 0; i < set.entries.size(); ++i)
        FUZZ_REQUIRE(Same(again.entries[i], set.entries[i]), "the written layout reads back different");
    return 0;
}
