// The border frames, paddle models and ball visual on their own, as the presentation owns them.
#include "PresentationFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/BallMaterial.h"
#include "presentation/BallVisual.h"
#include "presentation/PaddleVisual.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace {

using BorderTest = PresentationFixture;
using PaddleTest = PresentationFixture;
using BallTest = PresentationFixture;

// The counts pin the layout: 16 quads with four vertices of their own make 64, and two triangles
// each make 96 indices. Arena 5 stands for the standard frame and arena 12 for the extended one,
// whose texture bands differ.
TEST_F(BorderTest, FrameMeshIsSixteenQuadsAroundTheCourtHole)
{
    for (int arena : { 5, 12 }) {
        auto mesh = ArenaBorderVisual::FrameMesh(ArenaBorderVisual::Opening(arena), arena);
        EXPECT_EQ(mesh->Name(), "Border around open court");
        EXPECT_EQ(mesh->VertexCount(), 64u);
        EXPECT_EQ(mesh->Indices().size(), 96u);
        const glm::vec2 half = ArenaBorderVisual::HalfSize(arena);
        EXPECT_NEAR(mesh->Bounds().Min.x, -half.x, 1e-6f);
        EXPECT_NEAR(mesh->Bounds().Max.y, half.y, 1e-6f);
        // No triangle covers the open court.
        const auto& p = mesh->Positions();
        for (size_t t = 0; t < mesh->Indices().size(); t += 3) {
            // A centroid lies strictly inside its triangle, so one point per triangle is enough
            // here. A quad filling the hole would have a triangle such as (-4.4, -6.6), (-4.4,
            // 6.6), (4.4, 6.6), whose centroid (-1.47, 2.2) falls within the limits and fails.
            glm::vec3 c = (p[mesh->Indices()[t]] + p[mesh->Indices()[t + 1]] + p[mesh->Indices()[t + 2]]) / 3.0f;
            EXPECT_FALSE(std::abs(c.x) < 4.4f && std::abs(c.y) < 6.6f) << c.x << ", " << c.y;
        }
    }
}

TEST_F(BorderTest, ExtendedFrameBandsKeepThePositionProportions)
{
    // The vector holds the court hole in texture space as x, y, width and height. The bands below
    // are measured as shares of that width and height.
    const glm::vec4 o = ArenaBorderVisual::Opening(12);
    EXPECT_EQ(o, glm::vec4(0.275f, 0.145f, 0.508f, 0.632f));
    auto mesh = ArenaBorderVisual::FrameMesh(o, 12);
    // The second quad of the first row spans x from -4.4 to -3.6: u from ox to ox + b.
    const auto& uv = mesh->Uvs();
    // Quads own four vertices each, so uv[4] opens the second quad and uv[20] the sixth. The
    // second row starting at the sixth quad means that the first row holds five.
    EXPECT_NEAR(uv[4].x, o.x, 1e-6f);
    // The band is 0.8 units of a court 8.8 wide, so it takes 0.8 / 8.8 of the opening's 0.508,
    // about 0.046.
    EXPECT_NEAR(uv[6].x - uv[4].x, 0.508f * 0.8f / 8.8f, 1e-6f);
    // The first quad of the second row spans y from -6.6 to -5.6: v from oy to oy + a.
    EXPECT_NEAR(uv[20].y, o.y, 1e-6f);
    EXPECT_NEAR(uv[21].y - uv[20].y, 0.632f / 13.2f, 1e-6f);
    auto standard = ArenaBorderVisual::FrameMesh(ArenaBorderVisual::Opening(5), 5);
    // The standard frame gives the same bands far more of the texture: 0.15 of its width and 0.1
    // of its height, against about 0.046 and 0.048 on arena 12.
    EXPECT_NEAR(standard->Uvs()[6].x - standard->Uvs()[4].x, 0.15f, 1e-6f);
    EXPECT_NEAR(standard->Uvs()[21].y - standard->Uvs()[20].y, 0.1f, 1e-6f);
}

