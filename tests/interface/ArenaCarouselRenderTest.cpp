// The arena carousel drawn for real over the court (offscreen GL on Mesa's software renderer):
// the previewed arena shows through the transparent middle, the veil darkens it, the offset moves
// it sideways, and the arena's name and the controls are drawn in their bands. The frame is
// written as "artifacts/arena-carousel.png"; the paddle and ball pickers' live previews are drawn
// in their cards ("artifacts/paddle-picker.png", "artifacts/ball-picker.png").
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/ArenaCarousel.h"
#include "interface/GameHud.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class ArenaCarouselRenderTest : public vexotest::GameFixture {
protected:
    ArenaCarouselRenderTest()
        : GameFixture("vexo-carousel-render")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
    }
    // The court and the interface as the screen shows them now, RGBA bottom row first.
    std::vector<std::uint8_t> Capture()
    {
        Frames(1);
        engine::Canvas::ForceUpdateCanvases();
        app->Window()->MakeCurrent();
        engine::Graphics::RenderScene(app->Scene());
        engine::CanvasRenderer::DrawOverlays(app->Scene());
        return engine::Graphics::ReadPixels(nullptr, 0, 0, W(), H());
    }
    int W() const { return engine::Screen::Width(); }
    int H() const { return engine::Screen::Height(); }
    glm::ivec3 At(const std::vector<std::uint8_t>& f, int x, int y) const
    {
        x = std::clamp(x, 0, W() - 1);
        y = std::clamp(y, 0, H() - 1);
        size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
        return { f[i], f[i + 1], f[i + 2] };
    }
    // Pixels in a canvas rectangle with some channel brighter than `level`.
    int Bright(const std::vector<std::uint8_t>& f, engine::UiRect r, int level) const
    {
        int n = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); ++y)
            for (int x = int(r.X); x < int(r.X + r.Width); ++x) {
                glm::ivec3 c = At(f, x, y);
                n += std::max({ c.r, c.g, c.b }) > level;
            }
        return n;
    }
    double MeanLevel(const std::vector<std::uint8_t>& f, engine::UiRect r) const
    {
        double sum = 0;
        int n = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); ++y)
            for (int x = int(r.X); x < int(r.X + r.Width); ++x, ++n) {
                glm::ivec3 c = At(f, x, y);
                sum += c.r + c.g + c.b;
            }
        return n ? sum / n : 0.0;
    }
    int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, engine::UiRect r) const
    {
        int n = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); ++y)
            for (int x = int(r.X); x < int(r.X + r.Width); ++x) {
                glm::ivec3 d = glm::abs(At(a, x, y) - At(b, x, y));
                n += d.r + d.g + d.b > 30;
            }
        return n;
    }
    static engine::UiRect Bounds(engine::GameObject& o)
    {
        return o.GetComponent<engine::RectTransform>()->CanvasBounds();
    }
    void SavePng(const std::vector<std::uint8_t>& frame, const char* name)
    {
        engine::Image image;
        image.Width = W();
        image.Height = H();
        image.Channels = 4;
        image.Pixels.resize(frame.size());
        const size_t row = size_t(W()) * 4;
        for (int y = 0; y < H(); ++y)
            std::copy_n(&frame[size_t(H() - 1 - y) * row], row, &image.Pixels[size_t(y) * row]);
        engine::ImageCodec::WritePng(image, "artifacts", name);
    }
    engine::Text* TextShowing(engine::GameObject* root, const std::string& value) const
    {
        if (!root)
            return nullptr;
        if (auto* t = root->GetComponent<engine::Text>(); t && t->Value() == value)
            return t;
        for (auto* child : root->Children())
            if (auto* found = TextShowing(child, value))
                return found;
        return nullptr;
    }
};

} // namespace

