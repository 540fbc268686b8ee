// The shop screen on its own: a long catalogue scrolls with its bar, a redraw after a boost
// purchase keeps the scroll position, an empty catalogue leaves the panel empty at its own
// height, and the buy buttons raise the purchase callbacks with the row's product or offer.
#include "interface/ShopScreen.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

namespace {

using vexotest::Shown;

// Builds a product row with Offer left unset, so the screen has only the product to act on. One
// flag sets both the price text and Available, keeping an owned row's label in step with its
// disabled button.
ShopScreen::Row ProductRow(const std::string& id, bool available)
{
    ShopScreen::Row row;
    PlatformProduct product;
    product.id = id;
    product.kind = "ball";
    product.currency = "coins";
    row.Product = product;
    row.Title = "Produto " + id;
    row.Detail = "Bola";
    row.Cost = available ? "300 moedas" : "ADQUIRIDO";
    row.Available = available;
    return row;
}

// The title is read back through the offer, so Offer must be assigned before Title; name is
// dereferenced and has to hold a value.
ShopScreen::Row OfferRow(int bonus)
{
    ShopScreen::Row row;
    row.Offer = BoostOffer { bonus, 120, "Bônus " + std::to_string(bonus), "coins" };
    row.Title = *row.Offer->name;
    row.Detail = "Bônus de fase  ·  0 no estoque";
    row.Cost = "120 moedas";
    row.Available = true;
    return row;
}

class ShopScreenTest : public vexotest::HudFixture {
protected:
    ShopScreen& Shop() { return hud->Shop(); }
    // Reads the height the screen computed for its scrolled content, not the height of the visible
    // panel.
    float ContentHeight() { return Shop().Content()->GetComponent<engine::RectTransform>()->SizeDelta().y; }
};

TEST_F(ShopScreenTest, LongCatalogueScrollsAndKeepsItsPlaceAfterAPurchase)
{
    ShopScreen::Section coins { "coins", "MOEDAS", {} };
    // Even numbers are on sale and odd ones are owned, so the height sum also covers rows of both
    // kinds at the same 151 each; the full sum comes to 1881.
    for (int i = 0; i < 10; ++i)
        coins.Rows.push_back(ProductRow("p" + std::to_string(i), i % 2 == 0));
    ShopScreen::Section diamonds { "diamonds", "DIAMANTES", { OfferRow(1) } };
    Shop().ShowShopScreen({ coins, diamonds }, PlatformWallet { 500, 10, 1 });
    ASSERT_TRUE(Shop().Open());
    // 12 + header + 10 rows + gap, then header + 1 row + gap.
    EXPECT_FLOAT_EQ(ContentHeight(), 12 + 77 + 10 * 151 + 27 + 77 + 151 + 27);
    EXPECT_TRUE(Shown(Shop().ScrollTrack()));
    EXPECT_NEAR(Shop().Scroll()->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "drawn from the top";

    // A place away from both ends is needed: a redraw that jumped to the top would read 1 and one
    // that jumped to the bottom 0, so 0.25 tells them apart from a kept position.
    Shop().Scroll()->SetVerticalNormalizedPosition(0.25f);
    // The same sections go in again, so the content height does not change and the normalised
    // position can be compared directly. Only the wallet differs, and its first number must reach
    // the balance shown through the account screen.
    Shop().RefreshShopAfterPurchase({ coins, diamonds }, PlatformWallet { 380, 10, 2 });
    EXPECT_NEAR(Shop().Scroll()->VerticalNormalizedPosition(), 0.25f, 1e-3f);
    EXPECT_EQ(hud->Account().ScreenBalances()[0]->Value(), "380");

    // Once another screen is drawn in the overlay, a late redraw leaves it alone.
    hud->Account().ShowAccountScreen(nullptr);
    Shop().RefreshShopAfterPurchase({ coins }, PlatformWallet { 1, 1, 3 });
    EXPECT_FALSE(Shop().Open());
    EXPECT_EQ(hud->Account().Drawn(), "gate");
}

TEST_F(ShopScreenTest, EmptyCatalogueLeavesThePanelEmpty)
{
    // The section exists but has no rows. Its title must not be drawn either, so no header height
    // is added and the content falls back to PanelHeight. The missing wallet checks that the
    // screen can be drawn without balances.
    Shop().ShowShopScreen({ ShopScreen::Section { "coins", "MOEDAS", {} } }, std::nullopt);
    EXPECT_TRUE(Shop().SectionTitles().empty());
    EXPECT_FLOAT_EQ(ContentHeight(), ShopScreen::PanelHeight);
    EXPECT_FALSE(Shown(Shop().ScrollTrack())) << "nothing scrolls";
}

TEST_F(ShopScreenTest, ButtonsRaiseTheRowsPurchase)
{
    std::vector<std::string> bought;
    std::vector<int> boosts;
    hud->OnPlatformBuy = [&](const std::string& id) { bought.push_back(id); };
    hud->OnPlatformBuyBoost = [&](const BoostOffer& offer) { boosts.push_back(offer.bonus); };
    // Offer, available product and owned product share one section, so the drawn rows come out as
    // 4, "a", "b" and index 2 is the owned one.
    Shop().ShowShopScreen(
        { ShopScreen::Section { "coins", "MOEDAS", { OfferRow(4), ProductRow("a", true), ProductRow("b", false) } } },
        PlatformWallet { 500, 0, 1 });
    const auto& rows = Shop().Drawn();
    ASSERT_EQ(rows.size(), 3u);
    // The owned row is clicked as well: its click has to be dropped, which is why only "a" may
    // reach the product callback.
    for (const auto& row : rows)
        engine::EventSystem::SendClick(row.Buy->Object());
    EXPECT_EQ(boosts, std::vector<int> { 4 });
    EXPECT_EQ(bought, std::vector<std::string> { "a" }) << "an owned product cannot be bought";
    EXPECT_FALSE(rows[2].Buy->Interactable());
}

} // namespace
