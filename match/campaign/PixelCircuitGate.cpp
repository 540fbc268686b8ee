/*
 * Swings the gap on a sine of elapsed time, wrapped into one period even for negative steps, after
 * saving its previous x.
 */
#include "match/campaign/PixelCircuitGate.h"

#include <cmath>

PixelCircuitGate::PixelCircuitGate(float height, float opening, float gatePeriod)
    : Height(height)
    , HalfOpening(opening * 0.5f)
    , period(gatePeriod)
{
}

void PixelCircuitGate::Advance(float dt)
{
    elapsed = std::fmod(elapsed + dt, period);
    if (elapsed < 0.0f)
        elapsed += period;
    PreviousGapX = GapX;
    GapX = Travel * std::sin(FullTurn * elapsed / period);
}
