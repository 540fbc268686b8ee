// The collection screen: the gallery grid with its filters and the vitrine of one set.
#include "interface/CollectionScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/ArenaCarousel.h"
#include "interface/EquipmentPickers.h"
#include "interface/EquipmentRows.h"
#include "interface/HomeScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallMaterial.h"
#include "presentation/PaddleVisual.h"
#include "presentation/ResponsiveLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

constexpr const char* LogoTexture = "Brand/VexoSkarnTrajectory";
constexpr glm::vec4 OwnedColor { 0.55f, 1.0f, 0.75f, 1.0f };
constexpr glm::vec4 PartialColor { 1.0f, 0.82f, 0.5f, 1.0f };
constexpr glm::vec4 LockedTileColor { 0.92f, 0.8f, 0.64f, 1.0f };
constexpr glm::vec4 LockedPieceColor { 1.0f, 0.83f, 0.64f, 1.0f };
// Multiplied over the preview of a tile that is not fully owned, which includes partly collected
// sets.
constexpr glm::vec4 LockedTint { 0.76f, 0.81f, 0.9f, 1.0f };
// The distance from one tile row to the next: a tile 267 high plus a gap of 15.
constexpr float TileStep = 282.0f;

// Does nothing for a button not built yet or one whose target graphic is not a UiImage.
void SetFill(engine::Button* button, glm::vec4 color)
{
    if (!button)
        return;
    if (auto* image = dynamic_cast<engine::UiImage*>(button->TargetGraphic()))
        image->SetColor(color);
}

// Within [0, n) for any whole number, negative ones included.
int Wrap(long long value, int n) { return n <= 0 ? 0 : int(((value % n) + n) % n); }

// The label's current font size becomes the upper limit, so the text can shrink to `minimum` but
// not grow. What still does not fit at that size is cut off. The same label is returned so that
// the call can wrap its creation.
engine::Text& FitLabel(engine::Text& label, int minimum)
{
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(minimum);
    label.SetResizeTextMaxSize(label.FontSize());
    label.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    return label;
}

} // namespace

// Stores references alone, so the objects passed in must outlive the screen. The nodes come from
// Construct, which is why several public methods test their pointers first.
CollectionScreen::CollectionScreen(HudToolkit& toolkit, HudCallbacks& callbacks, HomeScreen& homeScreen,
    EquipmentRows& rows, EquipmentPickers& picker, ArenaCarousel& arenaCarousel)
    : ui(toolkit)
    , on(callbacks)
    , home(homeScreen)
    , equipment(rows)
    , pickers(picker)
    , carousel(arenaCarousel)
{
}

// The arena catalogue sets the length: there is one set for every arena.
int CollectionScreen::CollectionSize() { return ArenaCatalog::Count; }

// The sets follow the bosses' order as long as there are bosses, each being that boss's reward.
// Later indices take the same number in every slot, and a shorter catalogue repeats its last item:
// with 12 paddles, index 20 would give paddle 11. Out-of-range indices are clamped instead of
// rejected.
Loadout CollectionScreen::SetAt(int index)
{
    const auto& bosses = CampaignBoss::All();
    if (index >= 0 && index < int(bosses.size()))
        return CampaignGear::RewardFor(*bosses[size_t(index)]);
    const int i = std::clamp(index, 0, CollectionSize() - 1);
    return { i, std::min(i, PaddleCatalog::Count - 1), std::min(i, BallCatalog::Count - 1) };
}

// Until the ownership callback is set, item 0 of each slot counts as owned and the rest as locked.
bool CollectionScreen::Owns(GearSlot slot, int index) const
{
    return on.CollectionOwned ? on.CollectionOwned(slot, index) : index == 0;
}

// From 0 to 3. Slots are counted separately, so a piece shared by two sets counts in both.
int CollectionScreen::OwnedPieces(const Loadout& set) const
{
    return int(Owns(GearSlot::Arena, set.Arena)) + int(Owns(GearSlot::Paddle, set.Paddle))
        + int(Owns(GearSlot::Ball, set.Ball));
}