TEST_F(ArenaCarouselRenderTest, PreviewedArenaShowsBehindTheCarousel)
{
    GameHud& hud = *game->Hud();
    GameHud::Raise(hud.OnArenas);
    hud.Carousel().MoveArenaCarousel(1);
    ASSERT_TRUE(FramesUntil([&] { return !hud.Carousel().ArenaCarouselMoving(); }, 120));
    ASSERT_EQ(hud.Carousel().ArenaPreviewIndex(), 1);
    const auto rest = Capture();
    SavePng(rest, "arena-carousel.png");
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), 1);

    // The court shows through the middle: lit lines and surfaces, not the flat backdrop.
    const engine::UiRect court = Bounds(*hud.Carousel().ArenaTouchArea());
    const engine::UiRect middle { court.X + court.Width * 0.15f, court.Y + court.Height * 0.2f, court.Width * 0.7f,
        court.Height * 0.6f };
    EXPECT_GT(Bright(rest, middle, 90), int(middle.Width * middle.Height * 0.01f));

    // The arena's name in its accent, the position line and the confirm caption are drawn.
    const ArenaTheme& theme = ArenaCatalog::Get(1);
    engine::Text* name = TextShowing(hud.AllScreens().arenaSelection, std::string(theme.Name));
    ASSERT_NE(name, nullptr);
    EXPECT_GT(Bright(rest, Bounds(name->Object()), 120), 30);
    engine::Text* position = TextShowing(hud.AllScreens().arenaSelection, "02 / 16");
    ASSERT_NE(position, nullptr);
    EXPECT_GT(Bright(rest, Bounds(position->Object()), 80), 20);
    // The confirm button's gradient face.
    EXPECT_GT(Bright(rest, Bounds(hud.Carousel().ArenaConfirmButton()->Object()), 70), 500);

    // The veil at full shade darkens the court.
    hud.Carousel().SetArenaCarouselMotion(0.0f, 1.0f);
    const auto veiled = Capture();
    EXPECT_LT(MeanLevel(veiled, middle), MeanLevel(rest, middle) * 0.4);

    // An offset moves the court sideways under the still interface.
    hud.Carousel().SetArenaCarouselMotion(ArenaCarousel::CarouselSlideDistance, 0.0f);
    const auto shifted = Capture();
    SavePng(shifted, "arena-carousel-shifted.png");
    EXPECT_GT(Differing(rest, shifted, middle), int(middle.Width * middle.Height * 0.02f));
    engine::Text* heading = TextShowing(hud.AllScreens().arenaSelection, "Escolha sua arena");
    ASSERT_NE(heading, nullptr);
    const engine::UiRect title = Bounds(heading->Object());
    EXPECT_LT(Differing(rest, shifted, title), 5);
}

TEST_F(ArenaCarouselRenderTest, PickersDrawTheirLivePreviews)
{
    GameHud& hud = *game->Hud();
    GameHud::Raise(hud.OnPaddles);
    const auto paddles = Capture();
    SavePng(paddles, "paddle-picker.png");
    // Each shown card's live preview is drawn with its material: a lit paddle body.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* art = vexotest::FindUnder(
            hud.AllScreens().paddleSelection, "Live paddle preview " + std::string(PaddleCatalog::Get(i).Id));
        ASSERT_NE(art, nullptr);
        const engine::UiRect r = Bounds(*art);
        EXPECT_GT(Bright(paddles, r, 160), int(r.Width * r.Height * 0.1f));
    }

    GameHud::Raise(hud.OnSkin);
    const auto balls = Capture();
    SavePng(balls, "ball-picker.png");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* art = vexotest::FindUnder(
            hud.AllScreens().ballSelection, "Live ball preview " + std::string(BallCatalog::Get(i).Id));
        ASSERT_NE(art, nullptr);
        const engine::UiRect r = Bounds(*art);
        EXPECT_GT(Bright(balls, r, 160), int(r.Width * r.Height * 0.1f));
        // The ball sits in the middle of its preview, the corners stay dark.
        const glm::ivec3 corner = At(balls, int(r.X + 2), int(r.Y + 2));
        EXPECT_LT(corner.r + corner.g + corner.b, 200);
    }
}
