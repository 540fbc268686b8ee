#pragma once
// The loadout screen ("Perfil do jogador"): the player's profile (account level, XP toward the
// next level, the nickname with its edit button) and the three equipped items as large rows with
// live previews and their campaign attributes, each opening its picker. The profile comes from
// the progression service; signed out it says what an account would show. The screen also
// writes the level into the home screen's level chip.
#include "match/GearSlot.h"
#include "protocol/ProgressionRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Material;
class RawImage;
class Text;
class UiImage;
} // namespace engine

class EquipmentPickers;
class EquipmentRows;
class HudToolkit;
class NicknameEditor;
struct HudCallbacks;

class LoadoutScreen {
public:
    static constexpr float XpTrackWidth = 908.0f;

    LoadoutScreen(HudToolkit& ui, HudCallbacks& on, EquipmentRows& equipment, EquipmentPickers& pickers,
        NicknameEditor& nickname);

    void Construct();
    engine::GameObject* Root() const { return loadoutScreen; }

    // The screen shown on top with its rows brought up to date (the rest of ShowLoadout, hiding
    // the other screens, is the interface root's).
    void Show();
    void RefreshLoadoutRows();
    void UpdateLoadoutPreview(int row, GearSlot slot, int index);

    // Shows a profile, or the signed-out state for null. The profile is copied.
    void SetPlayerProfile(const PlayerProgress* value);
    const std::optional<PlayerProgress>& PlayerProfile() const { return playerProfile; }
    // The share of the XP bar filled at `level` with `xp` of `next`: 0..1, and 0 when the level's
    // span is empty or the numbers make no sense.
    static float ExperienceFill(long long level, long long xp, long long next);
    // Opens the nickname editor on the profile's nickname; nothing without one.
    void OpenNicknameEditor();

    // Told: the home screen's level chip, written with the profile.
    void SetHomeLevelChip(engine::Text* chip) { homePlayerLevel = chip; }
    // Raised as the rows' return action from a picker (the interface root's ShowLoadout).
    std::function<void()> ShowAgain;

    // Read by tests.
    engine::Text* ProfileLevel() const { return profileLevel; }
    engine::Text* ProfileName() const { return profileName; }
    engine::Text* ProfileXp() const { return profileXp; }
    engine::Text* ProfileNeeded() const { return profileNeeded; }
    engine::UiImage* ProfileBar() const { return profileBar; }
    engine::Button* NicknameOpen() const { return nicknameOpen; }
    const std::array<engine::Text*, 3>& Names() const { return loadoutNames; }
    const std::array<engine::Text*, 3>& Attributes() const { return loadoutAttributes; }
    const std::array<std::shared_ptr<engine::Material>, 3>& Materials() const { return loadoutMaterials; }
    // The per-frame preview effects of the rows' materials.
    void RefreshAnimatedPreviews(bool reduced);

private:
    HudToolkit& ui;
    HudCallbacks& on;
    EquipmentRows& equipment;
    EquipmentPickers& pickers;
    NicknameEditor& nickname;

    engine::GameObject* loadoutScreen { nullptr };
    std::array<engine::Text*, 3> loadoutNames {}, loadoutAttributes {};
    std::array<engine::RawImage*, 3> loadoutArt {};
    std::array<std::shared_ptr<engine::Material>, 3> loadoutMaterials {};
    std::array<int, 3> loadoutIndices { -1, -1, -1 };

    std::optional<PlayerProgress> playerProfile;
    engine::Text *profileLevel {}, *profileName {}, *profileXp {}, *profileNeeded {};
    engine::UiImage* profileBar { nullptr };
    engine::Button* nicknameOpen { nullptr };
    engine::Text* homePlayerLevel { nullptr };
};