// ---- Construction -------------------------------------------------------------------------------

void CollectionScreen::Construct()
{
    collection = &ui.Overlay("Collection", 1.0f);
    ui.CommandBackdrop(*collection, false); // the energy-tunnel wallpaper behind both faces
    collectionGallery = &HudToolkit::Node("Collection gallery", *collection);
    HudToolkit::Stretch(*collectionGallery);
    collectionDetail = &HudToolkit::Node("Collection detail", *collection);
    HudToolkit::Stretch(*collectionDetail);
    ConstructCollectionGallery();

    engine::GameObject& detail = *collectionDetail;
    ui.ImageAt(detail, "Vitrine shade", 0, 0, 1080, 1920, { 0.016f, 0.023f, 0.06f, 0.61f });
    ui.EquipmentArt(detail, engine::Texture2D::Load(LogoTexture), "Logo", 385, 15, 310, 155);
    ui.CommandBack(
        detail, [this] { BackToGallery(); }, "←  Voltar");
    ui.Label(detail, "Sua coleção", 54, 168, 760, 70, 54, HudToolkit::White, TextAnchor::UpperLeft, false);

    engine::GameObject& arenaPanel = VitrinePanel(detail, "Arena", 49, 255, 982, 982, vitrineArenaEdge);
    vitrineArena = &ui.EquipmentArt(arenaPanel, nullptr, "Animated arena", 90, 178, 802, 802);
    // A missing material is tolerated: the arena image then keeps the one it was created with.
    vitrineArenaMaterial = engine::Material::TryLoad("VitrineArenaPreview");
    if (vitrineArenaMaterial)
        vitrineArena->SetMaterial(vitrineArenaMaterial);
    // An invisible sheet over the whole panel catches the drag; being a raycast target is what
    // makes it receive the pointer despite its zero alpha. The title and the swap button are added
    // after it, so that they lie above.
    auto& swipe = ui.ImageAt(arenaPanel, "Deslizar coleção", 0, 0, 982, 982, { 0, 0, 0, 0 });
    swipe.SetRaycastTarget(true);
    auto& gestures = swipe.Object().AddComponent<engine::EventTrigger>();
    // Nothing happens while dragging; the gesture is judged as a whole when it ends.
    gestures.AddListener(engine::PointerEventType::BeginDrag, [](engine::PointerEventData&) {});
    gestures.AddListener(
        engine::PointerEventType::EndDrag, [this](engine::PointerEventData& p) { FinishVitrineSwipe(p); });
    engine::GameObject& title
        = ui.RoundedSurface(arenaPanel, "Arena title shade", 16, 12, 658, 162, { 0.025f, 0.038f, 0.07f, 0.94f })
              .Object();
    ui.Label(title, "ARENA", 23, 12, 200, 30, 22, HudToolkit::Muted, TextAnchor::UpperLeft, false);
    // Created empty, as the names, states and position text are filled by RefreshCollectionVitrine
    // for the set being shown.
    vitrineArenaName
        = &FitLabel(ui.Label(title, "", 22, 46, 614, 77, 51, HudToolkit::White, TextAnchor::UpperLeft, false), 35);
    ConstructVitrineStatus(title, 0, 22, 122, 614);
    // The index 0 arena, 1 paddle, 2 ball is shared by `vitrineSwap`, the status arrays and
    // OpenVitrinePicker, so the three have to be kept in the same order.
    vitrineSwap[0] = &ui.CommandButton(
        arenaPanel, "TROCAR ARENA  ›", 697, 63, 258, 72, [this] { OpenVitrinePicker(0); }, 24);

    engine::GameObject& paddlePanel = VitrinePanel(detail, "Raquete", 49, 1263, 584, 418, vitrinePaddleEdge);
    engine::GameObject& ballPanel = VitrinePanel(detail, "Bola", 651, 1263, 380, 418, vitrineBallEdge);
    ui.Label(paddlePanel, "RAQUETE", 24, 27, 250, 37, 23, HudToolkit::Muted, TextAnchor::UpperLeft, false);
    ui.Label(ballPanel, "BOLA", 24, 27, 250, 37, 23, HudToolkit::Muted, TextAnchor::UpperLeft, false);
    vitrinePaddle = &ui.EquipmentArt(paddlePanel, nullptr, "Animated paddle", 26, 109, 532, 120);
    vitrineBall = &ui.EquipmentArt(ballPanel, nullptr, "Animated ball", 81, 59, 218, 218);
    vitrinePaddleName = &FitLabel(
        ui.Label(paddlePanel, "", 24, 236, 538, 79, 45, HudToolkit::White, TextAnchor::UpperLeft, false), 31);
    vitrineBallName
        = &FitLabel(ui.Label(ballPanel, "", 24, 241, 333, 80, 44, HudToolkit::White, TextAnchor::UpperLeft, false), 31);
    ConstructVitrineStatus(paddlePanel, 1, 24, 315, 526);
    ConstructVitrineStatus(ballPanel, 2, 24, 320, 324);
    vitrineSwap[1] = &ui.CommandButton(
        paddlePanel, "TROCAR RAQUETE  ›", 24, 354, 268, 51, [this] { OpenVitrinePicker(1); }, 22);
    vitrineSwap[2] = &ui.CommandButton(
        ballPanel, "TROCAR BOLA  ›", 24, 354, 220, 51, [this] { OpenVitrinePicker(2); }, 22);

    ui.CommandButton(
        detail, "‹", 50, 1699, 105, 66, [this] { MoveCollectionVitrine(-1); }, 36);
    ui.CommandButton(
        detail, "›", 925, 1699, 105, 66, [this] { MoveCollectionVitrine(1); }, 36);
    vitrinePosition = &ui.Label(detail, "", 292, 1700, 496, 67, 27, HudToolkit::White, TextAnchor::MiddleCenter, false);

    // Both the detail face and the whole overlay start hidden; ShowFace later turns on the overlay
    // and exactly one face.
    collectionDetail->SetActive(false);
    collection->SetActive(false);
}

