/*
 * Totals the unclaimed mission rewards.
 */
#include "protocol/ProgressionRecords.h"

#include <algorithm>
#include <limits>

std::int32_t MissionBoard::PendingRewards() const
{
    // Two missions of 2000000000 sum to 4000000000 here, then clamp to 2147483647.
    std::int64_t sum = 0;
    for (const auto& mission : items)
        sum += mission.pending;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
