// The loadout screen, the player's profile, the nickname editor and the gear comparison on the
// interface alone: the profile signed in and out with its XP bar, the nickname's local check,
// the editor's busy state and price, the rows' previews, and the comparison's three ways out.
#include "interface/LoadoutScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentRows.h"
#include "interface/GameHud.h"
#include "interface/GearComparison.h"
#include "interface/HomeScreen.h"
#include "interface/NicknameEditor.h"
#include "match/CampaignBoss.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "protocol/ProgressionRecords.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

// Builds a profile for the tests. A null nickname leaves the field at its default, which the
// screen shows as a profile without a name, and a price of 0 stands for a free change.
PlayerProgress Progress(int level, int xp, int next, const char* nickname, int price = 0)
{
    PlayerProgress p;
    p.level = level;
    p.xp = xp;
    p.nextLevelXp = next;
    if (nickname)
        p.nickname = nickname;
    p.nicknamePrice = price;
    return p;
}

// The accessors go through the HUD at the time of the call. Because the method Loadout() hides the
// global type of the same name, the tests must write ::Loadout for the set of gear.
class LoadoutScreenTest : public vexotest::HudFixture {
protected:
    LoadoutScreen& Loadout() { return hud->Profile(); }
    NicknameEditor& Editor() { return hud->Nickname(); }
    // Width of the XP bar's fill in canvas units. The cases below put a full bar at 908 and half a
    // bar at 454.
    float BarWidth() { return Loadout().ProfileBar()->Object().GetComponent<engine::RectTransform>()->SizeDelta().x; }
};

TEST_F(LoadoutScreenTest, LevelButtonOpensTheLoadoutWithTheEquippedRows)
{
    // Three different indices, so that a row showing another slot's item would be noticed. Names,
    // attributes and materials share one order: arena 0, paddle 1, ball 2.
    hud->Equipment().SetEquippedArena(3);
    hud->Equipment().SetEquippedPaddle(5);
    hud->Equipment().SetEquippedBall(7);
    engine::EventSystem::SendClick(*FindUnder(hud->Home().Root(), "Nível e equipamento"));
    ASSERT_TRUE(Shown(Loadout().Root()));
    EXPECT_FALSE(Shown(hud->Home().Root()));
    EXPECT_EQ(Loadout().Names()[0]->Value(), CampaignGear::Name(GearSlot::Arena, 3));
    EXPECT_EQ(Loadout().Names()[1]->Value(), CampaignGear::Name(GearSlot::Paddle, 5));
    EXPECT_EQ(Loadout().Names()[2]->Value(), CampaignGear::Name(GearSlot::Ball, 7));
    EXPECT_EQ(Loadout().Attributes()[1]->Value(), CampaignGear::Attribute(GearSlot::Paddle, 5));

    // A row's preview is rebuilt only when its item changes, and the old one is let go.
    const std::weak_ptr<engine::Material> paddle = Loadout().Materials()[1];
    const std::weak_ptr<engine::Material> arena = Loadout().Materials()[0];
    // Weak pointers do not keep the previews alive, so they can show a release later. The check
    // comes first because an expired pointer locks to null, and two nulls would compare equal
    // below.
    ASSERT_FALSE(paddle.expired());
    hud->ShowLoadout();
    EXPECT_EQ(Loadout().Materials()[1], paddle.lock());
    // Changing the paddle must replace row 1 alone: its old material expires while the arena's
    // stays the same object.
    hud->ConfigurePaddle(6);
    EXPECT_TRUE(paddle.expired());
    EXPECT_EQ(Loadout().Materials()[0], arena.lock());
    EXPECT_EQ(Loadout().Names()[1]->Value(), CampaignGear::Name(GearSlot::Paddle, 6));

    // A row opens its picker and the picker leads back here.
    int opened = -1;
    hud->OnPaddles = [&] { opened = 1; };
    engine::EventSystem::SendClick(*FindUnder(Loadout().Root(), "Equipment row RAQUETE"));
    EXPECT_EQ(opened, 1);
    // ShowMenu comes in between, so CloseEquipmentPicker has to lead back to the loadout because
    // the picker was opened from a row there, not to the menu shown last.
    hud->ShowMenu();
    hud->CloseEquipmentPicker();
    EXPECT_TRUE(Shown(Loadout().Root()));
}

