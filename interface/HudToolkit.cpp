// The widget builders every screen is made of, the button tints and the two shared sprites.
#include "interface/HudToolkit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/InterfaceArt.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds a RectTransform only when the object lacks one, so Stretch and Position also work on
// objects that were not made by Node.
engine::RectTransform& RectOf(engine::GameObject& n)
{
    auto* rect = n.GetComponent<engine::RectTransform>();
    return rect ? *rect : n.AddComponent<engine::RectTransform>();
}

} // namespace

// Has to run before Overlay, which dereferences the reference node, and before any Label, which
// takes the font from here. The node is held as a plain pointer and must outlive its use by the
// toolkit. An empty wallpaper maker is allowed: CommandBackdrop then skips that step.
void HudToolkit::Bind(engine::GameObject& referenceNode, std::shared_ptr<engine::Font> labelFont,
    std::function<void(engine::GameObject&)> wallpaperMaker)
{
    reference = &referenceNode;
    font = std::move(labelFont);
    wallpaper = std::move(wallpaperMaker);
}

// With size 30 and height 100, 37.2 rounds to 37, so best fit may shrink the text from 37 back to
// 30. With height 34 the cap gives 34. With height 20 the result stays 30 and best fit is off,
// because the asked size wins over the rectangle.
HudToolkit::LabelSize HudToolkit::LabelSizing(int size, float height, bool fit)
{
    const float k = size <= 35 ? 1.24f : 1.12f;
    int n = static_cast<int>(std::nearbyint(static_cast<float>(size) * k));
    // The max keeps the upper bound from falling below size, which std::clamp requires.
    const int cap = std::max(size, static_cast<int>(std::floor(height)));
    n = std::clamp(n, size, cap);
    LabelSize out;
    out.FontSize = n;
    out.BestFit = fit && n > size;
    out.MinSize = size;
    out.MaxSize = n;
    return out;
}

engine::GameObject& HudToolkit::Node(const std::string& name, engine::GameObject& parent)
{
    auto& n = parent.Scene().CreateObject(name, &parent);
    n.AddComponent<engine::RectTransform>();
    return n;
}

// Anchors on opposite corners with zero offsets make the node follow its parent's size, where
// Position gives it a fixed one.
void HudToolkit::Stretch(engine::GameObject& n)
{
    auto& rect = RectOf(n);
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetOffsets({ 0, 0 }, { 0, 0 });
}

// Anchor and pivot both sit at the top-left corner, where the layout's y axis points up. Negating
// y is what lets callers measure downward: y = 50 becomes an anchored position of -50.
void HudToolkit::Position(engine::GameObject& n, float x, float y, float w, float h)
{
    auto& rect = RectOf(n);
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetAnchoredPosition({ x, -y });
    rect.SetSizeDelta({ w, h });
}

engine::UiImage& HudToolkit::ImageAt(
    engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color)
{
    auto& n = Node(name, parent);
    Position(n, x, y, w, h);
    auto& image = n.AddComponent<engine::UiImage>();
    image.SetColor(color);
    // Plain images let the pointer through, so decoration laid over a button does not swallow its
    // clicks. ButtonAt turns this back on for its own image.
    image.SetRaycastTarget(false);
    return image;
}

engine::UiImage& HudToolkit::RoundedSurface(
    engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color)
{
    auto& image = ImageAt(parent, name, x, y, w, h, color);
    ApplyRoundedSurface(image);
    return image;
}

// The sprite is built on first use and then shared by every rounded surface of this toolkit.
void HudToolkit::ApplyRoundedSurface(engine::UiImage& image)
{
    if (!roundedSurfaceSprite) {
        auto texture = InterfaceArt::MakeTexture("Rounded surfaces", 64, 64, InterfaceArt::RoundedSurfacePixels());
        roundedSurfaceSprite = engine::Sprite::Create(texture, { 0, 0, 64, 64 }, { 0.5f, 0.5f }, 100.0f);
        // The texture's curved corners take up 18 texels on each side, so a 19-texel border holds
        // them whole. Slicing then stretches only the uniform middle, and corners keep their shape
        // at any widget size.
        roundedSurfaceSprite->Border = glm::vec4(19.0f);
    }
    image.SetSprite(roundedSurfaceSprite);
    image.SetType(engine::UiImage::Type::Sliced);
    image.SetMaterial(nullptr);
}

