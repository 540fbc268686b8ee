// Small offscreen scenes drawn on the real GL renderer (Mesa's software rasteriser headless),
// one per capability, checked pixel by pixel.
#include "RenderTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/OffscreenWindow.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;

namespace {

// Channels are widened from bytes to int, so they can be added up (three of them reach 765) and
// print as plain numbers when a check fails.
struct Rgba {
    int r, g, b, a;
};

// The window, and with it the GL context, is shared by the whole suite, while the scene is new for
// each test. GL state set by one test is therefore still there in the next, so a test that calls
// GL directly has to set what it depends on.
class GpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = vexotest::OpenBoundWindow(64, 64); }
    static void TearDownTestSuite() { vexotest::CloseBoundWindow(window); }
    // GL calls go to whichever context is current on the thread, so each test claims the suite's
    // window again before it draws.
    void SetUp() override { window->MakeCurrent(); }

    // A camera looking at the origin from z -10 that shows x and y in [-size, size].
    Camera& MakeCamera(int pixels = 32, float size = 1.0f, TextureFormat format = TextureFormat::RGBA8)
    {
        auto& object = scene.CreateObject("Test camera");
        // The view runs toward +z, so a smaller z is nearer. With the clip distances below,
        // objects from z -9.9 to z 50 are inside the view.
        object.Transform().SetPosition({ 0, 0, -10 });
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        camera.SetNearClip(0.1f);
        camera.SetFarClip(60.0f);
        camera.SetBackgroundColor({ 0, 0, 0, 1 });
        // The target is square, so x and y share one scale: pixel = (world + size) / (2 * size) *
        // pixels. With 32 pixels and size 1, world 0.5 lands on pixel 24.
        camera.SetTargetTexture(std::make_shared<RenderTexture>(pixels, pixels, 24, format));
        return camera;
    }
    // Makes a new material on each call, so changing one quad's colour or state can't reach
    // another quad.
    static std::shared_ptr<Material> Unlit(glm::vec4 color)
    {
        auto m = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
        m->SetColor("_BaseColor", color);
        return m;
    }
    // The quad mesh is one unit wide, so the scale is the size in world units, centred on the
    // given position. The scene owns the object; the returned reference is good only while the
    // object stays in it.
    GameObject& Quad(const char* name, glm::vec3 at, glm::vec3 scale, std::shared_ptr<Material> m)
    {
        auto& o = scene.CreateObject(name);
        o.Transform().SetPosition(at);
        o.Transform().SetLocalScale(scale);
        o.AddComponent<MeshRenderer>(Mesh::Quad(), std::move(m));
        return o;
    }
    // Draws one frame and reads back the whole target as four bytes per pixel. The camera must
    // have a target texture, because the pointer is dereferenced without a check.
    std::vector<std::uint8_t> Render(Camera& camera)
    {
        camera.Render();
        auto& t = *camera.TargetTexture();
        return Graphics::ReadPixels(&t, 0, 0, t.Width(), t.Height());
    }
    // Row 0 is the bottom of the picture, so y grows upward as in the world. The size must be the
    // width of the picture that was read: for size 32, pixel (24, 24) starts at byte (24 * 32 +
    // 24) * 4 = 3168. Nothing checks the range.
    static Rgba At(const std::vector<std::uint8_t>& px, int size, int x, int y)
    {
        const std::uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        return { p[0], p[1], p[2], p[3] };
    }
    // Zero means pure black. Alpha is left out because the black background is opaque and would
    // otherwise count as 255.
    static int Sum(Rgba c) { return c.r + c.g + c.b; }

    static inline std::unique_ptr<Window> window;
    Scene scene;
};

TEST_F(GpuTest, UnlitQuadDrawsItsColourWhereItStands)
{
    auto& camera = MakeCamera();
    Quad("Red", { 0.5f, 0.5f, 0 }, { 1, 1, 1 }, Unlit({ 1, 0, 0, 1 })); // the upper-right quarter
    auto px = Render(camera);
    Rgba inside = At(px, 32, 24, 24), outside = At(px, 32, 8, 8);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(Sum(outside), 0);
    // Catches a picture that is upside down: flipped, the quad would fill rows 0 to 15 and cover
    // this pixel.
    EXPECT_EQ(Sum(At(px, 32, 24, 8)), 0);
}

TEST_F(GpuTest, NearerObjectsHideFartherOnesAndHiddenOnesVanish)
{
    auto& camera = MakeCamera();
    Quad("Far", { 0, 0, 1 }, { 2, 2, 1 }, Unlit({ 0, 0, 1, 1 }));
    // Covers pixels 8 to 23 each way, while the far quad fills the view. The centre therefore
    // tests which one wins, and (2, 2) shows the far one alone.
    auto& near = Quad("Near", { 0, 0, -1 }, { 1, 1, 1 }, Unlit({ 0, 1, 0, 1 }));
    auto px = Render(camera);
    EXPECT_EQ(At(px, 32, 16, 16).g, 255);
    EXPECT_EQ(At(px, 32, 2, 2).b, 255);
    // Only the active flag changes between the two renders, so the second picture shows that the
    // object list is looked at anew for each frame.
    near.SetActive(false);
    px = Render(camera);
    EXPECT_EQ(At(px, 32, 16, 16).b, 255);
    EXPECT_EQ(At(px, 32, 16, 16).g, 0);
}

