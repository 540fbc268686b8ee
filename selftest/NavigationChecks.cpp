/*
 * Drives the home screen and the modes menu with synthetic taps, then compares what the interface
 * shows with what the press should have opened. The small helpers treat a missing widget as not
 * shown or not matching, so an absent one ends in an error message and not in a null access. The
 * home routine runs the modes routine in the middle of its tab checks and relies on it ending on
 * the home screen. State that gets replaced on the way, such as the player profile, HUD callbacks
 * and campaign progress, is put back by scope guards, whose place among the locals decides when
 * that happens.
 */
#include "selftest/NavigationChecks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/CampaignStanding.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/HudToolkit.h"
#include "interface/LoadoutScreen.h"
#include "interface/MatchPreparationScreen.h"
#include "interface/ModesScreen.h"
#include "interface/NicknameEditor.h"
#include "protocol/ProgressionRecords.h"
#include "selftest/CaptureSteps.h"
#include "selftest/HudChecks.h"
#include "selftest/SelfTest.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

using namespace CaptureSteps;

namespace {

using Tab = HomeScreen::HomeTab;

// Tests the whole chain of parents: an active object under an inactive panel counts as not shown,
// and so does null.
bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

// Compares the text only and ignores visibility, so a label on a closed screen can be checked too.
bool Reads(const engine::Text* text, const std::string& value) { return text && text->Value() == value; }

// Searching backwards from position 0 can match only at the start, which makes this a prefix test:
// "Jogar fase 01" may be followed by more label text.
bool Begins(const engine::Text* text, const std::string& start) { return text && text->Value().rfind(start, 0) == 0; }

void Tap(const GameHud& hud, engine::Button* button, const std::string& what)
{
    // Lookups hand their result straight to this function, so a widget that was not found surfaces
    // here, with its name in the error.
    if (!button)
        throw std::logic_error("The interface has no " + what);
    HudChecks::TapMatchControl(hud, *button, 0.0f);
}

// The button an object sits on: the object's own, else the nearest one above it.
engine::Button* ButtonHolding(engine::GameObject* object)
{
    for (; object; object = object->Parent())
        if (auto* button = object->GetComponent<engine::Button>())
            return button;
    return nullptr;
}

// Depth-first search in child order that returns the first match, so with duplicate names the
// earlier branch wins. The root's own name is not compared.
engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name)
{
    if (!root)
        return nullptr;
    for (engine::GameObject* child : root->Children()) {
        if (child->Name() == name)
            return child;
        if (engine::GameObject* found = FindUnder(child, name))
            return found;
    }
    return nullptr;
}

// Compares texture pointers, not pixels: an identical-looking copy fails. A null texture fails as
// well, so artwork that did not load cannot match an icon that has none.
bool ShownWith(const engine::RawImage* icon, const std::shared_ptr<engine::Texture2D>& texture)
{
    return icon && Shown(&icon->Object()) && texture && icon->Texture() == texture;
}

// Not the opposite of ShownWith: an icon visible with a different texture fails both tests.
bool Hidden(const engine::RawImage* icon) { return !icon || !Shown(&icon->Object()); }

// Runs `restore` when it goes, on every way out of a routine.
struct Finally {
    // Runs from a destructor, possibly while an exception unwinds the routine, so it must not
    // throw: that would terminate the program. Build the guard in place, since a copy would run
    // the same action a second time.
    std::function<void()> restore;
    ~Finally()
    {
        if (restore)
            restore();
    }
};

} // namespace

