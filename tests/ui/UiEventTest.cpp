/*
 * Drives simulated mouse, wheel and touch input through the event system and checks which widgets
 * react. A test builds its widgets on the shared canvas, then calls Press, Move and Release, each
 * of which simulates input and runs one frame. Results are read from click counters bound to the
 * buttons, from raycast hits, or from the state of the scrolled content. Frame does not advance
 * time or update the scene, so tests that depend on fades or on the scroll view's own step do that
 * themselves.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class EventFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Until this is set the events pointer is null and Frame skips event processing, so
        // simulated input would reach no widget.
        events = &scene.CreateObject("Input events").AddComponent<EventSystem>();
    }
    // Screen point (y up) of a reference point given y downward from the top.
    static glm::vec2 At(float x, float y) { return { x, 1920 - y }; }
    // The pointer moves and the button goes down within one frame, so a press needs no earlier
    // Move to the same place.
    void Press(glm::vec2 p)
    {
        Input::SimulateMouseMove(p);
        Input::SimulateMouseButton(0, true);
        Frame();
    }
    void Move(glm::vec2 p)
    {
        Input::SimulateMouseMove(p);
        Frame();
    }
    // The pointer can jump to p in the frame of the release, which lets a test release over a
    // different object than it pressed.
    void Release(glm::vec2 p)
    {
        Input::SimulateMouseMove(p);
        Input::SimulateMouseButton(0, false);
        Frame();
    }
    // Builds a button whose image is both the area that takes the pointer and the graphic that
    // gets tinted. The counter is captured by reference, so nothing may click the button after the
    // caller's variable goes out of scope.
    Button& ButtonAt(GameObject* parent, const std::string& name, float x, float y, float w, float h, int& clicks)
    {
        auto& image = ImageAt(parent, name, x, y, w, h);
        auto& button = image.Object().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        button.SetNavigation(false);
        button.OnClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
};

} // namespace

TEST_F(EventFixture, RaycastIsTopmostFirstAndHonoursCanvasGroups)
{
    auto& below = ImageAt(canvasObject, "Below", 0, 0, 200, 200);
    auto& above = ImageAt(canvasObject, "Above", 50, 50, 200, 200);
    auto& label = ImageAt(canvasObject, "Caption", 60, 60, 50, 50, glm::vec4(1), false);
    (void)label;
    // The point lies in all three rectangles: Below spans 0 to 200, Above 50 to 250 and Caption 60
    // to 110 on both axes. Caption is the last one created, so it would head the list if it took
    // pointer input.
    auto hits = EventSystem::RaycastAll(At(100, 100));
    ASSERT_EQ(hits.size(), 2u) << "graphics without pointer input are not hit";
    EXPECT_EQ(hits[0].Object, &above.Object());
    EXPECT_EQ(hits[1].Object, &below.Object());

    auto& group = above.Object().AddComponent<CanvasGroup>();
    // The group takes its own object's graphic out of the raycast, so the hit falls through to
    // Below although Above is still active.
    group.SetBlocksRaycasts(false);
    hits = EventSystem::RaycastAll(At(100, 100));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Object, &below.Object());
    EXPECT_FALSE(EventSystem::IsPointOverInterface(At(500, 500)));
    EXPECT_TRUE(EventSystem::IsPointOverInterface(At(10, 10)));
}

TEST_F(EventFixture, InvisibleOverlayStillBlocksWhatLiesBelow)
{
    int clicks = 0;
    ButtonAt(canvasObject, "Jogar", 100, 100, 200, 100, clicks);
    auto& overlay = Node("Pause");
    Stretch(overlay);
    // Alpha 0 makes the overlay invisible but it still takes the press. Fading a screen out is
    // therefore not enough to free the buttons under it; deactivating the object is.
    overlay.Object().AddComponent<UiImage>().SetColor({ 0.018f, 0.03f, 0.055f, 0 });
    Press(At(150, 150));
    Release(At(150, 150));
    EXPECT_EQ(clicks, 0);
    overlay.Object().SetActive(false);
    Press(At(150, 150));
    Release(At(150, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, MaskedChildrenAreNotHitOutsideTheMask)
{
    auto& list = ImageAt(canvasObject, "Lista", 0, 0, 100, 100);
    list.Object().AddComponent<RectMask2D>();
    auto& row = ImageAt(&list.Object(), "Row", 0, 150, 100, 50);
    (void)row;
    // Row spans y 150 to 200, so the point is inside its own rectangle but below the mask, which
    // ends at 100. Lista itself ends there too, hence no hits at all.
    auto hits = EventSystem::RaycastAll(At(50, 175));
    EXPECT_TRUE(hits.empty());
}

TEST_F(EventFixture, ClickNeedsPressAndReleaseOnTheSameButton)
{
    int a = 0, b = 0;
    ButtonAt(canvasObject, "A", 0, 0, 100, 100, a);
    ButtonAt(canvasObject, "B", 200, 0, 100, 100, b);
    Press(At(50, 50));
    Release(At(250, 50));
    // The sum covers both buttons: neither the one pressed nor the one under the release may count
    // a click.
    EXPECT_EQ(a + b, 0);
    Press(At(50, 50));
    Move(At(80, 50)); // moving without a drag handler keeps the click
    Release(At(60, 50));
    EXPECT_EQ(a, 1);
}

TEST_F(EventFixture, DisabledButtonsAndNonInteractableGroupsDoNotClick)
{
    int clicks = 0;
    auto& button = ButtonAt(canvasObject, "Entrar", 0, 0, 100, 100, clicks);
    button.SetInteractable(false);
    Press(At(50, 50));
    Release(At(50, 50));
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button. The button's own flag is
    // true again at this point, yet the group's setting still makes its state Disabled.
    canvasObject->AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    Press(At(50, 50));
    Release(At(50, 50));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventFixture, ButtonTintFollowsItsState)
{
    int clicks = 0;
    auto& button = ButtonAt(canvasObject, "Tinted", 0, 0, 100, 100, clicks);
    ColorBlock colors;
    colors.HighlightedColor = { 0.65f, 0.95f, 1, 1 };
    colors.PressedColor = { 0.3f, 0.72f, 0.8f, 1 };
    colors.FadeDuration = 0.1f;
    button.SetColors(colors);
    auto* image = button.TargetGraphic();
    Move(At(50, 50));
    // The fade lasts 0.1 s, so after 0.2 s it has ended and the tint can be compared exactly. The
    // scene update is what carries the fade forward.
    Time::Advance(0.2);
    scene.Update();
    EXPECT_EQ(image->TintColor(), colors.HighlightedColor);
    Press(At(50, 50));
    // Half of the 0.1 s fade: red must lie strictly between the highlighted 0.65 and the pressed
    // 0.3, which proves that the colour is blended and does not jump.
    Time::Advance(0.05);
    scene.Update();
    glm::vec4 halfway = image->TintColor();
    EXPECT_LT(halfway.r, colors.HighlightedColor.r);
    EXPECT_GT(halfway.r, colors.PressedColor.r);
    Time::Advance(0.2);
    scene.Update();
    EXPECT_EQ(image->TintColor(), colors.PressedColor);
}

// One pointer movement, in pixels to the right of the press, and whether it must start a drag.
struct ThresholdCase {
    float moved;
    bool drags;
};

class DragThresholdTest : public EventFixture, public testing::WithParamInterface<ThresholdCase> { };

TEST_P(DragThresholdTest, DragBeginsAtTheThreshold)
{
    auto& area = ImageAt(canvasObject, "Deslizar arena", 0, 0, 1080, 1000);
    int begins = 0, drags = 0, ends = 0;
    auto& trigger = area.Object().AddComponent<EventTrigger>();
    trigger.AddListener(PointerEventType::BeginDrag, [&](PointerEventData&) { ++begins; });
    trigger.AddListener(PointerEventType::Drag, [&](PointerEventData&) { ++drags; });
    trigger.AddListener(PointerEventType::EndDrag, [&](PointerEventData& d) {
        ++ends;
        // The press position stays where the button went down, even though the drag ends somewhere
        // else.
        EXPECT_EQ(d.PressPosition, At(500, 500));
    });
    // The limit is inclusive: a move of 9.9 raises no drag event, while exactly 10 starts one.
    events->SetPixelDragThreshold(10);
    Press(At(500, 500));
    // One move past the threshold raises both BeginDrag and Drag in the same frame. The release is
    // at the same point, so it adds no second Drag.
    Move(At(500 + GetParam().moved, 500));
    Release(At(500 + GetParam().moved, 500));
    EXPECT_EQ(begins, GetParam().drags ? 1 : 0);
    EXPECT_EQ(drags, GetParam().drags ? 1 : 0);
    EXPECT_EQ(ends, GetParam().drags ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
    testing::Values(ThresholdCase { 0, false }, ThresholdCase { 9.9f, false }, ThresholdCase { 10, true }, ThresholdCase { 200, true }));

TEST_F(EventFixture, DraggingAScrollListCancelsTheButtonClickAndMovesTheList)
{
    auto& list = ImageAt(canvasObject, "Lista", 0, 0, 400, 300);
    list.Object().AddComponent<RectMask2D>();
    auto& content = Node("Itens", &list.Object());
    Position(content, 0, 0, 400, 900);
    content.SetPivot({ 0, 1 });
    auto& scroll = list.Object().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    int clicks = 0;
    ButtonAt(&content.Object(), "OPÇÕES", 0, 0, 400, 100, clicks);

    // The press lands on the button, which fills the top 100 units of the content, so button and
    // list compete for the same pointer.
    Press(At(200, 50));
    Move(At(200, 30));
    Move(At(200, 10)); // 40 px up: past the threshold, the list takes the drag
    Release(At(200, 10));
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer by the full distance from the press: 50 - 10 = 40. A larger
    // anchored y means further down the list.
    EXPECT_NEAR(content.AnchoredPosition().y, 40, 0.01f);

    // Clamped: dragging the top down shows nothing above the content.
    Press(At(200, 100));
    // From an offset of 40, dragging 200 px down would give -160. Clamping stops at 0, the top,
    // where the normalized position is 1.
    Move(At(200, 300));
    Release(At(200, 300));
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f);

    // Normalized 0 is the bottom end. The offset there is the content height less the view height,
    // 900 - 300 = 600.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 0.01f);
}

TEST_F(EventFixture, WheelScrollsBySensitivityAndStaysClamped)
{
    auto& list = ImageAt(canvasObject, "Shop", 0, 0, 400, 300);
    auto& content = Node("Content", &list.Object());
    Position(content, 0, 0, 400, 1000);
    auto& scroll = list.Object().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    // One wheel unit moves the content 420 units, and the range is 1000 - 300 = 700. The second
    // scroll asks for 420 + 840 = 1260 and stops at 700; the last asks for 700 - 2100 = -1400 and
    // stops at 0.
    scroll.SetScrollSensitivity(420);
    Input::SimulateMouseMove(At(200, 150));
    Input::SimulateScroll({ 0, -1 }); // toward the user: further down the list
    Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 420, 0.01f);
    Input::SimulateScroll({ 0, -2 });
    Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 700, 0.01f);
    Input::SimulateScroll({ 0, 5 });
    Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.01f);
}

TEST_F(EventFixture, ScrollbarFollowsTheViewAndMovesIt)
{
    auto& list = ImageAt(canvasObject, "Collection view", 0, 0, 400, 500);
    auto& content = Node("Thumbnails", &list.Object());
    Position(content, 0, 0, 400, 2000);
    auto& scroll = list.Object().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    auto& track = ImageAt(canvasObject, "Collection scrollbar track", 420, 0, 12, 500);
    auto& thumb = ImageAt(&track.Object(), "Scroll thumb", 0, 0, 12, 130);
    auto& bar = track.Object().AddComponent<Scrollbar>();
    bar.SetHandleRect(&thumb.Rect());
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    scroll.SetVerticalScrollbar(&bar);
    // Frame processes input only, so the scroll view is stepped by hand to bring the bar up to
    // date. The view shows 500 of 2000 units, which gives a size of 0.25, and it starts at the
    // top, which is value 1.
    scroll.Step(1.0f / 60);
    EXPECT_NEAR(bar.Size(), 0.25f, 1e-4f);
    EXPECT_NEAR(bar.Value(), 1, 1e-4f);
    // With BottomToTop, value 1 puts the handle's upper edge on the track's upper edge.
    EXPECT_NEAR(thumb.Rect().CanvasBounds().Max().y, track.Rect().CanvasBounds().Max().y, 0.01f);
    // Control also runs from bar to view, with no further Step: value 0 moves the content to its
    // end, 2000 - 500 = 1500.
    bar.SetValue(0);
    EXPECT_NEAR(content.AnchoredPosition().y, 1500, 0.01f);
}

TEST_F(EventFixture, SyntheticClickReachesANamedObject)
{
    int clicks = 0;
    ButtonAt(canvasObject, "CONTINUAR", 0, 0, 100, 100, clicks);
    GameObject* target = scene.Find("CONTINUAR");
    ASSERT_NE(target, nullptr);
    // The click is delivered straight to the object, without a pointer position, a press or a
    // frame.
    EventSystem::SendClick(*target);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ADragHandlerOnTheButtonCanCancelItsClick)
{
    int clicks = 0;
    auto& button = ButtonAt(canvasObject, "Burst", 0, 0, 145, 124, clicks);
    auto& trigger = button.Object().AddComponent<EventTrigger>();
    trigger.AddListener(PointerEventType::Drag, [](PointerEventData& d) {
        // The distance is taken from the press, not from the last move. The first gesture covers
        // 50 px and clears the flag, so its release does not click; the second covers 20 px and
        // leaves the flag alone. The event data is passed by reference, which lets the handler's
        // change reach the release.
        if (glm::length(d.Position - d.PressPosition) >= 44)
            d.EligibleForClick = false;
    });
    Press(At(50, 50));
    Move(At(100, 50));
    Release(At(100, 50));
    EXPECT_EQ(clicks, 0);
    Press(At(50, 50));
    Move(At(70, 50));
    Release(At(70, 50));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, TouchesPressAndReleaseLikeTheMouse)
{
    int clicks = 0;
    ButtonAt(canvasObject, "Tab", 0, 0, 100, 100, clicks);
    Input::SimulateTouch(3, At(50, 50), TouchPhase::Began);
    Frame();
    // Pointer queries for a touch use its finger id, here the 3 given to SimulateTouch.
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    Input::SimulateTouch(3, At(52, 50), TouchPhase::Ended);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, DestroyedObjectsAreForgotten)
{
    int clicks = 0;
    auto& button = ButtonAt(canvasObject, "Gone", 0, 0, 100, 100, clicks);
    Press(At(50, 50));
    scene.Destroy(&button.Object());
    // Flushing between press and release means that the pressed object is gone by the time the
    // release is processed.
    scene.FlushDestroyed();
    Release(At(50, 50)); // must not touch the destroyed button
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventFixture, SyntheticClickByNameReportsAMissingObject)
{
    int clicks = 0;
    ButtonAt(canvasObject, "SAIR DA PARTIDA", 0, 0, 100, 100, clicks);
    EXPECT_TRUE(EventSystem::SendClick(std::string("SAIR DA PARTIDA")));
    // An unknown name is reported through the return value, and the counter stays at the 1 from
    // the call before.
    EXPECT_FALSE(EventSystem::SendClick(std::string("Nada")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, WithPointerInputOffOnlyCodeReachesTheWidgets)
{
    int clicks = 0;
    ButtonAt(canvasObject, "Pause", 0, 0, 100, 100, clicks);
    Press(At(50, 50));
    events->SetPointerInputEnabled(false); // ends the press without a click
    Release(At(50, 50));
    // The second press checks that the switch stays off for new presses, beyond ending the one in
    // progress.
    Press(At(50, 50));
    Release(At(50, 50));
    EXPECT_EQ(clicks, 0);
    EventSystem::SendClick(std::string("Pause"));
    EXPECT_EQ(clicks, 1);
}
