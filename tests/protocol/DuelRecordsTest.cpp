// The duel protocol: dispatch on "type", the default queue text, snapshot fields, unknown types
// and frames that are not JSON; the socket address and the ticket body.
#include "protocol/DuelRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds literal frames to DispatchDuelFrame and compares both its return value and the handlers it
// ran. Recorder turns the callbacks into entries in a list, so one vector comparison shows which
// handler ran and that no second one did. The snapshot test reuses it to get at the decoded
// fields, while the other tests call the record, address and ticket helpers directly. Each test
// builds its own data, so cases can be added or reordered freely.
struct Recorder {
    std::vector<std::string> calls;
    std::vector<DuelMessage> messages;
    // The callbacks capture this, so the Recorder must outlive the handlers and stay at the same
    // address while they are in use.
    DuelHandlers Handlers()
    {
        // The inner lambda copies the name pointer, not the text; that holds because only string
        // literals are passed in.
        auto record = [this](const char* name) {
            return [this, name](const DuelMessage& m) {
                calls.push_back(name);
                messages.push_back(m);
            };
        };
        DuelHandlers h;
        h.OnQueue = record("queue");
        h.OnStart = record("start");
        h.OnState = record("state");
        h.OnHit = record("hit");
        h.OnEnd = record("end");
        h.OnError = record("error");
        // OnInvalid receives no message, so an invalid frame adds to calls but not to messages,
        // and from then on the two lists no longer share indexes.
        h.OnInvalid = [this] { calls.push_back("invalid"); };
        return h;
    }
};

} // namespace

struct FrameCase {
    const char* name;
    const char* frame;
    const char* handler; // nullptr: no handler called
    // The expected return value. Other stands for unknown types and for unreadable frames alike,
    // so handler is what tells the two apart.
    DuelMessageType type;
};

class DuelDispatch : public testing::TestWithParam<FrameCase> { };

TEST_P(DuelDispatch, CallsTheHandlerOfItsType)
{
    Recorder recorder;
    auto type = DispatchDuelFrame(GetParam().frame, recorder.Handlers());
    EXPECT_EQ(type, GetParam().type);
    // Comparing the whole list also fails when the right handler runs twice or another one runs as
    // well.
    if (GetParam().handler)
        EXPECT_EQ(recorder.calls, std::vector<std::string> { GetParam().handler });
    else
        EXPECT_TRUE(recorder.calls.empty());
}

// WrongFieldType shows that the whole record is read before a handler is picked: its type is a
// valid "state", yet the text in x makes the frame invalid and the result Other. The last argument
// names each case after its name field, and GoogleTest accepts only unique names made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, DuelDispatch,
    testing::Values(FrameCase { "Queue", R"({"type":"queue"})", "queue", DuelMessageType::Queue },
        FrameCase { "Start", R"({"type":"start","opponentName":"Rival"})", "start", DuelMessageType::Start },
        FrameCase { "State", R"({"type":"state","snapshotTime":0})", "state", DuelMessageType::State },
        FrameCase { "Hit", R"({"type":"hit","x":1,"y":-3,"special":true})", "hit", DuelMessageType::Hit },
        FrameCase { "End", R"({"type":"end","won":true,"matchId":"m"})", "end", DuelMessageType::End },
        FrameCase { "Error", R"({"type":"error","message":"Sala cheia"})", "error", DuelMessageType::Error },
        FrameCase { "UnknownType", R"({"type":"ping","x":1})", nullptr, DuelMessageType::Other },
        FrameCase { "NoType", R"({"x":1})", nullptr, DuelMessageType::Other },
        FrameCase { "TypeCaseMatters", R"({"type":"STATE"})", nullptr, DuelMessageType::Other },
        FrameCase { "NotJson", "state 1 2 3", "invalid", DuelMessageType::Other },
        FrameCase { "EmptyFrame", "", "invalid", DuelMessageType::Other },
        FrameCase { "WrongFieldType", R"({"type":"state","x":"left"})", "invalid", DuelMessageType::Other },
        FrameCase { "JsonArray", R"([{"type":"state"}])", "invalid", DuelMessageType::Other }),
    [](const auto& info) { return std::string(info.param.name); });

