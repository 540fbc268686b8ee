// The loadout screen: the profile card, the equipment rows and their previews.
#include "interface/LoadoutScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentPickers.h"
#include "interface/EquipmentRows.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/NicknameEditor.h"
#include "match/CampaignGear.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::TextAnchor;

// One row index ties these captions to RowSlots, to the name, attribute, art, material and index
// arrays, to the `equipped` array in RefreshLoadoutRows and to the number given to OpenEquipment,
// so a new order has to be made in all of them.
constexpr std::array<const char*, 3> RowCaptions { "MESA", "RAQUETE", "BOLA" };
constexpr std::array<GearSlot, 3> RowSlots { GearSlot::Arena, GearSlot::Paddle, GearSlot::Ball };

// True only when there is a profile, its nickname is set and the text isn't empty; callers rely on
// this before they dereference the nickname.
bool HasNickname(const std::optional<PlayerProgress>& profile)
{
    return profile && profile->nickname && !profile->nickname->empty();
}

} // namespace

LoadoutScreen::LoadoutScreen(
    HudToolkit& toolkit, HudCallbacks& callbacks, EquipmentRows& rows, EquipmentPickers& picker, NicknameEditor& editor)
    : ui(toolkit)
    , on(callbacks)
    , equipment(rows)
    , pickers(picker)
    , nickname(editor)
{
}

// Builds the widgets and keeps pointers to those that change later. Until it has run,
// loadoutScreen is null, which the other methods use as their sign to do nothing to the widgets.
void LoadoutScreen::Construct()
{
    loadoutScreen = &ui.Overlay("Equipamento do jogador", 1.0f);
    engine::GameObject& screen = *loadoutScreen;
    ui.CommandBackdrop(screen, true);
    ui.CommandBack(
        screen, [this] { HudToolkit::Raise(on.OnMenu); }, "←  Voltar");
    ui.Label(screen, "Perfil do jogador", 54, 215, 955, 76, 53, HudToolkit::White, TextAnchor::UpperLeft, false);

    engine::GameObject& card
        = ui.RoundedSurface(screen, "Player profile", 59, 309, 962, 310, HudToolkit::SurfaceDark).Object();
    engine::GameObject& badge
        = ui.RoundedSurface(card, "Level badge", 22, 31, 181, 170, HudToolkit::SurfaceAction).Object();
    ui.Label(badge, "NÍVEL", 0, 12, 181, 45, 25, HudToolkit::White, TextAnchor::MiddleCenter, false);
    profileLevel = &ui.Label(badge, "—", 0, 54, 181, 103, 62, HudToolkit::White, TextAnchor::MiddleCenter, false);
    profileName = &ui.Label(card, "", 232, 39, 500, 68, 48, HudToolkit::White, TextAnchor::UpperLeft, false);
    // A long nickname shrinks to fit its box, down to size 22, instead of running under the edit
    // button at x = 739.
    profileName->SetResizeTextForBestFit(true);
    profileName->SetResizeTextMinSize(22);
    profileName->SetResizeTextMaxSize(54);
    nicknameOpen = &ui.SurfaceButton(
        card, "EDITAR", 739, 48, 197, 63, [this] { OpenNicknameEditor(); }, 25, false);
    profileXp = &ui.Label(card, "", 233, 122, 693, 52, 31, HudToolkit::White, TextAnchor::UpperLeft, false);
    profileNeeded = &ui.Label(card, "", 233, 174, 699, 53, 27, HudToolkit::Muted, TextAnchor::UpperLeft, false);
    engine::GameObject& track
        = ui.RoundedSurface(card, "XP track", 26, 262, XpTrackWidth, 14, HudToolkit::SurfaceEdge).Object();
    // The bar starts with no width; SetPlayerProfile gives it its length along the track.
    profileBar = &ui.ImageAt(track, "XP earned", 0, 0, 0, 14, ArenaPresentation::Cyan);

    ui.Label(screen, "EQUIPAMENTO", 60, 635, 955, 71, 40, HudToolkit::White, TextAnchor::UpperLeft, false);
    for (int r = 0; r < 3; ++r) {
        // The row number is captured by value because the loop variable is gone when the click
        // comes. ShowAgain is read through `this` at the click, so it may be assigned after
        // Construct. Rows start at y = 716, 1026 and 1336, and the last ends at 1616, above the
        // note at 1663.
        auto& row = ui.SurfaceButton(
            screen, "", 60, 716.0f + 310.0f * float(r), 960, 280, [this, r] { equipment.OpenEquipment(r, ShowAgain); },
            29, false);
        row.Object().SetName(std::string("Equipment row ") + RowCaptions[size_t(r)]);
        engine::GameObject& frame
            = ui.RoundedSurface(row.Object(), "Equipment art", 13, 11, 934, 165, HudToolkit::SurfaceDark).Object();
        loadoutArt[size_t(r)] = &ui.EquipmentArt(frame, nullptr, "Live equipment preview", 0, 0, 934, 165);
        ui.Label(row.Object(), RowCaptions[size_t(r)], 29, 185, 190, 25, 22, ArenaPresentation::Cyan,
            TextAnchor::UpperLeft, false);
        loadoutNames[size_t(r)]
            = &ui.Label(row.Object(), "", 29, 210, 643, 42, 33, HudToolkit::White, TextAnchor::UpperLeft, false);
        loadoutAttributes[size_t(r)]
            = &ui.Label(row.Object(), "", 29, 248, 705, 26, 22, HudToolkit::Muted, TextAnchor::UpperLeft, false);
        ui.Label(row.Object(), "TROCAR   ›", 727, 192, 201, 69, 25, HudToolkit::White, TextAnchor::MiddleRight, false);
    }
    ui.Label(screen, "Os atributos valem na campanha e no treino.", 60, 1663, 950, 60, 27, HudToolkit::Muted,
        TextAnchor::UpperLeft, false);
    loadoutScreen->SetActive(false);
    // Has to follow the creation of the labels, bar and edit button it writes to. It also clears
    // the stored profile, so a profile must be set after Construct to be kept.
    SetPlayerProfile(nullptr);
}

