/*
 * Checks the arena's presentation by calling it as the game would and reading back scene objects,
 * materials, pools and the camera. Settings such as the arena, the ball skin and the paddle are
 * applied at once, while a hit starts feedback that later frames move on and let fade. Sparks and
 * ripples come from fixed pools, so several tests compare object counts before and after. Camera
 * tests take their expected numbers from ResponsiveLayout for the current headless screen size,
 * which therefore has to be set before the layout is asked. The last part starts campaign stages
 * and checks which of them show the machine's paddle and open the border's exit.
 */
#include "PresentationFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/BallVisual.h"
#include "presentation/PaddleVisual.h"
#include "presentation/ResponsiveLayout.h"

#include <cmath>
#include <stdexcept>

namespace {

using ArenaPresentationTest = PresentationFixture;

glm::vec4 SparkColor(const ArenaPresentation::Spark& spark)
{
    // Each spark's colour sits in its renderer's property block and not in the material, so sparks
    // of different hits can differ.
    return spark.node->GetComponent<engine::MeshRenderer>()->PropertyBlock().GetColor("_BaseColor");
}

TEST_F(ArenaPresentationTest, ConstructBuildsTheNamedScene)
{
    // Exactly one of each: a count of 0 means a part was not built, and 2 means it was built
    // twice.
    for (const char* name : { "Arena Camera", "Soft studio lighting", "Arena bloom", "Generated environment artwork",
             "Playing surface", "Center court", "Player paddle models", "Machine paddle", "Ball visual and effect pool",
             "Special shot arena atmosphere" })
        EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_EQ(CountNamed("Grid vertical"), 9);
    EXPECT_EQ(CountNamed("Grid horizontal"), 13);
    EXPECT_EQ(CountNamed("Center dash"), 9);
    EXPECT_EQ(CountNamed("Impact spark"), ArenaPresentation::SparkCount);
    EXPECT_EQ(CountNamed("Impact wave"), ArenaPresentation::RippleCount);
    EXPECT_EQ(CountNamed("Titanium chassis"), 1);
    EXPECT_EQ(CountNamed("End cap"), 2);
    EXPECT_EQ(CountNamed("Nexus sculpted border"), 1);
    EXPECT_EQ(CountNamed("PrismaBoreal sculpted border"), 1);
    // One sculpted border for each of the 16 arenas, all built up front; choosing an arena only
    // switches between them.
    EXPECT_EQ(arena->BorderObjectCount(), 16);

    engine::Camera* camera = arena->GameCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(camera->Object().Name(), "Arena Camera");
    EXPECT_FLOAT_EQ(camera->NearClip(), 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClip(), 60.0f);
    EXPECT_TRUE(camera->PostProcessing());
    EXPECT_EQ(camera->Antialiasing(), engine::Antialiasing::FastApproximate);
    EXPECT_EQ(camera->BackgroundColor(), glm::vec4(0.018f, 0.029f, 0.057f, 1.0f));

    auto* volume = engine::PostProcessVolume::For(scene);
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->Profile().Bloom.Intensity, 0.7f);
    EXPECT_FLOAT_EQ(volume->Profile().Bloom.Threshold, 0.85f);
    EXPECT_FLOAT_EQ(volume->Profile().Bloom.Scatter, 0.55f);
    EXPECT_FLOAT_EQ(volume->Profile().Vignette.Intensity, 0.19f);
    EXPECT_FLOAT_EQ(volume->Profile().Vignette.Smoothness, 0.6f);
    auto* light = engine::Light::For(scene);
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.1f);
    EXPECT_EQ(engine::RenderSettings::AmbientLight(), glm::vec4(0.26f, 0.32f, 0.42f, 1.0f));

    EXPECT_EQ(arena->ActiveArenaIndex(), 0);
    EXPECT_EQ(arena->Skin(), ArenaPresentation::Cyan);
    // Building twice does not build a second scene.
    const size_t objects = scene.ObjectCount();
    // The fixture's arena already has its scene, so this second call must leave the object count
    // as it was.
    arena->Construct();
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(ArenaPresentationTest, GameCameraFitsTheReferencePhone)
{
    const auto fit = ResponsiveLayout::ForArena(0);
    engine::Camera* camera = arena->GameCamera();
    // The orthographic size is half the visible height in world units: units per pixel times the
    // screen's 1920 rows, divided by two.
    EXPECT_NEAR(camera->OrthographicSize(), fit.WorldUnitsPerPixel.y * 1920.0f / 2.0f, 1e-5f);
    EXPECT_NEAR(camera->Transform().Position().y, fit.CameraCenter.y, 1e-5f);
    EXPECT_FLOAT_EQ(camera->Transform().Position().z, -24.0f);
    EXPECT_NO_THROW(arena->ValidateFraming());
}

