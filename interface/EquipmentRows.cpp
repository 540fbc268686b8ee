// The equipped arena, paddle and ball and the rows that show them: the art, the name and the
// button that opens the picker.
#include "interface/EquipmentRows.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallMaterial.h"

#include <algorithm>

namespace {

using engine::TextAnchor;

using hudwidgets::SetArt;

} // namespace

EquipmentRows::EquipmentRows(HudToolkit& toolkit, HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

// Each call appends its rows to equipmentPanels, so every later refresh reaches this panel too;
// the rows hold plain pointers, and the widgets must live as long as refreshes can come. Art and
// names start empty until RefreshEquipmentPanel fills them.
std::array<EquipmentRows::EquipmentRow, 3> EquipmentRows::BuildEquipmentPanel(
    engine::GameObject& parent, float y, std::function<void()> back)
{
    static constexpr const char* Captions[] = { "MESA", "RAQUETE", "BOLA" };
    std::array<EquipmentRow, 3> rows;
    // A 135 step with 112 high buttons leaves a gap of 23, so the panel spans 2 * 135 + 112 = 382
    // units below y.
    for (int i = 0; i < 3; ++i) {
        // The pickers open from here once they exist; the return action is kept for them.
        auto& button = ui.CommandButton(
            parent, "", 54, y + 135.0f * float(i), 972, 112, [this, i, back] { OpenEquipment(i, back); }, 29);
        auto& backdrop
            = ui.ImageAt(button.Object(), "Preview backdrop", 45, 13, 168, 86, { 0.015f, 0.042f, 0.06f, 0.88f });
        engine::GameObject& holder = ui.Node("Equipped artwork", backdrop.Object());
        // The ball gets a centred square so it stays round: (168 - 84) / 2 = 42 and (86 - 84) / 2
        // = 1. Arena and paddle fill the backdrop, though a refresh repositions the paddle.
        if (i == 2)
            ui.Position(holder, 42, 1, 84, 84);
        else
            ui.Stretch(holder);
        auto& art = holder.AddComponent<engine::RawImage>();
        art.SetRaycastTarget(false);
        ui.Label(button.Object(), Captions[i], 238, 20, 420, 26, 18, HudToolkit::Muted, TextAnchor::UpperLeft, false);
        auto& name
            = ui.Label(button.Object(), "", 238, 47, 460, 48, 30, HudToolkit::White, TextAnchor::UpperLeft, false);
        ui.Label(button.Object(), "TROCAR   ›", 687, 0, 170, 112, 21, ArenaPresentation::Cyan, TextAnchor::MiddleCenter,
            false);
        rows[size_t(i)] = EquipmentRow { &art, &name, &button };
    }
    equipmentPanels.push_back(rows);
    return rows;
}

// The return action is stored before the picker callback runs, so a screen opened by that callback
// already finds it. Slots other than 0 and 1 open the ball picker.
void EquipmentRows::OpenEquipment(int slot, const std::function<void()>& back)
{
    HudToolkit::Raise(OpeningPicker);
    returnFromEquipment = back;
    switch (slot) {
    case 0:
        HudToolkit::Raise(on.OnArenas);
        break;
    case 1:
        HudToolkit::Raise(on.OnPaddles);
        break;
    default:
        HudToolkit::Raise(on.OnSkin);
        break;
    }
}

// Height that keeps the cropped artwork's proportions at the given width, capped at maxHeight. The
// crop is in fractions of the texture, so it is scaled to pixels first: a 1 x 0.25 crop of a 1024
// x 1024 texture has aspect 4, and width 156 gives 39. A texture that fails to load counts as 1 x
// 1, leaving the crop's own ratio; the 1e-6 floors prevent division by zero.
float EquipmentRows::PaddlePreviewHeight(const PaddleStyle& style, float width, float maxHeight)
{
    const ArtworkRect crop = style.Layout().full;
    auto texture = engine::Texture2D::Load(style.ArtworkPath());
    const float tw = texture ? float(texture->Width()) : 1.0f;
    const float th = texture ? float(texture->Height()) : 1.0f;
    const float aspect = (crop.width * tw) / std::max(1e-6f, crop.height * th);
    return std::min(maxHeight, width / std::max(1e-6f, aspect));
}

void EquipmentRows::SetEquipmentRow(
    const EquipmentRow& row, const std::string& name, std::shared_ptr<engine::Texture> artwork, glm::vec4 uv)
{
    if (row.Name)
        row.Name->SetText(name);
    if (row.Art) {
        SetArt(*row.Art, std::move(artwork));
        row.Art->SetUvRect(uv);
    }
}

void EquipmentRows::RefreshEquipmentPanel(const std::array<EquipmentRow, 3>& rows, int arenaIndex, int paddleIndex,
    int ballIndex, std::shared_ptr<engine::Material>& ballThumbnail)
{
    const ArenaTheme& arenaTheme = ArenaCatalog::Get(arenaIndex);
    // The arena art is cut to a full-width band, 0.39 to 0.74 of its height, to suit the wide row.
    SetEquipmentRow(rows[0], std::string(arenaTheme.Name), engine::Texture2D::Load(arenaTheme.ArtworkPath()),
        { 0.0f, 0.39f, 1.0f, 0.35f });

    const PaddleStyle& paddle = PaddleCatalog::Get(paddleIndex);
    const ArtworkRect crop = paddle.Layout().full;
    SetEquipmentRow(rows[1], std::string(paddle.Name), engine::Texture2D::Load(paddle.ArtworkPath()),
        { crop.x, crop.y, crop.width, crop.height });
    if (rows[1].Art) {
        // The paddle keeps a margin of 6 on both sides (168 - 12 = 156) and is centred in the 86
        // high backdrop: a height of 54 puts it at y 16.
        const float h = PaddlePreviewHeight(paddle, 156, 54);
        ui.Position(rows[1].Art->Object(), 6, (86.0f - h) / 2.0f, 156, h);
    }

    const int ball = std::clamp(ballIndex, 0, BallCatalog::Count - 1);
    const BallStyle& style = BallCatalog::Get(ball);
    // Made once and then reused through the caller's pointer. The values set below must therefore
    // be written on every refresh, or the thumbnail would keep those of the previously equipped
    // ball.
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

// All panels share one ball thumbnail material, so they always show the same ball.
void EquipmentRows::RefreshEquipmentPanels()
{
    for (const auto& rows : equipmentPanels)
        RefreshEquipmentPanel(rows, equipmentArena, equipmentPaddle, equipmentBall, zevozaBallThumbnail);
}

// The index is stored before the refresh, because the refresh reads the stored fields; all three
// rows of every panel are redone, not just the arena's.
void EquipmentRows::SetEquippedArena(int index)
{
    equipmentArena = std::clamp(index, 0, ArenaCatalog::Count - 1);
    RefreshEquipmentPanels();
}

void EquipmentRows::SetEquippedPaddle(int index)
{
    equipmentPaddle = std::clamp(index, 0, PaddleCatalog::Count - 1);
    RefreshEquipmentPanels();
}

void EquipmentRows::SetEquippedBall(int index)
{
    equipmentBall = index;
    RefreshEquipmentPanels();
}

std::function<void()> EquipmentRows::TakeEquipmentReturn()
{
    auto back = std::move(returnFromEquipment);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // call then returns an empty function.
    returnFromEquipment = nullptr;
    return back;
}