TEST_F(LoadoutScreenTest, ProfileShowsLevelAndExperienceOrTheSignedOutState)
{
    engine::Text* chip = hud->Home().PlayerLevelChip();
    struct Case {
        std::optional<PlayerProgress> profile;
        const char *chip, *badge, *name, *xp, *needed;
        float bar;
        bool edit;
    };
    // The cases run on one HUD, so each must overwrite what the one before left behind, such as
    // the text for the missing XP. For the half bar, level 3 runs from 200 to 450: (325 - 200) /
    // 250 = 0.5, and 0.5 x 908 = 454. Editing depends on having a nickname, not on the level:
    // level 0 with a name may edit, level 5 without one may not.
    for (const Case& c : std::vector<Case> {
             { std::nullopt, "NÍVEL —", "—", "Seu perfil", "Nível e XP dependem da Conta Orvik.", "", 0.0f, false },
             // Level 3 starts at 200 XP: 120 lies before that, so the bar is empty.
             { Progress(3, 120, 450, "Ana_3"), "NÍVEL 03", "03", "Ana_3", "120 XP acumulado",
                 "Faltam 330 XP para o nível 4", 0.0f, true },
             { Progress(3, 325, 450, "Ana_3"), "NÍVEL 03", "03", "Ana_3", "325 XP acumulado",
                 "Faltam 125 XP para o nível 4", 454.0f, true },
             { Progress(12, 7000, 6500, "Zed"), "NÍVEL 12", "12", "Zed", "7.000 XP acumulado",
                 "Faltam 0 XP para o nível 13", 908.0f, true },
             // A level whose next threshold is not above its start never divides by zero.
             { Progress(5, 800, 800, nullptr), "NÍVEL 05", "05", "Seu perfil", "800 XP acumulado",
                 "Faltam 0 XP para o nível 6", 0.0f, false },
             { Progress(0, 50, 0, "Nobody"), "NÍVEL —", "—", "Nobody", "Nível e XP dependem da Conta Orvik.", "", 0.0f,
                 true },
         }) {
        // A null pointer means signed out, which is not the same as a profile at level 0: the
        // latter keeps its nickname.
        hud->SetPlayerProfile(c.profile ? &*c.profile : nullptr);
        EXPECT_EQ(chip->Value(), c.chip);
        EXPECT_EQ(Loadout().ProfileLevel()->Value(), c.badge);
        EXPECT_EQ(Loadout().ProfileName()->Value(), c.name);
        EXPECT_EQ(Loadout().ProfileXp()->Value(), c.xp);
        EXPECT_EQ(Loadout().ProfileNeeded()->Value(), c.needed);
        EXPECT_NEAR(BarWidth(), c.bar, 0.01f) << c.xp;
        EXPECT_EQ(Loadout().NicknameOpen()->Interactable(), c.edit) << c.name;
    }
    EXPECT_EQ(chip->Color(), HudToolkit::SurfaceMutedText);
}

TEST_F(LoadoutScreenTest, ExperienceFillStaysWithinTheBarForAnyNumbers)
{
    struct Case {
        long long level, xp, next;
        float fill;
    };
    // The fill is the share of the current level already earned. Level 2 starts at 50, so 125 of
    // 200 gives 75 / 150 = 0.5. A level below 1 counts from 0 XP, hence 10 / 20 = 0.5 for level
    // -4, and XP past the threshold stops at 1.
    for (const Case& c : std::vector<Case> { { 1, 0, 50, 0.0f }, { 1, 25, 50, 0.5f }, { 2, 50, 200, 0.0f },
             { 2, 125, 200, 0.5f }, { 3, 120, 200, 0.0f }, // next equals the level's start
             { 3, 120, 100, 0.0f }, // next below it
             { 0, 0, 0, 0.0f }, { -4, 10, 20, 0.5f }, { 2, 9999, 200, 1.0f },
             { 2147483647LL, 2147483647LL, 2147483647LL, 0.0f } }) {
        const float fill = LoadoutScreen::ExperienceFill(c.level, c.xp, c.next);
        EXPECT_NEAR(fill, c.fill, 1e-6f) << c.level << " " << c.xp << " " << c.next;
    }
}

