// Which abilities a match offers, what they cost and how long they cool down, inside and outside
// campaign stages: training, the weekly challenge, duels, boss stages, themed-block stages with
// the explosive ball, and the special objective stages that have no abilities at all.
#include "match/MatchSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Boss stages fall on multiples of 20 under these rules, which is why the tables use 20, 40 and
// 200. The legacy rows pass a default CampaignRules instead, where stage 10 is already a boss.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

// A normal serve lasts 1.8 s, which is 18 of these ticks. The limit of 100 keeps a serve that does
// not end from hanging the test; the checks that follow then fail instead.
void RunServe(MatchSimulation& sim)
{
    for (int i = 0; i < 100 && sim.Phase() == MatchPhase::Serving; ++i)
        sim.Tick(0.1f);
}

// A player return: the ball arrives straight down just above the paddle.
void PlayerReturn(MatchSimulation& sim)
{
    // In 0.01 s the ball drops 0.072 to y -5.072, past the paddle's contact line at -5.04. It
    // takes the paddle's own x, so the hit is central.
    sim.SetTestBall({ sim.PlayerX(), -5.0f }, { 0.0f, -7.2f });
    sim.Tick(0.01f);
}

// Starts below the paddle and falls 0.072 to y -6.622, just past the goal line, so the paddle
// cannot return it.
void LoseBall(MatchSimulation& sim)
{
    sim.SetTestBall({ 4.0f, -6.55f }, { 0.0f, -7.2f });
    sim.Tick(0.01f);
}

// Test names allow letters, digits and underscores. Two rows whose names differ only in a space,
// hyphen or comma would end up with the same name, which GoogleTest rejects.
std::string CaseName(std::string name)
{
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == '-' || c == ','; }, '_');
    return name;
}

// How the match is set up before its abilities are read.
enum class Setup { Training, WeeklyChallenge, Duel, Stage, StageAbilitiesOff };

// One row of expected answers. The cooldowns are full durations, not the time left. primaryCost is
// reported even where abilities are off: it stays 40 unless the explosive ball is offered, which
// makes it 80.
struct AbilityCase {
    const char* name;
    Setup setup;
    int stage; // for the campaign setups
    bool legacy; // the record's own (legacy) rules instead of the current ones
    PreparationBonus bonus;
    int ball; // the equipped ball
    bool burstEnabled;
    bool abilitiesEnabled;
    bool explosiveBall;
    int primaryCost;
    float burstCooldown;
    float shieldCooldown;
    friend std::ostream& operator<<(std::ostream& os, const AbilityCase& c) { return os << c.name; }
};

// The order of the steps matters: a start allows online abilities again, so the switch has to be
// turned off after it.
void Prepare(MatchSimulation& sim, const AbilityCase& c)
{
    switch (c.setup) {
    case Setup::Training:
        sim.Start(0.5f);
        break;
    case Setup::WeeklyChallenge:
        sim.Start(0.5f);
        sim.SetOnlineAbilities(false);
        break;
    case Setup::Duel: {
        // A duel snapshot arriving while a stage was attached drops the stage.
        sim.StartCampaign(c.stage, CurrentRules(), c.bonus);
        DuelMessage m;
        m.type = "state";
        m.snapshotTime = 1.0f;
        m.energy = 40.0f;
        // From here Campaign() is null and the duel answers like training, with both cooldowns at
        // full length despite the bonus passed to the stage.
        sim.ApplyDuel(m);
        break;
    }
    case Setup::Stage:
        // The legacy rows depend on the default values of CampaignRules, so changing those
        // defaults can change what these stages offer.
        sim.StartCampaign(c.stage, c.legacy ? CampaignRules {} : CurrentRules(), c.bonus);
        break;
    case Setup::StageAbilitiesOff:
        sim.StartCampaign(c.stage, CurrentRules(), c.bonus);
        sim.SetOnlineAbilities(false);
        break;
    }
    sim.SetSpecialBall(c.ball);
}

class AbilityTable : public testing::TestWithParam<AbilityCase> { };

