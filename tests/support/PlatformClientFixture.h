#pragma once
// The whole online client (VexoPlatform with its real session, economy, match settlement and
// ads component) on a headless frame loop against the loopback fake service, through the real
// request helper and HTTP client and the desktop ads stand-in. The screens are a recording
// stand-in for both the account and the economy screens: what the client told them, and the
// actions it connected, which tests raise as a player would. The client can be made anew over
// the same data folder and session store, as after a restart of the game.
//
// Suites of other online areas derive from it, add their own fake routes and compose their
// member on recording screens of their own (RecordingProgressionScreens, RecordingSocialScreens):
//
//     class MissionsTest : public PlatformClientFixture { ... fakeservice::FakeProgression progress { service,
//     accounts }; RecordingProgressionScreens views; };   // Start(); platform->ConnectProgression(views);
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeEconomy.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/SessionStore.h"
#include "online/AccountScreens.h"
#include "online/EconomyScreens.h"
#include "online/ProgressionScreens.h"
#include "online/SocialScreens.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

// Both screen seams of the online client, recorded.
class RecordingClientScreens final : public AccountScreens, public EconomyScreens {
public:
    struct Reward {
        std::string Text;
        bool Double { false };
        bool Retry { false };
        int Multiplier { 0 };
        bool operator==(const Reward&) const = default;
        friend void PrintTo(const Reward& r, std::ostream* os)
        {
            *os << "{\"" << r.Text << "\", double " << r.Double << ", retry " << r.Retry << ", x" << r.Multiplier
                << "}";
        }
    };

    // AccountScreens.
    void Connect(AccountActions value) override { actions = std::move(value); }
    void RequireAccount(bool value) override
    {
        required = value;
        Note(value ? "require" : "release");
    }
    void SetPasswordFormBusy(bool pending) override { Note(pending ? "busy" : "idle"); }
    void ShowMenu() override { Note("menu"); }
    void RefreshGearAttributes() override { }
    void SetMissionNotification(int) override { }
    void SetMailNotification(int) override { }

    // Both.
    void ShowAccountScreen(const PlatformBootstrap* data) override { Note(data ? "hub" : "gate"); }
    void ClosePlatformScreen() override { Note("close"); }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }
    void SetPlatformSummary(const PlatformBootstrap* data) override
    {
        summaryCoins = data && data->wallet ? data->wallet->coins : -1;
    }

    // EconomyScreens.
    void ShowShopScreen(const PlatformBootstrap& data, PriceText price) override
    {
        Note("shop");
        shopInventory = data.inventory;
        shopPrice = std::move(price);
    }
    void ShowShopSignIn() override { Note("shop-sign-in"); }
    void RefreshShopAfterPurchase() override { Note("shop-refresh"); }
    void StagePreparationMessage(const std::string& text) override { Note("stage:" + text); }
    void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) override
    {
        rewards.push_back(Reward { text, doubleOffer, retry, multiplier });
    }
    void ShowMatchRewardIcons(int coins, int diamonds, int xp) override { icons.push_back({ coins, diamonds, xp }); }
    bool MatchResultVisible() const override { return resultVisible; }

    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    Reward LastReward() const { return rewards.empty() ? Reward {} : rewards.back(); }
    void Clear()
    {
        calls.clear();
        messages.clear();
        rewards.clear();
        icons.clear();
    }

    AccountActions actions;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<Reward> rewards;
    std::vector<std::vector<int>> icons;
    std::vector<std::string> shopInventory;
    PriceText shopPrice;
    std::int64_t summaryCoins { -1 };
    bool required { false };
    bool resultVisible { true };

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

// The progression screens, recorded: the calls in order, the last board, player and table
// shown, and the badges.
class RecordingProgressionScreens final : public ProgressionScreens {
public:
    void Connect(ProgressionActions value) override { actions = std::move(value); }
    void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error) override
    {
        Note(std::string("missions:")
            + (board        ? "board"
                    : error ? "error:" + *error
                            : "loading")
            + (resetTab ? ":reset" : ""));
        if (board)
            shownBoard = *board;
    }
    void ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking, bool premium,
        const std::string& metric) override
    {
        Note("progression:" + tab + ":"
            + (player         ? "player"
                    : ranking ? "ranking"
                              : "loading")
            + ":" + metric + (premium ? ":premium" : ""));
        if (player)
            shownPlayer = *player;
        if (ranking)
            shownRanking = *ranking;
    }
    void ShowAccountScreen(const PlatformBootstrap* data) override { Note(data ? "hub" : "gate"); }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }
    bool PlatformScreenOpen() const override { return open; }
    void SetMissionNotification(int pending) override { missionBadge = pending; }
    void SetMailNotification(int unclaimed) override { mailBadge = unclaimed; }
    void SetPlayerProfile(const PlayerProgress* progress) override
    {
        profile = progress ? progress->nickname.value_or("") : "<none>";
        Note("profile:" + profile);
    }
    void SetNicknameStatus(const std::string& message, bool busy) override
    {
        Note("nickname:" + message + (busy ? ":busy" : ""));
    }
    void CloseNicknameEditor() override { Note("nickname-closed"); }

    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& prefix) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    ProgressionActions actions;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::optional<MissionBoard> shownBoard;
    std::optional<PlayerProgress> shownPlayer;
    std::optional<RankTable> shownRanking;
    int missionBadge { -1 }; // -1: never set
    int mailBadge { -1 };
    std::string profile;
    bool open { true };

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

