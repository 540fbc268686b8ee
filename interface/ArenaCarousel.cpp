// The arena carousel: the equipment picker for arenas. Its middle is transparent, so the court
// behind it shows the previewed arena, shifted sideways by ArenaPreviewOffset while the player
// drags or a step slides. Swipes, the side arrows and the arrow keys step through the arenas with
// wrap-around; the confirm button equips the previewed arena or, when it is equipped, closes.
#include "interface/ArenaCarousel.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentRows.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "presentation/ResponsiveLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

// The carousel's dark blue, for the title and controls bands and the veil.
constexpr glm::vec3 Veil { 0.018f, 0.03f, 0.055f };

float SmoothStep(float p)
{
    p = std::clamp(p, 0.0f, 1.0f);
    return 3.0f * p * p - 2.0f * p * p * p;
}

} // namespace

// Keeps references only, so the toolkit, callbacks, rows and host must outlive the carousel. The
// widget pointers stay null until Construct runs, which is why several methods test them.
ArenaCarousel::ArenaCarousel(
    HudToolkit& toolkit, HudCallbacks& callbacks, const EquipmentRows& rows, engine::Component& routineHost)
    : ui(toolkit)
    , on(callbacks)
    , equipment(rows)
    , host(routineHost)
{
}

void ArenaCarousel::Construct()
{
    arenaSelection = &ui.Overlay("Arena selection", 0.0f);
    engine::GameObject& screen = *arenaSelection;
    // Starts fully transparent; SetArenaCarouselMotion sets its alpha later. It spans the whole
    // layout, so it must not take the presses meant for the controls.
    carouselVeil = &ui.ImageAt(screen, "Arena slide shade", 0, 0, 1080, 1920, { 0, 0, 0, 0 });
    carouselVeil->SetRaycastTarget(false);
    ui.ImageAt(screen, "Arena title background", 0, 0, 1080, 382, glm::vec4(Veil, 0.91f));
    ui.ImageAt(screen, "Arena controls background", 0, 1572, 1080, 348, glm::vec4(Veil, 0.94f));
    ui.CommandBack(
        screen, [this] { HudToolkit::Raise(Close); }, "←  Voltar");
    ui.EquipmentArt(screen, engine::Texture2D::Load("Brand/VexoSkarnTrajectory"), "Logo Vexo Skarn", 360, 12, 360, 180);
    ui.Label(screen, "Escolha sua arena", 54, 187, 972, 84, 57, HudToolkit::White, TextAnchor::MiddleCenter, false);
    ui.Label(screen, "Arraste para os lados para ver outras arenas.", 80, 276, 920, 50, 25, HudToolkit::Muted,
        TextAnchor::MiddleCenter, false);

    // Fills exactly the gap between the two bands: 382 + 1190 = 1572, where the controls band
    // begins. It is invisible but has to be a raycast target to receive the drags.
    carouselTouchArea = &ui.ImageAt(screen, "Deslizar arena", 0, 382, 1080, 1190, { 0, 0, 0, 0 });
    carouselTouchArea->SetRaycastTarget(true);
    auto& gestures = carouselTouchArea->Object().AddComponent<engine::EventTrigger>();
    AddCarouselGesture(gestures, engine::PointerEventType::BeginDrag, [this](auto& p) { BeginArenaDrag(p); });
    AddCarouselGesture(gestures, engine::PointerEventType::Drag, [this](auto& p) { DragArena(p); });
    AddCarouselGesture(gestures, engine::PointerEventType::EndDrag, [this](auto& p) { EndArenaDrag(p); });

    // A locked arena says so while it is previewed, not only once equipping it is refused.
    auto& lockPlate = ui.RoundedSurface(screen, "Arena bloqueada", 470, 907, 140, 140, HudToolkit::SurfaceEdge);
    // The plate sits at the centre of the touch area (470 + 70 = 540, 907 + 70 = 977). Neither it
    // nor its face takes raycasts, so a drag can start on top of the lock.
    lockPlate.SetRaycastTarget(false);
    auto& lockFace = ui.RoundedSurface(lockPlate.Object(), "Fundo do cadeado", 3, 3, 134, 134, glm::vec4(Veil, 0.94f));
    lockFace.SetRaycastTarget(false);
    ui.EquipmentArt(lockFace.Object(), ui.ShopGlyph(StoreGlyph::Padlock), "Cadeado da arena", 9, 7, 116, 116)
        .SetColor(HudToolkit::White);
    carouselLock = &lockPlate.Object();
    carouselLock->SetActive(false);

    ui.CommandButton(
        screen, "‹", 20, 875, 92, 108, [this] { MoveArenaCarousel(-1); }, 53);
    ui.CommandButton(
        screen, "›", 968, 875, 92, 108, [this] { MoveArenaCarousel(1); }, 53);

    carouselName = &ui.Label(screen, "", 85, 1584, 910, 55, 44, HudToolkit::White, TextAnchor::MiddleCenter, false);
    carouselDescription
        = &ui.Label(screen, "", 85, 1643, 910, 42, 24, HudToolkit::White, TextAnchor::MiddleCenter, false);
    carouselPosition = &ui.Label(screen, "", 85, 1691, 910, 43, 24, HudToolkit::Muted, TextAnchor::MiddleCenter, false);
    carouselConfirm = &ui.CommandPrimaryButton(
        screen, "CONFIRMAR ESCOLHA  →", 180, 1748, 720, 104, [this] { ConfirmArenaCarousel(); }, 30);
    // The button's own caption is kept because RefreshArenaCarousel rewrites it for each previewed
    // arena.
    carouselConfirmLabel = carouselConfirm->Object().GetComponentInChildren<engine::Text>(true);
    notice = &ui.Label(screen, "", 70, 1865, 940, 42, 22, HudToolkit::White, TextAnchor::MiddleCenter, false);
}