TEST_P(AbilityTable, TheMatchOffersTheStagesAbilities)
{
    const AbilityCase& c = GetParam();
    MatchSimulation sim(3);
    Prepare(sim, c);
    // The campaign run exists for the stage setups, also with the online switch off; for the duel
    // this shows that the snapshot detached it.
    EXPECT_EQ(sim.Campaign() != nullptr, c.setup == Setup::Stage || c.setup == Setup::StageAbilitiesOff);
    EXPECT_EQ(sim.BurstEnabled(), c.burstEnabled);
    EXPECT_EQ(sim.MatchAbilitiesEnabled(), c.abilitiesEnabled);
    EXPECT_EQ(sim.ExplosiveBallEnabled(), c.explosiveBall);
    EXPECT_EQ(sim.PrimaryAbilityCost(), c.primaryCost);
    EXPECT_NEAR(sim.BurstCooldownDuration(), c.burstCooldown, 1e-5f);
    EXPECT_NEAR(sim.ShieldCooldownDuration(), c.shieldCooldown, 1e-5f);
}

using B = PreparationBonus;

// Quick cooldown multiplies both durations by 0.7 on a boss stage: 5.0 becomes 3.5 and 9.0 becomes
// 6.3. The ball's factor comes on top: ball 10 takes the Burst to 3.5 x 0.9 = 3.15, and ball 11
// takes the shield to 6.3 x 0.88 = 5.544.
INSTANTIATE_TEST_SUITE_P(Table, AbilityTable,
    testing::Values(
        // name, setup, stage, legacy, bonus, ball, burst, abilities, explosive, cost, burst cd, shield cd
        AbilityCase { "training", Setup::Training, 0, false, B::None, 0, true, true, false, 40, 5.0f, 9.0f },
        AbilityCase {
            "weekly challenge", Setup::WeeklyChallenge, 0, false, B::None, 0, false, false, false, 40, 5.0f, 9.0f },
        AbilityCase {
            "duel after a stage", Setup::Duel, 1, false, B::QuickCooldown, 0, true, true, false, 40, 5.0f, 9.0f },
        AbilityCase {
            "themed blocks, first stage", Setup::Stage, 1, false, B::None, 0, false, true, true, 80, 5.0f, 9.0f },
        AbilityCase { "themed blocks, solar sphinx world", Setup::Stage, 101, false, B::None, 0, false, true, true, 80,
            5.0f, 9.0f },
        // Quick cooldown is kept only on boss stages.
        AbilityCase { "themed blocks with quick cooldown", Setup::Stage, 1, false, B::QuickCooldown, 0, false, true,
            true, 80, 5.0f, 9.0f },
        AbilityCase { "themed blocks ignore the online switch", Setup::StageAbilitiesOff, 1, false, B::None, 0, false,
            true, true, 80, 5.0f, 9.0f },
        AbilityCase { "boss", Setup::Stage, 20, false, B::None, 0, true, true, false, 40, 5.0f, 9.0f },
        AbilityCase { "boss with quick cooldown", Setup::Stage, 20, false, B::QuickCooldown, 0, true, true, false, 40,
            3.5f, 6.3f },
        AbilityCase { "boss with quick cooldown and aurora ball", Setup::Stage, 40, false, B::QuickCooldown, 10, true,
            true, false, 40, 3.15f, 6.3f },
        AbilityCase { "boss with quick cooldown and eclipse ball", Setup::Stage, 200, false,
            B::QuickCooldown | B::ExtraLife, 11, true, true, false, 40, 3.5f, 6.3f * 0.88f },
        AbilityCase { "boss ignores the online switch", Setup::StageAbilitiesOff, 20, false, B::None, 0, true, true,
            false, 40, 5.0f, 9.0f },
        AbilityCase { "nexus", Setup::Stage, 19, false, B::None, 0, false, false, false, 40, 5.0f, 9.0f },
        AbilityCase { "cosmos", Setup::Stage, 33, false, B::None, 0, false, false, false, 40, 5.0f, 9.0f },
        AbilityCase { "reactor escape", Setup::Stage, 53, false, B::None, 0, false, false, false, 40, 5.0f, 9.0f },
        AbilityCase { "pixel circuit", Setup::Stage, 73, false, B::None, 0, false, false, false, 40, 5.0f, 9.0f },
        AbilityCase { "legacy themed blocks", Setup::Stage, 5, true, B::None, 0, false, true, true, 80, 5.0f, 9.0f },
        AbilityCase { "legacy boss", Setup::Stage, 10, true, B::QuickCooldown, 0, true, true, false, 40, 3.5f, 6.3f },
        AbilityCase {
            "legacy stage ending in nine", Setup::Stage, 49, true, B::None, 0, false, false, false, 40, 5.0f, 9.0f }),
    [](const auto& info) { return CaseName(info.param.name); });