TEST_F(LoadoutScreenTest, NicknameCheckTrimsThenAcceptsOnlyTheAllowedCharacters)
{
    struct Case {
        const char* typed;
        std::optional<std::string> sent;
    };
    // Trimming comes before the length check, so " ab " counts as two characters and falls short
    // of the minimum of three. Spaces and line breaks inside the name are refused, not removed,
    // and so is the accented letter.
    for (const Case& c : std::vector<Case> {
             { "Ana", "Ana" }, { "a_b-9", "a_b-9" }, { "  Neo_77 \t", "Neo_77" },
             { "\u00a0Zed\u3000", "Zed" }, // Unicode spaces around it are trimmed too
             { "abcdefghijklmnopqrst", "abcdefghijklmnopqrst" }, // 20
             { "ab", std::nullopt }, { " ab ", std::nullopt }, // two once trimmed
             { "abcdefghijklmnopqrstu", std::nullopt }, // 21
             { "Ana Maria", std::nullopt }, { "João", std::nullopt },
             { "Ana\U0001F600", std::nullopt }, // a character outside the basic plane (a surrogate pair)
             { "Ana.Bia", std::nullopt }, { "Ana\nBia", std::nullopt }, { "", std::nullopt },
             { "\xff\xfe\xfd", std::nullopt }, // not UTF-8
         }) {
        EXPECT_EQ(NicknameEditor::ValidNickname(c.typed), c.sent) << c.typed;
    }
}

TEST_F(LoadoutScreenTest, EditorSendsOnlyCheckedNicknamesAndHonoursBusy)
{
    std::vector<std::string> sent;
    hud->OnChangeNickname = [&](const std::string& nickname) { sent.push_back(nickname); };
    const PlayerProgress profile = Progress(4, 500, 800, "Old_Nick");
    hud->SetPlayerProfile(&profile);
    hud->ShowLoadout();
    engine::EventSystem::SendClick(Loadout().NicknameOpen()->Object());
    ASSERT_TRUE(hud->NicknameEditorOpen());
    EXPECT_EQ(Editor().Input()->Value(), "Old_Nick");

    // The field keeps to 20 UTF-16 units: a character needing a surrogate pair does not fit at 19.
    Editor().Input()->SetTextWithoutNotify("");
    Editor().Input()->Insert("abcdefghijklmnopqrs\U0001F600");
    EXPECT_EQ(engine::InputField::Utf16Length(Editor().Input()->Value()), 19);

    // The inner space makes this invalid. Setting the text without notifying leaves the decision
    // to Submit, which must show the refusal and keep the button usable for another try.
    Editor().Input()->SetTextWithoutNotify("no way");
    engine::EventSystem::SendClick(Editor().SubmitButton()->Object());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Editor().Status()->Value(), NicknameEditor::RefusedMessage);
    EXPECT_TRUE(Editor().SubmitButton()->Interactable());

    Editor().Input()->SetTextWithoutNotify("  New-Nick ");
    engine::EventSystem::SendClick(Editor().SubmitButton()->Object());
    EXPECT_EQ(sent, std::vector<std::string> { "New-Nick" });

    hud->SetNicknameStatus("Salvando…", true);
    EXPECT_FALSE(Editor().SubmitButton()->Interactable());
    EXPECT_FALSE(Editor().Input()->Interactable());
    // Called directly because a disabled button would not pass the click on. The field was last
    // given a valid nickname, so it is the busy state that has to stop this second send.
    Editor().Submit(); // a busy editor sends nothing more
    EXPECT_EQ(sent.size(), 1u);
    hud->SetNicknameStatus("Apelido indisponível.", false);
    EXPECT_TRUE(Editor().SubmitButton()->Interactable());
    EXPECT_EQ(Editor().Status()->Value(), "Apelido indisponível.");

    hud->CloseNicknameEditor();
    EXPECT_FALSE(hud->NicknameEditorOpen());
    // Without a nickname the editor does not open.
    hud->SetPlayerProfile(nullptr);
    // The call bypasses the button, which is disabled without a nickname, so the method itself
    // must refuse to open.
    Loadout().OpenNicknameEditor();
    EXPECT_FALSE(hud->NicknameEditorOpen());
}

TEST_F(LoadoutScreenTest, EditorShowsThePriceOfTheChange)
{
    struct Case {
        int price;
        bool icons;
        const char *label, *submit, *amount;
    };
    for (const Case& c : std::vector<Case> {
             { 0, false, "Primeira troca grátis", "Salvar apelido", "" },
             { 50, true, "Custo da troca: 50 diamantes", "Salvar", "50" },
             { 1500, true, "Custo da troca: 1.500 diamantes", "Salvar", "1.500" },
         }) {
        const PlayerProgress profile = Progress(2, 60, 200, "Nick", c.price);
        hud->SetPlayerProfile(&profile);
        EXPECT_EQ(Editor().PriceLabel()->Value(), c.label);
        EXPECT_EQ(Editor().SubmitLabel()->Value(), c.submit);
        // The editor is not opened in this test, so ActiveSelf reads the icon's own switch,
        // whatever the state of its parents.
        EXPECT_EQ(Editor().PriceIcon()->Object().ActiveSelf(), c.icons);
        EXPECT_EQ(Editor().SubmitIcon()->Object().ActiveSelf(), c.icons);
        EXPECT_EQ(Editor().SubmitAmount()->Value(), c.amount);
    }
}

