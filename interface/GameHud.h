#pragma once
// The game's one interface object: the canvas and its 1080 x 1920 reference node, the widget
// builders every screen is made of, the screens (built once, then only shown and hidden), the
// per-frame fit of the reference frame into the safe area, the match HUD with its ability rail,
// visors and swipe strip, and the callback fields through which every user action leaves the
// interface. The interface never calls the controller or the online client; it raises these
// fields, and an empty field makes its control do nothing.
//
// Builder coordinates are reference pixels: (x, y) the top-left corner inside the parent, y
// measured downward, (w, h) the size.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "interface/MatchControlsModel.h"
#include "interface/StoreGlyph.h"
#include "interface/StudioFrames.h"
#include "match/GearSlot.h"
#include "match/PreparationBonus.h"
#include "match/campaign/PhasePower.h"
#include "presentation/ResponsiveLayout.h"
#include "protocol/CampaignRecords.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Font;
class GameObject;
class Graphic;
class Material;
class RawImage;
class RectTransform;
class Shadow;
class Text;
class Texture;
class Texture2D;
class UiImage;
struct Sprite;
enum class TextAnchor;
} // namespace engine

class MatchSimulation;
class CampaignRun;
struct PaddleStyle;

class GameHud : public engine::Component {
public:
    // Palette.
    static constexpr glm::vec4 White { 0.9f, 0.95f, 1.0f, 1.0f };
    static constexpr glm::vec4 Muted { 0.48f, 0.61f, 0.72f, 1.0f };
    static constexpr glm::vec4 Panel { 0.045f, 0.07f, 0.11f, 1.0f };
    static constexpr glm::vec4 PassGold { 1.0f, 0.78f, 0.36f, 1.0f };
    static constexpr glm::vec4 PassBlue { 0.44f, 0.88f, 1.0f, 1.0f };
    static constexpr glm::vec4 BurstTint { 0.78f, 1.0f, 0.36f, 1.0f };
    static constexpr glm::vec4 ShieldTint { 0.38f, 0.79f, 1.0f, 1.0f };
    static constexpr glm::vec4 ExplosionTint { 1.0f, 0.6f, 0.39f, 1.0f };
    static constexpr glm::vec4 SurfaceDark { 0.043f, 0.098f, 0.16f, 1.0f };
    static constexpr glm::vec4 SurfaceEdge { 0.2f, 0.34f, 0.43f, 1.0f };
    static constexpr glm::vec4 SurfaceAction { 0.088f, 0.343f, 0.412f, 1.0f };
    static constexpr glm::vec4 SurfaceSecondary { 0.063f, 0.134f, 0.204f, 1.0f };
    static constexpr glm::vec4 SurfaceMutedText { 0.71f, 0.78f, 0.87f, 1.0f };
    static constexpr glm::vec4 MissionGold { 0.99f, 0.78f, 0.38f, 1.0f };

    // Static tables other screens use.
    static constexpr std::array<GearSlot, 3> GearOrder { GearSlot::Ball, GearSlot::Paddle, GearSlot::Arena };
    static const std::array<std::string, 3> GearLabels;
    static constexpr glm::vec2 LogoBallHome { 0.911f, 0.784f };
    static const std::array<glm::vec2, 4> LogoPath;
    static constexpr glm::vec4 FreeCabinet { 18, 109, 592, 458 };
    static constexpr glm::vec4 PremiumCabinet { 645, 109, 592, 458 };
    static constexpr glm::vec4 VaultPlaque { 18, 848, 592, 171 };
    static constexpr glm::vec4 VaultButton { 645, 843, 592, 176 };
    static constexpr glm::vec4 VaultCoins { 93, 133, 490, 376 };
    static constexpr glm::vec4 VaultDiamonds { 670, 148, 538, 358 };
    static constexpr glm::vec4 VaultFreeBoost { 78, 730, 506, 405 };
    static constexpr glm::vec4 VaultPremiumBoost { 682, 730, 507, 405 };
    static constexpr const char* PassCulture = "pt-BR";
    static const std::array<std::string, 4> MissionPeriods;
    static const std::array<std::string, 4> MissionLabels;

    static constexpr float AbilityDragThreshold = MatchControlsModel::AbilityDragThreshold;

    GameHud();
    ~GameHud() override;

