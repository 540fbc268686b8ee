#pragma once
// The game's sound: synthesized contact tones and loaded effect clips on the effects source, the
// menu, match and boss music with their fades, the logo opening's source and the random laughs
// of themed bosses. Effects follow the "sound" setting, music the "music" one; both are read from
// the settings given at construction, which must outlive this object, as must the match.
#include "interface/GameHud.h"
#include "match/HitKind.h"
#include "match/campaign/PhasePower.h"

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>

class CampaignRun;
class MatchSimulation;
struct VexoSettings;
namespace engine {
class AudioClip;
class AudioSource;
class Scene;
} // namespace engine

class GameAudio {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    struct AudioClips {
        Clip paddleClip, wallClip, pointClip, powerClip, curveLaunchClip, shieldImpactClip;
        Clip explosiveBallImpactClip, columnLightningImpactClip;
        std::map<PhasePower, Clip> pickupClips;
        Clip normalMusic, bossMusic;
        Clip logoFlight, logoBounce, logoBurst;
        std::array<Clip, 2> bossLaughs; // by BossLaugh
    };
    // What the music and the laughs follow, handed over once a frame.
    struct FrameState {
        bool playing { false };
        bool paused { false };
        const GameHud* hud { nullptr };
    };

    // Puts the audio listener in `scene`, creates the sources and loads or synthesizes every clip.
    GameAudio(engine::Scene& scene, const VexoSettings& settings, const MatchSimulation& match);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // A mono clip at 22050 Hz: a 4 ms attack, a quadratic fade and a linear sweep in Hz per second.
    static Clip Tone(float frequency, float duration, float sweep);
    // The falling low tone with a burst of noise of a ball striking the shield.
    static Clip ImpactTone();

    // A one-shot on the effects source, when sound effects are on.
    void Play(const Clip& clip);
    // The sound of a match impact; `curveLaunch` is a player's return that launched a curve.
    void PlayImpact(HitKind kind, bool curveLaunch);
    // The logo opening's cues on the opening's source: flight, bounce and burst sounds; a burst or
    // an interruption first cuts whatever logo sound still plays.
    void PlayTrajectoryCue(GameHud::LogoCue cue);
    // Sound switched off: silences the effect playing now.
    void StopEffects();
    // The menu, match and boss music, the opening's source and the boss laughs; once a frame.
    void Update(const FrameState& state);

    const AudioClips& Clips() const { return clips; }
    // The clip last sent to the effects source (the self-test checks a cue by its clip).
    const Clip& LastEffect() const { return lastEffect; }
    engine::AudioSource* Effects() const { return effects.get(); }
    engine::AudioSource* MatchMusic() const { return matchMusic.get(); }
    engine::AudioSource* MenuMusic() const { return menuMusic.get(); }
    engine::AudioSource* IntroAudio() const { return introAudio.get(); }
    engine::AudioSource* BossLaughAudio() const { return bossLaughAudio.get(); }
    int LastSpecialBrickImpact() const { return lastSpecialBrickImpact; }
    float BossLaughDelay() const { return bossLaughDelay; }

private:
    void UpdateMenuMusic(const FrameState& state, float realDt);
    void UpdateMatchMusic(const FrameState& state, float realDt);
    void UpdateBossLaughs(const FrameState& state, float dt);
    float Random(float min, float max);

    const VexoSettings& settings;
    const MatchSimulation& match;
    AudioClips clips;
    Clip lastEffect;
    std::unique_ptr<engine::AudioSource> effects;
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
    std::mt19937 random { std::random_device {}() };
};
