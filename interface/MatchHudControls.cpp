// The lower match controls: the ability rail with its two buttons and their rings, glows,
// captions and price plates, the life and energy visors, and the swipe strip.
#include "interface/MatchHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"
#include "interface/InterfaceArt.h"
#include "match/ArenaCatalog.h"
#include "match/MatchSimulation.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

// Takes a rectangle packed as x, y, width, height, the form in which the MatchControlsModel
// layouts arrive here. A null component is skipped, so a widget that was not created needs no
// check at the call site.
void Place(engine::Component* c, glm::vec4 r)
{
    if (c)
        HudToolkit::Position(c->Object(), r.x, r.y, r.z, r.w);
}

// ShowPaddleSwipe stamps a swipe with this clock and ApplySwipeStrip reads the swipe back against
// it, so both must keep using the same source or the chevrons would be timed wrongly.
float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

} // namespace

// Builds the widgets that surround one ability button and returns pointers to them for
// UpdateAbilityFeedback. matchEnergyTrack must exist by now, because the threshold mark and the
// price plate hang from the track, not from the button. The ring sprite and glow texture are made
// on the first call and shared by later ones.
MatchHud::AbilityFeedback MatchHud::BuildAbilityFeedback(engine::Button& button, engine::RawImage& icon, int cost)
{
    if (!abilityRingSprite) {
        auto ring = InterfaceArt::AbilityLight(false);
        abilityRingSprite = engine::Sprite::Create(ring, { 0, 0, 96, 96 }, { 0.5f, 0.5f }, 100.0f);
    }
    if (!abilityGlowTexture)
        abilityGlowTexture = InterfaceArt::AbilityLight(true);

    AbilityFeedback f;
    // The positions given to the glow, ring and caption are provisional: UpdateAbilityFeedback
    // fits all three to the icon's rectangle whenever it runs.
    f.Glow = &ui.EquipmentArt(button.Object(), abilityGlowTexture, "Brilho da habilidade pronta", 0, 0, 105, 105);
    // As first sibling the glow is drawn before the button's other children, so it stays behind
    // the icon and the ring.
    f.Glow->Object().SetSiblingIndex(0);
    f.Ring = &ui.ImageAt(button.Object(), "Anel de recarga", 0, 0, 79, 79, HudToolkit::White);
    f.Ring->SetSprite(abilityRingSprite);
    // A radial fill starting at the top lets one sprite act as a recharge dial. It begins at zero,
    // so no ring shows until UpdateAbilityFeedback supplies a fraction.
    f.Ring->SetType(engine::UiImage::Type::Filled);
    f.Ring->SetFillMethod(engine::UiImage::FillMethod::Radial360);
    f.Ring->SetFillOrigin(engine::UiImage::OriginTop);
    f.Ring->SetFillAmount(0.0f);
    f.State = &ui.Label(button.Object(), "", 0, 0, 128, 29, 24, HudToolkit::White, TextAnchor::MiddleCenter, true);

    // Both rectangles derive from the cost and are relative to the energy track. Since their
    // widgets are children of it, they also vanish when ApplyVisors hides the track.
    const glm::vec4 mark = MatchControlsModel::ThresholdMark(cost);
    const glm::vec4 plate = MatchControlsModel::PricePlate(cost);
    f.Threshold = &ui.ImageAt(matchEnergyTrack->Object(), "Marca de energia " + std::to_string(cost), mark.x, mark.y,
        mark.z, mark.w, HudToolkit::White);
    f.PricePlate = &ui.RoundedSurface(matchEnergyTrack->Object(), "Custo da habilidade " + std::to_string(cost),
        plate.x, plate.y, plate.z, plate.w, HudToolkit::SurfaceDark);
    f.PriceIcon = &ui.EquipmentArt(f.PricePlate->Object(), icon.Texture(), "Ícone do custo", 3, 2, 26, 26);
    f.Price = &ui.Label(f.PricePlate->Object(), std::to_string(cost), 29, 0, 32, 30, 22, HudToolkit::White,
        TextAnchor::MiddleCenter, true);
    // Remembered so that UpdateAbilityFeedback can tell when the price has changed and move the
    // mark and plate only then.
    f.Cost = cost;
    return f;
}

