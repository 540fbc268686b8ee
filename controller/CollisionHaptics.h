#pragma once
// The short haptic pulse of a ball collision: a firmer click for the shield, a key press for every
// other contact. The platform drops it while the game window lacks the focus.
#include "match/HitKind.h"

class CollisionHaptics {
public:
    // The platform's feedback constant for a collision of `kind`.
    static int Feedback(HitKind kind);
    // Sends the pulse; false when it was not sent (the window has no focus).
    static bool Play(HitKind kind);
};
