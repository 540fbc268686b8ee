#pragma once
// The paddle and ball pickers: every catalog paddle and ball as a card with a live preview, its
// name, its campaign attribute and its equip state, five cards a page; the preview toggles; the
// paddle picker's floating light motes; and the animated preview materials other screens borrow.
#include "match/GearSlot.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Material;
class RawImage;
class RectTransform;
class Text;
class UiImage;
} // namespace engine

class EquipmentRows;
class HudToolkit;
struct HudCallbacks;

class EquipmentPickers {
public:
    // One picker's paging: five cards a page, in catalog order.
    struct EquipmentPage {
        static constexpr int Size = 5;
        int Index { 0 };
        int Total { 0 };
        engine::Button* Previous { nullptr };
        engine::Button* Next { nullptr };
        engine::Text* Caption { nullptr };
        std::vector<engine::GameObject*> Cards;
        // Shows page `index`, clamped to the pages there are.
        void Show(int index);
    };

    EquipmentPickers(HudToolkit& ui, HudCallbacks& on, const EquipmentRows& equipment);

    void Construct();
    engine::GameObject* PaddleRoot() const { return paddleSelection; }
    engine::GameObject* BallRoot() const { return ballSelection; }
    // The notice line of each picker, paddle then ball.
    const std::vector<engine::Text*>& Notices() const { return notices; }

    // Told: the equipped ball and the motion setting; the equipped paddle (read from the rows).
    void Configure(int skin, bool reduced);
    void ConfigurePaddleStates();
    void RefreshGearAttributes();
    void SetPreviewCharge(bool value);
    void SetBallImpactPreview(bool value);
    // The per-frame part: the paddle bob and the motes while the paddle picker shows.
    void AnimateEquipmentPickers(bool reduced);

    bool PaddleSelectionOpen() const;
    bool BallSelectionOpen() const;
    bool PreviewCharged() const { return previewCharged; }
    bool BallImpactPreview() const { return ballImpactPreview; }
    const EquipmentPage* PageOf(const engine::GameObject* screen) const;
    // The live paddle preview of every paddle card, in catalog order.
    const std::vector<engine::RectTransform*>& PaddlePreviews() const { return paddlePreviews; }
    // Turns the picker `screen` (its root) to page `index`, clamped.
    void ShowPage(const engine::GameObject* screen, int index);

    static void UpdatePreviewEffect(engine::Material* material, bool reduced);
    std::shared_ptr<engine::Material> ApplyAnimatedPreview(engine::RawImage& art, GearSlot slot, int index);

    // Raised by the back and confirm buttons.
    std::function<void()> Close;

private:
    engine::GameObject& EquipmentPicker(
        const std::string& name, const std::string& title, const std::string& subtitle, int count);
    engine::Text* EquipmentPreviewToggle(
        engine::GameObject& screen, const std::string& caption, std::function<void()> toggle);
    engine::GameObject& EquipmentCard(engine::GameObject& parent, int index, std::function<void()> click);
    engine::Text& EquipmentState(engine::GameObject& card, engine::UiImage*& accent);
    void AddPaddleAtmosphere(engine::GameObject& parent);
    void AnimatePaddleAtmosphere(bool reduced);
    void ConfigureBallStates();

    HudToolkit& ui;
    HudCallbacks& on;
    const EquipmentRows& equipment;
    int skin { 0 };
    bool reducedMotion { false };

    engine::GameObject* paddleSelection { nullptr };
    engine::GameObject* ballSelection { nullptr };
    std::map<const engine::GameObject*, EquipmentPage> equipmentPages;
    std::vector<engine::Text*> notices;
    engine::Text* previewMode { nullptr };
    bool previewCharged { false };
    std::vector<engine::Text*> paddleStates;
    std::vector<engine::UiImage*> paddleBorders;
    std::vector<std::shared_ptr<engine::Material>> paddlePreviewMaterials;
    std::vector<engine::RectTransform*> paddlePreviews;
    std::vector<glm::vec2> paddlePreviewOrigins;
    std::vector<engine::Text*> paddleAttributes;
    std::vector<engine::RectTransform*> paddleMotes;
    engine::Text* ballPreviewLabel { nullptr };
    bool ballImpactPreview { false };
    std::vector<engine::Text*> ballStates;
    std::vector<engine::UiImage*> ballBorders;
    std::vector<std::shared_ptr<engine::Material>> ballPreviews;
    std::vector<engine::Text*> ballAttributes;
};
