// The chat and friends screens on the interface alone: what each friend state offers and raises,
// the search row's refusal, the back buttons, player texts that cannot inject markup, the
// message list that redraws only when the messages change, the home preview and its switch, the
// floating chat's layout on a tall safe area, and the moderation dialogs' callbacks.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/ChatModerationDialogs.h"
#include "interface/ChatScreen.h"
#include "interface/FriendsScreen.h"
#include "interface/HomeChat.h"
#include "interface/HomeScreen.h"
#include "interface/SocialHud.h"
#include "tests/support/HudFixture.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using vexotest::FindUnder;

// The two flags make three states: accepted is a friend, outgoing without accepted is a request
// sent, and neither is a request received.
VexoFriend Friend(const std::string& id, const std::string& name, bool accepted, bool outgoing)
{
    VexoFriend f;
    f.id = id;
    f.name = name;
    f.accepted = accepted;
    f.outgoing = outgoing;
    return f;
}

VexoChatMessage Message(const std::string& id, const std::string& fromId, const std::string& name,
    const std::string& text, bool self = false)
{
    VexoChatMessage m;
    m.id = id;
    // An empty fromId leaves the field unset instead of storing "", which is how a test makes a
    // message without a sender.
    if (!fromId.empty())
        m.fromId = fromId;
    m.fromName = name;
    m.message = text;
    m.self = self;
    return m;
}

// The helpers search the live object tree at each call. Keep no object or text pointer across an
// update that redraws a list, since the redraw replaces the children.
class SocialScreensTest : public vexotest::HudFixture {
protected:
    SocialHud& Social() { return hud->Social(); }
    engine::GameObject* Body() { return hud->Account().Body(); }
    engine::GameObject* Platform() { return hud->AllScreens().platformScreen; }

    std::vector<engine::Text*> Texts(engine::GameObject* root)
    {
        std::vector<engine::Text*> all;
        vexotest::CollectShownTexts(root, all);
        return all;
    }
    // Matches the whole text, not a part of it: "oi" does not find a line saying "oi, tudo bem?".
    // Null means that no shown text under root equals the value.
    engine::Text* TextSaying(engine::GameObject* root, const std::string& value)
    {
        for (auto* t : Texts(root))
            if (t->Value() == value)
                return t;
        return nullptr;
    }
    bool Says(engine::GameObject* root, const std::string& value) { return TextSaying(root, value) != nullptr; }
    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        // These ASSERTs leave the helper, not the test, so after a missing or inactive target the
        // test continues without the click and its later expectations may fail as well.
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
    }
    // Gives the active friend cards in child order, or an empty vector when the body has no list.
    // Check the size before indexing, or use at(), which throws.
    std::vector<engine::GameObject*> Cards()
    {
        std::vector<engine::GameObject*> cards;
        if (auto* items = FindUnder(Body(), "Itens"))
            for (auto* c : items->Children())
                if (c->Name() == "Amigo" && c->ActiveInHierarchy())
                    cards.push_back(c);
        return cards;
    }
    std::vector<std::string> ButtonsOf(engine::GameObject* card)
    {
        std::vector<std::string> names;
        // Looks at direct children in their order, so a comparison with the result fixes the order
        // of the buttons as well as their names.
        for (auto* c : card->Children())
            if (c->GetComponent<engine::Button>())
                names.push_back(c->Name());
        return names;
    }
    // The friends list and the chat list share this object name, so the result depends on the
    // screen now in the body.
    engine::GameObject* ChatItems() { return FindUnder(Body(), "Itens"); }
};

