// The home screen: the level button, the campaign card with the next stage to play, the six
// shortcuts to the online features with their badges, and the bottom navigation bar that moves
// onto whichever screen shows it.
#include "interface/HomeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/InterfaceArt.h"
#include "interface/MatchControlsModel.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"
#include "match/CampaignLayout.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

using hudwidgets::SetArt;

} // namespace

// Builds the home menu in two steps and afterwards only updates it: Construct makes the empty
// nodes, and ConstructActions fills them with the level button, campaign card, shortcuts and
// navigation bar. RefreshHomeCampaign derives the card's texts, art and progress from the campaign
// standing, which is held by reference and read again on each refresh. Buttons leave through the
// shared callbacks or the screen's own hooks, some setting a flag first that records the visit
// came from home. One navigation bar serves all screens: ShowHomeNavigation moves it under the
// screen that needs it.
HomeScreen::HomeScreen(HudToolkit& toolkit, HudCallbacks& callbacks, const CampaignStanding& campaign)
    : ui(toolkit)
    , on(callbacks)
    , standing(campaign)
{
}

// Makes only the menu and its two stretched nodes. ConstructActions dereferences both nodes, so it
// has to run after this.
void HomeScreen::Construct()
{
    menu = &ui.Overlay("Main menu", 0.94f);
    homeHeading = &ui.Node("Home heading", *menu);
    ui.Stretch(*homeHeading);
    homeActions = &ui.Node("Home actions", *menu);
    ui.Stretch(*homeActions);
}

void HomeScreen::Layout(const ResponsiveLayout::Fit& fit)
{
    const float gap = MatchControlsModel::BottomGap(fit);
    // The heading moves up by a fifth of the extra height, converted from screen to reference
    // units by the scale. Positive y is upward here.
    if (homeHeading)
        homeHeading->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            { 0.0f, fit.ExtraHeight / fit.Scale * 0.2f });
    // The card and shortcuts sink by 28% of the bottom gap, at most 72: a gap of 100 moves them
    // 28, and from about 257 on the limit holds.
    if (homeActions)
        homeActions->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            { 0.0f, -std::min(gap * 0.28f, 72.0f) });
    if (homeNavigation) {
        auto* nav = homeNavigation->GetComponent<engine::RectTransform>();
        // The bar follows the whole gap, so a gap of 100 puts it at -1880. Its x is kept, as only
        // the height depends on the fit.
        nav->SetAnchoredPosition({ nav->AnchoredPosition().x, -(1780.0f + gap) });
    }
}