// The artwork fills the given rectangle whatever its own proportions are; a caller that cares
// about aspect has to choose the rectangle accordingly.
engine::RawImage& HudToolkit::EquipmentArt(engine::GameObject& card, std::shared_ptr<engine::Texture> artwork,
    const std::string& name, float x, float y, float width, float height)
{
    auto& n = Node(name, card);
    Position(n, x, y, width, height);
    auto& raw = n.AddComponent<engine::RawImage>();
    raw.SetRaycastTarget(false);
    raw.SetUvRect({ 0, 0, 1, 1 });
    // Art that is not there shows nothing, rather than a plain white block.
    raw.SetEnabled(artwork != nullptr);
    // The null test above has to come first, since the move can leave artwork empty.
    raw.SetTexture(std::move(artwork));
    return raw;
}

// The height should be that of the text's rectangle, since it caps the font size. All four
// settings are written together, so a later call with another size leaves nothing behind from the
// earlier one.
void HudToolkit::SetLabelFont(engine::Text& text, int size, float height, bool fit)
{
    LabelSize sizing = LabelSizing(size, height, fit);
    text.SetFontSize(sizing.FontSize);
    text.SetResizeTextForBestFit(sizing.BestFit);
    text.SetResizeTextMinSize(sizing.MinSize);
    text.SetResizeTextMaxSize(sizing.MaxSize);
}

engine::Text& HudToolkit::Label(engine::GameObject& parent, const std::string& value, float x, float y, float w,
    float h, int size, glm::vec4 color, engine::TextAnchor alignment, bool fit)
{
    auto& n = Node("Label", parent);
    Position(n, x, y, w, h);
    auto& text = n.AddComponent<engine::Text>();
    text.SetFont(font);
    text.SetText(value);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Lines wrap at the width but may run past the bottom, so a text that is too long spills out
    // instead of losing its last lines.
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    SetLabelFont(text, size, h, fit);
    return text;
}

// The button lives on the image's own object, and the caption is a child of it, inset 10 pixels on
// both sides: a 280 wide button has a 260 wide label. An empty text creates no label, which leaves
// the surface free for art.
engine::Button& HudToolkit::ButtonAt(engine::GameObject& parent, const std::string& text, float x, float y, float w,
    float h, std::function<void()> action, int size)
{
    auto& image = ImageAt(parent, text.empty() ? "Button" : text, x, y, w, h, Panel);
    image.SetRaycastTarget(true);
    auto& button = image.Object().AddComponent<engine::Button>();
    // The styling methods below find the surface again through TargetGraphic, so it must stay a
    // UiImage.
    button.SetTargetGraphic(&image);
    engine::ColorBlock colors;
    colors.HighlightedColor = { 0.65f, 0.95f, 1.0f, 1.0f };
    colors.PressedColor = { 0.3f, 0.72f, 0.8f, 1.0f };
    colors.DisabledColor = { 0.45f, 0.48f, 0.55f, 0.7f };
    button.SetColors(colors);
    button.SetNavigation(false);
    if (action)
        button.OnClick.Subscribe(std::move(action));
    if (!text.empty())
        Label(image.Object(), text, 10, 0, w - 20, h, size, White, engine::TextAnchor::MiddleCenter, true);
    return button;
}

