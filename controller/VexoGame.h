#pragma once
// The game's one controller object: reads the settings at start-up, owns the match, the court,
// the interface and the online client, and runs the per-frame step in its fixed order.
#include "controller/PaddleInput.h"
#include "controller/VexoLessons.h"
#include "controller/VexoSettings.h"
#include "engine/core/Component.h"
#include "interface/GameHud.h"
#include "match/CampaignProgress.h"
#include "match/GearSlot.h"
#include "match/HitKind.h"
#include "match/Loadout.h"
#include "match/campaign/PhasePower.h"
#include "protocol/CampaignRecords.h"

#include <glm/vec2.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class ArenaPresentation;
class GameHud;
class MatchSimulation;
class CampaignRun;
namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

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
    engine::AudioSource* Effects() const { return effects.get(); }
    void NextDifficulty();
    void ToggleSound();
    void ToggleMusic();
    void ToggleReducedMotion();

    // Sound: the clips the game plays and the sources they play on (VexoGameAudio.cpp).
    using Clip = std::shared_ptr<engine::AudioClip>;
    struct AudioClips {
        Clip paddleClip, wallClip, pointClip, powerClip, curveLaunchClip, shieldImpactClip;
        Clip explosiveBallImpactClip, columnLightningImpactClip;
        std::map<PhasePower, Clip> pickupClips;
        Clip normalMusic, bossMusic;
        Clip logoFlight, logoBounce, logoBurst;
        std::array<Clip, 2> bossLaughs; // by BossLaugh
    };
    // A mono clip at 22050 Hz: a 4 ms attack, a quadratic fade and a linear sweep in Hz per second.
    static Clip Tone(float frequency, float duration, float sweep);
    // The falling low tone with a burst of noise of a ball striking the shield.
    static Clip ImpactTone();
    // A one-shot on the effects source, when sound effects are on.
    void Play(const Clip& clip);
    // The logo opening's cues on the opening's source: flight, bounce and burst sounds; a burst or
    // an interruption first cuts whatever logo sound still plays.
    void PlayTrajectoryCue(GameHud::LogoCue cue);
    // The menu, match and boss music, the opening's source and the boss laughs; once a frame.
    void UpdateAudioPresentation();
    const AudioClips& Clips() const { return clips; }
    // The clip last sent to the effects source (the self-test checks a cue by its clip).
    const Clip& LastEffect() const { return lastEffect; }
    engine::AudioSource* MatchMusic() const { return matchMusic.get(); }
    engine::AudioSource* MenuMusic() const { return menuMusic.get(); }
    engine::AudioSource* IntroAudio() const { return introAudio.get(); }
    engine::AudioSource* BossLaughAudio() const { return bossLaughAudio.get(); }
    int LastSpecialBrickImpact() const { return lastSpecialBrickImpact; }
    float BossLaughDelay() const { return bossLaughDelay; }
    // Paddle returns on either side, counted for the self-test.
    int SmokeHits() const { return smokeHits; }

    // The local campaign progress the home card and the stage picker show.
    const CampaignProgress& Progress() const { return progress; }
    int UnlockedStage() const;
    void LoadCampaignProgress();
    void RefreshCampaignProgressHud();

    // The equipped arena, paddle and ball, and the pickers' choices.
    Loadout CurrentLoadout() const;
    bool CanEquip(GearSlot slot, int index) const;
    // Whether the row may be equipped; a refusal tells the player why in the pickers' notice.
    bool CheckGear(GearSlot slot, int index);
    Loadout EligibleGear(Loadout gear) const;
    void ShowEquippedLoadout(Loadout gear);
    void EquipLoadout(Loadout gear);
    void SaveLoadout();
    std::string GearKey(const std::string& slot) const;
    void SelectArena(int index);
    void SelectPaddle(int index);
    void SelectBall(int index);

    // ---- Self-test (VexoGameSelfTest.cpp) ------------------------------------------------------
    // The routine a capture switch starts ("-smokeCapture", ...). The routines live in the
    // self-test layer above the controller, which fills this in before the controller is added;
    // a switch it has no routine for fails the run.
    using CaptureRoutineFactory = std::function<engine::Routine(VexoGame&, const std::string& captureSwitch)>;
    static void SetCaptureRoutines(CaptureRoutineFactory factory);
    // The capture switches in the order they are compared.
    static const std::array<std::string_view, 5> CaptureSwitches;
    // Start-up's look at the command line: every capture switch followed by a folder sets
    // self-test mode, records the folder, creates it, watches the log and starts its routine.
    void ExamineCaptureSwitches(const std::vector<std::string>& args);
    bool SelfTestMode() const { return smoke; }
    bool PlatformVerification() const { return platformVerification; }
    bool VerifySelectedGear() const { return verifySelectedGear; }
    void SetVerifySelectedGear(bool value) { verifySelectedGear = value; }
    const std::string& SmokePath() const { return smokePath; }
    int SmokeGoals() const { return smokeGoals; }
    int SmokeCurveFrames() const { return smokeCurveFrames; }
    int SmokeArenas() const { return smokeArenas; }
    void AddSmokeArena() { ++smokeArenas; }
    // The output folder joined with a bare file name; anything else (a folder part, "..", an
    // empty name) is refused, so a name built from data never writes outside the folder.
    std::filesystem::path SmokeFile(std::string_view fileName) const;
    // Writes bytes to a file of the output folder, atomically.
    void WriteSmokeFile(std::string_view fileName, std::string_view bytes) const;
    // Renders the court and the interface through the game camera into an off-screen target of
    // the screen's size and writes it as a PNG to the output folder.
    void Capture(const std::string& filename);
    // Ends the program with `code` (0 passed, 2 failed); a run that already failed stays failed.
    void EndSelfTest(int code);
    bool SelfTestFailed() const { return smokeFailed; }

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
    static CampaignRules DefaultCampaignRules();
    std::unique_ptr<engine::AudioSource> effects;
    CampaignRules campaignRules { DefaultCampaignRules() };
    int campaignStage { 1 };
    CampaignProgress progress;
    std::string progressKey;

    void CreateAudioPresentation();
    std::unique_ptr<engine::AudioSource> CreateAudioSource(bool loop, float volume) const;
    void UpdateMenuMusic(float realDt);
    void UpdateMatchMusic(float realDt);
    void UpdateBossLaughs(float dt);
    float AudioRandom(float min, float max);
    AudioClips clips;
    Clip lastEffect;
    std::unique_ptr<engine::AudioSource> matchMusic;
    std::unique_ptr<engine::AudioSource> menuMusic;
    std::unique_ptr<engine::AudioSource> introAudio;
    std::unique_ptr<engine::AudioSource> bossLaughAudio;
    int lastSpecialBrickImpact { 0 };
    bool musicPaused { false };
    // The run the laugh timer belongs to; its address alone could be reused by the next run.
    struct LaughRun {
        const CampaignRun* run { nullptr };
        int stage { 0 };
        std::string runId;
        bool operator==(const LaughRun&) const = default;
    };
    LaughRun laughRun;
    float bossLaughDelay { 0.0f };
    std::mt19937 audioRandom { std::random_device {}() };
    int smokeHits { 0 };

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
    // Self-test state (VexoGameSelfTest.cpp).
    void WatchLogForSelfTest();
    bool smoke { false };
    bool startUpFailed { false }; // a required part could not be built; the game quits
    std::string smokePath;
    bool platformVerification { false };
    int smokeGoals { 0 };
    int smokeCurveFrames { 0 };
    int smokeArenas { 0 };
    bool verifySelectedGear { false };
    bool smokeFailed { false };
    std::vector<int> logWatchers;
    float unscaledElapsed { 0.0f };
    bool toggleWindowRequested { false };
    int sdlSubscription { 0 };
};
