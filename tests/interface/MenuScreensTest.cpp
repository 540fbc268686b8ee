// The offline menus on their own: the home card follows the campaign progress, the badges, the
// bottom navigation, the modes rows, the stage picker's listing and paging, the defeat card, the
// match preparation variants, the settings captions and the tutorial card, driven by synthetic
// clicks where a player would click.
#include "interface/EquipmentRows.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/HudToolkit.h"
#include "interface/ModesScreen.h"
#include "interface/SettingsScreen.h"
#include "interface/TutorialCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"
#include "match/PaddleCatalog.h"
#include "match/campaign/CampaignRun.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

// The first text found in the button's subtree. A missing button and a button without text both
// give an empty string, so a comparison with a real caption fails instead of crashing.
std::string Caption(engine::GameObject* button)
{
    auto* text = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->Value() : "";
}

// All texts of a subtree, for "is this shown anywhere on the screen" checks.
void Texts(engine::GameObject* root, std::vector<std::string>& out, bool shownOnly)
{
    // With shownOnly an inactive object cuts off its whole subtree. Only the object's own flag is
    // read, not its parents', so a root under a hidden parent is still searched; cases that care
    // about the screen itself check Shown as well.
    if (!root || (shownOnly && !root->ActiveSelf()))
        return;
    if (auto* t = root->GetComponent<engine::Text>())
        out.push_back(t->Value());
    for (auto* child : root->Children())
        Texts(child, out, shownOnly);
}

// Compares whole texts, not parts of them: "FASE 01" is not found in "Jogar fase 01   ›". Line
// breaks and runs of spaces in the expected text therefore matter.
bool ShowsText(engine::GameObject* root, const std::string& text)
{
    std::vector<std::string> all;
    Texts(root, all, true);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Common ground for the menu cases: a configured hud from HudFixture, clicks by object name and
// access to the ten slots of the stage picker. Object names are fixed handles and often differ
// from the caption on screen, so a case finds a button by its name and checks its wording with
// ShowsText or Caption.
class MenuScreensTest : public vexotest::HudFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, since the next line already uses the hud.
        HudFixture::SetUp();
        // The starting point the captions below count on: difficulty 1 reads MÉDIO, sound and
        // music are on, and the false in fourth place means full, not reduced, movement.
        hud->Configure(1, 0, true, false, true);
    }

    engine::GameObject* Screen(engine::GameObject* GameHud::Screens::*field) const { return hud->AllScreens().*field; }
    void Click(engine::GameObject* root, const std::string& name)
    {
        // Looks for the object's name, not its caption: the home button is "Jogar" while it reads
        // "Jogar fase 01   ›".
        engine::GameObject* target = FindUnder(root, name);
        // A failed ASSERT leaves this helper without sending the click, but the calling test goes
        // on to its next line.
        ASSERT_NE(target, nullptr) << name;
        // The object and all its parents must be active, so a button on a hidden screen cannot be
        // clicked by mistake. Whether the button is interactable is not checked here.
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
    }
    engine::GameObject* Stages() const { return hud->AllScreens().stages; }
    engine::Button* SlotButton(int slot) const
    {
        // Slots count from zero and the names from one, and the name is the place on the page, not
        // the stage: on page 11–20 the object "Fase 1" shows stage 11.
        auto* o = FindUnder(Stages(), "Fase " + std::to_string(slot + 1));
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Empty when the slot has no button, which no slot caption expected below equals.
    std::string SlotText(int slot) const { return Caption(SlotButton(slot) ? &SlotButton(slot)->Object() : nullptr); }
};

} // namespace

TEST_F(MenuScreensTest, HomeCardWithoutProgressShowsStageOne)
{
    engine::GameObject* menu = hud->AllScreens().menu;
    EXPECT_TRUE(Shown(menu));
    EXPECT_TRUE(ShowsText(menu, "FASE 01"));
    EXPECT_TRUE(ShowsText(menu, "Jogar fase 01   ›"));
    // With no progress set, the campaign counts 100 stages.
    EXPECT_TRUE(ShowsText(menu, "0 / 100"));
    EXPECT_TRUE(ShowsText(menu, "Progresso da campanha"));
    EXPECT_TRUE(ShowsText(menu, "Quebre os blocos para avançar."));
    EXPECT_TRUE(ShowsText(menu, "Chefe da fase 10")); // legacy numbering without rules: a boss every 10
    // The stage's arena band and its world's boss.
    auto* arena = FindUnder(menu, "Campaign arena preview")->GetComponent<engine::RawImage>();
    EXPECT_NE(arena->Texture(), nullptr);
    // A horizontal band of the arena picture: full width, from 0.36 up, 0.34 high.
    EXPECT_EQ(arena->UvRect(), glm::vec4(0.0f, 0.36f, 1.0f, 0.34f));
    auto* boss = FindUnder(menu, "Próximo chefe");
    ASSERT_TRUE(Shown(boss));
    EXPECT_NE(boss->GetComponent<engine::RawImage>()->Texture(), nullptr);
    int stage = 0;
    // The home button hands the stage to its callback, so the case can tell that it starts the
    // stage named on the card.
    hud->OnHomeCampaign = [&](int s) { stage = s; };
    Click(menu, "Jogar");
    EXPECT_EQ(stage, 1);
}