TEST_F(GpuTest, LitCubeIsDarkerOnTheSideAwayFromTheLight)
{
    auto& camera = MakeCamera(64, 1.0f);
    auto& sun = scene.CreateObject("Soft studio lighting");
    sun.Transform().SetLocalEulerAngles({ 0, 90, 0 }); // light travels toward +x
    auto& light = sun.AddComponent<Light>();
    light.SetIntensity(1.0f);
    RenderSettings::SetAmbientLight({ 0.1f, 0.1f, 0.1f, 1 });
    auto lit = std::make_shared<Material>(Shader::Find("Engine/Lit"));
    lit->SetColor("_BaseColor", { 0.8f, 0.8f, 0.8f, 1 });
    lit->SetFloat("_Smoothness", 0.0f);
    auto& cube = scene.CreateObject("Titanium chassis");
    // Turns one upright edge toward the camera, so two side faces are seen at once, one to the
    // left of the centre column and one to the right.
    cube.Transform().SetLocalEulerAngles({ 0, 45, 0 });
    cube.Transform().SetLocalScale({ 1.2f, 1.2f, 1.2f });
    cube.AddComponent<MeshRenderer>(Mesh::Cube(), lit);
    auto px = Render(camera);
    // Both samples are at mid height, about 0.3 units to either side of the edge. The left face
    // meets the light at 45 degrees; the right face is turned away from it and gets ambient light
    // alone.
    Rgba towardLight = At(px, 64, 22, 32), away = At(px, 64, 42, 32);
    EXPECT_GT(Sum(towardLight), Sum(away) + 200);
    EXPECT_GT(Sum(away), 0); // ambient still shows it
}

TEST_F(GpuTest, BloomGlowsAroundHdrColoursOnly)
{
    // Builds a scene of its own for each brightness, so the camera, volume and sprite of one run
    // can't add to the picture of the other. Returns the channel sums at the centre and just
    // outside the sprite.
    auto haloAround = [&](float brightness) {
        Scene local;
        auto& object = local.CreateObject("Arena Camera");
        object.Transform().SetPosition({ 0, 0, -10 });
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(1.0f);
        camera.SetBackgroundColor({ 0, 0, 0, 1 });
        camera.SetPostProcessing(true);
        camera.SetAntialiasing(Antialiasing::FastApproximate);
        camera.SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
        auto& volume = local.CreateObject("Arena bloom").AddComponent<PostProcessVolume>();
        volume.Profile().Bloom = { true, 0.7f, 0.85f, 0.55f };
        volume.Profile().Vignette = { true, 0.19f, 0.6f, { 0, 0, 0, 1 } };
        auto& sprite = local.CreateObject("Ball").AddComponent<SpriteRenderer>(
            Sprite::Create(Texture2D::White(), { 0, 0, 1, 1 }, { 0.5f, 0.5f }, 4.0f)); // 0.25 world units
        // A brightness of 4 is above what an 8-bit channel can hold, so it must stay unclamped
        // until bloom has looked at it. Clamped early, it could not be told from plain white.
        sprite.SetColor({ brightness, brightness, brightness, 1 });
        camera.Render();
        auto px = Graphics::ReadPixels(camera.TargetTexture().get(), 0, 0, 64, 64);
        // At 32 pixels per unit the sprite covers pixels 28 to 35, so column 40 is clear of its
        // edge and can be lit only by light that has spread.
        return std::pair { Sum(At(px, 64, 32, 32)), Sum(At(px, 64, 32 + 8, 32)) }; // centre, 8 px out
    };
    auto [hdrCentre, hdrHalo] = haloAround(4.0f);
    auto [plainCentre, plainHalo] = haloAround(0.8f);
    // The limits leave room for the effects: full white would be 765, and 0.8 without any effect
    // would be about 204 per channel.
    EXPECT_GE(hdrCentre, 3 * 250);
    EXPECT_GT(plainCentre, 3 * 150);
    EXPECT_GT(hdrHalo, 30);
    // Exactly zero, not just small: a colour below the bloom threshold must leave no trace on the
    // black around it.
    EXPECT_EQ(plainHalo, 0);
}

TEST_F(GpuTest, FastApproximateAntialiasingSoftensHardEdges)
{
    auto& camera = MakeCamera(64, 1.0f);
    auto& wedge = Quad("Energy face", { 0, 0, 0 }, { 1.2f, 1.2f, 1 }, Unlit({ 1, 1, 1, 1 }));
    // The tilt makes all four edges cross the pixel grid at a slant. Upright edges could fall on
    // pixel borders and leave antialiasing little to soften.
    wedge.Transform().SetLocalEulerAngles({ 0, 0, 17 });
    // Counts the pixels that are neither nearly black nor nearly white. Reading the red byte is
    // enough, because the quad is white on black and its channels are equal.
    auto partial = [&](Antialiasing mode) {
        camera.SetAntialiasing(mode);
        auto px = Render(camera);
        int count = 0;
        for (int i = 0; i < 64 * 64; ++i)
            if (px[i * 4] > 20 && px[i * 4] < 235)
                ++count;
        return count;
    };
    int hard = partial(Antialiasing::None);
    int soft = partial(Antialiasing::FastApproximate);
    // Without antialiasing a pixel is either covered or not, so no in-between value may appear.
    EXPECT_EQ(hard, 0);
    // The outline is about 154 pixels long (4 sides of 1.2 units at 32 pixels per unit), so 40
    // softened pixels is a low bar that doesn't depend on the exact filter.
    EXPECT_GT(soft, 40);
}

TEST_F(GpuTest, LineStripInLocalAndWorldSpace)
{
    auto& camera = MakeCamera(32, 1.0f);
    auto& object = scene.CreateObject("Center court");
    object.Transform().SetPosition({ 0.5f, 0.5f, 0 });
    auto& line = object.AddComponent<LineRenderer>(Unlit({ 1, 1, 1, 1 }));
    line.SetPositions({ { -0.25f, 0, 0 }, { 0.25f, 0, 0 } });
    // At 16 pixels per unit the line is 4 pixels thick, rows 22 to 25 when it lies at y 0.5, so
    // row 24 is well inside it.
    line.SetWidth(0.25f);
    line.SetStartColor({ 1, 0, 0, 1 });
    line.SetEndColor({ 0, 0, 1, 1 });

    line.SetUseWorldSpace(false); // from x 0.25 to 0.75 at y 0.5
    auto px = Render(camera);
    // Columns 20 and 27 are the first and last ones the line covers. The colours are blended along
    // its length, so the checks compare red with blue instead of asking for pure values.
    Rgba start = At(px, 32, 20, 24), end = At(px, 32, 27, 24);
    EXPECT_GT(start.r, start.b);
    EXPECT_GT(end.b, end.r);
    EXPECT_EQ(Sum(At(px, 32, 13, 24)), 0);
    // This is where the line would be if the object's position were ignored.
    EXPECT_EQ(Sum(At(px, 32, 13, 16)), 0);

    // The same points are now taken as world positions, so the object's offset of 0.5 must drop
    // out and the line moves to columns 12 to 19 around row 16.
    line.SetUseWorldSpace(true); // from x -0.25 to 0.25 at y 0
    px = Render(camera);
    EXPECT_GT(Sum(At(px, 32, 13, 16)), 0);
    EXPECT_EQ(Sum(At(px, 32, 24, 24)), 0);
}

