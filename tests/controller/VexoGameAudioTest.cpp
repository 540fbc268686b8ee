// The controller's sound and haptics end to end on a silent output whose clock the test drives:
// which clip each contact plays, the ability cues, the menu and match music following the match
// and the settings, the boss laugh timer, and the haptic pulses of ball collisions.
#include "controller/CollisionHaptics.h"
#include "controller/VexoGame.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "interface/GameHud.h"
#include "interface/Openings.h"
#include "match/CampaignBoss.h"
#include "match/CampaignLayout.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::AudioSource;

namespace {

// Runs the whole game headless, with a fresh data directory for each test. The game object belongs
// to the application's scene, so the raw pointer is good only while app lives.
class VexoGameAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(data);
        fs::create_directories(data);
        // Set before the preferences reload and the application is built, so that both start from
        // the empty directory and not from a player's saved settings.
        setenv("VEXO_DATA_DIR", data.c_str(), 1);
        engine::Preferences::Default().Reload();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetHeadlessSize(540, 960);
        // The silent loopback output, advanced by the test one frame's samples at a time.
        engine::Audio::Close();
        // With pumping off, sound advances only through the Render call in Frames, which keeps
        // sample positions repeatable. A failure here ends the set-up and gtest skips the test
        // body.
        ASSERT_EQ(engine::Audio::Open({ .UseDevice = false, .PumpLoopback = false }), engine::AudioOutput::Loopback);
        // Focus and recorded pulses are global and outlive a test, so they are put into a known
        // state here and again in TearDown.
        engine::Haptics::SetWindowFocused(true);
        engine::Haptics::ClearPulses();
        app = std::make_unique<engine::Application>(engine::HeadlessOptions());
        game = &app->Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        // One frame lets the new component start before its HUD is used.
        Frames(1);
        // Most checks start on the home screen after the start-up openings.
        if (skipOpening) {
            // The openings are ended in the order they play, and one more frame lets the
            // controller react to the home screen.
            game->Hud()->Opening().StopStudioIntro();
            game->Hud()->Opening().FinishTrajectoryIntro();
            Frames(1);
        }
    }
    void TearDown() override
    {
        // The game goes first, while the output its sources play on is still open.
        app.reset();
        engine::Audio::Close();
        engine::Input::Reset();
        engine::Haptics::SetWindowFocused(true);
        engine::Haptics::ClearPulses();
        fs::remove_all(data);
        engine::Time::Reset();
    }
    // Moves the game and the sound forward together, a sixtieth of a second at a time. The resume
    // check in the match music test counts in the same 368 samples per frame, so the two numbers
    // must change together.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app->RunFrame(1.0 / 60.0);
            engine::Audio::Render(368);
        }
    }
    // Runs frames until the condition holds or the limit is used up. The condition is asked once
    // more at the end, so one met in the very last frame still counts; it is called repeatedly and
    // should tolerate that.
    template <typename Done> bool FramesUntilDone(Done done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    // Read by SetUp, so a derived fixture has to change it before calling the base version.
    bool skipOpening { true };
    // Waits up to 600 frames, 10 s of game time, for the ball to be in play. The assertion leaves
    // only this helper: the calling test is marked as failed but carries on.
    void PlayUntilLaunched()
    {
        for (int i = 0; i < 600 && game->Match()->Phase() != MatchPhase::Playing; ++i)
            Frames(1);
        ASSERT_EQ(game->Match()->Phase(), MatchPhase::Playing);
    }
    // One return off the player's paddle, driven through the game's own frames.
    void ReturnOnce()
    {
        MatchSimulation& m = *game->Match();
        // The ball starts level with the paddle's centre and falls at 8 units per second, so the
        // paddle meets it without having to move. An upward velocity is the sign that it was
        // returned.
        m.SetTestBall({ m.PlayerX(), -4.6f }, { 0.0f, -8.0f });
        for (int i = 0; i < 60 && m.Velocity().y < 0.0f; ++i)
            Frames(1);
        ASSERT_GT(m.Velocity().y, 0.0f);
    }
    // Takes the limits from the layout's own constants, so the runs started here agree with the
    // stages that FirstBossStage searches.
    static CampaignRules Rules()
    {
        CampaignRules rules;
        rules.layoutVersion = CampaignLayout::Current;
        rules.maxStages = CampaignLayout::StageCount;
        rules.bossEvery = CampaignLayout::StagesPerCollection;
        return rules;
    }
    // Returns 0 when no stage has a boss, which callers must check before starting a run.
    static int FirstBossStage()
    {
        for (int s = 1; s <= CampaignLayout::StageCount; ++s)
            if (CampaignLayout::IsBoss(s, CampaignLayout::Current))
                return s;
        return 0;
    }
    // Raises the contact straight on the match's event. The handlers run within the call, so the
    // sound can be checked without running a frame.
    void Raise(HitKind kind, glm::vec2 at = { 0.0f, 0.0f }, bool player = true)
    {
        game->Match()->Impact.Raise(kind, at, player);
    }

    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    fs::path data = fs::temp_directory_path() / ("vexo-audio-test-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Application> app;
    VexoGame* game { nullptr };
};

} // namespace

