// The match HUD: the scoreboard housing, header, score and the line under it, the campaign
// gauges, the serve countdown, the status line, the pause button, the pick-up badge, and the
// pause and result cards. Refresh drives it every frame from the match.
#include "interface/MatchHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/MatchHudModel.h"
#include "match/ArenaCatalog.h"
#include "match/MatchSimulation.h"
#include "match/campaign/PhasePower.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

// Hangs `node` under the bottom-centre of its parent, `gap` pixels below it.
void HangUnder(engine::GameObject& node, float gap, float w, float h)
{
    // The node must already carry a RectTransform, since the pointer is used unchecked. The anchor
    // is the parent's bottom centre and the pivot the node's top centre, so the node follows the
    // parent whenever it moves or resizes; y counts upward here, hence the negative gap.
    auto* rect = node.GetComponent<engine::RectTransform>();
    rect->SetAnchors({ 0.5f, 0.0f }, { 0.5f, 0.0f });
    rect->SetPivot({ 0.5f, 1.0f });
    rect->SetAnchoredPosition({ 0.0f, -gap });
    rect->SetSizeDelta({ w, h });
}

// Changes the width alone and keeps the height the image was built with. A negative width becomes
// 0, and a null image is ignored.
void SetWidth(engine::UiImage* image, float width)
{
    if (image)
        image->Rect().SetSizeDelta({ std::max(width, 0.0f), image->Rect().SizeDelta().y });
}

} // namespace

