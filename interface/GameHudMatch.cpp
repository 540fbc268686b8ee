// The match HUD: the scoreboard housing, header, score and the line under it, the campaign
// gauges, the serve countdown, the status line, the pause button, the pick-up badge, and the
// pause and result cards. Refresh drives it every frame from the match.
#include "interface/GameHud.h"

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
#include "interface/MatchHudModel.h"
#include "match/ArenaCatalog.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using engine::TextAnchor;

// Hangs `node` under the bottom-centre of its parent, `gap` pixels below it.
void HangUnder(engine::GameObject& node, float gap, float w, float h)
{
    // Replaces the placement ImageAt gave the node. Anchoring to the parent's bottom-centre makes
    // a gauge follow its label when the label is moved or resized. The node must have a
    // RectTransform, as the result is not checked.
    auto* rect = node.GetComponent<engine::RectTransform>();
    rect->SetAnchors({ 0.5f, 0.0f }, { 0.5f, 0.0f });
    rect->SetPivot({ 0.5f, 1.0f });
    // Upwards is positive here, so a negative offset puts the node's top edge below the parent.
    rect->SetAnchoredPosition({ 0.0f, -gap });
    rect->SetSizeDelta({ w, h });
}

// Changes the width and keeps the height. Negative widths become zero, and a null image is
// ignored.
void SetWidth(engine::UiImage* image, float width)
{
    if (image)
        image->Rect().SetSizeDelta({ std::max(width, 0.0f), image->Rect().SizeDelta().y });
}

// Gives the text key that UpdatePowerBadge passes to PowerMedallion. A power without a case here
// yields an empty key, so a new one needs its own entry. The views point at literals and stay
// valid.
std::string_view PowerMember(PhasePower power)
{
    switch (power) {
    case PhasePower::TrincaVexo:
        return "TrincaVexo";
    case PhasePower::ImpactoRubro:
        return "ImpactoRubro";
    case PhasePower::RaioDeColuna:
        return "RaioDeColuna";
    case PhasePower::RaqueteExpandida:
        return "RaqueteExpandida";
    case PhasePower::BolaRelampago:
        return "BolaRelampago";
    case PhasePower::BolaExplosiva:
        return "BolaExplosiva";
    default:
        return "";
    }
}

} // namespace

