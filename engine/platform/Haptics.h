#pragma once
// Haptic feedback. A phone build asks its window for a short pulse; the
// desktop has no motor, so each pulse is recorded instead (tests and the
// self-test read them). As on a phone, nothing is sent while the window does
// not have the focus.
#include <vector>

namespace engine {

struct HapticPulse {
    int Feedback { 0 }; // the platform's feedback constant
    long Frame { 0 }; // engine frame count when it was sent
    double Time { 0.0 }; // real seconds since start-up
};

class Haptics {
public:
    // Android's feedback constants, the ones the game uses.
    static constexpr int KeyboardPress = 3;
    static constexpr int ContextClick = 6;

    // Sends (here: records) one pulse; false when the window lacks the focus.
    static bool Perform(int feedback);

    static void SetWindowFocused(bool focused);
    static bool WindowFocused();

    static const std::vector<HapticPulse>& Pulses();
    static void ClearPulses();
};

} // namespace engine