// Only stores the two references, so the toolkit and the callbacks must outlive this object. The
// button lambdas read the callbacks at click time, which lets them be assigned even after
// Construct.
MatchHud::MatchHud(HudToolkit& toolkit, HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

MatchHud::~MatchHud() = default;

// Until this has run, Refresh returns at once and ConfigureCourt merely remembers the arena. Many
// positions given here are placeholders that ApplyPixelDeck replaces each frame.
void MatchHud::Construct()
{
    playHud = &ui.Node("Match HUD", *ui.Reference());
    ui.Stretch(*playHud);
    // One group over the whole layer lets ShowPause switch touch blocking for the HUD in a single
    // call.
    matchControls = &playHud->AddComponent<engine::CanvasGroup>();

    arenaHeader = &ui.Label(*playHud, "NEXUS  /  CONTRA A MÁQUINA", 58, 168, 900, 35, 23, ArenaPresentation::Cyan,
        TextAnchor::UpperLeft, true);

    pauseButton = &ui.ButtonAt(
        *playHud, "", 0, 0, 158, 140, [this] { HudToolkit::Raise(on.OnPause); }, 29);
    pauseButton->Object().SetName("Pause match");
    {
        // The 158 x 140 button keeps a transparent graphic around a visible 92 x 78 face. The face
        // becomes the target graphic, because state tints on the transparent one would not show.
        auto* own = pauseButton->TargetGraphic();
        own->SetColor({ 0, 0, 0, 0 });
        auto& face
            = ui.RoundedSurface(pauseButton->Object(), "Inset pause face", 36, 31, 92, 78, HudToolkit::SurfaceDark);
        face.SetRaycastTarget(true);
        pauseButton->SetTargetGraphic(&face);
        ui.ImageAt(face.Object(), "Pause left bar", 32, 24, 10, 30, HudToolkit::White);
        ui.ImageAt(face.Object(), "Pause right bar", 50, 24, 10, 30, HudToolkit::White);
    }

    score = &ui.Label(*playHud, "00   :   00", 0, 218, 1080, 96, 77, HudToolkit::White, TextAnchor::MiddleCenter, true);
    // The player's digits get their own colour inside this single label, which needs rich text.
    score->SetSupportRichText(true);
    rally
        = &ui.Label(*playHud, "PRIMEIRO A 7", 0, 340, 1080, 32, 20, HudToolkit::Muted, TextAnchor::MiddleCenter, true);

    bossTrack = &ui.ImageAt(rally->Object(), "Boss energy track", 0, 0, 360, 10, { 0.24f, 0.11f, 0.19f, 1.0f });
    // The gauge is a child of the rally label, so it moves along when ApplyPixelDeck shifts that
    // line between its two layouts.
    HangUnder(bossTrack->Object(), 1.0f, 360, 10);
    bossFill = &ui.ImageAt(bossTrack->Object(), "Boss energy", 0, 0, 360, 10, { 1.0f, 0.35f, 0.48f, 1.0f });
    HudToolkit::SetShown(&bossTrack->Object(), false);

    reactorTrack = &ui.ImageAt(rally->Object(), "Reactor sector gauge", 0, 0, 236, 5, { 0.28f, 0.17f, 0.1f, 1.0f });
    HangUnder(reactorTrack->Object(), 2.0f, 236, 5);
    reactorFill = &ui.ImageAt(reactorTrack->Object(), "Completed sectors", 0, 0, 0, 5, { 0.12f, 0.92f, 1.0f, 1.0f });
    HudToolkit::SetShown(&reactorTrack->Object(), false);

    // Only the pixel-circuit branch of ApplyPixelDeck places this label. The track is its child,
    // so showing or hiding the label takes the gauge with it.
    dataSummary
        = &ui.Label(*playHud, "", 0, 0, 1080, 34, 25, { 0.69f, 0.97f, 1.0f, 1.0f }, TextAnchor::MiddleCenter, true);
    dataSummary->Object().SetName("Data rescue summary");
    dataTrack = &ui.ImageAt(dataSummary->Object(), "Data rescue track", 0, 0, 448, 13, { 0.16f, 0.34f, 0.41f, 1.0f });
    HangUnder(dataTrack->Object(), 2.0f, 448, 13);
    dataFill = &ui.ImageAt(dataTrack->Object(), "Data saved", 0, 0, 0, 13, { 0.12f, 0.92f, 1.0f, 1.0f });
    HudToolkit::SetShown(&dataSummary->Object(), false);

    countdown = &ui.Label(*playHud, "", 0, 790, 1080, 170, 105, HudToolkit::White, TextAnchor::MiddleCenter, false);
    status = &ui.Label(*playHud, "", 90, 960, 900, 80, 27, HudToolkit::White, TextAnchor::MiddleCenter, false);

    // Bottom controls: the visor contents made now, the visors themselves on the first layout.
    matchBottom = &ui.Node("Bottom controls", *playHud);
    // A full-width strip along the bottom of the design frame: 1920 - 335 puts its top at y =
    // 1585.
    ui.Position(*matchBottom, 0, ResponsiveLayout::DesignHeight - 335.0f, ResponsiveLayout::DesignWidth, 335.0f);
    campaignLives = &ui.Label(*matchBottom, "", 0, 0, 145, 33, 26, HudToolkit::White, TextAnchor::MiddleRight, true);
    // Every pip the layout can ever ask for is made once, up to MaxLifePips, so a change in lives
    // needs no new widgets. The names count from 1 while the array counts from 0.
    for (int i = 0; i < MatchControlsModel::MaxLifePips; ++i)
        lifePips[static_cast<size_t>(i)]
            = &ui.ImageAt(*matchBottom, "Life " + std::to_string(i + 1), 0, 0, 25, 14, { 0.96f, 0.33f, 0.48f, 1.0f });
    energy = &ui.Label(*matchBottom, "40 / 100", 0, 0, 281, 33, 24, HudToolkit::White, TextAnchor::MiddleRight, true);
    matchEnergyTrack = &ui.ImageAt(
        *matchBottom, "Energy track", 0, 0, MatchControlsModel::EnergyTrackWidth, 8, { 0.02f, 0.05f, 0.08f, 0.9f });
    energyFill = &ui.ImageAt(matchEnergyTrack->Object(), "Energy", 0, 0, 0, 8, ArenaPresentation::Cyan);

    // Ability buttons: transparent hit areas holding their icons.
    curveButton = &ui.ButtonAt(
        *playHud, "", 0, 0, 145, MatchControlsModel::AbilityHitHeight, [this] { HudToolkit::Raise(on.OnCurve); }, 24);
    curveButton->Object().SetName("Burst");
    curveButton->TargetGraphic()->SetColor({ 0, 0, 0, 0 });
    curveIcon = &ui.EquipmentArt(curveButton->Object(), ui.ShopGlyph(StoreGlyph::Burst), "Burst impulse", 0, 0, 69, 69);
    shieldButton = &ui.ButtonAt(
        *playHud, "", 0, 0, 145, MatchControlsModel::AbilityHitHeight, [this] { HudToolkit::Raise(on.OnShield); }, 24);
    shieldButton->Object().SetName("Escudo");
    shieldButton->TargetGraphic()->SetColor({ 0, 0, 0, 0 });
    shieldIcon = &ui.EquipmentArt(
        shieldButton->Object(), ui.PowerMedallion("ShieldReserve"), "Shield medallion", 0, 0, 69, 69);
    // Both icons must exist by now, as they are dereferenced here. The costs come from
    // MatchSimulation, so the price handed to the feedback cannot drift from the simulation's
    // constants.
    burstFeedback = BuildAbilityFeedback(*curveButton, *curveIcon, MatchSimulation::BurstCost);
    shieldFeedback = BuildAbilityFeedback(*shieldButton, *shieldIcon, MatchSimulation::ShieldCost);
    CancelAbilityClickOnDrag(*curveButton);
    CancelAbilityClickOnDrag(*shieldButton);

    // The swipe strip's surface; its contents come with the first layout.
    paddleLane = &ui.RoundedSurface(*playHud, "Paddle movement lane", 24, 0, MatchControlsModel::SwipeWidth,
        MatchControlsModel::SwipeHeight, { 0, 0, 0, 0 });

    // The badge node sits at the origin with no size, so the icon's position inside it is directly
    // a reference-pixel position in the HUD layer. UpdatePowerBadge relies on that.
    powerBadge = &ui.Node("Phase power pickup", *playHud);
    ui.Position(*powerBadge, 0, 0, 0, 0);
    {
        auto& iconNode = ui.Node("Power icon", *powerBadge);
        ui.Position(iconNode, 0, 0, 60, 60);
        powerIcon = &iconNode.AddComponent<engine::RawImage>();
        powerIcon->SetRaycastTarget(false);
    }
    HudToolkit::SetShown(powerBadge, false);
}

// ShowResult writes to the result labels unchecked, so it needs this to have run first. ShowPause
// and the weekly and duel result setters tolerate the cards not being there yet.
void MatchHud::ConstructCards()
{
    pause = &ui.Overlay("Pause", 0.36f);
    auto& card = ui.RoundedSurface(*pause, "Pause card", 72, 670, 936, 535, { 0.043f, 0.098f, 0.16f, 0.95f });
    ui.ImageAt(card.Object(), "Pause accent", 48, 0, 840, 3, ArenaPresentation::Cyan);
    pauseTitle = &ui.Label(*pause, "PARTIDA PAUSADA", 90, 700, 900, PauseTitleHeight, PauseTitleSize, HudToolkit::White,
        TextAnchor::MiddleCenter, false);
    pauseHint = &ui.Label(*pause, "A partida online continua. Sair conta como abandono.", 110, 815, 860, 60, 27,
        HudToolkit::White, TextAnchor::MiddleCenter, false);
    auto& help = ui.SurfaceButton(
        *pause, "?", PauseHelpLeft, 681, 84, 73, [this] { HudToolkit::Raise(on.OnMatchHelp); }, 38, false);
    help.Object().SetName("Dicas do modo");
    // Fits the text the label was built with; ShowPause fits again whenever it changes the title.
    // It must follow the creation of pauseTitle, which it dereferences.
    FitPauseTitle();
    resumeButton = &ui.CommandPrimaryButton(
        *pause, "CONTINUAR", 90, 905, 900, 124, [this] { HudToolkit::Raise(on.OnResume); }, 34);
    exitMatchButton = &ui.CommandButton(
        *pause, "SAIR DA PARTIDA", 90, 1055, 900, 124, [this] { HudToolkit::Raise(on.OnMenu); }, 30);

    result = &ui.Overlay("Match result", 0.96f);
    ui.CommandBackdrop(*result, true);
    auto& body = ui.ResultSurface(*result, "Match result card", 57, 475, 966, 1030);
    ui.ImageAt(body, "Result accent", 43, 24, 874, 4, ArenaPresentation::Cyan);
    ui.Label(
        body, "PARTIDA ENCERRADA", 30, 49, 900, 44, 27, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, true);
    resultTitle = &ui.Label(body, "VITÓRIA", 30, 109, 900, 97, 76, HudToolkit::White, TextAnchor::MiddleCenter, true);
    resultBody
        = &ui.Label(body, "", 40, 382, 880, 154, 37, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, true);
    ui.CommandPrimaryButton(
        body, "Jogar novamente   ›", 40, 766, 880, 108, [this] { HudToolkit::Raise(on.OnPlay); }, 36);
    ui.SurfaceButton(
        body, "VOLTAR AO INÍCIO", 40, 902, 880, 77, [this] { HudToolkit::Raise(on.OnMenu); }, 29, false);
}

// An index out of range falls to the nearest arena, so -1 gives arena 0. The choice is stored
// before the header check and drives the later layout and colours. The header text is overwritten,
// so SetWeeklyScore and SetDuelOpponent have to be called after this to keep theirs.
void MatchHud::ConfigureCourt(int index)
{
    deckArena = std::clamp(index, 0, ArenaCatalog::Count - 1);
    const ArenaTheme& theme = ArenaCatalog::Get(deckArena);
    if (!arenaHeader)
        return;
    arenaHeader->SetText(std::string(theme.Name) + "  /  CONTRA A MÁQUINA");
    if (theme.Id == ArenaCatalog::AreiasDeRaId) {
        arenaHeader->SetColor({ 1.0f, 0.92f, 0.7f, 1.0f });
        // The shadow is added the first time this arena is chosen and afterwards only switched on
        // and off, so returning to the arena does not stack a second one.
        if (!arenaHeaderShadow) {
            arenaHeaderShadow = &arenaHeader->Object().AddComponent<engine::Shadow>();
            arenaHeaderShadow->SetEffectColor({ 0.09f, 0.035f, 0.015f, 0.92f });
            arenaHeaderShadow->SetEffectDistance({ 2, -2 });
        }
        arenaHeaderShadow->SetEnabled(true);
    } else {
        arenaHeader->SetColor(theme.Accent);
        if (arenaHeaderShadow)
            arenaHeaderShadow->SetEnabled(false);
    }
}

void MatchHud::ShowPause(bool value, bool online)
{
    // Runs for closing as well as opening, so any ShowPause(false), including the one in
    // ShowResult, gives the HUD its touches back.
    if (matchControls)
        matchControls->SetBlocksRaycasts(!value);
    HudToolkit::SetShown(pause, value);
    if (value && pause) {
        pauseTitle->SetText(online ? "DUELO ONLINE" : "PARTIDA PAUSADA");
        FitPauseTitle();
        HudToolkit::SetShown(&pauseHint->Object(), online);
        // Other screens may have been stacked above the card since it was built.
        HudToolkit::BringToTop(pause);
    }
}

// The title is centred at 540, so it grows equally to both sides and the room is twice the free
// half: 2 * (894 - 14 - 540) = 680 pixels. At a full size of 72, a text 850 wide would drop to
// floor(72 * 680 / 850) = 57.
void MatchHud::FitPauseTitle()
{
    // The centred title shares its row with the "?" button at the card's top-right corner: its
    // text keeps clear of the button, giving up size only when it would reach under it.
    const float room = 2.0f * (PauseHelpLeft - PauseTitleGap - PauseTitleCentre);
    const int full = HudToolkit::LabelSizing(PauseTitleSize, PauseTitleHeight, false).FontSize;
    // Measuring starts from the full size each time. Otherwise a title shrunk by an earlier call
    // would stay small, even for a shorter text.
    pauseTitle->SetFontSize(full);
    const float width = pauseTitle->PreferredWidth();
    if (width > room)
        pauseTitle->SetFontSize(std::max(1, int(std::floor(float(full) * room / width))));
}

// False until ConstructCards has made the card. Refresh hands this to MatchHudModel separately
// from the paused flag.
bool MatchHud::PauseOpen() const { return pause && pause->ActiveSelf(); }

bool MatchHud::MatchResultVisible() const { return result && result->ActiveInHierarchy(); }

// The pause card is closed first so that it cannot stay over the result. The reward goes back to
// its waiting text with both buttons hidden, and ResultShown is raised before the card appears, so
// listeners can reset their part unseen. SetWeeklyResult and SetDuelResult replace texts written
// here and must come afterwards.
void MatchHud::ShowResult(const MatchSimulation& s)
{
    ShowPause(false, false);
    SetMatchReward("Confirmando recompensa…", false, false, 2);
    if (ResultShown)
        ResultShown();
    HudToolkit::SetShown(result, true);
    resultTitle->SetText(MatchHudModel::ResultTitle(s.PlayerScore()));
    resultBody->SetText(MatchHudModel::ResultBody(s.PlayerScore(), s.OpponentScore(), s.BestRally()));
}

// Text sent before the reward line exists is dropped, not kept for later. A multiplier of 2 makes
// the label end in "x2 MOEDAS"; the label is updated even while its button is hidden.
void MatchHud::SetMatchReward(const std::string& text, bool canDouble, bool canRetry, int multiplier)
{
    // The reward line and its buttons are added to the result card by the online screens.
    if (matchReward)
        matchReward->SetText(text);
    HudToolkit::SetShown(doubleButton, canDouble);
    HudToolkit::SetShown(retryButton, canRetry);
    if (doubleLabel)
        doubleLabel->SetText("VER VÍDEO  /  x" + std::to_string(multiplier) + " MOEDAS");
}

// Both values are kept for MatchHudModel, which gets them on every Refresh. ClearWeeklyScore and
// SetWeeklyResult end the weekly state by setting the seconds to -1.
void MatchHud::SetWeeklyScore(int points, float seconds)
{
    weeklyPoints = points;
    weeklySeconds = seconds;
    if (arenaHeader)
        arenaHeader->SetText("DESAFIO SEMANAL");
}

void MatchHud::SetWeeklyResult(int points)
{
    // Done before the label check, so the weekly state ends even when there is no result card to
    // write on.
    weeklySeconds = -1.0f;
    if (!resultTitle)
        return;
    resultTitle->SetText("TEMPO ESGOTADO");
    resultBody->SetText(fmt::format("{} PONTOS\nPlacar confirmado no desafio da semana.", points));
}

// Going byte by byte is sound for UTF-8, because the bytes of '<' and '>' never occur inside a
// multi-byte character. Each bracket grows from one byte to three, so "<b>" takes 7 bytes and the
// reserved size is only a starting point.
std::string MatchHud::SocialSafeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "\xEF\xBC\x9C"; // U+FF1C
        else if (c == '>')
            out += "\xEF\xBC\x9E"; // U+FF1E
        else
            out += c;
    }
    return out;
}

