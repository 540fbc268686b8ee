// Small canvases drawn offscreen on the real GL path and checked pixel by pixel.
#include "UiFixture.h"

#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenWindow.h"

#include <epoxy/gl.h>

using namespace engine;

namespace {

// Size of the window and of the frame read back. Boxes are placed from the top while pixels are
// read from the bottom, hence the many "H - y" below.
constexpr int W = 320, H = 160;

// A frame read back as tightly packed RGBA bytes. The width must be that of the surface it came
// from, so reads from a render target pass their own.
struct Pixels {
    std::vector<std::uint8_t> data; // bottom row first
    int width { W };
    glm::ivec4 At(int x, int y) const // y up
    {
        // Four bytes per pixel: (1, 1) in a 320 wide frame starts at (320 + 1) * 4 = 1284.
        // Coordinates must lie inside the frame, as nothing here checks them.
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return { data[i], data[i + 1], data[i + 2], data[i + 3] };
    }
};

class UiRenderTest : public uitest::UiFixture {
protected:
    // One window serves the whole suite: it opens before the first test and closes after the last,
    // so tests share its GL context and any state left in it.
    static void SetUpTestSuite() { window = vexotest::OpenBoundWindow(W, H); }
    static void TearDownTestSuite() { vexotest::CloseBoundWindow(window); }
    void SetUp() override
    {
        UiFixture::SetUp();
        // With no fixed size the canvas follows the surface it is drawn on, so canvas units match
        // the pixels being read.
        canvas->SetPixelSizeOverride(std::nullopt);
    }
    // Clears the screen to black, draws the overlay canvases and reads the frame back.
    Pixels Draw()
    {
        window->MakeCurrent();
        // A test that rendered into a texture may have left another framebuffer or viewport set,
        // so both are put back before clearing.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CanvasRenderer::DrawOverlays(scene);
        return { Graphics::ReadPixels(nullptr, 0, 0, W, H) };
    }
    // Top-left placement on this small screen (y downward from the top).
    engine::UiImage& Box(float x, float y, float w, float h, glm::vec4 color)
    {
        return ImageAt(canvasObject, "Box", x, y, w, h, color);
    }
    static inline std::unique_ptr<Window> window;
};

// Counts pixels in a half-open rectangle, leaving out x1 and y1. Judging by red alone works for
// light text on black, and the threshold skips faint antialiased edges.
int Ink(const Pixels& p, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += p.At(x, y).r > 100;
    return n;
}

} // namespace

TEST_F(UiRenderTest, ImageFillsItsRectangleInItsColour)
{
    Box(20, 30, 100, 50, { 1, 0, 0, 1 });
    Box(60, 50, 100, 50, { 0, 0, 1, 0.5f }); // later sibling: drawn on top, blended
    Pixels p = Draw();
    EXPECT_EQ(p.At(30, H - 40), glm::ivec4(255, 0, 0, 255));
    // 100 across and 70 down lies in both boxes. Half of the red remains and half of the blue is
    // added, 127.5 each, so the tolerance covers rounding.
    glm::ivec4 mixed = p.At(100, H - 70);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(p.At(5, 5), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(p.At(200, H - 40), glm::ivec4(0, 0, 0, 255));
}

TEST_F(UiRenderTest, NineSliceKeepsItsFrameThickness)
{
    // Red frame 19 px wide around a green middle.
    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The frame takes columns 0 to 18 and 45 to 63, 19 on each side, and leaves 26 green
            // ones between them; rows likewise.
            bool frame = x < 19 || y < 19 || x >= 45 || y >= 45;
            texture->SetPixel(x, y, frame ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1));
        }
    // Point sampling keeps the colours from mixing where red meets green, so the checks can ask
    // for exact values.
    texture->SetFilter(FilterMode::Point);
    texture->Apply();
    auto sprite = Sprite::Create(texture, { 0, 0, 64, 64 }, { 0.5f, 0.5f }, 100);
    sprite->Border = glm::vec4(19);
    auto& image = Box(10, 10, 300, 120, glm::vec4(1));
    image.SetSprite(sprite);
    image.SetType(UiImage::Type::Sliced);
    Pixels p = Draw();
    int top = H - 10; // the image's top edge (exclusive)
    EXPECT_EQ(p.At(10 + 9, top - 60), glm::ivec4(255, 0, 0, 255)) << "left frame";
    // Plain stretching would widen the frame to 19 * 300 / 64 = 89 pixels and make this one red;
    // only slicing leaves it green.
    EXPECT_EQ(p.At(10 + 25, top - 60), glm::ivec4(0, 255, 0, 255)) << "middle starts after 19 px";
    EXPECT_EQ(p.At(10 + 290, top - 60), glm::ivec4(255, 0, 0, 255)) << "right frame";
    EXPECT_EQ(p.At(160, top - 5), glm::ivec4(255, 0, 0, 255)) << "top frame";
    EXPECT_EQ(p.At(160, top - 25), glm::ivec4(0, 255, 0, 255));
    // The image is 120 high, so 115 below its top is 5 above its bottom edge, inside the frame.
    EXPECT_EQ(p.At(160, top - 115), glm::ivec4(255, 0, 0, 255)) << "bottom frame";
}

