// Four small pieces of the offline menus: the settings screen, the match preparation screen that
// comes before a training match (or a duel), the equipment rows that show the equipped arena,
// paddle and ball, and the "COMO JOGAR" tutorial card of the lessons.
#include "interface/GameHud.h"
#include "interface/GameHudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallMaterial.h"

#include <algorithm>

#ifndef VEXO_VERSION
// Builds the settings and match preparation screens, the equipment rows and the tutorial card, and
// keeps their texts and pictures in step with the stored state. Buttons raise events and leave the
// change itself to the handlers; new values come back through the Configure methods. Equipment
// indices are clamped, stored and then drawn into every registered panel by
// RefreshEquipmentPanels. The tutorial card holds its two callbacks only while it is open.
#define VEXO_VERSION "0.0"
#endif

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

using hudwidgets::SetArt;

} // namespace

// Gives the version set by the build, or the fallback above when none is defined; the settings
// screen prints it at the bottom.
const char* GameHud::ApplicationVersion() { return VEXO_VERSION; }

// Keeps pointers to the captions and rows that change later, so the refresh methods can rewrite
// them without rebuilding a screen. It ends with both screens hidden and their captions filled.
void GameHud::ConstructZevozaUtility()
{
    // Settings.
    settings = &Overlay("Settings", 1);
    CommandHeader(*settings, "Configurações", [this] { Raise(OnMenu); });
    // The row only raises its event. Its caption changes when ApplySettingsCaptions runs with the
    // new stored value.
    auto& soundRow = CommandButton(
        *settings, "EFEITOS SONOROS", 54, 500, 972, 122, [this] { Raise(OnSound); }, 32);
    auto& musicRow = CommandButton(
        *settings, "MÚSICA", 54, 658, 972, 122, [this] { Raise(OnMusic); }, 32);
    auto& motionRow = CommandButton(
        *settings, "MOVIMENTO", 54, 816, 972, 122, [this] { Raise(OnEffects); }, 32);
    CommandButton(
        *settings, "REVER ABERTURA", 54, 974, 972, 122,
        [this] {
            // The menu event goes first, so its handlers have run before the opening starts to
            // play.
            Raise(OnMenu);
            ReplayOpening(false);
        },
        32);
    soundText = CaptionOf(soundRow);
    musicText = CaptionOf(musicRow);
    effectsText = CaptionOf(motionRow);
    Label(*settings, std::string("VEXO SKARN  ") + ApplicationVersion(), 145, 1695, 790, 44, 23, Muted,
        TextAnchor::MiddleCenter, false);

    // Match preparation.
    matchPreparation = &Overlay("Match preparation", 1);
    prepareBack = &CommandHeader(*matchPreparation, "Prepare sua partida", [this] { ShowModes(); });
    prepareMode = &Label(*matchPreparation, "", 54, 386, 972, 73, 29, White, TextAnchor::UpperLeft, false);
    // The three rows start at 518, 653 and 788 and the last ends at 900, clear of the difficulty
    // row at 972. Changing this offset or the row spacing must keep that gap.
    BuildEquipmentPanel(*matchPreparation, 518, [this] { RestoreMatchPreparation(); });
    auto& difficultyRow = CommandButton(
        *matchPreparation, "DIFICULDADE", 54, 972, 972, 114, [this] { Raise(OnDifficulty); }, 29);
    prepareDifficultyRow = &difficultyRow.Object();
    prepareDifficulty = CaptionOf(difficultyRow);
    // The mode is read when the button is pressed, not when it is built, so one button serves both
    // training and duel.
    auto& play = CommandPrimaryButton(
        *matchPreparation, "JOGAR", 54, 1638, 972, 128, [this] { Raise(prepareOnline ? OnDuel : OnTraining); }, 35);
    prepareAction = CaptionOf(play);

    for (auto* screen : { settings, matchPreparation })
        screen->SetActive(false);
    ApplySettingsCaptions();
}

// Each caption is tested for null, so this can run before the screens are built.
void GameHud::ApplySettingsCaptions()
{
    if (soundText)
        soundText->SetText(sound ? "EFEITOS SONOROS  /  LIGADOS" : "EFEITOS SONOROS  /  DESLIGADOS");
    if (musicText)
        musicText->SetText(music ? "MÚSICA  /  LIGADA" : "MÚSICA  /  DESLIGADA");
    if (effectsText)
        effectsText->SetText(reducedMotion ? "MOVIMENTO  /  REDUZIDO" : "MOVIMENTO  /  COMPLETO");
    static constexpr const char* Tiers[] = { "INICIANTE", "MÉDIO", "EXPERT", "IA PROFISSIONAL" };
    // The clamp protects the array lookup: a stored difficulty of 5 reads entry 3, the last one.
    if (prepareDifficulty)
        prepareDifficulty->SetText(std::string("DIFICULDADE  /  ") + Tiers[std::clamp(difficulty, 0, 3)]);
}

