/*
 * Keeps the process-wide clock, in scaled and real time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double unscaledSeconds)
{
    if (!(unscaledSeconds >= 0.0))
        unscaledSeconds = 0.0; // NaN or a clock step backwards
    realtime += unscaledSeconds;
    unscaledDeltaTime = float(unscaledSeconds);
    // The cap comes before the scale: 0.5 s at scale 2 gives 1/3 * 2, about 0.667.
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    scaledTime += deltaTime;
    ++frameCount;
}

void Time::Reset()
{
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    scaledTime = realtime = 0.0;
    frameCount = 0;
}

} // namespace engine
