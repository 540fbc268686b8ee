#pragma once
// The seven settings of the preferences store as the game reads them at start-up: equipped ball,
// machine tier, arena and paddle (clamped to what exists), and the sound, music and reduced
// motion switches (on when stored as 1).
#include "engine/core/Preferences.h"

struct VexoSettings {
    int skin { 0 };
    int difficulty { 1 };
    int arenaIndex { 0 };
    int paddleIndex { 0 };
    bool sound { true };
    bool music { true };
    bool reduced { false };

    static VexoSettings Read(const engine::Preferences& prefs, int ballCount, int arenaCount, int paddleCount);
    // Stores the four switches the settings rows change ("difficulty", "sound", "music",
    // "reduced") and saves the store.
    void SaveSwitches(engine::Preferences& prefs) const;
};