TEST_F(VexoGameAudioTest, StartUpBuildsTheSourcesAndClips)
{
    engine::GameObject* listener = app->Scene().Find("Audio listener");
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<engine::AudioListener>(), nullptr);

    struct Source {
        AudioSource* source;
        bool loop;
        float volume;
    };
    // The match music starts at volume 0 because it is faded in later; the other sources already
    // hold their playing volume.
    for (const Source& s : { Source { game->Audio().Effects(), false, 0.35f },
             Source { game->Audio().MatchMusic(), true, 0.0f }, Source { game->Audio().IntroAudio(), false, 0.6f },
             Source { game->Audio().BossLaughAudio(), false, 0.34f } }) {
        ASSERT_NE(s.source, nullptr);
        EXPECT_EQ(s.source->Loop(), s.loop);
        EXPECT_FLOAT_EQ(s.source->Volume(), s.volume);
        EXPECT_FALSE(s.source->IsPlaying());
    }
    ASSERT_NE(game->Audio().MenuMusic(), nullptr);
    EXPECT_TRUE(game->Audio().MenuMusic()->Loop());
    ASSERT_NE(game->Audio().MenuMusic()->Clip(), nullptr);
    EXPECT_EQ(game->Audio().MenuMusic()->Clip()->Name(), "LimiarVexo");

    const GameAudio::AudioClips& c = game->Audio().Clips();
    // A 0.07 s tone: ceil(0.07 x 22050) samples, silent at both ends.
    ASSERT_NE(c.paddleClip, nullptr);
    EXPECT_EQ(c.paddleClip->Name(), "Synthesized arcade tone");
    EXPECT_EQ(c.paddleClip->SampleCount(), 1544);
    EXPECT_EQ(c.paddleClip->Frequency(), 22050);
    EXPECT_EQ(c.paddleClip->Samples().front(), 0.0f);
    // The last sample only comes close to zero, hence the tolerance. A jump at either end of a
    // tone would be heard as a click.
    EXPECT_LT(std::fabs(c.paddleClip->Samples().back()), 1e-3f);
    // 0.035 x 22050 = 771.75, rounded up to 772 samples.
    EXPECT_EQ(c.wallClip->SampleCount(), int(std::ceil(0.035 * 22050)));
    EXPECT_EQ(c.shieldImpactClip->Name(), "Shield energy impact");
    EXPECT_EQ(c.shieldImpactClip->SampleCount(), 5292);

    struct Loaded {
        const GameAudio::Clip& clip;
        const char* name;
    };
    for (const Loaded& l : { Loaded { c.explosiveBallImpactClip, "ImplosaoCosmica" },
             Loaded { c.columnLightningImpactClip, "RaioDeColuna" }, Loaded { c.normalMusic, "VexoOverdrive" },
             Loaded { c.bossMusic, "ColisaoCritica" }, Loaded { c.logoFlight, "LogoFlight" },
             Loaded { c.logoBounce, "LogoBounce" }, Loaded { c.logoBurst, "LogoSupernova" },
             Loaded { c.bossLaughs[0], "Risada-Chefe-Organica-com-Eco" },
             Loaded { c.bossLaughs[1], "Risada-Chefe-Mecanica-Intensa" } }) {
        ASSERT_NE(l.clip, nullptr) << l.name;
        EXPECT_EQ(l.clip->Name(), l.name);
    }
    // The size check catches an extra entry, which the lookups by key below would miss.
    ASSERT_EQ(c.pickupClips.size(), 3u);
    EXPECT_EQ(c.pickupClips.at(PhasePower::TrincaVexo)->Name(), "TrincaVexo");
    EXPECT_EQ(c.pickupClips.at(PhasePower::RaqueteExpandida)->Name(), "RaqueteExpandida");
    EXPECT_EQ(c.pickupClips.at(PhasePower::BolaRelampago)->Name(), "BolaRelampago");
}

