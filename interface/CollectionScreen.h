#pragma once
// The collection behind the home screen's COLEÇÃO tab, one screen with two faces:
// - the gallery: a scrolling two-column grid with a tile per gear set or single item, filtered by
//   owned ("OBTIDAS") or all ("VER TODOS") and by category (sets, arenas, paddles, balls), each
//   with a live thumbnail, its name, its ownership and where it comes from;
// - the vitrine: one set in detail, its arena drawn live into a render texture the controller
//   hands over every frame, its paddle and ball as animated previews, the ownership of each
//   piece, buttons that open the matching picker on that piece, and paging by arrows, the arrow
//   keys or a horizontal swipe. Browsing never equips anything.
// A set is a Loadout: set i is the reward set of boss i for the boss worlds, else (i, i, i).
#include "engine/ui/EventSystem.h"
#include "match/GearSlot.h"
#include "match/Loadout.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Material;
class RawImage;
class ScrollRect;
class Text;
class Texture;
class UiImage;
} // namespace engine

class ArenaCarousel;
class EquipmentPickers;
class EquipmentRows;
class HomeScreen;
class HudToolkit;
struct HudCallbacks;

class CollectionScreen {
public:
    enum class Category { Sets = 0, Arenas = 1, Paddles = 2, Balls = 3 };
    static constexpr float GalleryHeight = 1080.0f;
    static constexpr float SwipeThreshold = 82.0f;

    CollectionScreen(HudToolkit& ui, HudCallbacks& on, HomeScreen& home, EquipmentRows& equipment,
        EquipmentPickers& pickers, ArenaCarousel& carousel);

    void Construct();
    engine::GameObject* Root() const { return collection; }
    engine::GameObject* Gallery() const { return collectionGallery; }
    engine::GameObject* Detail() const { return collectionDetail; }

    static int CollectionSize();
    static Loadout SetAt(int index);
    Loadout VitrineSet() const { return SetAt(vitrineIndex); }
    int CollectionVitrineArena() const { return VitrineSet().Arena; }
    bool Owns(GearSlot slot, int index) const;
    int OwnedPieces(const Loadout& set) const;

    // The home tab: owned sets, then the gallery.
    void ShowCollection();
    void BackToGallery();
    void FilterCollection();
    void SetFilter(bool obtained, Category category);
    // The vitrine on the set `vitrineIndex` (a tile's click, and the pickers' return).
    void RestoreCollectionVitrine();
    void RefreshCollectionVitrine();
    // Steps the vitrine with wrap-around; only while it is open.
    void MoveCollectionVitrine(int direction);
    void ShowVitrineSet(int index);
    void FinishVitrineSwipe(const engine::PointerEventData& pointer);
    void OpenVitrinePicker(int category);
    void SetCollectionArenaTexture(std::shared_ptr<engine::Texture> texture);
    void ReleaseGalleryMaterials();
    // The per-frame preview effects of the gallery's and the vitrine's materials.
    void RefreshAnimatedPreviews(bool reduced);

    bool CollectionVitrineOpen() const;
    bool CollectionDetailsOpen() const;

    // Raised before either face shows: the interface root's ShowMenu with the home screen hidden.
    std::function<void()> LeaveOtherScreens;

    // Read by tests.
    int VitrineIndex() const { return vitrineIndex; }
    int RenderedVitrine() const { return renderedVitrine; }
    bool FilteringObtained() const { return collectionObtained; }
    Category CurrentCategory() const { return collectionCategory; }
    engine::GameObject* Tiles() const { return collectionTiles; }
    engine::Text* CountLine() const { return collectionCount; }
    const std::vector<std::shared_ptr<engine::Material>>& GalleryMaterials() const { return galleryMaterials; }
    const std::array<engine::Text*, 3>& VitrineStatus() const { return vitrineStatus; }
    engine::Text* VitrinePosition() const { return vitrinePosition; }
    engine::Text* VitrineArenaName() const { return vitrineArenaName; }
    engine::RawImage* VitrineArena() const { return vitrineArena; }
    engine::RawImage* VitrinePaddle() const { return vitrinePaddle; }
    engine::RawImage* VitrineBall() const { return vitrineBall; }
    // The buttons that open the arena, paddle and ball picker on the shown set's piece.
    const std::array<engine::Button*, 3>& VitrineSwapButtons() const { return vitrineSwap; }
    const std::shared_ptr<engine::Material>& VitrinePaddleMaterial() const { return vitrinePaddleMaterial; }
    const std::shared_ptr<engine::Material>& VitrineBallMaterial() const { return vitrineBallMaterial; }

private:
    void ConstructCollectionGallery();
    engine::GameObject& VitrinePanel(
        engine::GameObject& root, const std::string& name, float x, float y, float w, float h, engine::UiImage*& edge);
    void ConstructVitrineStatus(engine::GameObject& parent, int index, float x, float y, float width);
    void SetVitrineStatus(int index, GearSlot slot, int item);
    void AddTile(int tile, int set, GearSlot slot, int item, bool owned, bool partial, int pieces);
    void ShowFace(bool detail);

    HudToolkit& ui;
    HudCallbacks& on;
    HomeScreen& home;
    EquipmentRows& equipment;
    EquipmentPickers& pickers;
    ArenaCarousel& carousel;
    bool reducedMotion { false };

    engine::GameObject* collection { nullptr };
    engine::GameObject* collectionGallery { nullptr };
    engine::GameObject* collectionDetail { nullptr };

    // Gallery.
    engine::GameObject* collectionTiles { nullptr };
    engine::ScrollRect* collectionScroll { nullptr };
    engine::Text* collectionCount { nullptr };
    engine::Button* obtainedTab { nullptr };
    engine::Button* allTab { nullptr };
    std::array<engine::Button*, 4> categories {};
    bool collectionObtained { true };
    Category collectionCategory { Category::Sets };
    std::vector<std::shared_ptr<engine::Material>> galleryMaterials;

    // Vitrine.
    engine::RawImage *vitrineArena {}, *vitrinePaddle {}, *vitrineBall {};
    std::shared_ptr<engine::Material> vitrineArenaMaterial;
    engine::Text *vitrineArenaName {}, *vitrinePaddleName {}, *vitrineBallName {}, *vitrinePosition {};
    engine::UiImage *vitrineArenaEdge {}, *vitrinePaddleEdge {}, *vitrineBallEdge {};
    std::array<engine::Button*, 3> vitrineSwap {};
    std::array<engine::Text*, 3> vitrineStatus {};
    std::array<engine::RawImage*, 3> vitrineStatusIcon {};
    std::shared_ptr<engine::Material> vitrinePaddleMaterial, vitrineBallMaterial;
    int vitrineIndex { 0 };
    int renderedVitrine { -1 };
};
