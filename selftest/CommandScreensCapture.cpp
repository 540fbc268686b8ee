/*
 * Opens the interface's screens one after another with sample data, checks their visible buttons
 * and takes a screenshot of each. One table pairs file names with the functions that open the
 * screens, and it also feeds the list of expected files and the count in the final message. The
 * capture routine checks equipment navigation first, then runs the table, the battle pass check
 * and the paddle pages. The samples are locals of that routine and reach the table's functions by
 * reference, so they must live while the screens show.
 */
#include "selftest/CommandScreensCapture.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "interface/AccountScreen.h"
#include "interface/BattlePassScreen.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/CollectionScreen.h"
#include "interface/EquipmentPickers.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHud.h"
#include "interface/ModesScreen.h"
#include "interface/ProgressionTabs.h"
#include "interface/SocialHud.h"
#include "interface/TutorialCard.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "match/PaddleCatalog.h"
#include "match/campaign/CampaignRun.h"
#include "online/HudEconomyScreens.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/SocialRecords.h"
#include "selftest/CaptureSteps.h"
#include "selftest/HudChecks.h"
#include "selftest/PlatformCapture.h"
#include "selftest/SelfTest.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

using namespace CaptureSteps;

namespace {

int PagesOf(int cards)
{
    // Division rounded up, so a part-filled last page counts: with a page size of 6, 12 cards give
    // 2 pages, 13 give 3 and none gives 0.
    return (cards + EquipmentPickers::EquipmentPage::Size - 1) / EquipmentPickers::EquipmentPage::Size;
}

// Pages count from 0 in the code and from 1 in the file names: page 0 is raquetes-pagina-1.png.
std::string PaddlePageFile(int page) { return fmt::format("raquetes-pagina-{0}.png", page + 1); }

ProgressReward Reward(const char* kind, int quantity)
{
    ProgressReward reward;
    reward.kind = kind;
    reward.quantity = quantity;
    return reward;
}

// What the screens are shown with: a signed-in account's snapshot, progress, ranking, friends,
// missions and chat, all held in memory for the run.
struct Samples {
    PlatformBootstrap bootstrap;
    PlayerProgress progress;
    // A second profile, used only for the nickname editor, with its own level and a price for the
    // change.
    PlayerProgress nickname;
    // Shown by both the rankings and the weekly challenge screens.
    RankTable ranking;
    std::vector<VexoFriend> friends;
    MissionBoard missions;
    std::vector<VexoChatMessage> chat;