TEST_F(VexoGameAudioTest, EachContactPlaysItsClipOnlyWithSoundOn)
{
    game->StartMatch();
    const GameAudio::AudioClips& c = game->Audio().Clips();
    struct Case {
        HitKind kind;
        const GameAudio::Clip& clip;
    };
    const Case cases[] = {
        { HitKind::Paddle, c.paddleClip },
        { HitKind::Wall, c.wallClip },
        { HitKind::Shield, c.shieldImpactClip },
        { HitKind::Goal, c.pointClip },
        { HitKind::Brick, c.powerClip }, // no campaign run: the plain brick sound
        { HitKind::Obstacle, c.powerClip },
        { HitKind::BossPower, c.powerClip },
        { HitKind::Pickup, c.powerClip },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        game->Audio().Effects()->Stop();
        // Leaves the wall clip as the last effect, so a kind that played nothing would be caught
        // by the comparison below. For the wall itself this shows nothing extra.
        Raise(HitKind::Wall);
        Raise(k.kind);
        EXPECT_EQ(game->Audio().LastEffect(), k.clip);
        EXPECT_TRUE(game->Audio().Effects()->IsPlaying());
    }
    // A collected power outside the campaign has no cue.
    Raise(HitKind::Goal);
    Raise(HitKind::PowerCollected);
    EXPECT_EQ(game->Audio().LastEffect(), c.pointClip);

    // Paddle returns are counted for the self-test, on either side.
    const int hits = game->SelfTest().SmokeHits();
    Raise(HitKind::Paddle, { 0.0f, 5.2f }, false);
    EXPECT_EQ(game->SelfTest().SmokeHits(), hits + 1);

    game->ToggleSound();
    ASSERT_FALSE(game->Settings().sound);
    // Switching sound off cuts the effect still playing at once, with no frame in between.
    EXPECT_FALSE(game->Audio().Effects()->IsPlaying());
    for (const Case& k : cases)
        Raise(k.kind);
    EXPECT_FALSE(game->Audio().Effects()->IsPlaying());
    // Still the clip of the opponent's paddle contact raised before the switch: silent contacts do
    // not even change the last effect.
    EXPECT_EQ(game->Audio().LastEffect(), c.paddleClip);
}

TEST_F(VexoGameAudioTest, OneExplosionSoundsItsImplosionOnce)
{
    game->StartMatch();
    // Replaces the plain match with a campaign run, so the primary ability arms the explosive ball
    // here and not the curve.
    game->Match()->StartCampaign(101, Rules(), PreparationBonus::None, "blast-run");
    PlayUntilLaunched();
    // Four returns are enough to make the explosive ball available; the assertion below stops the
    // test if that no longer holds.
    for (int i = 0; i < 4; ++i)
        ReturnOnce();
    ASSERT_TRUE(game->Match()->ExplosiveBallEnabled());
    game->UsePrimaryAbility();
    const CampaignRun& run = *game->Match()->Campaign();
    ASSERT_EQ(run.ArmedPower(), PhasePower::BolaExplosiva);

    // Straight up into the lowest standing brick.
    const CampaignBrick* target = nullptr;
    // Picks the standing brick with the lowest bottom edge, so no other brick is in the way from
    // below. On a tie the first one found stays.
    for (const CampaignBrick& brick : run.Bricks())
        if (brick.health > 0 && (!target || brick.bounds.Bottom() < target->bounds.Bottom()))
            target = &brick;
    ASSERT_NE(target, nullptr);
    const float x = target->bounds.x + target->bounds.width * 0.5f;
    // Starts half a unit under the brick's middle. At 14 units per second the ball covers about
    // 0.23 units a frame, so 30 frames are ample.
    game->Match()->SetTestBall({ x, target->bounds.Bottom() - 0.5f }, { 0.0f, 14.0f });
    for (int i = 0; i < 30 && run.HitEffectSerial() == 0; ++i)
        Frames(1);
    ASSERT_EQ(run.HitEffect(), PhasePower::BolaExplosiva);
    ASSERT_EQ(run.HitEffectSerial(), 1);
    // The audio remembers the serial of the last special hit it sounded. While the run's serial
    // stays at 1, later brick contacts count as part of the same strike.
    EXPECT_EQ(game->Audio().LastSpecialBrickImpact(), 1);
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().explosiveBallImpactClip);
    EXPECT_EQ(game->Audio().LastEffect()->Name(), "ImplosaoCosmica");

    // Further brick contacts of the same strike get the plain brick sound.
    Raise(HitKind::Brick, { x, target->bounds.Bottom() });
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().powerClip);
    EXPECT_EQ(game->Audio().LastSpecialBrickImpact(), 1);
}

