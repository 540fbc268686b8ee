#pragma once
// The sliding gate of the pixel-circuit stage: a wall across the middle of the court with one
// gap that swings from side to side. Balls pass through the gap and bounce off the walls.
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
    // The two wall pieces as x ranges; both span Height +- Thickness / 2.
    float LeftEnd() const { return GapX - HalfOpening; } // the left wall runs from -4.4 to here
    float RightStart() const { return GapX + HalfOpening; } // the right wall runs from here to 4.4
    float Bottom() const { return Height - Thickness * 0.5f; }
    float Top() const { return Height + Thickness * 0.5f; }
    static float LaneX(int lane) { return static_cast<float>(lane - 1) * LaneSpacing; }

private:
    float period { 8.32f };
    float elapsed { 0.0f };
};