// An empty name gives "ONLINE  /  DUELO". The name comes from outside the HUD, so it passes
// through SocialSafeText before it reaches a label.
void MatchHud::SetDuelOpponent(const std::string& name)
{
    if (arenaHeader)
        arenaHeader->SetText("ONLINE  /  " + SocialSafeText(name.empty() ? std::string("DUELO") : name));
}

void MatchHud::SetDuelResult(bool won, const std::string& reason, const std::string& opponent)
{
    if (resultTitle) {
        resultTitle->SetText(won ? "VITÓRIA" : "BOA DISPUTA");
        // A disconnect wins over the opponent's name, whether the duel was won or not.
        if (reason == "disconnect")
            resultBody->SetText("Duelo encerrado por desconexão.");
        else if (!opponent.empty())
            resultBody->SetText("Duelo com " + SocialSafeText(opponent) + " concluído.");
        else
            resultBody->SetText("Duelo concluído.");
    }
    // Clears the waiting text ShowResult put there and hides both reward buttons. The 2 only fills
    // the hidden button's label.
    SetMatchReward("", false, false, 2);
}

void MatchHud::RefreshShieldStatus(const MatchSimulation& match)
{
    shieldAvailabilityText = MatchHudModel::ShieldCaption(match);
}

std::string MatchHud::PowerName(PhasePower power) { return MatchHudModel::PowerName(power); }