TEST_F(UiRenderTest, PortugueseLabelDrawsEveryGlyph)
{
    auto& node = Node("Label");
    Position(node, 10, 10, 300, 60);
    auto& label = node.Object().AddComponent<Text>();
    label.SetText("Ação é já");
    label.SetFontSize(36);
    label.SetColor({ 1, 1, 1, 1 });
    label.SetAlignment(TextAnchor::MiddleLeft);
    Pixels p = Draw();
    EXPECT_FALSE(label.HasMissingGlyphs());
    const TextLayoutResult& layout = label.Layout();
    // Nine characters give ten caret positions, one before each and one after the last, so the
    // loop may read index i + 1.
    ASSERT_EQ(layout.CaretX.size(), 10u);
    // Every visible character leaves ink in its own column.
    std::u32string chars = U"Ação é já";
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ')
            continue;
        // Caret positions count from the label's left edge, which lies 10 pixels into the screen.
        int x0 = 10 + static_cast<int>(layout.CaretX[i]), x1 = 10 + static_cast<int>(layout.CaretX[i + 1]);
        EXPECT_GT(Ink(p, x0, H - 70, x1 + 1, H - 10), 5) << "character " << i;
    }
    // The label ends 70 below the top; the scan starts 5 lower to leave room for descenders.
    EXPECT_EQ(Ink(p, 0, 0, W, H - 75), 0) << "nothing drawn outside the label";
}

TEST_F(UiRenderTest, FullWidthBracketsAreNotMissingGlyphBoxes)
{
    auto& node = Node("Chat");
    Position(node, 10, 10, 300, 100);
    auto& label = node.Object().AddComponent<Text>();
    label.SetText("＜＞");
    label.SetFontSize(60);
    label.SetSupportRichText(false);
    label.SetAlignment(TextAnchor::MiddleLeft);
    Pixels brackets = Draw();
    EXPECT_FALSE(label.HasMissingGlyphs());
    const TextLayoutResult& layout = label.Layout();
    int x0 = 10 + static_cast<int>(layout.CaretX[0]), x1 = 10 + static_cast<int>(layout.CaretX[1]);
    int yTop = H - 10, yBottom = H - 110;
    ASSERT_GT(Ink(brackets, x0, yBottom, x1, yTop), 20);
    // "＜" is an open angle: its left point is inked at mid height and the right of that row is
    // empty between the arms, unlike a box, which has ink on both sides of every row.
    int midY = -1;
    int best = -1;
    // Finds the row with the most ink in the left half of the glyph, which is where the point of
    // the angle lies. On a tie the lower row is kept.
    for (int y = yBottom; y < yTop; ++y) {
        int left = Ink(brackets, x0, y, (x0 + x1) / 2, y + 1);
        if (left > best) {
            best = left;
            midY = y;
        }
    }
    ASSERT_GE(midY, 0);
    // Looks at the right quarter of the glyph over three rows around the point: with edges at 10
    // and 70 that is x from 55 up to 70.
    int rightOfPoint = Ink(brackets, (x0 + 3 * x1) / 4, midY - 1, x1, midY + 2);
    EXPECT_EQ(rightOfPoint, 0) << "a missing-glyph box would have its right side here";
}