void CollectionScreen::ConstructCollectionGallery()
{
    engine::GameObject& gallery = *collectionGallery;
    ui.ImageAt(gallery, "Gallery shade", 0, 0, 1080, 1920, { 0.014f, 0.025f, 0.075f, 0.72f });
    ui.EquipmentArt(gallery, engine::Texture2D::Load(LogoTexture), "Logo", 353, 20, 374, 169);
    ui.CommandBack(
        gallery, [this] { HudToolkit::Raise(on.OnMenu); }, "←  Voltar");
    ui.Label(gallery, "Coleção", 54, 220, 932, 100, 68, HudToolkit::White, TextAnchor::UpperLeft, false);

    // Each tab changes its own half of the filter and passes the other half on as it stands at
    // press time, so switching tabs keeps the category, and the category buttons keep the tab.
    obtainedTab = &ui.SurfaceButton(
        gallery, "OBTIDAS", 62, 345, 465, 80, [this] { SetFilter(true, collectionCategory); }, 30, true);
    allTab = &ui.SurfaceButton(
        gallery, "VER TODOS", 551, 345, 465, 80, [this] { SetFilter(false, collectionCategory); }, 30, false);
    // The position in this list is cast to Category, so the captions must follow that enum's
    // order.
    static constexpr std::array<const char*, 4> Names { "CONJUNTOS", "ARENAS", "RAQUETES", "BOLAS" };
    // Buttons 226 wide at a step of 240 start at 62, 302, 542 and 782.
    for (int i = 0; i < 4; ++i)
        categories[size_t(i)] = &ui.SurfaceButton(
            gallery, Names[size_t(i)], 62.0f + 240.0f * float(i), 443, 226, 62,
            [this, i] { SetFilter(collectionObtained, Category(i)); }, 25, false);
    collectionCount = &ui.Label(gallery, "", 64, 515, 950, 48, 25, HudToolkit::White, TextAnchor::UpperLeft, false);

    // The view is the fixed window: its mask clips the tiles, and as a raycast target it also
    // takes drags that begin between them. The tiles sit in a child node that scrolls inside it.
    auto& view = ui.ImageAt(gallery, "Collection view", 62, 577, 956, GalleryHeight, { 0.019f, 0.034f, 0.065f, 0.28f });
    view.SetRaycastTarget(true);
    view.Object().AddComponent<engine::RectMask2D>();
    collectionTiles = &HudToolkit::Node("Collection thumbnails", view.Object());
    // A starting height equal to the window; FilterCollection sets the real one whenever the tiles
    // change.
    HudToolkit::Position(*collectionTiles, 0, 0, 956, GalleryHeight);
    collectionScroll = &view.Object().AddComponent<engine::ScrollRect>();
    collectionScroll->SetViewport(view.Object().GetComponent<engine::RectTransform>());
    collectionScroll->SetContent(collectionTiles->GetComponent<engine::RectTransform>());
    collectionScroll->SetHorizontal(false);
    collectionScroll->SetVertical(true);
    collectionScroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    collectionScroll->SetScrollSensitivity(330);

    auto& track
        = ui.ImageAt(gallery, "Collection scrollbar track", 1026, 577, 12, GalleryHeight, HudToolkit::SurfaceEdge);
    track.SetRaycastTarget(true);
    auto& handle = ui.RoundedSurface(track.Object(), "Scroll thumb", 0, 0, 12, 130, ArenaPresentation::Cyan);
    auto& bar = track.Object().AddComponent<engine::Scrollbar>();
    bar.SetTargetGraphic(&handle);
    bar.SetHandleRect(handle.Object().GetComponent<engine::RectTransform>());
    bar.SetDirection(engine::Scrollbar::Direction::BottomToTop);
    collectionScroll->SetVerticalScrollbar(&bar);
}

