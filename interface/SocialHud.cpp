// The interface's social side: the moderation state the chats share and the screens it feeds.
#include "interface/SocialHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/ChatModerationDialogs.h"
#include "interface/ChatScreen.h"
#include "interface/ChatSettingsScreen.h"
#include "interface/FriendsScreen.h"
#include "interface/HomeChat.h"
#include "interface/HomeScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"

#include <algorithm>

// The hooks set below capture `this`, which holds because a SocialHud can be neither copied nor
// moved: its unique_ptr members and its declared destructor rule both out.
SocialHud::SocialHud(HudToolkit& toolkit, HudCallbacks& callbacks, AccountScreen& accountScreen, HomeScreen& homeScreen)
    : ui(toolkit)
    , on(callbacks)
    , account(accountScreen)
    , home(homeScreen)
    , homeChat(std::make_unique<HomeChat>(toolkit, callbacks, homeScreen))
    , chat(std::make_unique<ChatScreen>(toolkit, callbacks, accountScreen))
    , settings(std::make_unique<ChatSettingsScreen>(toolkit, callbacks, accountScreen))
    , dialogs(std::make_unique<ChatModerationDialogs>(toolkit, callbacks))
    , friends(std::make_unique<FriendsScreen>(toolkit, callbacks, accountScreen))
{
    // Draws the global feed into the home chat's list, where RedrawOpenChat draws
    // visibleChatMessages. Both use the same marker on that list, so the second of two draws with
    // the same ids does nothing.
    homeChat->Redraw = [this] {
        const std::vector<VexoChatMessage>* feed = homeChatFeed ? &*homeChatFeed : nullptr;
        socialwidgets::RenderSocialMessages(ui, homeChat->Messages(), feed, hidden,
            [this](const VexoChatMessage& entry) { dialogs->ShowChatActions(entry); });
    };
    homeChat->CloseDialogs = [this] { dialogs->Close(); };
    dialogs->HideMessage = [this](const VexoChatMessage& entry) { HideChatMessage(entry); };
    dialogs->OpenPrivacy = [this](const std::string& path) {
        if (account.OpenAddress)
            account.OpenAddress(account.addresses.MakerSite + path);
    };
}

// Defined here because unique_ptr needs the complete screen types to delete them, and the header
// only forward-declares them.
SocialHud::~SocialHud() = default;

void SocialHud::ConstructHomeChat()
{
    homeChat->Construct();
    // Gives the newly built preview its first lines: EmptyText, or DisabledText if the chat was
    // switched off before this ran.
    SetHomeChatFeed(nullptr);
}

bool SocialHud::HomeChatOpen() const { return homeChat->Open(); }
bool SocialHud::SocialChatOpen() const { return HomeChatOpen() || chat->Open(); }
bool SocialHud::ChatSettingsOpen() const { return settings->Open(); }
bool SocialHud::SocialFriendsOpen() const { return friends->Open(); }

bool SocialHud::HomeChatPreviewVisible() const
{
    engine::GameObject* menu = home.Root();
    return menu && menu->ActiveInHierarchy() && !account.PlatformScreenOpen() && !on.accountRequired;
}

void SocialHud::PlatformBodyCleared()
{
    chat->Forget();
    settings->Forget();
    friends->Forget();
}

void SocialHud::ShowHomeChat() { homeChat->Show(); }
void SocialHud::CloseHomeChat() { homeChat->Close(); }
void SocialHud::LayoutHomeChat(const ResponsiveLayout::Fit& fit)
{
    if (homeChat->Open())
        homeChat->Layout(fit);
}

void SocialHud::ShowSocialChat(const std::optional<std::string>& peer)
{
    chat->Show(peer);
    // Drops the messages of the chat shown before, so they do not appear under the new peer; the
    // list reads LoadingText until messages are set.
    SetSocialMessages(nullptr);
}

void SocialHud::SetSocialMessages(const std::vector<VexoChatMessage>* messages)
{
    // Keeps its own copy, so the caller's vector may go away. Null and empty differ: null draws
    // LoadingText, an empty vector NoMessagesText.
    visibleChatMessages = messages ? std::optional(*messages) : std::nullopt;
    RedrawOpenChat();
}