// Only reads the match. MatchHudModel::Compute decides what to show from the simulation and the
// flags gathered here, and this method copies the view into the widgets. The layout comes after
// that, and the score text last.
void MatchHud::Refresh(const MatchSimulation& s, bool paused, bool reduced, bool preparationShown, bool slideShown)
{
    if (!playHud)
        return;
    UpdatePowerBadge(s);

    MatchHudInputs in;
    in.Paused = paused;
    in.PauseOpen = PauseOpen();
    in.PreparationShown = preparationShown;
    in.SlideShown = slideShown;
    in.WeeklyPoints = weeklyPoints;
    in.WeeklySeconds = weeklySeconds;
    const MatchHudView view = MatchHudModel::Compute(s, in);

    rally->SetText(view.Rally);
    // Without a header in the view, the text last set by ConfigureCourt, SetWeeklyScore or
    // SetDuelOpponent stays.
    if (view.Header)
        arenaHeader->SetText(*view.Header);
    HudToolkit::SetShown(&bossTrack->Object(), view.BossGauge);
    HudToolkit::SetShown(&reactorTrack->Object(), view.ReactorGauge);
    HudToolkit::SetShown(&dataSummary->Object(), view.DataSummaryShown);
    SetWidth(bossFill, view.BossFill);
    SetWidth(reactorFill, view.ReactorFill);
    SetWidth(dataFill, view.DataFill);
    dataSummary->SetText(view.DataSummary);
    energy->SetText(view.EnergyText);
    countdown->SetText(view.Countdown);

    status->SetText(view.Status);
    status->SetColor(view.StatusColor);
    // The status line is laid out again only when serving starts or ends. statusLayoutKnown forces
    // the first pass: statusServingLayout starts as false, so a first frame outside a serve would
    // otherwise keep the construction layout.
    if (!statusLayoutKnown || statusServingLayout != view.Serving) {
        statusLayoutKnown = true;
        statusServingLayout = view.Serving;
        if (view.Serving) {
            ui.Position(status->Object(), 90, 960, 900, 80);
            status->SetFontSize(34);
        } else {
            ui.Position(status->Object(), 90, 370, 900, 32);
            status->SetFontSize(28);
        }
        status->SetResizeTextForBestFit(true);
        status->SetResizeTextMinSize(10);
        // Read back after SetFontSize above, so best fit shrinks from the size of the current
        // layout and never enlarges the text beyond it.
        status->SetResizeTextMaxSize(status->FontSize());
    }

    HudToolkit::SetShown(&curveButton->Object(), view.AbilityButtons);
    HudToolkit::SetShown(&shieldButton->Object(), view.AbilityButtons);
    curveButton->SetInteractable(view.BurstInteractable);
    shieldButton->SetInteractable(view.ShieldInteractable);

    RefreshShieldStatus(s);
    ApplyPixelDeck(s, reduced);
    // The score last: the housing recolours the player's digits with the arena's accent.
    score->SetText(MatchHudModel::AccentScore(view.Score, ArenaCatalog::Get(deckArena).Accent));
}

