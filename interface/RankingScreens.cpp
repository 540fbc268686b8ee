// The rows of the ranking and weekly challenge tables.
#include "interface/RankingScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"
#include "interface/ProgressionRules.h"
#include "presentation/ArenaPresentation.h"

namespace rankrows {

void Row(HudToolkit& ui, engine::GameObject& content, const RankEntry& entry, const std::string& value, float y)
{
    auto& line = ui.Label(content, ProgressionRules::RankLine(entry), 20, y, 570, 67, 27, HudToolkit::White,
        engine::TextAnchor::UpperLeft, true);
    // Another player chose the name: it is shown as typed, never as markup.
    line.SetSupportRichText(false);
    line.Object().SetName("Linha do ranking");
    ui.Label(content, value, 576, y, 339, 67, 25, ArenaPresentation::Cyan, engine::TextAnchor::MiddleRight, true);
}

} // namespace rankrows
