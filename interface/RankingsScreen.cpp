// The rankings tab.
#include "interface/RankingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"
#include "interface/RankingScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
using engine::TextAnchor;
} // namespace

RankingsScreen::RankingsScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

// Any metric other than the three tested by name is formatted as the win rate.
std::string RankingsScreen::Value(const RankEntry& entry, const std::string& metric)
{
    if (metric == "stage") {
        char text[32];
        // Pads to at least two digits: stage 7 gives "FASE 07", stage 123 stays whole.
        std::snprintf(text, sizeof text, "FASE %02d", entry.stage);
        return text;
    }
    if (metric == "level")
        return "NÍVEL " + std::to_string(entry.level);
    if (metric == "wins")
        return std::to_string(entry.wins) + " VITÓRIAS";
    // A whole percent, halves away from zero; a rate that is not a number reads 0.
    const double percent = std::isfinite(entry.rate) ? std::round(double(entry.rate) * 100.0) : 0.0;
    // Converting a double outside the range of long long is undefined, so the value is bounded
    // before the cast. A rate of 0.125 becomes 12.5, rounds to 13 and reads "13%".
    const double bounded = std::clamp(percent, -1.0e9, 1.0e9);
    return std::to_string(static_cast<long long>(bounded)) + "%  ·  " + std::to_string(entry.battles) + " DUELOS";
}

void RankingsScreen::Show(const RankTable& table, const std::string& metric)
{
    HudToolkit& ui = panel.ui;
    ProgressionButtons& buttons = panel.buttons;
    engine::GameObject& body = panel.Body();
    for (int i = 0; i < 4; ++i) {
        // The callback owns a copy of the metric's name but refers to the shared buttons, so
        // OnRankMetric is looked up at the press and may be bound or changed after drawing.
        const std::string name = Metrics[i];
        metricButtons[i] = &ui.SurfaceButton(
            body, MetricLabels[i], 68.0f + 237.0f * float(i), 375, 228, 63,
            [&buttons, name] {
                if (buttons.OnRankMetric)
                    buttons.OnRankMetric(name);
            },
            21, metric == name);
    }
    const ProgressionPanel::List list = panel.RowList();
    content = list.Content;
    float y = 12.0f;
    if (metric == "rate") {
        ui.Label(*content, "Mínimo de " + std::to_string(table.minimumBattles) + " duelos", 20, 12, 900, 46, 24,
            HudToolkit::Muted, TextAnchor::UpperLeft, true);
        y = 71.0f;
    }
    // Rows start at 12, or at 71 when the minimum-duels line takes the top. The start is kept so
    // that the empty-table message lands at 26 or 85.
    const float first = y;
    for (const RankEntry& entry : table.entries) {
        rankrows::Row(ui, *content, entry, Value(entry, metric), y);
        y += rankrows::RowPitch;
    }
    if (table.entries.empty())
        ui.Label(*content, "Ainda não há jogadores classificados.", 22, first + 14, 885, 56, 26, HudToolkit::Muted,
            TextAnchor::UpperLeft, true);
    // y is now one pitch past the last row's top. Three rows outside the rate metric give 12 + 3 ×
    // 71 = 225, and a content height of 240.
    ProgressionPanel::SetContentHeight(list, y + 15.0f);
}
