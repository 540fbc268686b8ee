#pragma once
// Progression records: player progress with the battle pass, mailbox and titles; missions;
// rankings and the weekly challenge board; nickname changes and redeem codes. The nickname
// records are known to the platform session as VexoPlatform::NicknameRequest and ::NicknameReply.
// Date-time texts (seasonEndsAt, expiresAt, endsAt) are ISO 8601 with an offset, as sent.
#include "protocol/EconomyRecords.h"
#include "protocol/RecordJson.h"

#include <cstdint>
#include <optional>
#include <vector>

struct ProgressReward {
    protocol::Text kind; // "coins", "diamonds", "boost", "product" or another shown by its id
    protocol::Text id;
    std::int32_t quantity { 0 };
};
VEXO_RECORD(ProgressReward, kind, id, quantity)

struct PassTier {
    std::int32_t xp { 0 }; // pass experience needed
    std::int32_t index { 0 };
    std::vector<ProgressReward> free;
    std::vector<ProgressReward> premium;
    bool freeClaimed { false };
    bool premiumClaimed { false };
};
VEXO_RECORD(PassTier, xp, index, free, premium, freeClaimed, premiumClaimed)

struct ProgressMail {
    protocol::Text id;
    protocol::Text subject;
    protocol::Text body;
    std::vector<ProgressReward> rewards;
    bool claimed { false };
};
VEXO_RECORD(ProgressMail, id, subject, body, rewards, claimed)

struct ProgressTitle {
    protocol::Text id;
    protocol::Text name;
    protocol::Text expiresAt; // empty: permanent
    std::int32_t passiveCoins { 0 }; // coins earned while owned
    std::int32_t activeCoins { 0 }; // coins while equipped
    std::int32_t activePaddle { 0 }; // percent paddle width while equipped in the campaign
    bool owned { false };
    bool equipped { false };
};
VEXO_RECORD(ProgressTitle, id, name, expiresAt, passiveCoins, activeCoins, activePaddle, owned, equipped)

struct PlayerProgress {
    std::int32_t xp { 0 };
    std::int32_t passXp { 0 };
    std::int32_t level { 0 };
    std::int32_t nextLevelXp { 0 };
    std::int32_t stage { 0 }; // highest cleared stage, numbered in layoutVersion
    std::int32_t battles { 0 };
    std::int32_t wins { 0 };
    std::int32_t nicknamePrice { 0 };
    std::int32_t layoutVersion { 0 };
    protocol::Text season;
    protocol::Text seasonEndsAt;
    protocol::Text nickname;
    std::vector<PassTier> tiers;
    std::vector<ProgressMail> mail;
    std::vector<ProgressTitle> titles;
};
VEXO_RECORD(PlayerProgress, xp, passXp, level, nextLevelXp, stage, battles, wins, nicknamePrice, layoutVersion, season,
    seasonEndsAt, nickname, tiers, mail, titles)

struct PassClaimBody {
    protocol::Text season;
    protocol::Text track; // "free" or "premium"
    std::int32_t index { 0 };
};
VEXO_RECORD(PassClaimBody, season, track, index)

struct TitleBody {
    protocol::Text id; // absent: unequip
};
VEXO_RECORD(TitleBody, id)

struct RedeemBody {
    protocol::Text code;
};
VEXO_RECORD(RedeemBody, code)

struct VexoMission {
    protocol::Text id;
    protocol::Text name;
    protocol::Text description;
    protocol::Text period; // "daily", "weekly", "monthly" or "repeatable"
    protocol::Text endsAt;
    std::int32_t target { 0 };
    std::int32_t progress { 0 };
    std::int32_t pending { 0 }; // completed rewards waiting to be claimed
    bool claimed { false };
    std::vector<ProgressReward> rewards;
};
VEXO_RECORD(VexoMission, id, name, description, period, endsAt, target, progress, pending, claimed, rewards)

struct MissionBoard {
    std::vector<VexoMission> items;

    // The mission badge: the sum of `pending` over every mission (0 without missions); it
    // saturates at the int range instead of wrapping.
    std::int32_t PendingRewards() const;
};
VEXO_RECORD(MissionBoard, items)

struct RankEntry {
    std::int32_t rank { 0 };
    std::int32_t stage { 0 };
    std::int32_t level { 0 };
    std::int32_t wins { 0 };
    std::int32_t battles { 0 };
    std::int32_t score { 0 }; // challenge score
    float rate { 0.0f }; // win rate
    protocol::Text name;
};
VEXO_RECORD(RankEntry, rank, stage, level, wins, battles, score, rate, name)

struct RankTable {
    std::int32_t minimumBattles { 0 }; // battles needed to appear in the win-rate ranking
    std::int32_t seconds { 0 }; // the challenge's length
    std::vector<RankEntry> entries;
};
VEXO_RECORD(RankTable, minimumBattles, seconds, entries)

struct NicknameRequest {
    protocol::Text nickname;
    std::int32_t expectedPrice { 0 };
};
VEXO_RECORD(NicknameRequest, nickname, expectedPrice)

struct NicknameReply {
    protocol::Text nickname;
    std::int32_t nicknamePrice { 0 }; // price of the next change
    std::optional<PlatformWallet> wallet;
};
VEXO_RECORD(NicknameReply, nickname, nicknamePrice, wallet)