// Stops a swipe that begins on an ability button from also firing the ability on release. Each
// call adds another pair of listeners, so one call per button is enough. Once a press has lost its
// click, nothing here gives it back, even if the finger returns to where it started.
void MatchHud::CancelAbilityClickOnDrag(engine::Button& button)
{
    auto* trigger = button.Object().GetComponent<engine::EventTrigger>();
    if (!trigger)
        trigger = &button.Object().AddComponent<engine::EventTrigger>();
    auto cancel = [this](engine::PointerEventData& data) {
        // The drag threshold is in layout units while pointer positions are in screen units, so it
        // is multiplied by the reference object's scale: 40 units at a scale of 0.5 would be 20.
        // Without a reference the scale counts as 1.
        float scale = ui.Reference() ? ui.Reference()->GetComponent<engine::RectTransform>()->LocalScale().x : 1.0f;
        auto* events = engine::EventSystem::Current();
        // The larger limit wins, so the click is never cancelled by less movement than the event
        // system itself needs to call something a drag. With no event system the scaled limit
        // stands alone.
        float threshold
            = std::max(AbilityDragThreshold * scale, events ? static_cast<float>(events->PixelDragThreshold()) : 0.0f);
        // Measured from the press position and not from the previous event, so a slow drag made of
        // tiny steps still adds up to a cancel.
        if (glm::length(data.Position - data.PressPosition) >= threshold)
            data.EligibleForClick = false;
    };
    trigger->AddListener(engine::PointerEventType::BeginDrag, cancel);
    trigger->AddListener(engine::PointerEventType::Drag, cancel);
}

// A missing button, or one hidden by itself or through a parent, never contains the point. Whether
// the button is interactable is not asked, so a greyed-out ability still claims the touch.
bool MatchHud::ButtonShownAt(const engine::Button* button, glm::vec2 point) const
{
    if (!button || !button->Object().ActiveInHierarchy())
        return false;
    auto* rect = button->Object().GetComponent<engine::RectTransform>();
    return rect && rect->ContainsCanvasPoint(point);
}

// Tests both buttons, but only while the play HUD is on screen. The point must be in canvas
// coordinates, as ContainsCanvasPoint expects.
bool MatchHud::TouchStartsOnAbility(glm::vec2 point) const
{
    if (!playHud || !playHud->ActiveInHierarchy())
        return false;
    return ButtonShownAt(curveButton, point) || ButtonShownAt(shieldButton, point);
}

// Only records the swipe. The chevrons change colour when ApplySwipeStrip next runs.
void MatchHud::ShowPaddleSwipe(float horizontalDelta) { swipe.Show(horizontalDelta, Now()); }

// Lays out and colours the whole lower area from the current match state. The visor position also
// depends on whether abilities are enabled, while the swipe strip follows the fit alone.
void MatchHud::ApplyMatchControls(
    const MatchSimulation& match, const ResponsiveLayout::Fit& fit, glm::vec4 accent, bool reduced)
{
    const float swipeTop = MatchControlsModel::SwipeTop(fit);
    const float visorTop = MatchControlsModel::VisorTop(fit, match.MatchAbilitiesEnabled());
    ApplyAbilityRail(match, fit, reduced);
    ApplyVisors(match, visorTop, accent);
    ApplySwipeStrip(swipeTop, accent, reduced);
}

