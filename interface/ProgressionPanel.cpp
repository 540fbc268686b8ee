// The pieces the progression screens share.
#include "interface/ProgressionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/ProgressionRules.h"

#include <algorithm>

engine::GameObject& ProgressionPanel::Body() const { return *account.Body(); }

void ProgressionPanel::Back(engine::GameObject& parent, bool closes) const
{
    // The button's handler outlives this call, so it captures the callbacks object itself and not
    // this panel, which may be gone by the time of the press. The callbacks must stay alive as
    // long as the button.
    HudCallbacks& callbacks = on;
    ui.CommandBack(
        parent,
        [&callbacks, closes] {
            // `closes` is fixed when the button is built, while progressionFromHome is read at the
            // press, so a later change of origin still leads to the right place.
            HudToolkit::Raise(
                closes || callbacks.progressionFromHome ? callbacks.OnPlatformClose : callbacks.OnAccount);
        },
        "←  Voltar");
}

engine::GameObject& ProgressionPanel::TabFrame(const std::string& title, bool closes) const
{
    // Clearing comes first because the title and the back button go into the same body and would
    // be wiped with the old content.
    account.ClearPlatformBody(true);
    engine::GameObject& body = Body();
    ui.Label(body, title, 70, 180, 940, 85, 54, HudToolkit::White, engine::TextAnchor::UpperLeft, true);
    Back(body, closes);
    return body;
}

ProgressionPanel::List ProgressionPanel::RowList() const
{
    return ScrollList(Body(), "Progression list", "Itens", 68, 460, 944, 995, { 0.022f, 0.035f, 0.075f, 0.86f }, 440);
}

std::string ProgressionPanel::RewardSummary(const std::vector<ProgressReward>& items) const
{
    return ProgressionRules::RewardSummary(items, account.RewardProducts());
}

ProgressionPanel::List ProgressionPanel::ScrollList(engine::GameObject& parent, const std::string& name,
    const std::string& contentName, float x, float y, float w, float h, glm::vec4 color, float sensitivity) const
{
    auto& viewport = ui.ImageAt(parent, name, x, y, w, h, color);
    // The viewport itself must be hit by the pointer, or a drag begun in the gap between two rows
    // would not reach the list.
    viewport.SetRaycastTarget(true);
    viewport.Object().AddComponent<engine::RectMask2D>();
    auto& content = HudToolkit::Node(contentName, viewport.Object());
    // Content starts exactly as large as the viewport, so nothing scrolls until SetContentHeight
    // gives it the height of its rows.
    HudToolkit::Position(content, 0, 0, w, h);
    auto& scroll = viewport.Object().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.Object().GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll.SetScrollSensitivity(sensitivity);
    return List { &viewport.Object(), &content, &scroll };
}

void ProgressionPanel::SetContentHeight(const List& list, float height)
{
    auto* viewport = list.Viewport->GetComponent<engine::RectTransform>();
    auto* content = list.Content->GetComponent<engine::RectTransform>();
    // The width always follows the viewport. With the 995-high row list, 500 of rows still gives
    // 995 and no travel, while 1400 gives 1400 and 405 of travel.
    const glm::vec2 size = viewport->SizeDelta();
    content->SetSizeDelta({ size.x, std::max(size.y, height) });
}
