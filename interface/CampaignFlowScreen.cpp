/*
 * Drives the steps between two campaign stages through three overlays built once by Construct: the
 * victory panel, the preparation of the next stage and the sliding change of boards. For a cleared
 * stage, SetCampaignReward has to come first, because it wipes the tiles, coin line and video
 * offer and stores the text that ShowCampaignVictory reads. Button presses leave through the
 * callbacks in on; the chosen bonuses stay here until BeginPreparedPhase hands them over with the
 * stage number. The two reward strips share one clock and one reduced-motion flag, which
 * AnimateRewardIcons refreshes before it poses the icons.
 */
#include "interface/CampaignFlowScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/InterfaceArt.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignProgress.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ResponsiveLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using engine::TextAnchor;
using hudwidgets::CaptionOf;
using hudwidgets::SetArt;

namespace {

// Height of the frame that all positions here are given in; LayoutCampaignVictory uses it to
// centre the card vertically.
constexpr float ReferenceHeight = 1920.0f;
// The order has to match the amounts array in SetRewardIcons, since one index picks the name,
// colour, icon and amount. The names serve both as node names and as the captions on the tiles.
constexpr std::array<const char*, 3> TileNames { "MOEDAS", "DIAMANTES", "XP" };
constexpr std::array<glm::vec4, 3> TileColors {
    glm::vec4 { 1.0f, 0.78f, 0.39f, 1.0f },
    glm::vec4 { 0.48f, 0.88f, 1.0f, 1.0f },
    glm::vec4 { 0.77f, 0.69f, 1.0f, 1.0f },
};

// "N0" for pt-BR: thousands separated by dots.
std::string Thousands(int value)
{
    // Grouping counts the digits still to come, so the first group may be short: for 12345 the dot
    // goes in at i = 2, where three digits remain, giving "12.345". The sign is added last and so
    // never counts as a digit.
    std::string digits = std::to_string(std::abs(value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// Text that is too tall for its box is cut off instead of running over the row below.
void Cut(engine::Text& text) { text.SetVerticalOverflow(engine::VerticalWrapMode::Truncate); }

} // namespace

// Only references are kept, so the four objects must outlive this screen. No widget exists until
// Construct has run.
CampaignFlowScreen::CampaignFlowScreen(HudToolkit& ui, HudCallbacks& on, ModesScreen& modes, MatchHud& match)
    : ui(ui)
    , on(on)
    , modes(modes)
    , match(match)
{
}

// Run once, before any method that shows or fills a panel, since most of those use the widget
// pointers unchecked. The button handlers capture this, so the screen must stay at the same
// address for as long as the buttons can be pressed.
void CampaignFlowScreen::Construct()
{
    // Victory panel.
    campaignAdvance = &ui.Overlay("Campaign victory prompt", 0.52f);
    victoryPanel = &ui.ResultSurface(*campaignAdvance, "Victory panel", 78, 471, 924, 978);
    // The surface has an outer card around the inner panel. Both are kept because
    // LayoutCampaignVictory has to resize them together.
    victoryCard = &victoryPanel->Transform().Parent()->Object();
    engine::GameObject& panel = *victoryPanel;
    engine::UiImage& artwork
        = ui.RoundedSurface(panel, "Victory artwork", 19, 18, 880, 325, HudToolkit::SurfaceSecondary);
    // Clips the arena picture and its shades to the artwork box.
    artwork.Object().AddComponent<engine::RectMask2D>();
    engine::GameObject& artNode = HudToolkit::Node("Arena artwork", artwork.Object());
    HudToolkit::Position(artNode, 0, 0, 880, 325);
    victoryArena = &artNode.AddComponent<engine::RawImage>();
    // Shows a full-width band of the artwork, from 31 to 71 percent of its height.
    victoryArena->SetUvRect({ 0.0f, 0.31f, 1.0f, 0.4f });
    victoryArena->SetColor({ 0.5f, 0.58f, 0.69f, 1.0f });
    victoryArena->SetRaycastTarget(false);
    ui.ImageAt(artwork.Object(), "Artwork shade", 0, 0, 880, 325, { 0.024f, 0.039f, 0.073f, 0.6f });
    engine::GameObject& fadeNode = HudToolkit::Node("Artwork lower shade", artwork.Object());
    HudToolkit::Position(fadeNode, 0, 166, 880, 159);
    auto& fade = fadeNode.AddComponent<engine::RawImage>();
    fade.SetTexture(InterfaceArt::CampaignFade());
    fade.SetRaycastTarget(false);

    advanceEdge = &ui.ImageAt(panel, "Arena accent", 54, 30, 810, 4, HudToolkit::White);
    advancePhase
        = &ui.Label(panel, "", 46, 55, 826, 45, 29, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, true);
    advanceTitle = &ui.Label(panel, "", 35, 108, 848, 85, 62, HudToolkit::White, TextAnchor::MiddleCenter, true);
    Cut(*advanceTitle);
    // The strip ends at y 338 (218 plus its height of 120), just above 352, where
    // LayoutCampaignVictory starts stacking. The strip itself is never moved, so its space stays
    // reserved when no tile shows.
    stageRewardIcons = BuildRewardIcons(panel, 45, 218, 828);
    // From the coin line down, the positions given here are provisional, except that x and width
    // of some rows happen to stay the same: LayoutCampaignVictory places these widgets anew each
    // time the panel is shown.
    stageCoins
        = &ui.Label(panel, "", 46, 347, 826, 66, 27, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, true);
    stageCoins->SetResizeTextForBestFit(true);
    stageCoins->SetResizeTextMinSize(20);
    Cut(*stageCoins);
    advancePrompt = &ui.Label(panel, "", 46, 423, 826, 58, 39, HudToolkit::White, TextAnchor::MiddleCenter, true);
    advanceDetails
        = &ui.Label(panel, "", 52, 492, 814, 138, 30, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, true);
    Cut(*advanceDetails);
    victoryDivider = &ui.ImageAt(panel, "Action divider", 45, 633, 828, 2, HudToolkit::SurfaceEdge);
    stageVideo = &ui.SurfaceButton(
        panel, "VER VÍDEO", 60, 651, 798, 68, [this] { HudToolkit::Raise(on.OnCampaignRewardVideo); }, 26, false);
    stageVideoLabel = CaptionOf(*stageVideo);
    // Hidden until SetStageCoins receives an offer; the layout reads this active flag to decide
    // whether the button takes up space.
    stageVideo->Object().SetActive(false);
    advanceAccept = &ui.CommandPrimaryButton(
        panel, "Próxima fase   ›", 60, 740, 798, 108, [this] { HudToolkit::Raise(on.OnCampaignNext); }, 38);
    advanceHome = &ui.SurfaceButton(
        panel, "VOLTAR AO INÍCIO", 60, 869, 798, 73, [this] { HudToolkit::Raise(on.OnMenu); }, 29, false);

    // Preparation.
    campaignPrepare = &ui.Overlay("Next phase preparation", 0.39f);
    engine::GameObject& prepare = ui.ResultSurface(*campaignPrepare, "Preparation panel", 117, 607, 846, 736);
    prepareEdge = &ui.ImageAt(prepare, "Arena accent", 92, 24, 656, 3, HudToolkit::White);
    prepareTitle = &ui.Label(prepare, "", 30, 34, 780, 85, 52, HudToolkit::White, TextAnchor::MiddleCenter, true);
    prepareHeading = &ui.Label(prepare, "", 36, 124, 768, 52, 29, HudToolkit::White, TextAnchor::MiddleCenter, true);
    // Three buttons to a row, at x 42, 296 and 550, with rows at y 195 and 300. The second row
    // ends at 393, so six choices fit above the hint at 409; a seventh would start at 405 and
    // overlap it.
    for (size_t i = 0; i < CampaignProgress::Choices.size(); ++i) {
        const PreparationBonus bonus = CampaignProgress::Choices[i];
        // The handler copies the bonus, because the loop variable is gone by the time the button
        // is pressed.
        auto& button = ui.SurfaceButton(
            prepare, "BÔNUS", 42.0f + 254.0f * float(i % 3), 195.0f + 105.0f * float(i / 3), 242, 93,
            [this, bonus] { ChoosePreparedBonus(bonus); }, 23, false);
        modes.AddPreparationArt(button, bonus);
        prepareChoices.push_back(&button);
    }
    prepareHint = &ui.Label(prepare, "", 35, 409, 770, 68, 25, HudToolkit::White, TextAnchor::MiddleCenter, true);
    prepareShop = &ui.SurfaceButton(
        prepare, "VER PASSE  ›", 52, 495, 205, 63, [this] { HudToolkit::Raise(on.OnShop); }, 19, false);
    prepareBackHome = &ui.CommandButton(
        prepare, "←  Voltar", 556, 486, 232, 86, [this] { HudToolkit::Raise(on.OnMenu); }, 27);
    prepareStart = &ui.CommandPrimaryButton(
        prepare, "Iniciar fase   ›", 77, 592, 686, 101, [this] { BeginPreparedPhase(); }, 33);

    // Slide.
    campaignSlide = &ui.Overlay("Campaign vertical scroll", 0.0f);
    // The mask on the viewport hides whatever part of either board lies outside the court, which
    // is what lets the boards wait above it or leave below it.
    courtViewport = &HudToolkit::Node("Court viewport", *campaignSlide);
    courtViewport->AddComponent<engine::RectMask2D>();
    for (auto [name, board] :
        { std::pair { "Departing phase", &departingBoard }, { "Arriving phase", &arrivingBoard } }) {
        engine::GameObject& node = HudToolkit::Node(name, *courtViewport);
        *board = &node.AddComponent<engine::RawImage>();
        (*board)->SetRaycastTarget(false);
    }

    // Leaves the three overlays inactive, so each one appears only through its own Show method.
    HideCampaignFlow();
}

// ---- Victory panel ------------------------------------------------------------------------------

void CampaignFlowScreen::ShowCampaignVictory(const CampaignRun& run)
{
    // The picture and accent come from the arena the match HUD currently reports, so that must
    // still be the arena of the cleared stage.
    const ArenaTheme& theme = ArenaCatalog::Get(match.CourtArena());
    campaignAccent = theme.Accent;
    SetArt(*victoryArena, engine::Texture2D::Load(theme.ArtworkPath()));
    advanceEdge->SetColor(campaignAccent);
    // Moves the title 35 percent of the way from white to the accent, which tints it while keeping
    // it light.
    advanceTitle->SetColor(HudToolkit::White + (campaignAccent - HudToolkit::White) * 0.35f);

    const int stage = run.Stage();
    const int max = run.Rules().maxStages;
    advancePhase->SetText(fmt::format("CAMPANHA   /   FASE {:02}", stage));
    // A boss win takes precedence over the end of the campaign: if the last stage is a boss, the
    // title names the boss and only the prompt below says that the campaign is complete.
    advanceTitle->SetText(run.IsBoss() ? "CHEFE DERROTADO" : stage < max ? "FASE CONCLUÍDA" : "CAMPANHA CONCLUÍDA");
    advancePrompt->SetText(stage < max ? fmt::format("A seguir · Fase {:02}", stage + 1) : "Campanha completa");
    // The reward text is copied into the label here, so a later SetCampaignReward does not change
    // a panel that is already open.
    advanceDetails->SetText(
        (run.IsPixelCircuit() ? std::string("100% dos dados salvos\n") : std::string()) + campaignReward);
    // After the last stage there is no next one to start, so only the home button remains.
    advanceAccept->Object().SetActive(stage < max);

    // Must follow the texts and active flags set above, because the layout skips empty lines and
    // hidden buttons.
    LayoutCampaignVictory();
    campaignAdvance->SetActive(true);
    HudToolkit::BringToTop(campaignAdvance);
}

// Call this before ShowStageRewardIcons and SetStageCoins for the same clear, or it erases what
// they set. Zeroing the strip also lets equal amounts on two clears in a row count as a change, so
// the tiles rise again.
void CampaignFlowScreen::SetCampaignReward(PreparationBonus bonus, const std::string& theme)
{
    // A new clear never shows the tiles, coin line or video offer of the one before.
    SetRewardIcons(stageRewardIcons, 0, 0, 0, clock, reduced);
    SetStageCoins("", 0, 0);
    campaignReward = bonus != PreparationBonus::None ? "+1 " + ModesScreen::BonusName(bonus, false) + " no estoque"
                                                     : std::string();
    // Each part is optional, and the line break is added only between two parts. With neither, the
    // text stays empty and adds nothing to the details.
    if (!theme.empty()) {
        if (!campaignReward.empty())
            campaignReward += "\n";
        campaignReward += "Conjunto liberado: " + theme;
    }
}

// An empty message removes the coin line from the layout. A multiplier above 1 wins over a flat
// bonus: with videoBonus 50 and multiplier 2 the button offers "x2 RECOMPENSA" and the 50 is not
// mentioned.
void CampaignFlowScreen::SetStageCoins(const std::string& message, int videoBonus, int multiplier)
{
    stageCoins->SetText(message);
    const bool video = videoBonus > 0 || multiplier > 1;
    stageVideo->Object().SetActive(video);
    if (video)
        stageVideoLabel->SetText(multiplier > 1 ? fmt::format("VER VÍDEO  /  x{} RECOMPENSA", multiplier)
                                                : fmt::format("VER VÍDEO  /  +{} MOEDAS", videoBonus));
    // The line or the button may have appeared or gone, so an open panel is stacked again at once.
    // A closed one is laid out by ShowCampaignVictory.
    if (campaignAdvance->ActiveSelf())
        LayoutCampaignVictory();
}

void CampaignFlowScreen::ShowStageRewardIcons(int coins, int diamonds, int xp)
{
    SetRewardIcons(stageRewardIcons, coins, diamonds, xp, clock, reduced);
}

std::string CampaignFlowScreen::StageCoinsText() const { return stageCoins ? stageCoins->Value() : std::string(); }

bool CampaignFlowScreen::StageVideoShown() const { return stageVideo && stageVideo->Object().ActiveSelf(); }

bool CampaignFlowScreen::CampaignVictoryVisible() const
{
    // Also requires every parent to be active, unlike CampaignPreparationOpen, which looks only at
    // the overlay's own flag.
    return campaignAdvance && campaignAdvance->ActiveInHierarchy();
}

std::array<engine::GameObject*, 8> CampaignFlowScreen::VictoryStack() const
{
    // Widgets not built yet give null. Hidden ones are still returned, so callers have to check
    // whether an entry is active.
    const auto object = [](const auto* widget) { return widget ? &widget->Object() : nullptr; };
    return { object(advanceTitle), stageRewardIcons.row, object(stageCoins), object(advancePrompt),
        object(advanceDetails), object(stageVideo), object(advanceAccept), object(advanceHome) };
}

void CampaignFlowScreen::LayoutCampaignVictory()
{
    // Stacks the visible rows with a running y and then fits the card to the total. With
    // everything shown, y goes 352, 418, 492, 598, 622, 720, 870 and ends at 1016; with only
    // prompt and home button it ends at 596.
    float y = 352.0f;
    const bool coins = !stageCoins->Value().empty();
    stageCoins->Object().SetActive(coins);
    if (coins) {
        HudToolkit::Position(stageCoins->Object(), 46, 352, 826, 58);
        y = 418.0f;
    }
    HudToolkit::Position(advancePrompt->Object(), 46, y, 826, 66);
    y += 74.0f;
    const bool details = !advanceDetails->Value().empty();
    advanceDetails->Object().SetActive(details);
    if (details) {
        HudToolkit::Position(advanceDetails->Object(), 52, y, 814, 96);
        y += 106.0f;
    }
    HudToolkit::Position(victoryDivider->Object(), 45, y, 828, 2);
    y += 24.0f;
    if (stageVideo->Object().ActiveSelf()) {
        HudToolkit::Position(stageVideo->Object(), 42, y, 834, 82);
        y += 98.0f;
    }
    if (advanceAccept->Object().ActiveSelf()) {
        HudToolkit::Position(advanceAccept->Object(), 42, y, 834, 132);
        y += 150.0f;
    }
    HudToolkit::Position(advanceHome->Object(), 42, y, 834, 106);
    // Covers the home button's 106 units and leaves 40 below it.
    y += 146.0f;
    // Centres the card in the reference frame: a height of 1016 puts its top at (1920 - 1016) / 2
    // = 452. The inner panel is then inset by 3 units on each side.
    HudToolkit::Position(*victoryCard, 78, (ReferenceHeight - y) / 2.0f, 924, y);
    if (victoryPanel != victoryCard)
        HudToolkit::Position(*victoryPanel, 3, 3, 918, y - 6);
}

// ---- Preparation --------------------------------------------------------------------------------

void CampaignFlowScreen::ShowCampaignPreparation(const CampaignRun& run, bool fromHome)
{
    // The stage facts are copied because the bonus choice and the launch happen later, when the
    // run is no longer at hand.
    preparedStage = run.Stage();
    preparedBoss = run.IsBoss();
    preparedOpeningUsesEnergy = run.OpeningAttackUsesEnergy();
    campaignAccent = ArenaCatalog::Get(match.CourtArena()).Accent;
    prepareTitle->SetColor(campaignAccent);
    prepareEdge->SetColor(campaignAccent);

    // A stage can match several kinds but gets one suffix, and the first match wins, with boss
    // ahead of the rest. Stage 7 as a boss reads "FASE 07  /  CHEFE".
    std::string kind;
    if (run.IsBoss())
        kind = "  /  CHEFE";
    else if (run.IsNexusStage())
        kind = "  /  NÚCLEO";
    else if (run.IsOrbitStage())
        kind = "  /  PLANETAS";
    else if (run.IsPixelCircuit())
        kind = "  /  RESGATE DE DADOS";
    else if (run.IsReactorEscape())
        kind = "  /  FUGA DO REATOR";
    prepareTitle->SetText(fmt::format("FASE {:02}", preparedStage) + kind);

    // Has to be cleared before the busy call below, which refreshes the buttons, the counter and
    // the hint from this value.
    preparedBonus = PreparationBonus::None;
    prepareBackHome->Object().SetActive(fromHome);
    SetCampaignPreparationBusy(false);
    // Empties the match countdown, if there is one, so that no old number stays on the HUD.
    if (engine::Text* countdown = match.CountdownLabel())
        countdown->SetText("");
    campaignPrepare->SetActive(true);
    HudToolkit::BringToTop(campaignPrepare);
}

void CampaignFlowScreen::SetCampaignPreparationBusy(bool busy)
{
    prepareShop->SetInteractable(!busy);
    prepareBackHome->SetInteractable(!busy);
    prepareStart->SetInteractable(!busy);
    // Refreshing comes before the busy branch because it rewrites the hint and updates the bonus
    // buttons; done afterwards, it would replace the "Confirmando" text. With busy false it brings
    // the normal hint back.
    RefreshPreparedBonuses();
    if (busy) {
        for (engine::Button* button : prepareChoices)
            button->SetInteractable(false);
        prepareHint->SetText("Confirmando os bônus…");
    }
}

void CampaignFlowScreen::ChoosePreparedBonus(PreparationBonus bonus)
{
    // The toggled set goes through the stage filter before it is stored, so preparedBonus holds
    // only what the filter lets through for this boss state and opening attack.
    preparedBonus = CampaignProgress::FilterStageBonuses(
        modes.ToggleBonus(preparedBonus, bonus), preparedBoss, preparedOpeningUsesEnergy);
    RefreshPreparedBonuses();
}

void CampaignFlowScreen::RefreshPreparedBonuses()
{
    modes.RefreshBonusButtons(prepareChoices, preparedBonus, preparedBoss, preparedOpeningUsesEnergy);
    prepareHeading->SetText(fmt::format("Bônus da fase  ·  {}/2", CampaignProgress::SelectedCount(preparedBonus)));
    prepareHint->SetText(ModesScreen::BonusSummary(preparedBonus, preparedOpeningUsesEnergy));
}

void CampaignFlowScreen::BeginPreparedPhase()
{
    // While busy, the start button is not interactable, so a second call does nothing. This method
    // neither sets busy nor closes the overlay; that is left to whoever handles OnCampaign.
    if (!CampaignPreparationOpen() || !prepareStart->Interactable())
        return;
    if (on.OnCampaign)
        on.OnCampaign(preparedStage, preparedBonus);
}

bool CampaignFlowScreen::CampaignPreparationOpen() const { return campaignPrepare && campaignPrepare->ActiveSelf(); }

void CampaignFlowScreen::PreparationMessage(const std::string& message)
{
    // An empty message keeps the current hint. Any refresh overwrites the message, so send it
    // after SetCampaignPreparationBusy(false), not before.
    if (!message.empty())
        prepareHint->SetText(message);
}

// ---- Slide --------------------------------------------------------------------------------------

void CampaignFlowScreen::ShowCampaignSlide(
    std::shared_ptr<engine::Texture> previous, std::shared_ptr<engine::Texture> next, engine::RectFloat crop)
{
    // The crop is in fractions of the screen and serves twice: as the part of each texture to show
    // and as the place of the viewport. Both textures are therefore expected to cover the whole
    // screen.
    slideCrop = crop;
    const glm::vec4 uv { crop.X, crop.Y, crop.Width, crop.Height };
    departingBoard->SetTexture(std::move(previous));
    departingBoard->SetUvRect(uv);
    arrivingBoard->SetTexture(std::move(next));
    arrivingBoard->SetUvRect(uv);
    campaignSlide->SetActive(true);
    HudToolkit::BringToTop(campaignSlide);
    // Sets the starting pose at once, so the boards do not appear where an earlier slide left
    // them.
    UpdateCampaignSlide(0.0f);
}

void CampaignFlowScreen::UpdateCampaignSlide(float progress)
{
    // The fit and the screen size are read on each call, so the court stays aligned if the window
    // changes size during the slide.
    const ResponsiveLayout::Fit fit = ResponsiveLayout::Current();
    const float sw = float(std::max(1, engine::Screen::Width()));
    const float sh = float(std::max(1, engine::Screen::Height()));
    // Avoids dividing by zero when the layout has no usable scale.
    const float scale = fit.Scale > 0.0f ? fit.Scale : 1.0f;
    const engine::RectFloat& c = slideCrop;
    const float w = c.Width * sw / scale;
    const float h = c.Height * sh / scale;
    // Crops run from the bottom-left as the textures do; the reference frame runs downward.
    const float x = (c.X * sw - fit.Content.X) / scale;
    // Flips the vertical axis by measuring from the top of the content down to the top of the
    // crop. With scale 1, content from 0 to 1920, a 1920-pixel screen, crop Y 0.25 and height 0.5,
    // this gives 1920 - 1440 = 480.
    const float y = (fit.Content.Y + fit.Content.Height - (c.Y + c.Height) * sh) / scale;
    HudToolkit::Position(*courtViewport, x, y, w, h);
    // Both boards move by the same amount, so the lower edge of the arriving one always meets the
    // upper edge of the departing one. With h = 960 and progress 0.25 they sit at 240 and -720.
    // Progress is not clamped: 0 is the old board in place, 1 the new one.
    HudToolkit::Position(departingBoard->Object(), 0, h * progress, w, h);
    HudToolkit::Position(arrivingBoard->Object(), 0, (progress - 1.0f) * h, w, h);
}

void CampaignFlowScreen::EndCampaignSlide()
{
    if (campaignSlide)
        campaignSlide->SetActive(false);
    // Drops this screen's references to the board textures, so it does not keep them in memory
    // after the slide.
    if (departingBoard)
        departingBoard->SetTexture(nullptr);
    if (arrivingBoard)
        arrivingBoard->SetTexture(nullptr);
}

bool CampaignFlowScreen::CampaignSlideOpen() const { return campaignSlide && campaignSlide->ActiveSelf(); }

// ---- Common -------------------------------------------------------------------------------------

void CampaignFlowScreen::HideCampaignFlow()
{
    // This step and the ones below check their pointers, so the method can also run before
    // Construct or without a comparison hook.
    if (HideLoadoutComparison)
        HideLoadoutComparison();
    if (campaignAdvance)
        campaignAdvance->SetActive(false);
    if (campaignPrepare)
        campaignPrepare->SetActive(false);
    EndCampaignSlide();
}

CampaignFlowScreen::RewardIcons CampaignFlowScreen::BuildRewardIcons(
    engine::GameObject& parent, float x, float y, float width)
{
    RewardIcons strip;
    engine::GameObject& row = HudToolkit::Node("Confirmed rewards", parent);
    HudToolkit::Position(row, x, y, width, 120);
    row.AddComponent<engine::RectMask2D>();
    strip.row = &row;
    // Three tiles and two gaps of 10 fill the width: for 828 each tile is about 269.3 wide.
    const float a = (width - 20.0f) / 3.0f;
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec4 c = TileColors[i];
        engine::UiImage& tile
            = ui.RoundedSurface(row, TileNames[i], (a + 10.0f) * float(i), 0, a, 104, HudToolkit::SurfaceDark);
        strip.tiles[i] = &tile;
        ui.ImageAt(tile.Object(), "Reward accent", 10, 98, a - 20.0f, 3, c);
        engine::GameObject& iconNode = HudToolkit::Node("Reward icon", tile.Object());
        HudToolkit::Position(iconNode, 12, 20, 62, 62);
        strip.icons[i] = &iconNode.AddComponent<engine::RawImage>();
        strip.icons[i]->SetRaycastTarget(false);
        // The group sits on the icon alone, so the fade leaves the tile, the amount and the
        // caption fully visible.
        strip.iconAlpha[i] = &iconNode.AddComponent<engine::CanvasGroup>();
        std::shared_ptr<engine::Texture> texture;
        if (i == 0)
            texture = HudToolkit::PowerMedallion("Coin");
        else if (i == 1)
            texture = HudToolkit::PowerMedallion("Diamond");
        else
            texture = ui.ShopGlyph(StoreGlyph::Xp);
        SetArt(*strip.icons[i], texture);
        // Only the XP glyph is tinted with its tile colour; the coin and diamond medallions keep
        // their own.
        if (i == 2)
            strip.icons[i]->SetColor(c);
        engine::Text& amount
            = ui.Label(tile.Object(), "", 81, 8, a - 89.0f, 52, 36, HudToolkit::White, TextAnchor::MiddleLeft, true);
        // Long amounts shrink to size 18 at the least before any cutting applies.
        amount.SetResizeTextForBestFit(true);
        amount.SetResizeTextMinSize(18);
        Cut(amount);
        strip.quantities[i] = &amount;
        ui.Label(tile.Object(), TileNames[i], 81, 57, a - 89.0f, 32, 22, c, TextAnchor::MiddleLeft, false);
    }
    // A hidden row agrees with the zero amounts of a new strip. SetRewardIcons relies on this, as
    // it returns early for three zeros and would not hide the row.
    row.SetActive(false);
    return strip;
}

void CampaignFlowScreen::SetRewardIcons(RewardIcons& strip, int coins, int diamonds, int xp, float now, bool reduced)
{
    const std::array<int, 3> amounts { coins, diamonds, xp };
    // Unchanged amounts return here, so repeated calls neither restart the rise nor move the
    // tiles. A strip that has not been built is skipped without storing the amounts.
    if (!strip.row || amounts == strip.amounts)
        return;
    strip.amounts = amounts;
    // Zero and negative amounts count as absent, and with none left the whole row is hidden.
    const int n = int(std::count_if(amounts.begin(), amounts.end(), [](int v) { return v > 0; }));
    strip.row->SetActive(n > 0);
    if (n == 0)
        return;
    const float width = strip.row->GetComponent<engine::RectTransform>()
        ? strip.row->GetComponent<engine::RectTransform>()->SizeDelta().x
        : 0.0f;
    const float a = (width - 20.0f) / 3.0f;
    // Tiles keep their one-third width and the group is centred. With width 828 and two tiles, x
    // starts at about 139.7 and the second tile lands at about 419.
    float x = (width - a * float(n) - 10.0f * float(n - 1)) / 2.0f;
    for (size_t i = 0; i < 3; ++i) {
        const bool shown = amounts[i] > 0;
        strip.tiles[i]->Object().SetActive(shown);
        if (!shown)
            continue;
        HudToolkit::Position(strip.tiles[i]->Object(), x, 0, a, 104);
        strip.quantities[i]->SetText("+" + Thousands(amounts[i]));
        x += a + 10.0f;
    }
    // The rise is timed from the moment the amounts are set, not from when the panel opens, so
    // time spent hidden counts as elapsed. Sampling at 0 puts the icons in their starting pose
    // before the next frame.
    strip.shownAt = now;
    SampleRewardIcons(strip, 0.0f, reduced);
}

void CampaignFlowScreen::SampleRewardIcons(RewardIcons& strip, float elapsed, bool reduced)
{
    for (size_t i = 0; i < 3; ++i) {
        if (strip.amounts[i] <= 0 || !strip.icons[i])
            continue;
        // Each icon takes 0.4 s and starts 0.075 s after the one before, so all rest at 0.55 s.
        // The delay follows the tile's index, so XP waits 0.15 s even when it is alone.
        float p = reduced ? 1.0f : std::clamp((elapsed - 0.075f * float(i)) / 0.4f, 0.0f, 1.0f);
        // Ease-out: fast at first, slow at the end. For XP at 0.35 s, p = 0.5 and e = 0.875, which
        // puts the icon at y 23.6 with a horizontal scale of 0.96 and an alpha of 0.91.
        const float e = 1.0f - std::pow(1.0f - p, 3.0f);
        engine::GameObject& icon = strip.icons[i]->Object();
        HudToolkit::Position(icon, 12, 20 + 29.0f * (1.0f - e), 62, 62);
        if (auto* rect = icon.GetComponent<engine::RectTransform>())
            rect->SetLocalScale({ 0.65f + 0.35f * e, 1.0f });
        strip.iconAlpha[i]->SetAlpha(0.3f + 0.7f * e);
    }
}

void CampaignFlowScreen::AnimateRewardIcons(float now, bool reducedMotion)
{
    // Stored even when no strip is visible, because the next amounts set take their start time and
    // motion setting from here.
    clock = now;
    reduced = reducedMotion;
    if (stageRewardIcons.row && stageRewardIcons.row->ActiveInHierarchy())
        SampleRewardIcons(stageRewardIcons, now - stageRewardIcons.shownAt, reducedMotion);
    if (matchRewardIcons.row && matchRewardIcons.row->ActiveInHierarchy())
        SampleRewardIcons(matchRewardIcons, now - matchRewardIcons.shownAt, reducedMotion);
}

void CampaignFlowScreen::ConstructMatchRewardIcons(engine::GameObject& card)
{
    // Builds the strip only the first time; later calls keep the existing one, whatever card they
    // pass.
    if (!matchRewardIcons.row)
        matchRewardIcons = BuildRewardIcons(card, 40, 238, 880);
}

void CampaignFlowScreen::ShowMatchRewardIcons(int coins, int diamonds, int xp)
{
    SetRewardIcons(matchRewardIcons, coins, diamonds, xp, clock, reduced);
}