TEST_F(ArenaPresentationTest, ApplyArenaSetsTheThemeOnTheCourt)
{
    // Holds the index asked for and the index expected after clamping, with the brightness of the
    // backdrop and the surface. A negative backdrop marks the arena whose backdrop is tinted
    // instead of evenly grey.
    struct Case {
        int requested, applied;
        float backdrop, surface;
        bool grid;
    };
    // The first and last rows ask for arenas outside the catalogue: -3 ends at 0 and 99 at 15.
    const Case cases[] = {
        { -3, 0, 0.48f, 0.64f, true },
        { 0, 0, 0.48f, 0.64f, true },
        { 1, 1, 0.48f, 0.78f, false },
        { 2, 2, 0.48f, 0.64f, false },
        { 3, 3, 0.85f, 0.86f, false },
        { 4, 4, 0.85f, 0.86f, false }, // QuietPlace
        { 7, 7, 0.86f, 1.0f, false },
        { 12, 12, -1.0f, 0.64f, false },
        { 99, 15, 0.48f, 0.64f, false },
    };
    // The arenas are applied one after another to the same scene, so each row also proves that the
    // row before left nothing behind. The ring flattened for arena 2, for example, must be round
    // again for arena 3.
    for (const auto& c : cases) {
        arena->ApplyArena(c.requested);
        EXPECT_EQ(arena->ActiveArenaIndex(), c.applied) << c.requested;
        const ArenaTheme& theme = ArenaCatalog::Get(c.applied);
        const glm::vec4 backdrop = arena->BackdropMaterial()->GetColor("_BaseColor");
        if (c.backdrop < 0.0f)
            EXPECT_EQ(backdrop, glm::vec4(0.33f, 0.43f, 0.7f, 1.0f));
        else
            EXPECT_EQ(backdrop, glm::vec4(c.backdrop)) << c.requested;
        EXPECT_EQ(arena->SurfaceMaterial()->GetColor("_BaseColor"), glm::vec4(c.surface)) << c.requested;
        EXPECT_EQ(arena->GridMaterial()->GetColor("_BaseColor"), theme.Grid);
        for (auto* line : arena->GridObjects())
            EXPECT_EQ(line->ActiveSelf(), c.grid);
        const glm::vec3 ring = arena->CenterRing()->Transform().LocalScale();
        // Arena 2 alone flattens the centre ring, to twice as wide as high.
        EXPECT_EQ(ring, c.applied == 2 ? glm::vec3(1.4f, 0.7f, 1.0f) : glm::vec3(1.0f));
        EXPECT_EQ(arena->CenterRing()->GetComponent<engine::LineRenderer>()->GetMaterial()->GetColor("_BaseColor"),
            theme.Grid * 1.1f);
        EXPECT_EQ(arena->Border().Selected(), c.applied);
        // Exactly one border frame may be active, so the frame of the previous arena must have
        // been switched off.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(arena->Border().Frame(i)->ActiveSelf(), i == c.applied);

        auto artwork = engine::Texture2D::Load(theme.ArtworkPath());
        ASSERT_NE(artwork, nullptr) << theme.ArtworkPath();
        // Compares the texture objects, not their pictures: loading the same path again has to
        // give the same texture.
        EXPECT_EQ(arena->BackdropMaterial()->GetTexture("_BaseMap"), artwork);
        auto surface = arena->SurfaceMaterial()->GetTexture("_BaseMap");
        // An arena either brings a picture of its own for the surface, shown whole, or shares the
        // backdrop's artwork and shows just a section of it.
        if (theme.HasIndependentSurface) {
            EXPECT_EQ(surface, engine::Texture2D::Load("Surfaces/" + std::string(theme.Id)));
            EXPECT_EQ(arena->SurfaceMaterial()->GetTextureScale("_BaseMap"), glm::vec2(1.0f));
        } else {
            EXPECT_EQ(surface, artwork);
            // The surface samples the part of the backdrop that lies behind it.
            const glm::vec3 s = arena->Backdrop()->Transform().LocalScale();
            // The playing surface is 8.8 by 13.4 units, so its share of the backdrop's width and
            // height is the texture scale. A larger backdrop gives a smaller section.
            EXPECT_NEAR(arena->SurfaceMaterial()->GetTextureScale("_BaseMap").x, 8.8f / s.x, 1e-5f);
            EXPECT_NEAR(arena->SurfaceMaterial()->GetTextureScale("_BaseMap").y, 13.4f / s.y, 1e-5f);
        }
        EXPECT_NO_THROW(arena->ValidateFraming()) << c.requested;
    }
}

