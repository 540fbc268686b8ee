#pragma once
// Pointer input for the interface. Each frame the event system ray-casts the mouse and every
// touch into the canvases, then sends pointer events to the topmost object under the pointer
// (or the nearest ancestor that handles the event): enter and exit, down, up and click, the
// drag sequence (a drag begins once the pointer has moved EventSystem::PixelDragThreshold pixels
// from where it was pressed; a drag handled above the pressed object cancels the pending
// click), and the mouse wheel as scroll. It also tracks the selected object (focus).
//
// The same events can be sent by code to a named object (self-test) through Execute and the
// Send* helpers, and IsPointOverInterface answers whether a screen point lies on any graphic
// that takes pointer input.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct RaycastResult;

enum class PointerEventType {
    Enter, Exit, Down, Up, Click,
    InitializePotentialDrag, BeginDrag, Drag, EndDrag,
    Scroll, Select, Deselect,
};

struct PointerEventData {
    int PointerId { -1 };           // -1 the mouse's primary button; touches by finger id
    int Button { 0 };               // 0 primary
    glm::vec2 Position { 0 };       // screen pixels, y up
    glm::vec2 Delta { 0 };          // movement since the last frame
    glm::vec2 PressPosition { 0 };
    glm::vec2 ScrollDelta { 0 };    // wheel steps, y positive away from the user
    GameObject* PointerEnter { nullptr };
    GameObject* PointerPress { nullptr };    // the object that took the press (gets up and click)
    GameObject* RawPointerPress { nullptr }; // the object hit by the press
    GameObject* PointerDrag { nullptr };     // the object that gets the drag events
    GameObject* PointerCurrentRaycast { nullptr };
    bool Dragging { false };
    bool EligibleForClick { false }; // a drag handler may clear it to cancel the click
    bool UseDragThreshold { true };
    int ClickCount { 0 };
    double ClickTime { 0 };
    bool Used { false };
    void Use() { Used = true; }
};

// A component that receives pointer events. HandlesEvent says which.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual bool HandlesEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

// Callbacks per event type on an object (gesture areas, extra listeners on buttons).
class EventTrigger : public Component, public EventHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    void AddListener(PointerEventType type, Callback callback) { entries.push_back({ type, std::move(callback) }); }
    void RemoveAll(PointerEventType type);
    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    struct Entry {
        PointerEventType Type;
        Callback Call;
    };
    std::vector<Entry> entries;
};

class EventSystem : public Component {
public:
    static EventSystem* Current();

    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { pixelDragThreshold = value; }

    // The standard pointer input (mouse, touches, wheel). Off, only events sent by code reach
    // the widgets (the self-test runs this way).
    bool PointerInputEnabled() const { return pointerInput; }
    void SetPointerInputEnabled(bool value);

    GameObject* CurrentSelectedGameObject() const { return selected; }
    void SetSelectedGameObject(GameObject* object);

    // Graphics under a screen point that take pointer input, topmost first, over every canvas.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    static bool IsPointOverInterface(glm::vec2 screenPoint);
    // Whether the pointer (-1 the mouse, else a finger id) was over the interface at the last
    // processed frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Sends `type` to the handlers on `target` itself; true when one took it.
    static bool Execute(GameObject* target, PointerEventType type, PointerEventData& data);
    // The first object from `start` upward with a handler for `type`, or null.
    static GameObject* GetEventHandler(GameObject* start, PointerEventType type);
    // Execute on that object; returns it (null when nobody handles the event).
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data);

    // Synthetic input for the self-test: a full tap (enter, down, up, click, exit) on `target`,
    // as if pressed at the centre of its rectangle; a drag from `from` to `to` on screen that
    // starts on `target`.
    static void SendClick(GameObject& target);
    // The same on the first active object of that exact name in the event system's scene;
    // false (nothing sent) when there is none.
    static bool SendClick(const std::string& objectName);
    static void SendDrag(GameObject& target, glm::vec2 from, glm::vec2 to, int steps = 4);

    // Drops every reference to `object` (it is being destroyed).
    void Forget(const GameObject* object);

    // One frame of pointer processing (Update calls it; tests may call it directly).
    void Process();

protected:
    void Awake() override;
    void Update() override { Process(); }
    void OnDestroy() override;

private:
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& data, GameObject* current);
    void ProcessRelease(PointerEventData& data, GameObject* current);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    GameObject* TopObject(glm::vec2 position) const;

    void ReleaseAll();

    int pixelDragThreshold { 10 };
    bool pointerInput { true };
    GameObject* selected { nullptr };
    PointerEventData mouse;
    bool mouseSeen { false };
    std::map<int, PointerEventData> touches;
    std::map<int, bool> overInterface;
    int destroyedListener { 0 };
};

} // namespace engine
