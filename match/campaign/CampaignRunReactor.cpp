// The reactor-escape stage: no board, a ceiling with one exit gap, and three sectors to escape,
// the second with a sweeping shutter and the third with two wall pistons.
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <cmath>

namespace {

float Smoothstep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

} // namespace

CampaignRect CampaignRun::ReactorShutterAt(float clock)
{
    // Subtracting half the width makes the sine move the centre, which swings 2.54 either side of
    // x 0; the left edge runs from -3.875 to 1.205.
    return { 2.54f * std::sin(1.69f * clock) - 1.335f, 4.58f, 2.67f, 0.48f };
}

// The pose depends on the clock alone, so ContactReactor can ask for the previous and the current
// one. The bounds are filled even when the result is false.
bool CampaignRun::ReactorPistonAt(int index, float clock, CampaignRect& bounds, bool& solid)
{
    // The second piston starts 1.52 s after the first. Until then its age is pinned to
    // PistonRetractEnd, because a negative fmod result would make it look active.
    float since = clock - 1.52f * static_cast<float>(index);
    float age = since < 0.0f ? PistonRetractEnd : std::fmod(since, PistonPeriod);
    float e = 0.0f;
    // The smaller ramp wins: growth over 0.43 s after the warning, then shrinking from age 1.84 to
    // 2.32. The width stays between 0.65 and 5.05.
    if (age >= PistonWarning)
        e = std::min(Smoothstep((age - PistonWarning) / 0.43f), 1.0f - Smoothstep((age - 1.84f) / 0.48f));
    float width = 0.65f + 4.4f * e;
    bounds = index == 0 ? CampaignRect { -4.4f, 3.155f, width, 0.49f }
                        : CampaignRect { 4.4f - width, 1.315f, width, 0.49f };
    // During the warning the piston is reported but not solid, so ContactReactor lets the ball
    // through.
    solid = age >= PistonWarning && age < PistonRetractEnd;
    return age < PistonRetractEnd;
}

bool CampaignRun::TryGetReactorPiston(int index, CampaignRect& bounds, bool& solid) const
{
    solid = false;
    if (!ReactorHasPistons() || index < 0 || index > 1)
        return false;
    return ReactorPistonAt(index, reactorClock, bounds, solid);
}

void CampaignRun::AdvanceReactorEscape(float dt, bool playing)
{
    if (!isReactorEscape)
        return;
    reactorExitFlash = std::max(0.0f, reactorExitFlash - dt);
    if (!playing)
        return;
    // Saved before the advance, so ContactReactor sweeps the parts over exactly this step. At
    // preludeStep 4 the clock runs at 1.1 times dt.
    reactorPreviousClock = reactorClock;
    // Later stages move their parts faster.
    reactorClock += dt * (1.0f + 0.025f * static_cast<float>(std::max(preludeStep, 0)));
}

bool CampaignRun::TryRecordReactorExit(glm::vec2 previous, glm::vec2 position, float radius)
{
    if (!isReactorEscape || completed)
        return false;
    float line = 6.6f + radius;
    // Only an upward crossing counts, which also keeps the divisor below positive. With radius 0.2
    // the line is 6.8; moving from (1.0, 6.7) to (1.2, 6.9) gives t 0.5 and x 1.1, so 1.3 is held
    // against the half width.
    if (!(previous.y < line && position.y >= line))
        return false;
    float t = (line - previous.y) / (position.y - previous.y);
    float x = previous.x + (position.x - previous.x) * t;
    if (std::fabs(x) + radius > ReactorExitHalfWidth)
        return false;
    // Both clocks restart together, or the next sweep would run from an old pose to a new one.
    reactorClock = 0.0f;
    reactorPreviousClock = 0.0f;
    reactorExitFlash = ReactorTransitionSeconds;
    ++reactorExits;
    completed = reactorExits >= ReactorSectorCount;
    return true;
}

