#pragma once
// The game-modes menu, the campaign stage picker (stages of the current chapter in pages of ten,
// the faced-bosses listing, the chosen stage's summary and bonuses) and the defeat card of a lost
// campaign stage, with the interface's copy of the campaign progress the home card reads.
#include "interface/CampaignStanding.h"
#include "interface/EquipmentRows.h"
#include "interface/StoreGlyph.h"
#include "match/PreparationBonus.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Material;
class Text;
} // namespace engine

class CampaignRun;
class HudToolkit;
struct HudCallbacks;

class ModesScreen {
public:
    ModesScreen(HudToolkit& ui, HudCallbacks& on, EquipmentRows& equipment);

    void Construct();
    engine::GameObject* ModesRoot() const { return modes; }
    engine::GameObject* StagesRoot() const { return stages; }
    engine::GameObject* DefeatRoot() const { return campaignResult; }
    const CampaignStanding& Standing() const { return standing; }

    // ---- Modes menu ----
    void ShowModesMenu();
    bool ModesOpen() const;
    // The menu's cards and back buttons, for the scripted navigation checks.
    engine::Button* TrainingCard() const { return modeTraining; }
    engine::Button* CampaignCard() const { return modeCampaign; }
    engine::Button* WeeklyCard() const { return modeWeekly; }
    engine::Button* PvpCard() const { return modePvp; }
    engine::Button* ModesBackButton() const { return modeBack; }
    engine::Button* StageBackButton() const { return stageBack; }
    bool StagesFromHome() const { return stageFromHome; }

    // ---- Campaign progress and bonus stock ----
    void SetCampaignProgress(int unlocked, int cleared, const std::optional<CampaignRules>& rules, int encounters);
    void ConfigureCampaignBonuses(std::function<int(PreparationBonus)> stock, bool pass);
    bool BonusAvailable(PreparationBonus bonus) const;
    int UnlockedStage() const { return standing.unlockedStage; }
    int ClearedStage() const { return standing.clearedStage; }
    const std::optional<CampaignRules>& StoredCampaignRules() const { return standing.campaignRules; }

    // ---- Stage picker ----
    // Sets the progress and the chapter's selection, then raises Restore to bring the picker up.
    void ShowStages(int unlocked, const CampaignRules& rules, bool fromHome);
    // Refreshes the rows and the stages and shows the picker over its siblings.
    void ShowStagePicker();
    void PrepareStage(int stage);
    void SelectChapterStage(int stage);
    void SelectStageSlot(int slot);
    void MoveStagePage(int step);
    void ToggleBossFilter();
    void RefreshStages();
    void StagePreparationMessage(const std::string& message);
    int StageForSlot(int slot) const;
    int ChapterWorld() const;
    int CurrentChapterStage() const;
    int ChapterStart() const;
    int ChapterEnd() const;
    int LastUnlockedChapterStage() const;
    int SelectedStage() const { return selectedStage; }
    bool BossesOnly() const { return bossesOnly; }
    PreparationBonus Preparation() const { return preparation; }

    // ---- Defeat card ----
    void ShowCampaignResult(const CampaignRun& run, bool canAds);
    void CampaignNotice(const std::string& message);

    // ---- Preparation bonuses (shared with the campaign flow overlays) ----
    static std::string PreparationKey(PreparationBonus bonus);
    static std::string BonusName(PreparationBonus bonus, bool openingUsesEnergy);
    static std::string PreparationHint(PreparationBonus bonus, bool openingUsesEnergy);
    static std::string BonusSummary(PreparationBonus selected, bool openingUsesEnergy);
    PreparationBonus ToggleBonus(PreparationBonus selected, PreparationBonus bonus) const;
    void RefreshBonusButtons(
        const std::vector<engine::Button*>& buttons, PreparationBonus selected, bool boss, bool openingUsesEnergy);
    void AddPreparationArt(engine::Button& button, PreparationBonus bonus);

    // Raised: the stage picker's back to the modes menu, the training row, the picker to be shown
    // (after ShowStages, or on return from a picker) and a change of the campaign progress.
    std::function<void()> OpenModes;
    std::function<void()> OpenTraining;
    std::function<void()> Restore;
    std::function<void()> ProgressChanged;

private:
    void ModeIcon(engine::GameObject& parent, StoreGlyph glyph, glm::vec4 tint, float x, float y);
    engine::Button& ModeRow(const std::string& title, const std::string& description, float y, StoreGlyph glyph,
        glm::vec4 tint, std::function<void()> click, bool available);

    HudToolkit& ui;
    HudCallbacks& on;
    EquipmentRows& equipment;
    CampaignStanding standing;

    engine::GameObject* modes { nullptr };
    engine::GameObject* stages { nullptr };
    engine::GameObject* campaignResult { nullptr };
    int selectedStage { 1 };
    int chapterSelection { 1 };
    int stagePage { 0 };
    bool bossesOnly { false };
    bool stageFromHome { false };
    std::array<int, 10> facedBossStages {};
    int facedBossCount { 0 };
    PreparationBonus preparation { PreparationBonus::None };
    std::function<int(PreparationBonus)> bonusStock;
    bool campaignPass { false };
    engine::Button *modeBack {}, *modeCampaign {}, *modeTraining {}, *modeWeekly {}, *modePvp {};
    engine::Button* stageBack { nullptr };
    engine::Text* stageInfo { nullptr };
    std::array<EquipmentRows::EquipmentRow, 3> stageEquipment {};
    std::shared_ptr<engine::Material> stageBallThumbnail;
    engine::Text* stagePageLabel { nullptr };
    std::array<engine::Button*, 10> stageButtons {};
    std::array<engine::Text*, 10> stageLabels {};
    engine::Button *stagePrevious {}, *stageNext {}, *bossFilter {};
    engine::Text* bossFilterLabel { nullptr };
    engine::Text* bossHistoryEmpty { nullptr };
    engine::GameObject* stageBonusPanel { nullptr };
    engine::Text *bonusHeading {}, *bonusInfo {};
    std::array<engine::Button*, 6> stageBonusButtons {};
    engine::Button* stageLaunchButton { nullptr };
    engine::Text* stageLaunch { nullptr };
    engine::Text *campaignTitle {}, *campaignBody {}, *continueInfo {};
    engine::Button *continueCoins {}, *continueAd {};
};
