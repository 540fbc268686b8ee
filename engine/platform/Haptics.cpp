/*
 * Keeps one process-wide focus flag and pulse list, created on first use. A pulse requested
 * without focus is dropped, not held back for later, and the list grows until ClearPulses empties
 * it.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
struct HapticState {
    bool focused { true };
    std::vector<HapticPulse> pulses;
};
HapticState& State()
{
    static HapticState state;
    return state;
}
} // namespace

bool Haptics::Perform(int feedback)
{
    if (!State().focused)
        return false;
    State().pulses.push_back({ feedback, Time::FrameCount(), Time::RealtimeSinceStartup() });
    return true;
}

void Haptics::SetWindowFocused(bool focused) { State().focused = focused; }
bool Haptics::WindowFocused() { return State().focused; }
const std::vector<HapticPulse>& Haptics::Pulses() { return State().pulses; }
void Haptics::ClearPulses() { State().pulses.clear(); }

} // namespace engine