// Creates the rail on first use, then refreshes its art, layout and both abilities. The buttons,
// the icons and both feedback sets must already be built, since they are used without null checks
// once abilities are enabled.
void MatchHud::ApplyAbilityRail(const MatchSimulation& match, const ResponsiveLayout::Fit& fit, bool reduced)
{
    const ArenaTheme& theme = ArenaCatalog::Get(deckArena);
    if (!abilityRail) {
        auto& node = ui.Node("Integrated ability rail", *playHud);
        // First in the sibling order, so the rail is painted behind the buttons that sit in it.
        node.SetSiblingIndex(0);
        abilityRail = &node.AddComponent<engine::RawImage>();
        // The rail is only a picture. Left as a raycast target, it could take touches meant for
        // the controls around it.
        abilityRail->SetRaycastTarget(false);
    }
    // The texture is loaded only when the theme id differs from the last one applied. A failed
    // load is therefore not repeated on each refresh, and the rail stays disabled until another
    // theme loads.
    if (abilityRailTheme != theme.Id) {
        abilityRailTheme = std::string(theme.Id);
        abilityRail->SetTexture(engine::Texture2D::Load("AbilityRails/" + abilityRailTheme));
    }
    const MatchControlsModel::Rail rail = MatchControlsModel::AbilityRail(fit, theme.Id);
    Place(abilityRail, rail.Frame);
    // The rail's wells are drawn for the two buttons: without abilities they would stand empty
    // and read as missing icons, so the rail goes with the buttons.
    const bool abilities = match.MatchAbilitiesEnabled();
    abilityRail->SetEnabled(abilities && abilityRail->Texture() != nullptr);
    if (!abilities)
        return;

    // Icons must be placed before the feedback updates below, because UpdateAbilityFeedback reads
    // the icon's rectangle back to arrange the ring, glow and caption.
    Place(curveButton, rail.BurstButton);
    Place(shieldButton, rail.ShieldButton);
    Place(curveIcon, rail.BurstIcon);
    Place(shieldIcon, rail.ShieldIcon);

    glm::vec4 burstTint = HudToolkit::BurstTint;
    if (match.ExplosiveBallEnabled()) {
        // A separate flag, and not a null test on the texture, marks the load as done, so a
        // medallion that came back null is not requested again on each refresh.
        if (!explosiveBallIconLoaded) {
            explosiveBallIcon = ui.PowerMedallion("ImpactoRubro");
            explosiveBallIconLoaded = true;
        }
        curveIcon->SetTexture(explosiveBallIcon);
        burstTint = HudToolkit::ExplosionTint;
    } else {
        curveIcon->SetTexture(ui.ShopGlyph(StoreGlyph::Burst));
    }
    curveIcon->SetEnabled(curveIcon->Texture() != nullptr);

    UpdateAbilityFeedback(burstFeedback, *curveIcon, match, burstTint, match.PrimaryAbilityCost(),
        match.CurveCooldown(), match.BurstCooldownDuration(), curveButton->IsInteractable(),
        match.PrimaryAbilityArmed(), reduced);
    // Readiness takes two conditions because they answer different questions: the model's
    // ShieldInteractable looks at phase and open screens, while ShieldState also covers cooldown
    // and energy. Testing only the first would light the button during a recharge.
    UpdateAbilityFeedback(shieldFeedback, *shieldIcon, match, HudToolkit::ShieldTint, MatchSimulation::ShieldCost,
        match.ShieldCooldown(), match.ShieldCooldownDuration(),
        shieldButton->IsInteractable() && match.ShieldState() == ShieldAvailability::Ready, match.ShieldTime() > 0.0f,
        reduced);
}

