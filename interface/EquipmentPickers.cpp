// The paddle and ball pickers: every catalog paddle and ball as a card with a live preview, its
// name, its campaign attribute and its equip state, five cards a page; the preview toggles; the
// paddle picker's floating light motes; and the animated preview materials other screens borrow.
#include "interface/EquipmentPickers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignGear.h"
#include "match/PaddleCatalog.h"
#include "presentation/BallMaterial.h"
#include "presentation/PaddleVisual.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

constexpr glm::vec4 IdleIndicator { 0.15f, 0.2f, 0.27f, 1.0f };

float UnscaledTime() { return float(engine::Time::RealtimeSinceStartup()); }

using hudwidgets::CaptionOf;

// Either pointer may be null and is then skipped, which lets the lists be filled with nullptr
// before their cards exist.
void SetCardState(engine::Text* state, engine::UiImage* indicator, bool equipped, glm::vec4 accent)
{
    if (state) {
        state->SetText(equipped ? "EQUIPADA  ✓" : "SELECIONAR");
        state->SetColor(equipped ? accent : HudToolkit::Muted);
    }
    if (indicator)
        indicator->SetColor(equipped ? accent : IdleIndicator);
}

} // namespace

void EquipmentPickers::EquipmentPage::Show(int index)
{
    // Integer division gives the last page: 12 items at 5 a page give 11 / 5 = 2. An index of 7 is
    // then clamped to 2, cards 10 and 11 are shown, and the caption reads "11–12 / 12". With no
    // items the result is page 0.
    const int last = std::max(0, (Total - 1) / Size);
    Index = std::clamp(index, 0, last);
    for (int k = 0; k < int(Cards.size()); ++k)
        if (Cards[size_t(k)])
            Cards[size_t(k)]->SetActive(k >= Size * Index && k < Size * Index + Size);
    if (Previous)
        HudToolkit::SetAvailable(*Previous, Index > 0);
    // Available while at least one item lies beyond this page: with 12 items, page 1 ends at 10
    // and allows another step, while page 2 would end at 15 and does not.
    if (Next)
        HudToolkit::SetAvailable(*Next, Size * Index + Size < Total);
    if (Caption)
        Caption->SetText(fmt::format("{0}–{1} / {2}", Size * Index + 1, std::min(Total, Size * Index + Size), Total));
}

EquipmentPickers::EquipmentPickers(HudToolkit& toolkit, HudCallbacks& callbacks, const EquipmentRows& rows)
    : ui(toolkit)
    , on(callbacks)
    , equipment(rows)
{
}

