// The reactor-escape and pixel-circuit machines, checked through their objects and the property
// blocks their quads were given, on a constructed presentation without a GPU.
#include "PresentationFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "presentation/CampaignPresentation.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

// Same values as the Nexus tests use. The function has internal linkage through the unnamed
// namespace, so the two definitions do not clash when linked into one program.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

constexpr int ReactorStage = 53;
constexpr int PixelStage = 73;
constexpr int BrickStage = 1;

// Reads back what the visual wrote for this one quad. The faces of a group share a material, so
// the block is where their values differ.
float FloatOf(const engine::Renderer& renderer, const char* property)
{
    return renderer.PropertyBlock().GetFloat(property);
}

// Local positions are compared with the run's world rectangles further down, which works as long
// as the groups stay unshifted and unscaled under their parents.
glm::vec3 PositionOf(const engine::Renderer& renderer) { return renderer.Object().Transform().LocalPosition(); }
glm::vec3 ScaleOf(const engine::Renderer& renderer) { return renderer.Object().Transform().LocalScale(); }

bool Drawn(const engine::Renderer& renderer) { return renderer.Object().ActiveInHierarchy(); }

// Expects a unit quad stretched to the rectangle: centre as position, width and height as scale.
// Depth is given separately because the run's rectangles are flat, and its tolerance is tighter so
// that neighbouring layers cannot be confused.
void ExpectPanel(const engine::Renderer& face, const CampaignRect& bounds, float z)
{
    const glm::vec3 p = PositionOf(face);
    const glm::vec3 s = ScaleOf(face);
    EXPECT_NEAR(p.x, bounds.Center().x, 1e-5f);
    EXPECT_NEAR(p.y, bounds.Center().y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-6f);
    EXPECT_NEAR(s.x, bounds.width, 1e-5f);
    EXPECT_NEAR(s.y, bounds.height, 1e-5f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
}

class SpecialStageVisualTest : public PresentationFixture {
protected:
    const ReactorEscapeVisual& Reactor() { return arena->CampaignVisual().ReactorEscape(); }
    const PixelCircuitVisual& Pixel() { return arena->CampaignVisual().PixelCircuit(); }
    // Gives write access to the const campaign of the match, so tests can advance the reactor or
    // drop a packet without a full match step. It needs a campaign that is already started.
    CampaignRun& Run() { return const_cast<CampaignRun&>(*match.Campaign()); }

    void Start(int stage) { match.StartCampaign(stage, CurrentRules(), PreparationBonus::None, "special"); }
    // Steps the match until the serve is over, for at most 100 * 0.1 = 10 s, so a serve that never
    // ends fails instead of hanging. A failed ASSERT leaves this helper but not the test that
    // called it.
    void ServeUntilPlaying()
    {
        for (int i = 0; i < 100 && match.Phase() == MatchPhase::Serving; ++i)
            match.Tick(0.1f);
        ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    }
    // Offers the run a short upward step at x = 0 and returns whether it was accepted as an exit.
    // Each accepted call moves on one sector, so one call reaches the shutter and two reach the
    // pistons.
    bool ExitStraightUp() { return Run().TryRecordReactorExit({ 0.0f, 6.7f }, { 0.0f, 6.8f }, 0.17f); }
};

TEST_F(SpecialStageVisualTest, GroupsAreNamedUnderThePoolAndUseTheirMaterials)
{
    EXPECT_EQ(Reactor().Root()->Name(), "Reactor escape");
    EXPECT_EQ(Pixel().Root()->Name(), "Circuito Pixel");
    // Both groups hang from the campaign's root, so hiding that root hides them too.
    EXPECT_EQ(Reactor().Root()->Parent(), arena->CampaignVisual().Root());
    EXPECT_EQ(Pixel().Root()->Parent(), arena->CampaignVisual().Root());
    for (const char* name : { "Reactor exit", "Reactor shutter", "Reactor shutter rail", "Reactor escape piston 0",
             "Reactor escape piston 1", "Pixel gate left", "Pixel gate right", "Pixel data packet",
             "Pixel data carrier" })
        EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_EQ(Pixel().Material()->Shader()->Name(), "VexoSkarn/CircuitPixel");
    // One shared material for the four faces; what sets them apart is written per renderer.
    for (const engine::MeshRenderer* face :
        { Pixel().LeftRail(), Pixel().RightRail(), Pixel().PacketFace(), Pixel().CarrierFace() })
        EXPECT_EQ(face->SharedMaterial(), Pixel().Material());
    for (const engine::MeshRenderer* face :
        { Reactor().Exit(), Reactor().Shutter(), Reactor().Track(), Reactor().Piston(0), Reactor().Piston(1) })
        EXPECT_EQ(face->SharedMaterial(), Reactor().Material());
    // The shared resource material is never written: every value goes through property blocks.
    EXPECT_FALSE(Pixel().Material() == engine::Material::TryLoad("CircuitPixel"));
}

// One row of the visibility test: which stage to start and which of the two groups must then be
// shown. The label ends up in the test's name, where GoogleTest accepts only letters, digits and
// underscores and requires each one to be unique.
struct StageCase {
    const char* label;
    int stage; // 0: a training match, no campaign
    bool reactor;
    bool pixel;
};

class GroupPerStage : public SpecialStageVisualTest, public ::testing::WithParamInterface<StageCase> { };

TEST_P(GroupPerStage, ShowsOnlyTheMachineOfItsOwnStage)
{
    const StageCase& c = GetParam();
    // First another kind of stage, so every group has to change its visibility.
    Start(c.reactor ? PixelStage : ReactorStage);
    Frame();
    if (c.stage > 0)
        Start(c.stage);
    else
        match.Start(0.5f);
    Frame();
    EXPECT_EQ(Reactor().Root()->ActiveInHierarchy(), c.reactor);
    EXPECT_EQ(Pixel().Root()->ActiveInHierarchy(), c.pixel);
}

// The Nexus row expects neither group, because that stage has a machine of its own, and the
// training row covers a match with no campaign at all.
INSTANTIATE_TEST_SUITE_P(Stages, GroupPerStage,
    ::testing::Values(StageCase { "reactor", ReactorStage, true, false },
        StageCase { "pixel", PixelStage, false, true }, StageCase { "bricks", BrickStage, false, false },
        StageCase { "nexus", 19, false, false }, StageCase { "training", 0, false, false }),
    [](const auto& info) { return std::string(info.param.label); });

// Walks one run through three sectors in order, since a sector is reached only by exiting the one
// before it. The _State value tells the parts apart for the shader: 0 exit, 1 shutter, 2 piston, 3
// rail.
TEST_F(SpecialStageVisualTest, ReactorExitFlashesAndEachSectorAddsItsParts)
{
    Start(ReactorStage);
    Frame(1.0f / 60.0f, true, true);
    const ReactorEscapeVisual& r = Reactor();
    ExpectPanel(*r.Exit(), CampaignRect::Centered(0.0f, 7.28f, 2.5f, 1.64f), 0.29f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_State"), 0.0f);
    // No exit has been recorded yet, so there is no flash to show.
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_Progress"), 0.0f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_PanelWidth"), 2.5f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_Direction"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_Reduced"), 1.0f);
    EXPECT_FALSE(Drawn(*r.Shutter()));
    EXPECT_FALSE(Drawn(*r.Track()));
    EXPECT_FALSE(Drawn(*r.Piston(0)));
    EXPECT_FALSE(Drawn(*r.Piston(1)));

    // Second sector: the exit flash is full and the shutter rides its rail.
    ASSERT_TRUE(ExitStraightUp());
    Run().AdvanceReactorEscape(0.3f, true);
    Frame();
    // The flash lasts 0.9 s and counts down from the exit. After 0.3 s, 0.6 is left, which gives a
    // progress of 0.667.
    EXPECT_NEAR(FloatOf(*r.Exit(), "_Progress"), 0.6f / 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Exit(), "_Reduced"), 0.0f);
    ASSERT_TRUE(Drawn(*r.Shutter()));
    ASSERT_TRUE(Drawn(*r.Track()));
    // Taken after the advance and after the frame. Drawing does not move the shutter, so these are
    // the bounds the panel was drawn with.
    const CampaignRect shutter = Run().ReactorShutterBounds();
    ExpectPanel(*r.Shutter(), shutter, 0.14f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Shutter(), "_State"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Shutter(), "_Progress"), 1.0f);
    EXPECT_NEAR(FloatOf(*r.Shutter(), "_PanelWidth"), 2.67f, 1e-5f);
    // The rail keeps its full 8.8 width at x = 0 and takes just its height from the shutter, which
    // slides along it.
    ExpectPanel(*r.Track(), CampaignRect::Centered(0.0f, shutter.Center().y, 8.8f, 0.1f), 0.35f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Track(), "_State"), 3.0f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Track(), "_Progress"), 0.0f);
    EXPECT_FALSE(Drawn(*r.Piston(0)));

    // Third sector: pistons instead of the shutter.
    ASSERT_TRUE(ExitStraightUp());
    Frame();
    EXPECT_FALSE(Drawn(*r.Shutter()));
    EXPECT_FALSE(Drawn(*r.Track()));
    EXPECT_TRUE(Drawn(*r.Piston(0)));
    EXPECT_TRUE(Drawn(*r.Piston(1)));
    // The pistons share one look and are mirrored by the sign of the direction.
    EXPECT_FLOAT_EQ(FloatOf(*r.Piston(0), "_Direction"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*r.Piston(1), "_Direction"), -1.0f);
}

