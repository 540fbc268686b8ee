// The game-modes menu, the campaign stage picker (stages of the current chapter in pages of ten,
// the faced-bosses listing, the chosen stage's summary and bonuses) and the defeat card of a
// lost campaign stage, with the interface's copy of the campaign progress they share with the
// home card.
#include "interface/ModesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/CampaignBoss.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

} // namespace

// Drives the way into a campaign stage and the card shown after losing one. Construct builds three
// hidden overlays and must run before the methods that show them. Progress lives in standing, from
// which the chapter bounds are worked out on demand; the selection methods change selectedStage,
// stagePage and bossesOnly, and RefreshStages then redraws the picker from that state. The chosen
// bonuses travel in preparation, which RefreshStages filters for the stage before the launch
// button passes both to the campaign callback.
ModesScreen::ModesScreen(HudToolkit& toolkit, HudCallbacks& callbacks, EquipmentRows& rows)
    : ui(toolkit)
    , on(callbacks)
    , equipment(rows)
{
}

void ModesScreen::Construct()
{
    // Modes menu.
    modes = &ui.Overlay("Game modes", 1);
    ui.CommandBackdrop(*modes, false);
    ui.EquipmentArt(
        *modes, engine::Texture2D::Load("Brand/VexoSkarnTrajectory"), "Logo Vexo Skarn", 246, 138, 588, 294);
    modeBack = &ui.CommandBack(
        *modes, [this] { HudToolkit::Raise(on.OnMenu); }, "←  Voltar");
    ui.Label(*modes, "Modos de jogo", 54, 452, 972, 95, 66, HudToolkit::White, TextAnchor::MiddleLeft, false);
    auto& edge = ui.RoundedSurface(*modes, "Borda da campanha", 54, 573, 972, 283, HudToolkit::SurfaceEdge);
    auto& card = ui.RoundedSurface(edge.Object(), "Cartão da campanha", 2, 2, 968, 279, HudToolkit::SurfaceDark);
    ModeIcon(card.Object(), StoreGlyph::Arena, { 0.47f, 0.91f, 1.0f, 1.0f }, 25, 24);
    ui.Label(
        card.Object(), "Fases da campanha", 172, 28, 770, 66, 48, HudToolkit::White, TextAnchor::MiddleLeft, false);
    ui.Label(card.Object(), "Escolha a fase e os bônus.", 174, 96, 752, 49, 32, HudToolkit::SurfaceMutedText,
        TextAnchor::MiddleLeft, false);
    // The progress is read at the press, so the button opens the picker with the latest unlocked
    // stage and rules. The false makes the picker's back button return to this menu.
    modeCampaign = &ui.CommandPrimaryButton(
        card.Object(), "Escolher fase   ›", 25, 162, 918, 92,
        [this] { ShowStages(standing.unlockedStage, standing.RulesOrDefault(), false); }, 38);
    ui.Label(*modes, "Outros modos", 54, 891, 972, 67, 40, HudToolkit::White, TextAnchor::MiddleLeft, false);
    modeTraining = &ModeRow(
        "Treino", "Jogue contra a máquina.", 975, StoreGlyph::Paddle, { 0.46f, 0.88f, 1.0f, 1.0f },
        [this] { HudToolkit::Raise(OpenTraining); }, true);
    modeWeekly = &ModeRow(
        "Desafio semanal", "Some pontos antes que o tempo acabe.", 1198, StoreGlyph::Podium,
        { 0.96f, 0.78f, 0.45f, 1.0f },
        [this] {
            if (on.OnProgression)
                on.OnProgression("challenge");
        },
        true);
    modePvp = &ModeRow(
        "Arena PvP", "Em desenvolvimento", 1421, StoreGlyph::Friends, { 0.73f, 0.64f, 0.97f, 1.0f }, nullptr, false);

    // Stage picker.
    stages = &ui.Overlay("Campaign preparation", 1);
    // One header serves both entrances: stageFromHome, set by ShowStages, is read at the press and
    // decides whether back leads home or to the modes menu.
    stageBack = &ui.CommandHeader(*stages, "Fases da campanha", [this] {
        if (stageFromHome)
            HudToolkit::Raise(on.OnMenu);
        else
            HudToolkit::Raise(OpenModes);
    });
    auto& plate = ui.RoundedSurface(*stages, "Fase selecionada", 54, 368, 972, 105, HudToolkit::SurfaceDark);
    ui.ImageAt(plate.Object(), "Destaque da fase", 16, 28, 5, 49, ArenaPresentation::Cyan);
    stageInfo = &ui.Label(plate.Object(), "", 40, 0, 904, 105, 34, HudToolkit::White, TextAnchor::MiddleLeft, false);
    stageEquipment = equipment.BuildEquipmentPanel(*stages, 515, [this] { HudToolkit::Raise(Restore); });
    // The equipment rows are switched off right after they are built, as the stage selector below
    // takes the same area. The set is still kept, because RefreshStages passes it on to be
    // refreshed.
    for (auto& row : stageEquipment)
        if (row.Button)
            row.Button->Object().SetActive(false);

    engine::GameObject& selector = ui.ResultSurface(*stages, "Seletor de fases", 54, 502, 972, 492);
    ui.Label(selector, "Selecione a fase", 28, 19, 568, 64, 40, HudToolkit::White, TextAnchor::MiddleLeft, false);
    stagePageLabel
        = &ui.Label(selector, "", 611, 19, 327, 64, 27, HudToolkit::SurfaceMutedText, TextAnchor::MiddleRight, false);
    for (int slot = 0; slot < int(stageButtons.size()); ++slot) {
        // Slots run left to right in rows of five. Slot 7 has column 2 and row 1, so it lands at x
        // 396, y 224. The handler keeps the slot and not a stage, since the stage behind a slot
        // changes with the page and the boss listing.
        auto& button = ui.CommandButton(
            selector, "", 28.0f + 184.0f * float(slot % 5), 103.0f + 121.0f * float(slot / 5), 169, 104,
            [this, slot] { SelectStageSlot(slot); }, 29);
        button.Object().SetName("Fase " + std::to_string(slot + 1));
        stageButtons[size_t(slot)] = &button;
        stageLabels[size_t(slot)]
            = &ui.Label(button.Object(), "", 0, 0, 169, 104, 33, HudToolkit::White, TextAnchor::MiddleCenter, false);
    }
    stagePrevious = &ui.CommandButton(
        selector, "←", 28, 359, 154, 98, [this] { MoveStagePage(-1); }, 38);
    stageNext = &ui.CommandButton(
        selector, "→", 784, 359, 154, 98, [this] { MoveStagePage(1); }, 38);
    bossFilter = &ui.CommandButton(
        selector, "Só chefes", 226, 359, 514, 98, [this] { ToggleBossFilter(); }, 33);
    bossFilterLabel = CaptionOf(*bossFilter);
    bossHistoryEmpty = &ui.Label(selector, "Você ainda não enfrentou um chefe.", 28, 122, 916, 156, 34,
        HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, false);

    stageBonusPanel = &ui.ResultSurface(*stages, "Bônus da fase", 54, 1028, 972, 565);
    bonusHeading = &ui.Label(
        *stageBonusPanel, "Bônus da fase", 28, 17, 908, 62, 40, HudToolkit::White, TextAnchor::MiddleLeft, false);
    ui.Label(*stageBonusPanel, "Escolha até 2 bônus do seu estoque.", 30, 83, 907, 50, 29, HudToolkit::SurfaceMutedText,
        TextAnchor::UpperLeft, false);
    bonusInfo = &ui.Label(*stageBonusPanel, "", 30, 417, 902, 72, 27, HudToolkit::White, TextAnchor::UpperLeft, false);
    for (size_t k = 0; k < CampaignProgress::Choices.size(); ++k) {
        const PreparationBonus bonus = CampaignProgress::Choices[k];
        // Three tiles per row: index 4 is column 1 of row 1, at x 336, y 280. The tile at index k
        // must stay paired with Choices[k], because RefreshBonusButtons matches them by position.
        auto& button = ui.CommandButton(
            *stageBonusPanel, "Bônus", 28.0f + 308.0f * float(k % 3), 151.0f + 129.0f * float(k / 3), 294, 110,
            [this, bonus] {
                preparation = ToggleBonus(preparation, bonus);
                RefreshStages();
            },
            25);
        AddPreparationArt(button, bonus);
        stageBonusButtons[k] = &button;
    }
    ui.CommandButton(
        *stageBonusPanel, "Ver bônus na loja   ›", 526, 489, 409, 58, [this] { HudToolkit::Raise(on.OnShop); }, 25);
    stageLaunchButton = &ui.CommandPrimaryButton(
        *stages, "Iniciar fase   ›", 54, 1638, 972, 128,
        [this] {
            // The stage and bonuses are read at the press, after RefreshStages has filtered the
            // bonuses for that stage.
            if (on.OnCampaign)
                on.OnCampaign(selectedStage, preparation);
        },
        42);
    stageLaunch = CaptionOf(*stageLaunchButton);

    // Defeat card.
    campaignResult = &ui.Overlay("Campaign result", 0.62f);
    engine::GameObject& retry = ui.ResultSurface(*campaignResult, "Campaign retry card", 78, 445, 924, 1030);
    ui.ImageAt(retry, "Result accent", 50, 29, 818, 4, ArenaPresentation::Cyan);
    campaignTitle = &ui.Label(retry, "", 45, 60, 828, 103, 65, HudToolkit::White, TextAnchor::MiddleCenter, false);
    campaignBody
        = &ui.Label(retry, "", 45, 179, 828, 145, 34, HudToolkit::SurfaceMutedText, TextAnchor::MiddleCenter, false);
    continueInfo
        = &ui.Label(retry, "", 45, 343, 828, 132, 27, ArenaPresentation::Cyan, TextAnchor::MiddleCenter, false);
    continueCoins = &ui.SurfaceButton(
        retry, "+1 CHANCE", 55, 490, 808, 88, [this] { HudToolkit::Raise(on.OnContinueCoins); }, 31, true);
    continueAd = &ui.SurfaceButton(
        retry, "VÍDEO  /  +1 CHANCE", 55, 595, 808, 81, [this] { HudToolkit::Raise(on.OnContinueAd); }, 28, false);
    ui.CommandPrimaryButton(
        retry, "Repetir fase   ›", 55, 748, 808, 107, [this] { HudToolkit::Raise(on.OnCampaignRetry); }, 35);
    ui.SurfaceButton(
        retry, "VOLTAR AO INÍCIO", 55, 877, 808, 84, [this] { HudToolkit::Raise(on.OnMenu); }, 29, false);

    // Construct ends with all three hidden, because ModesOpen and SetCampaignProgress take an
    // active overlay as one the player has open.
    for (auto* screen : { modes, stages, campaignResult })
        screen->SetActive(false);
}