TEST_F(SocialScreensTest, EachFriendStateOffersItsButtonsAndRaisesItsCallbackWithTheId)
{
    std::vector<std::string> raised;
    hud->OnSocialRemove = [&](const std::string& id) { raised.push_back("remove:" + id); };
    hud->OnSocialAccept = [&](const std::string& id) { raised.push_back("accept:" + id); };
    hud->OnSocialChat = [&](const std::optional<std::string>& peer, const std::optional<std::string>& name) {
        raised.push_back("chat:" + peer.value_or("-") + ":" + name.value_or("-"));
    };
    // The ids contain characters with a meaning in URLs, so the expectations below also show that
    // callbacks get the raw id, not an encoded one.
    const std::vector<VexoFriend> list { Friend("f/1", "Ana", true, false), Friend("r?2", "Bia", false, true),
        Friend("i&3", "Caio", false, false) };
    Social().ShowFriends(&list, false);
    ASSERT_TRUE(Social().SocialFriendsOpen());

    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    struct Case {
        std::vector<std::string> buttons;
        std::string label;
        std::vector<std::pair<std::string, std::string>> clicks; // button, what it raised
    };
    // In the order of the list above. Removing a friend, cancelling a sent request and refusing a
    // received one all raise the same remove callback, so the id is what tells them apart.
    const std::vector<Case> cases {
        { { "MENSAGEM", "REMOVER" }, "", { { "MENSAGEM", "chat:f/1:Ana" }, { "REMOVER", "remove:f/1" } } },
        { { "CANCELAR" }, "SOLICITAÇÃO ENVIADA", { { "CANCELAR", "remove:r?2" } } },
        { { "ACEITAR", "RECUSAR" }, "", { { "ACEITAR", "accept:i&3" }, { "RECUSAR", "remove:i&3" } } },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ButtonsOf(cards[i]), cases[i].buttons);
        if (!cases[i].label.empty()) {
            EXPECT_TRUE(Says(cards[i], cases[i].label));
        }
        for (const auto& [button, expected] : cases[i].clicks) {
            // Emptied before the click, so the comparison proves that this button raised exactly
            // one callback.
            raised.clear();
            Click(cards[i], button);
            EXPECT_EQ(raised, std::vector<std::string> { expected });
        }
    }
    // The list content is as tall as the cards need, never shorter than its panel.
    auto* items = FindUnder(Body(), "Itens")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(items->SizeDelta().y, 855.0f);
}

// A null list means the answer is not there yet and an empty one means there are no friends; the
// two texts must not appear together.
TEST_F(SocialScreensTest, TheListSaysWhetherItIsLoadingOrEmpty)
{
    Social().ShowFriends(nullptr, false);
    EXPECT_TRUE(Says(Body(), "Carregando…"));
    EXPECT_FALSE(Says(Body(), FriendsScreen::EmptyText));
    const std::vector<VexoFriend> none;
    Social().ShowFriends(&none, false);
    EXPECT_TRUE(Says(Body(), FriendsScreen::EmptyText));
    EXPECT_FALSE(Says(Body(), "Carregando…"));
    EXPECT_TRUE(Says(Body(), "AMIGOS"));
}

TEST_F(SocialScreensTest, TheSearchIsTrimmedAndNeedsTwoCharacters)
{
    std::vector<std::string> sent;
    hud->OnSocialAdd = [&](const std::string& q) { sent.push_back(q); };
    // The length counts after trimming: " a   " becomes "a", one character, and is refused, while
    // "  ab " becomes "ab" and just passes.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases {
        // typed, sent (empty: refused), notice
        { " a   ", "", FriendsScreen::ShortQueryText },
        { "", "", FriendsScreen::ShortQueryText },
        { "  ab ", "ab", "" },
        { "bia@vexo.test", "bia@vexo.test", "" },
    };
    for (const auto& [typed, expected, notice] : cases) {
        SCOPED_TRACE(typed);
        const std::vector<VexoFriend> none;
        // Shown anew in each round. The third row expects an empty notice right after two
        // refusals, so an old notice must not survive.
        Social().ShowFriends(&none, false);
        sent.clear();
        Social().Friends().Search()->SetText(typed);
        Click(Body(), "ADICIONAR");
        // An empty expected value means that the callback was not raised at all, not that it was
        // raised with "".
        EXPECT_EQ(sent, expected.empty() ? std::vector<std::string> {} : std::vector<std::string> { expected });
        EXPECT_EQ(hud->Account().OverlayNotice()->Value(), notice);
    }
}