TEST_F(ArenaPresentationTest, SkinAndPaddleReachTheirMaterials)
{
    // One call has to reach the skin colour, the chosen index, the core material and the trail
    // material.
    arena->SetSkin(5);
    EXPECT_EQ(arena->Skin(), BallCatalog::Get(5).Accent);
    EXPECT_EQ(arena->SelectedBall(), 5);
    EXPECT_FLOAT_EQ(arena->Ball().CoreMaterial()->GetFloat("_Style"), 5.0f);
    EXPECT_EQ(arena->Ball().CoreMaterial()->GetColor("_Accent"), BallCatalog::Get(5).Accent);
    EXPECT_EQ(arena->Ball().CoreMaterial()->GetVector("_ArtCircle"), BallCatalog::Get(5).ArtworkCircle);
    EXPECT_EQ(arena->Ball().CoreMaterial()->GetTexture("_BaseMap"), engine::Texture2D::Load("Balls/AreiasDeRa"));
    EXPECT_FLOAT_EQ(arena->Ball().TrailMaterial()->GetFloat("_Mode"), 1.0f);
    // The atmosphere keeps the default ball's look.
    EXPECT_FLOAT_EQ(arena->Ball().FieldMaterial()->GetFloat("_Style"), 0.0f);
    EXPECT_EQ(arena->Ball().FieldMaterial()->GetColor("_Accent"), BallCatalog::Get(0).Accent);

    // Too high an index ends at the last ball, 15, and the accent must come from that same clamped
    // entry.
    arena->SetSkin(40);
    EXPECT_EQ(arena->SelectedBall(), 15);
    EXPECT_EQ(arena->Skin(), BallCatalog::Get(15).Accent);

    arena->EquipPaddle(2);
    EXPECT_EQ(arena->SelectedPaddle(), 2);
    const auto& model = arena->Paddles().ModelAt(2);
    ASSERT_EQ(model.materials.size(), 3u);
    // A paddle model is drawn with several materials, and each of them needs the model number and
    // the charge colour.
    for (const auto& m : model.materials) {
        EXPECT_FLOAT_EQ(m->GetFloat("_Model"), 2.0f);
        EXPECT_EQ(m->GetColor("_ChargeColor"), ArenaPresentation::CurveColor);
    }
    EXPECT_TRUE(model.root->ActiveSelf());
    // Paddle 0 was the one equipped before, so it has to be hidden when paddle 2 is shown.
    EXPECT_FALSE(arena->Paddles().ModelAt(0).root->ActiveSelf());
}

