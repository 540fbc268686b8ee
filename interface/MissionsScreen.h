#pragma once
// The missions screen in the online overlay: the four period tabs with their pending counts, the
// claim-all button, the renewal line in Brasília time and one card per mission of the selected
// period, most pending first. A tab redraws the board it was last given; only the client loads
// a newer one.
#include "interface/ProgressionPanel.h"
#include "protocol/ProgressionRecords.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Texture2D;
} // namespace engine

class MissionsScreen {
public:
    static constexpr std::array<const char*, 4> MissionLabels { "DIÁRIAS", "SEMANAIS", "MENSAIS", "REPETÍVEIS" };

    MissionsScreen(ProgressionPanel& panel, std::function<std::shared_ptr<engine::Texture2D>()> artwork);

    // No board shows the loading state, or `error` with a retry button; resetTab selects the
    // first period.
    void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error);

    // ---- Read by tests -------------------------------------------------------------------------
    int MissionTab() const { return missionTab; }
    engine::Button* ClaimAll() const { return claimAll; }
    const std::array<engine::Button*, 4>& Tabs() const { return tabs; }
    engine::Text* Renewal() const { return renewal; }
    engine::Text* Status() const { return status; }
    // The list's content node; null while loading.
    engine::GameObject* Content() const { return content; }

private:
    void DrawMission(engine::GameObject& list, const VexoMission& item, float y);

    ProgressionPanel& panel;
    std::function<std::shared_ptr<engine::Texture2D>()> artwork;
    int missionTab { 0 };
    std::optional<MissionBoard> shown;
    engine::Button* claimAll { nullptr };
    std::array<engine::Button*, 4> tabs {};
    engine::Text* renewal { nullptr };
    engine::Text* status { nullptr };
    engine::GameObject* content { nullptr };
};
