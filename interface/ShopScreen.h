#pragma once
// The shop, drawn in the online overlay: the balance pills, one scrolled panel with a section
// per currency (coins, then diamonds) holding the boost offers and the products of that currency
// as rows with an icon, a title, a detail line and a buy button, and the scrollbar beside it;
// and, while signed out, the invitation to sign in. The rows come ready from the online client
// (titles, details, captions, which can be bought); the screen picks each row's art and raises
// the purchase callbacks.
#include "protocol/EconomyRecords.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Texture2D;
} // namespace engine

class AccountScreen;
class HomeScreen;
class HudToolkit;
struct HudCallbacks;

class ShopScreen {
public:
    static constexpr float PanelHeight = 1126.0f;
    static constexpr float RowStep = 151.0f;
    static constexpr float HeaderStep = 77.0f;
    static constexpr float SectionGap = 27.0f;

    // One row: a boost offer (Offer set) or a product (Product set).
    struct Row {
        std::optional<BoostOffer> Offer;
        std::optional<PlatformProduct> Product;
        std::string Title;
        std::string Detail;
        std::string Cost; // the button's caption
        bool Available { false };
    };
    struct Section {
        std::string Currency; // "coins" or "diamonds"
        std::string Title; // "MOEDAS" or "DIAMANTES"
        std::vector<Row> Rows;
    };
    // What a row's art shows.
    struct Icon {
        std::shared_ptr<engine::Texture2D> Texture;
        glm::vec4 Crop { 0, 0, 1, 1 }; // texture-coordinate rectangle
        float ArtHeight { 94 };
        glm::vec4 Color { 1 };
    };

    ShopScreen(HudToolkit& ui, HudCallbacks& on, HomeScreen& home, AccountScreen& account);

    // The shop of these sections and balances, drawn from the top.
    void ShowShopScreen(std::vector<Section> sections, std::optional<PlatformWallet> wallet);
    // Draws the held sections at a vertical scroll position (1 = top).
    void RenderShop(float position);
    // New rows and balances after a boost purchase, drawn at the current scroll position when
    // the shop is open.
    void RefreshShopAfterPurchase(std::vector<Section> sections, std::optional<PlatformWallet> wallet);
    void ShowShopSignIn();

    // A product's art: its arena, paddle or ball artwork, else a glyph in the tint.
    Icon ShopProductIcon(const PlatformProduct& product, glm::vec4 tint);
    static glm::vec4 SectionColor(const std::string& currency);
    static glm::vec4 BonusTint(int bonus, glm::vec4 section);

    // ---- Read by tests ----
    struct DrawnRow {
        std::string Title;
        engine::Text* Detail { nullptr };
        engine::Button* Buy { nullptr };
    };
    const std::vector<DrawnRow>& Drawn() const { return drawnRows; }
    const std::vector<std::string>& SectionTitles() const { return drawnSections; }
    engine::ScrollRect* Scroll() const { return shopScroll; }
    engine::GameObject* Content() const { return content; }
    engine::GameObject* ScrollTrack() const { return scrollTrack; }
    bool SignInShown() const { return signInShown; }
    bool Open() const;

private:
    void AddShopScrollbar(engine::GameObject& body);
    void ShopProduct(engine::GameObject& root, const Icon& icon, const Row& row, float y);

    HudToolkit& ui;
    HudCallbacks& on;
    HomeScreen& home;
    AccountScreen& account;

    std::vector<Section> shopSections;
    std::optional<PlatformWallet> shopWallet;
    engine::ScrollRect* shopScroll { nullptr };
    engine::GameObject* content { nullptr };
    engine::GameObject* scrollTrack { nullptr };
    std::vector<DrawnRow> drawnRows;
    std::vector<std::string> drawnSections;
    bool signInShown { false };
    int drawnGeneration { -1 }; // the overlay body's generation the shop was drawn under
};