TEST_F(GpuTest, LineCornersKeepTheirWidth)
{
    auto& camera = MakeCamera(64, 1.0f);
    auto& line = scene.CreateObject("Energy fin").AddComponent<LineRenderer>(Unlit({ 1, 1, 1, 1 }));
    // The two segments alone would leave a gap at the bend, the square from (0, -0.125) to (0.125,
    // 0). The join has to fill it out to the corner at (0.125, -0.125).
    line.SetPositions({ { -0.5f, 0, 0 }, { 0, 0, 0 }, { 0, 0.5f, 0 } });
    line.SetWidth(0.25f);
    auto px = Render(camera);
    EXPECT_EQ(At(px, 64, 35, 28).r, 255); // (0.11, -0.11): inside the outer corner
    // The upper bound on the join: it must not stick out past the corner point.
    EXPECT_EQ(Sum(At(px, 64, 37, 26)), 0); // (0.17, -0.17): beyond it
}

TEST_F(GpuTest, TrailFadesBehindAndExpires)
{
    auto& camera = MakeCamera(64, 1.0f);
    auto& ball = scene.CreateObject("Ball flow strand 0");
    auto energy = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
    // The fade is carried by alpha alone, as both end colours are white. Without blending the
    // trail would be equally bright all along.
    energy->SetBlend(BlendMode::Alpha);
    energy->SetRenderQueue(RenderQueue::Transparent);
    // Pieces of a trail may overlap, and a see-through piece that wrote depth could hide the one
    // behind it.
    energy->SetZWrite(false);
    auto& trail = ball.AddComponent<TrailRenderer>(energy);
    trail.SetTime(1.0f);
    // Each step below moves the ball 0.08 units, well over this distance, so no step is too short
    // to count.
    trail.SetMinVertexDistance(0.02f);
    trail.SetStartWidth(0.2f);
    trail.SetEndWidth(0.2f);
    trail.SetStartColor({ 1, 1, 1, 1 });
    trail.SetEndColor({ 1, 1, 1, 0 });
    for (int i = 0; i <= 20; ++i) { // from x -0.8 to 0.8 over 0.8 s
        ball.Transform().SetPosition({ -0.8f + 0.08f * i, 0, 0 });
        // The clock is passed in as a time in seconds, not as a step, so the result doesn't depend
        // on how fast the test runs. The last call stands at 0.8 s, within the one-second life of
        // the oldest point.
        trail.Advance(0.04 * i);
    }
    auto px = Render(camera);
    // The columns are world x 0.77, 0.02 and -0.67: just behind the ball, halfway, and near the
    // oldest end.
    int head = Sum(At(px, 64, 56, 32)), middle = Sum(At(px, 64, 32, 32)), tail = Sum(At(px, 64, 10, 32));
    EXPECT_GT(head, middle);
    EXPECT_GT(middle, tail);
    // The tail must be dim yet still there, since its points have not reached the end of their
    // life.
    EXPECT_GT(tail, 0);
    EXPECT_EQ(Sum(At(px, 64, 32, 50)), 0);
    trail.SetEmitting(false);
    // At 2.0 s even the newest point, laid at 0.8 s, is 1.2 s old and past the one-second life, so
    // the whole trail must be gone.
    trail.Advance(2.0);
    px = Render(camera);
    EXPECT_EQ(Sum(At(px, 64, 32, 32)), 0);
}

TEST_F(GpuTest, RenderTextureSampledBySecondCamera)
{
    auto preview = std::make_shared<RenderTexture>(32, 32, 24, TextureFormat::RGBA16F);
    preview->SetName("Collection arena preview");
    auto& first = MakeCamera(32, 1.0f);
    // Replaces the target that MakeCamera gave the camera; from here its picture goes into the
    // half-float texture.
    first.SetTargetTexture(preview);
    first.SetDepth(-1.0f);
    Quad("Arena", { 0, 0, 0 }, { 4, 4, 1 }, Unlit({ 0, 1, 0, 1 }));

    // A separate scene keeps the two cameras from seeing each other's quads: the viewer must get
    // the green only through the texture.
    Scene second;
    auto& camObject = second.CreateObject("Interface camera");
    camObject.Transform().SetPosition({ 0, 0, -10 });
    auto& viewer = camObject.AddComponent<Camera>();
    viewer.SetOrthographicSize(1.0f);
    viewer.SetTargetTexture(std::make_shared<RenderTexture>(32, 32));
    auto shows = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
    shows->SetTexture("_BaseMap", preview);
    auto& image = second.CreateObject("Animated arena");
    image.Transform().SetLocalScale({ 1, 1, 1 });
    image.AddComponent<MeshRenderer>(Mesh::Quad(), shows);

    // The order matters: the preview has to be drawn before the second scene samples it.
    Graphics::RenderScene(scene);
    Graphics::RenderScene(second);
    auto px = Graphics::ReadPixels(viewer.TargetTexture().get(), 0, 0, 32, 32);
    EXPECT_EQ(At(px, 32, 16, 16).g, 255);
    EXPECT_EQ(At(px, 32, 16, 16).r, 0);
    // The image covers pixels 8 to 23, so this one shows the viewer's background, which is never
    // set here and so must be black by default.
    EXPECT_EQ(Sum(At(px, 32, 2, 2)), 0); // outside the image
}

