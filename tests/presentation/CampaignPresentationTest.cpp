// The campaign board, boss and power-strike visuals, checked through their objects and the
// property blocks their renderers were given, on a constructed presentation without a GPU.
#include "PresentationFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"
#include "presentation/CampaignPresentation.h"

#include <cmath>
#include <ostream>

namespace {

// Stage numbers used in the tests below only mean something under these rules. With a boss every
// 20 stages, stage 20 is a boss stage, while 1, 19, 33, 46 and 98 are picked for what their boards
// hold under layout 3.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

float FloatOf(const engine::Renderer& renderer, const char* property)
{
    return renderer.PropertyBlock().GetFloat(property);
}

glm::vec4 VectorOf(const engine::Renderer& renderer, const char* property)
{
    return renderer.PropertyBlock().GetVector(property);
}

// Compares component by component with EXPECT_NEAR, so a mismatch names each component that is off
// instead of stopping at the first.
void ExpectVec(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-5f)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

class CampaignPresentationTest : public PresentationFixture {
protected:
    CampaignPresentation& Visual() { return arena->CampaignVisual(); }
    // The match's run, driven through its own public operations as the match would.
    CampaignRun& Run() { return const_cast<CampaignRun&>(*match.Campaign()); }

    // The last argument is derived from the stage, "board-98" for stage 98, so starting the same
    // stage twice passes the same text and differs only in the bonus.
    void Start(int stage, PreparationBonus bonus = PreparationBonus::None)
    {
        match.StartCampaign(stage, CurrentRules(), bonus, "board-" + std::to_string(stage));
    }
    // Ticks for at most 100 steps of 0.1, ten seconds of match time, so a serve that never ends
    // fails instead of hanging. The fatal assertion leaves only this helper; the calling test
    // carries on with the failure recorded.
    void ServeUntilPlaying()
    {
        for (int i = 0; i < 100 && match.Phase() == MatchPhase::Serving; ++i)
            match.Tick(0.1f);
        ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    }
    // One straight step of the ball into a brick from below.
    void HitFromBelow(const CampaignBrick& brick)
    {
        const glm::vec2 c = brick.bounds.Center();
        glm::vec2 corrected, normal;
        HitKind kind;
        // The ball's centre moves from 0.3 to 0.1 below the lower edge, crossing the distance of
        // 0.17 passed beside it, so contact falls inside this one step. The corrected position,
        // normal and kind are discarded, because callers look at the brick and the run afterwards.
        Run().Contact({ c.x, brick.bounds.Bottom() - 0.3f }, { c.x, brick.bounds.Bottom() - 0.1f }, 0.17f, false,
            corrected, normal, kind, true, -1);
    }
    // Gives the index of the living brick with the smallest bounds.y, the first one on a tie, or
    // -1 when none is alive. Callers that index with the result directly need a board with a
    // living brick. The lowest brick is used because no living brick has its bounds starting
    // beneath it, in the way of HitFromBelow.
    int LowestBrick()
    {
        int best = -1;
        const auto& bricks = match.Campaign()->Bricks();
        for (size_t i = 0; i < bricks.size(); ++i)
            if (bricks[i].Alive() && (best < 0 || bricks[i].bounds.y < bricks[size_t(best)].bounds.y))
                best = int(i);
        return best;
    }
    // Asks for the state in the hierarchy, so tiles left switched on under a hidden root count as
    // not shown.
    int ShownTiles()
    {
        int n = 0;
        for (const auto& tile : Visual().Tiles())
            n += tile.root->ActiveInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(CampaignPresentationTest, PoolIsBuiltOnceWithNamedSlotsAndStartsHidden)
{
    const CampaignPresentation& v = Visual();
    ASSERT_NE(v.Root(), nullptr);
    EXPECT_EQ(v.Root()->Name(), "Campaign presentation pool");
    EXPECT_FALSE(v.Root()->ActiveSelf());
    for (int i = 0; i < CampaignPresentation::TileCount; ++i)
        EXPECT_EQ(v.Tiles()[size_t(i)].root->Name(), "Breakable brick " + std::to_string(i));
    // The pooled obstacle boxes share one name, so they are counted by it, unlike the tiles, which
    // carry their index.
    EXPECT_EQ(CountNamed("Boss power"), CampaignPresentation::ObstacleCount);
    EXPECT_EQ(CountNamed("Themed boss"), 1);
    EXPECT_EQ(CountNamed("Raio de Coluna lightning"), 1);
    EXPECT_EQ(CountNamed("Impacto Rubro explosion"), 1);
    // The self-test tells the board's renderers apart by these shader names.
    EXPECT_EQ(v.BrickMaterial()->Shader()->Name(), "VexoSkarn/CampaignBrick");
    EXPECT_EQ(v.SatelliteMaterial()->Shader()->Name(), "VexoSkarn/CosmosSatellite");
    // Read before any frame is drawn, so the shield's colour has to be set while the pool is
    // built.
    EXPECT_EQ(v.BossShield()->GetComponent<engine::MeshRenderer>()->PropertyBlock().GetColor("_BaseColor"),
        CampaignPresentation::ShieldColor);
    // The column's quad starts at unit scale because each strike stretches it to its own height.
    // The explosion keeps one square size from the start.
    EXPECT_EQ(v.Lightning().Face()->Object().Transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(v.Explosion().Face()->Object().Transform().LocalScale(), glm::vec3(7.1f, 7.1f, 1.0f));
}

// The duel's shield bar hangs under the same root as the campaign board. The root therefore has to
// wake for the bar alone, with the board's other parts still off, and go back to sleep once the
// shield is down to zero.
TEST_F(CampaignPresentationTest, DuelShowsOnlyTheOpponentsShieldBar)
{
    Frame();
    EXPECT_FALSE(Visual().Root()->ActiveSelf());

    DuelMessage m;
    m.type = "state";
    m.snapshotTime = 1.0f;
    m.opponentShield = 1.2f;
    match.ApplyDuel(m);
    Frame();
    EXPECT_TRUE(Visual().Root()->ActiveSelf());
    EXPECT_TRUE(Visual().BossShield()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Visual().BossShield()->Transform().LocalPosition().y, 6.05f);
    EXPECT_EQ(ShownTiles(), 0);
    EXPECT_FALSE(Visual().Ceiling()->ActiveInHierarchy());
    EXPECT_FALSE(Visual().BossHalo()->ActiveInHierarchy());
    EXPECT_FALSE(Visual().ThemedBossVisual()->Object().ActiveInHierarchy());

    // A later snapshotTime marks this as a newer state than the one before, now with the shield
    // used up.
    m.snapshotTime = 2.0f;
    m.opponentShield = 0.0f;
    match.ApplyDuel(m);
    Frame();
    EXPECT_FALSE(Visual().Root()->ActiveSelf());
}

TEST_F(CampaignPresentationTest, BricksFollowTheBoardAndVanishTheFrameTheyBreak)
{
    Start(1);
    Frame();
    const CampaignRun& run = *match.Campaign();
    ASSERT_FALSE(run.Bricks().empty());
    EXPECT_TRUE(Visual().Root()->ActiveSelf());
    EXPECT_TRUE(Visual().Ceiling()->ActiveInHierarchy());
    EXPECT_FALSE(Visual().BossShield()->ActiveInHierarchy());
    // The pool has 48 tiles, so a board of 60 bricks would show 48 and a board of 30 would show
    // 30.
    EXPECT_EQ(ShownTiles(), int(std::min<size_t>(run.Bricks().size(), 48)));

    const int target = LowestBrick();
    ASSERT_GE(target, 0);
    // Both the brick and its tile are held by reference, so the health, flash and position read
    // after each later hit or frame are the current ones.
    const CampaignBrick& brick = run.Bricks()[size_t(target)];
    const auto& tile = Visual().Tiles()[size_t(target)];
    EXPECT_EQ(tile.face->SharedMaterial(), Visual().BrickMaterial());
    const glm::vec2 c = brick.bounds.Center();
    const glm::vec3 p = tile.root->Transform().LocalPosition();
    EXPECT_NEAR(p.x, c.x, 1e-5f);
    // The quad is larger than the brick's bounds and off centre. At 1.44 heights tall and raised
    // by 0.18, it runs from 0.54 heights below the brick's centre to 0.90 above it. For a brick
    // 0.5 tall that is a quad 0.72 tall, raised by 0.09.
    EXPECT_NEAR(p.y, c.y + 0.18f * brick.bounds.height, 1e-5f);
    EXPECT_NEAR(p.z, 0.25f, 1e-6f);
    const glm::vec3 s = tile.root->Transform().LocalScale();
    EXPECT_NEAR(s.x, brick.bounds.width, 1e-5f);
    EXPECT_NEAR(s.y, brick.bounds.height * 1.44f, 1e-5f);
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_Health"), float(brick.health));
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_MaxHealth"), float(brick.maxHealth));
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_TierMarks"), 1.0f);
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_Classic"), 0.0f);

    // A hit flashes the brick: it grows a little, unless effects are reduced.
    ASSERT_GE(brick.maxHealth, 2);
    // The brick needs at least two points of health here, or this first hit would break it and
    // leave no flash to look at.
    HitFromBelow(brick);
    ASSERT_TRUE(brick.Alive());
    ASSERT_GT(brick.flash, 0.0f);
    Frame();
    // The growth follows the flash that is left: at a flash of 1 the tile is 3.5 percent wider
    // than its bounds, at 0.5 it is 1.75 percent wider.
    EXPECT_NEAR(tile.root->Transform().LocalScale().x, (1.0f + 0.035f * brick.flash) * brick.bounds.width, 1e-5f);
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_Flash"), brick.flash);
    Frame(1.0f / 60.0f, true, true);
    EXPECT_NEAR(tile.root->Transform().LocalScale().x, brick.bounds.width, 1e-5f);
    EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_Reduced"), 1.0f);
    // Ten hits are the limit, so a brick that stops taking damage fails the next assertion rather
    // than looping forever.
    for (int i = 0; i < 10 && brick.Alive(); ++i)
        HitFromBelow(brick);
    ASSERT_FALSE(brick.Alive());
    Frame();
    EXPECT_FALSE(tile.root->ActiveSelf());
}

// Pairs an arena index with whether that arena has a row on the block sheet. The stream operator
// makes a failing case print as "arena 3" instead of raw bytes.
struct RegionCase {
    int arena;
    bool artwork;
    friend std::ostream& operator<<(std::ostream& os, const RegionCase& c) { return os << "arena " << c.arena; }
};

class ArtworkRegions : public CampaignPresentationTest, public testing::WithParamInterface<RegionCase> { };

TEST_P(ArtworkRegions, ThemedBlocksTakeTheirCellOfTheBlockSheet)
{
    const RegionCase& c = GetParam();
    Start(1);
    const CampaignRun& run = *match.Campaign();
    ASSERT_TRUE(run.UsesThemedBlocks());
    // Drawn straight in the arena under test, as the presentation does with the stage's collection.
    Visual().Draw(match, c.arena, false);
    for (size_t i = 0; i < run.Bricks().size() && i < 48; ++i) {
        const CampaignBrick& brick = run.Bricks()[i];
        const engine::MeshRenderer& face = *Visual().Tiles()[i].face;
        EXPECT_FLOAT_EQ(FloatOf(face, "_Theme"), float(c.arena));
        if (!c.artwork) {
            // Without artwork the region must be all zero and the texture must be absent from the
            // block altogether.
            ExpectVec(VectorOf(face, "_ArtworkRegion"), glm::vec4(0.0f));
            EXPECT_FALSE(face.PropertyBlock().HasProperty("_Artwork"));
            continue;
        }
        // The sheet is four columns by ten rows. The column comes from maxHealth, counted from 2,
        // and the row from the arena, counted from the top while the coordinate grows upward.
        // Arena 0 starts at 0.9 and arena 9 at 0.0; maxHealth 2 starts at 0.0 and maxHealth 5 at
        // 0.75.
        ExpectVec(VectorOf(face, "_ArtworkRegion"),
            { float(brick.maxHealth - 2) * 0.25f, 1.0f - 0.1f * float(c.arena + 1), 0.25f, 0.1f });
        EXPECT_EQ(face.PropertyBlock().GetTexture("_Artwork"), Visual().BlockArtwork());
        EXPECT_EQ(face.PropertyBlock().GetTexture("_ChamberMask"), Visual().BlockChamberMask());
        ExpectVec(VectorOf(face, "_ArenaAccent"), ArenaCatalog::Get(c.arena).Accent);
        // The offset grows with the tile's index, 0 for the first and 4.346 for the third, so
        // neighbouring bricks do not animate in step.
        EXPECT_FLOAT_EQ(FloatOf(face, "_AnimationOffset"), 2.173f * float(i));
    }
}

// Arena 9 is the last row of the sheet and 10 the first arena past it, so the cases cover both
// sides of that limit.
INSTANTIATE_TEST_SUITE_P(Table, ArtworkRegions,
    testing::Values(RegionCase { 0, true }, RegionCase { 3, true }, RegionCase { 9, true }, RegionCase { 10, false },
        RegionCase { 12, false }));

TEST_F(CampaignPresentationTest, ArenaThreeTierFourBrickUsesItsSheetCell)
{
    // The first themed-block stage whose board holds a tier-4 brick.
    int slot = -1;
    // The search stops as soon as a slot is found, which leaves the match on the very stage that
    // holds the brick. Starting one more stage would make the slot point into another board.
    for (int stage = 1; stage <= 200 && slot < 0; ++stage) {
        if (!CampaignRun::UsesThemedBlocksAt(stage, CurrentRules()))
            continue;
        Start(stage);
        const auto& bricks = match.Campaign()->Bricks();
        for (size_t i = 0; i < bricks.size() && i < 48 && slot < 0; ++i)
            if (bricks[i].Tier() == BrickTier::Blindado)
                slot = int(i);
    }
    ASSERT_GE(slot, 0);
    Visual().Draw(match, 3, false);
    // Written as plain numbers to check the formula independently: (4 - 2) * 0.25 gives 0.5 and 1
    // - 0.1 * (3 + 1) gives 0.6.
    ExpectVec(VectorOf(*Visual().Tiles()[size_t(slot)].face, "_ArtworkRegion"), { 0.5f, 0.6f, 0.25f, 0.1f });
}

TEST_F(CampaignPresentationTest, NexusDevicesNeverShowAsTiles)
{
    Start(19);
    Frame();
    const CampaignRun& run = *match.Campaign();
    ASSERT_TRUE(run.IsNexusStage());
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        if (run.IsNexusDevice(run.Bricks()[i])) {
            EXPECT_FALSE(Visual().Tiles()[i].root->ActiveSelf()) << "device " << i;
        }
    }
    // This is stricter than the loop above: no brick of the stage may have a tile, whether it is a
    // device or not.
    EXPECT_EQ(ShownTiles(), 0);
}

TEST_F(CampaignPresentationTest, PlanetsAreDrawnOnTheirOrbitWithTheirArtwork)
{
    Start(33);
    Frame();
    const CampaignRun& run = *match.Campaign();
    ASSERT_TRUE(run.IsOrbitStage());
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        const CampaignBrick& planet = run.Bricks()[i];
        ASSERT_TRUE(planet.Orbit);
        const auto& tile = Visual().Tiles()[i];
        ASSERT_TRUE(tile.root->ActiveSelf());
        EXPECT_EQ(tile.face->SharedMaterial(), Visual().SatelliteMaterial());
        // Three pictures are shared out by id, so planets 0 and 3 look alike.
        const auto& texture = Visual().PlanetArtwork(planet.id % 3);
        EXPECT_EQ(tile.face->PropertyBlock().GetTexture("_MainTex"), texture);
        const float aspect = float(texture->Width()) / float(texture->Height());
        const PlanetOrbit& o = *planet.Orbit;
        // Half the size of a quad that holds the whole orbit plus the planet at its furthest
        // point. With axes 3 by 1, radius 0.4 and aspect 1.5 it is 3 + 0.6 + 0.15 = 3.75 by 1 +
        // 0.64 = 1.64, so the quad measures 7.5 by 3.28.
        const glm::vec2 extent { o.Axes.x + aspect * o.Radius + 0.15f, o.Axes.y + 1.6f * o.Radius };
        // The quad stays on the centre of the orbit. The planet's movement reaches the shader only
        // through _Object, as an offset from that centre.
        EXPECT_EQ(tile.root->Transform().LocalPosition(), glm::vec3(o.Center, 0.27f));
        EXPECT_EQ(tile.root->Transform().LocalScale(), glm::vec3(2.0f * extent, 1.0f));
        ExpectVec(VectorOf(*tile.face, "_Orbit"), { o.Axes, extent });
        ExpectVec(VectorOf(*tile.face, "_Object"), { o.Position - o.Center, aspect * o.Radius, o.Radius });
        // Orbiting planets and crossing satellites share one material; _Traffic tells them apart,
        // 0 here and 1 for the lanes.
        EXPECT_FLOAT_EQ(FloatOf(*tile.face, "_Traffic"), 0.0f);
    }
    EXPECT_TRUE(Visual().Ceiling()->ActiveInHierarchy());
}

TEST_F(CampaignPresentationTest, SatellitesCrossTheCourtAsLanes)
{
    Start(33);
    ServeUntilPlaying();
    // Only the run is ticked, for up to 15 seconds, so the match's own ball and phase are not
    // stepped while waiting.
    for (int i = 0; i < 300 && match.Campaign()->Obstacles().empty(); ++i)
        Run().Tick(0.05f);
    const CampaignRun& run = *match.Campaign();
    ASSERT_FALSE(run.Obstacles().empty());
    Frame();
    for (size_t i = 0; i < run.Obstacles().size() && i < 12; ++i) {
        const CampaignObstacle& o = run.Obstacles()[i];
        const engine::MeshRenderer& quad = *Visual().BossHazardFaces()[i];
        // Entries with a negative age have not begun yet, and other hazards are drawn differently,
        // so both are passed over.
        if (o.age < 0.0f || o.hazard != CampaignHazard::Satellite) {
            continue;
        }
        EXPECT_TRUE(quad.Object().ActiveSelf());
        EXPECT_FALSE(Visual().Obstacles()[i]->ActiveSelf());
        EXPECT_EQ(quad.SharedMaterial(), Visual().SatelliteMaterial());
        EXPECT_EQ(quad.Object().Transform().LocalPosition(), glm::vec3(0.0f, o.bounds.Center().y, 0.14f));
        // A lane covers the full 8.8 width around x = 0 wherever the satellite is. The half sizes
        // in _Orbit, 4.4 and 0.56, have to match this scale.
        EXPECT_EQ(quad.Object().Transform().LocalScale(), glm::vec3(8.8f, 1.12f, 1.0f));
        ExpectVec(VectorOf(quad, "_Orbit"), { 1.0f, 1.0f, 4.4f, 0.56f });
        EXPECT_FLOAT_EQ(FloatOf(quad, "_Traffic"), 1.0f);
        // A motion of exactly zero counts as the positive direction.
        EXPECT_FLOAT_EQ(FloatOf(quad, "_Direction"), o.motion >= 0.0f ? 1.0f : -1.0f);
        EXPECT_FLOAT_EQ(FloatOf(quad, "_Firing"), o.Active(run.Rules()) ? 1.0f : 0.0f);
        EXPECT_EQ(quad.PropertyBlock().GetTexture("_MainTex"), Visual().SatelliteArtwork());
    }
}

TEST_F(CampaignPresentationTest, WaveBarriersWarnAsThinBlinkingLinesThenClose)
{
    Start(46); // plain barrier waves
    ServeUntilPlaying();
    const CampaignRun& run = *match.Campaign();
    for (int i = 0; i < 600 && run.Obstacles().empty(); ++i)
        Run().Tick(0.05f);
    ASSERT_FALSE(run.Obstacles().empty());
    ASSERT_EQ(run.ThemedBoss(), nullptr);
    const CampaignObstacle& o = run.Obstacles()[0];
    ASSERT_FALSE(o.Active(run.Rules()));
    // Reduced effects hold the blink at a steady level, which is what lets the colour below be
    // compared with fixed numbers.
    Frame(1.0f / 60.0f, true, true);
    engine::GameObject* box = Visual().Obstacles()[0];
    ASSERT_TRUE(box->ActiveSelf());
    // The box and the hazard quad at the same index are alternatives for one obstacle; a plain
    // barrier uses the box.
    EXPECT_FALSE(Visual().BossHazardFaces()[0]->Object().ActiveSelf());
    EXPECT_NEAR(box->Transform().LocalScale().y, 0.04f, 1e-6f);
    const auto* face = Visual().ObstacleFaces()[0]->GetComponent<engine::MeshRenderer>();
    // The colour is already multiplied by its alpha: at 0.7, the red of 0.64 becomes 0.448.
    ExpectVec(face->PropertyBlock().GetColor("_BaseColor"), { 0.64f * 0.7f, 0.13f * 0.7f, 0.1f * 0.7f, 0.7f });

    for (int i = 0; i < 100 && !o.Active(run.Rules()); ++i)
        Run().Tick(0.05f);
    ASSERT_TRUE(o.Active(run.Rules()));
    Frame();
    // Once active, the barrier grows from the 0.04 line to the full height of its bounds.
    EXPECT_NEAR(box->Transform().LocalScale().y, o.bounds.height, 1e-6f);
    EXPECT_EQ(box->Transform().LocalPosition(), glm::vec3(o.bounds.Center(), 0.15f));
    EXPECT_EQ(face->PropertyBlock().GetColor("_BaseColor"), CampaignPresentation::ObstacleActiveColor);
}

TEST_F(CampaignPresentationTest, ThemedBossStandsAtTheMachinesPlaceWithItsHazards)
{
    Start(20);
    Frame();
    const CampaignRun& run = *match.Campaign();
    const CampaignBoss* boss = run.ThemedBoss();
    ASSERT_NE(boss, nullptr);
    const engine::SpriteRenderer& sprite = *Visual().ThemedBossVisual();
    ASSERT_TRUE(sprite.Object().ActiveInHierarchy());
    EXPECT_EQ(sprite.Object().Name(), std::string(boss->Name));
    ASSERT_NE(sprite.Sprite(), nullptr);
    // The pivot sits 12 percent up from the bottom edge, so the boss's position marks a point near
    // its base and most of the picture rises above it.
    EXPECT_EQ(sprite.Sprite()->Pivot, glm::vec2(0.5f, 0.12f));
    EXPECT_NEAR(sprite.Sprite()->Size().x, 1.8f, 1e-4f);
    // Bosses of arenas 0 to 4 are stretched sideways, so the 1.8 wide sprite is drawn 2.25 wide;
    // the others keep 1.8. Both kinds have the same height scale.
    EXPECT_EQ(sprite.Object().Transform().LocalScale(), glm::vec3(boss->Arena < 5 ? 1.25f : 1.0f, 0.83f, 1.0f));
    EXPECT_EQ(sprite.Object().Transform().LocalPosition(), glm::vec3(match.OpponentX(), 5.35f, -0.05f));
    EXPECT_FALSE(Visual().Ceiling()->ActiveInHierarchy());
    EXPECT_FALSE(Visual().BossHalo()->ActiveInHierarchy());
    Frame(1.0f / 60.0f, true, true);
    // With reduced effects the idle brightness is a constant 0.95. Alpha stays 1, so the boss dims
    // without becoming see-through.
    EXPECT_EQ(sprite.Color(), glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));