// Returns the panel to build into and hands its two-pixel top line back through `edge`, which the
// vitrine recolours to suit each arena.
engine::GameObject& CollectionScreen::VitrinePanel(
    engine::GameObject& root, const std::string& name, float x, float y, float w, float h, engine::UiImage*& edge)
{
    engine::GameObject& panel = ui.RoundedSurface(root, name, x, y, w, h, HudToolkit::SurfaceDark).Object();
    edge = &ui.ImageAt(panel, "Collection accent", 0, 0, w, 2, HudToolkit::White);
    return panel;
}

// The padlock and the empty text are placeholders until SetVitrineStatus runs for this index.
void CollectionScreen::ConstructVitrineStatus(engine::GameObject& parent, int index, float x, float y, float width)
{
    vitrineStatusIcon[size_t(index)]
        = &ui.EquipmentArt(parent, ui.ShopGlyph(StoreGlyph::Padlock), "Status", x, y + 2, 26, 26);
    vitrineStatus[size_t(index)]
        = &ui.Label(parent, "", x + 34, y, width - 34, 31, 21, HudToolkit::White, TextAnchor::UpperLeft, false);
}

// ---- Showing ------------------------------------------------------------------------------------

bool CollectionScreen::CollectionVitrineOpen() const { return collection && collection->ActiveSelf(); }

// Both flags are needed: the detail face can keep its own active flag while the overlay around it
// is hidden.
bool CollectionScreen::CollectionDetailsOpen() const
{
    return CollectionVitrineOpen() && collectionDetail && collectionDetail->ActiveSelf();
}

// Needs a constructed screen; its callers test `collection` first. The other screens are left
// before this overlay is shown, so that their closing cannot hide it again, and the navigation bar
// is attached once the overlay is on top.
void CollectionScreen::ShowFace(bool detail)
{
    HudToolkit::Raise(LeaveOtherScreens);
    collection->SetActive(true);
    HudToolkit::BringToTop(collection);
    collectionGallery->SetActive(!detail);
    collectionDetail->SetActive(detail);
    home.ShowHomeNavigation(collection, int(HomeScreen::HomeTab::Collection));
}