void HomeScreen::ConstructActions()
{
    // Level and equipment.
    // The button's own caption would cover the level text; the name says what it is.
    auto& level = ui.SurfaceButton(
        *homeHeading, "", 784, 61, 242, 88, [this] { HudToolkit::Raise(OpenLoadout); }, 30, false);
    level.Object().SetName("Nível e equipamento");
    ui.EquipmentArt(level.Object(), ui.ShopGlyph(StoreGlyph::Medal), "Nível", 13, 19, 49, 49)
        .SetColor({ 0.76f, 1.0f, 0.45f, 1.0f });
    homePlayerLevel = &ui.Label(
        level.Object(), "NÍVEL —", 71, 0, 154, 88, 29, HudToolkit::SurfaceMutedText, TextAnchor::MiddleLeft, false);
    homePlayerLevel->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    homePlayerLevel->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);

    // Campaign card.
    auto& border
        = ui.RoundedSurface(*homeActions, "Campaign border", 54, 251, HomeCampaignWidth, 770, HudToolkit::SurfaceEdge);
    // The card lies 2 units inside the border surface on each side (770 - 4 = 766 high), and the
    // strip left visible is the outline.
    auto& card = ui.RoundedSurface(border.Object(), "Campaign card", 2, 2, 968, 766, HudToolkit::SurfaceDark);
    engine::GameObject& c = card.Object();
    homeArena = &ui.EquipmentArt(c, nullptr, "Campaign arena preview", 18, 12, 932, 432);
    // Shows a band 34% of the texture's height, starting 36% up, across its full width.
    homeArena->SetUvRect({ 0.0f, 0.36f, 1.0f, 0.34f });
    ui.EquipmentArt(c, InterfaceArt::HomeCampaignShade(), "Campaign artwork shade", 18, 12, 932, 432);
    homeBoss = &ui.EquipmentArt(c, nullptr, "Próximo chefe", 454, 49, 480, 305);
    // Hidden until RefreshHomeCampaign has found a texture for it.
    homeBoss->Object().SetActive(false);
    homeChapter = &ui.Label(c, "", 44, 31, 870, 48, 27, { 0.68f, 0.96f, 1.0f, 1.0f }, TextAnchor::MiddleLeft, false);
    homePhase = &ui.Label(c, "", 41, 94, 443, 116, 92, HudToolkit::White, TextAnchor::MiddleLeft, false);
    homeObjective = &ui.Label(c, "", 44, 224, 398, 145, 33, HudToolkit::SurfaceMutedText, TextAnchor::UpperLeft, false);
    homeObjective->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    homeBossCaption
        = &ui.Label(c, "", 468, 348, 457, 35, 24, HudToolkit::SurfaceMutedText, TextAnchor::MiddleRight, false);
    homeBossName = &ui.Label(c, "", 442, 386, 484, 58, 40, HudToolkit::White, TextAnchor::MiddleRight, false);
    homeBossName->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    homeProgressLabel = &ui.Label(
        c, "Progresso da campanha", 44, 449, 665, 39, 26, HudToolkit::SurfaceMutedText, TextAnchor::MiddleLeft, false);
    homeProgress = &ui.Label(c, "", 699, 449, 229, 39, 27, HudToolkit::White, TextAnchor::MiddleRight, false);
    auto& track
        = ui.RoundedSurface(c, "Campaign progress track", 44, 490, HomeProgressWidth, 7, { 0.17f, 0.27f, 0.34f, 1.0f });
    homeProgressFill
        = &ui.RoundedSurface(track.Object(), "Campaign progress fill", 0, 0, 0, 7, { 0.32f, 0.88f, 0.91f, 1.0f });
    homePlay = &ui.CommandPrimaryButton(
        c, "Jogar", 44, 525, 884, 110,
        [this] {
            // The stage is asked for at the tap, not captured here, so the button follows progress
            // made since it was built.
            if (on.OnHomeCampaign)
                on.OnHomeCampaign(standing.HomeCampaignStage());
        },
        44);
    // The caption is kept because each refresh rewrites it with the stage number and "Jogar" or
    // "Rejogar".
    homePlayLabel = CaptionOf(*homePlay);
    homeStages = &ui.SurfaceButton(
        c, "Fases e bônus   ›", 44, 654, 884, 82, [this] { HudToolkit::Raise(OpenStages); }, 31, false);

    // Shortcuts.
    ui.Label(
        *homeActions, "Atalhos", 54, 1044, HomeCampaignWidth, 66, 43, HudToolkit::White, TextAnchor::MiddleLeft, false);
    // An atlas index of -1 means the artwork is a picture of its own and is shown whole; the
    // shortcuts using NavigationArt pass the cell to cut out.
    auto& missions = AddHomeShortcut(
        "Missões", 0, [this] { OpenHomeProgression("missions"); }, MissionArtwork(), -1);
    auto& mail = AddHomeShortcut(
        "Correio", 1, [this] { OpenHomeProgression("mail"); }, NavigationArt(), 1);
    AddHomeShortcut(
        "Passe", 2, [this] { OpenHomeProgression("pass"); }, NavigationArt(), 0);
    auto& friends = AddHomeShortcut(
        "Amigos", 3,
        [this] {
            // Set before the callback runs, so whatever it opens can already see that the visit
            // started at home.
            on.socialFromHome = true;
            if (on.OnSocialFriends)
                on.OnSocialFriends(false);
        },
        ui.ShopGlyph(StoreGlyph::Friends), -1);
    // AddHomeShortcut names the picture after the caption, which is how it is found here. Renaming
    // the shortcut means changing this lookup too, or the tint is silently lost.
    if (auto* art = friends.Object().FindChild("Amigos"))
        if (auto* raw = art->GetComponent<engine::RawImage>())
            raw->SetColor({ 0.45f, 0.87f, 1.0f, 1.0f });
    AddHomeShortcut(
        "Rankings", 4, [this] { OpenHomeProgression("rankings"); }, NavigationArt(), 2);
    AddHomeShortcut(
        "Títulos", 5, [this] { OpenHomeProgression("titles"); }, NavigationArt(), 3);
    missionBadge = &HomeBadge(missions.Object(), 233, 10, HudToolkit::MissionGold, HudToolkit::SurfaceDark);
    mailboxBadge = &HomeBadge(mail.Object(), 233, 10, { 0.62f, 0.13f, 0.24f, 1.0f }, HudToolkit::White);

    // Bottom navigation.
    homeNavigation = &ui.Node("Main navigation", *menu);
    ui.Position(*homeNavigation, 0, HomeNavigationTop, 1080, 140);
    ui.RoundedSurface(*homeNavigation, "Navigation border", 30, 0, 1020, 128, HudToolkit::SurfaceEdge);
    ui.RoundedSurface(*homeNavigation, "Navigation background", 32, 2, 1016, 124, { 0.027f, 0.052f, 0.086f, 1.0f });
    AddHomeTab(HomeTab::Play, "INÍCIO", [this] { HudToolkit::Raise(on.OnMenu); });
    // The menu callback runs before the modes hook, so the modes open on top of a return to the
    // menu rather than being replaced by it.
    AddHomeTab(HomeTab::Modes, "MODOS", [this] {
        HudToolkit::Raise(on.OnMenu);
        HudToolkit::Raise(OpenModes);
    });
    // The collection gallery opens from here once it exists; until then the tab leads home.
    AddHomeTab(HomeTab::Collection, "COLEÇÃO", [this] {
        HudToolkit::Raise(on.OnMenu);
        HudToolkit::Raise(OpenCollection);
    });
    // The callback is looked up through the shared callbacks at the tap, so one assigned after the
    // bar was built still works.
    AddHomeTab(HomeTab::Shop, "LOJA", [this] { OpenHomePlatformTab(HomeTab::Shop, on.OnShop); });
    AddHomeTab(HomeTab::Profile, "CONTA", [this] { OpenHomePlatformTab(HomeTab::Profile, on.OnAccount); });

    // The labels above start empty and the progress fill has no width; this first refresh gives
    // them their content.
    RefreshHomeCampaign();
}

