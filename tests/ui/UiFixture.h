/*
 * Gives each test a new scene with a canvas of fixed size, and resets the shared input and time
 * state so that one test cannot influence the next. Tests create nodes below the canvas object,
 * place them and add graphics. Frame passes simulated input to an event system when a derived
 * fixture has provided one.
 */
#pragma once
// A scene with one canvas for interface tests, and the builders the game's screens use
// (top-left placement in reference pixels, y downward).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace uitest {

class UiFixture : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        engine::Time::Reset();
        canvasObject = &scene.CreateObject("Interface");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        // Layout does not depend on a real window. Tests that convert a downward y into a screen
        // point rely on this height of 1920.
        canvas->SetPixelSizeOverride(glm::vec2(1080, 1920));
    }
    void TearDown() override
    {
        scene.Clear();
        engine::Input::Reset();
    }

    engine::RectTransform& Node(const std::string& name, engine::GameObject* parent = nullptr)
    {
        // Without a parent the node goes under the canvas object, not to the root of the scene.
        auto& o = scene.CreateObject(name, parent ? parent : canvasObject);
        return o.AddComponent<engine::RectTransform>();
    }
    static void Position(engine::RectTransform& n, float x, float y, float w, float h)
    {
        n.SetAnchors({ 0, 1 }, { 0, 1 });
        n.SetPivot({ 0, 1 });
        // Anchored positions have y up, measured here from the parent's top-left corner, hence the
        // sign change: y = 150 becomes -150.
        n.SetAnchoredPosition({ x, -y });
        n.SetSizeDelta({ w, h });
    }
    static void Stretch(engine::RectTransform& n)
    {
        // Anchors on opposite corners with zero offsets make the node take its parent's rectangle.
        n.SetAnchors({ 0, 0 }, { 1, 1 });
        n.SetOffsets({ 0, 0 }, { 0, 0 });
    }
    engine::UiImage& ImageAt(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
        glm::vec4 color = glm::vec4(1), bool raycast = true)
    {
        auto& n = Node(name, parent);
        Position(n, x, y, w, h);
        auto& image = n.Object().AddComponent<engine::UiImage>();
        image.SetColor(color);
        image.SetRaycastTarget(raycast);
        return image;
    }
    // One frame of input: the event system sees what was simulated since the last frame.
    void Frame()
    {
        // Events are processed before BeginFrame starts the next input frame, so that simulated
        // presses are seen first.
        if (events)
            events->Process();
        engine::Input::BeginFrame();
    }

    engine::Scene scene;
    engine::GameObject* canvasObject { nullptr };
    engine::Canvas* canvas { nullptr };
    // Not owned: a derived fixture points this at a component in the scene, and it is null in
    // tests without one.
    engine::EventSystem* events { nullptr };
};

} // namespace uitest