TEST_F(BorderTest, ImpactRingKeepsTheEightLatest)
{
    ArenaBorderVisual& border = arena->Border();
    for (int i = 0; i < 9; ++i)
        border.Hit(HitKind::Wall, { -1.0f, float(i) }, false);
    // The counter goes on past the ring's eight slots, so it can't be used as the number of stored
    // impacts.
    EXPECT_EQ(border.WallImpacts(), 9);
    // The ninth overwrote the first slot.
    EXPECT_EQ(border.Impacts()[0], glm::vec4(-4.4f, 8.0f, 0.0f, 1.0f));
    // An entry is x, y, age and strength. A wall hit is moved to the side wall at 4.4 with the
    // sign of its x, while its y is kept as given, even the 8.0 that lies beyond the goal line.
    EXPECT_EQ(border.Impacts()[1], glm::vec4(-4.4f, 1.0f, 0.0f, 1.0f));

    // Reset also takes the write position back to the first slot; after nine hits the next entry
    // would otherwise land in the second.
    border.Reset();
    border.Hit(HitKind::Wall, { 0.0f, 2.0f }, false);
    border.Hit(HitKind::Goal, { 1.5f, 0.0f }, true);
    border.Hit(HitKind::Goal, { -1.0f, -6.7f }, false);
    border.Hit(HitKind::Paddle, { 0.0f, -5.0f }, false);
    border.Hit(HitKind::Shield, { 0.0f, -5.0f }, false);
    // An x of exactly zero counts as the right wall, and in the next check a y of zero counts as
    // the top goal line. The true flag on that goal lowers its strength from 1 to 0.3.
    EXPECT_EQ(border.Impacts()[0], glm::vec4(4.4f, 2.0f, 0.0f, 1.0f));
    EXPECT_EQ(border.Impacts()[1], glm::vec4(1.5f, 6.6f, 0.0f, 0.3f));
    EXPECT_EQ(border.Impacts()[2], glm::vec4(-1.0f, -6.6f, 0.0f, 1.0f));
    // Paddle and shield hits leave no entry, so the fourth slot still has the resting value: age
    // 3, strength 0.
    EXPECT_EQ(border.Impacts()[3], glm::vec4(0.0f, 0.0f, 3.0f, 0.0f));
    EXPECT_EQ(border.GoalImpacts(), 2);
    EXPECT_TRUE(border.HasTransient());
}

TEST_F(BorderTest, ImpactsAgeOutAndReachTheShownFrame)
{
    ArenaBorderVisual& border = arena->Border();
    arena->ApplyArena(3);
    border.Hit(HitKind::Wall, { 3.0f, 1.0f }, false);
    // Draw both ages the impacts and copies the ring to the shown frame's material, so the
    // material must be read after it. The hit was at x 3.0 and appears at 4.4 with age 1.0.
    border.Draw(1.0f, true, 1.14f);
    EXPECT_TRUE(border.HasTransient());
    engine::Material* material = border.FrameMaterial(3);
    auto impacts = material->GetVectorArray("_Impacts");
    ASSERT_EQ(impacts.size(), 8u);
    EXPECT_EQ(impacts[0], glm::vec4(4.4f, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Reduced"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ReactorExitHalfWidth"), 1.14f);
    border.Draw(0.5f, false, 0.0f);
    // The age is now 1.0 + 0.5 = 1.5, so an impact stops counting as transient somewhere after 1.0
    // and no later than 1.5.
    EXPECT_FALSE(border.HasTransient());
    for (int i = 0; i < 10; ++i)
        border.Draw(1.0f, false, 0.0f);
    // Ten more seconds would make the age 11.5, but it stops at 3.0, the same age an empty slot
    // has.
    EXPECT_FLOAT_EQ(border.Impacts()[0].z, 3.0f);
    EXPECT_FLOAT_EQ(border.FrameMaterial(3)->GetFloat("_Reduced"), 0.0f);
    // Applying an arena clears the ring on every frame's material.
    arena->ApplyArena(12);
    EXPECT_EQ(border.Selected(), 12);
    for (const auto& impact : border.FrameMaterial(3)->GetVectorArray("_Impacts"))
        EXPECT_EQ(impact, glm::vec4(0.0f, 0.0f, 3.0f, 0.0f));
    EXPECT_EQ(border.FrameMaterial(12)->GetColor("_Accent"), ArenaCatalog::Get(12).Accent);
    EXPECT_FLOAT_EQ(border.FrameMaterial(12)->GetFloat("_Theme"), 12.0f);
}