engine::Button& HomeScreen::AddHomeShortcut(const std::string& caption, int index, std::function<void()> open,
    std::shared_ptr<engine::Texture> artwork, int atlasIndex)
{
    // Three shortcuts to a row, 330 apart, with rows 196 apart. Index 4 lands in the second row,
    // middle column, at x = 384 and y = 1322.
    const float x = 54.0f + 330.0f * float(index % 3);
    const float y = 1126.0f + 196.0f * float(index / 3);
    auto& button = ui.CommandButton(*homeActions, "", x, y, 312, 178, std::move(open), 28);
    button.Object().SetName(caption);
    auto& art = ui.EquipmentArt(button.Object(), artwork, caption, 98.5f, 9, 111, 111);
    if (atlasIndex >= 0)
        art.SetUvRect(NavigationCrop(atlasIndex));
    ui.Label(button.Object(), caption, 0, 118, 308, 47, 31, HudToolkit::White, TextAnchor::MiddleCenter, false);
    return button;
}

// Returns the text and not the plate, which starts hidden. SetHomeBadge reaches the plate as the
// text's parent, so the label must stay its direct child.
engine::Text& HomeScreen::HomeBadge(engine::GameObject& parent, float x, float y, glm::vec4 fill, glm::vec4 textColor)
{
    auto& plate = ui.RoundedSurface(parent, "Recompensas para resgatar", x, y, 66, 49, fill);
    auto& text = ui.Label(plate.Object(), "", 0, 0, 66, 49, 27, textColor, TextAnchor::MiddleCenter, false);
    plate.Object().SetActive(false);
    return text;
}