TEST_F(VexoGameAudioTest, AbilitiesShowTheirEffectsAndSoundTheirCues)
{
    game->StartMatch();
    PlayUntilLaunched();
    ArenaPresentation& arena = *game->Arena();
    game->UsePrimaryAbility();
    ASSERT_TRUE(game->Match()->CurveArmed());
    EXPECT_EQ(arena.FeedbackStats().preparations, 1);
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().powerClip);
    // The burst is already placed when the ability call returns; no frame has run since.
    EXPECT_EQ(arena.Abilities().Bursts()[0].root->Transform().LocalPosition().y, -5.35f);

    // The armed shot's return is the Burst launch: its own sound and the launch burst.
    ReturnOnce();
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().curveLaunchClip);
    EXPECT_EQ(arena.FeedbackStats().curveLaunches, 1);

    // Two more returns build up the energy asserted below before the shield is requested.
    ReturnOnce();
    ReturnOnce();
    ASSERT_GE(game->Match()->Energy(), 60.0f);
    game->ToggleReducedMotion();
    // Silences the returns' own sounds, so that a playing source further down can only come from
    // the shield.
    game->Audio().Effects()->Stop();
    game->RequestShield();
    EXPECT_GT(game->Match()->ShieldTime(), 0.0f);
    EXPECT_EQ(arena.FeedbackStats().shieldActivations, 1);
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().powerClip);
    EXPECT_TRUE(game->Audio().Effects()->IsPlaying());
    // Reduced motion: the barrier stands fully open in its first frame.
    Frames(1);
    EXPECT_FLOAT_EQ(arena.Abilities().BarrierRoot()->Transform().LocalScale().x, 1.0f);
}

TEST_F(VexoGameAudioTest, MatchMusicFadesPausesAndResumesWhereItLeftOff)
{
    ASSERT_TRUE(game->Audio().MenuMusic()->IsPlaying());
    game->StartMatch();
    // One second is more than the match music needs: at 0.5 per second it reaches 0.24 after 0.48
    // s.
    Frames(60);
    AudioSource& music = *game->Audio().MatchMusic();
    ASSERT_EQ(music.Clip(), game->Audio().Clips().normalMusic);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.24f);
    // The menu music faded out and stopped when the match began.
    EXPECT_FALSE(game->Audio().MenuMusic()->IsPlaying());
    EXPECT_EQ(game->Audio().MenuMusic()->Volume(), 0.0f);

    game->Pause(true);
    // After 0.25 s the volume has dropped by about 0.125, so the music is quieter but still
    // playing.
    Frames(15);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Volume(), 0.24f);
    Frames(15); // 0.24 at 0.5 per second is out after 0.48 s
    EXPECT_EQ(music.Volume(), 0.0f);
    // Paused, not stopped, because stopping would lose the position that the resume needs.
    EXPECT_TRUE(music.IsPaused());
    const int position = music.SamplePosition();
    Frames(30);
    EXPECT_EQ(music.SamplePosition(), position);

    game->Pause(false);
    Frames(2);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GE(music.SamplePosition(), position);
    // Two frames play about 2 x 368 samples and the third is slack. Together with the lower bound
    // this shows that the track went on from its place and neither restarted nor skipped.
    EXPECT_LT(music.SamplePosition(), position + 3 * 368);

    game->MainMenu();
    // 40 frames are about 0.67 s, longer than the fade. Going to the menu ends the track for good,
    // so it is not left paused.
    Frames(40);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused());
    EXPECT_TRUE(game->Audio().MenuMusic()->IsPlaying());
}