void EquipmentPickers::Construct()
{
    paddleSelection = &EquipmentPicker("Paddle selection", "Escolha sua raquete",
        "Compare a largura e os atributos de cada raquete.", PaddleCatalog::Count);
    previewMode = EquipmentPreviewToggle(
        *paddleSelection, "PRÉVIA  /  ENERGIA NORMAL", [this] { SetPreviewCharge(!previewCharged); });
    // The lists are sized to the catalog up front so that a catalog index addresses the same
    // paddle in each of them.
    paddleStates.assign(PaddleCatalog::Count, nullptr);
    paddleBorders.assign(PaddleCatalog::Count, nullptr);
    paddlePreviewMaterials.assign(PaddleCatalog::Count, nullptr);
    paddlePreviews.assign(PaddleCatalog::Count, nullptr);
    paddlePreviewOrigins.assign(PaddleCatalog::Count, glm::vec2(0));
    paddleAttributes.assign(PaddleCatalog::Count, nullptr);
    for (int i = 0; i < PaddleCatalog::Count; ++i) {
        const PaddleStyle& style = PaddleCatalog::Get(i);
        // A click only reports the choice. The card does not mark itself; its state text and bar
        // change when ConfigurePaddleStates next runs.
        auto& card = EquipmentCard(*paddleSelection, i, [this, i] {
            if (on.OnChoosePaddle)
                on.OnChoosePaddle(i);
        });
        // The height follows the paddle's own proportions within a 624 by 94 box, and the y offset
        // centres it there: a height of 60 leaves 34 spare, so the art starts at 15 + 17 = 32.
        const float h = EquipmentRows::PaddlePreviewHeight(style, 624, 94);
        auto& art = ui.EquipmentArt(card, engine::Texture2D::Load(style.ArtworkPath()),
            "Live paddle preview " + std::string(style.Id), 144, 15 + (94 - h) / 2, 624, h);
        const ArtworkRect crop = style.Layout().full;
        art.SetUvRect({ crop.x, crop.y, crop.width, crop.height });
        // Kept per card because the charge toggle and the reduced-motion setting write to these
        // materials later.
        paddlePreviewMaterials[size_t(i)] = PaddleVisual::ArtworkMaterial(i, true);
        art.SetMaterial(paddlePreviewMaterials[size_t(i)]);
        auto* rect = art.Object().GetComponent<engine::RectTransform>();
        paddlePreviews[size_t(i)] = rect;
        // Taken once the art has been placed. AnimateEquipmentPickers adds its offset to this
        // resting point, so the movement cannot drift over time.
        paddlePreviewOrigins[size_t(i)] = rect->AnchoredPosition();
        ui.Label(card, std::string(style.Name), 71, 117, 544, 42, 31, style.Accent, TextAnchor::UpperLeft, false);
        paddleAttributes[size_t(i)] = &ui.Label(card, CampaignGear::Attribute(GearSlot::Paddle, i), 71, 156, 585, 44,
            21, HudToolkit::White, TextAnchor::UpperLeft, false);
        paddleStates[size_t(i)] = &EquipmentState(card, paddleBorders[size_t(i)]);
    }

    ballSelection = &EquipmentPicker(
        "Ball selection", "Escolha sua bola", "Veja o rastro da bola e seu efeito especial.", BallCatalog::Count);
    ballPreviewLabel = EquipmentPreviewToggle(
        *ballSelection, "PRÉVIA  /  EM MOVIMENTO", [this] { SetBallImpactPreview(!ballImpactPreview); });
    ballStates.assign(BallCatalog::Count, nullptr);
    ballBorders.assign(BallCatalog::Count, nullptr);
    ballPreviews.assign(BallCatalog::Count, nullptr);
    ballAttributes.assign(BallCatalog::Count, nullptr);
    for (int i = 0; i < BallCatalog::Count; ++i) {
        const BallStyle& style = BallCatalog::Get(i);
        auto& card = EquipmentCard(*ballSelection, i, [this, i] {
            if (on.OnChooseBall)
                on.OnChooseBall(i);
        });
        auto& art = ui.EquipmentArt(card, engine::Texture2D::Load(style.ArtworkPath()),
            "Live ball preview " + std::string(style.Id), 65, 16, 254, 170);
        ballPreviews[size_t(i)] = BallMaterial::Material(i, true);
        // Must match the width and height passed to EquipmentArt just above; resizing the preview
        // means changing both.
        ballPreviews[size_t(i)]->SetFloat("_Aspect", 254.0f / 170.0f);
        art.SetMaterial(ballPreviews[size_t(i)]);
        ui.Label(card, std::string(style.Name), 355, 27, 469, 51, 41, style.Accent, TextAnchor::UpperLeft, false);
        ballAttributes[size_t(i)] = &ui.Label(card, CampaignGear::Attribute(GearSlot::Ball, i), 355, 83, 469, 100, 23,
            HudToolkit::White, TextAnchor::UpperLeft, false);
        ballStates[size_t(i)] = &EquipmentState(card, ballBorders[size_t(i)]);
    }
    // New cards all read "SELECIONAR", so the equipped ones are marked only after both pickers
    // have been built.
    ConfigurePaddleStates();
    ConfigureBallStates();
}