TEST_F(MenuScreensTest, HomeCardWithEverythingClearedReplaysTheLastStage)
{
    CampaignRules rules;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    rules.layoutVersion = CampaignLayout::Current;
    // Stage 200 is both the next and the last cleared one, since there is no stage 201 to offer.
    // It is also a boss stage, 200 being a multiple of 20, hence the boss line below.
    hud->Modes().SetCampaignProgress(200, 200, rules, 0);
    engine::GameObject* menu = hud->AllScreens().menu;
    EXPECT_TRUE(ShowsText(menu, "Campanha concluída"));
    EXPECT_TRUE(ShowsText(menu, "200 / 200"));
    EXPECT_TRUE(ShowsText(menu, "Rejogar fase 200   ›"));
    EXPECT_TRUE(ShowsText(menu, "Enfrente o chefe."));
    auto* fill = FindUnder(menu, "Campaign progress fill");
    ASSERT_NE(fill, nullptr);
    // 200 of 200 cleared, so the fill has the full width of the track.
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::RectTransform>()->SizeDelta().x, HomeScreen::HomeProgressWidth);
}

TEST_F(MenuScreensTest, BossBeyondTheLastStageShowsNoBoss)
{
    CampaignRules rules; // legacy numbering: a boss every 10 stages
    // The next boss after stage 3 would be stage 10, past the end at 5, so the card must drop both
    // the picture and the caption.
    rules.maxStages = 5;
    hud->Modes().SetCampaignProgress(3, 2, rules, 0);
    engine::GameObject* menu = hud->AllScreens().menu;
    EXPECT_TRUE(ShowsText(menu, "FASE 03"));
    EXPECT_FALSE(Shown(FindUnder(menu, "Próximo chefe")));
    std::vector<std::string> texts;
    Texts(menu, texts, true);
    // Searches inside each text, because ShowsText matches whole texts and would miss the caption
    // with another stage number.
    for (const auto& t : texts)
        EXPECT_EQ(t.find("Chefe da fase"), std::string::npos) << t;
}

TEST_F(MenuScreensTest, BadgesCountAndHide)
{
    engine::GameObject* menu = hud->AllScreens().menu;
    auto badgeOf = [&](const std::string& shortcut) {
        // Both shortcuts name their badge alike, so the shortcut is found first and the badge
        // inside it. A search from the menu could not tell the two apart.
        return FindUnder(FindUnder(menu, shortcut), "Recompensas para resgatar");
    };
    struct Case {
        int count;
        const char* mail;
        const char* missions;
    };
    // The mail badge carries a plus at every count, the missions badge only above 99. So 99 and
    // 100 are the two sides of the limit: missions show "99" and then "99+", while mail shows
    // "99+" for both.
    for (const Case& c :
        { Case { 3, "3+", "3" }, Case { 99, "99+", "99" }, Case { 150, "99+", "99+" }, Case { 100, "99+", "99+" } }) {
        hud->Home().SetMailNotification(c.count);
        hud->Home().SetMissionNotification(c.count);
        EXPECT_TRUE(Shown(badgeOf("Correio")));
        EXPECT_EQ(Caption(badgeOf("Correio")), c.mail);
        EXPECT_EQ(Caption(badgeOf("Missões")), c.missions);
    }
    // Zero hides the badge instead of showing "0". The counts above left both badges visible, so
    // this also proves that they can go away again.
    hud->Home().SetMailNotification(0);
    hud->Home().SetMissionNotification(0);
    EXPECT_FALSE(Shown(badgeOf("Correio")));
    EXPECT_FALSE(Shown(badgeOf("Missões")));
}

TEST_F(MenuScreensTest, EveryHomeShortcutShowsItsArtwork)
{
    engine::GameObject* menu = hud->AllScreens().menu;
    for (const char* caption : { "Missões", "Correio", "Passe", "Amigos", "Rankings", "Títulos" }) {
        engine::GameObject* button = FindUnder(menu, caption);
        ASSERT_NE(button, nullptr) << caption;
        // The button and its artwork share one name: the search from the menu stops at the button,
        // and FindChild then takes the picture inside it.
        engine::GameObject* art = button->FindChild(caption);
        ASSERT_NE(art, nullptr) << caption;
        auto* raw = art->GetComponent<engine::RawImage>();
        ASSERT_NE(raw, nullptr) << caption;
        EXPECT_NE(raw->Texture(), nullptr) << caption;
    }
    // The missions icon is the whole square texture, not an atlas cell.
    auto* missions = FindUnder(menu, "Missões")->FindChild("Missões")->GetComponent<engine::RawImage>();
    EXPECT_EQ(missions->UvRect(), glm::vec4(0, 0, 1, 1));
    // The same texture object, not merely an equal picture.
    EXPECT_EQ(missions->Texture(), hud->Home().MissionArtwork());
}