void MatchHud::UpdateAbilityFeedback(AbilityFeedback& feedback, engine::RawImage& icon, const MatchSimulation& match,
    glm::vec4 tint, int cost, float cooldown, float duration, bool ready, bool active, bool reduced)
{
    auto* rect = icon.Object().GetComponent<engine::RectTransform>();
    // Anchored positions grow upwards while the layout rectangles grow downwards, hence the sign
    // change: an anchored y of -40 becomes 40.
    const glm::vec4 iconRect(
        rect->AnchoredPosition().x, -rect->AnchoredPosition().y, rect->SizeDelta().x, rect->SizeDelta().y);
    Place(feedback.Ring, MatchControlsModel::RingRect(iconRect));
    Place(feedback.Glow, MatchControlsModel::GlowRect(iconRect));
    Place(feedback.State, MatchControlsModel::StateRect(iconRect));

    // The primary ability's price comes from the match and may differ from the one the widgets
    // were built with, so mark, plate and number are moved together to stay in agreement.
    if (cost != feedback.Cost) {
        Place(feedback.Threshold, MatchControlsModel::ThresholdMark(cost));
        Place(feedback.PricePlate, MatchControlsModel::PricePlate(cost));
        feedback.Price->SetText(std::to_string(cost));
        feedback.Cost = cost;
    }
    // Copied on each update because the primary icon can switch between the burst glyph and the
    // explosive ball medallion. With no texture the small icon is disabled so that no blank square
    // shows.
    feedback.PriceIcon->SetTexture(icon.Texture());
    feedback.PriceIcon->SetEnabled(icon.Texture() != nullptr);

    MatchControlsModel::AbilityState state;
    state.Energy = match.Energy();
    state.Phase = match.Phase();
    state.Tint = tint;
    state.Cost = cost;
    state.Cooldown = cooldown;
    state.Duration = duration;
    state.Ready = ready;
    state.Active = active;
    state.Reduced = reduced;
    state.Time = Now();
    // The model alone decides how the ability looks; the lines after this only copy its answer
    // into the widgets. Changes to colours, captions or ring progress belong in the model.
    const MatchControlsModel::AbilityLook look = MatchControlsModel::Ability(state);

    icon.SetColor(look.IconColor);
    feedback.Ring->SetFillAmount(look.RingFill);
    feedback.Ring->SetColor(look.RingColor);
    HudToolkit::SetShown(&feedback.Glow->Object(), look.Glow);
    feedback.Glow->SetColor(look.GlowColor);
    feedback.State->SetText(look.State);
    feedback.State->SetColor(look.StateColor);
    feedback.Threshold->SetColor(look.PriceColor);
    feedback.PriceIcon->SetColor(look.PriceColor);
    feedback.Price->SetColor(look.PriceColor);
    feedback.PricePlate->SetColor(look.PlateColor);
}

// Builds a frame of nested surfaces: the glass sits 2 units inside the rim, so it is 4 smaller
// each way. Both indicators keep a 7 unit side margin within it. For a width of 100 the glass is
// 96 wide and the right bar runs from 85 to 89.
MatchHud::Visor MatchHud::CreateVisor(const std::string& name, float width, float height)
{
    Visor v;
    v.Rim = &ui.RoundedSurface(*matchBottom, name, 0, 0, width, height, HudToolkit::SurfaceEdge);
    // Puts the frame behind the texts that share matchBottom, which would otherwise be covered by
    // the glass.
    v.Rim->Object().SetSiblingIndex(0);
    auto& glass = ui.RoundedSurface(
        v.Rim->Object(), "Inset glass", 2, 2, width - 4, height - 4, { 0.016f, 0.032f, 0.052f, 0.97f });
    v.Left = &ui.ImageAt(glass.Object(), "Left indicator", 7, 18, 4, 28, HudToolkit::White);
    v.Right = &ui.ImageAt(glass.Object(), "Right indicator", width - 15, 18, 4, 28, HudToolkit::White);
    return v;
}

// Leaves the glass at its fixed dark colour; only the rim and the two side bars follow the accent.
void MatchHud::TintVisor(const Visor& visor, glm::vec4 accent)
{
    visor.Rim->SetColor(MatchControlsModel::VisorRim(accent));
    visor.Left->SetColor(MatchControlsModel::VisorIndicator(accent));
    visor.Right->SetColor(MatchControlsModel::VisorIndicator(accent));
}

