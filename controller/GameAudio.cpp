/*
 * Loads or synthesizes the clips once in the constructor, then makes sound along two paths. Match
 * and logo events start one-shots at once through Play, PlayImpact and PlayTrajectoryCue. Update,
 * run once a frame, works from the frame's state instead: each music method picks a target volume,
 * moves the source's volume toward it, and stops or pauses the source only when the fade has
 * reached zero. Boss laughs run on a random countdown that is tied to the current campaign run.
 * The settings are read at each use, so a switched option takes effect at the next event or frame.
 */
#include "controller/GameAudio.h"

#include "controller/VexoSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "match/CampaignBoss.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"

#include "interface/Openings.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Steps a volume by at most maxDelta and lands exactly on the target when that close, so a fade
// neither overshoots nor swings around its goal. maxDelta must not be negative, or the value would
// move away; Update clamps its time steps for that reason.
float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

GameAudio::Clip GameAudio::Tone(float frequency, float duration, float sweep)
{
    return engine::AudioClip::Create("Synthesized arcade tone", engine::Synth::Tone(frequency, duration, sweep));
}

GameAudio::Clip GameAudio::ImpactTone()
{
    return engine::AudioClip::Create("Shield energy impact", engine::Synth::Impact());
}

GameAudio::GameAudio(engine::Scene& scene, const VexoSettings& settingsValue, const MatchSimulation& matchValue)
    : settings(settingsValue)
    , match(matchValue)
    , effects(std::make_unique<engine::AudioSource>(false, 0.35f))
    , matchMusic(std::make_unique<engine::AudioSource>(true, 0.0f))
    , menuMusic(std::make_unique<engine::AudioSource>(true, 0.0f))
    , introAudio(std::make_unique<engine::AudioSource>(false, 0.6f))
    , bossLaughAudio(std::make_unique<engine::AudioSource>(false, 0.34f))
{
    scene.CreateObject("Audio listener").AddComponent<engine::AudioListener>();
    // The menu source keeps this one clip for good, while the match source gets its clip in
    // UpdateMatchMusic, which switches between two tracks.
    menuMusic->SetClip(engine::AudioClip::Load("Music/LimiarVexo"));

    clips.paddleClip = Tone(680.0f, 0.07f, 320.0f);
    clips.wallClip = Tone(420.0f, 0.035f, 120.0f);
    clips.pointClip = Tone(440.0f, 0.32f, 440.0f);
    clips.powerClip = Tone(360.0f, 0.2f, 900.0f);
    // The only negative sweep: the pitch falls, nominally from 920 Hz to 920 - 2100 * 0.19 = 521
    // Hz, while the other tones rise.
    clips.curveLaunchClip = Tone(920.0f, 0.19f, -2100.0f);
    clips.shieldImpactClip = ImpactTone();
    clips.explosiveBallImpactClip = engine::AudioClip::Load("SoundEffects/ImplosaoCosmica");
    clips.columnLightningImpactClip = engine::AudioClip::Load("SoundEffects/RaioDeColuna");
    const std::pair<PhasePower, const char*> pickups[] = {
        { PhasePower::TrincaVexo, "TrincaVexo" },
        { PhasePower::RaqueteExpandida, "RaqueteExpandida" },
        { PhasePower::BolaRelampago, "BolaRelampago" },
    };
    // A clip that did not load gets no map entry, so PlayImpact finds nothing for that power and
    // stays silent.
    for (const auto& [power, name] : pickups)
        if (auto clip = engine::AudioClip::Load(std::string("SoundEffects/") + name))
            clips.pickupClips[power] = std::move(clip);
    clips.normalMusic = engine::AudioClip::Load("Music/VexoOverdrive");
    clips.bossMusic = engine::AudioClip::Load("Music/ColisaoCritica");
    clips.logoFlight = engine::AudioClip::Load("Music/LogoFlight");
    clips.logoBounce = engine::AudioClip::Load("Music/LogoBounce");
    clips.logoBurst = engine::AudioClip::Load("Music/LogoSupernova");
    // The enum value is the index into an array of two, so a further kind of laugh needs a larger
    // array in the header as well.
    clips.bossLaughs[size_t(BossLaugh::Organic)] = engine::AudioClip::Load("BossLaughs/Risada-Chefe-Organica-com-Eco");
    clips.bossLaughs[size_t(BossLaugh::Mechanical)]
        = engine::AudioClip::Load("BossLaughs/Risada-Chefe-Mecanica-Intensa");
}