TEST_F(GpuTest, CameraRenderedInsideAnotherKeepsBothImages)
{
    // The capture renders the vitrine camera while the game camera's frame is being made.
    auto& outer = MakeCamera(32, 1.0f);
    outer.SetPostProcessing(true);
    outer.SetAntialiasing(Antialiasing::FastApproximate);
    // Same size and same effects as the outer camera, so any intermediate target picked by size or
    // format would be wanted by both at once. That is the clash this test is after.
    auto& inner = MakeCamera(32, 1.0f);
    inner.SetPostProcessing(true);
    inner.SetAntialiasing(Antialiasing::FastApproximate);
    inner.SetBackgroundColor({ 0, 1, 0, 1 });
    // Keeps the camera out of the normal pass over enabled cameras. An explicit Render() call must
    // still draw it.
    inner.SetEnabled(false);
    outer.SetBackgroundColor({ 1, 0, 0, 1 });
    // The handler runs inside outer.Render(), so the inner frame starts and ends while the outer
    // one is unfinished. The outer camera's bindings and half-made picture must be intact when
    // control comes back.
    outer.AfterScene.Subscribe([&](Camera&) { inner.Render(); });
    auto px = Render(outer);
    // The scene holds no meshes, so each target should show just its own background: red here,
    // green for the inner camera. A mixed-up target would show the other colour.
    EXPECT_EQ(At(px, 32, 16, 16).r, 255);
    EXPECT_EQ(At(px, 32, 16, 16).g, 0);
    auto innerPx = Graphics::ReadPixels(inner.TargetTexture().get(), 0, 0, 32, 32);
    EXPECT_EQ(At(innerPx, 32, 16, 16).g, 255);
}

TEST_F(GpuTest, CaptureWrittenAsPngReadsBackEqual)
{
    auto& camera = MakeCamera(32, 1.0f);
    Quad("Left", { -0.5f, 0, 0 }, { 1, 2, 1 }, Unlit({ 1, 0.5f, 0, 1 }));
    Quad("Right", { 0.5f, 0.5f, 0 }, { 1, 1, 1 }, Unlit({ 0, 0.25f, 1, 1 }));
    camera.Render();
    auto target = camera.TargetTexture();
    // The active target is shared by all code, and Texture2D::ReadPixels reads from it, so the
    // earlier one is kept and put back once the copy is made.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(target.get());
    Texture2D shot(32, 32, TextureFormat::RGB8);
    shot.ReadPixels(0, 0, 32, 32, 0, 0);
    shot.Apply();
    RenderTexture::SetActive(previous);

    rendertest::ScratchRoot root;
    // The folder is nested and nothing here creates it, so WritePng has to make the missing
    // directories.
    auto file = ImageCodec::WritePng(shot.ToImage(), root.Path() / "smoke" / "out", "arena.png");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts at 1 x 1 on purpose: LoadImage must take the size from the PNG, which the width check
    // then confirms.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(bytes));
    ASSERT_EQ(back.Width(), 32);
    // PNG loses nothing, so the comparison is exact. Alpha is dropped because the capture is RGB8
    // and has none.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(glm::vec3(back.GetPixel(x, y)), glm::vec3(shot.GetPixel(x, y))) << x << "," << y;
    // The exact steps come from rounding to bytes: 0.5 * 255 = 127.5 becomes 128, and 0.25 * 255 =
    // 63.75 becomes 64 in the next line.
    EXPECT_EQ(glm::vec3(shot.GetPixel(8, 16)), glm::vec3(1.0f, 128 / 255.0f, 0.0f));
    EXPECT_EQ(glm::vec3(shot.GetPixel(24, 24)), glm::vec3(0.0f, 64 / 255.0f, 1.0f));
    // The lower-right quarter is left empty, so a capture stored upside down would fail here.
    EXPECT_EQ(glm::vec3(shot.GetPixel(24, 8)), glm::vec3(0.0f));
}

TEST_F(GpuTest, SpritesWithOneTextureShareADrawCall)
{
    auto& camera = MakeCamera(32, 1.0f);
    auto sprite = Sprite::Create(Texture2D::White(), { 0, 0, 1, 1 }, { 0.5f, 0.5f }, 5.0f);
    for (int i = 0; i < 100; ++i) {
        auto& o = scene.CreateObject("Reusable ball mote");
        o.Transform().SetPosition({ -0.9f + 0.018f * i, 0, 0 });
        // Each sprite has a different colour, so they can share a draw only if the colour travels
        // with the vertices and not as a material setting.
        o.AddComponent<SpriteRenderer>(sprite).SetColor({ 1, 0.01f * i, 0, 1 });
    }
    // The counters run on across renders, so they are cleared right before the one being measured.
    Graphics::ResetStats();
    auto px = Render(camera);
    EXPECT_EQ(Graphics::Stats().DrawCalls, 1);
    EXPECT_GT(At(px, 32, 16, 16).r, 0);
}

