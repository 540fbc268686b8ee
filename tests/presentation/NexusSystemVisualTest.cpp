// The Nexus stage's machine, checked through its objects, their placement and tints on a
// constructed presentation without a GPU.
#include "PresentationFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/CampaignPresentation.h"

#include <cmath>

namespace {

// Sets these three fields explicitly, so a change to their defaults in CampaignRules cannot alter
// the campaigns started below; anything else in the struct keeps its default.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

constexpr int NexusStage = 19;

// Compares component by component with an absolute tolerance, and the failure message gives the
// index (0 is x or red, 3 is w or alpha). The expected tints go above 1, so a relative tolerance
// would treat bright and dark channels differently.
void ExpectVec(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-4f)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// Reads the colour from the renderer's property block rather than from its material, because the
// per-box tint is written there. The object must carry a MeshRenderer, since the component pointer
// is dereferenced unchecked.
glm::vec4 TintOf(const engine::GameObject& box)
{
    return box.GetComponent<engine::MeshRenderer>()->PropertyBlock().GetColor("_BaseColor");
}

// The world-space extent a sprite renderer covers with its current scale.
glm::vec2 Covered(const engine::SpriteRenderer& sprite)
{
    const glm::vec3 s = sprite.Object().Transform().LocalScale();
    return sprite.Sprite()->Size() * glm::vec2(s.x, s.y);
}

// Asks for the hierarchy state, so a part whose own flag is on still counts as hidden when its
// group is switched off.
bool Drawn(const engine::GameObject& object) { return object.ActiveInHierarchy(); }

class NexusSystemVisualTest : public PresentationFixture {
protected:
    const NexusSystemVisual& Nexus() { return arena->CampaignVisual().NexusSystem(); }
    // The match hands out its campaign as const. The cast lets a test tick or hit the run
    // directly, without stepping the match around it. Call Start first, because the campaign
    // pointer is dereferenced here.
    CampaignRun& Run() { return const_cast<CampaignRun&>(*match.Campaign()); }
    void Start() { match.StartCampaign(NexusStage, CurrentRules(), PreparationBonus::None, "nexus"); }
    // Sweeps a ball of radius 0.17 straight up at the brick's centre line. Its top edge goes from
    // 0.13 below the brick's bottom to 0.07 above it, so the path must cross the lower face. The
    // corrected position, normal and kind are outputs that no caller needs.
    void HitFromBelow(const CampaignBrick& brick)
    {
        const glm::vec2 c = brick.bounds.Center();
        glm::vec2 corrected, normal;
        HitKind kind;
        Run().Contact({ c.x, brick.bounds.Bottom() - 0.3f }, { c.x, brick.bounds.Bottom() - 0.1f }, 0.17f, false,
            corrected, normal, kind, true, -1);
    }
    // Hits arm i, which is brick 0 or 1 of the run, until it dies. The limit of ten hits keeps an
    // arm that takes no damage from looping forever. A failed ASSERT in here leaves this helper
    // but not the calling test.
    void DestroyArm(int i)
    {
        const CampaignBrick& arm = Run().Bricks()[size_t(i)];
        for (int n = 0; n < 10 && arm.Alive(); ++n)
            HitFromBelow(arm);
        ASSERT_FALSE(arm.Alive());
    }
    // Horizontal distance of plate i from the core's centre, negative to the left. The plate's
    // local position is compared with the run's world coordinates, so the result holds while the
    // plate's parents stay unshifted.
    float PlateOffset(int i)
    {
        return Nexus().Plate(i)->Object().Transform().LocalPosition().x - Run().NexusCore()->bounds.Center().x;
    }
    // Samples the red channel alone as the brightness, so a change of hue in green or blue would
    // go unnoticed.
    float CoreBrightness() { return Nexus().CoreVisual()->Color().r; }
};

TEST_F(NexusSystemVisualTest, BuiltOnceNamedAndShownOnlyOnTheNexusStage)
{
    // These checks run before any match is started: the parts exist as soon as the fixture has
    // constructed the arena. CountNamed walks inactive objects too, so hidden parts are counted.
    // The six cables and six lights are three for each of the two arms.
    EXPECT_EQ(Nexus().Root()->Name(), "Nexus generators and reactor");
    EXPECT_EQ(CountNamed("Nexus core"), 1);
    EXPECT_EQ(CountNamed("Nexus core upper armor"), 1);
    EXPECT_EQ(CountNamed("Nexus generator"), 2);
    EXPECT_EQ(CountNamed("Nexus generator upper armor"), 2);
    EXPECT_EQ(CountNamed("Nexus sliding armor"), 2);
    EXPECT_EQ(CountNamed("Nexus defense paddle 0"), 1);
    EXPECT_EQ(CountNamed("Nexus defense paddle 1"), 1);
    EXPECT_EQ(CountNamed("Nexus cable"), 6);
    EXPECT_EQ(CountNamed("Nexus health light"), 6);
    EXPECT_FALSE(Nexus().Plate(0)->FlipX());
    EXPECT_TRUE(Nexus().Plate(1)->FlipX());
    EXPECT_FLOAT_EQ(Nexus().CoreRoof()->Object().Transform().LocalEulerAngles().z, -90.0f);

    // The stages are visited in an order that forces a change at each step: hidden on stage 1,
    // shown on the Nexus stage, hidden again in a match without a campaign.
    match.StartCampaign(1, CurrentRules(), PreparationBonus::None, "bricks");
    Frame();
    EXPECT_FALSE(Drawn(*Nexus().Root()));
    Start();
    Frame();
    EXPECT_TRUE(Drawn(*Nexus().Root()));
    match.Start(0.5f);
    Frame();
    EXPECT_FALSE(Drawn(*Nexus().Root()));
}

TEST(NexusSprite, CutsTheRegionScaledToTheAtlasWithYFromTheTop)
{
    // A texture twice the reference space: every region doubles, y counted from the bottom.
    auto atlas = std::make_shared<engine::Texture2D>(2508, 2508);
    const auto sprite = NexusSystemVisual::NexusSprite(atlas, NexusSystemVisual::CoreRegion);
    // Worked through for y: the region starts 57 below the top and is 512 high, so its bottom lies
    // at 1254 - 57 - 512 = 685 in reference space, which doubles to 1370. Forgetting the flip
    // would give 114 instead.
    ExpectVec(sprite->Rect, { 1372.0f, 2.0f * (1254.0f - 57.0f - 512.0f), 1016.0f, 1024.0f });
    EXPECT_EQ(sprite->Pivot, glm::vec2(0.5f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit, 100.0f);
}

TEST_F(NexusSystemVisualTest, ClosedCoreIsDimAndTheDevicesCoverTheirBricks)
{
    Start();
    // Reduced effects are on, so the expected values are steady ones that do not depend on the
    // clock.
    Frame(1.0f / 60.0f, true, true);
    const CampaignBrick& core = *Run().NexusCore();
    EXPECT_NEAR(CoreBrightness(), 0.44f, 1e-5f);
    const glm::vec2 covered = Covered(*Nexus().CoreVisual());
    EXPECT_NEAR(covered.x, core.bounds.width, 1e-4f);
    EXPECT_NEAR(covered.y, core.bounds.height, 1e-4f);
    EXPECT_NEAR(PlateOffset(0), -0.38f, 1e-5f);
    EXPECT_NEAR(PlateOffset(1), 0.38f, 1e-5f);

    for (int i = 0; i < 2; ++i) {
        const CampaignBrick& arm = Run().Bricks()[size_t(i)];
        // The sprite's own size times its scale must equal the brick's bounds, so what the player
        // sees is what the ball hits.
        const glm::vec2 g = Covered(*Nexus().Generator(i));
        EXPECT_NEAR(g.x, arm.bounds.width, 1e-4f);
        EXPECT_NEAR(g.y, arm.bounds.height, 1e-4f);
        // The roof sprite is turned, so its scaled width covers the roof's height.
        const CampaignRect roof = CampaignRun::NexusRoofBounds(arm);
        const glm::vec2 r = Covered(*Nexus().GeneratorRoof(i));
        EXPECT_NEAR(r.x, roof.height, 1e-4f);
        EXPECT_NEAR(r.y, roof.width, 1e-4f);
        ExpectVec(TintOf(*Nexus().GeneratorWeakEdge(i)), { 0.11f, 1.23f, 1.58f, 1.0f });
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(Drawn(*Nexus().Indicator(i, k)));
            ExpectVec(TintOf(*Nexus().Indicator(i, k)), { 1.0f, 0.66f, 0.19f, 1.0f });
        }
        // Lights are spread 0.18 apart under the arm's centre.
        EXPECT_NEAR(Nexus().Indicator(i, 0)->Transform().LocalPosition().x, arm.bounds.Center().x - 0.18f, 1e-5f);
    }
    ExpectVec(TintOf(*Nexus().CoreWeakEdge()), { 0.22f, 0.31f, 0.36f, 1.0f }); // armour still closed
}

TEST_F(NexusSystemVisualTest, ADestroyedArmStaysGreyWithDarkLights)
{
    Start();
    // Arm 1 is left intact as the control: the same frame must show one grey arm and one glowing
    // arm, which proves the tints are chosen per arm.
    DestroyArm(0);
    Frame(1.0f / 60.0f, true, true);
    const engine::SpriteRenderer& arm = *Nexus().Generator(0);
    ASSERT_TRUE(Drawn(arm.Object()));
    ExpectVec(arm.Color(), { 0.34f, 0.42f, 0.48f, 1.0f });
    EXPECT_TRUE(Drawn(Nexus().GeneratorRoof(0)->Object()));
    ExpectVec(TintOf(*Nexus().GeneratorWeakEdge(0)), { 0.22f, 0.31f, 0.36f, 1.0f });
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(Drawn(*Nexus().Cable(0, k)));
        ExpectVec(TintOf(*Nexus().Cable(0, k)), { 0.14f, 0.21f, 0.25f, 1.0f });
        ExpectVec(TintOf(*Nexus().Indicator(0, k)), { 0.24f, 0.29f, 0.32f, 1.0f });
    }
    // The other arm still glows.
    ExpectVec(Nexus().Generator(1)->Color(), { 1.0f, 1.0f, 1.0f, 1.0f });
    ExpectVec(TintOf(*Nexus().Cable(1, 0)), { 1.0f, 0.44f, 0.07f, 1.0f });
}