// Creates the whole HUD under the safe area. Refresh checks playHud and then uses most of these
// widgets unchecked, so they must all be made here. Many positions are provisional, because
// ApplyPixelDeck lays out the score, header, rally line and pause button again on each refresh.
void GameHud::ConstructMatchHud()
{
    playHud = &Node("Match HUD", *safe);
    Stretch(*playHud);
    // One group over the whole HUD lets ShowPause turn off touches for all its controls at once.
    matchControls = &playHud->AddComponent<engine::CanvasGroup>();

    arenaHeader = &Label(*playHud, "NEXUS  /  CONTRA A MÁQUINA", 58, 168, 900, 35, 23, ArenaPresentation::Cyan,
        TextAnchor::UpperLeft, true);

    pauseButton = &ButtonAt(
        *playHud, "", 0, 0, 158, 140, [this] { Raise(OnPause); }, 29);
    pauseButton->Object().SetName("Pause match");
    {
        // The button's own graphic is made invisible but keeps its 158 by 140 area, larger than
        // the 92 by 78 face. It has to be fetched before SetTargetGraphic below, after which
        // TargetGraphic would return the face.
        auto* own = pauseButton->TargetGraphic();
        own->SetColor({ 0, 0, 0, 0 });
        auto& face = RoundedSurface(pauseButton->Object(), "Inset pause face", 36, 31, 92, 78, SurfaceDark);
        face.SetRaycastTarget(true);
        pauseButton->SetTargetGraphic(&face);
        ImageAt(face.Object(), "Pause left bar", 32, 24, 10, 30, White);
        ImageAt(face.Object(), "Pause right bar", 50, 24, 10, 30, White);
    }

    score = &Label(*playHud, "00   :   00", 0, 218, 1080, 96, 77, White, TextAnchor::MiddleCenter, true);
    // Needed because Refresh writes the score with colour markup for the player's digits; without
    // it the tags would appear as text.
    score->SetSupportRichText(true);
    rally = &Label(*playHud, "PRIMEIRO A 7", 0, 340, 1080, 32, 20, Muted, TextAnchor::MiddleCenter, true);

    // Hung from the rally line, so the gauge moves along when ApplyPixelDeck repositions that
    // line. The same holds for the reactor gauge.
    bossTrack = &ImageAt(rally->Object(), "Boss energy track", 0, 0, 360, 10, { 0.24f, 0.11f, 0.19f, 1.0f });
    HangUnder(bossTrack->Object(), 1.0f, 360, 10);
    bossFill = &ImageAt(bossTrack->Object(), "Boss energy", 0, 0, 360, 10, { 1.0f, 0.35f, 0.48f, 1.0f });
    SetShown(&bossTrack->Object(), false);

    reactorTrack = &ImageAt(rally->Object(), "Reactor sector gauge", 0, 0, 236, 5, { 0.28f, 0.17f, 0.1f, 1.0f });
    HangUnder(reactorTrack->Object(), 2.0f, 236, 5);
    reactorFill = &ImageAt(reactorTrack->Object(), "Completed sectors", 0, 0, 0, 5, { 0.12f, 0.92f, 1.0f, 1.0f });
    SetShown(&reactorTrack->Object(), false);

    // The track and fill are descendants of this label, so showing or hiding the label handles the
    // whole data gauge.
    dataSummary
        = &Label(*playHud, "", 0, 0, 1080, 34, 25, { 0.69f, 0.97f, 1.0f, 1.0f }, TextAnchor::MiddleCenter, true);
    dataSummary->Object().SetName("Data rescue summary");
    dataTrack = &ImageAt(dataSummary->Object(), "Data rescue track", 0, 0, 448, 13, { 0.16f, 0.34f, 0.41f, 1.0f });
    HangUnder(dataTrack->Object(), 2.0f, 448, 13);
    dataFill = &ImageAt(dataTrack->Object(), "Data saved", 0, 0, 0, 13, { 0.12f, 0.92f, 1.0f, 1.0f });
    SetShown(&dataSummary->Object(), false);

    countdown = &Label(*playHud, "", 0, 790, 1080, 170, 105, White, TextAnchor::MiddleCenter, false);
    status = &Label(*playHud, "", 90, 960, 900, 80, 27, White, TextAnchor::MiddleCenter, false);

    // Bottom controls: the visor contents made now, the visors themselves on the first layout.
    matchBottom = &Node("Bottom controls", *playHud);
    Position(*matchBottom, 0, ResponsiveLayout::DesignHeight - 335.0f, ResponsiveLayout::DesignWidth, 335.0f);
    campaignLives = &Label(*matchBottom, "", 0, 0, 145, 33, 26, White, TextAnchor::MiddleRight, true);
    // Writes one slot for each pip, so lifePips must hold at least MaxLifePips entries.
    for (int i = 0; i < MatchControlsModel::MaxLifePips; ++i)
        lifePips[static_cast<size_t>(i)]
            = &ImageAt(*matchBottom, "Life " + std::to_string(i + 1), 0, 0, 25, 14, { 0.96f, 0.33f, 0.48f, 1.0f });
    energy = &Label(*matchBottom, "40 / 100", 0, 0, 281, 33, 24, White, TextAnchor::MiddleRight, true);
    matchEnergyTrack = &ImageAt(
        *matchBottom, "Energy track", 0, 0, MatchControlsModel::EnergyTrackWidth, 8, { 0.02f, 0.05f, 0.08f, 0.9f });
    energyFill = &ImageAt(matchEnergyTrack->Object(), "Energy", 0, 0, 0, 8, ArenaPresentation::Cyan);

    // Ability buttons: transparent hit areas holding their icons.
    curveButton = &ButtonAt(
        *playHud, "", 0, 0, 145, MatchControlsModel::AbilityHitHeight, [this] { Raise(OnCurve); }, 24);
    curveButton->Object().SetName("Burst");
    curveButton->TargetGraphic()->SetColor({ 0, 0, 0, 0 });
    curveIcon = &EquipmentArt(curveButton->Object(), ShopGlyph(StoreGlyph::Burst), "Burst impulse", 0, 0, 69, 69);
    shieldButton = &ButtonAt(
        *playHud, "", 0, 0, 145, MatchControlsModel::AbilityHitHeight, [this] { Raise(OnShield); }, 24);
    shieldButton->Object().SetName("Escudo");
    shieldButton->TargetGraphic()->SetColor({ 0, 0, 0, 0 });
    shieldIcon
        = &EquipmentArt(shieldButton->Object(), PowerMedallion("ShieldReserve"), "Shield medallion", 0, 0, 69, 69);
    // Built after the icons because the feedback is attached to both the button and its icon,
    // together with the energy cost taken from the simulation.
    burstFeedback = BuildAbilityFeedback(*curveButton, *curveIcon, MatchSimulation::BurstCost);
    shieldFeedback = BuildAbilityFeedback(*shieldButton, *shieldIcon, MatchSimulation::ShieldCost);
    CancelAbilityClickOnDrag(*curveButton);
    CancelAbilityClickOnDrag(*shieldButton);

    // The swipe strip's surface; its contents come with the first layout.
    paddleLane = &RoundedSurface(*playHud, "Paddle movement lane", 24, 0, MatchControlsModel::SwipeWidth,
        MatchControlsModel::SwipeHeight, { 0, 0, 0, 0 });

    powerBadge = &Node("Phase power pickup", *playHud);
    // The badge has no size and sits at the origin, so UpdatePowerBadge can place the icon inside
    // it directly in HUD coordinates.
    Position(*powerBadge, 0, 0, 0, 0);
    {
        auto& iconNode = Node("Power icon", *powerBadge);
        Position(iconNode, 0, 0, 60, 60);
        powerIcon = &iconNode.AddComponent<engine::RawImage>();
        // The icon floats over the court and must not intercept touches meant for the controls.
        powerIcon->SetRaycastTarget(false);
    }
    SetShown(powerBadge, false);
}

