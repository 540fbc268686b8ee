// The screens between two campaign stages on their own: the victory panel's texts and layout,
// the reset of a previous reward, the reward tiles and their rise, the next stage's bonus
// buttons and start, and the slide's pose.
#include "interface/CampaignFlowScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHud.h"
#include "interface/GearComparison.h"
#include "interface/ModesScreen.h"
#include "match/CampaignLayout.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ResponsiveLayout.h"
#include "tests/support/HudFixture.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;
using B = PreparationBonus;

std::string TextAt(engine::GameObject* root, const std::string& name)
{
    engine::GameObject* o = FindUnder(root, name);
    auto* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->Value() : "<none>";
}

using vexotest::ShowsText;

// Builds the rules for a campaign of maxStages stages. Only the length varies between tests; the
// boss interval stays at one boss per collection.
CampaignRules Rules(int maxStages)
{
    CampaignRules rules;
    rules.layoutVersion = CampaignLayout::Current;
    rules.maxStages = maxStages;
    rules.bossEvery = CampaignLayout::StagesPerCollection;
    return rules;
}

class CampaignFlowScreenTest : public vexotest::HudFixture {
protected:
    CampaignFlowScreen& Flow() { return hud->CampaignFlow(); }
    engine::GameObject* Advance() { return hud->AllScreens().campaignAdvance; }
    engine::GameObject* Prepare() { return hud->AllScreens().campaignPrepare; }
    // Reads the height at the time of the call. The same panel serves each victory, so a height to
    // compare with must be stored before the next ShowCampaignVictory.
    float CardHeight()
    {
        engine::GameObject* inner = FindUnder(Advance(), "Victory panel");
        return inner->GetComponent<engine::RectTransform>()->SizeDelta().y;
    }
    // Collects the buttons among the direct children of the preparation's surface, skipping
    // children of other kinds. With fewer buttons than expected, at() throws rather than reading
    // past the end.
    engine::Button* Bonus(size_t i)
    {
        engine::GameObject* panel = FindUnder(FindUnder(Prepare(), "Preparation panel"), "Result surface");
        std::vector<engine::Button*> buttons;
        for (auto* child : panel->Children())
            if (auto* b = child->GetComponent<engine::Button>())
                buttons.push_back(b);
        return buttons.at(i); // the six bonus buttons come first, in the order of the choices
    }
};

} // namespace

// Compares stage 11 of 12, which still has a successor, with stage 12 of 12, which has none.
TEST_F(CampaignFlowScreenTest, VictoryOfTheLastStageOffersNoNextStageAndIsShorter)
{
    const CampaignRules rules = Rules(12);
    CampaignRun before(11, rules, B::None);
    Flow().ShowCampaignVictory(before);
    EXPECT_TRUE(Flow().CampaignVictoryVisible());
    // The button object is named after its caption, so this checks both that the object exists and
    // that its label still reads the same.
    EXPECT_EQ(TextAt(Advance(), "Próxima fase   ›"), "Próxima fase   ›");
    EXPECT_TRUE(Shown(FindUnder(Advance(), "Próxima fase   ›")));
    EXPECT_TRUE(ShowsText(Advance(), "A seguir · Fase 12"));
    EXPECT_TRUE(ShowsText(Advance(), "FASE CONCLUÍDA"));
    // Taken before the second victory is shown, because that call lays out this same panel again.
    const float withNext = CardHeight();

    CampaignRun last(12, rules, B::None);
    Flow().ShowCampaignVictory(last);
    EXPECT_FALSE(Shown(FindUnder(Advance(), "Próxima fase   ›")));
    EXPECT_TRUE(ShowsText(Advance(), "CAMPANHA CONCLUÍDA"));
    EXPECT_TRUE(ShowsText(Advance(), "Campanha completa"));
    EXPECT_TRUE(ShowsText(Advance(), "CAMPANHA   /   FASE 12"));
    // Without a next stage the panel is exactly 150 units shorter.
    EXPECT_FLOAT_EQ(withNext - CardHeight(), 150.0f);
}