TEST_F(ArenaPresentationTest, HitFeedbackByKind)
{
    // One hit and the feedback expected from it. The ripple flag says whether the ripple can be
    // seen; a ripple is started either way.
    struct Case {
        const char* what;
        HitKind kind;
        bool isPlayer, reduced, curve;
        int sparks;
        bool ripple;
        float shake;
        float pulse;
        glm::vec4 color;
    };
    const glm::vec4 paddleAccent = PaddleCatalog::Get(0).Accent;
    // A paddle or goal hit takes its side's colour: the player's paddle accent, or amber for the
    // machine. Wall and shield hits are cyan, and a curve launch has its own colour. Reduced
    // effects cut the sparks to 3 and the shake to none, but a reduced paddle hit still pulses.
    const Case cases[] = {
        { "player paddle", HitKind::Paddle, true, false, false, 18, true, 0.045f, 1.0f, paddleAccent },
        { "machine paddle", HitKind::Paddle, false, false, false, 18, true, 0.045f, 1.0f, ArenaPresentation::Amber },
        { "wall", HitKind::Wall, true, false, false, 7, true, 0.0f, 0.0f, ArenaPresentation::Cyan },
        { "shield", HitKind::Shield, true, false, false, 18, true, 0.23f, 1.0f, ArenaPresentation::Cyan },
        { "goal", HitKind::Goal, false, false, false, 26, true, 0.0f, 0.0f, ArenaPresentation::Amber },
        { "reduced goal", HitKind::Goal, true, true, false, 3, false, 0.0f, 0.0f, paddleAccent },
        { "curve launch", HitKind::Paddle, true, false, true, 6, true, 0.11f, 1.0f, ArenaPresentation::CurveColor },
        { "reduced paddle", HitKind::Paddle, true, true, false, 3, false, 0.0f, 1.0f, paddleAccent },
    };
    for (const auto& c : cases) {
        // Empties the pools, so that spark 0 and ripple 0 belong to the hit of this row. The two
        // counters read next are kept across the reset and are compared by their growth.
        arena->ResetFeedback();
        const int ballImpacts = arena->BallImpacts();
        const int bursts = arena->AmbientBursts();
        arena->Hit(c.kind, { 1.0f, -5.2f }, c.isPlayer, c.reduced, c.curve);
        EXPECT_EQ(arena->LiveSparks(), c.sparks) << c.what;
        // Shown and running are counted apart: a reduced hit starts a ripple's life but keeps its
        // line hidden, which gives 0 shown and 1 running.
        int shownRipples = 0, runningRipples = 0;
        for (const auto& r : arena->Ripples()) {
            shownRipples += r.line->Object().ActiveSelf() ? 1 : 0;
            runningRipples += r.life > 0.0f ? 1 : 0;
        }
        EXPECT_EQ(shownRipples, c.ripple ? 1 : 0) << c.what;
        EXPECT_EQ(runningRipples, 1) << c.what;
        EXPECT_FLOAT_EQ(arena->ShakeStrength(), c.shake) << c.what;
        EXPECT_FLOAT_EQ(arena->Pulse(), c.pulse) << c.what;
        // Sparks carry twice the hit's colour and ripples one and a half times, alpha included,
        // because the whole vector is scaled.
        EXPECT_EQ(SparkColor(arena->Sparks()[0]), 2.0f * c.color) << c.what;
        EXPECT_EQ(arena->Ripples()[0].color, 1.5f * c.color) << c.what;
        // A goal does not count as an impact on the ball; the other kinds do.
        EXPECT_EQ(arena->BallImpacts(), ballImpacts + (c.kind == HitKind::Goal ? 0 : 1)) << c.what;
        // The atmosphere flash has a cooldown; the first curve launch of the table shows it.
        EXPECT_EQ(arena->AmbientBursts(), bursts + (c.curve ? 1 : 0)) << c.what;
    }
}

TEST_F(ArenaPresentationTest, SparkAndRipplePoolsAreReusedNeverGrown)
{
    const size_t objects = scene.ObjectCount();
    // Twenty goals ask for 20 * 26 = 520 sparks and 20 ripples with no frame in between, so
    // nothing can burn out and both pools are filled to the end.
    for (int i = 0; i < 20; ++i)
        arena->Hit(HitKind::Goal, { 0.0f, 6.6f }, false, false, false);
    EXPECT_EQ(arena->LiveSparks(), ArenaPresentation::SparkCount);
    int running = 0;
    for (const auto& r : arena->Ripples())
        running += r.life > 0.0f ? 1 : 0;
    EXPECT_EQ(running, ArenaPresentation::RippleCount);
    // The count was taken before the first hit, so one object created on demand would already show
    // here.
    EXPECT_EQ(scene.ObjectCount(), objects);

    // Sparks placed at a clamped height; once they burn out they are free again.
    for (const auto& spark : arena->Sparks())
        EXPECT_FLOAT_EQ(spark.node->Transform().LocalPosition().y, 6.5f);
    // Long enough for the sparks and ripples to burn out; the hit after the checks then finds free
    // sparks again.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(arena->LiveSparks(), 0);
    for (const auto& spark : arena->Sparks())
        EXPECT_FALSE(spark.node->ActiveSelf());
    for (const auto& r : arena->Ripples())
        EXPECT_FALSE(r.line->Object().ActiveSelf());
    arena->Hit(HitKind::Wall, { 4.4f, 0.0f }, true, false, false);
    // Exactly the 7 sparks of a wall hit, so none of the earlier ones is still counted as alive.
    EXPECT_EQ(arena->LiveSparks(), 7);
}

