// The bonuses a stage keeps of the player's selection, read from the stage number and the rules,
// and the same answer as the run that the stage then starts with.
#include "match/CampaignProgress.h"
#include "match/campaign/CampaignRun.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using B = PreparationBonus;

constexpr B All
    = B::ExtraLife | B::WidePaddle | B::OpeningAttack | B::EnergyReserve | B::ShieldReserve | B::QuickCooldown;
// What a stage without a boss lets through: the energy, shield and cooldown bonuses go, while the
// opening attack stays.
constexpr B WithOpening = B::ExtraLife | B::WidePaddle | B::OpeningAttack;
// What remains where the opening attack is barred as well.
constexpr B Plain = B::ExtraLife | B::WidePaddle;

// A layout other than 2 or 3, such as the 1 in the table, keeps the defaults untouched.
CampaignRules RulesFor(int layout)
{
    CampaignRules rules; // the record's defaults are the legacy ones
    if (layout == 3) {
        rules.layoutVersion = 3;
        rules.maxStages = 200;
        rules.bossEvery = 20;
    } else if (layout == 2) {
        rules.layoutVersion = 2;
        rules.maxStages = 280;
        rules.bossEvery = 30;
    }
    return rules;
}

struct FilterCase {
    const char* name;
    int stage;
    int layout;
    B selected;
    B kept;
    // GoogleTest prints a parameter with this operator, so a failing case shows its name and not
    // the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& os, const FilterCase& c) { return os << c.name; }
};

class StageBonusFilter : public testing::TestWithParam<FilterCase> { };

TEST_P(StageBonusFilter, KeepsWhatTheStageAllows)
{
    const FilterCase& c = GetParam();
    CampaignRules rules = RulesFor(c.layout);
    EXPECT_EQ(CampaignProgress::FilterStageBonuses(c.selected, c.stage, rules), c.kept);
    // The run gets the raw selection, so where something is dropped, Bonus() can match only if the
    // run narrows it by itself.
    CampaignRun run(c.stage, rules, c.selected, "filter");
    EXPECT_EQ(run.Bonus(), c.kept);
}

// Stages 72 and 73 sit on either side of a change from WithOpening to Plain. Stage 40 keeps all
// six with bossEvery at 30, so a bare remainder test can't describe layout 2.
INSTANTIATE_TEST_SUITE_P(Table, StageBonusFilter,
    testing::Values(FilterCase { "first boss keeps everything", 20, 3, All, All },
        FilterCase { "last boss keeps everything", 200, 3, All, All },
        FilterCase { "themed blocks keep the opening attack", 1, 3, All, WithOpening },
        FilterCase { "nexus keeps the opening attack", 19, 3, All, WithOpening },
        FilterCase { "cosmos keeps the opening attack", 33, 3, All, WithOpening },
        FilterCase { "reactor escape drops the opening attack", 53, 3, All, Plain },
        FilterCase { "last reactor prelude", 59, 3, All, Plain },
        FilterCase { "pixel circuit drops the opening attack", 73, 3, All, Plain },
        FilterCase { "a world three stage before the preludes", 72, 3, All, WithOpening },
        FilterCase { "nothing selected", 53, 3, B::None, B::None },
        FilterCase { "only pass bonuses off a boss", 1, 3, B::ShieldReserve | B::QuickCooldown, B::None },
        FilterCase { "legacy boss", 10, 1, All, All }, FilterCase { "legacy reactor", 29, 1, All, Plain },
        FilterCase { "legacy pixel circuit", 39, 1, All, Plain },
        FilterCase { "legacy boss numbered like a current stage", 20, 1, All, All },
        FilterCase { "expanded boss", 40, 2, All, All }, FilterCase { "expanded stage", 41, 2, All, WithOpening }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "legacy boss" becomes
        // "legacy_boss".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

} // namespace