// The entry from outside, which resets the filters to obtained sets. The back button of the
// vitrine goes through BackToGallery instead and so returns to the filters last used.
void CollectionScreen::ShowCollection()
{
    collectionCategory = Category::Sets;
    collectionObtained = true;
    BackToGallery();
}

void CollectionScreen::BackToGallery()
{
    if (!collection)
        return;
    ShowFace(false);
    FilterCollection();
}

void CollectionScreen::SetFilter(bool obtained, Category category)
{
    collectionObtained = obtained;
    collectionCategory = category;
    FilterCollection();
}

// Shows the detail face for the current `vitrineIndex`. It serves both a tile press, which sets
// the index just before, and the return from an equipment picker, which leaves it alone.
void CollectionScreen::RestoreCollectionVitrine()
{
    if (!collection)
        return;
    ShowFace(true);
    RefreshCollectionVitrine();
}

// ---- The gallery --------------------------------------------------------------------------------

void CollectionScreen::ReleaseGalleryMaterials() { galleryMaterials.clear(); }

// Rebuilds the whole grid from the two filter fields and the current ownership, so calling it
// again is also how newly won pieces appear.
void CollectionScreen::FilterCollection()
{
    if (!collectionTiles)
        return;
    // The list holds one entry per tile, so it is emptied together with the tiles; otherwise it
    // would grow with every filter change and keep old previews updating.
    ReleaseGalleryMaterials();
    // A copy of the child list, because detaching a child below changes the parent's own list
    // during the loop.
    const std::vector<engine::GameObject*> old = collectionTiles->Children();
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        collectionTiles->Scene().Destroy(child);
    }

    SetFill(obtainedTab, collectionObtained ? HudToolkit::SurfaceAction : HudToolkit::SurfaceSecondary);
    SetFill(allTab, collectionObtained ? HudToolkit::SurfaceSecondary : HudToolkit::SurfaceAction);
    for (size_t i = 0; i < categories.size(); ++i)
        SetFill(categories[i],
            int(i) == int(collectionCategory) ? HudToolkit::SurfaceAction : HudToolkit::SurfaceSecondary);

    const bool sets = collectionCategory == Category::Sets;
    // The categories are the slots shifted by one: BOLAS, 3, gives slot 2. CONJUNTOS, 0, would
    // give -1 and is raised to 0, so a set is pictured by its piece in the first slot.
    const auto slot = GearSlot(std::max(int(collectionCategory) - 1, 0));
    int tiles = 0;
    for (int s = 0; s < CollectionSize(); ++s) {
        const Loadout set = SetAt(s);
        const int item = set.Get(slot);
        const int pieces = OwnedPieces(set);
        const bool owned = sets ? pieces == 3 : Owns(slot, item);
        // Partial applies to sets alone; a single item is either owned or not.
        const bool partial = sets && (pieces == 1 || pieces == 2);
        // The obtained tab also keeps sets with one or two pieces, so progress stays visible
        // there. A set with no piece is left out.
        if (collectionObtained && !owned && !partial)
            continue;
        // Two numbers travel along: `tiles` is the place in the grid and closes the gaps left by
        // skipped entries, while `s` is the set that the tile opens.
        AddTile(tiles++, s, slot, item, owned, partial, pieces);
    }

    const char* noun = sets ? "conjuntos" : "itens";
    // On the obtained tab the first number is the tiles shown, partial sets included.
    collectionCount->SetText(collectionObtained ? fmt::format("{0} de {1} {2}", tiles, CollectionSize(), noun)
                                                : fmt::format("{0} {1}", CollectionSize(), noun));
    if (tiles == 0)
        ui.Label(*collectionTiles, "Nenhum item obtido nesta categoria.", 19, 55, 910, 70, 30, HudToolkit::White,
            TextAnchor::UpperLeft, false);

    // Two tiles to a row, rounded up: five tiles make three rows, 3 * 282 + 6 = 852. The height
    // does not fall below the window's, so a short list still fills the view.
    const float height = std::max(TileStep * std::ceil(float(tiles) / 2.0f) + 6.0f, GalleryHeight);
    HudToolkit::Position(*collectionTiles, 0, 0, 956, height);
    // The layout must be up to date before the scroll position is set, since that position is a
    // fraction of the content height. Any leftover scrolling is stopped and 1 puts the new list at
    // its top.
    engine::Canvas::ForceUpdateCanvases();
    collectionScroll->StopMovement();
    collectionScroll->SetVerticalNormalizedPosition(1.0f);
}