TEST_F(ArenaPresentationTest, SparksFlyOutwardAndShrink)
{
    arena->Hit(HitKind::Paddle, { 0.0f, 0.0f }, true, false, false);
    const auto& spark = arena->Sparks()[0];
    // A copy, because the spark is held by reference and the next frame slows it down.
    const glm::vec3 v0 = spark.velocity;
    EXPECT_GE(glm::length(v0), 1.3f - 1e-4f);
    EXPECT_LE(glm::length(v0), 4.5f + 1e-4f);
    // The long axis points along the flight.
    const float angle = std::atan2(v0.y, v0.x) * 180.0f / 3.14159265f - 90.0f;
    // Compared through cosine and sine, since an angle can be read back a full turn away: -10 and
    // 350 degrees are the same direction. The 90 degrees taken off above are there because the
    // spark's long axis is its y axis.
    const float z = spark.node->Transform().LocalEulerAngles().z;
    EXPECT_NEAR(std::cos(z * 3.14159265f / 180.0f), std::cos(angle * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(std::sin(z * 3.14159265f / 180.0f), std::sin(angle * 3.14159265f / 180.0f), 1e-4f);
    Frame(0.05f);
    // The spark moves with its old velocity first and is slowed afterwards. Slowing it first would
    // make this distance too short.
    EXPECT_NEAR(spark.node->Transform().LocalPosition().x, v0.x * 0.05f, 1e-5f);
    // The speed falls by exp(-3 * dt): after 0.05 s the factor is exp(-0.15), about 0.86.
    EXPECT_NEAR(glm::length(spark.velocity), glm::length(v0) * std::exp(-0.15f), 1e-4f);
    // The length follows the share of life left, from 0.17 for a fresh spark down to 0.015 at its
    // end.
    const float expectedY = 0.015f + 0.155f * (spark.life / spark.max);
    EXPECT_NEAR(spark.node->Transform().LocalScale().y, expectedY, 1e-5f);
}

TEST_F(ArenaPresentationTest, PausedPresentationStandsStill)
{
    match.Start(0.5f);
    arena->Hit(HitKind::Shield, { 0.0f, -5.0f }, true, false, false);
    // One running frame first, so that the values kept below come from the middle of the effects
    // and not from their start.
    Frame();
    const float life = arena->Sparks()[0].life;
    const float rippleLife = arena->Ripples()[0].life;
    const float shake = arena->ShakeStrength();
    const float pulse = arena->Pulse();
    const float time = arena->PresentationTime();
    const glm::vec3 camera = arena->GameCamera()->Transform().Position();
    // The last argument pauses the presentation. The frames still carry a time step, and none of
    // it may reach the effects.
    for (int i = 0; i < 10; ++i)
        Frame(1.0f / 60.0f, true, false, true);
    EXPECT_FLOAT_EQ(arena->Sparks()[0].life, life);
    EXPECT_FLOAT_EQ(arena->Ripples()[0].life, rippleLife);
    EXPECT_FLOAT_EQ(arena->ShakeStrength(), shake);
    EXPECT_FLOAT_EQ(arena->Pulse(), pulse);
    EXPECT_FLOAT_EQ(arena->PresentationTime(), time);
    // The shake is still above zero here. The camera holds its place because its offset depends on
    // the shake and the presentation time, and both stand still.
    EXPECT_EQ(arena->GameCamera()->Transform().Position(), camera);
    Frame();
    // The effects go on from where they stopped, so pausing neither ended nor restarted them.
    EXPECT_LT(arena->Sparks()[0].life, life);
    EXPECT_LT(arena->ShakeStrength(), shake);
}

TEST_F(ArenaPresentationTest, CameraShakeDecaysAndReducedMotionKeepsTheCameraStill)
{
    const glm::vec2 center = ResponsiveLayout::ForArena(0).CameraCenter;
    arena->Hit(HitKind::Shield, { 0.0f, -5.0f }, true, false, false);
    Frame(0.1f);
    // The shake falls evenly by 0.8 per second: 0.1 s takes 0.08 from the shield hit's 0.23 and
    // leaves 0.15.
    EXPECT_NEAR(arena->ShakeStrength(), 0.23f - 0.08f, 1e-5f);
    const float s = arena->ShakeStrength();
    const float t = arena->PresentationTime();
    const glm::vec3 p = arena->GameCamera()->Transform().Position();
    // The offset is the shake left after this frame, times a sine in x and a cosine in y of
    // different speeds. Strength and time therefore have to be read after the frame.
    EXPECT_NEAR(p.x, center.x + s * std::sin(83.0f * t), 1e-5f);
    EXPECT_NEAR(p.y, center.y + s * std::cos(67.0f * t), 1e-5f);

    // With reduced motion the camera goes to the exact centre even though the shake from the hit
    // has not yet run out.
    Frame(0.1f, true, true);
    const glm::vec3 still = arena->GameCamera()->Transform().Position();
    EXPECT_NEAR(still.x, center.x, 1e-6f);
    EXPECT_NEAR(still.y, center.y, 1e-6f);

    // A full second of frames is more than the remaining shake needs, and the strength must stop
    // at zero instead of going below it.
    for (int i = 0; i < 10; ++i)
        Frame(0.1f);
    EXPECT_FLOAT_EQ(arena->ShakeStrength(), 0.0f);
}

TEST_F(ArenaPresentationTest, PaddlesFollowTheMatchAndPulseOnHits)
{
    match.Start(0.5f);
    for (int i = 0; i < 30; ++i) {
        // Steers towards x = 2 for half a second. Within each step the match moves first and the
        // frame is drawn last, so the paddles show the state of that same step.
        match.MovePlayer(2.0f, 1.0f / 60.0f);
        match.Tick(1.0f / 60.0f);
        Frame();
    }
    EXPECT_NEAR(arena->PlayerRoot()->Transform().LocalPosition().x, match.PlayerX(), 1e-6f);
    EXPECT_FLOAT_EQ(arena->PlayerRoot()->Transform().LocalPosition().y, -5.35f);
    EXPECT_NEAR(arena->Opponent()->Transform().LocalPosition().x, match.OpponentX(), 1e-6f);
    EXPECT_FLOAT_EQ(arena->Opponent()->Transform().LocalPosition().y, 5.35f);
    // The paddle model is 0.9 wide from centre to edge at scale 1, so dividing the match's half
    // width by 0.9 makes the drawn paddle as wide as the one that hits the ball.
    EXPECT_NEAR(arena->PlayerRoot()->Transform().LocalScale().x, match.PlayerHalfWidth() / 0.9f, 1e-6f);

    arena->Hit(HitKind::Paddle, { match.PlayerX(), -5.2f }, true, false, false);
    EXPECT_FLOAT_EQ(arena->Paddles().Impact(), 1.0f);
    Frame(0.1f);
    // The pulse falls by 5 per second, so 0.1 s takes it from 1 to 0.5.
    EXPECT_NEAR(arena->Pulse(), 0.5f, 1e-5f);
    // At half pulse the machine's paddle is 11 % taller, though it was the player's paddle that
    // was hit.
    EXPECT_NEAR(arena->Opponent()->Transform().LocalScale().y, 1.11f, 1e-5f);
    // The same half pulse makes the player's paddle 2.5 % wider, on top of the width taken from
    // the match.
    EXPECT_NEAR(arena->PlayerRoot()->Transform().LocalScale().x, match.PlayerHalfWidth() * 1.025f / 0.9f, 1e-5f);
}

TEST_F(ArenaPresentationTest, ResetFeedbackClearsEveryTransient)
{
    // A wall hit with the curve flag and then a shield hit, so that sparks, ripples, shake, pulse
    // and ability bursts are running before the reset.
    arena->Hit(HitKind::Wall, { 4.4f, 2.0f }, true, false, true);
    arena->Hit(HitKind::Shield, { 0.0f, -5.0f }, true, false, false);
    EXPECT_TRUE(arena->HasTransientFeedback());
    arena->ResetFeedback();
    EXPECT_FALSE(arena->HasTransientFeedback());
    EXPECT_EQ(arena->LiveSparks(), 0);
    EXPECT_FLOAT_EQ(arena->ShakeStrength(), 0.0f);
    EXPECT_FLOAT_EQ(arena->Pulse(), 0.0f);
    for (const auto& r : arena->Ripples()) {
        // Life and visibility are both checked: a ripple can be running while its line is hidden.
        EXPECT_FLOAT_EQ(r.life, 0.0f);
        EXPECT_FALSE(r.line->Object().ActiveSelf());
    }
    // Counters only grow.
    EXPECT_EQ(arena->BorderWallImpacts(), 1);
}

TEST_F(ArenaPresentationTest, RefitsWhenTheScreenChanges)
{
    Frame();
    // Read on the fixture's own screen, 1920 pixels high, for comparison with the landscape
    // window.
    const float before = arena->GameCamera()->OrthographicSize();
    // Only the screen size changes here. The next frame has to notice it and fit the camera anew
    // without being told.
    engine::Screen::SetHeadlessSize(1280, 720);
    Frame();
    const auto fit = ResponsiveLayout::ForArena(0);
    EXPECT_NEAR(arena->GameCamera()->OrthographicSize(), fit.WorldUnitsPerPixel.y * 720.0f / 2.0f, 1e-5f);
    // The court keeps its height in world units; the camera's aspect follows the window.
    EXPECT_NEAR(arena->GameCamera()->OrthographicSize(), before, 1e-3f);
    EXPECT_NEAR(arena->GameCamera()->Aspect(), 1280.0f / 720.0f, 1e-5f);
    EXPECT_NEAR(arena->GameCamera()->Transform().Position().y, fit.CameraCenter.y, 1e-5f);
    EXPECT_NO_THROW(arena->ValidateFraming());
    // A tall phone stretches the court: the camera's aspect is set apart from the screen's.
    engine::Screen::SetHeadlessSize(1080, 2400);
    Frame();
    const auto tall = ResponsiveLayout::ForArena(0);
    // Makes sure that this screen really is a stretched case; with equal units in x and y the
    // aspect check below would prove nothing new.
    EXPECT_NE(tall.WorldUnitsPerPixel.x, tall.WorldUnitsPerPixel.y);
    // The aspect is the visible world width over the visible world height: units per pixel in x
    // times 1080 columns, divided by twice the orthographic size.
    EXPECT_NEAR(arena->GameCamera()->Aspect(),
        tall.WorldUnitsPerPixel.x * 1080.0f / (2.0f * arena->GameCamera()->OrthographicSize()), 1e-5f);
    EXPECT_NO_THROW(arena->ValidateFraming());
}

TEST_F(ArenaPresentationTest, FramingCheckCatchesACourtOutsideThePlayArea)
{
    // A size of 4 shows just 8 units of height, while the playing surface alone is 13.4 high, so
    // the court's frame cannot fit.
    arena->GameCamera()->SetOrthographicSize(4.0f);
    try {
        arena->ValidateFraming();
        // FAIL returns from the test instead of throwing, so the catch below does not swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message. The measured numbers after the bracket are left open.
        EXPECT_EQ(std::string(e.what()).rfind("Arena frame is outside reserved play area: (", 0), 0u) << e.what();
    }
}

TEST_F(ArenaPresentationTest, VitrinePreviewIsMadeOnceAndFramesTheArena)
{
    // Until the vitrine has been opened there is nothing to check, which is a logic error, and
    // closing it returns null without creating a camera or a texture.
    EXPECT_THROW(arena->ValidateVitrineFraming(), std::logic_error);
    EXPECT_EQ(arena->SetVitrinePreview(false), nullptr);
    arena->ApplyArena(12);
    auto texture = arena->SetVitrinePreview(true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Collection arena preview");
    EXPECT_EQ(texture->Width(), 768);
    EXPECT_EQ(texture->Height(), 768);
    // Opening it again while it is open returns the texture already made.
    EXPECT_EQ(arena->SetVitrinePreview(true), texture);
    EXPECT_EQ(CountNamed("Vitrine camera"), 1);
    EXPECT_FLOAT_EQ(arena->VitrineCamera()->OrthographicSize(), 11.35f);
    EXPECT_FLOAT_EQ(arena->VitrineCamera()->Aspect(), 1.0f);
    EXPECT_TRUE(arena->VitrineCamera()->PostProcessing());
    const glm::vec3 backdrop = arena->Backdrop()->Transform().LocalScale();
    // The preview is square and shows 2 * 11.35 = 22.7 units each way. The backdrop fills that
    // width exactly and is one and a half times as high, 34.05.
    EXPECT_NEAR(backdrop.x, 22.7f, 1e-4f);
    EXPECT_NEAR(backdrop.y, 34.05f, 1e-4f);
    EXPECT_NO_THROW(arena->ValidateVitrineFraming());
    // The arena can change while the vitrine is open, and the preview camera must take the new
    // arena's size at once.
    arena->ApplyArena(7);
    EXPECT_FLOAT_EQ(arena->VitrineCamera()->OrthographicSize(), 9.6f);
    EXPECT_NO_THROW(arena->ValidateVitrineFraming());

    // Both paddles hide while the vitrine is shown.
    Frame();
    EXPECT_FALSE(arena->PlayerRoot()->ActiveSelf());
    EXPECT_FALSE(arena->Opponent()->ActiveSelf());

    // Closing gives back the same texture and switches the camera off without removing it, so the
    // next opening can use both again.
    EXPECT_EQ(arena->SetVitrinePreview(false), texture);
    EXPECT_FALSE(arena->VitrineCamera()->Enabled());
    EXPECT_THROW(arena->ValidateVitrineFraming(), std::logic_error);
    // The paddles return with a frame, not with the call that closes the vitrine.
    Frame();
    EXPECT_TRUE(arena->PlayerRoot()->ActiveSelf());
    const auto fit = ResponsiveLayout::ForArena(7);
    // The backdrop was resized for the preview and has to be back where the game's layout for
    // arena 7 puts it.
    EXPECT_NEAR(arena->Backdrop()->Transform().LocalPosition().y, fit.BackgroundCenter.y, 1e-5f);
    EXPECT_EQ(CountNamed("Vitrine camera"), 1);
}

} // namespace

namespace {

using CampaignCourtTest = PresentationFixture;

TEST_F(CampaignCourtTest, StagesShowTheMachineOnlyOnPlainBossStagesAndOpenTheReactorExit)
{
    // Stages count from 1, so 0 stands for not found yet. The search keeps the test free of fixed
    // stage numbers and ends once both kinds have turned up.
    int reactor = 0, plain = 0;
    for (int stage = 1; stage <= 200 && (!reactor || !plain); ++stage) {
        // Built just to ask what kind of stage this is; the match itself is started later, with
        // the same three arguments.
        CampaignRun run(stage, std::nullopt, PreparationBonus::None);
        if (!reactor && run.IsReactorEscape())
            reactor = stage;
        if (!plain && !run.IsBoss() && !run.IsReactorEscape())
            plain = stage;
    }
    ASSERT_GT(reactor, 0);
    ASSERT_GT(plain, 0);

    // Drawn before a campaign starts, as the starting point: the machine is shown and the exit is
    // closed.
    Frame();
    EXPECT_TRUE(arena->Opponent()->ActiveSelf()); // a training match
    EXPECT_FLOAT_EQ(arena->Border().FrameMaterial(0)->GetFloat("_ReactorExitHalfWidth"), 0.0f);

    match.StartCampaign(plain, std::nullopt, PreparationBonus::None);
    Frame();
    EXPECT_FALSE(arena->Opponent()->ActiveSelf());

    match.StartCampaign(reactor, std::nullopt, PreparationBonus::None);
    Frame();
    EXPECT_FALSE(arena->Opponent()->ActiveSelf());
    // The exit is handed to the border's material as a half width, so the opening is 2 * 1.14 =
    // 2.28 units wide.
    EXPECT_FLOAT_EQ(arena->Border().FrameMaterial(0)->GetFloat("_ReactorExitHalfWidth"), 1.14f);

    for (int stage = 1; stage <= 200; ++stage) {
        CampaignRun run(stage, std::nullopt, PreparationBonus::None);
        if (!run.IsBoss())
            continue;
        match.StartCampaign(stage, std::nullopt, PreparationBonus::None);
        Frame();
        // A boss stage shows the machine's paddle only when the run has no themed boss. The first
        // boss stage found is checked, and then the loop ends.
        EXPECT_EQ(arena->Opponent()->ActiveSelf(), run.ThemedBoss() == nullptr) << stage;
        break;
    }
    // No power armed: the ball shows no red glow.
    EXPECT_FLOAT_EQ(arena->Ball().CoreMaterial()->GetFloat("_Rubro"), 0.0f);
}

} // namespace