// The record itself carries no default text; QueueText supplies it when message is absent and
// passes a service message through unchanged.
TEST(DuelProtocol, QueueWithoutMessageShowsTheSearchingTextExactly)
{
    auto queue = protocol::Decode<DuelMessage>(R"({"type":"queue"})");
    ASSERT_TRUE(queue);
    EXPECT_EQ(QueueText(*queue), "PROCURANDO OPONENTE…\n\nVoltar cancela a busca.");
    auto withText = protocol::Decode<DuelMessage>(R"({"type":"queue","message":"2 jogadores na fila"})");
    EXPECT_EQ(QueueText(*withText), "2 jogadores na fila");
}

// Paired fields get different values, such as playerScore 3 and opponentScore 4, so keys swapped
// in the mapping fail here. The unknown futureField holds an array and must not make the frame
// invalid.
TEST(DuelProtocol, StateSnapshotReadsEveryPlaybackField)
{
    Recorder recorder;
    DispatchDuelFrame(R"({"type":"state","roomId":"r","seat":1,"snapshotTime":12.5,"x":0.5,"y":-2.25,"vx":3,)"
                      R"("vy":-4,"playerX":-1,"opponentX":1.5,"energy":40,"curveCooldown":0.75,"shieldCooldown":2,)"
                      R"("shield":0.5,"opponentShield":1,"armed":true,"rally":9,"playerScore":3,"opponentScore":4,)"
                      R"("countdown":0,"challengeScore":1200,"remaining":33.5,"futureField":[1]})",
        recorder.Handlers());
    // An invalid frame would leave the list empty, so the size is asserted before the first
    // element is used.
    ASSERT_EQ(recorder.messages.size(), 1u);
    const auto& m = recorder.messages[0];
    EXPECT_FLOAT_EQ(m.snapshotTime, 12.5f);
    EXPECT_FLOAT_EQ(m.x, 0.5f);
    EXPECT_FLOAT_EQ(m.y, -2.25f);
    EXPECT_FLOAT_EQ(m.vx, 3.0f);
    EXPECT_FLOAT_EQ(m.vy, -4.0f);
    EXPECT_FLOAT_EQ(m.playerX, -1.0f);
    EXPECT_FLOAT_EQ(m.opponentX, 1.5f);
    EXPECT_FLOAT_EQ(m.energy, 40.0f);
    EXPECT_FLOAT_EQ(m.curveCooldown, 0.75f);
    EXPECT_FLOAT_EQ(m.shieldCooldown, 2.0f);
    EXPECT_FLOAT_EQ(m.shield, 0.5f);
    EXPECT_FLOAT_EQ(m.opponentShield, 1.0f);
    EXPECT_TRUE(m.armed);
    EXPECT_EQ(m.rally, 9);
    EXPECT_EQ(m.playerScore, 3);
    EXPECT_EQ(m.opponentScore, 4);
    EXPECT_EQ(m.challengeScore, 1200);
    EXPECT_FLOAT_EQ(m.remaining, 33.5f);
}

TEST(DuelProtocol, SnapshotTimeZeroAndMissingBothReadAsZero)
{
    // Playback gives such a snapshot its own time; the record must carry the 0 through unchanged.
    auto zero = protocol::Decode<DuelMessage>(R"({"type":"state","snapshotTime":0})");
    auto missing = protocol::Decode<DuelMessage>(R"({"type":"state"})");
    // A negative time is not clamped to 0 either; it stays -1.
    auto negative = protocol::Decode<DuelMessage>(R"({"type":"state","snapshotTime":-1})");
    ASSERT_TRUE(zero && missing && negative);
    EXPECT_EQ(zero->snapshotTime, 0.0f);
    EXPECT_EQ(missing->snapshotTime, 0.0f);
    EXPECT_EQ(negative->snapshotTime, -1.0f);
}

