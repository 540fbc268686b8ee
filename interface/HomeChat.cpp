// The home chat preview and the floating home chat.
#include "interface/HomeChat.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HomeScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"

#include <algorithm>

namespace {

using engine::TextAnchor;

} // namespace

// Builds the chat preview and the floating panel once, then only shows, hides and resizes them.
// Show and ToggleExpanded both end in Layout, which places the panel inside the safe area and asks
// Redraw to fill the list for the new size. Sending and opening leave through the shared
// callbacks, while Redraw and CloseDialogs are optional hooks set from outside. The overlay
// pointer doubles as the sign that Construct has run.
HomeChat::HomeChat(HudToolkit& toolkit, HudCallbacks& callbacks, HomeScreen& homeScreen)
    : ui(toolkit)
    , on(callbacks)
    , home(homeScreen)
{
}

bool HomeChat::Open() const { return overlay && overlay->ActiveInHierarchy(); }

void HomeChat::Construct()
{
    // A second call would build a second overlay and lose the pointers to the first.
    if (overlay)
        return;
    // The preview under the shortcuts.
    if (engine::GameObject* actions = home.Actions()) {
        ui.RoundedSurface(*actions, "Chat shortcut border", 54, 1530, 972, 108, HudToolkit::SurfaceEdge);
        preview = &ui.SurfaceButton(
            *actions, "", 56, 1532, 968, 104, [this] { HudToolkit::Raise(on.OnHomeChat); }, 25, false);
        preview->Object().SetName("Prévia do chat global");
        engine::GameObject& p = preview->Object();
        ui.Label(p, "Chat", 22, 0, 121, 104, 35, HudToolkit::White, TextAnchor::MiddleCenter, false);
        ui.ImageAt(p, "Chat divider", 147, 17, 2, 70, HudToolkit::SurfaceEdge);
        for (int i = 0; i < 2; ++i) {
            auto& line = ui.Label(p, "", 171, 14.0f + 37.0f * float(i), 705, 37, 25, HudToolkit::SurfaceMutedText,
                TextAnchor::MiddleLeft, false);
            // Each preview line is a single 37-high row, so long text runs on sideways rather than
            // wrapping into the other line. Rich text is off, so tags typed in a message show as
            // plain characters.
            line.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
            line.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
            line.SetSupportRichText(false);
            previewLines[size_t(i)] = &line;
        }
        ui.Label(p, "›", 895, 0, 50, 104, 46, HudToolkit::White, TextAnchor::MiddleCenter, false);
    }

    // The floating chat: a tap on the dimmed backdrop closes it, a tap on the panel does not.
    overlay = &ui.Overlay("Chat global flutuante", 0.35f);
    // Fully transparent, yet a raycast target, so it catches taps without adding to the overlay's
    // dimming.
    auto& backdrop = ui.ImageAt(*overlay, "Fechar ao tocar fora", 0, 0, 1080, 1920, glm::vec4(0.0f));
    HudToolkit::Stretch(backdrop.Object());
    backdrop.SetRaycastTarget(true);
    auto& dismiss = backdrop.Object().AddComponent<engine::Button>();
    dismiss.SetTargetGraphic(&backdrop);
    dismiss.SetTransition(engine::Selectable::TransitionMode::None);
    dismiss.SetNavigation(false);
    dismiss.OnClick.Subscribe([this] { Close(); });

    auto& surface = ui.RoundedSurface(*overlay, "Painel do chat", 40, 1000, 1000, 795, HudToolkit::SurfaceEdge);
    // The panel must take raycasts itself; otherwise a tap on its empty parts would reach the
    // backdrop and close the chat.
    surface.SetRaycastTarget(true);
    panel = &surface.Object();
    ui.Label(*panel, "CHAT GLOBAL", 26, 0, 590, 76, 40, HudToolkit::White, TextAnchor::MiddleLeft, false);
    expand = &ui.SurfaceButton(
        *panel, "↑", 755, 9, 142, 64, [this] { ToggleExpanded(); }, 35, false);
    expand->Object().SetName("Expandir ou recolher chat");
    expandLabel = expand->Object().GetComponentInChildren<engine::Text>(true);
    close = &ui.SurfaceButton(
        *panel, "×", 908, 9, 75, 64, [this] { Close(); }, 42, false);
    close->Object().SetName("Fechar chat");
    list = &socialwidgets::SocialList(ui, *panel, 86, 549, messages.scroll);
    messages.items = list;
    input = &socialwidgets::SocialField(ui, *panel, "Digite uma mensagem", 30, 696, 710, 80, 240);
    send = &ui.SurfaceButton(
        *panel, "ENVIAR", 752, 696, 218, 80, [this] { Send(); }, 28, true);
    notice = &ui.Label(*panel, "", 35, 647, 928, 42, 24, HudToolkit::White, TextAnchor::MiddleLeft, false);
    notice->SetSupportRichText(false);
    overlay->SetActive(false);
}

