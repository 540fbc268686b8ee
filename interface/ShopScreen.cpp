/*
 * Draws the shop, or a sign-in invitation, into the body of the account overlay. ShowShopScreen
 * stores the sections and the wallet, and RenderShop rebuilds the widgets from that stored data,
 * choosing art for the rows and tying their buy buttons to the purchase callbacks. After a
 * purchase, RefreshShopAfterPurchase replaces the data and redraws at the old scroll position,
 * provided Open still holds. The widget pointers kept here belong to one drawing of the body,
 * which is why the body's generation is remembered beside them.
 */
#include "interface/ShopScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/EquipmentRows.h"
#include "interface/HomeScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "match/PreparationBonus.h"

#include <algorithm>
#include <exception>

namespace {

using engine::TextAnchor;

constexpr glm::vec4 CoinsColor { 1.0f, 0.78f, 0.42f, 1.0f };
constexpr glm::vec4 DiamondsColor { 0.35f, 0.86f, 1.0f, 1.0f };
constexpr glm::vec4 IconTileColor { 0.113f, 0.166f, 0.245f, 1.0f };
constexpr glm::vec4 PanelColor { 0.038f, 0.058f, 0.101f, 0.96f };

bool StartsWith(const std::optional<std::string>& text, std::string_view prefix)
{
    // Absent text never matches, and text shorter than the prefix compares unequal, so no length
    // check is needed.
    return text && text->compare(0, prefix.size(), prefix) == 0;
}

// The name a bonus's medallion texture is kept under.
bool MobilePlatform()
{
#if defined(__ANDROID__) || defined(__APPLE__)
    return true;
#else
    return false;
#endif
}

} // namespace

ShopScreen::ShopScreen(HudToolkit& toolkit, HudCallbacks& callbacks, HomeScreen& homeScreen, AccountScreen& screen)
    : ui(toolkit)
    , on(callbacks)
    , home(homeScreen)
    , account(screen)
{
}

bool ShopScreen::Open() const
{
    // shopScroll alone proves nothing, because the overlay body may since have been drawn for
    // another screen. The generation must match before the pointer is used.
    return shopScroll && drawnGeneration == account.BodyGeneration() && account.PlatformScreenOpen();
}

glm::vec4 ShopScreen::SectionColor(const std::string& currency)
{
    // Any currency other than "diamonds" takes the coin colour, the same rule RenderShop uses for
    // the header icon.
    return currency == "diamonds" ? DiamondsColor : CoinsColor;
}

glm::vec4 ShopScreen::BonusTint(int bonus, glm::vec4 section)
{
    // A bonus number without a case of its own falls back to the colour of its section.
    switch (PreparationBonus(bonus)) {
    case PreparationBonus::ExtraLife:
        return { 1.0f, 0.56f, 0.65f, 1.0f };
    case PreparationBonus::WidePaddle:
        return { 0.65f, 0.89f, 0.53f, 1.0f };
    case PreparationBonus::OpeningAttack:
        return { 1.0f, 0.73f, 0.41f, 1.0f };
    case PreparationBonus::EnergyReserve:
        return { 0.73f, 0.68f, 1.0f, 1.0f };
    default:
        return section;
    }
}

void ShopScreen::ShowShopScreen(std::vector<Section> sections, std::optional<PlatformWallet> wallet)
{
    shopSections = std::move(sections);
    shopWallet = std::move(wallet);
    RenderShop(1.0f);
}

void ShopScreen::RefreshShopAfterPurchase(std::vector<Section> sections, std::optional<PlatformWallet> wallet)
{
    // Checked before anything is stored: when the shop is not showing, the new data is dropped and
    // whatever is on screen stays untouched.
    if (!Open())
        return;
    shopSections = std::move(sections);
    shopWallet = std::move(wallet);
    // The position is read as an argument, before RenderShop clears the body that holds this
    // scroll view.
    RenderShop(shopScroll->VerticalNormalizedPosition());
}