// Fills the reward row and the coin line first, then checks that setting a new reward empties them
// and writes its own text.
TEST_F(CampaignFlowScreenTest, ANewRewardClearsTheTilesCoinLineAndVideoOfTheLastOne)
{
    CampaignRun run(3, Rules(200), B::None);
    Flow().ShowCampaignVictory(run);
    // The first amount is printed with a dot for the thousands, so 1200 reads "+1.200".
    Flow().ShowStageRewardIcons(1200, 0, 30);
    // A coin amount of 40 makes the video label offer "+40 MOEDAS". The later call passes 0 coins
    // and a factor of 3, and the label switches to "x3 RECOMPENSA".
    Flow().SetStageCoins("Recompensa confirmada", 40, 0);
    EXPECT_TRUE(Shown(Flow().StageRewardIcons().row));
    EXPECT_TRUE(ShowsText(Advance(), "VER VÍDEO  /  +40 MOEDAS"));
    EXPECT_TRUE(ShowsText(Advance(), "+1.200"));
    Flow().SetStageCoins("", 0, 3);
    EXPECT_TRUE(ShowsText(Advance(), "VER VÍDEO  /  x3 RECOMPENSA"));

    // Setting a reward hides the tile row, so tiles for the new reward have to be filled after
    // this call, not before it.
    Flow().SetCampaignReward(B::ExtraLife, "COSMOS");
    EXPECT_FALSE(Shown(Flow().StageRewardIcons().row));
    EXPECT_FALSE(ShowsText(Advance(), "Recompensa confirmada"));
    EXPECT_FALSE(ShowsText(Advance(), "VER VÍDEO  /  x3 RECOMPENSA"));
    // The bonus and the unlocked set are joined by a line break only when both exist. With no
    // bonus the set's line stands alone, and with neither the text is empty.
    EXPECT_EQ(Flow().CampaignReward(), "+1 VIDA EXTRA no estoque\nConjunto liberado: COSMOS");
    Flow().SetCampaignReward(B::None, "");
    EXPECT_EQ(Flow().CampaignReward(), "");
    Flow().SetCampaignReward(B::None, "SOLAR");
    EXPECT_EQ(Flow().CampaignReward(), "Conjunto liberado: SOLAR");
}

// Drives the tiles with explicit times instead of frames, so each point of the rise can be checked
// exactly.
TEST_F(CampaignFlowScreenTest, RewardTilesPackCentredAndRiseOnTheInterfaceClock)
{
    CampaignRun run(3, Rules(200), B::None);
    Flow().ShowCampaignVictory(run); // the rise runs while the panel shows
    CampaignFlowScreen::RewardIcons& strip = Flow().StageRewardIcons();
    const float width = strip.row->GetComponent<engine::RectTransform>()->SizeDelta().x;
    // Three tiles share the row after 20 units are taken off for spacing. In a row 320 wide a tile
    // would be 100 wide, and a lone tile would start at (320 - 100) / 2 = 110.
    const float a = (width - 20.0f) / 3.0f;
    // Only the middle amount is above zero, so only tile 1 may appear, and it has to sit in the
    // centre rather than in its usual middle slot by chance.
    CampaignFlowScreen::SetRewardIcons(strip, 0, 5, 0, 10.0f, false);
    EXPECT_FALSE(Shown(strip.tiles[0]));
    ASSERT_TRUE(strip.tiles[1]->Object().ActiveSelf());
    const auto* tile = strip.tiles[1]->Object().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(tile->SizeDelta().x, a);
    EXPECT_FLOAT_EQ(tile->AnchoredPosition().x, (width - a) / 2.0f);
    // The rise starts low and faint and ends at rest.
    EXPECT_NEAR(strip.iconAlpha[1]->Alpha(), 0.3f, 1e-4f);
    // One second after the start at 10 the rise is over and the icon is fully opaque.
    Flow().AnimateRewardIcons(10.0f + 1.0f, false);
    EXPECT_NEAR(strip.iconAlpha[1]->Alpha(), 1.0f, 1e-4f);
    // Equal amounts never restart the rise.
    CampaignFlowScreen::SetRewardIcons(strip, 0, 5, 0, 20.0f, false);
    // A restart at time 20 would have put the alpha back to 0.3.
    EXPECT_NEAR(strip.iconAlpha[1]->Alpha(), 1.0f, 1e-4f);
    // Reduced motion shows new amounts at rest at once.
    CampaignFlowScreen::SetRewardIcons(strip, 7, 5, 9, 30.0f, true);
    // Tiles 0 and 2 were hidden until now, so this also covers tiles that appear for the first
    // time under reduced motion.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(strip.iconAlpha[i]->Alpha(), 1.0f, 1e-4f);
        EXPECT_NEAR(strip.icons[i]->Object().GetComponent<engine::RectTransform>()->LocalScale().x, 1.0f, 1e-4f);
    }
    CampaignFlowScreen::SetRewardIcons(strip, 0, 0, 0, 40.0f, false);
    // With all three amounts at zero the row itself is switched off, not just its tiles.
    // ActiveSelf reads the row's own flag, whatever its parents do.
    EXPECT_FALSE(strip.row->ActiveSelf());
}

