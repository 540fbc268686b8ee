#pragma once
// Online matches against the machine: start, finish, settlement, rewarded-video intents, and the
// unconfirmed result the game keeps in "pending-result.json" until the service confirms it.
#include "protocol/EconomyRecords.h"
#include "protocol/RecordJson.h"

#include <cstdint>
#include <optional>

struct MatchStartBody {
    std::int32_t difficulty { 0 }; // skill tier 0..3
    protocol::Text ballId; // catalog id of the equipped ball
};
VEXO_RECORD(MatchStartBody, difficulty, ballId)

struct PlatformMatch {
    protocol::Text id;
    std::int32_t winCoins { 0 };
    std::int32_t loseCoins { 0 };
};
VEXO_RECORD(PlatformMatch, id, winCoins, loseCoins)

struct MatchFinishBody {
    std::int32_t playerScore { 0 };
    std::int32_t opponentScore { 0 };
};
VEXO_RECORD(MatchFinishBody, playerScore, opponentScore)

struct PlatformSettlement {
    protocol::Text matchId;
    std::int32_t coins { 0 };
    std::int32_t bonus { 0 }; // bonus coins paid for a rewarded video
    std::int32_t multiplier { 0 };
    std::int32_t xp { 0 };
    bool forcedAd { false }; // an interstitial is due now
    bool canDouble { false }; // a rewarded video may still double the reward
    bool adPaid { false }; // the video bonus has already been paid
    std::optional<PlatformWallet> wallet;
};
VEXO_RECORD(PlatformSettlement, matchId, coins, bonus, multiplier, xp, forcedAd, canDouble, adPaid, wallet)

struct RewardBody {
    protocol::Text matchId;
};
VEXO_RECORD(RewardBody, matchId)

struct AdIntent {
    protocol::Text id; // passed to the ad as server-side verification data
    protocol::Text userId; // likewise
    std::int32_t coins { 0 }; // not read
};
VEXO_RECORD(AdIntent, id, userId, coins)

struct PendingSettlement {
    protocol::Text accountId;
    protocol::Text matchId;
    protocol::Text key; // the idempotency key of the finish request
    std::optional<MatchFinishBody> result;
};
VEXO_RECORD(PendingSettlement, accountId, matchId, key, result)