void ShopScreen::RenderShop(float position)
{
    account.ClearPlatformBody(true);
    engine::GameObject& body = *account.Body();
    signInShown = false;
    // The old entries point at widgets of the previous drawing, so they go together with it.
    drawnRows.clear();
    drawnSections.clear();
    ui.CommandBack(
        body, [this] { HudToolkit::Raise(on.OnPlatformClose); }, "←  Voltar");
    ui.Label(body, "LOJA", 69, 216, 420, 89, 66, HudToolkit::White, TextAnchor::UpperLeft, true);
    if (home.NavigationOn(account.Root()))
        home.ShowHomeNavigation(account.Root(), int(HomeScreen::HomeTab::Shop));
    account.AddScreenBalances(body, 581, 234, 202, 56, shopWallet);

    auto& panel = ui.RoundedSurface(body, "Vertical shop", 58, 326, 951, PanelHeight, PanelColor);
    panel.SetRaycastTarget(true);
    panel.Object().AddComponent<engine::RectMask2D>();
    auto& scroll = panel.Object().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll.SetScrollSensitivity(420);
    shopScroll = &scroll;
    // Taken after the body was cleared, so it names the body these widgets are in and Open can
    // compare against it later.
    drawnGeneration = account.BodyGeneration();
    // Needs shopScroll to be set already, since it attaches the bar to it, and sets scrollTrack,
    // which is shown or hidden further down.
    AddShopScrollbar(body);
    content = &HudToolkit::Node("Shop categories", panel.Object());

    float d = 12;
    for (const Section& section : shopSections) {
        // An empty section leaves no header, no gap and no entry in drawnSections.
        if (section.Rows.empty())
            continue;
        const glm::vec4 color = SectionColor(section.Currency);
        auto& header = ui.RoundedSurface(
            *content, "Shop section " + section.Title, 16, d, 919, 61, HudToolkit::SurfaceSecondary);
        auto currencyIcon = HudToolkit::PowerMedallion(section.Currency == "diamonds" ? "Diamond" : "Coin");
        ui.EquipmentArt(header.Object(), currencyIcon, "Currency icon", 10, 5, 51, 51);
        ui.Label(header.Object(), section.Title, 67, 0, 820, 61, 28, color, TextAnchor::MiddleLeft, false);
        drawnSections.push_back(section.Title);
        // The steps include the spacing: a header is 61 high plus 16 of space, a row 135 plus 16.
        d += HeaderStep;
        for (const Row& row : section.Rows) {
            Icon icon;
            // An offer wins if a row has both set, and ShopProduct tests in the same order, so the
            // art and the purchase agree.
            if (row.Offer) {
                icon.Texture = HudToolkit::PowerMedallion(std::string(PreparationBonusName(PreparationBonus(row.Offer->bonus))));
                // The item glyph stands in when the bonus has no medallion texture.
                if (!icon.Texture)
                    icon.Texture = ui.ShopGlyph(StoreGlyph::Item);
                icon.ArtHeight = 97;
                icon.Color = BonusTint(row.Offer->bonus, color);
            } else if (row.Product) {
                icon = ShopProductIcon(*row.Product, color);
            }
            ShopProduct(*content, icon, row, d);
            d += RowStep;
        }
        d += SectionGap;
    }

    // The content is never shorter than the panel. One section of two rows ends at 12 + 77 + 2 ×
    // 151 + 27 = 418, so the height is 1126 and the track is hidden; two sections of four rows end
    // at 1428 and show it.
    const float height = std::max(PanelHeight, d);
    HudToolkit::Position(*content, 0, 0, 951, height);
    scroll.SetViewport(panel.Object().GetComponent<engine::RectTransform>());
    scroll.SetContent(content->GetComponent<engine::RectTransform>());
    HudToolkit::SetShown(scrollTrack, height > PanelHeight);
    // A normalised position depends on the heights of content and viewport. Both are therefore set
    // and the layout updated before the position is applied.
    engine::Canvas::ForceUpdateCanvases();
    scroll.SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));

    ui.Label(body, MobilePlatform() ? "Deslize para ver mais itens" : "Role para ver mais itens", 83, 1459, 914, 43, 25,
        HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, false);
}

