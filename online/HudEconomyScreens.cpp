/*
 * Converts the snapshot into the shop screen's own sections and rows, and forwards the match and
 * stage calls to their screens. ShowShopScreen keeps a copy of the snapshot and the price
 * formatter, and RefreshShopAfterPurchase draws from them later, so opening the shop comes first.
 */
#include "online/HudEconomyScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ShopScreen.h"
#include "online/PlatformEconomy.h"

namespace {

std::vector<ShopScreen::Section> Sections(const PlatformBootstrap& data, const EconomyScreens::PriceText& price)
{
    std::vector<ShopScreen::Section> sections;
    // The texts and offers are moved out of the built listing, so a built section or row must not
    // be read again once it has been converted.
    for (ShopSection& built : ShopListing::Build(data, price)) {
        ShopScreen::Section section;
        section.Currency = std::move(built.Currency);
        section.Title = std::move(built.Title);
        for (ShopRow& row : built.Rows) {
            ShopScreen::Row drawn;
            drawn.Offer = std::move(row.Offer);
            drawn.Product = std::move(row.Product);
            drawn.Title = std::move(row.Title);
            drawn.Detail = std::move(row.Detail);
            drawn.Cost = std::move(row.Cost);
            drawn.Available = row.Available;
            section.Rows.push_back(std::move(drawn));
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

} // namespace

HudEconomyScreens::HudEconomyScreens(GameHud& interfaceHud)
    : HudPlatformNotices(interfaceHud)
{
}

void HudEconomyScreens::ShowShopScreen(const PlatformBootstrap& data, PriceText value)
{
    shown = data;
    // The formatter is stored before Sections runs; value is empty-handed after the move, so the
    // call below uses the member.
    price = std::move(value);
    hud.Shop().ShowShopScreen(Sections(data, price), data.wallet);
}

void HudEconomyScreens::ShowShopSignIn() { hud.Shop().ShowShopSignIn(); }

void HudEconomyScreens::RefreshShopAfterPurchase()
{
    // The client's current snapshot wins over the stored copy and replaces it, so a later refresh
    // that gets null still draws the newest data seen. With neither available, nothing is redrawn.
    const PlatformBootstrap* current = Snapshot ? Snapshot() : nullptr;
    if (current)
        shown = *current;
    if (!shown)
        return;
    hud.Shop().RefreshShopAfterPurchase(Sections(*shown, price), shown->wallet);
}

void HudEconomyScreens::StagePreparationMessage(const std::string& text) { hud.StagePreparationMessage(text); }

void HudEconomyScreens::SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier)
{
    hud.Match().SetMatchReward(text, doubleOffer, retry, multiplier);
}

void HudEconomyScreens::ShowMatchRewardIcons(int coins, int diamonds, int xp)
{
    hud.CampaignFlow().ShowMatchRewardIcons(coins, diamonds, xp);
}

bool HudEconomyScreens::MatchResultVisible() const { return hud.Match().MatchResultVisible(); }