void LoadoutScreen::Show()
{
    if (!loadoutScreen)
        return;
    loadoutScreen->SetActive(true);
    HudToolkit::BringToTop(loadoutScreen);
    RefreshLoadoutRows();
}

void LoadoutScreen::RefreshLoadoutRows()
{
    if (!loadoutScreen)
        return;
    // Listed in the order of RowSlots, since both are read with the same index below.
    const std::array<int, 3> equipped { equipment.EquippedArena(), equipment.EquippedPaddle(),
        equipment.EquippedBall() };
    for (size_t r = 0; r < RowSlots.size(); ++r)
        UpdateLoadoutPreview(int(r), RowSlots[r], equipped[r]);
}

void LoadoutScreen::UpdateLoadoutPreview(int row, GearSlot slot, int index)
{
    if (row < 0 || row > 2 || !loadoutArt[size_t(row)])
        return;
    const auto r = size_t(row);
    // The texts are written on each call, even when the item is unchanged and the preview is left
    // alone below.
    if (loadoutNames[r])
        loadoutNames[r]->SetText(CampaignGear::Name(slot, index));
    if (loadoutAttributes[r])
        loadoutAttributes[r]->SetText(CampaignGear::Attribute(slot, index));
    // The preview is rebuilt only when the row shows another item; the old material goes first.
    if (loadoutIndices[r] == index)
        return;
    // The stored indices start at -1, so the first call with an index of 0 or more gets past the
    // check and builds a preview.
    loadoutIndices[r] = index;
    loadoutMaterials[r].reset();
    engine::RawImage& art = *loadoutArt[r];
    loadoutMaterials[r] = pickers.ApplyAnimatedPreview(art, slot, index);
    switch (slot) {
    case GearSlot::Arena:
        HudToolkit::Position(art.Object(), 0, 0, 934, 165);
        break;
    case GearSlot::Paddle: {
        // The paddle keeps a fixed width, with 90 free on both sides of the 934 wide frame, and is
        // centred vertically by its own height: a height of 128 gives y = 18.5.
        const float h = EquipmentRows::PaddlePreviewHeight(PaddleCatalog::Get(index), 754, 128);
        HudToolkit::Position(art.Object(), 90, (165.0f - h) / 2.0f, 754, h);
        break;
    }
    default:
        // The ball's square is centred across the frame (350 + 234 + 350 = 934) and is taller than
        // its 165, reaching 32 above the top and 37 below the bottom.
        HudToolkit::Position(art.Object(), 350, -32, 234, 234);
        break;
    }
}

