#pragma once
// Bringing a campaign stage onto the court: the launch from the stage picker or the preparation
// overlay with its checks, the stage's one-time lesson and the spending of preparation bonuses;
// setting a stage up without playing it (home card, next stage); and recording a clear with its
// bonus and boss gear. Local bonus stock is only spent once every bonus bought in advance has
// been confirmed by the service, so a refused or failed confirmation leaves it untouched. A
// stage always runs on its own copy of the rules, and its court shows the stage collection's
// arena whatever is equipped.
//
// Refusals are silent except the four messages to the preparation (PreparationMessage):
//   OfflineText, PassRequiredText, SoldOutText, UnusableText.
#include "controller/CampaignAccount.h"
#include "controller/VexoLessons.h"
#include "match/Loadout.h"
#include "match/PreparationBonus.h"
#include "protocol/CampaignRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CampaignLocalState;
class CampaignRun;
class MatchSimulation;

class CampaignLaunch {
public:
    static constexpr std::string_view OfflineText = "Conecte-se à Conta Orvik para iniciar a fase.";
    static constexpr std::string_view PassRequiredText = "Um dos bônus selecionados exige o passe da campanha.";
    static constexpr std::string_view SoldOutText = "Um dos bônus acabou. Revise sua seleção.";
    static constexpr std::string_view UnusableText
        = "Não foi possível usar os bônus. Revise sua seleção ou tente novamente.";
    static constexpr int MaxBonuses = 2;

    // The lesson a stage opens with, and the lesson card's flags: the ball explodes on stages
    // of themed blocks; abilities show there and on the boss stages of the rules' numbering.
    struct StageLesson {
        VexoLesson Lesson { VexoLesson::Campaign };
        bool AbilitiesEnabled { false };
        bool ExplosiveBall { false };
        bool operator==(const StageLesson&) const = default;
    };
    static StageLesson LessonFor(int stage, const CampaignRules& rules);

    // The stage after a completed run, when its rules have one.
    static std::optional<int> NextStage(const CampaignRun* run);

    // `account` may be null (signed out). `selfTest` (a capture run) starts stages at once.
    CampaignLaunch(CampaignLocalState& state, MatchSimulation& match, CampaignAccount* account, bool selfTest);
    ~CampaignLaunch();
    CampaignLaunch(const CampaignLaunch&) = delete;
    CampaignLaunch& operator=(const CampaignLaunch&) = delete;

    // Self-test switch: campaign courts keep the equipped ball and paddle.
    bool VerifySelectedGear { false };
    // A build without an online service has no account to sign in to: stages are then played
    // signed out, from the local bonus stock only, instead of asking for a sign-in.
    bool SignedOutPlay { false };

    // --- Callbacks; an empty field does nothing --------------------------------------------------
    // GameHud.StagePreparationMessage: why a launch was refused.
    std::function<void(const std::string& text)> PreparationMessage;
    // GameHud.SetCampaignPreparationBusy while bought bonuses are confirmed (when it is open).
    std::function<void(bool busy)> PreparationBusy;
    // The lesson gate (VexoLessons.PlayWithLesson for the signed-in account): runs `play` now
    // or once the card is accepted. Empty: plays at once.
    std::function<void(const StageLesson& lesson, std::function<void()> play)> PlayWithLesson;
    // Before a stage starts: cancel any duel and abandon a pending online match.
    std::function<void()> LeavingOtherPlay;
    // Setting a stage up, before the match starts: forget the pending continue key and the last
    // sounded brick effect, reset the court's feedback.
    std::function<void()> CourtCleared;
    // SetEncounterEquipment(ball, paddle) and SetCourtArena(arena) of the controller.
    std::function<void(int ball, int paddle)> EncounterEquipment;
    std::function<void(int arena)> CourtArena;
    // The stage is set up: playing and paused off, no paddle target or finger, GameHud.ShowGame.
    std::function<void()> CourtReady;
    // GameHud.ShowCampaignPreparation(run, back).
    std::function<void(const CampaignRun& run, bool back)> ShowPreparation;
    // The stage started: playing on, register the stage's reward run.
    std::function<void(const CampaignRun& run)> StageStarted;
    // GameHud.SetCampaignReward(bonus, set name) after a clear.
    std::function<void(PreparationBonus bonus, const std::string& setName)> RewardShown;
    // VexoPlatform.EquippedPaddlePercent, for the run's paddle title.
    std::function<int()> PaddleTitlePercent;

    // --- Operations ------------------------------------------------------------------------------
    // The stage picker's and preparation overlay's start (GameHud.OnCampaign).
    void LaunchCampaign(int stage, PreparationBonus bonuses);
    // After the lesson: checks the bonuses, confirms bought ones with the service, then spends
    // local stock and starts.
    void LaunchPreparedCampaign(int stage, PreparationBonus bonuses);
    void StartCampaign(int stage, PreparationBonus bonus);
    void PrepareCampaignCourt(int stage, PreparationBonus bonus);
    // The home card (GameHud.OnHomeCampaign): the stage set up under its preparation overlay.
    void PrepareHomeCampaign(int stage);
    // A completed run: raises the cleared stage, shows the bonus and set earned and returns the
    // boss gear of a first clear of a boss stage.
    std::optional<Loadout> RecordCampaignClear(const CampaignRun& run);

    bool LaunchBusy() const { return launchBusy; }
    int CampaignStage() const { return campaignStage; }

private:
    bool Playable(int stage) const;
    void Begin(int stage, PreparationBonus bonuses, PreparationBonus earned, bool authorised);
    void Say(std::string_view text);

    CampaignLocalState& state;
    MatchSimulation& match;
    CampaignAccount* account;
    bool selfTest;
    int campaignStage { 1 };
    bool launchBusy { false };
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
};
