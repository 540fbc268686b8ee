/*
 * Turns layout fits, match state and time into the rectangles, colours, fills and texts of the
 * match controls, without drawing anything. Rectangles are x, y, width, height in design units,
 * with y growing downwards. The bottom controls stack upwards: BottomGap feeds SwipeTop, which
 * feeds VisorTop. VisorLayout's result is handed on to PipRect and PipColor, and the ring, glow
 * and state rectangles are derived from an icon's rectangle. Swipe::Show stores the direction and
 * times that Chevron reads later.
 */
#include "interface/MatchControlsModel.h"

#include "interface/AbilityWells.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec4 White { 0.9f, 0.95f, 1.0f, 1.0f };
constexpr glm::vec4 SurfaceDark { 0.043f, 0.098f, 0.16f, 1.0f };
constexpr glm::vec4 SurfaceMutedText { 0.71f, 0.78f, 0.87f, 1.0f };

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
glm::vec4 WithAlpha(glm::vec4 c, float a) { return { c.r, c.g, c.b, a }; }

} // namespace

// The result holds two points as fractions of the rail's frame: x, y for burst and z, w for
// shield. An id not in the table gets the default wells.
glm::vec4 MatchControlsModel::AbilityWells(std::string_view arenaId)
{
    for (const auto& row : AbilityWellTable)
        if (row.Id == arenaId)
            return row.Wells;
    return DefaultAbilityWells;
}

// Pixels between the safe area's bottom and the content's bottom, converted to design units: 120
// pixels at scale 2 give 60.
float MatchControlsModel::BottomGap(const ResponsiveLayout::Fit& fit)
{
    return (fit.Content.Y - fit.SafeArea.Y) / fit.Scale;
}

// Adding the gap lets the strip move below the design area into the free space above the safe
// area's edge.
float MatchControlsModel::SwipeTop(const ResponsiveLayout::Fit& fit)
{
    return ResponsiveLayout::DesignHeight + BottomGap(fit) - SwipeBottomPadding - SwipeHeight;
}

// The height must be chosen by the same flag as in VisorLayout, or the visor would not end
// VisorSwipeGap above the strip.
float MatchControlsModel::VisorTop(const ResponsiveLayout::Fit& fit, bool abilitiesEnabled)
{
    return SwipeTop(fit) - VisorSwipeGap - (abilitiesEnabled ? EnergyVisorHeight : VisorHeight);
}

MatchControlsModel::Rail MatchControlsModel::AbilityRail(const ResponsiveLayout::Fit& fit, std::string_view arenaId)
{
    Rail rail;
    // The court's left edge: 4.4 world units left of x = 540, converted to design units. With an
    // edge at 100, the rail is 89 wide and starts at x = 4.
    const float e = 540.0f - 4.4f / (fit.UnitsPerPixel() * fit.Scale);
    rail.CourtEdge = e;
    const float r = std::min(176.0f, e - 11.0f);
    const float x = e - r - 7.0f;
    const float goalLine
        = fit.PlayArea.Y + fit.PlayArea.Height / 2.0f - fit.Content.Y - 6.6f / fit.WorldUnitsPerPixel.y;
    const float top = ResponsiveLayout::DesignHeight - goalLine / fit.Scale - 31.0f - AbilityRailHeight;
    rail.Frame = { x, top, r, AbilityRailHeight };

    const glm::vec4 wells = AbilityWells(arenaId);
    const glm::vec2 burst(x + r * wells.x, top + AbilityRailHeight * wells.y);
    const glm::vec2 shield(x + r * wells.z, top + AbilityRailHeight * wells.w);
    // Both buttons are placed from the midpoint between the wells, not each from its own well.
    const float middle = (burst.y + shield.y) / 2.0f;
    const float width = std::min(145.0f, e - 12.0f);
    const float icon = std::min(69.0f, 0.55f * r);
    auto left = [&](float cx) {
        // Keeps a button 5 units from the screen's left edge and from the court. std::clamp needs
        // lo <= hi, so hi is raised to lo when the court leaves no room. With e = 100 the width is
        // 88 and x stays within 5 to 7.
        float lo = 5.0f, hi = std::max(lo, e - 5.0f - width);
        return std::clamp(cx - width / 2.0f, lo, hi);
    };
    rail.BurstButton = { left(burst.x), middle - 126.0f, width, AbilityHitHeight };
    rail.ShieldButton = { left(shield.x), middle + 2.0f, width, AbilityHitHeight };
    // Icon positions are relative to their button, so an icon stays on its well even when the
    // clamp has shifted the button.
    rail.BurstIcon = { burst.x - icon / 2.0f + 1.2f - rail.BurstButton.x,
        burst.y - icon / 2.0f - 2.3f - rail.BurstButton.y, icon, icon };
    rail.ShieldIcon
        = { shield.x - icon / 2.0f - rail.ShieldButton.x, shield.y - icon / 2.0f - rail.ShieldButton.y, icon, icon };
    return rail;
}

