// The court's artwork drawn for real (offscreen GL on Mesa's software renderer) in the default
// 540 x 960 window and on a 1080 x 1920 phone: the ball is as tall as it is wide on the court and
// in a stretched preview quad, every themed boss is opaque and stands below the top end of the
// court, and the paddles, bosses and a few arenas with their frames are kept as contact sheets
// and frames ("artifacts/<what>-<width>x<height>.png") for a person to look at.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "match/CampaignLayout.h"
#include "match/HitKind.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallMaterial.h"
#include "presentation/BallVisual.h"
#include "presentation/CampaignPresentation.h"
#include "presentation/PaddleVisual.h"

#include "tests/support/Artifacts.h"
#include "tests/support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<std::uint8_t>;

// A screen rectangle in pixels, y up.
struct Box {
    int x0 { 0 }, y0 { 0 }, x1 { -1 }, y1 { -1 };
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    bool Empty() const { return x1 < x0 || y1 < y0; }
};

template <int W, int H> class ArtRender : public ::testing::Test {
protected:
    static constexpr int Width = W;
    static constexpr int Height = H;
    static std::string Suffix() { return "-" + std::to_string(W) + "x" + std::to_string(H) + ".png"; }

    static CampaignRules Rules()
    {
        CampaignRules rules;
        rules.layoutVersion = 3;
        rules.maxStages = 200;
        rules.bossEvery = 20;
        return rules;
    }
    static void SetUpTestSuite() { window = vexotest::OpenBoundWindow(W, H); }
    static void TearDownTestSuite() { vexotest::CloseBoundWindow(window); }
    void SetUp() override
    {
        window->MakeCurrent();
        engine::Time::Reset();
        arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
        arena->Construct();
    }
    void TearDown() override
    {
        scene.Clear();
        engine::Time::Reset();
    }
    // One frame drawn with reduced effects, so nothing pulses between two captures.
    void Draw()
    {
        engine::Time::Advance(1.0 / 60.0);
        scene.Update();
        arena->Draw(match, true, true, 0.0f, false);
        scene.LateUpdate();
    }
    Frame Capture()
    {
        engine::Graphics::RenderScene(scene);
        return engine::Graphics::ReadPixels(nullptr, 0, 0, W, H);
    }
    glm::ivec2 OnScreen(glm::vec3 world) const
    {
        const glm::vec3 p = arena->GameCamera()->WorldToScreenPoint(world);
        return { int(p.x), int(p.y) };
    }
    // The pixels where two captures differ clearly, within a search rectangle.
    static Box Changed(const Frame& a, const Frame& b, Box within, int threshold = 90)
    {
        Box found { W, H, -1, -1 };
        for (int y = std::max(0, within.y0); y <= std::min(H - 1, within.y1); ++y)
            for (int x = std::max(0, within.x0); x <= std::min(W - 1, within.x1); ++x) {
                const size_t i = (size_t(y) * W + size_t(x)) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d += std::abs(int(a[i + size_t(c)]) - int(b[i + size_t(c)]));
                if (d > threshold) {
                    found.x0 = std::min(found.x0, x);
                    found.y0 = std::min(found.y0, y);
                    found.x1 = std::max(found.x1, x);
                    found.y1 = std::max(found.y1, y);
                }
            }
        return found;
    }
    Frame Without(engine::GameObject& object)
    {
        object.SetActive(false);
        Frame shot = Capture();
        object.SetActive(true);
        return shot;
    }

    // Crops of captures laid out in a grid (first crop top left), written as one sheet.
    struct Sheet {
        int cellW, cellH, columns;
        std::vector<Frame> crops {};
        void Add(const Frame& frame, Box box)
        {
            Frame crop(size_t(cellW) * size_t(cellH) * 4);
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    const int sx = std::clamp(box.x0 + x, 0, W - 1), sy = std::clamp(box.y0 + y, 0, H - 1);
                    std::copy_n(&frame[(size_t(sy) * W + size_t(sx)) * 4], 4,
                        &crop[(size_t(y) * size_t(cellW) + size_t(x)) * 4]);
                }
            crops.push_back(std::move(crop));
        }
        void Write(const std::string& name) const
        {
            const int rows = (int(crops.size()) + columns - 1) / columns;
            const int sheetW = cellW * columns;
            // Bottom row first, like the captures: the first row of crops goes highest.
            Frame sheet(size_t(sheetW) * size_t(cellH * rows) * 4, 0);
            for (size_t k = 0; k < crops.size(); ++k) {
                const int col = int(k) % columns, row = int(k) / columns;
                for (int y = 0; y < cellH; ++y)
                    std::copy_n(&crops[k][size_t(y) * size_t(cellW) * 4], size_t(cellW) * 4,
                        &sheet[(size_t(cellH * (rows - 1 - row) + y) * size_t(sheetW) + size_t(col * cellW)) * 4]);
            }
            vexotest::WriteArtifactPng(sheet, sheetW, cellH * rows, name);
        }
    };

    // The drawn ball's bounding box: where the frame differs from one without the ball face.
    Box DrawnBall()
    {
        engine::GameObject& face = *arena->Ball().Face();
        const glm::ivec2 at = OnScreen(face.Transform().Position());
        const Frame with = Capture();
        const Frame without = Without(face);
        const int reach = W / 10;
        return Changed(with, without, { at.x - reach, at.y - reach, at.x + reach, at.y + reach }, 120);
    }

    void BallIsRound()
    {
        match.Start(0.5f);
        for (int i = 0; i < 600 && match.Phase() == MatchPhase::Serving; ++i)
            match.Tick(0.05f);
        for (int ball : { 0, 1, 7 }) {
            SCOPED_TRACE(ball);
            arena->SetSkin(ball);
            Draw();
            const Box b = DrawnBall();
            ASSERT_FALSE(b.Empty());
            EXPECT_LE(std::abs(b.Width() - b.Height()), 1) << b.Width() << " x " << b.Height();
        }
        // An interface preview on a quad much wider than the aspect its material assumes.
        engine::GameObject& preview = scene.CreateObject("Stretched ball preview");
        preview.Transform().SetLocalPosition({ 0.0f, -2.0f, -1.0f });
        preview.Transform().SetLocalScale({ 2.2f, 1.5f, 1.0f });
        preview.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), BallMaterial::Material(0, true));
        Draw();
        const Frame with = Capture();
        const Frame without = Without(preview);
        const glm::ivec2 lo = OnScreen({ -1.1f, -2.75f, -1.0f }), hi = OnScreen({ 1.1f, -1.25f, -1.0f });
        const Box b = Changed(with, without, { lo.x, lo.y, hi.x, hi.y }, 120);
        ASSERT_FALSE(b.Empty());
        EXPECT_LE(std::abs(b.Width() - b.Height()), std::max(1, b.Height() / 40)) << b.Width() << " x " << b.Height();
    }

    void BossesAreOpaqueAndClearOfTheTopWall()
    {
        const glm::ivec2 courtTop = OnScreen({ 0.0f, 6.6f, 0.0f });
        const glm::ivec2 lo = OnScreen({ -4.4f, 4.6f, 0.0f });
        const int cellW = OnScreen({ 1.6f, 0.0f, 0.0f }).x - OnScreen({ -1.6f, 0.0f, 0.0f }).x;
        const int cellH = courtTop.y - lo.y + 6;
        Sheet sheet { cellW, cellH, 5 };
        for (int world = 0; world < 10; ++world) {
            SCOPED_TRACE(world);
            match.StartCampaign(CampaignLayout::BossStage(world, 3), Rules(), PreparationBonus::None, "art-boss");
            ASSERT_NE(match.Campaign()->ThemedBoss(), nullptr);
            Draw();
            engine::GameObject& boss = arena->CampaignVisual().ThemedBossVisual()->Object();
            const Frame with = Capture();
            const Frame without = Without(boss);
            const glm::ivec2 at = OnScreen({ match.OpponentX(), 5.35f, -0.05f });
            const Box drawn = Changed(with, without, { at.x - cellW, lo.y, at.x + cellW, H - 1 }, 60);
            ASSERT_FALSE(drawn.Empty());
            // Below the top end of the court: the frame above it is untouched.
            EXPECT_LE(drawn.y1, courtTop.y) << "top " << drawn.y1 << " court top " << courtTop.y;
            // Opaque: another arena behind the boss leaves its body's pixels as they were.
            arena->ApplyArena(world == 1 ? 2 : 1);
            Draw();
            const Frame elsewhere = Capture();
            const glm::ivec2 body = OnScreen({ match.OpponentX(), 5.35f + 0.45f, -0.05f });
            const Box seeThrough = Changed(with, elsewhere, { body.x - 2, body.y - 2, body.x + 2, body.y + 2 }, 24);
            EXPECT_TRUE(seeThrough.Empty()) << "background shows through at " << body.x << ", " << body.y;
            arena->ApplyArena(0);
            sheet.Add(with, { at.x - cellW / 2, lo.y, at.x + cellW / 2, lo.y + cellH });
        }
        sheet.Write("boss-sheet" + Suffix());
    }

    void PaddleSheet()
    {
        match.Start(0.5f);
        Draw();
        const glm::ivec2 at = OnScreen({ match.PlayerX(), -5.35f, -0.05f });
        const int cellW = OnScreen({ 1.3f, 0.0f, 0.0f }).x - OnScreen({ -1.3f, 0.0f, 0.0f }).x;
        const int cellH = OnScreen({ 0.0f, 0.45f, 0.0f }).y - OnScreen({ 0.0f, -0.45f, 0.0f }).y;
        Sheet sheet { cellW, cellH, 4 };
        Sheet charged { cellW, cellH, 4 };
        const Box cell { at.x - cellW / 2, at.y - cellH / 2, at.x + cellW / 2, at.y + cellH / 2 };
        for (int i = 0; i < PaddleCatalog::Count; ++i) {
            arena->EquipPaddle(i);
            Draw();
            sheet.Add(Capture(), cell);
            // Fully charged: one long step of the Burst charge.
            arena->Paddles().Draw({ match.PlayerX(), -5.35f, -0.05f }, true, true, 1.0f);
            charged.Add(Capture(), cell);
        }
        sheet.Write("paddle-sheet" + Suffix());
        charged.Write("paddle-charged-sheet" + Suffix());
    }

    void Courts()
    {
        match.Start(0.5f);
        for (int index : { 0, 2, 5, 8, 13 }) {
            arena->ApplyArena(index);
            Draw();
            vexotest::WriteArtifactPng(Capture(), W, H, "court-arena-" + std::to_string(index) + Suffix());
        }
        // Impact feedback a few frames after a paddle hit and a wall hit, in full motion.
        arena->ApplyArena(0);
        arena->Hit(HitKind::Paddle, { -1.5f, -5.2f }, true, false, false);
        arena->Hit(HitKind::Wall, { 4.4f, 1.0f }, false, false, false);
        for (int i = 0; i < 8; ++i) {
            engine::Time::Advance(1.0 / 60.0);
            scene.Update();
            arena->Draw(match, true, false, 0.0f, false);
            scene.LateUpdate();
        }
        vexotest::WriteArtifactPng(Capture(), W, H, "court-hits" + Suffix());
    }

    static inline std::unique_ptr<engine::Window> window;
    engine::Scene scene;
    ArenaPresentation* arena { nullptr };
    MatchSimulation match { 13 };
};

using WindowArt = ArtRender<540, 960>;
using PhoneArt = ArtRender<1080, 1920>;

TEST_F(WindowArt, BallIsDrawnRound) { BallIsRound(); }
TEST_F(PhoneArt, BallIsDrawnRound) { BallIsRound(); }
TEST_F(WindowArt, BossesAreOpaqueAndStandBelowTheTopWall) { BossesAreOpaqueAndClearOfTheTopWall(); }
TEST_F(PhoneArt, BossesAreOpaqueAndStandBelowTheTopWall) { BossesAreOpaqueAndClearOfTheTopWall(); }
TEST_F(WindowArt, PaddlesAreKeptOnASheet) { PaddleSheet(); }
TEST_F(PhoneArt, PaddlesAreKeptOnASheet) { PaddleSheet(); }
TEST_F(WindowArt, CourtsAreKeptWithTheirFrames) { Courts(); }
TEST_F(PhoneArt, CourtsAreKeptWithTheirFrames) { Courts(); }

} // namespace