TEST_F(SocialScreensTest, TheBackButtonLeadsWhereTheFriendsScreenWasOpenedFrom)
{
    int closed = 0, account = 0;
    hud->OnPlatformClose = [&] { ++closed; };
    hud->OnAccount = [&] { ++account; };
    for (bool fromHome : { true, false }) {
        // Set before the screen is shown: true leads to OnPlatformClose, false to OnAccount. One
        // round of each must leave both counters at 1, so neither path may raise the other's
        // callback too.
        hud->socialFromHome = fromHome;
        Social().ShowFriends(nullptr, false);
        Click(Body(), "←  Voltar");
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(account, 1);
}

TEST_F(SocialScreensTest, PlayerTextsAreShownLiterallyWithFullWidthBracketsAndMarkupOff)
{
    const std::string injected = "<color=#ff0000><b>Ana</b></color>";
    // Just the angle brackets are replaced; the letters, "#", "=" and "/" stay, so the player
    // still sees what was typed.
    const std::string shown = "＜color=#ff0000＞＜b＞Ana＜/b＞＜/color＞";
    const std::vector<VexoFriend> list { Friend("1", injected, true, false) };
    Social().ShowFriends(&list, false);
    engine::Text* name = TextSaying(Cards().at(0), shown);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->SupportRichText());

    Social().ShowSocialChat(injected);
    engine::Text* title = TextSaying(Body(), shown);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->SupportRichText());
    const std::vector<VexoChatMessage> messages { Message("m1", "p1", injected, "oi <size=200>grande</size>") };
    Social().SetSocialMessages(&messages);
    for (const std::string& text : { shown, std::string("oi ＜size=200＞grande＜/size＞") }) {
        engine::Text* t = TextSaying(ChatItems(), text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_FALSE(t->SupportRichText()) << text;
    }
    // Covers the texts that the two lookups above do not name. The byte search cannot confuse the
    // brackets, because the full-width one is three UTF-8 bytes and none of them is the ASCII
    // sign.
    for (auto* t : Texts(ChatItems()))
        EXPECT_EQ(t->Value().find('<'), std::string::npos) << t->Value();
}

TEST_F(SocialScreensTest, TheMessageListRedrawsOnlyWhenItsMessagesChange)
{
    // No list has been given yet, so the chat says it is loading; the empty list set next is an
    // answer and changes the text.
    Social().ShowSocialChat(std::nullopt);
    ASSERT_TRUE(Social().SocialChatOpen());
    EXPECT_TRUE(Says(ChatItems(), "Carregando…"));
    const std::vector<VexoChatMessage> none;
    Social().SetSocialMessages(&none);
    EXPECT_TRUE(Says(ChatItems(), "Nenhuma mensagem recente."));

    // One message for each case: another player with an id, another player without one, and the
    // player's own.
    std::vector<VexoChatMessage> messages { Message("m1", "p1", "Ana", "oi"), Message("m2", "", "Sem id", "olá"),
        Message("m3", "me", "Eu", "tudo bem?", true) };
    Social().SetSocialMessages(&messages);
    // Kept for its identity: a redraw builds new children, so a different first child later means
    // the list was redrawn.
    engine::GameObject* first = ChatItems()->Children().front();
    // Only another player's message with a sender id offers options; one's own says "Você".
    int options = 0;
    for (auto* c : ChatItems()->Children())
        options += c->Name() == "OPÇÕES";
    // m1 gives the one button; m2 has no sender id to act on and m3 is the player's own.
    EXPECT_EQ(options, 1);
    EXPECT_TRUE(Says(ChatItems(), "Você"));

    // A copy at another address with equal content, so the list has to compare the messages and
    // not the pointer.
    const std::vector<VexoChatMessage> same = messages;
    Social().SetSocialMessages(&same);
    EXPECT_EQ(ChatItems()->Children().front(), first) << "an unchanged poll redrew the list";

    // The same vector as in the earlier call, now longer: an unchanged address must not pass for
    // unchanged messages.
    messages.push_back(Message("m4", "p1", "Ana", "nova"));
    Social().SetSocialMessages(&messages);
    // Compares addresses alone. The object behind first may be gone after the redraw, so it must
    // not be dereferenced.
    EXPECT_NE(ChatItems()->Children().front(), first);
    EXPECT_TRUE(Says(ChatItems(), "nova"));
    auto* view = ChatItems()->GetComponent<engine::RectTransform>();
    EXPECT_GE(view->SizeDelta().y, 878.0f);
}

