// The ad units the tests' snapshots and loopback service hand out.
#pragma once

#include "protocol/EconomyRecords.h"

namespace vexotest {

// A rewarded-video unit (offered when `rewarded`) and an interstitial unit, for Android.
inline PlatformIntegrations TestAdUnits(bool rewarded = true)
{
    PlatformIntegrations units;
    units.rewarded = rewarded;
    units.androidRewarded = "rewarded-unit";
    units.androidInterstitial = "interstitial-unit";
    return units;
}

} // namespace vexotest
