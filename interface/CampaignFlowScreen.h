#pragma once
// The three screens between two campaign stages: the victory panel of a cleared stage (what was
// cleared, the confirmed reward tiles, the coin line, the reward-video offer, "Próxima fase"), the
// next stage's preparation with its bonus buttons, and the vertical slide in which the board of
// the stage just left slides down out of the court while the next one comes in from above. The
// controller renders the two boards and drives the slide; this screen only poses them.
//
// Also the reward tile strip (coins, diamonds, XP) whose tiles rise into place one after the
// other, on unscaled time; with reduced motion they are at rest at once.
#include "engine/core/Screen.h"
#include "match/PreparationBonus.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RawImage;
class Text;
class Texture;
class UiImage;
} // namespace engine

class CampaignRun;
class HudToolkit;
class MatchHud;
class ModesScreen;
struct HudCallbacks;

class CampaignFlowScreen {
public:
    // A row of up to three tiles: index 0 coins, 1 diamonds, 2 XP.
    struct RewardIcons {
        std::array<engine::RawImage*, 3> icons {};
        std::array<engine::Text*, 3> quantities {};
        std::array<engine::UiImage*, 3> tiles {};
        std::array<engine::CanvasGroup*, 3> iconAlpha {};
        std::array<int, 3> amounts {};
        engine::GameObject* row { nullptr };
        float shownAt { 0.0f };
    };

    CampaignFlowScreen(HudToolkit& ui, HudCallbacks& on, ModesScreen& modes, MatchHud& match);

    void Construct();
    engine::GameObject* AdvanceRoot() const { return campaignAdvance; }
    engine::GameObject* PrepareRoot() const { return campaignPrepare; }
    engine::GameObject* SlideRoot() const { return campaignSlide; }

    // ---- Victory panel ----
    void ShowCampaignVictory(const CampaignRun& run);
    void SetCampaignReward(PreparationBonus bonus, const std::string& theme);
    void SetStageCoins(const std::string& message, int videoBonus, int multiplier);
    void ShowStageRewardIcons(int coins, int diamonds, int xp);
    bool CampaignVictoryVisible() const;
    const std::string& CampaignReward() const { return campaignReward; }
    RewardIcons& StageRewardIcons() { return stageRewardIcons; }
    // The coin line's text and whether the reward-video offer shows.
    std::string StageCoinsText() const;
    bool StageVideoShown() const;
    // The victory panel's stack from the top (title, reward tiles, coin line, prompt, details,
    // video offer, accept, home) and the panel that holds it, for the layout checks.
    std::array<engine::GameObject*, 8> VictoryStack() const;
    engine::GameObject* VictoryPanel() const { return victoryPanel; }

    // ---- Preparation ----
    void ShowCampaignPreparation(const CampaignRun& run, bool fromHome);
    void SetCampaignPreparationBusy(bool busy);
    void ChoosePreparedBonus(PreparationBonus bonus);
    void RefreshPreparedBonuses();
    void BeginPreparedPhase();
    bool CampaignPreparationOpen() const;
    // A refused launch's reason, in the hint line.
    void PreparationMessage(const std::string& message);
    int PreparedStage() const { return preparedStage; }
    PreparationBonus PreparedBonus() const { return preparedBonus; }
    engine::Button* PreparationBackHomeButton() const { return prepareBackHome; }

    // ---- Slide ----
    void ShowCampaignSlide(
        std::shared_ptr<engine::Texture> previous, std::shared_ptr<engine::Texture> next, engine::RectFloat crop);
    void UpdateCampaignSlide(float progress);
    void EndCampaignSlide();
    bool CampaignSlideOpen() const;

    // ---- Common ----
    // Hides the gear comparison (GameHud.HideLoadoutComparison), the victory and preparation
    // overlays, and ends the slide.
    void HideCampaignFlow();
    // The gear comparison belongs to the interface root, which fills this in.
    std::function<void()> HideLoadoutComparison;
    RewardIcons BuildRewardIcons(engine::GameObject& parent, float x, float y, float width);
    static void SetRewardIcons(RewardIcons& strip, int coins, int diamonds, int xp, float now, bool reduced);
    static void SampleRewardIcons(RewardIcons& strip, float elapsed, bool reduced);
    // The match result card's strip, built on that card with the online screens.
    void ConstructMatchRewardIcons(engine::GameObject& card);
    void ShowMatchRewardIcons(int coins, int diamonds, int xp);
    RewardIcons& MatchRewardIcons() { return matchRewardIcons; }
    // Every frame, on unscaled time.
    void AnimateRewardIcons(float now, bool reduced);
    void SetReducedMotion(bool value) { reduced = value; }
    // The unscaled clock the rise is measured on (set every frame by the interface root).
    void SetClock(float now) { clock = now; }

private:
    void LayoutCampaignVictory();

    HudToolkit& ui;
    HudCallbacks& on;
    ModesScreen& modes;
    MatchHud& match;
    bool reduced { false };
    float clock { 0.0f };

    engine::GameObject *campaignAdvance {}, *campaignPrepare {}, *campaignSlide {};
    // Victory panel.
    engine::GameObject *victoryCard {}, *victoryPanel {};
    engine::RawImage* victoryArena { nullptr };
    engine::UiImage *advanceEdge {}, *victoryDivider {};
    engine::Text *advancePhase {}, *advanceTitle {}, *advancePrompt {}, *advanceDetails {}, *stageCoins {};
    engine::Text* stageVideoLabel { nullptr };
    engine::Button *stageVideo {}, *advanceAccept {}, *advanceHome {};
    RewardIcons stageRewardIcons;
    RewardIcons matchRewardIcons;
    std::string campaignReward;
    glm::vec4 campaignAccent { 1.0f };
    // Preparation.
    engine::UiImage* prepareEdge { nullptr };
    engine::Text *prepareTitle {}, *prepareHeading {}, *prepareHint {};
    std::vector<engine::Button*> prepareChoices;
    engine::Button *prepareShop {}, *prepareBackHome {}, *prepareStart {};
    int preparedStage { 1 };
    bool preparedBoss { false };
    bool preparedOpeningUsesEnergy { false };
    PreparationBonus preparedBonus { PreparationBonus::None };
    // Slide.
    engine::GameObject* courtViewport { nullptr };
    engine::RawImage *departingBoard {}, *arrivingBoard {};
    engine::RectFloat slideCrop {};
};
