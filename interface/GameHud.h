#pragma once
// The game's one interface object: the canvas and its 1080 x 1920 reference node fitted into the
// safe area every frame, the screens (built once, then only shown and hidden), which of them
// shows, and the callback fields (HudCallbacks) through which every user action leaves the
// interface. Each screen is its own class owning its nodes and state; GameHud builds them in a
// fixed order, wires what one screen raises to what another is told, and hands them out by
// accessor. The interface never calls the controller or the online client.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/Openings.h"
#include "match/Loadout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Font;
class GameObject;
class Text;
class Texture;
} // namespace engine
struct PlayerProgress;

class AccountScreen;
class ArenaCarousel;
class CampaignFlowScreen;
class CampaignRun;
class DuelScreens;
class CollectionScreen;
class EquipmentPickers;
class EquipmentRows;
class GearComparison;
class HomeScreen;
class LoadoutScreen;
class MatchHud;
class MatchPreparationScreen;
class MatchSimulation;
class ModesScreen;
class NicknameEditor;
class ProgressionTabs;
class SettingsScreen;
class SocialHud;
class ShopScreen;
class TutorialCard;

class GameHud : public engine::Component, public HudCallbacks {
public:
    using LogoCue = Openings::LogoCue;

    GameHud();
    ~GameHud() override;

    void Construct();
    bool Constructed() const { return safe != nullptr; }

    // ---- The screens ---------------------------------------------------------------------------
    HudToolkit& Toolkit() { return toolkit; }
    HomeScreen& Home() const { return *home; }
    ModesScreen& Modes() const { return *modes; }
    SettingsScreen& Settings() const { return *settings; }
    MatchPreparationScreen& MatchPreparation() const { return *preparation; }
    TutorialCard& Tutorial() const { return *tutorial; }
    EquipmentRows& Equipment() const { return *equipment; }
    EquipmentPickers& Pickers() const { return *pickers; }
    ArenaCarousel& Carousel() const { return *carousel; }
    MatchHud& Match() const { return *match; }
    Openings& Opening() const { return *openings; }
    AccountScreen& Account() const { return *account; }
    CampaignFlowScreen& CampaignFlow() const { return *flow; }
    // The duel's waiting and duel-choice screens (made on first use).
    DuelScreens& Duels();
    CollectionScreen& Collection() const { return *collectionView; }
    LoadoutScreen& Profile() const { return *loadout; }
    NicknameEditor& Nickname() const { return *nickname; }
    GearComparison& Comparison() const { return *comparison; }
    // The chats, their moderation dialogs and the friends screen.
    SocialHud& Social() const { return *social; }
    // The shop (made with the online screens in Construct).
    ShopScreen& Shop() const { return *shop; }
    // The missions, mail, titles, redeem, weekly challenge, rankings and battle-pass screens.
    ProgressionTabs& Progression() const { return *progression; }

    // ---- Which screen shows --------------------------------------------------------------------
    void ShowMenu();
    void ShowGame();
    void ShowModes();
    void ShowSettings();
    void ShowMatchPreparation(bool online);
    void RestoreMatchPreparation();
    void RestoreStagePreparation();
    void ShowArenaSelection();
    void ShowPaddleSelection();
    void ShowBallSelection();
    // Leaves a picker by its return action, or home without one.
    void CloseEquipmentPicker();
    // Hides the match result card and shows the defeat card of a lost stage.
    void ShowCampaignResult(const CampaignRun& run, bool canAds);
    // A refused stage launch's reason: in the open preparation overlay, else the stage picker.
    void StagePreparationMessage(const std::string& message);
    void HideModes();
    void HideZevozaUtility();
    // Hides the online screen (what closing it also does belongs to the online client).
    void ClosePlatformScreen();
    void CloseHomeChat();
    // The duel's waiting screen with `message`; the duel-choice screen while duels are off.
    void QueueNotice(const std::string& message);
    void ShowDuelChoices();
    bool IsPreMatchScreen() const;
    // The collection (gallery and vitrine), the loadout with the profile, the nickname editor and
    // the gear comparison.
    void ShowCollection();
    void ShowLoadout();
    bool CollectionVitrineOpen() const;
    bool CollectionDetailsOpen() const;
    int CollectionVitrineArena() const;
    void MoveCollectionVitrine(int direction);
    void SetCollectionArenaTexture(std::shared_ptr<engine::Texture> texture);
    // The vitrine on set `index` (wrapped into the catalog).
    void ShowCollectionDetailForCheck(int index);
    void SetPlayerProfile(const PlayerProgress* value);
    void SetNicknameStatus(const std::string& message, bool busy);
    void CloseNicknameEditor();
    bool NicknameEditorOpen() const;
    void ShowGearComparison(const Loadout& current, const Loadout& reward, std::function<void(const Loadout&)> equip);
    void HideLoadoutComparison();
    // Whether a shown screen hides the whole court behind an opaque backdrop, so the court need
    // not be drawn this frame.
    bool CoversCourt() const { return openings && openings->WallpaperFillsScreen(); }