// Goes through one preparation in order: open, pick up to the limit, try to start while busy,
// start, and then receive a message.
TEST_F(CampaignFlowScreenTest, PreparationAllowsTwoStockedBonusesAndStartsWithThem)
{
    // The query reports no stock for QuickCooldown and three of each other bonus.
    hud->Modes().ConfigureCampaignBonuses([](PreparationBonus b) { return b == B::QuickCooldown ? 0 : 3; }, false);
    std::vector<std::pair<int, PreparationBonus>> launched;
    hud->OnCampaign = [&](int stage, PreparationBonus bonus) { launched.emplace_back(stage, bonus); };
    CampaignRun run(3, Rules(200), B::None); // not a boss stage
    Flow().ShowCampaignPreparation(run, true);
    ASSERT_TRUE(Flow().CampaignPreparationOpen());
    EXPECT_TRUE(ShowsText(Prepare(), "FASE 03"));
    EXPECT_TRUE(ShowsText(Prepare(), "É possível começar sem bônus."));
    // ShieldReserve (index 4) is for bosses only here.
    EXPECT_FALSE(Bonus(4)->Interactable());
    // Searches for a part of the caption, so the rest of the button's text is free to change.
    EXPECT_NE(
        Bonus(4)->Object().GetComponentInChildren<engine::Text>(true)->Value().find("SÓ NO CHEFE"), std::string::npos);

    Flow().ChoosePreparedBonus(B::ExtraLife);
    Flow().ChoosePreparedBonus(B::WidePaddle);
    // Both picks count against the limit of two shown in the heading.
    EXPECT_TRUE(ShowsText(Prepare(), "Bônus da fase  ·  2/2"));
    EXPECT_TRUE(Bonus(0)->Interactable());
    EXPECT_TRUE(Bonus(1)->Interactable());
    EXPECT_FALSE(Bonus(2)->Interactable());
    Flow().ChoosePreparedBonus(B::OpeningAttack); // a third does nothing
    // The choices are flags combined with |, so one value carries both bonuses. A refused third
    // pick must leave it untouched, not replace an earlier one.
    EXPECT_EQ(Flow().PreparedBonus(), B::ExtraLife | B::WidePaddle);

    // While busy the start button raises nothing and the panel shows the waiting text.
    Flow().SetCampaignPreparationBusy(true);
    engine::EventSystem::SendClick(*FindUnder(Prepare(), "Iniciar fase   ›"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(ShowsText(Prepare(), "Confirmando os bônus…"));
    Flow().SetCampaignPreparationBusy(false);
    engine::EventSystem::SendClick(*FindUnder(Prepare(), "Iniciar fase   ›"));
    // Exactly one launch shows that the click made while busy was dropped and not kept for later.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].first, 3);
    EXPECT_EQ(launched[0].second, B::ExtraLife | B::WidePaddle);

    hud->StagePreparationMessage("Um dos bônus acabou. Revise sua seleção.");
    EXPECT_TRUE(ShowsText(Prepare(), "Um dos bônus acabou. Revise sua seleção."));
}

// Both boards may be null; the slide still opens and moves its two holders.
TEST_F(CampaignFlowScreenTest, SlideMovesBothBoardsDownAcrossTheCourt)
{
    Flow().ShowCampaignSlide(nullptr, nullptr, { 0.1f, 0.2f, 0.8f, 0.6f });
    ASSERT_TRUE(Flow().CampaignSlideOpen());
    auto* viewport
        = FindUnder(hud->AllScreens().campaignSlide, "Court viewport")->GetComponent<engine::RectTransform>();
    auto* departing
        = FindUnder(hud->AllScreens().campaignSlide, "Departing phase")->GetComponent<engine::RectTransform>();
    auto* arriving
        = FindUnder(hud->AllScreens().campaignSlide, "Arriving phase")->GetComponent<engine::RectTransform>();
    // The height depends on the layout, so the poses below are expressed as parts of it. A height
    // of zero would let them pass without any movement.
    const float h = viewport->SizeDelta().y;
    ASSERT_GT(h, 0.0f);
    // The rectangle is given in fractions of the screen. A width of 0.8 on 1080 pixels is 864
    // pixels, divided by the scale to get layout units.
    EXPECT_NEAR(viewport->SizeDelta().x, 0.8f * 1080.0f / ResponsiveLayout::Current().Scale, 1.0f);
    Flow().UpdateCampaignSlide(0.5f);
    // The two boards stay one viewport height apart. For a height of 1000, progress 0.5 puts the
    // departing one at -500 and the arriving one at 500.
    EXPECT_NEAR(departing->AnchoredPosition().y, -0.5f * h, 0.5f);
    EXPECT_NEAR(arriving->AnchoredPosition().y, 0.5f * h, 0.5f);
    Flow().EndCampaignSlide();
    EXPECT_FALSE(Flow().CampaignSlideOpen());
    // Any screen switch ends it too.
    Flow().ShowCampaignSlide(nullptr, nullptr, { 0, 0, 1, 1 });
    hud->ShowMenu();
    EXPECT_FALSE(Flow().CampaignSlideOpen());
}

// The comparison is reached through its own object, not through the flow, yet hiding the flow has
// to close it as well.
TEST_F(CampaignFlowScreenTest, HidingTheFlowAlsoHidesTheGearComparison)
{
    hud->ShowGearComparison(Loadout {}, Loadout { 3, 3, 3 }, [](const Loadout&) {});
    ASSERT_TRUE(hud->Comparison().GearComparisonOpen());
    Flow().HideCampaignFlow();
    EXPECT_FALSE(hud->Comparison().GearComparisonOpen());
    EXPECT_FALSE(Shown(Advance()));
    EXPECT_FALSE(Shown(Prepare()));
}