TEST_F(LoadoutScreenTest, ComparisonEquipsTheSetTheCurrentOneOrTheChosenMix)
{
    const ::Loadout current { 2, 3, 4 };
    const ::Loadout reward = CampaignGear::RewardFor(CampaignBoss::CosmicVortex);
    // If both arenas were the same, the cases could not tell a kept arena from a new one.
    ASSERT_NE(reward.Arena, current.Arena);
    struct Case {
        const char* press;
        std::vector<std::string> picks; // option buttons pressed first
        ::Loadout equipped;
    };
    // The new set is selected at the start, so confirming without a pick equips the reward. A pick
    // changes its own slot alone, and the last pick in a slot wins: the final case presses the
    // current paddle, then the reward's, and ends with the latter.
    for (const Case& c : std::vector<Case> {
             { "EQUIPAR NOVO CONJUNTO", {}, reward },
             { "MANTER ATUAL", {}, current },
             { "Confirmar escolhas do conjunto", {}, reward },
             { "Confirmar escolhas do conjunto", { "Ball 4" }, { reward.Arena, reward.Paddle, current.Ball } },
             { "Confirmar escolhas do conjunto",
                 { "Arena 2", "Paddle 3", "Ball 4", "Paddle " + std::to_string(reward.Paddle) },
                 { current.Arena, reward.Paddle, current.Ball } },
         }) {
        // Fresh for each case: an empty value means the callback did not run, and the counter
        // catches a press that reports twice.
        std::optional<::Loadout> equipped;
        int calls = 0;
        hud->ShowGearComparison(current, reward, [&](const ::Loadout& gear) {
            equipped = gear;
            ++calls;
        });
        engine::GameObject* root = hud->Comparison().Root();
        ASSERT_TRUE(Shown(root));
        for (const auto& pick : c.picks)
            engine::EventSystem::SendClick(*FindUnder(root, pick));
        engine::EventSystem::SendClick(*FindUnder(root, c.press));
        EXPECT_EQ(calls, 1) << c.press;
        EXPECT_EQ(equipped, c.equipped) << c.press;
        EXPECT_FALSE(Shown(root));
        // Frees what closing the card destroyed before the next case opens another and looks up
        // buttons by the same names.
        scene.FlushDestroyed();
    }
}

} // namespace

namespace {

TEST_F(LoadoutScreenTest, ComparisonKeepsALockedChoiceOpenAndSaysWhy)
{
    const ::Loadout current { 0, 0, 0 };
    const ::Loadout reward = CampaignGear::RewardFor(CampaignBoss::CosmicVortex);
    // Everything but the new paddle may be worn.
    hud->CollectionOwned
        = [&](GearSlot slot, int index) { return !(slot == GearSlot::Paddle && index == reward.Paddle); };
    // Collects the sets reported, so an empty list proves that the refused press did not reach the
    // callback.
    std::vector<::Loadout> equipped;
    hud->ShowGearComparison(current, reward, [&](const ::Loadout& gear) { equipped.push_back(gear); });
    engine::GameObject* root = hud->Comparison().Root();

    engine::EventSystem::SendClick(*FindUnder(root, "EQUIPAR NOVO CONJUNTO"));
    EXPECT_TRUE(equipped.empty());
    EXPECT_TRUE(Shown(root));
    // The expected stage comes from the gear and layout tables, so the text follows them: the
    // paddle's required boss is looked up, then converted to a stage number.
    EXPECT_EQ(hud->Comparison().Notice()->Value(),
        "Derrote o chefe da fase "
            + std::to_string(
                CampaignLayout::ToCurrentStage(CampaignGear::RequiredBoss(GearSlot::Paddle, reward.Paddle), 1))
            + " para liberar este item.");

    // The mix without the locked paddle goes through.
    engine::EventSystem::SendClick(*FindUnder(root, "Paddle " + std::to_string(current.Paddle)));
    // The refusal left the card open with its choices, so after swapping the paddle the arena and
    // ball are still the reward's.
    engine::EventSystem::SendClick(*FindUnder(root, "Confirmar escolhas do conjunto"));
    ASSERT_EQ(equipped.size(), 1u);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(equipped[0], (::Loadout { reward.Arena, current.Paddle, reward.Ball }));
    EXPECT_FALSE(Shown(root));
}

} // namespace
