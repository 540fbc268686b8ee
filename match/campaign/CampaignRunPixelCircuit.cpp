// The pixel-circuit stage: a data packet waiting at the top of the court, to be caught by a ball
// and brought back to the paddle seven times through the gap of a sliding gate.
#include "match/campaign/CampaignRun.h"

#include "match/CampaignLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

void CampaignRun::CreatePixelCircuit()
{
    pixelGate = PixelCircuitGate(-0.38f, 2.15f, 8.32f);
    pixelPacketGoal = 7;
    // The saved count and the age must be set before placing the packet, because its position is
    // computed from both.
    pixelPacketsSaved = 0;
    pixelPacketAge = 0.0f;
    PlacePixelPacket();
    pixelPacketPreviousCenter = pixelPacketBounds.Center();
}

// Computes the packet's box from the number saved and its waiting age alone, so it can be called
// every step as well as after a save or a drop.
void CampaignRun::PlacePixelPacket()
{
    int s = CampaignLayout::Normalize(rules.layoutVersion) == CampaignLayout::Legacy
        ? stage
        : 39 + std::max(preludeStep, 0) / 2;
    int n = pixelPacketsSaved;
    // Cycles through the lanes as packets are saved. The second modulo is needed because C++ keeps
    // the sign of a negative dividend: s = 28 and n = 0 give -1, which becomes lane 2.
    int lane = (((s + n - 29) % 3) + 3) % 3;
    float x = PixelCircuitGate::LaneX(lane);
    float y = 4.42f + 0.28f * static_cast<float>((s + n) % 3);
    if (s > 34) {
        float c = static_cast<float>(s - 35);
        // At s = 39 the packet swings at 1.70 radians per second with a reach of 1.24. Each offset
        // is zero at age 0, so a new packet starts at its lane's resting place.
        float a = (0.82f + 0.22f * c) * pixelPacketAge;
        float m = 0.48f + 0.19f * c;
        if (lane == 1)
            x += m * std::sin(a);
        else if (lane == 0)
            x += m * (0.5f - 0.5f * std::cos(a));
        else
            x -= m * (0.5f - 0.5f * std::cos(a));
        y += 0.15f * std::sin(0.76f * a);
    }
    pixelPacketBounds = CampaignRect::Centered(x, y, 1.62f, 1.08f);
}

float CampaignRun::PixelProgress() const
{
    // Keeps the divisor at one or more.
    int goal = pixelPacketGoal < 2 ? 1 : pixelPacketGoal;
    return static_cast<float>(pixelPacketsSaved) / static_cast<float>(goal);
}

void CampaignRun::AdvancePixelGate(float dt)
{
    if (!isPixelCircuit)
        return;
    // The gate keeps sliding while a packet is carried and after completion; only a waiting packet
    // ages and moves.
    pixelGate.Advance(dt);
    if (!completed && pixelCarrier < 0) {
        pixelPacketAge += dt;
        // Taken before the move, since SweepPixelPacket needs the distance covered in this step.
        pixelPacketPreviousCenter = pixelPacketBounds.Center();
        PlacePixelPacket();
    }
}

// Counts a delivery by the carrying ball. True means that this was the last packet needed; false
// covers both a refused call and an ordinary save.
bool CampaignRun::SavePixelPacket(int ball)
{
    if (!isPixelCircuit || completed || pixelCarrier < 0 || pixelCarrier != ball)
        return false;
    // Raised before the next placement, because the count selects the new lane and height.
    ++pixelPacketsSaved;
    completed = pixelPacketsSaved >= pixelPacketGoal;
    pixelCarrier = -1;
    if (!completed) {
        pixelPacketAge = 0.0f;
        PlacePixelPacket();
        // Without this the jump to the new lane would look like packet movement to the next sweep.
        pixelPacketPreviousCenter = pixelPacketBounds.Center();
    }
    return completed;
}

// The saved count is unchanged, so the packet returns to the same lane and height with its motion
// restarted.
void CampaignRun::DropPixelPacket(int ball)
{
    if (pixelCarrier < 0 || pixelCarrier != ball)
        return;
    pixelCarrier = -1;
    if (!completed) {
        pixelPacketAge = 0.0f;
        PlacePixelPacket();
        pixelPacketPreviousCenter = pixelPacketBounds.Center();
    }
}

// Hands the packet over to index 0 when the carrier was the given copy, so later saves and drops
// must name ball 0.
void CampaignRun::PromotePixelCarrier(int copy)
{
    if (copy > 0 && pixelCarrier == copy)
        pixelCarrier = 0;
}

bool CampaignRun::SweepPixelPacket(glm::vec2 start, glm::vec2 end, float radius, float& time, glm::vec2& normal) const
{
    // In the packet's own frame: the start moves by the packet's own movement since the last step.
    glm::vec2 shifted = start + (pixelPacketBounds.Center() - pixelPacketPreviousCenter);
    CampaignRect grown = pixelPacketBounds.Grown(radius);
    if (shifted.x >= grown.Left() && shifted.x <= grown.Right() && shifted.y >= grown.Bottom()
        && shifted.y <= grown.Top()) {
        // The ball already touches the packet, so there is no surface to bounce from and the
        // normal stays zero.
        time = 0.0f;
        normal = { 0.0f, 0.0f };
        return true;
    }
    return Sweep(shifted, end, pixelPacketBounds, radius, time, normal);
}

// Finds where the ball meets the gate's near face, then checks whether it fits the opening at that
// moment. It writes closest and normal only for a hit earlier than the one already held.
bool CampaignRun::SweepPixelWall(
    glm::vec2 start, glm::vec2 end, float radius, bool carrying, float& closest, glm::vec2& normal) const
{
    float dy = end.y - start.y;
    // Level travel cannot reach a face, and the division below needs a real height difference.
    if (std::fabs(dy) < 1e-6f)
        return false;
    bool up = dy > 0.0f;
    float face = up ? pixelGate.Height - (radius + PixelCircuitGate::Thickness * 0.5f)
                    : pixelGate.Height + (radius + PixelCircuitGate::Thickness * 0.5f);
    float t = (face - start.y) / dy;
    // A ball that starts beyond the near face gives a negative t and is not stopped.
    if (t < 0.0f || t > 1.0f || t >= closest)
        return false;
    // The gate moves during the step too, so its opening is taken at the time of contact.
    float gap = pixelGate.PreviousGapX + t * (pixelGate.GapX - pixelGate.PreviousGapX);
    float dx = end.x - start.x;
    float x = start.x + t * dx;
    if (std::fabs(x - gap) + radius <= pixelGate.HalfOpening)
        return false; // through the gap
    closest = t;
    normal = up ? glm::vec2 { 0.0f, -1.0f } : glm::vec2 { 0.0f, 1.0f };
    // Going straight down with the opening to the right, the ball bounces up with about 0.31 of
    // its speed toward it, instead of repeating the same vertical path.
    if (carrying && !up && std::fabs(dx) < 0.12f * std::fabs(dy)) {
        // A packet carrier coming straight down is nudged toward the opening.
        glm::vec2 nudge { gap >= x ? 0.16f : -0.16f, 1.0f };
        normal = nudge / glm::length(nudge);
    }
    return true;
}