    // ---- Toolkit -------------------------------------------------------------------------------
    struct LabelSize {
        int FontSize { 0 };
        bool BestFit { false };
        int MinSize { 0 };
        int MaxSize { 0 };
    };
    // The label sizing rule: size x 1.24 (up to 35) or x 1.12, rounded half to even, kept
    // between the asked size and the rectangle's height; best fit only when it grew.
    static LabelSize LabelSizing(int size, float height, bool fit);

    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent);
    static void Stretch(engine::GameObject& n);
    static void Position(engine::GameObject& n, float x, float y, float w, float h);
    engine::UiImage& ImageAt(
        engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color);
    engine::UiImage& RoundedSurface(
        engine::GameObject& parent, const std::string& name, float x, float y, float w, float h, glm::vec4 color);
    void ApplyRoundedSurface(engine::UiImage& image);
    engine::RawImage& EquipmentArt(engine::GameObject& card, std::shared_ptr<engine::Texture> artwork,
        const std::string& name, float x, float y, float width, float height);
    engine::Text& Label(engine::GameObject& parent, const std::string& text, float x, float y, float w, float h,
        int size, glm::vec4 color, engine::TextAnchor alignment, bool fit);
    engine::Button& ButtonAt(engine::GameObject& parent, const std::string& text, float x, float y, float w, float h,
        std::function<void()> action, int size);
    engine::Button& SurfaceButton(engine::GameObject& root, const std::string& caption, float x, float y, float width,
        float height, std::function<void()> click, int size, bool primary);
    engine::Button& CommandButton(engine::GameObject& parent, const std::string& caption, float x, float y, float width,
        float height, std::function<void()> click, int fontSize, std::optional<glm::vec4> edge = std::nullopt);
    engine::Button& CommandPrimaryButton(engine::GameObject& parent, const std::string& caption, float x, float y,
        float width, float height, std::function<void()> click, int fontSize);
    engine::Button& CommandBack(engine::GameObject& parent, std::function<void()> back, const std::string& caption);
    engine::Button& CommandHeader(engine::GameObject& screen, const std::string& title, std::function<void()> back);
    void CommandBackdrop(engine::GameObject& destination, bool showLogo);
    engine::GameObject& ResultSurface(
        engine::GameObject& parent, const std::string& name, float x, float y, float width, float height);
    static void SetCommandSelection(engine::Button& button, bool selected);
    engine::GameObject& Overlay(const std::string& name, float opacity);
    static std::shared_ptr<engine::Sprite> CreateCommandPrimarySprite();

    // ---- Procedural icons ----------------------------------------------------------------------
    // The white 96 x 96 icon of a glyph, made on first request and kept.
    std::shared_ptr<engine::Texture2D> ShopGlyph(StoreGlyph glyph);
    // "Brand/PowerIcons/<key>", or null when there is no such texture.
    static std::shared_ptr<engine::Texture2D> PowerMedallion(const std::string& key);

    // ---- Root ----------------------------------------------------------------------------------
    void Construct();
    bool Constructed() const { return safe != nullptr; }
    void ShowMenu();
    void ShowGame();
    void HideModes();
    bool IsPreMatchScreen() const;
    // Hides the online screen (its own Part adds what closing it also does).
    void ClosePlatformScreen();
    void CloseHomeChat();
    void HideTutorial();
    void Configure(int difficulty, int skin, bool sound, bool reduced, bool music);
    void SetCaptureCamera(engine::Camera* camera);
    void ApplySafeArea();

    // ---- Match HUD -----------------------------------------------------------------------------
    void Refresh(const MatchSimulation& s, bool paused, bool reduced);
    void ConfigureCourt(int index);
    int CourtArena() const { return deckArena; }
    void ShowPause(bool value, bool online);
    bool PauseOpen() const;
    void ShowResult(const MatchSimulation& s);
    bool MatchResultVisible() const;
    void SetMatchReward(const std::string& text, bool canDouble, bool canRetry, int multiplier);
    void SetWeeklyScore(int points, float seconds);
    void ClearWeeklyScore() { weeklySeconds = -1.0f; }
    void SetWeeklyResult(int points);
    void SetDuelOpponent(const std::string& name);
    void SetDuelResult(bool won, const std::string& reason, const std::string& opponent);
    void RefreshShieldStatus(const MatchSimulation& match);
    const std::string& ShieldAvailabilityText() const { return shieldAvailabilityText; }
    static std::string PowerName(PhasePower power);
    // Angle brackets shown as their full-width forms, so a name can never open a colour tag.
    static std::string SocialSafeText(const std::string& text);

    // ---- Ability rail, visors, swipe strip -----------------------------------------------------
    void ApplyMatchControls(
        const MatchSimulation& match, const ResponsiveLayout::Fit& fit, glm::vec4 accent, bool reduced);
    bool TouchStartsOnAbility(glm::vec2 point) const;
    void ShowPaddleSwipe(float horizontalDelta);

    // ---- Home screen and bottom navigation -----------------------------------------------------
    enum class HomeTab { Play = 0, Modes = 1, Collection = 2, Shop = 3, Profile = 4 };
    static constexpr float HomeCampaignWidth = 972.0f;
    static constexpr float HomeProgressWidth = 884.0f;
    static constexpr float HomeNavigationTop = 1780.0f;
    void SetHomeBadge(engine::Text* badge, int count, bool alwaysAppendPlus);
    void SetMailNotification(int count);
    void SetMissionNotification(int count);
    std::shared_ptr<engine::Texture2D> NavigationArt();
    // The uv rectangle of cell 0..8 of the navigation atlas, row by row from the top.
    static glm::vec4 NavigationCrop(int index);
    void ShowHomeNavigation(engine::GameObject* screen, int selected);
    void OpenHomePlatformTab(HomeTab tab, const std::function<void()>& open);
    void OpenHomeProgression(const std::string& section);
    // Places art to show the whole texture inside the rectangle, centred, keeping its aspect.
    static void FitPreviewArt(
        engine::RawImage& art, const engine::Texture& texture, float x, float y, float width, float height);
    void RefreshHomeCampaign();
    // The next stage to play: clamp(cleared + 1, 1, the rules' maximum, 100 without rules).
    int HomeCampaignStage() const;
    static std::string StageObjective(int stage, const CampaignRules& rules);

    // ---- Modes menu, stage picker, defeat card -------------------------------------------------
    void ShowModes();
    bool ModesOpen() const;
    void ShowStages(int unlocked, const CampaignRules& rules, bool fromHome);
    void RestoreStagePreparation();
    void PrepareStage(int stage);
    void SelectChapterStage(int stage);
    void SelectStageSlot(int slot);
    void MoveStagePage(int step);
    void ToggleBossFilter();
    int StageForSlot(int slot) const;
    int ChapterWorld() const;
    int CurrentChapterStage() const;
    int ChapterStart() const;
    int ChapterEnd() const;
    int LastUnlockedChapterStage() const;
    void SetCampaignProgress(int unlocked, int cleared, const std::optional<CampaignRules>& rules, int encounters);
    void ConfigureCampaignBonuses(std::function<int(PreparationBonus)> stock, bool pass);
    bool BonusAvailable(PreparationBonus bonus) const;
    void StagePreparationMessage(const std::string& message);
    void ShowCampaignResult(const CampaignRun& run, bool canAds);
    void CampaignNotice(const std::string& message);
    void RefreshStages();
    int SelectedStage() const { return selectedStage; }
    bool BossesOnly() const { return bossesOnly; }
    PreparationBonus Preparation() const { return preparation; }
    int UnlockedStage() const { return unlockedStage; }
    int ClearedStage() const { return clearedStage; }
    const std::optional<CampaignRules>& StoredCampaignRules() const { return campaignRules; }
    // Preparation bonuses (shared with the campaign flow overlays).
    static std::string PreparationKey(PreparationBonus bonus);
    static std::string BonusName(PreparationBonus bonus, bool openingUsesEnergy);
    static std::string PreparationHint(PreparationBonus bonus, bool openingUsesEnergy);
    static std::string BonusSummary(PreparationBonus selected, bool openingUsesEnergy);
    PreparationBonus ToggleBonus(PreparationBonus selected, PreparationBonus bonus) const;
    void RefreshBonusButtons(
        const std::vector<engine::Button*>& buttons, PreparationBonus selected, bool boss, bool openingUsesEnergy);
    void AddPreparationArt(engine::Button& button, PreparationBonus bonus);

    // ---- Settings, match preparation, equipment rows, tutorial card ----------------------------
    struct EquipmentRow {
        engine::RawImage* Art { nullptr };
        engine::Text* Name { nullptr };
        engine::Button* Button { nullptr };
    };
    void ShowSettings();
    void ShowMatchPreparation(bool online);
    void RestoreMatchPreparation();
    void HideZevozaUtility();
    std::array<EquipmentRow, 3> BuildEquipmentPanel(engine::GameObject& parent, float y, std::function<void()> back);
    void RefreshEquipmentPanel(const std::array<EquipmentRow, 3>& rows, int arenaIndex, int paddleIndex, int ballIndex,
        std::shared_ptr<engine::Material>& ballThumbnail);
    void RefreshEquipmentPanels();
    // The equipped arena and paddle the rows show; ConfigureArena also sets the match header.
    void ConfigureArena(int index);
    void ConfigureEquippedArena(int index);
    void ConfigurePaddle(int index);
    static void SetEquipmentRow(
        const EquipmentRow& row, const std::string& name, std::shared_ptr<engine::Texture> artwork, glm::vec4 uv);
    // Opens the arena, paddle or ball picker (0, 1, 2) with `back` as its return action.
    void OpenEquipment(int slot, const std::function<void()>& back);
    const std::function<void()>& EquipmentReturn() const { return returnFromEquipment; }
    static float PaddlePreviewHeight(const PaddleStyle& style, float width, float maxHeight);
    void ShowTutorial(const std::string& title, const std::string& objective, bool touch, bool beforePlay,
        std::function<void()> accept, std::function<void()> cancel, bool abilitiesEnabled, bool explosiveBall);
    bool TutorialOpen() const;
    static const char* ApplicationVersion();

    // ---- Paddle and ball pickers, animated previews, arena carousel --------------------------
    // One picker's paging: five cards a page, in catalog order.
    struct EquipmentPage {
        static constexpr int Size = 5;
        int Index { 0 };
        int Total { 0 };
        engine::Button* Previous { nullptr };
        engine::Button* Next { nullptr };
        engine::Text* Caption { nullptr };
        std::vector<engine::GameObject*> Cards;
        // Shows page `index`, clamped to the pages there are.
        void Show(int index);
    };
    static constexpr float CarouselSwipeThreshold = 82.0f;
    static constexpr float CarouselSlideDistance = 112.0f;
    void ConstructEquipmentPickers();
    engine::GameObject& EquipmentPicker(
        const std::string& name, const std::string& title, const std::string& subtitle, int count);
    engine::Text* EquipmentPreviewToggle(
        engine::GameObject& screen, const std::string& caption, std::function<void()> toggle);
    engine::GameObject& EquipmentCard(engine::GameObject& parent, int index, std::function<void()> click);
    engine::Text& EquipmentState(engine::GameObject& card, engine::UiImage*& accent);
    void AddPaddleAtmosphere(engine::GameObject& parent);
    void ShowPaddleSelection();
    void ShowBallSelection();
    bool PaddleSelectionOpen() const;
    bool BallSelectionOpen() const;
    void CloseEquipmentPicker();
    void ShowCosmeticNotice(const std::string& message);
    void SetPreviewCharge(bool value);
    void SetBallImpactPreview(bool value);
    bool PreviewCharged() const { return previewCharged; }
    bool BallImpactPreview() const { return ballImpactPreview; }
    void RefreshGearAttributes();
    void RefreshAnimatedPreviews(bool reduced);
    static void UpdatePreviewEffect(engine::Material* material, bool reduced);
    std::shared_ptr<engine::Material> ApplyAnimatedPreview(engine::RawImage& art, GearSlot slot, int index);
    void AnimatePaddleAtmosphere(bool reduced);
    // The per-frame part of the pickers: the paddle bob and the motes while the paddle picker shows.
    void AnimateEquipmentPickers(bool reduced);
    const EquipmentPage* PageOf(const engine::GameObject* screen) const;
    int EquippedArena() const { return equipmentArena; }
    int EquippedPaddle() const { return equipmentPaddle; }
    int EquippedBall() const { return equipmentBall; }
    const std::vector<engine::Text*>& CosmeticNotices() const { return cosmeticNotices; }

    void ConstructArenaCarousel();
    void ShowArenaSelection();
    void ResetArenaCarousel(std::optional<int> arena);
    void RefreshArenaCarousel();
    void MoveArenaCarousel(int step);
    void ConfirmArenaCarousel();
    void StopArenaCarousel();
    bool ArenaSelectionOpen() const;
    bool ArenaCarouselMoving() const { return bool(carouselSlide); }
    bool ArenaCarouselDragging() const { return carouselPointer.has_value(); }
    int ArenaPreviewIndex() const { return arenaPreviewIndex; }
    float ArenaPreviewOffset() const { return arenaPreviewOffset; }
    void BeginArenaDrag(const engine::PointerEventData& pointer);
    void DragArena(const engine::PointerEventData& pointer);
    void EndArenaDrag(const engine::PointerEventData& pointer);
    void SetArenaCarouselMotion(float offset, float shade);
    engine::Button* ArenaConfirmButton() const { return carouselConfirm; }
    engine::UiImage* ArenaVeil() const { return carouselVeil; }
    engine::GameObject* ArenaTouchArea() const;

    // Callback fields of the online features the menus lead to (set by the online client).
    std::function<void(const std::string&)> OnProgression;
    std::function<void(bool)> OnSocialFriends;
    bool progressionFromHome { false };
    bool socialFromHome { false };
    // While an account is required the bottom navigation stays hidden.
    bool accountRequired { false };

    // ---- Callback fields (an empty field is skipped) -------------------------------------------
    std::function<void()> OnPlay, OnPause, OnResume, OnMatchHelp, OnMenu, OnCurve, OnShield;
    std::function<void()> OnArenas, OnPaddles, OnSkin;
    std::function<void(int)> OnChooseArena, OnChoosePaddle, OnChooseBall;
    std::function<void()> OnDifficulty, OnSound, OnMusic, OnEffects, OnTraining, OnDuel;
    std::function<void(int, PreparationBonus)> OnCampaign;
    std::function<void(int)> OnHomeCampaign;
    std::function<void()> OnCampaignNext, OnCampaignRewardVideo, OnCampaignRetry, OnContinueCoins, OnContinueAd;
    std::function<void()> OnWeeklyPlay;
    std::function<bool(GearSlot, int)> CollectionOwned;
    std::function<void()> OnAccount, OnShop, OnPlatformClose, OnPlatformLogout, OnPlatformPrivacy, OnRewardDouble,
        OnRewardRetry;
    std::function<void(const std::string&)> OnPlatformLogin, OnPlatformBuy;

    // Whether the user may have played with a callback: the field is set.
    static void Raise(const std::function<void()>& callback)
    {
        if (callback)
            callback();
    }

    // ---- Openings and energy-tunnel wallpapers ---------------------------------------------------
    enum class LogoCue { Flight = 0, Bounce = 1, Burst = 2, Interrupt = 3 };
    static constexpr int StudioFramesPerSecond = 60;
    static constexpr int StudioFrameCount = StudioFrames::Count;
    static constexpr double StudioDuration = 4.4;
    static constexpr double StudioFadeDuration = 0.28;
    static constexpr double StudioStillDuration = 1.1;
    static constexpr float FlightStart = 1.44f;
    static constexpr float FlightEnd = 2.3f;
    static constexpr float BurstDuration = 0.78f;
    // Raised by the logo opening for the controller's sounds.
    engine::Event<LogoCue> TrajectoryCue;

    // Plays the studio opening (when its frames are valid) and restarts the logo opening.
    void ReplayOpening(bool startup);
    bool LoadStudioFrames();
    bool ShowStudioFrame(int index);
    bool UpdateStudioIntro(bool reduced);
    void StopStudioIntro();
    bool StudioIntroActive() const;
    void ReplayTrajectoryIntro();
    void UpdateTrajectoryIntro(bool reduced, float dt);
    void FinishTrajectoryIntro();
    bool TrajectoryIntroActive() const;
    static float EaseLogo(float t, float start, float finish);
    static int LogoFlightSegment(float progress);
    static glm::vec2 LogoFlightPosition(float progress);
    void AddEnergyWallpaper(engine::GameObject& screenRoot);
    void LayoutEnergyWallpapers(const ResponsiveLayout::Fit& fit);
    // Read by tests and the self-test.
    engine::GameObject* StudioLayer() const;
    int StudioFrameIndex() const { return studioFrameIndex; }
    double StudioElapsed() const { return studioElapsed; }
    bool StudioStill() const { return studioStill; }
    float LogoElapsed() const { return logoElapsed; }
    bool LogoSettled() const { return logoSettled; }
    engine::RawImage* TrajectoryLogo() const { return trajectoryLogo; }
    engine::RawImage* Supernova() const { return supernova; }
    const std::vector<engine::RawImage*>& EnergyWallpapers() const { return energyWallpapers; }
    const std::shared_ptr<engine::Material>& TunnelMaterial() const { return tunnelMaterial; }

    // ---- Widgets read by tests and the self-test -----------------------------------------------
    engine::Canvas* InterfaceCanvas() const { return canvas; }
    engine::GameObject* Safe() const { return safe; }
    const std::shared_ptr<engine::Font>& InterfaceFont() const { return font; }
    engine::GameObject* PlayHud() const { return playHud; }
    engine::GameObject* Menu() const { return menu; }
    engine::GameObject* PauseScreen() const { return pause; }
    engine::GameObject* ResultScreen() const { return result; }
    engine::Text* ScoreLabel() const { return score; }
    engine::Text* RallyLabel() const { return rally; }
    engine::Text* StatusLabel() const { return status; }
    engine::Text* CountdownLabel() const { return countdown; }
    engine::Text* HeaderLabel() const { return arenaHeader; }
    engine::Text* EnergyLabel() const { return energy; }
    engine::Text* PauseTitle() const { return pauseTitle; }
    engine::Text* ResultTitle() const { return resultTitle; }
    engine::Text* ResultBody() const { return resultBody; }
    engine::Button* CurveButton() const { return curveButton; }
    engine::Button* ShieldButton() const { return shieldButton; }
    engine::Button* PauseButton() const { return pauseButton; }
    engine::Button* ResumeButton() const { return resumeButton; }
    engine::Button* ExitMatchButton() const { return exitMatchButton; }
    engine::GameObject* BottomControls() const { return matchBottom; }
    engine::GameObject* PaddleLane() const;
    engine::RawImage* AbilityRailImage() const { return abilityRail; }
    const MatchControlsModel::Swipe& SwipeState() const { return swipe; }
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
    struct AbilityFeedback {
        engine::UiImage* Ring { nullptr };
        engine::UiImage* Threshold { nullptr };
        engine::UiImage* PricePlate { nullptr };
        engine::RawImage* Glow { nullptr };
        engine::RawImage* PriceIcon { nullptr };
        engine::Text* State { nullptr };
        engine::Text* Price { nullptr };
        int Cost { 0 };
    };
    struct Visor {
        engine::UiImage* Rim { nullptr };
        engine::UiImage* Left { nullptr };
        engine::UiImage* Right { nullptr };
    };

    void ConstructMatchHud();
    void ConstructPauseAndResult();
    void SetShown(engine::GameObject* screen, bool shown);
    static void BringToTop(engine::GameObject* screen);
    void UpdatePowerBadge(const MatchSimulation& s);
    void ApplyPixelDeck(const MatchSimulation& s, bool reduced);
    AbilityFeedback BuildAbilityFeedback(engine::Button& button, engine::RawImage& icon, int cost);
    void CancelAbilityClickOnDrag(engine::Button& button);
    void ApplyAbilityRail(const MatchSimulation& match, const ResponsiveLayout::Fit& fit, bool reduced);
    void UpdateAbilityFeedback(AbilityFeedback& feedback, engine::RawImage& icon, const MatchSimulation& match,
        glm::vec4 tint, int cost, float cooldown, float duration, bool ready, bool active, bool reduced);
    void ApplyVisors(const MatchSimulation& match, float top, glm::vec4 accent);
    Visor CreateVisor(const std::string& name, float width, float height);
    static void TintVisor(const Visor& visor, glm::vec4 accent);
    void ConstructSwipeStrip();
    void ApplySwipeStrip(float top, glm::vec4 accent, bool reduced);
    bool ButtonShownAt(const engine::Button* button, glm::vec2 point) const;
    void SetLabelFont(engine::Text& text, int size, float height, bool fit);

    // Menus (home, modes, stage picker, defeat card, settings, preparation, tutorial).
    void ConstructHomeActions();
    engine::Button& AddHomeShortcut(const std::string& caption, int index, std::function<void()> open,
        std::shared_ptr<engine::Texture> artwork, int atlasIndex);
    engine::Text& HomeBadge(engine::GameObject& parent, float x, float y, glm::vec4 fill, glm::vec4 textColor);
    void AddHomeTab(HomeTab tab, const std::string& caption, std::function<void()> action);
    CampaignRules RulesOrDefault() const;
    void ConstructModes();
    void ModeIcon(engine::GameObject& parent, StoreGlyph glyph, glm::vec4 tint, float x, float y);
    engine::Button& ModeRow(const std::string& title, const std::string& description, float y, StoreGlyph glyph,
        glm::vec4 tint, std::function<void()> click, bool available);
    void ConstructZevozaUtility();
    void ConstructTutorial();
    void ApplySettingsCaptions();

    engine::Text* homePlayerLevel { nullptr };
    engine::RawImage* homeArena { nullptr };
    engine::RawImage* homeBoss { nullptr };
    engine::Text *homeChapter {}, *homePhase {}, *homeObjective {}, *homeBossCaption {}, *homeBossName {},
        *homeProgressLabel {}, *homeProgress {}, *homePlayLabel {};
    engine::UiImage* homeProgressFill { nullptr };
    engine::Button* homePlay { nullptr };
    engine::Button* homeStages { nullptr };
    engine::Text* missionBadge { nullptr };
    engine::Text* mailboxBadge { nullptr };
    std::array<engine::Button*, 5> homeTabs {};
    std::array<engine::RawImage*, 5> homeTabIcons {};
    std::array<engine::Text*, 5> homeTabLabels {};
    std::array<engine::UiImage*, 5> homeTabMarkers {};
    std::shared_ptr<engine::Texture2D> navigationArt;
    bool navigationArtLoaded { false };
    std::string shownBoss;

    int unlockedStage { 1 };
    int clearedStage { 0 };
    int maximumStage { 100 };
    std::optional<CampaignRules> campaignRules;
    int encounteredBosses { 0 };
    int selectedStage { 1 };
    int chapterSelection { 1 };
    int stagePage { 0 };
    bool bossesOnly { false };
    bool stageFromHome { false };
    std::array<int, 10> facedBossStages {};
    int facedBossCount { 0 };
    PreparationBonus preparation { PreparationBonus::None };
    std::function<int(PreparationBonus)> bonusStock;
    bool campaignPass { false };
    engine::Button *modeBack {}, *modeCampaign {}, *modeTraining {}, *modeWeekly {}, *modePvp {};
    engine::Button* stageBack { nullptr };
    engine::Text* stageInfo { nullptr };
    std::array<EquipmentRow, 3> stageEquipment {};
    std::shared_ptr<engine::Material> stageBallThumbnail;
    engine::Text* stagePageLabel { nullptr };
    std::array<engine::Button*, 10> stageButtons {};
    std::array<engine::Text*, 10> stageLabels {};
    engine::Button *stagePrevious {}, *stageNext {}, *bossFilter {};
    engine::Text* bossFilterLabel { nullptr };
    engine::Text* bossHistoryEmpty { nullptr };
    engine::GameObject* stageBonusPanel { nullptr };
    engine::Text *bonusHeading {}, *bonusInfo {};
    std::array<engine::Button*, 6> stageBonusButtons {};
    engine::Button* stageLaunchButton { nullptr };
    engine::Text* stageLaunch { nullptr };
    engine::Text *campaignTitle {}, *campaignBody {}, *continueInfo {};
    engine::Button *continueCoins {}, *continueAd {};

    engine::Text *soundText {}, *musicText {}, *effectsText {};
    engine::Button* prepareBack { nullptr };
    engine::Text* prepareMode { nullptr };
    engine::GameObject* prepareDifficultyRow { nullptr };
    engine::Text* prepareDifficulty { nullptr };
    engine::Text* prepareAction { nullptr };
    bool prepareOnline { false };
    std::vector<std::array<EquipmentRow, 3>> equipmentPanels;
    int equipmentArena { 0 }, equipmentPaddle { 0 }, equipmentBall { 0 };
    std::shared_ptr<engine::Material> zevozaBallThumbnail;
    std::function<void()> returnFromEquipment;

    // Paddle and ball pickers, arena carousel.
    engine::Routine SlideArena(int next, int step);
    engine::Routine TweenArena(float from, float to, float shadeFrom, float shadeTo, float duration);
    void AddCarouselGesture(engine::EventTrigger& gestures, engine::PointerEventType type,
        std::function<void(const engine::PointerEventData&)> handler);
    void ConfigurePaddleStates();
    void ConfigureBallStates();
    std::map<const engine::GameObject*, EquipmentPage> equipmentPages;
    engine::Text* previewMode { nullptr };
    bool previewCharged { false };
    std::vector<engine::Text*> paddleStates;
    std::vector<engine::UiImage*> paddleBorders;
    std::vector<std::shared_ptr<engine::Material>> paddlePreviewMaterials;
    std::vector<engine::RectTransform*> paddlePreviews;
    std::vector<glm::vec2> paddlePreviewOrigins;
    std::vector<engine::Text*> paddleAttributes;
    std::vector<engine::RectTransform*> paddleMotes;
    engine::Text* ballPreviewLabel { nullptr };
    bool ballImpactPreview { false };
    std::vector<engine::Text*> ballStates;
    std::vector<engine::UiImage*> ballBorders;
    std::vector<std::shared_ptr<engine::Material>> ballPreviews;
    std::vector<engine::Text*> ballAttributes;
    std::vector<engine::Text*> cosmeticNotices;
    engine::Text *carouselName {}, *carouselDescription {}, *carouselPosition {}, *carouselConfirmLabel {};
    engine::Button* carouselConfirm { nullptr };
    engine::UiImage* carouselVeil { nullptr };
    engine::UiImage* carouselTouchArea { nullptr };
    engine::RoutineId carouselSlide {};
    std::optional<int> carouselPointer;
    glm::vec2 carouselDragStart { 0 };
    bool carouselReducedMotion { false };
    int arenaPreviewIndex { 0 };
    float arenaPreviewOffset { 0.0f };
    engine::Text *tutorialTitle {}, *tutorialObjective {}, *tutorialControls {}, *tutorialAction {};
    engine::Button* tutorialBack { nullptr };
    std::function<void()> tutorialAccept, tutorialCancel;

    // Root.
    engine::Canvas* canvas { nullptr };
    engine::GameObject* canvasObject { nullptr };
    engine::GameObject* safe { nullptr };
    std::shared_ptr<engine::Font> font;
    int canvasRenderSubscription { -1 };
    engine::RectFloat lastHudContent {}, lastHudBackdrop {};
    float lastHudExtraHeight { 0.0f };
    bool fitApplied { false };
    engine::GameObject* homeHeading { nullptr };
    engine::GameObject* homeActions { nullptr };
    engine::GameObject* homeNavigation { nullptr };
    glm::vec2 homeHeadingOrigin { 0 }, homeActionsOrigin { 0 };

    // Screens.
    engine::GameObject* playHud { nullptr };
    engine::GameObject* menu { nullptr };
    engine::GameObject* homeChatOverlay { nullptr };
    engine::GameObject* arenaSelection { nullptr };
    engine::GameObject* paddleSelection { nullptr };
    engine::GameObject* ballSelection { nullptr };
    engine::GameObject* pause { nullptr };
    engine::GameObject* result { nullptr };
    engine::GameObject* platformScreen { nullptr };
    engine::GameObject* collection { nullptr };
    engine::GameObject* loadoutScreen { nullptr };
    engine::GameObject* nicknameEditor { nullptr };
    engine::GameObject* gearComparison { nullptr };
    engine::GameObject* settings { nullptr };
    engine::GameObject* matchPreparation { nullptr };
    engine::GameObject* modes { nullptr };
    engine::GameObject* stages { nullptr };
    engine::GameObject* campaignResult { nullptr };
    engine::GameObject* campaignAdvance { nullptr };
    engine::GameObject* campaignPrepare { nullptr };
    engine::GameObject* campaignSlide { nullptr };
    engine::GameObject* tutorialPanel { nullptr };

    // Settings.
    int difficulty { 1 };
    int skin { 0 };
    bool sound { true };
    bool music { true };
    bool reducedMotion { false };
    std::string difficultyCaption, soundCaption, musicCaption, motionCaption;

    // Match HUD widgets.
    engine::CanvasGroup* matchControls { nullptr };
    engine::Text* arenaHeader { nullptr };
    engine::Shadow* arenaHeaderShadow { nullptr };
    engine::Button* pauseButton { nullptr };
    engine::Text* score { nullptr };
    engine::Text* rally { nullptr };
    engine::UiImage* bossTrack { nullptr };
    engine::UiImage* bossFill { nullptr };
    engine::UiImage* reactorTrack { nullptr };
    engine::UiImage* reactorFill { nullptr };
    engine::Text* dataSummary { nullptr };
    engine::UiImage* dataTrack { nullptr };
    engine::UiImage* dataFill { nullptr };
    engine::Text* countdown { nullptr };
    engine::Text* status { nullptr };
    engine::GameObject* powerBadge { nullptr };
    engine::RawImage* powerIcon { nullptr };
    engine::RawImage* pixelScoreDeck { nullptr };
    std::shared_ptr<engine::Material> deckMaterial;
    int deckArena { 0 };
    int weeklyPoints { 0 };
    float weeklySeconds { -1.0f };
    std::map<PhasePower, std::shared_ptr<engine::Texture2D>> powerIcons;
    std::string shieldAvailabilityText;
    bool statusServingLayout { false };
    bool statusLayoutKnown { false };

    // Pause and result cards.
    engine::Text* pauseTitle { nullptr };
    engine::Text* pauseHint { nullptr };
    engine::Button* resumeButton { nullptr };
    engine::Button* exitMatchButton { nullptr };
    engine::Text* resultTitle { nullptr };
    engine::Text* resultBody { nullptr };
    engine::Text* matchReward { nullptr };
    engine::GameObject* doubleButton { nullptr };
    engine::Text* doubleLabel { nullptr };
    engine::GameObject* retryButton { nullptr };

    // Ability rail.
    engine::Button* curveButton { nullptr };
    engine::RawImage* curveIcon { nullptr };
    engine::Button* shieldButton { nullptr };
    engine::RawImage* shieldIcon { nullptr };
    AbilityFeedback burstFeedback;
    AbilityFeedback shieldFeedback;
    std::shared_ptr<engine::Texture2D> explosiveBallIcon;
    bool explosiveBallIconLoaded { false };
    engine::RawImage* abilityRail { nullptr };
    std::string abilityRailTheme;
    std::shared_ptr<engine::Sprite> abilityRingSprite;
    std::shared_ptr<engine::Texture2D> abilityGlowTexture;
    std::shared_ptr<engine::Texture2D> chevronTexture, chevronGlowTexture;

    // Visors.
    engine::GameObject* matchBottom { nullptr };
    Visor lifeVisor, energyVisor;
    engine::Text* lifeVisorName { nullptr };
    engine::Text* campaignLives { nullptr };
    std::array<engine::UiImage*, MatchControlsModel::MaxLifePips> lifePips {};
    engine::Text* energyVisorName { nullptr };
    engine::Text* energy { nullptr };
    engine::UiImage* matchEnergyTrack { nullptr };
    engine::UiImage* energyFill { nullptr };

    // Swipe strip.
    engine::UiImage* paddleLane { nullptr };
    std::array<engine::UiImage*, 4> swipeAccents {};
    std::array<std::array<engine::RawImage*, MatchControlsModel::ChevronsPerSide>, 2> chevrons {};
    std::array<std::array<engine::RawImage*, MatchControlsModel::ChevronsPerSide>, 2> chevronGlows {};
    MatchControlsModel::Swipe swipe;
    bool swipeBuilt { false };

    // Openings and wallpapers.
    void ConstructStudioIntro();
    void ConstructTrajectoryIntro();
    void ConstructEnergyTunnel();
    StudioFrames::Offsets studioFrameOffsets {};
    std::unique_ptr<std::vector<std::uint8_t>> studioFrames;
    std::shared_ptr<engine::Texture2D> studioTexture;
    engine::CanvasGroup* studioOverlay { nullptr };
    engine::RawImage* studioFrame { nullptr };
    int studioFrameIndex { -1 };
    double studioElapsed { 0.0 };
    bool studioStill { false };
    engine::RawImage* trajectoryLogo { nullptr };
    std::shared_ptr<engine::Material> trajectoryMaterial;
    engine::RawImage* supernova { nullptr };
    std::shared_ptr<engine::Material> supernovaMaterial;
    float logoElapsed { 0.0f };
    bool logoSettled { true };
    std::vector<engine::RawImage*> energyWallpapers;
    std::shared_ptr<engine::Material> tunnelMaterial;

    // Cached art.
    std::map<StoreGlyph, std::shared_ptr<engine::Texture2D>> storeGlyphs;
    std::shared_ptr<engine::Sprite> roundedSurfaceSprite;
    std::shared_ptr<engine::Sprite> commandPrimarySprite;
};
