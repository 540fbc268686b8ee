#pragma once
// The fields through which every user action leaves the interface, grouped by the screen that
// raises them. The interface never calls the controller or the online client; it raises these
// fields, and an empty field makes its control do nothing. GameHud is one of these, so the game
// sets them on it; each screen raises its own through the shared copy it is handed.
#include "match/GearSlot.h"
#include "match/PreparationBonus.h"
#include "protocol/EconomyRecords.h"

#include <functional>
#include <optional>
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
    std::function<void(const BoostOffer&)> OnPlatformBuyBoost;
    std::function<void(const std::string&)> OnProgression;
    std::function<void(bool)> OnSocialFriends;
    // A nickname the editor checked, to be sent by the progression client.
    std::function<void(const std::string&)> OnChangeNickname;
    // Chat, its moderation and the friends list (set by the online client). A chat peer and name
    // of none stand for the global chat.
    std::function<void()> OnHomeChat, OnChatConsent;
    std::function<void(const std::string&)> OnSocialSend, OnSocialAdd, OnSocialAccept, OnSocialRemove;
    std::function<void(bool)> OnChatDisabled;
    std::function<void(const std::string&, bool)> OnChatBlock;
    std::function<void(const std::string& id, const std::string& kind, const std::string& reason)> OnChatReport;
    std::function<void(const std::optional<std::string>& peer, const std::optional<std::string>& name)> OnSocialChat;
    // Where the online screens were opened from, so closing them can lead back there.
    bool progressionFromHome { false };
    bool socialFromHome { false };
    // While an account is required the bottom navigation stays hidden.
    bool accountRequired { false };
};