// Places by `tile` and opens by `set`. Tile 3 goes to column 1 and row 1, at x 486 and y 8 + 282 =
// 290.
void CollectionScreen::AddTile(int tile, int set, GearSlot slot, int item, bool owned, bool partial, int pieces)
{
    const bool sets = collectionCategory == Category::Sets;
    auto& button = ui.SurfaceButton(
        *collectionTiles, "", 486.0f * float(tile % 2), 8.0f + TileStep * float(tile / 2), 459, 267,
        [this, set] {
            vitrineIndex = set;
            RestoreCollectionVitrine();
        },
        26, false);
    button.Object().SetName("Collection tile " + std::to_string(set + 1));
    engine::GameObject& tileRoot = button.Object();

    engine::GameObject& backing
        = ui.RoundedSurface(tileRoot, "Thumbnail backing", 12, 10, 435, 126, HudToolkit::SurfaceDark).Object();
    engine::RawImage& art = ui.EquipmentArt(backing, nullptr, "Animated collection thumbnail", 3, 3, 429, 120);
    // Kept so that RefreshAnimatedPreviews can reach the material of every tile on show.
    galleryMaterials.push_back(pickers.ApplyAnimatedPreview(art, slot, item));
    if (slot == GearSlot::Ball && !sets)
        HudToolkit::Position(art.Object(), 151, -5, 134, 134);
    else if (slot == GearSlot::Paddle) {
        // The height comes from this paddle's own proportions within 365 by 96, and the picture is
        // then centred in the backing of 126: a height of 60 starts at y 33.
        const float h = EquipmentRows::PaddlePreviewHeight(PaddleCatalog::Get(item), 365, 96);
        HudToolkit::Position(art.Object(), 35, (126.0f - h) / 2.0f, 365, h);
    }
    art.SetColor(owned ? HudToolkit::White : LockedTint);

    // A set has no name of its own and takes its arena's.
    const std::string name
        = sets ? std::string(ArenaCatalog::Get(SetAt(set).Arena).Name) : CampaignGear::Name(slot, item);
    FitLabel(ui.Label(tileRoot, name, 16, 137, 427, 80, 43, HudToolkit::White, TextAnchor::MiddleLeft, false), 32);

    engine::GameObject& strip
        = ui.RoundedSurface(tileRoot, "Ownership", 15, 219, 429, 37, HudToolkit::SurfaceDark).Object();
    // One colour serves both the icon and the status text. A partial set shares the open padlock
    // with an owned one and differs by this colour and its piece count.
    const glm::vec4 color = owned ? OwnedColor : partial ? PartialColor : LockedTileColor;
    ui.EquipmentArt(
          strip, ui.ShopGlyph(owned || partial ? StoreGlyph::Unlocked : StoreGlyph::Padlock), "Status", 5, 2, 34, 34)
        .SetColor(color);
    const std::string status = owned ? (sets ? "CONJUNTO OBTIDO" : "PEÇA OBTIDA")
        : partial                    ? fmt::format("{0}/3 PEÇAS OBTIDAS", pieces)
                                     : std::string("BLOQUEADO");
    ui.Label(strip, status, 43, 0, 208, 37, 22, color, TextAnchor::MiddleLeft, false);
    ui.Label(strip, std::string(ArenaCatalog::RewardSource(SetAt(set).Arena)), 237, 0, 184, 37, 19, HudToolkit::White,
        TextAnchor::MiddleRight, false);
}

// ---- The vitrine --------------------------------------------------------------------------------

