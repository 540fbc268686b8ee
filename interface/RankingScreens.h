#pragma once
// The rows both ranking tables share: the rank and the player's name, the name drawn with markup
// off and its angle brackets made full-width.
#include "protocol/ProgressionRecords.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class HudToolkit;

namespace rankrows {

constexpr float RowPitch = 71.0f;

// "07    Nome" at (20, y) and the value at the right of the row.
void Row(HudToolkit& ui, engine::GameObject& content, const RankEntry& entry, const std::string& value, float y);

} // namespace rankrows