void HomeScreen::SetHomeBadge(engine::Text* badge, int count, bool alwaysAppendPlus)
{
    if (!badge)
        return;
    // "99+" already says "more"; a second plus would read "99++".
    std::string text = count >= 100 ? "99+" : std::to_string(count);
    // With the plus asked for, 12 reads "12+"; 100 and above read "99+" either way.
    if (alwaysAppendPlus && count < 100)
        text += "+";
    badge->SetText(text);
    // A count of zero or less hides the whole plate, so the text just written is not seen.
    if (auto* plate = badge->Object().Parent())
        plate->SetActive(count > 0);
}

void HomeScreen::SetMailNotification(int count) { SetHomeBadge(mailboxBadge, count, true); }

void HomeScreen::SetMissionNotification(int count) { SetHomeBadge(missionBadge, count, false); }

void HomeScreen::SetPlayerLevel(int level)
{
    if (!homePlayerLevel)
        return;
    if (level > 0) {
        // One-digit levels get a leading zero: 7 reads "NÍVEL 07" and 12 reads "NÍVEL 12". Zero or
        // less means no known level and shows the muted dash.
        homePlayerLevel->SetText("NÍVEL " + std::string(level < 10 ? "0" : "") + std::to_string(level));
        homePlayerLevel->SetColor(HudToolkit::White);
    } else {
        homePlayerLevel->SetText("NÍVEL —");
        homePlayerLevel->SetColor(HudToolkit::SurfaceMutedText);
    }
}

std::shared_ptr<engine::Texture2D> HomeScreen::NavigationArt()
{
    // The flag remembers the attempt, not the result, so a texture that fails to load is not
    // requested again for each shortcut and tab. MissionArtwork has no such flag and tries again
    // while its pointer is null.
    if (!navigationArtLoaded) {
        navigationArt = engine::Texture2D::Load("Brand/VexoNavigation");
        navigationArtLoaded = true;
    }
    return navigationArt;
}

std::shared_ptr<engine::Texture2D> HomeScreen::MissionArtwork()
{
    if (!missionArtwork)
        missionArtwork = engine::Texture2D::Load("Brand/VexoMissions");
    return missionArtwork;
}

// Cuts one cell from a three by three atlas, counted by rows. The tables hold cell centres and
// half a cell is taken off to get the corner: index 4 gives (0.347, 0.363) with size 0.302. V
// falls from row to row because texture v runs upward. Indexes outside 0 to 8 are clamped.
glm::vec4 HomeScreen::NavigationCrop(int index)
{
    static constexpr std::array<float, 3> U { 0.179f, 0.498f, 0.817f };
    static constexpr std::array<float, 3> V { 0.827f, 0.514f, 0.2f };
    const int i = std::clamp(index, 0, 8);
    constexpr float Cell = 0.302f;
    return { U[size_t(i % 3)] - Cell * 0.5f, V[size_t(i / 3)] - Cell * 0.5f, Cell, Cell };
}

// The tab's number sets its position, its atlas cell and its place in the four arrays. Number 2
// sits at x = 440 and uses cell 6, since the cells before 4 belong to the shortcuts.
void HomeScreen::AddHomeTab(HomeTab tab, const std::string& caption, std::function<void()> action)
{
    const int t = int(tab);
    auto& button
        = ui.SurfaceButton(*homeNavigation, "", 40.0f + 200.0f * float(t), 8, 200, 111, std::move(action), 28, false);
    button.Object().SetName(caption);
    auto& marker = ui.ImageAt(button.Object(), "Selected tab", 66, 3, 68, 4, { 0.35f, 0.87f, 0.88f, 1.0f });
    auto& icon = ui.EquipmentArt(button.Object(), NavigationArt(), "Tab icon", 61, 7, 78, 78);
    icon.SetUvRect(NavigationCrop(t + 4));
    icon.SetRaycastTarget(false);
    auto& label
        = ui.Label(button.Object(), caption, 0, 75, 200, 35, 26, HudToolkit::White, TextAnchor::MiddleCenter, false);
    homeTabs[size_t(t)] = &button;
    homeTabIcons[size_t(t)] = &icon;
    homeTabLabels[size_t(t)] = &label;
    homeTabMarkers[size_t(t)] = &marker;
}