void ModesScreen::ModeIcon(engine::GameObject& parent, StoreGlyph glyph, glm::vec4 tint, float x, float y)
{
    auto& back = ui.RoundedSurface(parent, "Fundo do ícone", x, y, 117, 117, { 0.025f, 0.063f, 0.11f, 1.0f });
    ui.EquipmentArt(back.Object(), ui.ShopGlyph(glyph), "Ícone do modo", 20, 20, 77, 77).SetColor(tint);
}

// Builds one row of the "Outros modos" list. An unavailable row gets a muted title, a padlock in
// place of the arrow and no interaction, which is why its click may be null. The rows are 192 high
// and placed 223 apart, leaving 31 between them.
engine::Button& ModesScreen::ModeRow(const std::string& title, const std::string& description, float y,
    StoreGlyph glyph, glm::vec4 tint, std::function<void()> click, bool available)
{
    auto& button = ui.CommandButton(*modes, "", 54, y, 972, 192, std::move(click), 35);
    button.Object().SetName(title);
    button.SetInteractable(available);
    ModeIcon(button.Object(), glyph, tint, 25, 35);
    ui.Label(button.Object(), title, 172, 30, 690, 59, 43, available ? HudToolkit::White : HudToolkit::SurfaceMutedText,
        TextAnchor::MiddleLeft, false);
    // Fitted: grown past its size a long description would wrap up into the title.
    ui.Label(
        button.Object(), description, 174, 92, 666, 70, 31, HudToolkit::SurfaceMutedText, TextAnchor::MiddleLeft, true);
    if (available)
        ui.Label(button.Object(), "›", 881, 0, 52, 188, 61, ArenaPresentation::Cyan, TextAnchor::MiddleCenter, false);
    else
        ui.EquipmentArt(button.Object(), ui.ShopGlyph(StoreGlyph::Padlock), "Indisponível", 866, 69, 53, 50)
            .SetColor(HudToolkit::SurfaceMutedText);
    return button;
}