TEST_F(VexoGameAudioTest, MusicFollowsItsOwnSwitchNotTheEffectsOne)
{
    Frames(30);
    ASSERT_TRUE(game->Audio().MenuMusic()->IsPlaying());
    EXPECT_FLOAT_EQ(game->Audio().MenuMusic()->Volume(), 0.26f);
    // Turns off the effects only; the menu music has to survive it.
    game->ToggleSound();
    Frames(2);
    EXPECT_TRUE(game->Audio().MenuMusic()->IsPlaying());
    game->ToggleMusic();
    Frames(1);
    // The music switch takes effect within one frame, with no fade.
    EXPECT_FALSE(game->Audio().MenuMusic()->IsPlaying());
    EXPECT_EQ(game->Audio().MenuMusic()->Volume(), 0.0f);

    game->StartMatch();
    Frames(30);
    EXPECT_FALSE(game->Audio().MatchMusic()->IsPlaying());
    // The match began with music off, so switching it on has to start the track in the middle of
    // play.
    game->ToggleMusic();
    Frames(1);
    EXPECT_TRUE(game->Audio().MatchMusic()->IsPlaying());
    EXPECT_EQ(game->Audio().MatchMusic()->Clip(), game->Audio().Clips().normalMusic);
    game->ToggleMusic();
    Frames(1);
    EXPECT_FALSE(game->Audio().MatchMusic()->IsPlaying());
    EXPECT_EQ(game->Audio().MatchMusic()->Volume(), 0.0f);
}

TEST_F(VexoGameAudioTest, BossStageSwitchesToTheBossMusicAndStartsTheLaughTimer)
{
    game->StartMatch();
    // Lets the normal track reach its full volume first, so that the drop at the change of track
    // can be seen.
    Frames(60);
    ASSERT_EQ(game->Audio().MatchMusic()->Clip(), game->Audio().Clips().normalMusic);
    const int boss = FirstBossStage();
    ASSERT_GT(boss, 0);
    game->Match()->StartCampaign(boss, Rules(), PreparationBonus::None, "boss-run");
    ASSERT_NE(game->Match()->Campaign()->ThemedBoss(), nullptr);
    // The run was started on the match itself; the controller notices the boss in its next frame.
    Frames(1);
    AudioSource& music = *game->Audio().MatchMusic();
    EXPECT_EQ(music.Clip(), game->Audio().Clips().bossMusic);
    EXPECT_TRUE(music.IsPlaying());
    // The new track begins silent and has risen by one frame's step, 0.5 / 60, or about 0.0083.
    // Carrying over the old 0.24 would fail here.
    EXPECT_NEAR(music.Volume(), 0.5f / 60.0f, 1e-4f); // from 0
    Frames(60);
    // The boss track settles at 0.20, below the normal track's 0.24, and gets there in 0.4 s.
    EXPECT_FLOAT_EQ(music.Volume(), 0.20f);

    // A new run draws the first laugh 5 to 10 s away; it counts down only while the ball plays.
    const float delay = game->Audio().BossLaughDelay();
    // A second below the smallest draw, which leaves room for any countdown during the frames
    // above.
    EXPECT_GE(delay, 4.0f);
    EXPECT_LE(delay, 10.0f);
    PlayUntilLaunched();
    const float before = game->Audio().BossLaughDelay();
    Frames(30);
    // 30 frames of play take 0.5 s off the delay.
    EXPECT_NEAR(game->Audio().BossLaughDelay(), before - 0.5f, 1e-3f);
    game->ToggleSound();
    Frames(30);
    // With sound off the timer stands still, so the value is the same as before these 30 frames.
    EXPECT_NEAR(game->Audio().BossLaughDelay(), before - 0.5f, 1e-3f);
    EXPECT_FALSE(game->Audio().BossLaughAudio()->IsPlaying());
}

TEST_F(VexoGameAudioTest, CollisionsPulseOnlyWhileTheWindowHasTheFocus)
{
    // The shield has a pulse of its own, while paddle and wall share one. The recorded pulses
    // below show the two as ContextClick and KeyboardPress.
    EXPECT_EQ(CollisionHaptics::Feedback(HitKind::Shield), 6);
    EXPECT_EQ(CollisionHaptics::Feedback(HitKind::Paddle), 3);
    EXPECT_EQ(CollisionHaptics::Feedback(HitKind::Wall), 3);

    // Ball collisions have their own event, separate from the impacts that play sounds, and no
    // match has to be started for it.
    game->Match()->BallCollision.Raise(HitKind::Shield);
    game->Match()->BallCollision.Raise(HitKind::Wall);
    ASSERT_EQ(engine::Haptics::Pulses().size(), 2u);
    EXPECT_EQ(engine::Haptics::Pulses()[0].Feedback, engine::Haptics::ContextClick);
    EXPECT_EQ(engine::Haptics::Pulses()[1].Feedback, engine::Haptics::KeyboardPress);

    // The window's focus reaches the haptics through the application's SDL events.
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app->SdlEvent.Raise(e);
    game->Match()->BallCollision.Raise(HitKind::Paddle);
    EXPECT_EQ(engine::Haptics::Pulses().size(), 2u);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    app->SdlEvent.Raise(e);
    game->Match()->BallCollision.Raise(HitKind::Paddle);
    // Three and not four: the contact made without focus was dropped, not held back until the
    // focus returned.
    EXPECT_EQ(engine::Haptics::Pulses().size(), 3u);
}