// The scheme maps https to wss and http to ws, an explicit port is kept, and a trailing slash on
// the origin must not double the one before v1.
TEST(DuelProtocol, SocketAddressFollowsTheOrigin)
{
    EXPECT_EQ(DuelSocketAddress("https://api.example.com"), "wss://api.example.com/v1/vexo/duels/socket");
    EXPECT_EQ(DuelSocketAddress("http://127.0.0.1:8080"), "ws://127.0.0.1:8080/v1/vexo/duels/socket");
    EXPECT_EQ(DuelSocketAddress("https://api.example.com/"), "wss://api.example.com/v1/vexo/duels/socket");
}

TEST(DuelProtocol, SocketAddressOfAnOriginInCapitalsIsLowerCase)
{
    EXPECT_EQ(DuelSocketAddress("HTTPS://API.Example.com"), "wss://api.example.com/v1/vexo/duels/socket");
    EXPECT_EQ(DuelSocketAddress("Http://127.0.0.1:8080/"), "ws://127.0.0.1:8080/v1/vexo/duels/socket");
    // 443 is the default port of wss and is dropped, while 8443 on the next line has to survive,
    // or the client would connect to the wrong port.
    EXPECT_EQ(DuelSocketAddress("HTTPS://api.example.com:443"), "wss://api.example.com/v1/vexo/duels/socket");
    EXPECT_EQ(DuelSocketAddress("https://api.example.com:8443"), "wss://api.example.com:8443/v1/vexo/duels/socket");
}

// The first three inputs go to DuelTicketBody::For as they are; invite is only a flag, which the
// test turns into the id "inv-1" or no id.
struct TicketCase {
    int ball;
    bool owned;
    bool challenge;
    bool invite;
    const char* json;
};

class DuelTicketRule : public testing::TestWithParam<TicketCase> { };

TEST_P(DuelTicketRule, BallChallengeFallbackAndInvite)
{
    const auto& c = GetParam();
    auto body = DuelTicketBody::For(c.ball, c.owned, c.challenge, c.invite ? protocol::Text("inv-1") : std::nullopt);
    // Comparing the encoded text also pins the key order and that a missing invite is written as
    // null, not left out.
    EXPECT_EQ(protocol::Encode(body), c.json);
}

// The ball is kept only when it is owned, in range and not used in a challenge: 2 stays 2, but 3,
// -1, an unowned 1 and a challenge with 1 all become 0. The fallback is true only when the ticket
// is neither for a challenge nor for an invite.
INSTANTIATE_TEST_SUITE_P(Cases, DuelTicketRule,
    testing::Values(
        TicketCase { 2, true, false, false, R"({"ballId":2,"challenge":false,"fallback":true,"inviteId":null})" },
        TicketCase { 3, true, false, false, R"({"ballId":0,"challenge":false,"fallback":true,"inviteId":null})" },
        TicketCase { 1, false, false, false, R"({"ballId":0,"challenge":false,"fallback":true,"inviteId":null})" },
        TicketCase { 1, true, true, false, R"({"ballId":0,"challenge":true,"fallback":false,"inviteId":null})" },
        TicketCase { 1, true, false, true, R"({"ballId":1,"challenge":false,"fallback":false,"inviteId":"inv-1"})" },
        TicketCase { -1, true, false, false, R"({"ballId":0,"challenge":false,"fallback":true,"inviteId":null})" }));

// The float nearest to 0.35 widens to 0.3499999940395355 as a double, so the short text shows that
// floats are not written through a plain widening. The shield flag is never set and is still
// written, as false.
TEST(DuelProtocol, ClientMessagesAreWrittenInOrder)
{
    DuelInput input;
    input.x = 0.35f;
    input.special = true;
    EXPECT_EQ(protocol::Encode(input), R"({"type":"input","x":0.35,"special":true,"shield":false})");
    EXPECT_EQ(protocol::Encode(DuelHello { "tk-1" }), R"({"ticket":"tk-1"})");
}