void ModesScreen::ShowModesMenu()
{
    modes->SetActive(true);
    HudToolkit::BringToTop(modes);
}

// Answers false before Construct, when both pointers are null. The defeat card does not count as
// an open modes screen.
bool ModesScreen::ModesOpen() const { return (modes && modes->ActiveSelf()) || (stages && stages->ActiveSelf()); }

// ---- Campaign progress -------------------------------------------------------------------------

int ModesScreen::ChapterWorld() const
{
    return CampaignLayout::World(CurrentChapterStage(), standing.RulesOrDefault().layoutVersion);
}

// The next stage to play is capped by the unlocked one, so the chapter shown never lies ahead of
// what is open: next 21 with 20 unlocked gives 20.
int ModesScreen::CurrentChapterStage() const { return std::min(standing.HomeCampaignStage(), standing.unlockedStage); }

int ModesScreen::ChapterStart() const
{
    const int world = ChapterWorld();
    // A chapter begins right after the boss of the world before it. If that boss is stage 20 the
    // chapter starts at 21, and world 0, with no boss before it, starts at 1.
    return world == 0 ? 1 : CampaignLayout::BossStage(world - 1, standing.RulesOrDefault().layoutVersion) + 1;
}

int ModesScreen::ChapterEnd() const
{
    // The chapter ends at its boss or at the last stage of the campaign, whichever comes first: a
    // boss at 30 in a campaign of 25 stages gives 25.
    return std::min(
        standing.maximumStage, CampaignLayout::BossStage(ChapterWorld(), standing.RulesOrDefault().layoutVersion));
}

