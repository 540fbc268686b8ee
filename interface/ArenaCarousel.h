#pragma once
// The arena carousel: the equipment picker for arenas. Its middle is transparent, so the court
// behind it shows the previewed arena, shifted sideways by ArenaPreviewOffset while the player
// drags or a step slides. Swipes, the side arrows and the arrow keys step through the arenas with
// wrap-around; the confirm button equips the previewed arena or, when it is equipped, closes.
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace engine {
class Button;
class Component;
class GameObject;
class Text;
class UiImage;
} // namespace engine

class EquipmentRows;
class HudToolkit;
struct HudCallbacks;

class ArenaCarousel {
public:
    static constexpr float CarouselSwipeThreshold = 82.0f;
    static constexpr float CarouselSlideDistance = 112.0f;

    // The slides run as routines of `routineHost`.
    ArenaCarousel(HudToolkit& ui, HudCallbacks& on, const EquipmentRows& equipment, engine::Component& routineHost);

    void Construct();
    engine::GameObject* Root() const { return arenaSelection; }
    engine::Text* Notice() const { return notice; }

    // Told.
    void SetReducedMotion(bool reduced) { carouselReducedMotion = reduced; }
    // Previews `arena` (the equipped one without it), still.
    void ResetArenaCarousel(std::optional<int> arena);
    void RefreshArenaCarousel();
    void MoveArenaCarousel(int step);
    void ConfirmArenaCarousel();
    void StopArenaCarousel();
    void BeginArenaDrag(const engine::PointerEventData& pointer);
    void DragArena(const engine::PointerEventData& pointer);
    void EndArenaDrag(const engine::PointerEventData& pointer);
    void SetArenaCarouselMotion(float offset, float shade);

    bool ArenaSelectionOpen() const;
    bool ArenaCarouselMoving() const { return bool(carouselSlide); }
    bool ArenaCarouselDragging() const { return carouselPointer.has_value(); }
    int ArenaPreviewIndex() const { return arenaPreviewIndex; }
    float ArenaPreviewOffset() const { return arenaPreviewOffset; }
    engine::Button* ArenaConfirmButton() const { return carouselConfirm; }
    engine::UiImage* ArenaVeil() const { return carouselVeil; }
    engine::GameObject* ArenaTouchArea() const;
    // The lock shown over the court while the previewed arena cannot be equipped.
    engine::GameObject* ArenaLock() const { return carouselLock; }
    bool ArenaOwned(int index) const;

    // Raised: the back button and a confirmed choice close the picker; a step clears the notice.
    std::function<void()> Close;
    std::function<void()> ClearNotice;

private:
    engine::Routine SlideArena(int next, int step);
    engine::Routine TweenArena(float from, float to, float shadeFrom, float shadeTo, float duration);
    void AddCarouselGesture(engine::EventTrigger& gestures, engine::PointerEventType type,
        std::function<void(const engine::PointerEventData&)> handler);

    HudToolkit& ui;
    HudCallbacks& on;
    const EquipmentRows& equipment;
    engine::Component& host;

    engine::GameObject* arenaSelection { nullptr };
    engine::Text *carouselName {}, *carouselDescription {}, *carouselPosition {}, *carouselConfirmLabel {};
    engine::Text* notice { nullptr };
    engine::Button* carouselConfirm { nullptr };
    engine::UiImage* carouselVeil { nullptr };
    engine::UiImage* carouselTouchArea { nullptr };
    engine::GameObject* carouselLock { nullptr };
    engine::RoutineId carouselSlide {};
    std::optional<int> carouselPointer;
    glm::vec2 carouselDragStart { 0 };
    bool carouselReducedMotion { false };
    int arenaPreviewIndex { 0 };
    float arenaPreviewOffset { 0.0f };
};