void LoadoutScreen::RefreshAnimatedPreviews(bool reduced)
{
    // Hidden previews are not animated, which saves the per-frame work while another screen is up.
    if (!loadoutScreen || !loadoutScreen->ActiveSelf())
        return;
    for (const auto& material : loadoutMaterials)
        EquipmentPickers::UpdatePreviewEffect(material.get(), reduced);
}

// Level n starts at 50 x (n - 1)^2 XP. At level 3 with 300 XP and the next level at 450, the base
// is 200, the span 250 and the fill 100 / 250 = 0.4.
float LoadoutScreen::ExperienceFill(long long level, long long xp, long long next)
{
    // The XP at which `level` starts; in doubles, so no level the service sends can overflow it.
    const double steps = double(std::max(level - 1, 0LL));
    const double base = 50.0 * steps * steps;
    const double span = double(next) - base;
    // Also the signed-out path: level, XP and next are all 0 there, so the span is 0 and the
    // division is skipped.
    if (!(span > 0.0))
        return 0.0f;
    return float(std::clamp((double(xp) - base) / span, 0.0, 1.0));
}

void LoadoutScreen::SetPlayerProfile(const PlayerProgress* value)
{
    if (value)
        playerProfile = *value;
    else
        playerProfile.reset();
    if (!loadoutScreen)
        return;
    // Without a profile the numbers fall to 0, and level 0 or below selects the signed-out texts
    // below.
    const long long level = playerProfile ? playerProfile->level : 0;
    const long long xp = playerProfile ? playerProfile->xp : 0;
    const long long next = playerProfile ? playerProfile->nextLevelXp : 0;

    // The chip belongs to the home screen and may not have been given. SetHomeLevelChip only
    // stores the pointer, so a chip set later stays unwritten until the next call here.
    if (homePlayerLevel) {
        homePlayerLevel->SetText(level > 0 ? "NÍVEL " + engine::PtBr::Padded(level, 2) : std::string("NÍVEL —"));
        homePlayerLevel->SetColor(level > 0 ? HudToolkit::White : HudToolkit::SurfaceMutedText);
    }
    profileLevel->SetText(level > 0 ? engine::PtBr::Padded(level, 2) : std::string("—"));
    profileName->SetText(HasNickname(playerProfile) ? *playerProfile->nickname : std::string("Seu perfil"));
    if (level <= 0) {
        profileXp->SetText("Nível e XP dependem da Conta Orvik.");
        profileNeeded->SetText("");
    } else {
        profileXp->SetText(engine::PtBr::Integer(xp) + " XP acumulado");
        // XP already past the threshold reads as 0 remaining, not as a negative number.
        profileNeeded->SetText(
            fmt::format("Faltam {0} XP para o nível {1}", engine::PtBr::Integer(std::max(next - xp, 0LL)), level + 1));
    }
    // A fill of 0.4 makes the bar 363.2 wide on the 908 track.
    const float width = XpTrackWidth * ExperienceFill(level, xp, next);
    HudToolkit::Position(profileBar->Object(), 0, 0, width, 14);
    profileBar->SetEnabled(width > 0.0f);
    // The button needs a nickname to edit; OpenNicknameEditor repeats the test because it is
    // public and dereferences the text.
    HudToolkit::SetAvailable(*nicknameOpen, HasNickname(playerProfile));
    nickname.SetPrice(playerProfile ? playerProfile->nicknamePrice : 0);
}

void LoadoutScreen::OpenNicknameEditor()
{
    if (!HasNickname(playerProfile))
        return;
    nickname.OpenNicknameEditor(*playerProfile->nickname);
}
