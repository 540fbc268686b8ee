#pragma once
// The game's one controller object: reads the settings at start-up, builds the match, the court,
// the audio, the interface and the self-test hooks in that order, routes the callbacks between
// them, and runs the per-frame step in its fixed order.
#include "controller/GameAudio.h"
#include "controller/PaddleInput.h"
#include "controller/SelfTestHooks.h"
#include "controller/VexoLessons.h"
#include "controller/VexoSettings.h"
#include "engine/core/Component.h"
#include "interface/GameHud.h"
#include "match/CampaignProgress.h"
#include "match/GearSlot.h"
#include "match/HitKind.h"
#include "match/Loadout.h"
#include "protocol/CampaignRecords.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ArenaPresentation;
class GameHud;
class HudAccountScreens;
class HudSocialScreens;
class HudEconomyScreens;
class HudProgressionScreens;
class VexoPlatform;
class MatchSimulation;
class CampaignRun;
class CampaignFlow;
class DuelClient;
class PlatformCampaignAds;

class VexoGame : public engine::Component {
public:
    // The machine's skill at each difficulty tier.
    static constexpr std::array<float, 4> Tiers { 0.10f, 0.52f, 0.86f, 1.00f };
    // Online duels offered to players; off.
    static constexpr bool PvpEnabled = false;

    VexoGame();
    ~VexoGame() override;

    const VexoSettings& Settings() const { return settings; }
    float UnscaledElapsed() const { return unscaledElapsed; }
    // The live match (null before start-up ran).
    MatchSimulation* Match() const { return match.get(); }
    ArenaPresentation* Arena() const { return arena; }
    bool Playing() const { return playing; }
    bool Paused() const { return paused; }

    // A training match against the machine at the chosen tier.
    void StartMatch();
    // The match against the machine through the online client (VexoGameOnlineMatch.cpp): a
    // training match starts without the service; an online one is opened on the service first
    // (the online self-test starts those), and its result is settled there.
    void StartTrainingMatch();
    void StartOnlineMatch();
    // Back to the menu with the equipped arena, ball and paddle on the court.
    void MainMenu();
    // Pauses or resumes a match being played; ignored otherwise.
    void Pause(bool value);
    void SetCourtArena(int index);
    void SetEncounterEquipment(int ball, int paddle);
    // Stores the switches of the settings rows.
    void SaveSettings();

    // Input, ability requests and lessons.
    using Lesson = VexoLesson;
    GameHud* Hud() const { return hud; }
    // The online client (always present; offline until a service answers a sign-in).
    VexoPlatform* Platform() const { return platform; }
    // The paddle's target from touches, the mouse and keys; ability keys raise the HUD's fields.
    void ReadInput();
    // The court x under a screen point.
    float ScreenToArenaX(glm::vec2 p) const;
    void UsePrimaryAbility();
    void RequestShield();
    // Runs `play` after the lesson card, shown the first time the account enters the mode.
    void PlayWithLesson(VexoLesson lesson, std::function<void()> play, bool abilitiesEnabled, bool explosiveBall);
    void ReplayMatchLesson();
    void CloseTutorial();
    // The lesson of a campaign stage under the current campaign rules.
    VexoLesson CampaignLesson(int stage) const;
    VexoLessons* Lessons() const { return lessons.get(); }

    // What the settings rows and the difficulty row do; each saves the settings.
    void NextDifficulty();
    void ToggleSound();
    void ToggleMusic();
    void ToggleReducedMotion();

    // The game's sound (made at start-up, before the interface).
    GameAudio& Audio() const { return *audio; }

    // The campaign: progress, rules and loadout per account, the stage launch and the road
    // between two stages (made at start-up, after the interface).
    CampaignFlow& Campaign() const { return *campaign; }
    const CampaignProgress& Progress() const;
    int UnlockedStage() const;
    // The equipped arena, paddle and ball.
    Loadout CurrentLoadout() const;

    // ---- Server-run matches (VexoGameDuel.cpp) ------------------------------------------------
    // The modes screen's duel (false: only the duel-choice screen while duels are off) and the
    // weekly challenge (true).
    void BeginDuel(bool challenge = false);
    // An accepted duel invitation; false when refused (always while duels are off).
    bool BeginFriendDuel(const std::string& invitation);
    // Ends any duel or pending connection; playing is left to the caller.
    void CancelDuel();
    // The duel client (made at start-up, after the online client).
    DuelClient* Duel() const { return duelClient.get(); }
    // Settles a finished server-run match by its id with the online client; an empty field
    // settles nothing.
    std::function<void(const std::string& matchId)> DuelCompleted;