engine::GameObject& EquipmentPickers::EquipmentPicker(
    const std::string& name, const std::string& title, const std::string& subtitle, int count)
{
    engine::GameObject& screen = ui.Overlay(name, 1);
    // The header's action and the confirm button below both just raise Close. The choice was
    // already reported when a card was clicked, so confirming sends nothing further.
    ui.CommandHeader(screen, title, [this] { HudToolkit::Raise(Close); });
    // Matches the name Construct passes for the paddle picker; renaming it in one place only would
    // drop the ambience and the motes.
    if (name == "Paddle selection")
        AddPaddleAtmosphere(screen);
    ui.Label(screen, subtitle, 54, 358, 972, 48, 27, HudToolkit::SurfaceMutedText, TextAnchor::UpperLeft, false);
    notices.push_back(&ui.Label(screen, "", 80, 1572, 920, 50, 24, HudToolkit::White, TextAnchor::MiddleCenter, false));
    ui.CommandPrimaryButton(
        screen, "CONFIRMAR ESCOLHA  →", 195, 1638, 690, 116, [this] { HudToolkit::Raise(Close); }, 32);

    // The page record is keyed by the screen's address and created here, before any card exists,
    // because EquipmentCard appends to the record of its parent screen.
    EquipmentPage& page = equipmentPages[&screen];
    page.Total = count;
    const engine::GameObject* key = &screen;
    // The arrow handlers capture the screen's address and look the page up on each click, so they
    // hold no reference into the map. Show clamps the index, so stepping past either end stays on
    // the same page.
    page.Previous = &ui.CommandButton(
        screen, "←", 100, 1505, 160, 58,
        [this, key] {
            EquipmentPage& p = equipmentPages[key];
            p.Show(p.Index - 1);
        },
        25);
    page.Next = &ui.CommandButton(
        screen, "→", 820, 1505, 160, 58,
        [this, key] {
            EquipmentPage& p = equipmentPages[key];
            p.Show(p.Index + 1);
        },
        25);
    page.Caption = &ui.Label(screen, "", 315, 1505, 450, 58, 24, HudToolkit::White, TextAnchor::MiddleCenter, false);
    // No cards are registered yet, so this sets just the index, the arrows and the caption. Each
    // card sets its own first visibility when it is added.
    page.Show(0);
    return screen;
}

engine::Text* EquipmentPickers::EquipmentPreviewToggle(
    engine::GameObject& screen, const std::string& caption, std::function<void()> toggle)
{
    // Returns the button's caption so that the toggle's setter can rewrite it when the preview
    // mode changes.
    return CaptionOf(ui.CommandButton(screen, caption, 95, 414, 520, 60, std::move(toggle), 22));
}

engine::GameObject& EquipmentPickers::EquipmentCard(engine::GameObject& parent, int index, std::function<void()> click)
{
    // The vertical slot repeats on each page: index 7 takes slot 2, at 494 + 400 = 894, the same
    // place as index 2. Cards of different pages overlap, so only one page may be active at a
    // time.
    auto& button = ui.CommandButton(
        parent, "", 84, 494.0f + 200.0f * float(index % EquipmentPage::Size), 912, 202, std::move(click), 29);
    engine::GameObject& card = button.Object();
    card.SetName("Equipment card " + std::to_string(index + 1));
    auto* rect = card.GetComponent<engine::RectTransform>();
    // Cards 200 px apart would touch at full height.
    rect->SetLocalScale({ 1.0f, 0.92f });
    // Show treats a card's position in this list as its item index, so cards must be added in
    // catalog order.
    equipmentPages[&parent].Cards.push_back(&card);
    // Matches page 0, which EquipmentPicker selected before the cards were made.
    card.SetActive(index < EquipmentPage::Size);
    return card;
}

// The indicator bar is handed back through the reference, straight into the caller's border list,
// while the state label is the return value. SetCardState later recolours both.
engine::Text& EquipmentPickers::EquipmentState(engine::GameObject& card, engine::UiImage*& accent)
{
    accent = &ui.ImageAt(card, "Selection indicator", 614, 167, 18, 3, HudToolkit::Muted);
    accent->SetRaycastTarget(false);
    return ui.Label(card, "SELECIONAR", 640, 145, 196, 47, 22, HudToolkit::Muted, TextAnchor::MiddleRight, false);
}

void EquipmentPickers::AddPaddleAtmosphere(engine::GameObject& parent)
{
    auto& ambience = ui.ImageAt(parent, "Paddle preview ambience", 30, 395, 1020, 1110, { 0.12f, 0.45f, 0.58f, 0.29f });
    // The tint covers the area of the cards, so it must not catch the clicks meant for them.
    ambience.SetRaycastTarget(false);
    engine::GameObject& field = ui.Node("Floating particles", parent);
    ui.Position(field, 0, 400, 1080, 1100);
    auto glyph = ui.ShopGlyph(StoreGlyph::Ball);
    for (int i = 0; i < 10; ++i) {
        // Sizes cycle through 24, 37 and 50.
        const float side = 24.0f + 13.0f * float(i % 3);
        auto& mote = ui.EquipmentArt(field, glyph, "Floating light", 0, 0, side, side);
        mote.SetColor(i % 2 == 0 ? glm::vec4(0.44f, 0.88f, 1.0f, 0.42f) : glm::vec4(0.68f, 0.54f, 1.0f, 0.38f));
        auto* rect = mote.Object().GetComponent<engine::RectTransform>();
        // Placed by its centre, so the rise reads the same for every size.
        rect->SetPivot({ 0.5f, 0.5f });
        paddleMotes.push_back(rect);
    }
    // Reduced mode fixes the time at zero, which spreads the motes over their starting points
    // instead of leaving them all at the corner until the first animated frame.
    AnimatePaddleAtmosphere(true);
}