void ShopScreen::AddShopScrollbar(engine::GameObject& body)
{
    auto& track = ui.RoundedSurface(body, "Shop scroll track", 1022, 342, 17, 1092, HudToolkit::SurfaceSecondary);
    track.SetRaycastTarget(true);
    auto& area = HudToolkit::Node("Handle area", track.Object());
    HudToolkit::Stretch(area);
    auto& thumb = ui.RoundedSurface(area, "Scroll thumb", 0, 0, 17, 50, { 0.33f, 0.58f, 0.68f, 1.0f });
    thumb.SetRaycastTarget(true);
    auto& bar = track.Object().AddComponent<engine::Scrollbar>();
    bar.SetTargetGraphic(&thumb);
    // Matches the scroll position, where 1 is the top of the list: the handle rises as the value
    // grows.
    bar.SetDirection(engine::Scrollbar::Direction::BottomToTop);
    bar.SetHandleRect(thumb.Object().GetComponent<engine::RectTransform>());
    shopScroll->SetVerticalScrollbar(&bar);
    scrollTrack = &track.Object();
}

void ShopScreen::ShopProduct(engine::GameObject& root, const Icon& icon, const Row& row, float y)
{
    auto& rim = ui.RoundedSurface(root, row.Title, 16, y, 919, 135, HudToolkit::SurfaceEdge);
    // Inset by 2 on every side, which leaves the rim visible as a border.
    auto& surface = ui.RoundedSurface(rim.Object(), "Product surface", 2, 2, 915, 131, HudToolkit::SurfaceDark);
    auto& tile = ui.RoundedSurface(surface.Object(), "Item icon tile", 12, 7, 117, 117, IconTileColor);
    // The art is centred vertically in the 117-high tile: a height of 94 scales to about 109 and
    // starts near 4, the 97 of a bonus to about 112.5 and starts near 2.2. Heights above roughly
    // 100 would exceed the tile.
    const float a = icon.ArtHeight * 1.16f;
    auto& art = ui.EquipmentArt(tile.Object(), icon.Texture, "Item preview", 3.5f, (117 - a) / 2, 110, a);
    art.SetColor(icon.Color);
    art.SetUvRect(icon.Crop);
    auto& title
        = ui.Label(surface.Object(), row.Title, 141, 14, 459, 66, 31, HudToolkit::White, TextAnchor::MiddleLeft, false);
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextMinSize(24);
    title.SetResizeTextMaxSize(38);
    auto& detail = ui.Label(surface.Object(), row.Detail, 141, 81, 455, 34, 24, HudToolkit::SurfaceMutedText,
        TextAnchor::MiddleLeft, false);
    std::function<void()> purchase;
    if (row.Offer) {
        // row refers into shopSections, which a refresh replaces, so the callback keeps its own
        // copy of the offer; the product branch does the same with the id.
        BoostOffer offer = *row.Offer;
        purchase = [this, offer] {
            if (on.OnPlatformBuyBoost)
                on.OnPlatformBuyBoost(offer);
        };
    } else if (row.Product) {
        // A product without an id raises the callback with an empty string.
        std::string id = row.Product->id.value_or("");
        purchase = [this, id] {
            if (on.OnPlatformBuy)
                on.OnPlatformBuy(id);
        };
    }
    // Availability is passed as the button's look and also set as its interactability, so a row
    // that cannot be bought still shows its caption.
    auto& buy = ui.SurfaceButton(surface.Object(), row.Cost, 610, 31, 285, 70, purchase, 25, row.Available);
    buy.SetInteractable(row.Available);
    drawnRows.push_back({ row.Title, &detail, &buy });
}