TEST_F(SocialScreensTest, ThePreviewShowsTheLastTwoMessagesOrTheChatState)
{
    // Reads both preview lines at the moment of the call, so one lambda serves before and after
    // each change.
    const auto lines = [&] {
        const auto& l = Social().Home().PreviewLines();
        return std::make_pair(l[0]->Value(), l[1]->Value());
    };
    // With no feed set yet, the first line carries the empty text and the second is blank.
    EXPECT_EQ(lines(), std::make_pair(std::string("Nenhuma mensagem recente."), std::string()));
    const std::vector<VexoChatMessage> feed { Message("1", "a", "Ana", "um"), Message("2", "b", "Bia", "dois"),
        Message("3", "c", "<i>Caio</i>", "três") };
    Social().SetHomeChatFeed(&feed);
    // Of three messages the oldest is dropped and the other two keep their order, the newest on
    // the second line. The sender's name gets the bracket replacement here too.
    EXPECT_EQ(lines(), std::make_pair(std::string("Bia: dois"), std::string("＜i＞Caio＜/i＞: três")));
    EXPECT_FALSE(Social().Home().PreviewLines()[0]->SupportRichText());

    int settings = 0;
    hud->OnHomeChat = [&] { ++settings; };
    Social().ShowHomeChat();
    Social().SetSocialMessages(&feed);
    // Disabling acts in two places at once: the preview changes to the blocked text and the open
    // home chat loses the messages set just before.
    Social().SetChatDisabled(true);
    EXPECT_EQ(lines(), std::make_pair(std::string("Chat bloqueado. Toque para configurar."), std::string()));
    EXPECT_TRUE(Says(Social().Home().Messages().items, "Nenhuma mensagem recente.")) << "the open chat was not emptied";
    Social().CloseHomeChat();
    // The preview still takes taps while the chat is blocked, and this is how the player gets to
    // the switch again.
    Click(hud->Home().Root(), "Prévia do chat global");
    EXPECT_EQ(settings, 1);
    Social().SetChatDisabled(false);
    // Enabling does not bring the old feed back; the preview stays empty until a feed is set
    // again.
    EXPECT_EQ(lines(), std::make_pair(std::string("Nenhuma mensagem recente."), std::string()));
}

TEST_F(SocialScreensTest, HidingAMessageRemovesItFromThePreviewAndTheOpenChat)
{
    const std::vector<VexoChatMessage> feed { Message("1", "a", "Ana", "um"), Message("2", "b", "Bia", "dois") };
    Social().SetHomeChatFeed(&feed);
    Social().ShowHomeChat();
    Social().SetSocialMessages(&feed);
    ASSERT_TRUE(Says(Social().Home().Messages().items, "dois"));
    // The feed is not passed again: hiding alone must redraw both the preview and the open chat.
    Social().HideChatMessage(feed[1]);
    EXPECT_FALSE(Says(Social().Home().Messages().items, "dois"));
    // With "dois" gone a single message is left, and it takes the first preview line.
    EXPECT_EQ(Social().Home().PreviewLines()[0]->Value(), "Ana: um");
    EXPECT_EQ(Social().Home().Notice()->Value(), SocialHud::HiddenNotice);
    // Logout forgets what was hidden.
    Social().ResetChatModeration();
    // The feed is given again after the reset, and its second message, hidden before, is back on
    // the second line.
    Social().SetHomeChatFeed(&feed);
    EXPECT_EQ(Social().Home().PreviewLines()[1]->Value(), "Bia: dois");
}