TEST_F(SpecialStageVisualTest, PistonStateFollowsItsWarningThrustAndRetraction)
{
    Start(ReactorStage);
    // Two exits lead to the third sector, the one with pistons.
    ASSERT_TRUE(ExitStraightUp());
    ASSERT_TRUE(ExitStraightUp());
    // Clock values of piston 0 (period 3.04, solid from 0.63 to 2.32); piston 1 starts 1.52 later.
    struct Moment {
        float clock;
        float piston0;
        float piston1;
    };
    float clock = 0.0f;
    for (const Moment m : { Moment { 0.3f, 0.5f, 0.0f }, Moment { 1.2f, 1.0f, 0.0f }, Moment { 1.9f, 1.0f, 0.5f },
             Moment { 2.5f, 0.0f, 1.0f } }) {
        // The run takes a time step rather than an absolute time, so the moments must be listed in
        // rising order; the steps here are 0.3, 0.9, 0.7 and 0.6.
        Run().AdvanceReactorEscape(m.clock - clock, true);
        clock = m.clock;
        Frame();
        for (int i = 0; i < 2; ++i) {
            CampaignRect bounds;
            bool solid = false;
            Run().TryGetReactorPiston(i, bounds, solid);
            const engine::MeshRenderer& face = *Reactor().Piston(i);
            EXPECT_FLOAT_EQ(FloatOf(face, "_Progress"), i == 0 ? m.piston0 : m.piston1)
                << "piston " << i << " at " << m.clock;
            ExpectPanel(face, bounds, 0.13f);
            EXPECT_NEAR(FloatOf(face, "_PanelWidth"), bounds.width, 1e-5f);
            EXPECT_FLOAT_EQ(FloatOf(face, "_State"), 2.0f);
        }
    }
}