TEST_F(MenuScreensTest, NavigationCropsAndTabsFollowTheScreen)
{
    const glm::vec4 first = HomeScreen::NavigationCrop(0);
    // A crop is a square of side 0.302 around a centre, and x and y are its corner. Centre (0.179,
    // 0.827) less half a side, 0.151, gives (0.028, 0.676).
    EXPECT_NEAR(first.x, 0.179f - 0.151f, 1e-6f);
    EXPECT_NEAR(first.y, 0.827f - 0.151f, 1e-6f);
    EXPECT_NEAR(first.z, 0.302f, 1e-6f);
    const glm::vec4 last = HomeScreen::NavigationCrop(8);
    EXPECT_NEAR(last.x, 0.817f - 0.151f, 1e-6f);
    EXPECT_NEAR(last.y, 0.2f - 0.151f, 1e-6f);

    engine::GameObject* menu = hud->AllScreens().menu;
    auto* bar = FindUnder(menu, "Main navigation");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Shown(FindUnder(FindUnder(bar, "INÍCIO"), "Selected tab")));
    EXPECT_FALSE(Shown(FindUnder(FindUnder(bar, "MODOS"), "Selected tab")));

    int menus = 0;
    // The tab only raises OnMenu; going home is up to whoever handles it. The handler therefore
    // calls ShowMenu itself, as the later checks need the home screen to be really shown.
    hud->OnMenu = [&] {
        ++menus;
        hud->ShowMenu();
    };
    Click(bar, "MODOS");
    EXPECT_EQ(menus, 1); // the tab goes home first, then opens its screen
    engine::GameObject* modes = hud->AllScreens().modes;
    EXPECT_TRUE(Shown(modes));
    EXPECT_FALSE(Shown(menu));
    EXPECT_TRUE(hud->Modes().ModesOpen());
    // There is one navigation bar, and it moves to the screen that is open. The pointer found
    // under the menu stays valid, which is why the case keeps using it after the move.
    EXPECT_EQ(bar->Parent(), modes);
    // It must also be the last child of its new screen, after the screen's own content.
    EXPECT_EQ(bar, modes->Children().back());
    EXPECT_TRUE(Shown(FindUnder(FindUnder(bar, "MODOS"), "Selected tab")));
    EXPECT_FALSE(Shown(FindUnder(FindUnder(bar, "INÍCIO"), "Selected tab")));

    // An index without a tab is allowed: the bar still belongs to the screen, but every mark is
    // cleared, including the one MODOS had.
    hud->Home().ShowHomeNavigation(modes, 7); // outside 0..4: no tab marked
    for (const char* tab : { "INÍCIO", "MODOS", "COLEÇÃO", "LOJA", "CONTA" })
        EXPECT_FALSE(Shown(FindUnder(FindUnder(bar, tab), "Selected tab"))) << tab;

    Click(bar, "INÍCIO");
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(bar->Parent(), menu);
}

TEST_F(MenuScreensTest, ShopTabMovesTheBarOnlyWhenTheOnlineScreenOpened)
{
    std::vector<std::string> calls;
    // This handler only records the call, unlike the one in the previous case. The menu is already
    // shown, so the bar can still be clicked.
    hud->OnMenu = [&] { calls.push_back("menu"); };
    hud->OnShop = [&] { calls.push_back("shop"); };
    engine::GameObject* bar = FindUnder(hud->AllScreens().menu, "Main navigation");
    Click(bar, "LOJA");
    // Home comes first and the shop second, the same order as for the modes tab.
    EXPECT_EQ(calls, (std::vector<std::string> { "menu", "shop" }));
    EXPECT_EQ(bar->Parent(), hud->AllScreens().menu); // signed out: no online screen opened

    engine::GameObject* online = hud->AllScreens().platformScreen;
    // Stands in for a shop that really opens. The bar follows because the online screen is active
    // once OnShop returns; the callback alone, as in the first click, is not enough.
    hud->OnShop = [&] { online->SetActive(true); };
    Click(bar, "LOJA");
    EXPECT_EQ(bar->Parent(), online);
    EXPECT_TRUE(Shown(FindUnder(FindUnder(bar, "LOJA"), "Selected tab")));
}