    // ---- Told ----------------------------------------------------------------------------------
    void Configure(int difficulty, int skin, bool sound, bool reduced, bool music);
    // The equipped arena and paddle the rows and pickers show; ConfigureArena also sets the court.
    void ConfigureArena(int index);
    void ConfigureEquippedArena(int index);
    void ConfigurePaddle(int index);
    // The notice line of every picker (the arena carousel's, the paddle's, the ball's).
    void ShowCosmeticNotice(const std::string& message);
    const std::vector<engine::Text*>& CosmeticNotices() const { return cosmeticNotices; }
    // One frame: the fit, the openings, the picker and preview animations and the match HUD.
    void Refresh(const MatchSimulation& s, bool paused, bool reduced);
    void SetCaptureCamera(engine::Camera* camera);
    void ApplySafeArea();

    static void Raise(const std::function<void()>& callback) { HudToolkit::Raise(callback); }

    // ---- Read by tests and the self-test -------------------------------------------------------
    engine::Canvas* InterfaceCanvas() const { return canvas; }
    engine::GameObject* Safe() const { return safe; }
    const std::shared_ptr<engine::Font>& InterfaceFont() const { return font; }
    const std::string& DifficultyCaption() const { return difficultyCaption; }
    const std::string& SoundCaption() const { return soundCaption; }
    const std::string& MusicCaption() const { return musicCaption; }
    const std::string& MotionCaption() const { return motionCaption; }
    bool ReducedMotion() const { return reducedMotion; }
    engine::RectFloat LastHudContent() const { return lastHudContent; }
    // Screen roots by field, for the switches and checks.
    struct Screens {
        engine::GameObject *menu {}, *homeChatOverlay {}, *arenaSelection {}, *paddleSelection {}, *ballSelection {},
            *pause {}, *result {}, *platformScreen {}, *collection {}, *loadoutScreen {}, *nicknameEditor {},
            *gearComparison {}, *settings {}, *matchPreparation {}, *modes {}, *stages {}, *campaignResult {},
            *campaignAdvance {}, *campaignPrepare {}, *campaignSlide {}, *tutorialPanel {};
    };
    Screens AllScreens() const;

protected:
    void OnDestroy() override;

private:
    void Wire();

    HudToolkit toolkit;
    std::unique_ptr<EquipmentRows> equipment;
    std::unique_ptr<ModesScreen> modes;
    std::unique_ptr<HomeScreen> home;
    std::unique_ptr<SettingsScreen> settings;
    std::unique_ptr<MatchPreparationScreen> preparation;
    std::unique_ptr<TutorialCard> tutorial;
    std::unique_ptr<EquipmentPickers> pickers;
    std::unique_ptr<ArenaCarousel> carousel;
    std::unique_ptr<MatchHud> match;
    std::unique_ptr<Openings> openings;
    std::unique_ptr<AccountScreen> account;
    std::unique_ptr<CampaignFlowScreen> flow;
    std::unique_ptr<DuelScreens> duelScreens;
    std::unique_ptr<CollectionScreen> collectionView;
    std::unique_ptr<NicknameEditor> nickname;
    std::unique_ptr<LoadoutScreen> loadout;
    std::unique_ptr<GearComparison> comparison;
    std::unique_ptr<SocialHud> social;
    std::unique_ptr<ShopScreen> shop;
    std::unique_ptr<ProgressionTabs> progression;
    float interfaceClock { 0.0f }; // unscaled seconds, for the interface's own animations
    std::vector<engine::Text*> cosmeticNotices;

    // Root.
    engine::Canvas* canvas { nullptr };
    engine::GameObject* canvasObject { nullptr };
    engine::GameObject* safe { nullptr };
    std::shared_ptr<engine::Font> font;
    int canvasRenderSubscription { -1 };
    engine::RectFloat lastHudContent {}, lastHudBackdrop {};
    float lastHudExtraHeight { 0.0f };

    // The roots of the screens built by their own classes, held for showing and hiding.
    engine::GameObject* homeChatOverlay { nullptr };
    engine::GameObject* platformScreen { nullptr };
    engine::GameObject* collection { nullptr };
    engine::GameObject* loadoutScreen { nullptr };
    engine::GameObject* nicknameEditor { nullptr };
    engine::GameObject* gearComparison { nullptr };
    engine::GameObject* campaignAdvance { nullptr };
    engine::GameObject* campaignPrepare { nullptr };
    engine::GameObject* campaignSlide { nullptr };

    // Settings.
    int difficulty { 1 };
    int skin { 0 };
    bool sound { true };
    bool music { true };
    bool reducedMotion { false };
    std::string difficultyCaption, soundCaption, musicCaption, motionCaption;
};
