/*
 * Turns interface callbacks and the frame clock into requests: an entry point checks its
 * conditions, takes a flag where one is needed and starts a routine, which sends, waits and then
 * decides whether its reply still counts. After a wait, the stamp from Now, tested by Current,
 * answers for the account, and the view number answers for the screen. Posts and moderation
 * changes share socialMutation, while writesStarted tells a waiting poll that a write has begun. A
 * successful write sets nextChat to 0, so TickSocial fetches the new state instead of the write
 * patching it in.
 */
#include "online/PlatformSocial.h"

#include "engine/net/Uri.h"
#include "protocol/AccountRecords.h"
#include "protocol/VexoApi.h"

#include <utility>

// Clears a flag however a routine ends, a stopped one included, unless a logout advanced the
// social generation meanwhile (then the flag belongs to the newer requests).
class PlatformSocial::FlagHold {
public:
    FlagHold(PlatformSocial& owner, bool& flag)
        : owner(owner)
        , flag(flag)
        , generation(owner.socialGeneration)
    {
        flag = true;
    }
    ~FlagHold()
    {
        // After ClearSocial the numbers differ: a routine begun at generation 4 that ends at 5
        // leaves the flag as it is, since a newer request may have set it.
        if (owner.socialGeneration == generation)
            flag = false;
    }
    // A copy would clear the flag at its own end, while the request it stands for is still
    // waiting.
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;

private:
    PlatformSocial& owner;
    bool& flag;
    int generation;
};

PlatformSocial::PlatformSocial(PlatformLink link, int& progressionView, SocialScreens& screens)
    : link(std::move(link))
    , progressionView(progressionView)
    , screens(screens)
{
}

std::string PlatformSocial::ChatPath(const std::optional<std::string>& friendId)
{
    std::string path = std::string(SocialApi) + "/chat";
    // No friend leaves the bare path, which is the global chat. An id of "ab12" ends the path in
    // "/chat?friendId=ab12".
    if (friendId)
        path += "?friendId=" + engine::Uri::EscapeData(*friendId);
    return path;
}

std::string PlatformSocial::FriendPath(const std::string& id)
{
    return std::string(SocialApi) + "/friends/" + engine::Uri::EscapeData(id);
}

std::string PlatformSocial::BlockPath(const std::string& id)
{
    return std::string(SocialApi) + "/chat/blocks/" + engine::Uri::EscapeData(id);
}

// Taken before a request goes out and compared after the wait. A link without a Generation
// callback gives login 0, and Current then skips that half of the test.
PlatformSocial::Stamp PlatformSocial::Now() const
{
    return Stamp { socialGeneration, link.Generation ? link.Generation() : 0 };
}

bool PlatformSocial::Current(const Stamp& stamp) const
{
    return stamp.social == socialGeneration && (!link.Generation || link.Generation() == stamp.login) && Online();
}

// The three values come from one reply and are stored together, so the version a consent sends
// belongs to the same rules as the flag that asked for it. Version 0 stands for rules not yet
// loaded.
void PlatformSocial::StoreRules(bool policyRequired, bool suspended, int version)
{
    chatPolicyVersion = version;
    chatPolicyRequired = policyRequired;
    chatSuspended = suspended;
}

// --- Clock and reset ------------------------------------------------------------------------------

void PlatformSocial::TickSocial(bool availableForDuel)
{
    // Set ahead of the online test, so the value follows the caller's argument while the client is
    // offline too.
    canReceiveSocialInvite = availableForDuel && PvpEnabled;
    if (!Online())
        return;
    const double t = link.Now ? link.Now() : 0.0;
    const bool open = screens.SocialChatOpen();
    if (!open && !screens.HomeChatPreviewVisible())
        return;
    // A slow reply holds the next poll back instead of stacking a second one.
    if (checkingChat || t < nextChat)
        return;
    // Counted from the start of the poll, not its end: with a chat open, a poll at 10.0 sets 12.5,
    // and if its reply takes 4 seconds the next one starts on the first tick after 14.0.
    nextChat = t + (open ? OpenChatInterval : PreviewInterval);
    // Taken before the routine's first wait, so the next frame cannot start a second poll.
    checkingChat = true;
    // The preview asks for the global chat even when chatFriend still names a friend. The id is
    // passed by value, so a later change of chatFriend does not alter a poll under way.
    link.Start(LoadChat(progressionView, open ? chatFriend : std::nullopt, open));
}