void HomeChat::Send()
{
    if (!input)
        return;
    // Text that is blank after trimming is not sent. The field keeps its content here, since
    // sending does not clear it.
    const std::string text = socialwidgets::Trimmed(input->Value());
    if (!text.empty() && on.OnSocialSend)
        on.OnSocialSend(text);
}

void HomeChat::Show()
{
    if (!overlay)
        return;
    expanded = false;
    notice->SetText("");
    input->SetText("");
    // The overlay is activated before Layout, so Redraw already runs with the chat open.
    overlay->SetActive(true);
    HudToolkit::BringToTop(overlay);
    Layout(ResponsiveLayout::Current());
}

void HomeChat::Close()
{
    if (!Open())
        return;
    // Dialogs and the input field are closed while the overlay is still active; hiding comes last.
    if (CloseDialogs)
        CloseDialogs();
    input->DeactivateInputField();
    overlay->SetActive(false);
}

void HomeChat::ToggleExpanded()
{
    expanded = !expanded;
    Layout(ResponsiveLayout::Current());
}

void HomeChat::Layout(const ResponsiveLayout::Fit& fit)
{
    if (!overlay)
        return;
    const engine::RectFloat& content = fit.Content;
    const engine::RectFloat& safe = fit.SafeArea;
    // A fit without a positive scale counts as 1, which keeps the divisions below defined.
    const float scale = fit.Scale > 0.0f ? fit.Scale : 1.0f;
    // The safe area in reference pixels (screen rectangles have y upward).
    const float top = (content.Y + content.Height - (safe.Y + safe.Height)) / scale;
    // The height left between the safe area's edges. With scale 1, content from 0 to 1920 and a
    // safe area from 60 to 1840, top is 80 and h is 1780.
    const float h = (content.Y - safe.Y) / scale + 1920.0f - top;
    HudToolkit::Position(*overlay, 0, top, 1080, h);
    // For h = 1780 the collapsed panel is min(854.4, 795) = 795 high and the expanded one 1744.
    // The panel sits 18 above the bottom, so the expanded margin of 36 leaves 18 at the top as
    // well.
    const float e = expanded ? h - ExpandedMargin : std::min(0.48f * h, CollapsedLimit);
    HudToolkit::Position(*panel, 40, h - e - 18, 1000, e);
    HudToolkit::Position(expand->Object(), 755, 9, 142, 64);
    if (expandLabel)
        expandLabel->SetText(expanded ? "↓" : "↑");
    HudToolkit::Position(close->Object(), 908, 9, 75, 64);
    // The list panel sits 70 in from its parent by the builder's rule; here it fills the panel.
    HudToolkit::Position(*list->Parent(), 30, 86, 940, e - 246);
    // The lower parts are measured from the panel's bottom edge, so they follow it when it grows.
    // At e = 795 the notice is at 647 and the input at 696, as built.
    HudToolkit::Position(notice->Object(), 35, e - 148, 928, 42);
    HudToolkit::Position(input->Object(), 30, e - 99, 710, 80);
    HudToolkit::Position(send->Object(), 752, e - 99, 218, 80);
    // The marker belongs to the list as drawn at the old size, so it is dropped before the redraw.
    messages.marker.clear();
    if (Redraw)
        Redraw();
}

void HomeChat::SetPreviewLines(const std::array<std::string, 2>& lines)
{
    for (size_t i = 0; i < 2; ++i)
        if (previewLines[i])
            previewLines[i]->SetText(lines[i]);
}