    // A warning hazard lights the boss fully and is drawn in the boss's warning colour.
    Run().StartBossHazard(boss->Hazard, 1);
    ASSERT_FALSE(run.Obstacles().empty());
    Frame(1.0f / 60.0f, true, true);
    EXPECT_EQ(sprite.Color(), glm::vec4(1.0f));
    for (size_t i = 0; i < run.Obstacles().size() && i < 12; ++i) {
        const CampaignObstacle& o = run.Obstacles()[i];
        if (o.age < 0.0f)
            continue;
        const engine::MeshRenderer& quad = *Visual().BossHazardFaces()[i];
        ASSERT_TRUE(quad.Object().ActiveSelf());
        EXPECT_FALSE(Visual().Obstacles()[i]->ActiveSelf());
        EXPECT_EQ(quad.SharedMaterial(), Visual().HazardMaterial());
        EXPECT_FLOAT_EQ(FloatOf(quad, "_Kind"), float(int(o.hazard)));
        // The shader's clock starts at the end of the warning, so it is negative before that: with
        // a warning of 1.0, an age of 0.25 gives -0.75.
        EXPECT_FLOAT_EQ(FloatOf(quad, "_PowerAge"), o.age - run.Rules().obstacleWarning);
        const bool active = o.Active(run.Rules());
        EXPECT_EQ(VectorOf(quad, "_Tint"), active ? boss->Obstacle : boss->Warning);
        EXPECT_EQ(quad.Object().Transform().LocalScale(), glm::vec3(o.bounds.width, o.bounds.height, 1.0f));
    }
}

TEST_F(CampaignPresentationTest, ANewRunClearsTheBoardOnce)
{
    Start(1);
    Frame();
    // The first board must use more than the six tiles the next one needs, otherwise there would
    // be no leftovers and the loop below would prove nothing.
    ASSERT_GT(ShownTiles(), 6);
    Start(33); // six planets
    Frame();
    EXPECT_EQ(ShownTiles(), 6);
    for (int i = 6; i < 48; ++i)
        EXPECT_FALSE(Visual().Tiles()[size_t(i)].root->ActiveSelf());
    Start(20);
    Frame();
    EXPECT_EQ(ShownTiles(), 0);
    EXPECT_TRUE(Visual().ThemedBossVisual()->Object().ActiveInHierarchy());
}

// Power strikes --------------------------------------------------------------------------------

// Ticks the run with the paddle far away until a pickup shows.
void WaitForPickup(CampaignRun& run)
{
    // Gives up after 600 steps of 0.1 without reporting it, so callers have to check what Pickup
    // returns.
    for (int i = 0; i < 600 && run.Pickup() == PhasePower::None; ++i) {
        run.Tick(0.1f);
        run.Collect(100.0f, 0.9f);
    }
}

// Lets pickups fall past until a column strike shows, then moves the paddle under it; true when
// the run armed the column strike.
bool ArmColumnStrike(CampaignRun& run)
{
    for (int attempt = 0; attempt < 12; ++attempt) {
        WaitForPickup(run);
        if (run.Pickup() == PhasePower::RaioDeColuna) {
            for (int i = 0; i < 400; ++i) {
                run.Tick(0.02f);
                // The paddle is put under the pickup's current x after every tick, so it is caught
                // as soon as it comes within reach. The answer then depends on which power the run
                // really armed.
                if (run.Collect(run.PickupPosition().x, 0.9f) != PhasePower::None)
                    return run.ArmedPower() == PhasePower::RaioDeColuna;
            }
            return false;
        }
        // An unwanted pickup has to be gone before the next attempt, because WaitForPickup returns
        // at once while one is still showing.
        for (int i = 0; i < 200 && run.Pickup() != PhasePower::None; ++i) {
            run.Tick(0.1f);
            run.Collect(100.0f, 0.9f);
        }
    }
    return false;
}

TEST_F(CampaignPresentationTest, ColumnStrikeRisesFromBelowTheImpactToTheTop)
{
    Start(98);
    ServeUntilPlaying();
    ASSERT_TRUE(ArmColumnStrike(Run()));
    Frame(); // the pickup itself starts nothing
    const ColumnLightning& strike = Visual().Lightning();
    EXPECT_FALSE(strike.Face()->Enabled());

    const CampaignBrick& brick = match.Campaign()->Bricks()[size_t(LowestBrick())];
    HitFromBelow(brick);
    const CampaignRun& run = *match.Campaign();
    ASSERT_EQ(run.HitEffect(), PhasePower::RaioDeColuna);
    Frame();
    ASSERT_TRUE(strike.Face()->Enabled());
    EXPECT_FALSE(Visual().Explosion().Face()->Enabled());
    const glm::vec2 at = run.HitEffectPosition();
    // The column starts 0.62 below the impact and ends at 6.54. For an impact at y = 2.0 it starts
    // at 1.38, is 5.16 tall and centred at 3.96, and _ImpactY is 0.62 / 5.16, about 0.12 of the
    // way up.
    const float y0 = at.y - 0.62f;
    const engine::Transform& t = strike.Face()->Object().Transform();
    EXPECT_NEAR(t.LocalPosition().x, at.x, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, (y0 + 6.54f) / 2.0f, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().z, -0.22f, 1e-6f);
    EXPECT_NEAR(t.LocalScale().x, 2.8f, 1e-6f);
    EXPECT_NEAR(t.LocalScale().y, 6.54f - y0, 1e-5f);
    EXPECT_NEAR(FloatOf(*strike.Face(), "_ColumnHeight"), 6.54f - y0, 1e-5f);
    EXPECT_NEAR(FloatOf(*strike.Face(), "_ImpactY"), 0.62f / (6.54f - y0), 1e-5f);
    // The seed mixes the effect's serial with the stage: the first effect on stage 98 gives 1 +
    // 1666 = 1667.
    EXPECT_FLOAT_EQ(FloatOf(*strike.Face(), "_Seed"), float(run.HitEffectSerial() + 17 * 98));
    // The frame that starts the column already shows it 0.024 seconds in; the explosion starts at
    // 0.012.
    EXPECT_NEAR(FloatOf(*strike.Face(), "_Progress"), 0.024f / ColumnLightning::Duration, 1e-5f);
}

struct StrikeCase {
    const char* name;
    bool lightning;
    friend std::ostream& operator<<(std::ostream& os, const StrikeCase& c) { return os << c.name; }
};

class Strikes : public CampaignPresentationTest, public testing::WithParamInterface<StrikeCase> { };

TEST_P(Strikes, PlayOncePerEffectThroughPausesAndStopAtTheNextServe)
{
    const bool lightning = GetParam().lightning;
    Start(98);
    ServeUntilPlaying();
    if (lightning) {
        // The column strike has to be won through a pickup, while the explosion can be armed
        // directly on the run.
        ASSERT_TRUE(ArmColumnStrike(Run()));
    } else {
        Run().ArmExplosiveBall();
    }
    const engine::MeshRenderer& face = lightning ? *Visual().Lightning().Face() : *Visual().Explosion().Face();
    const float duration = lightning ? ColumnLightning::Duration : RubroExplosion::Duration;
    auto playing = [&] { return lightning ? Visual().Lightning().Playing() : Visual().Explosion().Playing(); };

    HitFromBelow(match.Campaign()->Bricks()[size_t(LowestBrick())]);
    // The serial is what separates one effect from the next; a strike may start only when it
    // changes.
    const int serial = match.Campaign()->HitEffectSerial();
    ASSERT_GT(serial, 0);
    Frame();
    ASSERT_TRUE(face.Enabled());
    if (!lightning) {
        const glm::vec2 at = match.Campaign()->HitEffectPosition();
        EXPECT_EQ(face.Object().Transform().LocalPosition(), glm::vec3(at, -0.2f));
        EXPECT_NEAR(FloatOf(face, "_Progress"), 0.012f / duration, 1e-5f);
    }

    // Paused with the clock scaled to nothing: the strike still plays out on real time.
    engine::Time::SetTimeScale(0.0f);
    int frames = 0;
    // The limit of 120 frames, two seconds, turns a strike that never ends into a failure instead
    // of a hang.
    while (face.Enabled() && frames < 120) {
        Frame(1.0f / 60.0f, true, false, true);
        ++frames;
    }
    // The time scale is global, so it is put back before the frames that follow.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(face.Enabled());
    // At 60 frames a second a strike of 0.5 seconds would take 30 frames. The margin of two allows
    // for the head start of the first frame and for rounding.
    EXPECT_NEAR(float(frames), duration * 60.0f, 2.0f);
    // The same serial does not play again.
    Frame();
    EXPECT_FALSE(face.Enabled());
    EXPECT_EQ(match.Campaign()->HitEffectSerial(), serial);

    // A second effect plays, and a new serve cuts it off.
    if (lightning) {
        ASSERT_TRUE(ArmColumnStrike(Run()));
    } else {
        Run().ArmExplosiveBall();
    }
    HitFromBelow(match.Campaign()->Bricks()[size_t(LowestBrick())]);
    ASSERT_GT(match.Campaign()->HitEffectSerial(), serial);
    Frame();
    ASSERT_TRUE(playing());
    // Places the ball low on the court and sends it straight down, so the point ends within a few
    // ticks and the match goes back to serving.
    match.SetTestBall({ 4.0f, -6.55f }, { 0.0f, -7.2f });
    for (int i = 0; i < 20 && match.Phase() != MatchPhase::Serving; ++i)
        match.Tick(0.02f);
    ASSERT_EQ(match.Phase(), MatchPhase::Serving);
    Frame();
    EXPECT_FALSE(face.Enabled());
    EXPECT_FALSE(playing());
}

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Strikes,
    testing::Values(StrikeCase { "ColumnLightning", true }, StrikeCase { "RubroExplosion", false }),
    [](const testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

TEST_F(CampaignPresentationTest, ANewRunForgetsThePreviousEffects)
{
    Start(98);
    ServeUntilPlaying();
    Run().ArmExplosiveBall();
    HitFromBelow(match.Campaign()->Bricks()[size_t(LowestBrick())]);
    Frame();
    ASSERT_TRUE(Visual().Explosion().Face()->Enabled());

    // A new attempt stops the flash; its own first effect (serial 1 again) plays.
    Start(98, PreparationBonus::OpeningAttack);
    ServeUntilPlaying();
    Frame();
    EXPECT_FALSE(Visual().Explosion().Face()->Enabled());
    // The opening bonus arms the explosion by itself, so this run needs no pickup and no direct
    // arming.
    ASSERT_EQ(match.Campaign()->ArmedPower(), PhasePower::ImpactoRubro);
    HitFromBelow(match.Campaign()->Bricks()[size_t(LowestBrick())]);
    ASSERT_EQ(match.Campaign()->HitEffect(), PhasePower::ImpactoRubro);
    // Serials start over with each run, so the last serial played has to be forgotten along with
    // the old run. Otherwise this 1 could be taken for an effect already shown.
    ASSERT_EQ(match.Campaign()->HitEffectSerial(), 1);
    Frame();
    EXPECT_TRUE(Visual().Explosion().Face()->Enabled());

    // Leaving the campaign stops it too.
    match.Start(0.5f);
    // The flash is still within its run here, so it must be the missing campaign that switches it
    // off in this one frame.
    Frame();
    EXPECT_FALSE(Visual().Explosion().Face()->Enabled());
}

} // namespace
