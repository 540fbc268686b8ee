/*
 * Turns mouse and touch input into pointer events on interface objects. Process runs once per
 * frame, finds the topmost object under each pointer by ray cast, and passes it with that
 * pointer's PointerEventData through HandleEnterExit, ProcessPress, ProcessDrag and
 * ProcessRelease; these deliver events through Execute, either to one object or to its nearest
 * ancestor with a handler. The data persists between frames, one for the mouse and one per finger,
 * and carries the press and drag targets from press to release. Since it holds raw object
 * pointers, Forget clears them when an object is destroyed. The Send helpers drive the same steps
 * with data of their own.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

EventSystem*& CurrentSystem()
{
    static EventSystem* current = nullptr;
    return current;
}

// Returns a separate list, so Execute does not walk the object's component list while handlers
// run. A null, destroyed or inactive target gives an empty list, which lets callers pass null
// freely.
std::vector<EventHandler*> Handlers(GameObject* target, PointerEventType type)
{
    std::vector<EventHandler*> out;
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy())
        return out;
    for (auto& owned : target->Components()) {
        // EventHandler is not a Component, so this casts sideways and finds the components that
        // derive from both.
        auto* handler = dynamic_cast<EventHandler*>(owned.get());
        if (handler && owned->IsActiveAndEnabled() && handler->HandlesEvent(type))
            out.push_back(handler);
    }
    return out;
}

// Nearest object that is an ancestor of both, where an object counts as its own ancestor: for two
// buttons in one panel it is the panel, for a panel and its button the panel too. Null when either
// is null or they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y)
                return x;
    return nullptr;
}

} // namespace

void EventTrigger::RemoveAll(PointerEventType type)
{
    std::erase_if(entries, [&](const Entry& e) { return e.Type == type; });
}

bool EventTrigger::HandlesEvent(PointerEventType type) const
{
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.Type == type; });
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    // Index loop: a callback may add listeners.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Type == type && entries[i].Call) {
            // Copied first, because a listener added during the call can reallocate the entries
            // and move the function that is running. The size is read again on each turn, so an
            // added listener of the same type runs in this same pass.
            auto call = entries[i].Call;
            call(data);
        }
}

EventSystem* EventSystem::Current() { return CurrentSystem(); }

void EventSystem::Awake()
{
    // The system that woke last is the current one.
    CurrentSystem() = this;
    destroyedListener = RectTransform::Destroyed().Subscribe([this](const GameObject* o) { Forget(o); });
}

void EventSystem::OnDestroy()
{
    RectTransform::Destroyed().Unsubscribe(destroyedListener);
    // Cleared only by its owner: if A wakes, then B, destroying A leaves B current.
    if (CurrentSystem() == this)
        CurrentSystem() = nullptr;
}

// Compares addresses and sends no events, so an object being destroyed gets no Exit, Up, EndDrag
// or Deselect from here.
void EventSystem::Forget(const GameObject* object)
{
    auto scrub = [&](PointerEventData& d) {
        for (GameObject** p : { &d.PointerEnter, &d.PointerPress, &d.RawPointerPress, &d.PointerDrag, &d.PointerCurrentRaycast })
            if (*p == object) {
                *p = nullptr;
                // Without a target the drag is over, and ProcessRelease will send no EndDrag.
                if (p == &d.PointerDrag)
                    d.Dragging = false;
            }
    };
    scrub(mouse);
    for (auto& [id, d] : touches)
        scrub(d);
    if (selected == object)
        selected = nullptr;
}

// Handlers are gathered before the first one runs, and the event goes to each of them even if one
// marks the data as used. The result says whether there was a handler, not what it did.
bool EventSystem::Execute(GameObject* target, PointerEventType type, PointerEventData& data)
{
    auto handlers = Handlers(target, type);
    for (EventHandler* h : handlers)
        h->OnPointerEvent(type, data);
    return !handlers.empty();
}

// An inactive object or one without a matching handler is passed over and the walk goes on to its
// parent.
GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEventType type)
{
    for (GameObject* o = start; o; o = o->Parent())
        if (!Handlers(o, type).empty())
            return o;
    return nullptr;
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data)
{
    GameObject* handler = GetEventHandler(start, type);
    if (handler)
        Execute(handler, type, data);
    return handler;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    if (object == selected)
        return;
    PointerEventData data;
    GameObject* previous = selected;
    // Changed before Deselect is sent, so handlers already see the new selection and a nested call
    // works on current state. If A's Deselect handler selects C while the selection moves from A
    // to B, the check below fails and B gets no Select.
    selected = object;
    if (previous)
        Execute(previous, PointerEventType::Deselect, data);
    if (object && selected == object)
        Execute(object, PointerEventType::Select, data);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint)
{
    std::vector<RaycastResult> results;
    auto canvases = Canvas::All();
    // All gives the lowest sorting order first, so walking backwards puts the top canvas's hits at
    // the front, where TopObject looks.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast((*it)->ScreenToCanvasPoint(screenPoint), results);
    return results;
}

bool EventSystem::IsPointOverInterface(glm::vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    auto it = overInterface.find(pointerId);
    return it != overInterface.end() && it->second;
}

GameObject* EventSystem::TopObject(glm::vec2 position) const
{
    auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().Object;
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter)
{
    if (!newEnter || !data.PointerEnter) {
        // One side is null, so there is no shared ancestor to spare and the whole chain gets Exit.
        // With nothing entered before, this loop does nothing and the code below sends Enter up to
        // the root.
        for (GameObject* t = data.PointerEnter; t; t = t->Parent())
            Execute(t, PointerEventType::Exit, data);
        data.PointerEnter = nullptr;
        if (!newEnter)
            return;
    }
    if (data.PointerEnter == newEnter)
        return;
    // Ancestors shared by both objects still hold the pointer and hear nothing: moving from button
    // A to button B in one panel sends Exit to A and Enter to B. Moving from a child to its parent
    // sends just the child's Exit.
    GameObject* root = CommonRoot(data.PointerEnter, newEnter);
    for (GameObject* t = data.PointerEnter; t && t != root; t = t->Parent())
        Execute(t, PointerEventType::Exit, data);
    // Set between the two loops, so Exit handlers still read the old object in the data and Enter
    // handlers the new one.
    data.PointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != root; t = t->Parent())
        Execute(t, PointerEventType::Enter, data);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* current)
{
    data.EligibleForClick = true;
    data.Delta = glm::vec2(0);
    data.Dragging = false;
    // Reset for each press, before InitializePotentialDrag goes out below; a handler of that event
    // can clear it to start its drag at the first movement.
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    // Pressing anywhere that is not the selected object (or something selectable) clears focus.
    if (GetEventHandler(current, PointerEventType::Select) != selected)
        SetSelectedGameObject(nullptr);
    // Down decides who owns the press. An object that handles just Click must own it too, or
    // ProcessRelease would find no match and send no click.
    GameObject* pressed = ExecuteHierarchy(current, PointerEventType::Down, data);
    if (!pressed)
        pressed = GetEventHandler(current, PointerEventType::Click);
    double now = Time::RealtimeSinceStartup();
    if (pressed && pressed == data.PointerPress && now - data.ClickTime < 0.3)
        ++data.ClickCount;
    else
        data.ClickCount = 1;
    data.ClickTime = now;
    data.PointerPress = pressed;
    data.RawPointerPress = current;
    // Chosen at the press and kept until release, wherever the pointer goes. It may be an ancestor
    // of the pressed object, such as a scrolling area around a button.
    data.PointerDrag = GetEventHandler(current, PointerEventType::Drag);
    if (data.PointerDrag)
        Execute(data.PointerDrag, PointerEventType::InitializePotentialDrag, data);
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* current)
{
    // The press owner gets Up wherever the pointer is, but Click needs the same object to be the
    // click handler under the release: pressing A and releasing over B gives A an Up and no Click.
    // A null `current` therefore ends a gesture without a click.
    Execute(data.PointerPress, PointerEventType::Up, data);
    GameObject* clickHandler = GetEventHandler(current, PointerEventType::Click);
    if (data.PointerPress && data.PointerPress == clickHandler && data.EligibleForClick)
        Execute(data.PointerPress, PointerEventType::Click, data);
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    // EndDrag comes after Up and Click, and the drag fields are cleared afterwards so its handler
    // can still read them.
    if (data.PointerDrag && data.Dragging)
        Execute(data.PointerDrag, PointerEventType::EndDrag, data);
    data.Dragging = false;
    data.PointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    if (!data.PointerDrag)
        return;
    // A resting pointer cannot start a drag. One already dragging goes on, though Drag itself is
    // sent just for frames with movement.
    if (data.Delta == glm::vec2(0) && !data.Dragging)
        return;
    if (!data.Dragging) {
        glm::vec2 moved = data.Position - data.PressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to save a root. With a threshold of 10, a move of (6, 8) gives
        // 100 and starts the drag, while (6, 7) gives 85 and waits. BeginDrag and the first Drag
        // can go out in the same call.
        if (!data.UseDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            Execute(data.PointerDrag, PointerEventType::BeginDrag, data);
            data.Dragging = true;
        }
    }
    if (data.Dragging && data.Delta != glm::vec2(0)) {
        // A drag taken above the pressed object cancels the press: no click follows.
        if (data.PointerPress != data.PointerDrag) {
            // Clearing the press afterwards keeps this Up from being repeated on the next movement
            // or at release. When one object owns both press and drag, the click stays possible
            // unless a handler clears EligibleForClick.
            Execute(data.PointerPress, PointerEventType::Up, data);
            data.EligibleForClick = false;
            data.PointerPress = nullptr;
            data.RawPointerPress = nullptr;
        }
        if (data.PointerDrag)
            Execute(data.PointerDrag, PointerEventType::Drag, data);
    }
}

void EventSystem::SetPointerInputEnabled(bool value)
{
    if (pointerInput == value)
        return;
    pointerInput = value;
    // Process does nothing while input is off, so a release would go unnoticed and pressed widgets
    // would stay pressed.
    if (!value)
        ReleaseAll();
}

// Ends every gesture in progress, as if each pointer had been lifted off the interface.
void EventSystem::ReleaseAll()
{
    if (mouse.PointerPress || mouse.PointerDrag)
        ProcessRelease(mouse, nullptr);
    HandleEnterExit(mouse, nullptr);
    for (auto& [id, data] : touches) {
        ProcessRelease(data, nullptr);
        HandleEnterExit(data, nullptr);
    }
    touches.clear();
    overInterface.clear();
    // The first mouse frame after input returns then has a zero delta, not the distance covered
    // meanwhile.
    mouseSeen = false;
}

void EventSystem::Process()
{
    if (!pointerInput)
        return;
    // Runs once more after the last finger is gone from the input, so that fingers still tracked
    // get their ending.
    if (Input::TouchCount() > 0 || !touches.empty())
        ProcessTouches();
    // The mouse is read just when no finger is down, so a touch is not handled a second time as a
    // mouse press.
    if (Input::TouchCount() == 0)
        ProcessMouse();
}

void EventSystem::ProcessMouse()
{
    glm::vec2 position = Input::MousePosition();
    mouse.PointerId = -1;
    mouse.Button = 0;
    mouse.Delta = mouseSeen ? position - mouse.Position : glm::vec2(0);
    mouse.Position = position;
    mouseSeen = true;
    mouse.ScrollDelta = Input::MouseScrollDelta();
    GameObject* current = TopObject(position);
    mouse.PointerCurrentRaycast = current;
    // Recorded before any event is sent, so handlers asking IsPointerOverGameObject get this
    // frame's answer.
    overInterface[-1] = current != nullptr;

    // Press comes before release, so a button that went down and up within one frame still makes a
    // full click.
    if (Input::GetMouseButtonDown(0))
        ProcessPress(mouse, current);
    if (Input::GetMouseButtonUp(0)) {
        ProcessRelease(mouse, current);
        // Things passed over while another object held the press hear about the pointer now.
        HandleEnterExit(mouse, nullptr);
    }
    HandleEnterExit(mouse, current);
    if (Input::GetMouseButton(0))
        ProcessDrag(mouse);
    if (mouse.ScrollDelta != glm::vec2(0))
        ExecuteHierarchy(current, PointerEventType::Scroll, mouse);
}

void EventSystem::ProcessTouches()
{
    std::vector<int> seen;
    for (const Touch& touch : Input::Touches()) {
        seen.push_back(touch.FingerId);
        // `fresh` is true for a finger not tracked yet, including one already down when pointer
        // input was switched on. Such a finger is pressed below without a Began phase, and one
        // first seen as Ended still gets press and release, a complete tap.
        auto [it, fresh] = touches.try_emplace(touch.FingerId);
        PointerEventData& data = it->second;
        data.PointerId = touch.FingerId;
        data.Button = 0;
        data.Position = touch.Position;
        data.Delta = fresh ? glm::vec2(0) : touch.DeltaPosition;
        GameObject* current = TopObject(touch.Position);
        data.PointerCurrentRaycast = current;
        overInterface[touch.FingerId] = current != nullptr;
        bool released = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
        if (touch.Phase == TouchPhase::Began || fresh) {
            HandleEnterExit(data, current);
            ProcessPress(data, current);
        }
        if (released) {
            ProcessRelease(data, current);
            HandleEnterExit(data, nullptr);
            // `data` refers into this map entry, so nothing may use it after the erase.
            touches.erase(touch.FingerId);
            continue;
        }
        HandleEnterExit(data, current);
        ProcessDrag(data);
    }
    // A finger that vanished without an end (input reset) ends its gesture too.
    for (auto it = touches.begin(); it != touches.end();) {
        // With fingers 1 and 2 tracked and just 1 reported, finger 2 gets Up, EndDrag if it was
        // dragging, and Exit, but no Click.
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            ProcessRelease(it->second, nullptr);
            HandleEnterExit(it->second, nullptr);
            overInterface.erase(it->first);
            it = touches.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::SendClick(GameObject& target)
{
    // Separate data leaves the real mouse and touches undisturbed. There is no ray cast, so a
    // target hidden under other graphics is clicked as well, and this works with pointer input
    // switched off.
    PointerEventData data;
    if (auto* rect = target.GetComponent<RectTransform>())
        data.Position = data.PressPosition = rect->CanvasBounds().Center();
    data.PointerCurrentRaycast = &target;
    EventSystem* system = Current();
    if (system) {
        system->HandleEnterExit(data, &target);
        system->ProcessPress(data, &target);
        system->ProcessRelease(data, &target);
        system->HandleEnterExit(data, nullptr);
        return;
    }
    // Without an event system there is no selection or hover to keep up, so just Down, Up and
    // Click are sent.
    data.EligibleForClick = true;
    GameObject* pressed = ExecuteHierarchy(&target, PointerEventType::Down, data);
    if (!pressed)
        pressed = GetEventHandler(&target, PointerEventType::Click);
    Execute(pressed, PointerEventType::Up, data);
    if (pressed && pressed == GetEventHandler(&target, PointerEventType::Click))
        Execute(pressed, PointerEventType::Click, data);
}

bool EventSystem::SendClick(const std::string& objectName)
{
    EventSystem* system = Current();
    GameObject* target = system ? system->Scene().Find(objectName) : nullptr;
    if (!target)
        return false;
    SendClick(*target);
    return true;
}

void EventSystem::SendDrag(GameObject& target, glm::vec2 from, glm::vec2 to, int steps)
{
    EventSystem* system = Current();
    if (!system)
        return;
    PointerEventData data;
    data.PointerId = -100; // apart from real pointers
    data.Position = from;
    system->ProcessPress(data, &target);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // From (0, 0) to (40, 0) in four steps the pointer visits x = 10, 20, 30 and 40, each with
        // a delta of (10, 0). With the default threshold of 10 the drag begins on the first step.
        glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        data.Delta = p - data.Position;
        data.Position = p;
        system->ProcessDrag(data);
    }
    // Released over the target wherever `to` lies, so a click can follow if the drag did not
    // cancel the press.
    system->ProcessRelease(data, &target);
}

} // namespace engine
