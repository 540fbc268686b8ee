// Which progression screen a tab draws, with the tab's title and loading state.
#include "interface/ProgressionTabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/HomeScreen.h"
#include "interface/HudToolkit.h"

// Members initialise in declaration order: Buttons, then panel, then the screens that receive the
// panel, so reordering them in the class would hand out objects not yet built. The artwork
// callback holds home by reference, so home must outlive this object.
ProgressionTabs::ProgressionTabs(HudToolkit& ui, HudCallbacks& on, AccountScreen& account, HomeScreen& home)
    : panel { ui, on, account, Buttons }
    , missions(panel, [&home] { return home.MissionArtwork(); })
    , mail(panel)
    , titles(panel)
    , redeem(panel)
    , weekly(panel)
    , rankings(panel)
    , pass(panel)
{
}

void ProgressionTabs::ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error)
{
    shownTab = "missions";
    loading = nullptr;
    missions.ShowMissions(board, resetTab, error);
}

void ProgressionTabs::ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking,
    bool premium, const std::string& metric)
{
    shownTab = tab;
    loading = nullptr;
    // The pass is drawn before TabFrame is reached, so it gets neither the shared title nor the
    // loading check below.
    if (tab == "pass") {
        pass.ShowBattlePass(player, premium, 0);
        return;
    }
    const std::string title = tab == "mail" ? "CORREIO"
        : tab == "titles"                   ? "TÍTULOS"
        : tab == "redeem"                   ? "RESGATAR CÓDIGO"
        : tab == "challenge"                ? "DESAFIO SEMANAL"
                                            : "RANKINGS";
    engine::GameObject& body = panel.TabFrame(title, tab == "challenge");
    if (tab == "redeem") {
        redeem.Show();
        return;
    }
    // A tab whose data did not come (or is not the kind it shows) keeps its loading text.
    const bool progressTab = tab == "mail" || tab == "titles";
    // Mail and titles need the player, every other tab left here needs the table: "mail" given
    // only a table still shows the loading text. This is the one place that sets loading again
    // after the reset above.
    if ((progressTab && !player) || (!progressTab && !ranking)) {
        loading = &panel.ui.Label(
            body, "Carregando…", 74, 426, 928, 60, 32, HudToolkit::Muted, engine::TextAnchor::UpperLeft, true);
        return;
    }
    if (tab == "mail")
        mail.Show(*player);
    else if (tab == "titles") {
        // The callback redraws this tab later from its own copy, when the caller's pointer may no
        // longer be valid. On such a redraw player points into the old callback, so the data is
        // copied again before titles.Show receives a new one.
        const PlayerProgress kept = *player;
        titles.Show(
            kept, [this, kept, premium, metric] { ShowProgression("titles", &kept, nullptr, premium, metric); });
    } else if (tab == "challenge")
        weekly.Show(*ranking);
    else
        rankings.Show(*ranking, metric);
}