// A resource picture is read from its pixel file when first drawn, and once on the GPU keeps no
// copy in CPU memory; its pixels can still be read, from the file.
TEST_F(GpuTest, ResourceTextureDrawnFromItsPixelFileKeepsNoCpuCopy)
{
    rendertest::ScratchRoot root;
    Texture2D picture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            picture.SetPixel(x, y, glm::vec4(0, 1, 1, 1));
    root.Write("Test/Cyan.vxtex", PixelFile::Encode(picture.ToImage()));
    // Empties the cache so that Load has to go to the file just written.
    Texture2D::ClearCache();
    auto texture = Texture2D::Load("Test/Cyan");
    ASSERT_TRUE(texture);
    // A white base colour leaves the texture's colours as they are, so the drawn pixel can be
    // compared with the stored one.
    auto material = Unlit({ 1, 1, 1, 1 });
    material->SetTexture("_BaseMap", texture);
    auto& camera = MakeCamera();
    Quad("Cyan", { 0, 0, 0 }, { 2, 2, 1 }, material);
    Rgba drawn = At(Render(camera), 32, 16, 16);
    EXPECT_EQ(drawn.r, 0);
    EXPECT_EQ(drawn.g, 255);
    EXPECT_EQ(drawn.b, 255);
    // This holds only after the draw above, which is what moves the pixels to the GPU.
    EXPECT_FALSE(texture->PixelsInMemory());
    // With no copy in memory this goes back to the file, so the scratch root must still be in
    // place.
    EXPECT_EQ(texture->GetPixel(1, 1), glm::vec4(0, 1, 1, 1));
    Texture2D::ClearCache();
}

TEST_F(GpuTest, ViewportRectOnTheScreen)
{
    Scene local;
    auto& object = local.CreateObject("Arena Camera");
    object.Transform().SetPosition({ 0, 0, -10 });
    auto& camera = object.AddComponent<Camera>();
    camera.SetBackgroundColor({ 0, 0, 1, 1 });
    // No target texture is set, so the camera draws to the window, and the rectangle is given as
    // fractions of it: x, y, width, height.
    camera.SetRect({ 0.5f, 0.0f, 0.5f, 1.0f }); // right half of the 64 x 64 window
    // Paints the whole window red first, so that anything the camera touches outside its rectangle
    // shows.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    camera.Render();
    auto px = Graphics::ReadPixels(nullptr, 0, 0, 64, 64);
    EXPECT_EQ(At(px, 64, 48, 32).b, 255);
    // The red survives only if the background clear is limited by a scissor: glClear takes no
    // notice of the viewport.
    EXPECT_EQ(At(px, 64, 16, 32).r, 255);
}

TEST_F(GpuTest, PropertyBoundDepthTestDrawsPreviewsOnTop)
{
    rendertest::ScratchRoot root;
    // The depth test is given as the name of a property instead of a fixed mode, so its value is
    // looked up in the material and can change while the program runs.
    root.Write("materials/Preview.json", R"({ "shader": "Engine/Unlit", "blend": "Alpha", "ztest": "_ZTest",
        "properties": { "_BaseColor": [1, 0, 0, 1], "_ZTest": 4 } })");
    Material::ClearCache();
    auto& camera = MakeCamera();
    Quad("Near wall", { 0, 0, -2 }, { 4, 4, 1 }, Unlit({ 0, 0, 1, 1 }));
    auto preview = Material::Load("Preview");
    Quad("Animated ball", { 0, 0, 2 }, { 1, 1, 1 }, preview);
    EXPECT_EQ(At(Render(camera), 32, 16, 16).b, 255); // behind the wall: hidden
    // Changes the loaded material in place; the next render must pick it up without a reload. The
    // ball must also be drawn after the wall, or the nearer wall would simply paint over it.
    preview->SetFloat("_ZTest", 8.0f); // always
    EXPECT_EQ(At(Render(camera), 32, 16, 16).r, 255);
    Material::ClearCache();
}

TEST_F(GpuTest, ImmediateDrawsWithAMaterialAndAScissor)
{
    RenderTexture target(16, 16);
    Graphics::BindTarget(&target, 0, 0, 16, 16);
    glClearColor(0, 0, 0, 1);
    // glClear leaves the depth buffer alone while depth writes are off, and an earlier draw may
    // have turned them off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<Vertex> quad {
        { { -1, -1, 0 }, {}, { 0, 0 }, { 1, 1, 1, 1 } },
        { { -1, 1, 0 }, {}, { 0, 1 }, { 1, 1, 1, 1 } },
        { { 1, 1, 0 }, {}, { 1, 1 }, { 1, 1, 1, 1 } },
        { { 1, -1, 0 }, {}, { 1, 0 }, { 1, 1, 1, 1 } },
    };
    std::vector<std::uint32_t> indices { 0, 1, 2, 0, 2, 3 };
    auto material = Material::Standard(false);
    MaterialPropertyBlock block;
    // The block overrides the colour for this draw alone. The material is white, so green in the
    // result proves that the override was used.
    block.SetColor("_BaseColor", { 0, 1, 0, 1 });
    Graphics::SetScissor(glm::ivec4(0, 0, 8, 16)); // left half only
    ImmediateDraw draw;
    // The draw holds plain pointers, so the vectors, the material and the block must stay alive
    // and in place until DrawNow returns.
    draw.Vertices = &quad;
    draw.Indices = &indices;
    draw.MaterialRef = material.get();
    draw.Block = &block;
    EXPECT_TRUE(Graphics::DrawNow(draw));
    // The scissor stays set until it is cleared, and would clip whatever is drawn next.
    Graphics::SetScissor(std::nullopt);
    auto px = Graphics::ReadPixels(&target, 0, 0, 16, 16);
    EXPECT_EQ(At(px, 16, 4, 8).g, 255);
    EXPECT_EQ(Sum(At(px, 16, 12, 8)), 0);
    // The override must not have been written into the material itself.
    EXPECT_EQ(material->GetColor("_BaseColor"), glm::vec4(1.0f));
}

TEST_F(GpuTest, ShaderCompilesOnItsFirstDrawNotWhenItsMaterialLoads)
{
    rendertest::ScratchRoot root;
    // Both stages live in one text and are picked by VERTEX and FRAGMENT. The uniforms and
    // a_Position are used without being declared, so the engine has to supply the declarations.
    root.Write("shaders/Test/Green.glsl",
        "#ifdef VERTEX\nvoid main() { gl_Position = u_ViewProjection * u_Model * "
        "vec4(a_Position, 1.0); }\n#endif\n#ifdef FRAGMENT\nout vec4 o_Color;\n"
        "void main() { o_Color = vec4(0.0, 1.0, 0.0, 1.0); }\n#endif\n");
    root.Write("materials/Green.json", R"({ "shader": "Test/Green" })");
    auto green = Material::Load("Green");
    // Loading the material finds the shader but must not compile it yet; that cost is left to the
    // first draw.
    EXPECT_FALSE(green->Shader()->Compiled());
    auto& camera = MakeCamera();
    Quad("Green", { 0, 0, 0 }, { 2, 2, 1 }, green);
    EXPECT_EQ(At(Render(camera), 32, 16, 16).g, 255);
    EXPECT_TRUE(green->Shader()->Compiled());
    Material::ClearCache();
}