// Bridges the trigger's mutable event data to handlers that only read it. The handler is moved
// into the listener, which then owns it.
void ArenaCarousel::AddCarouselGesture(engine::EventTrigger& gestures, engine::PointerEventType type,
    std::function<void(const engine::PointerEventData&)> handler)
{
    gestures.AddListener(type, [handler = std::move(handler)](engine::PointerEventData& data) { handler(data); });
}

engine::GameObject* ArenaCarousel::ArenaTouchArea() const
{
    return carouselTouchArea ? &carouselTouchArea->Object() : nullptr;
}

bool ArenaCarousel::ArenaSelectionOpen() const { return arenaSelection && arenaSelection->ActiveSelf(); }

// Stops first, because a slide still running would later overwrite the new index with its own
// target. An index outside the catalogue is pulled to the nearest end, so -1 previews arena 0.
void ArenaCarousel::ResetArenaCarousel(std::optional<int> arena)
{
    StopArenaCarousel();
    arenaPreviewIndex = std::clamp(arena.value_or(equipment.EquippedArena()), 0, ArenaCatalog::Count - 1);
    RefreshArenaCarousel();
}

void ArenaCarousel::RefreshArenaCarousel()
{
    if (!carouselName)
        return;
    const ArenaTheme& theme = ArenaCatalog::Get(arenaPreviewIndex);
    carouselName->SetText(std::string(theme.Name));
    carouselName->SetColor(theme.Accent);
    carouselDescription->SetText(std::string(theme.Description));
    // The index counts from zero and the display from one, padded to two digits: index 2 shows as
    // 03.
    carouselPosition->SetText(fmt::format("{0:02} / {1:02}", arenaPreviewIndex + 1, ArenaCatalog::Count));
    carouselConfirmLabel->SetText(
        arenaPreviewIndex == equipment.EquippedArena() ? "USAR ARENA EQUIPADA  ✓" : "EQUIPAR ARENA  →");
    if (carouselLock)
        carouselLock->SetActive(!ArenaOwned(arenaPreviewIndex));
}

// The equipped arena counts as owned without asking. The query is tested for being set before it
// is called, as calling an empty std::function throws.
bool ArenaCarousel::ArenaOwned(int index) const
{
    // Without an ownership query every arena counts as open: the lock would otherwise stand
    // on arenas nobody has said are locked.
    return index == equipment.EquippedArena() || !on.CollectionOwned || on.CollectionOwned(GearSlot::Arena, index);
}

// Slides and drags both write the offset and shade through here, so the limits hold for either: an
// offset of 150 becomes 112.
void ArenaCarousel::SetArenaCarouselMotion(float offset, float shade)
{
    arenaPreviewOffset = std::clamp(offset, -CarouselSlideDistance, CarouselSlideDistance);
    if (carouselVeil)
        carouselVeil->SetColor(glm::vec4(Veil, std::clamp(shade, 0.0f, 1.0f)));
}

// Brings the picker to rest from any state. A slide that is cut short never reaches its own last
// lines, so the handle and the confirm button are restored here.
void ArenaCarousel::StopArenaCarousel()
{
    if (carouselSlide)
        host.StopRoutine(carouselSlide);
    carouselSlide = {};
    carouselPointer.reset();
    SetArenaCarouselMotion(0.0f, 0.0f);
    if (carouselConfirm)
        carouselConfirm->SetInteractable(true);
}

// A step during a slide or a drag is dropped, not queued, so at most one slide runs at a time.
void ArenaCarousel::MoveArenaCarousel(int step)
{
    if (carouselSlide || carouselPointer || !ArenaSelectionOpen())
        return;
    HudToolkit::Raise(ClearNotice);
    const int n = ArenaCatalog::Count;
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. With five arenas, stepping back from 0 gives -1, then 4, then 4.
    const int next = ((arenaPreviewIndex + step) % n + n) % n;
    if (carouselReducedMotion) {
        arenaPreviewIndex = next;
        RefreshArenaCarousel();
        SetArenaCarouselMotion(0.0f, 0.0f);
        return;
    }
    carouselSlide = host.StartRoutine(SlideArena(next, step));
}

