// Trail bookkeeping on the CPU: points every minimum distance, expiry after the trail time,
// clearing and the emitting switch.
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(TrailTest, RecordsMovesAndExpiresOldPoints)
{
    Scene scene;
    auto& object = scene.CreateObject("Ball flow strand 0");
    auto& trail = object.AddComponent<TrailRenderer>(std::make_shared<Material>(Shader::Find("Engine/Unlit")));
    trail.SetTime(0.2f);
    trail.SetMinVertexDistance(0.025f);
    trail.Advance(0.0);
    object.Transform().SetPosition({ 0.01f, 0, 0 }); // closer than the minimum distance
    trail.Advance(0.05);
    EXPECT_EQ(trail.PointCount(), 1);
    object.Transform().SetPosition({ 0.1f, 0, 0 });
    trail.Advance(0.1);
    object.Transform().SetPosition({ 0.2f, 0, 0 });
    trail.Advance(0.15);
    EXPECT_EQ(trail.PointCount(), 3);
    trail.Advance(0.21); // the first point is 0.21 s old
    EXPECT_EQ(trail.PointCount(), 2);
    trail.SetEmitting(false);
    object.Transform().SetPosition({ 1.0f, 0, 0 });
    trail.Advance(0.31);
    EXPECT_EQ(trail.PointCount(), 1);
    trail.Advance(0.5);
    EXPECT_EQ(trail.PointCount(), 0);
    trail.SetEmitting(true);
    trail.Advance(0.6);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST(LineRendererTest, PositionsByIndex)
{
    Scene scene;
    auto& line = scene.CreateObject("Impact wave").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(1, { 1, 2, 3 });
    line.SetPosition(7, { 9, 9, 9 }); // out of range: ignored
    EXPECT_EQ(line.GetPosition(1), glm::vec3(1, 2, 3));
    EXPECT_EQ(line.GetPosition(7), glm::vec3(0.0f));
    EXPECT_EQ(line.PositionCount(), 3);
}

} // namespace