// The social screens, recorded: which social screen is current, the chat switch and what it
// was shown, as the chat and friends screens keep them.
class RecordingSocialScreens final : public SocialScreens {
public:
    void ShowFriends(const std::vector<VexoFriend>* list, bool inviting) override
    {
        Body();
        friendsOpen = true;
        friends = list ? std::optional(*list) : std::nullopt;
        lastInviting = inviting;
        Note(list ? "friends" : "friends-loading");
    }
    bool SocialFriendsOpen() const override { return overlay && friendsOpen; }
    void ShowSocialChat(const std::optional<std::string>& name) override
    {
        Body();
        chatScreenOpen = true;
        chatTitle = name;
        Note("chat");
    }
    void ShowHomeChat() override
    {
        homeOpen = true;
        Note("home-chat");
    }
    void CloseHomeChat() override { homeOpen = false; }
    bool SocialChatOpen() const override { return homeOpen || (overlay && chatScreenOpen); }
    bool HomeChatPreviewVisible() const override { return previewVisible && !overlay; }
    bool ChatDisabled() const override { return disabled; }
    void SetChatDisabled(bool value) override { disabled = value; }
    void SetHomeChatFeed(const std::vector<VexoChatMessage>* messages) override
    {
        homeFeed = messages ? std::optional(*messages) : std::nullopt;
        ++feedUpdates;
    }
    void SetSocialMessages(const std::vector<VexoChatMessage>* messages) override
    {
        shown = messages ? std::optional(*messages) : std::nullopt;
        ++messageUpdates;
    }
    void ClearSocialChatInput() override { Note("clear-input"); }
    void ShowChatNotice(const std::string& text) override
    {
        notices.push_back(text);
        Note("notice:" + text);
    }
    void ShowChatSettings(const std::vector<VexoFriend>* list) override
    {
        Body();
        settingsOpen = true;
        blocked = list ? std::optional(*list) : std::nullopt;
        Note(list ? "settings" : "settings-loading");
    }
    bool ChatSettingsOpen() const override { return overlay && settingsOpen; }
    void ShowChatRules() override { Note("rules"); }
    void RemoveChatAuthor(const std::string& id) override { Note("remove-author:" + id); }
    void ResetChatModeration() override
    {
        Note("reset");
        settingsOpen = false;
        disabled = false;
    }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }

    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }
    std::string LastNotice() const { return notices.empty() ? "" : notices.back(); }
    // Another online screen replaces the social ones, as the overlay's body does.
    void Body()
    {
        overlay = true;
        friendsOpen = chatScreenOpen = settingsOpen = false;
    }
    void CloseOverlay() { overlay = friendsOpen = chatScreenOpen = settingsOpen = false; }

    bool overlay { false };
    bool friendsOpen { false };
    bool chatScreenOpen { false };
    bool settingsOpen { false };
    bool homeOpen { false };
    bool previewVisible { false };
    bool disabled { false };
    bool lastInviting { false };
    std::optional<std::string> chatTitle;
    std::optional<std::vector<VexoFriend>> friends;
    std::optional<std::vector<VexoFriend>> blocked;
    std::optional<std::vector<VexoChatMessage>> homeFeed;
    std::optional<std::vector<VexoChatMessage>> shown;
    int feedUpdates { 0 };
    int messageUpdates { 0 };
    std::vector<std::string> notices;
    std::vector<std::string> messages;
    std::vector<std::string> calls;

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