TEST_F(MenuScreensTest, ModesRowsLeadToPreparationAndTheWeeklyChallenge)
{
    hud->ShowModes();
    engine::GameObject* modes = hud->AllScreens().modes;
    auto* pvp = FindUnder(modes, "Arena PvP");
    ASSERT_NE(pvp, nullptr);
    // The PvP row is listed but cannot be pressed, and it says so with its own label.
    EXPECT_FALSE(pvp->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(Shown(FindUnder(pvp, "Indisponível")));

    std::string section;
    hud->OnProgression = [&](const std::string& s) { section = s; };
    Click(modes, "Desafio semanal");
    // The weekly challenge has no screen of its own here: the row raises OnProgression with the
    // name of the section to open.
    EXPECT_EQ(section, "challenge");

    Click(modes, "Treino");
    engine::GameObject* prep = hud->AllScreens().matchPreparation;
    EXPECT_TRUE(Shown(prep));
    EXPECT_FALSE(Shown(modes));
    EXPECT_TRUE(ShowsText(prep, "TREINO  /  CONTRA A MÁQUINA"));
    EXPECT_TRUE(ShowsText(prep, "INICIAR TREINO   →"));
    // Difficulty 1, as set in SetUp.
    EXPECT_TRUE(ShowsText(prep, "DIFICULDADE  /  MÉDIO"));
    // The preparation was reached from the modes screen, so Back returns there and not to the home
    // screen.
    Click(prep, "←  Voltar");
    EXPECT_TRUE(Shown(modes));
}

TEST_F(MenuScreensTest, OnlinePreparationHidesTheDifficultyAndRaisesTheDuel)
{
    int training = 0, duel = 0;
    hud->OnTraining = [&] { ++training; };
    hud->OnDuel = [&] { ++duel; };
    // True chooses the online variant and false the training one. Both share one screen and one
    // "JOGAR" button, which raises OnDuel or OnTraining to match the last variant shown.
    hud->ShowMatchPreparation(true);
    engine::GameObject* prep = hud->AllScreens().matchPreparation;
    EXPECT_TRUE(ShowsText(prep, "ONLINE  /  DUELO COM OUTRO JOGADOR"));
    EXPECT_TRUE(ShowsText(prep, "BUSCAR PARTIDA   →"));
    EXPECT_FALSE(Shown(FindUnder(prep, "DIFICULDADE")));
    Click(prep, "JOGAR");
    EXPECT_EQ(duel, 1);
    // The training callback must stay silent, as a wrong route would start a match against the
    // machine.
    EXPECT_EQ(training, 0);
    // Returning from a picker restores the same variant.
    hud->RestoreMatchPreparation();
    EXPECT_TRUE(ShowsText(prep, "BUSCAR PARTIDA   →"));
    hud->ShowMatchPreparation(false);
    Click(prep, "JOGAR");
    EXPECT_EQ(training, 1);
}

TEST_F(MenuScreensTest, EquipmentRowsShowTheEquippedItems)
{
    hud->ShowMatchPreparation(false);
    engine::GameObject* prep = hud->AllScreens().matchPreparation;
    for (const char* caption : { "MESA", "RAQUETE", "BOLA" })
        EXPECT_TRUE(ShowsText(prep, caption)) << caption;
    // Nothing has been equipped in this case, so entry 0 of the arena and ball catalogues is
    // expected.
    EXPECT_TRUE(ShowsText(prep, std::string(ArenaCatalog::Get(0).Name)));
    EXPECT_TRUE(ShowsText(prep, std::string(BallCatalog::Get(0).Name)));
    // Every paddle fits its row: at most 54 px high, centred in the 86-pixel backdrop.
    for (int i = 0; i < PaddleCatalog::Count; ++i) {
        // The limits are 156 px of width and 54 px of height. Going through the whole catalogue
        // makes a new paddle with unusual proportions fail here, with its index in the message.
        const float h = EquipmentRows::PaddlePreviewHeight(PaddleCatalog::Get(i), 156, 54);
        EXPECT_GT(h, 0.0f) << i;
        EXPECT_LE(h, 54.0f) << i;
    }
    int arenas = 0;
    hud->OnArenas = [&] { ++arenas; };
    // The rows name their backdrops alike and the search returns the first one. That is the arena
    // row, as the click on its parent raises OnArenas.
    auto* backdrops = FindUnder(prep, "Preview backdrop");
    ASSERT_NE(backdrops, nullptr);
    engine::EventSystem::SendClick(*backdrops->Parent());
    EXPECT_EQ(arenas, 1);
    // Checked before it is called below, since calling an empty std::function throws.
    ASSERT_TRUE(hud->Equipment().EquipmentReturn());
    // Hides the preparation first; otherwise the final check would pass even if the return did
    // nothing.
    hud->ShowMenu();
    // The first pair of brackets fetches the stored function and the second one runs it.
    hud->Equipment().EquipmentReturn()();
    EXPECT_TRUE(Shown(prep)); // the picker's return leads back to the preparation
}

TEST_F(MenuScreensTest, SettingsRowsRaiseTheirFieldsAndShowTheSettings)
{
    hud->ShowSettings();
    engine::GameObject* settings = hud->AllScreens().settings;
    EXPECT_TRUE(Shown(settings));
    EXPECT_TRUE(ShowsText(settings, "EFEITOS SONOROS  /  LIGADOS"));
    EXPECT_TRUE(ShowsText(settings, "MÚSICA  /  LIGADA"));
    EXPECT_TRUE(ShowsText(settings, "MOVIMENTO  /  COMPLETO"));
    EXPECT_TRUE(ShowsText(settings, std::string("VEXO SKARN  ") + SettingsScreen::ApplicationVersion()));
    std::vector<std::string> calls;
    // The handlers only record, so the list shows which callback each row raises and in what
    // order.
    hud->OnSound = [&] { calls.push_back("sound"); };
    hud->OnMusic = [&] { calls.push_back("music"); };
    hud->OnEffects = [&] { calls.push_back("effects"); };
    hud->OnMenu = [&] { calls.push_back("menu"); };
    Click(settings, "EFEITOS SONOROS");
    Click(settings, "MÚSICA");
    Click(settings, "MOVIMENTO");
    // Replaying the opening has no callback of its own; it goes through OnMenu.
    Click(settings, "REVER ABERTURA");
    EXPECT_EQ(calls, (std::vector<std::string> { "sound", "music", "effects", "menu" }));
    // Turns every switch around and moves the difficulty from 1 to 3. The settings screen is open
    // at this point, so the captions have to change in place, without showing it again.
    hud->Configure(3, 0, false, true, false);
    EXPECT_TRUE(ShowsText(settings, "EFEITOS SONOROS  /  DESLIGADOS"));
    EXPECT_TRUE(ShowsText(settings, "MÚSICA  /  DESLIGADA"));
    EXPECT_TRUE(ShowsText(settings, "MOVIMENTO  /  REDUZIDO"));
    hud->ShowMatchPreparation(false);
    // The difficulty is shown on the preparation screen, so it is checked there, after the same
    // Configure call.
    EXPECT_TRUE(ShowsText(hud->AllScreens().matchPreparation, "DIFICULDADE  /  IA PROFISSIONAL"));
}

TEST_F(MenuScreensTest, TutorialTextsFollowTheDeviceAndTheAbilities)
{
    struct Case {
        bool touch, abilities, explosive;
        std::string controls;
    };
    // The abilities flag adds the second paragraph, and touch decides the wording of both. The
    // explosive flag is set in the touch case, whose text names the Bola Explosiva; the keyboard
    // case without it speaks of the Burst.
    const Case cases[] = {
        { true, false, false, "MOVER\nDeslize o dedo para guiar a raquete." },
        { false, false, false, "MOVER\nUse as setas ou arraste a raquete com o mouse." },
        { true, true, true,
            "MOVER\nDeslize o dedo para guiar a raquete.\n\nHABILIDADES\nToque no ícone iluminado para usar a Bola "
            "Explosiva ou o Escudo." },
        { false, true, false,
            "MOVER\nUse as setas ou arraste a raquete com o mouse.\n\nHABILIDADES\nShift prepara o Burst. Espaço ativa "
            "o Escudo. O ícone brilha quando você pode usar a habilidade." },
    };
    engine::GameObject* card = hud->AllScreens().tutorialPanel;
    for (const Case& c : cases) {
        // Both actions may be null as long as nobody presses the buttons. The card is shown again
        // without being hidden, so each call has to replace the text of the one before.
        hud->Tutorial().ShowTutorial("Treino", "Objetivo", c.touch, true, nullptr, nullptr, c.abilities, c.explosive);
        EXPECT_TRUE(ShowsText(card, c.controls)) << c.controls;
    }
    int accepted = 0, cancelled = 0;
    hud->Tutorial().ShowTutorial(
        "Treino", "Jogue.", false, true,
        [&] {
            ++accepted;
            // The click is still being handled while the card closes, so the card must cope with
            // being hidden by the very action it is running.
            hud->Tutorial().HideTutorial(); // the lesson closes the card from inside its own action
        },
        [&] { ++cancelled; }, true, false);
    EXPECT_TRUE(hud->Tutorial().TutorialOpen());
    EXPECT_TRUE(ShowsText(card, "JOGAR"));
    EXPECT_TRUE(Shown(FindUnder(card, "VOLTAR")));
    // The object keeps this name whatever the caption says: "JOGAR" here and "VOLTAR À PAUSA" in
    // the pause variant.
    Click(card, "Jogar   ›");
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(hud->Tutorial().TutorialOpen());

    // From the pause card: no way back, the main button returns to the pause.
    hud->Tutorial().ShowTutorial(
        "Treino", "Jogue.", false, false, [&] { ++accepted; }, [&] { ++cancelled; }, false, false);
    EXPECT_TRUE(ShowsText(card, "VOLTAR À PAUSA"));
    EXPECT_FALSE(Shown(FindUnder(card, "VOLTAR")));
    // Hiding the card from outside is neither accepting nor cancelling: accepted stays at the 1
    // from the click above and cancelled at 0.
    hud->Tutorial().HideTutorial();
    EXPECT_FALSE(hud->Tutorial().TutorialOpen());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 0);
}