    Samples()
    {
        PlatformAccount account;
        account.id = "preview";
        account.displayName = "Luna";
        account.email = "luna@" + PlatformCapture::TestEmailDomain();
        bootstrap.account = account;
        PlatformWallet wallet;
        wallet.coins = 600;
        wallet.diamonds = 20;
        bootstrap.wallet = wallet;
        PlatformProduct ball;
        ball.id = "preview";
        ball.name = "Bola Cósmica";
        ball.kind = "ball";
        ball.asset_id = "Toxic";
        ball.currency = "coins";
        ball.enabled = true;
        bootstrap.products.push_back(ball);

        progress.nickname = "Luna";
        progress.xp = 85;
        progress.passXp = 85;
        progress.level = 2;
        progress.nextLevelXp = 200;
        PassTier tier;
        // Below the 85 pass XP set above, so the sample account is already past this tier.
        tier.xp = 50;
        tier.index = 1;
        tier.free.push_back(Reward("coins", 100));
        tier.premium.push_back(Reward("diamonds", 10));
        progress.tiers.push_back(tier);
        ProgressMail mail;
        mail.id = "welcome";
        mail.subject = "Boas-vindas à arena";
        mail.body = "Resgate seu bônus de boas-vindas.";
        mail.rewards.push_back(Reward("coins", 50));
        progress.mail.push_back(mail);
        ProgressTitle title;
        title.id = "rookie";
        title.name = "Piloto da Arena";
        title.owned = true;
        title.activeCoins = 5;
        progress.titles.push_back(title);

        nickname.nickname = "Luna";
        nickname.xp = 1040;
        nickname.level = 5;
        nickname.nextLevelXp = 1250;
        nickname.nicknamePrice = 150;

        ranking.seconds = 90;
        RankEntry entry;
        entry.name = "Luna";
        entry.rank = 1;
        entry.score = 120;
        entry.stage = 8;
        entry.level = 2;
        ranking.entries.push_back(entry);

        VexoFriend vega;
        vega.id = "vega";
        vega.name = "Vega";
        vega.accepted = true;
        friends.push_back(vega);

        // Progress equals target, 1 of 1, so the mission shows as complete rather than under way.
        VexoMission play;
        play.id = "play";
        play.name = "Jogue uma fase";
        play.description = "Complete uma fase da campanha.";
        play.period = "daily";
        play.pending = 1;
        play.target = 1;
        play.progress = 1;
        play.rewards.push_back(Reward("coins", 80));
        missions.items.push_back(play);

        VexoChatMessage message;
        message.id = "preview";
        // The same id as the sample friend above, so the message comes from someone on the friends
        // list.
        message.fromId = "vega";
        message.fromName = "Vega";
        message.message = "Boa partida!";
        chat.push_back(message);
    }
};

// What a screen of the table is opened with. The campaign run of stage 2 and the economy adapter
// are the routine's, kept alive while their screens show.
struct Context {
    VexoGame& game;
    GameHud& hud;
    const Samples& samples;
    const CampaignRun& secondStage;
    HudEconomyScreens& shop;
};

// A plain function pointer, so the table's lambdas cannot capture and must take what they need
// from Context; this also lets the table be constexpr. The table's length is written in its type:
// removing an entry without lowering it leaves a null file and a null function at the end.
struct Screen {
    const char* file;
    void (*open)(Context&);
};

// The list of stages has to be showing before one of them is prepared. The table uses this for
// stage 1 and for stage 10, with the game's own unlocked stage and rules.
void ShowStagePicker(Context& c, int stage)
{
    c.hud.Modes().ShowStages(c.game.UnlockedStage(), c.game.Campaign().State().Rules(), false);
    c.hud.Modes().PrepareStage(stage);
}

// The screens in the order they are opened, each from the main menu.
constexpr std::array<Screen, 30> Table { {
    { "fases-da-campanha.png", [](Context& c) { ShowStagePicker(c, 1); } },
    { "chefes-da-campanha.png", [](Context& c) { ShowStagePicker(c, 10); } },
    { "collection.png", [](Context& c) { c.hud.ShowCollection(); } },
    { "collection-detail.png",
        [](Context& c) {
            // The gallery is opened first, then the detail of the entry at index 0 on top of it.
            c.hud.ShowCollection();
            c.hud.ShowCollectionDetailForCheck(0);
        } },
    { "settings.png", [](Context& c) { c.hud.ShowSettings(); } },
    { "training-setup.png", [](Context& c) { c.hud.ShowMatchPreparation(false); } },
    { "online-setup.png", [](Context& c) { c.hud.ShowMatchPreparation(true); } },
    { "tutorial.png",
        [](Context& c) {
            c.hud.Tutorial().ShowTutorial(
                "Fase 01", "Quebre os blocos para avançar.", false, true, nullptr, nullptr, false, false);
        } },
    { "bonus-proxima-fase.png",
        [](Context& c) { c.hud.CampaignFlow().ShowCampaignPreparation(c.secondStage, false); } },
    { "repetir-fase.png", [](Context& c) { c.hud.ShowCampaignResult(c.secondStage, false); } },
    { "comparar-equipamento.png",
        [](Context& c) {
            // A default loadout against a boss reward. The callback is empty, so confirming here
            // would equip nothing.
            c.hud.ShowGearComparison(
                Loadout {}, CampaignGear::RewardFor(CampaignBoss::NexusSentinel), [](const Loadout&) {});
        } },
    { "account-login.png", [](Context& c) { c.hud.Account().ShowAccountScreen(nullptr); } },
    { "account-register.png",
        [](Context& c) {
            // A null account gives the signed-out screen, which holds the button that leads to
            // registration. The recovery entry below goes the same way.
            c.hud.Account().ShowAccountScreen(nullptr);
            TapPreviewButton(c.game, "Criar conta Orvik");
        } },
    { "account-recovery.png",
        [](Context& c) {
            c.hud.Account().ShowAccountScreen(nullptr);
            TapPreviewButton(c.game, "Esqueci minha senha");
        } },
    { "account.png", [](Context& c) { c.hud.Account().ShowAccountScreen(&c.samples.bootstrap); } },
    { "editar-apelido.png",
        [](Context& c) {
            // The profile is set before the taps, as the badge and the editor show it. No later
            // entry in the table replaces it; the end of the capture clears it.
            c.hud.SetPlayerProfile(&c.samples.nickname);
            TapPreviewButton(c.game, "Nível e equipamento");
            TapPreviewButton(c.game, "EDITAR");
        } },
    { "shop.png",
        [](Context& c) {
            // The sample product has no price of its own, so the callback supplies one fixed label
            // for whatever product it is asked about.
            c.shop.ShowShopScreen(
                c.samples.bootstrap, [](const PlatformProduct&) { return std::string("250 MOEDAS"); });
        } },
    { "shop-sign-in.png", [](Context& c) { c.shop.ShowShopSignIn(); } },
    { "missions.png", [](Context& c) { c.hud.Progression().ShowMissions(&c.samples.missions, true, std::nullopt); } },
    { "mail.png",
        [](Context& c) { c.hud.Progression().ShowProgression("mail", &c.samples.progress, nullptr, false, "stage"); } },
    { "passe-cofre-dourado.png", [](Context& c) { c.hud.Progression().ShowBattlePassPreview(); } },
    { "titles.png",
        [](Context& c) {
            c.hud.Progression().ShowProgression("titles", &c.samples.progress, nullptr, false, "stage");
        } },
    { "redeem.png",
        [](Context& c) { c.hud.Progression().ShowProgression("redeem", nullptr, nullptr, false, "stage"); } },
    { "rankings.png",
        [](Context& c) {
            // The first argument picks the tab, and each tab is given only the data it shows:
            // progress for mail and titles, the ranking here and for the challenge, nothing for
            // redeem.
            c.hud.Progression().ShowProgression("rankings", nullptr, &c.samples.ranking, false, "stage");
        } },
    { "weekly.png",
        [](Context& c) {
            c.hud.Progression().ShowProgression("challenge", nullptr, &c.samples.ranking, false, "stage");
        } },
    { "duel.png", [](Context& c) { c.hud.ShowDuelChoices(); } },
    { "duel-queue.png", [](Context& c) { c.hud.QueueNotice("Buscando um oponente…"); } },
    { "friends.png", [](Context& c) { c.hud.Social().ShowFriends(&c.samples.friends, false); } },
    { "chat.png",
        [](Context& c) {
            // The chat is opened first and receives its messages in a second call.
            c.hud.Social().ShowSocialChat(std::nullopt);
            c.hud.Social().SetSocialMessages(&c.samples.chat);
        } },
    { "chat-settings.png", [](Context& c) { c.hud.Social().ShowChatSettings(&c.samples.friends); } },
} };

// The active, living object of the interface named `name`.
engine::GameObject* Named(const GameHud& hud, const std::string& name)
{
    // An object already marked destroyed counts as absent. The battle pass check depends on this
    // when it takes a null result to mean that a button is not offered.
    engine::GameObject* object = hud.Safe() ? hud.Safe()->Scene().Find(name) : nullptr;
    return object && !object->IsDestroyed() ? object : nullptr;
}

// The button of the object named `name`, pressed through the pointer path as a player would.
void TapNamed(GameHud& hud, const std::string& name)
{
    engine::GameObject* object = Named(hud, name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    CheckState(button && button->IsInteractable(), "Screen action unavailable: " + name);
    HudChecks::TapMatchControl(hud, *button, 0.0f);
}

} // namespace

namespace CommandScreensCapture {

// Works without an interface: the paddle pages are counted from the catalog, while the capture
// counts the cards in the picker. Both counts must agree for this list to match the files written.
std::vector<std::string> Screenshots()
{
    std::vector<std::string> files;
    for (const Screen& screen : Table)
        files.emplace_back(screen.file);
    for (int page = 0; page < PagesOf(PaddleCatalog::Count); ++page)
        files.push_back(PaddlePageFile(page));
    return files;
}

// Counts the table's screens only, 30 of them; the paddle pages are not included.
int ScreenCount() { return int(Table.size()); }

int PaddlePreviewPageCount(const GameHud& hud)
{
    // A picker without pages gives 0, and the capture's page loop then does not run.
    const EquipmentPickers::EquipmentPage* page = hud.Pickers().PageOf(hud.Pickers().PaddleRoot());
    return page ? PagesOf(int(page->Cards.size())) : 0;
}

void ShowPaddlePreviewPage(GameHud& hud, int index)
{
    // The selection is shown before the page is chosen, so the page change applies to an open
    // picker.
    hud.ShowPaddleSelection();
    hud.Pickers().ShowPage(hud.Pickers().PaddleRoot(), index);
}

// Checks the size of the paddle previews, then opens and closes each picker from match
// preparation, and last the ball picker from the collection. The two starting points show that
// closing follows the callback given on opening and not one fixed screen.
void ValidateEquipmentNavigation(GameHud& hud)
{
    // The width must be 624 within 0.01 either way, so 624.005 passes and 624.02 fails. The height
    // has only an upper limit of 94, with the same slack.
    for (const engine::RectTransform* preview : hud.Pickers().PaddlePreviews())
        CheckState(preview && std::abs(preview->Size().x - 624.0f) <= 0.01f && preview->Size().y <= 94.01f,
            "Paddle preview does not fit the shared menu size");

    hud.ShowMatchPreparation(false);
    const GameHud::Screens screens = hud.AllScreens();
    const auto shown = [](const engine::GameObject* screen) { return screen && screen->ActiveInHierarchy(); };
    // The order is the slot number given to OpenEquipment: 0 arena, 1 paddle, 2 ball. Changing it
    // would compare a slot with the wrong picker.
    const std::array<engine::GameObject*, 3> pickers { screens.arenaSelection, screens.paddleSelection,
        screens.ballSelection };
    for (int slot = 0; slot < int(pickers.size()); ++slot) {
        engine::GameObject* picker = pickers[size_t(slot)];
        hud.Equipment().OpenEquipment(slot, [&hud] { hud.RestoreMatchPreparation(); });
        CheckState(shown(picker), "Equipment picker did not open");
        HudChecks::ValidateVisibleButtons(hud);
        // A picker without pages gives null and skips the paging steps.
        if (const EquipmentPickers::EquipmentPage* page = hud.Pickers().PageOf(picker)) {
            // Index of the last page, counted from 0: with a page size of 6 and a Total of 13, (13
            // - 1) / 6 is 2, the third page. With 12 it is 1, where 12 / 6 would point past the
            // end.
            hud.Pickers().ShowPage(picker, (page->Total - 1) / EquipmentPickers::EquipmentPage::Size);
            CheckState(!page->Cards.empty() && shown(page->Cards.back()), "Last collection is hidden");
            HudChecks::ValidateVisibleButtons(hud);
            // Back to the first page, so the picker is not left on its last one for the screens
            // captured later.
            hud.Pickers().ShowPage(picker, 0);
        }
        hud.CloseEquipmentPicker();
        CheckState(
            shown(screens.matchPreparation) && !shown(picker), "Equipment picker did not return to match preparation");
    }

    // The collection is set to its sets and brought back to the gallery before the picker is
    // opened over it.
    hud.Collection().SetFilter(true, CollectionScreen::Category::Sets);
    hud.Collection().BackToGallery();
    hud.Equipment().OpenEquipment(2, [&hud] { hud.ShowCollection(); });
    hud.CloseEquipmentPicker();
    CheckState(shown(screens.collection), "Equipment picker did not return to the collection");
}

// Checks the preview's art, tier count and scrolling, then shows a one-tier sample first to a
// player without the premium pass and then to an owner, tapping the buttons each one should see.
engine::Routine CheckBattlePass(GameHud& hud)
{
    ProgressionTabs& tabs = hud.Progression();
    BattlePassScreen& pass = tabs.Pass();
    tabs.ShowBattlePassPreview();
    co_await engine::EndOfFrame {};

    engine::ScrollRect* scroll = pass.Scroll();
    engine::GameObject* content = pass.Content();
    // The 30 tiers make 90 children, three for each tier.
    CheckState(pass.VaultArtLoaded() && scroll && content && content->Children().size() == 90,
        "Battle pass preview art or 30 tiers are missing");
    // The layout is brought up to date first, since the scroll offset depends on the content's
    // final height. Position 0 is the far end of the list, where the content must have moved by at
    // least 8200 units.
    engine::Canvas::ForceUpdateCanvases();
    scroll->SetVerticalNormalizedPosition(0.0f);
    CheckState(content->GetComponent<engine::RectTransform>()->AnchoredPosition().y >= 8200.0f,
        "Battle pass cannot scroll to the level 30 reward");

    // From here the claim and shop routes are the check's own; the platform's come back however
    // the routine ends, a failure or an abandoned run included.
    struct Routes {
        // The two routes are copied in when the guard is built and moved back when it goes, so the
        // interface must outlive it.
        GameHud& hud;
        std::function<void(const PassClaimBody&)> claim;
        std::function<void()> shop;
        ~Routes()
        {
            hud.Progression().Buttons.OnPassClaim = std::move(claim);
            hud.OnShop = std::move(shop);
        }
    } saved { hud, tabs.Buttons.OnPassClaim, hud.OnShop };
    // Empty until a claim arrives, which keeps no claim at all apart from a claim with default
    // values.
    std::optional<PassClaimBody> claimed;
    bool shopAsked = false;
    // Both replacements write to locals of this routine, so they must not stay installed after it
    // ends.
    tabs.Buttons.OnPassClaim = [&claimed](const PassClaimBody& body) { claimed = body; };
    hud.OnShop = [&shopAsked] { shopAsked = true; };

    PlayerProgress sample;
    sample.season = "smoke";
    sample.passXp = 60;
    PassTier tier;
    // Equal to the sample's pass XP, so the tier is tested right at its limit: 60 of 60 has to be
    // enough to claim.
    tier.xp = 60;
    tier.index = 3;
    tier.free.push_back(Reward("coins", 50));
    tier.premium.push_back(Reward("diamonds", 2));
    sample.tiers.push_back(tier);
    tabs.ShowBattlePass(&sample, false, 0);
    co_await engine::EndOfFrame {};

    HudChecks::ValidateVisibleButtons(hud);
    TapNamed(hud, "Ver passe Premium");
    TapNamed(hud, "Resgatar Grátis 3");
    // Without the premium pass, the offer leads to the shop and the free reward can be claimed,
    // while the premium claim button must not exist.
    CheckState(shopAsked && claimed && claimed->season == "smoke" && claimed->index == 3 && claimed->track == "free"
            && !Named(hud, "Resgatar Premium 3"),
        "Shop or free reward routes failed");
    tabs.ShowBattlePass(&sample, true, 0);
    co_await engine::EndOfFrame {};

    TapNamed(hud, "Resgatar Premium 3");
    // claimed still held the free claim before this tap, so the premium track can only come from
    // the second one. An owner must no longer see the offer to buy the pass.
    CheckState(claimed && claimed->track == "premium" && !Named(hud, "Ver passe Premium"),
        "A premium owner could not claim the reward");
    SelfTest::Passed("VEXO_BATTLE_PASS_OK tiers=30 freeAndPremium=true claims=true shop=true scroll=true");
}

engine::Routine CaptureCommandScreens(const Script& script)
{
    VexoGame& game = script.Game();
    GameHud& hud = *game.Hud();

    // However the routine ends: the profile cleared, the paddle picker back on its first page
    // and the main menu showing.
    struct Restore {
        VexoGame& game;
        ~Restore()
        {
            // A routine abandoned while suspended may be destroyed after the interface has gone,
            // and then there is nothing to put back.
            if (!game.Hud())
                return;
            GameHud& hud = *game.Hud();
            hud.Pickers().ShowPage(hud.Pickers().PaddleRoot(), 0);
            hud.SetPlayerProfile(nullptr);
            game.MainMenu();
        }
    } restore { game };

    script.Step("the equipment navigation");
    ValidateEquipmentNavigation(hud);
    const Samples samples;
    // A run built only for display; it is never handed to the match.
    const CampaignRun secondStage(2, game.Campaign().State().Rules(), PreparationBonus::None);
    HudEconomyScreens shop(hud);

    Context context { game, hud, samples, secondStage, shop };
    for (const Screen& screen : Table) {
        // Reported before the screen opens, so a time-out while opening it names the right file.
        script.Step(screen.file);
        // Each screen starts from the main menu, so that none depends on what the one before it
        // left open.
        game.MainMenu();
        screen.open(context);
        HudChecks::ValidateVisibleButtons(hud);
        // Lets the screen go through a further frame before the end of the frame is awaited, so
        // the screenshot does not catch it as it was first built.
        co_await engine::NextFrame {};
        co_await engine::EndOfFrame {};
        script.Shot(screen.file);
    }

    script.Step("the battle pass");
    co_await CheckBattlePass(hud);
    // Closes the battle pass left open by the check before the paddle pages are shown.
    hud.ClosePlatformScreen();

    for (int page = 0; page < PaddlePreviewPageCount(hud); ++page) {
        ShowPaddlePreviewPage(hud, page);
        HudChecks::ValidateVisibleButtons(hud);
        co_await engine::NextFrame {};
        co_await engine::EndOfFrame {};
        script.Shot(PaddlePageFile(page));
    }

    // The guard repeats these steps, but only after the samples, the stage 2 run and the shop
    // adapter are destroyed. Here they are still alive while the screens are put away.
    ShowPaddlePreviewPage(hud, 0);
    hud.SetPlayerProfile(nullptr);
    game.MainMenu();
    SelfTest::Passed(fmt::format("VEXO_COMMAND_SCREENS_OK equipmentNavigation=true menus={0}", ScreenCount()));
}

} // namespace CommandScreensCapture