void MatchHud::ApplyVisors(const MatchSimulation& match, float top, glm::vec4 accent)
{
    // The life rim stands for the whole set: frames and names are created together, once, on the
    // first call.
    if (!lifeVisor.Rim) {
        energyVisor = CreateVisor(
            "Energy display", MatchControlsModel::EnergyVisorWidth, MatchControlsModel::EnergyVisorHeight);
        lifeVisor = CreateVisor("Life display", MatchControlsModel::VisorWidth, MatchControlsModel::VisorHeight);
        lifeVisorName
            = &ui.Label(*matchBottom, "VIDAS", 0, 0, 142, 32, 24, HudToolkit::White, TextAnchor::MiddleLeft, true);
        energyVisorName
            = &ui.Label(*matchBottom, "ENERGIA", 0, 0, 142, 32, 24, HudToolkit::White, TextAnchor::MiddleLeft, true);
    }
    // There is no run outside the campaign, so lives and starting lives fall back to zero and the
    // layout is told separately that no run exists.
    const CampaignRun* run = match.Campaign();
    const int lives = run ? run->Lives() : 0;
    const MatchControlsModel::Visors v = MatchControlsModel::VisorLayout(run != nullptr, match.MatchAbilitiesEnabled(),
        match.Energy(), run ? run->Rules().startingLives : 0, lives, accent);
    ui.Position(*matchBottom, 0, top, ResponsiveLayout::DesignWidth, v.Height);

    // The casts give these different widget types one common pointer type, which the braced list
    // needs. Hiding the track takes the ability marks and price plates with it.
    for (engine::Component* c :
        { static_cast<engine::Component*>(energyVisor.Rim), static_cast<engine::Component*>(energyVisorName),
            static_cast<engine::Component*>(energy), static_cast<engine::Component*>(matchEnergyTrack) })
        HudToolkit::SetShown(&c->Object(), v.Energy);
    if (v.Energy) {
        const float x = v.EnergyX;
        ui.Position(energyVisor.Rim->Object(), x, 0, MatchControlsModel::EnergyVisorWidth,
            MatchControlsModel::EnergyVisorHeight);
        TintVisor(energyVisor, accent);
        ui.Position(energyVisorName->Object(), x + 26, 7, 142, 32);
        // The name ends at x + 168 (26 + 142), so the value starts 4 units after it. Widening one
        // means moving the other.
        ui.Position(energy->Object(), x + 172, 6, 281, 33);
        ui.Position(matchEnergyTrack->Object(), x + MatchControlsModel::EnergyTrackInset, 45,
            MatchControlsModel::EnergyTrackWidth, 8);
        ui.Position(energyFill->Object(), 0, 0, v.EnergyFill, 8);
        energyFill->SetColor(accent);
    }

    for (engine::Component* c : { static_cast<engine::Component*>(lifeVisor.Rim),
             static_cast<engine::Component*>(lifeVisorName), static_cast<engine::Component*>(campaignLives) })
        HudToolkit::SetShown(&c->Object(), v.Life);
    // Visits every pip and not just those in use, so pips left over from a run with more starting
    // lives are switched off. The layout's pip count must stay within MaxLifePips.
    for (int i = 0; i < MatchControlsModel::MaxLifePips; ++i)
        HudToolkit::SetShown(&lifePips[static_cast<size_t>(i)]->Object(), v.Life && i < v.Pips);
    if (!v.Life)
        return;
    const float l = v.LifeX, e = v.LifeY;
    ui.Position(lifeVisor.Rim->Object(), l, e, MatchControlsModel::VisorWidth, MatchControlsModel::VisorHeight);
    // Uses the colour chosen by the layout instead of the accent, unlike the energy visor.
    TintVisor(lifeVisor, v.LifeColor);
    ui.Position(lifeVisorName->Object(), l + 26, e + 7, 142, 32);
    ui.Position(campaignLives->Object(), l + 186, e + 6, 145, 33);
    campaignLives->SetText(std::to_string(lives));
    for (int i = 0; i < v.Pips; ++i) {
        auto* pip = lifePips[static_cast<size_t>(i)];
        Place(pip, MatchControlsModel::PipRect(v, i));
        pip->SetColor(MatchControlsModel::PipColor(v, i, lives));
    }
}