int ModesScreen::LastUnlockedChapterStage() const { return std::min(ChapterEnd(), standing.unlockedStage); }

void ModesScreen::SetCampaignProgress(
    int unlocked, int cleared, const std::optional<CampaignRules>& rules, int encounters)
{
    // Taken before the fields below are overwritten, so the check further down can tell whether
    // the next stage moved.
    const int nextBefore = standing.HomeCampaignStage();
    standing.encounteredBosses = encounters;
    standing.campaignRules = rules;
    // The rules are stored first because the maximum comes from them, and the two clamps need the
    // maximum. Keeping it at 1 or more also matters to std::clamp, whose lower bound must not
    // exceed the upper one.
    standing.maximumStage = std::max(1, standing.RulesOrDefault().maxStages);
    standing.unlockedStage = std::clamp(unlocked, 1, standing.maximumStage);
    standing.clearedStage = std::clamp(cleared, 0, standing.maximumStage);
    // Raised once all the progress fields agree, so a listener never reads a new unlocked stage
    // beside an old maximum.
    HudToolkit::Raise(ProgressChanged);
    if (stages && stages->ActiveSelf()) {
        const int next = standing.HomeCampaignStage();
        // An open picker jumps to the new next stage only when that stage changed. An update with
        // the same next stage, or one arriving during the boss listing, does not move the player's
        // choice here.
        if (!bossesOnly && next != nextBefore)
            SelectChapterStage(std::min(next, standing.unlockedStage));
        RefreshStages();
    }
}

void ModesScreen::ConfigureCampaignBonuses(std::function<int(PreparationBonus)> stock, bool pass)
{
    // Nothing is redrawn here; the new stock and pass show at the next RefreshStages. ToggleBonus
    // uses them at once.
    bonusStock = std::move(stock);
    campaignPass = pass;
}

bool ModesScreen::BonusAvailable(PreparationBonus bonus) const
{
    // The first test keeps an unset stock function from being called. A bonus that needs the pass
    // is unavailable without it, however many are in stock.
    return bonusStock && bonusStock(bonus) > 0 && (!CampaignProgress::PassRequired(bonus) || campaignPass);
}

// ---- Stage picker ------------------------------------------------------------------------------

void ModesScreen::ShowStages(int unlocked, const CampaignRules& rules, bool fromHome)
{
    standing.campaignRules = rules;
    stageFromHome = fromHome;
    standing.maximumStage = std::max(1, rules.maxStages);
    standing.unlockedStage = std::clamp(unlocked, 1, standing.maximumStage);
    // The rules and limits must be in place before this call, as the chapter bounds are computed
    // from them. With 12 stages cleared and 13 unlocked it picks 13; with all 50 of 50 cleared it
    // stays on 50 instead of asking for 51.
    SelectChapterStage(std::min(std::clamp(standing.clearedStage + 1, 1, standing.maximumStage), unlocked));
    // Opening the picker afresh drops the bonuses chosen earlier. ShowStagePicker does not, so it
    // can bring the screen back with the stage and bonuses intact.
    preparation = PreparationBonus::None;
    HudToolkit::Raise(Restore);
}

void ModesScreen::ShowStagePicker()
{
    equipment.RefreshEquipmentPanels();
    stages->SetActive(true);
    HudToolkit::BringToTop(stages);
    RefreshStages();
}