void CollectionScreen::SetVitrineStatus(int index, GearSlot slot, int item)
{
    // Ownership is asked for again on each call, so a refresh after a change shows the new state
    // without anything cached.
    const bool owned = Owns(slot, item);
    const glm::vec4 color = owned ? OwnedColor : LockedPieceColor;
    if (auto* icon = vitrineStatusIcon[size_t(index)]) {
        icon->SetTexture(ui.ShopGlyph(owned ? StoreGlyph::Unlocked : StoreGlyph::Padlock));
        icon->SetColor(color);
    }
    if (auto* text = vitrineStatus[size_t(index)]) {
        text->SetText(owned ? "PEÇA OBTIDA" : "BLOQUEADO");
        text->SetColor(color);
    }
}

// Fills the detail face from `vitrineIndex`. Texts, colours and ownership are redone on every
// call; the artwork and its materials are touched just when the set has changed.
void CollectionScreen::RefreshCollectionVitrine()
{
    if (!collectionDetail)
        return;
    const Loadout set = VitrineSet();
    const ArenaTheme& theme = ArenaCatalog::Get(set.Arena);
    const PaddleStyle& paddle = PaddleCatalog::Get(set.Paddle);
    const BallStyle& ball = BallCatalog::Get(set.Ball);
    vitrineArenaName->SetText(std::string(theme.Name));
    vitrineArenaName->SetColor(HudToolkit::White);
    // The arena's accent moved 35 percent towards the panel colour, used for all three lines so
    // that the set reads as one.
    const glm::vec4 edge = glm::mix(theme.Accent, HudToolkit::Panel, 0.35f);
    for (engine::UiImage* line : { vitrineArenaEdge, vitrinePaddleEdge, vitrineBallEdge })
        if (line)
            line->SetColor(edge);
    vitrinePaddleName->SetText(std::string(paddle.Name));
    vitrineBallName->SetText(std::string(ball.Name));
    SetVitrineStatus(0, GearSlot::Arena, set.Arena);
    SetVitrineStatus(1, GearSlot::Paddle, set.Paddle);
    SetVitrineStatus(2, GearSlot::Ball, set.Ball);
    // The index counts from zero and the display from one, with two digits: index 4 shows as 05.
    vitrinePosition->SetText(fmt::format(
        "{0:02}  /  {1:02}  ·  {2}", vitrineIndex + 1, CollectionSize(), ArenaCatalog::RewardSource(set.Arena)));

    // The two previews are made once per set shown; the previous set's are let go first.
    if (renderedVitrine != vitrineIndex) {
        vitrinePaddleMaterial.reset();
        vitrineBallMaterial.reset();
        vitrinePaddleMaterial = PaddleVisual::ArtworkMaterial(set.Paddle, true);
        vitrineBallMaterial = BallMaterial::Material(set.Ball, true);
        if (vitrineBallMaterial)
            vitrineBallMaterial->SetFloat("_Mode", 4.0f);
        const ArtworkRect crop = paddle.Layout().full;
        vitrinePaddle->SetTexture(engine::Texture2D::Load(paddle.ArtworkPath()));
        vitrinePaddle->SetUvRect({ crop.x, crop.y, crop.width, crop.height });
        // Artwork that fails to load hides the image instead of leaving an empty rectangle.
        vitrinePaddle->SetEnabled(vitrinePaddle->Texture() != nullptr);
        const float h = EquipmentRows::PaddlePreviewHeight(paddle, 532, 130);
        // Centred on y 173 whatever the paddle's proportions: a height of 120 starts at 113.
        HudToolkit::Position(vitrinePaddle->Object(), 26, 173.0f - h / 2.0f, 532, h);
        vitrineBall->SetTexture(engine::Texture2D::Load(ball.ArtworkPath()));
        vitrineBall->SetEnabled(vitrineBall->Texture() != nullptr);
        vitrinePaddle->SetMaterial(vitrinePaddleMaterial);
        vitrineBall->SetMaterial(vitrineBallMaterial);
        renderedVitrine = vitrineIndex;
    }
    // Outside the block above on purpose: the motion setting may have changed while the same set
    // stayed loaded, and freshly made materials need it as well.
    for (const auto& material : { vitrinePaddleMaterial, vitrineBallMaterial })
        if (material)
            material->SetFloat("_Reduced", reducedMotion ? 1.0f : 0.0f);
}