// Needs the modes menu to be open already, because the first tap goes directly to one of its
// cards. Each card is followed by its way back, which sets up the tap on the next card.
engine::Routine NavigationChecks::VerifyModesRoutes(GameHud& hud, bool pvpEnabled)
{
    ModesScreen& modes = hud.Modes();
    MatchPreparationScreen& preparation = hud.MatchPreparation();

    Tap(hud, modes.TrainingCard(), "training card");
    co_await engine::EndOfFrame {};
    // Training and online play share the preparation screen, so its being visible is not enough;
    // the online flag tells the two apart.
    CheckState(
        Shown(preparation.Root()) && !preparation.Online(), "The training card did not open offline preparation.");
    Tap(hud, preparation.BackButton(), "preparation back button");
    co_await engine::EndOfFrame {};

    CheckState(modes.ModesOpen(), "Training did not return to the Modes tab.");
    Tap(hud, modes.CampaignCard(), "campaign card");
    co_await engine::EndOfFrame {};
    // The stage selector also opens from the home map. The flag has to be false here, as the back
    // button tapped next is expected to lead to the Modes tab and not home.
    CheckState(
        Shown(modes.StagesRoot()) && !modes.StagesFromHome(), "The campaign card did not open the stage selector.");
    Tap(hud, modes.StageBackButton(), "stage picker back button");
    co_await engine::EndOfFrame {};

    CheckState(modes.ModesOpen(), "The stage selector did not return to the Modes tab.");
    Tap(hud, modes.WeeklyCard(), "weekly challenge card");
    co_await engine::EndOfFrame {};
    CheckState(hud.Account().PlatformScreenOpen(), "The weekly challenge did not open its account screen.");
    GameHud::Raise(hud.OnPlatformClose);
    co_await engine::EndOfFrame {};

    engine::Button* pvp = modes.PvpCard();
    // Checks both directions: a card that takes presses while PvP is off fails just like a dead
    // card while it is on. The card itself is not tapped.
    CheckState(pvp && pvp->IsInteractable() == pvpEnabled, "The PvP card disagrees with the availability of PvP.");
    Tap(hud, modes.ModesBackButton(), "modes back button");
    co_await engine::EndOfFrame {};
    CheckState(
        Shown(hud.Home().Root()) && !modes.ModesOpen(), "The large back button did not return to the home screen.");
    SelfTest::Passed("VEXO_MODES_NAVIGATION_OK");
}