void ModesScreen::PrepareStage(int stage)
{
    const CampaignRules rules = standing.RulesOrDefault();
    // A boss of an earlier chapter lies outside the range SelectChapterStage accepts, so it is
    // reached through the boss listing instead. In a chapter starting at 21, faced boss 20 opens
    // the listing, while stage 15 takes the other branch and is clamped to 21.
    if (CampaignLayout::IsBoss(stage, rules.layoutVersion) && stage < ChapterStart()
        && CampaignProgress::HasFacedBoss(stage, standing.clearedStage, standing.encounteredBosses)) {
        selectedStage = stage;
        bossesOnly = true;
    } else {
        SelectChapterStage(stage);
    }
    RefreshStages();
}

void ModesScreen::SelectChapterStage(int stage)
{
    bossesOnly = false;
    const int start = ChapterStart();
    // The inner max keeps the upper bound from falling below the start, which std::clamp does not
    // allow. A stage beyond the chapter or still locked moves to the nearest selectable one.
    const int s = std::clamp(stage, start, std::max(start, LastUnlockedChapterStage()));
    chapterSelection = selectedStage = s;
    // Pages count from the chapter's start, not from stage 1: in a chapter starting at 21, stage
    // 34 gives 13 / 10, page 1, which begins at 31.
    stagePage = (s - start) / 10;
}

void ModesScreen::SelectStageSlot(int slot)
{
    const int stage = StageForSlot(slot);
    // An unused slot yields 0 and is ignored, as is a locked stage.
    if (stage > 0 && stage <= standing.unlockedStage) {
        selectedStage = stage;
        // A boss picked in the listing leaves chapterSelection alone, so leaving the listing
        // returns to the stage chosen before.
        if (!bossesOnly)
            chapterSelection = stage;
    }
    RefreshStages();
}

void ModesScreen::MoveStagePage(int step)
{
    if (bossesOnly)
        return;
    // Turning a page also selects its first stage, so that stage must exist and be unlocked. From
    // page 0 of a chapter starting at 21, a step of 1 aims at 31 and does nothing while the last
    // unlocked stage is 30.
    const int first = ChapterStart() + 10 * (stagePage + step);
    if (first < ChapterStart() || first > LastUnlockedChapterStage())
        return;
    SelectChapterStage(first);
    RefreshStages();
}

void ModesScreen::ToggleBossFilter()
{
    // Leaving the listing restores the chapter's stage and page. Entering it sets just the flag,
    // and RefreshStages then replaces the selection if it is not a listed boss.
    if (bossesOnly)
        SelectChapterStage(chapterSelection);
    else
        bossesOnly = true;
    RefreshStages();
}

int ModesScreen::StageForSlot(int slot) const
{
    // The boss list is filled by RefreshStages, so in this mode the answer is as recent as the
    // last refresh. Zero stands for a slot without a stage in both modes.
    if (bossesOnly)
        return slot >= 0 && slot < facedBossCount ? facedBossStages[size_t(slot)] : 0;
    const int stage = ChapterStart() + 10 * stagePage + slot;
    return stage > ChapterEnd() ? 0 : stage;
}