// The explosive ball ----------------------------------------------------------------------------

TEST(ExplosiveBall, ChargesTenPerReturnAndArmsOnceAtEighty)
{
    MatchSimulation sim(3);
    sim.StartCampaign(101, CurrentRules(), B::None);
    RunServe(sim);
    // 40 energy is too little for the explosive ball (80) and for the shield (60). Burst costs
    // exactly 40, so it is refused because of the stage and not the price. Refused calls must
    // leave the energy alone.
    ASSERT_EQ(sim.Energy(), 40.0f);
    EXPECT_FALSE(sim.ArmExplosiveBall());
    EXPECT_FALSE(sim.ActivateShield());
    EXPECT_FALSE(sim.ArmBurst()); // no Burst on a block stage
    EXPECT_EQ(sim.Energy(), 40.0f);

    // A return earns 10 on a themed-block stage, not the 24 of other matches, so 40 + 4 x 10
    // reaches 80 on the fourth.
    const float expected[] = { 50.0f, 60.0f, 70.0f, 80.0f };
    for (int i = 0; i < 4; ++i) {
        PlayerReturn(sim);
        EXPECT_EQ(sim.Energy(), expected[i]);
        EXPECT_EQ(sim.PrimaryAbilityReady(), i == 3) << "after return " << i + 1;
    }
    // PrimaryAbilityReady now speaks for the explosive ball; BurstReady stays false although 80
    // energy would pay for it.
    EXPECT_FALSE(sim.BurstReady());
    EXPECT_FALSE(sim.PrimaryAbilityArmed());

    ASSERT_TRUE(sim.ArmExplosiveBall());
    EXPECT_EQ(sim.Energy(), 0.0f);
    EXPECT_EQ(sim.Campaign()->ArmedPower(), PhasePower::BolaExplosiva);
    EXPECT_TRUE(sim.PrimaryAbilityArmed());
    EXPECT_FALSE(sim.CurveArmed()); // the run carries it, not the next return
    // The explosive ball runs on the same cooldown clock as the Burst.
    EXPECT_FLOAT_EQ(sim.CurveCooldown(), 5.0f);
    EXPECT_FALSE(sim.PrimaryAbilityReady());
    EXPECT_FALSE(sim.ArmExplosiveBall());
    EXPECT_EQ(sim.Energy(), 0.0f);
}

// The shield costs 60, and two returns of 10 lift 40 to exactly that. Once it is up, Active is
// reported ahead of the 9 s cooldown that has begun as well.
TEST(ExplosiveBall, TheShieldStaysAvailableOnBlockStages)
{
    MatchSimulation sim(3);
    sim.StartCampaign(1, CurrentRules(), B::None);
    EXPECT_EQ(sim.ShieldState(), ShieldAvailability::Waiting); // the serve
    RunServe(sim);
    EXPECT_EQ(sim.ShieldState(), ShieldAvailability::MissingEnergy);
    PlayerReturn(sim);
    PlayerReturn(sim);
    ASSERT_EQ(sim.ShieldState(), ShieldAvailability::Ready);
    ASSERT_TRUE(sim.ActivateShield());
    EXPECT_EQ(sim.Energy(), 0.0f);
    EXPECT_FLOAT_EQ(sim.ShieldCooldown(), 9.0f);
    EXPECT_EQ(sim.ShieldState(), ShieldAvailability::Active);
}