// Runs once, guarded by swipeBuilt, and needs paddleLane to exist. It creates the static surfaces
// and stores the accents and chevrons that ApplySwipeStrip recolours.
void MatchHud::ConstructSwipeStrip()
{
    swipeBuilt = true;
    auto& lane = paddleLane->Object();
    auto& surface
        = ui.RoundedSurface(lane, "Recessed swipe surface", 2, 2, 1028, 184, { 0.025f, 0.042f, 0.059f, 0.92f });
    // Inset by 17 on each side of the surface: 1028 - 34 gives 994 and 184 - 34 gives 150.
    ui.RoundedSurface(surface.Object(), "Inner groove", 17, 17, 994, 150, { 0.008f, 0.016f, 0.023f, 0.74f });
    swipeAccents[0] = &ui.ImageAt(lane, "Top left accent", 34, 10, 120, 2, HudToolkit::White);
    swipeAccents[1] = &ui.ImageAt(lane, "Top right accent", 874, 10, 120, 2, HudToolkit::White);
    swipeAccents[2] = &ui.ImageAt(lane, "Lower left accent", 34, 172, 120, 2, HudToolkit::White);
    swipeAccents[3] = &ui.ImageAt(lane, "Lower right accent", 874, 172, 120, 2, HudToolkit::White);
    chevronTexture = InterfaceArt::Chevron(false);
    chevronGlowTexture = InterfaceArt::Chevron(true);
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < MatchControlsModel::ChevronsPerSide; ++j) {
            const float x = MatchControlsModel::ChevronX(side, j);
            // The halo is created before the stroke at the same spot, so the sharp chevron is
            // drawn over its glow.
            auto& halo = ui.EquipmentArt(lane, chevronGlowTexture, "Chevron halo", x, 59, 56, 70);
            auto& stroke = ui.EquipmentArt(lane, chevronTexture, "Chevron", x, 59, 56, 70);
            // A texture rectangle that starts at 1 with width -1 reads the picture from right to
            // left, so one texture serves both directions. Halo and stroke must be flipped
            // together.
            if (side == 0) {
                // Mirrored, so both sides point outward.
                halo.SetUvRect({ 1, 0, -1, 1 });
                stroke.SetUvRect({ 1, 0, -1, 1 });
            }
            chevronGlows[static_cast<size_t>(side)][static_cast<size_t>(j)] = &halo;
            chevrons[static_cast<size_t>(side)][static_cast<size_t>(j)] = &stroke;
        }
}

// Builds the strip if needed, then positions the lane and recolours it. Any swipe recorded by
// ShowPaddleSwipe becomes visible here.
void MatchHud::ApplySwipeStrip(float top, glm::vec4 accent, bool reduced)
{
    if (!swipeBuilt)
        ConstructSwipeStrip();
    ui.Position(paddleLane->Object(), 24, top, MatchControlsModel::SwipeWidth, MatchControlsModel::SwipeHeight);
    paddleLane->SetColor(MatchControlsModel::LaneColor(accent));
    // Keeps the accent's hue but replaces its alpha with a fixed 0.55.
    for (auto* line : swipeAccents)
        line->SetColor({ accent.r, accent.g, accent.b, 0.55f });
    // Read once before the loops so that all chevrons are evaluated at the same instant.
    const float now = Now();
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < MatchControlsModel::ChevronsPerSide; ++j) {
            auto look = MatchControlsModel::Chevron(swipe, side, j, now, accent, reduced);
            chevrons[static_cast<size_t>(side)][static_cast<size_t>(j)]->SetColor(look.Stroke);
            chevronGlows[static_cast<size_t>(side)][static_cast<size_t>(j)]->SetColor(look.Halo);
        }
}

// Returns null while the lane has not been created, so callers must check.
engine::GameObject* MatchHud::PaddleLane() const { return paddleLane ? &paddleLane->Object() : nullptr; }