// Builds both cards as overlays. The pause texts and buttons are children of the overlay, so their
// coordinates count from the screen's corner, while the result's contents count from the card's
// body.
void GameHud::ConstructPauseAndResult()
{
    pause = &Overlay("Pause", 0.36f);
    auto& card = RoundedSurface(*pause, "Pause card", 72, 670, 936, 535, { 0.043f, 0.098f, 0.16f, 0.95f });
    ImageAt(card.Object(), "Pause accent", 48, 0, 840, 3, ArenaPresentation::Cyan);
    pauseTitle = &Label(*pause, "PARTIDA PAUSADA", 90, 700, 900, 110, 72, White, TextAnchor::MiddleCenter, false);
    pauseHint = &Label(*pause, "A partida online continua. Sair conta como abandono.", 110, 815, 860, 60, 27, White,
        TextAnchor::MiddleCenter, false);
    auto& help = SurfaceButton(
        *pause, "?", 894, 681, 84, 73, [this] { Raise(OnMatchHelp); }, 38, false);
    help.Object().SetName("Dicas do modo");
    resumeButton = &CommandPrimaryButton(
        *pause, "CONTINUAR", 90, 905, 900, 124, [this] { Raise(OnResume); }, 34);
    exitMatchButton = &CommandButton(
        *pause, "SAIR DA PARTIDA", 90, 1055, 900, 124, [this] { Raise(OnMenu); }, 30);

    result = &Overlay("Match result", 0.96f);
    CommandBackdrop(*result, true);
    auto& body = ResultSurface(*result, "Match result card", 57, 475, 966, 1030);
    ImageAt(body, "Result accent", 43, 24, 874, 4, ArenaPresentation::Cyan);
    Label(body, "PARTIDA ENCERRADA", 30, 49, 900, 44, 27, SurfaceMutedText, TextAnchor::MiddleCenter, true);
    resultTitle = &Label(body, "VITÓRIA", 30, 109, 900, 97, 76, White, TextAnchor::MiddleCenter, true);
    resultBody = &Label(body, "", 40, 382, 880, 154, 37, SurfaceMutedText, TextAnchor::MiddleCenter, true);
    CommandPrimaryButton(
        body, "Jogar novamente   ›", 40, 766, 880, 108, [this] { Raise(OnPlay); }, 36);
    SurfaceButton(
        body, "VOLTAR AO INÍCIO", 40, 902, 880, 77, [this] { Raise(OnMenu); }, 29, false);
}

