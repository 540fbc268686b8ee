// The home screen: the level button, the campaign card with the next stage to play, the six
// shortcuts to the online features with their badges, and the bottom navigation bar that moves
// onto whichever screen shows it.
#include "interface/GameHud.h"
#include "interface/GameHudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/InterfaceArt.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"
#include "match/CampaignLayout.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

using hudwidgets::SetArt;

} // namespace

// Builds the home widgets mostly blank and leaves their content to RefreshHomeCampaign, called at
// the end. The heading, actions and menu nodes must already exist, since they are dereferenced
// without a check. RefreshHomeCampaign tests just homePlay before touching the other card widgets,
// so a new widget it uses has to be created before that final call.
void GameHud::ConstructHomeActions()
{
    // Level and equipment.
    // The button's own caption would cover the level text; the name says what it is.
    auto& level = SurfaceButton(*homeHeading, "", 784, 61, 242, 88, nullptr, 30, false);
    level.Object().SetName("Nível e equipamento");
    EquipmentArt(level.Object(), ShopGlyph(StoreGlyph::Medal), "Nível", 13, 19, 49, 49)
        .SetColor({ 0.76f, 1.0f, 0.45f, 1.0f });
    homePlayerLevel
        = &Label(level.Object(), "NÍVEL —", 71, 0, 154, 88, 29, SurfaceMutedText, TextAnchor::MiddleLeft, false);
    // Long level text breaks onto further lines within 154 pixels, and whatever passes the
    // 88-pixel height is cut off.
    homePlayerLevel->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    homePlayerLevel->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);

    // Campaign card.
    auto& border = RoundedSurface(*homeActions, "Campaign border", 54, 251, HomeCampaignWidth, 770, SurfaceEdge);
    auto& card = RoundedSurface(border.Object(), "Campaign card", 2, 2, 968, 766, SurfaceDark);
    engine::GameObject& c = card.Object();
    homeArena = &EquipmentArt(c, nullptr, "Campaign arena preview", 18, 12, 932, 432);
    // Shows the full width but just the band from 0.36 to 0.70 of the artwork's height. The box is
    // 932 by 432, about 2.16 to 1, so a texture looks undistorted when its width is near 2.16 ×
    // 0.34 = 0.73 of its height.
    homeArena->SetUvRect({ 0.0f, 0.36f, 1.0f, 0.34f });
    // Made after the arena picture and before the boss, so it darkens the first and leaves the
    // second at full brightness.
    EquipmentArt(c, InterfaceArt::HomeCampaignShade(), "Campaign artwork shade", 18, 12, 932, 432);
    // RefreshHomeCampaign passes this same rectangle, 454, 49, 480, 305, to FitPreviewArt. Change
    // both together or the boss will jump when its art loads.
    homeBoss = &EquipmentArt(c, nullptr, "Próximo chefe", 454, 49, 480, 305);
    homeBoss->Object().SetActive(false);
    homeChapter = &Label(c, "", 44, 31, 870, 48, 27, { 0.68f, 0.96f, 1.0f, 1.0f }, TextAnchor::MiddleLeft, false);
    homePhase = &Label(c, "", 41, 94, 443, 116, 92, White, TextAnchor::MiddleLeft, false);
    homeObjective = &Label(c, "", 44, 224, 398, 145, 33, SurfaceMutedText, TextAnchor::UpperLeft, false);
    homeObjective->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    homeBossCaption = &Label(c, "", 468, 348, 457, 35, 24, SurfaceMutedText, TextAnchor::MiddleRight, false);
    homeBossName = &Label(c, "", 442, 386, 484, 58, 40, White, TextAnchor::MiddleRight, false);
    homeBossName->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    homeProgressLabel
        = &Label(c, "Progresso da campanha", 44, 449, 665, 39, 26, SurfaceMutedText, TextAnchor::MiddleLeft, false);
    homeProgress = &Label(c, "", 699, 449, 229, 39, 27, White, TextAnchor::MiddleRight, false);
    auto& track
        = RoundedSurface(c, "Campaign progress track", 44, 490, HomeProgressWidth, 7, { 0.17f, 0.27f, 0.34f, 1.0f });
    // Starts at zero width; RefreshHomeCampaign resizes it up to HomeProgressWidth, the track's
    // own width, which is why both use the same constant.
    homeProgressFill
        = &RoundedSurface(track.Object(), "Campaign progress fill", 0, 0, 0, 7, { 0.32f, 0.88f, 0.91f, 1.0f });
    // The stage is worked out when the button is pressed, not when it is built, so progress made
    // since then is respected.
    homePlay = &CommandPrimaryButton(
        c, "Jogar", 44, 525, 884, 110,
        [this] {
            if (OnHomeCampaign)
                OnHomeCampaign(HomeCampaignStage());
        },
        44);
    homePlayLabel = CaptionOf(*homePlay);
    homeStages = &SurfaceButton(
        c, "Fases e bônus   ›", 44, 654, 884, 82, [this] { ShowStages(unlockedStage, RulesOrDefault(), true); }, 31,
        false);

    // Shortcuts.
    Label(*homeActions, "Atalhos", 54, 1044, HomeCampaignWidth, 66, 43, White, TextAnchor::MiddleLeft, false);
    auto& missions = AddHomeShortcut(
        "Missões", 0, [this] { OpenHomeProgression("missions"); }, nullptr, -1);
    auto& mail = AddHomeShortcut(
        "Correio", 1, [this] { OpenHomeProgression("mail"); }, NavigationArt(), 1);
    AddHomeShortcut(
        "Passe", 2, [this] { OpenHomeProgression("pass"); }, NavigationArt(), 0);
    // The flag is set before the callback, so whatever the callback opens can already tell that
    // the request came from home.
    auto& friends = AddHomeShortcut(
        "Amigos", 3,
        [this] {
            socialFromHome = true;
            if (OnSocialFriends)
                OnSocialFriends(false);
        },
        ShopGlyph(StoreGlyph::Friends), -1);
    // AddHomeShortcut names the artwork node after the caption, which is what makes this lookup
    // work. Changing the caption in one place alone would silently drop the blue tint.
    if (auto* art = friends.Object().FindChild("Amigos"))
        if (auto* raw = art->GetComponent<engine::RawImage>())
            raw->SetColor({ 0.45f, 0.87f, 1.0f, 1.0f });
    AddHomeShortcut(
        "Rankings", 4, [this] { OpenHomeProgression("rankings"); }, NavigationArt(), 2);
    AddHomeShortcut(
        "Títulos", 5, [this] { OpenHomeProgression("titles"); }, NavigationArt(), 3);
    // The badges are children of their shortcut buttons. At x 233 and 66 wide they end at 299,
    // inside the 312-pixel button.
    missionBadge = &HomeBadge(missions.Object(), 233, 10, MissionGold, SurfaceDark);
    mailboxBadge = &HomeBadge(mail.Object(), 233, 10, { 0.62f, 0.13f, 0.24f, 1.0f }, White);

    // Bottom navigation.
    homeNavigation = &Node("Main navigation", *menu);
    Position(*homeNavigation, 0, HomeNavigationTop, 1080, 140);
    RoundedSurface(*homeNavigation, "Navigation border", 30, 0, 1020, 128, SurfaceEdge);
    RoundedSurface(*homeNavigation, "Navigation background", 32, 2, 1016, 124, { 0.027f, 0.052f, 0.086f, 1.0f });
    AddHomeTab(HomeTab::Play, "INÍCIO", [this] { Raise(OnMenu); });
    AddHomeTab(HomeTab::Modes, "MODOS", [this] {
        Raise(OnMenu);
        ShowModes();
    });
    // The collection gallery opens from here once it exists; until then the tab leads home.
    AddHomeTab(HomeTab::Collection, "COLEÇÃO", [this] { Raise(OnMenu); });
    AddHomeTab(HomeTab::Shop, "LOJA", [this] { OpenHomePlatformTab(HomeTab::Shop, OnShop); });
    AddHomeTab(HomeTab::Profile, "CONTA", [this] { OpenHomePlatformTab(HomeTab::Profile, OnAccount); });

    RefreshHomeCampaign();
}

