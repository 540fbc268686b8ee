#pragma once
// The fields through which every user action leaves the interface, grouped by the screen that
// raises them. The interface never calls the controller or the online client; it raises these
// fields, and an empty field makes its control do nothing. GameHud is one of these, so the game
// sets them on it; each screen raises its own through the shared copy it is handed.
#include "match/GearSlot.h"
#include "match/PreparationBonus.h"

#include <functional>
#include <string>

struct HudCallbacks {
    // Match HUD, pause and result cards.
    std::function<void()> OnPlay, OnPause, OnResume, OnMatchHelp, OnMenu, OnCurve, OnShield;
    std::function<void()> OnRewardDouble, OnRewardRetry;
    // Equipment rows and pickers.
    std::function<void()> OnArenas, OnPaddles, OnSkin;
    std::function<void(int)> OnChooseArena, OnChoosePaddle, OnChooseBall;
    std::function<bool(GearSlot, int)> CollectionOwned;
    // Settings and match preparation.
    std::function<void()> OnDifficulty, OnSound, OnMusic, OnEffects, OnTraining, OnDuel;
    // Home, modes, stage picker, defeat card and the campaign flow.
    std::function<void(int, PreparationBonus)> OnCampaign;
    std::function<void(int)> OnHomeCampaign;
    std::function<void()> OnCampaignNext, OnCampaignRewardVideo, OnCampaignRetry, OnContinueCoins, OnContinueAd;
    std::function<void()> OnWeeklyPlay;
    // The online features the menus lead to (set by the online client).
    std::function<void()> OnAccount, OnShop, OnPlatformClose, OnPlatformLogout, OnPlatformPrivacy;
    std::function<void()> OnChatSettings;
    std::function<void(const std::string&)> OnPlatformLogin, OnPlatformBuy;
    std::function<void(const std::string&)> OnProgression;
    // The nickname editor's save, with the new nickname.
    std::function<void(const std::string&)> OnChangeNickname;
    std::function<void(bool)> OnSocialFriends;
    // Where the online screens were opened from, so closing them can lead back there.
    bool progressionFromHome { false };
    bool socialFromHome { false };
    // While an account is required the bottom navigation stays hidden.
    bool accountRequired { false };
};