MatchControlsModel::AbilityLook MatchControlsModel::Ability(const AbilityState& s)
{
    AbilityLook look;
    // Share of the cooldown already served: 2 s left of 8 gives 0.75. The floor of 0.01 avoids a
    // division by zero.
    const float f = Clamp01(1.0f - s.Cooldown / std::max(s.Duration, 0.01f));
    const bool affordable = s.Energy >= static_cast<float>(s.Cost);
    const bool playing = s.Phase == MatchPhase::Playing;
    const bool coolingDown = s.Cooldown > 0.0f;

    float k = 0.12f;
    // Full tint is kept for ready or active. At f = 0.75 an affordable ability gets 0.59 and one
    // that costs too much 0.34; outside play it stays at 0.12.
    if (s.Ready || s.Active)
        k = 1.0f;
    else if (playing)
        k = affordable ? f * 0.48f + 0.23f : f * 0.28f + 0.13f;
    look.IconColor = Lerp({ 0.19f, 0.24f, 0.31f, 1.0f }, s.Tint, Clamp01(k));

    look.RingFill = playing ? (s.Active ? 1.0f : f) : 0.0f;
    look.RingColor = WithAlpha(s.Tint, s.Ready || s.Active ? 0.98f : coolingDown ? 0.72f : 0.26f);
    look.Glow = s.Ready;
    // The glow pulses between 0.43 and 0.89 alpha, or holds still at 0.7 with reduced effects.
    look.GlowColor = WithAlpha(s.Tint, s.Reduced ? 0.7f : 0.66f + 0.23f * std::sin(6.0f * s.Time));

    look.StateColor = s.Active ? s.Tint : SurfaceMutedText;
    // The order sets the priority: active hides the cooldown, which hides the missing energy. Both
    // numbers round up, so 2.1 s reads "3s" and 12.5 energy for a cost of 30 reads "−18".
    if (!playing)
        look.State.clear();
    else if (s.Active)
        look.State = "ATIVO";
    else if (coolingDown)
        look.State = fmt::format("{}s", static_cast<int>(std::ceil(s.Cooldown)));
    else if (!affordable)
        look.State = fmt::format("\u2212{}", static_cast<int>(std::ceil(static_cast<float>(s.Cost) - s.Energy)));

    look.PriceColor = affordable ? s.Tint : Lerp(SurfaceMutedText, s.Tint, 0.2f);
    look.PlateColor = Lerp(SurfaceDark, s.Tint, affordable ? 0.22f : 0.06f);
    return look;
}

glm::vec4 MatchControlsModel::ThresholdMark(int cost)
{
    // The track stands for 100 energy, so a cost of 50 lands at its middle; the 4 wide mark is
    // centred there, as is the plate in PricePlate.
    float c = static_cast<float>(cost) * EnergyTrackWidth / 100.0f;
    return { c - 2.0f, -4.0f, 4.0f, 16.0f };
}

glm::vec4 MatchControlsModel::PricePlate(int cost)
{
    float c = static_cast<float>(cost) * EnergyTrackWidth / 100.0f;
    return { c - 33.0f, 14.0f, 66.0f, 30.0f };
}

glm::vec4 MatchControlsModel::RingRect(glm::vec4 i) { return { i.x - 5.0f, i.y - 5.0f, i.z + 10.0f, i.z + 10.0f }; }
glm::vec4 MatchControlsModel::GlowRect(glm::vec4 i) { return { i.x - 18.0f, i.y - 18.0f, i.z + 36.0f, i.z + 36.0f }; }
glm::vec4 MatchControlsModel::StateRect(glm::vec4 i)
{
    // Centred under the icon. The width i.z also serves as the height, so the icon must be square.
    return { i.x + i.z / 2.0f - 64.0f, i.y + i.z + 5.0f, 128.0f, 29.0f };
}