// Creates one cell of the shortcut grid. A negative atlasIndex means the artwork is a picture of
// its own and is shown whole; zero or more picks a cell of the shared navigation sheet.
engine::Button& GameHud::AddHomeShortcut(const std::string& caption, int index, std::function<void()> open,
    std::shared_ptr<engine::Texture> artwork, int atlasIndex)
{
    // Three columns, filled row by row. Index 4 gives column 1, row 1, so x = 54 + 330 = 384 and y
    // = 1126 + 196 = 1322. Both steps leave 18 pixels between the 312 by 178 buttons.
    const float x = 54.0f + 330.0f * float(index % 3);
    const float y = 1126.0f + 196.0f * float(index / 3);
    auto& button = CommandButton(*homeActions, "", x, y, 312, 178, std::move(open), 28);
    button.Object().SetName(caption);
    auto& art = EquipmentArt(button.Object(), artwork, caption, 98.5f, 9, 111, 111);
    if (atlasIndex >= 0)
        art.SetUvRect(NavigationCrop(atlasIndex));
    Label(button.Object(), caption, 0, 118, 308, 47, 31, White, TextAnchor::MiddleCenter, false);
    return button;
}

// Returns the text and not the plate. SetHomeBadge finds the plate as the text's parent, so the
// label must stay a direct child of it.
engine::Text& GameHud::HomeBadge(engine::GameObject& parent, float x, float y, glm::vec4 fill, glm::vec4 textColor)
{
    auto& plate = RoundedSurface(parent, "Recompensas para resgatar", x, y, 66, 49, fill);
    auto& text = Label(plate.Object(), "", 0, 0, 66, 49, 27, textColor, TextAnchor::MiddleCenter, false);
    plate.Object().SetActive(false);
    return text;
}

