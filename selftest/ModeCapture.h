#pragma once
// The mode capture: the studio opening before the logo, the required sign-in gate, a paused
// campaign stage that keeps its ball, the loadout, the command screens, the collection vitrine's
// sets, the arena carousel, the campaign's stock and reward rules, the modes menu and the stage
// picker, campaign stages with a bonus and bosses with their music and pause, the four training
// tiers, the match result, and the music back in the menu. It writes the one-line
// "modes-report.json" at the end of a passing run.
#include "engine/core/Routine.h"
#include "match/Loadout.h"

#include <string>
#include <string_view>
#include <vector>

class GameHud;
class VexoGame;

namespace ModeCapture {

inline constexpr std::string_view Switch = "-modeCapture";
inline constexpr std::string_view ReportFile = "modes-report.json";

// The report's fixed text: what a passing run stands for, not what it measured.
std::string ReportText();

// The screenshots a passing run writes, in the order it writes them; the carousel's begin at the
// equipped arena.
std::vector<std::string> Screenshots(int equippedArena);

// The arenas whose border animation gets a second screenshot in the carousel check.
bool HasUpdatedBorderAnimation(int index);

// The campaign's stock rules on a new progress without the pass: a set of three and the pass's
// own bonuses are refused, nothing is in stock, stage 5 grants an extra life once and it can then
// be spent. Throws the rule's English text.
void CheckCampaignStock();

// The match music playing, looping, with the clip named `expected`.
void VerifyMusic(const VexoGame& game, const std::string& expected);

// Set `index` of the collection vitrine: a boss world's set is the boss's reward set (the
// boss's arena with the paddle of the same row and the boss's ball; the Nexus Prime set for the
// first boss); any other is (index, index, index).
Loadout VitrineSet(int index);

// The open vitrine shows the arena name, paddle artwork and ball artwork of `expected`; else an
// invalid-operation error.
void ValidateVitrineItems(const GameHud& hud, const Loadout& expected);

engine::Routine Start(VexoGame& game);

} // namespace ModeCapture