void GameHud::ShowSettings()
{
    ShowMenu();
    // ShowMenu has just activated the menu, so it is hidden again before settings appears.
    menu->SetActive(false);
    settings->SetActive(true);
}

void GameHud::ShowMatchPreparation(bool online)
{
    // Stored before the screen is shown because the equipment rows return through
    // RestoreMatchPreparation, which reads this flag and takes no argument.
    prepareOnline = online;
    RestoreMatchPreparation();
}

void GameHud::RestoreMatchPreparation()
{
    ShowMenu();
    menu->SetActive(false);
    // The player may be returning from a picker, so the rows are redrawn with the current
    // equipment.
    RefreshEquipmentPanels();
    prepareMode->SetText(prepareOnline ? "ONLINE  /  DUELO COM OUTRO JOGADOR" : "TREINO  /  CONTRA A MÁQUINA");
    // Difficulty applies to the machine opponent, so the row disappears for an online duel.
    prepareDifficultyRow->SetActive(!prepareOnline);
    prepareAction->SetText(prepareOnline ? "BUSCAR PARTIDA   →" : "INICIAR TREINO   →");
    matchPreparation->SetActive(true);
}

void GameHud::HideZevozaUtility()
{
    // The null test allows a call while some of these screens are not built yet; the menu is left
    // as it was.
    for (auto* screen : { loadoutScreen, collection, settings, matchPreparation })
        if (screen)
            screen->SetActive(false);
}

// ---- Equipment rows ----------------------------------------------------------------------------

std::array<GameHud::EquipmentRow, 3> GameHud::BuildEquipmentPanel(
    engine::GameObject& parent, float y, std::function<void()> back)
{
    static constexpr const char* Captions[] = { "MESA", "RAQUETE", "BOLA" };
    std::array<EquipmentRow, 3> rows;
    // Slots are fixed: 0 arena, 1 paddle, 2 ball. OpenEquipment and RefreshEquipmentPanel depend
    // on this order.
    for (int i = 0; i < 3; ++i) {
        // The pickers open from here once they exist; the return action is kept for them.
        auto& button = CommandButton(
            parent, "", 54, y + 135.0f * float(i), 972, 112, [this, i, back] { OpenEquipment(i, back); }, 29);
        auto& backdrop
            = ImageAt(button.Object(), "Preview backdrop", 45, 13, 168, 86, { 0.015f, 0.042f, 0.06f, 0.88f });
        engine::GameObject& holder = Node("Equipped artwork", backdrop.Object());
        // The ball gets a centred square so it stays round: (168 - 84) / 2 gives 42 and (86 - 84)
        // / 2 gives 1. The other two start out filling the backdrop.
        if (i == 2)
            Position(holder, 42, 1, 84, 84);
        else
            Stretch(holder);
        auto& art = holder.AddComponent<engine::RawImage>();
        // Lets taps on the picture reach the button behind it.
        art.SetRaycastTarget(false);
        Label(button.Object(), Captions[i], 238, 20, 420, 26, 18, Muted, TextAnchor::UpperLeft, false);
        auto& name = Label(button.Object(), "", 238, 47, 460, 48, 30, White, TextAnchor::UpperLeft, false);
        Label(button.Object(), "TROCAR   ›", 687, 0, 170, 112, 21, ArenaPresentation::Cyan, TextAnchor::MiddleCenter,
            false);
        rows[size_t(i)] = EquipmentRow { &art, &name, &button };
    }
    // Registers the panel so RefreshEquipmentPanels reaches it. The stored rows hold plain
    // pointers, so the panel's widgets must live as long as the entry.
    equipmentPanels.push_back(rows);
    return rows;
}

void GameHud::OpenEquipment(int slot, const std::function<void()>& back)
{
    ShowCosmeticNotice("");
    // Saved before the event is raised, so the return action is already in place if a handler
    // opens the picker at once.
    returnFromEquipment = back;
    switch (slot) {
    case 0:
        Raise(OnArenas);
        break;
    case 1:
        Raise(OnPaddles);
        break;
    // Slot 2, the ball, lands here, as would any other number.
    default:
        Raise(OnSkin);
        break;
    }
}