// Moves the single bar onto the given screen, so the screen that had it before loses it. A
// selected value that matches no tab, such as -1, leaves them all unmarked.
void HomeScreen::ShowHomeNavigation(engine::GameObject* screen, int selected)
{
    if (!homeNavigation || !screen)
        return;
    // While an account is required the bar is still moved and coloured, but stays hidden.
    homeNavigation->SetActive(!on.accountRequired);
    homeNavigation->SetParent(screen, false);
    // Done after SetParent, so the child count includes the bar and the last index draws it over
    // the screen's other content.
    homeNavigation->SetSiblingIndex(screen->Children().size() - 1);
    for (size_t i = 0; i < homeTabs.size(); ++i) {
        // Inside this loop, on is the selected flag and hides the callbacks member of the same
        // name.
        const bool on = int(i) == selected;
        if (auto* image = homeTabs[i] ? homeTabs[i]->Object().GetComponent<engine::UiImage>() : nullptr)
            image->SetColor(on ? glm::vec4(0.1f, 0.25f, 0.33f, 1.0f) : glm::vec4(0.0f));
        if (homeTabMarkers[i])
            homeTabMarkers[i]->Object().SetActive(on);
        if (homeTabIcons[i])
            homeTabIcons[i]->SetColor(on ? HudToolkit::White : glm::vec4(0.78f, 0.82f, 0.88f, 1.0f));
        if (homeTabLabels[i])
            homeTabLabels[i]->SetColor(HudToolkit::White);
    }
}

bool HomeScreen::NavigationOn(const engine::GameObject* screen) const
{
    // Tells where the bar hangs, not whether it is visible: HideNavigation leaves the parent
    // alone, so this can still be true afterwards.
    return homeNavigation && screen && homeNavigation->Parent() == screen;
}

bool HomeScreen::TabMarked(HomeTab tab) const
{
    const engine::UiImage* marker = homeTabMarkers[size_t(tab)];
    // The marker's own state is checked together with the bar's, because a marker stays switched
    // on inside a hidden bar.
    return homeNavigation && homeNavigation->ActiveInHierarchy() && marker && marker->Object().ActiveSelf();
}

void HomeScreen::HideNavigation()
{
    if (homeNavigation)
        homeNavigation->SetActive(false);
}

// Returns to the menu, opens the target, and reports the tab last, so PlatformTabOpened runs once
// the other two callbacks are done.
void HomeScreen::OpenHomePlatformTab(HomeTab tab, const std::function<void()>& open)
{
    HudToolkit::Raise(on.OnMenu);
    HudToolkit::Raise(open);
    if (PlatformTabOpened)
        PlatformTabOpened(tab);
}

void HomeScreen::OpenHomeProgression(const std::string& section)
{
    // Raised ahead of the callback, so the section it opens can tell that it was reached from
    // home.
    on.progressionFromHome = true;
    if (on.OnProgression)
        on.OnProgression(section);
}

void HomeScreen::FitPreviewArt(
    engine::RawImage& art, const engine::Texture& texture, float x, float y, float width, float height)
{
    // A dimension of zero counts as 1, which avoids dividing by zero.
    const float tw = float(std::max(1, texture.Width()));
    const float th = float(std::max(1, texture.Height()));
    // The smaller ratio keeps the whole picture inside the box without distortion. A 512 by 512
    // texture in a 480 by 305 box becomes 305 by 305, centred 87.5 in from the left.
    const float s = std::min(width / tw, height / th);
    HudToolkit::Position(art.Object(), (width - s * tw) / 2.0f + x, (height - s * th) / 2.0f + y, s * tw, s * th);
}

// The first match wins, so a boss stage reads as a boss fight whatever the later tests would say,
// and a stage matching none of them gets the block objective.
std::string HomeScreen::StageObjective(int stage, const CampaignRules& rules)
{
    const int layout = rules.layoutVersion;
    if (CampaignLayout::IsBoss(stage, layout))
        return "Enfrente o chefe.";
    if (CampaignRun::UsesNexusSystem(stage, layout))
        return "Rebata a bola e desligue o núcleo.";
    if (CampaignRun::UsesPlanets(stage, rules.bossEvery, layout))
        return "Rebata a bola e destrua os planetas.";
    if (CampaignRun::UsesReactorEscape(stage, rules.bossEvery, layout))
        return "Faça a bola escapar pelos três setores.";
    if (CampaignRun::UsesPixelCircuit(stage, rules.bossEvery, layout))
        return "Proteja e resgate os pacotes de dados.";
    return "Quebre os blocos para avançar.";
}