engine::Routine NavigationChecks::VerifyHomeRoutes(GameHud& hud, bool pvpEnabled)
{
    HomeScreen& home = hud.Home();
    ModesScreen& modes = hud.Modes();
    LoadoutScreen& profile = hud.Profile();
    NicknameEditor& nickname = hud.Nickname();
    co_await engine::EndOfFrame {};

    // The level badge and the profile, without and with an account's progress.
    const std::optional<PlayerProgress> remembered = profile.PlayerProfile();
    // Holds its own copy of the profile, because the calls below overwrite the one in the
    // interface. It also closes the nickname editor, which a failure halfway through the price
    // checks would leave open.
    Finally profileBack { [&hud, remembered] {
        hud.CloseNicknameEditor();
        hud.SetPlayerProfile(remembered ? &*remembered : nullptr);
    } };
    // A null profile stands for the state before an account is synchronized, where the level reads
    // as a dash.
    hud.SetPlayerProfile(nullptr);
    engine::Text* badge = home.PlayerLevel();
    CheckState(badge && Shown(&badge->Object()) && badge->Value() == "NÍVEL —",
        "The home level badge is missing before account synchronization.");
    // The badge is only a text; the press is taken by the button it sits on, so that one is looked
    // up through its parents.
    engine::Button* badgeButton = ButtonHolding(badge ? &badge->Object() : nullptr);
    Tap(hud, badgeButton, "level badge button");
    CheckState(Shown(profile.Root()) && Reads(profile.ProfileLevel(), "—"),
        "The home level badge did not open the offline profile.");
    GameHud::Raise(hud.OnMenu);

    PlayerProgress preview;
    preview.xp = 1800;
    preview.level = 7;
    preview.nextLevelXp = 2450;
    preview.nickname = "Luna";
    preview.nicknamePrice = 150;
    hud.SetPlayerProfile(&preview);
    // The profile screen was left just before this, so its label is checked while closed: one
    // profile update has to reach both places. Level 7 is expected padded to two digits, "07".
    CheckState(Reads(badge, "NÍVEL 07") && Reads(profile.ProfileLevel(), "07"),
        "The account level did not reach the home badge and profile.");
    Tap(hud, badgeButton, "level badge button");
    co_await engine::EndOfFrame {};

    Tap(hud, profile.NicknameOpen(), "nickname button");
    const auto diamond = HudToolkit::PowerMedallion("Diamond");
    CheckState(nickname.NicknameEditorOpen() && ShownWith(nickname.PriceIcon(), diamond)
            && ShownWith(nickname.SubmitIcon(), diamond) && Reads(nickname.SubmitLabel(), "Salvar")
            && Reads(nickname.SubmitAmount(), "150"),
        "The paid nickname change does not show the diamond icon.");
    // The editor stays open while the price drops from 150 to 0, so this also proves that a
    // profile update refreshes an editor already on screen.
    preview.nicknamePrice = 0;
    hud.SetPlayerProfile(&preview);
    const engine::Text* amount = nickname.SubmitAmount();
    CheckState(Hidden(nickname.PriceIcon()) && Hidden(nickname.SubmitIcon()) && !(amount && Shown(&amount->Object()))
            && Reads(nickname.PriceLabel(), "Primeira troca grátis") && Reads(nickname.SubmitLabel(), "Salvar apelido"),
        "The free nickname change shows a paid currency icon.");
    GameHud::Raise(hud.OnMenu);
    // Restored here and not left to the guard alone, so the remaining checks run on the real
    // profile. The guard repeats it harmlessly at the end.
    hud.SetPlayerProfile(remembered ? &*remembered : nullptr);
    co_await engine::EndOfFrame {};

    // The shortcuts, with the sections and the friends screen they ask for recorded.
    {
        std::string section;
        bool friendsOpened = false;
        const auto progression = hud.OnProgression;
        const auto friends = hud.OnSocialFriends;
        // Declared after the two recording variables and therefore destroyed before them: the
        // original callbacks are back before the variables that the replacements write to
        // disappear.
        Finally callbacksBack { [&hud, progression, friends] {
            hud.OnProgression = progression;
            hud.OnSocialFriends = friends;
            hud.progressionFromHome = false;
            hud.socialFromHome = false;
            hud.Home().SetMissionNotification(0);
        } };
        hud.OnProgression = [&section](const std::string& name) { section = name; };
        // Counts the press only if the HUD marked it as coming from home before calling, and asked
        // for the friends list and not for an invitation.
        hud.OnSocialFriends = [&hud, &friendsOpened](bool inviting) {
            if (!inviting && hud.socialFromHome)
                friendsOpened = true;
        };
        engine::GameObject* actions = home.Actions();
        Tap(hud, ButtonHolding(FindUnder(actions, "Missões")), "missions shortcut");
        CheckState(section == "missions", "The home mission shortcut did not open missions.");
        Tap(hud, ButtonHolding(FindUnder(actions, "Correio")), "mail shortcut");
        CheckState(section == "mail", "The home mail shortcut did not open mail.");
        Tap(hud, ButtonHolding(FindUnder(actions, "Amigos")), "friends shortcut");
        CheckState(friendsOpened, "The home friends shortcut did not open friends.");

        MissionBoard board;
        // The pending counts add up to 1 + 2 + 0 = 3, while counting the missions that have
        // something pending would give 2. The badge must therefore show the sum.
        for (int pending : { 1, 2, 0 }) {
            VexoMission mission;
            mission.pending = pending;
            board.items.push_back(mission);
        }
        home.SetMissionNotification(board.PendingRewards());
        const engine::Text* missionBadge = home.MissionBadge();
        const auto badgeShown = [missionBadge] {
            return missionBadge && Shown(missionBadge->Object().Parent()) && Shown(&missionBadge->Object());
        };
        CheckState(
            Reads(missionBadge, "3") && badgeShown(), "The home mission badge did not show all pending rewards.");
        home.SetMissionNotification(0);
        CheckState(!badgeShown(), "The home mission badge remained visible with no rewards.");
    }

    // The five navigation tabs.
    Tap(hud, home.Tab(Tab::Modes), "Modes tab");
    // Opening the menu is not enough: the navigation bar has to sit on the menu's root and mark
    // the right tab, or the player could not move on from there.
    CheckState(modes.ModesOpen() && home.NavigationOn(modes.ModesRoot()) && home.TabMarked(Tab::Modes),
        "The Modes tab did not open.");
    co_await engine::EndOfFrame {};
    co_await VerifyModesRoutes(hud, pvpEnabled);

    Tap(hud, home.Tab(Tab::Collection), "Collection tab");
    CheckState(Shown(hud.AllScreens().collection), "The Collection tab did not open.");
    co_await engine::EndOfFrame {};
    // The online screen's own close is the way back from the shop and account tabs.
    Finally platformBack { [&hud] {
        if (hud.Account().PlatformScreenOpen())
            GameHud::Raise(hud.OnPlatformClose);
    } };
    Tap(hud, home.Tab(Tab::Shop), "Shop tab");
    CheckState(hud.Account().PlatformScreenOpen() && home.TabMarked(Tab::Shop), "The Shop tab did not open.");
    co_await engine::EndOfFrame {};
    Tap(hud, home.Tab(Tab::Profile), "Account tab");
    CheckState(hud.Account().PlatformScreenOpen() && home.TabMarked(Tab::Profile), "The Account tab did not open.");
    co_await engine::EndOfFrame {};
    Tap(hud, home.Tab(Tab::Play), "home tab");
    co_await engine::EndOfFrame {};

    // The campaign map, on the current stage with the existing unlocks.
    const int unlocked = modes.UnlockedStage();
    Tap(hud, home.StagesButton(), "campaign map button");
    CheckState(Shown(modes.StagesRoot()) && modes.StagesFromHome()
            && modes.SelectedStage() == modes.Standing().HomeCampaignStage() && modes.UnlockedStage() == unlocked,
        "The home campaign map did not open on the current stage with the existing unlocks.");
    GameHud::Raise(hud.OnMenu);
    co_await engine::EndOfFrame {};

    // The home play button starts the stage the progress stands on.
    {
        const auto homeCampaign = hud.OnHomeCampaign;
        const int cleared = modes.ClearedStage();
        const std::optional<CampaignRules> rules = modes.StoredCampaignRules();
        Finally playBack { [&hud, homeCampaign, unlocked, cleared, rules] {
            hud.OnHomeCampaign = homeCampaign;
            hud.Modes().SetCampaignProgress(unlocked, cleared, rules, 0);
        } };
        int stage = 0;
        // Records the requested stage instead of starting a match, so both presses can be made
        // from the home screen.
        hud.OnHomeCampaign = [&stage](int value) { stage = value; };
        // With stage 1 unlocked and none cleared the button must offer stage 1; with 2 unlocked
        // and 1 cleared, below, it must offer stage 2. The label and the number passed to the
        // callback have to agree.
        modes.SetCampaignProgress(1, 0, rules, 0);
        Tap(hud, home.PlayButton(), "home play button");
        CheckState(
            stage == 1 && Begins(home.PlayLabel(), "Jogar fase 01"), "The home action did not start the first phase.");
        modes.SetCampaignProgress(2, 1, rules, 0);
        Tap(hud, home.PlayButton(), "home play button");
        CheckState(
            stage == 2 && Begins(home.PlayLabel(), "Jogar fase 02"), "The home action did not continue the campaign.");
    }
    // The text is fixed and reached only after the checks above have passed. The profile and
    // online screen guards still run after it.
    SelfTest::Passed("VEXO_HOME_NAVIGATION_OK tabs=5 campaign=true map=true");
}