// Height that keeps the paddle's proportions at the given width, capped at maxHeight. A crop of 1
// by 0.25 on a square texture has aspect 4, so width 156 gives 39; a crop of 0.5 by 0.25 has
// aspect 2 and gives 78, cut to 54.
float GameHud::PaddlePreviewHeight(const PaddleStyle& style, float width, float maxHeight)
{
    const ArtworkRect crop = style.Layout().full;
    auto texture = engine::Texture2D::Load(style.ArtworkPath());
    // If the texture fails to load, a size of 1 by 1 is used and the aspect comes from the crop
    // fractions alone.
    const float tw = texture ? float(texture->Width()) : 1.0f;
    const float th = texture ? float(texture->Height()) : 1.0f;
    const float aspect = (crop.width * tw) / std::max(1e-6f, crop.height * th);
    return std::min(maxHeight, width / std::max(1e-6f, aspect));
}

// Either part of the row may be missing and is then skipped.
void GameHud::SetEquipmentRow(
    const EquipmentRow& row, const std::string& name, std::shared_ptr<engine::Texture> artwork, glm::vec4 uv)
{
    if (row.Name)
        row.Name->SetText(name);
    if (row.Art) {
        SetArt(*row.Art, std::move(artwork));
        row.Art->SetUvRect(uv);
    }
}

void GameHud::RefreshEquipmentPanel(const std::array<EquipmentRow, 3>& rows, int arenaIndex, int paddleIndex,
    int ballIndex, std::shared_ptr<engine::Material>& ballThumbnail)
{
    // The arena picture is cropped to its full width and the band from 0.39 to 0.74 of its height.
    // The arena and paddle indices are used as given, so callers clamp them first.
    const ArenaTheme& arenaTheme = ArenaCatalog::Get(arenaIndex);
    SetEquipmentRow(rows[0], std::string(arenaTheme.Name), engine::Texture2D::Load(arenaTheme.ArtworkPath()),
        { 0.0f, 0.39f, 1.0f, 0.35f });

    const PaddleStyle& paddle = PaddleCatalog::Get(paddleIndex);
    const ArtworkRect crop = paddle.Layout().full;
    SetEquipmentRow(rows[1], std::string(paddle.Name), engine::Texture2D::Load(paddle.ArtworkPath()),
        { crop.x, crop.y, crop.width, crop.height });
    if (rows[1].Art) {
        const float h = PaddlePreviewHeight(paddle, 156, 54);
        // Centres the paddle in the 168 by 86 backdrop: a height of 39 starts at 23.5, and a width
        // of 156 leaves 6 on both sides.
        Position(rows[1].Art->Object(), 6, (86.0f - h) / 2.0f, 156, h);
    }

    const int ball = std::clamp(ballIndex, 0, BallCatalog::Count - 1);
    const BallStyle& style = BallCatalog::Get(ball);
    // The material is made once and handed back through the reference. Later calls only change its
    // texture, colour and parameters, so panels sharing it must show the same ball.
    if (!ballThumbnail) {
        ballThumbnail = BallMaterial::Material(ball, false);
        ballThumbnail->SetFloat("_Reduced", 1.0f); // a still thumbnail
    }
    auto artwork = engine::Texture2D::Load(style.ArtworkPath());
    ballThumbnail->SetTexture("_BaseMap", artwork);
    ballThumbnail->SetColor("_Accent", style.Accent);
    ballThumbnail->SetVector("_ArtCircle", style.ArtworkCircle);
    ballThumbnail->SetFloat("_Style", float(ball));
    SetEquipmentRow(rows[2], std::string(style.Name), artwork, { 0.0f, 0.0f, 1.0f, 1.0f });
    if (rows[2].Art)
        rows[2].Art->SetMaterial(ballThumbnail);
}

void GameHud::ConfigureArena(int index)
{
    // Equipment first, then the court; ConfigureEquippedArena can be called alone to change the
    // choice without touching the court.
    ConfigureEquippedArena(index);
    ConfigureCourt(index);
}

void GameHud::ConfigureEquippedArena(int index)
{
    // An index past the end selects the last arena and a negative one the first, so the catalogue
    // lookup in the refresh stays in range.
    equipmentArena = std::clamp(index, 0, ArenaCatalog::Count - 1);
    RefreshEquipmentPanels();
    if (ArenaSelectionOpen())
        RefreshArenaCarousel();
}