// With a step of 1 the court moves to -112 while the shade closes, the arena is swapped under full
// shade, and the new one comes in from +112. With a step of 0 the court only eases back and `next`
// is not used.
engine::Routine ArenaCarousel::SlideArena(int next, int step)
{
    carouselConfirm->SetInteractable(false);
    if (step != 0) {
        // Starts from the current offset, so a swipe carries on from where the finger left the
        // court instead of jumping to the middle.
        co_await TweenArena(arenaPreviewOffset, -CarouselSlideDistance * float(step), 0.0f, 1.0f, 0.13f);
        arenaPreviewIndex = next;
        RefreshArenaCarousel();
        co_await TweenArena(CarouselSlideDistance * float(step), 0.0f, 1.0f, 0.0f, 0.19f);
    } else {
        co_await TweenArena(arenaPreviewOffset, 0.0f, 0.0f, 0.0f, 0.19f);
    }
    carouselConfirm->SetInteractable(true);
    // Cleared last: until then the handle makes steps, drags and confirming be ignored.
    carouselSlide = {};
}

// The first pass adds no time, so the start values are shown for one frame. Unscaled time keeps
// the slide running at its own speed when game time is slowed or paused.
engine::Routine ArenaCarousel::TweenArena(float from, float to, float shadeFrom, float shadeTo, float duration)
{
    float elapsed = 0.0f;
    bool first = true;
    for (;;) {
        if (!first)
            elapsed += engine::Time::UnscaledDeltaTime();
        first = false;
        if (elapsed >= duration)
            break;
        const float p = SmoothStep(elapsed / duration);
        SetArenaCarouselMotion(from + (to - from) * p, shadeFrom + (shadeTo - shadeFrom) * p);
        co_await engine::NextFrame {};
    }
    // The loop leaves before it draws the end point, so the exact end values are set here. A
    // duration of zero comes straight to this line.
    SetArenaCarouselMotion(to, shadeTo);
}

// The first pointer owns the drag; a second finger is ignored until the first one is released.
void ArenaCarousel::BeginArenaDrag(const engine::PointerEventData& pointer)
{
    // The mouse's primary button or a touch; the mouse's other buttons do not drag the court.
    if (pointer.Button != 0 || carouselSlide || carouselPointer)
        return;
    carouselPointer = pointer.PointerId;
    carouselDragStart = pointer.PressPosition;
}

// With reduced motion the court does not follow the finger, but EndArenaDrag still counts the
// swipe.
void ArenaCarousel::DragArena(const engine::PointerEventData& pointer)
{
    if (!carouselPointer || *carouselPointer != pointer.PointerId || carouselReducedMotion)
        return;
    // Dividing by the scale turns screen pixels into layout units, so thresholds mean the same on
    // any display: 60 pixels at scale 0.5 are 120 units. The lower bound avoids dividing by zero.
    const glm::vec2 d = (pointer.Position - carouselDragStart) / std::max(1e-6f, ResponsiveLayout::Current().Scale);
    if (std::abs(d.y) >= std::abs(d.x))
        return;
    // The court follows at about a third of the finger's travel: 100 units move it 31, and the
    // limit of 112 is reached near 361.
    SetArenaCarouselMotion(std::clamp(0.31f * d.x, -CarouselSlideDistance, CarouselSlideDistance), 0.0f);
}

void ArenaCarousel::EndArenaDrag(const engine::PointerEventData& pointer)
{
    if (!carouselPointer || *carouselPointer != pointer.PointerId)
        return;
    // Must be released before the step below, as MoveArenaCarousel refuses to run while a pointer
    // is held.
    carouselPointer.reset();
    const glm::vec2 d = (pointer.Position - carouselDragStart) / std::max(1e-6f, ResponsiveLayout::Current().Scale);
    // Dragging left brings the next arena: -90 across and 20 down steps by 1. A drag that is too
    // short or too steep eases back instead, if the court has visibly moved.
    if (std::abs(d.x) >= CarouselSwipeThreshold && std::abs(d.x) > std::abs(d.y))
        MoveArenaCarousel(d.x < 0.0f ? 1 : -1);
    else if (std::abs(arenaPreviewOffset) > 0.01f && !carouselSlide)
        carouselSlide = host.StartRoutine(SlideArena(arenaPreviewIndex, 0));
}

// Success is judged by reading the equipped arena again after the callback, so the callback must
// have updated it before returning for the picker to close.
void ArenaCarousel::ConfirmArenaCarousel()
{
    if (carouselSlide || carouselPointer)
        return;
    if (arenaPreviewIndex != equipment.EquippedArena()) {
        if (on.OnChooseArena)
            on.OnChooseArena(arenaPreviewIndex);
        // A refused choice keeps the carousel on the arena; the refusal's notice is already shown.
        if (arenaPreviewIndex != equipment.EquippedArena())
            return;
    }
    HudToolkit::Raise(Close);
}