// Programs are kept across runs as driver binaries; an entry that is damaged in any way is
// compiled again and stored anew, never drawn from.
TEST_F(GpuTest, DamagedProgramCacheEntriesStillDrawCorrectly)
{
    if (!gl::ProgramCache::Available())
        GTEST_SKIP() << "the driver offers no program binary formats";
    rendertest::ScratchRoot root;
    const char* before = std::getenv("XDG_CACHE_HOME");
    // Copies the value, because setenv may overwrite the memory getenv points to. After this the
    // pointer only tells whether the variable was set at all.
    std::string previous = before ? before : "";
    // Gives the test an empty cache folder of its own, so the entry counts below are exact and the
    // user's real cache is left alone.
    setenv("XDG_CACHE_HOME", (root.Path() / "cache").c_str(), 1);
    root.Write("shaders/Test/Magenta.glsl",
        "#ifdef VERTEX\nvoid main() { gl_Position = u_ViewProjection * u_Model * "
        "vec4(a_Position, 1.0); }\n#endif\n#ifdef FRAGMENT\nout vec4 o_Color;\n"
        "void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }\n#endif\n");
    auto& camera = MakeCamera();
    auto& quad = Quad("Magenta", { 0, 0, 0 }, { 2, 2, 1 }, nullptr);
    // Forgets the compiled shaders and draws with a new material, as a fresh start of the program
    // would, so the program must come from the disk cache or from the compiler. Returns whether
    // the centre is exactly magenta.
    auto drawFresh = [&] {
        Shader::ClearCache();
        quad.GetComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(Shader::Find("Test/Magenta")));
        Rgba c = At(Render(camera), 32, 16, 16);
        return c.r == 255 && c.g == 0 && c.b == 255;
    };
    auto entries = [&] {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(gl::ProgramCache::Folder()))
            files.push_back(e.path());
        return files;
    };

    gl::ProgramCache::ResetStats();
    EXPECT_TRUE(drawFresh());
    EXPECT_EQ(gl::ProgramCache::Stats().Stored, 1);
    ASSERT_EQ(entries().size(), 1u);
    // Nothing changed on disk, so the second fresh draw has to take the program from the entry the
    // first one stored.
    EXPECT_TRUE(drawFresh());
    EXPECT_EQ(gl::ProgramCache::Stats().Loaded, 1);

    using Damage = std::function<std::string(std::string)>;
    // Each function turns the bytes of a good entry into a damaged one, from a single altered byte
    // to nothing at all, so that every check made on loading gets its turn.
    const std::pair<const char*, Damage> damages[] = {
        { "a byte of the binary changed",
            [](std::string b) {
                // Lands past the first 32 bytes that the header case keeps, so the length and the
                // header stay right and only the contents are off. XOR with a value other than
                // zero is sure to change the byte.
                b[b.size() / 2 + 20] ^= 0x5a;
                return b;
            } },
        { "cut short", [](std::string b) { return b.substr(0, b.size() / 2); } },
        { "header only", [](std::string b) { return b.substr(0, 32); } },
        { "not ours", [](std::string b) { return std::string(b.size(), 'x'); } },
        { "empty", [](std::string) { return std::string(); } },
    };
    for (auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        auto file = entries().at(0);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The stream is a temporary and closes at the end of this statement, so the damaged file
        // is complete before the next draw reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage(bytes);
        gl::ProgramCache::ResetStats();
        EXPECT_TRUE(drawFresh());
        EXPECT_EQ(gl::ProgramCache::Stats().Loaded, 0);
        EXPECT_EQ(gl::ProgramCache::Stats().Rejected, 1);
        EXPECT_EQ(gl::ProgramCache::Stats().Stored, 1); // and made good again
        // Loading it again proves that the entry was really replaced, and leaves the next round a
        // good one to damage.
        EXPECT_TRUE(drawFresh());
        EXPECT_EQ(gl::ProgramCache::Stats().Loaded, 1);
    }
    Shader::ClearCache();
    // An unset variable and an empty one are different things, so the two cases are put back in
    // different ways.
    if (before)
        setenv("XDG_CACHE_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

// A broken shader is reported with its file when it is first needed: at its first draw, or at
// once by Shader::Load; from then on it and its materials count as broken.
TEST_F(GpuTest, BrokenShaderIsReportedAndNeverDrawn)
{
    const bool loadFirst[] = { false, true };
    for (bool load : loadFirst) {
        SCOPED_TRACE(load ? "Shader::Load first" : "drawn first");
        // A shader that failed stays marked as broken in the caches. Without clearing them the
        // second round would find the mark from the first and report nothing.
        Shader::ClearCache();
        Material::ClearCache();
        rendertest::ScratchRoot root;
        root.Write("shaders/Test/Broken.glsl",
            "#ifdef VERTEX\nvoid main() { gl_Position = nope; }\n#endif\n#ifdef FRAGMENT\nvoid main() {}\n#endif\n");
        root.Write("materials/UsesBroken.json", R"({ "shader": "Test/Broken" })");
        rendertest::LogRecorder log;
        if (load) {
            // Load compiles at once, so the mistake comes out here as an exception.
            EXPECT_THROW(Shader::Load("Test/Broken"), std::logic_error);
        } else {
            // Still succeeds, because the shader is found but not yet compiled; nothing may be
            // logged before the draw.
            auto material = Material::TryLoad("UsesBroken");
            ASSERT_TRUE(material);
            EXPECT_TRUE(log.Errors().empty());
            auto& camera = MakeCamera();
            // Blue makes a skipped quad visible: the background must show through where the broken
            // material would have covered the centre.
            camera.SetBackgroundColor({ 0, 0, 1, 1 });
            Quad("Broken", { 0, 0, 0 }, { 2, 2, 1 }, material);
            auto px = Render(camera);
            EXPECT_EQ(At(px, 32, 16, 16).b, 255);
            EXPECT_EQ(At(px, 32, 16, 16).r, 0);
            Render(camera); // reported once, not every frame
            // The scene belongs to the fixture and would otherwise carry this camera and the
            // broken quad into the next round.
            scene.Clear();
        }
        // Takes the list before the calls further down, which touch the broken shader again and
        // are not part of the count.
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Message.find("Broken.glsl"), std::string::npos) << errors[0].Message;
        EXPECT_NE(errors[0].Message.find("vertex"), std::string::npos) << errors[0].Message;
        // The length GL gives for a compile log includes the ending zero byte, which must be cut
        // off before the text goes into the message.
        EXPECT_EQ(errors[0].Message.find('\0'), std::string::npos) << "the compiler's message ends at its text";
        EXPECT_EQ(Shader::Find("Test/Broken"), nullptr);
        EXPECT_EQ(Material::TryLoad("UsesBroken"), nullptr);
        EXPECT_THROW(Material::Load("UsesBroken"), std::logic_error);
        EXPECT_THROW(Shader::Load("Test/Broken"), std::logic_error);
    }
    Shader::ClearCache();
    Material::ClearCache();
}