// Places the pick-up's icon over its spot on the court by projecting the world position to the
// screen and then converting to reference pixels.
void MatchHud::UpdatePowerBadge(const MatchSimulation& s)
{
    const CampaignRun* run = s.Campaign();
    // Outside a campaign there is no run, and the badge stays hidden.
    const bool shown = run && s.Phase() == MatchPhase::Playing && run->Pickup() != PhasePower::None;
    HudToolkit::SetShown(powerBadge, shown);
    if (!shown)
        return;
    // The map entry is created empty on first use and filled once per power. A texture that came
    // back null is asked for again next frame, and the icon stays disabled meanwhile.
    auto& texture = powerIcons[run->Pickup()];
    if (!texture)
        texture = ui.PowerMedallion(run->Pickup() == PhasePower::None ? std::string() : std::string(PhasePowerName(run->Pickup())));
    powerIcon->SetTexture(texture);
    powerIcon->SetEnabled(texture != nullptr);
    powerIcon->SetColor({ 1, 1, 1, run->PickupReady() ? 1.0f : 0.52f });
    // Looked up each time rather than kept: the main camera may be replaced or destroyed.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    const glm::vec2 at = run->PickupPosition();
    const glm::vec3 screenPoint = camera->WorldToScreenPoint({ at.x, at.y, -0.32f });
    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(deckArena);
    // Removes the content offset and the scale, then flips y, since screen y counts up and the
    // reference frame counts down. With no offset and a scale of 0.5, screen (270, 480) becomes
    // (540, 960), the middle of the frame.
    const glm::vec2 reference((screenPoint.x - fit.Content.X) / fit.Scale,
        ResponsiveLayout::DesignHeight - (screenPoint.y - fit.Content.Y) / fit.Scale);
    // UnitsPerPixel times Scale is the world size of one reference pixel, so the icon covers 1.034
    // world units on any screen. At 0.02 and 0.5 that is 1.034 / 0.01 = 103.4 pixels.
    const float size = 1.034f / (fit.UnitsPerPixel() * fit.Scale);
    ui.Position(powerIcon->Object(), reference.x - size / 2.0f, reference.y - size / 2.0f, size, size);
}