// Redraws the whole picker from the current state, and may change that state. The boss list and
// the selection are settled first, because the slots, the panels and the texts below depend on
// them. Before Construct it does nothing.
void ModesScreen::RefreshStages()
{
    if (!stages)
        return;
    const CampaignRules rules = standing.RulesOrDefault();
    const int layout = rules.layoutVersion;
    const int first = ChapterStart() + 10 * stagePage;

    // Faced-bosses listing.
    facedBossCount = 0;
    if (bossesOnly) {
        // Faced bosses are packed without gaps in world order: if those of worlds 0 and 2 qualify,
        // they fill slots 0 and 1. A boss above the unlocked stage is left out even if it was
        // faced.
        for (int w = 0; w < int(facedBossStages.size()); ++w) {
            const int b = CampaignLayout::BossStage(w, layout);
            if (standing.unlockedStage >= b
                && CampaignProgress::HasFacedBoss(b, standing.clearedStage, standing.encounteredBosses))
                facedBossStages[size_t(facedBossCount++)] = b;
        }
        bool listed = false;
        for (int i = 0; i < facedBossCount; ++i)
            listed = listed || facedBossStages[size_t(i)] == selectedStage;
        // A selection outside the list moves to the last boss in it, or to 0 when the list is
        // empty. That 0 produces the empty view further down.
        if (!listed)
            selectedStage = facedBossCount > 0 ? facedBossStages[size_t(facedBossCount - 1)] : 0;
    }

    stagePageLabel->SetText(
        bossesOnly ? "Chefes enfrentados" : fmt::format("{:02}–{:02}", first, std::min(ChapterEnd(), first + 9)));
    HudToolkit::SetAvailable(*stagePrevious, !bossesOnly && stagePage > 0);
    // Uses the same limit as MoveStagePage, so an enabled arrow leads somewhere: with first at 21
    // the arrow needs stage 31 unlocked.
    HudToolkit::SetAvailable(*stageNext, !bossesOnly && LastUnlockedChapterStage() >= first + 10);
    bossFilterLabel->SetText(bossesOnly ? "Fases da coleção" : "Só chefes");
    ui.SetCommandSelection(*bossFilter, bossesOnly);

    for (int slot = 0; slot < int(stageButtons.size()); ++slot) {
        const int s = StageForSlot(slot);
        auto* button = stageButtons[size_t(slot)];
        // Slots past the chapter's end or the boss list disappear, while a locked stage keeps its
        // tile, disabled and marked with a dash instead of its number.
        button->Object().SetActive(s > 0);
        const bool open = s > 0 && s <= standing.unlockedStage;
        std::string caption = "—";
        if (open)
            caption = (CampaignLayout::IsBoss(s, layout) ? "CHEFE\n" : "") + fmt::format("{:02}", s);
        stageLabels[size_t(slot)]->SetText(caption);
        ui.SetCommandSelection(*button, s > 0 && s == selectedStage);
        HudToolkit::SetAvailable(*button, open);
    }

    bossHistoryEmpty->Object().SetActive(selectedStage == 0);
    // The parent is hidden rather than the panel itself, so what surrounds the panel goes with it.
    stageBonusPanel->Parent()->SetActive(selectedStage > 0);
    stageLaunchButton->Object().SetActive(selectedStage > 0);
    // With nothing selected there is no stage to describe, so the code below, which needs a real
    // stage number, is skipped.
    if (selectedStage == 0) {
        stageInfo->SetText("Histórico de chefes");
        return;
    }

    const int stage = selectedStage;
    const bool boss = CampaignLayout::IsBoss(stage, layout);
    const bool reactor = CampaignRun::UsesReactorEscape(stage, rules.bossEvery, layout);
    const bool data = CampaignRun::UsesPixelCircuit(stage, rules.bossEvery, layout);
    const bool openingUsesEnergy = boss || reactor || data;
    // Bonuses the stage does not admit are dropped before the heading counts them and the summary
    // lists them. The result is stored, so a bonus lost by visiting one stage does not come back
    // on the next.
    preparation = CampaignProgress::FilterStageBonuses(preparation, boss, openingUsesEnergy);
    bonusHeading->SetText(fmt::format("Bônus da fase  ·  {}/2", CampaignProgress::SelectedCount(preparation)));

    // The first matching kind wins and plain blocks are the fallback, so a boss is named as such
    // before the other kinds are tested.
    std::string kind = "BLOCOS";
    if (boss)
        kind = "CHEFE";
    else if (CampaignRun::UsesNexusSystem(stage, layout))
        kind = "NÚCLEO";
    else if (CampaignRun::UsesPlanets(stage, rules.bossEvery, layout))
        kind = "PLANETAS";
    else if (data)
        kind = "RESGATE DE DADOS";
    else if (reactor)
        kind = "FUGA DO REATOR";
    stageInfo->SetText(fmt::format("Fase {:02}   ·   {}   ·   {} vidas", stage, kind, rules.startingLives));

    const CampaignBoss& collection = CampaignRun::CollectionForStage(stage, rules.bossEvery, layout);
    equipment.RefreshEquipmentPanel(
        stageEquipment, collection.Arena, equipment.EquippedPaddle(), equipment.EquippedBall(), stageBallThumbnail);

    bonusInfo->SetText(BonusSummary(preparation, openingUsesEnergy));
    stageLaunch->SetText(fmt::format("Iniciar fase {:02}   ›", stage));
    std::vector<engine::Button*> buttons(stageBonusButtons.begin(), stageBonusButtons.end());
    RefreshBonusButtons(buttons, preparation, boss, openingUsesEnergy);
}

void ModesScreen::StagePreparationMessage(const std::string& message)
{
    // Refreshing first matters, because it rewrites the same label with the bonus summary. The
    // message therefore lasts until the next refresh.
    RefreshStages();
    if (!message.empty() && bonusInfo)
        bonusInfo->SetText(message);
}

