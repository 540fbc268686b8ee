/*
 * Steps PlatformSocial by hand, so that a test decides when requests progress and when time
 * passes. Link() gives it closures over the fixture's sign-in flag, generation counter and routine
 * scheduler, so a change a test makes there is seen at the next call. Requests go out through api
 * and http to the fake service, and Frame, Settle, Until and Poll move them on by pumping the
 * client and then the routines. What comes back to the interface ends up in RecordingSocialScreens
 * as copied state and an ordered call log. A test makes an account with NewAccount, hands its
 * token to SignIn, and pumps from there.
 */
#pragma once
// The social member of the online client on a headless frame loop against the loopback fake
// service, through the real request helper and HTTP client. A small screens object stands in
// for the interface: it keeps which social screen is current, the chat switch and what it was
// shown, as the chat and friends screens do.
#include "FakeAccounts.h"
#include "FakeService.h"
#include "FakeSocial.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "online/PlatformSocial.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The overlay holds one social screen at a time: the methods that show one call Body(), which
// clears the three screen flags, and then set their own. The home chat has a separate flag. Lists
// are copied, so a test can read them after the caller's vector has changed; a null list becomes
// nullopt, which stays distinct from an empty one.
class RecordingSocialScreens final : public SocialScreens {
public:
    void ShowFriends(const std::vector<VexoFriend>* list, bool inviting) override
    {
        // Has to come before the flag is set, because it clears friendsOpen too.
        Body();
        friendsOpen = true;
        friends = list ? std::optional(*list) : std::nullopt;
        lastInviting = inviting;
        // An empty list is logged as "friends"; the loading entry stands for a null list.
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
        // Body() is not called here, so opening the home chat leaves the overlay's screen as it
        // was.
        homeOpen = true;
        Note("home-chat");
    }
    void CloseHomeChat() override { homeOpen = false; }
    // The home chat counts whatever the overlay shows: with homeOpen set and the friends screen up
    // this is still true.
    bool SocialChatOpen() const override { return homeOpen || (overlay && chatScreenOpen); }
    // No method here sets previewVisible, so a test that wants the preview seen sets the field
    // itself. An open overlay hides it.
    bool HomeChatPreviewVisible() const override { return previewVisible && !overlay; }
    bool ChatDisabled() const override { return disabled; }
    void SetChatDisabled(bool value) override { disabled = value; }
    void SetHomeChatFeed(const std::vector<VexoChatMessage>* messages) override
    {
        homeFeed = messages ? std::optional(*messages) : std::nullopt;
        // Counted, not logged, so a repeated update with equal content still shows up.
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
        // Leaves the overlay flag and the other screens alone; the chat switch goes back to
        // enabled.
        Note("reset");
        settingsOpen = false;
        disabled = false;
    }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        // A missing text is stored as an empty one, so LastMessage() returns "" for both and also
        // when there was no message; messages.size() tells the last case apart.
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }

    // Compares whole entries, so a notice is found by "notice:" followed by its full text.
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
    // homeOpen is left as it is, since the home chat does not belong to the overlay.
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

class SocialFixture : public testing::Test {
protected:
    SocialFixture()
    {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
    }
    ~SocialFixture() override
    {
        // Runs before the members are destroyed. social is declared last and so goes first, and a
        // routine still alive after that could refer to it.
        routines.StopEverything();
        engine::Log::SetStderrEnabled(true);
    }

    // Called from the initializer of social, so what it uses must be declared above that member.
    // The closures hold this and read the fields at the time of the call, not the values of now.
    PlatformLink Link()
    {
        PlatformLink link { api, busy };
        // Needs both the token in api and the flag: setting signedIn to false by hand takes the
        // client offline with the token kept.
        link.Online = [this] { return api.Authenticated() && signedIn; };
        link.Generation = [this] { return generation; };
        link.Start = [this](engine::Routine r) { return routines.Start(nullptr, std::move(r)); };
        link.Now = [] { return engine::Time::RealtimeSinceStartup(); };
        return link;
    }

    std::string NewAccount(const std::string& email, const std::string& name)
    {
        return accounts.SignUp(email, "senha longa", name);
    }
    // Dereferences the lookup unchecked, so the token must belong to an account made through
    // NewAccount.
    std::string AccountId(const std::string& token) const { return *accounts.ByToken(token)->Record.id; }
    void SignIn(const std::string& token)
    {
        // Raised by sign-in and sign-out alike: signing in, out and in again goes 1, 2, 3, so work
        // begun under an earlier number can be told apart.
        ++generation;
        api.Session(token);
        signedIn = true;
    }
    // Logout as the session does it: the token goes, the social state is cleared.
    void SignOut()
    {
        // The token, the flag and the generation change before the clear, so code run by
        // ClearSocial() already sees an offline client and a new generation.
        api.Session(std::nullopt);
        signedIn = false;
        ++generation;
        social.ClearSocial();
    }

    // One frame of the game loop: the social clock, then the routines; `seconds` of real time pass.
    void Frame(double seconds = 0.1)
    {
        social.TickSocial(true);
        http.Poll(2);
        routines.RunFramePass();
        // Time moves last, so the tick and the routines of one frame read the same clock. Ten
        // default frames pass one second.
        engine::Time::Advance(seconds);
    }
    // Runs the routines (without the clock and without time passing) until they are all done.
    void Settle()
    {
        // The cap turns a routine that does not end into a failure instead of a hang. The ASSERT
        // below leaves this helper alone; the calling test goes on.
        for (int i = 0; i < 5000 && routines.Count() > 0; ++i) {
            http.Poll(2);
            routines.RunFramePass();
        }
        ASSERT_EQ(routines.Count(), 0u) << "routines did not settle";
    }
    bool Until(const std::function<bool()>& condition)
    {
        // The condition is tested before the first pass, so one that already holds costs no work,
        // and once more after the last. Neither the social clock nor time moves, and the caller
        // must check the result.
        for (int i = 0; i < 5000; ++i) {
            if (condition())
                return true;
            http.Poll(2);
            routines.RunFramePass();
        }
        return condition();
    }
    // The first frame after opening a chat polls it; this lets that poll end.
    void Poll()
    {
        // Zero seconds: the tick can start the poll while the clock keeps its reading.
        Frame(0.0);
        Settle();
    }

    std::vector<fakeservice::Request> RequestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<fakeservice::Request> found;
        for (auto& r : service.Requests())
            if (r.Method == method && r.Path == path)
                found.push_back(r);
        return found;
    }
    int Polls() const { return static_cast<int>(RequestsTo("GET", "/v1/vexo/social/chat").size()); }

    // Order matters from here down: members are built top to bottom and destroyed in reverse. api
    // takes the service's origin and the address of http, and social takes Link(), progressionView
    // and screens, so each must come after what it uses.
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSocial fake { service, accounts };
    engine::HttpClient http { false };
    VexoApi api { service.Origin(), &http };
    engine::RoutineScheduler routines;
    RecordingSocialScreens screens;
    bool busy { false };
    bool signedIn { false };
    int generation { 0 };
    int progressionView { 0 };
    PlatformSocial social { Link(), progressionView, screens };
};