void HomeScreen::RefreshHomeCampaign()
{
    // The card does not exist before ConstructActions, so an earlier refresh does nothing.
    if (!homePlay)
        return;
    const CampaignRules rules = standing.RulesOrDefault();
    // At least one stage, so the clamps have a valid range and the progress division a divisor
    // above zero.
    const int max = std::max(1, rules.maxStages);
    // The next stage to play, held to the last one: with 50 stages, 0 cleared gives 1, 12 gives 13
    // and 50 stays at 50.
    const int stage = std::clamp(standing.clearedStage + 1, 1, max);
    const int layout = rules.layoutVersion;

    const CampaignBoss& collection = CampaignRun::CollectionForStage(stage, rules.bossEvery, layout);
    const ArenaTheme& theme = ArenaCatalog::Get(collection.Arena);
    SetArt(*homeArena, engine::Texture2D::Load(theme.ArtworkPath()));

    const int b = CampaignLayout::BossStage(CampaignLayout::World(stage, layout), layout);
    const CampaignBoss* boss = &collection;
    // The last world may end before its boss stage. The card then shows no boss art, caption or
    // name.
    const bool bossBeyond = b > max;
    if (bossBeyond) {
        SetArt(*homeBoss, nullptr);
        // Forgetting the name makes the art load again when a boss comes back into range.
        shownBoss.clear();
    } else if (std::string(boss->Artwork) != shownBoss) {
        // Art is loaded and fitted only when the boss changes. The name is stored before the load,
        // so a missing picture is not requested on every refresh.
        shownBoss = std::string(boss->Artwork);
        auto texture = engine::Texture2D::Load(boss->ArtworkPath());
        SetArt(*homeBoss, texture);
        if (texture)
            FitPreviewArt(*homeBoss, *texture, 454, 49, 480, 305);
    }
    homeBoss->Object().SetActive(homeBoss->Texture() != nullptr);

    homeBossCaption->SetText(bossBeyond ? "" : fmt::format("Chefe da fase {:02}", b));
    homeChapter->SetText("Campanha  ·  " + std::string(theme.Name));
    homePhase->SetText(fmt::format("FASE {:02}", stage));
    homeBossName->SetText(bossBeyond ? "" : std::string(boss->Name));
    homeObjective->SetText(StageObjective(stage, rules));

    const bool done = standing.clearedStage >= max;
    homeProgressLabel->SetText(done ? "Campanha concluída" : "Progresso da campanha");
    // The count is clamped for display, so a standing beyond the last stage still reads "50 / 50".
    homeProgress->SetText(fmt::format("{} / {}", std::clamp(standing.clearedStage, 0, max), max));
    const float fill = std::clamp(float(standing.clearedStage) / float(max), 0.0f, 1.0f) * HomeProgressWidth;
    ui.Position(homeProgressFill->Object(), 0, 0, fill, 7);
    // An empty bar is switched off, as a rounded surface of zero width has nothing to show.
    homeProgressFill->Object().SetActive(fill > 0.0f);
    homePlayLabel->SetText(fmt::format("{} fase {:02}   ›", done ? "Rejogar" : "Jogar", stage));
}

void HomeScreen::RefreshAnimatedPreviews(bool reduced)
{
    // The loadout rows and the collection's materials join here once those screens are built.
    if (homeBoss && homeBoss->Object().ActiveInHierarchy()) {
        // Breathes between 0.986 and 1.014 of full size, one cycle in about 5.2 seconds. Reduced
        // motion writes exactly 1, which also undoes a scale left over from the animation.
        const float s = reduced ? 1.0f : 1.0f + 0.014f * std::sin(1.2f * float(engine::Time::RealtimeSinceStartup()));
        homeBoss->Object().GetComponent<engine::RectTransform>()->SetLocalScale({ s, s });
    }
}
