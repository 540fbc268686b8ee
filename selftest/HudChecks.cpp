/*
 * Walks the interface tree comparing button corners with a rectangle, and plays a hand-built
 * pointer press into one button. The overloads taking a GameHud look up what the check needs, the
 * canvas and safe area or the on-screen scale, and pass it to the overload that does the work.
 * Canvases are updated before corners are read, because positions from an earlier layout would
 * give wrong results. Nothing is kept between calls; a failed check leaves by exception.
 */
#include "selftest/HudChecks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "interface/GameHud.h"
#include "presentation/ResponsiveLayout.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::string Point(glm::vec2 p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(p.x), double(p.y));
    return text;
}

// Recurses depth first. `clipped` is passed by value, so a mask found on a node covers that node
// and its descendants but not its siblings; an inactive node ends the descent for its whole
// branch.
void CheckButtons(const engine::GameObject& node, bool clipped, const engine::RectFloat& safe)
{
    if (!node.ActiveSelf())
        return; // inactive buttons are not on screen
    clipped = clipped || node.GetComponent<engine::RectMask2D>() != nullptr;
    if (!clipped && node.GetComponent<engine::Button>()) {
        if (auto* rect = node.GetComponent<engine::RectTransform>()) {
            // The slack applies on each side: with a safe area from x = 0 to 348, corners from -2
            // to 350 pass.
            constexpr float tolerance = 2.0f;
            for (glm::vec2 corner : rect->CanvasCorners()) {
                if (corner.x < safe.X - tolerance || corner.x > safe.X + safe.Width + tolerance
                    || corner.y < safe.Y - tolerance || corner.y > safe.Y + safe.Height + tolerance)
                    throw std::runtime_error(
                        "Visible button outside safe area: " + node.Name() + " at " + Point(corner));
            }
        }
    }
    for (const engine::GameObject* child : node.Children())
        CheckButtons(*child, clipped, safe);
}

} // namespace

void HudChecks::ValidateVisibleButtons(const GameHud& hud)
{
    engine::Canvas* canvas = hud.InterfaceCanvas();
    if (!canvas)
        throw std::logic_error("The interface has no canvas to check");
    engine::Canvas::ForceUpdateCanvases();
    ValidateVisibleButtons(canvas->Object(), ResponsiveLayout::Current().SafeArea);
}

void HudChecks::ValidateVisibleButtons(const engine::GameObject& root, engine::RectFloat safeArea)
{
    engine::Canvas::ForceUpdateCanvases();
    // The canvas covers the screen (or the camera's target of the screen's size), so canvas
    // points are the screen points the safe area is measured in.
    CheckButtons(root, false, safeArea);
}

void HudChecks::TapMatchControl(const GameHud& hud, engine::Button& button, float drift)
{
    const engine::GameObject* safe = hud.Safe();
    // Without a safe-area node or its transform the scale falls back to 1, so the drift then
    // counts in screen pixels.
    const auto* rect = safe ? safe->GetComponent<engine::RectTransform>() : nullptr;
    TapMatchControl(button, drift, rect ? rect->CanvasScale() : 1.0f);
}

void HudChecks::TapMatchControl(engine::Button& button, float drift, float referenceScale)
{
    engine::Canvas::ForceUpdateCanvases();
    engine::GameObject& target = button.Object();
    glm::vec2 centre(0.0f);
    if (auto* rect = target.GetComponent<engine::RectTransform>()) {
        for (glm::vec2 corner : rect->CanvasCorners())
            centre += corner;
        centre /= 4.0f;
    }

    engine::PointerEventData data;
    data.PointerId = -100; // apart from the real mouse and fingers
    data.Button = 0;
    data.Position = centre;
    data.EligibleForClick = true;

    // The raycast finds the topmost object, which may be a label or image inside the button, so
    // the comparison is made with the object that would handle its click, not with the hit itself.
    const auto hits = engine::EventSystem::RaycastAll(centre);
    engine::GameObject* top = hits.empty() ? nullptr : hits.front().Object;
    engine::GameObject* handler
        = top ? engine::EventSystem::GetEventHandler(top, engine::PointerEventType::Click) : nullptr;
    if (handler != &target)
        throw std::runtime_error("Match control " + target.Name() + " was blocked by "
            + (top ? top->Name() : std::string("no target")) + " at " + Point(centre));

    data.PointerCurrentRaycast = top;
    data.PressPosition = data.Position;
    data.PointerPress = &target;
    data.RawPointerPress = top;
    engine::EventSystem::Execute(&target, engine::PointerEventType::Down, data);
    if (drift > 0.0f) {
        // At a scale of 0.5, a drift of 58 moves the pointer 29 pixels.
        const glm::vec2 moved = data.Position + glm::vec2(drift * referenceScale, 0.0f);
        data.Delta = moved - data.Position;
        data.Position = moved;
        data.PointerDrag = &target;
        engine::EventSystem::Execute(&target, engine::PointerEventType::Drag, data);
    }
    engine::EventSystem::Execute(&target, engine::PointerEventType::Up, data);
    // The handlers above share this one data object, so a drag handler that clears the flag
    // suppresses the click here.
    if (data.EligibleForClick)
        engine::EventSystem::Execute(&target, engine::PointerEventType::Click, data);
}
