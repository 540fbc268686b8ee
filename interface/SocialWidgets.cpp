/*
 * Builds the list and input row of the social screens and draws chat messages into such a list.
 * SocialList makes the content node and scroll view that a SocialMessageList points to.
 * RenderSocialMessages compares the messages' key with the list's marker, rebuilds the rows when
 * they differ, and ends in SetContentHeight. Nothing is remembered here: what was drawn last lives
 * in the caller's marker, and clearing that forces the next draw.
 */
#include "interface/SocialWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace socialwidgets {

using engine::TextAnchor;

engine::GameObject& SocialList(
    HudToolkit& ui, engine::GameObject& parent, float y, float height, engine::ScrollRect*& scroll)
{
    auto& panel = ui.ImageAt(parent, "Lista", 70, y, 940, height, HudToolkit::SurfaceDark);
    // Lets the panel itself take pointer input, so a drag that starts between two rows still hits
    // the list.
    panel.SetRaycastTarget(true);
    panel.Object().AddComponent<engine::RectMask2D>();
    auto& items = HudToolkit::Node("Itens", panel.Object());
    HudToolkit::Position(items, 0, 0, 940, height);
    auto& view = panel.Object().AddComponent<engine::ScrollRect>();
    view.SetViewport(panel.Object().GetComponent<engine::RectTransform>());
    view.SetContent(items.GetComponent<engine::RectTransform>());
    view.SetHorizontal(false);
    view.SetVertical(true);
    view.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    view.SetScrollSensitivity(350);
    scroll = &view;
    return items;
}

engine::InputField& SocialField(HudToolkit& ui, engine::GameObject& parent, const std::string& hint, float x, float y,
    float width, float height, int limit)
{
    auto& box = ui.RoundedSurface(parent, hint, x, y, width, height, HudToolkit::SurfaceSecondary);
    box.SetRaycastTarget(true);
    auto& field = box.Object().AddComponent<engine::InputField>();
    field.SetTargetGraphic(&box);
    field.SetCharacterLimit(limit);
    // Text and hint fill the same box, inset by 20 on both sides: a field 600 wide leaves them
    // 560.
    auto& text
        = ui.Label(box.Object(), "", 20, 0, width - 40, height, 28, HudToolkit::White, TextAnchor::MiddleLeft, false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text.SetSupportRichText(false);
    auto& placeholder
        = ui.Label(box.Object(), hint, 20, 0, width - 40, height, 26, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
    placeholder.SetSupportRichText(false);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetCaretColor(HudToolkit::White);
    return field;
}

void SetContentHeight(engine::ScrollRect& scroll, engine::GameObject& items, float height, bool bottom)
{
    auto* rect = items.GetComponent<engine::RectTransform>();
    // The height goes first, because the normalized position is relative to it. Movement is
    // stopped before the jump so that leftover scrolling does not carry the list away again.
    rect->SetSizeDelta({ rect->SizeDelta().x, height });
    scroll.StopMovement();
    scroll.SetVerticalNormalizedPosition(bottom ? 0.0f : 1.0f);
}

namespace {

// Ids "7" and "8" give "7:8". Only ids count, so a changed text under the same id does not cause a
// redraw.
std::string Key(const std::vector<VexoChatMessage>* messages)
{
    if (!messages)
        return "loading";
    if (messages->empty())
        return "empty";
    std::string key;
    for (size_t i = 0; i < messages->size(); ++i) {
        if (i)
            key += ':';
        key += (*messages)[i].id.value_or("");
    }
    return key;
}

} // namespace

void RenderSocialMessages(HudToolkit& ui, SocialMessageList& list, const std::vector<VexoChatMessage>* messages,
    const HiddenChatMessages& hidden, const std::function<void(const VexoChatMessage&)>& options)
{
    // Returns before the marker is touched, so a list that is not built yet still gets its first
    // draw later.
    if (!list.items || !list.scroll)
        return;
    std::string key = Key(messages);
    if (key == list.marker)
        return;
    list.marker = std::move(key);
    // A copy, since detaching a child changes the parent's own list during the loop.
    const std::vector<engine::GameObject*> old = list.items->Children();
    for (engine::GameObject* child : old) {
        // Hidden and detached first, so the old rows are out of the list before new ones are
        // added, whenever Destroy takes effect.
        child->SetActive(false);
        child->SetParent(nullptr, false);
        list.items->Scene().Destroy(child);
    }

    engine::GameObject& items = *list.items;
    float y = 12;
    bool drawn = false;
    if (messages)
        for (const VexoChatMessage& message : *messages) {
            if (hidden.Contains(message.id))
                continue;
            // Stays false when every message is hidden, and the list then reads NoMessagesText
            // although `messages` is not empty.
            drawn = true;
            const std::string author
                = message.self ? std::string(ChatPreview::SelfAuthor) : SocialSafeText(message.fromName);
            auto& name
                = ui.Label(items, author, 23, y, 720, 44, 24, ArenaPresentation::Cyan, TextAnchor::MiddleLeft, false);
            name.SetSupportRichText(false);
            if (!message.self && message.fromId && !message.fromId->empty()) {
                // The button outlives this call, so it holds its own copies of the message and of
                // `options`.
                VexoChatMessage entry = message;
                ui.SurfaceButton(
                    items, OptionsCaption, 744, y, 167, 48,
                    [options, entry] {
                        if (options)
                            options(entry);
                    },
                    20, false);
            }
            auto& text = ui.Label(items, SocialSafeText(message.message), 23, y + 42, 889, 43, 26, HudToolkit::White,
                TextAnchor::UpperLeft, false);
            text.SetSupportRichText(false);
            // The label is made 43 high, measured at its final width, then resized. A preferred
            // height of 70.2 becomes 71 and puts the next row 131 lower. A value that is not
            // finite falls back to 43, as it would otherwise spoil `y` for all later rows.
            const float preferred = text.PreferredHeight();
            const float h = std::isfinite(preferred) ? std::max(std::ceil(preferred), 43.0f) : 43.0f;
            HudToolkit::Position(text.Object(), 23, y + 42, 889, h);
            y += h + 60;
        }
    if (!drawn)
        ui.Label(items, messages ? NoMessagesText : LoadingText, 23, 18, 889, 70, 28, HudToolkit::Muted,
            TextAnchor::MiddleLeft, false);
    auto* viewport = list.scroll->Viewport();
    const float viewportHeight = viewport ? viewport->Size().y : 0.0f;
    // Never shorter than the viewport. One message with a text 43 high moves `y` from 12 to 115
    // and asks for 123.
    SetContentHeight(*list.scroll, items, std::max(viewportHeight, y + 8), true);
}

std::string Trimmed(const std::string& text)
{
    // Only these six ASCII characters count as blank, so no byte of a multi-byte UTF-8 character
    // is cut off. A text of blanks alone gives an empty string.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace socialwidgets