void CollectionScreen::MoveCollectionVitrine(int direction)
{
    // A step is ignored unless the detail face is showing, so the hidden vitrine keeps its set.
    if (!CollectionDetailsOpen())
        return;
    // Widened before the addition so that it cannot overflow an int. Stepping back from set 0
    // gives -1, which Wrap turns into the last set.
    vitrineIndex = Wrap((long long)vitrineIndex + direction, CollectionSize());
    RefreshCollectionVitrine();
}

// Accepts any index, wrapping it into range, and updates the detail face without bringing it on
// screen.
void CollectionScreen::ShowVitrineSet(int index)
{
    vitrineIndex = Wrap(index, CollectionSize());
    RefreshCollectionVitrine();
}

void CollectionScreen::FinishVitrineSwipe(const engine::PointerEventData& pointer)
{
    // Button 0 is the one that swipes; drags with another button are ignored.
    if (pointer.Button != 0)
        return;
    // Pointer positions are in screen units, so they are divided by the layout scale to make the
    // threshold independent of the screen size: 300 at scale 2 counts as 150. The lower bound
    // prevents a division by zero.
    const float scale = std::max(ResponsiveLayout::Current().Scale, 1e-6f);
    const glm::vec2 d = (pointer.Position - pointer.PressPosition) / scale;
    // The drag must be long enough and more sideways than vertical; an exact diagonal does not
    // count. Dragging left brings the next set, dragging right the previous one.
    if (std::abs(d.x) >= SwipeThreshold && std::abs(d.x) > std::abs(d.y))
        MoveCollectionVitrine(d.x < 0.0f ? 1 : -1);
}

// Opens the equipment screen with a way back to this vitrine, then moves the picker to the piece
// on display. The set is read first, before the other screen takes over.
void CollectionScreen::OpenVitrinePicker(int category)
{
    const Loadout set = VitrineSet();
    equipment.OpenEquipment(category, [this] { RestoreCollectionVitrine(); });
    switch (category) {
    case 0:
        carousel.ResetArenaCarousel(set.Arena);
        break;
    case 1:
        // Whole-number division finds the page holding the item: with six to a page, item 13 would
        // be on page 2, counting from 0.
        pickers.ShowPage(pickers.PaddleRoot(), set.Paddle / EquipmentPickers::EquipmentPage::Size);
        break;
    default:
        pickers.ShowPage(pickers.BallRoot(), set.Ball / EquipmentPickers::EquipmentPage::Size);
        break;
    }
}

void CollectionScreen::SetCollectionArenaTexture(std::shared_ptr<engine::Texture> texture)
{
    // Can be called repeatedly at little cost, as an unchanged texture is skipped. A null texture
    // disables the image, and calls before Construct are ignored.
    if (vitrineArena && vitrineArena->Texture() != texture) {
        vitrineArena->SetTexture(texture);
        vitrineArena->SetEnabled(texture != nullptr);
    }
}

void CollectionScreen::RefreshAnimatedPreviews(bool reduced)
{
    // Stored before the early return, so a change made while the screen is closed still reaches
    // the vitrine at its next refresh.
    reducedMotion = reduced;
    if (!CollectionVitrineOpen())
        return;
    // Just the visible face's previews are updated; the hidden one has no need of it.
    if (collectionGallery->ActiveSelf())
        for (const auto& material : galleryMaterials)
            EquipmentPickers::UpdatePreviewEffect(material.get(), reduced);
    if (collectionDetail->ActiveSelf()) {
        EquipmentPickers::UpdatePreviewEffect(vitrinePaddleMaterial.get(), reduced);
        EquipmentPickers::UpdatePreviewEffect(vitrineBallMaterial.get(), reduced);
    }
}