TEST_F(SpecialStageVisualTest, PixelGateRailsAndPacketFollowTheRun)
{
    Start(PixelStage);
    ServeUntilPlaying();
    // Lets the gate and packet run for a while before the comparison, so the rails are checked
    // against a live state and not the one at the serve.
    match.Tick(0.4f);
    Frame();
    const PixelCircuitVisual& p = Pixel();
    const PixelCircuitGate& gate = Run().PixelGate();
    ExpectPanel(*p.LeftRail(), gate.Left(), 0.19f);
    ExpectPanel(*p.RightRail(), gate.Right(), 0.19f);
    EXPECT_FLOAT_EQ(FloatOf(*p.LeftRail(), "_Part"), 0.0f);
    EXPECT_FLOAT_EQ(FloatOf(*p.LeftRail(), "_Direction"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*p.RightRail(), "_Direction"), -1.0f);
    // The size is passed along with the scale, so the shader can work in world units. Its width
    // has to follow the rail as the gap moves.
    const glm::vec4 size = p.LeftRail()->PropertyBlock().GetVector("_Size");
    EXPECT_NEAR(size.x, gate.Left().width, 1e-5f);
    EXPECT_NEAR(size.y, 0.32f, 1e-5f);
    EXPECT_FLOAT_EQ(size.z, 0.0f);

    ASSERT_TRUE(Run().PixelPacketAvailable());
    ASSERT_TRUE(Drawn(*p.PacketFace()));
    const glm::vec2 c = Run().PixelPacketBounds().Center();
    // The packet's artwork has a fixed size of 1.9 x 1.66 and takes only its centre from the run,
    // unlike the rails, which match their bounds.
    ExpectPanel(*p.PacketFace(), CampaignRect::Centered(c.x, c.y, 1.9f, 1.66f), 0.19f);
    EXPECT_FLOAT_EQ(FloatOf(*p.PacketFace(), "_Part"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*p.PacketFace(), "_Reduced"), 0.0f);
    EXPECT_FALSE(Drawn(*p.CarrierFace()));
}