GameAudio::~GameAudio() = default;

void GameAudio::Play(const Clip& clip)
{
    // Callers may pass a clip that failed to load. lastEffect changes only when a sound is really
    // sent out.
    if (!settings.sound || !clip)
        return;
    lastEffect = clip;
    effects->PlayOneShot(clip);
}

void GameAudio::PlayTrajectoryCue(GameHud::LogoCue cue)
{
    // Cutting the old sound comes before the settings check, so it also happens with sound effects
    // off.
    if (cue == GameHud::LogoCue::Burst || cue == GameHud::LogoCue::Interrupt)
        introAudio->Stop();
    if (!settings.sound)
        return;
    const Clip* clip = nullptr;
    switch (cue) {
    case GameHud::LogoCue::Flight:
        clip = &clips.logoFlight;
        break;
    case GameHud::LogoCue::Bounce:
        clip = &clips.logoBounce;
        break;
    case GameHud::LogoCue::Burst:
        clip = &clips.logoBurst;
        break;
    case GameHud::LogoCue::Interrupt:
        break;
    }
    // The pointer stays null for an interruption, which only cuts; the second test covers a clip
    // that did not load.
    if (clip && *clip)
        introAudio->PlayOneShot(*clip);
}

void GameAudio::PlayImpact(HitKind kind, bool curveLaunch)
{
    const CampaignRun* run = match.Campaign();
    switch (kind) {
    case HitKind::Paddle:
        Play(curveLaunch ? clips.curveLaunchClip : clips.paddleClip);
        break;
    case HitKind::Wall:
        Play(clips.wallClip);
        break;
    case HitKind::Shield:
        Play(clips.shieldImpactClip);
        break;
    case HitKind::Goal:
        Play(clips.pointClip);
        break;
    case HitKind::Brick: {
        // One explosion or column strike breaking several bricks sounds once: the run's serial
        // names the strike.
        const bool special = run && run->HitEffectSerial() != lastSpecialBrickImpact
            && (run->HitEffect() == PhasePower::BolaExplosiva || run->HitEffect() == PhasePower::RaioDeColuna);
        if (special) {
            // Remembering the serial makes the strike clip sound for its first brick only. If the
            // last serial is 6 and a strike numbered 7 breaks three bricks, the first plays the
            // strike clip and stores 7, and the other two take the else branch with the ordinary
            // power tone.
            lastSpecialBrickImpact = run->HitEffectSerial();
            Play(run->HitEffect() == PhasePower::BolaExplosiva ? clips.explosiveBallImpactClip
                                                               : clips.columnLightningImpactClip);
        } else {
            Play(clips.powerClip);
        }
        break;
    }
    case HitKind::PowerCollected:
        if (run) {
            auto found = clips.pickupClips.find(run->LastPower());
            if (found != clips.pickupClips.end())
                Play(found->second);
        }
        break;
    case HitKind::Obstacle:
    case HitKind::BossPower:
    case HitKind::Pickup:
        Play(clips.powerClip);
        break;
    }
}

void GameAudio::StopEffects() { effects->Stop(); }

void GameAudio::Update(const FrameState& state)
{
    // Music fades run on unscaled time, so they go on when game time is slowed or halted; the
    // laugh countdown below uses scaled time and slows with the game.
    const float realDt = std::max(0.0f, engine::Time::UnscaledDeltaTime());
    UpdateMenuMusic(state, realDt);
    UpdateMatchMusic(state, realDt);
    UpdateBossLaughs(state, std::max(0.0f, engine::Time::DeltaTime()));
}