// ---- Stage picker ------------------------------------------------------------------------------

namespace {

// The rules shared by the cases below: 200 stages with a boss every 20, so stages 20 and 40 are
// boss stages and 3, 14 and 25 are not. It returns a fresh copy, which a case may change without
// affecting the others.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    rules.layoutVersion = CampaignLayout::Current;
    return rules;
}

} // namespace

TEST_F(MenuScreensTest, StagePickerListsTheChapterInPagesOfTen)
{
    const CampaignRules rules = CurrentRules();
    hud->Modes().SetCampaignProgress(14, 13, rules, 0);
    // The last argument tells where the picker was opened from, true for home and false for the
    // modes screen. Back depends on it at the end of this case.
    hud->Modes().ShowStages(14, rules, true);
    EXPECT_TRUE(Shown(Stages()));
    EXPECT_EQ(hud->Modes().SelectedStage(), 14);
    EXPECT_TRUE(ShowsText(Stages(), "11–20")); // the page of the selection
    EXPECT_EQ(SlotText(0), "11");
    // A stage sits in slot (stage - 1) % 10: 13 % 10 = 3 for stage 14.
    EXPECT_EQ(SlotText(3), "14");
    EXPECT_EQ(SlotText(4), "—"); // inside the chapter but locked
    // Stage 15 is not unlocked, so besides the dash its button must refuse clicks.
    EXPECT_FALSE(SlotButton(4)->Interactable());
    EXPECT_EQ(SlotText(9), "—");
    EXPECT_TRUE(ShowsText(Stages(), "Iniciar fase 14   ›"));

    // "→" leads nowhere past the last unlocked page; "←" goes back.
    hud->Modes().MoveStagePage(1);
    EXPECT_EQ(hud->Modes().SelectedStage(), 14);
    Click(Stages(), "←");
    // Changing the page selects its first stage; it does not keep the place in the row, which
    // would give 4.
    EXPECT_EQ(hud->Modes().SelectedStage(), 1);
    EXPECT_TRUE(ShowsText(Stages(), "01–10"));
    EXPECT_TRUE(FindUnder(Stages(), "→")->GetComponent<engine::Button>()->Interactable());
    // The name means the third slot, which is stage 3 on the first page only.
    Click(Stages(), "Fase 3");
    EXPECT_EQ(hud->Modes().SelectedStage(), 3);

    int launched = 0;
    hud->OnCampaign = [&](int stage, PreparationBonus) { launched = stage; };
    // The name carries no number while the caption reads "Iniciar fase 3   ›", so the launched
    // stage is checked through the callback.
    Click(Stages(), "Iniciar fase   ›");
    EXPECT_EQ(launched, 3);

    // Back from home goes home; from the modes screen back to the modes.
    int menus = 0;
    hud->OnMenu = [&] { ++menus; };
    Click(Stages(), "←  Voltar");
    EXPECT_EQ(menus, 1);
    // Opened again with false, so the same Back button now leads to the modes screen without going
    // through OnMenu.
    hud->Modes().ShowStages(14, rules, false);
    Click(Stages(), "←  Voltar");
    EXPECT_TRUE(Shown(hud->AllScreens().modes));
}

