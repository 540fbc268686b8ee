#pragma once
// The equipped arena, paddle and ball, and the rows that show them on the screens that lead to a
// match (match preparation, the stage picker). A row's button opens its picker; the row keeps the
// action that brings the player back to the screen it was opened from.
#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Material;
class RawImage;
class Text;
class Texture;
} // namespace engine

class HudToolkit;
struct HudCallbacks;
struct PaddleStyle;

class EquipmentRows {
public:
    struct EquipmentRow {
        engine::RawImage* Art { nullptr };
        engine::Text* Name { nullptr };
        engine::Button* Button { nullptr };
    };

    EquipmentRows(HudToolkit& ui, HudCallbacks& on);

    // Builds the arena, paddle and ball rows at `y` of `parent`; `back` returns from a picker.
    std::array<EquipmentRow, 3> BuildEquipmentPanel(engine::GameObject& parent, float y, std::function<void()> back);
    void RefreshEquipmentPanel(const std::array<EquipmentRow, 3>& rows, int arenaIndex, int paddleIndex, int ballIndex,
        std::shared_ptr<engine::Material>& ballThumbnail);
    void RefreshEquipmentPanels();
    static void SetEquipmentRow(
        const EquipmentRow& row, const std::string& name, std::shared_ptr<engine::Texture> artwork, glm::vec4 uv);
    static float PaddlePreviewHeight(const PaddleStyle& style, float width, float maxHeight);

    // Told: what is equipped (clamped to the catalogs); each refreshes the rows.
    void SetEquippedArena(int index);
    void SetEquippedPaddle(int index);
    void SetEquippedBall(int index);
    int EquippedArena() const { return equipmentArena; }
    int EquippedPaddle() const { return equipmentPaddle; }
    int EquippedBall() const { return equipmentBall; }

    // Opens the arena, paddle or ball picker (0, 1, 2) with `back` as its return action.
    void OpenEquipment(int slot, const std::function<void()>& back);
    const std::function<void()>& EquipmentReturn() const { return returnFromEquipment; }
    // Single use: the return action, cleared so a return that opens a picker again keeps its own.
    std::function<void()> TakeEquipmentReturn();

    // Raised when a row opens a picker, before the picker's callback.
    std::function<void()> OpeningPicker;

private:
    HudToolkit& ui;
    HudCallbacks& on;
    std::vector<std::array<EquipmentRow, 3>> equipmentPanels;
    int equipmentArena { 0 }, equipmentPaddle { 0 }, equipmentBall { 0 };
    std::shared_ptr<engine::Material> zevozaBallThumbnail;
    std::function<void()> returnFromEquipment;
};
