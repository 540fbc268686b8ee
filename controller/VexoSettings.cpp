/*
 * Turns stored preferences into values that are within range, and writes back the four switches.
 */
#include "controller/VexoSettings.h"

#include <algorithm>

namespace {
// The upper bound never drops below 0, since std::clamp needs ordered bounds: with 5 items a
// stored 9 becomes 4, and with none every value becomes 0.
int Clamp(int value, int count) { return std::clamp(value, 0, std::max(0, count - 1)); }
} // namespace

VexoSettings VexoSettings::Read(const engine::Preferences& prefs, int ballCount, int arenaCount, int paddleCount)
{
    VexoSettings s;
    s.skin = Clamp(prefs.GetInt("skin", 0), ballCount);
    // Four tiers, matching the modulo 4 used when the difficulty row cycles.
    s.difficulty = std::clamp(prefs.GetInt("difficulty", 1), 0, 3);
    s.arenaIndex = Clamp(prefs.GetInt("arena", 0), arenaCount);
    s.paddleIndex = Clamp(prefs.GetInt("paddle", 0), paddleCount);
    s.sound = prefs.GetInt("sound", 1) == 1;
    // Players who turned sound off before music had its own switch keep a silent game.
    s.music = prefs.GetInt("music", s.sound ? 1 : 0) == 1;
    s.reduced = prefs.GetInt("reduced", 0) == 1;
    return s;
}

// The equipped ball, arena and paddle are not written here.
void VexoSettings::SaveSwitches(engine::Preferences& prefs) const
{
    prefs.SetInt("difficulty", difficulty);
    prefs.SetInt("sound", sound ? 1 : 0);
    prefs.SetInt("music", music ? 1 : 0);
    prefs.SetInt("reduced", reduced ? 1 : 0);
    prefs.Save();
}