TEST_F(SpecialStageVisualTest, CarrierGlowRidesTheMainBall)
{
    Start(PixelStage);
    ServeUntilPlaying();
    const CampaignRect packet = Run().PixelPacketBounds();
    // Puts the ball's top 0.03 below the packet. At 7.2 units per second it rises 0.0576 in the
    // 0.008 s tick below, so one step is enough to touch. The packet's bounds are copied
    // beforehand, because the catch changes its state.
    match.SetTestBall({ packet.Center().x, packet.Bottom() - 0.17f - 0.03f }, { 0.0f, 7.2f });
    match.Tick(0.008f);
    // Carrier 0 is the main ball.
    ASSERT_EQ(Run().PixelCarrier(), 0);
    Frame(1.0f / 60.0f, true, true);
    const PixelCircuitVisual& p = Pixel();
    EXPECT_FALSE(Drawn(*p.PacketFace()));
    ASSERT_TRUE(Drawn(*p.CarrierFace()));
    // Read after the tick, since the glow must sit where the ball ended up and not where it was
    // placed.
    const glm::vec2 ball = match.Ball();
    ExpectPanel(*p.CarrierFace(), CampaignRect::Centered(ball.x, ball.y, 1.4f, 1.4f), -0.14f);
    EXPECT_FLOAT_EQ(FloatOf(*p.CarrierFace(), "_Part"), 2.0f);
    EXPECT_FLOAT_EQ(FloatOf(*p.CarrierFace(), "_Reduced"), 1.0f);

    // Losing the carrier sends the packet back to the top.
    Run().DropPixelPacket(0);
    Frame();
    EXPECT_FALSE(Drawn(*p.CarrierFace()));
    EXPECT_TRUE(Drawn(*p.PacketFace()));
}

// A catch the run records outside the match's own step: by an echo ball the match does not have,
// or while the match is still serving.
class CarrierCatch : public SpecialStageVisualTest {
protected:
    // Sweeps a ball of radius 0.12 up into the packet: its top goes from 0.18 below the packet's
    // bottom to 0.02 above it. The arguments primary and copyIndex tell the run which ball made
    // the catch.
    void Catch(bool primary, int copyIndex)
    {
        const CampaignRect packet = Run().PixelPacketBounds();
        const glm::vec2 from { packet.Center().x, packet.Bottom() - 0.3f };
        glm::vec2 corrected, normal;
        HitKind kind {};
        ASSERT_TRUE(Run().Contact(
            from, from + glm::vec2 { 0.0f, 0.2f }, 0.12f, false, corrected, normal, kind, primary, copyIndex));
        ASSERT_EQ(kind, HitKind::Pickup);
        ASSERT_TRUE(Run().PixelPacketInTransit());
    }
};

