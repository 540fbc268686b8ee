#pragma once
// Geometry and looks of the lower match controls for one frame: the ability rail beside the
// court with its two buttons, the cooldown ring, glow, caption and price plate of each ability,
// the life and energy visors and the swipe strip's chevrons. All positions are reference pixels
// of the 1080 x 1920 frame, (x, y) the top-left corner with y downward. GameHud applies them.
#include "match/MatchPhase.h"
#include "presentation/ResponsiveLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>

class MatchControlsModel {
public:
    static constexpr float AbilityRailHeight = 279.0f;
    static constexpr float AbilityHitHeight = 124.0f;
    static constexpr float AbilityDragThreshold = 44.0f;
    static constexpr float SwipeWidth = 1032.0f;
    static constexpr float SwipeHeight = 188.0f;
    static constexpr float SwipeBottomPadding = 12.0f;
    static constexpr float VisorSwipeGap = 12.0f;
    static constexpr float VisorWidth = 358.0f;
    static constexpr float VisorHeight = 68.0f;
    static constexpr float EnergyVisorWidth = 480.0f;
    static constexpr float EnergyVisorHeight = 106.0f;
    static constexpr float VisorGap = 16.0f;
    static constexpr float EnergyTrackInset = 27.0f;
    static constexpr float EnergyTrackWidth = EnergyVisorWidth - 2.0f * EnergyTrackInset; // 426
    static constexpr int ChevronsPerSide = 12;
    static constexpr int MaxLifePips = 11;
    static constexpr float SwipeLightSeconds = 0.95f;
    static constexpr float SwipeCycleSeconds = 1.08f;

    // (burst x, burst y, shield x, shield y) as fractions of the rail for an arena id.
    static glm::vec4 AbilityWells(std::string_view arenaId);

    // Reference pixels between the design frame's bottom and the safe area's bottom.
    static float BottomGap(const ResponsiveLayout::Fit& fit);
    // Top of the swipe strip and of the visors.
    static float SwipeTop(const ResponsiveLayout::Fit& fit);
    static float VisorTop(const ResponsiveLayout::Fit& fit, bool abilitiesEnabled);

    struct Rail {
        float CourtEdge { 0 };
        glm::vec4 Frame { 0 }; // the rail image
        glm::vec4 BurstButton { 0 }, ShieldButton { 0 };
        // Icon rectangles relative to their button.
        glm::vec4 BurstIcon { 0 }, ShieldIcon { 0 };
    };
    static Rail AbilityRail(const ResponsiveLayout::Fit& fit, std::string_view arenaId);

    // One ability's ring, glow, caption and price for this frame.
    struct AbilityState {
        float Energy { 0 };
        MatchPhase Phase { MatchPhase::Ready };
        glm::vec4 Tint { 1 };
        int Cost { 0 };
        float Cooldown { 0 };
        float Duration { 0 };
        bool Ready { false };
        bool Active { false };
        bool Reduced { false };
        float Time { 0 }; // unscaled seconds
    };
    struct AbilityLook {
        glm::vec4 IconColor { 1 };
        float RingFill { 0 };
        glm::vec4 RingColor { 1 };
        bool Glow { false };
        glm::vec4 GlowColor { 1 };
        std::string State;
        glm::vec4 StateColor { 1 };
        glm::vec4 PriceColor { 1 }; // the mark, price icon and price text
        glm::vec4 PlateColor { 1 };
    };
    static AbilityLook Ability(const AbilityState& state);
    // Where the cost mark and the price plate sit on the energy track.
    static glm::vec4 ThresholdMark(int cost);
    static glm::vec4 PricePlate(int cost);
    // Ring, glow and caption rectangles around an icon rectangle (same parent).
    static glm::vec4 RingRect(glm::vec4 icon);
    static glm::vec4 GlowRect(glm::vec4 icon);
    static glm::vec4 StateRect(glm::vec4 icon);

    struct Visors {
        float Height { 0 }; // of the bottom-controls node
        bool Life { false }, Energy { false };
        float LifeX { 0 }, LifeY { 0 }, EnergyX { 0 };
        glm::vec4 LifeColor { 1 };
        int Pips { 0 };
        float PipWidth { 0 };
        float EnergyFill { 0 }; // width of the energy fill
    };
    static Visors VisorLayout(
        bool campaign, bool abilitiesEnabled, float energy, int startingLives, int lives, glm::vec4 accent);
    static glm::vec4 PipRect(const Visors& visors, int index);
    static glm::vec4 PipColor(const Visors& visors, int index, int lives);
    static glm::vec4 VisorRim(glm::vec4 accent);
    static glm::vec4 VisorIndicator(glm::vec4 accent);

    // The paddle-swipe light: restarted by a new direction or once it ran out.
    struct Swipe {
        int Direction { 0 }; // -1 left, 1 right, 0 none
        float Started { 0 };
        float Until { 0 };
        void Show(float horizontalDelta, float now);
    };
    struct ChevronLook {
        glm::vec4 Stroke { 1 };
        glm::vec4 Halo { 1 };
    };
    // Chevron j (0 nearest the centre) of side 0 (left) or 1 (right) at `now`.
    static ChevronLook Chevron(const Swipe& swipe, int side, int j, float now, glm::vec4 accent, bool reduced);
    static float ChevronX(int side, int j);
    static glm::vec4 LaneColor(glm::vec4 accent);
    static glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
};