void PlatformSocial::ClearSocial()
{
    // The flags are cleared here by hand because the advanced generation stops the holds of older
    // routines from doing it.
    socialMutation = false;
    checkingChat = false;
    ++socialGeneration;
    chatFriend.reset();
    // Version 0 makes SendModeratedChat and OnChatConsent refuse until a reply for the next
    // account brings its rules.
    chatPolicyVersion = 0;
    chatPolicyRequired = true;
    chatSuspended = false;
    screens.ResetChatModeration();
    screens.CloseHomeChat();
    screens.SetHomeChatFeed(nullptr);
}

// --- Chat poll ------------------------------------------------------------------------------------

engine::Routine PlatformSocial::LoadChat(int view, std::optional<std::string> friendId, bool open)
{
    FlagHold hold(*this, checkingChat);
    const Stamp stamp = Now();
    // A poll made beside a write may carry the state from before it: its reply is dropped and
    // the write's end asks for a fresh poll.
    const int writes = writesStarted;
    // The count alone misses a write already in flight. If write 3 is running when the poll
    // starts, the poll notes 3; should the write end before the reply, the count is still 3 and
    // socialMutation is false, so only this value shows the overlap.
    const bool duringWrite = socialMutation;
    std::optional<ChatLog> reply;
    std::optional<std::string> failure;
    engine::Routine request = link.Api.Send<ChatLog>(
        "GET", ChatPath(friendId), NoBody {}, [&](ChatLog value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (!Current(stamp))
        co_return;
    // Worked out after the wait, since the chat may have been closed or another screen opened
    // meanwhile.
    const bool shown = open && view == progressionView && screens.SocialChatOpen();
    if (!reply) {
        // The background preview poll fails silently and is retried at the next interval.
        if (failure && shown)
            screens.ShowChatNotice(*failure);
        co_return;
    }
    if (socialMutation || duringWrite || writes != writesStarted)
        co_return;
    // Stored even when the chat was left, because the rules and the switch belong to the account,
    // not to a screen.
    StoreRules(reply->policyRequired, reply->suspended, reply->version);
    screens.SetChatDisabled(reply->disabled);
    // Only a global reply feeds the home preview; messages from a friend's chat stay out of it.
    if (!friendId)
        screens.SetHomeChatFeed(&reply->messages);
    if (shown)
        screens.SetSocialMessages(&reply->messages);
}

// --- Sending --------------------------------------------------------------------------------------

void PlatformSocial::SendModeratedChat(const std::string& message)
{
    if (screens.ChatDisabled()) {
        OnChatSettings();
        return;
    }
    if (chatSuspended) {
        screens.ShowChatNotice(std::string(SuspendedText));
        return;
    }
    // Must come before the acceptance test: after a logout the version is 0 and acceptance counts
    // as required, so the other order would open a rules dialog whose consent is then refused.
    if (chatPolicyVersion == 0) {
        screens.ShowChatNotice(std::string(RulesLoadingText));
        return;
    }
    // The message is not queued; once the rules are accepted it has to be sent again.
    if (chatPolicyRequired) {
        screens.ShowChatRules();
        return;
    }
    StartPost("POST", std::string(SocialApi) + "/chat", ChatEntry { chatFriend, message }, false, std::nullopt);
}

// Strings and body are taken by value and moved on into the routine, which outlives the callback
// that supplied them.
template <typename Body>
void PlatformSocial::StartPost(
    std::string method, std::string path, Body body, bool refreshFriends, std::optional<std::string> feedback)
{
    if (!Online() || socialMutation)
        return;
    // Taken before the routine's first wait, so a second tap in the same frame posts nothing.
    socialMutation = true;
    ++writesStarted;
    link.Start(SocialPost(std::move(method), std::move(path), std::move(body), refreshFriends, std::move(feedback)));
}

template <typename Body>
engine::Routine PlatformSocial::SocialPost(
    std::string method, std::string path, Body body, bool refreshFriends, std::optional<std::string> feedback)
{
    FlagHold hold(*this, socialMutation);
    const Stamp stamp = Now();
    const int view = progressionView;
    // An exact match, so only a sent message counts as chat; friend requests report through
    // PlatformMessage instead.
    const bool chat = path == std::string(SocialApi) + "/chat";
    bool ok = false;
    engine::Routine request = link.Api.Send<PlatformOk>(
        method, path, body, [&](PlatformOk value) { ok = value.ok; },
        [&](std::string text) {
            if (!Current(stamp) || view != progressionView)
                return;
            if (chat)
                screens.ShowChatNotice(text);
            else
                screens.PlatformMessage(text);
        });
    co_await std::move(request);
    if (!Current(stamp) || !ok)
        co_return;
    // Ahead of the view test, so a chat opened elsewhere is refreshed too. A poll still in flight
    // delays the new one only until it ends.
    nextChat = 0.0;
    if (view != progressionView)
        co_return;
    // Awaited inside this routine, so socialMutation stays set until the list is back, and the
    // feedback follows the new list.
    if (refreshFriends) {
        engine::Routine reload = LoadFriends(view);
        co_await std::move(reload);
        if (!Current(stamp) || view != progressionView)
            co_return;
    }
    // Reached only on success, so a refused message is not cleared from the input.
    if (chat && screens.SocialChatOpen())
        screens.ClearSocialChatInput();
    if (feedback)
        screens.PlatformMessage(*feedback);
}

// --- Moderation -----------------------------------------------------------------------------------

template <typename Body>
void PlatformSocial::StartModeration(std::string method, std::string path, Body data, std::function<void()> onSuccess)
{
    // The same flag as StartPost tests: a block cannot start while a message is being sent, nor
    // the reverse.
    if (!Online() || socialMutation)
        return;
    socialMutation = true;
    ++writesStarted;
    link.Start(ModerateChat(std::move(method), std::move(path), std::move(data), std::move(onSuccess)));
}

template <typename Body>
engine::Routine PlatformSocial::ModerateChat(
    std::string method, std::string path, Body data, std::function<void()> onSuccess)
{
    FlagHold hold(*this, socialMutation);
    const Stamp stamp = Now();
    const int view = progressionView;
    bool ok = false;
    engine::Routine request = link.Api.Send<PlatformOk>(
        method, path, data, [&](PlatformOk value) { ok = value.ok; },
        [&](std::string text) {
            if (Current(stamp) && view == progressionView)
                screens.ShowChatNotice(text);
        });
    co_await std::move(request);
    if (!Current(stamp) || !ok)
        co_return;
    nextChat = 0.0;
    // Runs while socialMutation is still set, so a callback that started another write would be
    // refused. OnChatSettings only loads, and therefore works from here.
    if (view == progressionView && onSuccess)
        onSuccess();
}

void PlatformSocial::OnChatDisabled(bool disabled)
{
    // The switch on screen moves only once the service has accepted the change, and the settings
    // are then loaded again.
    StartModeration("PUT", std::string(SocialApi) + "/chat/settings", ChatPreference { disabled }, [this, disabled] {
        screens.SetChatDisabled(disabled);
        OnChatSettings();
    });
}

void PlatformSocial::OnChatBlock(const std::string& id, bool blocked)
{
    // The id is captured by value, as the caller's string may be gone when the reply comes.
    StartModeration("PUT", BlockPath(id), ChatBlock { blocked }, [this, id, blocked] {
        // Blocking removes the author's messages at once; after an unblock, what is shown again
        // depends on the next poll.
        if (blocked)
            screens.RemoveChatAuthor(id);
        if (screens.ChatSettingsOpen())
            OnChatSettings();
        else
            screens.ShowChatNotice(std::string(blocked ? BlockedText : UnblockedText));
    });
}

void PlatformSocial::OnChatReport(const std::string& id, const std::string& kind, const std::string& reason)
{
    StartModeration("POST", std::string(SocialApi) + "/chat/reports", ChatReport { id, kind, reason },
        [this] { screens.ShowChatNotice(std::string(ReportedText)); });
}

void PlatformSocial::OnChatConsent()
{
    // Consent to rules the client has not seen yet would accept an unknown version.
    if (chatPolicyVersion == 0) {
        if (Online())
            screens.ShowChatNotice(std::string(RulesLoadingText));
        return;
    }
    // Sends the version last stored, 3 if the rules are at 3. Clearing the flag locally lets the
    // next message through without waiting for a poll.
    StartModeration("POST", std::string(SocialApi) + "/chat/policy", ChatConsent { chatPolicyVersion }, [this] {
        chatPolicyRequired = false;
        screens.ShowChatNotice(std::string(RulesAcceptedText));
    });
}

// --- Chat settings --------------------------------------------------------------------------------

void PlatformSocial::OnChatSettings()
{
    if (!Online())
        return;
    link.Start(LoadChatSettings());
}

engine::Routine PlatformSocial::LoadChatSettings()
{
    const Stamp stamp = Now();
    screens.CloseHomeChat();
    // Advancing the view settles repeated taps: with loads at views 5 and 6 under way, the reply
    // for 5 no longer matches and is dropped.
    const int view = ++progressionView;
    screens.ShowChatSettings(nullptr);
    std::optional<ChatSettings> reply;
    std::string failure;
    engine::Routine request = link.Api.Send<ChatSettings>(
        "GET", std::string(SocialApi) + "/chat/settings", NoBody {},
        [&](ChatSettings value) { reply = std::move(value); }, [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (!Current(stamp) || view != progressionView || !screens.ChatSettingsOpen())
        co_return;
    if (!reply) {
        screens.PlatformMessage(failure);
        co_return;
    }
    StoreRules(reply->policyRequired, reply->suspended, reply->version);
    screens.SetChatDisabled(reply->disabled);
    screens.ShowChatSettings(&reply->blocked);
}

// --- Friends --------------------------------------------------------------------------------------

void PlatformSocial::OnSocialFriends(bool inviting)
{
    if (!Online())
        return;
    // Kept in a member because the reload after an add, accept or remove has no such argument and
    // must redraw the list in the same mode.
    invitingFromList = inviting;
    const int view = ++progressionView;
    screens.ShowFriends(nullptr, inviting);
    link.Start(LoadFriends(view));
}

// Takes the caller's view instead of advancing it, so a reload at the end of SocialPost still
// belongs to the screen that started the write.
engine::Routine PlatformSocial::LoadFriends(int view)
{
    const Stamp stamp = Now();
    std::optional<FriendList> reply;
    std::string failure;
    engine::Routine request = link.Api.Send<FriendList>(
        "GET", std::string(SocialApi) + "/friends", NoBody {}, [&](FriendList value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (!Current(stamp) || view != progressionView || !screens.SocialFriendsOpen())
        co_return;
    if (!reply) {
        screens.PlatformMessage(failure);
        co_return;
    }
    screens.ShowFriends(&reply->friends, invitingFromList);
}

void PlatformSocial::OnSocialAdd(const std::string& query)
{
    StartPost("POST", std::string(SocialApi) + "/friends", FriendSearch { query }, true, std::string(RequestSentText));
}

void PlatformSocial::OnSocialAccept(const std::string& id)
{
    // The suffix is added after the id is escaped, giving "/friends/ab12/accept" for "ab12".
    StartPost("POST", FriendPath(id) + "/accept", NoBody {}, true, std::string(FriendshipText));
}

void PlatformSocial::OnSocialRemove(const std::string& id)
{
    StartPost("DELETE", FriendPath(id), NoBody {}, true, std::string(ListUpdatedText));
}

// --- Opening chats --------------------------------------------------------------------------------

void PlatformSocial::OnSocialChat(const std::optional<std::string>& peer, const std::optional<std::string>& name)
{
    if (!Online())
        return;
    // Advanced before the switch is tested, so replies for the screen being left are dropped on
    // either path.
    ++progressionView;
    if (screens.ChatDisabled()) {
        OnChatSettings();
        return;
    }
    chatFriend = peer;
    screens.ShowSocialChat(name);
    // Makes the next tick poll at once. A preview poll at 20.0 had set 28.0, so a chat opened at
    // 21.0 would otherwise wait 7 seconds.
    nextChat = 0.0;
}

void PlatformSocial::OnHomeChat()
{
    if (!Online())
        return;
    ++progressionView;
    if (screens.ChatDisabled()) {
        OnChatSettings();
        return;
    }
    // Without this, a message typed in the home chat would go to the friend whose chat was open
    // last.
    chatFriend.reset();
    screens.ShowHomeChat();
    nextChat = 0.0;
}