void GameAudio::UpdateMenuMusic(const FrameState& state, float realDt)
{
    const GameHud* hud = state.hud;
    const bool menuShown = hud && hud->IsPreMatchScreen();
    // Placed ahead of the music check, because that one returns early and the logo sound must end
    // with the menu even when music is off.
    if (!settings.sound || state.playing || !menuShown)
        introAudio->Stop();
    if (!settings.music) {
        menuMusic->Stop();
        menuMusic->SetVolume(0.0f);
        return;
    }
    // The menu music waits while the studio opening plays and stays low under the logo opening.
    const bool studioIntro = hud && hud->Opening().StudioIntroActive();
    const bool trajectoryIntro = hud && hud->Opening().TrajectoryIntroActive();
    float target = 0.0f;
    if (state.playing || !menuShown || studioIntro || !menuMusic->Clip()) {
        introAudio->Stop();
    } else {
        if (!menuMusic->IsPlaying())
            menuMusic->Play();
        // The volume stays low until the logo's last sound has died away, not just until its
        // animation ends.
        target = trajectoryIntro || introAudio->IsPlaying() ? 0.12f : 0.26f;
    }
    // At 0.65 per second, a full fade from 0.26 to silence takes 0.4 s.
    menuMusic->SetVolume(MoveTowards(menuMusic->Volume(), target, 0.65f * realDt));
    // Volume alone is not enough: a track just started also sits at zero, but with a target above
    // it, and must not be stopped.
    if (target == 0.0f && menuMusic->Volume() <= 0.0f)
        menuMusic->Stop();
}

void GameAudio::UpdateMatchMusic(const FrameState& state, float realDt)
{
    if (!settings.music) {
        matchMusic->Stop();
        matchMusic->SetVolume(0.0f);
        // After a Stop there is nothing to resume, so the flag is cleared and the next start uses
        // Play instead of UnPause.
        musicPaused = false;
        return;
    }
    const CampaignRun* run = match.Campaign();
    const Clip& clip = run && run->IsBoss() ? clips.bossMusic : clips.normalMusic;
    float target = 0.0f;
    if (state.playing && !state.paused && clip) {
        // Changing between normal and boss music cuts the old track at once; only the new one
        // fades in, from zero to 0.24 in about 0.48 s.
        if (matchMusic->Clip() != clip) {
            matchMusic->SetClip(clip); // stops the other track
            matchMusic->SetVolume(0.0f);
            matchMusic->Play();
            musicPaused = false;
        } else if (!matchMusic->IsPlaying()) {
            // A silent source was either paused here or has stopped; the flag tells which, so a
            // paused track resumes and a stopped one starts again.
            if (musicPaused)
                matchMusic->UnPause();
            else
                matchMusic->Play();
            musicPaused = false;
        }
        target = clip == clips.bossMusic ? 0.20f : 0.24f;
    }
    matchMusic->SetVolume(MoveTowards(matchMusic->Volume(), target, 0.5f * realDt));
    // Reached only after the fade, so the track is still heard briefly after a pause begins.
    // Leaving play stops it for good.
    if (target == 0.0f && matchMusic->Volume() <= 0.0f) {
        if (!state.playing) {
            matchMusic->Stop();
            musicPaused = false;
        } else if (state.paused && matchMusic->IsPlaying()) {
            // Paused rather than stopped, so resuming continues where the track left off.
            matchMusic->Pause();
            musicPaused = true;
        }
    }
}

float GameAudio::Random(float min, float max) { return std::uniform_real_distribution<float>(min, max)(random); }

void GameAudio::UpdateBossLaughs(const FrameState& state, float dt)
{
    const CampaignRun* run = match.Campaign();
    LaughRun current;
    if (run)
        current = { run, run->Stage(), run->RunId() };
    // A new run, another stage or the end of a run draws a fresh first delay of 5 to 10 s and cuts
    // a laugh left from before.
    if (!(current == laughRun)) {
        laughRun = current;
        bossLaughDelay = Random(5.0f, 10.0f);
        bossLaughAudio->Stop();
    }
    const CampaignBoss* boss = run ? run->ThemedBoss() : nullptr;
    // The countdown holds its value while any of these conditions fails: with 3 s left at a pause,
    // the laugh comes 3 s of play after resuming.
    if (settings.sound && state.playing && !state.paused && boss && match.Phase() == MatchPhase::Playing) {
        bossLaughDelay -= dt;
        if (bossLaughDelay <= 0.0f) {
            if (const Clip& laugh = clips.bossLaughs[size_t(boss->Laugh)]) {
                bossLaughAudio->SetClip(laugh);
                bossLaughAudio->SetPitch(Random(0.94f, 1.05f));
                bossLaughAudio->Play();
            }
            // Drawn even when the clip is missing, so the countdown restarts instead of trying
            // again every frame. The wait counts from the laugh's start, not its end.
            bossLaughDelay = Random(10.0f, 18.0f);
        }
    } else if (bossLaughAudio->IsPlaying()) {
        bossLaughAudio->Stop();
    }
}