TEST_F(PaddleTest, ChargeAndImpactRampAtTheirRates)
{
    PaddleVisual& paddle = arena->Paddles();
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The limit of 100 frames ends the loop if the charge never fills; the count check then fails
    // instead of the test hanging.
    while (paddle.Charge() < 1.0f && frames < 100) {
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, true, false, dt);
        ++frames;
    }
    // Nine frames at 60 per second are 0.15 s, and the charge falls back in the same time.
    EXPECT_EQ(frames, 9);
    frames = 0;
    while (paddle.Charge() > 0.0f && frames < 100) {
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, false, false, dt);
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    paddle.Hit();
    frames = 0;
    while (paddle.Impact() > 0.0f && frames < 100) {
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, false, true, dt);
        // The flash fades with every draw, so it is checked on the first one, while it is still
        // well above zero. The material is compared with the value left after that draw.
        if (frames == 0) {
            // With reduced effects the flash is shown at 30 %.
            const auto& m = paddle.ModelAt(0).materials[0];
            EXPECT_NEAR(m->GetFloat("_Impact"), 0.3f * paddle.Impact(), 1e-6f);
            EXPECT_FLOAT_EQ(m->GetFloat("_Reduced"), 1.0f);
        }
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(paddle.Root()->Transform().LocalPosition(), glm::vec3(0.0f, -5.35f, -0.05f));
}

TEST_F(PaddleTest, EquipClampsAndShowsExactlyOneModel)
{
    PaddleVisual& paddle = arena->Paddles();
    ASSERT_EQ(paddle.ModelCount(), PaddleCatalog::Count);
    // Out-of-range requests go to the nearest end: -1 gives model 0 and 99 gives 15, the last one.
    for (auto [requested, shown] : { std::pair { -1, 0 }, { 99, 15 }, { 7, 7 } }) {
        paddle.Equip(requested);
        EXPECT_EQ(paddle.Selected(), shown);
        int active = 0;
        for (int i = 0; i < paddle.ModelCount(); ++i)
            active += paddle.ModelAt(i).root->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(paddle.ModelAt(shown).root->ActiveSelf());
        EXPECT_EQ(paddle.ModelAt(shown).root->Name(), std::string(PaddleCatalog::Get(shown).Name));
        EXPECT_EQ(paddle.Accent(), PaddleCatalog::Get(shown).Accent);
    }
}

TEST_F(PaddleTest, CrystalFragmentsGatherAboveTheBodyWhileCharged)
{
    PaddleVisual& paddle = arena->Paddles();
    paddle.Equip(PaddleVisual::CrystalStyle);
    const auto& model = paddle.ModelAt(PaddleVisual::CrystalStyle);
    ASSERT_FALSE(model.fragments.empty());
    // Twenty frames are more than the nine a full charge takes, so the fragments have reached
    // their gathered places.
    for (int i = 0; i < 20; ++i)
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, true, false, 1.0f / 60.0f);
    for (size_t i = 0; i < model.fragments.size(); ++i) {
        const glm::vec3 o = model.fragmentOrigins[i];
        const glm::vec3 p = model.fragments[i]->Transform().LocalPosition();
        // Fragments are dealt over three lanes by index, each lane further out and higher.
        // Fragment 4 is in lane 1, so it sits 0.54 from the middle at height 0.26, on the side
        // where it started.
        const float lane = float(i % 3);
        EXPECT_NEAR(std::abs(p.x), 0.4f + 0.14f * lane, 1e-5f);
        EXPECT_EQ(p.x >= 0.0f, o.x >= 0.0f) << i;
        EXPECT_NEAR(p.y, 0.22f + 0.04f * lane, 1e-5f);
        EXPECT_NEAR(model.fragments[i]->Transform().LocalEulerAngles().z, 0.0f, 1e-5f);
    }
    // Reduced effects: at rest, no bob and no tilt.
    for (int i = 0; i < 20; ++i)
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, false, true, 1.0f / 60.0f);
    for (size_t i = 0; i < model.fragments.size(); ++i) {
        // The comparison is exact, so any charge left over or any bob would show up here.
        EXPECT_EQ(model.fragments[i]->Transform().LocalPosition(), model.fragmentOrigins[i]);
        EXPECT_FLOAT_EQ(model.fragments[i]->Transform().LocalEulerAngles().z, 0.0f);
    }
}

