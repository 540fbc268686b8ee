#include "engine/core/Application.h"
#include "engine/core/Screen.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

using namespace engine;

// The whole frame on the offscreen driver: a real GL 3.3 context, the clear colour reaches the
// default framebuffer, and the frame can be read back before the swap.
TEST(WindowTest, OffscreenFrameClearsAndReadsBack)
{
    ApplicationOptions options;
    options.Window.Width = 64;
    options.Window.Height = 96;
    Application app(options);
    ASSERT_NE(app.Window(), nullptr);
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 96);
    EXPECT_EQ(Screen::SafeArea(), (RectFloat { 0, 0, 64, 96 }));

    app.ClearColor[0] = 1.0f;
    app.ClearColor[1] = 0.5f;
    app.ClearColor[2] = 0.0f;
    std::vector<std::uint8_t> pixels;
    bool drewTopBand = false;
    app.Render.Subscribe([&] {
        // Paint the top 10 rows blue to check the row order of the read back.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 96 - 10, 64, 10);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        drewTopBand = true;
    });
    struct Reader : Component {
        std::vector<std::uint8_t>* out;
        explicit Reader(std::vector<std::uint8_t>* o) : out(o) { }
        void Start() override { StartRoutine(Read()); }
        Routine Read()
        {
            co_await EndOfFrame {};
            *out = Screen::BoundWindow()->ReadPixels();
        }
    };
    app.Scene().CreateObject("Reader").AddComponent<Reader>(&pixels);
    app.RunFrame(1.0 / 60);
    ASSERT_TRUE(drewTopBand);
    ASSERT_EQ(pixels.size(), 64u * 96u * 4u);
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * 64 + size_t(x)) * 4]; };
    EXPECT_EQ(at(5, 2)[2], 255);  // top row is blue
    EXPECT_EQ(at(5, 2)[0], 0);
    EXPECT_EQ(at(5, 80)[0], 255); // below is the clear colour
    EXPECT_NEAR(at(5, 80)[1], 128, 1);
    EXPECT_EQ(at(5, 80)[2], 0);

    app.Window()->SetResolution(80, 120, false);
    EXPECT_EQ(Screen::Width(), 80);
    EXPECT_EQ(Screen::Height(), 120);
}