TEST_F(SocialScreensTest, TheFloatingChatFitsTheSafeAreaExpandedAndCollapsed)
{
    ResponsiveLayout::Fit fit;
    fit.Content = { 0, 0, 1080, 1920 };
    fit.SafeArea = { 0, 100, 1080, 1700 }; // a tall safe area: 120 px cut at the top, 100 at the bottom
    fit.Scale = 1.0f;
    Social().ShowHomeChat();
    Social().LayoutHomeChat(fit);
    auto* panel = Social().Home().Panel()->GetComponent<engine::RectTransform>();
    auto* overlay = Social().Home().Overlay()->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(overlay->SizeDelta().y, 1700.0f);
    // The cut at the top is 1920 - (100 + 1700) = 120, and the overlay moves down by it, which is
    // negative here.
    EXPECT_FLOAT_EQ(overlay->AnchoredPosition().y, -120.0f);
    // 0.48 of 1700 would be 816, so the collapsed height stays at 795. With the height of 1000
    // used further down the share is 480, and that smaller value applies.
    EXPECT_FLOAT_EQ(panel->SizeDelta().y, 795.0f);
    // The offset is -887 from the top of the overlay, which leaves 18 below the panel.
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, -(1700.0f - 795.0f - 18.0f));
    Social().Home().ToggleExpanded();
    // The layout is run again after a toggle, before sizes are read. Expanded, the panel takes
    // 1700 - 36 = 1664, the safe area less twice the margin of 18.
    Social().LayoutHomeChat(fit);
    EXPECT_FLOAT_EQ(panel->SizeDelta().y, 1700.0f - 36.0f);
    EXPECT_TRUE(Says(Social().Home().Panel(), "↓"));
    // A short safe area keeps the collapsed panel at under half its height.
    fit.SafeArea = { 0, 0, 1080, 1000 };
    Social().Home().ToggleExpanded();
    Social().LayoutHomeChat(fit);
    EXPECT_FLOAT_EQ(panel->SizeDelta().y, 0.48f * 1000.0f);
    // A tap on the backdrop closes the chat; one on the panel does not.
    Click(Social().Home().Overlay(), "Painel do chat");
    EXPECT_TRUE(Social().HomeChatOpen());
    Click(Social().Home().Overlay(), "Fechar ao tocar fora");
    EXPECT_FALSE(Social().HomeChatOpen());
}

TEST_F(SocialScreensTest, BlanksAreNotSentAndTextIsSentTrimmed)
{
    // Both chats report through the same callback, so this one list shows what was sent from
    // either, in order.
    std::vector<std::string> sent;
    hud->OnSocialSend = [&](const std::string& text) { sent.push_back(text); };
    Social().ShowSocialChat(std::nullopt);
    Social().Chat().Input()->SetText("   ");
    Click(Body(), "ENVIAR");
    Social().Chat().Input()->SetText("  olá  ");
    Click(Body(), "ENVIAR");
    Social().ShowHomeChat();
    // A tab between spaces counts as blank, like the plain spaces tried in the other chat.
    Social().Home().Input()->SetText(" \t ");
    // Searched under the home overlay, because the chat screen has a button of the same name.
    Click(Social().Home().Overlay(), "ENVIAR");
    Social().Home().Input()->SetText("oi");
    Click(Social().Home().Overlay(), "ENVIAR");
    EXPECT_EQ(sent, (std::vector<std::string> { "olá", "oi" }));
}