// The ready value is expected from both PrimaryAbilityReady and ArmExplosiveBall, so what is shown
// as ready and what can be armed must agree.
struct ReadyCase {
    const char* name;
    PreparationBonus bonus;
    int returns; // player returns after the serve
    bool finished; // read after the stage was cleared
    bool coolingDown; // a previous explosive ball's cooldown still runs
    bool ready;
    friend std::ostream& operator<<(std::ostream& os, const ReadyCase& c) { return os << c.name; }
};

class ExplosiveBallReady : public testing::TestWithParam<ReadyCase> { };

TEST_P(ExplosiveBallReady, NeedsPlayEnergyNoCooldownAndNothingArmed)
{
    const ReadyCase& c = GetParam();
    MatchSimulation sim(3);
    sim.StartCampaign(1, CurrentRules(), c.bonus);
    RunServe(sim);
    // Four returns give the 80 energy to arm one. Losing the ball then clears the armed strike but
    // not the cooldown, and the new serve must take less than its 5 s for the case to mean
    // anything.
    if (c.coolingDown) {
        for (int i = 0; i < 4; ++i)
            PlayerReturn(sim);
        ASSERT_TRUE(sim.ArmExplosiveBall());
        LoseBall(sim); // a lost ball takes the armed strike with it, the cooldown runs on
        ASSERT_EQ(sim.Campaign()->ArmedPower(), PhasePower::None);
        RunServe(sim);
        ASSERT_GT(sim.CurveCooldown(), 0.0f);
    }
    for (int i = 0; i < c.returns; ++i)
        PlayerReturn(sim);
    // The four returns already gave enough energy, so the finished phase is what refuses the
    // ability here.
    if (c.finished) {
        sim.CompleteCampaign();
        ASSERT_EQ(sim.Phase(), MatchPhase::Finished);
    }
    EXPECT_EQ(sim.PrimaryAbilityReady(), c.ready);
    // Read before arming, which spends it. Eight returns would add up to 120 but stop at the cap
    // of 100, which leaves 20 after arming; a refusal takes nothing.
    float energy = sim.Energy();
    EXPECT_EQ(sim.ArmExplosiveBall(), c.ready);
    EXPECT_EQ(sim.Energy(), c.ready ? energy - 80.0f : energy);
}

// The refused rows aim at different conditions in turn: energy, phase, cooldown and a power
// already armed. Four returns reach 80 exactly, and three stop at 70.
INSTANTIATE_TEST_SUITE_P(Table, ExplosiveBallReady,
    testing::Values(ReadyCase { "ready at eighty", B::None, 4, false, false, true },
        ReadyCase { "ready at a hundred", B::None, 8, false, false, true },
        ReadyCase { "seventy is not enough", B::None, 3, false, false, false },
        ReadyCase { "not once the stage is over", B::None, 4, true, false, false },
        ReadyCase { "not while cooling down", B::None, 4, false, true, false },
        // The opening attack arms the red strike first; the explosive ball waits for it.
        ReadyCase { "not over the opening strike", B::OpeningAttack, 4, false, false, false }),
    [](const auto& info) { return CaseName(info.param.name); });

// ArmedPower alone does not tell whether the player's own ability is armed, because the bonus can
// put another strike there. PrimaryAbilityArmed has to be true for BolaExplosiva and false for
// ImpactoRubro.
TEST(ExplosiveBall, TheOpeningStrikeIsNotTheExplosiveBall)
{
    MatchSimulation sim(3);
    sim.StartCampaign(1, CurrentRules(), B::OpeningAttack);
    ASSERT_EQ(sim.Campaign()->ArmedPower(), PhasePower::ImpactoRubro);
    EXPECT_FALSE(sim.PrimaryAbilityArmed());
}

// Boss stages and special objective stages --------------------------------------------------------

