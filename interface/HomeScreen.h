#pragma once
// The home screen: the level button, the campaign card with the next stage to play, the six
// shortcuts to the online features with their badges, and the bottom navigation bar that moves
// onto whichever screen shows it.
#include "interface/CampaignStanding.h"
#include "presentation/ResponsiveLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class Texture;
class Texture2D;
class UiImage;
} // namespace engine

class HudToolkit;
struct HudCallbacks;

class HomeScreen {
public:
    enum class HomeTab { Play = 0, Modes = 1, Collection = 2, Shop = 3, Profile = 4 };
    static constexpr float HomeCampaignWidth = 972.0f;
    static constexpr float HomeProgressWidth = 884.0f;
    static constexpr float HomeNavigationTop = 1780.0f;

    HomeScreen(HudToolkit& ui, HudCallbacks& on, const CampaignStanding& standing);

    // The screen root with its heading and actions layers, then (once the openings have laid
    // their layers on the root) the actions themselves.
    void Construct();
    void ConstructActions();
    engine::GameObject* Root() const { return menu; }
    // The heading layer, where the opening's logo sits.
    engine::GameObject* Heading() const { return homeHeading; }
    // The actions layer (the campaign card, the shortcuts and the chat preview).
    engine::GameObject* Actions() const { return homeActions; }
    // Keeps the heading, the actions and the navigation bar clear of the safe area's edges.
    void Layout(const ResponsiveLayout::Fit& fit);

    // Told.
    void SetHomeBadge(engine::Text* badge, int count, bool alwaysAppendPlus);
    void SetMailNotification(int count);
    void SetMissionNotification(int count);
    // The level chip: "NÍVEL 07" for a level above 0, else "NÍVEL —".
    void SetPlayerLevel(int level);
    engine::Text* PlayerLevel() const { return homePlayerLevel; }
    void RefreshHomeCampaign();
    // The per-frame breathing of the boss art while the home card shows it.
    void RefreshAnimatedPreviews(bool reduced);
    // Moves the navigation bar onto `screen` with tab `selected` lit.
    void ShowHomeNavigation(engine::GameObject* screen, int selected);
    // Whether the navigation bar currently sits on `screen`; hides it wherever it is.
    bool NavigationOn(const engine::GameObject* screen) const;
    void HideNavigation();

    // Raised: the modes tab, the stage-picker button, and a shop or account tab once its
    // callback ran (so the bar can follow onto the screen it opened).
    std::function<void()> OpenModes;
    std::function<void()> OpenStages;
    std::function<void(HomeTab)> PlatformTabOpened;
    // Raised: the level button (the loadout) and the collection tab once it ran OnMenu.
    std::function<void()> OpenLoadout;
    std::function<void()> OpenCollection;
    // The level chip on the level button, written by the player's profile.
    engine::Text* PlayerLevelChip() const { return homePlayerLevel; }
    // The navigation tabs and their lit markers, for the scripted navigation checks.
    engine::Button* Tab(HomeTab tab) const { return homeTabs[size_t(tab)]; }
    bool TabMarked(HomeTab tab) const;
    engine::Button* PlayButton() const { return homePlay; }
    engine::Button* StagesButton() const { return homeStages; }
    engine::Text* PlayLabel() const { return homePlayLabel; }
    engine::Text* MissionBadge() const { return missionBadge; }

    std::shared_ptr<engine::Texture2D> NavigationArt();
    // The missions icon, shared by the home shortcut and the missions screen; tried again on the
    // next use while it could not be loaded.
    std::shared_ptr<engine::Texture2D> MissionArtwork();
    // The uv rectangle of cell 0..8 of the navigation atlas, row by row from the top.
    static glm::vec4 NavigationCrop(int index);
    // Places art to show the whole texture inside the rectangle, centred, keeping its aspect.
    static void FitPreviewArt(
        engine::RawImage& art, const engine::Texture& texture, float x, float y, float width, float height);
    static std::string StageObjective(int stage, const CampaignRules& rules);

private:
    void OpenHomePlatformTab(HomeTab tab, const std::function<void()>& open);
    void OpenHomeProgression(const std::string& section);
    engine::Button& AddHomeShortcut(const std::string& caption, int index, std::function<void()> open,
        std::shared_ptr<engine::Texture> artwork, int atlasIndex);
    engine::Text& HomeBadge(engine::GameObject& parent, float x, float y, glm::vec4 fill, glm::vec4 textColor);
    void AddHomeTab(HomeTab tab, const std::string& caption, std::function<void()> action);

    HudToolkit& ui;
    HudCallbacks& on;
    const CampaignStanding& standing;

    engine::GameObject* menu { nullptr };
    engine::GameObject* homeHeading { nullptr };
    engine::GameObject* homeActions { nullptr };
    engine::GameObject* homeNavigation { nullptr };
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
    std::shared_ptr<engine::Texture2D> missionArtwork;
    std::string shownBoss;
};