TEST_F(MenuScreensTest, BossSlotsAndTheFacedBossesListing)
{
    const CampaignRules rules = CurrentRules();
    hud->Modes().SetCampaignProgress(25, 24, rules, 0);
    hud->Modes().ShowStages(25, rules, false);
    EXPECT_EQ(hud->Modes().SelectedStage(), 25);
    EXPECT_TRUE(ShowsText(Stages(), "21–30"));
    // Slots past the chapter's end are hidden.
    hud->Modes().SetCampaignProgress(40, 39, rules, 0);
    hud->Modes().SelectChapterStage(40);
    // The slots are redrawn for the new selection before their captions are read.
    hud->Modes().RefreshStages();
    // Stage 40 is a multiple of 20 and (40 - 1) % 10 = 9, so the boss takes the last slot of page
    // 31–40.
    EXPECT_EQ(SlotText(9), "CHEFE\n40");
    EXPECT_EQ(SlotText(0), "31");

    // With no boss faced the listing is empty.
    hud->Modes().SetCampaignProgress(2, 1, rules, 0);
    hud->Modes().ShowStages(2, rules, false);
    Click(Stages(), "Só chefes");
    EXPECT_TRUE(hud->Modes().BossesOnly());
    // 0 means that no stage is selected. The start button and the bonus panel are hidden with it,
    // so an empty list offers nothing to launch.
    EXPECT_EQ(hud->Modes().SelectedStage(), 0);
    EXPECT_TRUE(ShowsText(Stages(), "Você ainda não enfrentou um chefe."));
    EXPECT_TRUE(ShowsText(Stages(), "Histórico de chefes"));
    EXPECT_TRUE(ShowsText(Stages(), "Fases da coleção"));
    EXPECT_FALSE(Shown(FindUnder(Stages(), "Iniciar fase   ›")));
    EXPECT_FALSE(Shown(FindUnder(Stages(), "Bônus da fase")));
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_FALSE(Shown(&SlotButton(slot)->Object())) << slot;
    Click(Stages(), "Só chefes"); // the same button, its caption now "Fases da coleção"
    EXPECT_FALSE(hud->Modes().BossesOnly());
    // Leaving the filter selects the next stage again, so the 0 of the empty list does not remain
    // behind.
    EXPECT_EQ(hud->Modes().SelectedStage(), 2);

    // After the first boss (stage 20) is cleared it is listed.
    hud->Modes().SetCampaignProgress(30, 29, rules, 1);
    hud->Modes().ShowStages(30, rules, false);
    hud->Modes().ToggleBossFilter();
    EXPECT_EQ(hud->Modes().SelectedStage(), 20);
    // The filtered list is packed from the first slot: stage 20 would be in slot 9 on its normal
    // page. The slots after it are hidden, not shown as locked.
    EXPECT_EQ(SlotText(0), "CHEFE\n20");
    EXPECT_FALSE(Shown(&SlotButton(1)->Object()));
    EXPECT_TRUE(ShowsText(Stages(), "Chefes enfrentados"));
}

TEST_F(MenuScreensTest, BonusesNeedStockAndAtMostTwo)
{
    const CampaignRules rules = CurrentRules();
    hud->Modes().SetCampaignProgress(20, 19, rules, 0);
    hud->Modes().ShowStages(20, rules, false); // a boss stage allows every bonus
    EXPECT_TRUE(ShowsText(Stages(), "Fase 20   ·   CHEFE   ·   3 vidas"));
    // Without a stock function nothing can be chosen.
    for (PreparationBonus b : CampaignProgress::Choices)
        EXPECT_FALSE(hud->Modes().BonusAvailable(b));
    // Having no bonus is a valid start and the card says so.
    EXPECT_TRUE(ShowsText(Stages(), "É possível começar sem bônus."));

    // The function reports the stock, 2 of each bonus here. The false is what leaves the reserve
    // shield out of reach: it reads PASSE and stays unavailable in spite of its stock.
    hud->Modes().ConfigureCampaignBonuses([](PreparationBonus) { return 2; }, false);
    // New stock shows once the stages are refreshed, so this has to come before the captions are
    // read.
    hud->Modes().RefreshStages();
    EXPECT_TRUE(ShowsText(Stages(), "VIDA EXTRA\n2/9"));
    EXPECT_TRUE(ShowsText(Stages(), "ESCUDO DE RESERVA\nPASSE"));
    EXPECT_FALSE(hud->Modes().BonusAvailable(PreparationBonus::ShieldReserve));

    auto bonusButton = [&](size_t k) {
        auto* panel = FindUnder(Stages(), "Bônus da fase");
        std::vector<engine::GameObject*> buttons;
        // All bonus buttons are called "Bônus", so they are told apart by their order on the
        // panel. The list is built anew on each call, and at() throws if the panel has fewer
        // buttons than expected.
        for (auto* child : FindUnder(panel, "Result surface")->Children())
            if (child->Name() == "Bônus")
                buttons.push_back(child);
        return buttons.at(k);
    };
    engine::EventSystem::SendClick(*bonusButton(0));
    engine::EventSystem::SendClick(*bonusButton(1));
    // Choices are flags joined with |, so one value holds both and leaving one out keeps the
    // other.
    EXPECT_EQ(hud->Modes().Preparation(), PreparationBonus::ExtraLife | PreparationBonus::WidePaddle);
    EXPECT_TRUE(ShowsText(Stages(), "Bônus da fase  ·  2/2"));
    EXPECT_TRUE(ShowsText(Stages(), "+1 vida nesta fase\nRaquete 25% mais larga nesta fase"));
    EXPECT_FALSE(bonusButton(3)->GetComponent<engine::Button>()->Interactable()); // a third is refused
    // At the limit of two, the buttons already chosen must still react, or the player could not
    // change their mind.
    engine::EventSystem::SendClick(*bonusButton(0)); // a chosen one can be dropped
    EXPECT_EQ(hud->Modes().Preparation(), PreparationBonus::WidePaddle);

    PreparationBonus launched = PreparationBonus::None;
    hud->OnCampaign = [&](int, PreparationBonus b) { launched = b; };
    Click(Stages(), "Iniciar fase   ›");
    // The run receives the choice as it stands at launch: the dropped extra life must not be in
    // it.
    EXPECT_EQ(launched, PreparationBonus::WidePaddle);

    // An ordinary block stage keeps only what it allows.
    hud->Modes().SelectStageSlot(0);
    EXPECT_TRUE(ShowsText(Stages(), "RESERVA DE ENERGIA\nSÓ NO CHEFE"));
    hud->Modes().StagePreparationMessage("Sem estoque.");
    EXPECT_TRUE(ShowsText(Stages(), "Sem estoque."));
}