// ---- Defeat card -------------------------------------------------------------------------------

void ModesScreen::ShowCampaignResult(const CampaignRun& run, bool canAds)
{
    if (run.Completed()) {
        // A cleared stage is the victory panel's, which the campaign flow shows.
        campaignResult->SetActive(false);
        return;
    }
    campaignResult->SetActive(true);
    HudToolkit::BringToTop(campaignResult);
    campaignTitle->SetText("TENTE OUTRA VEZ");

    // The first kind that matches supplies the line, and the block count is the fallback. Data
    // progress is rounded to a whole percentage, so 0.746 reads 75%.
    std::string reason;
    if (run.IsBoss())
        reason = fmt::format("Chefe com {} de energia restante.", run.BossHealth());
    else if (run.IsNexusStage())
        reason = run.NexusGeneratorsRemaining() == 0
            ? "Falta acertar o núcleo por baixo."
            : fmt::format("Braços ativos: {}.", run.NexusGeneratorsRemaining());
    else if (run.IsOrbitStage())
        reason = fmt::format("Planetas restantes: {}.", run.Remaining());
    else if (run.IsPixelCircuit())
        reason = fmt::format("Dados salvos: {}%.\n{} de {} pacotes.", int(std::nearbyint(run.PixelProgress() * 100.0f)),
            run.PixelPacketsSaved(), run.PixelPacketGoal());
    else if (run.IsReactorEscape())
        reason = fmt::format("Saídas restantes: {}.", run.Remaining());
    else
        reason = fmt::format("Restam {} blocos para quebrar.", run.Remaining());
    campaignBody->SetText(fmt::format("FASE {:02}\n", run.Stage()) + reason);

    // With a maximum of 2, offers appear after 0 or 1 continues and vanish at 2.
    const bool offers = run.Continues() < run.Rules().maxContinues;
    continueCoins->Object().SetActive(offers);
    continueAd->Object().SetActive(offers);
    if (offers) {
        CaptionOf(*continueCoins)->SetText(fmt::format("+1 CHANCE  /  {} MOEDAS", run.Rules().continueCoinCost));
        // Without video support the button stays visible but disabled, and the text gains a line
        // saying so. The coin offer does not depend on it.
        HudToolkit::SetAvailable(*continueAd, canAds);
        std::string info = "Continuar mantém o progresso da fase.\nMoedas exigem conta conectada.";
        if (!canAds)
            info += "\nVídeos ainda não configurados.";
        continueInfo->SetText(info);
    } else {
        // Emptied so that an offer text or notice from an earlier defeat does not stay on a card
        // without offers.
        continueInfo->SetText("");
    }
}

void ModesScreen::CampaignNotice(const std::string& message)
{
    // Takes the place of the offer text until ShowCampaignResult writes it again.
    if (continueInfo)
        continueInfo->SetText(message);
}

// ---- Preparation bonuses -----------------------------------------------------------------------

std::string ModesScreen::PreparationKey(PreparationBonus bonus) { return std::string(PreparationBonusName(bonus)); }

// Expects a single bonus: a combination of several matches no case and gives an empty name. The
// flag changes just the opening attack, which is named as a full charge when the stage opens with
// energy.
std::string ModesScreen::BonusName(PreparationBonus bonus, bool openingUsesEnergy)
{
    switch (bonus) {
    case PreparationBonus::ExtraLife:
        return "VIDA EXTRA";
    case PreparationBonus::WidePaddle:
        return "RAQUETE +25%";
    case PreparationBonus::OpeningAttack:
        return openingUsesEnergy ? "CARGA MÁXIMA" : "ATAQUE RUBRO";
    case PreparationBonus::EnergyReserve:
        return "RESERVA DE ENERGIA";
    case PreparationBonus::ShieldReserve:
        return "ESCUDO DE RESERVA";
    case PreparationBonus::QuickCooldown:
        return "RECARGA RÁPIDA";
    default:
        return "";
    }
}

std::string ModesScreen::PreparationHint(PreparationBonus bonus, bool openingUsesEnergy)
{
    switch (bonus) {
    case PreparationBonus::ExtraLife:
        return "+1 vida nesta fase";
    case PreparationBonus::WidePaddle:
        return "Raquete 25% mais larga nesta fase";
    case PreparationBonus::OpeningAttack:
        return openingUsesEnergy ? "Comece com 100 de energia para usar habilidades"
                                 : "O primeiro impacto nos blocos destrói até quatro";
    case PreparationBonus::EnergyReserve:
        return "Comece com 80 de energia";
    case PreparationBonus::ShieldReserve:
        return "Escudo por 5 s no primeiro saque";
    case PreparationBonus::QuickCooldown:
        return "Poderes recarregam 30% mais rápido";
    default:
        return "Sem bônus";
    }
}

