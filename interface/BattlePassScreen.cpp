// The battle pass screen and its preview season.
#include "interface/BattlePassScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using engine::TextAnchor;

// List heights with and without the premium button. From the list's top at 511 they end at 1521
// and 1697, just above the notice, which stands at 1551 or 1737.
constexpr float ShortList = 1010.0f;
constexpr float LongList = 1186.0f;

// The shape of the preview JSON. Only these two fields come from it; ReadPreview fills in the rest
// of the progress.
struct BattlePassPreview {
    std::int32_t durationDays { 0 };
    std::vector<PassTier> tiers;
};
VEXO_RECORD(BattlePassPreview, durationDays, tiers)

bool Is(const protocol::Text& text, std::string_view value) { return text && *text == value; }

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

BattlePassScreen::BattlePassScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

// Shows one cut-out of a sheet. `area` is left, top, width and height in sheet pixels, while x, y,
// w and h place the result in the parent. The vertical start is flipped because UVs count from the
// bottom: on a 1000 by 1000 sheet, the area (100, 200, 300, 400) becomes (0.1, 0.4, 0.3, 0.4).
engine::RawImage& BattlePassScreen::VaultArt(HudToolkit& ui, engine::GameObject& parent, const std::string& name,
    const std::shared_ptr<engine::Texture>& texture, glm::vec4 area, float x, float y, float w, float h)
{
    engine::RawImage& art = ui.EquipmentArt(parent, texture, name, x, y, w, h);
    // Without a texture, or with one of zero size, the default UV rectangle stays, which also
    // avoids dividing by zero.
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        const float tw = float(texture->Width());
        const float th = float(texture->Height());
        art.SetUvRect({ area.x / tw, 1.0f - (area.y + area.w) / th, area.z / tw, area.w / th });
    }
    return art;
}

bool BattlePassScreen::Live() const
{
    // Another screen drawn into the overlay body since destroyed the list; comparing the held
    // pointers with the body's children is not enough, as a new node may take a freed address.
    if (!list || !battlePassScroll || drawnGeneration != panel.account.BodyGeneration())
        return false;
    // The pointers are followed only once the generation has matched. The list must also be
    // visible and scrollable to count as live.
    return list->ActiveInHierarchy() && battlePassScroll->Enabled();
}

void BattlePassScreen::LoadTextures()
{
    // A texture that was not there is looked for again on the next drawing.
    if (!vaultBackground)
        vaultBackground = engine::Texture2D::Load(BackgroundTexture);
    if (!vaultPanels)
        vaultPanels = engine::Texture2D::Load(PanelsTexture);
    if (!vaultRewards)
        vaultRewards = engine::Texture2D::Load(RewardsTexture);
}