// Builds the scoreboard housing on the first call, then lays out the top of the HUD on every call
// from the current fit and arena, so a resize or a new court needs no separate notice.
void MatchHud::ApplyPixelDeck(const MatchSimulation& s, bool reduced)
{
    const ArenaTheme& theme = ArenaCatalog::Get(deckArena);
    if (!pixelScoreDeck) {
        auto& node = ui.Node("Reriv Ezidu scoreboard housing", *playHud);
        // First among its siblings, so the housing draws beneath the header, score and gauges that
        // were created before it.
        node.SetSiblingIndex(0);
        pixelScoreDeck = &node.AddComponent<engine::RawImage>();
        pixelScoreDeck->SetRaycastTarget(false);
        auto texture = engine::Texture2D::Load("RerivEzidu/Decks");
        pixelScoreDeck->SetTexture(texture);
        // Shows only the band of the texture from v = 0.52 up to 1.
        pixelScoreDeck->SetUvRect({ 0.0f, 0.52f, 1.0f, 0.48f });
        deckMaterial = engine::Material::TryLoad("VexoArenaDeckUI");
        pixelScoreDeck->SetMaterial(deckMaterial);
        pixelScoreDeck->SetEnabled(texture != nullptr);
    }
    // Set each frame because the arena may have changed since the material was loaded. A missing
    // material just skips the tint.
    if (deckMaterial) {
        deckMaterial->SetColor("_Accent", theme.Accent);
        deckMaterial->SetFloat("_Forest", theme.Id == ArenaCatalog::QuietPlaceId ? 1.0f : 0.0f);
    }

    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(deckArena);
    const glm::vec2 half = ArenaBorderVisual::HalfSize(deckArena);
    // The housing is as wide as the court's border. A half width of 4.5 world units at 0.01 units
    // per reference pixel gives 900, and centring it in 1080 leaves 90 on the left.
    const float width = 2.0f * half.x / (fit.UnitsPerPixel() * fit.Scale);
    const float left = (ResponsiveLayout::DesignWidth - width) / 2.0f;
    // The play area's centre is turned into a y-down reference position, then half the border's
    // height is taken off to reach its top edge. With a play area at Y 200 and 500 high, no
    // content offset, scale 0.5, a half height of 8 and 0.02 units per pixel: 1920 - 900 - 800 =
    // 220.
    float top = ResponsiveLayout::DesignHeight
        - (fit.PlayArea.Y + fit.PlayArea.Height / 2.0f - fit.Content.Y) / fit.Scale
        - half.y / (fit.Scale * fit.WorldUnitsPerPixel.y);
    if (ArenaBorderVisual::HasExtendedSilhouette(deckArena))
        top -= 38.0f;
    // The housing is 170 high but starts only 148 above the border's top, so its lowest 22 pixels
    // overlap the border.
    const float y = top - 148.0f;

    ui.Position(pixelScoreDeck->Object(), left, y, width, 170);
    ui.Position(arenaHeader->Object(), left, y - 38.0f, width, 32);

    const bool pixel = s.Campaign() && s.Campaign()->IsPixelCircuit();
    // The pixel circuit fits an extra summary line into the same housing: score from y + 26 to 76,
    // summary from 78 to 106, rally from 113. Otherwise the taller score ends at 99 and the rally
    // line starts at 104. Changing one height means checking the rows below it.
    if (pixel) {
        ui.Position(score->Object(), left + 0.15f * width, y + 26.0f, 0.7f * width, 50);
        score->SetFontSize(41);
        ui.Position(dataSummary->Object(), left + 0.15f * width, y + 78.0f, 0.7f * width, 28);
    } else {
        ui.Position(score->Object(), left + 0.15f * width, y + 32.0f, 0.7f * width, 67);
        score->SetFontSize(62);
    }
    score->SetResizeTextForBestFit(false);
    ui.Position(rally->Object(), left + 0.17f * width, y + (pixel ? 113.0f : 104.0f), 0.66f * width, 30);
    rally->SetFontSize(24);
    // A long line shrinks from 24 to no less than 17 and is then cut off, so it cannot spill out
    // of its 30-pixel row.
    rally->SetResizeTextForBestFit(true);
    rally->SetResizeTextMinSize(17);
    rally->SetResizeTextMaxSize(24);
    rally->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);

    // How far the safe area's top lies below the content's top, in reference pixels. With tops at
    // 2300 and 2400 and a scale of 1.25 it is 80, so the pause button starts no higher than 92. It
    // is negative when the safe area reaches above the content.
    const float safeTop = (fit.Content.Y + fit.Content.Height - (fit.SafeArea.Y + fit.SafeArea.Height)) / fit.Scale;
    ui.Position(pauseButton->Object(), left + width - 158.0f, std::max(y + 10.0f, safeTop + 12.0f), 158, 140);

    // Gets the same fit as the scoreboard, so the upper and lower halves of the HUD agree within
    // one frame.
    ApplyMatchControls(s, fit, theme.Accent, reduced);
}

// Gives up only this object's share of the material. A later Refresh does not load it again,
// because the housing already exists, and simply skips the tint.
void MatchHud::Release() { deckMaterial.reset(); }
