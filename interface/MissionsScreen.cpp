// The missions screen: period tabs, claim-all, renewal line and mission cards.
#include "interface/MissionsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/ProgressionRules.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>

namespace {

using engine::TextAnchor;

// Draws the missions page from a kept copy of the board, rebuilding the whole body on each call
// instead of updating widgets in place. ShowMissions stores the board, clears the body and draws
// the header, then stops at a status line if there is no board. Otherwise it adds the tabs and
// hands each mission of the selected tab to DrawMission. A tab press re-enters ShowMissions with
// the stored board, while claims and reloads leave through callbacks.
constexpr float CardPitch = 274.0f;
constexpr float FirstCard = 14.0f;

} // namespace

MissionsScreen::MissionsScreen(
    ProgressionPanel& progressionPanel, std::function<std::shared_ptr<engine::Texture2D>()> missionArtwork)
    : panel(progressionPanel)
    , artwork(std::move(missionArtwork))
{
}

void MissionsScreen::ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error)
{
    // Copied first: a tab's redraw passes the board this screen keeps.
    std::optional<MissionBoard> next = board ? std::optional<MissionBoard>(*board) : std::nullopt;
    shown = std::move(next);
    if (resetTab)
        missionTab = 0;
    panel.account.ClearPlatformBody(true);
    // These pointers belong to the previous drawing. They are reset before the early return below,
    // so the loading state reports no tabs, renewal line or list.
    claimAll = nullptr;
    tabs = {};
    renewal = status = nullptr;
    content = nullptr;
    HudToolkit& ui = panel.ui;
    engine::GameObject& body = panel.Body();

    ui.EquipmentArt(body, artwork ? artwork() : nullptr, "Ícone das missões", 66, 166, 116, 116);
    ui.Label(body, "MISSÕES", 200, 174, 810, 94, 61, HudToolkit::White, TextAnchor::MiddleLeft, true);
    panel.Back(body);

    const int pending = shown ? shown->PendingRewards() : 0;
    ProgressionButtons& buttons = panel.buttons;
    claimAll = &ui.SurfaceButton(
        body, pending > 0 ? "COLETAR TUDO  ·  " + std::to_string(pending) : "COLETAR TUDO", 527, 290, 485, 70,
        [&buttons] { HudToolkit::Raise(buttons.OnMissionClaimAll); }, 27, true);
    HudToolkit::SetAvailable(*claimAll, pending > 0);

    // Without a board an error replaces the loading text and adds the retry button. When a board
    // is given the error is not drawn.
    if (!shown) {
        status = &ui.Label(body, error.value_or("Carregando missões…"), 70, 425, 940, 90, 30, HudToolkit::Muted,
            TextAnchor::UpperLeft, true);
        if (error) {
            HudCallbacks& on = panel.on;
            ui.SurfaceButton(
                body, "TENTAR NOVAMENTE", 70, 530, 480, 74,
                [&on] {
                    if (on.OnProgression)
                        on.OnProgression("missions");
                },
                26, false);
        }
        return;
    }

    for (int i = 0; i < 4; ++i) {
        const int count = ProgressionRules::TabPending(*shown, i);
        std::string caption = MissionLabels[i];
        if (count > 0)
            caption += "  " + std::to_string(count);
        // Tabs are 226 wide on a 237 step, which leaves 11 between them: they start at 68, 305,
        // 542 and 779.
        tabs[i] = &ui.SurfaceButton(
            body, caption, 68.0f + 237.0f * float(i), 399, 226, 66,
            [this, i] {
                missionTab = i;
                std::optional<MissionBoard> same = shown;
                if (same)
                    ShowMissions(&*same, false, std::nullopt);
            },
            22, i == missionTab);
    }

    const std::vector<VexoMission> missions = ProgressionRules::MissionsOfTab(*shown, missionTab);
    renewal = &ui.Label(body, ProgressionRules::RenewalLine(*shown, missionTab), 70, 490, 940, 53, 23,
        HudToolkit::Muted, TextAnchor::UpperLeft, true);

    const ProgressionPanel::List list
        = panel.ScrollList(body, "Lista de missões", "Missões", 68, 562, 944, 895, HudToolkit::SurfaceDark, 350);
    content = list.Content;
    float y = FirstCard;
    for (const VexoMission& mission : missions) {
        DrawMission(*list.Content, mission, y);
        // A card is 252 high, so the 274 pitch leaves 22 between cards; their tops fall at 14,
        // 288, 562 and so on.
        y += CardPitch;
    }
    if (missions.empty())
        ui.Label(*list.Content, "Nenhuma missão disponível nesta aba.", 24, 14, 890, 65, 28, HudToolkit::Muted,
            TextAnchor::UpperLeft, true);
    // Here y is one pitch past the last card's top. Two cards give 562, so the content is 572 high
    // and ends 32 below the second card.
    ProgressionPanel::SetContentHeight(list, y + 10.0f);
}