MatchControlsModel::Visors MatchControlsModel::VisorLayout(
    bool campaign, bool abilitiesEnabled, float energy, int startingLives, int lives, glm::vec4 accent)
{
    Visors v;
    v.Life = campaign;
    v.Energy = abilitiesEnabled;
    v.Height = abilitiesEnabled ? EnergyVisorHeight : VisorHeight;
    // Two visors are centred as a pair; a single one is centred by its own width.
    if (v.Life && v.Energy) {
        v.LifeX = (ResponsiveLayout::DesignWidth - (VisorWidth + EnergyVisorWidth + VisorGap)) / 2.0f;
        v.EnergyX = v.LifeX + VisorWidth + VisorGap;
    } else {
        v.LifeX = (ResponsiveLayout::DesignWidth - VisorWidth) / 2.0f;
        v.EnergyX = (ResponsiveLayout::DesignWidth - EnergyVisorWidth) / 2.0f;
    }
    v.LifeY = abilitiesEnabled ? 19.0f : 0.0f;
    v.LifeColor = Lerp({ 1.0f, 0.41f, 0.59f, 1.0f }, accent, 0.26f);
    // Lives above the starting number get pips too, up to MaxLifePips.
    v.Pips = std::clamp(std::max(startingLives, lives), 0, MaxLifePips);
    // The pips share 304 units with gaps of 6: four pips are 71.5 wide each. The test avoids
    // dividing by zero pips.
    v.PipWidth = v.Pips > 0 ? (304.0f - 6.0f * static_cast<float>(v.Pips - 1)) / static_cast<float>(v.Pips) : 0.0f;
    v.EnergyFill = std::clamp(energy, 0.0f, 100.0f) * EnergyTrackWidth / 100.0f;
    return v;
}

glm::vec4 MatchControlsModel::PipRect(const Visors& v, int i)
{
    return { v.LifeX + 27.0f + (v.PipWidth + 6.0f) * static_cast<float>(i), v.LifeY + 45.0f, v.PipWidth, 8.0f };
}

glm::vec4 MatchControlsModel::PipColor(const Visors& v, int i, int lives)
{
    return i < lives ? v.LifeColor : glm::vec4(0.22f, 0.12f, 0.18f, 0.9f);
}

glm::vec4 MatchControlsModel::VisorRim(glm::vec4 accent) { return Lerp({ 0.12f, 0.18f, 0.23f, 0.97f }, accent, 0.48f); }
glm::vec4 MatchControlsModel::VisorIndicator(glm::vec4 accent) { return WithAlpha(accent, 0.62f); }

void MatchControlsModel::Swipe::Show(float horizontalDelta, float now)
{
    // Written as a negated comparison so that a NaN delta is dropped along with movements under 1.
    if (!(std::fabs(horizontalDelta) >= 1.0f))
        return;
    int direction = horizontalDelta < 0.0f ? -1 : 1;
    // A continued swipe in the same direction keeps its start time; resetting it on each call
    // would hold the wave at its beginning.
    if (now >= Until || direction != Direction)
        Started = now;
    Direction = direction;
    Until = now + SwipeLightSeconds;
}

MatchControlsModel::ChevronLook MatchControlsModel::Chevron(
    const Swipe& swipe, int side, int j, float now, glm::vec4 accent, bool reduced)
{
    const bool running = now < swipe.Until && swipe.Direction != 0;
    // During a swipe the wave counts from the swipe's start, so it begins at phase 0; when idle it
    // follows the running clock.
    float cycle = (running ? now - swipe.Started : now) / SwipeCycleSeconds;
    float phase = cycle - std::floor(cycle);
    // The peak travels from -2 to 14 in chevron indices, so it starts before chevron 0 and reaches
    // it after an eighth of the cycle.
    float peak = 16.0f * Clamp01(phase) - 2.0f;
    const int swipeSide = swipe.Direction < 0 ? 0 : 1;
    const bool lit = !running || side == swipeSide;
    float d = 0.0f;
    // Brightness falls off around the peak: 1 on it, about 0.83 one chevron away and 0.47 two
    // away. Reduced effects use a steady 0.35.
    if (lit)
        d = reduced ? 0.35f : std::exp(-0.19f * (peak - static_cast<float>(j)) * (peak - static_cast<float>(j)));
    ChevronLook look;
    glm::vec4 rgb = Lerp(accent, White, 0.53f * std::min(d, 1.0f));
    look.Stroke = WithAlpha(rgb, (lit ? 0.38f : 0.22f) + 0.61f * d);
    look.Halo = WithAlpha(accent, 0.87f * d + 0.09f);
    return look;
}

float MatchControlsModel::ChevronX(int side, int j)
{
    // The two sides mirror each other around x = 488: chevron 0 sits at 456 and 520, and higher
    // indices lie further out.
    float offset = 38.0f * static_cast<float>(j) + 32.0f;
    return side == 0 ? 488.0f - offset : 488.0f + offset;
}

glm::vec4 MatchControlsModel::LaneColor(glm::vec4 accent)
{
    return Lerp({ 0.083f, 0.123f, 0.163f, 0.97f }, accent, 0.31f);
}
