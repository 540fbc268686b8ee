#pragma once
// The rankings tab: the four metric tabs and the table of the chosen metric (for the win rate
// with the minimum number of duels above it).
#include "interface/ProgressionPanel.h"

#include <array>
#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class RankingsScreen {
public:
    static constexpr std::array<const char*, 4> Metrics { "stage", "level", "wins", "rate" };
    static constexpr std::array<const char*, 4> MetricLabels { "FASES", "NÍVEL", "VITÓRIAS", "% VITÓRIAS" };

    explicit RankingsScreen(ProgressionPanel& panel);

    void Show(const RankTable& table, const std::string& metric);
    // The value column of a row for a metric: "FASE 07", "NÍVEL 3", "12 VITÓRIAS",
    // "50%  ·  8 DUELOS".
    static std::string Value(const RankEntry& entry, const std::string& metric);

    const std::array<engine::Button*, 4>& MetricButtons() const { return metricButtons; }
    engine::GameObject* Content() const { return content; }

private:
    ProgressionPanel& panel;
    std::array<engine::Button*, 4> metricButtons {};
    engine::GameObject* content { nullptr };
};
