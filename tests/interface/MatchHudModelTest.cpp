/*
 * Runs real MatchSimulation objects into a chosen state and checks the texts, colours and button
 * flags that MatchHudModel::Compute derives from them. What the simulation does not know, such as
 * an open pause card or the weekly challenge, arrives through MatchHudInputs. Each case first
 * starts a match or campaign, then ticks or arms it as needed, and only then computes the view,
 * which describes the state at that moment. Where a number depends on the simulation's own rules,
 * the expected text is built from its getters.
 */
#include "interface/MatchHudModel.h"

#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

#include <gtest/gtest.h>

namespace {

// Ticks until the serve countdown has launched the ball.
void PlayUntilLaunched(MatchSimulation& s)
{
    // At most 400 ticks of 0.02, or 8 simulated seconds, so a serve that never launches fails
    // instead of hanging.
    for (int i = 0; i < 400 && s.Phase() != MatchPhase::Playing; ++i)
        s.Tick(0.02f);
    // ASSERT needs a void function and leaves only this helper, not the test that called it.
    ASSERT_EQ(s.Phase(), MatchPhase::Playing);
}

} // namespace

TEST(MatchHudModel, ServingShowsCountdownAndDefaults)
{
    MatchSimulation s(7);
    s.Start(0.1f);
    s.Tick(0.05f);
    auto v = MatchHudModel::Compute(s, {});
    EXPECT_TRUE(v.Serving);
    EXPECT_EQ(v.Score, "<color=#36EFFF>00</color>   <color=#61778B>:</color>   <color=#FF7838>00</color>");
    EXPECT_EQ(v.Rally, "PRIMEIRO A 7");
    // Built from the simulation's own countdown, so the case does not depend on how long a serve
    // lasts.
    EXPECT_EQ(v.Countdown, std::to_string(MatchHudModel::Ceil(s.Countdown())));
    EXPECT_FALSE(v.Countdown.empty());
    EXPECT_EQ(v.Status, "");
    EXPECT_EQ(v.EnergyText, "40 / 100");
    EXPECT_EQ(v.ShieldCaption, "AGUARDE O SAQUE");
    EXPECT_TRUE(v.AbilityButtons);
    EXPECT_FALSE(v.BurstInteractable);
    EXPECT_FALSE(v.ShieldInteractable);
    EXPECT_FALSE(v.Header.has_value());

    MatchHudInputs preparing;
    // No tick runs in between, so the flag alone makes the countdown disappear.
    preparing.PreparationShown = true;
    EXPECT_EQ(MatchHudModel::Compute(s, preparing).Countdown, "");
}

TEST(MatchHudModel, ScoredPointShowsTwoDigitScores)
{
    MatchSimulation s(3);
    s.Start(0.1f);
    bool playerScored = false;
    // The subscriber runs during Tick and gets true when the point is the player's.
    s.Scored.Subscribe([&](bool player) { playerScored = player; });
    // A fast ball past the machine's goal line.
    s.SetTestBall({ 3.9f, 6.0f }, { 0.0f, 14.0f });
    // At 14 units per second a tick of 0.05 moves the ball 0.7 units, so ten ticks cover up to 7.
    // The loop stops at the first point, before another could change the score.
    for (int i = 0; i < 10 && s.PlayerScore() == 0; ++i)
        s.Tick(0.05f);
    ASSERT_EQ(s.PlayerScore(), 1);
    EXPECT_TRUE(playerScored);
    auto v = MatchHudModel::Compute(s, {});
    EXPECT_EQ(v.Score, "<color=#36EFFF>01</color>   <color=#61778B>:</color>   <color=#FF7838>00</color>");
    // Only the player's colour is replaced; the separator and the opponent's keep theirs. The
    // channel 0.5 becomes 127.5, rounded to 128, hex 80.
    EXPECT_EQ(MatchHudModel::AccentScore(v.Score, { 1.0f, 0.5f, 0.0f, 1.0f }),
        "<color=#FF8000>01</color>   <color=#61778B>:</color>   <color=#FF7838>00</color>");
}