TEST(BossAbilities, TheBurstArmsAtFortyAndTheExplosiveBallNever)
{
    MatchSimulation sim(3);
    // Quick cooldown and ball 10 stack: 5.0 x 0.7 x 0.9 = 3.15 s for the Burst. That ball has no
    // effect on the shield, whose 9.0 s drop to 6.3.
    sim.StartCampaign(20, CurrentRules(), B::QuickCooldown);
    sim.SetSpecialBall(10);
    RunServe(sim);
    EXPECT_TRUE(sim.PrimaryAbilityReady());
    EXPECT_FALSE(sim.ArmExplosiveBall());
    ASSERT_TRUE(sim.ArmBurst());
    EXPECT_EQ(sim.Energy(), 0.0f);
    EXPECT_NEAR(sim.CurveCooldown(), 3.15f, 1e-5f);
    EXPECT_TRUE(sim.PrimaryAbilityArmed());
    // The simulation itself holds the Burst for the next return, so the campaign run's armed power
    // stays empty.
    EXPECT_EQ(sim.Campaign()->ArmedPower(), PhasePower::None);

    for (int i = 0; i < 4; ++i)
        PlayerReturn(sim); // the first return spends the Burst; 96 energy after four
    EXPECT_FALSE(sim.PrimaryAbilityArmed());
    EXPECT_GE(sim.Energy(), 80.0f);
    // At 96 energy the price of 80 is covered, so this refusal comes from the boss stage itself.
    EXPECT_FALSE(sim.ArmExplosiveBall());
    ASSERT_TRUE(sim.ActivateShield());
    EXPECT_NEAR(sim.ShieldCooldown(), 6.3f, 1e-5f);
}

class SpecialStage : public testing::TestWithParam<int> { };

TEST_P(SpecialStage, RefusesEveryAbilityWhateverTheEnergy)
{
    MatchSimulation sim(3);
    sim.StartCampaign(GetParam(), CurrentRules(), B::None);
    RunServe(sim);
    PlayerReturn(sim); // 24 energy on a stage without themed blocks
    // 64 covers the Burst at 40 and the shield at 60, so those refusals come from the stage.
    // ShieldState reads Waiting during play too, because missing abilities are considered before
    // anything else.
    ASSERT_EQ(sim.Energy(), 64.0f);
    EXPECT_FALSE(sim.MatchAbilitiesEnabled());
    EXPECT_EQ(sim.ShieldState(), ShieldAvailability::Waiting);
    EXPECT_FALSE(sim.PrimaryAbilityReady());
    EXPECT_FALSE(sim.ActivateShield());
    EXPECT_FALSE(sim.ArmBurst());
    EXPECT_FALSE(sim.ArmExplosiveBall());
    EXPECT_EQ(sim.Energy(), 64.0f);
    EXPECT_FALSE(sim.PrimaryAbilityArmed());
}

// The ability table lists the same four stages with nothing enabled, so a change to which stages
// are special affects both places.
INSTANTIATE_TEST_SUITE_P(Stages, SpecialStage, testing::Values(19, 33, 53, 73),
    [](const auto& info) { return "stage" + std::to_string(info.param); });

TEST(TrainingAbilities, TheExplosiveBallNeedsACampaignStage)
{
    MatchSimulation sim(3);
    sim.Start(0.5f);
    RunServe(sim);
    // 40 + 3 x 24 = 112, held at the cap of 100. That would pay for the explosive ball, so the
    // refusal comes from having no campaign run.
    for (int i = 0; i < 3; ++i)
        PlayerReturn(sim);
    ASSERT_EQ(sim.Energy(), 100.0f);
    EXPECT_FALSE(sim.ArmExplosiveBall());
    EXPECT_EQ(sim.Energy(), 100.0f);
    EXPECT_TRUE(sim.PrimaryAbilityReady()); // the Burst
    ASSERT_TRUE(sim.ArmBurst());
    // Arming takes its price of 40 and leaves the rest instead of emptying the bar.
    EXPECT_EQ(sim.Energy(), 60.0f);
    EXPECT_TRUE(sim.PrimaryAbilityArmed());
}

} // namespace