TEST_F(SocialScreensTest, TheModerationDialogsRaiseReportsBlocksAndConsent)
{
    std::vector<std::string> raised;
    hud->OnChatReport = [&](const std::string& id, const std::string& kind, const std::string& reason) {
        raised.push_back(id + "|" + kind + "|" + reason);
    };
    hud->OnChatBlock = [&](const std::string& id, bool blocked) { raised.push_back(id + (blocked ? "+" : "-")); };
    hud->OnChatConsent = [&] { raised.push_back("consent"); };
    std::vector<std::string> opened;
    hud->Account().OpenAddress = [&](const std::string& a) { opened.push_back(a); };
    ChatModerationDialogs& dialogs = Social().Dialogs();
    const VexoChatMessage entry = Message("m9", "p7", "<b>Ana</b>", "oi");

    // Each row holds the action button, the kind it must send, the reason button and the reason it
    // must send. The reason is the caption in lower case, accented letters included, which a
    // byte-wise ASCII conversion would leave in upper case.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> reports {
        { "DENUNCIAR MENSAGEM", "message", "ASSÉDIO", "assédio" },
        { "DENUNCIAR JOGADOR", "player", "DISCRIMINAÇÃO", "discriminação" },
        { "DENUNCIAR MENSAGEM", "message", "CONTEÚDO IMPRÓPRIO", "conteúdo impróprio" },
        { "DENUNCIAR JOGADOR", "player", "OUTRO", "outro" },
    };
    for (const auto& [action, kind, caption, reason] : reports) {
        SCOPED_TRACE(caption);
        raised.clear();
        dialogs.ShowChatActions(entry);
        EXPECT_TRUE(Says(dialogs.Root(), "＜b＞Ana＜/b＞"));
        Click(dialogs.Root(), action);
        Click(dialogs.Root(), caption);
        // The message id m9 is sent for a player report as well; the kind is what separates the
        // two.
        EXPECT_EQ(raised, std::vector<std::string> { "m9|" + kind + "|" + reason });
        // Choosing a reason closes the dialog, so the next round starts by opening a new one.
        EXPECT_EQ(dialogs.Root(), nullptr);
    }

    raised.clear();
    dialogs.ShowChatActions(entry);
    Click(dialogs.Root(), "BLOQUEAR JOGADOR");
    // Blocking takes this second click. It sends the sender's id p7, not the message id, and "+"
    // marks blocked as true.
    Click(dialogs.Root(), "CONFIRMAR BLOQUEIO");
    dialogs.ShowChatRules();
    // Opening the policy must neither give consent nor close the rules: the next click still finds
    // its button, and consent is raised once.
    Click(dialogs.Root(), "POLÍTICA DE PRIVACIDADE");
    Click(dialogs.Root(), "ACEITAR REGRAS");
    EXPECT_EQ(raised, (std::vector<std::string> { "p7+", "consent" }));
    EXPECT_EQ(opened, std::vector<std::string> { hud->Account().addresses.MakerSite + "/orvik-account/privacy" });

    // "OCULTAR MENSAGEM" hides it locally and sends nothing.
    raised.clear();
    dialogs.ShowChatActions(entry);
    Click(dialogs.Root(), "OCULTAR MENSAGEM");
    // The message is remembered by its own id, so other messages of the same sender stay visible.
    EXPECT_TRUE(Social().Hidden().Contains(std::string("m9")));
    EXPECT_TRUE(raised.empty());
}

TEST_F(SocialScreensTest, AnotherOnlineScreenEndsTheSocialScreens)
{
    Social().ShowFriends(nullptr, false);
    ASSERT_TRUE(Social().SocialFriendsOpen());
    // Nothing closes the friends screen explicitly; showing the chat in the same body is enough to
    // end it.
    Social().ShowSocialChat(std::nullopt);
    EXPECT_FALSE(Social().SocialFriendsOpen());
    EXPECT_TRUE(Social().SocialChatOpen());
    hud->Account().ShowAccountScreen(nullptr);
    EXPECT_FALSE(Social().SocialChatOpen());
    // A late message list for the chat that was left draws nothing into the gate.
    const std::vector<VexoChatMessage> messages { Message("m1", "p1", "Ana", "oi") };
    Social().SetSocialMessages(&messages);
    EXPECT_FALSE(Says(Body(), "oi"));
    // A null list shows the settings in their loading state, which already counts as open.
    Social().ShowChatSettings(nullptr);
    EXPECT_TRUE(Social().ChatSettingsOpen());
    hud->ClosePlatformScreen();
    EXPECT_FALSE(Social().ChatSettingsOpen());
}

} // namespace
