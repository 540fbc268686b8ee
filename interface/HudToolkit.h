#pragma once
// The widget builders every screen is made of, the palette they are painted with and the art
// they share (the rounded-surface and primary-button sprites, the store glyphs). Every screen
// receives the one toolkit its GameHud owns; the toolkit knows the reference node its overlays
// hang from and the interface font, nothing about any screen.
//
// Builder coordinates are reference pixels: (x, y) the top-left corner inside the parent, y
// measured downward, (w, h) the size.
#include "interface/StoreGlyph.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Font;
class GameObject;
class RawImage;
class Text;
class Texture;
class Texture2D;
class UiImage;
struct Sprite;
enum class TextAnchor;
} // namespace engine

class HudToolkit {
public:
    // Palette.
    static constexpr glm::vec4 White { 0.9f, 0.95f, 1.0f, 1.0f };
    static constexpr glm::vec4 Muted { 0.48f, 0.61f, 0.72f, 1.0f };
    static constexpr glm::vec4 Panel { 0.045f, 0.07f, 0.11f, 1.0f };
    static constexpr glm::vec4 PassGold { 1.0f, 0.78f, 0.36f, 1.0f };
    static constexpr glm::vec4 PassBlue { 0.44f, 0.88f, 1.0f, 1.0f };
    static constexpr glm::vec4 BurstTint { 0.78f, 1.0f, 0.36f, 1.0f };
    static constexpr glm::vec4 ShieldTint { 0.38f, 0.79f, 1.0f, 1.0f };
    static constexpr glm::vec4 ExplosionTint { 1.0f, 0.6f, 0.39f, 1.0f };
    static constexpr glm::vec4 SurfaceDark { 0.043f, 0.098f, 0.16f, 1.0f };
    static constexpr glm::vec4 SurfaceEdge { 0.2f, 0.34f, 0.43f, 1.0f };
    static constexpr glm::vec4 SurfaceAction { 0.088f, 0.343f, 0.412f, 1.0f };
    static constexpr glm::vec4 SurfaceSecondary { 0.063f, 0.134f, 0.204f, 1.0f };
    static constexpr glm::vec4 SurfaceMutedText { 0.71f, 0.78f, 0.87f, 1.0f };
    static constexpr glm::vec4 MissionGold { 0.99f, 0.78f, 0.38f, 1.0f };

    // Where `Overlay` hangs screens and the font labels are set in; the wallpaper maker is what
    // `CommandBackdrop` lays behind a screen.
    void Bind(engine::GameObject& reference, std::shared_ptr<engine::Font> font,
        std::function<void(engine::GameObject&)> wallpaper);
    engine::GameObject* Reference() const { return reference; }
    const std::shared_ptr<engine::Font>& Font() const { return font; }

    struct LabelSize {
        int FontSize { 0 };
        bool BestFit { false };
        int MinSize { 0 };
        int MaxSize { 0 };
    };
    // The label sizing rule: size x 1.24 (up to 35) or x 1.12, rounded half to even, kept
    // between the asked size and the rectangle's height; best fit only when it grew.
    static LabelSize LabelSizing(int size, float height, bool fit);
    static void SetLabelFont(engine::Text& text, int size, float height, bool fit);

    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent);
    static void Stretch(engine::GameObject& n);
    static void Position(engine::GameObject& n, float x, float y, float w, float h);
    engine::UiImage& ImageAt(
        engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color);
    engine::UiImage& RoundedSurface(
        engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color);
    void ApplyRoundedSurface(engine::UiImage& image);
    engine::RawImage& EquipmentArt(engine::GameObject& card, std::shared_ptr<engine::Texture> artwork,
        const std::string& name, float x, float y, float width, float height);
    engine::Text& Label(engine::GameObject& parent, const std::string& text, float x, float y, float w, float h,
        int size, glm::vec4 color, engine::TextAnchor alignment, bool fit);
    engine::Button& ButtonAt(engine::GameObject& parent, const std::string& text, float x, float y, float w, float h,
        std::function<void()> action, int size);
    engine::Button& SurfaceButton(engine::GameObject& root, const std::string& caption, float x, float y, float width,
        float height, std::function<void()> click, int size, bool primary);
    engine::Button& CommandButton(engine::GameObject& parent, const std::string& caption, float x, float y, float width,
        float height, std::function<void()> click, int fontSize, std::optional<glm::vec4> edge = std::nullopt);
    engine::Button& CommandPrimaryButton(engine::GameObject& parent, const std::string& caption, float x, float y,
        float width, float height, std::function<void()> click, int fontSize);
    engine::Button& CommandBack(engine::GameObject& parent, std::function<void()> back, const std::string& caption);
    engine::Button& CommandHeader(engine::GameObject& screen, const std::string& title, std::function<void()> back);
    void CommandBackdrop(engine::GameObject& destination, bool showLogo);
    engine::GameObject& ResultSurface(
        engine::GameObject& parent, const std::string& name, float x, float y, float width, float height);
    static void SetCommandSelection(engine::Button& button, bool selected);
    // Sets whether a surface button takes input and shows it: an unavailable button keeps its
    // surface (so it still reads as a button) and dims its caption and art.
    static void SetAvailable(engine::Button& button, bool available);
    static constexpr glm::vec4 UnavailableContent { 0.62f, 0.66f, 0.72f, 0.5f };
    // A full-screen screen root on the reference node, blocking the pointer below it.
    engine::GameObject& Overlay(const std::string& name, float opacity);
    static std::shared_ptr<engine::Sprite> CreateCommandPrimarySprite();

    // The white 96 x 96 icon of a glyph, made on first request and kept.
    std::shared_ptr<engine::Texture2D> ShopGlyph(StoreGlyph glyph);
    // "Brand/PowerIcons/<key>", or null when there is no such texture.
    static std::shared_ptr<engine::Texture2D> PowerMedallion(const std::string& key);

    // Shows or hides a screen (a null one is skipped) and raises one above its siblings.
    static void SetShown(engine::GameObject* screen, bool shown);
    static void BringToTop(engine::GameObject* screen);
    // An empty callback field makes its control do nothing.
    static void Raise(const std::function<void()>& callback)
    {
        if (callback)
            callback();
    }

private:
    engine::GameObject* reference { nullptr };
    std::shared_ptr<engine::Font> font;
    std::function<void(engine::GameObject&)> wallpaper;
    std::map<StoreGlyph, std::shared_ptr<engine::Texture2D>> storeGlyphs;
    std::shared_ptr<engine::Sprite> roundedSurfaceSprite;
    std::shared_ptr<engine::Sprite> commandPrimarySprite;
};