void SocialHud::RedrawOpenChat()
{
    const std::vector<VexoChatMessage>* shown = visibleChatMessages ? &*visibleChatMessages : nullptr;
    // The home chat comes first when both are open. With neither open this picks the chat screen's
    // list, and RenderSocialMessages returns at once if that list has no nodes.
    SocialMessageList& list = HomeChatOpen() ? homeChat->Messages() : chat->Messages();
    socialwidgets::RenderSocialMessages(
        ui, list, shown, hidden, [this](const VexoChatMessage& entry) { dialogs->ShowChatActions(entry); });
}

void SocialHud::ClearSocialChatInput()
{
    if (!SocialChatOpen())
        return;
    engine::InputField* input = HomeChatOpen() ? homeChat->Input() : chat->Input();
    if (input)
        input->SetText("");
    ShowChatNotice("");
}

void SocialHud::ShowChatNotice(const std::string& message)
{
    if (HomeChatOpen() && homeChat->Notice())
        homeChat->Notice()->SetText(message);
    else
        account.PlatformMessage(message);
}

void SocialHud::SetHomeChatFeed(const std::vector<VexoChatMessage>* messages)
{
    // Filtered on the way in, since ChatPreview::Lines does not look at the hidden set itself.
    if (messages)
        homeChatFeed = hidden.Visible(*messages);
    else
        homeChatFeed.reset();
    homeChat->SetPreviewLines(ChatPreview::Lines(homeChatFeed ? &*homeChatFeed : nullptr, chatDisabled));
}

void SocialHud::SetChatDisabled(bool disabled)
{
    // A repeated value stops here, so hearing "disabled" twice does not clear the feed and the
    // open chat again.
    if (disabled == chatDisabled)
        return;
    // Must change before SetHomeChatFeed runs, which passes it on to ChatPreview::Lines; otherwise
    // the preview would read EmptyText instead of DisabledText.
    chatDisabled = disabled;
    if (disabled) {
        SetHomeChatFeed(nullptr);
        if (SocialChatOpen()) {
            // An empty list rather than null, which would leave the open chat showing LoadingText.
            const std::vector<VexoChatMessage> none;
            SetSocialMessages(&none);
        }
    } else {
        // A feed set while the chat was off has been kept and shows at once; without one the
        // preview reads EmptyText.
        homeChat->SetPreviewLines(ChatPreview::Lines(homeChatFeed ? &*homeChatFeed : nullptr, chatDisabled));
    }
}

void SocialHud::HideChatMessage(const VexoChatMessage& entry)
{
    hidden.Hide(entry.id.value_or(""));
    if (homeChatFeed) {
        // Refiltered from the feed as it stands: ids forgotten by the cap are not brought back
        // until the next poll delivers them again.
        const std::vector<VexoChatMessage> feed = *homeChatFeed;
        SetHomeChatFeed(&feed);
    } else
        SetHomeChatFeed(nullptr);
    // The marker is built from the ids of all messages, hidden ones included, so hiding one leaves
    // the key as it was. Without clearing it, RenderSocialMessages would take the list as
    // unchanged and keep the row on screen.
    homeChat->Messages().marker.clear();
    chat->Messages().marker.clear();
    if (SocialChatOpen())
        RedrawOpenChat();
    ShowChatNotice(HiddenNotice);
}

// Trims the lists held now and does not remember the author: a later feed that still carries their
// messages shows them again. Messages without a fromId never match and stay.
void SocialHud::RemoveChatAuthor(const std::string& id)
{
    auto byAuthor = [&id](const VexoChatMessage& m) { return m.fromId && *m.fromId == id; };
    if (homeChatFeed) {
        std::erase_if(*homeChatFeed, byAuthor);
        homeChat->SetPreviewLines(ChatPreview::Lines(&*homeChatFeed, chatDisabled));
    }
    if (SocialChatOpen() && visibleChatMessages) {
        std::vector<VexoChatMessage> kept = *visibleChatMessages;
        std::erase_if(kept, byAuthor);
        SetSocialMessages(&kept);
    }
}

void SocialHud::ResetChatModeration()
{
    hidden.Clear();
    dialogs->Close();
    visibleChatMessages.reset();
    settings->Forget();
    // Acts only when the chat was off: the preview lines are then computed again without
    // DisabledText.
    SetChatDisabled(false);
}

void SocialHud::ShowChatSettings(const std::vector<VexoFriend>* blocked) { settings->Show(blocked, chatDisabled); }

void SocialHud::ShowFriends(const std::vector<VexoFriend>* list, bool inviting) { friends->Show(list, inviting); }