engine::Button& HudToolkit::SurfaceButton(engine::GameObject& root, const std::string& caption, float x, float y,
    float width, float height, std::function<void()> click, int size, bool primary)
{
    auto& button = ButtonAt(root, caption, x, y, width, height, std::move(click), size);
    // ButtonAt has just set a UiImage as the target, so this cast cannot give null.
    auto* image = dynamic_cast<engine::UiImage*>(button.TargetGraphic());
    ApplyRoundedSurface(*image);
    image->SetColor(primary ? SurfaceAction : SurfaceSecondary);
    // Starts from the button's present block so that the states not named here keep their values.
    engine::ColorBlock colors = button.Colors();
    colors.HighlightedColor = { 0.86f, 0.96f, 1.0f, 1.0f };
    colors.PressedColor = { 0.69f, 0.85f, 0.92f, 1.0f };
    colors.DisabledColor = { 0.63f, 0.69f, 0.77f, 1.0f };
    button.SetColors(colors);
    return button;
}

// The outline added here is what SetAvailable and SetCommandSelection look for. A custom edge
// lasts until SetCommandSelection recolours it.
engine::Button& HudToolkit::CommandButton(engine::GameObject& parent, const std::string& caption, float x, float y,
    float width, float height, std::function<void()> click, int fontSize, std::optional<glm::vec4> edge)
{
    auto& button = SurfaceButton(parent, caption, x, y, width, height, std::move(click), fontSize, false);
    auto& outline = button.Object().AddComponent<engine::Outline>();
    outline.SetEffectColor(edge.value_or(SurfaceEdge));
    outline.SetEffectDistance({ 2, -2 });
    return button;
}

engine::Button& HudToolkit::CommandPrimaryButton(engine::GameObject& parent, const std::string& caption, float x,
    float y, float width, float height, std::function<void()> click, int fontSize)
{
    auto& button = ButtonAt(parent, caption, x, y, width, height, std::move(click), fontSize);
    if (!commandPrimarySprite)
        commandPrimarySprite = CreateCommandPrimarySprite();
    auto* image = dynamic_cast<engine::UiImage*>(button.TargetGraphic());
    image->SetSprite(commandPrimarySprite);
    // The whole gradient is stretched over the button, slanted ends included, so no border is set
    // on its sprite.
    image->SetType(engine::UiImage::Type::Simple);
    image->SetColor(White);
    // The gradient is light, so the caption turns dark. A button with an empty caption has no
    // label to recolour.
    if (auto* label = image->Object().GetComponentInChildren<engine::Text>())
        label->SetColor({ 0.024f, 0.073f, 0.112f, 1.0f });
    return button;
}

engine::Button& HudToolkit::CommandBack(
    engine::GameObject& parent, std::function<void()> back, const std::string& caption)
{
    return CommandButton(parent, caption, 54, 50, 280, 112, std::move(back), 38, glm::vec4(0.33f, 0.65f, 0.73f, 1.0f));
}

engine::Button& HudToolkit::CommandHeader(
    engine::GameObject& screen, const std::string& title, std::function<void()> back)
{
    // The backdrop is created first because later siblings are drawn over earlier ones; added
    // last, it would cover the title and the back button.
    CommandBackdrop(screen, true);
    Label(screen, title, 54, 247, 972, 111, 63, White, engine::TextAnchor::MiddleLeft, true);
    return CommandBack(screen, std::move(back), "←  Voltar");
}

void HudToolkit::CommandBackdrop(engine::GameObject& destination, bool showLogo)
{
    if (wallpaper)
        wallpaper(destination);
    // The logo starts at x = 338, just right of the back button, which ends at 54 + 280 = 334.
    if (showLogo)
        EquipmentArt(
            destination, engine::Texture2D::Load("Brand/VexoSkarnTrajectory"), "Logo Vexo Skarn", 338, 27, 460, 230);
}

// Returns the inner surface, so children are placed relative to a corner 3 pixels inside the
// frame, and a 600 wide card offers them 594. To hide or move the whole card, use the returned
// object's parent.
engine::GameObject& HudToolkit::ResultSurface(
    engine::GameObject& parent, const std::string& name, float x, float y, float width, float height)
{
    auto& frame = RoundedSurface(parent, name, x, y, width, height, SurfaceEdge);
    auto& inner = RoundedSurface(frame.Object(), "Result surface", 3, 3, width - 6, height - 6, SurfaceDark);
    return inner.Object();
}