void EquipmentPickers::AnimatePaddleAtmosphere(bool reduced)
{
    const float t = reduced ? 0.0f : UnscaledTime();
    for (int k = 0; k < int(paddleMotes.size()); ++k) {
        // Even motes sway around the left edge and odd ones around the right, up to 26 units
        // either way, with a phase that differs per mote.
        const float x = (k % 2 == 0 ? 62.0f : 1019.0f) + 26.0f * std::sin(0.64f * t + 2.3f * float(k));
        // The distance risen wraps at 1000, so a mote that reaches the top starts again at the
        // bottom. Speed grows with the index, from 29 to 47 units a second for the ten motes. At
        // time zero mote 9 has 1062, which wraps to 62 and puts it at y = -938.
        const float d = std::fmod(t * (29.0f + 2.0f * float(k)) + 118.0f * float(k), 1000.0f);
        paddleMotes[size_t(k)]->SetAnchoredPosition({ x, -(1000.0f - d) });
    }
}

void EquipmentPickers::AnimateEquipmentPickers(bool reduced)
{
    if (!PaddleSelectionOpen())
        return;
    // Every preview goes back to its resting place first, so switching to reduced motion in the
    // middle of a bob does not leave a paddle displaced.
    for (size_t i = 0; i < paddlePreviews.size(); ++i)
        if (paddlePreviews[i])
            paddlePreviews[i]->SetAnchoredPosition(paddlePreviewOrigins[i]);
    // Only the paddle at index 1 bobs, by 3 units up and down, about once every 3.1 seconds. The
    // size check covers a catalog too short to have one.
    if (!reduced && paddlePreviews.size() > 1 && paddlePreviews[1])
        paddlePreviews[1]->SetAnchoredPosition(
            paddlePreviewOrigins[1] + glm::vec2(0.0f, 3.0f * std::sin(2.0f * UnscaledTime())));
    AnimatePaddleAtmosphere(reduced);
}

// Uses find rather than operator[], so asking about a screen that is not a picker gives null and
// adds no empty page.
const EquipmentPickers::EquipmentPage* EquipmentPickers::PageOf(const engine::GameObject* screen) const
{
    auto it = equipmentPages.find(screen);
    return it == equipmentPages.end() ? nullptr : &it->second;
}

void EquipmentPickers::ShowPage(const engine::GameObject* screen, int index)
{
    if (auto it = equipmentPages.find(screen); it != equipmentPages.end())
        it->second.Show(index);
}

// False before Construct has run, so AnimateEquipmentPickers can be called at any time.
bool EquipmentPickers::PaddleSelectionOpen() const { return paddleSelection && paddleSelection->ActiveSelf(); }
bool EquipmentPickers::BallSelectionOpen() const { return ballSelection && ballSelection->ActiveSelf(); }

// The equipped paddle is read from the equipment rows at the time of the call, so this must run
// again after that changes. Configure does not call it.
void EquipmentPickers::ConfigurePaddleStates()
{
    for (int i = 0; i < int(paddleStates.size()); ++i)
        SetCardState(paddleStates[size_t(i)], paddleBorders[size_t(i)], i == equipment.EquippedPaddle(),
            PaddleCatalog::Get(i).Accent);
}

// Does more than the ball cards: it also writes the reduced-motion flag to the paddle materials,
// and this is how Configure reaches them. The equipped ball comes from the stored skin, not from
// the equipment rows.
void EquipmentPickers::ConfigureBallStates()
{
    for (auto& material : paddlePreviewMaterials)
        if (material)
            material->SetFloat("_Reduced", reducedMotion ? 1.0f : 0.0f);
    for (auto& material : ballPreviews)
        if (material)
            material->SetFloat("_Reduced", reducedMotion ? 1.0f : 0.0f);
    for (int i = 0; i < int(ballStates.size()); ++i)
        SetCardState(ballStates[size_t(i)], ballBorders[size_t(i)], i == skin, BallCatalog::Get(i).Accent);
}