TEST_F(PaddleTest, ForgeBandsSpreadWithTheCharge)
{
    PaddleVisual& paddle = arena->Paddles();
    paddle.Equip(PaddleVisual::ForgeStyle);
    const auto& model = paddle.ModelAt(PaddleVisual::ForgeStyle);
    ASSERT_NE(model.top, nullptr);
    ASSERT_NE(model.bottom, nullptr);
    for (int i = 0; i < 20; ++i)
        paddle.Draw({ 0.0f, -5.35f, -0.05f }, true, false, 1.0f / 60.0f);
    // Under full charge the two bands mirror each other at 0.093333 + 0.045 = 0.138333 from the
    // middle.
    EXPECT_NEAR(model.top->Transform().LocalPosition().y, 0.093333f + 0.045f, 1e-6f);
    EXPECT_NEAR(model.bottom->Transform().LocalPosition().y, -0.093333f - 0.045f, 1e-6f);
}

TEST_F(PaddleTest, InterfaceMaterialDrawsOnTop)
{
    auto ui = PaddleVisual::ArtworkMaterial(4, true);
    auto court = PaddleVisual::ArtworkMaterial(4, false);
    // The depth test is checked twice, as the material's number and as the state the engine reads
    // from it; 8 corresponds to Always.
    EXPECT_FLOAT_EQ(ui->GetFloat("_ZTest"), 8.0f);
    EXPECT_EQ(ui->ZTest(), engine::CompareFunction::Always);
    EXPECT_NE(court->ZTest(), engine::CompareFunction::Always);
    const auto layout = PaddleCatalog::Get(4).Layout();
    EXPECT_EQ(
        ui->GetVector("_BodyRect"), glm::vec4(layout.body.x, layout.body.y, layout.body.width, layout.body.height));
    EXPECT_EQ(ui->GetColor("_AccentColor"), PaddleCatalog::Get(4).Accent);
    // The two uses need separate materials, since a shared one would carry the interface's depth
    // test onto the court.
    EXPECT_NE(ui.get(), court.get());
}

TEST_F(BallTest, PreviewMaterialCarriesTheStyle)
{
    auto preview = BallMaterial::Material(3, true);
    EXPECT_FLOAT_EQ(preview->GetFloat("_Style"), 3.0f);
    // Style and mode are both 3 here by coincidence: the style follows the ball index, while the
    // mode marks the preview. The court material of the same ball has mode 0.
    EXPECT_FLOAT_EQ(preview->GetFloat("_Mode"), 3.0f);
    EXPECT_FLOAT_EQ(preview->GetFloat("_ZTest"), 8.0f);
    EXPECT_FLOAT_EQ(preview->GetFloat("_Aspect"), 1.36f);
    auto court = BallMaterial::Material(3, false);
    EXPECT_FLOAT_EQ(court->GetFloat("_Mode"), 0.0f);
    EXPECT_FLOAT_EQ(court->GetFloat("_Aspect"), 1.0f);
    EXPECT_EQ(court->GetColor("_Accent"), BallCatalog::Get(3).Accent);
    // The style number is the index as given.
    EXPECT_FLOAT_EQ(BallMaterial::Material(40, false)->GetFloat("_Style"), 40.0f);
}

TEST_F(BallTest, GoalsStartNothingAndReducedHitsAreSmall)
{
    BallVisual& ball = arena->Ball();
    ball.Hit(HitKind::Goal, { 0.0f, 6.6f }, false, false);
    EXPECT_EQ(ball.ImpactCount(), 0);
    EXPECT_EQ(ball.LiveMotes(), 0);
    EXPECT_FALSE(ball.HasTransient());

    ball.Hit(HitKind::Paddle, { 0.0f, -5.2f }, false, true);
    EXPECT_EQ(ball.ImpactCount(), 1);
    // The last argument asks for reduced effects: the hit still counts, but it sheds three motes
    // and lights no ring.
    EXPECT_EQ(ball.LiveMotes(), 3);
    for (int i = 0; i < BallVisual::RingCount; ++i)
        EXPECT_FALSE(ball.BurstAt(i).ring->Object().ActiveSelf());

    ball.Reset();
    ball.Hit(HitKind::Wall, { 4.4f, 0.0f }, false, false);
    EXPECT_EQ(ball.LiveMotes(), 12); // the default ball
    EXPECT_TRUE(ball.BurstAt(0).ring->Object().ActiveSelf());
    ball.Equip(BallCatalog::FireIndex);
    ball.Hit(HitKind::Wall, { 4.4f, 0.0f }, true, false);
    // All 18 belong to this hit. The colour check below would fail if any of the 12 motes from the
    // earlier hit, made without the curve flag, were still alive in another colour.
    EXPECT_EQ(ball.LiveMotes(), 18);
    for (int i = 0; i < BallVisual::MoteCount; ++i) {
        if (ball.MoteAt(i).life > 0.0f) {
            EXPECT_EQ(ball.MoteAt(i).color, ArenaPresentation::CurveColor);
        }
    }
}