// Stores the clamped arena index, which the score accent, the housing and the pick-up badge read
// later. It also rewrites the header, so a duel or weekly heading must be set after this call.
void GameHud::ConfigureCourt(int index)
{
    deckArena = std::clamp(index, 0, ArenaCatalog::Count - 1);
    const ArenaTheme& theme = ArenaCatalog::Get(deckArena);
    if (!arenaHeader)
        return;
    arenaHeader->SetText(std::string(theme.Name) + "  /  CONTRA A MÁQUINA");
    if (theme.Id == ArenaCatalog::AreiasDeRaId) {
        arenaHeader->SetColor({ 1.0f, 0.92f, 0.7f, 1.0f });
        // The shadow component is added the first time this arena is used and merely switched on
        // or off afterwards, so repeated visits do not stack shadows.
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

// Blocks or frees the match controls even when the pause overlay has not been built. The online
// flag matters just when opening: it picks the title and shows the warning about leaving.
void GameHud::ShowPause(bool value, bool online)
{
    if (matchControls)
        matchControls->SetBlocksRaycasts(!value);
    SetShown(pause, value);
    if (value && pause) {
        pauseTitle->SetText(online ? "DUELO ONLINE" : "PARTIDA PAUSADA");
        SetShown(&pauseHint->Object(), online);
        BringToTop(pause);
    }
}

// Looks at the overlay's own switch, whereas MatchResultVisible also requires its parents to be
// active.
bool GameHud::PauseOpen() const { return pause && pause->ActiveSelf(); }

bool GameHud::MatchResultVisible() const { return result && result->ActiveInHierarchy(); }

// Closes the pause card first, which also lets the match controls take touches again. It then
// fills in the general title, body and a waiting reward line; SetWeeklyResult and SetDuelResult
// overwrite these, so they belong after this call.
void GameHud::ShowResult(const MatchSimulation& s)
{
    ShowPause(false, false);
    SetMatchReward("Confirmando recompensa…", false, false, 2);
    SetShown(result, true);
    resultTitle->SetText(MatchHudModel::ResultTitle(s.PlayerScore()));
    resultBody->SetText(MatchHudModel::ResultBody(s.PlayerScore(), s.OpponentScore(), s.BestRally()));
}

void GameHud::SetMatchReward(const std::string& text, bool canDouble, bool canRetry, int multiplier)
{
    // The reward line and its buttons are added to the result card by the online screens.
    if (matchReward)
        matchReward->SetText(text);
    SetShown(doubleButton, canDouble);
    SetShown(retryButton, canRetry);
    // The label is updated even while its button is hidden. A multiplier of 2 gives "VER VÍDEO  /
    // x2 MOEDAS".
    if (doubleLabel)
        doubleLabel->SetText("VER VÍDEO  /  x" + std::to_string(multiplier) + " MOEDAS");
}

// Just stores the values and sets the heading; the next Refresh hands both to MatchHudModel.
void GameHud::SetWeeklyScore(int points, float seconds)
{
    weeklyPoints = points;
    weeklySeconds = seconds;
    if (arenaHeader)
        arenaHeader->SetText("DESAFIO SEMANAL");
}

void GameHud::SetWeeklyResult(int points)
{
    // Resets the stored time to a negative value before the title check, so this happens even if
    // the result card has not been built.
    weeklySeconds = -1.0f;
    if (!resultTitle)
        return;
    resultTitle->SetText("TEMPO ESGOTADO");
    resultBody->SetText(fmt::format("{} PONTOS\nPlacar confirmado no desafio da semana.", points));
}

// Swaps angle brackets for their full-width twins, so a player's name cannot act as rich-text
// markup: "<b>Ana" is shown as "＜b＞Ana". Going byte by byte is fine for UTF-8, since bytes of
// multi-byte characters never equal '<' or '>'. Each replacement turns one byte into three.
std::string GameHud::SocialSafeText(const std::string& text)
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

void GameHud::SetDuelOpponent(const std::string& name)
{
    if (arenaHeader)
        arenaHeader->SetText("ONLINE  /  " + SocialSafeText(name.empty() ? std::string("DUELO") : name));
}

// Replaces the general result text. A disconnect takes precedence over naming the opponent, and an
// empty name falls back to a plain sentence.
void GameHud::SetDuelResult(bool won, const std::string& reason, const std::string& opponent)
{
    if (resultTitle) {
        resultTitle->SetText(won ? "VITÓRIA" : "BOA DISPUTA");
        if (reason == "disconnect")
            resultBody->SetText("Duelo encerrado por desconexão.");
        else if (!opponent.empty())
            resultBody->SetText("Duelo com " + SocialSafeText(opponent) + " concluído.");
        else
            resultBody->SetText("Duelo concluído.");
    }
    // Clears the waiting reward line that ShowResult put up and hides both reward buttons, which
    // is why this must run after ShowResult.
    SetMatchReward("", false, false, 2);
}

void GameHud::RefreshShieldStatus(const MatchSimulation& match)
{
    shieldAvailabilityText = MatchHudModel::ShieldCaption(match);
}

std::string GameHud::PowerName(PhasePower power) { return MatchHudModel::PowerName(power); }

// Advances the intros and previews first, as they also run without a match HUD. After the playHud
// check it gathers the screen's state, lets MatchHudModel decide what to show, and copies that
// view onto the widgets.
void GameHud::Refresh(const MatchSimulation& s, bool paused, bool reduced)
{
    ApplySafeArea();
    // The trajectory intro advances only on frames where the studio intro returns false. It uses
    // unscaled time, so a changed or stopped time scale does not hold it up.
    if (!UpdateStudioIntro(reduced))
        UpdateTrajectoryIntro(reduced, engine::Time::UnscaledDeltaTime());
    AnimateEquipmentPickers(reduced);
    RefreshAnimatedPreviews(reduced);
    if (!playHud)
        return;
    UpdatePowerBadge(s);

    // These are the facts the simulation is not asked for: which cards are open and the weekly
    // score and time. Compute receives them here instead of reading the interface.
    MatchHudInputs in;
    in.Paused = paused;
    in.PauseOpen = PauseOpen();
    in.PreparationShown = campaignPrepare && campaignPrepare->ActiveSelf();
    in.SlideShown = campaignSlide && campaignSlide->ActiveSelf();
    in.WeeklyPoints = weeklyPoints;
    in.WeeklySeconds = weeklySeconds;
    const MatchHudView view = MatchHudModel::Compute(s, in);

    rally->SetText(view.Rally);
    // The model supplies a header just in some cases. Otherwise the text set by ConfigureCourt,
    // SetDuelOpponent or SetWeeklyScore stays.
    if (view.Header)
        arenaHeader->SetText(*view.Header);
    SetShown(&bossTrack->Object(), view.BossGauge);
    SetShown(&reactorTrack->Object(), view.ReactorGauge);
    SetShown(&dataSummary->Object(), view.DataSummaryShown);
    // The fills are passed on as pixel widths, not fractions; the boss track, for example, is 360
    // wide.
    SetWidth(bossFill, view.BossFill);
    SetWidth(reactorFill, view.ReactorFill);
    SetWidth(dataFill, view.DataFill);
    dataSummary->SetText(view.DataSummary);
    energy->SetText(view.EnergyText);
    countdown->SetText(view.Countdown);

    status->SetText(view.Status);
    status->SetColor(view.StatusColor);
    // The status line is laid out again only when serving starts or ends. The known flag forces
    // the first pass, when the stored value does not yet describe the widget.
    if (!statusLayoutKnown || statusServingLayout != view.Serving) {
        statusLayoutKnown = true;
        statusServingLayout = view.Serving;
        if (view.Serving) {
            Position(status->Object(), 90, 960, 900, 80);
            status->SetFontSize(34);
        } else {
            Position(status->Object(), 90, 370, 900, 32);
            status->SetFontSize(28);
        }
        status->SetResizeTextForBestFit(true);
        status->SetResizeTextMinSize(10);
        // Taken from the size just set, so the text may shrink to 10 but not grow past 34 while
        // serving or 28 otherwise.
        status->SetResizeTextMaxSize(status->FontSize());
    }

    SetShown(&curveButton->Object(), view.AbilityButtons);
    SetShown(&shieldButton->Object(), view.AbilityButtons);
    // Visibility and availability are separate: a visible button may still refuse presses.
    curveButton->SetInteractable(view.BurstInteractable);
    shieldButton->SetInteractable(view.ShieldInteractable);

    RefreshShieldStatus(s);
    ApplyPixelDeck(s, reduced);
    // The score last: the housing recolours the player's digits with the arena's accent.
    score->SetText(MatchHudModel::AccentScore(view.Score, ArenaCatalog::Get(deckArena).Accent));
}

// Shows the campaign's waiting power over its place on the court. Without a campaign run, outside
// play or with no pick-up, the badge is hidden and the rest is skipped.
void GameHud::UpdatePowerBadge(const MatchSimulation& s)
{
    const CampaignRun* run = s.Campaign();
    const bool shown = run && s.Phase() == MatchPhase::Playing && run->Pickup() != PhasePower::None;
    SetShown(powerBadge, shown);
    if (!shown)
        return;
    // A reference into the cache, so the assignment below stores the icon for later frames. An
    // icon that came back null is asked for again on the next call.
    auto& texture = powerIcons[run->Pickup()];
    if (!texture)
        texture = PowerMedallion(std::string(PowerMember(run->Pickup())));
    powerIcon->SetTexture(texture);
    powerIcon->SetEnabled(texture != nullptr);
    // The icon is about half transparent until the pick-up is ready.
    powerIcon->SetColor({ 1, 1, 1, run->PickupReady() ? 1.0f : 0.52f });
    // Looked up each time rather than kept: the main camera may be replaced or destroyed.
    engine::Camera* camera = engine::Camera::Main();
    // Without a camera the badge stays visible at its last position.
    if (!camera)
        return;
    const glm::vec2 at = run->PickupPosition();
    const glm::vec3 screenPoint = camera->WorldToScreenPoint({ at.x, at.y, -0.32f });
    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(deckArena);
    // Converts screen pixels to HUD units and flips the vertical axis, because the screen counts
    // from the bottom and the HUD from the top. With Content.Y at 0 and a scale of 0.5, a screen
    // height of 300 becomes DesignHeight - 600.
    const glm::vec2 reference((screenPoint.x - fit.Content.X) / fit.Scale,
        ResponsiveLayout::DesignHeight - (screenPoint.y - fit.Content.Y) / fit.Scale);
    // World units divided by units per pixel give screen pixels, and dividing by the scale gives
    // HUD units. At 0.01 units per pixel and a scale of 0.5, the icon is 1.034 / 0.005 = 206.8
    // wide.
    const float size = 1.034f / (fit.UnitsPerPixel() * fit.Scale);
    Position(powerIcon->Object(), reference.x - size / 2.0f, reference.y - size / 2.0f, size, size);
}

// Creates the scoreboard housing on first use, then fits the top of the HUD to the current arena's
// border. Running it on each refresh lets a new arena or screen size take effect without a
// separate call.
void GameHud::ApplyPixelDeck(const MatchSimulation& s, bool reduced)
{
    const ArenaTheme& theme = ArenaCatalog::Get(deckArena);
    if (!pixelScoreDeck) {
        auto& node = Node("Reriv Ezidu scoreboard housing", *playHud);
        // First among the siblings, so the housing is drawn behind the score and the other texts.
        node.SetSiblingIndex(0);
        pixelScoreDeck = &node.AddComponent<engine::RawImage>();
        pixelScoreDeck->SetRaycastTarget(false);
        auto texture = engine::Texture2D::Load("RerivEzidu/Decks");
        pixelScoreDeck->SetTexture(texture);
        pixelScoreDeck->SetUvRect({ 0.0f, 0.52f, 1.0f, 0.48f });
        deckMaterial = engine::Material::TryLoad("VexoArenaDeckUI");
        pixelScoreDeck->SetMaterial(deckMaterial);
        pixelScoreDeck->SetEnabled(texture != nullptr);
    }
    // The material is optional. Its colours are set on each call, so they follow an arena chosen
    // after the housing was made.
    if (deckMaterial) {
        deckMaterial->SetColor("_Accent", theme.Accent);
        deckMaterial->SetFloat("_Forest", theme.Id == ArenaCatalog::QuietPlaceId ? 1.0f : 0.0f);
    }

    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(deckArena);
    const glm::vec2 half = ArenaBorderVisual::HalfSize(deckArena);
    // The border's full width in HUD units. A half width of 5, 0.01 units per pixel and a scale of
    // 1 give 1000, and left then centres that on the design width.
    const float width = 2.0f * half.x / (fit.UnitsPerPixel() * fit.Scale);
    const float left = (ResponsiveLayout::DesignWidth - width) / 2.0f;
    // Finds the border's upper edge: the play area's centre is converted to HUD units, flipped to
    // count from the top, and moved up by half the border's height.
    float top = ResponsiveLayout::DesignHeight
        - (fit.PlayArea.Y + fit.PlayArea.Height / 2.0f - fit.Content.Y) / fit.Scale
        - half.y / (fit.Scale * fit.WorldUnitsPerPixel.y);
    if (ArenaBorderVisual::HasExtendedSilhouette(deckArena))
        top -= 38.0f;
    // The housing is 170 tall but starts 148 above the border, so it overlaps the border by 22.
    // The header, 32 tall and 38 higher, ends 6 above the housing.
    const float y = top - 148.0f;

    Position(pixelScoreDeck->Object(), left, y, width, 170);
    Position(arenaHeader->Object(), left, y - 38.0f, width, 32);

    const bool pixel = s.Campaign() && s.Campaign()->IsPixelCircuit();
    // The data stages need a second line, so the score shrinks to fill y + 26 to y + 76 and the
    // summary follows at y + 78. Other stages give the score y + 32 to y + 99, with the rally line
    // at y + 104.
    if (pixel) {
        Position(score->Object(), left + 0.15f * width, y + 26.0f, 0.7f * width, 50);
        score->SetFontSize(41);
        Position(dataSummary->Object(), left + 0.15f * width, y + 78.0f, 0.7f * width, 28);
    } else {
        Position(score->Object(), left + 0.15f * width, y + 32.0f, 0.7f * width, 67);
        score->SetFontSize(62);
    }
    // Best fit would override the size chosen above.
    score->SetResizeTextForBestFit(false);
    Position(rally->Object(), left + 0.17f * width, y + (pixel ? 113.0f : 104.0f), 0.66f * width, 30);
    rally->SetFontSize(24);
    rally->SetResizeTextForBestFit(true);
    rally->SetResizeTextMinSize(17);
    rally->SetResizeTextMaxSize(24);
    rally->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);

    // The height of the unsafe strip at the top, in HUD units. With the content's top at 2400, the
    // safe area's at 2300 and a scale of 1.25, it is 80, so the pause button starts no higher than
    // 92.
    const float safeTop = (fit.Content.Y + fit.Content.Height - (fit.SafeArea.Y + fit.SafeArea.Height)) / fit.Scale;
    Position(pauseButton->Object(), left + width - 158.0f, std::max(y + 10.0f, safeTop + 12.0f), 158, 140);

    // Passes on the same fit and accent, so the lower controls match the arena layout used above.
    ApplyMatchControls(s, fit, theme.Accent, reduced);
}