// Applies to the cards on hidden pages too, so paging needs no further update. Before Construct it
// just stores the flag, as there is no label or material to change.
void EquipmentPickers::SetPreviewCharge(bool value)
{
    previewCharged = value;
    if (previewMode)
        previewMode->SetText(value ? "PRÉVIA  /  BURST CARREGADO" : "PRÉVIA  /  ENERGIA NORMAL");
    for (auto& material : paddlePreviewMaterials)
        if (material)
            material->SetFloat("_Charged", value ? 1.0f : 0.0f);
}

void EquipmentPickers::SetBallImpactPreview(bool value)
{
    ballImpactPreview = value;
    if (ballPreviewLabel)
        ballPreviewLabel->SetText(value ? "PRÉVIA  /  IMPACTO" : "PRÉVIA  /  EM MOVIMENTO");
    for (auto& material : ballPreviews)
        if (material)
            material->SetFloat("_PreviewImpact", value ? 1.0f : 0.0f);
}

// The attribute texts are copied into labels when the cards are built, so they must be fetched
// again whenever CampaignGear would answer differently.
void EquipmentPickers::RefreshGearAttributes()
{
    for (int i = 0; i < int(ballAttributes.size()); ++i)
        if (ballAttributes[size_t(i)])
            ballAttributes[size_t(i)]->SetText(CampaignGear::Attribute(GearSlot::Ball, i));
    for (int i = 0; i < int(paddleAttributes.size()); ++i)
        if (paddleAttributes[size_t(i)])
            paddleAttributes[size_t(i)]->SetText(CampaignGear::Attribute(GearSlot::Paddle, i));
}

// Takes paddle, arena and ball materials alike, so each property is checked before it is written.
void EquipmentPickers::UpdatePreviewEffect(engine::Material* material, bool reduced)
{
    if (!material)
        return;
    if (material->HasProperty("_Reduced"))
        material->SetFloat("_Reduced", reduced ? 1.0f : 0.0f);
    // The charge pulses between 0.04 and 0.50 about every 2.3 seconds, and stays at 0 under
    // reduced motion.
    if (material->HasProperty("_Charged"))
        material->SetFloat("_Charged", reduced ? 0.0f : 0.27f + 0.23f * std::sin(2.7f * UnscaledTime()));
}

// The material is returned but not added to the pickers' own lists, so the preview toggles and
// Configure do not reach it. The caller has to keep it and pass it to UpdatePreviewEffect for the
// pulse to move.
std::shared_ptr<engine::Material> EquipmentPickers::ApplyAnimatedPreview(
    engine::RawImage& art, GearSlot slot, int index)
{
    std::shared_ptr<engine::Material> material;
    switch (slot) {
    case GearSlot::Paddle: {
        const PaddleStyle& style = PaddleCatalog::Get(index);
        const ArtworkRect crop = style.Layout().full;
        art.SetTexture(engine::Texture2D::Load(style.ArtworkPath()));
        art.SetUvRect({ crop.x, crop.y, crop.width, crop.height });
        material = PaddleVisual::ArtworkMaterial(index, true);
        break;
    }
    case GearSlot::Arena: {
        const ArenaTheme& theme = ArenaCatalog::Get(index);
        art.SetTexture(engine::Texture2D::Load(theme.ArtworkPath()));
        // Shows the middle 38 percent of the artwork's height, from 0.31 to 0.69, at full width.
        art.SetUvRect({ 0.0f, 0.31f, 1.0f, 0.38f });
        material = engine::Material::Load("VexoArenaDeckUI");
        material->SetColor("_Accent", theme.Accent);
        material->SetFloat("_PreviewFx", 1.0f);
        break;
    }
    default: {
        const BallStyle& style = BallCatalog::Get(index);
        art.SetTexture(engine::Texture2D::Load(style.ArtworkPath()));
        art.SetUvRect({ 0.0f, 0.0f, 1.0f, 1.0f });
        material = BallMaterial::Material(index, true);
        material->SetFloat("_Mode", 4.0f);
        break;
    }
    }
    // Artwork that gave no texture hides the image rather than drawing an empty one. The material
    // is still set and returned, so callers get one in either case.
    art.SetEnabled(art.Texture() != nullptr);
    art.SetMaterial(material);
    // Sets the first values at once, using the motion setting from the last Configure, so the
    // preview is right before its first per-frame refresh.
    UpdatePreviewEffect(material.get(), reducedMotion);
    return material;
}

void EquipmentPickers::Configure(int ballSkin, bool reduced)
{
    // Both fields must be stored before ConfigureBallStates, which reads them to mark the equipped
    // ball and to set the materials.
    skin = ballSkin;
    reducedMotion = reduced;
    ConfigureBallStates();
}
