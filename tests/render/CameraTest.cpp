// Orthographic camera maths: aspect, viewport rectangle and screen/world conversions.
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks the orthographic camera's arithmetic against values worked out by hand, then how live
// cameras are ordered, chosen as main and copied. The first two tests set the headless screen size
// before asking for an aspect or a pixel position, because those results depend on it. Vectors are
// compared per component with a tolerance of 0.001, which leaves room for float rounding in the
// conversions.
void ExpectNear(glm::vec3 a, glm::vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(CameraTest, ScreenPointsOfTheCourt)
{
    Screen::SetHeadlessSize(1080, 1920);
    Scene scene;
    auto& object = scene.CreateObject("Arena Camera");
    object.Transform().SetPosition({ 0.0f, -0.1485f, -24.0f });
    auto& camera = object.AddComponent<Camera>();
    // The orthographic size is half the visible height, so one pixel covers 0.011427 world units
    // and the size is about 10.97.
    camera.SetOrthographicSize(0.011427f * 1920.0f / 2.0f);
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);
    // The court's centre sits half a screen up from the camera centre's offset.
    glm::vec3 centre = camera.WorldToScreenPoint({ 0.0f, -0.1485f, 0.0f });
    // The point shares the camera's x and y, so it lands on the middle pixel, 1080 / 2 and 1920 /
    // 2. Its z is the distance in front of the camera: 0 - (-24) = 24.
    ExpectNear(centre, { 540.0f, 960.0f, 24.0f });
    glm::vec3 p = camera.WorldToScreenPoint({ 1.0f, 2.0f, 0.0f });
    ExpectNear(camera.ScreenToWorldPoint(p), { 1.0f, 2.0f, 0.0f });
    // Pixel (0, 0) is the lower left corner. The z of 24 puts the result back on the plane z = 0.
    ExpectNear(camera.ScreenToWorldPoint({ 0.0f, 0.0f, 24.0f }),
        { -camera.OrthographicSize() * camera.Aspect(), -0.1485f - camera.OrthographicSize(), 0.0f });
}

TEST(CameraTest, ExplicitAspectAndViewportRect)
{
    Screen::SetHeadlessSize(200, 100);
    Scene scene;
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    // The rectangle is in fractions of the target: half of 200 pixels wide, starting at pixel 100,
    // and the full height of 100.
    camera.SetRect({ 0.5f, 0.0f, 0.5f, 1.0f });
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f); // 100 x 100 pixels
    EXPECT_EQ(camera.PixelRect(), (RectFloat { 100.0f, 0.0f, 100.0f, 100.0f }));
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    glm::vec3 v = camera.WorldToViewportPoint({ 10.0f, 0.0f, 5.0f }); // size 5, aspect 2: x spans +-10
    ExpectNear(v, { 1.0f, 0.5f, 5.0f });
    // Without this the explicit aspect of 2 would still stand, and the square texture's 768 / 768
    // = 1 would not show.
    camera.ResetAspect();
    camera.SetTargetTexture(std::make_shared<RenderTexture>(768, 768));
    camera.SetRect({ 0, 0, 1, 1 });
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    EXPECT_EQ(camera.TargetSize(), glm::ivec2(768, 768));
}

TEST(CameraTest, MainAndDepthOrder)
{
    Scene scene;
    auto& late = scene.CreateObject("Late").AddComponent<Camera>();
    late.SetDepth(5.0f);
    auto& early = scene.CreateObject("Early").AddComponent<Camera>();
    early.SetDepth(-1.0f);
    early.SetMainCamera(true);
    auto all = Camera::AllLive();
    ASSERT_EQ(all.size(), 2u);
    // The lower depth comes first, although this camera was created second.
    EXPECT_EQ(all[0], &early);
    EXPECT_EQ(Camera::Main(), &early);
    // A disabled camera drops out of both lookups. The remaining one was not marked as main, and
    // it is not used as a fallback.
    early.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllLive().size(), 1u);

    auto& copy = scene.CreateObject("Vitrine camera").AddComponent<Camera>();
    late.SetOrthographicSize(11.35f);
    late.SetPostProcessing(true);
    copy.CopyFrom(late);
    EXPECT_FLOAT_EQ(copy.OrthographicSize(), 11.35f);
    EXPECT_TRUE(copy.PostProcessing());
}

} // namespace
