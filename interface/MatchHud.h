#pragma once
// The match HUD: the scoreboard housing, header, score and the line under it, the campaign
// gauges, the serve countdown, the status line, the pause button, the pick-up badge, the ability
// rail with its two buttons, the life and energy visors, the swipe strip, and the pause and
// result cards. Refresh drives it every frame from the match.
#include "interface/MatchControlsModel.h"
#include "match/campaign/PhasePower.h"
#include "presentation/ResponsiveLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Material;
class RawImage;
class Shadow;
class Text;
class Texture2D;
class UiImage;
struct Sprite;
} // namespace engine

class HudToolkit;
class MatchSimulation;
struct HudCallbacks;

class MatchHud {
public:
    static constexpr float AbilityDragThreshold = MatchControlsModel::AbilityDragThreshold;
    // The pause card's title row: the centred title and the "?" button at its right end.
    static constexpr int PauseTitleSize = 72;
    static constexpr float PauseTitleHeight = 110.0f;
    static constexpr float PauseTitleCentre = 540.0f;
    static constexpr float PauseHelpLeft = 894.0f;
    static constexpr float PauseTitleGap = 14.0f;

    MatchHud(HudToolkit& ui, HudCallbacks& on);
    ~MatchHud();

    // The HUD layer, then (later, so they stack over the menus) the pause and result cards.
    void Construct();
    void ConstructCards();
    engine::GameObject* Root() const { return playHud; }
    engine::GameObject* PauseScreen() const { return pause; }
    engine::GameObject* ResultScreen() const { return result; }
    // Lets go of the scoreboard material before the interface goes.
    void Release();

    // ---- Told ----
    // One frame of the match; `preparationShown` and `slideShown` say whether the campaign flow's
    // preparation or vertical-scroll overlay covers it.
    void Refresh(const MatchSimulation& s, bool paused, bool reduced, bool preparationShown, bool slideShown);
    void ConfigureCourt(int index);
    int CourtArena() const { return deckArena; }
    void ShowPause(bool value, bool online);
    bool PauseOpen() const;
    void ShowResult(const MatchSimulation& s);
    bool MatchResultVisible() const;
    void SetMatchReward(const std::string& text, bool canDouble, bool canRetry, int multiplier);
    // The result card's reward line, double-reward and retry buttons (MatchHudReward.cpp), built
    // with the online screens; until then the reward line is not shown.
    void ConstructRewardLine();
    engine::GameObject* ResultCard() const;
    engine::Text* MatchRewardLabel() const { return matchReward; }
    engine::GameObject* DoubleRewardButton() const { return doubleButton; }
    engine::Text* DoubleRewardLabel() const { return doubleLabel; }
    engine::GameObject* RetryRewardButton() const { return retryButton; }
    // Raised when the result card is shown (the reward tiles start empty).
    std::function<void()> ResultShown;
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

    // ---- Ability rail, visors, swipe strip ----
    void ApplyMatchControls(
        const MatchSimulation& match, const ResponsiveLayout::Fit& fit, glm::vec4 accent, bool reduced);
    bool TouchStartsOnAbility(glm::vec2 point) const;
    void ShowPaddleSwipe(float horizontalDelta);

    // ---- Widgets read by tests and the self-test ----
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

    void UpdatePowerBadge(const MatchSimulation& s);
    void FitPauseTitle();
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

    HudToolkit& ui;
    HudCallbacks& on;

    engine::GameObject* playHud { nullptr };
    engine::GameObject* pause { nullptr };
    engine::GameObject* result { nullptr };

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
};