TEST_F(UiRenderTest, CameraCanvasDrawsIntoTheCameraTarget)
{
    auto target = std::make_shared<RenderTexture>(64, 32, 24);
    target->Create();
    auto& cameraObject = scene.CreateObject("Capture camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetTargetTexture(target);
    camera.SetBackgroundColor({ 0, 0, 0, 1 });
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    // The canvas must take its size from the camera's target, not from the 320 by 160 window.
    EXPECT_EQ(canvas->PixelSize(), glm::vec2(64, 32));
    auto& image = Node("Right half");
    image.SetAnchors({ 0.5f, 0 }, { 1, 1 });
    // With zero offsets the image fills its anchors exactly, x from 32 to 64, so the samples at 10
    // and 50 fall on either side of its edge.
    image.SetOffsets({ 0, 0 }, { 0, 0 });
    image.Object().AddComponent<UiImage>().SetColor({ 0, 1, 0, 1 });
    window->MakeCurrent();
    Graphics::RenderCamera(camera);
    auto pixels = Graphics::ReadPixels(target.get(), 0, 0, 64, 32);
    Pixels p { pixels, 64 };
    EXPECT_EQ(p.At(10, 16), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(p.At(50, 16), glm::ivec4(0, 255, 0, 255));
    // The canvas was given the camera's address, so it is detached before the scene is torn down.
    canvas->SetWorldCamera(nullptr);
}

TEST_F(UiRenderTest, ClickOnACameraCanvasHitsTheButtonDrawnUnderThePointer)
{
    // Twice the screen across and half of it down: canvas pixels are not screen pixels.
    constexpr int TW = 2 * W, TH = H / 2;
    auto target = std::make_shared<RenderTexture>(TW, TH, 24);
    target->Create();
    auto& camera = scene.CreateObject("Target camera").AddComponent<Camera>();
    camera.SetTargetTexture(target);
    camera.SetBackgroundColor({ 0, 0, 0, 1 });
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    struct Half {
        const char* name;
        glm::vec2 anchorMin, anchorMax;
        glm::vec4 color;
        int clicks { 0 };
    } halves[] = { { "Left half", { 0, 0 }, { 0.5f, 1 }, { 1, 0, 0, 1 } },
        { "Right half", { 0.5f, 0 }, { 1, 1 }, { 0, 1, 0, 1 } } };
    // Iterating by reference matters: each click handler captures its array element, and the
    // counters are read from that array at the end.
    for (Half& half : halves) {
        auto& node = Node(half.name);
        node.SetAnchors(half.anchorMin, half.anchorMax);
        node.SetOffsets({ 0, 0 }, { 0, 0 });
        auto& image = node.Object().AddComponent<UiImage>();
        image.SetColor(half.color);
        auto& button = node.Object().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        button.SetNavigation(false);
        button.OnClick.Subscribe([&half] { ++half.clicks; });
    }
    events = &scene.CreateObject("Input events").AddComponent<EventSystem>();
    window->MakeCurrent();
    Graphics::RenderCamera(camera);
    const Pixels drawn { Graphics::ReadPixels(target.get(), 0, 0, TW, TH), TW };

    // The target is shown over the whole screen: at three quarters across the screen the
    // pointer is over the right half as drawn, though that is inside the left half of the
    // target's pixels taken as screen pixels.
    const glm::vec2 pointer { 0.75f * W, 0.5f * H };
    // The pointer (240, 80) maps to target pixel (480, 40), and the right half starts at 320.
    // Taken unscaled, x 240 would fall in the left half. This confirms what was drawn before the
    // click is judged.
    ASSERT_EQ(drawn.At(int(pointer.x * TW / W), int(pointer.y * TH / H)), glm::ivec4(0, 255, 0, 255));
    Input::SimulateMouseMove(pointer);
    // Press and release each get a frame of their own, so the event system sees both before the
    // counts are read.
    Input::SimulateMouseButton(0, true);
    Frame();
    Input::SimulateMouseButton(0, false);
    Frame();
    EXPECT_EQ(halves[1].clicks, 1);
    EXPECT_EQ(halves[0].clicks, 0);
    canvas->SetWorldCamera(nullptr);
}

TEST_F(UiRenderTest, RawImageShowsItsUvRectThroughItsMaterial)
{
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, { 1, 0, 0, 1 });
    texture->SetPixel(1, 0, { 0, 0, 1, 1 });
    texture->SetFilter(FilterMode::Point);
    texture->Apply();
    auto& plain = Node("Right texel");
    Position(plain, 10, 10, 100, 50);
    auto& raw = plain.Object().AddComponent<RawImage>();
    raw.SetTexture(texture);
    // Starts halfway across and spans half the width, so only the second, blue texel shows and
    // both samples must be blue.
    raw.SetUvRect({ 0.5f, 0, 0.5f, 1 });
    auto& tinted = Node("Tinted");
    Position(tinted, 150, 10, 100, 50);
    auto& custom = tinted.Object().AddComponent<RawImage>();
    custom.SetTexture(texture);
    // Works on a copy: changing the shared default material would also recolour the plain image.
    auto material = std::make_shared<Material>(*CanvasRenderer::DefaultMaterial());
    material->SetColor("_BaseColor", { 0, 1, 0, 1 }); // keeps only the green channel: red x green = black
    custom.SetMaterial(material);
    Pixels p = Draw();
    EXPECT_EQ(p.At(20, H - 20), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(p.At(100, H - 50), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(p.At(160, H - 20), glm::ivec4(0, 0, 0, 255)) << "the material's colour multiplies the texture";
    // The material is not assigned again; the next draw must pick up the new colour by itself.
    // White leaves the texture unchanged, red on the left and blue on the right.
    material->SetColor("_BaseColor", { 1, 1, 1, 1 });
    Pixels again = Draw();
    EXPECT_EQ(again.At(160, H - 20), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(again.At(240, H - 20), glm::ivec4(0, 0, 255, 255));
}