TEST_F(GpuTest, ShaderIncludesPartsFromTheEngineAndTheResources)
{
    rendertest::ScratchRoot root;
    // Includes another part from inside its FRAGMENT block, so includes have to be followed to a
    // second level.
    root.Write("shaders/Test/Parts/Tint.glsl",
        "#ifdef FRAGMENT\n#include \"Test/Parts/Half\"\n"
        "vec4 Tint(vec4 c) { return vec4(Half(c.rgb), c.a); }\n#endif\n");
    root.Write("shaders/Test/Parts/Half.glsl", "vec3 Half(vec3 c) { return c * 0.5; }\n");
    // Mixes an engine part with one from the resources. The second include has spaces around the #
    // and after the name, which must not keep it from being recognised.
    root.Write("shaders/Test/Tinted.glsl",
        "// A sprite at half brightness.\n#include \"Engine/UvColorVertex\"\n"
        "  #  include \"Test/Parts/Tint\"  \n#ifdef FRAGMENT\nin vec4 v_Color;\n"
        "out vec4 o_Color;\nvoid main() { o_Color = Tint(v_Color); }\n#endif\n");
    rendertest::LogRecorder log;
    auto shader = Shader::Find("Test/Tinted");
    ASSERT_TRUE(shader);
    auto& camera = MakeCamera();
    auto mesh = std::make_shared<Mesh>("Orange square");
    mesh->SetPositions(Mesh::Quad()->Positions());
    mesh->SetIndices(Mesh::Quad()->Indices());
    // One colour for each of the quad's four corners, all equal, so the interpolated colour is the
    // same across the whole quad.
    mesh->SetColors(std::vector<glm::vec4>(4, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)));
    auto& quad = scene.CreateObject("Tinted");
    quad.Transform().SetLocalScale({ 2, 2, 1 });
    quad.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(shader));
    Rgba c = At(Render(camera), 32, 16, 16);
    // 1.0 * 0.5 * 255 = 127.5 may round either way, hence the tolerance of 1. Green is 0.5 * 0.5 *
    // 255 = 63.75, about 64.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 64, 1);
    EXPECT_EQ(c.b, 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GpuTest, BrokenIncludesAreReportedWithTheFile)
{
    struct Case {
        const char* name;
        const char* text;
        // A piece of text that the logged error must contain, so that a failure for some other
        // reason doesn't pass.
        const char* reason;
    };
    // A missing part, a part that includes itself, an include without quotes, and a mistake inside
    // an included part. GLSL compilers know sources by number only, so in the last case the
    // message must also list which number is which part.
    const Case cases[] = {
        { "NoPart", "#include \"Test/Nowhere\"\n", "Test/Nowhere" },
        { "Loop", "#include \"Test/LoopPart\"\n", "includes itself" },
        { "Unquoted", "#ifdef VERTEX\n#include Engine/UvColorVertex\n#endif\n", "line 2" },
        { "UsesBadPart", "#include \"Engine/UvColorVertex\"\n#include \"Test/BadPart\"\n",
            "1 Engine/UvColorVertex, 2 Test/BadPart" },
    };
    rendertest::ScratchRoot root;
    root.Write("shaders/Test/LoopPart.glsl", "#include \"Test/LoopPart\"\n");
    root.Write(
        "shaders/Test/BadPart.glsl", "#ifdef FRAGMENT\nout vec4 o_Color;\nvoid main() { o_Color = nope; }\n#endif\n");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        root.Write(std::string("shaders/Test/") + c.name + ".glsl", c.text);
        // A new recorder for each case, so the count of one error below is for this shader alone.
        rendertest::LogRecorder log;
        EXPECT_THROW(Shader::Load(std::string("Test/") + c.name), std::logic_error);
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Message.find(std::string(c.name) + ".glsl"), std::string::npos) << errors[0].Message;
        EXPECT_NE(errors[0].Message.find(c.reason), std::string::npos) << errors[0].Message;
    }
}