// Writes the count and shows or hides the plate. With the plus, 5 reads "5+"; without it, "5"; 100
// reads "99+" either way.
void GameHud::SetHomeBadge(engine::Text* badge, int count, bool alwaysAppendPlus)
{
    // A count that arrives before the home screen is built is dropped here, not stored, so it has
    // to be sent again afterwards.
    if (!badge)
        return;
    // "99+" already says "more"; a second plus would read "99++".
    std::string text = count >= 100 ? "99+" : std::to_string(count);
    if (alwaysAppendPlus && count < 100)
        text += "+";
    badge->SetText(text);
    // Zero and negative counts hide the whole plate, so the "0" or "0+" just written is not seen.
    if (auto* plate = badge->Object().Parent())
        plate->SetActive(count > 0);
}

void GameHud::SetMailNotification(int count) { SetHomeBadge(mailboxBadge, count, true); }

void GameHud::SetMissionNotification(int count) { SetHomeBadge(missionBadge, count, false); }

// A separate flag records the attempt, so a load that returned null is not repeated on each call.
// Callers may therefore receive null.
std::shared_ptr<engine::Texture2D> GameHud::NavigationArt()
{
    if (!navigationArtLoaded) {
        navigationArt = engine::Texture2D::Load("Brand/VexoNavigation");
        navigationArtLoaded = true;
    }
    return navigationArt;
}