TEST_F(BallTest, MotesAreReusedRoundRobin)
{
    BallVisual& ball = arena->Ball();
    ball.Equip(4);
    const size_t objects = scene.ObjectCount();
    // No frame is drawn between the hits, so no mote can expire. The pool fills completely, and
    // the unchanged object count shows that later hits reuse motes instead of creating them.
    for (int i = 0; i < 5; ++i)
        ball.Hit(HitKind::Paddle, { 0.0f, 0.0f }, false, false);
    EXPECT_EQ(ball.LiveMotes(), BallVisual::MoteCount);
    EXPECT_EQ(scene.ObjectCount(), objects);
    // Five rings were asked for; the fifth took over the first.
    EXPECT_FLOAT_EQ(ball.BurstAt(0).age, 0.0f);
}

TEST_F(BallTest, BurstAtmosphereHasACooldown)
{
    BallVisual& ball = arena->Ball();
    ball.Special({ 0.0f, -5.0f }, true);
    // A reduced special starts no burst and no cooldown either, as the full one right after it
    // goes through.
    EXPECT_EQ(ball.AmbientBursts(), 0);
    ball.Special({ 1.0f, -5.0f }, false);
    EXPECT_EQ(ball.AmbientBursts(), 1);
    EXPECT_EQ(ball.FieldMaterial()->GetVector("_Origin"), glm::vec4(1.0f, -5.0f, 0.0f, 0.0f));
    for (int i = 0; i < 60; ++i)
        Frame(1.0f / 30.0f);
    ball.Special({ 0.0f, -5.0f }, false);
    // Two seconds after the burst the next is still refused. The refusal doesn't restart the wait:
    // 31 frames later, 91 frames or about 3.03 s after the first burst, one is accepted.
    EXPECT_EQ(ball.AmbientBursts(), 1);
    for (int i = 0; i < 31; ++i)
        Frame(1.0f / 30.0f);
    ball.Special({ 0.0f, -5.0f }, false);
    EXPECT_EQ(ball.AmbientBursts(), 2);
    Frame(0.1f);
    EXPECT_TRUE(ball.Field()->ActiveSelf());
    Frame(0.1f, false);
    EXPECT_FALSE(ball.Field()->ActiveSelf()); // not outside a running match
}

TEST_F(BallTest, FaceAndStrandsFollowThePlayingBall)
{
    BallVisual& ball = arena->Ball();
    match.Start(0.5f);
    // Until the serve the ball does not move: strands stay off.
    Frame();
    EXPECT_TRUE(ball.Face()->ActiveSelf());
    EXPECT_FALSE(ball.Strand(0)->Emitting());
    int guard = 0;
    while (match.Phase() != MatchPhase::Playing && guard++ < 1000) {
        match.Tick(1.0f / 60.0f);
        Frame();
    }
    ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    // One tick after the serve gives the ball a movement for the strands to follow before they are
    // checked.
    match.Tick(1.0f / 60.0f);
    Frame();
    EXPECT_TRUE(ball.Strand(0)->Emitting());
    EXPECT_TRUE(ball.Strand(1)->Emitting()); // the default ball's twin strands
    const glm::vec3 face = ball.Face()->Transform().LocalPosition();
    EXPECT_EQ(face, glm::vec3(match.Ball(), -0.35f));
    EXPECT_NEAR(ball.Strand(0)->StartWidth(), 0.12f, 1e-6f);
    const float s = glm::length(match.Velocity());
    // The strand's lifetime shrinks with speed so that its length stays near 1.65 units. At speed
    // 10 it is 0.165 s; below 8.25 the cap of 0.2 s applies. The floor of 1 keeps a still ball
    // from dividing by zero.
    EXPECT_NEAR(ball.Strand(0)->Time(), std::min(0.2f, 1.65f / std::max(1.0f, s)), 1e-6f);

    for (int i = 0; i < 5; ++i) {
        match.Tick(1.0f / 60.0f);
        Frame();
    }
    EXPECT_GT(ball.LiveMotes(), 0); // shed behind the ball
    EXPECT_GT(ball.Strand(0)->PointCount(), 1);
    // A teleport of more than two units (a new serve) clears the strands: at most the new
    // position is recorded.
    match.SetTestBall({ match.Ball().x > 0.0f ? -3.5f : 3.5f, match.Ball().y > 0.0f ? -4.0f : 4.0f }, match.Velocity());
    // The new place is across both axes from the old one, so the jump is at least 3.5 by 4 units,
    // about 5.3, wherever the ball was.
    Frame();
    EXPECT_LE(ball.Strand(0)->PointCount(), 1);

    // In the arena preview the face and strands are hidden, motes finish their flight.
    ball.Hit(HitKind::Wall, { 4.4f, 0.0f }, false, false);
    Frame(1.0f / 60.0f, false);
    EXPECT_FALSE(ball.Face()->ActiveSelf());
    EXPECT_FALSE(ball.Strand(0)->Emitting());
    EXPECT_GT(ball.LiveMotes(), 0);
}