namespace {

// How a button's surface and caption are drawn: the surface in its colour under the state's
// tint, the caption in its colour under its own tint.
struct ButtonLook {
    glm::vec4 surface;
    glm::vec4 caption;
};

// Works out the colour by multiplying channel by channel. It knows the normal and the disabled
// state, not a pressed or hovered one. The node must have a button with a target graphic and a
// text below it, since neither is checked for null.
ButtonLook LookOf(engine::GameObject* node)
{
    auto* button = node->GetComponent<engine::Button>();
    auto* surface = button->TargetGraphic();
    const engine::ColorBlock& c = button->Colors();
    auto* caption = node->GetComponentInChildren<engine::Text>(true);
    return { surface->Color() * (button->Interactable() ? c.NormalColor : c.DisabledColor),
        caption->Color() * caption->TintColor() };
}

// The sum of the four channel differences, 0 for equal colours and up to 4 for channels between 0
// and 1. The limit of 0.4 used below equals a change of 0.1 in each channel.
float Difference(glm::vec4 a, glm::vec4 b)
{
    const glm::vec4 d = glm::abs(a - b);
    return d.r + d.g + d.b + d.a;
}

} // namespace

TEST_F(MenuScreensTest, UnavailableButtonsKeepTheirSurfaceAndDimTheirContent)
{
    const CampaignRules rules = CurrentRules();
    hud->Modes().SetCampaignProgress(14, 13, rules, 0);
    hud->Modes().ShowStages(14, rules, true);
    // On the page of stage 14 a slot past the unlocked stage looks unavailable.
    EXPECT_GT(Difference(LookOf(&SlotButton(9)->Object()).caption, LookOf(&SlotButton(0)->Object()).caption), 0.4f);
    hud->Modes().MoveStagePage(-1); // the first page: "←" leads nowhere, "→" does
    engine::GameObject* previous = FindUnder(Stages(), "←");
    engine::GameObject* next = FindUnder(Stages(), "→");
    // Both states are asserted before the colours are compared, as two arrows in the same state
    // would say nothing about the disabled look.
    ASSERT_FALSE(previous->GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(next->GetComponent<engine::Button>()->Interactable());
    const ButtonLook off = LookOf(previous), on = LookOf(next);
    EXPECT_GT(Difference(off.caption, on.caption), 0.4f) << "a disabled arrow is drawn differently";
    // Only the content may fade. A surface that faded too would merge with the card behind it.
    EXPECT_LT(Difference(off.surface, on.surface), 0.01f) << "its surface stays";

    // The defeat card's video offer without videos keeps a surface apart from the card's.
    CampaignRun run(3, rules, PreparationBonus::None, "run-1");
    // The last argument says whether videos can be offered; false leaves the button visible but
    // disabled.
    hud->ShowCampaignResult(run, false);
    engine::GameObject* video = FindUnder(hud->AllScreens().campaignResult, "VÍDEO  /  +1 CHANCE");
    ASSERT_FALSE(video->GetComponent<engine::Button>()->Interactable());
    EXPECT_GT(Difference(LookOf(video).surface, HudToolkit::SurfaceDark), 0.05f);
    hud->ShowCampaignResult(run, true);
    // Once enabled, the caption is drawn in its plain colour, so the dimming tint must have been
    // taken back.
    EXPECT_LT(Difference(LookOf(video).caption, video->GetComponentInChildren<engine::Text>(true)->Color()), 0.001f);
}

TEST_F(MenuScreensTest, DefeatCardShowsTheReasonAndTheOffers)
{
    CampaignRules rules = CurrentRules();
    // One continue is allowed, so the card shows its offers, and the coin price in the caption
    // comes from these rules.
    rules.maxContinues = 1;
    rules.continueCoinCost = 150;
    CampaignRun run(3, rules, PreparationBonus::None, "run-1");
    hud->ShowCampaignResult(run, false);
    engine::GameObject* card = hud->AllScreens().campaignResult;
    EXPECT_TRUE(Shown(card));
    EXPECT_TRUE(ShowsText(card, "TENTE OUTRA VEZ"));
    // The run has only just been created, so the count is read from it and not fixed here.
    EXPECT_TRUE(ShowsText(card, "FASE 03\nRestam " + std::to_string(run.Remaining()) + " blocos para quebrar."));
    EXPECT_TRUE(ShowsText(card, "+1 CHANCE  /  150 MOEDAS"));
    EXPECT_TRUE(ShowsText(
        card, "Continuar mantém o progresso da fase.\nMoedas exigem conta conectada.\nVídeos ainda não configurados."));
    EXPECT_FALSE(FindUnder(card, "VÍDEO  /  +1 CHANCE")->GetComponent<engine::Button>()->Interactable());
    hud->ShowCampaignResult(run, true);
    EXPECT_TRUE(FindUnder(card, "VÍDEO  /  +1 CHANCE")->GetComponent<engine::Button>()->Interactable());
    // With videos available the third line disappears, while the line about coins stays.
    EXPECT_TRUE(ShowsText(card, "Continuar mantém o progresso da fase.\nMoedas exigem conta conectada."));

    // Stage 20 is a boss stage, so the reason speaks of the boss's remaining energy instead of
    // blocks.
    CampaignRun boss(20, rules, PreparationBonus::None, "run-2");
    hud->ShowCampaignResult(boss, true);
    EXPECT_TRUE(ShowsText(card, "FASE 20\nChefe com " + std::to_string(boss.BossHealth()) + " de energia restante."));

    // Continues used up: no offers and no line under the title.
    rules.maxContinues = 0;
    // A new run is made after the change, with the lower limit in the rules it is given. At zero
    // both offers are hidden, not just disabled.
    CampaignRun spent(3, rules, PreparationBonus::None, "run-3");
    hud->ShowCampaignResult(spent, true);
    EXPECT_FALSE(Shown(FindUnder(card, "+1 CHANCE")));
    EXPECT_FALSE(Shown(FindUnder(card, "VÍDEO  /  +1 CHANCE")));
    // The notice uses the same card, where it has to be readable while the offers are gone.
    hud->Modes().CampaignNotice("Aguarde…");
    EXPECT_TRUE(ShowsText(card, "Aguarde…"));

    std::vector<std::string> calls;
    hud->OnCampaignRetry = [&] { calls.push_back("retry"); };
    hud->OnMenu = [&] { calls.push_back("menu"); };
    Click(card, "Repetir fase   ›");
    Click(card, "VOLTAR AO INÍCIO");
    // Retrying and going home raise their own callbacks, once each and in the order of the clicks.
    EXPECT_EQ(calls, (std::vector<std::string> { "retry", "menu" }));
}

TEST_F(MenuScreensTest, ProgressArrivingWhileThePickerIsOpenMovesOnlyANewNextStage)
{
    const CampaignRules rules = CurrentRules();
    hud->Modes().SetCampaignProgress(5, 4, rules, 0);
    hud->Modes().ShowStages(5, rules, false);
    // Slot 1 of the first page is stage 2, a choice different from the next stage, so the next
    // check can tell whether it was kept.
    hud->Modes().SelectStageSlot(1);
    EXPECT_EQ(hud->Modes().SelectedStage(), 2);
    // A sync with the same next stage keeps the player's choice.
    hud->Modes().SetCampaignProgress(5, 4, rules, 0);
    EXPECT_EQ(hud->Modes().SelectedStage(), 2);
    // A settlement that clears stage 5 moves the selection to the new next stage.
    hud->Modes().SetCampaignProgress(6, 5, rules, 0);
    EXPECT_EQ(hud->Modes().SelectedStage(), 6);
    EXPECT_EQ(SlotText(5), "06");
    std::vector<std::string> home; // the home card follows too, while hidden behind the picker
    // Passes false to read inactive objects too, as the home screen is hidden behind the picker
    // and ShowsText skips what is inactive.
    Texts(hud->AllScreens().menu, home, false);
    EXPECT_NE(std::find(home.begin(), home.end(), "FASE 06"), home.end());
    // A selection made after opening does not survive a reopening: it starts at the next stage.
    hud->Modes().SelectStageSlot(0);
    // Stage 1 was chosen just before, so ending at 6 proves that opening the picker resets the
    // selection.
    hud->Modes().ShowStages(6, rules, false);
    EXPECT_EQ(hud->Modes().SelectedStage(), 6);
}

TEST_F(MenuScreensTest, EveryMenuLabelHasItsGlyphs)
{
    CampaignRules rules = CurrentRules();
    CampaignRun run(12, rules, PreparationBonus::None, "run-glyphs");
    // Gives every bonus a stock of 1, so the picker draws its stock captions and their characters
    // are checked as well.
    hud->Modes().ConfigureCampaignBonuses([](PreparationBonus) { return 1; }, false);
    // Each entry pairs the call that opens a screen with the object it must show. The pointers are
    // read while the list is built, before any of the calls runs, so the screens must already
    // exist by then. A new screen needs an entry here to be covered.
    const std::vector<std::pair<std::function<void()>, engine::GameObject*>> screens = {
        { [&] { hud->ShowMenu(); }, hud->AllScreens().menu },
        { [&] { hud->ShowModes(); }, hud->AllScreens().modes },
        { [&] { hud->Modes().ShowStages(12, rules, true); }, hud->AllScreens().stages },
        { [&] { hud->ShowCampaignResult(run, false); }, hud->AllScreens().campaignResult },
        { [&] { hud->ShowSettings(); }, hud->AllScreens().settings },
        { [&] { hud->ShowMatchPreparation(true); }, hud->AllScreens().matchPreparation },
        { [&] {
             hud->Tutorial().ShowTutorial(
                 "Treino", "Jogue contra a máquina.", false, true, nullptr, nullptr, true, true);
         },
            hud->AllScreens().tutorialPanel },
    };
    for (const auto& [show, screen] : screens) {
        show();
        // The walk skips inactive objects, so a screen that failed to open would pass without a
        // single label being checked.
        ASSERT_TRUE(Shown(screen)) << screen->Name();
        // A lambda cannot call itself by name unless it is held in a variable, hence the
        // std::function captured by reference.
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            // Labels of a hidden variant are passed over, so only the state opened above is
            // covered.
            if (!o->ActiveSelf())
                return;
            if (auto* t = o->GetComponent<engine::Text>()) {
                // Keeps going after a failure, so one run lists all the affected labels with their
                // screen.
                EXPECT_FALSE(t->HasMissingGlyphs()) << screen->Name() << ": " << t->Value();
            }
            for (auto* c : o->Children())
                walk(c);
        };
        walk(screen);
    }
}