TEST(MatchHudModel, ArmedBurstMovesTheStatusToTheRallyLine)
{
    MatchSimulation s(11);
    s.Start(0.1f);
    PlayUntilLaunched(s);
    auto ready = MatchHudModel::Compute(s, {});
    EXPECT_TRUE(ready.BurstInteractable);
    // Interactable does not mean affordable: the shield is still 20 energy short, as its caption
    // says, and its button accepts presses.
    EXPECT_TRUE(ready.ShieldInteractable);
    EXPECT_EQ(ready.ShieldCaption, "FALTAM 20");
    EXPECT_EQ(ready.StatusColor, glm::vec4(0.9f, 0.95f, 1.0f, 1.0f));

    MatchHudInputs paused;
    // Paused and PauseOpen are separate inputs and either one blocks the burst button. Both are
    // tried before arming, because an armed burst blocks it as well and would hide the effect.
    paused.Paused = true;
    EXPECT_FALSE(MatchHudModel::Compute(s, paused).BurstInteractable);
    EXPECT_FALSE(MatchHudModel::Compute(s, paused).ShieldInteractable);
    MatchHudInputs card;
    card.PauseOpen = true;
    EXPECT_FALSE(MatchHudModel::Compute(s, card).BurstInteractable);

    ASSERT_TRUE(s.ArmBurst());
    auto armed = MatchHudModel::Compute(s, {});
    EXPECT_EQ(armed.Rally, "BURST PREPARADO  /  REBATA PARA LANÇAR");
    EXPECT_EQ(armed.Status, "");
    EXPECT_EQ(armed.StatusColor, ArenaPresentation::CurveColor);
    EXPECT_FALSE(armed.BurstInteractable);
}

TEST(MatchHudModel, WeeklyChallengeScoreRoundsSecondsUp)
{
    MatchSimulation s(1);
    s.Start(0.5f);
    MatchHudInputs in;
    in.WeeklyPoints = 5;
    // 12.2 seconds show as 13, so the clock does not read zero while time is left.
    in.WeeklySeconds = 12.2f;
    auto v = MatchHudModel::Compute(s, in);
    EXPECT_EQ(v.Score, "5  ·  13s");
    EXPECT_EQ(v.Rally, "PONTOS  /  TEMPO RESTANTE");
}

TEST(MatchHudModel, CampaignBlockStageTexts)
{
    MatchSimulation s(5);
    s.StartCampaign(1, std::nullopt, PreparationBonus::None);
    ASSERT_NE(s.Campaign(), nullptr);
    auto v = MatchHudModel::Compute(s, {});
    ASSERT_TRUE(v.Header.has_value());
    EXPECT_EQ(*v.Header, "CAMPANHA / QUEBRA-BLOCOS");
    // Taken from the run itself, so a different block layout for stage 1 does not break the case.
    EXPECT_EQ(v.Score, std::to_string(s.Campaign()->Remaining()));
    EXPECT_EQ(v.Rally, "BLOCOS RESTANTES");
    EXPECT_FALSE(v.BossGauge);
}

TEST(MatchHudModel, CampaignBossStageTexts)
{
    CampaignRules rules;
    // With a boss every 10 stages, stage 10 is the first boss stage.
    rules.bossEvery = 10;
    MatchSimulation s(5);
    s.StartCampaign(10, rules, PreparationBonus::None);
    ASSERT_NE(s.Campaign(), nullptr);
    ASSERT_TRUE(s.Campaign()->IsBoss());
    auto v = MatchHudModel::Compute(s, {});
    EXPECT_EQ(*v.Header, "CAMPANHA / DUELO COM CHEFE");
    EXPECT_EQ(
        v.Score, std::to_string(s.Campaign()->BossHealth()) + " / " + std::to_string(s.Campaign()->BossMaxHealth()));
    EXPECT_TRUE(v.BossGauge);
    // The boss is untouched, so the gauge has its full width of 360.
    EXPECT_FLOAT_EQ(v.BossFill, 360.0f);
}

TEST(MatchHudModel, ResultTexts)
{
    struct Case {
        int player, opponent;
        const char* title;
    };
    for (Case c : { Case { 7, 3, "VITÓRIA" }, Case { 6, 7, "BOA DISPUTA" } })
        EXPECT_EQ(MatchHudModel::ResultTitle(c.player), c.title);
    EXPECT_EQ(MatchHudModel::ResultBody(7, 3, 12), "VOCÊ 7  :  3 MÁQUINA\n\nMELHOR TROCA   12 REBATIDAS");
}

TEST(MatchHudModel, NumbersAndNames)
{
    // 5.25 is exact in binary, so this is a true tie and it must round up; rounding ties to even
    // would give 5,2.
    EXPECT_EQ(MatchHudModel::OneDecimal(5.25f), "5,3");
    EXPECT_EQ(MatchHudModel::OneDecimal(11.0f), "11,0");
    // A small negative value must not show as "-0,0".
    EXPECT_EQ(MatchHudModel::OneDecimal(-0.01f), "0,0");
    // Channels are scaled by 255 and rounded: 0.12 gives 30.6, so 31 or 1F, and 0.94 gives 239.7,
    // so 240 or F0.
    EXPECT_EQ(MatchHudModel::HexColor({ 0.12f, 0.94f, 1.0f, 1.0f }), "1FF0FF");
    EXPECT_EQ(MatchHudModel::PowerName(PhasePower::BolaRelampago), "BOLA RELÂMPAGO");
    EXPECT_EQ(MatchHudModel::PowerName(PhasePower::None), "");
}
