// One duel socket frame through the client's dispatch: exactly one outcome per frame (the
// handler of its type, nothing for an unknown type, or OnInvalid), the handler sees the message
// the strict read gives, and that message encodes to a frame that dispatches the same way.
#include "fuzz/FuzzCheck.h"
#include "protocol/DuelRecords.h"

#include <optional>
#include <string>

namespace {

// What one dispatch did. Calls counts OnInvalid together with the typed handlers, so Calls == 1
// also rules out a second handler running after the first; Type and Encoded stay empty when only
// OnInvalid ran.
struct Seen {
    int Calls { 0 };
    bool Invalid { false };
    std::optional<DuelMessageType> Type;
    std::string Encoded;
};

// The handlers write through a reference to seen, so the Seen has to outlive the DuelHandlers
// returned here.
DuelHandlers Recording(Seen& seen)
{
    auto on = [&seen](DuelMessageType type) {
        // The type is captured by value because on() has returned, and its parameter is gone, by
        // the time the handler runs.
        return [&seen, type](const DuelMessage& message) {
            ++seen.Calls;
            seen.Type = type;
            seen.Encoded = protocol::Encode(message);
            if (type == DuelMessageType::Queue)
                FUZZ_REQUIRE(!QueueText(message).empty(), "a queue message shows no text");
        };
    };
    DuelHandlers handlers;
    handlers.OnQueue = on(DuelMessageType::Queue);
    handlers.OnStart = on(DuelMessageType::Start);
    handlers.OnState = on(DuelMessageType::State);
    handlers.OnHit = on(DuelMessageType::Hit);
    handlers.OnEnd = on(DuelMessageType::End);
    handlers.OnError = on(DuelMessageType::Error);
    handlers.OnInvalid = [&seen] {
        ++seen.Calls;
        seen.Invalid = true;
    };
    return handlers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view frame = fuzz::Text(data, size);
    Seen seen;
    DuelHandlers handlers = Recording(seen);
    DuelMessageType type = DispatchDuelFrame(frame, handlers);
    // A second read of the same frame, apart from the dispatch, gives the answer the dispatch is
    // judged against.
    auto message = protocol::Decode<DuelMessage>(frame);

    if (!message) {
        FUZZ_REQUIRE(seen.Invalid && seen.Calls == 1, "an invalid frame did not call OnInvalid once");
        FUZZ_REQUIRE(type == DuelMessageType::Other, "an invalid frame reported a type");
        return 0;
    }
    FUZZ_REQUIRE(!seen.Invalid, "a valid frame called OnInvalid");
    FUZZ_REQUIRE(type == TypeOf(*message), "the dispatched type is not the message's type");
    // Other is reported for an invalid frame too; here the message did decode, so it means a
    // well-formed frame of an unknown type, and silence is the right outcome.
    if (type == DuelMessageType::Other) {
        FUZZ_REQUIRE(seen.Calls == 0, "a frame of an unknown type called a handler");
        return 0;
    }
    FUZZ_REQUIRE(seen.Calls == 1 && seen.Type == type, "a frame did not reach exactly the handler of its type");
    std::string encoded = protocol::Encode(*message);
    FUZZ_REQUIRE(seen.Encoded == encoded, "the handler saw another message than the frame holds");

    // Calls only ever grows, so the second dispatch needs its own record: with the first one
    // reused, a correct run would count 2.
    Seen again;
    DuelHandlers second = Recording(again);
    FUZZ_REQUIRE(DispatchDuelFrame(encoded, second) == type, "the re-encoded frame dispatches as another type");
    FUZZ_REQUIRE(again.Calls == 1 && again.Encoded == encoded, "the re-encoded frame reads as another message");
    return 0;
}