TEST_F(BallTest, ObjectCountCoversThePool)
{
    // Root, face, 3 strands, 64 motes, 4 rings, 2 echoes with their trails, plus the atmosphere.
    EXPECT_EQ(arena->BallObjectCount(), 1 + 1 + 3 + 64 + 4 + 4 + 1);
    EXPECT_EQ(CountNamed("Trinca Vexo echo 0"), 1);
    // Pool names count from zero, so 63 and 3 are the last mote and the last ring.
    EXPECT_EQ(CountNamed("Reusable ball mote 63"), 1);
    EXPECT_EQ(CountNamed("Ball impact ring 3"), 1);
}

} // namespace

namespace {

TEST_F(BorderTest, ShownFramesAndModelsCarryTheirArtwork)
{
    arena->ApplyArena(3);
    EXPECT_EQ(arena->Border().FrameMaterial(3)->GetTexture("_BaseMap"), engine::Texture2D::Load("Borders/RerivEzidu"));
    arena->ApplyArena(12);
    EXPECT_EQ(arena->Border().FrameMaterial(12)->GetTexture("_BaseMap"), engine::Texture2D::Load("Borders/Nexus"));
    arena->EquipPaddle(12);
    for (const auto& m : arena->Paddles().ModelAt(12).materials)
        EXPECT_EQ(m->GetTexture("_BaseMap"), engine::Texture2D::Load("Paddles/Plasma"));
    EXPECT_EQ(
        PaddleVisual::ArtworkMaterial(1, true)->GetTexture("_BaseMap"), engine::Texture2D::Load("Paddles/Crystal"));
}

TEST(BorderResourcesTest, MissingMaterialOrArtworkStopsConstruction)
{
    // The resource roots are shared by the whole process, so they are saved here and put back at
    // the end for the tests that follow.
    const auto roots = engine::Resources::Roots();
    engine::Scene scene;
    auto& parent = scene.CreateObject("Parent");
    // Only the hand-written resources: the materials are there, the generated artwork is not.
    std::vector<std::filesystem::path> handWritten;
    for (const auto& root : roots)
        if (std::filesystem::exists(root / "materials" / "VexoBorder.json"))
            handWritten.push_back(root);
    // This stops the test before the roots are changed, so leaving early here needs no restoring.
    ASSERT_FALSE(handWritten.empty());
    engine::Resources::SetRoots(handWritten);
    try {
        ArenaBorderVisual border(parent);
        // ADD_FAILURE records the failure and carries on, so the roots are still restored below.
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Border artwork missing: Nexus");
    }
    engine::Resources::SetRoots({ std::filesystem::temp_directory_path() / "vexo-no-resources-here" });
    // Materials loaded earlier would still be found in the cache, and the missing file would go
    // unnoticed.
    engine::Material::ClearCache();
    try {
        ArenaBorderVisual border(parent);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Border material missing");
    }
    EXPECT_THROW(BallMaterial::Material(0, false), std::logic_error);
    EXPECT_THROW(PaddleVisual::ArtworkMaterial(0, false), std::logic_error);
    engine::Resources::SetRoots(roots);
    engine::Material::ClearCache();
    // Building a border once more shows that the failed attempts and the emptied cache leave
    // nothing behind that blocks a normal start.
    EXPECT_NO_THROW(ArenaBorderVisual border(parent));
}

} // namespace