void MissionsScreen::DrawMission(engine::GameObject& list, const VexoMission& item, float y)
{
    HudToolkit& ui = panel.ui;
    const bool pending = item.pending > 0;
    // The coloured frame is 924 by 252 and the card inside it 920 by 248 at offset 2, so the frame
    // shows as a 2-unit border. Gold marks a mission with a reward to collect.
    auto& frame = ui.RoundedSurface(
        list, "Progresso da missão", 10, y, 924, 252, pending ? HudToolkit::MissionGold : HudToolkit::SurfaceEdge);
    engine::GameObject& card
        = ui.RoundedSurface(frame.Object(), "Missão", 2, 2, 920, 248, HudToolkit::SurfaceSecondary).Object();

    // Names and descriptions come from the service: shown as typed, never as markup.
    ui.Label(card, item.name.value_or(""), 24, 17, 872, 55, 35, HudToolkit::White, TextAnchor::UpperLeft, true)
        .SetSupportRichText(false);
    ui.Label(card, item.description.value_or(""), 24, 74, 872, 67, 27, HudToolkit::Muted, TextAnchor::UpperLeft, true)
        .SetSupportRichText(false);
    ui.Label(card, std::to_string(item.progress) + "/" + std::to_string(item.target), 25, 136, 100, 43, 23,
        HudToolkit::White, TextAnchor::MiddleLeft, true);
    ui.ImageAt(card, "Trilha", 122, 153, 438, 9, HudToolkit::SurfaceDark);
    if (item.progress > 0) {
        // The fill covers the track's 438 units in proportion: a share of 0.5 gives 219. At zero
        // progress just the dark track is drawn.
        const double share = ProgressionRules::MissionFraction(item);
        ui.ImageAt(card, "Progresso", 122, 153, float(438.0 * share), 9,
            pending ? HudToolkit::MissionGold : ArenaPresentation::Cyan);
    }
    ui.Label(card, panel.RewardSummary(item.rewards), 24, 189, 550, 51, 27,
          pending ? HudToolkit::MissionGold : HudToolkit::White, TextAnchor::MiddleLeft, true)
        .SetSupportRichText(false);

    std::string caption;
    // Claimed is tested first, so it decides the caption whatever the pending count. Several
    // pending rewards show their number, so 3 gives "COLETAR  ·  3".
    if (item.claimed)
        caption = "COLETADA";
    else if (!pending)
        caption = "EM ANDAMENTO";
    else if (item.pending == 1)
        caption = "COLETAR";
    else
        caption = "COLETAR  ·  " + std::to_string(item.pending);
    ProgressionButtons& buttons = panel.buttons;
    // The id is copied into the click handler because item refers to an element of a vector local
    // to ShowMissions, which is gone by the time the button is pressed.
    const protocol::Text id = item.id;
    auto& claim = ui.SurfaceButton(
        card, caption, 586, 155, 306, 63,
        [&buttons, id] {
            // A mission without an id names no claim path.
            if (buttons.OnMissionClaim && id && !id->empty())
                buttons.OnMissionClaim(*id);
        },
        24, pending);
    HudToolkit::SetAvailable(claim, pending);
}