// Clips the ball's path, as a point against rectangles grown by its radius, while each face moves
// on its own; a widening piston needs no special case. The latest entry must not come after the
// earliest exit.
bool CampaignRun::SweepReactorPart(glm::vec2 start, glm::vec2 end, const CampaignRect& before,
    const CampaignRect& after, float radius, float& time, glm::vec2& normal)
{
    CampaignRect b = before.Grown(radius);
    CampaignRect a = after.Grown(radius);
    time = 0.0f;
    normal = { 0.0f, 0.0f };
    float exit = 1.0f;
    // Each face: distance inside its half-plane at the start (against `before`) and at the end
    // (against `after`), and its outward normal. Left, right, bottom, top.
    const float s[4] = { start.x - b.Left(), b.Right() - start.x, start.y - b.Bottom(), b.Top() - start.y };
    const float e[4] = { end.x - a.Left(), a.Right() - end.x, end.y - a.Bottom(), a.Top() - end.y };
    const glm::vec2 normals[4] = { { -1.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, -1.0f }, { 0.0f, 1.0f } };
    for (int face = 0; face < 4; ++face) {
        // One face's clip (ClipReactorEdge).
        if (s[face] < 0.0f && e[face] < 0.0f)
            return false;
        if (s[face] < 0.0f && e[face] >= 0.0f) {
            // From 0.2 outside to 0.3 inside, the face is crossed at 0.4 of the step.
            float enter = -s[face] / (e[face] - s[face]);
            if (enter >= time) {
                time = enter;
                normal = normals[face];
            }
        } else if (s[face] >= 0.0f && e[face] < 0.0f) {
            exit = std::min(exit, s[face] / (s[face] - e[face]));
        }
        if (time > exit)
            return false;
    }
    // A start inside all four faces sets no normal, so an existing overlap is not a hit.
    return normal.x != 0.0f || normal.y != 0.0f;
}

bool CampaignRun::ContactReactor(
    glm::vec2 previous, glm::vec2 position, float radius, glm::vec2& point, glm::vec2& normal, HitKind& kind) const
{
    normal = { 0.0f, 0.0f };
    point = position;
    kind = HitKind::Wall;
    // Starts above 1 to mean no hit. On a tie the strict comparisons keep the earlier test, so the
    // ceiling wins over a part.
    float best = 2.0f;
    CampaignRect part {};

    for (const CampaignRect& ceiling : { ReactorCeilingLeft, ReactorCeilingRight }) {
        float t = 0.0f;
        glm::vec2 n { 0.0f, 0.0f };
        if (Sweep(previous, position, ceiling, radius, t, n) && t < best) {
            best = t;
            normal = n;
        }
    }
    auto sweepPart = [&](const CampaignRect& before, const CampaignRect& after) {
        float t = 0.0f;
        glm::vec2 n { 0.0f, 0.0f };
        if (SweepReactorPart(previous, position, before, after, radius, t, n) && t < best) {
            best = t;
            normal = n;
            kind = HitKind::Obstacle;
            part = after;
        }
    };
    if (ReactorHasShutter())
        sweepPart(ReactorShutterAt(reactorPreviousClock), ReactorShutterAt(reactorClock));
    if (ReactorHasPistons()) {
        for (int i = 0; i < 2; ++i) {
            CampaignRect before {};
            CampaignRect after {};
            bool solidBefore = false;
            bool solidNow = false;
            ReactorPistonAt(i, reactorPreviousClock, before, solidBefore);
            if (ReactorPistonAt(i, reactorClock, after, solidNow) && solidNow)
                sweepPart(before, after);
        }
    }
    if (best > 1.0f)
        return false;

    // The 0.003 gap leaves the ball outside the grown face, since SweepReactorPart reports nothing
    // for a start inside.
    point = previous + (position - previous) * std::max(best, 0.0f) + normal * 0.003f;
    if (kind == HitKind::Obstacle && std::fabs(normal.x) > 0.5f) {
        // The part may have moved into the ball: put the ball just outside its side.
        point.x = normal.x < 0.0f ? part.Left() - radius - 0.003f : part.Right() + radius + 0.003f;
    }
    return true;
}