engine::Text& BattlePassScreen::BoldLabel(engine::GameObject& parent, const std::string& text, float x, float y,
    float w, float h, int size, glm::vec4 color, int alignment)
{
    engine::Text& label = panel.ui.Label(parent, text, x, y, w, h, size, color, TextAnchor(alignment), true);
    label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

// Rebuilds the whole screen on each call. What must survive is read from the old widgets first,
// then the body is cleared and drawn again from top to bottom. A null player means the progress is
// still loading; previewDays above 0 marks the rewards as a preview.
void BattlePassScreen::ShowBattlePass(const PlayerProgress* player, bool premium, int previewDays)
{
    HudToolkit& ui = panel.ui;
    HudCallbacks& on = panel.on;

    // 1. The scroll position is kept for a redraw of the same season.
    float keptOffset = 0.0f;
    // Has to run before the body is cleared, since it reads the old list. Live() comes first in
    // the test because `content` is followed right after. A different season, or a player without
    // one, starts at the top.
    if (Live() && player && player->season && *player->season == showingPassSeason)
        keptOffset = content->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    panel.account.ClearPlatformBody(false);
    // Taken after the clear, so that it stands for the body this drawing fills; Live() compares
    // against it later.
    drawnGeneration = panel.account.BodyGeneration();
    showingPassSeason = player && player->season ? *player->season : std::string();
    // These pointed into the cleared body. They are reset at once because the loading path returns
    // early and must leave them null.
    battlePassScroll = nullptr;
    list = content = nullptr;
    premiumButton = nullptr;
    banner = nullptr;
    LoadTextures();
    engine::GameObject& body = panel.Body();

    // 2. Backdrop and logo.
    ui.EquipmentArt(body, vaultBackground, "Cofre Dourado", 0, 0, 1080, 1920);
    ui.ImageAt(body, "Contraste do cofre", 0, 0, 1080, 1920, { 0.015f, 0.011f, 0.008f, 0.18f });
    ui.EquipmentArt(body, engine::Texture2D::Load("Brand/VexoSkarnTrajectory"), "Logo Vexo Skarn", 355, 18, 370, 165);

    // 3-4. Back, title, notice.
    panel.Back(body);
    engine::Text& title
        = BoldLabel(body, "PASSE DE BATALHA", 40, 169, 1000, 83, 65, HudToolkit::White, int(TextAnchor::MiddleCenter));
    auto& shadow = title.Object().AddComponent<engine::Shadow>();
    shadow.SetEffectColor({ 0, 0, 0, 0.93f });
    shadow.SetEffectDistance({ 2, -4 });
    engine::GameObject& notice = panel.account.OverlayNotice()->Object();
    // The notice belongs to the account screen and is only moved here. This place suits the layout
    // with the premium button; it is moved lower further down when there is no button.
    HudToolkit::Position(notice, 52, 1551, 976, 65);

    // 5. Loading.
    if (!player) {
        // Loading ends the drawing here, with no list made, so Live() stays false. The code below
        // follows `player` freely.
        ui.Label(
            body, "Carregando recompensas…", 40, 422, 1000, 84, 34, HudToolkit::White, TextAnchor::MiddleCenter, true);
        return;
    }

    // 6-7. The plaque.
    const std::vector<PassTier>& tiers = player->tiers;
    const int reached = ProgressionRules::ReachedTiers(*player);
    engine::GameObject& plaque
        = VaultArt(ui, body, "Painel do passe", vaultPanels, VaultPlaque, 40, 254, 1000, 151).Object();
    ui.EquipmentArt(plaque, ui.ShopGlyph(StoreGlyph::Ticket), "Passe", 38, 41, 68, 68).SetColor(HudToolkit::PassGold);
    BoldLabel(plaque, "NÍVEL " + std::to_string(reached) + "/" + std::to_string(tiers.size()), 126, 20, 317, 57, 37,
        HudToolkit::White, int(TextAnchor::MiddleLeft));
    BoldLabel(plaque, ProgressionRules::PassXpText(player->passXp), 470, 20, 481, 57, 37, HudToolkit::White,
        int(TextAnchor::MiddleRight));
    ui.ImageAt(plaque, "Divisor", 449, 33, 3, 35, HudToolkit::PassGold);
    auto& bar = ui.RoundedSurface(plaque, "Progresso do passe", 125, 87, 826, 12, { 0.25f, 0.17f, 0.09f, 1.0f });
    if (!tiers.empty()) {
        // The share scales the 826-wide bar, so 0.5 fills 413. A share of zero draws no fill at
        // all, and without tiers the bar stays empty.
        const double share = ProgressionRules::PassFraction(*player);
        if (share > 0.0)
            ui.RoundedSurface(bar.Object(), "XP acumulado", 0, 0, float(826.0 * share), 12, HudToolkit::PassGold);
    }

    // 8-9. The season's end and the banner.
    const ProgressionRules::TimePoint now
        = UtcNow ? UtcNow() : std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    // Worked out once per drawing: the banner, the premium button and the reward states all use
    // this one result, so they cannot disagree about whether the season has ended.
    const ProgressionRules::SeasonEnd end = ProgressionRules::SeasonClock(player->seasonEndsAt, now);
    // An empty text means there is nothing to announce, and `banner` then stays null.
    const std::string bannerText = ProgressionRules::SeasonBanner(end, previewDays);
    if (!bannerText.empty())
        banner = &ui.Label(
            plaque, bannerText, 123, 102, 830, 31, 25, HudToolkit::PassGold, TextAnchor::MiddleCenter, true);

    // 10. Track headers.
    DrawVaultTrack(40, "GRÁTIS", false);
    // The headers stand over the list's columns: the list starts at 40 and its second column at
    // 514, which makes 554.
    DrawVaultTrack(554, "PREMIUM", true);

    // 11. The premium button, unless there is nothing to buy it for.
    const bool withoutButton = end.Expired || premium || tiers.empty();
    const float listHeight = withoutButton ? LongList : ShortList;
    if (withoutButton)
        HudToolkit::Position(notice, 52, 1737, 976, 65);

    // 12. The tier list.
    const ProgressionPanel::List made = panel.ScrollList(
        body, "Recompensas do Passe", "Níveis do passe", 40, 511, 1000, listHeight, { 0, 0, 0, 0.12f }, TierPitch);
    battlePassScroll = made.Scroll;
    list = made.Viewport;
    content = made.Content;
    // The content is never shorter than the visible list, so the upper scroll limit computed below
    // cannot be negative.
    const float height = std::max(listHeight, TierPitch * float(tiers.size()) + 12.0f);
    ProgressionPanel::SetContentHeight(made, height);
    // The kept offset may no longer fit if there are now fewer tiers or the list has become
    // taller. With content of 3000 and a view of 1010, an old offset of 2100 is cut to 1990.
    const float offset = std::min(std::max(keptOffset, 0.0f), height - listHeight);
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    contentRect->SetAnchoredPosition({ contentRect->AnchoredPosition().x, offset });

    // 13. One row per tier: both rewards and the XP mark.
    const bool preview = previewDays > 0;
    for (size_t k = 0; k < tiers.size(); ++k) {
        const PassTier& tier = tiers[k];
        // Each row starts one pitch below the last, after a top margin of 8. The cabinets begin 28
        // lower than the XP mark, which is 57 tall, so the mark overlaps their upper edges. It is
        // made after them and is centred at 500, over the gap between the columns.
        const float t = TierPitch * float(k) + 8.0f;
        DrawVaultReward(*content, 0, t + 28, *player, tier, false, premium, preview, end.Expired);
        DrawVaultReward(*content, 514, t + 28, *player, tier, true, premium, preview, end.Expired);
        engine::GameObject& mark
            = VaultArt(ui, *content, "Marco de XP", vaultPanels, VaultPlaque, 320, t, 360, 57).Object();
        BoldLabel(mark, ProgressionRules::TierMark(int(k), tier.xp), 14, 0, 332, 57, 29, HudToolkit::White,
            int(TextAnchor::MiddleCenter));
    }
    // 14. No tiers yet.
    if (tiers.empty())
        ui.Label(*content, "As recompensas da temporada ainda não estão disponíveis.", 70, 75, 860, 155, 32,
            HudToolkit::White, TextAnchor::MiddleCenter, true);

    // 15. The premium button.
    if (!withoutButton) {
        // The caption is left empty because the gold front and its own bold label are added on
        // top. The handler refers to the panel's callbacks, so OnShop is looked up when the button
        // is pressed, and the panel must outlive the button.
        premiumButton = &ui.SurfaceButton(
            body, "", 75, 1648, 930, 139, [&on] { HudToolkit::Raise(on.OnShop); }, 52, false);
        premiumButton->Object().SetName("Ver passe Premium");
        // The tint applies only when the button's graphic is an image; with another kind of
        // graphic the cast gives null and the colour is left alone.
        if (auto* face = dynamic_cast<engine::UiImage*>(premiumButton->TargetGraphic()))
            face->SetColor({ 0.16f, 0.086f, 0.027f, 1.0f });
        VaultArt(ui, premiumButton->Object(), "Frente dourada", vaultPanels, VaultButton, 0, 0, 930, 139);
        BoldLabel(premiumButton->Object(), "VER PASSE PREMIUM", 40, 0, 850, 137, 52, { 0.14f, 0.061f, 0.006f, 1.0f },
            int(TextAnchor::MiddleCenter));
    }
}

// Draws into the current body, so it has to follow the clear in ShowBattlePass. The paid flag
// picks both the colour and the cut-out.
void BattlePassScreen::DrawVaultTrack(float x, const std::string& label, bool paid)
{
    HudToolkit& ui = panel.ui;
    const glm::vec4 color = paid ? HudToolkit::PassGold : HudToolkit::PassBlue;
    engine::GameObject& header
        = VaultArt(ui, panel.Body(), label, vaultPanels, paid ? VaultPlaque : FreeCabinet, x, 417, 486, 80).Object();
    ui.EquipmentArt(header, ui.ShopGlyph(StoreGlyph::Ticket), "Ícone da trilha", 50, 20, 47, 40).SetColor(color);
    BoldLabel(header, label, 111, 0, 268, 80, 43, color, int(TextAnchor::MiddleCenter));
}

// Finds the picture for a tier's rewards, or null when there is none, in which case
// DrawVaultReward falls back to currency art or a glyph. `rewards` must not be empty, because its
// first entry is read; the caller returns before this for an empty list.
std::shared_ptr<engine::Texture> BattlePassScreen::CosmeticArtwork(const std::vector<ProgressReward>& rewards) const
{
    // Tested first because it looks at the rewards as a group, while everything below considers
    // the first one only.
    if (ProgressionRules::IsNebularSet(rewards))
        return engine::Texture2D::Load(ArenaCatalog::All()[ArenaCatalog::NebularIndex].ArtworkPath());
    const ProgressReward& main = rewards.front();
    if (!Is(main.kind, "product"))
        return nullptr;
    std::string asset;
    // Goes from the reward's product id to that product's asset id. Missing ids do not match each
    // other, and a product without an asset ends up as an empty string, which means no artwork.
    for (const PlatformProduct& product : panel.account.RewardProducts())
        if (product.id && main.id && *product.id == *main.id) {
            asset = product.asset_id.value_or("");
            break;
        }
    if (asset.empty())
        return nullptr;
    // The prefix names the catalogue and the rest is the id: the 6 characters of "arena:" are cut
    // off before comparing. An unknown arena gives null here and is not looked for among the
    // paddles or balls.
    if (StartsWith(asset, "arena:")) {
        for (const ArenaTheme& arena : ArenaCatalog::All())
            if (arena.Id == asset.substr(6))
                return engine::Texture2D::Load(arena.ArtworkPath());
        return nullptr;
    }
    // Works like the arenas, with a prefix of 7 characters.
    if (StartsWith(asset, "paddle:")) {
        for (const PaddleStyle& paddle : PaddleCatalog::All())
            if (paddle.Id == asset.substr(7))
                return engine::Texture2D::Load(paddle.ArtworkPath());
        return nullptr;
    }
    // Ball assets carry no prefix that is removed here, so the whole string is compared with the
    // ball's id.
    for (const BallStyle& ball : BallCatalog::All())
        if (ball.Id == asset)
            return engine::Texture2D::Load(ball.ArtworkPath());
    return nullptr;
}

// Fills one cabinet from top to bottom: picture, summary, then the state. The state is shown as a
// padlock, a pill or a claim button, and the first two return early, so only a claimable reward
// gets the button.
void BattlePassScreen::DrawVaultReward(engine::GameObject& parent, float x, float y, const PlayerProgress& player,
    const PassTier& tier, bool paid, bool premium, bool preview, bool expired)
{
    HudToolkit& ui = panel.ui;
    const glm::vec4 color = paid ? HudToolkit::PassGold : HudToolkit::PassBlue;
    engine::GameObject& cabinet = VaultArt(ui, parent, paid ? "Compartimento Premium" : "Compartimento Grátis",
        vaultPanels, paid ? PremiumCabinet : FreeCabinet, x, y, 486, 292)
                                      .Object();
    const std::vector<ProgressReward>& rewards = paid ? tier.premium : tier.free;
    const ProgressionRules::PassReward state
        = ProgressionRules::PassRewardState(player, tier, paid, premium, preview, expired);
    // The list is checked as well as the state, since the first reward is read right below.
    if (state == ProgressionRules::PassReward::Empty || rewards.empty()) {
        ui.Label(cabinet, "—", 0, 0, 486, 292, 39, HudToolkit::Muted, TextAnchor::MiddleCenter, true);
        return;
    }

    // The picture: the cosmetic's own artwork, the vault's currency and bonus art, or a glyph.
    const ProgressReward& main = rewards.front();
    if (std::shared_ptr<engine::Texture> artwork = CosmeticArtwork(rewards))
        ui.EquipmentArt(cabinet, artwork, "Prêmio cosmético", 125, 40, 236, 108);
    else if (Is(main.kind, "coins") || Is(main.kind, "diamonds") || Is(main.kind, "boost")) {
        // The enclosing test lets through only coins, diamonds and boosts, so the last two choices
        // are the boost, whose art depends on the track.
        const glm::vec4 area = Is(main.kind, "coins") ? VaultCoins
            : Is(main.kind, "diamonds")               ? VaultDiamonds
            : paid                                    ? VaultPremiumBoost
                                                      : VaultFreeBoost;
        VaultArt(ui, cabinet, "Prêmio", vaultRewards, area, 139, 44, 208, 122);
    } else
        ui.EquipmentArt(cabinet, ui.ShopGlyph(Is(main.kind, "title") ? StoreGlyph::Medal : StoreGlyph::Ticket),
              "Prêmio", 191, 55, 104, 99)
            .SetColor(color);

    const std::string summary = panel.RewardSummary(rewards);
    // A summary with a line break gets the smaller size, 25 instead of 30, to fit two lines into
    // the 66-high box.
    engine::Text& text = BoldLabel(cabinet, summary, 46, 163, 394, 66,
        summary.find('\n') != std::string::npos ? 25 : 30, HudToolkit::White, int(TextAnchor::MiddleCenter));
    // Markup in a reward's text is shown as plain characters, not interpreted.
    text.SetSupportRichText(false);

    if (state == ProgressionRules::PassReward::Locked) {
        ui.EquipmentArt(cabinet, ui.ShopGlyph(StoreGlyph::Padlock), "Passe Premium necessário", 389, 47, 48, 48)
            .SetColor(HudToolkit::PassGold);
        return;
    }
    // Whatever is neither empty, locked nor claimable is told in a pill. A reward in the Short
    // state uses the muted colour instead of the track's.
    if (state != ProgressionRules::PassReward::Claimable) {
        auto& pill = ui.RoundedSurface(cabinet, "Estado da recompensa", 64, 227, 358, 49,
            paid ? glm::vec4(0.21f, 0.11f, 0.035f, 1.0f) : glm::vec4(0.028f, 0.13f, 0.203f, 1.0f));
        ui.Label(pill.Object(), ProgressionRules::PassRewardPill(state), 6, 0, 346, 49, 25,
            state == ProgressionRules::PassReward::Short ? HudToolkit::Muted : color, TextAnchor::MiddleCenter, true);
        return;
    }
    ProgressionButtons& buttons = panel.buttons;
    // The claim is copied into the handler because `player` and `tier` are borrowed for this
    // drawing only; the preview's progress is a local that is gone when the button is pressed. It
    // names the tier by its own index, not by its row. `buttons` is held by reference, so the
    // handler set at press time is the one used.
    const PassClaimBody body { player.season, std::string(paid ? "premium" : "free"), tier.index };
    engine::Button& claim = ui.SurfaceButton(
        cabinet, "RESGATAR", 63, 224, 360, 57,
        [&buttons, body] {
            if (buttons.OnPassClaim)
                buttons.OnPassClaim(body);
        },
        26, true);
    // Track and index make the object's name distinct, for example "Resgatar Premium 4".
    claim.Object().SetName(std::string("Resgatar ") + (paid ? "Premium" : "Grátis") + " " + std::to_string(tier.index));
    if (auto* face = dynamic_cast<engine::UiImage*>(claim.TargetGraphic()))
        face->SetColor(paid ? glm::vec4(0.43f, 0.239f, 0.046f, 1.0f) : glm::vec4(0.025f, 0.28f, 0.4f, 1.0f));
}

// Turns the preview text into progress that ShowBattlePass can draw like a real player's. On
// failure it returns nothing and leaves `durationDays` untouched.
std::optional<PlayerProgress> BattlePassScreen::ReadPreview(const std::string& text, int& durationDays)
{
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next test catches.
    const protocol::Json json = protocol::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    // Requires the tiers to be present as an array before the record is read. An empty array
    // passes and leads to the screen's message for a season without tiers.
    const auto tiers = json.find("tiers");
    if (tiers == json.end() || !tiers->is_array())
        return std::nullopt;
    BattlePassPreview preview;
    if (!protocol::FromJson(json, preview))
        return std::nullopt;
    PlayerProgress progress;
    progress.season = PreviewSeason;
    progress.passXp = PreviewPassXp;
    progress.tiers = std::move(preview.tiers);
    for (size_t k = 0; k < progress.tiers.size(); ++k) {
        // Tiers are numbered by position, whatever index the text gave them, so they run from 0
        // without gaps. The free rewards of tiers 0, 1 and 2 are marked as claimed, so the preview
        // shows that state too.
        progress.tiers[k].index = int(k);
        progress.tiers[k].freeClaimed = k < 3;
    }
    durationDays = preview.durationDays;
    return progress;
}

// A missing resource and an unreadable one end the same way: the screen is drawn without a player
// and the message is then set on it.
void BattlePassScreen::ShowBattlePassPreview()
{
    int days = 0;
    std::optional<PlayerProgress> preview;
    if (std::optional<std::string> text = engine::Resources::TryLoadText(PreviewResource))
        preview = ReadPreview(*text, days);
    if (!preview) {
        ShowBattlePass(nullptr, false, 0);
        panel.account.PlatformMessage(std::string("Prévia indisponível."));
        return;
    }
    // The progress lives only in this function, so ShowBattlePass must not keep the pointer.
    // Premium is passed as not held.
    ShowBattlePass(&*preview, false, days);
}