// Turns a cell number, counted row by row from 0 to 8, into a crop around that cell's centre.
// Index 4 is column 1, row 1: 0.498 - 0.151 = 0.347 and 0.514 - 0.151 = 0.363, with sides of
// 0.302.
glm::vec4 GameHud::NavigationCrop(int index)
{
    static constexpr std::array<float, 3> U { 0.179f, 0.498f, 0.817f };
    // The values fall as the row number rises, so row 0 lies at the high end of the vertical
    // texture coordinate.
    static constexpr std::array<float, 3> V { 0.827f, 0.514f, 0.2f };
    // Keeps an index outside the sheet from reading past the two tables; it gets the first or last
    // cell instead.
    const int i = std::clamp(index, 0, 8);
    constexpr float Cell = 0.302f;
    return { U[size_t(i % 3)] - Cell * 0.5f, V[size_t(i / 3)] - Cell * 0.5f, Cell, Cell };
}

// The tab's enum value decides its place in the bar, its icon and its slot in the four arrays.
// Value 2 sits at x = 40 + 400 = 440 and uses cell 6. Reordering the enum therefore moves tabs and
// changes their icons.
void GameHud::AddHomeTab(HomeTab tab, const std::string& caption, std::function<void()> action)
{
    const int t = int(tab);
    auto& button
        = SurfaceButton(*homeNavigation, "", 40.0f + 200.0f * float(t), 8, 200, 111, std::move(action), 28, false);
    button.Object().SetName(caption);
    auto& marker = ImageAt(button.Object(), "Selected tab", 66, 3, 68, 4, { 0.35f, 0.87f, 0.88f, 1.0f });
    auto& icon = EquipmentArt(button.Object(), NavigationArt(), "Tab icon", 61, 7, 78, 78);
    // The shortcuts take cells 0 to 3 of the same sheet, so the tab icons start at 4.
    icon.SetUvRect(NavigationCrop(t + 4));
    icon.SetRaycastTarget(false);
    auto& label = Label(button.Object(), caption, 0, 75, 200, 35, 26, White, TextAnchor::MiddleCenter, false);
    homeTabs[size_t(t)] = &button;
    homeTabIcons[size_t(t)] = &icon;
    homeTabLabels[size_t(t)] = &label;
    homeTabMarkers[size_t(t)] = &marker;
}

// One bar serves all the screens: it is moved under the given screen, then repainted. A selected
// value that matches no tab leaves them all unlit.
void GameHud::ShowHomeNavigation(engine::GameObject* screen, int selected)
{
    if (!homeNavigation || !screen)
        return;
    homeNavigation->SetActive(!accountRequired);
    homeNavigation->SetParent(screen, false);
    // Read after the reparenting, so the count includes the bar itself and size - 1 is the last
    // place, in front of the screen's other children.
    homeNavigation->SetSiblingIndex(screen->Children().size() - 1);
    for (size_t i = 0; i < homeTabs.size(); ++i) {
        const bool on = int(i) == selected;
        // An unselected tab gets a fully transparent background, letting the bar's own surface
        // show through.
        if (auto* image = homeTabs[i] ? homeTabs[i]->Object().GetComponent<engine::UiImage>() : nullptr)
            image->SetColor(on ? glm::vec4(0.1f, 0.25f, 0.33f, 1.0f) : glm::vec4(0.0f));
        if (homeTabMarkers[i])
            homeTabMarkers[i]->Object().SetActive(on);
        if (homeTabIcons[i])
            homeTabIcons[i]->SetColor(on ? White : glm::vec4(0.78f, 0.82f, 0.88f, 1.0f));
        if (homeTabLabels[i])
            homeTabLabels[i]->SetColor(White);
    }
}

// Returns to the menu first and opens the platform screen second, so the screen just opened is the
// one left standing. The bar follows only if that screen really became active; otherwise it stays
// where the menu put it.
void GameHud::OpenHomePlatformTab(HomeTab tab, const std::function<void()>& open)
{
    Raise(OnMenu);
    Raise(open);
    if (platformScreen && platformScreen->ActiveSelf())
        ShowHomeNavigation(platformScreen, int(tab));
}

void GameHud::OpenHomeProgression(const std::string& section)
{
    progressionFromHome = true;
    if (OnProgression)
        OnProgression(section);
}