namespace {

// Walks all descendants but not the node's own graphics, and skips the surface in case it sits on
// a child. The tint is set apart from each graphic's colour, so a tint of all ones brings the
// original look back.
void TintContent(engine::GameObject& node, const engine::Graphic* surface, glm::vec4 tint)
{
    for (auto* child : node.Children()) {
        for (auto* graphic : child->GetComponents<engine::Graphic>())
            if (graphic != surface)
                graphic->SetTintColor(tint);
        TintContent(*child, surface, tint);
    }
}

} // namespace

void HudToolkit::SetAvailable(engine::Button& button, bool available)
{
    button.SetInteractable(available);
    // The surface stays as it is: darkened it would sink into the dark cards these buttons
    // stand on and read as plain text. The content is dimmed instead.
    engine::ColorBlock colors = button.Colors();
    // White as the disabled colour stops the button's own state change from darkening the surface.
    colors.DisabledColor = glm::vec4(1.0f);
    button.SetColors(colors);
    TintContent(button.Object(), button.TargetGraphic(), available ? glm::vec4(1.0f) : UnavailableContent);
    if (auto* outline = button.Object().GetComponent<engine::Outline>()) {
        // Only the alpha changes, so a custom or selected edge keeps its hue.
        glm::vec4 edge = outline->EffectColor();
        edge.a = available ? 1.0f : 0.45f;
        outline->SetEffectColor(edge);
    }
}

// Writes the outline's whole colour, alpha included, so an edge dimmed by SetAvailable stays dim
// only if SetAvailable runs after this.
void HudToolkit::SetCommandSelection(engine::Button& button, bool selected)
{
    if (auto* image = dynamic_cast<engine::UiImage*>(button.TargetGraphic()))
        image->SetColor(selected ? SurfaceAction : SurfaceSecondary);
    if (auto* outline = button.Object().GetComponent<engine::Outline>())
        outline->SetEffectColor(selected ? ArenaPresentation::Cyan : SurfaceEdge);
}

engine::GameObject& HudToolkit::Overlay(const std::string& name, float opacity)
{
    auto& root = Node(name, *reference);
    Stretch(root);
    auto& image = root.AddComponent<engine::UiImage>();
    image.SetColor({ 0.018f, 0.03f, 0.055f, opacity });
    // Blocks the pointer even when fully transparent, so nothing under an open screen reacts.
    image.SetRaycastTarget(true);
    return root;
}

std::shared_ptr<engine::Sprite> HudToolkit::CreateCommandPrimarySprite()
{
    auto texture = InterfaceArt::MakeTexture("Command primary gradient", 256, 32, InterfaceArt::CommandPrimaryPixels());
    return engine::Sprite::Create(texture, { 0, 0, 256, 32 }, { 0.5f, 0.5f }, 100.0f);
}

std::shared_ptr<engine::Texture2D> HudToolkit::ShopGlyph(StoreGlyph glyph)
{
    // The lookup inserts a null entry for a new glyph, and the reference lets the next lines fill
    // that entry in place.
    auto& slot = storeGlyphs[glyph];
    if (!slot)
        slot = InterfaceArt::GlyphTexture(glyph);
    return slot;
}

std::shared_ptr<engine::Texture2D> HudToolkit::PowerMedallion(const std::string& key)
{
    if (key.empty())
        return nullptr;
    return engine::Texture2D::Load("Brand/PowerIcons/" + key);
}

// Compares the object's own flag, not whether its parents are shown, and skips calls that would
// change nothing.
void HudToolkit::SetShown(engine::GameObject* screen, bool shown)
{
    if (screen && screen->ActiveSelf() != shown)
        screen->SetActive(shown);
}

void HudToolkit::BringToTop(engine::GameObject* screen)
{
    // The screen is itself one of its parent's children, so the count is at least 1 and the
    // subtraction cannot wrap.
    if (screen && screen->Parent())
        screen->SetSiblingIndex(screen->Parent()->Children().size() - 1);
}