    // ---- Self-test -----------------------------------------------------------------------------
    // The routine a capture switch starts ("-smokeCapture", ...). The routines live in the
    // self-test layer above the controller, which fills this in before the controller is added;
    // a switch it has no routine for fails the run.
    using CaptureRoutineFactory = std::function<engine::Routine(VexoGame&, const std::string& captureSwitch)>;
    static void SetCaptureRoutines(CaptureRoutineFactory factory);
    // The self-test state, switches and captures (made at start-up, after the interface).
    SelfTestHooks& SelfTest() const { return *selfTest; }
    // Self-test mode, fixed at start-up.
    bool SelfTestMode() const { return smoke; }
    // The frame loop stops advancing the match; the court and the HUD stay as they are, so a
    // self-test script can drive a stage by hand.
    void StopPlay() { playing = false; }
    // The frame loop advances the match again after StopPlay.
    void ResumePlay() { playing = true; }

protected:
    void Awake() override;
    void StartUp();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The interface's callback fields set at start-up (VexoGameWiring.cpp).
    void WireInterface();
    void WireInterfaceActions();
    // Escape on the menus and in a match, outside self-test mode.
    void HandleEscape();
    // The campaign's callbacks that touch the play state (VexoGameWiring.cpp).
    void WireCampaign();
    // A campaign stage's match ended.
    void CampaignEnded(const CampaignRun& run);
    // The campaign's paid rewards and continues on the online client (VexoGameRewards.cpp).
    // The ads are declared first so that they outlive the campaign that shows them.
    void WireCampaignRewards();
    // The account snapshot the campaign asks about follows the online client's.
    void SyncCampaignAccount();
    // A wallet the campaign's service replies carried, adopted unless the held one is newer.
    void AdoptCampaignWallet(const std::optional<PlatformWallet>& wallet);
    std::unique_ptr<PlatformCampaignAds> campaignAds;
    // The campaign's account, gear and stage launch on the online client's economy, its payments
    // reloading the progression (VexoGameEconomy.cpp).
    void WireCampaignEconomy();
    // The service's campaign rules and stage numbering, asked for at each sign-in and sync until
    // adopted (the service pays the later stages only under its current numbering).
    engine::Routine FetchCampaignRules(std::shared_ptr<bool> fetching);
    std::shared_ptr<bool> campaignRulesFetching { std::make_shared<bool>(false) };
    // The collection vitrine's keys, the arena drawn behind the previews, and the gear comparison
    // after a first boss clear (VexoGameCollection.cpp).
    void VitrineKeys(bool platformOpen);
    void DrawCourtOrPreview();
    void OfferGearComparison(const Loadout& reward);
    std::unique_ptr<CampaignFlow> campaign;

    std::unique_ptr<GameAudio> audio;
    void StartCaptureRoutine(const std::string& captureSwitch);
    std::unique_ptr<SelfTestHooks> selfTest;
    // Held from the first moment of a self-test process: such a run saves nothing.
    std::unique_ptr<SelfTestHooks::PreferencesHold> selfTestPreferences;
    bool smoke { false }; // copied from the hooks once the capture switches were read

    void ToggleWindowMode();
    void OnImpact(HitKind kind, glm::vec2 at, bool player);
    void OnScored(bool playerScored);
    void OnFocusLost();

    std::unique_ptr<MatchSimulation> match;
    // Never started: it keeps a still court behind the arena previews.
    std::unique_ptr<MatchSimulation> arenaPreviewMatch;
    ArenaPresentation* arena { nullptr };
    bool playing { false };
    bool paused { false };
    int touchId { -1 };
    float playerTarget { 0.0f };
    int renderSubscription { -1 };
    int courtSubscription { -1 };

    // The online client and the account screens it drives (VexoGamePlatform.cpp).
    void ConstructPlatform();
    VexoPlatform* platform { nullptr };
    std::unique_ptr<HudAccountScreens> accountScreens;
    std::unique_ptr<HudSocialScreens> socialScreens;
    std::unique_ptr<HudEconomyScreens> economyScreens;
    // A match against the machine ended (not a campaign run): its result goes to the settlement.
    void MatchAgainstMachineEnded();
    // Leaving a match: the open online match is abandoned.
    void LeaveOnlineMatch();
    // The progression member of the online client and its screens (VexoGameProgression.cpp).
    void ConnectProgression();
    std::unique_ptr<HudProgressionScreens> progressionScreens;
    bool platformGate { false }; // a service was named: the account gate opens at start-up
    bool focusGained { false };

    // Input, ability requests and lessons (VexoGameInput.cpp).
    void WireInput();
    bool AbilityRequestAllowed() const;
    std::string LessonAccountId() const;
    GameHud* hud { nullptr };
    PaddleInput paddleInput;
    PaddleInput::Hooks paddleHooks;
    std::unique_ptr<VexoLessons> lessons;
    bool escapeRequested { false };
    bool focusLost { false };

    VexoSettings settings;
    bool startUpFailed { false }; // a required part could not be built; the game quits
    float unscaledElapsed { 0.0f };
    bool toggleWindowRequested { false };
    int sdlSubscription { 0 };

    // The duel client's hooks and callbacks (VexoGameDuel.cpp).
    void ConstructDuel();
    bool DuelPlaying() const;
    void DuelHit(glm::vec2 at, bool player, bool special);
    // Declared last: it holds the match and is gone before it.
    std::unique_ptr<DuelClient> duelClient;
};