TEST_F(CarrierCatch, GlowHidesWhenTheCarryingEchoBallIsGone)
{
    Start(PixelStage);
    ServeUntilPlaying();
    Catch(false, 1);
    // Echo balls are numbered after the main one, so index 1 becomes carrier 2. The match has no
    // such ball and therefore no position for a glow, and the packet face is hidden too because
    // the packet is in transit.
    ASSERT_EQ(Run().PixelCarrier(), 2);
    Frame();
    EXPECT_FALSE(Drawn(*Pixel().CarrierFace()));
    EXPECT_FALSE(Drawn(*Pixel().PacketFace()));
}

TEST_F(CarrierCatch, GlowHidesWhileTheBallIsServed)
{
    Start(PixelStage);
    ASSERT_EQ(match.Phase(), MatchPhase::Serving);
    // The catch is recorded once, during the serve. The run keeps its carrier through the change
    // of phase, so the glow appears later without a second catch.
    Catch(true, 0);
    Frame();
    EXPECT_FALSE(Drawn(*Pixel().CarrierFace()));
    ServeUntilPlaying();
    Frame();
    EXPECT_TRUE(Drawn(*Pixel().CarrierFace()));
}

// Runs the constructor and requires a std::logic_error, or a type derived from it, with exactly
// this text. An exception of another type is not caught here and fails the test through GoogleTest
// itself.
void ExpectError(const std::function<void()>& build, const char* message)
{
    try {
        build();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(SpecialStageResourcesTest, MissingArtworkOrMaterialStopsConstruction)
{
    // A copy, not a view: the roots are global and are replaced twice below before this copy
    // restores them.
    const auto roots = engine::Resources::Roots();
    engine::Scene scene;
    auto& parent = scene.CreateObject("Parent");
    const auto glow = engine::Material::Standard(false);
    // Only the hand-written resources: the materials are there, the generated atlas is not.
    std::vector<std::filesystem::path> handWritten;
    for (const auto& root : roots)
        if (std::filesystem::exists(root / "materials" / "CircuitPixel.json"))
            handWritten.push_back(root);
    // Checked before the roots are touched, so leaving early here does not spoil them for other
    // tests.
    ASSERT_FALSE(handWritten.empty());
    engine::Resources::SetRoots(handWritten);
    // An atlas loaded by an earlier test would still be served from the cache and hide the missing
    // file.
    engine::Texture2D::ClearCache();
    ExpectError([&] { NexusSystemVisual nexus(parent, glow); }, "Nexus system artwork missing.");
    EXPECT_NO_THROW(ReactorEscapeVisual reactor(parent));
    EXPECT_NO_THROW(PixelCircuitVisual pixel(parent));

    // Now the materials have to be missing as well, so their cache is cleared for the same reason
    // as the textures.
    engine::Resources::SetRoots({ std::filesystem::temp_directory_path() / "vexo-no-resources-here" });
    engine::Material::ClearCache();
    ExpectError([&] { ReactorEscapeVisual reactor(parent); }, "Reactor escape material missing.");
    ExpectError([&] { PixelCircuitVisual pixel(parent); }, "Circuit Pixel material missing.");

    // Puts the real roots back and empties both caches, so later tests load afresh. The last
    // construction proves that the failures above came from the resources and left nothing broken
    // behind.
    engine::Resources::SetRoots(roots);
    engine::Material::ClearCache();
    engine::Texture2D::ClearCache();
    EXPECT_NO_THROW(NexusSystemVisual nexus(parent, glow));
}

} // namespace