TEST_F(NexusSystemVisualTest, CablesRunFromEachArmToItsSideOfTheCore)
{
    Start();
    Frame(1.0f / 60.0f, true, true);
    const glm::vec2 core = Run().NexusCore()->bounds.Center();
    // Each route has three straight pieces: across from the arm to a column at x = 1.26 on its own
    // side, up that column to the core's height, then in to 0.52 from the core's centre. A piece
    // is placed by its midpoint. For an arm at x = -3 the first piece is centred at -2.13 and is
    // 1.74 + 0.035 = 1.775 long.
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 arm = Run().Bricks()[size_t(i)].bounds.Center();
        const float s = arm.x > 0.0f ? 1.0f : -1.0f;
        const engine::Transform& across = Nexus().Cable(i, 0)->Transform();
        EXPECT_NEAR(across.LocalPosition().x, (arm.x + 1.26f * s) / 2.0f, 1e-5f);
        EXPECT_NEAR(across.LocalScale().x, std::abs(1.26f * s - arm.x) + 0.035f, 1e-5f);
        const engine::Transform& up = Nexus().Cable(i, 1)->Transform();
        EXPECT_NEAR(up.LocalPosition().x, 1.26f * s, 1e-5f);
        EXPECT_NEAR(up.LocalPosition().y, (arm.y + core.y) / 2.0f, 1e-5f);
        // The absolute value accepts a quarter turn in either direction, which looks the same on a
        // straight piece.
        EXPECT_NEAR(std::abs(up.LocalEulerAngles().z), 90.0f, 1e-3f);
        const engine::Transform& in = Nexus().Cable(i, 2)->Transform();
        EXPECT_NEAR(in.LocalPosition().x, (1.26f * s + core.x + 0.52f * s) / 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(in.LocalPosition().z, 0.31f);
    }
}

