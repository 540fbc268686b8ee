#pragma once
// The 16 arenas a player can play on. The row index is what settings, loadouts and rewards
// store; the row Id is what the service's products and inventory name. Rows 5-9 are the themed
// boss sets, row 12 the Nexus Prime set earned from the first boss.
#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

struct ArenaTheme {
    std::string_view Id;
    std::string_view Name; // display name, upper case
    std::string_view Description;
    std::string_view Surface; // material caption
    std::string_view ArtworkId;
    glm::vec4 Accent;
    glm::vec4 Grid;
    bool HasIndependentSurface; // the floor has its own surface artwork

    // The texture resource of the arena's artwork; the presentation loads and caches it.
    std::string ArtworkPath() const { return "Arenas/" + std::string(ArtworkId); }
};

class ArenaCatalog {
public:
    static constexpr int Count = 16;
    static constexpr int FirstExclusiveIndex = 10;
    static constexpr int NexusPrimeIndex = 12;
    static constexpr std::string_view NexusPrimeId = "NexusPrime";
    static constexpr int NebularIndex = 13;
    static constexpr int ObsidianIndex = 14;
    static constexpr int BorealIndex = 15;
    static constexpr std::string_view QuietPlaceId = "QuietPlace";
    static constexpr std::string_view AreiasDeRaId = "AreiasDeRa";
    static constexpr int AreiasDeRaIndex = 5;
    static constexpr std::string_view UltimoSinalId = "UltimoSinal";
    static constexpr int UltimoSinalIndex = 6;
    static constexpr std::string_view MareAbissalId = "MareAbissal";
    static constexpr int MareAbissalIndex = 7;
    static constexpr std::string_view GrimorioArcanoId = "GrimorioArcano";
    static constexpr int GrimorioArcanoIndex = 8;
    static constexpr std::string_view ColiseuDeBronzeId = "ColiseuDeBronze";
    static constexpr int ColiseuDeBronzeIndex = 9;

    // Accents of the Nexus Prime set and the five themed sets, shared by all three catalogs,
    // the boss table and the presentation.
    static constexpr glm::vec4 NexusPrimeAccent { 0.42f, 0.76f, 1.0f, 1.0f };
    static constexpr glm::vec4 SolarAccent { 1.0f, 0.67f, 0.2f, 1.0f };
    static constexpr glm::vec4 RuinAccent { 1.0f, 0.3f, 0.25f, 1.0f };
    static constexpr glm::vec4 TideAccent { 0.21f, 1.0f, 0.84f, 1.0f };
    static constexpr glm::vec4 RuneAccent { 0.67f, 0.82f, 1.0f, 1.0f };
    static constexpr glm::vec4 BronzeAccent { 1.0f, 0.59f, 0.27f, 1.0f };

    static const std::array<ArenaTheme, Count>& All();
    // The row at index clamped to 0..15; every stored or received index goes through here.
    static const ArenaTheme& Get(int index);
    // Arenas sold in the shop, never a boss reward.
    static bool IsStoreExclusive(int index);
    // Where the arena is obtained, as the collection shows it.
    static std::string_view RewardSource(int index);
};
