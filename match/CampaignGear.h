#pragma once
// Catalog rows as campaign gear: which boss unlocks a row, what each ball and paddle adds in the
// campaign (percent cuts of the Burst and shield cooldowns for balls, percent extra width and
// shield time for paddles), the attribute texts players see, and the asset ids the service's
// products and inventory use. The numbers come from the service's gear rules when the account
// carries them, else from built-in values.
#include "match/CampaignBoss.h"
#include "match/GearSlot.h"
#include "match/Loadout.h"
#include "protocol/EconomyRecords.h"

#include <string>
#include <vector>

class CampaignGear {
public:
    // Replaces the service's gear rules; null (signed out, no rules) leaves the built-in values.
    static void Configure(const std::vector<GearBonus>* rules);

    static int CurveReduction(int ballIndex); // Burst cooldown cut, percent (0..60)
    static int ShieldReduction(int ballIndex); // shield cooldown cut, percent (0..60)
    static int PaddleWidth(int paddleIndex); // extra width, percent (0..40)
    static int ShieldDuration(int paddleIndex); // extra shield time, percent (0..60)

    // The gear a boss grants: the Nexus Prime set for the first boss, else its own arena set.
    static Loadout RewardFor(const CampaignBoss& boss);
    // The Stage of the boss whose reward holds the row in that slot; 0 for rows nobody unlocks.
    static int RequiredBoss(GearSlot slot, int index);
    // The last boss whose stage lies in (previous, cleared], or null.
    static const CampaignBoss* LatestReward(int previous, int cleared, int layout);

    static std::string Name(GearSlot slot, int index);
    // What the row adds, as the HUD shows it.
    static std::string Attribute(GearSlot slot, int index);
    // The asset id the service's products and inventory use for the row.
    static std::string Asset(GearSlot slot, int index);
};
