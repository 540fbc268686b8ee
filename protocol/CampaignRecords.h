#pragma once
// Campaign-service records: the campaign rules as the service sends them, verified continues and
// rewarded stage runs. The rules' defaults here are the record's own (the legacy values); the
// controller validates and clamps every received copy before use. The stage-run bodies are known
// to the controller as VexoGame::StageStart and VexoGame::StageSettlement.
#include "protocol/EconomyRecords.h"
#include "protocol/RecordJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CampaignRules {
    std::int32_t startingLives { 3 };
    std::int32_t maxStages { 100 };
    std::int32_t bossEvery { 10 };
    std::int32_t bossHealth { 3 };
    std::int32_t continueCoinCost { 120 };
    std::int32_t maxContinues { 1 };
    std::int32_t layoutVersion { 1 };
    float obstacleInterval { 7.0f }; // seconds between obstacle waves
    float obstacleWarning { 0.85f }; // seconds shown as a warning before becoming active
    float obstacleDuration { 3.0f }; // seconds active
    std::vector<std::string> paidCosmetics; // not read by the running game
};
VEXO_RECORD(CampaignRules, startingLives, maxStages, bossEvery, bossHealth, continueCoinCost, maxContinues,
    layoutVersion, obstacleInterval, obstacleWarning, obstacleDuration, paidCosmetics)

struct CampaignConfiguration {
    std::optional<CampaignRules> campaign;
    std::int32_t revision { 0 }; // not read
};
VEXO_RECORD(CampaignConfiguration, campaign, revision)

struct ContinueAdBody {
    protocol::Text runId;
    std::int32_t stage { 0 };
};
VEXO_RECORD(ContinueAdBody, runId, stage)

struct ContinueBody {
    protocol::Text runId;
    std::int32_t stage { 0 };
    std::int32_t expectedPrice { 0 };
};
VEXO_RECORD(ContinueBody, runId, stage, expectedPrice)

struct ContinueGrant {
    protocol::Text grantId; // what the match requires to continue the run
    protocol::Text runId;
    std::int32_t stage { 0 };
    std::optional<PlatformWallet> wallet; // after payment
};
VEXO_RECORD(ContinueGrant, grantId, runId, stage, wallet)

struct StageStart {
    protocol::Text runId; // the run's GUID
    std::int32_t stage { 0 };
};
VEXO_RECORD(StageStart, runId, stage)

struct StageSettlement {
    std::int32_t credits { 0 }; // coins paid
    std::int32_t diamonds { 0 };
    std::int32_t xp { 0 };
    std::int32_t bonusPaid { 0 }; // video bonus coins already paid
    std::int32_t bonusAvailable { 0 }; // video bonus coins still available
    std::int32_t multiplier { 0 };
    bool adPaid { false };
    bool forcedAd { false }; // an interstitial is due
    bool canWatch { false }; // a rewarded video may still be watched
    std::optional<PlatformWallet> wallet;
};
VEXO_RECORD(
    StageSettlement, credits, diamonds, xp, bonusPaid, bonusAvailable, multiplier, adPaid, forcedAd, canWatch, wallet)
