#pragma once
// The sliding gate of the pixel-circuit stage: a wall across the middle of the court with one
// gap that swings from side to side. Balls pass through the gap and bounce off the walls.
#include "match/campaign/CampaignRect.h"

#include <numbers>

class PixelCircuitGate {
public:
    static constexpr float Thickness = 0.32f;
    static constexpr float Travel = 2.36f; // how far the gap's centre swings from x 0
    static constexpr float FullTurn = 2.0f * std::numbers::pi_v<float>;
    static constexpr float LaneSpacing = 2.2f;
    static constexpr float CourtEdge = 4.4f;

    PixelCircuitGate() = default;
    PixelCircuitGate(float height, float opening, float period);

    float Height { -0.38f }; // the gate line's centre y
    float HalfOpening { 1.075f };
    float GapX { 0.0f };
    float PreviousGapX { 0.0f };

    void Advance(float dt);
    // The two wall pieces either side of the gap, across the court from wall to wall.
    CampaignRect Left() const { return { -CourtEdge, Bottom(), GapX - HalfOpening + CourtEdge, Thickness }; }
    CampaignRect Right() const { return { GapX + HalfOpening, Bottom(), CourtEdge - GapX - HalfOpening, Thickness }; }
    float Bottom() const { return Height - Thickness * 0.5f; }
    float Top() const { return Height + Thickness * 0.5f; }
    static float LaneX(int lane) { return static_cast<float>(lane - 1) * LaneSpacing; }

private:
    float period { 8.32f };
    float elapsed { 0.0f };
};
