// The whole chain in the real frame loop: SDL events pumped by the application reach the input
// layer, the event system turns them into a click on a button, and the canvas is drawn over the
// frame.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/SdlMouse.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

using vexotest::PushMouse;

TEST(UiFrameLoopTest, ClickThroughSdlEventsAndDrawOverTheFrame)
{
    ApplicationOptions options;
    options.Window.Width = 200;
    options.Window.Height = 100;
    options.Window.Resizable = false;
    Application app(options);
    Input::Reset();
    Input::Attach(app);
    int graphics = Graphics::Attach(app);
    int ui = CanvasRenderer::Attach(app);

    Scene& scene = app.Scene();
    auto& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    scene.CreateObject("Input events").AddComponent<EventSystem>();
    auto& node = scene.CreateObject("Jogar", &root);
    auto& rect = node.AddComponent<RectTransform>();
    // The top-left quarter of the window.
    rect.SetAnchors({ 0, 0.5f }, { 0.5f, 1 });
    rect.SetOffsets({ 0, 0 }, { 0, 0 });
    auto& image = node.AddComponent<UiImage>();
    image.SetColor({ 1, 0, 0, 1 });
    auto& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    app.RunFrame(1.0 / 60);
    // SDL window coordinates have y down: (20, 20) is inside the top-left quarter.
    PushMouse(SDL_MOUSEMOTION, app.Window()->Native(), 20, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, app.Window()->Native(), 20, 20);
    app.RunFrame(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(20, 80));
    PushMouse(SDL_MOUSEBUTTONUP, app.Window()->Native(), 20, 20);
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    // A press in the lower half hits nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, app.Window()->Native(), 20, 80);
    app.RunFrame(1.0 / 60);
    PushMouse(SDL_MOUSEBUTTONUP, app.Window()->Native(), 20, 80);
    app.RunFrame(1.0 / 60);
    EXPECT_EQ(clicks, 1);

    // Read the frame back after the interface is drawn and before the swap.
    std::vector<std::uint8_t> frame;
    int subscription = app.Render.Subscribe([&] { frame = Graphics::ReadPixels(nullptr, 0, 0, 200, 100); });
    app.RunFrame(1.0 / 60);
    app.Render.Unsubscribe(subscription);
    ASSERT_EQ(frame.size(), 200u * 100 * 4);
    auto at = [&](int x, int y) { return frame[(size_t(y) * 200 + size_t(x)) * 4]; }; // red, y up
    EXPECT_GT(at(20, 80), 200) << "the button, tinted but red";
    EXPECT_LT(at(150, 20), 60) << "the cleared frame";

    CanvasRenderer::Detach(app, ui);
    Graphics::Detach(app, graphics);
    Input::Detach();
    scene.Clear();
}
