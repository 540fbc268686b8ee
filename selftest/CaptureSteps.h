#pragma once
// What the scripted captures share step by step: a failed check's English text, the waits and
// screenshots named for a time-out's message, and guards that put back what a check changed
// (the equipped arena, reduced motion, sound, music) on every way out of a routine, a failure
// included.
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

class VexoGame;

namespace CaptureSteps {

// Throws std::runtime_error with `failure` unless `passed`.
void Check(bool passed, const std::string& failure);
// The same as an invalid-operation error (std::logic_error).
void CheckState(bool passed, const std::string& failure);

// A capture's own view of its run: the switch its steps are reported under.
class Script {
public:
    Script(VexoGame& game, std::string_view captureSwitch);
    VexoGame& Game() const { return game; }
    // Real seconds; `step` is what a time-out of the whole run names.
    engine::RealSeconds Wait(const std::string& step, double seconds) const;
    // Writes the screenshot `file` (ending ".png") to the output folder.
    void Shot(const std::string& file) const;
    void Step(const std::string& step) const;

private:
    VexoGame& game;
    std::string captureSwitch;
};

// Finds the active scene object named `name` and invokes its button's click directly (no pointer
// event); an object without an interactable button fails with "Screen action unavailable: " +
// name as an invalid-operation error.
void TapPreviewButton(VexoGame& game, const std::string& name);

// Sets reduced motion through the controller's own switch (which also tells the interface).
void SetReducedMotion(VexoGame& game, bool value);
void SetSound(VexoGame& game, bool value);
void SetMusic(VexoGame& game, bool value);

// Puts the equipped arena back when it goes, with the court and the interface showing it.
class ArenaHold {
public:
    explicit ArenaHold(VexoGame& game);
    ~ArenaHold();
    ArenaHold(const ArenaHold&) = delete;
    ArenaHold& operator=(const ArenaHold&) = delete;
    int Saved() const { return saved; }

private:
    VexoGame& game;
    int saved;
};

// Puts the reduced-motion, sound and music switches back when it goes.
class SettingsHold {
public:
    explicit SettingsHold(VexoGame& game);
    ~SettingsHold();
    SettingsHold(const SettingsHold&) = delete;
    SettingsHold& operator=(const SettingsHold&) = delete;

private:
    VexoGame& game;
    bool reduced, sound, music;
};

// The training tier the captures set: the controller's own difficulty row, stepped to `tier`.
void SetDifficulty(VexoGame& game, int tier);

} // namespace CaptureSteps