class PlatformClientFixture : public testing::Test {
public:
    static constexpr const char* Password = "senha longa e secreta";

protected:
    PlatformClientFixture()
    {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root = std::filesystem::temp_directory_path() / ("vexo-client-" + std::to_string(::getpid()) + "-" + name);
        folder = root / "data";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(folder);
        // The persistent data folder (the pending match results) lies in the test's own folder.
        ::setenv("VEXO_DATA_DIR", folder.c_str(), 1);
        store = std::make_unique<engine::SessionStore>(root / "session-store.json");
        VexoSessionStore::UseStore(store.get());
    }
    ~PlatformClientFixture() override
    {
        app.Scene().Clear();
        VexoSessionStore::UseStore(nullptr);
        ::unsetenv("VEXO_DATA_DIR");
        std::filesystem::remove_all(root);
        engine::Log::SetStderrEnabled(true);
    }

    // Makes the online client (again: a restart of the game over the same data folder and
    // session store; the old one is destroyed first, its routines and late replies with it).
    VexoPlatform& Start()
    {
        if (object) {
            app.Scene().Destroy(object);
            Frame();
        }
        object = &app.Scene().CreateObject("Platform");
        platform = &object->AddComponent<VexoPlatform>();
        platform->UseAds(ads, NativeCommerce::Platform { mobile, true });
        platform->UseEconomyScreens(screens);
        platform->Construct(screens, service.Origin(), &http);
        platform->InventoryChanged = [this] {
            if (platform->Data())
                ++refreshes;
        };
        return *platform;
    }

    // A new account on the service; returns the handle the other helpers take (its first
    // session token, which a logout revokes: every sign-in opens a session of its own).
    std::string NewAccount(const std::string& email, const std::string& name = "Jogadora")
    {
        std::string token = accounts.SignUp(email, Password, name);
        tokens.push_back(token);
        emails[token] = email;
        return token;
    }
    fakeservice::FakeAccounts::Account ServiceAccount(const std::string& handle) const
    {
        return accounts.ByEmail(emails.at(handle)).value();
    }
    std::string AccountId(const std::string& handle) const { return *ServiceAccount(handle).Record.id; }
    PlatformWallet ServiceWallet(const std::string& handle) const { return ServiceAccount(handle).Wallet; }

    // Signs the account in with a fresh session through the start-up gate, as a game started
    // with a stored session does; the client must be signed out.
    void SignIn(const std::string& handle)
    {
        VexoSessionStore::Write(service.Origin(), accounts.OpenSession(AccountId(handle)).accessToken.value());
        platform->StartAccountGate();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(platform->Online()) << "sign-in refresh failed";
    }
    // The account hub's logout.
    void SignOut()
    {
        screens.actions.OnPlatformLogout();
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(platform->Online());
    }

    PlatformBootstrap* Data() const { return platform->Session().MutableData(); }
    bool Busy() const { return platform->Session().busy; }

    // One frame of `seconds` real time; replies and ad callbacks that have arrived are taken in
    // first.
    void Frame(double seconds = 0.1)
    {
        http.Poll(2);
        ads.Deliver();
        app.RunFrame(seconds);
    }
    // Frames until the condition holds (bounded). While a request is in flight the clock stands
    // still, so however long the loopback service takes on a loaded machine, only the waits of
    // the client itself move real time (and the automatic sync comes when it would).
    bool Until(const std::function<bool()>& done, int frames = 3000, double seconds = 0.1)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Frame(http.InFlight() > 0 ? 0.0 : seconds);
        return done();
    }
    // Nothing runs: no routine, no account operation, no request in flight, no ad callback due.
    bool Idle()
    {
        return app.Scene().Routines().Count() == 0 && !platform->Session().busy && http.InFlight() == 0 && ads.Idle();
    }
    // Frames until nothing runs (bounded).
    bool Settle(double seconds = 0.1)
    {
        return Until([this] { return Idle(); }, 3000, seconds);
    }

    std::vector<fakeservice::Request> RequestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<fakeservice::Request> found;
        for (auto& r : service.Requests())
            if (r.Method == method && r.Path == path)
                found.push_back(r);
        return found;
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    fakeservice::FakeCampaign campaign { service, accounts };
    fakeservice::FakeEconomy economy { service, accounts, campaign };
    engine::HttpClient http { false };
    engine::AdsSdk ads { false };
    engine::Application app { engine::HeadlessOptions() };
    std::filesystem::path root; // the test's own folder
    std::filesystem::path folder; // the game's persistent data folder, inside it
    std::unique_ptr<engine::SessionStore> store;
    RecordingClientScreens screens;
    engine::GameObject* object { nullptr };
    VexoPlatform* platform { nullptr };
    bool mobile { true };
    int refreshes { 0 }; // successful bootstrap refreshes
    std::vector<std::string> tokens;
    std::map<std::string, std::string> emails; // handle -> e-mail
};
