// The display rules of player texts: angle brackets made full-width so no markup can be
// injected, the home preview line cut by UTF-16 units without splitting a surrogate pair, the
// two preview lines, and the cap of the hidden-message set.
#include "online/SocialText.h"
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

namespace {

VexoChatMessage Message(std::string id, std::string name, std::string text, bool self = false)
{
    return VexoChatMessage { std::move(id), "p-" + name, std::move(name), std::move(text), self };
}

} // namespace

TEST(SocialSafeText, AngleBracketsBecomeFullWidth)
{
    struct Case {
        std::optional<std::string> in;
        std::string out;
    };
    const Case cases[] = {
        { std::nullopt, "" },
        { "", "" },
        { "Ana", "Ana" },
        { "<color=red>Admin</color>", "＜color=red＞Admin＜/color＞" },
        { "<b><size=200>GRANDE</size></b>", "＜b＞＜size=200＞GRANDE＜/size＞＜/b＞" },
        { "1 < 2 > 0 😀", "1 ＜ 2 ＞ 0 😀" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SocialSafeText(c.in), c.out) << c.in.value_or("(none)");
        EXPECT_EQ(SocialSafeText(c.in).find_first_of("<>"), std::string::npos);
    }
}

TEST(ChatPreviewLine, ShortLinesAreWholeAndOwnMessagesSayVoce)
{
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", "oi")), "Ana: oi");
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", "oi", true)), "Você: oi");
    EXPECT_EQ(ChatPreview::Line(Message("1", "<i>Bia</i>", "<b>x</b>")), "＜i＞Bia＜/i＞: ＜b＞x＜/b＞");
    // Exactly 62 units: "Ana: " is 5, the message 57.
    const std::string exact = "Ana: " + std::string(57, 'a');
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", std::string(57, 'a'))), exact);
}

TEST(ChatPreviewLine, LongLinesAreCutAtSixtyTwoUnitsTrimmedAndEllipsised)
{
    // 64 units: cut to 62, the blank at the cut is trimmed.
    const std::string text = std::string(56, 'a') + " bc";
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", text)), "Ana: " + std::string(56, 'a') + "…");
    // Accented letters are one unit each even though they are two bytes.
    const std::string accents = std::string(56, 'a') + "ééééé";
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", accents)), "Ana: " + std::string(56, 'a') + "é…");
}

TEST(ChatPreviewLine, NeverSplitsASurrogatePair)
{
    // "Ana: " + 56 letters = 61 units; the emoji takes units 61 and 62, so the cut is at 61.
    const std::string text = std::string(56, 'a') + "😀" + "fim";
    const std::string line = ChatPreview::Line(Message("1", "Ana", text));
    EXPECT_EQ(line, "Ana: " + std::string(56, 'a') + "…");
    // One letter fewer: the pair fits whole within 62 units.
    const std::string fits = std::string(55, 'a') + "😀" + "fim";
    EXPECT_EQ(ChatPreview::Line(Message("1", "Ana", fits)), "Ana: " + std::string(55, 'a') + "😀…");
    EXPECT_EQ(engine::Utf16Length(ChatPreview::Line(Message("1", "Ana", fits))), 63u); // 62 + "…"
}

TEST(ChatPreviewLines, ShowTheLastTwoMessagesOrTheState)
{
    const std::vector<VexoChatMessage> none;
    const std::vector<VexoChatMessage> one { Message("1", "Ana", "um") };
    const std::vector<VexoChatMessage> three { Message("1", "Ana", "um"), Message("2", "Bia", "dois"),
        Message("3", "Caio", "três") };
    using Lines = std::array<std::string, 2>;
    EXPECT_EQ(ChatPreview::Lines(nullptr, false), (Lines { "Nenhuma mensagem recente.", "" }));
    EXPECT_EQ(ChatPreview::Lines(&none, false), (Lines { "Nenhuma mensagem recente.", "" }));
    EXPECT_EQ(ChatPreview::Lines(&one, false), (Lines { "Ana: um", "" }));
    EXPECT_EQ(ChatPreview::Lines(&three, false), (Lines { "Bia: dois", "Caio: três" }));
    EXPECT_EQ(ChatPreview::Lines(&three, true), (Lines { "Chat bloqueado. Toque para configurar.", "" }));
}

TEST(HiddenChatMessages, HidingPastTheCapForgetsEveryEarlierId)
{
    HiddenChatMessages hidden;
    for (std::size_t i = 0; i < HiddenChatMessages::Cap; ++i)
        EXPECT_FALSE(hidden.Hide("m" + std::to_string(i)));
    EXPECT_EQ(hidden.Size(), 1500u);
    EXPECT_TRUE(hidden.Contains(std::string("m0")));
    const std::vector<VexoChatMessage> feed { Message("m0", "Ana", "velha"), Message("m1500", "Bia", "nova") };
    EXPECT_EQ(hidden.Visible(feed).size(), 1u);

    EXPECT_TRUE(hidden.Hide("m1500"));
    EXPECT_EQ(hidden.Size(), 1u);
    EXPECT_FALSE(hidden.Contains(std::string("m0")));
    EXPECT_FALSE(hidden.Contains(std::nullopt));
    ASSERT_EQ(hidden.Visible(feed).size(), 1u);
    EXPECT_EQ(hidden.Visible(feed)[0].id, "m0"); // the earlier ones reappear
}