// Looks for catalogue artwork by asset_id first, then falls back to a glyph chosen by kind or by
// the asset's prefix. Artwork returns early with the default white, so the tint reaches only the
// fallback.
ShopScreen::Icon ShopScreen::ShopProductIcon(const PlatformProduct& product, glm::vec4 tint)
{
    Icon icon;
    const std::string asset = product.asset_id.value_or("");
    for (const ArenaTheme& arena : ArenaCatalog::All()) {
        if (asset != "arena:" + std::string(arena.Id))
            continue;
        if (auto texture = engine::Texture2D::Load(arena.ArtworkPath())) {
            const float w = float(texture->Width()), h = float(texture->Height());
            // Cuts the largest centred square, in texture coordinates. A 200 × 100 image gives cw
            // 0.5 and ch 1, so the crop starts at 0.25 and spans the middle half of the width.
            const float cw = std::min(1.0f, h / w), ch = std::min(1.0f, w / h);
            icon.Texture = std::move(texture);
            icon.Crop = { (1 - cw) / 2, (1 - ch) / 2, cw, ch };
            return icon;
        }
        // The id matched but its artwork did not load, so searching this catalogue further is
        // pointless; control goes on to the fallback below.
        break;
    }
    for (const PaddleStyle& paddle : PaddleCatalog::All()) {
        if (asset != "paddle:" + std::string(paddle.Id))
            continue;
        if (auto texture = engine::Texture2D::Load(paddle.ArtworkPath())) {
            try {
                const ArtworkRect full = paddle.Layout().full;
                icon.Crop = { full.x, full.y, full.width, full.height };
                icon.ArtHeight = EquipmentRows::PaddlePreviewHeight(paddle, 94, 94);
            } catch (const std::exception&) {
                // Without its layout the whole artwork is shown.
            }
            icon.Texture = std::move(texture);
            return icon;
        }
        break;
    }
    for (const BallStyle& ball : BallCatalog::All()) {
        // Ball ids are compared whole, without a prefix such as "arena:" or "paddle:". The glyph
        // fallback therefore recognises a ball by its kind.
        if (asset != ball.Id)
            continue;
        if (auto texture = engine::Texture2D::Load(ball.ArtworkPath())) {
            icon.Texture = std::move(texture);
            return icon;
        }
        break;
    }
    icon.Color = tint;
    const std::string kind = product.kind.value_or("");
    StoreGlyph glyph = StoreGlyph::Item;
    // A prefix test, so kinds that add a suffix to this name also get the glyph and its own red
    // instead of the tint.
    if (StartsWith(product.kind, "remove_forced_ads")) {
        glyph = StoreGlyph::NoAds;
        icon.Color = { 1.0f, 0.39f, 0.4f, 1.0f };
    } else if (kind == "coins") {
        icon.Texture = HudToolkit::PowerMedallion("Coin");
        icon.Color = HudToolkit::White;
        // The medallion is drawn in white to keep its own colours. If it is missing, the cash
        // glyph takes its place and stays white too.
        if (icon.Texture)
            return icon;
        glyph = StoreGlyph::Cash;
    } else if (kind == "campaign_pass") {
        glyph = StoreGlyph::Ticket;
    } else if (kind == "ball") {
        glyph = StoreGlyph::Ball;
    } else if (StartsWith(product.asset_id, "arena:")) {
        glyph = StoreGlyph::Arena;
    } else if (StartsWith(product.asset_id, "paddle:")) {
        glyph = StoreGlyph::Paddle;
    }
    icon.Texture = ui.ShopGlyph(glyph);
    return icon;
}

void ShopScreen::ShowShopSignIn()
{
    account.ClearPlatformBody(true);
    engine::GameObject& body = *account.Body();
    // With no scroll view Open returns false, so a purchase refresh that arrives later cannot draw
    // the shop over the invitation. The stored sections and wallet are left as they were.
    shopScroll = nullptr;
    content = scrollTrack = nullptr;
    drawnRows.clear();
    drawnSections.clear();
    signInShown = true;
    ui.CommandBack(
        body, [this] { HudToolkit::Raise(on.OnPlatformClose); }, "←  Voltar");
    if (home.NavigationOn(account.Root()))
        home.ShowHomeNavigation(account.Root(), int(HomeScreen::HomeTab::Shop));
    ui.Label(body, "LOJA", 85, 255, 910, 105, 62, HudToolkit::White, TextAnchor::UpperLeft, true);
    ui.Label(body, "Use sua conta Orvik para ver o catálogo e acessar suas compras.", 85, 415, 910, 112, 33,
        HudToolkit::White, TextAnchor::UpperLeft, true);
    ui.CommandPrimaryButton(
        body, "ENTRAR NA CONTA ORVIK   →", 80, 570, 920, 110, [this] { HudToolkit::Raise(on.OnAccount); }, 33);
}