// Engine code with geometry of its own (the interface) binds materials the way the render pass does.
TEST_F(GpuTest, EngineCodeBindsAMaterialForItsOwnDraw)
{
    RenderTexture target(16, 16, 0);
    Graphics::BindTarget(&target, 0, 0, 16, 16);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<Vertex> quad {
        { { -1, -1, 0 }, {}, { 0, 0 }, { 1, 1, 1, 1 } },
        { { -1, 1, 0 }, {}, { 0, 1 }, { 1, 1, 1, 1 } },
        { { 1, 1, 0 }, {}, { 1, 1 }, { 1, 1, 1, 1 } },
        { { 1, -1, 0 }, {}, { 1, 0 }, { 1, 1, 1, 1 } },
    };
    std::vector<std::uint32_t> indices { 0, 1, 2, 0, 2, 3 };
    GLuint vao = 0, buffers[2] = { 0, 0 };
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    // The vertex array comes first because it remembers the index buffer bound while it is bound.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // Attribute pointers take the buffer bound at the time of the call, so this must follow the
    // array buffer's binding. The data itself may be uploaded afterwards.
    DescribeVertexLayout();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(Vertex)), quad.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
        indices.data(), GL_STREAM_DRAW);

    auto material = Material::Standard(false);
    material->SetColor("_BaseColor", { 1, 0, 0, 1 });
    material->SetBlend(BlendMode::Additive);
    MaterialPropertyBlock block;
    // Green in place of the material's red: any red in the result would mean the block was not
    // applied.
    block.SetColor("_BaseColor", { 0, 0.5f, 0, 1 });
    DrawUniforms uniforms;
    // Covers columns 4 to 11 of 16, so column 8 is inside and column 1 stays black only if the
    // model matrix was used.
    uniforms.Model = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 1.0f, 1.0f)); // the middle half
    // Blending comes from here, while the program and its values come from BindMaterial. The raw
    // draw calls below need both.
    Graphics::ApplyRenderState(*material);
    ASSERT_TRUE(Graphics::BindMaterial(*material, &block.Sheet(), nullptr, uniforms));
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr); // additive: twice as bright
    glBindVertexArray(0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    auto px = Graphics::ReadPixels(&target, 0, 0, 16, 16);
    EXPECT_EQ(At(px, 16, 8, 8).r, 0);
    // Half green is stored as 127 or 128, so two passes add up to 254 or are capped at 255.
    EXPECT_NEAR(At(px, 16, 8, 8).g, 255, 1);
    EXPECT_EQ(Sum(At(px, 16, 1, 8)), 0);
    // The blending switched on for the additive material would otherwise stay on for later GL
    // calls in the same context.
    glDisable(GL_BLEND);
}

} // namespace

namespace {

TEST(FrameLoopRenderTest, AttachedPassDrawsEnabledCamerasByDepthEachFrame)
{
    engine::ApplicationOptions options;
    options.Window.Width = 32;
    options.Window.Height = 32;
    options.Window.Resizable = false;
    engine::Application app(options);
    // The returned number is what Detach needs at the end to remove the pass again.
    int subscription = Graphics::Attach(app);
    auto& scene = app.Scene();
    auto& back = scene.CreateObject("Backdrop camera").AddComponent<Camera>();
    back.SetBackgroundColor({ 0, 0, 1, 1 });
    back.SetDepth(-1.0f);
    auto& front = scene.CreateObject("Half camera").AddComponent<Camera>();
    front.SetBackgroundColor({ 1, 0, 0, 1 });
    front.SetRect({ 0.0f, 0.0f, 0.5f, 1.0f });
    std::vector<std::uint8_t> seen;
    // Subscribed after the pass was attached, so it runs once the cameras have drawn and reads the
    // finished window. It fills the same vector anew on each frame.
    app.Render.Subscribe([&] { seen = Graphics::ReadPixels(nullptr, 0, 0, 32, 32); });
    app.RunFrame(1.0 / 60.0);
    ASSERT_EQ(seen.size(), 32u * 32u * 4u);
    // Row 16, column 8: byte (16 * 32 + 8) * 4 = 2080. The offset added at the end picks the
    // channel, 0 for red and 2 for blue.
    EXPECT_EQ(seen[(16 * 32 + 8) * 4 + 0], 255); // left half: the later, higher-depth camera
    EXPECT_EQ(seen[(16 * 32 + 24) * 4 + 2], 255); // right half: only the backdrop camera
    EXPECT_EQ(Graphics::Stats().Cameras, 2);
    front.SetEnabled(false);
    app.RunFrame(1.0 / 60.0);
    // With the front camera off, the left half must show the backdrop's blue, and the red of the
    // frame before must be gone.
    EXPECT_EQ(seen[(16 * 32 + 8) * 4 + 2], 255);
    Graphics::Detach(app, subscription);
}

} // namespace

namespace {

TEST(ContextChangeTest, CachedShadersTexturesAndMeshesSurviveANewWindow)
{
    // The material and texture are made before the first window and outlive all three, so what
    // they hold on the GPU has to be created anew for each context.
    auto material = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, { 1, 0.5f, 0, 1 });
    material->SetTexture("_BaseMap", texture);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        WindowOptions o;
        o.Width = 16;
        o.Height = 16;
        // Declared before the scene, so it is destroyed after it: the camera and its target go
        // while their context still exists.
        auto window = Window::Create(o);
        Scene scene;
        auto& camObject = scene.CreateObject("Camera");
        camObject.Transform().SetPosition({ 0, 0, -10 });
        auto& camera = camObject.AddComponent<Camera>();
        camera.SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
        scene.CreateObject("Quad")
            .AddComponent<MeshRenderer>(Mesh::Sphere(), material)
            .Transform()
            .SetLocalScale({ 20, 20, 20 });
        camera.Render();
        auto px = Graphics::ReadPixels(camera.TargetTexture().get(), 0, 0, 8, 8);
        // The centre pixel of the 8 x 8 target, at byte (4 * 8 + 4) * 4 = 144. Its colour is the
        // texture's, where 0.5 becomes 128, so a texture lost with the old context would show up
        // here.
        EXPECT_EQ(px[(4 * 8 + 4) * 4 + 0], 255);
        EXPECT_EQ(px[(4 * 8 + 4) * 4 + 1], 128);
    }
}

} // namespace