TEST_F(NexusSystemVisualTest, ArmourOpensThenTheCoreLightsAndDimsWhenCleared)
{
    Start();
    DestroyArm(0);
    DestroyArm(1);
    // The run is ticked directly and Frame only draws, so the opening progress stays put between
    // this tick and the checks. The plates travel 1.0 in total: 0.38 closed, 0.38 + 0.5 = 0.88
    // here, 1.38 when open.
    Run().Tick(0.29f); // half of the 0.58 s opening
    ASSERT_NEAR(Run().NexusOpeningProgress(), 0.5f, 1e-4f);
    Frame(1.0f / 60.0f, true, true);
    EXPECT_NEAR(PlateOffset(0), -0.88f, 1e-4f);
    EXPECT_NEAR(PlateOffset(1), 0.88f, 1e-4f);
    EXPECT_NEAR(CoreBrightness(), 0.72f, 1e-4f); // halfway from 0.44 to the steady pulse of 1

    // Brings the total to 0.69 s, past the 0.58 s opening, so the core is exposed and a single hit
    // can finish the stage below.
    Run().Tick(0.4f);
    ASSERT_TRUE(Run().NexusCoreExposed());
    Frame(1.0f / 60.0f, true, true);
    EXPECT_NEAR(PlateOffset(0), -1.38f, 1e-4f);
    EXPECT_NEAR(CoreBrightness(), 1.0f, 1e-5f);
    ExpectVec(TintOf(*Nexus().CoreWeakEdge()), { 0.11f, 1.23f, 1.58f, 1.0f });

    HitFromBelow(*Run().NexusCore());
    ASSERT_TRUE(Run().Completed());
    Frame(1.0f / 60.0f, true, true);
    // A cleared core ends darker than a closed one, 0.24 against 0.44.
    EXPECT_NEAR(CoreBrightness(), 0.24f, 1e-5f);
    ExpectVec(TintOf(*Nexus().CoreWeakEdge()), { 0.22f, 0.31f, 0.36f, 1.0f });
}