void GameHud::ConfigurePaddle(int index)
{
    // Clamped and stored before the two refreshes, which work from the stored paddle.
    equipmentPaddle = std::clamp(index, 0, PaddleCatalog::Count - 1);
    RefreshEquipmentPanels();
    ConfigurePaddleStates();
}

void GameHud::RefreshEquipmentPanels()
{
    // All panels are drawn from the same three indices and share one ball material, so every panel
    // shows the same equipment.
    for (const auto& rows : equipmentPanels)
        RefreshEquipmentPanel(rows, equipmentArena, equipmentPaddle, equipmentBall, zevozaBallThumbnail);
}

// ---- Tutorial card -----------------------------------------------------------------------------

void GameHud::ConstructTutorial()
{
    // Title, objective and controls are created empty; ShowTutorial fills them each time the card
    // opens.
    tutorialPanel = &Overlay("Tutorial de partida", 0.81f);
    auto& panel = RoundedSurface(*tutorialPanel, "Tutorial panel", 65, 420, 950, 1070, SurfaceDark);
    engine::GameObject& p = panel.Object();
    Label(p, "COMO JOGAR", 55, 45, 840, 57, 28, ArenaPresentation::Cyan, TextAnchor::UpperLeft, true);
    tutorialTitle = &Label(p, "", 55, 112, 840, 95, 60, White, TextAnchor::UpperLeft, true);
    tutorialObjective = &Label(p, "", 55, 236, 840, 190, 35, White, TextAnchor::UpperLeft, true);
    tutorialControls = &Label(p, "", 55, 480, 840, 315, 32, SurfaceMutedText, TextAnchor::UpperLeft, true);
    auto& accept = CommandPrimaryButton(
        p, "Jogar   ›", 55, 828, 840, 103,
        [this] {
            // The action usually closes the card, which forgets it; run a copy.
            const auto accept = tutorialAccept;
            Raise(accept);
        },
        34);
    tutorialAction = CaptionOf(accept);
    tutorialBack = &SurfaceButton(
        p, "VOLTAR", 55, 950, 840, 77,
        [this] {
            // Copied for the same reason as the accept action: hiding the card clears the stored
            // callback while it may still be running.
            const auto cancel = tutorialCancel;
            Raise(cancel);
        },
        27, false);
    // Leaves the new card hidden with no callbacks set.
    HideTutorial();
}

// Serves both the lesson before a match and the help opened from pause. beforePlay selects between
// them, and touch selects which control instructions are written.
void GameHud::ShowTutorial(const std::string& title, const std::string& objective, bool touch, bool beforePlay,
    std::function<void()> accept, std::function<void()> cancel, bool abilitiesEnabled, bool explosiveBall)
{
    tutorialTitle->SetText(title);
    tutorialObjective->SetText(objective);
    std::string controls = touch ? "MOVER\nDeslize o dedo para guiar a raquete."
                                 : "MOVER\nUse as setas ou arraste a raquete com o mouse.";
    // Without abilities the text ends after the movement part. With them, the first ability is
    // named by explosiveBall and the shield is mentioned in both cases.
    if (abilitiesEnabled) {
        const std::string name = explosiveBall ? "a Bola Explosiva" : "o Burst";
        controls += touch ? "\n\nHABILIDADES\nToque no ícone iluminado para usar " + name + " ou o Escudo."
                          : "\n\nHABILIDADES\nShift prepara " + name
                + ". Espaço ativa o Escudo. O ícone brilha quando você pode usar a habilidade.";
    }
    tutorialControls->SetText(controls);
    tutorialAction->SetText(beforePlay ? "JOGAR" : "VOLTAR À PAUSA");
    // From pause the card has a single way out, the main button labelled "VOLTAR À PAUSA", so the
    // second button is hidden.
    tutorialBack->Object().SetActive(beforePlay);
    tutorialAccept = std::move(accept);
    tutorialCancel = std::move(cancel);
    tutorialPanel->SetActive(true);
    // The card may open over another visible screen, so it is raised above its siblings.
    BringToTop(tutorialPanel);
}

void GameHud::HideTutorial()
{
    if (tutorialPanel)
        tutorialPanel->SetActive(false);
    // Dropping both callbacks releases what they captured and keeps an old action from carrying
    // over to the next card.
    tutorialAccept = nullptr;
    tutorialCancel = nullptr;
}

// Also answers false before the card has been built.
bool GameHud::TutorialOpen() const { return tutorialPanel && tutorialPanel->ActiveSelf(); }
