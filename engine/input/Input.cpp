/*
 * Collects SDL events and simulated input into one shared state that the game polls. Attach
 * subscribes to the application's BeginFrame and SdlEvent; HandleEvent then translates events and
 * passes buttons, keys and touches to the same helpers the Simulate methods use. BeginFrame clears
 * what belongs to a single frame, so it must run before that frame's events arrive, or they would
 * be wiped unseen. Positions are in drawable pixels with y up.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr int ButtonCount = 3;
// Sizes the key arrays, so the enumerators in use must lie below Key::Count.
constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

// The held arrays last until release, while the down and up arrays, presses, typed text and scroll
// last one frame. The subscription ids mean something only while attached is not null.
struct State {
    std::vector<Touch> touches;
    glm::vec2 mouse { 0 };
    std::array<bool, ButtonCount> held {};
    std::array<bool, ButtonCount> down {};
    std::array<bool, ButtonCount> up {};
    glm::vec2 scroll { 0 };
    std::array<bool, KeyCount> keyHeld {};
    std::array<bool, KeyCount> keyDown {};
    std::array<bool, KeyCount> keyUp {};
    std::vector<KeyPress> presses;
    std::string typed;
    bool textInput { false };
    std::string localClipboard;
    Application* attached { nullptr };
    int beginFrameId { 0 };
    int sdlEventId { 0 };
};

State& S()
{
    static State state;
    return state;
}

size_t Index(Key key) { return static_cast<size_t>(key); }

// SDL reports window coordinates with y down; the game works in drawable pixels with y up.
glm::vec2 DrawableSize(Uint32 windowId, glm::vec2& pointsToPixels)
{
    pointsToPixels = glm::vec2(1);
    // An unknown window gives size 0 and a scale of 1.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w)
        return glm::vec2(0);
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(w, &windowW, &windowH);
    SDL_GL_GetDrawableSize(w, &drawW, &drawH);
    // Without a usable drawable size the window size stands in, which makes the scale 1.
    if (drawW <= 0 || drawH <= 0) {
        drawW = windowW;
        drawH = windowH;
    }
    if (windowW > 0 && windowH > 0)
        pointsToPixels = { static_cast<float>(drawW) / static_cast<float>(windowW), static_cast<float>(drawH) / static_cast<float>(windowH) };
    return { static_cast<float>(drawW), static_cast<float>(drawH) };
}

glm::vec2 FromWindow(Uint32 windowId, float x, float y)
{
    glm::vec2 scale;
    glm::vec2 size = DrawableSize(windowId, scale);
    // With a 540x960 window and a 1080x1920 drawable the scale is 2, so (100, 200) becomes (200,
    // 1920 - 400) = (200, 1520).
    return { x * scale.x, size.y - y * scale.y };
}

void Button(int button, bool pressed)
{
    if (button < 0 || button >= ButtonCount)
        return;
    State& s = S();
    if (pressed) {
        // Only a change of state sets an edge, so a second press without a release adds no new
        // down. A press and release within one frame sets both down and up, though held ends
        // false.
        if (!s.held[button])
            s.down[button] = true;
        s.held[button] = true;
    } else {
        if (s.held[button])
            s.up[button] = true;
        s.held[button] = false;
    }
}

int SdlButton(Uint8 button)
{
    // SDL numbers the middle button before the right one; here right is 1 and middle is 2. Others
    // become -1, which Button ignores.
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void KeyEvent(Key key, bool pressed, bool repeat, bool shift, bool control)
{
    // Key::Count would index one past the arrays, and Key::None stands for keys that are not
    // mapped.
    if (key == Key::None || key == Key::Count)
        return;
    State& s = S();
    size_t i = Index(key);
    if (pressed) {
        if (!s.keyHeld[i])
            s.keyDown[i] = true;
        s.keyHeld[i] = true;
        // Repeats are recorded here too, while keyDown is set only by the first press.
        s.presses.push_back({ key, shift, control, repeat });
    } else {
        if (s.keyHeld[i])
            s.keyUp[i] = true;
        s.keyHeld[i] = false;
    }
}

void TouchEvent(int id, glm::vec2 position, TouchPhase phase)
{
    auto& touches = S().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.FingerId == id; });
    if (phase == TouchPhase::Began) {
        // A finger that begins again under the same id replaces its old entry, so ids stay unique
        // in the list.
        if (it != touches.end())
            touches.erase(it);
        touches.push_back({ id, position, glm::vec2(0), TouchPhase::Began });
        return;
    }
    if (it == touches.end())
        return; // a finger we never saw go down
    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10.
    it->DeltaPosition += position - it->Position;
    it->Position = position;
    if (phase == TouchPhase::Moved) {
        // A finger that lands and moves in the same frame still reports Began, so the game does
        // not miss the start.
        if (it->Phase != TouchPhase::Began)
            it->Phase = TouchPhase::Moved;
    } else {
        // An ended or cancelled touch stays readable until the next BeginFrame removes it.
        it->Phase = phase;
    }
}

} // namespace

void Input::Attach(Application& application)
{
    // Drops an earlier subscription first, so attaching twice does not deliver events twice. The
    // application is not owned, so Detach must run while it still exists.
    Detach();
    State& s = S();
    s.attached = &application;
    s.beginFrameId = application.BeginFrame.Subscribe([] { Input::BeginFrame(); });
    s.sdlEventId = application.SdlEvent.Subscribe([](const SDL_Event& e) { Input::HandleEvent(e); });
}

void Input::Detach()
{
    State& s = S();
    if (!s.attached)
        return;
    s.attached->BeginFrame.Unsubscribe(s.beginFrameId);
    s.attached->SdlEvent.Unsubscribe(s.sdlEventId);
    s.attached = nullptr;
}

void Input::BeginFrame()
{
    State& s = S();
    s.down = {};
    s.up = {};
    s.keyDown = {};
    s.keyUp = {};
    s.presses.clear();
    s.typed.clear();
    s.scroll = glm::vec2(0);
    // Finished touches go before the phases are rewritten, since the loop below would turn them
    // into Stationary. The remaining ones stay Stationary unless an event moves them this frame.
    std::erase_if(s.touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = glm::vec2(0);
    }
}

void Input::Reset()
{
    State& s = S();
    // The subscription and its ids must survive the wipe, or Detach could no longer unsubscribe.
    // The local clipboard is kept as well.
    Application* attached = s.attached;
    int a = s.beginFrameId, b = s.sdlEventId;
    std::string clipboard = s.localClipboard;
    s = State {};
    s.attached = attached;
    s.beginFrameId = a;
    s.sdlEventId = b;
    s.localClipboard = clipboard;
}

void Input::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL can synthesise mouse events from touches; skipping them keeps a finger from also
        // counting as the mouse. The finger cases skip the reverse, touches made from the mouse.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            S().mouse = FromWindow(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) {
            // The position is refreshed as well, so a click is placed correctly without a
            // preceding motion event.
            S().mouse = FromWindow(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Button(SdlButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports opposite signs, so both axes are turned back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            S().scroll += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Uint16 mod = e.key.keysym.mod;
        // The GUI modifier counts as control, so Command shortcuts on macOS act like Ctrl ones.
        KeyEvent(FromSdlKeycode(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0, (mod & KMOD_SHIFT) != 0,
            (mod & (KMOD_CTRL | KMOD_GUI)) != 0);
        break;
    }
    case SDL_TEXTINPUT:
        // Appends, because one frame can bring several text events.
        S().typed += e.text.text;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        glm::vec2 scale;
        glm::vec2 size = DrawableSize(e.tfinger.windowID, scale);
        // Finger coordinates run from 0 to 1 with y down. In a 540x960 drawable, (0.25, 0.25)
        // becomes (135, 720).
        glm::vec2 p { e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y };
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
            : e.type == SDL_FINGERUP                ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        TouchEvent(static_cast<int>(e.tfinger.fingerId), p, phase);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys released while another window has focus never reach us.
            State& s = S();
            // Releasing them here keeps keys from sticking, and setting keyUp lets the game see an
            // ordinary release. Mouse buttons and touches are left as they are.
            for (size_t i = 0; i < KeyCount; ++i)
                if (s.keyHeld[i]) {
                    s.keyHeld[i] = false;
                    s.keyUp[i] = true;
                }
        }
        break;
    default:
        break;
    }
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

// An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
// throws too. The reference lasts only until the touch list changes.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }

const std::vector<Touch>& Input::Touches() { return S().touches; }

glm::vec2 Input::MousePosition() { return S().mouse; }

// The range check comes first, so an unknown button reads as false instead of indexing outside the
// array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < ButtonCount && S().held[b]; }

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < ButtonCount && S().down[b]; }

bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < ButtonCount && S().up[b]; }

glm::vec2 Input::MouseScrollDelta() { return S().scroll; }

bool Input::GetKey(Key key) { return key < Key::Count && S().keyHeld[Index(key)]; }

bool Input::GetKeyDown(Key key) { return key < Key::Count && S().keyDown[Index(key)]; }

bool Input::GetKeyUp(Key key) { return key < Key::Count && S().keyUp[Index(key)]; }

bool Input::AnyKeyDown()
{
    const State& s = S();
    // Mouse buttons count as keys here; touches do not.
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool v) { return v; })
        || std::any_of(s.down.begin(), s.down.end(), [](bool v) { return v; });
}

const std::vector<KeyPress>& Input::KeyPresses() { return S().presses; }

float Input::GetAxisRaw(std::string_view axis)
{
    auto either = [](Key a, Key b) { return GetKey(a) || GetKey(b); };
    // Opposite directions cancel: Right and A held together give 1 - 1 = 0. Axis names must match
    // exactly, and others return 0.
    if (axis == "Horizontal")
        return (either(Key::RightArrow, Key::D) ? 1.0f : 0.0f) - (either(Key::LeftArrow, Key::A) ? 1.0f : 0.0f);
    if (axis == "Vertical")
        return (either(Key::UpArrow, Key::W) ? 1.0f : 0.0f) - (either(Key::DownArrow, Key::S) ? 1.0f : 0.0f);
    return 0.0f;
}

const std::string& Input::InputString() { return S().typed; }

void Input::StartTextInput()
{
    S().textInput = true;
    // Without SDL video only the flag changes, so TextInputActive still works headless.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
}

void Input::StopTextInput()
{
    S().textInput = false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
}

bool Input::TextInputActive() { return S().textInput; }

std::string Input::Clipboard()
{
    // The system clipboard wins when it holds text; otherwise the last text given to SetClipboard
    // is returned.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        // Copied before SDL_free, since SDL hands over a buffer the caller must release.
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return S().localClipboard;
}

void Input::SetClipboard(const std::string& text)
{
    // Kept locally as well, so copy and paste work without SDL video.
    S().localClipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(text.c_str());
}

// Takes drawable pixels with y up; the conversion from window coordinates is not applied.
void Input::SimulateMouseMove(glm::vec2 position) { S().mouse = position; }

void Input::SimulateMouseButton(int button, bool down) { Button(button, down); }

void Input::SimulateScroll(glm::vec2 steps) { S().scroll += steps; }

void Input::SimulateKey(Key key, bool down, bool repeat)
{
    // Modifiers come from the keys held before this event, so simulate Shift down first to get a
    // shifted press. Pressing Shift itself records shift as false unless the other Shift is held.
    bool shift = GetKey(Key::LeftShift) || GetKey(Key::RightShift);
    bool control = GetKey(Key::LeftControl) || GetKey(Key::RightControl);
    KeyEvent(key, down, repeat, shift, control);
}

void Input::SimulateText(std::string_view utf8) { S().typed += utf8; }

void Input::SimulateTouch(int fingerId, glm::vec2 position, TouchPhase phase) { TouchEvent(fingerId, position, phase); }

Key Input::FromSdlKeycode(int keycode)
{
    // Keycodes follow the keyboard layout, not the physical position. A key absent from this table
    // becomes Key::None, which KeyEvent drops; the characters it types still arrive through
    // SDL_TEXTINPUT. A new Key needs a case here before SDL events can set it.
    switch (keycode) {
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_d: return Key::D;
    case SDLK_e: return Key::E;
    case SDLK_q: return Key::Q;
    case SDLK_s: return Key::S;
    case SDLK_v: return Key::V;
    case SDLK_w: return Key::W;
    case SDLK_x: return Key::X;
    case SDLK_z: return Key::Z;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_F11: return Key::F11;
    default: return Key::None;
    }
}

} // namespace engine