std::string ModesScreen::BonusSummary(PreparationBonus selected, bool openingUsesEnergy)
{
    std::string text;
    // Lines follow the order of Choices, not the order in which the player picked them, and the
    // separator is added before every line but the first.
    for (PreparationBonus bonus : CampaignProgress::Choices)
        if (HasBonus(selected, bonus))
            text += (text.empty() ? "" : "\n") + PreparationHint(bonus, openingUsesEnergy);
    return text.empty() ? "É possível começar sem bônus." : text;
}

PreparationBonus ModesScreen::ToggleBonus(PreparationBonus selected, PreparationBonus bonus) const
{
    // Removal is tested before the limits, so a chosen bonus can be taken back even with two
    // selected or no stock left. Clearing its bits leaves the others: 5 without 1 is 4.
    if (HasBonus(selected, bonus))
        return static_cast<PreparationBonus>(int(selected) & ~int(bonus));
    // A third bonus or an unavailable one returns the selection unchanged, so the caller needs no
    // separate failure path.
    if (CampaignProgress::SelectedCount(selected) >= 2 || !BonusAvailable(bonus))
        return selected;
    return selected | bonus;
}

void ModesScreen::RefreshBonusButtons(
    const std::vector<engine::Button*>& buttons, PreparationBonus selected, bool boss, bool openingUsesEnergy)
{
    const int chosen = CampaignProgress::SelectedCount(selected);
    for (size_t i = 0; i < buttons.size() && i < CampaignProgress::Choices.size(); ++i) {
        engine::Button* button = buttons[i];
        if (!button)
            continue;
        const PreparationBonus b = CampaignProgress::Choices[i];
        // Each bonus is filtered alone, so the answer depends on the stage and not on what else is
        // selected.
        const bool allowed = CampaignProgress::FilterStageBonuses(b, boss, openingUsesEnergy) != PreparationBonus::None;
        std::string second;
        // The second line gives the first obstacle: the stage, then the pass, and otherwise the
        // stock against its limit. An unset stock function reads as 0.
        if (!allowed)
            second = "SÓ NO CHEFE";
        else if (CampaignProgress::PassRequired(b) && !campaignPass)
            second = "PASSE";
        else
            second = fmt::format("{}/{}", bonusStock ? bonusStock(b) : 0, CampaignProgress::StockLimit);
        if (auto* caption = CaptionOf(*button))
            caption->SetText(BonusName(b, openingUsesEnergy) + "\n" + second);
        const bool isChosen = HasBonus(selected, b);
        ui.SetCommandSelection(*button, isChosen);
        // A chosen tile stays enabled so it can be unselected. An unchosen one also needs stock,
        // the pass where required and fewer than two chosen, the same conditions ToggleBonus
        // applies.
        HudToolkit::SetAvailable(*button, allowed && (isChosen || (BonusAvailable(b) && chosen < 2)));
    }
}

void ModesScreen::AddPreparationArt(engine::Button& button, PreparationBonus bonus)
{
    auto* rect = button.Object().GetComponent<engine::RectTransform>();
    const glm::vec2 size = rect ? rect->SizeDelta() : glm::vec2(0);
    // The 76-unit icon is centred by height: in a 110-high tile it sits at y 17.
    auto& icon = ui.EquipmentArt(button.Object(), ui.PowerMedallion(PreparationKey(bonus)), "Preparation icon", 10,
        (size.y - 76.0f) / 2.0f, 76, 76);
    // Without a texture the image is made fully transparent, so no plain white square appears in
    // its place.
    if (!icon.Texture())
        icon.SetColor({ 1, 1, 1, 0 });
    if (auto* caption = CaptionOf(button)) {
        // Inset from the tile's edges so the two lines never touch them.
        ui.Position(caption->Object(), 94, 12, size.x - 112.0f, size.y - 24.0f);
        caption->SetAlignment(TextAnchor::MiddleLeft);
        // The longer captions shrink to fit the space left beside the icon, 182 by 86 in a 294 by
        // 110 tile, with sizes held between 15 and 25.
        caption->SetResizeTextForBestFit(true);
        caption->SetResizeTextMinSize(15);
        caption->SetResizeTextMaxSize(25);
    }
}