namespace {

// The game as it starts outside self-test mode: the studio opening, then the logo opening.
class OpeningAudioTest : public VexoGameAudioTest {
protected:
    // The flag is cleared first because the base SetUp reads it. Tests then begin one frame into
    // the studio opening.
    void SetUp() override
    {
        skipOpening = false;
        VexoGameAudioTest::SetUp();
    }
};

} // namespace

TEST_F(OpeningAudioTest, MenuMusicWaitsForTheStudioOpeningAndStaysLowUnderTheLogo)
{
    GameHud& hud = *game->Hud();
    ASSERT_TRUE(hud.Opening().StudioIntroActive());
    // Two seconds in, the studio opening is still running and must still be without music.
    Frames(120);
    EXPECT_TRUE(hud.Opening().StudioIntroActive());
    EXPECT_FALSE(game->Audio().MenuMusic()->IsPlaying());
    ASSERT_TRUE(FramesUntilDone([&] { return !hud.Opening().StudioIntroActive(); }, 400));
    Frames(30);
    ASSERT_TRUE(hud.Opening().TrajectoryIntroActive());
    EXPECT_TRUE(game->Audio().MenuMusic()->IsPlaying());
    // While the logo opening plays, the menu music is held to 0.12, under half its usual 0.26; the
    // small margin is for float rounding.
    EXPECT_LE(game->Audio().MenuMusic()->Volume(), 0.12f + 1e-5f);
    // Waits for the logo and for its last sound, since the menu music may rise to full volume only
    // after both.
    ASSERT_TRUE(
        FramesUntilDone([&] { return hud.Opening().LogoSettled() && !game->Audio().IntroAudio()->IsPlaying(); }, 600));
    Frames(60);
    EXPECT_FLOAT_EQ(game->Audio().MenuMusic()->Volume(), 0.26f);
}

TEST_F(OpeningAudioTest, EachLogoCuePlaysItsClipOnTheOpeningSource)
{
    GameHud& hud = *game->Hud();
    hud.Opening().StopStudioIntro();
    // Notes with each cue whether the opening source was playing at that moment, which could not
    // be told afterwards.
    std::vector<std::pair<GameHud::LogoCue, bool>> heard;
    hud.Opening().TrajectoryCue.Subscribe(
        [&](GameHud::LogoCue cue) { heard.emplace_back(cue, game->Audio().IntroAudio()->IsPlaying()); });
    hud.Opening().ReplayTrajectoryIntro();
    ASSERT_TRUE(FramesUntilDone([&] { return hud.Opening().LogoSettled(); }, 400));
    // The game's own handler ran first, so the source plays at each sounding cue.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0], std::make_pair(GameHud::LogoCue::Interrupt, false));
    EXPECT_EQ(heard[1], std::make_pair(GameHud::LogoCue::Flight, true));
    EXPECT_EQ(heard[2], std::make_pair(GameHud::LogoCue::Bounce, true));
    EXPECT_EQ(heard[3], std::make_pair(GameHud::LogoCue::Bounce, true));
    EXPECT_EQ(heard[4], std::make_pair(GameHud::LogoCue::Burst, true));

    // A replay cuts the burst still sounding; with sound off the cues stay silent.
    hud.Opening().ReplayTrajectoryIntro();
    // The replay silences the source within the call, so no frame is needed before checking.
    EXPECT_FALSE(game->Audio().IntroAudio()->IsPlaying());
    game->ToggleSound();
    // Drops the interrupt cue that the replay has just raised. That leaves four for the rest of
    // the opening: the flight, two bounces and the burst.
    heard.clear();
    ASSERT_TRUE(FramesUntilDone([&] { return hud.Opening().LogoSettled(); }, 400));
    ASSERT_EQ(heard.size(), 4u);
    for (const auto& [cue, playing] : heard)
        EXPECT_FALSE(playing) << int(cue);
}