// Scales the art to fit wholly inside the box, keeping its proportions, and centres it. A 1000 by
// 1000 texture in a 480 by 305 box gets s = 0.305, so it is drawn 305 by 305 and shifted right by
// 87.5.
void GameHud::FitPreviewArt(
    engine::RawImage& art, const engine::Texture& texture, float x, float y, float width, float height)
{
    // At least 1, so a texture reporting zero size cannot cause a division by zero.
    const float tw = float(std::max(1, texture.Width()));
    const float th = float(std::max(1, texture.Height()));
    const float s = std::min(width / tw, height / th);
    Position(art.Object(), (width - s * tw) / 2.0f + x, (height - s * th) / 2.0f + y, s * tw, s * th);
}

// The stage after the last cleared one, held within the campaign: with 30 stages, 7 cleared gives
// 8 and 30 cleared gives 30 again. RefreshHomeCampaign repeats this sum for the button's caption,
// so the two must agree, including on the stage count used without rules.
int GameHud::HomeCampaignStage() const
{
    const int max = campaignRules ? campaignRules->maxStages : 100;
    return std::clamp(clearedStage + 1, 1, std::max(1, max));
}

// Returns a copy, so a caller's rules stay unchanged if campaignRules is replaced meanwhile.
CampaignRules GameHud::RulesOrDefault() const { return campaignRules ? *campaignRules : CampaignRules {}; }

// The first matching test wins, so a boss stage is described as a boss whatever the later tests
// would say. Plain block breaking is what remains.
std::string GameHud::StageObjective(int stage, const CampaignRules& rules)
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

// Rewrites the card from clearedStage and the current rules. It can be called repeatedly, and does
// nothing before the card exists.
void GameHud::RefreshHomeCampaign()
{
    if (!homePlay)
        return;
    const CampaignRules rules = RulesOrDefault();
    // At least 1, which keeps the clamp's limits in order and the progress division away from
    // zero.
    const int max = std::max(1, rules.maxStages);
    const int stage = std::clamp(clearedStage + 1, 1, max);
    const int layout = rules.layoutVersion;

    const CampaignBoss& collection = CampaignRun::CollectionForStage(stage, rules.bossEvery, layout);
    const ArenaTheme& theme = ArenaCatalog::Get(collection.Arena);
    SetArt(*homeArena, engine::Texture2D::Load(theme.ArtworkPath()));

    // The boss stage of the world being played can lie past the campaign's end. With 25 stages and
    // a boss at 30, bossBeyond is true and the art, caption and name are all left blank.
    const int b = CampaignLayout::BossStage(CampaignLayout::World(stage, layout), layout);
    const CampaignBoss* boss = &collection;
    const bool bossBeyond = b > max;
    if (bossBeyond) {
        SetArt(*homeBoss, nullptr);
        // Forgetting the last artwork makes the next reachable boss load its picture again, even
        // if it is the same one.
        shownBoss.clear();
    } else if (std::string(boss->Artwork) != shownBoss) {
        // Recorded before loading, so a missing picture is not requested again until the boss
        // changes. The image is then hidden by the texture test below.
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

    const bool done = clearedStage >= max;
    homeProgressLabel->SetText(done ? "Campanha concluída" : "Progresso da campanha");
    homeProgress->SetText(fmt::format("{} / {}", std::clamp(clearedStage, 0, max), max));
    // The filled share of the track: 15 of 60 stages cleared is 0.25 of HomeProgressWidth. The
    // clamp covers a clearedStage below zero or beyond the maximum.
    const float fill = std::clamp(float(clearedStage) / float(max), 0.0f, 1.0f) * HomeProgressWidth;
    Position(homeProgressFill->Object(), 0, 0, fill, 7);
    homeProgressFill->Object().SetActive(fill > 0.0f);
    homePlayLabel->SetText(fmt::format("{} fase {:02}   ›", done ? "Rejogar" : "Jogar", stage));
}