TEST_F(NexusSystemVisualTest, DefencePaddlesRiseWithAWarningStrip)
{
    Start();
    Frame(1.0f / 60.0f, true, true);
    // Both paddles are still waiting to enter.
    EXPECT_FALSE(Drawn(Nexus().Paddle(0)->Object()));
    EXPECT_FALSE(Drawn(*Nexus().PaddleStrip(1)));

    Run().Tick(0.3f); // paddle 0 warning, paddle 1 still waiting
    // Both modes draw the same moment, since the paddle's age does not advance between the two
    // frames. Reduced effects hold the factor at 1; otherwise it swings between 0.36 and 0.84. The
    // factor scales alpha along with the colour, so the reduced strip is (1.08, 0.36, 0.066, 0.6).
    for (const bool reduced : { true, false }) {
        Frame(1.0f / 60.0f, true, reduced);
        const CampaignObstacle& paddle = Run().Obstacles()[0];
        ASSERT_TRUE(Drawn(Nexus().Paddle(0)->Object()));
        EXPECT_FALSE(Drawn(Nexus().Paddle(1)->Object()));
        EXPECT_FLOAT_EQ(Nexus().Paddle(0)->Color().a, 0.32f);
        const float f = reduced ? 1.0f : 0.6f + 0.24f * std::sin(24.0f * paddle.age);
        ExpectVec(TintOf(*Nexus().PaddleStrip(0)), 0.6f * f * glm::vec4(1.8f, 0.6f, 0.11f, 1.0f));
        EXPECT_NEAR(Nexus().PaddleStrip(0)->Transform().LocalScale().y, 0.014f, 1e-6f);
        const glm::vec2 covered = Covered(*Nexus().Paddle(0));
        EXPECT_NEAR(covered.x, paddle.bounds.width, 1e-4f);
        EXPECT_NEAR(covered.y, paddle.bounds.height, 1e-4f);
    }

    // With 0.8 s gone the paddle is solid: the strip is at full tint and nearly twice as thick,
    // and it no longer flickers even though effects are not reduced.
    Run().Tick(0.5f); // paddle 0 solid
    ASSERT_TRUE(Run().Obstacles()[0].Active(Run().Rules()));
    Frame(1.0f / 60.0f, true, false);
    EXPECT_FLOAT_EQ(Nexus().Paddle(0)->Color().a, 1.0f);
    ExpectVec(TintOf(*Nexus().PaddleStrip(0)), { 1.8f, 0.6f, 0.11f, 1.0f });
    EXPECT_NEAR(Nexus().PaddleStrip(0)->Transform().LocalScale().y, 0.026f, 1e-6f);
}

TEST_F(NexusSystemVisualTest, ReducedEffectsIgnoreFlashes)
{
    Start();
    HitFromBelow(Run().Bricks()[0]); // a hit flashes the arm
    ASSERT_GT(Run().Bricks()[0].flash, 0.0f);
    Frame(1.0f / 60.0f, true, true);
    ExpectVec(Nexus().Generator(0)->Color(), { 1.0f, 1.0f, 1.0f, 1.0f });
    EXPECT_NEAR(Covered(*Nexus().Generator(0)).x, Run().Bricks()[0].bounds.width, 1e-4f);
    // A step of zero seconds leaves the clock alone, and drawing does not tick the run, so the
    // flash is still live. The reduced flag is all that differs from the frame before, and the arm
    // must now swell beyond its brick.
    Frame(0.0f, true, false);
    EXPECT_GT(Covered(*Nexus().Generator(0)).x, Run().Bricks()[0].bounds.width + 1e-3f);
}

} // namespace
